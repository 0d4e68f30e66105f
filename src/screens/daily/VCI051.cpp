/*
 * Lays out the printed cash book. The header holds the title, the day and the unit, the column
 * header and detail band come from one column table, and a summary band has three fixed rows for
 * the day, month and term totals. The summary labels are created empty in the constructor and
 * named by row and column index, so setTotals can look them up by name and fill them later. The
 * caller sets the day and the totals before Prepare.
 */
#include "screens/daily/VCI051.h"
#include "framework/print/ColumnTable.h"
#include "screens/daily/DailyBooks.h"

namespace {

// The summary band relies on this order: index 2 is the description column, where the captions
// sit, and indexes 4 to 6 are the debit, credit and balance columns.
const QList<ListColumn> kColumns = {
    {"SLIP_NO", "전표번호", 26, false},    {"SLIP_SEQ", "순번", 14, false},
    {"REF_DATA", "적                    요", 98, false}, {"MG_DETAIL", "거 래 처 명", 44, false},
    {"D_AMOUNT", "차     변", 30, true},   {"C_AMOUNT", "대     변", 30, true},
    {"BALANCE", "잔     액", 30, true},
};
constexpr double kRowHeight = 6;
const char* const kSummaryRows[] = {"일     계", "월     계", "누     계"};

}  // namespace

TfrmVCI051::TfrmVCI051() : TfrmZZP020(QStringLiteral("frmVCI051"))
{
    qrlTitle->setText(QStringLiteral("현금출납부"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVCI051"));
    qrsFooterRule->visible = true;
    const double width = contentWidth();
    qrbHeader->height = 20;
    qrlCondition->geometry = QRectF(0, 13, width / 2, 5.5);
    qrlCondition->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    qrlUnit = qrbHeader->addLabel(QStringLiteral("qrlUnit"), QRectF(width / 2, 13, width / 2, 5.5),
                                  QStringLiteral("(단위 : 원)"), Qt::AlignRight | Qt::AlignVCenter);

    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), kRowHeight + 0.5);
    qrbColumnHeader->font = ReportFont(QStringLiteral("굴림"), 9, true);
    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 9);
    AddListColumns(qrbColumnHeader, qrbDetail, kColumns, kRowHeight);

    // The band is three summary rows plus one unit of spacing: with kRowHeight 6 it is 19 high,
    // and the shaded box is 18 high, starting 0.5 down.
    qrbSummary = addBand(Band::Summary, QStringLiteral("qrbSummary"), 3 * kRowHeight + 1);
    qrbSummary->font = ReportFont(QStringLiteral("굴림"), 9, true);
    qrbSummary->addRect(QStringLiteral("qrsSummaryBox"), QRectF(0, 0.5, width, 3 * kRowHeight), QColor(0xE8, 0xE8, 0xE8));
    for (int r = 0; r < 3; ++r) {
        const double top = 0.5 + r * kRowHeight;
        // Rules are drawn only between rows, at tops 6.5 and 12.5; the box edge bounds the first
        // row.
        if (r > 0)
            qrbSummary->addLine(QStringLiteral("qrsSummaryRule%1").arg(r), QLineF(0, top, width, top), 0.1);
        qrbSummary->addLabel(QStringLiteral("qrlSummaryCaption%1").arg(r),
                             QRectF(ColumnLeft(kColumns, 2), top, kColumns[2].width, kRowHeight),
                             QString::fromUtf8(kSummaryRows[r]), Qt::AlignCenter);
        // Each amount label is inset by 1 on both sides of its column and named
        // qrlSummary<row>_<column>, so setTotals can fetch it; for example, qrlSummary1_5 holds
        // the month's credit.
        for (int c = 4; c < 7; ++c)
            qrbSummary->addLabel(QStringLiteral("qrlSummary%1_%2").arg(r).arg(c),
                                 QRectF(ColumnLeft(kColumns, c) + 1, top, kColumns[c].width - 2, kRowHeight), QString(),
                                 Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmVCI051::setDay(const QDate& day)
{
    // The day is written as year, month and day parts, each zero-padded, followed by the as-of
    // suffix.
    qrlCondition->setText(QStringLiteral("일자 :") + day.toString(QStringLiteral("yyyy")) + QStringLiteral("년 ")
                          + day.toString(QStringLiteral("MM")) + QStringLiteral("월 ") + day.toString(QStringLiteral("dd"))
                          + QStringLiteral("일 현재"));
}

void TfrmVCI051::setTotals(const Figures& day, const Figures& month, const Figures& term)
{
    // Row 0 is the day, row 1 the month and row 2 the term, the same order as the captions in
    // kSummaryRows.
    const Figures rows[] = {day, month, term};
    for (int r = 0; r < 3; ++r) {
        qrbSummary->element(QStringLiteral("qrlSummary%1_4").arg(r))->setText(DailyBooks::amountText(rows[r].debit));
        qrbSummary->element(QStringLiteral("qrlSummary%1_5").arg(r))->setText(DailyBooks::amountText(rows[r].credit));
        // only the day's row carries a balance: the closing one
        qrbSummary->element(QStringLiteral("qrlSummary%1_6").arg(r))
            ->setText(r == 0 ? DailyBooks::amountText(rows[r].balance) : QString());
    }
}
