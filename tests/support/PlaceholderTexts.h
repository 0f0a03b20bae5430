#pragma once
// Data-set texts a test only needs to tell apart: each id shows as
// "text <id>". Header only: the programs that use it link the data set.
#include "dataset/GameDataSet.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace testsupport {

inline void PlaceholderTexts(std::span<const std::uint32_t> ids) {
    for (std::uint32_t id : ids)
        GameDataSetQuery()->SetStr(id, "text " + std::to_string(id));
}
inline void PlaceholderTexts(std::initializer_list<std::uint32_t> ids) {
    PlaceholderTexts(std::span<const std::uint32_t>(ids.begin(), ids.size()));
}

} // namespace testsupport
