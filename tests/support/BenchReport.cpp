/*
 * Prints the context and results of a benchmark run and coordinates the desk processes it times.
 * printCluster reads three server durability settings and records in g_durable whether all are on;
 * figure reads that flag to tag each result line, so printCluster should run before any figure
 * call. printCommitFloorMs measures the median time of single-row commits. runDesks starts copies
 * of the running executable with "--desk", one shared start time and each desk's own arguments,
 * then waits for all and collects their standard output. Inside each desk, waitForStart sleeps
 * until that shared time.
 */
#include "support/BenchReport.h"
#include "common/Db.h"
#include "support/TestDb.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace BenchReport {

namespace {
// Starts true, so figure adds no fast-mode tag to lines printed before printCluster has run.
bool g_durable = true;
}

bool printCluster()
{
    const QString settings = Db::scalar(QStringLiteral(
        "SELECT current_setting('fsync') || ',' || current_setting('synchronous_commit') || ',' || "
        "current_setting('full_page_writes')")).toString();
    // Durable only when all three settings read exactly "on", in this order.
    g_durable = settings == QLatin1String("on,on,on");
    std::printf("cluster: %s (fsync, synchronous_commit, full_page_writes = %s)\n",
                g_durable ? "durable, the server's defaults" : "FAST MODE, not durable: figures do not count",
                qPrintable(settings));
    return g_durable;
}

double printCommitFloorMs()
{
    // a row of a table of the bench's own, one transaction each: a commit
    // flushes the log only when the transaction wrote to it
    TestDb::ownerExec(QStringLiteral("CREATE TABLE IF NOT EXISTS bench_commit (n INTEGER)"));
    QList<double> times;
    // An odd count of 51 gives a single middle element for the median.
    for (int i = 0; i < 51; ++i) {
        QElapsedTimer clock;
        clock.start();
        TestDb::ownerExec(QStringLiteral("INSERT INTO bench_commit VALUES (1)"));
        times << clock.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    // With 51 sorted times, size()/2 = 25 is the middle one.
    const double median = times.at(times.size() / 2);
    std::printf("a commit that reaches the disk: %.2f ms (median of 51; fastest %.2f ms, slowest %.2f ms)\n", median,
                times.first(), times.last());
    return median;
}

void figure(const QString& label, double value, const QString& unit, double target, bool atMost, const QString& note)
{
    const bool met = atMost ? value <= target : value >= target;
    // Whole values get no decimals; others get 2 below 10, 1 below 100 and 0 above, e.g. 3.456
    // prints "3.46", 42.37 prints "42.4", 250.6 prints "251".
    const int decimals = value == qRound64(value) ? 0 : value < 10 ? 2 : value < 100 ? 1 : 0;
    const QString space = unit.isEmpty() ? QString() : QStringLiteral(" ");
    std::printf("%s: %.*f%s%s (target %s %g%s%s) %s%s%s%s\n", qPrintable(label), decimals, value, qPrintable(space),
                qPrintable(unit), atMost ? "<=" : ">=", target, qPrintable(space), qPrintable(unit),
                met ? "met" : "MISSED", g_durable ? "" : " [fast mode]", note.isEmpty() ? "" : "; ", qPrintable(note));
}

QStringList runDesks(const QList<QStringList>& deskArguments, qint64* start)
{
    // time enough for every desk to start and sign in
    *start = QDateTime::currentMSecsSinceEpoch() + 1500 + 150 * deskArguments.size();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TV_PG_HOST"), QStringLiteral("127.0.0.1"));
    QList<QProcess*> desks;
    for (const QStringList& args : deskArguments) {
        auto* desk = new QProcess;
        desk->setProcessEnvironment(env);
        // Each desk's stderr goes straight to ours; stdout is kept for the result list.
        desk->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk->start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("--desk"), QString::number(*start)} + args);
        desks << desk;
    }
    QStringList outputs;
    for (QProcess* desk : desks) {
        // Waits with no timeout, in launch order, so outputs line up with deskArguments.
        desk->waitForFinished(-1);
        outputs << QString::fromUtf8(desk->readAllStandardOutput()).trimmed();
        delete desk;
    }
    return outputs;
}

qint64 waitForStart(const QString& startArgument)
{
    const qint64 start = startArgument.toLongLong();
    // A start time already past gives a non-positive wait and no sleep.
    const qint64 wait = start - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0)
        QThread::msleep(wait);
    return start;
}

}  // namespace BenchReport
