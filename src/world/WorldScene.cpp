/*
 * Runs the world scene's frame and looks after the terrain magics. Show reads the hero's level and
 * experience afresh on each call and hands them to ShowExp, which keeps its formatted text between
 * frames. A terrain magic enters the list and the default map in AddTerrainMagic; ending or
 * deleting it by key only moves it to another phase, and DeleteTerrainMagics, called by Reset and
 * the destructor, frees it. The weather and big text pointers may be null, so each use tests them
 * first.
 */
#include "world/WorldScene.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/SafeFormat.h"
#include "foundation/gametext/DataSetText.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <new>

// Built during static initialisation, whose order against globals of other source files is not
// fixed.
CWorldScene g_objWorldScene;

// The world answers the player roles' head texts with the world scene's
// queue, and drops the map items the hero left behind.
CStringInfoViewSet* CPlayerSetWorld::GetFrameTexts() {
    return &g_objWorldScene.GetStringInfoViewSet();
}

void CPlayerSetWorld::DelOutOfRangeItems() {
    g_objWorldScene.DelOutOfRangeItems();
}

bool CPlayerSetWorld::IsMapItemAt(int x, int y) {
    const POINT cell{x, y};
    // Id 0 means that no item lies on the cell.
    return g_objWorldScene.GetMapItemAt(&cell) != 0;
}

namespace {

void ShowExpText(int x, int y, const char* pszText) {
    CMyBitmap::ShowString(x, y, WORLDSCENE_EXP_COLOR, pszText, DataSetText(TEXTID_EXP_FONT), 18, 1,
                          RENDER_TEXT_SIMPLE, 0xff000000);
}

} // namespace

// ---------------------------------------------------------------------------
// Life

CWorldScene::CWorldScene() : m_dwGainTime(timeGetTime()) {
    m_pWeather = new (std::nothrow) CWeather;
    ASSERT(m_pWeather);
    m_pBigText = new (std::nothrow) CFireworkManager;
    ASSERT(m_pBigText);
}

CWorldScene::~CWorldScene() {
    try {
        delete m_pWeather;
    } catch (...) {
    }
    m_pWeather = nullptr;
    if (m_pBigText) {
        m_pBigText->Clear();
        delete m_pBigText;
        m_pBigText = nullptr;
    }
    m_objTerrainEffectList.Clear();
    // At exit the default map may already be gone: the magics are deleted
    // without it.
    DeleteTerrainMagics(false);
}

void CWorldScene::DeleteTerrainMagics(bool bUnregister) {
    std::vector<CTerrainMagicObj*> setMagic;
    // Emptying the member first means that code reached from a magic's destructor finds an empty
    // list, not pointers to deleted objects.
    setMagic.swap(m_setTerrainMagic);
    for (CTerrainMagicObj* pObj : setMagic) {
        if (!pObj)
            continue;
        // The magic's own map is asked, since the default map may have changed since it was added.
        // It must leave that map before the delete, or the map would keep a dangling pointer.
        if (bUnregister)
            if (IGamemap* pMap = pObj->GetMap())
                pMap->DelMapObj(pObj);
        try {
            delete pObj;
        } catch (...) {
            // A magic that fails in its destructor is gone all the same.
        }
    }
}

void CWorldScene::Reset() {
    m_objMapItemManager.Clear();
    m_objTerrainEffectList.Clear();
    DeleteTerrainMagics(true);
}

// ---------------------------------------------------------------------------
// Per frame

void CWorldScene::Process() {
    if (m_pWeather)
        m_pWeather->Process();
    m_objTerrainEffectList.Process();
}

void CWorldScene::Show() {
    g_objPlayerSet.Show();
    if (m_pBigText)
        m_pBigText->Show();
    if (m_pWeather)
        m_pWeather->Show();
    m_objStringInfoViewSet.Show();
    g_objHero.ShowScreenInfo();
    ShowExp(g_objHero.GetLevel(), g_objHero.GetExp(), g_objHero.GetNextLevelExp());
    g_objHero.ShowLuckyTime();
    // The hero's count-down number lives beside the scene and is drawn (and
    // advanced) with it, once a frame.
    g_objImgNumCounter.Show();
}

void CWorldScene::ShowExp(std::uint32_t nLevel, std::int64_t i64Exp, std::uint64_t u64LevelExp) {
    const std::int64_t i64Counted = nLevel < WORLDSCENE_TOP_LEVEL ? i64Exp : 0;
    // The requirement of the level counts with its low 32 bits.
    const std::uint32_t dwDivisor = static_cast<std::uint32_t>(u64LevelExp);
    const int y = CMyBitmap::GetScreenHeight() - WORLDSCENE_EXP_BOTTOM;
    // Zero would be a division by zero below. This path also skips the gain text.
    if (dwDivisor == 0) {
        if (m_bShowExp)
            ShowExpText(WORLDSCENE_EXP_X, y, DataSetText(TEXTID_EXP_MAX_LEVEL));
        return;
    }
    // With 250 of 1000 the share is 25.0. Converting to double before multiplying avoids 64-bit
    // integer overflow.
    const double dPercent = static_cast<double>(i64Counted) * 100.0 / dwDivisor;
    if (!m_bShowExp)
        return;
    // The share changes seldom and is drawn every frame: it is formatted
    // again only when it or its format changes.
    const char* pszFormat = DataSetText(TEXTID_EXP_PERCENT);
    // The flag forces the first formatting: a true share of 0 would otherwise equal the initial
    // m_dExpPercent.
    if (!m_bExpTextKept || dPercent != m_dExpPercent || m_strExpFormat != pszFormat) {
        char szText[256] = {};
        SafeFormat(szText, pszFormat, dPercent);
        m_strExpText = szText;
        m_strExpFormat = pszFormat;
        m_dExpPercent = dPercent;
        m_bExpTextKept = true;
    }
    ShowExpText(WORLDSCENE_EXP_X, y, m_strExpText.c_str());
    // Unsigned subtraction survives the wrap of timeGetTime: from 0xFFFFFF00 to 0x00000100 it
    // yields 512 ms, so the gain still shows.
    if (m_nGain != 0 && timeGetTime() - m_dwGainTime < WORLDSCENE_GAIN_TIME) {
        char szGain[32] = {};
        std::snprintf(szGain, sizeof szGain, "+%u", m_nGain);
        ShowExpText(WORLDSCENE_GAIN_X, y, szGain);
    }
}

// A new gain replaces the last one and restarts its time: 50 followed a second later by 30 shows
// +30 for two full seconds. Zero hides the text at once.
void CWorldScene::SetExpGain(std::uint32_t nGain) {
    m_dwGainTime = timeGetTime();
    m_nGain = nGain;
}

// ---------------------------------------------------------------------------
// Terrain magics

void CWorldScene::AddTerrainMagic(int idType, int nKey, int x, int y) {
    for (CTerrainMagicObj* pObj : m_setTerrainMagic)
        if (pObj && pObj->GetKey() == nKey)
            return;
    if (!ListHasRoom(m_setTerrainMagic.size(), "terrain magics"))
        return;
    CTerrainMagicObj* pObj = CreateTerrainMagicObj(idType, nKey);
    if (!pObj)
        return;
    IGamemap* pMap = QueryDefaultGamemap();
    pObj->SetMap(pMap);
    try {
        // The list takes the magic before the map does, so if push_back throws, releasing the
        // object leaves no pointer to it on the map.
        m_setTerrainMagic.push_back(pObj);
    } catch (...) {
        pObj->Release();
        return;
    }
    if (pMap)
        pMap->AddMapObj(pObj);
    pObj->SetCellPos(x, y);
}

void CWorldScene::EndTerrainMagic(int nKey) {
    for (auto it = m_setTerrainMagic.rbegin(); it != m_setTerrainMagic.rend(); ++it)
        if (*it && (*it)->GetKey() == nKey)
            (*it)->End();
}

void CWorldScene::DelTerrainMagic(int nKey) {
    for (auto it = m_setTerrainMagic.rbegin(); it != m_setTerrainMagic.rend(); ++it)
        if (*it && (*it)->GetKey() == nKey)
            (*it)->Remove();
}

// Indices also count magics already ended or removed, because the list shrinks only when all are
// deleted.
CTerrainMagicObj* CWorldScene::GetTerrainMagic(int nIndex) {
    if (nIndex < 0 || nIndex >= GetTerrainMagicAmount())
        return nullptr;
    return m_setTerrainMagic[static_cast<std::size_t>(nIndex)];
}

// ---------------------------------------------------------------------------
// Weather and fireworks

void CWorldScene::ShowBigText(int x, int y, const char* pszText, int nDelay) {
    if (m_pBigText && pszText)
        m_pBigText->AddFirework(x, y, pszText, nDelay);
}

void CWorldScene::AddWeather(int nMask) {
    // Without a weather object the bits are dropped, not kept for later.
    if (m_pWeather)
        m_pWeather->AddWeather(nMask);
}

void CWorldScene::DelWeather(int nMask) {
    // Only the given bits go: mask 5 less 4 leaves 1.
    if (m_pWeather)
        m_pWeather->DelWeather(nMask);
}
