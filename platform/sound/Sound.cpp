/*
 * Takes sound requests without playing anything: volumes, the started flag and the current music
 * track are kept in globals, and a request becomes a journal entry while the sound journal
 * records. Where a request changes such state, it does so first, recording or not, then hands a
 * SoundCall to Add, which tells the observer and appends it. One mutex guards the state and the
 * journal; Add takes it itself, so callers let go of it before they get there.
 */
#include "sound/Sound.h"

#include "trace/Journal.h"

#include <atomic>
#include <mutex>

namespace plat::sound {
namespace {

// Not recursive: code that holds it must not call Add or the getters below, which would lock it a
// second time.
std::mutex g_mutex;
std::vector<SoundCall> g_calls;
int g_nEffectVolume = 100;
int g_nMusicVolume = 100;
float g_fMasterVolume = 0.0f;
bool g_bStarted = false;
bool g_bDeviceMissing = false;
std::string g_strMusicTrack;
int g_nMusicLevel = 0;
int g_nMusicPlayResult = 0;

bool Recording() {
    return plat::IsRecording(plat::JournalKind::Sound);
}

std::atomic<SoundObserver> g_observer{nullptr};

// Does not ask whether the journal records; callers check Recording() first, which also spares
// them building the entry.
void Add(SoundCall call) {
    // The pointer is loaded once, so the null test and the call see the same observer. It runs
    // before the lock is taken and may therefore call getters such as GetMusicTrack.
    if (SoundObserver pObserver = g_observer.load())
        pObserver(call);
    std::lock_guard lock(g_mutex);
    plat::JournalAppend(g_calls, std::move(call));
}

void AddMusic(const char* pszOp, const std::string& file, int nVolume) {
    if (!Recording())
        return;
    SoundCall c;
    c.op = pszOp;
    c.file = file;
    c.volume = nVolume;
    Add(std::move(c));
}

class CMusicPlayer final : public IMusicPlayer {
public:
    int Play(const char* pszFile, int nLoop, int nVolume, float, float) override {
        const std::string file = pszFile != nullptr ? pszFile : "";
        int nResult = 0;
        {
            // A non-zero result leaves the earlier track and its level in place, and the attempt
            // is still journaled. With a result of 2, Play returns 2 and IsPlaying answers as
            // before.
            std::lock_guard lock(g_mutex);
            nResult = g_nMusicPlayResult;
            if (nResult == 0) {
                g_strMusicTrack = file;
                g_nMusicLevel = nVolume;
            }
        }
        (void)nLoop;
        AddMusic("music-play", file, nVolume);
        return nResult;
    }
    void Stop() override {
        std::string file;
        {
            std::lock_guard lock(g_mutex);
            // Takes the name and clears it in one step under the lock, so the entry can still name
            // the stopped track; it is empty when none was playing.
            file.swap(g_strMusicTrack);
        }
        AddMusic("music-stop", file, 0);
    }
    int IsPlaying() override {
        std::lock_guard lock(g_mutex);
        // An empty name means no track, so a successful Play with a null file still reads as not
        // playing.
        return g_strMusicTrack.empty() ? 0 : 1;
    }
    void SetVolume(int nLevel) override {
        std::string file;
        {
            std::lock_guard lock(g_mutex);
            g_nMusicLevel = nLevel;
            file = g_strMusicTrack;
        }
        AddMusic("music-level", file, nLevel);
    }
    int Release() override {
        // Nothing is freed: the player is a member of the static manager and can play again
        // afterwards.
        Stop();
        return 0;
    }
};

class CSoundManager final : public ISoundManager {
public:
    IMusicPlayer* GetMusicPlayer() override { return &m_player; }
    void Start() override {
        {
            std::lock_guard lock(g_mutex);
            g_bStarted = true;
        }
        if (!Recording())
            return;
        SoundCall c;
        c.op = "start";
        Add(std::move(c));
    }
    void SetVolume(float fVolume) override {
        {
            std::lock_guard lock(g_mutex);
            g_fMasterVolume = fVolume;
        }
        if (!Recording())
            return;
        SoundCall c;
        c.op = "volume";
        // The journal holds whole numbers: 62.5 is entered as 62, while GetMasterVolume still
        // gives 62.5.
        c.volume = static_cast<int>(fVolume);
        Add(std::move(c));
    }
    void StopMusic() override {
        if (!Recording())
            return;
        SoundCall c;
        c.op = "stop-music";
        Add(std::move(c));
    }
    void StopAll() override {
        if (!Recording())
            return;
        SoundCall c;
        c.op = "stop";
        Add(std::move(c));
    }
    void Update() override {
        if (!Recording())
            return;
        SoundCall c;
        c.op = "update";
        Add(std::move(c));
    }

private:
    CMusicPlayer m_player;
};

void AddSetting(const char* pszOp, int nVolume, int x, int y) {
    if (!Recording())
        return;
    SoundCall c;
    c.op = pszOp;
    c.volume = nVolume;
    c.x = x;
    c.y = y;
    Add(std::move(c));
}

} // namespace

void SetObserver(SoundObserver pObserver) {
    g_observer.store(pObserver);
}

std::vector<SoundCall> Calls() {
    std::lock_guard lock(g_mutex);
    return g_calls;
}

std::vector<SoundCall> Calls(const std::string& file) {
    std::lock_guard lock(g_mutex);
    std::vector<SoundCall> out;
    // Matches on the name alone, so music-stop and music-level entries for the file are returned
    // too.
    for (const SoundCall& c : g_calls)
        if (c.file == file)
            out.push_back(c);
    return out;
}

int GetEffectVolume() {
    std::lock_guard lock(g_mutex);
    return g_nEffectVolume;
}

int GetMusicVolume() {
    std::lock_guard lock(g_mutex);
    return g_nMusicVolume;
}

float GetMasterVolume() {
    std::lock_guard lock(g_mutex);
    return g_fMasterVolume;
}

bool IsManagerStarted() {
    std::lock_guard lock(g_mutex);
    return g_bStarted;
}

std::string GetMusicTrack() {
    std::lock_guard lock(g_mutex);
    return g_strMusicTrack;
}

int GetMusicLevel() {
    std::lock_guard lock(g_mutex);
    return g_nMusicLevel;
}

void EndMusicTrack() {
    // Unlike Stop, this leaves no journal entry; the level stays as it was.
    std::lock_guard lock(g_mutex);
    g_strMusicTrack.clear();
}

void SetMusicPlayResult(int nResult) {
    std::lock_guard lock(g_mutex);
    g_nMusicPlayResult = nResult;
}

void SetDeviceMissing(bool bMissing) {
    std::lock_guard lock(g_mutex);
    g_bDeviceMissing = bMissing;
}

void Reset() {
    // The observer is not touched and stays installed.
    std::lock_guard lock(g_mutex);
    g_calls.clear();
    g_nEffectVolume = 100;
    g_nMusicVolume = 100;
    g_fMasterVolume = 0.0f;
    g_bStarted = false;
    g_bDeviceMissing = false;
    g_strMusicTrack.clear();
    g_nMusicLevel = 0;
    g_nMusicPlayResult = 0;
}

} // namespace plat::sound

void PlaySound(const char* pszFile, int nParam, int nVolume, int nFlag) {
    if (!plat::sound::Recording())
        return;
    plat::sound::SoundCall c;
    c.op = "play";
    c.file = pszFile ? pszFile : "";
    c.param = nParam;
    c.volume = nVolume;
    c.flag = nFlag;
    plat::sound::Add(std::move(c));
}

void PlaySound3D(const char* pszFile, int x, int y, int nRange, int nLoop, int nFlag) {
    if (!plat::sound::Recording())
        return;
    plat::sound::SoundCall c;
    c.op = "play3d";
    c.file = pszFile ? pszFile : "";
    c.x = x;
    c.y = y;
    c.range = nRange;
    c.param = nLoop;
    c.flag = nFlag;
    plat::sound::Add(std::move(c));
}

void SetEffectVolume(int nVolume) {
    {
        std::lock_guard lock(plat::sound::g_mutex);
        plat::sound::g_nEffectVolume = nVolume;
    }
    plat::sound::AddSetting("effect-volume", nVolume, 0, 0);
}

void SetMusicVolume(int nVolume) {
    {
        std::lock_guard lock(plat::sound::g_mutex);
        plat::sound::g_nMusicVolume = nVolume;
    }
    plat::sound::AddSetting("music-volume", nVolume, 0, 0);
}

void SetListenerPos(int x, int y) {
    // The position is kept nowhere but in the journal entry.
    plat::sound::AddSetting("listener", 0, x, y);
}

bool CreateSoundManagerInstance() {
    std::lock_guard lock(plat::sound::g_mutex);
    // Makes nothing itself: the manager is built by the first QuerySoundManagerInstance, which
    // does not look at this flag.
    return !plat::sound::g_bDeviceMissing;
}

ISoundManager* QuerySoundManagerInstance() {
    static plat::sound::CSoundManager s_manager;
    return &s_manager;
}
