// The intake of the server's battle actions: action parts merged into
// records, queued by priority, run one per battle step while nothing plays,
// and dispatched by action code to the parse classes.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/Fighter.h"
#include "battle/parse/ParseDispatch.h"
#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"

#include <algorithm>
#include <cstring>

namespace {

// Payload layouts of the action messages (offsets after the record header).
constexpr std::size_t ACTION_FIXED = 38;   // both messages share 0 .. 37
constexpr std::size_t ACTION_ENTRIES = 40; // 1045: entries from here
constexpr std::size_t BRIEF_ENTRIES = 48;  // 1042: items from here
constexpr std::size_t ENTRY_SIZE = 24;
constexpr std::size_t JOIN_SIZE = 48;

// Queue priorities.
constexpr int PRIORITY_ANY_STATE = 0;
constexpr int PRIORITY_COMMAND_INPUT = 3;
constexpr int PRIORITY_PLAYING = 4;

// Action codes the intake treats itself.
enum : std::uint32_t {
    ACTION_ATTACK = 1,
    ACTION_REPLACE = 11,
    ACTION_TRANSPOSE = 13,
    ACTION_GROUP_101 = 101,
    ACTION_GROUP_102 = 102,
    ACTION_JOIN = 105,
    ACTION_RECALL = 106,
    ACTION_EARLY_107 = 107,
    ACTION_STATUS_SWITCH = 160,
};
constexpr std::uint32_t EFFECT_STATUS = 50;
constexpr int STATUS_ROUNDS_NOW = 255;

template <class T> T Read(const unsigned char* p, std::size_t off) {
    T v{};
    std::memcpy(&v, p + off, sizeof(T));
    return v;
}

// The fields both action messages carry at 0 .. 37.
void FillHead(BattleActionInfo& r, const unsigned char* p) {
    r.dwData = Read<std::uint32_t>(p, 0);
    r.idActor = Read<std::uint32_t>(p, 4);
    r.nActorType = Read<std::uint32_t>(p, 8);
    r.idTarget = Read<std::uint32_t>(p, 12);
    r.nTargetType = Read<std::uint32_t>(p, 16);
    r.ucActorState = p[20];
    r.ucTargetState = p[21];
    r.nAction = Read<std::uint32_t>(p, 24);
    r.bClosed = p[28];
    r.idMagic = Read<std::uint32_t>(p, 32);
    r.ucMagicLevel = p[36];
    r.bSuccess = p[37];
}

// The payload of a message part whose entries start at nHead; null, with a
// line naming the part, when it is missing or shorter than that.
const unsigned char* PartWithHead(const void* pPayload, std::size_t nSize, std::size_t nHead,
                                  const char* pszPart) {
    if (!pPayload)
        return nullptr;
    if (nSize < nHead) {
        LogMsg("%s dropped: %u bytes, fewer than its %u-byte head", pszPart,
               static_cast<unsigned>(nSize), static_cast<unsigned>(nHead));
        return nullptr;
    }
    return static_cast<const unsigned char*>(pPayload);
}

// The count of entries the part gives, cut to those its size holds.
std::size_t PartEntryCount(const unsigned char* p, std::size_t nSize, std::size_t nHead,
                           std::size_t nItem) {
    return std::min<std::size_t>(Read<std::uint16_t>(p, ACTION_FIXED), (nSize - nHead) / nItem);
}

// A part of another action than its open record's is logged; it still adds
// to that record.
void NoteActionMismatch(const BattleActionInfo& record, std::uint32_t nAction) {
    if (record.nAction != nAction)
        LogMsg("Action error! front=%d,cur=%d", static_cast<int>(record.nAction),
               static_cast<int>(nAction));
}

void DeleteAction(BattleActionInfo*& p) {
    try {
        delete p;
    } catch (...) {
    }
    p = nullptr;
}

bool HasEarlyHandling(std::uint32_t nAction) {
    return nAction == ACTION_REPLACE || nAction == ACTION_TRANSPOSE || nAction == ACTION_EARLY_107;
}

} // namespace

void CBattle::ResetStreams() {
    ResetPlayback();
}

// ---- Queues. ----

void CBattle::QueueAction(BattleActionInfo* pAction, int nPriority, BOOL bAfterEqual) {
    if (!pAction)
        return;
    pAction->nPhase = static_cast<std::uint32_t>(nPriority);
    if (m_nState == BATTLESTATE_FIGHTERS_COMPLETE) {
        m_deqActionSetAside.push_back(pAction);
        return;
    }
    if (nPriority == PRIORITY_ANY_STATE) {
        if (bAfterEqual)
            m_deqAction.push_back(pAction);
        else
            m_deqAction.push_front(pAction);
        return;
    }
    const auto pos = std::find_if(m_deqAction.begin(), m_deqAction.end(), [&](BattleActionInfo* p) {
        const int n = static_cast<int>(p->nPhase);
        return n > nPriority || (!bAfterEqual && n == nPriority);
    });
    m_deqAction.insert(pos, pAction);
}

BattleActionInfo* CBattle::GetOpenAction() const {
    if (m_deqAction.empty() || m_deqAction.back()->bClosed != 0)
        return nullptr;
    return m_deqAction.back();
}

void CBattle::RemoveQueuedActions(int nAction, OBJID idActor, int nActorType) {
    for (auto it = m_deqAction.begin(); it != m_deqAction.end();) {
        BattleActionInfo* p = *it;
        if (p->nAction == static_cast<std::uint32_t>(nAction) && p->idActor == idActor &&
            p->nActorType == static_cast<std::uint32_t>(nActorType)) {
            it = m_deqAction.erase(it);
            DeleteAction(p);
        } else {
            ++it;
        }
    }
}

void CBattle::ClearActionQueue() {
    for (BattleActionInfo*& p : m_deqAction)
        DeleteAction(p);
    m_deqAction.clear();
}

void CBattle::ClearSetAsideQueue() {
    for (BattleActionInfo*& p : m_deqActionSetAside)
        DeleteAction(p);
    m_deqActionSetAside.clear();
}

// ---- The three messages. ----

void CBattle::AddAction(const void* pPayload, std::size_t nSize) {
    const unsigned char* p = PartWithHead(pPayload, nSize, ACTION_ENTRIES, "Battle action");
    if (p == nullptr)
        return;
    const std::uint32_t nAction = Read<std::uint32_t>(p, 24);
    const std::uint8_t ucFlag = p[28];
    const std::size_t nCount = PartEntryCount(p, nSize, ACTION_ENTRIES, ENTRY_SIZE);

    BattleActionInfo* pRecord = GetOpenAction();
    bool bQueued = false;
    if (!pRecord) {
        pRecord = new BattleActionInfo;
        FillHead(*pRecord, p);
        if (ucFlag == 0) {
            QueueAction(pRecord, PRIORITY_PLAYING, 1);
            bQueued = true;
        }
    } else {
        // A closing part takes the record off the queue only for the early
        // handling, which queues it again; any other closed record stays
        // where it waits, so the action its parts describe still plays.
        bQueued = true;
        if (ucFlag == 1 && HasEarlyHandling(pRecord->nAction)) {
            m_deqAction.pop_back();
            bQueued = false;
        }
    }
    NoteActionMismatch(*pRecord, nAction);
    pRecord->bClosed = ucFlag;
    for (std::size_t i = 0; i < nCount; ++i) {
        BattleTargetEntry entry;
        std::memcpy(&entry, p + ACTION_ENTRIES + i * ENTRY_SIZE, ENTRY_SIZE);
        pRecord->AddEntry(entry);
    }
    if (ucFlag != 0 && !bQueued && HasEarlyHandling(pRecord->nAction)) {
        // The line-up changes take effect now and queue the record ahead of
        // every waiting action, or drop it; code 107 is dropped here.
        if (pRecord->nAction == ACTION_REPLACE)
            PrepareReplace(pRecord);
        else if (pRecord->nAction == ACTION_TRANSPOSE)
            PrepareTransposition(pRecord);
        else
            DeleteAction(pRecord);
        return;
    }
    if (!bQueued) {
        // A record closed in its first part without an early handling.
        LogMsg("Battle action %u dropped: closed in its first part",
               static_cast<unsigned>(nAction));
        DeleteAction(pRecord);
    }
}

void CBattle::AddActionBrief(const void* pPayload, std::size_t nSize) {
    const unsigned char* p = PartWithHead(pPayload, nSize, BRIEF_ENTRIES, "Battle action part");
    if (p == nullptr)
        return;
    const std::uint32_t nAction = Read<std::uint32_t>(p, 24);
    if (nAction == ACTION_RECALL) {
        ActivateHeldMonsters();
        DismissCompanions();
        return;
    }
    BattleActionInfo* pRecord = GetOpenAction();
    if (!pRecord) {
        pRecord = new BattleActionInfo;
        FillHead(*pRecord, p);
        pRecord->usParamA = Read<std::uint16_t>(p, 40);
        pRecord->usParamB = Read<std::uint16_t>(p, 42);
        pRecord->dwParamC = Read<std::uint32_t>(p, 44);
        QueueAction(pRecord, nAction == ACTION_JOIN ? PRIORITY_COMMAND_INPUT : PRIORITY_PLAYING, 1);
    }
    NoteActionMismatch(*pRecord, nAction);
    pRecord->bClosed = p[28];
    const std::size_t nItem = nAction == ACTION_JOIN ? JOIN_SIZE : ENTRY_SIZE;
    const std::size_t nCount = PartEntryCount(p, nSize, BRIEF_ENTRIES, nItem);
    for (std::size_t i = 0; i < nCount; ++i) {
        const unsigned char* pItem = p + BRIEF_ENTRIES + i * nItem;
        if (nAction == ACTION_JOIN) {
            BattleJoinEntry join;
            std::memcpy(&join, pItem, JOIN_SIZE);
            join.szName[sizeof(join.szName) - 1] = '\0';
            pRecord->AddJoinEntry(join);
        } else {
            BattleTargetEntry entry;
            std::memcpy(&entry, pItem, ENTRY_SIZE);
            pRecord->AddEntry(entry);
        }
    }
}

int CBattle::AddActionText(int nTextCode, const char* pszText) {
    auto* pRecord = new BattleActionInfo;
    pRecord->bText = 1;
    // A text arrives whole: no part that follows belongs to it.
    pRecord->bClosed = 1;
    pRecord->nTextParam = static_cast<std::uint32_t>(nTextCode);
    if (pszText && *pszText)
        pRecord->strText = pszText;
    pRecord->nPhase = PRIORITY_ANY_STATE;
    m_deqAction.push_back(pRecord);
    return static_cast<int>(m_deqAction.size());
}

void CBattle::SetWaiting() {
    if (m_nState == BATTLESTATE_FIGHTERS_COMPLETE) {
        PlayEntrySequence();
        return;
    }
    m_nState = BATTLESTATE_PLAYING;
    m_listWorldEffect.Remove("waiting", nullptr);
}

// ---- Running. ----

void CBattle::StepActionQueue() {
    if (!m_objStreamMgr.Process())
        return;
    if (RunNextAction()) {
        m_objStreamMgr.Process();
        return;
    }
    if (m_nState == BATTLESTATE_PLAYING) {
        m_bInputMark = false;
        PostCmdToMainWnd(UICMD_BATTLE_ACTIONS_DONE, 0);
        m_nState = BATTLESTATE_PLAYED;
    }
}

BOOL CBattle::RunNextAction() {
    if (m_deqAction.empty())
        return 0;
    for (auto it = m_deqAction.begin(); it != m_deqAction.end(); ++it) {
        BattleActionInfo* p = *it;
        if (p->nPhase != PRIORITY_ANY_STATE && p->nPhase != static_cast<std::uint32_t>(m_nState))
            continue;
        bool bDone = true;
        if (p->bText != 0) {
            if (const ParseRunner pText = FindTextParseRunner())
                pText(*p);
        } else {
            bDone = DispatchAction(p) != 0;
        }
        if (bDone) {
            // The parse class may have changed the queue; find the record again.
            auto pos = std::find(m_deqAction.begin(), m_deqAction.end(), p);
            if (pos != m_deqAction.end())
                m_deqAction.erase(pos);
            DeleteAction(p);
        }
        break;
    }
    if (m_deqAction.empty()) {
        CBattleCommandSequence* pSequence = NewCommandSequence();
        if (pSequence) {
            pSequence->SetStrictIdle();
            AddCommandSequence(&pSequence, nullptr, 0);
        }
    }
    return 1;
}

BOOL CBattle::DispatchAction(BattleActionInfo* pAction) {
    if (!pAction)
        return 0;
    m_vecNotice.clear();
    m_nActionRandom = CrtRand() % 100 + 1;
    switch (pAction->nAction) {
    case 2:
    case 108:
    case 150:
        return 1;
    case ACTION_STATUS_SWITCH: {
        const BattleTargetEntry* pEntry = pAction->FindEntry(EFFECT_STATUS);
        CFighter* pFighter =
            pEntry ? GetFighter(static_cast<int>(pEntry->nFighterType), pEntry->idFighter)
                   : nullptr;
        if (pFighter) {
            if (pEntry->nValue == 0)
                pFighter->DelStatus(pEntry->nParam, 0);
            else
                pFighter->AddStatus(pEntry->nParam, STATUS_ROUNDS_NOW, 0);
        }
        return 1;
    }
    default:
        break;
    }
    const ParseRunner pRunner = FindParseRunner(pAction->nAction);
    if (!pRunner) {
        // A code without its class runs as nothing; told once a battle.
        if (m_setLoggedAction.insert(pAction->nAction).second)
            LogMsg("battle action %u unknown: played as nothing",
                   static_cast<unsigned>(pAction->nAction));
        return 1;
    }
    // A runner that plays a batch deletes the record itself: read its code first.
    const std::uint32_t nAction = pAction->nAction;
    struct Playing {
        const BattleActionInfo*& p;
        ~Playing() { p = nullptr; }
    } playing{m_pDispatching = pAction};
    const int nPlayed = pRunner(*pAction);
    switch (nAction) {
    case ACTION_ATTACK:
        // A runner that played a group of attacks took them out itself.
        return nPlayed != 0 ? 0 : 1;
    case ACTION_GROUP_101:
    case ACTION_GROUP_102:
        return 0;
    default:
        return 1;
    }
}

int CBattle::GetActionTextId(int nTextCode) {
    if (nTextCode >= 1000 && nTextCode <= 1005)
        return 150100 + (nTextCode - 1000);
    if (nTextCode >= 1100 && nTextCode <= 1107)
        return 150106 + (nTextCode - 1100);
    return 0;
}

const char* CBattle::GetActionText(int nTextCode) const {
    const int idText = GetActionTextId(nTextCode);
    if (idText == 0)
        return nullptr;
    return GameDataSetQuery()->GetStr(static_cast<std::uint32_t>(idText));
}
