#pragma once
#include "support/TestDb.h"
#include <QString>
#include <QTemporaryDir>

// What a benchmark's process sets up before its work: the session's files
// in a folder of its own and figures printed as they come, then its
// database (a fresh copy of the template, or for a desk process the
// benchmark's database, signed in as the desk's employee).
class BenchFiles {
protected:
    BenchFiles();

private:
    QTemporaryDir m_files;
};

class BenchSession : private BenchFiles {
public:
    BenchSession() = default;
    BenchSession(const QString& existing, const QString& empNo) : db(existing, empNo) {}

    TestDatabase db;
};
