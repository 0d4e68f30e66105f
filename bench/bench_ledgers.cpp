// Every book that reads the confirmed lines, on a generated book: one
// account with 100,000 confirmed lines over one year (each with a value of
// the account's first item, 53 values, and a customer), beside the counter
// lines of 100,000 slips on a revenue account, each with a department; and
// a busy day of 10,000 cash slips for the daily books. Each book is timed
// from its screen's search to the filled grid and beside it a plain SQL
// query returning the same rows over the same lines (window functions
// allowed), read into a record set: its floor. The two alternate run by
// run, so both meet the same phases of a shared machine; the figures are
// medians of seven, with the CPU time the server and the client spent.
#include "common/Db.h"
#include "common/ProcCall.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "grid/RecordSet.h"
#include "screens/daily/VCI010.h"
#include "screens/daily/VCI030.h"
#include "screens/daily/VCI050.h"
#include "screens/daily/VCI090.h"
#include "screens/daily/VCI095.h"
#include "screens/ledgers/VCI040.h"
#include "screens/ledgers/VCI060.h"
#include "screens/ledgers/VCI070.h"
#include "screens/ledgers/VCI080.h"
#include "screens/ledgers/VCI085.h"
#include "support/BenchReport.h"
#include "support/BenchSession.h"
#include "support/Books.h"
#include "support/GeneratedBook.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace {

const QString kAcct = QStringLiteral("1110420");     // card receivables: item 105 at position 1
const QString kRevenue = QStringLiteral("5110110");  // room revenue: department item 118 at position 1
// The whole of 2040, the only year the L slips span; every year-long search and floor reads this
// period.
const QDate kFrom(2040, 1, 1), kTo(2040, 12, 31);
// Must match the literal date that makeBook writes the busy-day slips with.
const QDate kBusyDay(2040, 6, 14);

// CPU seconds a server process has used (user and system), from /proc.
double backendCpuSeconds(qint64 pid)
{
    // Reads /proc/<pid>/stat of the server process. If the file cannot be opened it answers 0, so
    // both ends of a measurement read 0 and the server figure comes out as 0.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The text after the last ')' and one space starts at the state field, skipping the command
    // name, which may hold spaces. Index 11 is then utime and index 12 stime (fields 14 and 15 of
    // the stat line), both in clock ticks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Ticks become seconds through sysconf(_SC_CLK_TCK); at 100 ticks per second, 250 + 50 ticks
    // give 3.0 s.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The process id of the server behind the default connection, set in main after the book is made
// and before any measurement; only that process's CPU is counted.
qint64 g_backend = 0;

struct Timing {
    double wall = 0, server = 0, client = 0;
};

// Takes the list by value and sorts the copy; for seven runs it answers index 3, the fourth.
double median(QList<double> list)
{
    std::sort(list.begin(), list.end());
    return list.at(list.size() / 2);
}

// Owner-side execution with :P placeholders bound from params, used to write the generated book.
void owner(const QString& sql, const QVariantList& params = {})
{
    TestDb::ownerExec(sql, params);
}

// Answers the first column of the result as a count, for the figures printed after the book is
// made.
qint64 count(const QString& sql)
{
    return Db::scalar(sql).toLongLong();
}

// Finds a named child control; a missing one stops the program with qFatal rather than timing a
// search that never ran.
template <typename T>
T* child(QWidget* screen, const char* name)
{
    T* w = screen->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

void setDates(QWidget* screen, const QDate& from, const QDate& to)
{
    // The end date is first pushed to 2099-12-31 so it is never earlier than the start while the
    // start moves; the real end is set after.
    child<QDateEdit>(screen, "dtpESlipDate")->setDate(QDate(2099, 12, 31));
    child<QDateEdit>(screen, "dtpFSlipDate")->setDate(from);
    child<QDateEdit>(screen, "dtpESlipDate")->setDate(to);
}

void typeAccount(QWidget* screen, const char* field, const QString& code)
{
    auto* edit = child<QLineEdit>(screen, field);
    // setText alone does not emit editingFinished, so the signal is invoked by name to run
    // whatever the screen attaches to the end of typing.
    edit->setText(code);
    QMetaObject::invokeMethod(edit, "editingFinished");
}

// A ledger's search strip on the benchmark's account (from and to, for the
// ledgers over a range of accounts) and period.
void searchTheAccount(QWidget* screen, bool accountRange)
{
    // Both ends of an account range get the same account, so the range ledgers read only the one
    // account.
    typeAccount(screen, "edtFAcctCd", kAcct);
    if (accountRange)
        typeAccount(screen, "edtEAcctCd", kAcct);
    setDates(screen, kFrom, kTo);
}

// A search as the user starts it again: the result is let go first where
// the screen offers that; a day book then gets its day again.
void search(QWidget* screen, const QDate& day = QDate())
{
    // bbtCancel is optional here, unlike bbtSearch: it is clicked only where it exists and is
    // enabled.
    if (auto* cancel = screen->findChild<QPushButton*>(QStringLiteral("bbtCancel")); cancel && cancel->isEnabled())
        cancel->click();
    if (day.isValid())
        child<QDateEdit>(screen, "dtpDate")->setDate(day);
    child<QPushButton>(screen, "bbtSearch")->click();
}

// One book: its screen's search (answering the rows it shows) and the floor.
struct Book {
    // Printed as the figure's name.
    QString label;
    // Runs the screen's search and answers the rows its grid or grids hold, to set beside the
    // floor's row count.
    std::function<int()> screen;
    // SQL with :P0… placeholders, opened through a RecordSet.
    QString floor;
    // Bound in order to :P0, :P1 and so on. For most books these are the account and the two ends
    // of the period, with V7 added as :P3 for the item book; for the day books they are the cash
    // account and the day.
    QVariantList params;
};

// Measures one book over seven runs and prints the screen's median wall time as a multiple of its
// floor's, with both row counts and the CPU medians beside it.
void measure(const Book& book)
{
    // Index 0 holds the screen's samples and index 1 the floor's.
    QList<double> wall[2], server[2], client[2];
    int rows[2] = {0, 0};
    // One record set is reused, and each floor run opens it again with the floor's SQL.
    RecordSet plain;
    for (int run = 0; run < 7; ++run) {
        // Within each run the screen goes first and the floor second, so both sides of a run meet
        // the same moment's load.
        for (int side = 0; side < 2; ++side) {
            // Server CPU comes from g_backend's /proc entry, client CPU from std::clock and wall
            // time from QElapsedTimer, all taken around exactly one side.
            const double serverBefore = backendCpuSeconds(g_backend);
            const std::clock_t clientBefore = std::clock();
            QElapsedTimer clock;
            clock.start();
            if (side == 0) {
                // Only the last run's row count is kept for printing.
                rows[0] = book.screen();
            } else {
                plain.open(book.floor, book.params);
                // The floor's row count, printed beside the screen's so a mismatch shows.
                rows[1] = plain.recordCount();
            }
            wall[side] << clock.nsecsElapsed() / 1e6;
            server[side] << (backendCpuSeconds(g_backend) - serverBefore) * 1000.0;
            client[side] << double(std::clock() - clientBefore) * 1000.0 / CLOCKS_PER_SEC;
        }
    }
    // Medians of the seven wall times per side.
    const double screenMs = median(wall[0]), floorMs = median(wall[1]);
    // The figure is the screen's median divided by the floor's, against a target of 1.3: 260 ms
    // against a 200 ms floor gives 1.3.
    BenchReport::figure(book.label, screenMs / floorMs, QStringLiteral("x its floor"), 1.3, true,
                        QStringLiteral("%1 ms for %2 rows (server CPU %3 ms, client %4 ms); floor %5 ms for %6 rows "
                                       "(server %7 ms, client %8 ms)")
                            .arg(screenMs, 0, 'f', 0).arg(rows[0]).arg(median(server[0]), 0, 'f', 0)
                            .arg(median(client[0]), 0, 'f', 0).arg(floorMs, 0, 'f', 0).arg(rows[1])
                            .arg(median(server[1]), 0, 'f', 0).arg(median(client[1]), 0, 'f', 0));
}

// The book: 100,000 slips over 2040, the account against room revenue,
// receipts and collections alternating; the account's line carries a card
// company (item 105) and a customer (item 154), the revenue line a
// department (item 118). Then the busy day's cash sales.
void makeBook()
{
    // Year code 60 for 2040, registered before any slip of 2040 is written.
    GeneratedBook::registerYear(QStringLiteral("60"), 2040);
    Books::writeGeneratedSlips([&] {
        // Headers L0000001–L0100000. Slip n is dated 2040-01-01 plus n × 366 / 100001 days in
        // integer division: n = 1 gives 0 (Jan 1) and n = 100000 gives 365 (Dec 31 of the leap
        // year). The amount ((n × 7919) % 9973 + 1) × 100 lies between 100 and 997,300; n = 1
        // gives 792,000.
        owner(QStringLiteral(
            "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, slip_conf_yn, conf_date, conf_emp_no, "
            "  total_d_amt, total_c_amt, cr_emp_no, session_id, slip_kind, u_emp_no) "
            "SELECT 'L' || lpad(n::TEXT, 7, '0'), '1111', d, d, 'Y', d, '2003', a, a, '2001', 60, 'K', '2001' "
            "  FROM (SELECT n, DATE '2040-01-01' + (n * 366 / 100001) AS d, ((n * 7919) % 9973 + 1) * 100 AS a "
            "          FROM generate_series(1, 100000) n) x"));
        // Two lines per slip: k = 0 on the account and k = 1 on revenue. The account line is the
        // debit when the slip's number is not a multiple of 3 and the credit when it is, with the
        // revenue line the opposite, so each slip balances: slip 1 debits the account and slip 3
        // credits it.
        owner(QStringLiteral(
            "INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount, conf_date, session_id) "
            "SELECT h.slip_no, k, CASE WHEN k = 0 THEN :P0 ELSE :P1 END, '생성 전표 ' || k, "
            "       CASE WHEN (k = 0) = (substr(h.slip_no, 2)::INTEGER % 3 <> 0) THEN h.total_d_amt ELSE 0 END, "
            "       CASE WHEN (k = 0) = (substr(h.slip_no, 2)::INTEGER % 3 <> 0) THEN 0 ELSE h.total_d_amt END, "
            "       h.conf_date, 60 "
            "  FROM vb010ms h CROSS JOIN generate_series(0, 1) k WHERE h.slip_no LIKE 'L%'"),
              {kAcct, kRevenue});
        // Item values follow the line's position: the account line gets item 105 at lineup 1 and
        // 154 at lineup 2, and the revenue line gets 118 at lineup 1. Item 105 takes V plus the
        // slip number mod 53, giving 53 values V0–V52; slips 7, 60, … 99,965 carry V7, which makes
        // 1,887 lines. Every 154 value is the first kind-01 customer by code, and 118 the lowest
        // department code in va160ms, whose name stays NULL because its CASE has no branch for it.
        owner(QStringLiteral(
            "INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, mg_detail_name, acct_code, "
            "  d_amount, c_amount, conf_date, session_id) "
            "SELECT l.slip_no, l.slip_seq_no, p.lineup_no, p.mg_code, "
            "       CASE p.mg_code WHEN '105' THEN 'V' || (substr(l.slip_no, 2)::INTEGER % 53) "
            "                      WHEN '154' THEN c.c_code "
            "                      ELSE (SELECT min(aff_dept_code) FROM va160ms) END, "
            "       CASE p.mg_code WHEN '105' THEN '카드사 ' || (substr(l.slip_no, 2)::INTEGER % 53) "
            "                      WHEN '154' THEN c.c_num END, "
            "       l.acct_code, l.d_amount, l.c_amount, l.conf_date, 60 "
            "  FROM vb011ms l "
            "  JOIN (VALUES (0, 1, '105'), (0, 2, '154'), (1, 1, '118')) p(seq, lineup_no, mg_code) "
            "    ON p.seq = l.slip_seq_no "
            "  CROSS JOIN (SELECT c_code, c_num FROM va050ms WHERE c_kind = '01' ORDER BY c_code LIMIT 1) c "
            " WHERE l.slip_no LIKE 'L%'"));
        // the busy day: cash sales of rooms
        owner(QStringLiteral(
            "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, slip_conf_yn, conf_date, conf_emp_no, "
            "  total_d_amt, total_c_amt, cr_emp_no, session_id, slip_kind, u_emp_no) "
            "SELECT 'D' || lpad(n::TEXT, 7, '0'), '1111', d, d, 'Y', d, '2003', a, a, '2001', 60, 'K', '2001' "
            "  FROM (SELECT n, DATE '2040-06-14' AS d, ((n * 7919) % 9973 + 1) * 100 AS a "
            "          FROM generate_series(1, 10000) n) x"));
        // The busy day's lines: each D slip debits cash account 1110110 and credits revenue by the
        // slip's amount.
        owner(QStringLiteral(
            "INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount, conf_date, session_id) "
            "SELECT h.slip_no, k, CASE WHEN k = 0 THEN '1110110' ELSE :P0 END, '현금 매출 ' || k, "
            "       CASE WHEN k = 0 THEN h.total_d_amt ELSE 0 END, CASE WHEN k = 0 THEN 0 ELSE h.total_d_amt END, "
            "       h.conf_date, 60 "
            "  FROM vb010ms h CROSS JOIN generate_series(0, 1) k WHERE h.slip_no LIKE 'D%'"),
              {kRevenue});
    });
    // The derived tables are rebuilt from the new lines in one shared transaction before any
    // screen reads them.
    SharedTransaction::instance().start();
    CallProcText(QStringLiteral("pk_v_post.rebuild_books"), {});
    SharedTransaction::instance().commit();
    // The counts are read back from the tables, so they include any lines the database already
    // held on these accounts and days.
    std::printf("book: %lld confirmed lines on %s in 2040, %lld of them with item value V7; %lld cash lines on %s\n",
                count(QStringLiteral("SELECT count(*) FROM vb011ms WHERE acct_code = '1110420' AND conf_date "
                                     "BETWEEN '2040-01-01' AND '2040-12-31'")),
                qPrintable(kAcct),
                count(QStringLiteral("SELECT count(*) FROM vb011dt WHERE acct_code = '1110420' AND mg_code = '105' "
                                     "AND mg_detail = 'V7' AND conf_date BETWEEN '2040-01-01' AND '2040-12-31'")),
                count(QStringLiteral("SELECT count(*) FROM vb011ms WHERE acct_code = '1110110' AND conf_date = '2040-06-14'")),
                qPrintable(kBusyDay.toString(Qt::ISODate)));
}

// ---- the floors ----------------------------------------------------------------------------
// :P0 the account, :P1 and :P2 the period; each reads the period's lines
// of the account once.

// The lines of the account with their item values shown per position and
// in one text, their slip's writing day and department.
const QString kLinesShown = QStringLiteral(
    "L AS (SELECT L.CONF_DATE, L.SLIP_NO, L.SLIP_SEQ_NO, L.REF_DATA, L.D_AMOUNT, L.C_AMOUNT FROM VB011MS L\n"
    "       WHERE L.ACCT_CODE = :P0 AND L.CONF_DATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)),\n"
    "I AS (SELECT SLIP_NO, SLIP_SEQ_NO, MAX(V) FILTER (WHERE LINEUP_NO = 1) MG1, MAX(V) FILTER (WHERE LINEUP_NO = 2) MG2,\n"
    "             MAX(V) FILTER (WHERE LINEUP_NO = 3) MG3, MAX(V) FILTER (WHERE LINEUP_NO = 4) MG4,\n"
    "             MAX(V) FILTER (WHERE LINEUP_NO = 5) MG5, MAX(V) FILTER (WHERE LINEUP_NO = 6) MG6,\n"
    "             MAX(V) FILTER (WHERE LINEUP_NO = 7) MG7,\n"
    "             STRING_AGG('[' || BTRIM(COALESCE(V, '')) || ']', ' ' ORDER BY LINEUP_NO) MGDATA\n"
    "        FROM (SELECT SLIP_NO, SLIP_SEQ_NO, LINEUP_NO,\n"
    "                     CASE WHEN MG_CODE = '104' THEN MG_DETAIL ELSE COALESCE(NULLIF(BTRIM(MG_DETAIL_NAME), ''), MG_DETAIL) END V\n"
    "                FROM VB011DT WHERE ACCT_CODE = :P0 AND CONF_DATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)) X\n"
    "       GROUP BY SLIP_NO, SLIP_SEQ_NO),\n"
    "R AS (SELECT L.*, I.MG1, I.MG2, I.MG3, I.MG4, I.MG5, I.MG6, I.MG7, I.MGDATA, H.SLIP_DATE, H.DEPT_CODE, D.AFF_DEPT_NAME,\n"
    "             SUM(L.D_AMOUNT - L.C_AMOUNT) OVER (ORDER BY L.CONF_DATE, L.SLIP_NO, L.SLIP_SEQ_NO) BALANCE\n"
    "        FROM L LEFT JOIN I ON I.SLIP_NO = L.SLIP_NO AND I.SLIP_SEQ_NO = L.SLIP_SEQ_NO\n"
    "        LEFT JOIN VB010MS H ON H.SLIP_NO = L.SLIP_NO LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = H.DEPT_CODE)\n");

// the subsidiary ledger: the lines and a total row
const QString kSubsidiaryFloor = QStringLiteral("WITH ") + kLinesShown + QStringLiteral(
    "SELECT CONF_DATE, SLIP_NO, SLIP_SEQ_NO + 1, REF_DATA, D_AMOUNT, C_AMOUNT, MG1, MG2, MG3, MG4, MG5, MG6, MG7, MGDATA,\n"
    "       SLIP_DATE, DEPT_CODE, AFF_DEPT_NAME, BALANCE FROM R\n"
    "UNION ALL SELECT NULL, NULL, NULL, '[합계]', SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, NULL, NULL, NULL, NULL, NULL,\n"
    "       NULL, NULL, NULL, NULL, SUM(D_AMOUNT - C_AMOUNT) FROM L\n"
    "ORDER BY 1, 2, 3");

// the account ledger: the lines, a month row after each month's, a total
const QString kAccountFloor = QStringLiteral("WITH ") + kLinesShown + QStringLiteral(
    "SELECT R.CONF_DATE, R.SLIP_NO, R.SLIP_SEQ_NO + 1, R.REF_DATA, R.D_AMOUNT, R.C_AMOUNT, R.MG1, R.MG2, R.MG3, R.MG4,\n"
    "       R.MG5, R.MG6, R.MG7, R.MGDATA, R.SLIP_DATE, R.DEPT_CODE, R.AFF_DEPT_NAME, R.BALANCE, Z.VAT_AMT FROM R\n"
    "  LEFT JOIN VZ100MS Z ON Z.SLIP_NO = R.SLIP_NO AND Z.SLIP_SEQ = R.SLIP_SEQ_NO\n"
    "UNION ALL SELECT (DATE_TRUNC('MONTH', CONF_DATE) + INTERVAL '1 MONTH - 1 DAY')::DATE, 'ZZZZZZZZ', NULL, '[월합계]',\n"
    "       SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL\n"
    "  FROM L GROUP BY DATE_TRUNC('MONTH', CONF_DATE)\n"
    "UNION ALL SELECT NULL, NULL, NULL, '[합계]', SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, NULL, NULL, NULL, NULL, NULL,\n"
    "       NULL, NULL, NULL, NULL, SUM(D_AMOUNT - C_AMOUNT), NULL FROM L\n"
    "ORDER BY 1, 2, 3");

// the subsidiary ledger of one item value: its lines only
const QString kItemFloor = QStringLiteral(
    "WITH L AS (SELECT I.CONF_DATE, I.SLIP_NO, I.SLIP_SEQ_NO, V.REF_DATA, I.D_AMOUNT, I.C_AMOUNT FROM VB011DT I\n"
    "             JOIN VB011MS V ON V.SLIP_NO = I.SLIP_NO AND V.SLIP_SEQ_NO = I.SLIP_SEQ_NO\n"
    "            WHERE I.ACCT_CODE = :P0 AND I.MG_CODE = '105' AND I.MG_DETAIL = :P3\n"
    "              AND I.CONF_DATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE))\n"
    "SELECT L.*, S.MG1, S.MG2, S.MGDATA, H.SLIP_DATE, H.DEPT_CODE, D.AFF_DEPT_NAME,\n"
    "       SUM(L.D_AMOUNT - L.C_AMOUNT) OVER (ORDER BY L.CONF_DATE, L.SLIP_NO, L.SLIP_SEQ_NO) BALANCE\n"
    "  FROM L\n"
    "  LEFT JOIN LATERAL (SELECT MAX(COALESCE(NULLIF(BTRIM(MG_DETAIL_NAME), ''), MG_DETAIL)) FILTER (WHERE LINEUP_NO = 1) MG1,\n"
    "                            MAX(COALESCE(NULLIF(BTRIM(MG_DETAIL_NAME), ''), MG_DETAIL)) FILTER (WHERE LINEUP_NO = 2) MG2,\n"
    "                            STRING_AGG('[' || COALESCE(NULLIF(BTRIM(MG_DETAIL_NAME), ''), MG_DETAIL) || ']', ' ') MGDATA\n"
    "                       FROM VB011DT X WHERE X.SLIP_NO = L.SLIP_NO AND X.SLIP_SEQ_NO = L.SLIP_SEQ_NO) S ON TRUE\n"
    "  LEFT JOIN VB010MS H ON H.SLIP_NO = L.SLIP_NO LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = H.DEPT_CODE\n"
    "UNION ALL SELECT NULL, NULL, NULL, '[합계]', SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM L\n"
    "ORDER BY 1, 2, 3");

// the general ledger: brought forward, lines, month and cumulative rows
const QString kGeneralFloor = QStringLiteral(
    "WITH L AS (SELECT CONF_DATE, SLIP_NO, SLIP_SEQ_NO, REF_DATA, D_AMOUNT, C_AMOUNT FROM VB011MS\n"
    "            WHERE ACCT_CODE = :P0 AND CONF_DATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)),\n"
    "M AS (SELECT DATE_TRUNC('MONTH', CONF_DATE) MON, SUM(D_AMOUNT) D, SUM(C_AMOUNT) C FROM L GROUP BY 1),\n"
    "R AS (SELECT CAST(:P1 AS DATE) DT, '' SN, 0 SQ, 0 K, '[전   일    이    월]' RMK, 0::NUMERIC D, 0::NUMERIC C\n"
    "      UNION ALL SELECT CONF_DATE, SLIP_NO, SLIP_SEQ_NO, 1, REF_DATA, D_AMOUNT, C_AMOUNT FROM L\n"
    "      UNION ALL SELECT (MON + INTERVAL '1 MONTH - 1 DAY')::DATE, U&'\\FFFF', 2, 2, '[월               계]', D, C FROM M\n"
    "      UNION ALL SELECT (MON + INTERVAL '1 MONTH - 1 DAY')::DATE, U&'\\FFFF', 3, 3, '[누               계]',\n"
    "                       SUM(D) OVER (ORDER BY MON), SUM(C) OVER (ORDER BY MON) FROM M)\n"
    "SELECT DT, RMK, D, C, SUM(CASE WHEN K = 1 THEN D - C ELSE 0 END) OVER (ORDER BY DT, SN COLLATE \"C\", SQ) TBAL\n"
    "  FROM R ORDER BY DT, SN COLLATE \"C\", SQ");

// the ledger by balance-item values: lines with their item text, slip day
// and department, a month and a cumulative row after each month
const QString kItemLedgerFloor = QStringLiteral(
    "WITH L AS (SELECT CONF_DATE, SLIP_NO, SLIP_SEQ_NO, REF_DATA, D_AMOUNT, C_AMOUNT FROM VB011MS\n"
    "            WHERE ACCT_CODE = :P0 AND CONF_DATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)),\n"
    "I AS (SELECT SLIP_NO, SLIP_SEQ_NO,\n"
    "             STRING_AGG('[' || BTRIM(COALESCE(CASE WHEN MG_CODE = '104' THEN MG_DETAIL\n"
    "                        ELSE COALESCE(NULLIF(BTRIM(MG_DETAIL_NAME), ''), MG_DETAIL) END, '')) || ']', ' ' ORDER BY LINEUP_NO) T\n"
    "        FROM VB011DT WHERE ACCT_CODE = :P0 AND CONF_DATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)\n"
    "       GROUP BY SLIP_NO, SLIP_SEQ_NO),\n"
    "M AS (SELECT DATE_TRUNC('MONTH', CONF_DATE) MON, SUM(D_AMOUNT) D, SUM(C_AMOUNT) C FROM L GROUP BY 1),\n"
    "R AS (SELECT L.CONF_DATE DT, L.SLIP_NO SN, L.SLIP_SEQ_NO SQ, 1 K, L.REF_DATA RMK, I.T, L.D_AMOUNT D, L.C_AMOUNT C,\n"
    "             H.DEPT_CODE, H.SLIP_DATE\n"
    "        FROM L LEFT JOIN I ON I.SLIP_NO = L.SLIP_NO AND I.SLIP_SEQ_NO = L.SLIP_SEQ_NO\n"
    "        LEFT JOIN VB010MS H ON H.SLIP_NO = L.SLIP_NO\n"
    "      UNION ALL SELECT (MON + INTERVAL '1 MONTH - 1 DAY')::DATE, U&'\\FFFF', 2, 2, '[월계]', NULL, D, C, NULL, NULL FROM M\n"
    "      UNION ALL SELECT (MON + INTERVAL '1 MONTH - 1 DAY')::DATE, U&'\\FFFF', 3, 3, '[누계]', NULL,\n"
    "                       SUM(D) OVER (ORDER BY MON), SUM(C) OVER (ORDER BY MON), NULL, NULL FROM M)\n"
    "SELECT DT, SN, SQ, RMK, T, D, C, SUM(CASE WHEN K = 1 THEN D - C ELSE 0 END) OVER (ORDER BY DT, SN COLLATE \"C\", SQ),\n"
    "       DEPT_CODE, SLIP_DATE\n"
    "  FROM R ORDER BY DT, SN COLLATE \"C\", SQ");

// the balance statement: per value of the first balance item its balance
// brought forward and the period's debits and credits, from the lines
const QString kBalanceStatementFloor = QStringLiteral(
    "SELECT I.MG_DETAIL, MAX(I.MG_DETAIL_NAME), SUM(I.D_AMOUNT - I.C_AMOUNT) FILTER (WHERE I.CONF_DATE < CAST(:P1 AS DATE)),\n"
    "       SUM(I.D_AMOUNT) FILTER (WHERE I.CONF_DATE >= CAST(:P1 AS DATE)), SUM(I.C_AMOUNT) FILTER (WHERE I.CONF_DATE >= CAST(:P1 AS DATE))\n"
    "  FROM VB011DT I WHERE I.ACCT_CODE = :P0 AND I.MG_CODE = '105' AND I.CONF_DATE <= CAST(:P2 AS DATE)\n"
    " GROUP BY I.MG_DETAIL ORDER BY 1");

// the department usage: the lines with a department, a row per department
// and account group, a total
const QString kDepartmentFloor = QStringLiteral(
    "WITH L AS (SELECT I.MG_DETAIL, I.ACCT_CODE, I.CONF_DATE, I.SLIP_NO, I.SLIP_SEQ_NO, V.REF_DATA, I.D_AMOUNT, I.C_AMOUNT\n"
    "             FROM VB011DT I JOIN VB011MS V ON V.SLIP_NO = I.SLIP_NO AND V.SLIP_SEQ_NO = I.SLIP_SEQ_NO\n"
    "            WHERE I.ACCT_CODE BETWEEN '5000000' AND '7999999' AND I.MG_CODE = '118'\n"
    "              AND I.CONF_DATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE))\n"
    "SELECT D.AFF_DEPT_NAME, A.ACCT_NAME, L.* FROM L LEFT JOIN VA160MS D ON D.AFF_DEPT_CODE = L.MG_DETAIL\n"
    "  LEFT JOIN VA020MS A ON A.ACCT_CODE = L.ACCT_CODE\n"
    "UNION ALL SELECT NULL, NULL, MG_DETAIL, LEFT(ACCT_CODE, 5) || '00', NULL, NULL, 0, NULL, SUM(D_AMOUNT), SUM(C_AMOUNT)\n"
    "  FROM L GROUP BY MG_DETAIL, LEFT(ACCT_CODE, 5)\n"
    "UNION ALL SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, '[합계]', SUM(D_AMOUNT), SUM(C_AMOUNT) FROM L\n"
    "ORDER BY 3, 4, 5, 6, 7");

// the customer ledger: the lines with a customer, a row per account, a total
const QString kCustomerFloor = QStringLiteral(
    "WITH L AS (SELECT I.CONF_DATE, I.SLIP_NO, I.SLIP_SEQ_NO, I.ACCT_CODE, I.MG_DETAIL_NAME, I.D_AMOUNT, I.C_AMOUNT\n"
    "             FROM VB011DT I WHERE I.MG_CODE = '154' AND I.CONF_DATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE))\n"
    "SELECT L.*, A.ACCT_NAME, C.C_NAME, V.REF_DATA, H.SLIP_DATE, Q.AFF_DEPT_NAME FROM L\n"
    "  LEFT JOIN VA020MS A ON A.ACCT_CODE = L.ACCT_CODE\n"
    "  LEFT JOIN (SELECT DISTINCT ON (C_NUM) C_NUM, C_NAME FROM VA050MS WHERE C_KIND = '01' ORDER BY C_NUM, C_CODE) C\n"
    "    ON C.C_NUM = L.MG_DETAIL_NAME\n"
    "  LEFT JOIN VB011MS V ON V.SLIP_NO = L.SLIP_NO AND V.SLIP_SEQ_NO = L.SLIP_SEQ_NO\n"
    "  LEFT JOIN VB010MS H ON H.SLIP_NO = L.SLIP_NO LEFT JOIN QA160MS Q ON Q.AFF_DEPT_CODE = H.DEPT_CODE\n"
    "UNION ALL SELECT NULL, NULL, NULL, ACCT_CODE, NULL, SUM(D_AMOUNT), SUM(C_AMOUNT), '[계정 소계]', NULL, NULL, NULL, NULL\n"
    "  FROM L GROUP BY ACCT_CODE\n"
    "UNION ALL SELECT NULL, NULL, NULL, NULL, NULL, SUM(D_AMOUNT), SUM(C_AMOUNT), '[ 합 계 ]', NULL, NULL, NULL, NULL FROM L\n"
    "ORDER BY 4, 1, 2, 3");

// the cash book: the day's cash lines with a running balance after the
// balance brought forward
const QString kCashBookFloor = QStringLiteral(
    "WITH L AS (SELECT L.SLIP_NO, L.SLIP_SEQ_NO, L.REF_DATA, L.D_AMOUNT, L.C_AMOUNT, I.MG_DETAIL FROM VB011MS L\n"
    "             LEFT JOIN VB011DT I ON I.SLIP_NO = L.SLIP_NO AND I.SLIP_SEQ_NO = L.SLIP_SEQ_NO AND I.LINEUP_NO = 1\n"
    "            WHERE L.ACCT_CODE = :P0 AND L.CONF_DATE = CAST(:P1 AS DATE)),\n"
    "B AS (SELECT COALESCE(SUM(D_AMOUNT - C_AMOUNT), 0) B FROM VB011MS\n"
    "       WHERE ACCT_CODE = :P0 AND CONF_DATE BETWEEN DATE_TRUNC('YEAR', CAST(:P1 AS DATE)) AND CAST(:P1 AS DATE) - 1)\n"
    "SELECT NULL SLIP_NO, NULL SLIP_SEQ_NO, '전일잔액' REF_DATA, 0 D_AMOUNT, 0 C_AMOUNT, NULL MG_DETAIL, B BALANCE FROM B\n"
    "UNION ALL SELECT L.*, B.B + SUM(D_AMOUNT - C_AMOUNT) OVER (ORDER BY SLIP_NO, SLIP_SEQ_NO) FROM L, B\n"
    "ORDER BY 1 NULLS FIRST, 2");

// the daily report: the day's cash receipts and payments and the balances
const QString kDailyReportFloor = QStringLiteral(
    "SELECT REF_DATA, D_AMOUNT, C_AMOUNT,\n"
    "       SUM(D_AMOUNT - C_AMOUNT) OVER () + (SELECT COALESCE(SUM(D_AMOUNT - C_AMOUNT), 0) FROM VB011MS\n"
    "        WHERE ACCT_CODE = :P0 AND CONF_DATE BETWEEN DATE_TRUNC('YEAR', CAST(:P1 AS DATE)) AND CAST(:P1 AS DATE) - 1)\n"
    "  FROM VB011MS WHERE ACCT_CODE = :P0 AND CONF_DATE = CAST(:P1 AS DATE) ORDER BY SLIP_NO, SLIP_SEQ_NO");

// the daily trial sheet: the day's debits and credits per account
const QString kDaySheetFloor = QStringLiteral(
    "SELECT L.ACCT_CODE, A.ACCT_PNAME, SUM(L.D_AMOUNT), SUM(L.C_AMOUNT) FROM VB011MS L\n"
    "  LEFT JOIN VA020MS A ON A.ACCT_CODE = L.ACCT_CODE\n"
    " WHERE L.CONF_DATE = CAST(:P1 AS DATE) GROUP BY L.ACCT_CODE, A.ACCT_PNAME ORDER BY 1");

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BenchSession bench;
    ScriptedDialogs dialogs;
    bench.db.signInAs(QStringLiteral("2003"));
    // The workstation address of this run, set before any screen opens.
    Session::workstationIp = QStringLiteral("10.99.0.2");
    BenchReport::printCluster();
    makeBook();
    // Taken after makeBook, so the book's writing never counts toward a figure.
    g_backend = count(QStringLiteral("SELECT pg_backend_pid()"));
    const QString from = kFrom.toString(Qt::ISODate), to = kTo.toString(Qt::ISODate);
    // Bound as :P0, :P1 and :P2 by every year-long floor.
    const QVariantList period{kAcct, from, to};

    // The general ledger is never shown; it is searched by calling bbtSearchClick directly.
    TfrmVCI070 general;
    searchTheAccount(&general, true);
    TfrmVCI040 subsidiary;
    // Each screen is opened and given its search strip once, up front, so the timed part is the
    // search alone.
    subsidiary.show();
    searchTheAccount(&subsidiary, false);
    TfrmVCI045 range;
    range.show();
    searchTheAccount(&range, true);
    TfrmVCI060 account;
    account.show();
    searchTheAccount(&account, true);
    TfrmVCI110 accountVat;
    accountVat.show();
    searchTheAccount(&accountVat, true);
    TfrmVCI080 itemLedger;
    itemLedger.show();
    searchTheAccount(&itemLedger, false);
    TfrmVCI085 statement;
    statement.show();
    child<QCheckBox>(&statement, "CheckBox1")->setChecked(true);
    searchTheAccount(&statement, false);
    TfrmVCI090 departments;
    departments.show();
    // The department and customer ledgers get only the period; their floors are not limited to the
    // account either.
    setDates(&departments, kFrom, kTo);
    TfrmVCI095 customers;
    customers.show();
    setDates(&customers, kFrom, kTo);
    TfrmVCI010 report;
    report.show();
    // The day books get the busy day now, and search sets it again after each cancel.
    child<QDateEdit>(&report, "dtpDate")->setDate(kBusyDay);
    TfrmVCI030 sheet;
    sheet.show();
    child<QDateEdit>(&sheet, "dtpDate")->setDate(kBusyDay);
    TfrmVCI050 cashBook;
    cashBook.show();
    child<QDateEdit>(&cashBook, "dtpDate")->setDate(kBusyDay);

    // The cash account and the busy day, bound to :P0 and :P1; the trial-sheet floor reads only
    // :P1, so it covers every account of the day.
    const QVariantList busyDay{QStringLiteral("1110110"), kBusyDay.toString(Qt::ISODate)};
    // Each screen lambda sets its own filter before searching, so the subsidiary ledger, measured
    // twice, clears edtMg1 for the whole account and sets V7 for the item run whatever the run
    // before left. Screens showing the same rows share a floor: VCI040 and VCI045 use the
    // subsidiary floor, and VCI060 and VCI110 use the account floor.
    const QList<Book> books{
        {QStringLiteral("general ledger VCI070, 100,000 lines"),
         [&] { general.bbtSearchClick(); return general.lines()->recordCount(); }, kGeneralFloor, period},
        {QStringLiteral("subsidiary ledger VCI040, whole account"),
         [&] { child<QLineEdit>(&subsidiary, "edtMg1")->clear(); search(&subsidiary); return subsidiary.result()->recordCount(); },
         kSubsidiaryFloor, period},
        {QStringLiteral("subsidiary ledger VCI040, item value V7"),
         [&] { child<QLineEdit>(&subsidiary, "edtMg1")->setText(QStringLiteral("V7")); search(&subsidiary);
               return subsidiary.result()->recordCount(); },
         kItemFloor, period + QVariantList{QStringLiteral("V7")}},
        {QStringLiteral("subsidiary ledger by range VCI045"),
         [&] { search(&range); return range.result()->recordCount(); }, kSubsidiaryFloor, period},
        {QStringLiteral("account ledger VCI060"),
         [&] { search(&account); return account.result()->recordCount(); }, kAccountFloor, period},
        {QStringLiteral("account ledger with VAT VCI110"),
         [&] { search(&accountVat); return accountVat.result()->recordCount(); }, kAccountFloor, period},
        {QStringLiteral("ledger by balance items VCI080"),
         [&] { search(&itemLedger); return itemLedger.result()->recordCount(); }, kItemLedgerFloor, period},
        {QStringLiteral("balance statement VCI085"),
         [&] { search(&statement); return statement.result()->recordCount(); }, kBalanceStatementFloor, period},
        {QStringLiteral("department ledger VCI090"),
         [&] { search(&departments); return departments.result()->recordCount(); }, kDepartmentFloor, period},
        {QStringLiteral("customer ledger VCI095"),
         [&] { search(&customers); return customers.resultSet()->recordCount(); }, kCustomerFloor, period},
        {QStringLiteral("daily report VCI010, busy day"),
         [&] { search(&report, kBusyDay); return report.receipts()->recordCount() + report.payments()->recordCount(); },
         kDailyReportFloor, busyDay},
        {QStringLiteral("daily trial sheet VCI030, busy day"),
         [&] { search(&sheet, kBusyDay); return sheet.sheet()->recordCount(); }, kDaySheetFloor, busyDay},
        {QStringLiteral("cash book VCI050, busy day"),
         [&] { search(&cashBook, kBusyDay); return cashBook.book()->recordCount(); }, kCashBookFloor, busyDay},
    };
    // The books are measured one after another in the list's order, each run alternating screen
    // and floor.
    for (const Book& book : books)
        measure(book);
    return 0;
}
