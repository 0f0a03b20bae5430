// Compiled into every test program that uses the shared test support: the
// stand-ins' journals (trace/Journal.h) record from the start of the program,
// as the tests that read them expect. The program itself never records; a
// test that measures what the program costs switches recording off for its
// own span (plat::ScopedRecording).
#include "trace/Journal.h"

namespace {

[[maybe_unused]] const bool g_bRecording = [] {
    plat::SetRecordingAll(true);
    return true;
}();

} // namespace
