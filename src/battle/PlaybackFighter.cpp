// The playback's reads of fighters and of the battle.
#include "battle/PlaybackFighter.h"

#include "battle/Battle.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/parse/Parse.h"
#include "roledata/RoleData.h"

namespace playback {

// Null is accepted and gives 0, so the result of FindFighter can be passed straight in. The
// readers below work the same way, except PosOf.
OBJID FighterId(const CFighter* p) {
    return p != nullptr ? p->GetID() : 0;
}

int FighterType(const CFighter* p) {
    return p != nullptr ? p->GetType() : 0;
}

int FighterDir(const CFighter* p) {
    return p != nullptr ? p->GetDir() : 0;
}

// The fighter hands out its home place by pointer, which may itself be null. Both missing cases
// give (0, 0), which a caller cannot tell from a real home there.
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

// The mask drops the high half: a state of 0x100000002 gives 2, which IsDownState counts as down.
int FighterStateWord(const CFighter* p) {
    return p != nullptr ? static_cast<int>(p->GetState() & 0xFFFFFFFF) : 0;
}

// Compares the whole word and not single bits, so 3 is not down although it contains the bits of
// 2.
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

// Camp 0 counts as not set yet, which is why the starting camp stands in for it.
int HeroCamp() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    const int nCamp = pBattle->GetHeroCamp();
    return nCamp != 0 ? nCamp : pBattle->GetHeroCampInit();
}

CFighter* FindFighter(std::uint32_t nType, std::uint32_t id) {
    CBattle* pBattle = Battle();
    return pBattle != nullptr ? pBattle->GetFighter(static_cast<int>(nType), id) : nullptr;
}

POINT PosOf(const CFighter* p) {
    const BattlePoint b = p->GetPos();
    return POINT{b.x, b.y};
}

// Answers from the form alone, so FALSE does not mean that the fighter is dead.
bool IsPlayerAlive(const CFighter* p) {
    return p != nullptr && p->IsPlayerAltForm();
}

int CellStep() {
    CBattle* pBattle = Battle();
    return pBattle != nullptr && pBattle->GetBattleMap() != nullptr ? pBattle->GetCellStepX() : 80;
}

int FollowDir(const CFighter* pTarget, int nDir) {
    return pTarget != nullptr ? pTarget->GetFollowId(nDir) : nDir;
}

// The null result without a battle may go on to HandSequence, which ignores it, but a caller must
// check it before adding commands.
CBattleCommandSequence* NewSequence(bool bStrictIdle) {
    CBattle* pBattle = Battle();
    CBattleCommandSequence* S = pBattle != nullptr ? pBattle->NewCommandSequence() : nullptr;
    if (S != nullptr && bStrictIdle)
        S->SetStrictIdle();
    return S;
}

void HandSequence(CBattleCommandSequence*& pSequence, CSequenceStream* pStream) {
    HandSequence(&pSequence, pStream);
}

void HandSequence(CBattleCommandSequence** ppSequence, CSequenceStream* pStream) {
    if (*ppSequence == nullptr)
        return;
    // The delete below relies on the battle setting *ppSequence to null when it takes the
    // sequence, as CSequenceStreamManager::AddSequence does; deleting null does nothing. If the
    // pointer stayed set, a sequence still queued would be freed.
    if (CBattle* pBattle = Battle())
        pBattle->AddCommandSequence(ppSequence, pStream, FALSE);
    delete *ppSequence; // only when no battle took it
    *ppSequence = nullptr;
}

// A missing record and a stored 0 look the same to the caller.
int MagicInt(const CRoleRecord* pMagic, std::size_t off) {
    return pMagic != nullptr ? pMagic->I32(off) : 0;
}

std::string MagicText(const CRoleRecord* pMagic, std::size_t off) {
    return pMagic != nullptr ? pMagic->Text(off, ParseLayout::NAME_SIZE) : std::string();
}

} // namespace playback
