#pragma once
// The revive window (dialog 424): a dead hero revives in place (blessed
// heroes only) or at the revive point. A team member sees a countdown from
// ten; when it runs out the team's leader asks to be revived by itself.
// Without the blessing, reviving in place shows the blessing-account window
// (dialog 425), which explains the account and opens its payment page.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

constexpr unsigned REVIVE_IDC_HERE = 3155;
constexpr unsigned REVIVE_IDC_POINT = 3156;
constexpr unsigned REVIVE_IDC_LABEL = 3157;
constexpr unsigned REVIVE_IDC_DIGIT1 = 3158;
constexpr unsigned REVIVE_IDC_DIGIT2 = 3159;
constexpr unsigned BLESSACCOUNT_IDC_TEXT = 3158;
constexpr unsigned BLESSACCOUNT_IDC_CLOSE = 3159;
constexpr unsigned BLESSACCOUNT_IDC_APPLY = 3160;

// A team member who does not lead cannot revive by button.
constexpr std::uint32_t REVIVE_TEXT_NOT_LEADER = 200791;
constexpr std::uint32_t BLESSACCOUNT_TEXT = 200792;
// The revive request: action 94 with the mode as its data.
constexpr int REVIVE_ACTION = 94;
constexpr int REVIVE_HERE = 0;
constexpr int REVIVE_AT_POINT = 1;
constexpr int REVIVE_COUNTDOWN = 2;
// Where the blessing account's payment page is configured.
constexpr const char* BLESSACCOUNT_SETUP_FILE = "ini/GameSetup.ini";
constexpr const char* BLESSACCOUNT_SECTION = "BlessAccount";
constexpr const char* BLESSACCOUNT_KEY = "Url";

class CDlgBlessAccount : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgBlessAccount;
    static constexpr unsigned OWNER = IDD_CDlgRevive;

    CDlgBlessAccount() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Opens the payment page the setup names, when it is an allowed web
    // address; false when nothing opened.
    bool OnApply();

private:
    CMyYvStatic m_staText;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnApply;
};

class CDlgRevive : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgRevive;
    static constexpr unsigned OWNER = 130;
    // The countdown starts this many seconds after death and the leader's
    // own request follows at its end.
    static constexpr std::uint32_t kCountdownFrom = 11;
    static constexpr std::uint32_t kCountdownEnd = 22;
    // The leader's own request repeats no faster than this while the hero
    // stays dead.
    static constexpr std::uint32_t kRepeatMs = 1000;

    CDlgRevive() : CMyYvDialog(IDD) {}

    void SetAccountWindow(CDlgBlessAccount* pAccount) { m_pAccount = pAccount; }

    // Sends the revive request of a mode; false when the hero may not (a
    // team member who does not lead) or nothing was sent.
    bool SendRevive(int nMode);
    void OnReviveHere();
    void OnRevivePoint();
    void UpdateCountdown();

    // The last countdown value shown (-1 none since the window was made).
    int GetShownValue() const { return m_nShown; }
    // The digit picture of a value 0 to 9.
    static const char* DigitPicture(int nValue);

    YV_DIALOG_HOOKS();
    int Show() override;

    CMyYvStatic& Label() { return m_staLabel; }
    CMyYvStatic& Digit1() { return m_staDigit1; }
    CMyYvStatic& Digit2() { return m_staDigit2; }

private:
    CDlgBlessAccount* m_pAccount = nullptr;
    int m_nShown = 0;
    std::uint32_t m_dwLastAutoRevive = 0;
    bool m_bAutoRevived = false;
    CMyYvButton m_btnHere;
    CMyYvButton m_btnPoint;
    CMyYvStatic m_staLabel;
    CMyYvStatic m_staDigit1;
    CMyYvStatic m_staDigit2;
};
