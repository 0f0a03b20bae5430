#pragma once
// What every fuzz target does around each input.
//
// The stand-ins for drawing, role views, 3D objects and sound keep a journal
// of what they were asked. An input that leaves entries behind has allocated
// more than it freed, and libFuzzer, which checks every input for leaks that
// way, gives up its leak detection after a thousand such inputs. A
// CFuzzInputScope at the top of LLVMFuzzerTestOneInput empties every journal
// when the input is done, so that an input frees what it allocated.
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Empties the journals of every recording stand-in.
void ClearStandInJournals();

// The path of one temporary file named `pszName` in a folder of its own
// (made on the first call, removed with the file at exit), for targets that
// feed their input to a reader of files; each input rewrites it. The trace
// goes nowhere, so the fuzzer's output stays clean.
const char* TempInputFile(const char* pszName);

// Writes the input to TempInputFile(pszName) and returns its path; null when
// the file cannot be written, and the input is then skipped.
const char* WriteTempInputFile(const char* pszName, const std::uint8_t* data, std::size_t size);

class CFuzzInputScope {
public:
    CFuzzInputScope() = default;
    ~CFuzzInputScope() { ClearStandInJournals(); }
    CFuzzInputScope(const CFuzzInputScope&) = delete;
    CFuzzInputScope& operator=(const CFuzzInputScope&) = delete;
};

} // namespace fuzzsupport
