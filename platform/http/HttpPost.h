#pragma once
// HTTP form posts for the few requests the client makes on its own (the error
// reports). The request is fire-and-forget: the answer is not read, only
// whether the exchange completed.
#include <string>

namespace plat::http {

struct PostOptions {
    const char* agent = "MyAgent";
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
};

// Sets up the HTTP library once per process; safe to call from any thread and
// more than once. PostForm calls it itself, callers that may later post from
// a constrained context (a fatal-signal handler) call it early.
void Init();

// Posts `body` as "application/x-www-form-urlencoded" to `url` with the
// single accept type "*/*". Only http and https URLs are accepted; redirects
// are not followed. Returns true when the server answered with a 2xx status.
bool PostForm(const std::string& url, const std::string& body,
              const PostOptions& options = PostOptions{});

} // namespace plat::http
