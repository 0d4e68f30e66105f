#pragma once
#include "framework/ZZP020.h"
#include <QList>

namespace Charts {
class ChartPanel;
}

// The printed management dashboard: one A4 landscape page of the print
// frame with the month searched, the month's key figures on one line, and
// the dashboard's charts drawn again at the size of their boxes (the trend
// and the balances on top, the two expense rankings and the cash-flow
// forecast below).
//
//     TfrmVDI041 layout;
//     layout.setPage(condition, keyFigures, {trend, balances, topMonth, topTerm, forecast});
//     layout.Prepare();
//     layout.PrintOrPreview(PreviewFlag, screen);
class TfrmVDI041 : public TfrmZZP020 {
public:
    TfrmVDI041();

    // The boxes of the charts on the page, in millimetres of the summary band.
    static QList<QRectF> ChartBoxes(double width, double height);
    void setPage(const QString& condition, const QString& keyFigures, const QList<const Charts::ChartPanel*>& charts);

    Band* qrbSummary;
    ReportElement* qrlKeyFigures;
    QList<ReportElement*> qriCharts;
};
