#pragma once
// One group of skill-status effects (message 1061) for one fighter: an
// optional status whose record names the effect to show, and the small
// entries (life changes, mana changes, result states) the battle plays on
// the fighter in its skill-status step.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SkillStatusEntry {
    std::uint32_t nParam = 0;     // the result state (types other than 22, 24, 50, 51)
    std::int32_t nEffectType = 0; // 22 life, 24 mana shown, 50 and 51 ignored
    std::int32_t nValue = 0;
};

class SkillStatusEffectInfo {
public:
    static constexpr std::uint32_t kNoStatus = 0xFFFFFFFFu;
    // The group's fixed part in the message: five numbers (4, 4, 4, 4 and 2
    // bytes) and a 16-bit entry count; then 12 bytes per entry.
    static constexpr std::size_t kHeadSize = 20;
    static constexpr std::size_t kEntrySize = 12;

    SkillStatusEffectInfo() = default;
    ~SkillStatusEffectInfo() { Clear(); }
    SkillStatusEffectInfo(const SkillStatusEffectInfo&) = delete;
    SkillStatusEffectInfo& operator=(const SkillStatusEffectInfo&) = delete;

    // Deletes every entry and frees the list.
    void Clear();
    // Appends p (null is refused); the record owns it from then on.
    void AddEntry(SkillStatusEntry* p);
    int GetEntryAmount() const { return static_cast<int>(setEntry.size()); }
    // Null for a negative index, one not below the amount, or an empty list.
    SkillStatusEntry* GetEntry(int nIndex) const;
    // Fills the record from one group of the message; the entry count is cut
    // to the entries the size holds. FALSE (nothing read) for a group shorter
    // than its fixed part.
    bool Read(const void* pGroup, std::size_t nSize);

    std::uint32_t idStatus = 0;
    std::uint32_t idFighter = 0;
    std::int32_t nFighterType = 0;
    std::uint32_t dwParam = 0;
    std::uint16_t usParam = 0;
    std::vector<SkillStatusEntry*> setEntry;
};
