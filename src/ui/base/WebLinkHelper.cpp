/*
 * Decides whether a web address may be opened and passes the allowed ones to the platform's
 * browser call. OpenWebLink takes the host out of the address with HostOf, tries it against the
 * keys from GetLinkKeys with HostMatches, and opens at the first match. No state is kept between
 * calls.
 */
#include "ui/base/WebLinkHelper.h"

#include "browser/Browser.h"
#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string s) {
    // std::tolower is defined only for unsigned char values and EOF, so a byte above 127 must not
    // reach it as a negative char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

std::vector<std::string> CWebLinkHelper::GetLinkKeys() {
    std::vector<std::string> keys;
    IRoleData* data = RoleDataQuery();
    if (!data)
        return keys;
    const int n = data->GetRecordAmount(ROLETABLE_LINK_KEY);
    for (int i = 0; i < n; ++i) {
        const CRoleRecord* rec = data->GetRecordByIndex(ROLETABLE_LINK_KEY, i);
        // A missing record still takes its place as an empty key, which HostMatches refuses.
        keys.push_back(rec ? rec->Text(0, LINK_KEY_SIZE) : std::string());
    }
    return keys;
}

std::string CWebLinkHelper::HostOf(const std::string& address) {
    const std::string lower = Lower(address);
    std::size_t start = 0;
    if (lower.rfind("http://", 0) == 0)
        start = 7;
    else if (lower.rfind("https://", 0) == 0)
        start = 8;
    else
        return {};
    // The authority ends at the first '/', '?' or '#'; a user part before
    // '@' and a port after ':' are not the host.
    std::size_t end = lower.find_first_of("/?#\\", start);
    std::string authority =
        lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    const std::size_t colon = authority.find(':');
    if (colon != std::string::npos)
        authority.erase(colon);
    for (unsigned char c : authority)
        if (!(std::isalnum(c) || c == '.' || c == '-'))
            return {};
    return authority;
}

bool CWebLinkHelper::HostMatches(const std::string& host, const std::string& key) {
    if (key.empty() || host.empty())
        return false;
    const std::string k = Lower(key);
    if (host == k)
        return true;
    return host.size() > k.size() + 1 && host.compare(host.size() - k.size(), k.size(), k) == 0 &&
           host[host.size() - k.size() - 1] == '.';
}

bool CWebLinkHelper::OpenWebLink(const char* pszAddress) {
    if (!pszAddress || !*pszAddress)
        return false;
    const std::string address = pszAddress;
    const std::string host = HostOf(address);
    if (host.empty())
        return false;
    for (const std::string& key : GetLinkKeys()) {
        if (HostMatches(host, key)) {
            // The address goes out as it was given, since letter case can matter in a path.
            plat::browser::ShellExecuteAsync(nullptr, nullptr, address.c_str(), nullptr, nullptr,
                                             5);
            return true;
        }
    }
    return false;
}
