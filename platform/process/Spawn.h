#pragma once
// Starting another program as an argument vector: the first element is the
// program (a path, or a name looked up in PATH), the rest are its arguments,
// each passed as it is. No shell sees them, so spaces, quotes and other
// characters in a path or a text mean nothing special.
#include <string>
#include <sys/types.h>
#include <vector>

namespace plat::process {

// Starts the program and returns at once; a reaper thread collects its exit
// so no zombie stays behind. Returns the child's process id, or -1 when it
// could not be started (an empty vector, a missing program).
pid_t SpawnDetached(const std::vector<std::string>& argv);

} // namespace plat::process
