#pragma once
#include "common/ExportSource.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;
class QWidget;

// Result grids are saved as spreadsheet files that every spreadsheet program
// opens, without any installed: an Office Open XML workbook (.xlsx, written
// by libxlsxwriter) or an Excel 97 workbook (.xls: a BIFF8 workbook stream of
// ours in libgsf's OLE2 compound document). The user chooses the kind in the
// save dialog.
//
// Sheet layout: row 0 column 0 the header text, row 1 empty, row 2 the column
// captions, data from row 3, one source row per sheet row, every column of the
// source (hidden ones too) in order. The three rows above the data stay in
// view, the columns are as wide as their widest cell. Numbers are number
// cells, whole ones shown with thousands separators; in a .xlsx dates and
// timestamps are date cells, in a .xls they are texts as shown.
enum class XlsExportResult {
    Written,          // the file was written (whether or not it was then opened)
    NothingToExport,  // no result yet
    NoFileName,       // the save dialog was cancelled
    NotOverwritten,   // the user kept the existing file
    TooLarge,         // more rows or columns than a sheet of the chosen kind holds
    Failed,           // the file could not be created or written
};

// Which texts the dialogs and messages use.
enum class XlsDialogStyle {
    // The library export and the inquiry screens: an overwrite box captioned
    // "덮어쓰기", an open box captioned "Excel", a save-error box "저장오류".
    Library,
    // The search-and-print screens' grid export: the application's plain
    // Yes/No questions and error box.
    GridQuery,
};

struct XlsExportOptions {
    QString proposedFileName;  // the save dialog's proposal
    QString sheetHeader;       // row 0
    XlsDialogStyle style = XlsDialogStyle::Library;
    // When set, the notices "no result" and "no file name" go here (a
    // screen's status bar) instead of message boxes.
    std::function<void(const QString&)> showStatus;
    // Overrides the source's own cell rule.
    std::optional<XlsCellRule> cellRule;
    QWidget* parent = nullptr;
};

namespace Xls {

enum class SheetFormat { Xlsx, Xls };

// Data starts at sheet row 3. A .xls sheet ends at row 65,535; the rows of
// the last numbers are left free, as they always were.
inline constexpr int kMaxDataRows = 65532;
inline constexpr int kMaxColumns = 256;
// A .xlsx sheet ends at row 1,048,575 and column 16,383.
inline constexpr int kMaxXlsxDataRows = 1048576 - 3;
inline constexpr int kMaxXlsxColumns = 16384;
// Rows above the data that stay in view: header, empty row, captions.
inline constexpr int kHeaderRows = 3;
// Widest column, in characters.
inline constexpr int kMaxColumnWidth = 60;

int maxDataRows(SheetFormat format);
int maxColumns(SheetFormat format);

// Messages of the export.
inline const QString kNoResult = QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오.");
inline const QString kNoFileName = QStringLiteral("저장할 파일 이름을 지정하지 않았습니다.");
inline const QString kCannotSave = QStringLiteral("Excel 파일로 저장할 수 없습니다.");
// The save dialog's file types, the first one proposed.
inline const QString kXlsxFilter = QStringLiteral("Excel 통합 문서 (*.xlsx)");
inline const QString kXlsFilter = QStringLiteral("Excel 97-2003 통합 문서 (*.xls)");
QString saveFilters();
// The kind a filter of the save dialog stands for (.xlsx for anything else).
SheetFormat formatOfFilter(const QString& filter);
QString tooManyRowsText(int rows, int limit = kMaxDataRows);
QString tooManyColumnsText(int columns, int limit = kMaxColumns);

// name with its extension replaced by the kind's (".xlsx", ".xls") unless it
// already is that in any letter case; a name without extension gets it
// appended.
QString forceExtension(const QString& fileName, SheetFormat format);

// Writes the whole sheet of source to path: the pass over the source
// (beginPass ... endPass, also on failure), header, captions, cells. The file
// is replaced only when complete. Returns false when writing failed; errors
// of the source propagate (and leave no file).
bool writeSheet(const QString& path, SheetFormat format, ExportSource& source, const QString& header,
                XlsCellRule rule);

}  // namespace Xls

// The library export: title is the proposed file name and the sheet header.
XlsExportResult ExportToXls(ExportSource& source, const QString& title);
XlsExportResult ExportToXls(ExportSource& source, const XlsExportOptions& options);

// Runs sql (through RunQuery, on the shared connection) and exports every row
// it returns, with the field names as column headers. Statement errors raise
// before any dialog is shown.
XlsExportResult ExportSqlToXls(const QString& sql, const QVariantList& params, const XlsExportOptions& options);
