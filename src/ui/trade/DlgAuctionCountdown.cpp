/*
 * Runs one of two timed texts in the window, the three-stage price cry or the seconds countdown.
 * Both are driven by Show, which calls Run before drawing, so they advance only while the window
 * is visible. The start methods set the state through Reset and Run takes the start time on its
 * first frame after that. A cry takes precedence: it replaces a running countdown, while a
 * countdown is refused during a cry.
 */
#include "ui/trade/DlgAuctionCountdown.h"

#include "feature/NewAuction.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgAuctionFrame.h"
#include "window/WinMsg.h"

#include <string>

namespace {

// Indexed by call, first to third; the money and emoney lists must stay in the same order.
constexpr std::uint32_t COUNTDOWN_TEXT_CRY_MONEY[3] = {205115, 205116, 205117};
constexpr std::uint32_t COUNTDOWN_TEXT_CRY_EMONEY[3] = {205118, 205119, 205120};
constexpr std::uint32_t COUNTDOWN_TEXT_SOLD = 205121;
constexpr std::uint32_t COUNTDOWN_TEXT_SECONDS = 205122;
// When the cry's second and third calls and its end come, in milliseconds.
constexpr std::uint32_t COUNTDOWN_CRY_AT[3] = {5000, 10000, 14000};

} // namespace

void CDlgAuctionCountdown::DoDataExchange() {
    DDX_Control(IDC_TEXT, m_staText);
    DDX_Control(IDC_VIEW, m_btnView);
}

void CDlgAuctionCountdown::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_VIEW, [this] { OnView(); });
}

int CDlgAuctionCountdown::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staText, m_btnView);
    m_staText.SetWindowTextA("");
    return 1;
}

// A start time of 0 means that the run has not had its first frame yet, and Run fills it in then.
// The step starts at 1 so that the first second is taken off after 1000 ms and not at once.
void CDlgAuctionCountdown::Reset() {
    m_nCurrency = -1;
    m_u64Price = 0;
    m_bCry = false;
    m_bCountdown = false;
    m_dwCryStart = 0;
    m_dwCountdownStart = 0;
    m_nSeconds = 0;
    m_dwStep = 1;
    m_nCryStage = 0;
    m_staText.SetWindowTextA("");
}

// Picks the text by currency. With bOtherAsEmoney a currency that is neither of the two uses the
// emoney text; without it the text is emptied. StartCry passes false and the later calls in Run
// pass true.
void CDlgAuctionCountdown::SetPriceText(std::uint32_t idMoney, std::uint32_t idEmoney,
                                        bool bOtherAsEmoney) {
    const bool bMoney = m_nCurrency == NEWAUCTION_CURRENCY_MONEY;
    const bool bEmoney = m_nCurrency == NEWAUCTION_CURRENCY_EMONEY ||
                         (bOtherAsEmoney && m_nCurrency != NEWAUCTION_CURRENCY_MONEY);
    if (!bMoney && !bEmoney) {
        m_staText.SetWindowTextA("");
        return;
    }
    // The price is called out with its thousands marks, as every other
    // amount shows.
    std::string strPrice = std::to_string(m_u64Price);
    AddThousandsSeparators(strPrice);
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(bMoney ? idMoney : idEmoney), strPrice.c_str());
    m_staText.SetWindowTextA(sz);
}

void CDlgAuctionCountdown::SetSecondsText() {
    uibase::SetFormatted(m_staText, COUNTDOWN_TEXT_SECONDS, m_nSeconds);
}

void CDlgAuctionCountdown::StartCry() {
    if (!IsWindowVisible())
        return;
    // Must come before the price is read, since it clears price and currency along with any
    // running countdown.
    Reset();
    if (const CNewAuction* pAuction = g_objHero.GetNewAuction()) {
        m_u64Price = pAuction->GetPrice();
        m_nCurrency = pAuction->GetCurrency();
    }
    SetPriceText(COUNTDOWN_TEXT_CRY_MONEY[0], COUNTDOWN_TEXT_CRY_EMONEY[0], false);
    m_bCry = true;
}

void CDlgAuctionCountdown::StartCountdown(int nSeconds) {
    if (!IsWindowVisible() || m_bCry)
        return;
    Reset();
    m_nSeconds = nSeconds;
    if (const CNewAuction* pAuction = g_objHero.GetNewAuction()) {
        m_u64Price = pAuction->GetPrice();
        m_nCurrency = pAuction->GetCurrency();
    }
    SetSecondsText();
    m_bCountdown = true;
}

void CDlgAuctionCountdown::Run() {
    const std::uint32_t dwNow = timeGetTime();
    if (m_bCry) {
        if (m_dwCryStart == 0)
            m_dwCryStart = dwNow;
        // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps
        // past its 32-bit end.
        const std::uint32_t t = dwNow - m_dwCryStart;
        // The latest stage is tested first, so a late frame skips what it missed: at t = 12000
        // with stage 0 the third call shows straight away. The stage tests keep each call from
        // being set again every frame.
        if (t >= COUNTDOWN_CRY_AT[2]) {
            m_staText.SetWindowTextA(CHero::DataSetText(COUNTDOWN_TEXT_SOLD));
            m_bCry = false;
            m_nCryStage = 3;
        } else if (t >= COUNTDOWN_CRY_AT[1] && m_nCryStage < 2) {
            SetPriceText(COUNTDOWN_TEXT_CRY_MONEY[2], COUNTDOWN_TEXT_CRY_EMONEY[2], true);
            m_nCryStage = 2;
        } else if (t >= COUNTDOWN_CRY_AT[0] && t < COUNTDOWN_CRY_AT[1] && m_nCryStage < 1) {
            SetPriceText(COUNTDOWN_TEXT_CRY_MONEY[1], COUNTDOWN_TEXT_CRY_EMONEY[1], true);
            m_nCryStage = 1;
        }
    }
    if (m_bCountdown) {
        if (m_dwCountdownStart == 0)
            m_dwCountdownStart = dwNow;
        // Catches up after slow frames. From 30 seconds, a first late frame at 3500 ms passes
        // steps 1 to 3, leaving 27 and step 4. The 0 appears at 30000 ms and the run ends at 31000
        // ms, when the count would fall below it.
        while (m_bCountdown && dwNow - m_dwCountdownStart >= m_dwStep * 1000u) {
            if (--m_nSeconds < 0) {
                // The last text (0) stays.
                m_nSeconds = 0;
                m_bCountdown = false;
                break;
            }
            SetSecondsText();
            ++m_dwStep;
        }
    }
}

int CDlgAuctionCountdown::Show() {
    if (!IsWindowVisible())
        return 0;
    Run();
    return CMainWindow<IDD_CDlgAuctionCountdown, 130>::Show();
}

void CDlgAuctionCountdown::OnView() {
    if (m_pFrame == nullptr)
        return;
    // A hidden frame is only shown, which leaves the page to the frame's own opening; a visible
    // one is switched to the current item's page.
    if (!m_pFrame->IsWindowVisible())
        m_pFrame->ShowDialog(5);
    else
        m_pFrame->ShowPageAt(CDlgAuctionFrame::PAGE_CURRENT);
}
