/*
 * Sorts source files, include paths and link targets into numbered layers, and reports those that
 * reach a higher layer than their own. CheckIncludes and CheckLinkLists place the file with
 * LayerOfFile and each dependency with LayerOfInclude or LayerOfLibrary, then compare the two
 * numbers; an empty optional means there is no layer to judge, and the item is passed over. Two
 * further checks look for UI command ids and role table numbers defined outside their lists, and
 * for role table numbers used twice. The checks take the text as an argument and work by text
 * matching, without a preprocessor, so an include in an inactive branch counts too.
 */
#include "LayerRules.h"

#include <array>
#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <string_view>

namespace layers {
namespace {

// Lowest first. A file may include its own layer and any below it.
enum Layer : int {
    // The checks compare these values with >, so the position in the enum is the rule itself. A
    // new layer goes in at its height, with its name at the same index of kNames.
    kPlatform,
    kFoundation,
    kTessary, // the battle-field library: platform, foundation and itself
    kNetwork,
    kFeature,
    kRole,
    kWorld,
    kBattle,
    kUiBase,
    kUiLogin,
    kUiFamily,
    kHandling,
    kShell,
};

// Indexed by the Layer value: kTessary is 2 and kNames[2] is "tessary". An entry out of order
// would leave the checks right but put wrong names in their messages.
constexpr std::array<const char*, 13> kNames = {
    "platform", "foundation", "tessary",  "network",   "feature",  "role", "world",
    "battle",   "ui base",    "ui login", "ui family", "handling", "shell"};

// The window families: each folder under src/ui/ holds one, and they share
// one layer (the main interface owns the others' windows, and they reach it
// and each other).
constexpr std::array<std::string_view, 8> kUiFamilies = {"main",  "chat",      "battle", "items",
                                                         "trade", "phantling", "social", "quest"};

// The layer of a folder under src/ui/; a file directly in src/ui/ (its link
// list) builds the families.
int LayerOfUiFolder(std::string_view folder) {
    if (folder == "base")
        return kUiBase;
    if (folder == "login")
        return kUiLogin;
    // An unknown or empty folder name also ends up here; IsKnownUiFolder is what tells a real
    // family from a misspelled one.
    return kUiFamily;
}

// Folders under src/ and the layer each one is.
std::optional<int> LayerOfSrcFolder(std::string_view first, std::string_view second) {
    if (first == "foundation")
        return kFoundation;
    if (first == "network")
        return kNetwork;
    if (first == "feature")
        return kFeature;
    if (first == "role")
        return kRole;
    if (first == "world")
        return kWorld;
    if (first == "battle")
        return kBattle;
    if (first == "ui")
        return LayerOfUiFolder(second);
    if (first == "handling")
        return kHandling;
    if (first == "shell")
        return kShell;
    // A src folder not named above has no layer: its own files go unchecked, and LayerOfInclude
    // takes its headers for platform ones, which each layer may include. A new folder therefore
    // needs its case here.
    return std::nullopt;
}

// The parts are views into the caller's string, which must outlive them. An empty path gives one
// empty part, so callers can read parts[0] without a test.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // With <= a path ending in a slash still yields its last, empty part: "a/b/" gives "a", "b"
    // and "".
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

std::string_view Trim(std::string_view s) {
    // isspace is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<int> LayerOfFile(const std::string& relPath) {
    const auto parts = Split(relPath);
    if (parts.size() < 2)
        return std::nullopt;
    if (parts[0] == "platform")
        return kPlatform;
    if (parts[0] == "tessary")
        return kTessary;
    // The third part counts as a folder only when a file name follows it. "src/ui/base/A.cpp" has
    // four parts and gives "base"; "src/ui/CMakeLists.txt" has three, so the folder stays empty
    // and the file falls to the families.
    if (parts[0] == "src")
        return LayerOfSrcFolder(parts[1], parts.size() > 3 ? parts[2] : std::string_view());
    return std::nullopt;
}

std::optional<int> LayerOfInclude(const std::string& include) {
    const auto parts = Split(include);
    if (parts.size() < 2)
        return std::nullopt; // "Foo.h": beside the including file
    if (parts[0] == "tessary")
        return kTessary;
    // Includes are written from below src/, so the indices are one less than in LayerOfFile:
    // "ui/base/A.h" has three parts and its folder is parts[1].
    if (auto layer = LayerOfSrcFolder(parts[0], parts.size() > 2 ? parts[1] : std::string_view()))
        return layer;
    // Every other rooted include names a stand-in's folder under platform/.
    return kPlatform;
}

std::optional<int> LayerOfLibrary(const std::string& target) {
    static constexpr std::string_view kGame = "brisel_";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (target.rfind("platform_", 0) == 0)
        return kPlatform;
    if (target == "tessary" || target == "tessary_core")
        return kTessary;
    if (target.rfind(kGame, 0) != 0)
        return std::nullopt; // system and test libraries
    std::string_view rest = std::string_view(target).substr(kGame.size());
    // The window libraries carry their folder after the prefix: "brisel_ui_login" leaves
    // "ui_login", and "login" gives kUiLogin. A plain "brisel_ui" takes the path below and lands
    // with the families.
    if (rest.rfind("ui_", 0) == 0)
        return LayerOfUiFolder(rest.substr(3));
    return LayerOfSrcFolder(rest, {});
}

bool IsKnownUiFolder(const std::string& folder) {
    if (folder == "base" || folder == "login")
        return true;
    for (std::string_view family : kUiFamilies)
        if (folder == family)
            return true;
    return false;
}

// Takes a plain int, so a value outside the table gives "?" instead of reading past the array.
std::string LayerName(int layer) {
    return layer >= 0 && layer < static_cast<int>(kNames.size()) ? kNames[layer] : "?";
}

std::vector<Violation> CheckIncludes(const std::string& relPath, const std::string& text) {
    std::vector<Violation> found;
    const auto own = LayerOfFile(relPath);
    if (!own)
        return found;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The view points into raw and holds only until the next getline; the include path is
        // copied into a string of its own below.
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() != '#')
            continue;
        // Trimmed again after the # and after the word, so that "#  include  \"a/B.h\"" is read
        // like the usual spelling.
        line = Trim(line.substr(1));
        if (line.rfind("include", 0) != 0)
            continue;
        line = Trim(line.substr(7));
        if (line.size() < 2 || line.front() != '"')
            continue; // <system> headers
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos)
            continue;
        const std::string include(line.substr(1, close - 1));
        const auto target = LayerOfInclude(include);
        if (!target)
            continue;
        // Stand-ins never see game code, not even the foundation.
        const bool platformReach = *own == kPlatform && *target != kPlatform;
        // An equal layer passes, which lets the window families include each other.
        if (*target > *own || platformReach)
            found.push_back(
                {relPath, lineNo,
                 LayerName(*own) + " includes \"" + include + "\" (" + LayerName(*target) + ")"});
    }
    return found;
}

std::vector<Violation> CheckLinkLists(const std::string& relPath, const std::string& text) {
    std::vector<Violation> found;
    const auto own = LayerOfFile(relPath);
    if (!own)
        return found;
    // brisel_library(name dir DEPS a b c [PUBLIC_LIBS ...]) may span lines.
    std::size_t pos = 0;
    while ((pos = text.find("brisel_library(", pos)) != std::string::npos) {
        const std::size_t end = text.find(')', pos);
        if (end == std::string::npos)
            break;
        // 15 is the length of "brisel_library(", so the words start right behind the bracket and
        // stop before the closing one.
        std::istringstream words(text.substr(pos + 15, end - pos - 15));
        std::string word;
        bool inDeps = false;
        while (words >> word) {
            if (word == "DEPS" || word == "PUBLIC_LIBS") {
                // Stays set until the call ends: the name and the directory are skipped, while the
                // words after DEPS and after PUBLIC_LIBS are both checked.
                inDeps = true;
                continue;
            }
            if (!inDeps)
                continue;
            const auto target = LayerOfLibrary(word);
            if (target && *target > *own)
                found.push_back(
                    {relPath, 0,
                     LayerName(*own) + " links " + word + " (" + LayerName(*target) + ")"});
        }
        // Moves past this call; without it the search would find the same one forever.
        pos = end;
    }
    return found;
}

std::vector<Violation> CheckUiCommandIds(const std::string& relPath, const std::string& text) {
    std::vector<Violation> found;
    // The prefix ends at the dot, so the list's header and source are both exempt, whatever their
    // extensions.
    if (relPath.rfind("src/foundation/uicmd/UiCommandIds.", 0) == 0)
        return found;
    // A constant, an enumerator or a macro that names a UI command id.
    static const std::regex kDefinition(
        R"((\bUICMD_\w+\s*(=|\{)\s*[0-9])|(#\s*define\s+UICMD_\w+\s+[0-9]))");
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The regex is slow under the sanitizers; only lines naming an id
        // can match it.
        if (line.find("UICMD_") == std::string::npos)
            continue;
        const std::string_view code = Trim(line);
        if (code.rfind("//", 0) == 0)
            continue;
        // Only a digit after the = or { counts as a definition. "UICMD_A = 5" is reported, while
        // "UICMD_A == 5" and "x = UICMD_A" are not.
        if (std::regex_search(line, kDefinition))
            found.push_back({relPath, lineNo, "a UI command id outside the list: " + line});
    }
    return found;
}

std::vector<Violation> CheckRoleTableIds(const std::string& relPath, const std::string& text) {
    std::vector<Violation> found;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Other files may not give a ROLETABLE_ name a number at all; the list itself may, and is
    // searched for numbers taken twice instead.
    if (relPath != "platform/roledata/RoleData.h") {
        static const std::regex kDefinition(R"(\bROLETABLE_\w+\s*(=|\{)\s*[0-9])");
        while (std::getline(in, line)) {
            ++lineNo;
            if (line.find("ROLETABLE_") != std::string::npos && Trim(line).rfind("//", 0) != 0 &&
                std::regex_search(line, kDefinition))
                found.push_back({relPath, lineNo, "a role table number outside the list: " + line});
        }
        return found;
    }
    static const std::regex kEnumStart(R"(^\s*enum\b[^;]*\{)");
    static const std::regex kEntry(R"(^\s*(ROLETABLE_\w+)\s*(=\s*([0-9]+))?\s*,)");
    struct Taken {
        std::string name;
        int line;
    };
    // Kept across the enums of the file, so a number used in two of them is reported as well.
    std::map<long long, Taken> taken;
    bool inEnum = false;
    long long next = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!inEnum) {
            if (std::regex_search(line, kEnumStart)) {
                inEnum = true;
                // Each enum counts from 0 again, as the language does.
                next = 0;
            }
            continue;
        }
        if (Trim(line).rfind("}", 0) == 0) {
            inEnum = false;
            continue;
        }
        std::smatch m;
        if (!std::regex_search(line, m, kEntry))
            continue;
        // An entry without a number takes the one after its predecessor. With A = 5, then B, then
        // C = 6, B gets 6 and C is reported as already B.
        const long long value = m[3].matched ? std::stoll(m[3].str()) : next;
        next = value + 1;
        // emplace leaves an existing entry as it is, so a third use of a number is also reported
        // against its first holder.
        const auto [it, fresh] = taken.emplace(value, Taken{m[1].str(), lineNo});
        if (!fresh)
            found.push_back({relPath, lineNo,
                             "role table " + std::to_string(value) + " of " + m[1].str() +
                                 " is already " + it->second.name + " (line " +
                                 std::to_string(it->second.line) + ")"});
    }
    return found;
}

} // namespace layers
