#pragma once
// One of the hero's own Phantlings, with what the hero's combat power and
// flight read of it.
#include <cstdint>
#include <map>
#include <string>

class CPhantling {
public:
    CPhantling() = default;
    virtual ~CPhantling() = default;

    std::uint32_t m_id = 0;
    std::uint32_t m_idType = 0;
    // In hundredths.
    std::uint32_t m_dwScore = 0;
    std::uint32_t m_nLevel = 0;
    // Walks beside the hero on the map.
    std::uint8_t m_bWalking = 0;
    // Out of the battle it fell in.
    std::uint8_t m_bInBattleGrave = 0;
    // The attribute point reset's count and value for it.
    std::uint16_t m_usResetCount = 0;
    std::uint16_t m_usResetValue = 0;
    std::int64_t m_i64Exp = 0;
    // The two experience-return values of the day (a new server day clears
    // them).
    std::uint32_t m_dwDailyReturn[2] = {};
    int m_nLife = 0;
    // The other values the attribute updates send, by attribute code (the
    // Phantling info record names them); 0 for a code never sent.
    std::map<int, std::int64_t> m_mapCodeValue;
    std::int64_t GetCodeValue(int nCode) const {
        auto it = m_mapCodeValue.find(nCode);
        return it == m_mapCodeValue.end() ? 0 : it->second;
    }

    std::uint32_t GetID() const { return m_id; }
    std::uint32_t GetScore() const { return m_dwScore; }
    bool IsInBattleGrave() const { return m_bInBattleGrave != 0; }
    // The name its owner gave it; null clears it.
    void SetName(const char* pszName) { m_strName = pszName ? pszName : ""; }
    const char* GetName() const { return m_strName.c_str(); }

private:
    std::string m_strName;
};
