#pragma once
// The journals in which the stand-ins record what they were asked, and the
// switches that decide whether they record at all.
//
// Each journal has one recording switch, off when the program starts: the
// game makes some of these calls for every role in every frame, and nobody
// reads a journal outside the tests. While its switch is off a journal's
// stand-in makes no entry, takes no lock and allocates nothing for the call;
// whatever else the call does (answers, state, the installed drawing
// backend) is the same either way. A test that reads a journal switches it on
// (the shared test support switches every journal on for the whole test
// program; a test that measures the program's own cost switches them off
// again).
//
// Past kJournalLimit entries a journal drops its older half, so a test
// program that records for a long time stays bounded.
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace plat {

enum class JournalKind : int {
    Drawing, // what the recording backend was asked to draw, 3D effects included
    Window,  // the window queue's traffic seen by the recording backend
    RoleView,
    Model3D,
    Sound,
    Movie,   // the movie controls' calls (movie/ShockwaveFlash.h)
    ChatExt, // the chat extension's calls (chatext/ChatExt.h)
    ChatReport, // what the chat line store told the player (feature/ChatMsgList.h)
    Count
};

namespace detail {
// One switch per journal, read on every call of the stand-ins.
extern std::atomic<bool> g_journalOn[static_cast<int>(JournalKind::Count)];
} // namespace detail

// True while the journal records. Safe from any thread.
inline bool IsRecording(JournalKind kind) noexcept {
    return detail::g_journalOn[static_cast<int>(kind)].load(std::memory_order_relaxed);
}

// Switches one journal's recording; returns the previous state. What a
// journal already holds stays until its stand-in's reset.
bool SetRecording(JournalKind kind, bool on);
// Switches every journal at once.
void SetRecordingAll(bool on);

// Switches every journal for the life of the object, then puts each back.
class ScopedRecording {
public:
    explicit ScopedRecording(bool on);
    ~ScopedRecording();
    ScopedRecording(const ScopedRecording&) = delete;
    ScopedRecording& operator=(const ScopedRecording&) = delete;

private:
    bool m_previous[static_cast<int>(JournalKind::Count)];
};

constexpr std::size_t kJournalLimit = 1 << 16;

template <typename T> void JournalAppend(std::vector<T>& list, T entry) {
    if (list.size() >= kJournalLimit)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2));
    list.push_back(std::move(entry));
}

} // namespace plat
