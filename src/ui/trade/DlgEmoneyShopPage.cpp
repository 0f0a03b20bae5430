/*
 * Shows the featured goods three at a time and turns the page on a timer. OnShown copies the goods
 * from the open shop, ShowPage writes three of them into the row controls, and Show turns the page
 * when due, draws, then handles the tip. A left click stores the item type and posts a command to
 * start a drag, for which BeginDrag reads that type; a right click posts a purchase. Items are
 * fetched through GetRowItem, which yields null once the shop's list is gone.
 */
#include "ui/trade/DlgEmoneyShopPage.h"

#include "feature/Item.h"
#include "feature/Shop.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "time/TimeSource.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PageText.h"
#include "window/WinMsg.h"

namespace {

// The same index in both tables means the same row. The picture and text ids alternate, so a row's
// ids cannot be had by adding the row to the first one.
constexpr unsigned kEmoneyPictureIds[] = {EMONEYPAGE_IDC_PICTURE0, EMONEYPAGE_IDC_PICTURE1,
                                          EMONEYPAGE_IDC_PICTURE2};
constexpr unsigned kEmoneyTextIds[] = {EMONEYPAGE_IDC_TEXT0, EMONEYPAGE_IDC_TEXT1,
                                       EMONEYPAGE_IDC_TEXT2};

// Returns -1 for a control that is not one of the pictures, which lets WindowProc pass the click
// on to the base class.
int EmoneyPictureRow(unsigned nCtrl) {
    for (int i = 0; i < CDlgEmoneyShopPage::ROWS; ++i)
        if (kEmoneyPictureIds[i] == nCtrl)
            return i;
    return -1;
}

} // namespace

CDlgEmoneyShopPage::CDlgEmoneyShopPage() = default;
CDlgEmoneyShopPage::~CDlgEmoneyShopPage() = default;

void CDlgEmoneyShopPage::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        DDX_Control(kEmoneyPictureIds[i], m_rows[static_cast<std::size_t>(i)].picture);
        DDX_Control(kEmoneyTextIds[i], m_rows[static_cast<std::size_t>(i)].text);
    }
    DDX_Control(EMONEYPAGE_IDC_PREV, m_btnPrev);
    DDX_Control(EMONEYPAGE_IDC_NEXT, m_btnNext);
    DDX_Control(EMONEYPAGE_IDC_PAGE, m_staPage);
}

void CDlgEmoneyShopPage::MessageMap() {
    for (int i = 0; i < ROWS; ++i)
        PushMsgMap(WM_COMMAND, kEmoneyPictureIds[i], [this, i] { OnPicture(i); });
    // With one page the arrows have nowhere to go.
    PushMsgMap(WM_COMMAND, EMONEYPAGE_IDC_PREV, [this] {
        // Turning wraps round: with three pages, back from page 0 goes to page 2, and forward from
        // page 2 goes to page 0.
        if (LastPage() > 0)
            ShowPage(m_nPage == 0 ? LastPage() : m_nPage - 1);
    });
    PushMsgMap(WM_COMMAND, EMONEYPAGE_IDC_NEXT, [this] {
        if (LastPage() > 0)
            ShowPage(m_nPage >= LastPage() ? 0 : m_nPage + 1);
    });
}

int CDlgEmoneyShopPage::OnInitDialog() {
    SetUpOnce();
    for (SRow& row : m_rows) {
        row.picture.InitPicture(nullptr, 21, 0, -1);
        row.text.SetMutiLine(1);
        AddShown(row.picture, row.text);
    }
    AddShown(m_btnPrev, m_btnNext, m_staPage);
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(GRIDKIND_EMONEY_SHOP_PAGE, this);
    return 1;
}

void CDlgEmoneyShopPage::OnShown() {
    // The goods are collected only here, so the shop must be open by now; the panel does not
    // follow later changes to the list while it is shown.
    m_vecGoods = CollectEmoneyGoods(EMONEY_GOODS_FEATURED);
    m_nPage = 0;
    ShowPage(0);
    // Counting starts with the showing, so the first page gets its full five seconds.
    m_dwLastTurn = timeGetTime();
    // Forgets the choice of an earlier showing, so BeginDrag does nothing until a picture has been
    // clicked.
    m_idChosenType = 0;
}

void CDlgEmoneyShopPage::OnHidden() {
    // Hidden, the panel keeps nothing of a shop list that may go next.
    m_vecGoods.clear();
    m_nPage = 0;
    m_idChosenType = 0;
}

LRESULT CDlgEmoneyShopPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Here lParam is compared with the picture control ids, not read as a cursor position.
    if (msg == WM_RBUTTONDOWN) {
        // A picture's right-click buys; the panel stays open.
        if (const int nRow = EmoneyPictureRow(static_cast<unsigned>(lParam)); nRow >= 0) {
            OnPictureRightClick(nRow);
            return 0;
        }
    }
    return CMainWindow<IDD_CDlgEmoneyShopPage, 130>::WindowProc(msg, wParam, lParam);
}

// Last page counted from 0: seven goods give (7 - 1) / 3 = 2, with a single good on it. An empty
// list gives 0.
int CDlgEmoneyShopPage::LastPage() const {
    const int n = static_cast<int>(m_vecGoods.size());
    return n <= 1 ? 0 : (n - 1) / ROWS;
}

const CItem* CDlgEmoneyShopPage::GetRowItem(int nRow) const {
    if (nRow < 0 || nRow >= ROWS)
        return nullptr;
    // Row 1 of page 2 is good 2 * 3 + 1 = 7.
    const std::size_t n = static_cast<std::size_t>(m_nPage * ROWS + nRow);
    return n < m_vecGoods.size() ? EmoneyGoodItem(m_vecGoods[n]) : nullptr;
}

// Does not check the page itself; the callers pass 0 or a page they have wrapped into 0 to
// LastPage().
void CDlgEmoneyShopPage::ShowPage(int nPage) {
    m_nPage = nPage;
    for (int i = 0; i < ROWS; ++i) {
        SRow& row = m_rows[static_cast<std::size_t>(i)];
        const std::size_t n = static_cast<std::size_t>(nPage * ROWS + i);
        if (n >= m_vecGoods.size()) {
            row.picture.ClearPicture();
            // Loops over a copy of the names, because deleting an effect may change the picture's
            // own list during the loop. An empty row loses whatever effects it had, not just the
            // two sale marks.
            for (const std::string& name : std::vector<std::string>(row.picture.GetFgEffects()))
                row.picture.DeleteFgEffect(name.c_str());
            row.text.SetWindowTextA("");
            continue;
        }
        const SEmoneyGoods& goods = m_vecGoods[n].goods;
        row.picture.SetItemPicture(goods.idType);
        // The row controls are reused from page to page, so a good without the mark must remove
        // the one its predecessor may have left.
        if (goods.dwHotSale != 0)
            row.picture.AddFgEffect("hotsale2");
        else
            row.picture.DeleteFgEffect("hotsale2");
        if (goods.dwNewSale != 0)
            row.picture.AddFgEffect("newsale2");
        else
            row.picture.DeleteFgEffect("newsale2");
        row.text.SetWindowTextA(goods.strText.c_str());
    }
    uibase::WritePageText(m_staPage, nPage, LastPage() + 1);
}

int CDlgEmoneyShopPage::Show() {
    const std::uint32_t now = timeGetTime();
    // The panel holds still under the cursor.
    if (PtInWindow(YvGuiMgrQuery()->GetCursorPos()))
        m_dwLastTurn = now;
    // The unsigned difference stays right when timeGetTime wraps to zero: from 0xFFFFFF00 to
    // 0x00000100 it is 512 ms. As the cursor check above restarts the count, a full five seconds
    // pass after the cursor leaves.
    if (now - m_dwLastTurn >= TURN_MS) {
        m_dwLastTurn = now;
        if (LastPage() > 0) {
            AddFgEffect("changitem");
            ShowPage(m_nPage >= LastPage() ? 0 : m_nPage + 1);
        }
    }
    // Drawing comes after the turn, so a new page appears in this same pass, and the tip is then
    // chosen from the page just drawn.
    const int r = CMainWindow<IDD_CDlgEmoneyShopPage, 130>::Show();
    ShowRowTip();
    return r;
}

void CDlgEmoneyShopPage::ShowRowTip() {
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    // Reset on each pass, so -1 stands whenever the cursor is over no picture that has an item.
    m_nTipRow = -1;
    for (int i = 0; i < ROWS; ++i) {
        const CMyYvImage& picture = m_rows[static_cast<std::size_t>(i)].picture;
        const CItem* pItem = GetRowItem(i);
        if (pItem == nullptr || !picture.PtInWindow(cursor))
            continue;
        RECT rc{};
        picture.GetWindowRect(rc);
        CItemTipBuilder().ShowItemTip(pItem, true, rc.right, rc.bottom);
        m_nTipRow = i;
    }
}

void CDlgEmoneyShopPage::OnPicture(int nRow) {
    const CItem* pItem = GetRowItem(nRow);
    CDragManager* pMgr = MainDragManager();
    if (pMgr != nullptr && pMgr->IsDragging()) {
        // The drag lands on the panel.
        PostMainDlgCmd(pItem != nullptr ? UICMD_DRAG_DROP_DIALOG : UICMD_DRAG_DROP,
                       GRIDKIND_EMONEY_SHOP_PAGE);
        return;
    }
    // Stored before the command is posted, because BeginDrag takes the type from here. An empty
    // row stores 0, which BeginDrag turns down.
    m_idChosenType = pItem != nullptr ? pItem->GetType() : 0;
    PostMainDlgCmd(UICMD_DRAG_BEGIN, GRIDKIND_EMONEY_SHOP_PAGE);
}

void CDlgEmoneyShopPage::OnPictureRightClick(int nRow) {
    // The item is looked up at the click, so a picture whose shop list is gone buys nothing.
    if (const CItem* pItem = GetRowItem(nRow))
        PostMainDlgCmd(UICMD_SHOP_BUY, static_cast<int>(pItem->GetType()));
}

int CDlgEmoneyShopPage::BeginDrag() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !IsWindowVisible() || m_idChosenType == 0)
        return 0;
    // The drag carries the item type as both data and id, not a pointer into the shop's list.
    SDragInfo info{};
    info.nSrcKind = GRIDKIND_EMONEY_SHOP_PAGE;
    info.nData = static_cast<int>(m_idChosenType);
    info.nKind = GRIDCONTENT_ITEM;
    info.nId = static_cast<int>(m_idChosenType);
    return pMgr->StartDrag(1, &info);
}

void CDlgEmoneyShopPage::OnDrop() {
    EmoneyShopDrop();
}
