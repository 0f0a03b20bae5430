#pragma once
// The thin layer between the application shell and the game world: the screen
// that shows one text while the main dialog waits, the start-up of the game
// layer, and the connection and login requests of the login screen. The texts
// the network side hands to the login screens travel in the queues of
// world/TextQueue.h.
#include "foundation/EncryptData.h"
#include "window/WinMsg.h" // HWND

#include <cstdint>

// The game screen size, chosen by the main dialog before it starts the game
// layer (800 x 600 until then).
extern int g_nScreenWidth;
extern int g_nScreenHeight;
// The window the game layer draws into, kept by GameInit.
extern HWND g_hGameWnd;

// The start map of the local test mode (the role data library's local mode):
// its file, the map id it gets and the hero's cell on it.
constexpr const char* GAME_LOCAL_MAP_FILE = "map/map/desert.DMap";
constexpr int GAME_LOCAL_MAP_ID = 1000;
constexpr int GAME_LOCAL_START_X = 501;
constexpr int GAME_LOCAL_START_Y = 645;
// The copy of the start map the program ships (a path under its own folder),
// read when the working folder has none; the shell sets it before GameInit.
void SetShippedLocalMap(const char* pszPath);

// Data-set text queued for the login screen when no connection can be made.
constexpr std::uint32_t GAMETEXT_CONNECT_FAILED = 10397;

// The settings file that chooses the login request, and its values of
// [AccountSetup] Type. A missing or unreadable Type means the enciphered login.
constexpr const char* OEM_INI_FILE = "ini/oem.ini";
constexpr int ACCOUNT_TYPE_ENCIPHERED = 0;
constexpr int ACCOUNT_TYPE_PLAIN = 1;

// Draws the text in white, centred on a black screen, and presents the frame
// at once. Nothing for a null text.
void ShowCenteredText(const char* pszText);

// Starts the game layer on the window: the 3D device at the chosen screen
// size, the game font and the hero's view; in the local test mode the hero
// stands on the fixed start map, registered with the default map. False
// only when the device cannot be started; a missing font or start map is
// logged and start-up goes on.
bool GameInit(HWND hWnd);

// The login screen's connection and login steps. It holds no state; the login
// screen makes one around each call.
class CGameLogin {
public:
    // Clears the hero and connects g_objNetwork to the server. An address written "host:port"
    // uses the port after the colon instead of nPort. 0 on success; on failure
    // the game goes back to the login screen (state 1100) with text 10397
    // queued, after a pause of one second, and the result is -1.
    int ConnectServer(const char* pszServerIP, int nPort);

    // Sends the login request that "ini/oem.ini" [AccountSetup] Type chooses:
    // the enciphered request 1091 (Type 0 or missing) or the plain request
    // 1060 (Type 1). 0 when a record was sent; -1 when nothing was sent (a
    // missing account or password, a text that does not fit its field, an
    // unknown Type, no connection).
    int GameLoginServerEx(std::uint32_t dwValue, const CEncryptData* pAccount,
                          const CEncryptData* pPassword, const char* pszServerName);
    // As above with the short enciphered request 1051 for Type 0.
    int GameLoginServerEx(const CEncryptData* pAccount, const CEncryptData* pPassword,
                          const char* pszServerName);
};
