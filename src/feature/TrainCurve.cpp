/*
 * Reads level records out of the role data and turns an experience total into a level and a
 * percentage. Start, Span, LevelOf and Percent all reach the data through CurveRecord, which picks
 * the table by family and gives null for a level it cannot find, so an undescribed level reads as
 * 0. Nothing is cached: each call looks its records up again.
 */
#include "feature/TrainCurve.h"

#include "roledata/RoleData.h"

namespace {

// A curve longer than this is broken data; the level search stops there.
constexpr int kMaxLevel = 1000;

const CRoleRecord* CurveRecord(traincurve::Family family, std::uint32_t key, int nLevel) {
    if (nLevel < 1)
        return nullptr;
    const std::uint64_t k = RoleKey(key, static_cast<std::uint32_t>(nLevel));
    // The holds' curves are the species levels of the extended data; the
    // start and span stand at the same places in both tables.
    static_assert(HoldLevelLayout::START_EXP == TrainCurveLayout::START &&
                  HoldLevelLayout::SPAN == TrainCurveLayout::SPAN);
    // Any family other than HOLD falls through to the skill table.
    if (family == traincurve::HOLD)
        return RoleDataExQuery()->GetRecord(ROLETABLE_HOLD_LEVEL, k);
    return RoleDataQuery()->GetRecord(ROLETABLE_TRAIN_SKILL_CURVE, k);
}

} // namespace

namespace traincurve {

std::uint32_t Start(Family family, std::uint32_t key, int nLevel) {
    const CRoleRecord* pRec = CurveRecord(family, key, nLevel);
    return pRec != nullptr ? pRec->U32(TrainCurveLayout::START) : 0;
}

std::uint32_t Span(Family family, std::uint32_t key, int nLevel) {
    const CRoleRecord* pRec = CurveRecord(family, key, nLevel);
    return pRec != nullptr ? pRec->U32(TrainCurveLayout::SPAN) : 0;
}

int LevelOf(Family family, std::uint32_t key, std::uint32_t dwTotal) {
    int nLevel = 1;
    // Walks up from level 1 and keeps the last level whose start is reached, so starts must rise
    // with the level. With starts 0, 100 and 300, a total of 250 stops at level 3 and gives 2.
    for (int n = 1; n <= kMaxLevel; ++n) {
        const CRoleRecord* pRec = CurveRecord(family, key, n);
        if (pRec == nullptr || pRec->U32(TrainCurveLayout::START) > dwTotal)
            break;
        nLevel = n;
        // A zero span marks the last level, so records behind it are not considered.
        if (pRec->U32(TrainCurveLayout::SPAN) == 0)
            break;
    }
    return nLevel;
}

double Percent(Family family, std::uint32_t key, int nLevel, std::uint32_t dwTotal) {
    const std::uint32_t dwSpan = Span(family, key, nLevel);
    if (dwSpan == 0)
        return 0.0;
    const std::uint32_t dwStart = Start(family, key, nLevel);
    // The subtraction is unsigned, so a total below the start is held at 0 instead of wrapping to
    // a huge value. Start 100, span 200 and total 250 give 150 within the level, which is 75
    // percent.
    const std::uint32_t dwWithin = dwTotal > dwStart ? dwTotal - dwStart : 0;
    if (dwWithin >= dwSpan)
        return 100.0;
    return dwWithin * 100.0 / dwSpan;
}

bool FindKindRecord(std::uint32_t idKind, std::uint32_t& dwIcon, std::string& strName) {
    const CRoleRecord* pRec =
        RoleDataExQuery()->NeedRecord(ROLETABLE_KIND_SKILL, idKind, "species", "training kind");
    // On failure both outputs keep what the caller had in them.
    if (pRec == nullptr)
        return false;
    dwIcon = pRec->U32(KindSkillLayout::ICON);
    strName = pRec->Text(KindSkillLayout::NAME, KindSkillLayout::NAME_SIZE);
    return true;
}

bool FindSkillLevel(std::uint32_t idSkill, int nLevel, std::string& strText) {
    // Level 0 is allowed here, unlike in the curves; a negative level would become a huge key in
    // the cast.
    if (nLevel < 0)
        return false;
    const CRoleRecord* pRec = RoleDataQuery()->GetRecord(
        ROLETABLE_TRAIN_SKILL_LEVEL, RoleKey(idSkill, static_cast<std::uint32_t>(nLevel)));
    if (pRec == nullptr)
        return false;
    strText = pRec->Text(TrainSkillLevelLayout::TEXT, TrainSkillLevelLayout::TEXT_SIZE);
    return true;
}

} // namespace traincurve
