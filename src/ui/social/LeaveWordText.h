#pragma once
// What the four leave-word windows share: cutting a text to whole
// characters, the blank test a word must pass, a refusal naming a player,
// and the shared message box that asks the player first.
#include <cstdint>
#include <string>

class CDlgMessageBox;

// The longest run of whole characters of the text within nMax bytes (at most
// 511); "" for a null text.
std::string CutWordText(const char* pszText, int nMax);
// Only spaces, tabs and line ends.
bool IsBlankWord(const std::string& text);
// A red hint line: the data-set text with the player's name.
void ShowWordHint(std::uint32_t idText, const char* pszName);
// The main dialog's shared message box; null before it exists.
CDlgMessageBox* WordMessageBox();
