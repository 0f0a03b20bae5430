// The hero's weapon proficiency records: one per weapon kind the hero's
// profession may use, filled with level 1 by the reset and replaced by what
// the server sends.
#include "feature/ItemTypeLayout.h"
#include "foundation/ListBound.h"
#include "role/Hero.h"
#include "role/WeaponSkill.h"
#include "roledata/RoleData.h"

#include <algorithm>

namespace {

// A negative level is refused before the cast, which would turn it into a huge key.
const CRoleRecord* WeaponLevelRecord(int nLevel) {
    if (nLevel < 0)
        return nullptr;
    return RoleDataExQuery()->GetRecord(ROLETABLE_WEAPON_LEVEL, static_cast<std::uint64_t>(nLevel));
}

} // namespace

// A negative amount becomes 0, so loops over the kinds simply do not run.
int WeaponKindAmount() {
    return std::max(0, RoleDataExQuery()->GetRecordAmount(ROLETABLE_WEAPON_KIND));
}

// An index without a record gives 0, a kind that CanUseWeaponType refuses, so InitWeaponSkills
// skips it.
int WeaponKindAt(int nIndex) {
    const CRoleRecord* r = RoleDataExQuery()->GetRecordByIndex(ROLETABLE_WEAPON_KIND, nIndex);
    return r != nullptr ? static_cast<int>(r->U32(0)) : 0;
}

std::uint64_t WeaponSpanStored(int nLevel) {
    const CRoleRecord* r = WeaponLevelRecord(nLevel);
    return r != nullptr ? r->U64(WeaponLevelLayout::SPAN_STORED) : 0;
}

std::uint64_t WeaponSpanGained(int nLevel) {
    const CRoleRecord* r = WeaponLevelRecord(nLevel);
    return r != nullptr ? r->U64(WeaponLevelLayout::SPAN_GAINED) : 0;
}

// 0 means that no top is known; CalcWeaponLevel then leaves out its comparison with the top.
int WeaponTopLevel() {
    const CRoleRecord* r = RoleDataExQuery()->GetRecord(ROLETABLE_WEAPON_LEVEL_TOP, 0);
    return r != nullptr ? static_cast<int>(r->U32(0)) : 0;
}

// Discards records the server has already sent, so the reset must come before they arrive. The
// hero's profession must be set by then too, as it decides which kinds get a record.
void CHeroWeaponSkills::InitWeaponSkills() {
    m_vecWeaponSkills.clear();
    const int nAmount = WeaponKindAmount();
    for (int i = 0; i < nAmount; ++i) {
        const int nKind = WeaponKindAt(i);
        if (CanUseWeaponType(nKind))
            m_vecWeaponSkills.push_back(SWeaponSkill{static_cast<std::uint16_t>(nKind), 1, 0});
    }
}

// The pointer leads into the vector and lasts only until records are added, removed or reset. When
// nothing is found, pIndex is left unwritten.
const SWeaponSkill* CHeroWeaponSkills::GetWeaponSkill(int nKind, int* pIndex) const {
    for (std::size_t i = 0; i < m_vecWeaponSkills.size(); ++i) {
        if (m_vecWeaponSkills[i].usKind == nKind) {
            if (pIndex != nullptr)
                *pIndex = static_cast<int>(i);
            return &m_vecWeaponSkills[i];
        }
    }
    return nullptr;
}

void CHeroWeaponSkills::UpdateWeaponSkill(const SWeaponSkill& skill) {
    for (SWeaponSkill& held : m_vecWeaponSkills) {
        if (held.usKind == skill.usKind) {
            held.usLevel = skill.usLevel;
            held.u64Exp = skill.u64Exp;
            return;
        }
    }
    // A new kind is dropped when the list is full, while kinds already held are still updated. The
    // profession is not checked here.
    if (ListHasRoom(m_vecWeaponSkills.size(), "weapon proficiency list"))
        m_vecWeaponSkills.push_back(skill);
}

void CHeroWeaponSkills::RemoveWeaponSkill(int nKind) {
    std::erase_if(m_vecWeaponSkills, [nKind](const SWeaponSkill& s) { return s.usKind == nKind; });
}

bool CHeroWeaponSkills::CanUseWeaponType(int nKind) const {
    if (nKind <= 0)
        return false;
    const CRoleRecord* r = RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_TYPE_INFO,
                                                        static_cast<std::uint64_t>(nKind) * 1000);
    if (r == nullptr)
        return false;
    // Two digits, each a profession group that may use the kind; 0 is any.
    const int p = r->U8(ItemTypeLayout::REQ_PROFESSION);
    // The group is the tens digit of the profession: 135 gives 3. A requirement of 34 admits
    // groups 3 and 4.
    const int nGroup = static_cast<int>(Self().GetProfession() % 100 / 10);
    return p == 0 || p / 10 == nGroup || p % 10 == nGroup;
}

void CHeroWeaponSkills::CalcWeaponLevel(int nKind, double dGain, int& nLevel,
                                        double& dFraction) const {
    // A kind without a record is calculated as level 1 with no experience.
    SWeaponSkill skill{static_cast<std::uint16_t>(nKind), 1, 0};
    if (const SWeaponSkill* pHeld = GetWeaponSkill(nKind))
        skill = *pHeld;
    const int nStart = skill.usLevel;
    // Stored experience is scaled from the stored span to the gained span. With spans of 200 and
    // 1000, a stored 50 counts as 250, and a gain of 2000 makes q 2250. A span of 0 becomes 1 to
    // keep the division defined.
    std::uint64_t u64SpanA = WeaponSpanStored(nStart);
    if (u64SpanA == 0)
        u64SpanA = 1;
    // The progress within the level, told in gained experience.
    double q = static_cast<double>(WeaponSpanGained(nStart)) * static_cast<double>(skill.u64Exp) /
                   static_cast<double>(u64SpanA) +
               dGain;
    const int nTop = WeaponTopLevel();
    int nSteps = 0;
    bool bRead = false;
    double dSpan = 0;
    if (nStart <= WEAPONSKILL_LEVEL_CAP) {
        // Each pass pays for one level. From level 1 with q at 2250 and spans of 1000 and 1500,
        // the first pass leaves 1250 and the second stops: level 2, fraction 0.83.
        for (int n = 0;; ++n) {
            dSpan = static_cast<double>(WeaponSpanGained(nStart + n));
            bRead = true;
            if (q < dSpan)
                break;
            q -= dSpan;
            ++nSteps;
            // Whatever is left on reaching the top is dropped, so the fraction there is exactly 0.
            if (nTop > 0 && nStart + n + 1 >= nTop) {
                nLevel = nTop;
                dFraction = 0;
                return;
            }
            if (nStart + n + 1 > WEAPONSKILL_LEVEL_CAP)
                break;
        }
    }
    nLevel = nStart + nSteps;
    // Above the cap the loop never runs and no span is read, so q is returned undivided.
    dFraction = bRead && dSpan != 0 ? q / dSpan : q;
}
