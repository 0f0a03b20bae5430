#pragma once
// The hero's one player-to-player trade: both sides' offered goods (each list
// owns its items and Phantlings), the amounts on the table, the partner, the
// agreement flags and the last player who asked to trade.
// One belongs to the hero for its whole life. User-interface thread only.
#include "feature/Booth.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CItem;
class CPhantling;

class CTrade {
public:
    CTrade();
    ~CTrade();
    CTrade(const CTrade&) = delete;
    CTrade& operator=(const CTrade&) = delete;

    // A new trade with this partner (name and level of its role, or empty
    // and 0 when it is gone).
    void Begin(std::uint32_t idPartner, const char* pszName, int nLevel);
    // Amounts, flags and partner id to zero; both sides' goods deleted.
    void Clear();
    // The trade ended. Completed: the own goods went to the partner, the
    // partner's items and amounts come to the hero (its Phantlings come from
    // the server). Cancelled: the own goods and amounts go back to the hero.
    void Close(bool bDone);
    // Clear, and the requester forgotten: the hero left the game.
    void Reset();

    void SetRequester(std::uint32_t idRole, const char* pszName);
    std::uint32_t GetRequester() const { return m_idRequester; }
    const char* GetRequesterName() const { return m_strRequesterName.c_str(); }

    bool IsOpen() const { return m_bOpen != 0; }
    std::uint32_t GetPartner() const { return m_idPartner; }
    const char* GetPartnerName() const { return m_strPartnerName.c_str(); }
    int GetPartnerLevel() const { return m_nPartnerLevel; }
    void SetPartnerLevel(int nLevel) { m_nPartnerLevel = nLevel; }

    void AddOwnItem(std::unique_ptr<CItem> pItem);
    void AddOwnPhantling(std::unique_ptr<CPhantling> pPhantling);
    // The first own item of that id goes back to the bag; false when none.
    bool ReturnOwnItem(std::uint32_t idItem);
    // The own entry leaves the list (its object with it).
    void DelOwnEntry(int nIndex);
    // The partner's offers; each tells the trade window (UI 1010).
    void AddPartnerItem(std::unique_ptr<CItem> pItem);
    void AddPartnerPhantling(std::unique_ptr<CPhantling> pPhantling);

    int GetOwnAmount() const { return static_cast<int>(m_vecOwn.size()); }
    int GetPartnerAmount() const { return static_cast<int>(m_vecPartner.size()); }
    const BoothEntry* GetOwnEntry(int nIndex) const;
    const BoothEntry* GetPartnerEntry(int nIndex) const;

    std::uint64_t GetOwnMoney() const { return m_u64OwnMoney; }
    std::uint64_t GetOwnEmoney() const { return m_u64OwnEmoney; }
    void SetOwnMoney(std::uint64_t u64) { m_u64OwnMoney = u64; }
    void SetOwnEmoney(std::uint64_t u64) { m_u64OwnEmoney = u64; }
    std::uint32_t GetPartnerMoney() const { return m_dwPartnerMoney; }
    std::uint32_t GetPartnerEmoney() const { return m_dwPartnerEmoney; }
    void SetPartnerMoney(std::uint32_t dw) { m_dwPartnerMoney = dw; }
    void SetPartnerEmoney(std::uint32_t dw) { m_dwPartnerEmoney = dw; }

    void SetOwnAgreed() { m_bOwnAgreed = 1; }
    bool IsOwnAgreed() const { return m_bOwnAgreed != 0; }
    void SetPartnerAgreed() { m_bPartnerAgreed = 1; }
    bool IsPartnerAgreed() const { return m_bPartnerAgreed != 0; }

private:
    // Both sides' amounts and agreement to zero, and the trade closed.
    void ClearDeal();
    static const BoothEntry* EntryAt(const std::vector<BoothEntry>& list, int nIndex);

    std::vector<BoothEntry> m_vecOwn;
    std::vector<BoothEntry> m_vecPartner;
    std::uint64_t m_u64OwnMoney = 0;
    std::uint64_t m_u64OwnEmoney = 0;
    std::uint32_t m_dwPartnerMoney = 0;
    std::uint32_t m_dwPartnerEmoney = 0;
    std::uint32_t m_bOwnAgreed = 0;
    std::uint32_t m_bPartnerAgreed = 0;
    std::uint32_t m_bOpen = 0;
    std::uint32_t m_idPartner = 0;
    std::string m_strPartnerName;
    int m_nPartnerLevel = 0;
    std::uint32_t m_idRequester = 0;
    std::string m_strRequesterName;
};
