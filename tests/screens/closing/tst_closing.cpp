// The closing screens against the database's calendar and closing functions:
// periods saved, refused and deleted (VKI010), days and months closed and
// reopened by double-clicks with the month-end work rolled back on failure
// (VKI020), the closing state of a month per period (VKI025), and the
// carry-forward of a period's balances (VKI030).
#include "common/Db.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/closing/VKI010.h"
#include "screens/closing/VKI020.h"
#include "screens/closing/VKI025.h"
#include "screens/closing/VKI030.h"
#include "screens/closing/VKI090.h"
#include "common/HandOver.h"
#include "common/ProcCall.h"
#include "shell/V0Main.h"
#include "support/DemoDay.h"
#include "support/ScriptedDialogs.h"
#include "support/Books.h"
#include "support/TestDb.h"
#include "support/ScreenUnderTest.h"
#include "support/TestMain.h"
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The message a screen shows when a save fails, with the database's reason appended after it, so
// cases check it with startsWith rather than equality.
const QString kNotSaved = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
// The start of the message VKI020 shows when the month-end work fails; failedMonthCloseRollsBack
// compares only this prefix.
const QString kMonthFailed = QStringLiteral("월마감 작업중 오류가 발생하였습니다. 다시작업 하세요.!");

// A screen with its controls found by name, shown and active as in use.
template <typename Base>
class Screen : public ScreenUnderTest<Base> {
public:
    using ScreenUnderTest<Base>::get;
    using ScreenUnderTest<Base>::click;
    // Double-clicks the cell of a record's column, as the user does.
    void doubleClick(const char* gridName, int row, const QString& field)
    {
        // The grid is looked up by object name, and the column is found from the field name, so a
        // reordered column still gets the right cell.
        auto* grid = this->template get<DataGrid>(gridName);
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->columnOf(field)));
        // visualRect gives viewport coordinates, so the double-click goes to the viewport at the
        // cell's centre, as a real mouse event would.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

using PeriodScreen = Screen<TfrmVKI010>;
using ClosingScreen = Screen<TfrmVKI020>;
using StatusScreen = Screen<TfrmVKI025>;
using CarryScreen = Screen<TfrmVKI030>;

// Reads the first column of the first row as text; a NULL result, such as string_agg over no rows,
// comes back as an empty string.
QString dbText(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params).toString();
}

// The count or number in the first column; a NULL result such as max over no rows becomes 0
// through QVariant::toInt.
int dbCount(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params).toInt();
}

// A period with its calendar, as the period screen leaves it.
void makePeriod(int session, const QString& from, const QString& to)
{
    // The database function takes the period number, first and last day, a summary, an address and
    // an employee number, and builds the period together with its months and days.
    const QString answer = dbText(QStringLiteral("SELECT pr_v_calender(:P0, :P1, :P2, :P3, :P4, :P5)"),
                                  {QString::number(session), from, to, QStringLiteral("시험 기수"),
                                   QStringLiteral("127.0.0.1"), QStringLiteral("1001")});
    // Any answer not starting with 'T' is a refusal; qFatal stops the whole run, because later
    // cases rely on these periods existing.
    if (!answer.startsWith(QLatin1Char('T')))
        qFatal("period %d not made: %s", session, qPrintable(answer));
}

// "Y"/"N" of every day of a month, in day order.
QString dayFlags(int session, const QString& month)
{
    // One character per day in day order; for example, a 31-day month with only day 5 closed reads
    // "NNNNY" followed by 26 'N'.
    return dbText(QStringLiteral("SELECT string_agg(close_yn, '' ORDER BY day) FROM vi011dt "
                                 "WHERE session_id = :P0 AND y_month = :P1"),
                  {session, month});
}

QString monthFlag(int session, const QString& month)
{
    // The closing flag of a single month row of the period.
    return dbText(QStringLiteral("SELECT close_yn FROM vi011ms WHERE session_id = :P0 AND y_month = :P1"),
                  {session, month});
}

// The flags a list shows, one character per record.
QString listFlags(RecordSet* set)
{
    // Reads each record by index, so the result lines up with dayFlags only while the list is kept
    // in day order.
    QString flags;
    for (int row = 0; row < set->recordCount(); ++row)
        flags += set->fieldAsString(row, QStringLiteral("CLOSE_YN"));
    return flags;
}

}  // namespace

// QtTest runs the private slots in declaration order, and every case shares one database, so rows
// written by an earlier case stay in place. For example, period 44 from savedPeriodHasItsCalendar
// is still there when carryForwardRefused looks up the highest period number. The VKI020 cases
// each work on a different month of period 40 so that they do not disturb one another.
class TestClosing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Releases the test database once every case has run.
    void cleanupTestCase() { m_db.reset(); }
    // Each case gets fresh scripted dialogs, so shown texts start empty and no yes/no answers are
    // queued. A question with no queued answer is treated as yes, as the deletions and
    // carry-forward runs below rely on.
    void init() { m_dialogs = std::make_unique<ScriptedDialogs>(); }
    void cleanup()
    {
        // The dialogs go first, then the case must not leave the shared transaction open. A screen
        // that neither committed nor rolled back would otherwise carry its work into later cases.
        m_dialogs.reset();
        QVERIFY(!SharedTransaction::instance().inTransaction());
    }

    // VKI010
    void periodsListed();
    // Each _data slot supplies the rows for the slot of the same name that follows it.
    void periodInputRefused_data();
    void periodInputRefused();
    void savedPeriodHasItsCalendar();
    void refusedPeriodLeavesTheList_data();
    void refusedPeriodLeavesTheList();
    void editKeepsThePeriodNumber();
    void deleteRefused_data();
    void deleteRefused();
    void deleteRemovesThePeriod();

    // VKI020
    void periodsNewestFirst();
    void monthsAndDaysOfThePeriod();
    void dayToggleOnlyOnTheFlagColumn();
    void closingAMonthClosesAllItsDays();
    void reopenAnsweredNoChangesNothing();
    void reopeningADayReopensItsMonth();
    void failedMonthCloseRollsBack();

    // VKI025
    void closingStateOfAMonth();
    void monthMustBeAMonth();

    // VKI030
    void carryForwardAsksAndShowsTheResult();
    void carryForwardAgain();
    void carryForwardRefused();

    // VKI090
    void historyOfAHandedOverSlip();
    void historyFilters();

    void everyScreenOpensFromTheMenu();

private:
    // Owns the database for the whole run; ownerExec is used for writes the screens do not make
    // themselves, such as setting flags directly or adding a trigger.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestClosing::initTestCase()
{
    // Built once in initTestCase, not per case, which is why state carries from case to case.
    m_db = std::make_unique<TestDatabase>();
    // Periods of their own for the closing cases, after the demo's three.
    makePeriod(40, QStringLiteral("2040-01-01"), QStringLiteral("2040-12-31"));
    // 2040 is a leap year and 2041 is not, which gives the 29-day February and the 365-day
    // calendar checked later.
    makePeriod(41, QStringLiteral("2041-01-01"), QStringLiteral("2041-12-31"));
}

// --- VKI010 ----------------------------------------------------------------------------

void TestClosing::periodsListed()
{
    // The period screen lists every period, with the inputs following the current record.
    PeriodScreen s;
    s.click("bbtSearch");
    RecordSet* set = s.records();
    // The list is not filtered: it holds one record per vi010ms row.
    QCOMPARE(s.RecordCount, dbCount(QStringLiteral("SELECT count(*) FROM vi010ms")));
    // After a search the current record is the demo term two years back, the first record of the
    // list.
    QCOMPARE(set->fieldAsString(QStringLiteral("SESSION_ID")), Demo::term(-2));
    // The current row fills the inputs: dates into the masks, the flag, the notes.
    QCOMPARE(s.get("Edit1")->text(), Demo::term(-2));
    QCOMPARE(s.get("MaskEdit2")->text(), Demo::iso(Demo::date(-2, 1, 1)));
    QCOMPARE(s.get("MaskEdit3")->text(), Demo::iso(Demo::date(-2, 12, 31)));
    // That older term is closed, and its flag is shown but cannot be edited.
    QCOMPARE(s.get("Edit4")->text(), QStringLiteral("Y"));
    QVERIFY(!s.get("Edit4")->isEnabled());
    QCOMPARE(s.get<QPlainTextEdit>("Memo1")->toPlainText(), set->fieldAsString(QStringLiteral("SUMMARY")));
    // Moving the record set's current record refills the inputs, here with the open current term.
    QVERIFY(set->locate(QStringLiteral("SESSION_ID"), Demo::term().toInt()));
    QCOMPARE(s.get("Edit1")->text(), Demo::term());
    QCOMPARE(s.get("Edit4")->text(), QStringLiteral("N"));
    // This screen offers no printing or export.
    for (const char* hidden : {"bbtPrint", "bbtPreview", "bbtExcel"})
        QVERIFY(s.get<QPushButton>(hidden)->isHidden());
}

void TestClosing::periodInputRefused_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row gives a period number, a start date, the single message expected and the widget
    // that should then hold focus. The number checks apply before the date check.
    QTest::newRow("no number") << "" << "20500101" << "기수를 입력하세요.!" << "Edit1";
    QTest::newRow("a letter") << "5a" << "20500101" << "기수는 숫자만 입력이 가능합니다.!" << "Edit1";
    // A sign or a decimal point is refused, so only plain digits count as a number.
    QTest::newRow("a sign") << "-5" << "20500101" << "기수는 숫자만 입력이 가능합니다.!" << "Edit1";
    QTest::newRow("a point") << "5.1" << "20500101" << "기수는 숫자만 입력이 가능합니다.!" << "Edit1";
    // 30 February does not exist, so the date check fails and focus goes to the start-date mask.
    QTest::newRow("no such day") << "50" << "20500230" << "날짜를 바르게 입력하십시오." << "MaskEdit2";
    // The current demo term already exists, so its number is refused.
    QTest::newRow("number in use") << Demo::term() << "20500101" << "이미 등록된 기수입니다.!" << "Edit1";
}

void TestClosing::periodInputRefused()
{
    QFETCH(QString, session);
    QFETCH(QString, from);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // The count is taken before the screen opens, to prove the refused save wrote nothing.
    const int periods = dbCount(QStringLiteral("SELECT count(*) FROM vi010ms"));
    PeriodScreen s;
    s.click("bbtSearch");
    s.click("bbtAdd");
    s.get("Edit1")->setText(session);
    s.get("MaskEdit2")->setText(from);
    // A valid end date, so that only the field named in the row can cause the refusal.
    s.get("MaskEdit3")->setText(QStringLiteral("20501231"));
    s.click("bbtSave");
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    // get takes a const char*, hence the conversion of the row's widget name.
    QCOMPARE(QApplication::focusWidget(), s.get(focus.toLatin1().constData()));
    // Nothing reached the database; the screen stays in insert.
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi010ms")), periods);
    QCOMPARE(s.state(), 3);
}

void TestClosing::savedPeriodHasItsCalendar()
{
    PeriodScreen s;
    s.click("bbtSearch");
    const int rows = s.RecordCount;
    s.click("bbtAdd");
    // Add starts with an empty number.
    QVERIFY(s.get("Edit1")->text().isEmpty());
    s.get("Edit1")->setText(QStringLiteral("44"));
    s.get("MaskEdit2")->setText(QStringLiteral("20440101"));
    s.get("MaskEdit3")->setText(QStringLiteral("20441231"));
    // The surrounding spaces are trimmed away before saving, as the SUMMARY check below shows.
    s.get<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("  제44기  "));
    s.click("bbtSave");
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('\n'))));
    // A successful save returns the screen to browsing, and the new period becomes the current
    // record.
    QCOMPARE(s.state(), 1);
    QCOMPARE(s.RecordCount, rows + 1);
    RecordSet* set = s.records();
    QCOMPARE(set->fieldAsString(QStringLiteral("SESSION_ID")), QStringLiteral("44"));
    QCOMPARE(set->fieldAsDate(QStringLiteral("ST_DATE")), QDate(2044, 1, 1));
    QCOMPARE(set->fieldAsDate(QStringLiteral("ED_DATE")), QDate(2044, 12, 31));
    QCOMPARE(set->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("N"));
    QCOMPARE(set->fieldAsString(QStringLiteral("SUMMARY")), QStringLiteral("제44기"));
    // The database built the calendar: twelve months, every day of a leap year, all open.
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi011ms WHERE session_id = 44")), 12);
    // 2044 is a leap year, so 366 days.
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi011dt WHERE session_id = 44")), 366);
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi011dt WHERE session_id = 44 AND close_yn <> 'N'")), 0);
    // The saving user's employee number is stored on the period; 1001 is expected for the test
    // session.
    QCOMPARE(dbText(QStringLiteral("SELECT u_emp_no FROM vi010ms WHERE session_id = 44")), QStringLiteral("1001"));
}

void TestClosing::refusedPeriodLeavesTheList_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The end falls before the start.
    QTest::newRow("ends before it starts") << "20351231" << "20350101";
    // From the start of the demo month to the end of the following month, dates an existing demo
    // period already covers.
    QTest::newRow("overlaps a period") << Demo::monthStart().toString(QStringLiteral("yyyyMMdd"))
                                       << Demo::monthEnd(1).toString(QStringLiteral("yyyyMMdd"));
}

void TestClosing::refusedPeriodLeavesTheList()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    PeriodScreen s;
    s.click("bbtSearch");
    const int rows = s.RecordCount;
    s.click("bbtAdd");
    // Period 35 is otherwise unused, so any row for it would come from this save.
    s.get("Edit1")->setText(QStringLiteral("35"));
    s.get("MaskEdit2")->setText(from);
    s.get("MaskEdit3")->setText(to);
    s.click("bbtSave");
    QCOMPARE(m_dialogs->shown.size(), 1);
    QVERIFY(m_dialogs->lastText().startsWith(kNotSaved));
    // Text beyond the prefix shows that the database supplied a reason.
    QVERIFY(m_dialogs->lastText().size() > kNotSaved.size());  // the database's reason
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi010ms WHERE session_id = 35")), 0);
    // The refusal leaves no calendar behind either.
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi011dt WHERE session_id = 35")), 0);
    // Still the row being entered; Cancel leaves the list as it was.
    QCOMPARE(s.state(), 3);
    // Cancel drops the unsaved row, so the list returns to its earlier count without 35.
    s.click("bbtCancel");
    QCOMPARE(s.records()->recordCount(), rows);
    QCOMPARE(s.records()->findRow(QStringLiteral("SESSION_ID"), {35}), -1);
}

void TestClosing::editKeepsThePeriodNumber()
{
    PeriodScreen s;
    s.click("bbtSearch");
    const int rows = s.RecordCount;
    // Period 41, made in initTestCase.
    QVERIFY(s.records()->locate(QStringLiteral("SESSION_ID"), 41));
    s.click("bbtEdit");
    // Edit puts focus on the start date, because the number cannot be changed.
    QCOMPARE(QApplication::focusWidget(), s.get("MaskEdit2"));
    // The number names the period being changed: it cannot be typed over.
    QVERIFY(!s.get("Edit1")->isEnabled());
    s.get<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("제41기 수정"));
    s.click("bbtSave");
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('\n'))));
    QCOMPARE(s.RecordCount, rows);
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("SUMMARY")), QStringLiteral("제41기 수정"));
    QCOMPARE(dbText(QStringLiteral("SELECT summary FROM vi010ms WHERE session_id = 41")), QStringLiteral("제41기 수정"));
    // Changing only the summary leaves the 365-day calendar as it was.
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi011dt WHERE session_id = 41")), 365);
    // A new period may be numbered again.
    s.click("bbtAdd");
    QVERIFY(s.get("Edit1")->isEnabled());
    s.click("bbtCancel");
}

void TestClosing::deleteRefused_data()
{
    QTest::addColumn<int>("session");
    QTest::addColumn<QString>("message");
    // Period 26 is expected to be closed in the demo data.
    QTest::newRow("closed period") << 26 << "마감된 기수는 삭제하실수 없습니다.!";
    // Period 42 stays open but has one closed day, which is checked separately.
    QTest::newRow("one closed day") << 42 << "일자별 마감된 기수는 삭제하실수 없습니다.!";
}

void TestClosing::deleteRefused()
{
    QFETCH(int, session);
    QFETCH(QString, message);
    // Period 42 is made only when it is absent, so the case can run again against the same
    // database.
    if (session == 42 && !dbCount(QStringLiteral("SELECT count(*) FROM vi010ms WHERE session_id = 42"))) {
        makePeriod(42, QStringLiteral("2042-01-01"), QStringLiteral("2042-12-31"));
        // Closes only 15 March 2042, directly as the owner, without going through the closing
        // screen.
        m_db->ownerExec(QStringLiteral("UPDATE vi011dt SET close_yn = 'Y' WHERE session_id = 42 AND y_month = '204203' AND day = '15'"));
    }
    PeriodScreen s;
    s.click("bbtSearch");
    const int rows = s.RecordCount;
    QVERIFY(s.records()->locate(QStringLiteral("SESSION_ID"), session));
    s.click("bbtDelete");
    // The deletion question comes first and is answered yes by default; the refusal follows it.
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?"), message}));
    // Nothing left the list or the database, and the current record stays on the refused period.
    QCOMPARE(s.RecordCount, rows);
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("SESSION_ID")), QString::number(session));
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi010ms WHERE session_id = :P0"), {session}), 1);
}

void TestClosing::deleteRemovesThePeriod()
{
    // A fresh period made here, so this case does not depend on the periods other cases use.
    makePeriod(43, QStringLiteral("2043-01-01"), QStringLiteral("2043-12-31"));
    PeriodScreen s;
    s.click("bbtSearch");
    const int rows = s.RecordCount;
    QVERIFY(s.records()->locate(QStringLiteral("SESSION_ID"), 43));

    // No: nothing is deleted.
    m_dialogs->yesNoAnswers = {false};
    s.click("bbtDelete");
    QCOMPARE(s.RecordCount, rows);
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi010ms WHERE session_id = 43")), 1);

    // No answer is queued any more, so this second question is answered yes.
    s.click("bbtDelete");
    // Only the two deletion questions appear, with no error after the second.
    QCOMPARE(m_dialogs->shown.size(), 2);
    QCOMPARE(s.RecordCount, rows - 1);
    QCOMPARE(s.records()->findRow(QStringLiteral("SESSION_ID"), {43}), -1);
    // The period, its months and its days all go with the deletion.
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi010ms WHERE session_id = 43")), 0);
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi011ms WHERE session_id = 43")), 0);
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi011dt WHERE session_id = 43")), 0);
}

// --- VKI020 ----------------------------------------------------------------------------

void TestClosing::periodsNewestFirst()
{
    // The closing screen fills its period list when it opens, without a search.
    ClosingScreen s;
    auto* periods = s.get<QComboBox>("ComboBox1");
    QStringList shown;
    for (int i = 0; i < periods->count(); ++i)
        shown << periods->itemText(i);
    QStringList expected;
    // The expected order, taken straight from the database with the highest number first.
    QSqlQuery q = RunQuery(QStringLiteral("SELECT session_id FROM vi010ms ORDER BY session_id DESC"));
    while (q.next())
        expected << q.value(0).toString();
    QCOMPARE(shown, expected);
    // it opens on the period of today
    QCOMPARE(periods->currentText(), Db::scalar(QStringLiteral("SELECT session_id FROM vi010ms WHERE CAST(:P0 AS DATE) BETWEEN st_date AND ed_date"),
                                                {QDate::currentDate().toString(Qt::ISODate)})
                                         .toString());
    // Only Search, Cancel and Close.
    for (const char* hidden : {"bbtSave", "bbtAdd", "bbtEdit", "bbtDelete", "bbtPrint", "bbtPreview", "bbtExcel"})
        QVERIFY(s.get<QPushButton>(hidden)->isHidden());
}

void TestClosing::monthsAndDaysOfThePeriod()
{
    ClosingScreen s;
    // Period 40 is chosen by its text in the list.
    s.get<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("40"));
    s.click("bbtSearch");
    RecordSet* months = s.months();
    QCOMPARE(months->recordCount(), 12);
    // The months list opens on January 2040, and the days list shows that month's 31 days.
    QCOMPARE(months->fieldAsString(QStringLiteral("Y_MONTH")), QStringLiteral("204001"));
    QCOMPARE(s.days()->recordCount(), 31);
    // The days list follows the current month; index 1 is February 2040, which has 29 days.
    months->moveTo(1);
    QCOMPARE(s.days()->recordCount(), 29);  // February of a leap year
    QCOMPARE(s.days()->fieldAsString(QStringLiteral("DAY")), QStringLiteral("01"));
    // RecordCount counts the days list, not the months list.
    QCOMPARE(s.RecordCount, 29);
    // An open day shows no closing date.
    QVERIFY(s.days()->isNull(QStringLiteral("U_DATE")));
}

void TestClosing::dayToggleOnlyOnTheFlagColumn()
{
    ClosingScreen s;
    s.get<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("40"));
    s.click("bbtSearch");
    // Row indexes are zero-based, so row 4 below is day 5.
    s.months()->moveTo(2);  // 204003
    // Double-clicking the day or closing-date columns must not change any flag.
    for (const QString& field : {QStringLiteral("DAY"), QStringLiteral("U_DATE")})
        s.doubleClick("RealDBGrid1", 4, field);
    QCOMPARE(dayFlags(40, QStringLiteral("204003")), QString(31, QLatin1Char('N')));

    // Only the flag column toggles; day 5 closes, giving "NNNNY" followed by 26 'N'.
    s.doubleClick("RealDBGrid1", 4, QStringLiteral("CLOSE_YN"));
    QVERIFY(m_dialogs->shown.isEmpty());  // closing a day asks nothing
    QCOMPARE(dayFlags(40, QStringLiteral("204003")), QStringLiteral("NNNNY") + QString(26, QLatin1Char('N')));
    QCOMPARE(listFlags(s.days()), dayFlags(40, QStringLiteral("204003")));
    // After the refresh the current day is still day 5, which now has a closing date, and the
    // month has not moved.
    QCOMPARE(s.days()->fieldAsString(QStringLiteral("DAY")), QStringLiteral("05"));
    QVERIFY(!s.days()->isNull(QStringLiteral("U_DATE")));
    QCOMPARE(s.months()->fieldAsString(QStringLiteral("Y_MONTH")), QStringLiteral("204003"));

    // Again: open.
    s.doubleClick("RealDBGrid1", 4, QStringLiteral("CLOSE_YN"));
    QCOMPARE(dayFlags(40, QStringLiteral("204003")), QString(31, QLatin1Char('N')));
    QVERIFY(s.days()->isNull(QStringLiteral("U_DATE")));
}

void TestClosing::closingAMonthClosesAllItsDays()
{
    // Days 2 and 3 of April are already closed, so the month close has to handle closed and open
    // days alike.
    m_db->ownerExec(QStringLiteral("UPDATE vi011dt SET close_yn = 'Y' WHERE session_id = 40 AND y_month = '204004' AND day IN ('02', '03')"));
    ClosingScreen s;
    s.get<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("40"));
    s.click("bbtSearch");
    s.months()->moveTo(3);  // 204004
    // RealDBGrid2 is the months grid; row 3 is April 2040, and closing a month asks nothing.
    s.doubleClick("RealDBGrid2", 3, QStringLiteral("CLOSE_YN"));
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('\n'))));
    QCOMPARE(monthFlag(40, QStringLiteral("204004")), QStringLiteral("Y"));
    QCOMPARE(dayFlags(40, QStringLiteral("204004")), QString(30, QLatin1Char('Y')));
    // The lists show it, on the same month.
    QCOMPARE(s.months()->fieldAsString(QStringLiteral("Y_MONTH")), QStringLiteral("204004"));
    QCOMPARE(s.months()->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("Y"));
    QVERIFY(!s.months()->isNull(QStringLiteral("U_DATE")));
    // April has 30 days, and every one ends up closed in the list as well as in the database.
    QCOMPARE(listFlags(s.days()), QString(30, QLatin1Char('Y')));
}

void TestClosing::reopenAnsweredNoChangesNothing()
{
    ClosingScreen s;
    s.get<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("40"));
    s.click("bbtSearch");
    s.months()->moveTo(4);  // 204005
    // The first double-click closes May with no question asked.
    s.doubleClick("RealDBGrid2", 4, QStringLiteral("CLOSE_YN"));
    QCOMPARE(monthFlag(40, QStringLiteral("204005")), QStringLiteral("Y"));

    // Reopening a closed month asks first; answering no leaves the month and all 31 days closed.
    m_dialogs->yesNoAnswers = {false};
    s.doubleClick("RealDBGrid2", 4, QStringLiteral("CLOSE_YN"));
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("마감된 월을 해제하시겠습니까?")});
    QCOMPARE(monthFlag(40, QStringLiteral("204005")), QStringLiteral("Y"));
    QCOMPARE(dayFlags(40, QStringLiteral("204005")), QString(31, QLatin1Char('Y')));
    QCOMPARE(s.months()->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("Y"));

    // Yes reopens the month and its days.
    s.doubleClick("RealDBGrid2", 4, QStringLiteral("CLOSE_YN"));
    QCOMPARE(monthFlag(40, QStringLiteral("204005")), QStringLiteral("N"));
    QCOMPARE(dayFlags(40, QStringLiteral("204005")), QString(31, QLatin1Char('N')));
    QCOMPARE(listFlags(s.days()), QString(31, QLatin1Char('N')));
}

void TestClosing::reopeningADayReopensItsMonth()
{
    ClosingScreen s;
    s.get<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("40"));
    s.click("bbtSearch");
    s.months()->moveTo(5);  // 204006
    // Closes June, which closes all 30 of its days.
    s.doubleClick("RealDBGrid2", 5, QStringLiteral("CLOSE_YN"));
    QCOMPARE(monthFlag(40, QStringLiteral("204006")), QStringLiteral("Y"));

    // Reopening day 10 (row 9 of the days grid) asks nothing.
    s.doubleClick("RealDBGrid1", 9, QStringLiteral("CLOSE_YN"));
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('\n'))));
    QCOMPARE(s.days()->fieldAsString(QStringLiteral("DAY")), QStringLiteral("10"));
    QCOMPARE(s.days()->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("N"));
    QCOMPARE(s.months()->fieldAsString(QStringLiteral("Y_MONTH")), QStringLiteral("204006"));
    // The month reopens with the day, and its closing date is cleared.
    QCOMPARE(s.months()->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("N"));
    QVERIFY(s.months()->isNull(QStringLiteral("U_DATE")));
    QCOMPARE(monthFlag(40, QStringLiteral("204006")), QStringLiteral("N"));
    // Only day 10 reopens: 9 'Y', one 'N' and 20 'Y' make June's 30 days.
    QCOMPARE(dayFlags(40, QStringLiteral("204006")), QString(9, QLatin1Char('Y')) + QStringLiteral("N") + QString(20, QLatin1Char('Y')));
}

void TestClosing::failedMonthCloseRollsBack()
{
    // Day 1 of July is closed beforehand, so the rollback must bring it back to 'Y' rather than
    // leave it 'N'.
    m_db->ownerExec(QStringLiteral("UPDATE vi011dt SET close_yn = 'Y' WHERE session_id = 40 AND y_month = '204007' AND day = '01'"));
    // The month-end work fails in the database, after the flags were set.
    m_db->ownerExec(QStringLiteral(
        "CREATE FUNCTION refuse_month_close() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'month-end work failed'; END $$"));
    // Fires only when July 2040 is set to closed, so the failure comes after the screen's update
    // of the month row.
    m_db->ownerExec(QStringLiteral(
        "CREATE TRIGGER refuse_close AFTER UPDATE ON vi011ms FOR EACH ROW "
        "WHEN (NEW.y_month = '204007' AND NEW.close_yn = 'Y') EXECUTE FUNCTION refuse_month_close()"));
    ClosingScreen s;
    s.get<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("40"));
    s.click("bbtSearch");
    s.months()->moveTo(6);  // 204007
    // The double-click on July in the months grid triggers the failing close.
    s.doubleClick("RealDBGrid2", 6, QStringLiteral("CLOSE_YN"));
    // The trigger is dropped before any check, because a failing QCOMPARE returns early and would
    // otherwise leave it for later cases. The trigger goes before the function it uses.
    m_db->ownerExec(QStringLiteral("DROP TRIGGER refuse_close ON vi011ms"));
    m_db->ownerExec(QStringLiteral("DROP FUNCTION refuse_month_close()"));

    // The failure message is the only dialog shown.
    QCOMPARE(m_dialogs->shown.size(), 1);
    QVERIFY(m_dialogs->lastText().startsWith(kMonthFailed));
    QCOMPARE(monthFlag(40, QStringLiteral("204007")), QStringLiteral("N"));
    // Everything is rolled back: day 1 keeps its earlier 'Y', and the other 30 days and the month
    // stay open.
    QCOMPARE(dayFlags(40, QStringLiteral("204007")), QStringLiteral("Y") + QString(30, QLatin1Char('N')));
    // The lists are reloaded to match the database after the failure.
    QCOMPARE(s.months()->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("N"));
    QCOMPARE(listFlags(s.days()), QStringLiteral("Y") + QString(30, QLatin1Char('N')));
}

// --- VKI025 ----------------------------------------------------------------------------

void TestClosing::closingStateOfAMonth()
{
    StatusScreen s;
    // The current month, as the mask shows it.
    QCOMPARE(s.get("MaskEdit1")->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    // Closes February 2041 of period 41 directly, so the screen has a closed month to show.
    m_db->ownerExec(QStringLiteral("UPDATE vi011ms SET close_yn = 'Y' WHERE session_id = 41 AND y_month = '204102'"));
    // Typed as six digits; the mask supplies the dash.
    s.get("MaskEdit1")->setText(QStringLiteral("204102"));
    s.click("bbtSearch");
    RecordSet* set = s.records();
    // One record per period, whether or not the period contains the month.
    QCOMPARE(s.RecordCount, dbCount(QStringLiteral("SELECT count(*) FROM vi010ms")));
    QVERIFY(set->locate(QStringLiteral("SESSION_ID"), 41));
    QCOMPARE(set->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("Y"));
    QCOMPARE(set->fieldAsDate(QStringLiteral("ST_DATE")), QDate(2041, 1, 1));
    // A period that does not hold the month shows no state.
    QVERIFY(set->locate(QStringLiteral("SESSION_ID"), 40));
    // Period 40 does not contain February 2041, so its flag is NULL.
    QVERIFY(set->isNull(QStringLiteral("CLOSE_YN")));

    s.get("MaskEdit1")->setText(QStringLiteral("204103"));
    // Cancel goes back to the search conditions before searching again with March, which is still
    // open.
    s.click("bbtCancel");
    s.click("bbtSearch");
    QVERIFY(s.records()->locate(QStringLiteral("SESSION_ID"), 41));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("N"));
}

void TestClosing::monthMustBeAMonth()
{
    StatusScreen s;
    // A thirteenth month is refused before any search runs.
    s.get("MaskEdit1")->setText(QStringLiteral("204113"));
    s.click("bbtSearch");
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("마감월을 바르게 입력하십시오.")});
    // Back on the search conditions, to put the month right.
    QCOMPARE(s.state(), 0);
    QVERIFY(s.get("MaskEdit1")->isEnabled());
    QVERIFY(s.get<QPushButton>("bbtSearch")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), s.get("MaskEdit1"));
    // The result set is never opened.
    QVERIFY(!s.records()->isOpen());
}

// --- VKI030 ----------------------------------------------------------------------------

void TestClosing::carryForwardAsksAndShowsTheResult()
{
    CarryScreen s;
    // Running the carry-forward is possible only once the list has been searched.
    QVERIFY(!s.get<QPushButton>("btnRun")->isEnabled());
    s.click("bbtSearch");
    QVERIFY(s.get<QPushButton>("btnRun")->isEnabled());
    // The current demo term has not been carried and is not closed.
    QVERIFY(s.records()->locate(QStringLiteral("SESSION_ID"), Demo::term().toInt()));
    QVERIFY(s.records()->isNull(QStringLiteral("RUN_DATE")));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("CLOSE_YN")), QStringLiteral("N"));

    // Answering no to the question, which names the term, writes nothing to vi012ms.
    m_dialogs->yesNoAnswers = {false};
    s.click("btnRun");
    QCOMPARE(m_dialogs->texts(), QStringList{Demo::term() + QStringLiteral("기 잔액을 다음 기수로 이월하시겠습니까?")});
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi012ms WHERE session_id = :P0"), {Demo::term()}), 0);

    // Clears the shown texts, so the count below covers only this run: the question and the
    // result.
    m_dialogs->clear();
    s.click("btnRun");
    QCOMPARE(m_dialogs->shown.size(), 2);
    // The database's account of the run, without its success mark.
    QCOMPARE(m_dialogs->lastText(), dbText(QStringLiteral("SELECT result FROM vi012ms WHERE session_id = :P0"), {Demo::term()}));
    // The result text must not be empty, so the comparison proves something.
    QVERIFY(!m_dialogs->lastText().isEmpty());
    // The list shows when, staying on the period.
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("SESSION_ID")), Demo::term());
    QVERIFY(!s.records()->isNull(QStringLiteral("RUN_DATE")));

    // Run again through the first button: refused, pointing at the second.
    m_dialogs->clear();
    // A term already carried is refused by Run, and the message points to Rerun.
    s.click("btnRun");
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("이미 이월된 기수입니다. 이월작업 재실행으로 다시 이월하십시오.!")});
}

void TestClosing::carryForwardAgain()
{
    CarryScreen s;
    s.click("bbtSearch");
    // The next term has never been carried, so Rerun refuses it and writes nothing.
    QVERIFY(s.records()->locate(QStringLiteral("SESSION_ID"), Demo::term(1).toInt()));
    s.click("btnRerun");
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("이월되지 않은 기수입니다. 이월작업 실행으로 먼저 이월하십시오.!")});
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi012ms WHERE session_id = :P0"), {Demo::term(1)}), 0);

    // The term two years back was carried at its year's end.
    QVERIFY(s.records()->locate(QStringLiteral("SESSION_ID"), Demo::term(-2).toInt()));
    // Its earlier run date, kept to compare with the run below.
    const QDateTime before = s.records()->value(QStringLiteral("RUN_DATE")).toDateTime();
    QVERIFY(before.isValid());
    m_dialogs->clear();
    // Answering no to the rerun question leaves the run date unchanged.
    m_dialogs->yesNoAnswers = {false};
    s.click("btnRerun");
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("이미 이월된 기수입니다. 다시 이월하시겠습니까?")});
    QCOMPARE(s.records()->value(QStringLiteral("RUN_DATE")).toDateTime(), before);

    m_dialogs->clear();
    // With no queued answer the rerun goes ahead, showing the question and then the database's
    // result.
    s.click("btnRerun");
    QCOMPARE(m_dialogs->shown.size(), 2);
    QCOMPARE(m_dialogs->lastText(), dbText(QStringLiteral("SELECT result FROM vi012ms WHERE session_id = :P0"), {Demo::term(-2)}));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("SESSION_ID")), Demo::term(-2));
    // The new run must be stamped later than the earlier one.
    QVERIFY(s.records()->value(QStringLiteral("RUN_DATE")).toDateTime() > before);
}

void TestClosing::carryForwardRefused()
{
    // The last period has no next one to carry into.
    const int last = dbCount(QStringLiteral("SELECT max(session_id) FROM vi010ms"));
    CarryScreen s;
    s.click("bbtSearch");
    QVERIFY(s.records()->locate(QStringLiteral("SESSION_ID"), last));
    // The default yes lets the run reach the database, which refuses it; the second dialog is the
    // not-saved message.
    s.click("btnRun");
    QCOMPARE(m_dialogs->shown.size(), 2);
    QVERIFY2(m_dialogs->lastText().startsWith(kNotSaved), qPrintable(m_dialogs->lastText()));
    QCOMPARE(dbCount(QStringLiteral("SELECT count(*) FROM vi012ms WHERE session_id = :P0"), {last}), 0);
    // The failed run leaves no vi012ms row and no run date.
    QVERIFY(s.records()->isNull(QStringLiteral("RUN_DATE")));
}

// The slip entry hands a slip over: its confirmation is listed with the
// header, the lines and the items, and a change shows only what changed.
void TestClosing::historyOfAHandedOverSlip()
{
    // The lowest slip number that is unconfirmed, not deleted and dated after the last closed day,
    // so it can still be confirmed.
    const QString slipNo = Db::scalar(QStringLiteral("SELECT min(slip_no) FROM vb010ms WHERE conf_date IS NULL "
                                                     "AND slip_del_yn = 'N' AND slip_date > :P0"),
                                         {Demo::iso(Demo::lastClosedDay())}).toString();
    QVERIFY(!slipNo.isEmpty());
    // Announcing the program before the confirmation makes the history record VBI030 as its
    // source, as checked below.
    Db::announceProgram(QStringLiteral("VBI030"));
    // Confirms the slip on the demo day; "T" is success.
    QCOMPARE(Books::journalize(QStringLiteral("1"), slipNo, Demo::iso(Demo::day())), QStringLiteral("T"));
    // The number of rows the slip has: header, lines and items. Each row should appear once as
    // added and once as confirmed.
    const int expected = dbCount(QStringLiteral("SELECT count(*) FROM vb010ms WHERE slip_no = :P0"), {slipNo})
                         + dbCount(QStringLiteral("SELECT count(*) FROM vb011ms WHERE slip_no = :P0"), {slipNo})
                         + dbCount(QStringLiteral("SELECT count(*) FROM vb011dt WHERE slip_no = :P0"), {slipNo});

    // The slip number is handed to VKI090 through HandOver; showing the form uses it and clears
    // it.
    HandOver::HandSlipNo = slipNo;
    Screen<TfrmVKI090> s;
    s.FormShow();
    QVERIFY(HandOver::HandSlipNo.isEmpty());
    // the rows as the set-up wrote them, then their confirmation
    RecordSet* rows = s.history();
    // The first `expected` rows carry one operation caption and the rest the other, every row
    // keyed from the slip number.
    QCOMPARE(rows->recordCount(), 2 * expected);
    for (int r = 0; r < rows->recordCount(); ++r) {
        QCOMPARE(rows->fieldAsString(r, QStringLiteral("OPERATION_CAPTION")),
                 r < expected ? QStringLiteral("추가") : QStringLiteral("확정"));
        QVERIFY(rows->fieldAsString(r, QStringLiteral("ROW_KEY")).startsWith(slipNo));
    }
    // The first confirmation row, at index `expected`, names the program, the slip table and the
    // confirming employee.
    QCOMPARE(rows->fieldAsString(expected, QStringLiteral("PROGRAM_ID")), QStringLiteral("VBI030"));
    QCOMPARE(rows->fieldAsString(expected, QStringLiteral("TABLE_CAPTION")), QStringLiteral("전표"));
    QCOMPARE(rows->fieldAsString(expected, QStringLiteral("EMP_NAME")), QStringLiteral("관리자"));
    // The changes list follows the current history row, so moving to the first confirmation lists
    // what that row changed.
    rows->moveTo(expected);
    RecordSet* changes = s.changes();
    QStringList changed;
    for (int r = 0; r < changes->recordCount(); ++r)
        changed << changes->fieldAsString(r, QStringLiteral("COLUMN_NAME"));
    QVERIFY2(changed.contains(QStringLiteral("CONF_DATE")) && changed.contains(QStringLiteral("CONF_EMP_NO")),
             qPrintable(changed.join(QLatin1Char(','))));
    // Only changed columns are listed, so the unchanged key column is absent.
    QVERIFY(!changed.contains(QStringLiteral("SLIP_NO")));
    const int conf = changes->findRow(QStringLiteral("COLUMN_NAME"), {QStringLiteral("CONF_DATE")});
    // The confirmation date was empty before and the demo day afterwards.
    QVERIFY(changes->fieldAsString(conf, QStringLiteral("BEFORE_VALUE")).isEmpty());
    QCOMPARE(changes->fieldAsString(conf, QStringLiteral("AFTER_VALUE")), Demo::iso(Demo::day()));
}

void TestClosing::historyFilters()
{
    // Makes a change under program VAI020 today, for the filters to find.
    Db::announceProgram(QStringLiteral("VAI020"));
    Db::run(QStringLiteral("UPDATE va020ms SET acct_name = acct_name || ' ' WHERE acct_code = '8110110'"));
    Screen<TfrmVKI090> s;
    // A window from yesterday to tomorrow takes in today's change.
    s.toDate()->setDate(QDate::currentDate().addDays(1));
    s.fromDate()->setDate(QDate::currentDate().addDays(-1));
    // Each search first cancels back to the search conditions, then searches and returns how many
    // history rows it found.
    const auto search = [&] {
        s.click("bbtCancel");
        s.click("bbtSearch");
        return s.history()->recordCount();
    };
    // The program is typed in lower case and is still expected to match the one VAI020 change.
    s.programEdit()->setText(QStringLiteral("vai020"));
    QCOMPARE(search(), 1);
    QCOMPARE(s.history()->fieldAsString(0, QStringLiteral("ROW_KEY")), QStringLiteral("8110110"));
    // Limited to the slip table, the account change drops out.
    s.tableBox()->setCurrentIndex(s.tableBox()->findData(QStringLiteral("vb010ms")));
    QCOMPARE(search(), 0);
    // Index 0 puts the table choice back to one that does not hide the account change, as the last
    // search shows.
    s.tableBox()->setCurrentIndex(0);
    // An employee number with no changes finds nothing.
    s.empEdit()->setText(QStringLiteral("9999"));
    QCOMPARE(search(), 0);
    s.empEdit()->setText(Session::empNo);
    // The current employee together with the account code as the row key finds the change again.
    s.keyEdit()->setText(QStringLiteral("8110110"));
    QCOMPARE(search(), 1);
    // the whole list goes to the spreadsheet
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vki090.xls"));
    // The queued name answers the save-file dialog the export opens.
    m_dialogs->fileNames << file;
    s.click("bbtExcel");
    QVERIFY(QFile::exists(file));
}

void TestClosing::everyScreenOpensFromTheMenu()
{
    // The VKI screens in the order the dispatch table lists them.
    const QStringList titles = {QStringLiteral("기수 등록(VKI010)"), QStringLiteral("월/일 마감(VKI020)"),
                                QStringLiteral("마감 현황(VKI025)"), QStringLiteral("이월작업(VKI030)"),
                                QStringLiteral("변경 이력 조회(VKI090)")};
    QStringList made;
    for (const TfrmV0Main::DispatchEntry& entry : TfrmV0Main::dispatchTable()) {
        // Entries of other program groups are skipped.
        if (!QLatin1String(entry.programId).startsWith(QLatin1String("VKI")))
            continue;
        QVERIFY(entry.create);
        // Each screen is built through its factory and deleted when the loop moves on.
        std::unique_ptr<QWidget> screen(entry.create());
        // The screen's object name is "frm" followed by its program id.
        QCOMPARE(screen->objectName(), QStringLiteral("frm") + QLatin1String(entry.programId));
        made << screen->windowTitle();
    }
    // The same titles in the same order, so no VKI screen is missing or listed twice.
    QCOMPARE(made, titles);
}

// TestClosing declares Q_OBJECT in this source file, so its meta-object code comes from the moc
// output included after the entry point.
TV_TEST_MAIN(TestClosing)
#include "tst_closing.moc"
