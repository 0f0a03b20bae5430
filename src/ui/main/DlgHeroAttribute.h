#pragma once
// The hero's attribute sheet (dialog 289). What it runs each frame while
// shown: the look preview turns while a turn button is held, the preview
// steps its body, and resting the mouse on the crystal button asks the
// server for the crystal's state every ten seconds.
#include "role/Dummy.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <cstdint>

constexpr unsigned DLG_HERO_ATTRIBUTE = 289;

enum : unsigned {
    HEROATTR_HELP = 3350,
    HEROATTR_CLOSE = 3351,
    HEROATTR_TURN_LEFT = 3326,
    HEROATTR_TURN_RIGHT = 3327,
    HEROATTR_CRYSTAL = 3344,
    HEROATTR_LEGION = 3333,
    HEROATTR_MERIT_RANK = 3346,
    HEROATTR_FAMILY = 3335,
};

class CDlgCorps;
class CDlgFamily;

class CDlgHeroAttribute : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_HERO_ATTRIBUTE;
    static constexpr unsigned OWNER = 130;
    // Angle units a held turn button turns the preview each millisecond.
    static constexpr float kTurnPerMs = 0.08F;
    // The crystal state is asked again after the mouse rested this long.
    static constexpr std::uint32_t kCrystalPollMs = 10000;

    CDlgHeroAttribute() : CMyYvDialog(DLG_HERO_ATTRIBUTE) {}

    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The preview takes the hero's current look; nothing while hidden.
    void Refresh() override;
    // The frame's work; nothing while hidden.
    void Process();

    void OnHelp();
    // The legion button: the legion window toggles, opening on its base
    // page.
    void OnLegion();
    void SetLegionWindow(CDlgCorps* pLegion) { m_pLegion = pLegion; }
    // The ranking button: the donation window goes, the merit ranking
    // toggles.
    void OnMeritRank();
    void SetNobilityWindows(CMyYvDialog* pDonate, CMyYvDialog* pMerit) {
        m_pNobleDonate = pDonate;
        m_pMeritRank = pMerit;
    }
    // The family view button: the family window toggles as from the
    // toolbar's chooser.
    void SetFamilyWindow(CDlgFamily* pFamily) { m_pFamily = pFamily; }

    // The preview keeps its angle between openings.
    float GetTurnAngle() const { return m_fTurnAngle; }
    std::uint32_t GetCrystalHoverTick() const { return m_dwCrystalHover; }
    CDummy& Preview() { return m_objPreview; }

private:
    void AskCrystalState();

    CDummy m_objPreview;
    std::uint32_t m_dwLastTick = 0;
    float m_fTurnAngle = 0;
    std::uint32_t m_dwCrystalHover = 0;
    CMyYvButton m_btnHelp;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnTurnLeft;
    CMyYvButton m_btnTurnRight;
    CMyYvButton m_btnCrystal;
    CMyYvButton m_btnLegion;
    CMyYvButton m_btnFamily;
    CDlgCorps* m_pLegion = nullptr;
    CMyYvButton m_btnMeritRank;
    CMyYvDialog* m_pNobleDonate = nullptr;
    CMyYvDialog* m_pMeritRank = nullptr;
    CDlgFamily* m_pFamily = nullptr;
};
