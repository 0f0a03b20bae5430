#include "network/msg/MsgName.h"

namespace {
// A request's size: the fixed part, two reserved bytes and the list.
constexpr std::uint16_t NAME_SIZE_FIXED = 15;
} // namespace

bool CMsgName::Create(std::uint8_t ucAction, const char* pszText, std::uint32_t idTarget) {
    auto rec = NewRecord<SMsgNameHead>(_MSG_NAME);
    rec.idTarget = idTarget;
    rec.ucAction = ucAction;
    // Without a text the list is empty: its count byte makes the size 16.
    return PutListRecord(rec, NAME_LIST_OFFSET, NAME_SIZE_FIXED, [&](CNetStringList& list) {
        return pszText == nullptr || list.Append(pszText);
    });
}
