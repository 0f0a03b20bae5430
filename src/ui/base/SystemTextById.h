#pragma once
// A data-set text as a red system hint line, the way the windows report a
// refusal.
#include <cstdint>

void ShowSystemTextById(std::uint32_t idText);
