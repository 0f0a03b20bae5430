/*
 * Tests a setting against an inclusive range and logs each replacement; the two entry points
 * differ only in the value they fall back to.
 */
#include "foundation/SettingRange.h"

#include "foundation/BaseFunc.h"

namespace {

void LogRefused(const char* pszFile, const char* pszSection, const char* pszKey, int nValue,
                int nMin, int nMax, int nUsed) {
    LogMsg("Setting [%s] %s=%d in %s is outside %d to %d; %d is used", pszSection ? pszSection : "",
           pszKey ? pszKey : "", nValue, pszFile ? pszFile : "", nMin, nMax, nUsed);
}

} // namespace

int SettingOrDefault(const char* pszFile, const char* pszSection, const char* pszKey, int nValue,
                     int nDefault, int nMin, int nMax) {
    if (nValue >= nMin && nValue <= nMax)
        return nValue;
    LogRefused(pszFile, pszSection, pszKey, nValue, nMin, nMax, nDefault);
    // Returned without a range test of its own, so the caller must pass a usable default.
    return nDefault;
}

int SettingClamped(const char* pszFile, const char* pszSection, const char* pszKey, int nValue,
                   int nMin, int nMax) {
    if (nValue >= nMin && nValue <= nMax)
        return nValue;
    // Only values outside get here: with 1 to 10, 0 gives 1 and 99 gives 10.
    const int nUsed = nValue < nMin ? nMin : nMax;
    LogRefused(pszFile, pszSection, pszKey, nValue, nMin, nMax, nUsed);
    return nUsed;
}
