/*
 * Adds a title, an expel button and a business button to the shared viewed-booth window, whose
 * base class carries the goods. Expelling starts disabled, follows ownership on each visible
 * Refresh and is disabled again on hiding, so the next showing does not begin with the state the
 * last booth left.
 */
#include "ui/trade/DlgLongBoothBuy.h"

#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

#include <string>

namespace {

constexpr std::uint32_t TEXT_LONGBUY_EXPEL_FUNDS = 250173;
constexpr std::uint16_t LONGBUY_KIND_PERSONAL = 1;
constexpr std::uint16_t LONGBUY_KIND_LEGION = 2;

} // namespace

void CDlgLongBoothBuy::DoDataExchange() {
    BindViewedControls();
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_EXPEL, m_btnExpel);
    DDX_Control(IDC_BUSINESS, m_btnBusiness);
}

void CDlgLongBoothBuy::MessageMap() {
    MapViewedControls();
    PushMsgMap(WM_COMMAND, IDC_EXPEL, [this] { OnExpel(); });
    PushMsgMap(WM_COMMAND, IDC_BUSINESS, [] {
        // A hero without a business has no investment to show, so the press is dropped.
        if (g_objHero.GetBusinessId() != 0)
            PostCmdToMainWnd(UICMD_SHOW_BOOTH_INVESTMENT, 0);
    });
}

int CDlgLongBoothBuy::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staTitle, m_goods.m_staPage, m_goods.m_staPages, m_goods.m_staNumber,
             m_goods.m_btnPageUp, m_goods.m_btnPageDown, m_btnExpel, m_btnBusiness, m_btnClose,
             m_btnClose2, m_btnHelp);
    m_goods.AddSlots(*this);
    m_btnExpel.EnableWindow(false);
    InitViewedControls();
    return 1;
}

void CDlgLongBoothBuy::OnHidden() {
    m_btnExpel.EnableWindow(false);
    CViewedBoothWindow<IDD_CDlgLongBoothBuy>::OnHidden();
}

void CDlgLongBoothBuy::Refresh() {
    CViewedBoothWindow<IDD_CDlgLongBoothBuy>::Refresh();
    if (!IsWindowVisible())
        return;
    m_staTitle.SetWindowTextA(boothbusiness::TitleText().c_str());
    m_btnExpel.EnableWindow(boothbusiness::HeroOwns());
}

void CDlgLongBoothBuy::OnExpel() {
    const auto i64Value = static_cast<std::int64_t>(g_objHero.GetBusinessValue());
    bool bShort = false;
    // Kind 1 is measured against the hero's money and kind 2 against the syndicate funds; another
    // kind leaves bShort false and goes on to the post. Holding exactly the value is enough: with
    // 500 due, 499 is short and 500 is not.
    if (g_objHero.GetBusinessKind() == LONGBUY_KIND_PERSONAL)
        bShort = static_cast<std::int64_t>(g_objHero.GetMoney()) < i64Value;
    else if (g_objHero.GetBusinessKind() == LONGBUY_KIND_LEGION)
        bShort = g_objHero.GetSyndicateFunds() < i64Value;
    if (bShort) {
        boothbusiness::RedLine(TEXT_LONGBUY_EXPEL_FUNDS, CHAT_CHANNEL_SYSTEM);
        return;
    }
    PostCmdToMainWnd(UICMD_ASK_BOOTH_47, 0);
}
