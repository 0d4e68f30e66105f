// Who is asking: each employee's own login over a real connection, and what
// the database lets him do. The clerk (2001) may write slips; the finance
// approver (2003) confirms them and closes; the administrator (1001) keeps
// the authority of others. Nobody acts in another's name, changes his own
// authority or stalls the books, and the history names who really acted,
// under seals that show any later change.
#include "common/Db.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "support/Books.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Drives employees' statements through their own logins and checks what the server refuses, what
// it carries out and what it records. A test signs in with TestDb::signInAs and runs SQL through
// attempt(), which gives the statement its own SharedTransaction and returns its first value, "ok"
// or the refusal text. Tests that switch employee sign back in as the finance approver before
// reading results. Slips and summed balances are set up through TestDb::ownerExec, outside any
// employee's checks. Term 40 from initTestCase must exist so slips dated kDay find their session,
// and the seal tests call waitUntilSealable before sealing.
const QString kAdmin = QStringLiteral("1001");
const QString kClerk = QStringLiteral("2001");
const QString kFinance = QStringLiteral("2003");
const QString kDay = QStringLiteral("2030-03-10");

QString text(const QString& sql, const QVariantList& params = {})
{
    // A null result, such as a max over no rows or an unset conf_date, comes back as an empty
    // string, which callers test with isEmpty.
    return Db::scalar(sql, params).toString();
}

// A statement of the signed-in employee in a transaction of its own: the
// first value it answers, "ok" when it answers none, or the server's refusal.
QString attempt(const QString& sql, const QVariantList& params = {})
{
    // Start and commit frame exactly one statement, and the commit sits inside the try, so a
    // refusal raised only at commit is also returned as text.
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    try {
        QSqlQuery q = Db::run(sql, params);
        // A statement with no result rows, such as an UPDATE or DELETE, yields "ok". A function
        // call yields its first column, e.g. "T" from a confirmation.
        const QString value = q.next() ? q.value(0).toString() : QStringLiteral("ok");
        tx.commit();
        return value;
    } catch (const AppError& e) {
        // Rolling back before returning leaves the shared transaction closed, so each attempt
        // stands alone.
        tx.rollback();
        return e.message();
    }
}

// An unconfirmed two-line slip written by the clerk, as the slip procedure
// leaves it.
void insertSlip(const QString& slipNo, qint64 amount, const QString& acct = QStringLiteral("5110110"))
{
    // Debit and credit totals are both amount, so the slip balances. session_id is the term whose
    // st_date..ed_date holds kDay, which for 2030-03-10 is term 40 from initTestCase. The clerk
    // 2001 is written as creator and updater.
    TestDb::ownerExec(QStringLiteral(
        "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, total_d_amt, total_c_amt, cr_emp_no, session_id, "
        "slip_kind, u_emp_no) VALUES (:P0, '1111', CAST(:P1 AS DATE), CAST(:P1 AS DATE), :P2, :P2, '2001', "
        "(SELECT session_id FROM vi010ms WHERE CAST(:P1 AS DATE) BETWEEN st_date AND ed_date), 'K', '2001')"),
                      {slipNo, kDay, amount});
    TestDb::ownerExec(QStringLiteral("INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount) "
                                     "VALUES (:P0, 0, '1110110', '신원 시험', :P1, 0), (:P0, 1, :P2, '신원 시험', 0, :P1)"),
                      {slipNo, amount, acct});
}

// A seal covers the transactions that no session of the server still has
// running; other tests' databases share the server, so wait until the
// history written so far is behind every open transaction.
void waitUntilSealable()
{
    // The newest tx_id in the history is the mark. The check below repeats, for up to 60000 ms,
    // until the oldest transaction still running on the server is newer than it.
    const QVariant last = Db::scalar(QStringLiteral("SELECT max(tx_id) FROM audit.history"));
    QTRY_VERIFY_WITH_TIMEOUT(Db::scalar(QStringLiteral("SELECT txid_snapshot_xmin(txid_current_snapshot()) > :P0"), {last})
                                 .toBool(),
                             60000);
}

}  // namespace

class TestIdentity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_db.reset(); }
    void cleanup();
    void attempts_data();
    void attempts();
    void historyNamesTheLoginsEmployee();
    void refusedAuthorityChangesAreRecorded();
    void noSessionHoldsTheBooks();
    void sealsShowALaterChange();
    void closingSealsTheHistory();
    void overflowNamesTheAccount();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestIdentity::initTestCase()
{
    // Every test in this class runs against this one database, which cleanupTestCase releases.
    m_db = std::make_unique<TestDatabase>();
    // Term creation runs as the finance approver. Tests that switch employee sign back in as the
    // approver, so each test starts from that sign-in.
    TestDb::signInAs(kFinance);
    // Term 40 is created only when absent, so a rerun that already has it skips pr_v_calender.
    // When it is created, it must answer "T" and span all of 2030, which covers kDay.
    if (!Db::scalar(QStringLiteral("SELECT count(*) FROM vi010ms WHERE session_id = 40")).toInt())
        QCOMPARE(Books::committed(QStringLiteral("pr_v_calender"),
                                  {QStringLiteral("40"), QStringLiteral("2030-01-01"), QStringLiteral("2030-12-31"),
                                   QStringLiteral("시험 기수"), QStringLiteral("10.1.1.1"), kFinance}),
                 QStringLiteral("T"));
}

void TestIdentity::cleanup()
{
    // A test that stops at a failed check may leave the shared transaction open. Rolling back here
    // keeps its work out of the next test.
    SharedTransaction::instance().rollback();
}

// Each attempt as the employee's own login: refused with the reason, or
// carried out, as the rules say.
void TestIdentity::attempts_data()
{
    QTest::addColumn<QString>("emp");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("outcome");  // "ok", or the start of the refusal

    // %1 is the procedure, %2 the day and %3 the employee number passed as the acting employee.
    // :P0 receives the fresh slip number in attempts().
    const QString confirm = QStringLiteral("SELECT pk_v_journalize.%1('1', :P0, '%2', '%3')");
    QTest::newRow("clerk confirms with the approver's number")
        << kClerk << confirm.arg(QStringLiteral("pr_journalmain"), kDay, kFinance)
        << QStringLiteral("E다른 사원(2003)의 이름으로 처리할 수 없습니다. 로그인한 사원은 2001입니다.");
    QTest::newRow("clerk checks with the approver's number")
        << kClerk << confirm.arg(QStringLiteral("def_confdate"), kDay, kFinance) << QStringLiteral("E다른 사원(2003)");
    QTest::newRow("clerk confirms as himself")
        << kClerk << confirm.arg(QStringLiteral("pr_journalmain"), kDay, kClerk) << QStringLiteral("E재무승인 권한이 없는");
    QTest::newRow("approver confirms") << kFinance << confirm.arg(QStringLiteral("pr_journalmain"), kDay, kFinance)
                                       << QStringLiteral("T");
    // An empty QString makes %3 '', and the confirmation still succeeds for the logged-in
    // approver.
    QTest::newRow("approver confirms, number left to the login")
        << kFinance << confirm.arg(QStringLiteral("pr_journalmain"), kDay, QString()) << QStringLiteral("T");

    QTest::newRow("clerk ticks his own approval authority")
        << kClerk << QStringLiteral("UPDATE va010ms SET charge_yn = 'Y' WHERE emp_no = '2001'")
        << QStringLiteral("권한은 관리자만 변경할 수 있습니다.(사원 2001)");
    QTest::newRow("clerk gives himself the authority screen")
        << kClerk
        << QStringLiteral("INSERT INTO za150ms (emp_no, project_id, program_id, add_yn) VALUES ('2001', 'TVACCT', 'VAI010', 'Y')")
        << QStringLiteral("권한은 관리자만 변경할 수 있습니다.");
    QTest::newRow("approver changes another's authority")
        << kFinance << QStringLiteral("UPDATE va010ms SET charge2_yn = 'Y' WHERE emp_no = '2001'")
        << QStringLiteral("권한은 관리자만 변경할 수 있습니다.(사원 2003)");
    QTest::newRow("administrator changes his own authority")
        << kAdmin << QStringLiteral("UPDATE va010ms SET charge2_yn = 'N' WHERE emp_no = '1001'")
        << QStringLiteral("자기 자신의 권한은 변경할 수 없습니다.(사원 1001)");
    QTest::newRow("administrator changes his own level's programs")
        << kAdmin << QStringLiteral("DELETE FROM za140ms WHERE project_level = '99' AND program_id = 'VCI010'")
        << QStringLiteral("자기 자신의 권한은 변경할 수 없습니다.");
    QTest::newRow("administrator changes the clerk's authority")
        << kAdmin << QStringLiteral("UPDATE va010ms SET charge2_yn = 'Y' WHERE emp_no = '2001'") << QStringLiteral("ok");
    // Rows that expect the ORA-01031 prefix get no application message; the server stops the
    // statement with that native number instead.
    QTest::newRow("clerk maps his login to the administrator")
        << kClerk << QStringLiteral("UPDATE pk_v_auth.employee_login SET emp_no = '1001' WHERE emp_no = '2001'")
        << QStringLiteral("ORA-01031");
    QTest::newRow("clerk adds a menu")
        << kClerk << QStringLiteral("DELETE FROM za050ms WHERE program_id = 'VBI030'") << QStringLiteral("ORA-01031");

    // WHERE false touches no row, so these rows test only whether the employee may run the
    // statement at all. The approver's identical update answers "ok".
    QTest::newRow("clerk writes a loan")
        << kClerk << QStringLiteral("UPDATE vg020ms SET u_ip = u_ip WHERE false")
        << QStringLiteral("자금 업무 권한이 없는 사용자입니다.(사원 2001)");
    QTest::newRow("clerk writes a note") << kClerk << QStringLiteral("DELETE FROM vf010ms WHERE false")
                                         << QStringLiteral("어음 업무 권한이 없는 사용자입니다.");
    QTest::newRow("approver writes a loan") << kFinance << QStringLiteral("UPDATE vg020ms SET u_ip = u_ip WHERE false")
                                            << QStringLiteral("ok");
    QTest::newRow("clerk writes an employee")
        << kClerk << QStringLiteral("UPDATE qa010ms SET emp_k_name = emp_k_name WHERE false") << QStringLiteral("ORA-01031");
    QTest::newRow("clerk rebuilds the books")
        << kClerk << QStringLiteral("SELECT pk_v_post.rebuild_books()")
        << QStringLiteral("E기수 등록(VKI010) 권한이 없는 사용자입니다.");
    QTest::newRow("clerk closes a month")
        << kClerk << QStringLiteral("SELECT pk_v_close.set_month('40', '203001', 'Y', '10.1.1.1', '2001')")
        << QStringLiteral("E월/일 마감(VKI020) 권한이 없는 사용자입니다.");
    QTest::newRow("clerk deletes a term")
        << kClerk << QStringLiteral("SELECT pk_v_close.delete_period('41', '10.1.1.1', '')")
        << QStringLiteral("E기수 등록(VKI010) 권한이 없는 사용자입니다.");
    QTest::newRow("clerk carries the term forward")
        << kClerk << QStringLiteral("SELECT pk_v_close.carry_forward('40', '2001')")
        << QStringLiteral("E이월작업(VKI030) 권한이 없는 사용자입니다.");
    // Naming another employee as the acting one is refused here, as it is for the confirmations.
    QTest::newRow("approver closes a day as the administrator")
        << kFinance << QStringLiteral("SELECT pk_v_close.set_day('40', '203001', '02', 'Y', '10.1.1.1', '1001')")
        << QStringLiteral("E다른 사원(1001)");
    QTest::newRow("clerk saves a slip as the approver")
        << kClerk
        << QStringLiteral("SELECT pk_v_slip_01.slip_apply('V', '1', '3', 'TID99999', '1111', '2030-03-10', '10.1.1.1', "
                          "'2003', 'K')")
        << QStringLiteral("E다른 사원(2003)");
    // The generator is called in FROM, and its expected refusal has no leading E, so attempts()
    // matches it anywhere in the answer.
    QTest::newRow("clerk runs a generator as the approver")
        << kClerk << QStringLiteral("SELECT * FROM pr_v_vbi010_01('2003', '10.1.1.1')") << QStringLiteral("다른 사원(2003)");
}

void TestIdentity::attempts()
{
    QFETCH(QString, emp);
    QFETCH(QString, sql);
    QFETCH(QString, outcome);
    // Static, so each data row gets its own slip: run 1 gives TID00001 and run 12 gives TID00012,
    // zero-padded to five digits.
    static int run = 0;
    const QString slipNo = QStringLiteral("TID%1").arg(++run, 5, 10, QLatin1Char('0'));
    // The slip is written as owner before the sign-in, so every row has an unconfirmed slip
    // whether or not its SQL uses it.
    insertSlip(slipNo, 10000);
    TestDb::signInAs(emp);
    // Only SQL that names :P0 gets the slip number bound; the rest run with no parameters.
    const QString answer = sql.contains(QLatin1String(":P0")) ? attempt(sql, {slipNo}) : attempt(sql);
    // Signing back in as the approver before checking makes the reads below the same for every
    // row's employee.
    TestDb::signInAs(kFinance);
    // The outcome may be a whole answer, its start or a fragment. On failure, the actual answer is
    // printed.
    QVERIFY2(answer.startsWith(outcome) || answer.contains(outcome), qPrintable(answer));
    const bool confirmed = !text(QStringLiteral("SELECT conf_date FROM vb010ms WHERE slip_no = :P0"), {slipNo}).isEmpty();
    // Only rows whose outcome is exactly "T" may confirm the slip. Every refusal, and the "ok"
    // rows that never touch slips, must leave conf_date empty.
    QCOMPARE(confirmed, outcome == QLatin1String("T"));
    // check_books returns no rows while the books agree. That must hold after each row, whether it
    // was refused or carried out.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()")).toInt(), 0);
}

// Whatever the session sets, the history names the employee of the login;
// the workstation and the program stay as the client announced them.
void TestIdentity::historyNamesTheLoginsEmployee()
{
    TestDb::signInAs(kClerk);
    // The highest history_id before the clerk acts; rows above it belong to this test.
    const qint64 since = Db::scalar(QStringLiteral("SELECT max(history_id) FROM audit.history")).toLongLong();
    // This SET runs outside attempt. Whatever it sets, the history below must still name 2001.
    ExecSql(QStringLiteral("SET tv.emp_no = '2003'"));
    // set_config is the function form of the same change and must be refused. Only the first nine
    // characters, the native number, are compared.
    QCOMPARE(attempt(QStringLiteral("SELECT set_config('tv.emp_no', '1001', false)")).left(9), QStringLiteral("ORA-01031"));
    QCOMPARE(attempt(QStringLiteral("UPDATE va050ms SET fax_no = '02-555-0101' WHERE c_code = "
                                    "(SELECT min(c_code) FROM va050ms)")),
             QStringLiteral("ok"));
    QSqlQuery q = Db::run(QStringLiteral("SELECT emp_no, db_user, ws_ip, program_id FROM audit.history "
                                         "WHERE history_id > :P0"),
                          {since});
    // The update must have written a history row above since.
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), kClerk);
    // db_user is the clerk's login while emp_no is his number, so both must point at the same
    // employee.
    QCOMPARE(q.value(1).toString(), TestDb::loginOf(kClerk));
    QCOMPARE(q.value(2).toString(), Session::workstationIp);
    QCOMPARE(q.value(3).toString(), Session::projectId());
    // Exactly one history row may follow since; the refused set_config must add none.
    QVERIFY(!q.next());
    TestDb::signInAs(kFinance);
}

// A refused change of authority leaves its trace although its transaction
// rolled back; the administrator's own change carries his number.
void TestIdentity::refusedAuthorityChangesAreRecorded()
{
    // Counted before the clerk acts, so the later count measures just this refusal.
    const qint64 before = Db::scalar(QStringLiteral("SELECT count(*) FROM audit.refusal")).toLongLong();
    TestDb::signInAs(kClerk);
    QVERIFY(attempt(QStringLiteral("UPDATE va010ms SET charge_yn = 'Y' WHERE emp_no = '2001'")).contains(
        QStringLiteral("관리자만")));
    // The refusal is read back as the approver, after attempt rolled back the clerk's transaction;
    // its row must still be there.
    TestDb::signInAs(kFinance);
    // The newest refusal_id is taken to be this refusal, and the count check confirms exactly one
    // was added.
    QSqlQuery q = Db::run(QStringLiteral("SELECT emp_no, db_user, table_name, operation, reason FROM audit.refusal "
                                         "ORDER BY refusal_id DESC LIMIT 1"));
    QVERIFY(q.next());
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM audit.refusal")).toLongLong(), before + 1);
    QCOMPARE(q.value(0).toString(), kClerk);
    QCOMPARE(q.value(1).toString(), TestDb::loginOf(kClerk));
    QCOMPARE(q.value(2).toString(), QStringLiteral("va010ms"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("UPDATE"));
    QVERIFY(q.value(4).toString().contains(QStringLiteral("관리자만")));

    TestDb::signInAs(kAdmin);
    // The statement names 2003 as updater, yet the stored u_emp_no must be the administrator's
    // 1001, because the login decides and not the written column.
    QCOMPARE(attempt(QStringLiteral("UPDATE va010ms SET u_emp_no = '2003', charge2_yn = 'Y' WHERE emp_no = '2003'")),
             QStringLiteral("ok"));
    QCOMPARE(text(QStringLiteral("SELECT max(u_emp_no) FROM va010ms WHERE emp_no = '2003'")), kAdmin);
    TestDb::signInAs(kFinance);
}

// No client session can hold the books: the session-level locks are not
// the client's, nor is the engine's own lock, and a forgotten session ends.
void TestIdentity::noSessionHoldsTheBooks()
{
    TestDb::signInAs(kClerk);
    // Session-level, try and transaction-level advisory locks on the books' key, and the package's
    // own lock function, must each be refused for the clerk with the ORA-01031 prefix.
    for (const QString& sql : {QStringLiteral("SELECT pg_advisory_lock(hashtext('pk_v_post.books'))"),
                               QStringLiteral("SELECT pg_try_advisory_lock(hashtext('pk_v_post.books'))"),
                               QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('pk_v_post.books'))"),
                               QStringLiteral("SELECT pk_v_post.lock_books()")})
        QVERIFY2(attempt(sql).startsWith(QStringLiteral("ORA-01031")), qPrintable(sql));
    // These server settings end a session that sits idle inside a transaction after 15 minutes,
    // and stop any lock wait after 10 seconds. They are read from the clerk's session.
    QCOMPARE(text(QStringLiteral("SHOW idle_in_transaction_session_timeout")), QStringLiteral("15min"));
    QCOMPARE(text(QStringLiteral("SHOW lock_timeout")), QStringLiteral("10s"));
    TestDb::signInAs(kFinance);
    // The approver still confirms while the clerk's session is open.
    insertSlip(QStringLiteral("TIDLOCK1"), 5000);
    // Confirming the new slip as the approver must answer "T".
    QCOMPARE(Books::journalize(QStringLiteral("1"), QStringLiteral("TIDLOCK1"), kDay), QStringLiteral("T"));
}

// A history row changed by the schema's owner after its seal is found, and
// the first broken seal is named; seals before it still hold.
void TestIdentity::sealsShowALaterChange()
{
    // The seal number is taken from the composite row that seal_history returns.
    const int first = Db::scalar(QStringLiteral("SELECT (audit.seal_history('시험 봉인 1')).seal_no")).toInt();
    // Writes at least one history row for the second seal to cover. It runs as the approver.
    QCOMPARE(attempt(QStringLiteral("UPDATE va050ms SET fax_no = '02-555-0102' WHERE c_code = "
                                    "(SELECT max(c_code) FROM va050ms)")),
             QStringLiteral("ok"));
    // Sealing before the update's transaction is behind every running one could leave its history
    // out of the second seal.
    waitUntilSealable();
    const int second = Db::scalar(QStringLiteral("SELECT (audit.seal_history('시험 봉인 2')).seal_no")).toInt();
    // Seals are numbered one after another, so the second must be first + 1.
    QCOMPARE(second, first + 1);
    QVERIFY(Db::scalar(QStringLiteral("SELECT audit.first_broken_seal()")).isNull());
    // A row_count above zero shows the second seal covers some history, so there is a row to
    // alter.
    QVERIFY(Db::scalar(QStringLiteral("SELECT row_count FROM audit.seal WHERE seal_no = :P0"), {second}).toLongLong() > 0);

    // tx_from is inclusive and tx_to exclusive, so the victim is the newest history row inside the
    // second seal's range.
    const qint64 victim = Db::scalar(QStringLiteral("SELECT max(history_id) FROM audit.history h, audit.seal s "
                                                    "WHERE s.seal_no = :P0 AND h.tx_id >= s.tx_from AND h.tx_id < s.tx_to"),
                                     {second})
                              .toLongLong();
    // The original emp_no is kept so the row can be restored at the end.
    const QString was = text(QStringLiteral("SELECT emp_no FROM audit.history WHERE history_id = :P0"), {victim});
    // The append-only trigger is disabled only around the owner's update and re-enabled straight
    // after.
    auto rewrite = [&](const QString& emp) {
        m_db->ownerExec(QStringLiteral("ALTER TABLE audit.history DISABLE TRIGGER history_append_only"));
        TestDb::ownerExec(QStringLiteral("UPDATE audit.history SET emp_no = :P1 WHERE history_id = :P0"), {victim, emp});
        m_db->ownerExec(QStringLiteral("ALTER TABLE audit.history ENABLE TRIGGER history_append_only"));
    };
    // Overwriting the sealed emp_no must break the second seal, and the second is the one named
    // first.
    rewrite(QStringLiteral("9999"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT audit.first_broken_seal()")).toInt(), second);
    QCOMPARE(text(QStringLiteral("SELECT problem FROM audit.verify_seals() WHERE seal_no = :P0"), {second}),
             QStringLiteral("봉인 후 이력이 변경되었습니다."));
    // The first seal covers nothing that changed, so it must still verify as ok.
    QVERIFY(Db::scalar(QStringLiteral("SELECT ok FROM audit.verify_seals() WHERE seal_no = :P0"), {first}).toBool());
    // Restoring the old value must mend the seal, so verification depends on the row's content and
    // not on whether the row was ever rewritten.
    rewrite(was);
    QVERIFY(Db::scalar(QStringLiteral("SELECT audit.first_broken_seal()")).isNull());
}

// Closing a day seals what was written before it; the seal's hash is the
// one the closing screen shows.
void TestIdentity::closingSealsTheHistory()
{
    // A fresh history row gives the closing seal something to cover, and waitUntilSealable keeps
    // it from being left out.
    QCOMPARE(attempt(QStringLiteral("UPDATE va050ms SET fax_no = '02-555-0103' WHERE c_code = "
                                    "(SELECT min(c_code) FROM va050ms)")),
             QStringLiteral("ok"));
    waitUntilSealable();
    // Closing day 05 of month 203001 in term 40 as the approver must answer "T". The seal it makes
    // is then the newest.
    QCOMPARE(Books::committed(QStringLiteral("pk_v_close.set_day"),
                              {QStringLiteral("40"), QStringLiteral("203001"), QStringLiteral("05"), QStringLiteral("Y"),
                               QStringLiteral("10.1.1.1"), kFinance}),
             QStringLiteral("T"));
    QSqlQuery q = Db::run(QStringLiteral("SELECT reason, emp_no, row_count FROM audit.seal ORDER BY seal_no DESC LIMIT 1"));
    QVERIFY(q.next());
    // The reason is built from the month and the day: 203001 and 05 give 2030-01-05.
    QCOMPARE(q.value(0).toString(), QStringLiteral("일마감 2030-01-05"));
    // The seal names the approver who closed the day.
    QCOMPARE(q.value(1).toString(), kFinance);
    QVERIFY(q.value(2).toLongLong() > 0);
    QVERIFY(Db::scalar(QStringLiteral("SELECT audit.first_broken_seal()")).isNull());
}

// A sum beyond the columns' digits refuses the confirmation with the
// account's name and leaves nothing behind.
void TestIdentity::overflowNamesTheAccount()
{
    insertSlip(QStringLiteral("TIDBIG01"), 10000);
    // The existing credit sum for 5110110 in 203003, the month of kDay, is kept so it can be put
    // back.
    const QString kept = text(QStringLiteral("SELECT c_amount FROM vb071ms WHERE sum_month = '203003' AND acct_code = '5110110'"));
    // As owner, the credit sum is forced to seventeen nines, so adding the slip's 10000 credit
    // goes beyond the column's digits.
    TestDb::ownerExec(QStringLiteral("INSERT INTO vb071ms (sum_month, acct_code, c_amount) VALUES ('203003', '5110110', "
                                     "99999999999999999) ON CONFLICT (sum_month, acct_code) DO UPDATE SET c_amount = "
                                     "EXCLUDED.c_amount"));
    const QString answer = Books::journalize(QStringLiteral("1"), QStringLiteral("TIDBIG01"), kDay);
    // The sum is restored before any check, so a failed check cannot leave the inflated value for
    // later tests. coalesce makes a month that had no row end at 0.
    TestDb::ownerExec(QStringLiteral("UPDATE vb071ms SET c_amount = coalesce(CAST(:P0 AS NUMERIC), 0) "
                                     "WHERE sum_month = '203003' AND acct_code = '5110110'"),
                      {kept});
    // The refusal must name account 5110110.
    QVERIFY2(answer.startsWith(QStringLiteral("E금액 합계가 자릿수를 넘어 확정할 수 없습니다. 계정: 5110110")),
             qPrintable(answer));
    // The refused confirmation must leave the slip unconfirmed.
    QVERIFY(text(QStringLiteral("SELECT conf_date FROM vb010ms WHERE slip_no = 'TIDBIG01'")).isEmpty());
    // With the sum restored, the same slip must confirm, showing the refusal left nothing behind
    // that blocks it.
    QCOMPARE(Books::journalize(QStringLiteral("1"), QStringLiteral("TIDBIG01"), kDay), QStringLiteral("T"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM pk_v_post.check_books()")).toInt(), 0);
}

TV_TEST_MAIN(TestIdentity)
#include "tst_identity.moc"
