#pragma once
// The ranking record (type 1151, both ways; 40 bytes from the client): pages
// of the flower and Phantling rankings and the hero's own line in them.
// What a received one does is in handling/HandleRanking.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t RANKING_LIST_OFFSET = 32;
// The record's actions: a page of a ranking, and the hero's own line in it.
constexpr int RANKACT_PAGE = 1;
constexpr int RANKACT_OWN = 2;
// The flag of requests sent from the rank query window.
constexpr int RANKFLAG_FROM_QUERY = 1;

#pragma pack(push, 1)
struct SMsgRanking {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t idRanking;
    std::uint8_t ucFlag; // 1 from the rank query window
    std::uint8_t ucReserved2[3];
    std::uint8_t ucPage;  // a request's page; the answer's first page value
    std::uint8_t ucPage2; // the answer's second page value
    std::uint8_t ucReserved3[14];
    std::uint8_t ucList[8]; // a request's empty list
};
#pragma pack(pop)
static_assert(sizeof(SMsgRanking) == 40);
static_assert(offsetof(SMsgRanking, idRanking) == 8);
static_assert(offsetof(SMsgRanking, ucFlag) == 12);
static_assert(offsetof(SMsgRanking, ucPage) == 16);
static_assert(offsetof(SMsgRanking, ucPage2) == 17);
static_assert(offsetof(SMsgRanking, ucList) == RANKING_LIST_OFFSET);

class CMsgRanking : public CNetListMsgAt<RANKING_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t idRanking, int nPage, int nFlag = 0);

    int GetAction() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetId() const { return GetReader().Get<std::uint32_t>(8); }
    int GetPage() const { return GetReader().Get<std::uint8_t>(16); }
    int GetPage2() const { return GetReader().Get<std::uint8_t>(17); }
};
