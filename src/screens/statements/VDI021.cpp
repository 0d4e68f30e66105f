/*
 * The printed income statement. The constructor lays out a header with the current and comparison
 * period labels, builds a two-row column header and a one-row detail band, then opens this
 * workstation's rows of VD020_RPT, ordered by SPRT_ORD and then ACCT_CODE. registerReport adds a
 * factory under kReportFile that builds the form from a request's first three values: the address,
 * the current label and the comparison label. Before each detail row prints, its background is
 * chosen from that row's ACCT_UPCD.
 */
#include "screens/statements/VDI021.h"
#include "framework/print/ReportViewer.h"
#include "screens/statements/StatementCommon.h"
#include <iterator>

using Statement::amountLeft;
using Statement::kAmountWidth;
using Statement::kHeaderRow;

namespace {

// One amount column of the form: the VD020_RPT field it prints and its heading text.
struct PrintColumn {
    const char* field;
    const char* caption;
};
// Order matters because index c gives the column's left edge through amountLeft(c), and even
// indexes open a period. This month and the term to date sit under the current period, and the two
// comparison amounts sit under the earlier one.
const PrintColumn kAmounts[] = {
    {"D_AMOUNT", "당월 금액"}, {"C_AMOUNT", "당기 누계"}, {"BD_AMOUNT", "전월 금액"}, {"BC_AMOUNT", "전기 누계"}};
// Height of one detail row, used both by the background rectangle and by the cells.
constexpr double kRowHeight = 5.0;
const QColor kSilver(0xC0, 0xC0, 0xC0);

}  // namespace

TfrmVDI021::TfrmVDI021(const QString& ipAddr, const QString& currentLabel, const QString& comparisonLabel)
    : TfrmZZP010(QStringLiteral("frmVDI021"))
{
    qrlTitle->setText(QStringLiteral("손  익  계  산  서"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVDI021"));
    qrsFooterRule->visible = true;

    const double width = contentWidth();
    qrbHeader->height = 31;
    // The labels at 12, 18 and 25 stack below the title inside the 31-high header band.
    qrlCurrentPeriod = qrbHeader->addLabel(QStringLiteral("qrlCurrentPeriod"), QRectF(0, 12, width, 5.5),
                                           QStringLiteral("당기 : ") + currentLabel, Qt::AlignCenter);
    qrlCurrentPeriod->font = ReportFont(QStringLiteral("굴림"), 10, true);
    qrlComparisonPeriod = qrbHeader->addLabel(QStringLiteral("qrlComparisonPeriod"), QRectF(0, 18, width, 5.5),
                                              QStringLiteral("전기 : ") + comparisonLabel, Qt::AlignCenter);
    qrlComparisonPeriod->font = ReportFont(QStringLiteral("굴림"), 10, true);
    // The condition row is split in half: the company name takes the left half and the unit label
    // the right, each half the content width.
    qrlCondition->geometry = QRectF(0, 25, width / 2, 5);
    qrlCondition->setText(QStringLiteral("주식회사 탈바네리조트"));
    qrlUnit = qrbHeader->addLabel(QStringLiteral("qrlUnit"), QRectF(width / 2, 25, width / 2, 5),
                                  QStringLiteral("(단위 : 원)"), Qt::AlignRight | Qt::AlignVCenter);
    qrlUnit->font = ReportFont(QStringLiteral("굴림"), 9);

    buildColumnHeader();
    buildDetail();
    // The lines of this workstation's last income statement run.
    cdsQuery().open(QStringLiteral("SELECT ACCT_CODE, ACCT_NAME, ACCT_UPCD, D_AMOUNT, C_AMOUNT, BD_AMOUNT, BC_AMOUNT\n"
                                   "  FROM VD020_RPT\n"
                                   " WHERE IP_ADDR = :P0\n"
                                   " ORDER BY SPRT_ORD, ACCT_CODE"),
                    {ipAddr});
}

void TfrmVDI021::registerReport()
{
    // QList::value gives an empty QString for an index past the end, so a request with fewer than
    // three values still builds a form, with blank labels and an empty address.
    ReportRegistry::instance().add(kReportFile, [](const ReportRequest& request) {
        return std::unique_ptr<TfrmZZP010>(
            new TfrmVDI021(request.values.value(0), request.values.value(1), request.values.value(2)));
    });
}

void TfrmVDI021::buildColumnHeader()
{
    // Two heading rows plus half a unit: the period captions go in the first row and the amount
    // captions in the second.
    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), 2 * kHeaderRow + 0.5);
    Band* b = qrbColumnHeader;
    b->font = ReportFont(QStringLiteral("굴림"), 9, true);
    Statement::addPeriodHeadings(b, QStringLiteral("과          목"), QStringLiteral("당          기"),
                                 QStringLiteral("전          기"));
    for (int c = 0; c < int(std::size(kAmounts)); ++c) {
        const QString field = QLatin1String(kAmounts[c].field);
        b->addLabel(QStringLiteral("qrl%1Title").arg(field), QRectF(amountLeft(c), kHeaderRow, kAmountWidth, kHeaderRow),
                    QString::fromUtf8(kAmounts[c].caption), Qt::AlignCenter);
        // the periods' captions span their two columns
        b->addLine(QStringLiteral("qrs%1TitleRule").arg(field),
                   QLineF(amountLeft(c), c % 2 == 0 ? 0 : kHeaderRow, amountLeft(c), 2 * kHeaderRow));
    }
}

void TfrmVDI021::buildDetail()
{
    const double width = contentWidth();
    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 8.5);
    qrsDetailBack = qrbDetail->addRect(QStringLiteral("qrsDetailBack"), QRectF(0, 0, width, kRowHeight),
                                       QColor(Qt::white), 0.1);
    QStringList amounts;
    for (const PrintColumn& c : kAmounts)
        amounts << QLatin1String(c.field);
    // "#,##0" prints a zero as 0, unlike the "#,###" of the balance sheet form.
    Statement::addPeriodCells(qrbDetail, kRowHeight, QStringLiteral("ACCT_NAME"), amounts, QStringLiteral("#,##0"), 0.1);
    // Sections and computed lines have no upper account: silver.
    qrbDetail->beforePrint = [this](Band&, const ReportContext& context) {
        // One rectangle serves every row, so its fill is set on each row; without the white
        // branch, silver would carry over onto the rows after. trimmed() makes a code of blanks
        // count as empty, and returning true lets the band print.
        qrsDetailBack->fill = context.text(QStringLiteral("ACCT_UPCD")).trimmed().isEmpty() ? kSilver : QColor(Qt::white);
        return true;
    };
}
