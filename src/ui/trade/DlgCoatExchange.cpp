/*
 * Lets the player pair a new coat from a paged offer with an old one from the bag and shows what
 * the trade costs. Each showing rebuilds the offer list and clears the selection. PickNewCoat and
 * SetOldCoat then fill the two halves, and UpdateTradePrice shows the price once both are there.
 * OnExchange checks the pair and opens a question; SendExchange sends the request from the same
 * stored ids. A completed pick closes an open question, since its names and price would no longer
 * match.
 */
#include "ui/trade/DlgCoatExchange.h"

#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "network/msg/MsgItem.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PageText.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

constexpr int ITEMACT_COAT_EXCHANGE = 57;
constexpr int COAT_PICTYPE_ITEM = 1;
constexpr int COAT_MSGBOX_ASK = 109;
constexpr int COAT_FROM_BAG = 4;
constexpr std::uint32_t COAT_OLD_FIRST = 200000;
constexpr std::uint32_t COAT_OLD_LAST = 201999;

constexpr std::uint32_t TEXT_COAT_PICK_HINT = 200540;
constexpr std::uint32_t TEXT_COAT_PRICE = 200541;
constexpr std::uint32_t TEXT_COAT_OLD_HINT = 200542;
constexpr std::uint32_t TEXT_COAT_TRADE_PRICE = 200543;
constexpr std::uint32_t TEXT_COAT_NO_NEW = 200544;
constexpr std::uint32_t TEXT_COAT_NO_OLD = 200545;
constexpr std::uint32_t TEXT_COAT_ASK = 200546;
constexpr std::uint32_t TEXT_COAT_NO_EMONEY = 200547;
constexpr std::uint32_t TEXT_COAT_SEX = 200548;
constexpr std::uint32_t TEXT_COAT_SEX_MALE = 150037;
constexpr std::uint32_t TEXT_COAT_SEX_FEMALE = 150038;

constexpr DWORD COAT_TIP_FILL = 0x80000000;
constexpr DWORD COAT_TIP_TEXT = 0xffffff;
constexpr int COAT_TIP_HEIGHT = 68;
constexpr int COAT_TIP_TEXT_LEFT = 72;

// The trade-in price: the new coat's less 80 % of the old one's, truncated
// toward zero; it may fall below zero.
std::int64_t TradeInPrice(std::uint32_t dwNew, std::uint32_t dwOld) {
    // For a new coat at 1,000 and an old one at 333 this is 1,000 - 266.4 = 733.6, cut to 733. At
    // 100 against 200 it is -60, hence the signed result.
    return static_cast<std::int64_t>(static_cast<double>(dwNew) - static_cast<double>(dwOld) * 0.8);
}

std::string PriceText(std::uint32_t idText, std::int64_t n) {
    char sz[256];
    SafeFormat(sz, uibase::Str(idText), GroupedSigned(n).c_str());
    return sz;
}

// The question quotes both coats and the price, so it is closed after a completed pick and when
// the window hides.
void CloseCoatQuestion() {
    CloseMainMsgBox(COAT_MSGBOX_ASK);
}

} // namespace

bool IsOldCoatType(std::uint32_t idType) {
    return idType >= COAT_OLD_FIRST && idType <= COAT_OLD_LAST;
}

std::string GroupedSigned(std::int64_t n) {
    // Negating n + 1 and adding 1 afterwards keeps the smallest 64-bit value from overflowing. For
    // -1500 the steps are -1499, 1499, 1500.
    const std::uint64_t magnitude =
        n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1 : static_cast<std::uint64_t>(n);
    char sz[40];
    std::snprintf(sz, sizeof sz, "%llu", static_cast<unsigned long long>(magnitude));
    ConvertText(sz, 2);
    // The sign is added after the grouping, so ConvertText gets digits only.
    return (n < 0 ? "-" : "") + std::string(sz);
}

CDlgCoatExchange::CDlgCoatExchange() = default;
CDlgCoatExchange::~CDlgCoatExchange() = default;

void CDlgCoatExchange::PreSetParam() {
    for (CMyYvImage& img : m_imgSlots)
        img.InitPicture(nullptr, COAT_PICTYPE_ITEM, 0, 0);
    m_imgNew.InitPicture(nullptr, COAT_PICTYPE_ITEM, 0, 0);
    m_imgOld.InitPicture(nullptr, COAT_PICTYPE_ITEM, 0, 0);
}

void CDlgCoatExchange::DoDataExchange() {
    // The slots' control ids must stay consecutive: this loop counts up from the first, and
    // WindowProc tests them as one range.
    for (int i = 0; i < PAGE_COATS; ++i)
        DDX_Control(COAT_IDC_SLOT0 + static_cast<unsigned>(i),
                    m_imgSlots[static_cast<std::size_t>(i)]);
    DDX_Control(COAT_IDC_PREV, m_btnPrev);
    DDX_Control(COAT_IDC_NEXT, m_btnNext);
    DDX_Control(COAT_IDC_PAGE, m_staPage);
    DDX_Control(COAT_IDC_NEW_HINT, m_staNewHint);
    DDX_Control(COAT_IDC_NEW, m_imgNew);
    DDX_Control(COAT_IDC_NEW_NAME, m_staNewName);
    DDX_Control(COAT_IDC_NEW_PRICE, m_staNewPrice);
    DDX_Control(COAT_IDC_OLD_HINT, m_staOldHint);
    DDX_Control(COAT_IDC_OLD, m_imgOld);
    DDX_Control(COAT_IDC_OLD_NAME, m_staOldName);
    DDX_Control(COAT_IDC_OLD_PRICE, m_staOldPrice);
    DDX_Control(COAT_IDC_TRADE_PRICE, m_staTradePrice);
    DDX_Control(COAT_IDC_EXCHANGE, m_btnExchange);
    BindFrame(m_frame, 0, COAT_IDC_HELP, COAT_IDC_CLOSE);
}

void CDlgCoatExchange::MessageMap() {
    PushMsgMap(WM_COMMAND, COAT_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, COAT_IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, COAT_IDC_EXCHANGE, [this] { OnExchange(); });
}

int CDlgCoatExchange::OnInitDialog() {
    SetUpOnce();
    for (CMyYvImage& img : m_imgSlots)
        AddCtrl(&img, false);
    AddShown(m_btnPrev, m_btnNext, m_staPage, m_staNewHint, m_imgNew, m_staNewName, m_staNewPrice,
             m_staOldHint, m_imgOld, m_staOldName, m_staOldPrice, m_staTradePrice, m_btnExchange,
             m_frame);
    // Names and prices stay hidden until a coat is picked; until then the hints are shown.
    for (CYvCtrl* p : std::initializer_list<CYvCtrl*>{&m_staNewName, &m_staNewPrice, &m_staOldName,
                                                      &m_staOldPrice})
        p->ShowWindow(0);
    m_staNewHint.SetMutiLine(1);
    m_staOldHint.SetMutiLine(1);
    m_staNewHint.SetWindowTextA(uibase::Str(TEXT_COAT_PICK_HINT));
    m_staOldHint.SetWindowTextA(uibase::Str(TEXT_COAT_OLD_HINT));
    return 1;
}

void CDlgCoatExchange::OnShown() {
    // The order matters: ShowPage needs the finished list and the page number that ClearSelection
    // sets back to 0.
    BuildList();
    ClearSelection();
    ShowPage();
}

void CDlgCoatExchange::OnHidden() {
    CloseCoatQuestion();
}

LRESULT CDlgCoatExchange::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A coat's right press picks nothing: its release does.
    if (msg == WM_RBUTTONDOWN) {
        // For this message lParam is read as a control id. Returning 0 keeps a press on a slot
        // from reaching the base class.
        const auto nCtrl = static_cast<unsigned>(lParam);
        if (nCtrl >= COAT_IDC_SLOT0 && nCtrl < COAT_IDC_SLOT0 + PAGE_COATS)
            return 0;
    }
    return CMainWindow<IDD_CDlgCoatExchange, 130>::WindowProc(msg, wParam, lParam);
}

// Table rows without a record or without item type data are left out, so an index into m_vecCoats
// is not a table index. Rebuilding invalidates pointers that FindCoat returned earlier.
void CDlgCoatExchange::BuildList() {
    m_vecCoats.clear();
    IRoleData* pData = RoleDataExQuery();
    const int nAmount = pData->GetRecordAmount(ROLETABLE_COAT_EXCHANGE);
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pEntry = pData->GetRecordByIndex(ROLETABLE_COAT_EXCHANGE, i);
        SItemTypeInfo info;
        if (pEntry == nullptr || !GetItemTypeInfo(pEntry->U32(0), info, "CDlgCoatExchange"))
            continue;
        m_vecCoats.push_back(
            SCoat{pEntry->U32(0), info.dwPrice2, info.ucReqSex, info.szName, info.pszNote});
    }
    // Highest price first; equal prices keep no promised order.
    std::stable_sort(m_vecCoats.begin(), m_vecCoats.end(),
                     [](const SCoat& a, const SCoat& b) { return a.dwPrice > b.dwPrice; });
}

// An id of 0 stands for nothing chosen, which the later checks rely on. The old coat's picture is
// emptied but not hidden, unlike the new one's, because it is the box a dragged coat is put into.
void CDlgCoatExchange::ClearSelection() {
    m_nPage = 0;
    m_idOldItem = 0;
    m_idOldType = 0;
    m_idNewType = 0;
    m_imgNew.ClearPicture();
    m_imgNew.ShowWindow(0);
    m_staNewName.ShowWindow(0);
    m_staNewPrice.ShowWindow(0);
    m_staNewHint.ShowWindow(5);
    m_imgOld.ClearPicture();
    m_staOldName.ShowWindow(0);
    m_staOldPrice.ShowWindow(0);
    m_staOldHint.ShowWindow(5);
    m_staTradePrice.ShowWindow(0);
}

int CDlgCoatExchange::GetPageCount() const {
    // Rounds up: 25 coats give 36 / 12 = 3 pages, 24 give 35 / 12 = 2, and an empty list gives 0.
    return static_cast<int>((m_vecCoats.size() + PAGE_COATS - 1) / PAGE_COATS);
}

void CDlgCoatExchange::ShowPage() {
    // All slots are emptied and hidden first, so a short last page leaves no coats of the previous
    // page behind. SlotUnder counts on unused slots being hidden.
    for (CMyYvImage& img : m_imgSlots) {
        img.ClearPicture();
        img.ShowWindow(0);
    }
    for (int s = 0; s < PAGE_COATS; ++s) {
        const std::size_t n = static_cast<std::size_t>(m_nPage * PAGE_COATS + s);
        if (n >= m_vecCoats.size())
            break;
        CMyYvImage& img = m_imgSlots[static_cast<std::size_t>(s)];
        img.SetItemPicture(m_vecCoats[n].idType);
        img.ShowWindow(5);
    }
    const int nPages = GetPageCount();
    uibase::EnablePageButtons(m_btnPrev, m_btnNext, m_nPage, nPages);
    uibase::WritePageText(m_staPage, m_nPage, nPages);
}

void CDlgCoatExchange::OnPrevPage() {
    if (m_nPage != 0)
        --m_nPage;
    ShowPage();
}

void CDlgCoatExchange::OnNextPage() {
    // With an empty list 0 + 1 < 0 fails, so the page stays at 0.
    if (m_nPage + 1 < GetPageCount())
        ++m_nPage;
    ShowPage();
}

// Returns a pointer into m_vecCoats, valid until the next BuildList, or null if the type is not on
// offer. Old coats are looked up here too, so their price also comes from the offer list.
const CDlgCoatExchange::SCoat* CDlgCoatExchange::FindCoat(std::uint32_t idType) const {
    for (const SCoat& c : m_vecCoats)
        if (c.idType == idType)
            return &c;
    return nullptr;
}

void CDlgCoatExchange::PickNewCoat(int nSlot) {
    if (nSlot < 0 || nSlot >= PAGE_COATS)
        return;
    // Slot 3 of page 2 is coat 2 * 12 + 3 = 27. A slot past the end of the list changes nothing,
    // and the earlier pick stays.
    const std::size_t n = static_cast<std::size_t>(m_nPage * PAGE_COATS + nSlot);
    if (n >= m_vecCoats.size())
        return;
    const SCoat& coat = m_vecCoats[n];
    m_idNewType = coat.idType;
    m_staNewHint.ShowWindow(0);
    m_imgNew.SetItemPicture(coat.idType);
    m_imgNew.ShowWindow(5);
    m_staNewName.SetWindowTextA(coat.strName.c_str());
    m_staNewName.ShowWindow(5);
    m_staNewPrice.SetWindowTextA(PriceText(TEXT_COAT_PRICE, coat.dwPrice).c_str());
    m_staNewPrice.ShowWindow(5);
    UpdateTradePrice();
    CloseCoatQuestion();
}

void CDlgCoatExchange::SetOldCoat(std::uint32_t idType, std::uint32_t idItem) {
    if (!IsOldCoatType(idType))
        return;
    // Both ids are needed: the type gives the name and price, while the item id names the one
    // piece in the bag that is traded.
    m_idOldItem = idItem;
    m_idOldType = idType;
    const SCoat* pCoat = FindCoat(idType);
    if (pCoat == nullptr)
        return;
    m_staOldHint.ShowWindow(0);
    m_imgOld.SetItemPicture(idType);
    m_staOldName.SetWindowTextA(pCoat->strName.c_str());
    m_staOldName.ShowWindow(5);
    m_staOldPrice.SetWindowTextA(PriceText(TEXT_COAT_PRICE, pCoat->dwPrice).c_str());
    m_staOldPrice.ShowWindow(5);
    UpdateTradePrice();
    CloseCoatQuestion();
}

void CDlgCoatExchange::UpdateTradePrice() {
    if (m_idNewType == 0 || m_idOldItem == 0) {
        m_staTradePrice.ShowWindow(0);
        return;
    }
    const SCoat* pNew = FindCoat(m_idNewType);
    const SCoat* pOld = FindCoat(m_idOldType);
    if (pNew == nullptr || pOld == nullptr)
        return;
    // The price is shown unclamped and can be negative; only OnExchange raises it to 0.
    m_staTradePrice.SetWindowTextA(
        PriceText(TEXT_COAT_TRADE_PRICE, TradeInPrice(pNew->dwPrice, pOld->dwPrice)).c_str());
    m_staTradePrice.ShowWindow(5);
}

// Takes back the old half only; the new coat stays picked, so the player just has to put in
// another old one.
void CDlgCoatExchange::ForgetOldCoat() {
    m_idOldItem = 0;
    m_idOldType = 0;
    m_staOldHint.ShowWindow(5);
    m_imgOld.ClearPicture();
    m_staOldName.ShowWindow(0);
    m_staOldPrice.ShowWindow(0);
    m_staTradePrice.SetWindowTextA("");
    m_staTradePrice.ShowWindow(0);
}

void CDlgCoatExchange::OnExchange() {
    if (m_idNewType == 0) {
        ShowSystemTextById(TEXT_COAT_NO_NEW);
        return;
    }
    if (m_idOldType == 0) {
        ShowSystemTextById(TEXT_COAT_NO_OLD);
        return;
    }
    // The box holds only ids while the coat itself stays in the bag, so the item may have gone
    // since it was put in.
    if (g_objHero.GetItem(m_idOldItem, false) == nullptr) {
        ForgetOldCoat();
        return;
    }
    const SCoat* pNew = FindCoat(m_idNewType);
    const SCoat* pOld = FindCoat(m_idOldType);
    if (pNew == nullptr || pOld == nullptr)
        return;
    // The clamp must come before the cast below: -60 turned unsigned would be a huge number and
    // fail the emoney test. With the clamp such a trade costs 0.
    const std::int64_t price =
        std::max<std::int64_t>(0, TradeInPrice(pNew->dwPrice, pOld->dwPrice));
    if (g_objHero.GetEmoney() < static_cast<std::uint64_t>(price)) {
        ShowSystemTextById(TEXT_COAT_NO_EMONEY);
        return;
    }
    char sz[512];
    SafeFormat(sz, uibase::Str(TEXT_COAT_ASK), pOld->strName.c_str(), GroupedSigned(price).c_str(),
               pNew->strName.c_str());
    // Only asks. The selection has to stay as it is until SendExchange reads it.
    ShowMainMsgBox(COAT_MSGBOX_ASK, sz);
}

void CDlgCoatExchange::SendExchange(std::uint32_t idNpc) {
    if (idNpc == 0)
        return;
    CMsgItem msg;
    // The request carries the new coat by type and the old one by item id, but no price. If Create
    // fails nothing is sent, yet the window closes all the same.
    if (msg.Create(idNpc, m_idNewType, 0, m_idOldItem, ITEMACT_COAT_EXCHANGE))
        msg.Send();
    ShowDialog(0);
}

// Hidden slots are passed over, so an empty place on a short page counts as background and gives
// -1.
int CDlgCoatExchange::SlotUnder(POINT pt) const {
    for (int s = 0; s < PAGE_COATS; ++s) {
        const CMyYvImage& img = m_imgSlots[static_cast<std::size_t>(s)];
        if (img.IsWindowVisible() && img.PtInWindow(pt))
            return s;
    }
    return -1;
}

int CDlgCoatExchange::PreTranslateMessage(MSG* pMsg) {
    // The right button let go over a coat picks it; on the background it
    // closes the window.
    if (pMsg != nullptr && pMsg->message == WM_RBUTTONUP && IsWindowVisible()) {
        const int nSlot = SlotUnder(YvGuiMgrQuery()->GetCursorPos());
        if (nSlot < 0) {
            ShowDialog(0);
            return 1;
        }
        // After a pick the message still goes on to the base class, while a click on the
        // background ends here.
        PickNewCoat(nSlot);
    }
    if (pMsg != nullptr && pMsg->message == WM_LBUTTONDOWN &&
        m_imgOld.PtInWindow(YvGuiMgrQuery()->GetCursorPos())) {
        // A press on the old coat box counts only while a drag from the bag is under way. The drag
        // id is then the item type and the drag data the item id.
        CDragManager* pMgr = MainDragManager();
        // The coat stays in the bag and its drag goes on.
        if (pMgr != nullptr && pMgr->IsDragging() && pMgr->GetDragSrcKind() == COAT_FROM_BAG &&
            IsOldCoatType(static_cast<std::uint32_t>(pMgr->GetDragId())))
            SetOldCoat(static_cast<std::uint32_t>(pMgr->GetDragId()),
                       static_cast<std::uint32_t>(pMgr->GetDragData()));
    }
    return CMainWindow<IDD_CDlgCoatExchange, 130>::PreTranslateMessage(pMsg);
}

int CDlgCoatExchange::Show() {
    // The tip is drawn after the base class has drawn the window, so it lies on top.
    const int r = CMainWindow<IDD_CDlgCoatExchange, 130>::Show();
    const int s = SlotUnder(YvGuiMgrQuery()->GetCursorPos());
    const std::size_t n = static_cast<std::size_t>(m_nPage * PAGE_COATS + s);
    // With no slot under the cursor s is -1 and n is meaningless, so s has to be tested before n
    // is used.
    if (s >= 0 && n < m_vecCoats.size()) {
        RECT rc{};
        m_imgSlots[static_cast<std::size_t>(s)].GetWindowRect(rc);
        ShowCoatTip(m_vecCoats[n], rc);
    }
    return r;
}

void CDlgCoatExchange::ShowCoatTip(const SCoat& coat, const RECT& rcSlot) const {
    char szSex[128];
    // 1 and 2 select the two sex texts; other values leave the place in the line empty.
    const std::uint32_t idSex = coat.ucSex == 1   ? TEXT_COAT_SEX_MALE
                                : coat.ucSex == 2 ? TEXT_COAT_SEX_FEMALE
                                                  : 0;
    SafeFormat(szSex, uibase::Str(TEXT_COAT_SEX), idSex != 0 ? uibase::Str(idSex) : "");
    const std::string lines[] = {coat.strName, szSex, PriceText(TEXT_COAT_PRICE, coat.dwPrice),
                                 coat.strText};
    std::size_t nLongest = 0;
    for (const std::string& line : lines)
        nLongest = std::max(nLongest, line.size());
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    // The width follows the longest line in bytes. With 20 bytes and a font 6 wide it is 75 + 120
    // = 195; for a slot from 100 to 140 the left edge is 120 - 97 = 23.
    const int w = 75 + static_cast<int>(nLongest) * font.cx;
    const int left = (rcSlot.left + rcSlot.right) / 2 - w / 2;
    const int top = rcSlot.bottom - 6;
    CMyBitmap::ShowBlock(left, top, left + w, top + COAT_TIP_HEIGHT, COAT_TIP_FILL);
    char szIcon[32];
    std::snprintf(szIcon, sizeof szIcon, "Item%u", coat.idType);
    // A type without a picture gives null, and the tip then appears without an icon.
    if (CMyPicture* pIcon = uibase::Frame0(uibase::kItemAni, szIcon))
        pIcon->Show(left, top);
    int y = top;
    for (const std::string& line : lines) {
        CMyBitmap::ShowString(left + COAT_TIP_TEXT_LEFT, y, COAT_TIP_TEXT, line.c_str(), nullptr, 0,
                              0, RENDER_TEXT_SIMPLE, 0xff000000);
        // The block's height is fixed at 68, so the four lines fit only up to a font height of 14:
        // 4 * 14 + 3 * 3 = 65. A fifth line would need a taller block.
        y += font.cy + 3;
    }
}
