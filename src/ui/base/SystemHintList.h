#pragma once
// Short system messages in the middle of the game screen, each in a framed
// box for five seconds. The main dialog owns one list: it adds the pending
// system line on UI command 1371, draws the list every frame and hands it
// every button press first, so a click on a hint closes it and is consumed.
#include "time/TimeSource.h" // DWORD

#include <cstdint>
#include <string>
#include <vector>

struct SSystemHint {
    std::string strText;
    std::uint8_t byFlag = 0;
    bool bBlink = false;
    DWORD dwColor = 0;
    DWORD dwShowColor = 0;
    DWORD dwTime = 0;
    int nX = 0;
    int nY = 0;
    // How far the last drawing moved the centred box off the windows it
    // would have covered; a click finds the box where it was drawn.
    int nShownDy = 0;
};

class CSystemHintList {
public:
    static constexpr std::size_t kMaxHints = 5;
    static constexpr std::size_t kMaxText = 1023;
    static constexpr DWORD kLifeMs = 5000;
    static constexpr DWORD kBlinkMs = 2000;
    static constexpr DWORD kBlinkStepMs = 300;

    // Adds a hint, or makes the one with the same text blink and live anew.
    void Add(const char* pszText, DWORD dwColor, std::uint8_t byFlag);
    // Update, then draws the hints oldest first.
    void ShowCentered();
    // Drops the hints older than five seconds and sets the blinking colours.
    void Update();
    // True when (x, y) lies on a hint; the newest such hint is removed.
    bool OnClick(int nIgnored, int x, int y);
    // Whether (x, y) lies on a hint (which would take a press there).
    bool IsOnHint(int x, int y) const { return FindAt(x, y) >= 0; }
    // Drops every hint (leaving the game).
    void Clear() { m_vecHints.clear(); }

    const std::vector<SSystemHint>& GetHints() const { return m_vecHints; }

private:
    // The newest hint under (x, y), or -1.
    int FindAt(int x, int y) const;
    std::vector<SSystemHint> m_vecHints;
};
