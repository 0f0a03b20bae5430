#pragma once
// The HTTP library is loaded when a request first needs it, not when a program
// starts: linking it made every process (each test program, the client) load
// some thirty more shared libraries and run their initialisers, while only an
// error report's post and the in-game downloads ever use it. The header is
// still included for the library's types and constants.
#include <curl/curl.h>

namespace plat::http {

// The library's functions the platform calls, resolved when it is loaded.
// The members are named apart from the library's own names so that its
// function-like macros (setopt, getinfo) never expand here.
struct CurlApi {
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_slist_append) slistAppend;
    decltype(&::curl_slist_free_all) slistFreeAll;
    decltype(&::curl_url) urlNew;
    decltype(&::curl_url_set) urlSet;
    decltype(&::curl_url_get) urlGet;
    decltype(&::curl_url_cleanup) urlCleanup;
    decltype(&::curl_free) freeText;
};

// Loads the library once per process and sets it up; safe from any thread.
// Returns nullptr when the library or one of its functions is missing: that
// is traced once, and every request then fails as a failed exchange does.
const CurlApi* Curl();

// Tests only: the next Curl() loads the library from `fileName` instead
// (nullptr for the usual one), as if nothing had been loaded yet.
void SetCurlLibraryForTest(const char* fileName);

} // namespace plat::http
