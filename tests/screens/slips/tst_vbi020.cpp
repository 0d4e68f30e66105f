// Slip entry: writing a slip through the grid as a clerk does, the checks
// that stop a save, saving, loading, changing and deleting, confirmed slips,
// the hand-off from other screens, the per-line item rules, and a slip kept
// when the connection to the server is lost.
#include "common/Db.h"
#include "common/DeptEntry.h"
#include "common/HandOver.h"
#include "common/Query.h"
#include "common/Reconnect.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/ErrorDlg.h"
#include "grid/DataGrid.h"
#include "grid/DisplayFormat.h"
#include "grid/GridParts.h"
#include "grid/RecordSet.h"
#include "lookups/PopupBtn.h"
#include "lookups/PopupWnd.h"
#include "screens/slips/VBI020.h"
#include "support/DemoDay.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QSize>
#include <QTimer>

namespace {

using C = TfrmVBI020;

// findChild searches the whole widget tree by object name and returns nullptr when no descendant
// has that name. Callers dereference the result at once, so each name used must exist on the
// screen.
QPushButton* button(QWidget& s, const char* name)
{
    return s.findChild<QPushButton*>(QLatin1String(name));
}

// Types text into a cell the way a user does: the in-place editor, then Enter.
void typeCell(TfrmVBI020& s, int row, int column, const QString& text)
{
    // The focus and the current cell are set before the editor is opened, so the grid treats the
    // typing like a clerk's key presses on that cell.
    DataGrid* g = s.grid();
    g->setFocus();
    g->setCurrentCell(row, column);
    // A failing QCOMPARE or QVERIFY here returns only from this helper. The failure is still
    // recorded, but the calling test goes on with its next step.
    QCOMPARE(g->currentGridColumn(), column);
    // The in-place editor exists only after editCurrentCell, so cellEditor is read after it. A
    // null editor means the cell could not be edited, for example on a read-only grid.
    g->editCurrentCell();
    QWidget* editor = g->cellEditor();
    QVERIFY(editor);
    // The editor is either a QLineEdit itself or a container holding one, such as an editor with a
    // lookup button. In both cases the inner line edit is found.
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        line = editor->findChild<QLineEdit*>();
    // Selecting everything first makes the typed text replace the cell's old value instead of
    // being added to it.
    if (line)
        line->selectAll();
    // Key clicks carry only ASCII; Hangul arrives as committed input text.
    bool ascii = true;
    // Any code unit at or above 0x80 marks the text as non-ASCII. For example, "12월 …" fails at
    // '월', while "150000" stays ASCII.
    for (QChar c : text)
        ascii &= c.unicode() < 0x80;
    // Without a line edit, key clicks are the only route left, so non-ASCII text is also sent that
    // way in that case.
    if (ascii || !line)
        QTest::keyClicks(editor, text);
    else
        line->insert(text);
    // Return commits the edit. This is the point where the screen reacts to the new value:
    // lookups, defaults, carried values and new lines.
    QTest::keyClick(editor, Qt::Key_Return);
    // Reactions queued by the commit run here, before the caller reads cells, footers or dialog
    // texts.
    QCoreApplication::processEvents();
}

QString cell(TfrmVBI020& s, int row, int column)
{
    // The value is read from the record set, not from the grid's painted text. fieldOf maps the
    // grid column to its field. Amounts therefore come back unformatted, which is why callers
    // compare them with toLongLong.
    return s.lines()->value(row, TfrmVBI020::fieldOf(column)).toString();
}

// A lookup window answered like a clerk: the row whose first column is
// `wanted` is chosen (none: the window is cancelled). The window's column
// captions are kept for the test to look at.
std::function<int(QDialog*)> chooseRow(const QString& wanted, QStringList* captions = nullptr)
{
    // The lambda captures `wanted` by value and `captions` as a pointer. The list it points to
    // must outlive every dialog that this handler answers.
    return [wanted, captions](QDialog* d) {
        auto* w = qobject_cast<TfrmPopupWnd*>(d);
        // Dialogs that are not lookup windows, such as message boxes, are simply accepted, so the
        // scripted flow never stops on them.
        if (!w)
            return int(QDialog::Accepted);
        // Only visible columns are collected. Hidden key columns would otherwise make the caption
        // comparisons depend on how the window is built.
        if (captions) {
            captions->clear();
            for (int c = 0; c < w->columnCount(); ++c)
                if (!w->DBGrid->isColumnHidden(c))
                    *captions << w->DBGrid->model()->headerData(c, Qt::Horizontal).toString();
        }
        // Each row is made current before its texts are read. When the window is accepted, the
        // matching row is therefore the window's current row, and that is the row the screen
        // takes.
        for (int r = 0; r < w->rowCount(); ++r) {
            w->setCurrentRow(r);
            if (w->currentRowTexts().value(0).trimmed() == wanted)
                return int(QDialog::Accepted);
        }
        // When no row matches, the last row tried is still current, but the window is rejected, so
        // the screen is expected to ignore it.
        return int(QDialog::Rejected);
    };
}

}  // namespace

// Each private slot is one QtTest function. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class TestVBI020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Releasing the database here ends it once, after every test function has run.
    void cleanupTestCase() { m_db.reset(); }
    void init();
    void departmentsByAuthority();
    void unknownEmployeeCannotUse();
    void writeSaveLoadChangeDelete();
    void checksStopTheSave_data();
    void checksStopTheSave();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void accountRulesAndCarriedValues();
    void dateItemsAreNormalised_data();
    void dateItemsAreNormalised();
    void itemLookupResults_data();
    void itemLookupResults();
    void lookupsFromKeysAndCellButtons();
    void slipNumberFieldAndCancel();
    void lineDeletionShiftsRules();
    void storedLookupStatementCannotWrite();
    void confirmedSlipOpensReadOnlyFromHandOff();
    void pastDataVariantReadsBackupSchema();
    void accountAndAmountsStayInView_data();
    void accountAndAmountsStayInView();
    void lostConnectionKeepsTheSlip_data();
    void lostConnectionKeepsTheSlip();

private:
    // Types one slip line in the order a clerk does: account, then debit, then credit. A zero
    // amount is never typed.
    void newSlipLine(TfrmVBI020& s, int row, const QString& acct, qint64 debit, qint64 credit);
    // The database lives for the whole run. Its owner connection is used for statements the
    // signed-in session is not meant to run, such as creating triggers and ending sessions.
    std::unique_ptr<TestDatabase> m_db;
    // The directory is removed when the test object is destroyed, which is the default for
    // QTemporaryDir.
    QTemporaryDir m_dir;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestVBI020::initTestCase()
{
    // One database is created for the whole run, not per test function, so tests see each other's
    // saved slips. Counts are therefore taken before and after, never as absolute numbers.
    m_db = std::make_unique<TestDatabase>();
    // The path ends in '/', so anything that appends a file name to Session::exeDir lands inside
    // the temporary directory.
    Session::exeDir = m_dir.path() + QLatin1Char('/');
}

void TestVBI020::init()
{
    // This runs before every test function. Tests that sign in as another employee, or set
    // Session::empNo by hand, or leave a slip handed over, do not affect the next test.
    TestDb::signInAs(QStringLiteral("1001"));
    HandOver::clearSlip();
}

void TestVBI020::departmentsByAuthority()
{
    ScriptedDialogs dialogs;
    TfrmVBI020 admin;
    auto* depts = admin.findChild<QComboBox*>(QStringLiteral("cbxDept"));
    // This is the number of departments whose validity range holds today and whose type is '2' or
    // '3'. Employee 1001's screen is expected to offer exactly that many.
    const int all = Db::scalar(QStringLiteral("SELECT count(*) FROM QA160MS_DATE WHERE TO_CHAR(CURRENT_DATE, 'YYYY-MM-DD') "
                                              "BETWEEN BGN_DATE AND END_DATE AND DEPT_TYPE IN ('3', '2')")).toInt();
    QCOMPARE(depts->count(), all);
    // Each entry's display text must carry the same code as its item data, because other steps
    // select departments by findData on the code.
    for (int i = 0; i < depts->count(); ++i)
        QCOMPARE(DeptEntry::codeOf(depts->itemText(i)), depts->itemData(i).toString());
    // The preselected department is the one the employee belongs to, read from QA010MS.
    QCOMPARE(admin.deptCode(), Db::scalar(QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '1001'")).toString());

    // A second screen built after signing in as 2001 offers at least one department, but fewer
    // than the full list.
    TestDb::signInAs(QStringLiteral("2001"));
    TfrmVBI020 clerk;
    auto* own = clerk.findChild<QComboBox*>(QStringLiteral("cbxDept"));
    QVERIFY(own->count() > 0);
    QVERIFY(own->count() < all);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestVBI020::unknownEmployeeCannotUse()
{
    ScriptedDialogs dialogs;
    // The employee number is overwritten after init's sign-in, so the constructor sees an employee
    // who is not registered. It answers with one message and leaves Add disabled.
    Session::empNo = QStringLiteral("9999");
    TfrmVBI020 s;
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("인사에 등록되지 않은 사용자는 사용하실 수 없습니다.!")});
    QVERIFY(!button(s, "bbtAdd")->isEnabled());
}

void TestVBI020::newSlipLine(TfrmVBI020& s, int row, const QString& acct, qint64 debit, qint64 credit)
{
    // The account goes first because its rules decide which items the amounts are checked against.
    // The account comparison proves the code was accepted as typed.
    typeCell(s, row, C::colAcctCode, acct);
    QCOMPARE(cell(s, row, C::colAcctCode), acct);
    if (debit)
        typeCell(s, row, C::colDebit, QString::number(debit));
    if (credit)
        typeCell(s, row, C::colCredit, QString::number(credit));
}

void TestVBI020::writeSaveLoadChangeDelete()
{
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // Add starts an unsaved slip. Its number starts with "NI" until a save replaces it, the status
    // shows the unapproved text, and there is exactly one empty line.
    button(s, "bbtAdd")->click();
    QVERIFY(s.currentSlipNo().startsWith(QLatin1String("NI")));
    QCOMPARE(s.approvalText(), QStringLiteral("미승인"));
    QCOMPARE(s.lines()->recordCount(), 1);

    // Line 1: salaries, with the department item the rules require on debit.
    typeCell(s, 0, C::colAcctCode, QStringLiteral("7510110"));
    QCOMPARE(cell(s, 0, C::colAcctName), QStringLiteral("임원급여"));
    QCOMPARE(cell(s, 0, C::colV2Code), QStringLiteral("7510100"));
    QCOMPARE(cell(s, 0, C::colV1Code), QStringLiteral("7510000"));
    QCOMPARE(cell(s, 0, C::colMg7), QStringLiteral("01:판관비"));
    QCOMPARE(s.grid()->columnCaption(C::colMg1), QStringLiteral("판관부서"));
    QCOMPARE(cell(s, 0, C::colCd1), QStringLiteral("141"));
    // A debit typed before the required department item is filled is answered with the "required
    // on the debit" message, and the cursor moves to that item.
    typeCell(s, 0, C::colDebit, QStringLiteral("150000"));
    QCOMPARE(dialogs.lastText(), QStringLiteral("차변일때 필수입력 입니다.!"));
    QCOMPARE(s.grid()->currentGridColumn(), int(C::colMg1));
    // This is the lowest code among departments in use with DEPT_AFF_YN 'P' and type 2, 3 or 4.
    // The same query appears in three tests as the department a clerk may pick.
    const QString dept = Db::scalar(QStringLiteral("SELECT MIN(AFF_DEPT_CODE) FROM VA160MS WHERE USE_YN = 'Y' "
                                                   "AND DEPT_AFF_YN = 'P' AND DEPT_TYPE IN ('2','3','4')")).toString();
    typeCell(s, 0, C::colMg1, dept);
    // An item cell stores "code:name". Only the prefix is checked, so renaming a department does
    // not break the test.
    QVERIFY2(cell(s, 0, C::colMg1).startsWith(dept + QLatin1Char(':')), qPrintable(cell(s, 0, C::colMg1)));
    typeCell(s, 0, C::colRemark, QStringLiteral("12월 \"임원\" 급여 O'Neil"));
    // The debit is typed a second time, now that the item it depends on is filled.
    typeCell(s, 0, C::colDebit, QStringLiteral("150000"));
    // Leaving a non-zero debit of the last line adds a line carrying the remark.
    QCOMPARE(s.lines()->recordCount(), 2);
    QCOMPARE(cell(s, 1, C::colRemark), QStringLiteral("12월 \"임원\" 급여 O'Neil"));

    newSlipLine(s, 1, QStringLiteral("1110110"), 0, 150000);
    QCOMPARE(s.grid()->footerText(QStringLiteral("D_AMOUNT")), QStringLiteral("150,000"));
    QCOMPARE(s.grid()->footerText(QStringLiteral("C_AMOUNT")), QStringLiteral("150,000"));
    QCOMPARE(s.lines()->recordCount(), 3);  // leaving the credit added the empty last line

    dialogs.clear();
    // One message only: the success message. That proves no check stopped the save.
    button(s, "bbtSave")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    const QString number = s.currentSlipNo();
    // A saved number has eight characters and no longer starts with 'N', unlike the "NI" number of
    // an unsaved slip.
    QCOMPARE(number.size(), 8);
    QVERIFY(!number.startsWith(QLatin1Char('N')));
    QCOMPARE(dialogs.lastText(), QStringLiteral("[전표번호 : ") + number + QStringLiteral("  자료를 정상적으로 저장했습니다."));
    QCOMPARE(s.findChild<QLineEdit*>(QStringLiteral("edtSlipNo"))->text(), number);
    QCOMPARE(s.lines()->recordCount(), 2);  // the empty last line was dropped
    QCOMPARE(Db::scalar(QStringLiteral("SELECT TOTAL_D_AMT FROM VB010MS WHERE SLIP_NO = :P0"), {number}).toLongLong(), 150000);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT REF_DATA FROM VB011MS WHERE SLIP_NO = :P0 AND SLIP_SEQ_NO = 0"), {number}).toString(),
             QStringLiteral("12월 \"임원\" 급여 O'Neil"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT MG_DETAIL FROM VB011DT WHERE SLIP_NO = :P0 AND LINEUP_NO = 7"), {number}).toString(),
             QStringLiteral("01"));

    // Load it again by number after clearing the screen.
    while (button(s, "bbtCancel")->isEnabled())
        button(s, "bbtCancel")->click();
    QCOMPARE(s.lines()->recordCount(), 0);
    // Typing the saved number and pressing Search reloads the slip with both of its lines.
    s.findChild<QLineEdit*>(QStringLiteral("edtSlipNo"))->setText(number);
    button(s, "bbtSearch")->click();
    QCOMPARE(s.lines()->recordCount(), 2);
    // A saved slip shows a different status text from the unsaved one after Add.
    QCOMPARE(s.approvalText(), QStringLiteral("미확정"));
    QCOMPARE(cell(s, 0, C::colAcctCode), QStringLiteral("7510110"));
    QVERIFY(cell(s, 0, C::colMg1).startsWith(dept + QLatin1Char(':')));
    // Four rules: the four item rules of account 7510110 plus none for 1110110.
    // lineDeletionShiftsRules shows 7510110 alone gives four.
    QCOMPARE(s.lineRules().size(), 4);
    QVERIFY(button(s, "bbtSave")->isEnabled());

    // Change both amounts and save again: the same slip is replaced.
    typeCell(s, 0, C::colDebit, QStringLiteral("200000"));
    typeCell(s, 1, C::colCredit, QStringLiteral("200000"));
    dialogs.clear();
    button(s, "bbtSave")->click();
    QCOMPARE(s.currentSlipNo(), number);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT TOTAL_C_AMT FROM VB010MS WHERE SLIP_NO = :P0"), {number}).toLongLong(), 200000);

    // Delete it.
    dialogs.clear();
    // Delete first asks for confirmation, which the scripted dialogs accept, and then reports the
    // deletion.
    button(s, "bbtDelete")->click();
    QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("해당전표를 삭제 하시겠습니까.?"), QStringLiteral("해당전표를 삭제 하였습니다.")}));
    // The header row is kept with SLIP_DEL_YN 'Y' rather than removed, and the screen empties.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT SLIP_DEL_YN FROM VB010MS WHERE SLIP_NO = :P0"), {number}).toString(), QStringLiteral("Y"));
    QCOMPARE(s.lines()->recordCount(), 0);
}

void TestVBI020::checksStopTheSave_data()
{
    QTest::addColumn<qint64>("debit");
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    // 1,000 debit against 999 credit is unbalanced by one won, so the totals check refuses the
    // save.
    QTest::newRow("1,000 against 999") << qint64(1000) << qint64(999) << Demo::iso(Demo::openDay(1))
                                       << "차,대변의 합계금액이 다르면 저장 하실수 없습니다.!";
    // The amounts balance, but the accounting date is one for which no fiscal period is
    // registered, so the period check refuses the save.
    QTest::newRow("no fiscal period") << qint64(1000) << qint64(1000) << Demo::iso(Demo::date(2, 3, 2))
                                      << "회계일자에 등록된 기수가 없습니다.관리자에게 문의하세요.!";
    // Sixteen nines on both sides balance and fit in a qint64, so only the length check can stop
    // this one: the value has more digits than the message allows.
    QTest::newRow("amount too large") << qint64(9999999999999999LL) << qint64(9999999999999999LL) << Demo::iso(Demo::openDay(1))
                                      << "금액이 너무 큽니다. 15자리 이하로 입력하십시오.!";
}

void TestVBI020::checksStopTheSave()
{
    QFETCH(qint64, debit);
    QFETCH(qint64, credit);
    QFETCH(QString, date);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // The accounting date is set before Add and before the lines are typed, so the rows that test
    // the period see their own date.
    s.findChild<QDateEdit*>(QStringLiteral("dtpAcctDate"))->setDate(QDate::fromString(date, Qt::ISODate));
    button(s, "bbtAdd")->click();
    // The header count is taken before the attempt. After the refused save it must be unchanged,
    // proving nothing was written.
    const int before = Db::scalar(QStringLiteral("SELECT count(*) FROM VB010MS")).toInt();
    newSlipLine(s, 0, QStringLiteral("4110100"), debit, 0);
    newSlipLine(s, 1, QStringLiteral("1110110"), 0, credit);
    dialogs.clear();
    button(s, "bbtSave")->click();
    QCOMPARE(dialogs.lastText(), message);
    // A refused save keeps the temporary "NI" number, so the slip stays unsaved and can be
    // corrected.
    QVERIFY(s.currentSlipNo().startsWith(QLatin1String("NI")));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM VB010MS")).toInt(), before);
}

void TestVBI020::saveChecksInOrder_data()
{
    // Lines as "account,debit,credit[,item 1]" typed in order ("-": no
    // account); DEPT stands for a valid department value. The cursor is
    // expected on (row, column); -1 where the check does not move it.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("totals come before the lines")
        << QStringList{"7510110,1000,0", "1110110,0,999"} << "차,대변의 합계금액이 다르면 저장 하실수 없습니다.!" << -1 << -1;
    QTest::newRow("a line without account")
        << QStringList{"7510110,1000,0,DEPT", "-,0,0", "1110110,0,1000"} << "계정과목을 바르게 입력하세요.!" << 1
        << int(C::colAcctCode);
    // With only two lines, the empty last line is not dropped before checking, so it is reported
    // as a line without an account on row 1.
    QTest::newRow("two lines: the empty last line stays")
        << QStringList{"1110110,0,0", "-,0,0"} << "계정과목을 바르게 입력하세요.!" << 1 << int(C::colAcctCode);
    QTest::newRow("debit and credit on one line")
        << QStringList{"7510110,1000,0,DEPT", "1110110,500,1500"} << "차대변에 같이 금액이 들어갈수 없습니다.!" << 1
        << int(C::colDebit);
    QTest::newRow("item required on the debit")
        << QStringList{"7510110,1000,0", "1110110,0,1000"} << "임원급여 의[판관부서]는(은) 차변일때 필수입력 입니다.!" << 0
        << int(C::colMg1);
    QTest::newRow("item required on the credit")
        << QStringList{"1110110,1000,0", "1110120,0,1000"} << "보통예금 의[은행]는(은) 대변일때 필수입력 입니다.!" << 1
        << int(C::colMg1);
    // A line with no amount at all is checked as a credit line, so the credit-side item of 2110470
    // is demanded on row 2.
    QTest::newRow("a zero line counts as credit")
        << QStringList{"1110110,1000,0", "1110110,0,1000", "2110470,0,0"}
        << "예약선수금 의[입금자]는(은) 대변일때 필수입력 입니다.!" << 2 << int(C::colMg1);
}

void TestVBI020::saveChecksInOrder()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    QFETCH(int, row);
    QFETCH(int, column);
    const QString dept = Db::scalar(QStringLiteral("SELECT MIN(AFF_DEPT_CODE) FROM VA160MS WHERE USE_YN = 'Y' "
                                                   "AND DEPT_AFF_YN = 'P' AND DEPT_TYPE IN ('2','3','4')")).toString();
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    button(s, "bbtAdd")->click();
    // Lines are typed in the order given. Each comma-separated part is one field, and a missing
    // part reads as empty or zero through value().
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList parts = lines[n].split(QLatin1Char(','));
        while (s.lines()->recordCount() <= n) {
            s.lines()->append();
            s.lines()->post();
        }
        const qint64 debit = parts.value(1).toLongLong();
        const qint64 credit = parts.value(2).toLongLong();
        // "-" leaves the account cell untouched, giving a line without an account.
        if (parts.value(0) != QLatin1String("-"))
            typeCell(s, n, C::colAcctCode, parts.value(0));
        if (parts.value(3) == QLatin1String("DEPT"))
            typeCell(s, n, C::colMg1, dept);
        if (debit)
            typeCell(s, n, C::colDebit, QString::number(debit));
        if (credit)
            typeCell(s, n, C::colCredit, QString::number(credit));
        // Typing the credit cleared the debit, so for a line with both amounts the debit is
        // written straight into the record set, where the grid's clearing rule does not run.
        if (debit && credit) {
            // Typing one amount clears the other; only a value list (a
            // received note) or an old slip leaves both.
            s.lines()->moveTo(n);
            s.lines()->edit();
            s.lines()->setValue(C::fieldOf(C::colDebit), debit);
            s.lines()->post();
        }
    }
    // The temporary number is kept so the refused save can be shown to keep it.
    const QString temporary = s.currentSlipNo();
    dialogs.clear();
    button(s, "bbtSave")->click();
    // Exactly one message. This proves each row's check is the first to stop the save, and that no
    // later check also reported.
    QCOMPARE(dialogs.texts(), QStringList{message});
    QCOMPARE(s.currentSlipNo(), temporary);
    // Save stays enabled, so the clerk can correct the line and save again.
    QVERIFY(button(s, "bbtSave")->isEnabled());
    // A column of -1 marks checks that do not move the cursor, so the position is not compared for
    // them.
    if (row >= 0) {
        QCOMPARE(s.grid()->currentIndex().row(), row);
        QCOMPARE(s.grid()->currentGridColumn(), column);
    }
}

void TestVBI020::accountRulesAndCarriedValues()
{
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    button(s, "bbtAdd")->click();
    typeCell(s, 0, C::colAcctCode, QStringLiteral("7130110"));
    QCOMPARE(cell(s, 0, C::colMg7), QStringLiteral("02:원가"));  // cost accounts prefill 원가
    // This is the lowest code among customers in use of kind '01'. It is typed into the second
    // item position of account 7130110.
    const QString customer = Db::scalar(QStringLiteral("SELECT MIN(C_CODE) FROM VA050MS WHERE USE_YN = 'Y' AND C_KIND = '01'")).toString();
    typeCell(s, 0, C::colMg1 + 1, customer);
    QVERIFY2(cell(s, 0, C::colMg1 + 1).startsWith(customer + QLatin1Char(':')), qPrintable(cell(s, 0, C::colMg1 + 1)));
    const QString customerValue = cell(s, 0, C::colMg1 + 1);

    // The same account again keeps the values; another account empties them.
    s.lines()->moveTo(0);
    typeCell(s, 0, C::colAcctCode, QStringLiteral("7130110"));
    QCOMPARE(cell(s, 0, C::colMg1 + 1), customerValue);

    // A second line whose account has the same customer item starts with it.
    s.lines()->append();
    s.lines()->post();
    typeCell(s, 1, C::colAcctCode, QStringLiteral("7510120"));
    QCOMPARE(cell(s, 1, C::colMg1 + 1), customerValue);
    QCOMPARE(cell(s, 1, C::colMg7), QStringLiteral("01:판관비"));

    // Changing to an account without these items empties both the item value and the item code at
    // position 2.
    typeCell(s, 1, C::colAcctCode, QStringLiteral("1110110"));
    QVERIFY(cell(s, 1, C::colMg1 + 1).isEmpty());
    QVERIFY(cell(s, 1, C::colCd1 + 1).isEmpty());

    // Typing a credit on a line with a debit clears the debit.
    typeCell(s, 1, C::colDebit, QStringLiteral("5000"));
    typeCell(s, 1, C::colCredit, QStringLiteral("1,234"));
    QCOMPARE(cell(s, 1, C::colDebit).toLongLong(), 0);
    QCOMPARE(cell(s, 1, C::colCredit).toLongLong(), 1234);
    QCOMPARE(s.grid()->footerText(QStringLiteral("C_AMOUNT")), QStringLiteral("1,234"));
}

void TestVBI020::dateItemsAreNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("YYYYMMDD") << "20040315" << "2004-03-15";
    // MMDD takes the year from today's date when the test runs. The expected text is built the
    // same way, so this row does not depend on the calendar year.
    QTest::newRow("MMDD") << "0315" << QString::number(QDate::currentDate().year()) + "-03-15";
    // A six-digit value is read as year and month only and shown as "2004-03", with no day added.
    QTest::newRow("YYYYMM") << "200403" << "2004-03";
    QTest::newRow("YYYY-MM-DD") << "2004-03-15" << "2004-03-15";
}

void TestVBI020::dateItemsAreNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    button(s, "bbtAdd")->click();
    typeCell(s, 0, C::colAcctCode, QStringLiteral("1110210"));  // 정기예금: 4 = 발행일자 (126)
    // The item code at position 4 is checked first, so the normalisation below is known to act on
    // item 126.
    QCOMPARE(cell(s, 0, C::colCd1 + 3), QStringLiteral("126"));
    typeCell(s, 0, C::colMg1 + 3, typed);
    QCOMPARE(cell(s, 0, C::colMg1 + 3), shown);
}

void TestVBI020::itemLookupResults_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("item");       // an item whose value list the row replaces
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("typed");     // "column=text", in order, on line 1
    QTest::addColumn<QStringList>("expected");  // "column=value" afterwards
    QTest::newRow("101 customer brings its business number")
        << "1110410" << "" << "" << QStringList{"6=0100000009"}
        << QStringList{"6=0100000009:(주)대관령청정식품", "7=718-81-14701"};
    QTest::newRow("154 found by business number typed with dashes")
        << "1111220" << "" << "" << QStringList{"6=718-81-14701"}
        << QStringList{"6=0100000009:718-81-14701", "7=(주)대관령청정식품"};
    QTest::newRow("104 lists the accounts of the bank on its left")
        << "1110120" << "" << "" << QStringList{"6=0300000006", "7=x"}
        << QStringList{"6=0300000006:중소기업은행", "7=010-123456-01-011:MMDA"};
    QTest::newRow("998 names the operating income/expense code")
        << "5110110" << "" << "" << QStringList{"11=100002"}
        << QStringList{"11=100002:임원급여", "23=판관비,급여성경비,급여,본사,임원급여"};
    // The stored statement of item 116 is replaced by a fixed VALUES query filtered by LIKE on
    // :bill_no. Typing "PN0002" matches the second row, whose bank goes to item 1 and whose number
    // stays in the cell.
    QTest::newRow("116 bank into item 1, note number into the cell")
        << "2110120" << "116"
        << "SELECT X.BANK, X.NM, X.BILL\n  FROM (VALUES ('0300000001', '국민은행', 'PN0001'),\n"
           "               ('0300000002', '신한은행', 'PN0002')) X (BANK, NM, BILL)\n WHERE X.BILL LIKE :bill_no"
        << QStringList{"9=PN0002"} << QStringList{"6=0300000002:신한은행", "9=PN0002"};
    // A single matching row supplies five values, spread over item 1, the two next items, and the
    // debit column 14. The debit is compared as a number, and its footer is checked too.
    QTest::newRow("117 bank, due date, number and the debit")
        << "1110510" << "117"
        << "SELECT X.BANK, X.NM, X.DUE, X.BILL, X.AMT\n"
           "  FROM (VALUES ('0300000001', '국민은행', '2027-01-31', 'RB0001', 1250000)) X (BANK, NM, DUE, BILL, AMT)\n"
           " WHERE X.BILL LIKE :bill_no"
        << QStringList{"6=RB0001"}
        << QStringList{"6=0300000001:국민은행", "7=2027-01-31", "8=RB0001", "14=1250000"};
    // Text that matches nothing empties the typed cell and also the next cell, which a match would
    // have filled.
    QTest::newRow("nothing found empties the cell")
        << "1110410" << "" << "" << QStringList{"6=ZZZ"} << QStringList{"6=", "7="};
}

void TestVBI020::itemLookupResults()
{
    QFETCH(QString, account);
    QFETCH(QString, item);
    QFETCH(QString, statement);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    // The destructor puts the original statement back on every return from this function,
    // including the early return of a failed QCOMPARE. Later tests and rows therefore see the
    // stored statement again.
    struct Restore {
        QString item, statement;
        ~Restore()
        {
            if (!item.isEmpty())
                ExecSql(QStringLiteral("UPDATE VA030MS SET CON_CODE = :P0 WHERE MG_CODE = :P1"), {statement, item});
        }
    } restore{item, item.isEmpty() ? QString()
                                   : Db::scalar(QStringLiteral("SELECT CON_CODE FROM VA030MS WHERE MG_CODE = :P0"), {item})
                                         .toString()};
    // The original statement is read into `restore` before this update replaces it. Swapping the
    // two would save the replacement as the "original".
    if (!item.isEmpty())
        ExecSql(QStringLiteral("UPDATE VA030MS SET CON_CODE = :P0 WHERE MG_CODE = :P1"), {statement, item});

    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    button(s, "bbtAdd")->click();
    typeCell(s, 0, C::colAcctCode, account);
    QCOMPARE(cell(s, 0, C::colAcctCode), account);
    // Each step is split at its first '='. For example, "6=0100000009" types "0100000009" into
    // column 6. Any later '=' stays in the text.
    for (const QString& step : typed) {
        const int eq = step.indexOf(QLatin1Char('='));
        typeCell(s, 0, step.left(eq).toInt(), step.mid(eq + 1));
    }
    for (const QString& e : expected) {
        const int eq = e.indexOf(QLatin1Char('='));
        const int column = e.left(eq).toInt();
        // The debit is compared as a number, and its footer is compared with FormatNumber "#,##0"
        // of the same value. For example, 1250000 gives "1,250,000".
        if (column == C::colDebit) {
            QCOMPARE(cell(s, 0, column).toLongLong(), e.mid(eq + 1).toLongLong());
            QCOMPARE(s.grid()->footerText(QStringLiteral("D_AMOUNT")), FormatNumber(e.mid(eq + 1).toDouble(), "#,##0"));
        } else {
            QCOMPARE(cell(s, 0, column), e.mid(eq + 1));
        }
    }
}

void TestVBI020::lookupsFromKeysAndCellButtons()
{
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    button(s, "bbtAdd")->click();
    DataGrid* g = s.grid();
    // After Add, the cursor waits on the account column of the first line.
    QCOMPARE(g->currentGridColumn(), int(C::colAcctCode));

    // F1 on the account: the account window; the chosen account fills the line.
    QStringList captions;
    // dialogsRun grows by one for each window the screen opens, so the counts below prove each key
    // or click opened exactly one window.
    dialogs.onDialog = chooseRow(QStringLiteral("7510110"), &captions);
    QTest::keyClick(g, Qt::Key_F1);
    QCOMPARE(dialogs.dialogsRun.size(), 1);
    QCOMPARE(captions, (QStringList{QStringLiteral("계정코드"), QStringLiteral("계정조회명"), QStringLiteral("계정명")}));
    QCOMPARE(cell(s, 0, C::colAcctCode), QStringLiteral("7510110"));
    QCOMPARE(cell(s, 0, C::colAcctName), QStringLiteral("임원급여"));
    QCOMPARE(cell(s, 0, C::colV1Code), QStringLiteral("7510000"));
    QCOMPARE(g->columnCaption(C::colMg1), QStringLiteral("판관부서"));
    // Choosing an account in the window fills the same fields as typing it, and moves the cursor
    // to the first item.
    QCOMPARE(g->currentGridColumn(), int(C::colMg1));
    QCOMPARE(cell(s, 0, C::colMg7), QStringLiteral("01:판관비"));

    // F1 on a lookup item: its value list with the plain captions.
    const QString dept = Db::scalar(QStringLiteral("SELECT MIN(AFF_DEPT_CODE) FROM VA160MS WHERE USE_YN = 'Y' "
                                                   "AND DEPT_AFF_YN = 'P' AND DEPT_TYPE IN ('2','3','4')")).toString();
    dialogs.onDialog = chooseRow(dept, &captions);
    QTest::keyClick(g, Qt::Key_F1);
    QCOMPARE(dialogs.dialogsRun.size(), 2);
    // An item's value list has different captions from the account window, and the chosen
    // department is stored as "code:name".
    QCOMPARE(captions, (QStringList{QStringLiteral("코    드"), QStringLiteral("항 목 명")}));
    QVERIFY2(cell(s, 0, C::colMg1).startsWith(dept + QLatin1Char(':')), qPrintable(cell(s, 0, C::colMg1)));

    // The cell button of the customer item: the customer list.
    g->setCurrentCell(0, C::colMg1 + 1);
    dialogs.onDialog = chooseRow(QStringLiteral("0100000009"), &captions);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellButtonRect(0, C::colMg1 + 1).center());
    QCOMPARE(dialogs.dialogsRun.size(), 3);
    QCOMPARE(captions, (QStringList{QStringLiteral("코    드"), QStringLiteral("거래처명"), QStringLiteral("대 표 자"),
                                    QStringLiteral("사업자번호")}));
    QCOMPARE(cell(s, 0, C::colMg1 + 1), QStringLiteral("0100000009:(주)대관령청정식품"));

    // A window closed without a choice empties the cell it was opened for.
    dialogs.onDialog = chooseRow(QString());
    QTest::keyClick(g, Qt::Key_F1);
    QCOMPARE(dialogs.dialogsRun.size(), 4);
    QVERIFY(cell(s, 0, C::colMg1 + 1).isEmpty());
}

void TestVBI020::slipNumberFieldAndCancel()
{
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // The window must be active for focus changes to be reported by QApplication::focusWidget.
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    auto* slipNo = s.findChild<QLineEdit*>(QStringLiteral("edtSlipNo"));
    auto* slipLookup = s.findChild<TPopupBtn*>(QStringLiteral("pbtSlipNo"));

    // Leaving the slip number empty: a new slip is next.
    slipNo->setFocus();
    QTest::keyClick(slipNo, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button(s, "bbtAdd")));

    // A slip chosen in the slip-number lookup is loaded.
    auto* depts = s.findChild<QComboBox*>(QStringLiteral("cbxDept"));
    // This lists unconfirmed, undeleted slips in number order. The loop takes the first whose
    // department the signed-in employee can select; `continue` skips the rest.
    QSqlQuery q = RunQuery(QStringLiteral(
        "SELECT SLIP_NO, TO_CHAR(SLIP_DATE, 'YYYY-MM-DD'), DEPT_CODE FROM VB010MS\n"
        " WHERE CONF_DATE IS NULL AND SLIP_DEL_YN = 'N' ORDER BY SLIP_NO"));
    QString number;
    while (number.isEmpty() && q.next()) {
        const int index = depts->findData(q.value(2).toString());
        if (index < 0)
            continue;
        // The department and the accounting date are set to the slip's own before the lookup is
        // opened.
        depts->setCurrentIndex(index);
        s.findChild<QDateEdit*>(QStringLiteral("dtpAcctDate"))->setDate(QDate::fromString(q.value(1).toString(), Qt::ISODate));
        number = q.value(0).toString();
    }
    QVERIFY(!number.isEmpty());
    dialogs.onDialog = chooseRow(number);
    slipLookup->click();
    QCOMPARE(s.currentSlipNo(), number);
    QCOMPARE(s.approvalText(), QStringLiteral("미확정"));
    QVERIFY(s.lines()->recordCount() > 0);

    // While a slip is on the screen another number is neither typed nor looked up.
    QVERIFY(slipNo->isReadOnly());
    QVERIFY(!slipLookup->isEnabled());
    button(s, "bbtAdd")->click();
    QVERIFY(slipNo->isReadOnly());
    QVERIFY(!slipLookup->isEnabled());

    // Cancel of the new slip leaves an empty screen with nothing to print,
    // delete or label; a second Cancel opens the search again.
    button(s, "bbtCancel")->click();
    QCOMPARE(s.lines()->recordCount(), 0);
    QVERIFY(s.approvalText().isEmpty());
    // The buttons named in the list must all be disabled on the emptied screen.
    for (const char* name : {"bbtDelete", "bbtPrint", "bbtPreview", "bbtSave"})
        QVERIFY2(!button(s, name)->isEnabled(), name);
    QVERIFY(button(s, "bbtAdd")->isEnabled());
    button(s, "bbtCancel")->click();
    QVERIFY(button(s, "bbtSearch")->isEnabled());
    QVERIFY(!slipNo->isReadOnly());
    QVERIFY(slipLookup->isEnabled());
}

void TestVBI020::lineDeletionShiftsRules()
{
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    button(s, "bbtAdd")->click();
    newSlipLine(s, 0, QStringLiteral("7510110"), 0, 0);
    s.lines()->append();
    s.lines()->post();
    typeCell(s, 1, C::colAcctCode, QStringLiteral("1110210"));
    QCOMPARE(s.lineRules().size(), 4 + 5);
    s.lines()->moveTo(0);
    button(s, "btnLineDel")->click();
    QCOMPARE(dialogs.lastText(), QStringLiteral("선택하신 라인을 삭제 하시겠습니까.?"));
    QCOMPARE(s.lines()->recordCount(), 1);
    QCOMPARE(s.lineRules().size(), 5);
    for (const auto& r : s.lineRules())
        QCOMPARE(r.line, 0);
    QCOMPARE(cell(s, 0, C::colAcctCode), QStringLiteral("1110210"));

    // Deleting the only line leaves a fresh one to write on.
    button(s, "btnLineDel")->click();
    QCOMPARE(s.lines()->recordCount(), 1);
    QVERIFY(cell(s, 0, C::colAcctCode).isEmpty());
    QVERIFY(s.lineRules().isEmpty());
    QCOMPARE(s.grid()->currentGridColumn(), int(C::colAcctCode));
    typeCell(s, 0, C::colAcctCode, QStringLiteral("1110110"));
    QCOMPARE(cell(s, 0, C::colAcctName), QStringLiteral("현금"));
}

void TestVBI020::storedLookupStatementCannotWrite()
{
    // A value-list statement written straight into the table (bypassing the
    // item screen's check) still runs read-only.
    const int customers = Db::scalar(QStringLiteral("SELECT count(*) FROM VA050MS")).toInt();
    const QString saved = Db::scalar(QStringLiteral("SELECT CON_CODE FROM VA030MS WHERE MG_CODE = '101'")).toString();
    ExecSql(QStringLiteral("UPDATE VA030MS SET CON_CODE = :P0 WHERE MG_CODE = '101'"),
            {QStringLiteral("WITH gone AS (DELETE FROM VA050MS WHERE C_CODE LIKE :cust_cd RETURNING C_CODE, C_NAME)\n"
                            "SELECT C_CODE, C_NAME FROM gone")});
    ScriptedDialogs dialogs;
    {
        // The screen lives in its own scope, so it is destroyed before the stored statement is
        // restored.
        TfrmVBI020 s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        button(s, "bbtAdd")->click();
        typeCell(s, 0, C::colAcctCode, QStringLiteral("7130110"));
        typeCell(s, 0, C::colMg1 + 1, QStringLiteral("01"));
        QCOMPARE(dialogs.dialogsRun.size(), 1);  // the error dialog
    }
    ExecSql(QStringLiteral("UPDATE VA030MS SET CON_CODE = :P0 WHERE MG_CODE = '101'"), {saved});
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM VA050MS")).toInt(), customers);
}

void TestVBI020::confirmedSlipOpensReadOnlyFromHandOff()
{
    ScriptedDialogs dialogs;
    // This picks the highest-numbered confirmed, undeleted slip whose department is valid today,
    // so its department text can be built for the hand-off.
    QSqlQuery q = RunQuery(QStringLiteral(
        "SELECT Z.SLIP_NO, TO_CHAR(Z.SLIP_DATE, 'YYYY-MM-DD'), D.DEPT_NAME, Z.DEPT_CODE\n"
        "  FROM VB010MS Z JOIN QA160MS_DATE D ON D.DEPT_CODE = Z.DEPT_CODE\n"
        "   AND TO_CHAR(CURRENT_DATE, 'YYYY-MM-DD') BETWEEN D.BGN_DATE AND D.END_DATE\n"
        " WHERE Z.CONF_DATE IS NOT NULL AND Z.SLIP_DEL_YN = 'N' ORDER BY Z.SLIP_NO DESC LIMIT 1"));
    QVERIFY(q.next());
    const QString shownSlipNo = q.value(0).toString();
    HandOver::HandSlipNo = q.value(0).toString();
    HandOver::HandSlipDate = q.value(1).toString();
    HandOver::HandDeptText = DeptEntry::text(q.value(2).toString(), q.value(3).toString());
    TfrmVBI020 s;
    s.show();
    // QTRY_COMPARE waits until the handed-over slip has loaded and shows the confirmed status.
    QTRY_COMPARE(s.approvalText(), QStringLiteral("확정"));
    QVERIFY(HandOver::HandSlipNo.isEmpty());
    QVERIFY(s.lines()->recordCount() > 0);
    QVERIFY(!s.grid()->isEditable());
    QVERIFY(!button(s, "bbtSave")->isEnabled());
    QVERIFY(!button(s, "bbtDelete")->isEnabled());
    QVERIFY(s.findChild<QPushButton*>(QStringLiteral("btnLineDel"))->isHidden());
    // Its item columns are named after the items each line was stored with.
    for (int row = 0; row < s.lines()->recordCount(); ++row) {
        s.grid()->setCurrentCell(row, C::colAcctCode);
        QSqlQuery items = RunQuery(QStringLiteral("SELECT D.LINEUP_NO, B.MG_NAME FROM VB011DT D JOIN VA030MS B ON B.MG_CODE = D.MG_CODE\n"
                                                  " WHERE D.SLIP_NO = :P0 AND D.SLIP_SEQ_NO = :P1"),
                                   {shownSlipNo, row});
        int named = 0;
        while (items.next()) {
            QCOMPARE(s.grid()->columnCaption(C::colMg1 + items.value(0).toInt() - 1), items.value(1).toString());
            ++named;
        }
        for (int c = C::colMg1; c <= C::colMg7; ++c)
            if (!s.grid()->columnCaption(c).trimmed().isEmpty())
                --named;
        QCOMPARE(named, 0);
    }
    // F2 and F9 do nothing at all.
    s.activateWindow();
    QTest::keyClick(&s, Qt::Key_F2);
    QTest::keyClick(&s, Qt::Key_F9);
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(dialogs.dialogsRun.isEmpty());
}

void TestVBI020::pastDataVariantReadsBackupSchema()
{
    ScriptedDialogs dialogs;
    // This takes the lowest-numbered undeleted slip in the BKUSER tables, together with its number
    // of lines.
    QSqlQuery q = RunQuery(QStringLiteral(
        "SELECT Z.SLIP_NO, TO_CHAR(Z.SLIP_DATE, 'YYYY-MM-DD'), Z.DEPT_CODE, count(*)\n"
        "  FROM BKUSER.VB010MS Z JOIN BKUSER.VB011MS A ON A.SLIP_NO = Z.SLIP_NO\n"
        " WHERE Z.SLIP_DEL_YN = 'N' GROUP BY 1, 2, 3 ORDER BY 1 LIMIT 1"));
    QVERIFY(q.next());
    TfrmVCS040 s;
    auto* depts = s.findChild<QComboBox*>(QStringLiteral("cbxDept"));
    const int index = depts->findData(q.value(2).toString());
    // QSKIP ends this test function as skipped when today's department list cannot select that
    // slip's department.
    if (index < 0)
        QSKIP("the past slip's department is not valid today");
    depts->setCurrentIndex(index);
    s.findChild<QDateEdit*>(QStringLiteral("dtpAcctDate"))->setDate(QDate::fromString(q.value(1).toString(), Qt::ISODate));
    s.findChild<QLineEdit*>(QStringLiteral("edtSlipNo"))->setText(q.value(0).toString());
    button(s, "bbtSearch")->click();
    // The line count read through TfrmVCS040 must equal the count from the BKUSER tables.
    QCOMPARE(s.lines()->recordCount(), q.value(3).toInt());
    QCOMPARE(s.objectName(), QStringLiteral("frmVCS040"));
}

void TestVBI020::accountAndAmountsStayInView_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x900") << QSize(1280, 900);
    QTest::newRow("1024x768") << QSize(1024, 768);
}

// Enter walks a line of seven items in the order of the screen — account,
// each item, remark, debit — and wherever the cursor stops the line's account
// and both amounts stay in the visible part of the grid, with their totals;
// the strip under the grid names every item of the line with its value, and
// the debit shows its thousands separators while it is typed.
void TestVBI020::accountAndAmountsStayInView()
{
    QFETCH(QSize, size);
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    // The size is set before show, so the grid's first layout already uses it.
    s.resize(size);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    button(s, "bbtAdd")->click();
    DataGrid* g = s.grid();
    // food costs: an item in each of the seven positions
    typeCell(s, 0, C::colAcctCode, QStringLiteral("7130510"));
    QCOMPARE(cell(s, 0, C::colAcctName), QStringLiteral("식자재비"));
    // The walk starts on the first item, right after the account.
    g->setCurrentCell(0, C::colMg1);
    QCoreApplication::processEvents();

    // These four columns must be visible wherever the cursor stops during the walk.
    const QList<int> alwaysInView{C::colAcctCode, C::colAcctName, C::colDebit, C::colCredit};
    QList<int> walked;
    // Twelve stops bound the walk if Enter never reaches the debit. Leaving row 0 or reaching the
    // credit also ends it.
    while (walked.size() < 12 && g->currentGridColumn() != C::colCredit && g->currentRow() == 0) {
        const int at = g->currentGridColumn();
        walked << at;
        const QByteArray where = QByteArray::number(at);
        QVERIFY2(g->isColumnInView(at), where.constData());
        for (int fixed : alwaysInView)
            QVERIFY2(g->isColumnInView(fixed), (where + " / " + QByteArray::number(fixed)).constData());
        if (g->isEditingCell())
            QVERIFY2(g->viewport()->rect().contains(g->cellEditor()->geometry()), where.constData());
        if (at == C::colMg1 + 2) {  // the supply amount, an amount item: grouped once left
            g->editCurrentCell();
            QTest::keyClicks(g->cellEditor(), QStringLiteral("1234567"));
        } else if (at == C::colRemark) {
            QVERIFY(g->isEditingCell());
            // The remark is Hangul, so it is inserted as committed text rather than sent as key
            // clicks.
            qobject_cast<QLineEdit*>(g->cellEditor())->insert(QStringLiteral("식자재 구입"));
        } else if (at == C::colDebit) {
            g->editCurrentCell();
            QTest::keyClicks(g->cellEditor(), QStringLiteral("150000"));
            // The separators appear while typing: "150000" reads "150,000" in the editor before
            // Return.
            QCOMPARE(qobject_cast<QLineEdit*>(g->cellEditor())->text(), QStringLiteral("150,000"));
        }
        // Return goes to whatever has focus, either the open editor or the grid itself, just as a
        // real key press would.
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (at == C::colDebit)
            break;
    }
    // These are the nine stops in screen order. The credit is not among them, because the walk
    // ends after the debit.
    QCOMPARE(walked, (QList<int>{C::colMg1, C::colMg1 + 1, C::colMg1 + 2, C::colMg1 + 3, C::colMg1 + 4, C::colMg1 + 5,
                                 C::colMg7, C::colRemark, C::colDebit}));
    QCOMPARE(cell(s, 0, C::colMg1 + 2), QStringLiteral("1,234,567"));
    QCOMPARE(g->footerText(C::fieldOf(C::colDebit)), QStringLiteral("150,000"));
    // The debit column must begin at or after the left edge and end within the footer's width, so
    // its total is visible.
    const int debitX = g->columnViewportPosition(C::colDebit);
    QVERIFY(debitX >= 0 && debitX + g->columnWidth(C::colDebit) <= g->footerWidget()->width());

    g->setCurrentCell(0, C::colRemark);
    QCoreApplication::processEvents();
    // The strip's parts are split at '|'. The first carries the account name and code, the second
    // the remark, and the rest "item=value" in item order, with empty values kept.
    const QStringList strip = s.lineStripText().split(QLatin1Char('|'));
    QVERIFY2(strip.value(0).contains(QStringLiteral("식자재비 (7130510)")), qPrintable(strip.value(0)));
    QCOMPARE(strip.value(1), QStringLiteral("식자재 구입"));
    QCOMPARE(strip.mid(2), (QStringList{QStringLiteral("원가부서="), QStringLiteral("거래처="), QStringLiteral("공급가액=1,234,567"),
                                        QStringLiteral("계산서일자="), QStringLiteral("계산서구분="), QStringLiteral("영업수지코드="),
                                        QStringLiteral("지출구분=02:원가")}));
    QVERIFY(s.findChild<QWidget*>(QStringLiteral("panLine"))->isVisible());
    // Screenshots are saved only when TV_SCREEN_SHOTS names a directory, one file per window size.
    const QString shots = qEnvironmentVariable("TV_SCREEN_SHOTS");
    if (!shots.isEmpty())
        s.grab().save(QStringLiteral("%1/vbi020_%2x%3.png").arg(shots).arg(size.width()).arg(size.height()));
}

void TestVBI020::lostConnectionKeepsTheSlip_data()
{
    QTest::addColumn<bool>("atCommit");       // else before the save reached the server
    QTest::addColumn<bool>("reachedServer");  // the unanswered commit is there after all
    QTest::addColumn<qint64>("amount");
    // Each row uses its own amount, so slipsOf counts only this row's slips, even though all rows
    // share one database.
    QTest::newRow("before the save") << false << false << qint64(431001);
    QTest::newRow("commit unanswered, not on the server") << true << false << qint64(431002);
    QTest::newRow("commit unanswered, on the server") << true << true << qint64(431003);
}

void TestVBI020::lostConnectionKeepsTheSlip()
{
    QFETCH(bool, atCommit);
    QFETCH(bool, reachedServer);
    QFETCH(qint64, amount);
    // Connecting again as the shell does: a new session, announced.
    Reconnect::install([] {
        ForgetPreparedStatements();
        SharedTransaction::instance().reset();
        QSqlDatabase db = Db::connection();
        db.close();
        if (!db.open())
            return false;
        Db::announceSession(QStringLiteral("VBI020"));
        return true;
    });
    ScriptedDialogs dialogs;
    TfrmVBI020 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    button(s, "bbtAdd")->click();
    newSlipLine(s, 0, QStringLiteral("4110100"), amount, 0);
    newSlipLine(s, 1, QStringLiteral("1110110"), 0, amount);
    // A slip is recognised by its debit total equal to this row's amount.
    auto slipsOf = [amount] {
        return Db::scalar(QStringLiteral("SELECT count(*) FROM VB010MS WHERE TOTAL_D_AMT = :P0"), {amount}).toInt();
    };
    // The server ends the session at the commit, after the slip procedure
    // answered its number: the client cannot know whether the commit was
    // done.
    if (atCommit)
        m_db->ownerExec(QStringLiteral(
            "CREATE FUNCTION tv_test.end_session() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $$; "
            "CREATE CONSTRAINT TRIGGER zz_end_session AFTER INSERT ON vb010ms DEFERRABLE INITIALLY DEFERRED "
            "FOR EACH ROW EXECUTE FUNCTION tv_test.end_session()"));
    else
        m_db->ownerExec(QStringLiteral("SELECT pg_terminate_backend(%1)")
                            .arg(Db::scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt()));

    // landed receives the number written on the owner connection when the commit is to count as
    // having reached the server.
    QString landed;
    QStringList asked;
    dialogs.onDialog = [&](QDialog* d) {
        // Error dialogs are recorded and accepted. Message boxes without a Retry button are just
        // accepted.
        if (auto* error = qobject_cast<TFrmError*>(d)) {
            asked << error->messageText();
            return int(QDialog::Accepted);
        }
        auto* box = qobject_cast<QMessageBox*>(d);
        if (!box || !box->button(QMessageBox::Retry))
            return int(QDialog::Accepted);
        asked << box->button(QMessageBox::Retry)->text();
        // The trigger is dropped before answering Retry, so the reconnection and any later save do
        // not end the session again.
        if (atCommit) {
            m_db->ownerExec(QStringLiteral("DROP TRIGGER zz_end_session ON vb010ms; DROP FUNCTION tv_test.end_session()"));
            // What a standby would hold had it received the commit.
            if (reachedServer) {
                // The number is built from the sequence's last value: 'K', two year digits, then
                // the value padded to five digits. For example, last value 42 ends in "00042".
                QSqlQuery q(m_db->owner());
                q.exec(QStringLiteral("SELECT 'K' || to_char(current_date, 'YY') || lpad(last_value::TEXT, 5, '0') "
                                      "FROM pk_v_slip_01.slip_no_%1").arg(QDate::currentDate().year()));
                q.next();
                landed = q.value(0).toString();
                // The header row is inserted with user triggers disabled, for the current fiscal
                // period taken from VI010MS.
                m_db->ownerExec(QStringLiteral(
                    "ALTER TABLE vb010ms DISABLE TRIGGER USER; "
                    "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, total_d_amt, total_c_amt, cr_emp_no, "
                    "  session_id, slip_kind, u_emp_no, u_ip) "
                    "SELECT '%1', '%2', current_date, current_date, %3, %3, '%4', session_id, 'K', '%4', '%5' "
                    "FROM vi010ms WHERE current_date BETWEEN st_date AND ed_date; "
                    "ALTER TABLE vb010ms ENABLE TRIGGER USER")
                                    .arg(landed, s.deptCode()).arg(amount).arg(Session::empNo, Session::workstationIp));
            }
        }
        // Retry makes the screen reconnect through the installed callback.
        return int(QMessageBox::Retry);
    };
    dialogs.clear();
    // As from the key or the button in the running client: the error
    // travels through the event loop to the screen.
    QTimer::singleShot(0, button(s, "bbtSave"), &QPushButton::click);
    // The test waits until the Retry box has been answered and the expected messages have
    // appeared. Two messages are awaited when the failure came at the commit.
    QTRY_VERIFY(asked.contains(QStringLiteral("다시 연결")));
    QTRY_VERIFY(dialogs.shown.size() >= (atCommit ? 2 : 1));
    QVERIFY(Db::connection().isOpen());

    // This is the translated message text for error 3113, which the screen is expected to show.
    const QString lost = TranslateOracleError(3113, QString());
    // When the slip did reach the server, the screen reports it as saved under the landed number,
    // returns to browsing, and exactly one slip exists.
    if (reachedServer) {
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("자료가 저장되었는지 확인하지 못했습니다.\n\n에러내용:\n") + lost,
                                               QStringLiteral("[전표번호 : ") + landed
                                                   + QStringLiteral("  자료를 정상적으로 저장했습니다.")}));
        QCOMPARE(s.currentSlipNo(), landed);
        QCOMPARE(s.State, int(MaintenanceCore::stBrowse));
        QCOMPARE(slipsOf(), 1);
        return;
    }
    // Otherwise the last message says the unsaved slip was kept. The first message depends on
    // whether the commit went unanswered or the session was lost before the save.
    QCOMPARE(dialogs.texts().last(), Reconnect::kUnsavedKept);
    if (atCommit)
        QCOMPARE(dialogs.texts().first(), QStringLiteral("자료가 저장되었는지 확인하지 못했습니다.\n\n에러내용:\n") + lost);
    else
        QCOMPARE(asked.first(), lost);
    // Nothing typed is gone, and saving again stores the slip once.
    QCOMPARE(s.State, int(MaintenanceCore::stInsert));
    QVERIFY(s.currentSlipNo().startsWith(QLatin1String("NI")));
    QCOMPARE(cell(s, 0, C::colAcctCode), QStringLiteral("4110100"));
    QCOMPARE(cell(s, 1, C::colCredit).toLongLong(), amount);
    QCOMPARE(slipsOf(), 0);
    dialogs.clear();
    button(s, "bbtSave")->click();
    QVERIFY2(dialogs.lastText().contains(QStringLiteral("자료를 정상적으로 저장했습니다.")), qPrintable(dialogs.lastText()));
    QCOMPARE(slipsOf(), 1);
    // An empty callback removes the reconnection, so later tests run without it.
    Reconnect::install({});
}

TV_TEST_MAIN(TestVBI020)
#include "tst_vbi020.moc"
