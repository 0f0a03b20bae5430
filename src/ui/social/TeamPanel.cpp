/*
 * Keeps the battle lock as a flag and copies it onto the registered buttons, and sends the hero's
 * own team requests. A change made while a panel is hidden may only be stored, and OnShown then
 * brings the buttons into line.
 */
#include "ui/social/TeamPanel.h"

#include "network/msg/MsgTeam.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/social/SocialShared.h"

namespace {
constexpr int MSGBOX_TEAM_LEAVE = 201;
} // namespace

void CTeamPanel::SetBattleLock(bool bLock) {
    m_bBattleLock = bLock;
    if (LockWhileHidden() || IsWindowVisible())
        ApplyBattleLock();
}

void CTeamPanel::OnShown() {
    ApplyBattleLock();
}

void CTeamPanel::ApplyBattleLock() {
    for (CMyYvButton* pButton : m_vecLocked)
        pButton->EnableWindow(!m_bBattleLock);
}

void CTeamPanel::SendHeroTeamAction(int nAction) {
    CMsgTeam msg;
    if (msg.Create(g_objHero.GetID(), nAction))
        msg.Send();
}

void CTeamPanel::AskLeaveTeam() {
    ShowMainMsgBox(MSGBOX_TEAM_LEAVE);
}
