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

// Action codes of the trade record. The value sent with each depends on the action: a player's id,
// the id of the goods, or an amount to add.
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

// Sets one of the trade's sums when the server's differs from it; true when
// it changed (the windows are told then only).
template <class T, class V>
bool ChangeSum(CTrade& trade, T (CTrade::*get)() const, void (CTrade::*set)(T), V value) {
    // An equal value ends here without a window command. If AddTradeMoney has booked 500 and the
    // server then reports 500, the windows are not told a second time.
    if ((trade.*get)() == value)
        return false;
    (trade.*set)(value);
    return true;
}

// The trade window shows the other side's sums with its goods.
void PostOtherSumChanged() {
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
    PostCmdToMainWnd(UICMD_TRADE_OTHER_CONFIRMED, 0);
}

// True means the record was built and handed to Send, not that the server accepted it. The offers
// below move goods or money only on true, so a record that can't be built leaves the hero's
// belongings where they are.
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

// Null both for an id that finds no role and for a role that is not a player, so callers need one
// test for the two cases.
CPlayer* PlayerInView(OBJID id) {
    return dynamic_cast<CPlayer*>(FindRoleById(id));
}

} // namespace

// The hero's own id and players out of view are dropped quietly. The role is needed beyond the
// check, as its name goes into the hint line.
void CHeroTrade::RequestTrade(OBJID idPlayer) {
    CPlayer* pRole = idPlayer != Self().GetID() ? PlayerInView(idPlayer) : nullptr;
    if (pRole == nullptr)
        return;
    SendTrade(idPlayer, TRADE_REQUEST);
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, CHero::DataSetText(TEXT_TRADE_ASKED),
                             pRole->GetName());
}

// Answers the player stored by the last OnTradeRequest. No trade is opened here; OnTradeStart does
// that when the server reports it.
void CHeroTrade::AcceptTradeRequest() {
    SendTrade(Self().GetTrade().GetRequester(), TRADE_ACCEPT);
}

void CHeroTrade::RefuseTradeRequest() {
    SendTrade(Self().GetTrade().GetRequester(), TRADE_REFUSE);
}

// Sends the request and leaves the local trade as it is; the offered goods stay in it until
// EndTrade closes it.
void CHeroTrade::CancelTrade() {
    SendTrade(Self().GetID(), TRADE_CANCEL);
}

// The own side is marked as agreed at once, without waiting for an answer. The partner's mark
// comes separately, through OnTradeAgreed.
void CHeroTrade::AgreeTrade() {
    SendTrade(Self().GetID(), TRADE_AGREE);
    Self().GetTrade().SetOwnAgreed();
}

void CHeroTrade::AddTradeItem(OBJID idItem) {
    CItem* pItem = Self().FindBagItem(idItem);
    // A restricted item is never offered, quietly: the bag shows why.
    if (pItem == nullptr || (pItem->m_ucRestrict & 4) != 0)
        return;
    // The item leaves the bag only after the record is sent, and goes straight from the bag into
    // the trade, so it is held in one place at a time. OnTradeItemBack is the way back for a
    // single item.
    if (SendTrade(idItem, TRADE_ADD_ITEM))
        Self().GetTrade().AddOwnItem(Self().TakeBagItem(idItem));
    PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
    PostCmdToMainWnd(UICMD_TRADE_MY_ITEMS, 0);
}

void CHeroTrade::AddTradePhantling(OBJID idPhantling) {
    CPhantling* pPhantling = Self().GetPhantling(idPhantling);
    if (pPhantling == nullptr)
        return;
    // These two marks are states of this one Phantling, so the same Phantling may be offered once
    // they are cleared.
    if (pPhantling->m_bMarked != 0 || pPhantling->m_bFollowing != 0) {
        RedLine(TEXT_PHANTLING_BUSY, CHAT_CHANNEL_SYSTEM);
        return;
    }
    // This flag belongs to the Phantling's type and bars the offer whatever state the Phantling is
    // in.
    if ((pPhantling->GetTypeFlags() & 1) != 0) {
        RedLine(TEXT_PHANTLING_UNTRADEABLE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    if (SendTrade(idPhantling, TRADE_ADD_PHANTLING)) {
        Self().GetTrade().AddOwnPhantling(Self().DelPhantling(idPhantling, false));
        // The row clears the line-up slot; the Phantling is already here.
        PostCmdToMainWnd(UICMD_PHANTLING_REMOVED, static_cast<int>(idPhantling));
    }
    PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
    PostCmdToMainWnd(UICMD_TRADE_MY_ITEMS, 0);
}

// The Phantling can have left the hero between the window's question and the player's answer, so
// the stored id is looked up again. An id of 0 means that none was chosen.
void CHeroTrade::AddTradePhantlingById() {
    if (m_idTradePhantling != 0 && Self().GetPhantling(m_idTradePhantling) != nullptr)
        AddTradePhantling(m_idTradePhantling);
}

void CHeroTrade::AddTradeMoney(std::int64_t i64Amount) {
    // Above 32 bits the server would read less than the purse gives.
    if (i64Amount <= 0 || i64Amount > kTradeMoneyLimit ||
        static_cast<std::uint64_t>(i64Amount) > Self().GetMoney())
        return;
    const auto u64Amount = static_cast<std::uint64_t>(i64Amount);
    // The cast keeps the full amount because the limit was tested above. Without that test
    // 4294967296 would be sent as 0 while the purse still lost all of it.
    if (SendTrade(static_cast<std::uint32_t>(u64Amount), TRADE_ADD_MONEY)) {
        // The amount is an addition to the offer, not its new total. With 1000 in the purse and
        // 200 offered, adding 300 leaves 700 and an offer of 500.
        Self().SetMoney(Self().GetMoney() - u64Amount);
        Self().GetTrade().SetOwnMoney(Self().GetTrade().GetOwnMoney() + u64Amount);
    }
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_B, 0);
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_A, 0);
}

// The amount is unsigned and already 32 bits wide, so zero and the hero's balance are the only
// bounds to test, unlike in AddTradeMoney.
void CHeroTrade::AddTradeEmoney(std::uint32_t dwAmount) {
    if (dwAmount == 0 || dwAmount > Self().GetEmoney())
        return;
    if (SendTrade(dwAmount, TRADE_ADD_EMONEY)) {
        Self().SetEmoney(Self().GetEmoney() - dwAmount);
        Self().GetTrade().SetOwnEmoney(Self().GetTrade().GetOwnEmoney() + dwAmount);
    }
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_B, 0);
    PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_A, 0);
}

// A request from a player out of view is dropped without a window or an answer. Otherwise the id
// is kept for AcceptTradeRequest and RefuseTradeRequest.
void CHeroTrade::OnTradeRequest(OBJID idRole) {
    CPlayer* pRole = PlayerInView(idRole);
    if (pRole == nullptr)
        return;
    Self().GetTrade().SetRequester(idRole, pRole->GetName());
    PostCmdToMainWnd(UICMD_TRADE_REQUEST, 0);
}

void CHeroTrade::OnTradeStart(OBJID idPartner) {
    CTrade& trade = Self().GetTrade();
    // A new trade while one is open: the first one's goods come back.
    if (trade.IsOpen())
        trade.Close(false);
    // Begin needs the partner's name and level from the role. Without the role the server is asked
    // to cancel, and no trade is open locally, since an earlier one was closed above.
    CPlayer* pPartner = PlayerInView(idPartner);
    if (pPartner == nullptr) {
        CancelTrade();
        return;
    }
    trade.Begin(idPartner, pPartner->GetName(), static_cast<int>(pPartner->GetLevel()));
    PostCmdToMainWnd(UICMD_TRADE_OPEN, 0);
}

void CHeroTrade::EndTrade(bool bDone) {
    // The trade is closed before the window hears of it: a cancel tells
    // whether a trade was still running, for its "called off" line.
    const bool bWasOpen = Self().GetTrade().IsOpen();
    // Close resets what IsOpen reports, so the flag above has to be read first. A cancel that
    // arrives with no trade open posts 0 instead of 1.
    Self().GetTrade().Close(bDone);
    if (bDone) {
        PostCmdToMainWnd(UICMD_TRADE_CLOSED_BY_OTHER, 0);
        // Phantlings can be among the exchanged goods, so an active battle view has to refresh the
        // hero's after a completed trade.
        if (RoleBattleView().IsActive())
            RoleBattleView().UpdateHeroPhantlings();
    } else {
        PostCmdToMainWnd(UICMD_TRADE_CLOSED, bWasOpen ? 1 : 0);
    }
}

void CHeroTrade::OnOtherTradeMoney(std::uint32_t dwValue) {
    if (ChangeSum(Self().GetTrade(), &CTrade::GetPartnerMoney, &CTrade::SetPartnerMoney, dwValue))
        PostOtherSumChanged();
}

void CHeroTrade::OnOtherTradeEmoney(std::uint32_t dwValue) {
    if (ChangeSum(Self().GetTrade(), &CTrade::GetPartnerEmoney, &CTrade::SetPartnerEmoney, dwValue))
        PostOtherSumChanged();
}

// The server's figure is the whole sum of the own side and replaces the booked one. The purse is
// not touched here; AddTradeMoney has already taken the amount from it.
void CHeroTrade::OnMyTradeMoney(std::uint64_t u64Value) {
    if (ChangeSum(Self().GetTrade(), &CTrade::GetOwnMoney, &CTrade::SetOwnMoney, u64Value))
        PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_B, 0);
}

void CHeroTrade::OnMyTradeEmoney(std::uint32_t dwValue) {
    if (ChangeSum(Self().GetTrade(), &CTrade::GetOwnEmoney, &CTrade::SetOwnEmoney, dwValue))
        PostCmdToMainWnd(UICMD_TRADE_MONEY_CHANGED_B, 0);
}

void CHeroTrade::OnTradeAgreed() {
    Self().GetTrade().SetPartnerAgreed();
    PostCmdToMainWnd(UICMD_TRADE_OTHER_LOCKED, 0);
}

void CHeroTrade::OnTradeItemBack(OBJID idItem) {
    Self().GetTrade().ReturnOwnItem(idItem);
    PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
    PostCmdToMainWnd(UICMD_TRADE_MY_ITEMS, 0);
}

// Takes ownership of the item and passes it on to the trade; a null pointer changes nothing and
// posts nothing.
void CHeroTrade::OnOtherTradeItem(std::unique_ptr<CItem> pItem) {
    if (!pItem)
        return;
    Self().GetTrade().AddPartnerItem(std::move(pItem));
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
}

void CHeroTrade::OnOtherTradePhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (!pPhantling)
        return;
    Self().GetTrade().AddPartnerPhantling(std::move(pPhantling));
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
}

// This and the readers below forward to the hero's CTrade. The part keeps no copy of the trade's
// state, so a Begin or Close shows in them at once.
bool CHeroTrade::IsTrading() {
    return Self().GetTrade().IsOpen();
}

int CHeroTrade::GetMyTradeAmount() {
    return Self().GetTrade().GetOwnAmount();
}

int CHeroTrade::GetOtherTradeAmount() {
    return Self().GetTrade().GetPartnerAmount();
}

const BoothEntry* CHeroTrade::GetMyTradeEntry(int nIndex) {
    return Self().GetTrade().GetOwnEntry(nIndex);
}

const BoothEntry* CHeroTrade::GetOtherTradeEntry(int nIndex) {
    return Self().GetTrade().GetPartnerEntry(nIndex);
}

std::uint32_t CHeroTrade::GetOtherTradeMoney() {
    return Self().GetTrade().GetPartnerMoney();
}

std::uint32_t CHeroTrade::GetOtherTradeEmoney() {
    return Self().GetTrade().GetPartnerEmoney();
}

OBJID CHeroTrade::GetTradePartnerId() {
    return Self().GetTrade().GetPartner();
}

const char* CHeroTrade::GetTradePartnerName() {
    return Self().GetTrade().GetPartnerName();
}

int CHeroTrade::GetTradePartnerLevel() {
    return Self().GetTrade().GetPartnerLevel();
}

// Overwrites the level that OnTradeStart took from the partner's role.
void CHeroTrade::SetTradePartnerLevel(std::uint32_t dwLevel) {
    Self().GetTrade().SetPartnerLevel(static_cast<int>(dwLevel));
}

const char* CHeroTrade::GetTradeRequesterName() {
    return Self().GetTrade().GetRequesterName();
}

// Posts no window command, so a caller that wants the list redrawn has to tell the window itself.
void CHeroTrade::DelMyTradeEntry(int nIndex) {
    Self().GetTrade().DelOwnEntry(nIndex);
}
