/*
 * A dashboard of a month. DoSearch loads the term trend, the top expense accounts, the daily cash
 * and deposit balances and the cash-flow forecast. It draws each into its panel, fills the four
 * key-figure labels and names each panel's PNG file. The loaded data stays in members so that
 * clicks on bars and lines can set HandOver dates and codes and open another screen, and so that
 * print, preview and PDF lay out the same page through TfrmVDI041. RecordCount counts the drawn
 * panels, not rows.
 */
#include "screens/statements/VDI040.h"
#include "common/DateUtil.h"
#include "common/DialogService.h"
#include "common/HandOver.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "framework/FormKit.h"
#include "screens/funds/FundForecast.h"
#include "screens/statements/VDI041.h"
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace StatementCharts;

namespace {

const QString kTitle = QStringLiteral("경영 현황");

// "+4.2%" against the figure a year before; empty without one.
QString change(qint64 now, qint64 before)
{
    // A zero base gives no percentage rather than a division by zero.
    if (before == 0)
        return QString();
    // Dividing by the absolute base keeps the sign with the direction of change. 105 against 100
    // gives " (전기 +5.0%)", and 80 against -100 gives +180.0%. A negative result brings its own
    // minus sign.
    const double percent = (double(now) - double(before)) * 100.0 / qAbs(double(before));
    return QStringLiteral(" (전기 %1%2%)").arg(percent >= 0 ? QStringLiteral("+") : QString()).arg(percent, 0, 'f', 1);
}

}  // namespace

TfrmVDI040::TfrmVDI040(QWidget* parent) : TfrmZQI030(QStringLiteral("VDI040"), parent)
{
    setWindowTitle(kTitle + QStringLiteral("(VDI040)"));
    for (QPushButton* b : {bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtExcel})
        b->hide();
    panInput->hide();
    // Hidden because RecordCount here counts charts, not records.
    panRecordCount->hide();

    dtpMonth = Form::NewDateEdit(panSearch, QStringLiteral("dtpMonth"));
    dtpMonth->setDisplayFormat(QStringLiteral("yyyy-MM"));
    Form::Row{Form::Field(QStringLiteral("조회월"), dtpMonth), Form::Stretch()}.attachTo(panSearch);

    bbtPdf = NewStripButton(buttonRow(), panButtons, QStringLiteral("bbtPdf"), QStringLiteral("PDF 저장"), bbtClose);
    connect(bbtPdf, &QPushButton::clicked, this, [this] { bbtPdfClick(); });
    bbtPng = NewStripButton(buttonRow(), panButtons, QStringLiteral("bbtPng"), QStringLiteral("PNG 저장"), bbtClose);

    // Both arrays follow the Chart enum order, since index i is also used as a Chart value, for
    // example m_panels[TrendChart].
    const char* names[ChartCount] = {"pnlTrend", "pnlBalances", "pnlTopMonth", "pnlTopTerm", "pnlForecast"};
    const QString titles[ChartCount] = {QStringLiteral("월별 매출·비용·순이익 (당기/전기)"),
                                        QStringLiteral("현금·예금 일별 잔액"), QStringLiteral("당월 비용 상위 10 계정"),
                                        QStringLiteral("당기 누계 비용 상위 10 계정"),
                                        QStringLiteral("일일 자금수지 예측")};
    auto* pngMenu = new QMenu(bbtPng);
    for (int i = 0; i < ChartCount; ++i) {
        m_panels[i] = new Charts::ChartPanel(QLatin1String(names[i]), titles[i]);
        Charts::ChartPanel* panel = m_panels[i];
        // Each menu entry saves only its own panel; the saved signal then reports the path in the
        // status line.
        pngMenu->addAction(titles[i], panel, [panel] { panel->savePng(); });
        connect(panel, &Charts::ChartPanel::saved, this,
                [this](const QString& path) { ShowStatus(QStringLiteral("그림 파일을 저장하였습니다. ") + path); });
    }
    bbtPng->setMenu(pngMenu);

    for (int i = 0; i < 4; ++i) {
        lblKeyFigures[i] = new QLabel;
        lblKeyFigures[i]->setObjectName(QStringLiteral("lblKeyFigures%1").arg(i + 1));
        lblKeyFigures[i]->setFrameShape(QFrame::StyledPanel);
        lblKeyFigures[i]->setAlignment(Qt::AlignCenter);
        lblKeyFigures[i]->setWordWrap(true);
        // The ignored horizontal policy lets the four labels share the row's width whatever their
        // text length.
        lblKeyFigures[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // The trend chart spans two columns of the top row, with the balances in the third; the bottom
    // row holds the two rankings and the forecast.
    Form::Column{Form::Row{lblKeyFigures[0], lblKeyFigures[1], lblKeyFigures[2], lblKeyFigures[3]},
                 Form::Grid{{Form::Span(2, m_panels[TrendChart]), m_panels[BalanceChart]},
                            {m_panels[TopMonthChart], m_panels[TopTermChart], m_panels[ForecastChart]}}
                     .stretchColumn(0)
                     .stretchColumn(1)
                     .stretchColumn(2)
                     .stretchRow(0)
                     .stretchRow(1)}
        .attachTo(panDisp);
}

QDate TfrmVDI040::month() const
{
    return m_month;
}

// Opened on its own, the dashboard shows the month at once.
void TfrmVDI040::FormShow()
{
    // Only a screen that has shown nothing yet searches itself; a dashboard already showing a
    // month keeps it.
    if (State == stNone && bbtSearch->isEnabled())
        bbtSearch->click();
}

// Back to choosing a month: the pictures of the last one go.
void TfrmVDI040::AfterCancel()
{
    // Cleared only once the screen is back in stNone, so the clicks and the key figures cannot use
    // stale data.
    if (State != stNone)
        return;
    for (Charts::ChartPanel* panel : m_panels)
        panel->clear();
    for (QLabel* label : lblKeyFigures)
        label->clear();
    m_month = QDate();
    m_trend = Trend();
    m_top = TopExpenses();
    m_balances.clear();
}

void TfrmVDI040::DoSearch()
{
    const QDate chosen = dtpMonth->date();
    m_month = FirstDayOfMonth(chosen);
    const QString month = m_month.toString(QStringLiteral("yyyyMM"));
    const QString stem = QStringLiteral("VDI040_") + month;

    m_trend = LoadTrend(month);
    m_top = LoadTopExpenses(month);
    // the current month's balances stop at today
    const QDate today = QDate::currentDate();
    // Today 2024-05-14 with May searched gives 2024-05-14; April searched gives 2024-04-30.
    const QDate through = FirstDayOfMonth(today) == m_month ? today : LastDayOfMonth(m_month);
    // A non-empty text from the database skips the balance load, and it is shown in the status
    // line instead of the usual message.
    const QString refusal = RunQueryRow(QStringLiteral("SELECT pk_v_ledger.daily_refusal()")).value(0).toString();
    m_balances = refusal.isEmpty() ? LoadBalances(m_month, through) : QList<BalanceLine>();
    // openBalanceDay relies on this flag to tell the cash line from a bank line.
    m_cashShown = !m_balances.isEmpty() && m_balances.first().cash;

    if (m_trend.current.isEmpty()) {
        m_panels[TrendChart]->clear();
    } else {
        Charts::BarsAndLines trend = StatementCharts::TrendChart(m_trend);
        // The handlers capture this and read the members when clicked, so a later search changes
        // what they open.
        trend.barClicked = [this](int set, int category) { openMonth(set, category); };
        m_panels[TrendChart]->draw([trend](QChart* chart) { Charts::BuildBarsAndLines(chart, trend); });
    }
    if (m_balances.isEmpty()) {
        m_panels[BalanceChart]->clear();
    } else {
        Charts::DailyLines lines = StatementCharts::BalanceChart(m_balances, m_month);
        lines.lineClicked = [this](int line, int day) { openBalanceDay(line, day); };
        m_panels[BalanceChart]->draw([lines](QChart* chart) { Charts::BuildDailyLines(chart, lines); });
    }
    for (const bool term : {false, true}) {
        const QList<RankedAccount>& accounts = term ? m_top.term : m_top.month;
        Charts::ChartPanel* panel = m_panels[term ? TopTermChart : TopMonthChart];
        if (accounts.isEmpty()) {
            panel->clear();
            continue;
        }
        Charts::Ranking ranking = RankingChart(accounts, term ? QStringLiteral("당기 누계") : QStringLiteral("당월"));
        ranking.itemClicked = [this, term](int item) { openAccount(term, item); };
        panel->draw([ranking](QChart* chart) { Charts::BuildRanking(chart, ranking); });
    }
    // The forecast is drawn on every search, with no empty check as the other charts have.
    const Funds::ForecastInput input = Funds::LoadForecastInput(m_month);
    const Charts::CashFlow flow = Funds::ForecastChart(Funds::BuildForecast(input), input.days);
    m_panels[ForecastChart]->draw([flow](QChart* chart) { Charts::BuildCashFlow(chart, flow); });

    const QList<std::pair<QString, QString>> figures = keyFigures();
    // keyFigures always returns four entries, one for each label.
    for (int i = 0; i < 4; ++i)
        lblKeyFigures[i]->setText(figures[i].first + QLatin1Char('\n') + figures[i].second);
    const QString names[ChartCount] = {QStringLiteral("_trend"), QStringLiteral("_balances"),
                                       QStringLiteral("_top_month"), QStringLiteral("_top_term"),
                                       QStringLiteral("_forecast")};
    // RecordCount runs from 0 to 5; at 0, RefreshButtons disables PDF and PNG.
    RecordCount = 0;
    for (int i = 0; i < ChartCount; ++i) {
        // For example, VDI040_202405_trend.png.
        m_panels[i]->setFileName(stem + names[i] + QStringLiteral(".png"));
        RecordCount += m_panels[i]->isEmpty() ? 0 : 1;
    }
    RefreshButtons();
    // The refusal message wins; next comes a month outside every registered term, which leaves the
    // trend empty.
    if (!refusal.isEmpty())
        ShowStatus(refusal);
    else if (m_trend.current.isEmpty())
        ShowStatus(QStringLiteral("조회월(%1)이 등록된 기수에 속하지 않습니다.").arg(m_month.toString(QStringLiteral("yyyy-MM"))));
    else
        ShowStatus(QStringLiteral("%1 경영 현황을 조회하였습니다.").arg(m_month.toString(QStringLiteral("yyyy-MM"))));
}

QList<std::pair<QString, QString>> TfrmVDI040::keyFigures() const
{
    QList<std::pair<QString, QString>> figures;
    const QString none = QStringLiteral("-");
    if (!m_trend.current.isEmpty()) {
        // The trend runs through the month searched, so its last entry is that month.
        const TrendMonth& now = m_trend.current.last();
        // The same position in the previous term is used, so the third month of the term is
        // compared with previous[2].
        const int place = int(m_trend.current.size()) - 1;
        // a month still running is not set against a whole one
        const bool whole = LastDayOfMonth(m_month) < QDate::currentDate();
        // If the month is not whole, or the previous term is shorter, a default TrendMonth stands
        // in. Net income never gets a change.
        const TrendMonth before = whole && place < m_trend.previous.size() ? m_trend.previous[place] : TrendMonth();
        figures << std::pair{QStringLiteral("당월 매출"), Charts::WonText(now.sales) + change(now.sales, before.sales)}
                << std::pair{QStringLiteral("당월 비용"), Charts::WonText(now.expenses) + change(now.expenses, before.expenses)}
                << std::pair{QStringLiteral("당월 순이익"), Charts::WonText(now.netIncome)};
    } else {
        figures << std::pair{QStringLiteral("당월 매출"), none} << std::pair{QStringLiteral("당월 비용"), none}
                << std::pair{QStringLiteral("당월 순이익"), none};
    }
    if (!m_balances.isEmpty()) {
        qint64 total = 0;
        // Adds each line's balance on its last loaded day.
        for (const BalanceLine& line : m_balances)
            total += line.balances.last();
        // The date is the month's first day plus the number of daily values less one, so 14 values
        // give the 14th.
        const QDate last = m_month.addDays(m_balances.first().balances.size() - 1);
        figures << std::pair{QStringLiteral("현금·예금"), Charts::WonText(total) + last.toString(QStringLiteral(" (M월 d일)"))};
    } else {
        figures << std::pair{QStringLiteral("현금·예금"), none};
    }
    return figures;
}

QString TfrmVDI040::keyFiguresText() const
{
    QStringList parts;
    for (const auto& [caption, value] : keyFigures())
        parts << caption + QLatin1Char(' ') + value;
    return parts.join(QStringLiteral("  |  "));
}

void TfrmVDI040::openMonth(int barSet, int category)
{
    // An empty month means the click fell on no month, and nothing opens.
    const QString month = TrendMonthOf(m_trend, barSet, category);
    if (month.isEmpty())
        return;
    // The month's first and last days are handed to VDI020 before it opens.
    const QDate first = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    HandOver::HandFromDate = first.toString(Qt::ISODate);
    HandOver::HandToDate = LastDayOfMonth(first).toString(Qt::ISODate);
    OpenProgramById(QStringLiteral("VDI020"));
}

void TfrmVDI040::openAccount(bool term, int item)
{
    const QList<RankedAccount>& accounts = term ? m_top.term : m_top.month;
    // The term start comes from the trend, so an empty trend stops the drill-down as well as a bad
    // index.
    if (item < 0 || item >= accounts.size() || m_trend.current.isEmpty())
        return;
    // A term bar spans from the first month of the term to the end of the searched month; a month
    // bar spans only the searched month.
    const QDate from = term ? QDate::fromString(m_trend.current.first().month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"))
                            : m_month;
    HandOver::HandAcctCode = accounts[item].code;
    HandOver::HandFromDate = from.toString(Qt::ISODate);
    HandOver::HandToDate = LastDayOfMonth(m_month).toString(Qt::ISODate);
    OpenProgramById(QStringLiteral("VCI070"));
}

void TfrmVDI040::openBalanceDay(int line, int day)
{
    const QDate date(m_month.year(), m_month.month(), day);
    // A day that does not exist in the month, such as 31 in April, does nothing.
    if (!date.isValid())
        return;
    HandOver::HandFromDate = date.toString(Qt::ISODate);
    HandOver::HandToDate = date.toString(Qt::ISODate);
    OpenProgramById(m_cashShown && line == 0 ? QStringLiteral("VCI050") : QStringLiteral("VCI020"));
}

void TfrmVDI040::DoPrint()
{
    printPage();
}

void TfrmVDI040::DoPreview()
{
    printPage();
}

void TfrmVDI040::fillPage(TfrmVDI041& layout) const
{
    QList<const Charts::ChartPanel*> charts;
    for (Charts::ChartPanel* panel : m_panels)
        charts << panel;
    // The page gets its caption, the one-line key figures and all five panels in enum order.
    layout.setPage(QStringLiteral("조회월 : ") + m_month.toString(QStringLiteral("yyyy년 MM월")), keyFiguresText(), charts);
}

void TfrmVDI040::printPage()
{
    TfrmVDI041 layout;
    fillPage(layout);
    layout.Prepare();
    layout.PrintOrPreview(PreviewFlag, this);
}

void TfrmVDI040::RefreshButtons()
{
    TfrmZQI030::RefreshButtons();
    // PDF and PNG need a browsed result with at least one drawn chart.
    const bool shown = State == stBrowse && RecordCount > 0;
    if (bbtPdf)
        bbtPdf->setEnabled(shown);
    if (bbtPng)
        bbtPng->setEnabled(shown);
}

// The printed page straight into a file.
void TfrmVDI040::bbtPdfClick()
{
    // Before any search there is no month, and nothing is saved.
    if (!m_month.isValid())
        return;
    const QString path = DialogService::instance().saveFileName(
        this, QStringLiteral("PDF 저장"), QStringLiteral("VDI040_") + m_month.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".pdf"),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    TfrmVDI041 layout;
    fillPage(layout);
    if (!layout.SaveAsPdf(path)) {
        ShowError(QStringLiteral("PDF 파일을 저장하지 못했습니다.\r") + path);
        return;
    }
    ShowStatus(QStringLiteral("PDF 파일을 저장하였습니다. ") + path);
}
