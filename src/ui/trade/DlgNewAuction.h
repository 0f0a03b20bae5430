#pragma once
// The new auction's pages as far as the command rows drive them: the
// countdown window that runs down a bid's last seconds, the current listing
// page whose bid closes when the listing ends, and the history page, which
// keeps the listing id the closing asks the server about.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgAuctionCountdown : public CMainWindow<540, 130> {
public:
    // 0: the window's own length.
    static constexpr int COUNTDOWN_DEFAULT = 0;

    // Starts running down nSeconds from the current tick.
    void Start(int nSeconds = COUNTDOWN_DEFAULT);
    // Stops and forgets the run.
    void Reset();
    bool IsRunning() const { return m_bRunning; }
    int GetSeconds() const { return m_nSeconds; }
    std::uint32_t GetStartTime() const { return m_tStart; }

private:
    bool m_bRunning = false;
    int m_nSeconds = COUNTDOWN_DEFAULT;
    std::uint32_t m_tStart = 0;
};

class CDlgAuctionCurrent : public CMainWindow<536, 541> {
public:
    // The listing ended: no more bids from this page until it refreshes.
    void CloseBid() { m_bBidClosed = true; }
    void Refresh() override {
        m_bBidClosed = false;
        CMainWindow::Refresh();
    }
    bool IsBidClosed() const { return m_bBidClosed; }

private:
    bool m_bBidClosed = false;
};

class CDlgAuctionHistory : public CMainWindow<539, 541> {
public:
    void SetListingId(std::uint32_t id) { m_idListing = id; }
    std::uint32_t GetListingId() const { return m_idListing; }

private:
    std::uint32_t m_idListing = 0;
};
