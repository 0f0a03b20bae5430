#pragma once
// The task list (dialog 509): the hero's tasks as a tree under their
// categories, either the current tasks or those that can be accepted now,
// with up to three recommended tasks as buttons. The selected task shows its
// name, level range, stars and reward; accept, abandon and claim go to the
// server through the task tracker as from the task panel.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/chat/TalkText.h"
#include "ui/main/MainWindowIds.h"
#include "ui/quest/TaskActions.h"

#include <array>
#include <cstdint>
#include <functional>

class CRoleRecord;

enum : unsigned {
    TASKLIST_IDC_TREE = 3896,
    TASKLIST_IDC_TREE_UP = 3897,
    TASKLIST_IDC_TREE_DOWN = 3899,
    TASKLIST_IDC_TREE_SCROLL = 3898,
    TASKLIST_IDC_TAB_CURRENT = 2876,
    TASKLIST_IDC_TAB_ACCEPTABLE = 2877,
    TASKLIST_IDC_RECOMMEND1 = 2873,
    TASKLIST_IDC_RECOMMEND2 = 2874,
    TASKLIST_IDC_RECOMMEND3 = 2875,
    TASKLIST_IDC_NAME = 2869,
    TASKLIST_IDC_LEVELS = 2870,
    TASKLIST_IDC_STARS = 2879,
    TASKLIST_IDC_REQUIREMENT = 2880,
    TASKLIST_IDC_BACKGROUND = 2882,
    TASKLIST_IDC_REWARD = 2883,
    TASKLIST_IDC_REMAINING = 2887,
    TASKLIST_IDC_PICTURE1 = 2871,
    TASKLIST_IDC_PICTURE2 = 2872,
    TASKLIST_IDC_PICTURE3 = 2888,
    TASKLIST_IDC_ACCEPT = 2884,
    TASKLIST_IDC_ABANDON = 2885,
    TASKLIST_IDC_CLAIM = 2886,
    TASKLIST_IDC_SWITCH = 2878,
    TASKLIST_IDC_TITLE = 2881,
    TASKLIST_IDC_HELP = 3894,
    TASKLIST_IDC_CLOSE = 3895,
};
// The three text controls and their up and down buttons, in their order.
inline constexpr unsigned TASKLIST_TEXT_IDS[3] = {TASKLIST_IDC_REQUIREMENT, TASKLIST_IDC_BACKGROUND,
                                                  TASKLIST_IDC_REWARD};
inline constexpr unsigned TASKLIST_TEXT_UP_IDS[3] = {3900, 3902, 3904};
inline constexpr unsigned TASKLIST_TEXT_DOWN_IDS[3] = {3901, 3903, 3905};
inline constexpr unsigned TASKLIST_RECOMMEND_IDS[3] = {
    TASKLIST_IDC_RECOMMEND1, TASKLIST_IDC_RECOMMEND2, TASKLIST_IDC_RECOMMEND3};

class CDlgTaskList : public quest::CTaskWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgTaskList;
    static constexpr int RECOMMENDED = 3;
    static constexpr int TEXTS = 3;
    // How long after showing the list reads the tasks once more (the
    // tracker's fresh list has come by then).
    static constexpr std::uint32_t SECOND_REFRESH_MS = 1000;

    CDlgTaskList() : CTaskWindow(IDD) {}

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Rebuild reads the page's tasks into the tree again. Nothing while
    // hidden.
    using CTaskWindow::Refresh;
    void Refresh(bool bRebuild) override;
    // The recommendation box shows the switch as it stands now.
    void ShowRecommendSwitch();
    // The switch changed by the list's box: a shown recommendation window
    // reads its task again.
    void SetRecommendChangedHandler(std::function<void()> fn) {
        m_fnRecommendChanged = std::move(fn);
    }

    void OnTab(int nPage);
    void OnRecommend(int nMode);
    void OnSelectionChanged();
    void OnAccept();
    void OnAbandon();
    void OnClaim();
    void OnSwitch();
    void OnTextScroll(int nText, int nLines);

    // In view mode 1-3 that recommended task; in mode 0 the task of the
    // tree's selection (a category is none); 0 when none.
    std::uint32_t GetSelectedTask() const;
    int GetPage() const { return m_nPage; }
    int GetViewMode() const { return m_nViewMode; }
    std::uint32_t GetRecommended(int i) const {
        return m_idRecommended[static_cast<std::size_t>(i)];
    }
    CMyYvTree& GetTree() { return m_tree; }
    CTalkText& GetText(int i) { return m_txt[static_cast<std::size_t>(i)]; }
    CMyYvButton& GetButton(unsigned nCtrlId);
    const std::string& GetCtrlText(unsigned nCtrlId);

private:
    void OnShown() override;
    void OnHidden() override;

    void FillTree();
    void FillDetails();
    void UpdateButtons();
    void UpdateTextButtons();
    void ShowRecommended();
    const CRoleRecord* SelectedRecord() const;

    CMyYvTree m_tree;
    CMyYvButton m_btnTreeUp;
    CMyYvButton m_btnTreeDown;
    CMyYvSlider m_sldTree;
    std::array<CMyYvButton, 2> m_btnTabs;
    std::array<CMyYvButton, RECOMMENDED> m_btnRecommend;
    CMyYvStatic m_staName;
    CMyYvStatic m_staLevels;
    CMyYvStatic m_staStars;
    std::array<CTalkText, TEXTS> m_txt;
    std::array<CMyYvButton, TEXTS> m_btnTextUp;
    std::array<CMyYvButton, TEXTS> m_btnTextDown;
    CMyYvStatic m_staRemaining;
    std::array<CMyYvStatic, 3> m_staPictures;
    CMyYvButton m_btnAccept;
    CMyYvButton m_btnAbandon;
    CMyYvButton m_btnClaim;
    CMyYvCheck m_chkSwitch;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose;

    int m_nPage = PAGE_CURRENT;
    int m_nViewMode = 0;
    std::array<std::uint32_t, RECOMMENDED> m_idRecommended{};
    std::uint32_t m_dwShownTime = 0;
    bool m_bSecondRefresh = false;
    CYvTree::HTREEITEM m_hLastSel = 0;
    std::function<void()> m_fnRecommendChanged;
};
