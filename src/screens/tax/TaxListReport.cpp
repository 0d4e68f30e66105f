/*
 * Builds the list of issued tax invoices as a banded report. A bold column header and a detail
 * band come from one column table, followed by a shaded summary row. That row's caption sits under
 * the customer-name column and its sums sit under the three amount columns. The constructor also
 * opens the query for the given date range, so the report is ready to print once built.
 * registerReport lets the report registry build this report by file name, taking the from and to
 * dates from the first two request values.
 */
#include "screens/tax/TaxListReport.h"
#include "framework/print/ReportViewer.h"
#include "screens/tax/TaxPrint.h"

using TaxPrint::kRowHeight;

namespace {

// Each entry gives the field, the header title, the width in millimetres and a flag that is true
// only for the three amount columns. Column order sets both the left-to-right layout and the
// indexes used by the summary row below.
const QList<ListColumn> kColumns = {
    {"BILL_SEQ_NO", "일련번호", 20, false}, {"TAX_DATE", "발행일자", 22, false},
    {"C_NAME", "거 래 처 명", 44, false},  {"C_NUM", "사업자번호", 26, false},
    {"TS_PRICE", "공급가액", 26, true},    {"T_TAX", "세    액", 22, true},
    {"TOT_AMT", "합계금액", 25, true},
};

}  // namespace

TaxListReport::TaxListReport(const QString& fromDate, const QString& toDate) : TfrmZZP010(QStringLiteral("frmTAX_F3"))
{
    qrlTitle->setText(QStringLiteral("세금계산서 발행 목록"));
    qrlCondition->setText(QStringLiteral("발행일자 : ") + fromDate + QStringLiteral(" ~ ") + toDate);
    // The header band is half a millimetre taller than a detail row.
    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), kRowHeight + 0.5);
    qrbColumnHeader->font = ReportFont(QStringLiteral("굴림"), 9, true);
    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 9);
    AddListColumns(qrbColumnHeader, qrbDetail, kColumns, kRowHeight);

    // The summary band is one millimetre taller than a row; its shaded box and labels start 0.5
    // down, which leaves a small gap under the last detail row.
    qrbSummary = addBand(Band::Summary, QStringLiteral("qrbSummary"), kRowHeight + 1);
    qrbSummary->font = ReportFont(QStringLiteral("굴림"), 9, true);
    // The shaded box runs from zero to the left edge past the last column, so it covers every
    // column of the table.
    qrbSummary->addRect(QStringLiteral("qrsSummaryBox"),
                        QRectF(0, 0.5, ColumnLeft(kColumns, int(kColumns.size())), kRowHeight),
                        QColor(0xE8, 0xE8, 0xE8));
    // The caption occupies only column 2, the customer-name column, at its exact width.
    qrbSummary->addLabel(QStringLiteral("qrlSummaryCaption"),
                         QRectF(ColumnLeft(kColumns, 2), 0.5, kColumns.at(2).width, kRowHeight),
                         QStringLiteral("합          계"), Qt::AlignCenter);
    // Columns 4 to 6 are TS_PRICE, T_TAX and TOT_AMT. Each sum is inset one millimetre on both
    // sides of its column and recomputed over all records when printed.
    for (int c = 4; c < kColumns.size(); ++c) {
        const QString field = QLatin1String(kColumns.at(c).field);
        qrbSummary->addExpression(QStringLiteral("qrlSum") + field,
                                  QRectF(ColumnLeft(kColumns, c) + 1, 0.5, kColumns.at(c).width - 2, kRowHeight),
                                  [field](const ReportContext& context) { return TaxPrint::sumText(context, field); },
                                  Qt::AlignRight | Qt::AlignVCenter);
    }
    // TOT_AMT is computed in the query as supply plus tax. The dates are bound as text and cast to
    // DATE in the statement, and rows come ordered by tax date, then by serial number.
    cdsQuery().open(QStringLiteral("SELECT BILL_SEQ_NO, TO_CHAR(TAX_DATE, 'YYYY-MM-DD') TAX_DATE, C_NAME, C_NUM, TS_PRICE,"
                                   " T_TAX, TS_PRICE + T_TAX TOT_AMT\n"
                                   "  FROM VE010MS\n"
                                   " WHERE TAX_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n"
                                   " ORDER BY TAX_DATE, BILL_SEQ_NO"),
                    {fromDate, toDate});
}

void TaxListReport::registerReport()
{
    ReportRegistry::instance().add(QStringLiteral("TAX_F3.mrd"), [](const ReportRequest& request) {
        // A request with fewer than two values gets an empty string for each missing date, because
        // value() falls back to a default-constructed string.
        return std::unique_ptr<TfrmZZP010>(new TaxListReport(request.values.value(0), request.values.value(1)));
    });
}
