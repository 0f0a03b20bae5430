// The update notice record (type 6000): the server names a client update;
// the shell's update starter (UI 1503) asks the player or fetches it, only
// from the allowed update host.
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"

namespace {

// The source's text with its terminator.
constexpr std::size_t kSourceSize = 256;

} // namespace

SUpdateNotice& UpdateNotice() {
    static SUpdateNotice s_notice;
    return s_notice;
}

void HandleStringNotice(const CMsgStringNotice& msg) {
    char szSource[kSourceSize] = {};
    if (!msg.GetSource(szSource, sizeof szSource))
        return;
    SUpdateNotice& notice = UpdateNotice();
    notice.strSource = szSource;
    notice.dwValue = msg.GetValue();
    notice.nMode = static_cast<int>(msg.GetMode());
    ++notice.nSerial;
    PostCmdToMainWnd(UICMD_UPDATE_ASK, 0);
}
