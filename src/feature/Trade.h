#pragma once
// The player-to-player trade in progress: who asked, the partner, what each
// side put in, and whether the partner agreed.
// One belongs to the hero for its whole life.
#include <cstdint>
#include <vector>

class CTrade {
public:
    CTrade();
    ~CTrade();
    CTrade(const CTrade&) = delete;
    CTrade& operator=(const CTrade&) = delete;

    // Back to no trade at all.
    void Reset();

    // A player asked the hero to trade.
    void SetRequester(std::uint32_t id) { m_idRequester = id; }
    std::uint32_t GetRequester() const { return m_idRequester; }
    // The trade started with this partner.
    void Start(std::uint32_t idPartner);
    std::uint32_t GetPartner() const { return m_idPartner; }
    // The partner's level as its attribute updates tell it.
    void SetPartnerLevel(std::uint32_t dw) { m_dwPartnerLevel = dw; }
    std::uint32_t GetPartnerLevel() const { return m_dwPartnerLevel; }
    void SetOpen(bool b) { m_bOpen = b ? 1 : 0; }
    bool IsOpen() const { return m_bOpen != 0; }
    void SetMyValue(std::uint32_t dw) { m_dwMyValue = dw; }
    std::uint32_t GetMyValue() const { return m_dwMyValue; }
    void SetOtherValue(std::uint32_t dw) { m_dwOtherValue = dw; }
    std::uint32_t GetOtherValue() const { return m_dwOtherValue; }
    // The partner's money and second currency, 64-bit amounts sent in two
    // halves.
    void SetMoney(std::uint32_t dwLow, std::uint32_t dwHigh) { m_u64Money = Join(dwLow, dwHigh); }
    std::uint64_t GetMoney() const { return m_u64Money; }
    void SetSecondCurrency(std::uint32_t dwLow, std::uint32_t dwHigh) {
        m_u64Second = Join(dwLow, dwHigh);
    }
    std::uint64_t GetSecondCurrency() const { return m_u64Second; }
    void SetAgreed() { m_bAgreed = 1; }
    bool IsAgreed() const { return m_bAgreed != 0; }
    // Items the server gave back to the hero's side.
    void AddItemBack(std::uint32_t idItem) { m_vecItemBack.push_back(idItem); }
    const std::vector<std::uint32_t>& GetItemsBack() const { return m_vecItemBack; }

private:
    static std::uint64_t Join(std::uint32_t dwLow, std::uint32_t dwHigh) {
        return static_cast<std::uint64_t>(dwHigh) << 32 | dwLow;
    }

    std::uint32_t m_idRequester = 0;
    std::uint32_t m_idPartner = 0;
    std::uint32_t m_dwPartnerLevel = 0;
    std::uint8_t m_bOpen = 0;
    std::uint32_t m_dwMyValue = 0;
    std::uint32_t m_dwOtherValue = 0;
    std::uint64_t m_u64Money = 0;
    std::uint64_t m_u64Second = 0;
    std::uint8_t m_bAgreed = 0;
    std::vector<std::uint32_t> m_vecItemBack;
};
