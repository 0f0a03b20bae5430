#pragma once
// The Phantling transformation data: the records and the state block the
// transformation answers carry.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <array>
#include <cstdint>
#include <vector>

class CAnagenesis {
public:
    CAnagenesis();
    ~CAnagenesis();
    CAnagenesis(const CAnagenesis&) = delete;
    CAnagenesis& operator=(const CAnagenesis&) = delete;

    using SRecord = std::array<std::uint32_t, 3>;
    using SState = std::array<std::uint8_t, 20>;

    // Back to the state of a new connection.
    void Reset();
    // A 12-byte record; refused when its first field is 0.
    bool AddRecord(const SRecord& record);
    const std::vector<SRecord>& GetRecords() const { return m_vecRecord; }
    // A 20-byte block, taken when its first word is not 0.
    bool SetState(const SState& state);
    const SState& GetState() const { return m_state; }
    // Empties the records, then asks the server to transform the nCount
    // Phantlings (1-9); false when nothing was sent.
    bool RequestTransform(const std::uint32_t* pIds, int nCount);

    // Asks the transformation of a Phantling with an item kind (0 none, 1,
    // 2); nothing for id 0 or a kind above 2.
    void RequestFeed(std::uint32_t idPhantling, std::uint8_t ucKind);

private:
    std::vector<SRecord> m_vecRecord;
    SState m_state{};
};
