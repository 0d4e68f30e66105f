/*
 * Lists and maintains asset increase records stored in VM035MS. DoSearch fills cdsMain from the
 * search panel's date range, class range and name filter. While browsing, the input panel mirrors
 * the current grid row through showCurrent. The base form drives AfterNew, AfterEdit, DoSave,
 * AfterCancel and DoDelete. AfterEdit records the row's original code, date and serial in
 * m_oldCode, m_oldDate and m_oldSeq; DoSave uses them as the UPDATE key, and nextSerial uses them
 * to keep an edited row's serial. For a new row, nextSerial fetches max plus one per asset and day
 * whenever the asset or the date changes.
 */
#include "screens/assets/VMI035.h"
#include "common/DateUtil.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include "screens/assets/AssetCommon.h"
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace {

// Base query for the asset lookup, with each asset's code, name and two code-table names. It ends
// in a newline with no WHERE or ORDER BY, so callers can append either clause directly.
const QString kAssetNames = QStringLiteral(
    "SELECT A.VSFX_CODE, A.ASET_NM,\n"
    "       (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V0013' AND DETAIL = A.VSFX_DTM) VSFXDNM,\n"
    "       (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V0019' AND DETAIL = A.VSFX_MTM) VSFXJNM\n"
    "  FROM VM010MS A\n");

}  // namespace

TfrmVMI035::TfrmVMI035(QWidget* parent) : TfrmZQI030(QStringLiteral("VMI035"), parent)
{
    setWindowTitle(QStringLiteral("자산 증가(VMI035)"));
    for (QPushButton* b : {bbtExcel, bbtPrint, bbtPreview})
        b->hide();

    // The helper returns the two date edits as a pair, and std::tie unpacks them into the members.
    std::tie(dtpFDate, dtpEDate) = NewMonthRange(panSearch, QStringLiteral("dtpFDate"), QStringLiteral("dtpEDate"));
    // The from-class and to-class fields are built alike. DoSearch relies on the pair forming one
    // BETWEEN range.
    AssetUi::NewClassField(panSearch, "edtFGubun", "edtFGubunNm", "pbtFGubun", 36, 90, &edtFGubun, &edtFGubunNm,
                           &pbtFGubun);
    AssetUi::NewClassField(panSearch, "edtEGubun", "edtEGubunNm", "pbtFGubun_E", 36, 90, &edtEGubun, &edtEGubunNm,
                           &pbtFGubun_E);
    edtSASET_NM = Form::NewEdit(panSearch, QStringLiteral("edtSASET_NM"), 100);
    edtSASET_NM->setMaximumWidth(120);
    Form::Row{Form::Field(QStringLiteral("증가일자"), Form::Row{dtpFDate, Form::Label(QStringLiteral("~")), dtpEDate}),
              Form::Space(8),
              Form::Field(QStringLiteral("자산분류"), Form::Row{edtFGubun, pbtFGubun, edtFGubunNm, Form::Label(QStringLiteral("~")),
                                                              edtEGubun, pbtFGubun_E, edtEGubunNm}),
              Form::Space(8), Form::Field(QStringLiteral("자산명"), edtSASET_NM), Form::Stretch()}
        .attachTo(panSearch);

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    // The column field names must match the aliases in DoSearch's SELECT. FXICSCD_NM is the reason
    // name joined from ZX010MS, not a VM035MS column.
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("VSFX_CODE"), QStringLiteral("자산코드"), 75),
        GridColumn(QStringLiteral("ASET_NM"), QStringLiteral("자산명"), 140),
        GridColumn(QStringLiteral("FXICDATE"), QStringLiteral("증가일자"), 80),
        GridColumn(QStringLiteral("FXICSEQ"), QStringLiteral("일련번호"), 55),
        GridColumn(QStringLiteral("FXICAMT"), QStringLiteral("증가금액"), 100),
        GridColumn(QStringLiteral("FXICSCD_NM"), QStringLiteral("증가사유"), 80),
        GridColumn(QStringLiteral("FXICDESC"), QStringLiteral("증가내역"), 160),
    });

    edtVSFX_CODE = Form::NewEdit(panInput, QStringLiteral("edtVSFX_CODE"), 8);
    edtVSFX_CODE->setMaximumWidth(80);
    edtASET_NM = MasterUi::NewNameField(panInput, QStringLiteral("edtASET_NM"));
    // The first query lists every asset for the popup. The second runs when a code has been typed
    // and matches either the code or the name against :cd.
    pbt_ASET_NM = MasterUi::NewLookup(
        panInput, QStringLiteral("pbt_ASET_NM"), kAssetNames + QStringLiteral(" ORDER BY A.VSFX_CODE"),
        kAssetNames + QStringLiteral(" WHERE (A.VSFX_CODE LIKE :cd OR A.ASET_NM LIKE '%' || :cd)\n ORDER BY A.VSFX_CODE"),
        {QStringLiteral("자산코드"), QStringLiteral("자산명"), QStringLiteral("분류"), QStringLiteral("유형")}, edtVSFX_CODE);
    // Asset code and name are copied from the pick, or both are cleared. The serial is then
    // recomputed, because it depends on the asset.
    connect(pbt_ASET_NM, &TPopupBtn::clicked, this, [this] {
        MasterUi::TakeLookupOrClear(pbt_ASET_NM, edtVSFX_CODE, edtASET_NM);
        nextSerial();
    });
    // FXICDATE text is later parsed by AssetUi::DateText and AssetUi::CheckDate; a value they
    // reject blocks both the serial lookup and saving.
    edtFXICDATE = Form::NewEdit(panInput, QStringLiteral("edtFXICDATE"), 10);
    edtFXICDATE->setMaximumWidth(100);
    AssetUi::WireDateTyping(edtFXICDATE);
    edtFXICSEQ = Form::NewEdit(panInput, QStringLiteral("edtFXICSEQ"), 4);
    edtFXICSEQ->setMaximumWidth(50);
    edtFXICAMT = Form::NewEdit(panInput, QStringLiteral("edtFXICAMT"), 20);
    edtFXICAMT->setAlignment(Qt::AlignRight);
    edtFXICAMT->setMaximumWidth(140);
    edtFXICSCD = Form::NewEdit(panInput, QStringLiteral("edtFXICSCD"), 3);
    edtFXICSCD->setMaximumWidth(50);
    edtFXICSCD_NM = MasterUi::NewNameField(panInput, QStringLiteral("edtFXICSCD_NM"));
    pbt_FXICSCD = MasterUi::NewLookup(
        panInput, QStringLiteral("pbt_FXICSCD"),
        QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V0023' AND DETAIL <> ' ' ORDER BY DETAIL"),
        QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V0023' AND DETAIL <> ' '\n"
                       "   AND (DETAIL LIKE :detail OR DETAIL_NAME LIKE '%' || :detail) ORDER BY DETAIL"),
        {QStringLiteral("코드"), QStringLiteral("코 드 명")}, edtFXICSCD);
    connect(pbt_FXICSCD, &TPopupBtn::clicked, this, [this] {
        MasterUi::TakeLookupOrClear(pbt_FXICSCD, edtFXICSCD, edtFXICSCD_NM);
    });
    edtFXICDESC = Form::NewEdit(panInput, QStringLiteral("edtFXICDESC"), 200);
    Form::Grid{
        {Form::Field(QStringLiteral("자 산 명"), Form::Row{edtVSFX_CODE, pbt_ASET_NM, edtASET_NM})},
        {Form::Field(QStringLiteral("증가일자"), Form::Row{edtFXICDATE, Form::Stretch()})},
        {Form::Field(QStringLiteral("일련번호"), Form::Row{edtFXICSEQ, Form::Stretch()})},
        {Form::Field(QStringLiteral("증가금액"), Form::Row{edtFXICAMT, Form::Stretch()})},
        {Form::Field(QStringLiteral("증가사유"), Form::Row{edtFXICSCD, pbt_FXICSCD, edtFXICSCD_NM})},
        {Form::Field(QStringLiteral("증가내역"), edtFXICDESC)},
    }
        .stretchColumn(1)
        .stretchRow(6)
        .margins(8)
        .attachTo(panInput);
    // The panel refreshes only in stBrowse, so records moving during insert or edit (such as the
    // append in AfterNew) cannot overwrite what the user is typing.
    connect(cdsMain, &RecordSet::afterScroll, this, [this] {
        if (State == stBrowse)
            showCurrent();
    });
}

void TfrmVMI035::DoSearch()
{
    // A from-class with no to-class is copied into the to-class. The range then matches one class
    // exactly: from "A1" with an empty to-class gives BETWEEN 'A1' AND 'A1'.
    if (!edtFGubun->text().trimmed().isEmpty() && edtEGubun->text().trimmed().isEmpty()) {
        edtEGubun->setText(edtFGubun->text().trimmed());
        edtEGubunNm->setText(edtFGubunNm->text());
    }
    // Parameter order is positional, P0 name, P1 start date, P2 end date. The class bounds are
    // appended as P3 and P4 only when the filter text is added, so the parameter count always
    // matches the placeholders.
    QVariantList params{edtSASET_NM->text().trimmed(), dtpFDate->date().toString(Qt::ISODate),
                        dtpEDate->date().toString(Qt::ISODate)};
    QString classes;
    if (!edtFGubun->text().trimmed().isEmpty()) {
        classes = QStringLiteral("\n   AND A.VSFX_DTM BETWEEN :P3 AND :P4");
        params << edtFGubun->text().trimmed() << edtEGubun->text().trimmed();
    }
    // COALESCE lets an empty name filter match every row, including rows whose asset is missing
    // from VM010MS after the LEFT JOIN. When the class filter is spliced in at %1, it tests
    // A.VSFX_DTM, so such unmatched rows drop out.
    cdsMain->open(QStringLiteral("SELECT TO_CHAR(M.FXICDATE, 'YYYY-MM-DD') FXICDATE, M.VSFX_CODE, M.FXICSEQ, M.FXICAMT,\n"
                                 "       M.FXICSCD, M.FXICDESC, A.ASET_NM, B.DETAIL, B.DETAIL_NAME FXICSCD_NM, A.VSFX_DTM,\n"
                                 "       C.DETAIL_NAME DTM_NM\n"
                                 "  FROM VM035MS M\n"
                                 "  LEFT JOIN VM010MS A ON A.VSFX_CODE = M.VSFX_CODE\n"
                                 "  LEFT JOIN ZX010MS B ON B.HEAD = 'V0023' AND B.DETAIL = M.FXICSCD\n"
                                 "  LEFT JOIN ZX010MS C ON C.HEAD = 'V0013' AND C.DETAIL = A.VSFX_DTM\n"
                                 " WHERE COALESCE(A.ASET_NM, '') LIKE '%' || COALESCE(:P0, '') || '%'\n"
                                 "   AND M.FXICDATE BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)%1\n"
                                 " ORDER BY M.VSFX_CODE, M.FXICDATE, M.FXICCTNO, M.FXICSEQ")
                      .arg(classes),
                  params);
    // Number formats are reapplied after every open. showCurrent's amount uses the formatted
    // display text.
    SetNumberFormats(*cdsMain);
    RecordCount = cdsMain->recordCount();
    // Fills the panel from the record set's current row, or blanks it when nothing was found.
    showCurrent();
    RefreshButtons();
}

void TfrmVMI035::showCurrent()
{
    // With no open, non-empty record set, every panel field is set to an empty string.
    const bool row = cdsMain->isOpen() && !cdsMain->isEmpty();
    const auto text = [this, row](const char* field) {
        return row ? cdsMain->fieldAsString(QLatin1String(field)).trimmed() : QString();
    };
    edtVSFX_CODE->setText(text("VSFX_CODE"));
    edtASET_NM->setText(text("ASET_NM"));
    edtFXICDATE->setText(text("FXICDATE"));
    edtFXICSEQ->setText(text("FXICSEQ"));
    // The amount is shown through displayText, so it carries the grid's number format rather than
    // the raw stored value.
    edtFXICAMT->setText(row ? cdsMain->displayText(QStringLiteral("FXICAMT")) : QString());
    edtFXICSCD->setText(text("FXICSCD"));
    edtFXICSCD_NM->setText(text("FXICSCD_NM"));
    edtFXICDESC->setText(text("FXICDESC"));
}

// The next serial number of the asset on the day.
void TfrmVMI035::nextSerial()
{
    // Serials are only proposed while inserting or editing, and only once both an asset code and a
    // date that DateText accepts are present.
    if (State != stInsert && State != stEdit)
        return;
    QString day;
    const QString code = edtVSFX_CODE->text().trimmed();
    if (code.isEmpty() || !AssetUi::DateText(edtFXICDATE->text(), &day) || day.isEmpty())
        return;
    // an edited row keeps its number on its own day
    if (State == stEdit && code == m_oldCode && day == m_oldDate) {
        edtFXICSEQ->setText(QString::number(m_oldSeq));
        return;
    }
    // COALESCE turns "no rows yet" into 1, and existing serials 1 and 2 give 3. The value is only
    // shown in the field and is not reserved in the table.
    edtFXICSEQ->setText(RunQueryRow(QStringLiteral("SELECT COALESCE(MAX(FXICSEQ), 0) + 1 MaxCnt FROM VM035MS\n"
                                                   " WHERE VSFX_CODE = :P0 AND FXICDATE = CAST(:P1 AS DATE)"),
                                    {code, day})
                            .value(0)
                            .toString());
}

void TfrmVMI035::AfterNew()
{
    // If the user never searched, DoSearch opens the record set so append has a dataset to add to.
    if (!cdsMain->isOpen())
        DoSearch();
    cdsMain->append();
    showCurrent();
    // Clearing the original key means nextSerial's keep-the-old-number branch cannot match while
    // inserting.
    m_oldCode.clear();
    m_oldDate.clear();
    m_oldSeq = 0;
    edtVSFX_CODE->setFocus();
}

void TfrmVMI035::AfterEdit()
{
    // The key is captured before cdsMain->edit() and before any typing. These values become the
    // UPDATE's WHERE clause and nextSerial's comparison.
    m_oldCode = cdsMain->fieldAsString(QStringLiteral("VSFX_CODE")).trimmed();
    m_oldDate = cdsMain->fieldAsString(QStringLiteral("FXICDATE")).trimmed();
    m_oldSeq = int(cdsMain->fieldAsInteger(QStringLiteral("FXICSEQ")));
    cdsMain->edit();
    edtFXICAMT->setFocus();
}

void TfrmVMI035::DoSave()
{
    // Checks run in order. The first failure reports, focuses the field and returns before any
    // database work.
    const QString code = edtVSFX_CODE->text().trimmed();
    QString day;
    QVariant seq, amount;
    if (code.isEmpty()) {
        AssetUi::InputError(QStringLiteral("자산코드를 입력하세요"), edtVSFX_CODE);
        return;
    }
    if (edtFXICDATE->text().trimmed().isEmpty()) {
        AssetUi::InputError(QStringLiteral("증가일자를 입력하세요"), edtFXICDATE);
        return;
    }
    // CheckDate also yields the normalized day that is bound as P0 and used to reposition after
    // saving.
    if (!AssetUi::CheckDate(edtFXICDATE, &day))
        return;
    if (edtFXICSEQ->text().trimmed().isEmpty()) {
        AssetUi::InputError(QStringLiteral("일련번호를 입력하세요"), edtFXICSEQ);
        return;
    }
    // The || short-circuits, so the amount is only checked once the serial is valid. Both checks
    // return their values as QVariants.
    if (!AssetUi::CheckNumber(edtFXICSEQ, QStringLiteral("일련번호"), &seq)
        || !AssetUi::CheckNumber(edtFXICAMT, QStringLiteral("증가금액"), &amount))
        return;
    if (edtFXICSCD->text().trimmed().isEmpty()) {
        AssetUi::InputError(QStringLiteral("증가사유를 입력하세요"), edtFXICSCD);
        return;
    }
    // P0 to P7 are shared by the INSERT and the UPDATE, so the order here must match both
    // statements.
    QVariantList values{day, code, seq, amount, edtFXICSCD->text().trimmed(), edtFXICDESC->text().trimmed(),
                        Session::empNo, Session::workstationIp};
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    if (State == stInsert) {
        ExecSql(QStringLiteral("INSERT INTO VM035MS (FXICDATE, VSFX_CODE, FXICSEQ, FXICAMT, FXICSCD, FXICDESC, U_DATE, U_EMP_NO, U_IP)\n"
                               "VALUES (CAST(:P0 AS DATE), :P1, :P2, :P3, :P4, :P5, LOCALTIMESTAMP(0), :P6, :P7)"),
                values);
    } else {
        // The original key goes in as P8 to P10. This lets an edit change the date, asset or
        // serial of the row it updates.
        values << m_oldDate << m_oldSeq << m_oldCode;
        ExecSql(QStringLiteral("UPDATE VM035MS\n"
                               "   SET FXICDATE = CAST(:P0 AS DATE), VSFX_CODE = :P1, FXICSEQ = :P2, FXICAMT = :P3, FXICSCD = :P4,\n"
                               "       FXICDESC = :P5, U_DATE = LOCALTIMESTAMP(0), U_EMP_NO = :P6, U_IP = :P7\n"
                               " WHERE FXICDATE = CAST(:P8 AS DATE) AND FXICSEQ = :P9 AND VSFX_CODE = :P10"),
                values);
    }
    tx.commit();
    // Reopens the query and moves to the saved row by its new key, so the grid shows the stored
    // values.
    ReopenOnStoredRow(cdsMain, QStringLiteral("VSFX_CODE;FXICDATE;FXICSEQ"), {code, day, seq});
    RecordCount = cdsMain->recordCount();
    // Done tells the base form the save completed. Every earlier return leaves it unset.
    Done = true;
    showCurrent();
}

void TfrmVMI035::AfterCancel()
{
    // Discards a pending append or edit, then restores the panel from whichever row is current.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    showCurrent();
}

void TfrmVMI035::DoDelete()
{
    if (!ConfirmRowDelete(cdsMain))
        return;
    // The key values are read from the current row before the delete runs, then bound as P0 to P2.
    DeleteCurrentRow(cdsMain, {QStringLiteral("DELETE FROM VM035MS WHERE VSFX_CODE = :P0 AND FXICDATE = CAST(:P1 AS DATE) AND FXICSEQ = :P2")},
                     {cdsMain->fieldAsString(QStringLiteral("VSFX_CODE")), cdsMain->fieldAsString(QStringLiteral("FXICDATE")),
                      cdsMain->fieldAsInteger(QStringLiteral("FXICSEQ"))});
    RecordCount = cdsMain->recordCount();
    showCurrent();
    Done = true;
}

void TfrmVMI035::FieldExit(QWidget* control)
{
    // The base handling runs first. Then exactly one branch applies, chosen by which control lost
    // focus and only when it holds text.
    TfrmZQI030::FieldExit(control);
    if (control == edtVSFX_CODE && !edtVSFX_CODE->text().trimmed().isEmpty())
        pbt_ASET_NM->LinkSearch();
    else if (control == edtFXICSCD && !edtFXICSCD->text().trimmed().isEmpty())
        pbt_FXICSCD->LinkSearch();
    else if (control == edtFXICDATE && !edtFXICDATE->text().trimmed().isEmpty())
        nextSerial();
    else if (control == edtFGubun && !edtFGubun->text().trimmed().isEmpty())
        pbtFGubun->LinkSearch();
    else if (control == edtEGubun && !edtEGubun->text().trimmed().isEmpty())
        pbtFGubun_E->LinkSearch();
}

bool TfrmVMI035::FieldKeyDown(QWidget* control, int key, Qt::KeyboardModifiers modifiers)
{
    // F1 in a code field opens its lookup as if the button were clicked and consumes the key.
    // Other keys and controls fall through to the base form.
    if (key == Qt::Key_F1) {
        const std::pair<QLineEdit*, TPopupBtn*> buttons[] = {
            {edtVSFX_CODE, pbt_ASET_NM}, {edtFXICSCD, pbt_FXICSCD}, {edtFGubun, pbtFGubun}, {edtEGubun, pbtFGubun_E}};
        for (const auto& [edit, button] : buttons) {
            if (control == edit) {
                button->click();
                return true;
            }
        }
    }
    return TfrmZQI030::FieldKeyDown(control, key, modifiers);
}
