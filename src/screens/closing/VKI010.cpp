/*
 * Maintains the fiscal periods in VI010MS. A grid lists every period, and an input panel holds the
 * period number, start and end dates, the closed flag and a note. Search loads the list, and in
 * browse state each row move copies the current row into the fields. Saving validates the fields,
 * hands the period to pr_v_calender, and reads the stored row back into the record set. Deleting
 * refuses a closed period or one with a closed day, then calls pk_v_close.delete_period. State,
 * RecordCount and Done come from TfrmZQI030, which drives the order of these hooks.
 */
#include "screens/closing/VKI010.h"
#include "common/DateUtil.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/TextUtil.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/FieldMode.h"
#include "screens/closing/ClosingCalls.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Ends in a newline so callers can append ORDER BY or WHERE. DoSave copies the columns back by
// position, so the order here must match the field list there.
const QString kPeriodSql = QStringLiteral(
    "SELECT SESSION_ID, ST_DATE, ED_DATE, CLOSE_YN, SUMMARY\n"
    "  FROM VI010MS\n");

}  // namespace

TfrmVKI010::TfrmVKI010(QWidget* parent) : TfrmZQI030(QStringLiteral("VKI010"), parent)
{
    setWindowTitle(QStringLiteral("기수 등록(VKI010)"));

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {
        GridColumn(QStringLiteral("SESSION_ID"), QStringLiteral("기수"), 60),
        GridColumn(QStringLiteral("ST_DATE"), QStringLiteral("시작일자"), 100),
        GridColumn(QStringLiteral("ED_DATE"), QStringLiteral("종료일자"), 100),
        GridColumn(QStringLiteral("CLOSE_YN"), QStringLiteral("마감여부"), 70),
    });

    Edit1 = Form::NewEdit(panInput, QStringLiteral("Edit1"), 3);
    MaskEdit2 = Form::NewMaskEdit(panInput, QStringLiteral("MaskEdit2"), QStringLiteral("!9999/99/00;0;_"));
    MaskEdit3 = Form::NewMaskEdit(panInput, QStringLiteral("MaskEdit3"), QStringLiteral("!9999/99/00;0;_"));
    // The closed flag is display only; only showCurrentRow and AfterNew change its text on this
    // screen.
    Edit4 = Form::NewEdit(panInput, QStringLiteral("Edit4"), 1);
    Edit4->setReadOnly(true);
    Edit4->setEnabled(false);
    Memo1 = new QPlainTextEdit(panInput);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    for (QLineEdit* field : {Edit1, MaskEdit2, MaskEdit3, Edit4})
        field->setMaximumWidth(110);
    Form::Grid{
        {Form::Field(QStringLiteral("기수"), Edit1)},
        {Form::Field(QStringLiteral("시작일자"), MaskEdit2)},
        {Form::Field(QStringLiteral("종료일자"), MaskEdit3)},
        {Form::Field(QStringLiteral("마감여부"), Edit4)},
        {Form::Span(3, Form::Label(QStringLiteral("참고사항")))},
        {Form::Span(3, Memo1)},
    }.stretchColumn(2).stretchRow(5).margins(8).attachTo(panInput);

    // Periods are kept on the screen only.
    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();

    // Keeps the input fields in step with the grid's current row.
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVKI010::rdgMainRowChange);
}

// --- list -----------------------------------------------------------------------------

void TfrmVKI010::openPeriods()
{
    cdsMain->open(kPeriodSql + QStringLiteral(" ORDER BY SESSION_ID"));
}

void TfrmVKI010::DoSearch()
{
    openPeriods();
    // RecordCount is set before RefreshButtons so the button states reflect the loaded count.
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdgMain->setFocus();
}

void TfrmVKI010::rdgMainRowChange()
{
    // Only in browse state: while inserting or editing, a row move would overwrite what the user
    // has typed.
    if (State == stBrowse && cdsMain->isOpen() && !cdsMain->isEmpty())
        showCurrentRow();
}

void TfrmVKI010::showCurrentRow()
{
    Edit1->setText(cdsMain->fieldAsString(QStringLiteral("SESSION_ID")));
    // Dates go into the mask edits as eight digits, year, month and day, with no separators.
    MaskEdit2->setText(cdsMain->fieldAsDate(QStringLiteral("ST_DATE")).toString(QStringLiteral("yyyyMMdd")));
    MaskEdit3->setText(cdsMain->fieldAsDate(QStringLiteral("ED_DATE")).toString(QStringLiteral("yyyyMMdd")));
    Edit4->setText(cdsMain->fieldAsString(QStringLiteral("CLOSE_YN")));
    Memo1->setPlainText(cdsMain->fieldAsString(QStringLiteral("SUMMARY")));
}

QString TfrmVKI010::dateOf(QLineEdit* field) const
{
    // Strips everything but digits and accepts only a valid eight-digit date. An empty result is
    // the invalid signal that DoSave checks.
    const QString digits = DigitsOnly(field->text());
    return IsDateTextOfKind(digits, 8) ? FormatDateText(digits) : QString();
}

// --- operations -------------------------------------------------------------------------

void TfrmVKI010::AfterNew()
{
    // append needs an open record set, so a New before any Search loads the list first.
    if (!cdsMain->isOpen())
        openPeriods();
    cdsMain->append();
    Memo1->clear();
    Edit4->clear();
    SetFieldMode(Edit1, fmEditable, false);
    // An empty key makes DoSave take the number from Edit1, as an insert does.
    m_key.clear();
    Edit1->setFocus();
}

void TfrmVKI010::AfterEdit()
{
    cdsMain->edit();
    // The number is remembered before editing and later used for the save, so the locked field's
    // text is never relied on.
    m_key = cdsMain->fieldAsString(QStringLiteral("SESSION_ID"));
    // The procedure tells new periods from changed ones by their number: a
    // changed number would make a second period, not change this one.
    SetFieldMode(Edit1, fmLocked, true);
    MaskEdit2->setFocus();
}

void TfrmVKI010::DoSave()
{
    // Editing saves under the remembered number; inserting uses the trimmed typed number.
    const QString session = State == stEdit ? m_key : Edit1->text().trimmed();
    if (session.isEmpty()) {
        ShowInfo(QStringLiteral("기수를 입력하세요.!"));
        Edit1->setFocus();
        return;
    }
    // The flags reject an empty text but accept zero, so "0" passes as a period number.
    if (!IsNumberText(session, ntRejectEmpty | ntAcceptZero)) {
        ShowInfo(QStringLiteral("기수는 숫자만 입력이 가능합니다.!"));
        Edit1->setFocus();
        return;
    }
    // Both dates must be valid; the first invalid field gets focus.
    for (QLineEdit* field : {MaskEdit2, MaskEdit3}) {
        if (dateOf(field).isEmpty()) {
            ShowInfo(QStringLiteral("날짜를 바르게 입력하십시오."));
            field->setFocus();
            return;
        }
    }
    // The duplicate check runs only for an insert, and a hit stops before the procedure is called.
    if (State == stInsert
        && RunQuery(QStringLiteral("SELECT 1 FROM VI010MS WHERE SESSION_ID = CAST(:P0 AS INTEGER)"), {session}).next()) {
        ShowInfo(QStringLiteral("이미 등록된 기수입니다.!"));
        Edit1->setFocus();
        return;
    }

    // The procedure takes the number, start date, end date, trimmed note, workstation IP and
    // employee number, in that order.
    const QString answer = Closing::Call(QStringLiteral("pr_v_calender"),
                                         {session, dateOf(MaskEdit2), dateOf(MaskEdit3),
                                          Memo1->toPlainText().trimmed(), Session::workstationIp, Session::empNo});
    // On failure the record set stays in insert or edit state and Done stays unset.
    if (!Closing::Succeeded(answer)) {
        Closing::ShowNotSaved(answer);
        return;
    }

    // The list shows the period as the database now holds it.
    const QVariantList row = RunQueryRow(kPeriodSql + QStringLiteral(" WHERE SESSION_ID = CAST(:P0 AS INTEGER)"), {session});
    // If the row is not found, value(i) yields null QVariants and the posted row is blank.
    const QStringList fields = {QStringLiteral("SESSION_ID"), QStringLiteral("ST_DATE"), QStringLiteral("ED_DATE"),
                                QStringLiteral("CLOSE_YN"), QStringLiteral("SUMMARY")};
    for (int i = 0; i < fields.size(); ++i)
        cdsMain->setValue(fields.at(i), row.value(i));
    cdsMain->post();
    // Unlocks the number field after a successful save.
    SetFieldMode(Edit1, fmEditable, true);
    showCurrentRow();
    RecordCount = cdsMain->recordCount();
    Done = true;
}

void TfrmVKI010::AfterCancel()
{
    // Drops a pending append or edit before the fields are restored from the current row.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    SetFieldMode(Edit1, fmEditable, true);
    if (State == stBrowse && cdsMain->isOpen() && !cdsMain->isEmpty())
        showCurrentRow();
}

void TfrmVKI010::DoDelete()
{
    // A declined confirmation still sets Done and returns without deleting.
    if (!ConfirmRowDelete(cdsMain)) {
        Done = true;
        return;
    }
    const QString session = cdsMain->fieldAsString(QStringLiteral("SESSION_ID"));
    if (cdsMain->fieldAsString(QStringLiteral("CLOSE_YN")) == QLatin1String("Y")) {
        ShowInfo(QStringLiteral("마감된 기수는 삭제하실수 없습니다.!"));
        return;
    }
    // Any day of the period closed in VI011DT blocks deletion, even when the period itself is
    // open.
    if (RunQuery(QStringLiteral("SELECT CLOSE_YN FROM VI011DT WHERE CLOSE_YN = 'Y' AND SESSION_ID = CAST(:P0 AS INTEGER)"),
                 {session})
            .next()) {
        ShowInfo(QStringLiteral("일자별 마감된 기수는 삭제하실수 없습니다.!"));
        return;
    }
    const QString answer =
        Closing::Call(QStringLiteral("pk_v_close.delete_period"), {session, Session::workstationIp, Session::empNo});
    if (!Closing::Succeeded(answer)) {
        Closing::ShowNotSaved(answer);
        return;
    }
    // The local row is removed only after the procedure reports success.
    cdsMain->deleteRecord();
    RecordCount = cdsMain->recordCount();
    Done = true;
}
