#pragma once
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

// The data module: the session set-up from the launcher's arguments and the
// one database connection of the process.
class TfrmZZD000 : public QObject {
    Q_OBJECT
public:
    // args: the four launcher arguments (without the program path).
    explicit TfrmZZD000(const QStringList& args, QObject* parent = nullptr);
    ~TfrmZZD000() override;

    static TfrmZZD000* instance();

    bool ConnectDatabase();
    void DisconnectDatabase();
    bool isConnected() const;
    // After the server dropped the session: connects anew through the
    // service (to whichever of its servers takes writes) and tells the
    // server again who works where, in programId. False, with the reason
    // shown, when no server answers.
    bool Reconnect(const QString& programId);
    // Set when the arguments were refused and the program must end.
    bool terminateRequested() const { return m_terminate; }

    // The password the launcher left in TVUpdate.ini, or the user name.
    static QString resolvePassword(const QString& exeDir, const QString& dbUser);
    // First IPv4 address of the host name, or empty when it does not resolve.
    static QString localIPv4(const QString& hostName);
    // Why the session may not start for the launcher's employee when its
    // login belongs to loginEmpNo (empty: to nobody), or empty.
    static QString identityRefusal(const QString& loginEmpNo);
    // The folder of the settings files and the SQL log: the program's own
    // folder, or the user's data folder when the program is installed where
    // he may not write. Ends in '/'.
    static QString sessionFolder(const QString& programDir);

private:
    void DataModuleCreate(const QStringList& args);
    bool openConnection(const QString& programId);

    QSqlDatabase dbsDB;
    bool m_terminate = false;
};
