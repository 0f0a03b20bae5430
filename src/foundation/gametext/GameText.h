#pragma once
// Game text as the player sees it: the wrapped text block drawn with the game
// font, and the chat word filter over the role data's forbidden words. These
// stand on the drawing, data-set and role-data stand-ins, so they are a library
// of their own beside the foundation.
#include "time/TimeSource.h" // DWORD

// The chat filter over the forbidden words of the extended role data (table
// ROLETABLE_FORBIDDEN_WORD, each record a word as text): every match of a word
// (where '*' in the word matches any character) has its characters that are
// not under a '*' of the word replaced by '*'; a double-byte character is one
// character. Words of more than 32 characters take no part.
void MaskForbiddenWords(char* pszText);

// Draws a wrapped text block with the game font and returns its number of
// lines; see BreakTextLines (foundation/GlobalFunc.h). With the fill flag, the
// block from (x, y) to (x + width + 2, y + lines x (font height + 2)) is filled
// with the back colour first. A null text or a negative width or height draws
// nothing.
int ShowTextBlock(int x, int y, int width, int height, const char* pszText, DWORD dwColor,
                  bool bFill, DWORD dwBackColor);
// The number of lines ShowTextBlock draws for the same width and text.
int CountTextLines(int width, const char* pszText);
