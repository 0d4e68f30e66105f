#pragma once
#include "framework/Charts.h"
#include "framework/ZZS010.h"

class DataGrid;
class QDateEdit;
class QTabWidget;
class RecordSet;

// 일일 자금수지 예측: the DAILY CASH FLOW FORECAST of the plan date's month,
// from the month's plan and the balances of the books, shown in millions
// and printed through VGI096; its chart tab draws the month's collections,
// payments and carried-forward balance by day.
class TfrmVGI095 : public TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmVGI095(QWidget* parent = nullptr);
    RecordSet* records() const { return cdsMain; }
    QDateEdit* planDate() const { return dtpPlanDate; }
    Charts::ChartPanel* chartPanel() const { return pnlChart; }

public slots:
    void bbtSearchClick() override;
    void bbtPrintClick() override;
    void bbtPreviewClick() override;

private:
    void printReport();

    QDateEdit* dtpPlanDate;
    RecordSet* cdsMain;
    DataGrid* rdgMain;
    QTabWidget* pgcMain;
    Charts::ChartPanel* pnlChart;
};
