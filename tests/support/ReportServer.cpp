/*
 * Accepts loopback connections on a background thread and keeps what each client sent for the test
 * thread to read. The constructor has the socket listening before the thread starts, and the
 * thread takes one client at a time from accept to close. The request list is shared between both
 * threads under m_mutex, and m_cv wakes a waiting test when it grows.
 */
#include "support/ReportServer.h"
#include "support/TestSupport.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace testsupport {

ReportServer::ReportServer() {
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    int one = 1;
    setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_fd, 16) != 0)
        throw std::runtime_error("listen failed");
    socklen_t len = sizeof addr;
    getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

ReportServer::~ReportServer() {
    // The flag must be set before the join, and the socket closed only after it, because Serve
    // polls m_fd until it sees the flag.
    m_stop = true;
    m_thread.join();
    close(m_fd);
}

std::vector<Request> ReportServer::Requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// On a timeout this returns the requests that did arrive, so the caller has to check the size.
std::vector<Request> ReportServer::WaitFor(std::size_t count) {
    std::unique_lock lock(m_mutex);
    m_cv.wait_for(lock, kWaitGuard, [&] { return m_requests.size() >= count; });
    return m_requests;
}

void ReportServer::Serve() {
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        // The 50 ms limit lets an idle loop look at m_stop again; without it the destructor's join
        // would wait for another client.
        if (poll(&p, 1, 50) <= 0)
            continue;
        int client = accept(m_fd, nullptr, nullptr);
        if (client < 0)
            continue;
        HandleClient(client);
        close(client);
    }
}

void ReportServer::HandleClient(int client) {
    // A guard against a client that stops sending, not a measure of it.
    timeval tv{static_cast<time_t>(kWaitGuard.count()), 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    for (;;) {
        // The 4 is the blank line's "\r\n\r\n". With headerEnd 34 and a Content-Length of 3,
        // reading ends at 41 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
            break;
        ssize_t n = recv(client, buf, sizeof buf, 0);
        // A client that closes early or falls silent is neither recorded nor answered.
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
    // The size less one leaves out the terminating NUL, and MSG_NOSIGNAL keeps a client that has
    // already gone from raising SIGPIPE in the test program.
    send(client, answer, sizeof answer - 1, MSG_NOSIGNAL);
}

std::string FormDecode(const std::string& in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // "a+b%21" gives "a b!"; a '%' with fewer than two characters after it is copied as it
        // stands.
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

} // namespace testsupport
