// Feeds arbitrary bytes to the ini reader as a file on disk: whatever the
// file holds, lookups stay inside their buffers and a found text value is
// terminated inside the caller's output.
#include "FuzzInput.h"
#include "foundation/BaseFunc.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

void CheckString(const char* path, const char* section, const char* key, std::size_t size) {
    std::string out(size, '\x7f');
    out[0] = '\0';
    if (IniGetString(path, section, key, out.data(), size, false) &&
        !std::memchr(out.data(), 0, size))
        __builtin_trap(); // a found value must end inside the output
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    const char* path = fuzzsupport::WriteTempInputFile("fuzz.ini", data, size);
    if (!path)
        return 0;

    static const char* const kSections[] = {"a", "Setup", "", "[x]"};
    static const char* const kKeys[] = {"K", "Type", "", "Key=1"};
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            CheckString(path, section, key, 1);
            CheckString(path, section, key, 8);
            CheckString(path, section, key, 2048);
            int n = 0;
            IniGetInt(path, section, key, &n, false);
        }
    }
    return 0;
}
