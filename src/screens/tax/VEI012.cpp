/*
 * Builds the purchase and sales ledger list on the page frame, with the period and place line on
 * the condition line. Beneath the column cells of each detail row sits a full-width background
 * rectangle. Its fill is chosen row by row from SLIP_NO before the band prints, so rows without a
 * slip number stand out in grey.
 */
#include "screens/tax/VEI012.h"
#include "screens/tax/TaxPrint.h"

using TaxPrint::kRowHeight;

namespace {

const QList<ListColumn> kColumns = {
    {"C_NUM", "사업자번호", 28, false},   {"C_NAME", "거 래 처 명", 48, false},
    {"SUMMARY", "거     래     내     역", 76, false}, {"SLIP_NO", "전표번호", 26, false},
    {"DEAL_DATE", "거래일자", 22, false}, {"CONF_DATE", "확정일자", 22, false},
    {"SUP_PRICE", "공 급 가 액", 29, true}, {"TAX", "세      액", 26, true},
};

}  // namespace

TfrmVEI012::TfrmVEI012(const QString& period, const QString& placeLine) : TfrmZZP020(QStringLiteral("frmVEI012"))
{
    qrlTitle->setText(QStringLiteral("매 입 매 출 장"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVEI012"));
    qrlCondition->setText(period + QStringLiteral("   ") + placeLine);
    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), kRowHeight + 0.5);
    qrbColumnHeader->font = ReportFont(QStringLiteral("굴림"), 9, true);
    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 9);
    // The background is added before the column cells and spans the table's full width at row
    // height, with a zero-width outline.
    ReportElement* back = qrbDetail->addRect(QStringLiteral("qrsDetailBack"),
                                             QRectF(0, 0, ColumnLeft(kColumns, int(kColumns.size())), kRowHeight),
                                             QColor(Qt::white), 0);
    AddListColumns(qrbColumnHeader, qrbDetail, kColumns, kRowHeight);
    // The same rectangle serves every row, so both branches set the fill. Setting only the grey
    // case would leave every later row grey once one row without a slip had printed.
    qrbDetail->beforePrint = [back](Band&, const ReportContext& context) {
        back->fill = context.text(QStringLiteral("SLIP_NO")).isEmpty() ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white);
        return true;
    };
}
