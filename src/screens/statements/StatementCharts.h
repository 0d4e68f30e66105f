#pragma once
#include "framework/Charts.h"
#include <QDate>
#include <QList>
#include <QString>

// The figures the statements draw, read through pk_v_dashboard (the ledger
// kernel, in the income statement's reading), and the charts made of them:
// the management dashboard (VDI040) and the income statement's monthly
// trend (VDI020) draw the same pictures from the same reads.
namespace StatementCharts {

struct TrendMonth {
    QString month;  // "yyyyMM"
    qint64 sales = 0;
    qint64 expenses = 0;
    qint64 netIncome = 0;
};

// The term of a month through that month, beside the same months of the
// term before (empty when there is none); both empty outside every term.
struct Trend {
    QList<TrendMonth> current;
    QList<TrendMonth> previous;
};
Trend LoadTrend(const QString& month);

// Bars of sales and expenses per month of both terms, lines of the net
// income; bar sets 0 and 2 are the current term's, 1 and 3 the previous
// term's.
Charts::BarsAndLines TrendChart(const Trend& trend);
// The month a bar of TrendChart stands for; empty when there is none.
QString TrendMonthOf(const Trend& trend, int barSet, int category);

struct RankedAccount {
    QString code;
    QString name;
    qint64 amount = 0;
};

// The largest expense accounts of the month and of the term through it.
struct TopExpenses {
    QList<RankedAccount> month;
    QList<RankedAccount> term;
};
TopExpenses LoadTopExpenses(const QString& month, int count = 10);
Charts::Ranking RankingChart(const QList<RankedAccount>& accounts, const QString& setName);

// The balance of cash, of one bank account or of the smaller bank accounts
// together, at the end of each day.
struct BalanceLine {
    bool cash = false;
    int accounts = 1;         // bank accounts in the line; more than one: the rest summed
    QString acctCode;
    QString bankName;
    QString accountNo;
    QDate firstDay;           // the first day the line has a balance
    QList<qint64> balances;   // one per day from the first day loaded (0 before firstDay)
    // "현금", "국민은행", "국민은행 …6789" (when the bank has more than one
    // line), "기타 12개 계좌"
    QString caption(bool withNumber = false) const;
};
// Cash first, then the largest bank accounts by deposit account, bank and
// number, then the others as one line.
QList<BalanceLine> LoadBalances(const QDate& from, const QDate& to, int most = 6);
// The lines of a month loaded from its first day.
Charts::DailyLines BalanceChart(const QList<BalanceLine>& lines, const QDate& monthStart);

}  // namespace StatementCharts
