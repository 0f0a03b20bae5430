#pragma once
// The auction window (dialog 415): a frame without controls of its own that
// shows one of its three pages at a time (the bidding, own-queue and list
// pages). Hiding the frame hides every page; showing it opens the bidding
// page.
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/AuctionPage.h"
#include "window/WinMsg.h"

#include <array>
#include <cstddef>
#include <span>

// Both auction frames hold their pages alike: a hidden frame shows first
// (bShowing tells its own show notice apart), the other pages hide and the
// given one shows; null only hides the pages.
void ShowFramePage(CMyYvDialog& frame, std::span<CMyYvDialog* const> pages, CMyYvDialog* pPage,
                   bool& bShowing);

// An auction frame of N pages: hiding it hides every page, showing it opens
// page First (unless a page is being shown through it), and the close
// reasons 1 and 2 leave it open.
template <unsigned Id, std::size_t N, int First>
class CAuctionFrameWindow : public CMainWindow<Id, 130> {
public:
    CMyYvDialog* GetPage(int nPage) const {
        return nPage >= 0 && nPage < static_cast<int>(N) ? m_pages[nPage] : nullptr;
    }
    // Shows the frame when it is hidden and a page is given, hides the other
    // pages and shows the given one; null only hides the pages.
    void ShowPage(CMyYvDialog* pPage) { ShowFramePage(*this, m_pages, pPage, m_bShowing); }
    void ShowPageAt(int nPage) { ShowPage(GetPage(nPage)); }

    void OnShown() override {
        if (!m_bShowing)
            ShowPage(m_pages[First]);
    }
    void OnHidden() override { ShowPage(nullptr); }
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

protected:
    std::array<CMyYvDialog*, N> m_pages{};

private:
    bool m_bShowing = false;
};

class CDlgAuction : public CAuctionFrameWindow<IDD_CDlgAuction, 3, 0> {
public:
    enum : int { PAGE_BID = 0, PAGE_QUEUE = 1, PAGE_LIST = 2, PAGE_COUNT = 3 };
    static_assert(PAGE_COUNT == 3 && PAGE_BID == 0, "the base holds three pages, opens bidding");

    // The interface hands the three pages over once.
    void SetPages(CMyYvDialog* pBid, CMyYvDialog* pQueue, CMyYvDialog* pList) {
        m_pages = {pBid, pQueue, pList};
    }
};

// The tab row of an auction page: one tab for each page of its frame, in the
// frame's page order, help and close. The page's own tab shows pressed, the
// other tabs show their page in the frame and close hides the frame.
namespace auctiontabs {
template <std::size_t N> struct STabRow {
    std::array<unsigned, N> nTab;
    unsigned nClose;
};

// What a row does whatever its frame: binding, adding and the own tab.
void ExchangeRow(CMyYvDialog& page, std::span<CMyYvButton> tabs, std::span<const unsigned> ids,
                 unsigned nHelp, CMyYvButton& help, unsigned nClose, CMyYvButton& close);
void AddRow(CMyYvDialog& page, std::span<CMyYvButton> tabs, CMyYvButton& help, CMyYvButton& close,
            int nOwnPage);

// The row's buttons a page holds.
template <std::size_t N> struct STabButtons {
    void Exchange(CMyYvDialog& page, const STabRow<N>& row, unsigned nHelp) {
        ExchangeRow(page, btnTab, row.nTab, nHelp, btnHelp, row.nClose, btnClose);
    }
    // Added shown, the page's own tab pressed.
    void Add(CMyYvDialog& page, int nOwnPage) { AddRow(page, btnTab, btnHelp, btnClose, nOwnPage); }

    std::array<CMyYvButton, N> btnTab;
    CMyYvButton btnHelp;
    CMyYvButton btnClose;
};

// The page's handlers for the other tabs and the close button; the frame is
// read when a button is pressed, so that it may be set after.
template <class Frame, std::size_t N>
void MapTabs(CMyYvDialog& page, Frame*& pFrame, const STabRow<N>& row, int nOwnPage) {
    for (int i = 0; i < static_cast<int>(N); ++i) {
        if (i == nOwnPage)
            continue;
        page.PushMsgMap(WM_COMMAND, row.nTab[static_cast<std::size_t>(i)], [&pFrame, i] {
            if (pFrame != nullptr)
                pFrame->ShowPageAt(i);
        });
    }
    page.PushMsgMap(WM_COMMAND, row.nClose, [&pFrame] {
        if (pFrame != nullptr)
            pFrame->ShowDialog(0);
    });
}

// The auction window's row, the same on its three pages: "当前拍卖" (3132),
// "我的拍卖" (3133), "即将拍卖" (3134), help (1621) and close (1692).
enum : unsigned {
    IDC_TAB_BID = 3132,
    IDC_TAB_QUEUE = 3133,
    IDC_TAB_LIST = 3134,
    IDC_HELP = 1621,
    IDC_CLOSE = 1692,
};
inline constexpr STabRow<CDlgAuction::PAGE_COUNT> kRow = {
    {IDC_TAB_BID, IDC_TAB_QUEUE, IDC_TAB_LIST}, IDC_CLOSE};
using SPageTabs = STabButtons<CDlgAuction::PAGE_COUNT>;
// A point of the main window's client area (x low word, y high word) in the
// frame's client coordinates.
LPARAM ToFrameClient(const RECT& rcFrame, LPARAM lParam);
// A page hands a left press or release on its body (not on one of its
// controls) to the frame as the same message, so that dragging a page drags
// the frame.
void PassPressToFrame(const CMyYvDialog& page, CDlgAuction* pFrame, UINT msg, WPARAM wParam,
                      LPARAM lParam);
} // namespace auctiontabs

// A page of the auction window: a press on its body drags the frame.
template <unsigned Id>
class CAuctionTabPage : public CAuctionPage<Id, IDD_CDlgAuction, CDlgAuction> {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        const LRESULT r =
            CAuctionPage<Id, IDD_CDlgAuction, CDlgAuction>::WindowProc(msg, wParam, lParam);
        auctiontabs::PassPressToFrame(*this, this->m_pFrame, msg, wParam, lParam);
        return r;
    }
};
