/*
 * Queues timed battle commands per sequence and lets one sequence refer to another without owning
 * it. Each sequence has a head node, m_linkSelf, and a node, m_linkOther, that it threads into the
 * list of the sequence it refers to. When either side is destroyed, the list is used to clear the
 * pointers, so no link is left pointing at a dead sequence. A command's delay starts to count at
 * its first CheckDue, not when it is appended.
 */
#include "battle/BattleCommandSequence.h"

#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"

bool BattleCommandInfo::CheckDue(std::uint32_t dwNow) {
    if (dwDueTime == kNotScheduled)
        dwDueTime = dwNow + static_cast<std::uint32_t>(nDelay);
    // Measured as a distance, so a due time past the tick counter's wrap is
    // not taken as long gone.
    return static_cast<std::int32_t>(dwNow - dwDueTime) >= 0;
}

CSequenceLink::~CSequenceLink() {
    // A non-null pPrev marks a node sitting in some list; a head never has one.
    if (pSequence != nullptr && pPrev != nullptr) {
        Detach();
    } else if (pPrev == nullptr) {
        // A head node: whoever still refers to its sequence finds nothing.
        CSequenceLink* p = pNext;
        while (p != nullptr) {
            // The successor is read first because the node's own pNext is cleared below.
            CSequenceLink* pFollow = p->pNext;
            p->pSequence = nullptr;
            p->pPrev = nullptr;
            p->pNext = nullptr;
            p = pFollow;
        }
    }
    pSequence = nullptr;
    pPrev = nullptr;
    pNext = nullptr;
}

// Inserts directly behind the head, so the newest link comes first. A null target just leaves the
// node unlinked.
void CSequenceLink::Attach(CSequenceLink& head, CBattleCommandSequence* pTarget) {
    if (pPrev != nullptr || pNext != nullptr)
        Detach();
    pSequence = pTarget;
    if (pTarget == nullptr)
        return;
    pPrev = &head;
    pNext = head.pNext;
    if (head.pNext != nullptr)
        head.pNext->pPrev = this;
    head.pNext = this;
}

void CSequenceLink::Detach() {
    if (pPrev != nullptr)
        pPrev->pNext = pNext;
    if (pNext != nullptr)
        pNext->pPrev = pPrev;
    pSequence = nullptr;
    pPrev = nullptr;
    pNext = nullptr;
}

CBattleCommandSequence::CBattleCommandSequence() {
    m_linkSelf.pSequence = this;
}

CBattleCommandSequence::~CBattleCommandSequence() {
    // Must run before Detach, which nulls the pSequence needed to reach the held sequence.
    if (m_nLinkKind == 2 && m_linkOther.pSequence != nullptr)
        m_linkOther.pSequence->m_nHold = 0;
    m_setBattleCommandInfo.clear();
    m_linkOther.Detach();
    // Clear the references to this sequence; one other sequence links it at
    // most, so the bound only guards a damaged list.
    CSequenceLink* p = m_linkSelf.pNext;
    for (int n = 0; p != nullptr && n < 101; ++n) {
        CSequenceLink* pFollow = p->pNext;
        p->pSequence = nullptr;
        p->pPrev = nullptr;
        p->pNext = nullptr;
        p = pFollow;
    }
    m_linkSelf.pSequence = nullptr;
    m_linkSelf.pPrev = nullptr;
    m_linkSelf.pNext = nullptr;
}

void CBattleCommandSequence::Link(CBattleCommandSequence* pOther, int nKind, int nDelay,
                                  BOOL bHold) {
    m_linkOther.Detach();
    if (pOther != nullptr)
        m_linkOther.Attach(pOther->m_linkSelf, pOther);
    m_nLinkKind = nKind;
    if (bHold && pOther != nullptr)
        pOther->m_nHold = 1;
    // Kinds 1 and 3 also queue command 113 on this sequence, not on pOther, and do so even when
    // pOther is null. For other kinds nDelay is unused.
    if (nKind == 1 || nKind == 3) {
        BattleCommandInfo info;
        info.nCommand = 113;
        info.nDelay = nDelay;
        info.nParam2 = 0;
        Append(info);
    }
}

BattleCommandInfo* CBattleCommandSequence::Append(const BattleCommandInfo& info) {
    m_setBattleCommandInfo.push_back(info);
    return &m_setBattleCommandInfo.back();
}

// Looks up the first record by name and the following ones by id, until an id of 0 or a missing
// record ends the chain. Returns FALSE, with nothing appended, only if the name is unknown; a list
// cut at MAX_ENTRIES still returns TRUE.
BOOL CBattleCommandSequence::ExpandNamedCommand(const BattleCommandInfo& info) {
    using namespace CommandListLayout;
    IRoleDataEx* pData = RoleDataExQuery();
    const CRoleRecord* pEntry = pData->GetRecordByName(TABLE_FIRST, info.strName.c_str());
    if (pEntry == nullptr)
        return FALSE;
    int nAmount = 0;
    while (pEntry != nullptr) {
        if (nAmount >= MAX_ENTRIES) {
            LogMsg("named command list \"%s\" cut at %d commands: its entries run in a loop",
                   info.strName.c_str(), MAX_ENTRIES);
            break;
        }
        // Fields other than name and delay carry over from info to each copy.
        BattleCommandInfo copy = info;
        copy.strName = pEntry->Text(NAME, NAME_SIZE);
        copy.nDelay = pEntry->I32(DELAY_MS);
        Append(copy);
        ++nAmount;
        const std::uint32_t idNext = pEntry->U32(NEXT_ID);
        pEntry = idNext != 0 ? pData->GetRecord(TABLE_NEXT, idNext) : nullptr;
    }
    return TRUE;
}
