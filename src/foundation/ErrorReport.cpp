/*
 * Puts the program's versions in front of a given text and posts the result as a form, on a worker
 * thread or on the calling one. Both ways first take one of the run's limited slots and then meet
 * in RunReport, which reads the versions and the ini settings at the time it runs and posts only
 * if the report is enabled and its address passes the checks. The slot count and the message
 * version are atomics; the file version and the thread list have a mutex each.
 */
#include "foundation/ErrorReport.h"

#include "foundation/BaseFunc.h"
#include "http/HttpPost.h"
#include "process/ProcessInfo.h"
#include "text/CodePage.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

constexpr const char* kSetupIni = "ini/GameSetup.ini";
constexpr const char* kSection = "DumpError";
constexpr std::size_t kReleaseVerSize = 64;
constexpr std::size_t kIniValueSize = 256;
constexpr int kInitialMsgVer = 999;

std::atomic<int> g_reportCount{0};
std::atomic<int> g_msgVer{kInitialMsgVer};

std::mutex g_fileVerMutex;
char g_fileVer[64] = "";

// Report threads are joined before the process's statics go away, so that no
// thread is still posting while the HTTP library and the trace sink are torn
// down. The network timeouts bound the wait.
struct ReportThreads {
    std::mutex mutex;
    std::vector<std::thread> threads;

    // The list is swapped out under the lock and joined without it, so another thread can still
    // add a report while this one waits.
    void JoinAll() {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(mutex);
            running.swap(threads);
        }
        for (auto& t : running) {
            if (t.joinable())
                t.join();
        }
    }
    ~ReportThreads() { JoinAll(); }
};
ReportThreads g_threads;

// Takes one of the run's reports; false when they are used up. `count`
// receives the count after the call.
bool TakeReportSlot(int* count) {
    // Check and increment form one compare-exchange, so two threads cannot both take the last slot
    // and the count never passes the maximum. A plain increment would run on with each refused
    // report.
    int n = g_reportCount.load();
    do {
        if (n >= MAX_ERROR_REPORTS) {
            *count = n;
            return false;
        }
    } while (!g_reportCount.compare_exchange_weak(n, n + 1));
    *count = n + 1;
    return true;
}

// The release version: up to 63 bytes of "version.dat" as they stand.
void ReadReleaseVersion(char (&out)[kReleaseVerSize]) {
    out[0] = '\0';
    std::FILE* f = std::fopen("version.dat", "rb");
    if (!f)
        return;
    std::size_t n = std::fread(out, 1, sizeof out - 1, f);
    out[n] = '\0';
    std::fclose(f);
}

bool IsUnreservedFormByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

// A newline (0x0A) becomes "%0A". A blank becomes '+' and a '+' in the text "%2B", so the two stay
// apart.
void AppendFormByte(std::string& out, unsigned char c) {
    static const char kHex[] = "0123456789ABCDEF";
    if (IsUnreservedFormByte(c)) {
        out += static_cast<char>(c);
    } else if (c == ' ') {
        out += '+';
    } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
}

bool IsHostChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

// host[:port] with a plain host name or IPv4 address; a port of 1 to 65535.
bool IsAuthority(const std::string& authority) {
    // Splitting at the first colon leaves a second one in the port text, where the digit check
    // refuses it; '@' and '/' fail as host characters.
    std::size_t colon = authority.find(':');
    std::string host = authority.substr(0, colon);
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host) {
        if (!IsHostChar(c))
            return false;
    }
    if (colon == std::string::npos)
        return true;
    std::string port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5)
        return false;
    for (char c : port) {
        if (c < '0' || c > '9')
            return false;
    }
    long value = std::strtol(port.c_str(), nullptr, 10);
    return value >= 1 && value <= 65535;
}

bool IsPathText(const char* path) {
    for (const char* p = path; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        // A blank or control byte would break the request line, and '#' would start a fragment,
        // which is not sent to a server.
        if (c <= 0x20 || c >= 0x7F || c == '#')
            return false;
    }
    return true;
}

int RunReport(std::string text, const plat::http::PostOptions& options) {
    char releaseVer[kReleaseVerSize];
    ReadReleaseVersion(releaseVer);
    char fileTime[32];
    if (!GetExeFileTimeText(fileTime, sizeof fileTime))
        fileTime[0] = '\0';
    std::string fileVer = GetErrorReportFileVer();

    char head[256];
    std::snprintf(head, sizeof head,
                  "ReleaseVer:%s MsgVer:%d , FileVer:%s, FileTime:%s==", releaseVer,
                  GetErrorReportMsgVer(), fileVer.c_str(), fileTime);
    std::string report = head;
    report += text;

    char value[kIniValueSize];
    value[0] = '\0';
    if (!IniGetString(kSetupIni, kSection, "Enable", value, sizeof value, false))
        return 0;
    char* end = nullptr;
    long enable = std::strtol(value, &end, 10);
    // `end == value` means the text has no number. Text behind the number does not matter, so "1
    // x" still enables the report.
    if (end == value || enable != 1)
        return 0;

    char server[kIniValueSize] = "";
    char action[kIniValueSize] = "";
    if (!IniGetString(kSetupIni, kSection, "Server", server, sizeof server, false) ||
        !IniGetString(kSetupIni, kSection, "Action", action, sizeof action, false))
        return 0;
    std::string url = MakeErrorReportUrl(server, action);
    if (url.empty()) {
        DebugTrace("Error: [%s] Server or Action in %s is not an http address.", kSection,
                   kSetupIni);
        return 0;
    }

    std::string body = "msg=";
    // 1024 - 1 - 4 leaves 1019 bytes for the encoded report. The versions stand in front, so a
    // long text loses its own end and not them.
    body += FormEncode(report, ERROR_REPORT_BODY_SIZE - 1 - body.size());
    plat::http::PostForm(url, body, options);
    return 0;
}

} // namespace

// Each character is encoded into `piece` and added only as a whole. With a limit of 7, "ab" and a
// double-byte character whose escapes take 6 bytes give just "ab", as 2 + 6 is over the limit.
// Encoding ends there, even if a shorter character follows.
std::string FormEncode(const std::string& text, std::size_t limit) {
    std::string out;
    std::string piece;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = (IsDBCSLeadByte(text[i]) && i + 1 < text.size()) ? 2 : 1;
        piece.clear();
        for (std::size_t k = 0; k < len; ++k)
            AppendFormByte(piece, static_cast<unsigned char>(text[i + k]));
        if (out.size() + piece.size() > limit)
            break;
        out += piece;
        i += len;
    }
    return out;
}

std::string MakeErrorReportUrl(const char* server, const char* action) {
    if (!server || !action)
        return {};
    std::string scheme = "http";
    std::string rest = server;
    std::size_t sep = rest.find("://");
    if (sep != std::string::npos) {
        scheme = rest.substr(0, sep);
        if (strcasecmp(scheme.c_str(), "http") == 0)
            scheme = "http";
        else if (strcasecmp(scheme.c_str(), "https") == 0)
            scheme = "https";
        else
            return {};
        rest.erase(0, sep + 3);
        // One trailing slash is dropped after a scheme, since IsAuthority would refuse it; the
        // slash between host and action is put in below.
        if (!rest.empty() && rest.back() == '/')
            rest.pop_back();
    }
    if (!IsAuthority(rest) || !IsPathText(action))
        return {};
    std::string url = scheme + "://" + rest;
    if (action[0] != '/')
        url += '/';
    url += action;
    return url;
}

// The slot is taken before the thread starts and is not given back, so a disabled report, a failed
// post or a thread that cannot start uses it up too.
int UploadErrorReport(const char* text) {
    if (!text)
        return 0;
    int count = 0;
    if (!TakeReportSlot(&count))
        return count;
    std::string copy(text, strnlen(text, ERROR_REPORT_TEXT_SIZE - 1));
    try {
        std::lock_guard lock(g_threads.mutex);
        g_threads.threads.emplace_back(ErrorReportThread, std::move(copy));
    } catch (...) {
        // No thread could be started: the report is lost, the caller goes on.
        return 0;
    }
    return count;
}

int ErrorReportThread(std::string text) {
    return RunReport(std::move(text), {});
}

// Does not touch g_threads, so neither its lock nor a thread start stands before the post. The
// count comes back even when nothing was posted.
int SendErrorReportNow(const char* text) {
    if (!text)
        return 0;
    int count = 0;
    if (!TakeReportSlot(&count))
        return count;
    plat::http::PostOptions options;
    options.connectTimeoutMs = 2000;
    options.totalTimeoutMs = 4000;
    RunReport(std::string(text, strnlen(text, ERROR_REPORT_TEXT_SIZE - 1)), options);
    return count;
}

void WaitErrorReports() {
    g_threads.JoinAll();
}

bool GetExeFileTimeText(char* out, std::size_t size) {
    if (!out || size == 0)
        return false;
    out[0] = '\0';
    std::string exe = plat::process::ExePath();
    std::size_t slash = exe.rfind('/');
    std::string name = slash == std::string::npos ? exe : exe.substr(slash + 1);
    if (name.empty())
        return false;
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::tm local{};
    std::time_t t = st.st_mtime;
    if (!localtime_r(&t, &local))
        return false;
    // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 2 prints as "03".
    std::snprintf(out, size, "%02d%02d%02d-%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return true;
}

void SetErrorReportMsgVer(int version) {
    g_msgVer.store(version);
}
int GetErrorReportMsgVer() {
    return g_msgVer.load();
}

void SetErrorReportFileVer(const char* text) {
    std::lock_guard lock(g_fileVerMutex);
    std::snprintf(g_fileVer, sizeof g_fileVer, "%s", text ? text : "");
}

// Returns a copy made under the lock; a bare pointer could be read while SetErrorReportFileVer
// rewrites the buffer.
std::string GetErrorReportFileVer() {
    std::lock_guard lock(g_fileVerMutex);
    return g_fileVer;
}

void ResetErrorReports() {
    // The threads must end first: one still running could read the versions while they are being
    // reset.
    WaitErrorReports();
    g_reportCount.store(0);
    g_msgVer.store(kInitialMsgVer);
    SetErrorReportFileVer("");
}
