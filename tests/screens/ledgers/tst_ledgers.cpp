// The ledgers against the books' one truth, the confirmed lines, and against
// each other: the general ledger (VCI070), the subsidiary ledgers (VCI040,
// VCI045), the account ledgers (VCI060, VCI110), the balance statement and
// the ledger by balance order (VCI085, VCI080) and the business-site report
// (VCS130); balances brought forward at term starts that are not January,
// item values, the hand-overs between the screens, and what is printed and
// saved as PDF from the preview.
#include "common/AppErrors.h"
#include "common/Db.h"
#include "common/HandOver.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/print/PreviewWindow.h"
#include "framework/print/ReportViewer.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/ledgers/LedgerCommon.h"
#include "screens/ledgers/VCI040.h"
#include "screens/ledgers/VCI060.h"
#include "screens/ledgers/VCI070.h"
#include "screens/ledgers/VCI080.h"
#include "screens/ledgers/VCI085.h"
#include "screens/ledgers/VCS130.h"
#include "screens/ledgers/VCS131.h"
#include "screens/slips/VBI020.h"
#include "shell/Application.h"
#include "shell/V0Main.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/Books.h"
#include "support/DemoDay.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/XlsReadBack.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using Books::journalize;
using Books::committed;

const QString kFinance = QStringLiteral("2003");
// Workstation address stored in Session::workstationIp and passed first to every procedure called
// here. The per-workstation result tables vd010pr and vc080pr are then read back by this address.
const QString kIp = QStringLiteral("10.7.7.7");

// Reads the first column of a one-value query as a 64-bit integer. A null or non-numeric QVariant
// converts to 0 through toLongLong.
qint64 number(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params).toLongLong();
}

// The balance of an account at the end of a day from the confirmed lines
// alone, in its normal direction; classes 4-9 from the start of the day's
// term.
qint64 plainBalance(const QString& acct, const QString& day)
{
    // The LEFT JOIN with every filter in its ON clause keeps the account's row even when no line
    // qualifies, so coalesce gives 0 rather than no row. A 'C' account turns debit minus credit
    // around: credits of 1,000,000 and 500,000 give -1,500,000, reported as 1,500,000. For classes
    // 4 and up, a day in no term makes the subquery NULL, so no line passes and the balance is 0.
    return number(QStringLiteral(
                      "SELECT (CASE WHEN a.dc_div = 'C' THEN -1 ELSE 1 END) * coalesce(sum(l.d_amount - l.c_amount), 0)\n"
                      "  FROM va020ms a LEFT JOIN vb011ms l ON l.acct_code = a.acct_code AND l.conf_date <= CAST(:P1 AS DATE)\n"
                      "   AND (left(a.acct_code, 1) < '4' OR l.conf_date >= (SELECT st_date FROM vi010ms\n"
                      "                                     WHERE CAST(:P1 AS DATE) BETWEEN st_date AND ed_date))\n"
                      " WHERE a.acct_code = :P0 GROUP BY a.dc_div"),
                  {acct, day});
}

// Uses the same first-character test as plainBalance (codes from '4' up). These accounts start
// again from zero at each term start.
bool resets(const QString& acct)
{
    return acct.at(0) >= QLatin1Char('4');
}

// True when some term in vi010ms begins exactly on the given day. The day is passed as ISO text
// and cast in SQL.
bool isTermStart(const QDate& day)
{
    return number(QStringLiteral("SELECT count(*) FROM vi010ms WHERE st_date = CAST(:P0 AS DATE)"),
                  {day.toString(Qt::ISODate)}) > 0;
}

// Brace-initialised in the order account, debit, credit, item code, item value. The last two are
// left empty for lines without an item.
struct Line {
    QString acct;
    qint64 d = 0;
    qint64 c = 0;
    QString itemCode, itemValue;  // at position 1
};

// A slip written as the slip procedure leaves it, then confirmed on its day
// through the engine.
void confirmedSlip(const QString& slipNo, const QString& day, const QList<Line>& lines)
{
    // The header's debit and credit totals are the sums over the slip's lines.
    qint64 d = 0, c = 0;
    for (const Line& l : lines) {
        d += l.d;
        c += l.c;
    }
    // Both slip and accounting dates are the given day. session_id is looked up from the term
    // containing that day, so the day must lie inside a term in vi010ms.
    TestDb::ownerExec(QStringLiteral(
        "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, total_d_amt, total_c_amt, cr_emp_no, "
        "session_id, slip_kind, u_emp_no) VALUES (:P0, '1111', CAST(:P1 AS DATE), CAST(:P1 AS DATE), :P2, :P3, "
        "'2001', (SELECT session_id FROM vi010ms WHERE CAST(:P1 AS DATE) BETWEEN st_date AND ed_date), 'K', '2001')"),
                      {slipNo, day, d, c});
    // slip_seq_no is the line's position from 0. ref_data is "시험 <slip>-<seq>", and
    // generalLedgerRowsAndColours expects exactly these remarks, such as "시험 T3000001-1" for the
    // second line of T3000001.
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines.at(i);
        TestDb::ownerExec(QStringLiteral("INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, "
                                         "c_amount) VALUES (:P0, :P1, :P2, :P3, :P4, :P5)"),
                          {slipNo, i, l.acct, QStringLiteral("시험 %1-%2").arg(slipNo).arg(i), l.d, l.c});
        // A detail row is written only for lines with an item code. Its name is the fixed prefix
        // plus the value, which is what the subsidiary ledger shows in MG1.
        if (!l.itemCode.isEmpty())
            TestDb::ownerExec(QStringLiteral("INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, "
                                             "mg_detail_name, acct_code, d_amount, c_amount) "
                                             "VALUES (:P0, :P1, 1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                              {slipNo, i, l.itemCode, l.itemValue, QStringLiteral("거래처 ") + l.itemValue, l.acct, l.d, l.c});
    }
    // Every later test relies on these confirmed lines, so a refused confirmation aborts the whole
    // run instead of failing one test.
    const QString answer = journalize(QStringLiteral("1"), slipNo, day);
    if (ProcResult::isFailure(answer))
        qFatal("slip %s not confirmed: %s", qPrintable(slipNo), qPrintable(answer));
}

// A screen with its controls found by name, shown as in use.
template <typename Base>
class Screen : public Base {
public:
    // Shown on construction so focus changes and key presses reach the controls as they do for a
    // window in use.
    Screen() { this->show(); }
    template <typename T = QLineEdit>
    T* get(const char* name) const
    {
        // Searches the whole child tree by object name. A missing control aborts the run, so a
        // renamed control stops the tests at once.
        T* w = this->template findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void click(const char* name) { get<QPushButton>(name)->click(); }
    void setDates(const QDate& from, const QDate& to)
    {
        // Moving the end date far out first lets a start day later than the old end be set, before
        // the end comes back to the wanted day.
        get<QDateEdit>("dtpESlipDate")->setDate(QDate(2099, 12, 31));
        get<QDateEdit>("dtpFSlipDate")->setDate(from);
        get<QDateEdit>("dtpESlipDate")->setDate(to);
    }
    // Types an account code and leaves the field, as the user does.
    void typeAccount(const char* field, const QString& code)
    {
        // Focus, typed keys and then an explicit editingFinished signal. Key clicks alone don't
        // emit it without Return or a loss of focus, and the screen's reaction to it fills fields
        // such as the account name.
        QLineEdit* edit = get(field);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, code);
        QMetaObject::invokeMethod(edit, "editingFinished");
    }
};

// Every text item of a prepared page model named so, in page order.
QStringList printedTexts(const PageModel& model, const QString& name)
{
    // Walks pages in order and items in order within a page, keeping duplicates. Callers that want
    // distinct values call removeDuplicates themselves.
    QStringList out;
    for (const PrintPage& page : model.pages)
        for (const PrintItem& item : page.items)
            if (item.name == name)
                out << item.text;
    return out;
}

}  // namespace

// One database serves all test functions. initTestCase seeds two April terms and eight confirmed
// slips that later tests count on by number. The scripted dialogs are renewed for each test.
class TestLedgers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Drops the test database after the last test function.
    void cleanupTestCase() { m_db.reset(); }
    // A fresh ScriptedDialogs per test, so the onDialog handler, queued file names and recorded
    // message texts of one test never reach the next.
    void init() { m_dialogs = std::make_unique<ScriptedDialogs>(); }
    void cleanup()
    {
        m_dialogs.reset();
        // Each test must leave the shared transaction closed, including tests that end in an
        // error.
        QVERIFY(!SharedTransaction::instance().inTransaction());
    }

    // Each _data slot supplies the rows that the slot of the same name without _data runs once per
    // row.
    void kernelAgreesWithTheLines_data();
    void kernelAgreesWithTheLines();
    void broughtForwardAtTermStarts();
    void closingBalancesAgreeAcrossLedgers_data();
    void closingBalancesAgreeAcrossLedgers();
    void generalLedgerRowsAndColours();
    void generalLedgerPrintsWhatWasSearched();
    void failedLedgerProcedureIsAnError();
    void f1OpensTheAccountLookup();
    void itemValueLedgerBringsForwardItsOwnBalance();
    void subsidiaryRangeRestartsPerAccount();
    void pastDataReadsTheArchive();
    void lineOpensItsSlip();
    void accountLedgerMonthRowsDoNotMoveTheBalance();
    void balanceStatementAgreesWithLedgerByBalanceOrder();
    void balanceStatementExports();
    void balancePositionsInOrder();
    void handOverWithAHiddenFirstColumnIsRefused();
    void businessSiteReportOfAClosedMonth();
    void previewSavesExactlyItsPagesAsPdf();

private:
    // Created in initTestCase and released in cleanupTestCase.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Serves as the executable directory and holds the exported sheet and PDF. QTemporaryDir
    // removes it when destroyed.
    QTemporaryDir m_dir;
};

void TestLedgers::initTestCase()
{
    // The database must exist before any Session setting or query below.
    m_db = std::make_unique<TestDatabase>();
    // exeDir is kept with a trailing slash.
    Session::exeDir = m_dir.path() + QLatin1Char('/');
    // Set before seeding so the procedures below and the screens write their per-workstation rows
    // under kIp.
    Session::workstationIp = kIp;
    Application::useClientFont();
    // Two terms of our own that start in April, with books through the engine.
    for (const auto& [session, from, to] : {std::tuple{QStringLiteral("40"), Demo::date(3, 4, 1), Demo::date(4, 3, 31)},
                                            std::tuple{QStringLiteral("41"), Demo::date(4, 4, 1), Demo::date(5, 3, 31)}})
        QCOMPARE(committed(QStringLiteral("pr_v_calender"),
                           {session, Demo::iso(from), Demo::iso(to),
                            QStringLiteral("시험 기수"), kIp, Session::empNo}),
                 QStringLiteral("T"));
    // Revenue 5110110 is credited 1,000,000 and 500,000 in the term starting in April of year 3,
    // and 700,000 after the year-4 April start. So a ledger from that start brings forward 0 and
    // ends at 700,000, while one from the middle of March brings forward 1,500,000. Payables value
    // 0100000024 is credited 300,000 and debited 100,000; value 0100000025 is credited 200,000 and
    // debited 50,000.
    confirmedSlip("T2900001", Demo::iso(Demo::date(3, 5, 10)), {{"7130510", 300000, 0}, {"2110320", 0, 300000, "101", "0100000024"}});
    confirmedSlip("T2900002", Demo::iso(Demo::date(3, 12, 20)), {{"1110110", 1000000, 0}, {"5110110", 0, 1000000}});
    confirmedSlip("T3000001", Demo::iso(Demo::date(4, 2, 15)), {{"2110320", 100000, 0, "101", "0100000024"}, {"1110110", 0, 100000}});
    confirmedSlip("T3000002", Demo::iso(Demo::date(4, 3, 10)), {{"1110110", 500000, 0}, {"5110110", 0, 500000}});
    confirmedSlip("T3000003", Demo::iso(Demo::date(4, 3, 25)), {{"7130510", 200000, 0}, {"2110320", 0, 200000, "101", "0100000025"}});
    confirmedSlip("T3000004", Demo::iso(Demo::date(4, 4, 5)), {{"1110110", 700000, 0}, {"5110110", 0, 700000}});
    confirmedSlip("T3000005", Demo::iso(Demo::date(4, 4, 20)), {{"2110320", 50000, 0, "101", "0100000025"}, {"1110110", 0, 50000}});
    // The only line of 1111310 falls in April of year 4, so a January range for it has no lines.
    confirmedSlip("T3000006", Demo::iso(Demo::date(4, 4, 25)), {{"1111310", 80000, 0, "130", "X1"}, {"1110110", 0, 80000}});
    // The engine's book check must return no rows once all eight slips are confirmed.
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()")), 0LL);
}

void TestLedgers::kernelAgreesWithTheLines_data()
{
    QTest::addColumn<QString>("acct");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // debit and credit side, balance sheet and income, in the demo's terms
    // and across the April term start of our own
    QTest::newRow("cash, demo month") << "1110110" << Demo::iso(Demo::monthDay(-1, 1)) << Demo::iso(Demo::monthEnd(-1));
    QTest::newRow("payables, mid-month") << "2110320" << Demo::iso(Demo::monthDay(-1, 12)) << Demo::iso(Demo::monthDay(0, 10));
    QTest::newRow("room revenue, across the year end") << "5110110" << Demo::iso(Demo::date(-2, 12, 5))
                                                       << Demo::iso(Demo::date(-1, 2, 20));
    QTest::newRow("revenue, across an April term start") << "5110110" << Demo::iso(Demo::date(4, 3, 1)) << Demo::iso(Demo::date(4, 4, 30));
    QTest::newRow("cash, across an April term start") << "1110110" << Demo::iso(Demo::date(3, 12, 1)) << Demo::iso(Demo::date(4, 4, 30));
    QTest::newRow("'A' side account") << "1111310" << Demo::iso(Demo::date(4, 4, 1)) << Demo::iso(Demo::date(4, 4, 30));
}

// Every row's balance is the plain aggregate at its day; totals are the sums
// of the lines.
void TestLedgers::kernelAgreesWithTheLines()
{
    QFETCH(QString, acct);
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Row kinds are read from the kernel directly. B rows carry the balance before their day, L
    // rows the lines whose amounts are summed, and M and T rows a balance at their day. T rows
    // also carry the period's totals.
    QSqlQuery q = Db::run(QStringLiteral("SELECT row_kind, acct_date, balance, d_amount, c_amount "
                                         "FROM pk_v_ledger.ledger_rows(:P0, CAST(:P1 AS DATE), CAST(:P2 AS DATE))"),
                          {acct, from, to});
    qint64 lineD = 0, lineC = 0;
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString kind = q.value(0).toString();
        const QDate day = q.value(1).toDate();
        const qint64 balance = q.value(2).toLongLong();
        // For a resetting account on a term start, the brought-forward balance is 0. Otherwise it
        // is the plain balance of the day before: revenue from the year-4 April start gives 0,
        // cash from December 1 of year 3 gives the balance at November 30.
        if (kind == QLatin1String("B"))
            QCOMPARE(balance, resets(acct) && isTermStart(day)
                                  ? 0 : plainBalance(acct, day.addDays(-1).toString(Qt::ISODate)));
        if (kind == QLatin1String("L")) {
            lineD += q.value(3).toLongLong();
            lineC += q.value(4).toLongLong();
        }
        // A month or total row may be dated past the period's end, so its day is capped at "to"
        // before the plain balance is computed.
        if (kind == QLatin1String("M") || kind == QLatin1String("T"))
            QCOMPARE(balance, plainBalance(acct, qMin(day, QDate::fromString(to, Qt::ISODate)).toString(Qt::ISODate)));
        // The total row's debits and credits must equal the summed L rows. The debits are also
        // checked against a direct sum of the account's confirmed debits in the period.
        if (kind == QLatin1String("T")) {
            QCOMPARE(q.value(3).toLongLong(), lineD);
            QCOMPARE(q.value(4).toLongLong(), lineC);
            QCOMPARE(lineD, number(QStringLiteral("SELECT coalesce(sum(d_amount), 0) FROM vb011ms WHERE acct_code = :P0 "
                                                  "AND conf_date BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)"),
                                   {acct, from, to}));
        }
    }
    // Stops an empty result from passing every check without comparing anything.
    QVERIFY(rows >= 2);
}

// A ledger from the first day of a term brings forward only balance-sheet
// balances; from any other day (January in an April term, or mid-month) the
// term's earlier lines.
void TestLedgers::broughtForwardAtTermStarts()
{
    Screen<TfrmVCI040> screen;
    screen.typeAccount("edtFAcctCd", QStringLiteral("5110110"));
    // typeAccount's editingFinished has looked the account up, so the name field is filled.
    QCOMPARE(screen.get("edtFAcctName")->text().isEmpty(), false);
    // Cancel is clicked only when a previous search has left the screen out of stNone, so every
    // search starts from the same state. A result without a B row counts as 0 brought forward.
    const auto broughtForward = [&](const QDate& from, const QDate& to) -> qint64 {
        if (screen.State != MaintenanceCore::stNone)
            screen.click("bbtCancel");
        screen.setDates(from, to);
        screen.click("bbtSearch");
        const int row = screen.result()->findRow(QStringLiteral("ROW_KIND"), {QStringLiteral("B")});
        return row < 0 ? 0 : screen.result()->value(row, QStringLiteral("B_AMOUNT")).toLongLong();
    };
    // The year-4 April start begins a term, so revenue brings nothing forward.
    QCOMPARE(broughtForward(Demo::date(4, 4, 1), Demo::date(4, 4, 30)), 0LL);
    // January 1 lies inside the term starting in April of year 3. The December credit of 1,000,000
    // is brought forward.
    QCOMPARE(broughtForward(Demo::date(4, 1, 1), Demo::date(4, 1, 31)), 1000000LL);
    // From March 15 the term's December 1,000,000 and March 10 500,000 are brought forward. The
    // last row then holds only April's 700,000.
    QCOMPARE(broughtForward(Demo::date(4, 3, 15), Demo::date(4, 4, 30)), 1500000LL);
    // the balance starts again from zero with the April term
    QCOMPARE(screen.result()->value(screen.result()->recordCount() - 1, QStringLiteral("BALANCE")).toLongLong(), 700000LL);

    // Cancelled first because the revenue search left the screen out of stNone.
    screen.click("bbtCancel");
    screen.typeAccount("edtFAcctCd", QStringLiteral("1110110"));
    // Cash is a balance-sheet account, so at the April start it brings forward everything
    // confirmed through March 31.
    QCOMPARE(broughtForward(Demo::date(4, 4, 1), Demo::date(4, 4, 30)), plainBalance(QStringLiteral("1110110"), Demo::iso(Demo::date(4, 3, 31))));
}

void TestLedgers::closingBalancesAgreeAcrossLedgers_data()
{
    QTest::addColumn<QString>("acct");
    QTest::newRow("cash (debit side)") << "1110110";
    QTest::newRow("payables (credit side)") << "2110320";
    QTest::newRow("room revenue (credit side, resets)") << "5110110";
    QTest::newRow("food costs (debit side, resets)") << "7130510";
}

// The closing balance of a month is the same in the general ledger, the
// subsidiary ledger, the account ledger and the trial balance, and is the
// plain aggregate of the confirmed lines.
void TestLedgers::closingBalancesAgreeAcrossLedgers()
{
    QFETCH(QString, acct);
    const QDate from = Demo::monthStart(-1), to = Demo::monthEnd(-1);
    // The one expected figure for all four ledgers and the trial balance: the plain balance at the
    // end of the previous month.
    const qint64 expected = plainBalance(acct, Demo::iso(Demo::monthEnd(-1)));

    Screen<TfrmVCI070> general;
    general.get("edtFAcctCd")->setText(acct);
    general.get("edtEAcctCd")->setText(acct);
    general.setDates(from, to);
    general.click("bbtSearch");
    // From and to codes are equal, so exactly one account is listed and its lines' last TBAL is
    // the closing balance.
    QCOMPARE(general.accounts()->recordCount(), 1);
    RecordSet* lines = general.lines();
    QCOMPARE(lines->value(lines->recordCount() - 1, QStringLiteral("TBAL")).toLongLong(), expected);

    Screen<TfrmVCI040> subsidiary;
    subsidiary.typeAccount("edtFAcctCd", acct);
    subsidiary.setDates(from, to);
    subsidiary.click("bbtSearch");
    RecordSet* rows = subsidiary.result();
    // The subsidiary ledger's last row must be its total row, whose BALANCE is the closing one.
    QCOMPARE(rows->fieldAsString(rows->recordCount() - 1, QStringLiteral("ROW_KIND")), QStringLiteral("T"));
    QCOMPARE(rows->value(rows->recordCount() - 1, QStringLiteral("BALANCE")).toLongLong(), expected);

    Screen<TfrmVCI060> account;
    account.typeAccount("edtFAcctCd", acct);
    account.typeAccount("edtEAcctCd", acct);
    account.setDates(from, to);
    account.click("bbtSearch");
    // Both account fields hold the same code, so the account list has a single entry.
    QCOMPARE(account.accountList()->count(), 1);
    RecordSet* accountRows = account.result();
    QCOMPARE(accountRows->value(accountRows->recordCount() - 1, QStringLiteral("BALANCE")).toLongLong(), expected);

    // The trial-balance procedure fills vd010pr for this workstation and the previous month.
    // committed's answer starts with 'T' when it succeeds and 'E' when it refuses.
    QCOMPARE(committed(QStringLiteral("pr_v_vdi010sp"), {kIp, Demo::expand(QStringLiteral("{month-1:ym}"))}).left(1), QStringLiteral("T"));
    // side_of gives the account's sign, turning debit minus credit into the normal-direction
    // balance the ledgers show.
    QCOMPARE(number(QStringLiteral("SELECT pk_v_ledger.side_of(acct_code) * (bal_damount - bal_camount) FROM vd010pr "
                                   "WHERE ip_addr = :P0 AND acct_code = :P1"),
                    {kIp, acct}),
             expected);
}

// Brought forward, lines, and month and cumulative rows for months with
// lines only, in the general ledger's colours.
void TestLedgers::generalLedgerRowsAndColours()
{
    Screen<TfrmVCI070> screen;
    screen.get("edtFAcctCd")->setText(QStringLiteral("1110110"));
    screen.get("edtEAcctCd")->setText(QStringLiteral("1110110"));
    // From January 10 to May 31 of year 4 on cash: a brought-forward row at January 10, February
    // and March lines, a new brought-forward row at the April term start, then April's three cash
    // lines.
    screen.setDates(Demo::date(4, 1, 10), Demo::date(4, 5, 31));
    screen.click("bbtSearch");
    RecordSet* lines = screen.lines();
    QStringList remarks;
    for (int row = 0; row < lines->recordCount(); ++row)
        remarks << lines->fieldAsString(row, QStringLiteral("RMK"));
    // The summary rows' remarks are fixed padded labels compared verbatim, spaces included.
    const QString b = QStringLiteral("[전   일    이    월]");
    const QString m = QStringLiteral("[월               계]");
    const QString y = QStringLiteral("[누               계]");
    // February, March and April have lines; January and May none; the April
    // term brings its own balance forward
    QCOMPARE(remarks, QStringList({b, QStringLiteral("시험 T3000001-1"), m, y, QStringLiteral("시험 T3000002-0"), m, y,
                                   b, QStringLiteral("시험 T3000004-0"), QStringLiteral("시험 T3000005-1"),
                                   QStringLiteral("시험 T3000006-1"), m, y}));
    // the term-to-date debits restart with the term
    QCOMPARE(lines->value(12, QStringLiteral("DB_AMT")).toLongLong(), 700000LL);
    const QVariant blue = QColor(Ledger::kBlue), red = QColor(Ledger::kRed);
    QAbstractItemModel* model = screen.linesGrid()->model();
    // Brought-forward and month rows are blue, lines have no foreground set, and cumulative rows
    // are red.
    QCOMPARE(model->index(0, 0).data(Qt::ForegroundRole), blue);
    QCOMPARE(model->index(1, 0).data(Qt::ForegroundRole), QVariant());
    QCOMPARE(model->index(2, 0).data(Qt::ForegroundRole), blue);
    QCOMPARE(model->index(3, 0).data(Qt::ForegroundRole), red);

    // a range without lines lists nothing and cannot be printed
    screen.get("edtFAcctCd")->setText(QStringLiteral("1111310"));
    screen.get("edtEAcctCd")->setText(QStringLiteral("1111310"));
    screen.setDates(Demo::date(4, 1, 1), Demo::date(4, 1, 31));
    screen.click("bbtSearch");
    // 1111310 has no January lines, so no account is listed and both print buttons stay disabled.
    QCOMPARE(screen.accounts()->recordCount(), 0);
    QVERIFY(!screen.get<QPushButton>("bbtPrint")->isEnabled());
    QVERIFY(!screen.get<QPushButton>("bbtPreview")->isEnabled());
}

// The print shows the rows and the period of the last search, whatever the
// fields hold now, and its balances are the screen's.
void TestLedgers::generalLedgerPrintsWhatWasSearched()
{
    Screen<TfrmVCI070> screen;
    screen.get("edtFAcctCd")->setText(QStringLiteral("1110110"));
    // A range of two accounts, so the print must show two codes.
    screen.get("edtEAcctCd")->setText(QStringLiteral("1110120"));
    screen.setDates(Demo::monthDay(-1, 1), Demo::monthEnd(-1));
    screen.click("bbtSearch");
    QCOMPARE(screen.accounts()->recordCount(), 2);
    // The fields are changed to another account and an earlier month without searching. The print
    // must ignore them.
    screen.get("edtFAcctCd")->setText(QStringLiteral("2110320"));
    screen.get("edtEAcctCd")->setText(QStringLiteral("2110320"));
    screen.setDates(Demo::monthDay(-2, 1), Demo::monthEnd(-2));
    PageModel printed;
    // Keeps the preview's page model and answers Accepted, so the preview closes and bbtPreview
    // returns.
    m_dialogs->onDialog = [&](QDialog* dialog) {
        if (auto* window = qobject_cast<PreviewWindow*>(dialog))
            printed = window->pane()->pageModel();
        return int(QDialog::Accepted);
    };
    screen.click("bbtPreview");
    QVERIFY(printed.pageCount() >= 2);
    // The period line is built from the searched month, not the month now in the date fields. Both
    // ends use the report's date format.
    QCOMPARE(printedTexts(printed, QStringLiteral("qrlCondition")),
             QStringList{QStringLiteral("확정일자 : %1 - %2")
                             .arg(Demo::monthStart(-1).toString(QStringLiteral("yyyy년 MM월 dd일")),
                                  Demo::monthEnd(-1).toString(QStringLiteral("yyyy년 MM월 dd일")))});
    // Codes repeat on every page, so duplicates are dropped before comparing. Only the two
    // searched accounts may remain, in order.
    QStringList codes = printedTexts(printed, QStringLiteral("qrlAcctCode"));
    codes.removeDuplicates();
    QCOMPARE(codes, QStringList({QStringLiteral("1110110"), QStringLiteral("1110120")}));
    const qint64 closing = plainBalance(QStringLiteral("1110120"), Demo::iso(Demo::monthEnd(-1)));
    // English locale formatting adds comma group separators: a closing of 1234567 must print as
    // 1,234,567.
    QCOMPARE(printedTexts(printed, QStringLiteral("qrlTBAL")).last(), QLocale(QLocale::English).toString(closing));
}

// A refusal of the procedure reaches the user as an error, and nothing stays
// open.
void TestLedgers::failedLedgerProcedureIsAnError()
{
    Screen<TfrmVCI070> screen;
    // With no workstation address the ledger procedure refuses the search.
    Session::workstationIp.clear();
    bool raised = false;
    try {
        // Called directly, so an AppError thrown by the search reaches this try block.
        screen.bbtSearchClick();
    } catch (const AppError& error) {
        raised = error.message().contains(QStringLiteral("작업 단말의 주소가 없습니다"));
    }
    // Restored before any QVERIFY, since a failed check returns at once and would leave the
    // address empty for every later test.
    Session::workstationIp = kIp;
    QVERIFY(raised);
    QVERIFY(!SharedTransaction::instance().inTransaction());
    // Called directly with empty account codes and a start day that is not a valid calendar date.
    // The answer must start with 'E'.
    QCOMPARE(committed(QStringLiteral("pr_v_vci070sp"), {kIp, QString(), QString(), QStringLiteral("2026-11-31"),
                                                          Demo::iso(Demo::monthEnd(-1))})
                 .left(1),
             QStringLiteral("E"));
}

// F1 in an account field lists the accounts that take slips; the chosen one
// fills code and name, a cancelled lookup clears both.
void TestLedgers::f1OpensTheAccountLookup()
{
    Screen<TfrmVCI070> screen;
    QLineEdit* code = screen.get("edtFAcctCd");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_F1);
    // The default script answers the lookup dialog, so one dialog has run and a code was chosen.
    QCOMPARE(m_dialogs->dialogsRun.size(), 1);
    QVERIFY(!code->text().isEmpty());
    // The chosen code must name exactly one account that takes slips and is in use.
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM va020ms WHERE acct_code = :P0 AND slip_yn = 'Y' AND use_yn = 'Y'"),
                    {code->text()}),
             1LL);
    QVERIFY(!screen.get("edtFAcctName")->text().isEmpty());
    // The second lookup is rejected, which must empty both code and name.
    m_dialogs->onDialog = [](QDialog*) { return int(QDialog::Rejected); };
    QTest::keyClick(code, Qt::Key_F1);
    QVERIFY(code->text().isEmpty());
    QVERIFY(screen.get("edtFAcctName")->text().isEmpty());
}

// With an item value the ledger brings forward that value's balance, counts
// its lines only, and agrees with the ledger by balance order for it.
void TestLedgers::itemValueLedgerBringsForwardItsOwnBalance()
{
    const QString acct = QStringLiteral("2110320"), value = QStringLiteral("0100000024");
    Screen<TfrmVCI040> screen;
    screen.typeAccount("edtFAcctCd", acct);
    // The account's item is read on leaving the field, and the item label shows its name.
    QCOMPARE(screen.itemCode(), QStringLiteral("101"));
    QCOMPARE(screen.get<QLabel>("lblMg1")->text(), QStringLiteral("거래처"));
    screen.get("edtMg1")->setText(value);
    screen.setDates(Demo::date(4, 2, 1), Demo::date(4, 4, 30));
    screen.click("bbtSearch");
    RecordSet* rows = screen.result();
    // The value's own balance before February 1 of year 4, credits minus debits over its detail
    // rows. From the seeded slips alone this is the 300,000 credit of May in year 3.
    const qint64 before = number(Demo::expand(QStringLiteral("SELECT coalesce(sum(c_amount - d_amount), 0) FROM vb011dt WHERE acct_code = :P0 "
                                                "AND mg_code = '101' AND mg_detail = :P1 AND conf_date < '{year+4:02-01}'")),
                                 {acct, value});
    QCOMPARE(rows->value(0, QStringLiteral("B_AMOUNT")).toLongLong(), before);
    // The value's balance differs from the whole account's, so bringing forward the account's
    // balance would fail the check above.
    QVERIFY(before != plainBalance(acct, Demo::iso(Demo::date(4, 1, 31))));
    // the value's line, the balance the April term brings, the total
    QCOMPARE(rows->recordCount(), 4);
    QCOMPARE(rows->fieldAsString(1, QStringLiteral("SLIP_NO")), QStringLiteral("T3000001"));
    QCOMPARE(rows->value(2, QStringLiteral("B_AMOUNT")).toLongLong(), before - 100000);
    QCOMPARE(rows->fieldAsString(1, QStringLiteral("MG1")), QStringLiteral("거래처 ") + value);
    QCOMPARE(rows->value(3, QStringLiteral("D_AMOUNT")).toLongLong(), 100000LL);
    const qint64 closing = rows->value(3, QStringLiteral("BALANCE")).toLongLong();
    QCOMPARE(closing, before - 100000);

    // The ledger by balance order is run for the same value and period. It writes its rows to
    // vc080pr for this workstation, and the row with the highest seq_no carries the closing TBAL.
    QCOMPARE(committed(QStringLiteral("pr_v_vci080sp"), {kIp, acct, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                                          QStringLiteral("0"), value, QString(), QString(),
                                                          Demo::iso(Demo::date(4, 2, 1)), Demo::iso(Demo::date(4, 4, 30))})
                 .left(1),
             QStringLiteral("T"));
    QCOMPARE(number(QStringLiteral("SELECT tbal FROM vc080pr WHERE ip_addr = :P0 ORDER BY seq_no DESC LIMIT 1"), {kIp}), closing);
}

// The range ledger starts each account at its own brought-forward balance
// and ends it at its closing balance; an empty "to" lists nothing.
void TestLedgers::subsidiaryRangeRestartsPerAccount()
{
    Screen<TfrmVCI045> screen;
    // A range from cash to payables over April of year 4. Each account with April lines ends in
    // its own T row.
    screen.typeAccount("edtFAcctCd", QStringLiteral("1110110"));
    screen.typeAccount("edtEAcctCd", QStringLiteral("2110320"));
    screen.setDates(Demo::date(4, 4, 1), Demo::date(4, 4, 30));
    screen.click("bbtSearch");
    RecordSet* rows = screen.result();
    QStringList accounts;
    for (int row = 0; row < rows->recordCount(); ++row) {
        const QString acct = rows->fieldAsString(row, QStringLiteral("ACCT_CODE"));
        if (rows->fieldAsString(row, QStringLiteral("ROW_KIND")) == QLatin1String("T")) {
            accounts << acct;
            // Each account's closing balance is its own plain balance at April 30, not carried
            // over from the previous account.
            QCOMPARE(rows->value(row, QStringLiteral("BALANCE")).toLongLong(), plainBalance(acct, Demo::iso(Demo::date(4, 4, 30))));
            QCOMPARE(rows->fieldAsString(row, QStringLiteral("ACCT_NAME")).isEmpty(), false);
        }
    }
    // These three have April lines: cash from T3000004 to T3000006, 1111310 from T3000006, and
    // payables from T3000005.
    QVERIFY(accounts.contains(QStringLiteral("1110110")));
    QVERIFY(accounts.contains(QStringLiteral("1111310")));
    QVERIFY(accounts.contains(QStringLiteral("2110320")));

    screen.click("bbtCancel");
    // With the "to" code empty the search must list nothing.
    screen.get("edtEAcctCd")->clear();
    screen.click("bbtSearch");
    QCOMPARE(screen.result()->recordCount(), 0);
}

void TestLedgers::pastDataReadsTheArchive()
{
    Screen<TfrmVCI040> screen;
    screen.typeAccount("edtFAcctCd", QStringLiteral("1110110"));
    screen.setDates(Demo::date(-2, 1, 1), Demo::date(-2, 1, 31));
    // With the box checked the search reads the archived tables, whose lines are counted below
    // under the bkuser schema.
    screen.get<QCheckBox>("Chk_old")->setChecked(true);
    screen.click("bbtSearch");
    RecordSet* rows = screen.result();
    // The result has one row more than the archived January lines. Its first row's slip number is
    // K, the two-digit year and five zeros.
    QCOMPARE(rows->fieldAsString(0, QStringLiteral("SLIP_NO")), QStringLiteral("K%1%2").arg(Demo::date(-2, 1, 1).toString(QStringLiteral("yy")), QStringLiteral("00000")));
    QCOMPARE(rows->recordCount(),
             int(number(Demo::expand(QStringLiteral("SELECT count(*) + 1 FROM bkuser.vb011ms WHERE acct_code = '1110110' "
                                       "AND conf_date BETWEEN '{year-2:01-01}' AND '{year-2:01-31}'")))));
    // Cash is a balance-sheet account on the debit side. The closing balance is every archived
    // debit minus credit through January 31, without a sign change or term cut.
    QCOMPARE(rows->value(rows->recordCount() - 1, QStringLiteral("BALANCE")).toLongLong(),
             number(Demo::expand(QStringLiteral("SELECT sum(d_amount - c_amount) FROM bkuser.vb011ms WHERE acct_code = '1110110' "
                                   "AND conf_date <= '{year-2:01-31}'"))));
    // the lines come with the archived slip headers
    QCOMPARE(rows->fieldAsString(0, QStringLiteral("DEPT_NAME")).isEmpty(), false);
}

// A double click on a line opens its slip in slip entry; on a summary row
// nothing happens.
void TestLedgers::lineOpensItsSlip()
{
    // Opened through the main window because opening a slip from the ledger needs the shell's
    // program opening.
    TfrmV0Main main;
    main.resize(1024, 768);
    main.show();
    main.OpenProgram(QStringLiteral("VCI040"), QStringLiteral("VCI040"));
    auto* screen = qobject_cast<TfrmVCI040*>(main.screenOf(QStringLiteral("VCI040")));
    QVERIFY(screen);
    auto* code = screen->findChild<QLineEdit*>(QStringLiteral("edtFAcctCd"));
    code->setText(QStringLiteral("1110110"));
    QMetaObject::invokeMethod(code, "editingFinished");
    // The end date is set before the start, as in Screen::setDates, so the later start day is not
    // held back by the old end.
    screen->findChild<QDateEdit*>(QStringLiteral("dtpESlipDate"))->setDate(Demo::date(4, 4, 30));
    screen->findChild<QDateEdit*>(QStringLiteral("dtpFSlipDate"))->setDate(Demo::date(4, 4, 1));
    screen->findChild<QPushButton*>(QStringLiteral("bbtSearch"))->click();
    RecordSet* rows = screen->result();
    // The last row is the total. A double click on it must open no slip entry.
    emit screen->resultGrid()->recordDoubleClicked(rows->recordCount() - 1);
    QVERIFY(!main.screenOf(QStringLiteral("VBI020")));
    const int line = rows->findRow(QStringLiteral("SLIP_NO"), {QStringLiteral("T3000005")});
    QVERIFY(line >= 0);
    emit screen->resultGrid()->recordDoubleClicked(line);
    QWidget* slip = main.screenOf(QStringLiteral("VBI020"));
    QVERIFY(slip);
    // The slip entry screen opens on the double-clicked line's slip number.
    QCOMPARE(slip->findChild<QLineEdit*>(QStringLiteral("edtSlipNo"))->text(), QStringLiteral("T3000005"));
    // The slip number handed over is cleared once used, so a later opening of slip entry starts
    // without it.
    QVERIFY(HandOver::HandSlipNo.isEmpty());
}

// Month totals stand after each month's lines without moving the balance;
// the print covers every account of the range.
void TestLedgers::accountLedgerMonthRowsDoNotMoveTheBalance()
{
    Screen<TfrmVCI060> screen;
    screen.typeAccount("edtFAcctCd", QStringLiteral("1110110"));
    screen.typeAccount("edtEAcctCd", QStringLiteral("2110320"));
    screen.setDates(Demo::date(4, 3, 1), Demo::date(4, 4, 30));
    screen.click("bbtSearch");
    // The range lists more than three accounts, the first starting with cash's seven-character
    // code. The result rows are those of cash.
    QVERIFY(screen.accountList()->count() > 3);
    QCOMPARE(screen.accountList()->itemText(0).left(7), QStringLiteral("1110110"));
    RecordSet* rows = screen.result();
    QStringList dates;
    for (int row = 0; row < rows->recordCount(); ++row) {
        dates << rows->fieldAsString(row, QStringLiteral("ACCT_DT"));
        // A month row always follows a line, so the row before it exists, and it must repeat that
        // row's balance.
        if (rows->fieldAsString(row, QStringLiteral("ROW_KIND")) == QLatin1String("M"))
            QCOMPARE(rows->value(row, QStringLiteral("BALANCE")), rows->value(row - 1, QStringLiteral("BALANCE")));
    }
    const QString yy = Demo::date(4, 1, 1).toString(QStringLiteral("yy"));
    // Day 00 marks brought-forward rows, day 99 month rows and 99.99.99 the total. Here that is
    // March's line and month row, April's new brought-forward row, three lines and month row, then
    // the total at row 8.
    QCOMPARE(dates, QStringList({QStringLiteral("00.00.00"), yy + QStringLiteral(".03.10"), yy + QStringLiteral(".03.99"),
                                 QStringLiteral("00.00.00"), yy + QStringLiteral(".04.05"), yy + QStringLiteral(".04.20"),
                                 yy + QStringLiteral(".04.25"), yy + QStringLiteral(".04.99"), QStringLiteral("99.99.99")}));
    QCOMPARE(rows->fieldAsString(8, QStringLiteral("REF_DAT")), QStringLiteral("[합                  계]"));
    // Month rows have a silver background; row 2 is March's.
    QCOMPARE(screen.resultGrid()->model()->index(2, 0).data(Qt::BackgroundRole), QVariant(QColor(Ledger::kSilver)));

    PageModel printed;
    // The preview's page model is kept, and the dialog is accepted so the click returns.
    m_dialogs->onDialog = [&](QDialog* dialog) {
        if (auto* window = qobject_cast<PreviewWindow*>(dialog))
            printed = window->pane()->pageModel();
        return int(QDialog::Accepted);
    };
    screen.click("bbtPreview");
    // Names repeat per page. The print must cover accounts beyond the one on screen, so both cash
    // and payables names appear.
    QStringList names = printedTexts(printed, QStringLiteral("qrlAcctName"));
    names.removeDuplicates();
    QVERIFY(names.contains(QStringLiteral("현금")));
    QVERIFY(names.contains(QStringLiteral("미지급금")));
    // the printed closing balance of cash is the screen's
    const QStringList totals = printedTexts(printed, QStringLiteral("qrlTotalBALANCE"));
    // The first printed account total is cash's, equal to the screen's total row 8 in English
    // grouping.
    QCOMPARE(totals.first(), QLocale(QLocale::English).toString(rows->value(8, QStringLiteral("BALANCE")).toLongLong()));
}

// Every row of the balance statement opens the ledger by balance order on
// its values, whose closing balance is the row's; together the rows are
// the account's balance.
void TestLedgers::balanceStatementAgreesWithLedgerByBalanceOrder()
{
    // Opened through the main window because the statement opens the ledger by balance order as
    // another program.
    TfrmV0Main main;
    main.resize(1024, 768);
    main.show();
    main.OpenProgram(QStringLiteral("VCI085"), QStringLiteral("VCI085"));
    auto* statement = qobject_cast<TfrmVCI085*>(main.screenOf(QStringLiteral("VCI085")));
    QVERIFY(statement);
    auto* code = statement->findChild<QLineEdit*>(QStringLiteral("edtFAcctCd"));
    code->setText(QStringLiteral("1110120"));
    QMetaObject::invokeMethod(code, "editingFinished");
    // 1110120's first position takes the label shown here, and the third position doesn't apply to
    // this account.
    QCOMPARE(statement->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->text(), QStringLiteral("은행"));
    QVERIFY(!statement->findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->isEnabled());
    statement->findChild<QDateEdit*>(QStringLiteral("dtpESlipDate"))->setDate(Demo::monthEnd(-1));
    statement->findChild<QDateEdit*>(QStringLiteral("dtpFSlipDate"))->setDate(Demo::monthDay(-1, 1));
    statement->bbtSearchClick();
    RecordSet* rows = statement->result();
    QVERIFY(rows->recordCount() >= 2);
    qint64 sum = 0;
    for (int row = 0; row < rows->recordCount(); ++row)
        sum += rows->value(row, QStringLiteral("TBAL")).toLongLong();
    // The rows split the account by position values, so their TBALs must add up to the account's
    // plain balance.
    QCOMPARE(sum, plainBalance(QStringLiteral("1110120"), Demo::iso(Demo::monthEnd(-1))));
    QCOMPARE(statement->resultGrid()->model()->index(0, 4).data().toString().isEmpty(), false);

    for (int row = 0; row < rows->recordCount(); ++row) {
        // Each row hands its account, period and values over. The ledger opens with the first two
        // positions chosen and ends at the row's balance.
        statement->openLedger(row);
        auto* ledger = qobject_cast<TfrmVCI080*>(main.screenOf(QStringLiteral("VCI080")));
        QVERIFY(ledger);
        QVERIFY(ledger->positionBox(0)->isChecked());
        QVERIFY(ledger->positionBox(1)->isChecked());
        RecordSet* lines = ledger->result();
        QVERIFY(lines->recordCount() > 0);
        QCOMPARE(lines->value(lines->recordCount() - 1, QStringLiteral("TBAL")).toLongLong(),
                 rows->value(row, QStringLiteral("TBAL")).toLongLong());
        // The hand-over is cleared once the ledger has read it.
        QVERIFY(HandOver::HandAcctCode.isEmpty());
    }
    // No message may appear for any row.
    QVERIFY(m_dialogs->texts().isEmpty());
}

// The export of the balance statement carries its title and the balances
// the screen shows.
void TestLedgers::balanceStatementExports()
{
    Screen<TfrmVCI085> screen;
    screen.typeAccount("edtFAcctCd", QStringLiteral("1110120"));
    screen.setDates(Demo::monthDay(-1, 1), Demo::monthEnd(-1));
    screen.click("bbtSearch");
    const QString path = m_dir.filePath(QStringLiteral("VCI085.xls"));
    // The scripted save dialog answers with this path.
    m_dialogs->fileNames = {path};
    screen.click("bbtExcel");
    const XlsReadBack::Sheet sheet = XlsReadBack::readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QVERIFY(sheet.at(0, 0).text.contains(QStringLiteral("보통예금 잔액명세서")));
    int balanceColumn = -1;
    int headerRow = -1;
    // The balance header is searched in the first four rows and stops at the first one found. The
    // rows below it are summed.
    for (int row = 0; row < 4 && balanceColumn < 0; ++row)
        for (int column = 0; column < sheet.columns; ++column)
            if (sheet.at(row, column).text == QStringLiteral("잔   액")) {
                balanceColumn = column;
                headerRow = row;
            }
    QVERIFY(balanceColumn >= 0);
    double sum = 0;
    for (int row = headerRow + 1; row < sheet.rows; ++row)
        sum += sheet.at(row, balanceColumn).number;
    // The balances are whole numbers well below 2^53, so the double sum is exact before
    // truncation.
    QCOMPARE(qint64(sum), plainBalance(QStringLiteral("1110120"), Demo::iso(Demo::monthEnd(-1))));
}

// A position can be chosen only below chosen ones, on the screen and in the
// database.
void TestLedgers::balancePositionsInOrder()
{
    Screen<TfrmVCI080> screen;
    screen.typeAccount("edtFAcctCd", QStringLiteral("1110120"));
    // Leaving the account field shows its item as code and name.
    QCOMPARE(screen.get("Edit1")->text(), QStringLiteral("103:은행"));
    // Choosing the second position before the first is undone with a message.
    screen.positionBox(1)->click();
    QVERIFY(!screen.positionBox(1)->isChecked());
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("잔액관리순번 - 1 을 먼저 선택하세요.!"));
    screen.positionBox(0)->click();
    // The third position also needs the second, so it is undone even with the first chosen.
    screen.positionBox(2)->click();
    QVERIFY(!screen.positionBox(2)->isChecked());
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("잔액관리순번 - 1 과 잔액관리순번 - 2가 먼저 선택되어야 합니다 .!"));
    // a chosen position needs its value
    screen.click("bbtSearch");
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("잔액관리순번 - 1 을 선택하세요.!"));
    QVERIFY(!screen.result()->isOpen());

    // The procedure keeps the same rule. A value for the second position alone is refused with 'E'
    // followed by the screen's message.
    QCOMPARE(committed(QStringLiteral("pr_v_vci080sp"), {kIp, QStringLiteral("1110120"), QStringLiteral("0"), QStringLiteral("0"),
                                                          QStringLiteral("1"), QStringLiteral("0"), QString(),
                                                          QStringLiteral("054-21-0456-789"), QString(),
                                                          Demo::iso(Demo::monthDay(-1, 1)), Demo::iso(Demo::monthEnd(-1))}),
             QStringLiteral("E잔액관리순번 - 1 을 먼저 선택하세요.!"));
}

// A statement row opened while its first column is hidden but the second
// shown reaches the ledger with position 2 alone, which it refuses.
void TestLedgers::handOverWithAHiddenFirstColumnIsRefused()
{
    TfrmV0Main main;
    main.resize(1024, 768);
    main.show();
    // Cleared first so values from earlier hand-overs don't mix in.
    HandOver::clearLedger();
    HandOver::HandAcctCode = QStringLiteral("1110120");
    HandOver::HandFromDate = Demo::iso(Demo::monthDay(-1, 1));
    HandOver::HandToDate = Demo::iso(Demo::monthEnd(-1));
    // Only index 1 is set, as a statement row with its first column hidden and its second shown
    // would hand over.
    HandOver::HandMgFlag[1] = QStringLiteral("1");
    HandOver::HandMgCode[1] = QStringLiteral("054-21-0456-789");
    main.OpenProgram(QStringLiteral("VCI080"), QStringLiteral("VCI080"));
    auto* ledger = qobject_cast<TfrmVCI080*>(main.screenOf(QStringLiteral("VCI080")));
    QVERIFY(ledger);
    // Opening the ledger shows the refusal, leaves position 2 unchosen and clears the hand-over.
    QVERIFY(m_dialogs->texts().contains(QStringLiteral("잔액관리순번 - 1 을 먼저 선택하세요.!")));
    QVERIFY(!ledger->positionBox(1)->isChecked());
    QVERIFY(HandOver::HandAcctCode.isEmpty());
    // the account's whole ledger instead
    RecordSet* lines = ledger->result();
    QVERIFY(lines->isOpen());
    // Without positions the ledger falls back to the whole account, ending at its plain balance.
    QCOMPARE(lines->value(lines->recordCount() - 1, QStringLiteral("TBAL")).toLongLong(),
             plainBalance(QStringLiteral("1110120"), Demo::iso(Demo::monthEnd(-1))));
}

// The business-site report of a closed month sums its lines per business
// division; a month not closed has no sums and says so.
void TestLedgers::businessSiteReportOfAClosedMonth()
{
    Screen<TfrmVCS130> screen;
    // The month field takes year and month. searchMonth returns them in the form Demo's ym
    // expansion gives.
    screen.get("medSearch_YM")->setText(Demo::monthStart(-2).toString(QStringLiteral("yyyy-MM")));
    QCOMPARE(screen.searchMonth(), Demo::expand(QStringLiteral("{month-2:ym}")));
    screen.click("bbtSearch");
    QVERIFY(screen.viewer()->pageCount() >= 1);
    QVERIFY(m_dialogs->texts().isEmpty());

    // Built straight from a month. The report of a closed month has one row per business division.
    TfrmVCS131 closed(Demo::expand(QStringLiteral("{month-2:ym}")));
    QVERIFY(closed.monthClosed());
    qint64 debits = 0;
    for (int row = 0; row < closed.cdsQuery().rowCount(); ++row)
        debits += closed.cdsQuery().value(row, QStringLiteral("D_AMOUNT")).toLongLong();
    // The division debits of a closed month must add up to every confirmed debit of that month
    // across all accounts.
    QCOMPARE(debits, number(Demo::expand(QStringLiteral("SELECT sum(d_amount) FROM vb011ms WHERE conf_date BETWEEN '{month-2:01}' AND '{month-2:last}'"))));

    // The current month is not closed, so the report has no rows and its condition label shows a
    // notice.
    TfrmVCS131 open(Demo::expand(QStringLiteral("{month:ym}")));
    QVERIFY(!open.monthClosed());
    QCOMPARE(open.cdsQuery().rowCount(), 0);
    QVERIFY(open.qrlCondition->text.contains(QStringLiteral("월마감 전")));
}

// "PDF 저장" in the preview writes the pages shown, no more and no less; a
// cancelled file choice writes nothing.
void TestLedgers::previewSavesExactlyItsPagesAsPdf()
{
    Screen<TfrmVCI040> screen;
    screen.typeAccount("edtFAcctCd", QStringLiteral("1110120"));
    screen.setDates(Demo::monthDay(-2, 1), Demo::monthEnd(-1));
    screen.click("bbtSearch");
    const QString path = m_dir.filePath(QStringLiteral("ledger.pdf"));
    int shown = 0;
    bool cancelled = true;
    // The first file choice is empty, which cancels; the second is the path.
    m_dialogs->fileNames = {QString(), path};
    m_dialogs->onDialog = [&](QDialog* dialog) {
        // savePdf uses the first, cancelled choice and must return false. The PDF button then
        // saves under the path.
        if (auto* window = qobject_cast<PreviewWindow*>(dialog)) {
            shown = window->pane()->pageCount();
            cancelled = !window->pane()->savePdf();
            window->pane()->pdfButton()->click();
        }
        return int(QDialog::Accepted);
    };
    screen.click("bbtPreview");
    QVERIFY(cancelled);
    QVERIFY(shown >= 2);
    // The file must hold exactly the pages the preview shows.
    QCOMPARE(PdfTools::pdfPageCount(path), shown);
    const QStringList pages = PdfTools::pdfPageTexts(path);
    RecordSet* rows = screen.result();
    const QString closing = QLocale(QLocale::English).toString(rows->value(rows->recordCount() - 1, QStringLiteral("BALANCE")).toLongLong());
    // The text of the pages joined must contain the closing balance in English grouping, as the
    // last result row gives it.
    QVERIFY(pages.join(QString()).contains(closing));
}

TV_TEST_MAIN(TestLedgers)
#include "tst_ledgers.moc"
