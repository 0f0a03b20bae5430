/*
 * Implements the chat manager and the Corvel manager without any window: calls are noted in a
 * journal, and questions are answered from values set beforehand. Both classes have no fields of
 * their own; their state is the globals here, which the free functions at the end set, read and
 * reset. One mutex guards all of it and is not recursive, so a function holding it must not call
 * another that locks. Events go the other way, from SendEvent to the one registered sink.
 */
#include "chatext/ChatExt.h"

#include "trace/Journal.h"

#include <algorithm>
#include <iterator>
#include <mutex>

namespace plat::chatext {
namespace {

std::mutex g_mutex;
std::vector<ChatExtCall> g_calls;
std::string g_strNewest;
int g_nNewestKind = 0;
std::uint32_t g_dwNewestFace = 0;
bool g_bChatWindowActive = false;
void* g_hChatWindow = nullptr;
bool g_bSwitchAllowed = false;
// In order: x, y, width, height.
int g_anTextArea[4] = {0, 0, 0, 0};

// Takes the mutex itself, so callers must have released it. Nothing is kept while this kind of
// journal is off.
void RecordCall(ChatExtCall call) {
    if (!plat::IsRecording(plat::JournalKind::ChatExt))
        return;
    std::lock_guard lock(g_mutex);
    plat::JournalAppend(g_calls, std::move(call));
}

unsigned g_nTakenMessage = 0;
IChatMgr::TextFilterFn g_pfnTextFilter = nullptr;
// Borrowed, not owned: whoever registers it keeps it alive until it is unregistered.
IChatEventSink* g_pSink = nullptr;
std::string g_strTeamPrefix;
int g_nCheckAnswer = 0;
bool g_bConcealed = false;

class CChatMgr final : public IChatMgr {
public:
    // The filter is stored even when nothing is recorded. The inner block lets go of the mutex
    // before RecordCall locks it again; without it the thread would block itself.
    void Attach(void* hMainWnd, TextFilterFn pfnFilter) override {
        {
            std::lock_guard lock(g_mutex);
            g_pfnTextFilter = pfnFilter;
        }
        ChatExtCall call{"attach", {}, {}, 0};
        call.hWnd = hMainWnd;
        RecordCall(std::move(call));
    }
    int FilterMessage(void* /*hWnd*/, unsigned nMsg, std::uintptr_t /*wParam*/,
                      std::intptr_t /*lParam*/) override {
        std::lock_guard lock(g_mutex);
        // 0 means that no message is taken, so a message numbered 0 is always passed on.
        return g_nTakenMessage != 0 && nMsg == g_nTakenMessage ? 1 : 0;
    }
    void CleanUp() override { RecordCall(ChatExtCall{"cleanup", {}, {}, 0}); }
    void LeaveGame() override { RecordCall(ChatExtCall{"left", {}, {}, 0}); }
    void AddChatLine(const char* pszSender, const char* pszReceiver, const char* pszWords,
                     std::uint32_t dwLookCode, int nFlag) override {
        // Asked first, to spare building the strings for a call nobody records.
        if (!plat::IsRecording(plat::JournalKind::ChatExt))
            return;
        // The entry's general fields are reused: the sender goes into the card's name, the
        // receiver into its first text, the look code into nValue. Null texts become empty, as a
        // std::string must not be built from null.
        ChatExtCall call{"line", {}, pszWords ? pszWords : "", nFlag};
        call.card.strName = pszSender ? pszSender : "";
        call.card.strText[0] = pszReceiver ? pszReceiver : "";
        call.nValue = static_cast<int>(dwLookCode);
        std::lock_guard lock(g_mutex);
        plat::JournalAppend(g_calls, std::move(call));
    }
    void ResetChatters() override { RecordCall(ChatExtCall{"reset", {}, {}, 0}); }
    void ShowPlayerCard(const SChatPlayerCard& card) override {
        if (!plat::IsRecording(plat::JournalKind::ChatExt))
            return;
        std::lock_guard lock(g_mutex);
        plat::JournalAppend(g_calls, ChatExtCall{"card", card, {}, 0});
    }
    void ResetTeamChat(const char* pszText, int nFlag) override {
        if (!plat::IsRecording(plat::JournalKind::ChatExt))
            return;
        std::lock_guard lock(g_mutex);
        plat::JournalAppend(g_calls, ChatExtCall{"team", {}, pszText ? pszText : "", nFlag});
    }
    // The stand-in draws no window of its own: it records the call and
    // answers that nothing opened.
    bool OpenChatterInfo() override {
        RecordCall(ChatExtCall{"chatter-info", {}, {}, 0});
        return false;
    }
    bool OpenChatterInfoAt(int x, int y) override {
        // Shares its name with OpenChatterInfo's entry; the flag 1 instead of 0 tells that a
        // position was given, with x in nValue and y in nFlag2.
        ChatExtCall call{"chatter-info", {}, {}, 1};
        call.nValue = x;
        call.nFlag2 = y;
        RecordCall(std::move(call));
        return false;
    }
    void OpenChat(const char* pszName, std::uint32_t dwLook, int nValue, const char* pszText,
                  int nFlag) override {
        // The look goes into nValue and the caller's own nValue into nFlag2, so the names do not
        // match one to one.
        ChatExtCall call{"open-chat", {}, pszText ? pszText : "", nFlag};
        call.card.strName = pszName ? pszName : "";
        call.nValue = static_cast<int>(dwLook);
        call.nFlag2 = nValue;
        RecordCall(std::move(call));
    }
    void SetChatName(const char* pszName, int nValue) override {
        RecordCall(ChatExtCall{"chat-name", {}, pszName ? pszName : "", nValue});
    }
    void SetHeroName(const char* pszName) override {
        RecordCall(ChatExtCall{"hero-name", {}, pszName ? pszName : "", 0});
    }
    void SetHeroLook(std::uint32_t dwLookCode) override {
        RecordCall(ChatExtCall{"hero-look", {}, {}, static_cast<int>(dwLookCode)});
    }
    // There is room for one sink: a second registration replaces the first.
    void RegisterSink(IChatEventSink* pSink) override {
        std::lock_guard lock(g_mutex);
        g_pSink = pSink;
    }
    void UnregisterSink(IChatEventSink* pSink) override {
        std::lock_guard lock(g_mutex);
        // Only the current sink can take itself out, so a late call from one already replaced does
        // not remove its successor.
        if (g_pSink == pSink)
            g_pSink = nullptr;
    }
    // Kind 1 gets the team prefix in front: with the prefix "T-", "abc" becomes "T-abc". Any other
    // kind gives the name back as it is, and null gives an empty one.
    std::string GetChatterName(const char* pszName, int nKind) override {
        std::lock_guard lock(g_mutex);
        const std::string name = pszName ? pszName : "";
        return nKind == 1 ? g_strTeamPrefix + name : name;
    }
    int CheckChat(const char* /*pszChatterName*/, int /*nKind*/) override {
        std::lock_guard lock(g_mutex);
        return g_nCheckAnswer;
    }
    void OpenChatWindow(const char* pszName, std::uint32_t dwFace, int nKind, int x,
                        int y) override {
        // The position is kept as text: x = 10 and y = 20 are recorded as "10,20".
        ChatExtCall call{"chat-window", {}, std::to_string(x) + "," + std::to_string(y), nKind};
        call.card.strName = pszName ? pszName : "";
        call.nValue = static_cast<int>(dwFace);
        RecordCall(std::move(call));
    }
    bool HasConcealedChats() override {
        std::lock_guard lock(g_mutex);
        return g_bConcealed;
    }
    bool GetNewestChatter(std::string& strName, int& nKind) override {
        std::lock_guard lock(g_mutex);
        // An empty name stands for no newest chatter; the caller's variables are then left as they
        // were.
        if (g_strNewest.empty())
            return false;
        strName = g_strNewest;
        nKind = g_nNewestKind;
        return true;
    }
    std::uint32_t GetChatterFace(const std::string& strName, int nKind) override {
        std::lock_guard lock(g_mutex);
        // Only the newest chatter's face is known, and both name and kind must match; for anyone
        // else the answer is 0.
        return strName == g_strNewest && nKind == g_nNewestKind ? g_dwNewestFace : 0;
    }
};

class CCorvelManager final : public ICorvelManager {
public:
    void Start(void* hMainWnd) override {
        ChatExtCall call{"start", {}, {}, 0};
        call.hWnd = hMainWnd;
        RecordCall(std::move(call));
    }
    void End() override { RecordCall(ChatExtCall{"end", {}, {}, 0}); }
    void BeginDraw() override { RecordCall(ChatExtCall{"begin-draw", {}, {}, 0}); }
    void EndDraw() override { RecordCall(ChatExtCall{"end-draw", {}, {}, 0}); }
    bool IsWindowActive() override {
        std::lock_guard lock(g_mutex);
        return g_bChatWindowActive;
    }
    void LeaveGame() override { RecordCall(ChatExtCall{"leave", {}, {}, 0}); }
    void* GetWindow() override {
        std::lock_guard lock(g_mutex);
        return g_hChatWindow;
    }
    void PlaceBesideGame() override { RecordCall(ChatExtCall{"place", {}, {}, 0}); }
    // Flips the active flag that IsWindowActive reports, if switching is allowed. The attempt is
    // recorded either way, with 1 or 0 for its outcome, and only after the block has released the
    // mutex. The window handle does not change.
    bool SwitchPanel() override {
        bool bChanged = false;
        {
            std::lock_guard lock(g_mutex);
            if (g_bSwitchAllowed) {
                g_bChatWindowActive = !g_bChatWindowActive;
                bChanged = true;
            }
        }
        RecordCall(ChatExtCall{"switch", {}, {}, bChanged ? 1 : 0});
        return bChanged;
    }
    void GetTextArea(int& x, int& y, int& width, int& height) override {
        std::lock_guard lock(g_mutex);
        x = g_anTextArea[0];
        y = g_anTextArea[1];
        width = g_anTextArea[2];
        height = g_anTextArea[3];
    }
    void Refresh(int nLineCount, int nFirstLine) override {
        ChatExtCall call{"refresh", {}, {}, nLineCount};
        call.nValue = nFirstLine;
        RecordCall(std::move(call));
    }
    void SetFollow(bool bFollow) override {
        RecordCall(ChatExtCall{"follow", {}, {}, bFollow ? 1 : 0});
    }
};

} // namespace

// Sets flag and handle together; a later SwitchPanel may flip the flag alone.
void SetChatWindow(bool bActive, void* hWnd) {
    std::lock_guard lock(g_mutex);
    g_bChatWindowActive = bActive;
    g_hChatWindow = hWnd;
}

void SetSwitchAllowed(bool bAllowed) {
    std::lock_guard lock(g_mutex);
    g_bSwitchAllowed = bAllowed;
}

void SetTextArea(int x, int y, int width, int height) {
    std::lock_guard lock(g_mutex);
    g_anTextArea[0] = x;
    g_anTextArea[1] = y;
    g_anTextArea[2] = width;
    g_anTextArea[3] = height;
}

void SetTakenMessage(unsigned nMsg) {
    std::lock_guard lock(g_mutex);
    g_nTakenMessage = nMsg;
}

IChatEventSink* GetSink() {
    std::lock_guard lock(g_mutex);
    return g_pSink;
}

// The sink is fetched under the mutex but called without it, so its handler may call back into the
// managers. It must stay alive until the handler returns. False means only that no sink was
// registered.
bool SendEvent(int nEvent, std::intptr_t nParam, const void* pRecord, std::size_t nSize) {
    IChatEventSink* pSink = GetSink();
    if (pSink == nullptr)
        return false;
    pSink->OnChatEvent(nEvent, nParam, pRecord, nSize);
    return true;
}

void SetTeamChatterPrefix(const std::string& strPrefix) {
    std::lock_guard lock(g_mutex);
    g_strTeamPrefix = strPrefix;
}

void SetCheckAnswer(int nAnswer) {
    std::lock_guard lock(g_mutex);
    g_nCheckAnswer = nAnswer;
}

void SetConcealed(bool bConcealed) {
    std::lock_guard lock(g_mutex);
    g_bConcealed = bConcealed;
}

IChatMgr::TextFilterFn GetTextFilter() {
    std::lock_guard lock(g_mutex);
    return g_pfnTextFilter;
}

// Returns a copy, so the caller can go through it while further calls are recorded.
std::vector<ChatExtCall> Calls() {
    std::lock_guard lock(g_mutex);
    return g_calls;
}

// The three values change under one lock, so a reader never sees a new name with an old face. An
// empty name makes GetNewestChatter answer false again.
void SetNewestChatter(const std::string& strName, int nKind, std::uint32_t dwFace) {
    std::lock_guard lock(g_mutex);
    g_strNewest = strName;
    g_nNewestKind = nKind;
    g_dwNewestFace = dwFace;
}

// Puts the answers and the journal back to their starting values; a new global with an answer in
// it needs its line here, or it carries over into the next test.
void Reset() {
    std::lock_guard lock(g_mutex);
    g_calls.clear();
    g_strNewest.clear();
    g_nNewestKind = 0;
    g_dwNewestFace = 0;
    g_bChatWindowActive = false;
    g_hChatWindow = nullptr;
    g_bSwitchAllowed = false;
    std::fill(std::begin(g_anTextArea), std::end(g_anTextArea), 0);
    g_nTakenMessage = 0;
    g_pfnTextFilter = nullptr;
    // The registered sink is the program's, not a test's: it stays.
    g_strTeamPrefix.clear();
    g_nCheckAnswer = 0;
    g_bConcealed = false;
}

} // namespace plat::chatext

// Built at the first call and shared by all callers, who must not delete it.
IChatMgr* ChaterInfoMgrQuery() {
    static plat::chatext::CChatMgr s_mgr;
    return &s_mgr;
}

ICorvelManager* QueryCorvelManager() {
    static plat::chatext::CCorvelManager s_mgr;
    return &s_mgr;
}
