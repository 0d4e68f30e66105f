/*
 * Maintains the VA024MS table of financial statement items. Each item has a code, a name, an upper
 * item code, use and summary flags, a line type and an input-data flag. A search on a code prefix
 * fills cdsMain, and the grid's row changes copy the current item into the input panel through
 * rowChange. AfterNew or AfterEdit opens an append or edit on cdsMain, and DoSave writes the item
 * in the shared transaction, then copies the same values back into cdsMain and posts it. Unlike
 * the account screen, an edit may change the item code itself, because the update is keyed on the
 * code remembered in m_key.
 */
#include "screens/master/VAI024.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace MasterUi;

TfrmVAI024::TfrmVAI024(QWidget* parent) : TfrmZQI020(QStringLiteral("VAI024"), parent)
{
    setWindowTitle(QStringLiteral("frmVAI024(제무재표 등록)"));
    Edit_BUDG_CODE = Form::NewEdit(panSearch, QStringLiteral("Edit_BUDG_CODE"), 10);
    Form::Row{Form::Field(QStringLiteral("제무재표 코드"), Edit_BUDG_CODE), Form::Stretch()}.attachTo(panSearch);

    // The record set must exist before NewResultGrid binds the grid to it.
    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("BUDG_ACCT"), QStringLiteral("코드관리"), 80),
        GridColumn(QStringLiteral("BUDG_NAME"), QStringLiteral("제무재표명"), 180),
        GridColumn(QStringLiteral("BUDG_UPCD"), QStringLiteral("상위과목코드"), 90),
        GridColumn(QStringLiteral("USER_YN"), QStringLiteral("사용여부"), 60),
        GridColumn(QStringLiteral("ZIP_YN"), QStringLiteral("집계과목여부"), 80),
    });

    edtBudgAcct = Form::NewEdit(panInput, QStringLiteral("edtBudgAcct"), 10);
    edtBudgName = Form::NewEdit(panInput, QStringLiteral("edtBudgName"), 60);
    edtBudgUpcd = Form::NewEdit(panInput, QStringLiteral("edtBudgUpcd"), 10);
    chkUserYn = new QCheckBox(QStringLiteral("사용여부"));
    chkUserYn->setObjectName(QStringLiteral("chkUserYn"));
    chkZipYn = new QCheckBox(QStringLiteral("굵은선 표시"));
    chkZipYn->setObjectName(QStringLiteral("chkZipYn"));
    // A button's index in rdoLine is the LINE_GUBUN value itself: 0, 1 or 2.
    QGroupBox* lineGroup = Form::NewRadioGroup(panInput, QStringLiteral("라인구분"),
                                               {{QStringLiteral("rdoLine0"), QStringLiteral("없음")},
                                                {QStringLiteral("rdoLine1"), QStringLiteral("한줄")},
                                                {QStringLiteral("rdoLine2"), QStringLiteral("두줄")}},
                                               &rdoLine);
    // Index 0 stands for N and index 1 for Y. rowChange, AfterNew and DoSave all use these
    // indices.
    QGroupBox* budgGroup = Form::NewRadioGroup(panInput, QStringLiteral("입력자료여부"),
                                               {{QStringLiteral("rdoBudgN"), QStringLiteral("N")},
                                                {QStringLiteral("rdoBudgY"), QStringLiteral("Y")}},
                                               &rdoBudgYn);
    Form::Grid{
        {Form::Field(QStringLiteral("관리 코드"), edtBudgAcct)},
        {Form::Field(QStringLiteral("제무재표명"), edtBudgName)},
        {Form::Field(QStringLiteral("상위과목코드"), edtBudgUpcd)},
        {Form::Span(2, Form::Row{chkUserYn, chkZipYn, Form::Stretch()})},
        {Form::Span(2, lineGroup)},
        {Form::Span(2, budgGroup)},
    }.stretchRow(6).margins(6).attachTo(panInput);

    bbtExcel->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVAI024::rowChange);
}

void TfrmVAI024::DoSearch()
{
    // COALESCE turns a null or empty parameter into a pattern of just '%', so an empty search
    // field lists every item with a non-null code.
    cdsMain->open(QStringLiteral("SELECT BUDG_ACCT, BUDG_NAME, BUDG_UPCD, USER_YN, ZIP_YN, LINE_GUBUN, BUDG_YN\n"
                                 "  FROM VA024MS\n"
                                 " WHERE BUDG_ACCT LIKE COALESCE(:P0, '') || '%'\n"
                                 " ORDER BY BUDG_ACCT"),
                  {Edit_BUDG_CODE->text().trimmed()});
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdgMain->setFocus();
}

void TfrmVAI024::rowChange()
{
    // Unlike the account screen, this also fills the panel in the stNone state, not just while
    // browsing.
    if (!cdsMain->isOpen() || (State != stBrowse && State != stNone))
        return;
    // On an empty set every field reads as empty, so the panel clears: both boxes unchecked, line
    // type 0 and input flag N.
    const auto text = [this](const char* f) { return cdsMain->isEmpty() ? QString() : cdsMain->fieldAsString(QLatin1String(f)).trimmed(); };
    edtBudgAcct->setText(text("BUDG_ACCT"));
    edtBudgName->setText(text("BUDG_NAME"));
    edtBudgUpcd->setText(text("BUDG_UPCD"));
    chkUserYn->setChecked(text("USER_YN") == QLatin1String("Y"));
    chkZipYn->setChecked(text("ZIP_YN") == QLatin1String("Y"));
    // toInt gives 0 for empty or non-numeric text, and values outside 0 to 2 also fall back to 0.
    // For example, "5" selects "없음".
    const int line = text("LINE_GUBUN").toInt();
    rdoLine.at(line >= 0 && line <= 2 ? line : 0)->setChecked(true);
    rdoBudgYn.at(text("BUDG_YN") == QLatin1String("Y") ? 1 : 0)->setChecked(true);
}

void TfrmVAI024::AfterNew()
{
    // Defaults for a new item: in use, not bold, no line, input flag N.
    cdsMain->append();
    ClearTextFields(panInput);
    chkUserYn->setChecked(true);
    chkZipYn->setChecked(false);
    rdoLine.at(0)->setChecked(true);
    rdoBudgYn.at(0)->setChecked(true);
    // An insert takes its code from the field, so no old key is needed.
    m_key.clear();
    edtBudgAcct->setFocus();
}

void TfrmVAI024::AfterEdit()
{
    cdsMain->edit();
    // The update's WHERE uses this original code, so changing the code field in edit mode renames
    // the item.
    m_key = cdsMain->fieldAsString(QStringLiteral("BUDG_ACCT")).trimmed();
    edtBudgAcct->setFocus();
}

void TfrmVAI024::DoSave()
{
    // The code is the only required field.
    const QString code = edtBudgAcct->text().trimmed();
    if (code.isEmpty()) {
        ShowError(QStringLiteral("제무재표 코드을 입력하세요"));
        edtBudgAcct->setFocus();
        return;
    }
    // If no line button is checked, the value stays "0".
    QString line = QStringLiteral("0");
    for (int i = 0; i < rdoLine.size(); ++i)
        if (rdoLine.at(i)->isChecked())
            line = QString::number(i);
    // The order of these values is shared by :P0 to :P6 of both statements and by the fields array
    // below.
    const QVariantList values{code,
                              edtBudgName->text().trimmed(),
                              edtBudgUpcd->text().trimmed(),
                              chkUserYn->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                              chkZipYn->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                              line,
                              rdoBudgYn.at(1)->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")};
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    QVariantList params = values;
    // The employee number and IP become :P7 and :P8. In the update, the old key is appended as
    // :P9.
    params << Session::empNo << Session::workstationIp;
    if (State == stInsert) {
        ExecSql(QStringLiteral("INSERT INTO VA024MS (BUDG_ACCT, BUDG_NAME, BUDG_UPCD, USER_YN, ZIP_YN, LINE_GUBUN, BUDG_YN,\n"
                               "                     U_EMP_NO, U_DATE, U_IP)\n"
                               "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, LOCALTIMESTAMP(0), :P8)"),
                params);
    } else {
        params << m_key;
        ExecSql(QStringLiteral("UPDATE VA024MS\n"
                               "   SET BUDG_ACCT = :P0, BUDG_NAME = :P1, BUDG_UPCD = :P2, USER_YN = :P3, ZIP_YN = :P4,\n"
                               "       LINE_GUBUN = :P5, BUDG_YN = :P6, U_EMP_NO = :P7, U_DATE = LOCALTIMESTAMP(0), U_IP = :P8\n"
                               " WHERE BUDG_ACCT = :P9"),
                params);
    }
    tx.commit();
    // After a rename, m_key follows the new code.
    m_key = code;
    static const char* const fields[] = {"BUDG_ACCT", "BUDG_NAME", "BUDG_UPCD", "USER_YN", "ZIP_YN", "LINE_GUBUN", "BUDG_YN"};
    // The loop count of 7 matches both the fields array and the first seven entries of values.
    for (int i = 0; i < 7; ++i)
        cdsMain->setValue(QLatin1String(fields[i]), values.at(i));
    cdsMain->post();
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVAI024::AfterCancel()
{
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    // rowChange refreshes the panel only if the state is now browse or none. Otherwise the fields
    // keep their contents.
    rowChange();
}

void TfrmVAI024::DoDelete()
{
    // Nothing is deleted unless the user confirms.
    if (!ConfirmRowDelete(cdsMain))
        return;
    // The item's account assignments stay: an item of the same code takes
    // them up again.
    DeleteCurrentRow(cdsMain, {QStringLiteral("DELETE FROM VA024MS WHERE BUDG_ACCT = :P0")},
                     {cdsMain->fieldAsString(QStringLiteral("BUDG_ACCT"))});
    RecordCount = cdsMain->recordCount();
    Done = true;
}
