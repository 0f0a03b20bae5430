#pragma once
// The new auction's frame (dialog 541): it holds the current-item, upcoming,
// history and depot pages and shows one at a time; showing the frame opens
// the current-item page, hiding it hides every page.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/AuctionPage.h"
#include "ui/trade/DlgAuction.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class CDlgAuctionFrame : public CAuctionFrameWindow<IDD_CDlgAuctionFrame, 4, 0> {
public:
    // The pages in the order of the tab row.
    enum : int { PAGE_CURRENT = 0, PAGE_UPCOMING = 1, PAGE_HISTORY = 2, PAGE_DEPOT = 3, PAGES = 4 };
    static_assert(PAGES == 4 && PAGE_CURRENT == 0, "the base holds four pages, opens the current");
    enum : unsigned { IDC_TITLE = 4263, IDC_HELP = 4264, IDC_CLOSE = 4265 };

    void SetPages(CMyYvDialog* pCurrent, CMyYvDialog* pUpcoming, CMyYvDialog* pHistory,
                  CMyYvDialog* pDepot) {
        m_pages = {pCurrent, pUpcoming, pHistory, pDepot};
    }

    YV_DIALOG_HOOKS();

private:
    uibase::CWindowFrame m_frame;
};

// The tab row each new-auction page carries: current, upcoming, history and
// depot, help and close.
namespace newauctiontabs {
using STabRow = auctiontabs::STabRow<CDlgAuctionFrame::PAGES>;
using STabButtons = auctiontabs::STabButtons<CDlgAuctionFrame::PAGES>;
} // namespace newauctiontabs

// What the schedule, history and depot pages show alike of an item type.
namespace newauctionpages {
// The type's name with its plus level ("%s+%d" when the record's plus value
// / 10000 is not 0); false and empty when the role data has no record.
bool ItemName(std::uint32_t idType, std::string& out);
// The item type tip of the first shown picture under the cursor, at its
// bottom-right corner; the type shown, 0 for none.
std::uint32_t ShowTypeTip(const CMyYvImage* const* ppPictures, const std::uint32_t* pTypes,
                          int nCount);
// The same over a page's row pictures, pTypes holding one type a row.
std::uint32_t ShowRowTypeTip(std::span<const CMyYvImage> pictures, const std::uint32_t* pTypes);

// The controls the paged pages (upcoming and history) show around their
// rows: the title, the four column headings, the page text with its
// buttons, the frame's tabs, help and close.
struct SPagedFrameIds {
    unsigned nTitle;
    std::array<unsigned, 4> headings;
    unsigned nPage;
    unsigned nPrev;
    unsigned nNext;
    unsigned nHelp;
    newauctiontabs::STabRow tabs;
};
class CPagedFrame {
public:
    // Each binds, maps or adds the controls after the page's rows, in one
    // order for every page.
    void Exchange(CMyYvDialog& page, const SPagedFrameIds& ids);
    // The other tabs switch the frame and close hides it; prev and next page.
    void Map(CMyYvDialog& page, CDlgAuctionFrame*& pFrame, const SPagedFrameIds& ids, int nOwnPage,
             std::function<void()> onPrev, std::function<void()> onNext);
    // The page's own tab shows pressed.
    void Add(CMyYvDialog& page, int nOwnPage);

    CMyYvStatic staTitle;
    std::array<CMyYvStatic, 4> staHeading;
    CMyYvStatic staPage;
    CMyYvButton btnPrev;
    CMyYvButton btnNext;
    newauctiontabs::STabButtons tabs;
};
} // namespace newauctionpages

// A page of rows in the frame (the schedule, history and depot pages): each
// row's item picture and name with the item type it holds, and the type whose
// tip the last frame showed.
template <unsigned Id, int Rows>
class CAuctionRowsPage : public CAuctionPage<Id, IDD_CDlgAuctionFrame, CDlgAuctionFrame> {
public:
    static constexpr int ROWS = Rows;

    // The item type whose tip the last frame showed (0: none).
    std::uint32_t GetTipType() const { return m_idTipType; }
    // Only while shown: the page, then the tip of the row picture under the
    // cursor.
    int Show() override {
        if (!this->IsWindowVisible())
            return 0;
        const int r = CMainWindow<Id, IDD_CDlgAuctionFrame>::Show();
        m_idTipType = newauctionpages::ShowRowTypeTip(m_imgPicture, m_idRowType);
        return r;
    }

protected:
    // Row i without its item: no picture, no name, no type.
    void ClearRowItem(int i) {
        m_staName[i].SetWindowTextA("");
        m_imgPicture[i].ClearPicture();
        m_idRowType[i] = 0;
    }

    std::uint32_t m_idRowType[Rows] = {};
    std::uint32_t m_idTipType = 0;
    CMyYvStatic m_staName[Rows];
    CMyYvImage m_imgPicture[Rows];
};
