/*
 * Saves an ExportSource as a .xlsx or .xls sheet. ExportRun drives the user side in order: a
 * result to export, size limits, save dialog and kind, extension, overwrite question, write, and
 * the offer to open the file. writeSheet makes one pass over the source between beginPass and
 * endPass, turns each value into a text, number or date cell according to the cell rule, and
 * tracks each column's widest cell. Cells go to a SheetSink of the chosen kind: XlsSink builds the
 * whole file in memory and saves it through QSaveFile, XlsxSink writes to a hidden partial file
 * and renames it over the target. ExportSqlToXls feeds a query's rows into the same path.
 */
#include "common/XlsExport.h"
#include "common/Cp949.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/XlsWorkbook.h"
#include "common/XlsxWorkbook.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Xls {

namespace {

// Matches " -1.5e3 ", "1." and ".5" but not "." or "1,000": a caller removes commas before
// testing.
const QRegularExpression& numberPattern()
{
    // What reads as a number: optional sign, digits with an optional
    // fraction, optional exponent; blanks around are allowed.
    static const QRegularExpression re(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return re;
}

// An optional leading minus, then only ASCII digits: "-12" passes, while "", "-", "+5", "1.0" and
// " 12" fail.
bool isPlainInteger(const QString& text)
{
    if (text.isEmpty())
        return false;
    int i = text.at(0) == QLatin1Char('-') ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Whole means finite, without a fraction and below 1e15 in magnitude, which keeps the qint64
// conversion in numberWidth within range.
bool isWhole(double value)
{
    return std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15;
}

// Width of a text in characters of the sheet: CP949 bytes (a Hangul
// syllable takes two).
int textWidth(const QString& text)
{
    // Pure ASCII text counts one per character; any wider character switches the whole text to its
    // Cp949 byte length, so "ab가" counts 4.
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return Cp949::byteLength(text);
    return int(text.size());
}

// Width of a number as shown (whole ones with thousands separators), with a
// quarter more: digits are wider than the average character in the fonts
// readers fall back on, and a number cut short shows only "####".
int numberWidth(double value)
{
    int shown;
    if (!isWhole(value)) {
        // Other numbers are measured as printed with 15 significant digits: 0.5 takes 3, which
        // becomes 4.
        shown = int(QString::number(value, 'g', 15).size());
    } else {
        const qint64 whole = qint64(value);
        const int digits = int(QString::number(whole < 0 ? -whole : whole).size());
        // For -1234567: 7 digits, 2 separators and the minus make 10 shown, and the quarter more
        // gives (50 + 3) / 4 = 13.
        shown = digits + (digits - 1) / 3 + (whole < 0 ? 1 : 0);
    }
    return (shown * 5 + 3) / 4;
}

// Where the cells go: one writer per kind of file.
class SheetSink {
public:
    virtual ~SheetSink() = default;
    virtual void text(int row, int column, const QString& text) = 0;
    virtual void number(int row, int column, double value) = 0;
    // False when the kind keeps dates as text.
    virtual bool date(int row, int column, const QVariant& value) = 0;
    // Writes the file; false when anything failed.
    virtual bool finish(int rows, int columns, const QList<int>& widths) = 0;
};

// Keeps every cell in a Biff8Workbook and produces the whole .xls only in finish().
class XlsSink : public SheetSink {
public:
    explicit XlsSink(const QString& path) : m_path(path) {}
    void text(int row, int column, const QString& text) override
    {
        // Cut at a character boundary; a surrogate pair stays whole.
        qsizetype units = qMin<qsizetype>(text.size(), kMaxCellText);
        if (units < text.size() && units > 0 && text.at(units - 1).isHighSurrogate())
            --units;
        m_book.text(row, column, units < text.size() ? text.left(units) : text);
    }
    void number(int row, int column, double value) override { m_book.number(row, column, value, isWhole(value)); }
    // A .xls takes no date cells here, so writeSheet writes these values through the cell rule
    // instead.
    bool date(int, int, const QVariant&) override { return false; }
    bool finish(int rows, int columns, const QList<int>& widths) override
    {
        m_book.setColumnWidths(widths);
        m_book.setFrozenRows(kHeaderRows);
        const QByteArray document = m_book.compoundDocument(rows, columns);
        // An empty document counts as failure, and nothing is written.
        if (document.isEmpty())
            return false;
        QSaveFile file(m_path);
        // QSaveFile replaces the target only on commit, after every byte was written; an open or
        // write failure leaves the old file as it was.
        return file.open(QIODevice::WriteOnly) && file.write(document) == document.size() && file.commit();
    }

private:
    QString m_path;
    Biff8Workbook m_book;
};

// libxlsxwriter writes to a name of its own beside the target, which takes
// the target's place once complete.
class XlsxSink : public SheetSink {
public:
    // The workbook is opened on the partial name, never on the target; m_partial is declared
    // before m_book, so it is set when m_book is built.
    explicit XlsxSink(const QString& path) : m_path(path), m_partial(partialName(path)), m_book(m_partial) {}
    ~XlsxSink() override
    {
        // The library closes the partial file only in finish(): after it, the
        // file can go.
        if (!m_done) {
            m_book.finish();
            QFile::remove(m_partial);
        }
    }
    void text(int row, int column, const QString& text) override { m_book.text(row, column, text); }
    void number(int row, int column, double value) override { m_book.number(row, column, value, isWhole(value)); }
    bool date(int row, int column, const QVariant& value) override
    {
        // Dates a sheet cannot count (before 1900) stay texts.
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid() && value.toDate().year() >= 1900
            && value.toDate().year() <= 9999) {
            m_book.date(row, column, value.toDate());
            return true;
        }
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid()
            && value.toDateTime().date().year() >= 1900 && value.toDateTime().date().year() <= 9999) {
            m_book.timestamp(row, column, value.toDateTime());
            return true;
        }
        // Other values, invalid ones and years outside 1900 to 9999 return false and end up as
        // text cells.
        return false;
    }
    bool finish(int, int, const QList<int>& widths) override
    {
        m_book.setColumnWidths(widths);
        m_book.setFrozenRows(kHeaderRows);
        if (!m_book.finish())
            return false;
        // rename(2) replaces an existing target in one step.
        m_done = std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_path).constData()) == 0;
        return m_done;
    }

private:
    static QString partialName(const QString& path)
    {
        const QFileInfo info(path);
        // A name such as ".report.xlsx.4242.part" in the target's directory keeps the rename
        // within one directory, and the process id keeps two running programs apart.
        return info.dir().filePath(QStringLiteral(".%1.%2.part").arg(info.fileName()).arg(QCoreApplication::applicationPid()));
    }
    QString m_path;
    QString m_partial;
    Xlsx::Workbook m_book;
    bool m_done = false;
};

}  // namespace

int maxDataRows(SheetFormat format)
{
    return format == SheetFormat::Xls ? kMaxDataRows : kMaxXlsxDataRows;
}

int maxColumns(SheetFormat format)
{
    return format == SheetFormat::Xls ? kMaxColumns : kMaxXlsxColumns;
}

QString saveFilters()
{
    return kXlsxFilter + QStringLiteral(";;") + kXlsFilter;
}

SheetFormat formatOfFilter(const QString& filter)
{
    return filter == kXlsFilter ? SheetFormat::Xls : SheetFormat::Xlsx;
}

QString tooManyRowsText(int rows, int limit)
{
    // The Korean locale groups digits, so 70000 reads "70,000".
    const QLocale c(QLocale::Korean, QLocale::SouthKorea);
    return QStringLiteral("조회 결과가 %1건으로 Excel 파일 한 장에 저장할 수 있는 %2건을 넘습니다.\r"
                          "조회 조건을 좁혀 다시 조회한 후 저장하십시오.")
        .arg(c.toString(rows), c.toString(limit));
}

QString tooManyColumnsText(int columns, int limit)
{
    const QLocale c(QLocale::Korean, QLocale::SouthKorea);
    return QStringLiteral("항목이 %1개로 Excel 파일 한 장에 저장할 수 있는 %2개를 넘습니다.")
        .arg(c.toString(columns), c.toString(limit));
}

QString forceExtension(const QString& fileName, SheetFormat format)
{
    const QString extension = format == SheetFormat::Xls ? QStringLiteral(".xls") : QStringLiteral(".xlsx");
    const qsizetype slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the last slash or backslash starts an extension: "a.csv" becomes "a.xlsx",
    // "report." becomes "report.xlsx", and "v1.2/report" gets ".xlsx" appended.
    if (dot > slash) {
        if (fileName.mid(dot).compare(extension, Qt::CaseInsensitive) == 0)
            return fileName;
        return fileName.left(dot) + extension;
    }
    return fileName + extension;
}

bool writeSheet(const QString& path, SheetFormat format, ExportSource& source, const QString& header, XlsCellRule rule)
{
    // The guard's destructor calls endPass whether writeSheet returns or throws, once beginPass
    // has run.
    struct PassGuard {
        ExportSource& source;
        explicit PassGuard(ExportSource& s) : source(s) { source.beginPass(); }
        ~PassGuard() { source.endPass(); }
    } guard(source);

    const int columns = source.columnCount();
    QList<ExportFieldKind> kinds(columns);
    QList<bool> rightAligned(columns);
    QList<int> widths(columns);
    // Field kinds and alignment are read once per column, not per cell; widths start at 0.
    for (int c = 0; c < columns; ++c) {
        kinds[c] = source.fieldKind(c);
        rightAligned[c] = (source.alignment(c) & Qt::AlignRight) != 0;
    }

    std::unique_ptr<SheetSink> sink;
    if (format == SheetFormat::Xls)
        sink = std::make_unique<XlsSink>(path);
    else
        sink = std::make_unique<XlsxSink>(path);
    auto text = [&](int row, int column, const QString& value) {
        sink->text(row, column, value);
        widths[column] = qMax(widths[column], textWidth(value));
    };
    auto number = [&](int row, int column, double value) {
        sink->number(row, column, value);
        widths[column] = qMax(widths[column], numberWidth(value));
    };

    const int rows = source.rowCount();
    // The header goes straight to the sink, not through text(), so it never widens column 0.
    sink->text(0, 0, header);
    for (int c = 0; c < columns; ++c)
        text(2, c, source.caption(c));

    for (int r = 0; r < rows; ++r) {
        source.moveToRow(r);
        // Source row 0 lands on sheet row 3, below the header, the empty row and the captions.
        const int sheetRow = r + kHeaderRows;
        for (int c = 0; c < columns; ++c) {
            if (kinds[c] == ExportFieldKind::Date || kinds[c] == ExportFieldKind::DateTime) {
                if (sink->date(sheetRow, c, source.value(r, c))) {
                    // An accepted date gets a fixed width, 10 for a date and 19 for a timestamp,
                    // as its text is never measured; a refused one falls through to the rule
                    // below.
                    widths[c] = qMax(widths[c], kinds[c] == ExportFieldKind::Date ? 10 : 19);
                    continue;
                }
            }
            switch (rule) {
            case XlsCellRule::FieldKind:
                if (kinds[c] == ExportFieldKind::Numeric) {
                    const QVariant v = source.value(r, c);
                    // A null numeric value becomes the number 0, not an empty cell.
                    number(sheetRow, c, v.isNull() ? 0.0 : v.toDouble());
                } else {
                    text(sheetRow, c, source.displayText(r, c));
                }
                break;
            case XlsCellRule::ShownText: {
                const QString shown = source.displayText(r, c);
                QString bare = shown;
                bare.remove(QLatin1Char(','));
                // Commas are removed only for the test: "1,234.5" becomes the number 1234.5, while
                // "12-34" stays text as shown.
                if (numberPattern().match(bare).hasMatch())
                    number(sheetRow, c, bare.trimmed().toDouble());
                else
                    text(sheetRow, c, shown);
                break;
            }
            case XlsCellRule::RightAlignedInteger: {
                const QString plain = source.plainText(r, c);
                // Only right-aligned columns whose plain text is an integer become numbers; the
                // typed value is used when it is numeric, otherwise the text is parsed.
                if (rightAligned[c] && isPlainInteger(plain)) {
                    const QVariant v = source.value(r, c);
                    number(sheetRow, c, ExportSource::isNumericType(v) ? v.toDouble() : plain.toDouble());
                } else {
                    text(sheetRow, c, plain);
                }
                break;
            }
            }
        }
    }
    // Two characters of margin, then between 4 and kMaxColumnWidth: a widest cell of 10 gives 12,
    // an empty column 4, and one of 70 gives 60.
    for (int& w : widths)
        w = qBound(4, w + 2, kMaxColumnWidth);
    // The row count passed includes the three rows above the data.
    return sink->finish(kHeaderRows + rows, columns, widths);
}

}  // namespace Xls

// ---------------------------------------------------------------------------

namespace {

// Runs one export through the numbered steps; each early return maps to one XlsExportResult, and
// the questions and errors follow options.style. The first size check uses the .xlsx limits, the
// larger ones, so failing it means no kind fits.
class ExportRun {
public:
    ExportRun(ExportSource& source, const XlsExportOptions& options) : m_source(source), m_options(options) {}

    XlsExportResult run()
    {
        // 1. Something to export.
        if (!m_source.hasResult()) {
            notice(Xls::kNoResult, DialogService::Information);
            return XlsExportResult::NothingToExport;
        }
        // No sheet of either kind holds more; say so before anything is
        // asked or written rather than leave a file that does not open.
        if (!fits(Xls::SheetFormat::Xlsx))
            return XlsExportResult::TooLarge;

        // 2. The file name and its kind.
        QString filter = Xls::kXlsxFilter;
        // filter starts as the .xlsx filter and comes back as the one the user picked, which
        // decides the kind.
        QString fileName = DialogService::instance().saveFileName(
            m_options.parent, QString(), m_options.proposedFileName, Xls::saveFilters(), &filter);
        if (fileName.isEmpty()) {
            notice(Xls::kNoFileName, DialogService::Plain);
            return XlsExportResult::NoFileName;
        }
        const Xls::SheetFormat format = Xls::formatOfFilter(filter);
        // 3. The extension.
        fileName = Xls::forceExtension(fileName, format);
        const QString shortName = QFileInfo(fileName).fileName();
        // Checked again for the chosen kind, whose limits can be smaller: 70,000 rows pass the
        // first check but not a .xls.
        if (!fits(format))
            return XlsExportResult::TooLarge;

        // 4. Overwrite.
        if (QFileInfo::exists(fileName) && !askOverwrite(shortName))
            return XlsExportResult::NotOverwritten;

        // 5., 6. Write. The new content replaces the file only once it is
        // complete, so a failure never leaves a half-written sheet behind.
        bool written = false;
        try {
            const XlsCellRule rule = m_options.cellRule.value_or(m_source.cellRule());
            written = Xls::writeSheet(fileName, format, m_source, m_options.sheetHeader, rule);
        } catch (...) {
            written = false;
        }
        if (!written) {
            saveError();
            return XlsExportResult::Failed;
        }

        // 7. Open it.
        if (askOpen(shortName))
            DialogService::instance().openWithDesktop(QFileInfo(fileName).absoluteFilePath());
        return XlsExportResult::Written;
    }

private:
    // False, after telling the user, when the result does not fit a sheet of
    // the kind.
    bool fits(Xls::SheetFormat format)
    {
        // Columns are checked before rows, so only one message shows even when both are over.
        if (m_source.columnCount() > Xls::maxColumns(format)) {
            ShowError(Xls::tooManyColumnsText(m_source.columnCount(), Xls::maxColumns(format)));
            return false;
        }
        const int rows = m_source.rowCount();
        if (rows > Xls::maxDataRows(format)) {
            ShowError(Xls::tooManyRowsText(rows, Xls::maxDataRows(format)));
            return false;
        }
        return true;
    }

    void notice(const QString& text, int kind)
    {
        // With showStatus set the notice goes there and no box is shown.
        if (m_options.showStatus)
            m_options.showStatus(text);
        else
            MsgBox(text, kAppTitle, kind);
    }

    bool askOverwrite(const QString& shortName)
    {
        // The GridQuery question leaves out the file name.
        if (m_options.style == XlsDialogStyle::GridQuery)
            return AskYesNo(QStringLiteral("이미 존재하는 파일입니다.\r새 내용으로 덮어쓸까요?"));
        const QString text = QStringLiteral("이미 존재하는 파일(") + shortName + QStringLiteral(") 입니다.")
            + QStringLiteral("\r") + QStringLiteral("\r") + QStringLiteral("새 내용으로 덮어쓸까요?");
        return MsgBox(text, QStringLiteral("덮어쓰기"), DialogService::Question) == QMessageBox::Yes;
    }

    bool askOpen(const QString& shortName)
    {
        if (m_options.style == XlsDialogStyle::GridQuery)
            return AskYesNo(QStringLiteral("저장한 파일(") + shortName + QStringLiteral(")을 Excel로 불러올까요?"));
        const QString text = QStringLiteral("저장한 파일(") + shortName + QStringLiteral(")을 Excel로 불러 올까요?");
        return MsgBox(text, QStringLiteral("Excel"), DialogService::Question) == QMessageBox::Yes;
    }

    void saveError()
    {
        if (m_options.style == XlsDialogStyle::GridQuery)
            ShowError(Xls::kCannotSave);
        else
            MsgBox(Xls::kCannotSave, QStringLiteral("저장오류"), DialogService::Error);
    }

    ExportSource& m_source;
    const XlsExportOptions& m_options;
};

}  // namespace

XlsExportResult ExportToXls(ExportSource& source, const XlsExportOptions& options)
{
    return ExportRun(source, options).run();
}

XlsExportResult ExportToXls(ExportSource& source, const QString& title)
{
    XlsExportOptions options;
    options.proposedFileName = title;
    options.sheetHeader = title;
    return ExportToXls(source, options);
}

XlsExportResult ExportSqlToXls(const QString& sql, const QVariantList& params, const XlsExportOptions& options)
{
    // The model lives on this stack frame for the whole export, so the source reads it while it
    // exists.
    QSqlQueryModel model;
    model.setQuery(RunQuery(sql, params, QStringLiteral("Open")));
    ModelExportSource source(&model, XlsCellRule::FieldKind);
    // The server folds unquoted names to small letters; users know field
    // names in capitals.
    const QSqlRecord record = model.record();
    for (int c = 0; c < record.count(); ++c)
        source.setCaption(c, record.fieldName(c).toUpper());
    return ExportToXls(source, options);
}
