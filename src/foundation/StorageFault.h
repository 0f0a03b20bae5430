#pragma once
// Files the program cannot write (a full disk, a read-only folder): each
// failure is logged; the first of a run is also told to the player, once,
// by the shell (TakeStorageNotice), and the program goes on without the file.
//
// User-interface thread only.

// A write of the file failed with the error number (errno). The first fault
// of a run also goes to stderr, unless the caller has said it there itself.
void ReportStorageFault(const char* pszFile, int nError, bool bToStderr = true);
// True once after the first fault of the run: the player is to be told now.
bool TakeStorageNotice();
// Forgets the faults seen (tests).
void ResetStorageFaults();
