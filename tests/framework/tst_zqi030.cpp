// The inquiry base on a small screen: its enabling table with the "전체"
// box and the record count, the Search and Cancel differences, a search that
// fails, field rules (arrows in every field, numeric edits, the empty date),
// the export helpers of the screen, and the screen print.
#include "common/Db.h"
#include "common/NumEdit.h"
#include "common/Query.h"
#include "framework/ErrorDlg.h"
#include "framework/ZQI030.h"
#include "grid/DataGrid.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/XlsReadBack.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <stdexcept>

using namespace XlsReadBack;

namespace {

using namespace PdfTools;

// Test screen built on TfrmZQI030: it adds a customer search field, a grid bound to its own record
// set and five input fields to the base panels, and overrides the Search, Save and Excel hooks so
// each run can count calls and fail on demand.
class InquiryScreen : public TfrmZQI030 {
public:
    // The program ID passed here is what creationShowsProgramAndUser expects in status panel 0 and
    // what exportHelpers expects as the proposed file name.
    InquiryScreen() : TfrmZQI030(QStringLiteral("VZZ030"))
    {
        // This title is the caption that heads exported sheets, alone or followed by " - " and the
        // export's subtitle.
        setWindowTitle(QStringLiteral("거래처 잔액 조회"));
        edtCustomer = new QLineEdit(panSearch);
        edtCustomer->setObjectName(QStringLiteral("edtCustomer"));
        // Index 0 puts the customer field first in the search panel; the cast relies on panSearch
        // already having a QHBoxLayout.
        static_cast<QHBoxLayout*>(panSearch->layout())->insertWidget(0, edtCustomer);

        grid = new DataGrid(panDisp);
        grid->setObjectName(QStringLiteral("rgrGrid"));
        // Binding the grid to result means opening result in DoSearch fills the grid, and
        // ExportDBGrid later reads the rows through the grid.
        grid->setRecordSet(&result);
        panDisp->layout()->addWidget(grid);

        // The order of addWidget calls below sets the field order that the arrow and Enter checks
        // rely on: edtName, cboKind, numAmount, medFromDATE, dtpDate.
        auto* input = new QVBoxLayout(panInput);
        edtName = new QLineEdit(panInput);
        edtName->setObjectName(QStringLiteral("edtName"));
        cboKind = new QComboBox(panInput);
        cboKind->addItems({QStringLiteral("매출"), QStringLiteral("매입")});
        numAmount = new NumEdit(panInput);
        numAmount->setObjectName(QStringLiteral("numAmount"));
        medFromDATE = new QLineEdit(panInput);
        medFromDATE->setObjectName(QStringLiteral("medFromDATE"));
        // With this mask and nothing typed, text() holds only the separators, "--", which is what
        // dateExitCheck expects after a rejected date.
        medFromDATE->setInputMask(QStringLiteral("9999-99-99;_"));
        dtpDate = new QDateEdit(QDate(2026, 1, 1), panInput);
        for (QWidget* w : std::initializer_list<QWidget*>{edtName, cboKind, numAmount, medFromDATE, dtpDate})
            input->addWidget(w);
    }

    // The counter is bumped before the failure check, so a failed search still counts. A search
    // that gets past that check always counts, which is how a second F3 is shown not to reach the
    // hook.
    void DoSearch() override
    {
        ++searches;
        // Throwing here leaves result closed and RecordCount untouched.
        if (searchFails)
            throw std::runtime_error("search failed");
        result.open(QStringLiteral("SELECT cust_code, cust_name, bal_amt, rate FROM inquiry_probe ORDER BY cust_code"));
        // The count comes from rows, not from the query, so the label follows whatever the test
        // set, e.g. 12345 gives "RecordCount : 12,345" although the table has two rows.
        RecordCount = rows;
        // Called after RecordCount is set so the enabling reflects the new count; the
        // rows-versus-no-rows entries of enablingTable depend on this order.
        RefreshButtons();
    }
    // Only sets Done; enablingTable expects the screen back in state 1 with the browse buttons
    // after a save.
    void DoSave() override { Done = true; }
    void DoExcel() override
    {
        // The cursor shape is sampled on entry, -1 when no override cursor is set, so
        // exportHelpers can check the wait cursor is up while the hook runs.
        cursorDuringExcel = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
        // The export runs before the failure check, so with excelFails set lastExport still holds
        // the export's result when the exception leaves the hook.
        lastExport = ExportDBGrid(grid, QStringLiteral("거래처"));
        if (excelFails)
            throw std::runtime_error("export failed");
    }

    // Looks the button up by object name; a name that matches no button gives null, which
    // enabledButtons would dereference.
    QPushButton* button(const char* name) const { return findChild<QPushButton*>(QLatin1String(name)); }
    // The next three accessors expose base members the tests read or click.
    QCheckBox* allData() const { return chkExcelAllData; }
    QGroupBox* excelGroup() const { return grpExcel; }
    QString countText() const { return lblRecordCount->text(); }
    using TfrmZQI030::RefreshButtons;

    RecordSet result;
    DataGrid* grid;
    QLineEdit *edtCustomer, *edtName, *medFromDATE;
    QComboBox* cboKind;
    NumEdit* numAmount;
    QDateEdit* dtpDate;
    // Record count DoSearch reports; it must be set before Search is clicked because it is copied
    // only at search time.
    int rows = 0;
    int searches = 0;
    bool searchFails = false;
    bool excelFails = false;
    // -1 means DoExcel has not run or ran without an override cursor.
    int cursorDuringExcel = -1;
    // Stays Failed until DoExcel runs an export.
    XlsExportResult lastExport = XlsExportResult::Failed;
};

// Enabled buttons in strip order: Search Excel Print Preview New Edit Delete Save Cancel.
QString enabledButtons(const InquiryScreen& s)
{
    // One character per button in the listed order, '1' enabled and '0' disabled; "100000000"
    // means only Search is enabled.
    QString out;
    for (const char* name : {"bbtSearch", "bbtExcel", "bbtPrint", "bbtPreview", "bbtAdd", "bbtEdit", "bbtDelete",
                             "bbtSave", "bbtCancel"})
        out += s.button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// Key clicks sent to the window and checks on QApplication::focusWidget need the window exposed
// and active, so every test that uses keys or focus calls this first.
void showActive(QWidget& w)
{
    w.resize(1000, 600);
    w.show();
    // A failing QVERIFY returns only from this helper; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
}

}  // namespace

class TestZQI030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Drops the database that initTestCase set up, after every test has run.
    void cleanupTestCase() { m_db.reset(); }
    void creationShowsProgramAndUser();
    void enablingTable_data();
    void enablingTable();
    void searchMovesFocusIntoData();
    void failedSearchKeepsStateNone();
    void cancelFromBrowseClearsDisplayAndInput();
    void arrowsMoveInEveryField();
    void dateExitCheck_data();
    void dateExitCheck();
    void exportHelpers();
    void screenPrint();

private:
    std::unique_ptr<TestDatabase> m_db;
};

// The two rows give the exports a positive and a negative balance and a fractional and a whole
// rate, which exportHelpers reads back cell by cell.
void TestZQI030::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    ExecSql(QStringLiteral("CREATE TABLE inquiry_probe (cust_code CHAR(10), cust_name VARCHAR(40), "
                           "bal_amt NUMERIC(14), rate NUMERIC(5,2))"));
    ExecSql(QStringLiteral("INSERT INTO inquiry_probe VALUES ('CU00000001', '한빛상사', 1500000, 2.5), "
                           "('CU00000002', '바다식품', -20000, 10.00)"));
}

// A fresh screen, before any search: program ID in panel 0, the user in panel 2, the Excel group
// hidden and a fixed input panel width.
void TestZQI030::creationShowsProgramAndUser()
{
    InquiryScreen s;
    QCOMPARE(s.statusPanelText(0), QStringLiteral("VZZ030"));
    QCOMPARE(s.statusPanelText(2), QStringLiteral("사용자 : 관리자"));
    QVERIFY(s.excelGroup()->isHidden());
    QCOMPARE(s.findChild<QWidget*>(QStringLiteral("panInput"))->width(), 409);
}

// rows is the count DoSearch reports, events the clicks in order, enabled the enabledButtons
// string, and boxEnabled covers both the all-data box and its group.
void TestZQI030::enablingTable_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<bool>("boxChecked");
    QTest::addColumn<QString>("count");
    QTest::newRow("just opened") << 0 << QStringList{} << 0 << "100000000" << false << false << "RecordCount : 0";
    // A search with no rows leaves only New and Cancel enabled; the record-dependent buttons stay
    // off.
    QTest::newRow("search, no rows") << 0 << QStringList{"search"} << 1 << "000010001" << true << false
                                     << "RecordCount : 0";
    // Ticking the all-data box with no rows turns on Excel, Print and Preview, "011110001",
    // without a search.
    QTest::newRow("no rows, all data ticked") << 0 << QStringList{"search", "all"} << 1 << "011110001" << true
                                              << true << "RecordCount : 0";
    // Cancel from browse clears the tick and returns to state 0 with only Search enabled.
    QTest::newRow("all data ticked, cancel") << 0 << QStringList{"search", "all", "cancel"} << 0 << "100000000"
                                             << false << false << "RecordCount : 0";
    // New goes to state 3 with only Save and Cancel enabled; the box is disabled but keeps its
    // tick, so the Cancel after it returns to state 1 with the box still ticked.
    QTest::newRow("all data ticked, new") << 0 << QStringList{"search", "all", "new"} << 3 << "000000011" << false
                                          << true << "RecordCount : 0";
    QTest::newRow("all data ticked, new, cancel") << 0 << QStringList{"search", "all", "new", "cancel"} << 1
                                                  << "011110001" << true << true << "RecordCount : 0";
    // With rows every browse button but Save is enabled, "011111101", and the count is shown with
    // a thousands separator.
    QTest::newRow("search, rows") << 12345 << QStringList{"search"} << 1 << "011111101" << true << false
                                  << "RecordCount : 12,345";
    QTest::newRow("rows, edit") << 2 << QStringList{"search", "edit"} << 2 << "000000011" << false << false
                                << "RecordCount : 2";
    QTest::newRow("rows, edit, save") << 2 << QStringList{"search", "edit", "save"} << 1 << "011111101" << true
                                      << false << "RecordCount : 2";
    // Cancel from browse also resets the count label to 0, even though rows is 2.
    QTest::newRow("rows, cancel") << 2 << QStringList{"search", "cancel"} << 0 << "100000000" << false << false
                                  << "RecordCount : 0";
}

void TestZQI030::enablingTable()
{
    QFETCH(int, rows);
    QFETCH(QStringList, events);
    QFETCH(int, state);
    QFETCH(QString, enabled);
    QFETCH(bool, boxEnabled);
    QFETCH(bool, boxChecked);
    QFETCH(QString, count);
    ScriptedDialogs dialogs;
    InquiryScreen s;
    s.excelGroup()->show();
    s.show();
    // Set before the clicks, since DoSearch copies it when Search is clicked.
    s.rows = rows;
    // "all" clicks the check box directly; any other word maps to a button, and an unknown word
    // falls through to Cancel.
    for (const QString& e : events) {
        if (e == "all") {
            s.allData()->click();
            continue;
        }
        const char* name = e == "search" ? "bbtSearch" : e == "new" ? "bbtAdd" : e == "edit" ? "bbtEdit"
                         : e == "save" ? "bbtSave" : "bbtCancel";
        s.button(name)->click();
    }
    QCOMPARE(s.State, state);
    QCOMPARE(enabledButtons(s), enabled);
    QCOMPARE(s.allData()->isEnabled(), boxEnabled);
    QCOMPARE(s.excelGroup()->isEnabled(), boxEnabled);
    QCOMPARE(s.allData()->isChecked(), boxChecked);
    QCOMPARE(s.countText(), count);
    // States 2 and 3 are the editing ones; only they enable panInput, and the customer condition
    // field is enabled only in state 0.
    const bool editing = state == 2 || state == 3;
    QCOMPARE(s.findChild<QWidget*>(QStringLiteral("panInput"))->isEnabled(), editing);
    QCOMPARE(s.edtCustomer->isEnabled(), state == 0);
}

void TestZQI030::searchMovesFocusIntoData()
{
    ScriptedDialogs dialogs;
    InquiryScreen s;
    showActive(s);
    s.edtCustomer->setFocus();
    // F3 reaches Search from the keyboard while the focus is in a condition field.
    QTest::keyClick(&s, Qt::Key_F3);
    QCOMPARE(s.searches, 1);
    QCOMPARE(s.State, 1);
    QVERIFY(!s.button("bbtSearch")->isEnabled());
    // After a successful search the focus goes into the grid.
    QCOMPARE(QApplication::focusWidget(), s.grid);
    // A second F3 in browse does nothing.
    QTest::keyClick(&s, Qt::Key_F3);
    // The count stays at 1, and since DoSearch counts every call, the hook was not called again.
    QCOMPARE(s.searches, 1);
    QVERIFY(dialogs.dialogsRun.isEmpty());

    // Save leaves the focus where it was (the maintenance base moves it to New).
    s.button("bbtAdd")->click();
    s.edtName->setFocus();
    QTest::keyClick(&s, Qt::Key_F2);
    QCOMPARE(s.State, 1);
    QVERIFY(s.button("bbtAdd")->isEnabled());
    // Only checks the focus is not on New.
    QVERIFY(QApplication::focusWidget() != s.button("bbtAdd"));
}

void TestZQI030::failedSearchKeepsStateNone()
{
    ScriptedDialogs dialogs;
    QString message;
    // Accepts every dialog and keeps the text of an error box, so the exception text can be
    // checked.
    dialogs.onDialog = [&](QDialog* d) {
        if (auto* error = qobject_cast<TFrmError*>(d))
            message = error->messageText();
        return int(QDialog::Accepted);
    };
    InquiryScreen s;
    showActive(s);
    s.searchFails = true;
    QTest::keyClick(&s, Qt::Key_F3);
    // The exception from DoSearch produces exactly one dialog, the error box carrying its message.
    QCOMPARE(dialogs.dialogsRun.size(), 1);
    QVERIFY(message.contains(QStringLiteral("search failed")));
    // The screen is not left in browse with Search and Cancel both disabled.
    QCOMPARE(s.State, 0);
    QCOMPARE(enabledButtons(s), QStringLiteral("100000000"));
    // A retry with the failure off reaches state 1, so the failed attempt did not block Search.
    s.searchFails = false;
    QTest::keyClick(&s, Qt::Key_F3);
    QCOMPARE(s.State, 1);
}

void TestZQI030::cancelFromBrowseClearsDisplayAndInput()
{
    // Cancel after a search closes the record set, resets the count and clears input fields,
    // including the numeric edit back to 0.
    InquiryScreen s;
    s.show();
    s.rows = 2;
    s.button("bbtSearch")->click();
    QVERIFY(s.result.isOpen());
    s.edtName->setText(QStringLiteral("남은 입력"));
    s.numAmount->setValue(1500);
    s.button("bbtCancel")->click();
    QCOMPARE(s.State, 0);
    QCOMPARE(s.RecordCount, 0);
    QVERIFY(!s.result.isOpen());
    QVERIFY(s.edtName->text().isEmpty());
    QCOMPARE(s.numAmount->value(), 0.0);
}

void TestZQI030::arrowsMoveInEveryField()
{
    ScriptedDialogs dialogs;
    InquiryScreen s;
    showActive(s);
    // Search then New puts the screen in state 3, where panInput is enabled.
    s.button("bbtSearch")->click();
    s.button("bbtAdd")->click();
    // Up in a combo box moves to the previous field instead of changing it.
    s.cboKind->setCurrentIndex(1);
    s.cboKind->setFocus();
    QTest::keyClick(s.cboKind, Qt::Key_Up);
    // edtName is the field before cboKind in the panInput order.
    QCOMPARE(QApplication::focusWidget(), s.edtName);
    QCOMPARE(s.cboKind->currentIndex(), 1);
    // Down in a date picker moves on too.
    s.dtpDate->setFocus();
    const QDate date = s.dtpDate->date();
    // Key_Up is sent; the focus is expected on medFromDATE, the field before dtpDate, and the date
    // must not change.
    QTest::keyClick(s.dtpDate, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), s.medFromDATE);
    QCOMPARE(s.dtpDate->date(), date);
    // A numeric edit is a field: Enter moves, entering paints it.
    s.numAmount->setFocus();
    // Entering a numeric edit paints its base colour yellow.
    QCOMPARE(s.numAmount->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Return moves on to medFromDATE, the field after numAmount.
    QTest::keyClick(s.numAmount, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.medFromDATE);
}

void TestZQI030::dateExitCheck_data()
{
    // typed holds digits only, which the mask places around its hyphens; accepted tells whether
    // leaving the field keeps them.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // An empty date passes the exit check; an impossible month or day, or a date typed only in
    // part, does not; 29 February passes in a leap year.
    QTest::newRow("left empty") << "" << true;
    QTest::newRow("13th month") << "20261301" << false;
    QTest::newRow("30 February") << "20260230" << false;
    QTest::newRow("partly typed") << "202612" << false;
    QTest::newRow("29 February, leap year") << "20280229" << true;
}

void TestZQI030::dateExitCheck()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    ScriptedDialogs dialogs;
    InquiryScreen s;
    showActive(s);
    s.button("bbtSearch")->click();
    s.button("bbtAdd")->click();
    s.medFromDATE->setFocus();
    // The text is set while the field has the focus, and moving the focus away runs the exit
    // check.
    s.medFromDATE->setText(typed);
    s.edtName->setFocus();
    if (accepted) {
        QVERIFY(dialogs.shown.isEmpty());
        // Accepted text keeps what was typed; e.g. "20280229" reads "2028-02-29", which gives the
        // typed digits back once the hyphens are removed.
        QCOMPARE(s.medFromDATE->text().remove(QLatin1Char('-')), typed);
    } else {
        // A rejected date shows one message box, empties the field to its separators, and still
        // lets the focus move to edtName.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("날짜를 바르게 입력하십시오."));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("입력오류"));
        QCOMPARE(s.medFromDATE->text(), QStringLiteral("--"));
    }
    QCOMPARE(QApplication::focusWidget(), s.edtName);
}

void TestZQI030::exportHelpers()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    InquiryScreen s;
    showActive(s);

    // Nothing searched yet: the notice goes to the status bar.
    QCOMPARE(s.ExportDBGrid(s.grid), XlsExportResult::NothingToExport);
    QCOMPARE(s.statusText(), Xls::kNoResult);
    QVERIFY(dialogs.shown.isEmpty());

    // Excel of the screen: the program ID proposed, the caption and title on
    // top, the hourglass while the hook runs.
    s.rows = 2;
    s.button("bbtSearch")->click();
    // Moves to the second record; the check on currentRow after the export shows the export leaves
    // the current row where it was.
    s.result.moveTo(1);
    const QString path = dir.filePath(QStringLiteral("잔액.xls"));
    // The scripted save dialog returns this path, and the single No answers the question about
    // opening the file.
    dialogs.fileNames = {path};
    dialogs.yesNoAnswers = {false};
    // Ctrl+F11 runs DoExcel, which exports the grid.
    QTest::keyClick(&s, Qt::Key_F11, Qt::ControlModifier);
    QCOMPARE(s.lastExport, XlsExportResult::Written);
    QCOMPARE(dialogs.askedFileNames, QStringList{QStringLiteral("VZZ030")});
    // The wait cursor was up inside the hook and is gone afterwards.
    QCOMPARE(s.cursorDuringExcel, int(Qt::WaitCursor));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(s.result.currentRow(), 1);
    Sheet sheet = readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // Row 0 holds "caption - subtitle", row 2 the field names in upper case, and the records start
    // at row 3; the negative balance and the rate 2.5 arrive as numbers.
    QCOMPARE(sheet.at(0, 0).text, QStringLiteral("거래처 잔액 조회 - 거래처"));
    QCOMPARE(sheet.at(2, 2).text, QStringLiteral("BAL_AMT"));
    QCOMPARE(sheet.at(3, 0).text, QStringLiteral("CU00000001"));
    QCOMPARE(sheet.at(4, 2).number, -20000.0);
    QCOMPARE(sheet.at(3, 3).number, 2.5);
    // The open question of the library form.
    QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Excel"));

    // No file name: the notice in the status bar, the hourglass gone even
    // when the hook fails afterwards.
    dialogs.clear();
    // With the dialogs cleared no file name is supplied, so the export returns NoFileName and the
    // hook then throws; the only dialog run is the error box for that exception.
    s.excelFails = true;
    QTest::keyClick(&s, Qt::Key_F11, Qt::ControlModifier);
    QCOMPARE(s.lastExport, XlsExportResult::NoFileName);
    QCOMPARE(s.statusText(), Xls::kNoFileName);
    QCOMPARE(dialogs.dialogsRun.size(), 1);  // the hook's error
    QVERIFY(!QApplication::overrideCursor());
    s.excelFails = false;

    // The statement form with a bound value; the header without a title.
    dialogs.clear();
    // A name without extension plus the chosen type "*.xls" gives the sql.xls read back below.
    dialogs.fileNames = {dir.filePath(QStringLiteral("sql"))};
    dialogs.fileTypes = {QStringLiteral("*.xls")};
    dialogs.yesNoAnswers = {false};
    // :P0 is bound to 0, so only the positive balance matches; an empty title leaves the caption
    // alone in row 0.
    QCOMPARE(s.ExportSql(QStringLiteral("SELECT cust_code, bal_amt FROM inquiry_probe WHERE bal_amt > :P0"), QString(),
                         {0}),
             XlsExportResult::Written);
    sheet = readSheet(dir.filePath(QStringLiteral("sql.xls")));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // Four rows: title, the row after it, the header and one record.
    QCOMPARE(sheet.rows, 4);
    QCOMPARE(sheet.at(0, 0).text, QStringLiteral("거래처 잔액 조회"));
    QCOMPARE(sheet.at(2, 0).text, QStringLiteral("CUST_CODE"));
    QCOMPARE(sheet.at(3, 1).number, 1500000.0);

    // An unbound grid: a shown number with separators is a number, a code
    // joined by a hyphen stays text; the existing file is overwritten after
    // asking.
    QTableWidget table(2, 2);
    table.setHorizontalHeaderLabels({QStringLiteral("번호"), QStringLiteral("금액")});
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("12-34")));
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("1,234")));
    table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("가-1")));
    table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("-5")));
    dialogs.clear();
    dialogs.fileNames = {path};
    // path exists from the first export, so the first Yes answers the overwrite question and the
    // No declines opening the file.
    dialogs.yesNoAnswers = {true, false};
    QCOMPARE(s.ExportGrid(&table, QStringLiteral("번호")), XlsExportResult::Written);
    QCOMPARE(dialogs.shown.first().caption, QStringLiteral("덮어쓰기"));
    sheet = readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // A hyphen between digits keeps "12-34" as text, while "1,234" becomes 1234 and "-5" becomes
    // -5.
    QCOMPARE(sheet.at(3, 0).type, Cell::Text);
    QCOMPARE(sheet.at(3, 0).text, QStringLiteral("12-34"));
    QCOMPARE(sheet.at(3, 1).type, Cell::Number);
    QCOMPARE(sheet.at(3, 1).number, 1234.0);
    QCOMPARE(sheet.at(4, 1).number, -5.0);
}

void TestZQI030::screenPrint()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Printing is directed into this PDF file, so the test can check whether anything was printed.
    dialogs.printFile = dir.filePath(QStringLiteral("screen.pdf"));
    InquiryScreen s;
    showActive(s);

    // No: nothing is printed.
    dialogs.yesNoAnswers = {false};
    // Ctrl+P first asks whether to print the screen; No leaves no file.
    QTest::keyClick(&s, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("현재 화면을 출력 하시겠습니까?"));
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("화면출력"));
    QVERIFY(!QFileInfo::exists(dialogs.printFile));

    // Yes: one landscape page holding the screen's image, as large as fits.
    dialogs.yesNoAnswers = {true};
    QTest::keyClick(&s, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(dialogs.dialogsRun.isEmpty());
    QVERIFY(QFileInfo::exists(dialogs.printFile));
    // pdfinfo reports the page size in points; the page must be landscape, and the output must be
    // exactly one page.
    const QString info = runTool(QStringLiteral("pdfinfo"), {dialogs.printFile});
    const QRegularExpressionMatch page
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(page.hasMatch(), qPrintable(info));
    const double pageWidth = page.captured(1).toDouble();
    const double pageHeight = page.captured(2).toDouble();
    QVERIFY(pageWidth > pageHeight);
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));

    // pdfimages lists each image with its pixel size and its resolution on
    // the page, from which the printed size follows.
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), dialogs.printFile})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(QLatin1Char('\n'))));
    const QStringList image = lines[2].simplified().split(QLatin1Char(' '));
    // The image has the window's pixel size.
    QCOMPARE(image.value(3).toInt(), s.width());
    QCOMPARE(image.value(4).toInt(), s.height());
    // Printed size in points is pixels divided by ppi times 72; e.g. 1000 pixels at 100 ppi print
    // 720 points wide.
    const double printedWidth = image.value(3).toDouble() / image.value(12).toDouble() * 72;
    const double printedHeight = image.value(4).toDouble() / image.value(13).toDouble() * 72;
    // Fitted: one side fills the page within its margins, the other fits.
    QVERIFY2(printedWidth > pageWidth * 0.85 || printedHeight > pageHeight * 0.85,
             qPrintable(QStringLiteral("%1 x %2").arg(printedWidth).arg(printedHeight)));
    QVERIFY(printedWidth <= pageWidth && printedHeight <= pageHeight);
}

TV_TEST_MAIN(TestZQI030)
#include "tst_zqi030.moc"
