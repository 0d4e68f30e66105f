// Fuzz target of the .xls importer: any bytes as the file, read the way the
// operating-code import reads it, FreeXL in its child process (built with
// the sanitizers too). What FreeXL does with the file may cost the child,
// never this process: the answer is rows or a refusal (SheetError).
#include "common/SheetImport.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
QTemporaryDir* g_dir = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    new QCoreApplication(*argc, *argv);
    g_dir = new QTemporaryDir(QStringLiteral("/dev/shm/tvfuzz-XXXXXX"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = g_dir->filePath(QStringLiteral("input.xls"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        SheetImport::ReadFirstSheet(path, [](qint64 row, const QStringList& values) {
            if (row < 1 || row > SheetImport::kMaxRows || values.size() > SheetImport::kMaxColumns)
                __builtin_trap();
            return true;
        });
    } catch (const SheetImport::SheetError&) {
    }
    return 0;
}
