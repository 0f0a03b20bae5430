#pragma once
// UI commands whose argument is a text (a clicked chat link). The bus carries
// 32-bit values only, so the text stays in a table the program owns and the
// command carries its key; the handler takes the text out once. A key that
// names nothing (already taken, dropped, or made up) gives no text.
#include <string>

// Keeps a copy of the text and posts the command with its key; returns what
// PostMainDlgCmd returned (0 when no main window is stored: the copy is
// dropped again).
int PostMainDlgCmdText(int nCmd, const std::string& text);
// Moves the text of the key into out; false when the key names none.
bool TakeUiCmdText(int nKey, std::string& out);
