/*
 * Draws and clears the cues laid over the battle map, and holds the tests that decide whether a
 * capture, an item or a hover suits a fighter. Screen points become cells through the battle map,
 * and cells become world positions where effects are placed. The tipped fighter is remembered by
 * id and type, so that the next SetTipFighter can take its effect off again. Grids and area marks
 * are removed by effect name, so the names used for drawing have to match those listed in the
 * removers.
 */
#include "ui/battle/BattleUI.h"
#include "ui/battle/BattleUIShared.h"

using namespace battleui;

// The battle controller's cues on the battle field.

// ---- Cues on the battle field. ----

// The tip effects of the battle field shown: the role data's names for its
// document id, "friend_tip" and "enemy_tip" where it names none.
std::string CBattleUI::TipEffectName(bool bEnemy) {
    // Without a map the id is 0, which the overload below answers with the default names.
    ITessary* pMap = BattleMap();
    return TipEffectName(bEnemy, pMap != nullptr ? pMap->GetDocId() : 0);
}

std::string CBattleUI::TipEffectName(bool bEnemy, int idDoc) {
    IRoleData* pEx = RoleDataExQuery();
    // No lookup is made for an id of 0 or less. A missing reader, a missing record and an empty
    // name field all leave an empty string, and so lead to the default name.
    const CRoleRecord* r =
        pEx != nullptr && idDoc > 0
            ? pEx->NeedRecord(ROLETABLE_BATTLE_TIP, static_cast<std::uint32_t>(idDoc), "battletip",
                              "battle field tip")
            : nullptr;
    std::string name = r != nullptr
                           ? r->Text(bEnemy ? BattleTipLayout::ENEMY : BattleTipLayout::FRIEND,
                                     BattleTipLayout::NAME_SIZE)
                           : std::string();
    return name.empty() ? std::string(bEnemy ? "enemy_tip" : "friend_tip") : name;
}

// Moves the tip to pFighter, or takes it away on nullptr. The fighter is recorded even when the
// mouse mode keeps the effect from being drawn, so a caller that wants the attack tip sets the
// mouse mode first.
void CBattleUI::SetTipFighter(IFighterInfo* pFighter) {
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && m_idTip != 0 &&
        (pFighter == nullptr || pFighter->GetID() != m_idTip)) {
        if (IFighterInfo* pOld = pBattle->GetFighterInfo(m_nTipType, m_idTip)) {
            // Both names are deleted because the camp the tip was drawn for is not stored.
            pOld->DelEffect(TipEffectName(false).c_str());
            pOld->DelEffect(TipEffectName(true).c_str());
        }
    }
    if (pFighter == nullptr || pBattle == nullptr) {
        m_idTip = 0;
        m_nTipType = 0;
        return;
    }
    m_idTip = pFighter->GetID();
    m_nTipType = pFighter->GetType();
    const int nMode = MouseMode();
    // The tip is drawn in attack mode, or for a pending skill with a valid target while the mouse
    // mode is already BATTLEMOUSE_VALID.
    if (nMode != BATTLEMOUSE_ATTACK &&
        !(m_idPendingSkill != 0 && IsValidTarget(pFighter) && nMode == BATTLEMOUSE_VALID))
        return;
    pFighter->AddEffect(TipEffectName(pFighter->GetCamp() != pBattle->GetHeroCamp()).c_str(), 0, 1);
}

void CBattleUI::ShowAreaMarks(POINT cell, int nWidth, int nHeight, bool bFriendly) {
    ITessary* pMap = BattleMap();
    // The halves are integer divisions and both ends are included: width 3 around x 5 marks 4 to
    // 6, and width 0 still marks the centre column.
    for (int x = cell.x - nWidth / 2; x <= cell.x + nWidth / 2; ++x)
        for (int y = cell.y - nHeight / 2; y <= cell.y + nHeight / 2; ++y) {
            if (x < 0 || y < 0)
                continue;
            // Neighbouring cells differ in parity, which gives a chequered pattern: (2,3) sums to
            // 5 and takes a name ending in 1, (3,3) sums to 6 and takes one ending in 2.
            const bool bOdd = ((x + y) & 1) != 0;
            const char* pszName = bFriendly ? (bOdd ? "magic_area_firend1" : "magic_area_firend2")
                                            : (bOdd ? "magic_area_enemy1" : "magic_area_enemy2");
            if (pMap != nullptr) {
                POINT world{};
                pMap->CellToWorld(x, y, &world.x, &world.y);
                pMap->AddEffect(&world, pszName, 0, -1);
            }
            m_vecAreaMarks.push_back(SAreaMark{POINT{x, y}, pszName});
        }
}

void CBattleUI::RemoveAreaMarks() {
    ITessary* pMap = BattleMap();
    // The list only tells whether anything was marked; the effects themselves go by name, all four
    // at once.
    if (pMap != nullptr && !m_vecAreaMarks.empty())
        for (const char* psz :
             {"magic_area_firend1", "magic_area_firend2", "magic_area_enemy1", "magic_area_enemy2"})
            pMap->DelEffect(psz, nullptr);
    m_vecAreaMarks.clear();
}

void CBattleUI::ShowGridBlock(POINT cell, int nWidth, int nHeight, const char* pszGrid) {
    CBattle* pBattle = Battle();
    ITessary* pMap = pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
    if (nWidth <= 0 || nHeight <= 0 || pszGrid == nullptr || *pszGrid == '\0' || pMap == nullptr ||
        !pBattle->IsActive())
        return;
    // Exactly nWidth columns are drawn, and an even width has its extra column on the high side:
    // width 4 at x 5 starts at 5 - 1 = 4 and ends at 7.
    for (int x = cell.x - (nWidth - 1) / 2, i = 0; i < nWidth; ++i, ++x)
        for (int y = cell.y - (nHeight - 1) / 2, j = 0; j < nHeight; ++j, ++y) {
            POINT world{};
            pMap->CellToWorld(x, y, &world.x, &world.y);
            pMap->AddEffect(&world, pszGrid, 1, -1);
        }
}

void CBattleUI::RemoveGrids() {
    ITessary* pMap = BattleMap();
    if (pMap == nullptr)
        return;
    // A further grid name handed to ShowGridBlock has to be listed here too, or its cells stay on
    // the map.
    for (const char* psz : {"Redgrid", "Greengrid", "Bluegrid"})
        pMap->DelEffect(psz, nullptr);
}

bool CBattleUI::ShowRowGrid(int nSide, POINT pt) {
    RemoveGrids();
    ITessary* pMap = BattleMap();
    if (pMap == nullptr)
        return false;
    POINT pointed{};
    pMap->ScreenToCell(pt.x, pt.y, &pointed.x, &pointed.y);
    SIZE size{};
    pMap->GetMapSize(&size);
    // The columns run equally far to both sides of 0: a map 9 wide gives (9 - 1) / 2 = 4, so -4 to
    // 4.
    const int nHalf = (static_cast<int>(size.cx) - 1) / 2;
    bool bOnRow = false;
    for (int i = -nHalf; i <= nHalf; ++i) {
        const bool bHit = pointed.x == i && pointed.y == nSide;
        bOnRow = bOnRow || bHit;
        ShowGridBlock(POINT{i, nSide}, 1, 1, bHit ? "Greengrid" : "Redgrid");
    }
    return bOnRow;
}

// Finds the place under pt by comparing the pointed cell with the cells from GetMagicArea. pCode
// must not be null and reads -1 after a miss; pCell may be null and is written on a hit only.
bool CBattleUI::FindPlace(POINT pt, int* pCode, POINT* pCell) const {
    *pCode = -1;
    CBattle* pBattle = Battle();
    ITessary* pMap = pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
    if (pMap == nullptr)
        return false;
    POINT world{};
    if (!pMap->HitCell(&pt, &world))
        return false;
    POINT cell{};
    pMap->WorldToCell(world.x, world.y, &cell.x, &cell.y);
    std::map<int, POINT> places;
    pBattle->GetMagicArea(&places);
    for (const auto& [nCode, placeCell] : places)
        if (placeCell.x == cell.x && placeCell.y == cell.y) {
            *pCode = nCode;
            if (pCell != nullptr)
                *pCell = placeCell;
            return true;
        }
    return false;
}

void CBattleUI::ShowPlaceGrids(POINT pt) {
    RemoveGrids();
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return;
    int nFound = -1;
    // The result needs no test: a miss leaves nFound at -1, the code that PlaceClick also takes as
    // no place.
    FindPlace(pt, &nFound, nullptr);
    std::map<int, POINT> places;
    pBattle->GetMagicArea(&places);
    for (const auto& [nCode, cell] : places)
        ShowGridBlock(cell, 1, 1, nCode == nFound ? "Greengrid" : "Bluegrid");
}

bool CBattleUI::IsValidTarget(IFighterInfo* pFighter) const {
    return pFighter != nullptr && !IsUntargetable(pFighter) && pFighter->GetStateByte() == 0 &&
           !pFighter->IsNormalMonster();
}

// Hovering passes bHints as false, so that moving the pointer raises no cards, while the click
// passes true. A fighter of the wrong kind is refused without a card either way.
bool CBattleUI::CanCapture(IFighterInfo* pFighter, bool bHints) {
    if (!IsCaptureKind(pFighter))
        return false;
    // A capture the hero has no room for is refused before anything else.
    if (g_objHero.IsPhantlingListFull()) {
        if (bHints)
            AddCard(CARD_PHANTLINGS_FULL);
        return false;
    }
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && pBattle->IsItemUsed() && pFighter->IsFlaggedReserve()) {
        if (bHints)
            AddCard(CARD_CAPTURE_LOCKED);
        return false;
    }
    if (pFighter->IsCapturable())
        return true;
    if (bHints)
        AddCard(CARD_CAPTURE_REFUSED);
    return false;
}

bool CBattleUI::CheckCaptureData(IFighterInfo* pFighter) {
    // Only monsters carry capture requirements; without a record the
    // capture passes.
    if (pFighter == nullptr || (pFighter->GetType() & FIGHTER_WILD) == 0)
        return false;
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* r =
        pEx ? pEx->GetRecord(ROLETABLE_CAPTURE_NEED,
                             static_cast<std::uint32_t>(pFighter->GetMonsterLook()))
            : nullptr;
    if (r == nullptr)
        return true;
    // An item type of 0 in the record asks for no item.
    const std::uint32_t idItemType = r->U32(CaptureNeedLayout::ITEM_TYPE);
    if (idItemType != 0 && g_objHero.GetItemByType(idItemType) == nullptr) {
        AddCard(CARD_CAPTURE_NEEDS_ITEM);
        return false;
    }
    const int nLevel = r->U16(CaptureNeedLayout::LEVEL);
    // The card text is a format that receives the required level. A missing card manager or text
    // drops the card but does not change the verdict.
    const auto TextCard = [nLevel](int nCard) {
        CCardManager* pCards = g_objHero.GetCardManager();
        const char* pszFormat = GetCardText(nCard);
        if (pCards == nullptr || pszFormat == nullptr)
            return;
        char szText[256];
        SafeFormat(szText, pszFormat, nLevel);
        pCards->AddTextCard(nCard, szText);
    };
    if (r->U16(CaptureNeedLayout::FLAG) != 0) {
        // The Phantling holding the capture post must be strong enough.
        SAppointRecord holder;
        // The division drops the remainder: a score of 2999 counts as 29 and fails a required
        // level of 30. An empty post fails as well.
        if (!g_objHero.GetPhantlingAppoint().GetPositionHolder(APPOINT_CAPTURE_POST, holder) ||
            static_cast<int>(holder.dwScore / 100) < nLevel) {
            TextCard(CARD_CAPTURE_LEVEL_SHORT);
            return false;
        }
    }
    // This card goes up on success, so a true result from a record is announced too.
    TextCard(CARD_CAPTURE_LEVEL);
    return true;
}

const CItem* CBattleUI::PickedItem() const {
    IUiMainDlg* pMain = UiMainDlg();
    return pMain != nullptr ? g_objHero.GetItemByIndex(pMain->GetBattleItemIndex()) : nullptr;
}

bool CBattleUI::ItemHoverValid(IFighterInfo* pPointed) const {
    const CItem* pItem = PickedItem();
    if (pItem == nullptr)
        return true;
    // Nothing under the pointer is no target: the click would be refused.
    CBattle* pBattle = Battle();
    if (pPointed == nullptr || pBattle == nullptr)
        return false;
    return ItemHoverPasses(ItemUseFlags(*pItem), pPointed->GetType(),
                           pPointed->GetType() == FIGHTER_PLAYER &&
                               pPointed->GetID() == g_objHero.GetID(),
                           pPointed->GetCamp() == pBattle->GetHeroCamp());
}

bool CBattleUI::ItemHoverPasses(std::uint8_t ucFlags, int nTargetType, bool bHeroSelf,
                                bool bHeroCamp) {
    // Each set flag adds a condition and all of them must hold: 0x28 asks for a player who is also
    // in the hero's camp.
    if ((ucFlags & 0x04) && !bHeroSelf)
        return false;
    if ((ucFlags & 0x08) && nTargetType != FIGHTER_PLAYER)
        return false;
    if ((ucFlags & 0x10) && nTargetType != FIGHTER_PHANTLING)
        return false;
    if ((ucFlags & 0x20) && !bHeroCamp)
        return false;
    if ((ucFlags & 0x40) && bHeroCamp)
        return false;
    if ((ucFlags & 0x80) && nTargetType != FIGHTER_WILD)
        return false;
    return true;
}

// Gives the click's verdict as a text id: 0 accepts the target, anything else is the refusal that
// ItemClick shows.
std::uint32_t CBattleUI::CheckItemTarget(std::uint8_t ucFlags, int nTargetType, bool bHeroSelf,
                                         bool bHeroCamp) {
    if (nTargetType == FIGHTER_MONSTER)
        return TEXT_ITEM_BAD_TARGET;
    // Must come before the 0x02 test, which would refuse an item without flags.
    if (ucFlags == 0)
        return 0;
    if ((ucFlags & 0x02) == 0)
        return TEXT_ITEM_NO_TARGET;
    // The first flag found in this order decides alone: with 0x0A it is 0x08, so the target must
    // be a player.
    bool bPass = true;
    if (ucFlags & 0x04)
        bPass = bHeroSelf;
    else if (ucFlags & 0x08)
        bPass = nTargetType == FIGHTER_PLAYER;
    else if (ucFlags & 0x10)
        bPass = nTargetType == FIGHTER_PHANTLING;
    else if (ucFlags & 0x20)
        bPass = bHeroCamp;
    else if (ucFlags & 0x40)
        bPass = !bHeroCamp;
    return bPass ? 0 : TEXT_ITEM_BAD_TARGET;
}
