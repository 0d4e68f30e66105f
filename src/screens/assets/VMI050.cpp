/*
 * Records asset transfers from a source department to a destination department on a given day. The
 * search panel picks the source department and date, and glSelect loads that day's VM050MS rows
 * into cdsMove. During insert or edit, listAssets loads the department's unsold assets into
 * cdsItem, the user ticks rows, and fetchAssets copies the ticked ones into cdsMove. glSave then
 * writes one VM050MS row per item in a shared transaction, bracketed by stored procedure calls.
 * Each call's text answer, checked by accepted, decides whether the work continues or is rolled
 * back.
 */
#include "screens/assets/VMI050.h"
#include "common/Messages.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/TextUtil.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include "screens/assets/AssetCommon.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Departments assets move between: the accounting codes and the cost
// departments the register assigns.
const QString kDeptSql = QStringLiteral(
    "SELECT AFF_DEPT_CODE, AFF_DEPT_NAME FROM VA160MS\n"
    " WHERE USE_YN = 'Y' AND (DEPT_TYPE = '4' OR DEPT_AFF_YN = 'N')\n"
    " ORDER BY AFF_DEPT_NAME");
// The same department filter as kDeptSql, narrowed by the typed value for link searches.
const QString kDeptLinkSql = QStringLiteral(
    "SELECT AFF_DEPT_CODE, AFF_DEPT_NAME FROM VA160MS\n"
    " WHERE USE_YN = 'Y' AND (DEPT_TYPE = '4' OR DEPT_AFF_YN = 'N')\n"
    "   AND (AFF_DEPT_CODE LIKE :cd OR AFF_DEPT_NAME LIKE '%' || :cd)\n"
    " ORDER BY AFF_DEPT_NAME");

// %1 takes a whole WHERE condition; passing "FALSE" yields an empty list with the right columns.
// The select order (source code and name, destination code and name, item code, name, size,
// quantity) is the layout fetchAssets appends in.
const QString kTransfers = QStringLiteral(
    "SELECT M.FXMVBFDP STRG_CODE, (SELECT AFF_DEPT_NAME FROM VA160MS WHERE AFF_DEPT_CODE = M.FXMVBFDP) STRG_NAME,\n"
    "       M.FXMVNXDP DEST_CODE, (SELECT AFF_DEPT_NAME FROM VA160MS WHERE AFF_DEPT_CODE = M.FXMVNXDP) DEST_NAME,\n"
    "       M.FXMVFXCD ITEM_CODE, A.ASET_NM ITEM_NAME, A.VSFX_SIZE ITEM_SIZE, M.FXMVQTY SILS_QTY\n"
    "  FROM VM050MS M LEFT JOIN VM010MS A ON A.VSFX_CODE = M.FXMVFXCD\n"
    " WHERE %1\n"
    " ORDER BY A.ASET_NM, M.FXMVFXCD");

// Builds a department lookup over both queries, with fixed popup column widths, tied to the given
// edit.
TPopupBtn* deptLookup(QWidget* parent, const QString& name, QLineEdit* link)
{
    TPopupBtn* b = MasterUi::NewLookup(parent, name, kDeptSql, kDeptLinkSql,
                                       {QStringLiteral("원가코드"), QStringLiteral("원가부서명")}, link);
    b->setColumnWidths({QStringLiteral("10"), QStringLiteral("40")});
    return b;
}

}  // namespace

TfrmVMI050::TfrmVMI050(QWidget* parent) : TfrmZOI010(QStringLiteral("VMI050"), parent)
{
    setWindowTitle(QStringLiteral("자산 이동(VMI050)"));

    edtSTRG_CODE_S = Form::NewEdit(panSearch, QStringLiteral("edtSTRG_CODE_S"), 4);
    edtSTRG_CODE_S->setMaximumWidth(50);
    // setText does not emit textEdited, so this cannot recurse. The comparison skips resetting
    // text that is already uppercase.
    connect(edtSTRG_CODE_S, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            edtSTRG_CODE_S->setText(text.toUpper());
    });
    edtSTRG_NAME_S = MasterUi::NewNameField(panSearch, QStringLiteral("edtSTRG_NAME_S"));
    edtSTRG_NAME_S->setMaximumWidth(150);
    pbtnSTRG_CODE_S = deptLookup(panSearch, QStringLiteral("pbtnSTRG_CODE_S"), edtSTRG_CODE_S);
    connect(pbtnSTRG_CODE_S, &TPopupBtn::clicked, this, [this] {
        MasterUi::TakeLookupOrClear(pbtnSTRG_CODE_S, edtSTRG_CODE_S, edtSTRG_NAME_S);
    });
    // transferDay strips this field to digits before parsing, so the mask's separators never reach
    // the database.
    medSILS_DATE_S = Form::NewMaskEdit(panSearch, QStringLiteral("medSILS_DATE_S"), QStringLiteral("!9999/99/00;0;_"));
    medSILS_DATE_S->setMaximumWidth(90);
    Form::Row{Form::Field(QStringLiteral("부서코드"), Form::Row{edtSTRG_CODE_S, pbtnSTRG_CODE_S, edtSTRG_NAME_S}),
              Form::Space(12), Form::Field(QStringLiteral("이동일자"), medSILS_DATE_S), Form::Stretch()}
        .attachTo(panSearch);
    panMaster->hide();

    // the transfer list
    cdsMove = new RecordSet(this);
    cdsMove->setObjectName(QStringLiteral("cdsMove"));
    rgdOM050MS = new DataGrid(panDisplay);
    rgdOM050MS->setObjectName(QStringLiteral("rgdOM050MS"));
    rgdOM050MS->setRecordSet(cdsMove);
    GridColumn quantity(QStringLiteral("SILS_QTY"), QStringLiteral("이동수량"), 70);
    quantity.displayFormat = QStringLiteral("#,##0");
    GridColumn code(QStringLiteral("ITEM_CODE"), QStringLiteral("품목코드"), 80);
    // The item-code footer shows the number of transfer rows. countText reads this text back.
    code.footer = FooterKind::Custom;
    code.footerFunction = [this] { return QStringLiteral("갯수 ") + AssetUi::AmountText(cdsMove->recordCount()); };
    const auto hidden = [](const char* field, const char* caption) {
        GridColumn c(QLatin1String(field), QString::fromUtf8(caption), 60);
        c.hidden = true;
        return c;
    };
    const auto readOnly = [](const char* field, const char* caption, int width) {
        GridColumn c(QLatin1String(field), QString::fromUtf8(caption), width);
        c.readOnly = true;
        return c;
    };
    code.readOnly = true;
    // The source columns stay in the model though hidden, because fetchAssets fills them and the
    // select returns them.
    rgdOM050MS->setColumns({hidden("STRG_CODE", "창고코드"), hidden("STRG_NAME", "창 고 명"), code,
                            readOnly("ITEM_NAME", "품 목 명", 200), readOnly("ITEM_SIZE", "규    격", 140), quantity});
    rgdOM050MS->setTitleSort(true);
    bbtFetch = new QPushButton(QStringLiteral("자산 목록 자료 가져오기"), panDisplay);
    bbtFetch->setObjectName(QStringLiteral("bbtFetch"));
    connect(bbtFetch, &QPushButton::clicked, this, &TfrmVMI050::fetchAssets);
    Form::Column{rgdOM050MS, Form::Row{bbtFetch, Form::Stretch()}}.attachTo(panDisplay);

    // the destination, the instructions and the asset picker
    edtITEM_CODE = MasterUi::NewNameField(panInput, QStringLiteral("edtITEM_CODE"));
    edtITEM_CODE->setMaximumWidth(50);
    edtITEM_NAME = Form::NewEdit(panInput, QStringLiteral("edtITEM_NAME"));
    edtITEM_NAME->setReadOnly(true);
    pbtnSTRG_CODE_M = deptLookup(panInput, QStringLiteral("pbtnSTRG_CODE_M"), edtITEM_NAME);
    // A pick writes the department code into edtITEM_CODE and its name into edtITEM_NAME, or
    // clears both.
    connect(pbtnSTRG_CODE_M, &TPopupBtn::clicked, this, [this] {
        MasterUi::TakeLookupOrClear(pbtnSTRG_CODE_M, edtITEM_CODE, edtITEM_NAME);
    });
    auto* tabs = new QTabWidget(panInput);
    tabs->setObjectName(QStringLiteral("pgcItem"));
    auto* sheet = new QWidget(tabs);
    sheet->setObjectName(QStringLiteral("tabItem"));
    tabs->addTab(sheet, QStringLiteral("자산조회"));
    edtPickCode = Form::NewEdit(sheet, QStringLiteral("edtPickCode"), 8);
    edtPickCode->setMaximumWidth(80);
    edtPickName = Form::NewEdit(sheet, QStringLiteral("edtPickName"), 100);
    bbtItemSearch = new QPushButton(QStringLiteral("품목조회"), sheet);
    bbtItemSearch->setObjectName(QStringLiteral("bbtItemSearch"));
    bbtTickAll = new QPushButton(QStringLiteral("전체선택"), sheet);
    bbtTickAll->setObjectName(QStringLiteral("bbtTickAll"));
    bbtUntickAll = new QPushButton(QStringLiteral("선택취소"), sheet);
    bbtUntickAll->setObjectName(QStringLiteral("bbtUntickAll"));
    cdsItem = new RecordSet(this);
    cdsItem->setObjectName(QStringLiteral("cdsItem"));
    rgdItem = new DataGrid(sheet);
    rgdItem->setObjectName(QStringLiteral("rgdItem"));
    rgdItem->setRecordSet(cdsItem);
    // The tick column is read-only, so its value changes only through the click handler below and
    // the select-all buttons. The combo maps "1" to a check mark and "0" to blank.
    GridColumn tick(QStringLiteral("CHK"), QStringLiteral("선택"), 36);
    tick.readOnly = true;
    tick.editor = CellEditor::Combo;
    tick.comboItems = {{QStringLiteral("1"), QStringLiteral("√")}, {QStringLiteral("0"), QString()}};
    tick.alignment = Qt::AlignCenter;
    GridColumn stock(QStringLiteral("QTY"), QStringLiteral("현재고"), 50);
    stock.displayFormat = QStringLiteral("#,##0");
    // SAL_WASTE_YN stays hidden in the model because fetchAssets skips rows marked "Y".
    GridColumn wasted(QStringLiteral("SAL_WASTE_YN"), QStringLiteral("매각"), 30);
    wasted.hidden = true;
    rgdItem->setColumns({tick, GridColumn(QStringLiteral("VSFX_CODE"), QStringLiteral("품목코드"), 70),
                         GridColumn(QStringLiteral("ASET_NM"), QStringLiteral("품 목 명"), 120),
                         GridColumn(QStringLiteral("VSFX_SIZE"), QStringLiteral("규  격"), 70), wasted, stock});
    rgdItem->setTitleSort(true);
    rgdItem->setEditable(false);
    lblItemCount = new QLabel(sheet);
    lblItemCount->setObjectName(QStringLiteral("lblItemCount"));
    // A click on a CHK cell flips it: "1" becomes "0", and any other value becomes "1".
    connect(rgdItem, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (rgdItem->fieldOf(index.column()) == QLatin1String("CHK"))
            setTicked(index.row(), cdsItem->fieldAsString(index.row(), QStringLiteral("CHK")) != QLatin1String("1"));
    });
    connect(bbtItemSearch, &QPushButton::clicked, this, &TfrmVMI050::listAssets);
    connect(bbtTickAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(bbtUntickAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    Form::Column{Form::Grid{{Form::Field(QStringLiteral("자산코드"), Form::Row{edtPickCode, bbtItemSearch, Form::Stretch()})},
                            {Form::Field(QStringLiteral("자 산 명"), edtPickName)}}
                     .stretchColumn(1),
                 rgdItem,
                 Form::Row{Form::Label(QStringLiteral("갯수")), lblItemCount, Form::Stretch(), bbtTickAll, bbtUntickAll}}
        .margins(4)
        .attachTo(sheet);

    Form::Column{Form::Row{Form::Label(QStringLiteral("이동부서")), edtITEM_CODE, pbtnSTRG_CODE_M, edtITEM_NAME},
                 Form::Label(QStringLiteral("[ 자산 부서 이동 ]")),
                 Form::Label(QStringLiteral("1. 우측에서 자산 이동 품목을 체크한다.")),
                 Form::Label(QStringLiteral("2. 먼저 \"이동부서\"를 선택하고 \"자산 목록 가져오기\"를 클릭한다.")),
                 tabs}
        .margins(4)
        .attachTo(panInput);

    // The date starts at the system date, reduced to digits to fit the mask.
    medSILS_DATE_S->setText(DigitsOnly(GetSystemDate()));
    // An empty transfer list is opened so the grid has its columns and a zero count before any
    // search.
    openTransfers(QStringLiteral("FALSE"), {});
    // The grid starts read-only; glEnabledCheck enables editing in dsEdit or dsInsert.
    rgdOM050MS->setEditable(false);
}

void TfrmVMI050::glEnabledCheck()
{
    // After the base rules, the display panel is forced on, while the fetch button and grid
    // editing follow the document state.
    TfrmZOI010::glEnabledCheck();
    // the transfer list is edited while a transfer is written
    const bool editing = DocState == dsEdit || DocState == dsInsert;
    panDisplay->setEnabled(true);
    bbtFetch->setEnabled(editing);
    rgdOM050MS->setEditable(editing);
}

QString TfrmVMI050::transferDay() const
{
    QString day;
    // An empty result means the date could not be parsed. Callers treat that as invalid input.
    return AssetUi::DateText(DigitsOnly(medSILS_DATE_S->text()), &day) ? day : QString();
}

QString TfrmVMI050::countText() const
{
    return rgdOM050MS->footerText(QStringLiteral("ITEM_CODE"));
}

void TfrmVMI050::openTransfers(const QString& where, const QVariantList& params)
{
    cdsMove->open(kTransfers.arg(where), params);
    showCount();
}

void TfrmVMI050::showCount()
{
    rgdOM050MS->refreshFooters();
    // The picker count reads 0 when cdsItem has never been opened.
    lblItemCount->setText(AssetUi::AmountText(cdsItem->isOpen() ? cdsItem->recordCount() : 0));
}

bool TfrmVMI050::requireDepartment()
{
    // Only a code of exactly four characters counts as chosen. "A1" shows the message, focuses the
    // field and returns false.
    if (edtSTRG_CODE_S->text().trimmed().size() == 4)
        return true;
    ShowInfo(QStringLiteral("부서를 선택하고 조회하세요."));
    edtSTRG_CODE_S->setFocus();
    return false;
}

void TfrmVMI050::listAssets()
{
    if (!requireDepartment())
        return;
    // Only assets of the source department (by OG_DEPT_CD) with SAL_WASTE_YN 'N' are listed, each
    // starting with CHK '0'. Empty code or name filters match everything. Reopening discards
    // earlier ticks.
    cdsItem->open(QStringLiteral(
                      "SELECT '0' CHK, A.VSFX_CODE, A.ASET_NM, A.DEPT_CD,\n"
                      "       (SELECT AFF_DEPT_NAME FROM VA160MS WHERE AFF_DEPT_CODE = A.DEPT_CD) DEPT_NM, A.OG_DEPT_CD,\n"
                      "       (SELECT AFF_DEPT_NAME FROM VA160MS WHERE AFF_DEPT_CODE = A.OG_DEPT_CD) OG_DEPT_NM,\n"
                      "       A.VSFX_SIZE, A.SAL_WASTE_YN, A.QTY\n"
                      "  FROM VM010MS A\n"
                      " WHERE A.SAL_WASTE_YN = 'N' AND A.OG_DEPT_CD = :P0\n"
                      "   AND A.VSFX_CODE LIKE COALESCE(:P1, '') || '%'\n"
                      "   AND COALESCE(A.ASET_NM, '') LIKE COALESCE(:P2, '') || '%'\n"
                      " ORDER BY A.VSFX_CODE"),
                  {edtSTRG_CODE_S->text().trimmed(), edtPickCode->text().trimmed(), edtPickName->text().trimmed()});
    showCount();
}

void TfrmVMI050::setTicked(int row, bool ticked)
{
    // Out-of-range rows are ignored. A valid row becomes the current record, because the value is
    // set through edit and post on it.
    if (!cdsItem->isOpen() || row < 0 || row >= cdsItem->recordCount())
        return;
    cdsItem->moveTo(row);
    cdsItem->edit();
    cdsItem->setValue(QStringLiteral("CHK"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    cdsItem->post();
}

void TfrmVMI050::tickAll(bool ticked)
{
    if (!cdsItem->isOpen())
        return;
    RecordSet::Walk walk(*cdsItem);
    // Each row goes through setTicked, so every row is moved to, edited and posted in turn.
    for (int row = 0; row < cdsItem->recordCount(); ++row)
        setTicked(row, ticked);
}

void TfrmVMI050::fetchAssets()
{
    // Copying is allowed only while the picker is open and the document is being inserted or
    // edited.
    if (!cdsItem->isOpen() || (DocState != dsEdit && DocState != dsInsert))
        return;
    for (int row = 0; row < cdsItem->recordCount(); ++row) {
        const QString code = cdsItem->fieldAsString(row, QStringLiteral("VSFX_CODE"));
        // A row is skipped if it is unticked, sold, or its code is already in cdsMove. Pressing
        // fetch twice therefore adds no duplicates.
        if (cdsItem->fieldAsString(row, QStringLiteral("CHK")) != QLatin1String("1")
            || cdsItem->fieldAsString(row, QStringLiteral("SAL_WASTE_YN")) == QLatin1String("Y")
            || cdsMove->findRow(QStringLiteral("ITEM_CODE"), {code}) >= 0)
            continue;
        // Values follow kTransfers' column order. The destination stays null in the list, and the
        // quantity starts at the asset's current stock QTY.
        cdsMove->appendRecord({edtSTRG_CODE_S->text().trimmed(), edtSTRG_NAME_S->text().trimmed(), QVariant(), QVariant(),
                               code, cdsItem->value(row, QStringLiteral("ASET_NM")),
                               cdsItem->value(row, QStringLiteral("VSFX_SIZE")), cdsItem->value(row, QStringLiteral("QTY"))});
    }
    showCount();
}

void TfrmVMI050::glInsert()
{
    // A new transfer starts with an empty list and no destination.
    openTransfers(QStringLiteral("FALSE"), {});
    edtITEM_CODE->clear();
    edtITEM_NAME->clear();
    edtITEM_NAME->setFocus();
}

void TfrmVMI050::glEdit()
{
    edtITEM_NAME->setFocus();
}

bool TfrmVMI050::accepted(const QString& answer)
{
    // The procedures answer "Y" on success. Any other answer rolls the shared transaction back and
    // is shown with a leading 'E' stripped ("Exyz" shows "xyz"), so callers only need to return.
    if (answer == QLatin1String("Y"))
        return true;
    SharedTransaction::instance().rollback();
    ShowError(answer.startsWith(QLatin1Char('E')) ? answer.mid(1) : answer);
    return false;
}

void TfrmVMI050::glSave()
{
    // The destination must be a four-character code.
    if (edtITEM_CODE->text().trimmed().size() != 4) {
        ShowInfo(QStringLiteral("이동부서를 선택하고 저장하세요."));
        edtITEM_NAME->setFocus();
        return;
    }
    if (!requireDepartment())
        return;
    const QString day = transferDay();
    if (day.isEmpty()) {
        AssetUi::InputError(QStringLiteral("날짜를 바르게 입력하십시오."), medSILS_DATE_S);
        return;
    }
    // Pending grid edits are flushed, so quantities typed into cdsMove are read by the loop below.
    cdsMove->updateRecord();
    if (cdsMove->isEditing())
        cdsMove->post();
    QList<int> rows;
    // Rows with a blank item code are left out. If none remain, nothing is written.
    for (int row = 0; row < cdsMove->recordCount(); ++row)
        if (!cdsMove->fieldAsString(row, QStringLiteral("ITEM_CODE")).trimmed().isEmpty())
            rows << row;
    if (rows.isEmpty()) {
        ShowInfo(QStringLiteral("품목을 입력하세요"));
        return;
    }
    const QString from = edtSTRG_CODE_S->text().trimmed();
    const QString to = edtITEM_CODE->text().trimmed();
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // When editing, the procedure is first called with "DEL" for the day and source, and then
    // every row is inserted again, so the save replaces that day's set. A failing answer stops
    // here, already rolled back.
    if (DocState == dsEdit
        && !accepted(CallProcText(QStringLiteral("pr_v_move_asset_update"), {day, from, QStringLiteral("DEL")})))
        return;
    // :P2 is bound twice, filling both FXMVNXDP and FXMVNUDP with the destination. The quantity is
    // bound as a 64-bit integer.
    for (int row : rows)
        ExecSql(QStringLiteral("INSERT INTO VM050MS (FXMVDATE, FXMVFXCD, FXMVNXDP, FXMVNUDP, FXMVBFAT, FXMVBRAT, FXMVNFAT,\n"
                               "                     FXMVNRAT, U_DATE, U_IP, U_EMP_NO, FXMVQTY)\n"
                               "VALUES (CAST(:P0 AS DATE), :P1, :P2, :P2, '1111111', '1111111', '1111111', '1111111',\n"
                               "        LOCALTIMESTAMP(0), :P3, :P4, :P5)"),
                {day, cdsMove->fieldAsString(row, QStringLiteral("ITEM_CODE")).trimmed(), to, Session::workstationIp,
                 Session::empNo, cdsMove->value(row, QStringLiteral("SILS_QTY")).toLongLong()});
    // The "INS" call runs after all inserts. A failing answer rolls back the inserts and any
    // earlier "DEL" work.
    if (!accepted(CallProcText(QStringLiteral("pr_v_move_asset_update"), {day, from, QStringLiteral("INS")})))
        return;
    tx.commit();
    // After committing, the list is reloaded from the database for the saved day and source, and
    // the picker is refreshed.
    openTransfers(QStringLiteral("M.FXMVDATE = CAST(:P0 AS DATE) AND M.FXMVBFDP = :P1"), {day, from});
    RecordCount = cdsMove->recordCount();
    listAssets();
    Done = true;
}

void TfrmVMI050::glCancel()
{
    // Drops unsaved rows by reopening the empty list, and clears the destination.
    openTransfers(QStringLiteral("FALSE"), {});
    RecordCount = 0;
    edtITEM_CODE->clear();
    edtITEM_NAME->clear();
    medSILS_DATE_S->setFocus();
}

void TfrmVMI050::glSelect()
{
    if (!requireDepartment())
        return;
    const QString day = transferDay();
    if (day.isEmpty()) {
        AssetUi::InputError(QStringLiteral("날짜를 바르게 입력하십시오."), medSILS_DATE_S);
        return;
    }
    // the assets the department gave away on the day
    openTransfers(QStringLiteral("M.FXMVDATE = CAST(:P0 AS DATE) AND M.FXMVBFDP = :P1"),
                  {day, edtSTRG_CODE_S->text().trimmed()});
    RecordCount = cdsMove->recordCount();
    // The destination fields are filled from the current row of the loaded transfers, or cleared
    // when the day has none.
    edtITEM_CODE->setText(RecordCount ? cdsMove->fieldAsString(QStringLiteral("DEST_CODE")) : QString());
    edtITEM_NAME->setText(RecordCount ? cdsMove->fieldAsString(QStringLiteral("DEST_NAME")) : QString());
}

void TfrmVMI050::glDelete()
{
    // Nothing loaded means nothing to delete, and no prompt is shown.
    if (RecordCount == 0)
        return;
    if (!AskYesNo(QStringLiteral("선택된 자료를 삭제하시겠습니까?")))
        return;
    const QString day = transferDay();
    const QString from = edtSTRG_CODE_S->text().trimmed();
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // A failing "DEL" answer stops here, already rolled back, and the DELETE below is not run.
    if (!accepted(CallProcText(QStringLiteral("pr_o_date_stock_sil_update"), {day, from, QStringLiteral("DEL")})))
        return;
    ExecSql(QStringLiteral("DELETE FROM VM020MS WHERE SILS_DATE = :P0 AND STRG_CODE = :P1"),
            {DigitsOnly(day), from});
    tx.commit();
    // After the commit, glCancel resets the list and the destination fields.
    glCancel();
    Done = true;
}

void TfrmVMI050::glOnEnterEvent(QWidget* control)
{
    TfrmZOI010::glOnEnterEvent(control);
    // Entering the destination name field clears the destination code.
    if (control == edtITEM_NAME)
        edtITEM_CODE->clear();
}

void TfrmVMI050::glOnExitEvent(QWidget* control)
{
    TfrmZOI010::glOnExitEvent(control);
    if (control != edtSTRG_CODE_S)
        return;
    // Leaving the source code field clears the name when the code is empty, and otherwise resolves
    // it through the lookup.
    if (edtSTRG_CODE_S->text().trimmed().isEmpty())
        edtSTRG_NAME_S->clear();
    else
        pbtnSTRG_CODE_S->LinkSearch();
}

bool TfrmVMI050::glOnKeyDown(QWidget* control, int key, Qt::KeyboardModifiers modifiers)
{
    // F1 in the source code field opens the department lookup and consumes the key. All other
    // cases go to the base form.
    if (key == Qt::Key_F1 && control == edtSTRG_CODE_S) {
        pbtnSTRG_CODE_S->click();
        return true;
    }
    return TfrmZOI010::glOnKeyDown(control, key, modifiers);
}
