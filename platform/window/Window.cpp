/*
 * Keeps a table of windows and one message queue per owner thread, all guarded by one mutex.
 * Posting appends to the owner's queue and returns, while sending calls the procedure directly on
 * the owner thread or queues a promise and waits for it elsewhere. PumpMessages drains the calling
 * thread's queue through the key filter, the message filter and the window procedure, then fires
 * due timers. Procedures and the backend are called with the mutex released, because they may come
 * back into these functions. WaitMessage sleeps until the queue has something, the backend reports
 * input or the time runs out.
 */
#include "window/Window.h"

#include "window/KeyFilter.h"

#include "backend/Backend.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Shorter periods are raised to this, so an elapse of 0 does not come due on every pump.
constexpr UINT kMinTimerElapse = 10;

struct Timer {
    UINT elapse;
    // The tick at which the timer was set or last came due.
    DWORD last;
};

struct Window {
    WndProcFn proc;
    std::thread::id owner;
    std::map<std::uintptr_t, Timer> timers;
    int width = 0;
    int height = 0;
};

struct Message {
    HWND hWnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A message sent from another thread; exactly one party answers it: the owner
// thread after taking it from the queue, or DestroyWindow while it still waits.
struct SentMessage {
    Message m;
    std::promise<LRESULT> reply;
};

// Guarded by g_mutex. Sent messages have their own queue so that the pump can take them ahead of
// posted ones.
struct ThreadQueue {
    std::deque<Message> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::condition_variable cv;
};

std::mutex g_mutex;
std::unordered_map<std::uintptr_t, Window> g_windows;
// The windows that have timers: the pump looks at these only, not at every
// control of every window, each time round.
std::set<std::uintptr_t> g_timed;
std::map<std::thread::id, ThreadQueue> g_queues; // nodes stay put, so references stay valid
// Incremented before use, so the first handle is 0x101 and a destroyed window's handle is not
// given to the next one.
std::uintptr_t g_lastHandle = 0x100;

std::uintptr_t KeyOf(HWND hWnd) {
    return reinterpret_cast<std::uintptr_t>(hWnd);
}

Window* FindLocked(HWND hWnd) {
    auto it = g_windows.find(KeyOf(hWnd));
    return it == g_windows.end() ? nullptr : &it->second;
}

// A copy of the procedure, so the call runs outside the lock and survives the
// window being destroyed by the handler itself.
WndProcFn ProcOfLocked(HWND hWnd) {
    Window* w = FindLocked(hWnd);
    return w ? w->proc : WndProcFn{};
}

// The backend's input enters the queue as posted messages.
class QueueSink final : public plat::backend::IMessageSink {
public:
    int Post(const plat::backend::WindowMessage& m) override {
        return PostMessageA(m.hWnd, m.msg, m.wParam, m.lParam);
    }
};

} // namespace

int PostMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard lock(g_mutex);
        Window* w = FindLocked(hWnd);
        if (!w)
            return 0;
        // Creates the queue if the owner has not pumped yet, so messages can gather before its
        // first pump.
        ThreadQueue& q = g_queues[w->owner];
        if (q.posted.size() >= plat::window::kMaxQueuedMessages)
            return 0;
        q.posted.push_back(Message{hWnd, msg, wParam, lParam});
        q.cv.notify_all();
    }
    // Told after the lock is released and only for a message that was really queued.
    plat::backend::Current().MessagePosted({hWnd, msg, wParam, lParam});
    return 1;
}

LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WndProcFn direct;
    std::future<LRESULT> answer;
    {
        std::lock_guard lock(g_mutex);
        Window* w = FindLocked(hWnd);
        if (!w)
            return 0;
        if (w->owner == std::this_thread::get_id()) {
            // Copied so that the call below runs without the lock, and the handler may post, send
            // or destroy its own window.
            direct = w->proc;
        } else {
            auto sent = std::make_shared<SentMessage>();
            sent->m = Message{hWnd, msg, wParam, lParam};
            answer = sent->reply.get_future();
            ThreadQueue& q = g_queues[w->owner];
            q.sent.push_back(std::move(sent));
            q.cv.notify_all();
        }
    }
    plat::backend::Current().MessageSent({hWnd, msg, wParam, lParam});
    if (direct)
        return direct(hWnd, msg, wParam, lParam);
    if (!answer.valid())
        return 0; // a window without a procedure
    // Blocks until the owner pumps or the window is destroyed. This thread does not pump
    // meanwhile, so the owner must not be waiting on a send to it.
    try {
        return answer.get();
    } catch (const std::future_error&) {
        return 0; // the handler threw; the owner's crash guard reports it
    }
}

int IsWindow(HWND hWnd) {
    std::lock_guard lock(g_mutex);
    return FindLocked(hWnd) ? 1 : 0;
}

int DestroyWindow(HWND hWnd) {
    std::vector<std::shared_ptr<SentMessage>> orphans;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_windows.find(KeyOf(hWnd));
        if (it == g_windows.end())
            return 0;
        ThreadQueue& q = g_queues[it->second.owner];
        // The window and its queued messages go under one lock, so nothing new can be queued for
        // the handle in between.
        g_windows.erase(it);
        g_timed.erase(KeyOf(hWnd));
        std::erase_if(q.posted, [hWnd](const Message& m) { return m.hWnd == hWnd; });
        for (auto s = q.sent.begin(); s != q.sent.end();) {
            if ((*s)->m.hWnd == hWnd) {
                // Taken out of the queue so the pump cannot answer it too; setting a promise twice
                // throws.
                orphans.push_back(std::move(*s));
                s = q.sent.erase(s);
            } else {
                ++s;
            }
        }
    }
    for (auto& s : orphans)
        s->reply.set_value(0);
    plat::backend::Current().WindowDestroyed(hWnd);
    return 1;
}

std::uintptr_t SetTimer(HWND hWnd, std::uintptr_t id, UINT elapse) {
    std::lock_guard lock(g_mutex);
    Window* w = FindLocked(hWnd);
    if (!w || id == 0)
        return 0;
    // Overwriting the entry restarts an existing id from the current tick.
    w->timers[id] = Timer{std::max(elapse, kMinTimerElapse), timeGetTime()};
    g_timed.insert(KeyOf(hWnd));
    return id;
}

int KillTimer(HWND hWnd, std::uintptr_t id) {
    std::lock_guard lock(g_mutex);
    Window* w = FindLocked(hWnd);
    if (!w || !w->timers.erase(id))
        return 0;
    // g_timed must hold just the windows that have timers; the pump looks its keys up with at(),
    // which throws for a missing window.
    if (w->timers.empty())
        g_timed.erase(KeyOf(hWnd));
    return 1;
}

namespace plat::window {

HWND CreateWnd(WndProcFn proc) {
    HWND hWnd;
    {
        std::lock_guard lock(g_mutex);
        std::uintptr_t key = ++g_lastHandle;
        g_windows[key] = Window{std::move(proc), std::this_thread::get_id(), {}, 0, 0};
        hWnd = reinterpret_cast<HWND>(key);
    }
    plat::backend::Current().WindowCreated(hWnd);
    return hWnd;
}

int GetClientSize(HWND hWnd, int& nWidth, int& nHeight) {
    std::lock_guard lock(g_mutex);
    const Window* w = FindLocked(hWnd);
    // The caller's variables stay untouched for an unknown window.
    if (!w)
        return 0;
    nWidth = w->width;
    nHeight = w->height;
    return 1;
}

void SetScreenBand(int nTop) {
    plat::backend::Current().SetFrameBand(nTop < 0 ? 0 : nTop);
}

bool GetScreenCursorPos(int& x, int& y) {
    return plat::backend::Current().GetScreenCursorPos(x, y);
}

bool GetScreenWindowPos(int& x, int& y) {
    return plat::backend::Current().GetWindowPos(x, y);
}

void MoveScreenWindow(int x, int y) {
    plat::backend::Current().MoveWindowTo(x, y);
}

void MinimiseScreenWindow() {
    plat::backend::Current().MinimiseWindow();
}

void SetClientSize(HWND hWnd, int nWidth, int nHeight) {
    std::lock_guard lock(g_mutex);
    if (Window* w = FindLocked(hWnd)) {
        w->width = nWidth < 0 ? 0 : nWidth;
        w->height = nHeight < 0 ? 0 : nHeight;
    }
}

namespace {

// Only its own thread reads or replaces it, so it needs no lock.
thread_local MessageFilterFn t_messageFilter;

} // namespace

void SetMessageFilter(MessageFilterFn fn) {
    t_messageFilter = std::move(fn);
}

int PumpMessages() {
    const auto self = std::this_thread::get_id();
    QueueSink sink;
    // Must run without g_mutex, since the sink posts through PostMessageA, which locks it. Coming
    // first, it also gets this input into the budget below.
    plat::backend::Current().PollInput(sink);
    int handled = 0;
    std::size_t postedBudget;
    {
        std::lock_guard lock(g_mutex);
        // With 3 messages waiting here, a fourth posted by a handler stays for the next call, so
        // handlers that keep posting cannot hold the pump forever. Sent messages are not budgeted.
        postedBudget = g_queues[self].posted.size();
    }
    for (;;) {
        // Locked afresh each round, because the handlers run unlocked and may change the queues.
        std::unique_lock lock(g_mutex);
        ThreadQueue& q = g_queues[self];
        // Checked each round, so a message sent while posted ones are being handled goes ahead of
        // the rest.
        if (!q.sent.empty()) {
            std::shared_ptr<SentMessage> s = std::move(q.sent.front());
            q.sent.pop_front();
            WndProcFn proc = ProcOfLocked(s->m.hWnd);
            lock.unlock();
            LRESULT result = 0;
            try {
                if (proc)
                    result = proc(s->m.hWnd, s->m.msg, s->m.wParam, s->m.lParam);
            } catch (...) {
                // Answers before rethrowing, so the waiting sender wakes with 0.
                s->reply.set_value(0);
                throw;
            }
            s->reply.set_value(result);
            ++handled;
            continue;
        }
        if (postedBudget > 0 && !q.posted.empty()) {
            --postedBudget;
            Message m = q.posted.front();
            q.posted.pop_front();
            WndProcFn proc = ProcOfLocked(m.hWnd);
            lock.unlock();
            // The thread's key filter sees every key first, as a keyboard
            // hook inside the message retrieval would.
            if (FilterKeyMessage(m.msg, m.wParam, m.lParam)) {
                // A message taken by a filter counts as handled; one for a window without a
                // procedure does not.
                ++handled;
                continue;
            }
            if (t_messageFilter) {
                // A copy: the filter may replace itself.
                const MessageFilterFn filter = t_messageFilter;
                if (filter(m.hWnd, m.msg, m.wParam, m.lParam)) {
                    ++handled;
                    continue;
                }
            }
            if (proc) {
                proc(m.hWnd, m.msg, m.wParam, m.lParam);
                ++handled;
            }
            continue;
        }
        break;
    }

    // Due timers are gathered under the lock and run afterwards, so a handler can set or kill
    // timers without upsetting the loops over them.
    std::vector<std::pair<HWND, std::uintptr_t>> due;
    {
        std::lock_guard lock(g_mutex);
        const DWORD now = timeGetTime();
        for (const std::uintptr_t key : g_timed) {
            Window& w = g_windows.at(key);
            if (w.owner != self)
                continue;
            for (auto& [id, t] : w.timers) {
                // The unsigned difference survives the tick's wrap: last 4294967290 and now 10
                // give 16.
                if (static_cast<DWORD>(now - t.last) >= t.elapse) {
                    // Restarts from now and not from the missed due time: a 100 ms timer set at
                    // 1000 and pumped at 1350 fires once, then is due at 1450.
                    t.last = now;
                    due.emplace_back(reinterpret_cast<HWND>(key), id);
                }
            }
        }
    }
    for (auto [hWnd, id] : due) {
        WndProcFn proc;
        {
            std::lock_guard lock(g_mutex);
            Window* w = FindLocked(hWnd);
            // An earlier handler may have killed the timer or the window.
            if (w && w->timers.count(id))
                proc = w->proc;
        }
        if (proc) {
            proc(hWnd, WM_TIMER, static_cast<WPARAM>(id), 0);
            ++handled;
        }
    }
    return handled;
}

bool WaitMessage(unsigned timeoutMs) {
    using Clock = std::chrono::steady_clock;
    using plat::backend::IBackend;
    const auto self = std::this_thread::get_id();
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::unique_lock lock(g_mutex);
            ThreadQueue& q = g_queues[self];
            if (!q.posted.empty() || !q.sent.empty())
                return true;
        }
        // A screen's input does not pass through the queue: sleep on it, and
        // the backend wakes this thread when another one posts.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        // The remainder was rounded up, so 0.4 ms asks for 1 ms and not for a zero wait while time
        // is left.
        const unsigned leftMs = left.count() > 0 ? static_cast<unsigned>(left.count()) : 0;
        const IBackend::InputWait waited = plat::backend::Current().WaitInput(leftMs);
        if (waited == IBackend::InputWait::Arrived)
            return true;
        // Such a backend cannot sleep on input, so the condition variable below waits out the same
        // deadline.
        if (waited == IBackend::InputWait::Unsupported)
            break;
        // Any other wake before the deadline goes round again to look at the queue.
        if (Clock::now() >= deadline)
            return false;
    }
    std::unique_lock lock(g_mutex);
    ThreadQueue& q = g_queues[self];
    // The condition is tested under the lock before sleeping, so a post made since the loop's
    // check is not missed.
    return q.cv.wait_until(lock, deadline, [&q] { return !q.posted.empty() || !q.sent.empty(); });
}

} // namespace plat::window
