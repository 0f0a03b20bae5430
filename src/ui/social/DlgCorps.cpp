/*
 * Switches the legion window between its pages. A page's Select method hides the other pages, then
 * shows its own and, where the page needs it, has it refresh or query. m_nPage also decides what
 * the shared tabs do, because the second and third tabs change their work on the totem pages.
 * PlaceTabs relies on the rectangles that OpenBasePage measures on its first call, so that call
 * has to come before another page is chosen. RefreshTitle later brings the title and tabs in line
 * with the hero's legion without changing the page.
 */
#include "ui/social/DlgCorps.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/social/DlgCorpsBase.h"
#include "ui/social/DlgCorpsBillboard.h"
#include "ui/social/DlgCorpsContributeList.h"
#include "ui/social/DlgCorpsDiplomacy.h"
#include "ui/social/DlgCorpsMember.h"
#include "ui/social/DlgTotemList.h"
#include "ui/social/DlgTotemRegister.h"
#include "ui/social/SocialShared.h"

#include <initializer_list>

namespace {

constexpr std::uint32_t TEXT_CORPS_TITLE = 250240;
constexpr std::uint32_t TEXT_CORPS_LEFT = 200489;
constexpr std::uint32_t TEXT_TOTEM_LIST_TITLE = 200035;
constexpr std::uint32_t TEXT_TOTEM_INFO_TITLE = 200040;
constexpr int CORPS_TOTEM_LIST_MODE = 1;
constexpr int CORPS_TOTEM_REGISTER_MODE = 1;
// Where the second and third tabs move on the totem pages.
constexpr int CORPS_TOTEM_TAB_SHIFT[3] = {0, 20, 60};

constexpr const char* PIC_TAB_BASE = "corps_particularBtn";
constexpr const char* PIC_TAB_MEMBER = "corps_WeaveBtn";
constexpr const char* PIC_TAB_BILLBOARD = "Faction_Affiche_Btn";
constexpr const char* PIC_TAB_TOTEM_BACK = "corps_PetTotemBtn";
constexpr const char* PIC_TAB_TOTEM_REGISTER = "corps_TotemCheckBtn";

// A legion id of 0 means the hero belongs to none.
bool CorpsInLegion() {
    return g_objHero.GetSyndicateId() != 0;
}

} // namespace

void CDlgCorps::DoDataExchange() {
    DDX_Control(CORPS_IDC_TAB_BASE, m_btnBase);
    DDX_Control(CORPS_IDC_TAB_MEMBER, m_btnMember);
    DDX_Control(CORPS_IDC_TAB_BILLBOARD, m_btnBillboard);
    DDX_Control(CORPS_IDC_TAB_DIPLOMACY, m_btnDiplomacy);
    DDX_Control(CORPS_IDC_TAB_TOTEM, m_btnTotem);
    DDX_Control(CORPS_IDC_TAB_SPARE, m_btnSpare);
    DDX_Control(CORPS_IDC_TAB_HIDDEN, m_btnHidden);
    DDX_Control(CORPS_IDC_HELP, m_btnHelp);
    BindFrame(m_frame, CORPS_IDC_TITLE, 0, CORPS_IDC_CLOSE);
    DDX_Control(CORPS_IDC_EMBLEM, m_imgEmblem);
    DDX_Control(CORPS_IDC_FAMILY_EMBLEM, m_imgFamilyEmblem);
}

void CDlgCorps::MessageMap() {
    PushMsgMap(WM_COMMAND, CORPS_IDC_TAB_BASE, [this] { SelectBasePage(); });
    PushMsgMap(WM_COMMAND, CORPS_IDC_TAB_MEMBER, [this] { OnMemberTab(); });
    PushMsgMap(WM_COMMAND, CORPS_IDC_TAB_TOTEM, [this] { SelectTotemListPage(); });
    PushMsgMap(WM_COMMAND, CORPS_IDC_TAB_BILLBOARD, [this] { OnBillboardTab(); });
    PushMsgMap(WM_COMMAND, CORPS_IDC_TAB_DIPLOMACY, [this] { SelectDiplomacyPage(); });
}

int CDlgCorps::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnBase, m_btnMember, m_btnSpare, m_btnBillboard, m_btnDiplomacy, m_btnHidden,
             m_btnTotem, m_frame, m_btnHelp, m_imgEmblem, m_imgFamilyEmblem);
    // Both emblems are registered with the shown controls above, so they are hidden after that
    // step.
    m_imgEmblem.ShowWindow(0);
    m_imgFamilyEmblem.ShowWindow(0);
    m_frame.Title().SetWindowTextA(CHero::DataSetText(TEXT_CORPS_TITLE));
    return 1;
}

// Resets the window to a neutral state with no page chosen. It clears m_nPage, so whoever shows
// the window must call OpenBasePage afterwards; a page picked before the show would be forgotten
// here.
void CDlgCorps::OnShown() {
    m_nPage = PAGE_NONE;
    m_frame.Title().SetWindowTextA(CHero::DataSetText(TEXT_CORPS_TITLE));
    m_btnMember.ShowWindow(0);
    m_btnSpare.ShowWindow(5);
    for (CMyYvButton* pTab : {&m_btnSpare, &m_btnMember, &m_btnBase})
        pTab->SetChecked(false);
    m_btnBase.SetBackGroundAni(PIC_TAB_BASE);
    m_btnMember.SetBackGroundAni(PIC_TAB_MEMBER);
    m_btnBase.ShowWindow(CorpsInLegion() ? 5 : 0);
    for (CMyYvButton* pTab : {&m_btnBillboard, &m_btnDiplomacy, &m_btnHidden, &m_btnTotem})
        pTab->ShowWindow(0);
}

void CDlgCorps::OnHidden() {
    // The registration and totem information windows and the side
    // windows stay where the player has them.
    for (CMyYvDialog* pPage :
         std::initializer_list<CMyYvDialog*>{m_pages.pBase, m_pages.pTotemList, m_pages.pMember,
                                             m_pages.pDiplomacy, m_pages.pContributeList})
        socialui::ShowPage(pPage, false);
}

void CDlgCorps::SetTabPictures(const char* pszBase, const char* pszMember,
                               const char* pszBillboard) {
    m_btnBase.SetBackGroundAni(pszBase);
    m_btnMember.SetBackGroundAni(pszMember);
    m_btnBillboard.SetBackGroundAni(pszBillboard);
}

// Leaves the spare and hidden tabs alone; callers that need those changed do it themselves.
void CDlgCorps::ShowLegionTabs(bool bShow) {
    for (CMyYvButton* pTab :
         {&m_btnBase, &m_btnMember, &m_btnBillboard, &m_btnDiplomacy, &m_btnTotem})
        pTab->ShowWindow(bShow ? 5 : 0);
}

// Goes further than OnHidden: the totem registration and information windows close here as well.
// The billboard window is not on the list and stays open across a page change.
void CDlgCorps::HideAllPages() {
    for (CMyYvDialog* pPage : std::initializer_list<CMyYvDialog*>{
             m_pages.pBase, m_pages.pMember, m_pages.pDiplomacy, m_pages.pTotemList,
             m_pages.pTotemRegister, m_pages.pTotemInfo, m_pages.pContributeList})
        socialui::ShowPage(pPage, false);
    m_imgEmblem.ShowWindow(0);
    m_imgFamilyEmblem.ShowWindow(0);
}

// Turns the saved client rectangles back into screen places by adding the window's present corner,
// so the tabs follow a window that was moved. Until OpenBasePage has filled m_rcTabs the
// rectangles are all zero, and the tabs would shrink to nothing in the window's corner.
void CDlgCorps::PlaceTabs() {
    const int nSet = m_nPage == PAGE_TOTEM_LIST || m_nPage == PAGE_TOTEM_INFO ? 1 : 0;
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    CMyYvButton* tabs[3] = {&m_btnBase, &m_btnMember, &m_btnBillboard};
    for (int i = 0; i < 3; ++i) {
        const RECT& rc = m_rcTabs[nSet][i];
        tabs[i]->MoveWindow(rcDlg.left + rc.left, rcDlg.top + rc.top, rc.right - rc.left,
                            rc.bottom - rc.top, true);
    }
}

void CDlgCorps::OpenBasePage() {
    if (!m_bTabsSaved) {
        // The client places are kept once: a window moved later keeps its
        // tabs where they stood in it.
        RECT rcDlg{};
        GetWindowRect(rcDlg);
        CMyYvButton* tabs[3] = {&m_btnBase, &m_btnMember, &m_btnBillboard};
        for (int i = 0; i < 3; ++i) {
            RECT rc{};
            tabs[i]->GetWindowRect(rc);
            m_rcTabs[0][i] = RECT{rc.left - rcDlg.left, rc.top - rcDlg.top, rc.right - rcDlg.left,
                                  rc.bottom - rcDlg.top};
            // Set 1 is set 0 moved right by the tab's shift, with the width kept. A third tab from
            // 200 to 260 in set 0 stands from 260 to 320 in set 1, while the first tab, with shift
            // 0, is the same in both.
            m_rcTabs[1][i] = m_rcTabs[0][i];
            m_rcTabs[1][i].left += CORPS_TOTEM_TAB_SHIFT[i];
            m_rcTabs[1][i].right += CORPS_TOTEM_TAB_SHIFT[i];
        }
        m_bTabsSaved = true;
    }
    SelectBasePage();
}

// Also the way back from the totem pages: it restores the legion pictures and the diplomacy and
// totem tabs that SelectTotemListPage took away. m_nPage is set before PlaceTabs, which picks the
// rectangle set by it.
void CDlgCorps::SelectBasePage() {
    HideAllPages();
    m_nPage = PAGE_BASE;
    if (CorpsInLegion()) {
        SetTitleText(g_objHero.GetSyndicateName());
        SetTabPictures(PIC_TAB_BASE, PIC_TAB_MEMBER, PIC_TAB_BILLBOARD);
        m_btnSpare.ShowWindow(0);
        ShowLegionTabs(true);
    } else {
        ShowLegionTabs(false);
    }
    PlaceTabs();
    if (m_pages.pBase != nullptr) {
        // The page must be visible first, since its Refresh returns early while hidden. It draws
        // what the hero holds now, and the query then asks for newer values.
        m_pages.pBase->ShowDialog(5);
        m_pages.pBase->Refresh();
        m_pages.pBase->QueryInfo();
    }
}

void CDlgCorps::OnMemberTab() {
    // On the totem pages this tab carries the back picture and returns to the totem list instead
    // of opening the member page.
    if (m_nPage == PAGE_TOTEM_LIST || m_nPage == PAGE_TOTEM_INFO) {
        SelectTotemListPage();
        return;
    }
    HideAllPages();
    m_nPage = PAGE_MEMBER;
    SetTitleText(g_objHero.GetSyndicateName());
    if (m_pages.pMember != nullptr) {
        m_pages.pMember->ShowDialog(5);
        m_pages.pMember->ResetAndQuery();
        m_pages.pMember->RefreshList();
    }
    PlaceTabs();
}

// Reuses the first three tabs with totem pictures and hides the rest of the row. The page number
// is set before PlaceTabs so that the shifted rectangles are used.
void CDlgCorps::SelectTotemListPage() {
    HideAllPages();
    m_nPage = PAGE_TOTEM_LIST;
    SetTitleText(CHero::DataSetText(TEXT_TOTEM_LIST_TITLE));
    m_btnSpare.ShowWindow(0);
    m_btnDiplomacy.ShowWindow(0);
    m_btnTotem.ShowWindow(0);
    SetTabPictures(PIC_TAB_BASE, PIC_TAB_TOTEM_BACK, PIC_TAB_TOTEM_REGISTER);
    for (CMyYvButton* pTab : {&m_btnBase, &m_btnMember, &m_btnBillboard})
        pTab->ShowWindow(5);
    PlaceTabs();
    if (CDlgTotemList* pList = m_pages.pTotemList) {
        pList->SetMode(CORPS_TOTEM_LIST_MODE);
        pList->ShowDialog(5);
        pList->OpenSpecies();
    }
}

void CDlgCorps::OnBillboardTab() {
    // On the totem list the third tab stands for registration, which is a window of its own, so
    // the legion window hides itself. On other pages the tab opens the billboard beside the
    // current page and leaves m_nPage as it is.
    if (m_nPage == PAGE_TOTEM_LIST) {
        HideAllPages();
        ShowDialog(0);
        if (m_pages.pTotemRegister != nullptr) {
            m_pages.pTotemRegister->ShowDialog(5);
            m_pages.pTotemRegister->SetMode(CORPS_TOTEM_REGISTER_MODE);
        }
        return;
    }
    PlaceTabs();
    socialui::ShowPage(m_pages.pBillboard, true);
}

void CDlgCorps::SelectDiplomacyPage() {
    HideAllPages();
    PlaceTabs();
    if (CDlgCorpsDiplomacy* pPage = m_pages.pDiplomacy) {
        pPage->ShowDialog(5);
        pPage->Refresh();
        pPage->QueryLists();
    }
}

void CDlgCorps::SelectTotemInfoPage() {
    HideAllPages();
    m_nPage = PAGE_TOTEM_INFO;
    SetTitleText(CHero::DataSetText(TEXT_TOTEM_INFO_TITLE));
    socialui::ShowPage(m_pages.pTotemInfo, true);
}

// The rose kind has to be set on the list before this call, as OnRoseDetail in the base page does,
// because the query goes out here.
void CDlgCorps::SelectContributeListPage() {
    HideAllPages();
    m_nPage = PAGE_CONTRIBUTE_LIST;
    if (m_pages.pContributeList != nullptr) {
        m_pages.pContributeList->ShowDialog(5);
        m_pages.pContributeList->RefreshList();
        m_pages.pContributeList->Query();
    }
}

void CDlgCorps::Refresh() {
    CMyYvDialog::Refresh();
    RefreshTitle();
}

void CDlgCorps::RefreshTitle() {
    if (!IsWindowVisible())
        return;
    const bool bLegion = CorpsInLegion();
    if (!bLegion) {
        SetTitleText(CHero::DataSetText(TEXT_CORPS_LEFT));
        // Without a legion the tabs go, whatever page is open.
        ShowLegionTabs(false);
    } else if (m_nPage != PAGE_TOTEM_LIST && m_nPage != PAGE_TOTEM_INFO) {
        // Skipped on the totem pages, where it would bring back the diplomacy and totem tabs that
        // SelectTotemListPage hid.
        ShowLegionTabs(true);
    }
    m_btnHidden.ShowWindow(0);
    // Overrides the title set above: a hero without a legion sees text 250240 on the base page,
    // while on the totem list text 200489 stays.
    if (m_nPage == PAGE_BASE) {
        SetTitleText(bLegion ? g_objHero.GetSyndicateName() : CHero::DataSetText(TEXT_CORPS_TITLE));
        if (m_pages.pBase != nullptr)
            m_pages.pBase->Refresh();
    } else if (m_nPage == PAGE_MEMBER) {
        SetTitleText(g_objHero.GetSyndicateName());
    }
}

void CDlgCorps::SetTitleText(const char* pszText) {
    if (pszText != nullptr && pszText[0] != '\0')
        m_frame.Title().SetWindowTextA(pszText);
}

void CDlgCorps::Toggle() {
    if (IsWindowVisible()) {
        ShowDialog(0);
        return;
    }
    // Shown first, then opened: OnShown clears the page number that OpenBasePage sets.
    ShowDialog(5);
    OpenBasePage();
}
