#pragma once
// Values several of the main dialog's files use alike: show and hide codes, status bits and the
// world view's half size; and what several of the command rows do alike.
#include "foundation/SafeFormat.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

class CDlgGameInterface;
class CDlgMessageBox;

namespace shellshared {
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

// A text of the data set in red on the system hint line (or the channel).
void RedHint(std::uint32_t idText);
void RedHint(std::uint32_t idText, int nChannel);

// The main interface's windows of those dialog ids read their data again;
// an id the interface does not own is passed over.
void RefreshWindow(CDlgGameInterface& ui, unsigned nDialogId);
void RefreshWindowIfShown(CDlgGameInterface& ui, unsigned nDialogId);
inline void RefreshWindows(CDlgGameInterface& ui, std::initializer_list<unsigned> ids) {
    for (unsigned nId : ids)
        RefreshWindow(ui, nId);
}
template <std::size_t N> void RefreshWindows(CDlgGameInterface& ui, const unsigned (&ids)[N]) {
    for (unsigned nId : ids)
        RefreshWindow(ui, nId);
}

// The hero's card book takes a card, when the hero has one.
void AddHeroCard(int nCard);

// Puts up the box's question of that kind with its text; what ShowMsgBox
// answers.
int AskWithText(CDlgMessageBox& box, int nKind, const char* pszText);
// The same with a data-set text as the format: the values (names the server
// sent among them) are only ever its arguments.
template <class... A>
int AskFormatted(CDlgMessageBox& box, int nKind, const char* pszFormat, const A&... args) {
    char szText[256];
    SafeFormat(szText, pszFormat, args...);
    return AskWithText(box, nKind, szText);
}

} // namespace shellshared
