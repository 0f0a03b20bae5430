/*
 * Builds brewing requests in two forms: a bare one of fixed size, and one whose value and source
 * pairs follow the head as text lines.
 */
#include "network/msg/MsgBrew.h"

#include <cstdio>

namespace {
constexpr std::uint16_t BREW_SIZE_BARE = 20;
// With lines: the fixed part, three reserved bytes and the list.
constexpr std::uint16_t BREW_SIZE_FIXED = 19;
} // namespace

bool CMsgBrew::Create(int nAction, std::uint32_t id) {
    auto rec = NewRecord<SMsgBrewHead>(_MSG_BREW, BREW_SIZE_BARE);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.id = id;
    return PutRecord(rec);
}

bool CMsgBrew::Create(int nAction, std::uint32_t id, std::uint32_t idProduct,
                      const std::vector<std::uint32_t>& values,
                      const std::vector<std::uint32_t>& sources) {
    // Equal lengths matter because the loop below indexes both lists by the size of the first. Two
    // empty lists pass and add no lines.
    if (id == 0 || idProduct == 0 || values.size() != sources.size())
        return false;
    auto rec = NewRecord<SMsgBrewHead>(_MSG_BREW);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.id = id;
    rec.dwValue = idProduct;
    return PutListRecord(rec, BREW_LIST_OFFSET, BREW_SIZE_FIXED, [&](CNetStringList& list) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Two ten-digit numbers, a space and the terminator need 22 bytes.
            char szPair[24];
            std::snprintf(szPair, sizeof szPair, "%u %u", values[i], sources[i]);
            if (!list.Append(szPair))
                return false;
        }
        return true;
    });
}
