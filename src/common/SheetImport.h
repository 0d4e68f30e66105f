#pragma once
#include "common/AppErrors.h"
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// Reads the first worksheet of a spreadsheet file row by row as text cells,
// for screens that take rows from a file users keep in a spreadsheet
// program. The kind is told by the file's first bytes, not by its name:
//   - Office Open XML workbooks (.xlsx) through the zip reader and Qt's XML
//     stream reader: the sheet's XML is read as it unpacks, never whole;
//   - Excel 97 workbooks (.xls) through FreeXL, in a child process
//     (tvsheetxls) under limits of memory and time: FreeXL misreads some
//     crafted files, and whatever it does there, the client only sees a
//     refused file.
//
// No file can make the reader take unbounded memory or time: a cell or row
// beyond the sheet's limits (1,048,576 rows, 16,384 columns), a zip part that
// unpacks beyond 256 MB or at more than 100 times its packed size, and a
// damaged file are refused with a SheetError naming what was wrong.
//
// Cells come as stored, without formatting: texts as they are, whole numbers
// without a decimal part ("100001"), other numbers in their shortest form.
// Dates of a binary workbook read "YYYY-MM-DD"; an Open XML workbook keeps
// dates as numbers, and they come as such.
namespace SheetImport {

// A file that cannot be read as a spreadsheet.
class SheetError : public AppError {
public:
    using AppError::AppError;
    QString kindName() const override { return QStringLiteral("ESheetError"); }
};

inline constexpr qint64 kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
inline constexpr qint64 kMaxPartBytes = qint64(256) << 20;
inline constexpr int kMaxPackRatio = 100;

// Gets each row that has a cell with text: its 1-based number and its cells
// from column A to the last non-empty one. Returns false to stop reading.
using RowHandler = std::function<bool(qint64 row, const QStringList& cells)>;
// Told now and then how far the reading is (done of total, in a unit of the
// reader's). Returns false to stop reading.
using ProgressHandler = std::function<bool(qint64 done, qint64 total)>;

// Reads the first sheet of the file at path. Returns false when a handler
// stopped it, true when every row was read. Raises SheetError naming the
// file when it is missing, not a workbook of either kind, damaged, or beyond
// a limit.
bool ReadFirstSheet(const QString& path, const RowHandler& onRow, const ProgressHandler& onProgress = {});

// The Open XML reader over any device (name is what messages call it).
bool ReadXlsx(QIODevice* device, const QString& name, const RowHandler& onRow, const ProgressHandler& onProgress = {});

// "A", "B", ... "Z", "AA": the column letters of a 1-based column number.
QString ColumnLetters(int column);

// The child process's program (tvsheetxls): beside the running program, or
// where the build put it.
QString XlsReaderProgram();

}  // namespace SheetImport
