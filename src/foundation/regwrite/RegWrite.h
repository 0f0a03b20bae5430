#pragma once
// Writing one registry value in a single call. It stands on the registry
// stand-in, so it is a library of its own beside the foundation.
#include <cstdint>

// Writes one value under HKEY_LOCAL_MACHINE\sub key, creating the key. False
// for a null or empty sub key or when the key cannot be opened or the value
// cannot be written.
bool RegWriteValue(const char* pszSubKey, const char* pszValueName, const void* pData,
                   std::uint32_t dwSize, std::uint32_t dwType);
