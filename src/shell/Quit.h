#pragma once
// The steps of the client's one quit path, in the order they run. Each step
// releases one thing that outlives a frame; the main dialog runs them once
// (COrlentDlg::Quit) and traces each as "quit <name>".
#include <array>
#include <cstddef>

enum class QuitStep : int {
    Settings,  // the hot-keys and the per-character settings are saved
    Battle,    // the battle object is released (a throw is swallowed)
    Hook,      // the keyboard hook is removed
    Network,   // the connection to the game server is closed
    Font,      // the game font is freed
    Brush,     // the black brush is freed
    Music,     // the map's background music stops
    Sound,     // the sound manager stops everything it plays
    Chat,      // the chat manager is cleaned up
    Data,      // the data set and the role data tables are freed
    Globals,   // the main dialog and main interface pointers are cleared
    ExitPage,  // the exit web page, when a host is set and a screen is there
    EndDialog, // the main dialog ends
    EndLoop,   // the message loop ends with the quit's exit code
    Count
};

constexpr std::size_t QUIT_STEP_COUNT = static_cast<std::size_t>(QuitStep::Count);

// The name of a step in the trace ("quit <name>").
const char* QuitStepName(QuitStep step);

// The exit code of a quit from the game.
constexpr int QUIT_EXIT_CODE = 18;
// The path of the exit web page on its host; the host is the setting below
// (empty by default: no page opens).
constexpr const char* EXIT_PAGE_PATH = "/dodo/";
constexpr const char* EXIT_PAGE_SECTION = "ExitPage";
constexpr const char* EXIT_PAGE_KEY = "Host";

// Whether a host setting is a plain host name (letters, digits, '-' and
// '.'; at most 253 bytes); anything else opens no page.
bool IsPlainHostName(const char* pszHost);
