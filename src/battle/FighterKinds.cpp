/*
 * Gives several fighter kinds the behaviour in which they differ from CFighter: when a life bar is
 * drawn, what a grade adds, how a carrier takes another fighter along and how a special monster's
 * map effect is removed. The overrides either narrow the base behaviour or add a step around it.
 * The battle is fetched at each use and tested for null, so these methods can also run when there
 * is no battle.
 */
#include "battle/FighterKinds.h"

#include "battle/Battle.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "tessary/ITessary.h"

void CPhantlingFighter::ShowLifeBar(const POINT& origin) {
    if (IsInLineUp())
        CFighter::ShowLifeBar(origin);
}

bool CPhantlingFighter::InfoHasGrade() const {
    const int g = GetValueC();
    return g == 1 || g == 2 || g == 4 || g == 8;
}

void CWildFighter::SetValueC(int nGrade) {
    CFighter::SetValueC(nGrade);
    // The grade is already stored by now; one without a record in the table just adds no effect.
    const CRoleRecord* pRec = RoleDataExQuery()->GetRecord(ROLETABLE_WILD_GRADE_EFFECT,
                                                           static_cast<std::uint32_t>(nGrade));
    if (!pRec)
        return;
    const std::string name =
        pRec->Text(BattleFighterLayout::GRADE_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE);
    AddEffect(name.c_str(), false, true);
}

bool CWildFighter::InfoIsOpposingWild() const {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle && GetCamp() != pBattle->GetEffectiveHeroCamp();
}

bool CWildFighter::InfoIsCapturable() const {
    return m_nCaptureValue != 0 && !HasStatus(MONSTER_SPECIAL_A) && !HasStatus(300027);
}

int CCarrierFighter::Process() {
    // The carried fighter is found by type and id on each step, so one that has left the battle is
    // skipped instead of being reached through a stale pointer.
    if (CBattle* pBattle = PeekDefaultBattle()) {
        if (CFighter* pCarried = pBattle->GetFighter(m_nCarriedType, m_idCarried)) {
            pCarried->SetPos(GetPos());
            pCarried->SetSinkOffset(60);
        }
    }
    return CFighter::Process();
}

void CCarrierFighter::SetCarried(const CFighter* pFighter) {
    // Null leaves the previously carried fighter in place.
    if (!pFighter)
        return;
    m_idCarried = pFighter->GetID();
    m_nCarriedType = pFighter->GetType();
}

CSpecialMonsterFighter::~CSpecialMonsterFighter() {
    if (PeekDefaultBattle() && IsActive())
        RemoveMapEffect();
}

void CSpecialMonsterFighter::SetActive(int bActive) {
    // Must come before the base call, which changes the state that IsActive reads. Only the change
    // from active to inactive removes the effect.
    if (IsActive() && bActive == 0)
        RemoveMapEffect();
    CBattleRole::SetActive(bActive);
}

void CSpecialMonsterFighter::ShowLifeBar(const POINT& origin) {
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle && GetCamp() == pBattle->GetHeroCamp())
        CFighter::ShowLifeBar(origin);
}

void CSpecialMonsterFighter::RemoveMapEffect() {
    CBattle* pBattle = PeekDefaultBattle();
    ITessary* pMap = pBattle ? pBattle->GetBattleMap() : nullptr;
    if (!pMap)
        return;
    const CRoleRecord* pRec = RoleDataQuery()->GetRecord(
        ROLETABLE_SPECIAL_MONSTER,
        RoleKey(GetMonsterType(), static_cast<std::uint32_t>(GetValueB())));
    if (!pRec || pRec->I32(BattleRoleLayout::MONSTER_EFFECT_FLAG) == 0)
        return;
    const std::string name =
        pRec->Text(BattleRoleLayout::MONSTER_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE);
    const POINT pos{GetPos().x, GetPos().y};
    // The playback puts a monster's mark among the battle's map effects at
    // cells; one placed on the map itself goes too.
    pBattle->DelGroundMarkAt(&pos, name.c_str());
    pMap->DelEffect(name.c_str(), &pos);
}

void CMonsterFighter::SetLook(int nLook) {
    // The stored look drops the last digit while the view gets the low 16 bits of the whole value:
    // 1234 stores 123 and passes 1234.
    m_usLook = static_cast<std::uint16_t>(nLook / 10);
    if (IsSpecialMonster())
        return;
    if (m_pView)
        m_pView->SetVariable(0, nLook & 0xFFFF);
}
