#include "http/HttpPost.h"

#include "http/CurlLibrary.h"

namespace plat::http {
namespace {

// The answer is not used; swallowing it keeps it off stdout.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

bool IsHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

void Init() {
    Curl();
}

bool PostForm(const std::string& url, const std::string& body, const PostOptions& options) {
    if (!IsHttpUrl(url))
        return false;
    const CurlApi* api = Curl();
    if (!api)
        return false;
    CURL* curl = api->easyInit();
    if (!curl)
        return false;

    curl_slist* headers = nullptr;
    headers = api->slistAppend(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = api->slistAppend(headers, "Accept: */*");
    // A proxy or server that insists on 100-continue would only slow the post down.
    headers = api->slistAppend(headers, "Expect:");

    api->easySetopt(curl, CURLOPT_URL, url.c_str());
    api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api->easySetopt(curl, CURLOPT_POST, 1L);
    api->easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    api->easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    api->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    api->easySetopt(curl, CURLOPT_USERAGENT, options.agent ? options.agent : "");
    api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    api->easySetopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Worker threads and signal handlers must not be interrupted by SIGALRM
    // from the name resolver.
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);

    bool ok = false;
    if (api->easyPerform(curl) == CURLE_OK) {
        long status = 0;
        api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        ok = status >= 200 && status < 300;
    }
    api->slistFreeAll(headers);
    api->easyCleanup(curl);
    return ok;
}

} // namespace plat::http
