/*
 * Loads the figures of a month's cash-flow forecast from the database and turns a finished
 * Forecast into a chart of daily collections, payments and balance. LoadForecastInput keys every
 * query on the plan date's yyyyMM month. Its first query reads ledger rows: day 0 rows give the
 * balances brought forward and later petty-cash rows give that account's daily moves. Its second
 * query reads one plan line of 31 daily amounts per fund code. ForecastChart reads only a
 * Forecast's lines and carriedForward balances.
 */
#include "screens/funds/FundForecast.h"
#include "common/Query.h"
#include "screens/funds/VGI090.h"
#include <algorithm>

namespace Funds {

Charts::CashFlow ForecastChart(const Forecast& forecast, int days)
{
    Charts::CashFlow flow;
    // The loop below reads day[d] and carriedForward[d] for each d below this count, so the count
    // is kept to 1-31: for example 0 becomes 1 and 40 becomes 31.
    flow.days = std::clamp(days, 1, 31);
    flow.unit = {1, QStringLiteral("(단위: 백만원)")};
    flow.receiptsName = QStringLiteral("수입");
    flow.paymentsName = QStringLiteral("지출");
    flow.balanceName = QStringLiteral("잔액(C/F)");
    // the group totals: collections first, payments second
    QList<const ForecastLine*> totals;
    // The pointers point into forecast.lines and are used only inside this call, while the
    // forecast they point into still exists.
    for (const ForecastLine& line : forecast.lines)
        if (line.kind == ForecastLine::Total)
            totals << &line;
    for (int d = 0; d < flow.days; ++d) {
        // A missing group charts as zero: with a single Total line every day's payments are 0.
        flow.receipts << (totals.size() > 0 ? totals[0]->day[d] : 0);
        flow.payments << (totals.size() > 1 ? totals[1]->day[d] : 0);
        flow.balance << forecast.carriedForward[d];
    }
    return flow;
}

ForecastInput LoadForecastInput(const QDate& planDate)
{
    ForecastInput input;
    const QString month = planDate.toString(QStringLiteral("yyyyMM"));
    // Days in the plan month, 28 to 31; only this value varies, while the arrays below are read
    // and filled for all 31 days.
    input.days = planDate.daysInMonth();
    // Amounts come as text and go through ParseScaled, then RoundWon, so they reach whole won
    // without passing through a floating-point QVariant.
    QSqlQuery books = RunQuery(QStringLiteral("SELECT ACCT_CODE, DAY_NO, AMOUNT::TEXT FROM pk_v_funds.forecast_books(:P0)"), {month});
    while (books.next()) {
        const QString acct = books.value(0).toString();
        const int day = books.value(1).toInt();
        const qint64 amount = RoundWon(ParseScaled(books.value(2).toString()));
        // Day 0 rows hold balances brought forward: account 1110110 is petty cash, 1110120 the
        // operating account, and any other account lands in fixedBf.
        if (day == 0) {
            if (acct == QLatin1String("1110110"))
                input.pettyCashBf = amount;
            else if (acct == QLatin1String("1110120"))
                input.operatingBf = amount;
            else
                input.fixedBf = amount;
        } else if (acct == QLatin1String("1110110") && day <= 31) {
            // Day 1 goes to index 0 and day 31 to index 30. Day rows of any account other than
            // petty cash are not stored.
            input.pettyCashMoves[day - 1] = amount;
        }
    }
    // One text-cast column per day, for all 31 days, named by TfrmVGI090::DayColumn; the second
    // query reads them as columns 2 to 32.
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("P.") + TfrmVGI090::DayColumn(d) + QStringLiteral("::TEXT");
    // K joins the fund codes of the master to the codes planned in the month. A planned code with
    // no master row still appears, with an empty name, and a master code with no plan gets empty
    // day columns.
    QSqlQuery plans = RunQuery(QStringLiteral("SELECT K.FND_USG_CD, C.FND_USG_NM, ") + days.join(QStringLiteral(", "))
                                   + QStringLiteral("\n  FROM (SELECT FND_USG_CD FROM VG005MS\n"
                                                    "        UNION SELECT FND_USG_CD FROM VG090MS WHERE FND_USG_YM = :P0) K\n"
                                                    "  LEFT JOIN VG005MS C ON C.FND_USG_CD = K.FND_USG_CD\n"
                                                    "  LEFT JOIN VG090MS P ON P.FND_USG_CD = K.FND_USG_CD AND P.FND_USG_YM = :P0\n"
                                                    " ORDER BY K.FND_USG_CD"),
                               {month});
    while (plans.next()) {
        PlanLine line;
        line.code = plans.value(0).toString();
        line.name = plans.value(1).toString();
        for (int d = 0; d < 31; ++d)
            line.amounts[d] = plans.value(2 + d).toString().toLongLong();
        input.plans << line;
    }
    return input;
}

}  // namespace Funds
