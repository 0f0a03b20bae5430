/*
 * Logs each failed write and keeps two flags, one for a fault having been seen and one for a
 * notice still waiting to be taken.
 */
#include "foundation/StorageFault.h"

#include "foundation/BaseFunc.h"

#include <cstdio>
#include <cstring>

namespace {

bool g_bFaultSeen = false;
bool g_bNoticePending = false;

} // namespace

void ReportStorageFault(const char* pszFile, int nError, bool bToStderr) {
    const char* pszName = pszFile != nullptr ? pszFile : "";
    LogMsg("%s cannot be written (%s); what it would hold is not kept.", pszName,
           std::strerror(nError));
    // Later faults end here, logged only.
    if (g_bFaultSeen)
        return;
    g_bFaultSeen = true;
    g_bNoticePending = true;
    // The debug log may sit on the same full disk.
    if (bToStderr)
        std::fprintf(stderr, "brisel: %s cannot be written (%s); what it would hold is not kept\n",
                     pszName, std::strerror(nError));
}

bool TakeStorageNotice() {
    const bool bPending = g_bNoticePending;
    // g_bFaultSeen stays set, so a later fault cannot raise the notice again before
    // ResetStorageFaults.
    g_bNoticePending = false;
    return bPending;
}

void ResetStorageFaults() {
    g_bFaultSeen = false;
    g_bNoticePending = false;
}
