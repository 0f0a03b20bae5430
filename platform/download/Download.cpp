/*
 * Vets a download address, then streams its body into a temporary file that takes the final name
 * only after the transfer, flush and close have succeeded. Fetch starts with CheckSource and stops
 * unless that answers Saved, so both apply the same rules and arrive at the same file name. During
 * the transfer the HTTP library hands the body piece by piece to WriteBody, and the Sink they
 * share carries the byte count and failure flags back to Fetch, which picks its result from them.
 */
#include "download/Download.h"

#include "http/CurlLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plat::download {
namespace {

constexpr std::size_t kMaxNameBytes = 128;

// Changes ASCII letters only, so the outcome does not depend on the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool HostAllowed(const std::string& host, const std::string& allowed) {
    if (host == allowed)
        return true;
    // The dot test keeps the match on a label boundary: with example.com allowed, dl.example.com
    // passes, but badexample.com fails because a 'd' stands before the suffix. The size test comes
    // first so that the index cannot wrap below zero.
    return host.size() > allowed.size() + 1 &&
           host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0 &&
           host[host.size() - allowed.size() - 1] == '.';
}

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

// The last segment of the path, kept to letters, digits, '.', '-' and '_';
// it never starts with a dot, so it is neither hidden nor "." or "..".
std::string SafeName(const std::string& path) {
    // A path ending in '/' gives an empty name, which CheckSource refuses.
    const std::size_t slash = path.find_last_of('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string out;
    for (char c : last) {
        if (out.size() >= kMaxNameBytes)
            break;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        // One byte in, one byte out: "a%20b.zip" becomes "a_20b.zip".
        out += ok ? c : '_';
    }
    if (!out.empty() && out[0] == '.')
        out[0] = '_';
    return out;
}

struct UrlParts {
    std::string scheme, host, path;
    bool credentials = false;
};

bool ParseUrl(const plat::http::CurlApi& api, const std::string& url, UrlParts* parts) {
    CURLU* h = api.urlNew();
    if (!h)
        return false;
    bool ok = api.urlSet(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    auto get = [&](CURLUPart part, std::string* out) {
        char* value = nullptr;
        if (api.urlGet(h, part, &value, 0) == CURLUE_OK && value) {
            *out = value;
            // The library allocated this text, so its own function must free it once copied.
            api.freeText(value);
            return true;
        }
        return false;
    };
    std::string scratch;
    if (ok) {
        // Only scheme and host are required; a path that cannot be read stays empty and fails
        // later for want of a name.
        ok = get(CURLUPART_SCHEME, &parts->scheme) && get(CURLUPART_HOST, &parts->host);
        get(CURLUPART_PATH, &parts->path);
        parts->credentials = get(CURLUPART_USER, &scratch) || get(CURLUPART_PASSWORD, &scratch);
    }
    api.urlCleanup(h);
    parts->scheme = Lower(parts->scheme);
    parts->host = Lower(parts->host);
    return ok;
}

struct Sink {
    int fd = -1;
    std::uint64_t written = 0;
    std::uint64_t cap = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::uint64_t n = static_cast<std::uint64_t>(size) * count;
    // Tested before writing, so a piece that would cross the cap is dropped whole: with a cap of
    // 100 and 90 written, a piece of 20 writes nothing.
    if (sink->written + n > sink->cap) {
        sink->tooLarge = true;
        return 0; // ends the transfer
    }
    std::size_t done = 0;
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (done < n) {
        const ssize_t w = ::write(sink->fd, data + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            sink->writeFailed = true;
            return 0;
        }
        done += static_cast<std::size_t>(w);
    }
    sink->written += n;
    return size * count;
}

} // namespace

const char* ResultName(Result r) {
    switch (r) {
    case Result::Saved:
        return "saved";
    case Result::NoAllowedHost:
        return "no allowed update host";
    case Result::Refused:
        return "refused";
    case Result::TooLarge:
        return "too large";
    case Result::Failed:
        return "failed";
    }
    return "failed";
}

// Saved here means only that the source is acceptable; no file has been touched.
Result CheckSource(const std::string& url, const Options& options, std::string* fileName) {
    if (options.allowedHost.empty())
        return Result::NoAllowedHost;
    // Without the HTTP library nothing can be fetched: a failure, not a refusal.
    const plat::http::CurlApi* api = plat::http::Curl();
    if (!api)
        return Result::Failed;
    UrlParts parts;
    if (!ParseUrl(*api, url, &parts) || parts.credentials)
        return Result::Refused;
    const std::string allowed = Lower(options.allowedHost);
    if (!HostAllowed(parts.host, allowed))
        return Result::Refused;
    if (parts.scheme != "https" && !(parts.scheme == "http" && IsLoopback(parts.host)))
        return Result::Refused;
    const std::string name = SafeName(parts.path);
    if (name.empty())
        return Result::Refused;
    if (fileName)
        *fileName = name;
    return Result::Saved;
}

Result Fetch(const std::string& url, const std::string& folder, const Options& options,
             std::string* savedPath) {
    std::string name;
    const Result checked = CheckSource(url, options, &name);
    if (checked != Result::Saved)
        return checked;
    std::string dir = folder.empty() ? std::string(".") : folder;
    // Stopping at one character keeps "/" as the root folder.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
        return Result::Failed;
    const std::string target = dir + "/" + name;
    std::string temp = dir + "/." + name + ".XXXXXX";
    Sink sink;
    sink.cap = options.maxBytes;
    // The call replaces the X's in place, so temp then holds the real name that the rename and
    // unlink below need.
    sink.fd = ::mkstemp(temp.data());
    if (sink.fd < 0)
        return Result::Failed;

    const plat::http::CurlApi* api = plat::http::Curl();
    CURL* curl = api ? api->easyInit() : nullptr;
    bool ok = false;
    if (curl) {
        api->easySetopt(curl, CURLOPT_URL, url.c_str());
        api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect could lead to a host CheckSource never saw. Left unfollowed, its 3xx status
        // fails the range test below.
        api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // This stops a body whose announced length is over the cap; WriteBody counts the bytes
        // when no length is announced.
        api->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
        api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        api->easySetopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
        api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        api->easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
        api->easySetopt(curl, CURLOPT_WRITEDATA, &sink);
        const CURLcode rc = api->easyPerform(curl);
        long status = 0;
        api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // The library can stop on the announced size before WriteBody sees a byte, so the flag is
        // set here to give the same result.
        if (rc == CURLE_FILESIZE_EXCEEDED)
            sink.tooLarge = true;
        ok = rc == CURLE_OK && status >= 200 && status < 300;
        api->easyCleanup(curl);
    }
    // Flushing before the rename puts the contents on disk before the final name points to them.
    ok = ok && !sink.tooLarge && !sink.writeFailed && ::fsync(sink.fd) == 0;
    // The close stands first so that it runs even when the transfer failed.
    ok = (::close(sink.fd) == 0) && ok;
    // The rename replaces an earlier file of that name in one step.
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) {
        if (savedPath)
            *savedPath = target;
        return Result::Saved;
    }
    ::unlink(temp.c_str());
    return sink.tooLarge ? Result::TooLarge : Result::Failed;
}

} // namespace plat::download
