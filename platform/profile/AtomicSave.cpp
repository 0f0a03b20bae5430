#include "profile/AtomicSave.h"

#include "profile/Profile.h"
#include "trace/DebugOutput.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempInfix = ".tmp";
// Files whose leftovers were looked for; a run touches a few settings and
// region files, but a bound keeps a long run's set small.
constexpr std::size_t kMaxSweptFiles = 4096;

std::mutex g_mutex;
std::set<std::string> g_swept;

// The process id of a temporary file name "<base>.tmp<pid>"; 0 otherwise.
long PidOfTemp(std::string_view name, std::string_view base) {
    if (name.size() <= base.size() + kTempInfix.size() || name.substr(0, base.size()) != base ||
        name.substr(base.size(), kTempInfix.size()) != kTempInfix)
        return 0;
    long pid = 0;
    for (const char c : name.substr(base.size() + kTempInfix.size())) {
        if (c < '0' || c > '9' || pid > 99999999)
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Another running process may be saving the same file now: its temporary
// file stays. This process has not begun a save of it yet.
bool IsLeftover(long pid) {
    if (pid == static_cast<long>(::getpid()))
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

namespace plat::profile {

void RemoveLeftoverTemps(const std::string& path) {
    {
        // By the full path: the same name in another folder is another file.
        std::error_code ec;
        const std::string key = fs::absolute(path, ec).lexically_normal().string();
        std::lock_guard lock(g_mutex);
        if (g_swept.count(key) || g_swept.size() >= kMaxSweptFiles)
            return;
        g_swept.insert(key);
    }
    const fs::path target(path);
    const std::string base = target.filename().string();
    if (base.empty())
        return;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long pid = PidOfTemp(name, base);
        if (pid <= 0 || !IsLeftover(pid))
            continue;
        std::error_code removeError;
        if (!it->is_regular_file(removeError) || !fs::remove(it->path(), removeError))
            continue;
        const std::string line =
            "profile: removed " + it->path().string() + ", left by a save that did not finish\n";
        OutputDebugStringA(line.c_str());
    }
}

bool SaveFileAtomically(const std::string& path, const std::string& text, int& nError) {
    nError = 0;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    RemoveLeftoverTemps(path);
    // The old file stays whole until the new one is written out in full.
    const std::string temp = path + std::string(kTempInfix) + std::to_string(::getpid());
    const FileOpener fnOpen = GetFileOpener();
    std::FILE* out = fnOpen ? fnOpen(temp.c_str()) : std::fopen(temp.c_str(), "wb");
    if (out == nullptr) {
        nError = errno != 0 ? errno : EIO;
        return false;
    }
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size())
        nError = errno != 0 ? errno : EIO;
    if (nError == 0 && std::fflush(out) != 0)
        nError = errno != 0 ? errno : EIO;
    if (std::fclose(out) != 0 && nError == 0)
        nError = errno != 0 ? errno : EIO;
    if (nError == 0 && std::rename(temp.c_str(), path.c_str()) != 0)
        nError = errno != 0 ? errno : EIO;
    if (nError != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace plat::profile
