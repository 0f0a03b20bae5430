/*
 * Holds the state of one Phantling and derives from it what windows show: attributes, scores,
 * levels, names and ranks. Server values come in through the setters and ApplyUpdate, and the
 * derived values are stored next to them, so a change of base values, points or quality has to be
 * followed by the matching recalculation. The growth, appraisal and level figures come from role
 * data tables looked up by type, level or talent, and a missing table or row mostly reads as 0.
 * The type must therefore be set before attributes and scores are computed. Battle state, top
 * Phantlings and card requests go through the installed host.
 */
#include "feature/Phantling.h"

#include "dataset/GameDataSet.h"
#include "foundation/InstalledLink.h"
#include "foundation/gametext/DataSetText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgExpBall.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cstring>

namespace {

// constinit has the link initialised before any dynamic initialisation runs, so it does not depend
// on the start-up order of other source files.
constinit CInstalledLink<IPhantlingHost> g_phantlingHost;

constexpr std::uint32_t TEXT_NAME_SUFFIX_1 = 251260;
constexpr std::uint32_t TEXT_NAME_SUFFIX_2 = 251261;
constexpr std::uint32_t TEXT_PHANTLING_KIND_1 = 160305;
constexpr int MAX_PHANTLING_LEVEL = 255;

const CRoleRecord* PhantlingType(std::uint32_t idType) {
    IRoleDataEx* ex = RoleDataExQuery();
    return ex ? ex->GetRecord(ROLETABLE_PHANTLING_TYPE, idType) : nullptr;
}

const CRoleRecord* PhantlingRoleTable(int idTable, std::uint64_t key) {
    IRoleDataEx* ex = RoleDataExQuery();
    return ex ? ex->GetRecord(idTable, key) : nullptr;
}

// The type record keeps luck before agility: attribute 7 (agility) takes the
// eighth triple and grade byte, attribute 8 (luck) the seventh.
std::size_t PhantlingAppraisalSlot(int n) {
    if (n == 7)
        return 7;
    if (n == 8)
        return 6;
    // n must be at least 1, because 0 would wrap round to a huge index; CalcAttrScore checks the
    // range before it calls.
    return static_cast<std::size_t>(n - 1);
}

// The growth figures are consecutive 4-byte words, so attribute 3 is read at GROWTH + 8. A null
// record or an attribute without points gives 0, which lets callers pass on GetTypeRecord's result
// unchecked.
std::uint32_t PhantlingGrowth(const CRoleRecord* pType, int n) {
    if (pType == nullptr || n < 1 || n > CPhantling::POINT_AMOUNT)
        return 0;
    return pType->U32(PhantlingTypeLayout::GROWTH + static_cast<std::size_t>(n - 1) * 4);
}

// The bonus counts only while a battle is active. The sum is formed in 64 bits and held within the
// unsigned range: 100 with a bonus of -150 gives 0 instead of wrapping to a value near the
// maximum.
std::uint32_t PhantlingWithBonus(std::uint32_t v, std::int32_t nBonus) {
    if (!PhantlingHost().IsBattleActive())
        return v;
    const long long n = static_cast<long long>(v) + nBonus;
    return n < 0 ? 0 : static_cast<std::uint32_t>(std::min<long long>(n, UINT32_MAX));
}

// Experience needed to leave the given level. A level without a row gives 0, so callers have to
// test for 0 before they divide by it.
std::uint64_t PhantlingLevelUpExp(std::uint32_t nLevel) {
    const CRoleRecord* p = PhantlingRoleTable(ROLETABLE_PHANTLING_LEVEL_EXP, nLevel);
    return p ? p->U64(PhantlingLevelExpLayout::LEVEL_UP) : 0;
}

std::uint64_t PhantlingItemExpStep(std::uint32_t nLevel) {
    const CRoleRecord* p = PhantlingRoleTable(ROLETABLE_PHANTLING_LEVEL_EXP, nLevel);
    return p ? p->U64(PhantlingLevelExpLayout::ITEM_STEP) : 0;
}

std::uint32_t PhantlingLevelRate(std::uint32_t nLevel) {
    const CRoleRecord* p = PhantlingRoleTable(ROLETABLE_PHANTLING_LEVEL_EXP, nLevel);
    return p ? p->U32(PhantlingLevelExpLayout::RATE) : 0;
}

template <std::size_t N> std::uint32_t PhantlingAt(const std::array<std::uint32_t, N>& a, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? a[static_cast<std::size_t>(i)] : 0;
}

// Zero marks a free slot. The value goes into the first free slot before i, and slot i is
// overwritten only when all earlier ones are taken: with 5, 0, 0, 0 held, a put at index 3 lands
// at index 1. Reading index i back may therefore not give the value just put.
template <std::size_t N>
void PhantlingPack(std::array<std::uint32_t, N>& a, int i, std::uint32_t v) {
    if (i < 0 || static_cast<std::size_t>(i) >= N)
        return;
    for (int k = 0; k < i; ++k) {
        if (a[static_cast<std::size_t>(k)] == 0) {
            a[static_cast<std::size_t>(k)] = v;
            return;
        }
    }
    a[static_cast<std::size_t>(i)] = v;
}

} // namespace

void SetPhantlingHost(IPhantlingHost* pHost) {
    g_phantlingHost.Install(pHost);
}

IPhantlingHost& PhantlingHost() {
    return g_phantlingHost.Get();
}

// ---------------------------------------------------------------------------
// Attributes.

std::uint32_t CPhantling::GetAttr(int n) const {
    // Attributes 1, 2, 3 and 7 can carry a battle bonus and go through their getters; the others
    // are returned as stored. An n out of range gives 0.
    switch (n) {
    case 1:
        return GetMaxLife();
    case 2:
        return GetMaxMana();
    case 3:
        return GetPhysicalAttack();
    case 7:
        return GetAgility();
    default:
        return n >= 1 && n <= ATTR_AMOUNT ? m_anAttr[static_cast<std::size_t>(n - 1)] : 0;
    }
}

std::uint32_t CPhantling::GetMaxLife() const {
    return PhantlingWithBonus(m_anAttr[0], m_nBattleLifeBonus);
}

std::uint32_t CPhantling::GetMaxMana() const {
    return PhantlingWithBonus(m_anAttr[1], m_nBattleManaBonus);
}

std::uint32_t CPhantling::GetPhysicalAttack() const {
    return PhantlingWithBonus(m_anAttr[2], m_nBattleAttackBonus);
}

std::uint32_t CPhantling::GetAgility() const {
    return PhantlingWithBonus(m_anAttr[6], m_nBattleAgilityBonus);
}

std::uint32_t CPhantling::GetInitAttr(int n) const {
    return PhantlingAt(m_anInit, n - 1);
}

// Points are stored in 32 bits, but only the low 16 are handed out.
std::uint16_t CPhantling::GetPoints(int n) const {
    return static_cast<std::uint16_t>(PhantlingAt(m_anPoints, n - 1));
}

// Points in the first attribute count with the full growth, points in all others with a sixth of
// it. With growth 12, 10 own points, 5 others and a base of 100 the result is 120 + 60 / 6 + 100 =
// 230. The product is taken before the division, so a growth below 6 still counts.
void CPhantling::RecomputeMaxLife() {
    const std::uint32_t g = PhantlingGrowth(GetTypeRecord(), 1);
    std::uint32_t nOther = 0;
    for (std::size_t i = 1; i < POINT_AMOUNT; ++i)
        nOther += m_anPoints[i];
    m_anAttr[0] = g * m_anPoints[0] + (g * nOther) / 6 + m_anInit[0];
}

// Attribute 1 is refused here because maximum life depends on the points of every attribute and
// has its own formula. For the others, base 20, growth 3 and 10 points give 50.
void CPhantling::RecomputeAttr(int n) {
    if (n < 2 || n > POINT_AMOUNT)
        return;
    const auto i = static_cast<std::size_t>(n - 1);
    m_anAttr[i] = m_anInit[i] + PhantlingGrowth(GetTypeRecord(), n) * m_anPoints[i];
}

// Pass bRecompute as false while several inputs are being loaded; the stored attribute then stays
// out of date until a later call recomputes it.
void CPhantling::SetInitAttr(int n, std::uint32_t v, bool bRecompute) {
    if (n < 1 || n > ATTR_AMOUNT)
        return;
    m_anInit[static_cast<std::size_t>(n - 1)] = v;
    if (!bRecompute)
        return;
    if (n == 1)
        RecomputeMaxLife();
    else if (n == 8)
        m_anAttr[7] = v;
    else
        RecomputeAttr(n);
}

void CPhantling::SetPoints(int n, std::uint32_t v, bool bRecompute) {
    if (n < 1 || n > POINT_AMOUNT)
        return;
    m_anPoints[static_cast<std::size_t>(n - 1)] = v;
    if (!bRecompute)
        return;
    // Maximum life is recomputed whichever attribute changed, since all points feed it. For n = 1
    // the first call does nothing and the second does the work.
    RecomputeAttr(n);
    RecomputeMaxLife();
}

// ---------------------------------------------------------------------------
// The type record.

const CRoleRecord* CPhantling::GetTypeRecord() const {
    IRoleDataEx* ex = RoleDataExQuery();
    // Type 0 is a Phantling not yet filled from its record.
    return ex != nullptr && m_idType != 0
               ? ex->NeedRecord(ROLETABLE_PHANTLING_TYPE, m_idType, "phantlingtype", "CPhantling")
               : nullptr;
}

// Also serves as a test, since pOut may be null. On failure *pOut is left untouched, so the caller
// must check the result before using it.
bool CPhantling::GetTypeGrowth(int n, short* pOut) const {
    const CRoleRecord* p = GetTypeRecord();
    if (p == nullptr || n < 1 || n > POINT_AMOUNT)
        return false;
    if (pOut)
        *pOut = static_cast<short>(PhantlingGrowth(p, n) & 0xFFFF);
    return true;
}

bool CPhantling::GetTypeValue(int n, float* pOut) const {
    const CRoleRecord* p = GetTypeRecord();
    if (p == nullptr || n < 1 || n > POINT_AMOUNT)
        return false;
    if (pOut) {
        const std::uint32_t bits =
            p->U32(PhantlingTypeLayout::SHARE + static_cast<std::size_t>(n - 1) * 4);
        // The record holds the bit pattern of a float, so the bits are copied rather than the
        // number converted. Reading through a cast pointer instead would break the aliasing rules.
        std::memcpy(pOut, &bits, sizeof bits);
    }
    return true;
}

std::uint32_t GetPhantlingFace(std::uint32_t idType) {
    const CRoleRecord* p = PhantlingType(idType);
    return p ? p->U32(PhantlingTypeLayout::FACE) : 0;
}

std::uint32_t GetPhantlingLook(std::uint32_t idType) {
    const CRoleRecord* p = PhantlingType(idType);
    // The look is kept in two parts: a low part of 123 and a high part of 45 make 45123.
    return p ? p->U32(PhantlingTypeLayout::LOOK) + p->U32(PhantlingTypeLayout::LOOK_HIGH) * 1000
             : 0;
}

const char* GetPhantlingTypeName(std::uint32_t idType) {
    const CRoleRecord* p = PhantlingType(idType);
    if (p == nullptr)
        return nullptr;
    // The text lives in the record: point into it, bounded by the field.
    if (p->Size() < PhantlingTypeLayout::NAME + PhantlingTypeLayout::NAME_SIZE)
        return "";
    const auto* psz = reinterpret_cast<const char*>(p->Data() + PhantlingTypeLayout::NAME);
    // A name without a terminating zero inside its field reads as empty, as string functions would
    // otherwise run on into the bytes behind it.
    return std::memchr(psz, 0, PhantlingTypeLayout::NAME_SIZE) ? psz : "";
}

std::uint32_t GetPhantlingTypeFlags(std::uint32_t idType) {
    const CRoleRecord* p = PhantlingType(idType);
    return p ? p->U32(PhantlingTypeLayout::FLAGS) : 0;
}

const char* GetPhantlingKindText(std::uint32_t nKind) {
    if (nKind < 1 || nKind > 4)
        return nullptr;
    // The four texts have consecutive ids, so kind 3 reads 160307.
    return DataSetText(TEXT_PHANTLING_KIND_1 + nKind - 1);
}

bool IsPhantlingStateGroup10(std::uint32_t nState) {
    // Only the low 16 bits hold the state compared here; 65546 is 10 with a higher bit set and
    // still belongs to the group.
    const std::uint32_t s = nState & 0xFFFF;
    return s == 10 || s == 20 || s == 21 || s == 22;
}

std::uint32_t CPhantling::GetFace() const {
    return GetPhantlingFace(m_idType);
}

std::uint32_t CPhantling::GetLook() const {
    return GetPhantlingLook(m_idType);
}

const char* CPhantling::GetTypeName() const {
    return GetPhantlingTypeName(m_idType);
}

std::uint32_t CPhantling::GetTypeFlags() const {
    return GetPhantlingTypeFlags(m_idType);
}

bool CPhantling::IsSeries11() const {
    const CRoleRecord* p = GetTypeRecord();
    // Takes the sixth and seventh decimal digits from the right: 41123456 leaves 1123456, and
    // dividing by 100000 gives 11.
    return p && (p->U32(PhantlingTypeLayout::SERIES) % 10000000) / 100000 == 11;
}

std::uint32_t GetPhantlingMountLook(std::uint32_t idType) {
    const CRoleRecord* p = PhantlingType(idType);
    // Looks at the sixth digit from the right alone, so 41123456 and 42123456 both pass. Every
    // series accepted by IsSeries11 passes this test as well.
    if (p == nullptr || (p->U32(PhantlingTypeLayout::SERIES) % 1000000) / 100000 != 1)
        return 0;
    return p->U32(PhantlingTypeLayout::SERIES_VALUE);
}

std::uint32_t CPhantling::GetTypeSeries() const {
    const CRoleRecord* p = GetTypeRecord();
    return p != nullptr ? p->U32(PhantlingTypeLayout::SERIES) : 0;
}

std::uint32_t CPhantling::GetMountLook() const {
    return GetPhantlingMountLook(m_idType);
}

const char* CPhantling::GetKindText() const {
    // The kind is the type id without its last five digits: type 312345 is of kind 3.
    return GetPhantlingKindText(m_idType / 100000);
}

bool CPhantling::IsStateGroup10() const {
    return IsPhantlingStateGroup10(m_nState);
}

// ---------------------------------------------------------------------------
// Names.

void CPhantling::SetShownName() {
    // Starts from the plain name each time, so repeated calls do not pile up suffixes. A change of
    // m_nNameSuffix shows only after this has run again.
    m_strShownName = m_strName;
    if (m_nNameSuffix == 1)
        m_strShownName += DataSetText(TEXT_NAME_SUFFIX_1);
    else if (m_nNameSuffix == 2)
        m_strShownName += DataSetText(TEXT_NAME_SUFFIX_2);
}

void CPhantling::SetName(const char* pszName) {
    // A name that is too long is refused whole and the old one stays. The length is counted in
    // bytes, so multi-byte characters use up the limit faster.
    if (pszName == nullptr || std::strlen(pszName) >= NAME_LIMIT)
        return;
    m_strName = pszName;
    SetShownName();
}

void CPhantling::SetSecondName(const char* pszName) {
    if (pszName == nullptr || std::strlen(pszName) >= NAME_LIMIT)
        return;
    m_strSecondName = pszName;
}

// ---------------------------------------------------------------------------
// Talents.

std::uint32_t CPhantling::GetTalent(int i) const {
    return PhantlingAt(m_anTalent, i);
}

// The entry and value arrays run in parallel, and the first slot with exactly this entry decides.
// A result of 0 can mean either that the talent is absent or that its stored value is 0.
std::uint32_t CPhantling::GetTalentValue(std::uint32_t entry) const {
    for (std::size_t i = 0; i < TALENT_AMOUNT; ++i)
        if (m_anTalent[i] == entry)
            return m_anTalentValue[i];
    return 0;
}

bool CPhantling::HasTalent(std::uint32_t entry, bool bExact) const {
    for (std::uint32_t t : m_anTalent)
        if (bExact ? t == entry : t / 100 == entry / 100)
            return true;
    return false;
}

namespace {

// The talent table is keyed by the id without the last two digits, and its first word is the kind.
// Empty slots are turned away before the lookup.
bool IsPhantlingKind1Talent(std::uint32_t entry) {
    if (entry == 0)
        return false;
    const CRoleRecord* p = PhantlingRoleTable(ROLETABLE_PHANTLING_TALENT, entry / 100);
    return p && p->U32(0) == 1;
}

std::uint32_t PhantlingTalentLevelValue(std::uint32_t idTalent, std::uint32_t nLevel) {
    const CRoleRecord* p =
        PhantlingRoleTable(ROLETABLE_PHANTLING_TALENT_LEVEL, RoleKey(idTalent, nLevel));
    return p ? p->U32(0) : 0;
}

} // namespace

int CPhantling::GetKind1TalentAmount() const {
    return static_cast<int>(
        std::count_if(m_anTalent.begin(), m_anTalent.end(), IsPhantlingKind1Talent));
}

// n counts from 0 over the kind 1 talents alone, in slot order: if slots 0 and 2 hold such
// talents, n = 1 finds slot 2. The result is the table value at the Phantling's present level, not
// the value stored beside the talent. *pEntry stays untouched when there is no such talent, which
// tells that case from a level value of 0.
std::uint32_t CPhantling::GetKind1Talent(int n, std::uint32_t* pEntry) const {
    int k = 0;
    for (std::uint32_t t : m_anTalent) {
        if (!IsPhantlingKind1Talent(t))
            continue;
        if (k++ == n) {
            if (pEntry)
                *pEntry = t;
            return PhantlingTalentLevelValue(t / 100, m_nLevel);
        }
    }
    return 0;
}

void CPhantling::TakeTypeTalents() {
    // One filled slot is enough to leave everything as it is, so talents already received are not
    // overwritten by those of the type.
    if (std::any_of(m_anTalent.begin(), m_anTalent.end(), [](std::uint32_t t) { return t != 0; }))
        return;
    const CRoleRecord* p = PhantlingRoleTable(ROLETABLE_PHANTLING_TYPE_TALENTS, m_idType);
    if (p == nullptr)
        return;
    for (std::size_t i = 0; i < m_anTalent.size(); ++i) {
        m_anTalent[i] = p->U32(4 * i);
        // Each talent taken from the type starts with value 1, and an empty slot with 0.
        m_anTalentValue[i] = m_anTalent[i] != 0 ? 1 : 0;
    }
}

// Takes the talent id without the two trailing digits, unlike GetTalentValue, which takes the full
// entry. The talent must be held and be of kind 1, otherwise the result is 0.
std::uint32_t CPhantling::GetTalentLevelValue(std::uint32_t idTalent) const {
    if (idTalent == 0)
        return 0;
    for (std::uint32_t t : m_anTalent)
        if (t / 100 == idTalent && IsPhantlingKind1Talent(t))
            return PhantlingTalentLevelValue(idTalent, m_nLevel);
    return 0;
}

// ---------------------------------------------------------------------------
// Lists A and B, the extra words.

std::uint32_t CPhantling::GetSlot(int i) const {
    return PhantlingAt(m_adwSlotA, i);
}

void CPhantling::PutSlot(int i, std::uint32_t v) {
    PhantlingPack(m_adwSlotA, i, v);
}

std::uint32_t CPhantling::GetSlot2(int i) const {
    return PhantlingAt(m_adwSlotB, i);
}

void CPhantling::PutSlot2(int i, std::uint32_t v) {
    PhantlingPack(m_adwSlotB, i, v);
}

std::uint32_t CPhantling::GetExtra(int i) const {
    return PhantlingAt(m_adwExtra, i);
}

void CPhantling::SetExtra(int i, std::uint32_t v) {
    if (i >= 0 && i < 2)
        m_adwExtra[static_cast<std::size_t>(i)] = v;
}

// ---------------------------------------------------------------------------
// Scores.

std::uint32_t CPhantling::GetAttrScore(int n) const {
    return PhantlingAt(m_anAttrScore, n - 1);
}

std::uint32_t CPhantling::GetAttrScoreSum() const {
    std::uint32_t n = 0;
    for (std::uint32_t v : m_anAttrScore)
        n += v;
    return n;
}

// Rates the base value within the type's range and turns that into a score. With bounds 100 and
// 300, weight 5000 and a base of 150, the ratio is 50 * 10000 / 200 = 2500; the first grade row
// with a bound of at least 2500 supplies the factor, and a factor of 800 gives 800 * 5000 / 10000
// = 400. Points play no part, so only a new base value or type calls for a new run. Without a type
// record the old score stays.
void CPhantling::CalcAttrScore(int n) {
    const CRoleRecord* pType = GetTypeRecord();
    if (pType == nullptr || n < 1 || n > ATTR_AMOUNT)
        return;
    const std::size_t slot = PhantlingAppraisalSlot(n);
    const std::size_t off =
        PhantlingTypeLayout::APPRAISAL + slot * PhantlingTypeLayout::APPRAISAL_SIZE;
    const std::uint32_t nLowest = pType->U32(off);
    const std::uint32_t nHighest = pType->U32(off + 4);
    const std::uint32_t nWeight = pType->U32(off + 8);
    const std::uint32_t nInit = m_anInit[static_cast<std::size_t>(n - 1)];
    // Held at 0 for a base value below the lowest bound, as the unsigned difference would wrap.
    const std::uint32_t d = nInit > nLowest ? nInit - nLowest : 0;
    std::uint32_t nRange = nHighest - nLowest;
    // A type whose bounds are equal would otherwise cause a division by zero.
    if (nRange == 0)
        nRange = 1;
    // Widened to 64 bits because the product exceeds 32 bits once d is above 429496.
    const auto nRatio = static_cast<std::uint32_t>(static_cast<std::uint64_t>(d) * 10000 / nRange);
    // The grade table: rising bounds, the first bound the ratio reaches.
    const CRoleRecord* pGrade = nullptr;
    if (IRoleDataEx* ex = RoleDataExQuery()) {
        const int nAmount = ex->GetRecordAmount(ROLETABLE_PHANTLING_GRADE);
        // The loop ends at the first match, so the rows must be in rising order of their bounds. A
        // ratio above every bound finds no row, and the score becomes 0.
        for (int i = 0; i < nAmount && pGrade == nullptr; ++i) {
            const CRoleRecord* p = ex->GetRecordByIndex(ROLETABLE_PHANTLING_GRADE, i);
            if (p && nRatio <= p->U32(PhantlingGradeLayout::BOUND))
                pGrade = p;
        }
    }
    std::uint32_t g = pType->U8(PhantlingTypeLayout::GRADE + slot);
    // The grade picks one of three factors in the row; a byte outside 1 to 3 counts as grade 1.
    if (pGrade == nullptr || g < 1 || g > 3)
        g = 1;
    const std::uint32_t nFactor =
        pGrade ? pGrade->U32(PhantlingGradeLayout::FACTORS + (g - 1) * 4) : 0;
    m_anAttrScore[static_cast<std::size_t>(n - 1)] = nFactor * nWeight / 10000;
}

void CPhantling::CalcBaseScore() {
    // A quality without a row leaves the previous base score in place. Code that changes
    // m_nQuality has to call this afterwards, as ApplyUpdate does.
    if (const CRoleRecord* p = PhantlingRoleTable(ROLETABLE_PHANTLING_BASE_SCORE, m_nQuality))
        m_nBaseScore = p->U32(PhantlingBaseScoreLayout::SCORE);
}

void CPhantling::CalcAllScores() {
    for (int n = 1; n <= ATTR_AMOUNT; ++n)
        CalcAttrScore(n);
    CalcBaseScore();
}

// ---------------------------------------------------------------------------
// Levels.

std::uint64_t CPhantling::GetLevelUpExp() const {
    return PhantlingLevelUpExp(m_nLevel);
}

// The whole part is the level and the fraction the share of experience, cut to full percents:
// level 10 with 333 of 1000 gives 10.33. A level with no requirement gives the bare level.
double CPhantling::GetLevelProgress() const {
    const std::uint64_t need = GetLevelUpExp();
    if (need == 0)
        return m_nLevel;
    return m_nLevel + static_cast<double>(static_cast<std::uint64_t>(
                          static_cast<double>(m_i64Exp) * 100 / static_cast<double>(need))) *
                          0.01;
}

// Plays the gain through level by level without changing the Phantling. At level 5 with 80
// experience, a gain of 150 leaves 230; if level 5 needs 100 and level 6 needs 200, 130 remain at
// level 6 and the result is 6.65.
double CPhantling::CalcLevelWithExp(std::uint64_t add) const {
    std::uint32_t L = m_nLevel;
    auto rest = static_cast<std::int64_t>(m_i64Exp + add);
    while (rest > 0 && L < MAX_PHANTLING_LEVEL) {
        const auto need = static_cast<std::int64_t>(PhantlingLevelUpExp(L));
        // rest is above 0 inside the loop, so need is too when this test holds, and the division
        // has a valid divisor.
        if (rest < need)
            return L + static_cast<double>(rest) / static_cast<double>(need);
        // No requirement on record ends the climb; going on would raise the level at no cost.
        if (need <= 0)
            return L;
        rest -= need;
        ++L;
    }
    return L;
}

// Item experience is measured by its own step per level, so the progress already made is converted
// to that scale, the levels are climbed there, and the remainder is converted back. At level 5
// with a rate of 50, a gain of 200 counts as 100; 500 of 1000 experience on a step of 80 adds 40.
// From 140 the step of 80 leaves 60 at level 6, and on a step of 120 that is half a level: 6.5.
double CPhantling::CalcLevelWithItemExp(std::uint64_t add, bool bApplyRate) const {
    std::uint32_t L = m_nLevel;
    // The rate is a percentage taken once, at the starting level; levels gained on the way do not
    // change it. A missing rate counts as 100.
    std::uint32_t nRate = bApplyRate ? PhantlingLevelRate(L) : 100;
    if (nRate == 0)
        nRate = 100;
    double h = nRate * static_cast<double>(add) * 0.01;
    const std::uint64_t need = PhantlingLevelUpExp(L);
    if (need > 0)
        h += static_cast<double>(PhantlingItemExpStep(L) * m_i64Exp / need);
    while (h > 0 && L < MAX_PHANTLING_LEVEL) {
        const auto step = static_cast<double>(PhantlingItemExpStep(L));
        if (step > h)
            break;
        h -= step;
        ++L;
    }
    const std::uint64_t step = PhantlingItemExpStep(L);
    if (step == 0)
        return L;
    const std::uint64_t needL = PhantlingLevelUpExp(L);
    if (needL == 0)
        return L;
    // Cut to whole points of the level's own experience before it becomes the fraction.
    const double fExp = static_cast<double>(
        static_cast<std::uint64_t>(static_cast<double>(needL) * h / static_cast<double>(step)));
    return L + fExp / static_cast<double>(needL);
}

// ---------------------------------------------------------------------------
// Position, ranks, the backpack list, the second block.

void CPhantling::SetAppointedPosition(std::uint16_t v) {
    // Asks for the list when the Phantling enters, leaves or is set again to the card position.
    // The test has to come before the assignment, or the old position would be lost and leaving
    // would go unnoticed.
    if (v == POSITION_CARD || m_usAppointed == POSITION_CARD)
        PhantlingHost().RequestCardList();
    m_usAppointed = v;
}

std::uint32_t CPhantling::GetRank(std::uint8_t kind) const {
    auto it = m_mapRank.find(kind);
    return it == m_mapRank.end() ? 0 : it->second;
}

int GetPhantlingStarGrade(std::uint32_t nScore) {
    constexpr int GRADE_AMOUNT = 8;
    if (nScore >= 100)
        return -1;
    int nGrade = -1;
    // Runs through all eight rows and keeps the last one reached, so the rows should rise: with
    // lowest scores of 0, 20 and 40 in the first three and higher ones after them, 25 gives grade
    // 1. Missing rows are skipped, and -1 means that no grade applies.
    for (int g = 0; g < GRADE_AMOUNT; ++g)
        if (const CRoleRecord* p =
                PhantlingRoleTable(ROLETABLE_PHANTLING_STAR_GRADE, static_cast<std::uint32_t>(g));
            p != nullptr && nScore >= p->U32(PHANTLING_STAR_GRADE_LOWEST))
            nGrade = g;
    return nGrade;
}

// Places 1, 2 to 5, 6 to 20, 21 to 100 and 101 to 120 form tiers 1 to 5. Tier 0 stands for no
// place or one beyond 120.
int GetPhantlingRankTier(std::uint32_t nPlace) {
    if (nPlace == 0 || nPlace > 120)
        return 0;
    if (nPlace == 1)
        return 1;
    if (nPlace <= 5)
        return 2;
    if (nPlace <= 20)
        return 3;
    if (nPlace <= 100)
        return 4;
    return 5;
}

bool CPhantling::GetBestRank(std::uint32_t* pPlace) const {
    if (m_mapRank.empty())
        return false;
    std::uint32_t nBest = 0;
    // The smallest place is the best, but 0 means unplaced and must not win.
    for (const auto& [kind, place] : m_mapRank)
        if (place != 0 && (nBest == 0 || place < nBest))
            nBest = place;
    // Ranks that are all unplaced report 121, one beyond the last tiered place, so GetBestRankTier
    // turns them into 0. With no ranks at all the method returns false and leaves *pPlace alone.
    if (pPlace)
        *pPlace = nBest == 0 ? 121 : nBest;
    return true;
}

int CPhantling::GetBestRankTier() const {
    std::uint32_t nPlace = 0;
    return GetBestRank(&nPlace) ? GetPhantlingRankTier(nPlace) : 0;
}

bool CPhantling::AddPair(std::uint32_t a, std::uint32_t b) {
    if (a == 0 || m_vecBagEntries.size() >= BAG_PAIR_LIMIT)
        return false;
    // Until the backpack list is loaded the pair is accepted but not stored, so true does not
    // prove that the list has grown.
    if (m_bBagLoaded)
        m_vecBagEntries.emplace_back(a, b);
    return true;
}

bool CPhantling::DelPair(std::uint32_t a, std::uint32_t b) {
    if (a == 0 || b == 0)
        return false;
    for (auto it = m_vecBagEntries.rbegin(); it != m_vecBagEntries.rend(); ++it) {
        if (it->first == a && it->second == b) {
            // Erases the latest matching pair only; std::next makes up for base() pointing one
            // element behind the one tested.
            m_vecBagEntries.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

std::uint32_t CPhantling::GetPairFirst(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < m_vecBagEntries.size()
               ? m_vecBagEntries[static_cast<std::size_t>(i)].first
               : 0;
}

std::uint32_t CPhantling::GetPairSecond(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < m_vecBagEntries.size()
               ? m_vecBagEntries[static_cast<std::size_t>(i)].second
               : 0;
}

// The block holds inputs at its start and results from index 9 on. Growth 4, an input of 10 at
// index 0 and a base value of 100 put 140 at index 9. The base values and the type must be set
// beforehand; without a type record the results stay as they were.
void CPhantling::CalcBattleBlock() {
    const CRoleRecord* pType = GetTypeRecord();
    if (pType == nullptr)
        return;
    for (std::size_t k = 0; k < POINT_AMOUNT; ++k)
        m_anBattleBlock[9 + k] =
            static_cast<std::int32_t>(PhantlingGrowth(pType, static_cast<int>(k) + 1) *
                                          static_cast<std::uint32_t>(m_anBattleBlock[k]) +
                                      m_anInit[k]);
}

void CPhantling::SetBattleBlock(const std::int32_t src[BATTLE_BLOCK_AMOUNT]) {
    std::copy(src, src + BATTLE_BLOCK_AMOUNT, m_anBattleBlock.begin());
    // The copy has just overwritten the result words with the source's, so they are worked out
    // again from this Phantling's own type and base values.
    CalcBattleBlock();
}

void CPhantling::GetBattleBlock(std::int32_t dst[BATTLE_BLOCK_AMOUNT]) const {
    std::copy(m_anBattleBlock.begin(), m_anBattleBlock.end(), dst);
}

std::int32_t CPhantling::GetBattleBase(int n) const {
    return n >= 1 && n <= POINT_AMOUNT ? m_anBattleBlock[static_cast<std::size_t>(n - 1)] : 0;
}

std::int32_t CPhantling::GetBattleValue(int n) const {
    // Attribute n has its result at index 9 + (n - 1), the place CalcBattleBlock writes to.
    return n >= 1 && n <= POINT_AMOUNT ? m_anBattleBlock[static_cast<std::size_t>(n + 8)] : 0;
}

// ---------------------------------------------------------------------------
// The hero around it.

bool CPhantling::IsInBattleGrave() const {
    return PhantlingHost().IsBattleActive() && PhantlingHost().IsInBattleGrave(m_id);
}

bool CPhantling::IsTopPet() const {
    const auto top = PhantlingHost().GetTopPets();
    // Id 0 is ruled out so that an unfilled Phantling cannot match a 0 in the list.
    return m_id != 0 && std::find(top.begin(), top.end(), m_id) != top.end();
}

// Positions count from 1, and 0 means not in the list. The stars are filled in either way, one for
// each full 100 of score: 1250 gives 12.
int CPhantling::GetTopPetPos(std::uint32_t* pStars) const {
    const auto top = PhantlingHost().GetTopPets();
    int nPos = 0;
    for (std::size_t i = 0; i < top.size(); ++i)
        if (m_id != 0 && top[i] == m_id)
            nPos = static_cast<int>(i) + 1;
    if (pStars)
        *pStars = GetScore() / 100;
    return nPos;
}

// True means only that the query went out; no answer is waited for.
bool CPhantling::QueryCrystal() const {
    constexpr int EXPBALL_CRYSTAL_QUERY = 10;
    CMsgExpBall msg;
    return msg.Create(m_id, EXPBALL_CRYSTAL_QUERY, 0) && msg.Send();
}

// ---------------------------------------------------------------------------
// Copy and update.

void CPhantling::CopyFrom(const CPhantling& src) {
    m_id = src.m_id;
    m_idOwner = src.m_idOwner;
    m_dwAux = src.m_dwAux;
    // Comes before the base values and points, as the growth figures used by their setters are
    // looked up by this type.
    m_idType = src.m_idType;
    // SetName builds the shown name with the suffix this object holds at the moment; the source's
    // suffix is copied further down and takes no part here.
    SetName(src.GetShownName());
    SetSecondName(src.GetSecondName());
    SetLife(src.m_nLife);
    m_nMana = src.m_nMana;
    m_dwFlags = src.m_dwFlags;
    m_nScoreBonusB = src.m_nScoreBonusB;
    m_nScoreBonusA = src.m_nScoreBonusA;
    m_dwLimitCode = src.m_dwLimitCode;
    m_nInfoValue = src.m_nInfoValue;
    m_nLevel = src.m_nLevel;
    m_i64Exp = src.m_i64Exp;
    // No recomputing yet, since the points are still the old ones; the SetPoints calls below do
    // it. Attribute 8 has no points and is therefore recomputed at once.
    for (int n = 1; n <= POINT_AMOUNT; ++n)
        SetInitAttr(n, src.GetInitAttr(n), false);
    SetInitAttr(8, src.GetInitAttr(8), true);
    for (int n = 2; n <= POINT_AMOUNT; ++n)
        SetPoints(n, src.GetPoints(n), true);
    SetPoints(1, src.GetPoints(1), true);
    m_nFreePoints = src.m_nFreePoints;
    m_dwInfoWordD = src.m_dwInfoWordD;
    m_dwInfoWordE = src.m_dwInfoWordE;
    m_bAltPlan = src.m_bAltPlan;
    m_nNameSuffix = src.m_nNameSuffix;
    m_nResetCount = src.m_nResetCount;
    m_nResetValue = src.m_nResetValue;
    // Emptied first because PutSlot fills gaps from the front. The copy comes out packed: 0, 5, 0,
    // 7 becomes 5, 7, 0, 0.
    m_adwSlotA.fill(0);
    for (int i = 0; i < 4; ++i)
        PutSlot(i, src.GetSlot(i));
    m_adwExtra[0] = src.m_adwExtra[0];
    m_nInfoByte = src.m_nInfoByte;
    m_nInfoWordA = src.m_nInfoWordA;
    m_nInfoWordB = src.m_nInfoWordB;
    m_nInfoWordC = src.m_nInfoWordC;
    m_adwSlotB.fill(0);
    for (int i = 0; i < SLOT2_AMOUNT; ++i)
        PutSlot2(i, src.GetSlot2(i));
    m_dwCopiedWord = src.m_dwCopiedWord;
    m_nState = src.m_nState;
    SetPosition(src.m_usPosition);
    // Can send a card list request through the host, so even a plain copy may have an effect
    // outside the object.
    SetAppointedPosition(src.m_usAppointed);
    m_nQuality = src.m_nQuality;
    m_nLoyalty = src.m_nLoyalty;
    m_nMood = src.m_nMood;
    m_nHunger = src.m_nHunger;
    SetBattleBlock(src.m_anBattleBlock.data());
    // Runs last, once type, base values and quality are all in place.
    CalcAllScores();
}

// Applies one changed value sent under a numeric code. The result is true just for codes 14 to 21,
// which change a base value and post no command here; other codes, known or not, return false.
// Most cases use the low 32 bits in n, while codes 7, 33 and 69 read the full 64-bit value.
bool CPhantling::ApplyUpdate(int nCode, std::uint64_t u64Value) {
    const auto n = static_cast<std::uint32_t>(u64Value);
    const int nId = static_cast<int>(m_id);
    switch (nCode) {
    case 3:
        m_dwFlags = n;
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
        break;
    case 4:
    case 10:
    case 22:
        if (nCode == 4)
            m_nScoreBonusB = n;
        else if (nCode == 10)
            m_nScoreBonusA = n;
        else {
            m_nQuality = n;
            // The base score follows from the quality, so it is renewed before the windows are
            // told.
            CalcBaseScore();
        }
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
        PostCmdToMainWnd(UICMD_PHANTLING_INFO_CHANGED, nId);
        break;
    case 6:
        m_nLevel = n;
        break;
    case 7:
        m_i64Exp = u64Value;
        break;
    case 8:
        SetLife(n);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        break;
    case 9:
        m_nMana = n;
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        break;
    case 11:
        m_dwLimitCode = n;
        break;
    case 12:
        m_nInfoValue = n;
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
        break;
    // Codes 20 and 21 are crossed: 20 sets attribute 8 and 21 sets attribute 7. The nCode - 13
    // rule used for codes 14 to 19 would swap them.
    case 20:
        SetInitAttr(8, n, true);
        CalcAttrScore(8);
        return true;
    case 21:
        SetInitAttr(7, n, true);
        CalcAttrScore(7);
        return true;
    case 30:
        m_nFreePoints = n;
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, nId);
        break;
    case 33:
        m_bAltPlan = u64Value != 0 ? 1 : 0;
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, nId);
        PostCmdToMainWnd(UICMD_ADD_CARD_50014, static_cast<int>(n));
        break;
    case 34:
        m_nResetCount = n;
        break;
    case 47:
        m_nInfoByte = n;
        break;
    case 53:
        m_nInfoWordC = n;
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
        break;
    case 69:
        // Keeps the last two decimal digits along with the sign: 250 gives 50 and -130 gives -30.
        m_nResetValue = static_cast<std::int32_t>(static_cast<std::int64_t>(u64Value) % 100);
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
        break;
    case 70:
        m_dwBrewValue = n;
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
        break;
    case 72:
        SetAppointedPosition(static_cast<std::uint16_t>(n & 0xFFFF));
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
        break;
    default:
        // Code 14 is attribute 1 and code 19 attribute 6. The score is recalculated because it
        // rests on the base value.
        if (nCode >= 14 && nCode <= 19) {
            SetInitAttr(nCode - 13, n, true);
            CalcAttrScore(nCode - 13);
            return true;
        }
        // Code 23 is attribute 1 and code 29 attribute 7. SetPoints renews the attribute and
        // maximum life; scores do not depend on points.
        if (nCode >= 23 && nCode <= 29)
            SetPoints(nCode - 22, n, true);
        break;
    }
    return false;
}
