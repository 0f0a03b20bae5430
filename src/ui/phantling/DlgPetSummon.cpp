/*
 * Lists the hero's Phantlings page by page during a battle and hands the selected one to the
 * battle interface. FillList builds the rows and, beside them, m_vecIds with the id of each row;
 * SelectedId turns the selection back into an id, which both ShowDetails and OnSummon use. Opening
 * the window or changing the page runs FillList, and hiding it returns to the first page.
 */
#include "ui/phantling/DlgPetSummon.h"

#include "battle/Battle.h"
#include "battle/BattleTypes.h"
#include "feature/Phantling.h"
#include "role/Hero.h"
#include "ui/base/PagedRows.h"
#include "ui/battle/BattleUI.h"
#include "window/WinMsg.h"

#include <cstdio>

void CDlgPetSummon::DoDataExchange() {
    DDX_Control(IDC_LIST, m_lstPhantlings);
    DDX_Control(IDC_NAME, m_staName);
    DDX_Control(IDC_LEVEL, m_staLevel);
    DDX_Control(IDC_LOYALTY, m_staLoyalty);
    DDX_Control(IDC_LIFE, m_staLife);
    DDX_Control(IDC_MANA, m_staMana);
    DDX_Control(IDC_SUMMON, m_btnSummon);
    DDX_Control(IDC_PAGE_UP, m_btnPageUp);
    DDX_Control(IDC_PAGE_DOWN, m_btnPageDown);
    DDX_Control(IDC_CLOSE, m_btnClose);
}

void CDlgPetSummon::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_SUMMON, [this] { OnSummon(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPage(-1); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPage(1); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] {
        if (IsWindowVisible())
            ShowDialog(0);
    });
}

int CDlgPetSummon::OnInitDialog() {
    SetUpOnce();
    AddShown(m_lstPhantlings, m_staName, m_staLevel, m_staLoyalty, m_staLife, m_staMana,
             m_btnSummon, m_btnPageUp, m_btnPageDown, m_btnClose);
    for (CMyYvStatic* s : {&m_staName, &m_staLevel, &m_staLoyalty, &m_staLife, &m_staMana})
        s->SetWindowTextA("");
    m_lstPhantlings.SetWindowTextA("");
    return 1;
}

void CDlgPetSummon::FillList() {
    m_lstPhantlings.ResetContent();
    // The ids must be cleared and filled in step with the rows. Skipped Phantlings make a row
    // differ from the hero's index: if the second of three is fighting, row 1 is the third.
    m_vecIds.clear();
    const int nCount = g_objHero.GetPhantlingAmount();
    CBattle* pBattle = PeekDefaultBattle();
    for (int i = m_nPage * PAGE_SIZE; i < nCount && i < (m_nPage + 1) * PAGE_SIZE; ++i) {
        const CPhantling* p = g_objHero.GetPhantlingByIndex(i);
        if (p == nullptr)
            continue;
        // One that fights in this battle cannot be summoned.
        if (pBattle != nullptr && pBattle->GetFighterInfo(FIGHTER_PHANTLING, p->GetID()) != nullptr)
            continue;
        m_lstPhantlings.AddString(p->GetShownName());
        m_vecIds.push_back(p->GetID());
    }
    // Setting the selection from code does not pass through the mouse handling in WindowProc, so
    // the details are refreshed by hand.
    m_lstPhantlings.SetCurSel(m_vecIds.empty() ? -1 : 0);
    ShowDetails();
}

// Returns 0 when no row is selected; callers then test the looked-up Phantling for null.
std::uint32_t CDlgPetSummon::SelectedId() const {
    const int nSel = m_lstPhantlings.GetCurSel();
    return nSel >= 0 && static_cast<std::size_t>(nSel) < m_vecIds.size()
               ? m_vecIds[static_cast<std::size_t>(nSel)]
               : 0;
}

void CDlgPetSummon::ShowDetails() {
    // Remembers which row the labels belong to, so that WindowProc can tell a new selection from a
    // repeated press.
    m_nShownSel = m_lstPhantlings.GetCurSel();
    const CPhantling* p = g_objHero.GetPhantling(SelectedId());
    if (p == nullptr)
        return;
    char sz[64];
    std::snprintf(sz, sizeof sz, "%d/%d", static_cast<int>(p->GetLife()),
                  static_cast<int>(p->GetMaxLife()));
    m_staLife.SetWindowTextA(sz);
    // Phantlings spend no mana in this client.
    m_staMana.SetWindowTextA("0/0");
    m_staName.SetWindowTextA(p->GetShownName());
    std::snprintf(sz, sizeof sz, "%d", static_cast<int>(p->GetLevel()));
    m_staLevel.SetWindowTextA(sz);
    std::snprintf(sz, sizeof sz, "%d", static_cast<int>(p->GetLoyalty()));
    m_staLoyalty.SetWindowTextA(sz);
}

void CDlgPetSummon::OnPage(int nStep) {
    // Rounds up, so a last page that is only partly full still counts. Phantlings already fighting
    // are counted too, so a page can show fewer rows than PAGE_SIZE.
    const int nPages = (g_objHero.GetPhantlingAmount() + PAGE_SIZE - 1) / PAGE_SIZE;
    if (CPagedRows::Step(m_nPage, nStep, nPages))
        FillList();
}

void CDlgPetSummon::OnSummon() {
    const CPhantling* p = g_objHero.GetPhantling(SelectedId());
    if (p == nullptr)
        return;
    // The Phantling is handed over before the window hides, which resets the page.
    CBattleUI::Instance().SummonPhantling(p);
    ShowDialog(0);
}

void CDlgPetSummon::OnShown() {
    FillList();
}

void CDlgPetSummon::OnHidden() {
    m_nPage = 0;
}

LRESULT CDlgPetSummon::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class has to run first: only then does the list hold the new selection to compare
    // with m_nShownSel.
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN && m_lstPhantlings.GetCurSel() != m_nShownSel)
        ShowDetails(); // the list took the press first: its selection is new
    return r;
}
