/*
 * Keeps a tick list of news categories and their items, together with a flag for whether news is
 * shown at all. The list holds the working ticks and m_vecSaved the confirmed ones: OnOK copies
 * from the list to the saved nodes, and OnCancel copies them back. RefreshTree and SetSavedNodes
 * replace both sides at once, so a later cancel returns to what they loaded. The flag is worked
 * out in OnOK, or set from outside through its setters.
 */
#include "ui/social/DlgInfoFilter.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "window/WinMsg.h"

#include <algorithm>

namespace {

constexpr std::uint32_t TXT_INFOFILTER_ALL = 200451;
constexpr std::uint32_t TXT_INFOFILTER_HIDE = 200452;

} // namespace

void CDlgInfoFilter::PreSetParam() {
    // Several items may be ticked at once.
    m_list.m_bSingleCheck = 0;
    m_list.BindScroll(&m_btnUp, &m_btnDown, &m_slider);
}

void CDlgInfoFilter::DoDataExchange() {
    DDX_Control(IDC_LIST, m_list);
    DDX_Control(IDC_UP, m_btnUp);
    DDX_Control(IDC_DOWN, m_btnDown);
    DDX_Control(IDC_SLIDER, m_slider);
    DDX_Control(IDC_ALL, m_chkAll);
    DDX_Control(IDC_ALL_LABEL, m_staAll);
    DDX_Control(IDC_HIDE, m_chkHide);
    DDX_Control(IDC_HIDE_LABEL, m_staHide);
    DDX_Control(IDC_OK, m_btnOk);
    DDX_Control(IDC_CANCEL, m_btnCancel);
    DDX_Control(IDC_CLOSE, m_btnClose);
    BindFrame(m_frame, 0, IDC_HELP, 0);
}

void CDlgInfoFilter::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_UP, [this] { m_list.ScrollBy(-1); });
    PushMsgMap(WM_COMMAND, IDC_DOWN, [this] { m_list.ScrollBy(1); });
    PushMsgMap(WM_COMMAND, IDC_ALL, [this] { OnSelectAll(); });
    // The switch is read by OK.
    PushMsgMap(WM_COMMAND, IDC_HIDE, [] {});
    PushMsgMap(WM_COMMAND, IDC_OK, [this] { OnOK(); });
    PushMsgMap(WM_COMMAND, IDC_CANCEL, [this] { OnCancel(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnCancel(); });
}

int CDlgInfoFilter::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_list, m_btnUp, m_btnDown, m_slider, m_chkAll, m_staAll, m_chkHide, m_staHide,
             m_btnOk, m_btnCancel, m_btnClose, m_frame);
    m_staAll.SetWindowTextA(CHero::DataSetText(TXT_INFOFILTER_ALL));
    m_staHide.SetWindowTextA(CHero::DataSetText(TXT_INFOFILTER_HIDE));
    return 1;
}

// The rows are rebuilt before the ticks are read, so the noted states match the rows on display.
// Later ticking does not change them until the window is shown again.
void CDlgInfoFilter::OnShown() {
    m_list.RefreshRows();
    m_list.GetCheckStates(m_vecShownStates);
}

LRESULT CDlgInfoFilter::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A scroll that the list accepts ends here and does not reach the base class.
    if (msg == WM_HSCROLL && m_list.OnScrollMessage(lParam))
        return 1;
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    return r;
}

void CDlgInfoFilter::RefreshTree() {
    m_list.ClearNodes();
    IRoleData* pData = RoleDataExQuery();
    const int nCategories = pData->GetRecordAmount(ROLETABLE_NEWS_CATEGORY);
    for (int c = 0; c < nCategories; ++c) {
        const CRoleRecord* pCategory = pData->GetRecordByIndex(ROLETABLE_NEWS_CATEGORY, c);
        // A missing category record still gets a node with an empty name. Items refer to
        // categories by position, so skipping one would move every later item under the wrong
        // heading.
        const std::string name = pCategory ? pCategory->Text(0, NEWS_NAME_SIZE) : std::string();
        m_list.AddNode(name.c_str(), 1);
    }
    namespace L = NewsItemLayout;
    const int nItems = pData->GetRecordAmount(ROLETABLE_NEWS_ITEM);
    for (int i = 0; i < nItems; ++i) {
        const CRoleRecord* pItem = pData->GetRecordByIndex(ROLETABLE_NEWS_ITEM, i);
        if (pItem == nullptr)
            continue;
        // An item of a category the table lacks has no row to stand under.
        const std::uint32_t nCategory = pItem->U32(L::CATEGORY);
        // The unsigned comparison also stops values too large for the int cast below. With three
        // categories, 0 to 2 pass and 3 is skipped.
        if (nCategory >= static_cast<std::uint32_t>(nCategories))
            continue;
        // Only a stored value of exactly 1 ticks the item; anything else leaves it clear.
        m_list.AddChild(static_cast<int>(nCategory), pItem->Text(L::NAME, NEWS_NAME_SIZE).c_str(),
                        pItem->U32(L::TICKED) == 1 ? 1 : 0);
    }
    // Makes the default ticks the confirmed state, so a cancel before the first OK has something
    // to return to.
    m_list.GetNodes(m_vecSaved);
}

void CDlgInfoFilter::SetSavedNodes(const std::vector<SNewsNode>& nodes) {
    m_list.SetNodes(nodes);
    // Read back from the list rather than copied from the argument, so the saved nodes are the
    // ones the list really holds.
    m_list.GetNodes(m_vecSaved);
}

void CDlgInfoFilter::OnSelectAll() {
    if (m_chkAll.IsChecked())
        m_list.CheckAllChildren();
    else
        m_list.UncheckAllChildren();
    // The ticks were changed in the nodes, and the rows are refreshed to show them. They stay
    // unconfirmed until OK.
    m_list.RefreshRows();
}

void CDlgInfoFilter::OnOK() {
    m_list.GetNodes(m_vecSaved);
    ShowDialog(0);
    // News is on only if the hide box is clear and at least one item is ticked; confirming with no
    // ticks turns it off just as the hide box does.
    m_bShowFlag = !m_chkHide.IsChecked() && m_list.HasCheckedChild() != 0;
    // With the information off, the floating buttons drop the news they
    // showed and the link gate starts afresh.
    if (!m_bShowFlag)
        PostMainDlgCmd(UICMD_RESET_MAIN_BUTTONS, 0);
}

void CDlgInfoFilter::OnCancel() {
    // The show flag is not touched, so a change to the hide box has no effect on it without OK.
    m_list.SetNodes(m_vecSaved);
    ShowDialog(0);
}
