#include "feature/TaskTrack.h"

#include "foundation/ListBound.h"
#include "network/msg/MsgTaskTrack.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int TASKACT_QUERY = 3;
constexpr int TASKACT_FLAGS = 4;
} // namespace

CTaskTrack::CTaskTrack() = default;

CTaskTrack::~CTaskTrack() = default;

void CTaskTrack::Reset() {
    m_vecTask.clear();
    m_vecFlagged.clear();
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
            known = task;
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
