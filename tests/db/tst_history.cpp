// The history of changes the database keeps: direct statements of the
// client's login, slip entry, confirmation and its cancellation, closing and
// reopening each leave exactly the rows expected with the right images, and
// nobody removes them. A backup restored into another database equals the
// original table by table and gives the same trial balance.
#include "common/Db.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "screens/slips/SlipStore.h"
#include "support/Books.h"
#include "support/DemoDay.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>

namespace {

using Books::journalize;
using Books::committed;

// Employee number the slip and closing tests sign in as; the confirmation's conf_emp_no is
// compared against it.
const QString kFinance = QStringLiteral("2003");

// One audit.history row. Table, operation, key, employee, address and program are kept as text.
// The before and after images are parsed into JSON objects.
struct HistoryRow {
    QString table, operation, key, emp, ip, program;
    QJsonObject before, after;
};

QJsonObject objectOf(const QVariant& json)
{
    // A NULL image arrives as an empty string, which parses to a null document whose object() is
    // empty; the tests rely on this when they check INSERT and DELETE rows with isEmpty().
    return QJsonDocument::fromJson(json.toString().toUtf8()).object();
}

qint64 lastHistoryId()
{
    // coalesce gives 0 on an empty table, so historySince(0) returns every row. Tests take this
    // value just before an action and then read only the rows with higher ids.
    return Db::scalar(QStringLiteral("SELECT coalesce(max(history_id), 0) FROM audit.history")).toLongLong();
}

// The rows written after `since`, in order.
QList<HistoryRow> historySince(qint64 since)
{
    QList<HistoryRow> rows;
    // The jsonb images are cast to TEXT so objectOf can parse them. Columns are read by position
    // in the same order as HistoryRow's fields.
    QSqlQuery q = Db::run(QStringLiteral("SELECT table_name, operation, row_key, emp_no, ws_ip, program_id, "
                                         "before_row::TEXT, after_row::TEXT FROM audit.history "
                                         "WHERE history_id > :P0 ORDER BY history_id"),
                          {since});
    while (q.next())
        rows << HistoryRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString(),   objectOf(q.value(6)),  objectOf(q.value(7))};
    return rows;
}

// "table operation" of each row, for comparing a whole sequence at once.
QStringList summary(const QList<HistoryRow>& rows)
{
    QStringList out;
    for (const HistoryRow& r : rows)
        out << r.table + QLatin1Char(' ') + r.operation + QLatin1Char(' ') + r.key;
    return out;
}

QString saveSlip(const QString& slipNo, qint64 amount)
{
    // Builds a balanced two-line slip, a debit and a credit of the same amount on two accounts,
    // and saves it in its own transaction. An answer starting with 'R' is committed and any other
    // answer is rolled back, so a refused save leaves no rows and no history. Callers read
    // characters 1 to 8 of an 'R' answer as the slip number. Passing that number back in saves the
    // same slip again.
    SlipHeader h{slipNo, QStringLiteral("1111"), Demo::iso(Demo::openDay(1)), QStringLiteral("K"), Demo::termOf(Demo::openDay(1))};
    SlipLine debit{QStringLiteral("8110110"), QStringLiteral("법인세 중간예납"), amount, 0, {}, {}};
    SlipLine credit{QStringLiteral("1110110"), QStringLiteral("법인세 중간예납"), 0, amount, {}, {}};
    SharedTransaction::instance().start();
    const QString answer = SlipStore::save(h, {debit, credit});
    if (answer.startsWith(QLatin1Char('R')))
        SharedTransaction::instance().commit();
    else
        SharedTransaction::instance().rollback();
    return answer;
}

int runScript(const QString& script, const QStringList& args, QString* output = nullptr)
{
    // Stdout and stderr are merged, so the captured output holds the scripts' error messages too.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The script path is built from the compile-time TV_SOURCE_DIR string plus scripts/, and the
    // script is run through bash.
    process.start(QStringLiteral("bash"), QStringList{QStringLiteral(TV_SOURCE_DIR "/scripts/") + script} + args);
    // Waits at most 300000 ms, five minutes. A crash returns -1 rather than an exit code, so
    // callers comparing with 0 see it as a failure.
    process.waitForFinished(300000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Row count and a checksum of every table's rows, table by table.
QMap<QString, QString> tableChecksums(QSqlDatabase db)
{
    // One entry per table in the public, bkuser and audit schemas, each holding "count md5". Rows
    // are hashed in the order of their text form, so physical row order in either database does
    // not matter. An empty table gives "0 " because coalesce replaces the NULL hash.
    QMap<QString, QString> sums;
    QSqlQuery tables(db);
    // format('%I.%I') quotes schema and table names so they can be pasted into the FROM clause
    // below. Any query error stops the whole run with qFatal rather than failing one check.
    if (!tables.exec(QStringLiteral("SELECT format('%I.%I', schemaname, tablename) FROM pg_tables "
                                    "WHERE schemaname IN ('public', 'bkuser', 'audit') ORDER BY 1")))
        qFatal("%s", qPrintable(tables.lastError().text()));
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) || ' ' || coalesce(md5(string_agg(t::TEXT, '|' ORDER BY t::TEXT)), '') "
                                   "FROM %1 t").arg(table)) || !q.next())
            qFatal("%s", qPrintable(q.lastError().text()));
        sums.insert(table, q.value(0).toString());
    }
    return sums;
}

QStringList trialBalance(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(Demo::expand(QStringLiteral("SELECT pr_v_vdi010sp('10.77.0.1', '{month-1:ym}')"))))
        qFatal("%s", qPrintable(q.lastError().text()));
    QStringList rows;
    // One text line per account with its brought-forward, period and balance amounts, ordered so
    // the two databases' lists can be compared directly.
    if (!q.exec(QStringLiteral("SELECT concat_ws(' ', acct_code, bf_damount, bf_camount, d_amount, c_amount, bal_damount, bal_camount) FROM vd010pr "
                               "WHERE ip_addr = '10.77.0.1' ORDER BY 1")))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

}  // namespace

// All test functions share one TestDatabase, created once and dropped at the end. History rows
// therefore pile up across tests, which is why each check measures from lastHistoryId() instead of
// counting the whole table.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_db = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { m_db.reset(); }
    void directChangeRecorded_data();
    void directChangeRecorded();
    void slipWrittenThroughTheEngineIsRefusedToTheClient();
    void slipLifecycle();
    void engineMarkSetByTheClientSkipsNothing();
    void closingAndReopening();
    void historyCannotBeChanged_data();
    void historyCannotBeChanged();
    void backupRestoresEqual();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestHistory::directChangeRecorded_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("column");  // a column whose image is checked
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // "*" as the before value means the before image is not checked for this row.
    QTest::newRow("customer") << "UPDATE va050ms SET boss_name = '정대표' WHERE c_code = '0100000009'"
                              << "va050ms" << "UPDATE" << "0100000009" << "boss_name" << "*" << "정대표";
    QTest::newRow("account") << "UPDATE va020ms SET acct_name = '법인세등' WHERE acct_code = '8110110'"
                             << "va020ms" << "UPDATE" << "8110110" << "acct_name" << "법인세비용" << "법인세등";
    QTest::newRow("management item") << "UPDATE va030ms SET mg_name = '거래처명' WHERE mg_code = '101'"
                                     << "va030ms" << "UPDATE" << "101" << "mg_name" << "거래처" << "거래처명";
    QTest::newRow("department") << "UPDATE qa160ms SET aff_dept_name = '본사 경영지원' WHERE aff_dept_code = '1000'"
                                << "qa160ms" << "UPDATE" << "1000" << "aff_dept_name" << "본사" << "본사 경영지원";
    // The next row deletes the authority row added here, so these two rows must run in this order.
    QTest::newRow("authority added")
        << "INSERT INTO va010ms (emp_no, st_date, ed_date, charge_yn) VALUES ('2004', '2027-01-01', '2027-12-31', 'N')"
        << "va010ms" << "INSERT" << "2004/2027-01-01" << "charge_yn" << "" << "N";
    QTest::newRow("authority removed") << "DELETE FROM va010ms WHERE emp_no = '2004' AND st_date = '2027-01-01'"
                                       << "va010ms" << "DELETE" << "2004/2027-01-01" << "charge_yn" << "N" << "";
}

// A statement of the client's own login, outside every screen, is recorded
// with who, where and in which program, and the row before and after.
void TestHistory::directChangeRecorded()
{
    QFETCH(QString, statement);
    QFETCH(QString, table);
    QFETCH(QString, operation);
    QFETCH(QString, key);
    QFETCH(QString, column);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The program id announced here is what the history row must carry in program_id, checked
    // below.
    Db::announceProgram(QStringLiteral("VAI050"));
    const qint64 since = lastHistoryId();
    Db::run(statement);
    const QList<HistoryRow> rows = historySince(since);
    // The statement must leave exactly one history row; comparing the whole summary fails on any
    // extra row a trigger might add.
    QCOMPARE(summary(rows), QStringList{table + QLatin1Char(' ') + operation + QLatin1Char(' ') + key});
    const HistoryRow& r = rows.first();
    QCOMPARE(r.emp, Session::empNo);
    QCOMPARE(r.ip, Session::workstationIp);
    QCOMPARE(r.program, QStringLiteral("VAI050"));
    // INSERT has no before image and DELETE no after image; UPDATE must have both.
    QCOMPARE(r.before.isEmpty(), operation == QLatin1String("INSERT"));
    QCOMPARE(r.after.isEmpty(), operation == QLatin1String("DELETE"));
    if (before != QLatin1String("*"))
        QCOMPARE(r.before.value(column).toString(), before);
    // For a DELETE the after image is empty, and value() of a missing key converts to "", matching
    // the empty expected value.
    QCOMPARE(r.after.value(column).toString(), after);
    if (operation == QLatin1String("UPDATE"))
        QVERIFY(r.before.value(column) != r.after.value(column));
}

// The client's login cannot write slip lines itself: the statement is
// refused and leaves no history.
void TestHistory::slipWrittenThroughTheEngineIsRefusedToTheClient()
{
    const qint64 since = lastHistoryId();
    // Db::run must throw ServerError for the refused statement.
    QVERIFY_THROWS_EXCEPTION(ServerError,
                             Db::run(QStringLiteral("UPDATE vb011ms SET ref_data = 'x' WHERE slip_no = "
                                                    "(SELECT min(slip_no) FROM vb011ms)")));
    QVERIFY(historySince(since).isEmpty());
}

// Saved through the slip entry, changed, confirmed and cancelled: each step
// leaves its rows on the slip's number, header, lines and all.
void TestHistory::slipLifecycle()
{
    // Signing in as kFinance is what makes conf_emp_no equal kFinance after confirmation.
    TestDb::signInAs(kFinance);
    Db::announceProgram(QStringLiteral("VBI020"));
    qint64 since = lastHistoryId();
    const QString saved = saveSlip(QStringLiteral("N0000001"), 120000);
    QVERIFY2(saved.startsWith(QLatin1Char('R')), qPrintable(saved));
    const QString slipNo = saved.mid(1, 8);
    QList<HistoryRow> rows = historySince(since);
    // Running total of every history row this slip's steps write. At the end it must equal the
    // rows found by the slip_no column.
    int recorded = rows.size();
    // A first save writes the header, then lines keyed slip/sequence, with /0 the debit line and
    // /1 the credit line.
    QCOMPARE(summary(rows), (QStringList{QStringLiteral("vb010ms INSERT ") + slipNo,
                                         QStringLiteral("vb011ms INSERT ") + slipNo + QStringLiteral("/0"),
                                         QStringLiteral("vb011ms INSERT ") + slipNo + QStringLiteral("/1")}));
    // rows.at(1) is line /0, whose after image carries the debit of 120000.
    QCOMPARE(rows.at(1).after.value(QStringLiteral("d_amount")).toInteger(), 120000);
    QCOMPARE(rows.first().program, QStringLiteral("VBI020"));

    since = lastHistoryId();
    // Saving again under the same number with 150000 changes the existing slip.
    QVERIFY(saveSlip(slipNo, 150000).startsWith(QLatin1Char('R')));
    rows = historySince(since);
    recorded += rows.size();
    QStringList lines;
    for (const HistoryRow& r : rows)
        if (r.table == QLatin1String("vb011ms"))
            lines << r.operation;
    QVERIFY2(!lines.isEmpty(), qPrintable(summary(rows).join(QLatin1Char('\n'))));
    // whatever the procedure does with the lines, the history ends on the new amount
    qint64 lastDebit = -1;
    // Whether the procedure updates or deletes and reinserts the lines, the last non-empty image
    // of line /0 must hold 150000.
    for (const HistoryRow& r : rows)
        if (r.table == QLatin1String("vb011ms") && r.key.endsWith(QLatin1String("/0")) && !r.after.isEmpty())
            lastDebit = r.after.value(QStringLiteral("d_amount")).toInteger();
    QCOMPARE(lastDebit, 150000);

    Db::announceProgram(QStringLiteral("VBI030"));
    since = lastHistoryId();
    // Mode "1" confirms the slip on openDay(2); "T" is the success answer.
    QCOMPARE(journalize(QStringLiteral("1"), slipNo, Demo::iso(Demo::openDay(2))), QStringLiteral("T"));
    rows = historySince(since);
    recorded += rows.size();
    QCOMPARE(summary(rows), (QStringList{QStringLiteral("vb010ms CONFIRM ") + slipNo,
                                         QStringLiteral("vb011ms CONFIRM ") + slipNo + QStringLiteral("/0"),
                                         QStringLiteral("vb011ms CONFIRM ") + slipNo + QStringLiteral("/1")}));
    // Before confirmation conf_date is NULL; after it holds the confirmation date and the
    // signed-in employee.
    QVERIFY(rows.first().before.value(QStringLiteral("conf_date")).isNull());
    QCOMPARE(rows.first().after.value(QStringLiteral("conf_date")).toString(), Demo::iso(Demo::openDay(2)));
    QCOMPARE(rows.first().after.value(QStringLiteral("conf_emp_no")).toString(), kFinance);
    QCOMPARE(rows.first().program, QStringLiteral("VBI030"));
    // the engine writes each row's image after the change without reading
    // it back: it must be the row as the table holds it now
    QCOMPARE(Db::scalar(QStringLiteral(
                 "SELECT count(*) FROM audit.history h WHERE h.history_id > :P0 AND h.after_row IS DISTINCT FROM "
                 "  CASE h.table_name "
                 "    WHEN 'vb010ms' THEN (SELECT to_jsonb(t) FROM vb010ms t WHERE t.slip_no = h.row_key) "
                 "    WHEN 'vb011ms' THEN (SELECT to_jsonb(t) FROM vb011ms t "
                 "                          WHERE t.slip_no || '/' || t.slip_seq_no = h.row_key) "
                 "    WHEN 'vb011dt' THEN (SELECT to_jsonb(t) FROM vb011dt t "
                 "                          WHERE t.slip_no || '/' || t.slip_seq_no || '/' || t.lineup_no = h.row_key) END"),
                        {since})
                 .toInt(),
             0);

    since = lastHistoryId();
    // Mode "2" cancels the confirmation. It must write one row each for the header and the two
    // lines, all CANCEL with conf_date cleared.
    QCOMPARE(journalize(QStringLiteral("2"), slipNo, Demo::iso(Demo::openDay(2))), QStringLiteral("T"));
    rows = historySince(since);
    recorded += rows.size();
    QCOMPARE(summary(rows).size(), 3);
    for (const HistoryRow& r : rows) {
        QCOMPARE(r.operation, QStringLiteral("CANCEL"));
        QVERIFY(r.after.value(QStringLiteral("conf_date")).isNull());
    }

    // a refused confirmation leaves nothing
    since = lastHistoryId();
    // Cancelling an already cancelled slip answers with 'E' and must write no history.
    QVERIFY(journalize(QStringLiteral("2"), slipNo, Demo::iso(Demo::openDay(2))).startsWith(QLatin1Char('E')));
    QVERIFY(historySince(since).isEmpty());

    // everything that happened to the slip is found by its number
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM audit.history WHERE slip_no = :P0"), {slipNo}).toInt(),
             recorded);
}

// The engine records a confirmation's rows itself and marks it for the
// slips' trigger; the client's login can set that mark too, but no other
// writer changes a confirmation date, so it keeps nothing from the history.
void TestHistory::engineMarkSetByTheClientSkipsNothing()
{
    // Sets the tv.history mark from the client's session. With it on, saving must still record
    // three rows, a resave must record the header UPDATE, and a confirmation must record three
    // rows.
    Db::run(QStringLiteral("SET tv.history = 'engine'"));
    qint64 since = lastHistoryId();
    const QString saved = saveSlip(QStringLiteral("N0000001"), 70000);
    QVERIFY2(saved.startsWith(QLatin1Char('R')), qPrintable(saved));
    const QString slipNo = saved.mid(1, 8);
    QCOMPARE(historySince(since).size(), 3);
    since = lastHistoryId();
    QVERIFY(saveSlip(slipNo, 80000).startsWith(QLatin1Char('R')));
    const QStringList changed = summary(historySince(since));
    QVERIFY2(changed.contains(QStringLiteral("vb010ms UPDATE ") + slipNo), qPrintable(changed.join(QLatin1Char('\n'))));
    since = lastHistoryId();
    QCOMPARE(journalize(QStringLiteral("1"), slipNo, Demo::iso(Demo::openDay(2))), QStringLiteral("T"));
    QCOMPARE(historySince(since).size(), 3);
    // Clears the mark so the tests after this one run without it.
    Db::run(QStringLiteral("RESET tv.history"));
}

void TestHistory::closingAndReopening()
{
    TestDb::signInAs(kFinance);
    Db::announceProgram(QStringLiteral("VKI020"));
    const QDate open = Demo::openDay(3);
    // Arguments of pk_v_close.set_day: term, year-month, day of month, close flag, an address and
    // the employee. The history key joins term, year-month and day with '/'.
    const QVariantList day{Demo::termOf(open), Demo::ym(open), open.toString(QStringLiteral("dd")), QStringLiteral("Y"),
                           QStringLiteral("10.9.9.9"), kFinance};
    const QString key = Demo::termOf(open) + QLatin1Char('/') + Demo::ym(open) + open.toString(QStringLiteral("/dd"));
    qint64 since = lastHistoryId();
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_day"), day), QStringLiteral("T"));
    QCOMPARE(summary(historySince(since)), QStringList{QStringLiteral("vi011dt CLOSE ") + key});
    QVariantList reopen = day;
    // Copies the closing arguments and only sets the flag at index 3 to "N", which reopens the
    // same day.
    reopen[3] = QStringLiteral("N");
    since = lastHistoryId();
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_day"), reopen), QStringLiteral("T"));
    const QList<HistoryRow> rows = historySince(since);
    QCOMPARE(summary(rows), QStringList{QStringLiteral("vi011dt REOPEN ") + key});
    // The reopen row's images show close_yn going from Y to N.
    QCOMPARE(rows.first().before.value(QStringLiteral("close_yn")).toString(), QStringLiteral("Y"));
    QCOMPARE(rows.first().after.value(QStringLiteral("close_yn")).toString(), QStringLiteral("N"));
    QCOMPARE(rows.first().program, QStringLiteral("VKI020"));
}

void TestHistory::historyCannotBeChanged_data()
{
    // The client's login must get ServerError for delete, update and insert. The owner's login,
    // run through ownerExec, must throw on delete, update and truncate.
    QTest::addColumn<bool>("asOwner");
    QTest::addColumn<QString>("statement");
    QTest::newRow("client deletes") << false << "DELETE FROM audit.history";
    QTest::newRow("client updates") << false << "UPDATE audit.history SET emp_no = '9999'";
    QTest::newRow("client inserts") << false
                                    << "INSERT INTO audit.history (table_name, operation, row_key) "
                                       "VALUES ('vb010ms', 'DELETE', 'x')";
    QTest::newRow("owner deletes") << true << "DELETE FROM audit.history";
    QTest::newRow("owner updates") << true << "UPDATE audit.history SET emp_no = '9999'";
    QTest::newRow("owner truncates") << true << "TRUNCATE audit.history";
}

void TestHistory::historyCannotBeChanged()
{
    QFETCH(bool, asOwner);
    QFETCH(QString, statement);
    // Row count and highest id together: any removed, changed-away or added row alters this
    // fingerprint.
    const QString before = Db::scalar(QStringLiteral("SELECT count(*) || '/' || max(history_id) FROM audit.history"))
                               .toString();
    if (asOwner)
        QVERIFY_THROWS_EXCEPTION(std::exception, TestDb::ownerExec(statement));
    else
        QVERIFY_THROWS_EXCEPTION(ServerError, Db::run(statement));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) || '/' || max(history_id) FROM audit.history")).toString(),
             before);
}

void TestHistory::backupRestoresEqual()
{
    QTemporaryDir dir;
    // The service file names the test database so the scripts can connect through
    // TestDb::kService.
    TestDb::writeServiceFile(dir.path(), m_db->name());
    const QString file = dir.filePath(QStringLiteral("books.dump"));
    const QString copy = m_db->name() + QStringLiteral("_r");
    QString output;
    QCOMPARE(runScript(QStringLiteral("db-backup.sh"), {QStringLiteral("--service"), TestDb::kService, file}, &output), 0);
    QVERIFY2(QFile::exists(file), qPrintable(output));
    // Restores the dump into a new database named after the original plus "_r".
    QCOMPARE(runScript(QStringLiteral("db-restore.sh"),
                       {file, QStringLiteral("--as"), copy, QStringLiteral("--service"), TestDb::kService}, &output),
             0);
    // the copy is not overwritten unless asked
    QVERIFY(runScript(QStringLiteral("db-restore.sh"),
                      {file, QStringLiteral("--as"), copy, QStringLiteral("--service"), TestDb::kService}, &output)
            != 0);
    QVERIFY2(output.contains(QStringLiteral("--replace")), qPrintable(output));

    {
        // Checksums are read through owner connections and the trial balance through the client's,
        // so the comparison covers all three schemas and the client-side check covers what the
        // client can use.
        QSqlDatabase originalOwner = TestDb::openOwnerConnection(QStringLiteral("original_owner"), m_db->name());
        QSqlDatabase restoredOwner = TestDb::openOwnerConnection(QStringLiteral("restored_owner"), copy);
        const QMap<QString, QString> expected = tableChecksums(originalOwner);
        const QMap<QString, QString> actual = tableChecksums(restoredOwner);
        // The owner connections are closed before the client connections to the same databases are
        // opened.
        originalOwner.close();
        restoredOwner.close();
        QSqlDatabase original = TestDb::openConnection(QStringLiteral("original"), m_db->name());
        QSqlDatabase restored = TestDb::openConnection(QStringLiteral("restored"), copy);
        // Both databases must have the same set of tables before their contents are compared one
        // by one; a mismatch names the table.
        QCOMPARE(actual.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(actual.value(it.key()) == it.value(), qPrintable(it.key()));
        // the restored copy works for the client: the trial balance is the same
        const QStringList tb = trialBalance(original);
        // More than ten rows rules out two empty trial balances comparing equal.
        QVERIFY(tb.size() > 10);
        QCOMPARE(trialBalance(restored), tb);
        original.close();
        restored.close();
    }
    // removeDatabase is called after the block, once every QSqlDatabase handle has gone out of
    // scope; Qt warns about removing a connection that is still in use.
    for (const char* name : {"original", "restored", "original_owner", "restored_owner"})
        QSqlDatabase::removeDatabase(QLatin1String(name));
    // Drops the copy; otherwise the next run's first restore would be refused just as the second
    // one is here.
    TestDb::dropDatabase(copy);
}

TV_TEST_MAIN(TestHistory)
#include "tst_history.moc"
