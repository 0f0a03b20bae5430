#pragma once
// The hero's attribute sheet (dialog 289): one row per personal fact (name,
// blessing, school, profession, nobility, legion, family, school
// contribution, title, PK value, spouse, combat power, level and its
// progress) and the nine property values, above a turning look preview of
// the hero. Its buttons lead to the windows these rows belong to and use an
// experience crystal. What it runs each frame while shown: the preview turns
// while a turn button is held, the title window counts down, and resting the
// mouse on the crystal button asks the server for the crystal's state every
// ten seconds.
#include "role/Dummy.h"
#include "ui/base/CtrlAs.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

// The turning look preview in a picture control (whose rectangle stands in
// the main window's coordinates, the window's corner included), turned to
// nAngle: at its middle, three quarters down, moved and zoomed by the hero's
// look (the same table places it in every window that shows a look).
void ShowLookPreview(CDummy& figure, CMyYvImage& model, int nAngle);

enum : unsigned {
    HEROATTR_HELP = 3350,
    HEROATTR_CLOSE = 3351,
    HEROATTR_NAME = 3321,
    HEROATTR_BLESS = 3322,
    HEROATTR_PROFESSION = 3323,
    HEROATTR_NOBILITY_ICON = 3324,
    HEROATTR_HOUSE = 3325,
    HEROATTR_TURN_LEFT = 3326,
    HEROATTR_TURN_RIGHT = 3327,
    HEROATTR_SCHOOL = 3328,
    HEROATTR_LEGION_TEXT = 3329,
    HEROATTR_CONTRIBUTION = 3330,
    HEROATTR_FAMILY_TEXT = 3331,
    HEROATTR_LEGION = 3333,
    HEROATTR_SECRET = 3334,
    HEROATTR_FAMILY = 3335,
    HEROATTR_POWER = 3336,
    HEROATTR_LEVEL = 3337,
    HEROATTR_NOBILITY = 3338,
    HEROATTR_TITLE_TEXT = 3339,
    HEROATTR_PK = 3340,
    HEROATTR_SPOUSE = 3341,
    HEROATTR_POWER_DETAIL = 3342,
    HEROATTR_POWER_TIP = 3343,
    HEROATTR_CRYSTAL = 3344,
    HEROATTR_DONATE = 3345,
    HEROATTR_MERIT_RANK = 3346,
    HEROATTR_TITLE = 3347,
    HEROATTR_TIP_ONLY = 3348,
    HEROATTR_MODEL = 3352,
    HEROATTR_PROPERTY_FIRST = 3353,
};
constexpr int HEROATTR_PROPERTIES = 9;

class CDlgCorps;
class CDlgEquipment;
class CDlgFamily;
class CDlgTitle;
class CMyYvItemGrid;

class CDlgHeroAttribute : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgHeroAttribute;
    static constexpr unsigned OWNER = 130;
    // Angle units a held turn button turns the preview each millisecond.
    static constexpr float kTurnPerMs = 0.08F;
    // The crystal state is asked again after the mouse rested this long.
    static constexpr std::uint32_t kCrystalPollMs = 10000;
    // The experience crystal in the hero's bag and what one use asks for.
    static constexpr std::uint32_t kCrystalItemType = 8003030;
    static constexpr std::uint32_t kCrystalUseValue = 600;

    CDlgHeroAttribute() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // The frame's work, the sheet, the look preview and the blessing tip.
    int Show() override;

    // Fills every row from the hero; nothing while hidden.
    void Refresh() override;
    // The title window's list follows the hero's titles.
    void RefreshTitleList();
    // The frame's work; nothing while hidden.
    void Process();

    // The legion button: the legion window toggles, opening on its base
    // page.
    void OnLegion();
    void SetLegionWindow(CDlgCorps* pLegion) { m_pLegion = pLegion; }
    // The ranking button: the donation window goes, the merit ranking
    // toggles; the donation button the other way round.
    void OnMeritRank();
    void OnDonate();
    void SetNobilityWindows(CMyYvDialog* pDonate, CMyYvDialog* pMerit) {
        m_pNobleDonate = pDonate;
        m_pMeritRank = pMerit;
    }
    // The family view button: the family window toggles as from the
    // toolbar's chooser.
    void SetFamilyWindow(CDlgFamily* pFamily) { m_pFamily = pFamily; }
    // The combat-power buttons go through the equipment window, which owns
    // the combat-power views.
    void SetEquipmentWindow(CDlgEquipment* pEquipment) { m_pEquipment = pEquipment; }
    void SetTitleWindow(CDlgTitle* pTitle) { m_pTitle = pTitle; }
    // The hero counters panel goes with the sheet; a crystal in use is
    // marked in the hero bag's grid.
    void SetValuePanel(CMyYvDialog* pPanel) { m_pValuePanel = pPanel; }
    void SetBagGrid(CMyYvItemGrid* pGrid) { m_pBagGrid = pGrid; }
    void OnTitle();
    // Uses the first experience crystal of the bag on the hero.
    void OnUseCrystal();

    // The preview keeps its angle between openings.
    float GetTurnAngle() const { return m_fTurnAngle; }
    std::uint32_t GetCrystalHoverTick() const { return m_dwCrystalHover; }
    CDummy& Preview() { return m_objPreview; }
    CMyYvStatic& TextCtrl(unsigned nCtrl) { return uibase::CtrlAs<CMyYvStatic>(*this, nCtrl); }
    CMyYvImage& PictureCtrl(unsigned nCtrl) { return uibase::CtrlAs<CMyYvImage>(*this, nCtrl); }

private:
    void OnShown() override;
    void OnHidden() override;

    void AskCrystalState();
    void RefreshButtonTips();
    void ShowModel();
    void ShowBlessTip();

    CDummy m_objPreview;
    std::uint32_t m_dwLastTick = 0;
    float m_fTurnAngle = 0;
    std::uint32_t m_dwCrystalHover = 0;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnTurnLeft;
    CMyYvButton m_btnTurnRight;
    CMyYvButton m_btnCrystal;
    CMyYvButton m_btnLegion;
    CMyYvButton m_btnFamily;
    CMyYvButton m_btnSecret;
    CMyYvButton m_btnPowerDetail;
    CMyYvButton m_btnPowerTip;
    CMyYvButton m_btnDonate;
    CMyYvButton m_btnMeritRank;
    CMyYvButton m_btnTitle;
    CMyYvButton m_btnTipOnly;
    CMyYvStatic m_staName;
    CMyYvStatic m_staSchool;
    CMyYvStatic m_staLegion;
    CMyYvStatic m_staContribution;
    CMyYvStatic m_staFamily;
    CMyYvStatic m_staPower;
    CMyYvStatic m_staLevel;
    CMyYvStatic m_staNobility;
    CMyYvStatic m_staTitle;
    CMyYvStatic m_staPk;
    CMyYvStatic m_staSpouse;
    CMyYvStatic m_staProperty[HEROATTR_PROPERTIES];
    CMyYvImage m_imgBless;
    CMyYvImage m_imgProfession;
    CMyYvImage m_imgNobility;
    CMyYvImage m_imgHouse;
    CMyYvImage m_imgModel;
    CDlgCorps* m_pLegion = nullptr;
    CMyYvDialog* m_pNobleDonate = nullptr;
    CMyYvDialog* m_pMeritRank = nullptr;
    CDlgFamily* m_pFamily = nullptr;
    CDlgEquipment* m_pEquipment = nullptr;
    CDlgTitle* m_pTitle = nullptr;
    CMyYvDialog* m_pValuePanel = nullptr;
    CMyYvItemGrid* m_pBagGrid = nullptr;
};
