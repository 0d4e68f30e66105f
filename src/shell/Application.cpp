/*
 * Extends QApplication so that an exception thrown while an event is delivered is caught in notify
 * and passed to handleError. handleError prefers the nearest object in the receiver's parent chain
 * that handles its own errors, then an installed handler, then the error dialog. Two static
 * helpers set the client font and the Korean locale and Qt translations.
 */
#include "shell/Application.h"
#include "common/ScreenErrors.h"
#include "common/Transaction.h"
#include "framework/ErrorDlg.h"
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
Application::ErrorHandler g_handler;
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
}

void Application::useClientFont()
{
    QFont font = QApplication::font();
    // NanumGothic comes first, and the former family stays as the fallback when NanumGothic is not
    // installed.
    font.setFamilies({QStringLiteral("NanumGothic"), font.family()});
    QApplication::setFont(font);
}

bool Application::useKoreanTranslations()
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    QLocale::setDefault(korean);
    // The translator is installed once per process. A failed load leaves the pointer null, so a
    // later call tries again, while the default locale is set on every call.
    static QTranslator* qtTexts = nullptr;
    if (qtTexts)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(korean, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    qtTexts = translator;
    return true;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleError(std::current_exception(), receiver);
    }
    // An event whose handler threw counts as not handled.
    return false;
}

void Application::setErrorHandler(ErrorHandler handler)
{
    g_handler = std::move(handler);
}

void Application::handleError(std::exception_ptr error, QObject* receiver)
{
    try {
        // The receiver itself is checked first, then each parent in turn. A null receiver skips
        // straight to the installed handler.
        for (QObject* o = receiver; o; o = o->parent()) {
            if (auto* screen = dynamic_cast<ScreenErrorHandler*>(o)) {
                screen->HandleAppError(error);
                return;
            }
        }
        if (g_handler)
            g_handler(error);
        else
            TFrmError::showError(nullptr, &SharedTransaction::instance(), error);
    } catch (...) {
        // The handler itself failed; nothing is left that could report it.
    }
}
