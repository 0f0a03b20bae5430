/*
 * Writes one registry value by creating the key, reopening it for writing and setting the data.
 */
#include "foundation/regwrite/RegWrite.h"

#include "registry/Registry.h"

bool RegWriteValue(const char* pszSubKey, const char* pszValueName, const void* pData,
                   std::uint32_t dwSize, std::uint32_t dwType) {
    if (!pszSubKey || !*pszSubKey)
        return false;
    HKEY hKey = nullptr;
    // A failure here isn't reported, since the open below decides. The handle is closed at once
    // because hKey is reused.
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, pszSubKey, &hKey) == ERROR_SUCCESS)
        RegCloseKey(hKey);
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, pszSubKey, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return false;
    const LSTATUS status = RegSetValueExA(hKey, pszValueName, 0, dwType,
                                          static_cast<const unsigned char*>(pData), dwSize);
    RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}
