#pragma once
// Chat text with colour codes, split into pieces and laid out in lines.
//
// A text carries two-character codes: '#' and one letter. B, G, K, R, W and Y
// switch the colour (blue, green, black, red, white, yellow), F and u switch
// the kind of the following text, "##" stands for one '#'. Any other '#'
// sequence, the emotion codes '#' and digits among them, stays in the text.
#include "gfx/CMyBitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Kinds of a piece.
constexpr int TEXTPIECE_KIND_TEXT = 0;
constexpr int TEXTPIECE_KIND_F = 1; // after "#F"
constexpr int TEXTPIECE_KIND_U = 2; // after "#u"
// At most this many bytes of a text are split into pieces.
constexpr std::size_t TEXTPIECE_TEXT_MAX = 512;
// The data-set text that gives the height of an emotion picture (16 when 0).
constexpr std::uint32_t TEXTID_EMOTION_HEIGHT = 160500;

struct STextPiece {
    int nKind = TEXTPIECE_KIND_TEXT;
    DWORD dwColor = 0; // 0xRRGGBB
    std::string strText;
};

using TextPieceList = std::vector<STextPiece>;

// Appends the pieces of the text (its first 512 bytes) to the list. Text
// before the first code takes the default colour. A null or empty text adds
// nothing; no empty piece is added.
void BuildTextPieces(TextPieceList& list, const char* pszText, DWORD dwDefaultColor);

// Lays the pieces out in lines of at most nWidth pixels, with the game font.
// A two-byte character and an emotion code are never split; in the English
// language setting a line breaks at its last blank. Each line is the font
// height + 2 high, a line holding an emotion at least the emotion height + 2.
// bDraw 0 only measures: size is zeroed first and receives the used width (the
// full width once a line wraps) and the total height. bDraw 1 draws each piece
// in its colour with the line's top at y and updates size the same way.
void ShowTextPieces(int x, int y, const TextPieceList& list, int bDraw, int nWidth, CMySize& size);
