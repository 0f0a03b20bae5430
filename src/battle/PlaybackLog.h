#pragma once
// The soft assertion of the playback code: logged under the module that
// raised it, and the play goes on. And the trace line of an effect the
// battle plays by itself, outside a command (the formation marks).
#include "foundation/BaseFunc.h"

inline void LogPlaybackAssert(const char* pszExpr, int nLine, const char* pszModule) {
    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, pszExpr, nLine,
           pszModule);
}

void TracePlayedEffect(const char* pszName);
