/*
 * Writes a one-sheet .xlsx file through libxlsxwriter, whose functions are looked up once at run
 * time and shared by every Workbook. The constructor opens the workbook and prepares three number
 * formats. Each write passes its status through check(), which clears m_ok on the first error so
 * that every later write becomes a no-op. finish() closes the workbook and reports success only
 * when every step succeeded. The destructor closes any workbook that finish() never reached.
 */
#include "common/XlsxWorkbook.h"
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <dlfcn.h>
#include <xlsxwriter.h>

namespace Xlsx {

namespace {

// libxlsxwriter zips through the system's minizip, whose functions QuaZip
// (the importer's zip reader) exports under the same names: linked into one
// process, minizip's calls to itself would land in QuaZip. Loaded on its own
// with its own symbol scope first (RTLD_DEEPBIND), libxlsxwriter and its
// minizip keep to each other.
struct Library {
    decltype(&::workbook_new_opt) workbookNew = nullptr;
    decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&::workbook_add_format) addFormat = nullptr;
    decltype(&::format_set_num_format) setNumFormat = nullptr;
    decltype(&::worksheet_write_string) writeString = nullptr;
    decltype(&::worksheet_write_number) writeNumber = nullptr;
    decltype(&::worksheet_write_datetime) writeDatetime = nullptr;
    decltype(&::worksheet_set_column) setColumn = nullptr;
    decltype(&::worksheet_freeze_panes) freezePanes = nullptr;
    decltype(&::workbook_close) close = nullptr;
    // True only when the library loaded and every symbol resolved; nothing may call a pointer
    // while it is false.
    bool ok = false;

    Library()
    {
        void* handle = dlopen(TV_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!handle)
            return;
        // The dlsym result is cast to the exact type of the member being filled, so each pointer
        // keeps the signature that xlsxwriter.h declares.
        auto get = [handle](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            return function != nullptr;
        };
        // The && chain stops at the first missing symbol, leaving ok false and the later pointers
        // null.
        ok = get(workbookNew, "workbook_new_opt") && get(addWorksheet, "workbook_add_worksheet")
            && get(addFormat, "workbook_add_format") && get(setNumFormat, "format_set_num_format")
            && get(writeString, "worksheet_write_string") && get(writeNumber, "worksheet_write_number")
            && get(writeDatetime, "worksheet_write_datetime") && get(setColumn, "worksheet_set_column")
            && get(freezePanes, "worksheet_freeze_panes") && get(close, "workbook_close");
    }
};

// Loaded on first use. A function-local static is initialised once even under concurrent callers,
// and its handle is never closed.
const Library& lib()
{
    static const Library library;
    return library;
}

}  // namespace

Workbook::Workbook(const QString& path)
{
    // Without the library m_workbook stays null, so ok() and finish() report failure and the
    // destructor does nothing.
    if (!lib().ok)
        return;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // QFile::encodeName gives the path in the file system's encoding, which the C library expects
    // for file names.
    const QByteArray name = QFile::encodeName(path);
    m_workbook = lib().workbookNew(name.constData(), &options);
    if (!m_workbook)
        return;
    m_sheet = lib().addWorksheet(m_workbook, nullptr);
    m_grouped = lib().addFormat(m_workbook);
    m_date = lib().addFormat(m_workbook);
    m_timestamp = lib().addFormat(m_workbook);
    // m_ok gates every later call and is false if any of the four objects could not be created.
    m_ok = m_sheet && m_grouped && m_date && m_timestamp;
    if (m_ok) {
        lib().setNumFormat(m_grouped, "#,##0");
        lib().setNumFormat(m_date, "yyyy-mm-dd");
        lib().setNumFormat(m_timestamp, "yyyy-mm-dd hh:mm:ss");
    }
}

Workbook::~Workbook()
{
    // An unfinished workbook is closed all the same: libxlsxwriter frees it
    // only there. The caller throws the file away.
    if (m_workbook)
        lib().close(m_workbook);
}

void Workbook::check(int error)
{
    if (error != LXW_NO_ERROR)
        m_ok = false;
}

void Workbook::text(int row, int column, const QString& text)
{
    if (!m_ok)
        return;
    // Longer texts are cut at a character boundary; a surrogate pair stays whole.
    qsizetype units = qMin<qsizetype>(text.size(), kMaxCellText);
    // Example: for a 40,000-unit text whose unit 32,766 is a high surrogate, units becomes 32,766,
    // which drops the pair rather than splitting it into invalid UTF-8.
    if (units < text.size() && units > 0 && text.at(units - 1).isHighSurrogate())
        --units;
    const QByteArray utf8 = QStringView(text).left(units).toUtf8();
    check(lib().writeString(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), nullptr));
}

void Workbook::number(int row, int column, double value, bool grouped)
{
    if (m_ok)
        check(lib().writeNumber(m_sheet, lxw_row_t(row), lxw_col_t(column), value, grouped ? m_grouped : nullptr));
}

void Workbook::date(int row, int column, const QDate& date)
{
    if (!m_ok)
        return;
    // A date alone is written with a midnight time; m_date shows only yyyy-mm-dd.
    lxw_datetime value{date.year(), date.month(), date.day(), 0, 0, 0.0};
    check(lib().writeDatetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &value, m_date));
}

void Workbook::timestamp(int row, int column, const QDateTime& timestamp)
{
    if (!m_ok)
        return;
    const QDate d = timestamp.date();
    const QTime t = timestamp.time();
    // Milliseconds become a fraction of the second: 12:30:05.250 gives a seconds value of 5.25.
    lxw_datetime value{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    check(lib().writeDatetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &value, m_timestamp));
}

void Workbook::setColumnWidths(const QList<int>& widths)
{
    // The loop stops at the first failing column because check() has cleared m_ok.
    for (int c = 0; m_ok && c < widths.size(); ++c)
        check(lib().setColumn(m_sheet, lxw_col_t(c), lxw_col_t(c), widths.at(c), nullptr));
}

void Workbook::setFrozenRows(int rows)
{
    // A freeze at column 0 fixes only the top rows. Its return value is not passed to check().
    if (m_ok)
        lib().freezePanes(m_sheet, lxw_row_t(rows), 0);
}

bool Workbook::finish()
{
    if (!m_workbook)
        return false;
    // Clearing m_workbook keeps the destructor from closing the workbook a second time.
    const lxw_error closed = lib().close(m_workbook);
    m_workbook = nullptr;
    // Success needs both the earlier writes and the close itself.
    return m_ok && closed == LXW_NO_ERROR;
}

}  // namespace Xlsx
