#include "feature/TaskTrack.h"

#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgTaskTrack.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {
constexpr int TASKACT_QUERY = 3;
constexpr int TASKACT_FLAGS = 4;
// The NPC request's action for the task windows, and the offsets of its
// three asks.
constexpr int TASKNPC_ACTION = 20;
constexpr std::uint32_t TASKNPC_ACCEPT = 10000000;
constexpr std::uint32_t TASKNPC_CLAIM = 20000000;
constexpr std::uint32_t TASKNPC_ABANDON = 30000000;
constexpr std::size_t TASK_STEP_OFFSET = 16;
// Six 16-bit progress counters follow the state and announce bytes.
constexpr std::size_t TASK_COUNTER_OFFSET = 6;
constexpr int TASK_COUNTER_AMOUNT = 6;

void SendTaskAsk(std::uint32_t idTask, std::uint32_t dwOffset) {
    CMsgNpc msg;
    if (msg.Create(TASKNPC_ACTION, idTask + dwOffset, 0u, 0))
        msg.Send();
}

// The numbers after a mark, up to the closing ']': how many were read.
int ReadMarkNumbers(const char* pszAfter, std::uint32_t* out, int nMax) {
    const char* p = pszAfter;
    int n = 0;
    while (n < nMax) {
        while (*p == ' ')
            ++p;
        if (*p < '0' || *p > '9')
            break;
        char* end = nullptr;
        const unsigned long v = std::strtoul(p, &end, 10);
        if (end == p)
            break;
        out[n++] = static_cast<std::uint32_t>(v);
        p = end;
    }
    return n;
}

// The first number after each mark of that name, mark by mark.
const char* FindMark(const char* pszText, const char* pszMark) {
    return pszText != nullptr ? std::strstr(pszText, pszMark) : nullptr;
}

} // namespace

std::uint16_t CTaskTrack::TaskStep(const STask& task) {
    std::uint16_t us = 0;
    std::memcpy(&us, task.data() + TASK_STEP_OFFSET, sizeof us);
    return us;
}

const CRoleRecord* CTaskTrack::GetTaskRecord(std::uint32_t idTask) {
    IRoleData* pData = RoleDataExQuery();
    return pData != nullptr && idTask != 0 ? pData->GetRecord(ROLETABLE_TASK, idTask) : nullptr;
}

int CTaskTrack::GetTaskRecordAmount() {
    IRoleData* pData = RoleDataExQuery();
    return pData != nullptr ? pData->GetRecordAmount(ROLETABLE_TASK) : 0;
}

const CRoleRecord* CTaskTrack::GetTaskRecordByIndex(int nIndex) {
    IRoleData* pData = RoleDataExQuery();
    return pData != nullptr ? pData->GetRecordByIndex(ROLETABLE_TASK, nIndex) : nullptr;
}

int CTaskTrack::GetTaskCategoryAmount() {
    IRoleData* pData = RoleDataExQuery();
    return pData != nullptr ? pData->GetRecordAmount(ROLETABLE_TASK_CATEGORY) : 0;
}

const CRoleRecord* CTaskTrack::GetTaskCategoryByIndex(int nIndex) {
    IRoleData* pData = RoleDataExQuery();
    return pData != nullptr ? pData->GetRecordByIndex(ROLETABLE_TASK_CATEGORY, nIndex) : nullptr;
}

int CTaskTrack::GetPartCount(const CRoleRecord& rec) {
    return std::clamp(rec.I32(TaskLayout::PART_COUNT), 0, TaskLayout::PARTS_MAX);
}

std::string CTaskTrack::GetPart(const CRoleRecord& rec, int nIndex) {
    if (nIndex < 0 || nIndex >= GetPartCount(rec))
        return {};
    return rec.Text(TaskLayout::PARTS + static_cast<std::size_t>(nIndex) * TaskLayout::PART_SIZE,
                    TaskLayout::PART_TEXT_SIZE);
}

bool CTaskTrack::TestProfession(const CRoleRecord& rec, int nProfession) {
    std::istringstream in(rec.Text(TaskLayout::PROFESSIONS, TaskLayout::PROFESSIONS_SIZE));
    bool bAny = false;
    std::string word;
    while (in >> word) {
        bAny = true;
        if (std::atoi(word.c_str()) == nProfession)
            return true;
    }
    return !bAny;
}

std::vector<STaskEntry> CTaskTrack::ParseEntries(const char* pszText, int nFilter) {
    std::vector<STaskEntry> out;
    if (pszText == nullptr)
        return out;
    auto wanted = [nFilter](int nKind) { return nFilter == 0 || nFilter == nKind; };
    if (wanted(STaskEntry::ITEM)) {
        // Every item mark that reads its four numbers.
        for (const char* p = FindMark(pszText, "[item"); p != nullptr;
             p = FindMark(p + 1, "[item")) {
            std::uint32_t n[4] = {};
            if (ReadMarkNumbers(p + 5, n, 4) != 4)
                continue;
            STaskEntry e;
            e.nKind = STaskEntry::ITEM;
            e.idItemType = n[0];
            e.dwNumbers[0] = n[1];
            e.dwNumbers[1] = n[2];
            e.dwNumbers[2] = n[3];
            out.push_back(e);
        }
    }
    // The first money and experience marks only; a mark without its number
    // still gives its entry, of nothing.
    for (const auto& [nKind, pszMark] : {std::pair<int, const char*>{STaskEntry::MONEY, "[money"},
                                         std::pair<int, const char*>{STaskEntry::EXP, "[exp"}}) {
        if (!wanted(nKind))
            continue;
        if (const char* p = FindMark(pszText, pszMark)) {
            std::uint32_t n = 0;
            if (ReadMarkNumbers(p + std::strlen(pszMark), &n, 1) != 1)
                n = 0;
            STaskEntry e;
            e.nKind = nKind;
            e.dwAmount = n;
            out.push_back(e);
        }
    }
    if (wanted(STaskEntry::GOAL)) {
        if (const char* p = FindMark(pszText, "[chk_item")) {
            std::uint32_t n[2] = {};
            STaskEntry e;
            e.nKind = STaskEntry::GOAL;
            if (ReadMarkNumbers(p + 9, n, 2) == 2) {
                e.idItemType = n[0];
                e.dwGoal = n[1];
            }
            out.push_back(e);
        }
    }
    return out;
}

void CTaskTrack::AskTaskTarget1(std::uint32_t idTask) const {
    SendTaskAsk(idTask, TASKNPC_ACCEPT);
}

void CTaskTrack::AskTaskTarget2(std::uint32_t idTask) const {
    SendTaskAsk(idTask, TASKNPC_CLAIM);
}

void CTaskTrack::AskTaskTarget3(std::uint32_t idTask) const {
    SendTaskAsk(idTask, TASKNPC_ABANDON);
}

const CTaskTrack::STask* CTaskTrack::FindTask(std::uint32_t idTask) const {
    for (const STask& t : m_vecTask)
        if (TaskId(t) == idTask)
            return &t;
    return nullptr;
}

int CTaskTrack::GetTaskCounters(std::uint32_t idTask, int n) const {
    if (idTask == 0 || n < 1 || n > TASK_COUNTER_AMOUNT)
        return 0;
    const STask* pTask = FindTask(idTask);
    if (pTask == nullptr)
        return 0;
    std::uint16_t us = 0;
    std::memcpy(&us, pTask->data() + TASK_COUNTER_OFFSET + 2 * static_cast<std::size_t>(n - 1),
                sizeof us);
    return us;
}

std::uint32_t CTaskTrack::GetTaskId(int nIndex) const {
    return nIndex >= 0 && nIndex < GetTaskAmount()
               ? TaskId(m_vecTask[static_cast<std::size_t>(nIndex)])
               : 0;
}

bool CTaskTrack::IsTaskDone(std::uint32_t idTask) const {
    return std::find(m_vecFlagged.begin(), m_vecFlagged.end(), idTask) != m_vecFlagged.end();
}

bool CTaskTrack::CheckCondition(std::uint32_t idTask) const {
    if (IsTaskDone(idTask))
        return true;
    const STask* p = FindTask(idTask);
    return p != nullptr && TaskState(*p) == 1;
}

bool CTaskTrack::IsTaskReady(const CRoleRecord& rec) const {
    const std::int32_t idPre = rec.I32(TaskLayout::PREREQUISITE);
    return idPre == 0 || CheckCondition(static_cast<std::uint32_t>(idPre));
}

bool CTaskTrack::IsAcceptable(const CRoleRecord& rec, int nLevel, int nProfession) const {
    if (!TestProfession(rec, nProfession))
        return false;
    const auto id = static_cast<std::uint32_t>(rec.I32(TaskLayout::ID));
    const int nMin = rec.U16(TaskLayout::MIN_LEVEL);
    const int nMax = rec.U16(TaskLayout::MAX_LEVEL);
    return !HasTask(id) && !CheckCondition(id) && IsTaskReady(rec) && nLevel >= nMin &&
           nLevel <= nMax;
}

void CTaskTrack::SortByRank(std::vector<const CRoleRecord*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const CRoleRecord* a, const CRoleRecord* b) {
        const std::uint16_t ra = a->U16(TaskLayout::SORT_RANK);
        const std::uint16_t rb = b->U16(TaskLayout::SORT_RANK);
        if (ra != rb)
            return ra > rb;
        return a->Text(TaskLayout::NAME, TaskLayout::NAME_SIZE) >
               b->Text(TaskLayout::NAME, TaskLayout::NAME_SIZE);
    });
}

void CTaskTrack::SortTasks(std::vector<const CRoleRecord*>& out, int nFilter, int nLevel,
                           int nProfession) const {
    out.clear();
    if (nFilter == SORT_CURRENT) {
        for (const STask& t : m_vecTask)
            if (const CRoleRecord* rec = GetTaskRecord(TaskId(t)))
                if (!CheckCondition(TaskId(t)))
                    out.push_back(rec);
    } else {
        const int nAmount = GetTaskRecordAmount();
        for (int i = 0; i < nAmount; ++i) {
            const CRoleRecord* rec = GetTaskRecordByIndex(i);
            if (rec == nullptr)
                continue;
            if (nFilter == SORT_COMPLETED) {
                if (TestProfession(*rec, nProfession) &&
                    CheckCondition(static_cast<std::uint32_t>(rec->I32(TaskLayout::ID))))
                    out.push_back(rec);
            } else if (IsAcceptable(*rec, nLevel, nProfession)) {
                out.push_back(rec);
            }
        }
    }
    SortByRank(out);
}

void CTaskTrack::SortTasksEx(std::vector<const CRoleRecord*>& out, int nFilter, std::uint32_t idMap,
                             int nLevel, int nProfession) const {
    SortTasks(out, nFilter, nLevel, nProfession);
    // "[npc <name> <npc id> <value> <map> ..." and "[map <map> ..." name the
    // first step's map.
    auto onMap = [idMap](const CRoleRecord* rec) {
        const std::string part = GetPart(*rec, 0);
        char szName[64];
        unsigned idNpc = 0, idPartMap = 0;
        int nValue = 0;
        if (const char* p = std::strstr(part.c_str(), "[npc "))
            if (std::sscanf(p, "[npc %63s %u %d %u", szName, &idNpc, &nValue, &idPartMap) == 4)
                return idPartMap == idMap;
        if (const char* p = std::strstr(part.c_str(), "[map "))
            if (std::sscanf(p, "[map %u", &idPartMap) == 1)
                return idPartMap == idMap;
        return false;
    };
    out.erase(
        std::remove_if(out.begin(), out.end(), [&](const CRoleRecord* r) { return !onMap(r); }),
        out.end());
}

std::uint32_t CTaskTrack::FindFinishedTask() const {
    for (const STask& t : m_vecTask) {
        const std::uint32_t id = TaskId(t);
        if (CheckCondition(id) && TaskAuto(t) == 1 && !IsAnnounced(id))
            return id;
    }
    return 0;
}

CTaskTrack::CTaskTrack() = default;

CTaskTrack::~CTaskTrack() = default;

void CTaskTrack::Reset() {
    m_vecTask.clear();
    m_vecFlagged.clear();
    m_setAnnounced.clear();
    m_dwRecommendTime = m_dwFinishedTime = 0;
    m_dwReward[0] = m_dwReward[1] = 0;
    m_strReward.clear();
    m_usRewardChoice = m_usRewardAccept = 0;
}

void CTaskTrack::SetReward(std::uint32_t dwA, std::uint32_t dwB, const char* pszText,
                           std::uint16_t usChoice, std::uint16_t usAccept) {
    m_dwReward[0] = dwA;
    m_dwReward[1] = dwB;
    m_strReward = pszText ? pszText : "";
    m_usRewardChoice = usChoice;
    m_usRewardAccept = usAccept;
}

std::uint32_t CTaskTrack::TaskId(const STask& task) {
    std::uint32_t id = 0;
    std::memcpy(&id, task.data(), sizeof id);
    return id;
}

void CTaskTrack::Query() {
    CMsgTaskTrack msg;
    if (msg.Create(TASKACT_QUERY, 0))
        msg.Send();
}

void CTaskTrack::QueryFlags() {
    m_vecFlagged.clear();
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < m_vecTask.size(); ++i) {
        ids.push_back(TaskId(m_vecTask[i]));
        if (ids.size() == TASKTRACK_IDS_MAX || i + 1 == m_vecTask.size()) {
            CMsgTaskTrack msg;
            if (msg.Create(TASKACT_FLAGS, ids))
                msg.Send();
            ids.clear();
        }
    }
}

void CTaskTrack::UpdateTask(const STask& task) {
    const std::uint32_t id = TaskId(task);
    for (STask& known : m_vecTask) {
        if (TaskId(known) == id) {
            const bool bStepGrew = TaskStep(task) > TaskStep(known);
            known = task;
            if (bStepGrew)
                PostCmdToMainWnd(UICMD_TASK_TRACK_SHOW, static_cast<int>(id));
            return;
        }
    }
    if (ListHasRoom(m_vecTask.size(), "tracked tasks"))
        m_vecTask.push_back(task);
}

void CTaskTrack::DelTask(std::uint32_t idTask) {
    m_vecTask.erase(std::remove_if(m_vecTask.begin(), m_vecTask.end(),
                                   [idTask](const STask& t) { return TaskId(t) == idTask; }),
                    m_vecTask.end());
}

void CTaskTrack::AddFlagged(std::uint32_t idTask) {
    if (std::find(m_vecFlagged.begin(), m_vecFlagged.end(), idTask) == m_vecFlagged.end() &&
        ListHasRoom(m_vecFlagged.size(), "flagged tasks"))
        m_vecFlagged.push_back(idTask);
}
