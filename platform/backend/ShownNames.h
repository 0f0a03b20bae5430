#pragma once
// Names that stand for a picture (an effect's, an action's, a 3D object's)
// are for finding the picture, never for a person to read: where the
// picture is missing the screen shows a shape, not the name. A backend that
// draws texts keeps the names it was given here and asks about every text
// it shows, so that a name slipping onto the screen as text (a stand-in
// that labels its placeholder, a window that prints an effect's name) is
// told once, in the log, and counted.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace plat::backend {

class ShownNames {
public:
    // What the name stood for, for the log line.
    enum class Kind { Effect, Action, Object };

    // Keeps a name drawn as a picture. Cheap for a name already kept.
    void NoteName(std::string_view name, Kind kind);
    // Checks a text about to be shown: true (and one log line the first time
    // for each name) when it is a kept name, or one cut short with "...".
    bool CheckText(std::string_view text);
    // How many texts shown were names, every time counted.
    long Count() const;
    // Forgets the names and the count.
    void Reset();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Kind, Hash, std::equal_to<>> m_names;
    std::unordered_set<std::string, Hash, std::equal_to<>> m_told;
    long m_count = 0;
    std::size_t m_shortest = 0;
};

} // namespace plat::backend
