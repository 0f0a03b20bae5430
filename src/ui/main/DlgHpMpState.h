#pragma once
// The reserve state icons (dialog 432): from level 60 the hero's life and
// mana reserves refill it automatically; the icons warn when one runs low
// and open the refill window. Shown for five seconds (auto-hide) when level
// 60 is reached, or until the reserves are full when one runs low.
#include "time/TimeSource.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgBlessSupply;
class CDlgHeroBag;

constexpr unsigned HPMP_IDC_LIFE = 3174;
constexpr unsigned HPMP_IDC_MANA = 3175;
constexpr const char* HPMP_EFFECT_LIFE = "ShowBless_HP";
constexpr const char* HPMP_EFFECT_MANA = "ShowBless_MP";
// The buttons' reports: a full reserve.
constexpr unsigned HPMP_TEXT_LIFE_FULL = 200929;
constexpr unsigned HPMP_TEXT_MANA_FULL = 200935;
// The reserve tip's lines.
constexpr unsigned HPMP_TEXT_LIFE_NAME = 200937;
constexpr unsigned HPMP_TEXT_MANA_NAME = 200936;
constexpr unsigned HPMP_TEXT_LIFE_RESERVE = 200932;
constexpr unsigned HPMP_TEXT_MANA_RESERVE = 200933;
constexpr unsigned HPMP_TEXT_BELOW_LEVEL = 200922;
constexpr unsigned HPMP_TEXT_AT_LEVEL = 200923;
constexpr unsigned HPMP_TEXT_LIFE_HOW = 201723;
constexpr unsigned HPMP_TEXT_MANA_HOW = 201724;
constexpr DWORD HPMP_COLOUR_LIFE = 0x0EDD02;
constexpr DWORD HPMP_COLOUR_MANA = 0x1CA7B2;

class CDlgHpMpState : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgHpMpState;
    static constexpr unsigned OWNER = 130;
    // Below this level the hero has no reserves.
    static constexpr unsigned kFirstLevel = 60;
    // An auto-hiding window goes after this long.
    static constexpr std::uint32_t kAutoHideMs = 5000;

    CDlgHpMpState() : CMyYvDialog(IDD) {}

    void SetSupplyWindow(CDlgBlessSupply* pSupply) { m_pSupply = pSupply; }
    // The hero bag, whose two refill buttons show the reserve icons too.
    void SetHeroBag(CDlgHeroBag* pBag) { m_pBag = pBag; }

    YV_DIALOG_HOOKS();
    // Draws the window, then the tip of the state button under the cursor.
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCloseWindow(int nReason) override { return nReason == 2 ? 0 : 1; }

    // How full a reserve is, 0 (below a tenth, or beyond the limit) to 5.
    static int ReserveLevel(std::uint32_t dwReserve, std::uint32_t dwLimit);
    // The icon of a reserve level ("StatusIcon_HPState", "...1" to "...5").
    static std::string ReserveIcon(bool bLife, int nLevel);

    // Shows the window unless it is up, the hero is below level 60 or a PK
    // target is being picked; false when nothing changed.
    bool ShowState(bool bAutoHide, unsigned nHeroLevel);
    // Each frame: an auto-hiding window closes once its time is up.
    void Process();
    bool IsAutoHide() const { return m_bAutoHide; }
    // The icons of both reserves, here and in the refill window; a window
    // with both reserves full closes.
    void UpdateStateIcons();
    unsigned GetIconUpdates() const { return m_nIconUpdates; }
    void OnReserveButton(int nKind);
    // The tip of a reserve (1 life, 2 mana) with its top-left corner at
    // (x, y): what the reserve holds of its limit and how it refills. Kept
    // on the screen beside the anchor when given.
    static void ShowReserveTip(int nKind, int x, int y, const CYvBaseWindow* pAnchor);

private:
    void OnHidden() override;

    CDlgBlessSupply* m_pSupply = nullptr;
    CDlgHeroBag* m_pBag = nullptr;
    bool m_bAutoHide = false;
    std::uint32_t m_dwShown = 0;
    unsigned m_nIconUpdates = 0;
    CMyYvButton m_btnLife;
    CMyYvButton m_btnMana;
};
