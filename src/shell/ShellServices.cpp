/*
 * Runs two jobs for the shell: a checked client-update download on a worker thread, and the start
 * of an external memo tool. Source, mode and allowed host are set first; Start then asks the
 * player or downloads at once, and Wait joins the worker for its result. The memo launcher reads
 * the registry once, at construction, and Launch depends on what that found.
 */
#include "shell/ShellServices.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "process/Spawn.h"
#include "profile/Profile.h"
#include "registry/Registry.h"
#include "ui/base/DlgMessageBox.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kSourceMax = 255;
constexpr std::uint32_t kToolPathBytes = 512;

} // namespace

// The worker writes to this object, and destroying a std::thread that is still joinable ends the
// program, so a running fetch is waited out.
CUpdateStarter::~CUpdateStarter() {
    if (m_worker.joinable())
        m_worker.join();
}

void CUpdateStarter::SetAnnouncement(const char* pszSource, int nMode) {
    m_strSource = pszSource ? std::string(pszSource, strnlen(pszSource, kSourceMax)) : "";
    m_nMode = nMode;
}

void CUpdateStarter::LoadSettings(const char* pszFile) {
    char szHost[256] = {};
    GetPrivateProfileStringA(UPDATE_HOST_SECTION, UPDATE_HOST_KEY, "", szHost, sizeof szHost,
                             pszFile);
    m_options.allowedHost = szHost;
}

void CUpdateStarter::Start(CDlgMessageBox* pBox) {
    // Asking ends the call here; with no box to ask through, nothing is downloaded.
    if (m_nMode == UPDATE_MODE_ASK) {
        if (pBox != nullptr) {
            SMsgBoxParam param;
            param.nKind = MSGBOX_CLIENT_UPDATE;
            pBox->ShowMsgBox(param);
        }
        return;
    }
    StartDownload();
}

int CUpdateStarter::StartDownload() {
    if (m_worker.joinable())
        m_worker.join();
    std::string strName;
    const plat::download::Result checked =
        plat::download::CheckSource(m_strSource, m_options, &strName);
    if (checked != plat::download::Result::Saved) {
        m_result = checked;
        LogMsg("client update: nothing downloaded (%s)", plat::download::ResultName(checked));
        return 0;
    }
    m_bStarted = true;
    // Set before the thread starts: set after it, this could overwrite the result the worker had
    // already stored.
    m_result = plat::download::Result::Failed;
    // Source, folder and options are copied into the lambda, so a setter called during the fetch
    // does not change what it reads.
    m_worker = std::thread([this, source = m_strSource, folder = GetDownloadFolder(),
                            options = m_options] {
        std::string strSaved;
        const plat::download::Result r = plat::download::Fetch(source, folder, options, &strSaved);
        m_result = r;
        if (r == plat::download::Result::Saved)
            LogMsg("client update: saved %s (not run)", strSaved.c_str());
        else
            LogMsg("client update: download %s", plat::download::ResultName(r));
    });
    return 1;
}

plat::download::Result CUpdateStarter::Wait() {
    if (m_worker.joinable())
        m_worker.join();
    return m_result;
}

CMemoToolLauncher::CMemoToolLauncher() {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, MEMO_TOOL_KEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    unsigned char buf[kToolPathBytes] = {};
    // One byte less than the zeroed buffer, so a value of 511 bytes still ends in a zero.
    std::uint32_t cb = sizeof buf - 1;
    std::uint32_t type = 0;
    if (RegQueryValueExA(hKey, MEMO_TOOL_VALUE, nullptr, &type, buf, &cb) == ERROR_SUCCESS) {
        m_bAvailable = true;
        m_strToolPath.assign(reinterpret_cast<const char*>(buf),
                             strnlen(reinterpret_cast<const char*>(buf), sizeof buf - 1));
    }
    RegCloseKey(hKey);
}

int CMemoToolLauncher::Launch(const char* pszFile) {
    if (!m_bAvailable || pszFile == nullptr)
        return -1;
    const char* pszArg = GameDataSetQuery()->GetStr(TEXT_MEMO_TOOL_ARG);
    // Each argument is its own entry, so a path with spaces stays whole.
    const std::vector<std::string> argv = {m_strToolPath, pszFile, pszArg ? pszArg : ""};
    return static_cast<int>(plat::process::SpawnDetached(argv));
}
