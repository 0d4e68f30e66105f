#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// An Excel 97 workbook of one sheet: the BIFF8 workbook stream (globals with
// the code page, fonts, cell formats, the sheet's bound-sheet record and the
// shared strings, then the sheet) inside an OLE2 compound document. The
// stream is ours; the compound document is libgsf's.
//
// Cells are given row by row; texts go to the shared-string table, numbers
// as 64-bit doubles, whole numbers shown with thousands separators.
namespace Xls {

// Columns 0 to 255 (rows are 16-bit numbers, 0 to 65,535).
inline constexpr int kMaxColumnsOfFormat = 256;
// A cell text of a spreadsheet program holds at most this many characters.
inline constexpr int kMaxCellText = 32767;
// What the beginning-of-file records say: BIFF8 as Excel 97 writes it.
inline constexpr quint16 kBiff8 = 0x0600;
inline constexpr quint16 kBuild = 0x0DBB;
inline constexpr quint16 kBuildYear = 0x07CC;
inline constexpr quint16 kCodePage = 949;
// Longest record body of the format; longer data continues in CONTINUE records.
inline constexpr int kMaxRecordData = 8224;

class Biff8Workbook {
public:
    Biff8Workbook();

    void text(int row, int column, const QString& text);
    // grouped: shown with thousands separators ("#,##0").
    void number(int row, int column, double value, bool grouped);
    // Column width in characters (CP949 bytes of the widest cell).
    void setColumnWidths(const QList<int>& widths) { m_widths = widths; }
    // The rows above the data stay in view when the sheet scrolls.
    void setFrozenRows(int rows) { m_frozenRows = rows; }

    // The workbook stream: globals, then the sheet of rows x columns.
    QByteArray workbookStream(int rows, int columns) const;
    // The stream inside a compound document; empty when libgsf failed.
    QByteArray compoundDocument(int rows, int columns) const;

private:
    QByteArray m_cells;
    QHash<QString, quint32> m_stringIndex;
    QList<QString> m_strings;
    quint32 m_textCells = 0;
    QList<int> m_widths;
    int m_frozenRows = 0;
};

}  // namespace Xls
