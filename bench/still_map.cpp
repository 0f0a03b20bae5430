// The brisel program as a person plays it, in a window: logged in on the
// demo server (as scripts/run.sh --window starts it) and standing on the
// demo square with nothing touched, how much of one core it takes. The
// frame loop keeps its 20 ms pace; a frame that draws what the screen
// already shows is neither drawn nor presented again.
//
// It needs a display and the program and demo server of the same build
// folder (build/<dir>/brisel, build/<dir>/tests/peer/brisel_demo_server);
// the optimised build is the one a person plays:
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/rel/bench/bench_still_map
//
// Counter: core_percent, the program's processor time (user and system)
// over the still period as a share of one core. The frame loop's pace is
// the game's own (one frame each 20 ms): the benchmark changes nothing of
// it, and a frame the screen already shows still runs all of its steps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path BuildDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program started in `dir` with its stdout in `out` (a file).
pid_t Start(const fs::path& dir, const std::vector<std::string>& args, const fs::path& out) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits (a guard of 60 s, not a measure) until the file holds the text
// (any text when it is empty).
bool WaitForText(const fs::path& file, const std::string& text, pid_t pid) {
    for (const auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;) {
        const std::string now = ReadAll(file);
        if (!now.empty() && now.find(text) != std::string::npos)
            return true;
        if (waitpid(pid, nullptr, WNOHANG) != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

double CpuSeconds(pid_t pid) {
    std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    unsigned long utime = 0, stime = 0;
    if (close == std::string::npos ||
        std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu",
                    &utime, &stime) != 2)
        return 0;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Stop(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

void BM_StillMapInAWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    const fs::path build = BuildDir();
    const fs::path repo = BRISEL_REPO_DIR;
    constexpr double kSettleSeconds = 5.0;
    const double stillSeconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        const fs::path dir =
            fs::temp_directory_path() / ("brisel_still_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(repo / "data" / "demo" / "run", dir, fs::copy_options::recursive);
        const pid_t server = Start(dir,
                                   {(build / "tests" / "peer" / "brisel_demo_server").string(),
                                    "--world", (repo / "data" / "demo" / "world.ini").string(),
                                    "--port-file", (dir / "port").string(), "--stay"},
                                   dir / "server.log");
        pid_t client = -1;
        bool ok = WaitForText(dir / "port", "", server) && !ReadAll(dir / "port").empty();
        if (ok) {
            std::string port = ReadAll(dir / "port");
            port.erase(port.find_last_not_of("\r\n") + 1);
            std::string list = ReadAll(repo / "data" / "demo" / "server.dat.in");
            list.replace(list.find("@PORT@"), 6, port);
            std::ofstream(dir / "server.dat") << list;
            client = Start(
                dir,
                {(build / "brisel").string(), "--window", "vornstart", "demo", "demo-pass", "Demo"},
                dir / "client.log");
            ok = WaitForText(dir / "client.log", "state 1010\n", client);
        }
        if (!ok) {
            Stop(client);
            Stop(server);
            state.SkipWithError("the client did not enter the demo map");
            return;
        }
        // The offers that come by themselves a few seconds after entry
        // come and stay; then nothing moves but what the square animates.
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        const double cpuBefore = CpuSeconds(client);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(stillSeconds));
        const double cpuAfter = CpuSeconds(client);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["core_percent"] = 100.0 * (cpuAfter - cpuBefore) / wall;
        Stop(client);
        Stop(server);
        fs::remove_all(dir);
    }
}
BENCHMARK(BM_StillMapInAWindow)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
