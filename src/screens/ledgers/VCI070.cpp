/*
 * Shows the general ledger for a range of accounts over a period. A search runs the ledger
 * procedure for this workstation and then fills the left grid with the accounts that have more
 * than two computed rows. Each time that list opens or moves, showAccountLines loads the current
 * account's rows into the right grid. It skips the query when that account is already shown. The
 * search stores its account range and period, so print and preview use the VCI071 layout over what
 * was computed, even if the fields have been edited since.
 */
#include "screens/ledgers/VCI070.h"
#include "common/HandOver.h"
#include "common/Session.h"
#include "common/WaitWindow.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/PopupBtn.h"
#include "screens/ledgers/LedgerCommon.h"
#include "screens/ledgers/VCI071.h"
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace {

// Summary rows are coloured by comparing RMK with these strings exactly, spaces included, so a
// remark that differs only in spacing keeps the default colour.
const QString kBroughtForward = QStringLiteral("[전   일    이    월]");
const QString kMonthTotal = QStringLiteral("[월               계]");
const QString kCumulative = QStringLiteral("[누               계]");

}  // namespace

TfrmVCI070::TfrmVCI070(QWidget* parent) : TfrmZZS010(QStringLiteral("VCI070"), parent)
{
    setWindowTitle(QStringLiteral("총계정원장(VCI070)"));

    Ledger::newAccountField(panSearch, "edtFAcctCd", "pbtFAccCode", "edtFAcctName", 130, &edtFAcctCd, &pbtFAccCode,
                            &edtFAcctName);
    Ledger::newAccountField(panSearch, "edtEAcctCd", "pbtEAccCode", "edtEAcctName", 130, &edtEAcctCd, &pbtEAccCode,
                            &edtEAcctName);

    std::tie(dtpFSlipDate, dtpESlipDate) =
        NewMonthRange(panSearch, QStringLiteral("dtpFSlipDate"), QStringLiteral("dtpESlipDate"));

    Form::Row{Form::Field(QStringLiteral("계정과목"), edtFAcctCd), pbtFAccCode, edtFAcctName, Form::Label(QStringLiteral("~")),
              edtEAcctCd, pbtEAccCode, edtEAcctName, Form::Space(12),
              Form::Field(QStringLiteral("조회기간"), dtpFSlipDate), Form::Label(QStringLiteral("~")), dtpESlipDate,
              Form::Stretch()}
        .attachTo(panSearch);

    cdsGrid = new RecordSet(this);
    cdsGrid->setObjectName(QStringLiteral("cdsGrid"));
    cdsDetail = new RecordSet(this);
    cdsDetail->setObjectName(QStringLiteral("cdsDetail"));
    rgrGrid = Form::NewListGrid(panMain, cdsGrid,
                                {GridColumn(QStringLiteral("ACCT_SBJ_CD"), QStringLiteral("계정코드"), 70),
                                 GridColumn(QStringLiteral("ACCT_PNAME"), QStringLiteral("계  정  과  목"), 150)},
                                QStringLiteral("rgrGrid"));
    rgrGrid->setFixedWidth(245);
    rgrDetail = Form::NewListGrid(panMain, cdsDetail,
                                  {GridColumn(QStringLiteral("RMK"), QStringLiteral("적          요"), 260),
                                   GridColumn(QStringLiteral("DB_AMT"), QStringLiteral("차변금액"), 120),
                                   GridColumn(QStringLiteral("CR_AMT"), QStringLiteral("대변금액"), 120),
                                   GridColumn(QStringLiteral("TBAL"), QStringLiteral("잔    액"), 130)},
                                  QStringLiteral("rgrDetail"));
    // Summary rows by their label: brought forward and month totals blue,
    // cumulative totals red, on white.
    rgrDetail->setRowForeground([this](int row) -> QVariant {
        if (!cdsDetail->isOpen())
            return QVariant();
        const QString remark = cdsDetail->fieldAsString(row, QStringLiteral("RMK"));
        if (remark == kBroughtForward || remark == kMonthTotal)
            return Ledger::kBlue;
        if (remark == kCumulative)
            return Ledger::kRed;
        return QVariant();
    });
    // Every detail row gets a white background, whatever its remark.
    rgrDetail->setRowBackground([](int) -> QVariant { return QColor(Qt::white); });
    Form::Row{rgrGrid, rgrDetail}.attachTo(panMain);

    // Opening the list and moving in it both reload the detail. The first account's lines
    // therefore appear right after a search, without a click.
    connect(cdsGrid, &RecordSet::afterOpen, this, &TfrmVCI070::showAccountLines);
    connect(cdsGrid, &RecordSet::afterScroll, this, &TfrmVCI070::showAccountLines);
    // Print and preview stay off until a search finds at least one account.
    bbtPrint->setEnabled(false);
    bbtPreview->setEnabled(false);
}

void TfrmVCI070::FormShow()
{
    // The screen acts only when another screen has left an account in HandOver. Otherwise it opens
    // with empty fields and runs no search.
    if (HandOver::HandAcctCode.isEmpty())
        return;
    const QString account = HandOver::HandAcctCode;
    // Dates arrive as ISO text. Empty or unparsable text gives an invalid QDate, and that end of
    // the period keeps its current date.
    const QDate from = QDate::fromString(HandOver::HandFromDate, Qt::ISODate);
    const QDate to = QDate::fromString(HandOver::HandToDate, Qt::ISODate);
    // The hand-over values are copied before they are cleared, so a later show does not reopen the
    // same account.
    HandOver::clearLedger();
    // Both ends of the range get the same code, which limits the ledger to that one account. Each
    // end's name is looked up from the typed code.
    for (auto [code, button] : {std::pair{edtFAcctCd, pbtFAccCode}, std::pair{edtEAcctCd, pbtEAccCode}}) {
        code->setText(account);
        Ledger::lookUpTypedAccount(button, code);
    }
    if (to.isValid())
        dtpESlipDate->setDate(to);
    if (from.isValid())
        dtpFSlipDate->setDate(from);
    if (to.isValid())
        dtpESlipDate->setDate(to);
    // The search runs only when the search button is enabled.
    if (bbtSearch->isEnabled())
        bbtSearchClick();
}

void TfrmVCI070::bbtSearchClick()
{
    TfrmZZS010::bbtSearchClick();
    // A blank end widens the range: an empty from-code becomes 0000000 and an empty to-code
    // becomes 9999999. With both blank, the procedure and the list cover every code between those
    // bounds.
    const QString fromAcct = edtFAcctCd->text().trimmed().isEmpty() ? QStringLiteral("0000000") : edtFAcctCd->text().trimmed();
    const QString toAcct = edtEAcctCd->text().trimmed().isEmpty() ? QStringLiteral("9999999") : edtEAcctCd->text().trimmed();
    const QDate from = dtpFSlipDate->date();
    const QDate to = dtpESlipDate->date();
    // Print and preview are switched off while the search runs and are switched back on only if it
    // lists accounts.
    bbtPrint->setEnabled(false);
    bbtPreview->setEnabled(false);
    {
        // The wait window lives for this block, so it covers both the procedure and the account
        // query.
        const WaitWhile wait(QStringLiteral("해당프로시저를 처리중입니다!"));
        Ledger::runLedgerProcedure(QStringLiteral("pr_v_vci070sp"),
                                   {Session::workstationIp, fromAcct, toAcct, Ledger::dayText(from), Ledger::dayText(to)});
        // The procedure has replaced this workstation's rows. Clearing the remembered account
        // makes showAccountLines query again even if the first account is the same as before.
        m_shownAccount.clear();
        // an account's rows are numbered from 1, so it has more than two
        // exactly when it has a third: no need to count a year of lines
        cdsGrid->open(QStringLiteral("SELECT A.ACCT_SBJ_CD, B.ACCT_PNAME\n"
                                     "  FROM VC070PR A\n"
                                     "  JOIN VA020MS B ON B.ACCT_CODE = A.ACCT_SBJ_CD\n"
                                     " WHERE A.IP_ADDR = :P0 AND A.SEQ_NO = 3 AND A.ACCT_SBJ_CD BETWEEN :P1 AND :P2\n"
                                     " ORDER BY A.ACCT_SBJ_CD"),
                      {Session::workstationIp, fromAcct, toAcct});
    }
    // These are stored only after both queries, and printLedger reads them instead of the search
    // fields.
    m_fromAcct = fromAcct;
    m_toAcct = toAcct;
    m_from = from;
    m_to = to;
    const bool rows = cdsGrid->recordCount() > 0;
    bbtPrint->setEnabled(rows);
    bbtPreview->setEnabled(rows);
    // With no accounts listed, the detail is closed so rows from an earlier search do not stay on
    // screen.
    if (!rows)
        cdsDetail->close();
}

void TfrmVCI070::showAccountLines()
{
    // A closed list, or a list with no current row, gives an empty code, which closes the detail.
    const QString account = cdsGrid->isOpen() ? cdsGrid->fieldAsString(QStringLiteral("ACCT_SBJ_CD")) : QString();
    if (account.isEmpty()) {
        cdsDetail->close();
        m_shownAccount.clear();
        return;
    }
    // afterScroll can fire without the account changing. In that case the open detail is kept
    // rather than queried again.
    if (account == m_shownAccount && cdsDetail->isOpen())
        return;
    cdsDetail->open(QStringLiteral("SELECT IP_ADDR, SEQ_NO, ACCT_SBJ_CD, SLIP_DT, RMK, DB_AMT, CR_AMT, TBAL\n"
                                   "  FROM VC070PR\n"
                                   " WHERE IP_ADDR = :P0 AND ACCT_SBJ_CD = :P1\n"
                                   // the procedure numbers an account's rows in date order
                                   " ORDER BY SEQ_NO"),
                    {Session::workstationIp, account});
    // Amount columns show thousands separators. The format is set again after each open.
    for (const char* field : {"DB_AMT", "CR_AMT", "TBAL"})
        cdsDetail->setDisplayFormat(QLatin1String(field), QStringLiteral("#,###"));
    m_shownAccount = account;
}

void TfrmVCI070::bbtPrintClick()
{
    TfrmZZS010::bbtPrintClick();
    printLedger();
}

void TfrmVCI070::bbtPreviewClick()
{
    TfrmZZS010::bbtPreviewClick();
    printLedger();
}

// The rows of the last search, over its range and period: the fields may
// have changed since.
void TfrmVCI070::printLedger()
{
    // m_from is valid only after a search, so without one there is nothing to print.
    if (!m_from.isValid())
        return;
    TfrmVCI071 layout;
    // The subquery counts each account's rows for this workstation and keeps accounts with more
    // than two, the same accounts the list finds through SEQ_NO = 3. Ordering by account, then
    // date, then sequence keeps each account's rows together.
    layout.cdsQuery().open(QStringLiteral("SELECT B.ACCT_PNAME, A.IP_ADDR, A.SEQ_NO, A.ACCT_SBJ_CD, A.SLIP_DT, A.RMK,\n"
                                          "       A.DB_AMT, A.CR_AMT, A.TBAL\n"
                                          "  FROM VC070PR A\n"
                                          "  JOIN (SELECT ACCT_SBJ_CD, COUNT(*) CNT FROM VC070PR WHERE IP_ADDR = :P0\n"
                                          "         GROUP BY ACCT_SBJ_CD) C ON C.ACCT_SBJ_CD = A.ACCT_SBJ_CD\n"
                                          "  LEFT JOIN VA020MS B ON B.ACCT_CODE = A.ACCT_SBJ_CD\n"
                                          " WHERE A.IP_ADDR = :P0 AND A.ACCT_SBJ_CD BETWEEN :P1 AND :P2 AND C.CNT > 2\n"
                                          " ORDER BY A.ACCT_SBJ_CD, A.SLIP_DT, A.SEQ_NO"),
                           {Session::workstationIp, m_fromAcct, m_toAcct});
    layout.qrlCondition->setText(Ledger::periodText(QStringLiteral("확정일자 : "), m_from, m_to));
    layout.Prepare();
    // Print and preview share this method. PreviewFlag decides which of the two the layout does.
    layout.PrintOrPreview(PreviewFlag, this);
}
