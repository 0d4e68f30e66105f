/*
 * Lays out the printed dashboard page on the print frame. The constructor sets the title and
 * program ID, shows the footer rule, and fills a summary band that takes the rest of the page.
 * That band holds a key-figures line and, for each box from ChartBoxes, an image with a thin frame
 * drawn over the same rectangle. setPage runs after construction: it fills the condition and key
 * figures, then renders each chart at its box's size in pixels. Chart i goes into box i, so the
 * caller's list order decides which chart lands in which box.
 */
#include "screens/statements/VDI041.h"
#include "framework/Charts.h"

namespace {

// Height in millimetres of the key-figures line at the top of the band; the chart rows start one
// millimetre below it.
constexpr double kKeyFiguresHeight = 6;
// Space in millimetres between neighbouring chart boxes, both across and down.
constexpr double kGap = 2;
// A chart's box in millimetres drawn at this many pixels per millimetre
// keeps the screen's font sizes true on paper (96 pixels an inch).
constexpr double kPixelsPerMm = 96.0 / 25.4;

}  // namespace

TfrmVDI041::TfrmVDI041() : TfrmZZP020(QStringLiteral("frmVDI041"))
{
    qrlTitle->setText(QStringLiteral("경  영  현  황"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVDI041"));
    qrsFooterRule->visible = true;

    // the rest of the page between the title band and the footer
    const double height = paperSize().height() - margins().top() - margins().bottom() - qrbHeader->height
        - qrbFooter->height - 1;
    // The summary band is given the whole remaining height, and ChartBoxes divides that same
    // height between the two chart rows.
    qrbSummary = band(Band::Summary, height);
    qrbSummary->font = ReportFont(QStringLiteral("굴림"), 9);
    const double width = contentWidth();
    qrlKeyFigures = qrbSummary->addLabel(QStringLiteral("qrlKeyFigures"), QRectF(0, 0, width, kKeyFiguresHeight),
                                         QString(), Qt::AlignLeft | Qt::AlignVCenter);
    // The key figures are one free-form line, so long text is shrunk to fit the full width rather
    // than cut off.
    qrlKeyFigures->shrinkToFit = true;
    // Each box gets an empty image to be filled by setPage and a 0.2-wide frame over the same
    // rectangle; the images are kept in box order in qriCharts.
    const QList<QRectF> boxes = ChartBoxes(width, height);
    for (int i = 0; i < boxes.size(); ++i) {
        ReportElement* image = qrbSummary->addImage(QStringLiteral("qriChart%1").arg(i + 1), boxes[i], QImage());
        qrbSummary->addRect(QStringLiteral("qrsChart%1").arg(i + 1), boxes[i], QColor(), 0.2);
        qriCharts << image;
    }
}

QList<QRectF> TfrmVDI041::ChartBoxes(double width, double height)
{
    // Worked example for a 270 by 180 band: top is 7, each row is (180 - 7 - 2) / 2 = 85.5 and a
    // third is (270 - 4) / 3 ≈ 88.67. The first box spans two thirds plus one gap (≈179.33 wide),
    // and the second starts at ≈181.33 and ends at 270. The lower row starts at 7 + 85.5 + 2 =
    // 94.5 and holds three one-third boxes.
    const double top = kKeyFiguresHeight + 1;
    const double rowHeight = (height - top - kGap) / 2;
    const double third = (width - 2 * kGap) / 3;
    const double lower = top + rowHeight + kGap;
    return {QRectF(0, top, 2 * third + kGap, rowHeight), QRectF(2 * (third + kGap), top, third, rowHeight),
            QRectF(0, lower, third, rowHeight), QRectF(third + kGap, lower, third, rowHeight),
            QRectF(2 * (third + kGap), lower, third, rowHeight)};
}

void TfrmVDI041::setPage(const QString& condition, const QString& keyFigures,
                         const QList<const Charts::ChartPanel*>& charts)
{
    qrlCondition->setText(condition);
    qrlKeyFigures->setText(keyFigures);
    for (int i = 0; i < qriCharts.size(); ++i) {
        ReportElement* image = qriCharts[i];
        // The box size in millimetres becomes pixels at 96 per inch; for example, a 90 mm wide box
        // renders 340 pixels wide (90 × 3.7795 ≈ 340.2, rounded).
        const QSize pixels(qRound(image->geometry.width() * kPixelsPerMm), qRound(image->geometry.height() * kPixelsPerMm));
        // A chart list that is shorter than the boxes, or a null entry, leaves that box with an
        // empty image, so stale output from an earlier page never stays.
        image->image = i < charts.size() && charts[i] ? charts[i]->render(pixels, 2.5) : QImage();
    }
}
