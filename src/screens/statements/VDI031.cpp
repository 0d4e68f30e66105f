/*
 * The printed balance sheet layout. The constructor builds header term lines with empty text, a
 * two-row column header whose two term headings it keeps, and a detail band of account name and
 * four amounts. setTerms fills the term lines and headings, so it must be called before printing.
 * The rows are expected to carry ACCT_PNAME, D_AMOUNT, C_AMOUNT, BD_AMOUNT, BC_AMOUNT and LVL.
 */
#include "screens/statements/VDI031.h"
#include "screens/statements/StatementCommon.h"
#include <tuple>

using Statement::amountLeft;
using Statement::kAmountWidth;
using Statement::kHeaderRow;

namespace {

constexpr double kRowHeight = 5.4;
const QColor kSilver(0xC0, 0xC0, 0xC0);

}  // namespace

TfrmVDI031::TfrmVDI031() : TfrmZZP010(QStringLiteral("frmVDI031"))
{
    qrlTitle->setText(QStringLiteral("대  차  대  조  표"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVDI031"));
    qrsFooterRule->visible = true;

    const double width = contentWidth();
    qrbHeader->height = 31;
    // Text is left empty here; setTerms fills it.
    qrlCurrentTerm = qrbHeader->addLabel(QStringLiteral("qrlCurrentTerm"), QRectF(0, 12, width, 5.5), QString(),
                                         Qt::AlignCenter);
    qrlCurrentTerm->font = ReportFont(QStringLiteral("굴림"), 10, true);
    qrlPreviousTerm = qrbHeader->addLabel(QStringLiteral("qrlPreviousTerm"), QRectF(0, 18, width, 5.5), QString(),
                                          Qt::AlignCenter);
    qrlPreviousTerm->font = ReportFont(QStringLiteral("굴림"), 10, true);
    qrlCondition->geometry = QRectF(0, 25, width / 2, 5);
    qrlCondition->setText(QStringLiteral("주식회사 탈바네리조트"));
    qrlUnit = qrbHeader->addLabel(QStringLiteral("qrlUnit"), QRectF(width / 2, 25, width / 2, 5),
                                  QStringLiteral("(단위 : 원)"), Qt::AlignRight | Qt::AlignVCenter);
    qrlUnit->font = ReportFont(QStringLiteral("굴림"), 9);

    buildColumnHeader();
    buildDetail();
}

QString TfrmVDI031::termText(const QString& sessionId, const QDate& day)
{
    // Session "12" and day 2024-03-31 give "제 12 기 2024년 03월 31일 현재". An invalid day drops the
    // date and leaves two spaces before 현재.
    const QString date = day.isValid() ? day.toString(QStringLiteral("yyyy년 MM월 dd일")) : QString();
    return QStringLiteral("제 ") + sessionId + QStringLiteral(" 기 ") + date + QStringLiteral(" 현재");
}

QString TfrmVDI031::columnHeading(const QString& sessionId, bool current)
{
    // Session "12" with current true gives "제 12(당)기"; with current false it gives "제 12(전)기".
    return QStringLiteral("제 ") + sessionId + (current ? QStringLiteral("(당)기") : QStringLiteral("(전)기"));
}

void TfrmVDI031::setTerms(const QString& currentId, const QDate& currentEnd, const QString& previousId,
                          const QDate& previousEnd)
{
    qrlCurrentTerm->setText(termText(currentId, currentEnd));
    qrlPreviousTerm->setText(termText(previousId, previousEnd));
    qrlCurrentHeading->setText(columnHeading(currentId, true));
    qrlPreviousHeading->setText(columnHeading(previousId, false));
}

void TfrmVDI031::buildColumnHeader()
{
    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), 2 * kHeaderRow + 0.5);
    Band* b = qrbColumnHeader;
    b->font = ReportFont(QStringLiteral("굴림"), 9, true);
    // The two period headings start blank because their names depend on the terms. Keeping the
    // returned labels lets setTerms write them later.
    std::tie(qrlCurrentHeading, qrlPreviousHeading) =
        Statement::addPeriodHeadings(b, QStringLiteral("계  정  과  목"), QString(), QString());
    // One 금액 caption per term spans both of its columns: term 0 covers amount columns 0 and 1, and
    // term 1 covers columns 2 and 3. A full-height rule marks each term's left edge.
    for (int term = 0; term < 2; ++term) {
        b->addLabel(QStringLiteral("qrlAmountTitle%1").arg(term),
                    QRectF(amountLeft(2 * term), kHeaderRow, 2 * kAmountWidth, kHeaderRow),
                    QStringLiteral("금          액"), Qt::AlignCenter);
        b->addLine(QStringLiteral("qrsTermEdge%1").arg(term),
                   QLineF(amountLeft(2 * term), 0, amountLeft(2 * term), 2 * kHeaderRow));
    }
}

void TfrmVDI031::buildDetail()
{
    const double width = contentWidth();
    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 8.5);
    qrsDetailBack = qrbDetail->addRect(QStringLiteral("qrsDetailBack"), QRectF(0, 0, width, kRowHeight),
                                       QColor(Qt::white), 0.1);
    // "#,###" formats the amounts, as the grid in VDI030 does.
    Statement::addPeriodCells(qrbDetail, kRowHeight, QStringLiteral("ACCT_PNAME"),
                              {QStringLiteral("D_AMOUNT"), QStringLiteral("C_AMOUNT"), QStringLiteral("BD_AMOUNT"),
                               QStringLiteral("BC_AMOUNT")},
                              QStringLiteral("#,###"), 0.2);
    // Group lines on silver.
    qrbDetail->beforePrint = [this](Band&, const ReportContext& context) {
        // The test is for exactly "1", with no trimming. It is the same rule the VDI030 grid uses,
        // so print and screen agree.
        qrsDetailBack->fill = context.text(QStringLiteral("LVL")) == QLatin1String("1") ? kSilver : QColor(Qt::white);
        return true;
    };
}
