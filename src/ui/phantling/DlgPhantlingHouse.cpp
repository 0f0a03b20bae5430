/*
 * Turns presses on a column of tab buttons into showing and hiding the windows handed over through
 * SetWindows. The commands bound in MessageMap end in SelectTab, which moves the pressed mark and
 * m_nSelected together. ToggleCage also saves the old selection, so that RestorePreviousTab can
 * bring it back. The window pointers may be null: the tab then still takes the mark, but no window
 * changes.
 */
#include "ui/phantling/DlgPhantlingHouse.h"

#include "ui/phantling/DlgPhantlingMain.h"

namespace {

// The tab captions.
constexpr const char* kHouseCaptions[CDlgPhantlingHouse::TAB_AMOUNT] = {
    "Name", "Stars", "Level", "Details", "House", "Feed", "Bath", "Train", "Cage",
};

// MessageMap binds these to a bare SelectTab and OnInitDialog disables them, so one entry here
// governs both. The star tab is missing because it is hidden instead.
constexpr unsigned kDisabledTabs[] = {CDlgPhantlingHouse::IDC_LEVEL, CDlgPhantlingHouse::IDC_HOUSE,
                                      CDlgPhantlingHouse::IDC_FEED, CDlgPhantlingHouse::IDC_BATH,
                                      CDlgPhantlingHouse::IDC_TAME};
// The tabs an observe opening takes away.
constexpr unsigned kOwnOnlyTabs[] = {CDlgPhantlingHouse::IDC_LEVEL, CDlgPhantlingHouse::IDC_HOUSE,
                                     CDlgPhantlingHouse::IDC_FEED,  CDlgPhantlingHouse::IDC_BATH,
                                     CDlgPhantlingHouse::IDC_TAME,  CDlgPhantlingHouse::IDC_CAGE};

} // namespace

void CDlgPhantlingHouse::DoDataExchange() {
    // Relies on the tab ids being consecutive: index 3 binds 2664 + 3 = 2667, the detail tab.
    // Tab() reverses the same sum.
    for (int i = 0; i < TAB_AMOUNT; ++i)
        DDX_Control(IDC_NAME + static_cast<unsigned>(i), m_tabs[static_cast<std::size_t>(i)]);
}

void CDlgPhantlingHouse::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_NAME, [this] { ShowLineupTab(0, IDC_NAME); });
    PushMsgMap(WM_COMMAND, IDC_STAR, [this] { ShowLineupTab(1, IDC_STAR); });
    PushMsgMap(WM_COMMAND, IDC_DETAIL, [this] { ShowDetailTab(); });
    // The id is captured by value, since the command runs long after the loop variable is gone.
    for (unsigned id : kDisabledTabs)
        PushMsgMap(WM_COMMAND, id, [this, id] { SelectTab(id); });
    PushMsgMap(WM_COMMAND, IDC_CAGE, [this] { ToggleCage(); });
}

int CDlgPhantlingHouse::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (!FirstInit())
        return 1;
    for (int i = 0; i < TAB_AMOUNT; ++i) {
        CMyYvButton& tab = m_tabs[static_cast<std::size_t>(i)];
        AddCtrl(&tab, true);
        if (tab.GetWindowText().empty())
            tab.SetWindowTextA(kHouseCaptions[i]);
    }
    Tab(IDC_STAR)->ShowWindow(0);
    for (unsigned id : kDisabledTabs)
        Tab(id)->EnableWindow(false);
    return 1;
}

CMyYvButton* CDlgPhantlingHouse::Tab(unsigned nCtrlId) {
    // Zero, the value of m_nSelected before the first selection, also ends here and yields null.
    if (nCtrlId < IDC_NAME || nCtrlId > IDC_CAGE)
        return nullptr;
    return &m_tabs[nCtrlId - IDC_NAME];
}

int CDlgPhantlingHouse::Show() {
    // The pressed mark is drawn as the checked face of the selected tab.
    for (CMyYvButton& tab : m_tabs)
        tab.SetChecked(tab.GetDlgCtrlID() == m_nSelected);
    const int n = CMyYvDialog::Show();
    if (m_pMain != nullptr)
        m_pMain->ShowBubbles();
    return n;
}

void CDlgPhantlingHouse::SelectTab(unsigned nCtrlId) {
    // Checked before the old mark is cleared, so an unknown id leaves the selection as it was.
    if (Tab(nCtrlId) == nullptr)
        return;
    if (CMyYvButton* pOld = Tab(m_nSelected))
        pOld->SetChecked(false);
    m_nSelected = nCtrlId;
    Tab(nCtrlId)->SetChecked(true);
}

void CDlgPhantlingHouse::OpenOnNameTab() {
    ShowDialog(5);
    SelectTab(IDC_NAME);
}

void CDlgPhantlingHouse::RestorePreviousTab() {
    if (m_nPrevious != 0)
        SelectTab(m_nPrevious);
}

void CDlgPhantlingHouse::ShowObserveTabs(bool bObserving) {
    for (unsigned id : kOwnOnlyTabs)
        Tab(id)->ShowWindow(bObserving ? 0 : 5);
}

void CDlgPhantlingHouse::ShowLineupTab(int nView, unsigned nTab) {
    if (m_pMain != nullptr)
        m_pMain->ShowDialog(0);
    if (m_pAttribute != nullptr)
        m_pAttribute->ShowDialog(0);
    // The line-up window is hidden first even if it was open, and gets its view after the showing.
    if (m_pMain != nullptr) {
        m_pMain->ShowDialog(5);
        m_pMain->SetViewSelector(nView);
    }
    SelectTab(nTab);
}

void CDlgPhantlingHouse::ShowDetailTab() {
    if (m_pMain != nullptr)
        m_pMain->ShowDialog(0);
    if (m_pAttribute != nullptr) {
        m_pAttribute->ShowDialog(0);
        m_pAttribute->ShowDialog(5);
    }
    SelectTab(IDC_DETAIL);
}

void CDlgPhantlingHouse::ToggleCage() {
    if (m_pCage != nullptr)
        m_pCage->ShowDialog(m_pCage->IsWindowVisible() ? 0 : 5);
    // Must come before SelectTab, which overwrites m_nSelected. Coming from the detail tab, 2667
    // is remembered and 2672 becomes selected.
    m_nPrevious = m_nSelected;
    SelectTab(IDC_CAGE);
}
