// The hero's side of the player-to-player trade: the requests it sends, the
// goods and amounts it offers, and what the server's trade records report.
#include "role/Hero.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/Trade.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgTrade.h"
#include "role/Player.h"
#include "role/RoleBattleView.h"

namespace {

enum : int {
    TRADE_REQUEST = 1,
    TRADE_ADD_ITEM = 6,
    TRADE_ADD_MONEY = 7,
    TRADE_AGREE = 10,
    TRADE_ADD_EMONEY = 12,
    TRADE_ADD_PHANTLING = 16,
};

constexpr std::uint32_t TEXT_TRADE_ASKED = 160407;
constexpr std::uint32_t TEXT_PHANTLING_BUSY = 250058;
constexpr std::uint32_t TEXT_PHANTLING_UNTRADEABLE = 160448;
// The server reads the amount of a money offer as 32 bits.
constexpr std::int64_t kTradeMoneyLimit = 0xFFFFFFFFLL;

bool SendTrade(std::uint32_t dwValue, int nAction) {
    CMsgTrade msg;
    if (!msg.Create(dwValue, nAction))
        return false;
    msg.Send();
    return true;
}

void RedLine(std::uint32_t idText, int nChannel) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), nChannel, CHAT_COLOUR_RED);
}

CPlayer* PlayerInView(OBJID id) {
    return dynamic_cast<CPlayer*>(FindRoleById(id));
}

} // namespace

void CHero::RequestTrade(OBJID idPlayer) {
    CPlayer* pRole = idPlayer != GetID() ? PlayerInView(idPlayer) : nullptr;
    if (pRole == nullptr)
        return;
    SendTrade(idPlayer, TRADE_REQUEST);
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, DataSetText(TEXT_TRADE_ASKED),
                             pRole->GetName());
}

void CHero::AcceptTradeRequest() {
    SendTrade(GetTrade().GetRequester(), TRADE_ACCEPT);
}

void CHero::RefuseTradeRequest() {
    SendTrade(GetTrade().GetRequester(), TRADE_REFUSE);
}

void CHero::CancelTrade() {
    SendTrade(GetID(), TRADE_CANCEL);
}

void CHero::AgreeTrade() {
    SendTrade(GetID(), TRADE_AGREE);
    GetTrade().SetOwnAgreed();
}

void CHero::AddTradeItem(OBJID idItem) {
    CItem* pItem = FindBagItem(idItem);
    // A restricted item is never offered, quietly: the bag shows why.
    if (pItem == nullptr || (pItem->m_ucRestrict & 4) != 0)
        return;
    if (SendTrade(idItem, TRADE_ADD_ITEM))
        GetTrade().AddOwnItem(TakeBagItem(idItem));
    PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
    PostCmdToMainWnd(UICMD_TRADE_MY_ITEMS, 0);
}

void CHero::AddTradePhantling(OBJID idPhantling) {
    CPhantling* pPhantling = GetPhantling(idPhantling);
    if (pPhantling == nullptr)
        return;
    if (pPhantling->m_bMarked != 0 || pPhantling->m_bFollowing != 0) {
        RedLine(TEXT_PHANTLING_BUSY, CHAT_CHANNEL_SYSTEM);
        return;
    }
    if ((pPhantling->GetTypeFlags() & 1) != 0) {
        RedLine(TEXT_PHANTLING_UNTRADEABLE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    if (SendTrade(idPhantling, TRADE_ADD_PHANTLING)) {
        GetTrade().AddOwnPhantling(DelPhantling(idPhantling, false));
        // The row clears the line-up slot; the Phantling is already here.
        PostCmdToMainWnd(UICMD_PHANTLING_REMOVED, static_cast<int>(idPhantling));
    }
    PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
    PostCmdToMainWnd(UICMD_TRADE_MY_ITEMS, 0);
}

void CHero::AddTradePhantlingById() {
    if (m_idTradePhantling != 0 && GetPhantling(m_idTradePhantling) != nullptr)
        AddTradePhantling(m_idTradePhantling);
}

void CHero::AddTradeMoney(std::int64_t i64Amount) {
    // Above 32 bits the server would read less than the purse gives.
    if (i64Amount <= 0 || i64Amount > kTradeMoneyLimit ||
        static_cast<std::uint64_t>(i64Amount) > GetMoney())
        return;
    const auto u64Amount = static_cast<std::uint64_t>(i64Amount);
    if (SendTrade(static_cast<std::uint32_t>(u64Amount), TRADE_ADD_MONEY)) {
        SetMoney(GetMoney() - u64Amount);
        GetTrade().SetOwnMoney(GetTrade().GetOwnMoney() + u64Amount);
    }
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_B, 0);
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_A, 0);
}

void CHero::AddTradeEmoney(std::uint32_t dwAmount) {
    if (dwAmount == 0 || dwAmount > GetEmoney())
        return;
    if (SendTrade(dwAmount, TRADE_ADD_EMONEY)) {
        SetEmoney(GetEmoney() - dwAmount);
        GetTrade().SetOwnEmoney(GetTrade().GetOwnEmoney() + dwAmount);
    }
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_B, 0);
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_A, 0);
}

void CHero::OnTradeRequest(OBJID idRole) {
    CPlayer* pRole = PlayerInView(idRole);
    if (pRole == nullptr)
        return;
    GetTrade().SetRequester(idRole, pRole->GetName());
    PostCmdToMainWnd(UICMD_TRADE_REQUEST, 0);
}

void CHero::OnTradeStart(OBJID idPartner) {
    CTrade& trade = GetTrade();
    // A new trade while one is open: the first one's goods come back.
    if (trade.IsOpen())
        trade.Close(false);
    CPlayer* pPartner = PlayerInView(idPartner);
    if (pPartner == nullptr) {
        CancelTrade();
        return;
    }
    trade.Begin(idPartner, pPartner->GetName(), static_cast<int>(pPartner->GetLevel()));
    PostCmdToMainWnd(UICMD_TRADE_OPEN, 0);
}

void CHero::EndTrade(bool bDone) {
    // The trade is closed before the window hears of it: a cancel tells
    // whether a trade was still running, for its "called off" line.
    const bool bWasOpen = GetTrade().IsOpen();
    GetTrade().Close(bDone);
    if (bDone) {
        PostCmdToMainWnd(UICMD_TRADE_CLOSED_BY_OTHER, 0);
        if (RoleBattleView().IsActive())
            RoleBattleView().UpdateHeroPhantlings();
    } else {
        PostCmdToMainWnd(UICMD_TRADE_CLOSED, bWasOpen ? 1 : 0);
    }
}

void CHero::OnOtherTradeMoney(std::uint32_t dwValue) {
    CTrade& trade = GetTrade();
    if (dwValue == trade.GetPartnerMoney())
        return;
    trade.SetPartnerMoney(dwValue);
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
    PostCmdToMainWnd(UICMD_TRADE_OTHER_CONFIRMED, 0);
}

void CHero::OnOtherTradeEmoney(std::uint32_t dwValue) {
    CTrade& trade = GetTrade();
    if (dwValue == trade.GetPartnerEmoney())
        return;
    trade.SetPartnerEmoney(dwValue);
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
    PostCmdToMainWnd(UICMD_TRADE_OTHER_CONFIRMED, 0);
}

void CHero::OnMyTradeMoney(std::uint64_t u64Value) {
    if (u64Value == GetTrade().GetOwnMoney())
        return;
    GetTrade().SetOwnMoney(u64Value);
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_B, 0);
}

void CHero::OnMyTradeEmoney(std::uint32_t dwValue) {
    if (GetTrade().GetOwnEmoney() == dwValue)
        return;
    GetTrade().SetOwnEmoney(dwValue);
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_B, 0);
}

void CHero::OnTradeAgreed() {
    GetTrade().SetPartnerAgreed();
    PostCmdToMainWnd(UICMD_TRADE_OTHER_LOCKED, 0);
}

void CHero::OnTradeItemBack(OBJID idItem) {
    GetTrade().ReturnOwnItem(idItem);
    PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
    PostCmdToMainWnd(UICMD_TRADE_MY_ITEMS, 0);
}

void CHero::OnOtherTradeItem(std::unique_ptr<CItem> pItem) {
    if (!pItem)
        return;
    GetTrade().AddPartnerItem(std::move(pItem));
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
}

void CHero::OnOtherTradePhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (!pPhantling)
        return;
    GetTrade().AddPartnerPhantling(std::move(pPhantling));
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
}

bool CHero::IsTrading() {
    return GetTrade().IsOpen();
}

int CHero::GetMyTradeAmount() {
    return GetTrade().GetOwnAmount();
}

int CHero::GetOtherTradeAmount() {
    return GetTrade().GetPartnerAmount();
}

const BoothEntry* CHero::GetMyTradeEntry(int nIndex) {
    return GetTrade().GetOwnEntry(nIndex);
}

const BoothEntry* CHero::GetOtherTradeEntry(int nIndex) {
    return GetTrade().GetPartnerEntry(nIndex);
}

std::uint32_t CHero::GetOtherTradeMoney() {
    return GetTrade().GetPartnerMoney();
}

std::uint32_t CHero::GetOtherTradeEmoney() {
    return GetTrade().GetPartnerEmoney();
}

OBJID CHero::GetTradePartnerId() {
    return GetTrade().GetPartner();
}

const char* CHero::GetTradePartnerName() {
    return GetTrade().GetPartnerName();
}

int CHero::GetTradePartnerLevel() {
    return GetTrade().GetPartnerLevel();
}

void CHero::SetTradePartnerLevel(std::uint32_t dwLevel) {
    GetTrade().SetPartnerLevel(static_cast<int>(dwLevel));
}

const char* CHero::GetTradeRequesterName() {
    return GetTrade().GetRequesterName();
}

void CHero::DelMyTradeEntry(int nIndex) {
    GetTrade().DelOwnEntry(nIndex);
}
