// Away training: the experience the hero and its Phantlings gained while the
// player was away, turned into the level each will have, with a fraction, for
// the settlement window.
#include "role/Hero.h"

#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::uint32_t kTrainingTopLevel = 255;
// The appointment position whose bonus raises away-training gains.
constexpr int kTrainingAppointPosition = 1;

// The level, with a fraction, that a level and its experience reach with a
// gain (already in experience units): the gain and the current experience in
// units of the level's second requirement, counted off level by level.
float PredictFrom(std::uint32_t n, std::int64_t i64Exp, double dGain) {
    float fLevel = static_cast<float>(n);
    std::uint64_t u64Need = CHeroExams::LevelExpOf(n);
    if (u64Need == 0)
        u64Need = 1;
    double dLeft = dGain + static_cast<double>(i64Exp) * CHeroExams::LevelExp2Of(n) /
                               static_cast<double>(u64Need);

    while (dLeft > 0) {
        const std::uint32_t m = static_cast<std::uint32_t>(fLevel);
        if (m >= kTrainingTopLevel)
            break;
        const std::uint32_t dwStep = CHeroExams::LevelExp2Of(m);
        // A level whose record lacks its requirement cannot be counted off:
        // it would pass every level up to the top for nothing.
        if (dwStep == 0 || dLeft < dwStep)
            break;
        dLeft -= dwStep;
        fLevel += 1;
    }

    const std::uint32_t m = static_cast<std::uint32_t>(fLevel);
    const std::uint32_t dwStep = CHeroExams::LevelExp2Of(m);
    if (dwStep == 0)
        return fLevel;
    const std::uint64_t u64LevelNeed = CHeroExams::LevelExpOf(m);
    const double dUnits =
        static_cast<double>(u64LevelNeed) * dLeft / std::max<std::uint32_t>(dwStep, 1);
    const std::int64_t i64Units = static_cast<std::int64_t>(std::trunc(dUnits));
    return static_cast<float>(fLevel +
                              static_cast<double>(i64Units) /
                                  static_cast<double>(std::max<std::uint64_t>(u64LevelNeed, 1)));
}

// The level an own Phantling will have after the gain, by the Phantling's
// item-experience curve with its per-level rate (from level 60 the shipped
// rate counts only part of a gain); false for a Phantling the hero lacks.
bool PredictPhantlingLevel(const CHero& hero, OBJID id, std::uint64_t u64Exp, double* pLevel) {
    const CPhantling* pPhantling = hero.GetPhantling(id);
    if (pPhantling == nullptr)
        return false;
    *pLevel = pPhantling->CalcLevelWithItemExp(u64Exp, true);
    return true;
}

} // namespace

std::uint64_t CHeroExams::LevelExpOf(std::uint32_t nLevel) {
    IRoleData* pData = RoleDataQuery();
    const CRoleRecord* pRecord = pData ? pData->GetRecord(ROLETABLE_LEVEL_EXP, nLevel) : nullptr;
    return pRecord ? pRecord->U64(RoleDataLayout::LEVEL_EXP) : 0;
}

std::uint32_t CHeroExams::LevelExp2Of(std::uint32_t nLevel) {
    IRoleData* pData = RoleDataQuery();
    const CRoleRecord* pRecord = pData ? pData->GetRecord(ROLETABLE_LEVEL_EXP, nLevel) : nullptr;
    return pRecord ? pRecord->U32(RoleDataLayout::LEVEL_EXP2) : 0;
}

float CHeroExams::PredictLevel(std::uint64_t u64Gain) {
    const std::uint32_t n = Self().GetLevel();
    const std::int64_t i64Exp = n < kTrainingTopLevel ? Self().GetExp() : 0;
    const int nBonus = Self().GetAppointBonus(kTrainingAppointPosition);
    const double dGain =
        (static_cast<double>(nBonus) + 1000.0) * static_cast<double>(u64Gain) * 0.001;
    return PredictFrom(n, i64Exp, dGain);
}

void CHeroExams::AddTrainingGain(OBJID idOwner, std::uint64_t u64Exp) {
    STrainGain gain;
    gain.idOwner = idOwner;
    gain.u64Exp = u64Exp;
    if (idOwner == 0) {
        gain.dLevel = PredictLevel(u64Exp);
    } else if (!PredictPhantlingLevel(Self(), idOwner, u64Exp, &gain.dLevel)) {
        return;
    }
    // The first gain reported for an owner stays.
    m_mapTrainGain.emplace(idOwner, gain);
}

const CHeroExams::STrainGain* CHeroExams::GetTrainingGain(OBJID idOwner) const {
    auto it = m_mapTrainGain.find(idOwner);
    return it == m_mapTrainGain.end() ? nullptr : &it->second;
}

void CHeroExams::AddTrainingListEntry(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                      std::uint32_t d) {
    STrainListEntry entry;
    entry.idKey = d;
    entry.dValue = static_cast<double>(b);
    entry.dwValue = c;
    auto outer = m_mapTrainList.find(a);
    const bool bKnown = outer != m_mapTrainList.end() && outer->second.count(d) != 0;
    if (!bKnown) {
        std::size_t nEntries = 0;
        for (const auto& [key, inner] : m_mapTrainList)
            nEntries += inner.size();
        if (!ListHasRoom(nEntries, "training list"))
            return;
    }
    m_mapTrainList[a][d] = entry;
}

const CHeroExams::STrainListEntry* CHeroExams::GetTrainingListEntry(std::uint32_t a,
                                                                    std::uint32_t d) const {
    auto outer = m_mapTrainList.find(a);
    if (outer == m_mapTrainList.end())
        return nullptr;
    auto inner = outer->second.find(d);
    return inner == outer->second.end() ? nullptr : &inner->second;
}

void CHeroExams::ClearTrainingData() {
    m_mapTrainGain.clear();
    m_mapTrainList.clear();
    m_dwAwayTrainValue = 0;
    m_dwAwayTrainTotal = 0;
    m_dwAwayTrainBlessed = 0;
    m_dwAwayTrainSecond = 0;
    m_nAwayExitArg = 0;
}
