/*
 * Maintains the monthly fund plan: one row per fund code per month, holding an amount for each of
 * days 1 to 31 in columns named by DayColumn. The base maintenance class drives the flow through
 * DoSearch, AfterNew, AfterEdit, DoSave, AfterCancel and DoDelete. This class keeps the searched
 * month in m_month and the code being edited in m_oldCode. Browsing copies the current record into
 * the input panel through showCurrentRow. Saving writes the panel back with an insert or an update
 * inside the shared transaction, then reloads the saved row from the table.
 */
#include "screens/funds/VGI090.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/FieldMode.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include "screens/funds/FundsCommon.h"
#include <QDateEdit>
#include <QLineEdit>

using namespace FundsUi;

namespace {

// Builds "T1.FND_01_AMT, T1.FND_02_AMT, ..., T1.FND_31_AMT" for the select lists used by DoSearch
// and DoSave.
QString dayColumns()
{
    QStringList columns;
    for (int d = 1; d <= 31; ++d)
        columns << QStringLiteral("T1.") + TfrmVGI090::DayColumn(d);
    return columns.join(QStringLiteral(", "));
}

// COALESCE makes a null day count as 0. Without it, a single empty day would make the whole total
// null.
QString dayTotal()
{
    QStringList terms;
    for (int d = 1; d <= 31; ++d)
        terms << QStringLiteral("COALESCE(T1.%1, 0)").arg(TfrmVGI090::DayColumn(d));
    return terms.join(QStringLiteral(" + "));
}

}  // namespace

QString TfrmVGI090::DayColumn(int day)
{
    // Pads the day to two digits, so 7 gives FND_07_AMT. A day outside 1 to 31 gives an empty
    // name.
    return day >= 1 && day <= 31 ? QStringLiteral("FND_%1_AMT").arg(day, 2, 10, QLatin1Char('0')) : QString();
}

TfrmVGI090::TfrmVGI090(QWidget* parent) : TfrmZQI030(QStringLiteral("VGI090"), parent)
{
    setWindowTitle(QStringLiteral("월 자금계획(VGI090)"));
    dtpMonth = Form::NewDateEdit(panSearch, QStringLiteral("dtpFND_USG_YM"));
    Form::Row{Form::Field(QStringLiteral("자금계획 월"), dtpMonth), Form::Stretch()}.attachTo(panSearch);

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain,
                                  {GridColumn(QStringLiteral("FND_USG_CD"), QStringLiteral("자금코드"), 80),
                                   GridColumn(QStringLiteral("FND_USG_NM"), QStringLiteral("자금코드 명"), 180),
                                   GridColumn(QStringLiteral("FND_TOT_AMT"), QStringLiteral("합계금액"), 110)});

    edtFndUsgCd = Form::NewEdit(panInput, QStringLiteral("edtFND_USG_CD"), 4);
    edtFndUsgCd->setMaximumWidth(60);
    pbtFndUsgCd = MasterUi::NewLookup(panInput, QStringLiteral("pbtFND_USG_CD"),
                                      QStringLiteral("SELECT FND_USG_CD, FND_USG_NM FROM VG005MS ORDER BY FND_USG_CD"),
                                      QStringLiteral("SELECT FND_USG_CD, FND_USG_NM FROM VG005MS\n"
                                                     " WHERE (FND_USG_CD LIKE :cd || '%' OR UPPER(FND_USG_NM) LIKE '%' || UPPER(:cd) || '%')\n"
                                                     " ORDER BY FND_USG_CD"),
                                      {QStringLiteral("자금코드"), QStringLiteral("자금코드 명")}, edtFndUsgCd);
    edtFndUsgNm = MasterUi::NewNameField(panInput, QStringLiteral("edtFND_USG_NM"));
    edtTotal = MasterUi::NewNameField(panInput, QStringLiteral("edtFND_TOT_AMT"));
    edtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Form::Grid days;
    // edtDay is indexed from zero, so day d lives at index d - 1.
    for (int d = 1; d <= 31; ++d) {
        edtDay[d - 1] = Form::NewEdit(panInput, QStringLiteral("edtFND_%1_AMT").arg(d, 2, 10, QLatin1Char('0')), 19);
        edtDay[d - 1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Sixteen rows of two columns: row r pairs day r + 1 with day r + 17. So row 0 holds days 1
    // and 17, row 14 holds days 15 and 31, and row 15 holds day 16 alone.
    for (int r = 0; r < 16; ++r) {
        QList<Form::Item> cells{Form::Field(QStringLiteral("%1일계획").arg(r + 1, 2, 10, QLatin1Char('0')), edtDay[r])};
        if (r + 17 <= 31)
            cells << Form::Field(QStringLiteral("%1일계획").arg(r + 17, 2, 10, QLatin1Char('0')), edtDay[r + 16]);
        days.addRow(cells);
    }
    Form::Column{Form::Grid{{Form::Field(QStringLiteral("자금코드"), Form::Row{edtFndUsgCd, pbtFndUsgCd, edtFndUsgNm})}}.stretchColumn(1),
                 days.spacing(3),
                 Form::Grid{{Form::Field(QStringLiteral("합계금액"), edtTotal)}}.stretchColumn(1), Form::Stretch()}
        .margins(6)
        .attachTo(panInput);

    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();
    // Each move in the record set repaints the input panel through rowChange.
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVGI090::rowChange);
    connect(pbtFndUsgCd, &TPopupBtn::clicked, this, [this] {
        // When the popup returns no selection and is not running a link search, the stale name is
        // cleared.
        if (!MasterUi::TakeLookup(pbtFndUsgCd, edtFndUsgCd, edtFndUsgNm) && !pbtFndUsgCd->inLinkSearch())
            edtFndUsgNm->clear();
    });
}

int TfrmVGI090::monthDays() const
{
    // For example, m_month "202402" gives 2024-02-01 and 29 days. Before the first search m_month
    // is empty, the date is invalid, and all 31 days count.
    const QDate first = QDate::fromString(m_month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return first.isValid() ? first.daysInMonth() : 31;
}

void TfrmVGI090::DoSearch()
{
    // The month is fixed here, so monthDays, DoSave and the reload use the searched month even if
    // the picker changes afterwards.
    m_month = dtpMonth->date().toString(QStringLiteral("yyyyMM"));
    cdsMain->open(QStringLiteral("SELECT T1.FND_USG_YM, T1.FND_USG_CD, T2.FND_USG_NM, ") + dayColumns() + QStringLiteral(",\n       ")
                      + dayTotal() + QStringLiteral(" FND_TOT_AMT\n"
                                                    "  FROM VG090MS T1 LEFT JOIN VG005MS T2 ON T1.FND_USG_CD = T2.FND_USG_CD\n"
                                                    " WHERE T1.FND_USG_YM = :P0\n"
                                                    " ORDER BY T1.FND_USG_CD"),
                  {m_month});
    SetNumberFormats(*cdsMain);
    // RecordCount is refreshed for the base class after every search, save and delete.
    RecordCount = cdsMain->recordCount();
    showCurrentRow();
    RefreshButtons();
}

void TfrmVGI090::RefreshButtons()
{
    TfrmZQI030::RefreshButtons();
    // days the searched month lacks take nothing
    const int days = monthDays();
    // For example, a searched April greys day 31, while days 1 to 30 stay editable.
    for (int d = 1; d <= 31; ++d)
        SetFieldMode(edtDay[d - 1], d <= days ? fmEditable : fmGreyed, d <= days);
}

void TfrmVGI090::rowChange()
{
    // Outside browse mode the panel holds the user's edits, so scrolling must not overwrite them.
    if (State == stBrowse)
        showCurrentRow();
}

void TfrmVGI090::showCurrentRow()
{
    // Blank fields are shown when there are no rows, or while a row is being edited.
    const bool any = cdsMain->isOpen() && !cdsMain->isEmpty() && !cdsMain->isEditing();
    edtFndUsgCd->setText(any ? cdsMain->fieldAsString(QStringLiteral("FND_USG_CD")) : QString());
    edtFndUsgNm->setText(any ? cdsMain->fieldAsString(QStringLiteral("FND_USG_NM")) : QString());
    for (int d = 1; d <= 31; ++d)
        edtDay[d - 1]->setText(any ? cdsMain->displayText(DayColumn(d)) : QString());
    showTotal();
}

void TfrmVGI090::showTotal()
{
    qint64 total = 0;
    // Negative amounts add nothing, so days holding 100, -5 and 200 show a total of 300.
    for (QLineEdit* e : edtDay)
        total += std::max<qint64>(AmountOf(e->text()), 0);
    edtTotal->setText(AmountText(total));
}

void TfrmVGI090::FieldExit(QWidget* control)
{
    TfrmZQI030::FieldExit(control);
    // Nothing is looked up or totalled while merely browsing.
    if (State != stEdit && State != stInsert)
        return;
    // A typed code is resolved to its name through the lookup's link search, and leaving any day
    // field recomputes the total.
    if (control == edtFndUsgCd && !edtFndUsgCd->text().trimmed().isEmpty())
        pbtFndUsgCd->LinkSearch();
    else if (std::find(edtDay.begin(), edtDay.end(), control) != edtDay.end())
        showTotal();
}

void TfrmVGI090::AfterNew()
{
    // A search runs first when nothing is open, so that there is a record set to append to.
    if (!cdsMain->isOpen())
        DoSearch();
    cdsMain->append();
    edtFndUsgCd->clear();
    edtFndUsgNm->clear();
    for (QLineEdit* e : edtDay)
        e->clear();
    showTotal();
    // A new row has no prior key, so the stored old code is cleared.
    m_oldCode.clear();
    edtFndUsgCd->setFocus();
}

void TfrmVGI090::AfterEdit()
{
    // The code is captured before editing because it is part of the key and may be changed. The
    // update finds the stored row by this old code.
    m_oldCode = cdsMain->fieldAsString(QStringLiteral("FND_USG_CD"));
    cdsMain->edit();
    edtFndUsgCd->setFocus();
}

void TfrmVGI090::DoSave()
{
    const QString code = edtFndUsgCd->text().trimmed();
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("자금코드가 입력되지 않았습니다."), QStringLiteral("입력오류"), 1);
        edtFndUsgCd->setFocus();
        return;
    }
    const int days = monthDays();
    // Parameter order: :P0 is the month, :P1 the code, :P2 to :P32 days 1 to 31, :P33 the
    // workstation, :P34 the employee number, and :P35 the old code.
    QVariantList values{m_month, code};
    for (int d = 1; d <= 31; ++d) {
        QLineEdit* e = edtDay[d - 1];
        const qint64 amount = AmountOf(e->text());
        // Only days within the month that hold text are checked. A negative amount there stops the
        // save and puts focus on that day.
        if (d <= days && !e->text().trimmed().isEmpty() && amount < 0) {
            ShowInfo(QStringLiteral("금액을 바르게 입력하십시오."));
            e->setFocus();
            return;
        }
        // Blank days and days past the month's end are sent as an empty QString, so April's day 31
        // never stores an amount.
        values << (d <= days && !e->text().trimmed().isEmpty() ? QString::number(amount) : QString());
    }
    values << Session::workstationIp << Session::empNo << m_oldCode;
    QStringList columns, binds, sets;
    for (int d = 1; d <= 31; ++d) {
        columns << DayColumn(d);
        // Day d binds to :P(d + 1), so day 1 is :P2 and day 31 is :P32.
        binds << QStringLiteral("CAST(:P%1 AS NUMERIC)").arg(d + 1);
        sets << QStringLiteral("%1 = CAST(:P%2 AS NUMERIC)").arg(DayColumn(d)).arg(d + 1);
    }
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    if (State == stInsert) {
        ExecSql(QStringLiteral("INSERT INTO VG090MS (FND_USG_YM, FND_USG_CD, %1, U_DATE, U_IP, U_EMP_NO)\n"
                               "VALUES (:P0, :P1, %2, LOCALTIMESTAMP(0), :P33, :P34)")
                    .arg(columns.join(QStringLiteral(", ")), binds.join(QStringLiteral(", "))),
                values.mid(0, 35));
    } else {
        // The update can rename the code: it matches the stored row by the old code in :P35 and
        // sets the new code from :P1.
        ExecSql(QStringLiteral("UPDATE VG090MS SET FND_USG_CD = :P1, %1,\n"
                               "       U_DATE = LOCALTIMESTAMP(0), U_IP = :P33, U_EMP_NO = :P34\n"
                               " WHERE FND_USG_YM = :P0 AND FND_USG_CD = :P35")
                    .arg(sets.join(QStringLiteral(", "))),
                values);
    }
    tx.commit();
    // The saved row is read back under its new code, so the grid shows the stored values and a
    // recomputed total.
    PostStoredRow(cdsMain,
                  QStringLiteral("SELECT T1.FND_USG_YM, T1.FND_USG_CD, T2.FND_USG_NM, ") + dayColumns() + QStringLiteral(", ")
                      + dayTotal()
                      + QStringLiteral(" FND_TOT_AMT\n"
                                       "  FROM VG090MS T1 LEFT JOIN VG005MS T2 ON T1.FND_USG_CD = T2.FND_USG_CD\n"
                                       " WHERE T1.FND_USG_YM = :P0 AND T1.FND_USG_CD = :P1"),
                  {m_month, code});
    m_oldCode.clear();
    RecordCount = cdsMain->recordCount();
    // Done is set only after a save completes; the earlier validation returns leave it unset.
    Done = true;
}

void TfrmVGI090::AfterCancel()
{
    // Cancel is called only when the record set is open and a row is being edited.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    m_oldCode.clear();
    showCurrentRow();
}

void TfrmVGI090::DoDelete()
{
    // The delete is keyed on the current record's stored month and code, not on the panel fields.
    if (ConfirmRowDelete(cdsMain)) {
        DeleteCurrentRow(cdsMain, {QStringLiteral("DELETE FROM VG090MS WHERE FND_USG_YM = :P0 AND FND_USG_CD = :P1")},
                         {cdsMain->fieldAsString(QStringLiteral("FND_USG_YM")), cdsMain->fieldAsString(QStringLiteral("FND_USG_CD"))});
        RecordCount = cdsMain->recordCount();
        showCurrentRow();
    }
    // Done is set whether or not the user confirmed the delete.
    Done = true;
}
