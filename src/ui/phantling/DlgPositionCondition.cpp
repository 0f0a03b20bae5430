/*
 * Shows the condition lines of one position, page by page, reading them from the role data at each
 * fill. SetPosition chooses the position, and showing the window starts at its first page. Page
 * changes go through UpdatePageButtons before FillLines, because the first brings m_nPage into
 * range and the second uses it to find the lines.
 */
#include "ui/phantling/DlgPositionCondition.h"
#include "ui/base/PageText.h"
#include "ui/base/UiBaseShared.h"

#include "feature/PhantlingAppoint.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::uint32_t COND_TEXT_TITLE = 160380;
constexpr unsigned kConditionLineIds[CDlgPositionCondition::LINES] = {
    3831, 3832, 3833, 3834, 3835, 3838, 3839, 3840, 3841, 3842, 3843, 3844, 3845, 3846, 3847};

const CRoleRecord* CondLineRecord(int nPosition, int nLine) {
    IRoleData* pEx = RoleDataExQuery();
    return pEx != nullptr ? pEx->GetRecord(ROLETABLE_POSITION_CONDITION,
                                           RoleKey(static_cast<std::uint32_t>(nPosition),
                                                   static_cast<std::uint32_t>(nLine)))
                          : nullptr;
}

} // namespace

int CDlgPositionCondition::GetLineCount(int nPosition) {
    if (nPosition <= 0)
        return 0;
    int n = 0;
    while (n < static_cast<int>(POSITION_CONDITION_LINES) &&
           CondLineRecord(nPosition, n) != nullptr)
        ++n;
    return n;
}

void CDlgPositionCondition::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, 0, IDC_CLOSE);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_HELP, m_btnHelp);
    for (int k = 0; k < LINES; ++k)
        DDX_Control(kConditionLineIds[k], m_lines[static_cast<std::size_t>(k)]);
}

void CDlgPositionCondition::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPage(-1); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnPage(1); });
}

int CDlgPositionCondition::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staPage, m_btnPrev, m_btnNext, m_btnHelp, m_lines);
    return 1;
}

// While the window is hidden this only stores the position; OnShown does the filling.
void CDlgPositionCondition::SetPosition(int nPosition) {
    if (nPosition == m_nPosition) {
        ShowDialog(0);
        return;
    }
    m_nPosition = nPosition;
    m_nPage = 0;
    if (IsWindowVisible())
        Fill();
}

void CDlgPositionCondition::OnShown() {
    m_nPage = 0;
    Fill();
}

void CDlgPositionCondition::OnHidden() {
    // Forgetting the position lets the same button open the window again; otherwise SetPosition
    // would take it as a request to hide.
    m_nPosition = 0;
}

void CDlgPositionCondition::Fill() {
    const std::string name = CPhantlingAppoint::GetPositionName(m_nPosition);
    if (!name.empty()) {
        uibase::SetFormatted<512>(m_frame.Title(), COND_TEXT_TITLE, name.c_str());
    }
    UpdatePageButtons();
    FillLines();
}

void CDlgPositionCondition::UpdatePageButtons() {
    // The index of the last page: 15 lines give 14 / 15 = 0, 16 lines give 15 / 15 = 1. The max
    // keeps an empty list at 0.
    const int nLast = std::max(GetLineCount(m_nPosition) - 1, 0) / LINES;
    if (nLast == 0) {
        m_btnPrev.ShowWindow(0);
        m_btnNext.ShowWindow(0);
        m_staPage.ShowWindow(0);
        return;
    }
    m_btnPrev.ShowWindow(5);
    m_btnNext.ShowWindow(5);
    m_staPage.ShowWindow(5);
    m_nPage = std::clamp(m_nPage, 0, nLast);
    uibase::EnablePageButtons(m_btnPrev, m_btnNext, m_nPage, nLast + 1);
    uibase::WritePageText(m_staPage, m_nPage, nLast + 1);
}

void CDlgPositionCondition::FillLines() {
    const int nCount = GetLineCount(m_nPosition);
    for (int k = 0; k < LINES; ++k) {
        const int i = m_nPage * LINES + k;
        CMyYvStatic& line = m_lines[static_cast<std::size_t>(k)];
        if (i >= nCount) {
            line.SetWindowTextA("");
        } else if (const CRoleRecord* p = CondLineRecord(m_nPosition, i)) {
            line.SetWindowTextA(p->Text(0, POSITION_TEXT_SIZE).c_str());
        }
    }
}

void CDlgPositionCondition::OnPage(int nStep) {
    // May step past either end; UpdatePageButtons clamps it.
    m_nPage += nStep < 0 ? -1 : 1;
    UpdatePageButtons();
    FillLines();
}
