#pragma once
// The reserve state icons (dialog 432): from level 60 the hero's life and
// mana reserves refill it automatically; the icons warn when one runs low
// and open the refill window. Shown for five seconds (auto-hide) when level
// 60 is reached, or until the reserves are full when one runs low.
#include "time/TimeSource.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgBlessSupply;

constexpr unsigned HPMP_IDC_LIFE = 3174;
constexpr unsigned HPMP_IDC_MANA = 3175;
constexpr const char* HPMP_EFFECT_LIFE = "ShowBless_HP";
constexpr const char* HPMP_EFFECT_MANA = "ShowBless_MP";
// The buttons' reports: a full reserve.
constexpr unsigned HPMP_TEXT_LIFE_FULL = 200929;
constexpr unsigned HPMP_TEXT_MANA_FULL = 200935;

class CDlgHpMpState : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 432;
    static constexpr unsigned OWNER = 130;
    // Below this level the hero has no reserves.
    static constexpr unsigned kFirstLevel = 60;
    // An auto-hiding window goes after this long.
    static constexpr std::uint32_t kAutoHideMs = 5000;

    CDlgHpMpState() : CMyYvDialog(IDD) {}

    void SetSupplyWindow(CDlgBlessSupply* pSupply) { m_pSupply = pSupply; }

    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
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

private:
    CDlgBlessSupply* m_pSupply = nullptr;
    bool m_bAutoHide = false;
    std::uint32_t m_dwShown = 0;
    unsigned m_nIconUpdates = 0;
    CMyYvButton m_btnLife;
    CMyYvButton m_btnMana;
};
