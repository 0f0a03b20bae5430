// The fighters' picture from the server: fighter entries (1048), attributes
// (1049), statuses (1318) and tips (1319).
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "feature/CardManager.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/GlobalFunc.h"
#include "foundation/ListBound.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "world/GamePlayerSet.h"

#include <cstring>
#include <vector>

namespace {

// The pair kinds that sub-type 2 of HandleBattleCard sorts by. They are compared with numbers from
// the message, so their values can't be changed on this side alone.
enum : int {
    ATTR_LEVEL = 1,
    ATTR_POWER = 2,
    ATTR_MAX_POWER = 3,
    ATTR_TARGET = 4,
    ATTR_WEAPON = 160,
    ATTR_LOOK = 161,
};

bool IsKnownFighterType(std::uint32_t nType) {
    return nType == FIGHTER_PLAYER || nType == FIGHTER_PHANTLING || nType == FIGHTER_WILD ||
           nType == FIGHTER_MONSTER;
}

// Copies a message entry into the form the battle takes, for new fighters and updates alike.
// Several fields change their name on the way: dwLook becomes idKind, dwHelmet nArmet, dwViewPart
// nRWeapon and dwFace nState. A new field has to be added here to reach the battle.
FighterRecord MakeRecord(const SFighterEntry& e) {
    FighterRecord r;
    r.id = e.id;
    r.nType = static_cast<int>(e.dwType);
    r.idKind = e.dwLook;
    r.usHair = e.usHair;
    r.ucValueA = e.ucValueA;
    r.ucLevel = e.ucLevel;
    r.usLookEx = e.usLookEx;
    r.ucGrade = e.ucGrade;
    r.nCamp = e.ucCamp;
    r.usPlace = e.usPlace;
    r.usValueB = e.usValueB;
    r.nGarment = static_cast<int>(e.dwGarment);
    r.nArmet = static_cast<int>(e.dwHelmet);
    r.nArmor = static_cast<int>(e.dwArmour);
    r.nRWeapon = static_cast<int>(e.dwViewPart);
    r.nLife = static_cast<int>(e.dwLife);
    r.nGauge = static_cast<int>(e.dwGauge);
    r.nMaxLife = static_cast<int>(e.dwMaxLife);
    r.nState = static_cast<std::int32_t>(e.dwFace);
    for (int i = 0; i < 8; ++i)
        r.ausEffect[i] = e.ausEffect[i];
    r.ucInactive = e.ucInactive;
    r.idOwner = e.idOwner;
    r.nMountType = static_cast<int>(e.dwMount);
    r.cellHome = POINT{static_cast<int>(e.dwCellX), static_cast<int>(e.dwCellY)};
    r.strName = e.szName;
    // The condition covers the whole test before the question mark, so the result is 1 just for a
    // player who is a friend. Ids of other fighter types are not looked up among the friends. Type
    // and id must be set by now.
    r.nFriend = r.nType == FIGHTER_PLAYER && PlayerWorld().IsFriend(r.id) ? 1 : 0;
    return r;
}

// Lays the pairs out flat, kind and value in turn: (1, 50) and (2, 300) become 1, 50, 2, 300. The
// caller gets the number of pairs back by halving the size.
std::vector<int> ReadPairs(const CMsgBattleCard& msg) {
    std::vector<int> pairs;
    const int n = msg.GetCount();
    pairs.reserve(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        const SFighterPair pair = msg.GetPair(i);
        pairs.push_back(pair.nKind);
        pairs.push_back(pair.nValue);
    }
    return pairs;
}

} // namespace

void HandleFighterInfo(const CMsgFighterInfo& msg) {
    CBattle* pBattle = QueryDefaultBattle();
    if (!pBattle)
        return;
    const int n = msg.GetCount();
    // Fighters join a battle the server has set up; outside one they would
    // belong to no battle and stay until the next.
    if (!pBattle->IsOpen()) {
        // An empty message is dropped without a word; the log is for fighters that were really
        // turned away.
        if (n > 0)
            LogMsg("CMsgFighterInfo: %d fighter(s) refused, no battle is open", n);
        return;
    }
    for (int i = 0; i < n; ++i) {
        SFighterEntry entry;
        // An entry that can't be read ends the message. Fighters taken from earlier entries stay
        // in the battle.
        if (!msg.GetEntry(i, entry))
            break;
        if (!IsKnownFighterType(entry.dwType)) {
            LogMsg("%s|CMsgFighterInfo Error ID=%d,Type=%d,name=[%s]", GetTimeText(),
                   static_cast<int>(entry.id), static_cast<int>(entry.dwType), entry.szName);
            HexDumpToLog(static_cast<const unsigned char*>(msg.GetBody()),
                         static_cast<int>(msg.GetBodySize()));
        }
        const FighterRecord record = MakeRecord(entry);
        // A monster stands on its home cell: one off every battle field is
        // refused alone and the battle goes on with the others.
        if (record.nType == FIGHTER_MONSTER && !CBattle::IsFieldCell(record.cellHome)) {
            LogMsg("CMsgFighterInfo: fighter %u refused, its cell (%d, %d) is off the battle field",
                   static_cast<unsigned>(record.id), record.cellHome.x, record.cellHome.y);
            continue;
        }
        // A fighter already present is updated in place. This comes before the check for room, so
        // a full battle still takes updates.
        if (pBattle->GetFighterInfo(record.nType, record.id)) {
            pBattle->UpdateFighter(&record);
            continue;
        }
        // Just newcomers need room, and the first one without it ends the message.
        if (!ListHasRoom(static_cast<std::size_t>(pBattle->GetFighterAmount()), "battle fighters"))
            break;
        // A fighter the battle doesn't take is passed over, and the next entry gets its turn.
        IFighterInfo* pFighter = pBattle->AddFighter(&record);
        if (!pFighter)
            continue;
        // If a role with the fighter's id is known, its title becomes the sub-name; otherwise the
        // sub-name stays as AddFighter left it.
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(record.id, TRUE))
            pFighter->SetSubName(pRole->GetTitleName());
    }
}

void HandleBattleCard(const CMsgBattleCard& msg) {
    CBattle* pBattle = QueryDefaultBattle();
    if (!pBattle)
        return;
    const OBJID id = msg.GetFighterId();
    switch (msg.GetSubType()) {
    // One list of pairs serves two fighters: first the one the message names, with 0 as the last
    // argument, then the hero's Phantling if it is in the battle, under its own id and with 1.
    case 1: {
        const std::vector<int> pairs = ReadPairs(msg);
        const int n = static_cast<int>(pairs.size() / 2);
        pBattle->UpdateFighterAttribs(id, n, pairs.data(), 0);
        if (IFighterInfo* pPhantling = pBattle->GetHeroPhantlingOf(g_objHero.GetID()))
            pBattle->UpdateFighterAttribs(pPhantling->GetID(), n, pairs.data(), 1);
        // A wild Phantling the hero may capture shows its capture rate.
        if (IFighterInfo* pWild = pBattle->GetFighterInfo(FIGHTER_WILD, id))
            if (const FighterAttr* pTag = pWild->GetBattleTag())
                if (CCardManager* pCards = g_objHero.GetCardManager())
                    pCards->AddCaptureCardSimple(pTag);
        break;
    }
    case 2: {
        // The id alone doesn't settle which fighter is meant, so the type goes along with it to
        // each setter. The pairs are applied one by one in message order, and an unknown kind is
        // skipped without stopping the others.
        const int nType = msg.GetFighterType();
        for (int i = 0, n = msg.GetCount(); i < n; ++i) {
            const SFighterPair pair = msg.GetPair(i);
            switch (pair.nKind) {
            case ATTR_LEVEL:
                pBattle->SetFighterLevel(id, nType, pair.nValue);
                break;
            case ATTR_POWER:
                pBattle->SetFighterPower(id, nType, pair.nValue);
                break;
            case ATTR_MAX_POWER:
                pBattle->SetFighterMaxPower(id, nType, pair.nValue);
                break;
            case ATTR_TARGET:
                pBattle->SetFighterTarget(id, nType, static_cast<OBJID>(pair.nValue));
                break;
            case ATTR_WEAPON:
                pBattle->SetFighterWeapon(id, nType, pair.nValue);
                break;
            case ATTR_LOOK:
                // The look changes just while the battle is active; at other times the pair is
                // dropped. The lower 16 bits are kept, so 0x00021234 sets look 0x1234.
                if (pBattle->IsActive())
                    pBattle->SetFighterLook(id, nType, pair.nValue & 0xFFFF);
                break;
            default:
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

// The entries go on as raw bytes, with their count and their size in bytes, and the battle takes
// them apart itself.
void HandleBattleFighterUpdate(const CMsgBattleFighterUpdate& msg) {
    if (CBattle* pBattle = QueryDefaultBattle())
        pBattle->AddFighterStatuses(msg.GetCount(), msg.GetEntries(), msg.GetEntriesSize());
}

void HandleBattleFighterState(const CMsgBattleFighterState& msg) {
    CBattle* pBattle = PeekDefaultBattle();
    if (!pBattle)
        return;
    // One message can bring several tips, but they all belong to the same fighter; the pairs
    // supply kind and value in message order.
    for (int i = 0, n = msg.GetCount(); i < n; ++i) {
        const SFighterPair pair = msg.GetPair(i);
        pBattle->ShowFighterTip(msg.GetFighterId(), msg.GetFighterType(), pair.nKind, pair.nValue,
                                0);
    }
}

void HandleBattleAction(const CMsgBattleAction& msg) {
    CBattle* pBattle = QueryDefaultBattle();
    // The battle is tested first, because its queue length is needed for the check for room. An
    // action that finds the queue full is dropped, not kept for later.
    if (pBattle && ListHasRoom(pBattle->GetActionQueueLength(), "battle action queue"))
        pBattle->AddAction(msg.GetBody(), msg.GetBodySize());
}

void HandleBattleActionPart(const CMsgBattleActionPart& msg) {
    CBattle* pBattle = QueryDefaultBattle();
    // Measured by the same queue length as the full actions, so both kinds of message share one
    // limit.
    if (pBattle && ListHasRoom(pBattle->GetActionQueueLength(), "battle action queue"))
        pBattle->AddActionBrief(msg.GetBody(), msg.GetBodySize());
}

void HandleBattleActionText(const CMsgBattleActionText& msg) {
    CBattle* pBattle = QueryDefaultBattle();
    if (!pBattle)
        return;
    // Zeroed from the start, so the text is an empty string if GetText writes nothing.
    char szText[BATTLEACTIONTEXT_TEXT_SIZE] = {};
    msg.GetText(szText, sizeof szText);
    pBattle->AddActionText(static_cast<int>(msg.GetParam()), szText);
}

void HandleBattleEntryList(const CMsgBattleEntryList& msg) {
    CBattle* pBattle = QueryDefaultBattle();
    if (!pBattle)
        return;
    // The group as far as its whole entries go, with the count they give.
    const std::size_t nBody = BATTLEGROUP_ENTRIES - NETMSG_HEADER_SIZE +
                              static_cast<std::size_t>(msg.GetCount()) * BATTLEGROUP_ENTRY_SIZE;
    // The offsets count from the start of the message while the body begins after the header, so
    // the header size is taken off. With a count of 0 just the part before the entries is copied.
    // The body must really hold the entries counted, as the copy reads that far without asking.
    std::vector<unsigned char> group(static_cast<const unsigned char*>(msg.GetBody()),
                                     static_cast<const unsigned char*>(msg.GetBody()) + nBody);
    const auto nCount = static_cast<std::uint16_t>(msg.GetCount());
    // The count inside the copy is overwritten so that it agrees with the entries copied. This is
    // done on the copy because the message is const, and with memcpy because the place in the byte
    // buffer need not be aligned for a 16-bit number.
    std::memcpy(group.data() + (BATTLEGROUP_COUNT - NETMSG_HEADER_SIZE), &nCount, sizeof nCount);
    // The buffer belongs to this function and is gone when it returns; the size passed is that of
    // the cut copy, not of the message body.
    pBattle->AddActionGroup(group.data(), group.size());
}
