#pragma once
// The Phantling fusion window (dialog 475): a main Phantling grows by using
// up a secondary one, in one of three modes. Both are taken from the
// portraits of the Phantling main window by drag and drop; the window checks
// each choice, marks the portraits that would qualify, and asks the server
// through the hero's refining feature. Once the server agrees, "compose01"
// plays on both areas, and when it has played the growth dice show what
// changed.
//
// Only ids are kept: a Phantling may leave the hero's list between frames.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <memory>

class CDummy;
class CPhantling;
class CDlgPhantlingHost;
class CDlgPhantlingMain;
class CDlgPetGrowthDice;

// The control ids of layout 475.
enum : unsigned {
    FUSION_IDC_MAIN_AREA = 3581,
    FUSION_IDC_SECOND_AREA = 1959,
    FUSION_IDC_REQUIREMENT = 3595,
    FUSION_IDC_MAIN_NAME = 3577,
    FUSION_IDC_MAIN_STARS = 3579,
    FUSION_IDC_SECOND_NAME = 3578,
    FUSION_IDC_SECOND_STARS = 3580,
    FUSION_IDC_EXP_BAR = 3596,
    FUSION_IDC_HINT = 3597,
    FUSION_IDC_TITLE = 1482,
    FUSION_IDC_MODE0 = 3594,
    FUSION_IDC_MODE1 = 3593,
    FUSION_IDC_MODE2 = 3598,
    FUSION_IDC_OK = 1465,
    FUSION_IDC_HELP = 1667,
    FUSION_IDC_CLOSE = 1180,
};

// The Phantling's tip while the cursor is over one of the fusion's areas (or
// the growth dice's preview): at the area's bottom-right corner, or to its
// left where a tip this wide would leave a screen this wide.
constexpr int FUSION_TIP_WIDTH = 300;
constexpr int FUSION_SCREEN_WIDTH = 1024;
void ShowFusionTip(const CPhantling* p, const CYvCtrl& area);

class CDlgPetFusion : public CMainWindow<IDD_CDlgPetFusion, 130> {
public:
    static constexpr int MODES = 3;

    CDlgPetFusion();
    ~CDlgPetFusion() override;

    // The line-up window learns of this window too: its feeding and its
    // hiding ask about the chosen Phantlings.
    void SetWindows(CDlgPhantlingHost* pHost, CDlgPhantlingMain* pMain, CDlgPetGrowthDice* pDice);

    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // Shows the window in the mode it had (the growth dice reopen it).
    void ShowWithMode();
    std::uint32_t GetMainId() const { return m_idMain; }
    std::uint32_t GetSecondId() const { return m_idSecond; }
    // One of the two Phantlings the window holds.
    bool IsChosen(std::uint32_t id) const {
        return id != 0 && (id == m_idMain || id == m_idSecond);
    }
    // Lets go of both choices (the portraits they came from are gone).
    void ClearChosen();
    void SetMainPhantling(std::uint32_t id);
    void SetSecondPhantling(std::uint32_t id);
    // The server agreed to the fusion of that mode for that main Phantling:
    // the window waits for the effect to end.
    void OnFusionReply(int nMode, std::uint32_t idPhantling);
    bool IsWaiting() const { return m_bWaiting; }

    // A drop on an area (a click while a portrait is dragged).
    void OnMainArea();
    void OnSecondArea();
    void OnOK();

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;
    // Message-box kind 2000: the secondary Phantling asked about.
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    void Reset();
    void OnConfirmFusion(std::uint32_t idSecond);
    const CPhantling* OwnedPick() const;
    // The own Phantling a portrait's drag drops on an area, the drag then
    // ended; null when nothing is dropped (a drag from elsewhere says so).
    const CPhantling* TakeDroppedPortrait();
    void PickMainMode0(const CPhantling& p);
    void PickMainMode1(const CPhantling& p);
    void PickSecond(const CPhantling& q);
    // The refusal of a secondary pick: 0 when it may be taken; a refusal
    // that needs its numbers is shown here instead of returned.
    std::uint32_t SecondRefusal(const CPhantling& q);
    void AskOrTakeSecond(const CPhantling& q);
    void RefreshMain();
    void RefreshSecond();
    void UpdateRequirement();
    void UpdateHint();
    void UpdatePortraitMarks(bool bShow);
    void ProcessAnimation();
    void ProcessMarks();
    std::uint32_t LeaderId() const;

    struct SPreview {
        std::unique_ptr<CDummy> pRole;
        bool bShown = false;
        int nX = 0;
        int nY = 0;
        int nZoom = 100;
    };
    void SetPreview(SPreview& preview, const CPhantling* p);
    void ShowPreview(const SPreview& preview, const CYvCtrl& area);

    CMyYvImage m_imgMainArea;
    CMyYvImage m_imgSecondArea;
    CMyYvStatic m_staRequirement;
    CMyYvStatic m_staMainName;
    CMyYvStatic m_staMainStars;
    CMyYvStatic m_staSecondName;
    CMyYvStatic m_staSecondStars;
    CMyYvImage m_imgExpBar;
    CMyYvStatic m_staHint;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnMode[MODES];
    CMyYvButton m_btnOk;

    int m_nMode = 0;
    std::uint32_t m_idMain = 0;
    std::uint32_t m_idSecond = 0;
    // The main Phantling's requirement record (mode 0), zero otherwise.
    std::uint32_t m_dwMainLevel = 0;
    std::uint32_t m_dwSecondLevel = 0;
    std::uint32_t m_dwSecondScore = 0;
    bool m_bWaiting = false;
    std::uint32_t m_dwNextMarks = 0;
    SPreview m_main;
    SPreview m_second;
    CDlgPhantlingHost* m_pHost = nullptr; // not owned
    CDlgPhantlingMain* m_pMain = nullptr; // not owned
    CDlgPetGrowthDice* m_pDice = nullptr; // not owned
};
