#pragma once
// The client's side of the chat extension: the row of new-message icons the
// player double-clicks to open a chat, a left word, the friends' messages or
// the legion's orders. The main dialog's rows add and remove the icons; the
// function tab bar draws the first few.
//
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <utility>

// Icon kinds beside the chats (0 private, 1 team).
constexpr int NOTIFY_KIND_SYN_ORDERS = 100;
constexpr int NOTIFY_KIND_FRIEND_WORDS = 101;
constexpr int NOTIFY_KIND_LEFT_WORD = 102;

struct SNotifyIcon {
    std::string strName; // the name the icon was made with
    std::uint32_t dwFace = 0;
    int nKind = 0;
    bool bBlinking = true;
    int nFrameFlag = 1;
    // Where the tab bar shows it (main window client coordinates; empty
    // for an icon beyond the shown ones).
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;
    // Its clicks: a second one within a second opens it.
    std::uint32_t dwLastClick = 0;
    int nClickCount = 0;
};

class CVentickSink {
public:
    // The icon of (name, kind), made at the front of the row when there is
    // none; the legion, friend-word and left-word kinds are one icon each
    // whatever the name. An existing chat icon starts blinking again.
    SNotifyIcon& AddNotify(const char* pszName, std::uint32_t dwFace, int nKind);
    // Removes the first icon of the kind (of any name for the three kinds
    // above, else of that name, ignoring case).
    void RemoveNotify(const char* pszName, int nKind);
    // The first icon of (name, kind), or null.
    SNotifyIcon* FindNotify(const char* pszName, int nKind);
    // The private chat icon of that name shows the frame flag's picture.
    void SetPrivateIconFrame(const char* pszName, int nValue);
    void ClearAll() { m_listIcons.clear(); }
    // The chat partner a chat request of the extension named; the question
    // of UI command 135 shows it.
    void SetPendingName(std::string name) { m_strPendingName = std::move(name); }
    const std::string& GetPendingName() const { return m_strPendingName; }
    // Newest first.
    const std::list<SNotifyIcon>& GetIcons() const { return m_listIcons; }

    // The icons' places beside the chatter button (its rectangle in the main
    // window's client coordinates): the first five in a row to its right,
    // 32 pixels apart.
    void LayoutIcons(int nLeft, int nTop, int nRight, int nBottom);
    // A press at a client point: the shown icon under it counts the click;
    // true when there was one. The second click within a second opens it:
    // the friend-word and left-word icons go, the others stop blinking, and
    // the open handler gets a copy.
    bool OpenIconAt(int x, int y);
    using OpenFn = std::function<void(const SNotifyIcon&)>;
    void SetOpenHandler(OpenFn fn) { m_fnOpen = std::move(fn); }

private:
    std::list<SNotifyIcon> m_listIcons;
    OpenFn m_fnOpen;
    int m_nButton[4] = {};
    std::string m_strPendingName;
};

// The process's one sink.
CVentickSink& VentickSink();
