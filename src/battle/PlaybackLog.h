#pragma once
// The soft assertion of the playback code: logged under the module that
// raised it, and the play goes on.
#include "foundation/BaseFunc.h"

inline void LogPlaybackAssert(const char* pszExpr, int nLine, const char* pszModule) {
    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, pszExpr, nLine,
           pszModule);
}
