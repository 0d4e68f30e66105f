/*
 * A read-only list of tax invoices whose TAX_DATE falls in a date range, optionally narrowed to
 * one customer and one bill type. The constructor builds the search row: two date editors, a
 * customer code box tied to a lookup popup that fills the read-only name box, and a bill-type
 * combo filled from a code table. It also sets up a grid whose footers sum the amount columns.
 * bbtSearchClick binds the four search values to kListSql and refreshes the footers.
 * Double-clicking a row puts that invoice's sequence number and date in HandOver and opens program
 * VEI020.
 */
#include "screens/tax/VEI025.h"
#include "common/HandOver.h"
#include "common/Query.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/PopupBtn.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace {

// Both TAX_DATE bounds are inclusive, and each optional filter is dropped when its parameter is
// NULL. TOT_AMT is computed here, not stored: TS_PRICE 100000 with T_TAX 10000 gives 110000. Rows
// come ordered by date, then by sequence number within a date.
const QString kListSql = QStringLiteral(
    "SELECT BILL_SEQ_NO, TAX_DATE, ISSUE_DATE, C_CODE, C_NAME, C_NUM, BILL_TYPE_NM, PRICE_TYPE_NM, BILLBOOK_NO,\n"
    "       BILLBOOK_HO, TS_PRICE, T_TAX, TS_PRICE + T_TAX TOT_AMT, SLIP_NO\n"
    "  FROM VE010MS\n"
    " WHERE TAX_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n"
    "   AND (CAST(:P2 AS TEXT) IS NULL OR C_CODE = :P2)\n"
    "   AND (CAST(:P3 AS TEXT) IS NULL OR BILL_TYPE = :P3)\n"
    " ORDER BY TAX_DATE, BILL_SEQ_NO");

}  // namespace

TfrmVEI025::TfrmVEI025(QWidget* parent) : TfrmZZS020(QStringLiteral("VEI025"), parent)
{
    setWindowTitle(QStringLiteral("세금계산서 발행현황(VEI025)"));
    bbtPrint->hide();
    bbtPreview->hide();
    // std::tie unpacks the pair of date editors returned by the helper into the two members.
    std::tie(dtpFsDate, dtpEsDate) = NewMonthDates(panSearch, QStringLiteral("dtpFsDate"), QStringLiteral("dtpEsDate"));
    edtCust = Form::NewEdit(panSearch, QStringLiteral("edtCust"), 10);
    edtCust->setMaximumWidth(90);
    edtCustName = Form::NewEdit(panSearch, QStringLiteral("edtCustName"));
    // The name box is display only; only the lookup result or the clear on an empty code writes to
    // it.
    edtCustName->setReadOnly(true);
    edtCustName->setFocusPolicy(Qt::NoFocus);
    edtCustName->setMaximumWidth(150);
    pbtCust = new TPopupBtn(panSearch);
    pbtCust->setObjectName(QStringLiteral("pbtCust"));
    const QString custSql = QStringLiteral("SELECT C_CODE, C_NAME, BOSS_NAME, C_NUM FROM VA050MS");
    pbtCust->setSql(custSql + QStringLiteral(" ORDER BY C_CODE"));
    // The link query matches the typed text anywhere in either the code or the name, so typing
    // part of a name also finds the customer.
    pbtCust->setLinkSql(custSql + QStringLiteral(" WHERE (C_CODE LIKE '%' || :c_cd || '%' OR C_NAME LIKE '%' || :c_cd "
                                                 "|| '%') ORDER BY C_CODE"));
    pbtCust->setColumnTitles({QStringLiteral("코     드"), QStringLiteral("거래처명"), QStringLiteral("대 표 자"),
                              QStringLiteral("사업자번호")});
    pbtCust->setColumnWidths({QStringLiteral("10"), QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("15")});
    pbtCust->setLinkControl(edtCust);
    connect(pbtCust, &TPopupBtn::clicked, this, [this] {
        // A cancelled popup leaves both boxes as they were.
        if (pbtCust->modalResult() != Lookup::mrOk)
            return;
        // Return values follow custSql's column order, so index 0 is C_CODE and index 1 is C_NAME.
        edtCust->setText(pbtCust->returnValue().value(0).trimmed());
        edtCustName->setText(pbtCust->returnValue().value(1).trimmed());
    });
    connect(edtCust, &QLineEdit::editingFinished, this, [this] {
        // Blanking the code also blanks the name, so the two boxes never show a stale pair; any
        // other text is resolved through the link query.
        if (edtCust->text().trimmed().isEmpty())
            edtCustName->clear();
        else
            pbtCust->LinkSearch();
    });
    cbxBillType = new QComboBox;
    cbxBillType->setObjectName(QStringLiteral("cbxBillType"));
    // The first entry carries a null QString as its data and stands for all bill types.
    cbxBillType->addItem(QStringLiteral("전체"), QString());
    // Entries come from the ZX010MS code table, skipping a blank DETAIL. Each item shows
    // "DETAIL:DETAIL_NAME" and carries DETAIL as its data, which becomes the :P3 filter.
    QSqlQuery kinds = RunQuery(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V0017' AND DETAIL <> ' '"
                                              " AND ITEM1 = '2' ORDER BY DETAIL"));
    while (kinds.next())
        cbxBillType->addItem(kinds.value(0).toString() + QLatin1Char(':') + kinds.value(1).toString(), kinds.value(0));
    Form::Row{Form::Field(QStringLiteral("발행일자"), dtpFsDate), Form::Label(QStringLiteral("~")), dtpEsDate,
              Form::Space(8), Form::Field(QStringLiteral("거래처"), edtCust), pbtCust, edtCustName, Form::Space(8),
              Form::Field(QStringLiteral("계산서구분"), cbxBillType), Form::Stretch()}
        .attachTo(panSearch);

    rgrGrid->setEditable(false);
    rgrGrid->setColumns({GridColumn(QStringLiteral("BILL_SEQ_NO"), QStringLiteral("일련번호"), 75),
                         GridColumn(QStringLiteral("TAX_DATE"), QStringLiteral("발행일자"), 80),
                         GridColumn(QStringLiteral("ISSUE_DATE"), QStringLiteral("작성일자"), 80),
                         GridColumn(QStringLiteral("C_CODE"), QStringLiteral("거래처코드"), 80),
                         GridColumn(QStringLiteral("C_NAME"), QStringLiteral("거래처명"), 140),
                         GridColumn(QStringLiteral("C_NUM"), QStringLiteral("사업자번호"), 95),
                         GridColumn(QStringLiteral("BILL_TYPE_NM"), QStringLiteral("계산서구분"), 85),
                         GridColumn(QStringLiteral("PRICE_TYPE_NM"), QStringLiteral("금액구분"), 55),
                         GridColumn(QStringLiteral("BILLBOOK_NO"), QStringLiteral("권"), 40),
                         GridColumn(QStringLiteral("BILLBOOK_HO"), QStringLiteral("호"), 40),
                         GridColumn(QStringLiteral("TS_PRICE"), QStringLiteral("공급가액"), 100),
                         GridColumn(QStringLiteral("T_TAX"), QStringLiteral("세액"), 90),
                         GridColumn(QStringLiteral("TOT_AMT"), QStringLiteral("합계금액"), 100),
                         GridColumn(QStringLiteral("SLIP_NO"), QStringLiteral("전표번호"), 80)});
    // The footer caption sits under the customer name column, and the three amount columns below
    // carry the sums.
    rgrGrid->setFooterText(QStringLiteral("C_NAME"), QStringLiteral("합      계"));
    for (const char* f : {"TS_PRICE", "T_TAX", "TOT_AMT"})
        rgrGrid->setFooter(QLatin1String(f), FooterKind::Sum, QStringLiteral("#,0"));
    // Double-click opens the invoice on that row in its own program.
    connect(rgrGrid, &DataGrid::recordDoubleClicked, this, &TfrmVEI025::openInvoiceOfRow);
}

void TfrmVEI025::bbtSearchClick()
{
    // The base class's search step runs before this screen's list is opened.
    TfrmZZS020::bbtSearchClick();
    // Values are bound in P0..P3 order. Dates go as ISO yyyy-MM-dd strings, which the SQL casts
    // back to DATE.
    cdsQuery->open(kListSql, {dtpFsDate->date().toString(Qt::ISODate), dtpEsDate->date().toString(Qt::ISODate),
                              edtCust->text().trimmed(), cbxBillType->currentData().toString()});
    // Thousands grouping is set for display on each search, e.g. 1234567 shows as 1,234,567.
    for (const char* f : {"TS_PRICE", "T_TAX", "TOT_AMT"})
        cdsQuery->setDisplayFormat(QLatin1String(f), QStringLiteral("#,###"));
    // Footer sums are recomputed from the rows just loaded.
    rgrGrid->refreshFooters();
    rebuildColumnMenu();
}

void TfrmVEI025::openInvoiceOfRow(int row)
{
    // Rows outside the loaded set, or any row when the set is closed, are ignored.
    if (!cdsQuery->isOpen() || row < 0 || row >= cdsQuery->recordCount())
        return;
    const QDate taxDate = cdsQuery->value(row, QStringLiteral("TAX_DATE")).toDate();
    // HandOver's fields must be set before OpenProgramById so the opened program can pick them up.
    HandOver::HandBillSeqNo = cdsQuery->fieldAsString(row, QStringLiteral("BILL_SEQ_NO"));
    // From and to get the same date, so the handed-over range covers just that one day.
    HandOver::HandFromDate = taxDate.toString(Qt::ISODate);
    HandOver::HandToDate = taxDate.toString(Qt::ISODate);
    OpenProgramById(QStringLiteral("VEI020"));
}
