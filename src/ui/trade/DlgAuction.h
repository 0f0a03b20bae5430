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

// The tab row every auction page carries: "当前拍卖" (3132), "我的拍卖"
// (3133), "即将拍卖" (3134), help (1621) and close (1692, hides the frame).
namespace auctiontabs {
enum : unsigned {
    IDC_TAB_BID = 3132,
    IDC_TAB_QUEUE = 3133,
    IDC_TAB_LIST = 3134,
    IDC_HELP = 1621,
    IDC_CLOSE = 1692,
};
// The tab row every page carries: the three tabs, help and close, bound to
// the ids above by Bind.
struct STabButtons {
    void Bind(CMyYvDialog& page);

    CMyYvButton tabBid;
    CMyYvButton tabQueue;
    CMyYvButton tabList;
    CMyYvButton help;
    CMyYvButton close;
};
// The page's handlers for the two other tabs and the close button; the own
// tab shows pressed.
void MapTabs(CMyYvDialog& page, CDlgAuction*& pFrame, int nOwnPage);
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
