#pragma once
// Per-character settings: one ini file per character under "Log", found by
// the server's name and the hash of the character's name, with one section
// named after the character. The hot-key table lives in the same section.
#include "foundation/HotKeyTable.h"

#include <cstddef>
#include <string>
#include <vector>

// The settings path's buffer: longer paths are cut (and logged).
constexpr std::size_t SETTINGS_PATH_SIZE = 128;
constexpr int SHORTCUT_CELLS = 8;
// The most private-talk partners the file keeps.
constexpr int TALK_PARTNERS_KEPT = 16;

// The one place that names the settings of a character, for the settings
// and the hot-keys alike.
// The section: "%sRecord" with the first '[' of the name made '(' and the
// first ']' made ')'; later brackets stay.
std::string CharacterSettingsSection(const char* pszHeroName);
// "Log/<server>/<folder>/Setup.ini": the folder is the name's HashString33
// as an unsigned decimal number, or (bByName, the older place) the name
// itself. Each name goes through SafePathComponent, so the path stays one
// folder deep under "Log" whatever the server list or the server sent. The
// path is copied into szPath with VornStrCopy (cut to 127 bytes, logged).
void CharacterSettingsPath(char (&szPath)[SETTINGS_PATH_SIZE], const char* pszServer,
                           const char* pszHeroName, bool bByName = false);

// A channel of the information filter and the category it stands in.
struct SNewsChannel {
    std::string strName;
    bool bTicked = false;
};
struct SNewsCategory {
    std::string strName;
    std::vector<SNewsChannel> vecChannels;
};

// The information filter's nodes as the settings keep them.
struct SNewsNode;
std::vector<SNewsCategory> NewsCategoriesOf(const std::vector<SNewsNode>& nodes);

// What the settings copy between the file and the game. The windows that
// show these values read and set them here.
struct SCharacterValues {
    int nMusicVolume = 80; // 0 to 100
    int nSoundVolume = 80;
    bool bMusicOn = true;
    bool bSoundOn = true;
    bool bShowNames = false;
    int nShadowChoice = 2; // 1 or 2
    bool bWideScreenChoice = false;
    int anShortcut[SHORTCUT_CELLS] = {};
    std::vector<std::string> vecTalkPartners;
    // The information filter: its tree and its show switch.
    std::vector<SNewsCategory> vecNews;
    bool bShowNews = true;
    int nRadarMode = 0;
    // The chat log switch.
    bool bChatLog = false;
};

class CCharacterSettings {
public:
    CCharacterSettings() = default;
    virtual ~CCharacterSettings() = default;

    // Reads the hero's section of the file (a null path does nothing). A
    // file without the section gets a new one holding "RecordAmount=1" and
    // the defaults; false then, and the shortcut cells, the talk partners,
    // the information filter and the mini-map mode keep their present state.
    // The region hint's shown flag goes to the hero, which keeps it.
    bool Load(const char* pszFile);
    // Writes the section to the hash path (which becomes the file from now
    // on); nothing while the hero's name or the file is empty.
    void Save();
    const char* GetFile() const { return m_szFile; }
    SCharacterValues& Values() { return m_values; }

private:
    char m_szFile[SETTINGS_PATH_SIZE] = {};
    SCharacterValues m_values;
};

// Reads all sixty entries ("HotKey%d%d", default -1) from the section.
void LoadHotKeys(const char* pszFile, const char* pszSection);
// Writes them: -1 writes nothing, 0 writes "-1".
void SaveHotKeys(const char* pszFile, const char* pszSection);
