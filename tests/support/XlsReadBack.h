#pragma once
// Reads a written spreadsheet file back for the export tests, the way other
// programs read it: the cells are read by independent readers at their
// default settings, from the file as written (nothing is patched first):
//   - .xls: Debian's python3-xlrd, which also hands over the workbook stream
//     out of the compound document, whose records are checked here;
//   - .xlsx: Debian's python3-openpyxl;
//   - either: LibreOffice converting to CSV and Gnumeric's ssconvert, both
//     under LANG=C.UTF-8. LibreOffice is told one thing only, to write the
//     CSV in UTF-8 (field options 44,34,76: comma, quote, UTF-8): without
//     options it writes a one-byte character set whatever the locale, and
//     every Hangul character of any file, whoever wrote it, becomes "?".
// A test fails when a reader is missing: the set-up installs them all.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace XlsReadBack {

struct Cell {
    enum Type { Empty, Text, Number, Date };
    Type type = Empty;
    QString text;    // a date's ISO text ("2026-12-14T02:23:03")
    double number = 0;
    QString format;  // .xlsx: the number format of a number or date cell
};

struct Sheet {
    QString error;           // empty when the file was read
    QList<quint16> records;  // record types in file order
    quint16 version = 0;     // of the first beginning-of-file record
    int codePage = 0;        // of the code-page record, 0 without one
    QString readerLog;       // what xlrd had to say while reading
    int rows = 0;
    int columns = 0;
    QString frozen;          // .xlsx (small files): the top-left cell below the frozen panes
    QList<double> widths;    // .xlsx (small files): column widths, 0 where not set
    QList<quint16> colInfoWidths;  // .xls: COLINFO widths in 1/256 characters
    quint16 frozenRows = 0;        // .xls: rows of the frozen pane
    QHash<quint64, Cell> cells;

    Cell at(int row, int column) const { return cells.value((quint64(row) << 16) | quint64(column)); }
};

inline quint16 le16(const QByteArray& bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

inline quint32 le32(const QByteArray& bytes, qsizetype at)
{
    return quint32(le16(bytes, at)) | (quint32(le16(bytes, at + 2)) << 16);
}

// The records of a workbook stream: the globals (beginning of file, code
// page, window, date mode, fonts, cell formats, style, the sheet, shared
// strings with their continuations, end of file), then the sheet (beginning
// of file, column widths, its extent, shared-string and number cells,
// window, frozen pane, end of file). Returns an empty text when every record
// is of a known kind, has a length that fits and sits where it belongs, and
// every text cell names a shared string.
inline QString checkRecords(const QByteArray& bytes, Sheet& sheet)
{
    qsizetype at = 0;
    QList<qsizetype> bofAt;
    quint32 sheetOffset = 0;
    quint32 uniqueStrings = 0;
    int fonts = 0;
    int formats = 0;
    bool inSheet = false;
    static const QList<quint16> globalsKinds{0x0809, 0x0042, 0x003D, 0x0022, 0x0031, 0x00E0, 0x0293, 0x0085, 0x00FC, 0x003C, 0x000A};
    static const QList<quint16> sheetKinds{0x0809, 0x007D, 0x0200, 0x00FD, 0x0203, 0x023E, 0x0041, 0x000A};
    while (at + 4 <= bytes.size()) {
        const quint16 type = le16(bytes, at);
        const quint16 length = le16(bytes, at + 2);
        if (length > 8224)
            return QStringLiteral("record longer than the format allows at %1").arg(at);
        if (at + 4 + length > bytes.size())
            return QStringLiteral("record overruns the stream at %1").arg(at);
        if (!(inSheet ? sheetKinds : globalsKinds).contains(type))
            return QStringLiteral("unexpected record %1 at %2").arg(type, 0, 16).arg(at);
        switch (type) {
        case 0x0809:
            if (length != 16)
                return QStringLiteral("beginning of file of length %1 at %2").arg(length).arg(at);
            if (bofAt.isEmpty())
                sheet.version = le16(bytes, at + 4);
            inSheet = !bofAt.isEmpty();
            bofAt << at;
            break;
        case 0x0042:
            sheet.codePage = le16(bytes, at + 4);
            break;
        case 0x0031:
            ++fonts;
            break;
        case 0x00E0:
            if (length != 20)
                return QStringLiteral("cell format of length %1 at %2").arg(length).arg(at);
            ++formats;
            break;
        case 0x0085:
            sheetOffset = le32(bytes, at + 4);
            break;
        case 0x00FC:
            uniqueStrings = le32(bytes, at + 8);
            break;
        case 0x007D:
            sheet.colInfoWidths << le16(bytes, at + 8);
            break;
        case 0x0041:
            sheet.frozenRows = le16(bytes, at + 6);
            break;
        case 0x00FD:
            if (length != 10)
                return QStringLiteral("string cell of length %1 at %2").arg(length).arg(at);
            if (le32(bytes, at + 10) >= uniqueStrings)
                return QStringLiteral("string cell names no shared string at %1").arg(at);
            if (le16(bytes, at + 8) >= formats)
                return QStringLiteral("cell names no cell format at %1").arg(at);
            break;
        case 0x0203:
            if (length != 14)
                return QStringLiteral("number record of length %1 at %2").arg(length).arg(at);
            if (le16(bytes, at + 8) >= formats)
                return QStringLiteral("cell names no cell format at %1").arg(at);
            break;
        default:
            break;
        }
        sheet.records << type;
        at += 4 + length;
    }
    if (at != bytes.size())
        return QStringLiteral("trailing bytes");
    if (fonts < 4 || formats < 16)
        return QStringLiteral("%1 fonts and %2 cell formats: readers need four and sixteen").arg(fonts).arg(formats);
    if (sheet.records.first() != 0x0809 || sheet.records.last() != 0x000A || sheet.records.count(0x0809) != 2
        || sheet.records.count(0x000A) != 2 || !sheet.records.contains(0x0042) || !sheet.records.contains(0x0085)
        || !sheet.records.contains(0x00FC) || !sheet.records.contains(0x0200))
        return QStringLiteral("workbook and sheet records misplaced");
    if (bofAt.size() != 2 || qsizetype(sheetOffset) != bofAt[1])
        return QStringLiteral("the sheet is not where the workbook says");
    return QString();
}

inline QString python()
{
    // Debian's interpreter, where the python3-xlrd and python3-openpyxl
    // packages install, whatever else is first on the path.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

// Reads the first sheet with xlrd (.xls) or openpyxl (.xlsx); fills rows,
// columns, cells and the log, and for .xls hands the workbook stream over.
inline QString readWithPython(const QString& path, Sheet& sheet, QByteArray* stream)
{
    static const char* const script = R"(
import base64, datetime, io, json, sys
path = sys.argv[1]
log = io.StringIO()
out = {}
try:
    if path.lower().endswith('.xlsx'):
        import openpyxl, os
        small = os.path.getsize(path) < 2 * 1024 * 1024
        book = openpyxl.load_workbook(path, read_only=not small)
        sh = book.worksheets[0]
        cells = []
        rows = 0
        columns = 0
        for r, row in enumerate(sh.iter_rows()):
            for c, cell in enumerate(row):
                v = cell.value
                if v is None:
                    continue
                rows = max(rows, r + 1)
                columns = max(columns, c + 1)
                if isinstance(v, str):
                    cells.append([r, c, 1, v, ''])
                elif isinstance(v, (datetime.datetime, datetime.date)):
                    cells.append([r, c, 3, v.isoformat(), cell.number_format])
                else:
                    cells.append([r, c, 2, float(v), cell.number_format])
        out = {"rows": rows, "columns": columns, "cells": cells}
        if small:
            out["frozen"] = sh.freeze_panes or ""
            from openpyxl.utils import get_column_letter
            out["widths"] = [sh.column_dimensions[get_column_letter(c + 1)].width or 0 for c in range(columns)]
    else:
        import xlrd, xlrd.compdoc
        data = open(path, 'rb').read()
        doc = xlrd.compdoc.CompDoc(data, logfile=log)
        out["stream"] = base64.b64encode(doc.get_named_stream('Workbook')).decode()
        book = xlrd.open_workbook(path, logfile=log)
        sh = book.sheet_by_index(0)
        cells = []
        for r in range(sh.nrows):
            for c, cell in enumerate(sh.row(r)):
                if cell.ctype == xlrd.XL_CELL_TEXT:
                    cells.append([r, c, 1, cell.value, ''])
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    cells.append([r, c, 2, cell.value, ''])
        out.update({"rows": sh.nrows, "columns": sh.ncols, "cells": cells})
except Exception as e:
    out = {"error": "%s: %s" % (type(e).__name__, e)}
out["log"] = log.getvalue()
sys.stdout.write(json.dumps(out))
)";
    QProcess reader;
    reader.start(python(), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!reader.waitForFinished(300000) || reader.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("python did not finish: %1").arg(QString::fromUtf8(reader.readAllStandardError()));
    const QJsonObject out = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    sheet.readerLog = out.value(QStringLiteral("log")).toString();
    if (out.isEmpty())
        return QStringLiteral("python: %1").arg(QString::fromUtf8(reader.readAllStandardError()));
    if (out.contains(QStringLiteral("error")))
        return out.value(QStringLiteral("error")).toString();
    if (stream)
        *stream = QByteArray::fromBase64(out.value(QStringLiteral("stream")).toString().toLatin1());
    sheet.rows = out.value(QStringLiteral("rows")).toInt();
    sheet.columns = out.value(QStringLiteral("columns")).toInt();
    sheet.frozen = out.value(QStringLiteral("frozen")).toString();
    for (const QJsonValue& w : out.value(QStringLiteral("widths")).toArray())
        sheet.widths << w.toDouble();
    for (const QJsonValue& v : out.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray c = v.toArray();
        Cell cell;
        cell.type = Cell::Type(c.at(2).toInt());
        if (cell.type == Cell::Number)
            cell.number = c.at(3).toDouble();
        else
            cell.text = c.at(3).toString();
        cell.format = c.at(4).toString();
        sheet.cells.insert((quint64(c.at(0).toInt()) << 16) | quint64(c.at(1).toInt()), cell);
    }
    return QString();
}

// A .xls is read by xlrd after its records are checked, a .xlsx by openpyxl.
inline Sheet readSheet(const QString& path)
{
    Sheet sheet;
    if (!QFileInfo::exists(path)) {
        sheet.error = QStringLiteral("no file %1").arg(path);
        return sheet;
    }
    const bool xls = !path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    QByteArray stream;
    sheet.error = readWithPython(path, sheet, xls ? &stream : nullptr);
    if (sheet.error.isEmpty() && xls) {
        Sheet records;
        sheet.error = checkRecords(stream, records);
        sheet.records = records.records;
        sheet.version = records.version;
        sheet.codePage = records.codePage;
        sheet.colInfoWidths = records.colInfoWidths;
        sheet.frozenRows = records.frozenRows;
    }
    return sheet;
}

inline QString libreOfficeProgram()
{
    for (const char* name : {"libreoffice", "soffice"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// The rows of a simple CSV text: comma-separated, fields with commas, quotes
// or line breaks quoted, quotes doubled.
inline QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            field.clear();
            rows << row;
            row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// A conversion to CSV by another program, started at once so that several
// run side by side; rows() waits for it.
class CsvConversion {
public:
    enum Program { LibreOffice, Gnumeric };

    CsvConversion(Program program, const QString& path) : m_csv(m_work.filePath(QStringLiteral("out/sheet.csv")))
    {
        QDir().mkpath(m_work.filePath(QStringLiteral("out")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("HOME"), m_work.path());
        m_process.setProcessEnvironment(env);
        // The input under a plain name: the converters name their output
        // after it.
        const QString input = m_work.filePath(QStringLiteral("sheet.") + QFileInfo(path).suffix());
        QFile::copy(path, input);
        if (program == LibreOffice) {
            m_process.start(libreOfficeProgram(),
                            {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                             QStringLiteral("-env:UserInstallation=file://") + m_work.filePath(QStringLiteral("profile")),
                             QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                             m_work.filePath(QStringLiteral("out")), input});
        } else {
            m_process.start(QStringLiteral("ssconvert"), {input, m_csv});
        }
    }

    // The CSV's rows; empty with an error text when the conversion failed.
    QList<QStringList> rows(QString* error)
    {
        if (!m_process.waitForFinished(600000)) {
            m_process.kill();
            *error = QStringLiteral("%1 did not finish").arg(m_process.program());
            return {};
        }
        QFile csv(m_csv);
        if (!csv.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1 wrote no CSV: %2 %3")
                         .arg(m_process.program(), QString::fromUtf8(m_process.readAllStandardOutput()),
                              QString::fromUtf8(m_process.readAllStandardError()));
            return {};
        }
        return parseCsv(QString::fromUtf8(csv.readAll()));
    }

private:
    QTemporaryDir m_work;
    QString m_csv;
    QProcess m_process;
};

// LibreOffice's reading of the file: converted to CSV in UTF-8 by a headless
// run.
inline QList<QStringList> readWithLibreOffice(const QString& path, QString* error)
{
    return CsvConversion(CsvConversion::LibreOffice, path).rows(error);
}

// Gnumeric's reading of the file: converted to CSV by ssconvert.
inline QList<QStringList> readWithGnumeric(const QString& path, QString* error)
{
    return CsvConversion(CsvConversion::Gnumeric, path).rows(error);
}

}  // namespace XlsReadBack
