/*
 * Builds a bulletin request: a nine-byte head followed directly by a string list.
 */
#include "network/msg/MsgBulletin.h"

bool CMsgBulletin::Create(int nPage, int nAction, int nParam, const char* pszText) {
    auto rec = NewRecord<SMsgBulletinHead>(_MSG_BULLETIN);
    rec.usPage = static_cast<std::uint16_t>(nPage);
    rec.usParam = static_cast<std::uint16_t>(nParam);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    // A null text appends nothing and still succeeds; an empty one is appended.
    return PutListRecord(
        rec, BULLETIN_LIST_OFFSET, BULLETIN_LIST_OFFSET,
        [&](CNetStringList& list) { return pszText == nullptr || list.Append(pszText); });
}
