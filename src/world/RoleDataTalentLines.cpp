// A Phantling's talents in the role data file: the talent records, what a
// kind-1 talent gives at each Phantling level and the talents a type's
// Phantlings hold.
#include "world/RoleDataLines.h"

#include "feature/Phantling.h"
#include "roledata/RoleData.h"

#include <cstdint>
#include <sstream>
#include <string>

// A Phantling's talents: the talent records, what a kind-1 talent gives at
// each Phantling level, and the talents a type's Phantlings hold.
bool TakeTalentLine(const std::string& kind, std::istringstream& in) {
    if (kind == "talent") {
        namespace L = PhantlingTalentLayout;
        std::string id, talentKind, rest;
        in >> id >> talentKind;
        std::getline(in >> std::ws, rest);
        long long n[2] = {};
        const std::size_t bar = rest.find('|');
        const std::string name = rest.substr(0, bar);
        const std::string text = bar == std::string::npos ? "" : rest.substr(bar + 1);
        if (!ParseNumber(id, 1, 0xFFFFFFFFLL, n[0]) || !ParseNumber(talentKind, 0, 255, n[1]) ||
            name.empty() || name.size() >= L::NAME_SIZE || text.size() >= L::DESCRIPTION_SIZE)
            return false;
        CRoleRecord rec(L::DESCRIPTION + L::DESCRIPTION_SIZE);
        rec.PutU32(L::KIND, static_cast<std::uint32_t>(n[1]));
        rec.PutText(L::NAME, name, L::NAME_SIZE);
        rec.PutText(L::DESCRIPTION, text, L::DESCRIPTION_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TALENT, static_cast<std::uint64_t>(n[0]),
                                     rec);
        return true;
    }
    std::vector<long long> n;
    for (std::string field; in >> field;) {
        long long v = 0;
        if (!ParseNumber(field, 0, 0xFFFFFFFFLL, v))
            return false;
        n.push_back(v);
    }
    if (kind == "talentlevel") {
        // talentlevel <talent> <first level> <last level> <value>
        if (n.size() != 4 || n[1] > n[2] || n[2] > 255)
            return false;
        for (long long nLevel = n[1]; nLevel <= n[2]; ++nLevel)
            RoleDataExQuery()->SetRecord(
                ROLETABLE_PHANTLING_TALENT_LEVEL,
                RoleKey(static_cast<std::uint32_t>(n[0]), static_cast<std::uint32_t>(nLevel)),
                CRoleRecord().PutU32(0, static_cast<std::uint32_t>(n[3])));
        return true;
    }
    // typetalents <type> <entry> [<entry> ...]
    if (n.size() < 2 || n.size() > 1 + static_cast<std::size_t>(CPhantling::TALENT_AMOUNT))
        return false;
    CRoleRecord rec(4 * CPhantling::TALENT_AMOUNT);
    for (std::size_t i = 1; i < n.size(); ++i)
        rec.PutU32(4 * (i - 1), static_cast<std::uint32_t>(n[i]));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE_TALENTS, static_cast<std::uint64_t>(n[0]),
                                 rec);
    return true;
}
