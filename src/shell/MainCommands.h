#pragma once
// The names of the main dialog's UI commands (MainCommands.def) and the
// shape of the ids: which have a row in the command table, which belong to
// the family windows.
#include <cstddef>
#include <cstdint>

// The family windows' commands: handed to COrlentDlg::OnFamilyCommand.
constexpr std::uint32_t FAMILY_COMMAND_FIRST = 1260;
constexpr std::uint32_t FAMILY_COMMAND_LAST = 1280;

constexpr bool IsFamilyCommand(std::uint32_t nCmd) {
    return nCmd >= FAMILY_COMMAND_FIRST && nCmd <= FAMILY_COMMAND_LAST;
}

// The name of a command that has a row in the table; null for any other id.
const char* MainCommandName(std::uint32_t nCmd);
// The number of ids that have a row.
std::size_t MainCommandCount();

// Commands whose argument is the key of data in the UI command table
// (foundation/uicmd/UiCmdText.h) rather than a value: a text (1087, 1295),
// a record kind and id pair (1706) or an owner and item pair (1710-1713). The dispatcher drops the
// key's data after the row ran, whether or not the row found and took it.
bool CarriesDataKey(std::uint32_t nCmd);
