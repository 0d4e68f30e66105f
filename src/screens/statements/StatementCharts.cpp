/*
 * Reads the dashboard figures through the pk_v_dashboard functions and turns them into chart
 * descriptions. Each Load function runs one query and sorts its rows into plain structs. The
 * matching chart function turns those structs into series, labels and colours for Charts. The
 * trend, expense ranking and daily balance data are independent of one another. The one shared
 * state is the constant palette, and no order of calls is needed beyond loading a struct before
 * charting it.
 */
#include "screens/statements/StatementCharts.h"
#include "common/Query.h"

namespace StatementCharts {

namespace {

const QColor kSales(0x3B, 0x6E, 0xA5);
const QColor kSalesBefore(0xA9, 0xC4, 0xE0);
const QColor kExpenses(0xD9, 0x6B, 0x3B);
const QColor kExpensesBefore(0xF2, 0xBF, 0xA5);
const QColor kNet(0x2E, 0x8B, 0x57);
const QColor kNetBefore(0x8C, 0xC7, 0xA1);

// Takes characters 4 and 5 of a "yyyyMM" text, and toInt drops the leading zero, so "yyyy03" gives
// the label 3 followed by the month suffix.
QString monthLabel(const QString& month)
{
    return QString::number(month.mid(4, 2).toInt()) + QStringLiteral("월");
}

}  // namespace

Trend LoadTrend(const QString& month)
{
    Trend trend;
    QSqlQuery q = RunQuery(QStringLiteral("SELECT TERM_KIND, SUM_MONTH, SALES::BIGINT, EXPENSES::BIGINT, NET_INCOME::BIGINT\n"
                                          "  FROM pk_v_dashboard.month_trend(:P0)"),
                           {month});
    // A TERM_KIND of "C" goes to the current term; every other kind goes to the previous term.
    while (q.next()) {
        TrendMonth m{q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toLongLong(), q.value(4).toLongLong()};
        (q.value(0).toString() == QLatin1String("C") ? trend.current : trend.previous) << m;
    }
    return trend;
}

Charts::BarsAndLines TrendChart(const Trend& trend)
{
    Charts::BarsAndLines chart;
    Charts::Series sales{QStringLiteral("매출(당기)"), {}, kSales};
    Charts::Series salesBefore{QStringLiteral("매출(전기)"), {}, kSalesBefore};
    Charts::Series expenses{QStringLiteral("비용(당기)"), {}, kExpenses};
    Charts::Series expensesBefore{QStringLiteral("비용(전기)"), {}, kExpensesBefore};
    Charts::Series net{QStringLiteral("순이익(당기)"), {}, kNet};
    Charts::Series netBefore{QStringLiteral("순이익(전기)"), {}, kNetBefore};
    // The categories come from the current term alone. A previous-term value is added only where
    // its index exists, so a shorter previous term leaves its series short, and extra previous
    // months are dropped.
    for (int i = 0; i < trend.current.size(); ++i) {
        const TrendMonth& m = trend.current[i];
        chart.categories << monthLabel(m.month);
        sales.values << m.sales;
        expenses.values << m.expenses;
        net.values << m.netIncome;
        if (i < trend.previous.size()) {
            salesBefore.values << trend.previous[i].sales;
            expensesBefore.values << trend.previous[i].expenses;
            netBefore.values << trend.previous[i].netIncome;
        }
    }
    // Bar order sets the bar-set numbers that TrendMonthOf relies on: current sales, previous
    // sales, current expenses, previous expenses.
    chart.bars = {sales, salesBefore, expenses, expensesBefore};
    chart.lines = {net};
    // The previous term's net line is added only when that term exists, and it is drawn dashed by
    // matching its series name.
    if (!trend.previous.isEmpty()) {
        chart.lines << netBefore;
        chart.dashed << netBefore.name;
    }
    return chart;
}

QString TrendMonthOf(const Trend& trend, int barSet, int category)
{
    // Even bar sets (0 and 2) are the current term's and odd sets the previous term's. A category
    // outside the chosen list gives an empty string.
    const QList<TrendMonth>& months = barSet % 2 == 0 ? trend.current : trend.previous;
    return category >= 0 && category < months.size() ? months[category].month : QString();
}

TopExpenses LoadTopExpenses(const QString& month, int count)
{
    TopExpenses top;
    QSqlQuery q = RunQuery(QStringLiteral("SELECT PERIOD_KIND, ACCT_CODE, ACCT_NAME, AMOUNT::BIGINT\n"
                                          "  FROM pk_v_dashboard.top_expenses(:P0, :P1)"),
                           {month, count});
    while (q.next()) {
        RankedAccount a{q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong()};
        (q.value(0).toString() == QLatin1String("M") ? top.month : top.term) << a;
    }
    return top;
}

Charts::Ranking RankingChart(const QList<RankedAccount>& accounts, const QString& setName)
{
    Charts::Ranking chart;
    chart.setName = setName;
    for (const RankedAccount& a : accounts) {
        chart.labels << a.name;
        chart.values << a.amount;
    }
    return chart;
}

QString BalanceLine::caption(bool withNumber) const
{
    // A cash line shows its bank name if it has one, and the cash caption otherwise; bankName is
    // only ever filled for bank lines by LoadBalances.
    if (cash)
        return bankName.isEmpty() ? QStringLiteral("현금") : bankName;
    if (accounts > 1)
        return QStringLiteral("기타 %1개 계좌").arg(accounts);
    const QString bank = bankName.isEmpty() ? QStringLiteral("은행 미지정") : bankName;
    // Only the digits of the account number are kept. With withNumber, a number such as
    // "123-45-6789" gives the bank name followed by "…6789"; a number with no digits gives the
    // bank name alone.
    const QString digits = QString(accountNo).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return digits.isEmpty() || !withNumber ? bank : bank + QStringLiteral(" …") + digits.right(4);
}

QList<BalanceLine> LoadBalances(const QDate& from, const QDate& to, int most)
{
    QList<BalanceLine> lines;
    // An invalid start or a reversed range returns no lines and runs no query.
    if (!from.isValid() || to < from)
        return lines;
    // The range is inclusive, so from and to on the same day give one slot.
    const int days = int(from.daysTo(to)) + 1;
    QSqlQuery q = RunQuery(QStringLiteral("SELECT KIND, ACCT_CODE, BANK_CODE, BANK_NAME, ACCOUNT_NO, ACCOUNTS, DAY, BALANCE::BIGINT\n"
                                          "  FROM pk_v_dashboard.cash_days(CAST(:P0 AS DATE), CAST(:P1 AS DATE), :P2)"),
                           {from.toString(Qt::ISODate), to.toString(Qt::ISODate), most});
    // A new line starts each time the kind, account, bank and account-number key changes. Each
    // line's rows therefore have to arrive next to each other, and the DAY of the first row of a
    // line becomes its firstDay.
    QString lastKey;
    while (q.next()) {
        const QString key = q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/')
            + q.value(2).toString() + QLatin1Char('/') + q.value(4).toString();
        if (key != lastKey) {
            BalanceLine line;
            line.cash = q.value(0).toString() == QLatin1String("C");
            line.accounts = q.value(5).toInt();
            line.acctCode = q.value(1).toString();
            line.bankName = line.cash ? QString() : q.value(3).toString();
            line.accountNo = q.value(4).toString();
            line.firstDay = q.value(6).toDate();
            // The list is zero-filled, so any day without a row keeps a balance of 0.
            line.balances = QList<qint64>(days, 0);
            lines << line;
            lastKey = key;
        }
        const int index = int(from.daysTo(q.value(6).toDate()));
        // A row dated outside the loaded range is ignored and can never index past the list.
        if (index >= 0 && index < days)
            lines.last().balances[index] = q.value(7).toLongLong();
    }
    return lines;
}

Charts::DailyLines BalanceChart(const QList<BalanceLine>& lines, const QDate& monthStart)
{
    Charts::DailyLines chart;
    // The chart spans the month's day count, while each line's balances span the loaded range; the
    // two match when the lines were loaded for that month from its first day.
    chart.days = monthStart.daysInMonth();
    static const QList<QColor> palette = {QColor(0x55, 0x55, 0x55), QColor(0x3B, 0x6E, 0xA5), QColor(0xD9, 0x6B, 0x3B),
                                          QColor(0x2E, 0x8B, 0x57), QColor(0x8E, 0x5E, 0xA2), QColor(0xB8, 0x86, 0x0B),
                                          QColor(0x1F, 0x9E, 0xB5), QColor(0xA0, 0x3A, 0x5A)};
    QStringList banks;
    for (const BalanceLine& line : lines)
        banks << line.caption();
    int bank = 0;
    for (const BalanceLine& line : lines) {
        // Cash always takes the grey colour. Bank lines cycle through the other seven colours, so
        // the eighth bank line reuses the first bank colour.
        const QColor colour = line.cash ? palette[0] : palette[1 + bank++ % (palette.size() - 1)];
        // the account number only where one bank has several lines
        chart.lines << Charts::Series{line.caption(banks.count(line.caption()) > 1), line.balances, colour};
        chart.firstDay << line.firstDay.day();
    }
    return chart;
}

}  // namespace StatementCharts
