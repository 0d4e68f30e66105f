// Time of the operating-code import (VAI070 "Excel Import") of large sheets:
// 100,000 rows from a .xlsx (target: under 10 s, progress shown) and 65,000
// rows from a .xls (read in the child process), each in one transaction,
// inserted in batches.
#include "common/Query.h"
#include "common/Session.h"
#include "common/XlsWorkbook.h"
#include "common/XlsxWorkbook.h"
#include "screens/master/VAI070.h"
#include "shell/Application.h"
#include "support/ScreenProbe.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The cells of an operating-code row: code, six level parts, short name, name.
template <typename Book>
void writeRows(Book& book, int rows)
{
    book.text(0, 0, QStringLiteral("계정코드"));
    for (int r = 1; r <= rows; ++r) {
        book.text(r, 0, QString::number(300000 + r - 1));
        for (int level = 0; level < 6; ++level)
            book.text(r, 1 + 2 * level, QStringLiteral("%1").arg((r + level) % 90 + 10));
        book.text(r, 10, QStringLiteral("세부명칭 %1").arg(r));
        book.text(r, 13, QStringLiteral("판관비,급여성경비,급여,본사,세부명칭 %1").arg(r));
    }
}

bool measure(const char* what, const QString& path, int rows)
{
    ScreenProbe<TfrmVAI070> screen;
    screen.show();
    ScriptedDialogs dialogs;
    dialogs.fileNames = {path};
    QElapsedTimer timer;
    timer.start();
    const int imported = screen.importSpreadsheet();
    const qint64 ms = timer.elapsed();
    ExecSql(QStringLiteral("DELETE FROM VX010MS WHERE BU_ACCT_CODE BETWEEN '300000' AND '399999'"));
    if (imported != rows) {
        std::printf("%s import failed: %d rows (%s)\n", what, imported, qPrintable(dialogs.lastText()));
        return false;
    }
    std::printf("%s import: %d rows, %lld bytes, %lld ms%s\n", what, rows, static_cast<long long>(QFileInfo(path).size()),
                static_cast<long long>(ms), rows == 100000 ? " (target < 10000 ms)" : "");
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir dir;
    TestDatabase db;
    Session::exeDir = dir.path() + QLatin1Char('/');

    const QString xlsx = dir.filePath(QStringLiteral("codes.xlsx"));
    {
        Xlsx::Workbook book(xlsx);
        writeRows(book, 100000);
        if (!book.finish())
            return 1;
    }
    const QString xls = dir.filePath(QStringLiteral("codes.xls"));
    {
        Xls::Biff8Workbook book;
        writeRows(book, 65000);
        QFile file(xls);
        if (!file.open(QIODevice::WriteOnly) || file.write(book.compoundDocument(65001, 14)) <= 0)
            return 1;
    }
    const bool ok = measure(".xlsx", xlsx, 100000) && measure(".xls", xls, 65000);
    return ok ? 0 : 1;
}
