#pragma once
#include <QList>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class QDate;
class QDateTime;

// An Office Open XML workbook of one sheet, written by libxlsxwriter in its
// constant-memory mode: rows go to the file as they are given (in order),
// so a sheet of a million rows needs no more memory than one of ten.
namespace Xlsx {

// A cell text holds at most this many characters.
inline constexpr int kMaxCellText = 32767;

class Workbook {
public:
    // Creates the file at path (its content is complete only after finish()).
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool ok() const { return m_ok; }
    void text(int row, int column, const QString& text);
    // grouped: shown with thousands separators ("#,##0").
    void number(int row, int column, double value, bool grouped);
    void date(int row, int column, const QDate& date);
    void timestamp(int row, int column, const QDateTime& timestamp);
    // Column widths in characters; the rows above the data stay in view.
    void setColumnWidths(const QList<int>& widths);
    void setFrozenRows(int rows);
    // Writes the rest of the file and closes it; false when anything failed.
    bool finish();

private:
    void check(int error);
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_grouped = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_timestamp = nullptr;
    bool m_ok = false;
};

}  // namespace Xlsx
