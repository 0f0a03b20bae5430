#pragma once
// Values several of the main dialog's files use alike: dialog ids of the
// windows they open, show and hide codes, status bits, UI commands and the
// world view's half size.
#include <cstdint>

namespace shellshared {

inline constexpr unsigned DLG_BOOTH_VIEW = 234;
inline constexpr unsigned DLG_DEPOT = 161;
inline constexpr unsigned DLG_EQUIPMENT = 453;
inline constexpr unsigned DLG_FAMILY_SWITCH = 390;
inline constexpr unsigned DLG_FRIEND = 160;
inline constexpr unsigned DLG_LONG_BOOTH_VIEW = 335;
inline constexpr unsigned DLG_PHANTLING_HOST = 363;
inline constexpr unsigned DLG_SYSTEM_SETTINGS = 331;
inline constexpr unsigned DLG_TEAM_LEADER = 427;
inline constexpr unsigned DLG_TEAM_MEMBER = 428;
inline constexpr unsigned DLG_TRADE = 137;
inline constexpr std::uint32_t STATUS_NO_TRADE = 0x800000;
// The per-machine game settings: screen mode, window place, quality.
inline constexpr const char* SETUP_INI = "ini/GameSetup.Ini";
inline constexpr int WORLD_VIEW_HALF_HEIGHT = 327;
inline constexpr int WORLD_VIEW_HALF_WIDTH = 512;
inline constexpr int kHide = 0;
inline constexpr int kHideCmd = 0;
inline constexpr int kShow = 5;
inline constexpr int kShowCmd = 5;

// A battle is shown and running.
bool InRunningBattle();

} // namespace shellshared
