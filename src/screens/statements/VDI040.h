#pragma once
#include "framework/ZQI030.h"
#include "screens/statements/StatementCharts.h"
#include <QDate>

class QDateEdit;
class QLabel;
class QPushButton;
class TfrmVDI041;

// 경영 현황: the books of a month as pictures. For the term through the
// month, sales, expenses and net income per month beside the term before;
// the cash and every bank account's balance day by day through the month;
// the ten largest expense accounts of the month and of the term; the
// month's daily cash-flow forecast (VGI095). A month's bar opens its income
// statement (VDI020), an account's bar its general ledger (VCI070) for the
// period, a bank's line the deposit status (VCI020) and the cash line the
// cash book (VCI050) of the day. Printed on one A4 landscape page (VDI041);
// each chart saves as PNG. Searched on opening, for the current month.
class TfrmVDI040 : public TfrmZQI030 {
    Q_OBJECT
public:
    explicit TfrmVDI040(QWidget* parent = nullptr);

    enum Chart { TrendChart, BalanceChart, TopMonthChart, TopTermChart, ForecastChart, ChartCount };
    Charts::ChartPanel* chartPanel(Chart which) const { return m_panels[which]; }
    const StatementCharts::Trend& trend() const { return m_trend; }
    const StatementCharts::TopExpenses& topExpenses() const { return m_top; }
    const QList<StatementCharts::BalanceLine>& balances() const { return m_balances; }
    // The month's sales, expenses and net income, and the cash and deposits
    // at its last day shown: caption and figure.
    QList<std::pair<QString, QString>> keyFigures() const;
    // The same on one line, as the printed page shows them.
    QString keyFiguresText() const;
    QDate month() const;

    // The drill-downs a click on a chart makes.
    void openMonth(int barSet, int category);
    void openAccount(bool term, int item);
    void openBalanceDay(int line, int day);

    void FormShow() override;

protected:
    void DoSearch() override;
    void AfterCancel() override;
    void DoPrint() override;
    void DoPreview() override;
    void RefreshButtons() override;

private:
    void fillPage(TfrmVDI041& layout) const;
    void printPage();
    void bbtPdfClick();

    QDateEdit* dtpMonth;
    QLabel* lblKeyFigures[4];
    Charts::ChartPanel* m_panels[ChartCount];
    QPushButton* bbtPdf = nullptr;
    QPushButton* bbtPng = nullptr;
    QDate m_month;  // the month searched (its first day)
    StatementCharts::Trend m_trend;
    StatementCharts::TopExpenses m_top;
    QList<StatementCharts::BalanceLine> m_balances;
    bool m_cashShown = false;  // the balance chart's first line is cash
};
