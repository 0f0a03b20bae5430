#include "battle/BattleActionInfo.h"

#include "foundation/ListBound.h"

namespace {

// The first target entry of the list that `match` takes; null when none.
template <class Items, class Match>
BattleTargetEntry* FirstTarget(const Items& items, Match match) {
    for (const auto& item : items)
        if (item.nKind == BattleActionInfo::ENTRY_TARGET && item.pTarget != nullptr &&
            match(*item.pTarget))
            return item.pTarget.get();
    return nullptr;
}

} // namespace

BattleActionInfo::~BattleActionInfo() = default;

void BattleActionInfo::AddEntry(const BattleTargetEntry& entry) {
    if (!ListHasRoom(m_setEntry.size(), "battle action entries"))
        return;
    Item item;
    item.nKind = ENTRY_TARGET;
    item.pTarget = std::make_unique<BattleTargetEntry>(entry);
    m_setEntry.push_back(std::move(item));
}

void BattleActionInfo::AddJoinEntry(const BattleJoinEntry& entry) {
    if (!ListHasRoom(m_setEntry.size(), "battle action entries"))
        return;
    Item item;
    item.nKind = ENTRY_JOIN;
    item.pJoin = std::make_unique<BattleJoinEntry>(entry);
    // The name is shown and compared: it ends inside its field whatever came.
    item.pJoin->szName[sizeof(item.pJoin->szName) - 1] = '\0';
    m_setEntry.push_back(std::move(item));
}

std::uint32_t BattleActionInfo::GetEntryKind(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetEntryAmount())
        return ENTRY_TARGET;
    return m_setEntry[static_cast<std::size_t>(nIndex)].nKind;
}

BattleTargetEntry* BattleActionInfo::GetEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetEntryAmount())
        return nullptr;
    const Item& item = m_setEntry[static_cast<std::size_t>(nIndex)];
    return item.nKind == ENTRY_TARGET ? item.pTarget.get() : nullptr;
}

BattleJoinEntry* BattleActionInfo::GetJoinEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetEntryAmount())
        return nullptr;
    const Item& item = m_setEntry[static_cast<std::size_t>(nIndex)];
    return item.nKind == ENTRY_JOIN ? item.pJoin.get() : nullptr;
}

BattleTargetEntry* BattleActionInfo::FindEntry(std::uint32_t nEffectType,
                                               std::uint32_t nFighterType,
                                               std::uint32_t idFighter) const {
    return FirstTarget(m_setEntry, [&](const BattleTargetEntry& e) {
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

    int nFrom = bAllEntries ? 0 : nFirst;
    int nTo = bAllEntries ? GetEntryAmount() - 1 : nLast;
    if (nFrom < 0)
        nFrom = 0;
    // Indexes past the end name no entry: only the existing ones are copied.
    if (nTo > GetEntryAmount() - 1)
        nTo = GetEntryAmount() - 1;
    for (int i = nFrom; i <= nTo; ++i) {
        if (const BattleTargetEntry* p = GetEntry(i))
            out.AddEntry(*p);
    }
}

void BattleActionInfo::MakeActorCopy(BattleActionInfo& out, std::uint32_t idActorNew) const {
    if (idActorNew == 0)
        return;
    CopyTo(out, false, 0, 0);
    out.idActor = idActorNew;
    out.nActorType = 2;
}

void BattleActionInfo::RemoveEntry(int nIndex) {
    if (GetEntry(nIndex) == nullptr)
        return;
    m_setEntry.erase(m_setEntry.begin() + nIndex);
}
