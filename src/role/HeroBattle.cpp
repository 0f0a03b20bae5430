// The hero's battle support: challenges between players, the short entry
// into a battle, the map the hero stands on, the marks over roles whose
// battle can be watched, the battle result record and the battle's Phantling
// records.
#include "role/HeroBattle.h"

#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgBattleInvite.h"
#include "role/Hero.h"

#include "feature/Guide.h"

#include "feature/Package.h"
#include "feature/TaskDialogList.h"
#include "role/MagicSet.h"
#include "role/PlayerWorld.h"
#include "role/RoleBattleView.h"
#include "time/TimeSource.h"

#include <cstring>

namespace {

// How long the hero is still drawn on the world map after a battle starts.
constexpr DWORD BATTLE_ENTRY_DELAY = 1300;
// Roles with this status bit carry the battle marks and can be watched.
constexpr DWORD ROLESTATUS_WATCHABLE = 0x20000;
// UpdateBattleMarks adds the cycle effect to a role only once the appear effect is no longer on
// it.
constexpr const char* EFFECT_MARK_APPEAR = "battletop_appear";
constexpr const char* EFFECT_MARK_CYCLE = "battletop_Cyc";

// Offsets of the two ids the battle looks a Phantling record up by.
constexpr std::size_t BATTLE_PHANTLING_KEY1 = 8;
constexpr std::size_t BATTLE_PHANTLING_KEY2 = 12;

// A battle view that exists but is not running counts as no battle, so callers have a single null
// test to make.
IRoleBattleView* ActiveBattle() {
    IRoleBattleView& battle = RoleBattleView();
    return battle.IsActive() ? &battle : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Challenges.

bool CHeroBattle::Send(int nKind, int nValue, OBJID idOther) {
    CMsgBattleInvite msg;
    // The other party's id follows the hero's own. False means that the record could not be built
    // or that it did not go out.
    if (!msg.Create(nKind, static_cast<std::uint32_t>(nValue), g_objHero.GetID(), idOther))
        return false;
    return msg.Send();
}

// The id and the name are stored before the command is posted, so its handler finds both in place.
// The name is kept as a copy cut to the 32-byte field, so it does not depend on the player object
// staying in view.
int CHeroBattle::SetInviter(OBJID id) {
    CPlayer* pPlayer = PlayerWorld().FindPlayer(id, false);
    if (pPlayer == nullptr) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(pPlayer) in %d line of %s" BRISEL_LOG_STAR, __LINE__,
               "3DRole/HeroBattle");
        return 0;
    }
    m_idInviter = id;
    VornStrCopy(m_szInviterName, pPlayer->GetName(), sizeof m_szInviterName);
    PostCmdToMainWnd(UICMD_BATTLE_INVITE, 0);
    return 1;
}

int CHeroBattle::OnInvite(int nMode, OBJID id) {
    // SetInviter makes the same lookup, but the mode is stored before it runs. Testing here first
    // keeps an unknown role from overwriting the mode of the challenge already held.
    if (PlayerWorld().FindPlayer(id, false) == nullptr)
        return 0;
    m_nInviteMode = nMode;
    return SetInviter(id);
}

void CHeroBattle::Challenge(int nMode, CPlayer* pTarget) {
    if (pTarget != nullptr)
        Send(BATTLEINVITE_CHALLENGE, nMode, pTarget->GetID());
}

void CHeroBattle::Accept(int nMode, OBJID idInviter) {
    Send(BATTLEINVITE_ACCEPT, nMode, idInviter);
}

int CHeroBattle::Refuse(int nMode, OBJID idInviter) {
    return Send(BATTLEINVITE_REFUSE, nMode, idInviter) ? 1 : 0;
}

bool CHeroBattle::Watch(CPlayer* pRole) {
    // The id is compared as well as the pointer, so a second object that carries the hero's id is
    // refused too.
    if (pRole == nullptr || pRole == &g_objHero || pRole->GetID() == g_objHero.GetID())
        return false;
    if (g_objHero.IsTeamMemberName(pRole->GetName()))
        return false;
    // The result of the send is not passed on: true tells the caller that the role qualified for
    // watching.
    Send(BATTLEINVITE_WATCH, BATTLEINVITE_WATCH_VALUE, pRole->GetID());
    return true;
}

// ---------------------------------------------------------------------------
// The hero in and around a battle.

CHeroBattle& CHero::GetHeroBattle() {
    return *m_pHeroBattle;
}

// The end is an absolute tick count: a battle entered at tick 5000 ends its entry at 6300, and
// until then Show still draws the hero.
DWORD CHero::StartBattleEntry() {
    m_bEnteringBattle = 1;
    m_dwBattleEntryEnd = timeGetTime() + BATTLE_ENTRY_DELAY;
    return m_dwBattleEntryEnd;
}

// Example across the wrap: with the end at 0x00000100 and the clock at 0xFFFFFF00 the difference
// is 0xFFFFFE00, which is -512 as a signed number, so the entry still runs.
bool CHero::IsEnteringBattle() const {
    // The clock wraps: "before the end" is a signed difference.
    return m_bEnteringBattle != 0 &&
           static_cast<std::int32_t>(timeGetTime() - m_dwBattleEntryEnd) < 0;
}

void CHero::UpdateBattleEntry() {
    // The flag has to be dropped once the time is over. Left set, the signed difference would turn
    // negative again after about 24.8 days of ticks and the entry would seem to run once more.
    if (m_bEnteringBattle != 0 && !IsEnteringBattle())
        m_bEnteringBattle = 0;
}

void CHero::Show() {
    if (ActiveBattle() != nullptr && !IsEnteringBattle())
        return;
    CPlayer::Show();
}

// During a battle the map comes from the battle view, otherwise it is the default game map.
// Callers should ask again rather than keep the pointer across the start or end of a battle.
IGamemap* CHero::GetActiveMap() {
    if (IRoleBattleView* pBattle = ActiveBattle())
        return pBattle->GetMap();
    return QueryDefaultGamemap();
}

void CHero::UpdateBattleMarks() {
    ForEachPlayer(PlayerWorld(), [](CPlayer& role) {
        if (role.TestStatus(ROLESTATUS_WATCHABLE, 0)) {
            // Mark 1 stands for the appear effect and 2 for the cycle. The step from 1 to 2 waits
            // until the appear effect has gone from the role.
            if (role.GetBattleMark() == 1 && !role.TestEffect(EFFECT_MARK_APPEAR)) {
                role.AddEffect(EFFECT_MARK_CYCLE);
                role.SetBattleMark(2);
            }
            // This also catches a watchable role whose mark is not 1 and which has neither effect,
            // so it does not stay unmarked.
            if (!role.TestEffect(EFFECT_MARK_APPEAR) && !role.TestEffect(EFFECT_MARK_CYCLE))
                role.AddEffect(EFFECT_MARK_CYCLE);
        } else {
            // Setting the mark back to 0 lets a role that becomes watchable again start afresh.
            role.SetBattleMark(0);
            role.DelEffect(EFFECT_MARK_APPEAR);
            role.DelEffect(EFFECT_MARK_CYCLE);
        }
        return true;
    });
}

void CHero::ClearBattleResult() {
    m_objBattleResult = SBattleResult{};
}

// The mode that counts depends on the team: with at least one team member the view must report 2,
// without a team 1. A hero in a team whose view reports 1 gets false.
bool CHero::IsBattleWatchMode() {
    IRoleBattleView* pBattle = ActiveBattle();
    if (pBattle == nullptr)
        return false;
    const bool bTeam = PlayerWorld().GetTeamMemberAmount() > 0;
    return pBattle->GetWatchMode() == (bTeam ? 2 : 1);
}

bool CHero::IsTeamMemberName(const char* pszName) {
    if (pszName == nullptr)
        return false;
    IPlayerWorld& world = PlayerWorld();
    const int nAmount = world.GetTeamMemberAmount();
    for (int i = 0; i < nAmount; ++i) {
        const OBJID id = world.GetTeamMemberId(i);
        if (id == 0)
            continue;
        // The hero's own entry is answered with this object and needs no lookup. A member that
        // FindPlayer does not return is skipped, so its name does not match here.
        CPlayer* pMember = id == GetID() ? this : world.FindPlayer(id, false);
        if (pMember != nullptr && std::strcmp(pMember->GetName(), pszName) == 0)
            return true;
    }
    return false;
}

// A record that comes when the list has no room is dropped.
void CHero::AddBattlePhantling(const SBattlePhantling& record) {
    if (ListHasRoom(m_vecBattlePhantling.size(), "battle Phantlings"))
        m_vecBattlePhantling.push_back(record);
}

// The result points into the vector, so it must not be kept past the next AddBattlePhantling,
// which may move the records.
const CHero::SBattlePhantling* CHero::FindBattlePhantling(std::uint32_t key) const {
    // Zero is refused because it would otherwise match a record with an empty id field.
    if (key == 0)
        return nullptr;
    for (const SBattlePhantling& rec : m_vecBattlePhantling) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        // The ids are copied out because the record is raw data, and reading them through a cast
        // pointer would depend on alignment.
        std::memcpy(&a, rec.data() + BATTLE_PHANTLING_KEY1, sizeof a);
        std::memcpy(&b, rec.data() + BATTLE_PHANTLING_KEY2, sizeof b);
        if (a == key || b == key)
            return &rec;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// What a new connection starts without.

void CHero::ResetSkillsAndBattle() {
    // The magic set and the task option are used without a null test, so both must exist before
    // this runs; only the counter below may be absent.
    m_pMagicSet->Clear();
    m_pTaskOption->Clear();
    m_nTaskDialogMode = 0;
    m_nKoCount = 0;
    m_bKoMode = 0;
    m_nKoQueued = 0;
    m_nKoCountT = 0;
    m_bKoCounterShown = 0;
    if (m_pKoCounter)
        m_pKoCounter->SetFamily("CountB", "CountB");
    // The entry flag and its end time go together, so no entry from the old connection keeps the
    // hero drawn in a new battle.
    m_bEnteringBattle = 0;
    m_dwBattleEntryEnd = 0;
    m_bInDanger = 0;
    ClearBattleResult();
    ClearPendingList();
    ClearItems();
    ClearBag2();
    GetPackage(0).Reset();
    GetPackage(1).Reset();
    m_u64DepotMoney = 0;
    SetVipLevel(0);
    m_idDepotNpc = 0;
    SetWatchName(0, "");
    SetWatchName(1, "");
    m_vecPhantling.clear();
    m_mapItemExtInfo.clear();
    m_qiStatus = SQiStatus{};
    m_nSynPowerBonus = 0;
}
