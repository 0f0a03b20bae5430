/*
 * Binds the frame's own controls and gives its pages their shared helpers: item names, item type
 * tips, and the controls around the rows of a paged page. A paged page calls Exchange, Map and Add
 * of CPagedFrame from its own dialog hooks with one id table, so the controls belong to the page's
 * dialog and not to the frame. The tip helpers run from a page's Show and return the type shown,
 * which the page keeps.
 */
#include "ui/trade/DlgAuctionFrame.h"

#include "ui/trade/DlgAuction.h"

#include "feature/ItemTypeLayout.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "roledata/RoleData.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <utility>
#include <vector>

void CDlgAuctionFrame::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
}

void CDlgAuctionFrame::MessageMap() {}

int CDlgAuctionFrame::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame);
    return 1;
}

namespace newauctionpages {

bool ItemName(std::uint32_t idType, std::string& out) {
    out.clear();
    const CRoleRecord* pType =
        RoleDataExQuery()->NeedRecord(ROLETABLE_ITEM_TYPE_INFO, idType, "type", "auction");
    if (pType == nullptr)
        return false;
    out = pType->Text(ItemTypeLayout::NAME, ItemTypeLayout::NAME_SIZE);
    // Whole ten-thousands make the level: 30000 gives "+3", while 9999 gives 0 and the name stays
    // bare.
    const std::uint32_t nPlus = pType->U32(ItemTypeLayout::PLUS_VALUE) / 10000;
    if (nPlus != 0) {
        char sz[64];
        SafeFormat(sz, "%s+%d", out.c_str(), static_cast<int>(nPlus));
        out = sz;
    }
    return true;
}

std::uint32_t ShowTypeTip(const CMyYvImage* const* ppPictures, const std::uint32_t* pTypes,
                          int nCount) {
    for (int i = 0; i < nCount; ++i) {
        const CMyYvImage* pPicture = ppPictures[i];
        // A row is passed over when its picture is hidden or not set, or when its type is 0, so an
        // emptied row gives no tip even with the cursor on it.
        if (pPicture == nullptr || !pPicture->IsWindowVisible() || !pPicture->HasPicture() ||
            pTypes[i] == 0 || !IsCursorInWindow(pPicture))
            continue;
        RECT rc{};
        pPicture->GetWindowRect(rc);
        CItemTipBuilder tip;
        tip.ShowItemTypeTip(pTypes[i], rc.right, rc.bottom, nullptr, nullptr);
        // The first match ends the search, so at most one tip is drawn a frame.
        return pTypes[i];
    }
    return 0;
}

std::uint32_t ShowRowTypeTip(std::span<const CMyYvImage> pictures, const std::uint32_t* pTypes) {
    std::vector<const CMyYvImage*> pointers;
    // The pointers keep the order of the pictures, so index i still pairs with pTypes[i]; pTypes
    // must hold at least as many entries as there are pictures.
    for (const CMyYvImage& picture : pictures)
        pointers.push_back(&picture);
    return ShowTypeTip(pointers.data(), pTypes, static_cast<int>(pointers.size()));
}

void CPagedFrame::Exchange(CMyYvDialog& page, const SPagedFrameIds& ids) {
    page.DDX_Control(ids.nTitle, staTitle);
    for (std::size_t i = 0; i < staHeading.size(); ++i)
        page.DDX_Control(ids.headings[i], staHeading[i]);
    page.DDX_Control(ids.nPage, staPage);
    page.DDX_Control(ids.nPrev, btnPrev);
    page.DDX_Control(ids.nNext, btnNext);
    tabs.Exchange(page, ids.tabs, ids.nHelp);
}

void CPagedFrame::Map(CMyYvDialog& page, CDlgAuctionFrame*& pFrame, const SPagedFrameIds& ids,
                      int nOwnPage, std::function<void()> onPrev, std::function<void()> onNext) {
    // The tabs get the page's own index, while prev and next run the callbacks the page hands in,
    // since each page asks for its own list.
    auctiontabs::MapTabs(page, pFrame, ids.tabs, nOwnPage);
    page.PushMsgMap(WM_COMMAND, ids.nPrev, std::move(onPrev));
    page.PushMsgMap(WM_COMMAND, ids.nNext, std::move(onNext));
}

void CPagedFrame::Add(CMyYvDialog& page, int nOwnPage) {
    page.AddCtrl(&staTitle);
    for (CMyYvStatic& heading : staHeading)
        page.AddCtrl(&heading);
    page.AddCtrl(&staPage);
    page.AddCtrl(&btnPrev);
    page.AddCtrl(&btnNext);
    tabs.Add(page, nOwnPage);
}

} // namespace newauctionpages
