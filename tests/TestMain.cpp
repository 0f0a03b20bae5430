// The main of every test program: the tests run in a temporary folder of the
// process, removed at the end, so that what the code under test writes
// relative to its working folder (the debug log under ./debug/, settings)
// never lands in the build or source tree. Tests that look at those files
// make a fresh folder of their own (testsupport::TempCwd).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "brisel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path folder = pattern;
    const fs::path old = fs::current_path();
    fs::current_path(folder);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    fs::current_path(old, ec);
    fs::remove_all(folder, ec);
    return result;
}
