/*
 * Builds the flower request, either in its plain 15-byte form or with one string.
 */
#include "network/msg/MsgFlower.h"

bool CMsgFlower::Create(int nAction, std::uint32_t id, const char* pszText) {
    auto head = NewRecord<SMsgFlowerHead>(_MSG_FLOWER, FLOWER_PLAIN_SIZE);
    head.usAction = static_cast<std::uint16_t>(nAction);
    head.idTarget = id;
    // Only null picks the plain form; an empty text is still appended to the list.
    if (pszText == nullptr)
        return PutRecord(head);
    return PutListRecord(head, FLOWER_FIXED_SIZE, FLOWER_PLAIN_SIZE,
                         [&](CNetStringList& list) { return list.Append(pszText); });
}
