/*
 * Lists the titled players with place, rank picture and name, from the records held in the hero's
 * CNobility. Showing the window sends the query, and Refresh rebuilds the rows from whatever
 * records are held at that time. The more button closes this list and the donation window and
 * opens the merit ranking.
 */
#include "ui/social/DlgNobleMini.h"

#include "feature/Nobility.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

#include <cstdio>

namespace {

enum : unsigned {
    NOBLEMINI_IDC_TITLE = 3869,
    NOBLEMINI_IDC_HELP = 3870,
    NOBLEMINI_IDC_CLOSE = 3871,
    NOBLEMINI_IDC_MORE = 3872,
    NOBLEMINI_IDC_LIST = 3873,
};

// One width for each column: place, rank picture, name. The array's size also sets the column
// count, and the cell colour loop in Refresh counts on three.
constexpr int kMiniColumnWidths[] = {20, 60, 80};
constexpr int kMiniRowHeight = 22;
constexpr DWORD kMiniListFont = 0xAC4A38;
constexpr char kMiniControlAni[] = "ani/Control.Ani";

} // namespace

void CDlgNobleMini::DoDataExchange() {
    BindFrame(m_frame, NOBLEMINI_IDC_TITLE, NOBLEMINI_IDC_HELP, NOBLEMINI_IDC_CLOSE);
    DDX_Control(NOBLEMINI_IDC_LIST, m_lstNames);
    DDX_Control(NOBLEMINI_IDC_MORE, m_btnMore);
}

void CDlgNobleMini::MessageMap() {
    PushMsgMap(WM_COMMAND, NOBLEMINI_IDC_MORE, [this] { OnMore(); });
}

int CDlgNobleMini::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_lstNames, m_btnMore);
    SetIgnoreRClose(true);
    m_lstNames.SetFontColor(kMiniListFont);
    m_lstNames.SetColumnCount(static_cast<int>(std::size(kMiniColumnWidths)));
    for (int i = 0; i < static_cast<int>(std::size(kMiniColumnWidths)); ++i)
        m_lstNames.SetColumnWidth(i, kMiniColumnWidths[i]);
    m_lstNames.SetItemHeight(kMiniRowHeight);
    return 1;
}

void CDlgNobleMini::OnShown() {
    g_objHero.GetNobility().QueryList();
}

void CDlgNobleMini::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // Rows are rebuilt from nothing, so repeated refreshes do not pile up entries.
    m_lstNames.ClearRows();
    const auto& names = g_objHero.GetNobility().GetNameRecords();
    m_lstNames.AddRows(static_cast<int>(names.size()));
    for (int row = 0; row < static_cast<int>(names.size()); ++row) {
        const SNobilityNameRecord& r = names[static_cast<std::size_t>(row)];
        char sz[16];
        // The place is simply the record's position plus one, so the order of the records is the
        // ranking shown.
        std::snprintf(sz, sizeof sz, "%d", row + 1);
        m_lstNames.SetCellText(row, 0, sz);
        // The record's first byte is the sex, its second the rank.
        m_lstNames.SetCellPicture(row, 1, CNobility::GetRankPicture(r.ucSecond, r.ucFirst),
                                  kMiniControlAni);
        m_lstNames.SetCellText(row, 2, r.szName);
        for (int col = 0; col < 3; ++col)
            m_lstNames.SetCellColor(row, col, kCellColour);
    }
}

void CDlgNobleMini::OnMore() {
    // This list goes first: the donation window's OnHidden hides its mini window only if that is
    // still visible, and so has nothing left to do for it. Either pointer may be null, and its
    // step is then skipped.
    ShowDialog(0);
    if (m_pDonate != nullptr && m_pDonate->IsWindowVisible())
        m_pDonate->ShowDialog(0);
    if (m_pMerit != nullptr)
        m_pMerit->ShowDialog(5);
}
