#pragma once
// The client's side of the chat extension: it hears the extension's events
// (talk lines to send, history and trade requests, a chatter to observe) and
// keeps the row of new-message icons the player double-clicks to open a
// chat, a left word, the friends' messages or the legion's orders. The main
// dialog's rows add and remove the icons; the function tab bar draws the
// first few to the right of its chatter button.
//
// User-interface thread only.
#include "chatext/ChatExt.h"
#include "gui/YvGui.h" // POINT, RECT

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <utility>

class CDlgChatInput;
class CVentickSink;
class CYvBaseWindow;

// Icon kinds beside the chats (0 private, 1 team).
constexpr int NOTIFY_KIND_SYN_ORDERS = 100;
constexpr int NOTIFY_KIND_FRIEND_WORDS = 101;
constexpr int NOTIFY_KIND_LEFT_WORD = 102;

// The extension's event record: kind, partner's name, words to send and
// the partner's face, each read within its own field.
struct SChatExtRecord {
    static constexpr std::size_t NAME_BYTES = 256;
    static constexpr std::size_t TEXT_BYTES = 1024;
    static constexpr std::size_t SIZE = 4 + NAME_BYTES + TEXT_BYTES + 4; // 1288
    std::int32_t nKind = 0;
    std::string strName;
    std::string strText;
    std::int32_t nFace = 0;
    // False, with the record untouched, when the bytes are shorter than
    // the record.
    bool Read(const void* pData, std::size_t nSize);
};

class CMsgNotifyIcon {
public:
    std::string strName;    // the name the icon was made with
    std::string strChatter; // the extension's name for it: found and opened by this
    std::uint32_t dwFace = 0;
    int nKind = 0;
    bool bBlinking = true;
    bool bBobLeft = false;
    int nFrameFlag = 1;
    bool bPhaseMark = true;
    int nClicks = 0;
    std::uint32_t dwLastClick = 0;
    RECT rc{0, 0, 0, 0};

    void Show();
    // A double click acts once: a click more than 999 ms after the last
    // one only starts the count. True when the click acted; the icon may
    // be gone then.
    bool OnClick(CVentickSink& sink);
};

// What the sink asks of windows the shell owns.
struct SVentickSinkHost {
    std::function<void()> fnStateStep;                          // event 202
    std::function<void(std::uint32_t)> fnObserve;               // event 210, the player's id
    std::function<void()> fnOpenFriendWords;                    // icon kind 101
    std::function<void(const char*, std::uint32_t)> fnReadWord; // icon kind 102: sender, face
};

class CVentickSink final : public IChatEventSink {
public:
    // The icons the bar shows; more enable its second button.
    static constexpr std::size_t SHOWN_ICONS = 5;
    static constexpr int ICON_SIZE = 32;

    CVentickSink();
    ~CVentickSink() override;

    void SetHost(SVentickSinkHost host) { m_host = std::move(host); }
    // The chat input whose target name a team line goes to.
    void SetChatInput(CDlgChatInput* pInput) { m_pChatInput = pInput; }
    // The chatter button the icons line up after (null: none yet).
    void SetAnchor(CYvBaseWindow* pButton);
    // The button goes: the icons lose their places while it was theirs.
    void DropAnchor(const CYvBaseWindow* pButton) {
        if (m_pAnchor == pButton)
            SetAnchor(nullptr);
    }

    void OnChatEvent(int nEvent, std::intptr_t nParam, const void* pRecord,
                     std::size_t nSize) override;

    // The icon of (name, kind), made at the front of the row when there is
    // none; the legion, friend-word and left-word kinds are one icon each
    // whatever the name. An existing chat icon blinks again unless the
    // extension already shows its chat.
    CMsgNotifyIcon& AddNotify(const char* pszName, std::uint32_t dwFace, int nKind);
    // Removes the first icon of the kind (of any name for the three kinds
    // above, else of that chatter name, ignoring case).
    void RemoveNotify(const char* pszName, int nKind);
    // The first icon of (chatter name, kind), or null.
    CMsgNotifyIcon* FindNotify(const char* pszName, int nKind);
    void SetBlink(const char* pszName, int nKind, bool bBlink);
    // The private chat icon of that name shows the frame flag's picture.
    void SetPrivateIconFrame(const char* pszName, int nValue);
    void ClearAll() { m_listIcons.clear(); }
    // The chat partner a chat request of the extension named; the question
    // of UI command 135 shows it.
    void SetPendingName(std::string name) { m_strPendingName = std::move(name); }
    const std::string& GetPendingName() const { return m_strPendingName; }
    // Newest first.
    const std::list<CMsgNotifyIcon>& GetIcons() const { return m_listIcons; }

    // The extension's chat window for (name, face, kind), at the point
    // (510, 150) of the game's client area.
    void OpenChat(const char* pszName, std::uint32_t dwFace, int nKind);
    // Every frame from the tab bar: the chatter button's hidden-chats
    // animation, then the first five icons.
    void ShowIcons();
    // The tab bar's press or double click at a point: the first shown icon
    // there takes the click; 1 when one did.
    int OpenFirstIcon(POINT pt);
    // Every frame from the main dialog: the outline the extension asked for.
    void ShowHighlight();
    bool IsHighlightOn() const { return m_bHighlight; }
    const RECT& GetHighlightRect() const { return m_rcHighlight; }
    void LayoutIcons();

private:
    void SendTalk(const SChatExtRecord& rec);
    void AskTrade(bool bAllowed, const SChatExtRecord& rec);
    void ActOnIcon(CMsgNotifyIcon& icon);

    std::list<CMsgNotifyIcon> m_listIcons;
    std::string m_strPendingName;
    bool m_bIconsEnabled = true;
    bool m_bHighlight = false;
    RECT m_rcHighlight{0, 0, 0, 0};
    RECT m_rcAnchor{0, 0, 0, 0};
    CYvBaseWindow* m_pAnchor = nullptr;
    CDlgChatInput* m_pChatInput = nullptr;
    SVentickSinkHost m_host;

    friend class CMsgNotifyIcon;
};

// The process's one sink, registered with the extension when first asked
// for.
CVentickSink& VentickSink();
