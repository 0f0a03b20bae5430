#pragma once
// A report server for the error-report tests: a one-thread HTTP listener on
// 127.0.0.1 that records each request and answers 200.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct Request {
    std::string requestLine;
    std::string headers;
    std::string body;
};

class ReportServer {
public:
    ReportServer();
    ~ReportServer();
    ReportServer(const ReportServer&) = delete;
    ReportServer& operator=(const ReportServer&) = delete;

    int Port() const { return m_port; }
    std::vector<Request> Requests();
    // Waits until `count` requests came in (within the wait guard).
    std::vector<Request> WaitFor(std::size_t count);

private:
    void Serve();
    void HandleClient(int client);

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Request> m_requests;
};

// Decodes a form value ("+" and "%xx").
std::string FormDecode(const std::string& in);

} // namespace testsupport
