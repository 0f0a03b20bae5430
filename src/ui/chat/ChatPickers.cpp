/*
 * Turns clicks in the chat bar's small windows into a name row, an emotion index, a hero action or
 * a channel code. The name, emotion and channel windows post the choice to another window, while
 * the action window makes the hero act at once. The emotion and action windows share a base that
 * counts cells in the game data and splits them into pages; each then draws and hit-tests its
 * cells with matching row, column and gap arithmetic. OnInitDialog works out that gap, so it has
 * to run before either.
 */
#include "ui/chat/ChatPickers.h"

#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Each id is paired with the m_btn entry of the same index, so the list must stay as long as that
// array.
constexpr unsigned kPickerButtons[] = {PICKER_IDC_HELP, PICKER_IDC_CLOSE, PICKER_IDC_PREV,
                                       PICKER_IDC_NEXT};
// A data set holds far fewer; the bound keeps a broken set from a long count.
constexpr int kEmotionsAtMost = 1000;

} // namespace

// ---- the saved names ----

void CDlgChatDropList::DoDataExchange() {
    DDX_Control(IDC_LIST, m_lstNames);
}

int CDlgChatDropList::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit()) {
        AddCtrl(&m_lstNames);
    }
    m_lstNames.SetFontColor(CHATDROP_NAME_COLOUR);
    FillList();
    return 1;
}

// Rebuilds the rows in the order of m_names, which keeps row n showing m_names[n]; RemoveSavedName
// and FindSavedName rely on that match.
void CDlgChatDropList::FillList() {
    m_lstNames.ResetContent();
    for (const std::string& name : m_names) {
        const int row = m_lstNames.AddString(name.c_str());
        m_lstNames.SetItemColor(row, CHATDROP_NAME_COLOUR);
    }
}

void CDlgChatDropList::AddSavedName(const char* pszName) {
    if (pszName == nullptr || *pszName == '\0' || FindSavedName(pszName) >= 0)
        return;
    m_names.emplace_back(pszName);
    const int row = m_lstNames.AddString(pszName);
    m_lstNames.SetItemColor(row, CHATDROP_NAME_COLOUR);
}

void CDlgChatDropList::RemoveSavedName(int nRow) {
    if (nRow < 0 || nRow >= static_cast<int>(m_names.size()))
        return;
    m_names.erase(m_names.begin() + nRow);
    FillList();
}

int CDlgChatDropList::FindSavedName(const std::string& name) const {
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    return it == m_names.end() ? -1 : static_cast<int>(it - m_names.begin());
}

void CDlgChatDropList::SetSavedNames(const std::vector<std::string>& names) {
    // The argument must not be the vector GetSavedNames returns, because this clear would empty it
    // before the loop reads it. Going through AddSavedName drops empty and repeated names.
    m_names.clear();
    m_lstNames.ResetContent();
    for (const std::string& name : names)
        AddSavedName(name.c_str());
}

std::string CDlgChatDropList::GetRowText(int nRow) const {
    std::string text;
    if (m_lstNames.GetText(nRow, text) < 0)
        text.clear();
    return text;
}

LRESULT CDlgChatDropList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN && m_lstNames.PtInWindow(PointFromLParam(lParam))) {
        const int nRow = m_lstNames.GetCurSel();
        CYvBaseWindow* pInput = GetOwner();
        if (nRow >= 0 && pInput != nullptr)
            pInput->PostMessageA(CHATINPUT_MSG_NAME_ROW, 1, nRow);
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

// ---- pages ----

void CPickerPages::Count(int nTotal) {
    // Clamped at both ends: with 70 cells and 32 to a page, the page starting at 64 holds min(32,
    // 6) = 6, and a start beyond the total gives 0, not a negative count.
    m_nCount = std::max(0, std::min(m_nPage, nTotal - m_nFirst));
}

void CPickerPages::Reset(int nTotal) {
    m_nFirst = 0;
    Count(nTotal);
}

void CPickerPages::Recount(int nTotal) {
    if (m_nFirst >= nTotal)
        m_nFirst = 0;
    Count(nTotal);
}

bool CPickerPages::Previous(int nTotal) {
    if (m_nFirst <= 0)
        return false;
    m_nFirst = std::max(0, m_nFirst - m_nPage);
    Count(nTotal);
    return true;
}

bool CPickerPages::Next(int nTotal) {
    // The >= refuses an empty last page: with 64 cells and 32 to a page, 32 + 32 reaches 64, so
    // the second page is the last.
    if (m_nFirst + m_nPage >= nTotal)
        return false;
    m_nFirst += m_nPage;
    Count(nTotal);
    return true;
}

// ---- emotions ----

int CDlgEmotionPicker::GetEmotionAmount() {
    // Probes ICON0, ICON1 and so on until one is missing, so the sections must run without a gap:
    // ICON0 to ICON9 plus ICON11 count as 10.
    int n = 0;
    char szSection[32];
    while (n < kEmotionsAtMost) {
        std::snprintf(szSection, sizeof szSection, "ICON%d", n);
        if (GameDataSetQuery()->GetDataAni(EMOTION_ICON_FILE, szSection) == nullptr)
            break;
        ++n;
    }
    return n;
}

void CPagedPicker::DoDataExchange() {
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        DDX_Control(kPickerButtons[i], m_btn[i]);
}

void CPagedPicker::MessageMap() {
    MapCloseButton(PICKER_IDC_CLOSE);
    PushMsgMap(WM_COMMAND, PICKER_IDC_PREV, [this] { OnPrevious(); });
    PushMsgMap(WM_COMMAND, PICKER_IDC_NEXT, [this] { OnNext(); });
}

int CPagedPicker::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit()) {
        AddShown(m_btn);
    }
    RECT rc{};
    GetWindowRect(rc);
    // An emotion window 320 wide gives (40 - 20) * 0.5 = 10, hence a cell step of 2 * 10 + 20 = 40
    // and eight cells across. A very narrow window would give a negative gap without the floor.
    m_nGap = std::max(0, GapFor(rc.right - rc.left));
    m_pages.Reset(Amount());
    return 1;
}

void CPagedPicker::OnShown() {
    m_pages.Recount(Amount());
}

int CPagedPicker::Show() {
    const int nShown = CMyYvDialog::Show();
    if (nShown == 0)
        return nShown;
    RECT rc{};
    GetWindowRect(rc);
    DrawPage(rc);
    return nShown;
}

LRESULT CPagedPicker::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) {
        const POINT pt = PointFromLParam(lParam);
        // A press on a button is left to the base class; otherwise it would also pick the cell
        // beneath.
        if (CtrlFromPoint(pt) == nullptr)
            OnPress(pt);
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgEmotionPicker::MessageMap() {
    MapHelpButton(PICKER_IDC_HELP);
    CPagedPicker::MessageMap();
}

void CDlgEmotionPicker::OnHidden() {
    // SetPickOwner has to be called again before the next pick, or OnPress drops the choice.
    m_pOwner = nullptr;
}

void CDlgEmotionPicker::DrawPage(const RECT& rc) {
    const DWORD now = GetTickCount();
    char szSection[32];
    for (int i = 0; i < m_pages.GetCount(); ++i) {
        std::snprintf(szSection, sizeof szSection, "ICON%d", m_pages.GetFirst() + i);
        CAni* pAni = GameDataSetQuery()->GetDataAni(EMOTION_ICON_FILE, szSection);
        if (pAni == nullptr || pAni->GetFrameAmount() <= 0)
            continue;
        // Each frame stays for 300 ms: at tick 1500 a four-frame picture shows frame 5 % 4 = 1.
        // Pictures without frames were skipped above, which avoids dividing by zero.
        const int nFrame =
            static_cast<int>((now / 300) % static_cast<DWORD>(pAni->GetFrameAmount()));
        if (CMyPicture* pFrame = pAni->GetFrame(nFrame))
            pFrame->Show(rc.left + m_nGap + (i % EMOTION_ROW) * (2 * m_nGap + 20),
                         rc.top + (i / EMOTION_ROW) * PICKER_ROW_HEIGHT);
    }
}

void CDlgEmotionPicker::OnPress(POINT pt) {
    RECT rc{};
    GetWindowRect(rc);
    // Integer division rounds towards zero, so a point just left of or above the window would
    // otherwise land in column or row 0.
    if (pt.x < rc.left || pt.y < rc.top)
        return;
    // With a gap of 10, an offset of (85, 25) gives column 85 / 40 = 2 and row 25 / 20 = 1, so
    // cell 2 + 8 = 10; on the page starting at 32 the owner receives 42.
    const int nCell =
        (pt.x - rc.left) / (2 * m_nGap + 20) + ((pt.y - rc.top) / PICKER_ROW_HEIGHT) * EMOTION_ROW;
    if (nCell >= m_pages.GetCount() || m_pOwner == nullptr)
        return;
    m_pOwner->PostMessageA(WM_MAINCMD, 5006, m_pages.GetFirst() + nCell);
}

// ---- actions ----

int CDlgActionPicker::GetActionAmount() {
    return RoleDataQuery()->GetRecordAmount(ROLETABLE_CHAT_ACTION);
}

void CDlgActionPicker::DrawPage(const RECT& rc) {
    for (int i = 0; i < m_pages.GetCount(); ++i) {
        const CRoleRecord* pRecord =
            RoleDataQuery()->GetRecordByIndex(ROLETABLE_CHAT_ACTION, m_pages.GetFirst() + i);
        if (pRecord == nullptr)
            continue;
        const std::string name = pRecord->Text(0, ACTION_NAME_BYTES);
        CMyBitmap::ShowString(rc.left + (i % ACTION_ROW) * (m_nGap + 20) * 2 + m_nGap + 5,
                              rc.top + (i / ACTION_ROW) * PICKER_ROW_HEIGHT + 5, ACTION_NAME_COLOUR,
                              name.c_str(), nullptr, 0, 0, RENDER_TEXT_SIMPLE, 0xff000000);
    }
}

void CDlgActionPicker::OnPress(POINT pt) {
    RECT rc{};
    GetWindowRect(rc);
    if (pt.x - rc.left < 6 || pt.y - rc.top < 6)
        return;
    // The step 2 * m_nGap + 40 equals the (m_nGap + 20) * 2 used in DrawPage; change both together
    // or presses pick the wrong name.
    const int nCell =
        (pt.x - rc.left) / (2 * m_nGap + 40) + ((pt.y - rc.top) / PICKER_ROW_HEIGHT) * ACTION_ROW;
    if (nCell >= m_pages.GetCount())
        return;
    const CRoleRecord* pRecord =
        RoleDataQuery()->GetRecordByIndex(ROLETABLE_CHAT_ACTION, m_pages.GetFirst() + nCell);
    if (pRecord != nullptr)
        g_objHero.DoAction(pRecord->I32(ACTION_CODE_OFFSET), nullptr, false);
}

// ---- channels ----

void CDlgChatChannel::DoDataExchange() {
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        DDX_Control(kChatChannelButtons[i].nCtrlId, m_btn[i]);
}

void CDlgChatChannel::MessageMap() {
    for (const SChatChannelButton& row : kChatChannelButtons) {
        // Copied so that each handler keeps its own code after the loop has moved on.
        const int nCode = row.nCode;
        PushMsgMap(WM_COMMAND, row.nCtrlId, [this, nCode] { OnChannel(nCode); });
    }
}

int CDlgChatChannel::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit()) {
        AddCaptioned(m_btn, kChatChannelButtons);
    }
    return 1;
}

void CDlgChatChannel::OnChannel(int nCode) {
    if (m_pOwner != nullptr)
        m_pOwner->PostMessageA(WM_MAINCMD, 5000, nCode);
    ShowDialog(0);
}
