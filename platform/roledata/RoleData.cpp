/*
 * Stores role data records as byte blocks in numbered tables, and answers lookups by key, name or
 * index. There are two separate stores, base and extended, each made at its first query and kept
 * until both are destroyed. Loaders build records with the Put calls and set them into a table;
 * readers get a pointer to the stored record and decode fields by offset. The Need lookups wrap
 * the plain ones and log a miss once. Each store guards its tables with its own mutex, while a
 * global mutex guards making and destroying the stores. Auction, sound and calendar answers are
 * built on these lookups.
 */
#include "roledata/RoleData.h"

#include "roledata/WorldTables.h"
#include "sound/Sound.h"
#include "trace/DebugOutput.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace {
// Records are small fixed layouts; a put far beyond this is a caller's mistake.
constexpr std::size_t kMaxRecordSize = 1u << 16;
} // namespace

// Reads a little-endian field of width bytes: the bytes 34 12 (hex) give 0x1234. A field that only
// partly fits reads as 0 as a whole, not as its available bytes.
std::uint64_t CRoleRecord::Get(std::size_t off, std::size_t width) const {
    // Comparing off with the size first keeps the subtraction from wrapping below zero, and no off
    // + width is formed that could overflow.
    if (off > m_bytes.size() || m_bytes.size() - off < width)
        return 0;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
        v |= static_cast<std::uint64_t>(m_bytes[off + i]) << (8 * i);
    return v;
}

// Writes the low width bytes of v, lowest byte first, growing the record with zeros as needed. A
// gap left before off therefore reads as 0.
void CRoleRecord::Put(std::size_t off, std::uint64_t v, std::size_t width) {
    if (off > kMaxRecordSize)
        return;
    if (m_bytes.size() < off + width)
        m_bytes.resize(off + width, 0);
    for (std::size_t i = 0; i < width; ++i)
        m_bytes[off + i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint8_t CRoleRecord::U8(std::size_t off) const {
    return static_cast<std::uint8_t>(Get(off, 1));
}
std::uint16_t CRoleRecord::U16(std::size_t off) const {
    return static_cast<std::uint16_t>(Get(off, 2));
}
std::uint32_t CRoleRecord::U32(std::size_t off) const {
    return static_cast<std::uint32_t>(Get(off, 4));
}
std::uint64_t CRoleRecord::U64(std::size_t off) const {
    return Get(off, 8);
}

std::string CRoleRecord::Text(std::size_t off, std::size_t size) const {
    if (off >= m_bytes.size())
        return {};
    // The field ends at the record's end if that comes first: in a 10-byte record, off 6 with size
    // 64 scans bytes 6 to 9 only.
    std::size_t end = off + std::min(size, m_bytes.size() - off);
    std::size_t n = off;
    while (n < end && m_bytes[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(m_bytes.data()) + off, n - off);
}

CRoleRecord& CRoleRecord::PutU8(std::size_t off, std::uint8_t v) {
    Put(off, v, 1);
    return *this;
}
CRoleRecord& CRoleRecord::PutU16(std::size_t off, std::uint16_t v) {
    Put(off, v, 2);
    return *this;
}
CRoleRecord& CRoleRecord::PutU32(std::size_t off, std::uint32_t v) {
    Put(off, v, 4);
    return *this;
}
CRoleRecord& CRoleRecord::PutU64(std::size_t off, std::uint64_t v) {
    Put(off, v, 8);
    return *this;
}

// Fixes the field's whole extent, even for a short text, so a later field's offset is unaffected.
// With size 4, "abcdef" is stored as "abc" and a terminator.
CRoleRecord& CRoleRecord::PutText(std::size_t off, const std::string& text, std::size_t size) {
    if (size == 0 || off > kMaxRecordSize || size > kMaxRecordSize)
        return *this;
    if (m_bytes.size() < off + size)
        m_bytes.resize(off + size, 0);
    std::size_t n = std::min(text.size(), size - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), m_bytes.begin() + off);
    // Zeroes the rest of the field, not just one terminator, so that no bytes of a longer earlier
    // text stay behind.
    std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(off + n),
              m_bytes.begin() + static_cast<std::ptrdiff_t>(off + size), 0);
    return *this;
}

// Returns 1 once the call is handed on to the global function, and 0 when the name is null or
// empty or the effect switch is off. The leading :: is needed: without it the method would call
// itself.
int IRoleData::PlaySound(const char* pszFile, int nLoop, int nVolume, int nFlag) {
    if (!pszFile || !*pszFile || !m_bSoundEffectOn)
        return 0;
    ::PlaySound(pszFile, nLoop, nVolume, nFlag);
    return 1;
}

void IRoleData::SetSoundEffectVolume(int nVolume) {
    m_nSoundEffectVolume = std::clamp(nVolume, 0, 100);
    ::SetEffectVolume(m_nSoundEffectVolume);
}

// An empty file name in the record also gives 0, through PlaySound's own check.
int IRoleData::PlaySoundById(std::uint32_t idSound, int nLoop, int nVolume) {
    const CRoleRecord* pSound = GetRecord(ROLETABLE_SOUND, idSound);
    if (!pSound)
        return 0;
    const std::string file = pSound->Text(0, SOUND_FILE_SIZE);
    return PlaySound(file.c_str(), nLoop, nVolume, 1);
}

// On a miss the key's text, not its number, decides whether the line was told before, so
// pszKeyText should be spelled the same way for the same key.
const CRoleRecord* IRoleData::NeedRecord(int idTable, std::uint64_t key, const char* pszKind,
                                         const char* pszAsker, const char* pszKeyText) {
    if (const CRoleRecord* pRecord = GetRecord(idTable, key))
        return pRecord;
    return TellMiss(idTable, pszKeyText ? pszKeyText : std::to_string(key), pszKind, pszAsker);
}

const CRoleRecord* IRoleData::NeedPair(int idTable, std::uint32_t a, std::uint32_t b,
                                       const char* pszKind, const char* pszAsker) {
    if (const CRoleRecord* pRecord = GetRecord(idTable, RoleKey(a, b)))
        return pRecord;
    return TellMiss(idTable, std::to_string(a) + " " + std::to_string(b), pszKind, pszAsker);
}

const CRoleRecord* IRoleData::NeedRecordByName(int idTable, const char* pszName,
                                               const char* pszKind, const char* pszAsker,
                                               const char* pszKeyText) {
    if (const CRoleRecord* pRecord = GetRecordByName(idTable, pszName))
        return pRecord;
    return TellMiss(idTable, pszKeyText ? pszKeyText : (pszName ? pszName : ""), pszKind, pszAsker);
}

// Always returns null, so the Need lookups can return its result directly.
const CRoleRecord* IRoleData::TellMiss(int idTable, const std::string& key, const char* pszKind,
                                       const char* pszAsker) {
    {
        // The lock covers only the told set; formatting and output run after it is released. A
        // failed insert means this table and key were already told.
        std::lock_guard lock(m_toldMutex);
        if (!m_told.emplace(idTable, key).second)
            return nullptr;
    }
    char msg[512];
    // The key is cut to 200 characters, and snprintf bounds the whole line to the buffer.
    std::snprintf(msg, sizeof msg, "role data: no %s line for %.200s (%s)\n",
                  pszKind ? pszKind : "?", key.c_str(), pszAsker ? pszAsker : "?");
    OutputDebugStringA(msg);
    return nullptr;
}

void IRoleData::ForgetToldMisses() {
    std::lock_guard lock(m_toldMutex);
    m_told.clear();
}

int IRoleData::GetAuctionScheduleAmount() {
    return GetRecordAmount(ROLETABLE_AUCTION_SCHEDULE);
}

// Checks the time's form, the day, the weekday and then the clock. When the record exists, out
// holds it even if the answer is false, so a caller can show entries that do not apply.
bool IRoleData::QueryAuctionSchedule(int nIndex, const SScheduleTime& when, CRoleRecord& out) {
    namespace AS = AuctionScheduleLayout;
    out = CRoleRecord(AS::SIZE);
    const CRoleRecord* pRecord = GetRecordByIndex(ROLETABLE_AUCTION_SCHEDULE, nIndex);
    if (pRecord == nullptr)
        return false;
    // Reading the last byte of a short record gives 0, and putting that 0 back grows the record to
    // full size without changing its existing bytes.
    out = *pRecord;
    // A shorter record reads as its 72 bytes with zeros behind.
    if (out.Size() < AS::SIZE)
        out.PutU8(AS::SIZE - 1, out.U8(AS::SIZE - 1));
    const std::string time = out.Text(AS::TIME, AS::TIME_SIZE);
    if (time.size() != 4 ||
        !std::all_of(time.begin(), time.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const std::string days = out.Text(AS::DAYS, AS::DAYS_SIZE);
    // The date is compared as text, so month and day need their leading zeros: month 3 is "03".
    if (days != "*") {
        char szDate[16];
        std::snprintf(szDate, sizeof szDate, "%04d%02d%02d", when.nYear, when.nMonth, when.nDay);
        if (days != szDate)
            return false;
    }
    // Bit n stands for weekday n and bit 0 is unused: Monday and Sunday together are 2 + 128 =
    // 130. With a mask set, a weekday outside 1 to 7 is refused before the shift.
    const std::uint32_t dwWeekDays = out.U32(AS::WEEKDAYS);
    if (dwWeekDays != 0 &&
        (when.nWeekDay < 1 || when.nWeekDay > 7 || (dwWeekDays & (1u << when.nWeekDay)) == 0))
        return false;
    // Both sides are hours x 100 + minutes. "1930" still applies at 19:29 (1930 > 1929) but no
    // longer at 19:30, as the comparison is strict.
    return std::stoi(time) > when.nHour * 100 + when.nMinute;
}

namespace {

// One store of tables. The mutex covers each lookup, not the use of the pointer it returns, so a
// reader on another thread can see a record change when it is set again.
class CRoleTables : public IRoleDataEx {
public:
    const CRoleRecord* GetRecord(int idTable, std::uint64_t key) override {
        std::lock_guard lock(m_mutex);
        Table* t = Find(idTable);
        if (!t)
            return nullptr;
        auto it = t->byKey.find(key);
        return it == t->byKey.end() ? nullptr : &t->records[it->second];
    }
    const CRoleRecord* GetRecordByName(int idTable, const char* pszName) override {
        if (!pszName)
            return nullptr;
        std::lock_guard lock(m_mutex);
        Table* t = Find(idTable);
        if (!t)
            return nullptr;
        auto it = t->byName.find(std::string_view(pszName));
        return it == t->byName.end() ? nullptr : &t->records[it->second];
    }
    int GetRecordAmount(int idTable) override {
        std::lock_guard lock(m_mutex);
        Table* t = Find(idTable);
        return t ? static_cast<int>(t->records.size()) : 0;
    }
    const CRoleRecord* GetRecordByIndex(int idTable, int nIndex) override {
        std::lock_guard lock(m_mutex);
        Table* t = Find(idTable);
        // The negative test must come before the cast, which would turn -1 into a huge index.
        if (!t || nIndex < 0 || static_cast<std::size_t>(nIndex) >= t->records.size())
            return nullptr;
        return &t->records[static_cast<std::size_t>(nIndex)];
    }
    int IsLocalMode() override {
        std::lock_guard lock(m_mutex);
        return m_local ? 1 : 0;
    }

    // Overwriting in place keeps the record's address and its index; only a new key appends. The
    // index is taken before the push, when the size equals the new record's position.
    void SetRecord(int idTable, std::uint64_t key, const CRoleRecord& record) override {
        std::lock_guard lock(m_mutex);
        Table& t = m_tables[idTable];
        auto it = t.byKey.find(key);
        if (it != t.byKey.end()) {
            t.records[it->second] = record;
            return;
        }
        t.byKey[key] = t.records.size();
        t.records.push_back(record);
    }
    void SetRecordByName(int idTable, const std::string& name, const CRoleRecord& record) override {
        std::lock_guard lock(m_mutex);
        Table& t = m_tables[idTable];
        auto it = t.byName.find(name);
        if (it != t.byName.end()) {
            t.records[it->second] = record;
            return;
        }
        t.byName[name] = t.records.size();
        t.records.push_back(record);
    }
    void SetLocalMode(bool local) override {
        std::lock_guard lock(m_mutex);
        m_local = local;
    }
    // Destroys the table's records, so pointers handed out from it end here too, while other
    // tables keep theirs.
    void ClearTable(int idTable) override {
        std::lock_guard lock(m_mutex);
        m_tables.erase(idTable);
    }
    void Clear() override {
        std::lock_guard lock(m_mutex);
        m_tables.clear();
        m_local = false;
        // Takes the told mutex while the table mutex is held. Code holding the told mutex must
        // therefore not call a lookup, or the two could deadlock.
        ForgetToldMisses();
        SetWorldMode(true);
    }

private:
    // Both maps hold positions in the one deque, so records set by key and by name share the index
    // order and the count. A record set by name is not found by key, nor the other way round.
    struct Table {
        std::deque<CRoleRecord> records; // deque: growing keeps earlier addresses
        // Hashed: roles and windows look records up many times a frame.
        std::unordered_map<std::uint64_t, std::size_t> byKey;
        // The transparent comparison lets a string_view be looked up without building a
        // std::string.
        std::map<std::string, std::size_t, std::less<>> byName; // found by a view, as drawn
    };
    Table* Find(int idTable) {
        auto it = m_tables.find(idTable);
        return it == m_tables.end() ? nullptr : &it->second;
    }

    std::mutex m_mutex;
    std::map<int, Table> m_tables;
    bool m_local = false;
};

std::mutex g_mutex; // making and destroying the tables
std::unique_ptr<CRoleTables> g_roleData;
std::unique_ptr<CRoleTables> g_roleDataEx;
// The same objects for the callers: roles ask for them many times a frame, so
// once they exist they are had without the lock.
std::atomic<CRoleTables*> g_currentData{nullptr};
std::atomic<CRoleTables*> g_currentDataEx{nullptr};

// The acquire load pairs with the release store below, so a thread that sees the pointer also sees
// the finished object. The owner is tested again under the lock because another thread may have
// made it meanwhile.
CRoleTables* Query(std::unique_ptr<CRoleTables>& owner, std::atomic<CRoleTables*>& current) {
    if (CRoleTables* tables = current.load(std::memory_order_acquire))
        return tables;
    std::lock_guard lock(g_mutex);
    if (!owner) {
        owner = std::make_unique<CRoleTables>();
        current.store(owner.get(), std::memory_order_release);
    }
    return owner.get();
}

} // namespace

IRoleData* RoleDataQuery() {
    return Query(g_roleData, g_currentData);
}

IRoleDataEx* RoleDataExQuery() {
    return Query(g_roleDataEx, g_currentDataEx);
}

// No caller may still use a store or record pointer at this point. The atomics are cleared first,
// so a new query waits for the lock and then makes a fresh store.
void RoleDataDestroy() {
    std::lock_guard lock(g_mutex);
    g_currentData.store(nullptr, std::memory_order_release);
    g_currentDataEx.store(nullptr, std::memory_order_release);
    g_roleData.reset();
    g_roleDataEx.reset();
}

std::string CalendarText(int nOperation, int nValue, const std::string& strInner) {
    if (nOperation == 114) {
        // Negative minutes count as 0 and whole days drop out: 1500 minutes is hour 25, shown as
        // "01:00".
        const int m = nValue < 0 ? 0 : nValue;
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", (m / 60) % 24, m % 60);
        return text;
    }
    const CRoleRecord* pWord = RoleDataExQuery()->GetRecord(
        ROLETABLE_CALENDAR,
        RoleKey(static_cast<std::uint32_t>(nOperation), static_cast<std::uint32_t>(nValue)));
    std::string word = pWord != nullptr
                           ? pWord->Text(CalendarLayout::WORD, CalendarLayout::WORD_SIZE)
                           : std::string();
    // These two operations ignore the inner text, even when the word is missing.
    if (nOperation == 115 || nOperation == 116)
        return word;
    if (word.empty())
        return strInner;
    return strInner.empty() ? word : word + " " + strInner;
}
