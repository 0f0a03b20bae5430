#include "ui/battle/BattleUI.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "feature/BattleGrave.h"
#include "feature/CaptureCage.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/HeroBless.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgFighterInfo.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgSkillList.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr int kStateCommand = BATTLESTATE_COMMAND_INPUT;
// The battle card request that asks a monster's capture rate.
constexpr int kBattleCardCapture = 1;
// Skills whose targets are fallen fighters, chosen in the Phantling-select
// window (its modes 0, 1, 2).
constexpr int kFallenSkills[] = {200032, 200070, 300052};
// Hint cards.
constexpr int CARD_OTHER_ON_LINE = 10021;
constexpr int CARD_CAPTURE_LOCKED = 40001;
constexpr int CARD_PHANTLINGS_FULL = 40004;
// The countdown's other places, tried in order when a window covers it.
constexpr POINT kCountdownShifts[] = {{300, -125}, {-300, 200}, {300, 200}};
constexpr unsigned kMainInterfaceDialog = 130;
constexpr int CARD_CAPTURE_REFUSED = 20013;
constexpr int CARD_CAPTURE_NEEDS_ITEM = 50006;
constexpr int CARD_CAPTURE_LEVEL = 50007;
constexpr int CARD_CAPTURE_LEVEL_SHORT = 50008;
// The appointment post whose Phantling vouches for a capture.
constexpr int APPOINT_CAPTURE_POST = 100;
constexpr int CARD_EQUIP_BROKEN = 20012;
constexpr int CARD_EQUIP_WORN = 20011;
// Red lines.
constexpr std::uint32_t TEXT_SWAP_BUSY = 150059;
constexpr std::uint32_t TEXT_ITEM_NO_TARGET = 150043;
constexpr std::uint32_t TEXT_ITEM_BAD_TARGET = 150044;
constexpr std::uint32_t TEXT_NO_PLACE = 201643;
constexpr std::uint32_t TEXT_NEEDS_PLAIN_WEAPON = 201640;
constexpr std::uint32_t TEXT_NO_SKILL_TARGET = 201644;
constexpr std::uint32_t TEXT_NO_AREA_TARGET = 201694;
// Windows the controller reaches.
constexpr unsigned DLG_HERO_BAR = 292;
constexpr unsigned DLG_PHANTLING_BAR = 298;
constexpr unsigned DLG_ESCAPE_BAR = 344;
constexpr unsigned DLG_AUTO_BATTLE = 307;
constexpr unsigned DLG_PET_SUMMON = 308;
constexpr unsigned DLG_ITEM_BAR = 311;
constexpr unsigned DLG_LINEUP = 452;
constexpr unsigned DLG_PET_SELECT = 459;
constexpr unsigned DLG_FIVE_ELEMENT = 469;
constexpr unsigned DLG_CAGE_SMALL = 472;
constexpr unsigned DLG_BATTLE_RESULT = 479;
constexpr unsigned DLG_STATUS_HEAD = 503;
constexpr unsigned DLG_BATTLE_TARGET = 505;
constexpr unsigned DLG_BLANK = 506;
constexpr unsigned DLG_DEPLOYED_PETS = 508;
constexpr unsigned DLG_PHANTLING_HOST = 363;
// The state word of the Phantling deployed with the hero.
constexpr std::uint32_t PHANTLING_STATE_DEPLOYED = 10;
// Equipment positions the battle begin looks at for wear, in order.
constexpr int kWearPositions[] = {3, 2, 1, 6, 7, 4, 8};
// Capture items: their use is a capture command.
constexpr std::uint32_t ITEMTYPE_CAPTURE_FIRST = 1009000;
constexpr std::uint32_t ITEMTYPE_CAPTURE_LAST = 1009100;

CBattle* Battle() {
    return PeekDefaultBattle();
}

std::uint32_t Now() {
    return timeGetTime();
}

void RedLine(std::uint32_t idText, int nChannel = CHAT_CHANNEL_HINT_SECOND) {
    if (const char* psz = GameDataSetQuery()->GetStr(idText))
        g_objChatMsgList.AddMsg(psz, nChannel, CHAT_COLOUR_RED, 0, 0);
}

void AddCard(int nCard) {
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddCard(nCard);
}

bool IsFallenSkill(int idSkill) {
    return std::find(std::begin(kFallenSkills), std::end(kFallenSkills), idSkill) !=
           std::end(kFallenSkills);
}

const CRoleRecord* SkillRecord(int idSkill, int nLevel) {
    if (idSkill <= 0 || nLevel <= 0)
        return nullptr;
    return RoleDataQuery()->GetRecord(
        ROLETABLE_MAGIC_TYPE,
        RoleKey(static_cast<std::uint32_t>(idSkill), static_cast<std::uint32_t>(nLevel)));
}

// A Phantling's skill record: the magic record at its talent level.
const CRoleRecord* PhantlingSkill(OBJID idPhantling, int idSkill) {
    const CPhantling* pPhantling = g_objHero.GetPhantling(idPhantling);
    if (pPhantling == nullptr || idSkill <= 0)
        return nullptr;
    const std::uint32_t nLevel =
        pPhantling->GetTalentLevelValue(static_cast<std::uint32_t>(idSkill));
    return SkillRecord(idSkill, static_cast<int>(nLevel));
}

// The width and height of a skill's area code 1WWHH (0, 0 for others).
void AreaOf(std::uint32_t dwArea, int* pW, int* pH) {
    *pW = 0;
    *pH = 0;
    if (dwArea / 10000 != 1)
        return;
    *pW = static_cast<int>(dwArea / 100 % 100);
    *pH = static_cast<int>(dwArea % 100);
}

// What the fighter tests of the capture rules ask, from the fighter's kind:
// wild fighters outside the hero's camp are caught, when the battle marks
// them capturable.
bool IsCaptureKind(IFighterInfo* p) {
    CBattle* pBattle = Battle();
    return p != nullptr && pBattle != nullptr && (p->GetType() & FIGHTER_WILD) != 0 &&
           p->GetCamp() != pBattle->GetHeroCamp();
}

bool IsUntargetable(IFighterInfo* p) {
    return p->IsFlaggedReserve() != 0;
}

POINT CellOf(IFighterInfo* p) {
    const POINT* pCell = p->GetHomeCell();
    return pCell != nullptr ? *pCell : POINT{};
}

// The item type's use flags decide its targets; an item without flags takes
// any target.
std::uint8_t ItemUseFlags(const CItem& item) {
    return item.m_ucUseMask;
}

// The fighter under the pointer now: a press asks the battle at once, since
// the battle's own pick of its last frame was made before the press.
IFighterInfo* PointedFighter(CBattle* pBattle) {
    if (CFighter* p = pBattle->PickMouseFighter(0))
        return p->GetInfo();
    return pBattle->GetMouseFighterInfo();
}

CMyYvDialog* Window(CDlgGameInterface* pUi, unsigned nId) {
    return pUi != nullptr ? pUi->GetWindow(nId) : nullptr;
}

} // namespace

void CTargetTracker::Track(IFighterInfo* pFighter) {
    if (pFighter == nullptr || pFighter->IsNormalMonster() || pFighter->GetStateByte() != 0)
        return;
    id = pFighter->GetID();
    nType = pFighter->GetType();
    dwTime = Now();
}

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

IFighterInfo* CBattleUI::GetCommandFighter() const {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || m_idCommand == 0)
        return nullptr;
    return pBattle->GetFighterInfo(m_nCommandType, m_idCommand);
}

bool CBattleUI::IsInputOver() const {
    return m_dwInputStart + static_cast<std::uint32_t>(m_nInputSeconds) * 1000u < Now();
}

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
    for (const auto& [id, count] : m_lstSkillUses)
        if (id == skill.I32(MAGICTYPE_ID))
            return static_cast<std::uint32_t>(count) < dwLimit;
    return true;
}

std::uint8_t CBattleUI::CheckSkillKind5() const {
    const CItem* pWeapon = g_objHero.GetWeapon();
    // Position 4 alone decides: every type worn there carries a weapon kind
    // of 500 or more, so a further kind test would refuse all of them.
    if (pWeapon != nullptr && pWeapon->GetPosition() == 4)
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
    if (pBattle->GetHeroSkillTarget(idSkill, &ucOwn, &ucArea) != nullptr)
        return 1;
    RedLine(ucArea != 0 ? TEXT_NO_AREA_TARGET : TEXT_NO_SKILL_TARGET);
    return 0;
}

void CBattleUI::HandSkillToQuickList(const CRoleRecord& skill) {
    if (m_pUi == nullptr)
        return;
    m_pUi->m_CDlgBattleCmdHero.AddQuickMagic(skill.I32(MAGICTYPE_ID) * 100 +
                                             skill.I32(MAGICTYPE_LEVEL));
}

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
    m_idLinkedActor = m_idCommand;
    m_idLinkedFighter = pLinked->GetID();
}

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
    EndCommandInput();
    m_bAuto = false;
    m_nAutoRounds = 0;
    m_idPlaceObject = 0;
    m_bPlaceForCurrent = false;
    // Leaving the game: nothing of the battle stays for the next login.
    m_nCommandType = 0;
    m_idCommand = 0;
    m_dwInputStart = 0;
    m_dwNextCommandTick = 0;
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
    m_dwInputStart = Now();
    m_bInputTimeEnded = false;
    if (nSeconds != 0 && pBattle->GetWatchMode() == 0) {
        m_countdown.Start(pBattle->GetMap(), nSeconds, -1, 1000, 0);
        m_nInputSeconds = nSeconds;
    }
    if (m_bAuto) {
        if (m_pUi != nullptr) {
            m_pUi->m_CDlgAutoBattle.SetRounds(m_nAutoRounds);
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
    RemoveGrids();
    RemoveAreaMarks();
    HideWindow(DLG_LINEUP);
}

void CBattleUI::OnRoundEnd() {
    EndCommandInput();
    if (!m_bAuto)
        return;
    if (m_nAutoRounds >= 2) {
        --m_nAutoRounds;
        if (m_pUi != nullptr)
            m_pUi->m_CDlgAutoBattle.SetRounds(m_nAutoRounds);
        return;
    }
    m_bAuto = false;
    m_nAutoRounds = 0;
    HideWindow(DLG_AUTO_BATTLE);
}

void CBattleUI::ShowResultWindows() {
    m_bResultShown = true;
    m_dwResultTime = 0;
    HideWindow(DLG_PHANTLING_HOST);
}

void CBattleUI::ContinueIfBarShown() {
    if (IsWindowShown(DLG_HERO_BAR) || IsWindowShown(DLG_PHANTLING_BAR) ||
        IsWindowShown(DLG_ESCAPE_BAR))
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

void CBattleUI::SetQuickMagic(int idSkill) {
    m_nQuickMagic = idSkill;
    if (m_pUi != nullptr)
        m_pUi->m_CDlgBattleCmdHero.SetPendingQuickMagic(idSkill);
}

// ---- The frame. ----

void CBattleUI::ProcessInput() {
    if (m_bCameraRestore && Now() - m_dwCameraRestoreTick >= BATTLE_CAMERA_RESTORE_MS) {
        m_bCameraRestore = false;
        RestoreWorldView();
    }
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || !pBattle->IsActive())
        return;
    if (IsInputOver()) {
        // Once a round: the battle's waiting show starts anew at each call.
        if (!m_bInputTimeEnded) {
            m_bInputTimeEnded = true;
            EndCommandInput();
        }
    } else if (m_bAuto) {
        if (IsWindowShown(DLG_AUTO_BATTLE))
            AutoCommand();
        else
            HideWindow(DLG_AUTO_BATTLE);
    }
    if (pBattle->GetState() != kStateCommand) {
        HideWindow(DLG_HERO_BAR);
        HideWindow(DLG_PHANTLING_BAR);
    }
}

void CBattleUI::AutoCommand() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || Now() - m_dwInputStart < BATTLE_AUTO_DELAY_MS ||
        pBattle->GetState() != kStateCommand)
        return;
    auto attack = [&](IFighterInfo* pFighter) {
        if (pFighter == nullptr || !pFighter->CanCommand())
            return;
        IFighterInfo* pTarget = pBattle->GetAutoTarget(0, pFighter);
        if (pTarget == nullptr)
            return;
        pBattle->ShowGroundMarks(pFighter, pTarget);
        if (IFighterInfo* pMarked = pBattle->GetMarkedFighterInfo();
            pMarked != nullptr && pMarked != pTarget)
            AddCard(CARD_OTHER_ON_LINE);
        pBattle->ClearGroundMarks();
        SendCommand(BATTLECMD_ATTACK, pFighter, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
        pFighter->SetCommandReady(1);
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

int CBattleUI::PrepareNextCommand() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    SetTipFighter(nullptr);
    HideWindow(DLG_LINEUP);
    pBattle->SetFocusFighter(0, 0);
    if (pBattle->GetWatchMode() != 0) {
        ShowCommandBar(pBattle->GetWatchMode() == 1 ? BATTLEBAR_ESCAPE : BATTLEBAR_REFRESH);
        return 0;
    }
    IFighterInfo* pHero = HeroFighter();
    IFighterInfo* pPhantling = pBattle->GetHeroCampNext();
    if (IsInputOver() || pBattle->GetState() != kStateCommand) {
        if (pHero != nullptr)
            pHero->DelEffect("cue_finger");
        if (pPhantling != nullptr && pBattle->GetState() == kStateCommand)
            pPhantling->DelEffect("cue_finger");
        return 0;
    }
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
        if (pHero != nullptr)
            pHero->DelEffect("cue_finger");
        pPhantling->AddEffect("cue_finger", 0, 1);
        ShowCommandBar(BATTLEBAR_PHANTLING);
        return 1;
    }
    EndCommandInput();
    return 0;
}

void CBattleUI::CloseTargetSelection() {
    SetInputMode(BATTLEINPUT_NONE);
    RemoveGrids();
    if (CBattle* pBattle = Battle())
        pBattle->ShowPitchMarks(0, nullptr, nullptr, 0, 0);
    RemoveAreaMarks();
    HideWindow(DLG_LINEUP);
    HideWindow(DLG_ITEM_BAR);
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
    if (IUiMainDlg* pMain = UiMainDlg())
        if (CDlgMessageBox* pBox = pMain->GetMessageBox())
            pBox->CloseKind(MSGBOX_BATTLE_ESCAPE);
}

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
        HideWindow(DLG_PET_SUMMON);
        HideWindow(DLG_SKILL_LIST);
        HideWindow(DLG_ITEM_BAR);
    }
    if (pBattle != nullptr && pBattle->IsActive())
        pBattle->ShowWaiting();
}

void CBattleUI::SetInputMode(int nMode) {
    if (nMode == m_nInputMode)
        return;
    m_nInputMode = nMode;
    m_nSkillTargetType = 0;
    if (nMode == BATTLEINPUT_NONE) {
        m_idPendingSkill = 0;
        m_nPendingLevel = 0;
        SetMouseMode(BATTLEMOUSE_NORMAL);
    }
    // The grave grid goes with the pick it was shown for; as a viewer it
    // stays.
    if (nMode != BATTLEINPUT_SKILL && m_pUi != nullptr && m_pUi->m_CDlgPetSelect.IsPickMode())
        HideWindow(DLG_PET_SELECT);
}

void CBattleUI::RecheckBars() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return;
    std::uint8_t ucHero = 0;
    std::uint8_t ucPhantling = 0;
    pBattle->GetCommandFlags(&ucHero, &ucPhantling);
    if (ucHero != 0 || ucPhantling != 0)
        ShowCommandBar(BATTLEBAR_PHANTLING);
}

// ---- Commands. ----

int CBattleUI::Defend() {
    if (!PassGate())
        return 0;
    IFighterInfo* pFighter = GetCommandFighter();
    SendCommand(BATTLECMD_DEFEND, pFighter, 0, 0, 0, 0, 1);
    pFighter->SetCommandReady(1);
    SetInputMode(BATTLEINPUT_NONE);
    PrepareNextCommand();
    return 1;
}

int CBattleUI::Escape() {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || !TickReached(Now(), m_dwNextCommandTick))
        return 0;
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

int CBattleUI::EnterProtect() {
    if (!PassGate())
        return 0;
    SetInputMode(BATTLEINPUT_PROTECT);
    ShowCommandBar(BATTLEBAR_REFRESH);
    return 1;
}

int CBattleUI::EnterCapture() {
    if (!PassGate() || m_nCommandType != FIGHTER_PLAYER)
        return 0;
    SetInputMode(BATTLEINPUT_CAPTURE);
    return 1;
}

int CBattleUI::EnterItem() {
    if (!PassGate())
        return 0;
    SetInputMode(BATTLEINPUT_ITEM);
    if (m_pUi != nullptr)
        m_pUi->m_CDlgItemBar.ShowDialog(5);
    ShowCommandBar(BATTLEBAR_REFRESH);
    return 1;
}

int CBattleUI::EnterMagic() {
    if (!PassGate())
        return 0;
    SetInputMode(BATTLEINPUT_SKILL);
    if (IFighterInfo* pFighter = GetCommandFighter())
        OpenSkillList(pFighter->GetID());
    ShowCommandBar(BATTLEBAR_REFRESH);
    return 1;
}

int CBattleUI::SwapRows() {
    IFighterInfo* pHero = HeroFighter();
    if (pHero == nullptr || pHero->IsBusy()) {
        RedLine(TEXT_SWAP_BUSY, CHAT_CHANNEL_SYSTEM);
        return 0;
    }
    SendCommand(BATTLECMD_SWAP_ROWS, pHero, 0, 0, 0, 0, 0);
    return 1;
}

int CBattleUI::QuickAttack() {
    CBattle* pBattle = Battle();
    IFighterInfo* pFighter = GetCommandFighter();
    if (pBattle == nullptr || pBattle->GetState() != kStateCommand || pFighter == nullptr ||
        !pFighter->CanCommand())
        return 0;
    int nActed = 0;
    if (IFighterInfo* pTarget = pBattle->GetAutoTarget(0, pFighter)) {
        pBattle->ShowGroundMarks(pFighter, pTarget);
        if (IFighterInfo* pMarked = pBattle->GetMarkedFighterInfo();
            pMarked != nullptr && pMarked != pTarget)
            AddCard(CARD_OTHER_ON_LINE);
        pBattle->ClearGroundMarks();
        SendCommand(BATTLECMD_ATTACK, pFighter, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
        pFighter->SetCommandReady(1);
        nActed = 1;
    }
    PrepareNextCommand();
    return nActed;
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
    if (dwTarget == 1 || dwTarget == 2)
        pTarget = pBattle->GetAutoTarget(dwTarget == 1 ? 0 : 1, pFighter);
    SendCommand(BATTLECMD_MAGIC, pFighter, pTarget != nullptr ? pTarget->GetID() : 0,
                pTarget != nullptr ? pTarget->GetType() : 0, pSkill->U32(MAGICTYPE_ID),
                pSkill->U32(MAGICTYPE_LEVEL), 1);
    CountSkillUse(*pSkill);
    pFighter->SetCommandReady(1);
    SetInputMode(BATTLEINPUT_NONE);
    PrepareNextCommand();
    return 1;
}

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
    m_idPlaceObject = idPhantling;
    m_bPlaceForCurrent = bForCurrent;
    SetInputMode(BATTLEINPUT_PLACE);
    ShowPlaceGrids(m_ptRelease);
    return 1;
}

int CBattleUI::LeaveTeamInBattle() {
    return SendCommand(BATTLECMD_LEAVE_TEAM, nullptr, 0, 0, 0, 0, 0) ? 1 : 0;
}

int CBattleUI::CancelCommand(bool bPhantlingBar) {
    // The skill list goes without a choice.
    if (m_pUi != nullptr)
        m_pUi->m_CDlgSkillList.Reset();
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return 0;
    if (!bPhantlingBar) {
        m_bAuto = false;
        m_nAutoRounds = 0;
        HideWindow(DLG_AUTO_BATTLE);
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
        pBattle->SendDefaultCommand(pPhantling, FALSE);
        pBattle->SendDefaultCommand(pHero, TRUE);
        m_idLinkedActor = 0;
        m_idLinkedFighter = 0;
        bWithdrawn = true;
    } else if (ucPhantling != 0 && pPhantling != nullptr) {
        pBattle->SendDefaultCommand(pPhantling, FALSE);
        bWithdrawn = true;
    } else if (ucHero != 0 && pHero != nullptr) {
        pBattle->SendDefaultCommand(pHero, TRUE);
        bWithdrawn = true;
    }
    if (!bWithdrawn) {
        if (m_pUi != nullptr)
            (bPhantlingBar ? static_cast<CMyYvDialog&>(m_pUi->m_CDlgBattleCmdPhantling)
                           : static_cast<CMyYvDialog&>(m_pUi->m_CDlgBattleCmdHero))
                .Refresh();
        return 0;
    }
    HideWindow(bPhantlingBar ? DLG_PHANTLING_BAR : DLG_HERO_BAR);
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
    m_nAutoRounds = bOn ? BATTLE_AUTO_ROUNDS : 0;
    if (bOn) {
        if (m_pUi != nullptr) {
            m_pUi->m_CDlgAutoBattle.SetRounds(m_nAutoRounds);
            m_pUi->m_CDlgAutoBattle.ShowIfHidden();
        }
        ShowCommandBar(BATTLEBAR_REFRESH);
    } else {
        PrepareNextCommand();
    }
    return 1;
}

// ---- Battle begin and end. ----

void CBattleUI::OnBattleBegin() {
    m_idLinkedActor = 0;
    m_idLinkedFighter = 0;
    m_tracker.Reset();
    g_objHero.ClearBattleResult();
    RoleDataQuery()->SetWorldMode(false);
    // A restore still armed from the last battle's end must not move the
    // view under this one.
    m_bCameraRestore = false;
    CBattle* pBattle = Battle();
    if (pBattle != nullptr) {
        pBattle->SetSavedSetting(static_cast<int>(g_objHero.GetLevel()));
        pBattle->ClearItemUsed();
    }
    // Only the cards that have had their time go; those still shown or on
    // their way stay, and the end sends them to the tray.
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->ClearOld();
    if (m_pUi != nullptr)
        m_pUi->m_CDlgCardBook.UpdatePageText();
    if (CMyYvDialog* pBlank = Window(m_pUi, DLG_BLANK))
        pBlank->ShowDialog(5);
    if (m_pUi != nullptr) {
        // A battle ends the quiz windows without a report.
        m_pUi->m_CDlgExamA.CloseIfOpen();
        m_pUi->m_CDlgExamB.CloseIfOpen();
        m_pUi->m_CDlgTeamCreate.SetBattleLock(true);
        m_pUi->m_CDlgTeamLeader.SetBattleLock(true);
        m_pUi->m_CDlgTeamMember.SetBattleLock(true);
    }
    m_lstSkillUses.clear();
    RemoveAreaMarks();
    m_countdown.Stop(0);
    m_dwNextCommandTick = Now() + BATTLE_COMMAND_BLOCK_MS;
    m_deployedBefore = {};
    if (pBattle != nullptr)
        pBattle->SetHeroPhantlingId(0);
    auto snapshot = [](const CPhantling& p) {
        SBattleBefore before;
        before.id = p.GetID();
        before.dwLevel = p.GetLevel();
        before.u64Exp = p.GetExp();
        before.u64NextLevelExp = p.GetLevelUpExp();
        return before;
    };
    bool bDeployed = false;
    m_mapPhantlingBefore.clear();
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i) {
        CPhantling* p = g_objHero.GetPhantlingByIndex(i);
        if (p == nullptr)
            continue;
        if (!bDeployed && p->GetState() == PHANTLING_STATE_DEPLOYED) {
            bDeployed = true;
            if (pBattle != nullptr)
                pBattle->SetHeroPhantlingId(p->GetID());
            m_deployedBefore = snapshot(*p);
        }
        m_mapPhantlingBefore.emplace(p->GetID(), snapshot(*p));
    }
    m_heroBefore = {};
    m_heroBefore.id = g_objHero.GetID();
    m_heroBefore.dwLevel = g_objHero.GetLevel();
    if (m_heroBefore.dwLevel < 255) {
        m_heroBefore.u64Exp =
            static_cast<std::uint64_t>(std::max<std::int64_t>(0, g_objHero.GetExp()));
        m_heroBefore.u64NextLevelExp = g_objHero.GetNextLevelExp();
    }
    m_bBattleOver = false;
    m_bResultShown = false;
    m_dwResultTime = 0;
    HideWindow(DLG_BATTLE_RESULT);
    HideWindow(DLG_DEPLOYED_PETS);
    if (IUiMainDlg* pMain = UiMainDlg()) {
        pMain->RemoveScreenEffect("autoseek");
        pMain->RemoveScreenEffect("arrivetermini");
    }
    g_objHero.ClearPhantlingMarks();
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->ResetMouseMode();
    if (CBattleGrave* pGrave = g_objHero.GetBattleGrave())
        pGrave->Reset();
    if (pBattle != nullptr)
        pBattle->SetScreenBlock(nullptr);
    if (CMyYvDialog* pHead = Window(m_pUi, DLG_STATUS_HEAD))
        pHead->Refresh();
    EnableToolWindows();
    WarnWornEquipment();
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->RemoveScreenEffect("danger_red");
    if (pBattle != nullptr && pBattle->GetWatchMode() == 1)
        PrepareNextCommand();
    if (CMyYvDialog* pFive = Window(m_pUi, DLG_FIVE_ELEMENT)) {
        pFive->ShowDialog(5);
        pFive->EnableWindow(false);
    }
    if (CMyYvDialog* pShortcut = Window(m_pUi, DLG_SKILL_SHORTCUT))
        pShortcut->EnableWindow(false);
}

void CBattleUI::WarnWornEquipment() {
    for (int nPos : kWearPositions) {
        const CItem* pItem = g_objHero.GetEquipment(nPos);
        if (pItem == nullptr)
            continue;
        const std::uint32_t dwDurability = pItem->m_usDurability;
        if (dwDurability == 0) {
            AddCard(CARD_EQUIP_BROKEN);
            return;
        }
        if (dwDurability * 10 < pItem->m_usMaxDurability) {
            AddCard(CARD_EQUIP_WORN);
            return;
        }
    }
}

void CBattleUI::ProcessResult() {
    CDlgGameInterface* pUi = m_pUi;
    if (m_bResultShown && m_dwResultTime == 0) {
        HideWindow(DLG_PHANTLING_HOST);
        if (pUi != nullptr && !pUi->m_CDlgBattleResult.IsWindowVisible())
            pUi->m_CDlgBattleResult.ShowDialog(5);
        ApplyWindowLayout(4);
        if (pUi != nullptr) {
            CDlgDeployedPets& deployed = pUi->m_CDlgDeployedPets;
            if (!deployed.IsWindowVisible())
                deployed.ShowDialog(5);
            ApplyWindowLayout(5);
            deployed.RefreshMarks();
        }
        // 0 is the mark of "not yet": a show at clock 0 counts from 1.
        m_dwResultTime = std::max<std::uint32_t>(Now(), 1);
        return;
    }
    if (m_bResultShown) {
        if (Now() - m_dwResultTime >= BATTLE_RESULT_MS) {
            HideWindow(DLG_DEPLOYED_PETS);
            HideWindow(DLG_BATTLE_RESULT);
            m_bResultShown = false;
        }
        return;
    }
    if (m_bBattleOver) {
        OnBattleEnd();
        if (m_idPendingBoss != 0) {
            if (CPlayer* pRole = g_objPlayerSet.GetPlayer(m_idPendingBoss, TRUE))
                pRole->ShowBossResult();
            m_idPendingBoss = 0;
        }
    }
}

void CBattleUI::ShowResultEffect() {
    const CHero::SBattleResult& result = g_objHero.GetBattleResult();
    const char* pszWin = nullptr;
    const char* pszFail = nullptr;
    if (result.ucKind == 3 || result.ucKind == 4) {
        pszWin = "pk_win";
        pszFail = "pk_fail";
    } else if (result.ucKind == 5 || result.ucKind == 6) {
        pszWin = "Rehearse_win";
        pszFail = "Rehearse_fail";
    } else {
        return;
    }
    const char* pszName = result.ucResult == 1 ? pszWin : result.ucResult == 0 ? pszFail : nullptr;
    if (pszName == nullptr)
        return;
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain != nullptr)
        pMain->AddScreenEffect(pMain->GetEffectAnchorPoint(), pszName, true);
}

void CBattleUI::OnBattleEnd() {
    g_objHero.ClearPendingList();
    ShowResultEffect();
    CBattle* pBattle = Battle();
    if (pBattle != nullptr)
        pBattle->ClearItemUsed();
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->ClearOld();
    ShowCommandBar(BATTLEBAR_REFRESH);
    m_nQuickMagic = 0;
    if (m_pUi != nullptr)
        m_pUi->m_CDlgBattleCmdHero.ClearPendingQuickMagic();
    for (unsigned id : {DLG_FIVE_ELEMENT, DLG_CAGE_SMALL, DLG_LINEUP, DLG_BATTLE_TARGET, DLG_BLANK,
                        DLG_PET_SELECT, DLG_PET_SUMMON, DLG_AUTO_BATTLE, DLG_ESCAPE_BAR,
                        DLG_BATTLE_RESULT, DLG_DEPLOYED_PETS})
        HideWindow(id);
    // The element counters belong to the battle that ended.
    std::fill(std::begin(g_objHeroBless.ucElement), std::end(g_objHeroBless.ucElement), 0);
    EndCommandInput();
    m_bAuto = false;
    m_nAutoRounds = 0;
    if (pBattle != nullptr)
        pBattle->End();
    RestoreWorldView();
    if (m_fnShowGameWindows)
        m_fnShowGameWindows();
    if (CMyYvDialog* pHead = Window(m_pUi, DLG_STATUS_HEAD))
        pHead->Refresh();
    if (m_pUi != nullptr) {
        m_pUi->m_CDlgTeamCreate.SetBattleLock(false);
        m_pUi->m_CDlgTeamLeader.SetBattleLock(false);
        m_pUi->m_CDlgTeamMember.SetBattleLock(false);
    }
    if (m_bPickingTarget && g_objHero.IsGameMaster()) {
        m_bPickingTarget = false;
        PrepareNextCommand();
    }
    if (CMyYvDialog* pShortcut = Window(m_pUi, DLG_SKILL_SHORTCUT))
        pShortcut->EnableWindow(true);
    EnableToolWindows();
    if (IUiMainDlg* pMain = UiMainDlg()) {
        for (const char* psz : {"soul01", "soul02", "soul03"})
            pMain->RemoveScreenEffect(psz);
        if (CDlgMessageBox* pBox = pMain->GetMessageBox())
            pBox->CloseKind(MSGBOX_BATTLE_ESCAPE);
        // The battle's hint cards leave the field for the tray.
        pMain->ShowCardTray();
    }
    m_bCameraRestore = true;
    m_dwCameraRestoreTick = Now();
    PostMainDlgCmd(UICMD_SAFEGUARD_PROTECT, 0);
    if (g_objHero.GetTeamMemberAmount() == 0 || g_objHero.IsTeamLeader())
        PostMainDlgCmd(UICMD_SEEK_RESUME, 0);
    if (g_objHero.IsInDanger() != 0)
        AddScreenEffect(POINT{512, 327}, "danger_red", true);
    RemoveGrids();
    RoleDataQuery()->SetWorldMode(true);
    PostMainDlgCmd(UICMD_AUTORUN_EVENT, 7);
    PostMainDlgCmd(UICMD_SKILL_BAR_STATE, 0);
    m_bResultShown = false;
    m_dwResultTime = 0;
}

void CBattleUI::RestoreWorldView() {
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return;
    POINT world{0, 0};
    g_objHero.GetWorldPos(&world);
    const POINT origin{world.x - BATTLE_WORLD_VIEW_HALF_WIDTH,
                       world.y - BATTLE_WORLD_VIEW_HALF_HEIGHT};
    pMap->SetViewOrigin(&origin);
}

void CBattleUI::EnableToolWindows() {
    if (m_pUi != nullptr)
        m_pUi->EnableToolbarButtons(kToolbarToolWindows,
                                    static_cast<int>(std::size(kToolbarToolWindows)));
}

bool CBattleUI::GetPhantlingBefore(OBJID id, SBattleBefore* pOut) const {
    auto it = m_mapPhantlingBefore.find(id);
    if (it == m_mapPhantlingBefore.end())
        return false;
    if (pOut != nullptr)
        *pOut = it->second;
    return true;
}

// ---- Cues on the battle field. ----

void CBattleUI::SetTipFighter(IFighterInfo* pFighter) {
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && m_idTip != 0 &&
        (pFighter == nullptr || pFighter->GetID() != m_idTip)) {
        if (IFighterInfo* pOld = pBattle->GetFighterInfo(m_nTipType, m_idTip)) {
            pOld->DelEffect("friend_tip");
            pOld->DelEffect("enemy_tip");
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
    if (nMode != BATTLEMOUSE_ATTACK &&
        !(m_idPendingSkill != 0 && IsValidTarget(pFighter) && nMode == BATTLEMOUSE_VALID))
        return;
    pFighter->AddEffect(pFighter->GetCamp() != pBattle->GetHeroCamp() ? "enemy_tip" : "friend_tip",
                        0, 1);
}

void CBattleUI::ShowAreaMarks(POINT cell, int nWidth, int nHeight, bool bFriendly) {
    CBattle* pBattle = Battle();
    ITessary* pMap = pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
    for (int x = cell.x - nWidth / 2; x <= cell.x + nWidth / 2; ++x)
        for (int y = cell.y - nHeight / 2; y <= cell.y + nHeight / 2; ++y) {
            if (x < 0 || y < 0)
                continue;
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
    CBattle* pBattle = Battle();
    ITessary* pMap = pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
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
    for (int x = cell.x - (nWidth - 1) / 2, i = 0; i < nWidth; ++i, ++x)
        for (int y = cell.y - (nHeight - 1) / 2, j = 0; j < nHeight; ++j, ++y) {
            POINT world{};
            pMap->CellToWorld(x, y, &world.x, &world.y);
            pMap->AddEffect(&world, pszGrid, 1, -1);
        }
}

void CBattleUI::RemoveGrids() {
    CBattle* pBattle = Battle();
    ITessary* pMap = pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
    if (pMap == nullptr)
        return;
    for (const char* psz : {"Redgrid", "Greengrid", "Bluegrid"})
        pMap->DelEffect(psz, nullptr);
}

bool CBattleUI::ShowRowGrid(int nSide, POINT pt) {
    RemoveGrids();
    CBattle* pBattle = Battle();
    ITessary* pMap = pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
    if (pMap == nullptr)
        return false;
    POINT pointed{};
    pMap->ScreenToCell(pt.x, pt.y, &pointed.x, &pointed.y);
    SIZE size{};
    pMap->GetMapSize(&size);
    const int nHalf = (static_cast<int>(size.cx) - 1) / 2;
    bool bOnRow = false;
    for (int i = -nHalf; i <= nHalf; ++i) {
        const bool bHit = pointed.x == i && pointed.y == nSide;
        bOnRow = bOnRow || bHit;
        ShowGridBlock(POINT{i, nSide}, 1, 1, bHit ? "Greengrid" : "Redgrid");
    }
    return bOnRow;
}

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
    const std::uint32_t idItemType = r->U32(CaptureNeedLayout::ITEM_TYPE);
    if (idItemType != 0 && g_objHero.GetItemByType(idItemType) == nullptr) {
        AddCard(CARD_CAPTURE_NEEDS_ITEM);
        return false;
    }
    const int nLevel = r->U16(CaptureNeedLayout::LEVEL);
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
        if (!g_objHero.GetPhantlingAppoint().GetPositionHolder(APPOINT_CAPTURE_POST, holder) ||
            static_cast<int>(holder.dwScore / 100) < nLevel) {
            TextCard(CARD_CAPTURE_LEVEL_SHORT);
            return false;
        }
    }
    TextCard(CARD_CAPTURE_LEVEL);
    return true;
}

std::uint32_t CBattleUI::CheckItemTarget(std::uint8_t ucFlags, int nTargetType, bool bHeroSelf,
                                         bool bHeroCamp) {
    if (nTargetType == FIGHTER_MONSTER)
        return TEXT_ITEM_BAD_TARGET;
    if (ucFlags == 0)
        return 0;
    if ((ucFlags & 0x02) == 0)
        return TEXT_ITEM_NO_TARGET;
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

// ---- The mouse. ----

int CBattleUI::HandleMouse(int nKind, POINT pt) {
    // The status panel follows the pointer even while auto battle holds the
    // clicks.
    m_ptPointer = pt;
    if (m_bAuto)
        return 1;
    if (!TickReached(Now(), m_dwNextCommandTick))
        return 0;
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
    m_ptPress = pt;
    CBattle* pBattle = Battle();
    bool bActed = false;
    switch (m_nInputMode) {
    case BATTLEINPUT_NONE: {
        if (m_idHover != 0)
            return;
        IFighterInfo* pPointed = PointedFighter(pBattle);
        if (pPointed != nullptr && pPointed->GetStateByte() == 0) {
            m_idHover = pPointed->GetID();
            m_nHoverType = pPointed->GetType();
        }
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
        if (pPressed != nullptr && pPointed != pPressed && IsCaptureKind(pPressed))
            CaptureClick();
        else
            AttackClick(pt);
        DragSwap();
        pBattle->SetSelectedFighter(nullptr);
        SetMouseMode(BATTLEMOUSE_NORMAL);
    }
    m_idHover = 0;
    m_nHoverType = 0;
}

void CBattleUI::DragSwap() {
    if (m_ptRelease.x == m_ptPress.x ||
        !(IsWindowShown(DLG_HERO_BAR) || IsWindowShown(DLG_PHANTLING_BAR) ||
          IsWindowShown(DLG_ESCAPE_BAR)))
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
    if ((bHero && ((diff >= 1 && dx < 0) || (diff < 0 && dx >= 1))) ||
        (bPhantling && ((diff >= 1 && dx >= 1) || (diff < 0 && dx < 0))))
        SwapRows();
}

int CBattleUI::OnRightDown() {
    SetTipFighter(nullptr);
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain != nullptr && pMain->IsDragging())
        pMain->DropOnTarget(37);
    if (IsWindowShown(DLG_PET_SUMMON)) {
        HideWindow(DLG_PET_SUMMON);
        return 1;
    }
    CBattle* pBattle = Battle();
    if (pBattle->GetState() == kStateCommand) {
        HideWindow(DLG_SKILL_LIST);
        HideWindow(DLG_ITEM_BAR);
        if (m_nInputMode == BATTLEINPUT_ITEM) {
            SetInputMode(BATTLEINPUT_NONE);
            PrepareNextCommand();
        }
        if (MouseMode() != BATTLEMOUSE_NORMAL || m_nInputMode != BATTLEINPUT_NONE) {
            SetMouseMode(BATTLEMOUSE_NORMAL);
            SetInputMode(BATTLEINPUT_NONE);
            PrepareNextCommand();
            return 1;
        }
    }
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
    m_idMouse = pPointed != nullptr ? pPointed->GetID() : 0;
    m_nMouseType = pPointed != nullptr ? pPointed->GetType() : 0;
    if (ITessary* pMap = pBattle->GetBattleMap())
        pMap->ResetCellColors();
    pBattle->SetFocusFighter(m_idMouse, m_nMouseType);
    RemoveAreaMarks();
    IFighterInfo* pCommand = GetCommandFighter();
    switch (m_nInputMode) {
    case BATTLEINPUT_NONE: {
        IFighterInfo* pActor = nullptr;
        if (pBattle->GetState() == kStateCommand) {
            pActor = HeroFighter();
            if (pActor == nullptr || pActor->GetCommandReady() != 0 || !pActor->CanCommand())
                pActor = pBattle->GetHeroCampNext();
        }
        if (pActor != nullptr && pActor->GetCommandReady() == 0 && pActor->CanCommand() &&
            !IsInputOver() && pPointed != nullptr && pPointed->GetCamp() != pActor->GetCamp() &&
            !IsUntargetable(pPointed) && pPointed->GetStateByte() == 0) {
            SetMouseMode(BATTLEMOUSE_ATTACK);
            if (m_idTip != pPointed->GetID()) {
                SetTipFighter(pPointed);
                pBattle->ClearGroundMarks();
                pBattle->ShowGroundMarks(pActor, pPointed);
            }
            return;
        }
        if (m_idTip != 0) {
            SetTipFighter(nullptr);
            pBattle->ClearGroundMarks();
        }
        SetMouseMode(BATTLEMOUSE_NORMAL);
        return;
    }
    case BATTLEINPUT_CAPTURE:
        SetMouseMode(pPointed != nullptr && pPointed != pCommand && CanCapture(pPointed, false)
                         ? BATTLEMOUSE_CAPTURE
                         : BATTLEMOUSE_INVALID);
        return;
    case BATTLEINPUT_ITEM:
        SetMouseMode(BATTLEMOUSE_ITEM);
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
    if (IsFallenSkill(m_idPendingSkill)) {
        SetMouseMode(BATTLEMOUSE_INVALID);
        return;
    }
    SetTipFighter(pPointed);
    const CRoleRecord* pSkill = PendingSkillRecord();
    int nW = 0;
    int nH = 0;
    if (pSkill != nullptr)
        AreaOf(pSkill->U32(MAGICTYPE_AREA), &nW, &nH);
    const int nType = m_nSkillTargetType;
    const int nHeroCamp = pBattle->GetHeroCamp();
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
        POINT cell{};
        if (ITessary* pMap = pBattle->GetBattleMap())
            pMap->ScreenToCell(pt.x, pt.y, &cell.x, &cell.y);
        POINT mirrored = cell;
        pBattle->MirrorPos(&cell, &mirrored);
        ShowAreaMarks(mirrored, nW, nH, nType == 12);
        SetMouseMode(BATTLEMOUSE_VALID);
        return;
    } else if (nType == 14) {
        SetMouseMode(ShowRowGrid(nHeroCamp == 2 ? -1 : 1, pt) ? BATTLEMOUSE_VALID
                                                              : BATTLEMOUSE_INVALID);
        return;
    }
    if (HeroFighter() == nullptr || pPointed == nullptr) {
        SetMouseMode(BATTLEMOUSE_INVALID);
        return;
    }
    bool bValid = false;
    const bool bOwn = pPointed->GetCamp() == nHeroCamp;
    const bool bCommanded = GetCommandFighter() != nullptr;
    if (nType == 1 || nType == 4)
        bValid = !bOwn;
    else if (nType == 2 || nType == 5)
        bValid = bOwn && bCommanded;
    else if (nType == 3 || nType == 6)
        bValid = bCommanded;
    SetMouseMode(bValid ? BATTLEMOUSE_VALID : BATTLEMOUSE_INVALID);
}

bool CBattleUI::AttackClick(POINT pt) {
    CBattle* pBattle = Battle();
    IFighterInfo* pActor = GetCommandFighter();
    if (!TickReached(Now(), m_dwNextCommandTick) || pActor == nullptr || !pActor->CanCommand())
        return false;
    IFighterInfo* pTarget = PointedFighter(pBattle);
    if (pTarget == nullptr && m_idHover != 0)
        pTarget = pBattle->GetFighterInfo(m_nHoverType, m_idHover);
    if (pTarget == nullptr || pTarget->IsBusy() || pTarget->GetCamp() == pActor->GetCamp())
        return false;
    if (IFighterInfo* pMarked = pBattle->GetMarkedFighterInfo();
        pMarked != nullptr && pMarked != pTarget)
        AddCard(CARD_OTHER_ON_LINE);
    SendCommand(BATTLECMD_ATTACK, pActor, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
    pActor->SetCommandReady(1);
    SetInputMode(BATTLEINPUT_NONE);
    PrepareNextCommand();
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
    if (pTarget == nullptr || pTarget->GetStateByte() != 0 ||
        pTarget->GetType() == FIGHTER_MONSTER || pTarget == pActor ||
        pTarget->GetCamp() != pActor->GetCamp())
        return false;
    SendCommand(BATTLECMD_PROTECT, pActor, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
    pActor->SetCommandReady(1);
    SetInputMode(BATTLEINPUT_NONE);
    PrepareNextCommand();
    RecheckBars();
    return true;
}

bool CBattleUI::CaptureClick() {
    CBattle* pBattle = Battle();
    IFighterInfo* pActor = GetCommandFighter();
    if (pActor == nullptr || pActor->GetID() != g_objHero.GetID() || !pActor->CanCommand())
        return false;
    IFighterInfo* pTarget =
        m_idHover != 0 ? pBattle->GetFighterInfo(m_nHoverType, m_idHover) : PointedFighter(pBattle);
    if (pTarget == nullptr || !CanCapture(pTarget, true) || !CheckCaptureData(pTarget))
        return false;
    SendCommand(BATTLECMD_CAPTURE, pActor, pTarget->GetID(), pTarget->GetType(), 0, 0, 1);
    CMsgBattleCard card;
    if (card.Create(kBattleCardCapture, pTarget->GetID(), 0))
        card.Send();
    pActor->SetCommandReady(1);
    SetInputMode(BATTLEINPUT_NONE);
    PrepareNextCommand();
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
    const CItem* pItem = g_objHero.GetItemByIndex(pMain->GetBattleItemIndex());
    if (pItem == nullptr)
        return false;
    const std::uint32_t idText = CheckItemTarget(ItemUseFlags(*pItem), pTarget->GetType(),
                                                 pTarget->GetType() == FIGHTER_PLAYER &&
                                                     pTarget->GetID() == g_objHero.GetID(),
                                                 pTarget->GetCamp() == pBattle->GetHeroCamp());
    if (idText != 0) {
        RedLine(idText);
        return false;
    }
    const std::uint32_t idType = pItem->GetType();
    const int nCode = idType >= ITEMTYPE_CAPTURE_FIRST && idType <= ITEMTYPE_CAPTURE_LAST
                          ? BATTLECMD_CAPTURE
                          : BATTLECMD_ITEM;
    SendCommand(nCode, pActor, pTarget->GetID(), pTarget->GetType(), pItem->GetID(), 0, 1);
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
        if (!ShowRowGrid(nSide, pt) || pMap == nullptr)
            return false;
        pMap->ResetCellColors();
        POINT cell{};
        if (!pMap->HitCellInRow(nSide, &pt, &cell))
            return false;
        SendCellCommand(BATTLECMD_MAGIC, pActor, cell, pSkill->U32(MAGICTYPE_ID),
                        pSkill->U32(MAGICTYPE_LEVEL));
    } else {
        IFighterInfo* pTarget = PointedFighter(pBattle);
        if (!IsValidTarget(pTarget))
            return false;
        const bool bOwn = pTarget->GetCamp() == pActor->GetCamp();
        if (((nType == 1 || nType == 4) && bOwn) || ((nType == 2 || nType == 5) && !bOwn))
            return false;
        SendCommand(BATTLECMD_MAGIC, pActor, pTarget->GetID(), pTarget->GetType(),
                    pSkill->U32(MAGICTYPE_ID), pSkill->U32(MAGICTYPE_LEVEL), 1);
    }
    SetTipFighter(nullptr);
    AfterSkillSent(*pSkill);
    AddScreenEffect(pt, "mouse_magic", false);
    return true;
}

bool CBattleUI::PlaceClick(POINT pt) {
    int nCode = -1;
    if (!FindPlace(pt, &nCode, nullptr) || nCode == -1) {
        RedLine(TEXT_NO_PLACE);
        return false;
    }
    IFighterInfo* pHero = HeroFighter();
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
    if (m_pUi != nullptr)
        m_pUi->m_CDlgSkillList.ShowFor(
            idFighter == g_objHero.GetID() ? 0 : static_cast<int>(idFighter));
}
