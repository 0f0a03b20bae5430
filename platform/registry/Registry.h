#pragma once
// The system registry as a small file-backed store: one ini-style file in the
// user's configuration folder ($XDG_CONFIG_HOME/brisel/registry.ini, else
// ~/.config/brisel/registry.ini). Keys are sections named by their full path
// ("HKEY_LOCAL_MACHINE\Software\..."), compared without regard to case; a key
// comes into being when it is created, a value when it is set. Every write
// rewrites the file through a temporary file and a rename, so a failed write
// leaves the previous contents whole.
#include <cstdint>
#include <filesystem>

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = std::uint32_t;
using LSTATUS = long;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003});

constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_WRITE_FAULT = 29;
constexpr LSTATUS ERROR_READ_FAULT = 30;
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
constexpr LSTATUS ERROR_MORE_DATA = 234;

constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creates the key (and the keys on its path) when missing and opens it with
// full access.
LSTATUS RegCreateKeyA(HKEY hKey, const char* lpSubKey, HKEY* phkResult);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LSTATUS RegOpenKeyExA(HKEY hKey, const char* lpSubKey, std::uint32_t ulOptions, REGSAM samDesired,
                      HKEY* phkResult);
// Sets a value (a null or empty name is the key's default value). The key
// must be open with KEY_SET_VALUE. ERROR_WRITE_FAULT when the store cannot be
// written.
LSTATUS RegSetValueExA(HKEY hKey, const char* lpValueName, std::uint32_t reserved,
                       std::uint32_t dwType, const unsigned char* lpData, std::uint32_t cbData);
// Reads a value. With a null data pointer only the type and size are given;
// a buffer too small gives ERROR_MORE_DATA and the size needed.
LSTATUS RegQueryValueExA(HKEY hKey, const char* lpValueName, std::uint32_t* lpReserved,
                         std::uint32_t* lpType, unsigned char* lpData, std::uint32_t* lpcbData);
LSTATUS RegCloseKey(HKEY hKey);

namespace plat::registry {

// Points the store at another file (tests use a temporary folder); an empty
// path restores the configuration-folder default.
void SetStoreFile(const std::filesystem::path& file);
std::filesystem::path StoreFile();

// The largest value and the largest store file accepted.
constexpr std::uint32_t kMaxValueSize = 64 * 1024;
constexpr std::uintmax_t kMaxStoreFileSize = 4 * 1024 * 1024;

} // namespace plat::registry
