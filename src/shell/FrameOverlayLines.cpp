// What the world and battle frames draw besides the scene: the game master's
// debug lines and the hint of a region where other players are hidden.
#include "shell/MainDlg.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"
#include "ui/login/LoginLinks.h"

#include <cstring>
#include <ctime>
#include <strings.h>

namespace {

// Draws the game master's debug text for the battle and the world, and keeps the hidden-player
// hint in step with the hero's cell. Both debug methods return at once for other heroes, then
// format one of two layouts by the data set's language and draw it only when bScene is set.
// UpdateRegionHint works apart from them, using m_effectSet for the effect and the hero's own
// flags for whether the hint was given.
constexpr DWORD kDebugGrey = 0xff7f7f7f;
constexpr DWORD kDebugYellow = 0xffffff00;
constexpr DWORD kDebugRed = 0xffff0000;
constexpr int kDebugX = 350;
constexpr int kBattleDebugY = 2;
constexpr int kCameraDebugY = 70;
constexpr int kWorldDebugY = 80;
// The server's clock runs eight hours ahead of universal time.
constexpr std::time_t kServerClockOffset = 28800;
// Other players are hidden inside regions of this kind; the hint tells why.
constexpr int REGION_KIND_HIDDEN_PLAYERS = 101;
constexpr const char* kRegionHint = "hidechar";

// The comparison ignores case, and a missing language name counts as not English, which selects
// the longer numeric layout.
bool IsEnglishDataSet() {
    const char* pszLanguage = GameDataSetQuery()->GetLanguageName();
    return pszLanguage != nullptr && strcasecmp(pszLanguage, "english") == 0;
}

// "[server] (x,y) Ping: p; Fps: f; Time: hh:mm, weekday" of the English data
// set, with the server's clock.
void EnglishDebugLine(char (&szLine)[256], int x, int y, unsigned nFps) {
    // The order must stay Sunday first, because tm_wday counts from 0 for Sunday and indexes this
    // table.
    static constexpr const char* kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
    const std::time_t t = plat::clock::WallTime() - kServerClockOffset;
    std::tm tmServer{};
    // gmtime_r applies no time zone of the machine and writes into the local struct instead of a
    // shared one.
    gmtime_r(&t, &tmServer);
    // A weekday outside 0 to 6 falls back to 0, which keeps the table index in range.
    const int nDay = tmServer.tm_wday >= 0 && tmServer.tm_wday < 7 ? tmServer.tm_wday : 0;
    SafeFormat(szLine, "[%s] (%03d,%03d) Ping: %04d; Fps: %02d; Time: %02d:%02d, %s",
               CurrentServerName(), x, y, g_nPing, static_cast<int>(nFps), tmServer.tm_hour,
               tmServer.tm_min, kWeekdays[nDay]);
}

} // namespace

void COrlentDlg::ShowBattleDebugLine(bool bScene) {
    if (!g_objHero.IsGameMaster())
        return;
    char szLine[256] = {};
    const int x = g_objHero.GetSyncX();
    const int y = g_objHero.GetSyncY();
    CBattle* pBattle = QueryDefaultBattle();
    // Without a battle the field is null as well, so the later steps need to test only the field.
    ITessary* pField = pBattle ? pBattle->GetBattleMap() : nullptr;
    if (IsEnglishDataSet()) {
        EnglishDebugLine(szLine, x, y, g_nBattleFrameFps);
    } else {
        // The battle cell under the mouse and that cell's world point.
        POINT mouse{};
        GetMousePick(&mouse.x, &mouse.y);
        int cx = 0, cy = 0, wx = 0, wy = 0;
        // Two steps lead from the mouse to the world point, the second using the cell found by the
        // first. Without a field all four numbers print as 0.
        if (pField != nullptr) {
            pField->ClientToCell(mouse.x, mouse.y, &cx, &cy);
            pField->CellToWorld(cx, cy, &wx, &wy);
        }
        // The leading blanks are part of the text, so its visible part starts well to the right of
        // kDebugX.
        SafeFormat(szLine,
                   "                                       [%s] (%03d,%03d) ping=%d, "
                   "Fps:%d,BattleFps:%d %d %d %d %d",
                   CurrentServerName(), x, y, g_nPing, static_cast<int>(g_nBattleFrameFps),
                   static_cast<int>(g_nBattleFps), cx, cy, wx, wy);
    }
    if (!bScene)
        return;
    // The grey copy, one pixel lower, is the shadow. It must be drawn first, or it would cover the
    // yellow text.
    CMyBitmap::ShowString(kDebugX, kBattleDebugY + 1, kDebugGrey, szLine);
    CMyBitmap::ShowString(kDebugX, kBattleDebugY, kDebugYellow, szLine);
    if (pField == nullptr)
        return;
    // The camera line needs both a field and its camera; without either, only the first line
    // appears.
    if (const CameraRecord* pCamera = pField->GetCamera()) {
        char szCamera[256] = {};
        SafeFormat(szCamera, "Eye=%.3f,%.3f,%.3f EyeTo=%.3f,%.3f,%.3f EyeRotate=%.3f,%.3f,%.3f",
                   pCamera->fEyeX, pCamera->fEyeY, pCamera->fEyeZ, pCamera->fLookX, pCamera->fLookY,
                   pCamera->fLookZ, pCamera->fAngleX, pCamera->fAngleY, pCamera->fAngleZ);
        CMyBitmap::ShowString(kDebugX, kCameraDebugY, kDebugRed, szCamera);
    }
}

// Shows the hero's cell position, where the battle line shows the sync position. The layout for
// other languages prints both, the cell in round brackets and the sync position in square ones.
void COrlentDlg::ShowWorldDebugLine(bool bScene) {
    if (!g_objHero.IsGameMaster())
        return;
    char szLine[256] = {};
    int cx = 0, cy = 0;
    g_objHero.GetCellPosXY(&cx, &cy);
    if (IsEnglishDataSet())
        EnglishDebugLine(szLine, cx, cy, g_nWorldFps);
    else
        SafeFormat(szLine, "                              [%s] (%03d,%03d) [%03d,%03d], Fps:%d",
                   CurrentServerName(), cx, cy, g_objHero.GetSyncX(), g_objHero.GetSyncY(),
                   static_cast<int>(g_nWorldFps));
    if (bScene && szLine[0] != '\0')
        CMyBitmap::ShowString(kDebugX, kWorldDebugY, kDebugYellow, szLine);
}

// Meant to be called repeatedly: inside the region it adds the effect only while the hero's flag
// says it has not been shown, and outside it takes a running effect away.
void COrlentDlg::UpdateRegionHint() {
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return;
    int cx = 0, cy = 0;
    g_objHero.GetCellPosXY(&cx, &cy);
    if (pMap->IsInRegion(REGION_KIND_HIDDEN_PLAYERS, cx, cy) == 1) {
        if (!g_objHero.IsRegionHintShown()) {
            // The effect is placed at the screen's centre, so 1024 by 768 gives (512, 384).
            const int at[2] = {CMyBitmap::GetScreenWidth() / 2, CMyBitmap::GetScreenHeight() / 2};
            m_effectSet.AddEffect(at, kRegionHint, true);
            g_objHero.SetRegionHint(true, true);
        }
        return;
    }
    // Both tests must hold, so nothing is removed when the effect has already left the set.
    if (g_objHero.IsRegionHintActive() && m_effectSet.HasEffect(kRegionHint))
        m_effectSet.RemoveEffect(kRegionHint);
}
