/*
 * Opens an address by spawning the chosen browser from a detached worker thread. ShellExecuteAsync
 * counts the open, tells the observer, then copies the settings for the worker. The mutex guards
 * the settings and the number of running workers, which WaitWorkers watches through the condition
 * variable.
 */
#include "browser/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

extern char** environ;

namespace plat::browser {

namespace {

std::mutex g_mutex;
std::condition_variable g_idle;
std::string g_browser = "xdg-open";
bool g_launch = true;
int g_running = 0;
// Atomic, since these two are used without the mutex.
std::atomic<int> g_opens{0};
std::atomic<void (*)(const char*)> g_observer{nullptr};

void Launch(const std::string& browser, const std::string& file) {
    // posix_spawnp takes writable strings, hence the local copies.
    std::vector<char*> argv;
    std::string a0 = browser;
    std::string a1 = file;
    argv.push_back(a0.data());
    argv.push_back(a1.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The worker stays until the started program exits, and counts as running until then.
    if (posix_spawnp(&pid, a0.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Reaps the browser's starter so no zombie stays behind.
        waitpid(pid, &status, 0);
    }
}

} // namespace

void SetBrowser(const std::string& program) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_browser = program;
}

std::string GetBrowser() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_browser;
}

void SetOpenObserver(void (*fn)(const char* pszFile)) {
    g_observer = fn;
}

void SetLaunchEnabled(bool b) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_launch = b;
}

bool ShellExecuteAsync(void*, const char*, const char* pszFile, const char*, const char*, int) {
    if (!pszFile || !*pszFile)
        return false;
    ++g_opens;
    // Called without the mutex, so the observer may use the functions here.
    if (auto* fn = g_observer.load())
        fn(pszFile);
    std::string browser;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // An open that launches nothing still counts as a success.
        if (!g_launch || g_browser.empty())
            return true;
        browser = g_browser;
        // Counted before the thread exists, so a WaitWorkers straight after this call cannot miss
        // it.
        ++g_running;
    }
    try {
        std::thread([browser, file = std::string(pszFile)] {
            Launch(browser, file);
            std::lock_guard<std::mutex> lock(g_mutex);
            --g_running;
            g_idle.notify_all();
        }).detach();
    } catch (...) {
        // No worker will take the count back, so it is done here.
        std::lock_guard<std::mutex> lock(g_mutex);
        --g_running;
        g_idle.notify_all();
        return false;
    }
    return true;
}

void WaitWorkers() {
    std::unique_lock<std::mutex> lock(g_mutex);
    g_idle.wait(lock, [] { return g_running == 0; });
}

int OpenCount() {
    return g_opens.load();
}

} // namespace plat::browser
