/*
 * Translates SDL keys into Windows virtual-key codes, key-table codes and control characters.
 * Letters and digits are computed from their consecutive SDL codes, and the remaining keys come
 * from one constant table searched by scan code. The virtual-key path asks the layout's keycode
 * first and falls back on the key's place, while the table path uses the place alone, so the two
 * can name different letters for one key. No state is kept, so calls may come in any order.
 */
#include "backend/sdl/SdlKeys.h"

#include "keyboard/Keyboard.h"

#include <SDL.h>

namespace plat::backend::sdl {

namespace {

// A virtual-key code may repeat between rows, but the table code tells the keys apart: Return and
// keypad Enter share 0x0D, yet have 0x1C and 0x9C.
struct KeyRow {
    SDL_Scancode scancode;
    unsigned vk;
    int table; // set-1 code, 0x80 + code for extended keys
};

// Keys other than letters and digits, by their place on the keyboard.
constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x1B, 0x01},       {SDL_SCANCODE_MINUS, 0xBD, 0x0C},
    {SDL_SCANCODE_EQUALS, 0xBB, 0x0D},       {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E},
    {SDL_SCANCODE_TAB, 0x09, 0x0F},          {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0x1B}, {SDL_SCANCODE_RETURN, 0x0D, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x11, 0x1D},        {SDL_SCANCODE_SEMICOLON, 0xBA, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0xDE, 0x28},   {SDL_SCANCODE_GRAVE, 0xC0, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x10, 0x2A},       {SDL_SCANCODE_BACKSLASH, 0xDC, 0x2B},
    {SDL_SCANCODE_COMMA, 0xBC, 0x33},        {SDL_SCANCODE_PERIOD, 0xBE, 0x34},
    {SDL_SCANCODE_SLASH, 0xBF, 0x35},        {SDL_SCANCODE_RSHIFT, 0x10, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37},  {SDL_SCANCODE_LALT, 0x12, 0x38},
    {SDL_SCANCODE_SPACE, 0x20, 0x39},        {SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A},
    {SDL_SCANCODE_F1, 0x70, 0x3B},           {SDL_SCANCODE_F2, 0x71, 0x3C},
    {SDL_SCANCODE_F3, 0x72, 0x3D},           {SDL_SCANCODE_F4, 0x73, 0x3E},
    {SDL_SCANCODE_F5, 0x74, 0x3F},           {SDL_SCANCODE_F6, 0x75, 0x40},
    {SDL_SCANCODE_F7, 0x76, 0x41},           {SDL_SCANCODE_F8, 0x77, 0x42},
    {SDL_SCANCODE_F9, 0x78, 0x43},           {SDL_SCANCODE_F10, 0x79, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x91, 0x46},
    {SDL_SCANCODE_KP_7, 0x67, 0x47},         {SDL_SCANCODE_KP_8, 0x68, 0x48},
    {SDL_SCANCODE_KP_9, 0x69, 0x49},         {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A},
    {SDL_SCANCODE_KP_4, 0x64, 0x4B},         {SDL_SCANCODE_KP_5, 0x65, 0x4C},
    {SDL_SCANCODE_KP_6, 0x66, 0x4D},         {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E},
    {SDL_SCANCODE_KP_1, 0x61, 0x4F},         {SDL_SCANCODE_KP_2, 0x62, 0x50},
    {SDL_SCANCODE_KP_3, 0x63, 0x51},         {SDL_SCANCODE_KP_0, 0x60, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x53},    {SDL_SCANCODE_F11, 0x7A, 0x57},
    {SDL_SCANCODE_F12, 0x7B, 0x58},          {SDL_SCANCODE_KP_ENTER, 0x0D, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x11, 0x9D},        {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C, 0xB7},  {SDL_SCANCODE_RALT, 0x12, 0xB8},
    {SDL_SCANCODE_PAUSE, 0x13, 0xC5},        {SDL_SCANCODE_HOME, 0x24, 0xC7},
    {SDL_SCANCODE_UP, 0x26, 0xC8},           {SDL_SCANCODE_PAGEUP, 0x21, 0xC9},
    {SDL_SCANCODE_LEFT, 0x25, 0xCB},         {SDL_SCANCODE_RIGHT, 0x27, 0xCD},
    {SDL_SCANCODE_END, 0x23, 0xCF},          {SDL_SCANCODE_DOWN, 0x28, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0x22, 0xD1},     {SDL_SCANCODE_INSERT, 0x2D, 0xD2},
    {SDL_SCANCODE_DELETE, 0x2E, 0xD3},       {SDL_SCANCODE_LGUI, 0x5B, 0xDB},
    {SDL_SCANCODE_RGUI, 0x5C, 0xDC},         {SDL_SCANCODE_APPLICATION, 0x5D, 0xDD},
};

// Linear search by scan code. Letters and digits have no row, so callers must deal with them first
// or they come out as null.
const KeyRow* RowOf(int scancode) {
    for (const KeyRow& row : kKeys)
        if (row.scancode == scancode)
            return &row;
    return nullptr;
}

} // namespace

unsigned VirtualKeyOf(std::int32_t keycode, int scancode) {
    // On a French layout the key in the Q place reports SDLK_a and gives 'A' (0x41). Keypad digits
    // have keycodes of their own outside these ranges, so they reach the table and keep 0x60 ..
    // 0x69.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<unsigned>('A' + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<unsigned>('0' + (keycode - SDLK_0));
    // Reached when the layout gives no Latin letter or digit, as with a Cyrillic one: the place
    // then decides, so such keys still get a code.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<unsigned>('A' + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<unsigned>('1' + (scancode - SDL_SCANCODE_1));
    // SDL numbers the 0 key after 9, so it cannot join the range above.
    if (scancode == SDL_SCANCODE_0)
        return '0';
    const KeyRow* row = RowOf(scancode);
    return row ? row->vk : 0;
}

int KeyTableCodeOf(int scancode) {
    // Set-1 codes of letters follow the keyboard rows, not the alphabet, so they are looked up
    // through the virtual key instead of computed.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return plat::keyboard::ScanCodeOfVirtualKey(
            static_cast<unsigned>('A' + (scancode - SDL_SCANCODE_A)));
    // The digit row is consecutive: 1 gives 0x02, 9 gives 0x0A, and 0 follows with 0x0B.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return 0x02 + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return 0x0B;
    const KeyRow* row = RowOf(scancode);
    return row ? row->table : 0;
}

bool IsExtendedKey(int scancode) {
    // Relies on the 0x80 added in the table: right Ctrl (0x9D) is extended, right Shift (0x36) is
    // not, and an unknown key (0) gives false.
    return KeyTableCodeOf(scancode) >= 0x80;
}

unsigned ControlCharOf(std::int32_t keycode, bool ctrl) {
    // These keys give their character whether or not Ctrl is held.
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_ESCAPE:
        return 27;
    default:
        break;
    }
    // Ctrl+C gives 3; Ctrl+M gives 13, the same as Enter.
    if (ctrl && keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<unsigned>(1 + (keycode - SDLK_a));
    return 0;
}

} // namespace plat::backend::sdl
