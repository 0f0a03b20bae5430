/*
 * Shows the money and items that the hero's auction record holds and sends the requests to take
 * them out. Showing the window draws what the record has already, then asks the server for the
 * income. The take handlers only send a message; they change neither the record nor the controls,
 * so the window shows the result at a later Refresh. Show adds one picture on top of the drawn
 * dialog.
 */
#include "ui/trade/DlgAuctionIncome.h"

#include "dataset/GameDataSet.h"
#include "feature/Auction.h"
#include "feature/Item.h"
#include "gfx/MyPicture.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

constexpr int AUCTIONINCOME_ASK = 0;
constexpr int AUCTIONINCOME_TAKE = 1;
constexpr int AUCTIONINCOME_OPT_TAKE_ITEM = 12;
constexpr int AUCTIONINCOME_PICTURE_ICON = 21;

} // namespace

void CDlgAuctionIncome::DoDataExchange() {
    DDX_Control(IDC_TAKE_MONEY, m_btnTakeMoney);
    DDX_Control(IDC_MONEY, m_staMoney);
    for (int i = 0; i < ROWS; ++i) {
        DDX_Control(IDC_PICTURE[i], m_imgItem[i]);
        DDX_Control(IDC_NAME[i], m_staName[i]);
    }
    // The frame gets 0 for its title and help ids; the help button is bound by itself below.
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgAuctionIncome::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_TAKE_MONEY, [this] { OnTakeMoney(); });
    for (int i = 0; i < ROWS; ++i)
        PushMsgMap(WM_COMMAND, IDC_PICTURE[i], [this, i] { OnTakeItem(i); });
}

int CDlgAuctionIncome::OnInitDialog() {
    SetUpOnce();
    AddShown(m_btnTakeMoney, m_staMoney);
    for (int i = 0; i < ROWS; ++i) {
        AddShown(m_imgItem[i], m_staName[i]);
    }
    AddShown(m_frame, m_btnHelp);
    return 1;
}

void CDlgAuctionIncome::OnShown() {
    Refresh();
    CMsgAuctionIncome ask;
    if (ask.Create(AUCTIONINCOME_ASK))
        ask.Send();
}

void CDlgAuctionIncome::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CAuction* pAuction = g_objHero.GetAuction();
    char sz[64];
    // The cast makes the argument match PRIu64 whatever type GetIncome returns; without a record
    // the amount reads 0.
    std::snprintf(sz, sizeof sz, "%" PRIu64,
                  static_cast<std::uint64_t>(pAuction != nullptr ? pAuction->GetIncome() : 0));
    m_staMoney.SetWindowTextA(sz);
    for (int i = 0; i < ROWS; ++i) {
        // Each row is cleared before its item is looked up, so a slot that has become empty does
        // not keep its old picture and name.
        m_imgItem[i].ClearPicture();
        m_staName[i].SetWindowTextA("");
        const CItem* pItem = pAuction != nullptr ? pAuction->GetItem(i) : nullptr;
        if (pItem == nullptr)
            continue;
        // The picture's name is built from the type: type 1234 gives "Item1234".
        std::snprintf(sz, sizeof sz, "Item%u", static_cast<unsigned>(pItem->GetType()));
        m_imgItem[i].InitPicture(sz, AUCTIONINCOME_PICTURE_ICON, 0, -1);
        // The name array may be full with no terminating zero, so its length is bounded by the
        // array's size and a terminated copy is passed.
        m_staName[i].SetWindowTextA(
            std::string(pItem->m_szName, strnlen(pItem->m_szName, sizeof pItem->m_szName)).c_str());
    }
}

int CDlgAuctionIncome::Show() {
    if (!IsWindowVisible())
        return 0;
    // The dialog is drawn first; the picture below would otherwise be covered by the button.
    const int r = CMainWindow<IDD_CDlgAuctionIncome, 130>::Show();
    // The income picture goes over the money button.
    CAni* pAni = GameDataSetQuery()->GetDataAni("ani/Control.Ani", "Auction_AucIncomePic", 1);
    if (CMyPicture* pPic = pAni != nullptr ? pAni->GetFrame(0) : nullptr) {
        RECT rc{};
        m_btnTakeMoney.GetWindowRect(rc);
        pPic->Show(rc.left, rc.top);
    }
    return r;
}

void CDlgAuctionIncome::OnTakeItem(int nRow) {
    const CAuction* pAuction = g_objHero.GetAuction();
    // The item is looked up at the click, not remembered from the last Refresh, so a slot emptied
    // since then sends nothing. The request carries the item's id, not its type.
    const CItem* pItem = pAuction != nullptr ? pAuction->GetItem(nRow) : nullptr;
    if (pItem == nullptr)
        return;
    CMsgAuctionOpt msg;
    if (msg.Create(AUCTIONINCOME_OPT_TAKE_ITEM, pItem->GetID(), 0, 0))
        msg.Send();
}

void CDlgAuctionIncome::OnTakeMoney() {
    CMsgAuctionIncome msg;
    if (msg.Create(AUCTIONINCOME_TAKE))
        msg.Send();
}
