// The last rows of the command table: the away-training question, the chat
// extension's questions and icons, the exam button, the XP skill bar's place
// and another player's Phantlings that the hero observes.
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "network/NetMsg.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int MSGBOX_LAST_AFK_SETTLE = 28;
constexpr std::uint32_t TEXT_LAST_AFK_HOURS = 11015;
constexpr int MSGBOX_LAST_SINK_CHAT = 100;
constexpr std::uint32_t LAST_AFK_MINUTES_PER_HOUR = 60;

// A cached record of another player's Phantling written into a Phantling;
// false when the cache holds nothing usable for the id.
bool LastFillFromCache(std::uint32_t idPhantling, CPhantling& phantling) {
    const COtherPet* pCache = g_objHero.GetOtherPet();
    const std::vector<std::uint8_t>* pRecord =
        pCache != nullptr ? pCache->FindRecord(idPhantling) : nullptr;
    if (pRecord == nullptr || pRecord->empty())
        return false;
    std::unique_ptr<CNetMsg> pMsg(CreateMsg(reinterpret_cast<const char*>(pRecord->data()),
                                            static_cast<unsigned>(pRecord->size())));
    const auto* pInfo = dynamic_cast<const CMsgPhantlingInfo*>(pMsg.get());
    if (pInfo == nullptr) {
        LogMsg("Observed Phantling %u: the cached record is not a Phantling description.",
               static_cast<unsigned>(idPhantling));
        return false;
    }
    FillPhantling(*pInfo, phantling);
    phantling.m_id = idPhantling;
    return true;
}

bool LastHasCached(std::uint32_t idPhantling) {
    const COtherPet* pCache = g_objHero.GetOtherPet();
    return pCache != nullptr && pCache->FindRecord(idPhantling) != nullptr;
}

} // namespace

void COrlentDlg::SetLastRowCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;

    // ---- Questions. ----
    SetCommand(UICMD_AFK_SETTLE_ASK, [this](int) {
        const std::uint32_t nHours = g_objHero.GetAwayTrainingValue() / LAST_AFK_MINUTES_PER_HOUR;
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_LAST_AFK_HOURS), static_cast<int>(nHours));
        SMsgBoxParam param;
        param.nKind = MSGBOX_LAST_AFK_SETTLE;
        param.pszText = szText;
        // The box's own line for the kind is the settlement's; this question
        // tells the hours instead.
        if (m_dlgMsgBox.ShowMsgBox(param) != 0)
            m_dlgMsgBox.Text().SetWindowTextA(szText);
    });
    SetCommand(UICMD_SINK_TEXT_ASK, [this](int) {
        const std::string name = VentickSink().GetPendingName();
        SMsgBoxParam param;
        param.nKind = MSGBOX_LAST_SINK_CHAT;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    // The private chat icon named by the hero's notice stops blinking.
    SetCommand(UICMD_CHAT_SINK_NOTICE, [](int) {
        const char* pszNotice = g_objHero.GetPublishText();
        VentickSink().SetPrivateIconFrame(pszNotice != nullptr ? pszNotice : "", 0);
    });

    // ---- The exam button and the XP skill bar. ----
    for (int nCmd : {UICMD_EXAM_BUTTON_A, UICMD_EXAM_BUTTON_B})
        SetCommand(static_cast<std::uint32_t>(nCmd), [this, nCmd](int) {
            m_nExamButtonCmd = nCmd;
            m_dlgMainButtons.ShowButton(MAINBTN_EXAM, true);
        });
    SetCommand(UICMD_INTERFACE_LAYOUT, [&ui](int) { ui.ResetXpSkillBar(); });

    // ---- Another player's Phantlings. ----
    // A description arrived for the cache ({Phantling id, time}): the first
    // observed Phantling takes it while the host observes.
    SetCommand(UICMD_OBSERVE_PHANTLING_UPDATE, [&ui](int nKey) {
        CDlgPhantlingHost& host = ui.m_CDlgPhantlingHost;
        if (!host.IsObserveMode())
            return;
        std::uint32_t idPhantling = 0, dwTime = 0;
        if (!TakeUiCmdPair(nKey, idPhantling, dwTime))
            return;
        CPhantling* pFirst = g_objHero.GetObservedPhantlingByIndex(0);
        if (pFirst == nullptr || !LastHasCached(idPhantling))
            return;
        if (idPhantling != 0 && pFirst->m_id != idPhantling)
            return;
        const std::uint32_t idFirst = pFirst->m_id;
        if (!LastFillFromCache(idPhantling, *pFirst))
            return;
        pFirst->m_id = idFirst;
        host.ClearEditLineup();
        host.SelectPhantling(idFirst);
        host.ShowDialog(5);
    });
    // A page asks to look at one ({owner id, Phantling id}): it becomes the
    // only observed Phantling.
    SetCommand(UICMD_OBSERVE_PHANTLING, [this, &ui](int nKey) {
        CDlgPhantlingHost& host = ui.m_CDlgPhantlingHost;
        m_dlgEquipView.ShowDialog(false);
        host.ShowDialog(0);
        std::uint32_t idOwner = 0, idPhantling = 0;
        if (!TakeUiCmdPair(nKey, idOwner, idPhantling))
            return;
        g_objHero.ClearObservedPhantlings(1);
        host.SetObserveMode(true);
        auto pCopy = std::unique_ptr<CPhantling>(new (std::nothrow) CPhantling);
        if (!pCopy || !LastFillFromCache(idPhantling, *pCopy)) {
            LogMsg("Observed Phantling %u of %u: not in the cache.",
                   static_cast<unsigned>(idPhantling), static_cast<unsigned>(idOwner));
            return;
        }
        g_objHero.AddObservedPhantling(std::move(pCopy));
        if (host.GetEditLineupSlot() == 0)
            return;
        host.ClearEditLineup();
        host.SelectPhantling(idPhantling);
        host.ShowDialog(5);
    });
}
