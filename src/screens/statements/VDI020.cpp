/*
 * An income statement screen on the TfrmZQI030 frame, with three tabs: a result grid, a report
 * viewer and a monthly trend chart. A search runs pr_v_vdi020sp for this workstation's IP with the
 * chosen month and the same month a year earlier. It then reads VD020_RPT into the grid, opens the
 * server report with the same IP and period labels, and loads the trend chart. The frame's print
 * and export buttons are hidden. The viewer's pages are saved through the added PDF button, and
 * FormShow can start a search for a month handed over by another screen.
 */
#include "screens/statements/VDI020.h"
#include "common/AppErrors.h"
#include "common/DialogService.h"
#include "common/HandOver.h"
#include "common/Messages.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "framework/print/ReportOutput.h"
#include "framework/print/ReportViewer.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/statements/VDI021.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kTitle = QStringLiteral("손익계산서");

}  // namespace

TfrmVDI020::TfrmVDI020(QWidget* parent) : TfrmZQI030(QStringLiteral("VDI020"), parent)
{
    setWindowTitle(kTitle + QStringLiteral("(VDI020)"));
    // Read only; the report viewer prints in place of the print buttons.
    for (QPushButton* b : {bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview, bbtExcel})
        b->hide();
    panInput->hide();
    // The report is registered before the viewer opens it in a search.
    TfrmVDI021::registerReport();

    DateTimePicker1 = Form::NewDateEdit(panSearch, QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM"));
    Form::Row{Form::Field(QStringLiteral("조회조건"), DateTimePicker1), Form::Stretch()}.attachTo(panSearch);

    bbtPdf = NewStripButton(buttonRow(), panButtons, QStringLiteral("bbtPdf"), QStringLiteral("PDF 저장"), bbtClose);
    connect(bbtPdf, &QPushButton::clicked, this, [this] { bbtPdfClick(); });

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    // The grid is created without a parent and belongs to the tab widget once it is added as a
    // tab.
    rdgMain = Form::NewListGrid(nullptr, cdsMain,
                                {GridColumn(QStringLiteral("ACCT_NAME"), QStringLiteral("계정과목"), 260),
                                 GridColumn(QStringLiteral("D_AMOUNT"), QStringLiteral("당월 금액"), 150),
                                 GridColumn(QStringLiteral("C_AMOUNT"), QStringLiteral("당기 누계"), 150),
                                 GridColumn(QStringLiteral("BD_AMOUNT"), QStringLiteral("전월 금액"), 150),
                                 GridColumn(QStringLiteral("BC_AMOUNT"), QStringLiteral("전기 누계"), 150)},
                                QStringLiteral("rdgMain"));
    rdgMain->setColumnGroup(QStringLiteral("당          기"), {QStringLiteral("D_AMOUNT"), QStringLiteral("C_AMOUNT")});
    rdgMain->setColumnGroup(QStringLiteral("전          기"), {QStringLiteral("BD_AMOUNT"), QStringLiteral("BC_AMOUNT")});
    // Sections and computed lines have no upper account.
    rdgMain->setRowBackground([this](int row) -> QVariant {
        if (cdsMain->isOpen() && cdsMain->fieldAsString(row, QStringLiteral("ACCT_UPCD")).trimmed().isEmpty())
            return QColor(0xC0, 0xC0, 0xC0);
        return QVariant();
    });
    rdvReport = new ReportViewer;
    rdvReport->setObjectName(QStringLiteral("rdvReport"));
    rdvReport->setZoom(PreviewPane::FitWidth);

    pgcMain = new QTabWidget;
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    pgcMain->addTab(rdgMain, QStringLiteral("조회 결과"));
    pgcMain->addTab(rdvReport, QStringLiteral("보고서"));
    pnlTrend = new Charts::ChartPanel(QStringLiteral("pnlTrend"), QStringLiteral("월별 매출·비용·순이익 (당기/전기)"));
    pgcMain->addTab(pnlTrend, QStringLiteral("월별 추이"));
    // A page fitted to the viewer's width is laid out again once the
    // viewer is shown at its real size.
    connect(pgcMain, &QTabWidget::currentChanged, this, [this](int index) {
        if (pgcMain->widget(index) == rdvReport)
            rdvReport->setZoom(rdvReport->zoom());
    });
    Form::Column{pgcMain}.attachTo(panDisp);
}

QString TfrmVDI020::periodLabel(const QDate& end)
{
    // For example, the end of a month is formatted as "yyyy년 MM월 dd일" and followed by "까지".
    return end.toString(QStringLiteral("yyyy년 MM월 dd일")) + QStringLiteral("까지");
}

QDate TfrmVDI020::yearEarlier(const QDate& day)
{
    // This gives the same month one year earlier, with the day clamped to that month's length, so
    // February 29 gives February 28.
    const QDate first(day.year() - 1, day.month(), 1);
    return QDate(first.year(), first.month(), qMin(day.day(), first.daysInMonth()));
}

void TfrmVDI020::DoSearch()
{
    const QDate chosen = DateTimePicker1->date();
    // The period always ends on the last day of the chosen month, whatever day the editor holds.
    const QDate end(chosen.year(), chosen.month(), chosen.daysInMonth());
    const QDate earlierEnd = yearEarlier(end);
    const QString current = end.toString(QStringLiteral("yyyyMM"));
    const QString comparison = earlierEnd.toString(QStringLiteral("yyyyMM"));

    // One run: the rows of this address are replaced whole or not at all.
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // The two months are passed as yyyyMM; the comparison month is the same month of the year
    // before.
    CallProcText(QStringLiteral("pr_v_vdi020sp"), {Session::workstationIp, QStringLiteral("1"), current, comparison});
    tx.commit();

    cdsMain->open(QStringLiteral("SELECT ACCT_CODE, ACCT_NAME, ACCT_UPCD, D_AMOUNT, C_AMOUNT, BD_AMOUNT, BC_AMOUNT, SPRT_ORD\n"
                                 "  FROM VD020_RPT\n"
                                 " WHERE IP_ADDR = :P0\n"
                                 " ORDER BY SPRT_ORD, ACCT_CODE"),
                  {Session::workstationIp});
    SetNumberFormats(*cdsMain);
    // The arguments are kept in m_reportArguments and carry the workstation IP and both period
    // labels, each in square brackets.
    m_reportArguments = QStringLiteral("/rp [") + Session::workstationIp + QStringLiteral("] [") + periodLabel(end)
        + QStringLiteral("] [") + periodLabel(earlierEnd) + QStringLiteral("]  ");
    rdvReport->OpenReport(ReportServer::location(TfrmVDI021::kReportFile), m_reportArguments);
    m_trend = StatementCharts::LoadTrend(current);
    // With no current term, the chart is cleared rather than drawn empty.
    if (m_trend.current.isEmpty()) {
        pnlTrend->clear();
    } else {
        pnlTrend->setFileName(QStringLiteral("VDI020_") + current + QStringLiteral(".png"));
        // The figures are computed once and captured by value, so the panel can redraw without the
        // screen's m_trend.
        pnlTrend->draw([figures = StatementCharts::TrendChart(m_trend)](QChart* chart) {
            Charts::BuildBarsAndLines(chart, figures);
        });
    }
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
}

// Opened on a month (the dashboard's bars): that month's statement.
void TfrmVDI020::FormShow()
{
    QDate month, monthEnd;
    // Without a handed-over period, the screen opens as usual and does not search.
    if (!HandOver::takePeriod(month, monthEnd))
        return;
    DateTimePicker1->setDate(month);
    // The search runs only when the frame allows one at that moment.
    if (bbtSearch->isEnabled())
        bbtSearch->click();
}

void TfrmVDI020::RefreshButtons()
{
    TfrmZQI030::RefreshButtons();
    // The guard covers calls made while bbtPdf is not yet set. The button is enabled only while
    // the viewer holds pages.
    if (bbtPdf)
        bbtPdf->setEnabled(rdvReport->pageCount() > 0);
}

// Saves the pages the viewer shows: the statement as searched.
void TfrmVDI020::bbtPdfClick()
{
    // With no pages there is nothing to save, so no dialog is shown.
    if (rdvReport->pageCount() == 0)
        return;
    const QString path = DialogService::instance().saveFileName(this, QStringLiteral("PDF 저장"),
                                                                QStringLiteral("VDI020.pdf"),
                                                                QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // The file holds the pages from the viewer's page model, which is the statement of the last
    // search.
    if (!WritePagesToPdf(rdvReport->pageModel(), path, kTitle)) {
        ShowError(QStringLiteral("PDF 파일을 저장하지 못했습니다.\r") + path);
        return;
    }
    ShowStatus(QStringLiteral("PDF 파일을 저장하였습니다. ") + path);
}
