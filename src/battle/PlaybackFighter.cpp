// The playback's reads of fighters and of the battle.
#include "battle/PlaybackFighter.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"

namespace playback {

OBJID FighterId(const CFighter* p) {
    return p != nullptr ? p->GetID() : 0;
}

int FighterType(const CFighter* p) {
    return p != nullptr ? p->GetType() : 0;
}

int FighterDir(const CFighter* p) {
    return p != nullptr ? p->GetDir() : 0;
}

POINT FighterHomePos(const CFighter* p) {
    if (p == nullptr || p->GetHomePos() == nullptr)
        return POINT{0, 0};
    return *p->GetHomePos();
}

int FighterHomeDir(const CFighter* p) {
    return p != nullptr ? p->GetHomeDir() : 0;
}

int FighterCamp(const CFighter* p) {
    return p != nullptr ? p->GetCamp() : 0;
}

int FighterMount(const CFighter* p) {
    return p != nullptr ? p->GetMount() : 0;
}

int FighterStateWord(const CFighter* p) {
    return p != nullptr ? static_cast<int>(p->GetState() & 0xFFFFFFFF) : 0;
}

bool IsDownState(int nStateWord) {
    return nStateWord == 2 || nStateWord == 9 || nStateWord == 10 || nStateWord == 100;
}

bool FighterHasStatus(const CFighter* p, std::uint32_t idStatus) {
    return p != nullptr && p->HasStatus(idStatus);
}

bool FighterIsSpecialMonster(const CFighter* p) {
    return p != nullptr && p->IsSpecialMonster();
}

CBattle* Battle() {
    return QueryDefaultBattle();
}

int HeroCamp() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    const int nCamp = pBattle->GetHeroCamp();
    return nCamp != 0 ? nCamp : pBattle->GetHeroCampInit();
}

} // namespace playback
