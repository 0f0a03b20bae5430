/*
 * Holds the entries of one battle action in a single list, in the order they were added, and
 * answers lookups on it. An item has a kind tag and one heap-allocated entry of that kind, so
 * callers check the kind through the getters, which give null on a mismatch. The adders go through
 * one bounded creation step, the index getters through one range check, and the searches through
 * one scan that skips join entries. Copying and removing are built on the same getters and
 * therefore touch target entries alone.
 */
#include "battle/BattleActionInfo.h"

#include "foundation/ListBound.h"

namespace {

// The first target entry of the list that `match` takes; null when none.
template <class Items, class Match>
BattleTargetEntry* FirstTarget(const Items& items, Match match) {
    // List order decides between several matches. The kind and null tests stand before `match`
    // because it is handed a dereferenced entry.
    for (const auto& item : items)
        if (item.nKind == BattleActionInfo::ENTRY_TARGET && item.pTarget != nullptr &&
            match(*item.pTarget))
            return item.pTarget.get();
    return nullptr;
}

} // namespace

BattleActionInfo::~BattleActionInfo() = default;

BattleActionInfo::Item* BattleActionInfo::NewItem(std::uint32_t nKind) {
    // When the list has no room the new entry is dropped; both adders test for the null and return
    // without a report to their caller.
    if (!ListHasRoom(m_setEntry.size(), "battle action entries"))
        return nullptr;
    // Growing the vector moves the items, so this address holds only until the next add. The
    // entries are separate heap objects, so pointers from GetEntry outlive the growth.
    Item& item = m_setEntry.emplace_back();
    item.nKind = nKind;
    return &item;
}

const BattleActionInfo::Item* BattleActionInfo::ItemAt(int nIndex) const {
    // The negative test must come before the cast below, which would turn -1 into a huge index.
    if (nIndex < 0 || nIndex >= GetEntryAmount())
        return nullptr;
    return &m_setEntry[static_cast<std::size_t>(nIndex)];
}

void BattleActionInfo::AddEntry(const BattleTargetEntry& entry) {
    if (Item* pItem = NewItem(ENTRY_TARGET))
        pItem->pTarget = std::make_unique<BattleTargetEntry>(entry);
}

void BattleActionInfo::AddJoinEntry(const BattleJoinEntry& entry) {
    Item* pItem = NewItem(ENTRY_JOIN);
    if (pItem == nullptr)
        return;
    // The entry is copied whole, then the last of the 34 name bytes, index 33, is overwritten with
    // the terminator.
    pItem->pJoin = std::make_unique<BattleJoinEntry>(entry);
    // The name is shown and compared: it ends inside its field whatever came.
    pItem->pJoin->szName[sizeof(pItem->pJoin->szName) - 1] = '\0';
}

std::uint32_t BattleActionInfo::GetEntryKind(int nIndex) const {
    const Item* pItem = ItemAt(nIndex);
    // An index outside the list also reads as ENTRY_TARGET, so the kind alone does not prove that
    // an item exists.
    return pItem != nullptr ? pItem->nKind : ENTRY_TARGET;
}

BattleTargetEntry* BattleActionInfo::GetEntry(int nIndex) const {
    const Item* pItem = ItemAt(nIndex);
    return pItem != nullptr && pItem->nKind == ENTRY_TARGET ? pItem->pTarget.get() : nullptr;
}

BattleJoinEntry* BattleActionInfo::GetJoinEntry(int nIndex) const {
    const Item* pItem = ItemAt(nIndex);
    return pItem != nullptr && pItem->nKind == ENTRY_JOIN ? pItem->pJoin.get() : nullptr;
}

BattleTargetEntry* BattleActionInfo::FindEntry(std::uint32_t nEffectType,
                                               std::uint32_t nFighterType,
                                               std::uint32_t idFighter) const {
    return FirstTarget(m_setEntry, [&](const BattleTargetEntry& e) {
        // With nFighterType 0 the fighter is not compared at all and idFighter has no effect.
        return e.nEffectType == nEffectType &&
               (nFighterType == 0 || (e.nFighterType == nFighterType && e.idFighter == idFighter));
    });
}

BattleTargetEntry* BattleActionInfo::FindEntryEither(std::uint32_t nEffectTypeA,
                                                     std::uint32_t nEffectTypeB) const {
    return FirstTarget(m_setEntry, [&](const BattleTargetEntry& e) {
        return e.nEffectType == nEffectTypeA || e.nEffectType == nEffectTypeB;
    });
}

BattleTargetEntry* BattleActionInfo::FindEntryWithValue(std::uint32_t nEffectType,
                                                        std::int32_t nValue) const {
    return FirstTarget(m_setEntry, [&](const BattleTargetEntry& e) {
        return e.nEffectType == nEffectType && e.nValue == nValue;
    });
}

void BattleActionInfo::CopyTo(BattleActionInfo& out, bool bAllEntries, int nFirst,
                              int nLast) const {
    // Without this test a self-copy would append the record's own entries to it a second time.
    if (&out == this)
        return;
    out.dwData = dwData;
    out.idActor = idActor;
    out.nActorType = nActorType;
    out.idTarget = idTarget;
    out.nTargetType = nTargetType;
    out.ucActorState = ucActorState;
    out.ucTargetState = ucTargetState;
    out.nAction = nAction;
    out.bClosed = bClosed;
    out.idMagic = idMagic;
    out.ucMagicLevel = ucMagicLevel;
    out.bSuccess = bSuccess;
    out.usParamA = usParamA;
    out.usParamB = usParamB;
    out.dwParamC = dwParamC;
    out.nPhase = nPhase;
    out.bText = bText;
    out.nTextParam = nTextParam;
    out.strText = strText;

    // With 3 items, a range of -1..9 becomes 0..2. With an empty list nTo becomes -1 and the loop
    // does not run.
    int nFrom = bAllEntries ? 0 : nFirst;
    int nTo = bAllEntries ? GetEntryAmount() - 1 : nLast;
    if (nFrom < 0)
        nFrom = 0;
    // Indexes past the end name no entry: only the existing ones are copied.
    if (nTo > GetEntryAmount() - 1)
        nTo = GetEntryAmount() - 1;
    // Entries already in `out` stay in front of the copies. GetEntry gives null for a join item,
    // which is how those are passed over.
    for (int i = nFrom; i <= nTo; ++i) {
        if (const BattleTargetEntry* p = GetEntry(i))
            out.AddEntry(*p);
    }
}

void BattleActionInfo::MakeActorCopy(BattleActionInfo& out, std::uint32_t idActorNew) const {
    if (idActorNew == 0)
        return;
    // The range 0..0 names the first item of the list, and CopyTo takes it when it is a target
    // entry. An idActorNew of 0 leaves `out` untouched.
    CopyTo(out, false, 0, 0);
    out.idActor = idActorNew;
    out.nActorType = 2;
}

void BattleActionInfo::RemoveEntry(int nIndex) {
    if (GetEntry(nIndex) == nullptr)
        return;
    // Later items move down by one, so a loop that removes while counting upwards must not advance
    // after a removal. Pointers to the removed entry end here.
    m_setEntry.erase(m_setEntry.begin() + nIndex);
}
