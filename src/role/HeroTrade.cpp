// The hero's side of the player-to-player trade: the requests it sends and
// what the server's trade records report.
#include "role/Hero.h"

#include "feature/Trade.h"
#include "network/msg/MsgTrade.h"

namespace {

enum : int {
    TRADE_REQUEST = 1,
    TRADE_ADD_ITEM = 6,
    TRADE_ADD_MONEY = 7,
    TRADE_AGREE = 10,
    TRADE_ADD_SECOND = 12,
    TRADE_ADD_PHANTLING = 16,
};

void SendTrade(std::uint32_t dwValue, int nAction) {
    CMsgTrade msg;
    if (msg.Create(dwValue, nAction))
        msg.Send();
}

} // namespace

void CHero::RequestTrade(OBJID idPlayer) {
    if (idPlayer != 0 && idPlayer != GetID())
        SendTrade(idPlayer, TRADE_REQUEST);
}

void CHero::AcceptTradeRequest() {
    if (const OBJID id = GetTrade().GetRequester())
        SendTrade(id, TRADE_ACCEPT);
}

void CHero::RefuseTradeRequest() {
    if (const OBJID id = GetTrade().GetRequester()) {
        SendTrade(id, TRADE_REFUSE);
        GetTrade().SetRequester(0);
    }
}

void CHero::CancelTrade() {
    CTrade& trade = GetTrade();
    // Nothing to call off without a request, a partner or an open trade.
    const OBJID id = trade.GetPartner() ? trade.GetPartner() : trade.GetRequester();
    if (id == 0 && !trade.IsOpen())
        return;
    SendTrade(id, TRADE_CANCEL);
    trade.Reset();
}

void CHero::AddTradeItem(OBJID idItem) {
    SendTrade(idItem, TRADE_ADD_ITEM);
}

void CHero::AddTradeMoney(std::uint32_t dwAmount) {
    SendTrade(dwAmount, TRADE_ADD_MONEY);
}

void CHero::AddTradeSecondCurrency(std::uint32_t dwAmount) {
    SendTrade(dwAmount, TRADE_ADD_SECOND);
}

void CHero::AddTradePhantling(OBJID idPhantling) {
    SendTrade(idPhantling, TRADE_ADD_PHANTLING);
}

void CHero::AgreeTrade() {
    SendTrade(0, TRADE_AGREE);
}

void CHero::OpenTrade(bool bOpen) {
    GetTrade().SetOpen(bOpen);
}

bool CHero::IsTradeOpen() {
    return GetTrade().IsOpen();
}

OBJID CHero::GetTradePartnerId() {
    return GetTrade().GetPartner();
}

void CHero::SetTradePartnerLevel(std::uint32_t dwLevel) {
    GetTrade().SetPartnerLevel(dwLevel);
}

void CHero::OnTradeRequest(OBJID idPlayer) {
    GetTrade().SetRequester(idPlayer);
}

void CHero::OnTradeStart(OBJID idPartner) {
    GetTrade().Start(idPartner);
}

void CHero::OnMyTradeValue(std::uint32_t dwValue) {
    GetTrade().SetMyValue(dwValue);
}

void CHero::OnOtherTradeValue(std::uint32_t dwValue) {
    GetTrade().SetOtherValue(dwValue);
}

void CHero::OnTradeMoney(std::uint32_t dwLow, std::uint32_t dwHigh) {
    GetTrade().SetMoney(dwLow, dwHigh);
}

void CHero::OnTradeSecondCurrency(std::uint32_t dwLow, std::uint32_t dwHigh) {
    GetTrade().SetSecondCurrency(dwLow, dwHigh);
}

void CHero::OnTradeAgreed() {
    GetTrade().SetAgreed();
}

void CHero::OnTradeItemBack(OBJID idItem) {
    GetTrade().AddItemBack(idItem);
}
