// Slip saves per second through the same staging and procedure path the
// entry screen uses: 10 lines with 3 management items each, one transaction
// per slip. From one desk (the client has one connection) with the history
// of changes recorded and without it, which gives the history's share of a
// save, and from four desks at once, each a client process of its own on
// loopback.
#include "common/Db.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "screens/slips/SlipStore.h"
#include "support/BenchReport.h"
#include "support/BenchSession.h"
#include "support/BenchSlips.h"
#include "support/Books.h"
#include "support/DemoDay.h"
#include "support/ServerCpu.h"
#include "support/TestDb.h"
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

struct Round {
    int saved = 0;
    double seconds = 0;
    double cpu = 0;
    QString lastError;
};

// Saves `count` new slips numbered from `first`, one transaction each.
Round saveRound(int first, int count)
{
    const QString dept = Db::scalar(QStringLiteral("SELECT AFF_DEPT_CODE FROM QA160MS ORDER BY 1 LIMIT 1")).toString();
    const QList<SlipLine> lines = BenchSlips::tenLines();
    Round round;
    const double cpuBefore = serverCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    for (int i = first; i < first + count; ++i) {
        SlipHeader h{QStringLiteral("NI%1").arg(i, 10, 10, QLatin1Char('0')), dept, Demo::iso(Demo::day()),
                     QStringLiteral("K"), Demo::term()};
        SharedTransaction::instance().start();
        const QString answer = SlipStore::save(h, lines);
        if (ProcResult::isSlipSuccess(answer)) {
            SharedTransaction::instance().commit();
            ++round.saved;
        } else {
            SharedTransaction::instance().rollback();
            round.lastError = answer;
        }
    }
    round.seconds = timer.nsecsElapsed() / 1e9;
    round.cpu = serverCpuSeconds() - cpuBefore;
    return round;
}

// A desk of its own: --desk START DATABASE FIRST COUNT; prints the slips
// saved and the moment it finished.
int desk(const QStringList& args)
{
    BenchSession bench(args.at(3), QStringLiteral("2001"));
    BenchReport::waitForStart(args.at(2));
    const Round round = saveRound(args.at(4).toInt(), args.at(5).toInt());
    std::printf("%d %lld\n", round.saved, QDateTime::currentMSecsSinceEpoch());
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--desk"))
        return desk(app.arguments());
    BenchSession bench;
    TestDatabase& db = bench.db;
    BenchReport::printCluster();
    BenchReport::printCommitFloorMs();

    // The same saves with the history of changes recorded and without it,
    // both on elapsed time and on the server's own CPU time.
    constexpr int kSlips = 600;
    const Round with = saveRound(0, kSlips);
    Books::pauseSlipHistory(true);
    const Round without = saveRound(kSlips, kSlips);
    Books::pauseSlipHistory(false);
    BenchReport::figure(QStringLiteral("slip save with the history, one desk (%1 slips of 10 lines, 3 items each)").arg(kSlips),
                        with.saved / with.seconds, QStringLiteral("slips/s"), 300, false,
                        QStringLiteral("server CPU %1 ms per slip").arg(with.cpu * 1000.0 / std::max(1, with.saved), 0, 'f', 2));
    std::printf("slip save without the history, one desk: %.0f slips/s; server CPU %.2f ms per slip\n",
                without.saved / without.seconds, without.cpu * 1000.0 / std::max(1, without.saved));
    BenchReport::figure(QStringLiteral("the history's share of a slip save (server CPU)"),
                        (1.0 - without.cpu / std::max(with.cpu, 1e-9)) * 100.0, QStringLiteral("%"), 15, true,
                        QStringLiteral("of the elapsed time: %1%").arg((1.0 - without.seconds / with.seconds) * 100.0, 0, 'f', 0));

    // four desks at once, each a process of its own
    constexpr int kDesks = 4;
    QList<QStringList> desks;
    for (int d = 0; d < kDesks; ++d)
        desks << QStringList{db.name(), QString::number(100000 * (d + 1)), QString::number(kSlips)};
    qint64 start = 0, end = 0;
    const QStringList outputs = BenchReport::runDesks(desks, &start);
    int saved = 0;
    for (const QString& output : outputs) {
        const QStringList fields = output.split(QLatin1Char(' '));
        saved += fields.value(0).toInt();
        end = std::max(end, fields.value(1).toLongLong());
    }
    BenchReport::figure(QStringLiteral("slip save with the history, four desks at once (%1 slips each)").arg(kSlips),
                        saved / ((end - start) / 1000.0), QStringLiteral("slips/s"), 600, false,
                        QStringLiteral("%1 of %2 saved").arg(saved).arg(kDesks * kSlips));

    const QString lastError = !with.lastError.isEmpty() ? with.lastError : without.lastError;
    if (!lastError.isEmpty())
        std::printf("last refusal: %s\n", qPrintable(lastError));
    return with.saved + without.saved + saved == (2 + kDesks) * kSlips ? 0 : 1;
}
