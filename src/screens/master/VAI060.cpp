/*
 * Maintains aggregate account lines for financial statements. Each line in VA060MS is keyed by
 * session, form code and sequence number, and owns a list of accounts in VA060DT, each tagged with
 * a + or - formula. A search fills cdsMain, and moving its current row copies that line into the
 * input panel and reloads cdsDetail for the same key. The account buttons add, change and remove
 * rows in cdsDetail only; nothing reaches VA060DT until DoSave writes the line and then replaces
 * its account rows inside one shared transaction. m_key keeps the key the line had when editing
 * began, so an update can still find the row after the user changes its key fields.
 */
#include "screens/master/VAI060.h"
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
#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace MasterUi;

namespace {

// Builds the full list query for one ZX010MS code group, leaving out rows whose DETAIL is blank;
// head is placed into the text as is, and callers here pass only fixed group names.
QString groupSql(const char* head)
{
    return QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = '%1' AND DETAIL <> ' ' ORDER BY DETAIL")
        .arg(QLatin1String(head));
}

// Builds the narrowed query a lookup runs for typed text: with digits true the bound :detail value
// matches the start of the code, otherwise the start of the name, so :detail = '1' in digit mode
// lists every code of the group beginning with 1.
QString groupLinkSql(const char* head, bool digits)
{
    return QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = '%1' AND DETAIL <> ' '\n").arg(QLatin1String(head))
        + (digits ? QStringLiteral(" AND DETAIL LIKE :detail || '%'") : QStringLiteral(" AND DETAIL_NAME LIKE :detail || '%'"));
}

const QString kAcctSql = QStringLiteral("SELECT ACCT_CODE, ACCT_SNAME FROM VA020MS ORDER BY ACCT_CODE");
// Shared head of the account lookup queries; its trailing newline lets a WHERE clause be appended
// on its own line, as the constructor and FieldExit do.
const QString kAcctHead = QStringLiteral("SELECT ACCT_CODE, ACCT_SNAME FROM VA020MS\n");
// Caption used by each validation message box in this screen.
const QString kInputError = QStringLiteral("입력오류");

}  // namespace

TfrmVAI060::TfrmVAI060(QWidget* parent) : TfrmZQI020(QStringLiteral("VAI060"), parent)
{
    setWindowTitle(QStringLiteral("재무제표 집계계정 등록(VAI060)"));

    edtFSessionCode = Form::NewEdit(panSearch, QStringLiteral("edtFSessionCode"), 3);
    edtFSessionCode->setFixedWidth(50);
    edtFFormCode = Form::NewEdit(panSearch, QStringLiteral("edtFFormCode"), 1);
    edtFFormCode->setFixedWidth(30);
    edtFFormName = NewNameField(panSearch, QStringLiteral("edtFFormName"));
    // Form kind lookup over group V0008; it starts in code-prefix mode, and FieldExit replaces its
    // link query to match whatever text was typed.
    pbtFFormCode = NewLookup(panSearch, QStringLiteral("pbtFFormCode"), groupSql("V0008"), groupLinkSql("V0008", true),
                             {QStringLiteral("코드"), QStringLiteral("거래처종류")}, edtFFormCode);
    Form::Row{Form::Field(QStringLiteral("회    기"), edtFSessionCode), Form::Space(12),
              Form::Field(QStringLiteral("재무제표 구분"), edtFFormCode), pbtFFormCode, edtFFormName, Form::Stretch()}
        .attachTo(panSearch);

    // Unlike cdsDetail, no field list is created for cdsMain here; its columns come from the query
    // DoSearch opens.
    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("SESSION_ID"), QStringLiteral("회기"), 40),
        GridColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("집계계정 종류"), 90),
        GridColumn(QStringLiteral("SEQ_NO"), QStringLiteral("일련번호"), 60),
        GridColumn(QStringLiteral("ORDER_NO"), QStringLiteral("정렬순서"), 60),
        GridColumn(QStringLiteral("ORDER_CODE"), QStringLiteral("집계코드"), 70),
        GridColumn(QStringLiteral("DISP_NAME"), QStringLiteral("코드명칭"), 160),
        GridColumn(QStringLiteral("DISP_TYPE_NAME"), QStringLiteral("코드종류"), 70),
    });

    panInput->setFixedWidth(420);
    edtSessionCode = Form::NewEdit(panInput, QStringLiteral("edtSessionCode"), 3);
    edtFormCode = Form::NewEdit(panInput, QStringLiteral("edtFormCode"), 1);
    edtFormCode->setFixedWidth(30);
    edtFormName = NewNameField(panInput, QStringLiteral("edtFormName"));
    pbtFormCode = NewLookup(panInput, QStringLiteral("pbtFormCode"), groupSql("V0008"), groupLinkSql("V0008", true),
                            {QStringLiteral("코드"), QStringLiteral("거래처종류")}, edtFormCode);
    edtSeqNo = Form::NewEdit(panInput, QStringLiteral("edtSeqNo"), 3);
    edtOrderNo = Form::NewEdit(panInput, QStringLiteral("edtOrderNo"), 5);
    edtOrderCode = Form::NewEdit(panInput, QStringLiteral("edtOrderCode"), 7);
    edtDispName = Form::NewEdit(panInput, QStringLiteral("edtDispName"), 50);
    edtDispType = Form::NewEdit(panInput, QStringLiteral("edtDispType"), 1);
    edtDispType->setFixedWidth(30);
    edtDsipTypeName = NewNameField(panInput, QStringLiteral("edtDsipTypeName"));
    pbtGubn2 = NewLookup(panInput, QStringLiteral("pbtGubn2"), groupSql("V0009"), groupLinkSql("V0009", true),
                         {QStringLiteral("코드"), QStringLiteral("거래처종류")}, edtDispType);
    edtAcctCode = Form::NewEdit(panInput, QStringLiteral("edtAcctCode"), 7);
    edtAcctCode->setFixedWidth(70);
    edtAcctName = NewNameField(panInput, QStringLiteral("edtAcctName"));
    // The :acc_cd placeholder is bound by FieldExit before a link search runs.
    pbtAcctCode = NewLookup(panInput, QStringLiteral("pbtAcctCode"), kAcctSql,
                            kAcctHead + QStringLiteral(" WHERE ACCT_CODE LIKE :acc_cd || '%'"),
                            {QStringLiteral("계정코드"), QStringLiteral("계정명"), QStringLiteral("계정검색명")}, edtAcctCode);
    rdoPlus = new QRadioButton(QStringLiteral("+ 연산식"));
    rdoPlus->setObjectName(QStringLiteral("rdoPlus"));
    rdoMinus = new QRadioButton(QStringLiteral("- 연산식"));
    rdoMinus->setObjectName(QStringLiteral("rdoMinus"));
    // The group lets at most one sign be checked; clearAccountInput is what returns both to
    // unchecked.
    auto* signs = new QButtonGroup(this);
    signs->addButton(rdoPlus);
    signs->addButton(rdoMinus);
    bbtAcctAdd = new QPushButton(QStringLiteral("신규"));
    bbtAcctAdd->setObjectName(QStringLiteral("bbtAcctAdd"));
    bbtAcctChange = new QPushButton(QStringLiteral("수정"));
    bbtAcctChange->setObjectName(QStringLiteral("bbtAcctChange"));
    bbtAcctDelete = new QPushButton(QStringLiteral("삭제"));
    bbtAcctDelete->setObjectName(QStringLiteral("bbtAcctDelete"));

    // In-memory account list for the current line; its three fields match the columns loadAccounts
    // reads and DoSave writes back.
    cdsDetail = new RecordSet(this);
    cdsDetail->setObjectName(QStringLiteral("cdsDetail"));
    cdsDetail->create({FieldDef(QStringLiteral("ACCT_CODE"), FieldType::String, 7),
                       FieldDef(QStringLiteral("ACCT_SNAME"), FieldType::String, 60),
                       FieldDef(QStringLiteral("CALC_FORMULA"), FieldType::String, 1)});
    rgDetail = new DataGrid;
    rgDetail->setObjectName(QStringLiteral("rgDetail"));
    // Read-only grid: accounts change only through the add, change and delete buttons.
    rgDetail->setEditable(false);
    rgDetail->setRowSelect(true);
    rgDetail->setColumns({GridColumn(QStringLiteral("ACCT_CODE"), QStringLiteral("계정코드"), 80),
                          GridColumn(QStringLiteral("ACCT_SNAME"), QStringLiteral("계정명"), 170),
                          GridColumn(QStringLiteral("CALC_FORMULA"), QStringLiteral("연산식"), 50)});
    rgDetail->setRecordSet(cdsDetail);

    Form::Grid{
        {Form::Field(QStringLiteral("회    기"), edtSessionCode)},
        {Form::Field(QStringLiteral("재무제표 구분"), Form::Row{edtFormCode, pbtFormCode, edtFormName})},
        {Form::Field(QStringLiteral("Seq No."), edtSeqNo)},
        {Form::Field(QStringLiteral("정렬순서"), edtOrderNo)},
        {Form::Field(QStringLiteral("집계코드"), edtOrderCode)},
        {Form::Field(QStringLiteral("집계명칭"), edtDispName)},
        {Form::Field(QStringLiteral("표시구분"), Form::Row{edtDispType, pbtGubn2, edtDsipTypeName})},
        {Form::Span(2, Form::Group(QStringLiteral("<< 집계계정 등록 >>"),
                                   Form::Row{Form::Label(QStringLiteral("계정코드")), edtAcctCode, pbtAcctCode, edtAcctName},
                                   Form::Row{rdoPlus, rdoMinus, Form::Stretch()},
                                   Form::Row{Form::Stretch(), bbtAcctAdd, bbtAcctChange, bbtAcctDelete},
                                   rgDetail))},
    }.stretchRow(7).margins(6).attachTo(panInput);

    // Field-to-button map lets FieldKeyDown open and FieldExit narrow the lookup that belongs to
    // the focused edit; a control not listed yields nullptr from value(), which both handlers
    // skip.
    for (auto [field, button] : {std::pair{edtFFormCode, pbtFFormCode}, {edtFormCode, pbtFormCode},
                                 {edtDispType, pbtGubn2}, {edtAcctCode, pbtAcctCode}})
        m_lookupOf.insert(field, button);
    connect(pbtFFormCode, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtFFormCode, edtFFormCode, edtFFormName); });
    connect(pbtFormCode, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtFormCode, edtFormCode, edtFormName); });
    connect(pbtGubn2, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtGubn2, edtDispType, edtDsipTypeName); });
    connect(pbtAcctCode, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtAcctCode, edtAcctCode, edtAcctName); });
    connect(bbtAcctAdd, &QPushButton::clicked, this, &TfrmVAI060::bbtAcctAddClick);
    connect(bbtAcctChange, &QPushButton::clicked, this, &TfrmVAI060::bbtAcctChangeClick);
    connect(bbtAcctDelete, &QPushButton::clicked, this, &TfrmVAI060::bbtAcctDeleteClick);
    // Selecting another account row copies that account into the account inputs.
    connect(cdsDetail, &RecordSet::afterScroll, this, &TfrmVAI060::showAccountRow);

    // Nothing is printed from here: the statements print the layouts.
    bbtExcel->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    // Moving through the search results drives rdgMainRowChange, which refills the input panel and
    // the account list.
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVAI060::rdgMainRowChange);
}

// --- list --------------------------------------------------------------------------------

void TfrmVAI060::DoSearch()
{
    // Lines without a display kind are listed too.
    QString sql = QStringLiteral(
        "SELECT A.SESSION_ID, A.FORM_CODE, B.DETAIL_NAME, A.SEQ_NO, A.ORDER_NO, A.ORDER_CODE, A.DISP_NAME,\n"
        "       A.DISP_TYPE, C.DETAIL_NAME DISP_TYPE_NAME, A.U_DATE, A.U_IP, A.U_EMP_NO\n"
        "  FROM VA060MS A\n"
        "  LEFT JOIN ZX010MS B ON B.HEAD = 'V0008' AND B.DETAIL = A.FORM_CODE\n"
        "  LEFT JOIN ZX010MS C ON C.HEAD = 'V0009' AND C.DETAIL = A.DISP_TYPE\n"
        " WHERE 1 = 1\n");
    QVariantList params;
    // The session filter is optional, but if given it must be all digits; anything else aborts the
    // search before a query runs.
    if (const QString period = edtFSessionCode->text().trimmed(); !period.isEmpty()) {
        if (!IsDigitsText(period)) {
            MsgBox(QStringLiteral("회기는 숫자로 입력하여야 합니다!"), kInputError, 1);
            edtFSessionCode->setFocus();
            return;
        }
        // The session, when present, is the first parameter, hence the fixed :P0.
        params << period.toInt();
        sql += QStringLiteral("   AND A.SESSION_ID = :P0\n");
    }
    if (const QString kind = edtFFormCode->text().trimmed(); !kind.isEmpty()) {
        params << kind;
        // Placeholder names follow position in params: with a session entered the form code binds
        // as :P1, without one as :P0.
        sql += QStringLiteral("   AND A.FORM_CODE = :P%1\n").arg(params.size() - 1);
    }
    sql += QStringLiteral(" ORDER BY A.SESSION_ID, A.FORM_CODE, A.ORDER_NO, A.SEQ_NO");
    cdsMain->open(sql, params);
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdgMain->setFocus();
}

void TfrmVAI060::rdgMainRowChange()
{
    // Only in browse state, so moving rows during insert or edit never overwrites what the user is
    // typing; before the first search cdsMain is not open.
    if (State != stBrowse || !cdsMain->isOpen())
        return;
    // On an empty result each field gets an empty string, clearing the panel instead of reading a
    // missing row.
    const auto text = [this](const char* f) { return cdsMain->isEmpty() ? QString() : cdsMain->fieldAsString(QLatin1String(f)).trimmed(); };
    edtSessionCode->setText(text("SESSION_ID"));
    edtFormCode->setText(text("FORM_CODE"));
    edtFormName->setText(text("DETAIL_NAME"));
    edtSeqNo->setText(text("SEQ_NO"));
    edtOrderNo->setText(text("ORDER_NO"));
    edtOrderCode->setText(text("ORDER_CODE"));
    edtDispName->setText(text("DISP_NAME"));
    edtDispType->setText(text("DISP_TYPE"));
    edtDsipTypeName->setText(text("DISP_TYPE_NAME"));
    loadAccounts();
}

void TfrmVAI060::loadAccounts()
{
    // Emptied first so a previous line's accounts never linger, including when the result is
    // empty.
    cdsDetail->emptyDataSet();
    if (cdsMain->isEmpty()) {
        clearAccountInput();
        return;
    }
    // LEFT JOIN keeps an account whose code has no VA020MS row; it is listed with a blank name.
    QSqlQuery query = RunQuery(QStringLiteral("SELECT A.ACCT_CODE, B.ACCT_SNAME, A.CALC_FORMULA\n"
                                              "  FROM VA060DT A\n"
                                              "  LEFT JOIN VA020MS B ON B.ACCT_CODE = A.ACCT_CODE\n"
                                              " WHERE A.SESSION_ID = :P0 AND A.FORM_CODE = :P1 AND A.SEQ_NO = :P2\n"
                                              " ORDER BY A.ACCT_CODE"),
                               {cdsMain->value(QStringLiteral("SESSION_ID")), cdsMain->value(QStringLiteral("FORM_CODE")),
                                cdsMain->value(QStringLiteral("SEQ_NO"))});
    while (query.next())
        cdsDetail->appendRecord({query.value(0), query.value(1), query.value(2)});
    // first() may already show the first account; clearing and then showing again leaves the
    // inputs holding the first account, or empty when the line has none.
    cdsDetail->first();
    clearAccountInput();
    showAccountRow();
}

void TfrmVAI060::showAccountRow()
{
    // Does nothing on an empty list or while a detail row is being edited.
    if (cdsDetail->isEmpty() || cdsDetail->isEditing())
        return;
    edtAcctCode->setText(cdsDetail->fieldAsString(QStringLiteral("ACCT_CODE")));
    edtAcctName->setText(cdsDetail->fieldAsString(QStringLiteral("ACCT_SNAME")));
    const QString formula = cdsDetail->fieldAsString(QStringLiteral("CALC_FORMULA"));
    // Each button is set independently from the stored character, so only "+" or "-" selects one.
    rdoPlus->setChecked(formula == QLatin1String("+"));
    rdoMinus->setChecked(formula == QLatin1String("-"));
}

void TfrmVAI060::clearAccountInput()
{
    edtAcctCode->clear();
    edtAcctName->clear();
    // Auto-exclusive is switched off around the uncheck because an auto-exclusive button that is
    // checked ignores being unchecked directly, which would leave a sign selected.
    for (QRadioButton* r : {rdoPlus, rdoMinus}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

// An empty result means no sign is chosen, which both the add and change handlers reject.
QString TfrmVAI060::sign() const
{
    return rdoPlus->isChecked() ? QStringLiteral("+") : rdoMinus->isChecked() ? QStringLiteral("-") : QString();
}

// --- the account list ----------------------------------------------------------------------

void TfrmVAI060::bbtAcctAddClick()
{
    // Checks run in order: code present, sign chosen, code not yet listed; any failure shows a
    // message and leaves the list unchanged.
    const QString code = edtAcctCode->text().trimmed();
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("계정코드가 등록되지 않았습니다!"), kInputError, 1);
        edtAcctCode->setFocus();
        return;
    }
    if (sign().isEmpty()) {
        MsgBox(QStringLiteral("연산식 \"+\" 또는 \"-\"가 선택되지 않았습니다!"), kInputError, 1);
        return;
    }
    if (cdsDetail->findRow(QStringLiteral("ACCT_CODE"), {code}) >= 0) {
        MsgBox(QStringLiteral("이미 등록된 계정코드입니다! [%1]").arg(code), kInputError, 1);
        edtAcctCode->setFocus();
        return;
    }
    // The name is taken from the name field as it stands, and the row exists only in cdsDetail
    // until DoSave.
    cdsDetail->appendRecord({code, edtAcctName->text().trimmed(), sign()});
    clearAccountInput();
}

void TfrmVAI060::bbtAcctChangeClick()
{
    if (cdsDetail->isEmpty())
        return;
    const QString code = edtAcctCode->text().trimmed();
    // A match on the row being changed is allowed: with rows 1110 and 1120 and the cursor on 1110,
    // typing 1120 finds row 1, not the current row 0, and is refused, while keeping 1110 finds row
    // 0 and passes.
    const int holder = code.isEmpty() ? -1 : cdsDetail->findRow(QStringLiteral("ACCT_CODE"), {code});
    if (holder >= 0 && holder != cdsDetail->currentRow()) {
        MsgBox(QStringLiteral("이미 등록된 계정코드입니다! [%1]").arg(code), kInputError, 1);
        edtAcctCode->setFocus();
        return;
    }
    // An empty code skips the duplicate search with -1 and is caught here instead.
    if (code.isEmpty() || sign().isEmpty()) {
        MsgBox(code.isEmpty() ? QStringLiteral("계정코드가 등록되지 않았습니다!")
                              : QStringLiteral("연산식 \"+\" 또는 \"-\"가 선택되지 않았습니다!"),
               kInputError, 1);
        return;
    }
    // Overwrites the current account row in place; the order of rows is not changed.
    cdsDetail->edit();
    cdsDetail->setValue(QStringLiteral("ACCT_CODE"), code);
    cdsDetail->setValue(QStringLiteral("ACCT_SNAME"), edtAcctName->text().trimmed());
    cdsDetail->setValue(QStringLiteral("CALC_FORMULA"), sign());
    cdsDetail->post();
    clearAccountInput();
}

void TfrmVAI060::bbtAcctDeleteClick()
{
    if (cdsDetail->isEmpty())
        return;
    if (!AskYesNo(QStringLiteral("선택된 자료를 삭제하시겠습니까?")))
        return;
    // Removes the current row from the local list only; DoSave later drops it from VA060DT when it
    // rewrites the line's accounts.
    cdsDetail->deleteRecord();
    clearAccountInput();
}

// --- operations ----------------------------------------------------------------------------

void TfrmVAI060::AfterNew()
{
    // The blank row appended to cdsMain is the one DoSave fills and posts; m_key is cleared
    // because a new line has no earlier key.
    ClearTextFields(panInput);
    clearAccountInput();
    cdsDetail->emptyDataSet();
    cdsMain->append();
    m_key.clear();
    edtSessionCode->setFocus();
}

void TfrmVAI060::AfterEdit()
{
    cdsMain->edit();
    // Captured before the user can change the key fields, so DoSave's UPDATE can locate the stored
    // row by its old key.
    m_key = {cdsMain->value(QStringLiteral("SESSION_ID")), cdsMain->value(QStringLiteral("FORM_CODE")),
             cdsMain->value(QStringLiteral("SEQ_NO"))};
    clearAccountInput();
    edtSessionCode->setFocus();
}

// Returns false after a message and focus: required and empty shows emptyMessage, "12a" shows the
// digits-only message, and an empty optional field passes, which is why edtOrderNo gets no empty
// message.
bool TfrmVAI060::requireNumber(QLineEdit* edit, const QString& emptyMessage, bool required)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty() && !required)
        return true;
    if (text.isEmpty() || !IsDigitsText(text)) {
        MsgBox(text.isEmpty() ? emptyMessage : QStringLiteral("숫자만 입력 가능합니다! [%1]").arg(text), kInputError, 1);
        edit->setFocus();
        return false;
    }
    return true;
}

void TfrmVAI060::DoSave()
{
    // Validation order is session, form, sequence, then order number; the first failure stops the
    // save.
    if (!requireNumber(edtSessionCode, QStringLiteral("회기는 반드시 입력하여야 합니다!"), true))
        return;
    if (edtFormCode->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("제무재표 구분은 반드시 입력하여야 합니다!"), kInputError, 1);
        edtFormCode->setFocus();
        return;
    }
    if (!requireNumber(edtSeqNo, QStringLiteral("\"Seq No.\" 는 반드시 입력하여야 합니다!"), true)
        || !requireNumber(edtOrderNo, QString(), false))
        return;
    const int session = edtSessionCode->text().trimmed().toInt();
    const QString form = edtFormCode->text().trimmed();
    const int seq = edtSeqNo->text().trimmed().toInt();
    const QString orderText = edtOrderNo->text().trimmed();
    // An empty order number is stored as NULL rather than 0.
    const QVariant order = orderText.isEmpty() ? QVariant() : QVariant(orderText.toInt());
    const QString orderCode = edtOrderCode->text().trimmed();
    const QString dispName = edtDispName->text().trimmed();
    const QString dispType = edtDispType->text().trimmed();

    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // These nine values are :P0 to :P8 for both the INSERT and the UPDATE.
    QVariantList params{session, form, seq, order, orderCode, dispName, dispType, Session::workstationIp, Session::empNo};
    if (State == stInsert) {
        ExecSql(QStringLiteral("INSERT INTO VA060MS (SESSION_ID, FORM_CODE, SEQ_NO, ORDER_NO, ORDER_CODE, DISP_NAME, DISP_TYPE,\n"
                               "                     U_DATE, U_IP, U_EMP_NO)\n"
                               "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, LOCALTIMESTAMP(0), :P7, :P8)"),
                params);
    } else {
        // The line's accounts follow a changed key (foreign key on update).
        params << m_key;
        // m_key supplies :P9 to :P11, the session, form and sequence held when editing began, so
        // the WHERE still finds the row after those fields change.
        ExecSql(QStringLiteral("UPDATE VA060MS\n"
                               "   SET SESSION_ID = :P0, FORM_CODE = :P1, SEQ_NO = :P2, ORDER_NO = :P3, ORDER_CODE = :P4,\n"
                               "       DISP_NAME = :P5, DISP_TYPE = :P6, U_DATE = LOCALTIMESTAMP(0), U_IP = :P7, U_EMP_NO = :P8\n"
                               " WHERE SESSION_ID = :P9 AND FORM_CODE = :P10 AND SEQ_NO = :P11"),
                params);
    }
    // The account rows are replaced wholesale under the new key: every row is deleted, then each
    // row of cdsDetail is inserted, so a list of 1110 + and 1120 - gives two inserts; the account
    // name is not stored.
    ExecSql(QStringLiteral("DELETE FROM VA060DT WHERE SESSION_ID = :P0 AND FORM_CODE = :P1 AND SEQ_NO = :P2"),
            {session, form, seq});
    for (int row = 0; row < cdsDetail->recordCount(); ++row)
        ExecSql(QStringLiteral("INSERT INTO VA060DT (SESSION_ID, FORM_CODE, SEQ_NO, ACCT_CODE, CALC_FORMULA, U_DATE, U_IP, U_EMP_NO)\n"
                               "VALUES (:P0, :P1, :P2, :P3, :P4, LOCALTIMESTAMP(0), :P5, :P6)"),
                {session, form, seq, cdsDetail->fieldAsString(row, QStringLiteral("ACCT_CODE")),
                 cdsDetail->fieldAsString(row, QStringLiteral("CALC_FORMULA")), Session::workstationIp, Session::empNo});
    // m_key is set to the saved key so that a later update of this line matches the stored row.
    tx.commit();
    m_key = {session, form, seq};

    // Looks up a code's display name so the result grid can show it without running the search
    // again.
    const auto groupName = [](const char* head, const QString& detail) {
        return RunQueryRow(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :P0 AND DETAIL = :P1"),
                           {QLatin1String(head), detail}).value(0);
    };
    // The grid row is updated locally; U_DATE uses the workstation clock and can differ from the
    // LOCALTIMESTAMP(0) stored in the table.
    cdsMain->setValue(QStringLiteral("SESSION_ID"), session);
    cdsMain->setValue(QStringLiteral("FORM_CODE"), form);
    cdsMain->setValue(QStringLiteral("DETAIL_NAME"), groupName("V0008", form));
    cdsMain->setValue(QStringLiteral("SEQ_NO"), seq);
    cdsMain->setValue(QStringLiteral("ORDER_NO"), order);
    cdsMain->setValue(QStringLiteral("ORDER_CODE"), orderCode);
    cdsMain->setValue(QStringLiteral("DISP_NAME"), dispName);
    cdsMain->setValue(QStringLiteral("DISP_TYPE"), dispType);
    cdsMain->setValue(QStringLiteral("DISP_TYPE_NAME"), groupName("V0009", dispType));
    cdsMain->setValue(QStringLiteral("U_DATE"), QDateTime::currentDateTime());
    cdsMain->setValue(QStringLiteral("U_IP"), Session::workstationIp);
    cdsMain->setValue(QStringLiteral("U_EMP_NO"), Session::empNo);
    // Posts the append begun in AfterNew or the edit begun in AfterEdit.
    cdsMain->post();
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVAI060::AfterCancel()
{
    // Rolls back a pending append or edit; the search filters are cleared along with the inputs.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    ClearTextFields(panInput);
    ClearTextFields(panSearch);
    clearAccountInput();
    cdsDetail->emptyDataSet();
}

void TfrmVAI060::DoDelete()
{
    if (!ConfirmRowDelete(cdsMain))
        return;
    // The VA060DT delete is listed before the VA060MS delete, both bound to the current row's
    // three key values.
    DeleteCurrentRow(cdsMain,
                     {QStringLiteral("DELETE FROM VA060DT WHERE SESSION_ID = :P0 AND FORM_CODE = :P1 AND SEQ_NO = :P2"),
                      QStringLiteral("DELETE FROM VA060MS WHERE SESSION_ID = :P0 AND FORM_CODE = :P1 AND SEQ_NO = :P2")},
                     {cdsMain->value(QStringLiteral("SESSION_ID")), cdsMain->value(QStringLiteral("FORM_CODE")),
                      cdsMain->value(QStringLiteral("SEQ_NO"))});
    RecordCount = cdsMain->recordCount();
    Done = true;
}

// --- fields ----------------------------------------------------------------------------------

bool TfrmVAI060::FieldKeyDown(QWidget* control, int key, Qt::KeyboardModifiers modifiers)
{
    // The base handler gets the key first; only keys it leaves unhandled reach the lookup
    // shortcut.
    if (TfrmZQI020::FieldKeyDown(control, key, modifiers))
        return true;
    // Plain F1 on a field with a lookup opens that lookup, just as a click would.
    if (key == Qt::Key_F1 && !(modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))) {
        if (TPopupBtn* button = m_lookupOf.value(control)) {
            button->click();
            return true;
        }
    }
    return false;
}

void TfrmVAI060::FieldExit(QWidget* control)
{
    TfrmZQI020::FieldExit(control);
    // Nothing more happens unless LeftWithinWindow reports true for the control.
    if (!LeftWithinWindow(control))
        return;
    TPopupBtn* button = m_lookupOf.value(control);
    if (!button)
        return;
    // Every key in m_lookupOf is a line edit, so the cast holds for any control that got past the
    // lookup check.
    const QString text = static_cast<QLineEdit*>(control)->text().trimmed();
    // An empty kind field offers the whole group; an empty account does not
    // look anything up.
    const bool digits = text.isEmpty() || IsDigitsText(text);
    // Parameters are cleared before the link query is replaced, so no binding from an earlier
    // search carries over.
    button->clearParams();
    if (button == pbtAcctCode) {
        // An empty kind field offers the whole group, but an empty account field does not search.
        if (text.isEmpty())
            return;
        // Digits match the start of the code, as "1110" does, while other text such as "cash"
        // matches anywhere in the short name.
        button->setLinkSql(kAcctHead + (digits ? QStringLiteral(" WHERE ACCT_CODE LIKE :acc_cd || '%'")
                                               : QStringLiteral(" WHERE ACCT_SNAME LIKE '%' || :acc_cd || '%'")));
        button->setParam(QStringLiteral("acc_cd"), text);
    } else {
        // pbtGubn2 searches group V0009, and both form lookups search V0008.
        button->setLinkSql(groupLinkSql(button == pbtGubn2 ? "V0009" : "V0008", digits));
        button->setParam(QStringLiteral("detail"), text);
    }
    button->LinkSearch();
}
