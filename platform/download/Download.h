#pragma once
// Fetching one file into a folder, for the client update. The source names a
// server outside our control, so the fetch is held to a narrow form: https
// only, from the one host the user allowed (http only when that host is the
// loopback, for tests), no credentials in the address, no redirects, a size
// cap, and a file name reduced to one safe component. The body lands in a
// temporary file beside the target and is renamed into place only when it
// arrived complete, so a failed fetch never leaves a partial file under the
// real name. Nothing fetched is opened or run.
#include <cstdint>
#include <string>

namespace plat::download {

struct Options {
    // The host sources may name (exactly, or as a dot-bounded suffix of the
    // source's host). Empty: nothing is fetched.
    std::string allowedHost;
    std::uint64_t maxBytes = 512ull << 20;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 600000;
};

enum class Result {
    Saved,
    NoAllowedHost, // the setting is empty
    Refused,       // scheme, host, credentials or name not acceptable
    TooLarge,      // the body would pass the cap
    Failed,        // transfer or file error, or a non-2xx answer
};

const char* ResultName(Result r);

// Checks a source against the options without fetching; on success gives the
// file name the body would be saved as.
Result CheckSource(const std::string& url, const Options& options, std::string* fileName);

// Fetches `url` into `folder` (created when missing, one level). On Saved,
// `savedPath` (when given) holds the final path.
Result Fetch(const std::string& url, const std::string& folder, const Options& options,
             std::string* savedPath = nullptr);

} // namespace plat::download
