#pragma once
// The head panel (dialog 503) at the screen's edge: the hero's portrait,
// level and four bars, and the main Phantling and two deputies with their
// portraits, names, levels, stars and bars. Hovering shows the numbers; a
// portrait opens the equipment or the Phantling window, or, while the player
// picks the target of an experience ball, feeds the ball to it. The status
// icon bar shows and hides with the panel.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <string>

class CDlgPhantlingHost;
class CDlgStatusIconBar;
class CPhantling;

// Controls.
constexpr unsigned HEAD_IDC_HERO_FACE = 3874;
constexpr unsigned HEAD_IDC_HERO_LIFE = 3875;
constexpr unsigned HEAD_IDC_HERO_MANA = 3876;
constexpr unsigned HEAD_IDC_HERO_STAMINA = 3877;
constexpr unsigned HEAD_IDC_HERO_EXP = 3878;
constexpr unsigned HEAD_IDC_HERO_LEVEL = 3879;
constexpr unsigned HEAD_IDC_HERO_BASE = 3898;
constexpr unsigned HEAD_IDC_MAIN_FACE = 3880;
constexpr unsigned HEAD_IDC_DEPUTY1_FACE = 3886;
constexpr unsigned HEAD_IDC_DEPUTY2_FACE = 3891;

// Texts: level, stars, and the bar tips (experience, stamina, life, mana).
constexpr std::uint32_t HEAD_TEXT_LEVEL = 160675;
constexpr std::uint32_t HEAD_TEXT_STARS = 160674;
constexpr std::uint32_t HEAD_TEXT_EXP = 160388;
constexpr std::uint32_t HEAD_TEXT_STAMINA = 160389;
constexpr std::uint32_t HEAD_TEXT_LIFE = 160390;
constexpr std::uint32_t HEAD_TEXT_MANA = 160391;

// The bar kinds a bar control draws.
constexpr int HEAD_BAR_LIFE = 1;
constexpr int HEAD_BAR_MANA = 2;
constexpr int HEAD_BAR_STAMINA = 3;
constexpr int HEAD_BAR_EXP = 4;

// The experience ball's requests from a portrait click: on the hero (600)
// and on a Phantling (what the cursor's item holds).
constexpr int HEAD_EXPBALL_HERO = 3;
constexpr int HEAD_EXPBALL_PHANTLING = 4;
constexpr std::uint32_t HEAD_EXPBALL_HERO_VALUE = 600;
constexpr std::uint32_t HEAD_EXPBALL_ITEM = 8003030;
constexpr std::uint32_t HEAD_EXPBALL_ITEM_VALUE = 1800;

class CDlgStatusHead : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgStatusHead;
    static constexpr unsigned OWNER = 130;
    static constexpr int kPhantlingSlots = 3;
    // A Phantling's name shows at most this many bytes.
    static constexpr int kNameBytes = 8;
    // The hero's level from which experience no longer counts.
    static constexpr std::uint32_t kTopLevel = 255;

    CDlgStatusHead();

    // The windows the panel reaches: its icon bar, the Phantling window host
    // and the equipment window.
    void SetWindows(CDlgStatusIconBar* pIconBar, CDlgPhantlingHost* pHost,
                    CMyYvDialog* pEquipment) {
        m_pIconBar = pIconBar;
        m_pHost = pHost;
        m_pEquipment = pEquipment;
    }

    void Refresh() override;
    void RefreshHero();
    void RefreshPhantlings();
    void ShowPhantling(int nSlot, std::uint32_t idPhantling);
    // The reserve refill's flash on the hero's or a Phantling's portrait
    // (slot 1 the main, 2 and 3 the deputies).
    void ShowHeroBless();
    void ShowPhantlingBless(int nSlot);

    void OnHeroFace();
    void OnMainPhantlingFace();
    void OnDeputyFace1();
    void OnDeputyFace2();
    void OpenPhantlingWindow(std::uint32_t idPhantling);

    // The hero's portrait from its look, sex and face number; 0 for none.
    static std::uint32_t HeroFace(std::uint32_t dwLook, std::uint32_t dwSex, std::uint32_t dwFace);
    // A Phantling's name as the panel shows it: its first eight bytes, whole
    // characters only.
    static std::string ShortName(const char* pszName);

    // The tip under the cursor: the text (empty for a Phantling's card, whose
    // Phantling comes back in idPhantling) and the control's bottom-right
    // corner; false when the cursor is over nothing with a tip.
    bool GetFlyTip(POINT cursor, std::string& text, int& x, int& y, std::uint32_t& idPhantling);
    void ShowFlyTip();

    std::uint32_t GetSlotPhantling(int nSlot) const {
        return nSlot >= 0 && nSlot < kPhantlingSlots ? m_slots[static_cast<std::size_t>(nSlot)].id
                                                     : 0;
    }
    CMyYvImage& HeroFaceCtrl() { return m_hero.face; }
    CMyYvImage& HeroBar(int nKind);
    CMyYvPicTextCtrl& HeroLevel() { return m_hero.level; }
    CMyYvImage& SlotFace(int nSlot) { return Slot(nSlot).face; }
    CMyYvImage& SlotLife(int nSlot) { return Slot(nSlot).life; }
    CMyYvImage& SlotExp(int nSlot) { return Slot(nSlot).exp; }
    CMyYvStatic& SlotName(int nSlot) { return Slot(nSlot).name; }
    CMyYvPicTextCtrl& SlotLevel(int nSlot) { return Slot(nSlot).level; }
    CMyYvPicTextCtrl& SlotStars(int nSlot) { return Slot(nSlot).stars; }
    // What the last refresh wrote into the picture texts (they draw pictures,
    // not the text).
    const std::string& GetHeroLevelText() const { return m_hero.strLevel; }
    const std::string& GetSlotLevelText(int nSlot) { return Slot(nSlot).strLevel; }
    const std::string& GetSlotStarsText(int nSlot) { return Slot(nSlot).strStars; }

    YV_DIALOG_HOOKS();
    int Show() override;
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

private:
    void OnShown() override;
    void OnHidden() override;

    struct SHeroSlot {
        CMyYvImage face, life, mana, stamina, exp, base;
        CMyYvPicTextCtrl level;
        std::string strLevel;
    };
    struct SPhantlingSlot {
        std::uint32_t id = 0;
        CMyYvImage face, life, exp, base;
        CMyYvPicTextCtrl level, stars;
        CMyYvStatic name;
        std::string strLevel, strStars;
    };
    SPhantlingSlot& Slot(int nSlot) {
        return m_slots[static_cast<std::size_t>(nSlot >= 0 && nSlot < kPhantlingSlots ? nSlot : 0)];
    }
    void ShowSlotControls(SPhantlingSlot& slot, bool bShow);
    void OnPhantlingFace(std::uint32_t idPhantling);
    void PreSetParam() override;
    static void SetPicText(CMyYvPicTextCtrl& ctrl, std::string& strShown, std::uint32_t idText,
                           std::uint32_t dwValue);

    SHeroSlot m_hero;
    std::array<SPhantlingSlot, kPhantlingSlots> m_slots;
    CDlgStatusIconBar* m_pIconBar = nullptr;
    CDlgPhantlingHost* m_pHost = nullptr;
    CMyYvDialog* m_pEquipment = nullptr;
};
