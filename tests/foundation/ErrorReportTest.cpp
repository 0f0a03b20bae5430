/*
 * Checks the crash report upload from the call to the request a server receives. The fixture
 * writes ini/GameSetup.ini into a temporary folder and names a local server in it as the target. A
 * test writes this set-up first, uploads, calls WaitErrorReports and only then compares
 * server.Requests() with the text it handed in. The version numbers and the report count outlive a
 * single call, so ResetErrorReports separates one test from the next. Two tables check the form
 * encoding and the address building without sending anything.
 */
#include "foundation/ErrorReport.h"
#include "foundation/CrashGuard.h"
#include "support/ReportServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using testsupport::DebugLogLines;

namespace {

using testsupport::FormDecode;
using testsupport::ReportServer;
using testsupport::Request;

class ErrorReportTest : public ::testing::Test {
protected:
    // The version numbers and the report count belong to the process, not to the fixture. The
    // first test sets message version 172 while the last one expects 999 without setting any,
    // which holds only because of this reset.
    void SetUp() override { ResetErrorReports(); }
    void TearDown() override { ResetErrorReports(); }

    void WriteSetup(const std::string& enable, const std::string& server,
                    const std::string& action) {
        // Enable=1 in [Other] is a decoy: the "Enable missing" case fails if the reader takes the
        // key from a section other than [DumpError]. An empty argument leaves its key out
        // altogether.
        std::string ini = "[Other]\nEnable=1\n[DumpError]\n";
        if (!enable.empty())
            ini += "Enable=" + enable + "\n";
        if (!server.empty())
            ini += "Server=" + server + "\n";
        if (!action.empty())
            ini += "Action=" + action + "\n";
        cwd.Write("ini/GameSetup.ini", ini);
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(server.Port()); }

    testsupport::TempCwd cwd;
    testsupport::TraceCapture trace; // the missing-key texts of the ini reader
    ReportServer server;
};

TEST_F(ErrorReportTest, ReportIsPostedAsAFormWithTheVersionsInFront) {
    WriteSetup("1", Host(), "/dump/report.php");
    cwd.Write("version.dat", "3.0.12\r\n");
    SetErrorReportFileVer("1.2.3.4");
    SetErrorReportMsgVer(172);

    EXPECT_EQ(UploadErrorReport("stack CATCH a&b=c 100%"), 1);
    WaitErrorReports();
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const Request& r = requests[0];
    EXPECT_EQ(r.requestLine, "POST /dump/report.php HTTP/1.1");
    EXPECT_NE(r.headers.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_NE(r.headers.find("User-Agent: MyAgent"), std::string::npos);
    EXPECT_NE(r.headers.find("Accept: */*"), std::string::npos);
    ASSERT_EQ(r.body.rfind("msg=", 0), 0u);
    // Only one form field: the report's own '&' and '=' are escaped.
    EXPECT_EQ(r.body.find('&'), std::string::npos);
    EXPECT_EQ(r.body.find('=', 4), std::string::npos);
    EXPECT_EQ(FormDecode(r.body.substr(4)),
              "ReleaseVer:3.0.12\r\n MsgVer:172 , FileVer:1.2.3.4, FileTime:==stack CATCH a&b=c "
              "100%");
}

TEST_F(ErrorReportTest, NothingLeavesUnlessEnabledAndAddressed) {
    struct Case {
        const char* name;
        bool writeIni;
        std::string enable, server, action;
    };
    const Case cases[] = {
        {"no ini file", false, "", "", ""},
        {"Enable=0", true, "0", Host(), "/r"},
        {"Enable=2", true, "2", Host(), "/r"},
        {"Enable=yes", true, "yes", Host(), "/r"},
        {"Enable missing", true, "", Host(), "/r"},
        {"Server missing", true, "1", "", "/r"},
        {"Action missing", true, "1", Host(), ""},
        {"other scheme", true, "1", "ftp://" + Host(), "/r"},
        {"user in address", true, "1", "http://me@" + Host(), "/r"},
    };
    for (const auto& c : cases) {
        // Each case expects the result 1, so the count must start over; without the reset it would
        // climb with each pass up to 4.
        ResetErrorReports();
        std::remove("ini/GameSetup.ini");
        if (c.writeIni)
            WriteSetup(c.enable, c.server, c.action);
        // The result is the running number of the report and says nothing about a post: it is 1
        // here although the server gets nothing.
        EXPECT_EQ(UploadErrorReport("text"), 1) << c.name;
        WaitErrorReports();
        EXPECT_TRUE(server.Requests().empty()) << c.name;
    }
    // A refused address says why on the debugger output.
    EXPECT_NE(trace.Text().find("Server or Action in ini/GameSetup.ini is not an http address."),
              std::string::npos);
    // The same set-up with a good address does post.
    ResetErrorReports();
    WriteSetup("1", "http://" + Host() + "/", "r");
    UploadErrorReport("text");
    WaitErrorReports();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].requestLine, "POST /r HTTP/1.1");
}

TEST_F(ErrorReportTest, AtMostFourReportsPerRunWhileTheLogGoesOn) {
    WriteSetup("1", Host(), "/r");
    // A null report gives 0 and uses up no number, as the first LogCatch below still gets 1.
    EXPECT_EQ(UploadErrorReport(nullptr), 0);
    std::vector<int> results;
    for (int i = 0; i < 6; ++i)
        results.push_back(
            LogCatch(nullptr, "CATCH: *** %s %d {CTest::Run%d} crash! ***", "t.cpp", 10, i));
    // Calls five and six repeat the 4: they are logged but no longer sent, which the two counts
    // below confirm.
    EXPECT_EQ(results, (std::vector<int>{1, 2, 3, 4, 4, 4}));
    WaitErrorReports();
    EXPECT_EQ(server.Requests().size(), 4u);
    int logged = 0;
    for (const auto& line : DebugLogLines())
        logged += line.find("{CTest::Run") != std::string::npos;
    EXPECT_EQ(logged, 6);
}

TEST_F(ErrorReportTest, LongReportIsCutToTheBodySizeAtAWholeCharacter) {
    WriteSetup("1", Host(), "/r");
    // The text encodes to 2000 * 6 = 12000 bytes, which has to exceed the body size for a cut to
    // happen.
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "\xC4\xE3"; // a double-byte character, six bytes encoded
    UploadErrorReport(text.c_str());
    WaitErrorReports();
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    EXPECT_LE(body.size(), ERROR_REPORT_BODY_SIZE - 1);
    // With the check above this allows sizes from the limit minus 7 to the limit minus 1, so the
    // cut may waste about one encoded character but not two.
    EXPECT_GT(body.size(), ERROR_REPORT_BODY_SIZE - 8);
    EXPECT_EQ(body.substr(body.size() - 6), "%C4%E3");
}

TEST_F(ErrorReportTest, FormEncodingAndCuts) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    // The limit counts encoded bytes. "&&" needs six, so with 4 only the first escape of three
    // fits. Encoding stops at the first character that does not fit: with limit 5 the "x" is left
    // out too, though it would have room.
    const Case cases[] = {
        {"a b&c=d%e", 100, "a+b%26c%3Dd%25e"},
        {"Az09*-._~/", 100, "Az09*-._%7E%2F"},
        {"&&", 4, "%26"},     // an escape is never cut
        {"\xC4\xE3x", 5, ""}, // nor a double-byte character
        {"\xC4\xE3x", 6, "%C4%E3"},
        {"x\xC4", 100, "x%C4"}, // a lone lead byte at the end stays
        {"\r\n", 100, "%0D%0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormEncode(c.text, c.limit), c.expected) << c.text;
}

TEST_F(ErrorReportTest, ReportAddressTable) {
    struct Case {
        const char* server;
        const char* action;
        std::string expected;
    };
    // An empty expected text means the address is refused. A host without a scheme gets http, a
    // written scheme is put in lower case, and the join yields one slash whichever side supplies
    // it. A path after the host is refused, while a lone trailing slash is accepted.
    const Case cases[] = {
        {"dump.example.com", "/a/b.php", "http://dump.example.com/a/b.php"},
        {"dump.example.com:8080", "b.php?x=1", "http://dump.example.com:8080/b.php?x=1"},
        {"HTTPS://dump.example.com/", "/b", "https://dump.example.com/b"},
        {"ftp://dump.example.com", "/b", ""},
        {"file:///etc/passwd", "/b", ""},
        {"user:pw@dump.example.com", "/b", ""},
        {"dump.example.com:0", "/b", ""},
        {"dump.example.com:99999", "/b", ""},
        {"dump.example.com/x", "/b", ""},
        {"", "/b", ""},
        {"dump.example.com", "/a b", ""},
        {"dump.example.com", "/a#frag", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeErrorReportUrl(c.server, c.action), c.expected) << c.server << c.action;
    EXPECT_EQ(MakeErrorReportUrl(nullptr, "/b"), "");
}

TEST_F(ErrorReportTest, ExeFileTimeIsTheLocalTimeOfTheProgramFileInTheCurrentFolder) {
    // The old content shows that a failed call empties the buffer instead of leaving it as it was.
    char text[32] = "stale";
    EXPECT_FALSE(GetExeFileTimeText(text, sizeof text));
    EXPECT_STREQ(text, "");

    char path[4096];
    // readlink writes no terminator, so one byte is kept back for the one added below.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    ASSERT_GT(n, 0);
    path[n] = '\0';
    std::string name = std::strrchr(path, '/') + 1;
    cwd.Write(name, "x");
    std::time_t stamp = 1236384300; // a fixed moment; expectation in the same local time
    timeval times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(utimes(name.c_str(), times), 0);
    std::tm local{};
    localtime_r(&stamp, &local);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%04d%02d%02d-%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    ASSERT_TRUE(GetExeFileTimeText(text, sizeof text));
    EXPECT_STREQ(text, expected);

    WriteSetup("1", Host(), "/r");
    UploadErrorReport("t");
    WaitErrorReports();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(
        FormDecode(server.Requests()[0].body).find(std::string("FileTime:") + expected + "==t"),
        std::string::npos);
}

TEST_F(ErrorReportTest, FatalSignalPostsItsReportBeforeTheProcessEnds) {
    WriteSetup("1", Host(), "/crash");
    // The block runs in a child process, which must still die of SIGSEGV itself after reporting; a
    // handler that swallowed the signal or exited normally would fail here.
    EXPECT_EXIT(
        {
            CSeTranslator holder;
            holder.InstallSeTranslator();
            raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // The post came from the child, so WaitErrorReports in this process would have nothing of its
    // own to wait for; the server is asked to wait for the request instead.
    auto requests = server.WaitFor(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestLine, "POST /crash HTTP/1.1");
    EXPECT_NE(FormDecode(requests[0].body).find("{FatalSignal SIGSEGV} crash! ***"),
              std::string::npos);
}

TEST_F(ErrorReportTest, AGuardTextWithPrivateBytesIsLoggedWholeAndReportedWithoutThem) {
    WriteSetup("1", Host(), "/dump");
    cwd.Write("version.dat", "7");
    // The second argument is the text for the report, while the format and its arguments go to the
    // log only.
    EXPECT_EQ(LogCatchWithReport(nullptr, "record 9002, 9 bytes", "guard [%s]", "de ad be ef"), 1);
    WaitErrorReports();

    std::string logged;
    for (const auto& line : DebugLogLines())
        if (line.find("guard [de ad be ef]") != std::string::npos)
            logged = line;
    ASSERT_FALSE(logged.empty());
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string report = FormDecode(requests[0].body.substr(4));
    // The same stack text leads both; the report ends with its own text.
    const std::string stack = logged.substr(0, logged.find("guard ["));
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(report,
              "ReleaseVer:7 MsgVer:999 , FileVer:, FileTime:==" + stack + "record 9002, 9 bytes\n")
        << "FileTime is empty: no program file of that name in the test's folder";
    EXPECT_EQ(report.find("de ad"), std::string::npos);
}

} // namespace
