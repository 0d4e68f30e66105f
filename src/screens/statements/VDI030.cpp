/*
 * The balance sheet screen for a month. DoSearch runs pr_v_vdi030sp for this workstation, employee
 * and month, then loads the employee's VD031_RPT rows into the grid with two difference columns:
 * the earlier term's amount less the current one. m_shownMonth remembers the month the grid holds.
 * Print, preview and PDF each build a TfrmVDI031 layout from that month through
 * layoutOfShownMonth, feed it the grid's record set, and then print or save it. Excel exports the
 * grid itself.
 */
#include "screens/statements/VDI030.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include "common/Session.h"
#include "framework/FormKit.h"
#include "framework/print/ReportData.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/statements/StatementCommon.h"
#include "screens/statements/VDI020.h"
#include "screens/statements/VDI031.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("대차대조표");

}  // namespace

TfrmVDI030::TfrmVDI030(QWidget* parent) : TfrmZQI030(QStringLiteral("VDI030"), parent)
{
    setWindowTitle(kTitle + QStringLiteral("(VDI030)"));
    for (QPushButton* b : {bbtAdd, bbtEdit, bbtSave, bbtDelete})
        b->hide();
    panInput->hide();

    // The day stays hidden; DoSearch uses only year and month.
    DateTimePicker1 = Form::NewDateEdit(panSearch, QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM"));
    Form::Row{Form::Field(QStringLiteral("조회월"), DateTimePicker1), Form::Stretch()}.attachTo(panSearch);

    bbtPdf = NewStripButton(buttonRow(), panButtons, QStringLiteral("bbtPdf"), QStringLiteral("PDF 저장"), bbtClose);
    connect(bbtPdf, &QPushButton::clicked, this, [this] { bbtPdfClick(); });

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    // Every amount and difference column is 118 wide; the account name column is 200.
    const auto amount = [](const char* field, const char* caption) {
        return GridColumn(QLatin1String(field), QString::fromUtf8(caption), 118);
    };
    rdgMain = Form::NewResultGrid(panDisp, cdsMain,
                                  {GridColumn(QStringLiteral("ACCT_PNAME"), QStringLiteral("계정과목"), 200),
                                   amount("D_AMOUNT", "당기계정"), amount("C_AMOUNT", "당기계정합계"),
                                   amount("BD_AMOUNT", "전기계정"), amount("BC_AMOUNT", "전기계정합계"),
                                   amount("CHA_D", "차액계정"), amount("CHA_C", "차액계정합계")});
    rdgMain->setColumnGroup(QStringLiteral("당          기"), {QStringLiteral("D_AMOUNT"), QStringLiteral("C_AMOUNT")});
    rdgMain->setColumnGroup(QStringLiteral("전          기"), {QStringLiteral("BD_AMOUNT"), QStringLiteral("BC_AMOUNT")});
    rdgMain->setColumnGroup(QStringLiteral("차          액"), {QStringLiteral("CHA_D"), QStringLiteral("CHA_C")});
    // Rows whose LVL is exactly "1" get silver, the same rule as the printed layout. The isOpen
    // check keeps the callback off an unopened record set, and an empty QVariant leaves the
    // default background.
    rdgMain->setRowBackground([this](int row) -> QVariant {
        if (cdsMain->isOpen() && cdsMain->fieldAsString(row, QStringLiteral("LVL")) == QLatin1String("1"))
            return QColor(0xC0, 0xC0, 0xC0);
        return QVariant();
    });
}

void TfrmVDI030::DoSearch()
{
    const QDate month = DateTimePicker1->date();
    // One run under the employee's lock: the sheet is replaced whole or not
    // at all.
    if (!Statement::runProcedure(QStringLiteral("pr_v_vdi030sp"),
                                 {Session::workstationIp, Session::empNo, month.toString(QStringLiteral("yyyyMM"))})) {
        // A failed run leaves a grid that is already open, and m_shownMonth, as they were, so
        // printing still matches what is shown. The screen drops back to stNone only when nothing
        // is open.
        if (!cdsMain->isOpen())
            State = stNone;
        RefreshButtons();
        return;
    }
    // Nulls count as zero in the differences. For example, BD_AMOUNT 500 with D_AMOUNT null gives
    // CHA_D 500.
    cdsMain->open(QStringLiteral("SELECT ACCT_CODE, ACCT_PNAME, D_AMOUNT, C_AMOUNT, BD_AMOUNT, BC_AMOUNT,\n"
                                 "       (COALESCE(BD_AMOUNT, 0) - COALESCE(D_AMOUNT, 0)) CHA_D,\n"
                                 "       (COALESCE(BC_AMOUNT, 0) - COALESCE(C_AMOUNT, 0)) CHA_C, LVL\n"
                                 "  FROM VD031_RPT\n"
                                 " WHERE U_EMP_NO = :P0\n"
                                 " ORDER BY ACCT_CODE"),
                  {Session::empNo});
    for (const char* field : {"D_AMOUNT", "C_AMOUNT", "BD_AMOUNT", "BC_AMOUNT", "CHA_D", "CHA_C"})
        cdsMain->setDisplayFormat(QLatin1String(field), QStringLiteral("#,###"));
    // The month is kept as its first day. A picker date of 2024-02-17 is stored as 2024-02-01, and
    // layoutOfShownMonth later turns it into 2024-02-29.
    m_shownMonth = QDate(month.year(), month.month(), 1);
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
}

void TfrmVDI030::RefreshButtons()
{
    TfrmZQI030::RefreshButtons();
    // PDF follows the print button as the base class sets it, so PDF is usable exactly when
    // printing is.
    if (bbtPdf)
        bbtPdf->setEnabled(bbtPrint->isEnabled());
}

// The headings name the terms of the month the grid shows, whatever the
// month field holds by now.
std::unique_ptr<TfrmVDI031> TfrmVDI030::layoutOfShownMonth()
{
    // Before any successful search m_shownMonth is invalid, so monthEnd is invalid and the term is
    // left empty.
    const QDate monthEnd = m_shownMonth.isValid()
        ? QDate(m_shownMonth.year(), m_shownMonth.month(), m_shownMonth.daysInMonth())
        : QDate();
    const Statement::Term current = monthEnd.isValid() ? Statement::termOf(monthEnd) : Statement::Term{};
    // An empty session id means no term was found, or there was no search yet. The user is told,
    // and callers get null and stop.
    if (current.sessionId.isEmpty()) {
        Statement::showNoTerm();
        return nullptr;
    }
    // The comparison term is the term of the day a year earlier, with the day clamped. A month end
    // of 2024-02-29 looks up the term of 2023-02-28. That term's own end date heads the
    // previous-term line.
    const Statement::Term previous = Statement::termOf(TfrmVDI020::yearEarlier(monthEnd));
    auto layout = std::make_unique<TfrmVDI031>();
    layout->setTerms(current.sessionId, monthEnd, previous.sessionId, previous.endDate);
    return layout;
}

void TfrmVDI030::printBalanceSheet()
{
    std::unique_ptr<TfrmVDI031> layout = layoutOfShownMonth();
    if (!layout)
        return;
    // The layout reads the rows already in the grid through this wrapper; no second query runs.
    RecordSetReportData rows(cdsMain);
    layout->setData(&rows);
    layout->Prepare();
    // PreviewFlag decides between printer and preview, so DoPrint and DoPreview share this path.
    layout->PrintOrPreview(PreviewFlag, this);
}

void TfrmVDI030::DoPrint()
{
    printBalanceSheet();
}

void TfrmVDI030::DoPreview()
{
    printBalanceSheet();
}

void TfrmVDI030::DoExcel()
{
    ExportDBGrid(rdgMain, kTitle);
}

void TfrmVDI030::bbtPdfClick()
{
    // The layout is built before the file dialog, so without a term the user is never asked for a
    // path.
    std::unique_ptr<TfrmVDI031> layout = layoutOfShownMonth();
    if (!layout)
        return;
    const QString path = DialogService::instance().saveFileName(this, QStringLiteral("PDF 저장"),
                                                                QStringLiteral("VDI030.pdf"),
                                                                QStringLiteral("PDF (*.pdf)"));
    // A cancelled dialog gives an empty path, and nothing is written.
    if (path.isEmpty())
        return;
    RecordSetReportData rows(cdsMain);
    layout->setData(&rows);
    if (!layout->SaveAsPdf(path)) {
        ShowError(QStringLiteral("PDF 파일을 저장하지 못했습니다.\r") + path);
        return;
    }
    ShowStatus(QStringLiteral("PDF 파일을 저장하였습니다. ") + path);
}
