/*
 * Serves registry-style calls from a text file that is read again on each key or value operation,
 * so no parsed contents outlive a call. An open or value call takes the one mutex, turns its
 * handle into a full key path, loads the file into a Store and works on that copy. Changes reach
 * the disk when Save writes the whole Store back before the lock is released. Between calls only
 * the chosen file path, the table of open handles and the handle counter remain in memory.
 * Functions whose names end in Locked rely on the caller holding the mutex.
 */
#include "registry/Registry.h"

#include "text/CodePage.h"

#include "trace/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxKeyPath = 1024;
constexpr std::size_t kMaxValueName = 16383;
constexpr char kHex[] = "0123456789ABCDEF";

// One decoded value: name and data are the plain bytes, and the percent and hex forms exist only
// in the file. The data may hold zero bytes, so its length comes from size().
struct Value {
    std::string name;
    std::uint32_t type = REG_NONE;
    std::string data;
};

// A line of the file the store does not understand is kept as it stands, so
// a write never loses what another version of the program put there.
struct Line {
    // Selects which field counts: text when true, value when false. Searches must test it first,
    // because a raw line has an empty value name and would otherwise match a lookup of the default
    // value.
    bool raw = false;
    std::string text;
    Value value;
};

// The path is kept decoded and starts with a root name. The lines stay in file order, which Save
// preserves.
struct Section {
    std::string path;
    std::vector<Line> lines;
};

struct Store {
    // Lines before the first accepted section header, kept as text even when they look like
    // values, since they belong to no key.
    std::vector<std::string> preamble;
    std::vector<Section> sections;
};

// What a handle stands for. It holds a path rather than a pointer to a Section, because each Store
// is gone when its call returns.
struct OpenKey {
    std::string path;
    REGSAM access;
};

// Guards the three variables below and is held across a whole load, change and save, so two
// threads cannot overwrite each other's updates.
std::mutex g_mutex;
fs::path g_storeFile;
std::map<std::uintptr_t, OpenKey> g_open;
// Raised before use, so the first handle is 0x2001. Closing a handle does not lower it, so a
// closed number is not handed straight out again.
std::uintptr_t g_lastHandle = 0x2000;

void Trace(const std::string& text) {
    OutputDebugStringA(("registry: " + text + "\n").c_str());
}

// Names go into the file percent-encoded, so no name can end a line, open a
// section or take the place of the '=' of a value line.
std::string Encode(const std::string& name, bool keepBackslash) {
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive, so c >> 4 below stays a valid index
    // into kHex.
    for (unsigned char c : name) {
        // The range test comes before strchr, which would also match a zero byte against the
        // string's terminator. "a=b" becomes "a%3Db" and a space becomes "%20". Section paths keep
        // their backslashes; value names have them encoded.
        bool plain =
            c > 0x20 && c < 0x7F && !std::strchr("%=[];@\"", c) && (keepBackslash || c != '\\');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes Encode, and gives nothing when a percent sign lacks two hex digits, so the caller can
// keep the line raw. For "%4" the test 0 + 2 >= 2 stops it before reading past the end.
std::optional<std::string> Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        int hi = HexDigit(text[i + 1]);
        int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// The default value has an empty name and is written as "@". A value really named "@" is encoded
// as "%40", so the two stay distinct.
std::string EncodeValueName(const std::string& name) {
    return name.empty() ? "@" : Encode(name, false);
}

// Writes the decimal type, a colon and two hex digits per byte: type 4 with bytes 01 00 00 00
// gives "4:01000000".
std::string EncodeData(const Value& v) {
    std::string out = std::to_string(v.type) + ":";
    for (unsigned char c : v.data) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

std::optional<Value> ParseValueLine(const std::string& line) {
    // The first '=' is the separator, since Encode leaves none in a name. Nothing before it is
    // refused because an empty name is written as "@".
    std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0)
        return std::nullopt;
    Value v;
    std::string name = line.substr(0, eq);
    if (name != "@") {
        auto decoded = Decode(name);
        if (!decoded)
            return std::nullopt;
        v.name = *decoded;
    }
    std::string rest = line.substr(eq + 1);
    std::size_t colon = rest.find(':');
    // Ten digits are enough for the largest 32-bit type, 4294967295; the check after the loop
    // refuses larger ten-digit numbers.
    if (colon == std::string::npos || colon == 0 || colon > 10)
        return std::nullopt;
    unsigned long type = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return std::nullopt;
        type = type * 10 + static_cast<unsigned long>(rest[i] - '0');
    }
    if (type > 0xFFFFFFFFul)
        return std::nullopt;
    v.type = static_cast<std::uint32_t>(type);
    std::string hex = rest.substr(colon + 1);
    // Two digits make a byte, so an odd count is malformed. The size limit is the one
    // RegSetValueExA applies.
    if (hex.size() % 2 != 0 || hex.size() / 2 > plat::registry::kMaxValueSize)
        return std::nullopt;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]);
        int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        v.data += static_cast<char>(hi * 16 + lo);
    }
    return v;
}

// A relative XDG_CONFIG_HOME is passed over in favour of HOME. With neither usable, the file is
// looked for in the current directory.
fs::path DefaultStoreFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/')
        return fs::path(xdg) / "brisel" / "registry.ini";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".config" / "brisel" / "registry.ini";
    return fs::path("registry.ini");
}

fs::path StoreFileLocked() {
    return g_storeFile.empty() ? DefaultStoreFile() : g_storeFile;
}

// Reads the store. A missing file is an empty store; a file that exists but
// cannot be read, or is larger than the store accepts, fails the call, so that
// no write replaces contents that were never read.
bool Load(Store& store) {
    const fs::path file = StoreFileLocked();
    std::error_code ec;
    // A plain "not there" leaves ec clear and returns true with an empty store; a failed check
    // sets ec and returns false.
    if (!fs::exists(file, ec))
        return !ec;
    auto size = fs::file_size(file, ec);
    if (ec || size > plat::registry::kMaxStoreFileSize) {
        Trace("store file " + file.string() + " is unreadable or too large");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Trace("cannot open store file " + file.string());
        return false;
    }
    std::string line;
    // Points into store.sections, which may move its elements when it grows, so it is set again
    // after each push_back.
    Section* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            auto path = Decode(line.substr(1, line.size() - 2));
            if (path && !path->empty()) {
                store.sections.push_back(Section{*path, {}});
                current = &store.sections.back();
                continue;
            }
        }
        Line l;
        // Without the ';' test a comment such as ";a=1:00" would parse as a value named ";a".
        // Blank lines, comments and lines that fail to parse become raw lines.
        auto v = current && !line.empty() && line[0] != ';' ? ParseValueLine(line) : std::nullopt;
        if (v) {
            l.value = std::move(*v);
        } else {
            l.raw = true;
            l.text = line;
        }
        if (current)
            current->lines.push_back(std::move(l));
        else
            store.preamble.push_back(line);
    }
    // Reaching the end of the file does not set bad(). A real read error must fail here, or the
    // next Save would write back only the part that was read.
    if (in.bad()) {
        Trace("read error in store file " + file.string());
        return false;
    }
    return true;
}

bool Save(const Store& store) {
    const fs::path file = StoreFileLocked();
    std::error_code ec;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Trace("cannot create folder " + file.parent_path().string());
        return false;
    }
    std::ostringstream text;
    for (const auto& l : store.preamble)
        text << l << '\n';
    for (const auto& s : store.sections) {
        text << '[' << Encode(s.path, true) << "]\n";
        for (const auto& l : s.lines) {
            if (l.raw)
                text << l.text << '\n';
            else
                text << EncodeValueName(l.value.name) << '=' << EncodeData(l.value) << '\n';
        }
    }
    const std::string body = text.str();
    fs::path tmp = file;
    // The temporary file sits beside the target so the rename stays within one file system, and
    // the process id keeps two processes from sharing it.
    tmp += ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        Trace("cannot write store file " + tmp.string());
        return false;
    }
    bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    // The call stands before "&& ok" so that it runs even after an earlier failure; the same order
    // on the next line ensures the file is closed.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0)
        ok = false;
    if (!ok) {
        Trace("cannot write store file " + file.string());
        fs::remove(tmp, ec);
    }
    return ok;
}

// Gives the first part of the path for a predefined root, or null for other handles, which must
// then be found in g_open.
const char* RootName(HKEY hKey) {
    if (hKey == HKEY_CLASSES_ROOT)
        return "HKEY_CLASSES_ROOT";
    if (hKey == HKEY_CURRENT_USER)
        return "HKEY_CURRENT_USER";
    if (hKey == HKEY_LOCAL_MACHINE)
        return "HKEY_LOCAL_MACHINE";
    if (hKey == HKEY_USERS)
        return "HKEY_USERS";
    return nullptr;
}

// Roots need no opening and carry full access. The entry is returned as a copy, so it does not
// depend on the table afterwards.
std::optional<OpenKey> ResolveLocked(HKEY hKey) {
    if (const char* root = RootName(hKey))
        return OpenKey{root, KEY_ALL_ACCESS};
    auto it = g_open.find(reinterpret_cast<std::uintptr_t>(hKey));
    if (it == g_open.end())
        return std::nullopt;
    return it->second;
}

// The full path of a sub key below a parent, with empty parts dropped.
std::optional<std::string> JoinPath(const std::string& parent, const char* subKey) {
    std::string path = parent;
    std::string part;
    // Appends the collected part with its separator, skipping empty ones: "\A\\B\" under
    // HKEY_CURRENT_USER gives "HKEY_CURRENT_USER\A\B". A null or empty sub-key gives the parent
    // itself.
    auto flush = [&] {
        if (!part.empty())
            path += "\\" + part;
        part.clear();
    };
    for (const char* p = subKey ? subKey : ""; *p; ++p) {
        if (*p == '\\')
            flush();
        else
            part += *p;
    }
    flush();
    if (path.size() > kMaxKeyPath)
        return std::nullopt;
    return path;
}

// JoinPath puts a backslash before each part it adds, so a path without one is a bare root.
bool IsRootPath(const std::string& path) {
    return path.find('\\') == std::string::npos;
}

bool KeyExists(const Store& store, const std::string& path) {
    if (IsRootPath(path))
        return true;
    for (const auto& s : store.sections) {
        if (plat::text::EqualsNoCase(s.path, path))
            return true;
        // A deeper section implies its parents: "HKEY_USERS\A\B" makes "HKEY_USERS\A" exist.
        // Requiring a backslash right after the prefix keeps "HKEY_USERS\AB" from counting, and
        // the size test keeps that index in range.
        if (s.path.size() > path.size() && s.path[path.size()] == '\\' &&
            plat::text::EqualsNoCase(s.path.substr(0, path.size()), path))
            return true;
    }
    return false;
}

// May return null for a key that KeyExists accepts, namely a root or a parent implied by a deeper
// section. The pointer is good only until a section is added to the store.
Section* FindSection(Store& store, const std::string& path) {
    for (auto& s : store.sections) {
        if (plat::text::EqualsNoCase(s.path, path))
            return &s;
    }
    return nullptr;
}

HKEY NewHandleLocked(const std::string& path, REGSAM access) {
    std::uintptr_t key = ++g_lastHandle;
    g_open[key] = OpenKey{path, access};
    return reinterpret_cast<HKEY>(key);
}

// The full path of a sub-key of an open key, with the store loaded; any
// failure is the status to return.
LSTATUS SubKeyLocked(HKEY hKey, const char* subKey, std::string& path, Store& store) {
    auto parent = ResolveLocked(hKey);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    auto joined = JoinPath(parent->path, subKey);
    if (!joined)
        return ERROR_INVALID_PARAMETER;
    if (!Load(store))
        return ERROR_READ_FAULT;
    path = std::move(*joined);
    return ERROR_SUCCESS;
}

// The path of an open key that allows the access, with the store loaded;
// any failure is the status to return.
LSTATUS ValueKeyLocked(HKEY hKey, REGSAM access, std::string& path, Store& store) {
    auto key = ResolveLocked(hKey);
    if (!key)
        return ERROR_INVALID_HANDLE;
    // Callers pass a single access bit. A handle opened with KEY_READ (0x20019) passes for
    // KEY_QUERY_VALUE (0x0001) but is denied KEY_SET_VALUE (0x0002).
    if (!(key->access & access))
        return ERROR_ACCESS_DENIED;
    if (!Load(store))
        return ERROR_READ_FAULT;
    path = key->path;
    return ERROR_SUCCESS;
}

// Opens a sub-key (a missing one is made when bCreate, else not found) and
// hands out a handle with the access.
LSTATUS OpenSubKey(HKEY hKey, const char* lpSubKey, bool bCreate, REGSAM access, HKEY* phkResult) {
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(g_mutex);
    std::string path;
    Store store;
    if (LSTATUS status = SubKeyLocked(hKey, lpSubKey, path, store); status != ERROR_SUCCESS)
        return status;
    if (!KeyExists(store, path)) {
        if (!bCreate)
            return ERROR_FILE_NOT_FOUND;
        // One section for the full path is enough, as KeyExists infers the parents from it. The
        // handle is made only after the save succeeds, so a failed create leaves no entry in
        // g_open.
        store.sections.push_back(Section{path, {}});
        if (!Save(store))
            return ERROR_WRITE_FAULT;
    }
    *phkResult = NewHandleLocked(path, access);
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegCreateKeyA(HKEY hKey, const char* lpSubKey, HKEY* phkResult) {
    return OpenSubKey(hKey, lpSubKey, true, KEY_ALL_ACCESS, phkResult);
}

LSTATUS RegOpenKeyExA(HKEY hKey, const char* lpSubKey, std::uint32_t, REGSAM samDesired,
                      HKEY* phkResult) {
    return OpenSubKey(hKey, lpSubKey, false, samDesired, phkResult);
}

LSTATUS RegSetValueExA(HKEY hKey, const char* lpValueName, std::uint32_t, std::uint32_t dwType,
                       const unsigned char* lpData, std::uint32_t cbData) {
    // Null data with a zero count is allowed and stores an empty value.
    if ((!lpData && cbData > 0) || cbData > plat::registry::kMaxValueSize)
        return ERROR_INVALID_PARAMETER;
    std::string name = lpValueName ? lpValueName : "";
    if (name.size() > kMaxValueName)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(g_mutex);
    std::string path;
    Store store;
    if (LSTATUS status = ValueKeyLocked(hKey, KEY_SET_VALUE, path, store); status != ERROR_SUCCESS)
        return status;
    Section* s = FindSection(store, path);
    // The key can be open without a section of its own, as with a root or an implied parent, so
    // its first value adds one.
    if (!s) {
        store.sections.push_back(Section{path, {}});
        s = &store.sections.back();
    }
    Value v{name, dwType, {}};
    if (lpData)
        v.data.assign(reinterpret_cast<const char*>(lpData), cbData);
    bool replaced = false;
    for (auto& l : s->lines) {
        if (!l.raw && plat::text::EqualsNoCase(l.value.name, name)) {
            // The value keeps its place among the lines but takes the new spelling of the name,
            // along with the new type and data.
            l.value = v;
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        Line l;
        l.value = std::move(v);
        s->lines.push_back(std::move(l));
    }
    return Save(store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LSTATUS RegQueryValueExA(HKEY hKey, const char* lpValueName, std::uint32_t*, std::uint32_t* lpType,
                         unsigned char* lpData, std::uint32_t* lpcbData) {
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    std::string name = lpValueName ? lpValueName : "";
    std::lock_guard lock(g_mutex);
    std::string path;
    Store store;
    if (LSTATUS status = ValueKeyLocked(hKey, KEY_QUERY_VALUE, path, store);
        status != ERROR_SUCCESS)
        return status;
    Section* s = FindSection(store, path);
    if (!s)
        return ERROR_FILE_NOT_FOUND;
    for (const auto& l : s->lines) {
        if (l.raw || !plat::text::EqualsNoCase(l.value.name, name))
            continue;
        const auto size = static_cast<std::uint32_t>(l.value.data.size());
        if (lpType)
            *lpType = l.value.type;
        LSTATUS status = ERROR_SUCCESS;
        if (lpData) {
            // The caller's capacity is read here, before the size overwrites it below. A 4-byte
            // value with a capacity of 2 copies nothing, returns ERROR_MORE_DATA and sets the
            // count to 4; the type is filled in too.
            if (*lpcbData < size)
                status = ERROR_MORE_DATA;
            else
                std::memcpy(lpData, l.value.data.data(), size);
        }
        if (lpcbData)
            *lpcbData = size;
        return status;
    }
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegCloseKey(HKEY hKey) {
    // Roots are not in g_open, so closing one succeeds and changes nothing. Closing another handle
    // a second time gives ERROR_INVALID_HANDLE.
    if (RootName(hKey))
        return ERROR_SUCCESS;
    std::lock_guard lock(g_mutex);
    return g_open.erase(reinterpret_cast<std::uintptr_t>(hKey)) ? ERROR_SUCCESS
                                                                : ERROR_INVALID_HANDLE;
}

namespace plat::registry {

// Handles already open stay valid and apply their paths to the new file, which is first read by
// the next call that loads the store.
void SetStoreFile(const std::filesystem::path& file) {
    std::lock_guard lock(g_mutex);
    g_storeFile = file;
}

std::filesystem::path StoreFile() {
    std::lock_guard lock(g_mutex);
    return StoreFileLocked();
}

} // namespace plat::registry
