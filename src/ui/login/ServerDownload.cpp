/*
 * Fetches a server list over HTTP and puts it in place only after it has been checked.
 * DownloadServerList reads the links from the settings, lets CHttpDownload race connections to
 * them, and takes the body from the first that completes. The body goes to a side file, is tested
 * there and then renamed to SERVER_WEB_FILE. InstallDownloadedServerList is a separate, later step
 * that copies that file over SERVER_LIST_FILE. A CHttpDownload owns at most one socket, with -1
 * for none.
 */
#include "ui/login/ServerDownload.h"

#include "foundation/BaseFunc.h"
#include "foundation/SettingRange.h"
#include "profile/Profile.h"
#include "ui/login/ServerList.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

namespace {

// The most download links a settings file may list.
constexpr int MAX_SERVER_URLS = 64;

using Clock = std::chrono::steady_clock;

// Stops at zero because poll takes a negative time-out as "wait for ever".
int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Starts a non-blocking connection; -1 when it cannot even start.
int StartConnect(const SHttpLink& link) {
    // SplitUrl lets port 0 and ports above 65535 through, so they end here. Without this test the
    // cast below would turn 65616 into 80.
    if (link.strHost.empty() || link.nPort <= 0 || link.nPort > 65535)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(link.nPort));
    // A numeric address is used as it is, and only other hosts go to the resolver. The hints ask
    // for IPv4 alone, which makes the cast to sockaddr_in valid. The first address is copied out
    // before the list is freed.
    if (inet_pton(AF_INET, link.strHost.c_str(), &addr.sin_addr) != 1) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        if (getaddrinfo(link.strHost.c_str(), nullptr, &hints, &res) != 0 || res == nullptr)
            return -1;
        addr.sin_addr = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr;
        freeaddrinfo(res);
    }
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    const int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0 || fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0) {
        close(s);
        return -1;
    }
    // EINPROGRESS is the normal answer of a non-blocking connect. The outcome is read later, in
    // ConnectFirst.
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
        close(s);
        return -1;
    }
    return s;
}

} // namespace

// After the scheme, "host:8080/a/b.txt" gives port 8080, the path "a/b.txt" and the file name
// "b.txt". The path is kept without its leading slash, which BuildRequest puts back. The scheme
// itself is not examined. On false the link may be partly filled and must not be used.
bool SplitUrl(const std::string& url, SHttpLink& link) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos)
        return false;
    const std::string rest = url.substr(scheme + 3);
    const auto colon = rest.find(':');
    std::size_t slash;
    if (colon != std::string::npos) {
        link.strHost = rest.substr(0, colon);
        slash = rest.find('/', colon);
        // atoi gives 0 for a port that is no number. That passes here and is refused by
        // StartConnect.
        link.nPort =
            std::atoi(rest.substr(colon + 1, slash == std::string::npos ? std::string::npos
                                                                        : slash - colon - 1)
                          .c_str());
    } else {
        slash = rest.find('/');
        link.strHost = rest.substr(0, slash);
        link.nPort = 80;
    }
    if (slash == std::string::npos)
        return false;
    link.strPath = rest.substr(slash + 1);
    const auto last = link.strPath.rfind('/');
    link.strFileName = last == std::string::npos ? link.strPath : link.strPath.substr(last + 1);
    return !link.strHost.empty() && !link.strPath.empty() && !link.strFileName.empty() &&
           link.nPort >= 0;
}

CHttpDownload::~CHttpDownload() {
    Close();
}

void CHttpDownload::Close() {
    if (m_nSocket >= 0)
        close(m_nSocket);
    // Resetting the handle makes a second Close do nothing, so a descriptor number that the system
    // has since reused is not closed by mistake.
    m_nSocket = -1;
}

// Starts all usable links at once and keeps the first that connects within m_nConnectMs. On
// success the object owns that socket and the others are closed; on failure all are closed. Links
// that cannot be split or started are left out.
bool CHttpDownload::ConnectFirst(const std::vector<std::string>& links) {
    Close();
    struct Attempt {
        SHttpLink link;
        int s;
    };
    std::vector<Attempt> pending;
    for (const std::string& url : links) {
        SHttpLink link;
        if (!SplitUrl(url, link))
            continue;
        const int s = StartConnect(link);
        if (s >= 0)
            pending.push_back(Attempt{link, s});
    }
    // The clock starts after the links have been started, so time spent on name lookups is not
    // taken from the limit.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_nConnectMs);
    while (!pending.empty()) {
        // Built anew in each round so that fds[i] belongs to pending[i]. revents starts at 0, so
        // after an interrupted poll all attempts stay in the race.
        std::vector<pollfd> fds;
        for (const Attempt& a : pending)
            fds.push_back(pollfd{a.s, POLLOUT, 0});
        const int n = poll(fds.data(), fds.size(), std::min(MsLeft(deadline), 500));
        if (n < 0 && errno != EINTR)
            break;
        // In start order: the first completed connection wins; failed ones
        // drop out of the race.
        int nWinner = -1;
        std::vector<Attempt> still;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (fds[i].revents == 0) {
                still.push_back(pending[i]);
                continue;
            }
            // A socket also becomes writable when its connection has failed. SO_ERROR tells the
            // two apart.
            int err = 0;
            socklen_t len = sizeof err;
            const bool ok = getsockopt(pending[i].s, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
                            err == 0 && (fds[i].revents & (POLLERR | POLLHUP)) == 0;
            if (ok && nWinner < 0) {
                nWinner = static_cast<int>(i);
                continue;
            }
            // Reached by failed attempts and by those that completed in the same round behind the
            // winner.
            close(pending[i].s);
        }
        if (nWinner >= 0) {
            for (const Attempt& a : still)
                close(a.s);
            m_nSocket = pending[nWinner].s;
            m_link = pending[nWinner].link;
            return true;
        }
        // When the last attempts fail the list becomes empty, and the loop ends without waiting
        // for the deadline.
        pending = std::move(still);
        if (MsLeft(deadline) == 0)
            break;
    }
    for (const Attempt& a : pending)
        close(a.s);
    return false;
}

std::string CHttpDownload::BuildRequest(const SHttpLink& link) {
    return "GET /" + link.strPath + " HTTP/1.1\r\n" + "Host: " + link.strHost + "\r\n" +
           "Accept: */*\r\n" + "User-Agent: Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)\r\n" +
           "Connection: close\r\n\r\n";
}

// True means at least one byte was read; got then says how many, which may be less than size. The
// time limit starts afresh in each call, so it bounds a silence and not the whole transfer.
bool CHttpDownload::ReceiveSome(char* buf, std::size_t size, std::size_t& got) {
    got = 0;
    if (m_nSocket < 0)
        return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_nReceiveMs);
    for (;;) {
        pollfd fd{m_nSocket, POLLIN, 0};
        const int n = poll(&fd, 1, MsLeft(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // an error, or silence for the whole time-out
        const ssize_t r = recv(m_nSocket, buf, size, 0);
        if (r > 0) {
            got = static_cast<std::size_t>(r);
            return true;
        }
        if (r == 0)
            return false; // closed by the peer
        // The socket is still non-blocking, so recv may find nothing even after poll reported
        // data. The loop then waits again for the rest of the time.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
    }
}

bool CHttpDownload::ReadHeader() {
    std::memset(m_header, 0, sizeof m_header);
    m_nHeaderLen = 0;
    // One byte short of the buffer: the header stays terminated.
    std::size_t len = 0;
    while (len < HTTP_HEADER_SIZE - 1) {
        std::size_t got = 0;
        // Reading single bytes stops exactly behind the blank line, so the body's first byte is
        // still in the socket for Get. If the buffer fills up first, the header is kept as far as
        // it came.
        if (!ReceiveSome(m_header + len, 1, got)) {
            std::memset(m_header, 0, sizeof m_header);
            return false;
        }
        len += got;
        if (len >= 4 && std::memcmp(m_header + len - 4, "\r\n\r\n", 4) == 0)
            break;
    }
    m_header[len] = '\0';
    m_nHeaderLen = len;
    return true;
}

// Looks for the name's first occurrence, in exact case. For "Content-Length: 1234" the name has 14
// characters, so the value starts 16 behind the match and runs to the line end. At most 30
// characters are returned.
bool CHttpDownload::GetHeaderField(const char* pszName, std::string& value) const {
    value.clear();
    const std::string_view header(m_header, m_nHeaderLen);
    const auto at = header.find(pszName);
    if (at == std::string_view::npos)
        return false;
    // The value starts after ": "; a header cut inside the name or the
    // value has no value to give.
    const std::size_t start = at + std::strlen(pszName) + 2;
    if (start > header.size())
        return false;
    const auto end = header.find("\r\n", start);
    if (end == std::string_view::npos)
        return false;
    value = std::string(header.substr(start, std::min<std::size_t>(end - start, 30)));
    return true;
}

// Sends the request over the socket that ConnectFirst left, then reads header and body. Where it
// returns early without calling Close, the socket stays with the object until the next
// ConnectFirst or the destructor closes it.
bool CHttpDownload::Get() {
    if (m_nSocket < 0)
        return false;
    const std::string request = BuildRequest(m_link);
    std::size_t sent = 0;
    // send may take only part of the request, so sent marks where the next round goes on.
    while (sent < request.size()) {
        pollfd fd{m_nSocket, POLLOUT, 0};
        if (poll(&fd, 1, static_cast<int>(m_nReceiveMs)) <= 0)
            return false;
        // MSG_NOSIGNAL turns a connection closed by the peer into an error result; otherwise
        // SIGPIPE could end the process.
        const ssize_t n =
            send(m_nSocket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (n > 0)
            sent += static_cast<std::size_t>(n);
    }
    if (!ReadHeader())
        return false;
    // The status: the three characters after the first blank of the first line.
    const char* eol = std::strchr(m_header, '\n');
    const std::string first(m_header, eol != nullptr ? static_cast<std::size_t>(eol - m_header)
                                                     : std::strlen(m_header));
    // From "HTTP/1.1 200 OK" the three characters behind the blank are "200".
    const auto blank = first.find(' ');
    if (blank == std::string::npos) {
        Close();
        return false;
    }
    const std::string status = first.substr(blank + 1, 3);
    if (status != "200" && status != "206") {
        Close();
        return false;
    }
    // Without a Content-Length the value stays 0. A length of 0 or 1 leaves the body empty and
    // still returns true; DownloadServerList treats an empty body as a failure.
    long nLength = 0;
    if (std::string value; GetHeaderField("Content-Length", value))
        nLength = std::atol(value.c_str());
    // The bound is tested before the string is allocated, because the number comes from the
    // server.
    if (nLength < 0 || nLength > HTTP_MAX_BODY) {
        LogMsg("Server list download refused: Content-Length %ld is out of bounds.", nLength);
        Close();
        return false;
    }
    m_body.clear();
    if (nLength > 1) {
        // Filled in a local string, so a transfer that breaks off leaves m_body empty and no
        // partial list is seen.
        std::string body(static_cast<std::size_t>(nLength), '\0');
        std::size_t have = 0;
        while (have < body.size()) {
            std::size_t got = 0;
            if (!ReceiveSome(&body[have], body.size() - have, got)) {
                Close();
                return false;
            }
            have += got;
        }
        m_body = std::move(body);
    }
    Close();
    return true;
}

bool CHttpDownload::Download(const std::vector<std::string>& links) {
    m_body.clear();
    if (!ConnectFirst(links))
        return false;
    return Get();
}

bool ReadServerUrls(const char* pszSetupFile, std::vector<std::string>& links) {
    links.clear();
    // The settings file is named in two letter cases; it is one file.
    const std::string path = plat::profile::ResolvePath(pszSetupFile);
    pszSetupFile = path.c_str();
    int nFromWeb = 0;
    if (!IniGetInt(pszSetupFile, "Serverdata", "Fromweb", &nFromWeb, false) || nFromWeb == 0)
        return false;
    int nUrls = 0;
    if (!IniGetInt(pszSetupFile, "Serverdata", "UrlNum", &nUrls, false))
        return false;
    nUrls = SettingClamped(pszSetupFile, "Serverdata", "UrlNum", nUrls, 0, MAX_SERVER_URLS);
    // Keys count from Url1, and the first missing one ends the reading: with UrlNum 3 but no Url2,
    // only Url1 is used. The result is true even for an empty list, so the caller has to test for
    // that.
    for (int i = 1; i <= nUrls; ++i) {
        char url[1024] = {};
        const std::string key = "Url" + std::to_string(i);
        if (!IniGetString(pszSetupFile, "Serverdata", key.c_str(), url, sizeof url, false))
            break;
        links.emplace_back(url);
    }
    return true;
}

namespace {

// Writes the bytes to a temporary file beside the target and renames it.
bool WriteReplacing(const std::string& target, const std::string& bytes) {
    const std::string temp = target + ".part";
    {
        // The inner block closes the stream before the rename. flush is tested as well because
        // buffered bytes may fail only when they are written out.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

bool DownloadServerList(const char* pszSetupFile) {
    std::vector<std::string> links;
    if (!ReadServerUrls(pszSetupFile, links) || links.empty())
        return false;
    CHttpDownload download;
    if (!download.Download(links) || download.Body().empty())
        return false;
    // Only a list with a group may take the place of the shipped one.
    const std::string check = std::string(SERVER_WEB_FILE) + ".check";
    // IsServerList takes a file name, so the body has to be on disk before it can be tested. The
    // separate name keeps an earlier SERVER_WEB_FILE intact until the test has passed.
    if (!WriteReplacing(check, download.Body()))
        return false;
    const bool bList = IsServerList(check.c_str());
    if (!bList) {
        std::remove(check.c_str());
        LogMsg("Server list download refused: the body is no server list with a group.");
        return false;
    }
    if (std::rename(check.c_str(), SERVER_WEB_FILE) != 0) {
        std::remove(check.c_str());
        return false;
    }
    return true;
}

// Without a downloaded file it returns false and the present list stays. The downloaded file
// itself is kept, so a later call installs it again.
bool InstallDownloadedServerList() {
    std::ifstream in(SERVER_WEB_FILE, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return WriteReplacing(SERVER_LIST_FILE, bytes);
}
