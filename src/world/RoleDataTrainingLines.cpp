// The training ground's records of the role data file: the species of its
// filters, the hold levels and the training levels with their curves.
#include "world/RoleDataLines.h"

#include "roledata/RoleData.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The training ground's tables. A species joins the "all" filter and the
// filter of its family (its id / 100000, families 1 to 4), in the file's
// order, which the holds list them in.
constexpr std::uint32_t SPECIES_FAMILY_SPAN = 100000;
constexpr std::uint32_t SPECIES_FAMILIES = 4;
constexpr std::uint32_t SPECIES_ENTRIES_MAX = 1024;
constexpr long long TRAIN_LEVEL_MAX = 255;

std::uint32_t SpeciesEntryCount(std::uint32_t nFilter) {
    std::uint32_t n = 0;
    while (n < SPECIES_ENTRIES_MAX &&
           RoleDataExQuery()->GetRecord(ROLETABLE_KIND_ENTRY, RoleKey(nFilter, n)) != nullptr)
        ++n;
    return n;
}

// A level joins its curve only where it follows on: level 1 first, each
// further level starting where the one before it ends, none after a last
// level (span 0), none twice. The curve lookups walk the levels from 1 and
// stop at a gap, so a level past one could never be reached.
bool FollowsOn(IRoleData* pData, int idTable, std::uint32_t key, long long nLevel,
               long long nStart) {
    const auto level = static_cast<std::uint32_t>(nLevel);
    if (pData->GetRecord(idTable, RoleKey(key, level)) != nullptr)
        return false;
    if (nLevel == 1)
        return true;
    const CRoleRecord* pPrev = pData->GetRecord(idTable, RoleKey(key, level - 1));
    if (pPrev == nullptr || pPrev->U32(TrainCurveLayout::SPAN) == 0)
        return false;
    const std::uint64_t end = static_cast<std::uint64_t>(pPrev->U32(TrainCurveLayout::START)) +
                              pPrev->U32(TrainCurveLayout::SPAN);
    return end == static_cast<std::uint64_t>(nStart);
}

} // namespace

bool TakeTrainingLine(const std::string& kind, std::istringstream& in) {
    if (kind == "species") {
        namespace L = KindSkillLayout;
        std::string fields[2], name;
        in >> fields[0] >> fields[1];
        std::getline(in >> std::ws, name);
        long long id = 0, nIcon = 0;
        if (!ParseNumber(fields[0], 1, 0xFFFFFFFFLL, id) ||
            !ParseNumber(fields[1], 0, 0xFFFFFFFFLL, nIcon) || name.empty() ||
            name.size() >= L::NAME_SIZE)
            return false;
        IRoleDataEx* pEx = RoleDataExQuery();
        const auto idSpecies = static_cast<std::uint32_t>(id);
        // Given twice, a species would stand twice in every list.
        if (pEx->GetRecord(ROLETABLE_KIND_SKILL, idSpecies) != nullptr)
            return false;
        const std::uint32_t nFamily = idSpecies / SPECIES_FAMILY_SPAN;
        const bool bFamily = nFamily >= 1 && nFamily <= SPECIES_FAMILIES;
        const std::uint32_t nAll = SpeciesEntryCount(0);
        const std::uint32_t nOfFamily = bFamily ? SpeciesEntryCount(nFamily) : 0;
        if (nAll >= SPECIES_ENTRIES_MAX || nOfFamily >= SPECIES_ENTRIES_MAX)
            return false;
        CRoleRecord rec(L::ICON + 4);
        rec.PutText(L::NAME, name, L::NAME_SIZE);
        rec.PutU32(L::ICON, static_cast<std::uint32_t>(nIcon));
        pEx->SetRecord(ROLETABLE_KIND_SKILL, idSpecies, rec);
        CRoleRecord entry(4);
        entry.PutU32(0, idSpecies);
        pEx->SetRecord(ROLETABLE_KIND_ENTRY, RoleKey(0, nAll), entry);
        if (bFamily)
            pEx->SetRecord(ROLETABLE_KIND_ENTRY, RoleKey(nFamily, nOfFamily), entry);
        return true;
    }
    // "holdlevel" and "trainlevel": a level of a hold's curve or of a hero
    // skill's, its start and span, and what it gives (the rest of the line).
    std::string fields[4], description;
    for (std::string& f : fields)
        in >> f;
    std::getline(in >> std::ws, description);
    const bool bHold = kind == "holdlevel";
    long long n[4] = {};
    if (!ParseNumber(fields[0], 1, bHold ? 3 : 0xFFFFFFFFLL, n[0]) ||
        !ParseNumber(fields[1], 1, TRAIN_LEVEL_MAX, n[1]) ||
        !ParseNumber(fields[2], 0, 0xFFFFFFFFLL, n[2]) ||
        !ParseNumber(fields[3], 0, 0xFFFFFFFFLL, n[3]) || description.empty())
        return false;
    const auto key = static_cast<std::uint32_t>(n[0]);
    const std::uint64_t k = RoleKey(key, static_cast<std::uint32_t>(n[1]));
    if (bHold) {
        namespace L = HoldLevelLayout;
        IRoleDataEx* pEx = RoleDataExQuery();
        if (description.size() >= L::DESCRIPTION_SIZE ||
            !FollowsOn(pEx, ROLETABLE_HOLD_LEVEL, key, n[1], n[2]))
            return false;
        CRoleRecord rec(L::DESCRIPTION + L::DESCRIPTION_SIZE);
        rec.PutU32(L::START_EXP, static_cast<std::uint32_t>(n[2]));
        rec.PutU32(L::SPAN, static_cast<std::uint32_t>(n[3]));
        rec.PutText(L::DESCRIPTION, description, L::DESCRIPTION_SIZE);
        pEx->SetRecord(ROLETABLE_HOLD_LEVEL, k, rec);
        return true;
    }
    IRoleData* pData = RoleDataQuery();
    if (description.size() >= TrainSkillLevelLayout::TEXT_SIZE ||
        !FollowsOn(pData, ROLETABLE_TRAIN_SKILL_CURVE, key, n[1], n[2]))
        return false;
    CRoleRecord curve(8);
    curve.PutU32(TrainCurveLayout::START, static_cast<std::uint32_t>(n[2]));
    curve.PutU32(TrainCurveLayout::SPAN, static_cast<std::uint32_t>(n[3]));
    pData->SetRecord(ROLETABLE_TRAIN_SKILL_CURVE, k, curve);
    CRoleRecord gives(TrainSkillLevelLayout::TEXT_SIZE);
    gives.PutText(TrainSkillLevelLayout::TEXT, description, TrainSkillLevelLayout::TEXT_SIZE);
    pData->SetRecord(ROLETABLE_TRAIN_SKILL_LEVEL, k, gives);
    return true;
}
