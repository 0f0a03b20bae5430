#pragma once
// The pieces every crash guard of the program shares: the fault record, the
// stack text, LogCatch, the fatal-signal handler (the translator holder), the
// pure-call handler and hexadecimal dumps for the log.
//
// A crash guard on this system catches C++ exceptions and the fault records
// that code throws on purpose, logs its CATCH line with a stack text, starts an
// error report and lets the program go on. Hardware faults (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL) cannot be resumed safely here: the fatal-signal handler logs
// the crash line with its stack text, posts the report on the faulting thread
// and then ends the process with the signal's default action.
#include "foundation/BaseFunc.h"

#include <cstddef>
#include <cstdint>
#include <cxxabi.h>
#include <signal.h>
#include <utility>

// Size of the texts the guards make (stack text, guard text, combined text).
constexpr std::size_t STACK_TEXT_SIZE = 4096;
// Size of a module name in a stack text.
constexpr std::size_t MODULE_NAME_SIZE = 260;
// Depth the guards walk: entries 0 to 6, seven in all.
constexpr int CATCH_STACK_DEPTH = 6;
// Bytes of a message that a hexadecimal dump shows at most.
constexpr int HEX_DUMP_MAX_BYTES = 256;

// A fault record: what a fault handler learned about a fault (the signal or
// the raiser's code, the faulting instruction) and the return addresses from
// the fault outward, frames[0] being the faulting instruction. Guards take it
// by its own catch clause and report it with its own CATCH text.
struct _EXCEPTION_POINTERS {
    static constexpr int kMaxFrames = 64;
    int code = 0;
    void* address = nullptr;
    void* frames[kMaxFrames] = {};
    int frameCount = 0;
};

// Makes a fault record for the caller: the faulting instruction is the return
// address into the caller, the frames are the caller's call chain.
_EXCEPTION_POINTERS CaptureFaultRecord(int code);

// The loaded module that holds `address`: its file name (at most
// MODULE_NAME_SIZE bytes with the terminator) and its base address.
bool FindModuleOfAddress(const void* address, char* name, std::uintptr_t* base);

// Describes the return addresses on the stack, one entry per frame, entries 0
// up to and including `depth`: "(%s %p:%i) " with the module's file name, the
// offset into the module and the index when the module differs from the
// previous entry's, "(%p:%i) " when it is the same, "(unknown %p:%i) " when no
// module holds the address. With a fault record the walk starts at the
// faulting instruction, without one at the return address into the caller.
// The text is cut to fit `size` bytes. Returns `buf` when at least one entry
// was written, else null (also for a negative depth or no buffer).
const char* StackWalkText(int depth, char* buf, std::size_t size,
                          const _EXCEPTION_POINTERS* ep = nullptr);
// The return address the walk reaches at entry `depth`, or null when the
// stack is shallower.
void* StackWalkAddress(int depth, const _EXCEPTION_POINTERS* ep = nullptr);

// Every guard's report: formats the guard's text, puts a stack text (depth 6,
// for the fault record or else for the caller) in front of it, writes the
// whole to the debug log and hands it to UploadErrorReport, whose result it
// returns.
int LogCatch(const _EXCEPTION_POINTERS* ep, const char* fmt, ...) BRISEL_PRINTF(2, 3);
// LogCatch for a guard text that holds bytes which must stay on this machine
// (a received record's payload): the debug log gets the stack text and the
// formatted guard text as LogCatch writes them, the error report the same
// stack text followed by `report` alone.
int LogCatchWithReport(const _EXCEPTION_POINTERS* ep, const char* report, const char* fmt, ...)
    BRISEL_PRINTF(3, 4);

// Runs `fn` inside a crash guard named `name` (class and function, e.g.
// "COrlentApp::Run"). A fault record is reported with
// "CATCH: *** %s %d {name} crash! ***", any other exception with
// "CATCH(...): *** %s %d {name} crash! %s***" and the stack text of the
// guard. Returns true when `fn` returned normally. Thread cancellation is
// never swallowed. Guards with texts of another shape write their own
// try/catch around LogCatch and StackWalkText.
template <class Fn> bool CrashGuard(const char* file, int line, const char* name, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const _EXCEPTION_POINTERS& ep) {
        LogCatch(&ep, "CATCH: *** %s %d {%s} crash! ***", file, line, name);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        char stack[STACK_TEXT_SIZE];
        const char* text = StackWalkText(CATCH_STACK_DEPTH, stack, sizeof stack);
        LogCatch(nullptr, "CATCH(...): *** %s %d {%s} crash! %s***", file, line, name,
                 text ? text : "");
    }
    return false;
}

#define CRASH_GUARD(name, ...) ::CrashGuard(__FILE__, __LINE__, name, __VA_ARGS__)

// The translator holder of the application. InstallSeTranslator installs the
// fatal-signal handler for SIGSEGV, SIGBUS, SIGFPE and SIGILL (process-wide)
// with an alternate signal stack for the calling thread, so that a stack
// overflow on that thread is reported too, and keeps the handlers that were
// installed before; the holder's destruction puts those back.
//
// The handler writes "CATCH: *** %s %d {FatalSignal %s} crash! ***" (this
// file, the line, the signal name) behind the stack text of the fault to the
// debug log, posts the error report on the faulting thread (within the four
// reports of the run), and re-raises the signal with its default action.
// Limits: writing the log and posting the report allocate and take locks, so
// a fault inside the allocator or the loader may block the handler; an alarm
// set when the handler starts ends the process after a few seconds in that
// case. A second fault inside the handler ends the process at once.
class CSeTranslator {
public:
    CSeTranslator() = default;
    ~CSeTranslator();
    CSeTranslator(const CSeTranslator&) = delete;
    CSeTranslator& operator=(const CSeTranslator&) = delete;

    void InstallSeTranslator();
    bool IsInstalled() const { return m_installed; }

private:
    static constexpr int kSignalCount = 4;
    struct sigaction m_previous[kSignalCount] = {};
    bool m_installed = false;
};

// The pure-call handler: writes "Error:_purecall [%s]" with a stack text of
// depth 6 to the debug log and returns 0. A call of a pure virtual function
// goes through it and then aborts the program: on this system the caller
// cannot go on with a result from a function that does not exist.
int _purecall();

// Appends "%x " for each of the first min(count, 256) bytes to the text held
// in `text` (`size` bytes). An entry that does not fit whole is left out.
void HexDumpAppend(const unsigned char* bytes, int count, char* text, std::size_t size);
// Writes such a dump as one debug-log line; returns LogMsg's result.
int HexDumpToLog(const unsigned char* bytes, int count);
