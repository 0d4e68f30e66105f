/*
 * Predicts daily cash receipts and payments for the month of a chosen date, and shows them as a
 * grid and a chart on two tabs. The constructor defines an in-memory record set with kind, code,
 * label, total and one column per day, and the grid colours rows by kind. A search loads input
 * with LoadForecastInput, builds the forecast with BuildForecast, and copies each forecast line
 * into a record. It then draws the chart from the same forecast. Printing rebuilds the forecast
 * from the current date instead of reading the grid.
 */
#include "screens/funds/VGI095.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/funds/FundForecast.h"
#include "screens/funds/VGI096.h"
#include <QColor>
#include <QDateEdit>
#include <QTabWidget>

using namespace Funds;

TfrmVGI095::TfrmVGI095(QWidget* parent) : TfrmZZS010(QStringLiteral("VGI095"), parent)
{
    setWindowTitle(QStringLiteral("일일 자금수지 예측(VGI095)"));
    dtpPlanDate = Form::NewDateEdit(panSearch, QStringLiteral("dtpPlanDate"));
    Form::Row{Form::Field(QStringLiteral("계획일자"), dtpPlanDate), Form::Stretch()}.attachTo(panSearch);

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    // zero shows blank, as on the printed forecast's empty days
    const QString millions = QStringLiteral("#,#0;-#,#0;");
    QList<FieldDef> fields{FieldDef(QStringLiteral("KIND"), FieldType::Integer),
                           FieldDef(QStringLiteral("CODE"), FieldType::String, 4), FieldDef(QStringLiteral("LABEL"), FieldType::String, 60)};
    QList<GridColumn> columns{GridColumn(QStringLiteral("LABEL"), QStringLiteral("Description"), 170),
                              GridColumn(QStringLiteral("TOTAL"), QStringLiteral("Total"), 60)};
    FieldDef total(QStringLiteral("TOTAL"), FieldType::LargeInt);
    total.displayFormat = millions;
    fields << total;
    for (int d = 1; d <= 31; ++d) {
        FieldDef day(QStringLiteral("D%1").arg(d, 2, 10, QLatin1Char('0')), FieldType::LargeInt);
        day.displayFormat = millions;
        fields << day;
        columns << GridColumn(day.name, QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), 54);
    }
    cdsMain->create(fields);
    rdgMain = new DataGrid;
    rdgMain->setObjectName(QStringLiteral("rdgMain"));
    rdgMain->setEditable(false);
    rdgMain->setRecordSet(cdsMain);
    rdgMain->setColumns(columns);
    // The first two columns, description and total, stay in view while the day columns scroll.
    rdgMain->setFrozenColumns(2);
    rdgMain->setRowBackground([this](int row) -> QVariant {
        const int kind = cdsMain->value(row, QStringLiteral("KIND")).toInt();
        // Subgroup heads are tested before the kind, so a head that is also a total or balance
        // line still shows the darker grey.
        if (IsSubgroupHead(cdsMain->fieldAsString(row, QStringLiteral("CODE"))))
            return QColor(0xC0, 0xC0, 0xC0);
        if (kind == ForecastLine::Total || kind == ForecastLine::Balance)
            return QColor(0xF0, 0xF0, 0xF0);
        return QVariant();
    });
    pnlChart = new Charts::ChartPanel(QStringLiteral("pnlChart"), QStringLiteral("일일 자금수지 예측"));
    pgcMain = new QTabWidget;
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    pgcMain->addTab(rdgMain, QStringLiteral("표"));
    pgcMain->addTab(pnlChart, QStringLiteral("차트"));
    Form::Column{pgcMain}.attachTo(panMain);
}

void TfrmVGI095::bbtSearchClick()
{
    TfrmZZS010::bbtSearchClick();
    const ForecastInput input = LoadForecastInput(dtpPlanDate->date());
    const Forecast forecast = BuildForecast(input);
    // The grid is detached while the set is emptied and refilled, and reattached after moving to
    // the first row.
    cdsMain->disableControls();
    cdsMain->emptyDataSet();
    for (const ForecastLine& line : forecast.lines) {
        // A line without a total stores null in TOTAL.
        QVariantList values{int(line.kind), line.code, line.label, line.hasTotal ? QVariant(line.total) : QVariant()};
        for (int d = 0; d < 31; ++d)
            values << (d < input.days ? QVariant(line.day[d]) : QVariant());
        cdsMain->appendRecord(values);
    }
    cdsMain->first();
    cdsMain->enableControls();
    // For example, a May 2024 plan date names the chart file VGI095_202405.png.
    pnlChart->setFileName(QStringLiteral("VGI095_") + dtpPlanDate->date().toString(QStringLiteral("yyyyMM")) + QStringLiteral(".png"));
    pnlChart->draw([flow = ForecastChart(forecast, input.days)](QChart* chart) { Charts::BuildCashFlow(chart, flow); });
    ShowStatus(QStringLiteral("%1 자금수지를 조회하였습니다.").arg(dtpPlanDate->date().toString(QStringLiteral("yyyy-MM"))));
}

void TfrmVGI095::bbtPrintClick()
{
    TfrmZZS010::bbtPrintClick();
    printReport();
}

void TfrmVGI095::bbtPreviewClick()
{
    TfrmZZS010::bbtPreviewClick();
    printReport();
}

void TfrmVGI095::printReport()
{
    // The input is loaded again at print time, so the printout follows the date picker as it is
    // now, even if no search has run.
    const ForecastInput input = LoadForecastInput(dtpPlanDate->date());
    TfrmVGI096 layout;
    layout.setForecast(dtpPlanDate->date(), BuildForecast(input));
    layout.Prepare();
    layout.PrintOrPreview(PreviewFlag, this);
}
