/*
 * Exports a data grid to a spreadsheet through the grid-query dialog, with the title as proposed
 * file name and sheet header.
 */
#include "framework/GridSheet.h"
#include "grid/GridExport.h"

XlsExportResult ExportGridSheet(DataGrid* grid, const QString& title, QWidget* parent)
{
    DataGridExportSource source(grid, XlsCellRule::FieldKind);
    XlsExportOptions options;
    options.proposedFileName = title;
    options.sheetHeader = title;
    options.style = XlsDialogStyle::GridQuery;
    options.parent = parent;
    return ExportToXls(source, options);
}
