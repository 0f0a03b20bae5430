#pragma once
// The Phantling appointments: which Phantling holds which position.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <map>

// The Phantling that holds a position.
struct SAppointHolder {
    std::uint32_t idType = 0;
    std::uint32_t dwScore = 0; // in hundredths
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

private:
    std::map<int, SAppointHolder> m_mapHolder;
};
