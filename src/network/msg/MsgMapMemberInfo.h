#pragma once
// The map-member detail record (type 1172): the zoom map asks for the name
// of a marked role; the server answers with entries of an id and a name
// (handling/HandleMapMembers.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t MAPMEMBERINFO_NAME_SIZE = 32;

#pragma pack(push, 1)
struct SMsgMapMemberInfoHead {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucCount;
    std::uint16_t usPad;
};
struct SMapMemberInfoEntry {
    std::uint32_t id;
    std::uint16_t usValue1;
    std::uint16_t usValue2;
    char szName[MAPMEMBERINFO_NAME_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(SMsgMapMemberInfoHead) == 8);
static_assert(offsetof(SMsgMapMemberInfoHead, ucCount) == 5);
static_assert(sizeof(SMapMemberInfoEntry) == 40);
static_assert(offsetof(SMapMemberInfoEntry, szName) == 8);

class CMsgMapMemberInfo : public CNetMsg {
public:
    using CNetMsg::Create;
    // A request for the role's details (one entry holding the id), 48 bytes.
    bool Create(int nKind, std::uint32_t idRole);

    int GetKind() const {
        return GetReader().Get<std::uint8_t>(offsetof(SMsgMapMemberInfoHead, ucKind));
    }
    // The entry count, at most the entries the record holds.
    int GetEntryCount() const;
    bool IsCountCut() const;
    // The entry's id and name (copied bounded and terminated).
    bool GetEntry(int nIndex, std::uint32_t& id, char* pszName, std::size_t nSize) const;
};
