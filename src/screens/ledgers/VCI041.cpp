/*
 * The print layout of the subsidiary ledger, filled from VCI040's grid rows or from VCI060's own
 * query. A column header repeats the account title, the unit and the column captions. Each detail
 * row is drawn over a background rectangle whose fill is set per row before printing. An ACCT_CODE
 * group adds a footer under each account with a total caption and the debit, credit and balance
 * fields.
 */
#include "screens/ledgers/VCI041.h"
#include "framework/print/ColumnTable.h"
#include "screens/ledgers/LedgerCommon.h"

namespace {

// The widths, in mm, add up to 272.
const QList<Ledger::PrintColumn> kColumns = {
    {"ACCT_DT", "일   자", 16, Qt::AlignCenter, ""},
    {"SLIP_NO", "전표번호", 18, Qt::AlignCenter, ""},
    {"SLIP_SEQ_NO", "순번", 9, Qt::AlignCenter, ""},
    {"REF_DAT", "적          요", 64, Qt::AlignLeft | Qt::AlignVCenter, ""},
    {"MGDATA", "관리항목내역", 81, Qt::AlignLeft | Qt::AlignVCenter, ""},
    {"D_AMOUNT", "차     변", 27, Qt::AlignRight | Qt::AlignVCenter, "#,###"},
    {"C_AMOUNT", "대     변", 27, Qt::AlignRight | Qt::AlignVCenter, "#,###"},
    {"BALANCE", "잔     액", 30, Qt::AlignRight | Qt::AlignVCenter, "#,###"},
};
// Index of D_AMOUNT; the footer repeats this column and every column after it (credit and
// balance).
constexpr int kDebitColumn = 5;
constexpr double kRowHeight = 5;
constexpr double kPad = 0.8;

}  // namespace

TfrmVCI041::TfrmVCI041() : TfrmZZP020(QStringLiteral("frmVCI041"))
{
    qrlTitle->setText(QStringLiteral("보     조     부"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVCI041"));
    qrsFooterRule->visible = true;
    // The unit label and the detail background both span this width.
    const double width = contentWidth();

    // The 15 mm header holds the account line at 0–6, a dotted rule at 7, the captions at 7.5–13.5
    // and a closing rule at 14.
    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), 15);
    Band* h = qrbColumnHeader;
    h->font = ReportFont(QStringLiteral("굴림"), 9, true);
    h->addLabel(QStringLiteral("qrlAcctTitle"), QRectF(0, 0, 20, 6), QStringLiteral("계정과목 :"));
    h->addField(QStringLiteral("qrlAcctName"), QRectF(20, 0, 120, 6), QStringLiteral("ACCT_TITLE"));
    h->addLabel(QStringLiteral("qrlUnit"), QRectF(width - 40, 0, 40, 6), QStringLiteral("(단위 : 원)"),
                Qt::AlignRight | Qt::AlignVCenter);
    h->addRule(QStringLiteral("qrsHeaderTop"), 7, 0.2, Qt::DotLine);

    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 8);
    // Added before the column fields, and refilled per row in beforePrint.
    qrsDetailBack = qrbDetail->addRect(QStringLiteral("qrsDetailBack"), QRectF(0, 0, width, kRowHeight), QColor(Qt::white), 0);
    qrsDetailBack->penStyle = Qt::NoPen;
    Ledger::addPrintColumns(h, 7.5, qrbDetail, kColumns);
    h->addRule(QStringLiteral("qrsHeaderBottom"), 14, 0.2, Qt::DotLine);
    // Brought-forward, month-total and total rows on grey.
    qrbDetail->beforePrint = [this](Band&, const ReportContext& context) {
        // Returning true keeps every row printed; only its background changes.
        qrsDetailBack->fill = context.text(QStringLiteral("ROW_KIND")) == QLatin1String("L") ? QColor(Qt::white)
                                                                                            : Ledger::kSilver;
        return true;
    };

    // Every account on pages of its own; its last row holds the period's
    // totals and closing balance.
    qrgAccount = addGroup(QStringLiteral("qrgAccount"), QStringLiteral("ACCT_CODE"), 0, 7);
    qrgAccount->header->forceNewPage = true;
    Band* f = qrgAccount->footer;
    f->font = ReportFont(QStringLiteral("굴림"), 8, true);
    f->addRule(QStringLiteral("qrsTotalTop"), 0.5, 0.2);
    // The total caption sits in the REF_DAT column, and the amount fields at 1 mm sit between the
    // rules at 0.5 and 6.5 mm.
    f->addLabel(QStringLiteral("qrlTotal"), QRectF(ColumnLeft(kColumns, 3) + kPad, 1, kColumns[3].width, kRowHeight),
                QStringLiteral("[누                   계]"));
    for (int c = kDebitColumn; c < kColumns.size(); ++c)
        f->addField(QStringLiteral("qrlTotal") + QLatin1String(kColumns[c].field),
                    QRectF(ColumnLeft(kColumns, c) + kPad, 1, kColumns[c].width - 2 * kPad, kRowHeight),
                    QLatin1String(kColumns[c].field), kColumns[c].alignment, QString::fromLatin1(kColumns[c].mask));
    f->addRule(QStringLiteral("qrsTotalBottom"), 6.5, 0.2);
}

void TfrmVCI041::setPeriod(const QDate& from, const QDate& to)
{
    // ISO dates, for example "기간 :2026-11-01 ~ 2026-11-30".
    qrlCondition->setText(QStringLiteral("기간 :") + Ledger::dayText(from) + QStringLiteral(" ~ ") + Ledger::dayText(to));
}
