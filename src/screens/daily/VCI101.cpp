/*
 * Builds the printed form of the receipts list: a title and period caption, a grey column header
 * band, a detail band with one field per entry of kColumns, and a summary band totalling the two
 * amount columns. Once every band is in place the constructor opens TfrmVCI100::receiptsSql with
 * the from and to texts it was given, so the print lists the same rows as the screen.
 */
#include "screens/daily/VCI101.h"
#include "framework/print/ColumnTable.h"
#include "screens/daily/DailyBooks.h"
#include "screens/daily/DailyPrint.h"
#include "screens/daily/VCI100.h"

namespace {

// Each entry gives field name, caption, width and whether it is an amount; amounts are
// right-aligned with #,##0, the rest centred and shrunk to fit, and positions 2 and 4 are the
// amount columns the summary totals.
const QList<ListColumn> kColumns = {
    {"IPGUM_DATE", "입금일자", 20, false},    {"IPGUM_NAME", "입 금 자", 28, false},
    {"IPGUM_AMT", "입금 금액", 26, true},     {"IPGUM_WAY", "입금 방법", 22, false},
    {"APPLY_AMT", "적용 금액", 26, true},     {"APPLICATION_NO", "신청 번호", 24, false},
    {"FINAL_YN", "완료", 12, false},          {"SLIP_NO", "전표 번호", 27, false},
};
// Detail rows are this tall; the header band is 0.5 taller and the summary 1 taller than a row,
// leaving room around their boxes.
constexpr double kRowHeight = 5.5;

}  // namespace

TfrmVCI101::TfrmVCI101(const QString& from, const QString& to) : TfrmZZP010(QStringLiteral("frmVCI101"))
{
    qrlTitle->setText(QStringLiteral("예약선수금 입금내역"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVCI101"));
    qrsFooterRule->visible = true;
    qrlCondition->setText(QStringLiteral("기간 :") + from + QStringLiteral(" ~ ") + to);
    const double width = contentWidth();

    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), kRowHeight + 0.5);
    qrbColumnHeader->font = ReportFont(QStringLiteral("굴림"), 9, true);
    qrbColumnHeader->addRect(QStringLiteral("qrsColumnBox"), QRectF(0, 0, width, kRowHeight), QColor(0xE8, 0xE8, 0xE8));
    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 8.5);
    qrbDetail->addRule(QStringLiteral("qrsDetailRule"), kRowHeight, 0.1);
    for (int c = 0; c < kColumns.size(); ++c) {
        const ListColumn& col = kColumns[c];
        const double left = ColumnLeft(kColumns, c);
        qrbColumnHeader->addLabel(QStringLiteral("qrlTitle%1").arg(c), QRectF(left, 0, col.width, kRowHeight),
                                  QString::fromUtf8(col.caption), Qt::AlignCenter);
        // Each field is inset 1 from both edges of its column (left + 1, width - 2) so
        // neighbouring values do not touch.
        qrbDetail
            ->addField(QStringLiteral("qrl") + QLatin1String(col.field), QRectF(left + 1, 0, col.width - 2, kRowHeight),
                       QLatin1String(col.field), col.amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter,
                       col.amount ? QStringLiteral("#,##0") : QString())
            ->shrinkToFit = !col.amount;
    }
    qrbSummary = addBand(Band::Summary, QStringLiteral("qrbSummary"), kRowHeight + 1);
    qrbSummary->font = ReportFont(QStringLiteral("굴림"), 9, true);
    qrbSummary->addRect(QStringLiteral("qrsSummaryBox"), QRectF(0, 0.5, width, kRowHeight), QColor(0xC0, 0xC0, 0xC0));
    // The caption spans from the page edge to the left edge of column 2, covering the date and
    // payer columns before the first amount.
    qrbSummary->addLabel(QStringLiteral("qrlTotalCaption"), QRectF(0, 0.5, ColumnLeft(kColumns, 2), kRowHeight),
                         QStringLiteral("합     계"), Qt::AlignCenter);
    // 2 and 4 are the positions of IPGUM_AMT and APPLY_AMT in kColumns; reordering the columns
    // means changing them here.
    for (const int c : {2, 4}) {
        const QString field = QLatin1String(kColumns[c].field);
        qrbSummary->addExpression(QStringLiteral("qrl%1Total").arg(field),
                                  QRectF(ColumnLeft(kColumns, c) + 1, 0.5, kColumns[c].width - 2, kRowHeight),
                                  [field](const ReportContext& context) {
                                      // The sum is converted to qint64, dropping any fraction,
                                      // before amountText formats it.
                                      return DailyBooks::amountText(qint64(DailyPrint::sumOf(context, field)));
                                  },
                                  Qt::AlignRight | Qt::AlignVCenter);
    }
    // Opened last, after every band is in place.
    cdsQuery().open(TfrmVCI100::receiptsSql(), {from, to});
}
