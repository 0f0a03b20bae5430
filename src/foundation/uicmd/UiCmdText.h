#pragma once
// UI commands whose argument is a text (a clicked chat link). The bus carries
// 32-bit values only, so the text stays in a table the program owns and the
// command carries its key; the handler takes the text out once. A key that
// names nothing (already taken, dropped, or made up) gives no text.
#include <cstdint>
#include <string>

// Keeps a copy of the text and posts the command with its key; returns what
// PostMainDlgCmd returned (0 when no main window is stored: the copy is
// dropped again).
int PostMainDlgCmdText(int nCmd, const std::string& text);
// Moves the text of the key into out; false when the key names none.
bool TakeUiCmdText(int nKey, std::string& out);

// UI commands whose argument is a pair of 32-bit values (an owner id and an
// item or Phantling id): kept in the same table as eight bytes, low byte
// first. Take gives false for a key that names nothing or not a pair.
int PostMainDlgCmdPair(int nCmd, std::uint32_t first, std::uint32_t second);
// The same, handled at once on the user-interface thread (SendMainDlgCmd):
// its dispatcher's result.
int SendMainDlgCmdPair(int nCmd, std::uint32_t first, std::uint32_t second);
bool TakeUiCmdPair(int nKey, std::uint32_t& first, std::uint32_t& second);
// The pair of UI command 1706 names a record first and its id second: an
// item or a Phantling of the caches to show, or an item the other-items
// cache is about to drop (whoever shows it lets it go).
constexpr std::uint32_t TIPRECORD_ITEM = 0;
constexpr std::uint32_t TIPRECORD_PHANTLING = 1;
constexpr std::uint32_t TIPRECORD_ITEM_DROPPED = 2;
// Drops whatever the key still names; the dispatcher calls it after the row
// of a command that carries a key, so nothing stays behind when the row did
// not take it.
void ReleaseUiCmdData(int nKey);
