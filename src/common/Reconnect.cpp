/*
 * Recognizes a lost server connection from the native error codes of a ServerError. Once the shell
 * has installed a reconnect function, it asks the user whether to connect again, and asks again
 * after each failed attempt until one succeeds or the user closes the question. Until install has
 * run, or after an empty function is installed, offer shows nothing and returns false.
 */
#include "common/Reconnect.h"
#include "common/AppErrors.h"
#include "common/Db.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include <QMessageBox>
#include <QPushButton>

namespace Reconnect {

namespace {
// Shared by install and offer; it is empty until install runs.
std::function<bool()> g_connectAgain;
}  // namespace

bool isConnectionLost(const std::exception& error)
{
    const auto* server = dynamic_cast<const ServerError*>(&error);
    if (!server)
        return false;
    // One matching entry among the server's entries is enough. An error of any other type never
    // counts as a lost connection.
    for (const ServerErrorEntry& entry : server->entries())
        if (entry.nativeError == 3113 || entry.nativeError == Db::kNotConnected)
            return true;
    return false;
}

bool isConnectionLost(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return isConnectionLost(e);
    } catch (...) {
    }
    return false;
}

void install(std::function<bool()> connectAgain)
{
    g_connectAgain = std::move(connectAgain);
}

bool offer(QWidget* parent)
{
    if (!g_connectAgain)
        return false;
    for (;;) {
        // The box is rebuilt on each pass, so every attempt asks afresh.
        QMessageBox box(parent);
        box.setWindowTitle(kAppTitle);
        box.setIcon(QMessageBox::Question);
        box.setText(QStringLiteral("서버에 다시 연결하시겠습니까?\n"
                                   "다시 연결한 뒤에는 열린 화면마다 조회하여 자료를 새로 읽으십시오."));
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Close);
        box.button(QMessageBox::Retry)->setText(QStringLiteral("다시 연결"));
        box.button(QMessageBox::Close)->setText(QStringLiteral("닫기"));
        box.setDefaultButton(QMessageBox::Retry);
        // Any answer but the Retry button, including closing the window, ends the offer with
        // false.
        if (DialogService::instance().execDialog(&box) != QMessageBox::Retry)
            return false;
        // A failed attempt has shown why; the question comes again.
        if (g_connectAgain())
            return true;
    }
}

}  // namespace Reconnect
