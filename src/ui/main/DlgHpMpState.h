#pragma once
// The low-reserve indicator (dialog 432): the HP and MP reserve icons shown
// from level 60, either for a while (auto-hide) or until the player acts.
#include "time/TimeSource.h"
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgHpMpState : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 432;
    static constexpr unsigned OWNER = 130;
    // Below this level the hero has no reserves to warn about.
    static constexpr unsigned kFirstLevel = 60;
    // An auto-hiding indicator goes after this long.
    static constexpr std::uint32_t kAutoHideMs = 5000;

    CDlgHpMpState() : CMyYvDialog(IDD) {}

    // Shows the indicator unless it is up already or the hero is below
    // level 60; false when nothing changed.
    bool ShowState(bool bAutoHide, unsigned nHeroLevel) {
        if (IsWindowVisible() || nHeroLevel < kFirstLevel)
            return false;
        ShowDialog(5);
        UpdateStateIcons();
        m_bAutoHide = bAutoHide;
        m_dwShown = timeGetTime();
        return true;
    }
    // Each frame: an auto-hiding indicator closes once its time is up.
    void Process() {
        if (IsWindowVisible() && m_bAutoHide && timeGetTime() - m_dwShown > kAutoHideMs)
            ShowDialog(0);
    }
    bool IsAutoHide() const { return m_bAutoHide; }
    // The reserve icons are picked again from the hero's reserves.
    void UpdateStateIcons() { ++m_nIconUpdates; }
    unsigned GetIconUpdates() const { return m_nIconUpdates; }

private:
    bool m_bAutoHide = false;
    std::uint32_t m_dwShown = 0;
    unsigned m_nIconUpdates = 0;
};
