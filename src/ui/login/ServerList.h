#pragma once
// The server list: an ini file of server groups and their servers
// ("server.dat", or "ini/oem.ini" for distributions that carry their own),
// read into groups and servers, the two strings that hand it to the login
// movie, the lookup of a server by name, and the reading of one chosen
// server's address.
//
//   [Header] GroupAmount, Group1..n
//   [Group<i>] ServerAmount, Server1..m (the name sent at login and matched
//   against the command line), ServerName1..m (shown), Ip1..m, Port1..m
#include <deque>
#include <string>
#include <vector>

constexpr const char* SERVER_LIST_FILE = "./server.dat";
constexpr const char* SERVER_WEB_FILE = "./serverweb.dat";
constexpr const char* OEM_SERVER_LIST_FILE = "./ini/oem.ini";
constexpr int SERVER_NAME_SIZE = 64;
constexpr int SERVER_DEFAULT_PORT = 9958;

struct CServerEntry {
    int nIndex = 0; // the key number, from 1
    std::string strName;
};

struct CServerGroup {
    int nIndex = 0; // the group's position, from 0
    std::string strName;
    std::deque<CServerEntry> servers;
};

// One chosen server as the file gives it.
struct SChosenServer {
    std::string strName;  // [Group<g>] Server<s>
    std::string strIp;    // [Group<g>] Ip<s>
    int nPort = 0;        // [Group<g>] Port<s>
    std::string strGroup; // [Header] Group<g> (the command-line lookup reads it)
};

class CServerList {
public:
    // Replaces the list with the file's groups. False (the list stays empty)
    // when the file announces no group.
    bool Load(const char* pszPath);
    void Clear();
    const std::deque<CServerGroup>& Groups() const { return m_groups; }
    const std::string& GetPath() const { return m_strPath; }

    // The first group and server (both counted from 1) whose name equals the
    // wanted one exactly; false (both 0) when none does.
    bool Find(const char* pszName, int& nGroup, int& nServer) const;

private:
    std::deque<CServerGroup> m_groups;
    std::string m_strPath;
};

// VAR_REGION of a list file: "<n>#" and the group names, each followed by
// "%" and joined by "$"; the count stops at the first missing or empty name.
// Empty when no group is announced.
std::string BuildRegionVar(const char* pszPath);
// VAR_SERVER values of a list file, one per group with servers, in group
// order: "<group>#<m>#" and the display names joined the same way.
std::vector<std::string> BuildServerVars(const char* pszPath);
// Reads group g's server s (both from 1) from the file; the port defaults
// to nDefaultPort.
SChosenServer ReadServer(const char* pszPath, int nGroup, int nServer, int nDefaultPort);
// Whether a file is a server list with at least one group.
bool IsServerList(const char* pszPath);
