#pragma once
// The experience-ball window (dialog 517) as far as the command rows drive
// it: while it waits for the level a ball would bring, the server's answer
// goes to it instead of the question whether to use one.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgExpBall : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 517;
    static constexpr unsigned OWNER = 130;

    CDlgExpBall() : CMyYvDialog(IDD) {}

    // Set while the window asked the server for the expected level.
    void SetLevelRequested(bool b) { m_bLevelRequested = b; }
    bool IsLevelRequested() const { return m_bLevelRequested; }
    // The answer for the hero or a Phantling: the window shows it.
    void SetExpectedLevel(std::uint32_t id, std::uint32_t dwLevel) {
        m_idShown = id;
        m_dwExpectedLevel = dwLevel;
        Refresh();
    }
    std::uint32_t GetShownId() const { return m_idShown; }
    // Opens the window for one of the hero's Phantlings.
    void OpenForPhantling(std::uint32_t idPhantling) {
        m_idShown = idPhantling;
        if (!IsWindowVisible())
            ShowDialog(5);
        Refresh();
    }
    std::uint32_t GetExpectedLevel() const { return m_dwExpectedLevel; }

private:
    bool m_bLevelRequested = false;
    std::uint32_t m_idShown = 0;
    std::uint32_t m_dwExpectedLevel = 0;
};
