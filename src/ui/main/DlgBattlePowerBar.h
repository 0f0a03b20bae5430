#pragma once
// The combat-power bar (dialog 502), on screen while playing: one button
// whose face carries the hero's combat power in digit pictures with a line
// of text below; a click opens or closes the combat-power window (463). A
// change of the combat power plays the rise or fall effects on the hero.
// Drawing it computes the combat power, which is how the hero notices a
// change while the bar is on screen.
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgBattlePower;

class CDlgBattlePowerBar : public CMainWindow<IDD_CDlgBattlePowerBar, 130> {
public:
    static constexpr unsigned IDC_POWER = 3869;
    // The digits wait this long after the player entered the game.
    static constexpr std::uint32_t DIGIT_DELAY_MS = 2000;
    static constexpr int DIGITS_DX = 65;
    static constexpr int DIGITS_DY = 12;
    static constexpr int TEXT_DX = 65;
    static constexpr int TEXT_DY = 30;
    static constexpr int DIGIT_STEP = 16;
    static constexpr std::uint32_t TEXT_POWER_LINE = 160387;

    void SetPowerWindow(CDlgBattlePower* pPower) { m_pPower = pPower; }

    // The change of the combat power, previous minus new (negative: it
    // rose): the rise or the fall effects with the change's digits.
    void PlayChangeEffect(int nChange);
    void OnClick();

    YV_DIALOG_HOOKS();
    int Show() override;
    // The window stays for the close reasons 1 and 2.
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

private:
    void ShowPowerDigits(const char* pszText, int dx, int dy);
    void ShowPowerText(const char* pszText, int dx, int dy);

    CDlgBattlePower* m_pPower = nullptr; // not owned
    CMyYvButton m_btnPower;
};
