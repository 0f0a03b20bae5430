#pragma once
// The Phantling transformation data: the records of what each queried
// Phantling's transformation costs, and the result block of the last
// transformation, with the requests that ask for them.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <vector>

// Crystal kinds (1-based; the wire carries them 0-based).
constexpr std::uint8_t CRYSTAL_PINK = 1;
constexpr std::uint8_t CRYSTAL_GREEN = 2;
constexpr std::uint8_t CRYSTAL_PURPLE = 3;
constexpr std::uint8_t CRYSTAL_NONE = 255; // the Phantling cannot transform

class CAnagenesis {
public:
    CAnagenesis();
    ~CAnagenesis();
    CAnagenesis(const CAnagenesis&) = delete;
    CAnagenesis& operator=(const CAnagenesis&) = delete;

    struct SRecord {
        std::uint32_t idPhantling = 0;
        std::uint8_t ucKind = 0; // CRYSTAL_*
        std::uint32_t dwAmount = 0;
    };
    struct SState {
        std::uint32_t idPhantling = 0; // 0: none
        std::uint8_t ucTextIndex = 0;  // 0: none
        std::uint32_t dwValue = 0;
        std::uint32_t dwSecond = 0;
        std::uint8_t ucThird = 0;
        std::uint8_t ucMood = 0; // non-zero: set
        std::uint8_t ucLuck = 0; // 1: set
    };

    // Back to the state of a new connection.
    void Reset();
    // A record as the wire carries it (the crystal kind 0-based, 255 none);
    // refused for Phantling id 0.
    bool AddRecord(std::uint32_t idPhantling, std::uint8_t ucWireKind, std::uint32_t dwAmount);
    const std::vector<SRecord>& GetRecords() const { return m_vecRecord; }
    // The first record of that Phantling, or null.
    const SRecord* FindRecord(std::uint32_t idPhantling) const;
    // A result block; taken only when it names a Phantling.
    bool SetState(const SState& state);
    const SState& GetState() const { return m_state; }

    // Empties the records, then asks what the nCount Phantlings (1-9) cost;
    // false when nothing was sent.
    bool QueryRecords(int nCount, const std::uint32_t* pIds);
    // Asks to turn nCount crystals of one kind into another; nothing for 0.
    bool RequestExchange(std::uint8_t ucSource, std::uint8_t ucTarget, std::uint16_t usCount);
    // Asks the transformation of a Phantling with an item kind (0 none, 1,
    // 2); nothing for id 0 or a kind above 2.
    bool RequestTransform(std::uint32_t idPhantling, std::uint8_t ucItemKind);

private:
    std::vector<SRecord> m_vecRecord;
    SState m_state{};
};
