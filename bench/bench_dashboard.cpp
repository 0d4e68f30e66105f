// The management dashboard (VDI040) on the engine benchmark's book: about
// 1.1 million confirmed lines over two terms (2040-2041), 100,000 of them
// more in March 2041. Prints, as medians, the dashboard's month from the
// Search button to the drawn charts (the trend of both terms, the balances
// of cash and every bank account day by day, the expense rankings, the
// forecast), for the heaviest month and an ordinary one, with the server's
// and the client's CPU time beside the wall clock.
#include "common/Db.h"
#include "common/ProcCall.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "screens/statements/VDI040.h"
#include "support/BenchSession.h"
#include "support/Books.h"
#include "support/GeneratedBook.h"
#include "support/ScriptedDialogs.h"
#include "support/ServerCpu.h"
#include "support/TestDb.h"
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

qint64 count(const QString& sql)
{
    return Db::scalar(sql).toLongLong();
}

void searchMonth(TfrmVDI040& screen, const QDate& month)
{
    auto* cancel = screen.findChild<QPushButton*>(QStringLiteral("bbtCancel"));
    while (cancel->isEnabled())
        cancel->click();
    screen.findChild<QDateEdit*>(QStringLiteral("dtpMonth"))->setDate(month);
    screen.findChild<QPushButton*>(QStringLiteral("bbtSearch"))->click();
}

void measure(TfrmVDI040& screen, const QDate& month)
{
    constexpr int runs = 9;
    QList<double> wall, server, client;
    for (int i = 0; i < runs; ++i) {
        const double serverBefore = serverCpuSeconds();
        const std::clock_t clientBefore = std::clock();
        QElapsedTimer clock;
        clock.start();
        searchMonth(screen, month);
        wall << clock.nsecsElapsed() / 1e6;
        server << (serverCpuSeconds() - serverBefore) * 1000.0;
        client << double(std::clock() - clientBefore) * 1000.0 / CLOCKS_PER_SEC;
    }
    for (QList<double>* list : {&wall, &server, &client})
        std::sort(list->begin(), list->end());
    const QString first = month.toString(Qt::ISODate);
    const QString last = month.addMonths(1).addDays(-1).toString(Qt::ISODate);
    std::printf("dashboard of %s (%lld lines in the month, %d bank-account lines): %.1f ms (median of %d; server CPU "
                "%.1f ms, client CPU %.1f ms)\n",
                qPrintable(month.toString(QStringLiteral("yyyy-MM"))),
                count(QStringLiteral("SELECT count(*) FROM vb011ms WHERE conf_date BETWEEN '%1' AND '%2'").arg(first, last)),
                int(screen.balances().size()) - 1, wall.at(runs / 2), runs, server.at(runs / 2), client.at(runs / 2));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BenchSession bench;
    ScriptedDialogs dialogs;
    bench.db.signInAs(QStringLiteral("2003"));
    Session::workstationIp = QStringLiteral("10.99.0.4");

    GeneratedBook::registerYear(QStringLiteral("60"), 2040);
    GeneratedBook::registerYear(QStringLiteral("61"), 2041);
    for (const char* table : {"vb010ms", "vb011ms", "vb011dt"})
        TestDb::ownerExec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER %1_guard").arg(QLatin1String(table)));
    Books::pauseSlipHistory(true);
    GeneratedBook::generate(1, 100000, QStringLiteral("2040-01-01"), 700);
    GeneratedBook::generate(100001, 10000, QStringLiteral("2041-03-01"), 31);
    for (const char* table : {"vb010ms", "vb011ms", "vb011dt"})
        TestDb::ownerExec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER %1_guard").arg(QLatin1String(table)));
    Books::pauseSlipHistory(false);
    TestDb::ownerExec(QStringLiteral("ANALYZE vb010ms, vb011ms, vb011dt"));
    SharedTransaction::instance().start();
    CallProcText(QStringLiteral("pk_v_post.rebuild_books"), {});
    SharedTransaction::instance().commit();
    std::printf("book: %lld confirmed lines\n", count(QStringLiteral("SELECT count(*) FROM vb011ms WHERE conf_date IS NOT NULL")));

    TfrmVDI040 screen;
    screen.resize(1024, 640);
    screen.show();  // searches the current month on opening
    measure(screen, QDate(2041, 3, 1));
    measure(screen, QDate(2041, 6, 1));
    return 0;
}
