/*
 * Runs the hero's sword flight on the server's word: a request only sends a message, and the state
 * changes when OnReply brings the confirmation and calls OnTakeOff or OnLanding. In between,
 * Process counts the seconds of flight and cool-down and shows the landing effect near the end.
 * Flight seconds reaching zero do not clear the flying flag here; the landing reply does that
 * through OnLanding.
 */
#include "role/RideSwordFly.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Newbie.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgRideFly.h"
#include "role/Hero.h"
#include "role/RoleBattleView.h"

namespace {

constexpr const char* EFFECT_LANDING = "fly_landing";
constexpr DWORD FLY_TICK = 1000;
constexpr std::uint32_t FLY_COOL_DOWN = 3;
// The hero stands in a special region.
constexpr DWORD ROLESTATUS_SPECIAL = 0x400;
constexpr std::uint32_t TEXT_LANDING_HINT = 251396;

} // namespace

// A type ending in 1 gives 5 seconds. The digits 4 to 9 give 0, which means no warning at all.
int GetLandingWarningSeconds(std::uint32_t idWeaponType) {
    switch (idWeaponType % 10) {
    case 0:
        return 3;
    case 1:
        return 5;
    case 2:
    case 3:
        return 10;
    default:
        return 0;
    }
}

CRideSwordFly::CRideSwordFly() = default;

CRideSwordFly::~CRideSwordFly() = default;

void CRideSwordFly::Reset() {
    m_bFlying = 0;
    m_nFlyTime = 0;
    m_nCoolDown = 0;
    m_dwTick = timeGetTime();
}

void CRideSwordFly::Process() {
    const DWORD now = timeGetTime();
    // Zero stands for a tick not started yet. Counting from zero instead would look like a long
    // backlog and take a second off in every frame.
    if (m_dwTick == 0)
        m_dwTick = now;
    // One step per frame: missed seconds are caught up a frame at a time.
    if (static_cast<std::int32_t>(now - (m_dwTick + FLY_TICK)) >= 0) {
        // The counters are unsigned, so they are tested before each step; one step below zero
        // would wrap to a huge number.
        if (m_nFlyTime > 0)
            --m_nFlyTime;
        if (m_nCoolDown > 0)
            --m_nCoolDown;
        // Moves on by one second instead of jumping to now, so no time is lost: with the tick at
        // 5000 and now at 7300 it becomes 6000, then 7000 in the next frame.
        m_dwTick += FLY_TICK;
        PostCmdToMainWnd(UICMD_SKILL_BAR_STATE, 0);
    }
    UpdateLandingWarning();
}

void CRideSwordFly::UpdateLandingWarning() {
    const CItem* pWeapon = g_objHero.GetWeapon();
    if (m_nFlyTime == 0 || pWeapon == nullptr)
        return;
    const int nWarn = GetLandingWarningSeconds(pWeapon->GetType());
    // The comparison is strict: a weapon with a 5 second warning shows it from 4 seconds left. The
    // effect test stops it being added every frame.
    if (m_nFlyTime < static_cast<std::uint32_t>(nWarn) && !g_objHero.TestEffect(EFFECT_LANDING))
        g_objHero.AddEffect(EFFECT_LANDING);
}

bool CRideSwordFly::IsFlyProfession() const {
    return g_objHero.GetProfession() / 10 == 1;
}

bool CRideSwordFly::CanFly() const {
    if (g_objHero.TestStatus(ROLESTATUS_SPECIAL, 0))
        return false;
    if (RoleBattleView().IsActive())
        return false;
    return m_nCoolDown == 0 && IsFlyProfession() && m_bFlying == 0 && g_objHero.GetMount() == 0 &&
           g_objHero.GetWeapon() != nullptr;
}

int CRideSwordFly::RequestTakeOff() {
    CMsgRideFly msg;
    return msg.Create(RIDEFLY_TAKEOFF) && msg.Send() ? 1 : 0;
}

int CRideSwordFly::RequestLanding() {
    CMsgRideFly msg;
    return msg.Create(RIDEFLY_LANDING) && msg.Send() ? 1 : 0;
}

void CRideSwordFly::OnTakeOff() {
    g_objHero.SetPoseHold(1);
    g_objHero.SetSpecialMount(1);
    m_bFlying = 1;
    // Stops the first Phantling found following and then leaves the loop, so one at most is told.
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i) {
        CPhantling* pPhantling = g_objHero.GetPhantlingByIndex(i);
        if (pPhantling == nullptr || pPhantling->m_bFollowing == 0)
            continue;
        CMsgPhantlingAction msg;
        if (msg.Create(pPhantling->GetID(), PHANTLINGACTION_STOP_WALK))
            msg.Send();
        // Cleared even when the message could not be made or sent.
        pPhantling->m_bFollowing = 0;
        break;
    }
}

void CRideSwordFly::OnLanding() {
    g_objHero.DelEffect(EFFECT_LANDING);
    g_objHero.SetPoseHold(0);
    g_objHero.SetSpecialMount(0);
    m_bFlying = 0;
    CNewbie* pNewbie = g_objHero.GetNewbie();
    // The hint flag is cleared before the text is shown, so later landings stay silent unless it
    // is set again.
    if (pNewbie != nullptr && pNewbie->GetLandingHint() != 0) {
        pNewbie->SetLandingHint(0);
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_LANDING_HINT), CHAT_CHANNEL_HINT_SECOND);
    }
}

void CRideSwordFly::OnReply(int nKind, std::uint32_t dwFlyTime) {
    IGamemap* pMap = QueryDefaultGamemap();
    if (nKind == RIDEFLY_TAKEOFF) {
        OnTakeOff();
        m_nFlyTime = dwFlyTime;
        if (pMap)
            pMap->SetHeroLanded(0);
    } else if (nKind == RIDEFLY_LANDING) {
        OnLanding();
        m_nCoolDown = FLY_COOL_DOWN;
        if (pMap)
            pMap->SetHeroLanded(1);
    }
}

// ---------------------------------------------------------------------------
// The XP skill bar's actions.

void CHero::SendAction118() {
    SendBareAction(actionXpSkill118, 0);
    // Cleared whatever became of the send.
    m_bAction118Pending = 0;
}

void CHero::SendFlyAction120() {
    if (TestStatus(ROLESTATUS_FLYING, 0))
        SendBareAction(actionFlySkill120, 0);
}
