// Attribute updates (type 2044): changed values of a role in view, the hero
// or one of the hero's Phantlings, as (code, value) pairs.
#include "feature/CaptureCage.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/RoleLook.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

using namespace handlershared;

namespace {

constexpr std::uint32_t TEXT_MONEY_FULL = 160319;
constexpr std::uint32_t TEXT_GUIDE_OVER = 251128;
constexpr std::uint32_t TEXT_FLAG113_SET = 250221;
constexpr std::uint32_t TEXT_FLAG113_CLEAR = 250222;
constexpr int CARD_MONEY_FULL = 120;
constexpr int CARD_GUIDE_OVER = 10004;

constexpr std::uint64_t MONEY_WARN = 3000000000ull;
constexpr std::uint32_t LEVEL_HPMP = 60;
constexpr std::uint32_t LEVEL_EXP_CAP = 255;

// One code of a role in view (the hero included).
void UpdateRoleCode(CPlayer& role, bool bHero, int nCode, std::uint64_t u64) {
    // One value read three ways, and each case picks the width it needs. For 0x1FFFFFFFF, v is
    // 8589934591, n is -1 and u is 4294967295.
    const auto v = static_cast<std::int64_t>(u64);
    const auto n = static_cast<int>(static_cast<std::uint32_t>(u64));
    const auto u = static_cast<std::uint32_t>(u64);
    switch (nCode) {
    case 5:
        role.SetFace(FaceOfLook(u));
        role.SetSex(SexOfLook(u));
        // The look number packs several things in decimal: 20011003 gives look 3 from its last
        // three digits and transform 2 from the digits above ten million.
        role.SetLook(static_cast<int>(u % 1000));
        role.SetTransform(static_cast<int>(u / 10000000));
        if (bHero)
            Post(UICMD_STATUS_HEAD_CHANGED);
        break;
    case 6:
        // Hair is the last three digits and the head look the rest: 5310 gives hair 310 and head
        // look 5.
        role.SetHair(static_cast<int>(u % 1000));
        role.SetHeadLook(static_cast<int>(u / 1000));
        break;
    case 7:
        role.SetProfession(u);
        if (bHero)
            Post(UICMD_HERO_ATTR_CHANGED2);
        break;
    case 8:
    case 9:
    case 72:
        if (bHero)
            role.SetCodeValue(nCode, v);
        break;
    case 11:
        role.SetCodeValue(nCode, v);
        Post(UICMD_HERO_ATTR_CHANGED);
        break;
    case 12:
        if (!bHero)
            break;
        // Compares with the balance before SetMoney replaces it. The warning needs an old balance
        // already at the limit and a rise: from 3100000000 to 3200000000 it appears, on spending
        // it does not.
        if (g_objHero.GetMoney() >= MONEY_WARN && u64 > g_objHero.GetMoney()) {
            g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_MONEY_FULL), CHAT_CHANNEL_SYSTEM);
            AddCard(CARD_MONEY_FULL);
        }
        g_objHero.SetMoney(u64);
        Post(UICMD_HERO_ATTR_CHANGED2);
        Post(UICMD_AUCTION_LISTING_CHANGED);
        break;
    case 13:
        // Two amounts travel in one value, the low half first: 0x0000000500000003 passes 3 and 5.
        if (bHero)
            g_objHero.SetDepotMoney(u, static_cast<std::uint32_t>(u64 >> 32));
        break;
    case 14:
        g_objHero.SetEmoney(u64);
        Post(UICMD_HERO_ATTR_CHANGED2);
        Post(UICMD_AUCTION_LISTING_CHANGED);
        Post(UICMD_POINT_RESET_AMOUNT);
        break;
    case 25:
        if (!bHero)
            break;
        // The value and its "set" flag (kept under the code's negative).
        role.SetCodeValue(25, v);
        role.SetCodeValue(-25, 1);
        Post(UICMD_PHANTLING_SET_CHANGED);
        break;
    case 28:
        if (!bHero)
            break;
        role.SetCodeValue(28, v);
        Post(UICMD_ITEMS_CHANGED);
        break;
    case 31:
        role.SetLevel(u);
        if (!bHero)
            break;
        // An exact match, so the command is tied to the update that brings level 60 and is not
        // repeated for higher levels.
        if (u == LEVEL_HPMP)
            Post(UICMD_HPMP_STATE_ON);
        Post(UICMD_SYNC_HERO_FIGHTER);
        Post(UICMD_HERO_ATTR_CHANGED2);
        if (u >= COACH_LEVEL) {
            if (g_objHero.GetSyndicateRank() == SYNRANK_LEADER)
                SendHeroCoach(COACH_LEGION_LEADER);
            SendHeroCoach(COACH_LEVEL_REACHED);
        }
        break;
    case 32: {
        // From level 255 on the old experience counts as 0, so a new value of 500 is a gain of
        // 500; below that, 300 to 500 is a gain of 200. The level is the role's current one, so a
        // code 31 earlier in the same record already counts.
        const std::int64_t i64Old = role.GetLevel() >= LEVEL_EXP_CAP ? 0 : role.GetExp();
        // The gain's low word, taken without a signed difference: a server's
        // experience near either end of the range must not overflow it.
        if (v > i64Old)
            g_objWorldScene.SetExpGain(static_cast<std::uint32_t>(
                static_cast<std::uint64_t>(v) - static_cast<std::uint64_t>(i64Old)));
        role.SetExp(v);
        break;
    }
    case 34:
        // The life as the server sent it, kept in the protected store, is
        // the role's life too: the hero's panel and the life checks read it.
        role.SetProtectedValue(1, n);
        role.SetLife(n);
        break;
    case 35:
        role.SetMana(n);
        break;
    case 36:
        // Codes 36 to 42 keep only the low word, so 0x12345 is stored as 0x2345 and -1 as 65535.
        // From 43 on the full number is passed.
        role.SetAttr36(n & 0xFFFF);
        break;
    case 37:
        role.SetAttr37(n & 0xFFFF);
        break;
    case 38:
        role.SetAttr38(n & 0xFFFF);
        break;
    case 39:
        role.SetAttr39(n & 0xFFFF);
        break;
    case 40:
        role.SetAttr40(n & 0xFFFF);
        break;
    case 41:
        role.SetAttr41(n & 0xFFFF);
        break;
    case 42:
        role.SetAttr42(n & 0xFFFF);
        break;
    case 43:
        role.SetAttr43(n);
        break;
    case 44:
        role.SetAttr44(n);
        break;
    case 45:
        role.SetAttr45(n);
        break;
    case 46:
        role.SetAttr46(n);
        if (bHero)
            Post(UICMD_EQUIP_CARD, n);
        break;
    case 47:
        role.SetAttr47(n);
        break;
    case 62:
    case 63:
        g_objHero.SetCodeValue(nCode, n & 0xFFFF);
        Post(UICMD_RESERVE_TEXT);
        break;
    case 67:
        if (CGuide* pGuide = g_objHero.GetGuide()) {
            // The old value is tested before SetValue below replaces it, so the notice and card
            // come once, on the step from nonzero to zero. A further zero stays silent.
            if (pGuide->GetValue() != 0 && n == 0) {
                g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_GUIDE_OVER), CHAT_CHANNEL_SYSTEM);
                AddCard(CARD_GUIDE_OVER);
            }
            pGuide->SetValue(n);
        }
        Post(UICMD_COACH_ICON_EXP_GRASP);
        break;
    case 70:
        g_objHero.GetCaptureCage().SetCapacity(static_cast<std::uint16_t>(n & 0xFFFF));
        break;
    case 71:
        g_objHero.SetActiveWeaponPos(n);
        // For positions 4 and 5 the item is taken out and set again in the same slot. The active
        // position is stored first, so SetEquipment already runs under the new one.
        if (n == 4 || n == 5)
            g_objHero.SetEquipment(n, g_objHero.TakeEquipment(n));
        Post(UICMD_HERO_ATTR_CHANGED2);
        Post(UICMD_SKILL_BAR_STATE);
        break;
    case 110:
        role.SetStatus(static_cast<DWORD>(u));
        break;
    case 113:
        // Any nonzero value counts as set, tested on all 64 bits, so a value with an empty low
        // half is not mistaken for clear.
        role.SetFlag113(u64 != 0 ? 1 : 0);
        if (bHero)
            g_objChatMsgList.AddMsg(
                CHero::DataSetText(u64 != 0 ? TEXT_FLAG113_SET : TEXT_FLAG113_CLEAR),
                CHAT_CHANNEL_HINT_SECOND);
        break;
    case 114:
        role.SetShowTeam(u64 != 0 ? 1 : 0);
        break;
    case 115:
        role.SetCodeValue(115, v);
        break;
    case 116:
        role.SetMaxLife(n);
        break;
    case 117:
        role.SetMaxMana(n);
        break;
    case 118:
        role.SetAttr118(n);
        break;
    case 119:
        role.SetAttr119(n);
        break;
    case 120:
        role.SetAttr120(n);
        break;
    case 121:
        role.SetAttr121(n);
        break;
    case 122:
        role.SetAttr122(n);
        break;
    case 123:
        role.SetAttr123(n);
        break;
    case 124:
        role.SetAttr124(n);
        break;
    case 125:
        role.SetAttr125(n);
        break;
    default:
        break;
    }
}

// What the hero keeps of other roles, in view or not: the trade partner's
// level and the team members' life.
void UpdateKnownRole(OBJID id, int nCode, std::uint64_t u64) {
    const auto u = static_cast<std::uint32_t>(u64);
    switch (nCode) {
    case 31:
        // The test for zero keeps a record with id 0 from matching a partner id that is itself 0.
        if (id != 0 && id == g_objHero.GetTradePartnerId())
            g_objHero.SetTradePartnerLevel(u);
        break;
    case 34:
        g_objHero.SetTeamMemberLife(id, u);
        break;
    case 116:
        g_objHero.SetTeamMemberMaxLife(id, u);
        break;
    default:
        break;
    }
}

void UpdateRole(const CMsgAttribUpdate& msg) {
    const OBJID id = msg.GetId();
    SAttribUpdateEntry entry{};
    // The first pass runs before the view lookup, so the life of a team member who is out of view
    // is still updated. GetEntry ends the loop by returning false.
    for (int i = 0; msg.GetEntry(i, entry); ++i)
        UpdateKnownRole(id, entry.ucCode, entry.u64Value);
    CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 1);
    if (!pRole)
        return;
    const bool bHero = pRole == &g_objHero;
    // The second pass starts again at entry 0 and keeps the record's order, which matters when a
    // level and an experience value arrive together.
    for (int i = 0; msg.GetEntry(i, entry); ++i)
        UpdateRoleCode(*pRole, bHero, entry.ucCode, entry.u64Value);
    if (bHero)
        Post(UICMD_HERO_ATTR_CHANGED2);
    // After any role in view, as the team window has always been told.
    UpdateOwnTeamRecord();
}

void UpdatePhantling(const CMsgAttribUpdate& msg) {
    // Only a Phantling the hero holds is updated; for another id nothing is posted.
    CPhantling* p = g_objHero.GetPhantling(msg.GetId());
    if (!p)
        return;
    const int nId = static_cast<int>(p->GetID());
    bool bInitial = false;
    SAttribUpdateEntry entry{};
    // ApplyUpdate stands to the left of the || so that it runs for each entry. The other way
    // round, the first true result would keep the remaining entries from being applied.
    for (int i = 0; msg.GetEntry(i, entry); ++i)
        bInitial = p->ApplyUpdate(entry.ucCode, entry.u64Value) || bInitial;
    // The info command is posted once at most, however many entries returned true, and it goes
    // ahead of the general change command.
    if (bInitial)
        Post(UICMD_PHANTLING_INFO_CHANGED, nId);
    Post(UICMD_PHANTLING_CHANGED, nId);
}

} // namespace

void HandleAttribUpdate(const CMsgAttribUpdate& msg) {
    // A cut count is only logged; the entries that fit are still applied below.
    if (msg.IsCountCut())
        LogMsg("attribute update: %d entries fit of the count given", msg.GetEntryCount());
    switch (msg.GetKind()) {
    case ATTRIBUPDATE_ROLE:
        UpdateRole(msg);
        break;
    case ATTRIBUPDATE_PHANTLING:
        UpdatePhantling(msg);
        break;
    default:
        break;
    }
}
