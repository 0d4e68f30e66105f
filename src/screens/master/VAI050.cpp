/*
 * Maintains the customer table VA050MS. The grid lists customers with the names of their kind,
 * nation, area and parent joined in, and scrolling in browse state copies the current row into the
 * input panel. In that panel each code field is paired with a TPopupBtn registered in m_lookupOf,
 * used both by F1 and by the link search that runs when the field is left. DoSave checks the
 * required fields, the kind, the business number and its uniqueness, builds the stored key as the
 * kind followed by the 8-digit zero-padded number, writes inside the shared transaction and copies
 * the values into cdsMain through writeGridRow. Edit and delete are only shown to employees
 * holding a valid authority period, and delete itself always refuses.
 */
#include "screens/master/VAI050.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/TextUtil.h"
#include "common/Transaction.h"
#include "common/XlsExport.h"
#include "framework/FormKit.h"
#include "framework/print/ReportData.h"
#include "grid/DataGrid.h"
#include "grid/GridExport.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include "screens/master/VAI051.h"
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace MasterUi;

namespace {

// Customer kinds come from code group 'V0002'; rows with a blank DETAIL are left out.
const QString kKindSql = QStringLiteral(
    "SELECT DETAIL, DETAIL_NAME, ITEM1 FROM ZX010MS WHERE HEAD = 'V0002' AND DETAIL <> ' ' ORDER BY DETAIL");
// This head ends in a WHERE clause, so conditions appended to it start with AND, such as
// kDigitsDetail or kNameDetail.
const QString kKindLinkHead = QStringLiteral(
    "SELECT DETAIL, DETAIL_NAME, ITEM1 FROM ZX010MS WHERE HEAD = 'V0002' AND DETAIL <> ' '\n");
const QString kUpperSql = QStringLiteral(
    "SELECT C_CODE, C_NAME, BOSS_NAME, C_ITEM, C_TYPE, C_NUM FROM VA050MS ORDER BY C_CODE");
// This head has no WHERE, so its link conditions start with WHERE.
const QString kUpperLinkHead = QStringLiteral("SELECT C_CODE, C_NAME, BOSS_NAME, C_ITEM, C_TYPE, C_NUM FROM VA050MS\n");
// The sixth column, ADDRESS, joins the three address parts with spaces; postLookupClick reads it
// as index 5.
const QString kPostSelect = QStringLiteral(
    "SELECT ZIP_CODE, ADDRESS1, ADDRESS2, ADDRESS3, POST_BOX,\n"
    "       concat_ws(' ', ADDRESS1, ADDRESS2, ADDRESS3) ADDRESS\n"
    "  FROM ZX030MS\n");
// Only nations flagged Y in ITEM1 are offered, with ITEM3 as a third column.
const QString kNationHead = QStringLiteral(
    "SELECT DETAIL, DETAIL_NAME, ITEM3 FROM ZX010MS WHERE HEAD = 'Z0001' AND ITEM1 = 'Y'\n");
const QString kAreaHead = QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'ZV001' AND ITEM2 = 'Y'\n");

// A code matches as a prefix, any other text matches anywhere in the name; both bind the typed
// text as :detail.
const QString kDigitsDetail = QStringLiteral(" AND DETAIL LIKE :detail || '%'\n");
const QString kNameDetail = QStringLiteral(" AND DETAIL_NAME LIKE '%' || :detail || '%'\n");

QString dealTypeName(const QString& dealType)
{
    // Turns DEAL_TYPE "1", "2" or "3" into its display name for a row written after saving; any
    // other value gives an empty name.
    if (dealType == QLatin1String("1"))
        return QStringLiteral("매출처");
    if (dealType == QLatin1String("2"))
        return QStringLiteral("매입처");
    if (dealType == QLatin1String("3"))
        return QStringLiteral("매출/매입처");
    return QString();
}

// "1234567890" -> "123-45-67890"
QString bizNumberText(const QString& digits)
{
    return digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') + digits.mid(5);
}

}  // namespace

TfrmVAI050::TfrmVAI050(QWidget* parent) : TfrmZQI020(QStringLiteral("VAI050"), parent)
{
    setWindowTitle(QStringLiteral("거래처 등록(VAI050)"));

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));

    buildSearchPanel();
    // The grid columns must name fields that DoSearch selects, including the aliases NA_NAME and
    // LOCAL_NAME.
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("C_CODE"), QStringLiteral("거래처코드"), 80),
        GridColumn(QStringLiteral("C_NAME"), QStringLiteral("거래처명"), 150),
        GridColumn(QStringLiteral("C_NUM"), QStringLiteral("사업자번호"), 90),
        GridColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("거래처구분"), 70),
        GridColumn(QStringLiteral("BOSS_NAME"), QStringLiteral("대표자명"), 70),
        GridColumn(QStringLiteral("REP_PHONE"), QStringLiteral("대표번호"), 90),
        GridColumn(QStringLiteral("FAX_NO"), QStringLiteral("팩스번호"), 90),
        GridColumn(QStringLiteral("MOBILE_NO"), QStringLiteral("휴대폰번호"), 90),
        GridColumn(QStringLiteral("EMAIL"), QStringLiteral("E-Mail"), 120),
        GridColumn(QStringLiteral("C_TYPE"), QStringLiteral("업종"), 100),
        GridColumn(QStringLiteral("C_ITEM"), QStringLiteral("업태"), 80),
        GridColumn(QStringLiteral("ZIP"), QStringLiteral("우편번호"), 60),
        GridColumn(QStringLiteral("ADDR1"), QStringLiteral("주소 1"), 200),
        GridColumn(QStringLiteral("ADDR2"), QStringLiteral("주소 2"), 120),
        GridColumn(QStringLiteral("USE_YN"), QStringLiteral("사용여부"), 60),
        GridColumn(QStringLiteral("NA_NAME"), QStringLiteral("국가명"), 70),
        GridColumn(QStringLiteral("LOCAL_NAME"), QStringLiteral("지역명"), 70),
    });
    buildInputPanel();

    // Changing and deleting customers is for employees holding an authority
    // period that is valid today.
    const bool mayChange = RunQueryRow(QStringLiteral("SELECT COUNT(*) CNT FROM VA010MS\n"
                                                      " WHERE CURRENT_DATE BETWEEN ST_DATE AND ED_DATE AND EMP_NO = :P0"),
                                       {Session::empNo})
                               .value(0)
                               .toInt()
        > 0;
    // Both buttons are hidden unless the count above is at least one.
    bbtEdit->setVisible(mayChange);
    bbtDelete->setVisible(mayChange);

    // Every cursor move reaches rdgMainRowChange, which decides whether the input panel follows
    // it.
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVAI050::rdgMainRowChange);
}

void TfrmVAI050::buildSearchPanel()
{
    // This one field takes either a customer code or part of a name; DoSearch chooses which by
    // whether the text is all digits.
    edtFCCode = Form::NewEdit(panSearch, QStringLiteral("edtFCCode"), 30);
    edtFCType = Form::NewEdit(panSearch, QStringLiteral("edtFCType"), 2);
    edtFCType->setFixedWidth(40);
    edtFCDetailName = NewNameField(panSearch, QStringLiteral("edtFCDetailName"));
    pbtFCType = NewLookup(panSearch, QStringLiteral("pbtFCType"), kKindSql, kKindLinkHead + kDigitsDetail,
                          {QStringLiteral("코드"), QStringLiteral("거래처종류")}, edtFCType);
    QList<QRadioButton*> address;
    // These radios are in the search panel, but they choose which address columns the postal link
    // search in the input panel uses; while neither is checked, the old address columns are
    // searched.
    QGroupBox* addressGroup = Form::NewRadioGroup(panSearch, QString(),
                                                  {{QStringLiteral("rdoLATER"), QStringLiteral("도로명 주소")},
                                                   {QStringLiteral("rdoAFTER"), QStringLiteral("구 주소")}},
                                                  &address);
    rdoLATER = address[0];
    rdoAFTER = address[1];
    // The map lets FieldKeyDown open the lookup with F1 and FieldExit find the button to search
    // with.
    m_lookupOf.insert(edtFCType, pbtFCType);
    connect(pbtFCType, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtFCType, edtFCType, edtFCDetailName); });
    Form::Grid{
        {Form::Field(QStringLiteral("거래처"), edtFCCode),
         Form::Field(QStringLiteral("거래처구분"), Form::Row{edtFCType, pbtFCType, edtFCDetailName}), addressGroup},
    }.stretchColumn(5).attachTo(panSearch);
}

void TfrmVAI050::buildInputPanel()
{
    panInput->setFixedWidth(560);
    // maxLength defaults to 0 for fields given no limit here.
    const auto edit = [this](const char* name, int maxLength = 0) {
        return Form::NewEdit(panInput, QLatin1String(name), maxLength);
    };
    // Eight digits, the same width DoSave pads the number to before prefixing the kind.
    edtCCode = edit("edtCCode", 8);
    edtCKind = edit("edtCKind", 2);
    edtCKind->setFixedWidth(40);
    edtCKindName = NewNameField(panInput, QStringLiteral("edtCKindName"));
    pbtGubn = NewLookup(panInput, QStringLiteral("pbtGubn"), kKindSql, kKindLinkHead + kDigitsDetail,
                        {QStringLiteral("코드"), QStringLiteral("거래처종류")}, edtCKind);
    edtUpperCode = edit("edtUpperCode", 10);
    edtUpperCCodeName = NewNameField(panInput, QStringLiteral("edtUpperCCodeName"));
    pbtUpperCode = NewLookup(panInput, QStringLiteral("pbtUpperCode"), kUpperSql,
                             kUpperLinkHead + QStringLiteral(" WHERE C_CODE LIKE :c_cd || '%'"),
                             {QStringLiteral("거래처코드"), QStringLiteral("거래처명"), QStringLiteral("대표자명"),
                              QStringLiteral("업  종"), QStringLiteral("업  태"), QStringLiteral("사업자번호")},
                             edtUpperCode);
    // Not in use: the loaded value is written back as it was.
    edtUpperCode->setEnabled(false);
    pbtUpperCode->setEnabled(false);
    edtUpperCCodeName->setEnabled(false);
    edtCName = edit("edtCName", 30);
    edtCBossName = edit("edtCBossName", 30);
    edtCBossName->setPlaceholderText(QStringLiteral("[15자]"));
    // The mask shows the business number as 3-2-5 digits; showCurrentRow and DoSave both pass it
    // through DigitsOf, so only the digits matter.
    edtCNum = Form::NewMaskEdit(panInput, QStringLiteral("edtCNum"), QStringLiteral("999-99-99999;0;_"));
    edtRepPhone = edit("edtRepPhone", 20);
    edtFaxNo = edit("edtFaxNo", 20);
    edtMobileNo = edit("edtMobileNo", 20);
    edtEMail = edit("edtEMail", 60);
    // A 13-digit mask; DoSave refuses any other non-zero length.
    medPubNo = Form::NewMaskEdit(panInput, QStringLiteral("medPubNo"), QStringLiteral("999999-9999999;0;_"));
    edtCItem = edit("edtCItem", 17);
    edtCItem->setPlaceholderText(QStringLiteral("[8 자]"));
    edtCType = edit("edtCType", 25);
    edtCType->setPlaceholderText(QStringLiteral("[12자]"));
    edtZip = edit("edtZip", 6);
    edtZip->setFixedWidth(60);
    // Edit1 only holds the postal search text; the chosen postcode and address go to edtZip and
    // edtAddr1.
    Edit1 = edit("Edit1");
    // The link SQL given here is a default; FieldExit replaces it on each search according to the
    // address radios.
    pbtPost = NewLookup(panInput, QStringLiteral("pbtPost"), kPostSelect,
                        kPostSelect + QStringLiteral(" WHERE ADDRESS3 LIKE :zip_cd || '%'"),
                        {QStringLiteral("우편번호"), QStringLiteral("시/도"), QStringLiteral("군/구"),
                         QStringLiteral("읍/면/동"), QStringLiteral("번지/사서함"), QStringLiteral("주소")},
                        Edit1);
    edtAddr1 = edit("edtAddr1", 150);
    edtAddr2 = edit("edtAddr2", 150);
    QList<QRadioButton*> use;
    QGroupBox* useGroup = Form::NewRadioGroup(panInput, QStringLiteral("<< 사용여부 >>"),
                                              {{QStringLiteral("rdoUseY"), QStringLiteral("사용")},
                                               {QStringLiteral("rdoUseN"), QStringLiteral("사용안함")}},
                                              &use);
    rdoUseY = use[0];
    rdoUseN = use[1];
    edtNaCode = edit("edtNaCode", 10);
    edtNaName = NewNameField(panInput, QStringLiteral("edtNaName"));
    pbtNaCode = NewLookup(panInput, QStringLiteral("pbtNaCode"), kNationHead + QStringLiteral(" ORDER BY ITEM2"),
                          kNationHead + kDigitsDetail + QStringLiteral(" ORDER BY ITEM2"),
                          {QStringLiteral("국가코드"), QStringLiteral("국가명"), QStringLiteral("영문명")}, edtNaCode);
    edtAreaCode = edit("edtAreaCode", 10);
    edtAreaName = NewNameField(panInput, QStringLiteral("edtAreaName"));
    pbtAreaCode = NewLookup(panInput, QStringLiteral("pbtAreaCode"), kAreaHead + QStringLiteral(" ORDER BY DETAIL"),
                            kAreaHead + kDigitsDetail + QStringLiteral(" ORDER BY DETAIL"),
                            {QStringLiteral("지역코드"), QStringLiteral("지역명")}, edtAreaCode);
    // The checked button's index plus one is the stored DEAL_TYPE.
    QGroupBox* dealGroup = Form::NewRadioGroup(panInput, QStringLiteral("<< 거래유형>>"),
                                               {{QStringLiteral("rdoDeal1"), QStringLiteral("매출처")},
                                                {QStringLiteral("rdoDeal2"), QStringLiteral("매입처")},
                                                {QStringLiteral("rdoDeal3"), QStringLiteral("매입/매출처")}},
                                               &rdoDeal);

    // Registers each field with its lookup so that F1 and the link search on leaving the field
    // find the right button.
    for (auto [field, button] : {std::pair{edtCKind, pbtGubn}, {edtUpperCode, pbtUpperCode}, {Edit1, pbtPost},
                                 {edtNaCode, pbtNaCode}, {edtAreaCode, pbtAreaCode}})
        m_lookupOf.insert(field, button);
    connect(pbtGubn, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtGubn, edtCKind, edtCKindName); });
    connect(pbtUpperCode, &TPopupBtn::clicked, this,
            [this] { TakeLookup(pbtUpperCode, edtUpperCode, edtUpperCCodeName); });
    connect(pbtNaCode, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtNaCode, edtNaCode, edtNaName); });
    connect(pbtAreaCode, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtAreaCode, edtAreaCode, edtAreaName); });
    // The postal lookup has its own handler because one choice fills two fields.
    connect(pbtPost, &TPopupBtn::clicked, this, &TfrmVAI050::postLookupClick);

    Form::Grid{
        {Form::Field(QStringLiteral("거래처코드"), edtCCode),
         Form::Field(QStringLiteral("거래처구분"), Form::Row{edtCKind, pbtGubn, edtCKindName})},
        {Form::Field(QStringLiteral("거래처명"), edtCName),
         Form::Field(QStringLiteral("사용하지않음"), Form::Row{edtUpperCode, pbtUpperCode, edtUpperCCodeName})},
        {Form::Field(QStringLiteral("대 표 자 명"), edtCBossName), Form::Field(QStringLiteral("사업자번호"), edtCNum)},
        {Form::Field(QStringLiteral("전화번호"), edtRepPhone), Form::Field(QStringLiteral("팩스번호"), edtFaxNo)},
        {Form::Field(QStringLiteral("휴대폰 번호"), edtMobileNo), Form::Field(QStringLiteral("E-Mail"), edtEMail)},
        {Form::Field(QStringLiteral("법인(주민)번호"), medPubNo), Form::Field(QStringLiteral("업    태"), edtCItem)},
        {Form::Field(QStringLiteral("업    종"), edtCType),
         Form::Field(QStringLiteral("우편번호"), Form::Row{edtZip, pbtPost, Edit1})},
        {Form::Field(QStringLiteral("주    소"), Form::Span(3, edtAddr1))},
        {Form::Field(QStringLiteral("상세주소"), Form::Span(3, edtAddr2))},
        {Form::Field(QStringLiteral("국가코드"), Form::Row{edtNaCode, pbtNaCode, edtNaName}),
         Form::Field(QStringLiteral("지역코드"), Form::Row{edtAreaCode, pbtAreaCode, edtAreaName})},
        {Form::Span(2, useGroup), Form::Span(2, dealGroup)},
    }.stretchRow(11).margins(6).attachTo(panInput);
}

// --- list --------------------------------------------------------------------------------

void TfrmVAI050::DoSearch()
{
    // Kind, nation and area are joined outside, so that a customer whose
    // code is missing from its group is still listed.
    QString sql = QStringLiteral(
        "SELECT A.C_CODE, A.C_KIND, B.DETAIL_NAME, A.C_PR_CODE, A.C_NAME, A.C_NUM, A.C_ITEM, A.C_TYPE, A.ZIP,\n"
        "       A.ADDR1, A.ADDR2, A.REP_PHONE, A.FAX_NO, A.EMAIL, A.SOC_ID, A.BOSS_NAME, A.MOBILE_NO, A.USE_YN,\n"
        "       C.C_NAME UPPER_NAME, A.NATIONAL_INIT, A.LOCAL_INIT, D.DETAIL_NAME NA_NAME, E.DETAIL_NAME LOCAL_NAME,\n"
        "       A.DEAL_TYPE,\n"
        "       CASE A.DEAL_TYPE WHEN '1' THEN '매출처' WHEN '2' THEN '매입처' WHEN '3' THEN '매입/매출' END DEAL_TYPE_NAME,\n"
        "       concat_ws(' ', A.ADDR1, A.ADDR2) ADDRESS, A.U_DATE, A.U_IP, A.U_EMP_NO\n"
        "  FROM VA050MS A\n"
        "  LEFT JOIN ZX010MS B ON B.HEAD = 'V0002' AND B.DETAIL = A.C_KIND\n"
        "  LEFT JOIN VA050MS C ON C.C_CODE = A.C_PR_CODE\n"
        "  LEFT JOIN ZX010MS D ON D.HEAD = 'Z0001' AND D.DETAIL = A.NATIONAL_INIT\n"
        "  LEFT JOIN ZX010MS E ON E.HEAD = 'ZV001' AND E.DETAIL = A.LOCAL_INIT\n"
        " WHERE 1 = 1\n");
    QVariantList params;
    // C_CODE stores the kind in front of the number, so typed digits match from the kind on: "01"
    // finds every customer of kind 01.
    if (const QString text = edtFCCode->text().trimmed(); !text.isEmpty()) {
        params << text;
        sql += IsDigitsText(text) ? QStringLiteral("   AND A.C_CODE LIKE :P0 || '%'\n")
                                  : QStringLiteral("   AND A.C_NAME LIKE '%' || :P0 || '%'\n");
    }
    if (const QString kind = edtFCType->text().trimmed(); !kind.isEmpty()) {
        params << kind;
        // The placeholder index follows how many values are already bound: ":P0" alone, ":P1"
        // after a code condition.
        sql += QStringLiteral("   AND A.C_KIND = :P%1\n").arg(params.size() - 1);
    }
    sql += QStringLiteral(" ORDER BY 1");
    cdsMain->open(sql, params);
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdgMain->setFocus();
}

void TfrmVAI050::rdgMainRowChange()
{
    if (State != stBrowse || !cdsMain->isOpen())
        return;
    // An empty result clears the panel instead of showing a row.
    if (cdsMain->isEmpty()) {
        clearInput();
        return;
    }
    showCurrentRow();
}

void TfrmVAI050::showCurrentRow()
{
    const auto text = [this](const char* field) { return cdsMain->fieldAsString(QLatin1String(field)).trimmed(); };
    // Drops the two-character kind from the stored code: "0100000012" shows as "00000012".
    edtCCode->setText(text("C_CODE").mid(2, 8));
    edtCKind->setText(text("C_KIND"));
    edtCKindName->setText(text("DETAIL_NAME"));
    edtUpperCode->setText(text("C_PR_CODE"));
    edtUpperCCodeName->setText(text("UPPER_NAME"));
    edtCName->setText(text("C_NAME"));
    edtCBossName->setText(text("BOSS_NAME"));
    // Dashes are stripped so the mask edit receives plain digits.
    edtCNum->setText(DigitsOf(text("C_NUM")));
    edtRepPhone->setText(text("REP_PHONE"));
    edtFaxNo->setText(text("FAX_NO"));
    edtMobileNo->setText(text("MOBILE_NO"));
    edtEMail->setText(text("EMAIL"));
    medPubNo->setText(DigitsOf(text("SOC_ID")));
    edtCItem->setText(text("C_ITEM"));
    edtCType->setText(text("C_TYPE"));
    edtZip->setText(text("ZIP"));
    edtAddr1->setText(text("ADDR1"));
    edtAddr2->setText(text("ADDR2"));
    edtNaCode->setText(text("NATIONAL_INIT"));
    edtNaName->setText(text("NA_NAME"));
    edtAreaCode->setText(text("LOCAL_INIT"));
    edtAreaName->setText(text("LOCAL_NAME"));
    const QString deal = text("DEAL_TYPE");
    // A DEAL_TYPE outside 1 to 3 leaves whichever deal radio was checked before.
    if (deal == QLatin1String("1") || deal == QLatin1String("2") || deal == QLatin1String("3"))
        rdoDeal.at(deal.toInt() - 1)->setChecked(true);
    (text("USE_YN") == QLatin1String("Y") ? rdoUseY : rdoUseN)->setChecked(true);
}

void TfrmVAI050::clearInput()
{
    ClearTextFields(panInput);
    // A cleared form means in use and the first deal type.
    rdoUseY->setChecked(true);
    rdoDeal.first()->setChecked(true);
}

// --- operations ----------------------------------------------------------------------------

void TfrmVAI050::AfterNew()
{
    clearInput();
    // A new customer starts with fixed default nation and area codes and their names.
    edtNaCode->setText(QStringLiteral("KR"));
    edtNaName->setText(QStringLiteral("대한민국"));
    edtAreaCode->setText(QStringLiteral("17"));
    edtAreaName->setText(QStringLiteral("탈바네"));
    // Appends only after the defaults are set; rdgMainRowChange ignores the move because the state
    // is no longer browse.
    cdsMain->append();
    m_key.clear();
    // The database's counter hands the number out once: another workstation
    // asking meanwhile gets the next one.
    edtCCode->setText(RunQueryRow(QStringLiteral("SELECT pk_v_numbering.next_customer_no() MAXCNT")).value(0).toString());
    edtCCode->setFocus();
}

void TfrmVAI050::AfterEdit()
{
    cdsMain->edit();
    // m_key keeps the full stored code, kind included, for the UPDATE's WHERE and the duplicate
    // check.
    m_key = cdsMain->fieldAsString(QStringLiteral("C_CODE")).trimmed();
    edtCCode->setFocus();
}

bool TfrmVAI050::requireText(QLineEdit* edit, const QString& message)
{
    if (!edit->text().trimmed().isEmpty())
        return true;
    ShowError(message);
    // A disabled field cannot take the focus, so only the message shows.
    if (edit->isEnabled())
        edit->setFocus();
    return false;
}

void TfrmVAI050::DoSave()
{
    // The fields are checked in this order, and only the first empty one is reported.
    if (!requireText(edtCCode, QStringLiteral("거래처코드는 반드시 입력하여야 합니다!"))
        || !requireText(edtCKind, QStringLiteral("거래처구분은 반드시 입력하여야 합니다!"))
        || !requireText(edtCName, QStringLiteral("거래처명은 반드시 입력하여야 합니다!"))
        || !requireText(edtNaCode, QStringLiteral("국가코드는 반드시 입력하여야 합니다!"))
        || !requireText(edtAreaCode, QStringLiteral("지역코드는 반드시 입력하여야 합니다!")))
        return;
    const QString number = edtCCode->text().trimmed();
    if (!IsDigitsText(number)) {
        ShowError(QStringLiteral("거래처코드는 숫자만 입력 가능합니다!"));
        edtCCode->setFocus();
        return;
    }
    const QString kind = edtCKind->text().trimmed();
    // The kind must exist in code group 'V0002'; a kind with no name is refused. The name found is
    // shown again after saving.
    const QString kindName = RunQueryRow(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V0002' AND DETAIL = :P0"),
                                         {kind}).value(0).toString();
    if (kindName.isEmpty()) {
        ShowError(QStringLiteral("등록되지 않은 거래처구분입니다. [%1]").arg(kind));
        edtCKind->setFocus();
        return;
    }
    const QString bizDigits = DigitsOf(edtCNum->text());
    // The business number is optional, but a filled one must pass CheckBizRegNo; a failing number
    // is cleared.
    if (!bizDigits.isEmpty() && !CheckBizRegNo(bizDigits)) {
        ShowError(QStringLiteral("사업자 번호가 바르지 않습니다. 확인하시고 입력하여 주세요."));
        edtCNum->clear();
        edtCNum->setFocus();
        return;
    }
    const QString socId = DigitsOf(medPubNo->text());
    // The social number is optional, but when present it must have exactly 13 digits.
    if (!socId.isEmpty() && socId.size() != 13) {
        ShowError(QStringLiteral("법인(주민)번호는 13자리 숫자로 입력하여야 합니다!"));
        medPubNo->setFocus();
        return;
    }
    // The business number is stored in its dashed form, for example "123-45-67890", which is also
    // the form the duplicate check compares.
    const QString bizNumber = bizDigits.isEmpty() ? QString() : bizNumberText(bizDigits);
    if (!bizNumber.isEmpty()) {
        // When editing, the row's own code (m_key) is excluded, so keeping the same number is not
        // reported. The first other holder in code order is named in the message.
        const QVariantList holder = RunQueryRow(
            QStringLiteral("SELECT C_CODE, '거래처코드 ['||C_CODE||']에 '||TRIM(C_NAME) CNAME FROM VA050MS\n"
                           " WHERE C_NUM = :P0 AND C_CODE IS DISTINCT FROM :P1 ORDER BY C_CODE"),
            {bizNumber, State == stEdit ? m_key : QString()});
        if (!holder.isEmpty()) {
            ShowError(State == stInsert
                          ? QStringLiteral("입력하신 사업자 번호는 ") + holder.value(1).toString()
                                + QStringLiteral("로 등록이 되어있습니다. 확인하세요.!")
                          : QStringLiteral("입력하신 사업자 번호는 ") + holder.value(1).toString()
                                + QStringLiteral("  으로 등록이 되어있습니다. 확인하세요.!"));
            edtCNum->setFocus();
            return;
        }
    }

    // The stored key is the kind followed by the number zero-padded to 8: kind "01" and number
    // "12" give "0100000012".
    const QString code = kind + ZeroPadLeft(number, 8);
    // Falls back to "1" if no deal radio is checked.
    QString dealType = QStringLiteral("1");
    for (int i = 0; i < rdoDeal.size(); ++i)
        if (rdoDeal.at(i)->isChecked())
            dealType = QString::number(i + 1);
    const QString useYn = rdoUseY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // The order matters: these values bind to :P1 to :P19, and writeGridRow writes them back by
    // the same positions.
    const QVariantList values{kind,
                              edtCName->text().trimmed(),
                              bizNumber,
                              edtUpperCode->text().trimmed(),
                              edtCItem->text().trimmed(),
                              edtCType->text().trimmed(),
                              edtZip->text().trimmed(),
                              edtAddr1->text().trimmed(),
                              edtAddr2->text().trimmed(),
                              edtRepPhone->text().trimmed(),
                              edtFaxNo->text().trimmed(),
                              edtEMail->text().trimmed(),
                              socId,
                              edtCBossName->text().trimmed(),
                              edtNaCode->text().trimmed(),
                              edtAreaCode->text().trimmed(),
                              dealType,
                              edtMobileNo->text().trimmed(),
                              useYn};

    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // :P0 is the new code, :P1 to :P19 are the values, :P20 and :P21 are the workstation and
    // employee; the update adds the old key as :P22.
    QVariantList params{code};
    params << values << Session::workstationIp << Session::empNo;
    if (State == stInsert) {
        ExecSql(QStringLiteral(
                    "INSERT INTO VA050MS (C_CODE, C_KIND, C_NAME, C_NUM, C_PR_CODE, C_ITEM, C_TYPE, ZIP, ADDR1, ADDR2,\n"
                    "                     REP_PHONE, FAX_NO, EMAIL, SOC_ID, BOSS_NAME, NATIONAL_INIT, LOCAL_INIT,\n"
                    "                     DEAL_TYPE, MOBILE_NO, USE_YN, U_DATE, U_IP, U_EMP_NO)\n"
                    "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, :P14, :P15,\n"
                    "        :P16, :P17, :P18, :P19, LOCALTIMESTAMP(0), :P20, :P21)"),
                params);
    } else {
        // A changed kind or number changes the key; bank accounts follow it,
        // and the database refuses while slips name the customer.
        params << m_key;
        ExecSql(QStringLiteral(
                    "UPDATE VA050MS\n"
                    "   SET C_CODE = :P0, C_KIND = :P1, C_NAME = :P2, C_NUM = :P3, C_PR_CODE = :P4, C_ITEM = :P5,\n"
                    "       C_TYPE = :P6, ZIP = :P7, ADDR1 = :P8, ADDR2 = :P9, REP_PHONE = :P10, FAX_NO = :P11,\n"
                    "       EMAIL = :P12, SOC_ID = :P13, BOSS_NAME = :P14, NATIONAL_INIT = :P15, LOCAL_INIT = :P16,\n"
                    "       DEAL_TYPE = :P17, MOBILE_NO = :P18, USE_YN = :P19, U_DATE = LOCALTIMESTAMP(0),\n"
                    "       U_IP = :P20, U_EMP_NO = :P21\n"
                    " WHERE C_CODE = :P22"),
                params);
    }
    tx.commit();
    // m_key now names the row as it is stored.
    m_key = code;
    writeGridRow(code, values);
    // Like showCurrentRow, the field shows the code without its two-character kind.
    edtCCode->setText(code.mid(2));
    edtCKindName->setText(kindName);
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVAI050::writeGridRow(const QString& code, const QVariantList& values)
{
    // This list must keep the order of the values built in DoSave: fields[i] takes values.at(i).
    static const char* const fields[] = {"C_KIND", "C_NAME", "C_NUM", "C_PR_CODE", "C_ITEM", "C_TYPE", "ZIP",
                                         "ADDR1", "ADDR2", "REP_PHONE", "FAX_NO", "EMAIL", "SOC_ID", "BOSS_NAME",
                                         "NATIONAL_INIT", "LOCAL_INIT", "DEAL_TYPE", "MOBILE_NO", "USE_YN"};
    cdsMain->setValue(QStringLiteral("C_CODE"), code);
    for (int i = 0; i < int(std::size(fields)); ++i)
        cdsMain->setValue(QLatin1String(fields[i]), values.at(i));
    // Each name is read back from the code table, so the row shows the current name of the saved
    // code, or an empty value if the code is not found.
    const auto groupName = [](const char* head, const QVariant& detail) {
        return RunQueryRow(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :P0 AND DETAIL = :P1"),
                           {QLatin1String(head), detail}).value(0);
    };
    cdsMain->setValue(QStringLiteral("DETAIL_NAME"), groupName("V0002", values.at(0)));
    cdsMain->setValue(QStringLiteral("NA_NAME"), groupName("Z0001", values.at(14)));
    cdsMain->setValue(QStringLiteral("LOCAL_NAME"), groupName("ZV001", values.at(15)));
    cdsMain->setValue(QStringLiteral("DEAL_TYPE_NAME"), dealTypeName(values.at(16).toString()));
    // ADDR1 and ADDR2 (values 7 and 8) are joined with a space, skipping empty parts: "Main St"
    // with an empty detail gives "Main St".
    QStringList address;
    for (int i : {7, 8})
        if (!values.at(i).toString().isEmpty())
            address << values.at(i).toString();
    cdsMain->setValue(QStringLiteral("ADDRESS"), address.join(QLatin1Char(' ')));
    cdsMain->setValue(QStringLiteral("U_DATE"), QDateTime::currentDateTime());
    cdsMain->setValue(QStringLiteral("U_IP"), Session::workstationIp);
    cdsMain->setValue(QStringLiteral("U_EMP_NO"), Session::empNo);
    // Posting ends the append or edit state of cdsMain with the new values.
    cdsMain->post();
}

void TfrmVAI050::AfterCancel()
{
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    clearInput();
    ClearTextFields(panSearch);
    // Clearing m_key leaves no old key behind for a later operation.
    m_key.clear();
}

void TfrmVAI050::DoDelete()
{
    // A customer once saved stays: slips, invoices and funds name it by its
    // code long after it is withdrawn (USE_YN 'N').
    ShowStatus(QStringLiteral("한시적으로 거래처를 삭제하실수 없습니다. 전산실에 문의하세요.!"));
    // The operation still counts as finished, so the screen leaves its delete state without
    // removing anything.
    Done = true;
}

void TfrmVAI050::DoPrint()
{
    if (!cdsMain->isOpen() || cdsMain->isEmpty())
        return;
    // The report layout prints the rows of cdsMain through RecordSetReportData; PreviewFlag
    // decides between printing and previewing.
    TfrmVAI051 layout;
    RecordSetReportData rows(cdsMain);
    layout.setData(&rows);
    layout.Prepare();
    layout.PrintOrPreview(PreviewFlag, this);
}

void TfrmVAI050::DoPreview()
{
    // Preview takes the same path as printing; only PreviewFlag tells the two apart.
    DoPrint();
}

void TfrmVAI050::DoExcel()
{
    // Exports the grid as it is shown, with its columns and titles.
    DataGridExportSource source(rdgMain);
    ExportToXls(source, QStringLiteral("거래처"));
}

// --- fields ----------------------------------------------------------------------------------

bool TfrmVAI050::FieldKeyDown(QWidget* control, int key, Qt::KeyboardModifiers modifiers)
{
    if (TfrmZQI020::FieldKeyDown(control, key, modifiers))
        return true;
    if (key == Qt::Key_F1 && !(modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))) {
        // Only an enabled lookup opens, so F1 on the parent code field does nothing.
        if (TPopupBtn* button = m_lookupOf.value(control); button && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void TfrmVAI050::linkSearch(TPopupBtn* button, const QString& condition, const QString& param, const QString& text)
{
    // The head is chosen by the button; the postal lookup, like any other button not named here,
    // gets kPostSelect.
    QString head = button == pbtFCType || button == pbtGubn ? kKindLinkHead
        : button == pbtAreaCode                            ? kAreaHead
        : button == pbtNaCode                              ? kNationHead
        : button == pbtUpperCode                           ? kUpperLinkHead
                                                           : kPostSelect;
    // Only the area and nation lookups keep an ordering, the same one their full lists use.
    QString order;
    if (button == pbtAreaCode)
        order = QStringLiteral(" ORDER BY DETAIL");
    else if (button == pbtNaCode)
        order = QStringLiteral(" ORDER BY ITEM2");
    button->setLinkSql(head + condition + order);
    // Clearing first keeps a parameter from an earlier search out of this one.
    button->clearParams();
    button->setParam(param, text);
    button->LinkSearch();
}

void TfrmVAI050::FieldExit(QWidget* control)
{
    TfrmZQI020::FieldExit(control);
    if (!LeftWithinWindow(control))
        return;
    // Controls that are not line edits are not checked here.
    auto* field = qobject_cast<QLineEdit*>(control);
    if (!field)
        return;
    const QString text = field->text().trimmed();
    // The business number is checked as soon as the field is left, and a failing number is
    // cleared; no lookup follows.
    if (field == edtCNum) {
        const QString digits = DigitsOf(text);
        if (!digits.isEmpty() && !CheckBizRegNo(digits)) {
            ShowError(QStringLiteral("사업자 번호가 바르지 않습니다. 확인하시고 입력하여 주세요."));
            edtCNum->clear();
        }
        return;
    }
    // An empty field starts no search.
    if (text.isEmpty())
        return;
    const bool digits = IsDigitsText(text);
    // Kind and area codes match as a prefix when typed as digits and by name otherwise; the nation
    // code always matches as a prefix.
    if (field == edtFCType || field == edtCKind || field == edtAreaCode) {
        linkSearch(m_lookupOf.value(field), digits ? kDigitsDetail : kNameDetail, QStringLiteral("detail"), text);
    } else if (field == edtNaCode) {
        linkSearch(pbtNaCode, kDigitsDetail, QStringLiteral("detail"), text);
    } else if (field == edtUpperCode) {
        linkSearch(pbtUpperCode,
                   digits ? QStringLiteral(" WHERE C_CODE LIKE :c_cd || '%'") : QStringLiteral(" WHERE C_NAME LIKE '%' || :c_cd || '%'"),
                   QStringLiteral("c_cd"), text);
    } else if (field == Edit1) {
        QString condition;
        // With road-name addresses chosen in the search panel, digits search the postcode and text
        // the road name; otherwise the old postcode and address columns are used.
        if (rdoLATER->isChecked())
            condition = digits ? QStringLiteral(" WHERE ZIP_NO LIKE :zip_cd || '%'")
                               : QStringLiteral(" WHERE ROAD_NAME LIKE '%' || :zip_cd || '%'");
        else
            condition = digits ? QStringLiteral(" WHERE ZIP_CODE LIKE :zip_cd || '%'")
                               : QStringLiteral(" WHERE ADDRESS3 LIKE '%' || :zip_cd || '%'");
        linkSearch(pbtPost, condition, QStringLiteral("zip_cd"), text);
    }
}

void TfrmVAI050::postLookupClick()
{
    if (pbtPost->modalResult() != Lookup::mrOk)
        return;
    const QStringList chosen = pbtPost->returnValue();
    edtZip->setText(chosen.value(0).trimmed());
    // Index 5 is the joined ADDRESS column of kPostSelect.
    edtAddr1->setText(chosen.value(5).trimmed());
    // The detail address is cleared and focused so it can be typed for the new address.
    edtAddr2->clear();
    edtAddr2->setFocus();
}
