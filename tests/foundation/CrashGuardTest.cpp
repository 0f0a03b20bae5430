#include "foundation/CrashGuard.h"
#include "foundation/ErrorReport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <stdexcept>
#include <string>

using testsupport::DebugLogLines;

namespace {

// One stack entry: "(module 0x..:i) " or "(0x..:i) ".
const std::string kEntry = R"(\((\S+ )?0x[0-9a-f]+:[0-6]\) )";

std::string FindLine(const std::vector<std::string>& lines, const std::string& needle) {
    for (const auto& line : lines) {
        if (line.find(needle) != std::string::npos)
            return line;
    }
    return {};
}

std::string Basename(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::string ExeName() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    return Basename(path);
}

std::string Entry(const char* module, const void* address, std::uintptr_t base, int index) {
    char text[512];
    auto* offset = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) - base);
    if (module)
        std::snprintf(text, sizeof text, "(%s %p:%i) ", module, offset, index);
    else
        std::snprintf(text, sizeof text, "(%p:%i) ", offset, index);
    return text;
}

std::uintptr_t BaseOf(const void* address) {
    Dl_info info{};
    EXPECT_NE(dladdr(address, &info), 0);
    return reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

__attribute__((noinline)) void* AddressInsideHelper() {
    void* address = StackWalkAddress(0);
    // Code after the call keeps it out of tail position: an optimised tail
    // call would return into the test body instead of into this function.
    asm volatile("" : "+r"(address)::"memory");
    return address;
}

// Run in the guards below: a throw from a frame of our own.
[[noreturn]] __attribute__((noinline)) void ThrowFault() {
    throw CaptureFaultRecord(7);
}

} // namespace

// Outside the unnamed namespace: the tests derive from it and live outside
// it too, so that the pure-call test's class stays visible to other units.
class CrashGuardTest : public ::testing::Test {
protected:
    void SetUp() override { ResetErrorReports(); }
    void TearDown() override { ResetErrorReports(); }
    testsupport::TempCwd cwd;
};

TEST_F(CrashGuardTest, OtherExceptionIsLoggedWithBothStackTextsAndTheProgramGoesOn) {
    int after = 0;
    bool completed = CRASH_GUARD("CTestApp::Run", [] { throw std::runtime_error("boom"); });
    after = 1;
    EXPECT_FALSE(completed);
    EXPECT_EQ(after, 1);

    std::string line = FindLine(DebugLogLines(), "{CTestApp::Run}");
    // The stack of the report first, then the guard's text with its own stack text.
    std::regex shape("^(" + kEntry +
                     "){1,7}CATCH\\(\\.\\.\\.\\): \\*\\*\\* \\S+CrashGuardTest\\.cpp " +
                     "\\d+ \\{CTestApp::Run\\} crash! (" + kEntry + "){1,7}\\*\\*\\*$");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
    EXPECT_EQ(line.rfind("(" + ExeName() + " 0x", 0), 0u) << line;
}

TEST_F(CrashGuardTest, FaultRecordIsLoggedWithTheStackOfTheFault) {
    bool completed = CRASH_GUARD("CNetwork::ProcessNetMsg", [] { ThrowFault(); });
    EXPECT_FALSE(completed);
    std::string line = FindLine(DebugLogLines(), "{CNetwork::ProcessNetMsg}");
    std::regex shape("^(" + kEntry + "){1,7}CATCH: \\*\\*\\* \\S+CrashGuardTest\\.cpp \\d+ " +
                     "\\{CNetwork::ProcessNetMsg\\} crash! \\*\\*\\*$");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
    // Entry 0 is the throw site inside ThrowFault, in this program file.
    EXPECT_EQ(line.rfind("(" + ExeName() + " 0x", 0), 0u) << line;
}

TEST_F(CrashGuardTest, NormalReturnIsNotLogged) {
    int ran = 0;
    EXPECT_TRUE(CRASH_GUARD("CTestApp::OnIdle", [&] { ran = 1; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(DebugLogLines().empty());
}

TEST_F(CrashGuardTest, StackTextNamesEachModuleOnceAndCountsEntries) {
    // Three frames in the program file, then one in the C library.
    auto* exeA = reinterpret_cast<char*>(&AddressInsideHelper) + 3;
    auto* exeB = reinterpret_cast<char*>(&ThrowFault) + 5;
    auto* exeC = reinterpret_cast<char*>(&FindLine) + 9;
    auto* libc = reinterpret_cast<char*>(&::getpid) + 1;
    _EXCEPTION_POINTERS record;
    record.frames[0] = exeA;
    record.frames[1] = exeB;
    record.frames[2] = exeC;
    record.frames[3] = libc;
    record.frameCount = 4;
    record.address = exeA;

    std::uintptr_t exeBase = BaseOf(exeA);
    Dl_info info{};
    ASSERT_NE(dladdr(libc, &info), 0);
    std::string libcName = Basename(info.dli_fname);
    std::string expected = Entry(ExeName().c_str(), exeA, exeBase, 0) +
                           Entry(nullptr, exeB, exeBase, 1) + Entry(nullptr, exeC, exeBase, 2) +
                           Entry(libcName.c_str(), libc, BaseOf(libc), 3);

    char buf[STACK_TEXT_SIZE];
    ASSERT_EQ(StackWalkText(6, buf, sizeof buf, &record), buf);
    EXPECT_EQ(std::string(buf), expected);

    // Depth 2 stops after entry 2.
    ASSERT_EQ(StackWalkText(2, buf, sizeof buf, &record), buf);
    EXPECT_EQ(std::string(buf),
              expected.substr(0, expected.find(Entry(libcName.c_str(), libc, BaseOf(libc), 3))));
    EXPECT_EQ(StackWalkAddress(3, &record), libc);
    EXPECT_EQ(StackWalkAddress(4, &record), nullptr);

    // A buffer too small for the text keeps a cut, terminated text.
    char small[12];
    std::memset(small, 'x', sizeof small);
    ASSERT_EQ(StackWalkText(6, small, sizeof small, &record), small);
    EXPECT_EQ(std::string(small), expected.substr(0, sizeof small - 1));
}

TEST_F(CrashGuardTest, StackTextEdgeCases) {
    char buf[64] = "old";
    EXPECT_EQ(StackWalkText(-1, buf, sizeof buf), nullptr);
    EXPECT_EQ(StackWalkText(6, nullptr, 0), nullptr);

    _EXCEPTION_POINTERS empty;
    EXPECT_EQ(StackWalkText(6, buf, sizeof buf, &empty), nullptr);
    EXPECT_STREQ(buf, ""); // emptied first

    // An address no module holds before any module was found: offset from 0.
    _EXCEPTION_POINTERS unknown;
    unknown.frames[0] = reinterpret_cast<void*>(0x10);
    unknown.frameCount = 1;
    ASSERT_EQ(StackWalkText(6, buf, sizeof buf, &unknown), buf);
    EXPECT_STREQ(buf, "(unknown 0x10:0) ");

    // Without a record, entry 0 is the return address into the caller.
    void* inside = AddressInsideHelper();
    auto* start = reinterpret_cast<char*>(&AddressInsideHelper);
    EXPECT_GT(static_cast<char*>(inside), start);
    EXPECT_LT(static_cast<char*>(inside), start + 4096);
    char live[STACK_TEXT_SIZE];
    ASSERT_EQ(StackWalkText(6, live, sizeof live), live);
    EXPECT_EQ(std::string(live).rfind("(" + ExeName() + " 0x", 0), 0u) << live;
    EXPECT_TRUE(std::regex_match(live, std::regex("(" + kEntry + "){7}"))) << live;
}

TEST_F(CrashGuardTest, LogCatchCutsAnOverlongGuardTextAndStillLogs) {
    std::string huge(6000, 'a');
    int started =
        LogCatch(nullptr, "CATCH: *** %s %d {huge} crash! %s***", "f.cpp", 1, huge.c_str());
    EXPECT_EQ(started, 1);
    auto lines = DebugLogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("CATCH: *** f.cpp 1 {huge} crash! aaaa"), std::string::npos);
    // The log keeps the first 1023 bytes; the cut text has no line feed left.
    EXPECT_EQ(lines[0].find(" -- "), LOG_TEXT_SIZE - 1);
}

TEST_F(CrashGuardTest, HexDumpTable) {
    struct Case {
        std::vector<unsigned char> bytes;
        int count;
        std::string before;
        std::size_t size;
        std::string expected;
    };
    std::vector<unsigned char> many(300, 0xab);
    std::string manyText;
    for (int i = 0; i < 256; ++i)
        manyText += "ab ";
    const Case cases[] = {
        {{0x00, 0x0f, 0xff, 0x10}, 4, "", 64, "0 f ff 10 "},
        {{0x01, 0x02}, 2, "x:", 64, "x:1 2 "},
        {{0x01, 0x02}, 0, "keep", 64, "keep"},
        {{0x01, 0x02}, -3, "keep", 64, "keep"},
        {many, 300, "", 1024, manyText},     // at most 256 bytes
        {{0x1, 0x2, 0x3}, 3, "", 6, "1 2 "}, // "3 " does not fit whole
        {{0xfe, 0x2}, 2, "", 4, "fe "},
    };
    for (const auto& c : cases) {
        std::vector<char> text(c.size, 'z');
        std::memcpy(text.data(), c.before.c_str(), c.before.size() + 1);
        HexDumpAppend(c.bytes.data(), c.count, text.data(), text.size());
        EXPECT_EQ(std::string(text.data()), c.expected) << c.count << " bytes into " << c.size;
    }

    const unsigned char record[] = {0x10, 0x00, 0xe9, 0x03};
    EXPECT_EQ(HexDumpToLog(record, 4), 1);
    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("10 0 e9 3  -- ", 0), 0u) << lines[0];
}

TEST_F(CrashGuardTest, PureCallHandlerLogsAndReturnsZero) {
    EXPECT_EQ(_purecall(), 0);
    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 1u);
    std::regex shape("^Error:_purecall \\[(" + kEntry + "){1,7}\\] -- .*");
    EXPECT_TRUE(std::regex_match(lines[0], shape)) << lines[0];
}

// Outside an anonymous namespace on purpose: with every class of a hierarchy
// local to this file the optimiser knows Square::Area is the only body the
// slot can hold and calls it directly, never reaching the pure slot.
struct PureCallShape {
    PureCallShape();
    virtual ~PureCallShape() = default;
    virtual int Area() = 0;
};
__attribute__((noinline)) int AskArea(PureCallShape* shape) {
    // Nothing is known of the object behind the barrier, so the call goes
    // through the table the object holds at this moment.
    asm volatile("" : "+r"(shape)::"memory");
    return shape->Area();
}
// Asking during construction reaches the pure slot.
PureCallShape::PureCallShape() {
    AskArea(this);
}
struct PureCallSquare : PureCallShape {
    int Area() override { return 4; }
};

TEST_F(CrashGuardTest, PureVirtualCallLogsThenAborts) {
    EXPECT_EXIT({ PureCallSquare square; }, ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_NE(FindLine(DebugLogLines(), "Error:_purecall ["), "");
}

namespace {

[[noreturn]] __attribute__((noinline)) void WriteToGuardPage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
    std::abort();
}

} // namespace

TEST_F(CrashGuardTest, FatalSignalWritesTheCrashLineThenDiesBySignal) {
    EXPECT_EXIT(
        {
            CSeTranslator holder;
            holder.InstallSeTranslator();
            WriteToGuardPage();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    std::string line = FindLine(DebugLogLines(), "{FatalSignal SIGSEGV}");
    std::regex shape("^(" + kEntry + "){1,7}CATCH: \\*\\*\\* \\S+CrashGuard\\.cpp \\d+ " +
                     "\\{FatalSignal SIGSEGV\\} crash! \\*\\*\\*$");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
    // Entry 0 is the faulting write in this program file.
    EXPECT_EQ(line.rfind("(" + ExeName() + " 0x", 0), 0u) << line;

    for (int sig : {SIGBUS, SIGFPE, SIGILL}) {
        EXPECT_EXIT(
            {
                CSeTranslator holder;
                holder.InstallSeTranslator();
                raise(sig);
            },
            ::testing::KilledBySignal(sig), "");
    }
    auto lines = DebugLogLines();
    for (const char* name :
         {"{FatalSignal SIGBUS}", "{FatalSignal SIGFPE}", "{FatalSignal SIGILL}"})
        EXPECT_NE(FindLine(lines, name), "") << name;
}

TEST_F(CrashGuardTest, HolderPutsThePreviousHandlersBack) {
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);
    {
        CSeTranslator holder;
        holder.InstallSeTranslator();
        EXPECT_TRUE(holder.IsInstalled());
        struct sigaction now {};
        sigaction(SIGSEGV, nullptr, &now);
        EXPECT_NE(reinterpret_cast<void*>(now.sa_sigaction),
                  reinterpret_cast<void*>(before.sa_sigaction));
    }
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction),
              reinterpret_cast<void*>(before.sa_sigaction));
}
