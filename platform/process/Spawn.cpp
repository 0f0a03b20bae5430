/*
 * Builds a C argument array, spawns the program with this process's environment and leaves the
 * wait for its exit to a detached thread.
 */
#include "process/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace plat::process {

pid_t SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty())
        return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, which stay alive until the spawn call has returned.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    // A name with a folder is taken as written; a bare name goes through PATH.
    const bool hasFolder = argv[0].find('/') != std::string::npos;
    const int rc = hasFolder
                       ? ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ)
                       : ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0)
        return -1;
    // The thread copies the pid because this function returns first; a wait interrupted by a
    // signal is repeated.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return pid;
}

} // namespace plat::process
