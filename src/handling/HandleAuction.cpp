// The auction records: operations (type 1168), lots (1169), income (1170)
// and the new auction (1175). They follow the server into the hero's two
// auction mirrors and tell the auction windows what changed.
#include "feature/Auction.h"
#include "feature/ChatMsgList.h"
#include "feature/NewAuction.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t TEXT_AUCTION_QUEUE = 250112;
constexpr std::uint32_t TEXT_AUCTION_SOLD = 251077;
constexpr std::uint32_t TEXT_AUCTION_WON = 251078;
constexpr std::uint32_t TEXT_AUCTION_CRY = 251073;
constexpr std::uint32_t TEXT_AUCTION_TIME = 251072;
constexpr std::uint32_t TEXT_AUCTION_NONE = 251135;

constexpr int NEWAUCTION_ASK_DEPOT = 6;

// The looked-up text is itself the format, so the arguments of a call must fit its placeholders in
// number, order and type.
template <class... A> void AuctionLine(std::uint32_t idText, const A&... args) {
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(idText), args...);
}

// The own sale as the first lot record reports it; nothing at all without
// one.
void TakeOwnSale(CAuction& auction, bool bFirst, const SAuctionBlock& block) {
    // The old sale is wiped before bFirst is looked at, so a message without a readable record
    // leaves an empty sale. The block may be unfilled in that case and must not be read.
    SAuctionOwnSale& sale = auction.GetOwnSale();
    sale = SAuctionOwnSale{};
    if (!bFirst)
        return;
    sale.idLot = block.id;
    sale.idObject = block.dwWord24;
    sale.dwKind = block.dwWord28;
    sale.u64Price = block.u64Price;
    // The same dwValue that is a queue number here is handed to SetLotTime as a time in actions 4
    // and 5 of HandleAuction.
    sale.dwQueue = block.dwValue;
}

// Puts three control bytes before the name and the same three in reverse after it, so the result
// is six bytes longer than the name. The name must not be null.
std::string Marked(const char* pszName) {
    return std::string("\x01\x02\x03") + pszName + "\x03\x02\x01";
}

} // namespace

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
    // Drops the own sale by its lot id and kind; object, price and queue number keep their last
    // values, whereas TakeOwnSale empties the whole record.
    case 6:
        pAuction->GetOwnSale().idLot = 0;
        pAuction->GetOwnSale().dwKind = AUCTION_KIND_ITEM;
        PostCmdToMainWnd(UICMD_AUCTION_QUEUE_REFRESH, 0);
        break;
    // Both actions bring a new queue number. It is stored before the refresh is posted, so the
    // window finds it in the mirror.
    case 7:
    case 8:
        pAuction->GetOwnSale().dwQueue = msg.GetAnswer();
        AuctionLine(TEXT_AUCTION_QUEUE, static_cast<unsigned>(msg.GetAnswer()));
        PostCmdToMainWnd(UICMD_AUCTION_QUEUE_REFRESH, 0);
        break;
    // The arguments follow the order of the text, not of the message: string 2, the two values,
    // then string 1. String 0 has no part in it, while action 11 uses strings 0 and 1.
    case 10:
        AuctionLine(TEXT_AUCTION_SOLD, sz3, msg.GetValue(0), msg.GetValue(1), sz2);
        pAuction->EndLot();
        PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        break;
    case 11:
        AuctionLine(TEXT_AUCTION_WON, sz1, sz2);
        pAuction->EndLot();
        PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        break;
    // An answer of 0 changes nothing. Otherwise the listing leaves the mirror first, then the
    // window is told, and last a depot request goes out through the new auction's message,
    // provided it can be built.
    case 12:
        if (msg.GetAnswer() != 0) {
            pAuction->TakeItem(msg.GetListingId()); // taken out: gone
            PostCmdToMainWnd(UICMD_AUCTION_INCOME_REFRESH_B, 0);
            CMsgNewAuction ask;
            if (ask.Create(NEWAUCTION_ASK_DEPOT, 0, 0, 0))
                ask.Send();
        }
        break;
    // The Phantling's counterpart of action 12: same test of the answer, but the pending list is
    // refreshed and no depot request follows.
    case 13:
        if (msg.GetAnswer() != 0) {
            pAuction->TakePhantling(msg.GetListingId());
            PostCmdToMainWnd(UICMD_AUCTION_PENDING_REFRESH, 0);
        }
        break;
    default:
        break;
    }
}

void HandleAuction(const CMsgAuction& msg) {
    CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr)
        return;
    const int nCount = msg.GetCount();
    SAuctionBlock block;
    // The first block is read once for the actions that need just one; bFirst tells whether the
    // block holds anything. With a count of 0 GetBlock isn't called at all.
    const bool bFirst = nCount >= 1 && msg.GetBlock(0, block);
    switch (msg.GetAction()) {
    case 1:
        TakeOwnSale(*pAuction, bFirst, block);
        PostCmdToMainWnd(UICMD_AUCTION_QUEUE_REFRESH, 0);
        break;
    // The list is replaced, not extended: a count of 0 leaves it empty. A block that can't be read
    // is skipped and the rest still go in.
    case 2:
        pAuction->ClearRecords();
        for (int i = 0; i < nCount; ++i) {
            if (msg.GetBlock(i, block))
                pAuction->AddRecord(AuctionRecord{block.id, block.dwWord24, block.dwWord28,
                                                  block.szName, block.szName2});
        }
        PostCmdToMainWnd(UICMD_AUCTION_LIST_REFRESH, 0);
        break;
    // A lot already shown is not set again and the windows are left alone, but the cry text is
    // rebuilt with every readable record.
    case 3: {
        if (!bFirst)
            break;
        if (block.id != pAuction->GetLotId()) {
            pAuction->SetLot(block.id, block.dwWord24, block.dwWord28, block.u64Price,
                             block.szName2);
            PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        }
        char line[CHAT_MSG_FORMAT_SIZE];
        // The string from Marked is a temporary that lives until this call ends, so its c_str()
        // must not be kept for later. The cast gives the price the exact type a variadic format
        // expects.
        SafeFormatN(line, sizeof line, CHero::DataSetText(TEXT_AUCTION_CRY), block.szName2,
                    Marked(block.szName).c_str(), static_cast<unsigned long long>(block.u64Price));
        pAuction->SetCryText(line);
        break;
    }
    // Here the lot takes the second price and the bidder's name, where action 3 takes the first
    // price and szName2. The time is set even for a lot already known, unless the message's word
    // is 2 or more.
    case 4:
        if (!bFirst)
            break;
        if (block.id != pAuction->GetLotId()) {
            pAuction->SetLot(block.id, block.dwWord24, block.dwWord28, block.u64Price2,
                             block.szBidder);
            PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        }
        if (msg.GetWord8() < 2)
            pAuction->SetLotTime(static_cast<std::time_t>(block.dwValue));
        break;
    // The lot gets the higher of its two prices: 500 and 650 give 650, 500 and 0 give 500. The
    // time is set just for a new lot that has a bidder's name. The windows are told even when the
    // lot is the same, unlike in actions 3 and 4.
    case 5:
        if (!bFirst)
            break;
        if (block.id != pAuction->GetLotId()) {
            pAuction->SetLot(block.id, block.dwWord24, block.dwWord28,
                             std::max(block.u64Price, block.u64Price2), block.szName2);
            if (block.szBidder[0] != '\0')
                pAuction->SetLotTime(static_cast<std::time_t>(block.dwValue));
        }
        PostCmdToMainWnd(UICMD_AUCTION_CHANGED, 0);
        break;
    // The same record as action 1, but also spoken in the chat. TakeOwnSale has to run first,
    // because the queue number that picks the text is read back from the mirror.
    case 6:
        TakeOwnSale(*pAuction, bFirst, block);
        if (pAuction->GetOwnSale().dwQueue != 0)
            AuctionLine(TEXT_AUCTION_TIME, pAuction->GetOwnSale().dwQueue);
        else
            AuctionLine(TEXT_AUCTION_NONE);
        PostCmdToMainWnd(UICMD_AUCTION_QUEUE_REFRESH, 0);
        break;
    default:
        break;
    }
}

void HandleAuctionIncome(const CMsgAuctionIncome& msg) {
    CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr)
        return;
    // Action 0 sets the amount and action 2 clears it; other actions return before the post, so
    // they cause no refresh.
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
        // A count byte of 0 carries no lot: the mirror keeps the one it has and no window is told.
        if (msg.GetCountByte() == 0)
            break;
        // The old price must be noted before SetLot and SetMinBid run, as the countdown test below
        // compares against it.
        const std::uint64_t u64Before = pNew->GetPrice();
        char szName[AUCTION_NAME_SIZE];
        msg.GetName(szName, sizeof szName);
        // The currency first: the next minimum bid is counted in it.
        pNew->SetLot(msg.GetU32(36), msg.GetCurrency(), msg.GetU32(16), szName);
        pNew->SetMinBid(msg.GetPrice());
        PostCmdToMainWnd(UICMD_AUCTION_CURRENT, 0);
        PostCmdToMainWnd(UICMD_AUCTION_UPCOMING, 0);
        // The countdown is posted for a named lot whose price moved: 1000 before and 1100 after
        // posts it, the same record sent again does not.
        if (szName[0] != '\0' && pNew->GetPrice() != u64Before)
            PostCmdToMainWnd(UICMD_AUCTION_COUNTDOWN, 0);
        break;
    }
    case 5: {
        // The history is built aside and handed over whole, so it replaces the old one. Entries
        // that can't be read are left out, and no entries give an empty history.
        std::vector<SNewAuctionHistory> vecHistory;
        for (int i = 0; i < msg.GetEntryCount(); ++i) {
            SNewAuctionEntry entry;
            if (msg.GetEntry(i, entry))
                vecHistory.push_back(SNewAuctionHistory{entry.id, entry.ucFlag, entry.u64Price,
                                                        CNewAuction::FormatTime(entry.dwTime),
                                                        entry.szName});
        }
        pNew->SetHistory(std::move(vecHistory), msg.GetByte13());
        PostCmdToMainWnd(UICMD_AUCTION_HISTORY, 0);
        break;
    }
    // Built and handed over like the history, but an entry gives just its id and dwValue.
    case 6: {
        std::vector<SNewAuctionDepot> vecDepot;
        for (int i = 0; i < msg.GetEntryCount(); ++i) {
            SNewAuctionEntry entry;
            if (msg.GetEntry(i, entry))
                vecDepot.push_back(SNewAuctionDepot{entry.id, entry.dwValue});
        }
        pNew->SetDepot(std::move(vecDepot), msg.GetByte13());
        PostCmdToMainWnd(UICMD_AUCTION_DEPOT, 0);
        break;
    }
    default:
        break;
    }
}
