#pragma once
// The bulletin record (type 1111, both ways, 9 + list size bytes): the
// client asks for a page of the bulletin board or for a note; the server
// answers a page with three strings per entry. What a received one does is
// in handling/HandleBulletin.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int BULLETIN_ACTION_QUERY_LIST = 2;
constexpr int BULLETIN_ACTION_LIST = 3; // the server's answer
constexpr int BULLETIN_ACTION_QUERY_NOTE = 4;
constexpr int BULLETIN_LIST_OFFSET = 9;
constexpr int BULLETIN_LIST_CAPACITY = 1015;

#pragma pack(push, 1)
struct SMsgBulletinHead {
    SNetMsgHeader head;
    std::uint16_t usPage;  // the list position of a list request; 0 for a note
    std::uint16_t usParam; // given with both requests
    std::uint8_t ucAction;
};
#pragma pack(pop)
static_assert(sizeof(SMsgBulletinHead) == BULLETIN_LIST_OFFSET);
static_assert(offsetof(SMsgBulletinHead, usParam) == 6);
static_assert(offsetof(SMsgBulletinHead, ucAction) == 8);

class CMsgBulletin : public CNetListMsgAt<BULLETIN_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    // The text (null: none) is the list's only string; false when it does
    // not fit.
    bool Create(int nPage, int nAction, int nParam, const char* pszText);

    int GetPage() const { return GetReader().Get<std::uint16_t>(4); }
    int GetParam() const { return GetReader().Get<std::uint16_t>(6); }
    int GetAction() const { return GetReader().Get<std::uint8_t>(8); }
};
