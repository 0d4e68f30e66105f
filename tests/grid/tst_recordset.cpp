// The record set: loading typed rows through the query helper, NULL and
// empty text, display formats, the edit state machine with its change log,
// locating, bookmarks, batch walks and the closed/empty distinction.
#include "common/AppErrors.h"
#include "common/Db.h"
#include "common/Query.h"
#include "grid/DisplayFormat.h"
#include "grid/RecordSet.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QFile>
#include <cmath>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Every slot that opens this query relies on ORDER BY id: row 0 is id 1 through row 3 is id 4, so
// moveTo indices and expected ids line up.
const QString kSelectAll = QStringLiteral("SELECT * FROM rs_sample ORDER BY id");

// Builds the fields for in-memory sets made with create(). The names are in mixed case but are
// later used in upper case, for example "CODE" and "AMOUNT", so they are matched
// case-insensitively. The four values passed to appendRecord follow this order.
QList<FieldDef> memoryFields()
{
    // Only this field gets the fourth argument. postChecksRequiredAndBeforePostVeto shows that a
    // post with CODE empty is refused, and that the same post succeeds once CODE is set.
    FieldDef code(QStringLiteral("code"), FieldType::String, 10, true);
    FieldDef name(QStringLiteral("Name"), FieldType::String, 40);
    FieldDef amount(QStringLiteral("AMOUNT"), FieldType::Bcd);
    FieldDef day(QStringLiteral("day"), FieldType::Date);
    return {code, name, amount, day};
}

}  // namespace

// Each slot builds its own RecordSet on the shared rs_sample table. Deletes and edits stay in the
// set's memory: sortKeepsCurrentRecord still sees all four rows after earlier slots delete rows.
class TestRecordSet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Releases the database made in initTestCase once the last slot has run.
    void cleanupTestCase() { m_db.reset(); }

    void openGivesTypedUpperCaseFields_data();
    void openGivesTypedUpperCaseFields();
    void openRunsThroughTheLoggedQueryHelper();
    void openReadsTheValuesTheDriverGives();
    void nullVersusEmptyText();
    void formatNumber_data();
    void formatNumber();
    void numberAndAmountFormats();
    void assignmentConvertsToFieldType_data();
    void assignmentConvertsToFieldType();
    void editPostCancelAndChangeLog();
    void insertAppendAndCancel();
    void deleteRecordLogsOriginalValues();
    void postChecksRequiredAndBeforePostVeto();
    void readOnlyFieldAndBrowseStateRefuseValues();
    void navigationBofEofAndScrollEvents();
    void movingAwayPostsPendingEdit();
    void locate_data();
    void locate();
    void bookmarksSurviveSortAndInserts();
    void walkRestoresPositionAndControls();
    void disabledControlsHoldBackViewSignals();
    void emptyVersusClosed();
    void reopenKeepsFieldSettings();
    void sortKeepsCurrentRecord();

private:
    // Lives from initTestCase to cleanupTestCase. Every RecordSet and the plain QSqlQuery work on
    // the connection it sets up.
    std::unique_ptr<TestDatabase> m_db;
};

// Creates and fills rs_sample once for the whole run. Each row covers a different case. Row 0 has
// every type filled, including an int8 too large for 32 bits. Row 1 is NULL apart from id and an
// empty name. Row 2 has a lower-case code, a negative amount and a leap day. Row 3 is the only
// code starting with upper-case "B2".
void TestRecordSet::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    // The column types are chosen so that each FieldType mapping checked in
    // openGivesTypedUpperCaseFields appears once. numeric(15) and numeric(5,2) separate exact from
    // floating numbers.
    Db::run(QStringLiteral(
        "CREATE TABLE rs_sample (id int4 PRIMARY KEY, code varchar(10), name text, amt numeric(15), "
        "rate numeric(5,2), qty int8, small int2, ratio float8, flag boolean, day date, stamp timestamp, "
        "note varchar(100))"));
    Db::run(QStringLiteral(
        "INSERT INTO rs_sample VALUES "
        "(1, 'A100', '현금', 1234500, 12.5, 10000000000, 3, 0.25, true, DATE '2026-03-15', "
        " TIMESTAMP '2026-03-15 09:30:00', '비고'),"
        "(2, NULL, '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        "(3, 'b200', '보통예금', -500, 0, 7, 1, 1.5, false, DATE '2024-02-29', NULL, 'x'),"
        "(4, 'B210', '외상매출금', 80000, 3.25, 1, 2, 2, true, DATE '2026-12-31', NULL, NULL)"));
}

// Each row gives an upper-case field name, the FieldType expected, and the size. Only varchar(10)
// and numeric keep a size: numeric(15) gives Bcd with size 15, while numeric(5,2) has a scale and
// so gives Float with size 5. Every other column reports size 0.
void TestRecordSet::openGivesTypedUpperCaseFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::newRow("int4") << "ID" << int(FieldType::Integer) << 0;
    QTest::newRow("varchar keeps its size") << "CODE" << int(FieldType::String) << 10;
    QTest::newRow("text") << "NAME" << int(FieldType::String) << 0;
    QTest::newRow("numeric without scale is exact") << "AMT" << int(FieldType::Bcd) << 15;
    QTest::newRow("numeric with scale is floating") << "RATE" << int(FieldType::Float) << 5;
    QTest::newRow("int8") << "QTY" << int(FieldType::LargeInt) << 0;
    QTest::newRow("int2") << "SMALL" << int(FieldType::SmallInt) << 0;
    QTest::newRow("float8") << "RATIO" << int(FieldType::Float) << 0;
    QTest::newRow("boolean") << "FLAG" << int(FieldType::Boolean) << 0;
    QTest::newRow("date") << "DAY" << int(FieldType::Date) << 0;
    QTest::newRow("timestamp") << "STAMP" << int(FieldType::DateTime) << 0;
}

void TestRecordSet::openGivesTypedUpperCaseFields()
{
    QFETCH(QString, field);
    QFETCH(int, type);
    QFETCH(int, size);
    RecordSet set;
    set.open(kSelectAll);
    QVERIFY(set.fieldNames().contains(field));
    // Types are compared as int because the data columns store FieldType as int.
    QCOMPARE(int(set.field(field).type), type);
    QCOMPARE(set.field(field).size, size);
    // Names are found whatever their case.
    QCOMPARE(set.fieldIndex(field.toLower()), set.fieldIndex(field));
    // The count does not depend on the data row; it checks that open loaded all four rows of
    // rs_sample.
    QCOMPARE(set.recordCount(), 4);
}

// The record set reads common cells itself; every cell must come out as the
// driver would give it, type and value, also where it hands the cell back.
void TestRecordSet::openReadsTheValuesTheDriverGives()
{
    // The rows are laid out for specific cases. The first row has typical values. The second is
    // all NULL. The third has edge values: the int2 minimum, -0.5, -1e300, NaN, dates in year 44
    // AD and 44 BC, and empty text. The last three repeat text from the row before and then change
    // one character at the same length. A reader that reuses the previous row's text would
    // therefore be caught.
    const QString sql = QStringLiteral(
        "SELECT * FROM (VALUES "
        " (1::int2, 7::int4, 9007199254740993::int8, -42::int8, 123456789012345::numeric, -5::numeric(17,0), "
        "  12.5::numeric, 1234567890123456::numeric, 3::float8, 0.25::float8, DATE '2040-02-29', "
        "  'infinity'::date, '한글 적요'::text, 'ab'::char(4), 'x'::varchar(3), true, TIMESTAMP '2040-01-02 03:04:05'), "
        " (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        " ('-32768'::int2, 0, 0, 0, 0, 0, -0.5, -999999999999999, -1e300, 'NaN', DATE '0044-03-15', "
        "  DATE '0044-03-15 BC', '', '', '', false, NULL), "
        // text repeated from the row before, then changed at the same length
        " (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL, NULL, '한글 적요', 'ab', 'x', true, NULL), "
        " (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL, NULL, '한글 적요', 'ab', 'x', true, NULL), "
        " (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL, NULL, '한글 적용', 'ab', 'y', true, NULL)"
        ") v(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q)");
    RecordSet set;
    set.open(sql);
    // Runs the same statement directly through QSqlQuery on the same connection. Its values serve
    // as the reference for each cell.
    QSqlQuery driver(Db::connection());
    QVERIFY(driver.exec(sql));
    int row = 0;
    while (driver.next()) {
        for (int i = 0; i < driver.record().count(); ++i) {
            QVariant expected = driver.value(i);
            // A NULL from the driver may still carry a type. Replacing it with an untyped QVariant
            // requires the record set to return a plain invalid QVariant for every NULL cell.
            if (expected.isNull())
                expected = QVariant();
            // Column i of the driver is matched to the set's i-th field name, so fieldNames() must
            // keep the statement's column order. value(row, name) reads without moving the current
            // record.
            const QVariant actual = set.value(row, set.fieldNames().at(i));
            // NaN never compares equal to itself. Two double NaNs are therefore accepted as a
            // match, provided their types are the same.
            const bool bothNaN = actual.typeId() == QMetaType::Double && expected.typeId() == QMetaType::Double
                && std::isnan(actual.toDouble()) && std::isnan(expected.toDouble());
            // Both the type and the value must match. 9007199254740993 is 2^53+1, which a double
            // cannot hold exactly, so reading that int8 through a double would fail here.
            QVERIFY2(actual.metaType() == expected.metaType() && (actual == expected || bothNaN),
                     qPrintable(QStringLiteral("row %1, column %2: %3 (%4) against %5 (%6)")
                                    .arg(row).arg(i)
                                    .arg(actual.toString(), QString::fromLatin1(actual.typeName()),
                                         expected.toString(), QString::fromLatin1(expected.typeName()))));
        }
        ++row;
    }
    // The loop counts the driver's rows. The set must hold exactly that many, six for this
    // statement.
    QCOMPARE(set.recordCount(), row);
}

// The parameters bind positionally. amt > 1000 and code <> 'zzz' keep id 1 (1234500) and id 4
// (80000). Id 2 has NULL amt and code, and id 3 has -500, so two rows remain and the first is id
// 1.
void TestRecordSet::openRunsThroughTheLoggedQueryHelper()
{
    RecordSet set;
    // The object name set here is the prefix expected in the error message further down.
    set.setObjectName(QStringLiteral("cdsGrid"));
    // Removing the log first means the text read back comes only from this open.
    QFile::remove(SqlLog::fileName());
    set.open(QStringLiteral("SELECT id, name FROM rs_sample WHERE amt > ? AND code <> ? ORDER BY id"),
             {QVariant(1000), QStringLiteral("zzz")});
    QCOMPARE(set.recordCount(), 2);
    QCOMPARE(set.value(QStringLiteral("id")).toInt(), 1);
    QFile log(SqlLog::fileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The logged statement keeps its ? placeholders as written.
    QVERIFY(text.contains(QStringLiteral("WHERE amt > ? AND code <> ?")));
    QVERIFY(text.contains(QStringLiteral("OpenTime_Gap")));

    // An error names the record set and the field.
    try {
        // Asking for an unknown field raises DatabaseError. The message is the object name, a
        // colon, then the field name in quotes.
        set.value(QStringLiteral("nothing"));
        QFAIL("an unknown field must raise");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), QStringLiteral("cdsGrid: Field 'nothing' not found"));
    }
    // A statement error leaves the record set closed and reports the server's error.
    QVERIFY_THROWS_EXCEPTION(ServerError, set.open(QStringLiteral("SELECT * FROM no_such_table")));
    // After the failed open the set reports closed, even though the earlier open had succeeded.
    QVERIFY(!set.isOpen());
}

void TestRecordSet::nullVersusEmptyText()
{
    RecordSet set;
    set.open(kSelectAll);
    // Row 1 is id 2, which is NULL everywhere except id and the empty name.
    set.moveTo(1);
    QVERIFY(set.isNull(QStringLiteral("CODE")));
    QCOMPARE(set.fieldAsString(QStringLiteral("CODE")), QString());
    // Empty text stored on the server is not NULL, yet reads the same.
    QVERIFY(!set.isNull(QStringLiteral("NAME")));
    QCOMPARE(set.fieldAsString(QStringLiteral("NAME")), QString());
    // A NULL number reads as 0 through fieldAsFloat and fieldAsInteger, and displays as empty
    // text. A NULL date gives an invalid QDate.
    QVERIFY(set.isNull(QStringLiteral("AMT")));
    QCOMPARE(set.fieldAsFloat(QStringLiteral("AMT")), 0.0);
    QCOMPARE(set.fieldAsInteger(QStringLiteral("QTY")), 0);
    QCOMPARE(set.displayText(QStringLiteral("AMT")), QString());
    QCOMPARE(set.displayText(QStringLiteral("DAY")), QString());
    QVERIFY(!set.fieldAsDate(QStringLiteral("DAY")).isValid());

    // Assigning empty text stores NULL, as the server the system was made for does.
    set.edit();
    set.setValue(QStringLiteral("NAME"), QStringLiteral("x"));
    set.setValue(QStringLiteral("NAME"), QString());
    QVERIFY(set.isNull(QStringLiteral("NAME")));
    // Text of only spaces given to a Bcd field is also stored as NULL.
    set.setValue(QStringLiteral("AMT"), QStringLiteral("  "));
    QVERIFY(set.isNull(QStringLiteral("AMT")));
    // cancel() restores the values as loaded, so NAME returns to its empty, non-NULL text.
    set.cancel();
    QVERIFY(!set.isNull(QStringLiteral("NAME")));
}

// Worked cases. -1234.5 rounds away from zero to -1,235, and -0.4 rounds to 0 with no minus sign.
// "#,###" has no required digit, so zero gives empty text. In "#,##0.#0" the trailing 0 forces two
// decimals, giving 1,234.50. Sections split by ';' are positive;negative;zero, and the negative
// section shows the absolute value, so -5 becomes "(5)". Quoted text is copied as it stands, and
// an empty format gives the plain number.
void TestRecordSet::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << 1234567.0 << "#,##0" << "1,234,567";
    QTest::newRow("negative rounds half away") << -1234.5 << "#,##0" << "-1,235";
    QTest::newRow("half rounds up") << 0.5 << "#,##0" << "1";
    QTest::newRow("negative rounding to zero has no sign") << -0.4 << "#,##0" << "0";
    QTest::newRow("zero with #,##0") << 0.0 << "#,##0" << "0";
    QTest::newRow("zero with #,### is empty") << 0.0 << "#,###" << "";
    QTest::newRow("#,#0 groups as well") << 1234.0 << "#,#0" << "1,234";
    QTest::newRow("#,##0.#0 keeps two decimals") << 1234.5 << "#,##0.#0" << "1,234.50";
    QTest::newRow("#,##0.00 rounds") << 1234.567 << "#,##0.00" << "1,234.57";
    QTest::newRow("optional decimals drop") << 2.5 << "0.##" << "2.5";
    QTest::newRow("no integer zero") << 0.25 << "#.##" << ".25";
    QTest::newRow("leading zeros") << 42.0 << "00000" << "00042";
    QTest::newRow("negative section") << -5.0 << "#,##0;(#,##0)" << "(5)";
    QTest::newRow("zero section") << 0.0 << "#,##0;(#,##0);'-'" << "-";
    QTest::newRow("literal suffix") << 1500.0 << "#,##0\"원\"" << "1,500원";
    QTest::newRow("no format") << 1234.5 << "" << "1234.5";
    QTest::newRow("large amount") << 123456789012.0 << "#,##0" << "123,456,789,012";
}

void TestRecordSet::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(FormatNumber(value, format), text);
}

void TestRecordSet::numberAndAmountFormats()
{
    RecordSet set;
    set.open(kSelectAll);
    // Before any format is set, display text is the plain value. Dates show as yyyy-MM-dd and
    // timestamps add HH:mm:ss.
    QCOMPARE(set.displayText(QStringLiteral("AMT")), QStringLiteral("1234500"));
    QCOMPARE(set.displayText(QStringLiteral("DAY")), QStringLiteral("2026-03-15"));
    QCOMPARE(set.displayText(QStringLiteral("STAMP")), QStringLiteral("2026-03-15 09:30:00"));
    // After SetNumberFormats, the integer and Bcd fields (ID, AMT) get "#,##0" and NAME gets none.
    // RATE, from numeric with a scale, shows 12.5 as "12.50", while the float8 RATIO shows 0.25 as
    // "0.25".
    SetNumberFormats(set);
    QCOMPARE(set.field(QStringLiteral("AMT")).displayFormat, QStringLiteral("#,##0"));
    QCOMPARE(set.field(QStringLiteral("ID")).displayFormat, QStringLiteral("#,##0"));
    QCOMPARE(set.field(QStringLiteral("NAME")).displayFormat, QString());
    QCOMPARE(set.displayText(QStringLiteral("AMT")), QStringLiteral("1,234,500"));
    QCOMPARE(set.displayText(QStringLiteral("QTY")), QStringLiteral("10,000,000,000"));
    QCOMPARE(set.displayText(QStringLiteral("RATE")), QStringLiteral("12.50"));
    QCOMPARE(set.displayText(QStringLiteral("RATIO")), QStringLiteral("0.25"));
    // The value as text stays plain.
    QCOMPARE(set.fieldAsString(QStringLiteral("AMT")), QStringLiteral("1234500"));
    QCOMPARE(set.fieldAsString(QStringLiteral("RATE")), QStringLiteral("12.5"));
    set.moveTo(2);
    QCOMPARE(set.displayText(QStringLiteral("AMT")), QStringLiteral("-500"));
    // On row 2 a zero rate still shows two decimals, so this format does not blank out zero.
    QCOMPARE(set.displayText(QStringLiteral("RATE")), QStringLiteral("0.00"));

    // SetAmountFormats sets RATE's format to "#,##0.00". Rows 3 and 0 then show as checked below.
    SetAmountFormats(set);
    QCOMPARE(set.field(QStringLiteral("RATE")).displayFormat, QStringLiteral("#,##0.00"));
    set.moveTo(3);
    QCOMPARE(set.displayText(QStringLiteral("RATE")), QStringLiteral("3.25"));
    QCOMPARE(set.displayText(QStringLiteral("AMT")), QStringLiteral("80,000"));
    // Another row read without moving.
    QCOMPARE(set.displayText(0, QStringLiteral("AMT")), QStringLiteral("1,234,500"));
}

// An invalid "stored" value means the assignment must raise ConversionError. Commas are stripped
// for Bcd, so "1,234,500" becomes 1234500.0. The text "1.5" is refused for Integer, but the double
// 2.6 rounds to 3. "20240229" is read as yyyyMMdd. 2023-02-29 is refused because 2023 is not a
// leap year. "Y" is true. String keeps its spaces, unlike the blank-to-NULL rule for Bcd.
void TestRecordSet::assignmentConvertsToFieldType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("stored");  // invalid: a ConversionError
    QTest::newRow("amount text with commas") << int(FieldType::Bcd) << QVariant("1,234,500") << QVariant(1234500.0);
    QTest::newRow("amount negative") << int(FieldType::Bcd) << QVariant("-12") << QVariant(-12.0);
    QTest::newRow("amount word") << int(FieldType::Bcd) << QVariant("abc") << QVariant();
    QTest::newRow("integer fraction refused") << int(FieldType::Integer) << QVariant("1.5") << QVariant();
    QTest::newRow("integer from double rounds") << int(FieldType::Integer) << QVariant(2.6) << QVariant(3);
    QTest::newRow("large integer") << int(FieldType::LargeInt) << QVariant("10000000000") << QVariant(qint64(10000000000));
    QTest::newRow("date text") << int(FieldType::Date) << QVariant("2026-03-15") << QVariant(QDate(2026, 3, 15));
    QTest::newRow("date digits") << int(FieldType::Date) << QVariant("20240229") << QVariant(QDate(2024, 2, 29));
    QTest::newRow("no such date") << int(FieldType::Date) << QVariant("2023-02-29") << QVariant();
    QTest::newRow("flag Y") << int(FieldType::Boolean) << QVariant("Y") << QVariant(true);
    QTest::newRow("text") << int(FieldType::String) << QVariant(" a ") << QVariant(" a ");
}

void TestRecordSet::assignmentConvertsToFieldType()
{
    QFETCH(int, type);
    QFETCH(QVariant, input);
    QFETCH(QVariant, stored);
    RecordSet set;
    // Creates a one-field set. append() enters insert state, so setValue is allowed.
    set.create({FieldDef(QStringLiteral("F"), FieldType(type))});
    set.append();
    if (!stored.isValid()) {
        QVERIFY_THROWS_EXCEPTION(ConversionError, set.setValue(QStringLiteral("F"), input));
        // A failed conversion leaves the field NULL, as it was on the freshly appended record.
        QVERIFY(set.isNull(QStringLiteral("F")));
        return;
    }
    set.setValue(QStringLiteral("F"), input);
    QCOMPARE(set.value(QStringLiteral("F")), stored);
}

void TestRecordSet::editPostCancelAndChangeLog()
{
    RecordSet set;
    set.open(kSelectAll);
    // The spies record the sequence of states, field changes and view updates that the steps below
    // must produce.
    QSignalSpy states(&set, &RecordSet::stateChanged);
    QSignalSpy changes(&set, &RecordSet::fieldChanged);
    QSignalSpy data(&set, &RecordSet::dataChanged);
    QCOMPARE(set.state(), RecordSet::State::Browse);

    set.moveTo(2);
    set.edit();
    QCOMPARE(set.state(), RecordSet::State::Edit);
    set.setValue(QStringLiteral("name"), QStringLiteral("정기예금"));
    // Assigning the value the field already holds emits nothing. fieldChanged and dataChanged
    // therefore each fire once. dataChanged carries row 2 and the upper-case name, although the
    // first call used "name".
    set.setValue(QStringLiteral("NAME"), QStringLiteral("정기예금"));  // the same again: no change
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("NAME"));
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).toInt(), 2);
    QCOMPARE(data.at(0).at(1).toString(), QStringLiteral("NAME"));
    set.cancel();
    QCOMPARE(set.fieldAsString(QStringLiteral("NAME")), QStringLiteral("보통예금"));
    // A cancelled edit leaves no trace in the change log.
    QCOMPARE(set.rowStatus(2), RecordSet::RowStatus::Unmodified);

    set.edit();
    set.setValue(QStringLiteral("AMT"), 777);
    // originalValue already gives the loaded value while the edit is still pending.
    QCOMPARE(set.originalValue(2, QStringLiteral("AMT")).toDouble(), -500.0);
    set.post();
    QCOMPARE(set.state(), RecordSet::State::Browse);
    QCOMPARE(set.rowStatus(2), RecordSet::RowStatus::Modified);
    // changedRows lists the modified rows.
    QCOMPARE(set.changedRows(), QList<int>{2});
    QCOMPARE(set.originalValue(2, QStringLiteral("AMT")).toDouble(), -500.0);
    QCOMPARE(set.fieldAsFloat(QStringLiteral("AMT")), 777.0);

    // A second edit keeps the value as loaded as the original.
    set.edit();
    // After a second edit and post, the original stays at the loaded -500 and is not replaced by
    // 777.
    set.setValue(QStringLiteral("AMT"), 888);
    set.post();
    QCOMPARE(set.originalValue(2, QStringLiteral("AMT")).toDouble(), -500.0);

    // An edit that changes nothing leaves the row unmodified.
    set.moveTo(0);
    set.edit();
    set.post();
    QCOMPARE(set.rowStatus(0), RecordSet::RowStatus::Unmodified);

    // There are four edit cycles, each ended by cancel or post. They give eight state changes,
    // alternating Edit and Browse.
    QList<RecordSet::State> seen;
    for (const auto& args : std::as_const(states))
        seen << args.at(0).value<RecordSet::State>();
    QCOMPARE(seen, (QList<RecordSet::State>{RecordSet::State::Edit, RecordSet::State::Browse, RecordSet::State::Edit,
                                            RecordSet::State::Browse, RecordSet::State::Edit, RecordSet::State::Browse,
                                            RecordSet::State::Edit, RecordSet::State::Browse}));
    // Only row 2 counts, once, despite its two posts. mergeChanges empties the log and marks the
    // row Unmodified again.
    QCOMPARE(set.changeCount(), 1);
    set.mergeChanges();
    QCOMPARE(set.changeCount(), 0);
    QCOMPARE(set.rowStatus(2), RecordSet::RowStatus::Unmodified);
}

void TestRecordSet::insertAppendAndCancel()
{
    RecordSet set;
    // create() opens the set with no rows, so isOpen and isEmpty are both true.
    set.create(memoryFields());
    QVERIFY(set.isOpen());
    QVERIFY(set.isEmpty());
    // The default makes a new record's AMOUNT 0 rather than NULL.
    set.setDefaultValue(QStringLiteral("AMOUNT"), 0);
    QSignalSpy inserted(&set, &RecordSet::rowsInserted);
    QSignalSpy removed(&set, &RecordSet::rowsRemoved);
    // The newRecord handler calls setValue while append is running. This only works if the new
    // record is already in insert state when the signal fires.
    connect(&set, &RecordSet::newRecord, &set, [&set] { set.setValue(QStringLiteral("NAME"), QStringLiteral("새 줄")); });

    set.append();
    QCOMPARE(set.state(), RecordSet::State::Insert);
    QCOMPARE(set.recordCount(), 1);
    QCOMPARE(set.fieldAsString(QStringLiteral("NAME")), QStringLiteral("새 줄"));
    QCOMPARE(set.fieldAsFloat(QStringLiteral("AMOUNT")), 0.0);
    QVERIFY(!set.isNull(QStringLiteral("AMOUNT")));
    set.setValue(QStringLiteral("CODE"), QStringLiteral("1110100"));
    set.post();
    // The values follow memoryFields() order. The text "2026-01-02" and the number 200 are
    // converted to the field types. The new record becomes current at row 1.
    set.appendRecord({QStringLiteral("1120100"), QStringLiteral("둘째"), 200, QStringLiteral("2026-01-02")});
    QCOMPARE(set.recordCount(), 2);
    QCOMPARE(set.currentRow(), 1);

    // insert() puts the new record before the current one.
    set.insert();
    QCOMPARE(set.currentRow(), 1);
    QCOMPARE(set.recordCount(), 3);
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(inserted.last().at(0).toInt(), 1);
    // Cancelling the insert removes the row again with one rowsRemoved. Row 1 once more holds the
    // record with CODE 1120100.
    set.cancel();
    QCOMPARE(set.recordCount(), 2);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(set.state(), RecordSet::State::Browse);
    QCOMPARE(set.fieldAsString(QStringLiteral("CODE")), QStringLiteral("1120100"));

    // Both posted rows are Inserted in the change log.
    QCOMPARE(set.changedRows(), (QList<int>{0, 1}));
    QCOMPARE(set.rowStatus(0), RecordSet::RowStatus::Inserted);
    // Deleting a record never saved leaves nothing to delete on the server.
    set.first();
    // Deleting a record that was never saved removes it but adds nothing to deletedRows.
    set.deleteRecord();
    QVERIFY(set.deletedRows().isEmpty());
    QCOMPARE(set.recordCount(), 1);

    // emptyDataSet drops all rows but keeps the set open, with no current record.
    set.emptyDataSet();
    QVERIFY(set.isOpen());
    QVERIFY(set.isEmpty());
    QCOMPARE(set.currentRow(), -1);
}

void TestRecordSet::deleteRecordLogsOriginalValues()
{
    RecordSet set;
    set.open(kSelectAll);
    // Row 1 is id 2, whose CODE is NULL as loaded.
    set.moveTo(1);
    set.edit();
    set.setValue(QStringLiteral("CODE"), QStringLiteral("ZZ"));
    set.post();
    // The posted "ZZ" is not what the delete log keeps, as the check on deleted.at(0) shows. After
    // the delete, row 1 is id 3.
    set.deleteRecord();
    QCOMPARE(set.recordCount(), 3);
    QCOMPARE(set.currentRow(), 1);
    QCOMPARE(set.value(QStringLiteral("ID")).toInt(), 3);
    // last() goes to row 2, which is id 4. Deleting it removes the final row, so the current row
    // falls back to the new last row, 1.
    set.last();
    set.edit();
    set.setValue(QStringLiteral("NAME"), QStringLiteral("바뀜"));
    set.deleteRecord();  // in edit state: the edit is dropped with the record
    QCOMPARE(set.currentRow(), 1);
    QCOMPARE(set.state(), RecordSet::State::Browse);
    const QList<QVariantList> deleted = set.deletedRows();
    QCOMPARE(deleted.size(), 2);
    const int code = set.fieldIndex(QStringLiteral("CODE"));
    const int name = set.fieldIndex(QStringLiteral("NAME"));
    // The delete log stores the loaded values: id 2 with a NULL CODE, not "ZZ". Column 0 is ID. id
    // 4's name is as loaded, without the dropped edit.
    QVERIFY(deleted.at(0).at(code).isNull());
    QCOMPARE(deleted.at(0).at(0).toInt(), 2);
    QCOMPARE(deleted.at(1).at(name).toString(), QStringLiteral("외상매출금"));
    // Deleted rows are not listed in changedRows, but each delete counts in changeCount, giving 2.
    QVERIFY(set.changedRows().isEmpty());
    QCOMPARE(set.changeCount(), 2);
}

void TestRecordSet::postChecksRequiredAndBeforePostVeto()
{
    RecordSet set;
    set.create(memoryFields());
    set.append();
    set.setValue(QStringLiteral("NAME"), QStringLiteral("코드 없음"));
    // The required CODE is empty, so post raises DatabaseError. The record stays in insert state
    // with its values kept.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.post());
    QCOMPARE(set.state(), RecordSet::State::Insert);
    set.setValue(QStringLiteral("CODE"), QStringLiteral("1"));
    set.post();

    bool veto = true;
    // A beforePost handler refuses a post by throwing. The exception comes out of post()
    // unchanged.
    connect(&set, &RecordSet::beforePost, &set, [&] {
        if (veto)
            throw AppError(QStringLiteral("차변일때 필수입력 입니다.!"));
    });
    set.edit();
    set.setValue(QStringLiteral("AMOUNT"), 5);
    try {
        set.post();
        QFAIL("the handler refuses the post");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QStringLiteral("차변일때 필수입력 입니다.!"));
    }
    // A refused post leaves the edit open with the new value in place. The same post succeeds once
    // the handler allows it.
    QCOMPARE(set.state(), RecordSet::State::Edit);
    QCOMPARE(set.fieldAsFloat(QStringLiteral("AMOUNT")), 5.0);
    veto = false;
    set.post();
    QCOMPARE(set.state(), RecordSet::State::Browse);
}

void TestRecordSet::readOnlyFieldAndBrowseStateRefuseValues()
{
    RecordSet set;
    set.open(kSelectAll);
    // Right after open the set is in browse state, so any assignment raises.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.setValue(QStringLiteral("NAME"), QStringLiteral("x")));
    set.setFieldReadOnly(QStringLiteral("ID"), true);
    set.edit();
    // A read-only field refuses assignment even in edit state.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.setValue(QStringLiteral("ID"), 9));
    set.cancel();
    QCOMPARE(set.value(QStringLiteral("ID")).toInt(), 1);
    set.close();
    // A closed set cannot be edited.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.edit());
}

void TestRecordSet::navigationBofEofAndScrollEvents()
{
    RecordSet set;
    set.open(kSelectAll);
    // Open puts the current record on row 0 with bof set and eof clear.
    QVERIFY(set.bof());
    QVERIFY(!set.eof());
    QSignalSpy before(&set, &RecordSet::beforeScroll);
    QSignalSpy after(&set, &RecordSet::afterScroll);
    QList<int> ids;
    // first() while already on row 0 scrolls nothing. Three next() calls move 0→1→2→3. The fourth
    // next() on the last row only sets eof. That gives three beforeScroll and afterScroll signals,
    // and the current row stays 3.
    for (set.first(); !set.eof(); set.next())
        ids << set.value(QStringLiteral("ID")).toInt();
    QCOMPARE(ids, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(set.currentRow(), 3);
    QCOMPARE(before.count(), 3);
    QCOMPARE(after.count(), 3);
    // prior() clears eof. prior() on row 0 stays there and sets bof.
    set.prior();
    QVERIFY(!set.eof());
    QCOMPARE(set.currentRow(), 2);
    set.first();
    set.prior();
    QVERIFY(set.bof());
    QCOMPARE(set.currentRow(), 0);
    set.moveBy(2);
    QCOMPARE(set.currentRow(), 2);
    // moveBy and moveTo clamp to the rows: 2+10 stops at 3 with eof set, and -5 stops at 0.
    set.moveBy(10);
    QCOMPARE(set.currentRow(), 3);
    QVERIFY(set.eof());
    set.moveTo(-5);
    QCOMPARE(set.currentRow(), 0);
    set.last();
    QVERIFY(set.eof());
}

void TestRecordSet::movingAwayPostsPendingEdit()
{
    RecordSet set;
    set.open(kSelectAll);
    set.edit();
    set.setValue(QStringLiteral("NOTE"), QStringLiteral("바뀐 비고"));
    // Moving away while editing posts the edit. Row 0 becomes Modified and the new NOTE stays
    // readable by row index.
    set.next();
    QCOMPARE(set.state(), RecordSet::State::Browse);
    QCOMPARE(set.rowStatus(0), RecordSet::RowStatus::Modified);
    QCOMPARE(set.fieldAsString(0, QStringLiteral("NOTE")), QStringLiteral("바뀐 비고"));

    // A refused post keeps the record where it is.
    set.setFieldRequired(QStringLiteral("CODE"), true);
    // Row 1 (id 2) has a NULL CODE, now required. The post triggered by next() fails, so the
    // record stays on row 1 and in Edit state.
    set.edit();  // row 1 has no code
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.next());
    QCOMPARE(set.currentRow(), 1);
    QCOMPARE(set.state(), RecordSet::State::Edit);
    set.cancel();
}

// Every search starts with the current record on row 1. "exact" finds only row 3's "B210", and
// "b210" matches nothing. Case-insensitive "B200" finds row 2's "b200". "B2" as a partial key
// finds row 3, but with any case row 2 comes first. Field names are split by ';', with one value
// each. "1,234,500" is converted and matches row 0, before the current row. NULL matches row 1.
// "abc" matches nothing and raises nothing.
void TestRecordSet::locate_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("row");
    QTest::newRow("exact") << "CODE" << QVariantList{"B210"} << 0 << 3;
    QTest::newRow("case differs") << "code" << QVariantList{"b210"} << 0 << -1;
    QTest::newRow("case-insensitive") << "CODE" << QVariantList{"B200"} << int(RecordSet::CaseInsensitive) << 2;
    QTest::newRow("partial") << "CODE" << QVariantList{"B2"} << int(RecordSet::PartialKey) << 3;
    QTest::newRow("partial, any case") << "CODE" << QVariantList{"b2"}
                                       << int(RecordSet::PartialKey | RecordSet::CaseInsensitive) << 2;
    QTest::newRow("two fields") << "NAME;AMT" << QVariantList{"외상매출금", 80000} << 0 << 3;
    QTest::newRow("two fields, one differs") << "NAME;AMT" << QVariantList{"외상매출금", 1} << 0 << -1;
    QTest::newRow("number as text") << "AMT" << QVariantList{"1,234,500"} << 0 << 0;
    QTest::newRow("NULL") << "AMT" << QVariantList{QVariant()} << 0 << 1;
    QTest::newRow("date") << "DAY" << QVariantList{"2024-02-29"} << 0 << 2;
    QTest::newRow("not a number") << "AMT" << QVariantList{"abc"} << 0 << -1;
}

void TestRecordSet::locate()
{
    QFETCH(QString, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(int, row);
    RecordSet set;
    set.open(kSelectAll);
    set.moveTo(1);
    // locate moves to the found row and returns true. When nothing matches it stays on row 1.
    // findRow gives the same index, or -1 when nothing matches.
    const bool found = set.locate(fields, values, RecordSet::LocateOptions(options));
    QCOMPARE(found, row >= 0);
    QCOMPARE(set.currentRow(), row >= 0 ? row : 1);
    QCOMPARE(set.findRow(fields, values, RecordSet::LocateOptions(options)), row);
}

void TestRecordSet::bookmarksSurviveSortAndInserts()
{
    RecordSet set;
    set.open(kSelectAll);
    set.moveTo(2);
    // The bookmark marks id 3. It must still reach that record after the rows are reordered and a
    // new record is inserted at the top.
    const RecordSet::Bookmark mark = set.bookmark();
    set.sort({QStringLiteral("AMT")}, Qt::DescendingOrder);
    set.first();
    set.insert();
    set.setValue(QStringLiteral("ID"), 99);
    set.post();
    QVERIFY(set.bookmarkValid(mark));
    QVERIFY(set.gotoBookmark(mark));
    QCOMPARE(set.value(QStringLiteral("ID")).toInt(), 3);
    // Deleting the marked record makes its bookmark invalid, and gotoBookmark then returns false.
    set.deleteRecord();
    QVERIFY(!set.bookmarkValid(mark));
    QVERIFY(!set.gotoBookmark(mark));
    // lookup finds the row whose CODE is "A100" (id 1) and returns its NAME without reporting a
    // move.
    QCOMPARE(set.lookup(QStringLiteral("CODE"), {QStringLiteral("A100")}, QStringLiteral("NAME")).toString(),
             QStringLiteral("현금"));
}

void TestRecordSet::walkRestoresPositionAndControls()
{
    RecordSet set;
    set.open(kSelectAll);
    set.moveTo(2);
    QSignalSpy current(&set, &RecordSet::currentChanged);
    try {
        // Walk disables controls for as long as it lives. When the exception unwinds it, the
        // current record goes back to row 2 and controls are enabled again.
        RecordSet::Walk walk(set);
        QVERIFY(set.controlsDisabled());
        for (set.first(); !set.eof(); set.next())
            if (set.value(QStringLiteral("ID")).toInt() == 4)
                throw AppError(QStringLiteral("write failed"));
    } catch (const AppError&) {
    }
    QVERIFY(!set.controlsDisabled());
    QCOMPARE(set.currentRow(), 2);
    // Views heard nothing during the walk and one notice after it.
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).toInt(), 2);
}

void TestRecordSet::disabledControlsHoldBackViewSignals()
{
    RecordSet set;
    set.create(memoryFields());
    QSignalSpy aboutToReset(&set, &RecordSet::aboutToReset);
    QSignalSpy reset(&set, &RecordSet::reset);
    QSignalSpy inserted(&set, &RecordSet::rowsInserted);
    QSignalSpy data(&set, &RecordSet::dataChanged);
    QSignalSpy fieldChanged(&set, &RecordSet::fieldChanged);
    // disableControls nests. After two calls, the first enableControls still sends no reset and
    // only the second releases one.
    set.disableControls();
    set.disableControls();
    // Each record has three non-NULL values. The fourth is NULL on a field that is already NULL,
    // so it changes nothing: 100 × 3 gives the 300 fieldChanged signals. rowsInserted and
    // dataChanged are replaced by one aboutToReset and reset pair.
    for (int i = 0; i < 100; ++i)
        set.appendRecord({QString::number(i), QStringLiteral("줄"), i, QVariant()});
    set.enableControls();
    QCOMPARE(reset.count(), 0);
    set.enableControls();
    // One reset for the whole batch; the record set's own events were not held back.
    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(data.count(), 0);
    QCOMPARE(fieldChanged.count(), 300);
    QCOMPARE(set.recordCount(), 100);
}

void TestRecordSet::emptyVersusClosed()
{
    RecordSet set;
    // A set that was never opened is Inactive and counts as empty. Reading a value or moving
    // raises.
    QVERIFY(!set.isOpen());
    QVERIFY(set.isEmpty());
    QCOMPARE(set.state(), RecordSet::State::Inactive);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.value(QStringLiteral("X")));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.first());

    // An open set with no rows is different from a closed one. It reports bof and eof with no
    // current row, and reads give NULL or empty text.
    set.open(QStringLiteral("SELECT * FROM rs_sample WHERE id < 0"));
    QVERIFY(set.isOpen());
    QVERIFY(set.isEmpty());
    QVERIFY(set.bof() && set.eof());
    QCOMPARE(set.currentRow(), -1);
    QVERIFY(set.value(QStringLiteral("NAME")).isNull());
    QCOMPARE(set.fieldAsString(QStringLiteral("NAME")), QString());
    set.first();  // moving in an empty record set is harmless
    // With no current record, edit and deleteRecord raise, while moving does not.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.edit());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, set.deleteRecord());
    // The fields come from the statement's twelve columns, even though no row was returned.
    QCOMPARE(set.fieldCount(), 12);

    set.close();
    QVERIFY(!set.isOpen());
    QCOMPARE(set.recordCount(), 0);
}

void TestRecordSet::reopenKeepsFieldSettings()
{
    RecordSet set;
    set.open(kSelectAll);
    set.setDisplayLabel(QStringLiteral("NAME"), QStringLiteral("계정명"));
    set.setDisplayFormat(QStringLiteral("AMT"), QStringLiteral("#,##0"));
    set.setFieldVisible(QStringLiteral("NOTE"), false);
    set.moveTo(3);
    // reopen() runs the query again and keeps the current row (3), the label, the display format
    // and the visibility.
    set.reopen();
    QCOMPARE(set.currentRow(), 3);
    QCOMPARE(set.field(QStringLiteral("NAME")).label(), QStringLiteral("계정명"));
    QCOMPARE(set.displayText(QStringLiteral("AMT")), QStringLiteral("80,000"));
    QVERIFY(!set.field(QStringLiteral("NOTE")).visible);
    set.close();
    // After clearFieldSettings and a fresh open, label() falls back to the field name.
    set.clearFieldSettings();
    set.open(kSelectAll);
    QCOMPARE(set.field(QStringLiteral("NAME")).label(), QStringLiteral("NAME"));
}

void TestRecordSet::sortKeepsCurrentRecord()
{
    RecordSet set;
    set.open(kSelectAll);
    set.moveTo(3);  // id 4, amount 80000
    // The sort field name is matched in any case. Ascending AMT puts NULL (id 2) first, then -500
    // (id 3), 80000 (id 4) and 1234500 (id 1). The current record follows id 4 to its new row.
    set.sort({QStringLiteral("amt")});
    QCOMPARE(set.value(QStringLiteral("ID")).toInt(), 4);
    QList<int> ids;
    for (int r = 0; r < set.recordCount(); ++r)
        ids << set.value(r, QStringLiteral("ID")).toInt();
    QCOMPARE(ids, (QList<int>{2, 3, 4, 1}));  // NULL first
    // Sorting descending by NAME still keeps id 4 current. sortFields reports the last sort's
    // fields, and row 0 is now id 1's name.
    set.sort({QStringLiteral("NAME")}, Qt::DescendingOrder);
    QCOMPARE(set.value(QStringLiteral("ID")).toInt(), 4);
    QCOMPARE(set.sortFields(), QStringList{QStringLiteral("NAME")});
    QCOMPARE(set.value(0, QStringLiteral("NAME")).toString(), QStringLiteral("현금"));
}

TV_TEST_MAIN(TestRecordSet)
#include "tst_recordset.moc"
