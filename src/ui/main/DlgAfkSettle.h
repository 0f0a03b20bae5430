#pragma once
// The idle-training settlement (dialog 284): the settled training time, what
// it costs in magic stones (one per 15 seconds) against the account balance,
// whether the blessing applied, and a paged list of what the hero and the
// Phantlings gained.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

constexpr unsigned AFKSETTLE_IDC_TIME = 1466;
constexpr unsigned AFKSETTLE_IDC_CLOCK = 1467;
constexpr unsigned AFKSETTLE_IDC_BALANCE = 1468;
constexpr unsigned AFKSETTLE_IDC_STONE = 1469;
constexpr unsigned AFKSETTLE_IDC_COST_CAPTION = 1471;
constexpr unsigned AFKSETTLE_IDC_COST = 1472;
constexpr unsigned AFKSETTLE_IDC_STONE2 = 1473;
constexpr unsigned AFKSETTLE_IDC_SETTLE1 = 1475;
constexpr unsigned AFKSETTLE_IDC_GAINS_CAPTION = 1476;
constexpr unsigned AFKSETTLE_IDC_GAINS = 1477;
constexpr unsigned AFKSETTLE_IDC_BLESS = 1480;
constexpr unsigned AFKSETTLE_IDC_BLESS_COST = 1481;
constexpr unsigned AFKSETTLE_IDC_STONE3 = 1482;
constexpr unsigned AFKSETTLE_IDC_SETTLE2 = 1483;
constexpr unsigned AFKSETTLE_IDC_PAGE = 1831;
constexpr unsigned AFKSETTLE_IDC_PAGE_UP = 1832;
constexpr unsigned AFKSETTLE_IDC_PAGE_DOWN = 1833;
constexpr unsigned AFKSETTLE_IDC_OK = 1465;
constexpr unsigned AFKSETTLE_IDC_RECHARGE = 1478;
constexpr unsigned AFKSETTLE_IDC_CONTINUE = 1479;
constexpr unsigned AFKSETTLE_IDC_HELP = 1667;
constexpr unsigned AFKSETTLE_IDC_CLOSE = 1180;
// Seconds of training one magic stone pays for.
constexpr std::uint32_t AFKSETTLE_SECONDS_PER_STONE = 15;
// Gain lines of a page: the hero and seven Phantlings on the first, eight
// Phantlings on every later one.
constexpr int AFKSETTLE_PAGE_LINES = 8;

class CDlgAfkSettle : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgAfkSettle;
    static constexpr unsigned OWNER = 130;

    CDlgAfkSettle();

    // Shows the settlement of the trained time and its blessed part.
    void Settle(std::uint32_t dwTotal, std::uint32_t dwBlessed);
    // The costs and the time text, then the gains.
    void ShowCosts();
    // The gains of the current page.
    void ShowGains();

    std::uint32_t GetTotalSeconds() const { return m_dwTotal; }
    std::uint32_t GetBlessedSeconds() const { return m_dwBlessed; }
    std::uint32_t GetPlainSeconds() const { return m_dwPlain; }
    int GetPage() const { return m_nPage; }
    // Pages of the gains list: the hero's Phantlings / 8 + 1.
    static int PageCount();
    // The balance as the window writes it: commas between groups of three.
    static std::string BalanceText(std::uint64_t u64Balance);

    void OnOK();
    void OnRecharge();
    void OnClose();
    void OnPageUp();
    void OnPageDown();
    // Back (-1) or on (+1) a page, within the pages: the page text and the
    // gains follow.
    void TurnPage(int nStep);
    void OnContinue();

    YV_DIALOG_HOOKS();

private:
    void WritePageText();

    std::uint32_t m_dwTotal = 0;
    std::uint32_t m_dwPlain = 0;
    std::uint32_t m_dwBlessed = 0;
    int m_nPage = 0;

    CMyYvStatic m_staTime;
    CMyYvStatic m_staClock;
    CMyYvStatic m_staBalance;
    CMyYvStatic m_staStone;
    CMyYvStatic m_staCostCaption;
    CMyYvStatic m_staCost;
    CMyYvStatic m_staStone2;
    CMyYvStatic m_staSettle1;
    CMyYvStatic m_staGainsCaption;
    CMyYvStatic m_staGains;
    CMyYvStatic m_staBless;
    CMyYvStatic m_staBlessCost;
    CMyYvStatic m_staStone3;
    CMyYvStatic m_staSettle2;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPageUp;
    CMyYvButton m_btnPageDown;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnRecharge;
    CMyYvButton m_btnContinue;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose;
};
