/*
 * Sends a task window's accept, claim and abandon requests to the hero's tracked tasks, scrolls a
 * task text and shows a reward's item pictures. Abandoning takes two steps: AskAbandon stores the
 * task id and opens the message box, and OnAnswer later sends the request from the stored id
 * unless OnHide dropped it in between. In the scroller, both ways of moving the text set its first
 * line, run the window's handler and end in Update. The pictures and their item types are parallel
 * arrays that Fill writes and ShowTip reads.
 */
#include "ui/quest/TaskActions.h"

#include "feature/TaskTrack.h"
#include "foundation/SafeFormat.h"
#include "gui/YvGui.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/UiBaseShared.h"
#include "ui/chat/TalkText.h"
#include "ui/quest/TaskRecord.h"

#include <algorithm>
#include <cstdio>

namespace quest {

namespace {

constexpr std::uint32_t kTextAbandon = 201715;

// The right and bottom edges count as outside, so a point on the border of two touching controls
// belongs to one of them.
bool IsOver(const CYvCtrl& ctrl, POINT pt) {
    RECT rc{};
    ctrl.GetWindowRect(rc);
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

} // namespace

// ---- The requests. ----

void CTaskActions::Accept(std::uint32_t idTask) {
    if (idTask != 0)
        Track().AcceptTask(idTask);
}

void CTaskActions::Claim(std::uint32_t idTask) {
    if (idTask != 0)
        Track().ClaimTaskReward(idTask);
}

bool CTaskActions::AskAbandon(const CRoleRecord* pRecord) {
    CDlgMessageBox* pBox = MainMsgBox();
    // Returning here leaves an earlier candidate as it was.
    if (pRecord == nullptr || pBox == nullptr)
        return false;
    // The name is an argument of the data set's format, never a format.
    char szText[256];
    SafeFormat(szText, uibase::Str(kTextAbandon), TaskName(*pRecord).c_str());
    // Stored before the box opens, so the answer finds its task whenever it comes.
    m_idAbandon = TaskIdOf(*pRecord);
    SMsgBoxParam param;
    param.nKind = MSGBOX_ABANDON;
    param.pszText = szText;
    // The answer comes back to the window that asked: the other task
    // window may be closed or hold a task of its own.
    param.nAnswerTo = m_nWindowId;
    pBox->ShowMsgBox(param);
    return true;
}

void CTaskActions::OnAnswer(int nKind, bool bOk) {
    // CTaskWindow passes on the answers of other questions too; they must not clear the candidate.
    if (nKind != MSGBOX_ABANDON)
        return;
    if (bOk && m_idAbandon != 0)
        Track().AbandonTask(m_idAbandon);
    m_idAbandon = 0;
}

void CTaskActions::OnHide() {
    // With the candidate at 0, an OK that still arrived would send nothing.
    m_idAbandon = 0;
    CloseMainMsgBox(MSGBOX_ABANDON);
}

bool CTaskActions::IsRewardWaiting(std::uint32_t idTask) {
    const CTaskTrack::STask* p = Track().FindTask(idTask);
    return p != nullptr && CTaskTrack::TaskState(*p) == 1 && !Track().IsTaskDone(idTask);
}

// ---- The text and its scrolling. ----

void CTaskTextScroll::Bind(CTalkText& text, CYvButton& up, CYvButton& down, CYvSlider& bar) {
    m_pText = &text;
    m_pUp = &up;
    m_pDown = &down;
    m_pBar = &bar;
    bar.SetRange(RANGE);
}

// With 30 rows and 12 visible the last top line is 18. A text that fits gives 0, which also keeps
// the clamp's bounds in order.
int CTaskTextScroll::MaxTop() const {
    return std::max(0, m_pText->GetRowCount() - m_pText->GetVisibleLineCount());
}

void CTaskTextScroll::Scroll(int nLines) {
    if (m_pText == nullptr)
        return;
    m_pText->SetFirstLine(std::clamp(m_pText->GetFirstLine() + nLines, 0, MaxTop()));
    if (m_fnScrolled)
        m_fnScrolled();
    Update();
}

bool CTaskTextScroll::OnScrollMessage(LPARAM lParam) {
    // Bind sets the four pointers together, so testing the bar covers the text as well.
    if (m_pBar == nullptr || lParam != reinterpret_cast<LPARAM>(m_pBar->GetSafeHwnd()))
        return false;
    const int nPos = std::clamp(m_pBar->GetPos(), 0, RANGE);
    m_pText->SetFirstLine(nPos * MaxTop() / RANGE);
    if (m_fnScrolled)
        m_fnScrolled();
    Update();
    return true;
}

void CTaskTextScroll::Update() {
    if (m_pText == nullptr)
        return;
    const int nLines = m_pText->GetRowCount();
    const int nVisible = m_pText->GetVisibleLineCount();
    const int nTop = m_pText->GetFirstLine();
    const bool bScroll = nLines > nVisible;
    m_pBar->ShowWindow(bScroll ? 5 : 0);
    m_pDown->EnableWindow(bScroll && nTop + nVisible < nLines);
    m_pUp->EnableWindow(bScroll && nTop > 0);
    // The divisor is held at 1 or more, since a text that just fills the control would divide by
    // zero.
    m_pBar->SetPos(nTop * RANGE / std::max(1, nLines - nVisible));
}

bool CTaskTextScroll::RepeatHeld(std::uint32_t dwNow, std::uint32_t nPeriodMs) {
    IYvGuiMgr* pGui = uibase::GuiMgr();
    // The unsigned difference survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (m_pText == nullptr || pGui == nullptr || !pGui->IsLeftButtonDown() ||
        dwNow - m_dwRepeatTime < nPeriodMs)
        return false;
    const POINT pt = pGui->GetCursorPos();
    if (m_pUp->IsWindowEnabled() && IsOver(*m_pUp, pt))
        Scroll(-1);
    else if (m_pDown->IsWindowEnabled() && IsOver(*m_pDown, pt))
        Scroll(1);
    else
        return false;
    m_dwRepeatTime = dwNow;
    return true;
}

// ---- The reward pictures. ----

void CTaskRewardPictures::Bind(CMyYvDialog& dlg, const unsigned (&ids)[COUNT]) {
    for (int i = 0; i < COUNT; ++i)
        dlg.DDX_Control(ids[i], m_img[static_cast<std::size_t>(i)]);
}

void CTaskRewardPictures::Add(CMyYvDialog& dlg) {
    for (CMyYvImage& img : m_img)
        dlg.AddCtrl(&img, true);
}

void CTaskRewardPictures::Clear() {
    for (CMyYvImage& img : m_img)
        img.ClearPicture();
    m_dwTypes.fill(0);
}

void CTaskRewardPictures::Fill(const std::string& strReward, bool bDataWord) {
    // A shorter reward must not leave the previous task's pictures in the later slots.
    Clear();
    std::size_t n = 0;
    for (const STaskEntry& e : CTaskTrack::ParseEntries(strReward.c_str(), STaskEntry::ITEM)) {
        if (n >= m_img.size())
            break;
        char sz[32];
        std::snprintf(sz, sizeof sz, "Item%u", e.idItemType);
        m_img[n].SetPicture(sz, bDataWord ? static_cast<int>(e.dwNumbers[0]) : 0, false);
        m_dwTypes[n] = e.idItemType;
        ++n;
    }
}

std::uint32_t CTaskRewardPictures::ShowTip() const {
    IYvGuiMgr* pGui = uibase::GuiMgr();
    if (pGui == nullptr)
        return 0;
    const POINT pt = pGui->GetCursorPos();
    for (std::size_t i = 0; i < m_img.size(); ++i) {
        const CMyYvImage& img = m_img[i];
        // Type 0 marks a slot that Fill left empty.
        if (m_dwTypes[i] == 0 || !img.IsWindowVisible() || !IsOver(img, pt))
            continue;
        RECT rc{};
        img.GetWindowRect(rc);
        CItemTipBuilder tip;
        tip.ShowItemTypeTip(m_dwTypes[i], rc.right, rc.bottom, nullptr, nullptr);
        return m_dwTypes[i];
    }
    return 0;
}

} // namespace quest
