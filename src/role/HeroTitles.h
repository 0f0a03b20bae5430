#pragma once
// The hero's titles with their values, the last role that hit the hero and
// the last it hit, and the timed double-experience entries, as the title and
// status windows read them. CHero holds it as a part (role/Hero.h).
#include "role/HeroPart.h"

#include <cstdint>
#include <map>

class CHeroTitles : public CHeroPart<CHeroTitles> {
public:
    // Titles owned, by title index, each with its value.
    void SetTitles(std::uint32_t dwMask, std::uint32_t dwValue);
    int GetTitleAmount() const { return static_cast<int>(m_mapTitle.size()); }
    // The i-th title index in ascending order; 0 out of range.
    std::uint32_t GetTitleByIndex(int nIndex) const;
    std::uint32_t GetTitleValue(std::uint32_t idTitle) const;
    // The last role that hit the hero and the last role the hero hit, each
    // with the time (the interaction records' charges).
    void SetLastAttacker(OBJID id, DWORD dwTime) {
        m_idLastAttacker = id;
        m_dwLastAttackerTime = dwTime;
    }
    OBJID GetLastAttacker() const { return m_idLastAttacker; }
    void SetLastTarget(OBJID id, DWORD dwTime) {
        m_idLastTarget = id;
        m_dwLastTargetTime = dwTime;
    }
    OBJID GetLastTarget() const { return m_idLastTarget; }

    // Every value drops by a, not below 0.
    void DecreaseTitleValues(std::uint32_t a);
    // Asks the server once per connection.
    void QueryTitleList();
    void ClearTitles();

    // Timed double-experience entries: end times in calendar seconds.
    void SetDblExpEnd(std::uint32_t id, std::int64_t nSeconds);
    std::int64_t GetDblExpRemain(std::uint32_t id) const;
    bool HasDblExp(std::uint32_t id) const { return m_mapDblExpEnd.count(id) != 0; }
    void RemoveDblExp(std::uint32_t id) { m_mapDblExpEnd.erase(id); }
    void ClearDblExp() { m_mapDblExpEnd.clear(); }

protected:
    std::map<std::uint32_t, std::uint32_t> m_mapTitle;
    OBJID m_idLastAttacker = 0;
    DWORD m_dwLastAttackerTime = 0;
    OBJID m_idLastTarget = 0;
    DWORD m_dwLastTargetTime = 0;
    std::uint8_t m_bTitleQueried = 0;
    std::map<std::uint32_t, std::int64_t> m_mapDblExpEnd;
};
