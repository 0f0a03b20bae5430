#pragma once
// The journals in which the stand-ins record what they were asked. The game
// makes some of these calls every frame and nothing clears a journal outside
// tests: past this many entries the older half is dropped.
#include <cstddef>
#include <utility>
#include <vector>

namespace plat {

constexpr std::size_t kJournalLimit = 1 << 16;

template <typename T> void JournalAppend(std::vector<T>& list, T entry) {
    if (list.size() >= kJournalLimit)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2));
    list.push_back(std::move(entry));
}

} // namespace plat
