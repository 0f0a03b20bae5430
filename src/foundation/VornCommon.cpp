#include "foundation/VornCommon.h"

#include "foundation/BaseFunc.h"

#include <cstdint>
#include <cstring>

bool VornStrCopy(char* pszDest, const char* pszSrc, std::size_t nSize) {
    if (pszDest == nullptr || pszSrc == nullptr || nSize == 0)
        return false;
    // Callers pass 32-bit sizes; one that is negative as such (or larger than
    // any array) is a computed size gone wrong.
    if (nSize > static_cast<std::size_t>(INT32_MAX)) {
        ASSERT(false);
        return false;
    }
    std::size_t nLen = strnlen(pszSrc, nSize);
    if (nLen < nSize) {
        std::memmove(pszDest, pszSrc, nLen + 1);
        return true;
    }
    LogMsg("VornStrCopy Error;%s", pszSrc);
    std::memmove(pszDest, pszSrc, nSize - 1);
    pszDest[nSize - 1] = '\0';
    return true;
}
