/*
 * Lets the player pick a Phantling from the line-up and makes it one of the hero's two guards.
 * OpenForGuard sets m_nMode, a press sets the selection through the base class, and OnConfirm
 * sends the change to the server and stores it in the hero's safeguard. The tabs change m_nGroup,
 * which ShownGroup hands to the base class.
 */
#include "ui/phantling/DlgPhantlingLineupEx.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Safeguard.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgPhantlingAction.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"

namespace {

constexpr std::uint32_t TEXT_GUARD_NONE_CHOSEN = 201155;
// The guard places' set and release actions of the Phantling action record.
constexpr int GUARD_SET[2] = {10, 12};
// Both tables are indexed by m_nMode: the second place, mode 1, releases with 13 and sets with 12.
constexpr int GUARD_RELEASE[2] = {11, 13};

void SendGuardAction(std::uint32_t idPhantling, int nAction) {
    CMsgPhantlingAction msg;
    if (msg.Create(idPhantling, nAction))
        msg.Send();
}

} // namespace

void CDlgPhantlingLineupEx::DoDataExchange() {
    CLineupDialog::DoDataExchange();
    for (unsigned i = 0; i < kGroups; ++i)
        DDX_Control(IDC_TAB1 + i, m_imgTab[i]);
    // Each advisor owns a block of nine control ids, but a single life id: advisor 2 starts at
    // 3359 + 18 = 3377 and takes life id 3490.
    for (unsigned k = 0; k < kAdvisors; ++k)
        m_slotAdvisor[k].Bind(*this, IDC_ADVISOR1 + 9 * k, IDC_LIFE_ADVISOR1 + k);
}

void CDlgPhantlingLineupEx::MessageMap() {
    CLineupDialog::MessageMap();
    for (int i = 0; i < kGroups; ++i)
        PushMsgMap(WM_COMMAND, IDC_TAB1 + static_cast<unsigned>(i), [this, i] { SelectGroup(i); });
}

void CDlgPhantlingLineupEx::AddOwnControls() {
    AddShown(m_imgTab);
}

int CDlgPhantlingLineupEx::OnInitDialog() {
    CLineupDialog::OnInitDialog();
    SelectGroup(0);
    return 1;
}

LRESULT CDlgPhantlingLineupEx::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A press anywhere picks the Phantling under the cursor; on a portrait
    // the press reaches the window as the image's command.
    if (msg == WM_LBUTTONDOWN)
        SelectUnderCursor();
    return CLineupDialog::WindowProc(msg, wParam, lParam);
}

void CDlgPhantlingLineupEx::SelectGroup(int nGroup) {
    for (int i = 0; i < kGroups; ++i)
        m_imgTab[i].SetFrame(i == nGroup ? 1 : 0);
    m_nGroup = nGroup;
    Refresh();
}

void CDlgPhantlingLineupEx::OnConfirm() {
    // With nothing chosen the window stays open, so the player can still pick.
    if (m_idSelected == 0) {
        if (const char* psz = GameDataSetQuery()->GetStr(TEXT_GUARD_NONE_CHOSEN))
            g_objChatMsgList.AddMsg(psz, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED, 0, 0);
        return;
    }
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    // The mode check also keeps the index inside the two-entry action tables.
    if (pGuard != nullptr && (m_nMode == 0 || m_nMode == 1)) {
        // The server hears of the old guard's release even for an empty place.
        SendGuardAction(pGuard->GetGuard(m_nMode), GUARD_RELEASE[m_nMode]);
        SendGuardAction(m_idSelected, GUARD_SET[m_nMode]);
        // Stored after the release message, which needs the old guard's id from GetGuard.
        pGuard->SetGuard(m_nMode, m_idSelected);
        PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
    }
    ShowDialog(0);
}
