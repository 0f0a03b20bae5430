#pragma once
// The chat extension: the outside chatter-information manager that keeps
// its own chat windows and player cards beside the game's chat. Nothing is
// shown here: while the chat-extension journal records (trace/Journal.h,
// JournalKind::ChatExt) every call is written to it, and tests read it back
// (plat::chatext below). It holds only the operations the game calls so far.
//
// User-interface thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A player's card as the server describes it: the player's name, then the
// card's fields in the order the server gives them, with the hero's nobility
// rank placed before the last.
struct SChatPlayerCard {
    std::string strName;
    std::uint32_t dwValue1 = 0;
    int nValue2 = 0;
    int nValue3 = 0;
    std::string strText[3];
    int nHeroNobility = 0;
    std::uint32_t dwValue7 = 0;
};

// What the manager tells the game: an event id (200 to 211), an integer
// parameter, and the event's record as bytes (null and 0 when it has none).
// The record is the manager's fixed layout; the game reads it bounded by
// the size given.
class IChatEventSink {
public:
    virtual void OnChatEvent(int nEvent, std::intptr_t nParam, const void* pRecord,
                             std::size_t nSize) = 0;

protected:
    virtual ~IChatEventSink() = default;
};

class IChatMgr {
public:
    // The game's chat text filter: masks what may not be said, in place.
    using TextFilterFn = void (*)(char* pszText);
    // Attaches the extension to the game's main window with the text filter
    // it applies to what it shows.
    virtual void Attach(void* hMainWnd, TextFilterFn pfnFilter) = 0;
    // Sees every message of the user-interface thread before it is
    // dispatched; non-zero takes it.
    virtual int FilterMessage(void* hWnd, unsigned nMsg, std::uintptr_t wParam,
                              std::intptr_t lParam) = 0;
    // Clean-up at log-out and quit.
    virtual void CleanUp() = 0;
    // The player left the game for the login screen.
    virtual void LeaveGame() = 0;
    // A public chat line (operation 1): sender, receiver, the words shown,
    // the sender's look code and the channel flag (0 world, 1 the other).
    virtual void AddChatLine(const char* pszSender, const char* pszReceiver, const char* pszWords,
                             std::uint32_t dwLookCode, int nFlag) = 0;
    // The hero it chats for starts afresh: what it knew of the chatters goes.
    virtual void ResetChatters() = 0;
    // Shows a player's card (the manager's operation 26).
    virtual void ShowPlayerCard(const SChatPlayerCard& card) = 0;
    // The hero the manager chats for: its name (operation 21) and its look
    // code (operation 22), told when the hero's own data arrives.
    virtual void SetHeroName(const char* pszName) = 0;
    virtual void SetHeroLook(std::uint32_t dwLookCode) = 0;
    // Starts the team's chat over (the manager's operation 27): a text and a
    // flag.
    virtual void ResetTeamChat(const char* pszText, int nFlag) = 0;
    // The chatter and kind (0 private, 1 team) of the newest message the
    // manager holds; false when it holds none.
    virtual bool GetNewestChatter(std::string& strName, int& nKind) = 0;
    // The face picture of a chatter of that kind (0: none known).
    virtual std::uint32_t GetChatterFace(const std::string& strName, int nKind) = 0;
    // Opens the manager's chatter-information window where it places it,
    // or at a screen point; false when the manager has no such window to
    // show.
    virtual bool OpenChatterInfo() = 0;
    virtual bool OpenChatterInfoAt(int x, int y) = 0;
    // Opens the manager's private chat with a player of that look, with a
    // first text to send (null: none) and a flag.
    virtual void OpenChat(const char* pszName, std::uint32_t dwLook, int nValue,
                          const char* pszText, int nFlag) = 0;
    // Names the player the manager's next chat is with.
    virtual void SetChatName(const char* pszName, int nValue) = 0;
    // The game's event sink (one at a time; null or another sink's
    // unregistering changes nothing).
    virtual void RegisterSink(IChatEventSink* pSink) = 0;
    virtual void UnregisterSink(IChatEventSink* pSink) = 0;
    // The manager's name for a chatter of a kind (0 private, 1 team).
    virtual std::string GetChatterName(const char* pszName, int nKind) = 0;
    // Whether the manager already shows the chat of (chatter name, kind):
    // non-zero leaves its icon as it is.
    virtual int CheckChat(const char* pszChatterName, int nKind) = 0;
    // Opens the manager's chat window for (name, face, kind) at a screen
    // point.
    virtual void OpenChatWindow(const char* pszName, std::uint32_t dwFace, int nKind, int x,
                                int y) = 0;
    // Whether the player hid chats that still wait.
    virtual bool HasConcealedChats() = 0;

protected:
    virtual ~IChatMgr() = default;
};

// The process's one chat extension.
IChatMgr* ChaterInfoMgrQuery();

// The chat manager: can show the chat in a window of its own next to the
// game. The game starts it with its main window, keeps the window beside
// the game and draws it through the game's device; the window's placement
// and what the manager draws into it are the manager's own.
class ICorvelManager {
public:
    // Operation 1: starts the manager for the game's main window.
    virtual void Start(void* hMainWnd) = 0;
    // Operation 0: ends it.
    virtual void End() = 0;
    // Operations 2 and 3: the manager draws its window between these.
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    // Operation 5: the manager's own window is shown.
    virtual bool IsWindowActive() = 0;
    // Operation 6: the player left the game while the window was shown.
    virtual void LeaveGame() = 0;
    // Operation 8: the handle of the manager's window (null: none).
    virtual void* GetWindow() = 0;
    // Operation 9: places its window again beside the game.
    virtual void PlaceBesideGame() = 0;
    // Makes the other chat panel the active one: true when it changed.
    virtual bool SwitchPanel() = 0;
    // Where its window shows the chat lines, in its window's coordinates.
    virtual void GetTextArea(int& x, int& y, int& width, int& height) = 0;
    // The chat lines changed: their count and the first shown.
    virtual void Refresh(int nLineCount, int nFirstLine) = 0;
    // Whether its window follows the newest line.
    virtual void SetFollow(bool bFollow) = 0;

protected:
    virtual ~ICorvelManager() = default;
};

// The process's one chat manager.
ICorvelManager* QueryCorvelManager();

namespace plat::chatext {

struct ChatExtCall {
    // "card", "team", "attach", "cleanup", "left", "reset", "hero-name",
    // "line" (card.strName the sender, card.strText[0] the receiver, text
    // the words, nValue the look code, nFlag the channel flag); "hero-look",
    // "chatter-info" (nFlag 1 with a point: nValue x, nFlag2 y);
    // "open-chat" (card.strName the name, nValue the look, nFlag2 the value,
    // text the first text, nFlag the flag); "chat-name" (text the name,
    // nFlag the value);
    // "chat-window" (card.strName the name, nValue the face, nFlag the
    // kind, text "x,y" the point);
    // the chat manager's: "start", "end", "begin-draw", "end-draw", "leave",
    // "place", "switch" (nFlag: 1 when it changed), "refresh" (nFlag: line
    // count, nValue: first line), "follow" (nFlag)
    std::string op;
    SChatPlayerCard card;
    std::string text;           // "team": the text; "hero-name": the name
    int nFlag = 0;              // "team": the flag; "hero-look": the look code
    const void* hWnd = nullptr; // "start": the game's main window
    int nValue = 0;
    int nFlag2 = 0;
};

// The calls since the last Reset, in order.
std::vector<ChatExtCall> Calls();
// The newest message the manager reports, with its chatter's face; an empty
// name: none. Reset forgets it.
void SetNewestChatter(const std::string& strName, int nKind, std::uint32_t dwFace);
// The chat manager's own window as it reports it: shown or not, and its
// handle (which the test owns). Reset: not shown, no handle.
void SetChatWindow(bool bActive, void* hWnd);
// Whether the chat manager agrees to switch panels (each agreed switch
// turns its window's active state over), and its text area. Reset: it
// refuses; area 0, 0, 0, 0.
void SetSwitchAllowed(bool bAllowed);
void SetTextArea(int x, int y, int width, int height);
// What the extension's message filter answers (the message number it takes;
// 0: none). Reset: none.
void SetTakenMessage(unsigned nMsg);
// The event sink the game registered (null: none), and an event as the
// manager sends it to that sink; false when none is registered.
IChatEventSink* GetSink();
bool SendEvent(int nEvent, std::intptr_t nParam, const void* pRecord = nullptr,
               std::size_t nSize = 0);
// The manager's chatter names: the name with this prefix for team chats
// (kind 1), the name itself otherwise. Reset: "".
void SetTeamChatterPrefix(const std::string& strPrefix);
// The manager's check answer and concealed state. Reset: 0, false.
void SetCheckAnswer(int nAnswer);
void SetConcealed(bool bConcealed);
// The text filter the game attached with (null before).
IChatMgr::TextFilterFn GetTextFilter();
void Reset();

} // namespace plat::chatext
