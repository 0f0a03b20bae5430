// The map light of every in-game frame: a fixed colour, a test colour or the
// map's day-and-night cycle from the hero's game clock, with the clock's
// timed sounds; and the sounds muted while another program is in front.
#include "shell/MapLight.h"

#include "battle/Battle.h"
#include "feature/GameClock.h"
#include "feature/RegionMusic.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "ui/main/DlgGameInterface.h"

namespace {

constexpr std::int64_t kBlendMs = 90000;
constexpr std::int64_t kDuskSoundMs = 60000;
constexpr std::int64_t kClockSoundMs = 300000;
constexpr std::int64_t kLateClockSoundMs = 3300000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kTestLight = 0xFF9999FF;
constexpr int kTimedSoundVolume = 100;

std::uint32_t Channel(std::uint32_t c, int shift) {
    return (c >> shift) & 0xFF;
}

IGamemap* CurrentMap() {
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive() && pBattle->GetMap() != nullptr)
        return pBattle->GetMap();
    return QueryDefaultGamemap();
}

void PlayTimedSound(const std::string& file) {
    RoleDataQuery()->PlaySound(file.c_str(), 0, kTimedSoundVolume, 1);
}

// The one-shot latch of a timed sound: open again while before its moment,
// played once at or after it.
void RunLatch(bool& bDone, bool bBefore, const std::string& file) {
    if (bBefore) {
        bDone = false;
        return;
    }
    if (bDone)
        return;
    bDone = true;
    PlayTimedSound(file);
}

} // namespace

std::uint32_t BlendLight(std::uint32_t a, std::uint32_t b, double w) {
    std::uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const double v = Channel(a, shift) * (1.0 - w) + Channel(b, shift) * w;
        out |= (static_cast<std::uint32_t>(v) & 0xFF) << shift;
    }
    return out;
}

std::uint32_t MapLightColour(const SMapLightColours& colours, std::uint32_t base,
                             std::uint32_t nightStart, std::uint32_t nightEnd, std::uint32_t t,
                             bool& bSteady) {
    const std::int64_t now = static_cast<std::uint32_t>(t - base);
    const std::int64_t n = static_cast<std::uint32_t>(nightStart - base);
    const std::int64_t e = static_cast<std::uint32_t>(nightEnd - base);
    bSteady = false;
    const auto weight = [](std::int64_t since) { return static_cast<double>(since) / kBlendMs; };
    if (now < n || now >= e + 2 * kBlendMs) {
        bSteady = true;
        return colours.dwDay | 0xFF000000u;
    }
    if (now < n + kBlendMs)
        return BlendLight(colours.dwDay, colours.dwDusk, weight(now - n));
    if (now < n + 2 * kBlendMs)
        return BlendLight(colours.dwDusk, colours.dwNight, weight(now - n - kBlendMs));
    if (now < e) {
        bSteady = true;
        return colours.dwNight | 0xFF000000u;
    }
    if (now < e + kBlendMs)
        return BlendLight(colours.dwNight, colours.dwDawn, weight(now - e));
    return BlendLight(colours.dwDawn, colours.dwDay, weight(now - e - kBlendMs));
}

void COrlentDlg::SetLightOverride(bool bSet, std::uint32_t dwColour) {
    m_bLightOverride = bSet;
    if (bSet)
        m_dwLightOverride = dwColour | 0xFF000000u;
    else
        g_objHero.GetGameClock().SetReblend(true);
}

void COrlentDlg::CycleLightMode() {
    m_nLightMode = (m_nLightMode + 1) % 3;
    if (m_nLightMode == 0)
        g_objHero.GetGameClock().SetReblend(true);
}

void COrlentDlg::ResetMapLight() {
    m_nLightMode = 0;
    m_bLightOverride = false;
    m_dwClockBaseSeen = 0;
    // Open, as with a new main dialog: each timed sound whose moment has
    // passed plays once on the first frame of every entry.
    m_bDuskSoundDone = false;
    m_bClockSoundDone = false;
    m_bLateClockSoundDone = false;
}

void COrlentDlg::StepRegionMusic() {
    CRegionMusic& music = g_objHero.GetRegionMusic();
    if (!m_dlgGameInterface.m_CDlgSystemSettings.IsMusicOn()) {
        music.SetVolume(0);
        return;
    }
    IGamemap* pMap = CurrentMap();
    if (pMap == nullptr)
        return;
    int x = 0, y = 0;
    g_objHero.GetCellPosXY(&x, &y);
    music.Process(static_cast<std::uint32_t>(pMap->GetMapId()), x, y);
}

void COrlentDlg::UpdateMapLight() {
    IGamemap* pMap = CurrentMap();
    if (pMap == nullptr)
        return;
    if (m_bLightOverride)
        pMap->SetAmbientColor(m_dwLightOverride);
    if (m_nLightMode == 1 || m_nLightMode == 2) {
        pMap->SetAmbientColor(m_nLightMode == 1 ? kWhite : kTestLight);
        return;
    }
    const CRoleRecord* pRec = RoleDataQuery()->NeedRecord(
        ROLETABLE_MAP_LIGHT, static_cast<std::uint64_t>(pMap->GetMapId()), "maplight", "map light");
    if (pRec == nullptr) {
        m_dwMapColour = 0;
        return;
    }
    using namespace MapLightLayout;
    const std::string duskSound = pRec->Text(DUSK_SOUND, SOUND_SIZE);
    const std::string clockSound = pRec->Text(CLOCK_SOUND, SOUND_SIZE);
    CGameClock& clock = g_objHero.GetGameClock();
    const std::uint32_t t = timeGetTime();
    const std::uint32_t base = clock.GetBase();
    const std::uint32_t night = clock.GetNightStart();
    // Moments read from the clock's base, so the program clock may wrap.
    const std::int64_t since = static_cast<std::uint32_t>(t - base);
    const std::int64_t toNight = static_cast<std::uint32_t>(night - base);
    RunLatch(m_bDuskSoundDone, night != 0 && since < toNight + kDuskSoundMs, duskSound);
    RunLatch(m_bClockSoundDone, base != 0 && since < kClockSoundMs, clockSound);
    RunLatch(m_bLateClockSoundDone, base != 0 && since < kLateClockSoundMs, clockSound);
    if (base != 0 && m_dwClockBaseSeen == 0) {
        m_dwClockBaseSeen = base;
    } else if (base != 0 && base != m_dwClockBaseSeen) {
        m_dwClockBaseSeen = base;
        PlayTimedSound(clockSound);
    }
    if (pRec->U32(CYCLE) == 0 || !clock.IsReblendDue())
        return;
    const SMapLightColours colours{pRec->U32(NIGHT), pRec->U32(DAWN), pRec->U32(DAY),
                                   pRec->U32(DUSK)};
    bool bSteady = false;
    m_dwMapColour = MapLightColour(colours, base, night, clock.GetNightEnd(), t, bSteady);
    if (bSteady)
        clock.SetReblend(false);
    pMap->SetAmbientColor(m_dwMapColour);
}

void COrlentDlg::UpdateSoundFocus() {
    if (m_hWnd == nullptr)
        return;
    // The player's moves in the settings window are what comes back.
    if (m_bEnteredGame &&
        m_dlgGameInterface.m_CDlgSystemSettings.GetChangeCount() != m_nSettingsChangesSeen)
        TakeSystemSettings();
    const SCharacterValues& values = m_characterSettings.Values();
    // The window in front as the frame tick saw it; headless the frame
    // window is always the one in front.
    if (m_hForegroundWnd == FrameWnd()) {
        if (!m_bSoundActive) {
            m_bSoundActive = true;
            // A switch that is off stays silent.
            SetEffectVolume(values.bSoundOn ? values.nSoundVolume : 0);
            SetMusicVolume(values.bMusicOn ? values.nMusicVolume : 0);
        }
    } else if (m_bSoundActive) {
        m_bSoundActive = false;
        SetEffectVolume(0);
        SetMusicVolume(0);
    }
    UpdateRegionMusic(values);
    POINT hero{};
    g_objHero.GetWorldPos(&hero);
    SetListenerPos(hero.x, hero.y);
    QuerySoundManagerInstance()->Update();
}

void COrlentDlg::UpdateRegionMusic(const SCharacterValues& values) {
    CRegionMusic& music = g_objHero.GetRegionMusic();
    if (!values.bMusicOn) {
        music.SetVolume(0);
        return;
    }
    // Entering a map puts the music's volume back to full: the player's
    // own volume comes back at once.
    if (music.GetVolume() != values.nMusicVolume)
        music.SetVolume(values.nMusicVolume);
    CBattle* pBattle = QueryDefaultBattle();
    IGamemap* pMap = QueryDefaultGamemap();
    const int idMap = pBattle->IsActive() ? pBattle->GetMapId() : pMap ? pMap->GetMapId() : 0;
    POINT cell{};
    g_objHero.GetCellPos(&cell);
    music.Process(static_cast<std::uint32_t>(idMap), cell.x, cell.y);
}
