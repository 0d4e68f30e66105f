/*
 * Maintains the management item table VA030MS. The search panel builds a filtered query into
 * cdsMain, the grid shows the result, and each scroll in browse state copies the current row into
 * the input panel. New and edit put cdsMain into append or edit mode. DoSave checks the code and
 * the optional lookup statement, writes the row inside the shared transaction, then copies the
 * saved values back into cdsMain so the grid shows them without a new search. m_key keeps the code
 * the row had when editing began, because the code itself may be changed.
 */
#include "screens/master/VAI030.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/ReadOnlyQuery.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace MasterUi;

namespace {

QString kindName(const QString& kind)
{
    // Maps the stored kind codes "0", "1" and "2" to the same names the CASE in DoSearch produces,
    // so a row posted after saving shows the same MG_TYPE_NAME as a searched one; any other code
    // gives an empty name.
    if (kind == QLatin1String("0"))
        return QStringLiteral("금액형");
    if (kind == QLatin1String("1"))
        return QStringLiteral("문자형");
    if (kind == QLatin1String("2"))
        return QStringLiteral("조회형");
    return QString();
}

}  // namespace

TfrmVAI030::TfrmVAI030(QWidget* parent) : TfrmZQI020(QStringLiteral("VAI030"), parent)
{
    setWindowTitle(QStringLiteral("관리항목 등록(VAI030)"));

    // cdsMain holds the search result; the grid, the row display and the save all read and write
    // its current row.
    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));

    buildSearchPanel();

    rdbMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("MG_CODE"), QStringLiteral("관리항목코드"), 80),
        GridColumn(QStringLiteral("MG_NAME"), QStringLiteral("관리항목 명"), 150),
        GridColumn(QStringLiteral("MG_TYPE_NAME"), QStringLiteral("항목종류"), 60),
        GridColumn(QStringLiteral("P_MG_CODE"), QStringLiteral("상위항목 코드"), 80),
        GridColumn(QStringLiteral("CON_CODE"), QStringLiteral("연결계정코드"), 200),
        GridColumn(QStringLiteral("BAL_YN"), QStringLiteral("잔액관리 여부"), 80),
    }, QStringLiteral("rdbMain"));

    buildInputPanel();

    bbtExcel->hide();
    bbtPrint->hide();
    bbtPreview->hide();

    // Every cursor move in cdsMain reaches rdbMainRowChange, which decides whether the input panel
    // may follow it.
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVAI030::rdbMainRowChange);
}

void TfrmVAI030::buildSearchPanel()
{
    edtSConCode = Form::NewEdit(panSearch, QStringLiteral("edtSConCode"), 3);
    edtSConName = Form::NewEdit(panSearch, QStringLiteral("edtSConName"));
    QGroupBox* kinds = Form::NewRadioGroup(panSearch, QStringLiteral("항목종류"),
                                           {{QStringLiteral("rdoSKindC"), QStringLiteral("금액형")},
                                            {QStringLiteral("rdoSKindS"), QStringLiteral("문자형")},
                                            {QStringLiteral("rdoSKindF"), QStringLiteral("조회형")},
                                            {QStringLiteral("rdoSKindA"), QStringLiteral("전 체")}},
                                           &rdoSKind);
    // The fourth radio, "all", is checked by default; DoSearch only tests the first three, so this
    // choice adds no kind condition.
    rdoSKind.last()->setChecked(true);
    Form::Grid{
        {Form::Field(QStringLiteral("관리항목 코드"), edtSConCode), Form::Field(QStringLiteral("관리항목 명"), edtSConName)},
        {Form::Span(4, kinds)},
    }.stretchColumn(4).attachTo(panSearch);
}

void TfrmVAI030::buildInputPanel()
{
    edtConCode = Form::NewEdit(panInput, QStringLiteral("edtConCode"), 3);
    edtConName = Form::NewEdit(panInput, QStringLiteral("edtConName"), 50);
    edtUpConCode = Form::NewEdit(panInput, QStringLiteral("edtUpConCode"), 3);
    moConCode = new QPlainTextEdit(panInput);
    moConCode->setObjectName(QStringLiteral("moConCode"));
    moConCode->setLineWrapMode(QPlainTextEdit::NoWrap);

    QList<QRadioButton*> kinds, bal;
    QGroupBox* kindGroup = Form::NewRadioGroup(panInput, QStringLiteral("<< 항목종류 >>"),
                                               {{QStringLiteral("rdoMgTypeC"), QStringLiteral("금액형")},
                                                {QStringLiteral("rdoMgTypeS"), QStringLiteral("문자형")},
                                                {QStringLiteral("rdoMgTypeF"), QStringLiteral("조회형")}},
                                               &kinds);
    QGroupBox* balGroup = Form::NewRadioGroup(panInput, QStringLiteral("<< 잔액관리 여부 >>"),
                                              {{QStringLiteral("rdoBALY"), QStringLiteral("예")},
                                               {QStringLiteral("rdoBALN"), QStringLiteral("아니오")}},
                                              &bal);
    // The button order matches the codes kindCode returns: index 0 is "0", index 1 is "1", index 2
    // is "2".
    rdoMgTypeC = kinds[0];
    rdoMgTypeS = kinds[1];
    rdoMgTypeF = kinds[2];
    rdoBALY = bal[0];
    rdoBALN = bal[1];
    // A new form starts with balance management off.
    rdoBALN->setChecked(true);

    Form::Grid{
        {Form::Field(QStringLiteral("관리항목 코드"), edtConCode)},
        {Form::Field(QStringLiteral("관리항목 명"), edtConName)},
        {Form::Field(QStringLiteral("상위항목 코드"), edtUpConCode)},
        {Form::Span(2, kindGroup)},
        {Form::Span(2, balGroup)},
        {Form::Span(2, Form::Label(QStringLiteral("연결계정 코드")))},
        {Form::Span(2, moConCode)},
    }.stretchRow(6).margins(6).attachTo(panInput);

    for (QRadioButton* kind : kinds)
        connect(kind, &QRadioButton::toggled, this, &TfrmVAI030::kindChanged);
    // Called once so the statement box starts in the state the current kind implies; with no kind
    // checked yet it starts disabled.
    kindChanged();
}

// Only a lookup item has a statement to enter; text typed under another
// kind stays and is saved.
void TfrmVAI030::kindChanged()
{
    moConCode->setEnabled(rdoMgTypeF->isChecked());
}

QString TfrmVAI030::kindCode() const
{
    // If neither of the first two buttons is checked, the result is "2", including the case where
    // no button is checked at all.
    return rdoMgTypeC->isChecked() ? QStringLiteral("0") : rdoMgTypeS->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
}

// --- list --------------------------------------------------------------------------------

void TfrmVAI030::DoSearch()
{
    QString sql = QStringLiteral(
        "SELECT MG_CODE, MG_NAME, MG_TYPE,\n"
        "       CASE MG_TYPE WHEN '0' THEN '금액형' WHEN '1' THEN '문자형' WHEN '2' THEN '조회형' END MG_TYPE_NAME,\n"
        "       P_MG_CODE, CON_CODE, BAL_YN, U_DATE, U_IP, U_EMP_NO\n"
        "  FROM VA030MS\n"
        " WHERE 1 = 1\n");
    QVariantList params;
    // Appends the value and returns its placeholder by position: the first bound value becomes
    // ":P0", the second ":P1", and so on. Parameters and placeholders therefore stay in step
    // whichever conditions are added.
    const auto bind = [&params](const QVariant& value) {
        params << value;
        return QStringLiteral(":P%1").arg(params.size() - 1);
    };
    // Indexes 0 to 2 line up with the first three search radios; index 3, "all", is never tested.
    static const char* const kinds[] = {"0", "1", "2"};
    for (int i = 0; i < 3; ++i)
        if (rdoSKind.at(i)->isChecked())
            sql += QStringLiteral("   AND MG_TYPE = %1\n").arg(bind(QString::fromLatin1(kinds[i])));
    if (const QString t = edtSConCode->text().trimmed(); !t.isEmpty())
        sql += QStringLiteral("   AND MG_CODE LIKE %1 || '%'\n").arg(bind(t));
    if (const QString t = edtSConName->text().trimmed(); !t.isEmpty())
        sql += QStringLiteral("   AND MG_NAME LIKE '%' || %1 || '%'\n").arg(bind(t));
    sql += QStringLiteral(" ORDER BY 1");

    cdsMain->open(sql, params);
    // The count is taken before RefreshButtons, which may depend on it.
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdbMain->setFocus();
}

void TfrmVAI030::rdbMainRowChange()
{
    // During insert or edit the cursor can move (append moves it to the new row), and the text
    // being typed must not be overwritten.
    if (State != stBrowse || !cdsMain->isOpen())
        return;
    if (cdsMain->isEmpty()) {
        ClearTextFields(panInput);
        moConCode->clear();
        return;
    }
    showCurrentRow();
}

void TfrmVAI030::showCurrentRow()
{
    edtConCode->setText(cdsMain->fieldAsString(QStringLiteral("MG_CODE")).trimmed());
    edtConName->setText(cdsMain->fieldAsString(QStringLiteral("MG_NAME")).trimmed());
    edtUpConCode->setText(cdsMain->fieldAsString(QStringLiteral("P_MG_CODE")).trimmed());
    // The statement is not trimmed, so its line layout shows as it was saved.
    moConCode->setPlainText(cdsMain->fieldAsString(QStringLiteral("CON_CODE")));
    // A kind outside "0" to "2" leaves whichever radio was checked before.
    const QString kind = cdsMain->fieldAsString(QStringLiteral("MG_TYPE"));
    if (kind == QLatin1String("0"))
        rdoMgTypeC->setChecked(true);
    else if (kind == QLatin1String("1"))
        rdoMgTypeS->setChecked(true);
    else if (kind == QLatin1String("2"))
        rdoMgTypeF->setChecked(true);
    (cdsMain->fieldAsString(QStringLiteral("BAL_YN")) == QLatin1String("Y") ? rdoBALY : rdoBALN)->setChecked(true);
}

// --- operations ----------------------------------------------------------------------------

void TfrmVAI030::AfterNew()
{
    // The parent code is read from the selected row before append moves the cursor to a blank row.
    // A new item therefore defaults to its neighbour's parent; with an empty or closed list it
    // gets none.
    const QString upper = cdsMain->isOpen() && !cdsMain->isEmpty()
        ? cdsMain->fieldAsString(QStringLiteral("P_MG_CODE")).trimmed()
        : QString();
    ClearTextFields(panInput);
    moConCode->clear();
    cdsMain->append();
    edtUpConCode->setText(upper);
    // The code field is unlocked because a new item needs one typed in.
    SetKeyLocked(edtConCode, false);
    // The insert path never reads m_key.
    m_key.clear();
    edtConCode->setFocus();
}

void TfrmVAI030::AfterEdit()
{
    cdsMain->edit();
    // The update finds the row by the code it had; the code itself may be
    // changed. Account rules follow the new code; the database refuses the
    // change while slip values still carry the old one.
    m_key = cdsMain->fieldAsString(QStringLiteral("MG_CODE")).trimmed();
    edtConName->setFocus();
}

void TfrmVAI030::DoSave()
{
    // The code is required and must be digits only; conCodeExit checks the same thing earlier, but
    // a save can happen without leaving the field.
    if (edtConCode->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("관리항목 코드는 반드시 입력하여야 합니다!"));
        edtConCode->setFocus();
        return;
    }
    if (!IsDigitsText(edtConCode->text().trimmed())) {
        ShowError(QStringLiteral("관리항목 코드는 숫자만 입력 가능합니다!"));
        edtConCode->setFocus();
        return;
    }
    // Slip entry runs the statement as it stands: only one SELECT is kept.
    const QString statement = moConCode->toPlainText().trimmed();
    if (!statement.isEmpty()) {
        // An empty result means the statement passed; any text is the reason it was refused.
        const QString problem = SelectStatementProblem(statement);
        if (!problem.isEmpty()) {
            ShowError(QStringLiteral("연결계정 코드를 확인하십시오.\n") + problem);
            // Under another kind the box is disabled and cannot take the focus.
            if (moConCode->isEnabled())
                moConCode->setFocus();
            return;
        }
    }
    const QString balYn = rdoBALY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    const QString mgType = kindCode();
    // The code is saved in PadMgCode's form, the same form conCodeExit shows on leaving the field.
    const QString code = PadMgCode(edtConCode->text().trimmed());
    const QString name = edtConName->text().trimmed();
    const QString upper = edtUpConCode->text().trimmed();

    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    if (State == stInsert) {
        ExecSql(QStringLiteral(
                    "INSERT INTO VA030MS (MG_CODE, MG_NAME, MG_TYPE, P_MG_CODE, BAL_YN, CON_CODE,\n"
                    "                     U_DATE, U_IP, U_EMP_NO)\n"
                    "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, LOCALTIMESTAMP(0), :P6, :P7)"),
                {code, name, mgType, upper, balYn, statement, Session::workstationIp, Session::empNo});
    } else {
        ExecSql(QStringLiteral(
                    "UPDATE VA030MS\n"
                    "   SET MG_CODE = :P0, MG_NAME = :P1, MG_TYPE = :P2, P_MG_CODE = :P3, BAL_YN = :P4,\n"
                    "       CON_CODE = :P5, U_DATE = LOCALTIMESTAMP(0), U_IP = :P6, U_EMP_NO = :P7\n"
                    " WHERE MG_CODE = :P8"),
                {code, name, mgType, upper, balYn, statement, Session::workstationIp, Session::empNo, m_key});
    }
    tx.commit();
    // m_key now names the row as it is stored, so it again matches the database.
    m_key = code;

    // The grid row is updated by hand instead of by a new search. U_DATE takes the workstation
    // clock here, while the database row got LOCALTIMESTAMP.
    cdsMain->setValue(QStringLiteral("MG_CODE"), code);
    cdsMain->setValue(QStringLiteral("MG_NAME"), name);
    cdsMain->setValue(QStringLiteral("MG_TYPE"), mgType);
    cdsMain->setValue(QStringLiteral("MG_TYPE_NAME"), kindName(mgType));
    cdsMain->setValue(QStringLiteral("P_MG_CODE"), upper);
    cdsMain->setValue(QStringLiteral("CON_CODE"), statement);
    cdsMain->setValue(QStringLiteral("BAL_YN"), balYn);
    cdsMain->setValue(QStringLiteral("U_DATE"), QDateTime::currentDateTime());
    cdsMain->setValue(QStringLiteral("U_IP"), Session::workstationIp);
    cdsMain->setValue(QStringLiteral("U_EMP_NO"), Session::empNo);
    cdsMain->post();
    // The field shows the padded code that was stored.
    edtConCode->setText(code);
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVAI030::AfterCancel()
{
    // Drops the appended or edited row, so a cancelled new item leaves no blank row in the grid.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    ClearTextFields(panInput);
    moConCode->clear();
    // The search panel is cleared as well as the input panel.
    ClearTextFields(panSearch);
    SetKeyLocked(edtConCode, false);
    // In browse state the selected row is shown again, replacing the cleared fields.
    if (State == stBrowse && cdsMain->isOpen() && !cdsMain->isEmpty())
        showCurrentRow();
}

void TfrmVAI030::DoDelete()
{
    // Nothing happens if the user declines.
    if (!ConfirmRowDelete(cdsMain))
        return;
    // Rules and slip values that use the item make the database refuse this.
    DeleteCurrentRow(cdsMain, {QStringLiteral("DELETE FROM VA030MS WHERE MG_CODE = :P0")},
                     {cdsMain->fieldAsString(QStringLiteral("MG_CODE")).trimmed()});
    RecordCount = cdsMain->recordCount();
    Done = true;
}

// --- fields ----------------------------------------------------------------------------------

void TfrmVAI030::FieldExit(QWidget* control)
{
    TfrmZQI020::FieldExit(control);
    // Only runs when the focus moved to another control of this window, not when another window
    // took it.
    if (control == edtConCode && LeftWithinWindow(control))
        conCodeExit();
}

void TfrmVAI030::conCodeExit()
{
    // A read-only code field is locked, so there is nothing to check.
    if (edtConCode->isReadOnly())
        return;
    const QString text = edtConCode->text().trimmed();
    if (text.isEmpty())
        return;  // required on saving
    if (!IsDigitsText(text)) {
        ShowError(QStringLiteral("관리항목 코드는 숫자만 입력 가능합니다!"));
        // Back to the field once the focus change that left it is over.
        QTimer::singleShot(0, edtConCode, [field = QPointer<QLineEdit>(edtConCode)] {
            if (field && field->isEnabled())
                field->setFocus();
        });
        return;
    }
    // For example, a valid code is rewritten on exit into the stored form PadMgCode gives it.
    edtConCode->setText(PadMgCode(text));
}
