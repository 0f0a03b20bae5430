#pragma once
// Amounts as the trade and social windows show them: the decimal number with
// the data set's thousands separators (ConvertText's mode 2: one comma for 4
// to 6 characters, two for 7 or more; a sign counts as a character).
#include <cstdint>
#include <string>

namespace amounttext {

std::string Unsigned(std::uint64_t u64);
std::string Signed(std::int64_t i64);

} // namespace amounttext
