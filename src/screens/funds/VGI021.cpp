/*
 * Lays out the loan repayment schedule report and fills it. The constructor makes the header band
 * 12 units taller to hold two loan-detail lines. It also builds a nine-column table with totals in
 * the summary band. setLoan fills the two header lines, and setRows loads one table row per
 * repayment into cdsQuery.
 */
#include "screens/funds/VGI021.h"
#include "screens/funds/FundsPrint.h"

TfrmVGI021::TfrmVGI021() : TfrmZZP020(QStringLiteral("frmVGI021"))
{
    qrlTitle->setText(QStringLiteral("차 입 금 상 환 스 케 쥴"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVGI021"));
    qrbHeader->height += 12;
    const double width = contentWidth();
    // The band height was raised first, so the two lines sit 12 and 6 units above the new bottom;
    // each is 5.5 tall, leaving a 0.5 gap between and below them.
    qrlLoan1 = qrbHeader->addLabel(QStringLiteral("qrlLoan1"), QRectF(0, qrbHeader->height - 12, width, 5.5), QString());
    qrlLoan2 = qrbHeader->addLabel(QStringLiteral("qrlLoan2"), QRectF(0, qrbHeader->height - 6, width, 5.5), QString());
    for (ReportElement* e : {qrlLoan1, qrlLoan2})
        e->font = ReportFont(QStringLiteral("굴림"), 9.5);
    const QString amount = QStringLiteral("#,##0");
    // The last column has no field name, so it stays blank on every row. PRF_RT has no format
    // because setRows already passes it as text.
    FundsPrint::Table table(*this, {{QStringLiteral("TMS"), QStringLiteral("회차"), 14, QString()},
                                    {QStringLiteral("REPAY_DT"), QStringLiteral("상환일자"), 26, QString()},
                                    {QStringLiteral("PRN"), QStringLiteral("원금상환"), 34, amount},
                                    {QStringLiteral("DAY"), QStringLiteral("기간"), 14, QStringLiteral("#,##0")},
                                    {QStringLiteral("PRF_RT"), QStringLiteral("이율"), 18, QString()},
                                    {QStringLiteral("INT"), QStringLiteral("이자"), 34, amount},
                                    {QStringLiteral("REPAY_AMT"), QStringLiteral("납부계"), 36, amount},
                                    {QStringLiteral("REM_AMT"), QStringLiteral("원금잔액"), 36, amount},
                                    {QString(), QStringLiteral("비고"), 50, QString()}});
    // The summary row adds up only principal, interest and payment; the remaining-balance column
    // has no total.
    table.addTotals(band(Band::Summary, 6.5), QStringLiteral("합   계"), 2, {QStringLiteral("PRN"), QStringLiteral("INT"), QStringLiteral("REPAY_AMT")});
}

void TfrmVGI021::setLoan(const QString& bank, const QString& opening, const QString& rate, const QString& subject,
                         const QString& amount, const QString& grace, const QString& term, const QString& principalMonths,
                         const QString& method)
{
    qrlLoan1->setText(QStringLiteral("금융기관 : %1      대출일자 : %2      대출이율 : %3").arg(bank, opening, rate));
    qrlLoan2->setText(QStringLiteral("대출과목 : %1      대출금액 : %2      차입조건 : %3년거치 %4년분할 %5개월 %6")
                          .arg(subject, amount, grace, term, principalMonths, method));
}

void TfrmVGI021::setRows(const QList<Funds::LoanRow>& rows)
{
    // The field order must match the table columns built in the constructor and the value order
    // appended below.
    ReportTable& t = cdsQuery();
    t.setFields({QStringLiteral("TMS"), QStringLiteral("REPAY_DT"), QStringLiteral("PRN"), QStringLiteral("DAY"),
                 QStringLiteral("PRF_RT"), QStringLiteral("INT"), QStringLiteral("REPAY_AMT"), QStringLiteral("REM_AMT")});
    t.clear();
    // Rate, interest and payment are kept as integers scaled by kInterestScale and are divided
    // back here. The rate becomes text with two decimals, while interest and payment stay numbers
    // so the "#,##0" format and the totals apply to them.
    for (const Funds::LoanRow& r : rows)
        t.appendRow({r.tms, r.date.toString(Qt::ISODate), double(r.principal), r.days,
                     QString::number(double(r.rateE4) / Funds::kInterestScale, 'f', 2),
                     double(r.interestE4) / Funds::kInterestScale, double(r.paymentE4()) / Funds::kInterestScale,
                     double(r.remaining)});
}
