#pragma once
// Numbers read from settings files are untrusted: a value outside the range
// the program can work with is replaced, with one debug-log line naming the
// file, section and key, so that a hand-edited or damaged file never hangs,
// overflows or silently misleads the program.

// The value when it lies in [nMin, nMax]; otherwise nDefault and a log line.
int SettingOrDefault(const char* pszFile, const char* pszSection, const char* pszKey, int nValue,
                     int nDefault, int nMin, int nMax);
// The value when it lies in [nMin, nMax]; otherwise the nearer bound and a
// log line.
int SettingClamped(const char* pszFile, const char* pszSection, const char* pszKey, int nValue,
                   int nMin, int nMax);
