// The account code screen: the account tree rule on leaving the code field,
// search conditions, add/edit/save/cancel/delete with the buttons of each
// state, the messages for missing input, and the deletes the database
// refuses because slips or rules use the account.
#include "common/Db.h"
#include "common/Query.h"
#include "common/Transaction.h"
#include "framework/ErrorDlg.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/master/VAI020.h"
#include "shell/V0Main.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The text the error dialog is expected to show when the database refuses to delete an account
// that other data refers to; deleteRefusedWhenUsed compares the captured TFrmError message against
// it word for word, line break included.
const QString kReferenced = QStringLiteral("자료를 수정하거나 삭제할 수 없습니다.\n이 자료를 참조하고 있는 자료가 있습니다.");

// Subclasses the screen so tests read its State, RecordCount and records() directly while finding
// and driving its controls by object name; State runs 0 when opened, 1 browsing, 2 editing and 3
// inserting, as the button tests below expect.
class Screen : public TfrmVAI020 {
public:
    template <typename T = QLineEdit>
    T* get(const char* name) const
    {
        // findChild searches all descendants, so controls nested in panels are found too; a
        // missing name calls qFatal, which stops the whole run with the name in the message rather
        // than failing later on a null pointer.
        T* w = findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    QLineEdit* edit(const char* name) const { return get<QLineEdit>(name); }
    void click(const char* name) { button(name)->click(); }
    // Buttons in strip order: Search New Edit Delete Save Cancel.
    QString enabledButtons() const
    {
        QString out;
        // One character per button, '1' when enabled and '0' when not, so browsing with rows reads
        // 011101: Search off, then New, Edit and Delete on, Save off and Cancel on.
        for (const char* name : {"bbtSearch", "bbtAdd", "bbtEdit", "bbtDelete", "bbtSave", "bbtCancel"})
            out += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    // Leaves a field the way the user does: the focus moves to the next one.
    void leave(QWidget* field, QWidget* next)
    {
        // Focusing the field first and then the next one makes the field lose focus, which is what
        // the screen's exit checks react to; focus only moves this way in an active window, which
        // show() waits for.
        field->setFocus();
        next->setFocus();
    }
    void search(const QString& code = QString())
    {
        // Only the code condition is set; the other search texts and radio buttons keep whatever
        // the test put there, and the empty default leaves the code unrestricted.
        edit("edtSearchAcctCode")->setText(code);
        click("bbtSearch");
    }
};

QString dbText(const QString& sql, const QVariantList& params = {})
{
    // Returns the first value of the statement's result as text; a null value becomes empty text
    // through QVariant's conversion.
    return Db::scalar(sql, params).toString();
}

int dbCount(const QString& sql, const QVariantList& params = {})
{
    // The same single value as a number, so a count(*) reads directly; a null value converts to 0.
    return Db::scalar(sql, params).toInt();
}

}  // namespace

// QtTest runs each private slot as one test function; each _data slot feeds rows to the function
// of the same name, which then runs once per row.
class TestVAI020 : public QObject {
    Q_OBJECT
private slots:
    // One database serves every test of this class, so tests that insert or change rows put them
    // back at their end.
    void initTestCase() { m_db = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { m_db.reset(); }
    // A new ScriptedDialogs for every test keeps one test's recorded messages, callbacks and
    // scripted answers out of the next.
    void init() { m_dialogs = std::make_unique<ScriptedDialogs>(); }
    void cleanup()
    {
        m_dialogs.reset();
        // Every test must end with the shared transaction closed; a save or delete that fails and
        // leaves it open is caught here even when the test's own checks passed.
        QVERIFY(!SharedTransaction::instance().inTransaction());
    }

    void accountTreeRule_data();
    void accountTreeRule();
    void codeFieldMessages();
    void buttonsFollowTheStates_data();
    void buttonsFollowTheStates();
    void searchConditions_data();
    void searchConditions();
    void addInheritsUpperCode();
    void addWritesAccount();
    void missingInput_data();
    void missingInput();
    void editKeepsTheKey();
    void cancelRestoresTheRow();
    void duplicateCodeGoesToErrorDialog();
    void deleteAsksFirst();
    void deleteRefusedWhenUsed_data();
    void deleteRefusedWhenUsed();
    void fundCode();
    void openedFromMenu();

private:
    // Waits for the window to be shown and then active, because leave() and the focusWidget checks
    // depend on focus, which only moves within the active window.
    void show(Screen& s)
    {
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
    }
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

// Rows give the typed text, the code shown after leaving the field, and the upper code derived
// from it: the code is trimmed and left-padded with zeros to seven digits, and its rightmost
// non-zero digit becomes zero, e.g. 1110120 gives 1110100 and 0000111 gives 0000110.
void TestVAI020::accountTreeRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("upper");
    QTest::newRow("12") << "12" << "0000012" << "0000010";
    QTest::newRow("class 7000000") << "7000000" << "7000000" << "1000000";
    QTest::newRow("class 1000000") << "1000000" << "1000000" << "1000000";
    QTest::newRow("seventh digit") << "1110120" << "1110120" << "1110100";
    QTest::newRow("fifth digit") << "1110100" << "1110100" << "1110000";
    QTest::newRow("padded 111") << "111" << "0000111" << "0000110";
    // Zeroing the only non-zero digit of 0000010 would leave all zeros, so the upper code falls
    // back to 1000000, as it also does for 7000000 and for 1000000 itself.
    QTest::newRow("nothing left") << "10" << "0000010" << "1000000";
    QTest::newRow("blanks around") << " 511 " << "0000511" << "0000510";
}

void TestVAI020::accountTreeRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, upper);
    Screen s;
    show(s);
    // From the opened state only Search is enabled, so a search that finds nothing brings the
    // screen to browse, enables New, and leaves no current row whose upper code New could copy.
    s.search(QStringLiteral("no such code"));
    QCOMPARE(s.RecordCount, 0);
    s.click("bbtAdd");
    // With no current row the upper code starts empty, so the value checked below comes from the
    // code field's exit rule alone.
    QVERIFY(s.edit("edtUpAccCode")->text().isEmpty());
    s.edit("edtAccCode")->setText(typed);
    s.leave(s.edit("edtAccCode"), s.edit("edtAccName"));
    QCOMPARE(s.edit("edtAccCode")->text(), code);
    QCOMPARE(s.edit("edtUpAccCode")->text(), upper);
    // A valid code raises no message dialog.
    QVERIFY(m_dialogs->shown.isEmpty());

    // An upper code already shown is kept.
    s.edit("edtUpAccCode")->setText(QStringLiteral("1110000"));
    s.leave(s.edit("edtAccCode"), s.edit("edtAccName"));
    // Leaving the code field again does not replace an upper code that is already filled; only an
    // empty one is derived.
    QCOMPARE(s.edit("edtUpAccCode")->text(), QStringLiteral("1110000"));
}

void TestVAI020::codeFieldMessages()
{
    Screen s;
    show(s);
    // A search that finds nothing, so New starts with every input field empty.
    s.search(QStringLiteral("x"));
    s.click("bbtAdd");
    // Leaving an empty code field shows a message and derives nothing.
    s.leave(s.edit("edtAccCode"), s.edit("edtAccName"));
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("계정코드를 입력 하세요!"));

    s.edit("edtAccCode")->setText(QStringLiteral("11a"));
    s.leave(s.edit("edtAccCode"), s.edit("edtAccName"));
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("계정코드는 숫자만 입력 가능합니다!"));
    // Non-digit input is cleared from the code field, and no upper code is derived from it.
    QVERIFY(s.edit("edtAccCode")->text().isEmpty());
    QVERIFY(s.edit("edtUpAccCode")->text().isEmpty());

    // The upper code, typed directly.
    s.get<QCheckBox>("chkDirect")->setChecked(true);
    // The check box enables the upper code field so it can be typed instead of derived; typed text
    // gets its own digits-only check and the same seven-digit padding, e.g. 5110 becomes 0005110.
    QVERIFY(s.edit("edtUpAccCode")->isEnabled());
    s.edit("edtUpAccCode")->setText(QStringLiteral("12-3"));
    s.leave(s.edit("edtUpAccCode"), s.edit("edtAccName"));
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("상위계정코드는 숫자만 입력 가능합니다!"));
    s.edit("edtUpAccCode")->setText(QStringLiteral("5110"));
    s.leave(s.edit("edtUpAccCode"), s.edit("edtAccName"));
    QCOMPARE(s.edit("edtUpAccCode")->text(), QStringLiteral("0005110"));
    s.get<QCheckBox>("chkDirect")->setChecked(false);
    // Unchecking disables the field again.
    QVERIFY(!s.edit("edtUpAccCode")->isEnabled());
}

// Each row gives the search code, the buttons clicked in order, the expected State and the string
// from enabledButtons(); the code x finds no rows, so Edit and Delete stay off after that search.
void TestVAI020::buttonsFollowTheStates_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("opened") << "" << QStringList{} << 0 << "100000";
    QTest::newRow("search, no rows") << "x" << QStringList{"bbtSearch"} << 1 << "010001";
    QTest::newRow("search, rows") << "111" << QStringList{"bbtSearch"} << 1 << "011101";
    QTest::newRow("new") << "111" << QStringList{"bbtSearch", "bbtAdd"} << 3 << "000011";
    QTest::newRow("edit") << "111" << QStringList{"bbtSearch", "bbtEdit"} << 2 << "000011";
    QTest::newRow("edit, cancel") << "111" << QStringList{"bbtSearch", "bbtEdit", "bbtCancel"} << 1 << "011101";
    QTest::newRow("edit, save") << "111" << QStringList{"bbtSearch", "bbtEdit", "bbtSave"} << 1 << "011101";
    // Cancel from browse goes back to the opened state, and for this row the test also checks that
    // the record set is closed.
    QTest::newRow("browse, cancel") << "111" << QStringList{"bbtSearch", "bbtCancel"} << 0 << "100000";
}

void TestVAI020::buttonsFollowTheStates()
{
    QFETCH(QString, code);
    QFETCH(QStringList, steps);
    QFETCH(int, state);
    QFETCH(QString, enabled);
    Screen s;
    show(s);
    s.edit("edtSearchAcctCode")->setText(code);
    for (const QString& step : steps)
        s.click(step.toLatin1().constData());
    QCOMPARE(s.State, state);
    QCOMPARE(s.enabledButtons(), enabled);
    // Only editing and inserting open the input fields and disable the grid; the search code can
    // only be typed in the opened state.
    const bool editing = state == 2 || state == 3;
    QCOMPARE(s.edit("edtAccName")->isEnabled(), editing);
    QCOMPARE(s.edit("edtSearchAcctCode")->isEnabled(), state == 0);
    QCOMPARE(s.get<DataGrid>("rdgMain")->isEnabled(), !editing);
    // Nothing of this screen prints or exports.
    for (const char* name : {"bbtPrint", "bbtPreview", "bbtExcel"})
        QVERIFY(s.button(name)->isHidden());
    // Only rows that end with Cancel back in the opened state expect the record set closed; after
    // a Cancel from editing it stays open in browse.
    if (steps.endsWith(QStringLiteral("bbtCancel")) && state == 0)
        QVERIFY(!s.records()->isOpen());
}

// Each row sets the four search texts and some radio buttons and gives the same condition written
// as SQL; the test compares the screen's list with what that SQL returns, so every condition is
// checked against the database itself.
void TestVAI020::searchConditions_data()
{
    QTest::addColumn<QStringList>("texts");   // code, upper code, search name, name
    QTest::addColumn<QStringList>("radios");  // the buttons to set
    QTest::addColumn<QString>("where");       // the same condition for the database
    // With no radio button set, the defaults add no condition, so TRUE lists the whole table.
    QTest::newRow("all on A, no text") << QStringList{"", "", "", ""} << QStringList{} << "TRUE";
    QTest::newRow("slip Y") << QStringList{"", "", "", ""} << QStringList{"rdoSSlipY"} << "SLIP_YN = 'Y'";
    QTest::newRow("slip N, credit") << QStringList{"", "", "", ""} << QStringList{"rdoSSlipN", "rdoSDcC"}
                                    << "SLIP_YN = 'N' AND DC_DIV = 'C'";
    QTest::newRow("no balance, out of use") << QStringList{"", "", "", ""} << QStringList{"rdoSBalN", "rdoSUseN"}
                                            << "BAL_YN = 'N' AND USE_YN = 'N'";
    QTest::newRow("debit, in use") << QStringList{"", "", "", ""} << QStringList{"rdoSDcD", "rdoSUseY"}
                                   << "DC_DIV = 'D' AND USE_YN = 'Y'";
    QTest::newRow("balance kept") << QStringList{"", "", "", ""} << QStringList{"rdoSBalY"} << "BAL_YN = 'Y'";
    // Code texts match as prefixes, names as parts anywhere in the text.
    QTest::newRow("code prefix") << QStringList{"1110", "", "", ""} << QStringList{} << "ACCT_CODE LIKE '1110%'";
    QTest::newRow("upper prefix") << QStringList{"", "11101", "", ""} << QStringList{} << "P_ACCT_CODE LIKE '11101%'";
    QTest::newRow("name part") << QStringList{"", "", "", "예금"} << QStringList{} << "ACCT_NAME LIKE '%예금%'";
    QTest::newRow("search name part") << QStringList{"", "", "금", ""} << QStringList{"rdoSSlipY"}
                                      << "ACCT_SNAME LIKE '%금%' AND SLIP_YN = 'Y'";
    // The quote and the rest stay part of the name text instead of changing the condition, so no
    // account matches and FALSE expects an empty list.
    QTest::newRow("quote is text") << QStringList{"", "", "", "x' OR '1'='1"} << QStringList{} << "FALSE";
    // Text of blanks only counts as no condition at all.
    QTest::newRow("blank text ignored") << QStringList{"   ", "", "", ""} << QStringList{} << "TRUE";
}

void TestVAI020::searchConditions()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, radios);
    QFETCH(QString, where);
    Screen s;
    show(s);
    s.edit("edtSearchAcctCode")->setText(texts[0]);
    s.edit("edtSearchUpCode")->setText(texts[1]);
    s.edit("edtSearchSName")->setText(texts[2]);
    s.edit("edtSearchName")->setText(texts[3]);
    for (const QString& radio : radios)
        s.get<QRadioButton>(radio.toLatin1().constData())->setChecked(true);
    s.click("bbtSearch");
    // The expected list is ordered by ACCT_CODE, so the screen must list its rows in the same
    // order for the lists to compare equal.
    QSqlQuery expected = RunQuery(QStringLiteral("SELECT ACCT_CODE FROM VA020MS WHERE ") + where
                                  + QStringLiteral(" ORDER BY ACCT_CODE"));
    QStringList want;
    while (expected.next())
        want << expected.value(0).toString();
    RecordSet* set = s.records();
    QStringList got;
    for (int row = 0; row < set->recordCount(); ++row)
        got << set->fieldAsString(row, QStringLiteral("ACCT_CODE"));
    QCOMPARE(got, want);
    // The screen's own RecordCount must agree with the rows it holds.
    QCOMPARE(s.RecordCount, want.size());
    // For the unconditioned row the count is also taken against the whole table, so an expected
    // list that was itself wrong would still be caught.
    if (where == QLatin1String("TRUE"))
        QCOMPARE(got.size(), dbCount(QStringLiteral("SELECT count(*) FROM VA020MS")));
}

void TestVAI020::addInheritsUpperCode()
{
    Screen s;
    show(s);
    s.search(QStringLiteral("1110"));
    // locate moves the current row, and the input panel follows it, as the name check shows.
    QVERIFY(s.records()->locate(QStringLiteral("ACCT_CODE"), QStringLiteral("1110100")));
    QCOMPARE(s.edit("edtAccName")->text(), QStringLiteral("현금및현금성자산"));
    s.click("bbtAdd");
    // New shows 1110000 as the upper code while 1110100 is current, keeps that field disabled
    // since chkDirect is off, and empties the other input fields.
    QCOMPARE(s.edit("edtUpAccCode")->text(), QStringLiteral("1110000"));
    QVERIFY(!s.edit("edtUpAccCode")->isEnabled());
    QVERIFY(!s.get<QCheckBox>("chkDirect")->isChecked());
    for (const char* name : {"edtAccCode", "edtAccName", "edtFindName", "edtLevel", "edtPrtName"})
        QVERIFY2(s.edit(name)->text().isEmpty(), name);
    QCOMPARE(QApplication::focusWidget(), s.edit("edtAccCode"));
    // New appends a record in insert state; cancelRestoresTheRow shows Cancel removing it again.
    QCOMPARE(s.records()->state(), RecordSet::State::Insert);
}

void TestVAI020::addWritesAccount()
{
    Screen s;
    show(s);
    s.search(QStringLiteral("11101"));
    // The row count before the save, to check that the save adds exactly one row to the list.
    const int before = s.RecordCount;
    QVERIFY(s.records()->locate(QStringLiteral("ACCT_CODE"), QStringLiteral("1110110")));
    s.click("bbtAdd");
    s.edit("edtAccCode")->setText(QStringLiteral("1110150"));
    s.leave(s.edit("edtAccCode"), s.edit("edtAccName"));
    QCOMPARE(s.edit("edtUpAccCode")->text(), QStringLiteral("1110100"));  // inherited from the current row
    // The blanks around the name are trimmed before saving, as the read-back below shows.
    s.edit("edtAccName")->setText(QStringLiteral(" 외화정기예금 "));
    s.edit("edtFindName")->setText(QStringLiteral("외화정기"));
    s.edit("edtLevel")->setText(QStringLiteral("5"));
    s.edit("edtPrtName")->setText(QStringLiteral("외화정기예금(장부)"));
    s.get<QRadioButton>("rdobSlipY")->setChecked(true);
    s.get<QRadioButton>("rdobC")->setChecked(true);
    s.get<QRadioButton>("rdobBALN")->setChecked(true);
    s.get<QRadioButton>("rdoUSEN")->setChecked(true);
    s.click("bbtSave");
    // On failure the message shows the last dialog's text, which tells why the save stopped.
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->lastText()));
    QCOMPARE(s.State, 1);
    QCOMPARE(s.RecordCount, before + 1);
    // After the save the new row is current and the record set is back in browse.
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("ACCT_CODE")), QStringLiteral("1110150"));
    QCOMPARE(s.records()->state(), RecordSet::State::Browse);
    QSqlQuery row = RunQuery(QStringLiteral(
        "SELECT ACCT_NAME, ACCT_SNAME, ACCT_PNAME, ACCT_ENAME, FND_USG_CD, SLIP_YN, DC_DIV, BAL_YN, USE_YN,\n"
        "       P_ACCT_CODE, ACC_LEVEL, U_IP, U_EMP_NO, U_DATE IS NOT NULL\n"
        "  FROM VA020MS WHERE ACCT_CODE = '1110150'"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("외화정기예금"));  // trimmed
    QCOMPARE(row.value(1).toString(), QStringLiteral("외화정기"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("외화정기예금(장부)"));
    QVERIFY(row.isNull(3));  // empty text is NULL
    QVERIFY(row.isNull(4));
    QCOMPARE(row.value(5).toString(), QStringLiteral("Y"));
    QCOMPARE(row.value(6).toString(), QStringLiteral("C"));
    QCOMPARE(row.value(7).toString(), QStringLiteral("N"));
    QCOMPARE(row.value(8).toString(), QStringLiteral("N"));
    QCOMPARE(row.value(9).toString(), QStringLiteral("1110100"));
    QCOMPARE(row.value(10).toString(), QStringLiteral("5"));
    QCOMPARE(row.value(11).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(row.value(12).toString(), QStringLiteral("1001"));
    QVERIFY(row.value(13).toBool());
    // The database is shared by all tests, so the inserted account is removed again.
    ExecSql(QStringLiteral("DELETE FROM VA020MS WHERE ACCT_CODE = '1110150'"));
}

// Each row names the one required field left blank and the message the save must show for it.
void TestVAI020::missingInput_data()
{
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("message");
    QTest::newRow("code") << "edtAccCode" << "계정코드는 반드시 입력하여야 합니다!";
    QTest::newRow("upper code") << "edtUpAccCode" << "상위계정코드는 반드시 입력하여야 합니다!";
    QTest::newRow("name") << "edtAccName" << "계정명칭은 반드시 입력하여야 합니다!";
    QTest::newRow("search name") << "edtFindName" << "검색명칭을 입력하여세요.!";
    QTest::newRow("level") << "edtLevel" << "레벨을 입력하세요.!";
}

void TestVAI020::missingInput()
{
    QFETCH(QString, empty);
    QFETCH(QString, message);
    Screen s;
    show(s);
    s.search(QStringLiteral("x"));
    s.click("bbtAdd");
    // Away from the code field first: leaving it derives an empty upper code.
    s.edit("edtLevel")->setFocus();
    // With chkDirect checked the upper code can be typed, so every required field is filled
    // directly without leaving the code field.
    s.get<QCheckBox>("chkDirect")->setChecked(true);
    s.edit("edtAccCode")->setText(QStringLiteral("9990001"));
    s.edit("edtUpAccCode")->setText(QStringLiteral("9990000"));
    s.edit("edtAccName")->setText(QStringLiteral("시험"));
    s.edit("edtFindName")->setText(QStringLiteral("시험"));
    s.edit("edtLevel")->setText(QStringLiteral("5"));
    // Two blanks stand in for empty, so the save must check the trimmed text.
    s.edit(empty.toLatin1().constData())->setText(QStringLiteral("  "));
    // Messages from earlier steps are cleared so lastText is the save's own message.
    m_dialogs->clear();
    s.click("bbtSave");
    QCOMPARE(m_dialogs->lastText(), message);
    // The refused save stays in insert with Save still enabled, puts the focus on the blank field
    // and writes nothing under 999.
    QCOMPARE(s.State, 3);
    QVERIFY(s.button("bbtSave")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), s.edit(empty.toLatin1().constData()));
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM VA020MS WHERE ACCT_CODE LIKE '999%'")), 0);
}

void TestVAI020::editKeepsTheKey()
{
    Screen s;
    show(s);
    s.search(QStringLiteral("1110130"));
    QCOMPARE(s.RecordCount, 1);
    s.click("bbtEdit");
    // The code is the row's key, and editing makes its field read-only.
    QVERIFY(s.edit("edtAccCode")->isReadOnly());
    // QLineEdit::setText changes the text even of a read-only field, so what counts is that the
    // save still updates 1110130 and the panel shows 1110130 again afterwards.
    s.edit("edtAccCode")->setText(QStringLiteral("1110199"));  // typed over a locked key: no effect
    s.edit("edtAccName")->setText(QStringLiteral("당좌예금(수정)"));
    s.get<QRadioButton>("rdoUSEN")->setChecked(true);
    s.click("bbtSave");
    QCOMPARE(s.State, 1);
    // No row under the typed code was written, and the name and USE_YN changes landed on 1110130.
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM VA020MS WHERE ACCT_CODE = '1110199'")), 0);
    QCOMPARE(dbText(QStringLiteral("SELECT ACCT_NAME || USE_YN FROM VA020MS WHERE ACCT_CODE = '1110130'")),
             QStringLiteral("당좌예금(수정)N"));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("ACCT_CODE")), QStringLiteral("1110130"));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("ACCT_NAME")), QStringLiteral("당좌예금(수정)"));
    QCOMPARE(s.edit("edtAccCode")->text(), QStringLiteral("1110130"));
    // Puts the shared row back for the other tests.
    ExecSql(QStringLiteral("UPDATE VA020MS SET ACCT_NAME = '당좌예금', USE_YN = 'Y' WHERE ACCT_CODE = '1110130'"));
}

void TestVAI020::cancelRestoresTheRow()
{
    Screen s;
    show(s);
    // The name condition is set before search(), which only sets the code text, so both conditions
    // apply.
    s.edit("edtSearchName")->setText(QStringLiteral("예금"));
    s.search(QStringLiteral("11101"));
    QVERIFY(s.records()->locate(QStringLiteral("ACCT_CODE"), QStringLiteral("1110120")));
    s.click("bbtEdit");
    s.edit("edtAccName")->setText(QStringLiteral("바뀐 이름"));
    s.get<QRadioButton>("rdobSlipN")->setChecked(true);
    // Cancel from editing returns to browse and shows the stored row's values again, in the text
    // fields and the radio buttons alike.
    s.click("bbtCancel");
    QCOMPARE(s.State, 1);
    QCOMPARE(s.edit("edtAccName")->text(), QStringLiteral("보통예금"));
    QVERIFY(s.get<QRadioButton>("rdobSlipY")->isChecked());
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("ACCT_NAME")), QStringLiteral("보통예금"));
    QVERIFY(s.edit("edtSearchName")->text().isEmpty());  // the search texts go
    // The changed name never reached the database.
    QCOMPARE(dbText(QStringLiteral("SELECT ACCT_NAME FROM VA020MS WHERE ACCT_CODE = '1110120'")), QStringLiteral("보통예금"));

    // New then Cancel drops the appended record.
    const int rows = s.records()->recordCount();
    // New appends a record to the set; Cancel drops it again and the panel falls back to a stored
    // row, so the name is no longer empty.
    s.click("bbtAdd");
    QCOMPARE(s.records()->recordCount(), rows + 1);
    s.click("bbtCancel");
    QCOMPARE(s.records()->recordCount(), rows);
    QVERIFY(!s.edit("edtAccName")->text().isEmpty());
}

void TestVAI020::duplicateCodeGoesToErrorDialog()
{
    QString label;
    // The callback receives each dialog run during the test; it keeps the error dialog's text and
    // closes it as accepted so the test goes on.
    m_dialogs->onDialog = [&](QDialog* d) {
        label = static_cast<TFrmError*>(d)->messageText();
        return int(QDialog::Accepted);
    };
    Screen s;
    show(s);
    s.search(QStringLiteral("11101"));
    s.click("bbtAdd");
    // 1110110 already exists, so the insert must fail on the key.
    s.edit("edtAccCode")->setText(QStringLiteral("1110110"));
    s.leave(s.edit("edtAccCode"), s.edit("edtAccName"));
    s.edit("edtAccName")->setText(QStringLiteral("중복"));
    s.edit("edtFindName")->setText(QStringLiteral("중복"));
    s.edit("edtLevel")->setText(QStringLiteral("5"));
    QTest::mouseClick(s.button("bbtSave"), Qt::LeftButton);
    // Exactly one dialog runs for the refused insert.
    QCOMPARE(m_dialogs->dialogsRun.size(), 1);
    QCOMPARE(label, QStringLiteral("같은 키값을 가지는 자료가 이미 존재합니다."));
    // After the refused insert the screen stays in insert with Save enabled, no transaction is
    // left open, and the existing 1110110 keeps its name.
    QCOMPARE(s.State, 3);
    QVERIFY(s.button("bbtSave")->isEnabled());
    QVERIFY(!SharedTransaction::instance().inTransaction());
    QCOMPARE(dbText(QStringLiteral("SELECT ACCT_NAME FROM VA020MS WHERE ACCT_CODE = '1110110'")), QStringLiteral("현금"));

    // Still in insert: a free code saves.
    s.edit("edtAccCode")->setText(QStringLiteral("1110160"));
    // Only the code changes; the name, search name and level typed before still stand and are
    // saved under 1110160.
    s.click("bbtSave");
    QCOMPARE(s.State, 1);
    QCOMPARE(dbText(QStringLiteral("SELECT ACCT_NAME FROM VA020MS WHERE ACCT_CODE = '1110160'")), QStringLiteral("중복"));
    // Removes the account for the other tests.
    ExecSql(QStringLiteral("DELETE FROM VA020MS WHERE ACCT_CODE = '1110160'"));
}

void TestVAI020::deleteAsksFirst()
{
    // A fresh account that no slip or rule uses, so its delete can succeed.
    ExecSql(QStringLiteral("INSERT INTO VA020MS (ACCT_CODE, P_ACCT_CODE, ACC_LEVEL, ACCT_NAME, ACCT_SNAME)"
                           " VALUES ('1110170', '1110100', '5', '지울 계정', '지울')"));
    Screen s;
    show(s);
    s.search(QStringLiteral("11101"));
    QVERIFY(s.records()->locate(QStringLiteral("ACCT_CODE"), QStringLiteral("1110170")));
    const int rows = s.RecordCount;
    // The first delete question is answered No.
    m_dialogs->yesNoAnswers = {false};
    s.click("bbtDelete");
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("선택된 자료를 삭제하시겠습니까?"));
    // After No, nothing leaves the list or the table.
    QCOMPARE(s.RecordCount, rows);
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM VA020MS WHERE ACCT_CODE = '1110170'")), 1);

    s.click("bbtDelete");  // Yes
    QCOMPARE(s.State, 1);
    QCOMPARE(s.RecordCount, rows - 1);
    // findRow returns -1 when no row of the set holds the value.
    QCOMPARE(s.records()->findRow(QStringLiteral("ACCT_CODE"), {QStringLiteral("1110170")}), -1);
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM VA020MS WHERE ACCT_CODE = '1110170'")), 0);
    // The input panel shows the row that became current.
    QCOMPARE(s.edit("edtAccCode")->text(), s.records()->fieldAsString(QStringLiteral("ACCT_CODE")));
}

void TestVAI020::deleteRefusedWhenUsed_data()
{
    QTest::addColumn<QString>("code");
    // Each row gives an account that something refers to and the statements, separated by
    // semicolons, that set the reference up; empty means the reference is already there. The third
    // row adds a fresh account and points one slip item line with no CONF_DATE at it, ordered so
    // the same line is picked on every run.
    QTest::addColumn<QString>("setup");
    // Rules only (no slip uses the account).
    QTest::newRow("rules") << "1110130" << "";
    // Slip lines, no rule.
    QTest::newRow("slip lines") << "1110110" << "";
    // Item values of a slip, without a rule.
    QTest::newRow("slip item values") << "1110180"
                                      << "INSERT INTO VA020MS (ACCT_CODE, P_ACCT_CODE, ACC_LEVEL, ACCT_NAME, ACCT_SNAME)"
                                         " VALUES ('1110180', '1110100', '5', '값만', '값만');"
                                         "UPDATE VB011DT SET ACCT_CODE = '1110180'"
                                         " WHERE (SLIP_NO, SLIP_SEQ_NO, LINEUP_NO) IN"
                                         " (SELECT SLIP_NO, SLIP_SEQ_NO, LINEUP_NO FROM VB011DT WHERE CONF_DATE IS NULL ORDER BY 1, 2, 3 LIMIT 1)";
}

void TestVAI020::deleteRefusedWhenUsed()
{
    QFETCH(QString, code);
    QFETCH(QString, setup);
    // The setup runs in the shared transaction and is committed, so the screen's own statements
    // see it.
    SharedTransaction::instance().start();
    // Slip rows are beyond the client's rights: the owner writes them.
    for (const QString& statement : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        TestDb::ownerExec(statement);
    SharedTransaction::instance().commit();
    QString label;
    m_dialogs->onDialog = [&](QDialog* d) {
        label = static_cast<TFrmError*>(d)->messageText();
        return int(QDialog::Accepted);
    };
    // The account's rules are counted first, so the end can show that the refused delete took none
    // of them.
    const int rules = dbCount(QStringLiteral("SELECT count(*) FROM VA040MS WHERE ACCT_CODE = :P0"), {code});
    Screen s;
    show(s);
    s.search(code);
    QCOMPARE(s.RecordCount, 1);
    QTest::mouseClick(s.button("bbtDelete"), Qt::LeftButton);
    // Exactly one dialog is run, and its text is the refused-delete message.
    QCOMPARE(m_dialogs->dialogsRun.size(), 1);
    QCOMPARE(label, kReferenced);
    // State, list and record set stay as they were; the account row and all its rules remain, and
    // no transaction is left open.
    QCOMPARE(s.State, 1);
    QCOMPARE(s.RecordCount, 1);
    QCOMPARE(s.records()->recordCount(), 1);
    QVERIFY(!SharedTransaction::instance().inTransaction());
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM VA020MS WHERE ACCT_CODE = :P0"), {code}), 1);
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM VA040MS WHERE ACCT_CODE = :P0"), {code}), rules);
}

void TestVAI020::fundCode()
{
    Screen s;
    show(s);
    // The fund code is edited on 1110130, found by its full code.
    s.search(QStringLiteral("1110130"));
    s.click("bbtEdit");
    // A full code is looked up when the field is left; one match needs no window.
    s.edit("edtFND_USG_CD")->setText(QStringLiteral("2300"));
    // A full four-character code is looked up on leaving the field and fills the name.
    s.leave(s.edit("edtFND_USG_CD"), s.edit("edtEngName"));
    QVERIFY(m_dialogs->dialogsRun.isEmpty());
    QCOMPARE(s.edit("edtFND_USG_NM")->text(), QStringLiteral("일반경비 지급"));
    // Fewer than four characters name no fund.
    s.edit("edtFND_USG_CD")->setText(QStringLiteral("23"));
    // The name empties as soon as the code text changes, without leaving the field.
    QVERIFY(s.edit("edtFND_USG_NM")->text().isEmpty());
    // A name part offers the matching codes; the chosen one fills both fields.
    m_dialogs->onDialog = [](QDialog*) { return int(QDialog::Accepted); };
    // This text is no code, so leaving the field runs the lookup window; the accepting callback
    // takes its choice, here 2100 with its name.
    s.edit("edtFND_USG_CD")->setText(QStringLiteral("지급"));
    s.leave(s.edit("edtFND_USG_CD"), s.edit("edtEngName"));
    QCOMPARE(m_dialogs->dialogsRun.size(), 1);
    QCOMPARE(s.edit("edtFND_USG_CD")->text(), QStringLiteral("2100"));
    QCOMPARE(s.edit("edtFND_USG_NM")->text(), QStringLiteral("인건비 지급"));

    // Whatever code text stands is saved.
    m_dialogs->onDialog = [](QDialog*) { return int(QDialog::Rejected); };
    // The callback now rejects any window; 99 is saved as typed although it names no fund.
    s.edit("edtFND_USG_CD")->setText(QStringLiteral("99"));
    s.click("bbtSave");
    QCOMPARE(s.State, 1);
    QCOMPARE(dbText(QStringLiteral("SELECT FND_USG_CD FROM VA020MS WHERE ACCT_CODE = '1110130'")), QStringLiteral("99"));
    // Puts the fund code back to NULL for the other tests.
    ExecSql(QStringLiteral("UPDATE VA020MS SET FND_USG_CD = NULL WHERE ACCT_CODE = '1110130'"));
}

void TestVAI020::openedFromMenu()
{
    QWidget* screen = nullptr;
    // Scans the shell's dispatch table for this screen's program id and builds the screen through
    // the entry's factory; if several entries matched, the last one's screen would be kept.
    for (const TfrmV0Main::DispatchEntry& entry : TfrmV0Main::dispatchTable())
        if (QLatin1String(entry.programId) == QLatin1String("VAI020") && entry.create)
            screen = entry.create();
    // qobject_cast returns null for a null pointer or another class, so this fails when no entry
    // matched or the factory built something else.
    QVERIFY(qobject_cast<TfrmVAI020*>(screen));
    QCOMPARE(screen->windowTitle(), QStringLiteral("계정코드 등록(VAI020)"));
    QCOMPARE(screen->objectName(), QStringLiteral("frmVAI020"));
    // The test owns the created screen and deletes it.
    delete screen;
}

// TV_TEST_MAIN supplies main for this test class; the .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
TV_TEST_MAIN(TestVAI020)
#include "tst_vai020.moc"
