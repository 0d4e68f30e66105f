#pragma once
#include "common/XlsExport.h"
#include <QString>

class DataGrid;
class QWidget;

// A result grid to a spreadsheet through the inquiry lists' dialog: each cell
// as its field's kind, the title proposed as file name and written over the
// sheet.
XlsExportResult ExportGridSheet(DataGrid* grid, const QString& title, QWidget* parent);
