#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QChart;
class QChartView;

// The pictures of the books, drawn with Qt Charts in one way for every
// screen: the screens' font, Korean captions, amounts in won with
// separators (an axis in 백만원 once its figures reach ten million), and the
// same builders for the screen, its PNG file and its printed page. A screen
// gives a ChartPanel the figures through one of the builders below; the
// panel can draw the same chart again at any size for printing.
namespace Charts {

// "1,234,567원"
QString WonText(qint64 won);

// How an amount axis shows its figures: in won, or in millions of won.
struct AmountUnit {
    double divisor = 1;
    QString caption;  // "(단위: 원)" or "(단위: 백만원)"
};
AmountUnit UnitFor(qint64 largestMagnitude);

// One named run of amounts (a bar set or a line).
struct Series {
    QString name;
    QList<qint64> values;
    QColor color;  // invalid: the theme's
};

// Bars per category with lines over the same categories (the lines drawn
// dashed when `dashed` names them). A click on a bar reports the bar set
// and the category.
struct BarsAndLines {
    QStringList categories;
    QList<Series> bars;
    QList<Series> lines;
    QStringList dashed;
    std::function<void(int barSet, int category)> barClicked;
};
void BuildBarsAndLines(QChart* chart, const BarsAndLines& figures);

// One line per series over the days 1..days of a month (values[i] is day
// i + 1; a series may start later: its first `firstDay - 1` days are left
// out). A click on a line reports the series and the day nearest the point.
struct DailyLines {
    int days = 31;
    QList<Series> lines;
    QList<int> firstDay;  // per line; empty: every line starts on day 1
    std::function<void(int line, int day)> lineClicked;
};
void BuildDailyLines(QChart* chart, const DailyLines& figures);

// Horizontal bars, the first item at the top. A click reports the item.
struct Ranking {
    QStringList labels;
    QList<qint64> values;
    QString setName;
    std::function<void(int item)> itemClicked;
};
void BuildRanking(QChart* chart, const Ranking& figures);

// A month of cash flows: the day's receipts and payments as bars, the
// balance carried forward as a line on an axis of its own, all figures in
// the unit given (the forecast is kept in millions).
struct CashFlow {
    int days = 31;
    QList<qint64> receipts;
    QList<qint64> payments;
    QList<qint64> balance;
    QString receiptsName = QStringLiteral("수입");
    QString paymentsName = QStringLiteral("지출");
    QString balanceName = QStringLiteral("잔액");
    AmountUnit unit;
};
void BuildCashFlow(QChart* chart, const CashFlow& figures);

// A chart on a screen: its view, the builder that drew it (so that it can
// be drawn again for a page), PNG saving through the dialog service (also
// from its context menu).
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChartPanel(const QString& name, const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    // The name the PNG file dialog proposes.
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    // Draws the chart anew from a builder (one of the Build functions with
    // its figures).
    void draw(std::function<void(QChart*)> builder);
    // Nothing to draw: the title followed by " - 자료 없음".
    void clear();
    bool isEmpty() const { return !m_builder; }
    QChart* chart() const;
    QChartView* view() const { return m_view; }

    // The chart drawn again at a size in pixels (scale: device pixels per
    // pixel), on white, for a page or a file.
    QImage render(const QSize& size, qreal scale = 2.0) const;
    // Asks for a file name (proposing fileName()) and writes the chart as
    // shown; false when cancelled or not written (the error is shown).
    bool savePng();

signals:
    void saved(const QString& path);

private:
    void replaceChart(QChart* chart);

    QString m_title;
    QString m_fileName;
    QChartView* m_view;
    std::function<void(QChart*)> m_builder;
};

}  // namespace Charts
