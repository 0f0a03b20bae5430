/*
 * Turns mouse events into battle commands, with HandleMouse as the entry and m_nInputMode choosing
 * what a press or a move means. With no input mode set, a press only remembers the fighter under
 * it, and the release decides between attack, capture and a row swap; in the other modes the press
 * itself acts. Moves set the cursor and redraw the cues for the pointed fighter or cell. A click
 * method returns true once its command has been handed on, and false leaves the mouse mode alone
 * for another try.
 */
#include "ui/battle/BattleUI.h"
#include "ui/battle/BattleUIShared.h"

using namespace battleui;

// The battle controller's mouse.

// ---- The mouse. ----

int CBattleUI::HandleMouse(int nKind, POINT pt) {
    // The status panel follows the pointer even while auto battle holds the
    // clicks.
    m_ptPointer = pt;
    if (m_bAuto)
        return 1;
    // Input that comes before the next command tick is dropped with 0, not kept for later.
    if (!TickReached(Now(), m_dwNextCommandTick))
        return 0;
    // The handlers below use the battle without testing it, so a missing one has to be stopped
    // here.
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    switch (nKind) {
    case BATTLEMOUSE_LEFT_DOWN:
        OnLeftDown(pt);
        return 1;
    case BATTLEMOUSE_LEFT_UP:
        OnLeftUp(pt);
        return 1;
    case BATTLEMOUSE_RIGHT_DOWN:
        return OnRightDown();
    case BATTLEMOUSE_MOVE:
        OnMove(pt);
        return 1;
    default:
        return 0;
    }
}

void CBattleUI::OnLeftDown(POINT pt) {
    // Kept for DragSwap, which measures the horizontal way from press to release.
    m_ptPress = pt;
    CBattle* pBattle = Battle();
    bool bActed = false;
    switch (m_nInputMode) {
    case BATTLEINPUT_NONE: {
        // A press that is still held keeps its fighter until OnLeftUp clears it.
        if (m_idHover != 0)
            return;
        IFighterInfo* pPointed = PointedFighter(pBattle);
        // If no fighter qualifies, m_idHover stays 0 and the release gives no command.
        if (pPointed != nullptr && pPointed->GetStateByte() == 0) {
            m_idHover = pPointed->GetID();
            m_nHoverType = pPointed->GetType();
        }
        // Only the hero's turn selects a wild fighter, in step with CaptureClick, which accepts no
        // other actor.
        if (IFighterInfo* pCommand = GetCommandFighter();
            pCommand != nullptr && pCommand->GetID() == g_objHero.GetID() && pPointed != nullptr &&
            pPointed->GetType() == FIGHTER_WILD)
            pBattle->SetSelectedFighter(pPointed);
        return;
    }
    case BATTLEINPUT_CAPTURE:
        bActed = CaptureClick();
        break;
    case BATTLEINPUT_ITEM:
        bActed = ItemClick();
        break;
    case BATTLEINPUT_PROTECT:
        bActed = ProtectClick();
        break;
    case BATTLEINPUT_SKILL:
        bActed = SkillClick(pt);
        break;
    case BATTLEINPUT_PLACE:
        bActed = PlaceClick(pt);
        break;
    default:
        SetMouseMode(BATTLEMOUSE_NORMAL);
        return;
    }
    if (bActed)
        SetMouseMode(BATTLEMOUSE_NORMAL);
}

void CBattleUI::OnLeftUp(POINT pt) {
    m_ptRelease = pt;
    CBattle* pBattle = Battle();
    if (m_idHover != 0) {
        IFighterInfo* pPressed = pBattle->GetFighterInfo(m_nHoverType, m_idHover);
        IFighterInfo* pPointed = PointedFighter(pBattle);
        // Pressing a fighter of capture kind and letting go away from it is a capture. A release
        // on that same fighter goes to AttackClick, as does a press on a fighter of another kind.
        if (pPressed != nullptr && pPointed != pPressed && IsCaptureKind(pPressed))
            CaptureClick();
        else
            AttackClick(pt);
        // A drag of the hero or the phantling ends here: AttackClick refuses a target of the
        // actor's own camp, so the swap is what remains of the gesture.
        DragSwap();
        pBattle->SetSelectedFighter(nullptr);
        SetMouseMode(BATTLEMOUSE_NORMAL);
    }
    // Cleared last, because CaptureClick and DragSwap still read both fields to know which fighter
    // was pressed.
    m_idHover = 0;
    m_nHoverType = 0;
}

void CBattleUI::DragSwap() {
    // A release at the same x is no drag, however far it went up or down, and a swap needs one of
    // the three command windows open.
    if (m_ptRelease.x == m_ptPress.x ||
        !(IsWindowShown(IDD_CDlgBattleCmdHero) || IsWindowShown(IDD_CDlgBattleCmdPhantling) ||
          IsWindowShown(IDD_CDlgBattleCmdEscape)))
        return;
    CBattle* pBattle = Battle();
    IFighterInfo* pHero = HeroFighter();
    IFighterInfo* pPhantling = pBattle->GetHeroPhantlingInfo();
    if (pHero == nullptr || pPhantling == nullptr)
        return;
    const int dx = m_ptRelease.x - m_ptPress.x;
    const int diff = CellOf(pHero).x - CellOf(pPhantling).x;
    const bool bHero = m_nHoverType == FIGHTER_PLAYER && m_idHover == g_objHero.GetID();
    const bool bPhantling = m_nHoverType == FIGHTER_PHANTLING && m_idHover == pPhantling->GetID();
    // The hero has to be dragged against the sign of diff and the phantling along it. With the
    // hero at cell x 3 and the phantling at 1, diff is 2: the hero moved by -40 swaps, by +40 does
    // not, and for the phantling it is the other way round. A diff of 0 never swaps.
    if ((bHero && ((diff >= 1 && dx < 0) || (diff < 0 && dx >= 1))) ||
        (bPhantling && ((diff >= 1 && dx >= 1) || (diff < 0 && dx < 0))))
        SwapRows();
}

int CBattleUI::OnRightDown() {
    // The right button backs out in steps: an open summon window first, then a pending command,
    // and only then the marks on the field. The first two return 1 and end the click there.
    SetTipFighter(nullptr);
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain != nullptr && pMain->IsDragging())
        pMain->DropOnTarget(37);
    if (IsWindowShown(IDD_CDlgPetSummon)) {
        HideWindow(IDD_CDlgPetSummon);
        return 1;
    }
    CBattle* pBattle = Battle();
    if (pBattle->GetState() == kStateCommand) {
        HideWindow(IDD_CDlgSkillList);
        HideWindow(IDD_CDlgItemBar);
        // Item mode is left before the test below, so the next command is prepared with no input
        // mode set.
        if (m_nInputMode == BATTLEINPUT_ITEM) {
            SetInputMode(BATTLEINPUT_NONE);
            PrepareNextCommand();
        }
        // Either a special cursor or an input mode counts as something to cancel. With neither,
        // the click goes on to clear the field.
        if (MouseMode() != BATTLEMOUSE_NORMAL || m_nInputMode != BATTLEINPUT_NONE) {
            SetMouseMode(BATTLEMOUSE_NORMAL);
            SetInputMode(BATTLEINPUT_NONE);
            PrepareNextCommand();
            return 1;
        }
    }
    // Forgetting the pressed fighter here also keeps a later left release from acting on it.
    m_idHover = 0;
    pBattle->SetSelectedFighter(nullptr);
    RemoveGrids();
    if (ITessary* pMap = pBattle->GetBattleMap())
        pMap->ResetCellColors();
    pBattle->ShowPitchMarks(0, nullptr, nullptr, 0, 0);
    RemoveAreaMarks();
    return 0;
}

void CBattleUI::OnMove(POINT pt) {
    CBattle* pBattle = Battle();
    IFighterInfo* pPointed = PointedFighter(pBattle);
    // An id of 0 stands for no fighter; the same id and type go to SetFocusFighter below.
    m_idMouse = pPointed != nullptr ? pPointed->GetID() : 0;
    m_nMouseType = pPointed != nullptr ? pPointed->GetType() : 0;
    if (ITessary* pMap = pBattle->GetBattleMap())
        pMap->ResetCellColors();
    pBattle->SetFocusFighter(m_idMouse, m_nMouseType);
    // The marks from the last move go first, since SkillHover lays new ones around the new cell.
    RemoveAreaMarks();
    IFighterInfo* pCommand = GetCommandFighter();
    switch (m_nInputMode) {
    case BATTLEINPUT_NONE: {
        IFighterInfo* pActor = nullptr;
        if (pBattle->GetState() == kStateCommand) {
            // The hero is asked first. If he is missing, has his command already or cannot take
            // one, the next fighter of his camp becomes the actor. Outside the command state there
            // is no actor, and so no attack cursor.
            pActor = HeroFighter();
            if (pActor == nullptr || pActor->GetCommandReady() != 0 || !pActor->CanCommand())
                pActor = pBattle->GetHeroCampNext();
        }
        if (pActor != nullptr && pActor->GetCommandReady() == 0 && pActor->CanCommand() &&
            !IsInputOver() && pPointed != nullptr && pPointed->GetCamp() != pActor->GetCamp() &&
            !IsUntargetable(pPointed) && pPointed->GetStateByte() == 0) {
            // Has to come before SetTipFighter, which draws the tip only if the mouse mode already
            // allows it.
            SetMouseMode(BATTLEMOUSE_ATTACK);
            // Tip and ground marks are redrawn only when the pointed fighter changes, not on each
            // move across the same one.
            if (m_idTip != pPointed->GetID()) {
                SetTipFighter(pPointed);
                pBattle->ClearGroundMarks();
                pBattle->ShowGroundMarks(pActor, pPointed);
            }
            return;
        }
        // The pointer has left the attack target, so its tip and ground marks go together.
        if (m_idTip != 0) {
            SetTipFighter(nullptr);
            pBattle->ClearGroundMarks();
        }
        SetMouseMode(BATTLEMOUSE_NORMAL);
        return;
    }
    case BATTLEINPUT_CAPTURE:
        // Hints are off here; the cards that explain a refusal wait for the click.
        SetMouseMode(pPointed != nullptr && pPointed != pCommand && CanCapture(pPointed, false)
                         ? BATTLEMOUSE_CAPTURE
                         : BATTLEMOUSE_INVALID);
        return;
    case BATTLEINPUT_ITEM:
        SetMouseMode(ItemHoverValid(pPointed) ? BATTLEMOUSE_ITEM : BATTLEMOUSE_INVALID);
        return;
    case BATTLEINPUT_PROTECT:
        SetMouseMode(pPointed != nullptr && pPointed != pCommand && pPointed->IsOwnCommandable()
                         ? BATTLEMOUSE_PROTECT
                         : BATTLEMOUSE_INVALID);
        return;
    case BATTLEINPUT_SKILL:
        SkillHover(pPointed, pt);
        return;
    case BATTLEINPUT_PLACE: {
        int nCode = -1;
        // The cursor only needs to know whether a place is hit; ShowPlaceGrids looks it up again
        // to colour it.
        SetMouseMode(FindPlace(pt, &nCode, nullptr) ? BATTLEMOUSE_VALID : BATTLEMOUSE_INVALID);
        ShowPlaceGrids(pt);
        return;
    }
    default:
        return;
    }
}

void CBattleUI::SkillHover(IFighterInfo* pPointed, POINT pt) {
    CBattle* pBattle = Battle();
    // Such a skill shows no cues at all, and SkillClick refuses it as well.
    if (IsFallenSkill(m_idPendingSkill)) {
        SetMouseMode(BATTLEMOUSE_INVALID);
        return;
    }
    SetTipFighter(pPointed);
    const CRoleRecord* pSkill = PendingSkillRecord();
    // Without a skill record the area stays 0 by 0.
    int nW = 0;
    int nH = 0;
    if (pSkill != nullptr)
        AreaOf(pSkill->U32(MAGICTYPE_AREA), &nW, &nH);
    const int nType = m_nSkillTargetType;
    const int nHeroCamp = pBattle->GetHeroCamp();
    // Kinds 4 to 6 cover an area around a fighter: 4 marks it around the other camp, 5 around the
    // hero's camp, 6 around either. This branch only draws; the cursor is still set by the test at
    // the end.
    if ((nType >= 4 && nType <= 6) && IsValidTarget(pPointed)) {
        const POINT cell = CellOf(pPointed);
        RemoveGrids();
        const SIZE size{nW, nH};
        pBattle->ShowPitchMarks(1, &cell, &size, 0, 0);
        if (nType == 5 && pPointed->GetCamp() == nHeroCamp)
            ShowAreaMarks(cell, nW, nH, true);
        else if (nType == 4 && pPointed->GetCamp() != nHeroCamp)
            ShowGridBlock(cell, nW, nH, "Redgrid");
        else if (nType == 6)
            ShowAreaMarks(cell, nW, nH, false);
    } else if (nType >= 11 && nType <= 13) {
        // Kinds 11 to 13 aim at a cell, so no fighter is needed and the cursor is always valid.
        // The marks lie on the mirrored cell because that is the cell SkillClick sends.
        POINT cell{};
        if (ITessary* pMap = pBattle->GetBattleMap())
            pMap->ScreenToCell(pt.x, pt.y, &cell.x, &cell.y);
        POINT mirrored = cell;
        pBattle->MirrorPos(&cell, &mirrored);
        ShowAreaMarks(mirrored, nW, nH, nType == 12);
        SetMouseMode(BATTLEMOUSE_VALID);
        return;
    } else if (nType == 14) {
        // The row is -1 for camp 2 and 1 otherwise. SkillClick derives it the same way, and the
        // two have to stay in step.
        SetMouseMode(ShowRowGrid(nHeroCamp == 2 ? -1 : 1, pt) ? BATTLEMOUSE_VALID
                                                              : BATTLEMOUSE_INVALID);
        return;
    }
    // The cursor says what a click there does: the click's own test.
    SetMouseMode(HeroFighter() != nullptr && SkillTargetPasses(pPointed) ? BATTLEMOUSE_VALID
                                                                         : BATTLEMOUSE_INVALID);
}

// Shared by the hover cursor and the click so that they agree. Camps are compared with the
// commanding fighter: kinds 1 and 4 want the other camp, 2 and 5 its own, 3 and 6 take both.
bool CBattleUI::SkillTargetPasses(IFighterInfo* pTarget) const {
    IFighterInfo* pActor = GetCommandFighter();
    if (pActor == nullptr || !IsValidTarget(pTarget))
        return false;
    const bool bOwn = pTarget->GetCamp() == pActor->GetCamp();
    switch (m_nSkillTargetType) {
    case 1:
    case 4:
        return !bOwn;
    case 2:
    case 5:
        return bOwn;
    case 3:
    case 6:
        return true;
    default:
        // The other kinds take a cell, a row or nothing, never a fighter.
        return false;
    }
}

bool CBattleUI::AttackClick(POINT pt) {
    CBattle* pBattle = Battle();
    IFighterInfo* pActor = GetCommandFighter();
    // The tick is tested again here, along with an actor who can still take a command.
    if (!TickReached(Now(), m_dwNextCommandTick) || pActor == nullptr || !pActor->CanCommand())
        return false;
    // The fighter under the release: a press on an enemy let go over empty
    // ground attacks nobody.
    IFighterInfo* pTarget = PointedFighter(pBattle);
    if (pTarget == nullptr || pTarget->IsBusy() || pTarget->GetCamp() == pActor->GetCamp())
        return false;
    // The card is only a notice; the attack on the chosen target is sent all the same.
    if (IFighterInfo* pMarked = pBattle->GetMarkedFighterInfo();
        pMarked != nullptr && pMarked != pTarget)
        AddCard(CARD_OTHER_ON_LINE);
    SendCommand(BATTLECMD_ATTACK, pActor, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
    CommandGiven(*pActor);
    pBattle->ClearGroundMarks();
    SetTipFighter(nullptr);
    AddScreenEffect(pt, "mouse_attack", false);
    return true;
}

bool CBattleUI::ProtectClick() {
    CBattle* pBattle = Battle();
    IFighterInfo* pActor = GetCommandFighter();
    if (pActor == nullptr || !pActor->CanCommand())
        return false;
    IFighterInfo* pTarget = PointedFighter(pBattle);
    // Protection goes to another fighter of the actor's own camp, never to the actor itself, and
    // not to one of type FIGHTER_MONSTER or with a state byte set.
    if (pTarget == nullptr || pTarget->GetStateByte() != 0 ||
        pTarget->GetType() == FIGHTER_MONSTER || pTarget == pActor ||
        pTarget->GetCamp() != pActor->GetCamp())
        return false;
    SendCommand(BATTLECMD_PROTECT, pActor, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
    CommandGiven(*pActor);
    RecheckBars();
    return true;
}

bool CBattleUI::CaptureClick() {
    CBattle* pBattle = Battle();
    IFighterInfo* pActor = GetCommandFighter();
    // Only the hero captures; any other commanding fighter is turned away.
    if (pActor == nullptr || pActor->GetID() != g_objHero.GetID() || !pActor->CanCommand())
        return false;
    // After a press and drag the pointer is no longer on the target, so the remembered fighter is
    // used. In capture mode nothing is remembered and the fighter under the pointer counts.
    IFighterInfo* pTarget =
        m_idHover != 0 ? pBattle->GetFighterInfo(m_nHoverType, m_idHover) : PointedFighter(pBattle);
    // CanCapture runs first with its hints on, and the record's needs are checked only if it
    // passes, so a refusal there brings no cards about item or level.
    if (pTarget == nullptr || !CanCapture(pTarget, true) || !CheckCaptureData(pTarget))
        return false;
    SendCommand(BATTLECMD_CAPTURE, pActor, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
    CMsgBattleCard card;
    if (card.Create(kBattleCardCapture, pTarget->GetID(), 0))
        card.Send();
    CommandGiven(*pActor);
    RecheckBars();
    return true;
}

bool CBattleUI::ItemClick() {
    CBattle* pBattle = Battle();
    IFighterInfo* pActor = GetCommandFighter();
    IUiMainDlg* pMain = UiMainDlg();
    if (pActor == nullptr || !pActor->CanCommand() || pMain == nullptr)
        return false;
    IFighterInfo* pTarget = PointedFighter(pBattle);
    if (pTarget == nullptr || pTarget->GetStateByte() != 0)
        return false;
    const CItem* pItem = PickedItem();
    if (pItem == nullptr)
        return false;
    // The target is described to CheckItemTarget by its type, whether it is the hero himself and
    // whether it shares his camp.
    const std::uint32_t idText = CheckItemTarget(ItemUseFlags(*pItem), pTarget->GetType(),
                                                 pTarget->GetType() == FIGHTER_PLAYER &&
                                                     pTarget->GetID() == g_objHero.GetID(),
                                                 pTarget->GetCamp() == pBattle->GetHeroCamp());
    if (idText != 0) {
        RedLine(idText);
        return false;
    }
    const std::uint32_t idType = pItem->GetType();
    // Items in the capture range, both ends included, go out as a capture command instead of an
    // item use.
    const int nCode = idType >= ITEMTYPE_CAPTURE_FIRST && idType <= ITEMTYPE_CAPTURE_LAST
                          ? BATTLECMD_CAPTURE
                          : BATTLECMD_ITEM;
    // The command takes the item's id before the main dialog is told to drop it.
    SendCommand(nCode, pActor, pTarget->GetID(), pTarget->GetType(), pItem->GetID(), 0, 1);
    // Marks the actor as served, so that OnMove no longer picks it for an attack.
    pActor->SetCommandReady(1);
    pMain->DropOnTarget(37);
    SetInputMode(BATTLEINPUT_NONE);
    PrepareNextCommand();
    return true;
}

bool CBattleUI::SkillClick(POINT pt) {
    CBattle* pBattle = Battle();
    IFighterInfo* pActor = GetCommandFighter();
    if (pActor == nullptr || pActor->GetStateByte() != 0 || HeroFighter() == nullptr ||
        IsFallenSkill(m_idPendingSkill))
        return false;
    const CRoleRecord* pSkill = PendingSkillRecord();
    if (pSkill == nullptr)
        return false;
    const int nType = m_nSkillTargetType;
    ITessary* pMap = pBattle->GetBattleMap();
    // The kind decides what is sent: 11 to 13 a cell, 14 a cell in the row, the rest a fighter
    // that passes SkillTargetPasses.
    if (nType >= 11 && nType <= 13) {
        POINT cell{};
        if (pMap != nullptr)
            pMap->ScreenToCell(pt.x, pt.y, &cell.x, &cell.y);
        POINT mirrored = cell;
        pBattle->MirrorPos(&cell, &mirrored);
        SendCellCommand(BATTLECMD_MAGIC, pActor, mirrored, pSkill->U32(MAGICTYPE_ID),
                        pSkill->U32(MAGICTYPE_LEVEL));
    } else if (nType == 14) {
        const int nSide = pBattle->GetHeroCamp() == 2 ? -1 : 1;
        // ShowRowGrid also answers whether the pointer is on the row, so the check redraws the row
        // as it goes.
        if (!ShowRowGrid(nSide, pt) || pMap == nullptr)
            return false;
        pMap->ResetCellColors();
        POINT cell{};
        // The cell to send comes from this hit test; a miss sends nothing and leaves the skill
        // pending.
        if (!pMap->HitCellInRow(nSide, &pt, &cell))
            return false;
        SendCellCommand(BATTLECMD_MAGIC, pActor, cell, pSkill->U32(MAGICTYPE_ID),
                        pSkill->U32(MAGICTYPE_LEVEL));
    } else {
        IFighterInfo* pTarget = PointedFighter(pBattle);
        if (!SkillTargetPasses(pTarget))
            return false;
        SendCommand(BATTLECMD_MAGIC, pActor, pTarget->GetID(), pTarget->GetType(),
                    pSkill->U32(MAGICTYPE_ID), pSkill->U32(MAGICTYPE_LEVEL), 1);
    }
    // Reached only after a command was sent; each refusal above returns before the tip is taken
    // off.
    SetTipFighter(nullptr);
    AfterSkillSent(*pSkill);
    AddScreenEffect(pt, "mouse_magic", false);
    return true;
}

bool CBattleUI::PlaceClick(POINT pt) {
    int nCode = -1;
    // A code of -1 counts as no place even if the lookup reports a hit.
    if (!FindPlace(pt, &nCode, nullptr) || nCode == -1) {
        RedLine(TEXT_NO_PLACE);
        return false;
    }
    IFighterInfo* pHero = HeroFighter();
    // While the hero carries this effect, places 1 and 101 trade codes: a click on 1 summons at
    // 101 and the reverse. Other codes stay as they are.
    if (pHero != nullptr && pHero->TestEffect("transposition_wait")) {
        if (nCode == 1)
            nCode = 101;
        else if (nCode == 101)
            nCode = 1;
    }
    SummonPhantling(g_objHero.GetPhantling(m_idPlaceObject), m_bPlaceForCurrent, nCode);
    SetInputMode(BATTLEINPUT_NONE);
    ShowPlaceGrids(pt);
    return true;
}

void CBattleUI::OpenSkillList(OBJID idFighter) {
    // The hero is passed to the list as 0, any other fighter by its own id. Without the UI object
    // the call does nothing.
    if (m_pUi != nullptr)
        m_pUi->m_CDlgSkillList.ShowFor(
            idFighter == g_objHero.GetID() ? 0 : static_cast<int>(idFighter));
}
