// The posting engine on a generated book: about a million confirmed lines
// over two terms on every slip-bearing account (with item values), then
// five million. Prints the rebuild of the derived tables from the lines and
// the check against them, confirmations per second through DEF_CONFDATE and
// PR_JOURNALMAIN (slips of ten lines, one transaction each, as the finance
// approver's own login) from one desk and from four at once, what the
// identity checks cost them, a run of 2,000 slips
// confirmed in one call as the confirmation screen sends them, the trial
// balance of one month beside a plain GROUP BY of that month's lines, and
// the closing of a month of about 144,000 lines; each beside its target.
// The time a durable commit takes on this machine is printed first: every
// confirmation pays it.
#include "common/Db.h"
#include "common/ProcCall.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "support/BenchReport.h"
#include "support/BenchSession.h"
#include "support/Books.h"
#include "support/GeneratedBook.h"
#include "support/ServerCpu.h"
#include "support/TestDb.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Times one call of work by the wall clock, in seconds; whatever work does, including commits and
// waiting on threads it starts, falls inside the figure.
double seconds(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e9;
}

// Runs work `runs` times and answers the middle of the sorted times in milliseconds: index 7 of 15
// runs, index 2 of 5, which is a true median for odd counts; for an even count it would take the
// upper of the two middle values.
double medianMs(int runs, const std::function<void()>& work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times << seconds(work) * 1000.0;
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Shorthand for TestDb::ownerExec, used for the function swaps in identityCost and the bulk
// updates that reset slips to unconfirmed.
void owner(const QString& sql)
{
    TestDb::ownerExec(sql);
}

// Answers the first column of the query's result as a 64-bit count; a value QVariant cannot
// convert comes back as 0.
qint64 count(const QString& sql)
{
    return Db::scalar(sql).toLongLong();
}

// Times the trial balance procedure for June 2041 and sets it beside a plain GROUP BY of that
// month's lines as a floor. Each of the 15 runs has its own shared transaction, so the commit is
// timed too. label only names the book size in the printed heading, so the 1M and 5M runs print
// apart.
void trialBalance(const char* label)
{
    const double tb = medianMs(15, [] {
        SharedTransaction::instance().start();
        // The same address main sets as Session::workstationIp; the account count printed below
        // reads vd010pr rows under this address.
        CallProcText(QStringLiteral("pr_v_vdi010sp"), {QStringLiteral("10.99.0.1"), QStringLiteral("204106")});
        SharedTransaction::instance().commit();
    });
    // Only the grouped result's row count comes back, so the floor measures the grouping over the
    // month's lines rather than moving rows to the client.
    const double raw = medianMs(5, [] {
        Db::scalar(QStringLiteral("SELECT count(*) FROM (SELECT acct_code, sum(d_amount), sum(c_amount) FROM vb011ms "
                                  "WHERE conf_date BETWEEN '2041-06-01' AND '2041-06-30' GROUP BY acct_code) x"));
    });
    BenchReport::figure(QStringLiteral("trial balance of one month, %1 (median of 15)").arg(QLatin1String(label)), tb,
                        QStringLiteral("ms"), 10, true,
                        QStringLiteral("plain GROUP BY over the month's %1 lines: %2 ms; %3 accounts in the result")
                            .arg(count(QStringLiteral("SELECT count(*) FROM vb011ms WHERE conf_date BETWEEN "
                                                      "'2041-06-01' AND '2041-06-30'")))
                            .arg(raw, 0, 'f', 1)
                            .arg(count(QStringLiteral("SELECT count(*) FROM vd010pr WHERE ip_addr = '10.99.0.1'"))));
}

// Opens a new named QPSQL connection whose host is dir plus /run, which libpq takes as a
// Unix-socket directory when it begins with a slash. Failure throws std::runtime_error with the
// database and the driver's message. Callers close it and let every copy go before
// QSqlDatabase::removeDatabase with the same name, or Qt warns that the connection is still in
// use.
QSqlDatabase openOn(const QString& name, const QString& dir, int port, const QString& database, const QString& user,
                    const QString& password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(dir + QStringLiteral("/run"));
    db.setPort(port);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open())
        throw std::runtime_error(("cannot open " + database + ": " + db.lastError().text()).toStdString());
    return db;
}

void execOn(QSqlDatabase db, const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q(db);
    // Without parameters the text runs as is; with them it is prepared and bound, and the comma
    // operator runs Db::bindAll only after prepare succeeded, leaving q.exec()'s result to decide
    // ok.
    const bool ok = params.isEmpty() ? q.exec(sql) : (q.prepare(sql) && (Db::bindAll(q, params), q.exec()));
    // Any failure throws with the driver's error and the statement text.
    if (!ok)
        throw std::runtime_error((q.lastError().text() + QStringLiteral(" / ") + sql).toStdString());
}

// Confirmations on a durable primary whose synchronous standby streams on
// loopback (run-bench.sh starts the two): every commit waits for the
// standby to have the confirmation on disk, or, with synchronous_commit =
// local, for the primary's own disk only. The two ways alternate in rounds,
// so that the machine's other load falls on both alike. The book is the
// demo's: a small book confirms fastest, where the wait weighs most.
void confirmationsWithStandby(const QString& dir, int port)
{
    // The database is created from tvacct_template here and dropped at the end; the DROP IF EXISTS
    // first also clears one of that name left behind by an interrupted run.
    const QString database = QStringLiteral("tvb_standby");
    {
        // Creation and dropping go through the postgres database, because PostgreSQL cannot drop
        // the database a session is connected to.
        QSqlDatabase admin = openOn(QStringLiteral("standby_admin"), dir, port, QStringLiteral("postgres"),
                                    TestDb::kOwner, TestDb::kOwnerPassword);
        // WITH (FORCE) ends any sessions still on the database, so the drop does not fail on them.
        execOn(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        execOn(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE tvacct_template").arg(database));
        // The braces end this QSqlDatabase copy before removeDatabase is called below.
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("standby_admin"));
    // 300 slips each way in rounds of 25 gives 12 rounds per way and 24 in all, with
    // synchronous_commit on, then local, in each pass.
    const int perWay = 300, round = 25;
    QString day, standbys;
    {
        QSqlDatabase owner = openOn(QStringLiteral("standby_owner"), dir, port, database, TestDb::kOwner,
                                    TestDb::kOwnerPassword);
        // Routes GeneratedBook's writes to this database through the owner connection instead of
        // the default one.
        const GeneratedBook::OwnerExec exec = [&](const QString& sql, const QVariantList& params) { execOn(owner, sql, params); };
        {
            QSqlQuery q(owner);
            // Today's date becomes both the generated slips' day and the confirmation day; the
            // standby names only go into the printed line.
            q.exec(QStringLiteral("SELECT current_date::TEXT, current_setting('synchronous_standby_names')"));
            q.next();
            day = q.value(0).toString();
            standbys = q.value(1).toString();
        }
        // DISABLE TRIGGER USER switches off every user trigger on the three tables while the slips
        // are generated and reset; they are switched back on before any confirmation.
        for (const char* table : {"vb010ms", "vb011ms", "vb011dt"})
            exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(QLatin1String(table)), {});
        // 600 slips, numbered from B0900001 just as the confirmation loop formats them: 300 for
        // each way.
        GeneratedBook::generate(900001, 2 * perWay, day, 1, exec);
        // The string comparison >= 'B0900001' takes every generated slip; the three updates clear
        // the confirmation on header, lines and item values, so the desk has unconfirmed slips to
        // confirm.
        exec(QStringLiteral("UPDATE vb010ms SET conf_date = NULL, slip_conf_yn = 'N', conf_emp_no = NULL WHERE slip_no >= 'B0900001'"), {});
        exec(QStringLiteral("UPDATE vb011ms SET conf_date = NULL WHERE slip_no >= 'B0900001'"), {});
        exec(QStringLiteral("UPDATE vb011dt SET conf_date = NULL WHERE slip_no >= 'B0900001'"), {});
        for (const char* table : {"vb010ms", "vb011ms", "vb011dt"})
            exec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(QLatin1String(table)), {});
        // Fresh statistics after the bulk writes, so the planner sees the generated rows.
        exec(QStringLiteral("ANALYZE vb010ms, vb011ms, vb011dt"), {});
        owner.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("standby_owner"));

    // Seconds spent per way: [0] waiting for the standby (synchronous_commit = on), [1] waiting
    // for the primary's disk only (local).
    double waited[2] = {0, 0};
    int refused = 0;
    {
        // The desk signs in with employee 2003's own login rather than the owner's, so the
        // confirmations run under that login.
        QSqlDatabase desk = openOn(QStringLiteral("standby_desk"), dir, port, database,
                                   TestDb::loginOf(QStringLiteral("2003"), dir), TestDb::passwordOf(QStringLiteral("2003"), dir));
        execOn(desk, QStringLiteral("SELECT pk_v_auth.announce('10.99.0.9', 'VBI040')"));
        // Held by pointer so the query can be released before desk.close().
        auto q = std::make_unique<QSqlQuery>(desk);
        // next runs on across both ways, so each of the 600 slips is confirmed exactly once: 12
        // rounds × 2 ways × 25 = 600.
        int next = 900001;
        for (int done = 0; done < perWay; done += round) {
            for (int way = 0; way < 2; ++way) {
                // SET lasts for the session, so every commit until the next SET waits in the
                // chosen way; the SET itself stays outside the timing.
                execOn(desk, way == 0 ? QStringLiteral("SET synchronous_commit = on")
                                      : QStringLiteral("SET synchronous_commit = local"));
                waited[way] += seconds([&] {
                    for (int n = 0; n < round; ++n) {
                        // next = 900001 gives B0900001: seven digits, zero-padded.
                        const QString slipNo = QStringLiteral("B%1").arg(next++, 7, 10, QLatin1Char('0'));
                        // One transaction per slip, so every slip pays one commit wait of the
                        // chosen kind.
                        desk.transaction();
                        bool ok = true;
                        for (const char* proc : {"pk_v_journalize.def_confdate", "pk_v_journalize.pr_journalmain"}) {
                            q->prepare(QStringLiteral("SELECT %1('1', ?, ?, '2003')").arg(QLatin1String(proc)));
                            q->addBindValue(slipNo);
                            q->addBindValue(day);
                            // A slip passes only if the call ran, answered a row and that answer
                            // is not a failure per ProcResult::isFailure; after a refusal by
                            // def_confdate, pr_journalmain is not called.
                            ok = q->exec() && q->next() && !ProcResult::isFailure(q->value(0).toString());
                            if (!ok)
                                break;
                        }
                        if (ok) {
                            desk.commit();
                        } else {
                            // The rollback also undoes def_confdate's work when pr_journalmain
                            // refused.
                            desk.rollback();
                            ++refused;
                        }
                    }
                });
            }
        }
        q.reset();
        desk.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("standby_desk"));
    // Throughput is perWay divided by the seconds spent per way; the standby's cost is 1 −
    // local/on. For example, 2.0 s waiting for the standby and 1.5 s for the disk alone prints 25
    // %.
    std::printf("confirmation of %d slips of 10 lines on a durable primary with a synchronous standby on loopback "
                "(synchronous_standby_names = '%s'), each way in rounds of %d: %.0f slips/s waiting for the "
                "standby, %.0f slips/s waiting for the primary's disk only: the standby costs %.0f %% (%d refused)\n",
                2 * perWay, qPrintable(standbys), round, perWay / waited[0], perWay / waited[1],
                100.0 * (1.0 - waited[1] / waited[0]), refused);
    // A fresh admin connection drops the database once the desk connection is gone.
    QSqlDatabase admin = openOn(QStringLiteral("standby_admin"), dir, port, QStringLiteral("postgres"), TestDb::kOwner,
                                TestDb::kOwnerPassword);
    execOn(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    admin.close();
}

// What knowing who asks costs a confirmation: rounds with the identity
// checks as they are, and rounds with them replaced by the trust of before
// (the employee the call names, the history's name as the session sets it,
// no area guard), in turns so that the machine's other load falls on both
// alike. The functions are put back from their own definitions afterwards.
void identityCost(const std::function<int(int, int)>& confirm, int first, int slips)
{
    // The three functions as regprocedure signatures; their full CREATE OR REPLACE text is read
    // with pg_get_functiondef before anything is replaced.
    const QStringList checks{QStringLiteral("pk_v_auth.acting(text)"), QStringLiteral("pk_v_auth.history_emp()"),
                             QStringLiteral("pk_v_auth.guard_area()")};
    // Kept in the same order as checks; replaying them puts each function back as it was read.
    QStringList definitions;
    for (const QString& f : checks)
        definitions << Db::scalar(QStringLiteral("SELECT pg_get_functiondef(CAST(:P0 AS regprocedure))"), {f}).toString();
    // The trusting versions work as follows. acting answers the claimed employee trimmed, with an
    // empty claim as NULL, and leaves refusal NULL. history_emp reads the session setting
    // tv.emp_no, a missing one as NULL, cut to 10 characters. guard_area's trigger body only
    // returns NULL.
    const auto trusting = [] {
        owner(QStringLiteral("CREATE OR REPLACE FUNCTION pk_v_auth.acting(p_claimed TEXT, OUT emp_no TEXT, OUT refusal TEXT) "
                             "LANGUAGE plpgsql STABLE AS $$ BEGIN emp_no := nullif(btrim(p_claimed), ''); END $$"));
        owner(QStringLiteral("CREATE OR REPLACE FUNCTION pk_v_auth.history_emp() RETURNS TEXT LANGUAGE sql STABLE AS "
                             "$$ SELECT left(nullif(current_setting('tv.emp_no', true), ''), 10) $$"));
        owner(QStringLiteral("CREATE OR REPLACE FUNCTION pk_v_auth.guard_area() RETURNS TRIGGER LANGUAGE plpgsql AS "
                             "$$ BEGIN RETURN NULL; END $$"));
    };
    const auto checking = [&] {
        for (const QString& definition : definitions)
            owner(definition);
    };
    // Four rounds of slips/kRounds slips each; with the 1,000 slips main passes in, that is 250
    // per round.
    constexpr int kRounds = 4;
    const int perRound = slips / kRounds;
    double elapsed[2] = {0, 0}, cpu[2] = {0, 0};  // [0] checking, [1] trusting
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Rounds run checking, trusting, trusting, checking, so a slow drift in the machine's load
        // falls on both ways alike.
        const int way = (round == 1 || round == 2) ? 1 : 0;
        way ? trusting() : checking();
        const double cpuBefore = serverCpuSeconds();
        // Each round takes fresh slips: with first = 4000 and 250 per round, they are n 4000–4249,
        // 4250–4499, 4500–4749 and 4750–4999.
        const int from = first + round * perRound;
        // confirm answers its refusals, which are added up over all rounds.
        elapsed[way] += seconds([&] { refused += confirm(from, from + perRound); });
        cpu[way] += serverCpuSeconds() - cpuBefore;
    }
    // The saved definitions are replayed once more after the loop, so the functions end as they
    // were read.
    checking();
    // Slips per way: 250 × 4 / 2 = 500; any remainder of slips/kRounds is never confirmed.
    const int perWay = perRound * kRounds / 2;
    // The share is 1 − trusting CPU / checking CPU, with the max keeping the division off zero;
    // 0.60 s against 0.45 s of server CPU prints 25 %.
    BenchReport::figure(QStringLiteral("the identity checks' share of a confirmation (server CPU, %1 slips each way)").arg(perWay),
                        (1.0 - cpu[1] / std::max(cpu[0], 1e-9)) * 100.0, QStringLiteral("%"), 3, true,
                        QStringLiteral("%1 slips/s with the checks, %2 without; %3 ms and %4 ms of server CPU per slip; %5 refused")
                            .arg(perWay / elapsed[0], 0, 'f', 0)
                            .arg(perWay / elapsed[1], 0, 'f', 0)
                            .arg(cpu[0] * 1000.0 / perWay, 0, 'f', 2)
                            .arg(cpu[1] * 1000.0 / perWay, 0, 'f', 2)
                            .arg(refused));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BenchSession bench;
    TestDatabase& db = bench.db;
    db.signInAs(QStringLiteral("2003"));
    // The same address trialBalance passes to pr_v_vdi010sp and counts in vd010pr.
    Session::workstationIp = QStringLiteral("10.99.0.1");
    BenchReport::printCluster();
    BenchReport::printCommitFloorMs();

    // The standby run happens only when TV_BENCH_STANDBY_DIR is set, and before the large book is
    // written; an unset port variable reads as 0.
    const QString standbyDir = qEnvironmentVariable("TV_BENCH_STANDBY_DIR");
    if (!standbyDir.isEmpty())
        confirmationsWithStandby(standbyDir, qEnvironmentVariableIntValue("TV_BENCH_STANDBY_PORT"));

    // Year codes 60 and 61 for 2040 and 2041; code 61 is also the year pk_v_close.set_month is
    // given below.
    GeneratedBook::registerYear(QStringLiteral("60"), 2040);
    GeneratedBook::registerYear(QStringLiteral("61"), 2041);

    // ~1,000,000 lines over 2040-2041, and 100,000 more in March 2041
    const double made = seconds([] {
        // Timed as a whole, including whatever Books::writeGeneratedSlips does around the
        // generation.
        Books::writeGeneratedSlips([] {
            GeneratedBook::generate(1, 100000, QStringLiteral("2040-01-01"), 700);
            GeneratedBook::generate(100001, 10000, QStringLiteral("2041-03-01"), 31);
        });
    });
    // Counted from vb011ms after the write, so the printed figure is what the book holds.
    const qint64 lines = count(QStringLiteral("SELECT count(*) FROM vb011ms WHERE conf_date IS NOT NULL"));
    std::printf("book: %lld confirmed lines, %lld item values, %lld slip-bearing accounts (written in %.1f s)\n", lines,
                count(QStringLiteral("SELECT count(*) FROM vb011dt WHERE conf_date IS NOT NULL")),
                count(QStringLiteral("SELECT count(*) FROM va020ms WHERE slip_yn = 'Y' AND use_yn = 'Y'")), made);

    // The rebuild runs in one shared transaction; only the procedure call is timed, not the
    // commit.
    SharedTransaction::instance().start();
    const double rebuild = seconds([] { CallProcText(QStringLiteral("pk_v_post.rebuild_books"), {}); });
    SharedTransaction::instance().commit();
    std::printf("rebuild of every derived table from the lines: %.1f s\n", rebuild);
    qint64 differences = 0;
    // check_books answers one row per difference, so counting its rows gives the differences; 0
    // means the derived tables match the lines.
    const double check = seconds([&] { differences = count(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()")); });
    std::printf("check of every derived table against a rebuild: %.1f s, %lld differences\n", check, differences);

    trialBalance("1M-line book");

    // confirmations: 4,000 unconfirmed slips of ten lines in December 2041,
    // a thousand confirmed from one desk, a thousand from four at once and
    // two thousand in one run
    const int toConfirm = 1000, desks = 4, inRun = 2000, identityRounds = 1000;
    // n = 0 gives B0200001 and n = 4999 gives B0205000.
    const auto slipNo = [](int n) { return QStringLiteral("B%1").arg(200001 + n, 7, 10, QLatin1Char('0')); };
    Books::writeGeneratedSlips([&] {
        // 2 × 1000 + 2000 + 1000 = 5,000 slips from 200001: n 0–999 for one desk, 1000–1999 for
        // four desks, 2000–3999 for the run and 4000–4999 for identityCost.
        GeneratedBook::generate(200001, 2 * toConfirm + inRun + identityRounds, QStringLiteral("2041-12-01"), 20);
        // The BETWEEN range covers every slip just generated; the three updates clear their
        // confirmation in header, lines and item values.
        owner(QStringLiteral("UPDATE vb010ms SET conf_date = NULL, slip_conf_yn = 'N', conf_emp_no = NULL WHERE slip_no BETWEEN 'B0200001' AND 'B0299999'"));
        owner(QStringLiteral("UPDATE vb011ms SET conf_date = NULL WHERE slip_no BETWEEN 'B0200001' AND 'B0299999'"));
        owner(QStringLiteral("UPDATE vb011dt SET conf_date = NULL WHERE slip_no BETWEEN 'B0200001' AND 'B0299999'"));
    });
    // slips from..to-1 confirmed one transaction each, as one desk does;
    // answers how many were refused
    const auto confirmFromOneDesk = [&](int from, int to) {
        int refusals = 0;
        for (int n = from; n < to; ++n) {
            SharedTransaction::instance().start();
            QString answer = CallProcText(QStringLiteral("pk_v_journalize.def_confdate"),
                                          {QStringLiteral("1"), slipNo(n), QStringLiteral("2041-12-24"), QStringLiteral("2003")});
            // pr_journalmain runs only after def_confdate succeeded; answer then holds the last
            // procedure's reply, so the single test below catches a refusal by either one.
            if (!ProcResult::isFailure(answer))
                answer = CallProcText(QStringLiteral("pk_v_journalize.pr_journalmain"),
                                      {QStringLiteral("1"), slipNo(n), QStringLiteral("2041-12-24"), QStringLiteral("2003")});
            if (ProcResult::isFailure(answer)) {
                ++refusals;
                // The rollback also undoes def_confdate when pr_journalmain refused.
                SharedTransaction::instance().rollback();
            } else {
                SharedTransaction::instance().commit();
            }
        }
        return refusals;
    };
    int refused = 0;
    // Server CPU is read around the whole loop, so the per-slip figure includes the commits.
    const double cpuBefore = serverCpuSeconds();
    const double confirm = seconds([&] { refused = confirmFromOneDesk(0, toConfirm); });
    const double cpu = serverCpuSeconds() - cpuBefore;
    // toConfirm / cpu is how many slips one fully used core would confirm per second at this CPU
    // cost per slip.
    BenchReport::figure(QStringLiteral("confirmation of %1 slips of 10 lines, one desk").arg(toConfirm),
                        toConfirm / confirm, QStringLiteral("slips/s"), 300, false,
                        QStringLiteral("%1 refused; the server spent %2 ms of CPU per slip, %3 slips/s on one idle core")
                            .arg(refused).arg(cpu * 1000.0 / toConfirm, 0, 'f', 2).arg(toConfirm / cpu, 0, 'f', 0));
    // Runs after the one-desk figure and before the four-desk one, on slips n 4000–4999, which no
    // other step touches.
    identityCost(confirmFromOneDesk, 2 * toConfirm + inRun, identityRounds);
    const double fourDesks = seconds([&] {
        QList<QThread*> threads;
        std::atomic<int> deskRefused{0};
        for (int desk = 0; desk < desks; ++desk)
            threads << QThread::create([&, desk] {
                const QString name = QStringLiteral("desk%1").arg(desk);
                {
                    // Each thread opens its own named connection, since a Qt SQL connection may
                    // only be used in the thread that created it.
                    QSqlDatabase conn = TestDb::openConnection(name, db.name(), QStringLiteral("2003"));
                    // Desk d takes every fourth slip starting at d, 250 each; offsetting by
                    // toConfirm makes them B0201001–B0202000.
                    for (int n = desk; n < toConfirm; n += desks) {
                        QSqlQuery q(conn);
                        conn.transaction();
                        bool ok = true;
                        for (const char* proc : {"pk_v_journalize.def_confdate", "pk_v_journalize.pr_journalmain"}) {
                            // Only the slip number is bound; the day and the employee are written
                            // into the text.
                            q.prepare(QStringLiteral("SELECT %1('1', ?, '2041-12-24', '2003')").arg(QLatin1String(proc)));
                            q.addBindValue(slipNo(toConfirm + n));
                            ok = q.exec() && q.next() && !ProcResult::isFailure(q.value(0).toString());
                            if (!ok)
                                break;
                        }
                        if (ok) {
                            conn.commit();
                        } else {
                            conn.rollback();
                            // Atomic because four threads count refusals at once.
                            ++deskRefused;
                        }
                    }
                    conn.close();
                }
                // Removed only after conn has gone out of scope in the braces above.
                QSqlDatabase::removeDatabase(name);
            });
        for (QThread* desk : threads)
            desk->start();
        for (QThread* desk : threads) {
            // Each thread is joined before it is deleted, and the wait lies inside the timed span.
            desk->wait();
            delete desk;
        }
        // refused now holds the four desks' refusals, replacing the one-desk count already
        // printed.
        refused = deskRefused;
    });
    BenchReport::figure(QStringLiteral("confirmation of %1 more slips, four desks at once").arg(toConfirm),
                        toConfirm / fourDesks, QStringLiteral("slips/s"), 600, false,
                        QStringLiteral("%1 refused").arg(refused));

    // the confirmation screen's run: every slip in one call, one commit
    QStringList flags, run, days;
    // n 2000–3999 gives 2,000 slips, each with flag 1 and day 2041-12-26; they are joined below
    // into three comma-separated lists that match position by position.
    for (int n = 2 * toConfirm; n < 2 * toConfirm + inRun; ++n) {
        flags << QStringLiteral("1");
        run << slipNo(n);
        days << QStringLiteral("2041-12-26");
    }
    QString runAnswer;
    const double runCpuBefore = serverCpuSeconds();
    const double runSeconds = seconds([&] {
        SharedTransaction::instance().start();
        runAnswer = CallProcText(QStringLiteral("pk_v_journalize.pr_journalbatch"),
                                 {flags.join(QLatin1Char(',')), run.join(QLatin1Char(',')), days.join(QLatin1Char(',')),
                                  QStringLiteral("2003"), QString(), QString(), QStringLiteral("0"), QStringLiteral("N")});
        // The whole run commits or rolls back as one; a failure answer undoes every slip in it.
        if (ProcResult::isFailure(runAnswer))
            SharedTransaction::instance().rollback();
        else
            SharedTransaction::instance().commit();
    });
    // Only the first 60 characters of the answer are printed.
    BenchReport::figure(QStringLiteral("confirmation of %1 slips of 10 lines in one call (the screen's run)").arg(inRun),
                        runSeconds, QStringLiteral("s"), 3, true,
                        QStringLiteral("answer %1; %2 s of server CPU")
                            .arg(runAnswer.left(60))
                            .arg(serverCpuSeconds() - runCpuBefore, 0, 'f', 2));
    // A second check after all the confirmations above, so the derived tables must still equal a
    // rebuild.
    differences = count(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()"));
    std::printf("differences after the confirmations: %lld\n", differences);

    // CPU is read before the transaction starts and after its commit, so closeCpu includes the
    // commit while close times only the call.
    const double closeCpuBefore = serverCpuSeconds();
    SharedTransaction::instance().start();
    const double close = seconds([] {
        // Year code 61 (2041, registered above) and month 204103; the line count in the label is
        // read after the close.
        CallProcText(QStringLiteral("pk_v_close.set_month"),
                     {QStringLiteral("61"), QStringLiteral("204103"), QStringLiteral("Y"), QStringLiteral("b"),
                      QStringLiteral("2003")});
    });
    SharedTransaction::instance().commit();
    const double closeCpu = serverCpuSeconds() - closeCpuBefore;
    BenchReport::figure(QStringLiteral("closing March 2041 (%1 lines)")
                            .arg(count(QStringLiteral("SELECT count(*) FROM vb011ms WHERE conf_date "
                                                      "BETWEEN '2041-03-01' AND '2041-03-31'"))),
                        close, QStringLiteral("s"), 0.5, true,
                        QStringLiteral("%1 s of server CPU").arg(closeCpu, 0, 'f', 2));

    // the same month's trial balance on a book of five million lines
    GeneratedBook::registerYear(QStringLiteral("58"), 2038);
    // Years 58 and 59 for 2038 and 2039, registered before the generation that starts in 2038.
    GeneratedBook::registerYear(QStringLiteral("59"), 2039);
    // Four batches of 100,000 slips from 300001, 400001, 500001 and 600001, clear of the slips
    // already generated in this database (1–110,000 and 200,001–205,000).
    Books::writeGeneratedSlips([&] {
        for (int part = 0; part < 4; ++part)
            GeneratedBook::generate(300001 + part * 100000, 100000, QStringLiteral("2038-01-01"), 725);
    });
    SharedTransaction::instance().start();
    // The derived tables are rebuilt from all lines before the trial balance is timed again.
    const double rebuild5 = seconds([] { CallProcText(QStringLiteral("pk_v_post.rebuild_books"), {}); });
    SharedTransaction::instance().commit();
    std::printf("book: %lld confirmed lines; rebuild %.1f s\n",
                count(QStringLiteral("SELECT count(*) FROM vb011ms WHERE conf_date IS NOT NULL")), rebuild5);
    // The same June 2041 query as before, now with the 2038–2039 lines in the tables.
    trialBalance("5M-line book");
    const double check5 = seconds([&] { differences = count(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()")); });
    std::printf("check of the 5M-line book: %.1f s, %lld differences\n", check5, differences);
    // The exit status is 1 only when this last check found differences; the earlier checks are
    // printed, not returned.
    return differences == 0 ? 0 : 1;
}
