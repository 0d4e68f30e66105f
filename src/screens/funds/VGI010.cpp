/*
 * Registers installment-savings contracts (VG010MS) together with their payment schedules
 * (VG010DT, one row per installment). The upper grid lists contracts with the bank name joined
 * from VA050MS. The lower grid shows cdsSchedule, an in-memory set filled either from VG010DT or
 * by the calculate button through SavingsSchedule. The account lookup fills account number, bank
 * and dates from VA051MS. A save writes the contract and then replaces the whole stored schedule
 * with cdsSchedule's rows in one transaction. m_oldAcnNo keeps the key of the contract being
 * edited, so the UPDATE can find it after its account number is changed.
 */
#include "screens/funds/VGI010.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/TextUtil.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include "screens/funds/FundsCommon.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Funds;
using namespace FundsUi;

namespace {

const QString kDateMask = QStringLiteral("!9999/99/00;1");

// Ends without WHERE or ORDER BY, so callers append one of them: the ordered list in DoSearch, one
// account in DoSave. The LEFT JOIN keeps contracts whose bank code has no kind "03" row, with an
// empty name. The rate is read as text so ParseRate gets it unrounded.
const QString kContractSql = QStringLiteral(
    "SELECT T1.ACN_NO, T1.FIN_INST_CD, T1.OPN_DT, T1.EXP_DT, T1.CTR_AMT, T1.YY_INT_RT::TEXT YY_INT_RT, T1.MM_PMT_AMT,\n"
    "       T1.LAST_DT, T1.MM_PMT_DT, T2.FIN_INST_NM\n"
    "  FROM VG010MS T1\n"
    "  LEFT JOIN (SELECT C_CODE, C_NAME FIN_INST_NM FROM VA050MS WHERE C_KIND = '03') T2 ON T1.FIN_INST_CD = T2.C_CODE\n");

// Only in-use accounts of D_TYPE '3' or '4' are offered. The text ends inside the WHERE clause, so
// the search query can add its "AND" condition.
const QString kAccountLookup = QStringLiteral(
    "SELECT T1.D_ACCOUNT, T1.C_CODE, T2.C_NAME, T1.D_OPENDATE, T1.D_DUEDATE\n"
    "  FROM VA051MS T1, VA050MS T2\n"
    " WHERE T1.USE_YN = 'Y' AND T1.C_CODE = T2.C_CODE AND T1.D_TYPE IN ('3', '4')\n");

}  // namespace

TfrmVGI010::TfrmVGI010(QWidget* parent) : TfrmZQI030(QStringLiteral("VGI010"), parent)
{
    setWindowTitle(QStringLiteral("적금 등록(VGI010)"));
    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain,
                                  {GridColumn(QStringLiteral("FIN_INST_NM"), QStringLiteral("금융기관"), 90),
                                   GridColumn(QStringLiteral("ACN_NO"), QStringLiteral("계좌번호"), 120),
                                   GridColumn(QStringLiteral("OPN_DT"), QStringLiteral("개설일자"), 80),
                                   GridColumn(QStringLiteral("EXP_DT"), QStringLiteral("만기일자"), 80),
                                   GridColumn(QStringLiteral("CTR_AMT"), QStringLiteral("계약금액"), 90),
                                   GridColumn(QStringLiteral("YY_INT_RT"), QStringLiteral("연이율"), 50),
                                   GridColumn(QStringLiteral("MM_PMT_AMT"), QStringLiteral("월 납입액"), 80)});
    cdsSchedule = new RecordSet(this);
    cdsSchedule->setObjectName(QStringLiteral("cdsSchedule"));
    // Amounts are LargeInt so whole won fit; "#,###" adds separators in the grid.
    FieldDef amount(QStringLiteral("PAY_AMT"), FieldType::LargeInt);
    amount.displayFormat = QStringLiteral("#,###");
    FieldDef total(QStringLiteral("TOT_AMT"), FieldType::LargeInt);
    total.displayFormat = QStringLiteral("#,###");
    // The schedule set exists only in memory; its rows are read in showSchedule and DoSave.
    cdsSchedule->create({FieldDef(QStringLiteral("TMS"), FieldType::Integer), FieldDef(QStringLiteral("PAY_DT"), FieldType::String, 10),
                         amount, total});
    rdgSchedule = new DataGrid(panDisp);
    rdgSchedule->setObjectName(QStringLiteral("rdgSchedule"));
    // The schedule cannot be edited in the grid; it changes only through loadSchedule or the
    // calculate button.
    rdgSchedule->setEditable(false);
    rdgSchedule->setRowSelect(true);
    rdgSchedule->setRecordSet(cdsSchedule);
    rdgSchedule->setColumns({GridColumn(QStringLiteral("TMS"), QStringLiteral("회차"), 50),
                             GridColumn(QStringLiteral("PAY_DT"), QStringLiteral("납입일자"), 100),
                             GridColumn(QStringLiteral("PAY_AMT"), QStringLiteral("납입액"), 110),
                             GridColumn(QStringLiteral("TOT_AMT"), QStringLiteral("예입금액"), 120)});
    // Places the schedule grid in the display panel's layout after the contract grid.
    panDisp->layout()->addWidget(rdgSchedule);

    edtAcnNo = Form::NewEdit(panInput, QStringLiteral("edtACN_NO"), 20);
    pbtAcnNo = MasterUi::NewLookup(panInput, QStringLiteral("pbtACN_NO"), kAccountLookup + QStringLiteral(" ORDER BY T1.C_CODE, T1.D_ACCOUNT"),
                                   kAccountLookup + QStringLiteral("   AND T1.D_ACCOUNT LIKE :cd || '%'\n ORDER BY T1.C_CODE, T1.D_ACCOUNT"),
                                   {QStringLiteral("계좌번호"), QStringLiteral("금융기관코드"), QStringLiteral("금융기관명"),
                                    QStringLiteral("개설일자"), QStringLiteral("만기일자")},
                                   edtAcnNo);
    pbtAcnNo->setColumnWidths({QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("10"), QStringLiteral("10")});
    edtFinInstCd = MasterUi::NewNameField(panInput, QStringLiteral("edtFIN_INST_CD"));
    edtFinInstNm = MasterUi::NewNameField(panInput, QStringLiteral("edtFIN_INST_NM"));
    medtOpnDt = Form::NewMaskEdit(panInput, QStringLiteral("medtOPN_DT"), kDateMask);
    medtExpDt = Form::NewMaskEdit(panInput, QStringLiteral("medtEXP_DT"), kDateMask);
    edtCtrAmt = Form::NewEdit(panInput, QStringLiteral("edtCTR_AMT"), 15);
    edtYyIntRt = Form::NewEdit(panInput, QStringLiteral("edtYY_INT_RT"), 6);
    edtMmPmtAmt = Form::NewEdit(panInput, QStringLiteral("edtMM_PMT_AMT"), 15);
    edtMmPmtDt = Form::NewEdit(panInput, QStringLiteral("edtMM_PMT_DT"), 2);
    edtMmPmtDt->setMaximumWidth(40);
    chkLastDt = new QCheckBox(QStringLiteral("말일"), panInput);
    chkLastDt->setObjectName(QStringLiteral("chkLAST_DT"));
    bbtCalc = new QPushButton(QStringLiteral("계산"), panInput);
    bbtCalc->setObjectName(QStringLiteral("bbtCalc"));
    edtFinInstCd->setMaximumWidth(100);
    Form::Grid{
        {Form::Field(QStringLiteral("계좌번호"), Form::Row{edtAcnNo, pbtAcnNo})},
        {Form::Field(QStringLiteral("금융기관"), Form::Row{edtFinInstCd, edtFinInstNm})},
        {Form::Field(QStringLiteral("개설일자"), medtOpnDt)},
        {Form::Field(QStringLiteral("만기일자"), medtExpDt)},
        {Form::Field(QStringLiteral("계약금액"), edtCtrAmt)},
        {Form::Field(QStringLiteral("연이자율"), edtYyIntRt)},
        {Form::Field(QStringLiteral("월납입액"), edtMmPmtAmt)},
        {Form::Field(QStringLiteral("월납입일"), Form::Row{edtMmPmtDt, Form::Label(QStringLiteral("일")), chkLastDt, Form::Stretch()})},
        {Form::Span(2, Form::Row{Form::Stretch(), bbtCalc})},
    }.stretchColumn(1).stretchRow(9).margins(6).attachTo(panInput);

    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVGI010::rowChange);
    connect(bbtCalc, &QPushButton::clicked, this, [this] { bbtCalcClick(); });
    connect(pbtAcnNo, &TPopupBtn::clicked, this, [this] {
        // A lookup closed without a choice clears the fields the lookup fills, while amounts, rate
        // and pay day stay.
        if (pbtAcnNo->modalResult() != Lookup::mrOk) {
            for (QLineEdit* e : {edtAcnNo, edtFinInstCd, edtFinInstNm, medtOpnDt, medtExpDt})
                e->clear();
            return;
        }
        // The values follow the lookup's SELECT: account, bank code, bank name, opening date and
        // due date.
        const QStringList v = pbtAcnNo->returnValue();
        edtAcnNo->setText(v.value(0).trimmed());
        edtFinInstCd->setText(v.value(1).trimmed());
        edtFinInstNm->setText(v.value(2).trimmed());
        SetMaskDate(medtOpnDt, v.value(3).trimmed());
        SetMaskDate(medtExpDt, v.value(4).trimmed());
    });
}

void TfrmVGI010::DoSearch()
{
    cdsMain->open(kContractSql + QStringLiteral(" ORDER BY T1.FIN_INST_CD, T1.ACN_NO"));
    // Applies the number formats to the fields of the newly opened set.
    SetNumberFormats(*cdsMain);
    RecordCount = cdsMain->recordCount();
    showCurrentRow();
    RefreshButtons();
}

void TfrmVGI010::rowChange()
{
    // Outside stBrowse the fields hold input, which scrolling must not replace.
    if (State == stBrowse)
        showCurrentRow();
}

void TfrmVGI010::showCurrentRow()
{
    // With the set closed, empty or in edit every field is cleared; the empty account also empties
    // the schedule.
    const bool any = cdsMain->isOpen() && !cdsMain->isEmpty() && !cdsMain->isEditing();
    auto text = [&](const char* field) { return any ? cdsMain->fieldAsString(QLatin1String(field)) : QString(); };
    edtAcnNo->setText(text("ACN_NO"));
    edtFinInstCd->setText(text("FIN_INST_CD"));
    edtFinInstNm->setText(text("FIN_INST_NM"));
    SetMaskDate(medtOpnDt, text("OPN_DT"));
    SetMaskDate(medtExpDt, text("EXP_DT"));
    edtCtrAmt->setText(any ? AmountText(cdsMain->fieldAsInteger(QStringLiteral("CTR_AMT"))) : QString());
    // When ParseRate gives a negative value the stored text is shown unchanged.
    const qint64 rate = ParseRate(text("YY_INT_RT"));
    edtYyIntRt->setText(rate >= 0 ? RateText(rate) : text("YY_INT_RT"));
    edtMmPmtAmt->setText(any ? AmountText(cdsMain->fieldAsInteger(QStringLiteral("MM_PMT_AMT"))) : QString());
    edtMmPmtDt->setText(text("MM_PMT_DT"));
    // LAST_DT "1" means checked; DoSave writes "1" or "2".
    chkLastDt->setChecked(text("LAST_DT") == QLatin1String("1"));
    // The schedule is read again for each row shown.
    loadSchedule(text("ACN_NO"));
}

void TfrmVGI010::loadSchedule(const QString& account)
{
    QList<SavingsRow> rows;
    // An empty account shows an empty schedule without querying.
    if (!account.isEmpty()) {
        // Amounts come as text and go through toLongLong, so they reach whole won without a
        // floating-point QVariant.
        QSqlQuery q = RunQuery(QStringLiteral("SELECT TMS, PAY_DT, PAY_AMT::TEXT, TOT_AMT::TEXT FROM VG010DT WHERE ACN_NO = :P0 ORDER BY TMS"),
                               {account});
        while (q.next())
            rows << SavingsRow{q.value(0).toInt(), QDate::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd")),
                               q.value(2).toString().toLongLong(), q.value(3).toString().toLongLong()};
    }
    showSchedule(rows);
}

void TfrmVGI010::showSchedule(const QList<SavingsRow>& rows)
{
    // Refilled with controls disabled, then moved to the first installment before the grid
    // redraws.
    cdsSchedule->disableControls();
    cdsSchedule->emptyDataSet();
    for (const SavingsRow& r : rows)
        cdsSchedule->appendRecord({r.tms, r.date.toString(QStringLiteral("yyyy-MM-dd")), r.amount, r.total});
    cdsSchedule->first();
    cdsSchedule->enableControls();
}

// Checks run in order and the first failure focuses its field, so the user fixes one thing at a
// time.
bool TfrmVGI010::checkFields()
{
    if (edtAcnNo->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("계좌번호를 입력하세요.!"), edtAcnNo);
    const QDate opening = MaskDate(medtOpnDt);
    if (!opening.isValid())
        return Refuse(QStringLiteral("개설일자를 입력하십시오."), medtOpnDt);
    const QDate maturity = MaskDate(medtExpDt);
    if (!maturity.isValid())
        return Refuse(QStringLiteral("만기일자를 입력하십시오."), medtExpDt);
    const qint64 contract = AmountOf(edtCtrAmt->text());
    // AmountOf gives -1 for bad text, so this one check refuses empty, malformed and zero amounts.
    if (contract <= 0)
        return Refuse(QStringLiteral("계약금액을 입력 하시오."), edtCtrAmt);
    // Equal opening and due dates pass; only a due date before the opening date is refused.
    if (opening > maturity)
        return Refuse(QStringLiteral("만기일자는 개설일자보다 커야합니다."), medtExpDt);
    const qint64 monthly = AmountOf(edtMmPmtAmt->text());
    if (monthly <= 0)
        return Refuse(QStringLiteral("월납입액을 입력 하시오."), edtMmPmtAmt);
    // For example a contract of 1,000,000 with monthly 1,200,000 is refused.
    if (contract < monthly)
        return Refuse(QStringLiteral("월납입액이 계약금액보다 클 수 없습니다."), edtMmPmtAmt);
    // Rate and pay day are optional, but when given they must parse.
    if (!edtYyIntRt->text().trimmed().isEmpty() && ParseRate(edtYyIntRt->text()) < 0)
        return Refuse(QStringLiteral("연이자율을 바르게 입력하십시오."), edtYyIntRt);
    if (!edtMmPmtDt->text().trimmed().isEmpty() && DayNumber(edtMmPmtDt->text()) == 0)
        return Refuse(QStringLiteral("월납입일을 바르게 입력하십시오."), edtMmPmtDt);
    return true;
}

void TfrmVGI010::bbtCalcClick()
{
    // Calculates only in insert or edit, and only for input that would also pass a save.
    if (!editing() || !checkFields())
        return;
    // A blank pay day becomes "01" in the field itself, so a later save also stores "01".
    if (edtMmPmtDt->text().trimmed().isEmpty())
        edtMmPmtDt->setText(QStringLiteral("01"));
    // The inputs are already valid, so MaskDate gives valid dates and DayNumber a day of 1-31.
    const QList<SavingsRow> rows = SavingsSchedule(MaskDate(medtOpnDt), MaskDate(medtExpDt), DayNumber(edtMmPmtDt->text()),
                                                   chkLastDt->isChecked(), AmountOf(edtMmPmtAmt->text()));
    showSchedule(rows);
    // The status line shows how many installments were calculated.
    ShowStatus(QStringLiteral("납입 스케쥴 %1 회차를 계산하였습니다.").arg(rows.size()));
}

void TfrmVGI010::FieldExit(QWidget* control)
{
    TfrmZQI030::FieldExit(control);
    // A typed account is looked up when the field is left during input; an empty one is not.
    if (control == edtAcnNo && editing() && !edtAcnNo->text().trimmed().isEmpty())
        pbtAcnNo->LinkSearch();
}

void TfrmVGI010::RefreshButtons()
{
    TfrmZQI030::RefreshButtons();
    // Calculating only works in insert or edit, so the button is enabled to match.
    bbtCalc->setEnabled(editing());
}

void TfrmVGI010::AfterNew()
{
    if (!cdsMain->isOpen())
        DoSearch();
    // A new contract starts with an empty schedule instead of the previous row's.
    showSchedule({});
    cdsMain->append();
    // findChildren also returns the masked date fields and the name fields; the checkbox is reset
    // on its own.
    for (QLineEdit* e : panInput->findChildren<QLineEdit*>())
        e->clear();
    chkLastDt->setChecked(false);
    // An empty m_oldAcnNo goes with an insert; only the UPDATE reads it as :P11.
    m_oldAcnNo.clear();
    edtAcnNo->setFocus();
}

void TfrmVGI010::AfterEdit()
{
    // Taken before edit() so the UPDATE can find the stored row even when the account number is
    // changed.
    m_oldAcnNo = cdsMain->fieldAsString(QStringLiteral("ACN_NO"));
    cdsMain->edit();
    edtAcnNo->setFocus();
}

void TfrmVGI010::DoSave()
{
    if (!checkFields())
        return;
    const QString account = edtAcnNo->text().trimmed();
    const qint64 rate = ParseRate(edtYyIntRt->text());
    const QString rateText = rate >= 0 ? RateText(rate) : QString();
    // P0 to P10 are the columns and P11 is the old key: the INSERT binds the first eleven and the
    // UPDATE all twelve. Amounts go as digit strings and are cast in SQL.
    const QVariantList values{account, edtFinInstCd->text().trimmed(), DateTextOf(medtOpnDt), DateTextOf(medtExpDt),
                              QString::number(AmountOf(edtCtrAmt->text())), rateText,
                              QString::number(AmountOf(edtMmPmtAmt->text())),
                              chkLastDt->isChecked() ? QStringLiteral("1") : QStringLiteral("2"), edtMmPmtDt->text().trimmed(),
                              Session::workstationIp, Session::empNo, m_oldAcnNo};
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    if (State == stInsert) {
        ExecSql(QStringLiteral("INSERT INTO VG010MS (ACN_NO, FIN_INST_CD, OPN_DT, EXP_DT, CTR_AMT, YY_INT_RT, MM_PMT_AMT, LAST_DT,\n"
                               "       MM_PMT_DT, U_DATE, U_IP, U_EMP_NO)\n"
                               "VALUES (:P0, :P1, :P2, :P3, CAST(:P4 AS NUMERIC), CAST(:P5 AS NUMERIC), CAST(:P6 AS NUMERIC),\n"
                               "        :P7, :P8, LOCALTIMESTAMP(0), :P9, :P10)"),
                values.mid(0, 11));
    } else {
        // the schedule follows a changed account number (ON UPDATE CASCADE)
        ExecSql(QStringLiteral("UPDATE VG010MS SET ACN_NO = :P0, FIN_INST_CD = :P1, OPN_DT = :P2, EXP_DT = :P3,\n"
                               "       CTR_AMT = CAST(:P4 AS NUMERIC), YY_INT_RT = CAST(:P5 AS NUMERIC),\n"
                               "       MM_PMT_AMT = CAST(:P6 AS NUMERIC), LAST_DT = :P7, MM_PMT_DT = :P8,\n"
                               "       U_DATE = LOCALTIMESTAMP(0), U_IP = :P9, U_EMP_NO = :P10\n"
                               " WHERE ACN_NO = :P11"),
                values);
    }
    // The stored schedule is replaced as a whole: every row of the account is deleted and each row
    // of cdsSchedule is inserted, in the same transaction as the contract. An empty schedule grid
    // leaves the account with no installments.
    ExecSql(QStringLiteral("DELETE FROM VG010DT WHERE ACN_NO = :P0"), {account});
    for (int row = 0; row < cdsSchedule->recordCount(); ++row) {
        // Each installment stores the contract's rate in PRF_RT; the row's fields are read by
        // index as text and cast in SQL.
        ExecSql(QStringLiteral("INSERT INTO VG010DT (ACN_NO, TMS, PAY_DT, PAY_AMT, PRF_RT, TOT_AMT, U_DATE, U_IP, U_EMP_NO)\n"
                               "VALUES (:P0, CAST(:P1 AS INTEGER), :P2, CAST(:P3 AS NUMERIC), CAST(:P4 AS NUMERIC),\n"
                               "        CAST(:P5 AS NUMERIC), LOCALTIMESTAMP(0), :P6, :P7)"),
                {account, cdsSchedule->fieldAsString(row, QStringLiteral("TMS")), cdsSchedule->fieldAsString(row, QStringLiteral("PAY_DT")),
                 cdsSchedule->fieldAsString(row, QStringLiteral("PAY_AMT")), rateText,
                 cdsSchedule->fieldAsString(row, QStringLiteral("TOT_AMT")), Session::workstationIp, Session::empNo});
    }
    tx.commit();
    // The query is filtered to the saved, possibly renamed, account, so the row posted to cdsMain
    // includes the joined bank name.
    PostStoredRow(cdsMain, kContractSql + QStringLiteral(" WHERE T1.ACN_NO = :P0"), {account});
    m_oldAcnNo.clear();
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVGI010::AfterCancel()
{
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    m_oldAcnNo.clear();
    // Shows the stored values and schedule again, which drops a calculated schedule that was never
    // saved.
    showCurrentRow();
}

void TfrmVGI010::DoDelete()
{
    if (ConfirmRowDelete(cdsMain)) {
        // Schedule rows are deleted before the contract, both keyed by the account number.
        DeleteCurrentRow(cdsMain,
                         {QStringLiteral("DELETE FROM VG010DT WHERE ACN_NO = :P0"), QStringLiteral("DELETE FROM VG010MS WHERE ACN_NO = :P0")},
                         {cdsMain->fieldAsString(QStringLiteral("ACN_NO"))});
        RecordCount = cdsMain->recordCount();
        showCurrentRow();
    }
    // Done is set whether or not the delete was confirmed.
    Done = true;
}
