#pragma once
// The chat input bar (dialog 145) under the chat window: the line edit, the
// edit for the player spoken to, the channel button and the small tool
// buttons. It turns a typed line into the hero's talk on one of the ten
// chat channels (codes 5001-5011), hands slash lines to the slash-command
// parser first, and keeps the sent lines and the recent targets.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>

class CItem;
class CPhantling;
class CRole;

enum : unsigned {
    CHATINPUT_IDC_LINE = 1542,
    CHATINPUT_IDC_TARGET = 1544,
    CHATINPUT_IDC_CHANNEL = 1094,
    CHATINPUT_IDC_SEND = 1543,
    CHATINPUT_IDC_SAVE_NAME = 1545,
    CHATINPUT_IDC_NAME_LIST = 1185,
    CHATINPUT_IDC_PICKERS = 1096,
    CHATINPUT_IDC_CLEAR = 1535,
    CHATINPUT_IDC_BUTTON_BAR = 1534,
    CHATINPUT_IDC_OUTSIDE = 1536,
    CHATINPUT_IDC_VIEW = 1528,
    CHATINPUT_IDC_CLEAR_OLD = 1092,
    CHATINPUT_IDC_LOG = 1095,
};

// The chat input's own channel codes.
enum : int {
    CHATCODE_PUBLIC = 5001,
    CHATCODE_PRIVATE = 5002,
    CHATCODE_TEAM = 5003,
    CHATCODE_FACTION = 5004,
    CHATCODE_FRIEND = 5005,
    CHATCODE_EMOTION = 5006, // the picker's message code, no channel
    CHATCODE_TEACHER = 5007,
    CHATCODE_PIGEON = 5008,
    CHATCODE_SPOUSE = 5009,
    CHATCODE_FAMILY = 5010,
    CHATCODE_WORLD = 5011,
};
// The first parameter of the window's WM_USER+100 that selects a channel.
constexpr int CHATINPUT_MSG_CHANNEL = 5000;
// Directions of the cycling operations (Ctrl with an arrow key).
constexpr int CHATINPUT_BACK = 6;
constexpr int CHATINPUT_FORWARD = 7;
constexpr int CHATINPUT_LINE_MAX = 88;
constexpr int CHATINPUT_HISTORY_MAX = 20;
constexpr int CHATINPUT_RECENT_MAX = 5;
constexpr std::uint32_t CHATINPUT_LINE_COLOUR = 0xffea00;
// A line refused before sending (a channel without a sending rule).
constexpr std::uint32_t TEXTID_CHATINPUT_NOT_SENT = 900003;

// The line edit and the target edit: Enter, Up and Down, released while
// the edit has the keyboard, go to the bar.
class CChatInputEdit : public CMyYvEdit {
public:
    // The keyboard hook gives the typing line the keys whenever no field has
    // them: it is no field of that kind itself.
    CChatInputEdit() { SetFocusClass(nullptr); }
    void SetKeyOwner(class CDlgChatInput* pOwner) { m_pOwner = pOwner; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    class CDlgChatInput* m_pOwner = nullptr;
};

class CDlgChatInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgChatInput;
    static constexpr unsigned OWNER = 130;

    CDlgChatInput();
    CDlgChatInput(const CDlgChatInput&) = delete;
    CDlgChatInput& operator=(const CDlgChatInput&) = delete;

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;

    // The line edit takes the keyboard while the bar is shown; false
    // otherwise.
    bool FocusEdit();
    bool IsEditFocused() const { return m_edtLine.HasFocus(); }
    // The line edit takes the keyboard, the bar staying where it stands.
    // The whisper target being typed keeps the keys.
    void GiveEditFocus() {
        if (!m_edtTarget.HasFocus())
            m_edtLine.SetFocus();
    }
    // Any other window that takes the keyboard calls this.
    void LoseEditFocus();

    // Makes the code current and shows its picture; 5008 (pigeon) puts its
    // hint into the line.
    void SetChannel(int nCode);
    int GetChannel() const { return m_nChannel; }
    const std::string& GetChannelPicture() const { return m_btnChannel.GetBackGroundAni(); }
    // The channel picker's path: a posted message to this window.
    void SelectChannel(int nCode);
    void SelectFamilyChannel() { SelectChannel(CHATCODE_FAMILY); }
    // Starts a private line to the player: the name goes into the target
    // edit, with a red notice in the chat.
    void SetWhisperTarget(const char* pszName);
    void SetTargetRole(const CRole* pRole);
    // A news title (cut to 18 bytes and "...") and its address, sent as one
    // line with extra 1.
    void SendNewsLink(const char* pszTitle, const char* pszUrl);

    // The buttons of the pickers and the saved names: each shows or hides
    // its window above the bar.
    void ToggleChannelPicker();
    void ToggleDropList();
    // The emotion and action pickers together, the emotions for this bar.
    void TogglePickers();
    // What the saved-name button does: nothing, save the typed target, or
    // ask (UI command 24, box kind 7) to forget the saved one; its picture,
    // its tip and the target's colour follow it on every change of the
    // target.
    enum : int { SAVEDNAME_NONE = 0, SAVEDNAME_ADD = 1, SAVEDNAME_DELETE = 2 };
    void OnSavedNameButton();
    void OnTargetChanged();
    int GetSavedNameMode() const { return m_nSavedNameMode; }
    // The OK of the box kind 7: the saved name the target showed goes, the
    // target is emptied and takes the keyboard.
    void DeleteSavedName();
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    void CycleRecentTarget(int nDirection);
    void CycleChannel(int nDirection);

    // The send button and Enter.
    void OnSend();
    // A line as typed (extra 0) or a news link (extra 1).
    void SendText(const char* pszText, int nExtra);
    // A line beginning with "/": true when it was a command (and is then
    // neither sent nor kept).
    bool ParseSlashCommand(const char* pszText);
    // The least time between two lines, in milliseconds.
    static std::uint32_t GetSendInterval();

    void AddHistory(const char* pszText);
    // The entry (0 newest), or null outside the history.
    const char* GetHistoryEntry(int nIndex) const;
    int GetHistoryCount() const { return static_cast<int>(m_history.size()); }
    int GetHistoryIndex() const { return m_nHistoryIndex; }

    // A key released in one of the edits (Enter, Up, Down).
    void OnEditKey(int vk);
    // Inserts emotion n ("#0n" or "#nn") at the caret; false when the line
    // has no room for it.
    bool InsertEmotion(int n);
    // Replaces the selection by the text; false when the line would reach
    // 88 bytes.
    bool InsertAtCaret(const std::string& text);
    // The link text of an item or a Phantling dragged into the line; the
    // hero's next talk carries the link. Empty while a link already stands
    // in the line.
    std::string BuildItemLink(const CItem& item);
    std::string BuildPhantlingLink(const CPhantling& phantling);

    std::string GetLineText() const { return m_edtLine.GetWindowText(); }
    void SetLineText(const char* pszText);
    std::string GetTargetText() const { return m_edtTarget.GetWindowText(); }
    void SetTargetText(const char* pszText);
    int GetRecentCount() const { return m_nRecentCount; }

private:
    void OnShown() override;
    void OnHidden() override;

    struct SRecent {
        int nChannel = 0;
        char szName[16] = {};
    };
    void AddRecentTarget();
    void AppendRecent(int nChannel, const char* pszName);
    void SendOnChannel(int nCode, const char* pszText, const std::string& target, int nExtra);
    void SendWorld(const char* pszText, int nExtra);
    void RefuseLine(const char* pszText);
    void HistoryUp();
    void HistoryDown();
    bool HasLinkInLine() const;
    void OnDragPress(POINT pt);

    CChatInputEdit m_edtLine;
    CChatInputEdit m_edtTarget;
    CMyYvButton m_btnChannel;
    CMyYvButton m_btnSend;
    CMyYvButton m_btnSaveName;
    CMyYvButton m_btnNameList;
    CMyYvButton m_btnPickers;
    CMyYvButton m_btnClear;
    CMyYvButton m_btnButtonBar;
    CMyYvButton m_btnOutside;
    CMyYvButton m_btnView;
    CMyYvButton m_btnClearOld;
    CMyYvButton m_btnLog;

    int m_nChannel = CHATCODE_PUBLIC;
    std::array<SRecent, CHATINPUT_RECENT_MAX> m_recent{};
    int m_nRecentCount = 0;
    int m_nRecentCursor = 0;
    std::uint32_t m_dwLastSend = 0;
    std::deque<std::string> m_history;
    int m_nHistoryIndex = 0;
    int m_nSavedNameMode = SAVEDNAME_NONE;
    int m_nSavedNameRow = -1;
};
