// The main dialog's shell services: where the program lives, screenshots with
// the memo tool, and the client update command.
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafePath.h"
#include "foundation/regwrite/RegWrite.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "handling/MessageHandlers.h"
#include "process/ProcessInfo.h"
#include "registry/Registry.h"
#include "shell/MainDlg.h"
#include "shell/RegionEditor.h"
#include "time/TimeSource.h"
#include "world/GameMain.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr const char* PROGRAM_PATH_KEY = "SOFTWARE\\Vornworks\\Brisel";
constexpr const char* PROGRAM_PATH_VALUE = "Path";
constexpr unsigned TEXT_SCREENSHOT_SAVED = 10067;

} // namespace

bool SplitProgramPath(const std::string& strPath, std::string& strFolder, std::string& strFile) {
    if (strPath.empty())
        return false;
    const std::size_t slash = strPath.rfind('/');
    if (slash == std::string::npos) {
        strFolder = strPath;
        strFile = strPath;
        return true;
    }
    strFolder = strPath.substr(0, slash + 1);
    strFile = strPath.substr(slash + 1);
    return true;
}

bool COrlentDlg::RegisterProgramPath(bool bPublish) {
    std::string strFolder, strFile;
    if (!SplitProgramPath(plat::process::ExePath(), strFolder, strFile))
        return false;
    m_strProgramFolder = strFolder;
    m_strProgramFile = strFile;
    m_strSoftCursorFile = "Ani/Cursor.ani";
    m_updateStarter.SetProgramFolder(m_strProgramFolder);
    if (bPublish)
        RegWriteValue(PROGRAM_PATH_KEY, PROGRAM_PATH_VALUE, m_strProgramFolder.c_str(),
                      static_cast<std::uint32_t>(m_strProgramFolder.size() + 1), REG_SZ);
    return true;
}

std::string ScreenshotFileName(const char* pszName, std::uint32_t dwNow) {
    char szFile[64];
    if (pszName == nullptr || pszName[0] == '\0') {
        std::snprintf(szFile, sizeof szFile, "screenshot/%u.jpg", static_cast<unsigned>(dwNow));
        return szFile;
    }
    // A typed name is one component inside the folder, whatever it holds.
    return std::string("screenshot/") + SafePathComponent(pszName) + ".jpg";
}

std::string COrlentDlg::SaveScreenshot(const char* pszName) {
    const std::string strFile = ScreenshotFileName(pszName, timeGetTime());
    if (::mkdir("screenshot", 0755) != 0 && errno != EEXIST)
        LogMsg("screenshot: the folder \"screenshot\" cannot be made");
    if (!CMyBitmap::ScreenShot(strFile.c_str()))
        return {};
    if (m_memoTool.IsAvailable()) {
        // The tool gets the picture's full path where it was written: the
        // working folder, which the program folder need not be.
        char szCwd[PATH_MAX];
        const std::string strBase =
            ::getcwd(szCwd, sizeof szCwd) ? std::string(szCwd) + "/" : m_strProgramFolder;
        m_memoTool.Launch((strBase + strFile).c_str());
    }
    return strFile;
}

void COrlentDlg::OnPrintScreen() {
    SaveScreenshot(nullptr);
    g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_SCREENSHOT_SAVED), CHAT_CHANNEL_SYSTEM,
                            CHAT_COLOUR_RED);
}

void COrlentDlg::SetShellServiceCommands() {
    // A notice the server sent since (message 6000) replaces what the
    // starter was told.
    SetCommand(UICMD_UPDATE_ASK, [this](int) {
        const SUpdateNotice& notice = UpdateNotice();
        if (notice.nSerial != m_nUpdateNoticeSeen) {
            m_nUpdateNoticeSeen = notice.nSerial;
            m_updateStarter.SetAnnouncement(notice.strSource.c_str(), notice.nMode);
        }
        m_updateStarter.Start(&m_dlgMsgBox);
    });
}

POINT COrlentDlg::ApplyViewRegion(IGamemap* pMap, POINT hero) {
    if (pMap == nullptr)
        return hero;
    const int idMap = pMap->GetMapId();
    if (idMap != m_idViewRegionMap) {
        m_idViewRegionMap = idMap;
        m_vecViewRegions = LoadViewRegions(ViewRegionFile(static_cast<std::uint32_t>(idMap)));
    }
    // While the editor holds the map's list, the camera follows the edits.
    const std::vector<SViewRegion>& list = m_pRegionEditor && m_pRegionEditor->HoldsMap(idMap)
                                               ? m_pRegionEditor->Regions(idMap)
                                               : m_vecViewRegions;
    if (list.empty())
        return hero;
    // The hero stays on the screen: the focus keeps 100 pixels inside the
    // view's half size around it.
    int sx = 0, sy = 0;
    pMap->WorldToScreen(hero.x, hero.y, &sx, &sy);
    const int mx = g_nScreenWidth / 2 - 100;
    const int my = g_nScreenHeight / 2 - 100;
    POINT lo{}, hi{};
    pMap->ScreenToWorld(sx - mx, sy - my, &lo.x, &lo.y);
    pMap->ScreenToWorld(sx + mx, sy + my, &hi.x, &hi.y);
    return ::ApplyViewRegion(list, hero, lo, hi);
}
