/*
 * User permission registration over VA010MS. Each employee has one or more validity periods, each
 * with two Y/N flags. cdsMain lists the employees that have periods. cdsDetail is an in-memory
 * copy of the selected employee's periods, edited through the date masks, the checkboxes and the
 * Add/Change/Delete buttons. Those buttons validate input and check overlaps but change only
 * cdsDetail. DoSave then deletes all of the employee's VA010MS rows and inserts every cdsDetail
 * row in one transaction. Leaving either employee-number field starts a lookup, by number prefix
 * for digits and by name fragment otherwise.
 */
#include "screens/master/VAI010.h"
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
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using namespace MasterUi;

namespace {

// kEmpSql lists every employee. kEmpHead is the same select without a condition, extended with a
// WHERE and ORDER BY for filtered lookups.
const QString kEmpSql = QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS ORDER BY EMP_NO");
const QString kEmpHead = QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS\n");

QString dashed(const QString& digits)
{
    // Turns eight digits into dashed form, e.g. "12345678" becomes "1234-56-78". Shorter input
    // gives shorter parts, so "1234" becomes "1234--".
    return digits.left(4) + QLatin1Char('-') + digits.mid(4, 2) + QLatin1Char('-') + digits.mid(6, 2);
}

QString yn(const QCheckBox* box)
{
    // Maps a checkbox to the "Y"/"N" stored in CHARGE_YN and CHARGE2_YN.
    return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

}  // namespace

TfrmVAI010::TfrmVAI010(QWidget* parent) : TfrmZQI020(QStringLiteral("VAI010"), parent)
{
    setWindowTitle(QStringLiteral("사용자 권한 등록(VAI010)"));

    edtSearchEmpNo = Form::NewEdit(panSearch, QStringLiteral("edtSearchEmpNo"), 10);
    edtSearchName = NewNameField(panSearch, QStringLiteral("edtSearchName"));
    // The lookup's filtered statement matches employee numbers beginning with the :emp_no
    // parameter.
    pbtSearchEmpNo = NewLookup(panSearch, QStringLiteral("pbtSearchEmpNo"), kEmpSql,
                               kEmpHead + QStringLiteral(" WHERE EMP_NO LIKE :emp_no || '%' ORDER BY EMP_NO"),
                               {QStringLiteral("사원번호"), QStringLiteral("성명"), QStringLiteral("소속부서"),
                                QStringLiteral("부서코드"), QStringLiteral("회계부서코드"), QStringLiteral("계층코드")},
                               edtSearchEmpNo);
    connect(pbtSearchEmpNo, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtSearchEmpNo, edtSearchEmpNo, edtSearchName); });
    Form::Row{Form::Field(QStringLiteral("사원번호"), edtSearchEmpNo), pbtSearchEmpNo, edtSearchName, Form::Stretch()}
        .attachTo(panSearch);

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 90),
        GridColumn(QStringLiteral("EMP_K_NAME"), QStringLiteral("사원명"), 120),
    });

    panInput->setFixedWidth(420);
    edtEmpNo = Form::NewEdit(panInput, QStringLiteral("edtEmpNo"), 10);
    edtEmpName = NewNameField(panInput, QStringLiteral("edtEmpName"));
    pbtEmpNo = NewLookup(panInput, QStringLiteral("pbtEmpNo"), kEmpSql, kEmpHead + QStringLiteral(" WHERE EMP_NO LIKE :emp_no || '%'"),
                         {QStringLiteral("사원번호"), QStringLiteral("성    명"), QStringLiteral("부    서")}, edtEmpNo);
    connect(pbtEmpNo, &TPopupBtn::clicked, this, [this] { TakeLookup(pbtEmpNo, edtEmpNo, edtEmpName); });
    medSDate = Form::NewMaskEdit(panInput, QStringLiteral("medSDate"), QStringLiteral("9999-99-99;0;_"));
    medEDate = Form::NewMaskEdit(panInput, QStringLiteral("medEDate"), QStringLiteral("9999-99-99;0;_"));
    chkCharge = new QCheckBox(QStringLiteral("재무승인권한"));
    chkCharge->setObjectName(QStringLiteral("chkCharge"));
    CheckBox1 = new QCheckBox(QStringLiteral("현업전표수정권한"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    cdsDetail = new RecordSet(this);
    cdsDetail->setObjectName(QStringLiteral("cdsDetail"));
    // The list is built in memory only. Dates are kept as YYYY-MM-DD text, so plain string
    // comparison orders them as dates; overlappingRow depends on this.
    cdsDetail->create({FieldDef(QStringLiteral("ST_DATE"), FieldType::String, 10),
                       FieldDef(QStringLiteral("ED_DATE"), FieldType::String, 10),
                       FieldDef(QStringLiteral("CHARGE_YN"), FieldType::String, 1),
                       FieldDef(QStringLiteral("CHARGE2_YN"), FieldType::String, 1)});
    rgDetail = new DataGrid;
    rgDetail->setObjectName(QStringLiteral("rgDetail"));
    // The grid is read-only. Periods change only through the fields and the three row buttons.
    rgDetail->setEditable(false);
    rgDetail->setRowSelect(true);
    rgDetail->setColumns({GridColumn(QStringLiteral("ST_DATE"), QStringLiteral("사용시작일"), 80),
                          GridColumn(QStringLiteral("ED_DATE"), QStringLiteral("사용종료일"), 80),
                          GridColumn(QStringLiteral("CHARGE_YN"), QStringLiteral("재무승인권한"), 85),
                          GridColumn(QStringLiteral("CHARGE2_YN"), QStringLiteral("현업전표수정권한"), 100)});
    rgDetail->setRecordSet(cdsDetail);
    bbtChangeRow = new QPushButton(QStringLiteral("변경"));
    bbtChangeRow->setObjectName(QStringLiteral("bbtChangeRow"));
    bbtAddRow = new QPushButton(QStringLiteral("추가"));
    bbtAddRow->setObjectName(QStringLiteral("bbtAddRow"));
    bbtDelRow = new QPushButton(QStringLiteral("삭제"));
    bbtDelRow->setObjectName(QStringLiteral("bbtDelRow"));
    connect(bbtChangeRow, &QPushButton::clicked, this, &TfrmVAI010::bbtChangeRowClick);
    connect(bbtAddRow, &QPushButton::clicked, this, &TfrmVAI010::bbtAddRowClick);
    connect(bbtDelRow, &QPushButton::clicked, this, &TfrmVAI010::bbtDelRowClick);
    // Moving in the period list refills the date fields and checkboxes from the selected period.
    connect(cdsDetail, &RecordSet::afterScroll, this, &TfrmVAI010::showPeriod);

    Form::Grid{
        {Form::Field(QStringLiteral("*사원번호"), Form::Row{edtEmpNo, pbtEmpNo, edtEmpName})},
        {Form::Field(QStringLiteral("*사용기간"), Form::Row{medSDate, Form::Label(QStringLiteral("~")), medEDate, Form::Stretch()})},
        {Form::Span(2, Form::Row{chkCharge, CheckBox1, Form::Stretch()})},
        {Form::Span(2, Form::Row{Form::Label(QStringLiteral("<<부서권한 리스트>>")), Form::Stretch(), bbtChangeRow,
                                 bbtAddRow, bbtDelRow})},
        {Form::Span(2, rgDetail)},
    }.stretchRow(4).margins(6).attachTo(panInput);

    bbtExcel->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVAI010::rdgMainRowChange);
}

// --- list --------------------------------------------------------------------------------

void TfrmVAI010::DoSearch()
{
    // DISTINCT is needed because VA010MS has one row per period, so an employee with several
    // periods would otherwise appear several times.
    QString sql = QStringLiteral(
        "SELECT DISTINCT A.EMP_NO, B.EMP_K_NAME\n"
        "  FROM VA010MS A, QA010MS B\n"
        " WHERE A.EMP_NO = B.EMP_NO\n");
    QVariantList params;
    // The prefix condition is added only when a search number is typed; otherwise every employee
    // with periods is listed.
    if (const QString text = edtSearchEmpNo->text().trimmed(); !text.isEmpty()) {
        sql += QStringLiteral("   AND A.EMP_NO LIKE :P0 || '%'\n");
        params << text;
    }
    sql += QStringLiteral(" ORDER BY A.EMP_NO");
    cdsMain->open(sql, params);
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdgMain->setFocus();
}

void TfrmVAI010::rdgMainRowChange()
{
    // Ignored outside browse state, so the form is not refilled while a new or edited employee is
    // being entered.
    if (State != stBrowse || !cdsMain->isOpen())
        return;
    if (cdsMain->isEmpty()) {
        clearInput();
        return;
    }
    edtEmpNo->setText(cdsMain->fieldAsString(QStringLiteral("EMP_NO")).trimmed());
    edtEmpName->setText(cdsMain->fieldAsString(QStringLiteral("EMP_K_NAME")).trimmed());
    // Loads the periods of the employee just shown.
    loadPeriods(edtEmpNo->text());
}

// Every period of the employee, so that a save keeps the expired and the
// future ones; the period valid today is shown first in the fields.
void TfrmVAI010::loadPeriods(const QString& empNo)
{
    // The previous employee's periods are removed before the new ones are appended.
    cdsDetail->emptyDataSet();
    QSqlQuery query = RunQuery(QStringLiteral(
                                   "SELECT TO_CHAR(A.ST_DATE, 'YYYY-MM-DD'), TO_CHAR(A.ED_DATE, 'YYYY-MM-DD'),\n"
                                   "       A.CHARGE_YN, A.CHARGE2_YN,\n"
                                   "       CURRENT_DATE BETWEEN A.ST_DATE AND A.ED_DATE VALID_TODAY\n"
                                   "  FROM VA010MS A\n"
                                   " WHERE A.EMP_NO = :P0\n"
                                   " ORDER BY A.ST_DATE"),
                               {empNo});
    // Holds the index of the first period containing the current date, or -1. For periods past,
    // current and future in start order, it ends as 1.
    int today = -1;
    while (query.next()) {
        cdsDetail->appendRecord({query.value(0), query.value(1), query.value(2), query.value(3)});
        if (today < 0 && query.value(4).toBool())
            today = cdsDetail->recordCount() - 1;
    }
    // With no period valid today, the first period is selected.
    cdsDetail->moveTo(today >= 0 ? today : 0);
    // Fills the fields from the selected period after the move.
    showPeriod();
}

void TfrmVAI010::showPeriod()
{
    // Skipped while a period is being appended or changed, so the values being written are not
    // replaced by the fields' refill.
    if (cdsDetail->isEditing())
        return;
    if (cdsDetail->isEmpty()) {
        medSDate->clear();
        medEDate->clear();
        chkCharge->setChecked(false);
        CheckBox1->setChecked(false);
        return;
    }
    // The stored dashed text is reduced to digits for the date masks.
    medSDate->setText(DigitsOf(cdsDetail->fieldAsString(QStringLiteral("ST_DATE"))));
    medEDate->setText(DigitsOf(cdsDetail->fieldAsString(QStringLiteral("ED_DATE"))));
    chkCharge->setChecked(cdsDetail->fieldAsString(QStringLiteral("CHARGE_YN")) == QLatin1String("Y"));
    CheckBox1->setChecked(cdsDetail->fieldAsString(QStringLiteral("CHARGE2_YN")) == QLatin1String("Y"));
}

void TfrmVAI010::clearInput()
{
    edtEmpNo->clear();
    edtEmpName->clear();
    // Removing the periods and then calling showPeriod clears the dates and both checkboxes.
    cdsDetail->emptyDataSet();
    showPeriod();
}

// --- the period list ---------------------------------------------------------------------

bool TfrmVAI010::inputChecked()
{
    if (edtEmpNo->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("사번은 반드시 입력하세요"));
        edtEmpNo->setFocus();
        return false;
    }
    // Dates are compared and checked as bare digit strings.
    const QString start = DigitsOf(medSDate->text());
    const QString end = DigitsOf(medEDate->text());
    if (start.isEmpty()) {
        ShowError(QStringLiteral("사용기간의 시작일은 반드시 입력하세요."));
        medSDate->setFocus();
        return false;
    }
    // String order on eight digits is date order, so equal dates are rejected too. An empty end
    // date also fails here, because an empty string sorts before any start.
    if (end <= start) {
        ShowError(QStringLiteral("사용기간의 종료일이 시작일보다 작거나 같습니다."));
        medSDate->setFocus();
        return false;
    }
    // Each date is checked for validity only after both are present and ordered.
    for (QLineEdit* field : {medSDate, medEDate}) {
        if (!IsDateText8(DigitsOf(field->text()))) {
            ShowError(QStringLiteral("사용기간의 날짜가 바르지 않습니다. [%1]").arg(field->text()));
            field->setFocus();
            return false;
        }
    }
    return true;
}

int TfrmVAI010::overlappingRow(const QString& start, const QString& end, int except) const
{
    // Scans the whole list, skipping the row at except (-1 skips none), and returns the first
    // overlapping row or -1.
    for (int row = 0; row < cdsDetail->recordCount(); ++row) {
        if (row == except)
            continue;
        const QString s = cdsDetail->fieldAsString(row, QStringLiteral("ST_DATE"));
        const QString e = cdsDetail->fieldAsString(row, QStringLiteral("ED_DATE"));
        // Bounds are inclusive. A period that ends on the same day another starts counts as
        // overlapping.
        if (s <= end && e >= start)
            return row;
    }
    return -1;
}

void TfrmVAI010::putInputIntoRow()
{
    // Read before the list moves: a new row shows itself in the fields.
    const QVariantList values{dashed(DigitsOf(medSDate->text())), dashed(DigitsOf(medEDate->text())), yn(chkCharge),
                              yn(CheckBox1)};
    // In browse state a new period is appended. After Change has called edit(), the selected
    // period is overwritten in place.
    if (cdsDetail->state() == RecordSet::State::Browse)
        cdsDetail->append();
    cdsDetail->setValue(QStringLiteral("ST_DATE"), values.at(0));
    cdsDetail->setValue(QStringLiteral("ED_DATE"), values.at(1));
    cdsDetail->setValue(QStringLiteral("CHARGE_YN"), values.at(2));
    cdsDetail->setValue(QStringLiteral("CHARGE2_YN"), values.at(3));
    // Posting only updates the in-memory list; the database changes at DoSave.
    cdsDetail->post();
}

void TfrmVAI010::bbtAddRowClick()
{
    if (!inputChecked())
        return;
    const QString start = dashed(DigitsOf(medSDate->text()));
    const QString end = dashed(DigitsOf(medEDate->text()));
    // A new period must not overlap any period already in the list.
    if (const int row = overlappingRow(start, end, -1); row >= 0) {
        ShowError(QStringLiteral("사용기간이 리스트의 다른 기간(%1 ~ %2)과 겹칩니다.")
                      .arg(cdsDetail->fieldAsString(row, QStringLiteral("ST_DATE")),
                           cdsDetail->fieldAsString(row, QStringLiteral("ED_DATE"))));
        medSDate->setFocus();
        return;
    }
    putInputIntoRow();
}

void TfrmVAI010::bbtChangeRowClick()
{
    if (cdsDetail->isEmpty()) {
        ShowError(QStringLiteral("변경할 사용기간을 리스트에서 선택하세요."));
        return;
    }
    if (!inputChecked())
        return;
    const QString start = dashed(DigitsOf(medSDate->text()));
    const QString end = dashed(DigitsOf(medEDate->text()));
    // The selected period is excluded, so it can be moved to dates overlapping its own old ones.
    if (const int row = overlappingRow(start, end, cdsDetail->currentRow()); row >= 0) {
        ShowError(QStringLiteral("사용기간이 리스트의 다른 기간(%1 ~ %2)과 겹칩니다.")
                      .arg(cdsDetail->fieldAsString(row, QStringLiteral("ST_DATE")),
                           cdsDetail->fieldAsString(row, QStringLiteral("ED_DATE"))));
        medSDate->setFocus();
        return;
    }
    // Puts the current period into edit state, so putInputIntoRow overwrites it instead of
    // appending.
    cdsDetail->edit();
    putInputIntoRow();
}

void TfrmVAI010::bbtDelRowClick()
{
    if (cdsDetail->isEmpty()) {
        ShowError(QStringLiteral("삭제할 사용기간을 리스트에서 선택하세요."));
        return;
    }
    // Removes the period from the list only. VA010MS changes when DoSave replaces the employee's
    // periods.
    cdsDetail->deleteRecord();
    showPeriod();
}

// --- operations ----------------------------------------------------------------------------

void TfrmVAI010::AfterNew()
{
    // The search employee is kept and pre-filled as the new employee below.
    const QString searchNo = edtSearchEmpNo->text().trimmed();
    const QString searchName = edtSearchName->text().trimmed();
    clearInput();
    for (QWidget* w : std::initializer_list<QWidget*>{edtEmpNo, pbtEmpNo})
        w->setEnabled(true);
    if (!searchNo.isEmpty()) {
        edtEmpNo->setText(searchNo);
        edtEmpName->setText(searchName);
    }
    // The typed dates are not yet in the period list; Add must be pressed, because DoSave refuses
    // an empty list.
    cdsMain->append();
    const QDate today = QDate::currentDate();
    medSDate->setText(today.toString(QStringLiteral("yyyyMMdd")));
    // The default period runs from today to the day before the same date next year, one year
    // inclusive.
    medEDate->setText(today.addYears(1).addDays(-1).toString(QStringLiteral("yyyyMMdd")));
    edtEmpNo->setFocus();
}

void TfrmVAI010::AfterEdit()
{
    cdsMain->edit();
    // The employee number is locked while editing, because the save replaces every period stored
    // under that number.
    edtEmpNo->setEnabled(false);
    pbtEmpNo->setEnabled(false);
    medSDate->setFocus();
}

void TfrmVAI010::DoSave()
{
    // The date fields must hold a valid pair even though the save writes the list, not the fields.
    if (!inputChecked())
        return;
    const QString empNo = edtEmpNo->text().trimmed();
    // An empty list would take every period away: that is what Delete is for.
    if (cdsDetail->isEmpty()) {
        ShowError(QStringLiteral("<<부서권한 리스트>>에 사용기간이 없습니다. \"추가\"로 기간을 넣은 뒤 저장하세요."));
        bbtAddRow->setFocus();
        return;
    }
    // An empty name means the number is not in QA010MS; this lookup also supplies the name shown
    // after the save.
    const QString empName = RunQueryRow(QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :P0"), {empNo})
                                .value(0)
                                .toString();
    if (empName.isEmpty()) {
        ShowError(QStringLiteral("등록되지 않은 사원번호입니다. [%1]").arg(empNo));
        edtEmpNo->setFocus();
        return;
    }
    // A new registration is refused for an employee who already has periods. Saving would
    // otherwise silently replace them.
    if (State == stInsert
        && RunQueryRow(QStringLiteral("SELECT COUNT(*) FROM VA010MS WHERE EMP_NO = :P0"), {empNo}).value(0).toInt() > 0) {
        ShowError(QStringLiteral("이미 권한이 등록된 사원입니다. [%1] 조회하여 변경하세요.").arg(empNo));
        edtEmpNo->setFocus();
        return;
    }
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // The list holds every period of the employee: it replaces them all.
    ExecSql(QStringLiteral("DELETE FROM VA010MS WHERE EMP_NO = :P0"), {empNo});
    // Each listed period is inserted with its dashed dates converted by TO_DATE, and with the
    // saving user and workstation.
    for (int row = 0; row < cdsDetail->recordCount(); ++row) {
        ExecSql(QStringLiteral("INSERT INTO VA010MS (EMP_NO, ST_DATE, ED_DATE, CHARGE_YN, CHARGE2_YN, U_IP, U_DATE, U_EMP_NO)\n"
                               "VALUES (:P0, TO_DATE(:P1, 'YYYY-MM-DD'), TO_DATE(:P2, 'YYYY-MM-DD'), :P3, :P4, :P5,\n"
                               "        LOCALTIMESTAMP(0), :P6)"),
                {empNo, cdsDetail->fieldAsString(row, QStringLiteral("ST_DATE")),
                 cdsDetail->fieldAsString(row, QStringLiteral("ED_DATE")),
                 cdsDetail->fieldAsString(row, QStringLiteral("CHARGE_YN")),
                 cdsDetail->fieldAsString(row, QStringLiteral("CHARGE2_YN")), Session::workstationIp, Session::empNo});
    }
    tx.commit();
    // The list row is filled from the saved data and posted, without a new search.
    cdsMain->setValue(QStringLiteral("EMP_NO"), empNo);
    cdsMain->setValue(QStringLiteral("EMP_K_NAME"), empName);
    cdsMain->post();
    edtEmpName->setText(empName);
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVAI010::AfterCancel()
{
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    clearInput();
    // Clears the search fields too, so a later New does not pre-fill a search employee.
    ClearTextFields(panSearch);
    edtEmpNo->setEnabled(true);
    pbtEmpNo->setEnabled(true);
    // The form is refilled from whichever list row is current after the cancel.
    rdgMainRowChange();
}

void TfrmVAI010::DoDelete()
{
    if (!cdsMain->isOpen() || cdsMain->isEmpty())
        return;
    // The delete targets a single period, so a period must be selected.
    if (cdsDetail->isEmpty()) {
        ShowError(QStringLiteral("삭제할 사용기간을 리스트에서 선택하세요."));
        return;
    }
    if (!ConfirmRowDelete(cdsMain))
        return;
    // Removes the VA010MS row that matches the employee and the selected period's start date.
    DeleteCurrentRow(cdsMain,
                     {QStringLiteral("DELETE FROM VA010MS WHERE EMP_NO = :P0 AND ST_DATE = TO_DATE(:P1, 'YYYY-MM-DD')")},
                     {cdsMain->fieldAsString(QStringLiteral("EMP_NO")).trimmed(),
                      cdsDetail->fieldAsString(QStringLiteral("ST_DATE"))});
    RecordCount = cdsMain->recordCount();
    Done = true;
}

// --- fields ----------------------------------------------------------------------------------

bool TfrmVAI010::FieldKeyDown(QWidget* control, int key, Qt::KeyboardModifiers modifiers)
{
    // The base class gets the key first. If it does not consume it, a plain F1 opens the lookup of
    // the employee field that has focus.
    if (TfrmZQI020::FieldKeyDown(control, key, modifiers))
        return true;
    if (key == Qt::Key_F1 && !(modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))) {
        if (control == edtSearchEmpNo || control == edtEmpNo) {
            (control == edtEmpNo ? pbtEmpNo : pbtSearchEmpNo)->click();
            return true;
        }
    }
    return false;
}

void TfrmVAI010::FieldExit(QWidget* control)
{
    TfrmZQI020::FieldExit(control);
    // Only the two employee-number fields start a lookup, and only when LeftWithinWindow returns
    // true for the control.
    if ((control != edtSearchEmpNo && control != edtEmpNo) || !LeftWithinWindow(control))
        return;
    auto* field = static_cast<QLineEdit*>(control);
    const QString text = field->text().trimmed();
    // Nothing is looked up for an empty field, or for the number field while it is locked during
    // edit.
    if (text.isEmpty() || (field == edtEmpNo && !edtEmpNo->isEnabled()))
        return;
    TPopupBtn* button = field == edtEmpNo ? pbtEmpNo : pbtSearchEmpNo;
    // Text of digits matches employee numbers beginning with it. Any other text matches employee
    // names containing it.
    button->setLinkSql(kEmpHead
                       + (IsDigitsText(text) ? QStringLiteral(" WHERE EMP_NO LIKE :emp_no || '%'")
                                             : QStringLiteral(" WHERE EMP_K_NAME LIKE '%' || :emp_no || '%'"))
                       + QStringLiteral(" ORDER BY EMP_NO"));
    button->clearParams();
    // The trimmed text is bound to the :emp_no used in both conditions.
    button->setParam(QStringLiteral("emp_no"), text);
    button->LinkSearch();
}
