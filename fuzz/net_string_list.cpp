// Arbitrary bytes taken as a received string-list area: every count and length
// must be checked against the area, and every string read back must be
// terminated inside its destination.
#include "FuzzInput.h"
#include "foundation/NetStringList.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    if (size == 0 || size > 1024)
        return 0;
    // exact-size heap area, so a read past it is caught by the address checker
    std::vector<std::uint8_t> area(size);
    CNetStringList list;
    list.Bind(area.data(), static_cast<std::uint32_t>(size));
    std::memcpy(area.data(), data, size);

    int count = list.GetCount();
    int used = list.GetSize();
    if (used < 1 || used > static_cast<int>(size))
        std::abort();
    for (int i = -1; i <= count; ++i) {
        char small[4];
        char large[256];
        bool okSmall = list.GetString(i, small, sizeof small);
        bool okLarge = list.GetString(i, large, sizeof large);
        if (okSmall &&
            (!okLarge || std::strlen(small) >= sizeof small || std::strcmp(small, large) != 0))
            std::abort();
        if (okLarge && std::strlen(large) >= sizeof large)
            std::abort();
    }
    // appending behind whatever arrived never writes past the area
    if (list.Append("x") && list.GetSize() > static_cast<int>(size))
        std::abort();
    return 0;
}
