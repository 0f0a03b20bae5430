#pragma once
// The hero's side of a trade with another player: the requests the trade
// window sends and what the server's trade records report (the offered
// goods themselves are the trade feature's). CHero holds it as a part
// (role/Hero.h).
#include "role/HeroPart.h"

#include <cstdint>
#include <memory>

class CItem;
class CPhantling;
struct BoothEntry;

class CHeroTrade : public CHeroPart<CHeroTrade> {
public:
    // ---- The trade (type 1056; the data is the trade feature's). ----
    // Asks a player in view to trade.
    void RequestTrade(OBJID idPlayer);
    // Accepts or refuses the player who asked.
    void AcceptTradeRequest();
    void RefuseTradeRequest();
    // Asks the server to call the trade off.
    void CancelTrade();
    void AgreeTrade();
    // Offers a bag item / own Phantling / an amount; each leaves the hero at
    // once and comes back if the trade is called off.
    void AddTradeItem(OBJID idItem);
    void AddTradePhantling(OBJID idPhantling);
    // The Phantling the trade window asked the player to confirm.
    void SetTradePhantlingId(OBJID id) { m_idTradePhantling = id; }
    OBJID GetTradePhantlingId() const { return m_idTradePhantling; }
    void AddTradePhantlingById();
    void AddTradeMoney(std::int64_t i64Amount);
    void AddTradeEmoney(std::uint32_t dwAmount);
    // What the server's trade records report.
    void OnTradeRequest(OBJID idRole);
    void OnTradeStart(OBJID idPartner);
    // The trade completed (bDone) or was called off.
    void EndTrade(bool bDone);
    void OnOtherTradeMoney(std::uint32_t dwValue);
    void OnOtherTradeEmoney(std::uint32_t dwValue);
    void OnMyTradeMoney(std::uint64_t u64Value);
    void OnMyTradeEmoney(std::uint32_t dwValue);
    void OnTradeAgreed();
    void OnTradeItemBack(OBJID idItem);
    void OnOtherTradeItem(std::unique_ptr<CItem> pItem);
    void OnOtherTradePhantling(std::unique_ptr<CPhantling> pPhantling);
    // Reading the trade.
    bool IsTrading();
    bool IsTradeOpen() { return IsTrading(); }
    int GetMyTradeAmount();
    int GetOtherTradeAmount();
    const BoothEntry* GetMyTradeEntry(int nIndex);
    const BoothEntry* GetOtherTradeEntry(int nIndex);
    std::uint32_t GetOtherTradeMoney();
    std::uint32_t GetOtherTradeEmoney();
    OBJID GetTradePartnerId();
    const char* GetTradePartnerName();
    int GetTradePartnerLevel();
    void SetTradePartnerLevel(std::uint32_t dwLevel);
    const char* GetTradeRequesterName();
    // An offered item disappeared: its entry goes.
    void DelMyTradeEntry(int nIndex);

protected:
    OBJID m_idTradePhantling = 0;
};
