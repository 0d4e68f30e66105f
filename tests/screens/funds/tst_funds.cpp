// Funds: the loan schedule to the last ten-thousandth of a won (the example
// loan, a variable rate, instalment dates, principal changes, interest in
// advance), the savings schedule, the forecast's group sums and balance
// recurrence, and the screens against the database: loans saved, renamed and
// printed, the plan's days of February, the day's actuals and their save,
// the forecast's balances from the ledger kernel, leases and savings.
#include "common/Db.h"
#include "common/Query.h"
#include "common/Transaction.h"
#include "framework/ErrorDlg.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/funds/FundForecast.h"
#include "screens/funds/VGI010.h"
#include "screens/funds/VGI020.h"
#include "screens/funds/VGI021.h"
#include "screens/funds/VGI040.h"
#include "screens/funds/VGI056.h"
#include "screens/funds/VGI071.h"
#include "screens/funds/VGI090.h"
#include "screens/funds/VGI095.h"
#include "screens/funds/VGI096.h"
#include "screens/funds/VGI110.h"
#include "support/DemoDay.h"
#include "support/ScreenProbe.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QCheckBox>
#include <QDir>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Funds;

namespace {

QDate day(const char* text) { return QDate::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd")); }

// The loan of the example: 12,000,000 for a year, 1,000,000 a month on the
// 10th, 6 % in arrears.
LoanTerms exampleLoan()
{
    LoanTerms t;
    t.amount = 12000000;
    t.opening = day("2004-01-10");
    t.maturity = day("2005-01-10");
    t.firstPrincipal = day("2004-02-10");
    t.firstInterest = day("2004-02-10");
    t.payDay = 10;
    t.principalMonths = 1;
    t.interestMonths = 1;
    t.rateE4 = ParseRate(QStringLiteral("6"));
    t.monthlyPrincipal = 1000000;
    t.firstPrincipalAmount = 1000000;
    return t;
}

qint64 totalInterest(const QList<LoanRow>& rows)
{
    qint64 sum = 0;
    for (const LoanRow& r : rows)
        sum += r.interestE4;
    return sum;
}

// rate % x balance x days / 365 / 100 in ten-thousandths, rounded half up.
qint64 expectedInterest(qint64 rateE4, qint64 balance, qint64 days)
{
    const __int128 numerator = __int128(rateE4) * balance * days;
    return qint64((numerator * 2 + 36500) / 73000);
}

QStringList dates(const QList<LoanRow>& rows)
{
    QStringList out;
    for (const LoanRow& r : rows)
        out << r.date.toString(QStringLiteral("yyyy-MM-dd"));
    return out;
}

// Wraps a screen class so it can be driven by object name. The constructor shows and activates the
// window. If activation fails it aborts the whole run with qFatal, so no test goes on against a
// window that is not active.
template <typename Base>
class Screen : public ScreenProbe<Base> {
public:
    Screen()
    {
        this->show();
        this->activateWindow();
        if (!QTest::qWaitForWindowActive(this))
            qFatal("the screen did not become active");
    }
    // Finds the button by its object name and calls QPushButton::click(), which emits clicked as a
    // mouse click would.
    void click(const char* name) { this->template get<QPushButton>(QLatin1String(name))->click(); }
    // Sets the text through code without keystrokes. Where behaviour depends on leaving a field,
    // the savings test moves focus itself.
    void type(const char* name, const QString& text) { this->edit(QLatin1String(name))->setText(text); }
    // Exposes the screen's State so the loan test can check the mode: 3 after Add and 1 after a
    // successful Save.
    int state() const { return this->State; }
};

// Reads the first column of the first row as text. The queries cast with ::TEXT or aggregate, so
// comparisons are on the database's own formatting, e.g. numerics with four decimals such as
// 6.0000.
QString text(const QString& sql, const QVariantList& params = {}) { return Db::scalar(sql, params).toString(); }

}  // namespace

// QTest runs the private slots in declaration order. The database lives for the whole run, while
// the scripted dialogs and the collected errors are rebuilt before each test function and each
// data row.
class TestFunds : public QObject {
    Q_OBJECT
private slots:
    // One database serves every test, so rows saved by one test stay for the next.
    // leaseCodesAndMonthEnd and dayActualsAndSave delete the rows they count before counting.
    void initTestCase() { m_db = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { m_db.reset(); }
    void init()
    {
        // Fresh dialogs for each test, so scripted answers and recorded texts from an earlier test
        // can't carry over.
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_errors.clear();
        // Every modal dialog is accepted at once. Error dialogs also add their message to
        // m_errors, which each save check requires to stay empty and prints when it doesn't.
        m_dialogs->onDialog = [this](QDialog* d) {
            if (auto* error = qobject_cast<TFrmError*>(d))
                m_errors << error->messageText();
            return int(QDialog::Accepted);
        };
    }
    void cleanup()
    {
        // Dialogs are released first. Then any transaction still open on the shared connection
        // fails the test that left it, not the next one.
        m_dialogs.reset();
        QVERIFY(!SharedTransaction::instance().inTransaction());
    }

    // --- computations ---------------------------------------------------------------------
    void loanExample();
    void loanVariableRateFromRowFive();
    void loanInstalmentDates_data();
    void loanInstalmentDates();
    void loanPrincipalBeforeFirstInterest();
    void loanPrincipalChange();
    void loanInterestInAdvance();
    void rates_data();
    void rates();
    void savingsSchedule_data();
    void savingsSchedule();
    void forecastGroupSums();
    void forecastRecurrence();
    void forecastHeadings();

    // --- screens ------------------------------------------------------------------------
    void loanSavedRenamedPrintedDeleted();
    void loanChecks_data();
    void loanChecks();
    void planDaysOfFebruary_data();
    void planDaysOfFebruary();
    void planSaveAndColumns();
    void dayActualsAndSave();
    void forecastBalancesFromTheBooks();
    void leaseCodesAndMonthEnd();
    void savingsRenameMovesSchedule();
    void layoutsPrintTheirTotals();

private:
    // Types the same loan as exampleLoan into the entry screen, in the screen's own text formats:
    // amounts with thousands separators and dates as yyyyMMdd.
    void fillExampleLoan(Screen<TfrmVGI020>& s, const QString& loanNo);
    // Created once in initTestCase and dropped in cleanupTestCase.
    std::unique_ptr<TestDatabase> m_db;
    // Holds the yes/no answers queued by a test and the texts of the dialogs shown.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Messages of the error dialogs seen since the last init.
    QStringList m_errors;
};

// --- computations -------------------------------------------------------------------------

void TestFunds::loanExample()
{
    // 12 rows, one a month. The first eleven dates run from 2004-02-10 to 2004-12-10, and the last
    // row is the maturity 2005-01-10.
    const QList<LoanRow> rows = LoanSchedule(exampleLoan());
    QCOMPARE(rows.size(), 12);
    QStringList expected;
    for (int m = 0; m < 11; ++m)
        expected << QDate(2004, 2, 10).addMonths(m).toString(QStringLiteral("yyyy-MM-dd"));
    expected << QStringLiteral("2005-01-10");
    QCOMPARE(dates(rows), expected);
    // Row 1 runs from the opening 2004-01-10 to 2004-02-10, 31 days. 60000 x 12,000,000 x 31 /
    // 36500 = 611,506,849.3, kept as 611506849.
    QCOMPARE(rows.at(0).days, 31);
    QCOMPARE(ScaledText(rows.at(0).interestE4), QStringLiteral("61150.6849"));
    // Row 2 covers the 29 days of leap February 2004 on the 11,000,000 left: 60000 x 11,000,000 x
    // 29 / 36500 = 524,383,561.6, rounded half up to 524383562.
    QCOMPARE(rows.at(1).days, 29);
    // The balance a row earns interest on is the one before its principal, that is remaining plus
    // principal.
    QCOMPARE(rows.at(1).remaining + rows.at(1).principal, qint64(11000000));
    QCOMPARE(ScaledText(rows.at(1).interestE4), QStringLiteral("52438.3562"));
    QCOMPARE(ScaledText(totalInterest(rows)), QStringLiteral("390246.5753"));
    QCOMPARE(rows.last().remaining, qint64(0));
    // The payment is principal in ten-thousandths plus interest: 1,000,000.0000 + 61150.6849.
    QCOMPARE(ScaledText(rows.at(0).paymentE4()), QStringLiteral("1061150.6849"));
    for (const LoanRow& r : rows) {
        QCOMPARE(r.principal, qint64(1000000));
        QVERIFY(r.interestDue);
        QCOMPARE(r.rateE4, qint64(60000));
    }
    // shown and totalled in whole won
    QCOMPARE(RoundWon(rows.at(0).interestE4), qint64(61151));
    QCOMPARE(RoundWon(totalInterest(rows)), qint64(390247));
}

void TestFunds::loanVariableRateFromRowFive()
{
    const LoanTerms terms = exampleLoan();
    // A copy is kept so the rows before the re-rate can be compared with their old values.
    QList<LoanRow> rows = LoanSchedule(terms);
    const QList<LoanRow> before = rows;
    const qint64 newRate = ParseRate(QStringLiteral("7.5"));
    // Index 4 is the fifth row, 2004-06-10. Rows 0 to 3 keep 6 % and their interest, and rows 4
    // onward take 7.5 %.
    RerateFrom(rows, 4, newRate, terms);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rows.at(i).interestE4, before.at(i).interestE4);
        QCOMPARE(rows.at(i).rateE4, qint64(60000));
    }
    for (int i = 4; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).rateE4, qint64(75000));
        // Days run from the previous row's date, so each re-rated row must match the helper's
        // formula on its balance before principal.
        const qint64 days = rows.at(i - 1).date.daysTo(rows.at(i).date);
        QCOMPARE(rows.at(i).interestE4, expectedInterest(75000, rows.at(i).remaining + rows.at(i).principal, days));
        QCOMPARE(rows.at(i).paymentE4(), rows.at(i).principal * kInterestScale + rows.at(i).interestE4);
    }
    // row 5: 2004-06-10, 31 days from 2004-05-10 on 8,000,000
    QCOMPARE(ScaledText(rows.at(4).interestE4), QStringLiteral("50958.9041"));
    // With every balance and day unchanged, a higher rate on the last eight rows must raise the
    // total.
    QVERIFY(totalInterest(rows) > totalInterest(before));
}

void TestFunds::loanInstalmentDates_data()
{
    // Each row sets the pay day, the last-day flag and the monthly principal. It gives the first
    // five dates, the row count and the last row's principal.
    QTest::addColumn<int>("payDay");
    QTest::addColumn<bool>("lastDay");
    QTest::addColumn<qint64>("monthly");
    QTest::addColumn<QStringList>("firstDates");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("lastPrincipal");
    // A pay day of 31 falls back to each short month's last day, 29 in leap February 2004.
    QTest::newRow("31st in short months")
        << 31 << false << qint64(1000000)
        << QStringList{"2004-02-29", "2004-03-31", "2004-04-30", "2004-05-31", "2004-06-30"} << 12 << qint64(1000000);
    // lastDay puts every instalment on the month's end, whatever payDay says.
    QTest::newRow("last day") << 10 << true << qint64(1000000)
                              << QStringList{"2004-02-29", "2004-03-31", "2004-04-30", "2004-05-31", "2004-06-30"} << 12
                              << qint64(1000000);
    // 2,500,000 a month repays 10,000,000 in four rows. The fifth row takes the 2,000,000 left, so
    // there are 5 rows.
    QTest::newRow("principal not dividing the amount")
        << 10 << false << qint64(2500000) << QStringList{"2004-02-10", "2004-03-10", "2004-04-10", "2004-05-10", "2004-06-10"}
        << 5 << qint64(2000000);
}

void TestFunds::loanInstalmentDates()
{
    QFETCH(int, payDay);
    QFETCH(bool, lastDay);
    QFETCH(qint64, monthly);
    QFETCH(QStringList, firstDates);
    QFETCH(int, rows);
    QFETCH(qint64, lastPrincipal);
    LoanTerms t = exampleLoan();
    t.payDay = payDay;
    t.lastDay = lastDay;
    t.monthlyPrincipal = monthly;
    // The first principal amount is set with the monthly one, so the first row doesn't keep the
    // example's 1,000,000.
    t.firstPrincipalAmount = monthly;
    const QList<LoanRow> schedule = LoanSchedule(t);
    QCOMPARE(dates(schedule).mid(0, 5), firstDates);
    QCOMPARE(schedule.size(), rows);
    QCOMPARE(schedule.last().principal, lastPrincipal);
    QCOMPARE(schedule.last().remaining, qint64(0));
    // Whatever the dates, the principals must add up exactly to the loan amount.
    qint64 repaid = 0;
    for (const LoanRow& r : schedule)
        repaid += r.principal;
    QCOMPARE(repaid, t.amount);
}

// A first principal month before the first interest month is repaid from
// its month on (instead of never).
void TestFunds::loanPrincipalBeforeFirstInterest()
{
    LoanTerms t = exampleLoan();
    t.firstPrincipal = day("2004-02-10");
    t.firstInterest = day("2004-04-10");
    // Interest every three months from April is due at index 2 (April) and index 5 (July), but not
    // at index 0 or 3.
    t.interestMonths = 3;
    const QList<LoanRow> rows = LoanSchedule(t);
    QCOMPARE(rows.first().date, day("2004-02-10"));
    QCOMPARE(rows.first().principal, qint64(1000000));
    QVERIFY(!rows.first().interestDue);
    QVERIFY(rows.at(2).interestDue);   // April
    QVERIFY(!rows.at(3).interestDue);
    QVERIFY(rows.at(5).interestDue);   // July
    QCOMPARE(rows.last().remaining, qint64(0));
    // in arrears every row earns interest since the row before
    QCOMPARE(rows.first().interestE4, expectedInterest(60000, 12000000, 31));
}

void TestFunds::loanPrincipalChange()
{
    const LoanTerms terms = exampleLoan();
    // a middle row repays so much that the balance reaches zero there
    QList<LoanRow> rows = LoanSchedule(terms);
    // Five rows have repaid 5,000,000 before index 5 (2004-07-10), so 7,000,000 clears the rest.
    // Later rows are dropped and this row takes the maturity date.
    ChangePrincipal(rows, 5, 7000000, terms);
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows.last().principal, qint64(7000000));
    QCOMPARE(rows.last().remaining, qint64(0));
    QCOMPARE(rows.last().date, terms.maturity);
    // the interest from the changed row on follows its balance and days
    QCOMPARE(rows.last().interestE4, expectedInterest(60000, 7000000, day("2004-06-10").daysTo(terms.maturity)));
    // more than the rest: reduced to the rest
    rows = LoanSchedule(terms);
    // After two rows 10,000,000 remain, so 20,000,000 is cut to 10,000,000 and the schedule ends
    // at index 2.
    ChangePrincipal(rows, 2, 20000000, terms);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.last().principal, qint64(10000000));
    // less: the last row takes the rest
    rows = LoanSchedule(terms);
    // Row 3 repays 500,000 instead of 1,000,000, leaving 8,500,000. Rows 4 to 10 repay 7,000,000
    // and the last row takes 1,500,000.
    ChangePrincipal(rows, 3, 500000, terms);
    QCOMPARE(rows.size(), 12);
    QCOMPARE(rows.at(3).remaining, qint64(8500000));
    QCOMPARE(rows.last().principal, qint64(1500000));
    QCOMPARE(rows.last().remaining, qint64(0));
    // Rows before the changed one keep the interest of an untouched schedule.
    QCOMPARE(rows.at(2).interestE4, LoanSchedule(terms).at(2).interestE4);
}

// In advance: an interest row pays for the time to the next interest row,
// piece by piece at the balance after each row between.
void TestFunds::loanInterestInAdvance()
{
    LoanTerms t = exampleLoan();
    t.inAdvance = true;
    // Interest in advance from the opening day makes row 0 fall on 2004-01-10, with interest but
    // no principal.
    t.firstInterest = day("2004-01-10");
    t.interestMonths = 3;
    const QList<LoanRow> rows = LoanSchedule(t);
    QCOMPARE(rows.first().date, day("2004-01-10"));
    QVERIFY(rows.first().interestDue);
    QCOMPARE(rows.first().principal, qint64(0));
    // 01-10 to 02-10 on 12,000,000, then to 03-10 on 11,000,000, to 04-10 on 10,000,000
    const __int128 balanceDays = __int128(12000000) * 31 + __int128(11000000) * 29 + __int128(10000000) * 31;
    // The same half-up rounding applies to the sum of balance x days. The period is 31 + 29 + 31 =
    // 91 days.
    QCOMPARE(rows.first().interestE4, qint64((__int128(60000) * balanceDays * 2 + 36500) / 73000));
    QCOMPARE(rows.first().days, 91);
    // Rows between interest rows carry no interest of their own.
    QCOMPARE(rows.at(1).interestE4, qint64(0));
    QVERIFY(rows.at(3).interestDue);  // 2004-04-10
    QCOMPARE(rows.at(3).date, day("2004-04-10"));
    // variable rate from a row inside a period re-rates its interest row
    QList<LoanRow> rerated = rows;
    // Index 4 (2004-05-10) lies inside the period paid at index 3 (2004-04-10), so that row's
    // interest rises at 9 %. Row 0's period ends before and stays the same.
    RerateFrom(rerated, 4, 90000, t);
    QCOMPARE(rerated.at(0).interestE4, rows.at(0).interestE4);
    QVERIFY(rerated.at(3).interestE4 > rows.at(3).interestE4);
}

void TestFunds::rates_data()
{
    // Rates are percent in ten-thousandths. -1 marks text ParseRate rejects: more than four
    // decimals, a second point, or any other character.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("rate");
    QTest::newRow("whole") << "6" << qint64(60000);
    QTest::newRow("decimals") << "5.25" << qint64(52500);
    QTest::newRow("four decimals") << "4.1234" << qint64(41234);
    QTest::newRow("five decimals") << "4.12345" << qint64(-1);
    QTest::newRow("two points") << "4.1.2" << qint64(-1);
    QTest::newRow("letters") << "6%" << qint64(-1);
}

void TestFunds::rates()
{
    QFETCH(QString, text);
    QFETCH(qint64, rate);
    QCOMPARE(ParseRate(text), rate);
    // Every valid rate must survive RateText and parse back to the same value.
    if (rate > 0)
        QCOMPARE(ParseRate(RateText(rate)), rate);
    // ParseScaled also yields ten-thousandths and skips thousands separators, so 12,000,000
    // becomes 120000000000. These two checks run again with each data row.
    QCOMPARE(ParseScaled(QStringLiteral("61150.6849")), qint64(611506849));
    QCOMPARE(ParseScaled(QStringLiteral("12,000,000")), qint64(120000000000));
}

void TestFunds::savingsSchedule_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("maturity");
    QTest::addColumn<int>("payDay");
    QTest::addColumn<bool>("lastDay");
    QTest::addColumn<QStringList>("expected");
    // Pay day 25 from 2004-01-10: the 25th of January to November, then the maturity 2004-12-10 as
    // the twelfth row.
    QStringList example;
    for (int m = 1; m <= 11; ++m)
        example << QDate(2004, m, 25).toString(QStringLiteral("yyyy-MM-dd"));
    example << QStringLiteral("2004-12-10");
    QTest::newRow("day 25") << "2004-01-10" << "2004-12-10" << 25 << false << example;
    // lastDay puts each payment on the month's end. In the maturity month the maturity date itself
    // closes the schedule.
    QTest::newRow("last day") << "2004-01-10" << "2004-04-10" << 25 << true
                              << QStringList{"2004-01-31", "2004-02-29", "2004-03-31", "2004-04-10"};
    QTest::newRow("day 31 month by month")
        << "2004-01-10" << "2004-08-10" << 31 << false
        << QStringList{"2004-01-31", "2004-02-29", "2004-03-31", "2004-04-30", "2004-05-31", "2004-06-30", "2004-07-31",
                       "2004-08-10"};
    // Starting in 30-day April, day 31 gives April 30, then returns to the 31st in May.
    QTest::newRow("day 31 from a 30-day month") << "2005-04-01" << "2005-07-01" << 31 << false
                                                << QStringList{"2005-04-30", "2005-05-31", "2005-06-30", "2005-07-01"};
    // A maturity inside the opening month gives no rows.
    QTest::newRow("same month") << "2004-01-10" << "2004-01-30" << 25 << false << QStringList{};
}

void TestFunds::savingsSchedule()
{
    QFETCH(QString, opening);
    QFETCH(QString, maturity);
    QFETCH(int, payDay);
    QFETCH(bool, lastDay);
    QFETCH(QStringList, expected);
    // Every row pays 100,000. tms counts from 1, and total is the running sum, 100,000 x tms.
    const QList<SavingsRow> rows =
        SavingsSchedule(QDate::fromString(opening, Qt::ISODate), QDate::fromString(maturity, Qt::ISODate), payDay, lastDay, 100000);
    QStringList got;
    for (int i = 0; i < rows.size(); ++i) {
        got << rows.at(i).date.toString(QStringLiteral("yyyy-MM-dd"));
        // tms must be the 1-based position, so a gap or a repeat fails here.
        QCOMPARE(rows.at(i).tms, i + 1);
        QCOMPARE(rows.at(i).amount, qint64(100000));
        QCOMPARE(rows.at(i).total, qint64(100000) * (i + 1));
    }
    QCOMPARE(got, expected);
}

void TestFunds::forecastGroupSums()
{
    ForecastInput in;
    in.days = 30;
    // Builds a plan line with won amounts per day: index d - 1 holds day d, and unset days stay
    // zero.
    auto plan = [](const char* code, std::initializer_list<std::pair<int, qint64>> amounts) {
        PlanLine line;
        line.code = QLatin1String(code);
        line.name = line.code;
        for (const auto& [d, a] : amounts)
            line.amounts[d - 1] = a;
        return line;
    };
    // 2100 and 2200 are headings with 21xx and 22xx below them. 1101 is a collection, 3010 a fixed
    // deposit, and 4101 is counted with the payments below.
    in.plans = {plan("1101", {{1, 10000000}, {2, 2400000}}), plan("2100", {{1, 99000000}}), plan("2101", {{1, 3000000}, {3, 1600000}}),
                plan("2102", {{1, 2000000}}), plan("2200", {}), plan("2201", {{2, 5000000}}), plan("4101", {{3, 1000000}}),
                plan("3010", {{2, 7000000}})};
    const Forecast f = BuildForecast(in);
    // Returns a default line when the code is absent, so a missing line fails on its fields.
    auto line = [&](const QString& code) {
        for (const ForecastLine& l : f.lines)
            if (l.code == code)
                return l;
        return ForecastLine();
    };
    // 2100 shows the sum of 21xx (its own amount ignored), on its own kind
    const ForecastLine head = line(QStringLiteral("2100"));
    QCOMPARE(head.kind, ForecastLine::Heading);
    // Day 1: 3,000,000 + 2,000,000 = 5 million. Day 3: 1,600,000 rounds to 2. Total 7.
    QCOMPARE(head.day[0], qint64(5));
    QCOMPARE(head.day[2], qint64(2));
    QCOMPARE(head.total, qint64(7));
    // 2200 has only 2201's 5,000,000 on day 2.
    QCOMPARE(line(QStringLiteral("2200")).total, qint64(5));
    // 3010 is not a payment; 2100 is not counted twice; each row in whole millions
    ForecastLine payments, collections;
    int at = -1;
    for (int i = 0; i < f.lines.size(); ++i) {
        if (f.lines.at(i).label == QLatin1String("Total Payments")) {
            payments = f.lines.at(i);
            at = i;
        }
        if (f.lines.at(i).label == QLatin1String("Total Collection"))
            collections = f.lines.at(i);
    }
    // Day 1 is 2101 and 2102, 5, with the heading's own 99,000,000 left out. Day 2 is 2201's 5.
    // Day 3 is 2101's 1.6 rounded to 2 plus 4101's 1, so 3 and not a rounded 2.6.
    QCOMPARE(payments.day[0], qint64(5));
    QCOMPARE(payments.day[1], qint64(5));
    QCOMPARE(payments.day[2], qint64(3));  // 1.6 -> 2 and 1
    QCOMPARE(payments.total, qint64(13));
    // Collections come from 1101: 10, then 2,400,000 rounded to 2, for 12 in all.
    QCOMPARE(collections.day[0], qint64(10));
    QCOMPARE(collections.day[1], qint64(2));
    QCOMPARE(collections.total, qint64(12));
    // the month-to-date line follows its total
    QCOMPARE(f.lines.at(at + 1).label, QStringLiteral("M-D-T"));
    QCOMPARE(f.lines.at(at + 1).day[2], qint64(13));
    QCOMPARE(f.lines.at(at + 1).day[29], qint64(13));
    // no heading and no group 3 among the detail lines' sums
    QVERIFY(std::none_of(f.lines.begin(), f.lines.end(), [](const ForecastLine& l) { return l.code == QLatin1String("3010") && l.kind != ForecastLine::Detail; }));
}

// B/F of a day is the running balance; C/F adds the day's collections and
// takes its payments; the fixed account moves the day after a deposit or a
// termination; operating = C/F - fixed - petty cash.
void TestFunds::forecastRecurrence()
{
    ForecastInput in;
    in.days = 3;
    // Inputs are in won; the expected values below are whole millions.
    in.pettyCashBf = 2000000;
    in.operatingBf = 50000000;
    in.fixedBf = 100000000;
    in.pettyCashMoves[0] = 1000000;
    in.pettyCashMoves[2] = -2000000;
    PlanLine sales{QStringLiteral("1101"), QStringLiteral("sales"), {}};
    sales.amounts = {20000000, 0, 10000000};
    PlanLine pay{QStringLiteral("2101"), QStringLiteral("pay"), {}};
    pay.amounts = {5000000, 30000000, 0};
    PlanLine deposit{QStringLiteral("3010"), QStringLiteral("deposit"), {}};
    deposit.amounts = {0, 10000000, 0};
    PlanLine termination{QStringLiteral("3020"), QStringLiteral("termination"), {}};
    termination.amounts = {0, 0, 4000000};
    in.plans = {sales, pay, deposit, termination};
    const Forecast f = BuildForecast(in);
    QCOMPARE(f.lines.first().label, QStringLiteral("* BALANCE B/F"));
    // B/F total is the opening sum: petty cash 2 + operating 50 + fixed 100 = 152 million.
    QCOMPARE(f.lines.first().total, qint64(152));
    // Day 1: 152 + 20 - 5 = 167. Day 2: 167 - 30 = 137, because the deposit moves money inside the
    // balance and leaves C/F alone. Day 3: 137 + 10 = 147. Fixed rises to 110 on day 3, the day
    // after the deposit. The termination on day 3 would only move it on a fourth day. Petty cash
    // is 2 + 1 = 3, 3, then 3 - 2 = 1.
    const DayAmounts bf{152, 167, 137}, cf{167, 137, 147}, fixed{100, 100, 110}, petty{3, 3, 1};
    for (int d = 0; d < 3; ++d) {
        QCOMPARE(f.broughtForward[d], bf[d]);
        QCOMPARE(f.carriedForward[d], cf[d]);
        QCOMPARE(f.fixed[d], fixed[d]);
        QCOMPARE(f.pettyCash[d], petty[d]);
        // Day 1 operating: 167 - 100 - 3 = 64.
        QCOMPARE(f.operating[d], cf[d] - fixed[d] - petty[d]);
    }
    const auto cfLine = std::find_if(f.lines.begin(), f.lines.end(), [](const ForecastLine& l) { return l.label == QLatin1String("* BALANCE C/F"); });
    QVERIFY(cfLine != f.lines.end());
    // The C/F total is B/F plus all collections (30) less all payments (5 + 30 = 35), which is
    // 147.
    QCOMPARE(cfLine->total, qint64(152 + 30 - 35));
    QCOMPARE(cfLine->day[2], qint64(147));
    // Slot 3 lies past in.days = 3, so it stays zero.
    QCOMPARE(f.broughtForward[3], qint64(0));  // past the month's end
}

void TestFunds::forecastHeadings()
{
    // 2004-02-01 and 2004-02-29 are both Sundays. Day 30 of February and day 29 of 2005's February
    // have no heading.
    QCOMPARE(TfrmVGI096::DayHeading(QDate(2004, 2, 1), 1), QStringLiteral("01-Feb Sun"));
    QCOMPARE(TfrmVGI096::DayHeading(QDate(2004, 2, 1), 29), QStringLiteral("29-Feb Sun"));
    QCOMPARE(TfrmVGI096::DayHeading(QDate(2004, 2, 1), 30), QString());
    QCOMPARE(TfrmVGI096::DayHeading(QDate(2005, 2, 1), 29), QString());
    QCOMPARE(TfrmVGI096::MonthLabel(QDate(2026, 12, 11)), QStringLiteral("Month : December. 2026"));
}

// --- screens ---------------------------------------------------------------------------------

void TestFunds::fillExampleLoan(Screen<TfrmVGI020>& s, const QString& loanNo)
{
    s.type("edtLOAN_NO", loanNo);
    s.type("edtFIN_INST_CD", QStringLiteral("0300000001"));
    s.type("edtFIN_INST_NM", QStringLiteral("국민은행"));
    s.type("edtSBJ_NM", QStringLiteral("운전자금"));
    s.type("edtLOAN_AMT", QStringLiteral("12,000,000"));
    // Opening 2004-01-10 and maturity 2005-01-10, with first principal and first interest both on
    // 2004-02-10.
    s.type("medtOPN_DT", QStringLiteral("20040110"));
    s.type("medtEXP_DT", QStringLiteral("20050110"));
    // A grace of 0 and repayment of 1. The checks below reject a grace of 2 against these values.
    s.type("edtYY_DFR", QStringLiteral("0"));
    s.type("edtYY_RPY", QStringLiteral("1"));
    s.type("medtLON_DT", QStringLiteral("20040210"));
    s.type("medtINT_DT", QStringLiteral("20040210"));
    s.type("edtMM_PMT_DT", QStringLiteral("10"));
    s.type("edtLON_MM", QStringLiteral("1"));
    s.type("edtINT_MM", QStringLiteral("1"));
    s.type("edtINT_RT", QStringLiteral("6"));
    s.type("edtMM_PMT_AMT", QStringLiteral("1,000,000"));
    s.type("edtFIRST_AMT", QStringLiteral("1,000,000"));
}

void TestFunds::loanSavedRenamedPrintedDeleted()
{
    Screen<TfrmVGI020> s;
    s.click("bbtSearch");
    s.click("bbtAdd");
    // State 3 after Add; a successful Save below returns it to 1.
    QCOMPARE(s.state(), 3);
    fillExampleLoan(s, QStringLiteral("T-0001"));
    s.click("bbtCalc");
    // The computed rows and the grid's record set must agree in count.
    QCOMPARE(s.scheduleRows().size(), 12);
    QCOMPARE(s.schedule()->recordCount(), 12);
    s.click("bbtSave");
    // Any error dialog recorded by init fails the test and shows its messages.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(s.state(), 1);
    // The database keeps interest to four decimals, so the stored figures match loanExample
    // exactly.
    QCOMPARE(text(QStringLiteral("SELECT sum(\"int\")::TEXT FROM VG020DT WHERE LOAN_NO = 'T-0001'")), QStringLiteral("390246.5753"));
    QCOMPARE(text(QStringLiteral("SELECT \"int\"::TEXT FROM VG020DT WHERE LOAN_NO = 'T-0001' AND TMS = 1")), QStringLiteral("61150.6849"));
    // The last instalment falls on maturity with nothing remaining.
    QCOMPARE(text(QStringLiteral("SELECT repay_dt || ':' || rem_amt FROM VG020DT WHERE LOAN_NO = 'T-0001' AND TMS = 12")),
             QStringLiteral("2005-01-10:0"));

    // a principal typed into the grid re-walks the balance; Cancel brings
    // the stored schedule back
    s.click("bbtEdit");
    // Row index 5 is 2004-07-10, as in loanPrincipalChange: 7,000,000 clears the balance, six rows
    // remain and row 5 moves to maturity.
    s.schedule()->moveTo(5);
    s.schedule()->edit();
    s.schedule()->setValue(QStringLiteral("PRN"), 7000000);
    // QTRY_COMPARE polls, so the recalculation can arrive through the event loop after setValue
    // returns.
    QTRY_COMPARE(s.scheduleRows().size(), 6);
    QCOMPARE(s.schedule()->recordCount(), 6);
    QCOMPARE(s.schedule()->fieldAsString(5, QStringLiteral("REPAY_DT")), QStringLiteral("2005-01-10"));
    QCOMPARE(s.schedule()->fieldAsString(5, QStringLiteral("REM_AMT")), QStringLiteral("0"));
    // Cancel discards the grid edits and reloads the twelve stored rows.
    s.click("bbtCancel");
    QCOMPARE(s.scheduleRows().size(), 12);

    // a new rate from row 5, saved: earlier rows keep theirs
    s.click("bbtEdit");
    // The new rate is typed first. bbtRate applies it from the selected row, index 4, after a
    // question naming 2004-06-10, which the queued yes answers.
    s.type("edtINT_RT", QStringLiteral("7.5"));
    s.schedule()->moveTo(4);
    m_dialogs->yesNoAnswers = {true};
    s.click("bbtRate");
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("[2004-06-10] 일 부터 이율을 다시 산정하시겠습니까.?")));
    // the loan number changes with it: the schedule moves along
    s.type("edtLOAN_NO", QStringLiteral("T-0002"));
    s.click("bbtSave");
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(text(QStringLiteral("SELECT count(*) FROM VG020DT WHERE LOAN_NO = 'T-0001'")), QStringLiteral("0"));
    // Stored rates are four-decimal numerics: rows 1 to 4 at 6, rows 5 to 12 at 7.5.
    QCOMPARE(text(QStringLiteral("SELECT string_agg(prf_rt::TEXT, ',' ORDER BY tms) FROM VG020DT WHERE LOAN_NO = 'T-0002'")),
             QStringLiteral("6.0000,6.0000,6.0000,6.0000,7.5000,7.5000,7.5000,7.5000,7.5000,7.5000,7.5000,7.5000"));
    // Row 5 stores the 50958.9041 computed in loanVariableRateFromRowFive.
    QCOMPARE(text(QStringLiteral("SELECT \"int\"::TEXT FROM VG020DT WHERE LOAN_NO = 'T-0002' AND TMS = 5")), QStringLiteral("50958.9041"));
    QCOMPARE(text(QStringLiteral("SELECT rpy_mthd || end_yn || int_rt::TEXT FROM VG020MS WHERE LOAN_NO = 'T-0002'")),
             QStringLiteral("2N7.5000"));

    // read back, the schedule prints in instalment order with its sums
    s.click("bbtSearch");
    QVERIFY(s.loans()->locate(QStringLiteral("LOAN_NO"), QStringLiteral("T-0002")));
    QCOMPARE(s.scheduleRows().size(), 12);
    // The print layout gets the read-back rows and must list them in instalment order: first
    // REPAY_DT 2004-02-10, and index 11 is TMS 12.
    TfrmVGI021 layout;
    layout.setRows(s.scheduleRows());
    QVERIFY(layout.Prepare() >= 1);
    QCOMPARE(layout.cdsQuery().value(0, QStringLiteral("REPAY_DT")).toString(), QStringLiteral("2004-02-10"));
    QCOMPARE(layout.cdsQuery().value(11, QStringLiteral("TMS")).toInt(), 12);

    // the due list of June 2004 finds its instalment
    QCOMPARE(text(QStringLiteral("SELECT count(*) FROM VG020DT WHERE REPAY_DT BETWEEN '2004-06-01' AND '2004-06-30'")),
             QStringLiteral("1"));

    // deleting takes the schedule with it
    m_dialogs->yesNoAnswers = {true};
    // The queued yes confirms the delete. The header in VG020MS and the rows in VG020DT must both
    // be gone.
    s.click("bbtDelete");
    QCOMPARE(text(QStringLiteral("SELECT count(*) FROM VG020MS WHERE LOAN_NO = 'T-0002'")), QStringLiteral("0"));
    QCOMPARE(text(QStringLiteral("SELECT count(*) FROM VG020DT WHERE LOAN_NO = 'T-0002'")), QStringLiteral("0"));
}

void TestFunds::loanChecks_data()
{
    // Each row breaks one field of the valid example loan and gives the exact message expected.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("no loan number") << "edtLOAN_NO" << "" << "차입번호를 입력하십시오.";
    QTest::newRow("no amount") << "edtLOAN_AMT" << "0" << "차입금액을 입력하십시오.";
    QTest::newRow("maturity before opening") << "medtEXP_DT" << "20031231" << "만기일자는 개설일자보다 커야합니다.";
    QTest::newRow("grace of two years on one") << "edtYY_DFR" << "2" << "거치기간이 차입기간 보다 클 수 없습니다.";
    // A 13-month principal interval exceeds the one-year term.
    QTest::newRow("principal interval beyond the term") << "edtLON_MM" << "13" << "원금상환 기간이 거치기간보다 클 수 없습니다.";
    QTest::newRow("rate of 100") << "edtINT_RT" << "100" << "차입이율을 잘못 입력 되었습니다.";
    // A malformed rate and a zero rate share one message; a rate of 100 has its own.
    QTest::newRow("rate with two points") << "edtINT_RT" << "6.1.1" << "차입이율을 입력 하시오.";
    QTest::newRow("rate of zero") << "edtINT_RT" << "0" << "차입이율을 입력 하시오.";
    QTest::newRow("monthly above the amount") << "edtMM_PMT_AMT" << "13000000" << "원금 상환액이 차입금액보다 클 수 없습니다.";
    QTest::newRow("first above the amount") << "edtFIRST_AMT" << "13000000" << "최초 원금 상환액이 차입금액보다 클 수 없습니다.";
}

void TestFunds::loanChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    Screen<TfrmVGI020> s;
    s.click("bbtSearch");
    s.click("bbtAdd");
    fillExampleLoan(s, QStringLiteral("T-CHECK"));
    // The bad value overrides only its field, so the message must come from that field's check.
    s.get(field)->setText(value);
    s.click("bbtCalc");
    // Calc must refuse with the message and leave the schedule empty.
    QCOMPARE(m_dialogs->lastText(), message);
    QVERIFY(s.scheduleRows().isEmpty());
    s.click("bbtSave");
    // Save runs the same checks, so the loan never reaches VG020MS.
    QCOMPARE(m_dialogs->lastText(), message);
    QCOMPARE(text(QStringLiteral("SELECT count(*) FROM VG020MS WHERE LOAN_NO = 'T-CHECK'")), QStringLiteral("0"));
    s.click("bbtCancel");
}

void TestFunds::planDaysOfFebruary_data()
{
    // Months other than February cover 30 and 31 days.
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("leap February") << QDate(2004, 2, 10) << 29;
    QTest::newRow("February") << QDate(2005, 2, 10) << 28;
    QTest::newRow("April") << QDate(2005, 4, 10) << 30;
    QTest::newRow("December") << QDate(2026, 12, 1) << 31;
}

void TestFunds::planDaysOfFebruary()
{
    QFETCH(QDate, month);
    QFETCH(int, days);
    Screen<TfrmVGI090> s;
    s.template get<QDateEdit>(QStringLiteral("dtpFND_USG_YM"))->setDate(month);
    s.click("bbtSearch");
    s.click("bbtAdd");
    // Day fields past the month's length are disabled and the rest enabled. On failure the message
    // names the day.
    for (int d = 1; d <= 31; ++d)
        QVERIFY2(s.dayField(d)->isEnabled() == (d <= days), qPrintable(QString::number(d)));
    s.click("bbtCancel");
}

void TestFunds::planSaveAndColumns()
{
    // Days 1 to 31 map to FND_dd_AMT with two digits; anything outside gives an empty string.
    QCOMPARE(TfrmVGI090::DayColumn(1), QStringLiteral("FND_01_AMT"));
    QCOMPARE(TfrmVGI090::DayColumn(31), QStringLiteral("FND_31_AMT"));
    QCOMPARE(TfrmVGI090::DayColumn(0), QString());
    QCOMPARE(TfrmVGI090::DayColumn(32), QString());
    Screen<TfrmVGI090> s;
    s.template get<QDateEdit>(QStringLiteral("dtpFND_USG_YM"))->setDate(QDate(2004, 2, 1));
    s.click("bbtSearch");
    s.click("bbtAdd");
    // Code 2101, with an amount on day 3 typed with separators and on day 29 without.
    s.type("edtFND_USG_CD", QStringLiteral("2101"));
    s.dayField(3)->setText(QStringLiteral("1,500,000"));
    s.dayField(29)->setText(QStringLiteral("700000"));
    s.click("bbtSave");
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    // concat_ws skips NULLs, so the result shows days 30 and 4 were stored as NULL, not zero.
    QCOMPARE(text(QStringLiteral("SELECT concat_ws(',', fnd_03_amt, fnd_29_amt, fnd_30_amt, fnd_04_amt) FROM VG090MS "
                                 "WHERE FND_USG_YM = '200402' AND FND_USG_CD = '2101'")),
             QStringLiteral("1500000,700000"));
    // The total column holds 1,500,000 + 700,000, and the name is filled in for code 2101.
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("FND_TOT_AMT")), QStringLiteral("2200000"));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("FND_USG_NM")), QStringLiteral("급여 지급"));
}

// The actuals of a day: for payments the day's confirmed movement of the
// accounts pointing to the code, in their normal direction; saving puts
// them in place of the plan, an empty amount where there was none.
void TestFunds::dayActualsAndSave()
{
    // the payment code with the most confirmed lines, and its busiest day
    const QString code = text(QStringLiteral(
        "SELECT a.fnd_usg_cd FROM vb011ms m JOIN va020ms a ON a.acct_code = m.acct_code\n"
        " WHERE m.conf_date IS NOT NULL AND substr(a.fnd_usg_cd, 3, 2) <> '00' AND a.fnd_usg_cd LIKE '2%'\n"
        " GROUP BY a.fnd_usg_cd ORDER BY count(*) DESC, a.fnd_usg_cd LIMIT 1"));
    // The query above skips heading codes such as 2100 with substr(..., 3, 2) <> '00', keeps
    // payment codes with LIKE '2%', and breaks ties by the lowest code.
    QVERIFY(!code.isEmpty());
    // The chosen code's day with the most confirmed lines, with ties going to the earliest day.
    const QString dayText = text(QStringLiteral(
        "SELECT to_char(m.conf_date, 'YYYY-MM-DD') FROM vb011ms m JOIN va020ms a ON a.acct_code = m.acct_code\n"
        " WHERE a.fnd_usg_cd = :P0 AND m.conf_date IS NOT NULL GROUP BY m.conf_date ORDER BY count(*) DESC, m.conf_date LIMIT 1"),
                                 {code});
    QVERIFY(!dayText.isEmpty());
    const QDate d = QDate::fromString(dayText, Qt::ISODate);
    // Plan rows are keyed by yyyyMM, and each day has its own column.
    const QString month = d.toString(QStringLiteral("yyyyMM"));
    const QString column = TfrmVGI090::DayColumn(d.day());
    // The month's plan is cleared so only the four rows inserted below exist.
    ExecSql(QStringLiteral("DELETE FROM VG090MS WHERE FND_USG_YM = :P0"), {month});
    // quiet is a second payment code different from code: 2402, unless code is 2402 itself.
    const QString quiet = code == QLatin1String("2402") ? QStringLiteral("2601") : QStringLiteral("2402");
    // Collection 1101, the chosen code, the quiet code and the heading 2100 each get 777 on that
    // day.
    for (const QString& planned : {QStringLiteral("1101"), code, quiet, QStringLiteral("2100")})
        ExecSql(QStringLiteral("INSERT INTO VG090MS (FND_USG_YM, FND_USG_CD, %1) VALUES (:P0, :P1, 777)").arg(column), {month, planned});
    // The expected actual is the day's confirmed movement signed by each account's dc_div. It is
    // credit minus debit for 'C' accounts and debit minus credit otherwise.
    const qint64 expected = Db::scalar(QStringLiteral(
                                           "SELECT coalesce(sum(CASE a.dc_div WHEN 'C' THEN m.c_amount - m.d_amount ELSE m.d_amount - m.c_amount END), 0)\n"
                                           "  FROM vb011ms m JOIN va020ms a ON a.acct_code = m.acct_code\n"
                                           " WHERE a.fnd_usg_cd = :P1 AND m.conf_date = CAST(:P0 AS DATE)"),
                                       {dayText, code})
                                .toLongLong();
    // A zero actual could not be told apart from one that was never looked up.
    QVERIFY(expected != 0);
    // These are the quiet code's lines that day. The checks on quiet hold only when there are
    // none.
    const qint64 none = Db::scalar(QStringLiteral("SELECT count(*) FROM vb011ms m JOIN va020ms a ON a.acct_code = m.acct_code\n"
                                                  " WHERE a.fnd_usg_cd = :P1 AND m.conf_date = CAST(:P0 AS DATE)"),
                                   {dayText, quiet})
                            .toLongLong();

    Screen<TfrmVGI110> s;
    s.template get<QDateEdit>(QStringLiteral("dtpMonth"))->setDate(d);
    s.click("bbtSearch");
    // One day row for each day of the month.
    QCOMPARE(s.days()->recordCount(), d.daysInMonth());
    QVERIFY(s.days()->locate(QStringLiteral("AF_DATE"), dayText));
    RecordSet* rows = s.actuals();
    QCOMPARE(rows->recordCount(), 3);  // the heading 2100 is not listed
    // Returns -1 when the code isn't listed, a value no expected amount takes.
    auto actualOf = [&](const QString& planned) {
        const int r = rows->findRow(QStringLiteral("FND_USG_CD"), {planned});
        return r < 0 ? qint64(-1) : rows->value(r, QStringLiteral("AF_AMT")).toLongLong();
    };
    QCOMPARE(actualOf(QStringLiteral("1101")), qint64(777));  // collections: the plan itself
    QCOMPARE(actualOf(code), expected);
    if (none == 0)
        QCOMPARE(actualOf(quiet), qint64(0));
    // The plan footer sums the three listed plans, 3 x 777 = 2,331, leaving out the heading's 777.
    QCOMPARE(s.actualGrid()->footerText(QStringLiteral("PLAN_AMT")), QStringLiteral("2,331"));

    // Edit then Save with no changes writes the shown actuals over the plan.
    s.click("bbtEdit");
    s.click("bbtSave");
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    auto stored = [&](const QString& planned) {
        return Db::scalar(QStringLiteral("SELECT %1 FROM VG090MS WHERE FND_USG_YM = :P0 AND FND_USG_CD = :P1").arg(column),
                          {month, planned});
    };
    // The chosen code's cell now holds its actual. A quiet code with no movement becomes NULL, and
    // the unlisted heading keeps 777.
    QCOMPARE(stored(code).toLongLong(), expected);
    if (none == 0)
        QVERIFY(stored(quiet).isNull());
    QCOMPARE(stored(QStringLiteral("2100")).toLongLong(), qint64(777));
}

// The forecast's balances brought forward are those of the books at the
// month's start from the term's start, also in the term's first month.
void TestFunds::forecastBalancesFromTheBooks()
{
    // Recomputes B/F without the code under test. It takes the opening balance for the term's
    // session from vb070ms and adds confirmed debit minus credit from the term's start up to the
    // day before the month's first. The term is the one in vi010ms that contains that first day.
    const QString independent = QStringLiteral(
        "SELECT coalesce((SELECT bal_amount FROM vb070ms WHERE session_id = t.session_id AND acct_code = :P0), 0)\n"
        "     + coalesce((SELECT sum(d_amount - c_amount) FROM vb011ms\n"
        "                  WHERE acct_code = :P0 AND conf_date >= t.st_date AND conf_date < CAST(:P1 AS DATE)), 0)\n"
        "  FROM vi010ms t WHERE CAST(:P1 AS DATE) BETWEEN t.st_date AND t.ed_date");
    // Three plan dates from the demo calendar; each is checked on its own month.
    for (const QDate& planDate : {Demo::day(), Demo::date(-1, 1, 5), Demo::date(-1, 7, 31)}) {
        const ForecastInput in = Funds::LoadForecastInput(planDate);
        const QString first = QDate(planDate.year(), planDate.month(), 1).toString(Qt::ISODate);
        // Petty cash, operating and fixed are accounts 1110110, 1110120 and 1110210, each compared
        // at the first of the plan's month.
        QCOMPARE(in.pettyCashBf, Db::scalar(independent, {QStringLiteral("1110110"), first}).toLongLong());
        QCOMPARE(in.operatingBf, Db::scalar(independent, {QStringLiteral("1110120"), first}).toLongLong());
        QCOMPARE(in.fixedBf, Db::scalar(independent, {QStringLiteral("1110210"), first}).toLongLong());
        // One slot for each day of the plan's month.
        QCOMPARE(in.days, planDate.daysInMonth());
        for (int d = 1; d <= in.days; ++d) {
            // Each day's petty cash move is that day's confirmed debit minus credit on 1110110.
            const qint64 move = Db::scalar(QStringLiteral("SELECT coalesce(sum(d_amount - c_amount), 0) FROM vb011ms\n"
                                                          " WHERE acct_code = '1110110' AND conf_date = CAST(:P0 AS DATE)"),
                                           {QDate(planDate.year(), planDate.month(), d).toString(Qt::ISODate)})
                                    .toLongLong();
            QCOMPARE(in.pettyCashMoves[d - 1], move);
        }
    }
    // A nonzero balance keeps the comparison above from passing on two zeros.
    QVERIFY(Funds::LoadForecastInput(Demo::date(-1, 1, 5)).operatingBf != 0);

    Screen<TfrmVGI095> s;
    s.planDate()->setDate(Demo::day());
    s.click("bbtSearch");
    // More than ten lines, and the first one is the B/F line.
    QVERIFY(s.records()->recordCount() > 10);
    QCOMPARE(s.records()->fieldAsString(0, QStringLiteral("LABEL")), QStringLiteral("* BALANCE B/F"));
    TfrmVGI096 layout;
    layout.setForecast(Demo::day(), BuildForecast(Funds::LoadForecastInput(Demo::day())));
    QVERIFY(layout.Prepare() >= 1);
}

void TestFunds::leaseCodesAndMonthEnd()
{
    // The table is emptied so numbering starts at 000001.
    ExecSql(QStringLiteral("DELETE FROM VG040MS"));
    Screen<TfrmVGI040> s;
    s.click("bbtSearch");
    s.click("bbtAdd");
    QCOMPARE(s.get(QStringLiteral("edt_LIS_NO"))->text(), QStringLiteral("000001"));
    s.type("edt_LIS_NAME", QStringLiteral("지게차"));
    s.type("edt_LIS_MUCH", QStringLiteral("1,200,000"));
    // Month-end payment is stored as lis_nybs 1 with lis_nymn NULL, which the coalesce shows as
    // '-'.
    s.get<QRadioButton>(QStringLiteral("rdoPayMonthEnd"))->setChecked(true);
    s.click("bbtSave");
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(text(QStringLiteral("SELECT lis_nybs || coalesce(lis_nymn, '-') FROM VG040MS WHERE lis_no = '000001'")), QStringLiteral("1-"));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("PAY_DAY")), QStringLiteral("월말"));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("AMT")), QStringLiteral("1200000"));
    // Renumbering the only lease to 000041 makes the next number 000042: the highest plus one,
    // zero-padded to six digits.
    ExecSql(QStringLiteral("UPDATE VG040MS SET LIS_NO = '000041'"));
    s.click("bbtSearch");
    s.click("bbtAdd");
    QCOMPARE(s.get(QStringLiteral("edt_LIS_NO"))->text(), QStringLiteral("000042"));
    s.click("bbtCancel");
    // only the "from" bound: the leases starting that day
    ExecSql(QStringLiteral("INSERT INTO VG040MS (LIS_NO, LIS_NAME, LIS_ONDT) VALUES ('000050', '이전 리스', '2020-01-01')"));
    // Only the from date is set, to today.
    s.get(QStringLiteral("medt_LIS_ONDT_F"))->setText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // If an entry is still open, Search stays disabled until it is cancelled.
    if (!s.get<QPushButton>(QStringLiteral("bbtSearch"))->isEnabled())
        s.click("bbtCancel");
    s.click("bbtSearch");
    // The search must find exactly one lease, and the 2020 lease is not it. The to-date field
    // takes the from-date's text.
    QCOMPARE(s.records()->recordCount(), 1);
    QCOMPARE(s.get(QStringLiteral("medt_LIS_ONDT_E"))->text(), s.get(QStringLiteral("medt_LIS_ONDT_F"))->text());
}

void TestFunds::savingsRenameMovesSchedule()
{
    Screen<TfrmVGI010> s;
    s.click("bbtSearch");
    s.click("bbtAdd");
    // an account of the register: the lookup brings its bank and dates
    s.type("edtACN_NO", QStringLiteral("140-011-556677"));
    // Focus is moved into the account field and out again before the looked-up fields are checked.
    s.get(QStringLiteral("edtACN_NO"))->setFocus();
    s.get(QStringLiteral("medtOPN_DT"))->setFocus();
    QCOMPARE(s.get(QStringLiteral("edtFIN_INST_CD"))->text(), QStringLiteral("0300000002"));
    QCOMPARE(s.get(QStringLiteral("medtEXP_DT"))->text(), Demo::iso(Demo::date(1, 1, 2)));
    // The dates are then overwritten to match the savingsSchedule day-25 case: twelve rows from
    // 2004-01-25 to the maturity 2004-12-10.
    s.type("medtOPN_DT", QStringLiteral("20040110"));
    s.type("medtEXP_DT", QStringLiteral("20041210"));
    s.type("edtCTR_AMT", QStringLiteral("1,200,000"));
    s.type("edtYY_INT_RT", QStringLiteral("3.5"));
    s.type("edtMM_PMT_AMT", QStringLiteral("100,000"));
    s.type("edtMM_PMT_DT", QStringLiteral("25"));
    s.click("bbtCalc");
    QCOMPARE(s.schedule()->recordCount(), 12);
    s.click("bbtSave");
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    // A valid save may show no dialog at all.
    QVERIFY2(m_dialogs->texts().isEmpty(), qPrintable(m_dialogs->texts().join('\n')));
    QCOMPARE(text(QStringLiteral("SELECT string_agg(pay_dt, ',' ORDER BY tms) FROM VG010DT WHERE ACN_NO = '140-011-556677' AND tms IN (1, 11, 12)")),
             QStringLiteral("2004-01-25,2004-11-25,2004-12-10"));
    // The running total reaches the contract: 12 x 100,000 = 1,200,000.
    QCOMPARE(text(QStringLiteral("SELECT max(tot_amt) FROM VG010DT WHERE ACN_NO = '140-011-556677'")), QStringLiteral("1200000"));
    s.click("bbtEdit");
    // Renaming the account must move all twelve schedule rows to the new number.
    s.type("edtACN_NO", QStringLiteral("020-3344-5566"));
    s.click("bbtSave");
    QCOMPARE(text(QStringLiteral("SELECT count(*) FROM VG010DT WHERE ACN_NO = '140-011-556677'")), QStringLiteral("0"));
    QCOMPARE(text(QStringLiteral("SELECT count(*) FROM VG010DT WHERE ACN_NO = '020-3344-5566'")), QStringLiteral("12"));
    // a monthly payment above the contract is refused
    s.click("bbtEdit");
    // 1,300,000 a month exceeds the 1,200,000 contract, so Save refuses with the message and
    // Cancel drops the edit.
    s.type("edtMM_PMT_AMT", QStringLiteral("1,300,000"));
    s.click("bbtSave");
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("월납입액이 계약금액보다 클 수 없습니다."));
    s.click("bbtCancel");
}

// The prints carry the figures they sum, by group and in all; the forecast
// marks the plan date and leaves the days February lacks blank. With
// TV_PRINT_DIR set, each layout is written there as PDF for a look by eye.
void TestFunds::layoutsPrintTheirTotals()
{
    // Empty unless TV_PRINT_DIR is set; then keep writes each layout there as its name plus .pdf.
    const QByteArray dir = qgetenv("TV_PRINT_DIR");
    auto keep = [&](TfrmZZP010& layout, const char* name) {
        if (!dir.isEmpty())
            QVERIFY(layout.SaveAsPdf(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".pdf"))));
    };
    // Gathers an element's texts over every page, so group and grand totals come in print order.
    auto allTexts = [](const BandedReport& report, const QString& element) {
        QStringList out;
        for (const PrintPage& page : report.pageModel().pages)
            out << page.texts(element);
        return out;
    };

    TfrmVGI021 schedule;
    schedule.setLoan(QStringLiteral("국민은행"), QStringLiteral("2004-01-10"), QStringLiteral("6"), QStringLiteral("운전자금"),
                     QStringLiteral("12,000,000"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("후취"));
    // The rows come straight from the computation, with no database involved.
    schedule.setRows(LoanSchedule(exampleLoan()));
    QVERIFY(schedule.Prepare() >= 1);
    // Sums in whole won: interest 390,247, principal 12,000,000, together 12,390,247.
    QCOMPARE(allTexts(schedule, QStringLiteral("qrlSumINT")), QStringList{QStringLiteral("390,247")});
    QCOMPARE(allTexts(schedule, QStringLiteral("qrlSumPRN")), QStringList{QStringLiteral("12,000,000")});
    QCOMPARE(allTexts(schedule, QStringLiteral("qrlSumREPAY_AMT")), QStringList{QStringLiteral("12,390,247")});
    // Row 1's interest prints rounded, 61,151.
    QCOMPARE(allTexts(schedule, QStringLiteral("qrlINT")).first(), QStringLiteral("61,151"));
    // The loan description line is built from the grace, repayment, interval and method texts
    // passed to setLoan.
    QVERIFY(allTexts(schedule, QStringLiteral("qrlLoan2")).first().contains(QStringLiteral("0년거치 1년분할 1개월 후취")));
    keep(schedule, "VGI021");

    TfrmVGI071 dues;
    // Three rows built by hand, two for one bank and one for another, feed the layout without a
    // query.
    dues.cdsQuery().setFields({QStringLiteral("FIN_INST_NM"), QStringLiteral("SBJ_NM"), QStringLiteral("OPN_DT"), QStringLiteral("EXP_DT"),
                               QStringLiteral("REPAY_DT"), QStringLiteral("INT_RT"), QStringLiteral("LOAN_AMT"), QStringLiteral("PRN"),
                               QStringLiteral("INT"), QStringLiteral("REPAY_AMT")});
    dues.cdsQuery().appendRow({QStringLiteral("국민은행"), QStringLiteral("시설"), QString(), QString(), QString(), QString(), 1000, 100, 10, 110});
    dues.cdsQuery().appendRow({QStringLiteral("국민은행"), QStringLiteral("운전"), QString(), QString(), QString(), QString(), 2000, 200, 20, 220});
    dues.cdsQuery().appendRow({QStringLiteral("신한은행"), QStringLiteral("운전"), QString(), QString(), QString(), QString(), 5000, 500, 50, 550});
    QVERIFY(dues.Prepare() >= 1);
    // Per bank then in all: 110 + 220 = 330, then 550, then 880. Loan amounts give 3,000, 5,000
    // and 8,000.
    QCOMPARE(allTexts(dues, QStringLiteral("qrlSumREPAY_AMT")), (QStringList{QStringLiteral("330"), QStringLiteral("550"), QStringLiteral("880")}));
    QCOMPARE(allTexts(dues, QStringLiteral("qrlSumLOAN_AMT")), (QStringList{QStringLiteral("3,000"), QStringLiteral("5,000"), QStringLiteral("8,000")}));
    // The bank name prints once per group.
    QCOMPARE(allTexts(dues, QStringLiteral("qrlBankName")), (QStringList{QStringLiteral("국민은행"), QStringLiteral("신한은행")}));
    keep(dues, "VGI071");

    TfrmVGI056 savings;
    savings.cdsQuery().setFields({QStringLiteral("FIN_INST_NM"), QStringLiteral("ACN_NO"), QStringLiteral("CTR_AMT"), QStringLiteral("TOT_AMT")});
    savings.cdsQuery().appendRow({QStringLiteral("국민은행"), QStringLiteral("1"), 1200000, 300000});
    savings.cdsQuery().appendRow({QStringLiteral("국민은행"), QStringLiteral("2"), 2400000, 600000});
    savings.cdsQuery().appendRow({QStringLiteral("우리은행"), QStringLiteral("3"), 3600000, 900000});
    QVERIFY(savings.Prepare() >= 1);
    // 300,000 + 600,000 = 900,000 for the first bank, 900,000 for the second, and 1,800,000 in
    // all. Contracts give 1,200,000 + 2,400,000 = 3,600,000 and 3,600,000, 7,200,000 in all.
    QCOMPARE(allTexts(savings, QStringLiteral("qrlSumTOT_AMT")),
             (QStringList{QStringLiteral("900,000"), QStringLiteral("900,000"), QStringLiteral("1,800,000")}));
    QCOMPARE(allTexts(savings, QStringLiteral("qrlSumCTR_AMT")),
             (QStringList{QStringLiteral("3,600,000"), QStringLiteral("3,600,000"), QStringLiteral("7,200,000")}));
    // the bank prints once per group
    QCOMPARE(allTexts(savings, QStringLiteral("qrlFIN_INST_NM")), (QStringList{QStringLiteral("국민은행"), QStringLiteral("우리은행")}));
    keep(savings, "VGI056");

    TfrmVGI096 forecast;
    // February 2004 from the database: day 29 gets its heading and day 30 stays blank.
    forecast.setForecast(QDate(2004, 2, 10), BuildForecast(Funds::LoadForecastInput(QDate(2004, 2, 10))));
    QVERIFY(forecast.Prepare() >= 1);
    const PrintPage& first = forecast.pageModel().pages.first();
    QCOMPARE(first.texts(QStringLiteral("qrlDay29")), QStringList{QStringLiteral("29-Feb Sun")});
    QVERIFY(first.texts(QStringLiteral("qrlDay30")).value(0).isEmpty());
    // The plan date's mark is looked up by element name on the first page.
    const PrintItem* mark = first.find(QStringLiteral("qrsPlanMark0"));
    QVERIFY(mark);
    QCOMPARE(first.texts(QStringLiteral("qrlSign0")), QStringList{QStringLiteral("President")});
    // The current month's forecast is built only to be written out for a look.
    if (!dir.isEmpty()) {
        TfrmVGI096 current;
        current.setForecast(Demo::day(), BuildForecast(Funds::LoadForecastInput(Demo::day())));
        current.Prepare();
        keep(current, "VGI096");
    }
}

TV_TEST_MAIN(TestFunds)
#include "tst_funds.moc"
