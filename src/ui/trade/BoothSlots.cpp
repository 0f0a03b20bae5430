/*
 * Serves the slots of booth windows, both the hero's own booth and one being viewed. Goods are
 * shown by filling a slot's picture, price and currency from a booth entry, and small numbers are
 * drawn as digit pictures. Putting goods up starts from the drag manager: the dragged goods are
 * checked, noted as pending and announced to the main window by posted commands. Buying either
 * goes straight to the booth view or first through a message box, depending on the currency. The
 * rest switches controls to match the booth's state.
 */
#include "ui/trade/BoothSlots.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WindowUtils.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/DlgBoothSettle.h"
#include "window/KeyFilter.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace boothslots {

namespace {
constexpr const char* kBoothNumberAni = "ani/Control.Ani";
// The data-set texts the windows escape are at most this long.
constexpr std::size_t BOOTH_ESCAPED_TEXT_MAX = 1024;
constexpr std::uint32_t TEXT_PHANTLING_TOTEM = 200621;
constexpr std::uint32_t TEXT_PHANTLING_UNTRADABLE = 160448;
constexpr std::uint32_t TEXT_ASK_EMONEY = 251415;
// The own booth's time left: hours and minutes.
constexpr std::uint32_t OWN_BOOTH_TEXT_TIME_LEFT = 251092;
constexpr std::uint32_t TYPEFLAG_NOT_TRADABLE = 1u << 0;
// The booth's buy kinds for goods paid in money.
constexpr int BUY_ITEM_MONEY = 2;
constexpr int BUY_PHANTLING_MONEY = 5;
constexpr int MSGBOX_BUY_ITEM_EMONEY = 235;
constexpr int MSGBOX_BUY_PHANTLING_EMONEY = 236;

// Each digit has its own section, such as LongBooth_Num7 for 7. When the data set, the section or
// its frame is not there, nothing is drawn.
void DrawBoothDigit(unsigned nDigit, int x, int y) {
    IGameDataSet* pData = GameDataSetQuery();
    if (pData == nullptr)
        return;
    char szSection[32];
    std::snprintf(szSection, sizeof szSection, "LongBooth_Num%u", nDigit);
    CAni* pAni = pData->GetDataAni(kBoothNumberAni, szSection, 1);
    if (CMyPicture* p = pAni != nullptr ? pAni->GetFrame(0) : nullptr)
        p->Show(x, y);
}
} // namespace

std::string PriceText(std::uint64_t u64Price) {
    // Prices are signed 64-bit on the wire's reading side.
    return GroupedSignedNumber(static_cast<std::int64_t>(u64Price));
}

void WritePrice(CYvCtrl& price, CYvCtrl& currency, const BoothEntry& entry) {
    price.SetWindowTextA(PriceText(entry.GetPrice()).c_str());
    currency.SetBackGroundAni(entry.IsEmoney() ? CURRENCY_EMONEY : CURRENCY_MONEY);
}

// Returns false before touching a control when the entry has no usable goods, so the caller has to
// clear a slot that showed something earlier.
bool FillGoodsSlot(CMyYvImage& picture, CYvCtrl& price, CYvCtrl& currency, const BoothEntry& entry,
                   int nIndex, int nItemPicType, bool bPlusLevel) {
    char sz[32];
    if (entry.kind == BOOTHENTRY_PHANTLING && entry.pPhantling != nullptr) {
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(entry.pPhantling->GetFace()));
        picture.SetPicture(sz, 0, false, PICTYPE_FACE);
    } else if (entry.kind == BOOTHENTRY_ITEM && entry.pItem != nullptr) {
        // An item's picture is named by its index, whereas a Phantling's above is named by its
        // face number.
        std::snprintf(sz, sizeof sz, "%i", nIndex);
        picture.SetPicture(sz, 0, false, nItemPicType);
        picture.SetItemQuality(GetItemGrade(*entry.pItem));
        // The plus level is what stands above the lowest four decimal digits of the addition:
        // 70012 / 10000 gives 7.
        if (bPlusLevel)
            picture.SetPlusLevel(static_cast<int>(entry.pItem->m_dwAddition / 10000));
    } else {
        return false;
    }
    WritePrice(price, currency, entry);
    return true;
}

void WriteNumber(CYvCtrl& number, std::uint32_t nNumber) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(nNumber));
    number.SetWindowTextA(sz);
}

// Reads the number back from the control's text, as WriteNumber left it, and paints it at the
// control's screen position. An empty text draws nothing, which tells an unused number from 0.
void DrawNumber(const CYvCtrl& number) {
    const std::string& text = number.GetWindowText();
    if (text.empty())
        return;
    const unsigned long v = std::strtoul(text.c_str(), nullptr, 10);
    RECT rc{};
    number.GetWindowRect(rc);
    // Only two places are drawn. 37 gives a 3 at the left edge and a 7 one step on; 5 leaves the
    // tens place blank but keeps its units position; 137 would show 37.
    if (v > 9)
        DrawBoothDigit(static_cast<unsigned>((v / 10) % 10), rc.left, rc.top);
    DrawBoothDigit(static_cast<unsigned>(v % 10), rc.left + NUMBER_DIGIT_STEP, rc.top);
}

// ConvertText works in place, so the text is first copied into a local buffer, where anything
// beyond 1023 bytes is cut off.
void SetEscapedText(CYvCtrl& ctrl, const std::string& text) {
    char sz[BOOTH_ESCAPED_TEXT_MAX];
    std::snprintf(sz, sizeof sz, "%s", text.c_str());
    ConvertText(sz, 0);
    ctrl.SetWindowTextA(sz);
}

// Recognises the two ways to paste: either half of a right click on the edit itself, or V pressed
// with Ctrl held while the edit has the focus. The key case goes by focus, not by the message's
// window.
bool IsPasteIntoEdit(const MSG* pMsg, const CMyYvEdit& edit) {
    if (pMsg == nullptr)
        return false;
    const bool bRightButton = (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONUP) &&
                              pMsg->hwnd == edit.GetSafeHwnd();
    const bool bPasteKey = pMsg->message == WM_KEYDOWN && pMsg->wParam == 'V' &&
                           plat::window::IsVirtualKeyDown(VK_CONTROL) && edit.HasFocus();
    return bRightButton || bPasteKey;
}

// Returns true only when the goods were accepted and the commands posted. On false, nPendingGoods
// keeps its old value and the drag goes on.
bool PutDraggedGoods(int& nPendingGoods) {
    const CDragManager* pDrag = MainDragManager();
    if (pDrag == nullptr || !pDrag->IsDragging())
        return false;
    const int nSource = pDrag->GetDragSrcKind();
    if (nSource != DRAG_SOURCE_BAG && nSource != DRAG_SOURCE_PHANTLINGS)
        return false;
    // The number means different things by source: a bag drag gives an index, a Phantling drag
    // gives the Phantling's id, which the lookup below relies on.
    const int nGoods = nSource == DRAG_SOURCE_BAG ? pDrag->GetDragIndex() : pDrag->GetDragData();
    if (nSource == DRAG_SOURCE_PHANTLINGS) {
        // A Phantling the hero does not own passes: the price answer finds
        // nothing to put up.
        if (const CPhantling* p = g_objHero.GetPhantling(static_cast<OBJID>(nGoods))) {
            std::uint32_t idRefusal = 0;
            // The totem mark is tested first, so a Phantling that is both marked and untradable is
            // refused with the totem text.
            if (p->m_bTotemMark != 0)
                idRefusal = TEXT_PHANTLING_TOTEM;
            else if ((p->GetTypeFlags() & TYPEFLAG_NOT_TRADABLE) != 0)
                idRefusal = TEXT_PHANTLING_UNTRADABLE;
            if (idRefusal != 0) {
                boothbusiness::RedLine(idRefusal, CHAT_CHANNEL_HINT_SECOND);
                return false;
            }
        }
    }
    // Stored before the commands are posted, so the goods are already known when the put command
    // is handled. That command is posted ahead of the one ending the drag.
    nPendingGoods = nGoods;
    PostCmdToMainWnd(UICMD_BOOTH_PUT_DRAGGED, 0);
    PostCmdToMainWnd(UICMD_DRAG_DROP, DROP_END_DRAG);
    PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
    return true;
}

// The index is only used to find the entry; the booth removes goods by id, through a separate call
// for each kind. An index without an entry does nothing.
void TakeBack(int nIndex) {
    CBooth& booth = g_objHero.GetBooth();
    const BoothEntry* pEntry = booth.GetEntry(nIndex);
    if (pEntry == nullptr)
        return;
    if (pEntry->kind == BOOTHENTRY_PHANTLING)
        booth.DelPhantling(pEntry->GetId(), 1);
    else
        booth.DelItem(pEntry->GetId(), 1);
}

// Money purchases are sent at once. E-money purchases only open a question, and the box carries
// all that is needed to buy later: the kind tells item from Phantling, and the parameters hold the
// id and both price halves.
void BuyEntry(CBoothView& view, int nIndex) {
    const BoothEntry* pEntry = view.GetEntry(nIndex);
    if (pEntry == nullptr)
        return;
    const bool bPhantling = pEntry->kind == BOOTHENTRY_PHANTLING;
    const std::uint32_t id = pEntry->GetId();
    const std::uint64_t u64Price = pEntry->GetPrice();
    // The price travels as two 32-bit halves. 5000000000 splits into low 705032704 and high 1,
    // since 4294967296 + 705032704 gives it back.
    const auto dwLow = static_cast<std::uint32_t>(u64Price);
    const auto dwHigh = static_cast<std::uint32_t>(u64Price >> 32);
    if (!pEntry->IsEmoney()) {
        if (bPhantling)
            view.BuyPhantling(id, BUY_PHANTLING_MONEY, dwLow, dwHigh);
        else
            view.BuyItem(id, BUY_ITEM_MONEY, dwLow, dwHigh);
        return;
    }
    // Without a message box the question cannot be asked, so the e-money purchase is dropped.
    if (MainMsgBox() == nullptr)
        return;
    char sz[512];
    SafeFormat(sz, CHero::DataSetText(TEXT_ASK_EMONEY), u64Price, pEntry->GetName());
    SMsgBoxParam param;
    param.nKind = bPhantling ? MSGBOX_BUY_PHANTLING_EMONEY : MSGBOX_BUY_ITEM_EMONEY;
    // Points into the local buffer, which lasts only until this function returns.
    param.pszText = sz;
    param.nParam1 = static_cast<int>(id);
    param.nParam2 = static_cast<int>(dwLow);
    param.nParam3 = static_cast<int>(dwHigh);
    ShowMainMsgBox(param);
}

void ToggleSettle(CDlgBoothSettle* pSettle) {
    if (pSettle == nullptr)
        return;
    if (pSettle->IsWindowVisible())
        pSettle->ShowDialog(0);
    else
        pSettle->Open();
}

// The remote control and idle text give way to the timed text and time left, never both pairs at
// once. 5 and 0 are the usual show and hide values of ShowWindow.
void ShowTimerControls(bool bTimed, CYvCtrl& remote, CYvCtrl& idleText, CYvCtrl& timedText,
                       CYvCtrl& timeLeft) {
    remote.ShowWindow(bTimed ? 0 : 5);
    idleText.ShowWindow(bTimed ? 0 : 5);
    timedText.ShowWindow(bTimed ? 5 : 0);
    timeLeft.ShowWindow(bTimed ? 5 : 0);
}

void ShowOwnGoods(std::span<CMyYvButton> takeBack, std::span<CMyYvStatic> currencies,
                  std::span<const CMyYvImage> goods, int nPageStart, CYvCtrl& timeLeft) {
    const CBooth& booth = g_objHero.GetBooth();
    // The three spans are walked together and the shortest ends the loop, so slots without a
    // partner in the others are left as they are.
    for (std::size_t i = 0; i < goods.size() && i < takeBack.size() && i < currencies.size(); ++i) {
        // The take-back button follows the picture in the slot, while the currency mark follows
        // the booth's entry at page start plus slot. With a page start of 10, slot 3 asks for
        // entry 13. Pictures should therefore be filled before this call.
        takeBack[i].ShowWindow(goods[i].HasPicture() ? 5 : 0);
        currencies[i].ShowWindow(booth.GetEntry(nPageStart + static_cast<int>(i)) != nullptr ? 5
                                                                                             : 0);
    }
    if (booth.HasTimer()) {
        // Past the end of its time the booth's clock runs on until the
        // server ends it: the time left stays 0 instead of going below.
        const int m = std::max(booth.GetRemainingMinutes(), 0);
        // 135 minutes are shown as 2 hours and 15 minutes. Without a timer the control keeps its
        // earlier text.
        uibase::SetFormatted(timeLeft, OWN_BOOTH_TEXT_TIME_LEFT, m / 60, m % 60);
    }
}

} // namespace boothslots
