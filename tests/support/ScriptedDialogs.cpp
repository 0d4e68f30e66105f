/*
 * Stands in for the application's dialog service for as long as it lives, answering messages,
 * dialogs, file choosers and print set-up from scripted lists and recording each request for the
 * test to inspect.
 */
#include "support/ScriptedDialogs.h"
#include <QFileInfo>
#include <QDialog>
#include <QMessageBox>
#include <QPrinter>

ScriptedDialogs::ScriptedDialogs()
{
    DialogService::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    DialogService::install(nullptr);
}

int ScriptedDialogs::message(QWidget*, const QString& text, const QString& caption, int kind)
{
    shown.append({text, caption, kind});
    // Only questions consume a scripted answer; every other kind is answered Ok.
    if (kind == Question) {
        const bool yes = yesNoAnswers.isEmpty() ? true : yesNoAnswers.takeFirst();
        return yes ? QMessageBox::Yes : QMessageBox::No;
    }
    return QMessageBox::Ok;
}

int ScriptedDialogs::execDialog(QDialog* dialog)
{
    dialogsRun.append(dialog);
    // The result is also set on the dialog, so code that reads result() afterwards sees the
    // scripted answer.
    const int result = onDialog ? onDialog(dialog) : QDialog::Accepted;
    dialog->setResult(result);
    return result;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString&, const QString& fileName, const QString& filter,
                                      QString* selectedFilter)
{
    askedFileNames << fileName;
    offeredFilters << filter;
    const QString answer = fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    // A filter is picked only when a name was chosen; among matching types the last wins, and with
    // no match the proposed filter is left as it was.
    if (selectedFilter && !answer.isEmpty()) {
        const QStringList types = filter.split(QStringLiteral(";;"));
        if (!fileTypes.isEmpty()) {
            const QString wanted = fileTypes.takeFirst();
            for (const QString& type : types)
                if (type == wanted || type.contains(QStringLiteral("(") + wanted + QStringLiteral(")")))
                    *selectedFilter = type;
        } else {
            // For "out.XLSX" the pattern is "(*.xlsx)", matching a type such as "Excel (*.xlsx)".
            const QString suffix = QStringLiteral("(*.") + QFileInfo(answer).suffix().toLower() + QStringLiteral(")");
            for (const QString& type : types)
                if (type.endsWith(suffix))
                    *selectedFilter = type;
        }
    }
    return answer;
}

QString ScriptedDialogs::openFileName(QWidget*, const QString&, const QString& dir, const QString&)
{
    askedFileNames << dir;
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

bool ScriptedDialogs::preparePrinter(QPrinter& printer)
{
    if (printFile.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    return true;
}

bool ScriptedDialogs::openWithDesktop(const QString& path)
{
    openedFiles << path;
    return true;
}

void ScriptedDialogs::clear()
{
    // Clears the records only; scripted answers still queued stay for later requests.
    shown.clear();
    dialogsRun.clear();
    askedFileNames.clear();
    offeredFilters.clear();
    openedFiles.clear();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}
