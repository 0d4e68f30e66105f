/*
 * Default, interactive implementation of the dialog service: each method opens the real Qt dialog
 * or desktop call and blocks until it returns. A file-local instance is current from start-up.
 * install() swaps in a replacement, and instance() hands callers whichever object is current.
 */
#include "common/DialogService.h"
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

namespace {
DialogService g_interactive;
// Starts at the interactive instance; install(nullptr) points it back here.
DialogService* g_current = &g_interactive;
}  // namespace

int DialogService::message(QWidget* parent, const QString& text, const QString& caption, int kind)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (kind) {
    case Information: box.setIcon(QMessageBox::Information); box.setStandardButtons(QMessageBox::Ok); break;
    case Error: box.setIcon(QMessageBox::Critical); box.setStandardButtons(QMessageBox::Ok); break;
    case Question: box.setIcon(QMessageBox::Question); box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    // Any kind outside the three named cases, Plain included, gets no icon and a single Ok button.
    default: box.setIcon(QMessageBox::NoIcon); box.setStandardButtons(QMessageBox::Ok); break;
    }
    return box.exec();
}

int DialogService::execDialog(QDialog* dialog)
{
    return dialog->exec();
}

QString DialogService::saveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                    const QString& filter, QString* selectedFilter)
{
    // With DontConfirmOverwrite the dialog never asks about replacing an existing file, so a
    // caller that cares must check that itself.
    return QFileDialog::getSaveFileName(parent, caption, fileName, filter, selectedFilter,
                                        QFileDialog::DontConfirmOverwrite);
}

QString DialogService::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

bool DialogService::preparePrinter(QPrinter& printer)
{
    // No printer dialog is shown; the system default printer is used, and a machine without one
    // yields false.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return printer.isValid();
}

bool DialogService::openWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DialogService& DialogService::instance()
{
    return *g_current;
}

void DialogService::install(DialogService* service)
{
    g_current = service ? service : &g_interactive;
}
