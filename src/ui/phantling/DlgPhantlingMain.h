#pragma once
// The hero's line-up window (dialog 379, inside the Phantling host): the
// leader with its texts and buttons, the two deputies and the mount, the
// five advisors, a grid of nine cells that shows one follower group (the
// page) and three rows of small portraits for the other groups. The window
// reads the line-up the host keeps; it stores no Phantling of its own.
//
// Pages: 40, 50, 60 put that follower group in the grid; 30 is the
// commander page (leader, deputies, advisors in the grid), which no button
// leads to.
#include "ui/base/DragManager.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/LineupPlacement.h"
#include "ui/phantling/LineupSlots.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDlgPetFusion;
class CDlgPhantlingHost;
class CDummy;
class CDlgPhantlingHouse;
class CChatBubble;
class CPhantling;
struct SPhantlingLineup;

class CDlgPhantlingMain : public CMyYvDialog, public CItemDropTarget {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingMain;
    static constexpr unsigned OWNER = IDD_CDlgPhantlingHost;
    static constexpr int CELL_AMOUNT = 9;
    static constexpr int SLOT_AMOUNT = 13; // cells 0-8, leader 9, deputies 10-11, mount 12
    static constexpr int TRANSFORM_AMOUNT = 12;
    static constexpr int BUBBLE_AMOUNT = 45;
    static constexpr int PAGE_COMMANDER = 30;
    static constexpr int PAGE_FIRST = 40;
    static constexpr std::uint32_t PAGE_SLIDE_MS = 780;
    static constexpr std::uint32_t PLACE_MS = 200;
    enum : int { ANIM_SWAP = 1, ANIM_MOVE = 14, ANIM_NOW = 15 };
    // The drag source id under which the window picks a Phantling up.
    static constexpr int DRAG_SOURCE = 29;
    // The advisor confirmations of the shared message box.
    static constexpr int MSGBOX_ADVISOR_A = 148;
    static constexpr int MSGBOX_ADVISOR_B = 149;

    enum : unsigned {
        IDC_LEADER = 2665,
        IDC_DEPUTY1 = 2844,
        IDC_DEPUTY2 = 2845,
        IDC_MOUNT = 3609,
        IDC_TOP_BG = 3889,
        IDC_LEADER_TITLE = 3892,
        IDC_LEADER_NAME = 1481,
        IDC_LEADER_LEVEL = 1480,
        IDC_LEADER_EXP = 1525,
        IDC_EXP_BAR = 1468,
        IDC_ELEMENT = 1959,
        IDC_TURN_LEFT = 2666,
        IDC_TURN_RIGHT = 2667,
        IDC_LEADER_STAR = 2713,
        IDC_TOTEM = 2931,
        IDC_BLOOD_PACT = 3119,
        IDC_BLOOD_PACT_END = 3120,
        IDC_RENAME = 1524,
        IDC_WALK = 1620,
        IDC_RELEASE = 1529,
        IDC_BACKPACK = 1530,
        IDC_HELP = 1621,
        IDC_CLOSE = 1692,
        IDC_GROUP_LABEL = 2851,
        IDC_PAGE0 = 2874,
        IDC_PAGE1 = 2853,
        IDC_PAGE2 = 2854,
    };

    // The control tables; a slot's index ties the controls of one table to
    // those of another.
    static constexpr std::array<unsigned, 2> kDeputyIds{2844, 2845};
    static constexpr std::array<unsigned, 5> kAdvisorIds{2846, 2847, 2848, 2849, 2850};
    static constexpr std::array<unsigned, 3> kTopPictureIds{3885, 3886, 3887};
    static constexpr std::array<unsigned, 3> kTopStarIds{3888, 3890, 3891};
    static constexpr std::array<unsigned, 9> kCellBgIds{2685, 2686, 2687, 2688, 2689,
                                                        2690, 2691, 2692, 2693};
    static constexpr std::array<unsigned, 9> kCellPortraitIds{2873, 2882, 2883, 2884, 2885,
                                                              2886, 2887, 2888, 2889};
    static constexpr std::array<unsigned, 9> kCellStarIds{2877, 2881, 2891, 2893, 2897,
                                                          2899, 2901, 2903, 2905};
    static constexpr std::array<unsigned, 9> kCellLevelIds{2879, 2880, 2890, 2892, 2894,
                                                           2895, 2896, 2898, 2900};
    static constexpr std::array<unsigned, 9> kCellNameIds{1554, 1557, 1560, 1563, 1566,
                                                          1564, 1570, 1561, 1565};
    static constexpr std::array<unsigned, 9> kRow1Ids{2855, 2856, 2857, 2858, 2859,
                                                      2860, 2861, 2862, 2863};
    static constexpr std::array<unsigned, 9> kRow2Ids{2864, 2865, 2866, 2867, 2868,
                                                      2869, 2870, 2871, 2872};
    static constexpr std::array<unsigned, 9> kRow3Ids{2936, 2937, 2938, 2939, 2940,
                                                      2941, 2942, 2943, 2944};
    static constexpr std::array<unsigned, 12> kMarkAIds{2902, 2907, 2910, 2913, 2916, 2919,
                                                        2922, 2925, 2928, 2950, 2956, 2959};
    static constexpr std::array<unsigned, 12> kMarkBIds{2904, 2908, 2911, 2914, 2917, 2920,
                                                        2923, 2926, 2929, 2952, 2955, 2958};
    static constexpr std::array<unsigned, 12> kMarkCIds{2906, 2909, 2912, 2915, 2918, 2921,
                                                        2924, 2927, 2930, 2953, 2954, 2957};
    static constexpr std::array<unsigned, 3> kTopLevelIds{3998, 3999, 4000};
    static constexpr std::array<unsigned, 3> kTopNameIds{3995, 3996, 3997};
    static constexpr std::array<unsigned, 12> kTransformIds{3680, 3681, 3682, 3683, 3684, 3685,
                                                            3686, 3687, 3688, 3992, 3993, 3994};
    static constexpr std::array<unsigned, 13> kExpIds{3689, 3692, 3695, 3690, 3693, 3696, 3691,
                                                      3694, 3697, 3698, 3699, 3700, 3701};
    static constexpr std::array<unsigned, 13> kRankIds{2876, 2875, 2878, 2934, 2933, 2932, 2935,
                                                       2945, 2946, 2947, 2948, 2949, 2951};

    CDlgPhantlingMain();
    ~CDlgPhantlingMain() override;

    // The host that keeps the line-up and the tab bar that switches to the
    // attribute window.
    void SetHost(CDlgPhantlingHost* pHost, CDlgPhantlingHouse* pHouse) {
        m_pHost = pHost;
        m_pHouse = pHouse;
    }
    // The fusion window that takes its Phantlings from these portraits.
    void SetFusionWindow(CDlgPetFusion* p) { m_pFusion = p; }
    // The interface's Phantling button, which flashes for a level-up while
    // this window is hidden and stops once it is shown.
    void SetEffectButton(CMyYvEffectButton* p) { m_pEffectButton = p; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;
    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnLButtonUp(unsigned nFlags, POINT pt) override;
    void Refresh() override;

    // Mode 0 views and rearranges; mode 1 picks the Phantling the hero
    // calls into the running battle. Shows the window.
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    void SetViewSelector(int n) { m_nView = n; }
    int GetViewSelector() const { return m_nView; }
    int GetPage() const { return m_nPage; }
    void ResetLayout();
    void RefreshFromHost() { Refresh(); }

    // ---- Slots and their controls. ----
    // The position code of the slot a portrait control shows; 0 for another
    // control.
    int GetPositionCode(unsigned nCtrlId) const;
    // The own Phantling in the slot a portrait control shows (0: none).
    std::uint32_t GetPhantlingOfCtrl(unsigned nCtrlId) const;
    // The portrait control of the shown line-up's slot that holds it; 0 for
    // none.
    unsigned GetCtrlOfPhantling(std::uint32_t idPhantling) const;
    // The attribute window's index of a double-clicked control (0 leader,
    // 1-2 deputies, 3 mount, 9-17 group 40, 18-26 group 50, 27-35 group 60),
    // -1 for a control that opens nothing.
    int GetAttributeIndex(unsigned nCtrlId) const;
    void ShowUnlessObserving(unsigned nCtrlId);

    // ---- The pick. ----
    // The Phantling of side A while a slot is picked (0: none).
    std::uint32_t GetCurrentSelId() const { return m_placement.GetPickedId(); }
    // A press on the mount portrait (or the ride choice of the operation
    // menu): the pick goes to the mount place, or the mount is picked.
    void OnMountClick();
    unsigned GetPickedCtrl() const { return m_placement.GetPickedCtrl(); }
    // The Phantling picked in mode 1 for the battle, 0 for none.
    std::uint32_t GetBattlePick() const { return m_idBattlePick; }
    // A press on a slot's portrait: picks it (side A) while nothing is
    // picked, else places the picked Phantling there; the slot index is the
    // grid cell (0-8) or 9 for any other portrait. nConfirm 0 skips the
    // advisor questions (their OK presses again).
    void PlaceClick(unsigned nCtrlId, const char* pszBackground, std::uint32_t idPhantling,
                    int nSlot, int nConfirm = 1) {
        m_placement.PlaceClick(nCtrlId, pszBackground, idPhantling, nSlot, nConfirm);
    }
    void CancelOperate() { m_placement.CancelOperate(); }
    // The host's promotions press portraits as a program: while the flag is
    // set a press during an animation is queued, not lost.
    void SetScriptedPress(bool bOn) { m_placement.SetScriptedPress(bOn); }
    bool IsScriptedPress() const { return m_placement.IsScriptedPress(); }
    std::size_t GetQueuedPlacements() const { return m_placement.GetQueuedPlacements(); }
    // Each frame: a queued placement starts once no animation runs.
    // Each frame: a queued scripted move leaves once the one before it ended;
    // with the window closed an immediate change also ends here, as its
    // drawing would end it.
    void Process();
    // The answers of the advisor confirmations (148, 149).
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;
    void OnPlaceConfirm() { m_placement.OnPlaceConfirm(); }
    void KeepPendingPlaceA() { m_placement.KeepPendingPlaceA(); }
    void KeepPendingPlaceB() { m_placement.KeepPendingPlaceB(); }

    // ---- Dragging a picked Phantling (drag source 29). ----
    int BeginDrag() override;
    void OnDrop() override {}
    void OnDropDialog() override {}
    void OnDragEnd() override { CancelOperate(); }

    // ---- The answers of the host's placements. ----
    // The server took the placement: its animation runs from now.
    void OnPlaceAccepted() { m_placement.OnPlaceAccepted(); }
    void ResetOperate() { m_placement.ResetOperate(); }
    void BeginOperate() { m_placement.BeginOperate(); }
    bool IsOperating() const { return m_placement.IsWaiting(); }
    int GetPlacesAccepted() const { return m_placement.GetPlacesAccepted(); }
    bool IsAnimating() const { return m_placement.IsAnimating(); }
    int GetAnimationState() const { return m_placement.GetState(); }
    // Ends a page slide whose time is over; the frame runs it.
    void RunAnimation() { m_placement.RunAnimation(); }

    // ---- Painting. ----
    // The star pictures of a Phantling's score in a rectangle, the leader's
    // large ones or a slot's small ones.
    static void ShowStarLevel(const RECT& rc, const CPhantling& phantling, bool bLarge);
    // The leader preview's turn, in degrees.
    float GetTurnAngle() const { return m_fAngle; }
    int GetExpBarPos() const { return m_prgExp.GetPos(); }
    // The portrait under the cursor in the last frame and its Phantling.
    unsigned GetHoveredCtrl() const { return m_nHoverCtrl; }
    std::uint32_t GetHoveredPhantling() const { return m_idHover; }

    // ---- Detail buttons (slots 0-8 cells, 9 leader, 10-11 deputies, 12 mount). ----
    // The own Phantling a slot's buttons act on (0: none).
    std::uint32_t GetSlotPhantling(int nSlot) const;
    void RefreshExpButtons();
    void RefreshExpButtonsIfShown();
    void OnExpButton(int nSlot);
    void ShowExpTip(POINT pt, std::uint32_t idPhantling);
    // At most one refresh in 100 ms: the answers of several rank questions
    // arrive together.
    void RefreshRankButtons();
    unsigned GetRankRefreshCount() const { return m_nRankRefreshes; }
    void OnRankButton(int nSlot);
    void QueryRank(std::uint32_t idPhantling);
    void ClearRankButtonTexts();
    void HideRankButtons();
    void ShowTransformButtons(bool bShow);
    void EnableTransformButtons(bool bEnable);
    void OnTransform(int nSlot);

    // ---- Hover tips, drawn over the window each frame. ----
    void ShowFlyTip();
    void ShowPhantlingTip();
    void ShowPortraitTip();
    void ShowFrontOfDialog();
    void ShowLeaderTips(const CPhantling& leader);
    // The name of an element word (element x 10000 + strength): at most the
    // first four bytes of its text, never half a character; "" for none.
    static std::string ElementName(std::uint32_t dwElement);

    // ---- Chat bubbles over the 45 portraits. ----
    static constexpr int GetBubbleCount() { return BUBBLE_AMOUNT; }
    CChatBubble* GetBubble(int nIndex);
    // The portrait of a bubble index and its size kind (1 large, 2 normal,
    // 3 tiny, 4 small); 0 outside the list.
    static unsigned GetBubblePortrait(int nIndex);
    static int GetBubblePortraitKind(int nIndex);
    void AddBubbleText(std::uint32_t idPhantling, const char* pszText);
    void ShowBubbles();
    void ClearBubbles();

    // ---- Effects on the portraits. ----
    void AddResumed(std::uint32_t idPhantling);
    const std::vector<std::uint32_t>& GetResumed() const { return m_vecResumed; }
    void ShowResumeEffects();
    void PlayPortraitEffect(std::uint32_t idPhantling, const char* pszEffect);
    void ResetPortraits();

private:
    void OnShown() override;
    void OnHidden() override;

    friend class CLineupPlacement;
    friend class CLineupGlide;
    using Area = CLineupSlots::Area;

    // The slots the portraits show on the current page.
    CLineupSlots Slots() const { return {m_nPage, m_pHost}; }
    static bool HasOwnHandler(unsigned nCtrlId);
    const SPhantlingLineup* ShownLineup() const;
    const CPhantling* LookUp(std::uint32_t id) const;
    bool IsObserving() const;
    std::uint32_t ShownLeader() const;

    void OnCtrlClick(unsigned nCtrlId);
    void OnCtrlDblClick(unsigned nCtrlId);
    void OnDetailClick(unsigned nCtrlId);
    void OnBattlePickClick(unsigned nCtrlId);
    void OnWalk();
    void OnRelease();
    void OnBackpack();
    void OnStarLevel();
    void OnClose();
    void RefreshModeButtons();
    void RefreshTexts();
    // A slot's transform, experience and rank buttons for a Phantling there
    // or none.
    void ShowSlotButtons(int nSlot, bool bPresent);
    void SetLeader(const CPhantling* pLeader);
    void SetPortraitName(unsigned nCtrlId, std::uint32_t id);
    void SetLevelText(unsigned nCtrlId, const CPhantling* p);
    // The page buttons' labels for the groups the rows show on a page.
    void SetPageLabels(int nPage);
    void HideOperateMenu();

    void ProcessRotation();
    void ShowLeaderPanel(const CPhantling* pLeader);
    void ShowMountPanel();
    void ShowDeputyPanels();
    void ShowGrid();
    void ShowRow(const std::array<unsigned, 9>& ids, int nGroup, bool bVisibleOnly);
    // One slot: its background control, its portrait with the battle mark,
    // its star control.
    void ShowSlot(unsigned nBgId, const char* pszBgPicture, unsigned nPortraitId, unsigned nHoverId,
                  unsigned nStarId, const CPhantling* p);
    void ShowPortrait(unsigned nCtrlId, const char* pszBackground, const CPhantling* p, bool bHover,
                      float fScale);
    void DrawPortrait(RECT rc, unsigned nCtrlId, const char* pszBackground, const CPhantling* p,
                      bool bHover, float fScale, int nFlags);
    void ShowBattleEffectiveness(unsigned nCtrlId, const CPhantling* p);
    void ShowBattleMarks();
    void ClearPickMarkers();
    void UpdatePickMarkers();
    bool IsHovered(unsigned nCtrlId) const;
    bool CursorOver(unsigned nCtrlId) const;
    int RankSlotUnderCursor() const;
    void ShowTip(int x, int y, int nWidth, const std::vector<std::pair<std::string, DWORD>>& lines);

    std::array<CMyYvImage, 1 + 2 + 5 + 1 + 3 + 3 + 9 * 3 + 27 + 36 + 7> m_images;
    std::array<CMyYvStatic, 9 * 2 + 3 + 3 + 3> m_statics;
    std::array<CMyYvButton, 12 + 13 + 13 + 2 + 6 + 4> m_buttons;
    CMyYvProgress m_prgExp;

    // The leader's turning look.
    std::unique_ptr<CDummy> m_pPreview;
    bool m_bPreview = false;
    int m_nPreviewX = 0;
    int m_nPreviewY = 0;
    int m_nPreviewZoom = 0;
    float m_fAngle = 0.0f;
    // This frame's hovered portrait, and the one of the frame before that the
    // pick markers sit on.
    unsigned m_nHoverCtrl = 0;
    std::uint32_t m_idHover = 0;
    unsigned m_nPrevHoverCtrl = 0;

    CDlgPhantlingHost* m_pHost = nullptr;         // not owned
    CDlgPhantlingHouse* m_pHouse = nullptr;       // not owned
    CDlgPetFusion* m_pFusion = nullptr;           // not owned
    CMyYvEffectButton* m_pEffectButton = nullptr; // not owned
    int m_nPage = 0;
    int m_nMode = 0;
    int m_nView = 0;
    std::uint32_t m_idBattlePick = 0;
    unsigned m_nBattlePickCtrl = 0;
    CLineupPlacement m_placement{*this};
    unsigned m_nRankRefreshes = 0;
    std::uint32_t m_dwRankRefresh = 0;
    // The observed Phantling whose details the tip asked for last.
    std::uint32_t m_idDetailAsked = 0;
    // The Phantlings whose crystal state this showing asked for.
    std::vector<std::uint32_t> m_vecCrystalAsked;
    std::array<std::unique_ptr<CChatBubble>, BUBBLE_AMOUNT> m_bubbles;
    std::vector<std::uint32_t> m_vecResumed;
};
