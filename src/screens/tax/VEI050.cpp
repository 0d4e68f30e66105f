/*
 * Reconciles, per business registration number and for a chosen date range, the rows of VE010MS
 * (invoice count, TS_PRICE and T_TAX by TAX_DATE) against those of VB040MS (summed VOLUME,
 * SUP_PRICE and TAX of bill types '6' and '66' of company '1' by CONF_DATE). The query adds both
 * sides up per number. It takes the name from VA050MS_BY_NUM, or else from the rows themselves. It
 * then appends one total row with ORD 9, so ORDER BY ORD, C_NUM puts that row last. The
 * constructor lays out the search bar and a read-only grid of eleven columns in three groups.
 * bbtSearchClick runs the query with the range and the difference switch, then formats the
 * numbers.
 */
#include "screens/tax/VEI050.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <tuple>

namespace {

// Both sides by registration number — customers unknown to the master too,
// so that the rows add up to the total row — then the total.
const QString kReconcileSql = QStringLiteral(
    "WITH R AS (\n"
    "  SELECT T1.C_NUM, 0 VOLUME, 0 SUP_PRICE, 0 TAX, SUM(T1.VOLUME) VOLUME1, SUM(T1.SUP_PRICE) SUP_PRICE1,\n"
    "         SUM(T1.TAX) TAX1, MAX(T1.C_NAME) ROW_NAME\n"
    "    FROM VB040MS T1\n"
    "   WHERE T1.CONF_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n"
    "     AND T1.BILL_TYPE IN ('6', '66') AND T1.COMPANY = '1'\n"
    "   GROUP BY T1.C_NUM\n"
    "  UNION ALL\n"
    "  SELECT T1.C_NUM, COUNT(*), SUM(T1.TS_PRICE), SUM(T1.T_TAX), 0, 0, 0, MAX(T1.C_NAME)\n"
    "    FROM VE010MS T1\n"
    "   WHERE T1.TAX_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n"
    "   GROUP BY T1.C_NUM),\n"
    "C AS (\n"
    "  SELECT R.C_NUM, COALESCE(MAX(T2.C_NAME), MAX(R.ROW_NAME)) C_NAME, SUM(VOLUME) VOLUME, SUM(SUP_PRICE) SUP_PRICE,\n"
    "         SUM(TAX) TAX, SUM(VOLUME1) VOLUME1, SUM(SUP_PRICE1) SUP_PRICE1, SUM(TAX1) TAX1\n"
    "    FROM R LEFT JOIN VA050MS_BY_NUM T2 ON T2.C_NUM = R.C_NUM\n"
    "   GROUP BY R.C_NUM)\n"
    "SELECT * FROM (\n"
    "  SELECT C_NUM, C_NAME, VOLUME, SUP_PRICE, TAX, VOLUME1, SUP_PRICE1, TAX1, VOLUME - VOLUME1 VOL_C,\n"
    "         SUP_PRICE - SUP_PRICE1 SUP_C, TAX - TAX1 TAX_C, 0 ORD\n"
    "    FROM C\n"
    "   WHERE NOT CAST(:P2 AS BOOLEAN) OR VOLUME <> VOLUME1 OR SUP_PRICE <> SUP_PRICE1 OR TAX <> TAX1\n"
    "  UNION ALL\n"
    "  SELECT '[ 합 계 ]', NULL, COALESCE(SUM(VOLUME), 0), COALESCE(SUM(SUP_PRICE), 0), COALESCE(SUM(TAX), 0),\n"
    "         COALESCE(SUM(VOLUME1), 0), COALESCE(SUM(SUP_PRICE1), 0), COALESCE(SUM(TAX1), 0),\n"
    "         COALESCE(SUM(VOLUME - VOLUME1), 0), COALESCE(SUM(SUP_PRICE - SUP_PRICE1), 0),\n"
    "         COALESCE(SUM(TAX - TAX1), 0), 9\n"
    "    FROM C) X\n"
    " ORDER BY ORD, C_NUM");

}  // namespace

TfrmVEI050::TfrmVEI050(QWidget* parent) : TfrmZZS020(QStringLiteral("VEI050"), parent)
{
    setWindowTitle(QStringLiteral("세금계산서 대사(VEI050)"));
    bbtPrint->hide();
    bbtPreview->hide();
    // The two date editors come back as a pair and bound both halves of the query through :P0 and
    // :P1, inclusive at both ends because the SQL uses BETWEEN.
    std::tie(dtpFsDate, dtpEsDate) = NewMonthRange(panSearch, QStringLiteral("dtpFsDate"), QStringLiteral("dtpEsDate"));
    // When checked, :P2 is true and only customers whose count, supply price or tax differ are
    // kept. Customers where all three agree have zero in every difference column, so the
    // difference totals still equal the sum of the shown rows. The two side columns of the total
    // row, however, still cover every customer.
    chkDiff = new QCheckBox(QStringLiteral("차액분만 표시"));
    chkDiff->setObjectName(QStringLiteral("chkDiff"));
    Form::Row{Form::Field(QStringLiteral("조회일자"), dtpFsDate), Form::Label(QStringLiteral("~")), dtpEsDate,
              Form::Space(16), chkDiff, Form::Stretch()}
        .attachTo(panSearch);

    rgrGrid->setEditable(false);
    // The columns come in three groups of three: VOLUME, SUP_PRICE and TAX from VE010MS, the
    // columns ending in 1 from VB040MS, and the _C columns as the first minus the second. For
    // example, 3 invoices against a slip volume of 2 give VOL_C 1.
    rgrGrid->setColumns({GridColumn(QStringLiteral("C_NUM"), QStringLiteral("사업자번호"), 100),
                         GridColumn(QStringLiteral("C_NAME"), QStringLiteral("상 호 명"), 160),
                         GridColumn(QStringLiteral("VOLUME"), QStringLiteral("매수"), 50),
                         GridColumn(QStringLiteral("SUP_PRICE"), QStringLiteral("공급가액"), 105),
                         GridColumn(QStringLiteral("TAX"), QStringLiteral("부가세"), 90),
                         GridColumn(QStringLiteral("VOLUME1"), QStringLiteral("매수"), 50),
                         GridColumn(QStringLiteral("SUP_PRICE1"), QStringLiteral("공급가액"), 105),
                         GridColumn(QStringLiteral("TAX1"), QStringLiteral("부가세"), 90),
                         GridColumn(QStringLiteral("VOL_C"), QStringLiteral("매수"), 50),
                         GridColumn(QStringLiteral("SUP_C"), QStringLiteral("공급가액"), 105),
                         GridColumn(QStringLiteral("TAX_C"), QStringLiteral("부가세"), 90)});
    rgrGrid->setColumnGroup(QStringLiteral("계산서 발급분"),
                            {QStringLiteral("VOLUME"), QStringLiteral("SUP_PRICE"), QStringLiteral("TAX")});
    rgrGrid->setColumnGroup(QStringLiteral("전표 확정분"),
                            {QStringLiteral("VOLUME1"), QStringLiteral("SUP_PRICE1"), QStringLiteral("TAX1")});
    rgrGrid->setColumnGroup(QStringLiteral("차이현황(발행분 - 확정분)"),
                            {QStringLiteral("VOL_C"), QStringLiteral("SUP_C"), QStringLiteral("TAX_C")});
    // The total row is the one with ORD 9 and is painted grey. The isOpen check keeps the grid
    // from reading ORD before the first search, when an empty QVariant leaves the background
    // unchanged.
    rgrGrid->setRowBackground([this](int row) -> QVariant {
        if (cdsQuery->isOpen() && cdsQuery->value(row, QStringLiteral("ORD")).toInt() == 9)
            return QColor(0xC0, 0xC0, 0xC0);
        return QVariant();
    });
}

void TfrmVEI050::bbtSearchClick()
{
    TfrmZZS020::bbtSearchClick();
    // Dates are passed as ISO texts that the SQL casts to DATE, and the switch as the text true or
    // false cast to BOOLEAN. The total SELECT has no GROUP BY and its sums are wrapped in
    // COALESCE, so every search returns one total row, all zeros when nothing falls in the range.
    cdsQuery->open(kReconcileSql, {dtpFsDate->date().toString(Qt::ISODate), dtpEsDate->date().toString(Qt::ISODate),
                                   chkDiff->isChecked() ? QStringLiteral("true") : QStringLiteral("false")});
    // The nine numeric columns, the total row included, are shown with thousands separators.
    for (const char* f : {"VOLUME", "SUP_PRICE", "TAX", "VOLUME1", "SUP_PRICE1", "TAX1", "VOL_C", "SUP_C", "TAX_C"})
        cdsQuery->setDisplayFormat(QLatin1String(f), QStringLiteral("#,###"));
    rebuildColumnMenu();
}
