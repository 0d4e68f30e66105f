/*
 * Builds the print layout of the sub-ledger (보조원장) report. A column header band and a detail band
 * get their captions and cells from the one kColumns list. A white rectangle behind each detail
 * row is refilled before the row prints, so rows without a slip number come out silver.
 */
#include "screens/ledgers/VCI081.h"
#include "screens/ledgers/LedgerCommon.h"

namespace {

// Each entry gives the record field, the header caption, the width, the alignment and a display
// format. Only the three amount columns use "#,###".
const QList<Ledger::PrintColumn> kColumns = {
    {"CONF_DT", "확정일자", 20, Qt::AlignCenter, ""},
    {"SLIP_NO", "전표번호", 19, Qt::AlignCenter, ""},
    {"SLIP_SEQ_NO", "순번", 9, Qt::AlignCenter, ""},
    {"RMK", "적                     요", 68, Qt::AlignLeft | Qt::AlignVCenter, ""},
    {"MG_RMK", "관 리 항 목 내역", 66, Qt::AlignLeft | Qt::AlignVCenter, ""},
    {"DB_AMT", "차변금액", 28, Qt::AlignRight | Qt::AlignVCenter, "#,###"},
    {"CR_AMT", "대변금액", 28, Qt::AlignRight | Qt::AlignVCenter, "#,###"},
    {"TBAL", "잔    액", 34, Qt::AlignRight | Qt::AlignVCenter, "#,###"},
};
// Sets both the detail band height and the background rectangle height, so the shading fills each
// row exactly.
constexpr double kRowHeight = 5;

}  // namespace

TfrmVCI081::TfrmVCI081() : TfrmZZP020(QStringLiteral("frmVCI081"))
{
    qrlTitle->setText(QStringLiteral("보조원장"));
    qrlProgramID->setText(QStringLiteral("ProgramID:frmVCI081"));
    qrsFooterRule->visible = true;
    const double width = contentWidth();

    qrbColumnHeader = addBand(Band::ColumnHeader, QStringLiteral("qrbColumnHeader"), 8);
    qrbColumnHeader->font = ReportFont(QStringLiteral("굴림"), 9, true);
    qrbColumnHeader->addRule(QStringLiteral("qrsHeaderTop"), 0.5, 0.3);
    qrbDetail = addBand(Band::Detail, QStringLiteral("qrbDetail"), kRowHeight);
    qrbDetail->font = ReportFont(QStringLiteral("굴림"), 8);
    // The rectangle spans the full content width from the band's origin, so the silver fill covers
    // every column of a summary row.
    qrsDetailBack = qrbDetail->addRect(QStringLiteral("qrsDetailBack"), QRectF(0, 0, width, kRowHeight), QColor(Qt::white), 0);
    qrsDetailBack->penStyle = Qt::NoPen;
    Ledger::addPrintColumns(qrbColumnHeader, 1, qrbDetail, kColumns);
    // Added after the columns, this rule sits at 7.5 inside the 8-high header band and closes the
    // caption row under the rule at 0.5.
    qrbColumnHeader->addRule(QStringLiteral("qrsHeaderBottom"), 7.5, 0.3);
    // Rows without a slip number are summaries: silver.
    qrbDetail->beforePrint = [this](Band&, const ReportContext& context) {
        qrsDetailBack->fill = context.text(QStringLiteral("SLIP_NO")).isEmpty() ? Ledger::kSilver : QColor(Qt::white);
        return true;
    };
}
