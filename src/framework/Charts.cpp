/*
 * Builds Qt Charts figures of won amounts (bars with lines, daily lines, a horizontal ranking and
 * a daily cash flow) and hosts them in ChartPanel. Every Build function starts from reset(),
 * tracks the lowest and highest plotted values, and finishes by attaching its series to a category
 * or day axis and to a round-stepped amount axis from amountAxis. All but the cash flow divide
 * amounts by the unit from UnitFor. Hover signals show tooltips with unscaled amounts, and click
 * callbacks receive indices in the caller's order. ChartPanel keeps the last builder so render()
 * can rebuild the same chart off screen; clear() drops it.
 */
#include "framework/Charts.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace Charts {

namespace {

QFont chartFont(double pointDelta, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() + pointDelta));
    font.setBold(bold);
    return font;
}

QString grouped(qint64 value)
{
    // A fixed English locale always puts commas between thousands: 1234567 gives "1,234,567"
    // whatever the system locale is.
    return QLocale(QLocale::English).toString(value);
}

// A fresh chart in the screens' fonts: no series, no axes, the legend at
// the bottom, little room lost at the edges.
void reset(QChart* chart)
{
    // removeAllSeries deletes the series, but a removed axis is only released by the chart, so
    // each axis is deleted here.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    // room at the right for the last label of an amount axis along the bottom
    chart->setMargins(QMargins(2, 2, 14, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setTitleFont(chartFont(0, true));
    chart->legend()->setFont(chartFont(-1));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(true);
}

void styleAxis(QAbstractAxis* axis)
{
    axis->setLabelsFont(chartFont(-1.5));
    axis->setTitleFont(chartFont(-1.5));
}

qint64 largestMagnitude(const QList<Series>& series)
{
    qint64 largest = 0;
    for (const Series& s : series)
        for (qint64 v : s.values)
            largest = std::max(largest, v < 0 ? -v : v);
    return largest;
}

// An amount axis over [low, high] (in the unit) with five or so round
// steps, labelled with separators, and the unit as its title.
QCategoryAxis* amountAxis(double low, double high, const AmountUnit& unit)
{
    // Widening the range to include zero keeps bars standing on a zero baseline.
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    // Example: an all-zero range 0..0 becomes 0..1, so raw stays positive and log10 stays finite.
    if (high - low < 1)
        high = low + 1;
    // Worked example: low 0, high 730 gives raw 146 and magnitude 100. Factor 1 gives 100, below
    // 146, and factor 2 gives step 200, so first is 0, last is 800, and the labels run 0, 200,
    // 400, 600, 800.
    const double raw = (high - low) / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= raw)
            break;
    }
    // Amounts in the unit are whole, so steps are at least 1: a range of 0..1 gives raw 0.2 and
    // step 0.2, which is raised to 1.
    step = std::max(step, 1.0);
    const double first = std::floor(low / step) * step;
    const double last = std::ceil(high / step) * step;
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The start value sits a thousandth of a step below first, so the first label's end value,
    // first itself, lies above the start.
    axis->setStartValue(first - step / 1000);
    // The half-step slack keeps the last label despite rounding drift in the repeated additions.
    for (double v = first; v <= last + step / 2; v += step)
        axis->append(grouped(qint64(std::llround(v))), v);
    axis->setRange(first, last);
    axis->setTitleText(unit.caption);
    styleAxis(axis);
    return axis;
}

// Days 1..days of a month, every fifth day labelled.
QValueAxis* dayAxisOf(int days)
{
    auto* axis = new QValueAxis;
    // Half-day margins place day 1 and the last day inside the plot rather than on its edges.
    axis->setRange(0.5, days + 0.5);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0 with an interval of 5, ticks fall on days 5, 10, 15 and so on.
    axis->setTickAnchor(0);
    axis->setTickInterval(5);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(QStringLiteral("일"));
    styleAxis(axis);
    return axis;
}

void showTip(const QString& text)
{
    QToolTip::showText(QCursor::pos(), text);
}

void colour(QBarSet* set, const QColor& color)
{
    // An invalid colour leaves the theme's colour in place.
    if (color.isValid()) {
        set->setColor(color);
        set->setBorderColor(color.darker(115));
    }
}

}  // namespace

QString WonText(qint64 won)
{
    return grouped(won) + QStringLiteral("원");
}

AmountUnit UnitFor(qint64 largestMagnitude)
{
    // Example: a largest magnitude of 12,000,000 puts amounts in millions (12), while 9,999,999
    // stays in won.
    if (largestMagnitude >= 10'000'000)
        return {1'000'000, QStringLiteral("(단위: 백만원)")};
    return {1, QStringLiteral("(단위: 원)")};
}

void BuildBarsAndLines(QChart* chart, const BarsAndLines& figures)
{
    reset(chart);
    // Bars and lines share one amount axis, so the unit comes from the larger magnitude of the
    // two.
    const AmountUnit unit = UnitFor(std::max(largestMagnitude(figures.bars), largestMagnitude(figures.lines)));
    double low = 0, high = 0;
    auto* bars = new QBarSeries;
    for (int i = 0; i < figures.bars.size(); ++i) {
        const Series& s = figures.bars[i];
        auto* set = new QBarSet(s.name);
        for (qint64 v : s.values) {
            set->append(v / unit.divisor);
            low = std::min(low, v / unit.divisor);
            high = std::max(high, v / unit.divisor);
        }
        colour(set, s.color);
        // The lambda captures the series and the figures by value, so its tooltip still works
        // after the caller's data is gone, and it shows the unscaled amount.
        QObject::connect(set, &QBarSet::hovered, set, [s, figures](bool on, int index) {
            if (on && index >= 0 && index < s.values.size())
                showTip(s.name + QStringLiteral(" ") + figures.categories.value(index) + QStringLiteral(": ")
                        + WonText(s.values[index]));
        });
        if (figures.barClicked)
            QObject::connect(set, &QBarSet::clicked, set, [i, click = figures.barClicked](int index) { click(i, index); });
        bars->append(set);
    }
    chart->addSeries(bars);
    auto* categories = new QBarCategoryAxis;
    categories->append(figures.categories);
    styleAxis(categories);
    QList<QLineSeries*> lines;
    for (const Series& s : figures.lines) {
        auto* line = new QLineSeries;
        line->setName(s.name);
        for (int i = 0; i < s.values.size(); ++i) {
            // Points at x = 0, 1, 2 match the bar category positions, so each line point sits over
            // its category's bars.
            line->append(i, s.values[i] / unit.divisor);
            low = std::min(low, s.values[i] / unit.divisor);
            high = std::max(high, s.values[i] / unit.divisor);
        }
        QPen pen(s.color.isValid() ? s.color : line->pen().color(), 2.5);
        // A line whose name is listed in dashed is drawn dashed.
        if (figures.dashed.contains(s.name))
            pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        line->setPointsVisible(true);
        QObject::connect(line, &QLineSeries::hovered, line, [s, figures](const QPointF& point, bool on) {
            // hovered reports a position, and rounding it gives the nearest category index.
            const int index = qRound(point.x());
            if (on && index >= 0 && index < s.values.size())
                showTip(s.name + QStringLiteral(" ") + figures.categories.value(index) + QStringLiteral(": ")
                        + WonText(s.values[index]));
        });
        chart->addSeries(line);
        lines << line;
    }
    // The axis is built only after both loops, so low and high cover bars and lines alike.
    QCategoryAxis* amounts = amountAxis(low, high, unit);
    // Series can attach only to axes already added to the chart, so the axes are added first.
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    bars->attachAxis(categories);
    bars->attachAxis(amounts);
    for (QLineSeries* line : lines) {
        line->attachAxis(categories);
        line->attachAxis(amounts);
    }
}

void BuildDailyLines(QChart* chart, const DailyLines& figures)
{
    reset(chart);
    const AmountUnit unit = UnitFor(largestMagnitude(figures.lines));
    double low = 0, high = 0;
    QList<QLineSeries*> lines;
    for (int n = 0; n < figures.lines.size(); ++n) {
        const Series& s = figures.lines[n];
        // firstDay defaults to 1 when it has no entry for line n. Example: a firstDay of 8 starts
        // the loop at index 7, plotted as day 8, and leaves out days 1 to 7.
        const int first = figures.firstDay.value(n, 1);
        auto* line = new QLineSeries;
        line->setName(s.name);
        // Values beyond figures.days are dropped, as are days beyond the values.
        for (int i = first - 1; i < s.values.size() && i < figures.days; ++i) {
            line->append(i + 1, s.values[i] / unit.divisor);
            low = std::min(low, s.values[i] / unit.divisor);
            high = std::max(high, s.values[i] / unit.divisor);
        }
        QPen pen(s.color.isValid() ? s.color : line->pen().color(), 2.5);
        line->setPen(pen);
        line->setPointsVisible(true);
        QObject::connect(line, &QLineSeries::hovered, line, [s](const QPointF& point, bool on) {
            const int day = qRound(point.x());
            // day is 1-based, so values[day - 1] is that day's amount.
            if (on && day >= 1 && day <= s.values.size())
                showTip(QStringLiteral("%1 %2일: ").arg(s.name).arg(day) + WonText(s.values[day - 1]));
        });
        if (figures.lineClicked)
            QObject::connect(line, &QLineSeries::clicked, line,
                             [n, days = figures.days, click = figures.lineClicked](const QPointF& point) {
                                 // The clicked position is rounded and clamped into 1..days before
                                 // it reaches the callback.
                                 click(n, std::clamp(int(std::lround(point.x())), 1, days));
                             });
        chart->addSeries(line);
        lines << line;
    }
    // This replaces reset()'s legend font with a smaller one.
    chart->legend()->setFont(chartFont(-2));
    QValueAxis* dayAxis = dayAxisOf(figures.days);
    QCategoryAxis* amounts = amountAxis(low, high, unit);
    chart->addAxis(dayAxis, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    for (QLineSeries* line : lines) {
        line->attachAxis(dayAxis);
        line->attachAxis(amounts);
    }
}

void BuildRanking(QChart* chart, const Ranking& figures)
{
    reset(chart);
    chart->legend()->setVisible(false);
    // The values are wrapped in one nameless series so that largestMagnitude can choose the unit.
    const AmountUnit unit = UnitFor(largestMagnitude({Series{QString(), figures.values, QColor()}}));
    const int count = int(figures.values.size());
    // Qt draws the first category at the bottom: the largest goes last
    auto* set = new QBarSet(figures.setName);
    QStringList labels;
    double high = 0;
    // Reversed order: values for A, B and C are appended as C, B, A, so A, listed first, is drawn
    // at the top.
    for (int i = count - 1; i >= 0; --i) {
        set->append(figures.values[i] / unit.divisor);
        high = std::max(high, figures.values[i] / unit.divisor);
        // labels must differ; a repeated name gets a blank more
        QString label = figures.labels.value(i);
        // Example: two items named "X" become "X" and "X " because the category axis needs
        // distinct labels; tooltips still use the original names.
        while (labels.contains(label))
            label += QLatin1Char(' ');
        labels << label;
    }
    colour(set, QColor(0x3B, 0x6E, 0xA5));
    QObject::connect(set, &QBarSet::hovered, set, [figures, count](bool on, int index) {
        // Bar indices refer to the reversed set and are mapped back: with 3 items, bar index 0 is
        // item 2.
        const int item = count - 1 - index;
        if (on && item >= 0 && item < count)
            showTip(figures.labels.value(item) + QStringLiteral(": ") + WonText(figures.values[item]));
    });
    if (figures.itemClicked)
        QObject::connect(set, &QBarSet::clicked, set, [count, click = figures.itemClicked](int index) {
            click(count - 1 - index);
        });
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(labels);
    styleAxis(names);
    QCategoryAxis* amounts = amountAxis(0, high, unit);
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(amounts, Qt::AlignBottom);
    series->attachAxis(names);
    series->attachAxis(amounts);
}

void BuildCashFlow(QChart* chart, const CashFlow& figures)
{
    reset(chart);
    QStringList days;
    // Labels "1" to days for the hidden category axis that the bars stand on.
    for (int d = 1; d <= figures.days; ++d)
        days << QString::number(d);
    auto* bars = new QBarSeries;
    double low = 0, high = 0;
    const QList<Series> flows = {Series{figures.receiptsName, figures.receipts, QColor(0x3B, 0x6E, 0xA5)},
                                 Series{figures.paymentsName, figures.payments, QColor(0xD9, 0x6B, 0x3B)}};
    for (const Series& s : flows) {
        auto* set = new QBarSet(s.name);
        for (int d = 0; d < figures.days; ++d) {
            // QList::value gives 0 for a missing day, so a short list is plotted as zeros.
            const qint64 v = s.values.value(d);
            // Amounts are plotted as given, with no divisor; figures.unit supplies only captions.
            set->append(double(v));
            high = std::max(high, double(v));
            low = std::min(low, double(v));
        }
        colour(set, s.color);
        QObject::connect(set, &QBarSet::hovered, set, [s, unit = figures.unit](bool on, int index) {
            if (on && index >= 0 && index < s.values.size())
                showTip(QStringLiteral("%1일 %2: %3 %4").arg(index + 1).arg(s.name, grouped(s.values[index]),
                                                               unit.caption));
        });
        bars->append(set);
    }
    chart->addSeries(bars);
    auto* line = new QLineSeries;
    line->setName(figures.balanceName);
    double balanceLow = 0, balanceHigh = 0;
    for (int d = 0; d < figures.days; ++d) {
        const double v = double(figures.balance.value(d));
        // The point for index d is plotted at d + 1, so it falls on its day on the day axis.
        line->append(d + 1, v);
        balanceLow = std::min(balanceLow, v);
        balanceHigh = std::max(balanceHigh, v);
    }
    line->setPen(QPen(QColor(0x2E, 0x8B, 0x57), 2.5));
    line->setPointsVisible(true);
    QObject::connect(line, &QLineSeries::hovered, line, [figures](const QPointF& point, bool on) {
        // The hovered x is a day number, and subtracting 1 gives its index in balance.
        const int index = qRound(point.x()) - 1;
        if (on && index >= 0 && index < figures.balance.size())
            showTip(QStringLiteral("%1일 %2: %3 %4").arg(index + 1).arg(figures.balanceName,
                                                           grouped(figures.balance[index]), figures.unit.caption));
    });
    chart->addSeries(line);

    // the bars stand on their categories (not shown), the line and the day
    // labels on a day axis of the same span
    auto* categories = new QBarCategoryAxis;
    categories->append(days);
    // The category axis only places the bars, and the day axis beneath it shows the labels.
    categories->setVisible(false);
    QValueAxis* dayAxis = dayAxisOf(figures.days);
    QCategoryAxis* flowAxis = amountAxis(low, high, figures.unit);
    flowAxis->setTitleText(figures.receiptsName + QStringLiteral("·") + figures.paymentsName);
    // The balance has its own range on a right-hand axis, independent of the flows' axis.
    QCategoryAxis* balanceAxis = amountAxis(balanceLow, balanceHigh, figures.unit);
    balanceAxis->setTitleText(figures.balanceName + QStringLiteral(" ") + figures.unit.caption);
    chart->legend()->setFont(chartFont(-2));
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(dayAxis, Qt::AlignBottom);
    chart->addAxis(flowAxis, Qt::AlignLeft);
    chart->addAxis(balanceAxis, Qt::AlignRight);
    bars->attachAxis(categories);
    bars->attachAxis(flowAxis);
    line->attachAxis(dayAxis);
    line->attachAxis(balanceAxis);
}

ChartPanel::ChartPanel(const QString& name, const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    setObjectName(name);
    // The view starts with a placeholder chart, which clear() immediately replaces.
    m_view = new QChartView(new QChart);
    m_view->setObjectName(name + QStringLiteral("View"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(200, 150);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* save = menu.addAction(QStringLiteral("PNG 파일로 저장..."));
        // Saving is offered only when isEmpty() is false.
        save->setEnabled(!isEmpty());
        if (menu.exec(m_view->mapToGlobal(at)) == save)
            savePng();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    clear();
}

QChart* ChartPanel::chart() const
{
    return m_view->chart();
}

void ChartPanel::draw(std::function<void(QChart*)> builder)
{
    // The builder is kept so that render() can rebuild the same chart at another size.
    m_builder = std::move(builder);
    auto* chart = new QChart;
    m_builder(chart);
    chart->setTitle(m_title);
    replaceChart(chart);
}

// The view owns the chart it shows but not the one it showed before.
void ChartPanel::replaceChart(QChart* chart)
{
    // The old chart is deleted only after the view has switched to the new one.
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}

void ChartPanel::clear()
{
    // With no builder, render() also draws the "no data" placeholder.
    m_builder = nullptr;
    auto* chart = new QChart;
    reset(chart);
    chart->legend()->setVisible(false);
    chart->setTitle(m_title + QStringLiteral(" - 자료 없음"));
    replaceChart(chart);
}

QImage ChartPanel::render(const QSize& size, qreal scale) const
{
    // A fresh chart is built, so the one on screen is left untouched.
    auto* chart = new QChart;
    if (m_builder) {
        m_builder(chart);
        chart->setTitle(m_title);
    } else {
        reset(chart);
        chart->legend()->setVisible(false);
        chart->setTitle(m_title + QStringLiteral(" - 자료 없음"));
    }
    // drawn from a scene of its own, laid out at once, never on the screen
    QGraphicsScene scene;
    // The scene takes ownership of the chart and deletes it when the scene goes out of scope on
    // return.
    scene.addItem(chart);
    chart->resize(size);
    // Processing the layout request now lays the chart out before painting, without waiting for
    // the event loop.
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
    // The image is in device pixels: size 400x300 at scale 2 gives 800x600, while painting uses
    // logical coordinates.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    scene.render(&painter, area, area);
    painter.end();
    return image;
}

bool ChartPanel::savePng()
{
    if (isEmpty())
        return false;
    QString path = DialogService::instance().saveFileName(this, QStringLiteral("PNG 저장"), m_fileName,
                                                          QStringLiteral("PNG (*.png)"));
    if (path.isEmpty())
        return false;
    // Example: "chart" becomes "chart.png", while "chart.PNG" is kept as it is.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!render(m_view->size()).save(path, "PNG")) {
        ShowError(QStringLiteral("PNG 파일을 저장하지 못했습니다.\r") + path);
        return false;
    }
    // saved is emitted only after the file has been written.
    emit saved(path);
    return true;
}

}  // namespace Charts
