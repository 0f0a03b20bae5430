// The Phantling records: descriptions of Phantlings and the records that keep
// parts of them current, the answers to the hero's Phantling actions, the
// experience ball, the backpacks, the capture cage, transformation and
// refining.
#include "battle/Battle.h"
#include "feature/Anagenesis.h"
#include "feature/Auction.h"
#include "feature/BattleGrave.h"
#include "feature/BoothView.h"
#include "feature/CaptureCage.h"
#include "feature/ChatMsgList.h"
#include "feature/Grazing.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "feature/PhantlingBag.h"
#include "feature/PhantlingRefine.h"
#include "feature/PhantlingTotem.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Applies the Phantling messages to objects held by the hero and posts commands so that the
// windows reread them. Descriptions are the centre: HandlePhantlingInfo picks the holder by
// action, FillPhantling writes the record into the object, and the commands follow. Growth, flag
// and rank messages change Phantlings the hero already has and pass over unknown ids. Bag, cage,
// fusion, refining, totem and appointment messages each update their own object on g_objHero,
// where a list is usually cleared before its new entries are added.
constexpr std::uint32_t TEXT_PHANTLING_FAILED = 250062;
constexpr std::uint32_t TEXT_PHANTLING_DONE = 250095;
constexpr std::uint32_t TEXT_PHANTLING_REFUSED = 250096;

// The Phantling type's record in the extended role data: besides its look
// (words 0 and 4) how long it walks beside a role, its name, the effect it
// leaves with, the mount it gives and the value whose series digits mark a
// flying mount.
constexpr std::size_t PHANTLING_TYPE_TIME = 8;
constexpr std::size_t PHANTLING_TYPE_NAME = 12;
constexpr std::size_t PHANTLING_TYPE_NAME_SIZE = 32;
// The effect starts where the name ends, 12 + 32 = 44, and ends at 108, before the value at 112; a
// changed size must keep these from overlapping.
constexpr std::size_t PHANTLING_TYPE_EFFECT = 44;
constexpr std::size_t PHANTLING_TYPE_EFFECT_SIZE = 64;
constexpr std::size_t PHANTLING_TYPE_VALUE = 112;
constexpr std::uint32_t PHANTLING_SERIES_FLYING = 11;

// The companion's pending change: 1 it comes, 2 it leaves.
constexpr int COMPANION_COMING = 1;
constexpr int COMPANION_LEAVING = 2;

// Gives null when the extended role data is not there, so a caller has to test the result before
// reading fields.
const CRoleRecord* PhantlingTypeRecord(std::uint32_t idType) {
    IRoleDataEx* ex = RoleDataExQuery();
    return ex ? ex->GetRecord(ROLETABLE_PHANTLING_TYPE, idType) : nullptr;
}

// Looks the text up by its id and shows it as a red hint line; HandlePhantlingAction reports done,
// failed and refused answers this way.
void PhantlingLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// Commands carry an int, so an id above 0x7FFFFFFF travels as a negative number and has to be cast
// back to unsigned by its receiver.
int Arg(std::uint32_t id) {
    return static_cast<int>(id);
}

} // namespace

// The description goes into the Phantling field by field, in the record's
// order; the derived values follow.
void FillPhantling(const CMsgPhantlingInfo& msg, CPhantling& p) {
    // The object stays the caller's and is overwritten in place, so the same code serves a new
    // Phantling and an update of one already listed.
    const SMsgPhantlingInfo rec = msg.Info();
    p.m_id = rec.id;
    p.m_idOwner = rec.idOwner;
    char szName[32];
    // One buffer serves both names, so the first must be stored before the second is read.
    msg.GetName(0, szName, sizeof szName);
    p.SetName(szName);
    msg.GetName(1, szName, sizeof szName);
    p.SetSecondName(szName);
    p.m_dwAux = rec.idThird;
    p.m_idType = rec.idType;
    p.SetLife(rec.usLife);
    p.m_nMana = rec.usValue26;
    p.m_dwFlags = rec.dwValue28;
    // The record holds this pair as B, then A.
    p.m_nScoreBonusB = rec.usBaseScore[0];
    p.m_nScoreBonusA = rec.usBaseScore[1];
    p.m_dwLimitCode = rec.dwLevelLimit;
    p.m_nInfoValue = rec.dwValue44;
    p.m_nLevel = rec.ucLevel;
    p.m_i64Exp = rec.u64Exp;
    // The record's order: life, mana, the attacks and defences, luck, agility.
    for (int n = 1; n <= 6; ++n)
        p.SetInitAttr(n, rec.dwInit[n - 1], false);
    // Attributes 1 to 6 take entries 0 to 5, but the last two cross: attribute 7 takes entry 7,
    // and attribute 8, set further down, takes entry 6.
    p.SetInitAttr(7, rec.dwInit[7], false);
    for (int n = 1; n <= 6; ++n)
        p.SetPoints(n, rec.dwPoints[n - 1], true);
    // The points of attribute 7 have a field of their own outside dwPoints; attribute 8 gets no
    // points here.
    p.SetPoints(7, rec.dwAgilityPoints, true);
    p.SetInitAttr(8, rec.dwInit[6], true);
    p.m_nFreePoints = rec.dwValue128[0];
    p.m_dwInfoWordD = rec.dwValue128[1];
    p.m_dwInfoWordE = rec.dwValue128[2];
    // The fourth word is kept only when the Phantling is not below its level limit. The object
    // answers that from its own state, so its level and limit are filled in above first. The raw
    // word still goes into slot 8 of the battle block.
    p.m_bAltPlan = p.IsBelowLevelLimit() ? 0 : rec.dwValue128[3];
    p.m_nResetCount = rec.dwValue144;
    // An update reuses a filled object, so the old slots are emptied before the record's four are
    // put in.
    p.m_adwSlotA.fill(0);
    for (int i = 0; i < 4; ++i)
        p.PutSlot(i, rec.usSlot[i]);
    p.SetExtra(0, rec.usValue166);
    p.m_nInfoByte = rec.ucValue169;
    p.m_nInfoWordA = rec.usValue170[0];
    p.m_nInfoWordB = rec.usValue170[1];
    p.m_nInfoWordC = rec.usValue170[2];
    // Emptied for the same reason as the first set of slots.
    p.m_adwSlotB.fill(0);
    for (int i = 0; i < CPhantling::SLOT2_AMOUNT; ++i)
        p.PutSlot2(i, rec.ucSlot2[i]);
    p.m_nState = rec.ucState;
    p.SetPosition(rec.usState2);
    p.m_nQuality = rec.dwScoreSource;
    // Only the last two decimal digits are kept: 1234 gives 34.
    p.m_nResetValue = rec.nValue192 % 100;
    // Entries 0 to 5 come from dwBattle, 6 and 7 from dwBattle2 and 8 from the fourth word of
    // dwValue128. The initialiser leaves 0 in whatever is not assigned.
    std::int32_t block[CPhantling::BATTLE_BLOCK_AMOUNT] = {};
    for (int i = 0; i < 6; ++i)
        block[i] = static_cast<std::int32_t>(rec.dwBattle[i]);
    block[6] = static_cast<std::int32_t>(rec.dwBattle2[0]);
    block[7] = static_cast<std::int32_t>(rec.dwBattle2[1]);
    block[8] = static_cast<std::int32_t>(rec.dwValue128[3]);
    p.SetBattleBlock(block);
    // These two calls get nothing from the record and can work only from what the object holds.
    // Moved further up, they would see the blanks of a new object or the old values of an updated
    // one.
    p.TakeTypeTalents();
    p.CalcAllScores();
    if (rec.usLife == 0)
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
}

namespace {

// The nothrow form of new gives null instead of throwing, which is what makes the test below
// meaningful; callers must check for null too. The id is set at once, so the object can be listed
// before its description is filled in.
std::unique_ptr<CPhantling> NewPhantling(std::uint32_t id) {
    auto p = std::unique_ptr<CPhantling>(new (std::nothrow) CPhantling);
    if (!p) {
        ASSERT(p);
        return nullptr;
    }
    p->m_id = id;
    return p;
}

// One of the hero's own Phantling lists: its look-up, its size and its add.
struct SHeroPhantlingList {
    // Pointers to members of CHero let FindOrAddPhantling serve three lists with one body; they
    // are called on g_objHero.
    CPhantling* (CHero::*pfnFind)(OBJID) const;
    int (CHero::*pfnAmount)() const;
    // Takes the unique_ptr by value, so ownership passes to the list and the caller is left with a
    // plain pointer at most.
    void (CHero::*pfnAdd)(std::unique_ptr<CPhantling>);
    const char* pszName;
};

constexpr SHeroPhantlingList OWN_PHANTLINGS{&CHero::GetPhantling, &CHero::GetPhantlingAmount,
                                            &CHero::AddPhantling, "own Phantlings"};
constexpr SHeroPhantlingList AWAY_PHANTLINGS{&CHero::GetAwayPhantling,
                                             &CHero::GetAwayPhantlingAmount,
                                             &CHero::AddAwayPhantling, "away Phantlings"};
constexpr SHeroPhantlingList OBSERVED_PHANTLINGS{
    &CHero::GetObservedPhantling, &CHero::GetObservedPhantlingAmount, &CHero::AddObservedPhantling,
    "observed Phantlings"};

// The listed Phantling of this id, or a new one added to the list; null when
// the list is full or no memory is left. bAdded tells a new one.
CPhantling* FindOrAddPhantling(const SHeroPhantlingList& list, std::uint32_t id, bool& bAdded) {
    // Cleared first, so a Phantling found and a failure both report that nothing was added.
    bAdded = false;
    if (CPhantling* p = (g_objHero.*list.pfnFind)(id))
        return p;
    // Only a new id is measured against the bound: one already listed was returned above and can
    // still be updated when the list is full.
    if (!ListHasRoom(static_cast<std::size_t>((g_objHero.*list.pfnAmount)()), list.pszName))
        return nullptr;
    auto p = NewPhantling(id);
    if (!p)
        return nullptr;
    // The plain pointer is taken before std::move, which leaves p empty. Returning it relies on
    // the list keeping the object alive.
    CPhantling* pAdded = p.get();
    (g_objHero.*list.pfnAdd)(std::move(p));
    bAdded = true;
    return pAdded;
}

// A described own Phantling, an away one, or one on auction.
void DescribeOwnOrAway(const CMsgPhantlingInfo& msg, const SMsgPhantlingInfo& rec) {
    const int nAction = rec.usAction;
    // The state is tested before the owner, so a Phantling on auction goes to the auction even
    // when the hero owns it. If that fails, the return also skips the common commands at the end.
    if (rec.ucState == PHANTLINGSTATE_AUCTION) {
        CAuction* pAuction = g_objHero.GetAuction();
        auto p = NewPhantling(rec.id);
        if (!p || pAuction == nullptr)
            return;
        FillPhantling(msg, *p);
        pAuction->AddPhantling(std::move(p));
        PostCmdToMainWnd(UICMD_AUCTION_PENDING_REFRESH, 0);
    } else {
        // The hero's own Phantling, or one of its away Phantlings; only a new
        // own one is told to the host window.
        const bool bOwn = rec.idOwner == g_objHero.GetID();
        bool bAdded = false;
        CPhantling* p = FindOrAddPhantling(bOwn ? OWN_PHANTLINGS : AWAY_PHANTLINGS, rec.id, bAdded);
        if (p == nullptr)
            return;
        if (bOwn && bAdded)
            PostCmdToMainWnd(UICMD_PHANTLING_HOST_UPDATE, Arg(rec.id));
        FillPhantling(msg, *p);
        // The mark is only ever set here, and only by PHANTLINGINFO_OWN while a battle is active;
        // an update message leaves it as it was.
        if (nAction == PHANTLINGINFO_OWN && QueryDefaultBattle()->IsActive())
            p->m_bJoinedBattle = 1;
        PostCmdToMainWnd(bOwn ? UICMD_PHANTLING_LIST_CHANGED : UICMD_PHANTLING_SET_CHANGED, 0);
    }
    PostCmdToMainWnd(UICMD_TOP_PETS, 0);
    PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
    PostCmdToMainWnd(UICMD_PHANTLING_INFO_CHANGED, Arg(rec.id));
    PostCmdToMainWnd(UICMD_PHANTLING_CHANGED, Arg(rec.id));
    PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
}

} // namespace

// Each action gives the description to its own holder. Cases that break go on to the common
// commands after the switch; those that return have posted what they need, or found nothing to
// change.
void HandlePhantlingInfo(const CMsgPhantlingInfo& msg) {
    const SMsgPhantlingInfo rec = msg.Info();
    const int nAction = rec.usAction;
    // Counted before the switch because the own branch may add one; the test near the end compares
    // the two counts.
    const int nOwnBefore = g_objHero.GetPhantlingAmount();
    switch (nAction) {
    case PHANTLINGINFO_OWN:
    case PHANTLINGINFO_OWN_UPDATE:
        // Leaves before anything is stored or posted.
        if (rec.ucState == PHANTLINGSTATE_IGNORE)
            return;
        DescribeOwnOrAway(msg, rec);
        break;
    case PHANTLINGINFO_TRADE: {
        auto p = NewPhantling(rec.id);
        if (!p)
            return;
        // Filled while p still owns the object: the move below hands it on and leaves p null. The
        // booth, cache and cage cases keep the same order.
        FillPhantling(msg, *p);
        g_objHero.OnOtherTradePhantling(std::move(p));
        PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        break;
    }
    case PHANTLINGINFO_OBSERVED:
        // Only Phantlings that HandleObserve has listed are described; the description of another
        // id is dropped and nothing is posted.
        if (CPhantling* p = g_objHero.GetObservedPhantling(rec.id)) {
            g_objHero.SetObservedPhantlingDetailed(rec.id);
            FillPhantling(msg, *p);
            PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
            PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        }
        return;
    case PHANTLINGINFO_GRAVE: {
        CBattleGrave* pGrave = g_objHero.GetBattleGrave();
        // No grave and an id the grave does not hold both give null here, and then nothing is
        // refreshed.
        if (CPhantling* p = pGrave ? pGrave->FindPhantling(rec.id) : nullptr) {
            FillPhantling(msg, *p);
            PostCmdToMainWnd(UICMD_PET_SELECT_REFRESH, 0);
            PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        }
        return;
    }
    case PHANTLINGINFO_BOOTH:
    case PHANTLINGINFO_BOOTH2: {
        auto p = NewPhantling(rec.id);
        if (!p)
            return;
        FillPhantling(msg, *p);
        g_objHero.GetBoothView(nAction == PHANTLINGINFO_BOOTH ? 0 : 1).AddPhantling(std::move(p));
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        // The second booth view's Phantling tells the top list alone.
        if (nAction == PHANTLINGINFO_BOOTH2)
            return;
        break;
    }
    case PHANTLINGINFO_OTHER_PET: {
        // The other-pets cache keeps the Phantling with its arrival time; the
        // command carries the id and the time as data by key, which the
        // cache answers for.
        COtherPet* pCache = g_objHero.GetOtherPet();
        auto p = NewPhantling(rec.id);
        if (pCache == nullptr || !p)
            return;
        FillPhantling(msg, *p);
        // Has to follow FillPhantling, which sets the name from the message. The type's name
        // replaces that one unless it is missing or empty.
        if (const char* pszType = GetPhantlingTypeName(p->m_idType); pszType && *pszType)
            p->SetName(pszType);
        // One reading of the clock serves both the cache entry and the command. Two readings could
        // differ, and the command's key would then miss the entry.
        const DWORD dwNow = timeGetTime();
        // When the cache does not take the Phantling there is no entry to show, so no command goes
        // out.
        if (!pCache->AddPhantling(std::move(p), dwNow))
            return;
        PostMainDlgCmdPair(UICMD_OBSERVE_PHANTLING_UPDATE, rec.id, dwNow);
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        return;
    }
    case PHANTLINGINFO_CAGE: {
        auto p = NewPhantling(rec.id);
        if (!p)
            return;
        FillPhantling(msg, *p);
        g_objHero.GetCaptureCage().SetEntryObject(rec.id, std::move(p));
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        return;
    }
    default:
        return;
    }

    // The own branch has already posted this command whatever the hero's level. For a Phantling in
    // trade or in the first booth view it goes out only from hero level 10.
    if (g_objHero.GetLevel() > 9)
        PostCmdToMainWnd(UICMD_PHANTLING_INFO_CHANGED, Arg(rec.id));
    if (nAction == PHANTLINGINFO_OWN_UPDATE)
        PostCmdToMainWnd(UICMD_PHANTLING_BAG_CHECK, Arg(rec.id));
    // Needs a Phantling added to the own list and a level at most five above the hero's: for a
    // hero of level 40, a new one of level 45 passes and one of 46 does not.
    if (g_objHero.GetPhantlingAmount() > nOwnBefore && rec.ucLevel <= g_objHero.GetLevel() + 5)
        PostCmdToMainWnd(UICMD_LINEUP_NOTICE_REARM, 0);
    PostCmdToMainWnd(UICMD_TOP_PETS, 0);
}

void HandlePhantlingGrowth(const CMsgPhantlingGrowth& msg) {
    if (msg.GetSubType() != PHANTLINGGROWTH_ANSWER)
        return;
    // An unreadable line comes empty and is passed over.
    handlershared::ForEachLine(msg, [](const char* line) {
        // A return inside the lambda gives up this line alone, not the lines after it.
        unsigned id = 0;
        unsigned g = 0;
        if (std::sscanf(line, "%u %u", &id, &g) != 2)
            return;
        CPhantling* p = g_objHero.GetPhantling(id);
        if (p == nullptr)
            return;
        // One decimal number carries three parts: 1234567 is stored as 123, 45 and 67.
        p->m_usGrowth = static_cast<std::uint16_t>(g / 10000);
        p->m_ucGrowthMid = static_cast<std::uint8_t>(g / 100 % 100);
        p->m_ucGrowthLow = static_cast<std::uint8_t>(g % 100);
    });
}

// Sets the mark on each listed Phantling the hero has and announces each one by itself. The mark
// is not cleared here.
void HandlePhantlingFlags(const CMsgPhantlingFlags& msg) {
    for (int i = 0; i < msg.GetAmount(); ++i) {
        const std::uint32_t id = msg.GetId(i);
        if (CPhantling* p = g_objHero.GetPhantling(id)) {
            p->m_bTotemMark = 1;
            PostCmdToMainWnd(UICMD_PHANTLING_FLAG, Arg(id));
        }
    }
}

void HandlePhantlingRank(const CMsgPhantlingRank& msg) {
    CPhantling* p = g_objHero.GetPhantling(msg.GetPhantlingId());
    if (p == nullptr)
        return;
    const int nCount = msg.GetPlaceCount();
    for (int i = 0; i < nCount; ++i) {
        SMsgPhantlingRankPlace place{};
        if (!msg.GetPlace(i, place))
            continue;
        // 0 means none, 1 the first place.
        const int nPlace = place.nPlace >= -1 && place.nPlace <= 99 ? place.nPlace + 1 : 0;
        // The range test keeps the stored place within 0 to 100, so it fits the byte: a sent 0 is
        // stored as 1, 99 as 100, and -1 or 150 as 0.
        p->SetRank(place.ucList, static_cast<std::uint8_t>(nPlace));
    }
    // An answer of this kind is announced even when it brings no places; the other kinds need at
    // least one.
    if (msg.GetKind() == PHANTLINGRANK_ONE)
        PostCmdToMainWnd(UICMD_PHANTLING_RANK_BUTTONS, Arg(msg.GetPhantlingId()));
    else if (nCount > 0)
        PostCmdToMainWnd(UICMD_RANK_QUERY_REFRESH, Arg(msg.GetPhantlingId()));
}

void HandleObserve(const CMsgObserve& msg) {
    switch (msg.GetAction()) {
    case OBSERVE_PHANTLING_LIST:
        for (int i = 0; i < msg.GetEntryCount(); ++i) {
            SMsgObserveEntry entry{};
            if (!msg.GetEntry(i, entry))
                continue;
            bool bAdded = false;
            // The list brings only name, type, level and state. The full description comes through
            // HandlePhantlingInfo, which fills only Phantlings added here.
            CPhantling* p = FindOrAddPhantling(OBSERVED_PHANTLINGS, entry.idPhantling, bAdded);
            // A full list refuses only new ids, so the loop goes on: later entries may update
            // Phantlings already listed.
            if (p == nullptr)
                continue;
            if (bAdded)
                PostCmdToMainWnd(UICMD_LINEUP_EDIT_SLOT, Arg(entry.idPhantling));
            p->SetName(entry.szName);
            p->m_idType = entry.idType;
            p->m_nLevel = entry.ucLevel;
            p->m_nState = entry.ucState;
        }
        break;
    case OBSERVE_ROLE_VALUE:
        // A role out of view gets no value, yet the window is still told below.
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetRoleId(), 0))
            pRole->SetObservedValue(msg.GetValue());
        PostCmdToMainWnd(UICMD_FAMILY_CHANGED, 0);
        break;
    case OBSERVE_ROLE_ANSWER:
        PostCmdToMainWnd(UICMD_OBSERVE_REFUSED, Arg(msg.GetRoleId()));
        break;
    default:
        break;
    }
}

void HandlePhantlingQuery(const CMsgPhantlingQuery& msg) {
    if (msg.GetSubType() == 4)
        PostCmdToMainWnd(UICMD_PHANTLING_MAIN_QUERY_A, 0);
    else if (msg.GetSubType() == 5)
        PostCmdToMainWnd(UICMD_PHANTLING_MAIN_QUERY_B, 0);
}

namespace {

// A Phantling walks beside the role until the deadline its type gives.
void ShowCompanion(CPlayer& role, const SMsgPhantlingAction& rec) {
    // A companion still marked as leaving is dropped at once, so that the new change does not
    // start with the old one.
    if (role.GetCompanionChange() == COMPANION_LEAVING)
        role.SetCompanion(0);
    const DWORD now = timeGetTime();
    // The record's idPhantling is used as a type here: it is the key of the type table in the
    // look-up that follows.
    role.SetCompanionChange(COMPANION_COMING, now, rec.idPhantling);
    // The deadline is the present time plus the type's time: 10000 plus 30000 gives 40000. Without
    // a record the deadline is 0 and the name empty.
    if (const CRoleRecord* pType = RoleDataExQuery()->NeedRecord(
            ROLETABLE_PHANTLING_TYPE, rec.idPhantling, "phantlingtype", "companion shown"))
        role.SetShownCompanion(now + pType->U32(PHANTLING_TYPE_TIME),
                               pType->Text(PHANTLING_TYPE_NAME, PHANTLING_TYPE_NAME_SIZE).c_str());
    else
        role.SetShownCompanion(0, "");
    // Stored one higher than sent: 4 becomes 5.
    role.SetCompanionLook(static_cast<std::uint16_t>(rec.usValue + 1));
    PostCmdToMainWnd(UICMD_ROLE_SUMMON_EFFECT_PLACE, Arg(rec.idRole));
}

// The leaving effect is put on the map at the companion's cell, not on the companion, because the
// companion is dropped right afterwards. Its map and cell must therefore be read before
// SetCompanion(0).
void HideCompanion(CPlayer& role) {
    if (CPlayer* pCompanion = role.GetCompanion()) {
        const CRoleRecord* pType = PhantlingTypeRecord(role.GetCompanionType());
        const std::string effect =
            pType ? pType->Text(PHANTLING_TYPE_EFFECT, PHANTLING_TYPE_EFFECT_SIZE) : std::string();
        IGamemap* pMap = pCompanion->GetGameMap();
        // The effect is left out when the type names none, when the companion has no map, or when
        // it is hidden; the companion is taken away all the same.
        if (!effect.empty() && pMap != nullptr && !pCompanion->TestStatus(ROLESTATUS_HIDDEN, 0)) {
            POINT cell{0, 0};
            pCompanion->GetCellPos(&cell);
            POINT world{0, 0};
            pMap->CellToWorld(cell.x, cell.y, &world.x, &world.y);
            pMap->AddEffect(&world, effect.c_str(), 1, -1);
        }
    }
    role.SetCompanion(0);
    // Ends the change and zeroes its time, but hands the type back in so that it is not zeroed
    // with them.
    role.SetCompanionChange(0, 0, role.GetCompanionType());
}

// A Phantling type as the role's mount; a flying one keeps the hero from
// landing on the map until it is taken off.
void MountPhantling(CPlayer& role, std::uint32_t idType) {
    // Stays null for a role other than the hero, so another role's mount never touches the landed
    // state. The hero may have no map either, hence the tests below.
    IGamemap* pMap = &role == &g_objHero ? role.GetGameMap() : nullptr;
    IRoleDataEx* ex = RoleDataExQuery();
    // Type 0 skips the look-up, so taking a mount off and lacking the type's record both end as
    // null and share the branch below.
    const CRoleRecord* pType =
        ex != nullptr && idType != 0
            ? ex->NeedRecord(ROLETABLE_PHANTLING_TYPE, idType, "phantlingtype", "mount")
            : nullptr;
    if (pType == nullptr) {
        role.SetMount(0);
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        role.SetSpecialMount(0);
        if (pMap != nullptr)
            pMap->SetHeroLanded(1);
        return;
    }
    role.SetMount(pType->I32(handlershared::PHANTLING_TYPE_MOUNT));
    // The series is the sixth and seventh decimal digit from the right: 1112345 / 100000 gives 11,
    // which is flying, while 1212345 gives 12, which is not.
    if (pType->U32(PHANTLING_TYPE_VALUE) / 100000 % 100 == PHANTLING_SERIES_FLYING) {
        role.SetSpecialMount(1);
        if (pMap != nullptr)
            pMap->SetHeroLanded(0);
    }
}

// Companions, escorts and mounts of a role in view, the hero included.
void ActOnRole(CPlayer& role, const SMsgPhantlingAction& rec) {
    switch (rec.usAction) {
    case 7:
    case 8:
        if (rec.usAction == 7)
            ShowCompanion(role, rec);
        else
            HideCompanion(role);
        PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        break;
    case 9:
    case 11:
        // Actions 9 and 10 set and clear escort 1, actions 11 and 12 escort 2; clearing means
        // setting id 0.
        role.SetEscort(rec.idPhantling, rec.usAction == 9 ? 1 : 2);
        PostCmdToMainWnd(UICMD_SAFEGUARD_RECALL, 0);
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        break;
    case 10:
    case 12:
        role.SetEscort(0, rec.usAction == 10 ? 1 : 2);
        PostCmdToMainWnd(UICMD_SAFEGUARD_RECALL, 0);
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        break;
    case 13:
        MountPhantling(role, rec.idPhantling);
        break;
    default:
        break;
    }
}

} // namespace

// Actions 7 to 13 act on the role the record names and are passed over when it is not found; the
// others handled here concern the hero. Only actions 1 to 6 look at the result byte.
void HandlePhantlingAction(const CMsgPhantlingAction& msg) {
    const SMsgPhantlingAction rec = msg.Info();
    const bool bDone = rec.ucResult == 1;
    switch (rec.usAction) {
    case 0:
        PostCmdToMainWnd(UICMD_PHANTLING_RELEASED, Arg(rec.idPhantling));
        PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        break;
    case 1:
        if (!bDone) {
            PhantlingLine(TEXT_PHANTLING_FAILED);
            break;
        }
        // In this answer the deployed Phantling's id comes in idRole, not in idPhantling.
        g_objHero.SetDeployedPhantling(rec.idRole);
        PostCmdToMainWnd(UICMD_PHANTLING_SET_CHANGED, 0);
        break;
    case 2:
    case 3:
        if (!bDone) {
            PhantlingLine(TEXT_PHANTLING_FAILED);
            break;
        }
        // Action 2 sends a Phantling away and 3 brings one back. An id of 0 sends nothing, yet the
        // request counts as answered and the pending mark is cleared below.
        if (rec.usAction == 2) {
            if (rec.idPhantling != 0)
                g_objHero.SendPhantlingAway(rec.idPhantling);
        } else {
            g_objHero.ReturnAwayPhantling(rec.idPhantling);
        }
        g_objHero.SetPhantlingSendPending(false);
        PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        break;
    case 4:
    case 5:
    case 6:
        // The result only picks the line shown and whether the top list refreshes; no Phantling is
        // changed here.
        if (bDone) {
            PhantlingLine(TEXT_PHANTLING_DONE);
            PostCmdToMainWnd(UICMD_TOP_PETS, 0);
        } else {
            PhantlingLine(TEXT_PHANTLING_REFUSED);
        }
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idRole, TRUE))
            ActOnRole(*pRole, rec);
        break;
    case 15:
        if (CGrazing* pGrazing = g_objHero.GetGrazing())
            pGrazing->Reset();
        break;
    default:
        break;
    }
}

void HandleExpBall(const CMsgExpBall& msg) {
    const SMsgExpBall rec = msg.Info();
    // A reference into the hero's own record, so the assignments below are kept and a window can
    // read them once its command arrives.
    CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
    switch (rec.usAction) {
    case 2:
    case 12:
        PostCmdToMainWnd(UICMD_EXP_BALL_EFFECT, Arg(rec.id));
        g_objHero.RequestCardList();
        break;
    case 3:
        ball.id = rec.id;
        // The mark tells whom the record is about: 0 the hero, whose crystal value is set next,
        // and 1 in action 4 a Phantling.
        ball.nMark = 0;
        g_objHero.SetExpCrystal(rec.dwValue);
        ball.dwValue2 = rec.dwValue2;
        PostCmdToMainWnd(UICMD_EXPBALL_LEVEL, 0);
        break;
    case 4:
        ball.id = rec.id;
        ball.nMark = 1;
        // An id the hero does not have skips only this value; the ball record is still updated and
        // its window told.
        if (CPhantling* p = g_objHero.GetPhantling(rec.id))
            p->m_nCrystal = static_cast<std::int32_t>(rec.dwValue);
        ball.dwValue2 = rec.dwValue2;
        PostCmdToMainWnd(UICMD_EXPBALL_LEVEL, 0);
        break;
    case 7:
    case 8:
        ball.idCrystal = rec.id;
        // Two numbers share one value: 1234 is split into 12 and 34.
        ball.dwCrystalHigh = rec.dwValue / 100;
        ball.dwCrystalLow = rec.dwValue % 100;
        ball.nCrystalFlag = rec.usAction == 7 ? 1 : 0;
        PostCmdToMainWnd(UICMD_ASK_KIND60, 0);
        break;
    case 9:
        // Actions 9 and 10 renew only the crystal value, of the hero and of a Phantling, and leave
        // the ball record as it was.
        g_objHero.SetExpCrystal(rec.dwValue);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        PostCmdToMainWnd(UICMD_EXPRETURN_HERO_USES, 0);
        break;
    case 10:
        if (CPhantling* p = g_objHero.GetPhantling(rec.id))
            p->m_nCrystal = static_cast<std::int32_t>(rec.dwValue);
        PostCmdToMainWnd(UICMD_EXPRETURN_PET_USES, Arg(rec.id));
        break;
    case 11:
    case 13:
        ball.idSecond = rec.id;
        ball.dwSecond = rec.dwValue;
        PostCmdToMainWnd(UICMD_EXP_BALL_TALK, 0);
        PostCmdToMainWnd(UICMD_EXP_BALL_EFFECT, Arg(rec.id));
        g_objHero.RequestCardList();
        break;
    default:
        break;
    }
}

void HandlePhantlingBag(const CMsgPhantlingBag& msg) {
    // Only the answers that carry codes are judged by their count: an
    // upgrade's count byte says nothing.
    const int nAction = msg.GetAction();
    const bool bCarriesCodes = nAction == PHANTLINGBAG_LIST || nAction == PHANTLINGBAG_ADDED ||
                               nAction == PHANTLINGBAG_REMOVED;
    // An answer that claims too many codes is dropped whole, not cut short, so the backpack never
    // takes in part of it.
    if (bCarriesCodes && msg.GetCodeCountSaid() > PHANTLINGBAG_MAX_CODES) {
        LogMsg("Phantling backpack answer with %d codes ignored", msg.GetCodeCountSaid());
        return;
    }
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    const std::uint32_t id = msg.GetPhantlingId();
    const int nCodes = msg.GetCodeCount();
    // The answer's codes go into the backpack, and its window rereads.
    auto addCodes = [&] {
        // Shared by the list and the addition: the caller prepares the backpack first, and the
        // window is told once, after the last code.
        for (int i = 0; i < nCodes; ++i)
            bag.AddEntry(id, msg.GetCode(i));
        PostCmdToMainWnd(UICMD_PHANTLING_BAG_RESULT, Arg(id));
    };
    switch (nAction) {
    case PHANTLINGBAG_LIST:
        // A list replaces the contents, so old entries go first. Setting the loaded mark here is
        // what lets later additions and removals through.
        bag.ClearEntries(id);
        bag.SetLoaded(id, true);
        bag.SetLevel(id, msg.GetLevel());
        bag.SetUpgradeMark(id, msg.GetCounter());
        addCodes();
        break;
    case PHANTLINGBAG_ADDED:
        // Before a list has come the backpack's contents are unknown, so a lone addition is
        // ignored; the same holds for a removal below.
        if (bag.IsLoaded(id))
            addCodes();
        break;
    case PHANTLINGBAG_REMOVED:
        if (!bag.IsLoaded(id))
            break;
        // A code of 0 names no entry and is passed over.
        for (int i = 0; i < nCodes; ++i)
            if (msg.GetCode(i) != 0)
                bag.DelEntry(id, msg.GetCode(i));
        PostCmdToMainWnd(UICMD_PHANTLING_BAG_RESULT, Arg(id));
        break;
    case PHANTLINGBAG_UPGRADED:
        bag.SetUpgradeMark(id, 1);
        // The new level is not read from the answer but counted up from the one kept, so 2 becomes
        // 3.
        bag.SetLevel(id, bag.GetLevel(id) + 1);
        PostCmdToMainWnd(UICMD_GATHER_BAG_VALUE, Arg(id));
        break;
    default:
        break;
    }
}

void HandleCaptureCage(const CMsgCaptureCage& msg) {
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    SMsgCaptureCageEntry entry{};
    switch (msg.GetAction()) {
    case CAGEACT_PAGE:
        cage.ClearEntries();
        // The count is the message's total and not the number of entries read below, which belong
        // to a single page.
        cage.SetCount(static_cast<std::uint16_t>(msg.GetTotal()));
        for (int i = 0; i < msg.GetEntryCount(); ++i)
            if (msg.GetEntry(i, entry))
                cage.AddEntry(entry.id, entry.dwValue, entry.dwValue2);
        PostCmdToMainWnd(UICMD_CAGE_CHANGED, 0);
        PostCmdToMainWnd(UICMD_BATTLE_BAR_UPDATE, 0);
        break;
    case CAGEACT_PENDING:
        if (msg.GetEntry(0, entry))
            cage.SetPending(entry.id, entry.dwValue, entry.dwValue2);
        break;
    case CAGEACT_REMOVED:
        if (msg.IsRemoved()) {
            // Here GetValue gives the id of the entry to take out.
            cage.RemoveEntry(msg.GetValue(), true);
            PostCmdToMainWnd(UICMD_CAGE_CHANGED, 0);
            PostCmdToMainWnd(UICMD_BATTLE_BAR_UPDATE, 0);
        }
        // The current page is asked for again whether or not the removal went through; the answer
        // returns as CAGEACT_PAGE and replaces the entries.
        cage.QueryPage(cage.GetPage());
        break;
    default:
        break;
    }
}

void HandlePhantlingFusion(const CMsgPhantlingFusion& msg) {
    CAnagenesis& ana = g_objHero.GetAnagenesis();
    if (msg.GetAction() == FUSION_LIST) {
        const std::uint32_t n = msg.GetCount();
        // Tested while still unsigned, so a huge count cannot turn negative in the cast below. A
        // count of 0 or above the limit drops the whole answer.
        if (n < 1 || n > static_cast<std::uint32_t>(FUSION_MAX_IDS))
            return;
        for (std::uint32_t i = 0; i < n; ++i) {
            SMsgFusionRecord record{};
            if (!msg.GetRecord(static_cast<int>(i), record))
                return;
            // The kind is the low byte of the second word.
            ana.AddRecord(record.dwValue[0], static_cast<std::uint8_t>(record.dwValue[1] & 0xFF),
                          record.dwValue[2]);
        }
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
    } else if (msg.GetAction() == FUSION_FEED) {
        std::uint8_t block[FUSION_STATE_SIZE];
        if (!msg.GetState(block))
            return;
        // Copies four bytes because the block is a plain byte array; reading it through a cast
        // pointer would break the alignment and aliasing rules. The offset plus 4 must stay within
        // the block.
        const auto u32 = [&block](std::size_t at) {
            std::uint32_t v = 0;
            std::memcpy(&v, block + at, sizeof v);
            return v;
        };
        // The words lie at offsets 0, 8 and 12 and the single bytes at 4, 16, 17 and 18; bytes 5
        // to 7 are not used.
        CAnagenesis::SState state;
        state.idPhantling = u32(0);
        state.ucTextIndex = block[4];
        state.dwValue = u32(8);
        state.dwSecond = u32(12);
        state.ucThird = block[16];
        state.ucMood = block[17];
        state.ucLuck = block[18];
        ana.SetState(state);
        PostCmdToMainWnd(UICMD_ANAGENESIS_RESULT, 0);
    }
}

namespace {

// The refine result block: old values in slots 0 to 9, the new ones 10 on.
constexpr int REFINE_NEW_VALUES = 10;
// Results of eight numbers fill pairs 0 to 7, so the single pair gets slots of its own: 8 for the
// old value and 18 for the new.
constexpr int REFINE_SINGLE_PAIR = 8;

// Eight numbers of a refine line; false unless all eight are there.
bool ReadEight(const char* line, unsigned (&out)[8]) {
    // The scan stops at the first number that does not read and leaves the rest of out unset, so a
    // caller must not use the array after false.
    return std::sscanf(line, "%u %u %u %u %u %u %u %u", &out[0], &out[1], &out[2], &out[3], &out[4],
                       &out[5], &out[6], &out[7]) == 8;
}

// Keeps a refine result and tells the windows: the Phantling changed, and
// which result window shows it.
void ShowRefineResult(const SRefineResult& result, int nShowCmd, int nArg) {
    // The result is stored before the commands go out, because they carry at most an id and the
    // window has to read the values from here.
    g_objHero.GetPhantlingRefine().SetResult(result);
    PostCmdToMainWnd(UICMD_PHANTLING_CHANGED, 0);
    PostCmdToMainWnd(nShowCmd, nArg);
}

} // namespace

// The result is built in a local and kept only through ShowRefineResult. An answer that does not
// read returns before that, so the previous result stays.
void HandlePhantlingRefine(const CMsgPhantlingRefine& msg) {
    const std::uint32_t id = msg.GetPhantlingId();
    SRefineResult result;
    result.idPhantling = id;
    char line[256];
    switch (msg.GetAction()) {
    case 2: {
        if (msg.GetStringCount() != 2)
            return;
        unsigned a[8];
        unsigned b[8];
        if (!msg.GetString(0, line, sizeof line) || !ReadEight(line, a))
            return;
        if (!msg.GetString(1, line, sizeof line) || !ReadEight(line, b))
            return;
        result.dwKind = 1;
        // The block holds ten old values, then ten new ones: pair i is
        // (i, 10 + i), which the change list reads. Numbers 7 and 8 of each
        // line are stored crossed.
        for (int i = 0; i < 8; ++i) {
            // Number 7 of a line (i = 6) goes to slots 7 and 17, number 8 (i = 7) to slots 6 and
            // 16; the others keep their place.
            const int at = i == 6 ? 7 : i == 7 ? 6 : i;
            result.dwValue[static_cast<std::size_t>(at)] = a[i];
            result.dwValue[static_cast<std::size_t>(REFINE_NEW_VALUES + at)] = b[i];
        }
        ShowRefineResult(result, UICMD_FUSION_RESULT, Arg(id));
        break;
    }
    case 3:
        PostCmdToMainWnd(UICMD_FUSION_CLOSED_3, 0);
        break;
    case 8: {
        unsigned a = 0;
        unsigned b = 0;
        // The order of the tests matters: the line is scanned only after GetString has filled it.
        if (msg.GetStringCount() != 1 || !msg.GetString(0, line, sizeof line) ||
            std::sscanf(line, "%u %u", &a, &b) != 2)
            return;
        // One pair, old and new: pair 8 of the block.
        result.dwKind = 0;
        result.dwValue[REFINE_SINGLE_PAIR] = a;
        result.dwValue[REFINE_NEW_VALUES + REFINE_SINGLE_PAIR] = b;
        ShowRefineResult(result, UICMD_FUSION_RESULT0, Arg(id));
        break;
    }
    case 10:
        PostCmdToMainWnd(UICMD_FUSION_CLOSED_10, 0);
        break;
    case 21:
    case 22:
        // These answers bring no numbers: the result holds just the id and kind 2, and the action
        // decides which command is posted.
        result.dwKind = 2;
        ShowRefineResult(result,
                         msg.GetAction() == 21 ? UICMD_GROWTH_DICE_AFTER_FUSION_21
                                               : UICMD_GROWTH_DICE_AFTER_FUSION_22,
                         0);
        break;
    case 23:
        PostCmdToMainWnd(UICMD_FUSION_CLOSED_23, 0);
        break;
    default:
        break;
    }
}

// Each message replaces the whole totem list. An entry that does not read is skipped, and the
// command goes out even for an empty list so that the window drops its old lines.
void HandleTotem(const CMsgTotem& msg) {
    CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    totem.ClearList();
    totem.SetListValue(msg.GetValue());
    for (int i = 0; i < msg.GetEntryCount(); ++i) {
        STotemEntry entry;
        if (!msg.GetEntry(i, entry))
            continue;
        STotemListEntry line;
        for (int k = 0; k < 3; ++k)
            line.dwValue[k] = entry.dwValue[k];
        line.usValue = entry.usValue;
        line.strName = entry.szName;
        totem.SetList(line);
    }
    PostCmdToMainWnd(UICMD_TOTEM_LIST, 0);
}

// As with the list, the records and the three values are replaced together, and the window is told
// once at the end.
void HandleTotemInfo(const CMsgTotemInfo& msg) {
    CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    totem.ClearRecords();
    totem.SetTotal(msg.GetTotal());
    totem.SetLevelValue(msg.GetLevelValue());
    totem.SetRecordValue(msg.GetValue());
    for (int i = 0; i < msg.GetRecordCount(); ++i) {
        CPhantlingTotem::SRecord record{};
        if (msg.GetRecord(i, record))
            totem.AddRecord(record);
    }
    PostCmdToMainWnd(UICMD_TOTEM_REGISTRATION, 0);
}

namespace {

// Turns a message entry into the form the appointment object keeps; holders and position texts
// both pass through it.
CPhantlingAppoint::SListEntry ListEntry(const SAppointEntry& e) {
    CPhantlingAppoint::SListEntry out;
    out.dwValue20 = e.dwValue20;
    out.dwValue24 = e.dwValue24;
    out.usValue28 = e.usValue28;
    out.dwValue32 = e.dwValue32;
    out.usValue36 = e.usValue36;
    out.usValue38 = e.usValue38;
    out.strName = e.szName;
    return out;
}

} // namespace

void HandlePhantlingAppoint(const CMsgPhantlingAppoint& msg) {
    CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    SAppointEntry entry;
    switch (msg.GetAction()) {
    case APPOINTACT_HOLDERS:
        // Nothing is cleared here, because the holders arrive over several answers and add up.
        for (int i = 0; i < msg.GetEntryCount(); ++i)
            if (msg.GetEntry(i, entry))
                appoint.AddHolder(ListEntry(entry));
        // The next page while the holders so far fall short of the count;
        // an empty page asks for nothing more.
        if (msg.GetEntryCount() > 0 &&
            static_cast<int>(appoint.GetHolders().size()) < msg.GetPageCount()) {
            // Each answer asks for one further page, so the pages come in order. With a count of
            // 25 and ten holders a page, 10 and 20 held ask again and 25 ends it; GetPageCount is
            // thus compared with holders, not pages.
            CMsgPhantlingAppoint ask;
            if (ask.CreatePage(APPOINTACT_HOLDERS, msg.GetPage() + 1))
                ask.Send();
        }
        PostCmdToMainWnd(UICMD_PET_OFFICIAL_REFRESH, 0);
        break;
    case APPOINTACT_TEXTS:
        // An answer for a position no longer shown adds nothing, which also ends its chain of page
        // requests, since the next one is sent only from inside this test.
        if (msg.GetPosition() == appoint.GetShownPosition()) {
            for (int i = 0; i < msg.GetEntryCount(); ++i)
                if (msg.GetEntry(i, entry))
                    appoint.AddPositionText(ListEntry(entry));
            // The ranking's next page while the records so far fall short of
            // its count; an empty page asks for nothing more.
            if (msg.GetEntryCount() > 0 &&
                static_cast<int>(appoint.GetPositionTexts().size()) < msg.GetPageCount()) {
                CMsgPhantlingAppoint ask;
                if (ask.CreatePosition(APPOINTACT_TEXTS, 0, msg.GetPosition(), msg.GetPage() + 1))
                    ask.Send();
            }
        }
        PostCmdToMainWnd(UICMD_PET_POSITION_REFRESH, 0);
        break;
    case APPOINTACT_APPOINTED: {
        const int nPosition = msg.GetPosition();
        // Only positions 1 to 99 lead to a new query; the window is told of the answer in either
        // case.
        if (nPosition >= 1 && nPosition <= 99) {
            // The appointment makes the holders kept here out of date, so they are asked for
            // again.
            appoint.QueryHolders();
            if (nPosition == appoint.GetShownPosition())
                appoint.SetPositionTextKey(nPosition);
        }
        PostCmdToMainWnd(UICMD_APPOINT_DONE, Arg(msg.GetValue()));
        break;
    }
    case APPOINTACT_5:
        PostCmdToMainWnd(UICMD_APPOINT_REFUSED, Arg(msg.GetValue()));
        break;
    default:
        break;
    }
}
