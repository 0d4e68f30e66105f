#pragma once
#include <QString>
#include <exception>
#include <functional>

class QWidget;

// When the server drops the connection (it stopped, or a standby took over
// from it), the user may connect again instead of closing the program. The
// shell installs how the session connects; whoever has shown the
// lost-connection message offers it.
namespace Reconnect {

// The connection to the server is gone (ORA-03113 or ORA-03114).
bool isConnectionLost(std::exception_ptr error);
bool isConnectionLost(const std::exception& error);

// How the session connects again (the data module's reconnection); true
// when it is connected. An empty function withdraws the offer.
void install(std::function<bool()> connectAgain);

// Asks whether to connect again ("다시 연결" or "닫기") and does so, asking
// again after a failed attempt. True when the connection is back; the open
// screens read the server anew at their next search.
bool offer(QWidget* parent);

// What a screen says of work the lost connection kept from the server.
inline const QString kUnsavedKept = QStringLiteral("입력한 내용은 저장되지 않았습니다.\n"
                                                   "화면에 그대로 있으니 확인한 뒤 다시 저장하십시오.");

}  // namespace Reconnect
