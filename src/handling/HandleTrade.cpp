// The player economy's records: the trade, the booth and the rented booth's
// business.
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <string>

namespace {

// Applies trade, booth and rent records to the hero's trade, own booth, booth views and business
// data, then tells the windows by posted commands. Trade records pass a check for order before
// they are dispatched. Booth records are matched by booth id, number or both against the own
// booth, the ordinary view (0) and the long-term view (1), and one record may change more than one
// of them. Rent answers become chat lines or a further request, and business figures are stored on
// the hero.
constexpr int ROLEKIND_RENTED_BOOTH = 111;

constexpr std::uint32_t TEXT_BOOTH_NOTICE = 251098;
constexpr std::uint32_t TEXT_RENT_250170 = 250170;
constexpr std::uint32_t TEXT_RENT_250171 = 250171;
constexpr std::uint32_t TEXT_RENT_251425 = 251425;

// The text found by its id is the format string, so the arguments must fit its placeholders.
template <class... A> void EconomyLineF(std::uint32_t idText, const A&... args) {
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(idText), args...);
}

void EconomyLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
}

// Window commands carry an int, so a booth number above 0x7FFFFFFF arrives there as a negative
// value.
int TradeArg(std::uint32_t v) {
    return static_cast<int>(v);
}

// Goods are items or phantlings, and each has a plain and a second kind. This test and the next
// pick the type of goods, while IsSecondKind tells the two forms apart.
bool IsItemKind(std::uint32_t k) {
    return k == BOOTHKIND_ITEM || k == BOOTHKIND_ITEM_SECOND;
}

bool IsPhantlingKind(std::uint32_t k) {
    return k == BOOTHKIND_PHANTLING || k == BOOTHKIND_PHANTLING_SECOND;
}

bool IsSecondKind(std::uint32_t k) {
    return k == BOOTHKIND_ITEM_SECOND || k == BOOTHKIND_PHANTLING_SECOND;
}

// The record goes out only when Create succeeds; a failure is not reported to the caller.
void SendBoothRent(std::uint32_t idBusiness, int nAction) {
    CMsgBoothRent msg;
    if (msg.Create(idBusiness, nAction, 0, 0))
        msg.Send();
}

} // namespace

namespace {

// Answers that belong to an open trade (its end, amounts, agreement, goods
// handed back): without one they are out of order.
bool IsInTradeAction(int nAction) {
    // Actions 1 and 3 are absent because they come before a trade is open; RefusedTrade checks
    // them against the hero's id instead.
    switch (nAction) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
        return true;
    default:
        return false;
    }
}

// A trade record out of order (an answer with no trade open, a request or
// start naming the hero itself) is refused with a log line and changes
// nothing: a server must not make the hero trade with itself, or hand it a
// trade's goods that were never offered.
bool RefusedTrade(int nAction, std::uint32_t dwValue) {
    const char* pszWhy = nullptr;
    // Only the first reason that applies is logged. Action 8 with no trade open gives "no trade is
    // open", and action 3 carrying the hero's id gives "it names the hero".
    if (IsInTradeAction(nAction) && !g_objHero.IsTrading())
        pszWhy = "no trade is open";
    else if ((nAction == 1 || nAction == 3) && dwValue == g_objHero.GetID())
        pszWhy = "it names the hero";
    if (pszWhy == nullptr)
        return false;
    LogMsg("CMsgTrade: action %d (value %u) refused: %s", nAction, static_cast<unsigned>(dwValue),
           pszWhy);
    return true;
}

} // namespace

void HandleTrade(const CMsgTrade& msg) {
    const std::uint32_t dwValue = msg.GetValue();
    // A refused record returns here, so it does not cause the item refresh at the end either.
    if (RefusedTrade(msg.GetAction(), dwValue))
        return;
    switch (msg.GetAction()) {
    case 1:
        g_objHero.OnTradeRequest(dwValue);
        break;
    case 3:
        g_objHero.OnTradeStart(dwValue);
        break;
    case 4:
        g_objHero.EndTrade(true);
        break;
    case 5:
        g_objHero.EndTrade(false);
        break;
    case 8:
        g_objHero.OnOtherTradeMoney(dwValue);
        break;
    case 9:
        // The hero's own amount has 64 bits in two halves: high 1 and low 5 give 4294967301. The
        // cast must come before the shift, or the high half would be lost. The other side's amount
        // is taken from the low value alone.
        g_objHero.OnMyTradeMoney(static_cast<std::uint64_t>(msg.GetValueHigh()) << 32 | dwValue);
        break;
    case 10:
        g_objHero.OnTradeAgreed();
        break;
    case 11:
        g_objHero.OnTradeItemBack(dwValue);
        break;
    case 13:
        g_objHero.OnOtherTradeEmoney(dwValue);
        break;
    case 14:
        g_objHero.OnMyTradeEmoney(dwValue);
        break;
    default:
        break;
    }
    // This is posted for each record that was not refused, even one whose action is not listed
    // above.
    PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
}

namespace {

// A record concerns the ordinary view when both its booth id and its number
// are the view's; the long-term view is known by its number alone.
bool MatchesView(const CBoothView& view, const SMsgBooth& rec) {
    return view.IsOpen() && view.GetId() == rec.idBooth && view.GetKey() == rec.dwKey;
}

bool MatchesLongView(const CBoothView& view, const SMsgBooth& rec) {
    return view.IsOpen() && view.GetKey() == rec.dwKey;
}

void BoothRemovedFrom(CBoothView& view, const SMsgBooth& rec) {
    if (IsItemKind(rec.dwKind))
        view.DelItem(rec.idEntry);
    else if (IsPhantlingKind(rec.dwKind))
        view.DelPhantling(rec.idEntry);
}

void BoothRemoved(const SMsgBooth& rec) {
    CBooth& own = g_objHero.GetBooth();
    CBoothView& view1 = g_objHero.GetBoothView(0);
    CBoothView& view2 = g_objHero.GetBoothView(1);
    // The id and the number must both match, so a late record for an earlier opening of the same
    // booth does not touch the present one.
    if (own.IsOpen() && own.GetId() == rec.idBooth && own.GetKey() == rec.dwKey) {
        if (IsItemKind(rec.dwKind))
            own.DelItem(rec.idEntry, 0);
        else if (IsPhantlingKind(rec.dwKind))
            own.DelPhantling(rec.idEntry, 0);
    } else if (MatchesView(view1, rec)) {
        BoothRemovedFrom(view1, rec);
    }
    // The long-term view is tested apart from the chain above, because the same entry may be shown
    // there as well.
    if (MatchesLongView(view2, rec))
        BoothRemovedFrom(view2, rec);
}

void BoothPrices(CBoothView& view, const SMsgBooth& rec) {
    // The views take the price as two 32-bit halves: 0x0000000100000005 becomes low 5 and high 1.
    const auto dwLow = static_cast<std::uint32_t>(rec.u64Price);
    const auto dwHigh = static_cast<std::uint32_t>(rec.u64Price >> 32);
    if (IsItemKind(rec.dwKind))
        view.SetItemPrice(rec.idEntry, dwLow, dwHigh, IsSecondKind(rec.dwKind));
    else if (IsPhantlingKind(rec.dwKind))
        view.SetPhantlingPrice(rec.idEntry, dwLow, dwHigh, IsSecondKind(rec.dwKind));
}

void BoothSold(CBoothView& view, const SMsgBooth& rec) {
    // In a sale this shared field holds the buyer's id, which tells the view whether the hero made
    // the purchase.
    const bool bMine = rec.dwBuyerOrHours == g_objHero.GetID();
    if (IsItemKind(rec.dwKind))
        view.OnItemSold(rec.idEntry, bMine);
    else if (IsPhantlingKind(rec.dwKind))
        view.OnPhantlingSold(rec.idEntry, bMine);
}

} // namespace

void HandleBooth(const CMsgBooth& msg) {
    const SMsgBooth rec = msg.Info();
    CBooth& own = g_objHero.GetBooth();
    CBoothView& view1 = g_objHero.GetBoothView(0);
    CBoothView& view2 = g_objHero.GetBoothView(1);
    const auto priceLow = static_cast<std::uint32_t>(rec.u64Price);
    const auto priceHigh = static_cast<std::uint32_t>(rec.u64Price >> 32);
    switch (rec.ucAction) {
    case BOOTHACT_OPEN: {
        own.Open(rec.idBooth, rec.dwKey, 0);
        // The booth id is also the id of a role. A rented booth gets its own buttons and a further
        // rent request; a role that is not found is treated as an ordinary stall.
        CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idBooth, 0);
        if (pRole != nullptr && pRole->GetRoleKind() == ROLEKIND_RENTED_BOOTH) {
            PostCmdToMainWnd(UICMD_BOOTH_BUTTONS_RENTED, 1);
            SendBoothRent(rec.idBooth, 2);
        } else {
            PostCmdToMainWnd(UICMD_BOOTH_BUTTONS_STALL, 1);
        }
        break;
    }
    case BOOTHACT_CLOSED:
        // Closing goes by the booth id alone, without the number. The view is cleared at once, but
        // for the own booth only a command is posted.
        if (view1.IsOpen() && view1.GetId() == rec.idBooth) {
            view1.Clear();
            PostCmdToMainWnd(UICMD_VIEWED_BOOTH_CLOSE, 0);
        }
        if (own.IsOpen() && own.GetId() == rec.idBooth)
            PostCmdToMainWnd(UICMD_BOOTH_CLOSED, 0);
        // The role whose cry is removed is named by the entry field here, not by the booth field.
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idEntry, 0))
            pRole->SetBoothCry("");
        break;
    case BOOTHACT_ADDED:
        if (IsItemKind(rec.dwKind))
            own.AddItem(rec.idEntry, priceLow, priceHigh, 0, IsSecondKind(rec.dwKind) ? 1 : 0);
        else if (IsPhantlingKind(rec.dwKind))
            own.AddPhantling(rec.idEntry, priceLow, priceHigh, 0, IsSecondKind(rec.dwKind) ? 1 : 0);
        // While a timer is set, each addition is answered with an echo that carries the own
        // booth's id and number.
        if (own.HasTimer()) {
            CMsgBooth echo;
            if (echo.Create(BOOTHACT_TIMER_ECHO, own.GetId(), 0, 0, 0, 0, 0, 1, own.GetKey()))
                echo.Send();
        }
        break;
    case BOOTHACT_REMOVED:
        BoothRemoved(rec);
        break;
    case BOOTHACT_OPENED:
        // A booth without a number cannot be matched by later records, so number 0 is ignored.
        if (rec.dwKey == 0)
            break;
        // The open view takes over the new number; without it MatchesView would reject the price
        // and removal records that follow.
        if (view1.IsOpen() && view1.GetId() == rec.idBooth)
            view1.SetKey(rec.dwKey);
        // Flag 1 means the record brings a name, and only then is the long-term view opened. It is
        // opened before its title and term are set.
        if (rec.ucFlag == 1) {
            // A name: 31 bytes at most.
            char szName[32];
            msg.GetString(0, szName, sizeof szName);
            view2.Open(rec.idBooth, rec.dwKey);
            view2.SetTitle(szName);
            view2.SetLongTerm(true);
        }
        PostCmdToMainWnd(UICMD_BOOTH_VIEW_CHANGED, TradeArg(rec.dwKey));
        break;
    case BOOTHACT_VIEW:
        // Both views are tested independently, so one record can update the prices in each.
        if (MatchesView(view1, rec))
            BoothPrices(view1, rec);
        if (MatchesLongView(view2, rec))
            BoothPrices(view2, rec);
        break;
    case BOOTHACT_SOLD:
        // The own booth is recognised by a non-zero id rather than by being open, so a sale still
        // counts when IsOpen is false.
        if (own.GetId() != 0 && own.GetId() == rec.idBooth) {
            if (IsItemKind(rec.dwKind))
                own.OnItemSold(rec.idEntry, static_cast<int>(rec.dwKind), priceLow, priceHigh);
            else if (IsPhantlingKind(rec.dwKind))
                own.OnPhantlingSold(rec.idEntry, static_cast<int>(rec.dwKind), priceLow, priceHigh);
        } else if (view1.IsOpen() && view1.GetId() == rec.idBooth) {
            BoothSold(view1, rec);
        }
        if (MatchesLongView(view2, rec))
            BoothSold(view2, rec);
        break;
    case BOOTHACT_TIMER:
        // Here the shared field holds the timer's hours, not a buyer.
        own.SetTimer(static_cast<int>(rec.dwBuyerOrHours));
        PostCmdToMainWnd(UICMD_OWN_BOOTH_CHANGED, TradeArg(rec.dwKey));
        break;
    case BOOTHACT_TIMER_OFF:
        own.ClearTimer();
        PostCmdToMainWnd(UICMD_OWN_BOOTH_CHANGED, TradeArg(rec.dwKey));
        break;
    case BOOTHACT_NOTICE:
        if (rec.ucFlag == 1) {
            // A name: 31 bytes at most.
            char szText[32];
            msg.GetString(0, szText, sizeof szText);
            EconomyLineF(TEXT_BOOTH_NOTICE, szText);
        }
        break;
    default:
        break;
    }
}

void HandleBoothRent(const CMsgBoothRent& msg) {
    switch (msg.GetAction()) {
    case 9:
        EconomyLine(TEXT_RENT_250171);
        break;
    case 10:
        EconomyLine(TEXT_RENT_250170);
        break;
    case 13:
    case 14:
        EconomyLine(TEXT_RENT_251425);
        break;
    case 15:
        // The request is sent only if the answer concerns the business the hero holds now.
        if (msg.GetBusinessId() == g_objHero.GetBusinessId())
            SendBoothRent(msg.GetBusinessId(), 1);
        break;
    default:
        break;
    }
}

void HandleBusinessInfo(const CMsgBusinessInfo& msg) {
    char szName[256];
    msg.GetText(szName, sizeof szName);
    // The numbers are places in the record, and they are not passed in rising order: 48 comes
    // before 40. Keep each one with its parameter and its width.
    g_objHero.SetBusinessInfo(msg.GetU32(4), msg.GetU32(12), msg.GetU32(16), msg.GetU64(24),
                              msg.GetU64(32), msg.GetU64(48), msg.GetU32(40), msg.GetWord(),
                              szName);
    PostCmdToMainWnd(UICMD_BOOTH_BUSINESS_INFO, 0);
}

// The figures of another business than the one held are late: dropped.
void HandleBoothBusiness(const CMsgBoothBusiness& msg) {
    if (msg.GetU32(4) != g_objHero.GetBusinessId())
        return;
    // The value at 16 is passed before the one at 8; both are 64 bits wide, so the compiler would
    // not notice an exchange.
    g_objHero.SetBusinessIncome(msg.GetU64(16), msg.GetU64(8));
    PostCmdToMainWnd(UICMD_BOOTH_INCOME_REFRESH, 0);
}

// A request only; the server's echo changes nothing.
void HandleQueryOther(const CMsgQueryOther& /*msg*/) {}
