/*
 * Takes an item or a Phantling dropped on the window, reads a typed reserve price and sends the
 * request to auction it. OnDrop checks the drag against what the hero has now and hands the id and
 * kind to SetItem, which makes further checks before it stores them in m_idObject and m_dwKind.
 * Show draws a Phantling's face from that pair, and OnOK builds the message from it. OnShown
 * clears the id and the price, so a choice does not outlast one showing of the window.
 */
#include "ui/trade/DlgAuctionSell.h"

#include "feature/Auction.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace {

constexpr int AUCTIONSELL_OPT_ITEM = 4;
constexpr int AUCTIONSELL_OPT_PHANTLING = 5;
constexpr std::int64_t AUCTIONSELL_MIN_PRICE = 10000;
constexpr double AUCTIONSELL_DEPOSIT = 0.03;
constexpr std::uint32_t AUCTIONSELL_TEXT_LABEL = 250987;
constexpr std::uint32_t AUCTIONSELL_TEXT_PRICE_LOW = 250990;
constexpr std::uint32_t AUCTIONSELL_TEXT_DEPOSIT = 250991;
constexpr std::uint32_t AUCTIONSELL_TEXT_REFUSED = 251076;
constexpr std::uint32_t AUCTIONSELL_TEXT_FOLLOWS = 250184;
constexpr std::uint32_t AUCTIONSELL_TEXT_TOTEM = 200620;
constexpr std::uint32_t AUCTIONSELL_TEXT_LOCKED = 251051;
constexpr std::uint32_t AUCTIONSELL_STATE_LOCKED = 10;
// The flag word's blood pact (bit 3) and the server's own bar on the auction
// drop (bit 8): a Phantling bound by a pact is never traded, and the
// auction is a trade.
constexpr std::uint32_t AUCTIONSELL_FLAG_BLOOD_PACT = 0x08;
constexpr std::uint32_t AUCTIONSELL_FLAG_NO_DROP = 0x100;
constexpr std::uint32_t AUCTIONSELL_FLAG_MARKED = 0x20;
constexpr int AUCTIONSELL_PICTURE_ITEM = 18;

} // namespace

void CDlgAuctionSell::DoDataExchange() {
    DDX_Control(IDC_ITEM, m_imgItem);
    DDX_Control(IDC_LABEL, m_staLabel);
    DDX_Control(IDC_PRICE, m_edtPrice);
    DDX_Control(IDC_OK, m_btnOk);
    DDX_Control(IDC_CANCEL, m_btnCancel);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgAuctionSell::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_OK, [this] { OnOK(); });
    MapCloseButton(IDC_CANCEL);
    // A click on the picture during a drag drops there.
    PushMsgMap(WM_COMMAND, IDC_ITEM, [] {
        // The posted target must be the id OnInitDialog registers this window under. A click with
        // no drag under way does nothing.
        if (CDragManager* pMgr = MainDragManager(); pMgr != nullptr && pMgr->IsDragging())
            PostCmdToMainWnd(UICMD_DRAG_DROP, DROP_TARGET);
    });
}

int CDlgAuctionSell::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgItem, m_staLabel, m_edtPrice, m_btnOk, m_btnCancel, m_frame, m_btnHelp);
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(DROP_TARGET, this);
    m_staLabel.SetWindowTextA(CHero::DataSetText(AUCTIONSELL_TEXT_LABEL));
    m_imgItem.ClearPicture();
    m_edtPrice.SetMoneyType(true);
    m_edtPrice.SetFontColor(0xffffffff);
    return 1;
}

void CDlgAuctionSell::OnShown() {
    // The kind stays as it was; the auction item goes.
    m_edtPrice.SetWindowTextA("");
    m_imgItem.ClearPicture();
    // With the id at 0, Show draws no face, even if m_dwKind still says Phantling from the last
    // time.
    m_idObject = 0;
}

int CDlgAuctionSell::PreTranslateMessage(MSG* pMsg) {
    // A message the paste check matches for the price box ends here with 1 and does not reach the
    // base window.
    if (boothslots::IsPasteIntoEdit(pMsg, m_edtPrice))
        return 1;
    return CMainWindow<IDD_CDlgAuctionSell, 130>::PreTranslateMessage(pMsg);
}

void CDlgAuctionSell::OnDrop() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    const std::uint32_t idDragged = static_cast<std::uint32_t>(pMgr->GetDragData());
    if (pMgr->GetDragSrcKind() == boothslots::DRAG_SOURCE_BAG) {
        const CItem* pItem = g_objHero.GetItemByIndex(pMgr->GetDragIndex());
        // The index alone is not enough: the bag can change during the drag, so the item now at
        // that index must still have the dragged id.
        if (pItem == nullptr || pItem->GetID() != idDragged)
            return;
        // The id was copied above, so the drag can end first. It is over even if SetItem then
        // refuses the item.
        pMgr->EndDrag();
        SetItem(idDragged, AUCTION_KIND_ITEM);
        return;
    }
    if (pMgr->GetDragSrcKind() != boothslots::DRAG_SOURCE_PHANTLINGS)
        return;
    const CPhantling* pPet = g_objHero.GetPhantling(idDragged);
    if (pPet == nullptr)
        return;
    std::uint32_t idRefusal = 0;
    // The first test that holds picks the text: a Phantling that is following and also has the
    // totem mark gets only the text for following.
    if (pPet->m_bFollowing != 0 || pPet->GetState() == AUCTIONSELL_STATE_LOCKED)
        idRefusal = AUCTIONSELL_TEXT_FOLLOWS;
    else if (pPet->m_bTotemMark != 0)
        idRefusal = AUCTIONSELL_TEXT_TOTEM;
    else if ((pPet->GetFlags() & (AUCTIONSELL_FLAG_BLOOD_PACT | AUCTIONSELL_FLAG_NO_DROP)) != 0)
        idRefusal = AUCTIONSELL_TEXT_LOCKED;
    // A refusal here returns before EndDrag, so the drag goes on and the Phantling can still be
    // dropped elsewhere.
    if (idRefusal != 0) {
        boothbusiness::RedLine(idRefusal, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    SetItem(idDragged, AUCTION_KIND_PHANTLING);
    pMgr->EndDrag();
}

// The id and kind are stored last, after the checks, and the picture changes only once they pass.
// A refused object therefore leaves the earlier choice and its picture in place.
void CDlgAuctionSell::SetItem(std::uint32_t idObject, std::uint32_t dwKind) {
    if (!IsWindowVisible())
        return;
    if (dwKind == AUCTION_KIND_ITEM) {
        const CItem* pItem = g_objHero.GetItem(idObject, true);
        if (pItem == nullptr)
            return;
        // The trade flag is the item record's own byte (its 16-bit value).
        if (pItem->m_usValue16 == 0) {
            boothbusiness::RedLine(AUCTIONSELL_TEXT_REFUSED, CHAT_CHANNEL_SYSTEM);
            return;
        }
        char sz[16];
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(idObject));
        m_imgItem.InitPicture(sz, AUCTIONSELL_PICTURE_ITEM, 0, -1);
    } else {
        const CPhantling* pPet = g_objHero.GetPhantling(idObject);
        if (pPet == nullptr)
            return;
        // This flag works the other way round from the two in OnDrop: there a set bit refuses,
        // here a missing one does. Flags of 0x20 pass both places, while 0x28 is stopped in OnDrop
        // by the 0x08 bit.
        if ((pPet->GetFlags() & AUCTIONSELL_FLAG_MARKED) == 0) {
            boothbusiness::RedLine(AUCTIONSELL_TEXT_REFUSED, CHAT_CHANNEL_SYSTEM);
            return;
        }
        // Show sets the face on the next frame, from the id stored below.
        m_imgItem.ClearPicture();
    }
    m_idObject = idObject;
    m_dwKind = dwKind;
}

int CDlgAuctionSell::Show() {
    if (!IsWindowVisible())
        return 0;
    // A Phantling shows its face while the hero still has it.
    if (m_dwKind == AUCTION_KIND_PHANTLING && m_idObject != 0) {
        if (const CPhantling* pPet = g_objHero.GetPhantling(m_idObject)) {
            char sz[16];
            std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(pPet->GetFace()));
            m_imgItem.SetPicture(sz, 0, false, boothslots::PICTYPE_FACE);
        } else {
            m_imgItem.ClearPicture();
        }
    }
    return CMainWindow<IDD_CDlgAuctionSell, 130>::Show();
}

void CDlgAuctionSell::OnOK() {
    const std::int64_t i64Price = boothbusiness::ParseTyped(m_edtPrice.GetWindowText());
    // The minimum itself is allowed: 10000 passes and 9999 is refused.
    if (i64Price < AUCTIONSELL_MIN_PRICE) {
        boothbusiness::RedLine(AUCTIONSELL_TEXT_PRICE_LOW, CHAT_CHANNEL_SYSTEM);
        return;
    }
    // The deposit is only compared with the warehouse money, not taken off it. A price of 1000000
    // asks for 30000, so 29000 in the warehouse stops the sale here.
    if (static_cast<double>(i64Price) * AUCTIONSELL_DEPOSIT >
        static_cast<double>(g_objHero.GetDepotMoney())) {
        boothbusiness::RedLine(AUCTIONSELL_TEXT_DEPOSIT, CHAT_CHANNEL_SYSTEM);
        return;
    }
    const std::uint64_t u64Price = static_cast<std::uint64_t>(i64Price);
    CMsgAuctionOpt msg;
    // The message carries the 64-bit price as two 32-bit halves, low half first. A price of
    // 5000000000 goes out as 705032704 and 1.
    if (!msg.Create(m_dwKind == AUCTION_KIND_ITEM ? AUCTIONSELL_OPT_ITEM
                                                  : AUCTIONSELL_OPT_PHANTLING,
                    m_idObject, static_cast<std::uint32_t>(u64Price & 0xffffffffu),
                    static_cast<std::uint32_t>(u64Price >> 32)))
        return;
    // The own-sale record takes the id only once Create has succeeded, so a failed message leaves
    // it unchanged.
    if (CAuction* pAuction = g_objHero.GetAuction())
        pAuction->GetOwnSale().idObject = m_idObject;
    msg.Send();
    ShowDialog(0);
}
