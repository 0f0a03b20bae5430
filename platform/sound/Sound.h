#pragma once
// The sound services: sound files played by name, plain or at a world point,
// and the sound manager that stops what plays. Nothing is heard here: while
// the sound journal records (trace/Journal.h, JournalKind::Sound) every call is
// written to it, and tests read it back (plat::sound below).
//
// User-interface thread only.
#include <string>
#include <vector>

// Plays a sound file (a path relative to the program's folder). nParam is
// the caller's first word (a channel or a loop count), nVolume 0 to 100.
void PlaySound(const char* pszFile, int nParam, int nVolume, int nFlag);
// Plays a sound file at a world point, heard within nRange pixels.
void PlaySound3D(const char* pszFile, int x, int y, int nRange, int nLoop, int nFlag);

// The background music's one player: a track plays until it is stopped or
// ends by itself (here only when a test ends it).
class IMusicPlayer {
public:
    // Plays a track (a path relative to the program's folder) at nVolume
    // (0 to 100); the other arguments are the library's loop count and fade
    // times, passed as they are. 0 when it plays; 1 to 3 when the file or the
    // device fails.
    virtual int Play(const char* pszFile, int nLoop, int nVolume, float fFadeIn,
                     float fFadeOut) = 0;
    virtual void Stop() = 0;
    // 1 while a track plays.
    virtual int IsPlaying() = 0;
    // The playing track's level, 0 to 100.
    virtual void SetVolume(int nLevel) = 0;
    // Gives the player back to the manager; 0 on success.
    virtual int Release() = 0;

protected:
    virtual ~IMusicPlayer() = default;
};

class ISoundManager {
public:
    // Starts the manager's playing; until then nothing it is asked plays.
    virtual void Start() = 0;
    // The master volume (0.0 to 100.0).
    virtual void SetVolume(float fVolume) = 0;
    // Stops every sound that plays.
    virtual void StopAll() = 0;
    // Stops the background music (as before any new music starts).
    virtual void StopMusic() = 0;
    // The manager's step of each frame (fading, finished sounds).
    virtual void Update() = 0;
    // The background music's player (the same one each time).
    virtual IMusicPlayer* GetMusicPlayer() = 0;

protected:
    virtual ~ISoundManager() = default;
};

// The volume (0 to 100) of the effect sounds and of the map's music, and
// where the listener of sounds at world points stands.
void SetEffectVolume(int nVolume);
void SetMusicVolume(int nVolume);
void SetListenerPos(int x, int y);

// Makes the process's one sound manager; false when no sound device can be
// had (the game then runs without sound).
bool CreateSoundManagerInstance();
// The process's one sound manager.
ISoundManager* QuerySoundManagerInstance();

namespace plat::sound {

struct SoundCall {
    // "play", "play3d", "stop", "stop-music", "start", "volume", "update",
    // "effect-volume", "music-volume", "listener", or the music player's
    // "music-play", "music-stop", "music-level"
    std::string op;
    std::string file;
    int x = 0, y = 0, range = 0;
    int param = 0; // nParam of PlaySound, nLoop of PlaySound3D
    int volume = 0;
    int flag = 0;
};

// The volumes as they were last set (recorded or not): effects, the map's
// music (100 until set), and the manager's master volume (0 until started).
int GetEffectVolume();
int GetMusicVolume();
float GetMasterVolume();
bool IsManagerStarted();
// Whether CreateSoundManagerInstance finds no device (tests; Reset: it
// finds one).
void SetDeviceMissing(bool bMissing);
// Told of each call as the journal records it (so only while the sound
// journal records); null removes it. The program's trace installs one.
using SoundObserver = void (*)(const SoundCall& call);
void SetObserver(SoundObserver pObserver);

// The music player as a test sees it: the track it plays ("" when none)
// and its level; a test ends the track as the device would, or makes the
// next plays fail with a code (0: they succeed).
std::string GetMusicTrack();
int GetMusicLevel();
void EndMusicTrack();
void SetMusicPlayResult(int nResult);

// The calls since the last Reset, in order.
std::vector<SoundCall> Calls();
// The calls that played this file, in order.
std::vector<SoundCall> Calls(const std::string& file);
void Reset();

} // namespace plat::sound
