#include "ui/phantling/DlgPhantlingLineupEx.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Safeguard.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgPhantlingAction.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPhantlingHost.h"

namespace {

constexpr std::uint32_t TEXT_GUARD_NONE_CHOSEN = 201155;
// The guard places' set and release actions of the Phantling action record.
constexpr int GUARD_SET[2] = {10, 12};
constexpr int GUARD_RELEASE[2] = {11, 13};

CDlgPhantlingHost* Host() {
    CDlgGameInterface* pUi = CBattleUI::Instance().GetGameInterface();
    return pUi != nullptr ? &pUi->m_CDlgPhantlingHost : nullptr;
}

void SendGuardAction(std::uint32_t idPhantling, int nAction) {
    CMsgPhantlingAction msg;
    if (msg.Create(idPhantling, nAction))
        msg.Send();
}

} // namespace

void CDlgPhantlingLineupEx::DoDataExchange() {
    DDX_Control(CDlgPhantlingLineup::IDC_TITLE, m_stcTitle);
    DDX_Control(CDlgPhantlingLineup::IDC_HELP, m_btnHelp);
    DDX_Control(CDlgPhantlingLineup::IDC_CLOSE, m_btnClose);
    DDX_Control(CDlgPhantlingLineup::IDC_SUMMON, m_btnConfirm);
    DDX_Control(CDlgPhantlingLineup::IDC_CANCEL, m_btnCancel);
    for (unsigned i = 0; i < kGroups; ++i)
        DDX_Control(IDC_TAB1 + i, m_imgTab[i]);
    m_slotLeader.Bind(*this, CDlgPhantlingLineup::IDC_LEADER, CDlgPhantlingLineup::IDC_LIFE_LEADER);
    m_slotDeputy[0].Bind(*this, CDlgPhantlingLineup::IDC_DEPUTY1,
                         CDlgPhantlingLineup::IDC_LIFE_DEPUTY1);
    m_slotDeputy[1].Bind(*this, CDlgPhantlingLineup::IDC_DEPUTY2,
                         CDlgPhantlingLineup::IDC_LIFE_DEPUTY2);
    for (unsigned k = 0; k < kAdvisors; ++k)
        m_slotAdvisor[k].Bind(*this, IDC_ADVISOR1 + 9 * k, IDC_LIFE_ADVISOR1 + k);
    for (unsigned k = 0; k < kFollowers; ++k)
        m_slotFollower[k].Bind(*this, CDlgPhantlingLineup::IDC_FOLLOWER1 + 9 * k,
                               CDlgPhantlingLineup::IDC_LIFE_FOLLOWER1 + k);
}

void CDlgPhantlingLineupEx::MessageMap() {
    PushMsgMap(WM_COMMAND, CDlgPhantlingLineup::IDC_HELP,
               [] { PostMainDlgCmd(UICMD_HELP, static_cast<int>(IDD)); });
    PushMsgMap(WM_COMMAND, CDlgPhantlingLineup::IDC_CLOSE, [this] { ShowDialog(0); });
    PushMsgMap(WM_COMMAND, CDlgPhantlingLineup::IDC_CANCEL, [this] { ShowDialog(0); });
    PushMsgMap(WM_COMMAND, CDlgPhantlingLineup::IDC_SUMMON, [this] { OnConfirm(); });
    for (int i = 0; i < kGroups; ++i)
        PushMsgMap(WM_COMMAND, IDC_TAB1 + static_cast<unsigned>(i), [this, i] { SelectGroup(i); });
}

int CDlgPhantlingLineupEx::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddCtrl(&m_stcTitle, true);
    AddCtrl(&m_btnHelp, true);
    m_btnHelp.SetWindowTextA("Help");
    AddCtrl(&m_btnClose, true);
    m_btnClose.SetWindowTextA("Close");
    AddCtrl(&m_btnConfirm, true);
    m_btnConfirm.SetWindowTextA("Summon");
    AddCtrl(&m_btnCancel, true);
    m_btnCancel.SetWindowTextA("Cancel");
    for (CMyYvImage& tab : m_imgTab)
        AddCtrl(&tab, true);
    auto addSlot = [this](SLineupSlot& slot) {
        slot.portrait.InitPicture(nullptr, lineup::PICTYPE_MAGIC, 0, -1);
        slot.lifeBar.InitPicture(nullptr, lineup::PICTYPE_BAR, 0, -1);
        for (CMyYvImage* p : slot.Controls())
            AddCtrl(p, true);
    };
    addSlot(m_slotLeader);
    for (SLineupSlot& slot : m_slotDeputy)
        addSlot(slot);
    for (SLineupSlot& slot : m_slotAdvisor)
        addSlot(slot);
    for (SLineupSlot& slot : m_slotFollower)
        addSlot(slot);
    SelectGroup(0);
    return 1;
}

LRESULT CDlgPhantlingLineupEx::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        // Opened over the battle's and the main screen's windows, it takes
        // the clicks on its place.
        if (wParam != 0) {
            BringWindowToTop();
            Refresh();
        } else {
            m_idSelected = 0;
        }
    }
    // A press anywhere picks the Phantling under the cursor; on a portrait
    // the press reaches the window as the image's command.
    if (msg == WM_LBUTTONDOWN || msg == WM_COMMAND)
        SelectUnderCursor();
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgPhantlingLineupEx::SelectGroup(int nGroup) {
    for (int i = 0; i < kGroups; ++i)
        m_imgTab[i].SetFrame(i == nGroup ? 1 : 0);
    m_nGroup = nGroup;
    Refresh();
}

void CDlgPhantlingLineupEx::Refresh() {
    CMyYvDialog::Refresh();
    const CDlgPhantlingHost* pHost = Host();
    if (GetSafeHwnd() == nullptr || pHost == nullptr)
        return;
    constexpr lineup::ELook kLook = lineup::ELook::Guard;
    lineup::FillSlot(m_slotLeader, g_objHero.GetPhantling(pHost->GetLeader()), *pHost, kLook);
    for (int i = 0; i < kDeputies; ++i)
        lineup::FillSlot(m_slotDeputy[i], g_objHero.GetPhantling(pHost->GetDeputies()[i]), *pHost,
                         kLook);
    for (int i = 0; i < kAdvisors; ++i)
        lineup::FillSlot(m_slotAdvisor[i], g_objHero.GetPhantling(pHost->GetAdvisors()[i]), *pHost,
                         kLook);
    if (m_nGroup < 0 || m_nGroup >= kGroups)
        return;
    const auto& group = pHost->GetFollowerGroup(m_nGroup);
    for (int i = 0; i < kFollowers; ++i)
        lineup::FillSlot(m_slotFollower[i], g_objHero.GetPhantling(group[i]), *pHost, kLook);
}

std::vector<std::pair<std::uint32_t, CMyYvImage*>> CDlgPhantlingLineupEx::PortraitMap() {
    std::vector<std::pair<std::uint32_t, CMyYvImage*>> map;
    const CDlgPhantlingHost* pHost = Host();
    if (pHost == nullptr)
        return map;
    auto add = [&map](std::uint32_t id, SLineupSlot& slot) {
        if (id != 0)
            map.emplace_back(id, &slot.portrait);
    };
    add(pHost->GetLeader(), m_slotLeader);
    for (int i = 0; i < kDeputies; ++i)
        add(pHost->GetDeputies()[i], m_slotDeputy[i]);
    for (int i = 0; i < kAdvisors; ++i)
        add(pHost->GetAdvisors()[i], m_slotAdvisor[i]);
    if (m_nGroup >= 0 && m_nGroup < kGroups) {
        const auto& group = pHost->GetFollowerGroup(m_nGroup);
        for (int i = 0; i < kFollowers; ++i)
            add(group[i], m_slotFollower[i]);
    }
    return map;
}

int CDlgPhantlingLineupEx::Show() {
    const int nShown = CMyYvDialog::Show();
    if (IsWindowVisible()) {
        const auto map = PortraitMap();
        lineup::ShowFallenMarks(map, nullptr);
        lineup::ShowHoverTip(map);
    }
    return nShown;
}

void CDlgPhantlingLineupEx::SelectUnderCursor() {
    POINT pt{};
    if (GetSafeHwnd() == nullptr || !lineup::CursorPos(pt))
        return;
    const auto map = PortraitMap();
    for (const auto& [id, pPortrait] : map) {
        if (!lineup::Contains(*pPortrait, pt))
            continue;
        if (id == m_idSelected)
            return;
        m_idSelected = id;
        for (const auto& entry : map)
            entry.second->DeleteEffect("PetSelect");
        pPortrait->AddEffect("PetSelect");
        return;
    }
}

void CDlgPhantlingLineupEx::OnConfirm() {
    if (m_idSelected == 0) {
        if (const char* psz = GameDataSetQuery()->GetStr(TEXT_GUARD_NONE_CHOSEN))
            g_objChatMsgList.AddMsg(psz, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED, 0, 0);
        return;
    }
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    if (pGuard != nullptr && (m_nMode == 0 || m_nMode == 1)) {
        // The server hears of the old guard's release even for an empty place.
        SendGuardAction(pGuard->GetGuard(m_nMode), GUARD_RELEASE[m_nMode]);
        SendGuardAction(m_idSelected, GUARD_SET[m_nMode]);
        pGuard->SetGuard(m_nMode, m_idSelected);
        PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
    }
    ShowDialog(0);
}
