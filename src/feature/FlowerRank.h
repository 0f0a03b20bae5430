#pragma once
// The flower ranking: who received how many flowers of each kind.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <vector>

// One receiver of flowers with the counts of the four kinds.
struct SFlowerReceiver {
    std::uint32_t id = 0;
    char szName[32] = {}; // GBK, terminated
    int nCount[4] = {0, 0, 0, 0};
};

class CFlowerRank {
public:
    CFlowerRank();
    ~CFlowerRank();
    CFlowerRank(const CFlowerRank&) = delete;
    CFlowerRank& operator=(const CFlowerRank&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // Adds the four counts to the record of that name, or appends a record;
    // then the list is ordered by the total, the most first (equal totals
    // keep their order). Nothing for a null or empty name; a longer name is
    // cut to 31 bytes.
    void AddReceiver(std::uint32_t id, const char* pszName, int nKind0, int nKind1, int nKind2,
                     int nKind3);
    int GetReceiverAmount() const { return static_cast<int>(m_vecReceiver.size()); }
    // Null outside the list.
    const SFlowerReceiver* GetReceiver(int nIndex) const;

private:
    std::vector<SFlowerReceiver> m_vecReceiver;
};
