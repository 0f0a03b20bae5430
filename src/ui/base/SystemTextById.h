#pragma once
// Red system hint lines, the way the windows report a refusal: a line of
// the program's, a data-set text as it stands, or a data-set text with
// values in it.
#include "ui/base/UiBaseShared.h"

#include <cstddef>
#include <cstdint>

void ShowSystemLine(const char* pszLine);
void ShowSystemTextById(std::uint32_t idText);
// The values are arguments only, never the format; at most N - 1 bytes.
template <std::size_t N = 256, class... A>
void ShowSystemTextFormatted(std::uint32_t idText, const A&... args) {
    ShowSystemLine(uibase::Formatted<N>(idText, args...).c_str());
}
