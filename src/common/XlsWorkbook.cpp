// glib names a struct member "signals", which Qt's keyword macro would
// rewrite; nothing here declares Qt signals.
#undef signals
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include "common/XlsWorkbook.h"
#include <cstring>
#include <mutex>

namespace Xls {

namespace {

// Record types.
enum : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodePageRecord = 0x0042,
    kDateMode = 0x0022,
    kWindow1 = 0x003D,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kColInfo = 0x007D,
    kDimensions = 0x0200,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kWindow2 = 0x023E,
    kPane = 0x0041,
};

// Cell formats: 15 style formats every workbook carries, then the cells'.
constexpr quint16 kStyleXfs = 15;
constexpr quint16 kXfGeneral = 15;
constexpr quint16 kXfGrouped = 16;
constexpr quint16 kBuiltinGrouped = 3;  // "#,##0"

class Bytes {
public:
    QByteArray data;
    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v)
    {
        data.append(char(v & 0xFF));
        data.append(char(v >> 8));
    }
    void u32(quint32 v)
    {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    void f64(double v)
    {
        quint64 bits;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            u8(quint8((bits >> (8 * i)) & 0xFF));
    }
    void record(quint16 type, const QByteArray& body)
    {
        u16(type);
        u16(quint16(body.size()));
        data.append(body);
    }
};

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Characters of a string in the format's two forms: one byte each when every
// character is below 0x80, UTF-16 otherwise.
void putChars(Bytes& out, QStringView text, bool wide)
{
    for (QChar c : text) {
        if (wide)
            out.u16(c.unicode());
        else
            out.u8(quint8(c.unicode()));
    }
}

// A name of at most 255 characters: length byte, form byte, characters.
QByteArray shortString(const QString& text)
{
    Bytes out;
    const bool wide = !isAscii(text);
    out.u8(quint8(text.size()));
    out.u8(wide ? 1 : 0);
    putChars(out, text, wide);
    return out.data;
}

QByteArray bof(quint16 streamType)
{
    Bytes b;
    b.u16(kBiff8);
    b.u16(streamType);
    b.u16(kBuild);
    b.u16(kBuildYear);
    b.u32(0);       // file history
    b.u32(kBiff8);  // lowest version that reads the file
    return b.data;
}

QByteArray font()
{
    Bytes b;
    b.u16(220);     // 11 points, in twips
    b.u16(0);       // not italic, not struck out
    b.u16(0x7FFF);  // automatic colour
    b.u16(400);     // normal weight
    b.u16(0);       // no super- or subscript
    b.u8(0);        // no underline
    b.u8(2);        // family: swiss
    b.u8(129);      // character set: Hangul
    b.u8(0);
    b.data.append(shortString(QStringLiteral("맑은 고딕")));
    return b.data;
}

QByteArray xf(bool style, quint16 format)
{
    Bytes b;
    b.u16(0);  // font 0
    b.u16(format);
    // Locked; a style format has no parent (0xFFF), a cell format's parent
    // is the normal style.
    b.u16(style ? 0xFFF5 : 0x0001);
    b.u8(0x20);  // general alignment, bottom
    b.u8(0);     // no rotation
    b.u8(0);     // no indent
    // Which attributes the format sets rather than inherits.
    b.u8(style ? 0x00 : (format != 0 ? 0xFC : 0xF8));
    b.u32(0);       // no borders
    b.u32(0);       // no border colours, no fill pattern
    b.u16(0x20C0);  // fill colours: automatic foreground (64) and background (65)
    return b.data;
}

// The shared-string table as an SST record followed by CONTINUE records
// where it outgrows one. A string's length and form bytes stay in one
// record; its characters may continue in the next, which then begins with
// the form byte again.
void putSharedStrings(Bytes& out, const QList<QString>& strings, quint32 total)
{
    QList<QByteArray> records;
    Bytes current;
    current.u32(total);
    current.u32(quint32(strings.size()));
    auto room = [&] { return kMaxRecordData - int(current.data.size()); };
    auto nextRecord = [&] {
        records << current.data;
        current.data.clear();
    };
    for (const QString& s : strings) {
        const bool wide = !isAscii(s);
        const int charBytes = wide ? 2 : 1;
        if (room() < 3 + charBytes)
            nextRecord();
        current.u16(quint16(s.size()));
        current.u8(wide ? 1 : 0);
        qsizetype at = 0;
        while (at < s.size()) {
            const qsizetype fits = qMin<qsizetype>(s.size() - at, room() / charBytes);
            if (fits == 0) {
                nextRecord();
                current.u8(wide ? 1 : 0);
                continue;
            }
            putChars(current, QStringView(s).mid(at, fits), wide);
            at += fits;
        }
    }
    records << current.data;
    out.record(kSst, records.first());
    for (qsizetype i = 1; i < records.size(); ++i)
        out.record(kContinue, records.at(i));
}

}  // namespace

Biff8Workbook::Biff8Workbook()
{
    m_cells.reserve(1 << 20);
}

void Biff8Workbook::text(int row, int column, const QString& text)
{
    auto found = m_stringIndex.constFind(text);
    quint32 index;
    if (found != m_stringIndex.constEnd()) {
        index = found.value();
    } else {
        index = quint32(m_strings.size());
        m_strings << text;
        m_stringIndex.insert(text, index);
    }
    ++m_textCells;
    Bytes b;
    b.u16(kLabelSst);
    b.u16(10);
    b.u16(quint16(row));
    b.u16(quint16(column));
    b.u16(kXfGeneral);
    b.u32(index);
    m_cells.append(b.data);
}

void Biff8Workbook::number(int row, int column, double value, bool grouped)
{
    Bytes b;
    b.u16(kNumber);
    b.u16(14);
    b.u16(quint16(row));
    b.u16(quint16(column));
    b.u16(grouped ? kXfGrouped : kXfGeneral);
    b.f64(value);
    m_cells.append(b.data);
}

QByteArray Biff8Workbook::workbookStream(int rows, int columns) const
{
    // The sheet first: the globals name its offset in the stream.
    Bytes sheet;
    sheet.record(kBof, bof(0x0010));
    for (int c = 0; c < m_widths.size() && c < kMaxColumnsOfFormat; ++c) {
        Bytes info;
        info.u16(quint16(c));
        info.u16(quint16(c));
        info.u16(quint16(qBound(1, m_widths.at(c), 255) * 256));
        info.u16(kXfGeneral);
        info.u16(0);
        info.u16(0);
        sheet.record(kColInfo, info.data);
    }
    Bytes extent;
    extent.u32(0);
    extent.u32(quint32(qMax(rows, 1)));
    extent.u16(0);
    extent.u16(quint16(qMax(columns, 1)));
    extent.u16(0);
    sheet.record(kDimensions, extent.data);
    sheet.data.append(m_cells);
    Bytes window;
    const bool frozen = m_frozenRows > 0;
    // Grid lines, headings, zeros, default colours, outline symbols,
    // selected; frozen panes without a split bar.
    window.u16(quint16(0x06B6 | (frozen ? 0x0108 : 0)));
    window.u16(0);
    window.u16(0);
    window.u16(64);
    window.u16(0);
    window.u16(0);
    window.u16(0);
    window.u16(0);
    window.u16(0);
    sheet.record(kWindow2, window.data);
    if (frozen) {
        Bytes pane;
        pane.u16(0);
        pane.u16(quint16(m_frozenRows));
        pane.u16(quint16(m_frozenRows));
        pane.u16(0);
        pane.u8(2);  // the active pane is the lower one
        pane.u8(0);
        sheet.record(kPane, pane.data);
    }
    sheet.record(kEof, QByteArray());

    Bytes globals;
    globals.record(kBof, bof(0x0005));
    {
        Bytes b;
        b.u16(kCodePage);
        globals.record(kCodePageRecord, b.data);
    }
    {
        Bytes b;
        b.u16(0);       // window position
        b.u16(0);
        b.u16(0x3A00);  // window size
        b.u16(0x2300);
        b.u16(0x0038);  // scroll bars and sheet tabs shown
        b.u16(0);       // first sheet active
        b.u16(0);
        b.u16(1);       // one sheet selected
        b.u16(0x0258);  // tab bar width
        globals.record(kWindow1, b.data);
    }
    {
        Bytes b;
        b.u16(0);  // dates count from 1900
        globals.record(kDateMode, b.data);
    }
    // Fonts 0 to 3 (there is no font 4 in this format).
    for (int i = 0; i < 4; ++i)
        globals.record(kFont, font());
    for (quint16 i = 0; i < kStyleXfs; ++i)
        globals.record(kXf, xf(true, 0));
    globals.record(kXf, xf(false, 0));
    globals.record(kXf, xf(false, kBuiltinGrouped));
    {
        Bytes b;
        b.u16(0x8000);  // built-in style on format 0
        b.u8(0);        // "Normal"
        b.u8(0xFF);
        globals.record(kStyle, b.data);
    }
    const QByteArray sheetName = shortString(QStringLiteral("Sheet1"));
    const qsizetype boundSheetAt = globals.data.size();
    {
        Bytes b;
        b.u32(0);  // the sheet's offset, set below
        b.u8(0);   // visible
        b.u8(0);   // worksheet
        b.data.append(sheetName);
        globals.record(kBoundSheet, b.data);
    }
    putSharedStrings(globals, m_strings, m_textCells);
    globals.record(kEof, QByteArray());

    const quint32 sheetOffset = quint32(globals.data.size());
    for (int i = 0; i < 4; ++i)
        globals.data[boundSheetAt + 4 + i] = char((sheetOffset >> (8 * i)) & 0xFF);
    return globals.data + sheet.data;
}

QByteArray Biff8Workbook::compoundDocument(int rows, int columns) const
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });

    const QByteArray stream = workbookStream(rows, columns);
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* document = gsf_outfile_msole_new(memory);
    bool ok = document != nullptr;
    if (ok) {
        GsfOutput* workbook = gsf_outfile_new_child(document, "Workbook", FALSE);
        ok = workbook && gsf_output_write(workbook, size_t(stream.size()), reinterpret_cast<const guint8*>(stream.constData()));
        if (workbook) {
            ok = gsf_output_close(workbook) && ok;
            g_object_unref(workbook);
        }
        ok = gsf_output_close(GSF_OUTPUT(document)) && ok;
        g_object_unref(document);
    }
    if (!gsf_output_is_closed(memory))
        ok = gsf_output_close(memory) && ok;
    QByteArray bytes;
    if (ok) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(gsf_output_size(memory)));
    }
    g_object_unref(memory);
    return bytes;
}

}  // namespace Xls
