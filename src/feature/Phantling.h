#pragma once
// One Phantling as the server describes it: the hero's own ones, and those of
// other players that the hero is shown (observed, offered, in a booth, in a
// grave, in the capture cage, on auction). The Phantling info record fills it
// field by field; the attribute update keeps its fields current. Derived
// values (current attributes, appraisal scores) are computed here from the
// Phantling type record and never sent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CRoleRecord;

// The Phantling type record (extended role data, ROLETABLE_PHANTLING_TYPE),
// byte offsets; 32-bit fields unless said.
namespace PhantlingTypeLayout {
constexpr std::size_t LOOK = 0; // look; the word at 4 adds thousands
constexpr std::size_t LOOK_HIGH = 4;
constexpr std::size_t TIME = 8;  // how long it walks beside a role
constexpr std::size_t NAME = 12; // name text, 32 bytes
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t EFFECT = 44; // effect it leaves with, 64 bytes
constexpr std::size_t EFFECT_SIZE = 64;
constexpr std::size_t MOUNT = 108;
constexpr std::size_t SERIES = 112; // series code
constexpr std::size_t GROWTH = 116; // seven growth factors, attributes 1-7
constexpr std::size_t SHARE = 144;  // seven 32-bit reals, attributes 1-7
// Eight triples {lowest, highest, weight} in the order life, mana, physical
// attack, physical defence, magic attack, magic defence, luck, agility.
constexpr std::size_t APPRAISAL = 172;
constexpr std::size_t APPRAISAL_SIZE = 12;
constexpr std::size_t GRADE = 268; // eight grade bytes, same order
constexpr std::size_t SERIES_VALUE = 276;
constexpr std::size_t FLAGS = 280;
constexpr std::size_t FACE = 284;
constexpr std::size_t FUSION_CLASS = 288; // key of its fusion records
} // namespace PhantlingTypeLayout

class CPhantling;

// What a Phantling asks of the layers above it: whether a battle is shown,
// whether the hero's battle grave lists it, the hero's three best Phantlings,
// and a new card-list request. The hero installs it; the default describes
// no battle, no grave and no hero.
class IPhantlingHost {
public:
    virtual ~IPhantlingHost() = default;
    virtual bool IsBattleActive() const { return false; }
    virtual bool IsInBattleGrave(std::uint32_t /*idPhantling*/) const { return false; }
    virtual std::array<std::uint32_t, 3> GetTopPets() const { return {}; }
    virtual void RequestCardList() {}
    // One of the hero's own Phantlings by id; null for any other.
    virtual CPhantling* FindOwnPhantling(std::uint32_t /*idPhantling*/) const { return nullptr; }
};
// Null restores the default; the caller keeps ownership.
void SetPhantlingHost(IPhantlingHost* pHost);
IPhantlingHost& PhantlingHost();

class CPhantling {
public:
    // Attribute numbers: 1 max life, 2 max mana, 3 physical attack, 4
    // physical defence, 5 magic attack, 6 magic defence, 7 agility, 8 luck
    // (luck has no points).
    static constexpr int ATTR_AMOUNT = 8;
    static constexpr int POINT_AMOUNT = 7;
    static constexpr int SLOT_AMOUNT = 6;
    static constexpr int SLOT2_AMOUNT = 8;
    static constexpr int TALENT_AMOUNT = 5;
    static constexpr int BATTLE_BLOCK_AMOUNT = 16;
    static constexpr std::size_t BAG_PAIR_LIMIT = 20;
    static constexpr std::size_t NAME_LIMIT = 32;
    static constexpr std::uint16_t POSITION_CARD = 101;

    CPhantling() = default;
    virtual ~CPhantling() = default;
    virtual void CopyFrom(const CPhantling& src);

    // ---- Fields (the records fill them; the getters below read them). ----
    std::int32_t m_nBattleLifeBonus = 0;
    std::int32_t m_nBattleManaBonus = 0;
    std::int32_t m_nBattleAgilityBonus = 0;
    std::int32_t m_nBattleAttackBonus = 0;
    std::uint32_t m_id = 0;
    std::uint32_t m_idOwner = 0;
    std::uint32_t m_dwAux = 0;
    std::uint32_t m_idType = 0;
    std::uint32_t m_nLife = 0;
    std::uint32_t m_nMana = 0;
    std::uint32_t m_dwFlags = 0;
    std::uint32_t m_nScoreBonusB = 0;
    std::uint32_t m_nScoreBonusA = 0;
    // / 100000: the level below which it counts as under its level limit.
    std::uint32_t m_dwLimitCode = 0;
    std::uint32_t m_nInfoValue = 0;
    std::uint32_t m_nLevel = 0;
    std::uint64_t m_i64Exp = 0;
    std::array<std::uint32_t, SLOT_AMOUNT> m_adwSlotA{};
    std::array<std::uint32_t, TALENT_AMOUNT> m_anTalent{};
    std::array<std::uint32_t, TALENT_AMOUNT> m_anTalentValue{};
    std::array<std::uint32_t, 2> m_adwExtra{};
    std::uint32_t m_nInfoByte = 0;
    std::uint32_t m_nInfoWordA = 0;
    std::uint32_t m_nInfoWordB = 0;
    std::uint32_t m_nInfoWordC = 0;
    std::array<std::uint32_t, SLOT2_AMOUNT> m_adwSlotB{};
    std::uint32_t m_dwCopiedWord = 0;
    std::uint32_t m_nState = 0;
    std::uint16_t m_usGrowth = 0;
    std::uint8_t m_ucGrowthMid = 0;
    std::uint8_t m_ucGrowthLow = 0;
    std::uint32_t m_nNameSuffix = 0;
    // Current, initial values and points by attribute number - 1.
    std::array<std::uint32_t, ATTR_AMOUNT> m_anAttr{};
    std::array<std::uint32_t, ATTR_AMOUNT> m_anInit{};
    std::array<std::uint32_t, POINT_AMOUNT> m_anPoints{};
    std::uint32_t m_nFreePoints = 0;
    std::uint32_t m_dwInfoWordD = 0;
    std::uint32_t m_dwInfoWordE = 0;
    std::uint32_t m_bAltPlan = 0;
    std::uint32_t m_nResetCount = 0;
    std::uint32_t m_nQuality = 0;
    // Hundredths of a star, by attribute number - 1.
    std::array<std::uint32_t, ATTR_AMOUNT> m_anAttrScore{};
    std::uint32_t m_nBaseScore = 0;
    std::uint32_t m_bMarked = 0;
    std::uint32_t m_bFollowing = 0;
    std::uint32_t m_dwBrewValue = 0;
    // The place in the line-up (position code 10, 21, 22, 31-35, 40, 50, 60,
    // 100) and, apart from it, the official position the Phantling is
    // appointed to (1-99 civil, 100-199 warrior, 0 none).
    std::uint16_t m_usPosition = 0;
    std::uint16_t m_usAppointed = 0;
    std::uint32_t m_bTotemMark = 0;
    std::uint32_t m_bFainted = 0;
    std::int32_t m_nCrystal = -1;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_vecBagEntries;
    std::uint32_t m_bBagLoaded = 0;
    std::int32_t m_nBagLevel = -1;
    std::uint32_t m_nBagCounter = 0;
    std::uint8_t m_bJoinedBattle = 0;
    std::map<std::uint8_t, std::uint32_t> m_mapRank;
    std::int32_t m_nResetValue = -1;
    std::int32_t m_nWindowWord = -1;
    std::array<std::int32_t, BATTLE_BLOCK_AMOUNT> m_anBattleBlock{};
    // The two experience-return values of the day (a new server day clears
    // them).
    std::uint32_t m_dwDailyReturn[2] = {};
    // Loyalty, mood and hunger: the attribute window shows them, but no
    // record of the server fills them yet, so they stay 0.
    std::uint32_t m_nLoyalty = 0;
    std::uint32_t m_nMood = 0;
    std::uint32_t m_nHunger = 0;

    // ---- Identity and plain fields. ----
    std::uint32_t GetID() const { return m_id; }
    std::uint32_t GetOwnerId() const { return m_idOwner; }
    std::uint32_t GetType() const { return m_idType; }
    std::uint32_t GetLevel() const { return m_nLevel; }
    std::uint64_t GetExp() const { return m_i64Exp; }
    std::uint32_t GetLife() const { return m_nLife; }
    std::uint32_t GetMana() const { return m_nMana; }
    std::uint32_t GetFlags() const { return m_dwFlags; }
    std::uint32_t GetState() const { return m_nState; }
    // The identity-tag number (0: none).
    std::uint32_t GetIdentityTag() const { return m_nInfoValue; }
    std::uint32_t GetLoyalty() const { return m_nLoyalty; }
    std::uint32_t GetMood() const { return m_nMood; }
    std::uint32_t GetHunger() const { return m_nHunger; }
    // The current luck.
    std::uint32_t GetLuck() const { return GetAttr(8); }
    // The cultivation value: the quality the dao score is looked up by.
    std::uint32_t GetCultivation() const { return m_nQuality; }
    void SetLife(std::uint32_t n) {
        m_nLife = n;
        m_bFainted = n == 0 ? 1 : 0;
    }
    // The battle's gains of maximum life and mana, attack and agility end
    // with the battle.
    void ClearBattleBonuses() {
        m_nBattleLifeBonus = 0;
        m_nBattleManaBonus = 0;
        m_nBattleAgilityBonus = 0;
        m_nBattleAttackBonus = 0;
    }

    // ---- Attributes. ----
    std::uint32_t GetAttr(int n) const;
    std::uint32_t GetMaxLife() const;
    std::uint32_t GetMaxMana() const;
    std::uint32_t GetPhysicalAttack() const;
    std::uint32_t GetAgility() const;
    std::uint32_t GetInitAttr(int n) const;
    std::uint16_t GetPoints(int n) const;
    // Setters of the record and update codes; bRecompute recomputes what
    // depends on the value.
    void SetInitAttr(int n, std::uint32_t v, bool bRecompute);
    void SetPoints(int n, std::uint32_t v, bool bRecompute);

    // ---- The type record. ----
    const CRoleRecord* GetTypeRecord() const;
    bool GetTypeGrowth(int n, short* pOut) const;
    bool GetTypeValue(int n, float* pOut) const;
    std::uint32_t GetFace() const;
    std::uint32_t GetLook() const;
    const char* GetTypeName() const;
    std::uint32_t GetTypeFlags() const;
    bool IsSeries11() const;
    // The look of this Phantling's type as a mount (0: not rideable).
    std::uint32_t GetMountLook() const;
    // Non-zero when the Phantling can be ridden.
    std::uint32_t GetMountValue() const { return GetMountLook(); }
    // The type's series code (0 without a type record); its low byte names
    // the kind of ground it carries its rider over.
    std::uint32_t GetTypeSeries() const;
    const char* GetKindText() const;

    // ---- Names. ----
    const char* GetShownName() const { return m_strShownName.c_str(); }
    const char* GetName() const { return m_strName.c_str(); }
    const char* GetSecondName() const { return m_strSecondName.c_str(); }
    // Null and names of 32 bytes or more are refused: the old name stays.
    void SetName(const char* pszName);
    void SetSecondName(const char* pszName);

    // ---- Talents. ----
    std::uint32_t GetTalent(int i) const;
    std::uint32_t GetTalentValue(std::uint32_t entry) const;
    bool HasTalent(std::uint32_t entry, bool bExact) const;
    int GetKind1TalentAmount() const;
    std::uint32_t GetKind1Talent(int n, std::uint32_t* pEntry) const;
    std::uint32_t GetTalentLevelValue(std::uint32_t idTalent) const;
    // No record the server sends carries the talents: a Phantling holds the
    // talents the role data gives its type, all active. Talents it already
    // holds stay.
    void TakeTypeTalents();

    // ---- Lists A and B, the extra words. ----
    std::uint32_t GetSlot(int i) const;
    // Into the first empty entry of entries 0..i-1, else entry i.
    void PutSlot(int i, std::uint32_t v);
    std::uint32_t GetSlot2(int i) const;
    void PutSlot2(int i, std::uint32_t v);
    std::uint32_t GetExtra(int i) const;
    void SetExtra(int i, std::uint32_t v);
    // The two extra words are the element words: element (1-5) x 10000 plus
    // its strength.
    std::uint32_t GetElement(int i) const { return GetExtra(i); }

    // ---- Scores, in hundredths of a star. ----
    std::uint32_t GetScore() const { return GetBaseScore() + GetAttrScoreSum(); }
    std::uint32_t GetStars() const { return GetScore() / 100; }
    std::uint32_t GetAttrScore(int n) const;
    std::uint32_t GetAttrScoreSum() const;
    std::uint32_t GetBaseScore() const { return m_nBaseScore + m_nScoreBonusA + m_nScoreBonusB; }
    // The parts of the base score: experience, bloodline and dao.
    std::uint32_t GetExperienceScore() const { return m_nScoreBonusA; }
    std::uint32_t GetBloodlineScore() const { return m_nScoreBonusB; }
    std::uint32_t GetDaoScore() const { return m_nBaseScore; }
    void CalcAttrScore(int n);
    void CalcBaseScore();
    void CalcAllScores();

    // ---- Levels. ----
    std::uint64_t GetLevelUpExp() const;
    double GetLevelProgress() const;
    double CalcLevelWithExp(std::uint64_t add) const;
    double CalcLevelWithItemExp(std::uint64_t add, bool bApplyRate) const;
    bool IsBelowLevelLimit() const { return m_nLevel < m_dwLimitCode / 100000; }
    bool IsStateGroup10() const;

    // ---- Position, ranks, the backpack list, the second block. ----
    void SetPosition(std::uint16_t v) { m_usPosition = v; }
    std::uint16_t GetPosition() const { return m_usPosition; }
    // Taking or leaving the card position (101) asks for the card list.
    void SetAppointedPosition(std::uint16_t v);
    std::uint16_t GetAppointedPosition() const { return m_usAppointed; }
    std::uint32_t GetRank(std::uint8_t kind) const;
    void SetRank(std::uint8_t kind, std::uint32_t place) { m_mapRank[kind] = place; }
    bool GetBestRank(std::uint32_t* pPlace) const;
    int GetBestRankTier() const;
    bool AddPair(std::uint32_t a, std::uint32_t b);
    bool DelPair(std::uint32_t a, std::uint32_t b);
    std::uint32_t GetPairFirst(int i) const;
    std::uint32_t GetPairSecond(int i) const;
    void SetBattleBlock(const std::int32_t src[BATTLE_BLOCK_AMOUNT]);
    void GetBattleBlock(std::int32_t dst[BATTLE_BLOCK_AMOUNT]) const;
    std::int32_t GetBattleBase(int n) const;
    std::int32_t GetBattleValue(int n) const;

    // ---- The hero around it. ----
    bool IsInBattleGrave() const;
    bool IsTopPet() const;
    int GetTopPetPos(std::uint32_t* pStars) const;

    // Asks the server for its experience-crystal state (the experience-ball
    // record, action 10); the answer stores it in m_nCrystal.
    bool QueryCrystal() const;

    // The attribute update (message 2044) for one code: applies the value to
    // its field and posts the code's UI commands. True for codes 14-21 (an
    // initial value changed).
    bool ApplyUpdate(int nCode, std::uint64_t u64Value);

private:
    void RecomputeAttr(int n);
    void RecomputeMaxLife();
    void CalcBattleBlock();
    void SetShownName();

    std::string m_strName;
    std::string m_strShownName;
    std::string m_strSecondName;
};

// Free forms over a type id.
std::uint32_t GetPhantlingFace(std::uint32_t idType);
std::uint32_t GetPhantlingLook(std::uint32_t idType);
const char* GetPhantlingTypeName(std::uint32_t idType);
// The mount look of a rideable Phantling type: its series value when the
// series code's hundred-thousands digit is 1, else 0 (0 without a record).
std::uint32_t GetPhantlingMountLook(std::uint32_t idType);
std::uint32_t GetPhantlingTypeFlags(std::uint32_t idType);
const char* GetPhantlingKindText(std::uint32_t nKind);
bool IsPhantlingStateGroup10(std::uint32_t nState);
// The star grade (0-7) that names a score below one star (100 hundredths):
// the highest grade whose lowest score the score reaches; -1 for none.
int GetPhantlingStarGrade(std::uint32_t nScore);
// Tier 1-5 of a ranking place, 0 for none.
int GetPhantlingRankTier(std::uint32_t nPlace);
