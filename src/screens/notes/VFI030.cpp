/*
 * Lists notes-payable entries of one fixed account whose issue or due date falls in a chosen
 * period, for display, Excel export and printing. The constructor builds a read-only search strip
 * and a result grid. openStatement runs the one query into whichever RecordSet it is given:
 * DoSearch fills the screen's cdsMain, and printStatement fills a private set for the report
 * layout. The issue/due radio choice decides both the date filter and the first sort key.
 */
#include "screens/notes/VFI030.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "framework/print/ReportData.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/notes/VFI031.h"
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

TfrmVFI030::TfrmVFI030(QWidget* parent) : TfrmZQI030(QStringLiteral("VFI030"), parent)
{
    setWindowTitle(QStringLiteral("기일도래명세서(VFI030)"));
    // The choices are boxed: the strip is as tall as a box.
    panSearch->setFixedHeight(52);
    std::tie(dtpFrom, dtpTo) = NewMonthRange(panSearch, QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"));
    QList<QRadioButton*> side;
    QGroupBox* sides = Form::NewRadioGroup(panSearch, QString(), {{"rdoReceivable", "받을어음"}, {"rdoPayable", "지급어음"}},
                                           &side);
    rdoReceivable = side.at(0);
    rdoPayable = side.at(1);
    // Payable starts checked, and the handler below sends any switch to receivable straight back,
    // so rdoPayable stays the checked button.
    rdoPayable->setChecked(true);
    // The statement is kept for notes payable only.
    connect(rdoReceivable, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdoPayable->setChecked(true);
    });
    QList<QRadioButton*> basis;
    QGroupBox* bases = Form::NewRadioGroup(panSearch, QString(), {{"rdoIssueDate", "발행일자"}, {"rdoDueDate", "만기일자"}},
                                           &basis);
    rdoIssueDate = basis.at(0);
    rdoDueDate = basis.at(1);
    Form::Row{Form::Field(QStringLiteral("조회기간"), dtpFrom), Form::Label(QStringLiteral("~")), dtpTo, sides, bases,
              Form::Stretch()}
        .attachTo(panSearch);

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    GridColumn amount(QStringLiteral("C_AMOUNT"), QStringLiteral("금 액"), 110);
    amount.displayFormat = QStringLiteral("#,##0");
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("CONF_DATE"), QStringLiteral("확정일자"), 85),
        GridColumn(QStringLiteral("SLIP_NO"), QStringLiteral("전표번호"), 80),
        GridColumn(QStringLiteral("SLIP_SEQ_NO"), QStringLiteral("순번"), 40),
        GridColumn(QStringLiteral("REF_DATA"), QStringLiteral("적   요"), 200),
        GridColumn(QStringLiteral("MG1"), QStringLiteral("은행"), 90),
        GridColumn(QStringLiteral("MG2"), QStringLiteral("사업자번호"), 95),
        GridColumn(QStringLiteral("MG3"), QStringLiteral("거래처명"), 130),
        GridColumn(QStringLiteral("MG4"), QStringLiteral("어음번호"), 100),
        GridColumn(QStringLiteral("MG6"), QStringLiteral("발행일자"), 85),
        GridColumn(QStringLiteral("MG7"), QStringLiteral("만기일자"), 85),
        amount,
    });
    // The screen only queries, so the input panel and the add, edit, delete and save buttons are
    // hidden.
    panInput->hide();
    for (QPushButton* b : {bbtAdd, bbtEdit, bbtDelete, bbtSave})
        b->hide();
}

void TfrmVFI030::openStatement(RecordSet* set)
{
    // The chosen column name is pasted into the SQL text twice, in the filter and in ORDER BY. It
    // is always one of these two literals and never typed text.
    const QString basis = rdoDueDate->isChecked() ? QStringLiteral("B.MG7") : QStringLiteral("B.MG6");
    // Subquery B folds each slip line's detail rows in VB011DT into one row by lineup number.
    // MAX(CASE ...) picks the value at lineup 1, 2, 3, 4, 6 or 7 as MG1, MG2, MG3, MG4, MG6 and
    // MG7, the first two from MG_DETAIL_NAME and the rest from MG_DETAIL. The slip sequence is
    // shown one higher than stored, so a stored 0 appears as 1. Only lines with a positive amount
    // and a confirmation date are kept.
    set->open(QStringLiteral(
                  "SELECT TO_CHAR(A.CONF_DATE, 'YYYY-MM-DD') CONF_DATE, A.ACCT_CODE, C.ACCT_NAME, A.SLIP_NO,\n"
                  "       A.SLIP_SEQ_NO + 1 SLIP_SEQ_NO, A.REF_DATA, B.MG1, B.MG2, B.MG3, B.MG4, B.MG6, B.MG7, A.C_AMOUNT\n"
                  "  FROM VB011MS A\n"
                  "  JOIN VA020MS C ON C.ACCT_CODE = A.ACCT_CODE\n"
                  "  JOIN (SELECT SLIP_NO, SLIP_SEQ_NO,\n"
                  "               MAX(CASE WHEN LINEUP_NO = 1 THEN MG_DETAIL_NAME END) MG1,\n"
                  "               MAX(CASE WHEN LINEUP_NO = 2 THEN MG_DETAIL_NAME END) MG2,\n"
                  "               MAX(CASE WHEN LINEUP_NO = 3 THEN MG_DETAIL END) MG3,\n"
                  "               MAX(CASE WHEN LINEUP_NO = 4 THEN MG_DETAIL END) MG4,\n"
                  "               MAX(CASE WHEN LINEUP_NO = 6 THEN MG_DETAIL END) MG6,\n"
                  "               MAX(CASE WHEN LINEUP_NO = 7 THEN MG_DETAIL END) MG7\n"
                  "          FROM VB011DT WHERE ACCT_CODE = :P0\n"
                  "         GROUP BY SLIP_NO, SLIP_SEQ_NO) B ON B.SLIP_NO = A.SLIP_NO AND B.SLIP_SEQ_NO = A.SLIP_SEQ_NO\n"
                  " WHERE A.ACCT_CODE = :P0 AND A.C_AMOUNT > 0 AND A.CONF_DATE IS NOT NULL\n"
                  "   AND %1 BETWEEN :P1 AND :P2\n"
                  " ORDER BY %1, A.CONF_DATE, A.SLIP_NO, A.SLIP_SEQ_NO")
                  .arg(basis),
              {QStringLiteral("2110120"), dtpFrom->date().toString(Qt::ISODate), dtpTo->date().toString(Qt::ISODate)});
}

void TfrmVFI030::DoSearch()
{
    openStatement(cdsMain);
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
}

void TfrmVFI030::DoExcel()
{
    // Nothing is exported until a search has opened cdsMain.
    if (cdsMain->isOpen())
        ExportDBGrid(rdgMain, QStringLiteral("기일도래명세서"));
}

void TfrmVFI030::printStatement()
{
    // A separate RecordSet reruns the query with the current choices without moving or reloading
    // the on-screen grid. The rows, the data wrapper and the layout are all locals that stay alive
    // until PrintOrPreview returns.
    RecordSet rows;
    openStatement(&rows);
    TfrmVFI031 layout;
    RecordSetReportData data(&rows);
    layout.setData(&data);
    // The period is passed as dates; the query itself gets the same bounds as yyyy-MM-dd text.
    layout.setPeriod(dtpFrom->date(), dtpTo->date());
    layout.Prepare();
    layout.PrintOrPreview(PreviewFlag, this);
}
