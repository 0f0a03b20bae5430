#pragma once
// The hero's own booth. While it is open the hero does not walk.
#include <cstdint>
#include <vector>

struct SBoothItem {
    std::uint32_t id = 0;
    std::uint32_t price = 0;
};

class CBooth {
public:
    CBooth();
    ~CBooth();
    CBooth(const CBooth&) = delete;
    CBooth& operator=(const CBooth&) = delete;

    bool IsOpen() const { return m_bOpen != 0; }

    // Opens the booth with its id and value. The send flag asks that the
    // server be told; the requests belong to the booth windows' messages.
    void Open(std::uint32_t idBooth, std::uint32_t dwValue, int bSend);
    // Closes the booth and empties it.
    void Close();
    // Puts an item up at a price; an item already up gets the new price.
    void AddItem(std::uint32_t id, std::uint32_t price, int nReserved, int bSend, int nFlag);
    // Takes an item down; false when it is not up.
    bool DelItem(std::uint32_t id, int bSend);

    std::uint32_t GetId() const { return m_idBooth; }
    const std::vector<SBoothItem>& GetItems() const { return m_vecItem; }

private:
    std::uint8_t m_bOpen = 0;
    std::uint32_t m_idBooth = 0;
    std::uint32_t m_dwValue = 0;
    std::vector<SBoothItem> m_vecItem;
};
