#pragma once
// The quests the hero tracks: a 20-byte record per task (its id first), the
// tasks the server reported completed, what the catalogue offers the hero,
// and the reward dialog a script opens.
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

class CTaskDialogList;

class CTaskTrack {
public:
    using STask = std::array<std::uint8_t, 20>;

    // What the tracker reads of the hero: its level and profession, what
    // its bag holds of an item type, and the script dialog lines that are
    // open. The hero installs it.
    class IHost {
    public:
        virtual ~IHost() = default;
        virtual int GetLevel() = 0;
        virtual int GetProfession() = 0;
        // The stack amounts of the bag's items of that type, summed.
        virtual int GetItemTypeAmount(std::uint32_t idType) = 0;
        virtual const CTaskDialogList* GetDialogList() = 0;
    };
    void SetHost(IHost* pHost) { m_pHost = pHost; }

    CTaskTrack();
    ~CTaskTrack();
    CTaskTrack(const CTaskTrack&) = delete;
    CTaskTrack& operator=(const CTaskTrack&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // Asks for the tracked tasks.
    void Query();
    // Asks which of the tracked tasks and of the catalogue's tasks for the
    // hero's level and profession are completed, at most 100 ids a record;
    // the completed ids are emptied first when there is anything to ask.
    void QueryTaskStates();

    // Replaces the record of the same task, or appends it; a progress mark
    // that grew tells the task panel (UI command 1372 with the task id).
    void UpdateTask(const STask& task);
    void DelTask(std::uint32_t idTask);
    // A task the server reports completed; not twice.
    void AddDoneTask(std::uint32_t idTask);
    static std::uint32_t TaskId(const STask& task);
    // The record's state byte (1: complete, the reward not yet taken), its
    // announce byte and its progress mark (the steps done).
    static std::uint8_t TaskState(const STask& task) { return task[4]; }
    static std::uint8_t TaskAnnounce(const STask& task) { return task[5]; }
    static std::uint16_t TaskStep(const STask& task);

    // The catalogue's task records.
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
    // A profession list of "[n]" groups admits the hero's profession (its
    // low byte); an empty list, or one without a group, admits everyone.
    bool IsProfessionAllowed(const char* pszList) const;
    static bool ProfessionListAdmits(const char* pszList, int nProfession);
    // Reads the marks of a task text: filter 0 every kind, 1-4 that kind
    // only. Entries come items first, then money, experience, goal.
    static std::vector<STaskEntry> ParseEntries(const char* pszText, int nFilter);

    // The NPC requests of the task windows (2031 event 20); nothing for
    // task 0.
    void AcceptTask(std::uint32_t idTask) const;
    void ClaimTaskReward(std::uint32_t idTask) const;
    void AbandonTask(std::uint32_t idTask) const;

    const STask* FindTask(std::uint32_t idTask) const;
    bool HasTask(std::uint32_t idTask) const { return FindTask(idTask) != nullptr; }
    int GetTaskAmount() const { return static_cast<int>(m_vecTask.size()); }
    // Progress counter n (1-6) of a tracked task; 0 for an untracked task
    // or a counter outside 1-6.
    int GetTaskCounters(std::uint32_t idTask, int n) const;
    std::uint32_t GetTaskId(int nIndex) const;
    // In the list of tasks the server reports completed.
    bool IsTaskDone(std::uint32_t idTask) const;
    // Counts as accomplished: completed, tracked with state 1, or tracked
    // with a catalogue record whose condition marks all hold.
    bool CheckCondition(std::uint32_t idTask) const;
    // No record, no prerequisite, or an accomplished one.
    bool IsTaskReady(const CRoleRecord* pRec) const;
    // The hero may accept it now: of the profession, within the level
    // range, neither tracked nor accomplished, and ready.
    bool IsAcceptable(const CRoleRecord& rec, int nLevel, int nProfession) const;

    // The tasks to recommend, at most three: those the hero may take (and,
    // by map, those of map idMap or of any map), by order number, none of
    // order 0.
    void SortTasks(std::vector<const CRoleRecord*>& out) const;
    void SortTasksEx(std::vector<const CRoleRecord*>& out, bool bByMap, std::uint32_t idMap) const;

    // The task records of a task window's page, best first (a higher sort
    // rank, then the name that compares greater): page 0 the tracked tasks
    // not yet accomplished, 1 those the hero may accept now (level and
    // profession given), 2 the accomplished ones.
    enum : int { PAGE_CURRENT = 0, PAGE_ACCEPTABLE = 1, PAGE_COMPLETED = 2 };
    void ListPageTasks(std::vector<const CRoleRecord*>& out, int nPage, int nLevel,
                       int nProfession) const;
    static void SortByRank(std::vector<const CRoleRecord*>& list);

    // The first tracked task, in tracking order, that is accomplished, is
    // to be announced (announce byte 1) and was not handled; 0 when none.
    std::uint32_t GetFirstCompletedTask() const;
    void MarkAnnounced(std::uint32_t idTask) { m_setAnnounced.insert(idTask); }
    bool IsAnnounced(std::uint32_t idTask) const { return m_setAnnounced.count(idTask) != 0; }
    // The panel's timers: the last recommendation and finished-task checks
    // (0: never).
    std::uint32_t GetRecommendTime() const { return m_dwRecommendTime; }
    void SetRecommendTime(std::uint32_t dw) { m_dwRecommendTime = dw; }
    std::uint32_t GetFinishedTime() const { return m_dwFinishedTime; }
    void SetFinishedTime(std::uint32_t dw) { m_dwFinishedTime = dw; }
    // The task windows' check box: recommendations pop up (off after a
    // reset).
    bool GetRecommendSwitch() const { return m_bRecommend != 0; }
    void SetRecommendSwitch(bool bOn) { m_bRecommend = bOn ? 1 : 0; }

    // The reward dialog a script reply opens: keeps the reply's two values
    // and takes the text and the two choices from the open script dialog
    // lines (the first text, the first confirm and close lines).
    void SetRewardDialog(std::uint32_t dwA, std::uint32_t dwB);
    std::uint32_t GetRewardValue(int nIndex) const { return m_dwReward[nIndex & 1]; }
    const char* GetRewardText() const { return m_strReward.c_str(); }
    std::uint32_t GetRewardConfirm() const { return m_idRewardConfirm; }
    std::uint32_t GetRewardClose() const { return m_idRewardClose; }
    // The reward dialog's answers: a script dialog answer with the choice.
    void SendRewardConfirm() const;
    void SendRewardClose() const;

    const std::vector<STask>& GetTasks() const { return m_vecTask; }
    const std::vector<std::uint32_t>& GetDoneTasks() const { return m_vecDone; }

private:
    // The has-condition marks of a catalogue record: at least one item and
    // one quest mark, all holding.
    bool CheckMarks(const CRoleRecord& rec) const;
    bool IsCandidate(const CRoleRecord& rec, int nLevel) const;

    IHost* m_pHost = nullptr;
    std::vector<STask> m_vecTask;
    std::vector<std::uint32_t> m_vecDone;
    std::set<std::uint32_t> m_setAnnounced;
    std::uint32_t m_dwRecommendTime = 0;
    std::uint32_t m_dwFinishedTime = 0;
    std::uint8_t m_bRecommend = 0;
    std::uint32_t m_dwReward[2] = {};
    std::string m_strReward;
    std::uint32_t m_idRewardConfirm = 0;
    std::uint32_t m_idRewardClose = 0;
};
