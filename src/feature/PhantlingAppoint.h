#pragma once
// The Phantling appointments: which Phantling holds which position.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include "foundation/ListBound.h"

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

    // ---- The appointment windows' lists. ----
    // A holder or position-text entry as the appointment record carries it.
    struct SListEntry {
        std::uint32_t dwValue20 = 0;
        std::uint32_t dwValue24 = 0;
        std::uint16_t usValue28 = 0;
        std::uint32_t dwValue32 = 0;
        std::uint16_t usValue36 = 0;
        std::uint16_t usValue38 = 0;
        std::string strName;
    };
    // Empties the holder list and asks for its first page.
    void QueryHolders();
    void AddHolder(const SListEntry& entry) {
        if (ListHasRoom(m_vecHolder.size(), "position holder list"))
            m_vecHolder.push_back(entry);
    }
    const std::vector<SListEntry>& GetHolders() const { return m_vecHolder; }
    void AddPositionText(const SListEntry& entry) {
        if (ListHasRoom(m_vecText.size(), "position texts"))
            m_vecText.push_back(entry);
    }
    const std::vector<SListEntry>& GetPositionTexts() const { return m_vecText; }
    // The position the window shows; setting it empties its texts and asks
    // for them.
    void SetPositionTextKey(int nPosition);
    int GetShownPosition() const { return m_nShownPosition; }

private:
    std::map<int, SAppointHolder> m_mapHolder;
    std::vector<SListEntry> m_vecHolder;
    std::vector<SListEntry> m_vecText;
    int m_nShownPosition = 0;
    OwnPhantlingFinder m_pfnFindOwn = nullptr;
};
