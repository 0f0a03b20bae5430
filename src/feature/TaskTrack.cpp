/*
 * Joins the server's records of the hero's tasks with the static task table to tell which tasks
 * are finished, acceptable or worth recommending, and sends the hero's requests about them.
 * Tracked tasks are kept as raw records read by byte offset, and the ids reported done stand in a
 * separate list. CheckCondition combines both with the marks in the task's text, and the pages,
 * recommendations and announcements rest on its answer. An id of 0 means no task throughout.
 */
#include "feature/TaskTrack.h"

#include "feature/TaskDialogList.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgLuaTask.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgTaskTrack.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
constexpr int TASKACT_QUERY = 3;
constexpr int TASKACT_STATES = 4;
// The NPC request's action for the task windows, and the offsets of its
// three asks.
constexpr int TASKNPC_ACTION = 20;
// The offset is added to the task id, so one number carries both the ask and the task: claiming
// task 1234 sends 20001234. The three ranges stay apart only while ids are below 10000000.
constexpr std::uint32_t TASKNPC_ACCEPT = 10000000;
constexpr std::uint32_t TASKNPC_CLAIM = 20000000;
constexpr std::uint32_t TASKNPC_ABANDON = 30000000;
// The step is a 16-bit value right behind the counters, which take bytes 6 to 17.
constexpr std::size_t TASK_STEP_OFFSET = 18;
// Six 16-bit progress counters follow the state and announce bytes.
constexpr std::size_t TASK_COUNTER_OFFSET = 6;
constexpr int TASK_COUNTER_AMOUNT = 6;
// The condition marks are looked for in this much of a task's joined text.
constexpr std::size_t CONDITION_TEXT_MAX = 999;
constexpr std::string_view MARK_ITEM = "[chk_item";
constexpr std::string_view MARK_QUEST = "[chk_quest";
// Recommendations show this many tasks.
constexpr std::size_t RECOMMEND_MAX = 3;

void SendTaskAsk(std::uint32_t idTask, std::uint32_t dwOffset) {
    if (idTask == 0)
        return;
    CMsgNpc msg;
    if (msg.Create(TASKNPC_ACTION, idTask + dwOffset, 0u, 0))
        msg.Send();
}

// The numbers after a mark, up to the closing ']': how many were read.
int ReadMarkNumbers(const char* pszAfter, std::uint32_t* out, int nMax) {
    const char* p = pszAfter;
    int n = 0;
    // Only spaces are skipped between numbers. The digit test comes before strtoul because strtoul
    // would also accept a sign or other white space. From " 1001 5]" this reads 1001 and 5, stops
    // at the bracket and returns 2.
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
    // The result points at the mark's own opening bracket, so callers step over the length of the
    // mark before they read its numbers.
    return pszText != nullptr ? std::strstr(pszText, pszMark) : nullptr;
}

} // namespace

std::uint16_t CTaskTrack::TaskStep(const STask& task) {
    std::uint16_t us = 0;
    // The record is a plain byte array, so the value is copied out instead of being read through a
    // cast pointer, which could be misaligned.
    std::memcpy(&us, task.data() + TASK_STEP_OFFSET, sizeof us);
    return us;
}

const CRoleRecord* CTaskTrack::GetTaskRecord(std::uint32_t idTask) {
    IRoleData* pData = RoleDataExQuery();
    return pData != nullptr && idTask != 0
               ? pData->NeedRecord(ROLETABLE_TASK, idTask, "task", "CTaskTrack")
               : nullptr;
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
    // The count comes from the record. Clamping it keeps the offsets GetPart computes within the
    // PARTS_MAX slots of the layout.
    return std::clamp(rec.I32(TaskLayout::PART_COUNT), 0, TaskLayout::PARTS_MAX);
}

std::string CTaskTrack::GetPart(const CRoleRecord& rec, int nIndex) {
    if (nIndex < 0 || nIndex >= GetPartCount(rec))
        return {};
    return rec.Text(TaskLayout::PARTS + static_cast<std::size_t>(nIndex) * TaskLayout::PART_SIZE,
                    TaskLayout::PART_TEXT_SIZE);
}

// Matches a profession against a list of bracketed numbers. Only the low byte of the profession
// counts, so 276 (256 + 20) is admitted by "[10][20]". Of each group only the first number is
// read: "[10 20]" names 10 alone. A null or empty list admits everyone.
bool CTaskTrack::ProfessionListAdmits(const char* pszList, int nProfession) {
    if (pszList == nullptr || *pszList == '\0')
        return true;
    const int nWanted = nProfession & 0xFF;
    bool bGroup = false;
    for (const char* p = std::strchr(pszList, '['); p != nullptr; p = std::strchr(p, '[')) {
        const char* pClose = std::strchr(p + 1, ']');
        // An unclosed bracket ends the scan and does not count as a group, so "[10" by itself
        // restricts nobody.
        if (pClose == nullptr)
            break;
        bGroup = true;
        // The number right after the bracket; a group without one names 0.
        char* end = nullptr;
        const unsigned long n = std::strtoul(p + 1, &end, 10);
        if (end <= pClose && static_cast<long long>(n) == nWanted)
            return true;
        p = pClose + 1;
    }
    return !bGroup;
}

bool CTaskTrack::IsProfessionAllowed(const char* pszList) const {
    // Without a host the profession is taken as 0 and still has to pass the list.
    return ProfessionListAdmits(pszList, m_pHost != nullptr ? m_pHost->GetProfession() : 0);
}

// Collects the entries by kind, not in text order: items, money, experience, then the goal. "[exp
// 500][item 1001 2 0 0]" gives the item 1001 first and the 500 experience second. A filter of 0
// takes every kind.
std::vector<STaskEntry> CTaskTrack::ParseEntries(const char* pszText, int nFilter) {
    std::vector<STaskEntry> out;
    if (pszText == nullptr)
        return out;
    auto wanted = [nFilter](int nKind) { return nFilter == 0 || nFilter == nKind; };
    // The bracket is part of the searched mark, so "[chk_item" is not mistaken for an item here.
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
            // Only the first goal mark is used. Without both of its numbers the entry is still
            // added, with the item type and goal it was constructed with.
            if (ReadMarkNumbers(p + 9, n, 2) == 2) {
                e.idItemType = n[0];
                e.dwGoal = n[1];
            }
            out.push_back(e);
        }
    }
    return out;
}

void CTaskTrack::AcceptTask(std::uint32_t idTask) const {
    SendTaskAsk(idTask, TASKNPC_ACCEPT);
}

void CTaskTrack::ClaimTaskReward(std::uint32_t idTask) const {
    SendTaskAsk(idTask, TASKNPC_CLAIM);
}

void CTaskTrack::AbandonTask(std::uint32_t idTask) const {
    SendTaskAsk(idTask, TASKNPC_ABANDON);
}

// The pointer leads into m_vecTask, so it must not be kept across UpdateTask, DelTask or Reset,
// which can move or remove the records.
const CTaskTrack::STask* CTaskTrack::FindTask(std::uint32_t idTask) const {
    if (idTask == 0)
        return nullptr;
    for (const STask& t : m_vecTask)
        if (TaskId(t) == idTask)
            return &t;
    return nullptr;
}

// Counters are numbered from 1: counter 3 is read from bytes 10 and 11 (6 + 2 * 2). An untracked
// task and a number outside 1 to 6 also give 0, so a caller that must tell these from a real 0 has
// to test them itself, as CheckMarks does.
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

// An index out of range gives 0, which cannot be a tracked task because UpdateTask refuses that
// id.
std::uint32_t CTaskTrack::GetTaskId(int nIndex) const {
    return nIndex >= 0 && nIndex < GetTaskAmount()
               ? TaskId(m_vecTask[static_cast<std::size_t>(nIndex)])
               : 0;
}

bool CTaskTrack::IsTaskDone(std::uint32_t idTask) const {
    return std::find(m_vecDone.begin(), m_vecDone.end(), idTask) != m_vecDone.end();
}

// Tells whether the task counts as completed. An id in the done list is enough. Otherwise the task
// must be tracked and either have state 1 or, if its table record carries a condition, meet the
// marks in its text. The table is asked last, only when the cheaper tests have not decided.
bool CTaskTrack::CheckCondition(std::uint32_t idTask) const {
    if (IsTaskDone(idTask))
        return true;
    const STask* p = FindTask(idTask);
    if (p == nullptr)
        return false;
    if (TaskState(*p) == 1)
        return true;
    const CRoleRecord* rec = GetTaskRecord(idTask);
    return rec != nullptr && rec->U8(TaskLayout::HAS_CONDITION) != 0 && CheckMarks(*rec);
}

// Every readable mark must hold, and there must be at least one of each sort. "[chk_item 1001
// 5][chk_quest 200 3]" passes with five pieces of item type 1001 in the bag and task 200 tracked
// with its first counter at 3 or more.
bool CTaskTrack::CheckMarks(const CRoleRecord& rec) const {
    std::string text;
    // The parts are joined before the search so that a mark running over the end of one part is
    // still found whole.
    for (int i = 0, n = GetPartCount(rec); i < n; ++i)
        text += GetPart(rec, i);
    if (text.size() > CONDITION_TEXT_MAX)
        text.resize(CONDITION_TEXT_MAX);
    bool bItem = false;
    bool bQuest = false;
    // Every mark wherever it stands, in text order; a mark without its
    // numbers is no mark.
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
        const std::string_view rest = std::string_view(text).substr(at);
        std::uint32_t n[3] = {};
        if (rest.substr(0, MARK_ITEM.size()) == MARK_ITEM) {
            if (ReadMarkNumbers(text.c_str() + at + MARK_ITEM.size(), n, 2) != 2)
                continue;
            bItem = true;
            // The amount counts the bag's pieces of the item type, stacks
            // summed: a mark names a type, never one item.
            const int nHave = m_pHost != nullptr ? m_pHost->GetItemTypeAmount(n[0]) : 0;
            // The negative test must come first: cast to unsigned, -1 would become 4294967295 and
            // satisfy any amount.
            if (nHave < 0 || static_cast<std::uint32_t>(nHave) < n[1])
                return false;
        } else if (rest.substr(0, MARK_QUEST.size()) == MARK_QUEST) {
            const int nRead = ReadMarkNumbers(text.c_str() + at + MARK_QUEST.size(), n, 3);
            if (nRead < 2)
                continue;
            bQuest = true;
            // (task, minimum) tests the task's first counter; the task
            // texts' three-number form (task, counter, minimum) names it.
            const std::uint32_t idQuest = n[0];
            // "200 3" asks for counter 1 of task 200 to reach 3, while "200 2 3" asks the same of
            // counter 2.
            const std::uint32_t nCounter = nRead == 3 ? n[1] : 1;
            const std::uint32_t nMin = nRead == 3 ? n[2] : n[1];
            // The counter's range is tested here because GetTaskCounters answers 0 for a bad
            // number, and a minimum of 0 would then pass for a counter 7 that does not exist.
            if (!HasTask(idQuest) || nCounter < 1 || nCounter > TASK_COUNTER_AMOUNT ||
                static_cast<std::uint32_t>(GetTaskCounters(idQuest, static_cast<int>(nCounter))) <
                    nMin)
                return false;
        }
    }
    // A text with marks of one sort only, or with none, is never met through its marks; such a
    // task completes by its state or the done list.
    return bItem && bQuest;
}

// A prerequisite is met as soon as CheckCondition holds for it, even while it is still tracked.
// Only the direct prerequisite is looked at, not the chain behind it.
bool CTaskTrack::IsTaskReady(const CRoleRecord* pRec) const {
    if (pRec == nullptr)
        return true;
    const std::int32_t idPre = pRec->I32(TaskLayout::PREREQUISITE);
    return idPre == 0 || CheckCondition(static_cast<std::uint32_t>(idPre));
}

// Level and profession come from the caller, not from the host, and both level bounds are
// inclusive. The task must be neither tracked nor completed, and its prerequisite must be met.
bool CTaskTrack::IsAcceptable(const CRoleRecord& rec, int nLevel, int nProfession) const {
    if (!ProfessionListAdmits(
            rec.Text(TaskLayout::PROFESSIONS, TaskLayout::PROFESSIONS_SIZE).c_str(), nProfession))
        return false;
    const auto id = static_cast<std::uint32_t>(rec.I32(TaskLayout::ID));
    const int nMin = rec.U16(TaskLayout::MIN_LEVEL);
    const int nMax = rec.U16(TaskLayout::MAX_LEVEL);
    return !HasTask(id) && !CheckCondition(id) && IsTaskReady(&rec) && nLevel >= nMin &&
           nLevel <= nMax;
}

// Tests only what the table record asks of the hero, with the profession taken from the host.
// Whether the task is already tracked or done is left to the caller: SortTasksEx filters on that,
// QueryTaskStates does not.
bool CTaskTrack::IsCandidate(const CRoleRecord& rec, int nLevel) const {
    return nLevel >= rec.U16(TaskLayout::MIN_LEVEL) && nLevel <= rec.U16(TaskLayout::MAX_LEVEL) &&
           IsProfessionAllowed(
               rec.Text(TaskLayout::PROFESSIONS, TaskLayout::PROFESSIONS_SIZE).c_str());
}

// Highest rank first, and within a rank the names in descending order. Tasks A, B and C with ranks
// 5, 9 and 5 come out as B, C, A. Full ties keep the order they came in.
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

// The current page is built from the tracked tasks and leaves out those already completed or
// without a table record. The other pages walk the whole table: the completed page ignores the
// level, and any page value besides these two lists what can be accepted. The pointers stored
// belong to the role data.
void CTaskTrack::ListPageTasks(std::vector<const CRoleRecord*>& out, int nPage, int nLevel,
                               int nProfession) const {
    out.clear();
    if (nPage == PAGE_CURRENT) {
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
            if (nPage == PAGE_COMPLETED) {
                if (ProfessionListAdmits(
                        rec->Text(TaskLayout::PROFESSIONS, TaskLayout::PROFESSIONS_SIZE).c_str(),
                        nProfession) &&
                    CheckCondition(static_cast<std::uint32_t>(rec->I32(TaskLayout::ID))))
                    out.push_back(rec);
            } else if (IsAcceptable(*rec, nLevel, nProfession)) {
                out.push_back(rec);
            }
        }
    }
    SortByRank(out);
}

void CTaskTrack::SortTasks(std::vector<const CRoleRecord*>& out) const {
    SortTasksEx(out, false, 0);
}

// Recommends up to RECOMMEND_MAX tasks the hero could take now: it filters the table, sorts by
// order number, drops the unordered ones and cuts the rest.
void CTaskTrack::SortTasksEx(std::vector<const CRoleRecord*>& out, bool bByMap,
                             std::uint32_t idMap) const {
    out.clear();
    const int nLevel = m_pHost != nullptr ? m_pHost->GetLevel() : 0;
    const int nAmount = GetTaskRecordAmount();
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* rec = GetTaskRecordByIndex(i);
        if (rec == nullptr || !IsCandidate(*rec, nLevel))
            continue;
        const auto id = static_cast<std::uint32_t>(rec->I32(TaskLayout::ID));
        if (HasTask(id) || CheckCondition(id) || !IsTaskReady(rec))
            continue;
        const std::uint32_t idRecMap = rec->U32(TaskLayout::MAP);
        // Map 0 means no restriction on either side: asking for map 5 keeps the records of map 5
        // and those of map 0.
        if (bByMap && idMap != 0 && idRecMap != idMap && idRecMap != 0)
            continue;
        if (!ListHasRoom(out.size(), "recommended tasks"))
            break;
        out.push_back(rec);
    }
    // Each place takes the smallest order number after it.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t j = i + 1; j < out.size(); ++j)
            if (out[j]->U32(TaskLayout::ORDER) < out[i]->U32(TaskLayout::ORDER))
                std::swap(out[i], out[j]);
    // An order number of 0 excludes a task from recommendation. The sort has put those in front,
    // so they must go before the cut or they would take its places: orders 0, 0, 4, 7, 9, 12 leave
    // 4, 7, 9.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [this](const CRoleRecord* r) {
                                 return r->U32(TaskLayout::ORDER) == 0 || !IsTaskReady(r);
                             }),
              out.end());
    if (out.size() > RECOMMEND_MAX)
        out.resize(RECOMMEND_MAX);
}

// Finds the first tracked task that is completed, has its announce value at 1 and was not
// announced yet. Asking changes nothing, so the same id comes back for as long as these tests
// hold.
std::uint32_t CTaskTrack::GetFirstCompletedTask() const {
    for (const STask& t : m_vecTask) {
        const std::uint32_t id = TaskId(t);
        if (CheckCondition(id) && TaskAnnounce(t) == 1 && !IsAnnounced(id))
            return id;
    }
    return 0;
}

CTaskTrack::CTaskTrack() = default;

CTaskTrack::~CTaskTrack() = default;

// The host pointer is left alone, so it need not be set again after a reset.
void CTaskTrack::Reset() {
    m_vecTask.clear();
    m_vecDone.clear();
    m_setAnnounced.clear();
    m_dwRecommendTime = m_dwFinishedTime = 0;
    m_bRecommend = 0;
    m_dwReward[0] = m_dwReward[1] = 0;
    m_strReward.clear();
    m_idRewardConfirm = m_idRewardClose = 0;
}

// Takes its copy of the dialog's words and choices at once, so the lines must already be queued
// when this is called; later ones are not seen. The old values are cleared first, so that without
// a host or a list no choice of an earlier dialog remains.
void CTaskTrack::SetRewardDialog(std::uint32_t dwA, std::uint32_t dwB) {
    m_dwReward[0] = dwA;
    m_dwReward[1] = dwB;
    m_strReward.clear();
    m_idRewardConfirm = m_idRewardClose = 0;
    const CTaskDialogList* pLines = m_pHost != nullptr ? m_pHost->GetDialogList() : nullptr;
    if (pLines != nullptr)
        pLines->FindRewardChoices(m_strReward, m_idRewardConfirm, m_idRewardClose);
}

namespace {
void SendRewardAnswer(std::uint32_t idChoice) {
    CMsgLuaTask msg;
    if (msg.Create(static_cast<int>(idChoice), "", 0, TASKDIALOG_ANSWER))
        msg.Send();
}
} // namespace

// The id sent is the one SetRewardDialog stored, so that call has to come before either answer.
void CTaskTrack::SendRewardConfirm() const {
    SendRewardAnswer(m_idRewardConfirm);
}

void CTaskTrack::SendRewardClose() const {
    SendRewardAnswer(m_idRewardClose);
}

// The id is the first four bytes of the record, copied out for the same reason as the step.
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

// Asks about the tracked tasks and every table task that fits the hero's level and profession. A
// task that is both goes out twice, which does not matter to the done list because AddDoneTask
// ignores repeats.
void CTaskTrack::QueryTaskStates() {
    std::vector<std::uint32_t> ids;
    for (const STask& t : m_vecTask)
        ids.push_back(TaskId(t));
    const int nLevel = m_pHost != nullptr ? m_pHost->GetLevel() : 0;
    const int nAmount = GetTaskRecordAmount();
    for (int i = 0; i < nAmount; ++i)
        if (const CRoleRecord* rec = GetTaskRecordByIndex(i);
            rec != nullptr && IsCandidate(*rec, nLevel))
            ids.push_back(static_cast<std::uint32_t>(rec->I32(TaskLayout::ID)));
    if (ids.empty())
        return;
    // The old done list is dropped before asking and AddDoneTask fills it again, so until then
    // IsTaskDone answers false. With nothing to ask, the return above leaves the list as it was.
    m_vecDone.clear();
    // One message holds at most TASKTRACK_IDS_MAX ids, so the list goes out in slices: were the
    // limit 20, 45 ids would make messages of 20, 20 and 5.
    for (std::size_t at = 0; at < ids.size(); at += TASKTRACK_IDS_MAX) {
        const auto first = ids.begin() + static_cast<std::ptrdiff_t>(at);
        const auto last =
            ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), at + TASKTRACK_IDS_MAX));
        CMsgTaskTrack msg;
        if (msg.Create(TASKACT_STATES, std::vector<std::uint32_t>(first, last)))
            msg.Send();
    }
}

void CTaskTrack::UpdateTask(const STask& task) {
    const std::uint32_t id = TaskId(task);
    if (id == 0)
        return;
    for (STask& known : m_vecTask) {
        if (TaskId(known) == id) {
            // The steps must be compared before the old record is overwritten. Going from step 2
            // to 3 posts the show command; the same or a lower step only replaces the record, and
            // a newly added task posts nothing.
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
    // Removing the first match is enough, since UpdateTask keeps one record for each id.
    const auto it = std::find_if(m_vecTask.begin(), m_vecTask.end(),
                                 [idTask](const STask& t) { return TaskId(t) == idTask; });
    if (it != m_vecTask.end())
        m_vecTask.erase(it);
}

void CTaskTrack::AddDoneTask(std::uint32_t idTask) {
    if (idTask != 0 && !IsTaskDone(idTask) && ListHasRoom(m_vecDone.size(), "completed tasks"))
        m_vecDone.push_back(idTask);
}
