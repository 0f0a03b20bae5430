#include "trace/Journal.h"

namespace plat {

namespace detail {
// Constant-initialised: every switch is off before any code of the process
// runs, whatever the order in which the libraries start.
std::atomic<bool> g_journalOn[static_cast<int>(JournalKind::Count)] = {};
} // namespace detail

bool SetRecording(JournalKind kind, bool on) {
    return detail::g_journalOn[static_cast<int>(kind)].exchange(on, std::memory_order_relaxed);
}

void SetRecordingAll(bool on) {
    for (auto& sw : detail::g_journalOn)
        sw.store(on, std::memory_order_relaxed);
}

ScopedRecording::ScopedRecording(bool on) {
    for (int i = 0; i < static_cast<int>(JournalKind::Count); ++i)
        m_previous[i] = SetRecording(static_cast<JournalKind>(i), on);
}

ScopedRecording::~ScopedRecording() {
    for (int i = 0; i < static_cast<int>(JournalKind::Count); ++i)
        SetRecording(static_cast<JournalKind>(i), m_previous[i]);
}

} // namespace plat
