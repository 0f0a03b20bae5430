#pragma once
// The hero's own booth. While it is open the hero does not walk.
#include <cstdint>
#include <string>
#include <vector>

struct SBoothItem {
    std::uint32_t id = 0;
    std::uint64_t price = 0;
    std::uint8_t bSecondCurrency = 0;
    std::uint8_t bPhantling = 0;
};

class CBooth {
public:
    CBooth();
    ~CBooth();
    CBooth(const CBooth&) = delete;
    CBooth& operator=(const CBooth&) = delete;

    bool IsOpen() const { return m_bOpen != 0; }

    // Opens the booth with its id and key. The send flag asks that the
    // server be told; the requests belong to the booth windows' messages.
    void Open(std::uint32_t idBooth, std::uint32_t dwKey, int bSend);
    // Closes the booth and empties it.
    void Close();
    // Puts an item up at a price (two halves); an item already up gets the
    // new price. The send flag also asks the server to put it up (the
    // second currency picks the entry's kind).
    void AddItem(std::uint32_t id, std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh, int bSend,
                 int bSecondCurrency);
    void AddPhantling(std::uint32_t id, std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh,
                      int bSend, int bSecondCurrency);
    // Takes an item down; false when it is not up.
    bool DelItem(std::uint32_t id, int bSend);
    bool DelPhantling(std::uint32_t id, int bSend);
    // A sale takes the entry down.
    void OnItemSold(std::uint32_t id, int nKind, std::uint64_t u64Price);
    void OnPhantlingSold(std::uint32_t id, int nKind, std::uint64_t u64Price);
    // The booth's timer in hours.
    void SetTimer(std::uint32_t dwHours) {
        m_dwTimerHours = dwHours;
        m_bTimer = 1;
    }
    void ClearTimer() {
        m_dwTimerHours = 0;
        m_bTimer = 0;
    }
    bool HasTimer() const { return m_bTimer != 0; }
    std::uint32_t GetTimerHours() const { return m_dwTimerHours; }

    std::uint32_t GetId() const { return m_idBooth; }
    std::uint32_t GetKey() const { return m_dwValue; }
    // The booth's cry: kept (at most 64 bytes, never half a double-byte
    // character) and announced in the chat under the speaker's (the hero's)
    // name.
    void SetCryText(const char* pszText, const char* pszSpeaker);
    const std::string& GetCryText() const { return m_strCry; }
    // Items and Phantlings up, in order.
    const std::vector<SBoothItem>& GetItems() const { return m_vecItem; }

private:
    void Put(std::uint32_t id, std::uint64_t price, int bSecondCurrency, bool bPhantling);
    bool Take(std::uint32_t id, bool bPhantling);
    void SendAdd(std::uint32_t id, int nKind, std::uint32_t dwPriceLow,
                 std::uint32_t dwPriceHigh) const;

    std::uint8_t m_bOpen = 0;
    std::uint32_t m_idBooth = 0;
    std::uint32_t m_dwValue = 0;
    std::uint8_t m_bTimer = 0;
    std::uint32_t m_dwTimerHours = 0;
    std::vector<SBoothItem> m_vecItem;
    std::string m_strCry;
};
