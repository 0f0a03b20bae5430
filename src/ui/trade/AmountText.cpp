/*
 * Prints 64-bit amounts in decimal and lets ConvertText group the digits in place; the 64-byte
 * buffer leaves room for the added separators.
 */
#include "ui/trade/AmountText.h"

#include "foundation/GlobalFunc.h"

#include <cinttypes>
#include <cstdio>

namespace amounttext {

std::string Unsigned(std::uint64_t u64) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%" PRIu64, u64);
    ConvertText(sz, 2);
    return sz;
}

std::string Signed(std::int64_t i64) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%" PRId64, i64);
    ConvertText(sz, 2);
    return sz;
}

} // namespace amounttext
