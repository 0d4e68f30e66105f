// Confirmation of slips as the finance department does it, against the real
// engine: the approval authority checked by the screen and by the database,
// the question, one transaction for every ticked slip (the first refusal
// takes the whole run back, the list stays as ticked), cancellation on the
// slip's own confirmation day, a slip held by another connection refused at
// once, the hand-offs to slip entry and to the operating income/expense
// screen; the confirmed lines (VBS080) with their spreadsheet, the register
// of confirmed slips (VBI040) and its print (VBI041), each against a plain
// aggregate of the confirmed lines; and a new user's way from a new period
// through slips, confirmation, the trial balance and closing.
#include "common/Db.h"
#include "common/DeptEntry.h"
#include "common/HandOver.h"
#include "common/ProcCall.h"
#include "common/ProgramHost.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "common/WaitWindow.h"
#include "framework/ErrorDlg.h"
#include "framework/print/PreviewWindow.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/closing/VKI010.h"
#include "screens/closing/VKI020.h"
#include "screens/slips/VBI020.h"
#include "screens/slips/VBI030.h"
#include "screens/slips/VBI040.h"
#include "screens/slips/VBS080.h"
#include "screens/statements/VDI010.h"
#include "shell/V0Main.h"
#include "support/Books.h"
#include "support/DemoDay.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/XlsReadBack.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QTemporaryDir>

namespace {

using Books::journalize;

// Drives the slip confirmation screen, the confirmed-lines screen and the confirmed-slip register
// against a live test database, and checks each result against direct SQL over the slip headers
// (vb010ms), lines (vb011ms), item values (vb011dt), month sums (vb071ms) and operating records
// (vz100ms). Helpers write unconfirmed slips straight into those tables and read confirmation days
// back, while Screen<> shows a screen, waits until it is active and finds its controls by object
// name. init signs in as the finance user and installs ScriptedDialogs, whose recorded texts and
// scripted answers many assertions read; cleanup then requires that no shared transaction and no
// visible wait window outlive a test. RecordingHost stands in for the main window and SlipHolder
// for a second workstation. Each test uses its own slip-number prefix and, mostly, its own days,
// so slips left by other tests stay out of its searches.
const QString kFinance = QStringLiteral("2003");  // 박재무: finance approval authority
const QString kClerk = QStringLiteral("2001");    // 김회계: none since 2026-01-01
// Prefix of the save-failure message; the refusal tests expect the database's answer, beginning
// with 'E', to follow it directly.
const QString kNotSaved = QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n");
// Shown only after a whole run has gone through; tests treat its absence as the run having failed.
const QString kDone = QStringLiteral("처리완료 되었습니다.!");
// Background of register rows without a slip number (day subtotals and the grand total), on screen
// and in the print's detail band alike.
const QColor kGrey(0xC0, 0xC0, 0xC0);

QString question(const QString& day)
{
    // The question is compared whole, so the day in it must be the one in DateTimePicker1 at the
    // moment of saving, in ISO form.
    return QStringLiteral("해당전표를 [") + day + QStringLiteral("] 일자로 확정 또는 확정취소/ 승인취소 하시겠습니까.?");
}

// The statement's demo days ({year+1:02-01}, ...) are the demo's.
QString text(const QString& sql, const QVariantList& params = {})
{
    // Demo::expand first replaces the {…} placeholders; a query that yields no value gives an
    // empty string, which tests compare with QString() for a slip with no confirmation day.
    return Db::scalar(Demo::expand(sql), params).toString();
}

qint64 number(const QString& sql, const QVariantList& params = {})
{
    // The same as text(), as a 64-bit integer, for counts and won amounts.
    return Db::scalar(Demo::expand(sql), params).toLongLong();
}

// One slip line as insertSlip writes it: account, debit d and credit c (in every use here one of
// the two is zero), and its item values.
struct Line {
    QString acct;
    qint64 d = 0;
    qint64 c = 0;
    QList<std::pair<QString, QString>> items;  // item code and value, positions 1..
};

// Room revenue received in cash: a revenue line for the operating
// income/expense records, with the cost department its account requires.
QList<Line> cashSale(qint64 amount)
{
    return {{QStringLiteral("1110110"), amount, 0, {}},
            {QStringLiteral("5110110"), 0, amount, {{QStringLiteral("118"), QStringLiteral("2111")}}}};
}

// An unconfirmed slip as the slip procedure leaves it, written directly.
void insertSlip(const QString& slipNo, const QString& day, const QList<Line>& lines,
                const QString& writer = kClerk)
{
    // The header totals are the sums of the lines, so a slip is balanced exactly when its lines
    // are; the "unbalanced" refusal row breaks this later by editing one line and not the header.
    qint64 d = 0, c = 0;
    for (const Line& l : lines) {
        d += l.d;
        c += l.c;
    }
    // Both slip and accounting day take the given day, with dept 1111, kind 'K', the writer as
    // creator and updater, and the session whose start and end bracket the day; conf_date is left
    // unset, so the slip starts unconfirmed, and a day outside every term leaves session_id NULL.
    TestDb::ownerExec(QStringLiteral(
        "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, total_d_amt, total_c_amt, cr_emp_no, "
        "session_id, slip_kind, u_emp_no) VALUES (:P0, '1111', CAST(:P1 AS DATE), CAST(:P1 AS DATE), :P2, :P3, "
        ":P4, (SELECT session_id FROM vi010ms WHERE CAST(:P1 AS DATE) BETWEEN st_date AND ed_date), 'K', :P4)"),
                      {slipNo, day, d, c, writer});
    // Lines are numbered from 0 in slip_seq_no, which the refusal data relies on with slip_seq_no
    // = 0; the register counts these rows in CNT.
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines.at(i);
        TestDb::ownerExec(QStringLiteral("INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, "
                                         "c_amount) VALUES (:P0, :P1, :P2, :P3, :P4, :P5)"),
                          {slipNo, i, l.acct, QStringLiteral("확정 시험 %1").arg(i), l.d, l.c});
        // Item values are numbered from 1 in lineup_no and repeat their line's account and
        // amounts; the screens show the first one as MG1.
        for (int k = 0; k < l.items.size(); ++k)
            TestDb::ownerExec(QStringLiteral("INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, "
                                             "acct_code, d_amount, c_amount) VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                              {slipNo, i, k + 1, l.items.at(k).first, l.items.at(k).second, l.acct, l.d, l.c});
    }
}

QString confDate(const QString& slipNo)
{
    // The header's confirmation day as YYYY-MM-DD, empty when it is unset.
    return text(QStringLiteral("SELECT to_char(conf_date, 'YYYY-MM-DD') FROM vb010ms WHERE slip_no = :P0"), {slipNo});
}

// The confirmation day of a slip wherever it is kept: header, lines and item
// values; "mixed" when they disagree.
QString confDateEverywhere(const QString& slipNo)
{
    // NULL days become '-', and the distinct values are counted: an unconfirmed slip gives '-', a
    // consistently confirmed one its day, and a half-applied confirmation or cancellation 'mixed',
    // e.g. a header confirmed while one line is not gives two distinct values.
    return text(QStringLiteral(
        "SELECT CASE WHEN count(DISTINCT coalesce(d, '-')) = 1 THEN max(coalesce(d, '-')) ELSE 'mixed' END FROM ("
        " SELECT to_char(conf_date, 'YYYY-MM-DD') d FROM vb010ms WHERE slip_no = :P0"
        " UNION ALL SELECT to_char(conf_date, 'YYYY-MM-DD') FROM vb011ms WHERE slip_no = :P0"
        " UNION ALL SELECT to_char(conf_date, 'YYYY-MM-DD') FROM vb011dt WHERE slip_no = :P0) x"),
                {slipNo});
}

int operatingRows(const QString& slipNo)
{
    // The number of operating income/expense records made from the slip: a confirmed cashSale slip
    // has one, and cancellation or a rolled-back run leaves none.
    return int(number(QStringLiteral("SELECT count(*) FROM vz100ms WHERE slip_no = :P0"), {slipNo}));
}

QStringList bookDifferences()
{
    QStringList out;
    // At most ten rows where check_books() reports a maintained value that differs from its
    // rebuild, '-' standing for a missing side; an empty list is how tests assert that posting
    // left the books consistent.
    QSqlQuery q = Db::run(QStringLiteral("SELECT table_name || ' ' || row_key || ': ' || coalesce(maintained, '-') "
                                         "|| ' <> ' || coalesce(rebuilt, '-') FROM pk_v_post.check_books() LIMIT 10"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// A screen shown and active as in use, its controls found by name.
template <typename Base>
class Screen : public Base {
public:
    // The mouse and key events the tests send later go to the active window, so a screen that
    // never becomes active aborts the whole run with qFatal instead of failing a single test.
    Screen()
    {
        this->resize(1200, 800);
        this->show();
        this->activateWindow();
        if (!QTest::qWaitForWindowActive(this))
            qFatal("the screen did not become active");
    }
    template <typename T = QLineEdit>
    T* get(const char* name) const
    {
        // A control missing under that name or of another type is fatal at once, so a renamed
        // control shows up where it is first used.
        T* w = this->template findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void click(const char* name) { get<QPushButton>(name)->click(); }
    void setDate(const char* name, const QString& day) { get<QDateEdit>(name)->setDate(QDate::fromString(day, Qt::ISODate)); }
    void setRange(const char* from, const char* to, const QString& first, const QString& last)
    {
        // The range follows a crossed end: the last day first when moving back.
        setDate(from, first);
        setDate(to, last);
        // Setting from a second time restores it if setting to has pulled it along, as happens
        // when the old from lay after the new to.
        setDate(from, first);
    }
    QPoint cellCentre(DataGrid* grid, int row, const QString& field)
    {
        // The cell is scrolled into view before its rectangle is taken, so the point lies inside
        // the viewport even for rows below the visible area.
        const QModelIndex index = grid->model()->index(row, grid->columnOf(field));
        grid->scrollTo(index);
        return grid->visualRect(index).center();
    }
    void clickCell(const char* gridName, int row, const QString& field)
    {
        auto* grid = get<DataGrid>(gridName);
        // A real left click in the viewport, so the grid's own click handling (the tick toggling
        // the tests check) runs, rather than a direct model edit.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, field));
    }
    // The events of a user's double click: press and release, then the
    // second press, the double click and the release.
    void doubleClickCell(const char* gridName, int row, const QString& field)
    {
        auto* grid = get<DataGrid>(gridName);
        const QPoint at = cellCentre(grid, row, field);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Reads the screen's State member.
    int state() const { return this->State; }
};

using ConfirmScreen = Screen<TfrmVBI030>;
using LinesScreen = Screen<TfrmVBS080>;
using RegisterScreen = Screen<TfrmVBI040>;

// The confirmation screen searched over a range of accounting days.
void searchSlips(ConfirmScreen& s, const QString& from, const QString& to)
{
    // Whether dtpFSlipDate and dtpESlipDate bound accounting or confirmation days depends on the
    // search-kind radio button set before the call.
    s.setRange("dtpFSlipDate", "dtpESlipDate", from, to);
    s.click("bbtSearch");
}

int rowOf(RecordSet* set, const QString& slipNo)
{
    // A negative row means the slip is not in the set; confirmedLinesAgreeWithTheBooks expects -1
    // for an unconfirmed slip.
    return set->findRow(QStringLiteral("SLIP_NO"), {slipNo});
}

QString field(RecordSet* set, const QString& slipNo, const QString& name)
{
    const int row = rowOf(set, slipNo);
    // A marker text for a missing slip, so a failed QCOMPARE shows that the row vanished rather
    // than that a field was empty.
    return row < 0 ? QStringLiteral("<no row>") : set->fieldAsString(row, name);
}

// Records what the screens ask the main window to open, with the hand-off
// values at that moment; no screen opens.
class RecordingHost : public ProgramHost {
public:
    // The hand-off values are copied when the request is made, since they may change or be cleared
    // afterwards.
    struct Request {
        QString programId, slipNo, slipDate, deptText;
    };
    // Installs itself as the process-wide host for its own lifetime and puts the previous host
    // back when destroyed, so it must live inside one test scope; nested hosts unwind in stack
    // order.
    RecordingHost() : m_previous(ProgramHost::instance()) { ProgramHost::setInstance(this); }
    ~RecordingHost() override { ProgramHost::setInstance(m_previous); }
    // Every direct open is refused; requests that come through clickProgramItems are only
    // recorded, and no screen opens.
    bool OpenProgram(const QString&, const QString&) override { return false; }
    void clickProgramItems(const QString& programId) override
    {
        requests << Request{programId, HandOver::HandSlipNo, HandOver::HandSlipDate, HandOver::HandDeptText};
    }
    // For this host no screen is ever open.
    QWidget* screenOf(const QString&) const override { return nullptr; }
    void closeActiveScreen() override {}
    void screenClosed(QWidget*) override {}

    QList<Request> requests;

private:
    ProgramHost* m_previous;
};

// Another workstation's connection holding a slip in an open confirmation.
class SlipHolder {
public:
    // A separate named connection, signed in as the finance user, starts a transaction and runs
    // def_confdate on the slip without committing, so whatever that call holds on the slip stays
    // held until the destructor; any answer but 'T' is fatal.
    SlipHolder(const QString& database, const QString& slipNo, const QString& day)
        : m_db(TestDb::openConnection(QStringLiteral("holder"), database, kFinance))
    {
        m_db.transaction();
        QSqlQuery hold(m_db);
        hold.prepare(QStringLiteral("SELECT pk_v_journalize.def_confdate('1', ?, ?, '2003')"));
        hold.addBindValue(slipNo);
        hold.addBindValue(day);
        if (!hold.exec() || !hold.next() || hold.value(0).toString() != QLatin1String("T"))
            qFatal("the other connection could not hold %s: %s", qPrintable(slipNo), qPrintable(hold.lastError().text()));
    }
    // Rolling back leaves no confirmation behind from the other connection; the handle is cleared
    // before removeDatabase because Qt warns about and keeps a connection that is still
    // referenced.
    ~SlipHolder()
    {
        m_db.rollback();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

private:
    QSqlDatabase m_db;
};

// The texts of one print element over every page, and the fills of another.
QStringList pageTexts(const PageModel& model, const QString& name)
{
    // Texts are collected page by page in item order, so a row printed twice would be counted
    // twice; registerAgreesWithTheBooks compares the count with the row count.
    QStringList out;
    for (const PrintPage& page : model.pages)
        out << page.texts(name);
    return out;
}

QList<QColor> pageFills(const PageModel& model, const QString& name)
{
    // The same walk as pageTexts, collecting the fill colour of each item with that name.
    QList<QColor> out;
    for (const PrintPage& page : model.pages)
        for (const PrintItem& item : page.items)
            if (item.name == name)
                out << item.fill;
    return out;
}

// Types into a slip line's cell as a clerk does: the cell's editor, then Enter.
void typeCell(TfrmVBI020& s, int row, int column, const QString& value)
{
    // The cell is made current and its editor opened, then the editor's line edit, itself or
    // inside it, has its text selected, so the typed value replaces the old one instead of
    // extending it.
    DataGrid* g = s.grid();
    g->setFocus();
    g->setCurrentCell(row, column);
    g->editCurrentCell();
    QWidget* editor = g->cellEditor();
    // On failure QVERIFY returns from typeCell only; the calling test carries on past it.
    QVERIFY(editor);
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        line = editor->findChild<QLineEdit*>();
    if (line)
        line->selectAll();
    QTest::keyClicks(editor, value);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits the edit, and processEvents lets the grid handle the events it posted before
    // the next cell is typed.
    QCoreApplication::processEvents();
}

}  // namespace

// Data-driven tests run once per row, and the rows share one database, so a row can see slips
// written by the rows before it.
class TestConfirmation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Drops the test database once every test has run.
    void cleanupTestCase() { m_db.reset(); }
    void init();
    void cleanup();

    // VBI030
    void slipListAndTicks();
    void searchChoices_data();
    void searchChoices();
    void confirmAndCancelInOneRun();
    void answeredNoRunsNothing();
    void nothingTickedStillRefreshes();
    void authorityRefusedByTheScreen_data();
    void authorityRefusedByTheScreen();
    void authorityRefusedByTheDatabase();
    void refusalRollsBackTheWholeRun_data();
    void refusalRollsBackTheWholeRun();
    void databaseErrorRollsBackTheWholeRun();
    void handOffsToSlipEntryAndOperatingScreen();

    // VBS080
    void confirmedLinesAgreeWithTheBooks_data();
    void confirmedLinesAgreeWithTheBooks();
    void confirmedLinesExport();

    // VBI040, VBI041
    void registerPerDayWithTotals();
    void registerAgreesWithTheBooks();
    void registerPrintedForTheRangeShown();
    void registerHandOff();

    void newUserFromPeriodToClosing();

private:
    // The one test database for the whole run, made in initTestCase.
    std::unique_ptr<TestDatabase> m_db;
    // Made fresh in init and dropped in cleanup, so dialog scripts and recorded texts never carry
    // over between tests.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Holds exported and printed files; screens also see it as their executable directory.
    QTemporaryDir m_dir;
};

void TestConfirmation::initTestCase()
{
    // Session values are set once here and read by every screen opened later.
    m_db = std::make_unique<TestDatabase>();
    Session::workstationIp = QStringLiteral("10.20.30.40");
    // The directory is given with a trailing separator.
    Session::exeDir = m_dir.path() + QLatin1Char('/');
}

void TestConfirmation::init()
{
    // Every test starts as the finance user with no pending slip hand-off and an empty dialog
    // script.
    TestDb::signInAs(kFinance);
    HandOver::clearSlip();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestConfirmation::cleanup()
{
    // Dialogs go first, so nothing scripted can answer a question raised while the checks below
    // run.
    m_dialogs.reset();
    // However a run ended, its transaction and its wait window are gone.
    QVERIFY(!SharedTransaction::instance().inTransaction());
    QVERIFY(!WaitWindow() || !WaitWindow()->isVisible());
}

// --- VBI030 ----------------------------------------------------------------------------

void TestConfirmation::slipListAndTicks()
{
    // Three slips on one day: one stays unconfirmed, one is confirmed through the procedure on its
    // own day, one is marked deleted.
    insertSlip(QStringLiteral("TLS00001"), Demo::iso(Demo::date(1, 2, 2)), cashSale(300000));
    insertSlip(QStringLiteral("TLS00002"), Demo::iso(Demo::date(1, 2, 2)), cashSale(200000));
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TLS00002"), Demo::iso(Demo::date(1, 2, 2))), QStringLiteral("T"));
    insertSlip(QStringLiteral("TLS00003"), Demo::iso(Demo::date(1, 2, 2)), cashSale(100000));
    // Only the deletion flag is set; the slip's rows stay in place, so the search itself must
    // leave it out.
    TestDb::ownerExec(QStringLiteral("UPDATE vb010ms SET slip_del_yn = 'Y' WHERE slip_no = 'TLS00003'"));

    ConfirmScreen s;
    searchSlips(s, Demo::iso(Demo::date(1, 2, 2)), Demo::iso(Demo::date(1, 2, 2)));
    RecordSet* slips = s.slips();
    // Deleted slips are not listed; confirmed ones come first.
    QCOMPARE(slips->recordCount(), 2);
    QCOMPARE(slips->fieldAsString(0, QStringLiteral("SLIP_NO")), QStringLiteral("TLS00002"));
    QCOMPARE(slips->fieldAsString(1, QStringLiteral("SLIP_NO")), QStringLiteral("TLS00001"));
    QCOMPARE(field(slips, "TLS00002", "CONF_YN"), QStringLiteral("Y"));
    // A confirmed slip has an empty confirm tick and a cancel tick of 'N'; an unconfirmed one has
    // the reverse, so each row offers only the action that applies to it.
    QCOMPARE(field(slips, "TLS00002", "SLIP_YN"), QString());
    QCOMPARE(field(slips, "TLS00002", "CANCEL_YN"), QStringLiteral("N"));
    QCOMPARE(field(slips, "TLS00001", "CONF_YN"), QStringLiteral("N"));
    QCOMPARE(field(slips, "TLS00001", "SLIP_YN"), QStringLiteral("N"));
    QCOMPARE(field(slips, "TLS00001", "CANCEL_YN"), QString());
    QCOMPARE(field(slips, "TLS00001", "EMP_K_NAME"), QStringLiteral("김회계"));
    // Header amounts come through as numbers; row 0 is the confirmed slip of 200000.
    QCOMPARE(slips->value(0, QStringLiteral("TOTAL_D_AMT")).toLongLong(), 200000);
    // Confirmed rows are drawn highlighted.
    auto* grid = s.get<DataGrid>("rgrGrid");
    // Only the confirmed row carries a background role.
    QVERIFY(grid->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!grid->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

    // The lines of the slip under the cursor, with their items.
    slips->moveTo(1);
    QCOMPARE(s.lines()->recordCount(), 2);
    QCOMPARE(s.lines()->fieldAsString(1, QStringLiteral("ACCT_CODE")), QStringLiteral("5110110"));
    QCOMPARE(s.lines()->value(1, QStringLiteral("C_AMOUNT")).toLongLong(), 300000);
    // The credit line's first item value appears in MG1, starting with its value 2111.
    QVERIFY(s.lines()->fieldAsString(1, QStringLiteral("MG1")).startsWith(QLatin1String("2111")));

    // A click on a tick turns it; an empty tick and other columns stay.
    s.clickCell("rgrGrid", 1, QStringLiteral("SLIP_YN"));
    QCOMPARE(field(slips, "TLS00001", "SLIP_YN"), QStringLiteral("Y"));
    s.clickCell("rgrGrid", 1, QStringLiteral("SLIP_YN"));
    QCOMPARE(field(slips, "TLS00001", "SLIP_YN"), QStringLiteral("N"));
    s.clickCell("rgrGrid", 1, QStringLiteral("CANCEL_YN"));
    QCOMPARE(field(slips, "TLS00001", "CANCEL_YN"), QString());
    s.clickCell("rgrGrid", 0, QStringLiteral("SLIP_YN"));
    QCOMPARE(field(slips, "TLS00002", "SLIP_YN"), QString());
    s.clickCell("rgrGrid", 0, QStringLiteral("CANCEL_YN"));
    QCOMPARE(field(slips, "TLS00002", "CANCEL_YN"), QStringLiteral("Y"));
    // CONF_YN is a status column; a click on it changes nothing.
    s.clickCell("rgrGrid", 0, QStringLiteral("CONF_YN"));
    QCOMPARE(field(slips, "TLS00002", "CONF_YN"), QStringLiteral("Y"));
    // Space ticks the current row's own tick, whichever column is current.
    slips->moveTo(1);
    // On the unconfirmed row Space turns SLIP_YN from 'N' to 'Y'; on the confirmed row it turns
    // CANCEL_YN from 'Y' back to 'N' and leaves the empty SLIP_YN alone.
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(field(slips, "TLS00001", "SLIP_YN"), QStringLiteral("Y"));
    slips->moveTo(0);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(field(slips, "TLS00002", "CANCEL_YN"), QStringLiteral("N"));
    QCOMPARE(field(slips, "TLS00002", "SLIP_YN"), QString());

    // Cancel drops the ticks and the slip-number text and closes both lists.
    s.get("Edit1")->setText(QStringLiteral("TLS"));
    s.click("bbtCancel");
    QVERIFY(!slips->isOpen());
    QVERIFY(!s.lines()->isOpen());
    QVERIFY(s.get("Edit1")->text().isEmpty());
    QVERIFY(m_dialogs->shown.isEmpty());
    // Cancel touches nothing in the database: the confirmed slip keeps its day.
    QCOMPARE(confDate(QStringLiteral("TLS00002")), Demo::iso(Demo::date(1, 2, 2)));
}

void TestConfirmation::searchChoices_data()
{
    // The first two columns hold object names of radio buttons, which the test checks before
    // searching.
    QTest::addColumn<QString>("kind");      // radio button of the search kind
    QTest::addColumn<QString>("approval");  // radio button of the confirmation filter
    QTest::addColumn<QString>("slipText");
    QTest::addColumn<QStringList>("slips");
    QTest::newRow("accounting days, all") << "rdoAccDate" << "rdoApprovalA" << ""
                                          << QStringList{"TSC00002", "TSC00003", "TSC00001"};
    QTest::newRow("accounting days, confirmed") << "rdoAccDate" << "rdoApprovalY" << ""
                                                << QStringList{"TSC00002", "TSC00003"};
    QTest::newRow("accounting days, unconfirmed") << "rdoAccDate" << "rdoApprovalN" << ""
                                                  << QStringList{"TSC00001"};
    QTest::newRow("part of the number") << "rdoAccDate" << "rdoApprovalA" << "C00003" << QStringList{"TSC00003"};
    // Slip 3 was written in the range but confirmed after it.
    QTest::newRow("confirmation days") << "rdoConfDate" << "rdoApprovalA" << "" << QStringList{"TSC00002"};
}

void TestConfirmation::searchChoices()
{
    QFETCH(QString, kind);
    QFETCH(QString, approval);
    QFETCH(QString, slipText);
    QFETCH(QStringList, slips);
    // Whichever row runs first writes the three slips; later rows reuse them, so any single row
    // can also run alone.
    if (!number(QStringLiteral("SELECT count(*) FROM vb010ms WHERE slip_no LIKE 'TSC%'"))) {
        insertSlip(QStringLiteral("TSC00001"), Demo::iso(Demo::date(1, 3, 2)), cashSale(1000));
        insertSlip(QStringLiteral("TSC00002"), Demo::iso(Demo::date(1, 3, 3)), cashSale(2000));
        insertSlip(QStringLiteral("TSC00003"), Demo::iso(Demo::date(1, 3, 4)), cashSale(3000));
        // Slip 2, written on the 3rd, is confirmed on the 4th, inside the search range of the 1st
        // to the 5th; slip 3, written on the 4th, is confirmed on the 9th, outside it, which is
        // why the confirmation-days row lists slip 2 only.
        QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TSC00002"), Demo::iso(Demo::date(1, 3, 4))), QStringLiteral("T"));
        QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TSC00003"), Demo::iso(Demo::date(1, 3, 9))), QStringLiteral("T"));
    }
    ConfirmScreen s;
    // The row's radio-button name is turned into the char pointer that get() takes.
    s.get<QRadioButton>(kind.toLatin1().constData())->setChecked(true);
    s.get<QRadioButton>(approval.toLatin1().constData())->setChecked(true);
    s.get("Edit1")->setText(slipText);
    searchSlips(s, Demo::iso(Demo::date(1, 3, 1)), Demo::iso(Demo::date(1, 3, 5)));
    QStringList shown;
    for (int row = 0; row < s.slips()->recordCount(); ++row)
        shown << s.slips()->fieldAsString(row, QStringLiteral("SLIP_NO"));
    QCOMPARE(shown, slips);
}

void TestConfirmation::confirmAndCancelInOneRun()
{
    insertSlip(QStringLiteral("TCC00001"), Demo::iso(Demo::date(1, 2, 3)), cashSale(500000));
    insertSlip(QStringLiteral("TCC00002"), Demo::iso(Demo::date(1, 2, 3)), cashSale(700000));
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TCC00002"), Demo::iso(Demo::date(1, 2, 5))), QStringLiteral("T"));
    // The operating record of the already confirmed slip is registered directly, so the
    // cancellation below must remove a record that exists.
    QVERIFY(text(QStringLiteral("SELECT pr_vzi100_02('TCC00002', '1', '{year+1:02}', NULL, '0', 'N', '2003')")).startsWith(QLatin1Char('T')));
    QCOMPARE(operatingRows(QStringLiteral("TCC00002")), 1);
    // February's credit on the revenue account before the run, the base of the check after it.
    const qint64 februaryCredit = number(QStringLiteral(
        "SELECT coalesce(sum(c_amount), 0) FROM vb071ms WHERE sum_month = '{year+1:02}' AND acct_code = '5110110'"));

    ConfirmScreen s;
    searchSlips(s, Demo::iso(Demo::date(1, 2, 3)), Demo::iso(Demo::date(1, 2, 3)));
    // One run both confirms TCC00001 and cancels TCC00002.
    s.clickCell("rgrGrid", rowOf(s.slips(), "TCC00001"), QStringLiteral("SLIP_YN"));
    s.clickCell("rgrGrid", rowOf(s.slips(), "TCC00002"), QStringLiteral("CANCEL_YN"));
    // The strip: DateTimePicker1 is the confirmation day, medAccept_YM the operating month, Edit2
    // the remark and Edit3 the amount for the operating record.
    s.setDate("DateTimePicker1", Demo::iso(Demo::date(1, 2, 15)));
    s.get("medAccept_YM")->setText(Demo::ym(Demo::date(1, 3, 1)));
    s.get("Edit2")->setText(QStringLiteral("2월 객실 영업수지"));
    s.get("Edit3")->setText(QStringLiteral("1234567"));
    // The amount is reformatted only when editing finishes, so the signal is sent by hand after
    // setText.
    emit s.get("Edit3")->editingFinished();
    QCOMPARE(s.get("Edit3")->text(), QStringLiteral("1,234,567"));
    // Ticked, it comes out as give_yn 'Y' in the operating record.
    s.get<QCheckBox>("CheckBox1")->setChecked(true);
    // F2 saves like bbtSave: the question, then the run.
    QTest::keyClick(&s, Qt::Key_F2);

    // One question for the whole run, then the completion message; no further dialog.
    QCOMPARE(m_dialogs->texts(), (QStringList{question(Demo::iso(Demo::date(1, 2, 15))), kDone}));
    // Confirmed on the day of the strip; the cancellation took the slip's
    // own day (the database refuses any other).
    QCOMPARE(confDateEverywhere(QStringLiteral("TCC00001")), Demo::iso(Demo::date(1, 2, 15)));
    QCOMPARE(text(QStringLiteral("SELECT conf_emp_no FROM vb010ms WHERE slip_no = 'TCC00001'")), kFinance);
    // '-' for all three tables means header, lines and item values were all cleared.
    QCOMPARE(confDateEverywhere(QStringLiteral("TCC00002")), QStringLiteral("-"));
    // The operating income/expense record of the revenue line, from the strip.
    QSqlQuery op = Db::run(QStringLiteral("SELECT apply_ym, acct_rem, acct_amt, give_yn, acct_code FROM vz100ms "
                                          "WHERE slip_no = 'TCC00001'"));
    QVERIFY(op.next());
    QCOMPARE(op.value(0).toString(), Demo::ym(Demo::date(1, 3, 1)));
    QCOMPARE(op.value(1).toString(), QStringLiteral("2월 객실 영업수지"));
    QCOMPARE(op.value(2).toLongLong(), 1234567);
    QCOMPARE(op.value(3).toString(), QStringLiteral("Y"));
    QCOMPARE(op.value(4).toString(), QStringLiteral("5110110"));
    QVERIFY(!op.next());
    QCOMPARE(operatingRows(QStringLiteral("TCC00002")), 0);
    // Posted: February's revenue moved by the one slip confirmed less the
    // one cancelled, and the books equal their rebuild.
    QCOMPARE(number(QStringLiteral("SELECT coalesce(sum(c_amount), 0) FROM vb071ms WHERE sum_month = '{year+1:02}' "
                                   "AND acct_code = '5110110'")),
             februaryCredit + 500000 - 700000);
    QCOMPARE(bookDifferences(), QStringList());

    // The list was read again with the same choices; the strip is reset.
    QCOMPARE(s.slips()->recordCount(), 2);
    QCOMPARE(field(s.slips(), "TCC00001", "CONF_YN"), QStringLiteral("Y"));
    QCOMPARE(field(s.slips(), "TCC00001", "CONF_DATE"), Demo::iso(Demo::date(1, 2, 15)));
    QCOMPARE(field(s.slips(), "TCC00001", "CANCEL_YN"), QStringLiteral("N"));
    QCOMPARE(field(s.slips(), "TCC00002", "SLIP_YN"), QStringLiteral("N"));
    QVERIFY(s.get<QRadioButton>("rdoAccDate")->isChecked());
    QVERIFY(s.get<QRadioButton>("rdoApprovalA")->isChecked());
    // Both range ends are kept as they were searched.
    QCOMPARE(s.get<QDateEdit>("dtpFSlipDate")->date(), Demo::date(1, 2, 3));
    QCOMPARE(s.get<QDateEdit>("dtpESlipDate")->date(), Demo::date(1, 2, 3));
    QVERIFY(s.get("Edit2")->text().isEmpty());
    // The amount field is reset to "0" rather than emptied.
    QCOMPARE(s.get("Edit3")->text(), QStringLiteral("0"));
}

void TestConfirmation::answeredNoRunsNothing()
{
    insertSlip(QStringLiteral("TNO00001"), Demo::iso(Demo::date(1, 2, 4)), cashSale(10000));
    ConfirmScreen s;
    searchSlips(s, Demo::iso(Demo::date(1, 2, 4)), Demo::iso(Demo::date(1, 2, 4)));
    s.clickCell("rgrGrid", rowOf(s.slips(), "TNO00001"), QStringLiteral("SLIP_YN"));
    s.setDate("DateTimePicker1", Demo::iso(Demo::date(1, 2, 4)));
    // The confirmed amount: a whole number shown grouped, anything else 0.
    for (const auto& [typed, shown] : {std::pair{"12,3a", "0"}, std::pair{"1.5", "0"}, std::pair{"-2500", "-2,500"},
                                       std::pair{"7,000", "7,000"}}) {
        s.get("Edit3")->setText(QLatin1String(typed));
        emit s.get("Edit3")->editingFinished();
        QCOMPARE(s.get("Edit3")->text(), QLatin1String(shown));
    }
    // One scripted No for the question.
    m_dialogs->yesNoAnswers = {false};
    s.click("bbtSave");
    QCOMPARE(m_dialogs->texts(), QStringList{question(Demo::iso(Demo::date(1, 2, 4)))});
    QCOMPARE(confDate(QStringLiteral("TNO00001")), QString());
    // The ticks survive a No, so the same run can be asked again.
    QCOMPARE(field(s.slips(), "TNO00001", "SLIP_YN"), QStringLiteral("Y"));

    // Asked again and answered Yes, the same ticks run.
    m_dialogs->clear();
    s.click("bbtSave");
    QCOMPARE(m_dialogs->texts(), (QStringList{question(Demo::iso(Demo::date(1, 2, 4))), kDone}));
    QCOMPARE(confDate(QStringLiteral("TNO00001")), Demo::iso(Demo::date(1, 2, 4)));
    QCOMPARE(number(QStringLiteral("SELECT acct_amt FROM vz100ms WHERE slip_no = 'TNO00001'")), 7000);
}

void TestConfirmation::nothingTickedStillRefreshes()
{
    insertSlip(QStringLiteral("TNT00001"), Demo::iso(Demo::date(1, 2, 5)), cashSale(10000));
    insertSlip(QStringLiteral("TNT00002"), Demo::iso(Demo::date(1, 2, 5)), cashSale(20000));
    ConfirmScreen s;
    s.get<QRadioButton>("rdoApprovalN")->setChecked(true);
    searchSlips(s, Demo::iso(Demo::date(1, 2, 5)), Demo::iso(Demo::date(1, 2, 5)));
    // Both slips are unconfirmed when the list is read.
    QCOMPARE(s.slips()->recordCount(), 2);
    // Another user confirms one meanwhile; the list is read again under the
    // same choices, so it leaves the unconfirmed list.
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TNT00001"), Demo::iso(Demo::date(1, 2, 6))), QStringLiteral("T"));
    // Saving with nothing ticked still asks, runs nothing, reports completion and reads the list
    // again.
    s.click("bbtSave");
    // The strip's day was never set, so the question shows today's date.
    QCOMPARE(m_dialogs->texts(), (QStringList{question(QDate::currentDate().toString(Qt::ISODate)), kDone}));
    QVERIFY(s.get<QRadioButton>("rdoApprovalN")->isChecked());
    QCOMPARE(s.slips()->recordCount(), 1);
    QCOMPARE(s.slips()->fieldAsString(0, QStringLiteral("SLIP_NO")), QStringLiteral("TNT00002"));
    // The slip keeps the day on which the other call confirmed it.
    QCOMPARE(confDate(QStringLiteral("TNT00001")), Demo::iso(Demo::date(1, 2, 6)));
    QCOMPARE(confDate(QStringLiteral("TNT00002")), QString());
}

void TestConfirmation::authorityRefusedByTheScreen_data()
{
    QTest::addColumn<QString>("emp");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("message");
    // The first two rows differ in the sign-in user alone; the third makes the finance user's
    // authority end before the day to confirm on.
    QTest::newRow("clerk without authority") << kClerk << "" << "" << "재무승인 권한이 없는 사용자 입니다.!";
    QTest::newRow("no authority row") << "3002" << "" << "" << "승인권한에 등록되지 않은 사용자입니다.!";
    // Valid today, but not on the day to confirm on.
    QTest::newRow("authority ended the day before")
        << kFinance << "UPDATE va010ms SET ed_date = DATE '{year+1:02-09}' WHERE emp_no = '2003'"
        << "UPDATE va010ms SET ed_date = DATE '2099-12-31' WHERE emp_no = '2003'"
        << "승인권한에 등록되지 않은 사용자입니다.!";
}

void TestConfirmation::authorityRefusedByTheScreen()
{
    QFETCH(QString, emp);
    QFETCH(QString, setup);
    QFETCH(QString, undo);
    QFETCH(QString, message);
    // A counter across data rows gives each row its own slip, TAU00001, TAU00002 and so on, since
    // the rows share the database.
    static int run = 0;
    const QString slipNo = QStringLiteral("TAU0000") + QString::number(++run);
    insertSlip(slipNo, Demo::iso(Demo::date(1, 2, 8)), cashSale(20000));
    // The setup runs as the database owner before the user signs in and the screen opens.
    if (!setup.isEmpty())
        m_db->ownerExec(Demo::expand(setup));
    TestDb::signInAs(emp);
    ConfirmScreen s;
    searchSlips(s, Demo::iso(Demo::date(1, 2, 8)), Demo::iso(Demo::date(1, 2, 8)));
    s.clickCell("rgrGrid", rowOf(s.slips(), slipNo), QStringLiteral("SLIP_YN"));
    // The confirmation day is the 10th, after the authority end set to the 9th in the third row.
    s.setDate("DateTimePicker1", Demo::iso(Demo::date(1, 2, 10)));
    s.click("bbtSave");
    // The undo runs straight after the save, before any check can return early, so later rows and
    // tests find the authority as it was.
    if (!undo.isEmpty())
        m_db->ownerExec(Demo::expand(undo));
    // Refused before the question; nothing ran.
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    QCOMPARE(confDate(slipNo), QString());
    // The tick stays, so the list can be run again by someone allowed to.
    QCOMPARE(field(s.slips(), slipNo, "SLIP_YN"), QStringLiteral("Y"));
}

// The database decides too: the calls made without the screen refuse the
// clerk, each of them on its own.
void TestConfirmation::authorityRefusedByTheDatabase()
{
    insertSlip(QStringLiteral("TAD00001"), Demo::iso(Demo::date(1, 2, 8)), cashSale(30000));
    TestDb::signInAs(kClerk);
    // Each procedure is called on its own in a shared transaction that is committed even after a
    // refusal, so the check that follows proves the refusal wrote nothing.
    for (const char* call : {"pk_v_journalize.def_confdate", "pk_v_journalize.pr_journalmain"}) {
        SharedTransaction::instance().start();
        const QString answer = CallProcText(QLatin1String(call), {QStringLiteral("1"), QStringLiteral("TAD00001"),
                                                                  Demo::iso(Demo::date(1, 2, 10)), kClerk});
        SharedTransaction::instance().commit();
        QVERIFY2(answer.startsWith(QStringLiteral("E재무승인 권한이 없는 사용자")), qPrintable(call + (": " + answer)));
        QCOMPARE(confDateEverywhere(QStringLiteral("TAD00001")), QStringLiteral("-"));
    }
    // Cancelling is refused to him as well.
    TestDb::signInAs(kFinance);
    // The slip is first confirmed by the finance user, so there is something to cancel.
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TAD00001"), Demo::iso(Demo::date(1, 2, 10))), QStringLiteral("T"));
    TestDb::signInAs(kClerk);
    // Cancellation is the same call with '2' in place of '1'.
    const QString cancel = journalize(QStringLiteral("2"), QStringLiteral("TAD00001"), Demo::iso(Demo::date(1, 2, 10)));
    // Signed back in before the checks, which then run as the finance user.
    TestDb::signInAs(kFinance);
    QVERIFY2(cancel.startsWith(QStringLiteral("E재무승인 권한이 없는 사용자")), qPrintable(cancel));
    // The refused cancellation left the confirmation day in place.
    QCOMPARE(confDate(QStringLiteral("TAD00001")), Demo::iso(Demo::date(1, 2, 10)));
}

void TestConfirmation::refusalRollsBackTheWholeRun_data()
{
    // A good slip ticked first, then the one refused, then another good one;
    // `before` runs before the search, `after` between the search and F2.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("acceptYm");  // the operating month of the strip; empty: its default
    QTest::addColumn<QString>("names");     // the slip the refusal names: "bad", "first" or none
    // The "after" column may also hold HOLD (another connection holds the bad slip) or CONFIRM
    // (another call confirms it); any other text is owner SQL in which :bad stands for the bad
    // slip's quoted number.
    QTest::newRow("deleted meanwhile") << "" << "UPDATE vb010ms SET slip_del_yn = 'Y' WHERE slip_no = :bad" << ""
                                       << Demo::iso(Demo::date(1, 2, 12)) << "삭제된 전표" << "" << "bad";
    // One line's debit is raised by 1 while the header totals stay, so lines and header disagree.
    QTest::newRow("unbalanced") << "UPDATE vb011ms SET d_amount = d_amount + 1 WHERE slip_no = :bad AND slip_seq_no = 0"
                                << "" << "" << Demo::iso(Demo::date(1, 2, 12)) << "합계가 맞지 않는" << "" << "bad";
    // Day 11, the bad slip's own day, is closed before the search and reopened by the undo.
    QTest::newRow("written on a closed day")
        << "UPDATE vi011dt SET close_yn = 'Y' WHERE y_month = '{year+1:02}' AND day = '11'" << ""
        << "UPDATE vi011dt SET close_yn = 'N' WHERE y_month = '{year+1:02}' AND day = '11'" << Demo::iso(Demo::date(1, 2, 12)) << "마감" << ""
        << "bad";
    // The day closed for every slip: the first of the run is refused.
    QTest::newRow("confirmation day closed")
        << "UPDATE vi011dt SET close_yn = 'Y' WHERE y_month = '{year+1:02}' AND day = '13'" << ""
        << "UPDATE vi011dt SET close_yn = 'N' WHERE y_month = '{year+1:02}' AND day = '13'" << Demo::iso(Demo::date(1, 2, 13)) << "마감" << ""
        << "first";
    // The confirmation day lies beyond every registered term, so the first slip of the run is the
    // one refused.
    QTest::newRow("outside every term") << "" << "" << "" << Demo::iso(Demo::date(5, 5, 1)) << "등록된 기수가 없습니다" << "" << "first";
    // The bad slip is confirmed by another call after the search; its confirmation day and the
    // month sums then move, so those checks are skipped for this row.
    QTest::newRow("confirmed meanwhile") << "" << "CONFIRM" << "" << Demo::iso(Demo::date(1, 2, 12)) << "이미 확정된 전표" << "" << "bad";
    QTest::newRow("held by another connection") << "" << "HOLD" << "" << Demo::iso(Demo::date(1, 2, 12)) << "다른 사용자가 처리 중인 전표"
                                                << "" << "bad";
    // The operating registration's month counts like the confirmation's
    // checks: refused, it takes the run back.
    QTest::newRow("operating month no month") << "" << "" << "" << Demo::iso(Demo::date(1, 2, 12)) << "영업수지 적용월이 올바르지 않습니다"
                                              << "202713" << "";
}

void TestConfirmation::refusalRollsBackTheWholeRun()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, undo);
    QFETCH(QString, day);
    QFETCH(QString, expected);
    QFETCH(QString, acceptYm);
    QFETCH(QString, names);
    // E.g. run 1 gives TRB01A, TRB01B and TRB01C, and the Edit1 filter TRB01 keeps earlier rows'
    // slips out of the list.
    static int run = 0;
    ++run;
    const QString good1 = QStringLiteral("TRB%1A").arg(run, 2, 10, QLatin1Char('0'));
    const QString bad = QStringLiteral("TRB%1B").arg(run, 2, 10, QLatin1Char('0'));
    const QString good2 = QStringLiteral("TRB%1C").arg(run, 2, 10, QLatin1Char('0'));
    // The bad slip is written on the 11th, the good ones on the 10th.
    insertSlip(good1, Demo::iso(Demo::date(1, 2, 10)), cashSale(40000));
    insertSlip(bad, Demo::iso(Demo::date(1, 2, 11)), cashSale(50000));
    insertSlip(good2, Demo::iso(Demo::date(1, 2, 10)), cashSale(60000));
    // Skips empty text, replaces :bad with the bad slip's quoted number, expands placeholders and
    // runs the result as the owner.
    const auto ownerRun = [&](QString sql) {
        if (!sql.isEmpty())
            m_db->ownerExec(Demo::expand(sql.replace(QStringLiteral(":bad"), QLatin1Char('\'') + bad + QLatin1Char('\''))));
    };
    ownerRun(before);
    // A fingerprint of the month's sums, "account:debit/credit" per account joined by commas,
    // compared after the failed run.
    const QString books = text(QStringLiteral("SELECT string_agg(acct_code || ':' || d_amount || '/' || c_amount, ',' "
                                              "ORDER BY acct_code) FROM vb071ms WHERE sum_month = '{year+1:02}'"));

    ConfirmScreen s;
    s.get("Edit1")->setText(QStringLiteral("TRB%1").arg(run, 2, 10, QLatin1Char('0')));
    searchSlips(s, Demo::iso(Demo::date(1, 2, 10)), Demo::iso(Demo::date(1, 2, 11)));
    QCOMPARE(s.slips()->recordCount(), 3);
    // In list order: the good slip, the bad one, the other good one.
    QCOMPARE(s.slips()->fieldAsString(1, QStringLiteral("SLIP_NO")), bad);
    // All three rows are ticked, the bad one between two good ones.
    for (int row = 0; row < 3; ++row)
        s.clickCell("rgrGrid", row, QStringLiteral("SLIP_YN"));
    s.setDate("DateTimePicker1", day);
    if (!acceptYm.isEmpty())
        s.get("medAccept_YM")->setText(acceptYm);
    // The hold starts after the search and ticking, and lasts through the save.
    std::unique_ptr<SlipHolder> holder;
    if (after == QLatin1String("HOLD"))
        holder = std::make_unique<SlipHolder>(m_db->name(), bad, Demo::iso(Demo::date(1, 2, 12)));
    else if (after == QLatin1String("CONFIRM"))
        QCOMPARE(journalize(QStringLiteral("1"), bad, Demo::iso(Demo::date(1, 2, 12))), QStringLiteral("T"));
    else
        ownerRun(after);

    s.click("bbtSave");
    // The other connection lets go here, before the undo runs and before the tables are read back.
    holder.reset();
    ownerRun(undo);

    // Exactly two dialogs: the question and the refusal.
    QCOMPARE(m_dialogs->shown.size(), 2);
    QCOMPARE(m_dialogs->shown.first().text, question(day));
    const QString refusal = m_dialogs->lastText();
    QVERIFY2(refusal.startsWith(kNotSaved + QLatin1Char('E')) && refusal.contains(expected), qPrintable(refusal));
    // The refusal names the slip it stopped at, and no other.
    for (const QString& slipNo : {good1, bad, good2})
        QVERIFY2(refusal.contains(slipNo) == (slipNo == (names == QLatin1String("bad") ? bad
                                                         : names == QLatin1String("first") ? good1 : QString())),
                 qPrintable(refusal));
    // Nothing of the run stays: the good slip before the refusal is not
    // confirmed, has no operating record, and the books did not move.
    for (const QString& slipNo : {good1, good2}) {
        QCOMPARE(confDateEverywhere(slipNo), QStringLiteral("-"));
        QCOMPARE(operatingRows(slipNo), 0);
    }
    // Unless another call confirmed the bad slip, it stays unconfirmed and the month's sums equal
    // their fingerprint from before the run.
    if (after != QLatin1String("CONFIRM")) {
        QCOMPARE(confDate(bad), QString());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(acct_code || ':' || d_amount || '/' || c_amount, ',' "
                                     "ORDER BY acct_code) FROM vb071ms WHERE sum_month = '{year+1:02}'")),
                 books);
    }
    QCOMPARE(bookDifferences(), QStringList());
    // The list is kept as ticked, to be put right and run again.
    QCOMPARE(s.slips()->recordCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(s.slips()->fieldAsString(row, QStringLiteral("SLIP_YN")), QStringLiteral("Y"));

    // The retry runs only for days in the year after the demo's, which leaves out the row whose
    // day is outside every term.
    if (day.startsWith(QString::number(Demo::year() + 1))) {
        // Without the bad slip the same run goes through whole.
        s.clickCell("rgrGrid", 1, QStringLiteral("SLIP_YN"));
        s.get("medAccept_YM")->setText(Demo::ym(Demo::date(1, 2, 1)));
        m_dialogs->clear();
        s.click("bbtSave");
        QCOMPARE(m_dialogs->lastText(), kDone);
        QCOMPARE(confDateEverywhere(good1), day);
        QCOMPARE(confDateEverywhere(good2), day);
        QCOMPARE(operatingRows(good2), 1);
        QCOMPARE(bookDifferences(), QStringList());
    }
}

// A failure of the database itself (here a trigger) in the middle of the
// run reaches the error dialog and takes the whole run back as well.
void TestConfirmation::databaseErrorRollsBackTheWholeRun()
{
    insertSlip(QStringLiteral("TDE00001"), Demo::iso(Demo::date(1, 2, 16)), cashSale(11000));
    insertSlip(QStringLiteral("TDE00002"), Demo::iso(Demo::date(1, 2, 16)), cashSale(12000));
    // The trigger refuses only TDE00002's operating record, so anything done for TDE00001 earlier
    // in the run must be rolled back as well.
    m_db->ownerExec(QStringLiteral("CREATE FUNCTION refuse_operating_row() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$ BEGIN RAISE EXCEPTION 'operating record failed'; END $$"));
    m_db->ownerExec(QStringLiteral("CREATE TRIGGER refuse_operating BEFORE INSERT ON vz100ms FOR EACH ROW "
                                   "WHEN (NEW.slip_no = 'TDE00002') EXECUTE FUNCTION refuse_operating_row()"));
    QString error;
    // The error dialog's message and details are captured and the dialog is accepted.
    m_dialogs->onDialog = [&](QDialog* d) {
        if (auto* dialog = qobject_cast<TFrmError*>(d))
            error = dialog->messageText() + QStringLiteral(" | ") + dialog->detailsText();
        return int(QDialog::Accepted);
    };
    ConfirmScreen s;
    searchSlips(s, Demo::iso(Demo::date(1, 2, 16)), Demo::iso(Demo::date(1, 2, 16)));
    s.clickCell("rgrGrid", 0, QStringLiteral("SLIP_YN"));
    s.clickCell("rgrGrid", 1, QStringLiteral("SLIP_YN"));
    s.setDate("DateTimePicker1", Demo::iso(Demo::date(1, 2, 16)));
    QTest::keyClick(&s, Qt::Key_F2);
    // Trigger and function are dropped before any check can return early, so later tests insert
    // operating records normally.
    m_db->ownerExec(QStringLiteral("DROP TRIGGER refuse_operating ON vz100ms"));
    m_db->ownerExec(QStringLiteral("DROP FUNCTION refuse_operating_row()"));

    QVERIFY2(error.contains(QStringLiteral("operating record failed")), qPrintable(error));
    // The failed run never reports completion.
    QVERIFY(!m_dialogs->texts().contains(kDone));
    QCOMPARE(confDateEverywhere(QStringLiteral("TDE00001")), QStringLiteral("-"));
    QCOMPARE(operatingRows(QStringLiteral("TDE00001")), 0);
    QCOMPARE(bookDifferences(), QStringList());
}

void TestConfirmation::handOffsToSlipEntryAndOperatingScreen()
{
    insertSlip(QStringLiteral("THO00001"), Demo::iso(Demo::date(1, 2, 17)), cashSale(13000));
    // The department's name, which the hand-off text must begin with.
    const QString deptName = text(QStringLiteral("SELECT aff_dept_name FROM qa160ms WHERE aff_dept_code = '1111'"));
    {
        // This block's RecordingHost restores the previous host before the main window is opened
        // below.
        RecordingHost host;
        ConfirmScreen s;
        searchSlips(s, Demo::iso(Demo::date(1, 2, 17)), Demo::iso(Demo::date(1, 2, 17)));
        // A double click on a tick only ticks.
        s.doubleClickCell("rgrGrid", 0, QStringLiteral("SLIP_YN"));
        QVERIFY(host.requests.isEmpty());
        // A double click on the slip number asks for slip entry, VBI020; on a line's account in
        // the lines grid it asks for VCI120, the operating income/expense screen.
        s.doubleClickCell("rgrGrid", 0, QStringLiteral("SLIP_NO"));
        s.doubleClickCell("RealDBGrid1", 1, QStringLiteral("ACCT_CODE"));
        QStringList asked;
        for (const RecordingHost::Request& r : host.requests)
            asked << r.programId;
        QCOMPARE(asked, (QStringList{"VBI020", "VCI120"}));
        QCOMPARE(host.requests[0].programId, QStringLiteral("VBI020"));
        QCOMPARE(host.requests[1].programId, QStringLiteral("VCI120"));
        // Both requests carry the slip's number, its written day and its department text with code
        // 1111.
        for (const RecordingHost::Request& r : host.requests) {
            QCOMPARE(r.slipNo, QStringLiteral("THO00001"));
            QCOMPARE(r.slipDate, Demo::iso(Demo::date(1, 2, 17)));
            QCOMPARE(DeptEntry::codeOf(r.deptText), QStringLiteral("1111"));
            QVERIFY(r.deptText.startsWith(deptName));
        }
    }

    // From the main window the slip opens in slip entry.
    HandOver::clearSlip();
    TfrmV0Main main;
    main.resize(1280, 900);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Opening VBI030 through the main window, which then keeps it as a screen it can look up.
    QVERIFY(main.OpenProgram(QStringLiteral("VBI030"), QStringLiteral("VBI030")));
    auto* s = qobject_cast<TfrmVBI030*>(main.screenOf(QStringLiteral("VBI030")));
    QVERIFY(s);
    auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtpFSlipDate"));
    auto* to = s->findChild<QDateEdit*>(QStringLiteral("dtpESlipDate"));
    // From, to, then from again, as setRange does.
    from->setDate(Demo::date(1, 2, 17));
    to->setDate(Demo::date(1, 2, 17));
    from->setDate(Demo::date(1, 2, 17));
    s->findChild<QPushButton*>(QStringLiteral("bbtSearch"))->click();
    QCOMPARE(s->slips()->recordCount(), 1);
    DataGrid* grid = s->slipGrid();
    // With one row no scrolling is needed, so the cell's centre is taken directly.
    const QPoint at = grid->visualRect(grid->model()->index(0, grid->columnOf(QStringLiteral("SLIP_NO")))).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    auto* entry = qobject_cast<TfrmVBI020*>(main.screenOf(QStringLiteral("VBI020")));
    QVERIFY(entry);
    // QTRY_COMPARE polls until the entry screen has loaded the handed-off slip.
    QTRY_COMPARE(entry->currentSlipNo(), QStringLiteral("THO00001"));
    QCOMPARE(entry->lines()->recordCount(), 2);
    // The entry screen used the hand-off and left HandSlipNo empty.
    QVERIFY(HandOver::HandSlipNo.isEmpty());
    main.close();
}

// --- VBS080 ----------------------------------------------------------------------------

void TestConfirmation::confirmedLinesAgreeWithTheBooks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Two ranges over the demo's own books and one over slips written by this test.
    QTest::newRow("demo, the demo day's month so far") << Demo::iso(Demo::monthStart()) << Demo::iso(Demo::day());
    QTest::newRow("demo, a closed month") << Demo::iso(Demo::monthStart(-2)) << Demo::iso(Demo::monthEnd(-2));
    QTest::newRow("our slips") << Demo::iso(Demo::date(1, 4, 1)) << Demo::iso(Demo::date(1, 4, 30));
}

void TestConfirmation::confirmedLinesAgreeWithTheBooks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // The test's slips are written only in their own row, and only once.
    if (from == Demo::iso(Demo::date(1, 4, 1)) && !number(QStringLiteral("SELECT count(*) FROM vb010ms WHERE slip_no = 'TVL00001'"))) {
        insertSlip(QStringLiteral("TVL00001"), Demo::iso(Demo::date(1, 4, 1)), cashSale(81000));
        insertSlip(QStringLiteral("TVL00002"), Demo::iso(Demo::date(1, 4, 1)), cashSale(82000));
        insertSlip(QStringLiteral("TVL00003"), Demo::iso(Demo::date(1, 4, 2)), cashSale(83000));
        // TVL00001 is confirmed on the 3rd and TVL00003 on the 30th; TVL00002 is never confirmed
        // and must be missing from the lines.
        QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TVL00001"), Demo::iso(Demo::date(1, 4, 3))), QStringLiteral("T"));
        QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TVL00003"), Demo::iso(Demo::date(1, 4, 30))), QStringLiteral("T"));
    }
    LinesScreen s;
    s.setRange("dtpFConfDate", "dtpEConfDate", from, to);
    s.click("bbtSearch");
    RecordSet* lines = s.lines();
    QVERIFY(lines->recordCount() > 0);
    // The same lines, in slip and line order, as a plain reading of the
    // confirmed lines of the range.
    QSqlQuery plain = Db::run(QStringLiteral("SELECT l.slip_no, l.slip_seq_no, l.acct_code, l.d_amount, l.c_amount, "
                                             "to_char(h.conf_date, 'YYYY-MM-DD') FROM vb011ms l "
                                             "JOIN vb010ms h ON h.slip_no = l.slip_no "
                                             "WHERE h.conf_date BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE) "
                                             "ORDER BY l.slip_no, l.slip_seq_no"),
                              {from, to});
    int row = 0;
    qint64 debit = 0;
    while (plain.next()) {
        // More lines in the plain reading than on screen fails here; fewer fails on the count
        // after the loop.
        QVERIFY2(row < lines->recordCount(), "fewer lines than confirmed");
        QCOMPARE(lines->fieldAsString(row, QStringLiteral("SLIP_NO")), plain.value(0).toString());
        QCOMPARE(lines->value(row, QStringLiteral("SLIP_SEQ_NO")).toInt(), plain.value(1).toInt());
        QCOMPARE(lines->fieldAsString(row, QStringLiteral("ACCT_CODE")), plain.value(2).toString());
        QCOMPARE(lines->value(row, QStringLiteral("D_AMOUNT")).toLongLong(), plain.value(3).toLongLong());
        QCOMPARE(lines->value(row, QStringLiteral("C_AMOUNT")).toLongLong(), plain.value(4).toLongLong());
        QCOMPARE(lines->value(row, QStringLiteral("CONF_DATE")).toDate().toString(Qt::ISODate), plain.value(5).toString());
        debit += plain.value(3).toLongLong();
        ++row;
    }
    QCOMPARE(lines->recordCount(), row);
    // And the month sums the books keep, for a whole month.
    if (from.endsWith(QLatin1String("-01")) && to == QDate::fromString(from, Qt::ISODate).addMonths(1).addDays(-1).toString(Qt::ISODate))
        QCOMPARE(debit, number(QStringLiteral("SELECT coalesce(sum(d_amount), 0) FROM vb071ms WHERE sum_month = :P0"),
                               {from.left(4) + from.mid(5, 2)}));
    if (from == Demo::iso(Demo::date(1, 4, 1))) {
        QCOMPARE(rowOf(lines, QStringLiteral("TVL00002")), -1);  // not confirmed
        // The line after TVL00001's first is its credit line, whose first item value is 2111.
        QVERIFY(lines->fieldAsString(rowOf(lines, QStringLiteral("TVL00001")) + 1, QStringLiteral("MG1"))
                    .startsWith(QLatin1String("2111")));
    }
}

void TestConfirmation::confirmedLinesExport()
{
    insertSlip(QStringLiteral("TVX00001"), Demo::iso(Demo::date(1, 5, 3)), cashSale(1234567));
    // A second slip, with item value 2210, so the sheet holds two slips of two lines each.
    insertSlip(QStringLiteral("TVX00002"), Demo::iso(Demo::date(1, 5, 3)),
               {{QStringLiteral("1110110"), 90000, 0, {}},
                {QStringLiteral("5110110"), 0, 90000, {{QStringLiteral("118"), QStringLiteral("2210")}}}});
    for (const char* slipNo : {"TVX00001", "TVX00002"})
        QCOMPARE(journalize(QStringLiteral("1"), QLatin1String(slipNo), Demo::iso(Demo::date(1, 5, 4))), QStringLiteral("T"));
    LinesScreen s;
    // Nothing shown yet: the key does nothing.
    QTest::keyClick(&s, Qt::Key_F11, Qt::ControlModifier);
    QVERIFY(m_dialogs->askedFileNames.isEmpty());
    QVERIFY(m_dialogs->shown.isEmpty());
    s.setRange("dtpFConfDate", "dtpEConfDate", Demo::iso(Demo::date(1, 5, 4)), Demo::iso(Demo::date(1, 5, 4)));
    s.click("bbtSearch");
    // Two slips of two lines each.
    QCOMPARE(s.lines()->recordCount(), 4);

    const QString path = m_dir.filePath(QStringLiteral("확정전표.xls"));
    // The file dialog returns the path, and the question whether to open the file is answered Yes.
    m_dialogs->fileNames = {path};
    m_dialogs->yesNoAnswers = {true};
    QCOMPARE(s.bbtExcelClick(), XlsExportResult::Written);
    // The file dialog is offered the sheet title as the file name.
    QCOMPARE(m_dialogs->askedFileNames, QStringList{QStringLiteral("확정전표 내역")});
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("저장한 파일(확정전표.xls)을 Excel로 불러올까요?"));
    // The Yes opened the written file.
    QCOMPARE(m_dialogs->openedFiles, QStringList{path});

    const XlsReadBack::Sheet sheet = XlsReadBack::readSheet(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.at(0, 0).text, QStringLiteral("확정전표 내역"));
    // The caption row, then one row per line of the grid in its order.
    DataGrid* grid = s.lineGrid();
    // The caption row is found by its first caption, whichever rows the title and conditions take
    // above it.
    int captionRow = -1;
    for (int r = 0; r < sheet.rows && captionRow < 0; ++r)
        if (sheet.at(r, 0).text == QStringLiteral("전표번호"))
            captionRow = r;
    // At least the title row lies above the captions.
    QVERIFY(captionRow > 0);
    QCOMPARE(sheet.rows, captionRow + 1 + 4);
    // Sheet columns follow the grid's column indices, so the grid tells where each field is.
    const int debitColumn = grid->columnOf(QStringLiteral("D_AMOUNT"));
    const int creditColumn = grid->columnOf(QStringLiteral("C_AMOUNT"));
    const int remarkColumn = grid->columnOf(QStringLiteral("REF_DATA"));
    QCOMPARE(sheet.at(captionRow, debitColumn).text, QStringLiteral("차변금액"));
    for (int row = 0; row < 4; ++row) {
        const int r = captionRow + 1 + row;
        QCOMPARE(sheet.at(r, 0).text, s.lines()->fieldAsString(row, QStringLiteral("SLIP_NO")));
        QCOMPARE(sheet.at(r, remarkColumn).text, s.lines()->fieldAsString(row, QStringLiteral("REF_DATA")));
        // Amounts are written as numeric cells, not as text.
        QCOMPARE(sheet.at(r, debitColumn).type, XlsReadBack::Cell::Number);
        QCOMPARE(qint64(sheet.at(r, debitColumn).number), s.lines()->value(row, QStringLiteral("D_AMOUNT")).toLongLong());
        QCOMPARE(qint64(sheet.at(r, creditColumn).number), s.lines()->value(row, QStringLiteral("C_AMOUNT")).toLongLong());
    }
    // Row captionRow+2 is TVX00001's credit line.
    QCOMPARE(qint64(sheet.at(captionRow + 2, creditColumn).number), 1234567);

    // Runs only when a LibreOffice program can be found.
    if (!XlsReadBack::libreOfficeProgram().isEmpty()) {
        QString error;
        const QList<QStringList> csv = XlsReadBack::readWithLibreOffice(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(csv.value(captionRow + 1).value(0), QStringLiteral("TVX00001"));
        // As the grid shows it, with thousands separators.
        QCOMPARE(csv.value(captionRow + 2).value(creditColumn), QStringLiteral("1,234,567"));
    }
}

// --- VBI040, VBI041 --------------------------------------------------------------------

void TestConfirmation::registerPerDayWithTotals()
{
    insertSlip(QStringLiteral("TRG00001"), Demo::iso(Demo::date(1, 6, 1)), cashSale(100000));
    // TRG00002 has three lines and is written by 2002, so the writer filter below leaves it out.
    insertSlip(QStringLiteral("TRG00002"), Demo::iso(Demo::date(1, 6, 1)),
               {{QStringLiteral("1110110"), 150000, 0, {}},
                {QStringLiteral("1110110"), 50000, 0, {}},
                {QStringLiteral("5110110"), 0, 200000, {}}},
               QStringLiteral("2002"));
    insertSlip(QStringLiteral("TRG00003"), Demo::iso(Demo::date(1, 6, 2)), cashSale(300000));
    insertSlip(QStringLiteral("TRG00004"), Demo::iso(Demo::date(1, 6, 2)), cashSale(999000));  // stays unconfirmed
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TRG00001"), Demo::iso(Demo::date(1, 6, 4))), QStringLiteral("T"));
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TRG00002"), Demo::iso(Demo::date(1, 6, 4))), QStringLiteral("T"));
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TRG00003"), Demo::iso(Demo::date(1, 6, 8))), QStringLiteral("T"));

    RegisterScreen s;
    s.setRange("dtpFConfDate", "dtpEConfDate", Demo::iso(Demo::date(1, 6, 1)), Demo::iso(Demo::date(1, 6, 10)));
    s.click("bbtSearch");
    RecordSet* rows = s.result();
    // day, slip, name column, count, debit: every day's slips, its subtotal,
    // and the grand total on the last day of the month after every day.
    const QStringList expected = Demo::expand(QStringLiteral(
        "{year+1:06-04}|TRG00001||2|100000;"
        "{year+1:06-04}|TRG00002||3|200000;"
        "{year+1:06-04}||[일 소 계 :2]|5|300000;"
        "{year+1:06-08}|TRG00003||2|300000;"
        "{year+1:06-08}||[일 소 계 :1]|2|300000;"
        "{year+1:06-30}||[총 합 계 :3]|7|600000")).split(u';');
    // The name column is taken only for rows without a slip; a row whose credit differs from its
    // debit adds a marker line, so any imbalance breaks the comparison.
    const auto shown = [rows] {
        QStringList out;
        for (int r = 0; r < rows->recordCount(); ++r) {
            const bool slip = !rows->fieldAsString(r, QStringLiteral("SLIP_NO")).isEmpty();
            out << QStringList{rows->value(r, QStringLiteral("CONF_DATE")).toDate().toString(Qt::ISODate),
                               rows->fieldAsString(r, QStringLiteral("SLIP_NO")),
                               slip ? QString() : rows->fieldAsString(r, QStringLiteral("DEPT_NAME")),
                               QString::number(rows->value(r, QStringLiteral("CNT")).toLongLong()),
                               QString::number(rows->value(r, QStringLiteral("TOTAL_D_AMT")).toLongLong())}
                       .join(QLatin1Char('|'));
            if (rows->value(r, QStringLiteral("TOTAL_C_AMT")) != rows->value(r, QStringLiteral("TOTAL_D_AMT")))
                out << QStringLiteral("credit differs");
        }
        return out;
    };
    QCOMPARE(shown(), expected);
    // Slip rows show the department's name.
    QCOMPARE(rows->fieldAsString(0, QStringLiteral("DEPT_NAME")),
             text(QStringLiteral("SELECT aff_dept_name FROM qa160ms WHERE aff_dept_code = '1111'")));
    // Rows without a slip number are grey.
    DataGrid* grid = s.resultGrid();
    // Grey exactly on the rows without a slip number.
    for (int r = 0; r < rows->recordCount(); ++r)
        QCOMPARE(grid->model()->index(r, 0).data(Qt::BackgroundRole).value<QColor>() == kGrey,
                 rows->fieldAsString(r, QStringLiteral("SLIP_NO")).isEmpty());

    // One writer's slips only, totals of those.
    s.get("edtEmpNo")->setText(kClerk);
    // Finishing the edit looks the writer's name up from the number.
    emit s.get("edtEmpNo")->editingFinished();
    QCOMPARE(s.get("edtEmpName")->text(), QStringLiteral("김회계"));
    s.click("bbtSearch");
    // Without TRG00002: 2 slips, 4 lines, 400000.
    QCOMPARE(shown(), Demo::expand(QStringLiteral("{year+1:06-04}|TRG00001||2|100000;{year+1:06-04}||[일 소 계 :1]|2|100000;"
                                                  "{year+1:06-08}|TRG00003||2|300000;{year+1:06-08}||[일 소 계 :1]|2|300000;"
                                                  "{year+1:06-30}||[총 합 계 :2]|4|400000"))
                          .split(u';'));

    // A range without confirmed slips still shows its grand total.
    s.get("edtEmpNo")->clear();
    s.setRange("dtpFConfDate", "dtpEConfDate", Demo::iso(Demo::date(1, 7, 1)), Demo::iso(Demo::date(1, 7, 10)));
    s.click("bbtSearch");
    QCOMPARE(shown(), QStringList{Demo::expand(QStringLiteral("{year+1:07-31}||[총 합 계 :0]|0|0"))});
    QVERIFY(m_dialogs->shown.isEmpty());
}

// Over the demo's books: the grand total and every day subtotal equal plain
// sums of the confirmed slips and their lines.
void TestConfirmation::registerAgreesWithTheBooks()
{
    RegisterScreen s;
    s.setRange("dtpFConfDate", "dtpEConfDate", Demo::iso(Demo::monthStart(-1)), Demo::iso(Demo::monthEnd(-1)));
    s.click("bbtSearch");
    RecordSet* rows = s.result();
    QVERIFY(rows->recordCount() > 3);
    const int last = rows->recordCount() - 1;
    // The same clause is appended to each plain query below.
    const QString range = Demo::expand(QStringLiteral(" WHERE h.conf_date BETWEEN DATE '{month-1:first}' AND DATE '{month-1:last}'"));
    QCOMPARE(rows->value(last, QStringLiteral("TOTAL_D_AMT")).toLongLong(),
             number(QStringLiteral("SELECT sum(h.total_d_amt) FROM vb010ms h") + range));
    // The grand total's CNT is the number of lines of the confirmed slips.
    QCOMPARE(rows->value(last, QStringLiteral("CNT")).toLongLong(),
             number(QStringLiteral("SELECT count(*) FROM vb011ms l JOIN vb010ms h ON h.slip_no = l.slip_no") + range));
    QCOMPARE(rows->fieldAsString(last, QStringLiteral("DEPT_NAME")),
             QStringLiteral("[총 합 계 :%1]").arg(number(QStringLiteral("SELECT count(*) FROM vb010ms h") + range)));
    QSqlQuery days = Db::run(QStringLiteral("SELECT h.conf_date, sum(h.total_d_amt), count(*) FROM vb010ms h") + range
                             + QStringLiteral(" GROUP BY h.conf_date ORDER BY h.conf_date"));
    int subtotals = 0;
    while (days.next()) {
        // findRow takes both field names joined by ';' and one value per field.
        const int row = rows->findRow(QStringLiteral("CONF_DATE;DEPT_NAME"),
                                      {days.value(0), QStringLiteral("[일 소 계 :%1]").arg(days.value(2).toLongLong())});
        QVERIFY2(row >= 0, qPrintable(days.value(0).toString()));
        QCOMPARE(rows->value(row, QStringLiteral("TOTAL_D_AMT")).toLongLong(), days.value(1).toLongLong());
        ++subtotals;
    }
    // Rows are the slips, one subtotal per day and one grand total, e.g. 40 slips over 12 days
    // give 53 rows.
    QCOMPARE(rows->recordCount(), int(number(QStringLiteral("SELECT count(*) FROM vb010ms h") + range)) + subtotals + 1);

    // Printed over several pages, every row once, each page with the total.
    PageModel previewed;
    // The preview window's page model is captured, and the window is accepted.
    m_dialogs->onDialog = [&](QDialog* d) {
        if (auto* window = qobject_cast<PreviewWindow*>(d))
            previewed = window->pane()->pageModel();
        return int(QDialog::Accepted);
    };
    s.click("bbtPreview");
    // The month's register fills more than one page.
    QVERIFY(previewed.pageCount() > 1);
    QStringList printed = pageTexts(previewed, QStringLiteral("qrlSlipNo"));
    QCOMPARE(printed.size(), rows->recordCount());
    for (int r = 0; r < rows->recordCount(); ++r)
        QCOMPARE(printed[r], rows->fieldAsString(r, QStringLiteral("SLIP_NO")));
    // Every page shows the page count.
    for (const PrintPage& page : previewed.pages)
        QCOMPARE(page.texts(QStringLiteral("qrlPageTotal")), QStringList{QString::number(previewed.pageCount())});
    // The last debit printed is the grand total, grouped with commas.
    QCOMPARE(pageTexts(previewed, QStringLiteral("qrlDebit")).last(),
             QLocale(QLocale::English).toString(rows->value(last, QStringLiteral("TOTAL_D_AMT")).toLongLong()));
}

void TestConfirmation::registerPrintedForTheRangeShown()
{
    insertSlip(QStringLiteral("TPR00001"), Demo::iso(Demo::date(1, 8, 2)), cashSale(2500000));
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TPR00001"), Demo::iso(Demo::date(1, 8, 3))), QStringLiteral("T"));
    RegisterScreen s;
    // Before a search there is nothing to print.
    m_dialogs->printFile = m_dir.filePath(QStringLiteral("register.pdf"));
    s.click("bbtPrint");
    QVERIFY(!QFile::exists(m_dialogs->printFile));
    QVERIFY(m_dialogs->dialogsRun.isEmpty());

    s.setRange("dtpFConfDate", "dtpEConfDate", Demo::iso(Demo::date(1, 8, 1)), Demo::iso(Demo::date(1, 8, 10)));
    s.click("bbtSearch");
    // The slip, its day subtotal and the grand total.
    QCOMPARE(s.result()->recordCount(), 3);
    // The conditions changed after the search: the print names what is shown.
    s.setRange("dtpFConfDate", "dtpEConfDate", Demo::iso(Demo::date(1, 9, 1)), Demo::iso(Demo::date(1, 9, 30)));
    const QString condition = QStringLiteral("확정일자 : %1년 08월 01일 - %1년 08월 10일").arg(Demo::year() + 1);

    PageModel previewed;
    m_dialogs->onDialog = [&](QDialog* d) {
        if (auto* window = qobject_cast<PreviewWindow*>(d))
            previewed = window->pane()->pageModel();
        return int(QDialog::Accepted);
    };
    // Shift+F11 previews only, so no file is written.
    QTest::keyClick(&s, Qt::Key_F11, Qt::ShiftModifier);
    QCOMPARE(previewed.pageCount(), 1);
    QVERIFY(!QFile::exists(m_dialogs->printFile));
    QCOMPARE(pageTexts(previewed, QStringLiteral("qrlCondition")), QStringList{condition});
    // Subtotal and grand-total rows print an empty slip number.
    QCOMPARE(pageTexts(previewed, QStringLiteral("qrlSlipNo")), (QStringList{"TPR00001", "", ""}));
    QCOMPARE(pageTexts(previewed, QStringLiteral("qrlDebit")), (QStringList{"2,500,000", "2,500,000", "2,500,000"}));
    QCOMPARE(pageTexts(previewed, QStringLiteral("qrlDeptName")).mid(1),
             (QStringList{"[일 소 계 :1]", "[총 합 계 :1]"}));
    // The grand total is dated the last day of the searched range's month, not of the changed
    // range.
    QCOMPARE(pageTexts(previewed, QStringLiteral("qrlConfDate")).last(), Demo::iso(Demo::date(1, 8, 31)));
    // The slip row is white, the two total rows grey.
    QCOMPARE(pageFills(previewed, QStringLiteral("qrsDetailBack")), (QList<QColor>{Qt::white, kGrey, kGrey}));

    // The printer gets the same page.
    m_dialogs->dialogsRun.clear();
    // F11 alone prints to the scripted file.
    QTest::keyClick(&s, Qt::Key_F11);
    QCOMPARE(PdfTools::pdfPageCount(m_dialogs->printFile), 1);
    const QString page = PdfTools::pdfPageTexts(m_dialogs->printFile).value(0);
    for (const QString& part : {QStringLiteral("확정전표 리스트"), QStringLiteral("ProgramID:frmVBI041"), condition,
                                QStringLiteral("TPR00001"), QStringLiteral("[총 합 계 :1]"), QStringLiteral("차,대변 수")})
        QVERIFY2(page.contains(part), qPrintable(part + QLatin1Char('\n') + page));
    QVERIFY(m_dialogs->shown.isEmpty());
}

void TestConfirmation::registerHandOff()
{
    insertSlip(QStringLiteral("TRH00001"), Demo::iso(Demo::date(1, 8, 11)), cashSale(5000));
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TRH00001"), Demo::iso(Demo::date(1, 8, 12))), QStringLiteral("T"));
    RecordingHost host;
    RegisterScreen s;
    s.setRange("dtpFConfDate", "dtpEConfDate", Demo::iso(Demo::date(1, 8, 12)), Demo::iso(Demo::date(1, 8, 12)));
    s.click("bbtSearch");
    QCOMPARE(s.result()->recordCount(), 3);
    s.doubleClickCell("rgrGrid", 1, QStringLiteral("SLIP_NO"));  // the day's subtotal
    s.doubleClickCell("rgrGrid", 2, QStringLiteral("SLIP_NO"));  // the grand total
    QVERIFY(host.requests.isEmpty());
    s.doubleClickCell("rgrGrid", 0, QStringLiteral("DEPT_NAME"));
    QCOMPARE(host.requests.size(), 1);
    QCOMPARE(host.requests[0].programId, QStringLiteral("VBI020"));
    QCOMPARE(host.requests[0].slipNo, QStringLiteral("TRH00001"));
    QCOMPARE(host.requests[0].slipDate, Demo::iso(Demo::date(1, 8, 11)));
    QCOMPARE(DeptEntry::codeOf(host.requests[0].deptText), QStringLiteral("1111"));
}

// --- the way of a new user -------------------------------------------------------------

// A new period registered, slips written by the clerk, confirmed by the
// finance user (the clerk refused), seen in the lists and the register and
// printed, the month's trial balance balanced on screen and in print; a day
// and its month closed, after which a slip of that day can be neither saved,
// confirmed nor cancelled, until they are reopened.
void TestConfirmation::newUserFromPeriodToClosing()
{
    // The period, in the period screen.
    {
        // Period 32, a full year, in the period screen.
        Screen<TfrmVKI010> periods;
        periods.click("bbtSearch");
        periods.click("bbtAdd");
        periods.get("Edit1")->setText(QStringLiteral("32"));
        periods.get("MaskEdit2")->setText(QStringLiteral("20300101"));
        periods.get("MaskEdit3")->setText(QStringLiteral("20301231"));
        periods.click("bbtSave");
        QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('\n'))));
        // Saving the period registers each of its 365 days in vi011dt.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vi011dt WHERE session_id = 32")), 365);
    }

    // Two slips of 2030-03-05 written by the clerk in slip entry.
    TestDb::signInAs(kClerk);
    QStringList written;
    // The clerk writes two balanced slips of the same day in slip entry.
    for (const qint64 amount : {qint64(420000), qint64(180000)}) {
        Screen<TfrmVBI020> entry;
        entry.get<QDateEdit>("dtpAcctDate")->setDate(QDate(2030, 3, 5));
        entry.click("bbtAdd");
        typeCell(entry, 0, TfrmVBI020::colAcctCode, QStringLiteral("4110100"));
        typeCell(entry, 0, TfrmVBI020::colDebit, QString::number(amount));
        typeCell(entry, 1, TfrmVBI020::colAcctCode, QStringLiteral("1110110"));
        typeCell(entry, 1, TfrmVBI020::colCredit, QString::number(amount));
        m_dialogs->clear();
        entry.click("bbtSave");
        QVERIFY2(m_dialogs->lastText().contains(QStringLiteral("정상적으로 저장")), qPrintable(m_dialogs->lastText()));
        // The number the entry screen gave each slip on saving.
        written << entry.currentSlipNo();
    }
    m_dialogs->clear();

    // The clerk may not confirm them.
    {
        ConfirmScreen s;
        searchSlips(s, QStringLiteral("2030-03-05"), QStringLiteral("2030-03-05"));
        QCOMPARE(s.slips()->recordCount(), 2);
        s.clickCell("rgrGrid", 0, QStringLiteral("SLIP_YN"));
        s.setDate("DateTimePicker1", QStringLiteral("2030-03-06"));
        s.click("bbtSave");
        // The authority refusal comes before the question.
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("재무승인 권한이 없는 사용자 입니다.!")});
        QCOMPARE(confDate(written[0]), QString());
    }

    // The finance user confirms the first on the 5th.
    TestDb::signInAs(kFinance);
    m_dialogs->clear();
    {
        ConfirmScreen s;
        searchSlips(s, QStringLiteral("2030-03-05"), QStringLiteral("2030-03-05"));
        s.clickCell("rgrGrid", rowOf(s.slips(), written[0]), QStringLiteral("SLIP_YN"));
        s.setDate("DateTimePicker1", QStringLiteral("2030-03-05"));
        s.click("bbtSave");
        QCOMPARE(m_dialogs->lastText(), kDone);
        QCOMPARE(confDateEverywhere(written[0]), QStringLiteral("2030-03-05"));
    }
    m_dialogs->clear();

    // Seen in the confirmed lines and in the register, which prints.
    {
        LinesScreen lines;
        lines.setRange("dtpFConfDate", "dtpEConfDate", QStringLiteral("2030-03-01"), QStringLiteral("2030-03-31"));
        lines.click("bbtSearch");
        // Only the first slip is confirmed, so only its two lines appear.
        QCOMPARE(lines.lines()->recordCount(), 2);
        QCOMPARE(lines.lines()->fieldAsString(0, QStringLiteral("SLIP_NO")), written[0]);

        RegisterScreen reg;
        reg.setRange("dtpFConfDate", "dtpEConfDate", QStringLiteral("2030-03-01"), QStringLiteral("2030-03-31"));
        reg.click("bbtSearch");
        // Slip, day subtotal and grand total; the total is the confirmed 420000.
        QCOMPARE(reg.result()->recordCount(), 3);
        QCOMPARE(reg.result()->value(2, QStringLiteral("TOTAL_D_AMT")).toLongLong(), 420000);
        m_dialogs->printFile = m_dir.filePath(QStringLiteral("story-register.pdf"));
        reg.click("bbtPrint");
        QVERIFY(PdfTools::pdfPageTexts(m_dialogs->printFile).value(0).contains(written[0]));
    }

    // The month's trial balance balances, on screen and in print.
    {
        // The trial balance is asked for a day within the confirmation's month.
        Screen<TfrmVDI010> trial;
        trial.get<QDateEdit>("DateTimePicker1")->setDate(QDate(2030, 3, 12));
        trial.click("bbtSearch");
        RecordSet* tb = trial.result();
        // The row under account 9999999 shows 420000 on both sides.
        QVERIFY(tb->locate(QStringLiteral("ACCT_CODE"), QStringLiteral("9999999")));
        QCOMPARE(tb->fieldAsInteger(QStringLiteral("D_AMOUNT")), 420000);
        QCOMPARE(tb->fieldAsInteger(QStringLiteral("C_AMOUNT")), 420000);
        QCOMPARE(tb->fieldAsInteger(QStringLiteral("BAL_DAMOUNT")), tb->fieldAsInteger(QStringLiteral("BAL_CAMOUNT")));
        QVERIFY(tb->locate(QStringLiteral("ACCT_CODE"), QStringLiteral("4110100")));
        QCOMPARE(tb->fieldAsInteger(QStringLiteral("BAL_DAMOUNT")), 420000);
        m_dialogs->printFile = m_dir.filePath(QStringLiteral("story-trial.pdf"));
        trial.click("bbtPrint");
        const QString page = PdfTools::pdfPageTexts(m_dialogs->printFile).value(0);
        // The printed heading names period 32 and the month's end.
        QVERIFY2(page.contains(QStringLiteral("제 32 기 2030년 03월 31일 현재")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("420,000")));
    }
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('\n'))));

    // The 5th closed, then March.
    const auto closing = [](const std::function<void(Screen<TfrmVKI020>&)>& act) {
        Screen<TfrmVKI020> s;
        s.get<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("32"));
        s.click("bbtSearch");
        s.months()->moveTo(2);  // 203003
        act(s);
    };
    closing([](Screen<TfrmVKI020>& s) {
        // Row 4 of the days grid is the 5th; row 2 of the months grid is the third month.
        s.doubleClickCell("RealDBGrid1", 4, QStringLiteral("CLOSE_YN"));
        s.doubleClickCell("RealDBGrid2", 2, QStringLiteral("CLOSE_YN"));
    });
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('\n'))));
    // The month's close flag is set.
    QCOMPARE(text(QStringLiteral("SELECT close_yn FROM vi011ms WHERE session_id = 32 AND y_month = '203003'")),
             QStringLiteral("Y"));

    // Now the second slip of that day cannot be saved again ...
    {
        TestDb::signInAs(kClerk);
        // The second slip's day, department name and code, read so the hand-off looks like one
        // from another screen.
        QSqlQuery slipOfDay = Db::run(QStringLiteral(
            "SELECT to_char(z.slip_date, 'YYYY-MM-DD'), d.dept_name, z.dept_code FROM vb010ms z"
            "  JOIN qa160ms_date d ON d.dept_code = z.dept_code"
            "   AND to_char(CURRENT_DATE, 'YYYY-MM-DD') BETWEEN d.bgn_date AND d.end_date WHERE z.slip_no = :P0"),
                                      {written[1]});
        QVERIFY(slipOfDay.next());
        HandOver::HandSlipNo = written[1];
        HandOver::HandSlipDate = slipOfDay.value(0).toString();
        HandOver::HandDeptText = DeptEntry::text(slipOfDay.value(1).toString(), slipOfDay.value(2).toString());
        Screen<TfrmVBI020> entry;
        // QTRY_COMPARE waits until the entry screen has loaded both lines.
        QTRY_COMPARE(entry.lines()->recordCount(), 2);
        // The attempted save runs as the finance user.
        TestDb::signInAs(kFinance);
        // Whether the closed day disables the save or the save is refused, the slip's total must
        // stay 180000.
        if (entry.get<QPushButton>("bbtSave")->isEnabled()) {
            typeCell(entry, 0, TfrmVBI020::colDebit, QStringLiteral("190000"));
            typeCell(entry, 1, TfrmVBI020::colCredit, QStringLiteral("190000"));
            entry.click("bbtSave");
            QVERIFY2(m_dialogs->lastText().startsWith(kNotSaved) && m_dialogs->lastText().contains(QStringLiteral("마감")),
                     qPrintable(m_dialogs->lastText()));
        }
        QCOMPARE(number(QStringLiteral("SELECT total_d_amt FROM vb010ms WHERE slip_no = :P0"), {written[1]}), 180000);
    }
    // ... nor confirmed, and the first cannot be cancelled.
    for (const int which : {1, 0}) {
        m_dialogs->clear();
        ConfirmScreen s;
        s.get<QRadioButton>("rdoAccDate")->setChecked(true);
        searchSlips(s, QStringLiteral("2030-03-05"), QStringLiteral("2030-03-05"));
        s.clickCell("rgrGrid", rowOf(s.slips(), written[which]),
                    which == 1 ? QStringLiteral("SLIP_YN") : QStringLiteral("CANCEL_YN"));
        // The confirmation day is in a later month, so the refusal comes from the slip's own
        // closed day.
        s.setDate("DateTimePicker1", QStringLiteral("2030-04-02"));
        s.click("bbtSave");
        QVERIFY2(m_dialogs->lastText().startsWith(kNotSaved) && m_dialogs->lastText().contains(QStringLiteral("마감")),
                 qPrintable(m_dialogs->lastText()));
    }
    QCOMPARE(confDate(written[0]), QStringLiteral("2030-03-05"));
    QCOMPARE(confDate(written[1]), QString());

    // Reopened (the month asks first), the day's slips may be confirmed again.
    m_dialogs->clear();
    // Reopening the month asks once.
    closing([](Screen<TfrmVKI020>& s) { s.doubleClickCell("RealDBGrid2", 2, QStringLiteral("CLOSE_YN")); });
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("마감된 월을 해제하시겠습니까?")});
    // Every one of the month's 31 days is open again, the 5th included.
    QCOMPARE(text(QStringLiteral("SELECT string_agg(close_yn, '' ORDER BY day) FROM vi011dt "
                                 "WHERE session_id = 32 AND y_month = '203003'")),
             QString(31, QLatin1Char('N')));
    m_dialogs->clear();
    {
        ConfirmScreen s;
        searchSlips(s, QStringLiteral("2030-03-05"), QStringLiteral("2030-03-05"));
        s.clickCell("rgrGrid", rowOf(s.slips(), written[1]), QStringLiteral("SLIP_YN"));
        s.setDate("DateTimePicker1", QStringLiteral("2030-03-05"));
        s.click("bbtSave");
        QCOMPARE(m_dialogs->lastText(), kDone);
    }
    // With the day open the second slip confirms, and the books still equal their rebuild.
    QCOMPARE(confDate(written[1]), QStringLiteral("2030-03-05"));
    QCOMPARE(bookDifferences(), QStringList());
}

TV_TEST_MAIN(TestConfirmation)
#include "tst_confirmation.moc"
