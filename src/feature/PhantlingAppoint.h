#pragma once
// The Phantling appointments: which Phantling holds which position.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPhantling;

// The integers of a comma-separated text, each piece read as a decimal
// number; empty pieces give none.
std::vector<int> ParseIntList(const std::string& text);

// The appointment position whose second effect value limits its holder.
constexpr int APPOINT_POSITION_HOLDER_LIMIT = 113;

// The Phantling that holds a position.
struct SAppointHolder {
    std::uint32_t idType = 0;
    std::uint32_t dwScore = 0; // in hundredths
    std::uint32_t idPhantling = 0;
};

class CPhantlingAppoint {
public:
    CPhantlingAppoint();
    ~CPhantlingAppoint();
    CPhantlingAppoint(const CPhantlingAppoint&) = delete;
    CPhantlingAppoint& operator=(const CPhantlingAppoint&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // ---- Position holders. ----
    // 1 and the holder's type and score, or 0 (the record untouched) when the
    // position is vacant.
    int GetPositionHolder(int nPosition, SAppointHolder& holder) const;
    void SetPositionHolder(int nPosition, const SAppointHolder& holder);
    void ClearPosition(int nPosition) { m_mapHolder.erase(nPosition); }

    // ---- Effects. ----
    // The values position nCode grants a Phantling of that type with that
    // many stars (score / 100), from the role data; none without an entry.
    static std::vector<int> QueryPositionEffect(int nCode, std::uint32_t idType,
                                                std::uint32_t nStars);
    // How the hero's own Phantlings are found by id; the hero sets it.
    using OwnPhantlingFinder = const CPhantling* (*)(std::uint32_t idPhantling);
    void SetOwnPhantlingFinder(OwnPhantlingFinder pfnFind) { m_pfnFindOwn = pfnFind; }
    // For the hero's own Phantling: the second of exactly two values of
    // position 113's effect for it; 0 otherwise (also without the Phantling).
    int GetHolderLimit(std::uint32_t idPhantling) const;

private:
    std::map<int, SAppointHolder> m_mapHolder;
    OwnPhantlingFinder m_pfnFindOwn = nullptr;
};
