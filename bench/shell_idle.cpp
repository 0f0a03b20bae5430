// The brisel program as a person starts it, headless: how long until the
// login window is shown, and how much of one core it takes while it idles at
// the login screen. The program is found beside the build folder's bench
// folder (build/<dir>/brisel).
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path ProgramPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "brisel";
}

// A headless client in a fresh folder, its stdout on a pipe.
class CClient {
public:
    CClient() {
        m_dir = fs::temp_directory_path() / ("brisel_bench_" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string program = ProgramPath().string();
        m_pid = fork();
        if (m_pid == 0) {
            if (chdir(m_dir.c_str()) != 0)
                _exit(126);
            dup2(fds[1], 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            unsetenv("DISPLAY");
            execl(program.c_str(), program.c_str(), "vornstart", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_out = fds[0];
    }
    ~CClient() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            close(m_out);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // Reads stdout until the line appears; false when the program ends first.
    bool WaitFor(const std::string& line) {
        char buf[256];
        for (;;) {
            const ssize_t n = read(m_out, buf, sizeof buf);
            if (n <= 0)
                return false;
            m_text.append(buf, static_cast<std::size_t>(n));
            if (m_text.find(line) != std::string::npos)
                return true;
        }
    }
    // CPU seconds the program has used so far (user + system).
    double CpuSeconds() const {
        FILE* f = std::fopen(("/proc/" + std::to_string(m_pid) + "/stat").c_str(), "r");
        if (!f)
            return 0;
        unsigned long utime = 0, stime = 0;
        // Fields 14 and 15 follow the command name in parentheses.
        char line[1024] = {};
        const bool ok = std::fgets(line, sizeof line, f) != nullptr;
        std::fclose(f);
        const char* p = ok ? std::strrchr(line, ')') : nullptr;
        if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                              &stime) != 2)
            return 0;
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    // Ends the run and returns the program's whole CPU time from getrusage.
    double StopAndCpuSeconds() {
        kill(m_pid, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(m_pid, &status, 0, &usage);
        m_pid = -1;
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

private:
    fs::path m_dir;
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_text;
};

void BM_StartupToLoginWindow(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        CClient client;
        if (!client.WaitFor("show 129 CDlgLogin\n")) {
            state.SkipWithError("the login window was never shown");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_StartupToLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdleAtLoginScreen(benchmark::State& state) {
    constexpr double kIdleSeconds = 3.0;
    for (auto _ : state) {
        CClient client;
        if (!client.WaitFor("show 129 CDlgLogin\n")) {
            state.SkipWithError("the login window was never shown");
            return;
        }
        const double cpuAtLogin = client.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
        const double cpuTotal = client.StopAndCpuSeconds();
        state.counters["core_percent"] = 100.0 * (cpuTotal - cpuAtLogin) / kIdleSeconds;
    }
}
BENCHMARK(BM_IdleAtLoginScreen)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
