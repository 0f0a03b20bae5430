#pragma once
// What the four leave-word windows share: cutting a text to whole
// characters, the blank test a word must pass, a refusal naming a player,
// and the emotion picker.
#include <cstdint>
#include <string>

// The longest run of whole characters of the text within nMax bytes (at most
// 511); "" for a null text.
std::string CutWordText(const char* pszText, int nMax);
// Only spaces, tabs and line ends.
bool IsBlankWord(const std::string& text);
// A red hint line: the data-set text with the player's name.
void ShowWordHint(std::uint32_t idText, const char* pszName);

class CYvDialog;

// A picked emotion reaches the window that opened the picker as this
// command (WM_MAINCMD) with the emotion's number.
constexpr unsigned WORD_EMOTION_PICKED = 5006;
// An emotion goes into a text shorter than this.
constexpr int WORD_EMOTION_ROOM = 253;
// The code of an emotion in a text: "#07", "#12", always three characters
// below 100.
std::string WordEmotionCode(int nEmotion);
// The writing windows' emotion button: the chat's emotion picker opens
// beside the window for it, or closes when it already is.
void ToggleWordEmotions(CYvDialog& owner);
// The window moved or hid: a picker it opened follows or hides.
void PlaceWordEmotions(CYvDialog& owner);
void HideWordEmotions(CYvDialog& owner);
