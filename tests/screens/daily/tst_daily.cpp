// The daily books against the demo books and each other: the daily report,
// the daily trial sheet and the cash book agree on the cash of a day and with
// the general ledger and plain sums of the confirmed lines; the deposit
// figures agree with the trial balance; the prints carry what the screens
// show.
#include "common/Db.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/MaintenanceCore.h"
#include "framework/print/BandedReport.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "common/HandOver.h"
#include "screens/daily/VCI010.h"
#include "screens/daily/VCI011.h"
#include "screens/daily/VCI030.h"
#include "screens/daily/VCI031.h"
#include "screens/daily/VCI050.h"
#include "screens/daily/VCI051.h"
#include "screens/daily/VCI020.h"
#include "screens/daily/VCI021.h"
#include "screens/daily/VCI090.h"
#include "screens/daily/VCI091.h"
#include "screens/daily/VCI095.h"
#include "screens/daily/VCI100.h"
#include "screens/daily/VCI120.h"
#include "framework/print/ReportViewer.h"
#include "shell/V0Main.h"
#include "support/DemoDay.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/ScreenUnderTest.h"
#include "support/TestMain.h"
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QSqlError>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The busy cash day of the demo, the demo day: nine takings, four payments,
// a new account.
QDate busyDay()
{
    // Rows of the data-driven tests and several single tests key their figures to this day, such
    // as the nine takings in dailyReportPrintFoldsTheEighthLine.
    return Demo::day();
}

// A slip of the tests' own on the day after.
QDate testDay()
{
    // initTestCase confirms its two slips on this day and not on the busy day, so the busy day's
    // counts stay as the demo has them.
    return Demo::day().addDays(1);
}

QString testSlip()
{
    // The number is "K", then the test day's two-digit year, then "99001". initTestCase builds its
    // second slip in the same pattern with "99002", so the two differ only in the last digits.
    return QStringLiteral("K%1%2").arg(testDay().toString(QStringLiteral("yy")), QStringLiteral("99001"));
}

// A screen with its controls found by name, shown and active as in use.
template <typename Base>
class Screen : public ScreenUnderTest<Base> {
public:
    using ScreenUnderTest<Base>::get;
    using ScreenUnderTest<Base>::click;
    // Sets the date before clicking, so the click searches that day. Tests that search twice on
    // one screen reuse the RecordSet pointer they took after the first search.
    void searchDay(const QDate& day)
    {
        this->template get<QDateEdit>("dtpDate")->setDate(day);
        click("bbtSearch");
    }
};

// The statement's demo days ({day}, {month-1:first}, ...) are the demo's.
qint64 number(const QString& sql, const QVariantList& params = {})
{
    // The placeholders are expanded before the query runs. A NULL scalar, such as sum() over no
    // rows without coalesce, turns into 0 through QVariant::toLongLong.
    return Db::scalar(Demo::expand(sql), params).toLongLong();
}

qint64 amountOf(const QString& text)
{
    // Strips thousands separators before converting, so "12,345" gives 12345 and "-5,000" gives
    // -5000. Text that still fails to convert gives 0.
    return QString(text).remove(QLatin1Char(',')).toLongLong();
}

qint64 sumOf(RecordSet* set, const QString& field, int fromRow = 0)
{
    // Adds the field from fromRow through the last row; null values count as 0. With nine receipts
    // and fromRow 6, it adds rows 6, 7 and 8: the three lines the print folds into its seventh
    // line.
    qint64 sum = 0;
    for (int row = fromRow; row < set->recordCount(); ++row)
        sum += set->value(row, field).toLongLong();
    return sum;
}

int rowOfKind(RecordSet* set, const QString& kind)
{
    // Looks the row up by its ROW_KIND marker. Callers treat a negative result as "no such row",
    // which is why threeBooksAgree checks cash >= 0.
    return set->findRow(QStringLiteral("ROW_KIND"), {kind});
}

QString dayText(const QDate& day)
{
    // Gives the ISO yyyy-MM-dd text that the SQL statements turn back into a date with CAST(:P0 AS
    // DATE).
    return day.toString(Qt::ISODate);
}


// Confirms ('1') or cancels ('2') a slip as the confirmation screen does,
// with its operating income/expense rows, in one transaction.
QString journalize(const QString& flag, const QString& slipNo, const QString& day)
{
    // The steps run inside the one shared transaction. cleanup checks after every test that no
    // transaction is left open, so each path below ends with a commit or a rollback.
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    QString answer;
    // Runs def_confdate and then pr_journalmain with the same flag, slip, day and employee. The
    // loop stops at the first answer that is not exactly "T", and that answer is what the function
    // returns.
    for (const char* step : {"pk_v_journalize.def_confdate", "pk_v_journalize.pr_journalmain"}) {
        answer = CallProcText(QLatin1String(step), {flag, slipNo, day, Session::empNo});
        if (answer != QLatin1String("T"))
            break;
    }
    // The income/expense rows are written only when both journal steps answered "T". This last
    // step may answer "T" followed by more text; the commit below accepts that prefix.
    if (answer == QLatin1String("T"))
        answer = CallProcText(QStringLiteral("pr_vzi100_02"),
                              {slipNo, flag, QString(), QString(), QStringLiteral("0"), QStringLiteral("N"), Session::empNo});
    // A failing step rolls back the earlier steps as well, so a slip is never left half confirmed
    // or half cancelled.
    if (answer.startsWith(QLatin1Char('T')))
        tx.commit();
    else
        tx.rollback();
    return answer;
}

// One slip line: d and c are its debit and credit. Each item becomes one detail row that repeats
// the line's account and both amounts.
struct Line {
    QString acct;
    qint64 d = 0;
    qint64 c = 0;
    QList<std::pair<QString, QString>> items;  // item code and value, positions 1..
};

// A slip written as the slip procedure leaves it, then confirmed on its day.
void confirmedSlip(const QString& slipNo, const QString& day, const QList<Line>& lines)
{
    // The header's totals are the sums of the lines. For the first slip of initTestCase that is
    // 300000 + 200000 on the debit side and 500000 on the credit side, so the slip balances.
    qint64 d = 0, c = 0;
    for (const Line& l : lines) {
        d += l.d;
        c += l.c;
    }
    // Written as the owner. The session comes from the vi010ms period whose st_date..ed_date holds
    // the day, and slip and accounting dates are both the given day.
    TestDb::ownerExec(QStringLiteral(
        "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, total_d_amt, total_c_amt, cr_emp_no, "
        "session_id, slip_kind, u_emp_no) VALUES (:P0, '1111', CAST(:P1 AS DATE), CAST(:P1 AS DATE), :P2, :P3, "
        "'2001', (SELECT session_id FROM vi010ms WHERE CAST(:P1 AS DATE) BETWEEN st_date AND ed_date), 'K', '2001')"),
                      {slipNo, day, d, c});
    // Line numbers start at 0, which is why the adjustment tests address the first expense line as
    // slip_seq 0 in vz100ms.
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines.at(i);
        TestDb::ownerExec(QStringLiteral("INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, "
                                         "c_amount) VALUES (:P0, :P1, :P2, :P3, :P4, :P5)"),
                          {slipNo, i, l.acct, QStringLiteral("시험 %1").arg(i), l.d, l.c});
        // Detail rows are numbered from 1 within their line.
        for (int k = 0; k < l.items.size(); ++k)
            TestDb::ownerExec(QStringLiteral("INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, "
                                             "acct_code, d_amount, c_amount) VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                              {slipNo, i, k + 1, l.items.at(k).first, l.items.at(k).second, l.acct, l.d, l.c});
    }
    // Every later test relies on these slips being confirmed, so a refused confirmation stops the
    // whole run with qFatal instead of failing one test.
    const QString answer = journalize(QStringLiteral("1"), slipNo, day);
    if (!answer.startsWith(QLatin1Char('T')))
        qFatal("slip %s not confirmed: %s", qPrintable(slipNo), qPrintable(answer));
}

}  // namespace

// Qt Test calls initTestCase once, then init, a test slot and cleanup for each test, then
// cleanupTestCase. The database lives for the whole run; the scripted dialogs are made again for
// each test.
class TestDaily : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Drops the test database only after every slot has run.
    void cleanupTestCase() { m_db.reset(); }
    // A fresh ScriptedDialogs for each test, so lastText and printFile never carry over from one
    // test to the next.
    void init() { m_dialogs = std::make_unique<ScriptedDialogs>(); }
    void cleanup()
    {
        m_dialogs.reset();
        // A test that leaves the shared transaction open fails here, even if its own checks
        // passed.
        QVERIFY(!SharedTransaction::instance().inTransaction());
    }

    // Qt Test runs the slots in the order declared here. The adjustment tests work on the tests'
    // own slip in turn, and lineFiguresCannotChange needs the two vz100ms rows that
    // reconfirmationKeepsTheAdjustment leaves.
    void demoBooksAgree();
    void threeBooksAgree_data();
    void threeBooksAgree();
    void depositsAgreeWithTheTrialBalance_data();
    void depositsAgreeWithTheTrialBalance();
    void accountOpenedThisMonthIsListed();
    void cashBookTotalsFollowTheTerm_data();
    void cashBookTotalsFollowTheTerm();
    void dailyReportPrintFoldsTheEighthLine();
    void prints();
    void missingConfigurationIsSaid();

    // deposit status
    void depositStatusIsTheDepositLines();
    void depositTabSwitchSearchesAgain();
    void emptyPeriodShowsOnlyTheTotal();
    void depositPrintByBank();

    // customer and department ledgers
    void departmentUsageIsTheAccountsMovements();
    void departmentUsageConditions();
    void lineWithTwoDepartmentItemsCountsOnce();
    void customerLedger();
    void receiptsOnAccount();
    void handOffs();

    // operating income/expense adjustment
    void adjustmentSearch_data();
    void adjustmentSearch();
    void adjustOneLine();
    void wholeSlipChangesOnlyItsFields();
    void refundConversionFollowsTheFlag();
    void costClassCode();
    void reconfirmationKeepsTheAdjustment();
    void lineFiguresCannotChange();

private:
    // Owns the database for the run; ownerExec on it writes past the limits the client connection
    // is held to.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

// Signs in as employee 2003 before the slips are written, so Session::empNo is that employee when
// journalize passes it on.
void TestDaily::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    TestDb::signInAs(QStringLiteral("2003"));
    // pr_v_vdi010sp writes its vd010pr rows under this address, and the trial balance checks read
    // them back by it.
    Session::workstationIp = QStringLiteral("10.9.9.14");
    // two expense lines, the first with both department items, paid in cash
    confirmedSlip(testSlip(), dayText(testDay()),
                  {{QStringLiteral("7520220"), 300000, 0, {{"141", "1111"}, {"118", "2121"}}},
                   {QStringLiteral("7530510"), 200000, 0, {{"141", "1111"}}},
                   {QStringLiteral("1110110"), 0, 500000, {}}});
    // a cash receipt on an account whose five-digit group has no "00" account
    m_db->ownerExec(QStringLiteral("INSERT INTO va020ms (acct_code, p_acct_code, acc_level, acct_name, acct_sname, acct_pname, "
                                   "slip_yn, dc_div) VALUES ('5990110', '5000000', '5', '기타 잡수입', '기타잡수입', '기타 잡수입', "
                                   "'Y', 'C')"));
    // The second slip is 70000 cash in, 70000 to the new account. On the test day, the cash
    // therefore moves 70000 in and 500000 out.
    confirmedSlip(QStringLiteral("K%1%2").arg(testDay().toString(QStringLiteral("yy")), QStringLiteral("99002")), dayText(testDay()),
                  {{QStringLiteral("1110110"), 70000, 0, {}}, {QStringLiteral("5990110"), 0, 70000, {}}});
}

void TestDaily::demoBooksAgree()
{
    // check_books returns one row per disagreement among the books, so an empty result means they
    // agree. It runs after initTestCase, so the tests' slips are included.
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()")), 0);
}

void TestDaily::threeBooksAgree_data()
{
    // The rows cover a day with lines, days without any, a day in a closed period and the tests'
    // own day.
    QTest::addColumn<QDate>("day");
    QTest::newRow("busy cash day") << busyDay();
    QTest::newRow("an open day before") << Demo::openDay(4);
    QTest::newRow("first day of last year's term") << Demo::date(-1, 1, 2);
    QTest::newRow("no lines at all") << Demo::day().addDays(2);
    QTest::newRow("closed day") << Demo::lastClosedDay().addDays(-10);
    QTest::newRow("the tests' own day") << testDay();
}

// The previous day's and the closing cash of the three books are one figure,
// the general ledger's and the sum of every confirmed cash line before and
// through the day; the trial sheet balances and its account rows are the
// day's confirmed lines.
void TestDaily::threeBooksAgree()
{
    QFETCH(QDate, day);
    const QVariantList params{dayText(day)};
    // The cash account's running balance from plain sums: before counts lines confirmed strictly
    // before the day, after counts lines through the day.
    const qint64 before = number(QStringLiteral("SELECT coalesce(sum(d_amount - c_amount), 0) FROM vb011ms "
                                                "WHERE acct_code = '1110110' AND conf_date < CAST(:P0 AS DATE)"),
                                 params);
    const qint64 after = number(QStringLiteral("SELECT coalesce(sum(d_amount - c_amount), 0) FROM vb011ms "
                                               "WHERE acct_code = '1110110' AND conf_date <= CAST(:P0 AS DATE)"),
                                params);
    // The general ledger's total row for the one-day range must carry the closing balance. On the
    // test day that is before + 70000 - 500000.
    QCOMPARE(number(QStringLiteral("SELECT balance FROM pk_v_ledger.ledger_rows('1110110', CAST(:P0 AS DATE), "
                                   "CAST(:P0 AS DATE)) WHERE row_kind = 'T'"),
                    params),
             after);

    Screen<TfrmVCI010> report;
    report.searchDay(day);
    // The screen shows amounts with separators; amountOf turns them back into numbers.
    QCOMPARE(amountOf(report.get("edtBfAmount")->text()), before);
    QCOMPARE(amountOf(report.get("edtAfAmount")->text()), after);
    const qint64 received = number(QStringLiteral("SELECT coalesce(sum(d_amount), 0) FROM vb011ms "
                                                  "WHERE acct_code = '1110110' AND conf_date = CAST(:P0 AS DATE)"),
                                   params);
    const qint64 paid = number(QStringLiteral("SELECT coalesce(sum(c_amount), 0) FROM vb011ms "
                                              "WHERE acct_code = '1110110' AND conf_date = CAST(:P0 AS DATE)"),
                               params);
    QCOMPARE(sumOf(report.receipts(), QStringLiteral("AMOUNT")), received);
    QCOMPARE(sumOf(report.payments(), QStringLiteral("AMOUNT")), paid);
    QCOMPARE(amountOf(report.get<QLabel>("lblIncomeTotal")->text()), received);
    QCOMPARE(amountOf(report.get<QLabel>("lblOutgoTotal")->text()), paid);

    Screen<TfrmVCI050> book;
    book.searchDay(day);
    RecordSet* rows = book.book();
    // The cash book opens with one brought-forward row "B" holding the opening balance, and its
    // last row holds the closing balance.
    QCOMPARE(rows->fieldAsString(0, QStringLiteral("ROW_KIND")), QStringLiteral("B"));
    QCOMPARE(rows->value(0, QStringLiteral("BALANCE")).toLongLong(), before);
    QCOMPARE(rows->value(rows->recordCount() - 1, QStringLiteral("BALANCE")).toLongLong(), after);
    QCOMPARE(book.dayTotals().debit, received);
    QCOMPARE(book.dayTotals().credit, paid);
    QCOMPARE(book.dayTotals().balance, after);
    QCOMPARE(amountOf(book.bookGrid()->footerText(QStringLiteral("D_AMOUNT"))), received);
    QCOMPARE(amountOf(book.bookGrid()->footerText(QStringLiteral("C_AMOUNT"))), paid);
    // The book holds the brought-forward row plus one row per confirmed cash line of the day, so a
    // day without lines has a record count of 1.
    QCOMPARE(book.RecordCount, 1 + int(number(QStringLiteral("SELECT count(*) FROM vb011ms WHERE acct_code = '1110110' "
                                                             "AND conf_date = CAST(:P0 AS DATE)"),
                                              params)));

    Screen<TfrmVCI030> sheet;
    sheet.searchDay(day);
    RecordSet* s = sheet.sheet();
    // The total row must be the last row. The cash row carries the closing balance in its debit
    // columns and the opening balance in its credit columns.
    const int cash = rowOfKind(s, TfrmVCI030::kCashRow);
    const int total = rowOfKind(s, TfrmVCI030::kTotalRow);
    QVERIFY(cash >= 0 && total == s->recordCount() - 1);
    QCOMPARE(s->value(cash, QStringLiteral("SUMD")).toLongLong(), after);
    QCOMPARE(s->value(cash, QStringLiteral("CASH_DAMT")).toLongLong(), after);
    QCOMPARE(s->value(cash, QStringLiteral("CASH_CAMT")).toLongLong(), before);
    QCOMPARE(s->value(cash, QStringLiteral("SUMC")).toLongLong(), before);
    QCOMPARE(s->value(total, QStringLiteral("SUMD")).toLongLong(), s->value(total, QStringLiteral("SUMC")).toLongLong());
    // the account rows other than the cash transfer are the day's other lines
    qint64 debits = 0, credits = 0;
    // Rows before cash - 1 are the account rows. The row just above the cash row is left out here
    // and checked below, and rows with account code 9999999 are skipped.
    for (int row = 0; row < cash - 1; ++row) {
        if (s->fieldAsString(row, QStringLiteral("ACCT_CODE")) == QLatin1String("9999999"))
            continue;
        debits += s->value(row, QStringLiteral("SUMD")).toLongLong();
        credits += s->value(row, QStringLiteral("SUMC")).toLongLong();
    }
    QCOMPARE(debits, number(QStringLiteral("SELECT coalesce(sum(d_amount), 0) FROM vb011ms "
                                           "WHERE acct_code <> '1110110' AND conf_date = CAST(:P0 AS DATE)"),
                            params));
    QCOMPARE(credits, number(QStringLiteral("SELECT coalesce(sum(c_amount), 0) FROM vb011ms "
                                            "WHERE acct_code <> '1110110' AND conf_date = CAST(:P0 AS DATE)"),
                             params));
    // cash paid is the debit cash column, cash received the credit one
    QCOMPARE(s->value(cash - 1, QStringLiteral("CASH_DAMT")).toLongLong() - s->value(cash - 1, QStringLiteral("CASH_CAMT")).toLongLong(),
             before - after);
    QCOMPARE(sheet.RecordCount, s->recordCount());
    // Cancel lets the sheet go; the day searched again shows the same rows
    const int sheetRows = s->recordCount();
    // s was taken before Cancel and is read again after the new search, so the screen must refill
    // the same RecordSet object.
    sheet.click("bbtCancel");
    sheet.searchDay(day);
    QCOMPARE(s->recordCount(), sheetRows);
    // an account whose group has no "00" account is listed on its own
    if (day == testDay()) {
        const int own = s->findRow(QStringLiteral("ACCT_CODE"), {QStringLiteral("5990110")});
        QVERIFY(own >= 0);
        QCOMPARE(s->fieldAsString(own, QStringLiteral("ACCT_PNAME")), QStringLiteral("기타 잡수입"));
        QCOMPARE(s->value(own, QStringLiteral("CASH_CAMT")).toLongLong(), 70000);
    }
}

void TestDaily::depositsAgreeWithTheTrialBalance_data()
{
    // The month-end rows also reach the trial balance comparison below; the mid-month row stops
    // after the per-row checks.
    QTest::addColumn<QDate>("day");
    QTest::newRow("end of a closed month") << Demo::monthEnd(-2);
    QTest::newRow("end of January") << Demo::date(-1, 1, 31);
    QTest::newRow("mid January") << Demo::date(-1, 1, 15);
    QTest::newRow("busy day") << busyDay();
}

// Per bank account the day's closing balances add up to the deposit
// accounts' balance in the trial balance at month end and to the confirmed
// lines; the day's deposits and withdrawals are that day's lines.
void TestDaily::depositsAgreeWithTheTrialBalance()
{
    QFETCH(QDate, day);
    const QVariantList params{dayText(day)};
    Screen<TfrmVCI010> report;
    report.searchDay(day);
    RecordSet* deposits = report.deposits();
    QVERIFY(deposits->recordCount() > 0);
    // The deposit accounts come from the configuration function and not from a fixed list, so the
    // sums follow whatever accounts are configured.
    const QString lines = QStringLiteral("FROM vb011ms WHERE acct_code = ANY (pk_v_ledger.configured_deposit_accounts()) ");
    QCOMPARE(sumOf(deposits, QStringLiteral("AF_AMT")),
             number(QStringLiteral("SELECT coalesce(sum(d_amount - c_amount), 0) ") + lines
                        + QStringLiteral("AND conf_date <= CAST(:P0 AS DATE)"),
                    params));
    QCOMPARE(sumOf(deposits, QStringLiteral("BF_AMT")),
             number(QStringLiteral("SELECT coalesce(sum(d_amount - c_amount), 0) ") + lines
                        + QStringLiteral("AND conf_date < CAST(:P0 AS DATE)"),
                    params));
    QCOMPARE(sumOf(deposits, QStringLiteral("DR_AMT")),
             number(QStringLiteral("SELECT coalesce(sum(d_amount), 0) ") + lines + QStringLiteral("AND conf_date = CAST(:P0 AS DATE)"),
                    params));
    // Each bank row must roll forward on its own. The MMDA account opened on the busy day gives 0
    // + 50,000,000 - 0 = 50,000,000.
    for (int row = 0; row < deposits->recordCount(); ++row)
        QCOMPARE(deposits->value(row, QStringLiteral("AF_AMT")).toLongLong(),
                 deposits->value(row, QStringLiteral("BF_AMT")).toLongLong() + deposits->value(row, QStringLiteral("DR_AMT")).toLongLong()
                     - deposits->value(row, QStringLiteral("CR_AMT")).toLongLong());

    // Only the last day of its month goes on, because vd010pr holds month figures. January 15
    // returns here; January 31 goes on.
    if (day != QDate(day.year(), day.month(), day.daysInMonth()))
        return;
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // Fills vd010pr for this workstation and the month as yyyyMM.
    QVERIFY(CallProcText(QStringLiteral("pr_v_vdi010sp"), {Session::workstationIp, day.toString(QStringLiteral("yyyyMM"))})
                .startsWith(QLatin1Char('T')));
    // Closed before the checks, so cleanup finds no open transaction.
    tx.commit();
    QCOMPARE(sumOf(deposits, QStringLiteral("AF_AMT")),
             number(QStringLiteral("SELECT sum(bal_damount - bal_camount) FROM vd010pr WHERE ip_addr = :P0 "
                                   "AND acct_code = ANY (pk_v_ledger.configured_deposit_accounts())"),
                    {Session::workstationIp}));
}

// The MMDA account opened on the busy day had no balance before it: it is
// listed all the same.
void TestDaily::accountOpenedThisMonthIsListed()
{
    Screen<TfrmVCI010> report;
    report.searchDay(busyDay());
    RecordSet* deposits = report.deposits();
    // findRow takes several fields separated by ";" with one value per field, so the row is
    // matched on both account and bank account number.
    const int row = deposits->findRow(QStringLiteral("ACCT_CODE;ITEM_DESC2"),
                                      {QStringLiteral("1110230"), QStringLiteral("010-123456-01-011")});
    QVERIFY(row >= 0);
    QCOMPARE(deposits->value(row, QStringLiteral("BF_AMT")).toLongLong(), 0);
    QCOMPARE(deposits->value(row, QStringLiteral("DR_AMT")).toLongLong(), 50000000);
    QCOMPARE(deposits->value(row, QStringLiteral("AF_AMT")).toLongLong(), 50000000);
    QCOMPARE(deposits->fieldAsString(row, QStringLiteral("ITEM_DESC1NM")), QStringLiteral("중소기업은행"));
    // RecordCount follows the deposits set, which is the one the report counts.
    QCOMPARE(report.RecordCount, deposits->recordCount());
}

void TestDaily::cashBookTotalsFollowTheTerm_data()
{
    QTest::addColumn<QDate>("day");
    QTest::newRow("January") << Demo::date(-1, 1, 20);
    QTest::newRow("December") << busyDay();
}

// The month's totals run from the first of the month, the cumulative ones
// from the term's start: in the term's first month they are the same.
void TestDaily::cashBookTotalsFollowTheTerm()
{
    QFETCH(QDate, day);
    Screen<TfrmVCI050> book;
    book.searchDay(day);
    // Joining debit and credit into one text lets a single comparison cover both. Both the
    // expected and the actual side are formatted as "debit/credit".
    const QString sums = QStringLiteral("SELECT coalesce(sum(d_amount), 0) || '/' || coalesce(sum(c_amount), 0) FROM vb011ms "
                                        "WHERE acct_code = '1110110' AND conf_date BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)");
    const auto text = [](const TfrmVCI050::Totals& t) { return QStringLiteral("%1/%2").arg(t.debit).arg(t.credit); };
    // The month range starts on the first of the day's month. The term range starts on January 1
    // of the day's year, so for the January row both ranges start on January 1.
    QCOMPARE(text(book.monthTotals()),
             Db::scalar(sums, {dayText(QDate(day.year(), day.month(), 1)), dayText(day)}).toString());
    QCOMPARE(text(book.termTotals()), Db::scalar(sums, {dayText(QDate(day.year(), 1, 1)), dayText(day)}).toString());
    if (day.month() == 1)
        QCOMPARE(text(book.termTotals()), text(book.monthTotals()));
}

// Nine takings on the busy day: the print keeps seven lines, the seventh
// carrying " 외" and the sum of the last three.
void TestDaily::dailyReportPrintFoldsTheEighthLine()
{
    Screen<TfrmVCI010> report;
    report.searchDay(busyDay());
    RecordSet* receipts = report.receipts();
    QCOMPARE(receipts->recordCount(), 9);
    // buildReport lays out the print without printing, so the page model can be read label by
    // label.
    std::unique_ptr<TfrmVCI011> layout = report.buildReport();
    const PrintPage& page = layout->pageModel().pages.first();
    // The seventh receipt label holds row 6's text with " 외" added, and its amount is rows 6 to 8
    // added up, so no receipt amount is lost to the fold.
    QCOMPARE(page.texts(QStringLiteral("qrlReceiptText7")).value(0),
             receipts->fieldAsString(6, QStringLiteral("REF_DATA")) + QStringLiteral(" 외"));
    QCOMPARE(amountOf(page.texts(QStringLiteral("qrlReceiptAmount7")).value(0)), sumOf(receipts, QStringLiteral("AMOUNT"), 6));
    QCOMPARE(page.texts(QStringLiteral("qrlReceiptText1")).value(0), receipts->fieldAsString(0, QStringLiteral("REF_DATA")));
    // four payments: no folding, the rest of the lines empty
    QCOMPARE(page.texts(QStringLiteral("qrlPaymentText4")).value(0), report.payments()->fieldAsString(3, QStringLiteral("REF_DATA")));
    // Only four payment lines exist, so the fifth label is empty.
    QCOMPARE(page.texts(QStringLiteral("qrlPaymentText5")).value(0), QString());
    QCOMPARE(amountOf(page.texts(QStringLiteral("qrlReceiptTotal")).value(0)), sumOf(receipts, QStringLiteral("AMOUNT")));
    QCOMPARE(amountOf(page.texts(QStringLiteral("qrlAfTotal")).value(0)), sumOf(report.deposits(), QStringLiteral("AF_AMT")));

    // foldLines on its own: seven lines come back unchanged. An eighth line folds into the
    // seventh, whose amount becomes 10 + 5 = 15.
    QList<TfrmVCI011::CashLine> seven;
    for (int i = 0; i < 7; ++i)
        seven.append({QStringLiteral("줄 %1").arg(i), 10});
    QCOMPARE(TfrmVCI011::foldLines(seven).last().text, QStringLiteral("줄 6"));
    seven.append({QStringLiteral("줄 7"), 5});
    QCOMPARE(TfrmVCI011::foldLines(seven).size(), 7);
    QCOMPARE(TfrmVCI011::foldLines(seven).last().text, QStringLiteral("줄 6 외"));
    QCOMPARE(TfrmVCI011::foldLines(seven).last().amount, 15);
}

// Each book prints to the printer what it shows; the PDF carries the title,
// the day and the totals.
void TestDaily::prints()
{
    QTemporaryDir dir;
    // The scripted dialogs take printFile as the printer's file. The PDF written there is read
    // back and its pages are joined into one text to search.
    const auto printed = [&](auto& screen, const QString& file) {
        m_dialogs->printFile = dir.filePath(file);
        screen.click("bbtPrint");
        return PdfTools::pdfPageTexts(m_dialogs->printFile).join(QLatin1Char('\n'));
    };
    Screen<TfrmVCI010> report;
    report.searchDay(busyDay());
    QString text = printed(report, QStringLiteral("VCI011.pdf"));
    // Either spacing of the title is accepted, and on failure the whole text is shown.
    QVERIFY2(text.contains(QStringLiteral("경    리    일    보")) || text.contains(QStringLiteral("경 리 일 보")), qPrintable(text));
    QVERIFY(text.contains(Demo::iso(busyDay())));
    // The closing cash must appear exactly as the screen shows it, separators included.
    QVERIFY(text.contains(report.get("edtAfAmount")->text()));

    Screen<TfrmVCI030> sheet;
    sheet.searchDay(busyDay());
    text = printed(sheet, QStringLiteral("VCI031.pdf"));
    const int total = rowOfKind(sheet.sheet(), TfrmVCI030::kTotalRow);
    QVERIFY2(text.contains(sheet.sheet()->displayText(total, QStringLiteral("SUMD"))), qPrintable(text));
    std::unique_ptr<TfrmVCI031> sheetLayout = sheet.buildReport();
    // The first page carries one account-name label per sheet row, so the sheet fits on one page.
    QCOMPARE(sheetLayout->pageModel().pages.first().texts(QStringLiteral("qrlACCT_PNAME")).size(), sheet.sheet()->recordCount());

    Screen<TfrmVCI050> book;
    book.searchDay(busyDay());
    text = printed(book, QStringLiteral("VCI051.pdf"));
    QVERIFY2(text.contains(busyDay().toString(QStringLiteral("yyyy년 MM월 dd일 현재"))), qPrintable(text));
    std::unique_ptr<TfrmVCI051> bookLayout = book.buildReport();
    // The summary sits on the last page. Cell 0_6 holds the day's closing balance and cell 2_4 the
    // term's debit total.
    const PrintPage& page = bookLayout->pageModel().pages.last();
    QCOMPARE(amountOf(page.texts(QStringLiteral("qrlSummary0_6")).value(0)), book.dayTotals().balance);
    QCOMPARE(amountOf(page.texts(QStringLiteral("qrlSummary2_4")).value(0)), book.termTotals().debit);
}

// Without the cash account in the configuration the books say so and show
// nothing.
void TestDaily::missingConfigurationIsSaid()
{
    // Clearing the configured name of the cash account V9998-02 makes the book refuse to search.
    m_db->ownerExec(QStringLiteral("UPDATE zx010ms SET detail_name = NULL WHERE head = 'V9998' AND detail = '02'"));
    Screen<TfrmVCI050> book;
    book.searchDay(busyDay());
    // Restored before any check, because a failing QVERIFY returns at once and would leave the
    // configuration broken for every later test.
    m_db->ownerExec(QStringLiteral("UPDATE zx010ms SET detail_name = '1110110' WHERE head = 'V9998' AND detail = '02'"));
    QVERIFY2(m_dialogs->lastText().contains(QStringLiteral("V9998-02")), qPrintable(m_dialogs->texts().join(u'|')));
    // The book's set stays closed and its count 0: nothing is shown from an earlier or partial
    // search.
    QVERIFY(!book.book()->isOpen());
    QCOMPARE(book.RecordCount, 0);
}

// --- deposit status ----------------------------------------------------------------------

// The totals of both views are the deposit accounts' lines of the period and
// the trial balance's month figures; each bank's and account's subtotal is
// the sum of its rows.
void TestDaily::depositStatusIsTheDepositLines()
{
    // The whole of last month, viewed by bank.
    Screen<TfrmVCI020> s;
    s.get<QDateEdit>("dtpFSlipDate")->setDate(Demo::monthStart(-1));
    s.get<QDateEdit>("dtpESlipDate")->setDate(Demo::monthEnd(-1));
    s.click("bbtSearch");
    RecordSet* bank = s.byBank();
    const QString lines = QStringLiteral("FROM vb011ms WHERE acct_code = ANY (pk_v_ledger.configured_deposit_accounts()) "
                                         "AND conf_date BETWEEN '{month-1:first}' AND '{month-1:last}'");
    // sum without coalesce: an empty month would give NULL, which number turns into 0.
    const qint64 deposits = number(QStringLiteral("SELECT sum(d_amount) ") + lines);
    const qint64 withdrawals = number(QStringLiteral("SELECT sum(c_amount) ") + lines);
    // The grand total "합 계" is always the last row; its deposit and withdrawal columns must match
    // the plain sums of the month.
    const int total = bank->recordCount() - 1;
    QCOMPARE(bank->fieldAsString(total, QStringLiteral("ACCT_NAME")), QStringLiteral("합 계"));
    QCOMPARE(bank->value(total, QStringLiteral("DAMT")).toLongLong(), deposits);
    QCOMPARE(bank->value(total, QStringLiteral("CAMT")).toLongLong(), withdrawals);
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // The trial balance for the same month, filled for this workstation and read back right after
    // the commit.
    QVERIFY(CallProcText(QStringLiteral("pr_v_vdi010sp"), {Session::workstationIp, Demo::ym(Demo::monthStart(-1))}).startsWith(u'T'));
    tx.commit();
    QCOMPARE(number(QStringLiteral("SELECT sum(d_amount) || '' FROM vd010pr WHERE ip_addr = :P0 "
                                   "AND acct_code = ANY (pk_v_ledger.configured_deposit_accounts())"),
                    {Session::workstationIp}),
             deposits);
    // every bank's subtotal follows its rows
    qint64 rows = 0;
    int banks = 0;
    for (int row = 0; row < total; ++row) {
        if (bank->fieldAsString(row, QStringLiteral("ACCT_NAME")) == QStringLiteral("소 계")) {
            QCOMPARE(bank->value(row, QStringLiteral("DAMT")).toLongLong(), rows);
            rows = 0;
            ++banks;
        } else {
            rows += bank->value(row, QStringLiteral("DAMT")).toLongLong();
        }
    }
    QVERIFY(banks >= 2);
    QCOMPARE(s.RecordCount, bank->recordCount());
}

void TestDaily::depositTabSwitchSearchesAgain()
{
    Screen<TfrmVCI020> s;
    s.get<QDateEdit>("dtpFSlipDate")->setDate(Demo::monthStart());
    s.get<QDateEdit>("dtpESlipDate")->setDate(Demo::monthEnd());
    s.click("bbtSearch");
    // The search fills only the visible by-bank tab; the by-account set stays closed until its tab
    // is chosen.
    QVERIFY(!s.byAccount()->isOpen());
    s.get<QTabWidget>("pgcMain")->setCurrentIndex(1);
    QCOMPARE(s.currentTab(), 1);
    RecordSet* account = s.byAccount();
    QVERIFY(account->isOpen());
    QCOMPARE(s.RecordCount, account->recordCount());
    // the MMDA account opened on the busy day has its own subtotals
    const int opened = account->findRow(QStringLiteral("ACCT_NAME"), {QStringLiteral("MMDA")});
    QVERIFY(opened >= 0);
    QCOMPARE(account->fieldAsString(opened + 1, QStringLiteral("MG1")), QStringLiteral("은 행 소 계"));
    QCOMPARE(account->fieldAsString(opened + 2, QStringLiteral("ACCT_NAME")), QStringLiteral("계 정 소 계"));
    QCOMPARE(account->value(opened + 2, QStringLiteral("DAMT")).toLongLong(), 50000000);
    QCOMPARE(account->fieldAsString(account->recordCount() - 1, QStringLiteral("ACCT_NAME")), QStringLiteral("합 계"));
    // Both views must end on the same grand total.
    QCOMPARE(account->value(account->recordCount() - 1, QStringLiteral("DAMT")).toLongLong(),
             s.byBank()->value(s.byBank()->recordCount() - 1, QStringLiteral("DAMT")).toLongLong());
    // the account subtotal in red, the total in blue, a bank subtotal and the lines as they are
    const auto textColour = [&](int row) {
        auto* grid = s.get<DataGrid>("RealDBGrid2");
        return grid->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
    };
    QCOMPARE(textColour(opened + 2), QColor(Qt::red));
    QCOMPARE(textColour(account->recordCount() - 1), QColor(Qt::blue));
    // An invalid colour means no foreground role is set, so the row keeps the grid's default.
    QVERIFY(!textColour(opened + 1).isValid());
    QVERIFY(!textColour(opened).isValid());
    // its print: the account on its rows, nothing on bank subtotals
    std::unique_ptr<TfrmZZP010> layout = s.buildReport();
    // The by-account print uses the frmVCI022 layout; qrlFirst, gathered over all pages, ends with
    // the grand total.
    QCOMPARE(layout->name(), QStringLiteral("frmVCI022"));
    QStringList accounts;
    for (const PrintPage& page : layout->pageModel().pages)
        accounts << page.texts(QStringLiteral("qrlFirst"));
    QVERIFY(accounts.contains(QStringLiteral("MMDA")));
    QVERIFY(accounts.contains(QStringLiteral("계 정 소 계")));
    QCOMPARE(accounts.last(), QStringLiteral("합 계"));
}

void TestDaily::emptyPeriodShowsOnlyTheTotal()
{
    Screen<TfrmVCI020> s;
    auto* to = s.get<QDateEdit>("dtpESlipDate");
    auto* from = s.get<QDateEdit>("dtpFSlipDate");
    from->setDate(QDate(2030, 3, 10));
    to->setDate(QDate(2030, 3, 5));
    // Setting the to-date before the from-date pulls the from-date back to it, so the search runs
    // on a single day.
    QCOMPARE(from->date(), QDate(2030, 3, 5));  // a to-date before the from-date takes it along
    s.click("bbtSearch");
    // A period without lines still gives one row, the total, and its amount is null rather than 0.
    QCOMPARE(s.RecordCount, 1);
    QCOMPARE(s.byBank()->fieldAsString(0, QStringLiteral("ACCT_NAME")), QStringLiteral("합 계"));
    QVERIFY(s.byBank()->isNull(QStringLiteral("DAMT")));
}

// By bank: the bank's name on its first row and again, on silver, on its
// subtotal; the total with an empty bank column.
void TestDaily::depositPrintByBank()
{
    // a month up to the demo day: every bank account moves in it
    const QDate from = busyDay().addDays(-31);
    Screen<TfrmVCI020> s;
    s.get<QDateEdit>("dtpFSlipDate")->setDate(from);
    s.get<QDateEdit>("dtpESlipDate")->setDate(busyDay());
    s.click("bbtSearch");
    std::unique_ptr<TfrmZZP010> layout = s.buildReport();
    QStringList banks;
    // Collects the bank names the print shows; empty labels mark rows where the bank is not
    // repeated.
    for (const PrintPage& page : layout->pageModel().pages)
        for (const QString& text : page.texts(QStringLiteral("qrlFirst")))
            if (!text.isEmpty())
                banks << text;
    RecordSet* rows = s.byBank();
    QStringList expected;
    for (int row = 0; row < rows->recordCount(); ++row) {
        // A bank name is expected on the first row of each bank and on its "소 계" row. The total
        // has an empty MG1 and is not expected, which leaves at least two names for each bank.
        const bool first = row == 0 || rows->fieldAsString(row, QStringLiteral("MG1")) != rows->fieldAsString(row - 1, QStringLiteral("MG1"));
        if ((first || rows->fieldAsString(row, QStringLiteral("ACCT_NAME")) == QStringLiteral("소 계"))
            && !rows->fieldAsString(row, QStringLiteral("MG1")).isEmpty())
            expected << rows->fieldAsString(row, QStringLiteral("MG1"));
    }
    QVERIFY(expected.size() >= 4);
    QCOMPARE(banks, expected);
    // The condition line shows both ends of the period in ISO form.
    QCOMPARE(layout->qrlCondition->text, QStringLiteral("기간 :%1 ~ %2").arg(Demo::iso(from), Demo::iso(busyDay())));
}

// --- customer and department ledgers --------------------------------------------------------

// Per account the department rows are the account's movements of the period
// (ledger kernel and plain sums agree), every line carrying a department.
void TestDaily::departmentUsageIsTheAccountsMovements()
{
    Screen<TfrmVCI090> s;
    s.get<QDateEdit>("dtpFSlipDate")->setDate(Demo::monthStart(-1));
    s.get<QDateEdit>("dtpESlipDate")->setDate(Demo::monthEnd(-1));
    s.click("bbtSearch");
    RecordSet* rows = s.result();
    QMap<QString, std::pair<qint64, qint64>> perAccount;
    qint64 debit = 0;
    for (int row = 0; row < rows->recordCount(); ++row) {
        // Rows without a slip number are subtotals and the total, so only line rows are added up.
        if (rows->fieldAsString(row, QStringLiteral("SLIP_NO")).isEmpty())
            continue;
        auto& sums = perAccount[rows->fieldAsString(row, QStringLiteral("ACCT_CODE"))];
        sums.first += rows->value(row, QStringLiteral("D_AMOUNT")).toLongLong();
        sums.second += rows->value(row, QStringLiteral("C_AMOUNT")).toLongLong();
        debit += rows->value(row, QStringLiteral("D_AMOUNT")).toLongLong();
    }
    QVERIFY(perAccount.size() > 10);
    for (auto it = perAccount.cbegin(); it != perAccount.cend(); ++it) {
        // The ledger kernel's total row for the same account and month must hold the same debit
        // and credit.
        QSqlQuery q = Db::run(Demo::expand(QStringLiteral("SELECT d_amount, c_amount FROM pk_v_ledger.ledger_rows(:P0, "
                                                          "'{month-1:first}', '{month-1:last}') WHERE row_kind = 'T'")),
                              {it.key()});
        QVERIFY(q.next());
        QCOMPARE(it.value().first, q.value(0).toLongLong());
        QCOMPARE(it.value().second, q.value(1).toLongLong());
    }
    // The accounts shown must be exactly those from 5000000 to 7999999 that had confirmed lines in
    // the month.
    QCOMPARE(number(QStringLiteral("SELECT count(DISTINCT acct_code) FROM vb011ms WHERE acct_code BETWEEN '5000000' "
                                   "AND '7999999' AND conf_date BETWEEN '{month-1:first}' AND '{month-1:last}'")),
             perAccount.size());
    const int total = rows->recordCount() - 1;
    QCOMPARE(rows->fieldAsString(total, QStringLiteral("REF_DATA")), QStringLiteral("[합   계]"));
    QCOMPARE(rows->value(total, QStringLiteral("D_AMOUNT")).toLongLong(), debit);
    // a group's subtotal comes after the lines of its "00" account and
    // before those of its other accounts, per department
    for (int row = 0; row < total; ++row) {
        if (!rows->fieldAsString(row, QStringLiteral("SLIP_NO")).isEmpty())
            continue;
        const QString group = rows->fieldAsString(row, QStringLiteral("ACCT_CODE"));
        QVERIFY(group.endsWith(QLatin1String("00")));
        for (int other = 0; other < total; ++other) {
            const QString code = rows->fieldAsString(other, QStringLiteral("ACCT_CODE"));
            if (other == row || code.left(5) != group.left(5)
                || rows->fieldAsString(other, QStringLiteral("MG_DETAIL")) != rows->fieldAsString(row, QStringLiteral("MG_DETAIL")))
                continue;
            QVERIFY2((other < row) == (code <= group), qPrintable(code + u' ' + group));
        }
    }
    std::unique_ptr<TfrmVCI091> layout = s.buildReport();
    // Last month's rows fill more than one page. With no department chosen, the condition names
    // all departments and the confirmation dates in Korean form.
    QVERIFY(layout->pageCount() > 1);
    QVERIFY(layout->qrlCondition->text.startsWith(QStringLiteral("원가부서 : :전   체")));
    const QString korean = QStringLiteral("yyyy년 MM월 dd일");
    QVERIFY(layout->qrlCondition->text.endsWith(QStringLiteral("확정일자 : %1 - %2")
                                                    .arg(Demo::monthStart(-1).toString(korean), Demo::monthEnd(-1).toString(korean))));
}

void TestDaily::departmentUsageConditions()
{
    Screen<TfrmVCI090> s;
    s.get<QDateEdit>("dtpFSlipDate")->setDate(Demo::monthStart());
    s.get<QDateEdit>("dtpESlipDate")->setDate(Demo::monthEnd());
    // one department: only its lines, ordered by account
    auto* dept = s.get<QComboBox>("cbxDept");
    // Index 0 is where the search is unrestricted; a match must lie beyond it.
    const int entry = dept->findText(QStringLiteral("2190:"), Qt::MatchStartsWith);
    QVERIFY(entry > 0);
    dept->setCurrentIndex(entry);
    QCOMPARE(s.departmentCode(), QStringLiteral("2190"));
    s.click("bbtSearch");
    RecordSet* rows = s.result();
    // Row 2, the total, carries the one line's 124300.
    QCOMPARE(rows->recordCount(), 3);  // the line, its group, the total
    QCOMPARE(rows->fieldAsString(0, QStringLiteral("MG_DETAIL")), QStringLiteral("2190"));
    QCOMPARE(rows->value(2, QStringLiteral("D_AMOUNT")).toLongLong(), 124300);
    // the from-account cleared searches from 9000000: nothing below 7999999
    dept->setCurrentIndex(0);
    // With the from-account empty the screen searches from 9000000, above the 7999999 upper bound,
    // so only the empty total row comes back.
    s.get("edtFAcctCd")->clear();
    QCOMPARE(s.fromAccount(), QStringLiteral("9000000"));
    s.click("bbtSearch");
    QCOMPARE(rows->recordCount(), 1);
    QVERIFY(rows->isNull(QStringLiteral("D_AMOUNT")));
}

void TestDaily::lineWithTwoDepartmentItemsCountsOnce()
{
    Screen<TfrmVCI090> s;
    s.get<QDateEdit>("dtpFSlipDate")->setDate(testDay());
    s.get<QDateEdit>("dtpESlipDate")->setDate(testDay());
    s.click("bbtSearch");
    RecordSet* rows = s.result();
    QCOMPARE(rows->fieldAsString(rows->recordCount() - 1, QStringLiteral("REF_DATA")), QStringLiteral("[합   계]"));
    // The total is the two expense lines' debits, 300000 + 200000. The first line carries two
    // items but its 300000 is added only once.
    QCOMPARE(rows->value(rows->recordCount() - 1, QStringLiteral("D_AMOUNT")).toLongLong(), 500000);
}

void TestDaily::customerLedger()
{
    // a second customer with the same registration number names nobody twice
    const QString ownNumber = Db::scalar(QStringLiteral("SELECT c_num FROM va050ms WHERE c_code = '0100000017'")).toString();
    m_db->ownerExec(QStringLiteral("UPDATE va050ms SET c_num = (SELECT c_num FROM va050ms WHERE c_code = '0100000016') "
                                   "WHERE c_code = '0100000017'"));
    Screen<TfrmVCI095> s;
    s.get<QDateEdit>("dtpFSlipDate")->setDate(Demo::monthStart(-1));
    s.get<QDateEdit>("dtpESlipDate")->setDate(Demo::monthEnd(-1));
    s.click("bbtSearch");
    RecordSet* rows = s.resultSet();
    // Last month's confirmed lines that carry an item with code 154 are the lines the ledger must
    // show, one row each.
    const QString lines = QStringLiteral("FROM vb011ms l WHERE l.conf_date BETWEEN '{month-1:first}' AND '{month-1:last}' AND EXISTS "
                                         "(SELECT 1 FROM vb011dt i WHERE i.slip_no = l.slip_no AND i.slip_seq_no = l.slip_seq_no "
                                         "AND i.mg_code = '154')");
    int lineRows = 0;
    for (int row = 0; row < rows->recordCount(); ++row)
        lineRows += rows->fieldAsString(row, QStringLiteral("SLIP_NO")).isEmpty() ? 0 : 1;
    QCOMPARE(lineRows, int(number(QStringLiteral("SELECT count(*) ") + lines)));
    const int total = rows->recordCount() - 1;
    QCOMPARE(rows->fieldAsString(total, QStringLiteral("ACCT_NAME")), QStringLiteral("[ 합 계 ]"));
    QCOMPARE(rows->value(total, QStringLiteral("C_AMOUNT")).toLongLong(), number(QStringLiteral("SELECT sum(c_amount) ") + lines));
    QVERIFY(rows->findRow(QStringLiteral("ACCT_NAME"), {QStringLiteral("[계정 소계]")}) >= 0);
    // one customer by the start of its registration number
    const QString cnum = Db::scalar(QStringLiteral("SELECT c_num FROM va050ms WHERE c_code = '0100000018'")).toString();
    // The first six characters of a customer's registration number are enough to narrow the
    // search.
    s.get("edtUpperCode")->setText(cnum.left(6));
    s.click("bbtSearch");
    for (int row = 0; row < rows->recordCount(); ++row)
        if (!rows->fieldAsString(row, QStringLiteral("SLIP_NO")).isEmpty())
            QVERIFY(rows->fieldAsString(row, QStringLiteral("MG_DETAIL_NAME")).startsWith(cnum.left(6)));
    // nothing matched: the total alone, with empty sums
    s.get("edtUpperCode")->setText(QStringLiteral("000-00-0000x"));
    s.click("bbtSearch");
    QCOMPARE(rows->recordCount(), 1);
    QCOMPARE(rows->fieldAsString(0, QStringLiteral("ACCT_NAME")), QStringLiteral("[ 합 계 ]"));
    // Puts back the number changed at the start of the test, so later tests see the customer as
    // before.
    TestDb::ownerExec(QStringLiteral("UPDATE va050ms SET c_num = :P0 WHERE c_code = '0100000017'"), {ownNumber});
}

// One row per receipt of the period with what the reservation system
// applied (0 when nothing), and the report of the same period beside it.
void TestDaily::receiptsOnAccount()
{
    Screen<TfrmVCI100> s;
    // the deposits of the demo's last forty days: the reservation system
    // has applied the older ones, not yet those of the last two weeks
    s.get<QDateEdit>("dtpFSlipDate")->setDate(Demo::day().addDays(-40));
    s.get<QDateEdit>("dtpESlipDate")->setDate(Demo::day());
    s.click("bbtSearch");
    RecordSet* rows = s.resultSet();
    // One row per credit on 2110470 in the forty-one days from {day-40} through {day}.
    QCOMPARE(rows->recordCount(),
             int(number(QStringLiteral("SELECT count(*) FROM vb011ms WHERE acct_code = '2110470' AND c_amount > 0 "
                                       "AND conf_date BETWEEN '{day-40}' AND '{day}'"))));
    bool unapplied = false, applied = false;
    for (int row = 0; row < rows->recordCount(); ++row) {
        const qint64 expected = number(QStringLiteral("SELECT coalesce(sum(receipts_amt), 0) FROM ab010ms "
                                                      "WHERE receipts_remark = :P0 || lpad(:P1, 2, '0')"),
                                       {rows->fieldAsString(row, QStringLiteral("SLIP_NO")),
                                        rows->fieldAsString(row, QStringLiteral("SLIP_SEQ_NO"))});
        QCOMPARE(rows->value(row, QStringLiteral("APPLY_AMT")).toLongLong(), expected);
        unapplied |= expected == 0;
        applied |= expected > 0;
        // The dates are compared as text, so they must sort in order in their text form.
        if (row > 0)
            QVERIFY(rows->fieldAsString(row - 1, QStringLiteral("IPGUM_DATE")) <= rows->fieldAsString(row, QStringLiteral("IPGUM_DATE")));
    }
    // The period is chosen so that both applied and unapplied receipts are present; a range of
    // only one kind would not test the 0 case.
    QVERIFY(applied && unapplied);
    QCOMPARE(rows->displayText(0, QStringLiteral("IPGUM_WAY")), QStringLiteral("보통예금"));
    ReportViewer* viewer = s.reportViewer();
    QVERIFY(viewer->pageCount() >= 1);
    QVERIFY(viewer->pageModel().pages.first().texts(QStringLiteral("qrlSLIP_NO")).contains(rows->fieldAsString(0, QStringLiteral("SLIP_NO"))));
    QVERIFY(ReportRegistry::instance().contains(QStringLiteral("2110470.mrd")));
    // the client reads the receipts and writes none
    QVERIFY_THROWS_EXCEPTION(std::exception, ExecSql(QStringLiteral("DELETE FROM ab010ms")));
}

// A customer-ledger line opens its slip in slip entry; the confirmation
// screen's hand-off opens the adjustment on the slip.
void TestDaily::handOffs()
{
    // handOffs runs as employee 1001; the previous employee is kept and signed in again once the
    // main window is gone.
    const QString emp = Session::empNo;
    TestDb::signInAs(QStringLiteral("1001"));
    {
        // The main window is made inside its own block, so it and its screens are destroyed before
        // the sign-in is put back.
        TfrmV0Main main;
        main.resize(1024, 768);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.clickProgramItems(QStringLiteral("VCI095"));
        auto* ledger = qobject_cast<TfrmVCI095*>(main.screenOf(QStringLiteral("VCI095")));
        QVERIFY(ledger);
        ledger->findChild<QDateEdit*>(QStringLiteral("dtpFSlipDate"))->setDate(Demo::monthStart(-1));
        ledger->findChild<QDateEdit*>(QStringLiteral("dtpESlipDate"))->setDate(Demo::monthEnd(-1));
        ledger->findChild<QPushButton*>(QStringLiteral("bbtSearch"))->click();
        RecordSet* rows = ledger->resultSet();
        const int subtotal = rows->findRow(QStringLiteral("ACCT_NAME"), {QStringLiteral("[계정 소계]")});
        // Double-clicking the account subtotal must open nothing. Row 0 is a line row and opens
        // slip entry.
        emit ledger->resultGrid()->recordDoubleClicked(subtotal);
        QVERIFY(!main.screenOf(QStringLiteral("VBI020")));
        emit ledger->resultGrid()->recordDoubleClicked(0);
        QVERIFY(main.screenOf(QStringLiteral("VBI020")));
        // After slip entry has opened, HandSlipNo is empty again.
        QVERIFY(HandOver::HandSlipNo.isEmpty());

        OpenSlipInProgram(QStringLiteral("VCI120"), testSlip(), testDay(), QStringLiteral("경리팀"), QStringLiteral("1111"));
        auto* adjust = qobject_cast<TfrmVCI120*>(main.screenOf(QStringLiteral("VCI120")));
        QVERIFY(adjust);
        // The adjustment screen shows the test slip's two expense lines; the cash line has no
        // adjustment row.
        QCOMPARE(adjust->rows()->recordCount(), 2);
        QCOMPARE(adjust->rows()->fieldAsString(0, QStringLiteral("SLIP_NO")), testSlip());
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("Edit_SBill_No"))->text(), testSlip());
    }
    TestDb::signInAs(emp);
}

// --- operating income/expense adjustment ---------------------------------------------------

void TestDaily::adjustmentSearch_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("confirmation");
    QTest::addColumn<bool>("classified");
    QTest::addColumn<QString>("expected");
    // the dates of the search are the ten days up to the demo day
    QTest::newRow("month ignores the dates") << Demo::ym(Demo::monthStart(-1)) << false << false
                                             << "SELECT count(*) FROM vz100ms WHERE apply_ym LIKE '%{month-1:ym}%'";
    QTest::newRow("writing dates") << "" << false << false
                                   << "SELECT count(*) FROM vz100ms WHERE sli_date BETWEEN '{day-9}' AND '{day}'";
    QTest::newRow("confirmation dates, classified")
        << "" << true << true
        << "SELECT count(*) FROM vz100ms WHERE slip_date BETWEEN '{day-9}' AND '{day}' AND bu_acct_code IS NOT NULL";
}

void TestDaily::adjustmentSearch()
{
    QFETCH(QString, month);
    QFETCH(bool, confirmation);
    QFETCH(bool, classified);
    QFETCH(QString, expected);
    Screen<TfrmVCI120> s;
    // Ten days inclusive, matching {day-9} through {day} in the expected statements.
    s.get<QDateEdit>("dtpFDate")->setDate(busyDay().addDays(-9));
    s.get<QDateEdit>("dtpEDate")->setDate(busyDay());
    s.get("Edit_Apply_Ym")->setText(month);
    s.get<QRadioButton>(confirmation ? "rbConfDate" : "rbWriteDate")->setChecked(true);
    s.get<QCheckBox>("CheckBox1")->setChecked(classified);
    s.click("bbtSearch");
    QVERIFY(s.RecordCount > 0);
    QCOMPARE(s.RecordCount, int(number(expected)));
    qint64 total = 0;
    for (int row = 0; row < s.rows()->recordCount(); ++row)
        total += s.rows()->value(row, QStringLiteral("TOT_AMT")).toLongLong();
    // The total label must be the sum of TOT_AMT over the rows shown.
    QCOMPARE(amountOf(s.totalText()), total);
    // the base data of the spreadsheet has the same rows
    QSqlQuery base = Db::run(s.baseDataSql(), s.searchParams());
    int baseRows = 0;
    while (base.next())
        ++baseRows;
    QCOMPARE(baseRows, s.RecordCount);
}

void TestDaily::adjustOneLine()
{
    Screen<TfrmVCI120> s;
    s.get("Edit_SBill_No")->setText(testSlip().toLower());
    // Text set in code keeps its case; only typed text is folded to upper case. The search below
    // uses the number as it is written.
    QCOMPARE(s.get("Edit_SBill_No")->text(), testSlip().toLower());  // typed text only is folded
    s.get("Edit_SBill_No")->setText(testSlip());
    s.get<QDateEdit>("dtpFDate")->setDate(testDay());
    s.get<QDateEdit>("dtpEDate")->setDate(testDay());
    s.click("bbtSearch");
    QCOMPARE(s.RecordCount, 2);
    s.click("bbtEdit");
    s.get("edtVatAmt")->setText(QStringLiteral("12,345"));
    s.get("edtBuAcctCode")->setText(QStringLiteral("100001"));
    s.get("edtApplyYm")->setText(QStringLiteral("202612"));
    s.get("edtAcctRem")->setText(QString());
    s.get("edtAdjAmt")->setText(QStringLiteral("-5,000"));
    s.get<QCheckBox>("chkExceptYn")->setChecked(true);
    // Saved rows go straight to the database, and the screen returns to browsing.
    s.click("bbtSave");
    QCOMPARE(s.state(), int(MaintenanceCore::stBrowse));
    QSqlQuery q = Db::run(QStringLiteral("SELECT vat_amt, bu_acct_code, apply_ym, acct_rem IS NULL, adj_amt, except_yn, dr_amt, "
                                         "u_emp_no FROM vz100ms WHERE slip_no = :P0 AND slip_seq = 0"),
                          {testSlip()});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 12345);
    QCOMPARE(q.value(1).toString(), QStringLiteral("100001"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("202612"));
    QVERIFY(q.value(3).toBool());  // empty text is no text
    QCOMPARE(q.value(4).toLongLong(), -5000);
    QCOMPARE(q.value(5).toString(), QStringLiteral("Y"));
    // dr_amt stays the line's 300000 whatever is edited.
    QCOMPARE(q.value(6).toLongLong(), 300000);
    QCOMPARE(q.value(7).toString(), Session::empNo);
    QCOMPARE(amountOf(s.totalText()), 300000 + 12345 - 5000 + 200000);
    // refused input: nothing saved, still editing
    s.click("bbtEdit");
    // Month 13 is refused with the month message, and the screen stays in editing.
    s.get("edtApplyYm")->setText(QStringLiteral("202613"));
    s.click("bbtSave");
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("적용월을 바르게 입력하세요.(YYYYMM)"));
    QCOMPARE(s.state(), int(MaintenanceCore::stEdit));
    s.get("edtApplyYm")->setText(QStringLiteral("202612"));
    // A fraction is refused as an amount.
    s.get("edtVatAmt")->setText(QStringLiteral("12.5"));
    s.click("bbtSave");
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("금액을 바르게 입력하세요.!"));
    s.click("bbtCancel");
    // Cancel brings back the saved VAT, not the refused text.
    QCOMPARE(s.get("edtVatAmt")->text(), QStringLiteral("12,345"));
}

// Applied to the whole slip: month, flag, remark, confirmed amount and paid
// flag on every line; VAT, amounts, operating account and cost class stay.
void TestDaily::wholeSlipChangesOnlyItsFields()
{
    const QString before = Db::scalar(QStringLiteral("SELECT string_agg(concat_ws(',', vat_amt, dr_amt, cr_amt, adj_amt, bu_acct_code, "
                                                     "gubun_code, by_code, re_yn), ';' ORDER BY slip_seq) FROM vz100ms "
                                                     "WHERE slip_no = :P0"),
                                       {testSlip()})
                               .toString();
    Screen<TfrmVCI120> s;
    s.get("Edit_SBill_No")->setText(testSlip());
    s.get<QDateEdit>("dtpFDate")->setDate(testDay());
    s.get<QDateEdit>("dtpEDate")->setDate(testDay());
    s.click("bbtSearch");
    s.click("bbtEdit");
    // CheckBox2 applies the edit to every line of the slip and is cleared again after the save.
    s.get<QCheckBox>("CheckBox2")->setChecked(true);
    s.get("edtApplyYm")->setText(QStringLiteral("202701"));
    s.get("edtAcctRem")->setText(QStringLiteral("연말 정산분"));
    s.get("edtAcctAmt")->setText(QStringLiteral("480,000"));
    s.get<QCheckBox>("chkGiveYn")->setChecked(true);
    s.get<QCheckBox>("chkExceptYn")->setChecked(true);
    // The VAT typed here must not reach either line.
    s.get("edtVatAmt")->setText(QStringLiteral("999"));
    s.click("bbtSave");
    QVERIFY(!s.get<QCheckBox>("CheckBox2")->isChecked());
    QCOMPARE(Db::scalar(QStringLiteral("SELECT string_agg(concat_ws(',', apply_ym, except_yn, acct_rem, acct_amt, give_yn), ';' "
                                       "ORDER BY slip_seq) FROM vz100ms WHERE slip_no = :P0"),
                        {testSlip()})
                 .toString(),
             QStringLiteral("202701,Y,연말 정산분,480000,Y;202701,Y,연말 정산분,480000,Y"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT string_agg(concat_ws(',', vat_amt, dr_amt, cr_amt, adj_amt, bu_acct_code, "
                                       "gubun_code, by_code, re_yn), ';' ORDER BY slip_seq) FROM vz100ms WHERE slip_no = :P0"),
                        {testSlip()})
                 .toString(),
             before);
}

// Ticking the refund flag shows the line's credit as a negative supply
// amount; saving again changes nothing; unticking brings the line back.
void TestDaily::refundConversionFollowsTheFlag()
{
    // A busy-day slip on 5120110 whose writing and confirmation dates are the same day; min picks
    // one, so the same slip is chosen on every run.
    const QString slip = Db::scalar(QStringLiteral("SELECT min(z.slip_no) FROM vz100ms z WHERE z.acct_code = '5120110' "
                                                   "AND z.slip_date = :P0 AND z.sli_date = :P0"),
                                    {dayText(busyDay())})
                             .toString();
    QVERIFY(!slip.isEmpty());
    const qint64 credit = number(QStringLiteral("SELECT c_amount FROM vb011ms WHERE slip_no = :P0 AND acct_code = '5120110'"), {slip});
    const QString amounts = QStringLiteral("SELECT dr_amt || '/' || cr_amt || '/' || re_yn FROM vz100ms WHERE slip_no = :P0");
    Screen<TfrmVCI120> s;
    s.get("Edit_SBill_No")->setText(slip);
    s.get<QDateEdit>("dtpFDate")->setDate(busyDay());
    s.get<QDateEdit>("dtpEDate")->setDate(busyDay());
    s.click("bbtSearch");
    QCOMPARE(s.RecordCount, 1);
    // Ticking twice checks that a second save keeps the negative amount instead of flipping its
    // sign again. With a credit of 20000 the rows read "-20000/0/Y", again "-20000/0/Y", then
    // "0/20000/N".
    for (const bool refund : {true, true, false}) {
        s.click("bbtEdit");
        s.get<QCheckBox>("chkReYn")->setChecked(refund);
        s.click("bbtSave");
        QCOMPARE(Db::scalar(amounts, {slip}).toString(),
                 refund ? QStringLiteral("%1/0/Y").arg(-credit) : QStringLiteral("0/%1/N").arg(credit));
    }
}

void TestDaily::costClassCode()
{
    Screen<TfrmVCI120> s;
    s.get("Edit_SBill_No")->setText(testSlip());
    s.get<QDateEdit>("dtpFDate")->setDate(testDay());
    s.get<QDateEdit>("dtpEDate")->setDate(testDay());
    s.click("bbtSearch");
    s.rows()->moveTo(1);  // the line without an operating account
    s.click("bbtEdit");
    auto* gubun = s.get<QComboBox>("cbxGubunCode");
    s.get("edtByCode")->setText(QStringLiteral("XX"));
    gubun->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand as a user's
    // choice would. Class 1 leaves the typed code as it is.
    emit gubun->activated(1);
    QCOMPARE(s.get("edtByCode")->text(), QStringLiteral("XX"));
    s.get("edtBuAcctCode")->setText(QStringLiteral("100007"));
    // Class 2 takes the code from vx010ms for the operating account entered.
    gubun->setCurrentIndex(2);
    emit gubun->activated(2);
    QCOMPARE(s.get("edtByCode")->text(),
             Db::scalar(QStringLiteral("SELECT n_by_code FROM vx010ms WHERE bu_acct_code = '100007'")).toString());
    // Cancelled, so the unsaved changes do not reach the next tests.
    s.click("bbtCancel");
}

// Cancelling a confirmation and confirming the slip again keeps what was
// adjusted by hand.
void TestDaily::reconfirmationKeepsTheAdjustment()
{
    const QString row = QStringLiteral("SELECT concat_ws(',', vat_amt, bu_acct_code, adj_amt, except_yn, gubun_code, re_yn, dr_amt) "
                                       "FROM vz100ms WHERE slip_no = :P0 AND slip_seq = 0");
    TestDb::ownerExec(QStringLiteral("UPDATE vz100ms SET vat_amt = 777, bu_acct_code = '100002', adj_amt = 10, except_yn = 'Y', "
                                     "gubun_code = '판관비' WHERE slip_no = :P0 AND slip_seq = 0"),
                      {testSlip()});
    const QString adjusted = Db::scalar(row, {testSlip()}).toString();
    // Cancelling with flag 2 removes the slip's adjustment rows. Confirming again with flag 1 must
    // bring both back with the hand-written values, and the books must still agree.
    QCOMPARE(journalize(QStringLiteral("2"), testSlip(), dayText(testDay())).left(1), QStringLiteral("T"));
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vz100ms WHERE slip_no = :P0"), {testSlip()}), 0);
    QCOMPARE(journalize(QStringLiteral("1"), testSlip(), dayText(testDay())).left(1), QStringLiteral("T"));
    QCOMPARE(Db::scalar(row, {testSlip()}).toString(), adjusted);
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vz100ms WHERE slip_no = :P0"), {testSlip()}), 2);
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()")), 0);
}

// The database keeps a row to its line, whoever writes.
void TestDaily::lineFiguresCannotChange()
{
    // Each statement must be refused by the database: another account on the line, a malformed
    // month, an unknown operating account, and a row with no line behind it.
    for (const QString& sql : {QStringLiteral("UPDATE vz100ms SET acct_code = '7530510' WHERE slip_no = '%1' AND slip_seq = 0").arg(testSlip()),
                               QStringLiteral("UPDATE vz100ms SET apply_ym = '2026-1' WHERE slip_no = '%1'").arg(testSlip()),
                               QStringLiteral("UPDATE vz100ms SET bu_acct_code = '999999' WHERE slip_no = '%1'").arg(testSlip()),
                               QStringLiteral("INSERT INTO vz100ms (slip_no, slip_seq) VALUES ('%1', 9)").arg(testSlip())}) {
        // Each attempt runs in its own transaction, which is rolled back, so a refused statement
        // never leaves the shared transaction open for the next one or for cleanup.
        SharedTransaction& tx = SharedTransaction::instance();
        tx.start();
        QVERIFY_THROWS_EXCEPTION(std::exception, ExecSql(sql));
        tx.rollback();
    }
    // the amounts follow the line whatever is written
    ExecSql(QStringLiteral("UPDATE vz100ms SET dr_amt = 1, cr_amt = 2 WHERE slip_no = :P0 AND slip_seq = 1"), {testSlip()});
    QCOMPARE(Db::scalar(QStringLiteral("SELECT dr_amt || '/' || cr_amt FROM vz100ms WHERE slip_no = :P0 AND slip_seq = 1"), {testSlip()})
                 .toString(),
             QStringLiteral("200000/0"));
}

TV_TEST_MAIN(TestDaily)
#include "tst_daily.moc"
