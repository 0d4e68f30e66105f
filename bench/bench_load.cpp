// An office at work: eight desks, each a client process of its own on
// loopback, for a minute. Each desk in turn saves slips of ten lines (as
// the entry screen does), confirms the slips it saved in one call (as the
// confirmation screen does), searches the general ledger of an account
// with 10,000 lines in the year (VCI070, procedure to filled grid) and runs
// the trial balance of a month (VDI010), with a pause between operations
// as a clerk makes. Prints the throughput, the 95th-percentile time of each
// operation beside its target, deadlocks and errors, and check_books() at
// the end.
#include "common/Db.h"
#include "common/AppErrors.h"
#include "common/ProcCall.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "grid/RecordSet.h"
#include "screens/ledgers/VCI070.h"
#include "screens/statements/VDI010.h"
#include "support/BenchReport.h"
#include "support/BenchSession.h"
#include "support/BenchSlips.h"
#include "support/Books.h"
#include "support/DemoDay.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

// Runs as either the coordinator or one desk, depending on whether the first argument is --desk.
// The coordinator seeds 10,000 confirmed slips on kLedgerAccount, rebuilds the books and starts
// kDesks desks through BenchReport::runDesks. It then parses each desk's printed lines into
// per-kind timings and outcome counts and reports them against targets. Each desk opens its own
// BenchSession and two screens, waits for the shared start time and loops until kSeconds have
// passed since it. It prints one "kind milliseconds outcome" line per operation, and that line
// format is the only link between the two halves.
constexpr int kDesks = 8;
constexpr int kSeconds = 60;
// Serves both as the from and to account of the VCI070 range and as the debit account of every
// seeded slip, so one search returns all 10,000 seeded lines.
const QString kLedgerAccount = QStringLiteral("1110420");

void owner(const QString& sql)
{
    TestDb::ownerExec(sql);
}

// One desk: --desk START DATABASE NUMBER. Prints one line per operation:
// its kind, milliseconds and outcome (ok, refused, deadlock, error).
int desk(const QStringList& args)
{
    BenchSession bench(args.at(3), Books::kFinance);
    ScriptedDialogs dialogs;
    const int number = args.at(4).toInt();
    Session::workstationIp = QStringLiteral("10.98.0.%1").arg(number + 1);
    // Every slip this desk saves is charged to the first department code in sort order.
    const QString dept = Db::scalar(QStringLiteral("SELECT AFF_DEPT_CODE FROM QA160MS ORDER BY 1 LIMIT 1")).toString();
    const QList<SlipLine> lines = BenchSlips::tenLines();
    TfrmVCI070 ledger;
    // The ledger range is set once here and reused by every search in the loop.
    ledger.findChild<QLineEdit*>(QStringLiteral("edtFAcctCd"))->setText(kLedgerAccount);
    ledger.findChild<QLineEdit*>(QStringLiteral("edtEAcctCd"))->setText(kLedgerAccount);
    ledger.findChild<QDateEdit*>(QStringLiteral("dtpESlipDate"))->setDate(Demo::monthEnd(-1));
    ledger.findChild<QDateEdit*>(QStringLiteral("dtpFSlipDate"))->setDate(Demo::date(0, 1, 1));
    TfrmVDI010 trial;
    trial.show();
    trial.findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"))->setDate(Demo::monthEnd(-1));
    auto* trialSearch = trial.findChild<QPushButton*>(QStringLiteral("bbtSearch"));
    QRandomGenerator rng(number + 1);
    QStringList saved;  // this desk's slips awaiting confirmation
    int serial = 0;

    // The loop's minute is measured from the start time returned for the third argument, not from
    // when this process launched.
    const qint64 start = BenchReport::waitForStart(args.at(2));
    while (QDateTime::currentMSecsSinceEpoch() - start < kSeconds * 1000) {
        // of every twenty operations: eleven saves, five confirmations, two
        // ledger searches and two trial balances
        const int pick = rng.bounded(20);
        // Picks 0-10 save, 11-15 confirm, 16-17 ledger and 18-19 trial. While nothing is awaiting
        // confirmation, every pick becomes a save, so a confirmation is never sent with an empty
        // list.
        const char* kind = pick < 11 || saved.isEmpty() ? "save" : pick < 16 ? "confirm" : pick < 18 ? "ledger" : "trial";
        QString outcome = QStringLiteral("ok");
        QElapsedTimer clock;
        clock.start();
        try {
            if (qstrcmp(kind, "save") == 0) {
                // Desk 3's twelfth slip is NL300000012. The single-digit desk prefix keeps numbers
                // from the eight desks apart.
                SlipHeader h{QStringLiteral("NL%1%2").arg(number).arg(++serial, 8, 10, QLatin1Char('0')), dept,
                             Demo::iso(Demo::day()), QStringLiteral("K"), Demo::term()};
                // Each save is its own transaction, committed only when the procedure's answer
                // reports success. Only then is the slip number queued for confirmation.
                SharedTransaction::instance().start();
                const QString answer = SlipStore::save(h, lines);
                if (ProcResult::isSlipSuccess(answer)) {
                    SharedTransaction::instance().commit();
                    saved << ProcResult::slipNumber(answer);
                } else {
                    SharedTransaction::instance().rollback();
                    outcome = QStringLiteral("refused:") + answer.left(80);
                }
            } else if (qstrcmp(kind, "confirm") == 0) {
                // Builds lists parallel to saved, one flag "1" and one date per slip. With three
                // slips waiting this gives "1,1,1" beside the three comma-joined slip numbers.
                QStringList flags, days;
                for (int i = 0; i < saved.size(); ++i) {
                    flags << QStringLiteral("1");
                    days << Demo::iso(Demo::day());
                }
                SharedTransaction::instance().start();
                const QString answer = CallProcText(QStringLiteral("pk_v_journalize.pr_journalbatch"),
                                                    {flags.join(QLatin1Char(',')), saved.join(QLatin1Char(',')),
                                                     days.join(QLatin1Char(',')), Session::empNo, QString(), QString(),
                                                     QStringLiteral("0"), QStringLiteral("N")});
                if (ProcResult::isFailure(answer)) {
                    SharedTransaction::instance().rollback();
                    outcome = QStringLiteral("refused:") + answer.left(80);
                } else {
                    SharedTransaction::instance().commit();
                    // The queue is cleared only after a commit, so slips from a refused or failed
                    // batch are sent again with the next confirmation.
                    saved.clear();
                }
            } else if (qstrcmp(kind, "ledger") == 0) {
                ledger.bbtSearchClick();
                // The ledger must show at least the 10,000 seeded lines. Fewer is counted as an
                // error, not as a refusal.
                if (ledger.lines()->recordCount() < 10000)
                    outcome = QStringLiteral("error:%1 rows").arg(ledger.lines()->recordCount());
            } else {
                trialSearch->click();
                if (trial.result()->recordCount() == 0)
                    outcome = QStringLiteral("error:no rows");
            }
        } catch (const ServerError& e) {
            // A save or confirmation may have started the shared transaction, so it is rolled back
            // before the next operation.
            SharedTransaction::instance().rollback();
            const bool deadlock = std::any_of(e.entries().cbegin(), e.entries().cend(), [](const ServerErrorEntry& x) {
                // 40P01 is the PostgreSQL SQLSTATE for a detected deadlock. Such failures are
                // counted apart from other server errors.
                return x.kindName == QLatin1String("40P01");
            });
            outcome = (deadlock ? QStringLiteral("deadlock:") : QStringLiteral("error:")) + e.message().left(80).simplified();
        } catch (const std::exception& e) {
            SharedTransaction::instance().rollback();
            outcome = QStringLiteral("error:") + QString::fromUtf8(e.what()).left(80).simplified();
        }
        // Outcomes may contain spaces (the message text is only simplified), so main rejoins every
        // field after the second.
        std::printf("%s %.2f %s\n", kind, clock.nsecsElapsed() / 1e6, qPrintable(outcome));
        // a clerk's pause between two operations
        QThread::msleep(50 + rng.bounded(200));
    }
    return 0;
}

// Takes a copy so it can sort. Index is floor(size × 0.95), capped at the last element: 20 times
// gives index 19, the largest, and 100 times gives index 95. An empty list reports 0.
double percentile95(QList<double> times)
{
    if (times.isEmpty())
        return 0;
    std::sort(times.begin(), times.end());
    return times.at(std::min<qsizetype>(times.size() - 1, qsizetype(times.size() * 0.95)));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Each desk process takes this branch and never reaches the seeding or the report.
    if (app.arguments().value(1) == QLatin1String("--desk"))
        return desk(app.arguments());
    BenchSession bench;
    TestDatabase& db = bench.db;
    BenchReport::printCluster();
    BenchReport::printCommitFloorMs();

    // the ledger's account gets 10,000 confirmed lines over the year, each
    // against room revenue
    Books::writeGeneratedSlips([&] {
        // Each slip's day is January 1st plus n × 333 / 10001 days (0 to 332), and its amount is a
        // multiple of 100 from 100 to 997,300. Header totals equal that amount on both sides.
        owner(QStringLiteral(
            "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, slip_conf_yn, conf_date, conf_emp_no, "
            "  total_d_amt, total_c_amt, cr_emp_no, session_id, slip_kind, u_emp_no) "
            "SELECT 'W' || lpad(n::TEXT, 7, '0'), '1111', d, d, 'Y', d, '2003', a, a, '2001', %1, 'K', '2001' "
            "  FROM (SELECT n, DATE '%2' + (n * 333 / 10001) AS d, ((n * 7919) % 9973 + 1) * 100 AS a "
            "          FROM generate_series(1, 10000) n) x").arg(Demo::term(), Demo::iso(Demo::date(0, 1, 1))));
        owner(QStringLiteral(
            "INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount, conf_date, session_id) "
            "SELECT h.slip_no, k, CASE WHEN k = 0 THEN '%1' ELSE '5110110' END, '생성 전표 ' || k, "
            "       CASE WHEN k = 0 THEN h.total_d_amt ELSE 0 END, CASE WHEN k = 0 THEN 0 ELSE h.total_d_amt END, "
            "       h.conf_date, %2 "
            "  FROM vb010ms h CROSS JOIN generate_series(0, 1) k WHERE h.slip_no LIKE 'W%'").arg(kLedgerAccount, Demo::term()));
        // Only the ledger-account line gets a detail row. Its mg_detail is V plus the slip's
        // numeric part mod 53, so W0000106 gets V0.
        owner(QStringLiteral(
            "INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, mg_detail_name, acct_code, "
            "  d_amount, c_amount, conf_date, session_id) "
            "SELECT l.slip_no, 0, 1, '105', 'V' || (substr(l.slip_no, 2)::INTEGER % 53), NULL, l.acct_code, "
            "       l.d_amount, l.c_amount, l.conf_date, %1 "
            "  FROM vb011ms l WHERE l.slip_no LIKE 'W%' AND l.slip_seq_no = 0").arg(Demo::term()));
    });
    SharedTransaction::instance().start();
    // Runs in its own committed transaction after the seeding, before any desk starts.
    CallProcText(QStringLiteral("pk_v_post.rebuild_books"), {});
    SharedTransaction::instance().commit();

    QList<QStringList> desks;
    for (int d = 0; d < kDesks; ++d)
        desks << QStringList{db.name(), QString::number(d)};
    qint64 start = 0;
    std::printf("%d desks for %d s, a pause of 50-250 ms between operations...\n", kDesks, kSeconds);
    // runDesks fills start with the shared start time. elapsed therefore runs from that moment
    // until every desk's output has been collected.
    const QStringList outputs = BenchReport::runDesks(desks, &start);
    const double elapsed = (QDateTime::currentMSecsSinceEpoch() - start) / 1000.0;

    QMap<QString, QList<double>> times;
    int deadlocks = 0, errors = 0, operations = 0;
    QStringList firstErrors;
    for (const QString& output : outputs) {
        for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char(' '));
            // Lines with fewer than three fields, such as stray output, are not counted as
            // operations.
            if (fields.size() < 3)
                continue;
            ++operations;
            times[fields.at(0)] << fields.at(1).toDouble();
            const QString outcome = fields.mid(2).join(QLatin1Char(' '));
            // Deadlocks are counted separately, and every other non-ok outcome counts as an error.
            // Only the first three error texts are kept for the report.
            if (outcome.startsWith(QLatin1String("deadlock")))
                ++deadlocks;
            else if (outcome != QLatin1String("ok")) {
                ++errors;
                if (firstErrors.size() < 3)
                    firstErrors << outcome;
            }
        }
    }
    std::printf("throughput: %d operations in %.0f s = %.1f per second", operations, elapsed, operations / elapsed);
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        std::printf("; %s %lld", qPrintable(it.key()), qint64(it.value().size()));
    std::printf("\n");
    const struct {
        const char* kind;
        const char* label;
        double target;
    } targets[] = {{"save", "slip save (10 lines)", 50}, {"confirm", "confirmation of a desk's saved slips, one call", 50},
                   {"ledger", "general ledger of 10,000 lines (VCI070)", 300}, {"trial", "trial balance of a month (VDI010)", 0}};
    for (const auto& t : targets) {
        const QList<double>& list = times.value(QLatin1String(t.kind));
        const QString label = QStringLiteral("p95 of %1 under 8 desks (%2 runs)").arg(QLatin1String(t.label)).arg(list.size());
        if (t.target > 0)
            BenchReport::figure(label, percentile95(list), QStringLiteral("ms"), t.target, true);
        else
            std::printf("%s: %.1f ms\n", qPrintable(label), percentile95(list));
    }
    BenchReport::figure(QStringLiteral("deadlocks"), deadlocks, QString(), 0, true);
    BenchReport::figure(QStringLiteral("errors and refusals"), errors, QString(), 0, true, firstErrors.join(QStringLiteral(" | ")));
    // Runs in the coordinator after all desks have finished, so it sees the books as the desks
    // left them.
    const qint64 differences = Db::scalar(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()")).toLongLong();
    std::printf("check_books() at the end: %lld differences\n", differences);
    // The exit status is 0 only if the books show no differences and no operation deadlocked,
    // failed or was refused.
    return differences == 0 && deadlocks == 0 && errors == 0 ? 0 : 1;
}
