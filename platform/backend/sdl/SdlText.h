#pragma once
// Text on its way between the game (bytes in its double-byte code page) and
// the screen (UTF-8): what of a line can show, and the conversions at this
// boundary. Nothing here trusts the bytes: a line from the server may be
// malformed, and is shown with its bad bytes replaced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::backend::sdl {

// The part of a line that can show on a screen `screenWidth` wide, drawn at
// x with `cellWidth` pixels a byte: from byte `first`, `count` bytes, drawn at
// `x`. Whole characters only (a lead byte takes its trail byte with it);
// `count` 0 when nothing shows.
struct VisibleSpan {
    std::size_t first = 0;
    std::size_t count = 0;
    int x = 0;
};
VisibleSpan VisibleSpanOf(std::string_view text, int x, int cellWidth, int screenWidth);

// Game text as valid UTF-8 for the font: a byte that starts no character of
// the code page, a lead byte without its trail, and control characters
// each become '?', except a line end, which is blank.
std::string GameTextToUtf8(std::string_view text);

// A character of game text and the cells it takes on the screen: its
// Unicode code point ('?' where GameTextToUtf8 puts one) and 1 or 2 cells,
// one a byte.
struct CellChar {
    std::uint32_t codepoint = '?';
    int cells = 1;
};
std::vector<CellChar> CellCharsOf(std::string_view text);

// Typed text (UTF-8 from the system) in the game's code page: a character
// the code page lacks, or a malformed sequence, becomes '?'.
std::string Utf8ToGameText(std::string_view utf8);

// The fill colour (0xRRGGBB) of a picture tile: derived from the section
// part of a picture name ("<file>:<section>:<frame>"), so every frame of
// one section looks the same and different sections differ.
std::uint32_t TileColourOf(std::string_view pictureName);
// The section part of a picture name (the whole name when it has no ':').
std::string_view SectionOf(std::string_view pictureName);

} // namespace plat::backend::sdl
