/*
 * Lets the player pick a skill for a battle command from pages of ten slots. ShowFor() sets whose
 * skills are listed, and Refresh() turns the current page into pictures and skill codes, kept side
 * by side per slot. A code is skill id x 100 + level, with 0 for an empty slot. OnSlotClick()
 * reads the code back, tests it against the battle when the skill is the hero's own, and passes it
 * to CBattleUI. Closing or cancelling instead sets the battle input mode to none and prepares the
 * next command.
 */
#include "ui/main/DlgSkillList.h"

#include "battle/Battle.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PagedRows.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "window/KeyFilter.h"

#include <cstdio>
#include <vector>

namespace {

// Picture type of a Phantling talent's icon; the hero's skills keep the
// slots' own (a skill icon).
constexpr int PICTURE_SKILL = 4;
constexpr int PICTURE_TALENT = 17;
// The escape skill, refused where the battle allows no escape.
constexpr int SKILL_ESCAPE = 810004;

// Rounds up, so a part-filled page counts: 0 skills give 0 pages, 10 give 1 and 11 give 2.
int PagesOf(int nAmount) {
    return (nAmount + SKILLLIST_SLOTS - 1) / SKILLLIST_SLOTS;
}

void HideTip() {
    PostMainDlgCmd(UICMD_HIDE_TIP, 0);
}

} // namespace

// The skill icon is the default type of each slot; Refresh() overrides it per picture for a
// Phantling's talents.
void CDlgSkillList::PreSetParam() {
    for (CMyYvImage& img : m_imgSlot)
        img.InitPicture(nullptr, PICTURE_SKILL, -1, 11);
}

void CDlgSkillList::DoDataExchange() {
    BindFrame(m_frame, 0, SKILLLIST_HELP, 0);
    DDX_Control(SKILLLIST_PAGE_UP, m_btnPageUp);
    DDX_Control(SKILLLIST_PAGE_DOWN, m_btnPageDown);
    DDX_Control(SKILLLIST_CLOSE, m_btnClose);
    for (int i = 0; i < SKILLLIST_SLOTS; ++i)
        DDX_Control(kSkillListSlotIds[i], m_imgSlot[static_cast<std::size_t>(i)]);
}

void CDlgSkillList::MessageMap() {
    PushMsgMap(WM_COMMAND, SKILLLIST_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, SKILLLIST_PAGE_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, SKILLLIST_CLOSE, [this] { OnClose(); });
}

int CDlgSkillList::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_btnPageUp, m_btnPageDown, m_btnClose, m_imgSlot);
    return 1;
}

void CDlgSkillList::OnHidden() {
    m_nPage = 0;
    m_nChosen = 0;
    HideTip();
}

// Slot clicks are caught here by control id, with a notification code of 0, and do not reach the
// base class. The id's place in the table is the slot number, so the table must keep slot order.
LRESULT CDlgSkillList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        const unsigned nCtrl = LOWORD(wParam);
        for (int i = 0; i < SKILLLIST_SLOTS; ++i)
            if (kSkillListSlotIds[i] == nCtrl) {
                OnSlotClick(nCtrl, i);
                return 0;
            }
    } else if (msg == WM_RBUTTONDOWN) {
        ShowDialog(0);
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

// The owner is stored before the window shows, and Refresh() comes last because it fills nothing
// while the window is hidden. The page is not set here: OnHidden() puts it back to 0.
void CDlgSkillList::ShowFor(int idPhantling) {
    m_idPhantling = idPhantling;
    ShowDialog(5);
    Refresh();
}

void CDlgSkillList::Reset() {
    if (IsWindowVisible())
        ShowDialog(0);
    m_nChosen = 0;
    HideTip();
    // A cancel leaves the battle input out of the skill pick.
    CBattleUI::Instance().SetInputMode(BATTLEINPUT_NONE);
    CBattleUI::Instance().PrepareNextCommand();
}

// The controller takes the bare skill id, so the level is divided away: code 81000403 gives
// 810004. Code 0 is ignored and keeps the earlier choice.
void CDlgSkillList::SelectSkill(int nCode) {
    if (nCode == 0)
        return;
    m_nChosen = nCode;
    CBattleUI::Instance().SelectSkill(nCode / 100);
}

// Must count the same entries that Refresh() lists, or the page buttons would disagree with the
// slots. A Phantling that can't be found has 0 pages.
int CDlgSkillList::GetPageCount() const {
    if (m_idPhantling == 0)
        return PagesOf(
            g_objHero.GetMagicSet().CountUsable(static_cast<int>(g_objHero.GetProfession())));
    const CPhantling* pPhantling = g_objHero.GetPhantling(static_cast<OBJID>(m_idPhantling));
    return pPhantling != nullptr ? PagesOf(pPhantling->GetKind1TalentAmount()) : 0;
}

void CDlgSkillList::OnPageUp() {
    if (CPagedRows::Step(m_nPage, -1, GetPageCount()))
        Refresh();
}

void CDlgSkillList::OnPageDown() {
    if (CPagedRows::Step(m_nPage, 1, GetPageCount()))
        Refresh();
}

void CDlgSkillList::OnClose() {
    m_nChosen = 0;
    m_nPage = 0;
    HideTip();
    // The battle controller is touched only while a main dialog exists; the list itself closes
    // either way.
    if (UiMainDlg() != nullptr) {
        CBattleUI::Instance().SetInputMode(BATTLEINPUT_NONE);
        CBattleUI::Instance().PrepareNextCommand();
    }
    ShowDialog(0);
}

int CDlgSkillList::GetSlotCode(int nSlot) const {
    if (nSlot < 0 || nSlot >= SKILLLIST_SLOTS)
        return 0;
    return m_anSlotCode[static_cast<std::size_t>(nSlot)];
}

void CDlgSkillList::ClearSlots() {
    for (int i = 0; i < SKILLLIST_SLOTS; ++i) {
        m_imgSlot[static_cast<std::size_t>(i)].ClearPicture();
        m_anSlotCode[static_cast<std::size_t>(i)] = 0;
        m_anSlotData[static_cast<std::size_t>(i)] = 0;
    }
}

void CDlgSkillList::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // Clearing comes first because the loops below stop at the last entry and would leave the
    // former page's skills in the remaining slots.
    ClearSlots();
    const int nPages = GetPageCount();
    // With no pages both buttons are off, since 0 > 0 and 0 < -1 both fail.
    m_btnPageUp.EnableWindow(m_nPage > 0);
    m_btnPageDown.EnableWindow(m_nPage < nPages - 1);
    char szName[16];
    if (m_idPhantling == 0) {
        std::vector<const CRoleRecord*> list;
        const int nAmount = g_objHero.GetMagicSet().GetUsableList(
            list, static_cast<int>(g_objHero.GetProfession()));
        for (int j = 0; j < SKILLLIST_SLOTS; ++j) {
            // On page 2 (the third), slot 0 is entry 20; with 23 skills, slots 0 to 2 are filled
            // and the loop stops at 23.
            const int nIndex = m_nPage * SKILLLIST_SLOTS + j;
            if (nIndex >= nAmount)
                break;
            const CRoleRecord* pRecord = list[static_cast<std::size_t>(nIndex)];
            const std::uint32_t idType = pRecord->U32(MAGICTYPE_ID);
            CMyYvImage& img = m_imgSlot[static_cast<std::size_t>(j)];
            std::snprintf(szName, sizeof szName, "%u", idType);
            img.SetPicture(szName, static_cast<int>(idType), false);
            img.SetTileLabel(SkillNameById(idType));
            img.ShowWindow(5);
            m_anSlotCode[static_cast<std::size_t>(j)] =
                static_cast<int>(idType * 100 + pRecord->U32(MAGICTYPE_LEVEL));
            // A skill that can't be used now keeps its slot and picture but is disabled.
            img.EnableWindow(CBattleUI::Instance().CanUseSkill(*pRecord));
        }
        return;
    }
    const CPhantling* pPhantling = g_objHero.GetPhantling(static_cast<OBJID>(m_idPhantling));
    if (pPhantling == nullptr)
        return;
    const int nAmount = pPhantling->GetKind1TalentAmount();
    for (int j = 0; j < SKILLLIST_SLOTS; ++j) {
        const int nIndex = m_nPage * SKILLLIST_SLOTS + j;
        if (nIndex >= nAmount)
            break;
        std::uint32_t dwEntry = 0;
        // A kind-1 talent is the skill of its own id, at the level the
        // talent gives the Phantling's level: the record the battle casts
        // when the slot is chosen (0 or no record: nothing to cast).
        const std::uint32_t nLevel = pPhantling->GetKind1Talent(nIndex, &dwEntry);
        // The entry holds the talent id x 100 plus two more digits, so 123402 gives id 1234. The
        // level comes from the return value, not from those digits.
        const std::uint32_t idSkill = dwEntry / 100;
        const CRoleRecord* pRecord =
            nLevel != 0 ? RoleDataQuery()->NeedPair(ROLETABLE_MAGIC_TYPE, idSkill, nLevel,
                                                    "skillmagic", "CDlgSkillList")
                        : nullptr;
        // The slot stays empty instead of the next talent moving up, so slot numbers keep matching
        // list positions. Without a picture, OnSlotClick() ignores it.
        if (pRecord == nullptr)
            continue;
        CMyYvImage& img = m_imgSlot[static_cast<std::size_t>(j)];
        std::snprintf(szName, sizeof szName, "%u", idSkill);
        img.SetPicture(szName, static_cast<int>(pRecord->U32(MAGICTYPE_ID)), false, PICTURE_TALENT);
        if (const CRoleRecord* pTalent =
                RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TALENT, idSkill))
            img.SetTileLabel(
                pTalent->Text(PhantlingTalentLayout::NAME, PhantlingTalentLayout::NAME_SIZE));
        img.ShowWindow(5);
        m_anSlotData[static_cast<std::size_t>(j)] = j;
        m_anSlotCode[static_cast<std::size_t>(j)] =
            static_cast<int>(pRecord->U32(MAGICTYPE_ID) * 100 + pRecord->U32(MAGICTYPE_LEVEL));
    }
}

void CDlgSkillList::OnSlotClick(unsigned /*nCtrlId*/, int nSlot) {
    if (nSlot < 0 || nSlot >= SKILLLIST_SLOTS ||
        !m_imgSlot[static_cast<std::size_t>(nSlot)].HasPicture())
        return;
    const int nCode = m_anSlotCode[static_cast<std::size_t>(nSlot)];
    m_nChosen = nCode;
    if (nCode == 0 || nCode / 100 == 0)
        return;
    const int idSkill = nCode / 100;
    CBattleUI& ui = CBattleUI::Instance();
    if (m_idPhantling == 0) {
        // May be null, in which case the target and escape tests below are skipped. The kind-5
        // test needs no battle: it looks at the code's leading digit, so 51234503 / 10000000 = 5
        // covers skill ids 500000 to 599999.
        CBattle* pBattle = PeekDefaultBattle();
        // Each refusal has shown its red line; the list stays for another
        // choice.
        if (nCode / 10000000 == 5 && ui.CheckSkillKind5() == 0)
            return;
        if (pBattle != nullptr && pBattle->GetMagicTargetKind(idSkill) != 0 &&
            ui.CheckSkillTarget(idSkill) == 0)
            return;
        // The battle shows its own text when no escape is allowed.
        if (idSkill == SKILL_ESCAPE && pBattle != nullptr && !pBattle->CanEscape())
            return;
        // Holding Alt while clicking also marks the skill in the main dialog, once the refusals
        // above have been passed.
        if (plat::window::IsVirtualKeyDown(VK_MENU))
            if (IUiMainDlg* main = UiMainDlg())
                main->SetMarkedSkill(idSkill);
    }
    // The battle gets the id alone, while the quick list below gets the whole code with its level.
    ui.SelectSkill(idSkill);
    if (CDlgGameInterface* pUi = ui.GetGameInterface())
        pUi->m_CDlgBattleCmdHero.AddQuickMagic(nCode);
    HideTip();
    ShowDialog(0);
}
