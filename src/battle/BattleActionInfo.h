#pragma once
// One action of a battle round as the server reported it: who acted on whom,
// with which action code and magic, and the entries that say what happened
// to each fighter concerned. The battle fills the record from its action
// messages and queues it; a parse object reads it when its turn comes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What happened to one fighter; copied byte for byte from the action message,
// so the layout is also the wire layout.
#pragma pack(push, 1)
struct BattleTargetEntry {
    std::uint32_t idFighter;
    std::uint32_t nFighterType;
    // Meaning by effect type (a status id, a monster type, a look, ...); for an
    // effect type without a case of its own it is the fighter's new state.
    std::uint32_t nParam;
    std::uint32_t dwReserved;
    std::uint32_t nEffectType;
    std::int32_t nValue;
};
#pragma pack(pop)
static_assert(sizeof(BattleTargetEntry) == 24);
static_assert(offsetof(BattleTargetEntry, nEffectType) == 16);
static_assert(offsetof(BattleTargetEntry, nValue) == 20);

// A Phantling that joins the battle beside its owner (action 105 only).
#pragma pack(push, 1)
struct BattleJoinEntry {
    std::uint32_t idOwner;
    std::uint32_t dwReserved;
    std::uint32_t idMonsterType;
    std::uint16_t usLookEx;
    char szName[34];
};
#pragma pack(pop)
static_assert(sizeof(BattleJoinEntry) == 48);
static_assert(offsetof(BattleJoinEntry, szName) == 14);

class BattleActionInfo {
public:
    enum EntryKind : std::uint32_t { ENTRY_TARGET = 0, ENTRY_JOIN = 1 };

    BattleActionInfo() = default;
    virtual ~BattleActionInfo();
    // The record owns its entries: copies go through CopyTo.
    BattleActionInfo(const BattleActionInfo&) = delete;
    BattleActionInfo& operator=(const BattleActionInfo&) = delete;

    std::uint32_t dwData = 0;
    std::uint32_t idActor = 0;
    std::uint32_t nActorType = 0;
    std::uint32_t idTarget = 0;
    std::uint32_t nTargetType = 0;
    std::uint8_t ucActorState = 0;
    std::uint8_t ucTargetState = 0;
    std::uint32_t nAction = 0;
    // 0 while later action messages may still append entries to this record.
    std::uint8_t bClosed = 0;
    std::uint32_t idMagic = 0;
    std::uint8_t ucMagicLevel = 0;
    std::uint8_t bSuccess = 0;
    std::uint16_t usParamA = 0;
    std::uint16_t usParamB = 0;
    std::uint32_t dwParamC = 0;
    // Battle state in which the record may play; 0 in any state.
    std::uint32_t nPhase = 0;
    // 1: a text action; it carries no entries and only shows a text.
    std::uint32_t bText = 0;
    // Key into the battle's text table; 0 shows strText.
    std::uint32_t nTextParam = 0;
    std::string strText;

    void AddEntry(const BattleTargetEntry& entry);
    void AddJoinEntry(const BattleJoinEntry& entry);
    // Items of both kinds.
    int GetEntryAmount() const { return static_cast<int>(m_setEntry.size()); }
    std::uint32_t GetEntryKind(int nIndex) const;
    // Null out of range or when the item is of the other kind.
    BattleTargetEntry* GetEntry(int nIndex) const;
    BattleJoinEntry* GetJoinEntry(int nIndex) const;

    // The first target entry of that effect type; with a fighter type given,
    // also of that fighter (type and id).
    BattleTargetEntry* FindEntry(std::uint32_t nEffectType, std::uint32_t nFighterType = 0,
                                 std::uint32_t idFighter = 0) const;
    bool HasEntry(std::uint32_t nEffectType) const { return FindEntry(nEffectType) != nullptr; }
    BattleTargetEntry* FindEntryEither(std::uint32_t nEffectTypeA,
                                       std::uint32_t nEffectTypeB) const;
    BattleTargetEntry* FindEntryWithValue(std::uint32_t nEffectType, std::int32_t nValue) const;

    // Copies every field but the entries into out, then appends copies of the
    // target entries nFirst..nLast (indexes past the end are skipped), or of
    // every target entry when bAllEntries is set. Join entries stay behind.
    void CopyTo(BattleActionInfo& out, bool bAllEntries, int nFirst, int nLast) const;
    // The fields and the first target entry, acted by the Phantling idActor.
    void MakeActorCopy(BattleActionInfo& out, std::uint32_t idActor) const;
    // Removes a target entry; a join entry or a bad index stays as it is.
    void RemoveEntry(int nIndex);

private:
    struct Item {
        std::uint32_t nKind = ENTRY_TARGET;
        std::unique_ptr<BattleTargetEntry> pTarget;
        std::unique_ptr<BattleJoinEntry> pJoin;
    };
    // A new entry of the kind at the list's end; null when the list is full.
    Item* NewItem(std::uint32_t nKind);
    // Entry nIndex; null outside the list.
    const Item* ItemAt(int nIndex) const;
    std::vector<Item> m_setEntry;
};
