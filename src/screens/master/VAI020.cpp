/*
 * Maintains the account code master table VA020MS: users search it, browse it in a grid, and add,
 * edit or delete one account at a time. The constructor builds a search panel, a result grid over
 * cdsMain and an input panel. Each move of the grid's current row copies that row into the input
 * panel through rdgMainRowChange and showCurrentRow. AfterNew and AfterEdit put cdsMain into
 * append or edit state before DoSave runs. DoSave validates the fields, writes VA020MS inside the
 * shared transaction, then copies the written values into cdsMain and posts it, so the grid
 * matches the table without a new search. FieldExit checks and pads account codes when the user
 * leaves a field, and it looks up the fund name for a typed fund code.
 */
#include "screens/master/VAI020.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace MasterUi;

namespace {

// 'Y'/'N'/… of the checked button of a search group; empty for "A:전체".
QString searchFlag(const QList<QRadioButton*>& group, const QStringList& values)
{
    // The loop stops at the shorter of the two lists. A group has one more button than it has
    // values, so its last button, "A", never matches. For example, with the debit/credit group on
    // D it returns "D", and on A the loop ends after index 1 and returns an empty string, which
    // adds no filter.
    for (int i = 0; i < group.size() && i < values.size(); ++i)
        if (group.at(i)->isChecked())
            return values.at(i);
    return QString();
}

}  // namespace

// The screen id passed to the base class is the same one used in the window title.
TfrmVAI020::TfrmVAI020(QWidget* parent) : TfrmZQI020(QStringLiteral("VAI020"), parent)
{
    setWindowTitle(QStringLiteral("계정코드 등록(VAI020)"));

    // The record set must exist before the result grid, because NewResultGrid binds the grid to
    // it.
    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));

    buildSearchPanel();

    // Each column names a field selected by DoSearch. FND_USG_NM, P_ACCT_CODE and ACCT_ENAME are
    // fetched but only shown in the input panel.
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("ACCT_CODE"), QStringLiteral("계정코드"), 62),
        GridColumn(QStringLiteral("ACCT_NAME"), QStringLiteral("계정명"), 125),
        GridColumn(QStringLiteral("ACCT_SNAME"), QStringLiteral("계정 검색명"), 110),
        GridColumn(QStringLiteral("ACC_LEVEL"), QStringLiteral("Lv"), 30),
        GridColumn(QStringLiteral("SLIP_YN"), QStringLiteral("발생구분"), 60),
        GridColumn(QStringLiteral("DC_DIV"), QStringLiteral("차대구분"), 60),
        GridColumn(QStringLiteral("BAL_YN"), QStringLiteral("잔액구분"), 60),
        GridColumn(QStringLiteral("USE_YN"), QStringLiteral("사용구분"), 60),
        GridColumn(QStringLiteral("ACCT_PNAME"), QStringLiteral("출력용 명칭"), 120),
    });

    buildInputPanel();

    // Nothing of this screen prints; its list is read on the screen.
    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();

    // From here on, every change of current row in cdsMain, including the first row after a
    // search, refreshes the input panel.
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVAI020::rdgMainRowChange);
}

void TfrmVAI020::buildSearchPanel()
{
    edtSearchAcctCode = Form::NewEdit(panSearch, QStringLiteral("edtSearchAcctCode"), 7);
    edtSearchUpCode = Form::NewEdit(panSearch, QStringLiteral("edtSearchUpCode"), 7);
    edtSearchSName = Form::NewEdit(panSearch, QStringLiteral("edtSearchSName"));
    edtSearchName = Form::NewEdit(panSearch, QStringLiteral("edtSearchName"));
    // NewRadioGroup fills rdoSSlip with buttons in the order they are listed: Y, then N, then A.
    // searchFlag and the default selection below both rely on A being last.
    QGroupBox* slip = Form::NewRadioGroup(panSearch, QStringLiteral("전표발생구분"),
                                    {{QStringLiteral("rdoSSlipY"), QStringLiteral("Y:발행")},
                                     {QStringLiteral("rdoSSlipN"), QStringLiteral("N:미발행")},
                                     {QStringLiteral("rdoSSlipA"), QStringLiteral("A:전체")}},
                                    &rdoSSlip);
    QGroupBox* dc = Form::NewRadioGroup(panSearch, QStringLiteral("차대구분"),
                                  {{QStringLiteral("rdoSDcD"), QStringLiteral("D:차변")},
                                   {QStringLiteral("rdoSDcC"), QStringLiteral("C:대변")},
                                   {QStringLiteral("rdoSDcA"), QStringLiteral("A:전체")}},
                                  &rdoSDc);
    QGroupBox* bal = Form::NewRadioGroup(panSearch, QStringLiteral("잔액구분"),
                                   {{QStringLiteral("rdoSBalY"), QStringLiteral("Y:잔액사용")},
                                    {QStringLiteral("rdoSBalN"), QStringLiteral("N:잔액미사용")},
                                    {QStringLiteral("rdoSBalA"), QStringLiteral("A:전체")}},
                                   &rdoSBal);
    QGroupBox* use = Form::NewRadioGroup(panSearch, QStringLiteral("사용구분"),
                                   {{QStringLiteral("rdoSUseY"), QStringLiteral("Y:계정사용")},
                                    {QStringLiteral("rdoSUseN"), QStringLiteral("N:계정미사용")},
                                    {QStringLiteral("rdoSUseA"), QStringLiteral("A:전체")}},
                                   &rdoSUse);
    // Every group starts on "A:전체".
    for (auto* group : {&rdoSSlip, &rdoSDc, &rdoSBal, &rdoSUse})
        group->last()->setChecked(true);

    // The top row holds the four text filters and the lower row holds the four flag groups.
    Form::Column{
        Form::Row{Form::Field(QStringLiteral("계정코드"), edtSearchAcctCode),
                  Form::Field(QStringLiteral("상위계정코드"), edtSearchUpCode),
                  Form::Field(QStringLiteral("검색명칭"), edtSearchSName),
                  Form::Field(QStringLiteral("계정명칭"), edtSearchName)},
        Form::Row{slip, dc, bal, use, Form::Stretch()}.spacing(2),
    }.spacing(4).attachTo(panSearch);
}

void TfrmVAI020::buildInputPanel()
{
    edtAccCode = Form::NewEdit(panInput, QStringLiteral("edtAccCode"), 7);
    edtUpAccCode = Form::NewEdit(panInput, QStringLiteral("edtUpAccCode"), 7);
    chkDirect = new QCheckBox(QStringLiteral("직접입력"), panInput);
    chkDirect->setObjectName(QStringLiteral("chkDirect"));
    edtAccName = Form::NewEdit(panInput, QStringLiteral("edtAccName"), 60);
    edtFindName = Form::NewEdit(panInput, QStringLiteral("edtFindName"), 60);
    edtLevel = Form::NewEdit(panInput, QStringLiteral("edtLevel"), 1);
    // QRegularExpressionValidator matches the whole text, so only one digit from 0 to 9 is
    // accepted. An empty field is still allowed while typing, and DoSave rejects it.
    edtLevel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), edtLevel));
    edtPrtName = Form::NewEdit(panInput, QStringLiteral("edtPrtName"), 60);
    edtEngName = Form::NewEdit(panInput, QStringLiteral("edtEngName"), 100);

    // The fund name beside the code is display only. It is filled by the lookup button, by the
    // link search on leaving the code field, or from the current row.
    edtFND_USG_CD = Form::NewEdit(panInput, QStringLiteral("edtFND_USG_CD"), 4);
    edtFND_USG_NM = Form::NewEdit(panInput, QStringLiteral("edtFND_USG_NM"));
    edtFND_USG_NM->setReadOnly(true);
    edtFND_USG_NM->setFocusPolicy(Qt::NoFocus);
    pbtMGCode = new TPopupBtn(panInput);
    pbtMGCode->setObjectName(QStringLiteral("pbtMGCode"));
    // The plain query lists every fund when the button is clicked. The link query is filtered by
    // the :cd parameter that FieldExit sets: it keeps codes starting with the typed text or names
    // containing it.
    pbtMGCode->setSql(QStringList{QStringLiteral("SELECT FND_USG_CD, FND_USG_NM"), QStringLiteral("  FROM VG005MS"),
                                  QStringLiteral(" ORDER BY FND_USG_CD")});
    pbtMGCode->setLinkSql(QStringList{QStringLiteral("SELECT FND_USG_CD, FND_USG_NM"), QStringLiteral("  FROM VG005MS"),
                                      QStringLiteral(" WHERE (FND_USG_CD LIKE :cd || '%' OR FND_USG_NM LIKE '%' || :cd || '%')"),
                                      QStringLiteral(" ORDER BY FND_USG_CD")});
    pbtMGCode->setColumnTitles({QStringLiteral("자금코드"), QStringLiteral("자금항목명")});
    pbtMGCode->setColumnWidths({QStringLiteral("8"), QStringLiteral("30")});
    // The code edit is the control the link search reads from and writes to.
    pbtMGCode->setLinkControl(edtFND_USG_CD);

    // These lists are local because the input groups are reached through the named button pointers
    // assigned below. Their indices follow the order of the option lists.
    QList<QRadioButton*> slip, dc, bal, use;
    QGroupBox* slipGroup = Form::NewRadioGroup(panInput, QStringLiteral("<<전표발생구분>>"),
                                         {{QStringLiteral("rdobSlipY"), QStringLiteral("Y:발행")},
                                          {QStringLiteral("rdobSlipN"), QStringLiteral("N:미발행")}},
                                         &slip);
    QGroupBox* dcGroup = Form::NewRadioGroup(panInput, QStringLiteral("<<차대구분>>"),
                                       {{QStringLiteral("rdobD"), QStringLiteral("D:차변")},
                                        {QStringLiteral("rdobC"), QStringLiteral("C:대변")},
                                        {QStringLiteral("rdobA"), QStringLiteral("A:모두")}},
                                       &dc);
    QGroupBox* balGroup = Form::NewRadioGroup(panInput, QStringLiteral("<<잔액구분>>"),
                                        {{QStringLiteral("rdobBALY"), QStringLiteral("Y:잔액사용")},
                                         {QStringLiteral("rdobBALN"), QStringLiteral("N:잔액미사용")}},
                                        &bal);
    QGroupBox* useGroup = Form::NewRadioGroup(panInput, QStringLiteral("<<사용구분>>"),
                                        {{QStringLiteral("rdoUSEY"), QStringLiteral("Y:계정사용")},
                                         {QStringLiteral("rdoUSEN"), QStringLiteral("N:계정미사용")}},
                                        &use);
    rdobSlipY = slip[0];
    rdobSlipN = slip[1];
    // The debit/credit group has three buttons (D, C, A). The other groups have only two, Y and N.
    rdobD = dc[0];
    rdobC = dc[1];
    rdobA = dc[2];
    rdobBALY = bal[0];
    rdobBALN = bal[1];
    rdoUSEY = use[0];
    rdoUSEN = use[1];

    Form::Grid{
        {Form::Field(QStringLiteral("계정코드"), Form::Span(2, edtAccCode))},
        {Form::Field(QStringLiteral("상위계정코드"), edtUpAccCode), chkDirect},
        {Form::Field(QStringLiteral("계정명칭"), Form::Span(2, edtAccName))},
        {Form::Field(QStringLiteral("검색명칭"), Form::Span(2, edtFindName))},
        {Form::Field(QStringLiteral("LEVEL"), Form::Span(2, edtLevel))},
        {Form::Field(QStringLiteral("장부명칭"), Form::Span(2, edtPrtName))},
        {Form::Field(QStringLiteral("영문명칭"), Form::Span(2, edtEngName))},
        {Form::Field(QStringLiteral("자금코드"),
                     Form::Span(2, Form::Row{edtFND_USG_CD, pbtMGCode, edtFND_USG_NM}.spacing(2)))},
        {Form::Span(3, slipGroup)},
        {Form::Span(3, dcGroup)},
        {Form::Span(3, balGroup)},
        {Form::Span(3, useGroup)},
        {Form::Stretch()},
    }.margins(6).spacing(4).attachTo(panInput);

    // The upper account code is disabled by default, so it is normally filled only when the
    // account code is left. Ticking "직접입력" enables it for direct entry.
    setUpperLocked(true);
    connect(chkDirect, &QCheckBox::toggled, this, [this](bool on) { setUpperLocked(!on); });
    connect(pbtMGCode, &TPopupBtn::clicked, this, &TfrmVAI020::pbtMGCodeClick);
    // A fund code shorter than its four characters names no fund.
    connect(edtFND_USG_CD, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Any edit that leaves fewer than four characters drops the shown fund name. A complete
        // code gets its name again from the lookup.
        if (text.size() < 4)
            edtFND_USG_NM->clear();
    });
}

void TfrmVAI020::setUpperLocked(bool locked)
{
    // requireText and DoSave do not move focus to this field while it is disabled.
    edtUpAccCode->setEnabled(!locked);
}

// --- list -----------------------------------------------------------------------------

void TfrmVAI020::DoSearch()
{
    // "1 = 1" lets every optional filter below be appended as an "AND" clause, whichever filters
    // are present.
    QString sql = QStringLiteral(
        "SELECT T1.ACCT_CODE, T1.ACCT_NAME, T1.ACCT_SNAME, T1.SLIP_YN, T1.DC_DIV, T1.USE_YN, T1.BAL_YN,\n"
        "       T1.P_ACCT_CODE, T1.FND_USG_CD, T2.FND_USG_NM, T1.ACC_LEVEL, T1.ACCT_PNAME, T1.ACCT_ENAME\n"
        "  FROM VA020MS T1\n"
        "  LEFT JOIN VG005MS T2 ON T2.FND_USG_CD = T1.FND_USG_CD\n"
        " WHERE 1 = 1\n");
    QVariantList params;
    // Each bound value gets a placeholder numbered by its position in params. With slip Y chosen
    // and "11" typed as the code, the query gains "T1.SLIP_YN = :P0" and "T1.ACCT_CODE LIKE :P1 ||
    // '%'", and params becomes ["Y", "11"].
    const auto bind = [&params](const QVariant& value) {
        params << value;
        return QStringLiteral(":P%1").arg(params.size() - 1);
    };
    // Each entry pairs a search group with the values its first buttons stand for and the column
    // they filter. group is a reference to the member list, not a copy.
    const struct {
        const QList<QRadioButton*>& group;
        QStringList values;
        const char* column;
    } flags[] = {
        {rdoSSlip, {QStringLiteral("Y"), QStringLiteral("N")}, "T1.SLIP_YN"},
        {rdoSDc, {QStringLiteral("D"), QStringLiteral("C")}, "T1.DC_DIV"},
        {rdoSBal, {QStringLiteral("Y"), QStringLiteral("N")}, "T1.BAL_YN"},
        {rdoSUse, {QStringLiteral("Y"), QStringLiteral("N")}, "T1.USE_YN"},
    };
    for (const auto& flag : flags) {
        const QString value = searchFlag(flag.group, flag.values);
        // An empty flag means the "A" button is checked, so that column is left unfiltered.
        if (!value.isEmpty())
            sql += QStringLiteral("   AND %1 = %2\n").arg(QLatin1String(flag.column), bind(value));
    }
    // Code filters match from the start of the code, while the two name filters below match
    // anywhere in the name.
    if (const QString t = edtSearchAcctCode->text().trimmed(); !t.isEmpty())
        sql += QStringLiteral("   AND T1.ACCT_CODE LIKE %1 || '%'\n").arg(bind(t));
    if (const QString t = edtSearchUpCode->text().trimmed(); !t.isEmpty())
        sql += QStringLiteral("   AND T1.P_ACCT_CODE LIKE %1 || '%'\n").arg(bind(t));
    if (const QString t = edtSearchName->text().trimmed(); !t.isEmpty())
        sql += QStringLiteral("   AND T1.ACCT_NAME LIKE '%' || %1 || '%'\n").arg(bind(t));
    if (const QString t = edtSearchSName->text().trimmed(); !t.isEmpty())
        sql += QStringLiteral("   AND T1.ACCT_SNAME LIKE '%' || %1 || '%'\n").arg(bind(t));
    sql += QStringLiteral(" ORDER BY T1.ACCT_CODE");

    // RecordCount and RefreshButtons are updated after the open so that the base class's button
    // states follow the new result.
    cdsMain->open(sql, params);
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdgMain->setFocus();
}

void TfrmVAI020::rdgMainRowChange()
{
    // During insert or edit a scroll must not overwrite what the user is typing, so the panel
    // follows the grid only while browsing.
    if (State != stBrowse || !cdsMain->isOpen())
        return;
    // An empty result has no current row to show, so the panel is cleared instead.
    if (cdsMain->isEmpty()) {
        ClearTextFields(panInput);
        return;
    }
    showCurrentRow();
}

void TfrmVAI020::showCurrentRow()
{
    // Every value is trimmed before it is shown, and DoSave trims most of them again before
    // writing.
    const auto text = [this](const char* field) { return cdsMain->fieldAsString(QLatin1String(field)).trimmed(); };
    edtAccCode->setText(text("ACCT_CODE"));
    edtUpAccCode->setText(text("P_ACCT_CODE"));
    edtAccName->setText(text("ACCT_NAME"));
    edtFindName->setText(text("ACCT_SNAME"));
    edtLevel->setText(text("ACC_LEVEL"));
    edtPrtName->setText(text("ACCT_PNAME"));
    edtEngName->setText(text("ACCT_ENAME"));
    edtFND_USG_CD->setText(text("FND_USG_CD"));
    edtFND_USG_NM->setText(text("FND_USG_NM"));
    (text("SLIP_YN") == QLatin1String("Y") ? rdobSlipY : rdobSlipN)->setChecked(true);
    // Any DC_DIV other than D or C, including an empty one, selects A. For the other three flags
    // anything but "Y" selects N.
    const QString dc = text("DC_DIV");
    (dc == QLatin1String("D") ? rdobD : dc == QLatin1String("C") ? rdobC : rdobA)->setChecked(true);
    (text("BAL_YN") == QLatin1String("Y") ? rdobBALY : rdobBALN)->setChecked(true);
    (text("USE_YN") == QLatin1String("Y") ? rdoUSEY : rdoUSEN)->setChecked(true);
}

// --- operations -------------------------------------------------------------------------

void TfrmVAI020::AfterNew()
{
    // The new account starts under the upper account of the row it was
    // created from.
    const QString upper = cdsMain->isOpen() && !cdsMain->isEmpty()
        ? cdsMain->fieldAsString(QStringLiteral("P_ACCT_CODE")).trimmed()
        : QString();
    // The upper code is read above, before this clear and the append below, because after the
    // append the current row is the new, empty one.
    ClearTextFields(panInput);
    cdsMain->append();
    edtUpAccCode->setText(upper);
    chkDirect->setChecked(false);
    setUpperLocked(true);
    // The code is editable for a new account. m_key is cleared because an insert takes its code
    // from the field, not from m_key.
    SetKeyLocked(edtAccCode, false);
    m_key.clear();
    edtAccCode->setFocus();
}

void TfrmVAI020::AfterEdit()
{
    cdsMain->edit();
    // DoSave uses this stored code, not the field text, as the WHERE key of the update.
    m_key = cdsMain->fieldAsString(QStringLiteral("ACCT_CODE")).trimmed();
    // The code is the key of the update; it is not changed by editing.
    SetKeyLocked(edtAccCode, true);
    edtAccCode->setFocus();
}

// Returns true when the trimmed text is non-empty. Otherwise it shows the message and returns
// false, moving focus only when asked to and only if the field is enabled.
bool TfrmVAI020::requireText(QLineEdit* edit, const QString& message, bool focus)
{
    if (!edit->text().trimmed().isEmpty())
        return true;
    ShowError(message);
    // The upper code field may be disabled, and a disabled widget cannot take focus.
    if (focus && edit->isEnabled())
        edit->setFocus();
    return false;
}

void TfrmVAI020::DoSave()
{
    // The checks stop at the first empty field, so only one message is shown per attempt.
    if (!requireText(edtAccCode, QStringLiteral("계정코드는 반드시 입력하여야 합니다!"))
        || !requireText(edtUpAccCode, QStringLiteral("상위계정코드는 반드시 입력하여야 합니다!"))
        || !requireText(edtAccName, QStringLiteral("계정명칭은 반드시 입력하여야 합니다!"))
        || !requireText(edtFindName, QStringLiteral("검색명칭을 입력하여세요.!"))
        || !requireText(edtLevel, QStringLiteral("레벨을 입력하세요.!")))
        return;
    // A code that was never left (pasted, or typed into a locked field
    // before) still has to be a code.
    if (!IsDigitsText(edtAccCode->text().trimmed())) {
        ShowError(QStringLiteral("계정코드는 숫자만 입력 가능합니다!"));
        edtAccCode->setFocus();
        return;
    }
    // Focus moves only when the field is enabled. A disabled upper code must be fixed by
    // re-entering the account code or ticking direct entry.
    if (!IsDigitsText(edtUpAccCode->text().trimmed())) {
        ShowError(QStringLiteral("상위계정코드는 숫자만 입력 가능합니다!"));
        if (edtUpAccCode->isEnabled())
            edtUpAccCode->setFocus();
        return;
    }
    // When editing, the original key from AfterEdit is used, so the account code is never changed
    // by an update.
    const QString code = State == stEdit ? m_key : PadAcctCode(edtAccCode->text().trimmed());
    const QString upper = PadAcctCode(edtUpAccCode->text().trimmed());

    // These mappings are the reverse of showCurrentRow. Debit/credit writes A when neither D nor C
    // is checked.
    const QString slipYn = rdobSlipY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    const QString dcDiv = rdobD->isChecked() ? QStringLiteral("D") : rdobC->isChecked() ? QStringLiteral("C") : QStringLiteral("A");
    const QString balYn = rdobBALY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    const QString useYn = rdoUSEY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    const QString name = edtAccName->text().trimmed();
    const QString sname = edtFindName->text().trimmed();
    const QString level = edtLevel->text().trimmed();
    // The print name, English name and fund code are written as typed, without trimming.
    const QString pname = edtPrtName->text();
    const QString ename = edtEngName->text();
    const QString fund = edtFND_USG_CD->text();

    // The insert or update runs between start and commit of the shared transaction.
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // Both statements bind the same fourteen values in the same order. In the update, :P0 is the
    // key in the WHERE clause, not a column being set.
    if (State == stInsert) {
        ExecSql(QStringLiteral(
                    "INSERT INTO VA020MS (ACCT_CODE, ACCT_NAME, ACCT_SNAME, ACCT_PNAME, ACCT_ENAME, FND_USG_CD,\n"
                    "                     SLIP_YN, DC_DIV, BAL_YN, USE_YN, P_ACCT_CODE, ACC_LEVEL,\n"
                    "                     U_DATE, U_IP, U_EMP_NO)\n"
                    "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11,\n"
                    "        LOCALTIMESTAMP(0), :P12, :P13)"),
                {code, name, sname, pname, ename, fund, slipYn, dcDiv, balYn, useYn, upper, level,
                 Session::workstationIp, Session::empNo});
    } else {
        ExecSql(QStringLiteral(
                    "UPDATE VA020MS\n"
                    "   SET ACCT_NAME = :P1, ACCT_SNAME = :P2, ACCT_PNAME = :P3, ACCT_ENAME = :P4,\n"
                    "       FND_USG_CD = :P5, SLIP_YN = :P6, DC_DIV = :P7, BAL_YN = :P8, USE_YN = :P9,\n"
                    "       P_ACCT_CODE = :P10, ACC_LEVEL = :P11,\n"
                    "       U_DATE = LOCALTIMESTAMP(0), U_IP = :P12, U_EMP_NO = :P13\n"
                    " WHERE ACCT_CODE = :P0"),
                {code, name, sname, pname, ename, fund, slipYn, dcDiv, balYn, useYn, upper, level,
                 Session::workstationIp, Session::empNo});
    }
    tx.commit();
    // m_key now holds the saved code, padded on insert.
    m_key = code;

    // The list shows what was written.
    cdsMain->setValue(QStringLiteral("ACCT_CODE"), code);
    cdsMain->setValue(QStringLiteral("ACCT_NAME"), name);
    cdsMain->setValue(QStringLiteral("ACCT_SNAME"), sname);
    cdsMain->setValue(QStringLiteral("ACCT_PNAME"), pname);
    cdsMain->setValue(QStringLiteral("ACCT_ENAME"), ename);
    cdsMain->setValue(QStringLiteral("FND_USG_CD"), fund);
    // The fund name is not a column of VA020MS. It is copied from the display field so the grid
    // row matches what the search's join would return.
    cdsMain->setValue(QStringLiteral("FND_USG_NM"), edtFND_USG_NM->text());
    cdsMain->setValue(QStringLiteral("SLIP_YN"), slipYn);
    cdsMain->setValue(QStringLiteral("DC_DIV"), dcDiv);
    cdsMain->setValue(QStringLiteral("BAL_YN"), balYn);
    cdsMain->setValue(QStringLiteral("USE_YN"), useYn);
    cdsMain->setValue(QStringLiteral("P_ACCT_CODE"), upper);
    cdsMain->setValue(QStringLiteral("ACC_LEVEL"), level);
    // post ends the append or edit that AfterNew or AfterEdit started on cdsMain.
    cdsMain->post();
    // The fields show the padded forms that were actually stored.
    edtAccCode->setText(code);
    edtUpAccCode->setText(upper);
    RecordCount = cdsMain->recordCount();
    // Done is set only here, at the end, so any of the validation returns above leaves it
    // unchanged.
    Done = true;
}

void TfrmVAI020::AfterCancel()
{
    // This drops the pending append or edit so the half-made row does not stay in the grid.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    ClearTextFields(panInput);
    // The search filters are cleared too, not just the input panel.
    ClearTextFields(panSearch);
    chkDirect->setChecked(false);
    SetKeyLocked(edtAccCode, false);
    // When the cancel returns to browsing on a non-empty list, the panel shows the current row
    // again instead of staying blank.
    if (State == stBrowse && cdsMain->isOpen() && !cdsMain->isEmpty())
        showCurrentRow();
}

void TfrmVAI020::DoDelete()
{
    // Nothing is deleted unless the user confirms.
    if (!ConfirmRowDelete(cdsMain))
        return;
    // Slips and rules that use the account make the database refuse this.
    DeleteCurrentRow(cdsMain, {QStringLiteral("DELETE FROM VA020MS WHERE ACCT_CODE = :P0")},
                     {cdsMain->fieldAsString(QStringLiteral("ACCT_CODE")).trimmed()});
    // The count is refreshed after the row has left cdsMain.
    RecordCount = cdsMain->recordCount();
    Done = true;
}

// --- fields --------------------------------------------------------------------------------

void TfrmVAI020::FieldExit(QWidget* control)
{
    // The base handling runs first. The checks below run only when focus moved to another control
    // in the same window.
    TfrmZQI020::FieldExit(control);
    if (!LeftWithinWindow(control))
        return;
    if (control == edtAccCode)
        accCodeExit();
    else if (control == edtUpAccCode)
        upAccCodeExit();
    else if (control == edtFND_USG_CD && !edtFND_USG_CD->text().trimmed().isEmpty()) {
        // The value is bound to both :cd placeholders of the link query.
        pbtMGCode->setParam(QStringLiteral("cd"), edtFND_USG_CD->text().trimmed());
        pbtMGCode->LinkSearch();
    }
}

void TfrmVAI020::accCodeExit()
{
    // Validation is skipped while the field is read-only.
    if (edtAccCode->isReadOnly())
        return;
    const QString text = edtAccCode->text().trimmed();
    if (text.isEmpty()) {
        ShowError(QStringLiteral("계정코드를 입력 하세요!"));
        return;
    }
    // A non-numeric code is cleared, so the user has to type it again.
    if (!IsDigitsText(text)) {
        ShowError(QStringLiteral("계정코드는 숫자만 입력 가능합니다!"));
        edtAccCode->clear();
        return;
    }
    const QString code = PadAcctCode(text);
    edtAccCode->setText(code);
    // The upper code is derived only when it is still empty, so an upper code already entered or
    // carried over by AfterNew is kept.
    if (edtUpAccCode->text().trimmed().isEmpty())
        edtUpAccCode->setText(UpperAcctCode(code));
}

void TfrmVAI020::upAccCodeExit()
{
    const QString text = edtUpAccCode->text().trimmed();
    if (text.isEmpty())
        return;  // required on saving
    // Unlike the account code, a non-numeric upper code is kept as typed. DoSave checks it again.
    if (!IsDigitsText(text)) {
        ShowError(QStringLiteral("상위계정코드는 숫자만 입력 가능합니다!"));
        return;
    }
    edtUpAccCode->setText(PadAcctCode(text));
}

void TfrmVAI020::pbtMGCodeClick()
{
    // Any result other than mrOk leaves the code and name as they were.
    if (pbtMGCode->modalResult() != Lookup::mrOk)
        return;
    const QStringList row = pbtMGCode->returnValue();
    // value() returns an empty string for a missing column, so a short row clears that field
    // instead of failing.
    edtFND_USG_CD->setText(row.value(0).trimmed());
    edtFND_USG_NM->setText(row.value(1).trimmed());
}
