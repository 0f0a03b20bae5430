/*
 * Lists the hero's Phantlings page by page and hands the one whose details are shown to the hero's
 * give target. Opening the window clears the details and refills the page; refilling selects the
 * first row, and showing a row's details is what sets the chosen id. A mouse press or a page step
 * leads back to the same detail code, so the give button acts on the Phantling last shown.
 */
#include "ui/phantling/DlgPetChoose.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "role/Hero.h"
#include "ui/base/PagedRows.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr std::uint32_t kChooseTextNoPhantling = 150051;
// The give operation's kind for a Phantling and its flag.
constexpr int kChooseGivePhantling = 1;
constexpr int kChooseGiveFlag = 1;

} // namespace

const CMyYvStatic& CDlgPetChoose::GetDetail(unsigned nCtrlId) const {
    switch (nCtrlId) {
    case IDC_LEVEL:
        return m_staLevel;
    case IDC_LOYALTY:
        return m_staLoyalty;
    case IDC_LIFE:
        return m_staLife;
    case IDC_MANA:
        return m_staMana;
    default:
        return m_staName;
    }
}

void CDlgPetChoose::PreSetParam() {
    // A plain list: the page buttons of the window scroll it, not its own.
    m_lstNames.SetState(1);
}

void CDlgPetChoose::DoDataExchange() {
    DDX_Control(IDC_LIST, m_lstNames);
    DDX_Control(IDC_UP, m_btnUp);
    DDX_Control(IDC_DOWN, m_btnDown);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
    DDX_Control(IDC_GIVE, m_btnGive);
    DDX_Control(IDC_NAME, m_staName);
    DDX_Control(IDC_LEVEL, m_staLevel);
    DDX_Control(IDC_LOYALTY, m_staLoyalty);
    DDX_Control(IDC_LIFE, m_staLife);
    DDX_Control(IDC_MANA, m_staMana);
}

void CDlgPetChoose::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_UP, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_DOWN, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, IDC_GIVE, [this] { OnGive(); });
}

int CDlgPetChoose::OnInitDialog() {
    SetUpOnce();
    AddShown(m_lstNames, m_btnUp, m_btnDown, m_frame, m_btnGive, m_staName, m_staLevel,
             m_staLoyalty, m_staLife, m_staMana);
    ClearDetails();
    return 1;
}

void CDlgPetChoose::OnShown() {
    // The window is shown by now: the reset works on a shown window.
    ClearDetails();
    RefreshList();
}

// The base class handles the message first, so the list has already moved its selection when it is
// compared with the row whose details are shown. A press that leaves the row unchanged costs no
// update.
LRESULT CDlgPetChoose::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN && m_lstNames.GetCurSel() != m_nShownSel)
        ShowSelected(); // the list took the press first: its row is new
    return r;
}

void CDlgPetChoose::ClearDetails() {
    if (!IsWindowVisible())
        return;
    for (CMyYvStatic* p : {&m_staName, &m_staLevel, &m_staLoyalty, &m_staLife, &m_staMana})
        p->SetWindowTextA("");
    // The id goes together with the texts, so the give button cannot act on a Phantling whose
    // details were wiped.
    m_idChosen = 0;
    m_nPage = 0;
}

void CDlgPetChoose::RefreshList() {
    if (!IsWindowVisible())
        return;
    m_lstNames.ResetContent();
    const int n = g_objHero.GetPhantlingAmount();
    // Page 2 starts at index 12 and runs to 17 at most. The product is widened so that a large
    // page number cannot overflow int.
    const long long nFirst = static_cast<long long>(m_nPage) * PAGE_SIZE;
    // A page past the end of a list that shrank stays empty; the previous
    // page button brings the player back.
    for (long long i = nFirst; i < n && i < nFirst + PAGE_SIZE; ++i)
        if (const CPhantling* p = g_objHero.GetPhantlingByIndex(static_cast<int>(i)))
            m_lstNames.AddString(p->GetShownName());
    m_lstNames.SetCurSel(m_lstNames.GetCount() > 0 ? 0 : -1);
    ShowSelected();
}

void CDlgPetChoose::ShowSelected() {
    // The row is noted even when nothing can be shown for it, otherwise WindowProc would see a
    // difference at the next press on the same row.
    m_nShownSel = m_lstNames.GetCurSel();
    if (!IsWindowVisible() || m_nShownSel < 0)
        return;
    // The list holds one page only, so its row is turned back into an index over all Phantlings:
    // row 2 of page 1 is 1 * 6 + 2 = 8.
    const long long nIndex = static_cast<long long>(m_nPage) * PAGE_SIZE + m_nShownSel;
    const CPhantling* p = nIndex < g_objHero.GetPhantlingAmount()
                              ? g_objHero.GetPhantlingByIndex(static_cast<int>(nIndex))
                              : nullptr;
    if (p == nullptr)
        return;
    char sz[64];
    m_staName.SetWindowTextA(p->GetShownName());
    std::snprintf(sz, sizeof sz, "%u", p->GetLevel());
    m_staLevel.SetWindowTextA(sz);
    std::snprintf(sz, sizeof sz, "%u", p->GetLoyalty());
    m_staLoyalty.SetWindowTextA(sz);
    std::snprintf(sz, sizeof sz, "%u/%u", p->GetLife(), p->GetMaxLife());
    m_staLife.SetWindowTextA(sz);
    m_staMana.SetWindowTextA("0/0");
    m_idChosen = p->GetID();
}

void CDlgPetChoose::OnPrevPage() {
    TurnPage(-1);
}

void CDlgPetChoose::OnNextPage() {
    TurnPage(1);
}

void CDlgPetChoose::TurnPage(int nStep) {
    const int nPages = CPagedRows::PagesOf(g_objHero.GetPhantlingAmount(), PAGE_SIZE);
    // The names are read again only when the step is reported as taken.
    if (CPagedRows::Step(m_nPage, nStep, nPages))
        RefreshList();
}

void CDlgPetChoose::OnGive() {
    // The Phantling is looked up again by its id, because the hero may have lost it since its
    // details were shown.
    if (g_objHero.GetPhantling(m_idChosen) == nullptr) {
        if (const char* psz = CHero::DataSetText(kChooseTextNoPhantling))
            g_objChatMsgList.AddMsg(psz, CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
        return;
    }
    g_objHero.GiveToTarget(kChooseGivePhantling, kChooseGiveFlag, m_idChosen,
                           g_objHero.GetGiveTarget());
}
