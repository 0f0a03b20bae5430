/*
 * Takes the hero to a target cell by path searches that run on their own thread. RunTo sets the
 * target and starts a search; the thread posts the result to the main window, StartWalk sets the
 * hero going, and Process checks for arrival or searches again from where the hero stands. The
 * thread works on m_job and the hero's path, so both must be left alone until it is joined.
 * Separately, m_setStep holds a list of steps that SetPath and Detour extend at the front and
 * FindFreeStep shortens.
 */
#include "world/AutoRun.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/gametext/DataSetText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <system_error>

namespace {

void AddSystemLine(int idText) {
    g_objChatMsgList.AddMsg(DataSetText(idText), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
}

// The cell the hero stands on: its world position on the game map.
POINT HeroCell() {
    POINT world{0, 0};
    g_objHero.GetWorldPos(&world);
    POINT cell{0, 0};
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->WorldToCell(world.x, world.y, &cell.x, &cell.y);
    return cell;
}

IPath* HeroPath() {
    return g_objHero.m_Info.pPath.get();
}

void ClearHeroPath() {
    if (IPath* pPath = HeroPath())
        pPath->Clear();
}

// The role commands' link to the hero's auto-run.
class CAutoRunCommandLink final : public IHeroCommandLink {
public:
    explicit CAutoRunCommandLink(CAutoRun& run) : m_run(run) {}
    bool IsAutoRunRunning() override { return m_run.IsRunning() != 0; }
    BOOL ProcessAutoRun() override { return m_run.Process(); }
    void StopAutoRun() override { m_run.Stop(); }
    void SetAutoRunSteps(const std::deque<PathStep>& steps) override { m_run.SetSteps(steps); }
    bool GetAutoRunBlockedStep(POINT* pCell) override {
        POINT cell{0, 0};
        // FindFreeStep drops the blocked steps at the front, so asking this question changes the
        // list. When no step is left, the cell is the hero's own and the answer is false.
        m_run.FindFreeStep(&cell);
        if (pCell)
            *pCell = cell;
        return !m_run.GetSteps().empty();
    }
    BOOL DetourAutoRun(const POINT& from, int nFlag, IPath* pPath) override {
        return m_run.Detour(from, nFlag, pPath);
    }
    void ReplayPendingMove() override { g_objHero.ReplayPendingMove(); }

private:
    CAutoRun& m_run;
};

} // namespace

CAutoRun::CAutoRun() {
    m_pAStar = AStarCreateNew();
    Reset();
}

CAutoRun::~CAutoRun() {
    // A search still running at exit is ended before what it uses goes.
    StopSearch();
    if (m_pAStar) {
        m_pAStar->Release();
        m_pAStar = nullptr;
    }
}

void CAutoRun::RunTo(int x, int y, const char* pszName) {
    if (g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0)) {
        AddSystemLine(TEXTID_AUTORUN_NOT_HERE);
        return;
    }
    const char* pszNew = pszName ? pszName : "";
    // The search is ended before its cells are read or changed.
    StopSearch();
    if (m_posTarget.x > 0 && m_posTarget.y > 0 && m_strTarget != pszNew) {
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, DataSetText(TEXTID_AUTORUN_NEW_TARGET),
                                 pszNew);
        m_nSearchTimes = 0;
    }
    const int dx = RandomBetween(0, 2) - 1;
    const int dy = RandomBetween(0, 2) - 1;
    // Set only after StopSearch, since joining a search writes its end cell to m_posTarget. The
    // random shift moves each coordinate by at most one cell.
    m_posTarget = POINT{x + dx, y + dy};
    m_strTarget = pszNew;

    m_posStart = HeroCell();
    if (m_posStart == m_posTarget)
        return;
    m_bRunning = 1;
    m_bWalking = 0;
    StartSearch();
}

void CAutoRun::StartSearch() {
    // Assigning to a std::thread that is still joinable would terminate the program, and the old
    // thread may still be using m_job and the path.
    StopSearch();
    IPath* pPath = HeroPath();
    if (pPath)
        pPath->Clear();
    m_job = SSearchJob{m_posStart, m_posTarget, m_nSearchMode, pPath};
    m_bSearchDone.store(false);
    m_bSearchCancelled.store(false);
    // Armed here, so a cancel that comes before the thread reaches the search
    // still ends it.
    if (m_pAStar)
        m_pAStar->Arm();
    try {
        m_thread = std::thread([this] {
            const BOOL bFound = Search();
            const bool bCancelled = m_bSearchCancelled.load();
            // Done is set before the event is posted, so code that answers the event with
            // StartWalk finds the search finished; the other way round StartWalk could return as
            // still searching.
            m_bSearchDone.store(true);
            if (!bCancelled)
                PostCmdToMainWnd(UICMD_AUTORUN_EVENT,
                                 bFound ? AUTORUN_EVENT_FOUND : AUTORUN_EVENT_NO_PATH);
        });
    } catch (const std::system_error&) {
        LogMsg("auto-run: no thread for the path search");
        PostCmdToMainWnd(UICMD_AUTORUN_EVENT, AUTORUN_EVENT_NO_PATH);
    }
}

BOOL CAutoRun::Search() {
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap || !m_job.pPath)
        return 0;
    // The return value is not used: the steps left in the path decide whether one was found.
    pMap->FindPath(m_job.pPath, &m_job.from, &m_job.to, AUTORUN_SEARCH_LIMIT, m_pAStar,
                   m_job.nMode);
    return m_job.pPath->GetStepAmount() > 0 ? 1 : 0;
}

void CAutoRun::StopSearch() {
    if (!m_thread.joinable())
        return;
    // The flag goes up before the A* is cancelled, so a search ended by that cancel sees it and
    // posts no event.
    m_bSearchCancelled.store(true);
    if (m_pAStar)
        m_pAStar->Cancel();
    JoinSearch();
}

void CAutoRun::JoinSearch() {
    // Joining a thread that is not joinable throws, so both callers check first. Only after the
    // join may m_job be read here.
    m_thread.join();
    // The map may have replaced the target by the cell the path ends on; a
    // cancelled search leaves it as it was.
    m_posTarget = m_job.to;
}

void CAutoRun::CollectSearch() {
    if (m_thread.joinable() && m_bSearchDone.load())
        JoinSearch();
}

void CAutoRun::StartWalk() {
    CollectSearch();
    if (m_thread.joinable())
        return; // still searching: the path is not there yet
    IPath* pPath = HeroPath();
    if (!pPath || pPath->GetStepAmount() <= 0)
        return;
    m_bWalking = 1;
    g_objHero.Walk(m_posTarget.x, m_posTarget.y);
}

// Gives 1 when the run is over, by arrival or by giving up, and 0 otherwise. The run's fields are
// not cleared here; EndRun does that.
BOOL CAutoRun::Process() {
    CollectSearch();
    const POINT cell = HeroCell();
    if (cell == m_posTarget) {
        PostCmdToMainWnd(UICMD_AUTORUN_EVENT, AUTORUN_EVENT_ARRIVED);
        return 1;
    }
    if (!m_bWalking)
        return 0;
    // m_posStart is the cell the last search began on, so standing there means no ground was
    // gained. A hero who got from 10, 10 to 18, 10 gets a new search from 18, 10; a later call
    // that still finds him there gives up.
    if (cell == m_posStart || m_nSearchTimes >= AUTORUN_MAX_SEARCHES) {
        AddSystemLine(TEXTID_AUTORUN_GAVE_UP);
        PostCmdToMainWnd(UICMD_AUTORUN_EVENT, AUTORUN_EVENT_GAVE_UP);
        return 1;
    }
    m_posStart = cell;
    StartSearch();
    ++m_nSearchTimes;
    return 0;
}

void CAutoRun::EndRun() {
    StopSearch();
    // This must follow StopSearch, whose join would write the old cell back. The value 0, 0 tells
    // RunTo that no target is set.
    m_posTarget = POINT{0, 0};
    m_nSearchTimes = 0;
    m_bRunning = 0;
    m_bWalking = 0;
    m_strTarget.clear();
}

void CAutoRun::Stop() {
    EndRun();
    ClearHeroPath();
    PostCmdToMainWnd(UICMD_AUTORUN_EVENT, AUTORUN_EVENT_STOPPED);
}

BOOL CAutoRun::Fail() {
    if (!m_bRunning)
        return 0;
    AddSystemLine(TEXTID_AUTORUN_BROKEN);
    Stop();
    return 1;
}

void CAutoRun::Reset() {
    EndRun();
    m_posStart = POINT{0, 0};
    ClearSteps();
}

void CAutoRun::SetPath(int x, int y, IPath* pPath) {
    if (!pPath)
        return;
    std::deque<PathStep> setStep;
    pPath->CopySteps(&setStep);
    ASSERT(!setStep.empty());
    if (setStep.empty())
        return;
    // The path has to end on the first step already in the list, so its last step is dropped to
    // keep that cell from appearing twice. Joining 4, 4 and 5, 5 to a list of 5, 5 and 6, 5 gives
    // 4, 4, then 5, 5, then 6, 5.
    setStep.pop_back();
    m_setStep.insert(m_setStep.begin(), setStep.begin(), setStep.end());
    // The start cell stands in front only to give the first step a direction; it is taken out
    // again at the end.
    m_setStep.push_front(PathStep{0, x, y});
    IGamemap* pMap = QueryDefaultGamemap();
    for (std::size_t i = 1; pMap && i < m_setStep.size(); ++i) {
        const PathStep& prev = m_setStep[i - 1];
        PathStep& step = m_setStep[i];
        // The map's direction is moved on by one, with 7 wrapping to 0.
        step.ucDir = static_cast<unsigned char>(
            (pMap->GetDirection(prev.x, prev.y, step.x, step.y) + 1) % 8);
    }
    m_setStep.pop_front();
}

POINT* CAutoRun::FindFreeStep(POINT* pOut) {
    if (!pOut)
        return nullptr;
    IGamemap* pMap = QueryDefaultGamemap();
    while (pMap && !m_setStep.empty()) {
        const PathStep& step = m_setStep.front();
        if (!pMap->IsCellBlocked(step.x, step.y)) {
            *pOut = POINT{step.x, step.y};
            return pOut;
        }
        m_setStep.pop_front();
    }
    *pOut = HeroCell();
    return pOut;
}

void CAutoRun::ShowPath(IAutoRunStepDrawer* pDrawer) {
    if (!pDrawer)
        return;
    for (const PathStep& step : m_setStep)
        pDrawer->ShowStep(step.x, step.y, step.ucDir);
}

BOOL CAutoRun::Detour(const POINT& from, int nMode, IPath* pPath) {
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap || !pPath || m_setStep.empty())
        return 0;
    const POINT target{m_setStep.front().x, m_setStep.front().y};
    POINT reached = target;
    // The cell goes in as the one wanted and may come back as another. No A* object is passed, so
    // the one a running search uses is not touched.
    if (!pMap->FindPath(pPath, &from, &reached, AUTORUN_DETOUR_LIMIT, nullptr, nMode))
        return 0;
    // A detour that stops short of the step would leave a gap in the path.
    if (reached != target) {
        pPath->Clear();
        return 0;
    }
    SetPath(from.x, from.y, pPath);
    // SetPath has already copied the detour into m_setStep, so the path can be emptied and
    // refilled with the whole list, detour first.
    pPath->Clear();
    for (const PathStep& step : m_setStep)
        pPath->AddStep(step);
    return 1;
}

// The world answers the hero's auto-run questions with the one auto-run.
bool CPlayerSetWorld::IsAutoRunning() {
    return QueryAutoRun().IsRunning() != 0;
}

void CPlayerSetWorld::StopAutoRun() {
    QueryAutoRun().Stop();
}

void CPlayerSetWorld::FailAutoRun() {
    QueryAutoRun().Fail();
}

void CPlayerSetWorld::SetAutoRunSearchMode(int nMode) {
    QueryAutoRun().SetSearchMode(nMode);
}

CAutoRun* CPlayerSetWorld::GetAutoRun() {
    return &QueryAutoRun();
}

CAutoRun& QueryAutoRun() {
    static CAutoRun s_objAutoRun;
    static CAutoRunCommandLink s_objLink(s_objAutoRun);
    static const bool s_bLinked = [] {
        // A link that is already installed is kept, and this one is then not unlinked at exit
        // either.
        if (GetHeroCommandLink())
            return false;
        SetHeroCommandLink(&s_objLink);
        return true;
    }();
    // The link goes before the auto-run does, and only when it is still the
    // installed one.
    struct SUnlink {
        bool bLinked;
        ~SUnlink() {
            if (bLinked && GetHeroCommandLink() == &s_objLink)
                SetHeroCommandLink(nullptr);
        }
    };
    static SUnlink s_objUnlink{s_bLinked};
    return s_objAutoRun;
}
