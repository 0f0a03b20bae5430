// The server list's web refresh against a small HTTP server on 127.0.0.1:
// the request it sends, the answers it takes or refuses, and the files it
// leaves.
#include "support/TestSupport.h"
#include "ui/login/ServerDownload.h"
#include "ui/login/ServerList.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// Answers one connection with a fixed response after reading the request
// header, and keeps the request.
class HttpFixture {
public:
    // The address keeps port 0, so the system picks a free one and getsockname reads it back.
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns.
    explicit HttpFixture(std::string response) : m_response(std::move(response)) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 4);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // Joins before closing, because Serve still uses the listening socket. When no client ever
    // connects, the time limit on poll lets the join return.
    ~HttpFixture() {
        m_thread.join();
        close(m_listen);
    }
    int Port() const { return m_port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }
    // The request as received; valid after the download returned.
    const std::string& Request() const { return m_request; }

private:
    void Serve() {
        pollfd fd{m_listen, POLLIN, 0};
        // The guard is counted in seconds and poll wants milliseconds. On a timeout or an error
        // the thread just ends and the request stays empty.
        if (poll(&fd, 1, static_cast<int>(testsupport::kWaitGuard.count() * 1000)) <= 0)
            return;
        const int c = accept(m_listen, nullptr, nullptr);
        if (c < 0)
            return;
        char ch;
        // Reads one byte at a time to stop exactly at the blank line that ends the header. The
        // 8192 limit and a closed connection end the loop as well.
        while (m_request.size() < 8192 && recv(c, &ch, 1, 0) == 1) {
            m_request += ch;
            if (m_request.size() >= 4 &&
                m_request.compare(m_request.size() - 4, 4, "\r\n\r\n") == 0)
                break;
        }
        std::size_t sent = 0;
        while (sent < m_response.size()) {
            // send may take only part of the data, so the loop goes on from what was sent.
            // MSG_NOSIGNAL turns a client that hung up early into an error return instead of a
            // signal that ends the test program.
            const ssize_t n =
                send(c, m_response.data() + sent, m_response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        // Ends the sending side, so a client that reads on sees the end of the stream after the
        // last byte.
        shutdown(c, SHUT_WR);
        close(c);
    }

    int m_listen = -1;
    int m_port = 0;
    std::string m_response;
    std::string m_request;
    std::thread m_thread;
};

// The length is that of the body given, so it is right by default. Cases with a wrong length write
// their header by hand, and bLength = false leaves the field out.
std::string Response(const std::string& status, const std::string& body, bool bLength = true) {
    std::string r = "HTTP/1.1 " + status + "\r\nServer: fixture\r\n";
    if (bLength)
        r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

const char* const kList = "[Header]\nGroupAmount=1\nGroup1=Web\n[Group1]\nServerAmount=1\n"
                          "Server1=w\nServerName1=W\nIp1=127.0.0.1\nPort1=1\n";

TEST(HttpLink, LinksSplitIntoHostPortPathAndFileName) {
    struct Case {
        const char* url;
        bool usable;
        const char* host;
        int port;
        const char* path;
        const char* file;
    };
    const Case cases[] = {
        {"http://h:8080/folder/file", true, "h", 8080, "folder/file", "file"},
        {"http://host/server.dat", true, "host", 80, "server.dat", "server.dat"},
        {"host/server.dat", false, "", 0, "", ""},  // no "://"
        {"http://hostonly", false, "", 0, "", ""},  // nothing after the host
        {"http://h:81", false, "", 0, "", ""},      // no "/" after the port
        {"http://h/folder/", false, "", 0, "", ""}, // no file name
        {"http://:80/file", false, "", 0, "", ""},  // no host
    };
    for (const Case& c : cases) {
        SHttpLink link;
        EXPECT_EQ(SplitUrl(c.url, link), c.usable) << c.url;
        // For a refused link only the return value counts, so what SplitUrl left in the fields is
        // not compared.
        if (!c.usable)
            continue;
        EXPECT_EQ(link.strHost, c.host);
        EXPECT_EQ(link.nPort, c.port);
        EXPECT_EQ(link.strPath, c.path);
        EXPECT_EQ(link.strFileName, c.file);
    }
}

TEST(HttpDownloadTest, TheRequestLinesAndTheBodyOfA200) {
    HttpFixture server(Response("200 OK", "hello list"));
    CHttpDownload download;
    const testsupport::ClosedPort refused;
    // The unusable and the refused links before it do not stop the race.
    ASSERT_TRUE(download.Download(
        {"nonsense", "http://127.0.0.1:" + std::to_string(refused.Port()) + "/x/server.dat",
         server.Url("folder/server.dat")}));
    EXPECT_EQ(download.Body(), "hello list");
    // The whole request is compared byte for byte: the path gets its slash back, and the Host line
    // carries no port although the link names one.
    EXPECT_EQ(server.Request(), "GET /folder/server.dat HTTP/1.1\r\n"
                                "Host: 127.0.0.1\r\n"
                                "Accept: */*\r\n"
                                "User-Agent: Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)\r\n"
                                "Connection: close\r\n"
                                "\r\n");
}

TEST(HttpDownloadTest, StatusAndLengthDecideWhatIsTaken) {
    struct Case {
        std::string response;
        bool ok;
        std::string body;
    };
    // 200 and 206 are taken, while a redirect is refused and not followed. Without a length the
    // download succeeds with an empty body, even though text was sent. A negative length, one of 2
    // MiB, or one larger than what arrives fails.
    const Case cases[] = {
        {Response("206 Partial Content", "part"), true, "part"},
        {Response("302 Found", "moved"), false, ""},
        {Response("416 Range Not Satisfiable", ""), false, ""},
        {Response("200 OK", "no length", false), true, ""},
        {"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", false, ""},
        {"HTTP/1.1 200 OK\r\nContent-Length: 2097152\r\n\r\nshort", false, ""},
        {"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\ncut short", false, ""},
        {"garbage-without-blank\r\n\r\n", false, ""},
    };
    for (const Case& c : cases) {
        // The fixture answers a single connection, so each case needs a server of its own.
        HttpFixture server(c.response);
        CHttpDownload download;
        download.SetTimeouts(HTTP_CONNECT_TIMEOUT_MS, HTTP_RECEIVE_TIMEOUT_MS);
        EXPECT_EQ(download.Download({server.Url("server.dat")}), c.ok) << c.response.substr(0, 40);
        EXPECT_EQ(download.Body(), c.body);
    }
}

TEST(HttpDownloadTest, AHeaderThatNeverEndsIsCutAtItsBuffer) {
    // 20 bytes of lead and 6000 of filler overrun the header buffer, and no blank line ever comes.
    HttpFixture server("HTTP/1.1 200 OK\r\nX: " + std::string(6000, 'a'));
    CHttpDownload download;
    EXPECT_TRUE(download.Download({server.Url("server.dat")})); // 200, no length
    EXPECT_EQ(download.Body(), "");
}

TEST(HttpDownloadTest, ALengthCutOffByTheHeaderBufferIsNotRead) {
    // The buffer keeps 4095 bytes: the header ends inside the field's name,
    // or inside its value before the line's end; what follows is not header.
    const std::string lead = "HTTP/1.1 200 OK\r\nX: ";
    for (const std::string tail : {"\r\nContent-Length", "\r\nContent-Length: 3"}) {
        // Pads the header to exactly 4095 bytes. The lead takes 20 and the first tail 16, which
        // leaves 4059 filler bytes; the second tail takes 19 and leaves 4056.
        const std::string header = lead + std::string(4095 - lead.size() - tail.size(), 'a') + tail;
        // With the second tail the wire says 30 while the buffer ends after the 3. Reading that 3
        // as the length would be wrong, so the field must count as absent and the body stays
        // empty.
        HttpFixture server(header + "0\r\n\r\nabc");
        CHttpDownload download;
        EXPECT_TRUE(download.Download({server.Url("server.dat")})) << tail;
        EXPECT_EQ(download.Body(), "") << tail;
    }
}

class ServerListRefresh : public ::testing::Test {
protected:
    ServerListRefresh() { m_cwd.Write("server.dat", m_shipped); }
    // Needs a running server, since the link holds the port the system gave it. The tests below
    // ask for "GameSetup.Ini", so the file must be found whatever the case of its letters.
    void WriteSettings(const HttpFixture& server, const char* fromWeb = "1") {
        m_cwd.Write("ini/GameSetUp.ini", std::string("[Serverdata]\nFromweb=") + fromWeb +
                                             "\nUrlNum=1\nUrl1=" + server.Url("lists/server.dat") +
                                             "\n");
    }
    testsupport::TempCwd m_cwd;
    const std::string m_shipped = "[Header]\nGroupAmount=1\nGroup1=Shipped\n";
};

TEST_F(ServerListRefresh, ADownloadedListReplacesTheShippedOne) {
    HttpFixture server(Response("200 OK", kList));
    WriteSettings(server);
    // Downloading only leaves serverweb.dat beside the old list; the install step afterwards is
    // what replaces server.dat.
    ASSERT_TRUE(DownloadServerList("ini/GameSetup.Ini"));
    EXPECT_EQ(m_cwd.Read("serverweb.dat"), kList);
    ASSERT_TRUE(InstallDownloadedServerList());
    EXPECT_EQ(m_cwd.Read("server.dat"), kList);
    // Reads the installed file back as a list: one group, named Web.
    EXPECT_EQ(BuildRegionVar(SERVER_LIST_FILE), "1#Web%");
}

TEST_F(ServerListRefresh, ATooLargeOrGrouplessBodyLeavesTheListUntouched) {
    // 2 shifted left by 20 is 2097152 bytes, the same 2 MiB that is refused as a declared length
    // above, here with a body that really is that long.
    const std::string big(2u << 20, 'x');
    for (const std::string& response :
         {Response("200 OK", big), Response("200 OK", "[Header]\nGroupAmount=0\n"),
          Response("200 OK", "<html>not a list</html>")}) {
        HttpFixture server(response);
        WriteSettings(server);
        EXPECT_FALSE(DownloadServerList("ini/GameSetup.Ini"));
        EXPECT_EQ(m_cwd.Read("server.dat"), m_shipped);
        // A refused body must leave no file behind, or a later install could pick it up.
        EXPECT_FALSE(std::filesystem::exists(m_cwd.Path() / "serverweb.dat"));
    }
}

TEST_F(ServerListRefresh, WithoutFromwebNothingIsFetched) {
    std::vector<std::string> links;
    m_cwd.Write("ini/GameSetUp.ini", "[Serverdata]\nFromweb=0\nUrlNum=1\nUrl1=http://h/f\n");
    // The link itself is well formed, so the refusal comes from Fromweb=0 alone.
    EXPECT_FALSE(ReadServerUrls("ini/GameSetUp.ini", links));
    // UrlNum promises three links but Url2 is absent, so Url3 is never reached and one link
    // remains.
    m_cwd.Write("ini/GameSetUp.ini",
                "[Serverdata]\nFromweb=1\nUrlNum=3\nUrl1=http://h/f\nUrl3=x\n");
    EXPECT_TRUE(ReadServerUrls("ini/GameSetUp.ini", links));
    EXPECT_EQ(links, std::vector<std::string>{"http://h/f"}); // stops at the first missing
}

} // namespace
