/*
 * Fills the rose ranking page and handles its menu. A colour picked there is stored and queried,
 * and the rows are replaced only when the hero's contribution data is for that same colour. The
 * texts about the hero need no ranking data, so they are filled on every refresh while the page is
 * visible. A contribution kind picked in the menu hands over to the separate ranking window
 * instead.
 */
#include "ui/social/DlgCorpsContributeList.h"

#include "feature/SynContribution.h"
#include "feature/SynData.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/ContributionMenu.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsContributeRank.h"
#include "ui/social/SynRank.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Red, white, pink: the menu's, the list header's and the quantity's texts.
constexpr std::uint32_t kRoseMenuText[CDlgCorpsContributeList::ROSE_KINDS] = {200500, 200501,
                                                                              200509};
// Indexed by colour like the menu table, but the third entry differs: 200502 here, 200509 there.
// The tables cannot be merged.
constexpr std::uint32_t kRoseHeaderText[CDlgCorpsContributeList::ROSE_KINDS] = {200500, 200501,
                                                                                200502};
constexpr std::uint32_t kRoseQuantityText[CDlgCorpsContributeList::ROSE_KINDS] = {200460, 200461,
                                                                                  200509};
// One entry for each contribution kind, in kind order, since OnMenuEntry turns the position back
// into a kind by subtraction.
constexpr std::uint32_t kRoseContributionMenu[] = {200647, 200648, 200649, 200650, 200651};
constexpr unsigned kRoseHeads[3] = {2993, 2994, 2995};
// First of three consecutive texts; the column heads take 200471, 200472 and 200473.
constexpr std::uint32_t ROSE_TEXT_HEAD_FIRST = 200471;
constexpr std::uint32_t ROSE_TEXT_NAME_LABEL = 200463;
constexpr std::uint32_t ROSE_TEXT_RANK_LABEL = 200464;
constexpr std::uint32_t ROSE_TEXT_LEVEL_LABEL = 200465;
constexpr std::uint32_t ROSE_TEXT_NOTE = 200466;
constexpr std::uint32_t ROSE_TEXT_RANKING_LABEL = 200467;
constexpr std::uint32_t ROSE_TEXT_TOP_LABEL = 200468;
constexpr std::uint32_t ROSE_TEXT_RANKING_OF = 200507;
constexpr std::uint32_t ROSE_TEXT_TOP_OF = 200508;
constexpr DWORD kRoseRow = 0xAC4A38;
// The summary's slots that hold the red and white roses received.
constexpr int ROSE_SLOT_RED = 1;
constexpr int ROSE_SLOT_WHITE = 2;

// Guards each use of m_nKind as an index into the three-entry tables. SetKind stores whatever it
// is given, so the check belongs at the point of use.
bool ValidRose(int nKind) {
    return nKind >= 0 && nKind < CDlgCorpsContributeList::ROSE_KINDS;
}

} // namespace

void CDlgCorpsContributeList::DoDataExchange() {
    DDX_Control(CONTRIBLIST_IDC_LIST, m_lstRows);
    DDX_Control(CONTRIBLIST_IDC_MENU, m_lstMenu);
    DDX_Control(CONTRIBLIST_IDC_MENU_BTN, m_btnMenu);
    BindEach(m_staHead, kRoseHeads);
    DDX_Control(CONTRIBLIST_IDC_VALUE_HEAD, m_staValueHead);
    DDX_Control(CONTRIBLIST_IDC_NAME_LABEL, m_staNameLabel);
    DDX_Control(CONTRIBLIST_IDC_NAME, m_staName);
    DDX_Control(CONTRIBLIST_IDC_RANK_LABEL, m_staRankLabel);
    DDX_Control(CONTRIBLIST_IDC_RANK, m_staRank);
    DDX_Control(CONTRIBLIST_IDC_LEVEL_LABEL, m_staLevelLabel);
    DDX_Control(CONTRIBLIST_IDC_LEVEL, m_staLevel);
    DDX_Control(CONTRIBLIST_IDC_COUNT_LABEL, m_staCountLabel);
    DDX_Control(CONTRIBLIST_IDC_COUNT, m_staCount);
    DDX_Control(CONTRIBLIST_IDC_NOTE, m_staNote);
    DDX_Control(CONTRIBLIST_IDC_RANKING_LABEL, m_staRankingLabel);
    DDX_Control(CONTRIBLIST_IDC_TOP_LABEL, m_staTopLabel);
    // The frame gets 0 for its close control. The close button is bound on its own below, because
    // its handler must also hide the legion window.
    BindFrame(m_frame, CONTRIBLIST_IDC_TITLE, CONTRIBLIST_IDC_HELP, 0);
    DDX_Control(CONTRIBLIST_IDC_IDLE, m_btnIdle);
    DDX_Control(CONTRIBLIST_IDC_CLOSE, m_btnClose);
}

void CDlgCorpsContributeList::MessageMap() {
    PushMsgMap(WM_COMMAND, CONTRIBLIST_IDC_MENU_BTN, [this] { OnMenuButton(); });
    // Closing the page closes the legion window with it. The page still hides itself when no
    // legion window was set.
    PushMsgMap(WM_COMMAND, CONTRIBLIST_IDC_CLOSE, [this] {
        if (m_pCorps != nullptr)
            m_pCorps->ShowDialog(0);
        ShowDialog(0);
    });
}

int CDlgCorpsContributeList::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_lstRows.SetFontColor(0xFFFFFF);
    m_lstRows.SetHighlightColor(0x0000FF);
    m_lstMenu.SetFontColor(0xFFFFFF);
    AddShown(m_lstRows, m_lstMenu, m_btnMenu, m_staValueHead, m_staNameLabel, m_staName,
             m_staRankLabel, m_staRank, m_staLevelLabel, m_staLevel, m_staCountLabel, m_staCount,
             m_staNote, m_staRankingLabel, m_staTopLabel, m_frame, m_btnIdle, m_btnClose,
             m_staHead);
    // The order of these additions defines the entry numbers OnMenuEntry decodes: three colours
    // first, then five contribution kinds. Reordering or inserting entries here means changing
    // that method too.
    for (std::uint32_t idText : kRoseMenuText)
        m_lstMenu.AddString(CHero::DataSetText(idText));
    for (std::uint32_t idText : kRoseContributionMenu)
        m_lstMenu.AddString(CHero::DataSetText(idText));
    // The menu starts closed; the menu button toggles it.
    contribmenu::Shut(m_lstMenu);
    return 1;
}

LRESULT CDlgCorpsContributeList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class handles the message first, so the menu helper looks at the list after the
    // message has taken effect. A result of zero or more is the entry chosen, and a negative one
    // means there is nothing to do.
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    const int nEntry = contribmenu::AfterMessage(m_lstMenu, msg, wParam);
    if (nEntry >= 0)
        OnMenuEntry(nEntry);
    return r;
}

// Asks for the colour held in m_nKind, so the kind must be set before the call. An invalid kind
// sends nothing.
void CDlgCorpsContributeList::Query() {
    if (ValidRose(m_nKind))
        g_objHero.QuerySynContribution(m_nKind);
}

// Works in two stages: the hero's own lines first, then the rows if the data held is for the
// chosen colour. Until then the old rows stay in place under the new quantity texts.
void CDlgCorpsContributeList::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible() || !ValidRose(m_nKind))
        return;
    const char* pszQuantity = CHero::DataSetText(kRoseQuantityText[m_nKind]);
    m_staNameLabel.SetWindowTextA(CHero::DataSetText(ROSE_TEXT_NAME_LABEL));
    m_staName.SetWindowTextA(g_objHero.GetName());
    m_staRankLabel.SetWindowTextA(CHero::DataSetText(ROSE_TEXT_RANK_LABEL));
    m_staRank.SetWindowTextA(g_objHero.GetSyndicateRankName());
    m_staLevelLabel.SetWindowTextA(CHero::DataSetText(ROSE_TEXT_LEVEL_LABEL));
    // Shared by the level text and by each row further down. snprintf cuts anything longer than
    // 127 characters.
    char sz[128];
    std::snprintf(sz, sizeof sz, "%d", static_cast<int>(g_objHero.GetLevel()));
    m_staLevel.SetWindowTextA(sz);
    m_staCountLabel.SetWindowTextA(pszQuantity);
    m_staValueHead.SetWindowTextA(pszQuantity);
    const CSynData& syn = g_objHero.GetSynData();
    const std::uint32_t dwCount = m_nKind == 0   ? syn.GetSlotValue(ROSE_SLOT_RED)
                                  : m_nKind == 1 ? syn.GetSlotValue(ROSE_SLOT_WHITE)
                                                 : 0;
    m_staCount.SetWindowTextA(GroupedSignedNumber(static_cast<int>(dwCount)).c_str());
    m_staNote.SetWindowTextA(CHero::DataSetText(ROSE_TEXT_NOTE));
    // These two labels are provisional. When the rows match the colour, both are overwritten at
    // the end of the method.
    m_staRankingLabel.SetWindowTextA(
        uibase::Formatted<256>(ROSE_TEXT_RANKING_LABEL, pszQuantity).c_str());
    m_staTopLabel.SetWindowTextA(uibase::Formatted<256>(ROSE_TEXT_TOP_LABEL, TOP).c_str());
    for (int i = 0; i < 3; ++i)
        m_staHead[i].SetWindowTextA(
            CHero::DataSetText(ROSE_TEXT_HEAD_FIRST + static_cast<unsigned>(i)));

    const CSynContribution& ranks = g_objHero.GetSynContribution();
    // The hero holds rose rows for one colour at a time, possibly one queried before the menu
    // choice changed. Without this check those rows would appear under the wrong heading.
    if (static_cast<std::int64_t>(ranks.GetRoseKind()) != m_nKind)
        return;
    m_lstRows.ResetContent();
    int nPlace = 1;
    for (const SSynContributionRow& row : ranks.GetRoseRows()) {
        // Places count from 1 in the order the rows are held; nothing is sorted here. The widths
        // are minimums that line up the columns, so a name longer than 15 characters pushes the
        // rest of its line to the right. Every row held is listed, as TOP only feeds the label.
        std::snprintf(sz, sizeof sz, "%-2d %-15s %-10s %u", nPlace++, row.szName,
                      GetSynRankTitle(row.nRank).c_str(), row.dwValue);
        m_lstRows.SetItemColor(m_lstRows.AddString(sz), kRoseRow);
    }
    m_staRankingLabel.SetWindowTextA(
        uibase::Formatted<256>(ROSE_TEXT_RANKING_OF, CHero::DataSetText(kRoseHeaderText[m_nKind]))
            .c_str());
    m_staTopLabel.SetWindowTextA(CHero::DataSetText(ROSE_TEXT_TOP_OF));
}

void CDlgCorpsContributeList::OnMenuButton() {
    contribmenu::Toggle(m_lstMenu);
}

// Splits the entry number by range. Entry 1 is below ROSE_KINDS and selects colour 1, while entry
// 4 gives 4 - 3 = 1 and opens contribution kind 1.
void CDlgCorpsContributeList::OnMenuEntry(int nEntry) {
    if (ValidRose(nEntry)) {
        m_nKind = nEntry;
        // Query reads m_nKind, so it has to follow the assignment. The rows are not touched here;
        // a later refresh replaces them.
        Query();
        m_lstMenu.ShowWindow(0);
        return;
    }
    const int nKind = nEntry - ROSE_KINDS;
    if (nKind < 0 || nKind >= CDlgCorpsContributeRank::KINDS)
        return;
    // The legion window is put on its base page before the ranking opens, since OpenKind hides the
    // legion window it was given.
    if (m_pCorps != nullptr)
        m_pCorps->OpenBasePage();
    if (m_pRank != nullptr)
        m_pRank->OpenKind(nKind);
}
