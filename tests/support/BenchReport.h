#pragma once
#include <QString>

// How the benchmarks print their figures: the cluster they ran on first
// (durable, as a real server runs, or the fast mode whose figures do not
// count against the targets), then each figure beside its target or floor.
namespace BenchReport {

// Reads the server's fsync, synchronous_commit and full_page_writes and
// prints which kind of cluster the figures below come from; answers true
// for a durable one.
bool printCluster();

// The median time of a commit that must reach the disk (one row written):
// the floor under every write that a desk waits for. Printed as well.
double printCommitFloorMs();

// "label: 2.31 s (target < 3 s) met" — or "MISSED" when the value is on the
// wrong side of the target. atMost: the value must not exceed the target.
void figure(const QString& label, double value, const QString& unit, double target, bool atMost,
            const QString& note = QString());

// Desks as separate client processes, as an office has them: runs this
// program once per argument list, each over loopback (TV_PG_HOST=127.0.0.1)
// to the benchmark's cluster, and answers what each printed. The desks
// start their work together at a moment given to them as the first
// argument after "--desk" (milliseconds since the epoch, see waitForStart),
// which `start` receives.
QStringList runDesks(const QList<QStringList>& deskArguments, qint64* start);
// In a desk: sleeps until the common start moment; answers it.
qint64 waitForStart(const QString& startArgument);

}  // namespace BenchReport
