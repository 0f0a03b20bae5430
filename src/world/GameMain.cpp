#include "world/GameMain.h"

#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/GameStateLink.h"
#include "foundation/RcCipher.h"
#include "foundation/VornCommon.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "network/Network.h"
#include "network/msg/MsgLoginAccount.h"
#include "network/msg/MsgLoginAccountEx.h"
#include "network/msg/MsgLoginAccountSeeded.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string.h>
#include <string>
#include <thread>

int g_nScreenWidth = 800;
int g_nScreenHeight = 600;
HWND g_hGameWnd = nullptr;

namespace {

// Plain texts are read out of their containers into buffers of this size.
constexpr int PLAIN_TEXT_SIZE = 256;
// Limits of the plain login: the account below 64 bytes, the password at most
// 128 (its record field then takes below 64).
constexpr std::size_t PLAIN_ACCOUNT_LIMIT = 64;
constexpr std::size_t PLAIN_PASSWORD_LIMIT = 128;
constexpr int CONNECT_FAIL_PAUSE_MS = 1000;
// The hero's view until its own data arrives.
constexpr int HERO_START_LOOK = 2;
constexpr int HERO_START_VIEW_KIND = 1;
std::string g_strShippedLocalMap;

// A text read out of its scrambled container for one request; wiped when it
// goes, so the plain password lives no longer than the request.
class CPlainText {
public:
    explicit CPlainText(const CEncryptData& data) {
        std::memset(m_szText, 0, sizeof m_szText);
        data.GetString(m_szText, sizeof m_szText);
    }
    ~CPlainText() { explicit_bzero(m_szText, sizeof m_szText); }
    CPlainText(const CPlainText&) = delete;
    CPlainText& operator=(const CPlainText&) = delete;

    const char* Get() const { return m_szText; }
    std::size_t Length() const { return ::strnlen(m_szText, sizeof m_szText); }

private:
    char m_szText[PLAIN_TEXT_SIZE];
};

int ReadAccountType() {
    int nType = ACCOUNT_TYPE_ENCIPHERED;
    IniGetInt(OEM_INI_FILE, "AccountSetup", "Type", &nType, false);
    return nType;
}

// Enciphers the password with the login key into n bytes (whole blocks).
void EncipherPassword(const CEncryptData& password, unsigned char* out, int n) {
    unsigned char key[LOGIN_KEY_SIZE];
    GetLoginKey(key);
    SRc5Schedule schedule;
    Rc5KeySchedule(&schedule, key);
    explicit_bzero(key, sizeof key);
    password.EncipherRc5(&schedule, out, n);
    explicit_bzero(&schedule, sizeof schedule);
}

// Sends a login record that its class has built; -1 when it was not built or
// could not be queued. The log lines name the record, never its contents.
int SendLoginRecord(CNetMsg& msg, bool bBuilt, std::uint16_t type) {
    if (!bBuilt) {
        LogText("Login request %u not sent: a text does not fit its field of the record.",
                static_cast<unsigned>(type));
        return -1;
    }
    // The password leaves only under the login key of this connection's own
    // key seed.
    if (g_objNetwork.IsConnected() && !HasLoginSeed()) {
        LogText("Login request %u not sent: the server has sent no key seed on this connection.",
                static_cast<unsigned>(type));
        return -1;
    }
    if (!msg.Send()) {
        LogText("Login request %u not sent: no connection to the server.",
                static_cast<unsigned>(type));
        return -1;
    }
    return 0;
}

// Both forms of the login request; bExtended selects the four-argument form.
int LoginServer(bool bExtended, std::uint32_t dwValue, const CEncryptData* pAccount,
                const CEncryptData* pPassword, const char* pszServerName) {
    if (!pAccount || !pPassword) {
        LogText("Wrong Param In GameLoginServerEx!");
        return -1;
    }

    const int nType = ReadAccountType();
    if (nType == ACCOUNT_TYPE_PLAIN) {
        // The password leaves in the clear: only a peer set up for it gets it.
        const CPlainText account(*pAccount);
        const CPlainText password(*pPassword);
        if (account.Length() >= PLAIN_ACCOUNT_LIMIT || password.Length() > PLAIN_PASSWORD_LIMIT) {
            if (bExtended)
                LogText("invalid Account(64) or Psw(128), size too large!");
            else
                LogText("invalid Account or Psw, size > 64!");
            return -1;
        }
        CMsgLoginAccount msg;
        return SendLoginRecord(msg, msg.Create(account.Get(), password.Get(), pszServerName),
                               NETMSG_LOGIN_ACCOUNT);
    }

    if (nType == ACCOUNT_TYPE_ENCIPHERED) {
        const std::uint16_t type =
            bExtended ? NETMSG_LOGIN_ACCOUNT_EX : NETMSG_LOGIN_ACCOUNT_SEEDED;
        const int nCipherSize =
            bExtended ? CMsgLoginAccountEx::PASSWORD_SIZE : CMsgLoginAccountSeeded::PASSWORD_SIZE;
        // The enciphered field must hold the password's terminator, or the
        // server would read a cut password.
        if (CPlainText(*pPassword).Length() >= static_cast<std::size_t>(nCipherSize)) {
            LogText("Login request %u not sent: the password is longer than %d bytes.",
                    static_cast<unsigned>(type), nCipherSize - 1);
            return -1;
        }
        unsigned char cipher[CMsgLoginAccountEx::PASSWORD_SIZE] = {};
        EncipherPassword(*pPassword, cipher, nCipherSize);
        const CPlainText account(*pAccount);
        int nResult = -1;
        if (bExtended) {
            char szResWord[PLAIN_TEXT_SIZE];
            ReadResWord(szResWord, sizeof szResWord);
            CMsgLoginAccountEx msg;
            nResult = SendLoginRecord(
                msg, msg.Create(dwValue, account.Get(), cipher, pszServerName, szResWord), type);
        } else {
            CMsgLoginAccountSeeded msg;
            nResult = SendLoginRecord(msg, msg.Create(account.Get(), cipher, pszServerName), type);
        }
        explicit_bzero(cipher, sizeof cipher);
        return nResult;
    }

    LogText("Login request not sent: [AccountSetup] Type=%d in %s is neither 0 nor 1.", nType,
            OEM_INI_FILE);
    return -1;
}

// The port written after the colon of an address text: 1 to 65535.
bool ParsePort(const char* pszText, int& nPort) {
    if (!pszText || !std::isdigit(static_cast<unsigned char>(*pszText)))
        return false;
    char* end = nullptr;
    const long value = std::strtol(pszText, &end, 10);
    if (*end != '\0' || value < 1 || value > 65535)
        return false;
    nPort = static_cast<int>(value);
    return true;
}

} // namespace

void ShowCenteredText(const char* pszText) {
    if (!pszText)
        return;
    int nWidth = 0;
    int nHeight = 0;
    CMyBitmap::GetScreenSize(nWidth, nHeight);
    const int nFont = CMyBitmap::GetFontSize();
    // 64-bit, so a very long text only moves off the left edge.
    const long long length = static_cast<long long>(std::strlen(pszText));
    const long long x = (nWidth - length * (nFont / 2)) / 2;
    const int y = (nHeight - nFont) / 2;

    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xff000000);
    CMyBitmap::ShowString(x < -0x40000000LL ? -0x40000000 : static_cast<int>(x), y, 0xffffff,
                          pszText);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
}

void SetShippedLocalMap(const char* pszPath) {
    g_strShippedLocalMap = pszPath != nullptr ? pszPath : "";
}

bool GameInit(HWND hWnd) {
    g_hGameWnd = hWnd;
    if (!CMyBitmap::Init3DEx(hWnd, g_nScreenWidth, g_nScreenHeight, 1, 1))
        return false;
    ASSERT(CMyBitmap::GameFontCreate());
    g_objHero.Create(HERO_START_LOOK, HERO_START_VIEW_KIND);

    if (RoleDataQuery()->IsLocalMode()) {
        IGamemap* map = QueryDefaultGamemap();
        // The run folder's own copy of the start map comes first; without
        // one, the copy shipped with the program serves, and only a map
        // that neither place gives (or that does not read) is said.
        const bool runFolderMap =
            std::filesystem::is_regular_file(plat::data::FindDataFile(GAME_LOCAL_MAP_FILE));
        const std::string path = runFolderMap || g_strShippedLocalMap.empty()
                                     ? std::string(GAME_LOCAL_MAP_FILE)
                                     : g_strShippedLocalMap;
        if (!map->LoadDataMap(path.c_str()))
            LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR,
                   "g_objGameMap.LoadDataMap (\"map/map/desert.DMap\")", __LINE__, __FILE__);
        map->SetMapId(GAME_LOCAL_MAP_ID);
        g_objHero.SetPos(GAME_LOCAL_START_X, GAME_LOCAL_START_Y);
        map->AddMapObj(&g_objHero);
    }
    return true;
}

int CGameLogin::ConnectServer(const char* pszServerIP, int nPort) {
    g_objHero.Reset();
    ResetLoginSeed();
    char szAddress[64] = {};
    bool bAddress = pszServerIP && VornStrCopy(szAddress, pszServerIP, sizeof szAddress);
    if (bAddress) {
        if (char* colon = std::strchr(szAddress, ':')) {
            *colon = '\0';
            if (!ParsePort(colon + 1, nPort)) {
                LogText("Server address %s has no port from 1 to 65535 after its colon.",
                        szAddress);
                bAddress = false;
            }
        }
    }
    if (bAddress && g_objNetwork.Open(szAddress, nPort))
        return 0;

    RequestGameState(GAMESTATE_BACK_TO_LOGIN);
    g_objLoginTextQueue.Clear();
    g_objLoginTextQueue.AddText(GameDataSetQuery()->GetStr(GAMETEXT_CONNECT_FAILED));
    std::this_thread::sleep_for(std::chrono::milliseconds(CONNECT_FAIL_PAUSE_MS));
    return -1;
}

int CGameLogin::GameLoginServerEx(std::uint32_t dwValue, const CEncryptData* pAccount,
                                  const CEncryptData* pPassword, const char* pszServerName) {
    return LoginServer(true, dwValue, pAccount, pPassword, pszServerName);
}

int CGameLogin::GameLoginServerEx(const CEncryptData* pAccount, const CEncryptData* pPassword,
                                  const char* pszServerName) {
    return LoginServer(false, 0, pAccount, pPassword, pszServerName);
}
