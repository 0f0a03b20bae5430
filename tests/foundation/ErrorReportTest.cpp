#include "foundation/ErrorReport.h"
#include "foundation/CrashGuard.h"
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

struct Request {
    std::string requestLine;
    std::string headers;
    std::string body;
};

// A one-thread HTTP listener on 127.0.0.1 that records each request and
// answers 200.
class ReportServer {
public:
    ReportServer() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        int one = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(m_fd, 16) != 0)
            throw std::runtime_error("listen failed");
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ReportServer() {
        m_stop = true;
        m_thread.join();
        close(m_fd);
    }
    int Port() const { return m_port; }
    std::vector<Request> Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // Waits until `count` requests came in (within the wait guard).
    std::vector<Request> WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_cv.wait_for(lock, testsupport::kWaitGuard, [&] { return m_requests.size() >= count; });
        return m_requests;
    }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            int client = accept(m_fd, nullptr, nullptr);
            if (client < 0)
                continue;
            HandleClient(client);
            close(client);
        }
    }
    void HandleClient(int client) {
        // A guard against a client that stops sending, not a measure of it.
        timeval tv{static_cast<time_t>(testsupport::kWaitGuard.count()), 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string data;
        char buf[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t contentLength = 0;
        for (;;) {
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
                break;
            ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            data.append(buf, static_cast<std::size_t>(n));
            if (headerEnd == std::string::npos) {
                headerEnd = data.find("\r\n\r\n");
                if (headerEnd != std::string::npos) {
                    std::string head = data.substr(0, headerEnd);
                    std::size_t at = head.find("Content-Length: ");
                    if (at != std::string::npos)
                        contentLength = std::stoul(head.substr(at + 16));
                }
            }
        }
        Request r;
        std::size_t lineEnd = data.find("\r\n");
        r.requestLine = data.substr(0, lineEnd);
        r.headers = data.substr(lineEnd + 2, headerEnd - lineEnd - 2);
        r.body = data.substr(headerEnd + 4, contentLength);
        // Record before answering: the uploader may finish (and the test look)
        // as soon as the answer is out.
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(std::move(r));
        }
        m_cv.notify_all();
        const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        send(client, answer, sizeof answer - 1, MSG_NOSIGNAL);
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Request> m_requests;
};

std::string FormDecode(const std::string& in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%' && i + 2 < in.size()) {
            out += static_cast<char>(std::stoi(in.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

class ErrorReportTest : public ::testing::Test {
protected:
    void SetUp() override { ResetErrorReports(); }
    void TearDown() override { ResetErrorReports(); }

    void WriteSetup(const std::string& enable, const std::string& server,
                    const std::string& action) {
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

} // namespace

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
        ResetErrorReports();
        std::remove("ini/GameSetup.ini");
        if (c.writeIni)
            WriteSetup(c.enable, c.server, c.action);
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
    EXPECT_EQ(UploadErrorReport(nullptr), 0);
    std::vector<int> results;
    for (int i = 0; i < 6; ++i)
        results.push_back(
            LogCatch(nullptr, "CATCH: *** %s %d {CTest::Run%d} crash! ***", "t.cpp", 10, i));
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
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "\xC4\xE3"; // a double-byte character, six bytes encoded
    UploadErrorReport(text.c_str());
    WaitErrorReports();
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    EXPECT_LE(body.size(), ERROR_REPORT_BODY_SIZE - 1);
    EXPECT_GT(body.size(), ERROR_REPORT_BODY_SIZE - 8);
    EXPECT_EQ(body.substr(body.size() - 6), "%C4%E3");
}

TEST_F(ErrorReportTest, FormEncodingAndCuts) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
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
    char text[32] = "stale";
    EXPECT_FALSE(GetExeFileTimeText(text, sizeof text));
    EXPECT_STREQ(text, "");

    char path[4096];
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
    EXPECT_EXIT(
        {
            CSeTranslator holder;
            holder.InstallSeTranslator();
            raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    auto requests = server.WaitFor(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestLine, "POST /crash HTTP/1.1");
    EXPECT_NE(FormDecode(requests[0].body).find("{FatalSignal SIGSEGV} crash! ***"),
              std::string::npos);
}
