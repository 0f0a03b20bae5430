#pragma once
// The new auction's countdown window (dialog 540): it counts the seconds to
// the next auction item down, or calls the current highest bid out in three
// stages; its view button opens the new auction's frame on the current
// item.
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgAuctionFrame;

class CDlgAuctionCountdown : public CMainWindow<IDD_CDlgAuctionCountdown, 130> {
public:
    enum : unsigned { IDC_TEXT = 4260, IDC_VIEW = 4261 };
    // The countdown the server's notice asks for.
    static constexpr int COUNTDOWN_SECONDS = 30;

    void SetFrame(CDlgAuctionFrame* pFrame) { m_pFrame = pFrame; }
    // Stops both runs and empties the text.
    void Reset();
    // Only while shown and no cry runs: counts nSeconds down.
    void StartCountdown(int nSeconds);
    // Only while shown: calls the current highest bid out from the start.
    void StartCry();
    // One frame of the running cry or countdown (the window's drawing runs
    // it).
    void Run();
    void OnView();

    bool IsCountdownRunning() const { return m_bCountdown; }
    bool IsCryRunning() const { return m_bCry; }
    int GetSeconds() const { return m_nSeconds; }
    const std::string& GetText() const { return m_staText.GetWindowText(); }

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void SetPriceText(std::uint32_t idMoney, std::uint32_t idEmoney, bool bOtherAsEmoney);
    void SetSecondsText();

    CDlgAuctionFrame* m_pFrame = nullptr;
    std::uint64_t m_u64Price = 0;
    bool m_bCry = false;
    bool m_bCountdown = false;
    int m_nCurrency = -1;
    std::uint32_t m_dwCryStart = 0;
    std::uint32_t m_dwCountdownStart = 0;
    int m_nSeconds = 0;
    std::uint32_t m_dwStep = 1;
    // The cry's stage shown last (0 the first call, 3 the last).
    int m_nCryStage = 0;

    CMyYvStatic m_staText;
    CMyYvButton m_btnView;
};
