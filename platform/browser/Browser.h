#pragma once
// Opening a web address in the user's browser. The browser runs as its own
// process with the address as its one argument (never through a shell, so no
// character of the address means anything to a command line), started from
// a short-lived worker thread so that the caller never waits for it.
#include <cstdint>
#include <string>
#include <vector>

namespace plat::browser {

// The browser program (a name looked up in PATH, or a path); "xdg-open"
// until set. An empty name opens nothing.
void SetBrowser(const std::string& program);
std::string GetBrowser();

// Called on the opening thread for every open with the address (the
// headless program traces its host); null removes it.
void SetOpenObserver(void (*fn)(const char* pszFile));

// Whether opens run the browser; off, an open only counts (the headless
// program traces the host instead).
void SetLaunchEnabled(bool b);

// Starts [browser, file] on a worker thread of its own, which copies the
// texts; owner, verb, parameters and folder are kept for the callers' shape
// and ignored. Returns false when the worker could not be started. The
// browser's own result is not observed.
bool ShellExecuteAsync(void* hOwner, const char* pszVerb, const char* pszFile,
                       const char* pszParams, const char* pszDir, int nShowCmd);

// Waits until every worker started so far has launched its process (or
// failed to); for the shutdown and the tests.
void WaitWorkers();
// Opens asked for since the start, launched or not.
int OpenCount();

} // namespace plat::browser
