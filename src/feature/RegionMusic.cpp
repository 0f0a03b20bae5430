/*
 * Keeps the music of the hero's current region going and changes it as the hero moves. Process
 * looks up the region under the hero's cell and either switches to it or passes a region to
 * Update, which moves the fades on, times the pauses and starts the next random track. No timer
 * runs here, so fades and pauses advance only when Process is called. The methods share m_nState
 * and a set of timeGetTime stamps, where a zero m_dwTrackStart means that no track holds back a
 * switch.
 */
#include "feature/RegionMusic.h"

#include "crt/CrtRand.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "time/TimeSource.h"

#include <algorithm>

namespace {

namespace L = MusicRegionLayout;

// The further tracks a record holds: its count, within the table's maximum
// and the record's size.
std::uint32_t TrackCount(const CRoleRecord& rec) {
    // A record too short for its fixed part has no tracks; testing this first keeps the
    // subtraction below from going under zero.
    if (rec.Size() < L::TRACKS)
        return 0;
    const std::uint32_t nFit = static_cast<std::uint32_t>((rec.Size() - L::TRACKS) / L::TRACK_STEP);
    // A record that claims 5 tracks but has room for 3 yields 3, so TrackFile and TrackLength stay
    // inside the record for every index below this count.
    return std::min({rec.U32(L::TRACK_COUNT), L::TRACKS_MAX, nFit});
}

std::string TrackFile(const CRoleRecord& rec, std::uint32_t i) {
    return rec.Text(L::TRACKS + i * L::TRACK_STEP, L::FILE_SIZE);
}

std::uint32_t TrackLength(const CRoleRecord& rec, std::uint32_t i) {
    return rec.U32(L::TRACKS + i * L::TRACK_STEP + L::TRACK_LENGTH);
}

} // namespace

CRegionMusic::CRegionMusic() = default;

IMusicPlayer* CRegionMusic::Player() {
    // Taken again after a release: a new session of the same process plays on.
    if (m_pPlayer == nullptr)
        if (ISoundManager* pManager = QuerySoundManagerInstance())
            m_pPlayer = pManager->GetMusicPlayer();
    return m_pPlayer;
}

// The player belongs to the sound manager, which may be gone by the time the
// hero is destroyed: the program's quit releases it (Release), not this.
CRegionMusic::~CRegionMusic() = default;

void CRegionMusic::SetVolume(int nVolume) {
    // Values above 100 are kept here and cut only in ApplyLevel, so GetVolume returns what was
    // set.
    m_nVolume = std::max(nVolume, 0);
    ApplyLevel(m_nVolume);
}

void CRegionMusic::ApplyLevel(int nLevel) {
    if (IMusicPlayer* pPlayer = Player())
        pPlayer->SetVolume(std::clamp(nLevel, 0, 100));
}

// Doesn't silence the player, which is why Stop calls StopNow first. Clearing m_bMapKept makes the
// next Process take its new-map path even when the map id is the same.
void CRegionMusic::Reset() {
    m_nState = STATE_STOPPED;
    m_dwFadeIn = m_dwFadeOut = m_dwSilence = m_dwTrackStart = 0;
    m_idRegion = 0;
    m_idMap = 0;
    m_bMapKept = false;
    m_nLength = 0;
    m_bFirstTrack = false;
    m_nVolume = 100;
    m_vecPlayed.clear();
    m_bOverlap = false;
    m_idOverlapA = m_idOverlapB = 0;
}

void CRegionMusic::Stop() {
    if (IsPlaying())
        StopNow();
    Reset();
}

void CRegionMusic::Release() {
    Reset();
    if (m_pPlayer != nullptr)
        (void)m_pPlayer->Release();
    m_pPlayer = nullptr;
}

bool CRegionMusic::Contains(const CRoleRecord& rec, int x, int y) {
    // The 64-bit sums can't overflow for large coordinates. The far edges are exclusive: left 10
    // with width 5 covers cells 10 to 14.
    const long long left = rec.I32(L::LEFT);
    const long long top = rec.I32(L::TOP);
    return left <= x && x < left + rec.I32(L::WIDTH) && top <= y && y < top + rec.I32(L::HEIGHT);
}

// The first match in table order wins. Process calls this a second time with the id it just found
// as idOther, to learn whether another region overlaps the same cell; 0 excludes nothing.
CRegionMusic::SRegion CRegionMusic::FindRegion(std::uint32_t idMap, int x, int y,
                                               std::uint32_t idOther) const {
    IRoleData* pData = RoleDataQuery();
    if (pData == nullptr)
        return {};
    const int nAmount = pData->GetRecordAmount(ROLETABLE_MUSIC_REGION);
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pRec = pData->GetRecordByIndex(ROLETABLE_MUSIC_REGION, i);
        if (pRec == nullptr || pRec->Size() < L::TRACKS || pRec->U32(L::MAP) != idMap ||
            !Contains(*pRec, x, y))
            continue;
        const std::uint32_t id = pRec->U32(L::ID);
        if (idOther != 0 && id == idOther)
            continue;
        return SRegion{id, pRec};
    }
    return {};
}

// Searches only m_idMap, so Process must store the new map before relying on it. An empty result
// means that no region was chosen yet or that its record isn't on this map.
CRegionMusic::SRegion CRegionMusic::FindById(std::uint32_t idRegion) const {
    IRoleData* pData = RoleDataQuery();
    if (pData == nullptr || idRegion == 0)
        return {};
    const int nAmount = pData->GetRecordAmount(ROLETABLE_MUSIC_REGION);
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pRec = pData->GetRecordByIndex(ROLETABLE_MUSIC_REGION, i);
        if (pRec != nullptr && pRec->Size() >= L::TRACKS && pRec->U32(L::MAP) == m_idMap &&
            pRec->U32(L::ID) == idRegion)
            return SRegion{idRegion, pRec};
    }
    return {};
}

bool CRegionMusic::IsPlaying() const {
    return m_pPlayer != nullptr && m_pPlayer->IsPlaying() == 1;
}

bool CRegionMusic::IsHeldBack() const {
    // Unsigned subtraction gives the right age even when the millisecond clock wraps. A track
    // started at 5000 holds until 14999 and is free at 15000.
    return m_dwTrackStart != 0 && timeGetTime() - m_dwTrackStart < REGIONMUSIC_HOLD_MS;
}

void CRegionMusic::Process(std::uint32_t idMap, int nCellX, int nCellY) {
    // A change of map cuts the music at once, with neither the hold nor a fade.
    if (!m_bMapKept || idMap != m_idMap) {
        m_idMap = idMap;
        m_bMapKept = true;
        m_bOverlap = false;
        if (IsPlaying())
            StopNow();
        if (const SRegion at = FindRegion(idMap, nCellX, nCellY, 0))
            SwitchTo(at);
        return;
    }
    const SRegion at = FindRegion(idMap, nCellX, nCellY, 0);
    // Outside every region the music is cut without a fade. m_idRegion stays, so coming back to
    // the same region goes on through Update instead of starting its first track again.
    if (!at) {
        m_bOverlap = false;
        if (IsPlaying())
            StopNow();
        return;
    }
    const SRegion current = FindById(m_idRegion);
    // While a switch waits for the fade, the music that plays goes on.
    const SRegion& waiting = current ? current : at;
    if (m_bOverlap) {
        const SRegion a = FindById(m_idOverlapA);
        const SRegion b = FindById(m_idOverlapB);
        // The overlap ends as soon as the hero is outside either region; until then the region
        // chosen on entry keeps playing.
        const bool bLeft = !a || !b || !Contains(*a.pRecord, nCellX, nCellY) ||
                           !Contains(*b.pRecord, nCellX, nCellY);
        if (bLeft && !IsHeldBack()) {
            if (ReadyToSwitch())
                SwitchTo(at);
            else
                Update(waiting);
        } else if (b) {
            Update(b);
        }
        return;
    }
    const SRegion other = FindRegion(idMap, nCellX, nCellY, at.id);
    if (other && !IsHeldBack()) {
        if (!ReadyToSwitch()) {
            Update(waiting);
            return;
        }
        // Entering an overlap plays the region the hero was not in; coming
        // from elsewhere, the second region of the two.
        const SRegion& a = m_idRegion == other.id ? other : at;
        // With regions 1 and 2 found in that order, music of region 2 switches to 1, while music
        // of region 1 or 3 switches to 2.
        const SRegion& b = m_idRegion == other.id ? at : other;
        SwitchTo(b);
        // Must follow SwitchTo, which clears the overlap fields.
        m_bOverlap = true;
        m_idOverlapA = a.id;
        m_idOverlapB = b.id;
        return;
    }
    if (!other && at.id != m_idRegion && !IsHeldBack()) {
        if (ReadyToSwitch())
            SwitchTo(at);
        else
            Update(waiting);
        return;
    }
    Update(at);
}

// Starts the fade-out at most once per track, then answers false until the track has stopped. A
// track still fading in is left to reach full volume first. On false the caller has to run Update,
// or the fade would not move on.
bool CRegionMusic::ReadyToSwitch() {
    if (m_nState == STATE_PLAYING && IsPlaying()) {
        Fade();
        return false;
    }
    return m_nState == STATE_STOPPED || !IsPlaying();
}

void CRegionMusic::SwitchTo(const SRegion& region) {
    m_bOverlap = false;
    m_idOverlapA = m_idOverlapB = 0;
    m_idRegion = region.id;
    // One played flag for each further track, all clear, so a new region starts a fresh round.
    m_vecPlayed.assign(TrackCount(*region.pRecord), 0);
    PlayFirst(region);
}

void CRegionMusic::Update(const SRegion& region) {
    const std::uint32_t now = timeGetTime();
    if (IsPlaying()) {
        if (m_nState == STATE_FADE_IN) {
            // At 0.025 a millisecond the level is 50 after 2000 ms; a volume of 100 is passed just
            // after 4000 ms.
            const double fLevel = (now - m_dwFadeIn) * REGIONMUSIC_FADE_PER_MS;
            if (fLevel > m_nVolume)
                m_nState = STATE_PLAYING;
            else
                ApplyLevel(static_cast<int>(fLevel));
        } else if (m_nState == STATE_FADE_OUT) {
            // Counts down from the chosen volume: 100 falls to 50 after 2000 ms and below zero
            // just after 4000 ms.
            const double fLevel = m_nVolume - (now - m_dwFadeOut) * REGIONMUSIC_FADE_PER_MS;
            if (fLevel < 0) {
                m_pPlayer->Stop();
                m_nState = STATE_STOPPED;
                // The pause between tracks counts from the end of the fade.
                m_dwSilence = now;
            } else {
                ApplyLevel(static_cast<int>(fLevel));
            }
        } else if (static_cast<long long>(now - m_dwTrackStart) >
                   static_cast<long long>(m_nLength) * 1000 - REGIONMUSIC_FADE_OUT_MS) {
            // A 180 s track starts fading once 176000 ms have passed. The signed 64-bit arithmetic
            // lets a 3 s track give a limit of -1000 and fade at once instead of wrapping to a
            // huge limit.
            Fade();
        }
        return;
    }
    if (m_nState == STATE_STOPPED) {
        if (static_cast<long long>(now - m_dwSilence) >
            static_cast<long long>(region.pRecord->U32(L::PAUSE)) * 1000)
            PlayRandom(region);
        return;
    }
    // The track ended by itself, so the pause starts now and the hold on switching is lifted.
    m_nState = STATE_STOPPED;
    m_dwTrackStart = 0;
    m_dwSilence = now;
}

bool CRegionMusic::Play(const std::string& file, std::uint32_t nSeconds, bool bFadeIn) {
    // Player() also fills m_pPlayer, which the call below uses directly.
    if (file.empty() || Player() == nullptr)
        return false;
    const std::uint32_t now = timeGetTime();
    const int nResult = m_pPlayer->Play(file.c_str(), 0, std::min(m_nVolume, 100), -1.0f, -1.0f);
    if (nResult >= 1 && nResult <= 3) {
        m_nState = STATE_STOPPED;
        // Though nothing counts as playing, the stamp makes IsHeldBack put off a region switch for
        // 10 s.
        m_dwTrackStart = now;
        return false;
    }
    if (nResult != 0)
        return false;
    m_nState = bFadeIn ? STATE_FADE_IN : STATE_PLAYING;
    if (bFadeIn)
        m_dwFadeIn = now;
    m_dwTrackStart = now;
    m_nLength = nSeconds;
    return true;
}

void CRegionMusic::PlayFirst(const SRegion& region) {
    const CRoleRecord& rec = *region.pRecord;
    if (!Play(rec.Text(L::FIRST, L::FILE_SIZE), rec.U32(L::FIRST_LENGTH), false))
        return;
    m_bFirstTrack = true;
    // The player's own volume, not full volume: the player chose it.
    ApplyLevel(m_nVolume);
}

void CRegionMusic::PlayRandom(const SRegion& region) {
    const CRoleRecord& rec = *region.pRecord;
    const std::uint32_t n = TrackCount(rec);
    if (n == 0)
        return;
    if (m_vecPlayed.size() != n)
        m_vecPlayed.assign(n, 0);
    // Scales the random number to an index: with 4 tracks, 20000 gives 80000 / 32768 = 2. The
    // upper bound keeps a larger number within the list.
    std::uint32_t c =
        std::min<std::uint32_t>(n * static_cast<std::uint32_t>(CrtRand()) / 32768, n - 1);
    std::uint32_t pick = n;
    // Looks upward from c, then downward, for an unplayed track. With c = 2 and tracks 2 and 3
    // played, track 1 is next if unplayed.
    for (std::uint32_t i = c; i < n && pick == n; ++i)
        if (m_vecPlayed[i] == 0)
            pick = i;
    for (std::uint32_t i = c; i > 0 && pick == n; --i)
        if (m_vecPlayed[i - 1] == 0)
            pick = i - 1;
    // Every track has had its turn: clear the flags and begin a new round with c.
    if (pick == n) {
        std::fill(m_vecPlayed.begin(), m_vecPlayed.end(), 0);
        pick = c;
    }
    // A track without a file is passed over, so the others still take turns.
    m_vecPlayed[pick] = 1;
    Play(TrackFile(rec, pick), TrackLength(rec, pick), true);
}

void CRegionMusic::Fade() {
    // Only marks the start; Update lowers the level. Neither caller gets here during a fade-out,
    // so its clock isn't restarted.
    m_nState = STATE_FADE_OUT;
    m_dwFadeOut = timeGetTime();
}

void CRegionMusic::StopNow() {
    if (m_pPlayer != nullptr)
        m_pPlayer->Stop();
    m_nState = STATE_STOPPED;
    // Zero puts the pause's start at the clock's origin, so the next Update normally finds it long
    // over.
    m_dwSilence = 0;
    m_dwTrackStart = 0;
}
