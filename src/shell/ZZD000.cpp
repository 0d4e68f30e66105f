/*
 * Sets up the session from the launcher's arguments and owns the process's single PostgreSQL
 * connection, registered under Db::kConnectionName. The constructor records itself as the instance
 * and, through DataModuleCreate, fills the Session globals, configures service, user and password,
 * and opens the connection. openConnection fixes the date style and announces the program to the
 * server. It refuses the session when the login's employee differs from the launcher's. Reconnect
 * and DisconnectDatabase both drop prepared statements and the shared transaction before closing.
 */
#include "shell/ZZD000.h"
#include "common/Db.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "shell/PasswordCodec.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {
// Holds the most recently constructed data module; the destructor clears it only when it still
// points at the one being destroyed.
TfrmZZD000* g_instance = nullptr;

QString conninfoQuoted(QString value)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: ab'c becomes 'ab\'c'.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}
}  // namespace

TfrmZZD000::TfrmZZD000(const QStringList& args, QObject* parent) : QObject(parent)
{
    g_instance = this;
    DataModuleCreate(args);
}

TfrmZZD000::~TfrmZZD000()
{
    DisconnectDatabase();
    // The member handle is released before removeDatabase, because Qt warns when a connection is
    // removed while a QSqlDatabase still refers to it.
    dbsDB = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(Db::kConnectionName));
    if (g_instance == this)
        g_instance = nullptr;
}

TfrmZZD000* TfrmZZD000::instance()
{
    return g_instance;
}

void TfrmZZD000::DataModuleCreate(const QStringList& args)
{
    const QString name = QLatin1String(Db::kConnectionName);
    // A connection already open under the same name at start-up is reported and closed, then
    // reused rather than added a second time.
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen()) {
        ShowError(QStringLiteral("프로그램 시작시 이미 DB에 접속되어 있습니다.\n"
                                 "문제가 발생할 수 있으므로 개발자에게 연락하십시오."));
        QSqlDatabase::database(name, false).close();
    }
    dbsDB = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                         : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);

    const QFileInfo program(QCoreApplication::applicationFilePath());
    Session::exeDir = sessionFolder(program.absolutePath());
    if (Session::programBaseName.isEmpty())
        Session::programBaseName = program.completeBaseName();
    Session::workstationIp = localIPv4(QHostInfo::localHostName());
    // Session fields are filled before the count check. QStringList::value returns an empty text
    // for a missing index, so a short argument list leaves empNo and empName empty instead of
    // failing.
    Session::empNo = args.value(2);
    Session::empName = args.value(3);

    // Exactly four arguments are expected: service name, database user, employee number and
    // employee name. Any other count sets terminateRequested and skips connecting.
    if (args.size() != 4) {
        ShowError(QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\n"
                                 "메인 프로그램(Talvane.exe)으로 실행하십시오."));
        m_terminate = true;
        return;
    }
    Session::dbUser = args.at(1);
    // The service name is quoted inside the connection options so that spaces or quotes in it stay
    // part of the value.
    dbsDB.setConnectOptions(QStringLiteral("service=") + conninfoQuoted(args.at(0)));
    dbsDB.setUserName(args.at(1));
    dbsDB.setPassword(resolvePassword(Session::exeDir, args.at(1)));
    ConnectDatabase();
}

QString TfrmZZD000::resolvePassword(const QString& exeDir, const QString& dbUser)
{
    QSettings ini(exeDir + QStringLiteral("TVUpdate.ini"), QSettings::IniFormat);
    const QString encoded = ini.value(QStringLiteral("PROGRAM/PASS")).toString();
    // A missing or empty PROGRAM/PASS entry makes the user name the password; otherwise the stored
    // text goes through PasswordCodec.
    return encoded.isEmpty() ? dbUser : PasswordCodec::decode(encoded);
}

QString TfrmZZD000::sessionFolder(const QString& programDir)
{
    QString folder = programDir;
    // An unwritable program folder is replaced by GenericDataLocation plus /tvacct, which is
    // created on demand.
    if (!QFileInfo(programDir).isWritable()) {
        // Installed from the package: the launcher leaves TVUpdate.ini here
        // too (tvacct-launch).
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tvacct");
        QDir().mkpath(folder);
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString TfrmZZD000::localIPv4(const QString& hostName)
{
    if (hostName.isEmpty())
        return QString();
    // fromName resolves synchronously, so start-up waits here until the lookup ends.
    const QHostInfo info = QHostInfo::fromName(hostName);
    for (const QHostAddress& address : info.addresses()) {
        bool ok = false;
        const quint32 v4 = address.toIPv4Address(&ok);
        // The address is printed from its 32-bit value, highest byte first: 0x0A000102 gives
        // 10.0.1.2.
        if (ok)
            return QStringLiteral("%1.%2.%3.%4").arg(v4 >> 24).arg((v4 >> 16) & 0xFF).arg((v4 >> 8) & 0xFF).arg(v4 & 0xFF);
    }
    return QString();
}

QString TfrmZZD000::identityRefusal(const QString& loginEmpNo)
{
    if (loginEmpNo.isEmpty())
        return QStringLiteral("데이터베이스 로그인(%1)에 연결된 사원이 없습니다.\n관리자에게 문의하십시오.")
            .arg(Session::dbUser);
    // An employee number that differs from the launcher's, compared exactly, yields the refusal
    // naming the login and both numbers.
    if (loginEmpNo != Session::empNo)
        return QStringLiteral("데이터베이스 로그인(%1)은 사원 %2의 것이므로 사원 %3(으)로 시작할 수 없습니다.\n"
                              "관리자에게 문의하십시오.")
            .arg(Session::dbUser, loginEmpNo, Session::empNo);
    return QString();
}

bool TfrmZZD000::ConnectDatabase()
{
    // An open connection is kept as it is. On the first connect, the project ID is the program
    // that gets announced.
    if (dbsDB.isOpen())
        return true;
    return openConnection(Session::projectId());
}

bool TfrmZZD000::Reconnect(const QString& programId)
{
    // The old session is gone with whatever it had prepared or begun; the
    // driver may have closed the connection already.
    ForgetPreparedStatements();
    // Prepared statements and the open transaction belonged to the dropped session, so they are
    // forgotten before the new session opens.
    SharedTransaction::instance().reset();
    dbsDB.close();
    return openConnection(programId);
}

bool TfrmZZD000::openConnection(const QString& programId)
{
    // After a successful open, the date style is set before anything else runs on the session.
    if (dbsDB.open()) {
        QSqlQuery session(dbsDB);
        // Statements compare dates with 'YYYY-MM-DD' texts.
        session.exec(QStringLiteral("SET datestyle = 'ISO, YMD'"));
        // The server's history of changes names who worked where; who it is
        // the server knows from the login, and the launcher must agree.
        QString refusal;
        try {
            Db::announceSession(programId);
            // identityRefusal receives the employee the server ties to the login. An AppError from
            // either call becomes a refusal carrying its message.
            refusal = identityRefusal(Db::loginEmployee());
        } catch (const AppError& error) {
            refusal = QStringLiteral("데이터베이스와 연결할 수 없습니다.\n\n에러내용:\n") + error.message();
        }
        if (refusal.isEmpty())
            return true;
        ShowError(refusal);
        // A refused session is closed again, so isConnected is false afterwards.
        dbsDB.close();
        return false;
    }
    const ServerErrorEntry entry = Db::entryFrom(dbsDB.lastError());
    // Server messages containing either of these two codes get the too-many-users text; any other
    // failure shows the driver's message.
    if (entry.message.contains(QLatin1String("ORA-00018")) || entry.message.contains(QLatin1String("ORA-00019"))) {
        ShowError(QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\n잠시 후 다시 시도하십시오."));
    } else {
        ShowError(QStringLiteral("데이터베이스와 연결할 수 없습니다.\n\n에러내용:\n") + entry.message);
    }
    return false;
}

void TfrmZZD000::DisconnectDatabase()
{
    // Only an open connection is torn down, so the destructor can call this after a start that
    // never connected.
    if (dbsDB.isOpen()) {
        ForgetPreparedStatements();
        SharedTransaction::instance().reset();
        dbsDB.close();
    }
}

bool TfrmZZD000::isConnected() const
{
    return dbsDB.isOpen();
}
