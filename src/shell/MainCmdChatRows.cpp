// The command rows of the chat: the filter, sounds, the panel and input, the
// chat extension's questions and notices, and links clicked in chat lines.
#include "chatext/ChatExt.h"
#include "feature/Item.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "role/HeroPublishBoard.h"
#include "role/Player.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/WorldClick.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/VentickSink.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace shellshared;

namespace {
// The chat line's sound.
constexpr int SOUND_CHAT_LINE = 40003;

constexpr int MSGBOX_SINK_CHAT = 100;

} // namespace

void COrlentDlg::SetChatCommands() {
    SetCommand(UICMD_SINK_TEXT_ASK, [this](int) {
        const std::string name = VentickSink().GetPendingName();
        SMsgBoxParam param;
        param.nKind = MSGBOX_SINK_CHAT;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_CHAT_FILTER_SET, [this](int nChannel) {
        if (m_bInterfaceCreated)
            m_dlgGameInterface.m_CDlgChatFilter.ShowForChannel(nChannel);
    });
    // A link from a talk line: the command carries the key of the program's
    // own copy, and the link opens only through the web-link gate.
    SetCommand(UICMD_OPEN_LINK, [this](int nKey) {
        std::string link;
        if (TakeUiCmdText(nKey, link) && !link.empty())
            m_webLink.OpenWebLink(link.c_str());
    });
    // The chat extension's newest message gets its icon.
    SetCommand(UICMD_CHAT_PANEL_SYNC, [](int) {
        IChatMgr* pMgr = ChaterInfoMgrQuery();
        std::string name;
        int nKind = 0;
        if (pMgr == nullptr || !pMgr->GetNewestChatter(name, nKind))
            return;
        VentickSink().AddNotify(name.c_str(), pMgr->GetChatterFace(name, nKind), nKind);
    });
    // The private chat icon named by the hero's notice stops blinking.
    SetCommand(UICMD_CHAT_SINK_NOTICE, [](int) {
        const char* pszNotice = HeroPublishBoard().GetPublishText();
        VentickSink().SetPrivateIconFrame(pszNotice != nullptr ? pszNotice : "", 0);
    });
    SetCommand(UICMD_CHAT_SOUND, [](int) { MsgBoxHost()->PlayEffectSound(SOUND_CHAT_LINE); });
    SetCommand(UICMD_CHAT_REFRESH, [this](int) { m_chatPanelSwitch.Refresh(); });
    SetCommand(UICMD_CHAT_INPUT_FOCUS,
               [this](int) { m_dlgGameInterface.m_CDlgChatInput.FocusEdit(); });
}
