/*
 * Creates a throwaway copy of the template database for each test, opens the application's
 * connection on it signed in as an employee, and gives tests an owner connection for statements
 * the client login may not run. Connection details come from environment variables with build-time
 * defaults, and each employee's login and password from a logins.pw file beside the cluster.
 * g_current points at the open TestDatabase, and the free functions that act on it throw when none
 * is open. Creating and dropping go through a separate admin connection to the postgres database.
 */
#include "support/TestDb.h"
#include "common/Db.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace {

const QString kAdminConnection = QStringLiteral("tv_test_admin");

// The admin connection is opened once, as the owner on the postgres database, and kept for later
// creates and drops.
QSqlDatabase adminConnection()
{
    if (QSqlDatabase::contains(kAdminConnection))
        return QSqlDatabase::database(kAdminConnection);
    return TestDb::openOwnerConnection(kAdminConnection, QStringLiteral("postgres"));
}

void adminExec(const QString& sql)
{
    QSqlQuery q(adminConnection());
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

}  // namespace

namespace {
TestDatabase* g_current = nullptr;
}

namespace TestDb {

// With no parameters the SQL runs directly; otherwise it is prepared, bound and run, the comma
// operator binding before exec. Errors carry the statement text; the answer is the affected row
// count.
int ownerExec(const QString& sql, const QVariantList& params)
{
    if (!g_current)
        throw std::runtime_error("no test database is open");
    QSqlQuery q(g_current->owner());
    const bool ok = params.isEmpty() ? q.exec(sql) : (q.prepare(sql) && (Db::bindAll(q, params), q.exec()));
    if (!ok)
        throw std::runtime_error((q.lastError().text() + QStringLiteral(" / ") + sql).toStdString());
    return q.numRowsAffected();
}

QString socketDir()
{
    const QString dir = qEnvironmentVariable("TV_PG_DIR");
    // TV_PG_DIR overrides the build's default cluster directory; its run subfolder holds the
    // socket.
    return (dir.isEmpty() ? QStringLiteral(TV_TEST_PG_DIR) : dir) + QStringLiteral("/run");
}

int port()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("TV_PG_PORT", &ok);
    return ok ? fromEnvironment : TV_TEST_PG_PORT;
}

namespace {

QSqlDatabase openAs(const QString& connectionName, const QString& database, const QString& user,
                    const QString& password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // TV_PG_HOST (such as 127.0.0.1) reaches the cluster over the network
    // instead of its socket, as a desk on another machine would.
    const QString host = qEnvironmentVariable("TV_PG_HOST");
    // A host that is a directory path makes libpq connect through the Unix socket there.
    db.setHostName(host.isEmpty() ? socketDir() : host);
    db.setPort(port());
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open())
        throw std::runtime_error(("cannot open test database " + database + ": " + db.lastError().text()).toStdString());
    // Dates then come back as ISO year-month-day text whatever the server's default.
    QSqlQuery(db).exec(QStringLiteral("SET datestyle = 'ISO, YMD'"));
    return db;
}

}  // namespace

namespace {

// "login emp_no password" lines the set-up wrote beside the cluster.
QStringList loginLine(const QString& empNo, const QString& clusterDir)
{
    // Without a cluster directory the file is found one level above the socket folder.
    QFile file(clusterDir.isEmpty() ? QDir(socketDir()).filePath(QStringLiteral("../logins.pw"))
                                    : QDir(clusterDir).filePath(QStringLiteral("logins.pw")));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the test cluster has no logins.pw");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char(' '));
        // Only lines of exactly three fields count; the first whose second field equals empNo is
        // taken.
        if (parts.size() == 3 && parts.at(1) == empNo)
            return parts;
    }
    throw std::runtime_error(("no login for employee " + empNo).toStdString());
}

}  // namespace

QString loginOf(const QString& empNo, const QString& clusterDir)
{
    return loginLine(empNo, clusterDir).at(0);
}

QString passwordOf(const QString& empNo, const QString& clusterDir)
{
    return loginLine(empNo, clusterDir).at(2);
}

QSqlDatabase openConnection(const QString& connectionName, const QString& database, const QString& empNo)
{
    return openAs(connectionName, database, loginOf(empNo), passwordOf(empNo));
}

QSqlDatabase openOwnerConnection(const QString& connectionName, const QString& database)
{
    return openAs(connectionName, database, kOwner, kOwnerPassword);
}

QString createDatabase()
{
    static std::atomic<int> counter{0};
    // Process id plus a per-process counter keeps names apart between processes running at once,
    // such as tvt_4120_3 for a third database; a leftover of the same name is dropped first.
    const QString name = QStringLiteral("tvt_%1_%2").arg(getpid()).arg(++counter);
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE tvacct_template").arg(name));
    // Tests build small fixture tables of their own; the client's login may
    // not create anything in the application's schemas, so they go into a
    // scratch schema that comes first on its search path in this database.
    {
        QSqlDatabase owner = openOwnerConnection(QStringLiteral("tv_test_setup"), name);
        QSqlQuery q(owner);
        const QStringList setup{
            QStringLiteral("CREATE SCHEMA tv_test"),
            QStringLiteral("GRANT USAGE, CREATE ON SCHEMA tv_test TO %1").arg(kClientRole),
            QStringLiteral("ALTER DATABASE %1 SET search_path = tv_test, public").arg(name)};
        for (const QString& sql : setup)
            if (!q.exec(sql))
                throw std::runtime_error(q.lastError().text().toStdString());
        owner.close();
    }
    // The block has already destroyed the connection's handles, as Qt requires before
    // removeDatabase.
    QSqlDatabase::removeDatabase(QStringLiteral("tv_test_setup"));
    return name;
}

void dropDatabase(const QString& name)
{
    // WITH (FORCE) ends any sessions still connected, so the drop does not fail on them.
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

QString writeServiceFile(const QString& dir, const QString& database)
{
    const QString path = QDir(dir).filePath(QStringLiteral("pg_service.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the service file");
    QTextStream out(&file);
    out << '[' << kService << "]\nhost=" << socketDir() << "\nport=" << port() << "\ndbname=" << database << '\n';
    // A service whose server is not running, for the refused-connection cases.
    out << '[' << kService << "_down]\nhost=" << QDir(dir).filePath(QStringLiteral("no-server")) << "\nport=" << port()
        << "\ndbname=" << database << '\n';
    // libpq in this process then resolves both services from this file, the second pointing at a
    // folder with no server.
    qputenv("PGSERVICEFILE", path.toLocal8Bit());
    return path;
}

void signInAs(const QString& empNo)
{
    if (!g_current)
        throw std::runtime_error("no test database is open");
    g_current->signInAs(empNo);
}

}  // namespace TestDb

TestDatabase::TestDatabase()
{
    open();
}

// An existing database is only signed into: it is neither created here nor dropped on close.
TestDatabase::TestDatabase(const QString& existing, const QString& empNo)
    : m_borrowed(true)
{
    g_current = this;
    m_name = existing;
    signInAs(empNo);
}

TestDatabase::~TestDatabase()
{
    close();
}

// Keeps one owner connection; it is reused while open on this database, else closed, removed and
// opened anew on it.
QSqlDatabase TestDatabase::owner()
{
    const QString connection = QStringLiteral("tv_test_owner");
    if (QSqlDatabase::contains(connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connection, false);
            if (db.databaseName() == m_name && db.isOpen())
                return db;
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    return TestDb::openOwnerConnection(connection, m_name);
}


// Each reset drops the current copy and creates a new one under a new name.
void TestDatabase::reset()
{
    close();
    open();
}

void TestDatabase::open()
{
    g_current = this;
    m_name = TestDb::createDatabase();
    Session::programBaseName = QStringLiteral("tvacct");
    Session::workstationIp = QStringLiteral("127.0.0.1");
    // Set here only when nothing set it before, as BenchFiles does for benchmarks.
    if (Session::exeDir.isEmpty())
        Session::exeDir = QDir::tempPath() + QLatin1Char('/');
    signInAs(TestDb::kAdmin);
}

void TestDatabase::signInAs(const QString& empNo)
{
    // The old application connection goes first, since the new one is registered under the same
    // name.
    closeApplicationConnection();
    TestDb::openConnection(QLatin1String(Db::kConnectionName), m_name, empNo);
    Session::dbUser = TestDb::loginOf(empNo);
    Session::empNo = empNo;
    // The name is read over the new connection, so that connection must already be open.
    Session::empName = Db::scalar(QStringLiteral("SELECT emp_k_name FROM qa010ms WHERE emp_no = :P0"), {empNo}).toString();
    Db::announceSession(Session::projectId());
}

void TestDatabase::closeApplicationConnection()
{
    // Prepared statements and the shared transaction are cleared before the connection goes, so
    // nothing started on it is carried over.
    ForgetPreparedStatements();
    SharedTransaction::instance().reset();
    if (QSqlDatabase::contains(QLatin1String(Db::kConnectionName))) {
        {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(Db::kConnectionName), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(Db::kConnectionName));
    }
}

void TestDatabase::close()
{
    if (g_current == this)
        g_current = nullptr;
    // Connections close before the drop; clearing m_name makes a second close, such as the
    // destructor's after an explicit close, drop nothing.
    if (QSqlDatabase::contains(QStringLiteral("tv_test_owner"))) {
        QSqlDatabase::database(QStringLiteral("tv_test_owner"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("tv_test_owner"));
    }
    closeApplicationConnection();
    if (!m_name.isEmpty() && !m_borrowed)
        TestDb::dropDatabase(m_name);
    m_name.clear();
}
