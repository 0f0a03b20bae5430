// The traps a wild Phantling laid leave the field with it.
#include "battle/Battle.h"

#include "battle/Fighter.h"

#include "tessary/ITessary.h"

#include <cstdint>

namespace {

// A trap whose state word holds this bit stays on the field.
constexpr std::uint32_t kStateKeepsTrap = 32;

} // namespace

void CBattle::RemoveTraps(OBJID idOwner) {
    if (!GetFighter(FIGHTER_WILD, idOwner))
        return;
    for (auto& list : m_queFighter) {
        for (auto it = list.begin(); it != list.end();) {
            CFighter* p = *it;
            if (p->GetType() != FIGHTER_MONSTER || p->GetOwnerId() != idOwner ||
                p->TestState(kStateKeepsTrap, 0)) {
                ++it;
                continue;
            }
            if (m_pGamemap) {
                const BattlePoint pos = p->GetPos();
                const POINT world{pos.x, pos.y};
                m_pGamemap->AddEffect(&world, "Monster_Trap", 1, -1);
            }
            it = list.erase(it);
            m_mapHeldMonster.erase(p->GetID());
            if (m_pMarkedFighter == p)
                m_pMarkedFighter = nullptr;
            if (m_pSelected == p)
                m_pSelected = nullptr;
            try {
                delete p;
            } catch (...) {
            }
        }
    }
}
