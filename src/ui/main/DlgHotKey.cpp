/*
 * Edits g_anHotKey, where a category is the row, an action is the column and each cell holds one
 * packed key combination or -1 for none. While the dialog is visible, Show polls the hot-key
 * control each time it runs and keeps a new combination as the candidate in m_wKey, m_wModifier
 * and m_strCandidate. Clicks on the two lists reach WindowProc, which refreshes the actions and
 * the binding text. The table itself changes only in OnChange, which stores the candidate, and in
 * OnDelete, which writes -1.
 */
#include "ui/main/DlgHotKey.h"

#include "dataset/GameDataSet.h"
#include "foundation/HotKeyTable.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "ui/base/CaptionedButtons.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

namespace {

// Category texts have consecutive ids from here, so row 2 shows text 10302.
constexpr std::uint32_t TEXT_FIRST_CATEGORY = 10300;
constexpr std::uint32_t TEXT_NO_BINDING = 10075;
constexpr std::uint32_t TEXT_PRESS_KEYS = 10434;
constexpr std::uint32_t TEXT_ALREADY_BOUND = 10340;
constexpr DWORD LIST_COLOUR = 0xffffff;
constexpr DWORD CANDIDATE_COLOUR = 0xffffffff;
constexpr int CANDIDATE_X = 246;
constexpr int CANDIDATE_Y = 126;
// A key pressed without a modifier is taken with CTRL.
constexpr std::uint16_t DEFAULT_MODIFIER = 2;
// A table cell packs modifier * 100 + key: CTRL (2) with A (65) is 265, and 265 / 100 and 265 %
// 100 give 2 and 65 back. The split works only for key codes below 100.
constexpr int MODIFIER_FACTOR = 100;

// Each category's action texts (a category is a row of the table); an
// action's row in the list is its column.
constexpr std::uint32_t kActions0[] = {10306, 10307, 10308, 10309, 10310,
                                       10311, 10312, 10313, 10314, 10315};
constexpr std::uint32_t kActions1[] = {10316, 10317, 10318};
constexpr std::uint32_t kActions2[] = {10319, 10320};
// Position, not id, picks the column: 10344 sits in column 4. Inserting a text before it would
// shift the later actions onto other cells of the table.
constexpr std::uint32_t kActions3[] = {10321, 10322, 10323, 10324, 10344, 10359};
constexpr std::uint32_t kActions4[] = {10325, 10326, 10327, 10328, 10329, 10368, 10369};
constexpr std::uint32_t kActions5[] = {10330, 10331, 10332, 10374};
constexpr std::span<const std::uint32_t> kActions[HOTKEY_ROWS] = {
    kActions0, kActions1, kActions2, kActions3, kActions4, kActions5,
};
// This row is the longest, with ten entries, so checking it covers the others. If another row
// outgrows it, the check has to move there.
static_assert(std::size(kActions0) <= HOTKEY_COLUMNS);

// Supplies both the control ids for m_btn in DoDataExchange and the captions in OnInitDialog,
// which keeps each button paired with its text. Its seven rows match the size of m_btn.
constexpr uibase::SCaptionedButton kHotKeyButtons[] = {
    {CDlgHotKey::IDC_DELETE, "Delete"},
    {CDlgHotKey::IDC_CLOSE, "Close"},
    {CDlgHotKey::IDC_X, "C"},
    {CDlgHotKey::IDC_RESTORE, "Restore"},
    {CDlgHotKey::IDC_CHANGE, "Change"},
    {CDlgHotKey::IDC_HELP, "H"},
    {CDlgHotKey::IDC_TRIGGER, "Trigger"},
};

// The modifier is a sum of bits, SHIFT 1, CTRL 2 and ALT 4, so 5 reads as SHIFT + ALT. Zero gives
// an empty prefix.
const char* ModifierPrefix(int nModifier) {
    switch (nModifier) {
    case 1:
        return "SHIFT + ";
    case 2:
        return "CTRL + ";
    case 3:
        return "CTRL + SHIFT + ";
    case 4:
        return "ALT + ";
    case 5:
        return "SHIFT + ALT + ";
    case 6:
        return "CTRL + ALT + ";
    default:
        return "";
    }
}

} // namespace

std::string HotKeyText(int nModifier, int nVirtualKey) {
    std::string text = ModifierPrefix(nModifier);
    // A key outside this range adds nothing, so the text is then the prefix alone.
    if (nVirtualKey >= '0' && nVirtualKey <= 'Z')
        text += static_cast<char>(nVirtualKey);
    return text;
}

void CDlgHotKey::DoDataExchange() {
    DDX_Control(IDC_HOTKEY, m_ctrlHotKey);
    DDX_Control(IDC_BINDING, m_staBinding);
    DDX_Control(IDC_CATEGORIES, m_lstCategories);
    DDX_Control(IDC_ACTIONS, m_lstActions);
    BindEach(m_btn, uibase::CaptionedIds<decltype(m_btn)>(kHotKeyButtons));
}

void CDlgHotKey::MessageMap() {
    MapCloseButton(IDC_X);
    MapCloseButton(IDC_CLOSE);
    PushMsgMap(WM_COMMAND, IDC_CHANGE, [this] { OnChange(); });
    PushMsgMap(WM_COMMAND, IDC_RESTORE, [this] { OnRestore(); });
    PushMsgMap(WM_COMMAND, IDC_DELETE, [this] { OnDelete(); });
    PushMsgMap(WM_COMMAND, IDC_TRIGGER, [this] { OnTrigger(); });
    MapHelpButton(IDC_HELP);
}

int CDlgHotKey::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // The lists are filled once; a repeated call would append every category again.
    if (!FirstInit())
        return 1;
    AddShown(m_ctrlHotKey, m_staBinding, m_lstCategories, m_lstActions);
    AddCaptioned(m_btn, kHotKeyButtons);
    for (CMyYvList* pList : {&m_lstCategories, &m_lstActions})
        pList->SetFontColor(LIST_COLOUR);
    for (int i = 0; i < HOTKEY_ROWS; ++i)
        m_lstCategories.AddString(uibase::Str(TEXT_FIRST_CATEGORY + static_cast<std::uint32_t>(i)));
    FillActions(0);
    return 1;
}

void CDlgHotKey::FillActions(int nCategory) {
    m_lstActions.ResetContent();
    if (nCategory < 0 || nCategory >= HOTKEY_ROWS)
        return;
    for (std::uint32_t id : kActions[nCategory])
        m_lstActions.AddString(uibase::Str(id));
}

// A negative selection counts as row 0, which agrees with the FillActions(0) of the first init and
// keeps the result usable as a table index.
int CDlgHotKey::GetCategory() const {
    return std::max(0, m_lstCategories.GetCurSel());
}

int CDlgHotKey::GetAction() const {
    return std::max(0, m_lstActions.GetCurSel());
}

void CDlgHotKey::TakeHotKeyControl() {
    std::uint16_t wKey = 0;
    std::uint16_t wModifier = 0;
    m_ctrlHotKey.GetHotKey(wKey, wModifier);
    // An unchanged combination stops here, so a prompt that a list choice or a delete put in
    // m_strCandidate stays on screen until other keys are pressed.
    if (wKey == m_wKey && wModifier == m_wModifier)
        return;
    if (wModifier == 0) {
        wModifier = DEFAULT_MODIFIER;
        // The control keeps what the candidate took, so the same key is
        // not taken again next frame.
        m_ctrlHotKey.SetHotKey(wKey, wModifier);
    }
    m_wKey = wKey;
    m_wModifier = wModifier;
    m_strCandidate = HotKeyText(m_wModifier, m_wKey);
}

int CDlgHotKey::Show() {
    const int nShown = CMyYvDialog::Show();
    if (!IsWindowVisible())
        return nShown;
    // Runs after the base class has drawn, so the candidate lands on top of the dialog, at an
    // offset from its current corner.
    TakeHotKeyControl();
    RECT rc{};
    GetWindowRect(rc);
    CMyBitmap::ShowString(rc.left + CANDIDATE_X, rc.top + CANDIDATE_Y, CANDIDATE_COLOUR,
                          m_strCandidate.c_str());
    return nShown;
}

void CDlgHotKey::OnShown() {
    m_staBinding.SetWindowTextA("");
    OnTrigger();
}

LRESULT CDlgHotKey::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The coordinates are widened as signed 16-bit values, so a negative one stays negative. A
    // press on a list's empty area yields no item and changes nothing, and every message still
    // goes on to the base class.
    if (msg == WM_LBUTTONDOWN) {
        // The dialog hears a press after the list under it took its row.
        const POINT pt{static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                       static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
        if (m_lstCategories.PtInWindow(pt) && m_lstCategories.ItemFromPoint(pt) >= 0)
            OnCategoryChosen();
        else if (m_lstActions.PtInWindow(pt) && m_lstActions.ItemFromPoint(pt) >= 0)
            OnActionChosen(m_lstActions.GetCurSel());
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgHotKey::OnCategoryChosen() {
    FillActions(GetCategory());
    // Refilling replaced the rows, so the first action is selected and its binding shown, keeping
    // list and text in step.
    m_lstActions.SetCurSel(0);
    OnActionChosen(0);
}

void CDlgHotKey::OnActionChosen(int nRow) {
    const int nCategory = GetCategory();
    if (nRow < 0 || nRow >= HOTKEY_COLUMNS)
        return;
    const int nCode = g_anHotKey[nCategory][nRow];
    // -1 has to be caught before the split, since it is no packed code.
    if (nCode == -1)
        m_staBinding.SetWindowTextA(uibase::Str(TEXT_NO_BINDING));
    else
        m_staBinding.SetWindowTextA(
            HotKeyText(nCode / MODIFIER_FACTOR, nCode % MODIFIER_FACTOR).c_str());
    m_strCandidate = uibase::Str(TEXT_PRESS_KEYS);
    OnTrigger();
}

// Gives the control the keyboard, which a click on a list may have taken. An existing candidate
// text is kept.
void CDlgHotKey::OnTrigger() {
    m_ctrlHotKey.SetFocus();
    if (m_strCandidate.empty())
        m_strCandidate = uibase::Str(TEXT_PRESS_KEYS);
}

void CDlgHotKey::OnChange() {
    if (m_wKey == 0 || m_wModifier == 0)
        return;
    const int nCode = m_wKey + m_wModifier * MODIFIER_FACTOR;
    // The search covers the whole table, so a combination can belong to one action only. Choosing
    // the one the selected action already has brings the notice too.
    for (const auto& row : g_anHotKey)
        if (std::find(std::begin(row), std::end(row), nCode) != std::end(row)) {
            ShowMainMsgBox(MSGBOX_NOTICE, uibase::Str(TEXT_ALREADY_BOUND));
            return;
        }
    g_anHotKey[GetCategory()][GetAction()] = nCode;
    m_staBinding.SetWindowTextA(m_strCandidate.c_str());
}

void CDlgHotKey::OnRestore() {
    // The binding text is empty after opening until an action is chosen or a cell is written; the
    // candidate then stays as it is.
    if (!m_staBinding.GetWindowText().empty())
        m_strCandidate = m_staBinding.GetWindowText();
}

void CDlgHotKey::OnDelete() {
    g_anHotKey[GetCategory()][GetAction()] = -1;
    m_staBinding.SetWindowTextA(uibase::Str(TEXT_NO_BINDING));
    m_strCandidate = uibase::Str(TEXT_PRESS_KEYS);
}
