#pragma once
// Work the shell hands to programs and servers outside the client: the client
// update the server announces, and the memo tool that takes a fresh
// screenshot.
//
// The update source comes from the server, so the download is held to one
// host the user allowed (a setting, empty by default: then nothing is
// fetched), lands under "Download/" with one safe file name, and is never run
// or installed by the client.
#include "download/Download.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class CDlgMessageBox;

// Where the allowed update host is kept: [Update] Host in this file.
constexpr const char* UPDATE_SETTINGS_FILE = "ini/GameSetup.ini";
constexpr const char* UPDATE_HOST_SECTION = "Update";
constexpr const char* UPDATE_HOST_KEY = "Host";
constexpr const char* UPDATE_FOLDER = "Download";
// The announcement's mode that asks the player first.
constexpr int UPDATE_MODE_ASK = 1;
constexpr unsigned TEXT_UPDATE_ASK = 150114;

class CUpdateStarter {
public:
    CUpdateStarter() = default;
    virtual ~CUpdateStarter();
    CUpdateStarter(const CUpdateStarter&) = delete;
    CUpdateStarter& operator=(const CUpdateStarter&) = delete;

    // The announcement of the string-notice message: its source (at most 255
    // bytes are kept) and its mode.
    void SetAnnouncement(const char* pszSource, int nMode);
    // The program folder the "Download" folder goes under (with its '/').
    void SetProgramFolder(const std::string& strFolder) { m_strProgramFolder = strFolder; }
    // Reads the allowed host from the settings file (missing: empty).
    void LoadSettings(const char* pszFile = UPDATE_SETTINGS_FILE);
    void SetAllowedHost(const std::string& strHost) { m_options.allowedHost = strHost; }
    void SetMaxBytes(std::uint64_t n) { m_options.maxBytes = n; }

    // The update command: mode 1 asks first (kind 1000, whose OK calls
    // StartDownload); any other mode downloads at once.
    void Start(CDlgMessageBox* pBox);
    // Hands the source to the download worker; 1 when a fetch was started,
    // 0 when the source was refused or no host is allowed (one log line).
    int StartDownload();

    bool IsStarted() const { return m_bStarted; }
    std::string GetDownloadFolder() const { return m_strProgramFolder + UPDATE_FOLDER + "/"; }
    // Waits for the worker (the shutdown and the tests) and gives its result.
    plat::download::Result Wait();
    const plat::download::Options& GetOptions() const { return m_options; }

private:
    bool m_bStarted = false;
    std::string m_strSource;
    int m_nMode = 0;
    std::string m_strProgramFolder;
    plat::download::Options m_options;
    std::thread m_worker;
    std::atomic<plat::download::Result> m_result{plat::download::Result::Failed};
};

// Where the memo tool's program is registered.
constexpr const char* MEMO_TOOL_KEY = "Software\\Zivezor";
constexpr const char* MEMO_TOOL_VALUE = "GameMemotool";
constexpr unsigned TEXT_MEMO_TOOL_ARG = 10375;

class CMemoToolLauncher {
public:
    // Reads the tool's path from the registry.
    CMemoToolLauncher();
    virtual ~CMemoToolLauncher() = default;

    bool IsAvailable() const { return m_bAvailable; }
    const std::string& GetToolPath() const { return m_strToolPath; }
    // Starts [tool, file, text 10375] as its own process, no shell between;
    // nothing when no tool is registered or the file is null. Returns the
    // child's id, or -1.
    int Launch(const char* pszFile);

private:
    bool m_bAvailable = false;
    std::string m_strToolPath;
};

// "/opt/game/brisel" -> "/opt/game/" and "brisel"; a path without a folder is
// both. False for an empty path.
bool SplitProgramPath(const std::string& strPath, std::string& strFolder, std::string& strFile);
// The screenshot's file relative to the working folder.
std::string ScreenshotFileName(const char* pszName, std::uint32_t dwNow);
