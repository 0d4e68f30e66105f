/*
 * Reads the first worksheet of an Excel file row by row and passes each row that has a cell as a
 * list of cell texts to a handler, reporting progress along the way; either handler can stop the
 * read by returning false. ReadFirstSheet chooses the path by the file's leading bytes. Open XML
 * workbooks are unzipped in process: shared strings and the first sheet's part name are resolved
 * first, then each part streams through a size-checking device into an XML reader. Binary
 * workbooks go to a child program whose output stream is decoded record by record. Every failure
 * throws SheetError naming the file, and row, column and size limits are enforced as data arrives.
 */
#include "common/SheetImport.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QXmlStreamReader>
#include <cmath>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace SheetImport {

namespace {

// Whole numbers below 1e15 print without a decimal point or exponent, so 3.0 gives "3". Anything
// else, including infinities and NaN, uses up to 15 significant digits, so 0.1 gives "0.1".
QString numberText(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

// Groups digits for messages, e.g. 1234567 becomes "1,234,567".
QString grouped(qint64 n)
{
    return QLocale(QLocale::Korean, QLocale::SouthKorea).toString(n);
}

// Every error in this file ends here. The message keeps only the file name from the path and puts
// the reason on its own line, and callers rely on this never returning.
[[noreturn]] void fail(const QString& name, const QString& why)
{
    throw SheetError(QStringLiteral("스프레드시트 파일을 읽을 수 없습니다.\r%1\r%2").arg(QFileInfo(name).fileName(), why));
}

QString rowLimitText(const QString& what)
{
    return QStringLiteral("%1이(가) 시트의 한계인 %2행을 넘습니다.").arg(what, grouped(kMaxRows));
}

QString columnLimitText(const QString& what)
{
    return QStringLiteral("%1이(가) 시트의 한계인 %2열(XFD열)을 넘습니다.").arg(what, grouped(kMaxColumns));
}

// The cells of one row as they come, column by column.
class RowBuffer {
public:
    // Columns are 1-based, and the list is padded with empty strings up to the column so gaps keep
    // their places: set(3, "x") on an empty row gives ["", "", "x"]. Empty text is dropped, and a
    // repeated column overwrites the earlier text.
    void set(int column, const QString& text)
    {
        if (text.isEmpty())
            return;
        while (m_cells.size() < column)
            m_cells.append(QString());
        m_cells[column - 1] = text;
    }
    // Hands the row over when it has a cell; false when the handler stops.
    bool flush(qint64 row, const RowHandler& onRow)
    {
        // A row whose cells were all empty never reaches the handler, and returning true lets
        // reading go on.
        if (m_cells.isEmpty())
            return true;
        const bool goOn = onRow(row, m_cells);
        // Cleared after the call so the next row starts empty.
        m_cells.clear();
        return goOn;
    }

private:
    QStringList m_cells;
};

// --- .xlsx -------------------------------------------------------------------------

// A zip part as it unpacks, refused once it outgrows the limits: the bytes
// are counted as they come, whatever the zip's directory claims.
class PartDevice : public QIODevice {
public:
    // The zip must already have this part selected as its current file, because both the size
    // check and the open act on the current file. The declared unpacked size is tested before any
    // byte is read, and the device opens itself so that read() reaches readData.
    PartDevice(QuaZip& zip, const QString& part, const QString& name) : m_file(&zip), m_part(part), m_name(name)
    {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            fail(name, QStringLiteral("%1을(를) 읽을 수 없습니다.").arg(part));
        m_packed = qint64(info.compressedSize);
        m_declared = qint64(info.uncompressedSize);
        checkSize(m_declared);
        if (!m_file.open(QIODevice::ReadOnly))
            fail(name, QStringLiteral("%1을(를) 풀 수 없습니다.").arg(part));
        open(QIODevice::ReadOnly);
    }
    ~PartDevice() override { m_file.close(); }
    // Sequential, so QIODevice treats the part as a stream without seeking.
    bool isSequential() const override { return true; }
    qint64 unpacked() const { return m_unpacked; }
    // What the zip's directory says the part unpacks to.
    qint64 declared() const { return m_declared; }
    // Raises the error that stopped the part, if any.
    void checkFailure() const
    {
        if (!m_failure.isEmpty())
            fail(m_name, m_failure);
    }
    QByteArray readWhole()
    {
        QByteArray bytes;
        char chunk[65536];
        for (;;) {
            const qint64 n = read(chunk, sizeof chunk);
            if (n <= 0)
                break;
            bytes.append(chunk, n);
        }
        checkFailure();
        return bytes;
    }

protected:
    // Once a failure is recorded, every later read returns -1, which the XML reader sees as the
    // end of input; the reason stays in m_failure for checkFailure. The running count is checked
    // after each chunk, so a part whose directory understates its size is still stopped.
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (!m_failure.isEmpty())
            return -1;
        const qint64 n = m_file.read(data, maxSize);
        if (n < 0 || m_file.getZipError() != UNZ_OK) {
            m_failure = QStringLiteral("%1이(가) 손상되었습니다.").arg(m_part);
            return -1;
        }
        m_unpacked += n;
        if (!sizeFails(m_unpacked).isEmpty()) {
            m_failure = sizeFails(m_unpacked);
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Two limits apply: an absolute cap of kMaxPartBytes, and a ratio against the compressed size.
    // A packed size of 0 counts as 1, so an entry that claims no compressed bytes cannot unpack
    // without bound; 1000 packed bytes allow kMaxPackRatio times 1000 unpacked ones.
    QString sizeFails(qint64 unpacked) const
    {
        if (unpacked > kMaxPartBytes)
            return QStringLiteral("%1의 압축을 풀면 한계인 %2 MB를 넘습니다.").arg(m_part).arg(kMaxPartBytes >> 20);
        if (unpacked > kMaxPackRatio * qMax<qint64>(m_packed, 1))
            return QStringLiteral("%1의 압축 비율이 한계인 %2:1을 넘습니다.").arg(m_part).arg(kMaxPackRatio);
        return QString();
    }
    void checkSize(qint64 unpacked) const
    {
        const QString why = sizeFails(unpacked);
        if (!why.isEmpty())
            fail(m_name, why);
    }

    QuaZipFile m_file;
    QString m_part;
    QString m_name;
    qint64 m_packed = 0;
    qint64 m_declared = 0;
    qint64 m_unpacked = 0;
    // Empty while the part reads well; set by readData when a read fails.
    QString m_failure;
};

// Makes the named part current for the next PartDevice. A missing optional part returns false
// instead of failing.
bool selectPart(QuaZip& zip, const QString& part, const QString& name, bool required)
{
    if (zip.setCurrentFile(part))
        return true;
    if (required)
        fail(name, QStringLiteral("통합 문서에 %1이(가) 없습니다.").arg(part));
    return false;
}

// The device is checked first because a part cut short by a limit also leaves the XML reader with
// an error, and the size or damage reason is the one worth showing.
void xmlFailed(const QXmlStreamReader& xml, const PartDevice& part, const QString& entry, const QString& name)
{
    part.checkFailure();
    if (xml.hasError())
        fail(name, QStringLiteral("%1: %2").arg(entry, xml.errorString()));
}

// The part name of the first sheet in workbook order.
QString firstSheetPart(QuaZip& zip, const QString& name)
{
    const QString workbook = QStringLiteral("xl/workbook.xml");
    selectPart(zip, workbook, name, true);
    QString relation;
    {
        // Scoped so this part closes before the relationships part becomes the current file.
        PartDevice part(zip, workbook, name);
        QXmlStreamReader xml(&part);
        // Stops at the first sheet element. Its relationship id comes from whichever attribute is
        // named id in a namespace containing "relationships", whatever prefix that namespace uses.
        while (!xml.atEnd() && relation.isEmpty()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet")) {
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id")
                        && a.namespaceUri().toString().contains(QLatin1String("relationships")))
                        relation = a.value().toString();
            }
        }
        xmlFailed(xml, part, workbook, name);
    }
    if (relation.isEmpty())
        fail(name, QStringLiteral("통합 문서에 시트가 없습니다."));

    const QString rels = QStringLiteral("xl/_rels/workbook.xml.rels");
    selectPart(zip, rels, name, true);
    PartDevice part(zip, rels, name);
    QXmlStreamReader links(&part);
    while (!links.atEnd()) {
        if (links.readNext() == QXmlStreamReader::StartElement && links.name() == QLatin1String("Relationship")
            && links.attributes().value(QLatin1String("Id")) == relation) {
            const QString target = links.attributes().value(QLatin1String("Target")).toString();
            // A leading slash means a path from the package root; otherwise the target is relative
            // to xl/, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            if (target.startsWith(QLatin1Char('/')))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    // Reached only when no Relationship matched the id or the part failed.
    xmlFailed(links, part, rels, name);
    fail(name, QStringLiteral("첫 번째 시트를 찾을 수 없습니다."));
}

// The text of an <si> or <is> element: its <t> runs joined (phonetic runs
// left out).
QString richText(QXmlStreamReader& xml)
{
    // Keeps its own element name so reading stops at the matching end tag, whether that is si or
    // is.
    const QString outer = xml.name().toString();
    QString text;
    // A depth count, so t runs nested anywhere inside rPh are skipped.
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == outer)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(QuaZip& zip, const QString& name)
{
    const QString entry = QStringLiteral("xl/sharedStrings.xml");
    QStringList strings;
    // A workbook without shared strings is allowed. The list stays empty, and any shared-string
    // cell then fails its index check.
    if (!selectPart(zip, entry, name, false))
        return strings;
    PartDevice part(zip, entry, name);
    QXmlStreamReader xml(&part);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings << richText(xml);
    }
    xmlFailed(xml, part, entry, name);
    return strings;
}

qint64 parseRow(QStringView digits, const QString& name)
{
    // More than ten digits is refused as beyond the limit before any conversion, so the conversion
    // cannot overflow qint64; even "00000000001", with eleven digits, is refused.
    if (digits.isEmpty() || digits.size() > 10)
        fail(name, digits.isEmpty() ? QStringLiteral("행 번호가 없는 셀 참조가 있습니다.")
                                    : rowLimitText(QStringLiteral("행 번호 ") + digits.toString()));
    bool ok = false;
    const qint64 row = digits.toLongLong(&ok);
    // Zero or text that is not a number fails here, e.g. "0" or "12x".
    if (!ok || row < 1)
        fail(name, QStringLiteral("행 번호 [%1]이(가) 올바르지 않습니다.").arg(digits.toString()));
    if (row > kMaxRows)
        fail(name, rowLimitText(QStringLiteral("행 번호 ") + grouped(row)));
    return row;
}

// "B12" -> column 2 and row 12, refused beyond the sheet's limits.
void parseReference(QStringView reference, const QString& name, int* column, qint64* row)
{
    int letters = 0;
    qint64 value = 0;
    // Only capital letters count toward the column: "AA5" gives 1 × 26 + 1 = 27 and row 5, and
    // "B12" gives 2 and 12. A fourth letter is refused at once, so the value stays small before
    // the kMaxColumns test.
    while (letters < reference.size() && reference[letters] >= QLatin1Char('A') && reference[letters] <= QLatin1Char('Z')) {
        if (letters == 3)
            fail(name, columnLimitText(QStringLiteral("셀 참조 ") + reference.left(16).toString()));
        value = value * 26 + (reference[letters].unicode() - 'A' + 1);
        ++letters;
    }
    if (letters == 0)
        fail(name, QStringLiteral("셀 참조 [%1]이(가) 올바르지 않습니다.").arg(reference.left(16).toString()));
    if (value > kMaxColumns)
        fail(name, columnLimitText(QStringLiteral("셀 참조 ") + reference.left(16).toString()));
    *column = int(value);
    // Everything after the letters must be the row digits. A null row pointer validates the row
    // without returning it, as the dimension check does.
    const qint64 r = parseRow(reference.mid(letters), name);
    if (row)
        *row = r;
}

}  // namespace

bool ReadXlsx(QIODevice* device, const QString& name, const RowHandler& onRow, const ProgressHandler& onProgress)
{
    // One QuaZip reads the caller's device and serves every part, one current file at a time.
    QuaZip zip(device);
    if (!zip.open(QuaZip::mdUnzip))
        fail(name, QStringLiteral("zip 형식의 통합 문서를 열 수 없습니다."));
    // Shared strings are loaded in full first, because sheet cells refer to them by index.
    const QStringList strings = sharedStrings(zip, name);
    const QString sheetPart = firstSheetPart(zip, name);
    selectPart(zip, sheetPart, name, true);
    PartDevice part(zip, sheetPart, name);
    QXmlStreamReader xml(&part);
    RowBuffer cells;
    // row and column track the position for rows and cells that have no r attribute. row stays 0
    // until a row element opens.
    qint64 row = 0;
    int column = 0;
    // Progress is reported once per 64 KiB of unpacked sheet XML. After 200000 bytes the step is
    // 3, so further rows in that step report nothing.
    qint64 reported = -1;
    bool stopped = false;
    while (!xml.atEnd() && !stopped) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row")) {
            // A row is handed over at its end tag, once all its cells are collected.
            stopped = !cells.flush(row, onRow);
            if (onProgress && part.unpacked() / 65536 != reported) {
                reported = part.unpacked() / 65536;
                // The total is never below what has already been unpacked, so done never exceeds
                // total even when a part unpacks beyond its declared size.
                stopped = stopped || !onProgress(part.unpacked(), qMax(part.unpacked(), part.declared()));
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The dimension only validates its corners. parseReference writes column, so column is
        // reset afterwards.
        if (xml.name() == QLatin1String("dimension")) {
            // "A1:N100": both corners inside the sheet.
            const QString ref = xml.attributes().value(QLatin1String("ref")).toString();
            for (const QString& corner : ref.split(QLatin1Char(':')))
                if (!corner.isEmpty())
                    parseReference(corner, name, &column, nullptr);
            column = 0;
        } else if (xml.name() == QLatin1String("row")) {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            // A row without r follows the previous one, so after row 7 comes row 8.
            if (r.isEmpty()) {
                if (row + 1 > kMaxRows)
                    fail(name, rowLimitText(QStringLiteral("행 번호 ") + grouped(row + 1)));
                ++row;
            } else {
                row = parseRow(r, name);
            }
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QStringView reference = xml.attributes().value(QLatin1String("r"));
            // A cell without r takes the next column of the current row. A cell with r takes its
            // column from the reference, and its row digits must match the enclosing row.
            if (reference.isEmpty()) {
                if (column + 1 > kMaxColumns)
                    fail(name, columnLimitText(QStringLiteral("%1행의 %2번째 셀").arg(row).arg(column + 1)));
                ++column;
            } else {
                qint64 cellRow = 0;
                parseReference(reference, name, &column, &cellRow);
                if (row > 0 && cellRow != row)
                    fail(name, QStringLiteral("셀 %1이(가) %2행 안에 있습니다.").arg(reference.left(16).toString()).arg(row));
            }
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            QString value;
            QString inlineText;
            // Consumes the cell's content up to its own end tag, keeping the v text and the inline
            // rich text.
            while (!xml.atEnd()) {
                const auto inner = xml.readNext();
                if (inner == QXmlStreamReader::StartElement) {
                    if (xml.name() == QLatin1String("v"))
                        value = xml.readElementText(QXmlStreamReader::SkipChildElements);
                    else if (xml.name() == QLatin1String("is"))
                        inlineText = richText(xml);
                } else if (inner == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
                    break;
                }
            }
            QString text;
            // The t attribute decides the reading. s indexes the shared strings, inlineStr uses
            // the inline text, and str and e keep the value as written. b maps 1 to TRUE and
            // anything else to FALSE. With no type or another type, the value becomes a number
            // when it parses and stays as written when it does not.
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                // An index outside the list fails with the cell's name, so column 3 of row 10
                // shows as C10.
                if (!ok || index < 0 || index >= strings.size())
                    fail(name, QStringLiteral("%1%2 셀의 공유 문자열이 없습니다.").arg(ColumnLetters(column)).arg(row));
                text = strings.at(index);
            } else if (type == QLatin1String("inlineStr")) {
                text = inlineText;
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                text = value;
            } else if (type == QLatin1String("b")) {
                text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (!value.isEmpty()) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                text = ok ? numberText(number) : value;
            }
            // Cells that appear before any row has opened are dropped.
            if (row > 0)
                cells.set(column, text);
        }
    }
    // A stop by either handler returns false without checking the XML for errors.
    if (stopped)
        return false;
    xmlFailed(xml, part, sheetPart, name);
    // A final report with done equal to total marks the end, and the handler's answer becomes the
    // result.
    return !onProgress || onProgress(part.unpacked(), part.unpacked());
}

// --- .xls -------------------------------------------------------------------------

namespace {

// Reads the child's output as it comes.
class ChildReader {
public:
    ChildReader(QProcess& child, const QString& name) : m_child(child), m_name(name) {}

    // At least n bytes of output; false at the end of the output.
    bool need(qsizetype n)
    {
        // Blocks until n unread bytes are buffered. Once more than 1 MiB has been consumed, the
        // consumed front is dropped, so the buffer holds mostly unread output.
        while (m_buffer.size() - m_at < n) {
            if (m_at > (1 << 20)) {
                m_buffer.remove(0, m_at);
                m_at = 0;
            }
            // No output for kSilenceMs while the child still runs is a failure. If the child has
            // ended, the rest of its output is taken, and the answer says whether that is enough.
            if (m_child.bytesAvailable() == 0 && !m_child.waitForReadyRead(kSilenceMs)) {
                if (m_child.state() == QProcess::Running)
                    fail(m_name, QStringLiteral("파일을 읽는 데 너무 오래 걸립니다."));
                m_buffer.append(m_child.readAllStandardOutput());
                return m_buffer.size() - m_at >= n;
            }
            m_buffer.append(m_child.readAllStandardOutput());
        }
        return true;
    }
    quint32 u32()
    {
        // Little-endian. Callers must have asked need() for these bytes first, because nothing
        // here checks the buffer's length.
        const auto* b = reinterpret_cast<const uchar*>(m_buffer.constData() + m_at);
        m_at += 4;
        return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
    }
    quint16 u16()
    {
        const auto* b = reinterpret_cast<const uchar*>(m_buffer.constData() + m_at);
        m_at += 2;
        return quint16(b[0] | (b[1] << 8));
    }
    QByteArray bytes(qsizetype n)
    {
        const QByteArray out = m_buffer.mid(m_at, n);
        m_at += n;
        return out;
    }

private:
    static constexpr int kSilenceMs = 60000;
    QProcess& m_child;
    QString m_name;
    QByteArray m_buffer;
    qsizetype m_at = 0;
};

// What the child's end says about the file.
[[noreturn]] void childFailed(QProcess& child, const QString& name)
{
    // The child is stopped first so that its exit status and error output are final before they
    // are read.
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QString said = QString::fromUtf8(child.readAllStandardError()).trimmed();
    // Exit code 3 with a normal exit is the child's report that the file is not a workbook, shown
    // with the child's own error text. Any other end counts as a break partway through.
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 3)
        fail(name, QStringLiteral("Excel 통합 문서가 아니거나 손상된 파일입니다. (FreeXL %1)").arg(said));
    fail(name, QStringLiteral("손상된 파일입니다. 읽는 도중 중단되었습니다."));
}

// A cell whose byte length exceeds this is taken as broken output.
constexpr qsizetype kMaxCellBytes = 4 * 32767;

bool readXls(const QString& path, const RowHandler& onRow, const ProgressHandler& onProgress)
{
    QProcess child;
    // The child gets the path and writes to standard output a 10-byte header ("TVX1", the row
    // count and the column count). Cells follow as row, column, length and UTF-8 text, and the
    // stream ends with a row value of 0xFFFFFFFF.
    child.setProgram(XlsReaderProgram());
    child.setArguments({path});
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(30000))
        fail(path, QStringLiteral("읽기 프로그램(%1)을 시작할 수 없습니다.").arg(child.program()));
    // Kills the child on every way out of this function, including an exception from fail and a
    // handler's early false.
    struct Stopper {
        QProcess& child;
        ~Stopper()
        {
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished(5000);
            }
        }
    } stopper{child};

    ChildReader in(child, path);
    if (!in.need(10) || in.bytes(4) != QByteArrayLiteral("TVX1"))
        childFailed(child, path);
    // The row and column counts bound every cell that follows, and both must fit the sheet's
    // limits.
    const quint32 rows = in.u32();
    const quint16 columns = in.u16();
    if (rows > kMaxRows)
        fail(path, rowLimitText(QStringLiteral("시트의 행 수 ") + grouped(rows)));
    if (columns > kMaxColumns)
        fail(path, columnLimitText(QStringLiteral("시트의 열 수 ") + grouped(columns)));
    RowBuffer cells;
    // row is the 0-based row being collected, and -1 before the first cell; flushing at that point
    // passes nothing on.
    qint64 row = -1;
    qint64 reported = -1;
    for (;;) {
        if (!in.need(4))
            childFailed(child, path);
        const quint32 r = in.u32();
        if (r == 0xFFFFFFFFu)
            break;
        if (!in.need(6))
            childFailed(child, path);
        const quint16 c = in.u16();
        const quint32 length = in.u32();
        // Cells must stay inside the declared counts, never go back to an earlier row, and have
        // their text fully available. Any other record is taken as a failed child.
        if (r >= rows || c >= columns || qint64(r) < row || length > kMaxCellBytes || !in.need(length))
            childFailed(child, path);
        // A new row number hands over the previous row as the 1-based row + 1, so the cells of row
        // 0 reach the handler as row 1 when row 1 or the end arrives.
        if (qint64(r) != row) {
            if (!cells.flush(row + 1, onRow))
                return false;
            row = r;
            // Progress is reported once per 256 rows, as the row index against the declared count.
            if (onProgress && row / 256 != reported) {
                reported = row / 256;
                if (!onProgress(row, rows))
                    return false;
            }
        }
        // The child's 0-based column becomes RowBuffer's 1-based one.
        cells.set(c + 1, QString::fromUtf8(in.bytes(length)));
    }
    if (!cells.flush(row + 1, onRow))
        return false;
    // The child may have ended while its last output was read.
    if (child.state() != QProcess::NotRunning && !child.waitForFinished(30000))
        childFailed(child, path);
    // Even a complete stream counts as a failure if the child then exits abnormally or with a
    // nonzero code.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        childFailed(child, path);
    return !onProgress || onProgress(rows, rows);
}

}  // namespace

QString XlsReaderProgram()
{
    // A reader beside the application is preferred; otherwise the built-in program path is used.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tvsheetxls");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStringLiteral(TV_SHEETXLS_PROGRAM);
}

// Converts a 1-based column to letters. For 28, 27 % 26 = 1 gives B, then 27 / 26 = 1 gives A, so
// the result is "AB"; 0 or less gives an empty string.
QString ColumnLetters(int column)
{
    QString letters;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

bool ReadFirstSheet(const QString& path, const RowHandler& onRow, const ProgressHandler& onProgress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("파일을 열 수 없습니다."));
    // The leading bytes decide the format, and a file too short to hold either signature is
    // refused.
    const QByteArray head = file.read(8);
    // Compound document (binary workbook) or zip container (Open XML).
    static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head == compound) {
        // Closed because the child opens the file itself by path.
        file.close();
        return readXls(path, onRow, onProgress);
    }
    if (head.startsWith("PK\x03\x04")) {
        // Rewound so QuaZip reads the zip from its first byte.
        file.seek(0);
        return ReadXlsx(&file, path, onRow, onProgress);
    }
    fail(path, QStringLiteral("Excel 파일(*.xls, *.xlsx)이 아닙니다."));
}

}  // namespace SheetImport
