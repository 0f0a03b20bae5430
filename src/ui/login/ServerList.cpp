#include "ui/login/ServerList.h"

#include "foundation/BaseFunc.h"
#include "profile/Profile.h"

#include <cstdio>

namespace {

constexpr unsigned NAME_READ_SIZE = 1024;

using plat::profile::CProfileFile;

// A value as the profile functions give it into a buffer of nSize bytes.
std::string ReadString(const CProfileFile& file, const std::string& section, const std::string& key,
                       unsigned nSize) {
    return file.GetString(section.c_str(), key.c_str(), nSize - 1);
}

CProfileFile Parse(const char* pszPath) {
    CProfileFile file;
    file.Load(pszPath);
    return file;
}

std::string Key(const char* pszName, int n) {
    return pszName + std::to_string(n);
}

// Names joined the movie's way: each followed by "%", "$" between them; the
// count is cut at the first missing or empty name.
std::string JoinNames(const CProfileFile& file, const std::string& section, const char* pszKey,
                      int& n) {
    std::string joined;
    for (int i = 1; i <= n; ++i) {
        const std::string name = ReadString(file, section, Key(pszKey, i), NAME_READ_SIZE);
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
    Clear();
    m_strPath = pszPath;
    const CProfileFile file = Parse(pszPath);
    const int n = file.GetInt("Header", "GroupAmount", 0);
    // A count beyond any real list is a broken file, not a reason to loop.
    constexpr int kMaxCount = 1000;
    if (n > kMaxCount)
        LogMsg("Server list %s announces %d groups; it is not read.", pszPath, n);
    if (n <= 0 || n > kMaxCount)
        return false;
    for (int i = 1; i <= n; ++i) {
        CServerGroup group;
        group.nIndex = i - 1;
        group.strName = ReadString(file, "Header", Key("Group", i), SERVER_NAME_SIZE);
        const std::string section = Key("Group", i);
        const int m = file.GetInt(section.c_str(), "ServerAmount", 0);
        if (m > kMaxCount)
            LogMsg("Server list %s: group %d announces %d servers; the first %d are read.", pszPath,
                   i, m, kMaxCount);
        for (int j = 1; j <= m && j <= kMaxCount; ++j)
            group.servers.push_back(
                CServerEntry{j, ReadString(file, section, Key("Server", j), SERVER_NAME_SIZE)});
        m_groups.push_back(std::move(group));
    }
    return true;
}

void CServerList::Clear() {
    m_groups.clear();
}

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
    const CProfileFile file = Parse(pszPath);
    int n = file.GetInt("Header", "GroupAmount", 0);
    if (n <= 0)
        return {};
    const std::string names = JoinNames(file, "Header", "Group", n);
    if (n <= 0)
        return {};
    return std::to_string(n) + "#" + names;
}

std::vector<std::string> BuildServerVars(const char* pszPath) {
    std::vector<std::string> out;
    const CProfileFile file = Parse(pszPath);
    int n = file.GetInt("Header", "GroupAmount", 0);
    if (n <= 0)
        return out;
    JoinNames(file, "Header", "Group", n); // cuts n as the region string does
    for (int i = 1; i <= n; ++i) {
        const std::string section = Key("Group", i);
        int m = file.GetInt(section.c_str(), "ServerAmount", 0);
        if (m <= 0)
            continue;
        const std::string names = JoinNames(file, section, "ServerName", m);
        if (m > 0)
            out.push_back(std::to_string(i) + "#" + std::to_string(m) + "#" + names);
    }
    return out;
}

SChosenServer ReadServer(const char* pszPath, int nGroup, int nServer, int nDefaultPort) {
    SChosenServer server;
    const CProfileFile file = Parse(pszPath);
    const std::string section = Key("Group", nGroup);
    server.strName = ReadString(file, section, Key("Server", nServer), SERVER_NAME_SIZE);
    server.strIp = ReadString(file, section, Key("Ip", nServer), SERVER_NAME_SIZE);
    server.nPort = file.GetInt(section.c_str(), Key("Port", nServer).c_str(), nDefaultPort);
    server.strGroup = ReadString(file, "Header", Key("Group", nGroup), SERVER_NAME_SIZE);
    return server;
}

bool IsServerList(const char* pszPath) {
    const CProfileFile file = Parse(pszPath);
    return file.GetInt("Header", "GroupAmount", 0) > 0 &&
           !ReadString(file, "Header", "Group1", NAME_READ_SIZE).empty();
}
