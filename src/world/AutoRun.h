#pragma once
// Auto-run: walks the hero on its own to a named cell of the current map.
//
// The path is searched on a worker thread with the map's A* search, so the
// frame loop never waits; the worker fills the hero's path and reports to the
// main dialog with UI command 1123 (UICMD_AUTORUN_EVENT), where the main
// dialog starts the walk. Each time a walk command of the hero ends, Process
// checks the progress and searches again from where the hero stands, at most
// AUTORUN_MAX_SEARCHES times after the first search of a run.
//
// Threads: the user-interface thread owns every field. A search works on a
// copy of the cells it needs, taken before its thread starts, and hands its
// result back only through the join (StopSearch, or the collection of a
// finished search when its report arrives); its one call outside the search
// is PostCmdToMainWnd. The user-interface thread cancels a running search and
// waits for its thread before it starts another, stops or resets, so two
// searches never overlap. A cancelled search reports nothing: whoever
// cancelled it already knows.
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"

#include <atomic>
#include <deque>
#include <string>
#include <thread>

// The UI command of the auto-run's events and its codes.
constexpr int AUTORUN_EVENT_FOUND = 1;   // a path was found
constexpr int AUTORUN_EVENT_STOPPED = 2; // the run was stopped
constexpr int AUTORUN_EVENT_ARRIVED = 3; // the hero arrived
constexpr int AUTORUN_EVENT_NO_PATH = 4; // no path was found
constexpr int AUTORUN_EVENT_GAVE_UP = 5; // no progress, or too many searches

// The texts the auto-run shows as red system lines.
constexpr int TEXTID_AUTORUN_NEW_TARGET = 150028; // a format with the new target's name
constexpr int TEXTID_AUTORUN_GAVE_UP = 150029;
constexpr int TEXTID_AUTORUN_NOT_HERE = 150030;
constexpr int TEXTID_AUTORUN_BROKEN = 150047;

// The most cells one search expands, and the searches a run may add to its
// first one.
constexpr int AUTORUN_SEARCH_LIMIT = 180000;
constexpr int AUTORUN_MAX_SEARCHES = 30;
// The most cells a detour round a role in the way expands.
constexpr int AUTORUN_DETOUR_LIMIT = 50;

// What draws the steps of the auto-run's path (the mini-map, the world view).
class IAutoRunStepDrawer {
public:
    virtual ~IAutoRunStepDrawer() = default;
    virtual void ShowStep(int x, int y, int nDir) = 0;
};

class CAutoRun {
public:
    CAutoRun();
    virtual ~CAutoRun();
    CAutoRun(const CAutoRun&) = delete;
    CAutoRun& operator=(const CAutoRun&) = delete;

    // Starts a run to about the cell (one cell off at random in each
    // direction): refused with a system line while the hero stands in a
    // special region; a run toward another name first says so and counts its
    // searches afresh.
    virtual void RunTo(int x, int y, const char* pszName);
    // Ends the run and tells the main dialog (code 2).
    virtual void Stop();
    virtual BOOL IsRunning() { return m_bRunning; }
    virtual BOOL IsWalking() { return m_bWalking; }
    // After each end of the hero's walk command: arrived (code 3), gave up
    // (system line, code 5) or searches again. True: the caller stops the run.
    virtual BOOL Process();
    // The hero walks the found path.
    virtual void StartWalk();
    // Starts the search thread (a running search is ended first).
    virtual void StartSearch();
    // Cancels a running search and waits for its thread.
    virtual void StopSearch();
    // The search itself, on the worker thread: true when the hero's path
    // holds at least one step.
    virtual BOOL Search();
    // The hero was given another command than a walk: a running run ends with
    // a system line. True when there was one.
    virtual BOOL Fail();
    virtual void ClearSteps() { m_setStep.clear(); }
    // The first step of the step list on a free cell (blocked ones before it
    // leave the list); the hero's cell when none is left.
    virtual POINT* FindFreeStep(POINT* pOut);
    // Puts the steps of the path (its last one left out: it is the first step
    // of the list) before the step list, with directions that lead on from
    // the cell (x, y).
    virtual void SetPath(int x, int y, IPath* pPath);
    virtual void ShowPath(IAutoRunStepDrawer* pDrawer);
    // Clears the run without telling anyone.
    virtual void Reset();
    virtual void SetSearchMode(int nMode) { m_nSearchMode = nMode; }

    // ---- Read by the windows and the role commands. ----
    POINT GetStart() const { return m_posStart; }
    POINT GetTarget() const { return m_posTarget; }
    const std::string& GetTargetName() const { return m_strTarget; }
    int GetSearchTimes() const { return m_nSearchTimes; }
    int GetSearchMode() const { return m_nSearchMode; }
    // A search thread exists (running, or done and not yet collected).
    bool HasSearchThread() const { return m_thread.joinable(); }
    // The cells the running search has expanded so far, or the count of the
    // last one when it is over: how far a search got before it was cancelled.
    int GetSearchProgress() const { return m_pAStar ? m_pAStar->GetExpanded() : 0; }
    const std::deque<PathStep>& GetSteps() const { return m_setStep; }
    // The role commands hand over the steps left from a blocked one on.
    void SetSteps(const std::deque<PathStep>& steps) { m_setStep = steps; }
    // Searches round a blocked step: from the cell to the first free step of
    // the step list, at most AUTORUN_DETOUR_LIMIT cells, in the given mode.
    // When the search reaches that step the detour goes before the step list
    // and pPath receives the whole list. False otherwise.
    BOOL Detour(const POINT& from, int nMode, IPath* pPath);

private:
    // What one search reads and writes; the user-interface thread fills it
    // before the thread starts and reads it back only after the join.
    struct SSearchJob {
        POINT from{0, 0};
        POINT to{0, 0};
        int nMode = 1;
        IPath* pPath = nullptr;
    };

    // What ending a run and clearing it share: the search ended, no target,
    // no run, no walk, no searches counted.
    void EndRun();
    // Joins a search thread that has posted its report and takes its result.
    void CollectSearch();
    // Joins the thread and takes back the cell the search reached.
    void JoinSearch();

    std::thread m_thread;
    POINT m_posStart{0, 0};
    POINT m_posTarget{0, 0};
    std::string m_strTarget;
    BOOL m_bRunning = 0;
    BOOL m_bWalking = 0;
    int m_nSearchTimes = 0;
    int m_nSearchMode = 1;
    IAStar* m_pAStar = nullptr;
    std::deque<PathStep> m_setStep;
    SSearchJob m_job;
    std::atomic<bool> m_bSearchDone{false};
    std::atomic<bool> m_bSearchCancelled{false};
};

// The one auto-run, made on the first call and destroyed at exit. Its first
// call also gives the role commands their link to the hero's auto-run when no
// other link is installed.
CAutoRun& QueryAutoRun();
