/*
 * Keeps a query's result rows in memory as a record set with a current-row cursor, edit and insert
 * states, a change log and batched change signals. Opening runs the statement, builds field
 * definitions from the result's columns and reads every row. Where the PostgreSQL driver exposes
 * libpq's result, text, whole-number and date cells are read straight from it; other cells go
 * through the driver's own conversion. Navigation and searches first post any pending edit through
 * checkBrowseMode. Edits snapshot the row so cancel can restore it and post can log originals.
 * Signals are deferred while controls are disabled or a reset is open, then flushed by
 * enableControls or endReset.
 */
#include "grid/RecordSet.h"
#include "common/AppErrors.h"
#include "common/Query.h"
#include "grid/DisplayFormat.h"
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <cmath>
#include <libpq-fe.h>

namespace {

// PostgreSQL type numbers as the driver reports them.
enum PgType {
    pgBool = 16, pgBytea = 17, pgInt8 = 20, pgInt2 = 21, pgInt4 = 23, pgText = 25, pgOid = 26,
    pgFloat4 = 700, pgFloat8 = 701, pgBpchar = 1042, pgVarchar = 1043, pgDate = 1082, pgTime = 1083,
    pgTimestamp = 1114, pgTimestampTz = 1184, pgTimeTz = 1266, pgNumeric = 1700,
};

// The result rows as libpq holds them, when the driver hands them over.
const PGresult* pgResult(const QSqlQuery& query)
{
    // When the query has no result object, the handle is an empty variant whose type name is null,
    // so the check below returns nullptr.
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    // the driver names the type by libpq's struct
    const char* name = handle.typeName();
    // Either spelling of the registered pointer type is accepted. Any other handle gives nullptr,
    // and open then reads every cell through query.value.
    if (!name || (qstrcmp(name, "pg_result*") != 0 && qstrcmp(name, "PGresult*") != 0))
        return nullptr;
    // The variant stores a PGresult pointer, so constData points at that pointer and is
    // dereferenced once.
    return *static_cast<PGresult* const*>(handle.constData());
}

// The value of one cell of a result that the driver has fetched whole, for
// the column types a record set holds most besides text (integers, whole
// amounts, dates): the same value the driver's own conversion gives, without
// the round trips through QString, QByteArray and a general number parser
// that make reading a long ledger slow. Anything else (fractions, exponents,
// times, binary data, unusual dates, amounts read at another precision) is
// left to the driver: false says so.
bool fastValue(const PGresult* rows, int row, int column, Oid type, bool numericAsDouble, QVariant* out)
{
    // NULL is settled here for every column type, even types the switch would hand back to the
    // driver: out becomes an invalid QVariant and the call reports success.
    if (PQgetisnull(rows, row, column)) {
        *out = QVariant();
        return true;
    }
    const char* text = PQgetvalue(rows, row, column);
    const int length = PQgetlength(rows, row, column);
    switch (type) {
    case pgInt2:
    case pgInt4:
    case pgInt8:
    case pgNumeric:
    case pgFloat8: {
        // Numeric read at exact precision is left to the driver, so only the low-precision policy
        // takes this path.
        if (type == pgNumeric && !numericAsDouble)
            return false;
        // a whole number of at most fifteen digits is exact in a double
        const bool negative = length > 0 && text[0] == '-';
        const int first = negative ? 1 : 0;
        // Digits are counted without the sign. For example "-123" has three digits and passes,
        // while "" or a lone "-" has none and fails. Seventeen digits fail too, which keeps the
        // loop below from overflowing qint64.
        if (length - first < 1 || length - first > 15)
            return false;
        qint64 value = 0;
        for (int i = first; i < length; ++i) {
            // Any decimal point, exponent or other sign rejects the cell, so "12.50" or "1e+20" in
            // a float8 or numeric column goes to the driver.
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        if (negative)
            value = -value;
        // Non-negative int8 values are stored as qulonglong and negative ones as qint64, so "42"
        // becomes QVariant(qulonglong(42)). Int2 and int4 become int, while numeric and float8
        // become double.
        if (type == pgInt8)
            *out = negative ? QVariant(value) : QVariant(qulonglong(value));
        else if (type == pgInt2 || type == pgInt4)
            *out = QVariant(int(value));
        else
            *out = QVariant(double(value));
        return true;
    }
    case pgDate: {
        // Only the ten-character yyyy-mm-dd form is taken. Longer years, era suffixes or other
        // date styles have another length or other separators and fall back to the driver.
        if (length != 10 || text[4] != '-' || text[7] != '-')
            return false;
        int parts[3] = {0, 0, 0};
        // Year digits sit at offsets 0 to 3, month digits at 5 and 6, and day digits at 8 and 9.
        const int starts[3] = {0, 5, 8}, widths[3] = {4, 2, 2};
        for (int p = 0; p < 3; ++p)
            for (int i = starts[p]; i < starts[p] + widths[p]; ++i) {
                if (text[i] < '0' || text[i] > '9')
                    return false;
                parts[p] = parts[p] * 10 + (text[i] - '0');
            }
        const QDate date(parts[0], parts[1], parts[2]);
        // Impossible dates, such as month 13 or day 31 of a 30-day month, fail isValid and are
        // left to the driver.
        if (!date.isValid())
            return false;
        *out = date;
        return true;
    }
    default:
        return false;
    }
}

// These three column types take the shared-string reading path in open.
bool isTextType(Oid type)
{
    return type == pgText || type == pgVarchar || type == pgBpchar;
}

// The name is uppercased because every lookup by name goes through an uppercased key (see
// fieldIndex). Type, size and scale come from the driver's column description.
FieldDef fieldFromColumn(const QSqlField& column)
{
    FieldDef def;
    def.name = column.name().toUpper();
    switch (column.typeID()) {
    case pgInt2: def.type = FieldType::SmallInt; break;
    case pgInt4:
    // An oid column is treated as a plain Integer field.
    case pgOid: def.type = FieldType::Integer; break;
    case pgInt8: def.type = FieldType::LargeInt; break;
    case pgFloat4:
    case pgFloat8: def.type = FieldType::Float; break;
    case pgNumeric:
        // numeric(p, s) with decimals behaves as a floating value on screen;
        // numeric(p) and computed numerics (sums of amounts) are exact
        // whole-number values.
        if (column.precision() > 0 && column.length() > 0) {
            def.type = FieldType::Float;
            def.scale = column.precision();
        } else {
            def.type = FieldType::Bcd;
            def.scale = 0;
        }
        // A length of zero or less from the driver leaves size at 0.
        def.size = column.length() > 0 ? column.length() : 0;
        break;
    case pgBool: def.type = FieldType::Boolean; break;
    case pgDate: def.type = FieldType::Date; break;
    case pgTime:
    case pgTimeTz: def.type = FieldType::Time; break;
    case pgTimestamp:
    case pgTimestampTz: def.type = FieldType::DateTime; break;
    case pgBytea: def.type = FieldType::Bytes; break;
    case pgText:
    case pgBpchar:
    case pgVarchar:
        def.type = FieldType::String;
        def.size = column.length() > 0 ? column.length() : 0;
        break;
    default:
        // Types not listed above fall back on the Qt meta type the driver chose for the column.
        // Anything not recognised there becomes a String field.
        switch (column.metaType().id()) {
        case QMetaType::Int: def.type = FieldType::Integer; break;
        case QMetaType::LongLong: def.type = FieldType::LargeInt; break;
        case QMetaType::Double: def.type = FieldType::Float; break;
        case QMetaType::Bool: def.type = FieldType::Boolean; break;
        case QMetaType::QDate: def.type = FieldType::Date; break;
        case QMetaType::QTime: def.type = FieldType::Time; break;
        case QMetaType::QDateTime: def.type = FieldType::DateTime; break;
        case QMetaType::QByteArray: def.type = FieldType::Bytes; break;
        default: def.type = FieldType::String; break;
        }
    }
    return def;
}

bool isWholeType(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt;
}

// Three-way comparison in the field's own type, used by sort, matches and setValue. NULL orders
// before every value and two NULLs are equal.
int compareValues(const FieldDef& field, const QVariant& a, const QVariant& b)
{
    const bool nullA = a.isNull(), nullB = b.isNull();
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    switch (field.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        // Whole numbers are compared as 64-bit values, so a qulonglong cell read by fastValue and
        // an int key with the same number compare equal.
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Bcd:
    // Bcd values are compared as doubles, the same as Float.
    case FieldType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Boolean:
        // False orders before true: false against true gives 0 - 1 = -1.
        return int(a.toBool()) - int(b.toBool());
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Time: {
        const QTime x = a.toTime(), y = b.toTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Bytes: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        // String, Memo and any other remaining types compare by QString::compare, which is
        // case-sensitive.
        return a.toString().compare(b.toString());
    }
}

// Supplies the type word for ConversionError messages. Every type not caught by the checks, Bcd
// and Float included, reads as "floating point".
QString typeWord(FieldType type)
{
    if (isWholeType(type))
        return QStringLiteral("integer");
    if (type == FieldType::Date || type == FieldType::DateTime)
        return QStringLiteral("date");
    if (type == FieldType::Time)
        return QStringLiteral("time");
    if (type == FieldType::Boolean)
        return QStringLiteral("boolean");
    return QStringLiteral("floating point");
}

}  // namespace

// Whole numbers, Bcd and Float count as numeric; Boolean does not.
bool IsNumericField(FieldType type)
{
    return isWholeType(type) || type == FieldType::Bcd || type == FieldType::Float;
}

FieldDef::FieldDef(const QString& fieldName, FieldType fieldType, int fieldSize, bool isRequired)
    : name(fieldName.toUpper()), type(fieldType), size(fieldSize), required(isRequired)
{
}

// An alignment with any horizontal flag wins as set. A purely vertical alignment counts as unset,
// so numeric fields fall back to right alignment and all others to left.
Qt::Alignment FieldDef::effectiveAlignment() const
{
    if (alignment & Qt::AlignHorizontal_Mask)
        return alignment;
    return IsNumericField(type) ? Qt::AlignRight : Qt::AlignLeft;
}

// ---------------------------------------------------------------------------

RecordSet::RecordSet(QObject* parent) : QObject(parent) {}

RecordSet::~RecordSet() = default;

namespace {
// Prefixes the message with the set's object name when it has one, then throws DatabaseError; it
// never returns.
[[noreturn]] void fail(const QObject* set, const QString& message)
{
    const QString owner = set->objectName();
    throw DatabaseError(owner.isEmpty() ? message : owner + QStringLiteral(": ") + message);
}
}  // namespace

// Only the Inactive state fails; Browse, Edit and Insert all count as active.
void RecordSet::checkActive() const
{
    if (m_state == State::Inactive)
        fail(this, QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Runs checkActive first, so a closed set reports the closed message rather than the empty one.
void RecordSet::checkNotEmpty() const
{
    checkActive();
    if (m_rows.empty())
        fail(this, QStringLiteral("Cannot perform this operation on an empty dataset"));
}

// Throws for an unknown name, so callers can index m_fields with the result directly.
int RecordSet::requireField(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        fail(this, QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

// --- notifications -------------------------------------------------------------

void RecordSet::beginReset()
{
    // m_resetDepth counts nested resets, and only the outermost beginReset emits anything.
    if (m_resetDepth++ > 0)
        return;
    // While controls are disabled, aboutToReset goes out once per disabled stretch. m_pendingReset
    // then tells enableControls to finish it with reset.
    if (m_disableCount > 0) {
        if (!m_pendingReset) {
            m_pendingReset = true;
            emit aboutToReset();
        }
        return;
    }
    emit aboutToReset();
}

void RecordSet::endReset()
{
    // Only the outermost endReset emits. While controls are disabled, the closing reset is left to
    // enableControls.
    if (--m_resetDepth > 0)
        return;
    if (m_disableCount > 0)
        return;
    // Current row and state are sent again after reset so listeners resynchronise with whatever
    // changed during the reset.
    emit reset();
    emit currentChanged(m_current);
    emit stateChanged(m_state);
}

void RecordSet::notifyCurrent()
{
    // While controls are disabled or a reset is open, only a flag is set; enableControls emits the
    // signal later.
    if (m_disableCount > 0 || m_resetDepth > 0)
        m_pendingCurrent = true;
    else
        emit currentChanged(m_current);
}

void RecordSet::notifyState()
{
    if (m_disableCount > 0 || m_resetDepth > 0)
        m_pendingState = true;
    else
        emit stateChanged(m_state);
}

void RecordSet::notifyData(int row, const QString& field)
{
    // A deferred change keeps no row or field; it is flushed as one whole-set dataChanged.
    if (m_disableCount > 0 || m_resetDepth > 0)
        m_pendingData = true;
    else
        emit dataChanged(row, field);
}

void RecordSet::disableControls()
{
    // Nesting is counted, so each disableControls must be matched by one enableControls.
    ++m_disableCount;
}

void RecordSet::enableControls()
{
    // An extra enableControls with the count already at zero is ignored. Only the call that brings
    // the count to zero flushes.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    const bool resetting = m_pendingReset;
    const bool data = m_pendingData, current = m_pendingCurrent, state = m_pendingState;
    // Flags are copied and cleared before any signal goes out, so a slot that disables and
    // re-enables controls starts from clean flags.
    m_pendingReset = m_pendingData = m_pendingCurrent = m_pendingState = false;
    // A pending reset covers all the other pending signals, so only reset, current and state are
    // sent.
    if (resetting) {
        emit reset();
        emit currentChanged(m_current);
        emit stateChanged(m_state);
        return;
    }
    if (data)
        emit dataChanged(-1, QString());
    if (state)
        emit stateChanged(m_state);
    if (current)
        emit currentChanged(m_current);
}

void RecordSet::updateRecord()
{
    // Lets attached editors write pending input into the record. It runs before posting, deleting
    // and every move made through checkBrowseMode.
    emit updateRecordRequested();
}

// --- opening and closing -----------------------------------------------------------

void RecordSet::keepFieldSettings()
{
    // Called by close. Settings are kept by field name, and an entry with the same name is
    // replaced, so the kept list grows across statements with different columns.
    for (const FieldDef& f : std::as_const(m_fields)) {
        auto kept = std::find_if(m_keptSettings.begin(), m_keptSettings.end(),
                                 [&](const FieldDef& k) { return k.name == f.name; });
        if (kept != m_keptSettings.end())
            *kept = f;
        else
            m_keptSettings << f;
    }
}

void RecordSet::restoreFieldSettings()
{
    // Called by open after the new columns are set. Only user settings are copied from a kept
    // entry with the same name; type, size and scale stay as the new column reports them. For
    // example, a label set on CUSTNO survives close and reopen.
    for (FieldDef& f : m_fields) {
        for (const FieldDef& k : std::as_const(m_keptSettings)) {
            if (k.name != f.name)
                continue;
            f.displayLabel = k.displayLabel;
            f.displayFormat = k.displayFormat;
            f.visible = k.visible;
            f.readOnly = k.readOnly;
            f.required = k.required;
            f.alignment = k.alignment;
            f.defaultValue = k.defaultValue;
            break;
        }
    }
}

void RecordSet::clearFieldSettings()
{
    m_keptSettings.clear();
}

void RecordSet::setFields(QList<FieldDef> fields)
{
    // The name index is rebuilt from scratch, so any earlier index is dropped.
    m_fields = std::move(fields);
    m_fieldByName.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        // Names are uppercased here as well, so definitions passed to create follow the same
        // case-insensitive lookup.
        m_fields[i].name = m_fields[i].name.toUpper();
        // The first of two equal names wins, as a query's duplicate column
        // would be reached by name.
        if (!m_fieldByName.contains(m_fields[i].name))
            m_fieldByName.insert(m_fields[i].name, i);
    }
}

void RecordSet::open(const QString& sql, const QVariantList& params)
{
    // The set is closed before the new statement runs, which keeps the old field settings for
    // restoreFieldSettings below.
    if (isOpen())
        close();
    QSqlQuery query = RunQuery(sql, params, QStringLiteral("Open"));

    const QSqlRecord record = query.record();
    QList<FieldDef> fields;
    fields.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        fields << fieldFromColumn(record.field(i));

    // The whole load sits inside one reset, so views see a single aboutToReset/reset pair instead
    // of one signal per row.
    beginReset();
    setFields(std::move(fields));
    restoreFieldSettings();
    m_sql = sql;
    m_params = params;
    const int columns = int(m_fields.size());
    // size() is -1 when the driver cannot tell the row count, and then nothing is reserved.
    if (query.size() > 0)
        m_rows.reserve(size_t(query.size()));
    // The libpq path needs the whole result held at once, so forward-only queries read every cell
    // through query.value.
    const PGresult* rows = query.isForwardOnly() ? nullptr : pgResult(query);
    // Numeric columns take the fast path only under the low-precision double policy (see
    // fastValue).
    const bool numericAsDouble = query.numericalPrecisionPolicy() == QSql::LowPrecisionDouble;
    QList<Oid> types;
    for (int i = 0; rows && i < columns; ++i)
        types << PQftype(rows, i);
    // Text is read from the result as UTF-8. A column often repeats the text
    // of the row before (a code, a name, the workstation of a result table):
    // such a cell shares that row's string instead of decoding and holding a
    // copy of its own.
    struct LastText {
        // Points into the result's own memory, which stays valid for as long as the query lives,
        // and the query lives through the whole loop.
        QByteArrayView bytes;
        QVariant value;
    };
    std::vector<LastText> lastText(static_cast<size_t>(columns));
    while (query.next()) {
        Row row;
        row.values.reserve(columns);
        // query.at() is the row number inside the libpq result that matches the row just fetched.
        const int at = query.at();
        for (int i = 0; i < columns; ++i) {
            QVariant v;
            if (rows && isTextType(types.at(i)) && !PQgetisnull(rows, at, i)) {
                // the result's bytes stay in place while it is read
                const QByteArrayView bytes(PQgetvalue(rows, at, i), PQgetlength(rows, at, i));
                LastText& last = lastText[size_t(i)];
                // A cell whose bytes equal the same column's bytes in the previous row reuses that
                // row's QString, which is implicitly shared. For example, "A", "A", "B" decodes
                // only twice.
                if (!last.value.isValid() || last.bytes != bytes) {
                    last.bytes = bytes;
                    last.value = QString::fromUtf8(bytes);
                }
                v = last.value;
            } else if (!rows || !fastValue(rows, at, i, types.at(i), numericAsDouble, &v)) {
                v = query.value(i);
                // A typed null from the driver becomes an invalid QVariant, so every NULL held in
                // the rows has the same form that fastValue produces.
                if (v.isNull())
                    v = QVariant();
            }
            row.values.append(std::move(v));
        }
        // Ids come from a counter that is never rewound, so a bookmark keeps pointing at its own
        // record after sorts, inserts and deletes move it.
        row.id = m_nextId++;
        m_rows.push_back(std::move(row));
    }
    m_state = State::Browse;
    // The set opens on its first row with bof set. Eof is set only when there are no rows.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    endReset();
    // afterOpen and afterScroll follow endReset, so their handlers see the final rows and state.
    emit afterOpen();
    emit afterScroll();
}

void RecordSet::reopen()
{
    // Sets made by create, or never opened, have no statement to run again.
    if (m_sql.isEmpty())
        fail(this, QStringLiteral("No statement to reopen"));
    const int row = m_current;
    open(m_sql, m_params);
    // The position is kept by row number and clamped to the new result. For example, row 57 in a
    // result that now has 40 rows becomes row 39. A cursor on row 0 or on no row keeps open's
    // default.
    if (row > 0 && !m_rows.empty())
        moveTo(std::min(row, recordCount() - 1));
}

void RecordSet::create(const QList<FieldDef>& fields)
{
    if (isOpen())
        close();
    beginReset();
    setFields(fields);
    m_sql.clear();
    m_params.clear();
    m_state = State::Browse;
    m_current = -1;
    m_bof = m_eof = true;
    endReset();
    emit afterOpen();
}

void RecordSet::close()
{
    if (!isOpen())
        return;
    // beforeClose comes before anything is cleared, so its handlers can still read the rows.
    emit beforeClose();
    beginReset();
    // The field definitions themselves stay in m_fields; only rows, the edit snapshot, the delete
    // log and the sort description are dropped. shrink_to_fit also releases the row storage.
    keepFieldSettings();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_deleted.clear();
    m_editSaved.clear();
    m_sortFields.clear();
    m_state = State::Inactive;
    m_current = -1;
    m_bof = m_eof = true;
    endReset();
    emit afterClose();
}

// --- fields --------------------------------------------------------------------------

QStringList RecordSet::fieldNames() const
{
    QStringList names;
    for (const FieldDef& f : m_fields)
        names << f.name;
    return names;
}

int RecordSet::fieldIndex(const QString& name) const
{
    // Case-insensitive, and -1 when the name is unknown; the name-taking setters throw instead.
    return m_fieldByName.value(name.toUpper(), -1);
}

const FieldDef& RecordSet::field(const QString& name) const
{
    return m_fields.at(requireField(name));
}

void RecordSet::setDisplayLabel(const QString& name, const QString& label)
{
    m_fields[requireField(name)].displayLabel = label;
    // The data notification is sent even when the label did not change, unlike setDisplayFormat.
    notifyData(-1, m_fields[fieldIndex(name)].name);
}

void RecordSet::setDisplayFormat(const QString& name, const QString& format)
{
    const int i = requireField(name);
    // An unchanged format sends no notification, so applyFormats below flags only fields that
    // really changed.
    if (m_fields[i].displayFormat == format)
        return;
    m_fields[i].displayFormat = format;
    notifyData(-1, m_fields[i].name);
}

void RecordSet::setFieldVisible(const QString& name, bool visible)
{
    const int i = requireField(name);
    m_fields[i].visible = visible;
    notifyData(-1, m_fields[i].name);
}

void RecordSet::setFieldReadOnly(const QString& name, bool readOnly)
{
    const int i = requireField(name);
    m_fields[i].readOnly = readOnly;
    notifyData(-1, m_fields[i].name);
}

void RecordSet::setFieldRequired(const QString& name, bool required)
{
    // Sends no notification; the flag only matters when post checks required values.
    m_fields[requireField(name)].required = required;
}

void RecordSet::setFieldAlignment(const QString& name, Qt::Alignment alignment)
{
    const int i = requireField(name);
    m_fields[i].alignment = alignment;
    notifyData(-1, m_fields[i].name);
}

void RecordSet::setDefaultValue(const QString& name, const QVariant& value)
{
    const int i = requireField(name);
    // The default goes through convertValue, so a value that does not fit the field throws here
    // rather than at insert. insertAt copies these defaults into each new row.
    m_fields[i].defaultValue = convertValue(m_fields[i], value);
}

// --- navigation ------------------------------------------------------------------------

void RecordSet::checkBrowseMode()
{
    // A pending edit is written and posted before any move. If post throws, for example on a
    // required field, the move is abandoned and the cursor stays.
    checkActive();
    updateRecord();
    if (isEditing())
        post();
}

void RecordSet::scrollTo(int row)
{
    // Moving to the row already current is a no-op, so neither beforeScroll nor afterScroll is
    // emitted.
    if (row == m_current)
        return;
    emit beforeScroll();
    m_current = row;
    notifyCurrent();
    emit afterScroll();
}

void RecordSet::first()
{
    checkBrowseMode();
    if (!m_rows.empty())
        scrollTo(0);
    // Bof and eof are set after the scroll, and both are true on an empty set.
    m_bof = true;
    m_eof = m_rows.empty();
}

void RecordSet::last()
{
    checkBrowseMode();
    if (!m_rows.empty())
        scrollTo(recordCount() - 1);
    m_eof = true;
    m_bof = m_rows.empty();
}

void RecordSet::next()
{
    checkBrowseMode();
    // On the last row, or with no current row, the cursor stays and only eof is set.
    if (m_current >= 0 && m_current < recordCount() - 1) {
        m_bof = m_eof = false;
        scrollTo(m_current + 1);
    } else {
        m_eof = true;
    }
}

void RecordSet::prior()
{
    checkBrowseMode();
    // On row 0, or with no current row, the cursor stays and only bof is set.
    if (m_current > 0) {
        m_bof = m_eof = false;
        scrollTo(m_current - 1);
    } else {
        m_bof = true;
    }
}

void RecordSet::moveBy(int distance)
{
    checkActive();
    if (m_rows.empty() || distance == 0)
        return;
    // The sum is taken in 64 bits, so a distance near INT_MAX cannot wrap. For example, from row 3
    // a distance of -10 gives -7 and goes to first(), which sets bof.
    const qint64 target = qint64(m_current) + distance;
    if (target < 0) {
        first();
    } else if (target >= recordCount()) {
        last();
    } else {
        // Each target inside the set takes this branch; those out of range have first() and last()
        // post any edit themselves.
        checkBrowseMode();
        m_bof = m_eof = false;
        scrollTo(int(target));
    }
}

void RecordSet::moveTo(int row)
{
    checkBrowseMode();
    if (m_rows.empty())
        return;
    m_bof = m_eof = false;
    // Out-of-range rows are clamped: row 500 in a 120-row set becomes row 119.
    scrollTo(std::clamp(row, 0, recordCount() - 1));
}

RecordSet::Bookmark RecordSet::bookmark() const
{
    // Returns the current row's id, or 0 when there is no current row.
    return m_current >= 0 ? m_rows[size_t(m_current)].id : 0;
}

bool RecordSet::bookmarkValid(Bookmark bookmark) const
{
    // Linear scan over all rows. Ids from before a reopen are no longer valid, because every
    // reopen gives its rows new ids.
    return bookmark != 0 && std::any_of(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.id == bookmark; });
}

bool RecordSet::gotoBookmark(Bookmark bookmark)
{
    checkActive();
    // Bookmark 0 is what bookmark() returns with no current row, so it never moves the cursor.
    if (bookmark == 0)
        return false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == bookmark) {
            moveTo(int(i));
            return true;
        }
    }
    return false;
}

bool RecordSet::matches(const Row& row, const QList<int>& fields, const QVariantList& values,
                        LocateOptions options) const
{
    // Every key must match, so several fields act as a logical AND. values.value(k) gives an
    // invalid variant for a missing key, which then matches only NULL.
    for (int k = 0; k < fields.size(); ++k) {
        const FieldDef& f = m_fields[fields[k]];
        const QVariant& have = row.values[fields[k]];
        const QVariant& want = values.value(k);
        // An empty string key is treated like NULL, the same way convertValue stores empty text as
        // NULL.
        const bool wantNull = want.isNull() || (want.typeId() == QMetaType::QString && want.toString().isEmpty());
        if (wantNull) {
            if (!have.isNull())
                return false;
            continue;
        }
        if (have.isNull())
            return false;
        if (f.type == FieldType::String || f.type == FieldType::Memo) {
            const Qt::CaseSensitivity cs = options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const QString text = have.toString(), key = want.toString();
            // PartialKey matches a prefix of the text and CaseInsensitive ignores case; without
            // them the whole text must match exactly.
            if (options.testFlag(PartialKey) ? !text.startsWith(key, cs) : text.compare(key, cs) != 0)
                return false;
            continue;
        }
        QVariant converted;
        try {
            // Non-text keys are converted to the field's type first. For example, "1,234" against
            // an Integer field becomes 1234 before comparing.
            converted = convertValue(f, want);
        } catch (const AppError&) {
            return false;  // a key that is no value of this field matches nothing
        }
        if (compareValues(f, have, converted) != 0)
            return false;
    }
    return true;
}

int RecordSet::findRow(const QString& names, const QVariantList& values, LocateOptions options) const
{
    checkActive();
    QList<int> fields;
    // Field names are separated by semicolons and trimmed, as in "CODE; NAME". Every named field
    // must exist or requireField throws.
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields << requireField(name.trimmed());
    if (fields.isEmpty())
        return -1;
    // The first match in the current row order wins, so after a sort the result can be a different
    // record.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (matches(m_rows[i], fields, values, options))
            return int(i);
    return -1;
}

bool RecordSet::locate(const QString& names, const QVariantList& values, LocateOptions options)
{
    // Any pending edit is posted before the search, so the row just edited is searched with its
    // posted values.
    checkBrowseMode();
    const int row = findRow(names, values, options);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

bool RecordSet::locate(const QString& name, const QVariant& value, LocateOptions options)
{
    return locate(name, QVariantList{value}, options);
}

QVariant RecordSet::lookup(const QString& keyFields, const QVariantList& values, const QString& resultField) const
{
    // Finds the row with the default options and leaves the cursor where it is. No match gives
    // NULL.
    const int result = requireField(resultField);
    const int row = findRow(keyFields, values);
    return row < 0 ? QVariant() : m_rows[size_t(row)].values[result];
}

void RecordSet::sort(const QStringList& names, Qt::SortOrder order)
{
    checkBrowseMode();
    QList<int> fields;
    for (const QString& name : names)
        fields << requireField(name);
    // The current record is remembered by id so the cursor can follow it to its new position after
    // sorting.
    const Bookmark current = bookmark();
    beginReset();
    // The stable sort keeps rows with equal keys in their previous order. Descending order
    // reverses each comparison, so NULLs come first when ascending and last when descending.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        for (int f : std::as_const(fields)) {
            const int c = compareValues(m_fields[f], a.values[f], b.values[f]);
            if (c != 0)
                return order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    });
    m_sortFields.clear();
    for (int f : std::as_const(fields))
        m_sortFields << m_fields[f].name;
    m_sortOrder = order;
    // With no current row the bookmark is 0, no id matches, and m_current keeps its value.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == current)
            m_current = int(i);
    endReset();
}

// --- editing ------------------------------------------------------------------------------

void RecordSet::edit()
{
    // A second edit on a row already in Edit or Insert state is a no-op. Otherwise an empty set
    // throws through checkNotEmpty.
    checkActive();
    if (isEditing())
        return;
    checkNotEmpty();
    emit beforeEdit();
    // The snapshot lets cancel restore the row, and lets post and deleteRecord log the values from
    // before the edit.
    m_editSaved = m_rows[size_t(m_current)].values;
    m_state = State::Edit;
    notifyState();
    emit afterEdit();
}

void RecordSet::insertAt(int row)
{
    emit beforeInsert();
    emit beforeScroll();
    // A new row starts from each field's default and is marked Inserted, so post never gives it an
    // original.
    Row fresh;
    fresh.values.reserve(m_fields.size());
    for (const FieldDef& f : std::as_const(m_fields))
        fresh.values << f.defaultValue;
    fresh.id = m_nextId++;
    fresh.status = RowStatus::Inserted;
    // While controls are disabled or a reset is open, the insert is reported as a reset rather
    // than as per-row signals, because deferred notifications keep no row detail.
    const bool batch = m_disableCount > 0 || m_resetDepth > 0;
    if (batch)
        beginReset();
    else
        emit rowsAboutToBeInserted(row, row);
    m_rows.insert(m_rows.begin() + row, std::move(fresh));
    m_current = row;
    m_bof = m_eof = false;
    m_state = State::Insert;
    if (batch) {
        endReset();
    } else {
        emit rowsInserted(row, row);
        notifyCurrent();
        notifyState();
    }
    emit newRecord();
    emit afterInsert();
    emit afterScroll();
}

void RecordSet::insert()
{
    checkBrowseMode();
    // Inserts before the current row, or at row 0 in an empty set.
    insertAt(m_current < 0 ? 0 : m_current);
}

void RecordSet::append()
{
    checkBrowseMode();
    // Appends after the last row, and the new row becomes current.
    insertAt(recordCount());
}

void RecordSet::post()
{
    checkActive();
    updateRecord();
    if (!isEditing())
        return;
    emit beforePost();
    Row& row = m_rows[size_t(m_current)];
    // Required fields are checked before any state changes, so a missing value throws and leaves
    // the row in Edit or Insert state with its values kept.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].required && row.values[i].isNull())
            fail(this, QStringLiteral("Field '%1' must have a value").arg(m_fields[i].label()));
    // Only a row that was Unmodified gets an original. A row already Modified keeps its first
    // original, an Inserted row stays Inserted, and an edit that ends with unchanged values leaves
    // the row Unmodified.
    if (m_state == State::Edit && row.status == RowStatus::Unmodified && row.values != m_editSaved) {
        row.original = m_editSaved;
        row.status = RowStatus::Modified;
    }
    m_editSaved.clear();
    m_state = State::Browse;
    notifyState();
    emit afterPost();
}

void RecordSet::cancel()
{
    checkActive();
    if (!isEditing())
        return;
    // Cancelling an insert removes the new row. For example, appending to a 6-row set makes row 6
    // current; cancelling erases it and the cursor lands on min(6, 5) = 5.
    if (m_state == State::Insert) {
        const int row = m_current;
        const bool batch = m_disableCount > 0 || m_resetDepth > 0;
        if (batch)
            beginReset();
        else
            emit rowsAboutToBeRemoved(row, row);
        m_rows.erase(m_rows.begin() + row);
        m_current = m_rows.empty() ? -1 : std::min(row, recordCount() - 1);
        m_bof = m_eof = m_rows.empty();
        m_state = State::Browse;
        if (batch) {
            endReset();
        } else {
            emit rowsRemoved(row, row);
            notifyCurrent();
            notifyState();
        }
        emit afterCancel();
        emit afterScroll();
        return;
    }
    Row& row = m_rows[size_t(m_current)];
    // An edit is undone by restoring the snapshot, and a data notification goes out only if some
    // value had actually changed.
    const bool changed = row.values != m_editSaved;
    row.values = m_editSaved;
    m_editSaved.clear();
    m_state = State::Browse;
    if (changed)
        notifyData(m_current, QString());
    notifyState();
    emit afterCancel();
}

void RecordSet::deleteRecord()
{
    checkActive();
    // Deleting a row that is still being inserted is the same as cancelling it, and it leaves
    // nothing in the delete log.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    checkNotEmpty();
    updateRecord();
    emit beforeDelete();
    emit beforeScroll();
    const int index = m_current;
    Row& row = m_rows[size_t(index)];
    // Pending edits are undone first, so the delete log holds the values from before the edit.
    if (m_state == State::Edit) {
        row.values = m_editSaved;
        m_editSaved.clear();
    }
    // Modified rows log their original values and Unmodified rows their current values. Inserted
    // rows were never saved, so nothing is logged for them.
    if (row.status == RowStatus::Modified)
        m_deleted << row.original;
    else if (row.status == RowStatus::Unmodified)
        m_deleted << row.values;
    const bool batch = m_disableCount > 0 || m_resetDepth > 0;
    if (batch)
        beginReset();
    else
        emit rowsAboutToBeRemoved(index, index);
    m_rows.erase(m_rows.begin() + index);
    // The cursor moves to the row that took the deleted row's place, or to the new last row. An
    // emptied set has no current row and sets both bof and eof.
    m_current = m_rows.empty() ? -1 : std::min(index, recordCount() - 1);
    m_bof = m_eof = m_rows.empty();
    m_state = State::Browse;
    if (batch) {
        endReset();
    } else {
        emit rowsRemoved(index, index);
        notifyCurrent();
        notifyState();
    }
    emit afterDelete();
    emit afterScroll();
}

void RecordSet::appendRecord(const QVariantList& values)
{
    append();
    try {
        // Values are assigned by position. Extra values are ignored and missing ones leave the
        // field defaults.
        for (int i = 0; i < values.size() && i < m_fields.size(); ++i)
            setValue(i, values.at(i));
        post();
    } catch (...) {
        // A failed conversion or post removes the half-built row before the error is passed on.
        cancel();
        throw;
    }
}

void RecordSet::emptyDataSet()
{
    // Rows and the delete log are dropped without being logged as deletions. Field definitions
    // stay.
    checkActive();
    beginReset();
    m_rows.clear();
    m_deleted.clear();
    m_editSaved.clear();
    m_state = State::Browse;
    m_current = -1;
    m_bof = m_eof = true;
    endReset();
}

// --- values ---------------------------------------------------------------------------------

QVariant RecordSet::convertValue(const FieldDef& field, const QVariant& value)
{
    // Null and invalid input always give NULL.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // Blank or whitespace-only text is NULL for any field that is not String or Memo, so clearing
    // a number editor stores NULL instead of failing.
    if (isText && text.trimmed().isEmpty() && field.type != FieldType::String && field.type != FieldType::Memo)
        return QVariant();
    // Throws ConversionError naming the value and its type word. Returning QVariant lets it stand
    // in return expressions.
    auto bad = [&]() -> QVariant {
        throw ConversionError(QStringLiteral("'%1' is not a valid %2 value").arg(value.toString(), typeWord(field.type)));
    };
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo: {
        // As on the server the system was built for, empty text is NULL.
        const QString s = value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Bcd:
    case FieldType::Float: {
        double number = 0;
        bool ok = false;
        if (isText) {
            QString plain = text;
            // Group commas and spaces are dropped first, so "1,234 567" parses as 1234567.
            // Whole-number fields reject fractions, so "2.5" fails while "2.0" gives 2.
            plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
            number = plain.toDouble(&ok);
            if (ok && isWholeType(field.type) && std::floor(number) != number)
                ok = false;
        } else if (value.typeId() == QMetaType::Bool) {
            number = value.toBool() ? 1 : 0;
            ok = true;
        } else {
            number = value.toDouble(&ok);
        }
        if (!ok || !std::isfinite(number))
            return bad();
        if (field.type == FieldType::LargeInt)
            return QVariant(qint64(std::llround(number)));
        if (isWholeType(field.type)) {
            // SmallInt and Integer share the int range check, so 3000000000 fails even though it
            // parses.
            if (std::fabs(number) > 2147483647.0)
                return bad();
            return QVariant(int(std::lround(number)));
        }
        // Bcd and Float values are stored as doubles.
        return QVariant(number);
    }
    case FieldType::Boolean: {
        if (isText) {
            const QString t = text.trimmed().toUpper();
            // Text is trimmed and uppercased, so "y", " True " and "1" all give true. Any other
            // text throws; non-text values use toBool.
            if (t == QLatin1String("Y") || t == QLatin1String("TRUE") || t == QLatin1String("1"))
                return QVariant(true);
            if (t == QLatin1String("N") || t == QLatin1String("FALSE") || t == QLatin1String("0"))
                return QVariant(false);
            return bad();
        }
        return QVariant(value.toBool());
    }
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().isValid() ? value : bad();
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(value.toDateTime().date());
        // Values that are not text, a date or a date-time leave the text empty, so parsing fails
        // and the conversion throws.
        const QString t = text.trimmed();
        QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : bad();
    }
    case FieldType::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return QVariant(value.toDate().startOfDay());
        // ISO text is tried first, then a space-separated date and time, and last a plain date
        // taken as the start of that day.
        QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                dt = d.startOfDay();
        }
        return dt.isValid() ? QVariant(dt) : bad();
    }
    case FieldType::Time: {
        if (value.typeId() == QMetaType::QTime)
            return value;
        // Text with seconds is tried first, then hours and minutes alone.
        QTime t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
        return t.isValid() ? QVariant(t) : bad();
    }
    case FieldType::Bytes:
        return QVariant(value.toByteArray());
    }
    return value;
}

QVariant RecordSet::value(int fieldIndex) const
{
    checkActive();
    if (fieldIndex < 0 || fieldIndex >= m_fields.size())
        fail(this, QStringLiteral("Field index %1 out of range").arg(fieldIndex));
    // An out-of-range index throws even on an empty set, but a valid index with no current row
    // gives NULL.
    if (m_current < 0)
        return QVariant();
    return m_rows[size_t(m_current)].values[fieldIndex];
}

QVariant RecordSet::value(const QString& field) const
{
    return value(requireField(field));
}

bool RecordSet::isNull(const QString& field) const
{
    return value(field).isNull();
}

QString RecordSet::fieldAsString(const QString& field) const
{
    const int i = requireField(field);
    return textOf(m_fields[i], value(i));
}

double RecordSet::fieldAsFloat(const QString& field) const
{
    const int i = requireField(field);
    const QVariant v = value(i);
    // NULL reads as 0. Text and date fields are parsed through a Float conversion, so text that is
    // not a number throws ConversionError.
    if (v.isNull())
        return 0;
    if (IsNumericField(m_fields[i].type) || m_fields[i].type == FieldType::Boolean)
        return v.toDouble();
    return convertValue(FieldDef(QString(), FieldType::Float), v.toString()).toDouble();
}

qint64 RecordSet::fieldAsInteger(const QString& field) const
{
    const int i = requireField(field);
    const QVariant v = value(i);
    if (v.isNull())
        return 0;
    if (IsNumericField(m_fields[i].type) || m_fields[i].type == FieldType::Boolean)
        return std::llround(v.toDouble());
    return convertValue(FieldDef(QString(), FieldType::LargeInt), v.toString()).toLongLong();
}

QDate RecordSet::fieldAsDate(const QString& field) const
{
    const int i = requireField(field);
    const QVariant v = value(i);
    if (v.isNull())
        return QDate();
    return convertValue(FieldDef(QString(), FieldType::Date), v).toDate();
}

bool RecordSet::fieldAsBoolean(const QString& field) const
{
    const int i = requireField(field);
    const QVariant v = value(i);
    if (v.isNull())
        return false;
    // Non-Boolean values go through their text, so an Integer 0 gives false, 1 gives true, and 2
    // throws.
    return convertValue(FieldDef(QString(), FieldType::Boolean), v.typeId() == QMetaType::Bool ? v : QVariant(v.toString())).toBool();
}

QString RecordSet::displayText(const QString& field) const
{
    const int i = requireField(field);
    return displayTextOf(m_fields[i], value(i));
}

void RecordSet::setValue(const QString& field, const QVariant& value)
{
    setValue(requireField(field), value);
}

void RecordSet::setValue(int index, const QVariant& value)
{
    checkActive();
    if (index < 0 || index >= m_fields.size())
        fail(this, QStringLiteral("Field index %1 out of range").arg(index));
    const FieldDef& f = m_fields[index];
    // Edit or Insert state and write access are checked before conversion. A value that does not
    // convert throws and leaves the cell unchanged.
    if (!isEditing())
        fail(this, QStringLiteral("Dataset not in edit or insert mode"));
    if (f.readOnly)
        fail(this, QStringLiteral("Field '%1' cannot be modified").arg(f.label()));
    const QVariant converted = convertValue(f, value);
    QVariant& slot = m_rows[size_t(m_current)].values[index];
    // No signal goes out when nullness, the compared value and the variant type all match. For
    // example, a LargeInt cell read as qulonglong 5 and set to 5 becomes qint64, so it is stored
    // and reported anyway.
    if (slot.isNull() == converted.isNull() && (slot.isNull() || compareValues(f, slot, converted) == 0)
        && slot.typeId() == converted.typeId())
        return;
    slot = converted;
    const QString name = f.name;
    notifyData(m_current, name);
    emit fieldChanged(name);
}

QVariant RecordSet::value(int row, const QString& field) const
{
    return rowValue(row, requireField(field));
}

QVariant RecordSet::rowValue(int row, int fieldIndex) const
{
    checkActive();
    // Unlike value(int), out-of-range rows or fields give NULL instead of throwing.
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return QVariant();
    return m_rows[size_t(row)].values[fieldIndex];
}

QString RecordSet::fieldAsString(int row, const QString& field) const
{
    const int i = requireField(field);
    return textOf(m_fields[i], rowValue(row, i));
}

QString RecordSet::displayText(int row, const QString& field) const
{
    return displayText(row, requireField(field));
}

QString RecordSet::displayText(int row, int fieldIndex, const QString& formatOverride) const
{
    // An invalid field index gives empty text; an invalid row gives empty text through a NULL
    // value.
    if (fieldIndex < 0 || fieldIndex >= m_fields.size())
        return QString();
    return displayTextOf(m_fields[fieldIndex], rowValue(row, fieldIndex), formatOverride);
}

// Formatting ignores display formats and uses fixed ISO-style date and time patterns. True and
// False are written as words.
QString RecordSet::textOf(const FieldDef& field, const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (field.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(value.toLongLong());
    case FieldType::Bcd:
    case FieldType::Float:
        return PlainNumberText(value.toDouble());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value.toString();
    }
}

QString RecordSet::displayTextOf(const FieldDef& field, const QVariant& value, const QString& formatOverride)
{
    if (value.isNull())
        return QString();
    // A non-empty override replaces the field's own display format for this call only.
    const QString& format = formatOverride.isEmpty() ? field.displayFormat : formatOverride;
    switch (field.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Bcd:
    case FieldType::Float:
        return format.isEmpty() ? textOf(field, value) : FormatNumber(value.toDouble(), format);
    case FieldType::Boolean: {
        // A Boolean format is two words separated by a semicolon, such as "Yes;No". A format with
        // no second word shows empty text for false.
        const QStringList words = (format.isEmpty() ? QStringLiteral("True;False") : format).split(QLatin1Char(';'));
        return value.toBool() ? words.value(0) : words.value(1);
    }
    case FieldType::Date:
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("yyyy-MM-dd") : format);
    case FieldType::DateTime:
        return value.toDateTime().toString(format.isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : format);
    case FieldType::Time:
        return value.toTime().toString(format.isEmpty() ? QStringLiteral("HH:mm:ss") : format);
    case FieldType::Bytes:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

// --- change log ------------------------------------------------------------------------------

RecordSet::RowStatus RecordSet::rowStatus(int row) const
{
    // Rows out of range report Unmodified.
    if (row < 0 || row >= recordCount())
        return RowStatus::Unmodified;
    return m_rows[size_t(row)].status;
}

QList<int> RecordSet::changedRows() const
{
    QList<int> rows;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].status != RowStatus::Unmodified)
            rows << int(i);
    return rows;
}

QList<QVariantList> RecordSet::deletedRows() const
{
    return m_deleted;
}

QVariant RecordSet::originalValue(int row, const QString& field) const
{
    const int i = requireField(field);
    if (row < 0 || row >= recordCount())
        return QVariant();
    const Row& r = m_rows[size_t(row)];
    // An inserted row has no original values. A modified row returns its snapshot, and the current
    // row while being edited returns its edit snapshot.
    if (r.status == RowStatus::Inserted)
        return QVariant();
    if (r.status == RowStatus::Modified)
        return r.original[i];
    if (row == m_current && m_state == State::Edit)
        return m_editSaved[i];
    return r.values[i];
}

int RecordSet::changeCount() const
{
    // Counts inserted and modified rows plus logged deletions.
    return int(changedRows().size() + m_deleted.size());
}

void RecordSet::mergeChanges()
{
    // Any pending edit is posted first. Every row is then marked saved and the delete log is
    // emptied.
    checkBrowseMode();
    for (Row& r : m_rows) {
        r.status = RowStatus::Unmodified;
        r.original.clear();
    }
    m_deleted.clear();
}

// --- walking ---------------------------------------------------------------------------------------

RecordSet::Walk::Walk(RecordSet& set) : m_set(set), m_bookmark(set.isOpen() ? set.bookmark() : 0), m_row(set.currentRow())
{
    // Controls stay disabled for the walk's lifetime, so signals raised while it moves the cursor
    // are deferred until the destructor.
    m_set.disableControls();
}

RecordSet::Walk::~Walk()
{
    try {
        // The walk goes back to the remembered record first. If that record is gone, it goes to
        // the same row number clamped to the set.
        if (m_set.isOpen() && !m_set.gotoBookmark(m_bookmark) && m_row >= 0 && !m_set.isEmpty())
            m_set.moveTo(std::min(m_row, m_set.recordCount() - 1));
    } catch (...) {
        // The position is a convenience; the walk's own error is what matters.
    }
    // Runs even when repositioning fails, so disableControls and enableControls stay balanced.
    m_set.enableControls();
}

// --- formats ---------------------------------------------------------------------------------------

namespace {
void applyFormats(RecordSet& set, const QString& floatFormat)
{
    // All format changes go out together as one whole-set data notification when controls are
    // re-enabled.
    set.disableControls();
    for (const FieldDef& f : set.fields()) {
        // Float fields get the given pattern. Whole-number and Bcd fields get the grouped
        // whole-number pattern; other types are untouched.
        if (f.type == FieldType::Float)
            set.setDisplayFormat(f.name, floatFormat);
        else if (IsNumericField(f.type))
            set.setDisplayFormat(f.name, QStringLiteral("#,##0"));
    }
    set.enableControls();
}
}  // namespace

void SetNumberFormats(RecordSet& set)
{
    // Float fields get the pattern here; what it shows is decided by FormatNumber.
    applyFormats(set, QStringLiteral("#,##0.#0"));
}

void SetAmountFormats(RecordSet& set)
{
    // Same as SetNumberFormats except for the pattern used for Float fields.
    applyFormats(set, QStringLiteral("#,##0.00"));
}
