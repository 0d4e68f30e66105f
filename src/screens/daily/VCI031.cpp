/*
 * Lays out the printed day sheet on the shared report frame. The header holds the title, the date
 * condition and an approval box. Below it sits a two-level column header, with the debit and
 * credit captions over the seven sheet columns. A single detail band follows, whose fill and bold
 * text change from row to row. The caller supplies the rows through table() and the day through
 * setDay before Prepare.
 */
#include "screens/daily/VCI031.h"
#include "framework/print/TwoSidedSheet.h"
#include "screens/daily/DailyPrint.h"

namespace {

// nameColumn 3 is ACCT_PNAME's index in columns, so that column gets nameWidth; the six amount
// columns take amountWidth.
const TwoSidedSheet kSheet{
    .columns = {{"SUMD", "합계"}, {"DAMT", "대체"}, {"CASH_DAMT", "현금"}, {"ACCT_PNAME", "계   정   과   목"},
                {"CASH_CAMT", "현금"}, {"CAMT", "대체"}, {"SUMC", "합계"}},
    .nameColumn = 3,
    .amountWidth = 34,
    .nameWidth = 68,
};
constexpr double kHeaderRow = 6;
constexpr double kRowHeight = 6;

}  // namespace

TfrmVCI031::TfrmVCI031() : TfrmZZP020(QStringLiteral("frmVCI031"))
{
    qrlTitle->setText(QStringLiteral("일 계 표"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVCI031"));
    qrsFooterRule->visible = true;
    const double width = contentWidth();
    qrbHeader->height = 36;
    qrlCondition->geometry = QRectF(0, 28, width - 90, 6);
    DailyPrint::addApprovalBoxes(qrbHeader, QRectF(width - 75, 12, 75, 22), QStringLiteral("결    재"),
                                 {QStringLiteral("담   당"), QStringLiteral("팀   장"), QStringLiteral("중   역")});

    // The band is two header rows high, the debit/credit captions above the column titles, plus
    // half a unit of spacing.
    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), 2 * kHeaderRow + 0.5);
    qrbColumnHeader->font = ReportFont(QStringLiteral("굴림"), 9, true);
    AddSheetTitles(qrbColumnHeader, kSheet, kHeaderRow, QStringLiteral("차                변"),
                   QStringLiteral("대                변"));

    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 9);
    qrsDetailBack = qrbDetail->addRect(QStringLiteral("qrsDetailBack"), QRectF(0, 0, width, kRowHeight), QColor(Qt::white), 0.1);
    // Cells shrink their text to fit, since large amounts may be wider than a 34-wide column.
    AddSheetCells(qrbDetail, kSheet, kRowHeight, QStringLiteral("#,##0"))->shrinkToFit = true;
    // the subtotal, cash and grand-total rows
    qrbDetail->beforePrint = [this](Band& band, const ReportContext& context) {
        // Any kind other than A, the account kind, marks a summary row; this matches the grey
        // shading of the on-screen grid.
        const bool summary = context.text(QStringLiteral("ROW_KIND")) != QLatin1String("A");
        qrsDetailBack->fill = summary ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white);
        for (const auto& element : band.elements())
            element->font.setBold(summary);
        return true;
    };
}

void TfrmVCI031::setDay(const QDate& day)
{
    qrlCondition->setText(QStringLiteral("회계일자 :") + day.toString(QStringLiteral("yyyy-MM-dd")));
}
