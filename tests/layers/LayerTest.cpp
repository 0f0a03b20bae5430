// The source tree keeps one layer order (README, "Layout"): a file includes
// only its own layer and those below it, and a library links only libraries
// of its own layer or below.
#include "LayerRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using layers::CheckIncludes;
using layers::CheckLinkLists;
using layers::CheckRoleTableIds;
using layers::CheckUiCommandIds;

namespace {

// Reads in binary mode, so line ends reach the checks just as they stand in the file. A path that
// can't be opened gives the same empty string as an empty file, because the stream buffer has
// nothing to copy.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One "file:line: what" row per violation, so a failing tree test names each offender at once. An
// empty list gives an empty string.
std::string Describe(const std::vector<layers::Violation>& found) {
    std::string text;
    for (const auto& v : found)
        text += v.file + ":" + std::to_string(v.line) + ": " + v.what + "\n";
    return text;
}

// A check run over every source file of the tree; this test's own planted
// cases are not definitions.
std::vector<layers::Violation>
CheckEverySource(std::vector<layers::Violation> (*check)(const std::string&, const std::string&)) {
    const fs::path root = BRISEL_SOURCE_DIR;
    std::vector<layers::Violation> found;
    // Tests are swept here too, unlike in the include test below, since a test file can also
    // define an id. A folder that does not exist makes the iterator throw, which fails the test
    // instead of skipping the folder.
    for (const char* top : {"src", "tests", "platform", "tessary"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".def"))
                continue;
            // The checks take paths relative to the root with forward slashes, such as
            // "src/role/Hero.cpp". The comparison on the next line relies on the same form.
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (rel == "tests/layers/LayerTest.cpp")
                continue;
            // Violations are gathered over the whole sweep, so one run reports every bad file and
            // not just the first.
            auto more = check(rel, ReadAll(entry.path()));
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

} // namespace

// Rows marked true reach upwards, such as role including shell. Rows marked false stay level or go
// down, such as world including role. The bare "Hero.h" names no layer, so there is nothing to
// compare and it passes.
TEST(LayerRules, PlantedIncludesAreJudgedByTheLayerOrder) {
    struct Case {
        const char* file;
        const char* include;
        bool violation;
    } cases[] = {
        {"src/role/Hero.cpp", "shell/GameState.h", true},
        {"src/role/Hero.cpp", "world/GamePlayerSet.h", true},
        {"src/role/Hero.cpp", "ui/chat/ChatMsgList.h", true},
        {"src/network/Network.cpp", "role/Hero.h", true},
        {"src/foundation/Ini.cpp", "network/NetMsg.h", true},
        {"src/ui/base/Dialog.cpp", "ui/login/DlgLogin.h", true},
        {"platform/gfx/CMyBitmap.cpp", "foundation/VornString.h", true},
        {"tessary/src/3DTessary.cpp", "battle/Battle.h", true},
        {"src/role/Hero.cpp", "network/msg/MsgWalk.h", false},
        {"src/role/Hero.cpp", "feature/Shop.h", false},
        {"src/world/WorldScene.cpp", "role/Hero.h", false},
        {"src/ui/login/DlgLogin.cpp", "ui/base/Dialog.h", false},
        {"src/handling/HandleWalk.cpp", "ui/chat/ChatWnd.h", false},
        {"src/shell/Main.cpp", "handling/Handlers.h", false},
        {"tessary/src/3DTessary.cpp", "foundation/VornString.h", false},
        {"src/battle/Battle.cpp", "tessary/ITessary.h", false},
        {"src/role/Hero.cpp", "Hero.h", false},
        // The window families: above the UI base and the login windows,
        // below the message handling; they may use each other's windows.
        {"src/ui/base/MyYvDialog.cpp", "ui/items/DlgGemInlay.h", true},
        {"src/ui/base/DlgMessageBox.cpp", "ui/quest/DlgTaskPanel.h", true},
        {"src/ui/base/MyYvGrid.h", "ui/main/ItemWindow.h", true},
        {"src/ui/login/DlgLogin.cpp", "ui/main/DlgGameInterface.h", true},
        {"src/battle/Battle.cpp", "ui/battle/BattleUI.h", true},
        {"src/ui/items/DlgGemInlay.cpp", "ui/trade/DlgTrade.h", false},
        {"src/ui/social/DlgCorps.cpp", "ui/phantling/DlgPhantlingHost.h", false},
        {"src/ui/main/MainWindows.h", "ui/login/DlgSecurityInput.h", false},
        {"src/ui/chat/VentickSink.cpp", "ui/base/MyYvDialog.h", false},
        {"src/handling/HandleExam.cpp", "ui/quest/DlgExamA.h", false},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("// x\n#include \"") + c.include + "\"\n";
        const auto found = CheckIncludes(c.file, text);
        // Compares whether anything was found with what the row expects, so a missed upward
        // include and a false report both fail, and the message names the pair.
        EXPECT_EQ(!found.empty(), c.violation) << c.file << " -> " << c.include;
        if (!found.empty()) {
            EXPECT_EQ(found[0].line, 2);
        }
    }
    // Spacing after the hash and system headers.
    EXPECT_EQ(CheckIncludes("src/role/A.cpp", "#  include \"shell/GameState.h\"").size(), 1u);
    // The path from the check above in angle brackets gives nothing: a system include is not held
    // to the layer order, whatever folder it seems to name.
    EXPECT_TRUE(CheckIncludes("src/role/A.cpp", "#include <shell/GameState.h>").empty());
}

TEST(LayerRules, PlantedLinkListsAreJudgedByTheLayerOrder) {
    // Three links but one violation: only brisel_world lies above network, while foundation and
    // platform_time lie below. The call runs over a line break, so the check has to follow it to
    // its closing bracket and not stop at the line's end.
    EXPECT_EQ(CheckLinkLists("src/network/CMakeLists.txt",
                             "brisel_library(brisel_network ${D}\n    DEPS brisel_foundation "
                             "brisel_world platform_time)")
                  .size(),
              1u);
    // The UI counts as several layers, not one: the login windows may not link the window families
    // above them.
    EXPECT_EQ(CheckLinkLists("src/ui/login/CMakeLists.txt",
                             "brisel_library(brisel_ui_login ${D} DEPS brisel_ui_families)")
                  .size(),
              1u);
    EXPECT_EQ(CheckLinkLists("src/ui/base/CMakeLists.txt",
                             "brisel_library(brisel_ui_base ${D} DEPS brisel_ui_login)")
                  .size(),
              1u);
    // A list directly in src/ui/ is judged as the window families' layer, which is why links to
    // the login windows, the UI base and battle all pass here.
    EXPECT_TRUE(CheckLinkLists("src/ui/CMakeLists.txt",
                               "brisel_library(brisel_ui_families ${D} DEPS brisel_ui_login "
                               "brisel_ui_base brisel_battle)")
                    .empty());
    // Threads::Threads is CMake's own thread target and has no place in the layer order, so it
    // must pass like the links to lower layers beside it.
    EXPECT_TRUE(CheckLinkLists("src/world/CMakeLists.txt",
                               "brisel_library(brisel_world ${D} DEPS brisel_role brisel_network "
                               "platform_gfx Threads::Threads)")
                    .empty());
}

TEST(LayerTree, NoFileIncludesAHigherLayer) {
    const fs::path root = BRISEL_SOURCE_DIR;
    std::vector<layers::Violation> found;
    std::size_t files = 0;
    for (const char* top : {"src", "platform", "tessary"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file())
                continue;
            const auto ext = entry.path().extension();
            // Files ending in .inc are read here though CheckEverySource leaves them out, since an
            // included fragment can carry an #include of its own.
            if (ext != ".h" && ext != ".cpp" && ext != ".def" && ext != ".inc")
                continue;
            ++files;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            auto more = CheckIncludes(rel, ReadAll(entry.path()));
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    // An empty result would also come from a sweep that met hardly any files, so the count has to
    // pass 100 before "nothing found" means anything.
    EXPECT_GT(files, 100u) << "the source tree was not found under " << root;
    EXPECT_TRUE(found.empty()) << Describe(found);
}

TEST(LayerTree, EveryUiFolderIsTheBaseTheLoginWindowsOrAWindowFamily) {
    const fs::path root = BRISEL_SOURCE_DIR;
    std::vector<std::string> unknown;
    // Looks one level deep and at folders only: files lying directly in src/ui/ and folders nested
    // further down are not judged.
    for (const auto& entry : fs::directory_iterator(root / "src" / "ui"))
        if (entry.is_directory() && !layers::IsKnownUiFolder(entry.path().filename().string()))
            unknown.push_back(entry.path().filename().string());
    // The streamed message is evaluated only when the check fails, so front() is reached only when
    // the list holds at least one name.
    EXPECT_TRUE(unknown.empty()) << "unknown folder under src/ui/: " << unknown.front();
    // These two pin both answers of the rule; without them a version that accepted every name
    // would pass the loop above.
    EXPECT_TRUE(layers::IsKnownUiFolder("phantling"));
    EXPECT_FALSE(layers::IsKnownUiFolder("misc"));
}

TEST(LayerTree, NoLibraryLinksAHigherLayer) {
    const fs::path root = BRISEL_SOURCE_DIR;
    std::vector<layers::Violation> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (entry.path().filename() != "CMakeLists.txt")
            continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        // The path goes along with the text because the folder of the list decides the layer its
        // links are judged against, not the library name in the call.
        auto more = CheckLinkLists(rel, ReadAll(entry.path()));
        found.insert(found.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(found.empty()) << Describe(found);
}

// The first four rows give an id a value: a constant, one written without spaces, an enumerator
// and a macro. The next three only pass, compare or mention an id. The last gives a value inside
// src/foundation/uicmd/, where that is allowed.
TEST(LayerRules, PlantedUiCommandIdsAreRefusedOutsideTheList) {
    // "@" stands for the id prefix, so that this table is no definition of
    // an id itself when the tree is searched for them.
    struct Case {
        const char* file;
        const char* line;
        bool violation;
    } cases[] = {
        {"src/role/Hero.h", "constexpr int @LEVEL_UP = 1026;", true},
        {"src/shell/MainCmdTradeRows.cpp", "inline constexpr std::uint32_t @BUY=15;", true},
        {"src/ui/base/DlgMessageBox.cpp", "    @TEAM_CONFIRM = 72,", true},
        {"tests/shell/RowsTest.cpp", "#define @ESCAPE 0", true},
        {"src/handling/HandleTeam.cpp", "    PostCmdToMainWnd(@TEAM_CHANGED, 0);", false},
        {"src/shell/Rows.cpp", "    if (nCmd == @ESCAPE) {", false},
        {"src/shell/Rows.cpp", "// @ESCAPE = 0 once stood here", false},
        {"src/foundation/uicmd/UiCommandIds.h", "inline constexpr int @X = 1;", false},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        // "@ESCAPE" becomes "UICMD_ESCAPE". The replacement holds no "@" itself, so searching
        // again from the same position moves on and the loop ends.
        for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at))
            line.replace(at, 1, "UICMD_");
        EXPECT_EQ(!CheckUiCommandIds(c.file, line).empty(), c.violation) << c.file << ": " << line;
    }
}

TEST(LayerTree, NoFileDefinesAUiCommandIdOutsideTheList) {
    // The check is handed over as a plain function pointer, so a new rule needs the same (path,
    // text) signature to be swept this way.
    const auto found = CheckEverySource(CheckUiCommandIds);
    EXPECT_TRUE(found.empty()) << Describe(found);
}

TEST(LayerRules, RoleTableNumbersCountOnAsTheCompilerDoes) {
    // The counted-on numbers of one enum meet a later explicit one: two
    // tables would share their records.
    const std::string clash = "enum RoleTableId : int {\n"
                              "    ROLETABLE_LEVEL = 400, // extended\n"
                              "    ROLETABLE_REGION,\n"
                              "    ROLETABLE_EFFECT,\n"
                              "};\n"
                              "enum NewsTableId : int {\n"
                              "    ROLETABLE_NEWS = 402,\n"
                              "    ROLETABLE_NEWS_ITEM,\n"
                              "};\n";
    // LEVEL is 400, so REGION counts on to 401 and EFFECT to 402, the number NEWS then claims. The
    // path matters: it selects the rule for duplicates instead of the one for numbers given
    // elsewhere.
    const auto found = CheckRoleTableIds("platform/roledata/RoleData.h", clash);
    // NEWS_ITEM counts on to 403, which is free, so there is exactly one clash. The ASSERT stops
    // the test on any other count, which keeps found[0] below within range.
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].line, 7);
    EXPECT_NE(found[0].what.find("ROLETABLE_EFFECT"), std::string::npos);

    const std::string apart = "enum A : int {\n    ROLETABLE_A = 1,\n    ROLETABLE_B,\n};\n"
                              "enum C : int {\n    ROLETABLE_C = 3, // by index\n};\n";
    // ROLETABLE_A is 1 and ROLETABLE_B counts on to 2, so the 3 of the second enum is free:
    // following directly on another enum's last number is no clash.
    EXPECT_TRUE(CheckRoleTableIds("platform/roledata/RoleData.h", apart).empty());

    const std::string elsewhere = "// ROLETABLE_OLD = 5 was here\n"
                                  "constexpr int ROLETABLE_LINK = 108;\n";
    const auto outside = CheckRoleTableIds("src/ui/base/WebLinkHelper.h", elsewhere);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].line, 2);
}

TEST(LayerTree, EveryRoleTableHasANumberOfItsOwnInTheOneList) {
    // One sweep covers both rules, since the path of each file decides whether it is searched for
    // duplicates or for numbers that belong in the list.
    const auto found = CheckEverySource(CheckRoleTableIds);
    EXPECT_TRUE(found.empty()) << Describe(found);
}
