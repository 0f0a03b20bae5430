#pragma once
// The Phantling attribute window (dialog 364, inside the Phantling host):
// one Phantling of the shown line-up in detail - a list of the line-up's
// faces, the chosen one's name, level, identity tag, score and stars, its
// turning look, and four tabs (growth points, initial attributes, talents,
// skills). It stores ids only and looks the Phantlings up again: among the
// observed ones while the host observes, else among the hero's own.
//
// List index: 0 leader, 1-2 deputies, 3 the own mount, 4-8 never filled,
// 9-17, 18-26, 27-35 the three follower groups. The first page shows 0-3 and
// 9-17, the second 18-35.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CDlgBuffAdvisor;
class CDlgPetInitScore;
class CDlgPhantlingHost;
class CDlgPhantlingPower;
class CDummy;
class CPhantling;

// A tab of the attribute window: given the chosen Phantling (or none) each
// time the window fills its details.
class IPhantlingAttributeTab {
public:
    virtual ~IPhantlingAttributeTab() = default;
    virtual void SetPhantling(const CPhantling* pPhantling) = 0;
};

class CDlgPetAttribute;

// A tab that keeps only the chosen Phantling's id and looks it up on every
// drawing: a Phantling the hero lets go is never drawn from a stale pointer,
// and while the attribute window observes another role the id is looked up
// in the observed list.
class CPhantlingIdTab : public IPhantlingAttributeTab {
public:
    void SetAttributeWindow(CDlgPetAttribute* pAttribute) { m_pAttribute = pAttribute; }
    void SetPhantling(const CPhantling* pPhantling) override;
    std::uint32_t GetPhantlingId() const { return m_idPhantling; }

protected:
    // The Phantling of the kept id, or none; without an attribute window the
    // id is the hero's own.
    const CPhantling* Shown() const;
    CDlgPetAttribute* AttributeWindow() const { return m_pAttribute; }

private:
    std::uint32_t m_idPhantling = 0;
    CDlgPetAttribute* m_pAttribute = nullptr; // not owned
};

class CDlgPetAttribute : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetAttribute;
    static constexpr unsigned OWNER = IDD_CDlgPhantlingHost;
    static constexpr int LIST_AMOUNT = 36;
    static constexpr int TAB_AMOUNT = 4;
    static constexpr float START_ANGLE = -45.0f;

    enum : unsigned {
        IDC_PAGE_UP = 1832,
        IDC_PAGE_DOWN = 1833,
        IDC_LABEL_FIRST = 2932,
        IDC_LABEL_SECOND = 2933,
        IDC_MODEL = 2665,
        IDC_TURN_LEFT = 2666,
        IDC_TURN_RIGHT = 2667,
        IDC_NAME = 1481,
        IDC_LEVEL = 1480,
        IDC_IDENTITY = 3700,
        IDC_SCORE = 3465,
        IDC_SCORE_EXTRA = 3466,
        IDC_STAR = 2713,
        IDC_STAR_RATING = 3715,
        IDC_BACKGROUND = 3462,
        IDC_TAB_GROWTH = 2679,
        IDC_TAB_INITIAL = 2680,
        IDC_TAB_TALENT = 2681,
        IDC_TAB_SKILL = 1507,
        IDC_RENAME = 1524,
        IDC_WALK = 1620,
        IDC_POWER = 1509,
        IDC_DETAIL = 1863,
        IDC_BACKPACK = 1526,
        IDC_NATIVE = 2828,
        IDC_BLOOD_PACT = 3119,
        IDC_BLOOD_PACT_END = 3120,
        IDC_SPECIAL = 4006,
        IDC_CLOSE = 1692,
        IDC_HELP = 1621,
        IDC_RELEASE = 1529,
        IDC_CRYSTAL_UPGRADE = 3389,
        IDC_CRYSTAL_TRANSFORM = 3390,
        IDC_TOTEM = 2931,
        IDC_ELEMENT = 1959,
    };
    static constexpr std::array<unsigned, TAB_AMOUNT> kTabButtonIds{IDC_TAB_GROWTH, IDC_TAB_INITIAL,
                                                                    IDC_TAB_TALENT, IDC_TAB_SKILL};
    // The list picture of each index.
    static constexpr std::array<unsigned, LIST_AMOUNT> kListIds{
        2685, 2686, 2687, 2688, 2689, 2690, 2691, 2692, 2693, 2694, 2695, 2696,
        2697, 2698, 2699, 2700, 2701, 2702, 2703, 2704, 2705, 2706, 2707, 2708,
        2709, 2710, 2711, 2712, 2714, 2715, 2716, 2717, 2718, 2719, 2720, 2721};

    CDlgPetAttribute();
    ~CDlgPetAttribute() override;

    // The host whose line-up the window shows, and the windows beside it
    // that its buttons open: combat power (467) and the buff advisor (470);
    // the appraisal (491) follows the chosen Phantling while it shows.
    void SetWindows(CDlgPhantlingHost* pHost, CDlgPhantlingPower* pPower, CDlgBuffAdvisor* pAdvisor,
                    CDlgPetInitScore* pAppraisal);
    // The four tab windows in button order (growth, initial, talent, skill),
    // each with its tab to give the chosen Phantling (null where the window
    // has none).
    void SetTab(int nTab, CMyYvDialog* pWindow, IPhantlingAttributeTab* pTab);
    // The info popup: refilled with the details, hidden with the window.
    template <class Popup> void SetInfoPopup(Popup* pPopup) {
        m_pInfoWindow = pPopup;
        m_pInfo = pPopup;
    }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;
    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnLButtonUp(unsigned nFlags, POINT pt) override;
    // Clears the list pictures, then fills the details again.
    void Refresh() override;

    // Chooses the Phantling of a list place; without force an empty place
    // does nothing. Indexes 4-8 and 36 on never choose anything.
    void SelectIndex(int nIndex, bool bForce);
    // Chooses the first place of the own line-up that holds the id.
    void SelectById(std::uint32_t idPhantling);
    void FillDetails();
    void HideTabs();
    void ShowFirstPage();
    void ShowSecondPage();

    int GetPage() const { return m_nPage; }
    std::uint32_t GetSelectedId() const { return m_idSelected; }
    // The id the list place shows (0 for none).
    std::uint32_t GetIdAt(int nIndex) const;
    float GetAngle() const { return m_fAngle; }
    // The list picture under the cursor in the last frame and its Phantling.
    unsigned GetHoveredCtrl() const { return m_nHoverCtrl; }
    std::uint32_t GetHoveredPhantling() const { return m_idHover; }
    const std::string& GetTypeEffect() const { return m_strEffect; }
    // The Phantling the combat power and buff advisor windows were opened
    // for (0 while hidden).
    std::uint32_t GetPowerPhantling() const;
    std::uint32_t GetAdvisorPhantling() const;

    // A Phantling of the shown line-up by id: among the observed ones while
    // the host observes, else among the hero's own (null for 0 or none).
    const CPhantling* LookUp(std::uint32_t id) const;
    // Draws the tab buttons and the score labels again over a tab.
    void ShowTabButtons();

private:
    void OnShown() override;
    void OnHidden() override;

    bool IsObserving() const;
    const CPhantling* Selected() const { return LookUp(m_idSelected); }
    bool CursorOver(unsigned nCtrlId) const;
    void OnTab(int nTab);
    void OnRename();
    void OnWalk();
    void OnCombatPower();
    void OnDetail();
    void OnStarRating();
    void OnBackpack();
    void OnClose();
    void OnRelease();
    void OnCrystalUpgrade();
    void ShowDetails(const CPhantling& phantling);
    void ShowNoDetails();
    void ShowType(const CPhantling* p);
    void ShowStarLevel(const CPhantling& phantling) const;
    void ShowList();
    void ShowListTip() const;
    void ShowControlTips(const CPhantling& phantling) const;
    void ProcessRotation();
    std::string IdentityText(const CPhantling& phantling) const;
    std::string LevelText(const CPhantling& phantling) const;

    std::array<CMyYvImage, LIST_AMOUNT + 4> m_images;
    std::array<CMyYvStatic, 7> m_statics;
    std::array<CMyYvButton, 24> m_buttons;

    int m_nPage = 0;
    std::uint32_t m_idSelected = 0;
    std::unique_ptr<CDummy> m_pPreview;
    int m_nPreviewX = 0;
    int m_nPreviewY = 0;
    int m_nPreviewZoom = 0;
    bool m_bPreview = false;
    float m_fAngle = START_ANGLE;
    unsigned m_nHoverCtrl = 0;
    std::uint32_t m_idHover = 0;
    unsigned m_nSelectedCtrl = 0;
    std::string m_strEffect;

    std::array<CMyYvDialog*, TAB_AMOUNT> m_tabWindows{};      // not owned
    std::array<IPhantlingAttributeTab*, TAB_AMOUNT> m_tabs{}; // not owned
    CDlgPhantlingHost* m_pHost = nullptr;                     // not owned
    CDlgPhantlingPower* m_pPower = nullptr;                   // not owned
    CDlgBuffAdvisor* m_pAdvisor = nullptr;                    // not owned
    CDlgPetInitScore* m_pAppraisal = nullptr;                 // not owned
    CMyYvDialog* m_pInfoWindow = nullptr;                     // not owned
    IPhantlingAttributeTab* m_pInfo = nullptr;                // not owned
};
