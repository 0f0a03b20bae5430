/*
 * Opens libcurl at run time and hands out a table of its function pointers. The first Curl() call
 * runs Load under the mutex, and later calls only read two atomics. Either outcome is kept, so a
 * failed load is not tried again until SetCurlLibraryForTest clears it.
 */
#include "http/CurlLibrary.h"

#include "trace/DebugOutput.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace plat::http {
namespace {

constexpr const char* kLibraryFile = "libcurl.so.4";

struct Loader {
    std::mutex mutex;
    // Null means either not tried yet or failed; tried tells the two apart.
    std::atomic<const CurlApi*> api{nullptr};
    std::atomic<bool> tried{false};
    std::string fileName = kLibraryFile;
    CurlApi table{};
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

// Records only the first name that fails, so the trace names one function even if several are
// absent.
template <class Fn> bool Resolve(void* handle, const char* name, Fn* out, std::string* missing) {
    *out = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!*out && missing->empty())
        *missing = name;
    return *out != nullptr;
}

// Called once under the loader's lock.
const CurlApi* Load(Loader& loader) {
    // The handle is never closed: the library keeps threads and state of its
    // own once set up.
    void* handle = dlopen(loader.fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror() may return null, which must not be added to a std::string.
        const char* why = dlerror();
        const std::string line = "http: cannot load " + loader.fileName + " (" +
                                 (why ? why : "unknown error") +
                                 "): error reports and downloads are not sent\n";
        OutputDebugStringA(line.c_str());
        return nullptr;
    }
    CurlApi& t = loader.table;
    std::string missing;
    Resolve(handle, "curl_global_init", &t.globalInit, &missing);
    Resolve(handle, "curl_easy_init", &t.easyInit, &missing);
    Resolve(handle, "curl_easy_setopt", &t.easySetopt, &missing);
    Resolve(handle, "curl_easy_perform", &t.easyPerform, &missing);
    Resolve(handle, "curl_easy_getinfo", &t.easyGetinfo, &missing);
    Resolve(handle, "curl_easy_cleanup", &t.easyCleanup, &missing);
    Resolve(handle, "curl_slist_append", &t.slistAppend, &missing);
    Resolve(handle, "curl_slist_free_all", &t.slistFreeAll, &missing);
    Resolve(handle, "curl_url", &t.urlNew, &missing);
    Resolve(handle, "curl_url_set", &t.urlSet, &missing);
    Resolve(handle, "curl_url_get", &t.urlGet, &missing);
    Resolve(handle, "curl_url_cleanup", &t.urlCleanup, &missing);
    Resolve(handle, "curl_free", &t.freeText, &missing);
    // One absent function rejects the whole table, before globalInit runs, so callers need not
    // check single entries.
    if (!missing.empty()) {
        const std::string line = "http: " + loader.fileName + " has no " + missing +
                                 ": error reports and downloads are not sent\n";
        OutputDebugStringA(line.c_str());
        return nullptr;
    }
    t.globalInit(CURL_GLOBAL_DEFAULT);
    return &t;
}

} // namespace

const CurlApi* Curl() {
    Loader& loader = TheLoader();
    // Lock-free once settled: a fatal-signal handler may post a report.
    if (loader.tried.load(std::memory_order_acquire))
        return loader.api.load(std::memory_order_acquire);
    std::lock_guard lock(loader.mutex);
    // Another thread may have finished the load while this one waited for the mutex.
    if (!loader.tried.load(std::memory_order_relaxed)) {
        loader.api.store(Load(loader), std::memory_order_release);
        // Stored after api, so a thread that sees tried set also sees the pointer and the filled
        // table.
        loader.tried.store(true, std::memory_order_release);
    }
    return loader.api.load(std::memory_order_acquire);
}

void SetCurlLibraryForTest(const char* fileName) {
    Loader& loader = TheLoader();
    std::lock_guard lock(loader.mutex);
    loader.fileName = fileName ? fileName : kLibraryFile;
    // Pointers from earlier Curl() calls refer to the same table, which the next load writes
    // again, so no request may be running then.
    loader.api.store(nullptr, std::memory_order_release);
    loader.tried.store(false, std::memory_order_release);
}

} // namespace plat::http
