#pragma once
// Saving a file whole or not at all: the text goes to "<file>.tmp<pid>" in
// the same folder, is flushed, and is renamed over the file; on any failure
// the temporary file goes and the old file stays as it was. A save killed
// mid-way leaves its temporary file behind: the first save or read of the
// file in a later run removes those of processes no longer running.
#include <string>

namespace plat::profile {

// False, with the error number (errno) in nError, when the file could not
// be replaced. The temporary file is opened through the opener of
// SetFileOpener (Profile.h) when one is set.
bool SaveFileAtomically(const std::string& path, const std::string& text, int& nError);

// Removes the leftover temporary files of the file ("<file>.tmp<pid>" whose
// process is gone), once per file and process; later calls for the same
// file do nothing. Each removal writes a trace line.
void RemoveLeftoverTemps(const std::string& path);

} // namespace plat::profile
