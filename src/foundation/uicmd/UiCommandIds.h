#pragma once
// The names of the UI command ids (UiCommandIds.def), for every layer that
// posts, sends or handles a UI command, and what the list says of an id: its
// trace name and whether the main dialog's command table has a row for it.
#include <cstddef>
#include <cstdint>

#define UI_COMMAND(id, name) inline constexpr int name = id;
#define UI_COMMAND_SHARED(id, name, trace) inline constexpr int name = id;
#define UI_COMMAND_NO_ROW(id, name) inline constexpr int name = id;
#include "foundation/uicmd/UiCommandIds.def"
#undef UI_COMMAND
#undef UI_COMMAND_SHARED
#undef UI_COMMAND_NO_ROW

// The family windows' commands: the dispatcher hands them to the family
// handler, never to a row of the table.
inline constexpr std::uint32_t FAMILY_COMMAND_FIRST = 1260;
inline constexpr std::uint32_t FAMILY_COMMAND_LAST = 1280;

constexpr bool IsFamilyCommand(std::uint32_t nCmd) {
    return nCmd >= FAMILY_COMMAND_FIRST && nCmd <= FAMILY_COMMAND_LAST;
}

// The name the trace prints for an id that has a row; null for any other id.
const char* UiCommandTraceName(std::uint32_t nCmd);
// The number of ids that have a row.
std::size_t UiCommandRowCount();
// The code's name of any listed id, with or without a row; null for an id
// the list does not hold.
const char* UiCommandName(std::uint32_t nCmd);
// The number of listed ids.
std::size_t UiCommandCount();
