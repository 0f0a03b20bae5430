// The hero's frame: displayed life and mana, the periodic jobs, the team
// suggestions and region triggers; and what the hero does when its status
// word or level changes.
#include "feature/RoleSex.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

#include "feature/ChatMsgList.h"
#include "feature/Safeguard.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgItem.h"
#include "role/Dummy.h"
#include "role/PlayerWorld.h"
#include "role/RideSwordFly.h"
#include "role/RoleBattleView.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdint>

namespace {

// The two notice bits are told in the chat only when they change. SetStatus compares the old word
// with the new one, so a bit that stays set adds no line: 0 to 0x4000 gives the "on" text, 0x4000
// to 0 the "off" text.
constexpr DWORD STATUS_NOTICE_A = 0x4000;
constexpr DWORD STATUS_NOTICE_B = 0x8000;

constexpr std::uint32_t TEXT_LEVEL_UP = 100035;
constexpr std::uint32_t TEXT_NOTICE_A_ON = 100153;
constexpr std::uint32_t TEXT_NOTICE_B_ON = 100154;
constexpr std::uint32_t TEXT_NOTICE_A_OFF = 100155;
constexpr std::uint32_t TEXT_NOTICE_B_OFF = 100156;
constexpr std::uint32_t TEXT_LUCKY_BEGIN = 10479;
constexpr std::uint32_t TEXT_LUCKY_ON = 10478;
constexpr std::uint32_t TEXT_TEAM_INVITED = 250220;
constexpr std::uint32_t TEXT_TEAM_APPLIED = 250219;

// Times here are in milliseconds: the lucky time stops growing at two hours, the idle delay is 30
// seconds, team checks are a minute apart, and the same role is asked again after 15 minutes at
// the earliest.
constexpr DWORD LUCKY_TIME_MAX = 7200000;
constexpr DWORD IDLE_TRANSFORM_DELAY = 30000;
constexpr DWORD TEAM_CHECK_INTERVAL = 60000;
constexpr DWORD TEAM_NOTICE_REPEAT = 900000;
constexpr int TEAM_MEMBER_CAP = 5;
// A bit of the map type, tested with a mask, so other bits of the type may be set beside it.
constexpr int MAP_TYPE_NO_TEAM_NOTICE = 0x10;
constexpr int REGION_MODE_TRIGGERS = 100;
constexpr int LIFE_STEPS = 80;
constexpr int LUCKY_POSE_RANGE = 3;
// The protected values of the life as the server sent it and as shown.
constexpr int PROTECTED_LIFE = 1;
constexpr int PROTECTED_SHOWN_LIFE = 15;
// The ten-second count-down of a special region: its owner and where it
// stands, from the right and bottom edges of the screen.
constexpr int REGION_COUNTER_OWNER = 1;
constexpr int REGION_COUNTER_START = 10;
constexpr DWORD REGION_COUNTER_INTERVAL = 1000;
constexpr int REGION_COUNTER_RIGHT = 120;
constexpr int REGION_COUNTER_BOTTOM = 280;

// A shown value moves up towards the real one by a 80th of the maximum (at
// least 1) per frame and drops to it at once.
int StepShown(int nShown, int nReal, int nMax) {
    // With a maximum of 800 the step is 10: 100 shown against 500 real becomes 110, and 495
    // becomes 500 because std::min stops any overshoot. Below a maximum of 80 the division would
    // give 0 and the shown value would never move, hence the step of 1.
    if (nShown < nReal)
        return std::min(nReal, nShown + (nMax >= LIFE_STEPS ? nMax / LIFE_STEPS : 1));
    if (nShown > nReal)
        return nReal;
    return nShown;
}

// The pose the hero copies from a lucky role next to it.
int LuckyPoseOf(int nAction) {
    // Actions 1 to 8, 190 and 225 are copied unchanged, while 231 is turned into 230 and 271 into
    // 270. Any other action gives 0, which SetStatus hands on to DoAction as it is.
    if ((nAction >= 1 && nAction <= 8) || nAction == 190 || nAction == 225)
        return nAction;
    if (nAction == 230 || nAction == 231)
        return 230;
    if (nAction == 270 || nAction == 271)
        return 270;
    return 0;
}

bool IsSuggestablePlayerId(OBJID id) {
    return IsPlayerId(id) && id != ID_COMPANION;
}

} // namespace

// ---------------------------------------------------------------------------
// The frame.

int CHero::Process() {
    // The search mode is set anew each frame, before the base class runs its own. It is 0 only
    // while the hero is move-locked outside the special region status.
    PlayerWorld().SetAutoRunSearchMode(
        IsMoveLocked() && !TestStatus(ROLESTATUS_SPECIAL_REGION, 0) ? 0 : 1);
    UpdateBattleMarks();
    CPlayer::Process();
    UpdateTeamView();
    ProcessPreviewDummies();
    CheckRegionTime();
    RequestMapChange();
    CheckNameLookup();
    UpdatePlacementPreview();
    UpdateIdleTransformed();
    CheckCountdown();
    CheckItemTick();
    CheckEnterEffect();
    UpdateLuckyTime();
    StepShownLife();
    SetRandomFill(static_cast<int>(RandomBelow(2147483647u, false)));
    StepShownMana();
    // The check time does not move while the battle view is active, so a check that fell due
    // meanwhile runs on the first frame after it.
    if (!RoleBattleView().IsActive())
        CheckTeamSuggestions();
    UpdateBattleEntry();
    CheckRegionTrigger();
    // Integer division: professions 10 to 19 pass.
    if (GetProfession() / 10 == 1 && GetRideSwordFly() != nullptr)
        GetRideSwordFly()->Process();
    ProcessCounters();
    return 0;
}

// Only the shown life is written back; the real one is read and left alone.
void CHero::StepShownLife() {
    const int nShown =
        StepShown(GetAttrib(PROTECTED_SHOWN_LIFE), GetAttrib(PROTECTED_LIFE), GetMaxLife());
    SetProtectedValue(PROTECTED_SHOWN_LIFE, nShown);
}

// Both values are read before any key changes, and each holder is written again straight after its
// SetKey. Keep that order, so that no read falls between a new key and the value stored under it.
void CHero::StepShownMana() {
    const int nMana = GetMana();
    const int nShown = StepShown(GetShownMana(), nMana, GetMaxMana());
    // Both holders get fresh keys every frame, so neither value sits under
    // one key for long.
    std::uint32_t key[4];
    for (std::uint32_t& k : key)
        k = RandomBelow(0x7FFFFFFF, false);
    m_shownMana.SetKey(key, 128);
    SetShownMana(nShown);
    // A second draw, so the mana holder does not reuse the key words just given to the shown mana.
    for (std::uint32_t& k : key)
        k = RandomBelow(0x7FFFFFFF, false);
    m_mana.SetKey(key, 128);
    SetMana(nMana);
}

void CHero::CheckTeamSuggestions() {
    const DWORD now = timeGetTime();
    // The first call only starts the clock, so the first real check comes a full minute later.
    if (!m_bTeamCheckStarted) {
        m_bTeamCheckStarted = 1;
        m_dwTeamCheckTime = now;
    }
    // Unsigned subtraction stays right when timeGetTime wraps round: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (now - m_dwTeamCheckTime < TEAM_CHECK_INTERVAL)
        return;
    IGamemap* pMap = GetGameMap();
    // This return leaves the check time alone, so on such a map the test is repeated each frame
    // and the check runs as soon as the map allows it.
    if (pMap == nullptr || (pMap->GetMapType() & MAP_TYPE_NO_TEAM_NOTICE))
        return;

    IPlayerWorld& world = PlayerWorld();
    const int nTeam = world.GetTeamMemberAmount();
    const bool bFree = !TestStatus(ROLESTATUS_SPECIAL_REGION, 0) && !TestStatus(ROLESTATUS_BIT5, 0);
    // A team request to a role goes out once per repeat time, told in the
    // hint line.
    auto askOnce = [&](const CPlayer& role, void (CHero::*pfnAsk)(OBJID), std::uint32_t idText) {
        const OBJID id = role.GetID();
        auto it = m_mapTeamNotice.find(id);
        // The repeat time is kept per role id, so one role's recent notice does not hold back a
        // request to another.
        if (it != m_mapTeamNotice.end() && now - it->second < TEAM_NOTICE_REPEAT)
            return;
        (this->*pfnAsk)(id);
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, DataSetText(idText), role.GetName());
        m_mapTeamNotice[id] = now;
    };

    // A leader with room in the team invites; otherwise a hero without a team may apply to
    // leaders. One pass takes at most one of the two branches, but may ask several roles in it.
    if (IsHeroTeamLeader() && nTeam < TEAM_MEMBER_CAP && IsTeamAutoAccept() && GetShowTeam() &&
        bFree) {
        const bool bHeroSteep = pMap->IsSteepCell(m_Info.GetCellX(), m_Info.GetCellY()) != 0;
        for (int i = 0; i < world.GetPlayerAmount(); ++i) {
            CPlayer* pRole = world.GetPlayerByIndex(i);
            if (pRole == nullptr || !IsSuggestablePlayerId(pRole->GetID()) || !pRole->GetFlag113())
                continue;
            const OBJID id = pRole->GetID();
            // Roles that already have a leader or are in the hero's own team are passed over.
            if (world.GetTeamLeaderId(id) != 0 || world.IsTeamMember(id))
                continue;
            // When the leader stands on a steep cell, only a move-locked role is asked to join.
            // The applying branch keeps the same rule from the other side: there the leader's cell
            // counts and the hero must be move-locked.
            if (bHeroSteep && !pRole->IsMoveLocked())
                continue;
            askOnce(*pRole, &CHero::InviteToTeamQuiet, TEXT_TEAM_INVITED);
        }
    } else if (nTeam <= 0 && GetFlag113() && bFree) {
        for (int i = 0; i < world.GetPlayerAmount(); ++i) {
            CPlayer* pRole = world.GetPlayerByIndex(i);
            if (pRole == nullptr || !IsSuggestablePlayerId(pRole->GetID()) ||
                !pRole->TestStatus(STATUS_TEAM_LEADER, 0) ||
                pRole->GetTeamSize() >= static_cast<std::uint32_t>(TEAM_MEMBER_CAP))
                continue;
            if (pMap->IsSteepCell(pRole->m_Info.GetCellX(), pRole->m_Info.GetCellY()) != 0 &&
                !IsMoveLocked())
                continue;
            askOnce(*pRole, &CHero::ApplyToTeamLeader, TEXT_TEAM_APPLIED);
        }
    }
    // Roles come and go: a notice whose repeat time has passed holds back
    // nothing and is forgotten, so the map stays within the roles in view.
    if (m_mapTeamNotice.size() > SERVER_LIST_CAP)
        std::erase_if(m_mapTeamNotice,
                      [now](const auto& e) { return now - e.second >= TEAM_NOTICE_REPEAT; });
    // Reached even when nobody was asked, so the next pass is a minute away in either case.
    m_dwTeamCheckTime = now;
}

// Returns 0 when no notice is held for the role, which is also the answer once an expired one has
// been erased.
DWORD CHero::GetTeamNoticeTime(OBJID id) const {
    auto it = m_mapTeamNotice.find(id);
    return it == m_mapTeamNotice.end() ? 0 : it->second;
}

void CHero::CheckRegionTrigger() {
    IGamemap* pMap = GetGameMap();
    if (pMap != nullptr && pMap->GetRegionMode() == REGION_MODE_TRIGGERS && !m_bRegionTriggered) {
        const MapTriggerRegion* pRegion = pMap->FindRegion(GetSyncX(), GetSyncY());
        if (pRegion != nullptr) {
            m_bRegionTriggered = 1;
            // A member who is not the leader only gets the flag set; the jump is made by a leader
            // or by a hero without a team.
            if (IsHeroTeamLeader() || PlayerWorld().GetTeamMemberAmount() <= 0) {
                Stop();
                JumpTo(pRegion->nTargetX, pRegion->nTargetY);
            }
        }
        return;
    }
    m_bRegionTriggered = 0;
}

// ---------------------------------------------------------------------------
// Periodic jobs.

void CHero::UpdateLuckyTime() {
    // A tick of 0 means the lucky clock has not started. SetStatus starts it when the lucky status
    // comes or goes.
    if (m_dwLuckyTick == 0)
        return;
    const DWORD now = timeGetTime();
    // If the clock reads earlier than the last tick, no time is counted; a plain subtraction would
    // give a huge span.
    const DWORD elapsed = now >= m_dwLuckyTick ? now - m_dwLuckyTick : 0;
    // 64 bits, because three times a DWORD span can exceed 32 bits before the cap below is
    // applied.
    std::uint64_t time = m_dwLuckyTime;
    // One second with the status adds 3000 ms; one second without it takes away 1000 ms, stopping
    // at 0.
    if (TestStatus(ROLESTATUS_LUCKY, 0))
        time += 3ull * elapsed;
    else
        // A remainder shorter than the time gone by has run out.
        time = time >= elapsed ? time - elapsed : 0;
    m_dwLuckyTime = static_cast<DWORD>(std::min<std::uint64_t>(time, LUCKY_TIME_MAX));
    m_dwLuckyTick = now;
}

void CHero::UpdateIdleTransformed() {
    const int bFlag = GetTransform() != 0 && !TestStatus(ROLESTATUS_SPECIAL_REGION, 0) &&
                              !TestStatus(ROLESTATUS_BIT5, 0) &&
                              timeGetTime() - m_dwCreateTime >= IDLE_TRANSFORM_DELAY
                          ? 1
                          : 0;
    // The command is posted only when the state flips, not on each frame.
    if (bFlag == m_bIdleTransformed)
        return;
    m_bIdleTransformed = bFlag;
    PostCmdToMainWnd(bFlag ? UICMD_XP_SKILL_BAR_MODE_1 : UICMD_XP_SKILL_BAR_MODE_0, 0);
}

void CHero::CheckCountdown() {
    if (!m_tmCountdown.StopIfExpired())
        return;
    SendActionHere(actionEcho, timeGetTime());
}

void CHero::StartPing() {
    // The count starts again with the timer, so pings of an earlier run are not carried over.
    m_nPingsUnanswered = 0;
    m_tmItemTick.Start(HERO_PING_INTERVAL_MS);
}

void CHero::CheckEnterEffect() {
    // Ends the effect by time; SetStatus also clears the circle when ROLESTATUS_BIT5 goes away.
    if (m_bEnterEffect != 0 && timeGetTime() - m_dwEnterEffectStart >= HERO_ENTER_EFFECT_MS)
        ClearCircleUp();
}

void CHero::CheckItemTick() {
    if (!m_tmItemTick.RestartIfExpired())
        return;
    CMsgItem msg;
    // Only a ping that was both built and sent counts as unanswered. After a failure the next try
    // waits for the timer to expire again.
    if (msg.Create(GetID(), 0, ITEMACT_PING) && msg.Send())
        ++m_nPingsUnanswered;
}

// ---------------------------------------------------------------------------
// Level and status.

void CHero::PlayLevelUp() {
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, DataSetText(TEXT_LEVEL_UP),
                             CHAT_CHANNEL_HINT_SECOND);
    CPlayer::PlayLevelUp();
    PostCmdToMainWnd(UICMD_SYNC_HERO_FIGHTER, 0);
}

void CHero::SetStatus(DWORD dwFlags) {
    // The stored word is still the old one: "set" reads it, "present" the new.
    auto set = [this](DWORD mask) { return TestStatus(mask, 0); };
    auto present = [dwFlags](DWORD mask) { return (dwFlags & mask) != 0; };
    const DWORD now = timeGetTime();

    if (present(STATUS_NOTICE_A) && !set(STATUS_NOTICE_A))
        AddSystemLine(TEXT_NOTICE_A_ON, CHAT_CHANNEL_HINT);
    if (present(STATUS_NOTICE_B) && !set(STATUS_NOTICE_B))
        AddSystemLine(TEXT_NOTICE_B_ON, CHAT_CHANNEL_HINT);
    if (set(STATUS_NOTICE_A) && !present(STATUS_NOTICE_A))
        AddSystemLine(TEXT_NOTICE_A_OFF, CHAT_CHANNEL_HINT);
    if (set(STATUS_NOTICE_B) && !present(STATUS_NOTICE_B))
        AddSystemLine(TEXT_NOTICE_B_OFF, CHAT_CHANNEL_HINT);

    if (set(ROLESTATUS_SPECIAL_REGION) && !present(ROLESTATUS_SPECIAL_REGION)) {
        PostCmdToMainWnd(UICMD_INTERFACE_NOTIFY_1051, 0);
        PostCmdToMainWnd(UICMD_INTERFACE_NOTIFY_1054, 0);
        PostCmdToMainWnd(UICMD_REVIVE_CLOSE, 0);
        StopRegionCounter();
    } else if (!set(ROLESTATUS_SPECIAL_REGION) && present(ROLESTATUS_SPECIAL_REGION)) {
        // Taken only on the change into the region status, so a repeated word with the bit still
        // set does not restart the counter or the action.
        m_dwRegionEnterTime = now;
        StartRegionCounter();
        // The sex picks action 98 or 99; with any other value no action is played.
        if (GetSex() == SEX_MALE)
            DoAction(98, nullptr, false);
        else if (GetSex() == SEX_FEMALE)
            DoAction(99, nullptr, false);
        if (m_pSafeguard != nullptr)
            m_pSafeguard->EnterRegion(0);
        DelEffect("SpecialRegion");
        PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
    }

    if (set(ROLESTATUS_BIT5) && !present(ROLESTATUS_BIT5)) {
        ClearCircleUp();
    } else if (!set(ROLESTATUS_BIT5) && present(ROLESTATUS_BIT5)) {
        // Gaining this status ends what the hero has under way: the auto run first, then a trade
        // or trade request.
        if (IsAutoRunRunning())
            StopAutoRun();
        CancelTradeRequest();
    }

    // The red bit resets the hit counter on each call whose word carries it, the green bit only
    // when it newly appears.
    if (present(STATUS_KO_RED))
        ResetHitCounter();
    if (present(STATUS_KO_GREEN) && !set(STATUS_KO_GREEN))
        ResetHitCounter();

    const bool bLuckyNew = present(ROLESTATUS_LUCKY) && !set(ROLESTATUS_LUCKY);
    if (bLuckyNew) {
        // Moving the tick to now makes UpdateLuckyTime count the new rate from the moment of the
        // change. The span since the last frame is counted at neither rate.
        m_dwLuckyTick = now;
        AddSystemLine(TEXT_LUCKY_BEGIN, CHAT_CHANNEL_SYSTEM);
    } else if (!present(ROLESTATUS_LUCKY) && set(ROLESTATUS_LUCKY)) {
        m_dwLuckyTick = now;
    }
    if (bLuckyNew) {
        m_dwLuckyTick = now;
        AddSystemLine(TEXT_LUCKY_ON, CHAT_CHANNEL_SYSTEM);
        const int nCmd = GetCommandType();
        // The pose is copied only while the hero stands or plays an emote, so another command is
        // not broken off.
        if (nCmd == _COMMAND_STAND || nCmd == _COMMAND_EMOTE) {
            IPlayerWorld& world = PlayerWorld();
            for (int i = 0; i < world.GetPlayerAmount(); ++i) {
                CPlayer* pRole = world.GetPlayerByIndex(i);
                // The hero's own stored word does not have the lucky bit yet, so he cannot match
                // himself here.
                if (pRole == nullptr || !pRole->TestStatus(ROLESTATUS_LUCKY, 0) ||
                    GetDistance(pRole) > LUCKY_POSE_RANGE)
                    continue;
                DoAction(LuckyPoseOf(pRole->m_Info.nAction), nullptr, true);
                // The first match in index order is taken, which need not be the nearest role.
                break;
            }
        }
    }

    // This must stay last: the comparisons above read the old word through TestStatus, and storing
    // the new one earlier would hide every change.
    CPlayer::SetStatus(dwFlags);
}

// ---------------------------------------------------------------------------
// Steps other hero parts own.

// The members in view are the ones the team windows show as present.
void CHero::UpdateTeamView() {
    UpdateTeamPresence();
}

// The hero turned unavailable: a trade, or a request still unanswered, is
// called off and closed.
void CHero::CancelTradeRequest() {
    CancelTrade();
    EndTrade(false);
}

void CHero::ProcessPreviewDummies() {
    // Neither pointer is tested, so both dummies must exist before the first frame.
    m_pDummy->Process();
    m_pDummy2->Process();
}

void CHero::StartRegionCounter() {
    // The place is worked out at each start from the current screen size: 1024 by 768 gives 904,
    // 488.
    g_objImgNumCounter.SetPos(POINT{CMyBitmap::GetScreenWidth() - REGION_COUNTER_RIGHT,
                                    CMyBitmap::GetScreenHeight() - REGION_COUNTER_BOTTOM});
    g_objImgNumCounter.Start(GetGameMap(), REGION_COUNTER_START, -1, REGION_COUNTER_INTERVAL,
                             REGION_COUNTER_OWNER);
}

void CHero::StopRegionCounter() {
    // The owner id is the one given to Start, so both calls must keep using the same constant.
    g_objImgNumCounter.Stop(REGION_COUNTER_OWNER);
}

void CHero::ResetHitCounter() {
    // The hit counter may be absent, in which case there is nothing to reset.
    if (m_pHitCounter)
        m_pHitCounter->SetCount(0);
}

void CHero::ProcessCounters() {
    if (m_pKoCounter)
        m_pKoCounter->Process();
    if (m_pHitCounter)
        m_pHitCounter->Process();
}
