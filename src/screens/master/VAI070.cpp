/*
 * Lists, edits and imports account codes kept in VX010MS, each carrying up to six two-digit
 * classification parts whose concatenation is stored as MENU_CODE, with the parts' names taken
 * from VX011MS. DoSearch fills cdsMain, and each scroll of cdsMain runs rdgMainRowChange, which
 * copies the current row into the input panel while browsing. AfterNew and AfterEdit put cdsMain
 * into append or edit. DoSave validates the fields, writes the row inside the shared transaction,
 * then mirrors the values into cdsMain and posts them. A picker panel (Pan_code over cdsCode)
 * lists the classification codes of one level under the parent built from the earlier levels, and
 * can add or rename them. importSpreadsheet reads the first sheet of a workbook, checks each row
 * and inserts the rows in JSON batches inside a single transaction.
 */
#include "screens/master/VAI070.h"
#include "common/AppErrors.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/SheetImport.h"
#include "common/TextUtil.h"
#include "common/Transaction.h"
#include "common/WaitWindow.h"
#include "common/XlsExport.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/GridExport.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <optional>

using namespace MasterUi;

namespace {

// One caption per level, where index i is level i+1. The same text serves as the grid headers, the
// form labels, the error messages and the picker title.
const char* const kLevelCaptions[TfrmVAI070::kLevels] = {"지출구분", "대분류", "중분류", "소분류", "세부분류1", "세부분류2"};

// True only for exactly two ASCII digits. An empty string fails, so callers that allow an empty
// part test for emptiness first.
bool isPart(const QString& text)
{
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    return twoDigits.match(text).hasMatch();
}

// A refusal of the import, naming the row and column of the sheet.
class ImportRefusal : public AppError {
public:
    // The message reads "<row>행 <column>열: <reason>", with the 1-based column turned into letters
    // by SheetImport::ColumnLetters.
    ImportRefusal(int row, int column, const QString& reason)
        : AppError(QStringLiteral("%1행 %2열: %3").arg(row).arg(SheetImport::ColumnLetters(column), reason)) {}
};

// Sheet columns of the import (1-based): code, names, the six level parts.
constexpr int kColCode = 1;
constexpr int kColName = 14;
constexpr int kColShortName = 11;
// The level parts sit in the even columns 2 to 12, so level 3 is read from column 6.
constexpr int kColLevel[TfrmVAI070::kLevels] = {2, 4, 6, 8, 10, 12};
// Widths of the name columns of VX010MS.
constexpr int kNameLength = 300;
// In the shown code these limits are checked only for imported rows, as counts of QString
// characters.
constexpr int kShortNameLength = 60;

}  // namespace

TfrmVAI070::TfrmVAI070(QWidget* parent) : TfrmZQI020(QStringLiteral("VAI070"), parent)
{
    setWindowTitle(QStringLiteral("영업수지계정코드 등록(VAI070)"));

    edtSearchAcctCode = Form::NewEdit(panSearch, QStringLiteral("edtSearchAcctCode"), 7);
    edtSearchName = Form::NewEdit(panSearch, QStringLiteral("edtSearchName"));
    edtSearchSName = Form::NewEdit(panSearch, QStringLiteral("edtSearchSName"));
    Form::Row{Form::Field(QStringLiteral("계정코드"), edtSearchAcctCode), Form::Field(QStringLiteral("계정명칭"), edtSearchName),
              Form::Field(QStringLiteral("세부명칭"), edtSearchSName), Form::Stretch()}
        .attachTo(panSearch);

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    QList<GridColumn> columns{GridColumn(QStringLiteral("BU_ACCT_CODE"), QStringLiteral("계정코드"), 65),
                              GridColumn(QStringLiteral("BU_ACCT_NAME"), QStringLiteral("계정명"), 200),
                              GridColumn(QStringLiteral("BU_ACCT_SNAME"), QStringLiteral("세부명칭"), 100)};
    // The level name columns come before the level code columns. The field names match the aliases
    // that DoSearch selects.
    for (int i = 0; i < kLevels; ++i)
        columns << GridColumn(QStringLiteral("GUBUN_CODE%1_NM").arg(i + 1), QString::fromUtf8(kLevelCaptions[i]), 80);
    for (int i = 0; i < kLevels; ++i)
        columns << GridColumn(QStringLiteral("GUBUN_CODE%1").arg(i + 1), QString::fromUtf8(kLevelCaptions[i]), 62);
    columns << GridColumn(QStringLiteral("P_BY_CODE"), QStringLiteral("테몬코드_판관"), 80)
            << GridColumn(QStringLiteral("N_BY_CODE"), QStringLiteral("테몬코드_원가"), 80);
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, columns);

    panInput->setFixedWidth(440);
    edtAccCode = Form::NewEdit(panInput, QStringLiteral("edtAccCode"), 7);
    edtAccName = NewNameField(panInput, QStringLiteral("edtAccName"));
    edtFindName = NewNameField(panInput, QStringLiteral("edtFindName"));
    Form::Grid form{
        {Form::Field(QStringLiteral("계정코드"), edtAccCode)},
        {Form::Field(QStringLiteral("계정명칭"), Form::Span(2, edtAccName))},
        {Form::Field(QStringLiteral("세부명칭"), Form::Span(2, edtFindName))},
    };
    for (int i = 0; i < kLevels; ++i) {
        edtGubun[i] = Form::NewEdit(panInput, QStringLiteral("edtGUBUN_CODE%1").arg(i + 1), 2);
        edtGubun[i]->setFixedWidth(40);
        edtGubunName[i] = NewNameField(panInput, QStringLiteral("edtGUBUN_NAME%1").arg(i + 1));
        bbtGubun[i] = new QToolButton;
        bbtGubun[i]->setObjectName(QStringLiteral("bbtGUBUN%1").arg(i + 1));
        bbtGubun[i]->setIcon(TPopupBtn::glyph());
        bbtGubun[i]->setFocusPolicy(Qt::NoFocus);
        // The lookup of each level filters on CODE_LENGTH equal to twice its level, so level 3
        // asks for '6'. It stays hidden because the tool button opens the picker instead, while
        // levelExit drives this lookup by search.
        pbtGubun[i] = NewLookup(panInput, QStringLiteral("pbtGUBUN%1").arg(i + 1),
                                QStringLiteral("SELECT GUBUN_CODE, GUBUN_NAME FROM VX011MS WHERE CODE_LENGTH = '%1' ORDER BY GUBUN_CODE")
                                    .arg(2 * (i + 1)),
                                QString(), {QStringLiteral("코드"), QStringLiteral("코드명")}, edtGubun[i]);
        pbtGubun[i]->hide();
        form.addRow({Form::Label(QString::fromUtf8(kLevelCaptions[i])), Form::Row{edtGubun[i], bbtGubun[i]}, edtGubunName[i]});
        connect(bbtGubun[i], &QToolButton::clicked, this, [this, i] { openPicker(i + 1); });
        connect(pbtGubun[i], &TPopupBtn::clicked, this, [this, i] {
            // Anything but an OK close of the lookup leaves both fields untouched.
            if (pbtGubun[i]->modalResult() != Lookup::mrOk)
                return;
            // The match is a full classification code: the field keeps its
            // own two-digit part.
            const QString code = pbtGubun[i]->returnValue().value(0).trimmed();
            edtGubun[i]->setText(code.right(2));
            edtGubunName[i]->setText(pbtGubun[i]->returnValue().value(1).trimmed());
        });
    }
    CheckBox1 = new QCheckBox(QStringLiteral("사용유무"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    edtP_BY_CODE = Form::NewEdit(panInput, QStringLiteral("edtP_BY_CODE"), 10);
    edtN_BY_CODE = Form::NewEdit(panInput, QStringLiteral("edtN_BY_CODE"), 10);

    cdsCode = new RecordSet(this);
    cdsCode->setObjectName(QStringLiteral("cdsCode"));
    rdgCODE1 = new DataGrid;
    rdgCODE1->setObjectName(QStringLiteral("rdgCODE1"));
    rdgCODE1->setEditable(false);
    rdgCODE1->setRowSelect(true);
    rdgCODE1->setColumns({GridColumn(QStringLiteral("GUBUN_CODE"), QStringLiteral("계정코드"), 100),
                          GridColumn(QStringLiteral("GUBUN_NAME"), QStringLiteral("코드명"), 200)});
    rdgCODE1->setRecordSet(cdsCode);
    // The parent and code fields of the picker are display fields that openPicker, showPickedRow
    // and bbtCodeNewClick fill.
    edtPickParent = NewNameField(panInput, QStringLiteral("edtPickParent"));
    edtPickCode = NewNameField(panInput, QStringLiteral("edtPickCode"));
    edtPickName = Form::NewEdit(panInput, QStringLiteral("edtPickName"), 60);
    bbtCodeNew = new QPushButton(QStringLiteral("신규"));
    bbtCodeNew->setObjectName(QStringLiteral("bbtCodeNew"));
    bbtCodeEdit = new QPushButton(QStringLiteral("수정"));
    bbtCodeEdit->setObjectName(QStringLiteral("bbtCodeEdit"));
    bbtCodeSave = new QPushButton(QStringLiteral("저장"));
    bbtCodeSave->setObjectName(QStringLiteral("bbtCodeSave"));
    bbtCodeClose = new QPushButton(QStringLiteral("종료"));
    bbtCodeClose->setObjectName(QStringLiteral("bbtCodeClose"));
    Pan_code = new QGroupBox;
    Pan_code->setObjectName(QStringLiteral("Pan_code"));
    form.addRow({Form::Span(3, Form::Row{CheckBox1, Form::Stretch()})});
    form.addRow({Form::Label(QStringLiteral("테몬코드_판관")), Form::Span(2, edtP_BY_CODE)});
    form.addRow({Form::Label(QStringLiteral("테몬코드_원가")), Form::Span(2, edtN_BY_CODE)});
    form.addRow({Form::Span(3, Form::Group(Pan_code, rdgCODE1,
                                           Form::Row{Form::Field(QStringLiteral("상위코드"), edtPickParent),
                                                     Form::Field(QStringLiteral("코드"), edtPickCode)},
                                           Form::Row{Form::Field(QStringLiteral("코드명"), edtPickName)},
                                           Form::Row{Form::Stretch(), bbtCodeNew, bbtCodeEdit, bbtCodeSave, bbtCodeClose}))});
    form.stretchRow(12).stretchColumn(2).margins(6).attachTo(panInput);
    // The picker panel stays hidden until openPicker shows it, and closePicker hides it again.
    Pan_code->hide();

    connect(bbtCodeNew, &QPushButton::clicked, this, &TfrmVAI070::bbtCodeNewClick);
    connect(bbtCodeEdit, &QPushButton::clicked, this, &TfrmVAI070::bbtCodeEditClick);
    connect(bbtCodeSave, &QPushButton::clicked, this, &TfrmVAI070::bbtCodeSaveClick);
    connect(bbtCodeClose, &QPushButton::clicked, this, &TfrmVAI070::closePicker);
    // A double-click takes the current classification into its level field. Scrolling cdsCode
    // refreshes the picker fields, except while a new or edited classification is being typed.
    connect(rdgCODE1, &DataGrid::recordDoubleClicked, this, [this] { pickCurrentCode(); });
    connect(cdsCode, &RecordSet::afterScroll, this, &TfrmVAI070::showPickedRow);

    bbtImport = addStripButton(QStringLiteral("bbtImport"), QStringLiteral("Excel Import"));
    connect(bbtImport, &QPushButton::clicked, this, [this] { importSpreadsheet(); });
    // The import button has no print or preview counterpart, so those strip buttons are hidden.
    bbtPrint->hide();
    bbtPreview->hide();
    // Every cursor move in the list refills the input panel through rdgMainRowChange.
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVAI070::rdgMainRowChange);
}

// --- list --------------------------------------------------------------------------------

void TfrmVAI070::DoSearch()
{
    // Every code is listed, those beginning with '0' too.
    QString sql = QStringLiteral(
        "SELECT T1.BU_ACCT_CODE, T1.BU_ACCT_NAME, T1.BU_ACCT_SNAME,\n"
        "       T1.GUBUN_CODE1, (SELECT MAX(GUBUN_NAME) FROM VX011MS WHERE GUBUN_CODE = SUBSTR(T1.MENU_CODE, 1, 2)) GUBUN_CODE1_NM,\n"
        "       T1.GUBUN_CODE2, (SELECT MAX(GUBUN_NAME) FROM VX011MS WHERE GUBUN_CODE = SUBSTR(T1.MENU_CODE, 1, 4)) GUBUN_CODE2_NM,\n"
        "       T1.GUBUN_CODE3, (SELECT MAX(GUBUN_NAME) FROM VX011MS WHERE GUBUN_CODE = SUBSTR(T1.MENU_CODE, 1, 6)) GUBUN_CODE3_NM,\n"
        "       T1.GUBUN_CODE4, (SELECT MAX(GUBUN_NAME) FROM VX011MS WHERE GUBUN_CODE = SUBSTR(T1.MENU_CODE, 1, 8)) GUBUN_CODE4_NM,\n"
        "       T1.GUBUN_CODE5, (SELECT MAX(GUBUN_NAME) FROM VX011MS WHERE GUBUN_CODE = SUBSTR(T1.MENU_CODE, 1, 10)) GUBUN_CODE5_NM,\n"
        "       T1.GUBUN_CODE6, (SELECT MAX(GUBUN_NAME) FROM VX011MS WHERE GUBUN_CODE = T1.MENU_CODE) GUBUN_CODE6_NM,\n"
        "       T1.P_BY_CODE, T1.N_BY_CODE, T1.USE_YN, T1.MENU_CODE\n"
        "  FROM VX010MS T1\n"
        " WHERE 1 = 1\n");
    // Each filled filter adds one bind value and one clause naming :P<index>, so the placeholders
    // count from P0 in the order the filters are used. With only the two name filters filled, the
    // name clause gets :P0 and the short-name clause gets :P1.
    QVariantList params;
    const auto condition = [&](QLineEdit* edit, const char* text) {
        if (const QString value = edit->text().trimmed(); !value.isEmpty()) {
            params << value;
            sql += QString::fromLatin1(text).arg(params.size() - 1);
        }
    };
    // The code filter matches a prefix, while both name filters match anywhere in the text.
    condition(edtSearchAcctCode, "   AND T1.BU_ACCT_CODE LIKE :P%1 || '%'\n");
    condition(edtSearchName, "   AND T1.BU_ACCT_NAME LIKE '%' || :P%1 || '%'\n");
    condition(edtSearchSName, "   AND T1.BU_ACCT_SNAME LIKE '%' || :P%1 || '%'\n");
    sql += QStringLiteral(" ORDER BY T1.BU_ACCT_CODE");
    cdsMain->open(sql, params);
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdgMain->setFocus();
}

void TfrmVAI070::rdgMainRowChange()
{
    // The fields are refilled only while browsing. In insert or edit they hold the user's input,
    // which a cursor move must not overwrite.
    if (State != stBrowse || !cdsMain->isOpen())
        return;
    if (cdsMain->isEmpty()) {
        clearInput();
        return;
    }
    const auto text = [this](const QString& f) { return cdsMain->fieldAsString(f).trimmed(); };
    edtAccCode->setText(text(QStringLiteral("BU_ACCT_CODE")));
    edtAccName->setText(text(QStringLiteral("BU_ACCT_NAME")));
    edtFindName->setText(text(QStringLiteral("BU_ACCT_SNAME")));
    for (int i = 0; i < kLevels; ++i) {
        edtGubun[i]->setText(text(QStringLiteral("GUBUN_CODE%1").arg(i + 1)));
        edtGubunName[i]->setText(text(QStringLiteral("GUBUN_CODE%1_NM").arg(i + 1)));
    }
    // Only an exact "Y" checks the box. Any other value, empty included, leaves it unchecked.
    CheckBox1->setChecked(text(QStringLiteral("USE_YN")) == QLatin1String("Y"));
    edtP_BY_CODE->setText(text(QStringLiteral("P_BY_CODE")));
    edtN_BY_CODE->setText(text(QStringLiteral("N_BY_CODE")));
}

void TfrmVAI070::clearInput()
{
    // The text fields of the input panel are cleared, and the use flag is cleared separately.
    ClearTextFields(panInput);
    CheckBox1->setChecked(false);
}

// --- operations ----------------------------------------------------------------------------

void TfrmVAI070::AfterNew()
{
    clearInput();
    // New codes default to in use.
    CheckBox1->setChecked(true);
    // A blank row is appended, which DoSave fills and posts after the database write succeeds.
    cdsMain->append();
    // An empty m_key marks that no stored code exists yet.
    m_key.clear();
    // The proposed code comes from the database numbering function, taken from the first column of
    // the first row.
    edtAccCode->setText(RunQueryRow(QStringLiteral("SELECT pk_v_numbering.next_bu_acct_code() MAXCNT")).value(0).toString());
    // Focus goes to the first level because the code is already filled in.
    edtGubun[0]->setFocus();
}

void TfrmVAI070::AfterEdit()
{
    cdsMain->edit();
    // m_key keeps the stored code, and the locked field stops the user from changing the key that
    // the UPDATE matches on.
    m_key = cdsMain->fieldAsString(QStringLiteral("BU_ACCT_CODE")).trimmed();
    SetKeyLocked(edtAccCode, true);
    edtAccCode->setFocus();
}

void TfrmVAI070::DoSave()
{
    const QString code = edtAccCode->text().trimmed();
    if (code.isEmpty()) {
        ShowError(QStringLiteral("계정코드는 반드시 입력하여야 합니다!"));
        edtAccCode->setFocus();
        return;
    }
    // accCodeExit pads shorter digit input to six places, so this check mainly rejects non-digits
    // and codes longer than six.
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    if (!sixDigits.match(code).hasMatch()) {
        ShowError(QStringLiteral("계정코드는 숫자 6자리로 입력하여야 합니다!"));
        edtAccCode->setFocus();
        return;
    }
    QString menuCode;
    QStringList parts;
    // Empty parts are allowed at any level and add nothing to MENU_CODE. Parts 01, 02, empty and
    // 03 give "010203".
    for (int i = 0; i < kLevels; ++i) {
        const QString part = edtGubun[i]->text().trimmed();
        if (!part.isEmpty() && !isPart(part)) {
            ShowError(QStringLiteral("%1 코드는 숫자 2자리로 입력하여야 합니다!").arg(QString::fromUtf8(kLevelCaptions[i])));
            edtGubun[i]->setFocus();
            return;
        }
        parts << part;
        menuCode += part;
    }
    QStringList names;
    // The account name joins the names of levels 1 and 3 to 6, which leaves out level 2 (대분류).
    // Empty names still take a slot, so the names "A", "", "C", "", "E" give "A,,C,,E".
    for (int i : {0, 2, 3, 4, 5})
        names << edtGubunName[i]->text().trimmed();
    const QString name = names.join(QLatin1Char(','));
    // The short name is the name of level 6 alone.
    const QString shortName = edtGubunName[5]->text().trimmed();
    const QString useYn = CheckBox1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // The name fields show the derived values that are about to be stored.
    edtAccName->setText(name);
    edtFindName->setText(shortName);

    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // The parameters are P0 code, P1 name, P2 short name, P3 to P8 the six parts, P9 MENU_CODE,
    // P10 USE_YN, P11 and P12 the two extra codes, P13 the IP and P14 the employee number. The
    // INSERT and the UPDATE share this list.
    QVariantList params{code, name, shortName};
    for (const QString& p : parts)
        params << p;
    params << menuCode << useYn << edtP_BY_CODE->text().trimmed() << edtN_BY_CODE->text().trimmed() << Session::workstationIp
           << Session::empNo;
    if (State == stInsert) {
        ExecSql(QStringLiteral("INSERT INTO VX010MS (BU_ACCT_CODE, BU_ACCT_NAME, BU_ACCT_SNAME, GUBUN_CODE1, GUBUN_CODE2,\n"
                               "                     GUBUN_CODE3, GUBUN_CODE4, GUBUN_CODE5, GUBUN_CODE6, MENU_CODE, USE_YN,\n"
                               "                     P_BY_CODE, N_BY_CODE, U_DATE, U_IP, U_EMP_NO)\n"
                               "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12,\n"
                               "        LOCALTIMESTAMP(0), :P13, :P14)"),
                params);
    } else {
        // The WHERE clause uses the stored key. BU_ACCT_CODE itself is never updated.
        params[0] = m_key;
        ExecSql(QStringLiteral("UPDATE VX010MS\n"
                               "   SET BU_ACCT_NAME = :P1, BU_ACCT_SNAME = :P2, GUBUN_CODE1 = :P3, GUBUN_CODE2 = :P4,\n"
                               "       GUBUN_CODE3 = :P5, GUBUN_CODE4 = :P6, GUBUN_CODE5 = :P7, GUBUN_CODE6 = :P8,\n"
                               "       MENU_CODE = :P9, USE_YN = :P10, P_BY_CODE = :P11, N_BY_CODE = :P12,\n"
                               "       U_DATE = LOCALTIMESTAMP(0), U_IP = :P13, U_EMP_NO = :P14\n"
                               " WHERE BU_ACCT_CODE = :P0"),
                params);
    }
    tx.commit();
    // After an insert the new code becomes the key, and after an update the stored key stays.
    m_key = State == stInsert ? code : m_key;
    // The saved values are copied into the current list row, with the level names taken from the
    // fields, so the grid shows them without a new query.
    cdsMain->setValue(QStringLiteral("BU_ACCT_CODE"), m_key);
    cdsMain->setValue(QStringLiteral("BU_ACCT_NAME"), name);
    cdsMain->setValue(QStringLiteral("BU_ACCT_SNAME"), shortName);
    for (int i = 0; i < kLevels; ++i) {
        cdsMain->setValue(QStringLiteral("GUBUN_CODE%1").arg(i + 1), parts.at(i));
        cdsMain->setValue(QStringLiteral("GUBUN_CODE%1_NM").arg(i + 1), edtGubunName[i]->text().trimmed());
    }
    cdsMain->setValue(QStringLiteral("MENU_CODE"), menuCode);
    cdsMain->setValue(QStringLiteral("USE_YN"), useYn);
    cdsMain->setValue(QStringLiteral("P_BY_CODE"), edtP_BY_CODE->text().trimmed());
    cdsMain->setValue(QStringLiteral("N_BY_CODE"), edtN_BY_CODE->text().trimmed());
    cdsMain->post();
    SetKeyLocked(edtAccCode, false);
    closePicker();
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVAI070::AfterCancel()
{
    // A pending append or edit of the list row is dropped. For an insert, that removes the blank
    // row added by AfterNew.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    clearInput();
    // The search filters are cleared too, not only the input panel.
    ClearTextFields(panSearch);
    SetKeyLocked(edtAccCode, false);
    closePicker();
    // The fields are refilled from the current row, which takes effect only once the state is
    // browse.
    rdgMainRowChange();
}

void TfrmVAI070::DoDelete()
{
    // With no current row there is nothing to delete.
    if (!cdsMain->isOpen() || cdsMain->isEmpty())
        return;
    if (AskYesNo(QStringLiteral("선택된 자료를 삭제하시겠습니까?"))) {
        // The row is removed by its code through DeleteCurrentRow, and the record count follows
        // the list.
        DeleteCurrentRow(cdsMain, {QStringLiteral("DELETE FROM VX010MS WHERE BU_ACCT_CODE = :P0")},
                         {cdsMain->fieldAsString(QStringLiteral("BU_ACCT_CODE"))});
        RecordCount = cdsMain->recordCount();
    }
    // Done is set whether or not the user confirmed the delete.
    Done = true;
}

// The import writes codes of its own: not while one is being edited.
void TfrmVAI070::RefreshButtons()
{
    TfrmZQI020::RefreshButtons();
    // The check covers any call made while bbtImport is still unset, which it is until the
    // constructor creates it.
    if (bbtImport)
        bbtImport->setEnabled(State == stNone || State == stBrowse);
}

void TfrmVAI070::DoExcel()
{
    // The export takes what the result grid shows, with its columns and captions.
    DataGridExportSource source(rdgMain);
    ExportToXls(source, QStringLiteral("영업수지코드"));
}

// --- fields ----------------------------------------------------------------------------------

void TfrmVAI070::FieldExit(QWidget* control)
{
    TfrmZQI020::FieldExit(control);
    if (!LeftWithinWindow(control))
        return;
    if (control == edtAccCode) {
        accCodeExit();
        return;
    }
    // Leaving level field i runs the check for level i+1.
    for (int i = 0; i < kLevels; ++i)
        if (control == edtGubun[i])
            levelExit(i + 1);
}

void TfrmVAI070::accCodeExit()
{
    // A read-only code field, as locked during edit, is not checked.
    if (edtAccCode->isReadOnly())
        return;
    const QString text = edtAccCode->text().trimmed();
    // An empty code only raises an error here. The text and the focus are left as they are, and
    // DoSave refuses the empty code later.
    if (text.isEmpty()) {
        ShowError(QStringLiteral("계정코드를 입력 하세요!"));
        return;
    }
    if (!IsDigitsText(text)) {
        ShowError(QStringLiteral("계정코드는 숫자만 입력 가능합니다!"));
        edtAccCode->clear();
        // Focus returns on the next turn of the event loop, after the current focus change has
        // finished. The QPointer skips the call if the field has been destroyed, and the call is
        // also skipped if the field is disabled.
        QTimer::singleShot(0, edtAccCode, [field = QPointer<QLineEdit>(edtAccCode)] {
            if (field && field->isEnabled())
                field->setFocus();
        });
        return;
    }
    // Digits are padded on the left to six places, so "123" becomes "000123".
    edtAccCode->setText(ZeroPadLeft(text, 6));
}

QString TfrmVAI070::parentOf(int level) const
{
    QString parent;
    // Concatenates the parts of the levels before the given one, so level 1 gets an empty parent.
    // For level 3 with parts 01 and 02 the parent is "0102". Empty earlier parts make the result
    // shorter, which bbtCodeNewClick checks by length.
    for (int i = 0; i < level - 1; ++i)
        parent += edtGubun[i]->text().trimmed();
    return parent;
}

void TfrmVAI070::levelExit(int level)
{
    QLineEdit* field = edtGubun[level - 1];
    const QString text = field->text().trimmed();
    // Clearing a level code also clears its name.
    if (text.isEmpty()) {
        edtGubunName[level - 1]->clear();
        return;
    }
    const QString parent = parentOf(level);
    TPopupBtn* button = pbtGubun[level - 1];
    // Digit input matches the level's own two characters from position 2*level-1 by prefix, while
    // other input matches the name anywhere. The clause ":pos > 0" keeps the pos parameter used in
    // both forms. For level 3, parent "0102" and text "0", the search asks for length "6" and
    // codes "0102" followed by "0" at position 5.
    button->setLinkSql(QStringLiteral("SELECT GUBUN_CODE, GUBUN_NAME FROM VX011MS\n"
                                      " WHERE CODE_LENGTH = :len AND GUBUN_CODE LIKE :parent || '%'\n")
                       + (IsDigitsText(text) ? QStringLiteral("   AND SUBSTR(GUBUN_CODE, :pos, 2) LIKE :txt || '%'\n")
                                             : QStringLiteral("   AND GUBUN_NAME LIKE '%' || :txt || '%' AND :pos > 0\n"))
                       + QStringLiteral(" ORDER BY GUBUN_CODE"));
    button->clearParams();
    button->setParam(QStringLiteral("len"), QString::number(2 * level));
    button->setParam(QStringLiteral("parent"), parent);
    button->setParam(QStringLiteral("pos"), 2 * level - 1);
    button->setParam(QStringLiteral("txt"), text);
    button->LinkSearch();
}

// --- classification picker ----------------------------------------------------------------

void TfrmVAI070::openPicker(int level)
{
    // m_pickLevel outlives the panel, so the picker buttons and the pick act on the level that was
    // opened last.
    m_pickLevel = level;
    m_pickMode = PickMode::None;
    // This filter is on the real length of GUBUN_CODE, not on CODE_LENGTH. Each earlier level's
    // part must equal its own two-character slot. For level 3 with parts 01 and 02 the binds are
    // 6, '01' at position 1 and '02' at position 3.
    QString sql = QStringLiteral("SELECT GUBUN_CODE, GUBUN_NAME FROM VX011MS WHERE LENGTH(GUBUN_CODE) = :P0\n");
    QVariantList params{2 * level};
    for (int j = 1; j < level; ++j) {
        params << edtGubun[j - 1]->text().trimmed();
        sql += QStringLiteral("   AND SUBSTR(GUBUN_CODE, %1, 2) = :P%2\n").arg(2 * j - 1).arg(params.size() - 1);
    }
    sql += QStringLiteral(" ORDER BY GUBUN_CODE");
    cdsCode->open(sql, params);
    Pan_code->setTitle(QString::fromUtf8(kLevelCaptions[level - 1]));
    Pan_code->show();
    edtPickParent->setText(parentOf(level));
    // Save stays disabled until New or Edit starts.
    bbtCodeSave->setEnabled(false);
    showPickedRow();
    rdgCODE1->setFocus();
}

void TfrmVAI070::showPickedRow()
{
    // While a classification is being added or renamed, scrolling must not overwrite the fields
    // being typed.
    if (m_pickMode != PickMode::None || !cdsCode->isOpen())
        return;
    edtPickCode->setText(cdsCode->isEmpty() ? QString() : cdsCode->fieldAsString(QStringLiteral("GUBUN_CODE")));
    edtPickName->setText(cdsCode->isEmpty() ? QString() : cdsCode->fieldAsString(QStringLiteral("GUBUN_NAME")));
}

void TfrmVAI070::pickCurrentCode()
{
    if (m_pickLevel < 1 || !cdsCode->isOpen() || cdsCode->isEmpty() || m_pickMode != PickMode::None)
        return;
    const QString code = cdsCode->fieldAsString(QStringLiteral("GUBUN_CODE"));
    // Only the level's own two characters are kept, so at level 3 the code "010203" yields mid(4,
    // 2) = "03".
    edtGubun[m_pickLevel - 1]->setText(code.mid(2 * m_pickLevel - 2, 2));
    edtGubunName[m_pickLevel - 1]->setText(cdsCode->fieldAsString(QStringLiteral("GUBUN_NAME")));
    closePicker();
}

void TfrmVAI070::closePicker()
{
    // An unsaved new or edited classification row is dropped when the panel closes.
    if (cdsCode->isOpen() && cdsCode->isEditing())
        cdsCode->cancel();
    m_pickMode = PickMode::None;
    Pan_code->hide();
}

void TfrmVAI070::bbtCodeNewClick()
{
    if (m_pickLevel < 1)
        return;
    const QString parent = parentOf(m_pickLevel);
    // Every earlier level must hold its two digits, so the parent must be 2*(level-1) long. At
    // level 3 with only level 1 filled, the parent has 2 characters instead of 4 and is refused.
    if (parent.size() != 2 * (m_pickLevel - 1)) {
        ShowError(QStringLiteral("상위 분류를 먼저 선택하세요."));
        return;
    }
    // The database hands out the next own part under the parent, and refuses
    // past 99 instead of coming round to a code in use.
    const QString code = RunQueryRow(QStringLiteral("SELECT pk_v_numbering.next_gubun_code(:P0)"), {parent}).value(0).toString();
    m_pickMode = PickMode::New;
    // A blank row is appended, and showPickedRow stays silent because the mode is already New.
    cdsCode->append();
    edtPickParent->setText(parent);
    edtPickCode->setText(code);
    edtPickName->clear();
    bbtCodeSave->setEnabled(true);
    edtPickName->setFocus();
}

void TfrmVAI070::bbtCodeEditClick()
{
    if (!cdsCode->isOpen() || cdsCode->isEmpty())
        return;
    // The original code is kept for the UPDATE's WHERE clause.
    m_pickKey = cdsCode->fieldAsString(QStringLiteral("GUBUN_CODE"));
    m_pickMode = PickMode::Edit;
    cdsCode->edit();
    bbtCodeSave->setEnabled(true);
    edtPickName->setFocus();
}

void TfrmVAI070::bbtCodeSaveClick()
{
    if (m_pickMode == PickMode::None)
        return;
    const QString name = edtPickName->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("코드명을 입력하세요"), QStringLiteral("입력오류"), 1);
        edtPickName->setFocus();
        return;
    }
    // CODE_LENGTH is stored as the text length of the code, which the level lookups filter on. A
    // code "0102" is stored with "4".
    const QString code = m_pickMode == PickMode::New ? edtPickCode->text().trimmed() : m_pickKey;
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // On any failure the shared transaction is rolled back before the error goes on. The cdsCode
    // row then keeps its pending state, and the mode stays the same.
    try {
        if (m_pickMode == PickMode::New)
            ExecSql(QStringLiteral("INSERT INTO VX011MS (GUBUN_CODE, GUBUN_NAME, U_DATE, U_IP, U_EMP_NO, CODE_LENGTH)\n"
                                   "VALUES (:P0, :P1, LOCALTIMESTAMP(0), :P2, :P3, :P4)"),
                    {code, name, Session::workstationIp, Session::empNo, QString::number(code.size())});
        else
            ExecSql(QStringLiteral("UPDATE VX011MS SET GUBUN_NAME = :P1, CODE_LENGTH = :P4, U_DATE = LOCALTIMESTAMP(0),\n"
                                   "       U_IP = :P2, U_EMP_NO = :P3\n"
                                   " WHERE GUBUN_CODE = :P0"),
                    {code, name, Session::workstationIp, Session::empNo, QString::number(code.size())});
        tx.commit();
    } catch (...) {
        tx.rollback();
        throw;
    }
    // The saved values are mirrored into the row and posted. Returning to mode None lets scrolling
    // refresh the fields again.
    m_pickKey = code;
    cdsCode->setValue(QStringLiteral("GUBUN_CODE"), code);
    cdsCode->setValue(QStringLiteral("GUBUN_NAME"), name);
    cdsCode->post();
    m_pickMode = PickMode::None;
    bbtCodeSave->setEnabled(false);
}

// --- spreadsheet import --------------------------------------------------------------------

namespace {

// Rows go to the database a batch at a time, all inside the import's one
// transaction; a batch travels as one JSON parameter.
constexpr int kImportBatch = 5000;

// One checked sheet row: its number for messages, its code for matching against the codes the
// insert returns, and the object that becomes one recordset row.
struct ImportRow {
    qint64 sheetRow;
    QString code;
    QJsonObject values;
};

}  // namespace

// Returns the number of rows written, and 0 when the import is cancelled or refused.
int TfrmVAI070::importSpreadsheet()
{
    requireActive(bbtImport);
    ShowStatus(QString());
    const QString path = DialogService::instance().openFileName(this, QStringLiteral("Excel Import"), QString(),
                                                                QStringLiteral("Excel 파일(*.xls *.xlsx)"));
    if (path.isEmpty()) {
        ShowStatus(QStringLiteral("가져오기를 취소하였습니다."));
        return 0;
    }
    const QString cancelled = QStringLiteral("작업이 취소되었습니다. Data확인요망-");
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    // Maps each code to the first sheet row that used it, so a repeat can name both rows.
    QHash<QString, qint64> seen;
    QList<ImportRow> batch;
    qint64 imported = 0;

    // Stored codes are refused before the batch is written, naming the row.
    auto writeBatch = [&] {
        // The final call after reading finds an empty batch whenever the row count is a multiple
        // of the batch size.
        if (batch.isEmpty())
            return;
        QJsonArray rows;
        for (const ImportRow& row : batch)
            rows.append(row.values);
        const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
        // The json_to_recordset column list must match the keys of each row object. Absent or null
        // keys become NULL. sheet_row is read but not inserted, and USE_YN and the two extra codes
        // are not set by the import.
        const QString records = QStringLiteral(
            "json_to_recordset(CAST(:P0 AS json)) AS r(sheet_row bigint, code text, name text, sname text, p1 text,\n"
            "       p2 text, p3 text, p4 text, p5 text, p6 text, menu text)");
        // A code stored before is left alone by the insert; the first row
        // the insert did not take names it, and the transaction is undone.
        QSqlQuery inserted;
        try {
            inserted = RunQuery(
            QStringLiteral("INSERT INTO VX010MS (BU_ACCT_CODE, BU_ACCT_NAME, BU_ACCT_SNAME, GUBUN_CODE1, GUBUN_CODE2,\n"
                           "                     GUBUN_CODE3, GUBUN_CODE4, GUBUN_CODE5, GUBUN_CODE6, U_DATE, U_IP,\n"
                           "                     U_EMP_NO, MENU_CODE)\n"
                           "SELECT r.code, r.name, r.sname, r.p1, r.p2, r.p3, r.p4, r.p5, r.p6, LOCALTIMESTAMP(0),\n"
                           "       :P1, :P2, r.menu\n"
                           "  FROM ")
                + records + QStringLiteral("\nON CONFLICT (BU_ACCT_CODE) DO NOTHING\nRETURNING BU_ACCT_CODE"),
            {json, Session::workstationIp, Session::empNo});
        } catch (const AppError& error) {
            // A database error is reported with the sheet rows of the batch, for example
            // "2행~5001행: <message>".
            throw AppError(QStringLiteral("%1행~%2행: %3")
                               .arg(batch.first().sheetRow)
                               .arg(batch.last().sheetRow)
                               .arg(error.message()));
        }
        QSet<QString> taken;
        while (inserted.next())
            taken.insert(inserted.value(0).toString());
        // Codes are unique within the file, so fewer returned codes means some were stored before.
        // The first such row in sheet order is named, and the throw reaches the outer handler,
        // which rolls everything back.
        if (taken.size() < batch.size()) {
            for (const ImportRow& row : batch)
                if (!taken.contains(row.code))
                    throw ImportRefusal(int(row.sheetRow), kColCode,
                                        QStringLiteral("[%1]\r계정코드가 이미 등록되어 있습니다.").arg(row.code));
        }
        imported += batch.size();
        batch.clear();
    };

    auto takeRow = [&](qint64 r, const QStringList& cells) {
        // Row 1 is the title row.
        if (r < 2)
            return true;
        // Sheet columns are 1-based, while the cell list is 0-based.
        const auto cell = [&cells](int column) { return cells.value(column - 1).trimmed(); };
        const int row = int(r);
        const QString code = cell(kColCode);
        // A row with no code is skipped without checking its other cells.
        if (code.isEmpty())
            return true;
        if (!sixDigits.match(code).hasMatch())
            throw ImportRefusal(row, kColCode, QStringLiteral("계정코드는 숫자 6자리여야 합니다. [%1]").arg(code.left(40)));
        if (seen.contains(code))
            throw ImportRefusal(row, kColCode, QStringLiteral("계정코드 [%1]이(가) %2행과 중복됩니다.").arg(code).arg(seen.value(code)));
        // The code is recorded before the remaining checks, but any later refusal ends the whole
        // import anyway.
        seen.insert(code, r);
        const QString name = cell(kColName);
        if (name.isEmpty())
            throw ImportRefusal(row, kColName, QStringLiteral("계정명칭이 비어 있습니다. [%1]").arg(code));
        if (name.size() > kNameLength)
            throw ImportRefusal(row, kColName, QStringLiteral("계정명칭은 %1자까지입니다. [%2]").arg(kNameLength).arg(code));
        const QString shortName = cell(kColShortName);
        if (shortName.size() > kShortNameLength)
            throw ImportRefusal(row, kColShortName,
                                QStringLiteral("세부명칭은 %1자까지입니다. [%2]").arg(kShortNameLength).arg(code));
        QJsonObject values{{QStringLiteral("sheet_row"), r},
                           {QStringLiteral("code"), code},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("sname"), shortName.isEmpty() ? QJsonValue() : QJsonValue(shortName)}};
        QString menuCode;
        for (int i = 0; i < kLevels; ++i) {
            const QString part = cell(kColLevel[i]);
            // Level 1 is required, and the other levels may be empty but must otherwise be two
            // digits.
            if ((i == 0 && part.isEmpty()) || (!part.isEmpty() && !isPart(part)))
                throw ImportRefusal(row, kColLevel[i],
                                    QStringLiteral("%1 코드는 숫자 2자리여야 합니다. [%2] [%3]")
                                        .arg(QString::fromUtf8(kLevelCaptions[i]), code, part.left(40)));
            values.insert(QStringLiteral("p%1").arg(i + 1), part.isEmpty() ? QJsonValue() : QJsonValue(part));
            menuCode += part;
        }
        // MENU_CODE is built the same way as in DoSave. Level 1 being required means it is never
        // empty.
        values.insert(QStringLiteral("menu"), menuCode);
        batch << ImportRow{r, code, values};
        // Full batches are written while the sheet is still being read.
        if (batch.size() >= kImportBatch)
            writeBatch();
        return true;
    };

    SharedTransaction& tx = SharedTransaction::instance();
    // Held in an optional so the wait window can be closed before any message box.
    std::optional<ProgressWait> progress(std::in_place, QStringLiteral("영업수지코드를 가져오는 중입니다..."), 0);
    qint64 shownTotal = -1;
    // The total is passed on only when it changes, and the result of step is handed back to the
    // reader.
    auto showProgress = [&](qint64 done, qint64 total) {
        if (total != shownTotal) {
            shownTotal = total;
            progress->setTotal(total);
        }
        return progress->step(done);
    };
    // One transaction for the whole file: when anything stops the import,
    // nothing of it stays.
    tx.start();
    try {
        // The code treats a false return from the reader as a cancellation: everything is rolled
        // back and only a status is shown.
        if (!SheetImport::ReadFirstSheet(path, takeRow, showProgress)) {
            tx.rollback();
            progress.reset();
            ShowStatus(QStringLiteral("가져오기를 취소하였습니다."));
            return 0;
        }
        // The last partial batch is written before the commit.
        writeBatch();
        tx.commit();
    } catch (const SheetImport::SheetError& error) {
        tx.rollback();
        progress.reset();
        // Sheet errors start on a new line after the cancel text, while other errors, refusals
        // included, follow it directly.
        MsgBox(cancelled + QStringLiteral("\r") + error.message(), kAppTitle, 3);
        return 0;
    } catch (const AppError& error) {
        tx.rollback();
        progress.reset();
        MsgBox(cancelled + error.message(), kAppTitle, 3);
        return 0;
    }
    progress.reset();
    MsgBox(QStringLiteral("작업을 완료 하였습니다."), QStringLiteral("작업 완료"), 0);
    // The list is re-queried only while browsing an open list, so the imported codes appear in it.
    if (State == stBrowse && cdsMain->isOpen())
        cdsMain->reopen();
    ShowStatus(QStringLiteral("%1건을 가져왔습니다.").arg(imported));
    return int(imported);
}
