#pragma once
// The server list's web refresh: a small blocking HTTP/1.1 GET client that
// races TCP connections to every link, keeps the first that completes, sends
// one GET and reads a body whose length the Content-Length field gives.
#include <string>
#include <vector>

constexpr unsigned HTTP_CONNECT_TIMEOUT_MS = 10000;
constexpr unsigned HTTP_RECEIVE_TIMEOUT_MS = 10000;
// The response header is read into a buffer of this size (terminated).
constexpr std::size_t HTTP_HEADER_SIZE = 4096;
// The largest body taken: a server list is small, and the client allocates
// what the peer announces.
constexpr long HTTP_MAX_BODY = 1 << 20;

// A link split into its parts: "scheme://host[:port]/path".
struct SHttpLink {
    std::string strHost;
    int nPort = 80;
    std::string strPath;     // everything after the host's "/"
    std::string strFileName; // the path after its last "/"
};
// False when the link is not usable (no "://", no "/" after the host, an
// empty host, path or file name, a negative port).
bool SplitUrl(const std::string& url, SHttpLink& link);

class CHttpDownload {
public:
    CHttpDownload() = default;
    ~CHttpDownload();
    CHttpDownload(const CHttpDownload&) = delete;
    CHttpDownload& operator=(const CHttpDownload&) = delete;

    void SetTimeouts(unsigned nConnectMs, unsigned nReceiveMs) {
        m_nConnectMs = nConnectMs;
        m_nReceiveMs = nReceiveMs;
    }
    // Races the links, then one GET on the winner; true when the GET
    // succeeded (the body, possibly empty, is then in Body()).
    bool Download(const std::vector<std::string>& links);
    const std::string& Body() const { return m_body; }
    // The request as sent (for the log and the tests).
    static std::string BuildRequest(const SHttpLink& link);

private:
    bool ConnectFirst(const std::vector<std::string>& links);
    bool Get();
    bool ReadHeader();
    // A header field's value, read only inside the header as received; false
    // when the name is absent or its value runs past the header's end.
    bool GetHeaderField(const char* pszName, std::string& value) const;
    bool ReceiveSome(char* buf, std::size_t size, std::size_t& got);
    void Close();

    int m_nSocket = -1;
    SHttpLink m_link;
    char m_header[HTTP_HEADER_SIZE] = {};
    std::size_t m_nHeaderLen = 0;
    std::string m_body;
    unsigned m_nConnectMs = HTTP_CONNECT_TIMEOUT_MS;
    unsigned m_nReceiveMs = HTTP_RECEIVE_TIMEOUT_MS;
};

// Reads [Serverdata] Fromweb, UrlNum and Url1.. of the settings file; false
// when the refresh is off or no link is given.
bool ReadServerUrls(const char* pszSetupFile, std::vector<std::string>& links);
// The refresh: downloads the list and writes it as "serverweb.dat" when the
// body is a server list with a group (through a temporary file and a
// rename). True when the file was written.
bool DownloadServerList(const char* pszSetupFile);
// Puts the downloaded list in the place of "server.dat" (a copy through a
// temporary file and a rename). False when that failed.
bool InstallDownloadedServerList();
