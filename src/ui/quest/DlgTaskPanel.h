#pragma once
// The task panel (dialog 550): the hero's quest book. Three pages (current
// tasks, those that can be accepted now, completed ones) list the role
// data's task records; the selected task shows its text with its links, its
// rewards, and the accept, abandon and claim buttons, each a request to the
// server through the task tracker. The panel also leads the player: the link
// buttons beside the text, the target bubble over the hero, the collection
// tip and the notices when a step is done.
#include "ui/base/FlyEffect.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/chat/TalkText.h"
#include "ui/main/MainWindowIds.h"
#include "ui/quest/TaskActions.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CRoleRecord;

enum : unsigned {
    TASKPANEL_IDC_TAB_CURRENT = 4288,
    TASKPANEL_IDC_TAB_ACCEPTABLE = 4269,
    TASKPANEL_IDC_TAB_COMPLETED = 4270,
    TASKPANEL_IDC_LIST = 4306,
    TASKPANEL_IDC_PREV = 4274,
    TASKPANEL_IDC_NEXT = 4275,
    TASKPANEL_IDC_PAGE = 4276,
    TASKPANEL_IDC_TEXT = 4277,
    TASKPANEL_IDC_UP = 4279,
    TASKPANEL_IDC_DOWN = 4278,
    TASKPANEL_IDC_SCROLL = 4271,
    TASKPANEL_IDC_EXP = 4280,
    TASKPANEL_IDC_MONEY = 4281,
    TASKPANEL_IDC_REWARD_HEAD = 4282,
    TASKPANEL_IDC_ACCEPT = 4284,
    TASKPANEL_IDC_ABANDON = 4283,
    TASKPANEL_IDC_CLAIM = 4285,
    TASKPANEL_IDC_RECOMMEND = 4273,
    TASKPANEL_IDC_TITLE = 4266,
    TASKPANEL_IDC_HELP = 4267,
    TASKPANEL_IDC_CLOSE = 4268,
};
// The ten link buttons and five reward pictures, in their order.
inline constexpr unsigned TASKPANEL_LINK_IDS[10] = {4292, 4294, 4295, 4296, 4297,
                                                    4298, 4299, 4300, 4301, 4302};
inline constexpr unsigned TASKPANEL_REWARD_IDS[5] = {4291, 4293, 4303, 4304, 4305};

// The task-recommendation switch the task windows share: the task
// tracker's, off at start and after the hero's reset.
bool GetTaskRecommendSwitch();
void SetTaskRecommendSwitch(bool bOn);

class CDlgTaskPanel : public quest::CTaskWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgTaskPanel;
    static constexpr int PAGE_COMPLETED = 2;
    static constexpr int ROWS_PER_PAGE = 10;
    static constexpr int LINK_BUTTONS = 10;
    static constexpr int REWARD_PICTURES = 5;
    // The claimed reward's flight to the fly-target point.
    static constexpr std::uint32_t FLY_MS = 1000;

    CDlgTaskPanel() : CTaskWindow(IDD) {}

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The one refresh: refill reads the page's tasks again. Nothing while
    // hidden.
    using CTaskWindow::Refresh;
    void Refresh(bool bRefill) override;

    // UI command 1372 and the finished-task notice: the step's cue, then
    // the panel shows with the task selected on the current-tasks page.
    void OnStepNotice(std::uint32_t idTask);
    void SelectTaskOnCurrentPage(std::uint32_t idTask);
    // The same on a page of the panel (the recommendation's details: the
    // acceptable page).
    void SelectTaskOnPage(int nPage, std::uint32_t idTask);
    // Each in-game frame outside battles: the recommendation and
    // finished-task timers and the held scroll buttons.
    void Process();
    // The target bubble over the hero and the collection tip, drawn each
    // frame outside battles whether the panel shows or not.
    void ShowTargetTip(POINT ptHeroScreen);
    void ShowTip();
    // What the main dialog does for the panel: plays a named screen cue at
    // its effect anchor; shows the recommendation window (dialog 510) when
    // hidden.
    void SetCueHandler(std::function<void(const char*)> fn) { m_fnCue = std::move(fn); }
    void SetRecommendHandler(std::function<void()> fn) { m_fnRecommend = std::move(fn); }
    // The switch changed by the panel's box: a shown recommendation window
    // reads its task again.
    void SetRecommendChangedHandler(std::function<void()> fn) {
        m_fnRecommendChanged = std::move(fn);
    }
    // Seconds between two recommendation checks: the role data's, or this
    // while the role data names none.
    static constexpr std::uint32_t RECOMMEND_PERIOD_DEFAULT_S = 300;
    static std::uint32_t GetRecommendPeriod();
    // Forgets where the last link sent the hero.
    void ClearTarget() { m_txtTask.ClearTarget(); }
    // The recommendation box shows the switch as it stands now.
    void ShowRecommendSwitch() { m_chkRecommend.SetChecked(GetTaskRecommendSwitch()); }
    // Where a claimed reward flies to: the centre of that control (the main
    // interface's bag button).
    void SetFlyTarget(const CYvCtrl* pTarget) { m_pFlyTarget = pTarget; }
    const CFlyEffect& GetFly() const { return m_fly; }

    // The buttons.
    void OnTab(int nPage);
    void OnPrevPage();
    void OnNextPage();
    void OnAccept();
    void OnClaim();
    void OnAbandon();
    void OnScrollUp();
    void OnScrollDown();
    void OnFollowLink(int nIndex);
    void OnRecommendCheck();
    void OnSelectRow(int nRow);

    int GetPage() const { return m_nPage; }
    unsigned GetListPage() const { return m_nListPage; }
    unsigned GetPageCount() const { return m_nPageCount; }
    const std::vector<std::uint32_t>& GetTaskIds() const { return m_vecTaskIds; }
    std::uint32_t GetSelectedTask() const;
    int GetSelectedRow() const { return m_lstTasks.GetCurSel(); }
    const std::string& GetPageText() const { return m_staPage.GetWindowText(); }
    const std::string& GetMoneyText() const { return m_staMoney.GetWindowText(); }
    const std::string& GetExpText() const { return m_staExp.GetWindowText(); }
    std::uint32_t GetRewardItemType(int i) const { return m_rewards.GetType(i); }
    const CMyYvImage& GetRewardPicture(int i) const { return m_rewards.Picture(i); }
    CMyYvMultiList& GetList() { return m_lstTasks; }
    CTalkText& GetTaskText() { return m_txtTask; }
    CMyYvButton& GetButton(unsigned nCtrlId);
    CMyYvButton& GetLinkButton(int i) { return m_btnLinks[static_cast<std::size_t>(i)]; }
    int GetCurrentStepButton() const { return m_nStepButton; }
    // The type icon a task type shows ("Mission_TypeIco..").
    static const char* TypeIcon(int nType);

private:
    void OnShown() override;
    void OnHidden() override;

    void ClearContents();
    void FillList();
    void FillListPage();
    void ScrollTextTo(int nLine);
    void FillTaskText();
    void FillRewards();
    void UpdateButtons();
    void UpdateLinkButtons();
    // The link buttons hidden and disabled, their links and the step button forgotten.
    void DropLinkButtons();
    const CRoleRecord* SelectedRecord() const;
    bool CanClaim() const;

    std::array<CMyYvButton, 3> m_btnTabs;
    CMyYvMultiList m_lstTasks;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;
    CTalkText m_txtTask;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvSlider m_sldScroll;
    std::array<CMyYvButton, LINK_BUTTONS> m_btnLinks;
    CMyYvStatic m_staExp;
    CMyYvStatic m_staMoney;
    CMyYvStatic m_staRewardHead;
    quest::CTaskRewardPictures m_rewards;
    CMyYvButton m_btnAccept;
    CMyYvButton m_btnAbandon;
    CMyYvButton m_btnClaim;
    CMyYvCheck m_chkRecommend;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose;

    int m_nPage = PAGE_CURRENT;
    unsigned m_nListPage = 1;
    unsigned m_nPageCount = 1;
    std::vector<std::uint32_t> m_vecTaskIds; // the page's tasks, sorted
    quest::CTaskTextScroll m_scroll;
    CFlyEffect m_fly;
    const CYvCtrl* m_pFlyTarget = nullptr;
    std::uint32_t m_dwShownTime = 0;
    int m_nStepButton = -1;
    std::vector<TalkTextAnchor> m_vecLinkCopies;
    int m_nLastSel = -1;
    std::function<void(const char*)> m_fnCue;
    std::function<void()> m_fnRecommend;
    std::function<void()> m_fnRecommendChanged;
};
