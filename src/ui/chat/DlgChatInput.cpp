/*
 * Runs the chat input bar, from the typed line to the hero's talk calls. A press of Send or the
 * Return key goes through OnSend, which checks and masks the line, to SendText, which takes out
 * slash commands and shortcuts and holds the sending interval, and then to SendOnChannel, which
 * picks the talk call. A sent line is put in the history and its channel and target among the
 * recent targets, both of which the user can step through. The pickers, the drag of an item or
 * Phantling and other windows feed the same two edits, and one link record on the hero goes with
 * the line.
 */
#include "ui/chat/DlgChatInput.h"

#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/SendMsgInformation.h"
#include "feature/WorldChatCooldown.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/gametext/GameText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/chat/ChatPickers.h"
#include "ui/chat/DialogLookup.h"
#include "ui/chat/VentickSink.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "window/KeyFilter.h"
#include "window/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace uibase;

namespace {

// The channel table: code, picture of button 1094, talk channel (0: none).
struct SChannelRow {
    int nCode;
    const char* pszPicture;
    int nTalkChannel;
};
constexpr SChannelRow kChannels[] = {
    {CHATCODE_PUBLIC, "ChatChannelPublicBtn", 2000},
    {CHATCODE_PRIVATE, "ChatChannelPrivateBtn", 2001},
    {CHATCODE_TEAM, "ChatChannelTeamBtn", 2003},
    {CHATCODE_FACTION, "ChatChannelFactionBtn", 2004},
    {CHATCODE_FRIEND, "ChatChannelFriendBtn", 2009},
    {CHATCODE_TEACHER, "ChatChannelTeacherBtn", 0},
    {CHATCODE_PIGEON, "ChatChannelPigeonBtn", 0},
    {CHATCODE_SPOUSE, "ChatChannelFereBtn", 2015},
    {CHATCODE_FAMILY, "ChatChannefamilyBtn", 2006},
    {CHATCODE_WORLD, "Chat_worldBtn", 2210},
};

// Returns null for a code without a row, so a caller must test the result unless its code is known
// to be in the table.
const SChannelRow* FindChannel(int nCode) {
    for (const SChannelRow& row : kChannels)
        if (row.nCode == nCode)
            return &row;
    return nullptr;
}

// The one-line shortcuts "//x ": the letter and the code or talk channel
// the line goes on. F and S name talk channels that have no sending rule.
struct SShortcut {
    char cLetter;
    int nCode;
};
constexpr SShortcut kShortcuts[] = {{'B', CHATCODE_FACTION},
                                    {'C', CHATCODE_PUBLIC},
                                    {'M', CHATCODE_PRIVATE},
                                    {'T', CHATCODE_TEAM},
                                    {'F', 2015},
                                    {'S', 2016}};

constexpr std::uint32_t TEXTID_PIGEON_HINT = 250193;
constexpr std::uint32_t TEXTID_PIGEON_TIP = 250211;
constexpr std::uint32_t TEXTID_WHISPER_NOTICE = 250056;
constexpr std::uint32_t TEXTID_NO_FAMILY = 200358;
constexpr std::uint32_t TEXTID_TOO_FAST = 10044;
constexpr std::uint32_t TEXTID_PHANTLING_STARS = 251065;
constexpr std::uint32_t TEXTID_WORLD_NO_PHANTLING = 160487;
constexpr std::uint32_t TEXTID_WORLD_STEP = 160488;
constexpr std::uint32_t TEXTID_WORLD_TOP = 160489;
constexpr std::uint32_t TEXTID_WORLD_CARD_NO_PHANTLING = 160492;
constexpr std::uint32_t TEXTID_WORLD_CARD_STEP = 160493;
constexpr std::uint32_t TEXTID_WORLD_CARD_TOP = 160494;
// The saved-name button: its pictures and tips, the bytes a saved name
// keeps and the bytes of it that a typed target is matched against; box
// kind 7 asks before a saved name goes.
constexpr const char* kSavedNameAdd = "Chat_Object_Add";
constexpr const char* kSavedNameDel = "Chat_Object_Del";
constexpr std::uint32_t TEXTID_SAVED_NAME_ADD = 110039;
constexpr std::uint32_t TEXTID_SAVED_NAME_DEL = 110040;
constexpr std::size_t kSavedNameBytes = 32;
constexpr std::size_t kSavedNameShown = 15;
constexpr int MSGBOX_FORGET_SAVED_NAME = 7;
constexpr int CARD_WORLD_LOW_LEVEL = 50009;
constexpr int CARD_WORLD_NOTICE = 50010;
constexpr int PIGEON_LEVEL = 50;
constexpr std::uint32_t TRAINING_MAP_INTERVAL_DEFAULT = 500;
constexpr std::size_t NEWS_TITLE_MAX = 18;
constexpr std::size_t NEWS_LINE_MAX = 499;
// Drag sources that make links in the line.
constexpr int DRAG_SRC_BAG = 4;
constexpr int DRAG_SRC_PHANTLING = 29;
// The chat-extension icon kinds a sent line quiets.
constexpr int SINK_KIND_PRIVATE = 0;
constexpr int SINK_KIND_TEAM = 1;
constexpr int CHAT_PANEL_SWITCH = 100;
constexpr std::uint32_t LINK_COLOUR = 0xfffc06ff;

const char* InputText(std::uint32_t id) {
    return GameDataSetQuery()->GetStr(id);
}

// Collects the hero's own objects, leaving out empty slots. The list does not own them, so it
// should not be kept beyond the call that uses it.
std::vector<const CPhantling*> HeroPhantlings() {
    std::vector<const CPhantling*> out;
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i))
            out.push_back(p);
    return out;
}

void QuietSinkIcon(const char* pszName, int nKind) {
    VentickSink().SetBlink(pszName, nKind, false);
}

} // namespace

LRESULT CChatInputEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvEdit::WindowProc(msg, wParam, lParam);
    // Acts on the key's release, after the base edit has handled it. A held key repeats WM_KEYDOWN
    // but is released once, so holding Return sends one line.
    if (msg == WM_KEYUP && m_pOwner != nullptr &&
        (wParam == VK_RETURN || wParam == VK_UP || wParam == VK_DOWN))
        m_pOwner->OnEditKey(static_cast<int>(wParam));
    return r;
}

CDlgChatInput::CDlgChatInput() : CMyYvDialog(IDD) {}

void CDlgChatInput::DoDataExchange() {
    DDX_Control(CHATINPUT_IDC_LINE, m_edtLine);
    DDX_Control(CHATINPUT_IDC_TARGET, m_edtTarget);
    DDX_Control(CHATINPUT_IDC_CHANNEL, m_btnChannel);
    DDX_Control(CHATINPUT_IDC_SEND, m_btnSend);
    DDX_Control(CHATINPUT_IDC_SAVE_NAME, m_btnSaveName);
    DDX_Control(CHATINPUT_IDC_NAME_LIST, m_btnNameList);
    DDX_Control(CHATINPUT_IDC_PICKERS, m_btnPickers);
    DDX_Control(CHATINPUT_IDC_CLEAR, m_btnClear);
    DDX_Control(CHATINPUT_IDC_BUTTON_BAR, m_btnButtonBar);
    DDX_Control(CHATINPUT_IDC_OUTSIDE, m_btnOutside);
    DDX_Control(CHATINPUT_IDC_VIEW, m_btnView);
    DDX_Control(CHATINPUT_IDC_CLEAR_OLD, m_btnClearOld);
    DDX_Control(CHATINPUT_IDC_LOG, m_btnLog);
}

void CDlgChatInput::MessageMap() {
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_SEND, [this] { OnSend(); });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_CHANNEL, [this] { ToggleChannelPicker(); });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_NAME_LIST, [this] { ToggleDropList(); });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_PICKERS, [this] { TogglePickers(); });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_SAVE_NAME, [this] { OnSavedNameButton(); });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_CLEAR, [] { g_objChatMsgList.ClearLines(); });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_CLEAR_OLD, [] { g_objChatMsgList.ClearLines(); });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_BUTTON_BAR, [] {
        // 5 and 0 are the Windows values SW_SHOW and SW_HIDE, so each press turns the bar to its
        // other state.
        if (CYvDialog* pBar = dialoglookup::Find(IDD_CDlgChatButtons))
            pBar->ShowWindow(pBar->IsWindowVisible() ? 0 : 5);
    });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_OUTSIDE, [] {
        const HWND hMain = g_hMainDlgWnd.load();
        if (hMain != nullptr)
            ::PostMessageA(hMain, WM_CHATPANEL, static_cast<WPARAM>(CHAT_PANEL_SWITCH), 0);
    });
    PushMsgMap(WM_COMMAND, CHATINPUT_IDC_VIEW, [] {
        CYvDialog* pView = dialoglookup::Find(IDD_CDlgEquipView);
        // A visible view window is closed directly; otherwise the main dialog is asked to let the
        // user pick a player.
        if (pView != nullptr && pView->IsWindowVisible())
            pView->ShowWindow(0);
        else
            PostCmdToMainWnd(UICMD_TOGGLE_PLAYER_PICK, 1);
    });
}

int CDlgChatInput::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // Registered again on each game entry: the controls are added once.
    if (!FirstInit())
        return 1;
    AddShown(m_edtLine, m_edtTarget, m_btnChannel, m_btnSend, m_btnSaveName, m_btnNameList,
             m_btnPickers, m_btnClear, m_btnButtonBar, m_btnOutside, m_btnView, m_btnClearOld,
             m_btnLog);
    // Both edits report to this dialog, so Return sends and the arrow keys step through the
    // history from the target edit as well.
    m_edtLine.SetKeyOwner(this);
    m_edtTarget.SetKeyOwner(this);
    m_edtLine.SetLimitText(CHATINPUT_LINE_MAX);
    // "中文": names of the Chinese data set are shorter.
    const bool bChinese =
        std::strcmp(GameDataSetQuery()->GetLanguageName(), "\xd6\xd0\xce\xc4") == 0;
    m_edtTarget.SetLimitText(bChinese ? 15 : 31);
    m_edtLine.SetFontColor(CHATINPUT_LINE_COLOUR);
    m_edtTarget.SetFontColor(CHATINPUT_LINE_COLOUR);
    m_btnView.ShowWindow(0);
    m_btnClearOld.ShowWindow(0);
    m_btnClearOld.EnableWindow(false);
    m_btnLog.ShowWindow(0);
    m_btnLog.EnableWindow(false);
    // The starting state is set after the controls are added and limited. A later game entry
    // returns before this, so this method then leaves the channel and both texts alone.
    SetChannel(CHATCODE_PUBLIC);
    m_edtLine.SetWindowTextA("");
    SetTargetText("");
    return 1;
}

void CDlgChatInput::OnShown() {
    // Typed keys go to the top window: the bar stays on top of the chat.
    BringWindowToTop();
    m_edtLine.SetFocus();
}

void CDlgChatInput::OnHidden() {
    // Focus is given up only if one of the bar's own edits has it, so hiding the bar takes it from
    // no other window.
    LoseEditFocus();
    if (CYvDialog* pChannels = dialoglookup::Find(CDlgChatChannel::IDD))
        pChannels->ShowWindow(0);
    // The button's add or remove waits for the next change of the target.
    m_nSavedNameMode = SAVEDNAME_NONE;
}

// ---- the pickers ----

namespace {

// The picker's bottom on the top of the window below it, the picker's own
// left and size kept.
void PlaceAbove(CYvDialog& below, CYvDialog& picker) {
    RECT rcBelow{};
    RECT rc{};
    below.GetWindowRect(rcBelow);
    picker.GetWindowRect(rc);
    const int h = rc.bottom - rc.top;
    // With the lower window's top at 500 and a picker 120 high, the picker's top is 380. With that
    // top at 80 the result would be -40 and is raised to 0, so the picker overlaps the lower
    // window instead of leaving the screen.
    picker.MoveWindow(rc.left, std::max(0, static_cast<int>(rcBelow.top) - h), rc.right - rc.left,
                      h);
}

void ShowBeside(CYvDialog& bar, CYvDialog& picker, bool bShow) {
    if (bShow) {
        PlaceAbove(bar, picker);
        picker.ShowWindow(5);
        picker.BringWindowToTop();
    } else {
        picker.ShowWindow(0);
    }
}

// Shows the picker above the bar, or hides it when shown; `own` first makes
// the bar the window the picker answers.
template <class Picker, class Own> void TogglePicker(CYvDialog& bar, Own own) {
    Picker* pPicker = dialoglookup::Find<Picker>();
    if (pPicker == nullptr)
        return;
    // The owner is set before the picker shows, so a pick made in it reaches this bar even if
    // another window used the picker last. It is set on hiding too, which does no harm to the
    // toggle.
    own(*pPicker);
    ShowBeside(bar, *pPicker, !pPicker->IsWindowVisible());
}

} // namespace

void CDlgChatInput::ToggleChannelPicker() {
    TogglePicker<CDlgChatChannel>(*this, [this](CDlgChatChannel& p) { p.SetPickOwner(this); });
}

void CDlgChatInput::ToggleDropList() {
    TogglePicker<CDlgChatDropList>(*this, [this](CDlgChatDropList& p) { p.SetOwner(this); });
}

void CDlgChatInput::TogglePickers() {
    CDlgEmotionPicker* pEmotions = dialoglookup::Find<CDlgEmotionPicker>();
    CDlgActionPicker* pActions = dialoglookup::Find<CDlgActionPicker>();
    // The two pickers open and close as a pair, so nothing happens unless both exist.
    if (pEmotions == nullptr || pActions == nullptr)
        return;
    const bool bShown = pEmotions->IsWindowVisible() || pActions->IsWindowVisible();
    // They close only if they were open for this bar. If they served another window, the same
    // press brings them over here instead.
    if (bShown && pEmotions->GetPickOwner() == this) {
        pEmotions->ShowWindow(0);
        pActions->ShowWindow(0);
        return;
    }
    // Shown for another window: it comes back for this one.
    if (pEmotions->IsWindowVisible())
        pEmotions->ShowWindow(0);
    ShowBeside(*this, *pActions, true);
    ShowBeside(*this, *pEmotions, true);
    // Emotions above the actions.
    PlaceAbove(*pActions, *pEmotions);
    pEmotions->SetPickOwner(this);
}

void CDlgChatInput::OnSavedNameButton() {
    CDlgChatDropList* pList = dialoglookup::Find<CDlgChatDropList>();
    if (pList == nullptr)
        return;
    if (m_nSavedNameMode == SAVEDNAME_ADD) {
        const std::string target = GetTargetText();
        // The saved name is cut to 32 bytes at a character boundary, so a two-byte character is
        // not split.
        pList->AddSavedName(
            target.substr(0, DbcsFitLength(target.c_str(), target.size(), kSavedNameBytes))
                .c_str());
        m_edtTarget.SetFontColor(CHAT_COLOUR_RED);
        m_edtTarget.SetFocus();
        m_btnSaveName.SetBackGroundAni(kSavedNameAdd);
        m_btnSaveName.SetTipShow(InputText(TEXTID_SAVED_NAME_ADD));
        // With the mode cleared, a second press does not add the same name again; OnTargetChanged
        // sets the mode anew when the target changes.
        m_nSavedNameMode = SAVEDNAME_NONE;
    } else if (m_nSavedNameMode == SAVEDNAME_DELETE) {
        // Nothing is removed yet: the name goes when OnMsgBoxAnswer gets a yes, and
        // m_nSavedNameRow holds its row until then.
        PostMainDlgCmd(UICMD_ASK_CHAT_CLEAR, 0);
    }
}

void CDlgChatInput::OnTargetChanged() {
    const std::string target = GetTargetText();
    const CDlgChatDropList* pList = dialoglookup::Find<CDlgChatDropList>();
    const std::vector<std::string> none;
    const std::vector<std::string>& names = pList != nullptr ? pList->GetSavedNames() : none;
    int nRow = -1;
    for (std::size_t i = 0; !target.empty() && i < names.size() && nRow < 0; ++i) {
        const std::string& name = names[i];
        // The saved name is cut to its first 15 bytes before the comparison: one of 20 single-byte
        // characters is found when the target holds its first 15. The first match wins, and an
        // empty target matches none.
        if (target == name.substr(0, DbcsFitLength(name.c_str(), name.size(), kSavedNameShown)))
            nRow = static_cast<int>(i);
    }
    if (nRow >= 0) {
        m_btnSaveName.SetBackGroundAni(kSavedNameDel);
        m_btnSaveName.SetTipShow(InputText(TEXTID_SAVED_NAME_DEL));
        m_edtTarget.SetFontColor(CHAT_COLOUR_RED);
        m_nSavedNameMode = SAVEDNAME_DELETE;
        // DeleteSavedName removes by this row, so it has to come from the same list order that is
        // searched here.
        m_nSavedNameRow = nRow;
        return;
    }
    m_btnSaveName.SetBackGroundAni(kSavedNameAdd);
    m_btnSaveName.SetTipShow(InputText(TEXTID_SAVED_NAME_ADD));
    m_edtTarget.SetFontColor(CHATINPUT_LINE_COLOUR);
    // The button can add only when there is a name to add and the list has room; in the other
    // cases a press does nothing.
    m_nSavedNameMode = target.empty()                                        ? SAVEDNAME_NONE
                       : static_cast<int>(names.size()) < CHATDROP_NAMES_MAX ? SAVEDNAME_ADD
                                                                             : SAVEDNAME_NONE;
}

void CDlgChatInput::DeleteSavedName() {
    if (CDlgChatDropList* pList = dialoglookup::Find<CDlgChatDropList>())
        pList->RemoveSavedName(m_nSavedNameRow);
    // The row is void once its name is gone. Emptying the target next runs OnTargetChanged, which
    // gives the button back its add picture and clears the mode.
    m_nSavedNameRow = -1;
    SetTargetText("");
    m_edtTarget.SetFocus();
}

void CDlgChatInput::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    // The base class sees each answer first; here only a yes to the saved-name question counts.
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (nKind == MSGBOX_FORGET_SAVED_NAME && bOk)
        DeleteSavedName();
}

bool CDlgChatInput::FocusEdit() {
    if (!IsWindowVisible())
        return false;
    BringWindowToTop();
    m_edtLine.SetFocus();
    // The pigeon hint is a prompt, not the user's words, so it is removed as soon as the edit is
    // entered.
    if (m_edtLine.GetWindowText() == InputText(TEXTID_PIGEON_HINT))
        m_edtLine.SetWindowTextA("");
    return true;
}

void CDlgChatInput::LoseEditFocus() {
    if (m_edtLine.HasFocus() || m_edtTarget.HasFocus())
        GuiMgr()->SetFocusWnd(nullptr);
}

void CDlgChatInput::SetLineText(const char* pszText) {
    m_edtLine.SetWindowTextA(pszText);
    const int n = static_cast<int>(m_edtLine.GetWindowText().size());
    // The caret goes behind the last character, so typing continues the text that was put in.
    m_edtLine.SetSel(n, n);
}

void CDlgChatInput::SetTargetText(const char* pszText) {
    m_edtTarget.SetWindowTextA(pszText);
    const int n = static_cast<int>(m_edtTarget.GetWindowText().size());
    m_edtTarget.SetSel(n, n);
    // Setting the text from code must update the saved-name button as typing does; typed changes
    // reach OnTargetChanged through WindowProc.
    OnTargetChanged();
}

// ---- channels ----

void CDlgChatInput::SetChannel(int nCode) {
    // The code is stored even if it has no row in the table; the button then keeps its former
    // picture.
    m_nChannel = nCode;
    if (const SChannelRow* row = FindChannel(nCode))
        m_btnChannel.SetBackGroundAni(row->pszPicture);
    if (nCode == CHATCODE_PIGEON) {
        SetLineText(InputText(TEXTID_PIGEON_HINT));
        m_btnChannel.SetCursorTitle(InputText(TEXTID_PIGEON_TIP));
        // The channel stays chosen below the level: this only brings up the question, and
        // SendOnChannel tests the level again before it publishes.
        if (g_objHero.GetLevel() < PIGEON_LEVEL)
            PostCmdToMainWnd(UICMD_ASK_38, 0);
        return;
    }
    // An untouched hint goes when the channel changes, as it would otherwise be sent as chat. Text
    // the user typed stays.
    if (m_edtLine.GetWindowText() == InputText(TEXTID_PIGEON_HINT))
        SetLineText("");
    m_btnChannel.SetCursorTitle("");
}

void CDlgChatInput::SelectChannel(int nCode) {
    // Posted, not called: WindowProc takes the message later and runs SetChannel, so a picker can
    // finish its own work first.
    PostMessageA(WM_MAINCMD, static_cast<WPARAM>(CHATINPUT_MSG_CHANNEL), nCode);
}

void CDlgChatInput::CycleChannel(int nDirection) {
    // The cycle closes between public and spouse: back from public gives spouse, forward from
    // spouse gives public. Friend and teacher are joined by name in both directions, and the other
    // codes step by one. A direction that is neither back nor forward changes nothing.
    int n = m_nChannel;
    if (nDirection == CHATINPUT_BACK) {
        if (n == CHATCODE_PUBLIC)
            n = CHATCODE_SPOUSE;
        else if (n == CHATCODE_TEACHER)
            n = CHATCODE_FRIEND;
        else
            --n;
    } else if (nDirection == CHATINPUT_FORWARD) {
        // Past the last code (world) the cycle starts again at public.
        if (n == CHATCODE_FRIEND)
            n = CHATCODE_TEACHER;
        else if (n == CHATCODE_SPOUSE || n >= CHATCODE_WORLD)
            n = CHATCODE_PUBLIC;
        else
            ++n;
    } else {
        return;
    }
    SetChannel(n);
}

void CDlgChatInput::SetWhisperTarget(const char* pszName) {
    if (pszName == nullptr || *pszName == '\0')
        return;
    // Only the target is filled in; the channel stays as chosen, and the notice tells the user
    // whose name was taken.
    SetTargetText(pszName);
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, InputText(TEXTID_WHISPER_NOTICE), pszName);
}

void CDlgChatInput::SetTargetRole(const CRole* pRole) {
    if (pRole != nullptr)
        SetTargetText(pRole->GetName());
}

// ---- recent targets ----

void CDlgChatInput::AppendRecent(int nChannel, const char* pszName) {
    if (m_nRecentCount == CHATINPUT_RECENT_MAX) {
        // A full list moves down by one place, which drops the oldest entry, and the new one takes
        // the last place. So the entries run from oldest to newest.
        std::move(m_recent.begin() + 1, m_recent.end(), m_recent.begin());
        --m_nRecentCount;
    }
    SRecent& entry = m_recent[static_cast<std::size_t>(m_nRecentCount)];
    entry = SRecent{};
    entry.nChannel = nChannel;
    VornStrCopy(entry.szName, pszName, sizeof entry.szName);
    ++m_nRecentCount;
}

void CDlgChatInput::AddRecentTarget() {
    const std::string target = m_edtTarget.GetWindowText();
    // This is the channel chosen on the bar; a shortcut that sent one line elsewhere does not
    // enter the list.
    const int nCode = m_nChannel;
    if (!target.empty() &&
        (nCode == CHATCODE_PUBLIC || nCode == CHATCODE_PRIVATE || nCode == CHATCODE_FRIEND)) {
        // Kept cut to 15 bytes, never half a character.
        char szName[16] = {};
        // The buffer starts as zeros and at most 15 of its 16 bytes are copied, so it is always
        // terminated.
        std::memcpy(szName, target.data(), DbcsFitLength(target.c_str(), target.size(), 15));
        // A pair of channel and name already listed keeps its place. The same name on another
        // channel is a separate entry.
        for (int i = 0; i < m_nRecentCount; ++i)
            if (m_recent[static_cast<std::size_t>(i)].nChannel == nCode &&
                std::strcmp(m_recent[static_cast<std::size_t>(i)].szName, szName) == 0)
                return;
        AppendRecent(nCode, szName);
        return;
    }
    // Without a target, or on a channel that takes none here, the channel gets an entry only if it
    // has none yet.
    for (int i = 0; i < m_nRecentCount; ++i)
        if (m_recent[static_cast<std::size_t>(i)].nChannel == nCode)
            return;
    AppendRecent(nCode, "");
}

void CDlgChatInput::CycleRecentTarget(int nDirection) {
    if (m_nRecentCount == 0)
        return;
    // The cursor wraps at both ends: of 3 entries, back from 0 gives 2 and forward from 2 gives 0.
    if (nDirection == CHATINPUT_BACK)
        m_nRecentCursor = m_nRecentCursor <= 0 ? m_nRecentCount - 1 : m_nRecentCursor - 1;
    else if (nDirection == CHATINPUT_FORWARD)
        m_nRecentCursor = m_nRecentCursor >= m_nRecentCount - 1 ? 0 : m_nRecentCursor + 1;
    else
        return;
    const SRecent& entry = m_recent[static_cast<std::size_t>(m_nRecentCursor)];
    SetChannel(entry.nChannel);
    SetTargetText(entry.szName);
}

// ---- history ----

void CDlgChatInput::AddHistory(const char* pszText) {
    if (pszText == nullptr)
        return;
    // The text is copied before the erase, so a caller may pass an entry of this very history,
    // whose storage the erase can overwrite or free.
    const std::string text = pszText;
    // An older equal line is taken out first, so a repeated line moves to the front instead of
    // appearing twice. Index 0 is the newest.
    m_history.erase(std::remove(m_history.begin(), m_history.end(), text), m_history.end());
    m_history.push_front(text);
    if (m_history.size() > static_cast<std::size_t>(CHATINPUT_HISTORY_MAX))
        m_history.pop_back();
}

const char* CDlgChatInput::GetHistoryEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetHistoryCount())
        return nullptr;
    // The pointer belongs to the entry: use it before the history changes.
    return m_history[static_cast<std::size_t>(nIndex)].c_str();
}

void CDlgChatInput::HistoryUp() {
    // A recalled line does not carry the link armed for the line it replaces, so the link is
    // disarmed even if the index cannot move.
    if (CSendMsgInformation* pLink = g_objHero.GetSendMsgInformation())
        pLink->m_bArmed = 0;
    if (m_nHistoryIndex <= 0)
        return;
    // Up steps towards the newest line at index 0, the opposite of HistoryDown.
    --m_nHistoryIndex;
    if (const char* psz = GetHistoryEntry(m_nHistoryIndex))
        SetLineText(psz);
}

void CDlgChatInput::HistoryDown() {
    if (CSendMsgInformation* pLink = g_objHero.GetSendMsgInformation())
        pLink->m_bArmed = 0;
    const int count = GetHistoryCount();
    const char* pszFound = nullptr;
    if (m_nHistoryIndex < count) {
        pszFound = GetHistoryEntry(m_nHistoryIndex);
        // Down shows the entry at the index and then moves on. With lines c, b, a from new to old,
        // the presses show c, b and a, and the index stops at 2. If c is already in the edit at
        // index 0, it is passed over, so the press shows b instead of seeming to do nothing.
        if (m_nHistoryIndex == 0 && pszFound != nullptr && GetLineText() == pszFound) {
            ++m_nHistoryIndex;
            pszFound = GetHistoryEntry(m_nHistoryIndex);
        }
    }
    if (pszFound != nullptr)
        SetLineText(pszFound);
    if (m_nHistoryIndex < count - 1)
        ++m_nHistoryIndex;
}

void CDlgChatInput::OnEditKey(int vk) {
    if (!IsWindowVisible())
        return;
    if (vk == VK_RETURN)
        OnSend();
    else if (vk == VK_UP)
        HistoryUp();
    else if (vk == VK_DOWN)
        HistoryDown();
}

// ---- sending ----

std::uint32_t CDlgChatInput::GetSendInterval() {
    // Milliseconds between two lines. Outside a training map it is a flat 500; inside one the wait
    // falls as the level rises, each bound belonging to the next step: level 9 waits 30000, level
    // 10 waits 20000, and 100 or more waits 1000.
    if (!g_objHero.IsInTrainingMap())
        return TRAINING_MAP_INTERVAL_DEFAULT;
    const std::uint32_t level = g_objHero.GetLevel();
    if (level < 1)
        return 500;
    if (level < 10)
        return 30000;
    if (level < 30)
        return 20000;
    if (level < 60)
        return 10000;
    if (level < 80)
        return 5000;
    if (level < 100)
        return 3000;
    return 1000;
}

void CDlgChatInput::OnSend() {
    // Tested before the line is read, so the text stays in the edit and can go out on another
    // channel.
    if (m_nChannel == CHATCODE_FAMILY && g_objHero.GetFamilyId() == 0) {
        g_objChatMsgList.AddMsg(InputText(TEXTID_NO_FAMILY), CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    char szLine[1024] = {};
    VornStrCopy(szLine, m_edtLine.GetWindowText().c_str(), sizeof szLine);
    // Nothing typed, nothing said: a blank line would go out as an empty
    // talk on the channel.
    if (std::strspn(szLine, " \t") == std::strlen(szLine)) {
        m_edtLine.SetFocus();
        return;
    }
    char szTarget[32] = {};
    VornStrCopy(szTarget, m_edtTarget.GetWindowText().c_str(), sizeof szTarget);
    // A whisper to oneself ends here without a word, and the line stays in the edit.
    if (m_nChannel == CHATCODE_PRIVATE && std::strcmp(szTarget, g_objHero.GetName()) == 0)
        return;
    // Masked in the local buffer, so the sent line, the history and a line put back after a
    // refusal all hold the masked text.
    MaskForbiddenWords(szLine);
    SendText(szLine, 0);
}

void CDlgChatInput::RefuseLine(const char* pszText) {
    // The line goes back into the edit: nothing was sent.
    SetLineText(pszText);
    g_objChatMsgList.AddMsg(InputText(TEXTID_CHATINPUT_NOT_SENT), CHAT_CHANNEL_SYSTEM);
}

void CDlgChatInput::SendText(const char* pszText, int nExtra) {
    if (pszText == nullptr || !IsWindowVisible()) {
        PostCmdToMainWnd(UICMD_INTERFACE_NOTIFY_3, 0);
        return;
    }
    // Copied before the edit is emptied, so the text outlives the buffer it came from.
    const std::string text = pszText;
    SetLineText("");
    m_edtLine.SetFocus();
    // A command that was handled ends here: it does not count for the interval and enters neither
    // the history nor the recent targets.
    if (ParseSlashCommand(text.c_str()))
        return;

    int nCode = m_nChannel;
    const char* pszWords = text.c_str();
    // For "//t hello" the letter becomes T, the line goes to the team and the words start at
    // offset 4, "hello". An unknown letter leaves the whole text on the chosen channel. The
    // shortcut holds for this line alone, as m_nChannel is not changed.
    if (text.size() >= 4 && text[0] == '/' && text[1] == '/' && text[3] == ' ') {
        // The cast matters for bytes above 127: toupper is undefined for the negative values that
        // a signed char would give.
        const char cLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[2])));
        for (const SShortcut& s : kShortcuts)
            if (s.cLetter == cLetter) {
                nCode = s.nCode;
                pszWords = text.c_str() + 4;
                break;
            }
    }

    // Lines on a channel without a sending rule are refused before they
    // count as sent: they stay in the edit.
    if (nCode == CHATCODE_TEACHER || nCode == 2015 || nCode == 2016) {
        // The whole text goes back, shortcut included, so the user can edit it and try again.
        RefuseLine(text.c_str());
        return;
    }

    const std::uint32_t now = timeGetTime();
    // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFF00 to 0x100
    // it gives 512. A gap equal to the interval is still too short.
    if (now - m_dwLastSend <= GetSendInterval()) {
        g_objChatMsgList.AddMsg(InputText(TEXTID_TOO_FAST), CHAT_CHANNEL_SYSTEM);
        return;
    }
    m_dwLastSend = now;

    SendOnChannel(nCode, pszWords, m_edtTarget.GetWindowText(), nExtra);
    AddRecentTarget();
    // The history keeps the words without their shortcut, and resetting the index makes the next
    // Down key start at the newest line.
    AddHistory(pszWords);
    m_nHistoryIndex = 0;
}

void CDlgChatInput::SendOnChannel(int nCode, const char* pszText, const std::string& target,
                                  int nExtra) {
    const bool bNews = nExtra != 0;
    // An empty target speaks to the channel at large, a name addresses that role; the rest of the
    // call is the same for both.
    auto ToTarget = [&](int nTalk) {
        if (target.empty())
            g_objHero.TalkTo(nullptr, pszText, "", CHATINPUT_LINE_COLOUR, nTalk, 0, bNews);
        else
            g_objHero.Talk(target.c_str(), pszText, "", CHATINPUT_LINE_COLOUR, nTalk, 0, bNews);
    };
    switch (nCode) {
    case CHATCODE_PUBLIC:
    case CHATCODE_FACTION:
    case CHATCODE_FRIEND:
    case CHATCODE_FAMILY:
        // No null test is needed: each of these four codes has a row with a talk channel in the
        // table.
        ToTarget(FindChannel(nCode)->nTalkChannel);
        break;
    case CHATCODE_PRIVATE:
        // A whisper needs a name; without one, ToTarget would address nobody in particular, so no
        // talk call is made.
        if (target.empty())
            break;
        ToTarget(2001);
        QuietSinkIcon(target.c_str(), SINK_KIND_PRIVATE);
        break;
    case CHATCODE_TEAM:
        ToTarget(2003);
        QuietSinkIcon("", SINK_KIND_TEAM);
        break;
    case CHATCODE_PIGEON:
        if (g_objHero.GetLevel() >= PIGEON_LEVEL) {
            // The text is stored on the hero before the question is posted, so it is there when
            // the main dialog handles the command.
            g_objHero.SetPublishText(pszText);
            PostCmdToMainWnd(UICMD_ASK_55, 0);
        } else {
            PostCmdToMainWnd(UICMD_ASK_38, 0);
        }
        break;
    case CHATCODE_SPOUSE:
        // The typed target plays no part on this channel.
        g_objHero.TalkTo(nullptr, pszText, "", CHATINPUT_LINE_COLOUR, 2015, 0, bNews);
        break;
    case CHATCODE_WORLD:
        SendWorld(pszText, nExtra);
        break;
    default:
        break;
    }
}

void CDlgChatInput::SendWorld(const char* pszText, int nExtra) {
    CCardManager* pCards = g_objHero.GetCardManager();
    if (static_cast<int>(g_objHero.GetLevel()) < WORLDCHAT_MIN_LEVEL) {
        // Below the level the only answer is a card, and without a card manager there is none.
        if (pCards != nullptr)
            pCards->AddCard(CARD_WORLD_LOW_LEVEL);
        return;
    }
    CWorldChatCooldown& cooldown = g_objHero.GetWorldChatCooldown();
    const std::vector<const CPhantling*> phantlings = HeroPhantlings();
    // Whether the wait is over depends on both the hero's level and the Phantlings collected
    // above.
    if (cooldown.CanSend(static_cast<int>(g_objHero.GetLevel()), phantlings)) {
        g_objHero.TalkTo(nullptr, pszText, "", CHATINPUT_LINE_COLOUR, CHAT_CHANNEL_WORLD, 0,
                         nExtra != 0);
        // The wait starts anew only here, so a refused attempt does not lengthen it.
        cooldown.MarkSent();
        return;
    }
    char szNotice[CHAT_MSG_FORMAT_SIZE] = {};
    char szCard[CHAT_MSG_FORMAT_SIZE] = {};
    // From here on the line is refused, and the text explains the wait in one of three ways: no
    // Phantling to shorten it, a further step that the best one can reach, or no step left.
    const CPhantling* pBest = CWorldChatCooldown::GetBestPhantling(phantlings);
    SWorldChatStep step;
    if (pBest == nullptr) {
        // The notice names the Phantling that shortens the wait: its type's
        // line gives the name (without it the notice names none).
        const char* pszRecord = GetPhantlingTypeName(WORLDCHAT_PHANTLING_TYPE);
        if (pszRecord == nullptr) {
            RoleDataExQuery()->NeedRecord(ROLETABLE_PHANTLING_TYPE, WORLDCHAT_PHANTLING_TYPE,
                                          "phantlingtype", "CDlgChatInput");
            pszRecord = "";
        }
        SafeFormat(szNotice, InputText(TEXTID_WORLD_NO_PHANTLING), pszText, pszRecord);
        SafeFormat(szCard, InputText(TEXTID_WORLD_CARD_NO_PHANTLING), pszRecord);
    } else if (cooldown.GetNextStep(phantlings, step)) {
        const int nLevel = step.usLevel;
        // The step's wait is in milliseconds and the text shows whole seconds: 90000 becomes 90.
        const unsigned nWait = step.dwWait / 1000;
        SafeFormat(szNotice, InputText(TEXTID_WORLD_STEP), pszText, pBest->GetShownName(), nLevel,
                   nWait);
        SafeFormat(szCard, InputText(TEXTID_WORLD_CARD_STEP), pBest->GetShownName(), nLevel, nWait);
    } else {
        // A hundred points of score make one star, and the rest is dropped: 1250 gives 12.
        const unsigned nStars = pBest->GetScore() / 100;
        SafeFormat(szNotice, InputText(TEXTID_WORLD_TOP), pszText, pBest->GetShownName(), nStars);
        SafeFormat(szCard, InputText(TEXTID_WORLD_CARD_TOP), pBest->GetShownName());
    }
    // The notice joins the hero's own chat lines under the world channel and contains the refused
    // words; no world talk call is made on this path.
    g_objChatMsgList.AddTalk(g_objHero.GetName(), InputText(TEXTID_CHAT_EVERYBODY), "", szNotice,
                             CHATINPUT_LINE_COLOUR, 0, CHAT_CHANNEL_WORLD, GetClockHhmm());
    // Over the hero's head, added to what it says.
    g_objHero.SayHello(szNotice, 1);
    if (pCards != nullptr && szCard[0] != '\0')
        pCards->AddTextCard(CARD_WORLD_NOTICE, szCard);
}

void CDlgChatInput::SendNewsLink(const char* pszTitle, const char* pszUrl) {
    if (pszTitle == nullptr || *pszTitle == '\0' || pszUrl == nullptr || *pszUrl == '\0' ||
        !IsWindowVisible())
        return;
    std::string title = pszTitle;
    if (title.size() > NEWS_TITLE_MAX) {
        // The title is cut at a character boundary within 18 bytes, and the dots come on top, so
        // at most 21 bytes remain.
        title.resize(DbcsFitLength(pszTitle, title.size(), NEWS_TITLE_MAX));
        title += "...";
    }
    // This path does not pass through OnSend, so the family test is made here too.
    if (m_nChannel == CHATCODE_FAMILY && g_objHero.GetFamilyId() == 0) {
        g_objChatMsgList.AddMsg(InputText(TEXTID_NO_FAMILY), CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    char szLine[NEWS_LINE_MAX + 1] = {};
    std::snprintf(szLine, sizeof szLine, "@news=%s @url=%s", title.c_str(), pszUrl);
    // The 1 marks the line as news; SendOnChannel turns it into the flag of the talk call.
    SendText(szLine, 1);
}

// ---- emotions and links ----

bool CDlgChatInput::InsertEmotion(int n) {
    if (n < 0)
        return false;
    if (m_nChannel == CHATCODE_PIGEON && GetLineText() == InputText(TEXTID_PIGEON_HINT))
        SetLineText("");
    const std::string line = GetLineText();
    // A code needs three bytes, so a line without that room is left unchanged and the caller gets
    // false.
    if (static_cast<int>(line.size()) + 3 > CHATINPUT_LINE_MAX)
        return false;
    char szCode[16];
    // Numbers below 10 get a leading zero, so 5 becomes "#05".
    std::snprintf(szCode, sizeof szCode, n < 10 ? "#0%d" : "#%d", n);
    int start = 0, end = 0;
    m_edtLine.GetSel(start, end);
    // The code goes in at the start of the selection and the selected text stays. In "abcd" with
    // the caret at 2, emotion 5 gives "ab#05cd" and the caret moves to 5. The clamp keeps the
    // position inside the line.
    start = std::clamp(std::min(start, end), 0, static_cast<int>(line.size()));
    std::string text = line;
    text.insert(static_cast<std::size_t>(start), szCode);
    if (static_cast<int>(text.size()) > CHATINPUT_LINE_MAX)
        text.resize(static_cast<std::size_t>(CHATINPUT_LINE_MAX));
    m_edtLine.SetWindowTextA(text.c_str());
    const int caret = std::min(start + 3, static_cast<int>(text.size()));
    m_edtLine.SetSel(caret, caret);
    return true;
}

bool CDlgChatInput::InsertAtCaret(const std::string& text) {
    if (text.empty())
        return false;
    const std::string line = GetLineText();
    // The selection that will be replaced is not subtracted, so a line near the limit can be
    // refused although the result would fit.
    if (line.size() + text.size() >= static_cast<std::size_t>(CHATINPUT_LINE_MAX))
        return false;
    int start = 0, end = 0;
    m_edtLine.GetSel(start, end);
    const int len = static_cast<int>(line.size());
    const int from = std::clamp(std::min(start, end), 0, len);
    const int to = std::clamp(std::max(start, end), 0, len);
    std::string out = line;
    // Replaces the selection, unlike InsertEmotion. With "hello", 1 to 3 selected and "XY"
    // inserted, the result is "hXYlo" with the caret at 3.
    out.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), text);
    m_edtLine.SetWindowTextA(out.c_str());
    const int caret = from + static_cast<int>(text.size());
    m_edtLine.SetSel(caret, caret);
    return true;
}

bool CDlgChatInput::HasLinkInLine() const {
    const CSendMsgInformation* pLink = g_objHero.GetSendMsgInformation();
    // An armed link counts only while its name still stands in the line. Once the user deletes the
    // name, another link can be made.
    return pLink != nullptr && pLink->m_bArmed && !pLink->m_strName.empty() &&
           m_edtLine.GetWindowText().find(pLink->m_strName) != std::string::npos;
}

std::string CDlgChatInput::BuildItemLink(const CItem& item) {
    CSendMsgInformation* pLink = g_objHero.GetSendMsgInformation();
    // The hero holds a single link record, so a second link would overwrite the first while its
    // name is still in the line. The empty result makes InsertAtCaret do nothing.
    if (pLink == nullptr || HasLinkInLine())
        return {};
    std::uint32_t colour = LINK_COLOUR;
    std::string text;
    if (item.IsEquipment()) {
        // For equipment the last digit of the type picks the colour: a type ending in 3 gets
        // 0xffe804fd, and one ending in 0 or in 5 to 9 gets white. Other items keep LINK_COLOUR.
        switch (item.GetType() % 10) {
        case 1:
            colour = 0xff5e87ca;
            break;
        case 2:
            colour = 0xff00ff00;
            break;
        case 3:
            colour = 0xffe804fd;
            break;
        case 4:
            colour = 0xffff8040;
            break;
        default:
            colour = 0xffffffff;
            break;
        }
        item.CopyQualityText(text);
    }
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    text.append(item.m_szName, ::strnlen(item.m_szName, sizeof item.m_szName));
    pLink->m_bArmed = 1;
    pLink->m_nKind = SENDMSG_KIND_ITEM;
    pLink->m_id = item.GetID();
    // This must be the very text put into the line, because HasLinkInLine looks for it there.
    pLink->m_strName = text;
    pLink->m_dwColor = colour;
    return text;
}

std::string CDlgChatInput::BuildPhantlingLink(const CPhantling& phantling) {
    CSendMsgInformation* pLink = g_objHero.GetSendMsgInformation();
    if (pLink == nullptr || HasLinkInLine())
        return {};
    std::string text = phantling.GetTypeName();
    // Below 100 points there is no whole star and the name stands alone; a score of 1250 adds the
    // text for 12.
    if (phantling.GetScore() >= 100) {
        char szStars[256] = {};
        SafeFormat(szStars, InputText(TEXTID_PHANTLING_STARS), phantling.GetScore() / 100);
        text += szStars;
    }
    pLink->m_bArmed = 1;
    pLink->m_nKind = SENDMSG_KIND_PHANTLING;
    pLink->m_id = phantling.m_id;
    pLink->m_strName = text;
    pLink->m_dwColor = LINK_COLOUR;
    return text;
}

void CDlgChatInput::OnDragPress(POINT pt) {
    IUiMainDlg* pMain = UiMainDlg();
    CDragManager* pDrag = pMain != nullptr ? pMain->GetDragManager() : nullptr;
    // Only a press on the line edit during a drag makes a link; any other press leaves the drag as
    // it is.
    if (pDrag == nullptr || !pDrag->IsDragging() || !m_edtLine.PtInWindow(pt))
        return;
    const int nSource = pDrag->GetDragSrcKind();
    if (nSource == DRAG_SRC_BAG) {
        // The dragged index is read before DropOnTarget ends the drag, since the drag manager need
        // not keep it afterwards. The drag ends even when no item is found.
        const CItem* pItem = g_objHero.GetItemByIndex(pDrag->GetDragIndex());
        pMain->DropOnTarget(DROP_END_DRAG);
        if (pItem != nullptr)
            InsertAtCaret(BuildItemLink(*pItem));
    } else if (nSource == DRAG_SRC_PHANTLING) {
        auto* pHost = dialoglookup::Find<CDlgPhantlingMain>();
        // The Phantling is the one selected in its own window, not one named by the drag.
        const CPhantling* pPhantling =
            pHost != nullptr ? g_objHero.GetPhantling(pHost->GetCurrentSelId()) : nullptr;
        pMain->DropOnTarget(DROP_END_DRAG);
        if (pPhantling != nullptr)
            InsertAtCaret(BuildPhantlingLink(*pPhantling));
    }
}

int CDlgChatInput::PreTranslateMessage(MSG* pMsg) {
    if (pMsg != nullptr && pMsg->message == WM_LBUTTONDOWN) {
        // The halves of lParam are signed 16-bit values: 0xffff has to become -1, not 65535, for a
        // point left of or above the origin.
        const POINT pt{static_cast<int>(static_cast<std::int16_t>(pMsg->lParam & 0xffff)),
                       static_cast<int>(static_cast<std::int16_t>((pMsg->lParam >> 16) & 0xffff))};
        // Done before the base class handles the press, so the drag is still running when it is
        // tested. The message is passed on in either case.
        OnDragPress(pt);
        if (m_edtLine.PtInWindow(pt) && GetLineText() == InputText(TEXTID_PIGEON_HINT))
            SetLineText("");
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

LRESULT CDlgChatInput::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Other windows drive the bar through these messages: lParam carries the channel code or the
    // emotion number, and wParam tells the two apart.
    if (msg == WM_MAINCMD) {
        if (wParam == static_cast<WPARAM>(CHATINPUT_MSG_CHANNEL)) {
            SetChannel(static_cast<int>(lParam));
            return 0;
        }
        if (wParam == static_cast<WPARAM>(CHATCODE_EMOTION)) {
            InsertEmotion(static_cast<int>(lParam));
            return 0;
        }
    }
    if (IsTypedIn(msg, wParam, CHATINPUT_IDC_TARGET)) {
        OnTargetChanged();
        return 0;
    }
    if (msg == CHATINPUT_MSG_NAME_ROW) {
        if (CDlgChatDropList* pList = dialoglookup::Find<CDlgChatDropList>()) {
            const std::string name = pList->GetRowText(static_cast<int>(lParam));
            if (!name.empty())
                SetTargetText(name.c_str());
            // The name is read before the list is hidden. A nonzero wParam closes the list after
            // the pick, and zero leaves it open.
            if (wParam != 0)
                pList->ShowWindow(0);
        }
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}
