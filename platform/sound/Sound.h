#pragma once
// The sound journal: no sound is heard here. Whoever plays a sound (the role
// data library's sound operations) records the call, so tests can read which
// files were asked for, where and how.
#include <string>
#include <vector>

namespace plat::sound {

struct SoundCall {
    std::string file;
    bool positional = false; // played at a world point
    int x = 0, y = 0, range = 0;
    int loop = 0;
    int volume = 0;
    int flag = 0;
};

// Adds one call to the journal (thread-safe).
void Record(const SoundCall& call);
// Every call since the last Reset, in order.
std::vector<SoundCall> Calls();
// The calls that played this file, in order.
std::vector<SoundCall> Calls(const std::string& file);
void Reset();

} // namespace plat::sound
