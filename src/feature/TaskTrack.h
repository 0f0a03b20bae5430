#pragma once
// The quests the hero tracks: a 20-byte record per task (its id first), and
// the tasks the server flagged.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CRoleRecord;

// One reward or goal a task text names (its marks: "[item", "[money",
// "[exp", "[chk_item").
struct STaskEntry {
    enum Kind : int { ITEM = 1, MONEY = 2, EXP = 3, GOAL = 4 };
    int nKind = 0;
    std::uint32_t idItemType = 0; // items and goals
    std::uint32_t dwNumbers[3] = {};
    std::uint32_t dwAmount = 0; // money and experience
    std::uint32_t dwGoal = 0;   // goals
};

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

    // Replaces the record of the same task, or appends it; a step index that
    // grew tells the task panel (UI command 1372 with the task id).
    void UpdateTask(const STask& task);
    void DelTask(std::uint32_t idTask);
    // Not twice.
    void AddFlagged(std::uint32_t idTask);
    static std::uint32_t TaskId(const STask& task);
    // The record's state byte (1: accomplished, the reward not yet taken),
    // its auto byte and its step index (the steps done).
    static std::uint8_t TaskState(const STask& task) { return task[4]; }
    static std::uint8_t TaskAuto(const STask& task) { return task[5]; }
    static std::uint16_t TaskStep(const STask& task);

    // The role data's task records.
    static const CRoleRecord* GetTaskRecord(std::uint32_t idTask);
    static int GetTaskRecordAmount();
    static const CRoleRecord* GetTaskRecordByIndex(int nIndex);
    // The task categories (TaskCategoryLayout), by index.
    static int GetTaskCategoryAmount();
    static const CRoleRecord* GetTaskCategoryByIndex(int nIndex);
    // The number of text parts a record shows (within what it holds) and
    // part i's text ("" outside).
    static int GetPartCount(const CRoleRecord& rec);
    static std::string GetPart(const CRoleRecord& rec, int nIndex);
    // The record's allowed professions: none named, or the profession among
    // them.
    static bool TestProfession(const CRoleRecord& rec, int nProfession);
    // Reads the marks of a task text: filter 0 every kind, 1-4 that kind
    // only. Entries come items first, then money, experience, goal.
    static std::vector<STaskEntry> ParseEntries(const char* pszText, int nFilter);

    // The NPC requests of the task windows: accept, claim the reward,
    // abandon.
    void AskTaskTarget1(std::uint32_t idTask) const;
    void AskTaskTarget2(std::uint32_t idTask) const;
    void AskTaskTarget3(std::uint32_t idTask) const;

    const STask* FindTask(std::uint32_t idTask) const;
    bool HasTask(std::uint32_t idTask) const { return FindTask(idTask) != nullptr; }
    int GetTaskAmount() const { return static_cast<int>(m_vecTask.size()); }
    // Progress counter n (1-6) of a tracked task; 0 for an untracked task
    // or a counter outside 1-6.
    int GetTaskCounters(std::uint32_t idTask, int n) const;
    std::uint32_t GetTaskId(int nIndex) const;
    // In the list of tasks the server reports done.
    bool IsTaskDone(std::uint32_t idTask) const;
    // Counts as accomplished: done, or tracked with state 1.
    bool CheckCondition(std::uint32_t idTask) const;
    // No prerequisite, or an accomplished one.
    bool IsTaskReady(const CRoleRecord& rec) const;
    // The hero may accept it now: of the profession, within the level
    // range, neither tracked nor accomplished, and ready.
    bool IsAcceptable(const CRoleRecord& rec, int nLevel, int nProfession) const;

    // The task records of a page, best first (a higher sort rank, then the
    // name that compares greater): filter 0 the tracked tasks not yet
    // accomplished, 1 those the hero may accept now (level and profession
    // given), 2 the accomplished ones.
    enum : int { SORT_CURRENT = 0, SORT_ACCEPTABLE = 1, SORT_COMPLETED = 2 };
    void SortTasks(std::vector<const CRoleRecord*>& out, int nFilter, int nLevel,
                   int nProfession) const;
    // The acceptable tasks whose first step lies on the map ("[npc" or
    // "[map" mark naming it), sorted alike.
    void SortTasksEx(std::vector<const CRoleRecord*>& out, int nFilter, std::uint32_t idMap,
                     int nLevel, int nProfession) const;
    static void SortByRank(std::vector<const CRoleRecord*>& list);

    // The first tracked task, in tracking order, that is accomplished, runs
    // by itself (auto byte 1) and was not announced; 0 when none.
    std::uint32_t FindFinishedTask() const;
    void MarkAnnounced(std::uint32_t idTask) { m_setAnnounced.insert(idTask); }
    bool IsAnnounced(std::uint32_t idTask) const { return m_setAnnounced.count(idTask) != 0; }
    // The panel's timers: the last recommendation and finished-task checks
    // (0: never).
    std::uint32_t GetRecommendTime() const { return m_dwRecommendTime; }
    void SetRecommendTime(std::uint32_t dw) { m_dwRecommendTime = dw; }
    std::uint32_t GetFinishedTime() const { return m_dwFinishedTime; }
    void SetFinishedTime(std::uint32_t dw) { m_dwFinishedTime = dw; }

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
    std::set<std::uint32_t> m_setAnnounced;
    std::uint32_t m_dwRecommendTime = 0;
    std::uint32_t m_dwFinishedTime = 0;
    std::uint32_t m_dwReward[2] = {};
    std::string m_strReward;
    std::uint16_t m_usRewardChoice = 0;
    std::uint16_t m_usRewardAccept = 0;
};
