// Settings files on real files in a temporary folder: what a save killed
// mid-way left behind, and a file too large to read.
#include "profile/AtomicSave.h"
#include "profile/Profile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The id of a process that ran and is gone, as a killed save's was.
long GonePid() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return static_cast<long>(pid);
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProfileFiles, TheTemporaryFileOfAKilledSaveGoesAtTheNextReadOrWrite) {
    testsupport::TempCwd cwd;
    const std::string gone = std::to_string(GonePid());
    // A client still running (our parent stands in for it) may be saving now.
    const std::string running = std::to_string(static_cast<long>(::getppid()));
    cwd.Write("ini/Setup.ini", "[Music]\r\nVolume=30\r\n");
    cwd.Write("ini/Setup.ini.tmp" + gone, "[Music]\r\nVol");
    cwd.Write("ini/Setup.ini.tmp" + running, "[Music]\r\nVolume=40\r\n");
    cwd.Write("ini/Setup.ini.tmpx" + gone, "not a temporary file of ours");
    cwd.Write("ini/Other.ini.tmp" + gone, "another file's: its own read removes it");
    cwd.Write("ini/New.ini.tmp" + gone, "a first save that never finished");

    testsupport::TraceCapture trace;
    EXPECT_EQ(GetPrivateProfileIntA("Music", "Volume", 0, "ini/Setup.ini"), 30);
    EXPECT_EQ(Names(cwd.Path() / "ini"),
              (std::vector<std::string>{"New.ini.tmp" + gone, "Other.ini.tmp" + gone, "Setup.ini",
                                        "Setup.ini.tmp" + running, "Setup.ini.tmpx" + gone}));
    EXPECT_NE(trace.Text().find("Setup.ini.tmp" + gone + ", left by a save that did not finish"),
              std::string::npos)
        << trace.Text();

    // A file never saved whole: its first save clears the way, and leaves
    // no temporary file of its own.
    ASSERT_TRUE(WritePrivateProfileStringA("Music", "Volume", "50", "ini/New.ini"));
    EXPECT_FALSE(fs::exists(cwd.Path() / "ini" / ("New.ini.tmp" + gone)));
    EXPECT_TRUE(fs::exists(cwd.Path() / "ini" / ("Other.ini.tmp" + gone)));
    EXPECT_EQ(GetPrivateProfileIntA("Music", "Volume", 0, "ini/New.ini"), 50);
    EXPECT_EQ(Names(cwd.Path() / "ini").size(), 5u);
}

int g_nFailures = 0;
int g_nLastError = 0;
void CountFailure(const char*, int nError) {
    ++g_nFailures;
    g_nLastError = nError;
}

TEST(ProfileFiles, AFileOverTheBoundIsToldOnceAndLeftAsItIs) {
    testsupport::TempCwd cwd;
    const std::string big = "[Music]\r\nVolume=30\r\n" + std::string(PROFILE_MAX_FILE_BYTES, ';');
    cwd.Write("ini/Big.ini", big);
    cwd.Write("ini/Huge.ini", big);

    // Without an observer the person reads it on stderr, once.
    testsupport::TraceCapture trace;
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetPrivateProfileIntA("Music", "Volume", 7, "ini/Big.ini"), 7);
    EXPECT_FALSE(WritePrivateProfileStringA("Music", "Volume", "50", "ini/Big.ini"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "brisel: profile: ini/Big.ini is larger than 4 MiB: its settings are not read, "
                   "and it is not rewritten\n");
    EXPECT_NE(trace.Text().find("profile: ini/Big.ini is larger than 4 MiB"), std::string::npos);
    EXPECT_EQ(fs::file_size(cwd.Path() / "ini" / "Big.ini"), big.size());

    // With one (the program's storage-fault report) it goes there, once.
    g_nFailures = 0;
    plat::profile::SetWriteFailureObserver(&CountFailure);
    EXPECT_FALSE(WritePrivateProfileSectionA("Music", "Volume=50\0", "ini/Huge.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA("Music", "Volume", "50", "ini/Huge.ini"));
    plat::profile::CProfileFile file;
    EXPECT_FALSE(file.Load("ini/Huge.ini"));
    plat::profile::SetWriteFailureObserver(nullptr);
    EXPECT_EQ(g_nFailures, 1);
    EXPECT_EQ(g_nLastError, EFBIG);
    EXPECT_EQ(fs::file_size(cwd.Path() / "ini" / "Huge.ini"), big.size());
}

TEST(ProfileFiles, AnAtomicSaveThatFailsKeepsTheOldFileAndNoTemporary) {
    testsupport::TempCwd cwd;
    cwd.Write("data.txt", "old");
    plat::profile::SetFileOpener([](const char*) { return std::fopen("/dev/full", "wb"); });
    int nError = 0;
    EXPECT_FALSE(plat::profile::SaveFileAtomically("data.txt", "new text", nError));
    plat::profile::SetFileOpener(nullptr);
    EXPECT_EQ(nError, ENOSPC);
    EXPECT_EQ(testsupport::ReadFile(cwd.Path() / "data.txt"), "old");
    EXPECT_EQ(Names(cwd.Path()), std::vector<std::string>{"data.txt"});
    ASSERT_TRUE(plat::profile::SaveFileAtomically("data.txt", "new text", nError));
    EXPECT_EQ(testsupport::ReadFile(cwd.Path() / "data.txt"), "new text");
}

} // namespace
