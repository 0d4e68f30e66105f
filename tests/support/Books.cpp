/*
 * Runs engine procedures the way the screens do, each in its own shared transaction that commits
 * unless the procedure's answer is a failure, and switches the slip tables' guard and history
 * triggers off around bulk writes of generated books.
 */
#include "support/Books.h"
#include "common/ProcCall.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "support/TestDb.h"

namespace Books {

namespace {

// Rolls back and rethrows on an exception; a failure answer is rolled back too but still returned,
// so the caller sees the refusal.
template <typename Work>
QString inTransaction(Work work)
{
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    QString answer;
    try {
        answer = work();
    } catch (...) {
        tx.rollback();
        throw;
    }
    if (ProcResult::isFailure(answer))
        tx.rollback();
    else
        tx.commit();
    return answer;
}

}  // namespace

QString journalize(const QString& flag, const QString& slipNo, const QString& day)
{
    const QString emp = Session::empNo;
    return inTransaction([&] {
        QString answer = CallProcText(QStringLiteral("pk_v_journalize.def_confdate"), {flag, slipNo, day, emp});
        // PR_JOURNALMAIN runs only when DEF_CONFDATE succeeded, and both share one transaction, so
        // a refusal by either leaves nothing written.
        if (!ProcResult::isFailure(answer))
            answer = CallProcText(QStringLiteral("pk_v_journalize.pr_journalmain"), {flag, slipNo, day, emp});
        return answer;
    });
}

QString committed(const QString& function, const QVariantList& params)
{
    return inTransaction([&] { return CallProcText(function, params); });
}

void pauseSlipHistory(bool paused)
{
    // Six statements: both history triggers on each of the three slip tables.
    for (const char* table : {"vb010ms", "vb011ms", "vb011dt"})
        for (const char* trigger : {"zz_history", "zz_history_update"})
            TestDb::ownerExec(QStringLiteral("ALTER TABLE %1 %2 TRIGGER %3")
                                  .arg(QLatin1String(table),
                                       paused ? QStringLiteral("DISABLE") : QStringLiteral("ENABLE"),
                                       QLatin1String(trigger)));
}

void writeGeneratedSlips(const std::function<void()>& write)
{
    for (const char* table : {"vb010ms", "vb011ms", "vb011dt"})
        TestDb::ownerExec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER %1_guard").arg(QLatin1String(table)));
    pauseSlipHistory(true);
    write();
    // Guards go back on only after the write has finished; the vacuum then refreshes the planner's
    // statistics for the new rows.
    for (const char* table : {"vb010ms", "vb011ms", "vb011dt"})
        TestDb::ownerExec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER %1_guard").arg(QLatin1String(table)));
    pauseSlipHistory(false);
    TestDb::ownerExec(QStringLiteral("VACUUM ANALYZE vb010ms, vb011ms, vb011dt"));
}

}  // namespace Books
