#include "ui/trade/DlgLongBoothBuy.h"

#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowUtils.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

constexpr std::uint32_t TEXT_LONGBUY_PERSONAL = 250148;
constexpr std::uint32_t TEXT_LONGBUY_LEGION = 250149;
constexpr std::uint32_t TEXT_LONGBUY_EXPEL_FUNDS = 250173;
// Picture type of an entry of the viewed booth, and of a Phantling face.
constexpr int PICTYPE_VIEWED_BOOTH = 8;
constexpr int PICTYPE_LONGBUY_FACE = 14;
constexpr int TIPKIND_VIEWED_BOOTH = 18;
constexpr int LONGBUY_MAX_PAGES = 4;
constexpr std::uint16_t LONGBUY_KIND_PERSONAL = 1;
constexpr std::uint16_t LONGBUY_KIND_LEGION = 2;
// The booth message's goods kinds of a purchase.
constexpr int LONGBUY_ITEM_EMONEY = 3;
constexpr int LONGBUY_PHANTLING_EMONEY = 6;

CBoothView& LongBuyViewedBooth() {
    return g_objHero.GetBoothView(0);
}

} // namespace

void CDlgLongBoothBuy::PreSetParam() {
    for (CMyYvImage& picture : m_imgGoods)
        picture.InitPicture(nullptr, PICTYPE_VIEWED_BOOTH, 0, TIPKIND_VIEWED_BOOTH);
}

void CDlgLongBoothBuy::DoDataExchange() {
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PAGES, m_staPages);
    DDX_Control(IDC_NUMBER, m_staNumber);
    DDX_Control(IDC_PAGE_UP, m_btnPageUp);
    DDX_Control(IDC_PAGE_DOWN, m_btnPageDown);
    DDX_Control(IDC_EXPEL, m_btnExpel);
    DDX_Control(IDC_BUSINESS, m_btnBusiness);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
    DDX_Control(IDC_HELP, m_btnHelp);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        DDX_Control(kPictureIds[i], m_imgGoods[i]);
        DDX_Control(kPriceIds[i], m_staPrice[i]);
        DDX_Control(kCurrencyIds[i], m_staCurrency[i]);
        DDX_Control(kBuyIds[i], m_btnBuy[i]);
    }
}

void CDlgLongBoothBuy::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE2, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] { PostCmdToMainWnd(UICMD_HELP, static_cast<int>(IDD)); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, IDC_EXPEL, [this] { OnExpel(); });
    PushMsgMap(WM_COMMAND, IDC_BUSINESS, [] {
        if (g_objHero.GetBusinessId() != 0)
            PostCmdToMainWnd(UICMD_SHOW_BOOTH_INVESTMENT, 0);
    });
    for (int i = 0; i < SLOTS; ++i)
        PushMsgMap(WM_COMMAND, kBuyIds[static_cast<std::size_t>(i)], [this, i] { OnBuy(i + 1); });
}

int CDlgLongBoothBuy::OnInitDialog() {
    SetUpOnce();
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&m_staTitle), static_cast<CYvCtrl*>(&m_staPage),
                       static_cast<CYvCtrl*>(&m_staPages), static_cast<CYvCtrl*>(&m_staNumber),
                       static_cast<CYvCtrl*>(&m_btnPageUp), static_cast<CYvCtrl*>(&m_btnPageDown),
                       static_cast<CYvCtrl*>(&m_btnExpel), static_cast<CYvCtrl*>(&m_btnBusiness),
                       static_cast<CYvCtrl*>(&m_btnClose), static_cast<CYvCtrl*>(&m_btnClose2),
                       static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        AddCtrl(&m_imgGoods[i]);
        AddCtrl(&m_staPrice[i]);
        AddCtrl(&m_staCurrency[i], false);
        AddCtrl(&m_btnBuy[i]);
    }
    m_btnExpel.EnableWindow(false);
    m_nPageStart = 0;
    m_staNumber.ShowWindow(0);
    m_btnClose2.ShowWindow(0);
    return 1;
}

CDlgLongBoothBuy::~CDlgLongBoothBuy() {
    LeaveActiveTradeDlg(this);
}

LRESULT CDlgLongBoothBuy::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            // One deal window at a time: the one shown before goes.
            TakeActiveTradeDlg(this);
            boothslots::WriteNumber(m_staNumber, LongBuyViewedBooth().GetKey());
            const LRESULT r = CMainWindow<335, 130>::WindowProc(msg, wParam, lParam);
            Refresh();
            return r;
        }
        m_btnExpel.EnableWindow(false);
        LeaveActiveTradeDlg(this);
    }
    return CMainWindow<335, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgLongBoothBuy::ClearPage() {
    boothslots::ClearGoods(m_imgGoods, m_staPrice);
}

void CDlgLongBoothBuy::FillPage() {
    const CBoothView& view = LongBuyViewedBooth();
    const int n = view.GetEntryAmount();
    const int nPages = n / SLOTS + (n % SLOTS != 0 ? 1 : 0);
    const int nPage = m_nPageStart / SLOTS;
    char sz[32];
    std::snprintf(sz, sizeof sz, "%d", nPage + 1);
    m_staPage.SetWindowTextA(sz);
    if (nPages < LONGBUY_MAX_PAGES)
        std::snprintf(sz, sizeof sz, "%d", nPages > 0 ? nPages : 1);
    else
        std::snprintf(sz, sizeof sz, "%d", LONGBUY_MAX_PAGES);
    m_staPages.SetWindowTextA(sz);
    m_btnPageUp.EnableWindow(m_nPageStart != 0);
    m_btnPageDown.EnableWindow(!(nPage + 1 == nPages || nPage > 2) && nPages > 0);
    for (int k = 0; k < SLOTS; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const int i = m_nPageStart + k;
        if (i >= n) {
            m_staCurrency[slot].SetBackGroundAni(boothslots::CURRENCY_MONEY);
            continue;
        }
        const BoothEntry* pEntry = view.GetEntry(i);
        if (pEntry == nullptr)
            continue;
        if (pEntry->kind == BOOTHENTRY_PHANTLING && pEntry->pPhantling != nullptr) {
            std::snprintf(sz, sizeof sz, "%u",
                          static_cast<unsigned>(pEntry->pPhantling->GetFace()));
            m_imgGoods[slot].SetPicture(sz, 0, false, PICTYPE_LONGBUY_FACE);
        } else if (pEntry->pItem != nullptr) {
            std::snprintf(sz, sizeof sz, "%i", i);
            m_imgGoods[slot].SetPicture(sz, 0, false, PICTYPE_VIEWED_BOOTH);
            m_imgGoods[slot].SetItemQuality(GetItemGrade(*pEntry->pItem));
            m_imgGoods[slot].SetPlusLevel(static_cast<int>(pEntry->pItem->m_dwAddition / 10000));
        } else {
            continue;
        }
        boothslots::WritePrice(m_staPrice[slot], m_staCurrency[slot], *pEntry);
    }
}

void CDlgLongBoothBuy::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CBoothView& view = LongBuyViewedBooth();
    boothslots::WriteNumber(m_staNumber, view.GetKey());
    std::string title = g_objHero.GetBusinessName();
    title += CHero::DataSetText(g_objHero.GetBusinessKind() == LONGBUY_KIND_LEGION
                                    ? TEXT_LONGBUY_LEGION
                                    : TEXT_LONGBUY_PERSONAL);
    m_staTitle.SetWindowTextA(title.c_str());
    // Goods bought away from the last page move the page back.
    while (m_nPageStart >= view.GetEntryAmount() && m_nPageStart > 0)
        m_nPageStart -= SLOTS;
    ClearPage();
    FillPage();
    m_btnExpel.EnableWindow(boothbusiness::HeroOwns());
}

void CDlgLongBoothBuy::OnPageUp() {
    if (m_nPageStart < 1)
        return;
    ClearPage();
    m_nPageStart -= SLOTS;
    FillPage();
}

void CDlgLongBoothBuy::OnPageDown() {
    if (m_nPageStart + SLOTS >= LongBuyViewedBooth().GetEntryAmount())
        return;
    ClearPage();
    m_nPageStart += SLOTS;
    FillPage();
}

void CDlgLongBoothBuy::OnBuy(int k) {
    if (k < 1 || k > SLOTS)
        return;
    boothslots::BuyEntry(LongBuyViewedBooth(), m_nPageStart + k - 1);
}

void CDlgLongBoothBuy::OnExpel() {
    const auto i64Value = static_cast<std::int64_t>(g_objHero.GetBusinessValue());
    bool bShort = false;
    if (g_objHero.GetBusinessKind() == LONGBUY_KIND_PERSONAL)
        bShort = static_cast<std::int64_t>(g_objHero.GetMoney()) < i64Value;
    else if (g_objHero.GetBusinessKind() == LONGBUY_KIND_LEGION)
        bShort = g_objHero.GetSyndicateFunds() < i64Value;
    if (bShort) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_LONGBUY_EXPEL_FUNDS), CHAT_CHANNEL_SYSTEM,
                                CHAT_COLOUR_RED);
        return;
    }
    PostCmdToMainWnd(UICMD_ASK_BOOTH_47, 0);
}

void CDlgLongBoothBuy::OnClose() {
    PostCmdToMainWnd(UICMD_CLOSE_VIEWED_BOOTH, 0);
    ShowDialog(0);
}

int CDlgLongBoothBuy::GetHoverEntry() const {
    return boothslots::HoverEntry(*this, m_imgGoods, m_nPageStart);
}

int CDlgLongBoothBuy::Show() {
    if (!IsWindowVisible())
        return 0;
    boothslots::ShowCurrencies(LongBuyViewedBooth(), m_staCurrency, m_nPageStart);
    const int r = CMainWindow<335, 130>::Show();
    boothslots::DrawNumber(m_staNumber);
    return r;
}
