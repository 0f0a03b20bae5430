#include "backend/ShownNames.h"

#include "trace/DebugOutput.h"

#include <algorithm>

namespace plat::backend {

namespace {

// A run names a few hundred effects at most; past this the rest go
// unwatched rather than grow without bound.
constexpr std::size_t kMaxNames = 4096;
// A name shorter than this is a word a window may well show for itself.
constexpr std::size_t kMinCutStem = 4;

const char* KindName(ShownNames::Kind kind) {
    switch (kind) {
    case ShownNames::Kind::Effect:
        return "effect";
    case ShownNames::Kind::Action:
        return "action";
    case ShownNames::Kind::Object:
        return "object";
    }
    return "name";
}

} // namespace

void ShownNames::NoteName(std::string_view name, Kind kind) {
    if (name.empty())
        return;
    std::lock_guard lock(m_mutex);
    if (m_names.size() >= kMaxNames || m_names.find(name) != m_names.end())
        return;
    m_names.emplace(name, kind);
    m_shortest = m_shortest == 0 ? name.size() : std::min(m_shortest, name.size());
}

bool ShownNames::CheckText(std::string_view text) {
    // Surrounding blanks do not make a name readable.
    while (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        text = text.front() == ' ' ? text.substr(1) : text.substr(0, text.size() - 1);
    std::lock_guard lock(m_mutex);
    if (text.empty() || m_names.empty() || text.size() + 3 < m_shortest)
        return false;
    std::string_view found;
    Kind kind = Kind::Effect;
    if (auto it = m_names.find(text); it != m_names.end()) {
        found = it->first;
        kind = it->second;
    } else if (text.size() > 3 + kMinCutStem && text.substr(text.size() - 3) == "...") {
        const std::string_view stem = text.substr(0, text.size() - 3);
        for (const auto& [name, k] : m_names)
            if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0) {
                found = name;
                kind = k;
                break;
            }
    }
    if (found.empty())
        return false;
    ++m_count;
    if (m_told.find(found) == m_told.end()) {
        m_told.emplace(found);
        OutputDebugStringA((std::string("screen: an ") + KindName(kind) +
                            "'s name drawn as text: \"" + std::string(text) + "\"\n")
                               .c_str());
    }
    return true;
}

long ShownNames::Count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

void ShownNames::Reset() {
    std::lock_guard lock(m_mutex);
    m_names.clear();
    m_told.clear();
    m_count = 0;
    m_shortest = 0;
}

} // namespace plat::backend
