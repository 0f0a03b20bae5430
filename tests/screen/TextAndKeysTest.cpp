// Text and keys at the screen's boundary, without a display: what of a line
// can show, the conversions both ways with bad bytes replaced, the tile
// colours, and the codes keys carry.
#include "backend/sdl/SdlKeys.h"
#include "backend/sdl/SdlText.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat::backend::sdl;

// Each byte takes 6 pixels on a screen 100 wide, so a two-byte character takes 12. The span's
// first and count are in bytes, and x is where its first byte is drawn: at -18 three letters are
// skipped and the fourth starts at 0.
TEST(ScreenText, OnlyWholeCharactersThatCanShowReachTheFont) {
    struct Case {
        const char* name;
        std::string text;
        int x;
        std::size_t first, count;
        int drawnAt;
    };
    const std::string wide(1000000, 'w');
    // In the trail byte case the lead byte covers 94 to 99 and its trail would start at 100, off
    // the screen, yet both are counted. In the last case 600000 / 6 = 100000 bytes are skipped,
    // and 17 are needed because 16 cover only 96 pixels.
    const Case cases[] = {
        {"fits", "hello", 10, 0, 5, 10},
        {"cut at the right edge", "abcdefghij", 100 - 6 * 4, 0, 4, 76},
        {"starts left of the screen", "abcdefghij", -6 * 3, 3, 7, 0},
        {"a character half off the left shows whole", "\xD6\xD0xy", -6, 0, 4, -6},
        {"a character off the left goes whole", "\xD6\xD0xy", -12, 2, 2, 0},
        {"a character at the right edge keeps its trail byte", "abc\xD6\xD0", 100 - 6 * 4, 0, 5,
         76},
        {"a lone lead byte at the end", "ab\xD6", 0, 0, 3, 0},
        {"wholly right of the screen", "abc", 100, 0, 0, 0},
        {"wholly left of the screen", "abc", -18, 0, 0, 0},
        {"a line far wider than the screen", wide, -600000, 100000, 17, 0},
    };
    for (const Case& c : cases) {
        const VisibleSpan span = VisibleSpanOf(c.text, c.x, 6, 100);
        EXPECT_EQ(span.count, c.count) << c.name;
        // With nothing to show, first and x are left unchecked; the zeros in those rows assert
        // nothing.
        if (c.count == 0)
            continue;
        EXPECT_EQ(span.first, c.first) << c.name;
        EXPECT_EQ(span.x, c.drawnAt) << c.name;
    }
}

TEST(ScreenText, BadBytesAreReplacedBeforeTheFont) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Replacement goes byte by byte: a lead byte with a wrong second byte costs one question mark
    // and the second byte stays, and "\r\n" becomes two blanks. The string with a zero byte needs
    // its length given, or it would end at "a".
    const Case cases[] = {
        {"plain", "plain"},
        {"\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"}, // "中文"
        {"a\xD6", "a?"},                                  // lead byte without its trail
        {"\xD6 a", "? a"},                                // a second byte that is no trail byte
        {"\x80\xFF", "??"},                               // bytes that start nothing
        {"tab\there\x01", "tab?here?"},                   // control characters
        {"line\r\n", "line  "},                           // a line end is blank
        {std::string("a\0b", 3), "a?b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTextToUtf8(c.in), c.out) << c.in;
}

// A well-formed character without a counterpart gives one question mark for its four bytes, while
// the malformed surrogate gives one for each of its three. After the stray \xC3 the bracket
// survives, as it is not part of the sequence.
TEST(ScreenText, TypedTextArrivesInTheGameCodePage) {
    EXPECT_EQ(Utf8ToGameText("a\xE4\xB8\xAD"), "a\xD6\xD0");
    EXPECT_EQ(Utf8ToGameText("\xF0\x9F\x98\x80"), "?"); // no counterpart
    EXPECT_EQ(Utf8ToGameText("\xC3(x"), "?(x");         // malformed sequence
    EXPECT_EQ(Utf8ToGameText("\xED\xA0\x80"), "???");   // a surrogate is malformed
}

// The section is the text between the colons, or the whole name where there are none. Frames 0 and
// 7 differ only after the second colon, so their colour must match.
TEST(ScreenText, FramesOfOneSectionShareTheirTileColour) {
    EXPECT_EQ(SectionOf("ani/Control.Ani:LoginBack:0"), "LoginBack");
    EXPECT_EQ(SectionOf("plain"), "plain");
    EXPECT_EQ(TileColourOf("ani/a.Ani:Back:0"), TileColourOf("ani/a.Ani:Back:7"));
    EXPECT_NE(TileColourOf("ani/a.Ani:Back:0"), TileColourOf("ani/a.Ani:Front:0"));
}

TEST(ScreenKeys, KeysCarryTheirVirtualKeyAndScanCodes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scan;
        unsigned vk;
        int table;
        bool extended;
    };
    // The virtual key follows the symbol and the table code follows the key's place, as the Q row
    // shows: 'Q' with the 0x1E of A. Extended keys have 0x80 added to the table code, so the
    // keypad's Enter is 0x1C + 0x80 = 0x9C while both Enters share 0x0D. Left shift and right
    // control report the codes that do not tell the sides apart.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A', 0x1E, false},
        {SDLK_z, SDL_SCANCODE_Z, 'Z', 0x2C, false},
        {SDLK_q, SDL_SCANCODE_A, 'Q', 0x1E, false}, // a layout with Q where A sits
        {SDLK_1, SDL_SCANCODE_1, '1', 0x02, false},
        {SDLK_0, SDL_SCANCODE_0, '0', 0x0B, false},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D, 0x1C, false},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D, 0x9C, true},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B, 0x01, false},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70, 0x3B, false},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25, 0xCB, true},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11, 0x9D, true},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10, 0x2A, false},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.sym, c.scan), c.vk) << c.sym;
        EXPECT_EQ(KeyTableCodeOf(c.scan), c.table) << c.sym;
        EXPECT_EQ(IsExtendedKey(c.scan), c.extended) << c.sym;
    }
    EXPECT_EQ(ControlCharOf(SDLK_BACKSPACE, false), 8u);
    // With control held a letter gives its place in the alphabet, so c is 3; without it there is
    // no control character and the result is 0. Backspace gives its 8 without control.
    EXPECT_EQ(ControlCharOf(SDLK_c, true), 3u);
    EXPECT_EQ(ControlCharOf(SDLK_c, false), 0u);
}

} // namespace
