// The posting engine against the books' one truth, the confirmed lines: a
// random sequence of confirmations, cancellations and closings leaves every
// derived table equal to its rebuild, the trial balance balances and agrees
// with plain aggregates of the lines, and the carry-forward moves net income
// into retained earnings. Also the refusals of confirmation, the guards on
// confirmed slips and closed days, fiscal periods and concurrent posting.
#include "common/Db.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "screens/slips/SlipStore.h"
#include "support/Books.h"
#include "support/DemoDay.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QRandomGenerator>
#include <QSqlError>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>

namespace {

using Books::journalize;
using Books::committed;

// Employee number the test signs in as by default and passes as approver; calls expected to
// succeed run under it, and the refusals rows switch away from it only for the call under test.
const QString kFinance = QStringLiteral("2003");  // 박재무: finance approval authority
// Employee number the refusals table signs in as to be refused for lacking finance approval
// authority.
const QString kClerk = QStringLiteral("2001");    // 김회계: none since 2026-01-01

QVariant value(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params);
}

// A NULL result, such as a sum over no rows, converts to 0 here, so sums taken before and after a
// call compare equal even on an empty table.
qint64 number(const QString& sql, const QVariantList& params = {})
{
    return value(sql, params).toLongLong();
}

// One slip line as insertSlip writes it: an account, a debit or credit amount, and item values
// that go to vb011dt with lineup numbers from 1.
struct Line {
    QString acct;
    qint64 d = 0;
    qint64 c = 0;
    QList<std::pair<QString, QString>> items;  // item code, value (positions 1..)
};

// An unconfirmed slip written directly, as the slip procedure leaves it.
void insertSlip(const QString& slipNo, const QString& day, const QList<Line>& lines, const QString& kind = "K")
{
    // Header totals are the sums of the lines, so a slip is balanced only if its lines are; two
    // lines of 50000 debit and 50000 credit give totals 50000 and 50000.
    qint64 d = 0, c = 0;
    for (const Line& l : lines) {
        d += l.d;
        c += l.c;
    }
    // Written through the owner because the client's login may not write slips. The term is looked
    // up as the one whose range holds the day; with no such term the subquery yields NULL.
    TestDb::ownerExec(QStringLiteral(
        "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, total_d_amt, total_c_amt, cr_emp_no, "
        "session_id, slip_kind, u_emp_no) VALUES (:P0, '1111', CAST(:P1 AS DATE), CAST(:P1 AS DATE), :P2, :P3, "
        "'2001', (SELECT session_id FROM vi010ms WHERE CAST(:P1 AS DATE) BETWEEN st_date AND ed_date), :P4, '2001')"),
                      {slipNo, day, d, c, kind});
    // Line sequence numbers start at 0, which the later statements aimed at slip_seq_no = 0 rely
    // on.
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines.at(i);
        TestDb::ownerExec(QStringLiteral("INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, "
                                         "c_amount) VALUES (:P0, :P1, :P2, :P3, :P4, :P5)"),
                          {slipNo, i, l.acct, QStringLiteral("시험 %1").arg(i), l.d, l.c});
        // Each item row repeats its line's account and amounts.
        for (int k = 0; k < l.items.size(); ++k)
            TestDb::ownerExec(QStringLiteral("INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, "
                                             "acct_code, d_amount, c_amount) VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                              {slipNo, i, k + 1, l.items.at(k).first, l.items.at(k).second, l.acct, l.d, l.c});
    }
}

// Returns at most ten mismatches between the maintained derived tables and check_books' rebuild,
// as table, key and both values, with '-' for a missing side. An empty list means the books agree,
// and on failure QCOMPARE prints these rows.
QStringList differences()
{
    QStringList out;
    QSqlQuery q = Db::run(QStringLiteral("SELECT table_name || ' ' || row_key || ': ' || coalesce(maintained, '-') "
                                         "|| ' <> ' || coalesce(rebuilt, '-') FROM pk_v_post.check_books() LIMIT 10"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

}  // namespace

// QtTest runs the private slots in declaration order, all against one database, so the slips,
// terms and closings each test leaves stay for the tests after it.
class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Dropping the TestDatabase ends the database the whole class shared.
    void cleanupTestCase() { m_db.reset(); }
    void demoBooksAgree();
    void refusals_data();
    void refusals();
    void lockedSlipRefusedAtOnce();
    void confirmedSlipCannotChange();
    void closedDayRefusesSaveAndDelete();
    void periods_data();
    void periods();
    void periodEditKeepsFlagsAndDeleteCascades();
    void randomSequenceKeepsBooksRight();
    void concurrentPostingIsWholeOrRefused();
    void dayAndMonthClosing();
    void keyAccountsFollowCommonCodes();

private:
    void makeTerms();
    std::unique_ptr<TestDatabase> m_db;
    QStringList m_accts;  // one slip-bearing account per class and side
};

// Signs in as the finance user and sets the session's workstation address to the same text the
// trial-balance calls pass and filter vd010pr on.
void TestEngine::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    TestDb::signInAs(kFinance);
    Session::workstationIp = QStringLiteral("10.9.9.9");
}

// The first of two years far after the demo's terms, whose terms 40 and 41
// the random sequence has to itself.
int ownYear()
{
    // Terms 40 and 41 span this year and the next; periodEditKeepsFlagsAndDeleteCascades uses
    // years 14 and 15 after the demo, so the two never overlap.
    return Demo::year() + 4;
}

void TestEngine::makeTerms()
{
    // The count check skips a term that already exists, so calling makeTerms again changes
    // nothing.
    for (const auto& [session, year] : {std::pair{"40", ownYear()}, std::pair{"41", ownYear() + 1}}) {
        if (number(QStringLiteral("SELECT count(*) FROM vi010ms WHERE session_id = :P0"), {QString::fromLatin1(session)}))
            continue;
        // Each term runs from the first to the last day of its year; pr_v_calender answers 'T' on
        // success.
        QCOMPARE(committed(QStringLiteral("pr_v_calender"),
                           {QString::fromLatin1(session), Demo::iso(QDate(year, 1, 1)), Demo::iso(QDate(year, 12, 31)),
                            QStringLiteral("시험 기수"), QStringLiteral("10.9.9.9"), kFinance}),
                 QStringLiteral("T"));
    }
}

void TestEngine::demoBooksAgree()
{
    // The demo data must already equal its rebuild before any test adds to it.
    QCOMPARE(differences(), QStringList());
    // the demo's trial balance of the month before the demo day's balances
    // and its month and term-to-date debits are those of the confirmed lines
    const QDate month = Demo::monthStart(-1);
    // Only the first character is compared, since a success answer may carry more text after 'T'.
    QCOMPARE(committed(QStringLiteral("pr_v_vdi010sp"), {QStringLiteral("10.9.9.9"), Demo::ym(month)}).left(1),
             QStringLiteral("T"));
    // Reads the trial-balance row under account code 9999999 for this workstation; its balance
    // columns and its sum columns must each be equal.
    QSqlQuery q = Db::run(QStringLiteral("SELECT bal_damount, bal_camount, sum_damount, sum_camount, d_amount, bd_amount "
                                         "FROM vd010pr WHERE ip_addr = '10.9.9.9' AND acct_code = '9999999'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), q.value(1).toLongLong());
    QCOMPARE(q.value(2).toLongLong(), q.value(3).toLongLong());
    // Plain debit sum of confirmed lines, taken by confirmation day over a date range.
    const QString debits = QStringLiteral("SELECT sum(d_amount) FROM vb011ms WHERE conf_date BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)");
    // The month's debit must equal the lines confirmed from the month's first to its last day.
    QCOMPARE(q.value(4).toLongLong(), number(debits, {Demo::iso(month), Demo::iso(Demo::monthEnd(-1))}));
    // The term-to-date debit is summed from the first of January of that month's year, so for a
    // March month the range runs from January 1 to March 31.
    QCOMPARE(q.value(5).toLongLong(),
             number(debits, {Demo::iso(QDate(month.year(), 1, 1)), Demo::iso(Demo::monthEnd(-1))}));
}

// Each row names a setup statement run as owner with :slip standing for the row's slip, an undo
// for rows other tests share, the flag ('1' confirm, '2' cancel), the confirmation day, the
// employee signed in, and a part of the expected 'E' text.
void TestEngine::refusals_data()
{
    QTest::addColumn<QString>("setup");  // owner statements on slip TREFnnnn
    QTest::addColumn<QString>("undo");   // what puts shared rows back
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("emp");
    QTest::addColumn<QString>("expected");  // part of the 'E' text

    // the slips are written on an open day and confirmed the day after
    const QString day = Demo::iso(Demo::openDay(2));
    QTest::newRow("clerk without authority") << "" << "" << "1" << day << kClerk << "재무승인 권한이 없는 사용자";
    QTest::newRow("no authority row") << "" << "" << "1" << day << "3002" << "승인권한에 등록되지 않은 사용자";
    // Ends the finance user's authority on the slip's day, one day before confirming; the undo
    // extends it again so later rows and tests keep the authority.
    QTest::newRow("authority ended the day before")
        << "UPDATE va010ms SET ed_date = DATE '" + Demo::iso(Demo::openDay(1)) + "' WHERE emp_no = '2003'"
        << "UPDATE va010ms SET ed_date = DATE '2099-12-31' WHERE emp_no = '2003'" << "1" << day << kFinance
        << "승인권한에 등록되지 않은 사용자";
    QTest::newRow("deleted") << "UPDATE vb010ms SET slip_del_yn = 'Y' WHERE slip_no = :slip" << "" << "1"
                             << day << kFinance << "삭제된 전표";
    QTest::newRow("unbalanced") << "UPDATE vb011ms SET d_amount = d_amount + 1 WHERE slip_no = :slip AND "
                                   "slip_seq_no = 0"
                                << "" << "1" << day << kFinance << "합계가 맞지 않는";
    QTest::newRow("outside every term") << "" << "" << "1" << Demo::iso(Demo::date(3, 6, 1)) << kFinance
                                        << "등록된 기수가 없습니다";
    // Fifteen days before the last closed day is assumed to lie in a closed stretch.
    QTest::newRow("closed day") << "" << "" << "1" << Demo::iso(Demo::lastClosedDay().addDays(-15)) << kFinance << "마감";
    QTest::newRow("cancel of an unconfirmed slip") << "" << "" << "2" << day << kFinance << "확정되지 않은 전표";
    // Month 13 cannot be a date, so the day text itself is refused.
    QTest::newRow("not a date") << "" << "" << "1" << "2026-13-01" << kFinance << "확정일자가 올바르지 않습니다";
    // Deleting the slip just written leaves a slip number that no longer exists.
    QTest::newRow("unknown slip") << "DELETE FROM vb010ms WHERE slip_no = :slip" << "" << "1" << day
                                  << kFinance << "해당 전표가 없습니다";
}

void TestEngine::refusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, undo);
    QFETCH(QString, flag);
    QFETCH(QString, day);
    QFETCH(QString, emp);
    QFETCH(QString, expected);
    // A counter across rows gives each its own slip, TREF0001, TREF0002 and so on, since refused
    // slips stay in the shared database.
    static int row = 0;
    const QString slipNo = QStringLiteral("TREF%1").arg(++row, 4, 10, QLatin1Char('0'));
    insertSlip(slipNo, Demo::iso(Demo::openDay(1)),
               {{QStringLiteral("7510110"), 50000, 0, {}}, {QStringLiteral("1110110"), 0, 50000, {}}});
    // The placeholder is replaced by the quoted slip number, turning :slip into 'TREF0003' for the
    // third row.
    if (!setup.isEmpty())
        m_db->ownerExec(QString(setup).replace(QStringLiteral(":slip"), QLatin1Char('\'') + slipNo + QLatin1Char('\'')));
    // Posted debits before the call; an equal sum afterwards shows the refusal posted nothing.
    const qint64 before = number(QStringLiteral("SELECT sum(d_amount) FROM vb071ms"));
    TestDb::signInAs(emp);
    const QString answer = journalize(flag, slipNo, day);
    // Signing back and running the undo come before any check, so a failing row leaves neither
    // another user signed in nor the authority ended for later tests.
    TestDb::signInAs(kFinance);
    if (!undo.isEmpty())
        m_db->ownerExec(undo);
    QVERIFY2(answer.startsWith(QLatin1Char('E')) && answer.contains(expected), qPrintable(answer));
    // A refused confirmation must leave the slip unconfirmed.
    QVERIFY(value(QStringLiteral("SELECT conf_date FROM vb010ms WHERE slip_no = :P0"), {slipNo}).isNull());
    QCOMPARE(number(QStringLiteral("SELECT sum(d_amount) FROM vb071ms")), before);
}

// A slip another session holds is refused with a text at once, not waited on.
void TestEngine::lockedSlipRefusedAtOnce()
{
    // The slip is written on openDay(1) and confirmed on openDay(2).
    const QString day = Demo::iso(Demo::openDay(2));
    insertSlip(QStringLiteral("TLCK0001"), Demo::iso(Demo::openDay(1)),
               {{QStringLiteral("7510110"), 1000, 0, {}}, {QStringLiteral("1110110"), 0, 1000, {}}});
    // A second connection, separate from the test's own, holds the slip.
    QSqlDatabase other = TestDb::openConnection(QStringLiteral("holder"), m_db->name(), kFinance);
    {
        QSqlQuery hold(other);
        QVERIFY(other.transaction());
        // def_confdate is run inside the open transaction, so whatever it holds on the slip stays
        // held until rollback.
        QVERIFY(hold.exec(QStringLiteral("SELECT pk_v_journalize.def_confdate('1', 'TLCK0001', '%1', '2003')").arg(day)));
        QElapsedTimer clock;
        clock.start();
        const QString answer = journalize(QStringLiteral("1"), QStringLiteral("TLCK0001"), day);
        QVERIFY2(answer.startsWith(QStringLiteral("E다른 사용자가 처리 중인 전표")), qPrintable(answer));
        // The refusal must come within three seconds, not after waiting out the other transaction.
        QVERIFY(clock.elapsed() < 3000);
        // Rolling back releases the slip for the final confirmation.
        other.rollback();
    }
    other.close();
    // Qt's removeDatabase expects no QSqlDatabase handle to the connection to remain, hence the
    // empty assignment first.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    // Once released, the same confirmation succeeds, so the refusal left nothing behind.
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TLCK0001"), day), QStringLiteral("T"));
}

void TestEngine::confirmedSlipCannotChange()
{
    const QString day = Demo::iso(Demo::openDay(2));
    insertSlip(QStringLiteral("TCNF0001"), Demo::iso(Demo::openDay(1)),
               {{QStringLiteral("7510110"), 1000, 0, {}}, {QStringLiteral("1110110"), 0, 1000, {}}});
    // After this the slip is confirmed on openDay(2).
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TCNF0001"), day), QStringLiteral("T"));
    // not even the schema's owner changes a confirmed slip outside the engine
    for (const QString& sql : {QStringLiteral("UPDATE vb011ms SET d_amount = 2000 WHERE slip_no = 'TCNF0001' AND slip_seq_no = 0"),
                               QStringLiteral("DELETE FROM vb010ms WHERE slip_no = 'TCNF0001'"),
                               QStringLiteral("UPDATE vb010ms SET conf_date = NULL WHERE slip_no = 'TCNF0001'"),
                               QStringLiteral("INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, d_amount, c_amount, conf_date) "
                                              "VALUES ('TCNF0001', 9, '1110110', 0, 0, DATE '%1')").arg(day)}) {
        // Counts as refused only when the error text contains the confirmation wording, so a
        // statement failing for some other reason still fails the test.
        bool refused = false;
        try {
            m_db->ownerExec(sql);
        } catch (const std::exception& e) {
            refused = QString::fromUtf8(e.what()).contains(QStringLiteral("확정"));
        }
        QVERIFY2(refused, qPrintable(sql));
    }
    // and the client's login cannot write slips at all
    bool refused = false;
    try {
        // Db::run on the client's login must throw ServerError, confirmed slip or not.
        Db::run(QStringLiteral("UPDATE vb010ms SET total_d_amt = 0 WHERE slip_no = 'TCNF0001'"));
    } catch (const ServerError&) {
        refused = true;
    }
    QVERIFY(refused);
    // cancelling uses the slip's own confirmation day
    QVERIFY(journalize(QStringLiteral("2"), QStringLiteral("TCNF0001"), Demo::iso(Demo::openDay(3))).startsWith("E확정일자가 다릅니다"));
    // Cancelling on the slip's own day succeeds, and the books must still equal their rebuild
    // afterwards.
    QCOMPARE(journalize(QStringLiteral("2"), QStringLiteral("TCNF0001"), day), QStringLiteral("T"));
    QCOMPARE(differences(), QStringList());
}

// Replacing or deleting a slip whose stored day is closed, and moving a slip
// into a closed day, are refused by the slip procedure.
void TestEngine::closedDayRefusesSaveAndDelete()
{
    // the slip's day is closed, then reopened; a day before it stays open
    const QDate day = Demo::openDay(4);
    // Slip number made of "K", the day's two-digit year and 99001.
    const QString slipNo = QStringLiteral("K%1%2").arg(day.toString(QStringLiteral("yy")), QStringLiteral("99001"));
    // Term, year-month and day of month that pk_v_close.set_day takes before the flag, address and
    // employee.
    const QVariantList dayFlag{Demo::termOf(day), Demo::ym(day), day.toString(QStringLiteral("dd"))};
    insertSlip(slipNo, Demo::iso(day),
               {{QStringLiteral("7510110"), 1000, 0, {}}, {QStringLiteral("1110110"), 0, 1000, {}}});
    // Closes the slip's own day.
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_day"), dayFlag + QVariantList{QStringLiteral("Y"), QStringLiteral("10.9.9.9"), kFinance}),
             QStringLiteral("T"));
    // Sends one debit and one credit of 500 through SlipStore for the slip, dated to, kept in the
    // original day's term; flag "3" deletes, any other flag saves. The shared transaction is
    // rolled back every time, so each call starts from the same stored slip.
    const auto apply = [&](const QString& flag, const QDate& to) {
        SlipHeader h{slipNo, QStringLiteral("1111"), Demo::iso(to), QStringLiteral("K"), Demo::termOf(day)};
        SlipLine debit{QStringLiteral("8110110"), QStringLiteral("수정"), 500, 0, {}, {}};
        SlipLine credit{QStringLiteral("1110110"), QStringLiteral("수정"), 0, 500, {}, {}};
        SharedTransaction::instance().start();
        const QString answer = flag == QLatin1String("3") ? SlipStore::remove(h) : SlipStore::save(h, {debit, credit});
        SharedTransaction::instance().rollback();
        return answer;
    };
    // With the stored day closed, both moving the slip to an open day and deleting it must be
    // refused with the closing text.
    for (const auto& [flag, to] : {std::pair{"2", Demo::openDay(6)}, std::pair{"3", day}}) {
        const QString answer = apply(QString::fromLatin1(flag), to);
        QVERIFY2(answer.startsWith(QLatin1Char('E')) && answer.contains(QStringLiteral("마감")), qPrintable(answer));
    }
    // reopened, the slip may move, but not into a closed day
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_day"), dayFlag + QVariantList{QStringLiteral("N"), QStringLiteral("10.9.9.9"), kFinance}),
             QStringLiteral("T"));
    // Eight days before the last closed day is taken as closed, so moving there is refused even
    // though the slip's own day is open again.
    QVERIFY(apply(QStringLiteral("2"), Demo::lastClosedDay().addDays(-8)).contains(QStringLiteral("마감")));
    const QString moved = apply(QStringLiteral("2"), Demo::openDay(6));
    // A save here answers with 'R' on success.
    QVERIFY2(moved.startsWith(QLatin1Char('R')), qPrintable(moved));
}

// Rows for pr_v_calender: term id, first and last day, the expected 'T' or part of the refusal,
// and an optional day for a slip written before the call.
void TestEngine::periods_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");  // 'T' or part of the refusal
    QTest::addColumn<QString>("slipDay");   // a slip written first, when given

    // Wraps Demo::date into the ISO text the procedure takes.
    const auto day = [](int years, int month, int dayOfMonth) { return Demo::iso(Demo::date(years, month, dayOfMonth)); };
    // The only row expected to succeed; periods() checks term 45's months and days by that fixed
    // id.
    QTest::newRow("new term") << "45" << day(9, 1, 1) << day(9, 12, 31) << "T" << "";
    QTest::newRow("end before start") << "40" << day(4, 12, 31) << day(4, 1, 1) << "종료일자가 시작일자보다 빠릅니다" << "";
    // The range crosses into term(1), and the refusal must name that term.
    QTest::newRow("overlap") << "40" << day(1, 7, 1) << day(2, 6, 30)
                             << QStringLiteral("다른 기수(%1기)와 기간이 겹칩니다").arg(Demo::term(1)) << "";
    QTest::newRow("not whole months") << "40" << day(4, 1, 15) << day(4, 12, 31) << "월의 첫날" << "";
    QTest::newRow("letters") << "4A" << day(4, 1, 1) << day(4, 12, 31) << "숫자만" << "";
    QTest::newRow("closed term") << Demo::term(-2) << day(-2, 1, 1) << day(-2, 12, 31) << "마감된 기수는 수정할 수 없습니다" << "";
    // Shortening term(1) to its first half while a slip dated in its September exists must be
    // refused.
    QTest::newRow("slips would fall outside") << Demo::term(1) << day(1, 1, 1) << day(1, 6, 30) << "전표가 있어"
                                              << day(1, 9, 15);
}

void TestEngine::periods()
{
    QFETCH(QString, session);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    QFETCH(QString, slipDay);
    // Only the last row gives a day, so the fixed slip number TPER0001 is written once.
    if (!slipDay.isEmpty())
        insertSlip(QStringLiteral("TPER0001"), slipDay,
                   {{QStringLiteral("7510110"), 100, 0, {}}, {QStringLiteral("1110110"), 0, 100, {}}});
    const QString answer = committed(QStringLiteral("pr_v_calender"),
                                     {session, from, to, QStringLiteral("비고"), QStringLiteral("10.9.9.9"), kFinance});
    if (expected == QLatin1String("T")) {
        QCOMPARE(answer, expected);
        // A whole-year term gets twelve month rows and one day row per day of the year, 365 or 366
        // by QDate::daysInYear.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vi011ms WHERE session_id = 45")), 12);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vi011dt WHERE session_id = 45")), QDate::fromString(from, Qt::ISODate).daysInYear());
    } else {
        // A refusal must hold the expected text and must not start with 'T'.
        QVERIFY2(answer.contains(expected) && !answer.startsWith(QLatin1Char('T')), qPrintable(answer));
    }
}

void TestEngine::periodEditKeepsFlagsAndDeleteCascades()
{
    // two terms years after the demo's
    const int y = Demo::year() + 14;
    for (const auto& [session, year] : {std::pair{"50", y}, std::pair{"51", y + 1}})
        QCOMPARE(committed(QStringLiteral("pr_v_calender"),
                           {QString::fromLatin1(session), Demo::iso(QDate(year, 1, 1)), Demo::iso(QDate(year, 12, 31)), QString(),
                            QStringLiteral("x"), kFinance}),
                 QStringLiteral("T"));
    // Year-month text of March of term 51's year, as the month key of vi011dt.
    const QString march = QString::number(y + 1) + QStringLiteral("03");
    // Closes day 10 of that March, so term 51 holds a closed day.
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_day"),
                       {QStringLiteral("51"), march, QStringLiteral("10"), QStringLiteral("Y"),
                        QStringLiteral("10.9.9.9"), kFinance}),
             QStringLiteral("T"));
    // shortening keeps the surviving day's flag; dropping it is refused
    QCOMPARE(committed(QStringLiteral("pr_v_calender"), {QStringLiteral("51"), Demo::iso(QDate(y + 1, 1, 1)),
                                                         Demo::iso(QDate(y + 1, 6, 30)), QString(), QStringLiteral("x"), kFinance}),
             QStringLiteral("T"));
    QCOMPARE(value(QStringLiteral("SELECT close_yn FROM vi011dt WHERE session_id = 51 AND y_month = :P0 AND day = '10'"), {march}).toString(),
             QStringLiteral("Y"));
    // Only six month rows remain after shortening.
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vi011ms WHERE session_id = 51")), 6);
    // Starting the term in April would drop the closed March day, so this is refused.
    QVERIFY(committed(QStringLiteral("pr_v_calender"), {QStringLiteral("51"), Demo::iso(QDate(y + 1, 4, 1)),
                                                        Demo::iso(QDate(y + 1, 6, 30)), QString(), QStringLiteral("x"), kFinance})
                .contains(QStringLiteral("마감된 일자")));
    // A term with a closed day cannot be deleted.
    QVERIFY(committed(QStringLiteral("pk_v_close.delete_period"), {QStringLiteral("51"), QStringLiteral("x"), kFinance})
                .startsWith(QStringLiteral("E일자별 마감된 기수")));
    // Term 50 has no closed day, and deleting it removes its month and day rows as well.
    QCOMPARE(committed(QStringLiteral("pk_v_close.delete_period"), {QStringLiteral("50"), QStringLiteral("x"), kFinance}),
             QStringLiteral("T"));
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vi011ms WHERE session_id = 50")), 0);
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vi011dt WHERE session_id = 50")), 0);
    // Deleting the demo's current term must be refused with an 'E' answer.
    QVERIFY(committed(QStringLiteral("pk_v_close.delete_period"), {Demo::term(), QStringLiteral("x"), kFinance})
                .startsWith(QLatin1Char('E')));
    // the client's login writes no period directly
    bool refused = false;
    try {
        // The client's login must not delete a term row directly.
        Db::run(QStringLiteral("DELETE FROM vi010ms WHERE session_id = 51"));
    } catch (const ServerError&) {
        refused = true;
    }
    QVERIFY(refused);
}

// In a month of the next term, empty but for the slip written here.
void TestEngine::dayAndMonthClosing()
{
    // The December of the next term, whose month key is used for every check below.
    const QString ym = Demo::ym(Demo::date(1, 12, 1));
    // A slip of kind H with a credit of 300000 to 5110110 against cash; the division sums below
    // are read under div_code 'H'.
    insertSlip(QStringLiteral("TCLS0001"), Demo::iso(Demo::date(1, 12, 2)),
               {{QStringLiteral("5110110"), 0, 300000, {}}, {QStringLiteral("1110110"), 300000, 0, {}}}, QStringLiteral("H"));
    QCOMPARE(journalize(QStringLiteral("1"), QStringLiteral("TCLS0001"), Demo::iso(Demo::date(1, 12, 3))), QStringLiteral("T"));
    const QVariantList month{Demo::term(1), ym, QStringLiteral("Y"), QStringLiteral("1.1.1.1"), kFinance};
    // Closing the month must leave none of its days open.
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_month"), month), QStringLiteral("T"));
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vi011dt WHERE y_month = :P0 AND close_yn = 'N'"), {ym}), 0);
    // closing took the month's division sums
    QCOMPARE(number(QStringLiteral("SELECT c_amount FROM vb072ms WHERE sum_month = :P0 AND div_code = 'H' AND acct_code = '5110110'"),
                    {ym}),
             300000);
    // a slip of the closed month can no longer be cancelled
    QVERIFY(journalize(QStringLiteral("2"), QStringLiteral("TCLS0001"), Demo::iso(Demo::date(1, 12, 3))).contains(QStringLiteral("마감")));
    // reopening one day reopens the month and takes back what its closing made
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_day"),
                       {Demo::term(1), ym, QStringLiteral("15"), QStringLiteral("N"), QStringLiteral("1.1.1.1"), kFinance}),
             QStringLiteral("T"));
    QCOMPARE(value(QStringLiteral("SELECT close_yn FROM vi011ms WHERE y_month = :P0"), {ym}).toString(), QStringLiteral("N"));
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM vb072ms WHERE sum_month = :P0"), {ym}), 0);
    QCOMPARE(differences(), QStringList());
    // closing twice changes nothing
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_month"), month), QStringLiteral("T"));
    QCOMPARE(committed(QStringLiteral("pk_v_close.set_month"), month), QStringLiteral("T"));
    QCOMPARE(differences(), QStringList());
}

// A seeded random sequence over two terms: confirmations, cancellations,
// month closings and reopenings. Afterwards the books equal their rebuild,
// the trial balances balance and agree with plain aggregates, and the second
// term's retained-earnings opening carries the first term's net income.
void TestEngine::randomSequenceKeepsBooksRight()
{
    makeTerms();
    // A fixed seed makes every run draw the same slips and steps.
    QRandomGenerator rng(20261211);
    // per class 1..9 a debit-side and a credit-side account that take slips
    QStringList accts;
    {
        // The lowest account code for each first digit and debit/credit side among slip-taking,
        // in-use accounts that require no item values, so random lines need none.
        QSqlQuery q = Db::run(QStringLiteral(
            "SELECT min(acct_code) FROM va020ms WHERE slip_yn = 'Y' AND use_yn = 'Y' AND acct_code NOT IN "
            "(SELECT acct_code FROM va040ms WHERE d_must = 'Y' OR c_must = 'Y') GROUP BY left(acct_code, 1), dc_div "
            "ORDER BY 1"));
        while (q.next())
            accts << q.value(0).toString();
    }
    QVERIFY(accts.size() >= 10);
    // Cash, bank and VAT accounts get lines of their own; bank and VAT lines carry the item values
    // below.
    const QString cash = QStringLiteral("1110110");
    const QString bank = QStringLiteral("1110120");
    const QString vat = QStringLiteral("1111220");
    QStringList slips;
    int lines = 0;
    // Writes slips until at least 2500 lines exist, so the slip count depends on the draws.
    for (int n = 0; lines < 2500; ++n) {
        // Seven-digit padded slip numbers, so slip 42 is T0000042.
        const QString slipNo = QStringLiteral("T%1").arg(n, 7, 10, QLatin1Char('0'));
        // A day within 730 days of January 1 of ownYear, inside the terms 40 and 41.
        const QDate day = QDate(ownYear(), 1, 1).addDays(rng.bounded(730));
        QList<Line> ls;
        // Two to seven lines: all but the last are random, and the last balances the slip.
        const int count = 2 + rng.bounded(6);
        qint64 total = 0;
        for (int i = 0; i + 1 < count; ++i) {
            // Amounts from 100 to 500000 in steps of 100.
            const qint64 amount = (1 + rng.bounded(5000)) * 100;
            Line l;
            // Draw 0 makes a bank line, draw 1 a VAT line, and draws 2 to 4, three in five, a line
            // on one of the accounts found above.
            switch (rng.bounded(5)) {
            case 0:
                l.acct = bank;
                // One of three values for item 103 and one of two for item 104, so item balances
                // collect on a few keys.
                l.items = {{QStringLiteral("103"), QStringLiteral("030000000%1").arg(1 + rng.bounded(3))},
                           {QStringLiteral("104"), QStringLiteral("ACC-%1").arg(rng.bounded(2))}};
                break;
            case 1:
                l.acct = vat;
                l.items = {{QStringLiteral("154"), QStringLiteral("0100000009")}, {QStringLiteral("155"), QStringLiteral("대관령")},
                           {QStringLiteral("110"), QString::number(amount * 10)}, {QStringLiteral("124"), day.toString(Qt::ISODate)}};
                break;
            default:
                l.acct = accts.at(rng.bounded(accts.size()));
            }
            (rng.bounded(2) ? l.d : l.c) = amount;
            total += l.d - l.c;
            ls << l;
        }
        // the last line balances the slip, often through cash
        Line last;
        // Half the slips balance through cash, the rest through one of the accounts found above.
        last.acct = rng.bounded(2) ? cash : accts.at(rng.bounded(accts.size()));
        (total > 0 ? last.c : last.d) = std::abs(total);
        ls << last;
        insertSlip(slipNo, day.toString(Qt::ISODate), ls);
        slips << slipNo;
        lines += ls.size();
    }

    // The confirmation (or cancellation) a slip is due: its flag and day.
    const auto request = [&](const QString& slipNo) -> std::pair<QString, QString> {
        // A confirmed slip is due a cancellation on its own confirmation day, which cancelling
        // requires.
        const QVariant conf = value(QStringLiteral("SELECT conf_date FROM vb010ms WHERE slip_no = :P0"), {slipNo});
        if (!conf.isNull())
            return {QStringLiteral("2"), conf.toDate().toString(Qt::ISODate)};
        const QDate written = value(QStringLiteral("SELECT slip_date FROM vb010ms WHERE slip_no = :P0"), {slipNo}).toDate();
        // An unconfirmed slip is confirmed 0 to 19 days after it was written, never past the last
        // day of term 41.
        return {QStringLiteral("1"), std::min(written.addDays(rng.bounded(20)), QDate(ownYear() + 1, 12, 31)).toString(Qt::ISODate)};
    };
    int confirmed = 0, refused = 0, runs = 0;
    // Of 900 steps, actions 0–5 post one slip, 6–7 post a run, 8 closes a month and 9 reopens one.
    for (int step = 0; step < 900; ++step) {
        const QString slipNo = slips.at(rng.bounded(slips.size()));
        const int action = rng.bounded(10);
        if (action < 6) {
            const auto [flag, day] = request(slipNo);
            const QString answer = journalize(flag, slipNo, day);
            // The only refusal allowed is the closing text, for slips whose days or months are
            // closed.
            QVERIFY2(answer == QLatin1String("T") || answer.contains(QStringLiteral("마감")), qPrintable(answer));
            (answer == QLatin1String("T") ? confirmed : refused)++;
        } else if (action < 8) {
            // a run of slips confirmed and cancelled together, as the
            // confirmation screen sends them: whole, or refused whole
            QStringList flags, run, days;
            // One to six draws; a slip drawn twice is skipped, so a run may be shorter.
            for (int k = 1 + rng.bounded(6); k > 0; --k) {
                const QString other = slips.at(rng.bounded(slips.size()));
                if (run.contains(other))
                    continue;
                const auto [flag, day] = request(other);
                flags << flag;
                run << other;
                days << day;
            }
            // a refusal names its slip: without it the run goes again, as
            // the clerk would untick it
            while (!run.isEmpty()) {
                // The batch takes comma-joined flags, slips and days in matching order, plus the
                // approver.
                const QString answer = committed(QStringLiteral("pk_v_journalize.pr_journalbatch"),
                                                 {flags.join(QLatin1Char(',')), run.join(QLatin1Char(',')),
                                                  days.join(QLatin1Char(',')), kFinance, QString(), QString(),
                                                  QStringLiteral("0"), QStringLiteral("N")});
                // A whole run answers 'T' with the slip count, such as T4 for four slips.
                if (answer == QStringLiteral("T%1").arg(run.size())) {
                    ++runs;
                    break;
                }
                // A refusal must name one slip of the run; that slip's flag, number and day are
                // removed at the same index and the rest goes again, until the run succeeds or is
                // empty.
                const auto named = std::find_if(run.cbegin(), run.cend(),
                                                [&](const QString& s) { return answer.contains(s); });
                QVERIFY2(answer.contains(QStringLiteral("마감")) && named != run.cend(), qPrintable(answer));
                const qsizetype at = named - run.cbegin();
                flags.removeAt(at);
                run.removeAt(at);
                days.removeAt(at);
            }
        } else {
            // One of the 24 months of the two terms; the month's year chooses term 40 or 41.
            const QDate month = QDate(ownYear(), 1, 1).addMonths(rng.bounded(24));
            const QString session = month.year() == ownYear() ? QStringLiteral("40") : QStringLiteral("41");
            const QString flag = action == 8 ? QStringLiteral("Y") : QStringLiteral("N");
            QCOMPARE(committed(QStringLiteral("pk_v_close.set_month"),
                               {session, month.toString(QStringLiteral("yyyyMM")), flag, QStringLiteral("1.1.1.1"), kFinance}),
                     QStringLiteral("T"));
        }
    }
    qInfo("confirmed %d, refused %d, runs done %d", confirmed, refused, runs);
    // Lower bounds that show the sequence really confirmed slips and completed runs.
    QVERIFY(confirmed > 200);
    QVERIFY(runs > 50);
    QCOMPARE(differences(), QStringList());

    // every month's trial balance balances and agrees with the lines
    for (int m = 0; m < 24; ++m) {
        const QDate first = QDate(ownYear(), 1, 1).addMonths(m);
        const QString ym = first.toString(QStringLiteral("yyyyMM"));
        QVERIFY(committed(QStringLiteral("pr_v_vdi010sp"), {QStringLiteral("10.9.9.9"), ym}).startsWith(QLatin1Char('T')));
        QSqlQuery total = Db::run(QStringLiteral("SELECT bal_damount, bal_camount, sum_damount, sum_camount FROM vd010pr "
                                                 "WHERE ip_addr = '10.9.9.9' AND acct_code = '9999999'"));
        QVERIFY(total.next());
        QCOMPARE(total.value(0).toLongLong(), total.value(1).toLongLong());
        QCOMPARE(total.value(2).toLongLong(), total.value(3).toLongLong());
        const QString termStart = Demo::iso(QDate(first.year(), 1, 1));
        // Lists each detail account whose month and term-to-date debits and credits differ from
        // the lines confirmed up to month end, or, for classes below 4 apart from 3790100, whose
        // opening balance differs from the net lines confirmed before January 1. P0 is passed as
        // NULL and not used; string_agg gives NULL when nothing differs, which reads as an empty
        // string.
        const QString wrong = value(QStringLiteral(
            "SELECT string_agg(t.acct_code, ',') FROM vd010pr t JOIN va020ms a ON a.acct_code = t.acct_code "
            "LEFT JOIN LATERAL (SELECT coalesce(sum(d_amount) FILTER (WHERE conf_date >= CAST(:P1 AS DATE)), 0) AS d, "
            "  coalesce(sum(c_amount) FILTER (WHERE conf_date >= CAST(:P1 AS DATE)), 0) AS c, "
            "  coalesce(sum(d_amount) FILTER (WHERE conf_date >= CAST(:P2 AS DATE)), 0) AS bd, "
            "  coalesce(sum(c_amount) FILTER (WHERE conf_date >= CAST(:P2 AS DATE)), 0) AS bc, "
            "  coalesce(sum(d_amount - c_amount) FILTER (WHERE conf_date < CAST(:P2 AS DATE)), 0) AS before "
            "  FROM vb011ms l WHERE l.acct_code = t.acct_code AND l.conf_date <= (CAST(:P1 AS DATE) + INTERVAL '1 month - 1 day')) x ON true "
            "WHERE t.ip_addr = '10.9.9.9' AND t.acct_upcd IS NOT NULL "
            "  AND ((t.d_amount, t.c_amount, t.bd_amount, t.bc_amount) <> (x.d, x.c, x.bd, x.bc) "
            "       OR (left(t.acct_code, 1) < '4' AND t.acct_code <> '3790100' "
            "           AND t.bf_damount - t.bf_camount <> x.before))"),
                                   {QVariant(), first.toString(Qt::ISODate), termStart}).toString();
        QVERIFY2(wrong.isEmpty(), qPrintable(ym + QLatin1Char(' ') + wrong));
    }

    // the carry-forward into the second year: retained earnings bring the
    // first year's income
    const int y = ownYear();
    // The first year's net income: credits minus debits of classes 4 to 9 confirmed in that year.
    const qint64 incomeFirst = number(QStringLiteral(
        "SELECT sum(c_amount - d_amount) FROM vb011ms WHERE left(acct_code, 1) BETWEEN '4' AND '9' "
        "AND conf_date BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)"), {Demo::iso(QDate(y, 1, 1)), Demo::iso(QDate(y, 12, 31))});
    const qint64 reOwnFirst = number(QStringLiteral(
        "SELECT bal_amount FROM vb071ms WHERE acct_code = '3790100' AND sum_month = :P0"), {QString::number(y) + QStringLiteral("12")});
    // Term 41's opening of 3790100 must already equal its December balance plus that income,
    // before the explicit carry-forward below.
    QCOMPARE(number(QStringLiteral("SELECT bal_amount FROM vb070ms WHERE session_id = 41 AND acct_code = '3790100'")),
             reOwnFirst + incomeFirst);
    // Running the carry-forward for term 40 again answers 'T' and leaves the books equal to their
    // rebuild.
    QCOMPARE(committed(QStringLiteral("pk_v_close.carry_forward"), {QStringLiteral("40"), kFinance}).left(1), QStringLiteral("T"));
    QCOMPARE(differences(), QStringList());
    // balances through the kernel agree with the lines, for items as well
    const QString july15 = Demo::iso(QDate(y + 1, 7, 15));
    // The balance before July 15 of the second year for one bank item value must equal the net of
    // its item rows confirmed before that day.
    QCOMPARE(number(QStringLiteral("SELECT pk_v_ledger.balance_before('1110120', CAST(:P0 AS DATE), '103', '0300000001')"), {july15}),
             number(QStringLiteral("SELECT coalesce(sum(d_amount - c_amount), 0) FROM vb011dt WHERE acct_code = '1110120' "
                                   "AND mg_code = '103' AND mg_detail = '0300000001' AND conf_date < CAST(:P0 AS DATE)"), {july15}));
    // The last account in code order, from the highest class the query found.
    const QString expense = accts.last();
    // Its balance at March 31 of the second year counts only lines from that term's January 1,
    // signed by side_of.
    QCOMPARE(number(QStringLiteral("SELECT pk_v_ledger.balance_at(:P0, CAST(:P1 AS DATE))"), {expense, Demo::iso(QDate(y + 1, 3, 31))}),
             number(QStringLiteral("SELECT pk_v_ledger.side_of(:P0) * coalesce(sum(d_amount - c_amount), 0) FROM vb011ms "
                                   "WHERE acct_code = :P0 AND conf_date BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)"),
                    {expense, Demo::iso(QDate(y + 1, 1, 1)), Demo::iso(QDate(y + 1, 3, 31))}));
    // The day before March 1 gives the end of February in leap and common years alike.
    const QString februaryEnd = Demo::iso(QDate(y + 1, 3, 1).addDays(-1));
    // A ledger from November of the first year through February of the second must close ('T' row)
    // on the same balance balance_at gives for that day.
    QCOMPARE(number(QStringLiteral("SELECT balance FROM pk_v_ledger.ledger_rows(:P0, CAST(:P1 AS DATE), CAST(:P2 AS DATE)) "
                                   "WHERE row_kind = 'T'"),
                    {expense, Demo::iso(QDate(y, 11, 1)), februaryEnd}),
             number(QStringLiteral("SELECT pk_v_ledger.balance_at(:P0, CAST(:P1 AS DATE))"), {expense, februaryEnd}));
}

// Two connections confirming and cancelling overlapping slips at once:
// every call is done whole or refused with a text, and the books agree.
void TestEngine::concurrentPostingIsWholeOrRefused()
{
    QStringList slips;
    // Forty slips spread over eight open days, each with a bank line holding one item value.
    for (int n = 0; n < 40; ++n) {
        const QString slipNo = QStringLiteral("TCC%1").arg(n, 5, 10, QLatin1Char('0'));
        insertSlip(slipNo, Demo::iso(Demo::openDay(1 + n % 8)),
                   {{QStringLiteral("7510110"), 1000 + n, 0, {}},
                    {QStringLiteral("1110120"), 0, 1000 + n, {{QStringLiteral("103"), QStringLiteral("0300000001")}}}});
        slips << slipNo;
    }
    // Counters shared by both threads, hence atomic.
    std::atomic<int> done{0}, refusedWithText{0}, errors{0};
    QList<QThread*> threads;
    for (int t = 0; t < 2; ++t) {
        // Each thread opens its own named connection, since a Qt SQL connection may only be used
        // from the thread that created it.
        threads << QThread::create([&, t] {
            const QString name = QStringLiteral("poster%1").arg(t);
            {
                QSqlDatabase db = TestDb::openConnection(name, m_db->name(), kFinance);
                // Seeds 1 and 2 give the two threads different but repeatable draws.
                QRandomGenerator rng(t + 1);
                for (int i = 0; i < 150; ++i) {
                    QSqlQuery q(db);
                    db.transaction();
                    bool ok = true;
                    QString answer;
                    // a run of three slips in one transaction, as the screen does
                    for (int k = 0; k < 3 && ok; ++k) {
                        const QString slipNo = slips.at(rng.bounded(slips.size()));
                        // Picks a cancellation on the slip's own day if confirmed, otherwise a
                        // confirmation on openDay(8).
                        q.prepare(QStringLiteral("SELECT CASE WHEN conf_date IS NULL THEN '1' ELSE '2' END, "
                                                 "coalesce(to_char(conf_date, 'YYYY-MM-DD'), ?) FROM vb010ms WHERE slip_no = ?"));
                        q.addBindValue(Demo::iso(Demo::openDay(8)));
                        q.addBindValue(slipNo);
                        if (!q.exec() || !q.next()) {
                            ok = false;
                            ++errors;
                            break;
                        }
                        const QString flag = q.value(0).toString(), day = q.value(1).toString();
                        // Each slip goes through def_confdate and then pr_journalmain; an 'E'
                        // answer from either stops the run.
                        for (const char* proc : {"pk_v_journalize.def_confdate", "pk_v_journalize.pr_journalmain"}) {
                            q.prepare(QStringLiteral("SELECT %1(?, ?, ?, '2003')").arg(QString::fromLatin1(proc)));
                            q.addBindValue(flag);
                            q.addBindValue(slipNo);
                            q.addBindValue(day);
                            if (!q.exec() || !q.next()) {
                                ok = false;
                                ++errors;
                                break;
                            }
                            answer = q.value(0).toString();
                            if (answer.startsWith(QLatin1Char('E'))) {
                                ok = false;
                                ++refusedWithText;
                                break;
                            }
                        }
                    }
                    // Commit only if all three slips went through; any refusal or error rolls back
                    // the whole run.
                    if (ok) {
                        db.commit();
                        ++done;
                    } else {
                        db.rollback();
                    }
                }
                db.close();
            }
            // Removed only after the scope above has dropped the connection's last handle.
            QSqlDatabase::removeDatabase(name);
        });
    }
    for (QThread* th : threads)
        th->start();
    for (QThread* th : threads) {
        th->wait();
        delete th;
    }
    // Every failure must come back as an 'E' text, never as a failed statement.
    QCOMPARE(errors.load(), 0);
    // More than 100 of the 300 runs must complete.
    QVERIFY(done.load() > 100);
    qInfo("runs done %d, refused with a text %d", done.load(), refusedWithText.load());
    QCOMPARE(differences(), QStringList());
    // header, lines and item values agree on every slip's state
    QCOMPARE(number(QStringLiteral(
                 "SELECT count(*) FROM vb010ms h JOIN vb011ms l ON l.slip_no = h.slip_no "
                 "LEFT JOIN vb011dt i ON i.slip_no = l.slip_no AND i.slip_seq_no = l.slip_seq_no "
                 "WHERE h.slip_no LIKE 'TCC%' AND (l.conf_date IS DISTINCT FROM h.conf_date "
                 "OR (i.slip_no IS NOT NULL AND i.conf_date IS DISTINCT FROM h.conf_date))")),
             0);
}


// Posting reads the cash and deposit accounts kept from the common codes:
// whoever changes the codes, and however, the kept accounts follow at once.
void TestEngine::keyAccountsFollowCommonCodes()
{
    // The cash account, a space, then the fund accounts joined by commas.
    const auto kept = [] {
        return value(QStringLiteral("SELECT pk_v_ledger.cash_account() || ' ' || "
                                    "array_to_string(pk_v_ledger.fund_accounts(), ',')"))
            .toString();
    };
    const QString before = kept();
    QCOMPARE(before, QStringLiteral("1110110 1110120,1110130,1110210,1110220,1110230,1110240,1110250,1110290,1110110"));

    // Through the client's login, common code V9998/01 is cut down to one account, and the fund
    // list follows at once.
    Db::run(QStringLiteral("UPDATE zx010ms SET detail_name = '1110120', item1 = NULL, item2 = NULL, item3 = NULL "
                           "WHERE head = 'V9998' AND detail = '01'"));
    QCOMPARE(kept(), QStringLiteral("1110110 1110120,1110110"));
    // With V9998/02 deleted, the cash account falls back to its default and stays in the fund
    // list.
    TestDb::ownerExec(QStringLiteral("DELETE FROM zx010ms WHERE head = 'V9998' AND detail = '02'"));
    QCOMPARE(kept(), QStringLiteral("1110110 1110120,1110110"));  // the cash account's default
    // A new V9998/02 changes the cash account, and the fund list ends with the new cash account in
    // place of the old.
    TestDb::ownerExec(QStringLiteral("INSERT INTO zx010ms (head, detail, detail_name) VALUES ('V9998', '02', '1110130')"));
    QCOMPARE(kept(), QStringLiteral("1110130 1110120,1110130"));

    // the client's login reads them and cannot write them
    QVERIFY_THROWS_EXCEPTION(ServerError, Db::run(QStringLiteral("UPDATE pk_v_ledger.key_accounts SET cash_acct = '1110120'")));
}

TV_TEST_MAIN(TestEngine)
#include "tst_engine.moc"
