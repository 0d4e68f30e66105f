/*
 * Starts the client. It refuses a second instance, sets the font and translations, and shows a
 * splash while the data module connects from the command-line arguments. It then builds the main
 * window, wires the raise request and the reconnect hook, and runs the event loop, with exit code
 * 1 for any failed start.
 */
#include "shell/Startup.h"
#include "common/Messages.h"
#include "common/Reconnect.h"
#include "shell/Application.h"
#include "shell/SingleInstance.h"
#include "shell/V0Main.h"
#include "shell/ZZC010.h"
#include "shell/ZZD000.h"
#include <memory>

int RunClient(int argc, char** argv)
{
    Application app(argc, argv);
    SingleInstance guard(QStringLiteral("talvane_v"));
    // A second copy ends at once with code 0; the guard's raiseRequested signal is what brings the
    // running window forward.
    if (!guard.acquire())
        return 0;

    QApplication::setApplicationName(kAppTitle);
    Application::useClientFont();
    Application::useKoreanTranslations();

    auto splash = std::make_unique<TfrmZZC010>();
    splash->show();
    splash->repaint();
    app.processEvents();

    QStringList args = app.arguments();
    // The program path is dropped so that the data module sees only the four launcher arguments.
    args.removeFirst();
    TfrmZZD000 dataModule(args);
    if (dataModule.terminateRequested() || !dataModule.isConnected())
        return 1;

    std::unique_ptr<TfrmV0Main> mainWindow;
    try {
        mainWindow = std::make_unique<TfrmV0Main>();
    } catch (...) {
        Application::handleError(std::current_exception());
        return 1;
    }
    if (mainWindow->terminateRequested())
        return 1;
    QObject::connect(&guard, &SingleInstance::raiseRequested, mainWindow.get(), [w = mainWindow.get()] {
        // Only the minimized bit is cleared, so a maximized window comes back maximized.
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        w->show();
        w->raise();
        w->activateWindow();
    });
    // A lost connection is offered again, through the service, in the
    // program the user works in.
    Reconnect::install([&dataModule, w = mainWindow.get()] {
        const QString programId = w->activeProgramId();
        if (!dataModule.Reconnect(programId))
            return false;
        w->sessionAnnounced(programId);
        return true;
    });
    mainWindow->showMaximized();
    splash.reset();
    const int code = app.exec();
    // The reconnect hook holds a reference to dataModule, so it is removed before the data module
    // goes out of scope. The main window is then destroyed while the connection is still there.
    Reconnect::install({});
    mainWindow.reset();
    return code;
}
