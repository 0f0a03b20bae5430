/*
 * Reads an ini file of server groups through one profile call per value. CServerList keeps the
 * groups and server names in memory for Find, while the free functions go back to the file on each
 * call and share no state with the class. The two Build functions produce the movie's strings, and
 * ReadServer takes the 1-based numbers that Find gives. Numbering therefore has to agree between
 * the list in memory and the keys in the file.
 */
#include "ui/login/ServerList.h"

#include "profile/Profile.h"

#include <cstdio>

namespace {

constexpr unsigned NAME_READ_SIZE = 1024;

std::string ReadString(const char* pszPath, const std::string& section, const std::string& key,
                       unsigned nSize) {
    // One byte goes to the terminator, so a value is cut at nSize - 1 characters. A missing key
    // reads as an empty string, which callers treat as "no such entry".
    std::vector<char> buf(nSize, '\0');
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buf.data(), nSize, pszPath);
    return buf.data();
}

std::string Key(const char* pszName, int n) {
    return pszName + std::to_string(n);
}

// Names joined the movie's way: each followed by "%", "$" between them; the
// count is cut at the first missing or empty name.
std::string JoinNames(const char* pszPath, const std::string& section, const char* pszKey, int& n) {
    // With the names A and B and a third one missing, n = 3 becomes 2 and the result is "A%$B%".
    // If the first name is missing, n becomes 0 and the result is empty.
    std::string joined;
    for (int i = 1; i <= n; ++i) {
        const std::string name = ReadString(pszPath, section, Key(pszKey, i), NAME_READ_SIZE);
        if (name.empty()) {
            n = i - 1;
            break;
        }
        if (i > 1)
            joined += "$";
        joined += name + "%";
    }
    return joined;
}

} // namespace

bool CServerList::Load(const char* pszPath) {
    if (pszPath == nullptr)
        return false;
    // The null test comes first, so a null path leaves the old list in place, while a file without
    // a usable count empties it.
    Clear();
    m_strPath = pszPath;
    const int n = GetPrivateProfileIntA("Header", "GroupAmount", 0, pszPath);
    // A count beyond any real list is a broken file, not a reason to loop.
    constexpr int kMaxCount = 1000;
    if (n <= 0 || n > kMaxCount)
        return false;
    for (int i = 1; i <= n; ++i) {
        CServerGroup group;
        group.nIndex = i - 1;
        // An empty name is kept here rather than ending the loop, so a group's position plus one
        // stays equal to its key number.
        group.strName = ReadString(pszPath, "Header", Key("Group", i), SERVER_NAME_SIZE);
        const std::string section = Key("Group", i);
        const int m = GetPrivateProfileIntA(section.c_str(), "ServerAmount", 0, pszPath);
        for (int j = 1; j <= m && j <= kMaxCount; ++j)
            group.servers.push_back(
                CServerEntry{j, ReadString(pszPath, section, Key("Server", j), SERVER_NAME_SIZE)});
        m_groups.push_back(std::move(group));
    }
    return true;
}

void CServerList::Clear() {
    m_groups.clear();
}

// Groups are searched in file order, so of two servers with the same name the one in the lower
// group wins.
bool CServerList::Find(const char* pszName, int& nGroup, int& nServer) const {
    nGroup = 0;
    nServer = 0;
    if (pszName == nullptr)
        return false;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const auto& servers = m_groups[g].servers;
        for (std::size_t s = 0; s < servers.size(); ++s) {
            if (servers[s].strName == pszName) {
                nGroup = static_cast<int>(g) + 1;
                nServer = static_cast<int>(s) + 1;
                return true;
            }
        }
    }
    return false;
}

std::string BuildRegionVar(const char* pszPath) {
    int n = GetPrivateProfileIntA("Header", "GroupAmount", 0, pszPath);
    if (n <= 0)
        return {};
    const std::string names = JoinNames(pszPath, "Header", "Group", n);
    // JoinNames may have cut n to 0, so it is tested again.
    if (n <= 0)
        return {};
    return std::to_string(n) + "#" + names;
}

std::vector<std::string> BuildServerVars(const char* pszPath) {
    std::vector<std::string> out;
    int n = GetPrivateProfileIntA("Header", "GroupAmount", 0, pszPath);
    if (n <= 0)
        return out;
    JoinNames(pszPath, "Header", "Group", n); // cuts n as the region string does
    for (int i = 1; i <= n; ++i) {
        const std::string section = Key("Group", i);
        int m = GetPrivateProfileIntA(section.c_str(), "ServerAmount", 0, pszPath);
        // A skipped group leaves a gap and does not renumber the others. Group 2 with the names A
        // and B gives "2#2#A%$B%" even when group 1 has no servers.
        if (m <= 0)
            continue;
        const std::string names = JoinNames(pszPath, section, "ServerName", m);
        if (m > 0)
            out.push_back(std::to_string(i) + "#" + std::to_string(m) + "#" + names);
    }
    return out;
}

SChosenServer ReadServer(const char* pszPath, int nGroup, int nServer, int nDefaultPort) {
    SChosenServer server;
    const std::string section = Key("Group", nGroup);
    server.strName = ReadString(pszPath, section, Key("Server", nServer), SERVER_NAME_SIZE);
    server.strIp = ReadString(pszPath, section, Key("Ip", nServer), SERVER_NAME_SIZE);
    server.nPort =
        GetPrivateProfileIntA(section.c_str(), Key("Port", nServer).c_str(), nDefaultPort, pszPath);
    server.strGroup = ReadString(pszPath, "Header", Key("Group", nGroup), SERVER_NAME_SIZE);
    return server;
}

// Group1 must be named because JoinNames stops at the first empty name, and without it the region
// string would be empty.
bool IsServerList(const char* pszPath) {
    return GetPrivateProfileIntA("Header", "GroupAmount", 0, pszPath) > 0 &&
           !ReadString(pszPath, "Header", "Group1", NAME_READ_SIZE).empty();
}
