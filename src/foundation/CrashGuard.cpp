#include "foundation/CrashGuard.h"

#include "foundation/ErrorReport.h"
#include "http/HttpPost.h"
#include "process/ProcessInfo.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <pthread.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// How long the fatal-signal handler may take before the process is ended
// anyway (it may block on a lock the faulting code held).
constexpr unsigned kFatalReportSeconds = 10;
constexpr std::size_t kAltStackSize = 256 * 1024;

// Collects return addresses. out[0] is the return address into the caller of
// the function that calls CaptureFrames, skipping `skip` further frames.
// Neither may be inlined, or the frame count would be off.
__attribute__((noinline)) int CaptureFrames(void** out, int max, int skip) {
    void* raw[_EXCEPTION_POINTERS::kMaxFrames + 8];
    int n = backtrace(raw, static_cast<int>(sizeof raw / sizeof raw[0]));
    // The walk may begin inside a wrapper of backtrace (the sanitizers have
    // one): find the return address into our caller and start behind it.
    void* intoCaller = __builtin_return_address(0);
    int first = 2 + skip;
    for (int i = 0; i < n; ++i) {
        if (raw[i] == intoCaller) {
            first = i + 1 + skip;
            break;
        }
    }
    int count = 0;
    for (int i = first; i < n && count < max; ++i)
        out[count++] = raw[i];
    asm volatile("" ::: "memory"); // keeps the call out of tail position
    return count;
}

// The frames of the fault record `ep`; without one, the stack as CaptureFrames
// takes it for the function this is inlined into, in `local`. Always inlined,
// so that it adds no frame of its own to that stack.
__attribute__((always_inline)) inline int FramesOf(const _EXCEPTION_POINTERS* ep, void** local,
                                                   int skip, void* const*& frames) {
    if (ep) {
        frames = ep->frames;
        return ep->frameCount;
    }
    frames = local;
    return CaptureFrames(local, _EXCEPTION_POINTERS::kMaxFrames, skip);
}

// Appends with snprintf semantics, never past `size` bytes.
void AppendFormat(char* buf, std::size_t size, const char* fmt, ...) BRISEL_PRINTF(3, 4);
void AppendFormat(char* buf, std::size_t size, const char* fmt, ...) {
    std::size_t len = std::strlen(buf);
    if (len + 1 >= size)
        return;
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buf + len, size - len, fmt, args);
    va_end(args);
    if (n < 0)
        buf[len] = '\0';
}

// Appends `src` to the text in `dst` as far as the whole stays within `max`
// bytes (terminator not counted), never splitting a double-byte character.
void AppendMbcsBounded(char* dst, const char* src, std::size_t max) {
    const std::size_t len = std::strlen(dst);
    const std::size_t n = DbcsFitLength(src, std::strlen(src), len < max ? max - len : 0);
    std::memcpy(dst + len, src, n);
    dst[len + n] = '\0';
}

// Writes one entry per frame for entries 0..depth. Returns the entries written.
int FormatFrames(void* const* frames, int count, int depth, char* buf, std::size_t size) {
    buf[0] = '\0';
    std::uintptr_t lastBase = 0;
    bool haveModule = false;
    int written = 0;
    for (int i = 0; i <= depth && i < count; ++i) {
        auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        if (!address)
            break;
        char name[MODULE_NAME_SIZE];
        std::uintptr_t base = 0;
        if (FindModuleOfAddress(frames[i], name, &base)) {
            auto* offset = reinterpret_cast<void*>(address - base);
            if (haveModule && base == lastBase)
                AppendFormat(buf, size, "(%p:%i) ", offset, i);
            else
                AppendFormat(buf, size, "(%s %p:%i) ", name, offset, i);
            lastBase = base;
            haveModule = true;
        } else {
            AppendFormat(buf, size, "(%s %p:%i) ", "unknown",
                         reinterpret_cast<void*>(address - lastBase), i);
        }
        ++written;
    }
    return written;
}

// The combined report text: the stack text, then the guard's text and a line
// feed, within STACK_TEXT_SIZE bytes.
void BuildCatchText(char (&out)[STACK_TEXT_SIZE], void* const* frames, int count, const char* fmt,
                    va_list args) {
    char guard[STACK_TEXT_SIZE];
    int n = std::vsnprintf(guard, sizeof guard - 1, fmt, args); // room left for the line feed
    if (n < 0)
        guard[0] = '\0';
    std::size_t len = std::strlen(guard);
    guard[len] = '\n';
    guard[len + 1] = '\0';

    FormatFrames(frames, count, CATCH_STACK_DEPTH, out, sizeof out);
    AppendMbcsBounded(out, guard, sizeof out - 1);
}

void BuildCatchTextOf(char (&out)[STACK_TEXT_SIZE], void* const* frames, int count, const char* fmt,
                      ...) {
    va_list args;
    va_start(args, fmt);
    BuildCatchText(out, frames, count, fmt, args);
    va_end(args);
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "signal";
    }
}

void* FaultAddress(const siginfo_t* info, void* context) {
    auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    if (uc)
        return reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    if (uc)
        return reinterpret_cast<void*>(uc->uc_mcontext.pc);
#endif
    return info ? info->si_addr : nullptr;
}

[[noreturn]] void DieBySignal(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

// Preformatted in static storage: the handler may run on a small stack.
_EXCEPTION_POINTERS g_fatalRecord;
char g_fatalText[STACK_TEXT_SIZE];
std::atomic<bool> g_fatalEntered{false};

void FatalText(const char* fmt, ...) BRISEL_PRINTF(1, 2);
void FatalText(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    BuildCatchText(g_fatalText, g_fatalRecord.frames, g_fatalRecord.frameCount, fmt, args);
    va_end(args);
}

void FatalSignalHandler(int sig, siginfo_t* info, void* context) {
    if (g_fatalEntered.exchange(true)) {
        // Another thread is reporting; it ends the process.
        for (;;)
            pause();
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGALRM, &dfl, nullptr);
    alarm(kFatalReportSeconds);

    // The walk begins at the faulting instruction: drop the frames of this
    // handler and of the signal trampoline when the unwinder shows them.
    _EXCEPTION_POINTERS& record = g_fatalRecord;
    record.code = sig;
    record.address = FaultAddress(info, context);
    void* raw[_EXCEPTION_POINTERS::kMaxFrames];
    int n = backtrace(raw, _EXCEPTION_POINTERS::kMaxFrames);
    int start = -1;
    for (int i = 0; i < n; ++i) {
        if (raw[i] == record.address) {
            start = i;
            break;
        }
    }
    record.frameCount = 0;
    if (start < 0) {
        // No unwind through the trampoline: the fault first, then what lies
        // beyond this handler and the trampoline.
        record.frames[record.frameCount++] = record.address;
        start = 2;
    }
    for (int i = start; i < n && record.frameCount < _EXCEPTION_POINTERS::kMaxFrames; ++i)
        record.frames[record.frameCount++] = raw[i];

    FatalText("CATCH: *** %s %d {FatalSignal %s} crash! ***", __FILE__, __LINE__, SignalName(sig));
    LogMsg("%s", g_fatalText);
    SendErrorReportNow(g_fatalText);
    DieBySignal(sig);
}

alignas(16) char g_altStack[kAltStackSize];

} // namespace

__attribute__((noinline)) _EXCEPTION_POINTERS CaptureFaultRecord(int code) {
    _EXCEPTION_POINTERS record;
    record.code = code;
    record.frameCount = CaptureFrames(record.frames, _EXCEPTION_POINTERS::kMaxFrames, 0);
    record.address = record.frameCount > 0 ? record.frames[0] : nullptr;
    return record;
}

bool FindModuleOfAddress(const void* address, char* name, std::uintptr_t* base) {
    return plat::process::FindModule(address, name, MODULE_NAME_SIZE, base);
}

__attribute__((noinline)) const char* StackWalkText(int depth, char* buf, std::size_t size,
                                                    const _EXCEPTION_POINTERS* ep) {
    if (depth < 0 || !buf || size == 0)
        return nullptr;
    buf[0] = '\0';
    void* local[_EXCEPTION_POINTERS::kMaxFrames];
    void* const* frames = local;
    const int count = FramesOf(ep, local, 0, frames);
    int written = FormatFrames(frames, count, depth, buf, size);
    return written > 0 ? buf : nullptr;
}

__attribute__((noinline)) void* StackWalkAddress(int depth, const _EXCEPTION_POINTERS* ep) {
    if (depth < 0 || depth >= _EXCEPTION_POINTERS::kMaxFrames)
        return nullptr;
    if (ep)
        return depth < ep->frameCount ? ep->frames[depth] : nullptr;
    void* local[_EXCEPTION_POINTERS::kMaxFrames];
    int count = CaptureFrames(local, _EXCEPTION_POINTERS::kMaxFrames, 0);
    void* result = depth < count ? local[depth] : nullptr;
    return result;
}

namespace {

// Logs the catch line; the error report carries `report` in place of the
// logged text when one is given. Called only by the two LogCatch forms, so
// one frame is skipped to start the stack text at their caller.
__attribute__((noinline)) int LogCatchV(const _EXCEPTION_POINTERS* ep, const char* report,
                                        const char* fmt, va_list args) {
    void* local[_EXCEPTION_POINTERS::kMaxFrames];
    void* const* frames = local;
    const int count = FramesOf(ep, local, 1, frames);
    char text[STACK_TEXT_SIZE];
    BuildCatchText(text, frames, count, fmt ? fmt : "", args);
    LogMsg("%s", text);
    if (report)
        BuildCatchTextOf(text, frames, count, "%s", report);
    return UploadErrorReport(text);
}

} // namespace

__attribute__((noinline)) int LogCatch(const _EXCEPTION_POINTERS* ep, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int result = LogCatchV(ep, nullptr, fmt, args);
    va_end(args);
    asm volatile("" ::: "memory"); // keeps the call out of tail position
    return result;
}

__attribute__((noinline)) int LogCatchWithReport(const _EXCEPTION_POINTERS* ep, const char* report,
                                                 const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int result = LogCatchV(ep, report ? report : "", fmt, args);
    va_end(args);
    asm volatile("" ::: "memory");
    return result;
}

CSeTranslator::~CSeTranslator() {
    if (!m_installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &m_previous[i], nullptr);
}

void CSeTranslator::InstallSeTranslator() {
    if (m_installed)
        return;
    // Load what the handler uses now, not for the first time inside a fault.
    void* warm[4];
    backtrace(warm, 4);
    plat::http::Init();

    stack_t altStack{};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = sizeof g_altStack;
    sigaltstack(&altStack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = FatalSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kFatalSignals)
        sigaddset(&action.sa_mask, sig);
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &action, &m_previous[i]);
    m_installed = true;
}

int _purecall() {
    char stack[STACK_TEXT_SIZE];
    const char* text = StackWalkText(CATCH_STACK_DEPTH, stack, sizeof stack);
    LogMsg("Error:_purecall [%s]", text ? text : "");
    return 0;
}

// Every pure slot of the program's abstract classes lands here. The runtime's
// own handler would end the program without a word in the debug log.
extern "C" void __cxa_pure_virtual() {
    _purecall();
    std::abort();
}

void HexDumpAppend(const unsigned char* bytes, int count, char* text, std::size_t size) {
    if (!bytes || !text || size == 0 || count <= 0)
        return;
    if (count > HEX_DUMP_MAX_BYTES)
        count = HEX_DUMP_MAX_BYTES;
    std::size_t len = strnlen(text, size);
    if (len >= size)
        return; // not a terminated text: leave it alone
    for (int i = 0; i < count; ++i) {
        char entry[4];
        int n = std::snprintf(entry, sizeof entry, "%x ", bytes[i]);
        if (len + static_cast<std::size_t>(n) + 1 > size)
            break;
        std::memcpy(text + len, entry, static_cast<std::size_t>(n) + 1);
        len += static_cast<std::size_t>(n);
    }
}

int HexDumpToLog(const unsigned char* bytes, int count) {
    char text[HEX_DUMP_MAX_BYTES * 3 + 1] = "";
    HexDumpAppend(bytes, count, text, sizeof text);
    return LogMsg("%s", text);
}
