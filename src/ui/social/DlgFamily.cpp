/*
 * Runs the family window: a frame that shows one of its page windows at a time and an action
 * button whose meaning depends on the hero's standing. SelectPage hides the pages, shows the
 * chosen one, queries the server where the page needs it, and records the page for the title. The
 * action button applies, recruits or leaves, and UpdateActionButton and OnClickAction must judge
 * these cases alike. OnClickApplyJoin and OnClickInvite take a chosen player, and either send the
 * request or post the pick-mode command again.
 */
#include "ui/social/DlgFamily.h"

#include "feature/FamilyData.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/social/DlgFamilyAffiche.h"
#include "ui/social/DlgFamilyInfo.h"
#include "ui/social/DlgFamilyMember.h"
#include "ui/social/DlgFamilyRelation.h"
#include "ui/social/FamilyHint.h"
#include "ui/social/SocialShared.h"
#include "world/GamePlayerSet.h"

#include <initializer_list>

namespace {

// Pairs a page number with its title text. A table is needed because the text ids do not follow
// the page order: page 2 uses 200303, page 3 uses 200301.
struct SFamilyPageTitle {
    int nPage;
    std::uint32_t idText;
};
constexpr SFamilyPageTitle kFamilyPageTitles[] = {
    {1, 200300}, {2, 200303}, {3, 200301}, {4, 200302}, {5, 200304}};

constexpr std::uint32_t TEXT_FAMILY_NOT_LEADER = 200335;
constexpr std::uint32_t TEXT_FAMILY_FULL = 200337;
constexpr std::uint32_t TEXT_FAMILY_IN_OTHER = 200339;
constexpr std::uint32_t TEXT_FAMILY_LEAVE_ASK = 200341;
constexpr std::uint32_t TEXT_FAMILY_CANNOT_LEAVE = 200342;
constexpr int MSGBOX_FAMILY_LEAVE = 76;
constexpr int MSGBOX_FAMILY_DONATE = 77;
constexpr std::uint32_t FAMILY_POSITION_LEADER = 100;
// A member in this position is refused when trying to leave, but can still be invited by another
// family.
constexpr std::uint32_t FAMILY_POSITION_BOUND = 11;
// A leader of a family this large recruits only while the server's fifth
// value stays below its bound.
constexpr std::uint32_t FAMILY_RECRUIT_MEMBERS = 6;
constexpr std::uint32_t FAMILY_RECRUIT_VALUE5 = 5;

constexpr const char* PIC_FAMILY_APPLY = "Fam_applyBtn";
constexpr const char* PIC_FAMILY_RECRUIT = "Fam_Recruit_Btn";
constexpr const char* PIC_FAMILY_EXIT = "Fam_Exit_Btn";

// Read anew at each call. An idFamily of 0 means that the hero has no family.
const SFamilyInfo& FamilyOwnInfo() {
    return g_objHero.GetFamilyData().GetInfo();
}

} // namespace

void CDlgFamily::DoDataExchange() {
    BindFrame(m_frame, FAMILY_IDC_TITLE, FAMILY_IDC_HELP, FAMILY_IDC_CLOSE);
    DDX_Control(FAMILY_IDC_INFO, m_btnInfo);
    DDX_Control(FAMILY_IDC_AFFICHE, m_btnAffiche);
    DDX_Control(FAMILY_IDC_DONATE, m_btnDonate);
    DDX_Control(FAMILY_IDC_ALLIES, m_btnAllies);
    DDX_Control(FAMILY_IDC_ENEMIES, m_btnEnemies);
    DDX_Control(FAMILY_IDC_ACTION, m_btnAction);
    DDX_Control(FAMILY_IDC_MEMBERS, m_btnMembers);
    DDX_Control(FAMILY_IDC_HELP2, m_btnHelp2);
    DDX_Control(FAMILY_IDC_CLOSE2, m_btnClose2);
}

void CDlgFamily::MessageMap() {
    PushMsgMap(WM_COMMAND, FAMILY_IDC_INFO, [this] { SelectPage(PAGE_INFO); });
    PushMsgMap(WM_COMMAND, FAMILY_IDC_AFFICHE, [this] { SelectPage(PAGE_AFFICHE); });
    PushMsgMap(WM_COMMAND, FAMILY_IDC_ALLIES, [this] { SelectPage(PAGE_ALLIES); });
    PushMsgMap(WM_COMMAND, FAMILY_IDC_ENEMIES, [this] { SelectPage(PAGE_ENEMIES); });
    PushMsgMap(WM_COMMAND, FAMILY_IDC_MEMBERS, [this] { SelectPage(PAGE_MEMBERS); });
    PushMsgMap(WM_COMMAND, FAMILY_IDC_ACTION, [this] { OnClickAction(); });
    PushMsgMap(WM_COMMAND, FAMILY_IDC_DONATE, [this] { OnClickDonate(); });
    MapHelpButton(FAMILY_IDC_HELP2);
    MapCloseButton(FAMILY_IDC_CLOSE2);
}

int CDlgFamily::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_btnInfo, m_btnAffiche, m_btnDonate, m_btnAllies, m_btnEnemies, m_btnAction,
             m_btnMembers, m_btnHelp2, m_btnClose2);
    return 1;
}

void CDlgFamily::OnHidden() {
    HidePages();
    // A family question left open would act for a window gone.
    if (CDlgMessageBox* pBox = MainMsgBox())
        pBox->CloseFamilyKinds();
}

// Covers all four page windows, so SelectPage need not know which one was open.
void CDlgFamily::HidePages() {
    for (CMyYvDialog* pPage : std::initializer_list<CMyYvDialog*>{
             m_pages.pInfo, m_pages.pAffiche, m_pages.pRelation, m_pages.pMember})
        socialui::ShowPage(pPage, false);
}

void CDlgFamily::Open(bool bShow) {
    if (!bShow) {
        ShowDialog(0);
        return;
    }
    // An open window keeps its current page, so Open(true) can be called at the end of a request
    // without throwing the user back to the info page.
    if (IsWindowVisible())
        return;
    ShowDialog(5);
    ShowInfoPage();
    // Has to come after ShowDialog, as it returns early while the window is hidden.
    UpdateActionButton();
}

void CDlgFamily::SelectPage(int nPage) {
    // Refused before anything is hidden, so a bad number leaves the current page standing. It also
    // lets the default branch below stand for the member page.
    if (nPage < PAGE_INFO || nPage > PAGE_MEMBERS)
        return;
    HidePages();
    switch (nPage) {
    case PAGE_INFO:
        socialui::ShowPage(m_pages.pInfo, true);
        if (m_pages.pInfo != nullptr)
            m_pages.pInfo->Refresh();
        break;
    case PAGE_AFFICHE:
        socialui::ShowPage(m_pages.pAffiche, true);
        if (m_pages.pAffiche != nullptr)
            m_pages.pAffiche->Refresh();
        // The page first shows the notice already held; this asks for the current one.
        g_objHero.QueryFamilyNotice();
        break;
    // Allies and enemies share one window, and the mode decides which list it shows.
    case PAGE_ALLIES:
    case PAGE_ENEMIES:
        socialui::ShowPage(m_pages.pRelation, true);
        if (m_pages.pRelation != nullptr)
            m_pages.pRelation->SelectMode(nPage == PAGE_ALLIES ? CDlgFamilyRelation::MODE_ALLY
                                                               : CDlgFamilyRelation::MODE_ENEMY);
        break;
    default:
        socialui::ShowPage(m_pages.pMember, true);
        g_objHero.QueryFamilyMembers();
        break;
    }
    // Set before UpdateTitle, which looks the title up by this number.
    m_nPage = nPage;
    UpdateTitle();
}

// A page missing from the table leaves the old title in place.
void CDlgFamily::UpdateTitle() {
    for (const SFamilyPageTitle& row : kFamilyPageTitles)
        if (row.nPage == m_nPage)
            m_frame.Title().SetWindowTextA(CHero::DataSetText(row.idText));
}

// Without a family the page and donation buttons are hidden and the action button offers to apply.
void CDlgFamily::UpdateActionButton() {
    if (!IsWindowVisible())
        return;
    const bool bInFamily = FamilyOwnInfo().idFamily != 0;
    for (CMyYvButton* pBtn :
         {&m_btnInfo, &m_btnAffiche, &m_btnDonate, &m_btnAllies, &m_btnEnemies, &m_btnMembers})
        pBtn->ShowWindow(bInFamily ? 5 : 0);
    // Membership is tested before leadership, in the same order as in OnClickAction, so the
    // picture matches what a click does.
    const char* pszPicture = !bInFamily                   ? PIC_FAMILY_APPLY
                             : g_objHero.IsFamilyLeader() ? PIC_FAMILY_RECRUIT
                                                          : PIC_FAMILY_EXIT;
    m_btnAction.SetBackGroundAni(pszPicture);
    m_btnAction.ShowWindow(5);
}

void CDlgFamily::OnClickAction() {
    const SFamilyInfo& info = FamilyOwnInfo();
    if (info.idFamily == 0) {
        PostMainDlgCmd(UICMD_PICK_MODE_30, 0);
        ShowDialog(0);
        return;
    }
    if (g_objHero.IsFamilyLeader()) {
        // Either condition is enough: 5 members pass whatever the fifth value is, and 6 members
        // pass with a value of 4. With 6 members and a value of 5 the full hint appears.
        if (info.dwMemberCount < FAMILY_RECRUIT_MEMBERS || info.dwValue5 < FAMILY_RECRUIT_VALUE5) {
            PostMainDlgCmd(UICMD_PICK_MODE_31, 0);
            ShowDialog(0);
        } else {
            FamilyHintText(TEXT_FAMILY_FULL);
        }
        return;
    }
    // Checked before asking, so that the user is not offered a choice that would be refused.
    if (info.dwPosition == FAMILY_POSITION_BOUND) {
        FamilyHintText(TEXT_FAMILY_CANNOT_LEAVE);
        return;
    }
    // Only asks; no leave request is sent from here.
    ShowMainMsgBox(MSGBOX_FAMILY_LEAVE, CHero::DataSetText(TEXT_FAMILY_LEAVE_ASK));
}

void CDlgFamily::OnClickDonate() {
    ShowMainMsgBox(MSGBOX_FAMILY_DONATE, nullptr);
}

// With no player given, or when the hero already has a family, this just opens the window. An
// unsuitable choice posts the pick command again, so that another player can be chosen.
void CDlgFamily::OnClickApplyJoin(std::uint32_t idRole) {
    if (idRole == 0 || FamilyOwnInfo().idFamily != 0) {
        Open(true);
        return;
    }
    CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 0);
    // The hero's own id is turned down like a player who cannot be found, without a hint.
    if (pRole == nullptr || pRole->GetID() == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_MODE_30, 0);
        return;
    }
    // Only a leader, position 100, can be applied to.
    if (pRole->GetFamilyRank() != FAMILY_POSITION_LEADER) {
        FamilyHintText(TEXT_FAMILY_NOT_LEADER);
        PostMainDlgCmd(UICMD_PICK_MODE_30, 0);
        return;
    }
    g_objHero.ApplyJoinFamily(idRole);
    Open(true);
}

// The inviting side of OnClickApplyJoin: here the hero must already have a family, otherwise the
// window simply opens.
void CDlgFamily::OnClickInvite(std::uint32_t idRole) {
    const std::uint32_t idOwn = FamilyOwnInfo().idFamily;
    if (idRole == 0 || idOwn == 0) {
        Open(true);
        return;
    }
    CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 0);
    if (pRole == nullptr) {
        PostMainDlgCmd(UICMD_PICK_MODE_31, 0);
        return;
    }
    // Any family counts, the hero's own included, unless the position is 11. If the hero's family
    // is 3, a player of position 20 in family 3 or 7 gets the hint, while position 11 in family 7
    // goes on to be invited.
    if (pRole->GetFamilyId() != 0 && pRole->GetFamilyRank() != FAMILY_POSITION_BOUND) {
        FamilyHintText(TEXT_FAMILY_IN_OTHER);
        PostMainDlgCmd(UICMD_PICK_MODE_31, 0);
        return;
    }
    // Position 11 in the hero's own family passes the test above, so it is caught here, without a
    // hint.
    if (pRole->GetFamilyId() == idOwn && pRole->GetFamilyRank() == FAMILY_POSITION_BOUND) {
        PostMainDlgCmd(UICMD_PICK_MODE_31, 0);
        return;
    }
    g_objHero.InviteToFamily(idRole);
    Open(true);
}

// The info page and the member detail are brought up to date even while this window is hidden.
// Only a visible window returns to the info page; Open would not do that, since it leaves an open
// window alone.
void CDlgFamily::OnFamilyReset() {
    UpdateActionButton();
    if (m_pages.pInfo != nullptr)
        m_pages.pInfo->Refresh();
    if (m_pages.pMember != nullptr)
        m_pages.pMember->HideDetail();
    if (IsWindowVisible())
        ShowInfoPage();
}
