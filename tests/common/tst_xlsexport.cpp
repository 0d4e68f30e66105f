// Spreadsheet export: the records written, every cell read back, the cell
// typing rules, the dialog sequence and the limits of the format.
#include "common/Db.h"
#include "common/XlsExport.h"
#include "common/XlsWorkbook.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include "support/XlsReadBack.h"
#include <stdexcept>

namespace {

using XlsReadBack::Cell;
using XlsReadBack::Sheet;
using XlsReadBack::readSheet;

// ---------------------------------------------------------------------------
// A source with explicit columns and cells; it records the pass so the tests
// can check that the position is restored.

struct FakeColumn {
    // A column as FakeSource reports it. The defaults give a visible, left-aligned text column, so
    // a column built from a caption alone, as several tests below build it, is plain text that the
    // FieldKind rule never turns into a number.
    QString caption;
    ExportFieldKind kind = ExportFieldKind::Text;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
};

// One cell. value is what value() returns and decides numeric cells; display is what displayText()
// returns and is kept for text cells. The two may differ, as 1234567 shown as "1,234,567".
struct FakeCell {
    QVariant value;
    QString display;
};

// An ExportSource over the public fields below. A test sets the columns, rows and rule it needs,
// runs the export, then reads passes, visited, position and updatesSuspended to see how the
// exporter walked the source.
class FakeSource : public ExportSource {
public:
    // Returned by hasResult(). False makes the export stop with NothingToExport before any dialog
    // asks for a file name.
    bool open = true;
    // Returned by cellRule(). An options.cellRule given to the export takes precedence over it, as
    // gridQueryTexts shows.
    XlsCellRule rule = XlsCellRule::FieldKind;
    QList<FakeColumn> columns;
    QList<QList<FakeCell>> rows;
    // When set, rows is ignored. rowCount() reports this number, and cell (r, c) is r * 10 + c as
    // both value and text, so row 3, column 2 is 32 and "32". Row limits can then be tested
    // without building huge lists.
    int generatedRows = -1;  // when >= 0: that many rows of generated cells
    // Only value() checks it, so the export fails on the first value it reads from this row. -1
    // never matches a row.
    int failAtRow = -1;      // value() throws here
    // Seven is the position before and after a pass. moveToRow overwrites it and endPass sets it
    // back, so reading 7 after an export shows that endPass ran.
    int position = 7;        // the "current record"
    bool updatesSuspended = false;
    // Counts beginPass calls. A test that expects 0 shows the export stopped before reading any
    // row.
    int passes = 0;
    // Rows passed to moveToRow, in order. Capped at 20 entries so passes over tens of thousands of
    // rows do not grow it.
    QList<int> visited;

    bool hasResult() const override { return open; }
    int columnCount() const override { return int(columns.size()); }
    QString caption(int c) const override { return columns[c].caption; }
    ExportFieldKind fieldKind(int c) const override { return columns[c].kind; }
    Qt::Alignment alignment(int c) const override { return columns[c].alignment; }
    bool isVisible(int c) const override { return columns[c].visible; }
    // A generatedRows of 0 gives an empty sheet; only a negative value falls back to the size of
    // rows.
    int rowCount() override { return generatedRows >= 0 ? generatedRows : int(rows.size()); }
    // failAtRow is checked before anything else, so generated rows fail too. Otherwise the cell
    // comes straight from rows, so every row must hold a cell for every column.
    QVariant value(int r, int c) const override
    {
        if (r == failAtRow)
            throw std::runtime_error("read failed");
        if (generatedRows >= 0)
            return QVariant(r * 10 + c);
        return rows[r][c].value;
    }
    QString displayText(int r, int c) const override
    {
        if (generatedRows >= 0)
            return QString::number(r * 10 + c);
        return rows[r][c].display;
    }
    XlsCellRule cellRule() const override { return rule; }
    void beginPass() override
    {
        ++passes;
        updatesSuspended = true;
    }
    void moveToRow(int r) override
    {
        position = r;
        if (visited.size() < 20)
            visited << r;
    }
    // Restores position 7 and resumes updates. writeFailureKeepsOldFileAndRestoresPosition checks
    // both after a row read throws.
    void endPass() override
    {
        position = 7;
        updatesSuspended = false;
    }
};

// Two rows covering the usual cases: a code with leading zeros that must stay text, a Hangul name,
// an integer amount, a fraction, a null name (an invalid QVariant with an empty display), a typed
// null double and a negative fraction. The fourth column is hidden yet still written;
// recordsAndEveryCellReadBack counts four columns.
FakeSource ledgerSource()
{
    FakeSource s;
    // Caption widths: 계정코드 is four Hangul syllables, eight units at two each. The spaced caption
    // of column 1 is 8 + 6 spaces = 14 units, narrower than the eight-syllable name below it.
    s.columns = {{QStringLiteral("계정코드"), ExportFieldKind::Text, Qt::AlignLeft},
                 {QStringLiteral("계  정  과  목"), ExportFieldKind::Text, Qt::AlignLeft},
                 {QStringLiteral("차변금액"), ExportFieldKind::Numeric, Qt::AlignRight},
                 {QStringLiteral("비율"), ExportFieldKind::Numeric, Qt::AlignRight, false}};
    // The second row's amount is a double QVariant that is null rather than invalid. The Numeric
    // kind still applies to it, and it is written as 0.
    s.rows = {{{QStringLiteral("1110100"), QStringLiteral("1110100")},
               {QStringLiteral("현금및현금성자산"), QStringLiteral("현금및현금성자산")},
               {1234567, QStringLiteral("1,234,567")},
               {12.5, QStringLiteral("12.5")}},
              {{QStringLiteral("0012345"), QStringLiteral("0012345")},
               {QVariant(), QString()},
               {QVariant(QMetaType(QMetaType::Double)), QString()},
               {-3.25, QStringLiteral("-3.25")}}};
    return s;
}

}  // namespace

// Each slot exports through ExportToXls or ExportSqlToXls with the dialogs scripted by m_dialogs,
// writes into m_dir and reads the file back through XlsReadBack.
class TestXlsExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordsAndEveryCellReadBack();
    void xlsxCellsFormatsAndLayout();
    void cellTypes_data();
    void cellTypes();
    void longTextIsCutAtCharacterBoundary();
    void fullXlsReadEverywhere();
    void largeXlsxReadEverywhere();
    void hiddenColumnsAndViewPositionKept();
    void queryModelFromDatabase();
    void dialogSequence_data();
    void dialogSequence();
    void noticesGoToStatusBar();
    void gridQueryTexts();
    void writeFailureKeepsOldFileAndRestoresPosition();
    void rowLimit();
    void extensionForcing_data();
    void extensionForcing();

private:
    QString exportTo(ExportSource& source, const QString& fileName, const QString& title = QStringLiteral("원장"));
    // Every cell of rows of texts and amounts as xlrd or openpyxl, LibreOffice
    // and Gnumeric read them.
    void checkReadEverywhere(const QString& path, int rows);
    // The scripted answers the export consumes (file names, file types, yes/no) and the record of
    // every dialog shown. It is replaced in init, so each test starts with neither.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Folder every export writes into. It is deleted with its contents when reset in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest runs this before each test function, giving it an empty script and an empty folder. The
// folder listings in dialogSequence and writeFailureKeepsOldFileAndRestoresPosition rely on that.
void TestXlsExport::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_dir = std::make_unique<QTemporaryDir>();
}

// Resetting both drops the recorded dialogs and removes the folder with every file written into
// it.
void TestXlsExport::cleanup()
{
    m_dialogs.reset();
    m_dir.reset();
}

// Scripts one save-dialog answer and a No to the question that follows the write, then runs the
// export. Returns the written file's path, or an empty string for any other result. The name is
// worked out the way the exporter chooses it: with no scripted type the typed name decides
// (ledger.xls stays .xls, 일자별 becomes 일자별.xlsx); otherwise the first scripted type decides.
QString TestXlsExport::exportTo(ExportSource& source, const QString& fileName, const QString& title)
{
    const QString path = m_dir->filePath(fileName);
    m_dialogs->fileNames = {path};
    // With no existing file, the only yes/no asked is whether to open the written file. No keeps
    // anything from being opened.
    m_dialogs->yesNoAnswers = {false};  // do not open it
    // endsWith is case-sensitive, and ".xlsx" does not end with ".xls", so cell.xlsx counts as the
    // .xlsx kind.
    const bool xls = m_dialogs->fileTypes.isEmpty() ? path.endsWith(QLatin1String(".xls"))
                                                    : m_dialogs->fileTypes.first() == QLatin1String("*.xls");
    const XlsExportResult result = ExportToXls(source, title);
    if (result != XlsExportResult::Written)
        return QString();
    return Xls::forceExtension(path, xls ? Xls::SheetFormat::Xls : Xls::SheetFormat::Xlsx);
}

// Exports the ledger source to .xls and checks the format header, the record count, the frozen
// rows, the column widths, every cell and the pass over the source.
void TestXlsExport::recordsAndEveryCellReadBack()
{
    FakeSource source = ledgerSource();
    const QString path = exportTo(source, QStringLiteral("ledger.xls"), QStringLiteral("총계정원장 2026"));
    QVERIFY(!path.isEmpty());

    const Sheet sheet = readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // A workbook every reader takes for what it is, in the Korean code page.
    QCOMPARE(sheet.version, quint16(0x0600));
    QCOMPARE(sheet.codePage, 949);
    QVERIFY2(sheet.readerLog.isEmpty(), qPrintable(sheet.readerLog));
    // Header, 4 captions, 2 rows of 4 cells; the rows above the data frozen,
    // every column as wide as its widest cell (numbers a quarter wider).
    QCOMPARE(sheet.records.count(0x00FD) + sheet.records.count(0x0203), 1 + 4 + 8);
    // The title on row 0, a blank row 1 and the captions on row 2 sit above the data. Three rows
    // are frozen, and the data starts on row 3.
    QCOMPARE(sheet.frozenRows, quint16(3));
    // Widths are (characters + 2) * 256. Column 0 takes 8 from its caption and column 1 takes 16
    // from the eight-syllable name. Column 2 takes 12: the nine characters of 1,234,567 made a
    // quarter wider. Column 3 takes 7 for the five of -3.25 (6.25 rounded up). The hidden column
    // is measured like the others.
    QCOMPARE(sheet.colInfoWidths, (QList<quint16>{(8 + 2) * 256, (16 + 2) * 256, (12 + 2) * 256, (7 + 2) * 256}));
    // Five rows: the three above the data and two data rows.
    QCOMPARE(sheet.rows, 5);
    QCOMPARE(sheet.columns, 4);

    // One expected cell. The text is compared only for Text cells and the number only for Number
    // cells, so the unused field stays at its default.
    struct Expect {
        int row, column;
        Cell::Type type;
        QString text;
        double number;
    };
    // The title fills no other cell, and row 1 is blank, so (0,1), (1,0) and (1,3) read as Empty.
    const QList<Expect> expected = {
        {0, 0, Cell::Text, QStringLiteral("총계정원장 2026"), 0},
        {0, 1, Cell::Empty, {}, 0},
        {1, 0, Cell::Empty, {}, 0},
        {1, 3, Cell::Empty, {}, 0},
        {2, 0, Cell::Text, QStringLiteral("계정코드"), 0},
        {2, 1, Cell::Text, QStringLiteral("계  정  과  목"), 0},
        {2, 2, Cell::Text, QStringLiteral("차변금액"), 0},
        {2, 3, Cell::Text, QStringLiteral("비율"), 0},
        {3, 0, Cell::Text, QStringLiteral("1110100"), 0},
        {3, 1, Cell::Text, QStringLiteral("현금및현금성자산"), 0},
        {3, 2, Cell::Number, {}, 1234567},
        {3, 3, Cell::Number, {}, 12.5},
        {4, 0, Cell::Text, QStringLiteral("0012345"), 0},
        {4, 1, Cell::Text, QString(), 0},
        {4, 2, Cell::Number, {}, 0},  // a null amount is 0
        {4, 3, Cell::Number, {}, -3.25},
    };
    for (const Expect& e : expected) {
        const Cell cell = sheet.at(e.row, e.column);
        // The cell's coordinates become the failure message, since one loop checks all sixteen
        // cells.
        const QByteArray where = QStringLiteral("cell %1,%2").arg(e.row).arg(e.column).toUtf8();
        QVERIFY2(cell.type == e.type, where.constData());
        if (e.type == Cell::Text)
            QVERIFY2(cell.text == e.text, where.constData());
        if (e.type == Cell::Number)
            QVERIFY2(cell.number == e.number, where.constData());
    }
    // One pass, visiting rows 0 and 1 in order. Afterwards the source is back at position 7 with
    // updates resumed.
    QCOMPARE(source.passes, 1);
    QCOMPARE(source.visited, QList<int>({0, 1}));
    QCOMPARE(source.position, 7);
    QVERIFY(!source.updatesSuspended);
}

// Exports a model of dates, timestamps, remarks and amounts to .xlsx and then to .xls, and checks
// how each kind writes them.
void TestXlsExport::xlsxCellsFormatsAndLayout()
{
    // Amounts as numbers with thousands separators, dates and timestamps as
    // dates, a null date an empty text, the header rows frozen, columns as
    // wide as their widest cell (a Hangul syllable counts two).
    QStandardItemModel model(3, 4);
    model.setHorizontalHeaderLabels({QStringLiteral("일자"), QStringLiteral("변경일시"), QStringLiteral("적요"), QStringLiteral("금액")});
    // Row 0 holds an ordinary date and row 1 the day 1899-12-30, which comes out as text. Row 2
    // holds a typed null date, which leaves an empty cell.
    const QList<QVariant> dates{QDate(2026, 12, 14), QDate(1899, 12, 30), QVariant(QMetaType(QMetaType::QDate))};
    for (int r = 0; r < 3; ++r) {
        model.setData(model.index(r, 0), dates[r]);
        // Timestamps differ only in their seconds: row r is 02:23:(3 + r), so row 1 reads
        // 02:23:04.
        model.setData(model.index(r, 1), QDateTime(QDate(2026, 12, 14), QTime(2, 23, 3 + r)));
        // The remark grows with the row. Row 2 repeats it three times, 3 × 14 = 42 CP949 bytes,
        // the widest cell of its column.
        model.setData(model.index(r, 2), QStringLiteral("객실 매출 입금").repeated(r + 1));
        // Rows 0 and 1 get 1,234,567 and 2,469,134 as qint64. Row 2 gets a fraction, which keeps
        // the General format instead of #,##0.
        model.setData(model.index(r, 3), r == 2 ? QVariant(1234.5) : QVariant(qint64(1234567) * (r + 1)));
    }
    // The field kinds come from the model's data: the QDate column is Date and the QDateTime
    // column is DateTime.
    ModelExportSource source(&model);
    QCOMPARE(source.fieldKind(0), ExportFieldKind::Date);
    QCOMPARE(source.fieldKind(1), ExportFieldKind::DateTime);
    // No extension and no scripted type, so the proposed .xlsx applies.
    const QString path = exportTo(source, QStringLiteral("일자별"), QStringLiteral("입금 내역"));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("일자별.xlsx"));
    const Sheet sheet = readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.at(0, 0).text, QStringLiteral("입금 내역"));
    QCOMPARE(sheet.at(2, 1).text, QStringLiteral("변경일시"));
    QCOMPARE(sheet.at(3, 0).type, Cell::Date);
    QCOMPARE(sheet.at(3, 0).text, QStringLiteral("2026-12-14T00:00:00"));
    QCOMPARE(sheet.at(3, 0).format, QStringLiteral("yyyy-mm-dd"));
    QCOMPARE(sheet.at(4, 0).type, Cell::Text);  // before the sheets' calendar
    QCOMPARE(sheet.at(4, 0).text, QStringLiteral("1899-12-30"));
    QCOMPARE(sheet.at(5, 0).type, Cell::Empty);
    QCOMPARE(sheet.at(4, 1).type, Cell::Date);
    QCOMPARE(sheet.at(4, 1).text, QStringLiteral("2026-12-14T02:23:04"));
    QCOMPARE(sheet.at(4, 1).format, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    QCOMPARE(sheet.at(3, 3).number, 1234567.0);
    QCOMPARE(sheet.at(3, 3).format, QStringLiteral("#,##0"));
    QCOMPARE(sheet.at(5, 3).number, 1234.5);
    QCOMPARE(sheet.at(5, 3).format, QStringLiteral("General"));
    // A4 is the first unfrozen cell, so the sheet's rows 1 to 3 are frozen.
    QCOMPARE(sheet.frozen, QStringLiteral("A4"));
    QCOMPARE(sheet.widths.size(), 4);
    // Column widths in characters and two more, as libxlsxwriter stores them
    // (with a fraction of padding for the font): the date, the timestamp,
    // the longest remark (42 CP949 bytes) and "3,703,701" (a quarter wider).
    QList<int> whole;
    for (double w : sheet.widths)
        whole << int(w);
    // 12 is the 10-character date plus 2 and 21 the 19-character timestamp plus 2. 44 is the 42
    // bytes plus 2. 14 is a nine-character grouped amount made a quarter wider (12) plus 2. int()
    // drops the padding fraction.
    QCOMPARE(whole, (QList<int>{12, 21, 44, 14}));

    // The .xls keeps the Part's kinds: dates and timestamps as the texts shown.
    m_dialogs->fileTypes = {QStringLiteral("*.xls")};
    // The scripted type makes this a .xls whatever name is typed, so the file is read back under
    // its forced name.
    const QString xls = exportTo(source, QStringLiteral("일자별"), QStringLiteral("입금 내역"));
    const Sheet old = readSheet(m_dir->filePath(QStringLiteral("일자별.xls")));
    QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
    // In the .xls, row 0's date and timestamp are texts (the timestamp with seconds 03), while the
    // fraction stays a number.
    QCOMPARE(old.at(3, 0).text, QStringLiteral("2026-12-14"));
    QCOMPARE(old.at(3, 1).text, QStringLiteral("2026-12-14 02:23:03"));
    QCOMPARE(old.at(5, 3).number, 1234.5);
}

// Each row is one cell through one rule: the rule, the kind and alignment of its column, the
// cell's value and shown text, then the expected result, either a number or a text.
void TestXlsExport::cellTypes_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    // The enums go through the data table as int and are cast back in cellTypes.
    const int fk = int(XlsCellRule::FieldKind);
    const int st = int(XlsCellRule::ShownText);
    const int ra = int(XlsCellRule::RightAlignedInteger);
    const int num = int(ExportFieldKind::Numeric);
    const int txt = int(ExportFieldKind::Text);
    // Typed nulls: a QVariant that has a type but no value, unlike the invalid QVariant used in
    // the shown-text rows.
    const QVariant nullNumber(QMetaType(QMetaType::Double));
    const QVariant nullText(QMetaType(QMetaType::QString));

    // Data sets and bound grids: the field's type decides.
    QTest::newRow("numeric field is a number") << fk << num << true << QVariant(1234567) << "1,234,567" << true << "" << 1234567.0;
    QTest::newRow("numeric null is 0") << fk << num << true << nullNumber << "" << true << "" << 0.0;
    // The value decides, not the shown text: 0.125 is written exactly although the grid shows
    // 0.13.
    QTest::newRow("fraction stays exact") << fk << num << true << QVariant(0.125) << "0.13" << true << "" << 0.125;
    QTest::newRow("text field keeps its display text") << fk << txt << false << QVariant("0012345") << "0012345" << false << "0012345" << 0.0;
    QTest::newRow("text null is empty text") << fk << txt << false << nullText << "" << false << "" << 0.0;
    // Alignment does not matter under FieldKind. The text field is written as its shown
    // 2026-12-10, not as the digits of its value.
    QTest::newRow("digits in a text field stay text") << fk << txt << true << QVariant("20261210") << "2026-12-10" << false << "2026-12-10" << 0.0;

    // Unbound grids: the shown text without commas decides.
    QTest::newRow("separators removed") << st << txt << true << QVariant() << "1,234,567" << true << "" << 1234567.0;
    QTest::newRow("negative with separators") << st << txt << true << QVariant() << "-1,000" << true << "" << -1000.0;
    QTest::newRow("decimal text") << st << txt << true << QVariant() << "12.50" << true << "" << 12.5;
    // The inner hyphens keep 123-45-67890 from reading as a number, so it stays text.
    QTest::newRow("hyphen-joined digits stay text") << st << txt << false << QVariant() << "123-45-67890" << false << "123-45-67890" << 0.0;
    QTest::newRow("empty cell is empty text") << st << txt << false << QVariant() << "" << false << "" << 0.0;
    // Under ShownText the Numeric field kind is ignored. 합계 does not read as a number, so it is
    // text.
    QTest::newRow("words stay text") << st << num << true << QVariant() << "합계" << false << "합계" << 0.0;

    // The search-and-print grid: right-aligned plain integers only.
    QTest::newRow("right-aligned integer") << ra << num << true << QVariant(1500000) << "1,500,000" << true << "" << 1500000.0;
    QTest::newRow("right-aligned negative") << ra << num << true << QVariant(-500) << "-500" << true << "" << -500.0;
    // The decimal point keeps the right-aligned 12.5 as text, although ShownText reads 12.50 as
    // 12.5.
    QTest::newRow("rate with a point stays text") << ra << num << true << QVariant(12.5) << "12.5" << false << "12.5" << 0.0;
    QTest::newRow("left-aligned digit code stays text") << ra << txt << false << QVariant("0012345") << "0012345" << false << "0012345" << 0.0;
    // Left alignment alone keeps 300 as text, even in a Numeric field.
    QTest::newRow("left-aligned amount stays text") << ra << num << false << QVariant(300) << "300" << false << "300" << 0.0;
    // A null is an empty text under this rule, where FieldKind writes 0.
    QTest::newRow("right-aligned null is empty text") << ra << num << true << nullNumber << "" << false << "" << 0.0;
    QTest::newRow("right-aligned code with hyphen") << ra << txt << true << QVariant("12-34") << "12-34" << false << "12-34" << 0.0;
}

// Builds a one-cell source from the row, exports it to each kind, and reads the single data cell
// back at row 3, column 0.
void TestXlsExport::cellTypes()
{
    QFETCH(int, rule);
    QFETCH(int, kind);
    QFETCH(bool, rightAligned);
    QFETCH(QVariant, value);
    QFETCH(QString, display);
    QFETCH(bool, isNumber);
    QFETCH(QString, text);
    QFETCH(double, number);

    FakeSource source;
    source.rule = XlsCellRule(rule);
    // One column with the row's kind and alignment, holding one row with the row's cell.
    source.columns = {{QStringLiteral("값"), ExportFieldKind(kind), rightAligned ? Qt::AlignRight : Qt::AlignLeft}};
    source.rows = {{{value, display}}};
    // The same cell in both kinds; an empty text is no cell in a .xlsx.
    for (const QString& name : {QStringLiteral("cell.xls"), QStringLiteral("cell.xlsx")}) {
        const QString path = exportTo(source, name);
        QVERIFY(!path.isEmpty());
        const Sheet sheet = readSheet(path);
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        const Cell cell = sheet.at(3, 0);
        if (isNumber) {
            QCOMPARE(cell.type, Cell::Number);
            QCOMPARE(cell.number, number);
        } else if (text.isEmpty() && name.endsWith(QLatin1String("xlsx"))) {
            QCOMPARE(cell.type, Cell::Empty);
        } else {
            QCOMPARE(cell.type, Cell::Text);
            QCOMPARE(cell.text, text);
        }
    }
}

void TestXlsExport::longTextIsCutAtCharacterBoundary()
{
    // 40,000 Hangul syllables are more than a cell holds, so the text is cut
    // to whole characters; a character outside the basic plane at the cut is
    // left out whole. In a .xls the long texts and many short ones run over
    // several continuation records of the shared strings.
    const QString longText = QString(40000, QChar(0xAC00));
    // kMaxCellText - 1 letters put the surrogate pair at indexes kMaxCellText - 1 and
    // kMaxCellText. A cut at kMaxCellText units would keep only its first half, so the whole pair
    // is dropped along with the b after it, leaving kMaxCellText - 1 characters.
    const QString pairAtCut = QString(Xls::kMaxCellText - 1, QLatin1Char('a')) + QStringLiteral("\U0001F600") + "b";
    FakeSource source;
    source.columns = {{QStringLiteral("적요")}};
    source.rows = {{{longText, longText}}, {{pairAtCut, pairAtCut}}};
    // Each short text ends in its row number, so no two are the same, and they alternate between
    // ASCII and Hangul.
    for (int r = 0; r < 3000; ++r) {
        const QString text = (r % 2 ? QStringLiteral("거래처 %1") : QStringLiteral("account %1")).arg(r);
        source.rows.append({{text, text}});
    }
    for (const QString& name : {QStringLiteral("long.xls"), QStringLiteral("long.xlsx")}) {
        const Sheet sheet = readSheet(exportTo(source, name));
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        // Both kinds cut the long text to the same length.
        QCOMPARE(sheet.at(3, 0).text, longText.left(Xls::kMaxCellText));
        QCOMPARE(sheet.at(4, 0).text, pairAtCut.left(Xls::kMaxCellText - 1));
        for (int r = 0; r < 3000; ++r)
            QCOMPARE(sheet.at(5 + r, 0).text, source.rows[2 + r][0].display);
    }
}

namespace {

// Six texts mixing Hangul, Hanja, Latin-1 accents and ASCII, so each reader has to get every
// script right. The function-local static builds the list once.
const QStringList& sampleTexts()
{
    static const QStringList texts{QStringLiteral("현금및현금성자산"), QStringLiteral("(주)탈바네리조트 본사"), QStringLiteral("漢字 섞인 적요"),
                                   QStringLiteral("café ±1"), QStringLiteral("똠방각하 뷁"), QStringLiteral("plain ASCII")};
    return texts;
}

// Rows of a text, an amount and a code of digits, the way a ledger's grid
// shows them.
FakeSource sampleSource(int rows)
{
    // Columns only. generatedRows makes rowCount() report the count, and SampleSource supplies the
    // cells.
    FakeSource source;
    source.columns = {{QStringLiteral("적  요")},
                      {QStringLiteral("금액"), ExportFieldKind::Numeric, Qt::AlignRight},
                      {QStringLiteral("계정코드")}};
    source.generatedRows = rows;
    return source;
}

// Cycles through the six texts and appends the row number, so each row's text differs: row 7 is
// the text at index 1 followed by 7.
QString sampleText(int r)
{
    return sampleTexts()[r % sampleTexts().size()] + QString::number(r);
}

// FakeSource's generated cells, as texts for the ledger columns.
class SampleSource : public FakeSource {
public:
    // Copies the columns and row count from sampleSource. The overrides below replace FakeSource's
    // generated cells, so failAtRow has no effect here.
    explicit SampleSource(int rows) : FakeSource(sampleSource(rows)) {}
    // Column 0 is sampleText(r). Column 1 is the amount r * 1000 - 500 as qint64: row 0 is -500,
    // row 3 is 2,500. Column 2 is r % 1000 padded to seven digits with zeros: row 1234 is 0000234.
    QVariant value(int r, int c) const override
    {
        switch (c) {
        case 0: return sampleText(r);
        case 1: return qint64(r) * 1000 - 500;
        default: return QStringLiteral("%1").arg(r % 1000, 7, 10, QLatin1Char('0'));
        }
    }
    // The shown text is the value's plain string, without separators.
    QString displayText(int r, int c) const override { return value(r, c).toString(); }
};

}  // namespace

// Reads a SampleSource export three ways: readSheet cell by cell, then the two CSV conversions. It
// checks the title, the captions and every data row. A mismatch fails once, naming the row and
// what was read, instead of one QCOMPARE per cell.
void TestXlsExport::checkReadEverywhere(const QString& path, int rows)
{
    // The converters run side by side while the Python reader reads.
    XlsReadBack::CsvConversion office(XlsReadBack::CsvConversion::LibreOffice, path);
    XlsReadBack::CsvConversion gnumeric(XlsReadBack::CsvConversion::Gnumeric, path);
    const Sheet sheet = readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QVERIFY2(sheet.readerLog.isEmpty(), qPrintable(sheet.readerLog));
    // Three rows above the data, plus one per record.
    QCOMPARE(sheet.rows, 3 + rows);
    QCOMPARE(sheet.at(0, 0).text, QStringLiteral("일계표 (한글 제목)"));
    QCOMPARE(sheet.at(2, 0).text, QStringLiteral("적  요"));
    for (int r = 0; r < rows; ++r) {
        const Cell text = sheet.at(3 + r, 0);
        const Cell amount = sheet.at(3 + r, 1);
        const Cell code = sheet.at(3 + r, 2);
        // The amount must arrive as a Number with the exact value, and the code as text with its
        // leading zeros.
        if (text.text != sampleText(r) || amount.type != Cell::Number || amount.number != double(r) * 1000 - 500
            || code.text != QStringLiteral("%1").arg(r % 1000, 7, 10, QLatin1Char('0')))
            QFAIL(qPrintable(QStringLiteral("row %1 read back as %2 | %3 | %4").arg(r).arg(text.text).arg(amount.number).arg(code.text)));
    }

    // English grouping for the expected LibreOffice text: -500 stays -500, and 2500 becomes 2,500.
    const QLocale grouped(QLocale::English);
    for (auto* conversion : {&office, &gnumeric}) {
        const char* reader = conversion == &office ? "LibreOffice" : "Gnumeric";
        QString error;
        const QList<QStringList> csv = conversion->rows(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The reader's name is the message, so a failure says which conversion lost or added rows.
        QVERIFY2(csv.size() == 3 + rows, reader);
        QCOMPARE(csv[0].value(0), QStringLiteral("일계표 (한글 제목)"));
        QCOMPARE(csv[2], (QStringList{QStringLiteral("적  요"), QStringLiteral("금액"), QStringLiteral("계정코드")}));
        // Every cell as the screen showed it: Hangul intact, codes with their
        // leading zeros, amounts with their thousands separators (Gnumeric
        // writes the plain number).
        for (int r = 0; r < rows; ++r) {
            const qint64 amount = qint64(r) * 1000 - 500;
            const QStringList expected{sampleText(r),
                                       conversion == &office ? grouped.toString(amount) : QString::number(amount),
                                       QStringLiteral("%1").arg(r % 1000, 7, 10, QLatin1Char('0'))};
            if (csv[3 + r] != expected)
                QFAIL(qPrintable(QStringLiteral("%1 row %2: %3").arg(QLatin1String(reader)).arg(r).arg(csv[3 + r].join(u'|'))));
        }
    }
}

void TestXlsExport::fullXlsReadEverywhere()
{
    // As many rows as a .xls sheet takes: the last lands on row 65,534.
    SampleSource source(Xls::kMaxDataRows);
    // Only the .xls kind has a limit this tight, and choosing it turns "full sheet" into full
    // sheet.xls. Three rows sit above the 65,532 data rows (the count rowLimit's message names),
    // so the last data row lands at 3 + 65,532 - 1 = 65,534.
    m_dialogs->fileTypes = {QStringLiteral("*.xls")};
    const QString path = exportTo(source, QStringLiteral("full sheet"), QStringLiteral("일계표 (한글 제목)"));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("full sheet.xls"));
    checkReadEverywhere(path, Xls::kMaxDataRows);
}

void TestXlsExport::largeXlsxReadEverywhere()
{
    // 200,000 rows are over the .xls limit, so only the .xlsx kind can hold them; the name without
    // an extension gets .xlsx.
    constexpr int kRows = 200000;
    SampleSource source(kRows);
    const QString path = exportTo(source, QStringLiteral("large sheet"), QStringLiteral("일계표 (한글 제목)"));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("large sheet.xlsx"));
    checkReadEverywhere(path, kRows);
}

// A hidden view column is still written with its caption and values. The view's current index and
// its updates are the same after the export as before.
void TestXlsExport::hiddenColumnsAndViewPositionKept()
{
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("코드"), QStringLiteral("숨김"), QStringLiteral("금액")});
    for (int r = 0; r < 3; ++r) {
        model.setData(model.index(r, 0), QStringLiteral("A%1").arg(r));
        model.setData(model.index(r, 1), QStringLiteral("숨은값%1").arg(r));
        model.setData(model.index(r, 2), (r + 1) * 1000);
    }
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(1, true);
    // A current index away from row 0 shows whether the pass leaves the view where it was.
    view.setCurrentIndex(model.index(2, 2));

    // Built from the view rather than the model, the source reads column visibility from the view,
    // so isVisible(1) is false.
    ModelExportSource source(&view);
    QVERIFY(!source.isVisible(1));
    QCOMPARE(source.fieldKind(2), ExportFieldKind::Numeric);
    QCOMPARE(source.fieldKind(0), ExportFieldKind::Text);
    const QString path = exportTo(source, QStringLiteral("hidden.xls"));
    const Sheet sheet = readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // Three columns, the hidden one included.
    QCOMPARE(sheet.columns, 3);
    QCOMPARE(sheet.at(2, 1).text, QStringLiteral("숨김"));
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(sheet.at(3 + r, 0).text, QStringLiteral("A%1").arg(r));
        QCOMPARE(sheet.at(3 + r, 1).text, QStringLiteral("숨은값%1").arg(r));
        QCOMPARE(sheet.at(3 + r, 2).number, double((r + 1) * 1000));
    }
    QCOMPARE(view.currentIndex(), model.index(2, 2));
    QVERIFY(view.updatesEnabled());
}

void TestXlsExport::queryModelFromDatabase()
{
    TestDatabase db;
    Db::run(QStringLiteral("CREATE TABLE xls_probe (acct_code CHAR(7), acct_name VARCHAR(60), db_amt NUMERIC(14), "
                           "rate NUMERIC(5,2), seq INT, u_date TIMESTAMP(0))"));
    // 300 rows. For g = 1..300: codes 0000001..0000300, amounts g * 1000, rates g / 4 and
    // timestamps g minutes after 02:23:03.
    Db::run(QStringLiteral("INSERT INTO xls_probe SELECT lpad(g::text, 7, '0'), '계정' || g, g * 1000, g / 4.0, g, "
                           "TIMESTAMP '2026-12-14 02:23:03' + g * INTERVAL '1 minute' FROM generate_series(1, 300) g"));
    // Row 301 has a NULL name, amount, rate and timestamp.
    Db::run(QStringLiteral("INSERT INTO xls_probe VALUES ('9999999', NULL, NULL, NULL, 301, NULL)"));

    QSqlQueryModel model;
    model.setQuery(QStringLiteral("SELECT acct_code, acct_name, db_amt, rate FROM xls_probe ORDER BY seq"),
                   Db::connection());
    ModelExportSource source(&model);
    const QString path = exportTo(source, QStringLiteral("query.xls"), QStringLiteral("계정 목록"));
    QVERIFY(!path.isEmpty());
    const Sheet sheet = readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.rows, 3 + 301);  // every record, past the first fetched packet
    // Field names as column headers.
    QCOMPARE(sheet.at(2, 0).text, QStringLiteral("acct_code"));
    QCOMPARE(sheet.at(2, 3).text, QStringLiteral("rate"));
    for (int g = 1; g <= 300; ++g) {
        // Record g sits on sheet row 2 + g, since the data starts on row 3 and g starts at 1.
        const int row = 2 + g;
        QCOMPARE(sheet.at(row, 0).text, QStringLiteral("%1").arg(g, 7, 10, QLatin1Char('0')));
        QCOMPARE(sheet.at(row, 1).text, QStringLiteral("계정%1").arg(g));
        QCOMPARE(sheet.at(row, 2).type, Cell::Number);
        QCOMPARE(sheet.at(row, 2).number, g * 1000.0);
        QCOMPARE(sheet.at(row, 3).number, g / 4.0);
    }
    // The NULL record is on row 303. Its name is an empty Text cell and its amount is the number
    // 0.
    QCOMPARE(sheet.at(303, 1).type, Cell::Text);
    QCOMPARE(sheet.at(303, 1).text, QString());
    QCOMPARE(sheet.at(303, 2).type, Cell::Number);
    QCOMPARE(sheet.at(303, 2).number, 0.0);

    // The SQL form: bound values, field names in capitals; in a .xlsx the
    // timestamps are dates, in a .xls the texts a user reads.
    XlsExportOptions options;
    // ExportSqlToXls takes its title and proposed name from options, since there is no source to
    // take them from.
    options.proposedFileName = QStringLiteral("VCI070");
    options.sheetHeader = QStringLiteral("계정 - 고액");
    for (const QString& name : {QStringLiteral("sql.xlsx"), QStringLiteral("sql.xls")}) {
        // Each pass scripts the full name with its extension, and a No again declines opening.
        m_dialogs->fileNames = {m_dir->filePath(name)};
        m_dialogs->yesNoAnswers = {false};
        // Only db_amt > 295000 passes: g = 296..300, five rows. The first is coded 0000296. The
        // last, on row 7, is 300,000 at 02:23:03 + 300 minutes = 07:23:03.
        QCOMPARE(ExportSqlToXls(QStringLiteral("SELECT acct_code, db_amt, u_date FROM xls_probe WHERE db_amt > ? ORDER BY seq"),
                                {295000}, options),
                 XlsExportResult::Written);
        const Sheet fromSql = readSheet(m_dir->filePath(name));
        QVERIFY2(fromSql.error.isEmpty(), qPrintable(fromSql.error));
        QCOMPARE(fromSql.rows, 3 + 5);
        QCOMPARE(fromSql.at(0, 0).text, QStringLiteral("계정 - 고액"));
        QCOMPARE(fromSql.at(2, 0).text, QStringLiteral("ACCT_CODE"));
        QCOMPARE(fromSql.at(2, 1).text, QStringLiteral("DB_AMT"));
        QCOMPARE(fromSql.at(3, 0).text, QStringLiteral("0000296"));
        QCOMPARE(fromSql.at(7, 1).number, 300000.0);
        if (name.endsWith(QLatin1String("xlsx"))) {
            QCOMPARE(fromSql.at(7, 2).type, Cell::Date);
            QCOMPARE(fromSql.at(7, 2).text, QStringLiteral("2026-12-14T07:23:03"));
        } else {
            QCOMPARE(fromSql.at(7, 2).text, QStringLiteral("2026-12-14 07:23:03"));
        }
    }
}

// Each row scripts the dialogs for one run of ExportToXls. It lists, in order, the messages and
// captions expected, then the result and whether the file was opened.
void TestXlsExport::dialogSequence_data()
{
    QTest::addColumn<bool>("open");           // the source has a result
    QTest::addColumn<QString>("answer");      // file name typed ("" cancels)
    QTest::addColumn<QString>("type");        // file type chosen ("": the proposed one)
    QTest::addColumn<QString>("saved");       // the name written
    QTest::addColumn<bool>("exists");         // a file of that name exists
    QTest::addColumn<QList<bool>>("yesNo");   // answers to the questions
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("opened");

    // Message texts as the tests expect them. The overwrite question carries the file name and two
    // carriage returns.
    const QString noResult = Xls::kNoResult;
    const QString noName = Xls::kNoFileName;
    const QString overwrite = QStringLiteral("이미 존재하는 파일(장부.xls) 입니다.\r\r새 내용으로 덮어쓸까요?");
    const QString openIt = QStringLiteral("저장한 파일(장부.xls)을 Excel로 불러 올까요?");
    const QString openXlsx = QStringLiteral("저장한 파일(장부.xlsx)을 Excel로 불러 올까요?");
    const QString xls = QStringLiteral("*.xls");
    const QString xlsx = QStringLiteral("*.xlsx");
    const QString app = QStringLiteral("일반 관리 회계");

    // No result: one notice and no save dialog.
    QTest::newRow("nothing to export") << false << "장부" << "" << "" << false << QList<bool>()
                                       << int(XlsExportResult::NothingToExport) << QStringList{noResult} << QStringList{app} << false;
    // An empty answer is scripted as no file name at all.
    QTest::newRow("save dialog cancelled") << true << "" << "" << "" << false << QList<bool>() << int(XlsExportResult::NoFileName)
                                           << QStringList{noName} << QStringList{app} << false;
    // No type chosen, so the proposed .xlsx applies and 장부 becomes 장부.xlsx. The only question is
    // whether to open it, answered Yes.
    QTest::newRow("xlsx proposed, written and opened") << true << "장부" << "" << "장부.xlsx" << false << QList<bool>{true}
                                                       << int(XlsExportResult::Written) << QStringList{openXlsx}
                                                       << QStringList{QStringLiteral("Excel")} << true;
    QTest::newRow("xls chosen, not opened") << true << "장부" << xls << "장부.xls" << false << QList<bool>{false}
                                            << int(XlsExportResult::Written) << QStringList{openIt}
                                            << QStringList{QStringLiteral("Excel")} << false;
    // A typed .xlsx with the .xls type chosen is saved as 장부.xls.
    QTest::newRow("the type chosen decides the extension") << true << "장부.xlsx" << xls << "장부.xls" << false << QList<bool>{false}
                                                           << int(XlsExportResult::Written) << QStringList{openIt}
                                                           << QStringList{QStringLiteral("Excel")} << false;
    QTest::newRow("xlsx chosen for a typed .xls") << true << "장부.xls" << xlsx << "장부.xlsx" << false << QList<bool>{false}
                                                  << int(XlsExportResult::Written) << QStringList{openXlsx}
                                                  << QStringList{QStringLiteral("Excel")} << false;
    // The file exists and the overwrite question is answered No. The result is NotOverwritten, and
    // the opening question never comes.
    QTest::newRow("existing kept") << true << "장부" << xls << "장부.xls" << true << QList<bool>{false}
                                   << int(XlsExportResult::NotOverwritten) << QStringList{overwrite}
                                   << QStringList{QStringLiteral("덮어쓰기")} << false;
    // Two Yes answers, one to overwrite and one to open. The typed .txt is replaced by .xls.
    QTest::newRow("existing overwritten") << true << "장부.txt" << xls << "장부.xls" << true << QList<bool>{true, true}
                                          << int(XlsExportResult::Written) << QStringList{overwrite, openIt}
                                          << QStringList{QStringLiteral("덮어쓰기"), QStringLiteral("Excel")} << true;
}

// Prepares the folder and the script from the row and runs ExportToXls on the ledger source. Then
// it checks the result, the dialogs shown, the name and filter offered, the files opened and what
// is left on disk.
void TestXlsExport::dialogSequence()
{
    QFETCH(bool, open);
    QFETCH(QString, answer);
    QFETCH(QString, type);
    QFETCH(QString, saved);
    QFETCH(bool, exists);
    QFETCH(QList<bool>, yesNo);
    QFETCH(int, result);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, captions);
    QFETCH(bool, opened);

    // Rows that save nothing still get a path to check, 장부.xls, which must either not appear or
    // keep its old content.
    const QString target = m_dir->filePath(saved.isEmpty() ? QStringLiteral("장부.xls") : saved);
    if (exists) {
        // The old file is written before the export, so both the overwritten and the kept case can
        // be checked against its content.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    FakeSource source = ledgerSource();
    source.open = open;
    m_dialogs->fileNames = answer.isEmpty() ? QStringList() : QStringList{m_dir->filePath(answer)};
    m_dialogs->fileTypes = type.isEmpty() ? QStringList() : QStringList{type};
    m_dialogs->yesNoAnswers = yesNo;

    // The title 장부 is also the name the save dialog proposes.
    QCOMPARE(int(ExportToXls(source, QStringLiteral("장부"))), result);
    QCOMPARE(m_dialogs->texts(), messages);
    QStringList shownCaptions;
    for (const auto& s : m_dialogs->shown)
        shownCaptions << s.caption;
    QCOMPARE(shownCaptions, captions);
    // The save dialog is only reached with a result, and proposes the title
    // and the two kinds, .xlsx first.
    QCOMPARE(m_dialogs->askedFileNames, open ? QStringList{QStringLiteral("장부")} : QStringList());
    QCOMPARE(m_dialogs->offeredFilters,
             open ? QStringList{QStringLiteral("Excel 통합 문서 (*.xlsx);;Excel 97-2003 통합 문서 (*.xls)")} : QStringList());
    QCOMPARE(m_dialogs->openedFiles, opened ? QStringList{QFileInfo(target).absoluteFilePath()} : QStringList());

    const bool written = result == int(XlsExportResult::Written);
    if (written) {
        const Sheet sheet = readSheet(target);
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        QCOMPARE(sheet.at(3, 1).text, QStringLiteral("현금및현금성자산"));
        // Only the saved file is in the folder; nothing else is left beside it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{saved});
        QCOMPARE(source.passes, 1);
    } else if (exists) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old content"));
    } else {
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(source.passes, 0);
    }
    // The two early notices differ in kind: the one for no result is an Information box, the one
    // for no file name a Plain one.
    if (!messages.isEmpty() && messages.first() == Xls::kNoResult)
        QCOMPARE(m_dialogs->shown.first().kind, int(DialogService::Information));
    if (!messages.isEmpty() && messages.first() == Xls::kNoFileName)
        QCOMPARE(m_dialogs->shown.first().kind, int(DialogService::Plain));
}

// With options.showStatus set, the no-result and no-file-name notices go to the callback and no
// box is shown. The save dialog is still asked, proposing VCI070.
void TestXlsExport::noticesGoToStatusBar()
{
    QStringList status;
    XlsExportOptions options;
    options.proposedFileName = QStringLiteral("VCI070");
    options.sheetHeader = QStringLiteral("총계정원장 - 2026");
    options.showStatus = [&](const QString& text) { status << text; };

    // A closed source stops before the save dialog, so askedFileNames holds only the second run's
    // request.
    FakeSource closed = ledgerSource();
    closed.open = false;
    QCOMPARE(ExportToXls(closed, options), XlsExportResult::NothingToExport);
    FakeSource source = ledgerSource();
    QCOMPARE(ExportToXls(source, options), XlsExportResult::NoFileName);
    QCOMPARE(status, QStringList({Xls::kNoResult, Xls::kNoFileName}));
    QVERIFY(m_dialogs->shown.isEmpty());
    QCOMPARE(m_dialogs->askedFileNames, QStringList{QStringLiteral("VCI070")});

    // A third run with a name: VCI070 gets the .xlsx extension, and the header from options
    // becomes the title.
    m_dialogs->fileNames = {m_dir->filePath(QStringLiteral("VCI070"))};
    m_dialogs->yesNoAnswers = {false};
    QCOMPARE(ExportToXls(source, options), XlsExportResult::Written);
    const Sheet sheet = readSheet(m_dir->filePath(QStringLiteral("VCI070.xlsx")));
    QCOMPARE(sheet.at(0, 0).text, QStringLiteral("총계정원장 - 2026"));
}

// The GridQuery style words both questions differently and gives them the application's caption.
// The RightAlignedInteger rule given in options overrides the ledger source's FieldKind.
void TestXlsExport::gridQueryTexts()
{
    const QString target = m_dir->filePath(QStringLiteral("VCS010.xls"));
    // An existing empty file makes the overwrite question appear.
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    XlsExportOptions options;
    options.proposedFileName = QStringLiteral("VCS010");
    options.sheetHeader = QStringLiteral("거래처원장");
    options.style = XlsDialogStyle::GridQuery;
    options.cellRule = XlsCellRule::RightAlignedInteger;
    FakeSource source = ledgerSource();
    m_dialogs->fileNames = {target};
    // Yes to overwriting, No to opening.
    m_dialogs->yesNoAnswers = {true, false};
    QCOMPARE(ExportToXls(source, options), XlsExportResult::Written);
    QCOMPARE(m_dialogs->texts(), QStringList({QStringLiteral("이미 존재하는 파일입니다.\r새 내용으로 덮어쓸까요?"),
                                              QStringLiteral("저장한 파일(VCS010.xls)을 Excel로 불러올까요?")}));
    for (const auto& s : m_dialogs->shown)
        QCOMPARE(s.caption, QStringLiteral("일반 관리 회계"));
    // The rule given overrides the source's: the rate 12.5 is text here.
    const Sheet sheet = readSheet(target);
    // The rate 12.5 is right-aligned but has a point, so it is text. The 1,234,567 beside it,
    // right-aligned with an integer value, stays a number.
    QCOMPARE(sheet.at(3, 3).type, Cell::Text);
    QCOMPARE(sheet.at(3, 3).text, QStringLiteral("12.5"));
    QCOMPARE(sheet.at(3, 2).type, Cell::Number);
}

void TestXlsExport::writeFailureKeepsOldFileAndRestoresPosition()
{
    // A source that fails in the middle of the pass, for either kind: the
    // old file stays as it was and nothing else is left in the folder.
    for (const QString& name : {QStringLiteral("broken.xls"), QStringLiteral("broken.xlsx")}) {
        // Each kind starts with an empty script and an empty record of dialogs.
        m_dialogs->clear();
        const QString target = m_dir->filePath(name);
        {
            // The inner scope closes the QFile, so the old content is on disk before the export
            // starts.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous sheet");
        }
        FakeSource source;
        source.columns = {{QStringLiteral("금액"), ExportFieldKind::Numeric, Qt::AlignRight}};
        source.generatedRows = 50;
        // Row 20 of 50 throws from value(), in the middle of the pass.
        source.failAtRow = 20;
        m_dialogs->fileNames = {target};
        // Yes to overwriting, so the export gets as far as writing before it fails.
        m_dialogs->yesNoAnswers = {true};
        QCOMPARE(ExportToXls(source, QStringLiteral("broken")), XlsExportResult::Failed);
        QCOMPARE(m_dialogs->texts().last(), Xls::kCannotSave);
        QCOMPARE(m_dialogs->shown.last().caption, QStringLiteral("저장오류"));
        QCOMPARE(m_dialogs->shown.last().kind, int(DialogService::Error));
        // The pass still ends: the position is back at 7 and updates have resumed.
        QCOMPARE(source.position, 7);
        QVERIFY(!source.updatesSuspended);
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("previous sheet"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        // Removed so that the next kind's listing finds only its own file.
        QVERIFY(QFile::remove(target));
    }

    // A folder that does not exist cannot take the file.
    for (const QString& name : {QStringLiteral("x.xls"), QStringLiteral("x.xlsx")}) {
        // No yes/no is scripted. The target does not exist, so no overwrite question comes before
        // the failure, and kCannotSave is the only text.
        m_dialogs->clear();
        FakeSource good = ledgerSource();
        m_dialogs->fileNames = {m_dir->filePath(QStringLiteral("no/such/folder/") + name)};
        QCOMPARE(ExportToXls(good, QStringLiteral("x")), XlsExportResult::Failed);
        QCOMPARE(m_dialogs->texts(), QStringList{Xls::kCannotSave});
        QVERIFY(m_dialogs->openedFiles.isEmpty());
    }
}

void TestXlsExport::rowLimit()
{
    // One row more than a .xls sheet holds: told once the kind is chosen,
    // before anything is written; a .xlsx takes it.
    FakeSource tooMany;
    tooMany.columns = {{QStringLiteral("번호"), ExportFieldKind::Numeric, Qt::AlignRight}};
    // kMaxDataRows + 1 rows. The message checked below names 65,533 against a limit of 65,532.
    tooMany.generatedRows = Xls::kMaxDataRows + 1;
    m_dialogs->fileNames = {m_dir->filePath(QStringLiteral("big"))};
    // With the .xls type chosen, the limit applies only after the save dialog, yet passes stays 0
    // and big.xls is never created.
    m_dialogs->fileTypes = {QStringLiteral("*.xls")};
    QCOMPARE(ExportToXls(tooMany, QStringLiteral("big")), XlsExportResult::TooLarge);
    QCOMPARE(m_dialogs->texts(), QStringList{Xls::tooManyRowsText(Xls::kMaxDataRows + 1)});
    QVERIFY(m_dialogs->texts().first().contains(QStringLiteral("65,533건으로 Excel 파일 한 장에 저장할 수 있는 65,532건을 넘습니다.")));
    QCOMPARE(m_dialogs->shown.first().kind, int(DialogService::Error));
    QCOMPARE(tooMany.passes, 0);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("big.xls"))));

    // Same source with no type: the default .xlsx takes the 65,533 rows, and the file is big.xlsx.
    m_dialogs->clear();
    m_dialogs->fileNames = {m_dir->filePath(QStringLiteral("big"))};
    m_dialogs->yesNoAnswers = {false};
    QCOMPARE(ExportToXls(tooMany, QStringLiteral("big")), XlsExportResult::Written);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("저장한 파일(big.xlsx)을 Excel로 불러 올까요?")});

    // More than a .xlsx sheet holds: told before the save dialog.
    m_dialogs->clear();
    FakeSource beyond;
    beyond.columns = tooMany.columns;
    // One row over the .xlsx limit is refused before any kind is chosen, so no file name is asked.
    beyond.generatedRows = Xls::kMaxXlsxDataRows + 1;
    QCOMPARE(ExportToXls(beyond, QStringLiteral("beyond")), XlsExportResult::TooLarge);
    // The second argument puts the .xlsx limit, 1,048,573, into the message; the .xls checks use
    // the one-argument form.
    QCOMPARE(m_dialogs->texts(), QStringList{Xls::tooManyRowsText(Xls::kMaxXlsxDataRows + 1, Xls::kMaxXlsxDataRows)});
    QVERIFY(m_dialogs->texts().first().contains(QStringLiteral("1,048,573건을 넘습니다")));
    QVERIFY(m_dialogs->askedFileNames.isEmpty());
    QCOMPARE(beyond.passes, 0);

    // Too many columns likewise, for each kind.
    m_dialogs->clear();
    FakeSource wide;
    // The loop runs to kMaxColumns inclusive, one column more than the .xls limit.
    for (int c = 0; c <= Xls::kMaxColumns; ++c)
        wide.columns.append({QStringLiteral("C%1").arg(c)});
    m_dialogs->fileNames = {m_dir->filePath(QStringLiteral("wide.xls"))};
    QCOMPARE(ExportToXls(wide, QStringLiteral("wide")), XlsExportResult::TooLarge);
    QCOMPARE(m_dialogs->texts(), QStringList{Xls::tooManyColumnsText(Xls::kMaxColumns + 1)});
    m_dialogs->clear();
    // Fills up to kMaxXlsxColumns inclusive, one more than the .xlsx limit. The cleared script
    // holds no file name, so a TooLarge result shows that this check comes before the save dialog.
    for (int c = Xls::kMaxColumns + 1; c <= Xls::kMaxXlsxColumns; ++c)
        wide.columns.append({QStringLiteral("C%1").arg(c)});
    QCOMPARE(ExportToXls(wide, QStringLiteral("wide")), XlsExportResult::TooLarge);
    QCOMPARE(m_dialogs->texts(), QStringList{Xls::tooManyColumnsText(Xls::kMaxXlsxColumns + 1, Xls::kMaxXlsxColumns)});
}

void TestXlsExport::extensionForcing_data()
{
    // Each row gives the typed path, the kind, and the path forceExtension must return.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("xls");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/tmp/a/원장" << true << "/tmp/a/원장.xls";
    QTest::newRow("no extension, xlsx") << "/tmp/a/원장" << false << "/tmp/a/원장.xlsx";
    // A matching extension is kept as typed, in any letter case.
    QTest::newRow("capital extension kept") << "/tmp/a/LEDGER.XLS" << true << "/tmp/a/LEDGER.XLS";
    QTest::newRow("capital xlsx kept") << "/tmp/a/LEDGER.XLSX" << false << "/tmp/a/LEDGER.XLSX";
    QTest::newRow("mixed case kept") << "/tmp/a/b.Xls" << true << "/tmp/a/b.Xls";
    QTest::newRow("other extension replaced") << "/tmp/a/b.txt" << true << "/tmp/a/b.xls";
    // Only the last suffix counts: b.2026.csv becomes b.2026.xlsx.
    QTest::newRow("last extension only") << "/tmp/a/b.2026.csv" << false << "/tmp/a/b.2026.xlsx";
    // A dot in a folder name is not an extension.
    QTest::newRow("dot in folder only") << "/tmp/a.d/b" << true << "/tmp/a.d/b.xls";
    // .xlsx and .xls are different extensions, so each is replaced by the other.
    QTest::newRow("xlsx is not xls") << "/tmp/a/b.xlsx" << true << "/tmp/a/b.xls";
    QTest::newRow("xls is not xlsx") << "/tmp/a/b.xls" << false << "/tmp/a/b.xlsx";
    // A trailing dot counts as an empty extension: b. becomes b.xls, not b..xls.
    QTest::newRow("trailing dot") << "/tmp/a/b." << true << "/tmp/a/b.xls";
}

// Calls forceExtension directly; no file is written.
void TestXlsExport::extensionForcing()
{
    QFETCH(QString, typed);
    QFETCH(bool, xls);
    QFETCH(QString, saved);
    QCOMPARE(Xls::forceExtension(typed, xls ? Xls::SheetFormat::Xls : Xls::SheetFormat::Xlsx), saved);
}

TV_TEST_MAIN(TestXlsExport)
#include "tst_xlsexport.moc"
