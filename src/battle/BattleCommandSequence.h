#pragma once
// Command records and the sequences that hold them. Everything the player
// sees of a battle round is played from sequences: a parse object fills them
// through the builders, the stream manager plays them, and each command is
// carried out by the battle when it falls due. A sequence may hold another
// back until it releases it, by a release command or by being deleted.
#include "battle/PlaybackTypes.h"

#include <cstdint>
#include <deque>
#include <string>

struct BattleCommandInfo {
    BattleCommandInfo() = default;
    BattleCommandInfo(const BattleCommandInfo&) = default;
    BattleCommandInfo& operator=(const BattleCommandInfo&) = default;
    virtual ~BattleCommandInfo() = default;

    static constexpr std::uint32_t kNotScheduled = 0xFFFFFFFFu;

    // Fixes the due time at the first look (now + delay) and tells whether
    // the command is due at `dwNow`, compared in unsigned ticks.
    bool CheckDue(std::uint32_t dwNow);

    std::int32_t nCommand = 0;
    std::int32_t nDelay = 0;
    OBJID idFighter = 0;
    std::int32_t nFighterType = 0;
    OBJID idTarget = 0;
    std::int32_t nTargetType = 0;
    std::int32_t nExtraA = 0;
    std::int32_t nExtraB = 0;
    std::int32_t nExtraC = 0;
    std::int32_t nState = 0;
    std::uint32_t dwDueTime = kNotScheduled;
    std::uint8_t bFlagEx = 1;
    POINT posTarget{0, 0};
    std::int32_t nDir = -1;
    std::uint8_t bFlag = 0;
    std::int32_t nParam1 = 0;
    std::int32_t nParam2 = 0;
    double dValue = 0.0;
    std::int32_t nLifeChange = 0;
    std::int32_t nViewMode = 0;
    std::int32_t bShowNumber = 0;
    std::string strName;
};

class CBattleCommandSequence;

// A weak reference to a sequence, kept in an intrusive list headed by the
// sequence itself, so that deleting the sequence empties every reference.
struct CSequenceLink {
    CSequenceLink() = default;
    ~CSequenceLink();
    CSequenceLink(const CSequenceLink&) = delete;
    CSequenceLink& operator=(const CSequenceLink&) = delete;

    // Refers this node to pTarget, listing it after `head` (the target's own
    // head node); a null target leaves the node detached.
    void Attach(CSequenceLink& head, CBattleCommandSequence* pTarget);
    void Detach();

    CBattleCommandSequence* pSequence = nullptr;
    CSequenceLink* pPrev = nullptr;
    CSequenceLink* pNext = nullptr;
};

// Role-data tables of named command lists: a list's first entry by name, the
// following entries by the id the entry before names (0 ends the list).
namespace CommandListLayout {
constexpr int TABLE_FIRST = 172;
constexpr int TABLE_NEXT = 173;
constexpr std::size_t NEXT_ID = 0;
constexpr std::size_t DELAY_MS = 4;
constexpr std::size_t NAME = 8;
constexpr std::size_t NAME_SIZE = 64;
// A list longer than this is taken as a loop in the data and cut there.
constexpr int MAX_ENTRIES = 10000;
} // namespace CommandListLayout

class CBattleCommandSequence {
public:
    CBattleCommandSequence();
    ~CBattleCommandSequence();
    CBattleCommandSequence(const CBattleCommandSequence&) = delete;
    CBattleCommandSequence& operator=(const CBattleCommandSequence&) = delete;

    // Links this sequence to pOther (kind 1 or 3: a release command after
    // nDelay ms; kind 2: released when this sequence is deleted). With bHold
    // pOther does not start until it is released.
    void Link(CBattleCommandSequence* pOther, int nKind, int nDelay, BOOL bHold);
    void SetStrictIdle() { m_bStrictIdle = 1; }
    // Appends the command once per entry of the named list of its name, with
    // the entry's name and delay; FALSE (nothing appended) without a list.
    BOOL ExpandNamedCommand(const BattleCommandInfo& info);
    // Appends a copy; the stored copy (the last command) is returned.
    BattleCommandInfo* Append(const BattleCommandInfo& info);

    // The sequence this one links to, or null.
    CBattleCommandSequence* GetLinked() const { return m_linkOther.pSequence; }

    CSequenceLink m_linkSelf;
    std::int32_t m_nHold = 0;
    std::int32_t m_nLinkKind = 0;
    CSequenceLink m_linkOther;
    std::deque<BattleCommandInfo> m_setBattleCommandInfo;
    std::int32_t m_bStrictIdle = 0;
};
