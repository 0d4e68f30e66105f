/*
 * Closes and reopens the months and days of a chosen fiscal period. A combo lists the periods.
 * Search loads the months from VI011MS, and every move in the month grid loads that month's days
 * from VI011DT. A double-click on the CLOSE_YN cell of either grid sends the flipped flag to
 * pk_v_close.set_day or set_month. On success, reloadLists reads both lists again and refreshes
 * the seal strip. The screen edits nothing itself; every change goes through the database
 * procedures.
 */
#include "screens/closing/VKI020.h"
#include "common/AppErrors.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/closing/ClosingCalls.h"
#include "screens/closing/SealView.h"
#include <QComboBox>
#include <QDate>
#include <QPushButton>

namespace {

// Names the flag column and is also compared with each grid's current field, so only a
// double-click on that cell acts.
const QString kClosedField = QStringLiteral("CLOSE_YN");

// Builds a read-only grid of three columns; only the first column, month or day, differs between
// the two grids.
DataGrid* newFlagGrid(QWidget* parent, RecordSet* set, const QString& name, const QString& field,
                      const QString& caption)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setEditable(false);
    grid->setColumns({GridColumn(field, caption, 70), GridColumn(kClosedField, QStringLiteral("마감여부"), 70),
                      GridColumn(QStringLiteral("U_DATE"), QStringLiteral("마감일자"), 150)});
    grid->setRecordSet(set);
    return grid;
}

// "Y" becomes "N"; anything else, including "N" or empty, becomes "Y".
QString flipped(const QString& flag)
{
    return flag == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
}

}  // namespace

TfrmVKI020::TfrmVKI020(QWidget* parent) : TfrmZQI030(QStringLiteral("VKI020"), parent)
{
    setWindowTitle(QStringLiteral("월/일 마감(VKI020)"));

    ComboBox1 = new QComboBox(panSearch);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(80);
    Form::Row{Form::Field(QStringLiteral("기수"), ComboBox1), Form::Stretch()}.attachTo(panSearch);

    cdsMonth = new RecordSet(this);
    cdsMonth->setObjectName(QStringLiteral("cdsMonth"));
    cdsDay = new RecordSet(this);
    cdsDay->setObjectName(QStringLiteral("cdsDay"));
    RealDBGrid2 = newFlagGrid(panDisp, cdsMonth, QStringLiteral("RealDBGrid2"), QStringLiteral("Y_MONTH"),
                              QStringLiteral("월"));
    RealDBGrid1 = newFlagGrid(panDisp, cdsDay, QStringLiteral("RealDBGrid1"), QStringLiteral("DAY"),
                              QStringLiteral("일"));
    sealStrip = new SealStrip;
    sealStrip->setObjectName(QStringLiteral("sealStrip"));
    Form::Column{Form::Row{RealDBGrid2, RealDBGrid1}, sealStrip}.attachTo(panDisp);
    panInput->hide();

    // Only Search, Cancel and Close: the lists change by double-clicks.
    for (QPushButton* b : {bbtSave, bbtAdd, bbtEdit, bbtDelete, bbtPrint, bbtPreview, bbtExcel})
        b->hide();

    connect(cdsMonth, &RecordSet::afterScroll, this, &TfrmVKI020::RealDBGrid2RowChange);
    connect(RealDBGrid2, &DataGrid::recordDoubleClicked, this, &TfrmVKI020::RealDBGrid2DblClick);
    connect(RealDBGrid1, &DataGrid::recordDoubleClicked, this, &TfrmVKI020::RealDBGrid1DblClick);

    // Periods are read only here, so a period registered while this screen is open appears only
    // after the screen is opened again.
    fillPeriods();
}

// The periods newest first; the one chosen is the period of today (the
// newest when today lies in none), so the screen opens where the work is.
void TfrmVKI020::fillPeriods()
{
    // The second column is true when today falls within ST_DATE and ED_DATE inclusive; today is
    // passed as an ISO date.
    QSqlQuery query = RunQuery(QStringLiteral(
        "SELECT SESSION_ID, CAST(:P0 AS DATE) BETWEEN ST_DATE AND ED_DATE FROM VI010MS ORDER BY SESSION_ID DESC"),
        {QDate::currentDate().toString(Qt::ISODate)});
    int current = -1;
    while (query.next()) {
        // Only the first match counts, and the rows come in descending order. With periods 3, 2
        // and 1 and today inside period 2, current becomes index 1. If periods overlap, the higher
        // number wins.
        if (current < 0 && query.value(1).toBool())
            current = ComboBox1->count();
        ComboBox1->addItem(query.value(0).toString());
    }
    // With no match, the newest period at index 0 is chosen; an empty combo gets -1.
    ComboBox1->setCurrentIndex(current >= 0 ? current : (ComboBox1->count() > 0 ? 0 : -1));
}

QString TfrmVKI020::period() const
{
    return ComboBox1->currentText();
}

// --- lists ------------------------------------------------------------------------------

void TfrmVKI020::DoSearch()
{
    // Without any period nothing is loaded and the buttons are left as they were.
    if (ComboBox1->count() == 0) {
        ShowInfo(QStringLiteral("기수를 먼저 등록해 주세요.!"));
        return;
    }
    openMonths();
    sealStrip->refresh();
    RecordCount = cdsMonth->recordCount();
    RefreshButtons();
    // Today's month and day, when the period holds them.
    const QDate today = QDate::currentDate();
    // Locating today's month moves the month cursor, which fires RealDBGrid2RowChange and opens
    // that month's days; only then can the day be located. Both locates match only when the stored
    // values use the yyyyMM and two-digit day forms built here.
    if (cdsMonth->locate(QStringLiteral("Y_MONTH"), today.toString(QStringLiteral("yyyyMM"))) && cdsDay->isOpen())
        cdsDay->locate(QStringLiteral("DAY"), today.toString(QStringLiteral("dd")));
}

void TfrmVKI020::openMonths()
{
    // U_DATE is shown only for closed months; an open month shows a blank date.
    cdsMonth->open(QStringLiteral("SELECT Y_MONTH, CLOSE_YN,\n"
                                  "       CASE WHEN CLOSE_YN = 'Y' THEN U_DATE END AS U_DATE\n"
                                  "  FROM VI011MS\n"
                                  " WHERE SESSION_ID = CAST(:P0 AS INTEGER)\n"
                                  " ORDER BY Y_MONTH"),
                   {period()});
}

void TfrmVKI020::RealDBGrid2RowChange()
{
    // Outside browse state, month moves do not reload the days.
    if (State != stBrowse || !cdsMonth->isOpen())
        return;
    // An empty month list closes the day list, so no stale days stay on screen.
    if (cdsMonth->isEmpty()) {
        cdsDay->close();
        return;
    }
    cdsDay->open(QStringLiteral("SELECT DAY, CLOSE_YN,\n"
                                "       CASE WHEN CLOSE_YN = 'Y' THEN U_DATE END AS U_DATE\n"
                                "  FROM VI011DT\n"
                                " WHERE SESSION_ID = CAST(:P0 AS INTEGER)\n"
                                "   AND Y_MONTH = :P1\n"
                                " ORDER BY DAY"),
                 {period(), cdsMonth->fieldAsString(QStringLiteral("Y_MONTH"))});
    // After a month move, RecordCount holds the number of days, not months.
    RecordCount = cdsDay->recordCount();
    RefreshButtons();
}

void TfrmVKI020::reloadLists()
{
    // The keys are saved first because reopening the months moves the cursor to the first month,
    // and the day list reopens for that month.
    const QString month = cdsMonth->fieldAsString(QStringLiteral("Y_MONTH"));
    const QString day = cdsDay->isOpen() ? cdsDay->fieldAsString(QStringLiteral("DAY")) : QString();
    openMonths();
    sealStrip->refresh();
    // Locating the saved month fires the row change again, reopening that month's days before the
    // saved day is located.
    if (!month.isEmpty())
        cdsMonth->locate(QStringLiteral("Y_MONTH"), month);
    if (!day.isEmpty() && cdsDay->isOpen())
        cdsDay->locate(QStringLiteral("DAY"), day);
}

// --- closing -----------------------------------------------------------------------------

void TfrmVKI020::RealDBGrid1DblClick()
{
    // Acts only in browse state, on a day row, and only when the double-click falls on the
    // CLOSE_YN cell.
    if (State != stBrowse || !cdsDay->isOpen() || cdsDay->isEmpty() || RealDBGrid1->currentField() != kClosedField)
        return;
    const QString answer = Closing::Call(
        QStringLiteral("pk_v_close.set_day"),
        {period(), cdsMonth->fieldAsString(QStringLiteral("Y_MONTH")), cdsDay->fieldAsString(QStringLiteral("DAY")),
         flipped(cdsDay->fieldAsString(kClosedField)), Session::workstationIp, Session::empNo});
    if (!Closing::Succeeded(answer)) {
        Closing::ShowNotSaved(answer);
        return;
    }
    // Lists are reloaded only after success, so every flag shown comes from the database; a
    // failure leaves the lists as they were.
    reloadLists();
}

void TfrmVKI020::RealDBGrid2DblClick()
{
    if (State != stBrowse || !cdsMonth->isOpen() || cdsMonth->isEmpty()
        || RealDBGrid2->currentField() != kClosedField)
        return;
    // closeYn is the new value. "N" means reopening a closed month, which asks for confirmation
    // first; closing asks nothing.
    const QString closeYn = flipped(cdsMonth->fieldAsString(kClosedField));
    if (closeYn == QLatin1String("N") && !AskYesNo(QStringLiteral("마감된 월을 해제하시겠습니까?")))
        return;
    const QString failed = QStringLiteral("월마감 작업중 오류가 발생하였습니다. 다시작업 하세요.!");
    QString answer;
    try {
        // The busy cursor lives only inside the try, so it is restored before any message box
        // appears.
        const HourglassCursor busy;
        answer = Closing::Call(QStringLiteral("pk_v_close.set_month"),
                               {period(), cdsMonth->fieldAsString(QStringLiteral("Y_MONTH")), closeYn,
                                Session::workstationIp, Session::empNo});
    } catch (const ServerError&) {
        // Rolled back with the flags; the month is as it was.
        ShowInfo(failed);
        return;
    } catch (const DatabaseError&) {
        ShowInfo(failed);
        return;
    }
    if (!Closing::Succeeded(answer)) {
        // The procedure's own answer is appended below the fixed message.
        ShowInfo(failed + QStringLiteral("\r\r에러내용:\r") + answer);
        return;
    }
    reloadLists();
}
