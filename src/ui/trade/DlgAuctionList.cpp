/*
 * Lists the records of the hero's auction, a page at a time, with the seller and a whisper button
 * on each row. Paging is local: OnPrev and OnNext move m_nPage and call Refresh, and only
 * SendQuery asks the server for the list. A row stands for record m_nPage * ROWS + row, and
 * Refresh, Show and OnName all count that way. Clicking a name posts a command for the item or
 * Phantling, and whispering fills in the chat input.
 */
#include "ui/trade/DlgAuctionList.h"

#include "feature/Auction.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/WindowUtils.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgAuction.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int AUCTIONLIST_OPT_LIST = 1;
constexpr int AUCTIONLIST_CHANNEL_PRIVATE = 5002;

// The name the caches hold for a record's object; empty when not cached.
std::size_t AuctionListCachedNameLength(const CAuction& auction, int nRecord) {
    const std::uint32_t id = auction.GetRecordId(nRecord);
    // The record's value tells which cache to search: other players' items for AUCTION_KIND_ITEM,
    // other pets for the rest.
    if (auction.GetRecordValue(nRecord) == AUCTION_KIND_ITEM) {
        const COtherItem* pItems = g_objHero.GetOtherItem();
        const CItem* pItem = pItems != nullptr ? pItems->GetItem(id) : nullptr;
        // The name array may lack a terminating zero, so the count stops at its size.
        return pItem != nullptr ? strnlen(pItem->m_szName, sizeof pItem->m_szName) : 0;
    }
    COtherPet* pPets = g_objHero.GetOtherPet();
    const CPhantling* pPet = pPets != nullptr ? pPets->FindPhantling(id) : nullptr;
    return pPet != nullptr ? std::strlen(pPet->GetShownName()) : 0;
}

} // namespace

void CDlgAuctionList::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        DDX_Control(IDC_NAME[i], m_staName[i]);
        DDX_Control(IDC_SELLER[i], m_staSeller[i]);
        DDX_Control(IDC_WHISPER[i], m_btnWhisper[i]);
    }
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_PAGE, m_staPage);
    m_tabs.Exchange(*this, auctiontabs::kRow, auctiontabs::IDC_HELP);
}

void CDlgAuctionList::MessageMap() {
    auctiontabs::MapTabs(*this, m_pFrame, auctiontabs::kRow, CDlgAuction::PAGE_LIST);
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrev(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNext(); });
    for (int i = 0; i < ROWS; ++i) {
        // A name reached through the command passes false and leaves the observed Phantlings
        // alone; the press caught in PreTranslateMessage passes true.
        PushMsgMap(WM_COMMAND, IDC_NAME[i], [this, i] { OnName(i, false); });
        PushMsgMap(WM_COMMAND, IDC_WHISPER[i], [this, i] { OnWhisper(i); });
    }
}

int CDlgAuctionList::OnInitDialog() {
    SetUpOnce();
    for (int i = 0; i < ROWS; ++i) {
        AddShown(m_staName[i], m_staSeller[i], m_btnWhisper[i]);
    }
    AddShown(m_btnPrev, m_btnNext, m_staPage);
    m_tabs.Add(*this, CDlgAuction::PAGE_LIST);
    return 1;
}

int CDlgAuctionList::PreTranslateMessage(MSG* pMsg) {
    // A press on a name is the link's click, before the dialog's own
    // handling; it drops the observed Phantlings first.
    if (pMsg != nullptr && pMsg->message == WM_LBUTTONDOWN && IsWindowVisible())
        for (int i = 0; i < ROWS; ++i)
            if (m_staName[i].IsWindowVisible() && IsCursorInWindow(&m_staName[i])) {
                OnName(i, true);
                break;
            }
    // The press is not swallowed: the dialog still gets the message after the link has been
    // handled.
    return CMainWindow<IDD_CDlgAuctionList, IDD_CDlgAuction>::PreTranslateMessage(pMsg);
}

void CDlgAuctionList::OnShown() {
    // The records already held are shown at once, and the query then asks for a newer list.
    Refresh();
    SendQuery();
}

void CDlgAuctionList::SendQuery() {
    if (!IsWindowVisible())
        return;
    CMsgAuctionOpt msg;
    if (msg.Create(AUCTIONLIST_OPT_LIST, 0, 0, 0))
        msg.Send();
}

void CDlgAuctionList::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CAuction* pAuction = g_objHero.GetAuction();
    const int n = pAuction != nullptr ? pAuction->GetRecordAmount() : 0;
    if (n <= ROWS)
        m_nPage = 0;
    // A list that shrank while a later page showed: its last page.
    if (n > 0 && m_nPage * ROWS >= n)
        m_nPage = (n - 1) / ROWS;
    // The page index is corrected above, before the buttons and rows use it. Next is enabled only
    // if a record lies beyond this page.
    m_btnPrev.EnableWindow(m_nPage != 0);
    m_btnNext.EnableWindow(m_nPage * ROWS + ROWS < n);
    for (int i = 0; i < ROWS; ++i) {
        m_staName[i].SetWindowTextA("");
        m_staSeller[i].SetWindowTextA("");
        m_staName[i].ShowWindow(0);
        m_staSeller[i].ShowWindow(0);
        m_btnWhisper[i].ShowWindow(0);
    }
    // Without records the page is 0 and this is min(ROWS, 0) = 0, so the loop never touches a null
    // pAuction.
    const int nRows = std::min(ROWS, n - m_nPage * ROWS);
    for (int i = 0; i < nRows; ++i) {
        const int nRecord = m_nPage * ROWS + i;
        m_staName[i].SetWindowTextA(pAuction->GetRecordName(nRecord));
        m_staSeller[i].SetWindowTextA(pAuction->GetRecordName2(nRecord));
        m_staName[i].ShowWindow(5);
        m_staSeller[i].ShowWindow(5);
        m_btnWhisper[i].ShowWindow(5);
    }
    char sz[32];
    // The page number shown starts at 1 and the page count rounds up: ROWS records make (ROWS - 1)
    // / ROWS + 1 = 1 page, and ROWS + 1 records make 2.
    if (n > 0)
        std::snprintf(sz, sizeof sz, "%u/%u", static_cast<unsigned>(m_nPage + 1),
                      static_cast<unsigned>((n - 1) / ROWS + 1));
    else
        std::snprintf(sz, sizeof sz, "0/0");
    m_staPage.SetWindowTextA(sz);
}

int CDlgAuctionList::Show() {
    if (!IsWindowVisible())
        return 0;
    const int r = CMainWindow<IDD_CDlgAuctionList, IDD_CDlgAuction>::Show();
    // Names the caches know are underlined, so that they read as links.
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr)
        return r;
    for (int i = 0; i < ROWS; ++i) {
        if (!m_staName[i].IsWindowVisible())
            continue;
        // The caches are asked on each frame, so a line appears as soon as a name becomes known,
        // without a Refresh.
        const std::size_t nLen = AuctionListCachedNameLength(*pAuction, m_nPage * ROWS + i);
        if (nLen == 0)
            continue;
        RECT rc{};
        m_staName[i].GetWindowRect(rc);
        // The width is an estimate of half the font size for each byte of the cached name, not a
        // measured text width: 10 bytes at font size 12 give 60 pixels.
        const int nWidth = static_cast<int>(nLen) * (CMyBitmap::GetFontSize() / 2);
        CMyBitmap::ShowLine(rc.left - 2, rc.bottom, rc.left - 2 + nWidth, rc.bottom,
                            m_staName[i].GetFontColor() | 0xff000000u);
    }
    return r;
}

void CDlgAuctionList::OnPrev() {
    if (m_nPage <= 0)
        return;
    --m_nPage;
    Refresh();
}

void CDlgAuctionList::OnNext() {
    const CAuction* pAuction = g_objHero.GetAuction();
    // The count is read again here, because the list may have shrunk since Refresh last set the
    // button.
    if (pAuction == nullptr || m_nPage * ROWS + ROWS >= pAuction->GetRecordAmount())
        return;
    ++m_nPage;
    Refresh();
}

void CDlgAuctionList::OnName(int nRow, bool bDropObserved) {
    const CAuction* pAuction = g_objHero.GetAuction();
    const int nRecord = m_nPage * ROWS + nRow;
    // The record is checked against the present count, as the rows may still show a list longer
    // than the one now held.
    if (pAuction == nullptr || nRow < 0 || nRow >= ROWS || nRecord >= pAuction->GetRecordAmount())
        return;
    const std::uint32_t id = pAuction->GetRecordId(nRecord);
    // The pair goes as values through the keyed store: the object and now.
    if (pAuction->GetRecordValue(nRecord) == AUCTION_KIND_ITEM) {
        PostMainDlgCmdPair(UICMD_SHOW_ITEM_LINK, id, timeGetTime());
        return;
    }
    // Only the Phantling path gets here, so a press on an item's name drops nothing. The clearing
    // comes before the command that asks to observe the new one.
    if (bDropObserved)
        g_objHero.ClearObservedPhantlings(0);
    PostMainDlgCmdPair(UICMD_OBSERVE_PHANTLING, id, timeGetTime());
}

void CDlgAuctionList::OnWhisper(int nRow) {
    if (m_pChatInput == nullptr || nRow < 0 || nRow >= ROWS)
        return;
    // The target is the seller's name as the row shows it, so it matches what the player sees even
    // if the records have changed since the last Refresh.
    m_pChatInput->SetTargetText(m_staSeller[nRow].GetWindowText().c_str());
    m_pChatInput->SetChannel(AUCTIONLIST_CHANNEL_PRIVATE);
    m_pChatInput->FocusEdit();
}
