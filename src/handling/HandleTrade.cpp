// The player economy's records: the trade, the booth and the rented booth's
// business, the auction and the new auction.
#include "feature/Auction.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/NewAuction.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <string>

namespace {

constexpr int ROLEKIND_RENTED_BOOTH = 111;

constexpr std::uint32_t TEXT_BOOTH_NOTICE = 251098;
constexpr std::uint32_t TEXT_RENT_250170 = 250170;
constexpr std::uint32_t TEXT_RENT_250171 = 250171;
constexpr std::uint32_t TEXT_RENT_251425 = 251425;
constexpr std::uint32_t TEXT_AUCTION_VALUE = 250112;
constexpr std::uint32_t TEXT_AUCTION_SOLD = 251077;
constexpr std::uint32_t TEXT_AUCTION_WON = 251078;
constexpr std::uint32_t TEXT_AUCTION_CRY = 251073;
constexpr std::uint32_t TEXT_AUCTION_TIME = 251072;
constexpr std::uint32_t TEXT_AUCTION_NONE = 251135;

template <class... A> void EconomyLineF(std::uint32_t idText, const A&... args) {
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(idText), args...);
}

void EconomyLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
}

int Arg(std::uint32_t v) {
    return static_cast<int>(v);
}

bool IsItemKind(std::uint32_t k) {
    return k == BOOTHKIND_ITEM || k == BOOTHKIND_ITEM_SECOND;
}

bool IsPhantlingKind(std::uint32_t k) {
    return k == BOOTHKIND_PHANTLING || k == BOOTHKIND_PHANTLING_SECOND;
}

bool IsSecondKind(std::uint32_t k) {
    return k == BOOTHKIND_ITEM_SECOND || k == BOOTHKIND_PHANTLING_SECOND;
}

void SendBoothRent(std::uint32_t idBusiness, int nAction) {
    CMsgBoothRent msg;
    if (msg.Create(idBusiness, nAction, 0, 0))
        msg.Send();
}

} // namespace

void HandleTrade(const CMsgTrade& msg) {
    const std::uint32_t dwValue = msg.GetValue();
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
    if (own.IsOpen() && own.GetId() == rec.idBooth && own.GetKey() == rec.dwKey) {
        if (IsItemKind(rec.dwKind))
            own.DelItem(rec.idEntry, 0);
        else if (IsPhantlingKind(rec.dwKind))
            own.DelPhantling(rec.idEntry, 0);
    } else if (MatchesView(view1, rec)) {
        BoothRemovedFrom(view1, rec);
    }
    if (MatchesLongView(view2, rec))
        BoothRemovedFrom(view2, rec);
}

void BoothPrices(CBoothView& view, const SMsgBooth& rec) {
    const auto dwLow = static_cast<std::uint32_t>(rec.u64Price);
    const auto dwHigh = static_cast<std::uint32_t>(rec.u64Price >> 32);
    if (IsItemKind(rec.dwKind))
        view.SetItemPrice(rec.idEntry, dwLow, dwHigh, IsSecondKind(rec.dwKind));
    else if (IsPhantlingKind(rec.dwKind))
        view.SetPhantlingPrice(rec.idEntry, dwLow, dwHigh, IsSecondKind(rec.dwKind));
}

void BoothSold(CBoothView& view, const SMsgBooth& rec) {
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
        if (view1.IsOpen() && view1.GetId() == rec.idBooth) {
            view1.Clear();
            PostCmdToMainWnd(UICMD_VIEWED_BOOTH_CLOSE, 0);
        }
        if (own.IsOpen() && own.GetId() == rec.idBooth)
            PostCmdToMainWnd(UICMD_BOOTH_CLOSED, 0);
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idEntry, 0))
            pRole->SetBoothCry("");
        break;
    case BOOTHACT_ADDED:
        if (IsItemKind(rec.dwKind))
            own.AddItem(rec.idEntry, priceLow, priceHigh, 0, IsSecondKind(rec.dwKind) ? 1 : 0);
        else if (IsPhantlingKind(rec.dwKind))
            own.AddPhantling(rec.idEntry, priceLow, priceHigh, 0, IsSecondKind(rec.dwKind) ? 1 : 0);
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
        if (rec.dwKey == 0)
            break;
        if (view1.IsOpen() && view1.GetId() == rec.idBooth)
            view1.SetKey(rec.dwKey);
        if (rec.ucFlag == 1) {
            // A name: 31 bytes at most.
            char szName[32];
            msg.GetString(0, szName, sizeof szName);
            view2.Open(rec.idBooth, rec.dwKey);
            view2.SetTitle(szName);
            view2.SetLongTerm(true);
        }
        PostCmdToMainWnd(UICMD_BOOTH_VIEW_CHANGED, Arg(rec.dwKey));
        break;
    case BOOTHACT_VIEW:
        if (MatchesView(view1, rec))
            BoothPrices(view1, rec);
        if (MatchesLongView(view2, rec))
            BoothPrices(view2, rec);
        break;
    case BOOTHACT_SOLD:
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
        own.SetTimer(static_cast<int>(rec.dwBuyerOrHours));
        PostCmdToMainWnd(UICMD_OWN_BOOTH_CHANGED, Arg(rec.dwKey));
        break;
    case BOOTHACT_TIMER_OFF:
        own.ClearTimer();
        PostCmdToMainWnd(UICMD_OWN_BOOTH_CHANGED, Arg(rec.dwKey));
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
        if (msg.GetBusinessId() == g_objHero.GetBusinessId())
            SendBoothRent(msg.GetBusinessId(), 1);
        break;
    default:
        break;
    }
}

void HandleBusinessInfo(const CMsgBusinessInfo& msg) {
    CHero::SBusinessDetail& detail = g_objHero.GetBusinessDetail();
    detail.idBusiness = msg.GetU32(4);
    const std::size_t offsets[9] = {12, 16, 24, 28, 32, 36, 40, 48, 52};
    for (int i = 0; i < 9; ++i)
        detail.dwValue[i] = msg.GetU32(offsets[i]);
    detail.usValue = msg.GetWord();
    char szText[256];
    msg.GetText(szText, sizeof szText);
    detail.strText = szText;
    PostCmdToMainWnd(UICMD_BOOTH_BUSINESS_INFO, 0);
}

void HandleBoothBusiness(const CMsgBoothBusiness& msg) {
    if (msg.GetU32(4) == g_objHero.GetBusinessId()) {
        CHero::SBusinessDetail& detail = g_objHero.GetBusinessDetail();
        detail.dwLive[0] = msg.GetU32(16);
        detail.dwLive[1] = msg.GetU32(20);
        detail.dwLive[2] = msg.GetU32(8);
        detail.dwLive[3] = msg.GetU32(12);
    }
    PostCmdToMainWnd(UICMD_BOOTH_INCOME_REFRESH, 0);
}

void HandleAuctionOpt(const CMsgAuctionOpt& msg) {
    CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr)
        return;
    char sz1[64];
    char sz2[64];
    char sz3[64];
    msg.GetString(0, sz1, sizeof sz1);
    msg.GetString(1, sz2, sizeof sz2);
    msg.GetString(2, sz3, sizeof sz3);
    switch (msg.GetAction()) {
    case 6:
        pAuction->SetStateWords(0, 1);
        PostCmdToMainWnd(UICMD_AUCTION_QUEUE_REFRESH, 0);
        break;
    case 7:
    case 8:
        pAuction->SetValue(msg.GetAnswer());
        EconomyLineF(TEXT_AUCTION_VALUE, static_cast<unsigned>(msg.GetAnswer()));
        PostCmdToMainWnd(UICMD_AUCTION_QUEUE_REFRESH, 0);
        break;
    case 10:
        EconomyLineF(TEXT_AUCTION_SOLD, sz3, msg.GetValue(0), msg.GetValue(1), sz2);
        pAuction->ClearListing();
        PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        break;
    case 11:
        EconomyLineF(TEXT_AUCTION_WON, sz1, sz2);
        pAuction->ClearListing();
        PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        break;
    case 12:
        if (msg.GetAnswer() != 0) {
            pAuction->DelItem(msg.GetListingId());
            PostCmdToMainWnd(UICMD_AUCTION_INCOME_REFRESH_B, 0);
            CMsgNewAuction ask;
            if (ask.Create(6, 0, 0, 0))
                ask.Send();
        }
        break;
    case 13:
        if (msg.GetAnswer() != 0) {
            pAuction->DelPhantling(msg.GetListingId());
            PostCmdToMainWnd(UICMD_AUCTION_PENDING_REFRESH, 0);
        }
        break;
    default:
        break;
    }
}

namespace {

void TakeListing(SAuctionListing& listing, const SAuctionBlock& block, std::uint64_t u64Price) {
    listing.id = block.id;
    listing.dwWord24 = block.dwWord24;
    listing.dwWord28 = block.dwWord28;
    listing.u64Price = u64Price;
    listing.u64MinBid = CAuction::NextMinBid(u64Price);
    listing.strName = block.szName;
}

// The auction's cry: the listing name between the highlight markers.
void BuildCry(CAuction& auction, const SAuctionBlock& block) {
    const std::string strName = std::string("\x01\x02\x03") + block.szName + "\x03\x02\x01";
    char line[CHAT_MSG_FORMAT_SIZE];
    SafeFormatN(line, sizeof line, CHero::DataSetText(TEXT_AUCTION_CRY), block.szName2,
                strName.c_str(), static_cast<unsigned long long>(block.u64Price));
    auction.SetCryText(line);
}

} // namespace

void HandleAuction(const CMsgAuction& msg) {
    CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr)
        return;
    const int nCount = msg.GetCount();
    SAuctionBlock block;
    const bool bFirst = nCount >= 1 && msg.GetBlock(0, block);
    SAuctionListing& listing = pAuction->GetListing();
    switch (msg.GetAction()) {
    case 1:
    case 6:
        if (bFirst) {
            listing.id = block.id;
            listing.dwWord24 = block.dwWord24;
            listing.dwWord28 = block.dwWord28;
            listing.u64Price = block.u64Price;
            listing.dwValue = block.dwValue;
        } else {
            listing = SAuctionListing{};
        }
        if (msg.GetAction() == 6) {
            if (bFirst && block.dwValue != 0)
                EconomyLineF(TEXT_AUCTION_TIME, block.dwValue);
            else
                EconomyLine(TEXT_AUCTION_NONE);
        }
        PostCmdToMainWnd(UICMD_AUCTION_QUEUE_REFRESH, 0);
        break;
    case 2:
        pAuction->GetRecords().clear();
        for (int i = 0; i < nCount; ++i) {
            if (!msg.GetBlock(i, block))
                continue;
            pAuction->GetRecords().push_back(SAuctionRecord{
                block.id, block.dwWord24, block.dwWord28, block.szName, block.szName2});
        }
        PostCmdToMainWnd(UICMD_AUCTION_LIST_REFRESH, 0);
        break;
    case 3:
        if (!bFirst)
            break;
        if (block.id != listing.id) {
            TakeListing(listing, block, block.u64Price);
            PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        }
        BuildCry(*pAuction, block);
        break;
    case 4:
        if (!bFirst)
            break;
        if (block.id != listing.id) {
            TakeListing(listing, block, block.u64Price2);
            listing.strBidder = block.szBidder;
            PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        }
        if (msg.GetWord8() < 2)
            pAuction->SetListingTime(block.dwValue);
        break;
    case 5:
        if (!bFirst)
            break;
        if (block.id != listing.id) {
            TakeListing(listing, block, std::max(block.u64Price, block.u64Price2));
            if (block.szBidder[0] != '\0')
                pAuction->SetListingTime(block.dwValue);
        }
        PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        break;
    default:
        break;
    }
}

void HandleAuctionIncome(const CMsgAuctionIncome& msg) {
    CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr)
        return;
    if (msg.GetAction() == 0)
        pAuction->SetIncome(msg.GetAmount());
    else if (msg.GetAction() == 2)
        pAuction->SetIncome(0);
    else
        return;
    PostCmdToMainWnd(UICMD_AUCTION_INCOME_REFRESH_B, 0);
}

void HandleNewAuction(const CMsgNewAuction& msg) {
    CNewAuction* pNew = g_objHero.GetNewAuction();
    if (pNew == nullptr)
        return;
    switch (msg.GetAction()) {
    case 2:
        pNew->Reset();
        PostCmdToMainWnd(UICMD_AUCTION_BID_CLOSE, 0);
        break;
    case 3:
        PostCmdToMainWnd(UICMD_AUCTION_COUNTDOWN_30, 0);
        break;
    case 4: {
        if (msg.GetCountByte() == 0)
            break;
        SNewAuctionListing& listing = pNew->GetListing();
        const std::uint64_t u64Before = listing.u64Price;
        listing.dwValue36 = msg.GetU32(36);
        listing.dwValue44 = msg.GetU32(44);
        listing.dwValue16 = msg.GetU32(16);
        pNew->SetMinBid(msg.GetPrice());
        char szName[AUCTION_NAME_SIZE];
        msg.GetName(szName, sizeof szName);
        listing.strName = szName;
        PostCmdToMainWnd(UICMD_AUCTION_CURRENT, 0);
        PostCmdToMainWnd(UICMD_AUCTION_UPCOMING, 0);
        if (szName[0] != '\0' && listing.u64Price != u64Before)
            PostCmdToMainWnd(UICMD_AUCTION_COUNTDOWN, 0);
        break;
    }
    case 5:
        pNew->GetLines().clear();
        for (int i = 0; i < msg.GetEntryCount(); ++i) {
            SNewAuctionEntry entry;
            if (!msg.GetEntry(i, entry))
                continue;
            pNew->GetLines().push_back(
                SNewAuctionLine{entry.dwValue36, entry.dwValue48, entry.dwValue52,
                                CNewAuction::FormatTime(entry.dwTime), entry.szName});
        }
        break;
    case 6:
        pNew->GetDepot().clear();
        for (int i = 0; i < msg.GetEntryCount(); ++i) {
            SNewAuctionEntry entry;
            if (msg.GetEntry(i, entry))
                pNew->GetDepot().emplace_back(entry.dwValue36, entry.dwValue48);
        }
        pNew->SetDepotByte(msg.GetByte13());
        PostCmdToMainWnd(UICMD_AUCTION_DEPOT, 0);
        break;
    default:
        break;
    }
}

// A request only; the server's echo changes nothing.
void HandleQueryOther(const CMsgQueryOther& /*msg*/) {}
