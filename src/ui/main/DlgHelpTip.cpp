/*
 * Switches one window between a small icon and a centred help panel by moving and resizing it, and
 * fills the panel with text. Two values hold the state: whether tips are on, and the tip page
 * counted from 0. Each change of either on the open panel ends in ShowText, which sets the buttons
 * and the text from them, and Collapse clears both. The link for more help is read afresh at each
 * click and goes through the web link helper, which may refuse it.
 */
#include "ui/main/DlgHelpTip.h"

#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "profile/Profile.h"
#include "roledata/RoleData.h"
#include "ui/base/CaptionedButtons.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WebLinkHelper.h"

#include <iterator>

namespace {

// The order here is also the order of m_btn: a button is found by the place of its id in this
// table, so both need the same length.
constexpr uibase::SCaptionedButton kHelpTipButtons[] = {
    {CDlgHelpTip::IDC_CLOSE, "Close"},  {CDlgHelpTip::IDC_TIPS, "Tips"},
    {CDlgHelpTip::IDC_PREV, "Prev"},    {CDlgHelpTip::IDC_NEXT, "Next"},
    {CDlgHelpTip::IDC_ICON, "Help"},    {CDlgHelpTip::IDC_MORE, "More help"},
    {CDlgHelpTip::IDC_COLLAPSE_C, "C"},
};
// The icon's place is measured from the bottom of the screen: at a height of 768 its top is 768 -
// 105 = 663.
constexpr int ICON_X = 110;
constexpr int ICON_FROM_BOTTOM = 105;
constexpr int ICON_WIDTH = 38;
constexpr int ICON_HEIGHT = 32;
constexpr int PANEL_WIDTH = 494;
constexpr int PANEL_HEIGHT = 288;
constexpr std::uint32_t TEXT_HELP_LINK = 10367;
constexpr std::uint32_t TEXT_HELP_INTRO = 900041;
constexpr std::uint32_t TEXT_HELP_NO_TIPS = 900042;
constexpr std::uint32_t TEXT_HELP_TIP_PAGE = 900043;
constexpr std::size_t HELP_LINK_BYTES = 1024;

} // namespace

CMyYvButton& CDlgHelpTip::Button(unsigned nId) {
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        if (kHelpTipButtons[i].nId == nId)
            return m_btn[i];
    // An id outside the table gives the first button, Close, so callers must pass one of the
    // listed ids.
    return m_btn[0];
}

void CDlgHelpTip::DoDataExchange() {
    BindEach(m_btn, uibase::CaptionedIds<decltype(m_btn)>(kHelpTipButtons));
    DDX_Control(IDC_TEXT, m_staText);
}

void CDlgHelpTip::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_COLLAPSE_C, [this] { Collapse(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { Collapse(); });
    PushMsgMap(WM_COMMAND, IDC_ICON, [this] { Expand(); });
    PushMsgMap(WM_COMMAND, IDC_MORE, [this] { OnMoreHelp(); });
    PushMsgMap(WM_COMMAND, IDC_TIPS, [this] { ShowTips(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevious(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNext(); });
}

int CDlgHelpTip::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // The controls are added only the first time; a repeated call leaves them as they are.
    if (!FirstInit())
        return 1;
    AddCaptioned(m_btn, kHelpTipButtons);
    AddCtrl(&m_staText, false);
    Button(IDC_ICON).EnableWindow(false);
    return 1;
}

void CDlgHelpTip::Collapse() {
    m_nTips = 0;
    m_nPage = 0;
    // The window is hidden while it is moved, shrunk and stripped of the panel's buttons, and
    // shown again only at the end.
    ShowDialog(0);
    Button(IDC_ICON).EnableWindow(true);
    MoveWindow(ICON_X, CMyBitmap::GetScreenHeight() - ICON_FROM_BOTTOM, ICON_WIDTH, ICON_HEIGHT);
    ShowPanelButtons(false);
    ShowDialog(5);
}

void CDlgHelpTip::Expand() {
    CMyYvButton& icon = Button(IDC_ICON);
    // The icon takes no clicks while the panel is open; Collapse enables it again.
    icon.EnableWindow(false);
    icon.SetFrame(0);
    // Half of what the panel leaves free goes to each side: on a screen 1024 wide, x is (1024 -
    // 494) / 2 = 265.
    MoveWindow((CMyBitmap::GetScreenWidth() - PANEL_WIDTH) / 2,
               (CMyBitmap::GetScreenHeight() - PANEL_HEIGHT) / 2, PANEL_WIDTH, PANEL_HEIGHT);
    ShowPanelButtons(true);
    PostMainDlgCmd(UICMD_HIDE_HELP_TIP, 0);
}

void CDlgHelpTip::ShowPanelButtons(bool bShow) {
    // The small icon's window would not hold them: they show with the
    // panel only.
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        if (kHelpTipButtons[i].nId != IDC_ICON)
            m_btn[i].ShowWindow(bShow ? 5 : 0);
    m_staText.ShowWindow(bShow ? 5 : 0);
    ShowText();
}

void CDlgHelpTip::ShowTips() {
    // The page is left alone, so a second click on Tips stays on the same tip.
    m_nTips = 1;
    ShowText();
}

std::string CDlgHelpTip::GetText() const {
    if (m_nTips == 0)
        return uibase::Str(TEXT_HELP_INTRO);
    const int nTips = RoleDataQuery()->GetRecordAmount(ROLETABLE_HELP_TIP);
    const CRoleRecord* pTip =
        nTips > 0
            ? RoleDataQuery()->GetRecord(ROLETABLE_HELP_TIP, static_cast<std::uint64_t>(m_nPage))
            : nullptr;
    // An empty table and a record that cannot be read give the same text.
    if (pTip == nullptr)
        return uibase::Str(TEXT_HELP_NO_TIPS);
    char szPage[64] = {};
    // The player sees pages from 1: m_nPage 0 of 12 tips reads as 1 and 12.
    SafeFormat(szPage, uibase::Str(TEXT_HELP_TIP_PAGE), m_nPage + 1, nTips);
    return std::string(szPage) + " " + pTip->Text(0, HELP_TIP_SIZE);
}

void CDlgHelpTip::ShowText() {
    // Prev and Next turn the tips' pages: they wait for the tips.
    Button(IDC_PREV).EnableWindow(m_nTips != 0);
    Button(IDC_NEXT).EnableWindow(m_nTips != 0);
    m_staText.SetWindowTextA(GetText().c_str());
}

std::string CDlgHelpTip::MoreHelpLink() {
    char szLink[HELP_LINK_BYTES] = {};
    GetPrivateProfileStringA("OemHelp", "url", "", szLink, sizeof szLink, "ini/oem.ini");
    if (szLink[0] == '\0')
        return uibase::Str(TEXT_HELP_LINK);
    return szLink;
}

void CDlgHelpTip::OnMoreHelp() {
    // The address comes from a file anybody can edit: only an http(s)
    // address of an allowed host is opened.
    const std::string link = MoreHelpLink();
    CWebLinkHelper helper;
    if (!helper.OpenWebLink(link.c_str()))
        LogMsg("Help link refused: not an http(s) address of an allowed host (%.200s).",
               link.c_str());
}

void CDlgHelpTip::OnPrevious() {
    if (m_nPage > 0)
        --m_nPage;
    ShowText();
}

void CDlgHelpTip::OnNext() {
    const int nTips = RoleDataQuery()->GetRecordAmount(ROLETABLE_HELP_TIP);
    // The last page is the count less 1. With no tips that is -1, so the page stays at 0.
    if (m_nPage < nTips - 1)
        ++m_nPage;
    ShowText();
}
