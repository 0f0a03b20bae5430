#pragma once
// Background music chosen by the region of the map the hero stands in.
// Regions are rectangles of cells of the music region table; each has a
// first track, further tracks played in random order with a fade-in, and a
// pause between tracks. A switch of region waits until the playing track
// ran 10 s and faded out. One belongs to the hero for its whole life.
#include <cstdint>
#include <string>
#include <vector>

class CRoleRecord;
class IMusicPlayer;

constexpr std::uint32_t REGIONMUSIC_HOLD_MS = 10000;
// Fades run at 25 volume units a second; a track fades in its last 4 s.
constexpr double REGIONMUSIC_FADE_PER_MS = 0.025;
constexpr std::uint32_t REGIONMUSIC_FADE_OUT_MS = 4000;

class CRegionMusic {
public:
    enum : int { STATE_FADE_IN = 0, STATE_FADE_OUT = 1, STATE_PLAYING = 2, STATE_STOPPED = 3 };

    CRegionMusic();
    ~CRegionMusic();
    CRegionMusic(const CRegionMusic&) = delete;
    CRegionMusic& operator=(const CRegionMusic&) = delete;

    // Each frame while music is on: the hero's cell and the map it stands
    // on (the battle's map while a battle runs).
    void Process(std::uint32_t idMap, int nCellX, int nCellY);
    // The volume the player chose (kept as given); the player hears at most
    // 100.
    void SetVolume(int nVolume);
    int GetVolume() const { return m_nVolume; }
    // Stops a playing track at once, then resets.
    void Stop();
    // A new map: everything but the player is forgotten (the volume back to
    // 100), so the next frame starts the first track of the hero's region.
    void Reset();
    // Resets and gives the player back (at shutdown).
    void Release();

    // The region whose music plays (0: none) and the play state.
    std::uint32_t GetRegion() const { return m_idRegion; }
    int GetState() const { return m_nState; }

private:
    struct SRegion {
        std::uint32_t id = 0;
        const CRoleRecord* pRecord = nullptr;
        explicit operator bool() const { return pRecord != nullptr; }
    };
    static bool Contains(const CRoleRecord& rec, int x, int y);
    SRegion FindRegion(std::uint32_t idMap, int x, int y, std::uint32_t idOther) const;
    SRegion FindById(std::uint32_t idRegion) const;

    IMusicPlayer* Player();
    bool IsPlaying() const;
    bool IsHeldBack() const;
    // A due switch: a playing track first fades out; the switch itself
    // happens once stopped.
    bool ReadyToSwitch();
    void SwitchTo(const SRegion& region);
    void Update(const SRegion& region);
    bool Play(const std::string& file, std::uint32_t nSeconds, bool bFadeIn);
    void PlayFirst(const SRegion& region);
    void PlayRandom(const SRegion& region);
    void Fade();
    void StopNow();
    void ApplyLevel(int nLevel);

    IMusicPlayer* m_pPlayer = nullptr;
    std::uint32_t m_idRegion = 0;
    std::uint32_t m_idMap = 0;
    bool m_bMapKept = false;
    std::uint32_t m_dwFadeIn = 0;
    std::uint32_t m_dwFadeOut = 0;
    std::uint32_t m_dwSilence = 0;
    std::uint32_t m_dwTrackStart = 0;
    std::uint32_t m_nLength = 0;
    std::uint32_t m_idOverlapA = 0;
    std::uint32_t m_idOverlapB = 0;
    bool m_bOverlap = false;
    bool m_bFirstTrack = false;
    int m_nState = STATE_STOPPED;
    std::vector<std::uint8_t> m_vecPlayed;
    int m_nVolume = 100;
};
