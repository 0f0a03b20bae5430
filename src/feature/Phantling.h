#pragma once
// One Phantling as the server describes it: the hero's own ones, and those of
// other players that the hero is shown (observed, offered, in a booth, in a
// grave, in the capture cage, on auction). The Phantling info record fills it
// field by field; the smaller records keep parts of it current.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// The Phantling type record (extended role data, ROLETABLE_PHANTLING_TYPE):
// the growth factor of life, a u32; a type without a record grows by 0.
constexpr std::size_t PHANTLING_TYPE_LIFE_GROWTH = 116;

class CPhantling {
public:
    CPhantling() = default;
    virtual ~CPhantling() = default;

    // Values the info record fills. The attribute tables list: life, mana,
    // physical attack, physical defence, magic attack, magic defence, luck,
    // agility.
    static constexpr int ATTR_AMOUNT = 8;
    static constexpr int SLOT_AMOUNT = 4;
    static constexpr int SLOT2_AMOUNT = 8;
    static constexpr int BATTLE_BLOCK_AMOUNT = 16;
    // Ranking lists whose places the ranking record keeps.
    static constexpr int RANK_LIST_AMOUNT = 16;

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

    std::uint32_t m_idOwner = 0;
    std::uint32_t m_idThird = 0;
    std::uint32_t m_dwLife = 0;
    // Life 0.
    std::uint8_t m_bFainted = 0;
    std::uint32_t m_dwValue26 = 0;
    std::uint32_t m_dwValue28 = 0;
    std::uint32_t m_dwBaseScore[2] = {};
    // The level limit value / 100000.
    std::uint32_t m_dwLevelLimit = 0;
    std::uint32_t m_dwValue44 = 0;
    std::uint64_t m_u64Exp = 0;
    std::array<std::uint32_t, ATTR_AMOUNT> m_dwInit{};
    std::uint32_t m_dwLuck = 0;
    std::array<std::uint32_t, ATTR_AMOUNT> m_dwPoints{};
    std::uint32_t m_dwValue128[4] = {};
    std::uint32_t m_dwValue144 = 0;
    std::array<std::uint16_t, SLOT_AMOUNT> m_usSlot{};
    std::uint16_t m_usValue152[2] = {};
    std::uint8_t m_ucValue169 = 0;
    std::uint16_t m_usValue170[3] = {};
    std::array<std::uint8_t, SLOT2_AMOUNT> m_ucSlot2{};
    std::uint8_t m_ucState = 0;
    std::uint16_t m_usState392 = 0;
    std::uint32_t m_dwScoreSource = 0;
    std::int32_t m_nValue192 = 0;
    std::array<std::uint32_t, BATTLE_BLOCK_AMOUNT> m_dwBattleBlock{};
    // Set on an own Phantling while it takes part in the battle.
    std::uint8_t m_bBattleEntry = 0;
    // Another player's Phantling whose full record arrived.
    std::uint8_t m_bDetailed = 0;
    // Set by the flag record.
    std::uint16_t m_usFlag = 0;
    // The growth record: a word and two bytes.
    std::uint32_t m_dwGrowth = 0;
    std::uint8_t m_ucGrowth[2] = {};
    // Places in the ranking lists: 0 none, 1 the first.
    std::array<std::uint8_t, RANK_LIST_AMOUNT> m_ucRank{};
    // The crystal state the experience-ball answers set; -1 until known.
    std::int32_t m_nCrystal = -1;
    // Non-zero while it serves the legion's Phantling totems.
    std::uint32_t m_dwTotemMark = 0;
    // 1 on the one own Phantling marked for the battle.
    std::uint32_t m_bMarked = 0;
    // Its position code in the hero's line-up and appointments (101: a
    // card Phantling).
    std::uint16_t m_usPosition = 0;
    // The records' second state word is the position code; true when the
    // hero must ask its card list again (101 set or left).
    bool SetPosition(std::uint16_t usPosition) {
        const bool bCard = usPosition == POSITION_CARD || m_usPosition == POSITION_CARD;
        m_usPosition = usPosition;
        m_usState392 = usPosition;
        return bCard;
    }
    static constexpr std::uint16_t POSITION_CARD = 101;

    std::uint32_t GetLife() const { return m_dwLife; }
    // Initial life plus what the points add by the type's life growth g:
    // g x life points + g x (the other attributes' points) / 6.
    std::uint32_t GetMaxLife() const;

    // What the battle adds to the maximum life, the physical attack and the
    // agility while it is shown (the fighter-value updates keep them; the
    // windows that show a Phantling in battle add them).
    std::int32_t m_nLifeBonus = 0;
    std::int32_t m_nAttackBonus = 0;
    std::int32_t m_nAgilityBonus = 0;
    // The maximum life with the battle's bonus, never below 0.
    std::uint32_t GetBattleMaxLife() const;

    std::uint32_t GetID() const { return m_id; }
    std::uint32_t GetScore() const { return m_dwScore; }
    bool IsInBattleGrave() const { return m_bInBattleGrave != 0; }
    // The name its owner gave it; null clears it.
    void SetName(const char* pszName) { m_strName = CutName(pszName); }
    const char* GetName() const { return m_strName.c_str(); }
    void SetSecondName(const char* pszName) { m_strSecondName = CutName(pszName); }
    const char* GetSecondName() const { return m_strSecondName.c_str(); }

    void SetLife(std::uint32_t dwLife) {
        m_dwLife = dwLife;
        m_bFainted = dwLife == 0 ? 1 : 0;
    }
    bool IsBelowLevelLimit() const { return m_nLevel < m_dwLevelLimit; }
    // Into the first empty slot of the first nCount slots, else slot nCount.
    void PutSlot(int nCount, std::uint16_t usValue);
    void PutSlot2(int nCount, std::uint8_t ucValue);
    // The place in a ranking list; lists outside the table are ignored.
    void SetRank(int nList, std::uint8_t ucPlace);
    std::uint8_t GetRank(int nList) const;

private:
    // At most 31 bytes, cut before a double-byte character that would not
    // fit whole.
    static std::string CutName(const char* pszName);

    std::string m_strName;
    std::string m_strSecondName;
};
