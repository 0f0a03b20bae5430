#pragma once
// The one gate through which the client opens a web address in the browser:
// the floating buttons, the news rows and chat links (UI command 1295) hand
// their address here. Only http and https addresses whose host is one of the
// allowed link keys, or lies under one ("a.example.com" under
// "example.com"), are opened; everything else is dropped without a word.
#include "roledata/RoleData.h" // ROLETABLE_LINK_KEY

#include <string>
#include <vector>

class CWebLinkHelper {
public:
    virtual ~CWebLinkHelper() = default;

    // Opens the address when it passes the key check; at most one open.
    // Returns whether an open was started (callers need not look).
    bool OpenWebLink(const char* pszAddress);
    void Reset() {}
    void Stop() {}
    void WaitWorker() {}

    // The allowed link keys, in table order; read afresh on every call.
    static std::vector<std::string> GetLinkKeys();
    // The host of an http or https address, lower-cased; empty when the
    // address is not one.
    static std::string HostOf(const std::string& address);
    // Whether the host equals the key or ends with "." + key (letter case
    // ignored); an empty key allows nothing.
    static bool HostMatches(const std::string& host, const std::string& key);
};
