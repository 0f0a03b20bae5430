#pragma once
// The quests the hero tracks: a 20-byte record per task (its id first), and
// the tasks the server flagged.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <array>
#include <cstdint>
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

    const std::vector<STask>& GetTasks() const { return m_vecTask; }
    const std::vector<std::uint32_t>& GetFlagged() const { return m_vecFlagged; }

private:
    std::vector<STask> m_vecTask;
    std::vector<std::uint32_t> m_vecFlagged;
};
