#pragma once
// Where the fields of the item-type record (role data table 138, by type id)
// lie. The windows read the whole record (ui/base/ItemTypes.h); the hero's
// shop requests read its price and stack limit.
#include <cstddef>
#include <cstdint>

// Layout of the item-type record.
namespace ItemTypeLayout {
constexpr std::size_t NAME = 0;
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t REQ_PROFESSION = 32;   // u8, two decimal digits
constexpr std::size_t REQ_LEVEL = 33;        // u8
constexpr std::size_t REQ_SEX = 34;          // u8
constexpr std::size_t COUNT = 35;            // u8, the stack limit
constexpr std::size_t PRICE = 36;            // u32
constexpr std::size_t PRICE2 = 40;           // u32, price in the special shop
constexpr std::size_t MAX_DURABILITY = 44;   // u16
constexpr std::size_t ATTR = 46;             // ten u16
constexpr std::size_t MAX_PLUS = 68;         // u32
constexpr std::size_t REQ_WEAPON_LEVEL = 72; // u32
// u8: the table's own position column, kept for the file's sake; where an
// item is worn comes from the digits of its type id (GetItemPosition).
constexpr std::size_t POSITION = 76;
constexpr std::size_t RESTRICT = 77; // u8, the restriction flags below
constexpr std::size_t NOTE = 80;
constexpr std::size_t NOTE_SIZE = 256;
// The cursor file of an item used through the cursor (its special use).
constexpr std::size_t CURSOR = 336;
constexpr std::size_t CURSOR_SIZE = 32;
// What the item-type record further says of an item of the type.
constexpr std::size_t GEM1 = 368;       // u8: 0 no such gem slot, 255 an open one
constexpr std::size_t GEM2 = 369;       // u8
constexpr std::size_t USE_FLAGS = 370;  // u8: the targets a battle use may take
constexpr std::size_t TYPE_BYTE = 371;  // u8, kept only
constexpr std::size_t TYPE_DATA = 372;  // u32, kept only
constexpr std::size_t SLOT_CODE = 376;  // u32: a treasure's three sub-slot digits
constexpr std::size_t TYPE_FLAGS = 380; // u8: the TYPE_FLAG_ bits
constexpr std::uint8_t TYPE_FLAG_SPECIAL = 1;
// Used through the cursor: its use waits for the player's pick.
constexpr std::uint8_t TYPE_FLAG_KEPT = 2;
// u32: the addition an item of the type is made with; its ten-thousands part
// is the plus level the auction pages name ("%s+%d").
constexpr std::size_t PLUS_VALUE = 384;
// What a use of the type shows on the user and plays where it stands: the
// flags (u8, USE_EFFECT_SHOWN and USE_SOUND_PLAYED), the effect and the
// sound file.
constexpr std::size_t USE_FLAGS2 = 388;
constexpr std::uint8_t USE_EFFECT_SHOWN = 1;
constexpr std::uint8_t USE_SOUND_PLAYED = 2;
constexpr std::size_t USE_EFFECT = 392;
constexpr std::size_t USE_EFFECT_SIZE = 32;
constexpr std::size_t USE_SOUND = 424;
constexpr std::size_t USE_SOUND_SIZE = 64;
// u32: the suit the type belongs to (0: none; ROLETABLE_SUIT_PIECES).
constexpr std::size_t SUIT_ID = 488;
// The type's first text, beside its description: what the Qi alchemy names
// a high spirit stage by.
constexpr std::size_t TYPE_TEXT = 492;
constexpr std::size_t TYPE_TEXT_SIZE = 64;
// The addition record: two leading values, then ten bonuses (u32 each).
constexpr std::size_t ADDITION_BONUS = 8;
// Texts of the other tables.
constexpr std::size_t TEXT = 0;
constexpr std::size_t TEXT_SIZE = 256;
constexpr std::size_t WEAPON_NAME_SIZE = 32;
constexpr std::size_t FACE_TEXT1 = 0;
constexpr std::size_t FACE_TEXT2 = 64;
constexpr std::size_t FACE_PICTURE = 128;
constexpr std::size_t FACE_FIELD_SIZE = 64;
} // namespace ItemTypeLayout
