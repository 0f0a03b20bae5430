#pragma once
// The quests the hero tracks: a 20-byte record per task (its id first), and
// the tasks the server flagged.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CTaskTrack {
public:
    using STask = std::array<std::uint8_t, 20>;

    CTaskTrack();
    ~CTaskTrack();
    CTaskTrack(const CTaskTrack&) = delete;
    CTaskTrack& operator=(const CTaskTrack&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // Asks for the tracked tasks.
    void Query();
    // Empties the flagged list and asks for the flags of every tracked
    // task, at most 100 ids a record.
    void QueryFlags();

    // Replaces the record of the same task, or appends it.
    void UpdateTask(const STask& task);
    void DelTask(std::uint32_t idTask);
    // Not twice.
    void AddFlagged(std::uint32_t idTask);
    static std::uint32_t TaskId(const STask& task);

    // A quest's reward as the script dialog offers it: two values, the text
    // and the two line ids the answer requests pick.
    void SetReward(std::uint32_t dwA, std::uint32_t dwB, const char* pszText,
                   std::uint16_t usChoice, std::uint16_t usAccept);
    std::uint32_t GetRewardValue(int nIndex) const { return m_dwReward[nIndex & 1]; }
    const char* GetRewardText() const { return m_strReward.c_str(); }
    std::uint16_t GetRewardChoice() const { return m_usRewardChoice; }
    std::uint16_t GetRewardAccept() const { return m_usRewardAccept; }

    const std::vector<STask>& GetTasks() const { return m_vecTask; }
    const std::vector<std::uint32_t>& GetFlagged() const { return m_vecFlagged; }

private:
    std::vector<STask> m_vecTask;
    std::vector<std::uint32_t> m_vecFlagged;
    std::uint32_t m_dwReward[2] = {};
    std::string m_strReward;
    std::uint16_t m_usRewardChoice = 0;
    std::uint16_t m_usRewardAccept = 0;
};
