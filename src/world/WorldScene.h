#pragma once
// The world scene: the one process-wide aggregate of what lives on the current
// world map besides the roles: the map items on the ground, the terrain
// effects and terrain magics, the weather, the firework big text, the short
// texts queued for the current frame and the hero's experience line.
//
// The main loop processes and shows g_objWorldScene once per frame while no
// battle scene is shown, after the player set's process. Message processing
// adds and removes its items, magics and weather; the hero culls its items when
// its sync cell changes. The player roles queue their head texts in its frame
// text queue (GetStringInfoViewSet), which the player set's world answers.
//
// The map items and terrain magics it registers with the game map are owned
// here: Reset takes them off the map and deletes them.
//
// User-interface thread only.
#include "gamemap/IGamemap.h"
#include "role/Command.h" // OBJID
#include "role/MiniMap.h"
#include "role/StringInfoView.h"
#include "world/Firework.h"
#include "world/MapItemManager.h"
#include "world/TerrainEffectManager.h"
#include "world/TerrainMagicObj.h"
#include "world/Weather.h"

#include <cstdint>
#include <string>
#include <vector>

// Texts and drawing of the experience line.
constexpr std::uint32_t TEXTID_EXP_PERCENT = 100135; // format of the percentage
constexpr std::uint32_t TEXTID_EXP_MAX_LEVEL = 100138;
constexpr std::uint32_t TEXTID_EXP_FONT = 50001; // face name
constexpr DWORD WORLDSCENE_EXP_COLOR = 0xff01f546;
constexpr int WORLDSCENE_EXP_X = 180;
constexpr int WORLDSCENE_GAIN_X = 300;
// Height of the experience line above the bottom of the screen.
constexpr int WORLDSCENE_EXP_BOTTOM = 100;
// How long an experience gain stays on the line, ms.
constexpr DWORD WORLDSCENE_GAIN_TIME = 2000;
// The level from which the experience no longer counts.
constexpr std::uint32_t WORLDSCENE_TOP_LEVEL = 255;

class CWorldScene {
public:
    CWorldScene();
    virtual ~CWorldScene();
    CWorldScene(const CWorldScene&) = delete;
    CWorldScene& operator=(const CWorldScene&) = delete;

    // ---- Per frame. ----
    // The weather, then the terrain effects (finished ones are deleted). The
    // game map processes the map items and terrain magics itself.
    void Process();
    // The player set's overlays, the fireworks, the weather, the frame's
    // queued texts (each drawn once, then the queue is emptied), the hero's
    // on-screen lines, the experience line and the hero's lucky time mark.
    void Show();
    // The experience line of Show for a hero of that level, 64-bit
    // experience and experience the level needs.
    void ShowExp(std::uint32_t nLevel, std::int64_t i64Exp, std::uint64_t u64LevelExp);

    // Entering a map: the map items, terrain effects and terrain magics go
    // (off the map and deleted); the weather, the fireworks and the queued
    // texts stay.
    void Reset();

    // ---- Map items. ----
    void DelOutOfRangeItems() { m_objMapItemManager.DelOutOfRangeItems(); }
    void AddMapItem(OBJID id, int nType, const POINT* pCell, int nKind) {
        m_objMapItemManager.AddItem(id, nType, pCell, nKind);
    }
    void DelMapItem(OBJID id, int nKind) { m_objMapItemManager.DelItem(id, nKind); }
    OBJID PickMapItem(POINT* pCell, int* pKind) {
        return m_objMapItemManager.PickItem(pCell, pKind);
    }
    OBJID GetMapItemAt(const POINT* pCell) const { return m_objMapItemManager.GetItemAt(pCell); }

    // ---- Terrain magics, by the server's key. ----
    // Nothing when a magic of the key is present or the type is unknown;
    // otherwise a new magic on the default game map at the cell.
    void AddTerrainMagic(int idType, int nKey, int x, int y);
    // Every magic of the key goes on to its second phase.
    void EndTerrainMagic(int nKey);
    // Every magic of the key plays its closing phase and gives up its key.
    // Neither operation takes magics out of the list.
    void DelTerrainMagic(int nKey);

    // ---- Weather and fireworks. ----
    void ShowBigText(int x, int y, const char* pszText, int nDelay);
    void AddWeather(int nMask);
    void DelWeather(int nMask);

    // ---- The experience line. ----
    void SetShowExp(BOOL bShow) { m_bShowExp = bShow; }
    BOOL IsShowExp() const { return m_bShowExp; }
    // An experience gain announced now.
    void SetExpGain(std::uint32_t nGain);

    // ---- Members. ----
    CMiniMap& GetMiniMap() { return m_objMiniMap; }
    CTerrainEffectList& GetTerrainEffectList() { return m_objTerrainEffectList; }
    CMapItemManager& GetMapItemManager() { return m_objMapItemManager; }
    CStringInfoViewSet& GetStringInfoViewSet() { return m_objStringInfoViewSet; }
    CWeather* GetWeather() { return m_pWeather; }
    CFireworkManager* GetBigText() { return m_pBigText; }
    int GetTerrainMagicAmount() const { return static_cast<int>(m_setTerrainMagic.size()); }
    // Null outside the list.
    CTerrainMagicObj* GetTerrainMagic(int nIndex);

private:
    void DeleteTerrainMagics(bool bUnregister);

    CMiniMap m_objMiniMap;
    CTerrainEffectList m_objTerrainEffectList;
    CMapItemManager m_objMapItemManager;
    CStringInfoViewSet m_objStringInfoViewSet;
    BOOL m_bShowExp = 0;
    DWORD m_dwGainTime = 0;
    std::uint32_t m_nGain = 0;
    // The experience share's text as last formatted, with what it came from.
    bool m_bExpTextKept = false;
    double m_dExpPercent = 0;
    std::string m_strExpFormat;
    std::string m_strExpText;
    std::vector<CTerrainMagicObj*> m_setTerrainMagic; // owned
    CWeather* m_pWeather = nullptr;                   // owned
    CFireworkManager* m_pBigText = nullptr;           // owned
};

extern CWorldScene g_objWorldScene;
