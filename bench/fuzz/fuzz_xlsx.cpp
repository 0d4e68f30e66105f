// Fuzz target of the .xlsx importer: any bytes as the workbook, read the
// way the operating-code import reads it. A refusal (SheetError) is the
// expected answer to a damaged file; anything else the sanitizers or
// libFuzzer see (a crash, a leak, a read out of bounds, a hang, memory beyond
// the limit) is a finding.
#include "common/SheetImport.h"
#include <QBuffer>
#include <QCoreApplication>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    qint64 cells = 0;
    try {
        SheetImport::ReadXlsx(
            &buffer, QStringLiteral("fuzz.xlsx"),
            [&](qint64 row, const QStringList& values) {
                if (row < 1 || row > SheetImport::kMaxRows || values.size() > SheetImport::kMaxColumns)
                    __builtin_trap();
                cells += values.size();
                return true;
            },
            [](qint64, qint64) { return true; });
    } catch (const SheetImport::SheetError&) {
    }
    return 0;
}
