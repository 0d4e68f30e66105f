/*
 * Checks and runs user-entered SELECT statements so they cannot write. scanStatement tokenizes the
 * text outside quotes and comments; SelectStatementProblem judges the resulting words, and
 * CheckSelectStatement turns a problem into an AppError. ReadOnlyScope makes the connection
 * read-only, either through a savepoint inside the shared transaction or by starting one, and
 * undoes this in end() or its destructor. RunReadOnlyQuery checks the statement, enters a scope
 * and runs it. RunStoredStatement does the same, but first numbers the placeholders, passes the
 * statement to a server-side lookup function and collects the rows of a named cursor.
 */
#include "common/ReadOnlyQuery.h"
#include "common/AppErrors.h"
#include "common/Db.h"
#include "common/Query.h"
#include "common/Transaction.h"
#include <QSet>
#include <QSqlError>

namespace {

// What the scan of a statement found outside quoted text and comments.
struct StatementScan {
    QStringList words;          // upper-cased keywords and names, in order
    // Set by any ';' outside quotes and comments, a trailing one included.
    bool semicolon = false;
    bool unterminated = false;  // a quote or comment that never closes
};

// Digits and '$' can continue a word but cannot start one.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Skips a quoted run that starts at `at` (the opening quote). Doubled quotes
// stay inside; with backslashEscapes a backslash takes the next character.
// Returns the position after the closing quote, or -1 when it never closes.
qsizetype skipQuoted(const QString& s, qsizetype at, QChar quote, bool backslashEscapes)
{
    for (qsizetype i = at + 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (backslashEscapes && c == QLatin1Char('\\')) {
            // The backslash and the character after it are both skipped, so \' does not close the
            // string.
            ++i;
            continue;
        }
        if (c == quote) {
            // A doubled quote stays inside: in 'it''s' the scan steps over both quotes and closes
            // at the last one.
            if (i + 1 < s.size() && s.at(i + 1) == quote) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return -1;
}

// A dollar-quote opening tag ($$ or $name$) at `at`; its length, or 0.
qsizetype dollarTagLength(const QString& s, qsizetype at)
{
    qsizetype i = at + 1;
    // "$$" has length 2. "$fn$" at position 0 stops i at 3 and returns 4. "$1" returns 0, because
    // a digit cannot start a tag, so positional parameters are not taken for quotes.
    if (i < s.size() && s.at(i) == QLatin1Char('$'))
        return 2;
    if (i >= s.size() || !isWordStart(s.at(i)))
        return 0;
    while (i < s.size() && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_')))
        ++i;
    return i < s.size() && s.at(i) == QLatin1Char('$') ? i - at + 1 : 0;
}

StatementScan scanStatement(const QString& s)
{
    StatementScan scan;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('-') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('-')) {
            const qsizetype eol = s.indexOf(QLatin1Char('\n'), i);
            // A line comment runs to the end of the line, or to the end of the text.
            i = eol < 0 ? s.size() : eol + 1;
        } else if (c == QLatin1Char('/') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('*')) {
            // Block comments nest.
            int depth = 1;
            i += 2;
            while (i < s.size() && depth > 0) {
                if (s.mid(i, 2) == QLatin1String("/*")) {
                    ++depth;
                    i += 2;
                } else if (s.mid(i, 2) == QLatin1String("*/")) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
            if (depth > 0) {
                // The scan stops here; the words read so far are kept, but the caller rejects the
                // statement anyway.
                scan.unterminated = true;
                return scan;
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'…' strings take backslash escapes; the E was read as a word.
            const bool escapes = c == QLatin1Char('\'') && !scan.words.isEmpty() && i > 0
                && s.at(i - 1).toUpper() == QLatin1Char('E') && scan.words.last() == QLatin1String("E");
            // The E was recorded as a word just before the quote; it is removed so it is not
            // counted as a keyword. The text inside double quotes is skipped like strings, so a
            // quoted identifier never reaches the word list.
            if (escapes)
                scan.words.removeLast();
            i = skipQuoted(s, i, c, escapes);
            if (i < 0) {
                scan.unterminated = true;
                return scan;
            }
        } else if (c == QLatin1Char('$') && (i == 0 || !isWordChar(s.at(i - 1))) && dollarTagLength(s, i) > 0) {
            const qsizetype len = dollarTagLength(s, i);
            const QString tag = s.mid(i, len);
            const qsizetype close = s.indexOf(tag, i + len);
            if (close < 0) {
                scan.unterminated = true;
                return scan;
            }
            i = close + len;
        } else if (c == QLatin1Char(';')) {
            scan.semicolon = true;
            ++i;
        } else if (isWordStart(c)) {
            const qsizetype start = i;
            while (i < s.size() && isWordChar(s.at(i)))
                ++i;
            // Words are upper-cased so every keyword check ignores case.
            scan.words << s.mid(start, i - start).toUpper();
        } else {
            ++i;
        }
    }
    return scan;
}

// Commands that write, change the schema, or leave the read-only transaction.
const QSet<QString>& forbiddenWords()
{
    // Words match anywhere outside quotes and comments, so an unquoted name equal to one of these
    // also rejects the statement. INTO rejects SELECT … INTO.
    static const QSet<QString> words = {
        QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),   QStringLiteral("DELETE"),
        QStringLiteral("MERGE"),    QStringLiteral("TRUNCATE"), QStringLiteral("DROP"),
        QStringLiteral("CREATE"),   QStringLiteral("ALTER"),    QStringLiteral("GRANT"),
        QStringLiteral("REVOKE"),   QStringLiteral("COPY"),     QStringLiteral("CALL"),
        QStringLiteral("DO"),       QStringLiteral("EXECUTE"),  QStringLiteral("PREPARE"),
        QStringLiteral("DEALLOCATE"), QStringLiteral("VACUUM"), QStringLiteral("CLUSTER"),
        QStringLiteral("REINDEX"),  QStringLiteral("LOCK"),     QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("BEGIN"),    QStringLiteral("SAVEPOINT"),
        QStringLiteral("RELEASE"),  QStringLiteral("SET"),      QStringLiteral("RESET"),
        QStringLiteral("LISTEN"),   QStringLiteral("UNLISTEN"), QStringLiteral("NOTIFY"),
        QStringLiteral("DISCARD"),  QStringLiteral("REFRESH"),  QStringLiteral("IMPORT"),
        QStringLiteral("INTO"),
    };
    return words;
}

// A process-wide counter that gives each savepoint a distinct name, even when scopes nest.
int g_savepointSeq = 0;

// The statement with its :name placeholders numbered $1, $2, … in order of
// occurrence; quoted text and a doubled colon (a cast) are left alone.
QString positionalPlaceholders(const QString& sql, int& count)
{
    // ASCII letters, digits and underscore only.
    const auto isNameChar = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    };
    QString out;
    out.reserve(sql.size());
    QChar closingQuote;
    count = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar ch = sql.at(i);
        if (!closingQuote.isNull()) {
            // Inside a quote, text is copied until the same quote character. 'a''b' closes at the
            // second quote and reopens at the third, so it ends up quoted as before.
            if (ch == closingQuote)
                closingQuote = QChar();
            out += ch;
            ++i;
        } else if (ch == u':' && (i == 0 || sql.at(i - 1) != u':') && i + 1 < sql.size() && sql.at(i + 1) != u':'
                   && isNameChar(sql.at(i + 1))) {
            qsizetype end = i + 2;
            while (end < sql.size() && isNameChar(sql.at(end)))
                ++end;
            out += QLatin1Char('$') + QString::number(++count);
            i = end;
        } else {
            if (ch == u'\'' || ch == u'"')
                closingQuote = ch;
            out += ch;
            ++i;
        }
    }
    return out;
}

}  // namespace

QString SelectStatementProblem(const QString& sql)
{
    const StatementScan scan = scanStatement(sql);
    // The checks run in a fixed order: unclosed quote or comment, empty text, a semicolon, the
    // first word, then the forbidden words. Only the first problem found is reported.
    if (scan.unterminated)
        return QStringLiteral("조회문의 따옴표나 주석이 닫히지 않았습니다.");
    if (scan.words.isEmpty())
        return QStringLiteral("조회문이 비어 있습니다.");
    if (scan.semicolon)
        return QStringLiteral("조회문에는 SELECT 문 하나만 입력할 수 있습니다.\n"
                              "세미콜론(;)으로 다른 문장을 이어 쓸 수 없습니다.");
    const QString& first = scan.words.first();
    // WITH is allowed for common table expressions; a data-changing one is still caught by the
    // word loop below.
    if (first != QLatin1String("SELECT") && first != QLatin1String("WITH"))
        return QStringLiteral("조회문은 SELECT 문이어야 합니다.");
    for (qsizetype i = 0; i < scan.words.size(); ++i) {
        const QString& word = scan.words.at(i);
        QString command;
        // FOR UPDATE is caught because UPDATE itself is forbidden; FOR SHARE, FOR KEY SHARE and
        // FOR NO KEY UPDATE are caught here.
        if (forbiddenWords().contains(word))
            command = word;
        else if (word == QLatin1String("FOR") && i + 1 < scan.words.size()
                 && (scan.words.at(i + 1) == QLatin1String("SHARE") || scan.words.at(i + 1) == QLatin1String("KEY")
                     || scan.words.at(i + 1) == QLatin1String("NO")))
            command = word + QLatin1Char(' ') + scan.words.at(i + 1);  // row locks
        if (!command.isEmpty())
            return QStringLiteral("조회문에는 %1 명령을 쓸 수 없습니다.\n"
                                  "자료를 읽기만 하는 SELECT 문을 입력하십시오.")
                .arg(command);
    }
    // An empty result means the statement is acceptable.
    return QString();
}

void CheckSelectStatement(const QString& sql)
{
    const QString problem = SelectStatementProblem(sql);
    if (!problem.isEmpty())
        throw AppError(problem);
}

ReadOnlyScope::ReadOnlyScope()
{
    SharedTransaction& tx = SharedTransaction::instance();
    if (tx.inTransaction()) {
        // Read-only may be switched on at any point of a transaction; inside
        // a savepoint the switch ends with it.
        m_seq = ++g_savepointSeq;
        ExecSql(QStringLiteral("SAVEPOINT tv_read_only_%1").arg(m_seq));
        m_savepoint = true;
        // The scope is marked active before SET runs, so that end() on failure rolls back to the
        // savepoint.
        m_active = true;
        try {
            ExecSql(QStringLiteral("SET TRANSACTION READ ONLY"));
        } catch (...) {
            end();
            throw;
        }
    } else {
        // Outside a transaction the scope starts the shared one itself, and end() rolls it back
        // whole.
        tx.start();
        m_active = true;
        try {
            ExecSql(QStringLiteral("SET TRANSACTION READ ONLY"));
        } catch (...) {
            end();
            throw;
        }
    }
}

ReadOnlyScope::~ReadOnlyScope()
{
    try {
        end();
    } catch (...) {
        // The connection is gone; its own error path reports that.
    }
}

void ReadOnlyScope::end()
{
    if (!m_active)
        return;
    // The flag is cleared before any SQL runs, so an end() that throws is not repeated by the
    // destructor.
    m_active = false;
    if (m_savepoint) {
        const QString name = QStringLiteral("tv_read_only_%1").arg(m_seq);
        // Rolling back to the savepoint undoes the read-only setting and anything run after it.
        // Releasing the savepoint then leaves the outer transaction as it was before the scope.
        ExecSql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        ExecSql(QStringLiteral("RELEASE SAVEPOINT ") + name);
    } else {
        SharedTransaction::instance().rollback();
    }
}

QSqlQuery RunReadOnlyQuery(const QString& sql, const QVariantList& params)
{
    // The statement is checked before any transaction or savepoint is opened.
    CheckSelectStatement(sql);
    ReadOnlyScope scope;
    QSqlQuery query = RunQuery(sql, params, QStringLiteral("Open"));
    // Ending explicitly lets a failure to leave the scope reach the caller; the destructor would
    // swallow it.
    scope.end();
    return query;
}

StoredRows RunStoredStatement(const QString& sql, const QVariantList& params)
{
    CheckSelectStatement(sql);
    int placeholders = 0;
    const QString positional = positionalPlaceholders(sql, placeholders);
    constexpr int kMaxParams = 10;
    if (placeholders > kMaxParams)
        throw AppError(QStringLiteral("조회문의 변수는 %1개까지 쓸 수 있습니다.").arg(kMaxParams));

    // :P0 carries the rewritten statement text and :P1…:Pn carry the values. With two placeholders
    // the call is "SELECT pk_lookup.open_stored(:P0, :P1, :P2)".
    QString call = QStringLiteral("SELECT pk_lookup.open_stored(:P0");
    QVariantList callParams{positional};
    for (int k = 0; k < placeholders; ++k) {
        call += QStringLiteral(", :P%1").arg(k + 1);
        // A missing parameter gives an invalid QVariant and is bound as null; extra parameters are
        // ignored. Non-null values are passed as text.
        const QVariant value = params.value(k);
        callParams << (value.isNull() ? QVariant() : QVariant(value.toString()));
    }
    call += QLatin1Char(')');

    ReadOnlyScope scope;
    // SET LOCAL ends with the transaction, or with the rollback to the scope's savepoint.
    ExecSql(QStringLiteral("SET LOCAL statement_timeout = '%1s'").arg(kStoredStatementSeconds));
    ExecSql(QStringLiteral("SET LOCAL ROLE %1").arg(QLatin1String(kLookupRole)));
    RunQuery(call, callParams);
    QSqlQuery cursor(Db::connection());
    cursor.setForwardOnly(true);
    // Amounts come back as their exact text rather than as doubles.
    cursor.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Reads the cursor named tv_stored_lookup, which the call above must have opened on the same
    // connection.
    RunQuery(cursor, QStringLiteral("FETCH ALL FROM tv_stored_lookup"), {}, QStringLiteral("Open"));
    StoredRows result;
    result.record = cursor.record();
    const int columns = result.record.count();
    // Every row is copied into memory, because the cursor is forward-only and does not outlive the
    // scope.
    while (cursor.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << cursor.value(c);
        result.rows << row;
    }
    // A statement that failed after its first rows (its timeout) must not
    // pass for a shorter list.
    if (cursor.lastError().isValid())
        Db::raise(cursor.lastError());
    // Releases the cursor's result before the scope is ended.
    cursor.finish();
    // Leaving the scope drops the cursor, the role and the timeout with it.
    scope.end();
    return result;
}
