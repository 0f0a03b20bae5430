/*
 * Keeps the process-wide links and values that the login windows share: two installable functions,
 * the command line, the lookup flag and the server name. Showing a window and reporting an error
 * go through the installed function, with a plain fallback when there is none. The values are
 * globals without a lock.
 */
#include "ui/login/LoginLinks.h"

#include "foundation/BaseFunc.h"
#include "foundation/SafePath.h"
#include "ui/base/MyYvDialog.h"

#include <algorithm>
#include <cstring>
#include <string.h>

namespace {

LoginShowFn g_fnShow;
LoginMessageBoxFn g_fnMessageBox;
SLoginCommandLine g_commandLine;
bool g_bLookupPending = true;
char g_szServerName[256] = {};

// The login window reads each word into a 64-byte field.
constexpr std::size_t WORD_LIMIT = 63;

// Reads at most 63 bytes, so a longer word is cut. Null gives an empty string.
std::string Cut(const char* psz) {
    if (psz == nullptr)
        return {};
    return std::string(psz, strnlen(psz, WORD_LIMIT));
}

} // namespace

void InstallLoginShow(LoginShowFn fn) {
    g_fnShow = std::move(fn);
}

void ShowLoginWindow(CMyYvDialog& dlg, bool bShow) {
    if (g_fnShow)
        g_fnShow(dlg, bShow);
    else
        dlg.ShowDialog(bShow ? 5 : 0);
}

void InstallLoginMessageBox(LoginMessageBoxFn fn) {
    g_fnMessageBox = std::move(fn);
}

void LoginMessageBox(unsigned nTextId, unsigned nCaptionId) {
    LogMsg("Message box %u (caption %u).", nTextId, nCaptionId);
    if (g_fnMessageBox)
        g_fnMessageBox(nTextId, nCaptionId);
}

void CaptureLoginCommandLine(int argc, char** argv) {
    // argv[0] is the program and is not counted. With argc 4 there are three words, so account and
    // password are passed on and the server is null.
    const int nWords = argc > 1 ? std::min(argc - 1, 4) : 0;
    SetLoginCommandLine(nWords, nWords >= 2 ? argv[2] : nullptr, nWords >= 3 ? argv[3] : nullptr,
                        nWords >= 4 ? argv[4] : nullptr);
    // The wipe has to follow SetLoginCommandLine, which reads the password from these bytes.
    if (nWords >= 3 && argv[3] != nullptr)
        explicit_bzero(argv[3], std::strlen(argv[3]));
}

void SetLoginCommandLine(int nWords, const char* pszAccount, const char* pszPassword,
                         const char* pszServer) {
    g_commandLine.nWords = nWords;
    g_commandLine.strAccount = Cut(pszAccount);
    g_commandLine.strServer = Cut(pszServer);
    // The extra zero byte keeps a password of 63 or more bytes terminated after strncpy.
    char szPassword[WORD_LIMIT + 1] = {};
    if (pszPassword != nullptr)
        std::strncpy(szPassword, pszPassword, WORD_LIMIT);
    g_commandLine.password.SetString(szPassword);
    explicit_bzero(szPassword, sizeof szPassword);
}

const SLoginCommandLine& LoginCommandLine() {
    return g_commandLine;
}

bool& LoginServerLookupPending() {
    return g_bLookupPending;
}

const char* CurrentServerName() {
    return g_szServerName;
}

void SetCurrentServerName(const char* pszName) {
    // The buffer is cleared before the copy, so pszName must not point into it, as the result of
    // CurrentServerName does.
    std::memset(g_szServerName, 0, sizeof g_szServerName);
    if (pszName != nullptr)
        std::strncpy(g_szServerName, pszName, sizeof g_szServerName - 1);
}

std::string CharacterSetupPath(const char* pszCharacter) {
    return "Log/" + SafePathComponent(g_szServerName) + "/" + SafePathComponent(pszCharacter) +
           "/Setup.ini";
}
