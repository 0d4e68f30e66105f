/*
 * Maintains deposit accounts in VA051MS, with the bank name taken from VA050MS. DoSearch loads
 * every account into cdsMain. Each scroll while browsing copies the current row into the input
 * panel through showCurrentRow. AfterNew appends a blank row and AfterEdit puts the current row
 * into edit mode, locking its key fields. DoSave checks the input, then writes all values in one
 * shared transaction and reloads that row; AfterCancel and DoDelete bring the panel back in line
 * with cdsMain.
 */
#include "screens/funds/VGI030.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/TextUtil.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/FieldMode.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include "screens/funds/FundsCommon.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace FundsUi;

namespace {

// Has no WHERE or ORDER BY, so callers append their own. INT_RATE is read as text so the rate edit
// shows the stored value as is. The LEFT JOIN keeps accounts whose bank code has no VA050MS row,
// and their C_NAME comes back empty.
const QString kAccountSql = QStringLiteral(
    "SELECT T1.C_CODE, T2.C_NAME, T1.D_ACCOUNT, T1.D_NAME, T1.D_OWNER, T1.D_TYPE, T1.D_OPENDATE, T1.D_DUEDATE,\n"
    "       T1.B_RATE_TYPE, T1.INT_RATE::TEXT INT_RATE, T1.SECURE_TYPE, T1.ATTACH_YN, T1.SUMMARY, T1.USE_YN,\n"
    "       T1.U_DATE, T1.U_IP, T1.U_EMP_NO\n"
    "  FROM VA051MS T1 LEFT JOIN VA050MS T2 ON T1.C_CODE = T2.C_CODE\n");

// Puts the button into the given group, so only one button of that group can be checked at a time.
QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption, QButtonGroup* group)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    group->addButton(r);
    return r;
}

}  // namespace

TfrmVGI030::TfrmVGI030(QWidget* parent) : TfrmZQI030(QStringLiteral("VGI030"), parent)
{
    setWindowTitle(QStringLiteral("예금계좌 등록(VGI030)"));
    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain,
                                  {GridColumn(QStringLiteral("C_CODE"), QStringLiteral("은행코드"), 85),
                                   GridColumn(QStringLiteral("C_NAME"), QStringLiteral("은 행 명"), 95),
                                   GridColumn(QStringLiteral("D_ACCOUNT"), QStringLiteral("계좌번호"), 130),
                                   GridColumn(QStringLiteral("D_NAME"), QStringLiteral("계좌명"), 130),
                                   GridColumn(QStringLiteral("D_OPENDATE"), QStringLiteral("계좌개설일"), 85)});

    edtCCode = Form::NewEdit(panInput, QStringLiteral("edtC_CODE"), 10);
    // The lookup lists only C_KIND '03' entries from VA050MS and writes the chosen code into
    // edtCCode.
    pbtBank = MasterUi::NewLookup(panInput, QStringLiteral("pbtBank"),
                                  QStringLiteral("SELECT C_CODE, C_NAME FROM VA050MS WHERE C_KIND = '03' ORDER BY C_CODE"),
                                  QString(), {QStringLiteral("은행코드"), QStringLiteral("은행명")}, edtCCode);
    edtCName = MasterUi::NewNameField(panInput, QStringLiteral("edtC_NAME"));
    edtDAccount = Form::NewEdit(panInput, QStringLiteral("edtD_ACCOUNT"), 20);
    edtDName = Form::NewEdit(panInput, QStringLiteral("edtD_NAME"), 30);
    edtDOwner = Form::NewEdit(panInput, QStringLiteral("edtD_OWNER"), 50);
    cboDType = new QComboBox(panInput);
    cboDType->setObjectName(QStringLiteral("cboD_TYPE"));
    // Each item reads "DETAIL:DETAIL_NAME" in DETAIL order. showCurrentRow picks an item by its
    // position, and DoSave stores the item's first character.
    QSqlQuery kinds = RunQuery(QStringLiteral("SELECT DETAIL || ':' || DETAIL_NAME FROM ZX010MS\n"
                                              " WHERE HEAD = 'V0021' AND TRIM(DETAIL) <> '' ORDER BY DETAIL"));
    while (kinds.next())
        cboDType->addItem(kinds.value(0).toString());
    medtOpenDate = Form::NewMaskEdit(panInput, QStringLiteral("medtD_OPENDATE"), QStringLiteral("!9999/99/00;0;_"));
    medtDueDate = Form::NewMaskEdit(panInput, QStringLiteral("medtD_DUEDATE"), QStringLiteral("!9999/99/00;0;_"));
    auto* rateGroup = new QButtonGroup(this);
    rdoRateFixed = radio(panInput, QStringLiteral("rdoRateFixed"), QStringLiteral("고정"), rateGroup);
    rdoRateFloating = radio(panInput, QStringLiteral("rdoRateFloating"), QStringLiteral("변동"), rateGroup);
    edtIntRate = Form::NewEdit(panInput, QStringLiteral("edtINT_RATE"), 7);
    auto* secureGroup = new QButtonGroup(this);
    const QStringList secure{QStringLiteral("건물"), QStringLiteral("토지"), QStringLiteral("예금"), QStringLiteral("어음")};
    for (int i = 0; i < secure.size(); ++i)
        rdoSecure << radio(panInput, QStringLiteral("rdoSecure%1").arg(i + 1), secure.at(i), secureGroup);
    auto* attachGroup = new QButtonGroup(this);
    rdoAttachY = radio(panInput, QStringLiteral("rdoAttachY"), QStringLiteral("Y"), attachGroup);
    rdoAttachN = radio(panInput, QStringLiteral("rdoAttachN"), QStringLiteral("N"), attachGroup);
    memSummary = new QPlainTextEdit(panInput);
    memSummary->setObjectName(QStringLiteral("memSUMMARY"));
    auto* useGroup = new QButtonGroup(this);
    rdoUseY = radio(panInput, QStringLiteral("rdoUseY"), QStringLiteral("Y"), useGroup);
    rdoUseN = radio(panInput, QStringLiteral("rdoUseN"), QStringLiteral("N"), useGroup);
    // These defaults match the values AfterNew restores for a new row.
    rdoRateFixed->setChecked(true);
    rdoAttachN->setChecked(true);
    rdoUseY->setChecked(true);
    edtCCode->setMaximumWidth(100);
    Form::Grid{
        {Form::Field(QStringLiteral("은행코드"), Form::Row{edtCCode, pbtBank, edtCName})},
        {Form::Field(QStringLiteral("계좌번호"), edtDAccount)},
        {Form::Field(QStringLiteral("계 좌 명"), edtDName)},
        {Form::Field(QStringLiteral("예 금 주"), edtDOwner)},
        {Form::Field(QStringLiteral("예금구분"), cboDType)},
        {Form::Field(QStringLiteral("계좌개설일"), medtOpenDate)},
        {Form::Field(QStringLiteral("계좌만기일"), medtDueDate)},
        {Form::Field(QStringLiteral("금리형태"), Form::Row{rdoRateFixed, rdoRateFloating, Form::Stretch()})},
        {Form::Field(QStringLiteral("이    율"), edtIntRate)},
        {Form::Field(QStringLiteral("담보종류"), Form::Row{rdoSecure.at(0), rdoSecure.at(1), rdoSecure.at(2), rdoSecure.at(3), Form::Stretch()})},
        {Form::Field(QStringLiteral("압류여부"), Form::Row{rdoAttachY, rdoAttachN, Form::Stretch()})},
        {Form::Field(QStringLiteral("참고사항"), memSummary)},
        {Form::Field(QStringLiteral("사용여부"), Form::Row{rdoUseY, rdoUseN, Form::Stretch()})},
    }.stretchColumn(1).stretchRow(11).margins(6).attachTo(panInput);

    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVGI030::rowChange);
    // If the lookup returns nothing and no link search is running, the name field is cleared so it
    // cannot show a name for a different code.
    connect(pbtBank, &TPopupBtn::clicked, this, [this] {
        if (!MasterUi::TakeLookup(pbtBank, edtCCode, edtCName) && !pbtBank->inLinkSearch())
            edtCName->clear();
    });
}

void TfrmVGI030::DoSearch()
{
    cdsMain->open(kAccountSql + QStringLiteral(" ORDER BY T1.C_CODE, T1.D_ACCOUNT"));
    RecordCount = cdsMain->recordCount();
    // Fills the panel right away, since opening the set may not raise afterScroll.
    showCurrentRow();
    RefreshButtons();
}

void TfrmVGI030::rowChange()
{
    // Outside browse mode the panel holds the user's unsaved input, so a scroll must not overwrite
    // it.
    if (State == stBrowse)
        showCurrentRow();
}

void TfrmVGI030::showCurrentRow()
{
    // If the set is closed, empty or being edited, every text is empty: the fields clear, floating
    // rate and attach "N" get checked, and use "Y" is forced.
    const bool any = cdsMain->isOpen() && !cdsMain->isEmpty() && !cdsMain->isEditing();
    auto text = [&](const char* field) { return any ? cdsMain->fieldAsString(QLatin1String(field)) : QString(); };
    edtCCode->setText(text("C_CODE"));
    edtCName->setText(text("C_NAME"));
    edtDAccount->setText(text("D_ACCOUNT"));
    edtDName->setText(text("D_NAME"));
    edtDOwner->setText(text("D_OWNER"));
    const int kind = text("D_TYPE").toInt();
    // D_TYPE n selects the nth item; for example "3" picks index 2. A value of 0, a non-number, or
    // one past the item count leaves nothing selected (-1).
    cboDType->setCurrentIndex(kind >= 1 && kind <= cboDType->count() ? kind - 1 : -1);
    SetMaskDate(medtOpenDate, text("D_OPENDATE"));
    SetMaskDate(medtDueDate, text("D_DUEDATE"));
    (text("B_RATE_TYPE") == QLatin1String("1") ? rdoRateFixed : rdoRateFloating)->setChecked(true);
    edtIntRate->setText(text("INT_RATE"));
    // SECURE_TYPE 1 to 4 matches the four buttons in order, and each button is set checked only
    // when its position equals that value.
    const int secure = text("SECURE_TYPE").toInt();
    for (int i = 0; i < rdoSecure.size(); ++i) {
        rdoSecure.at(i)->setAutoExclusive(false);
        rdoSecure.at(i)->setChecked(secure == i + 1);
        rdoSecure.at(i)->setAutoExclusive(true);
    }
    (text("ATTACH_YN") == QLatin1String("Y") ? rdoAttachY : rdoAttachN)->setChecked(true);
    memSummary->setPlainText(text("SUMMARY"));
    (text("USE_YN") == QLatin1String("Y") || !any ? rdoUseY : rdoUseN)->setChecked(true);
}

void TfrmVGI030::FieldExit(QWidget* control)
{
    TfrmZQI030::FieldExit(control);
    // Runs the lookup only while inserting and only if a code was typed. In edit mode the key is
    // locked, so no lookup is needed.
    if (control != edtCCode || (State != stInsert) || edtCCode->text().trimmed().isEmpty())
        return;
    // digits look the code up, anything else the name
    const bool digits = IsNumberText(edtCCode->text().trimmed(), ntAcceptZero);
    // An input of "12" finds codes that start with 12. An input with any non-digit finds banks
    // whose name contains that text.
    pbtBank->setLinkSql(digits ? QStringLiteral("SELECT C_CODE, C_NAME FROM VA050MS WHERE C_KIND = '03'\n"
                                                "   AND C_CODE LIKE :c_cd || '%' ORDER BY C_CODE")
                               : QStringLiteral("SELECT C_CODE, C_NAME FROM VA050MS WHERE C_KIND = '03'\n"
                                                "   AND C_NAME LIKE '%' || :detail || '%' ORDER BY C_CODE"));
    pbtBank->LinkSearch();
}

void TfrmVGI030::AfterNew()
{
    // Opens the set first so there is a dataset to append the new row to.
    if (!cdsMain->isOpen())
        DoSearch();
    cdsMain->append();
    for (QLineEdit* e : {edtCCode, edtCName, edtDAccount, edtDName, edtDOwner, medtOpenDate, medtDueDate, edtIntRate})
        e->clear();
    memSummary->clear();
    cboDType->setCurrentIndex(0);
    rdoRateFixed->setChecked(true);
    rdoAttachN->setChecked(true);
    rdoUseY->setChecked(true);
    // Bank code and account number are the row key, so they can be typed only for a new row.
    SetFieldMode(edtCCode, fmEditable, true);
    SetFieldMode(edtDAccount, fmEditable, true);
    pbtBank->setEnabled(true);
    edtCCode->setFocus();
}

void TfrmVGI030::AfterEdit()
{
    cdsMain->edit();
    // Locks the key because the UPDATE in DoSave finds the row by the code and account shown in
    // these fields; changing them would point it at a different row.
    SetFieldMode(edtCCode, fmLocked, true);
    SetFieldMode(edtDAccount, fmLocked, true);
    pbtBank->setEnabled(false);
    edtDName->setFocus();
}

void TfrmVGI030::DoSave()
{
    auto refuse = [](const QString& message, QWidget* field) {
        ShowInfo(message);
        field->setFocus();
    };
    // Checks run in order and stop at the first failure, which shows a message, moves focus to
    // that field and leaves Done unset.
    if (edtCCode->text().trimmed().isEmpty())
        return refuse(QStringLiteral("은행코드를 입력하세요.!"), edtCCode);
    if (edtDAccount->text().trimmed().isEmpty())
        return refuse(QStringLiteral("계좌번호를 입력하세요.!"), edtDAccount);
    if (edtDName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("계좌명을 입력하세요.!"), edtDName);
    if (edtDOwner->text().trimmed().isEmpty())
        return refuse(QStringLiteral("예금주명을 입력하세요.!"), edtDOwner);
    for (QLineEdit* date : {medtOpenDate, medtDueDate}) {
        // A date with no digits counts as blank and is accepted; only a partly or wrongly filled
        // date is refused.
        if (!DigitsOnly(date->text()).isEmpty() && !MaskDate(date).isValid())
            return refuse(QStringLiteral("날짜를 바르게 입력하십시오."), date);
    }
    QString rate = edtIntRate->text().trimmed();
    // An empty rate is saved as 0 so the NUMERIC cast in the SQL always gets a number.
    if (rate.isEmpty())
        rate = QStringLiteral("0");
    if (!IsNumberText(rate, ntAcceptZero | ntAllowPoint))
        return refuse(QStringLiteral("이율을 바르게 입력하십시오."), edtIntRate);
    // Stays empty when no security type is checked.
    QString secure;
    for (int i = 0; i < rdoSecure.size(); ++i) {
        if (rdoSecure.at(i)->isChecked())
            secure = QString::number(i + 1);
    }
    const QString code = edtCCode->text().trimmed();
    const QString account = edtDAccount->text().trimmed();
    // The value order matches :P0 to :P14. Both statements bind the same list, and the UPDATE
    // leaves :P0 and :P1 only in its WHERE clause.
    const QVariantList values{code, account, edtDName->text().trimmed(), edtDOwner->text().trimmed(),
                              cboDType->currentText().left(1), DateTextOf(medtOpenDate), DateTextOf(medtDueDate),
                              rdoRateFixed->isChecked() ? QStringLiteral("1") : QStringLiteral("2"), rate, secure,
                              rdoAttachY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                              memSummary->toPlainText().trimmed(), rdoUseY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                              Session::workstationIp, Session::empNo};
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    if (State == stInsert) {
        ExecSql(QStringLiteral("INSERT INTO VA051MS (C_CODE, D_ACCOUNT, D_NAME, D_OWNER, D_TYPE, D_OPENDATE, D_DUEDATE,\n"
                               "       B_RATE_TYPE, INT_RATE, SECURE_TYPE, ATTACH_YN, SUMMARY, USE_YN, U_DATE, U_IP, U_EMP_NO)\n"
                               "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, CAST(:P8 AS NUMERIC), :P9, :P10, :P11, :P12,\n"
                               "        LOCALTIMESTAMP(0), :P13, :P14)"),
                values);
    } else {
        ExecSql(QStringLiteral("UPDATE VA051MS SET D_NAME = :P2, D_OWNER = :P3, D_TYPE = :P4, D_OPENDATE = :P5,\n"
                               "       D_DUEDATE = :P6, B_RATE_TYPE = :P7, INT_RATE = CAST(:P8 AS NUMERIC), SECURE_TYPE = :P9,\n"
                               "       ATTACH_YN = :P10, SUMMARY = :P11, USE_YN = :P12, U_DATE = LOCALTIMESTAMP(0),\n"
                               "       U_IP = :P13, U_EMP_NO = :P14\n"
                               " WHERE C_CODE = :P0 AND D_ACCOUNT = :P1"),
                values);
    }
    tx.commit();
    // Reloads the saved row from the database, including the joined bank name and the stored rate
    // text, into cdsMain.
    PostStoredRow(cdsMain, kAccountSql + QStringLiteral(" WHERE T1.C_CODE = :P0 AND T1.D_ACCOUNT = :P1"), {code, account});
    SetFieldMode(edtCCode, fmEditable, true);
    SetFieldMode(edtDAccount, fmEditable, true);
    pbtBank->setEnabled(true);
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVGI030::AfterCancel()
{
    // Cancels only when an insert or edit is still pending, so a cancel after a save or with no
    // open set does nothing here.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    SetFieldMode(edtCCode, fmEditable, true);
    SetFieldMode(edtDAccount, fmEditable, true);
    pbtBank->setEnabled(true);
    showCurrentRow();
}

void TfrmVGI030::DoDelete()
{
    // Done is set even when the user declines the delete.
    if (ConfirmRowDelete(cdsMain)) {
        DeleteCurrentRow(cdsMain, {QStringLiteral("DELETE FROM VA051MS WHERE C_CODE = :P0 AND D_ACCOUNT = :P1")},
                         {cdsMain->fieldAsString(QStringLiteral("C_CODE")), cdsMain->fieldAsString(QStringLiteral("D_ACCOUNT"))});
        RecordCount = cdsMain->recordCount();
        showCurrentRow();
    }
    Done = true;
}
