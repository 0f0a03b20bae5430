#pragma once
// The one-way layer order of the source tree, as rules a test can apply to
// any file's text. Kept apart from the test itself so that the rules can be
// shown to catch a planted upward include without planting one in the tree.
#include <optional>
#include <string>
#include <vector>

namespace layers {

// The layer a source file belongs to, from its path relative to the source
// root ("src/role/Hero.cpp"); empty when the file is outside the layered tree.
std::optional<int> LayerOfFile(const std::string& relPath);

// The layer an include names ("role/Hero.h"), or empty for an include that is
// relative to the including file's own folder or a system header.
std::optional<int> LayerOfInclude(const std::string& include);

// The layer of a library target named in a link list ("brisel_world").
std::optional<int> LayerOfLibrary(const std::string& target);

std::string LayerName(int layer);

// Whether a folder under src/ui/ is one the layers know: the UI base, the
// login windows or one of the window families.
bool IsKnownUiFolder(const std::string& folder);

struct Violation {
    std::string file;
    int line = 0;
    std::string what;
};

// Every #include in `text` that reaches a higher layer than `relPath` sits in.
std::vector<Violation> CheckIncludes(const std::string& relPath, const std::string& text);

// Every library in the brisel_library(...) calls of a CMakeLists.txt at
// `relPath` that links a library of a higher layer than its own folder.
std::vector<Violation> CheckLinkLists(const std::string& relPath, const std::string& text);

// Every line of `text` that gives a UI command id (a UICMD_ name) a value
// outside the one list of ids (src/foundation/uicmd/UiCommandIds.def).
std::vector<Violation> CheckUiCommandIds(const std::string& relPath, const std::string& text);

// Role data tables are numbered in one list (platform/roledata/RoleData.h):
// in that file, every table number given twice, counting on from the last
// explicit number of an enum as the compiler does; in any other file, every
// line that gives a table (a ROLETABLE_ name) its number.
std::vector<Violation> CheckRoleTableIds(const std::string& relPath, const std::string& text);

} // namespace layers
