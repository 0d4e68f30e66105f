// The grid and the bound controls over one record set: a shared current
// record, cell and row events, in-place editors, footers, sorting, hidden
// columns, cell buttons, column groups and the field-mode helper.
#include "common/AppErrors.h"
#include "common/Db.h"
#include "grid/DataGrid.h"
#include "grid/DbControls.h"
#include "grid/GridParts.h"
#include "lookups/FieldMode.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Every test opens this query; ordering by seq makes row index equal seq minus one until a test
// sorts or deletes, and the row numbers in the assertions depend on that.
const QString kLines = QStringLiteral("SELECT * FROM grid_line ORDER BY seq");

// A window holding a grid and bound edits, shown and active so that focus
// and keys behave as for a user.
struct Screen {
    QWidget window;
    // Owned by window through its parent; the test reads it after construction and never deletes
    // it.
    DataGrid* grid;
    DbEdit* nameEdit;
    DbEdit* amountEdit;
    // Unbound edit used only as a place to move focus, so that bound edits see focus leave and
    // redisplay their value.
    QLineEdit* other;

    // The caller keeps ownership of set, which must outlive the Screen. The grid is bound before
    // the edits, and columns are left to each test, which calls setColumns itself.
    explicit Screen(RecordSet* set)
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new DataGrid(&window);
        nameEdit = new DbEdit(&window);
        amountEdit = new DbEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(nameEdit);
        layout->addWidget(amountEdit);
        layout->addWidget(other);
        grid->setRecordSet(set);
        // ACCT_NAME and D_AMOUNT are bound so tests can check that a cursor move made in the grid
        // reaches a text field and a numeric field.
        nameEdit->setDataSource(set, QStringLiteral("ACCT_NAME"));
        amountEdit->setDataSource(set, QStringLiteral("D_AMOUNT"));
        window.resize(900, 500);
        // Showing and activating the window is needed before focus changes and synthetic key
        // clicks behave as for a user; tests still wait with qWaitForWindowActive before relying
        // on it.
        window.show();
        window.activateWindow();
    }
};

// Types text as key presses carrying the characters (Korean included).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // A press and a release are sent for every character, so code that reacts to either one
        // sees a full keystroke.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Builds the column set most tests use. Its order matters: the Enter test walks these eight
// columns left to right, skipping the read-only and hidden ones.
QList<GridColumn> lineColumns()
{
    GridColumn code(QStringLiteral("ACCT_CODE"), QStringLiteral("비목코드"), 80);
    // Gives ACCT_CODE a cell button, which cellButtonReportsRowAndField clicks and which is passed
    // to its line editor as a single action.
    code.button = true;
    GridColumn name(QStringLiteral("ACCT_NAME"), QStringLiteral("비 목 명"), 120);
    name.readOnly = true;
    // The caption keeps its run of spaces exactly as written; it is compared with nothing, only
    // shown.
    GridColumn remark(QStringLiteral("REF_DATA"), QStringLiteral("적                요"), 160);
    // A Text footer shows footerText as given, here the label the footer test reads back
    // unchanged.
    remark.footer = FooterKind::Text;
    remark.footerText = QStringLiteral("계정합계");
    GridColumn debit(QStringLiteral("D_AMOUNT"), QStringLiteral("차변금액"), 100);
    debit.displayFormat = QStringLiteral("#,##0");
    // Sum footers over debit and credit; with the seed rows each totals 2,650,000 (150000 +
    // 2500000 on each side).
    debit.footer = FooterKind::Sum;
    GridColumn credit(QStringLiteral("C_AMOUNT"), QStringLiteral("대변금액"), 100);
    credit.displayFormat = QStringLiteral("#,##0");
    credit.footer = FooterKind::Sum;
    // No width is given, and the column is hidden, so it exists in the grid but is not shown until
    // setColumnHidden turns it back on.
    GridColumn hiddenCode(QStringLiteral("MG_CODE1"), QStringLiteral("코드1"));
    hiddenCode.hidden = true;
    GridColumn day(QStringLiteral("DUE_DATE"), QStringLiteral("만기일자"), 100);
    GridColumn side(QStringLiteral("SIDE"), QStringLiteral("구분"), 60);
    // Pairs of stored code and shown text; the combo editor writes the first member and the cell
    // shows the second.
    side.comboItems = {{QStringLiteral("D"), QStringLiteral("차변")}, {QStringLiteral("C"), QStringLiteral("대변")}};
    return {code, name, remark, debit, credit, hiddenCode, day, side};
}

}  // namespace

// Each slot runs with a freshly opened RecordSet from init(); the database and table are made once
// in initTestCase.
class TestDataGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Drops the test database after the last test.
    void cleanupTestCase() { m_db.reset(); }
    void init();

    void gridAndBoundEditShareTheCurrentRecord();
    void boundEditWritesOnlyWhileEditing();
    void boundNumericEditShowsBareDigitsOnEntry();
    void cellEventsFireInOrderWithTheirFields();
    void handlerMovingTheCursorWins();
    void refusedPostKeepsTheCursor();
    void enterMovesToNextEditableCell();
    void inPlaceEditors_data();
    void inPlaceEditors();
    void invalidDateStaysInTheEditor();
    void memoEditorKeepsLineBreaks();
    void footerTotalsFollowEdits();
    void titleClickSortsAndKeepsTheCurrentRecord();
    void hiddenColumnStaysReadable();
    void cellButtonReportsRowAndField();
    void columnGroupsMakeATwoRowHeader();
    void frozenColumnsStayInView();
    void escapeCancelsANewLine();
    void autoColumnsFollowTheFields();
    void otherBoundControls();
    void fieldModeClearsTheBoundField();

private:
    // Created once for the whole run; holds the grid_line table the tests query.
    std::unique_ptr<TestDatabase> m_db;
    // Replaced in init() before each test, so cursor, state, sort and open/closed status never
    // carry over.
    std::unique_ptr<RecordSet> m_set;
    // Scripted dialog answers, cleared before each test so no queued answer leaks into the next.
    ScriptedDialogs m_dialogs;
};

// Creates the schema and four seed rows. The amounts give equal debit and credit totals. Row 1
// alone has a memo. Rows 2 and 4 have a NULL due date, which the bound date edit shows as null.
void TestDataGrid::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    // acct_code is varchar(7); the grid's text editor takes its maxLength from this, which
    // invalidDateStaysInTheEditor checks with 7.
    Db::run(QStringLiteral(
        "CREATE TABLE grid_line (seq int4 PRIMARY KEY, acct_code varchar(7), acct_name varchar(50), "
        "ref_data varchar(100), d_amount numeric(15), c_amount numeric(15), mg_code1 varchar(3), "
        "due_date date, side varchar(1), conf_yn varchar(1), memo text)"));
    Db::run(QStringLiteral(
        "INSERT INTO grid_line VALUES "
        "(1, '1110100', '현금', '시재 입금', 150000, 0, '101', DATE '2026-03-31', 'D', 'Y', 'a'),"
        "(2, '2110100', '외상매입금', '대금 지급', 0, 150000, '154', NULL, 'C', 'N', NULL),"
        "(3, '5110100', '급여', '3월 급여', 2500000, 0, '501', DATE '2026-04-25', 'D', 'N', NULL),"
        "(4, '1120100', '보통예금', '급여 이체', 0, 2500000, '116', NULL, 'C', 'Y', NULL)"));
}

// Opening a new set for every test puts the cursor on row 0 in browse state, which each test
// assumes at its start.
void TestDataGrid::init()
{
    m_set = std::make_unique<RecordSet>();
    m_set->open(kLines);
    m_dialogs.clear();
}

// Checks that the RecordSet cursor, the grid's current index and the bound edits stay in step
// whichever side moves.
void TestDataGrid::gridAndBoundEditShareTheCurrentRecord()
{
    Screen screen(m_set.get());
    screen.grid->setColumns(lineColumns());
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QCOMPARE(screen.grid->currentIndex().row(), 0);
    QCOMPARE(screen.nameEdit->text(), QStringLiteral("현금"));

    // A move made by code on the record set is followed by the grid and by the bound edit.
    m_set->moveTo(2);
    QCOMPARE(screen.grid->currentIndex().row(), 2);
    QCOMPARE(screen.nameEdit->text(), QStringLiteral("급여"));

    // A move made on the grid moves the record set, and the bound edit follows in turn.
    screen.grid->setCurrentCell(1, QStringLiteral("REF_DATA"));
    QCOMPARE(m_set->currentRow(), 1);
    QCOMPARE(screen.grid->currentField(), QStringLiteral("REF_DATA"));
    QCOMPARE(screen.nameEdit->text(), QStringLiteral("외상매입금"));

    // Arrow keys in the grid move the shared record too.
    screen.grid->setFocus();
    QTest::keyClick(screen.grid, Qt::Key_Down);
    QCOMPARE(m_set->currentRow(), 2);
    QCOMPARE(screen.nameEdit->text(), QStringLiteral("급여"));
    // The edit shows the raw number here because this test sets no number formats; compare
    // boundNumericEditShowsBareDigitsOnEntry.
    QCOMPARE(screen.amountEdit->text(), QStringLiteral("2500000"));
}

// Bound edits change the record only in edit state; in browse state typed text is thrown away when
// focus leaves.
void TestDataGrid::boundEditWritesOnlyWhileEditing()
{
    Screen screen(m_set.get());
    screen.grid->setColumns(lineColumns());
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QSignalSpy changed(m_set.get(), &RecordSet::fieldChanged);

    // In browse state typing changes nothing and the value returns on exit.
    screen.nameEdit->setFocus();
    // keyClicks is used for ASCII; typeText is used below for Korean text.
    QTest::keyClicks(screen.nameEdit, QStringLiteral("xyz"));
    screen.other->setFocus();
    // No fieldChanged was emitted because the set was in browse state.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(screen.nameEdit->text(), QStringLiteral("현금"));

    m_set->edit();
    screen.nameEdit->setFocus();
    // Selecting all first makes the typed text replace the name rather than add to it.
    screen.nameEdit->selectAll();
    typeText(screen.nameEdit, QStringLiteral("소액현금"));
    // The grid shows what is typed while it is typed.
    QCOMPARE(screen.grid->cellText(0, QStringLiteral("ACCT_NAME")), QStringLiteral("소액현금"));
    // Each typed character updates the field at once, not only on post, so fieldChanged has fired
    // with ACCT_NAME.
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("ACCT_NAME"));
    m_set->post();
    QCOMPARE(m_set->fieldAsString(QStringLiteral("ACCT_NAME")), QStringLiteral("소액현금"));
}

// With SetNumberFormats the edit shows a formatted, right-aligned amount, shows bare digits while
// focused, and formats again when focus leaves.
void TestDataGrid::boundNumericEditShowsBareDigitsOnEntry()
{
    SetNumberFormats(*m_set);
    Screen screen(m_set.get());
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    m_set->moveTo(2);
    QCOMPARE(screen.amountEdit->text(), QStringLiteral("2,500,000"));
    QCOMPARE(screen.amountEdit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    screen.amountEdit->setFocus();
    // Entering the edit swaps the formatted text 2,500,000 for bare digits and selects them, so
    // the keys typed next replace the whole value.
    QCOMPARE(screen.amountEdit->text(), QStringLiteral("2500000"));
    QCOMPARE(screen.amountEdit->selectedText(), QStringLiteral("2500000"));

    m_set->edit();
    QTest::keyClicks(screen.amountEdit, QStringLiteral("1234567"));
    // The typed digits replaced the selected 2500000, so the field holds 1234567.
    QCOMPARE(m_set->fieldAsFloat(QStringLiteral("D_AMOUNT")), 1234567.0);
    screen.other->setFocus();
    QCOMPARE(screen.amountEdit->text(), QStringLiteral("1,234,567"));
    // The grid's footer follows the bound edit.
    screen.grid->setColumns(lineColumns());
    // 150000 on row 0 plus the edited 1234567 on row 2 gives 1,384,567; the other rows hold 0. The
    // footer therefore sums the unposted value.
    QCOMPARE(screen.grid->footerText(QStringLiteral("D_AMOUNT")), QStringLiteral("1,384,567"));
    m_set->cancel();
    // cancel restores 2500000, and the edit redisplays it formatted.
    QCOMPARE(screen.amountEdit->text(), QStringLiteral("2,500,000"));
}

// Records the four cell and row signals in order, together with the record set's row at each exit
// signal.
void TestDataGrid::cellEventsFireInOrderWithTheirFields()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QStringList events;
    QList<int> recordRowDuringExit;
    connect(grid, &DataGrid::cellExited, this, [&](int row, const QString& field) {
        events << QStringLiteral("cellExited %1 %2").arg(row).arg(field);
        recordRowDuringExit << m_set->currentRow();
    });
    connect(grid, &DataGrid::rowExited, this, [&](int row) {
        events << QStringLiteral("rowExited %1").arg(row);
        recordRowDuringExit << m_set->currentRow();
    });
    connect(grid, &DataGrid::rowEntered, this, [&](int row) { events << QStringLiteral("rowEntered %1").arg(row); });
    connect(grid, &DataGrid::cellEntered, this,
            [&](int row, const QString& field) { events << QStringLiteral("cellEntered %1 %2").arg(row).arg(field); });

    // Sets a start cell; the events it emits are cleared so that only the moves below are
    // recorded.
    grid->setCurrentCell(0, QStringLiteral("D_AMOUNT"));
    events.clear();
    recordRowDuringExit.clear();
    grid->setCurrentCell(0, QStringLiteral("C_AMOUNT"));
    // A move within a row emits only the cell pair and no row signals.
    QCOMPARE(events, (QStringList{"cellExited 0 D_AMOUNT", "cellEntered 0 C_AMOUNT"}));

    events.clear();
    grid->setCurrentCell(2, QStringLiteral("C_AMOUNT"));
    // A move to another row emits, in order: cell exit, row exit, row entry, cell entry.
    QCOMPARE(events, (QStringList{"cellExited 0 C_AMOUNT", "rowExited 0", "rowEntered 2", "cellEntered 2 C_AMOUNT"}));
    // While the row is being left the record set is still on it.
    QCOMPARE(recordRowDuringExit, (QList<int>{0, 0, 0}));
    QCOMPARE(m_set->currentRow(), 2);

    // Keys report the same way.
    events.clear();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Left);
    // The Left key moves from C_AMOUNT to D_AMOUNT, the column before it in lineColumns, and
    // reports it like setCurrentCell does.
    QCOMPARE(events, (QStringList{"cellExited 2 C_AMOUNT", "cellEntered 2 D_AMOUNT"}));

    // Moves of the record set made by code are followed without cell events.
    events.clear();
    m_set->moveTo(3);
    QVERIFY(events.isEmpty());
    QCOMPARE(grid->currentIndex().row(), 3);
    // The column is kept when the record set moves the row.
    QCOMPARE(grid->currentField(), QStringLiteral("D_AMOUNT"));
}

// Checks that a change of cell made inside an exit handler takes effect over the move that was
// asked for.
void TestDataGrid::handlerMovingTheCursorWins()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    grid->setCurrentCell(1, QStringLiteral("ACCT_CODE"));
    // Leaving an empty code sends the cursor back to it, as screens do.
    QStringList entered;
    connect(grid, &DataGrid::cellExited, this, [&](int row, const QString& field) {
        // The handler reads the record set during cellExited, which works because the record is
        // still on the row being left.
        if (field == QLatin1String("ACCT_CODE") && m_set->fieldAsString(QStringLiteral("ACCT_CODE")).isEmpty())
            grid->setCurrentCell(row, QStringLiteral("ACCT_CODE"));
    });
    connect(grid, &DataGrid::cellEntered, this,
            [&](int row, const QString& field) { entered << QStringLiteral("%1 %2").arg(row).arg(field); });
    m_set->edit();
    // The code is emptied so the handler below has a reason to send the cursor back.
    m_set->clearField(QStringLiteral("ACCT_CODE"));
    grid->setCurrentCell(1, QStringLiteral("REF_DATA"));
    QCOMPARE(grid->currentField(), QStringLiteral("ACCT_CODE"));
    QCOMPARE(m_set->currentRow(), 1);
    // Only the handler's move is reported as an entry; REF_DATA, the target asked for, is never
    // entered.
    QCOMPARE(entered, QStringList{QStringLiteral("1 ACCT_CODE")});

    // A handler that deletes the row being left leaves grid and record set agreed.
    m_set->cancel();
    // Removes the earlier handlers so they do not act on the row moves below.
    grid->disconnect(this);
    connect(grid, &DataGrid::rowExited, this, [&](int) {
        // Deletes the row being left only when it is the last one; at this point the record set
        // has not moved yet.
        if (m_set->currentRow() == m_set->recordCount() - 1)
            m_set->deleteRecord();
    });
    // Row 3 is the last of four, so leaving it for row 0 makes the handler delete it.
    grid->setCurrentCell(3, QStringLiteral("REF_DATA"));
    grid->setCurrentCell(0, QStringLiteral("REF_DATA"));
    // 4 records minus the deleted one leaves 3, and both sides land on row 0.
    QCOMPARE(m_set->recordCount(), 3);
    QCOMPARE(m_set->currentRow(), 0);
    QCOMPARE(grid->currentIndex().row(), 0);
}

// A row move that needs a post which fails leaves the cursor, the grid and the edit state where
// they were, and lets the exception reach the caller.
void TestDataGrid::refusedPostKeepsTheCursor()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    // Marks ACCT_CODE required; the cleared code below then makes the post before a row change
    // fail.
    m_set->setFieldRequired(QStringLiteral("ACCT_CODE"), true);
    grid->setCurrentCell(1, QStringLiteral("ACCT_CODE"));
    m_set->edit();
    m_set->clearField(QStringLiteral("ACCT_CODE"));
    // Changing rows posts the edited record first; the empty required field makes that post throw
    // DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, grid->setCurrentCell(2, QStringLiteral("ACCT_CODE")));
    QCOMPARE(m_set->currentRow(), 1);
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    // After the pending change is cancelled there is nothing to post, so the same move succeeds.
    m_set->cancel();
    grid->setCurrentCell(2, QStringLiteral("ACCT_CODE"));
    QCOMPARE(m_set->currentRow(), 2);
}

// Return steps through editable, visible cells left to right and wraps to the next row. In a
// read-only grid that selects whole rows, Return moves one row down.
void TestDataGrid::enterMovesToNextEditableCell()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    grid->setFocus();
    grid->setCurrentCell(0, QStringLiteral("ACCT_CODE"));
    // ACCT_NAME is read-only and MG_CODE1 hidden: both are passed over.
    const QStringList expected{"0 REF_DATA", "0 D_AMOUNT", "0 C_AMOUNT", "0 DUE_DATE", "0 SIDE", "1 ACCT_CODE", "1 REF_DATA"};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(grid, Qt::Key_Return);
        seen << QStringLiteral("%1 %2").arg(grid->currentIndex().row()).arg(grid->currentField());
    }
    QCOMPARE(seen, expected);
    // Wrapping to row 1 moved the record set as well.
    QCOMPARE(m_set->currentRow(), 1);

    // A read-only list of whole rows moves down a row.
    grid->setEditable(false);
    grid->setRowSelect(true);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(m_set->currentRow(), 2);
    QVERIFY(grid->selectionModel()->isRowSelected(2, QModelIndex()));
    // Row-select mode also turns on alternating row colours.
    QVERIFY(grid->alternatingRowColors());
}

// Each row gives the text typed into the F2 editor, the field value expected afterwards as
// fieldAsString, and the cell text expected afterwards.
void TestDataGrid::inPlaceEditors_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // fieldAsString afterwards
    QTest::addColumn<QString>("shown");   // cell text afterwards
    QTest::newRow("number with commas") << "D_AMOUNT" << "1,500" << "1500" << "1,500";
    // Bare digits are stored as is and shown with the #,##0 display format, so 1234567 appears as
    // 1,234,567.
    QTest::newRow("number typed bare") << "D_AMOUNT" << "1234567" << "1234567" << "1,234,567";
    // The Delete key on the selected value empties it, and both field and cell read as empty.
    QTest::newRow("number emptied") << "D_AMOUNT" << "" << "" << "";
    // Eight digits are read as year, month and day, and the date is stored and shown with dashes.
    QTest::newRow("date as digits") << "DUE_DATE" << "20260315" << "2026-03-15" << "2026-03-15";
    // 2024 is a leap year, so February 29 is accepted.
    QTest::newRow("date with dashes") << "DUE_DATE" << "2024-02-29" << "2024-02-29" << "2024-02-29";
    QTest::newRow("text") << "REF_DATA" << "선급 비용" << "선급 비용" << "선급 비용";
}

// Row 2 is used in every case; its seed values give a non-empty starting text for each field.
void TestDataGrid::inPlaceEditors()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    grid->setFocus();
    grid->setCurrentCell(2, field);
    // Kept to check that the editor opens with exactly the text the cell displayed.
    const QString before = grid->cellText(2, field);
    QTest::keyClick(grid, Qt::Key_F2);
    // For these fields the editor is a QLineEdit; SIDE would give a QComboBox and MEMO a
    // QPlainTextEdit.
    auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    QVERIFY(editor);
    // The editor starts with the value as the cell shows it, all selected.
    QCOMPARE(editor->selectedText(), before);
    if (field == QLatin1String("D_AMOUNT"))
        QCOMPARE(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        typeText(editor, typed);
    // an amount shows its thousands separators while it is typed
    if (field == QLatin1String("D_AMOUNT"))
        QCOMPARE(editor->text(), shown);
    // Return ends editing and writes to the record, which then stays in edit state until post.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!grid->isEditingCell());
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    QCOMPARE(m_set->fieldAsString(field), stored);
    QCOMPARE(grid->cellText(2, field), shown);
    m_set->post();
    // Posting marks the row as modified in the record set's row status.
    QCOMPARE(m_set->rowStatus(2), RecordSet::RowStatus::Modified);
}

// An impossible date keeps the editor open and leaves the field unchanged. The test also covers
// the combo editor and typing that starts an editor.
void TestDataGrid::invalidDateStaysInTheEditor()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    grid->setFocus();
    grid->setCurrentCell(0, QStringLiteral("DUE_DATE"));
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    QVERIFY(editor);
    // 2023 is not a leap year, so this date cannot be parsed and Return is refused.
    QTest::keyClicks(editor, QStringLiteral("20230229"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(grid->isEditingCell());
    // The field still holds the seed due date of row 0.
    QCOMPARE(m_set->fieldAsString(QStringLiteral("DUE_DATE")), QStringLiteral("2026-03-31"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!grid->isEditingCell());
    // Escape closed the editor and left the set in browse state, since nothing had been written.
    QCOMPARE(m_set->state(), RecordSet::State::Browse);

    // The combo editor stores the code and the cell shows its text.
    grid->setCurrentCell(0, QStringLiteral("SIDE"));
    // The cell shows the text paired with row 0's stored D, not the code itself.
    QCOMPARE(grid->cellText(0, QStringLiteral("SIDE")), QStringLiteral("차변"));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(grid->cellEditor());
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("차변"));
    // Index 1 is the second pair in comboItems, the one with code C.
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(m_set->fieldAsString(QStringLiteral("SIDE")), QStringLiteral("C"));
    QCOMPARE(grid->cellText(0, QStringLiteral("SIDE")), QStringLiteral("대변"));
    m_set->cancel();

    // Typing on a cell starts its editor with the key, like a spreadsheet; a
    // text editor takes no more than the field holds.
    grid->setCurrentCell(0, QStringLiteral("ACCT_CODE"));
    // Typing "7" on a cell that is not being edited opens the editor with that character already
    // in it.
    QTest::keyClicks(grid, QStringLiteral("7"));
    editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    QVERIFY(editor);
    // 7 is the length of acct_code varchar(7) in the table.
    QCOMPARE(editor->maxLength(), 7);
    QTest::keyClicks(editor, QStringLiteral("5100100999"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Seven characters fit: the leading 7 plus the first six of 5100100999, giving 7510010; the
    // rest is cut off.
    QCOMPARE(m_set->fieldAsString(QStringLiteral("ACCT_CODE")), QStringLiteral("7510010"));
    m_set->cancel();
}

void TestDataGrid::memoEditorKeepsLineBreaks()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    // Adds a ninth column after SIDE, which makes MEMO the last column for the Enter step below.
    GridColumn memoColumn(QStringLiteral("MEMO"), QStringLiteral("메모"), 120);
    memoColumn.editor = CellEditor::Memo;
    grid->addColumn(memoColumn);
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QCOMPARE(grid->cellText(0, QStringLiteral("MEMO")), QStringLiteral("a"));
    grid->setFocus();
    grid->setCurrentCell(0, QStringLiteral("MEMO"));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* memo = qobject_cast<QPlainTextEdit*>(grid->cellEditor());
    QVERIFY(memo);
    // The memo opens taller than its row.
    QVERIFY(memo->height() > grid->rowHeight(0));
    typeText(memo, QStringLiteral("첫 줄"));
    // Shift+Return adds a line break and keeps the editor open; plain Return below ends editing.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(grid->isEditingCell());
    typeText(memo, QStringLiteral("둘째 줄"));
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(!grid->isEditingCell());
    // Enter on the last column went on to the next row, posting the line.
    QCOMPARE(m_set->currentRow(), 1);
    QCOMPARE(grid->currentField(), QStringLiteral("ACCT_CODE"));
    // The stored text holds the two typed lines joined by a newline. The typed text replaced the
    // old memo, so the editor opened with its value selected.
    QCOMPARE(m_set->fieldAsString(0, QStringLiteral("MEMO")), QStringLiteral("첫 줄\n둘째 줄"));
    QCOMPARE(m_set->rowStatus(0), RecordSet::RowStatus::Modified);

    // Clearing a result display closes the record set behind the grid.
    QVERIFY(QMetaObject::invokeMethod(grid, "closeDataSet"));
    QVERIFY(!m_set->isOpen());
    QCOMPARE(grid->model()->rowCount(), 0);
}

// Footers are recomputed on field edits, appends and deletes; count footers and callback footers
// can be added after the columns are set.
void TestDataGrid::footerTotalsFollowEdits()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QVERIFY(grid->hasFooters());
    QVERIFY(grid->footerWidget()->isVisible());
    QCOMPARE(grid->footerText(QStringLiteral("REF_DATA")), QStringLiteral("계정합계"));
    QCOMPARE(grid->footerText(QStringLiteral("D_AMOUNT")), QStringLiteral("2,650,000"));
    QCOMPARE(grid->footerText(QStringLiteral("C_AMOUNT")), QStringLiteral("2,650,000"));

    m_set->moveTo(1);
    m_set->edit();
    m_set->setValue(QStringLiteral("C_AMOUNT"), QStringLiteral("1,234"));
    // The edited row 1 had 150000; setting 1,234 gives 2500000 + 1234 = 2,501,234. The text with a
    // separator is read as a number.
    QCOMPARE(grid->footerText(QStringLiteral("C_AMOUNT")), QStringLiteral("2,501,234"));
    m_set->post();

    m_set->append();
    m_set->setValue(QStringLiteral("SEQ"), 5);
    m_set->setValue(QStringLiteral("D_AMOUNT"), 1000);
    m_set->post();
    // The appended row adds 1000 to 2,650,000, giving 2,651,000.
    QCOMPARE(grid->footerSum(QStringLiteral("D_AMOUNT")), 2651000.0);
    m_set->first();
    m_set->deleteRecord();
    // The deleted first row held 150000, and 2,651,000 minus 150000 gives 2,501,000.
    QCOMPARE(grid->footerText(QStringLiteral("D_AMOUNT")), QStringLiteral("2,501,000"));

    grid->setFooter(QStringLiteral("ACCT_CODE"), FooterKind::Count);
    // Four records remain after one append and one delete.
    QCOMPARE(grid->footerText(QStringLiteral("ACCT_CODE")), QStringLiteral("4"));
    int calls = 0;
    // The callback reads other footers through footerSum; calls counts how often it runs but is
    // not checked.
    grid->setFooterFunction(QStringLiteral("ACCT_NAME"), [&] {
        ++calls;
        return QStringLiteral("차액 %1").arg(grid->footerSum(QStringLiteral("D_AMOUNT")) - grid->footerSum(QStringLiteral("C_AMOUNT")));
    });
    // Debit 2,501,000 minus credit 2,501,234 gives -234, with no separators since arg formats the
    // double plainly.
    QCOMPARE(grid->footerText(QStringLiteral("ACCT_NAME")), QStringLiteral("차액 -234"));
    // The footer sits under the cells, aligned with the columns.
    const QRect cells = grid->viewport()->geometry();
    // The footer starts on the pixel right after the viewport's last row and matches its width.
    QCOMPARE(grid->footerWidget()->geometry().top(), cells.bottom() + 1);
    QCOMPARE(grid->footerWidget()->geometry().width(), cells.width());
}

// Clicking a title sorts the record set only when title sorting is on; each click on the same
// title flips the order, and the current record stays current.
void TestDataGrid::titleClickSortsAndKeepsTheCurrentRecord()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    // Row 2 holds seq 3, the only row with a D_AMOUNT of 2500000, which keeps it easy to find
    // after a sort.
    grid->setCurrentCell(2, QStringLiteral("REF_DATA"));  // seq 3, 급여
    auto clickTitle = [&](const QString& field) {
        QHeaderView* header = grid->horizontalHeader();
        const int column = grid->columnOf(field);
        // The point is aimed near the bottom edge of the header and at the middle of the column's
        // section, so it lands on the title of the column whatever else the header draws.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() - 4);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };

    clickTitle(QStringLiteral("D_AMOUNT"));  // without title sorting nothing happens
    // With title sorting off the order is unchanged: row 0 still holds seq 1.
    QCOMPARE(m_set->value(0, QStringLiteral("SEQ")).toInt(), 1);

    grid->setTitleSort(true);
    clickTitle(QStringLiteral("D_AMOUNT"));
    QCOMPARE(m_set->sortFields(), QStringList{QStringLiteral("D_AMOUNT")});
    QCOMPARE(m_set->sortOrder(), Qt::AscendingOrder);
    // Ascending by D_AMOUNT puts 0, 0, 150000 and then 2500000, so seq 3 moves to row 3 and the
    // cursor goes with it.
    QCOMPARE(m_set->value(QStringLiteral("SEQ")).toInt(), 3);
    QCOMPARE(m_set->currentRow(), 3);
    QCOMPARE(grid->currentIndex().row(), 3);
    QCOMPARE(grid->currentField(), QStringLiteral("REF_DATA"));
    QCOMPARE(screen.nameEdit->text(), QStringLiteral("급여"));

    clickTitle(QStringLiteral("D_AMOUNT"));
    // The second click on the same title turns the order to descending, and seq 3 is now first.
    QCOMPARE(m_set->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(m_set->currentRow(), 0);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(grid->cellText(0, QStringLiteral("ACCT_NAME")), QStringLiteral("급여"));
}

// A hidden column keeps its caption and cell text, and a walk over the records can read it without
// moving the grid's current row.
void TestDataGrid::hiddenColumnStaysReadable()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    const int hidden = grid->columnOf(QStringLiteral("MG_CODE1"));
    QVERIFY(grid->isColumnHidden(hidden));
    // The lookup by field name ignores case.
    QVERIFY(grid->isColumnHidden(QStringLiteral("mg_code1")));
    QCOMPARE(grid->cellText(1, QStringLiteral("MG_CODE1")), QStringLiteral("154"));
    QCOMPARE(grid->columnCaption(hidden), QStringLiteral("코드1"));
    // The record set is still on row 0, so the field gives row 0's code while the cell text is
    // read from row 1.
    QCOMPARE(m_set->fieldAsString(QStringLiteral("MG_CODE1")), QStringLiteral("101"));

    // A walk over every record (as an export makes) reads the hidden column
    // and leaves grid and record where they were.
    grid->setCurrentCell(2, QStringLiteral("REF_DATA"));
    QStringList codes;
    {
        // The Walk object is held for the whole loop. The grid stayed on row 2 throughout, and the
        // record set is back on row 2 after the Walk goes out of scope.
        RecordSet::Walk walk(*m_set);
        for (m_set->first(); !m_set->eof(); m_set->next())
            codes << grid->cellText(m_set->currentRow(), hidden);
        QCOMPARE(grid->currentIndex().row(), 2);
    }
    // One code per record in seq order.
    QCOMPARE(codes, (QStringList{"101", "154", "501", "116"}));
    QCOMPARE(m_set->currentRow(), 2);
    QCOMPARE(grid->currentIndex().row(), 2);

    grid->setColumnHidden(QStringLiteral("MG_CODE1"), false);
    QVERIFY(!grid->isColumnHidden(hidden));
    // Showing the column again gives it a non-zero width even though no width was set in
    // lineColumns.
    QVERIFY(grid->columnWidth(hidden) > 0);
    // Settings of the grid's own columns survive a new search.
    m_set->reopen();
    QVERIFY(!grid->isColumnHidden(hidden));
    QCOMPARE(grid->columnWidth(grid->columnOf(QStringLiteral("REF_DATA"))), 160);
}

// A click on a cell button emits the row and field. So does the button action inside the line
// editor, which first writes the typed text to the record and closes the editor.
void TestDataGrid::cellButtonReportsRowAndField()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QSignalSpy clicked(grid, &DataGrid::cellButtonClicked);
    const int code = grid->columnOf(QStringLiteral("ACCT_CODE"));
    grid->setCurrentCell(1, code);
    // cellButtonRect gives the area of the button inside the cell, in viewport coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellButtonRect(1, code).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(0).at(1).toString(), QStringLiteral("ACCT_CODE"));

    // The editor of a button column has the button too; what was typed is in
    // the record before the signal.
    QString seenCode;
    connect(grid, &DataGrid::cellButtonClicked, this,
            [&] { seenCode = m_set->fieldAsString(QStringLiteral("ACCT_CODE")); });
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    QVERIFY(editor);
    // The editor's only action is the button of the button column.
    QCOMPARE(editor->actions().size(), 1);
    QTest::keyClicks(editor, QStringLiteral("711"));
    // Triggering the action stands in for clicking the button inside the editor.
    editor->actions().at(0)->trigger();
    QCOMPARE(clicked.count(), 2);
    // The lambda read the record during the signal and saw 711, so the editor's text was written
    // first.
    QCOMPARE(seenCode, QStringLiteral("711"));
    QVERIFY(!grid->isEditingCell());
    m_set->cancel();

    // Without cell buttons (a confirmed slip) nothing is reported.
    grid->setCellButtonsEnabled(false);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellButtonRect(1, code).center());
    QCOMPARE(clicked.count(), 2);
    QVERIFY(!grid->hasCellButton(code));
}

// Column groups double the header height and give each grouped column a band that spans the whole
// group.
void TestDataGrid::columnGroupsMakeATwoRowHeader()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    auto* header = static_cast<GroupHeaderView*>(grid->horizontalHeader());
    // Height of the header with one row, before any group exists.
    const int plain = header->sizeHint().height();
    QVERIFY(!grid->hasColumnGroups());
    grid->setColumnGroup(QStringLiteral("계정과목"), {QStringLiteral("ACCT_CODE"), QStringLiteral("ACCT_NAME")});
    grid->setColumnGroup(QStringLiteral("금 액"), {QStringLiteral("D_AMOUNT"), QStringLiteral("C_AMOUNT")});
    QVERIFY(grid->hasColumnGroups());
    QCOMPARE(header->sizeHint().height(), plain * 2);
    QCOMPARE(header->height(), plain * 2);
    // The band asked for from the second column starts at the first column of the group.
    const QRect band = header->groupRect(grid->columnOf(QStringLiteral("C_AMOUNT")));
    QCOMPARE(band.left(), header->sectionViewportPosition(grid->columnOf(QStringLiteral("D_AMOUNT"))));
    // The band spans D_AMOUNT and C_AMOUNT at 100 pixels each.
    QCOMPARE(band.width(), 200);
    QCOMPARE(band, header->groupRect(grid->columnOf(QStringLiteral("D_AMOUNT"))));
    // REF_DATA is in no group, so its band is empty.
    QVERIFY(header->groupRect(grid->columnOf(QStringLiteral("REF_DATA"))).isEmpty());
    // Painting the grouped header must not fail.
    QVERIFY(!grid->window()->grab().isNull());
}

// Frozen columns stay at the two edges while the columns between them scroll by whole columns on a
// separate bar. Hidden columns are skipped. Turning freezing off makes the grid scroll as one
// again.
void TestDataGrid::frozenColumnsStayInView()
{
    // Code and name at the left, the amounts at the right stay; six wide
    // columns scroll between them, a whole column at a time.
    QList<GridColumn> columns{GridColumn(QStringLiteral("ACCT_CODE"), QStringLiteral("비목코드"), 80),
                              GridColumn(QStringLiteral("ACCT_NAME"), QStringLiteral("비 목 명"), 120)};
    for (const char* field : {"REF_DATA", "MG_CODE1", "DUE_DATE", "SIDE", "CONF_YN", "MEMO"})
        columns << GridColumn(QLatin1String(field), QLatin1String(field), 150);
    for (const char* field : {"D_AMOUNT", "C_AMOUNT"}) {
        GridColumn amount{QLatin1String(field), QLatin1String(field), 100};
        amount.footer = FooterKind::Sum;
        columns << amount;
    }
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(columns);
    grid->setEditable(true);
    // Two columns frozen at the left (code and name) and two at the right (the amounts).
    grid->setFrozenColumns(2, 2);
    screen.window.resize(760, 400);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    // Lets the resize and the layout settle before positions are measured.
    QApplication::processEvents();

    const auto col = [grid](const char* field) { return grid->columnOf(QLatin1String(field)); };
    const auto inView = [&](const char* field) { return grid->isColumnInView(col(field)); };
    // True when all four frozen columns are visible, no visible scrolling column lies at or right
    // of D_AMOUNT, and ACCT_CODE starts at x 0.
    const auto frozenInView = [&] {
        for (const char* field : {"ACCT_CODE", "ACCT_NAME", "D_AMOUNT", "C_AMOUNT"})
            if (!inView(field))
                return false;
        // The amounts stay right of every scrolling column on screen.
        const int amountsLeft = grid->columnViewportPosition(col("D_AMOUNT"));
        for (int c = col("REF_DATA"); c <= col("MEMO"); ++c)
            if (grid->isColumnInView(c) && grid->columnViewportPosition(c) >= amountsLeft)
                return false;
        return grid->columnViewportPosition(col("ACCT_CODE")) == 0;
    };
    QVERIFY(frozenInView());
    QVERIFY(inView("REF_DATA"));
    QVERIFY(!inView("MEMO"));
    // The scroll bar for the middle columns only; it is separate from horizontalScrollBar, which
    // is used once freezing is off.
    QScrollBar* bar = grid->columnScrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->value(), 0);

    // Going to the last scrolling column brings it into view, the frozen ones stay.
    grid->setCurrentCell(1, QStringLiteral("MEMO"));
    QVERIFY(inView("MEMO"));
    QVERIFY(!inView("REF_DATA"));
    QVERIFY(frozenInView());
    // MEMO is the last scrolling column, so bringing it into view puts the bar at its maximum.
    QCOMPARE(bar->value(), bar->maximum());
    // An editor opens inside the grid's visible area.
    grid->editCurrentCell();
    QVERIFY(grid->isEditingCell());
    // The editor's rectangle lies fully inside the viewport even with the columns scrolled.
    QVERIFY(grid->viewport()->rect().contains(grid->cellEditor()->geometry()));
    QTest::keyClick(grid->cellEditor(), Qt::Key_Escape);

    // Right from the name goes to the first scrolling column, scrolled back
    // into view; Left from it returns to the name.
    grid->setCurrentCell(1, QStringLiteral("ACCT_NAME"));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentField(), QStringLiteral("REF_DATA"));
    QVERIFY(inView("REF_DATA"));
    // Moving onto REF_DATA scrolls back to the first position.
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(grid->currentField(), QStringLiteral("ACCT_NAME"));
    // From the last scrolling column Right reaches the amounts, and End the last one.
    grid->setCurrentCell(1, QStringLiteral("MEMO"));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentField(), QStringLiteral("D_AMOUNT"));
    QVERIFY(frozenInView());
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(grid->currentField(), QStringLiteral("ACCT_CODE"));

    // The scroll bar moves the scrolling columns only.
    bar->setValue(2);
    QVERIFY(!inView("REF_DATA") && !inView("MG_CODE1") && inView("DUE_DATE"));
    QVERIFY(frozenInView());
    // Scrolling a column out of view does not mark it as hidden.
    QVERIFY(!grid->isColumnHidden(col("REF_DATA")));

    // A hidden column stays hidden and is stepped over.
    grid->setColumnHidden(QStringLiteral("MG_CODE1"), true);
    grid->setCurrentCell(1, QStringLiteral("REF_DATA"));
    QTest::keyClick(grid, Qt::Key_Right);
    // With MG_CODE1 hidden, Right from REF_DATA goes on to DUE_DATE.
    QCOMPARE(grid->currentField(), QStringLiteral("DUE_DATE"));
    QVERIFY(!inView("MG_CODE1"));
    QVERIFY(grid->isColumnHidden(QStringLiteral("MG_CODE1")));

    // Totals stay under their columns.
    QCOMPARE(grid->footerText(QStringLiteral("D_AMOUNT")), QStringLiteral("2,650,000"));

    // Wide enough for everything: nothing scrolls.
    screen.window.resize(1400, 400);
    QTRY_VERIFY(!bar->isVisible());
    for (int c = 0; c < grid->gridColumnCount(); ++c)
        QCOMPARE(grid->isColumnInView(c), c != col("MG_CODE1"));
    QVERIFY(frozenInView());

    // Without frozen columns the grid scrolls as a whole again.
    screen.window.resize(760, 400);
    grid->setFrozenColumns(0, 0);
    QApplication::processEvents();
    QVERIFY(!bar->isVisible());
    grid->setCurrentCell(1, QStringLiteral("MEMO"));
    // With freezing off, moving to MEMO scrolls the normal horizontal bar, and ACCT_CODE leaves
    // the view.
    QVERIFY(grid->horizontalScrollBar()->value() > 0);
    QVERIFY(!inView("ACCT_CODE"));
}

// Escape on an appended row drops it from both the set and the grid. Delete clears an editable
// cell, and cellKeyPressed can take a key both from the grid and from an open editor.
void TestDataGrid::escapeCancelsANewLine()
{
    Screen screen(m_set.get());
    DataGrid* grid = screen.grid;
    grid->setColumns(lineColumns());
    grid->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    m_set->append();
    // The appended record shows as a fifth grid row and becomes current.
    QCOMPARE(grid->model()->rowCount(), 5);
    QCOMPARE(grid->currentIndex().row(), 4);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    QCOMPARE(m_set->recordCount(), 4);
    QCOMPARE(grid->model()->rowCount(), 4);
    // After the cancel, grid and record set agree on one current row.
    QCOMPARE(grid->currentIndex().row(), m_set->currentRow());

    // Delete empties an editable cell.
    grid->setCurrentCell(0, QStringLiteral("REF_DATA"));
    QTest::keyClick(grid, Qt::Key_Delete);
    // Delete stores NULL, not an empty string, and puts the set into edit state, which the cancel
    // below undoes.
    QVERIFY(m_set->isNull(QStringLiteral("REF_DATA")));
    m_set->cancel();

    // A key handler may take keys such as F1 for itself.
    int f1 = 0;
    connect(grid, &DataGrid::cellKeyPressed, this, [&](QKeyEvent* event) {
        if (event->key() == Qt::Key_F1) {
            ++f1;
            // Accepting the event marks F1 as handled.
            event->accept();
        }
    });
    QTest::keyClick(grid, Qt::Key_F1);
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(grid->cellEditor());
    QTest::keyClick(grid->cellEditor(), Qt::Key_F1);
    // The handler ran twice, once for the grid and once for the editor, so keys from the editor
    // also reach cellKeyPressed.
    QCOMPARE(f1, 2);
}

// With no columns set, the grid makes one per record set field, takes captions from display
// labels, and rebuilds when the set is opened again or closed.
void TestDataGrid::autoColumnsFollowTheFields()
{
    DataGrid grid;
    grid.setRecordSet(m_set.get());
    QCOMPARE(grid.gridColumnCount(), m_set->fieldCount());
    // Column 0 is seq, so ACCT_CODE is column 1.
    QCOMPARE(grid.columnCaption(1), QStringLiteral("ACCT_CODE"));
    m_set->setDisplayLabel(QStringLiteral("ACCT_CODE"), QStringLiteral("계정코드"));
    // A display label set later changes the caption at once.
    QCOMPARE(grid.columnCaption(1), QStringLiteral("계정코드"));
    // Set before the reopen below; the hidden column survives it.
    m_set->setFieldVisible(QStringLiteral("MEMO"), false);
    m_set->open(QStringLiteral("SELECT seq, memo FROM grid_line ORDER BY seq"));
    QCOMPARE(grid.gridColumnCount(), 2);
    // The new query has only seq and memo, and memo is column 1, hidden because its field was
    // marked not visible.
    QVERIFY(grid.isColumnHidden(1));
    m_set->close();
    QCOMPARE(grid.model()->rowCount(), 0);
    // A closed set leaves no rows and no current row, which reads as -1.
    QCOMPARE(grid.currentRow(), -1);
}

// The combo, check, date, memo and text controls show the current record, follow the cursor, write
// only in edit state, and clear on close.
void TestDataGrid::otherBoundControls()
{
    QWidget window;
    auto* combo = new DbCombo(&window);
    auto* check = new DbCheck(&window);
    auto* date = new DbDateEdit(&window);
    auto* memo = new DbMemo(&window);
    auto* label = new DbText(&window);
    combo->setItems({{QStringLiteral("D"), QStringLiteral("차변")}, {QStringLiteral("C"), QStringLiteral("대변")}});
    // The field is named in lower case; binding works because names ignore case.
    combo->setDataSource(m_set.get(), QStringLiteral("side"));
    check->setDataSource(m_set.get(), QStringLiteral("CONF_YN"));
    date->setDataSource(m_set.get(), QStringLiteral("DUE_DATE"));
    memo->setDataSource(m_set.get(), QStringLiteral("MEMO"));
    label->setDataSource(m_set.get(), QStringLiteral("D_AMOUNT"));
    // Formats are set after binding, and the label still shows 150000 with separators, so the
    // label picks them up when they change.
    SetNumberFormats(*m_set);

    QCOMPARE(combo->currentText(), QStringLiteral("차변"));
    // CONF_YN of row 0 is Y, shown as checked.
    QVERIFY(check->isChecked());
    QCOMPARE(date->date(), QDate(2026, 3, 31));
    QCOMPARE(memo->toPlainText(), QStringLiteral("a"));
    QCOMPARE(label->text(), QStringLiteral("150,000"));

    m_set->next();
    QCOMPARE(combo->currentText(), QStringLiteral("대변"));
    QVERIFY(!check->isChecked());
    // Row 1 has a NULL due date, which the date edit shows as null.
    QVERIFY(date->isNull());
    QCOMPARE(memo->toPlainText(), QString());

    // User changes reach the record only in edit state.
    combo->setCurrentIndex(0);
    // activated is emitted by hand because setCurrentIndex alone is not a user choice.
    emit combo->activated(0);
    QCOMPARE(m_set->fieldAsString(QStringLiteral("SIDE")), QStringLiteral("C"));
    // In browse state the choice is thrown away and the combo goes back to the record's C.
    QCOMPARE(combo->currentText(), QStringLiteral("대변"));
    m_set->edit();
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    check->click();
    date->setDate(QDate(2026, 5, 1));
    memo->setPlainText(QStringLiteral("메모"));
    QCOMPARE(m_set->fieldAsString(QStringLiteral("SIDE")), QStringLiteral("D"));
    QCOMPARE(m_set->fieldAsString(QStringLiteral("CONF_YN")), QStringLiteral("Y"));
    QCOMPARE(m_set->fieldAsString(QStringLiteral("DUE_DATE")), QStringLiteral("2026-05-01"));
    QCOMPARE(m_set->fieldAsString(QStringLiteral("MEMO")), QStringLiteral("메모"));
    // Setting the minimum date is how the date edit writes a NULL.
    date->setDate(date->minimumDate());
    QVERIFY(m_set->isNull(QStringLiteral("DUE_DATE")));
    m_set->cancel();
    // cancel restores row 1's values in the bound controls.
    QCOMPARE(combo->currentText(), QStringLiteral("대변"));
    QCOMPARE(memo->toPlainText(), QString());

    m_set->close();
    QCOMPARE(label->text(), QString());
    // After close the label is empty and the combo has no current item.
    QCOMPARE(combo->currentIndex(), -1);
}

// SetFieldMode with a clearing flag empties the edit, and also clears the field when the record is
// being edited; without the flag the value is kept.
void TestDataGrid::fieldModeClearsTheBoundField()
{
    DbEdit edit;
    edit.setDataSource(m_set.get(), QStringLiteral("REF_DATA"));
    QCOMPARE(edit.text(), QStringLiteral("시재 입금"));
    // In browse state only the edit is emptied.
    SetFieldMode(&edit, fmLocked, false);
    QVERIFY(!edit.isEnabled());
    QVERIFY(edit.text().isEmpty());
    QCOMPARE(m_set->fieldAsString(QStringLiteral("REF_DATA")), QStringLiteral("시재 입금"));
    // While the record is edited its field is cleared as well.
    m_set->edit();
    // Redisplays the record value that fmLocked blanked, before the mode is set again.
    edit.refresh();
    SetFieldMode(&edit, fmEditable, false);
    QVERIFY(edit.isEnabled());
    QVERIFY(edit.text().isEmpty());
    // In edit state the field itself was set to NULL, not only the edit's text.
    QVERIFY(m_set->isNull(QStringLiteral("REF_DATA")));
    m_set->cancel();
    QCOMPARE(edit.text(), QStringLiteral("시재 입금"));
    // With true the text stays as it was.
    SetFieldMode(&edit, fmGreyed, true);
    QCOMPARE(edit.text(), QStringLiteral("시재 입금"));
}

// Expands to the test program's main, which runs the TestDataGrid slots.
TV_TEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
