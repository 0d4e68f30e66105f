/*
 * The printed layout of the trial balance, built on the TfrmZZP020 report frame. The constructor
 * puts the term line, the company line and the unit line under the title, then adds the column
 * header band and the detail band. Both bands follow the kSheet column table through
 * AddSheetTitles and AddSheetCells, so headings and cells share one set of columns. setTerm fills
 * the term line and must be called before the report is prepared.
 */
#include "screens/statements/VDI011.h"
#include "framework/print/TwoSidedSheet.h"

namespace {

// Left to right: the debit side, the account, the credit side mirrored.
const TwoSidedSheet kSheet{
    .columns = {{"BAL_DAMOUNT", "잔액"}, {"SUM_DAMOUNT", "합  계"}, {"BD_AMOUNT", "당기누계"}, {"D_AMOUNT", "당월"},
                {"BF_DAMOUNT", "전기이월"}, {"ACCT_NAME", "계  정  과  목"},
                {"BF_CAMOUNT", "전기이월"}, {"C_AMOUNT", "당월"}, {"BC_AMOUNT", "당기누계"}, {"SUM_CAMOUNT", "합  계"},
                {"BAL_CAMOUNT", "잔액"}},
    .nameColumn = 5,
    .amountWidth = 23,
    .nameWidth = 42,
};
constexpr double kHeaderRow = 6;
constexpr double kRowHeight = 5.2;
const QColor kSilver(0xC0, 0xC0, 0xC0);

}  // namespace

TfrmVDI011::TfrmVDI011() : TfrmZZP020(QStringLiteral("frmVDI011"))
{
    qrlTitle->setText(QStringLiteral("합계잔액시산표"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVDI011"));
    qrsFooterRule->visible = true;

    // Under the title: the term line in the middle, then the company on the
    // left and the unit on the right.
    const double width = contentWidth();
    // The header is 25 mm high: the term line takes 12 to 18 mm, and the company and unit lines
    // take 19 to 24 mm across the two halves.
    qrbHeader->height = 25;
    qrlTerm = qrbHeader->addLabel(QStringLiteral("qrlTerm"), QRectF(0, 12, width, 6), QString(), Qt::AlignCenter);
    qrlTerm->font = ReportFont(QStringLiteral("굴림"), 11, true);
    // The frame's condition label is moved to the left half and reused for the company line.
    qrlCondition->geometry = QRectF(0, 19, width / 2, 5);
    qrlCondition->setText(QStringLiteral("주식회사 탈바네리조트"));
    qrlUnit = qrbHeader->addLabel(QStringLiteral("qrlUnit"), QRectF(width / 2, 19, width / 2, 5),
                                  QStringLiteral("(단위 : 원)"), Qt::AlignRight | Qt::AlignVCenter);
    qrlUnit->font = ReportFont(QStringLiteral("굴림"), 9);

    buildColumnHeader();
    buildDetail();
}

QString TfrmVDI011::termText(const QString& sessionId, const QDate& monthEnd)
{
    // For example, session "12" gives "제 12 기 " followed by the formatted month end and " 현재".
    return QStringLiteral("제 ") + sessionId + QStringLiteral(" 기 ") + monthEnd.toString(QStringLiteral("yyyy년 MM월 dd일"))
        + QStringLiteral(" 현재");
}

void TfrmVDI011::setTerm(const QString& sessionId, const QDate& monthEnd)
{
    qrlTerm->setText(termText(sessionId, monthEnd));
}

void TfrmVDI011::buildColumnHeader()
{
    // The band is two header rows high plus half a millimetre.
    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), 2 * kHeaderRow + 0.5);
    qrbColumnHeader->font = ReportFont(QStringLiteral("굴림"), 9, true);
    AddSheetTitles(qrbColumnHeader, kSheet, kHeaderRow, QStringLiteral("차                       변"),
                   QStringLiteral("대                       변"));
}

void TfrmVDI011::buildDetail()
{
    const double width = contentWidth();
    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 8);
    // The background rectangle is added before the cells and spans the full row; its fill is set
    // again for each row before it prints.
    qrsDetailBack = qrbDetail->addRect(QStringLiteral("qrsDetailBack"), QRectF(0, 0, width, kRowHeight),
                                       QColor(Qt::white), 0.1);
    AddSheetCells(qrbDetail, kSheet, kRowHeight, QStringLiteral("#,###"));
    // Account groups and the total have no upper account: silver rows.
    qrbDetail->beforePrint = [this](Band&, const ReportContext& context) {
        // The hook always returns true, so every row prints; only the background changes.
        qrsDetailBack->fill = context.text(QStringLiteral("ACCT_UPCD")).trimmed().isEmpty() ? kSilver : QColor(Qt::white);
        return true;
    };
}
