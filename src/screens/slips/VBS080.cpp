/*
 * A read-only list of confirmed slips whose confirmation date lies in a chosen range, built on the
 * TfrmZZI020 screen frame. The constructor hides the editing and record-navigation buttons, adds
 * an Excel button with a Ctrl+F11 hotkey, and builds the date range row and the grid's columns. A
 * search closes the record set, runs the frame's search, then reopens the record set through
 * SlipLines::statement with the two dates. Cancel runs the frame's cancel and then closes the
 * grid. Excel exports the grid as it is shown.
 */
#include "screens/slips/VBS080.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "framework/GridSheet.h"
#include "framework/MaintenanceCore.h"
#include "grid/DataGrid.h"
#include "grid/GridExport.h"
#include "grid/RecordSet.h"
#include "screens/slips/SlipLines.h"
#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
const QString kTitle = QStringLiteral("확정전표 내역");
}  // namespace

TfrmVBS080::TfrmVBS080(QWidget* parent) : TfrmZZI020(QStringLiteral("VBS080"), parent)
{
    setWindowTitle(kTitle + QStringLiteral("(VBS080)"));
    // A list to read and export: nothing is added, deleted or saved here.
    bbtAdd->hide();
    bbtDelete->hide();
    bbtSave->hide();
    // The record-navigation buttons go as well, since the list is only scrolled.
    for (QToolButton* b : {sbtFirst, sbtPrior, sbtNext, sbtLast})
        b->hide();
    bbtExcel = addStripButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"), bbtSave);
    // The button and the hotkey both call bbtExcelClick, so each export takes the same path.
    connect(bbtExcel, &QPushButton::clicked, this, [this] { bbtExcelClick(); });
    addHotkey(QKeySequence(Qt::CTRL | Qt::Key_F11), [this] { bbtExcelClick(); });

    dtpFConfDate = Form::NewDateEdit(panSearch, QStringLiteral("dtpFConfDate"));
    dtpEConfDate = Form::NewDateEdit(panSearch, QStringLiteral("dtpEConfDate"));
    LinkDateRange(dtpFConfDate, dtpEConfDate);
    Form::Row{Form::Field(QStringLiteral("확정일자"), dtpFConfDate), Form::Label(QStringLiteral("~")), dtpEConfDate,
              Form::Stretch()}
        .attachTo(panSearch);

    // The slip number leads, the shared slip-line columns follow, and the two dates close the row;
    // SlipLines::setColumnGroups then groups the shared part.
    QList<GridColumn> columns{GridColumn(QStringLiteral("SLIP_NO"), QStringLiteral("전표번호"), 76)};
    columns << SlipLines::columns();
    columns << GridColumn(QStringLiteral("SLIP_DATE"), QStringLiteral("작성일자"), 82)
            << GridColumn(QStringLiteral("CONF_DATE"), QStringLiteral("확정일자"), 82);
    rgrGrid->setColumns(columns);
    SlipLines::setColumnGroups(rgrGrid);
    gridTakesDataArea();
}

void TfrmVBS080::bbtSearchClick()
{
    requireActive(bbtSearch);
    // The grid is closed before the frame's search, so the old rows never stay beside the new
    // search conditions.
    cdsGrid->close();
    TfrmZZI020::bbtSearchClick();
    // The same date condition is passed twice, once bare and once with the Z. prefix. Both copies
    // bind P0 and P1, which are sent as ISO yyyy-MM-dd text and cast to DATE on the server, so
    // both ends of the range are inclusive.
    const QString range = QStringLiteral("CONF_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)");
    cdsGrid->open(SlipLines::statement(range, QStringLiteral("Z.") + range, QStringLiteral("A.SLIP_NO, A.SLIP_SEQ_NO")),
                  {dtpFConfDate->date().toString(Qt::ISODate), dtpEConfDate->date().toString(Qt::ISODate)});
    // Number formats are set again after each open, because the record set's fields are new each
    // time.
    SetNumberFormats(*cdsGrid);
}

void TfrmVBS080::bbtCancelClick()
{
    TfrmZZI020::bbtCancelClick();
    cdsGrid->close();
}

XlsExportResult TfrmVBS080::bbtExcelClick()
{
    // The hourglass shows for the whole export and is restored when the guard leaves scope; the
    // status line is cleared first.
    const HourglassCursor hourglass;
    ShowStatus(QString());
    requireActive(bbtExcel);
    return ExportGridSheet(rgrGrid, kTitle, this);
}
