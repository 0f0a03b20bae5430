#pragma once
// The role data library: tables of fixed-layout records (titles, levels,
// effects, magic types, ...) looked up by table and key, by name, or by index.
// Records are byte blocks in the layout their readers give (offsets and field
// widths); the accessors are bounds-checked, so a short record reads as zeros
// and empty texts, never past its end. Tests fill the tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Table numbers. A reader that needs a new table adds its number here.
enum RoleTableId : int {
    ROLETABLE_TITLE = 1,          // by title entry
    ROLETABLE_RECORD_TITLE,       // by title id
    ROLETABLE_STATUS_EFFECT,      // by index: mask, effect names
    ROLETABLE_TERRAIN_EFFECT,     // by index: terrain kind, effect names
    ROLETABLE_COMPANION,          // by companion type
    ROLETABLE_TRANSFORM,          // by transformation id
    ROLETABLE_LEVEL_EXP,          // by level
    ROLETABLE_MAGIC_TYPE,         // by RoleKey(magic id, level)
    ROLETABLE_OBJECT_TYPE,        // by object type
    ROLETABLE_NPC,                // by name
    ROLETABLE_RELATION,           // by relation id
    ROLETABLE_FRAME_TIME,         // by action key
    ROLETABLE_EFFECT,             // by effect type
    ROLETABLE_TERRAIN_MAGIC,      // by terrain magic type
    ROLETABLE_LEVEL_RECORD = 100, // extended: by RoleKey(level, profession)
    ROLETABLE_COMPANION_EFFECT,   // extended: by RoleKey(look index, effect index)
    ROLETABLE_ITEM_TYPE,          // extended: by item type
    ROLETABLE_PROFESSION_SKILL,   // extended: by RoleKey(skill id, profession)
    ROLETABLE_REGION,             // extended: by index
    ROLETABLE_FLOWER_EFFECT,      // extended: by effect id
    ROLETABLE_FORBIDDEN_WORD,     // extended: by index, the word as text at offset 0
};

// A compound key of two 32-bit values.
constexpr std::uint64_t RoleKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

class CRoleRecord {
public:
    CRoleRecord() = default;
    explicit CRoleRecord(std::size_t size) : m_bytes(size, 0) {}

    std::size_t Size() const { return m_bytes.size(); }
    const unsigned char* Data() const { return m_bytes.data(); }

    // Little-endian fields at a byte offset; 0 when the field does not fit.
    std::uint8_t U8(std::size_t off) const;
    std::uint16_t U16(std::size_t off) const;
    std::uint32_t U32(std::size_t off) const;
    std::int32_t I32(std::size_t off) const { return static_cast<std::int32_t>(U32(off)); }
    std::uint64_t U64(std::size_t off) const;
    // The NUL-terminated text in [off, off + size); a text that fills the
    // field without a terminator is cut at its end.
    std::string Text(std::size_t off, std::size_t size) const;

    // Building: the record grows to hold what is put (offsets up to 64 KiB;
    // beyond that nothing is put).
    CRoleRecord& PutU8(std::size_t off, std::uint8_t v);
    CRoleRecord& PutU16(std::size_t off, std::uint16_t v);
    CRoleRecord& PutU32(std::size_t off, std::uint32_t v);
    CRoleRecord& PutU64(std::size_t off, std::uint64_t v);
    // Copies at most size - 1 bytes and always terminates (size 0 puts nothing).
    CRoleRecord& PutText(std::size_t off, const std::string& text, std::size_t size);

private:
    void Put(std::size_t off, std::uint64_t v, std::size_t width);
    std::uint64_t Get(std::size_t off, std::size_t width) const;
    std::vector<unsigned char> m_bytes;
};

class IRoleData {
public:
    virtual ~IRoleData() = default;

    // Lookups; null when there is no such record. A record's address stays
    // valid until Clear (setting it again changes it in place).
    virtual const CRoleRecord* GetRecord(int idTable, std::uint64_t key) = 0;
    virtual const CRoleRecord* GetRecordByName(int idTable, const char* pszName) = 0;
    virtual int GetRecordAmount(int idTable) = 0;
    virtual const CRoleRecord* GetRecordByIndex(int idTable, int nIndex) = 0;
    // Nonzero in the local test mode chosen on the command line.
    virtual int IsLocalMode() = 0;

    // Filling. A table's index order is the order in which keys first came.
    virtual void SetRecord(int idTable, std::uint64_t key, const CRoleRecord& record) = 0;
    virtual void SetRecordByName(int idTable, const std::string& name,
                                 const CRoleRecord& record) = 0;
    virtual void SetLocalMode(bool local) = 0;
    virtual void Clear() = 0;
};

// The extended role data: further tables of the same kind.
class IRoleDataEx : public IRoleData {};

IRoleData* RoleDataQuery();
IRoleDataEx* RoleDataExQuery();
// Frees both; the next query makes empty ones.
void RoleDataDestroy();
