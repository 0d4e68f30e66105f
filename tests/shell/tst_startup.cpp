// Start-up contract: password encoding, argument count, connection through a
// service name and its failure messages, the folder of the session's files,
// connecting again after the server dropped the session, single instance,
// splash shape, and Qt's own texts in Korean.
#include "common/DateUtil.h"
#include "common/Db.h"
#include "common/Query.h"
#include "common/Reconnect.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/ErrorDlg.h"
#include "shell/Application.h"
#include "shell/PasswordCodec.h"
#include "shell/SingleInstance.h"
#include "shell/V0Main.h"
#include "shell/ZZC010.h"
#include "shell/ZZD000.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

// Qt Test runs these private slots as test functions, and each "_data" slot supplies the rows for
// the test of the same name.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void passwordRoundTrip_data();
    void passwordRoundTrip();
    void garbledPasswordNeverCrashes();
    void passwordResolution();
    void argumentCountIsRefused_data();
    void argumentCountIsRefused();
    void connectsThroughServiceAndReadsDisplayName();
    void launcherEmployeeIsTheLogins();
    void connectionFailures_data();
    void connectionFailures();
    void serverAtItsSessionLimit();
    void unresolvableHostLeavesIpEmpty();
    void installedProgramKeepsFilesForItsUser();
    void lostConnectionIsOfferedAgain();
    void secondCopyRaisesFirst();
    void splashRegionFollowsMask();
    void qtOwnTextsAreKorean();

private:
    // Name of the database created for this run, dropped again in cleanupTestCase.
    QString m_database;
    // Holds the service file; its path also serves as a writable folder for sessionFolder and as
    // the missing socket path of the "tvtest_pair" service.
    QTemporaryDir m_dir;
};

void TestStartup::initTestCase()
{
    // The database must exist first because the service file written next names it.
    m_database = TestDb::createDatabase();
    TestDb::writeServiceFile(m_dir.path(), m_database);
}

void TestStartup::cleanupTestCase()
{
    TestDb::dropDatabase(m_database);
}

void TestStartup::passwordRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("typical") << "acct#2026";
    QTest::newRow("one char") << "x";
    QTest::newRow("sixteen") << "0123456789abcdef";
    QTest::newRow("longer than a block") << "a-much-longer-password-than-16";
    QTest::newRow("blanks inside") << "pass word";
}

void TestStartup::passwordRoundTrip()
{
    QFETCH(QString, password);
    const QString encoded = PasswordCodec::encode(password);
    // Even the one-character row must encode to at least 64 characters.
    QVERIFY(encoded.size() >= 64);
    // Only upper-case hexadecimal digits are allowed in the encoded form.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(encoded).hasMatch());
    QCOMPARE(PasswordCodec::decode(encoded), password);
    // Decoding also accepts the same digits in lower case.
    QCOMPARE(PasswordCodec::decode(encoded.toLower()), password);
    // A start key differing from kStartKey in the bits of 0x1111 must not give back the password.
    QVERIFY(PasswordCodec::decode(encoded, PasswordCodec::kStartKey ^ 0x1111) != password);
}

void TestStartup::garbledPasswordNeverCrashes()
{
    // Covers non-hex digits, an odd length, a long non-hex run, non-ASCII text and a single digit;
    // the results are ignored and decode only has to return.
    for (const QString& junk : {QStringLiteral("zz"), QStringLiteral("ABC"), QString(200, QLatin1Char('G')),
                                QStringLiteral("한글"), QStringLiteral("0")})
        PasswordCodec::decode(junk);
}

void TestStartup::passwordResolution()
{
    // A fresh folder has no TVUpdate.ini, so the password given as the argument is used.
    QTemporaryDir exe;
    const QString dir = exe.path() + QLatin1Char('/');
    QCOMPARE(TfrmZZD000::resolvePassword(dir, QStringLiteral("acct")), QStringLiteral("acct"));
    {
        // The inner scope destroys the QSettings object, which writes the file before
        // resolvePassword reads it.
        QSettings ini(dir + QStringLiteral("TVUpdate.ini"), QSettings::IniFormat);
        // An empty PROGRAM/PASS still falls back to the argument.
        ini.setValue(QStringLiteral("PROGRAM/PASS"), QString());
    }
    QCOMPARE(TfrmZZD000::resolvePassword(dir, QStringLiteral("acct")), QStringLiteral("acct"));
    {
        QSettings ini(dir + QStringLiteral("TVUpdate.ini"), QSettings::IniFormat);
        // An encoded value in PROGRAM/PASS takes precedence over the argument and is decoded.
        ini.setValue(QStringLiteral("PROGRAM/PASS"), PasswordCodec::encode(QStringLiteral("s3cret")));
    }
    QCOMPARE(TfrmZZD000::resolvePassword(dir, QStringLiteral("acct")), QStringLiteral("s3cret"));
}

void TestStartup::argumentCountIsRefused_data()
{
    // Rows give zero, three and five arguments; the connecting tests pass four: service, login,
    // employee number and display name.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("three") << QStringList{TestDb::kService, TestDb::loginOf(TestDb::kAdmin), QStringLiteral("1001")};
    QTest::newRow("five") << QStringList{TestDb::kService, TestDb::loginOf(TestDb::kAdmin), QStringLiteral("1001"),
                                         QStringLiteral("관리자"), QStringLiteral("x")};
}

void TestStartup::argumentCountIsRefused()
{
    QFETCH(QStringList, args);
    ScriptedDialogs dialogs;
    TfrmZZD000 module(args);
    // The refusal happens in the constructor: termination is requested and no connection is
    // opened.
    QVERIFY(module.terminateRequested());
    QVERIFY(!module.isConnected());
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\n"
                                                         "메인 프로그램(Talvane.exe)으로 실행하십시오.")});
    // The single dialog must be shown as an error.
    QCOMPARE(dialogs.shown.first().kind, int(DialogService::Error));
}

void TestStartup::connectsThroughServiceAndReadsDisplayName()
{
    ScriptedDialogs dialogs;
    // The TVUpdate.ini these tests write lives beside the test executable, shared by every test,
    // so each test removes it again.
    const QString exeDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
    // The temporary QSettings is destroyed at the end of this statement, which writes the file
    // before the module is constructed.
    QSettings(exeDir + QStringLiteral("TVUpdate.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("PROGRAM/PASS"), PasswordCodec::encode(TestDb::passwordOf(QStringLiteral("2001"))));
    {
        TfrmZZD000 module({TestDb::kService, TestDb::loginOf(QStringLiteral("2001")), QStringLiteral("2001"),
                           QStringLiteral("김회계")});
        // On failure the message shows the text of the last dialog, usually the connection error.
        QVERIFY2(module.isConnected(), qPrintable(dialogs.lastText()));
        QCOMPARE(Session::empNo, QStringLiteral("2001"));
        QCOMPARE(Session::empName, QStringLiteral("김회계"));
        QCOMPARE(Session::exeDir, exeDir);
        QVERIFY(module.ConnectDatabase());  // already open: nothing new
        TfrmV0Main main;
        QCOMPARE(main.windowTitle(), QStringLiteral("일반관리 회계(탈바네리조트 본사)"));
    }
    // Removed after the module's scope ends, so later tests start without this password.
    QFile::remove(exeDir + QStringLiteral("TVUpdate.ini"));
    // A successful start shows no dialog at all.
    QVERIFY(dialogs.shown.isEmpty());
}

// The launcher's employee number must be the one the login belongs to: a
// clerk's login cannot start the client as the administrator.
void TestStartup::launcherEmployeeIsTheLogins()
{
    ScriptedDialogs dialogs;
    const QString exeDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
    QSettings(exeDir + QStringLiteral("TVUpdate.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("PROGRAM/PASS"), PasswordCodec::encode(TestDb::passwordOf(QStringLiteral("2001"))));
    // The result is stored and checked only after the ini is removed, because a failing QVERIFY
    // returns at once and would leave the file behind.
    bool connected = true;
    {
        // Login of employee 2001 with employee number 1001 as the third argument.
        TfrmZZD000 module({TestDb::kService, TestDb::loginOf(QStringLiteral("2001")), QStringLiteral("1001"),
                           QStringLiteral("관리자")});
        connected = module.isConnected();
    }
    QFile::remove(exeDir + QStringLiteral("TVUpdate.ini"));
    QVERIFY(!connected);
    QCOMPARE(dialogs.texts(),
             QStringList{QStringLiteral("데이터베이스 로그인(%1)은 사원 2001의 것이므로 사원 1001(으)로 시작할 수 없습니다.\n"
                                        "관리자에게 문의하십시오.")
                             .arg(TestDb::loginOf(QStringLiteral("2001")))});
}

void TestStartup::connectionFailures_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expectedStart");
    // Rows other than "wrong password" use the right password, so only the service breaks the
    // connection.
    const QString password = TestDb::passwordOf(TestDb::kAdmin);
    QTest::newRow("wrong password") << TestDb::kService << "wrong" << "ORA-01017";
    QTest::newRow("unknown service") << "no_such_service" << password << "ORA-12154";
    QTest::newRow("server down") << TestDb::kService + "_down" << password << "ORA-12541";
}

void TestStartup::connectionFailures()
{
    QFETCH(QString, service);
    QFETCH(QString, password);
    QFETCH(QString, expectedStart);
    ScriptedDialogs dialogs;
    QTemporaryDir exe;
    const QString exeDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
    QSettings(exeDir + QStringLiteral("TVUpdate.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("PROGRAM/PASS"), PasswordCodec::encode(password));
    {
        TfrmZZD000 module({service, TestDb::loginOf(TestDb::kAdmin), QStringLiteral("1001"), QStringLiteral("관리자")});
        QVERIFY(!module.isConnected());
    }
    QFile::remove(exeDir + QStringLiteral("TVUpdate.ini"));
    // Exactly one dialog, holding the fixed prefix followed by the error detail.
    QCOMPARE(dialogs.shown.size(), 1);
    const QString prefix = QStringLiteral("데이터베이스와 연결할 수 없습니다.\n\n에러내용:\n");
    QVERIFY2(dialogs.lastText().startsWith(prefix + expectedStart), qPrintable(dialogs.lastText()));
}

void TestStartup::serverAtItsSessionLimit()
{
    // The database admits no further session: the user is told to try again
    // later rather than shown the raw connection error.
    const QString admin = QStringLiteral("tv_limit_admin");
    // A limit of 0 refuses new ordinary sessions to the test database, and -1 removes the limit
    // again, as in PostgreSQL.
    auto setLimit = [&](int limit) {
        QSqlQuery q(QSqlDatabase::database(admin));
        QVERIFY2(q.exec(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT %2").arg(m_database).arg(limit)),
                 qPrintable(q.lastError().text()));
    };
    // The owner connection goes to the "postgres" database, not to the test database.
    TestDb::openOwnerConnection(admin, QStringLiteral("postgres"));
    setLimit(0);
    ScriptedDialogs dialogs;
    const QString exeDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
    QSettings(exeDir + QStringLiteral("TVUpdate.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("PROGRAM/PASS"), PasswordCodec::encode(TestDb::passwordOf(TestDb::kAdmin)));
    bool connected = true;
    {
        TfrmZZD000 module({TestDb::kService, TestDb::loginOf(TestDb::kAdmin), QStringLiteral("1001"), QStringLiteral("관리자")});
        connected = module.isConnected();
    }
    QFile::remove(exeDir + QStringLiteral("TVUpdate.ini"));
    // The limit is lifted before the assertions, so a failing check cannot leave the test database
    // closed to later tests.
    setLimit(-1);
    QSqlDatabase::database(admin).close();
    QSqlDatabase::removeDatabase(admin);
    QVERIFY(!connected);
    // Only the too-many-users text is shown, not the server's own error.
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\n"
                                                         "잠시 후 다시 시도하십시오.")});
}

void TestStartup::unresolvableHostLeavesIpEmpty()
{
    QCOMPARE(TfrmZZD000::localIPv4(QString()), QString());
    // The ".invalid" top-level domain never resolves, so the result stays empty.
    QCOMPARE(TfrmZZD000::localIPv4(QStringLiteral("no-such-host.invalid")), QString());
    // The IPv4 loopback address is expected for "localhost".
    QCOMPARE(TfrmZZD000::localIPv4(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
}

void TestStartup::installedProgramKeepsFilesForItsUser()
{
    QTemporaryDir data;
    // The expected fallback is built from data.path(), so the folder follows XDG_DATA_HOME.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    // A writable folder is returned unchanged, with a trailing slash added.
    QCOMPARE(TfrmZZD000::sessionFolder(m_dir.path()), m_dir.path() + QLatin1Char('/'));
    // A folder the user may not write (here: one that is not there).
    QCOMPARE(TfrmZZD000::sessionFolder(QStringLiteral("/usr/lib/tvacct-not-writable")),
             data.path() + QStringLiteral("/tvacct/"));
    // The fallback folder is also created.
    QVERIFY(QDir(data.path() + QStringLiteral("/tvacct")).exists());
    // Unset again so later tests see the normal data location.
    qunsetenv("XDG_DATA_HOME");
}

void TestStartup::lostConnectionIsOfferedAgain()
{
    // The server drops the session. The error dialog says so, and "다시
    // 연결" connects again through the service (here one naming a server
    // that is gone before the one that takes writes, as after a standby took
    // over), tells the server again who works where, and what was prepared
    // on the old session is prepared anew. Declined, nothing happens; a
    // failed attempt says why and asks again.
    {
        QFile services(qEnvironmentVariable("PGSERVICEFILE"));
        QVERIFY(services.open(QIODevice::Append));
        // libpq tries the listed hosts in order: first a socket path under m_dir that does not
        // exist, then the real socket directory, both on the same port;
        // target_session_attrs=read-write keeps only a server that takes writes.
        services.write(QStringLiteral("[tvtest_pair]\nhost=%1,%2\nport=%3,%3\ndbname=%4\ntarget_session_attrs=read-write\n")
                           .arg(m_dir.filePath(QStringLiteral("gone")), TestDb::socketDir())
                           .arg(TestDb::port())
                           .arg(m_database)
                           .toUtf8());
    }
    const QString admin = QStringLiteral("tv_reconnect_admin");
    // Owner session on the test database, used to end the client's backend and to change the
    // connection limit.
    TestDb::openOwnerConnection(admin, m_database);
    auto ownerRun = [&](const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(admin));
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    };
    ScriptedDialogs dialogs;
    const QString exeDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
    QSettings(exeDir + QStringLiteral("TVUpdate.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("PROGRAM/PASS"), PasswordCodec::encode(TestDb::passwordOf(QStringLiteral("2001"))));
    {
        TfrmZZD000 module({QStringLiteral("tvtest_pair"), TestDb::loginOf(QStringLiteral("2001")), QStringLiteral("2001"),
                           QStringLiteral("김회계")});
        QVERIFY2(module.isConnected(), qPrintable(dialogs.lastText()));
        Reconnect::install([&module] { return module.Reconnect(QStringLiteral("VBI020")); });
        QCOMPARE(RunQueryRow(QStringLiteral("SELECT CAST(:P0 AS INTEGER) + 1"), {1}).value(0).toInt(), 2);
        const int oldPid = Db::scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        // Ends the client's own backend from the server side, as a dropped session.
        ownerRun(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(oldPid));

        // Script for the retry prompts: the first offer is declined with Close, the second sets
        // the limit to 0 and retries (refused), and the third lifts the limit and retries
        // (succeeds).
        int offers = 0;
        QStringList labels;
        dialogs.onDialog = [&](QDialog* d) {
            // Error dialogs are accepted, and their message is recorded in labels.
            if (auto* error = qobject_cast<TFrmError*>(d)) {
                labels << error->messageText();
                return int(QDialog::Accepted);
            }
            auto* box = qobject_cast<QMessageBox*>(d);
            // Any other box without a Retry button is rejected.
            if (!box || !box->button(QMessageBox::Retry))
                return int(QDialog::Rejected);
            labels << box->button(QMessageBox::Retry)->text();
            switch (++offers) {
            case 1: return int(QMessageBox::Close);
            case 2: ownerRun(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT 0").arg(m_database)); break;
            default: ownerRun(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT -1").arg(m_database)); break;
            }
            return int(QMessageBox::Retry);
        };
        // Returns true only when the query threw AppError, which is then shown through TFrmError
        // with the shared transaction.
        auto failingAction = [] {
            try {
                RunQuery(QStringLiteral("SELECT 1"));
                return false;
            } catch (const AppError&) {
                TFrmError::showError(nullptr, &SharedTransaction::instance(), std::current_exception());
                return true;
            }
        };
        // The expected error text is whatever TranslateOracleError gives for code 3113.
        const QString lost = TranslateOracleError(3113, QString());
        // The first call shows the lost-connection error and then one offer, which is declined, so
        // the module stays disconnected.
        QVERIFY(failingAction());
        QCOMPARE(labels, (QStringList{lost, QStringLiteral("다시 연결")}));
        QVERIFY(!module.isConnected());
        // The second call uses offers two and three; the refused attempt shows the too-many-users
        // text and the last attempt connects.
        QVERIFY(failingAction());
        QCOMPARE(offers, 3);
        QVERIFY(module.isConnected());
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\n"
                                                             "잠시 후 다시 시도하십시오.")});

        // A new backend process proves a new session was opened.
        QVERIFY(Db::scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt() != oldPid);
        // The new session again carries employee 2001 and the program name passed to Reconnect.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT pk_v_auth.session_emp() || '/' || current_setting('tv.program')"))
                     .toString(),
                 QStringLiteral("2001/VBI020"));
        QCOMPARE(RunQueryRow(QStringLiteral("SELECT CAST(:P0 AS INTEGER) + 1"), {41}).value(0).toInt(), 42);
        // The shared transaction must start and commit on the new session.
        SharedTransaction::instance().start();
        SharedTransaction::instance().commit();
        // Cleared before the module goes out of scope, since the hook captures it by reference.
        Reconnect::install({});
    }
    QFile::remove(exeDir + QStringLiteral("TVUpdate.ini"));
    QSqlDatabase::database(admin).close();
    QSqlDatabase::removeDatabase(admin);
}

void TestStartup::secondCopyRaisesFirst()
{
    // The process id in the key keeps parallel test runs from sharing one instance.
    const QString key = QStringLiteral("tvacct_test_%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    QVERIFY(first.acquire());
    // The spy is attached before the second instance tries, so the signal cannot be missed.
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    SingleInstance second(key);
    QVERIFY(!second.acquire());
    // QTRY_COMPARE spins the event loop until the raise request arrives or the wait times out.
    QTRY_COMPARE(raised.size(), 1);
}

void TestStartup::splashRegionFollowsMask()
{
    // A 20 by 2 mask set to 1; cleared pixels form the shape: x 2 to 4 in row 0 and x 15 to 19 in
    // row 1, one rectangle per run, so two in all.
    QImage mask(20, 2, QImage::Format_Mono);
    mask.fill(1);
    for (int x = 2; x < 5; ++x)
        mask.setPixel(x, 0, 0);
    for (int x = 15; x < 20; ++x)
        mask.setPixel(x, 1, 0);
    const QRegion region = TfrmZZC010::regionFromMask(mask);
    QCOMPARE(region.rectCount(), 2);
    QVERIFY(region.contains(QPoint(2, 0)) && region.contains(QPoint(4, 0)) && !region.contains(QPoint(5, 0)));
    QVERIFY(region.contains(QPoint(19, 1)) && !region.contains(QPoint(20, 1)));
    // The version string is returned unchanged, and an empty one stays empty.
    QCOMPARE(TfrmZZC010::versionText(QStringLiteral("1.0.0.1")), QStringLiteral("1.0.0.1"));
    QCOMPARE(TfrmZZC010::versionText(QString()), QString());
}

// The client starts with Qt's Korean texts: the standard buttons of a
// question box and of the file dialogs read as a Korean clerk expects.
void TestStartup::qtOwnTextsAreKorean()
{
    QVERIFY(Application::useKoreanTranslations());
    // Strips mnemonic marks, either a "(&Y)"-style suffix or a lone '&', so "예(&Y)" compares as
    // "예".
    const auto plain = [](const QAbstractButton* b) { return b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))); };
    QMessageBox question(QMessageBox::Question, QStringLiteral("일반 관리 회계"), QStringLiteral("삭제하시겠습니까?"),
                         QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(plain(question.button(QMessageBox::Yes)), QStringLiteral("예"));
    QCOMPARE(plain(question.button(QMessageBox::No)), QStringLiteral("아니요"));
    QDialogButtonBox fileButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(plain(fileButtons.button(QDialogButtonBox::Save)), QStringLiteral("저장"));
    QCOMPARE(plain(fileButtons.button(QDialogButtonBox::Cancel)), QStringLiteral("취소"));
    // TodayDateText must give today's date as yyyy-MM-dd.
    QCOMPARE(TodayDateText(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

TV_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
