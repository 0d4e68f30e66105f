#pragma once
#include "framework/Charts.h"
#include "screens/funds/FundSchedules.h"

// The month's daily cash-flow forecast as the forecast screen (VGI095) and
// the management dashboard show it: both read and draw it here, so that
// their figures agree.
namespace Funds {

// The forecast's figures of a month: its plan and, through the ledger
// kernel, the balances at the month's start and petty cash by day.
ForecastInput LoadForecastInput(const QDate& planDate);
// The forecast as a chart: per day the total collections and payments and
// the balance carried forward, in millions.
Charts::CashFlow ForecastChart(const Forecast& forecast, int days);

}  // namespace Funds
