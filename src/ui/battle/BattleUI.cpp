/*
 * Runs the player's side of a battle round: it opens the time for commands, chooses the fighter to
 * command, turns buttons and picks into command messages and closes the input again.
 * BeginCommandInput starts the clock; PrepareNextCommand stores the chosen fighter's type and id,
 * through which GetCommandFighter finds him for the command methods. After a turn is spent, the
 * fighter is marked ready and PrepareNextCommand runs again, until nobody can command and
 * EndCommandInput clears the choice. With auto on, ProcessInput gives the orders instead. The
 * battle and the windows can be absent, so both are tested before use.
 */
#include "ui/battle/BattleUI.h"

#include "ui/battle/BattleUIShared.h"

using namespace battleui;

void CTargetTracker::Track(IFighterInfo* pFighter) {
    // A fighter that does not qualify leaves the one tracked before in place. The id and type are
    // kept rather than the pointer, so nothing here depends on how long the fighter object lives.
    if (pFighter == nullptr || pFighter->IsNormalMonster() || pFighter->GetStateByte() != 0)
        return;
    id = pFighter->GetID();
    nType = pFighter->GetType();
    dwTime = Now();
}

CBattleUI::CBattleUI() = default;
CBattleUI::~CBattleUI() = default;

CBattleUI& CBattleUI::Instance() {
    static CBattleUI s_objBattleUI;
    return s_objBattleUI;
}

// ---- Helpers. ----

IFighterInfo* CBattleUI::HeroFighter() const {
    CBattle* pBattle = Battle();
    return pBattle != nullptr ? pBattle->GetFighterInfo(FIGHTER_PLAYER, g_objHero.GetID())
                              : nullptr;
}

// Looks the fighter up anew from the stored type and id at each call. An id of 0 means that nobody
// is being commanded, which is how EndCommandInput shuts the command methods that go through
// PassGate.
IFighterInfo* CBattleUI::GetCommandFighter() const {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || m_idCommand == 0)
        return nullptr;
    return pBattle->GetFighterInfo(m_nCommandType, m_idCommand);
}

int CBattleUI::GetAutoRounds() const {
    return m_pAutoRounds ? static_cast<int>(m_pAutoRounds->GetValue(0)) : 0;
}

void CBattleUI::SetAutoRounds(int nRounds) {
    // The store is made at the first write; until then GetAutoRounds answers 0. Creation may yield
    // null, in which case the number is dropped and auto counts as having no rounds left.
    if (!m_pAutoRounds)
        m_pAutoRounds.reset(FDword::Create(GetDayOfMonth(), BATTLE_AUTO_STORE_VALUES));
    if (m_pAutoRounds)
        m_pAutoRounds->SetValue(static_cast<std::uint32_t>(nRounds), 0);
}

bool CBattleUI::IsInputOver() const {
    // The limit itself still belongs to the input time: with a start at 10000 and 30 seconds, the
    // input is over from tick 40001 on.
    return m_dwInputStart + static_cast<std::uint32_t>(m_nInputSeconds) * 1000u < Now();
}

// The common test before a command: the block set by m_dwNextCommandTick has run out, the battle
// is in its command state and the chosen fighter can command. A true result also means that
// GetCommandFighter is not null, which Defend and Escape rely on when they use the pointer without
// a test of their own.
bool CBattleUI::PassGate() const {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || !TickReached(Now(), m_dwNextCommandTick) ||
        pBattle->GetState() != kStateCommand)
        return false;
    IFighterInfo* pFighter = GetCommandFighter();
    return pFighter != nullptr && pFighter->CanCommand();
}

bool CBattleUI::SendCommand(int nCode, IFighterInfo* pActor, OBJID idTarget, int nTargetType,
                            std::uint32_t dwValue1, std::uint32_t dwValue2, int nTurn) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return false;
    // A null actor stands for the hero, taken by his own id, so that a command can be sent without
    // a fighter object, as when leaving a watched battle.
    const OBJID idActor = pActor != nullptr ? pActor->GetID() : g_objHero.GetID();
    const int nActorType = pActor != nullptr ? pActor->GetType() : FIGHTER_PLAYER;
    CMsgBattleCommand msg;
    if (!msg.Create(nCode, pBattle->GetRound(), idActor, nActorType, idTarget, nTargetType,
                    dwValue1, dwValue2, nTurn))
        return false;
    msg.Send();
    return true;
}

bool CBattleUI::SendCellCommand(int nCode, IFighterInfo* pActor, POINT cell, std::uint32_t dwValue1,
                                std::uint32_t dwValue2) {
    CBattle* pBattle = Battle();
    // Unlike SendCommand, this one needs a real actor; null is refused and not replaced by the
    // hero.
    if (pBattle == nullptr || pActor == nullptr)
        return false;
    CMsgBattleCommand msg;
    if (!msg.CreateAtCell(nCode, pBattle->GetRound(), pActor->GetID(), pActor->GetType(), cell.x,
                          cell.y, dwValue1, dwValue2, 1))
        return false;
    msg.Send();
    return true;
}

void CBattleUI::SetMouseMode(int nMode) {
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->ChangeMouseMode(nMode);
}

int CBattleUI::MouseMode() const {
    IUiMainDlg* pMain = UiMainDlg();
    return pMain != nullptr ? pMain->GetMouseMode() : BATTLEMOUSE_NORMAL;
}

void CBattleUI::AddScreenEffect(POINT pt, const char* pszName, bool bReplace) {
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->AddScreenEffect(pt, pszName, bReplace);
}

void CBattleUI::HideWindow(unsigned nDialogId) {
    if (CMyYvDialog* pDlg = Window(m_pUi, nDialogId); pDlg != nullptr && pDlg->IsWindowVisible())
        pDlg->ShowDialog(0);
}

bool CBattleUI::IsWindowShown(unsigned nDialogId) const {
    const CMyYvDialog* pDlg = Window(m_pUi, nDialogId);
    return pDlg != nullptr && pDlg->IsWindowVisible();
}

int CBattleUI::GetPendingSkill() const {
    return m_idPendingSkill;
}

const CRoleRecord* CBattleUI::PendingSkillRecord() const {
    if (m_idPendingSkill == 0)
        return nullptr;
    // The command type decides where the skill is looked up: a Phantling's skill belongs to the
    // Phantling under command, otherwise the hero's own magic set is searched.
    if (m_nCommandType == FIGHTER_PHANTLING)
        return PhantlingSkill(m_idCommand, m_idPendingSkill);
    return g_objHero.GetMagicSet().Find(m_idPendingSkill);
}

int CBattleUI::GetSkillUses(int idSkill) const {
    for (const auto& [id, count] : m_lstSkillUses)
        if (id == idSkill)
            return count;
    return 0;
}

void CBattleUI::CountSkillUse(const CRoleRecord& skill) {
    // Only skills with a use limit are counted, so the list stays free of the others and
    // CanUseSkill lets them pass without looking here.
    if (skill.U32(MAGICTYPE_USE_LIMIT) == 0)
        return;
    const int idSkill = skill.I32(MAGICTYPE_ID);
    for (auto& [id, count] : m_lstSkillUses)
        if (id == idSkill) {
            ++count;
            return;
        }
    m_lstSkillUses.emplace_back(idSkill, 1);
}

bool CBattleUI::CanUseSkill(const CRoleRecord& skill) const {
    const std::uint32_t dwLimit = skill.U32(MAGICTYPE_USE_LIMIT);
    if (dwLimit == 0)
        return true;
    // With a limit of 2, a skill not in the list or with a count of 1 passes, and a count of 2 is
    // refused.
    for (const auto& [id, count] : m_lstSkillUses)
        if (id == skill.I32(MAGICTYPE_ID))
            return static_cast<std::uint32_t>(count) < dwLimit;
    return true;
}

std::uint8_t CBattleUI::CheckSkillKind5() const {
    const CItem* pWeapon = g_objHero.GetWeapon();
    // These skills are a shooter's: a weapon of position 4 whose base type is
    // 0, the weapon the battle itself counts as a shooter's. (The weapon kind
    // digits of a position-4 type are 500 to 599, never 0.)
    if (pWeapon != nullptr && pWeapon->GetPosition() == 4 && pWeapon->GetBaseType() == 0)
        return 1;
    RedLine(TEXT_NEEDS_PLAIN_WEAPON);
    return 0;
}

std::uint8_t CBattleUI::CheckSkillTarget(int idSkill) const {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    std::uint8_t ucOwn = 0;
    std::uint8_t ucArea = 0;
    // Only the existence of a target matters here; the area flag that the battle fills in picks
    // the wording of the red line when there is none.
    if (pBattle->GetHeroSkillTarget(idSkill, &ucOwn, &ucArea) != nullptr)
        return 1;
    RedLine(ucArea != 0 ? TEXT_NO_AREA_TARGET : TEXT_NO_SKILL_TARGET);
    return 0;
}

void CBattleUI::HandSkillToQuickList(const CRoleRecord& skill) {
    if (m_pUi == nullptr)
        return;
    // The quick list takes skill and level as one number, id * 100 + level: skill 10012 at level 3
    // becomes 1001203. A level of 100 or more would spill into the id.
    m_pUi->m_CDlgBattleCmdHero.AddQuickMagic(skill.I32(MAGICTYPE_ID) * 100 +
                                             skill.I32(MAGICTYPE_LEVEL));
}

// Sends the follow-up command for the fighter the battle links to the hero's skill, if there is
// one. The pair of ids is remembered so that CancelCommand can take both commands back together.
void CBattleUI::RunLinkedCommand(int idSkill) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || !pBattle->IsActive() || pBattle->GetMagicTargetKind(idSkill) == 0)
        return;
    std::uint8_t ucOwn = 0;
    std::uint8_t ucArea = 0;
    IFighterInfo* pLinked = pBattle->GetHeroSkillTarget(idSkill, &ucOwn, &ucArea);
    if (pLinked == nullptr)
        return;
    SendCommand(BATTLECMD_LINKED, pLinked, 0, 0, 0, 0, 1);
    pLinked->SetCommandReady(1);
    SetInputMode(BATTLEINPUT_NONE);
    // This needs m_idCommand to still name the one who used the skill, so the method has to run
    // before PrepareNextCommand chooses somebody else.
    m_idLinkedActor = m_idCommand;
    m_idLinkedFighter = pLinked->GetID();
}

// The common end of a skill sent at a picked target. The fighter is marked ready and the linked
// command goes out before PrepareNextCommand, which asks CanCommand for its choice and overwrites
// m_idCommand. The record is passed in because SetInputMode forgets the pending skill.
void CBattleUI::AfterSkillSent(const CRoleRecord& skill) {
    CountSkillUse(skill);
    if (IFighterInfo* pFighter = GetCommandFighter())
        pFighter->SetCommandReady(1);
    SetInputMode(BATTLEINPUT_NONE);
    HandSkillToQuickList(skill);
    RunLinkedCommand(skill.I32(MAGICTYPE_ID));
    PrepareNextCommand();
}

// ---- UI commands. ----

void CBattleUI::Reset() {
    SetTipFighter(nullptr);
    // Comes first because it still works on the battle and its windows. It clears the command
    // fields only when a battle exists and is not being watched, so they are set again one by one
    // below.
    EndCommandInput();
    m_bAuto = false;
    SetAutoRounds(0);
    m_idPlaceObject = 0;
    m_bPlaceForCurrent = false;
    // Leaving the game: nothing of the battle stays for the next login.
    m_nCommandType = 0;
    m_idCommand = 0;
    m_dwInputStart = 0;
    m_dwNextCommandTick = 0;
    // Set directly and not by SetInputMode, which would return early when the mode is already none
    // and leave the pending skill alone.
    m_nInputMode = BATTLEINPUT_NONE;
    m_idPendingSkill = 0;
    m_nPendingLevel = 0;
    m_nSkillTargetType = 0;
    m_nInputSeconds = 0;
    m_bBattleOver = false;
    m_bResultShown = false;
    m_dwResultTime = 0;
    m_lstSkillUses.clear();
    m_vecAreaMarks.clear();
    m_idHover = 0;
    m_idMouse = 0;
    m_nQuickMagic = 0;
    m_tracker.Reset();
    m_ptPointer = {-1, -1};
    m_statusPanel = {};
    m_idLinkedActor = 0;
    m_idLinkedFighter = 0;
    m_nSkillWord = 0;
    m_bPickingTarget = false;
    m_idPendingBoss = 0;
    m_heroBefore = {};
    m_deployedBefore = {};
    m_mapPhantlingBefore.clear();
}

// Opens a round's input: clears the last choice, places and starts the countdown, then either
// shows the auto window or asks PrepareNextCommand for the first fighter. With auto on no order is
// given here; ProcessInput does that once the delay has passed.
void CBattleUI::BeginCommandInput(int nSeconds) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return;
    pBattle->BeginCommandInput();
    m_nCommandType = 0;
    m_idCommand = 0;
    m_idPendingSkill = 0;
    m_nPendingLevel = 0;
    PlaceCountdown();
    m_countdown.Stop(0);
    // The start tick has to be set before PrepareNextCommand below, since that asks IsInputOver
    // and would otherwise measure from the last round.
    m_dwInputStart = Now();
    m_bInputTimeEnded = false;
    // A watcher gives no commands and so gets no countdown; neither does a begin with 0 seconds.
    if (nSeconds != 0 && pBattle->GetWatchMode() == 0) {
        m_countdown.Start(pBattle->GetMap(), nSeconds, -1, 1000, 0);
        m_nInputSeconds = nSeconds;
    }
    if (m_bAuto) {
        if (m_pUi != nullptr) {
            m_pUi->m_CDlgAutoBattle.SetRounds(GetAutoRounds());
            m_pUi->m_CDlgAutoBattle.ShowIfHidden();
        }
    } else {
        PrepareNextCommand();
    }
    ShowRoundNumber();
    m_idHover = 0;
    SetTipFighter(nullptr);
}

void CBattleUI::OnCommandInputEnd() {
    EndCommandInput();
    if (CBattle* pBattle = Battle()) {
        pBattle->UpdateCues();
        pBattle->ClearGroundMarks();
    }
    // EndCommandInput clears these only when the battle is not being watched, so they are removed
    // here for the watcher as well.
    RemoveGrids();
    RemoveAreaMarks();
    HideWindow(IDD_CDlgPhantlingLineup);
}

void CBattleUI::OnRoundEnd() {
    EndCommandInput();
    if (!m_bAuto)
        return;
    // The number counts down at the end of each round: from 3 it goes to 2 and then to 1, and the
    // end of the round that began with 1 switches auto off and hides its window.
    if (const int nRounds = GetAutoRounds(); nRounds >= 2) {
        SetAutoRounds(nRounds - 1);
        if (m_pUi != nullptr)
            m_pUi->m_CDlgAutoBattle.SetRounds(GetAutoRounds());
        return;
    }
    m_bAuto = false;
    SetAutoRounds(0);
    HideWindow(IDD_CDlgAutoBattle);
}

void CBattleUI::ShowResultWindows() {
    m_bResultShown = true;
    m_dwResultTime = 0;
    HideWindow(IDD_CDlgPhantlingHost);
}

void CBattleUI::ContinueIfBarShown() {
    if (IsWindowShown(IDD_CDlgBattleCmdHero) || IsWindowShown(IDD_CDlgBattleCmdPhantling) ||
        IsWindowShown(IDD_CDlgBattleCmdEscape))
        PrepareNextCommand();
}

bool CBattleUI::UseSkillOnFighter(int nTargetType, OBJID idTarget) {
    IFighterInfo* pActor = GetCommandFighter();
    if (pActor == nullptr || HeroFighter() == nullptr)
        return false;
    const CRoleRecord* pSkill = nullptr;
    if (m_nCommandType == FIGHTER_PHANTLING) {
        // The Phantling's skill is the one its skill list holds (value / 100).
        const int nValue = m_pUi != nullptr ? m_pUi->m_CDlgBattleCmdHero.GetPendingQuickMagic() : 0;
        // Values from 1000000 on carry the level in the last two digits, so 1001203 gives skill
        // 10012; smaller ones are taken as the id itself. If the Phantling does not have that
        // skill, the pending one is used.
        pSkill = PhantlingSkill(m_idCommand, nValue >= 1000000 ? nValue / 100 : nValue);
        if (pSkill == nullptr)
            pSkill = PendingSkillRecord();
    } else {
        pSkill = PendingSkillRecord();
    }
    if (pSkill == nullptr)
        return false;
    SendCommand(BATTLECMD_MAGIC, pActor, idTarget, nTargetType, pSkill->U32(MAGICTYPE_ID),
                pSkill->U32(MAGICTYPE_LEVEL), 1);
    AfterSkillSent(*pSkill);
    return true;
}

// The value is kept in two places, but QuickMagic and UseSkillOnFighter read the hero bar's copy,
// so without the interface it has no effect on them.
void CBattleUI::SetQuickMagic(int idSkill) {
    m_nQuickMagic = idSkill;
    if (m_pUi != nullptr)
        m_pUi->m_CDlgBattleCmdHero.SetPendingQuickMagic(idSkill);
}

// ---- The frame. ----

void CBattleUI::ProcessInput() {
    // Stands before the battle tests so that the view is restored even when the battle is gone by
    // then. The unsigned difference stays right when the tick counter wraps around.
    if (m_bCameraRestore && Now() - m_dwCameraRestoreTick >= BATTLE_CAMERA_RESTORE_MS) {
        m_bCameraRestore = false;
        RestoreWorldView();
    }
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || !pBattle->IsActive())
        return;
    // The end of the time goes before auto: once it has passed, auto gives no more orders this
    // round. BeginCommandInput clears the flag for the next one.
    if (IsInputOver()) {
        // Once a round: the battle's waiting show starts anew at each call.
        if (!m_bInputTimeEnded) {
            m_bInputTimeEnded = true;
            EndCommandInput();
        }
    } else if (m_bAuto) {
        if (IsWindowShown(IDD_CDlgAutoBattle))
            AutoCommand();
        else
            HideWindow(IDD_CDlgAutoBattle);
    }
    // Checked every frame, so the two bars go away however the battle left its command state.
    if (pBattle->GetState() != kStateCommand) {
        HideWindow(IDD_CDlgBattleCmdHero);
        HideWindow(IDD_CDlgBattleCmdPhantling);
    }
}

// Gives an attack order to the hero and then to each of his Phantlings that can command, and ends
// the input. It goes through AttackAutoTarget and not through PrepareNextCommand, so no bar comes
// up between the orders. The delay counts from the start of the input.
void CBattleUI::AutoCommand() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || Now() - m_dwInputStart < BATTLE_AUTO_DELAY_MS ||
        pBattle->GetState() != kStateCommand)
        return;
    auto attack = [&](IFighterInfo* pFighter) {
        if (pFighter != nullptr && pFighter->CanCommand())
            AttackAutoTarget(*pBattle, pFighter);
    };
    attack(HeroFighter());
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i))
            attack(pBattle->GetFighterInfo(FIGHTER_PHANTLING, p->GetID()));
    EndCommandInput();
}

void CBattleUI::ShowRoundNumber() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || pBattle->GetRound() == 0)
        return;
    char szDigits[16];
    std::snprintf(szDigits, sizeof szDigits, "%d", pBattle->GetRound());
    const int nDigits = static_cast<int>(std::char_traits<char>::length(szDigits));
    const POINT null = pBattle->GetNullPos();
    // Centres the row of pictures on the battle's null position. For round 12 the first word
    // stands at x - 128, the digits at x - 64 and x, and the last word at x + 96; for a single
    // digit they stand at x - 96, x - 32 and x + 64.
    POINT pt{null.x - (nDigits + 3) * 64 / 2 + 32, null.y - 32};
    AddScreenEffect(pt, "word-di", true);
    for (int i = 0; i < nDigits; ++i) {
        pt.x += 64;
        char szName[16];
        std::snprintf(szName, sizeof szName, "bout_%c", szDigits[i]);
        AddScreenEffect(pt, szName, false);
    }
    pt.x += 96;
    AddScreenEffect(pt, "word-bout", true);
}

void CBattleUI::PlaceCountdown() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return;
    // Over the battle field, left of its middle; where a window covers it,
    // the first of three other places that no window covers.
    const POINT first{pBattle->GetNullPos().x, 200};
    // The first place is stored before the search, so it stays in use when all the others are
    // covered too.
    m_ptCountdown = first;
    if (IsCountdownCovered(first))
        for (const POINT& shift : kCountdownShifts) {
            const POINT pt{first.x + shift.x, first.y + shift.y};
            if (!IsCountdownCovered(pt)) {
                m_ptCountdown = pt;
                break;
            }
        }
    m_countdown.SetPos(m_ptCountdown);
}

bool CBattleUI::IsCountdownCovered(POINT pt) {
    // The point and the four points diagonally around it.
    constexpr int kReach = 40;
    // For the point (500, 200) the corners are (460, 160), (540, 160), (460, 240) and (540, 240).
    // A window lying wholly between these points is not noticed.
    const POINT tests[] = {pt,
                           {pt.x - kReach, pt.y - kReach},
                           {pt.x + kReach, pt.y - kReach},
                           {pt.x - kReach, pt.y + kReach},
                           {pt.x + kReach, pt.y + kReach}};
    // The main interface spans the screen: it is the main window's own.
    for (const POINT& t : tests)
        if (IsPointUnderShownDialog(t, kMainInterfaceDialog))
            return true;
    return false;
}

// ---- Choosing the fighter to command. ----

void CBattleUI::CommandGiven(IFighterInfo& actor) {
    // The flag has to be set before PrepareNextCommand, which goes by CanCommand when it looks for
    // the next fighter.
    actor.SetCommandReady(1);
    SetInputMode(BATTLEINPUT_NONE);
    PrepareNextCommand();
}

// Chooses who is commanded next and shows his bar: the hero as long as he can command, then the
// Phantling that the battle names. Returns 1 when a fighter now waits for a command and 0
// otherwise. It is called after a spent turn, after a withdrawn command and when auto is switched
// off, so it must cope with any leftover selection.
int CBattleUI::PrepareNextCommand() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    SetTipFighter(nullptr);
    HideWindow(IDD_CDlgPhantlingLineup);
    pBattle->SetFocusFighter(0, 0);
    // A watcher never gets a fighter to command; m_idCommand stays as it is, and only watch mode 1
    // offers the escape bar.
    if (pBattle->GetWatchMode() != 0) {
        ShowCommandBar(pBattle->GetWatchMode() == 1 ? BATTLEBAR_ESCAPE : BATTLEBAR_REFRESH);
        return 0;
    }
    IFighterInfo* pHero = HeroFighter();
    IFighterInfo* pPhantling = pBattle->GetHeroCampNext();
    // Too late to command: only the finger cues are taken away. The bars are left to
    // EndCommandInput and ProcessInput.
    if (IsInputOver() || pBattle->GetState() != kStateCommand) {
        if (pHero != nullptr)
            pHero->DelEffect("cue_finger");
        if (pPhantling != nullptr && pBattle->GetState() == kStateCommand)
            pPhantling->DelEffect("cue_finger");
        return 0;
    }
    // Done before the new fighter is stored, so that a pick begun for the last one cannot be
    // finished in the name of the next.
    CloseTargetSelection();
    if (pHero != nullptr && pHero->CanCommand()) {
        pBattle->ShowCommandCues();
        m_nCommandType = pHero->GetType();
        m_idCommand = pHero->GetID();
        pHero->AddEffect("cue_finger", 0, 1);
        ShowCommandBar(BATTLEBAR_HERO);
        return 1;
    }
    if (pPhantling != nullptr && pPhantling->CanCommand()) {
        pBattle->ShowCommandCues();
        m_nCommandType = pPhantling->GetType();
        m_idCommand = pPhantling->GetID();
        // The finger marks one fighter at a time, so it leaves the hero when the Phantling's turn
        // comes.
        if (pHero != nullptr)
            pHero->DelEffect("cue_finger");
        pPhantling->AddEffect("cue_finger", 0, 1);
        ShowCommandBar(BATTLEBAR_PHANTLING);
        return 1;
    }
    // Nobody is left to command, so the input closes before its time is up.
    EndCommandInput();
    return 0;
}

void CBattleUI::CloseTargetSelection() {
    SetInputMode(BATTLEINPUT_NONE);
    RemoveGrids();
    if (CBattle* pBattle = Battle())
        pBattle->ShowPitchMarks(0, nullptr, nullptr, 0, 0);
    RemoveAreaMarks();
    HideWindow(IDD_CDlgPhantlingLineup);
    HideWindow(IDD_CDlgItemBar);
}

void CBattleUI::ShowCommandBar(int nKind) {
    SetTipFighter(nullptr);
    if (m_pUi != nullptr) {
        CDlgGameInterface& ui = *m_pUi;
        switch (nKind) {
        case BATTLEBAR_HERO:
            ui.m_CDlgBattleCmdHero.ShowDialog(5);
            ui.m_CDlgBattleCmdEscape.ShowDialog(0);
            break;
        case BATTLEBAR_PHANTLING:
            ui.m_CDlgBattleCmdHero.ShowDialog(0);
            ui.m_CDlgBattleCmdPhantling.ShowDialog(5);
            ui.m_CDlgBattleCmdEscape.ShowDialog(0);
            break;
        case BATTLEBAR_ESCAPE:
            ui.m_CDlgBattleCmdHero.ShowDialog(0);
            ui.m_CDlgBattleCmdEscape.ShowDialog(5);
            break;
        // The refresh kind opens no bar. Those already visible are redrawn during the command
        // state and hidden outside it, and the escape bar is hidden in either case.
        default: {
            CBattle* pBattle = Battle();
            const bool bInput = pBattle != nullptr && pBattle->GetState() == kStateCommand;
            for (CMyYvDialog* pBar : {static_cast<CMyYvDialog*>(&ui.m_CDlgBattleCmdHero),
                                      static_cast<CMyYvDialog*>(&ui.m_CDlgBattleCmdPhantling)}) {
                if (!pBar->IsWindowVisible())
                    continue;
                if (bInput)
                    pBar->Refresh();
                else
                    pBar->ShowDialog(0);
            }
            ui.m_CDlgBattleCmdEscape.ShowDialog(0);
            break;
        }
        }
    }
    // Runs for every kind, even without the interface: a question about escaping that is still
    // open belongs to the earlier choice.
    CloseMainMsgBox(MSGBOX_BATTLE_ESCAPE);
}

// Closes the command input. The clearing is left out for a watcher, whose escape bar has to stay,
// while the waiting show is for any active battle. With m_idCommand at 0, GetCommandFighter
// returns null and PassGate refuses until a fighter is chosen again.
void CBattleUI::EndCommandInput() {
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && pBattle->GetWatchMode() == 0) {
        ShowCommandBar(BATTLEBAR_REFRESH);
        m_nCommandType = 0;
        m_idCommand = 0;
        SetInputMode(BATTLEINPUT_NONE);
        m_countdown.Stop(0);
        RemoveGrids();
        pBattle->ShowPitchMarks(0, nullptr, nullptr, 0, 0);
        RemoveAreaMarks();
        HideWindow(IDD_CDlgPetSummon);
        HideWindow(IDD_CDlgSkillList);
        HideWindow(IDD_CDlgItemBar);
    }
    if (pBattle != nullptr && pBattle->IsActive())
        pBattle->ShowWaiting();
}

void CBattleUI::SetInputMode(int nMode) {
    // Setting the current mode again changes nothing, so the pending skill and its target type
    // survive such a call.
    if (nMode == m_nInputMode)
        return;
    m_nInputMode = nMode;
    m_nSkillTargetType = 0;
    // Leaving a pick forgets the pending skill. A caller that still needs its record has to fetch
    // it before this point, as UseSkillOnFighter does.
    if (nMode == BATTLEINPUT_NONE) {
        m_idPendingSkill = 0;
        m_nPendingLevel = 0;
        SetMouseMode(BATTLEMOUSE_NORMAL);
    }
    // The grave grid goes with the pick it was shown for; as a viewer it
    // stays.
    if (nMode != BATTLEINPUT_SKILL && m_pUi != nullptr && m_pUi->m_CDlgPetSelect.IsPickMode())
        HideWindow(IDD_CDlgPetSelect);
}

void CBattleUI::RecheckBars() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return;
    std::uint8_t ucHero = 0;
    std::uint8_t ucPhantling = 0;
    pBattle->GetCommandFlags(&ucHero, &ucPhantling);
    // In Escape this comes after PrepareNextCommand, so the bar chosen here replaces the one shown
    // there.
    if (ucHero != 0 || ucPhantling != 0)
        ShowCommandBar(BATTLEBAR_PHANTLING);
}

// ---- Commands. ----

int CBattleUI::Defend() {
    if (!PassGate())
        return 0;
    IFighterInfo* pFighter = GetCommandFighter();
    SendCommand(BATTLECMD_DEFEND, pFighter, 0, 0, 0, 0, 1);
    CommandGiven(*pFighter);
    return 1;
}

int CBattleUI::Escape() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || !TickReached(Now(), m_dwNextCommandTick))
        return 0;
    // Leaving a watched battle is handled before PassGate, which asks for a fighter under command
    // and would turn the watcher away. The block of m_dwNextCommandTick holds for both ways.
    if (pBattle->GetWatchMode() == 1) {
        SendCommand(BATTLECMD_LEAVE_WATCH, nullptr, 0, 0, 0, 0, 0);
        return 1;
    }
    if (!PassGate())
        return 0;
    IFighterInfo* pFighter = GetCommandFighter();
    SendCommand(BATTLECMD_ESCAPE, pFighter, 0, 0, 0, 0, 1);
    pFighter->SetCommandReady(1);
    PrepareNextCommand();
    RecheckBars();
    return 1;
}

// The common way into a target pick: test the gate, set the mode, open what the mode needs, redraw
// the visible bars. The mode is set first so that whatever open() shows already meets the new one.
// No turn is spent yet; that happens when the target is picked.
template <class Open> int CBattleUI::EnterTargetMode(int nMode, Open open) {
    if (!PassGate())
        return 0;
    SetInputMode(nMode);
    open();
    ShowCommandBar(BATTLEBAR_REFRESH);
    return 1;
}

int CBattleUI::EnterProtect() {
    return EnterTargetMode(BATTLEINPUT_PROTECT, [] {});
}

int CBattleUI::EnterCapture() {
    // Capturing is the hero's alone, so a Phantling under command is turned away even when it
    // passes the gate.
    if (!PassGate() || m_nCommandType != FIGHTER_PLAYER)
        return 0;
    SetInputMode(BATTLEINPUT_CAPTURE);
    return 1;
}

int CBattleUI::EnterItem() {
    return EnterTargetMode(BATTLEINPUT_ITEM, [this] {
        if (m_pUi != nullptr)
            m_pUi->m_CDlgItemBar.ShowDialog(5);
    });
}

int CBattleUI::EnterMagic() {
    return EnterTargetMode(BATTLEINPUT_SKILL, [this] {
        if (IFighterInfo* pFighter = GetCommandFighter())
            OpenSkillList(pFighter->GetID());
    });
}

int CBattleUI::SwapRows() {
    IFighterInfo* pHero = HeroFighter();
    if (pHero == nullptr || pHero->IsBusy()) {
        RedLine(TEXT_SWAP_BUSY);
        return 0;
    }
    // The swap spends no turn: no fighter is marked ready and the next one is not chosen, so the
    // hero can still give his command afterwards. A missing hero gets the same red line as a busy
    // one.
    SendCommand(BATTLECMD_SWAP_ROWS, pHero, 0, 0, 0, 0, 0);
    return 1;
}

int CBattleUI::QuickAttack() {
    CBattle* pBattle = Battle();
    IFighterInfo* pFighter = GetCommandFighter();
    if (pBattle == nullptr || pBattle->GetState() != kStateCommand || pFighter == nullptr ||
        !pFighter->CanCommand())
        return 0;
    const int nActed = AttackAutoTarget(*pBattle, pFighter) ? 1 : 0;
    // Runs whether or not a target was found; the return value alone tells the two cases apart.
    PrepareNextCommand();
    return nActed;
}

// Shared by QuickAttack and AutoCommand. It sends the attack and marks the fighter ready but
// leaves the choice of the next one to the caller. Without a target nothing is sent and the
// fighter can still be commanded.
bool CBattleUI::AttackAutoTarget(CBattle& battle, IFighterInfo* pFighter) {
    IFighterInfo* pTarget = battle.GetAutoTarget(0, pFighter);
    if (pTarget == nullptr)
        return false;
    // The marks are set only to learn which fighter the battle marks between the two. If that is
    // somebody other than the target, the card tells the player; then they are cleared again.
    battle.ShowGroundMarks(pFighter, pTarget);
    if (IFighterInfo* pMarked = battle.GetMarkedFighterInfo();
        pMarked != nullptr && pMarked != pTarget)
        AddCard(CARD_OTHER_ON_LINE);
    battle.ClearGroundMarks();
    SendCommand(BATTLECMD_ATTACK, pFighter, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
    pFighter->SetCommandReady(1);
    return true;
}

int CBattleUI::QuickMagic() {
    CBattle* pBattle = Battle();
    IFighterInfo* pFighter = GetCommandFighter();
    if (pBattle == nullptr || pBattle->GetState() != kStateCommand || pFighter == nullptr ||
        pFighter->GetType() != FIGHTER_PLAYER || pFighter->GetID() != g_objHero.GetID() ||
        !pFighter->CanCommand())
        return 0;
    const int idSkill = m_pUi != nullptr ? m_pUi->m_CDlgBattleCmdHero.GetPendingQuickMagic() : 0;
    const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(idSkill);
    if (pSkill == nullptr)
        return 0;
    const std::uint32_t dwTarget = pSkill->U32(MAGICTYPE_TARGET_TYPE);
    if (dwTarget == 0)
        return 0;
    IFighterInfo* pTarget = nullptr;
    // Target type 1 asks for an automatic target with 0 and type 2 with 1. The other types are
    // sent with target 0, as is a skill for which no target turns up.
    if (dwTarget == 1 || dwTarget == 2)
        pTarget = pBattle->GetAutoTarget(dwTarget == 1 ? 0 : 1, pFighter);
    SendCommand(BATTLECMD_MAGIC, pFighter, pTarget != nullptr ? pTarget->GetID() : 0,
                pTarget != nullptr ? pTarget->GetType() : 0, pSkill->U32(MAGICTYPE_ID),
                pSkill->U32(MAGICTYPE_LEVEL), 1);
    CountSkillUse(*pSkill);
    CommandGiven(*pFighter);
    return 1;
}

// Takes the skill chosen in the list. A skill that needs no target is sent at once; any other
// stays pending until a target is picked. Both cases return 1, and 0 means that the choice was
// refused.
int CBattleUI::SelectSkill(int idSkill) {
    CBattle* pBattle = Battle();
    IFighterInfo* pFighter = GetCommandFighter();
    if (idSkill == 0 || pBattle == nullptr || pBattle->GetState() != kStateCommand ||
        pFighter == nullptr || !pFighter->CanCommand() || HeroFighter() == nullptr)
        return 0;
    const CRoleRecord* pSkill = m_nCommandType == FIGHTER_PHANTLING
                                    ? PhantlingSkill(m_idCommand, idSkill)
                                    : g_objHero.GetMagicSet().Find(idSkill);
    if (pSkill == nullptr)
        return 0;
    m_idPendingSkill = idSkill;
    m_nPendingLevel = pSkill->I32(MAGICTYPE_LEVEL);
    m_nInputMode = BATTLEINPUT_SKILL;
    // A grave skill's target is picked in the grave grid, by the rule of
    // the skill's pick kind (its place in the list).
    for (int i = 0; i < 3; ++i)
        if (kFallenSkills[i] == idSkill && m_pUi != nullptr) {
            m_pUi->m_CDlgPetSelect.ShowDialog(5);
            m_pUi->m_CDlgPetSelect.EnableSelect(i);
        }
    m_nSkillTargetType = static_cast<int>(pSkill->U32(MAGICTYPE_TARGET_TYPE));
    const int nType = m_nSkillTargetType;
    // Target types 0 and 7 to 10 need no pick, so the command goes out with target 0 and the turn
    // is finished right here.
    if (nType == 0 || (nType >= 7 && nType <= 10)) {
        SendCommand(BATTLECMD_MAGIC, pFighter, 0, 0, pSkill->U32(MAGICTYPE_ID),
                    pSkill->U32(MAGICTYPE_LEVEL), 1);
        CountSkillUse(*pSkill);
        // The battle reads the mark kind, which is the skill's target type,
        // from the record's fifth word.
        const int record[5] = {pSkill->I32(MAGICTYPE_ID), pSkill->I32(MAGICTYPE_LEVEL), 0, 0,
                               nType};
        pBattle->ShowPitchMarksEx(record);
        if (IFighterInfo* pHero = HeroFighter())
            pHero->SetCommandReady(1);
        pFighter->SetCommandReady(1);
        SetInputMode(BATTLEINPUT_NONE);
        HandSkillToQuickList(*pSkill);
        PrepareNextCommand();
        return 1;
    }
    // Type 14 aims at a row: the grid gets the direction -1 for a hero in camp 2 and 1 otherwise,
    // and starts from the last release point.
    if (nType == 14)
        ShowRowGrid(pBattle->GetHeroCamp() == 2 ? -1 : 1, m_ptRelease);
    return 1;
}

int CBattleUI::SummonPhantling(const CPhantling* pPhantling, bool bForCurrent, int nPlace) {
    IFighterInfo* pFighter = GetCommandFighter();
    CBattle* pBattle = Battle();
    if (pPhantling == nullptr || pFighter == nullptr || !pFighter->CanCommand() ||
        pBattle == nullptr)
        return 0;
    // The command goes out in the hero's name even when a Phantling is under command. The last
    // value tells whether it spends the current turn; if not, the fighter stays unready and keeps
    // his choice.
    SendCommand(BATTLECMD_SUMMON, HeroFighter(), pPhantling->GetID(), FIGHTER_PHANTLING,
                static_cast<std::uint32_t>(nPlace), 0, bForCurrent ? 1 : 0);
    if (bForCurrent) {
        pFighter->SetCommandReady(1);
        PrepareNextCommand();
    } else {
        pBattle->SetCommandedPhantling(pBattle->GetHeroPhantlingId());
    }
    return 1;
}

int CBattleUI::BeginPlacement(OBJID idPhantling, bool bForCurrent) {
    if (idPhantling == 0)
        return 0;
    // The Phantling and the kind of turn are kept until a cell is picked on the grids shown below.
    m_idPlaceObject = idPhantling;
    m_bPlaceForCurrent = bForCurrent;
    SetInputMode(BATTLEINPUT_PLACE);
    ShowPlaceGrids(m_ptRelease);
    return 1;
}

int CBattleUI::LeaveTeamInBattle() {
    return SendCommand(BATTLECMD_LEAVE_TEAM, nullptr, 0, 0, 0, 0, 0) ? 1 : 0;
}

// Takes back a command already given. It tries the linked pair first, then the Phantling, then the
// hero, so the later choice is undone before the earlier one. Returns 1 when something was
// withdrawn.
int CBattleUI::CancelCommand(bool bPhantlingBar) {
    // The skill list goes without a choice.
    if (m_pUi != nullptr)
        m_pUi->m_CDlgSkillList.Reset();
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    if (!bPhantlingBar) {
        // Cancelling from the hero's bar also ends auto, which would otherwise give the orders
        // anew in a following frame.
        m_bAuto = false;
        SetAutoRounds(0);
        HideWindow(IDD_CDlgAutoBattle);
    }
    IFighterInfo* pHero = nullptr;
    IFighterInfo* pPhantling = nullptr;
    std::uint8_t ucHero = 0;
    std::uint8_t ucPhantling = 0;
    pBattle->GetHeroCommandState(&pHero, &pPhantling, &ucHero, &ucPhantling);
    bool bWithdrawn = false;
    if (bPhantlingBar && ucHero != 0 && ucPhantling != 0 && pHero != nullptr &&
        pPhantling != nullptr && m_idLinkedActor == pHero->GetID() &&
        m_idLinkedFighter == pPhantling->GetID()) {
        // The linked pair goes back together.
        pBattle->SendDefaultCommand(pPhantling, TRUE);
        pBattle->SendDefaultCommand(pHero, FALSE);
        m_idLinkedActor = 0;
        m_idLinkedFighter = 0;
        bWithdrawn = true;
    } else if (ucPhantling != 0 && pPhantling != nullptr) {
        pBattle->SendDefaultCommand(pPhantling, TRUE);
        bWithdrawn = true;
    } else if (ucHero != 0 && pHero != nullptr) {
        pBattle->SendDefaultCommand(pHero, FALSE);
        bWithdrawn = true;
    }
    // Nothing to take back: the bar the button belongs to is just redrawn, and neither the fighter
    // nor the countdown changes.
    if (!bWithdrawn) {
        if (m_pUi != nullptr)
            (bPhantlingBar ? static_cast<CMyYvDialog&>(m_pUi->m_CDlgBattleCmdPhantling)
                           : static_cast<CMyYvDialog&>(m_pUi->m_CDlgBattleCmdHero))
                .Refresh();
        return 0;
    }
    HideWindow(bPhantlingBar ? IDD_CDlgBattleCmdPhantling : IDD_CDlgBattleCmdHero);
    PrepareNextCommand();
    // The countdown goes on with the seconds left.
    const std::uint32_t dwPassed = (Now() - m_dwInputStart) / 1000;
    const int nLeft = m_nInputSeconds - static_cast<int>(dwPassed);
    if (nLeft > 0 && pBattle->GetWatchMode() == 0) {
        m_countdown.Stop(0);
        m_countdown.Start(pBattle->GetMap(), nLeft, -1, 1000, 0);
    }
    return 1;
}

int CBattleUI::SetAuto(bool bOn) {
    // Inside the begin's block nothing changes: auto stays as it was and its
    // window with it.
    if (!TickReached(Now(), m_dwNextCommandTick))
        return 0;
    m_bAuto = bOn;
    SetAutoRounds(bOn ? BATTLE_AUTO_ROUNDS : 0);
    // Switching on only shows the window with its rounds and redraws the bars; the attacks come
    // from ProcessInput while that window is visible. Switching off gives the choice back to the
    // player through PrepareNextCommand.
    if (bOn) {
        if (m_pUi != nullptr) {
            m_pUi->m_CDlgAutoBattle.SetRounds(GetAutoRounds());
            m_pUi->m_CDlgAutoBattle.ShowIfHidden();
        }
        ShowCommandBar(BATTLEBAR_REFRESH);
    } else {
        PrepareNextCommand();
    }
    return 1;
}
