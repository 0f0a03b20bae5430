/*
 * Answers the room test for capped lists, logging each refusal with the list's name and cap.
 */
#include "foundation/ListBound.h"

#include "foundation/BaseFunc.h"

bool ListHasRoom(std::size_t nSize, std::size_t nCap, const char* pszList) {
    if (nSize < nCap)
        return true;
    LogMsg("%s: full at %zu entries; the server's further entries are dropped",
           pszList != nullptr ? pszList : "list", nCap);
    return false;
}
