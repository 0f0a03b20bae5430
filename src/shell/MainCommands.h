#pragma once
// What the main dialog's command table knows of a UI command id: the list
// of ids (foundation/uicmd/UiCommandIds.def) says which have a row and the
// name the trace prints; the family windows' ids (IsFamilyCommand) go to
// COrlentDlg::OnFamilyCommand.
#include "foundation/uicmd/UiCommandIds.h"

#include <cstddef>
#include <cstdint>

// The trace name of a command that has a row in the table; null for any
// other id.
const char* MainCommandName(std::uint32_t nCmd);
// The number of ids that have a row.
std::size_t MainCommandCount();

// Commands whose argument is the key of data in the UI command table
// (foundation/uicmd/UiCmdText.h) rather than a value: a text (1087, 1295),
// a record kind and id pair (1706) or an owner and item pair (1710-1713). The dispatcher drops the
// key's data after the row ran, whether or not the row found and took it.
bool CarriesDataKey(std::uint32_t nCmd);
