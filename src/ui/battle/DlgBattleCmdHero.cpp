/*
 * Turns clicks on the battle command bars into calls on CBattleUI and sets the hero bar's buttons
 * from the state of the battle. CBattleCmdBar binds and captions the buttons of a table its
 * derived bar hands over, and maps the commands that bars share. CDlgBattleCmdHero adds its own
 * commands, the quick magic slots and the answers to two message box questions. Several commands
 * hide the bar once they are taken, and a declined or refused escape has the next command
 * prepared. Quick magic is kept as skill words, id times 100 plus level, so skills are compared
 * after dividing by 100.
 */
#include "ui/battle/DlgBattleCmdHero.h"
#include "ui/main/DlgSkillList.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

// Binding, captions and RefreshEnabled all run over this table, so a button missing here gets none
// of them.
constexpr CBattleCmdBar::SButton kHeroBarButtons[] = {
    {HEROBAR_IDC_MAGIC, "Magic"},    {HEROBAR_IDC_DEFEND, "Defend"},
    {HEROBAR_IDC_ESCAPE, "Escape"},  {HEROBAR_IDC_CAPTURE, "Capture"},
    {HEROBAR_IDC_SWAP, "Swap"},      {HEROBAR_IDC_QUICK1, "Magic 1"},
    {HEROBAR_IDC_WEAPON, "Weapon"},  {HEROBAR_IDC_SPECIAL, "Special"},
    {HEROBAR_IDC_ITEM, "Item"},      {HEROBAR_IDC_PROTECT, "Protect"},
    {HEROBAR_IDC_SUMMON, "Summon"},  {HEROBAR_IDC_RECALL, "Recall"},
    {HEROBAR_IDC_AUTO, "Auto"},      {HEROBAR_IDC_LINEUP, "Lineup"},
    {HEROBAR_IDC_QUICK2, "Magic 2"}, {HEROBAR_IDC_QUICK3, "Magic 3"},
    {HEROBAR_IDC_CANCEL, "Cancel"},
};
// In slot order: entry i shows and triggers entry i of m_vecQuickMagic. The loops over
// kQuickMagicSlots index this array, so it needs an entry for each slot.
constexpr unsigned kQuickButtons[] = {HEROBAR_IDC_QUICK1, HEROBAR_IDC_QUICK2, HEROBAR_IDC_QUICK3};
constexpr std::uint32_t TEXT_LINEUP_BUSY = 150129;
constexpr int SKILL_ESCAPE = 810004;
// A Phantling whose state value is above this takes the commanded
// fighter's turn when it is called into the battle.
constexpr std::uint32_t PHANTLING_STATE_TAKES_TURN_ABOVE = 29;
// Only values of this size are skills of the quick list.
constexpr int kQuickMagicMin = 10000000;

// A text the data set does not have is passed over in silence.
void HeroBarRedLine(std::uint32_t idText, int nChannel = CHAT_CHANNEL_HINT_SECOND) {
    if (const char* psz = GameDataSetQuery()->GetStr(idText))
        g_objChatMsgList.AddMsg(psz, nChannel, CHAT_COLOUR_RED, 0, 0);
}

// The word of a skill of the hero (skill id x 100 + the level the hero has
// it at); 0 when the two make no word an int holds.
int HeroSkillWord(int idSkill) {
    // Skill 200032 at level 3 gives 20003203. The product is made in 64 bits because an id above
    // 21474836 times 100 no longer fits an int.
    const std::int64_t nWord =
        std::int64_t{idSkill} * 100 + g_objHero.GetMagicSet().GetMagicLevel(idSkill);
    return nWord >= 0 && nWord <= INT_MAX ? static_cast<int>(nWord) : 0;
}

bool IsBattleShown() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

} // namespace

// Only puts the question. Leaving the battle waits for the answer, which
// CDlgBattleCmdHero::OnMsgBoxAnswer handles.
void AskBattleEscape() {
    if (MainMsgBox() == nullptr)
        return;
    ShowMainMsgBox(MSGBOX_BATTLE_ESCAPE, GameDataSetQuery()->GetStr(TEXT_BATTLE_ESCAPE_ASK));
}

// A press on one of the bar's controls stays with the bar, while a press on its bare ground goes
// on to the main dialog. A release is passed on even over a control.
void PassBarClickToMain(CMyYvDialog& bar, unsigned nMsg) {
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain == nullptr || pMain->GetGuiMgr() == nullptr)
        return;
    const POINT pt = pMain->GetGuiMgr()->GetCursorPos();
    if (nMsg == WM_LBUTTONDOWN && bar.CtrlFromPoint(pt) != nullptr)
        return;
    bar.PassMouseToMain(0, nMsg);
}

// TableButton has to give the control for the same index of the table, or an id would be bound to
// the wrong button.
void CBattleCmdBar::DoDataExchange() {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        DDX_Control(m_buttons[i].nId, TableButton(i));
}

int CBattleCmdBar::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        CMyYvButton& button = TableButton(i);
        AddCtrl(&button, true);
        button.SetWindowTextA(m_buttons[i].pszCaption);
    }
    SetIgnoreRClose(true);
    return 1;
}

void CBattleCmdBar::OnShown() {
    Refresh();
}

// The click is handed to the main dialog first and still gets the bar's own handling, so the
// buttons go on working.
LRESULT CBattleCmdBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)
        PassBarClickToMain(*this, msg);
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

// The flags are zeroed first, so they are defined without a battle too. Callers must test the
// returned battle, since zero flags alone look like a hero who may still command.
CBattle* CBattleCmdBar::ReadyFlags(std::uint8_t& ucHero, std::uint8_t& ucPhantling) {
    ucHero = 0;
    ucPhantling = 0;
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr)
        pBattle->GetCommandFlags(&ucHero, &ucPhantling);
    return pBattle;
}

void CBattleCmdBar::MapSharedCommands(const SSharedIds& ids) {
    CBattleUI& ui = CBattleUI::Instance();
    PushMsgMap(WM_COMMAND, ids.nDefend, [&ui] { ui.Defend(); });
    PushMsgMap(WM_COMMAND, ids.nEscape, [this] {
        AskBattleEscape();
        ShowDialog(0);
    });
    PushMsgMap(WM_COMMAND, ids.nMagic, [&ui] { ui.EnterMagic(); });
    PushMsgMap(WM_COMMAND, ids.nItem, [&ui] { ui.EnterItem(); });
    // The bar goes only when the protect choice has really begun; after a refusal it stays up for
    // another command.
    PushMsgMap(WM_COMMAND, ids.nProtect, [this, &ui] {
        if (ui.EnterProtect())
            ShowDialog(0);
    });
}

CDlgBattleCmdHero::CDlgBattleCmdHero() : CBattleCmdBar(IDD, kHeroBarButtons) {}

// A word of 0 marks a button without a skill. The tip hangs from the button's lower right corner
// and is asked for by skill id, the word without its last two digits.
bool CSkillTipButton::ShowTip() const {
    if (m_nSkillWord == 0)
        return false;
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain == nullptr)
        return false;
    RECT rc{};
    GetWindowRect(rc);
    pMain->ShowSkillTipAt(POINT{rc.right, rc.bottom}, m_nSkillWord / 100);
    return true;
}

// The index is that of the table given to the base in the constructor, so both sides mean the same
// button.
CMyYvButton& CDlgBattleCmdHero::TableButton(std::size_t i) {
    return Button(kHeroBarButtons[i].nId);
}

void CDlgBattleCmdHero::MessageMap() {
    CBattleUI& ui = CBattleUI::Instance();
    MapSharedCommands({HEROBAR_IDC_DEFEND, HEROBAR_IDC_ESCAPE, HEROBAR_IDC_MAGIC, HEROBAR_IDC_ITEM,
                       HEROBAR_IDC_PROTECT});
    PushMsgMap(WM_COMMAND, HEROBAR_IDC_CAPTURE, [this, &ui] {
        if (ui.EnterCapture())
            ShowDialog(0);
    });
    PushMsgMap(WM_COMMAND, HEROBAR_IDC_AUTO, [this, &ui] {
        ui.SetAuto(true);
        ShowDialog(0);
    });
    PushMsgMap(WM_COMMAND, HEROBAR_IDC_LINEUP, [this] { OnLineup(); });
    // The summon and recall buttons have no action of their own: a
    // Phantling is called out through the line-up.
    PushMsgMap(WM_COMMAND, HEROBAR_IDC_SWAP, [&ui] { ui.SwapRows(); });
    // The slot number is captured by value: each handler keeps its own, where a reference would
    // point to a loop variable that is gone by the time of the click.
    for (int i = 0; i < kQuickMagicSlots; ++i)
        PushMsgMap(WM_COMMAND, kQuickButtons[i], [this, i] { OnQuickMagic(i); });
    PushMsgMap(WM_COMMAND, HEROBAR_IDC_WEAPON, [] { g_objHero.SwitchWeapon(); });
    PushMsgMap(WM_COMMAND, HEROBAR_IDC_CANCEL, [this] { OnCancel(); });
}

int CDlgBattleCmdHero::OnInitDialog() {
    CBattleCmdBar::OnInitDialog();
    Button(HEROBAR_IDC_SPECIAL).EnableWindow(false);
    return 1;
}

void CDlgBattleCmdHero::Refresh() {
    CMyYvDialog::Refresh();
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr)
        return;
    bool bActivePhantling = false;
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i))
            if (IFighterInfo* pFighter = pBattle->GetFighterInfo(FIGHTER_PHANTLING, p->GetID());
                pFighter != nullptr && pFighter->IsActive())
                bActivePhantling = true;
    Button(HEROBAR_IDC_RECALL).EnableWindow(bActivePhantling);
    Button(HEROBAR_IDC_CAPTURE)
        .EnableWindow(!g_objHero.IsPhantlingListFull() && pBattle->GetBattleType() != 5 &&
                      pBattle->GetBattleType() != 6);
    SetFrontByRow(pBattle->GetPhantlingRow());
    RefreshQuickMagic();
    RefreshEnabled();
}

// At a hero flag of 0 all buttons of the table but cancel are enabled; at any other value cancel
// alone is. The Phantling flag is fetched with it but plays no part here.
void CDlgBattleCmdHero::RefreshEnabled() {
    std::uint8_t ucHero = 0;
    std::uint8_t ucPhantling = 0;
    if (ReadyFlags(ucHero, ucPhantling) == nullptr)
        return;
    for (const SButton& b : kHeroBarButtons)
        Button(b.nId).EnableWindow(b.nId == HEROBAR_IDC_CANCEL ? ucHero != 0 : ucHero == 0);
}

// Skills are matched by id and not by level: 20003204 is not added beside 20003203. The word
// already in the list stays as it was.
void CDlgBattleCmdHero::AddQuickMagic(int nValue) {
    if (nValue < kQuickMagicMin)
        return;
    for (int v : m_vecQuickMagic)
        if (v / 100 == nValue / 100)
            return;
    // A full list gives up its front entry, and the new skill goes to the end.
    if (static_cast<int>(m_vecQuickMagic.size()) >= kQuickMagicSlots)
        m_vecQuickMagic.erase(m_vecQuickMagic.begin());
    m_vecQuickMagic.push_back(nValue);
    RefreshQuickMagic();
}

// The front entry is removed only if it is the pending skill, so an ordinary entry that stands
// there is kept. The buttons do not change until the next RefreshQuickMagic.
void CDlgBattleCmdHero::ClearPendingQuickMagic() {
    if (!m_vecQuickMagic.empty() && m_nPendingQuickMagic != 0 &&
        m_vecQuickMagic.front() / 100 == m_nPendingQuickMagic)
        m_vecQuickMagic.erase(m_vecQuickMagic.begin());
    m_nPendingQuickMagic = 0;
}

// Puts the pending skill into the first slot, then makes the buttons match the list. The pending
// skill is taken in only while the bar is visible.
void CDlgBattleCmdHero::RefreshQuickMagic() {
    if (IsWindowVisible() && m_nPendingQuickMagic != 0) {
        const int nValue = HeroSkillWord(m_nPendingQuickMagic);
        // This also drops the 0 that HeroSkillWord gives for a word out of range.
        if (nValue >= kQuickMagicMin) {
            const bool bFirst =
                !m_vecQuickMagic.empty() && m_vecQuickMagic.front() / 100 == m_nPendingQuickMagic;
            // With room left the pending skill is inserted before the others, unless it is at the
            // front already. In a full list it replaces the front entry, which also renews the
            // level when that entry is the same skill.
            if (m_vecQuickMagic.size() < kQuickMagicSlots && !bFirst)
                m_vecQuickMagic.insert(m_vecQuickMagic.begin(), nValue);
            else if (m_vecQuickMagic.size() == kQuickMagicSlots)
                m_vecQuickMagic.front() = nValue;
        }
    }
    for (int i = 0; i < kQuickMagicSlots; ++i) {
        CSkillTipButton& button = Button(kQuickButtons[i]);
        const bool bShown = static_cast<int>(m_vecQuickMagic.size()) > i;
        button.ShowWindow(bShown ? 5 : 0);
        if (!bShown) {
            // A hidden slot loses its word too, so that ShowTip has no old skill to show.
            button.SetSkillWord(0);
            continue;
        }
        const int idSkill = m_vecQuickMagic[i] / 100;
        // Sixteen bytes hold the ten digits of the largest 32-bit id and the end mark. The id is
        // both the caption and the name of the background picture.
        char szId[16];
        std::snprintf(szId, sizeof szId, "%u", static_cast<unsigned>(idSkill));
        button.SetWindowTextA(szId);
        button.SetBackGroundAni(szId);
        // The tip names the skill at the level the hero has it now.
        button.SetSkillWord(HeroSkillWord(idSkill));
    }
}

void CDlgBattleCmdHero::OnQuickMagic(int nSlot) {
    if (nSlot < 0 || nSlot >= static_cast<int>(m_vecQuickMagic.size()))
        return;
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr)
        return;
    // All checks come before SelectSkill and before any window is hidden, so a refused skill
    // leaves the bar up for another choice.
    const int idSkill = m_vecQuickMagic[static_cast<std::size_t>(nSlot)] / 100;
    CBattleUI& ui = CBattleUI::Instance();
    if (idSkill >= 500000 && idSkill <= 599999 && ui.CheckSkillKind5() == 0)
        return;
    // The target check is made only for skills to which the battle gives a target kind other than
    // 0.
    if (pBattle->GetMagicTargetKind(idSkill) != 0 && ui.CheckSkillTarget(idSkill) == 0)
        return;
    if (idSkill == SKILL_ESCAPE && !pBattle->CanEscape())
        return;
    ui.SelectSkill(idSkill);
    ShowDialog(0);
    // The skill list is closed as well, since it would go on offering a choice that has just been
    // made.
    if (CDlgGameInterface* pUi = ui.GetGameInterface())
        if (CMyYvDialog* pList = pUi->GetWindow(IDD_CDlgSkillList))
            pList->ShowDialog(0);
}

// On a result of 0 the flags are read again, so that cancel and the command buttons follow what
// the battle now holds.
void CDlgBattleCmdHero::OnCancel() {
    if (CBattleUI::Instance().CancelCommand(false) == 0)
        RefreshEnabled();
}

void CDlgBattleCmdHero::OnLineup() {
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr)
        return;
    const int nType = pBattle->GetBattleType();
    IFighterInfo* pHero = pBattle->GetFighterInfo(FIGHTER_PLAYER, g_objHero.GetID());
    // Only battle types 3 to 6 keep a busy hero from the line-up; in the others, or without a
    // fighter for the hero, the window opens.
    if (nType >= 3 && nType <= 6 && pHero != nullptr && pHero->IsBusy()) {
        HeroBarRedLine(TEXT_LINEUP_BUSY, CHAT_CHANNEL_SYSTEM);
        return;
    }
    if (CDlgGameInterface* pUi = CBattleUI::Instance().GetGameInterface())
        if (CMyYvDialog* pLineup = pUi->GetWindow(IDD_CDlgPhantlingLineup))
            pLineup->ShowDialog(5);
}

void CDlgBattleCmdHero::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    CBattleUI& ui = CBattleUI::Instance();
    if (nKind == MSGBOX_BATTLE_ESCAPE) {
        // The battle may have ended while the question stood open, and then neither answer has
        // anything to act on.
        if (!IsBattleShown())
            return;
        // The bar went when the question came: an escape the battle refuses
        // brings it back, as a cancel does, so the player may command.
        if (!bOk || ui.Escape() == 0)
            ui.PrepareNextCommand();
        return;
    }
    if (nKind == MSGBOX_PHL_BATTLE_ASK && bOk) {
        // The answer carries the Phantling's id, which is looked up again because the hero may no
        // longer have it.
        const CPhantling* pPhantling = g_objHero.GetPhantling(static_cast<OBJID>(nParam));
        if (pPhantling == nullptr)
            return;
        // The turn goes with the hero's marked Phantling, as the line-up's
        // own call-out reckons it, not with whichever one is on the field.
        const CPhantling* pMarked = g_objHero.GetMarkedPhantling();
        // The limit itself does not count: a state of 29 leaves the turn alone, 30 takes it.
        // Either the called or the marked Phantling is enough.
        const bool bForCurrent =
            pPhantling->GetState() > PHANTLING_STATE_TAKES_TURN_ABOVE ||
            (pMarked != nullptr && pMarked->GetState() > PHANTLING_STATE_TAKES_TURN_ABOVE);
        ui.SummonPhantling(pPhantling, bForCurrent, 0);
    }
}
