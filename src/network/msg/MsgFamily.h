#pragma once
// The family record (type 1312, both ways): an action with an id and either
// lines of text or, for the list answers, fixed entries after a count. What
// a received one does is in handling/HandleRelation.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t FAMILY_LIST_OFFSET = 16;
// The list answers: a count at 16, entries from 20.
constexpr std::size_t FAMILY_ENTRY_OFFSET = 20;
constexpr std::size_t FAMILY_MEMBER_SIZE = 40;
constexpr std::size_t FAMILY_RECORD_SIZE = 36;
constexpr std::size_t FAMILY_NOTICE_SIZE = 52;

#pragma pack(push, 1)
struct SMsgFamilyHead {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t id;
    std::uint32_t dwReserved;
};
struct SMsgFamilyMember {
    char szName[32];
    std::uint32_t idRole;
    std::uint16_t usValue;
    std::uint8_t ucFlag;
    std::uint8_t ucReserved;
};
struct SMsgFamilyRecord {
    std::uint32_t idFamily;
    char szName[32];
};
#pragma pack(pop)
static_assert(sizeof(SMsgFamilyHead) == FAMILY_LIST_OFFSET);
static_assert(offsetof(SMsgFamilyHead, usAction) == 4);
static_assert(offsetof(SMsgFamilyHead, id) == 8);
static_assert(sizeof(SMsgFamilyMember) == FAMILY_MEMBER_SIZE);
static_assert(offsetof(SMsgFamilyMember, idRole) == 32);
static_assert(offsetof(SMsgFamilyMember, usValue) == 36);
static_assert(offsetof(SMsgFamilyMember, ucFlag) == 38);
static_assert(sizeof(SMsgFamilyRecord) == FAMILY_RECORD_SIZE);

class CMsgFamily : public CNetListMsgAt<FAMILY_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    bool Create(std::uint16_t usAction, std::uint32_t id);
    // False (nothing built) for a null text or one the list cannot carry.
    bool Create(std::uint16_t usAction, std::uint32_t id, const char* pszText);

    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    std::uint32_t GetId() const { return GetReader().Get<std::uint32_t>(8); }
    // The list answers' entry count, clamped to the entries lying wholly
    // inside the record (negative counts cannot occur: the field is unsigned).
    int GetMemberCount() const { return EntryCount(FAMILY_MEMBER_SIZE); }
    int GetFamilyCount() const { return EntryCount(FAMILY_RECORD_SIZE); }
    // Entry i with its name terminated; false past the clamped count.
    bool GetMember(int nIndex, SMsgFamilyMember& out) const;
    bool GetFamily(int nIndex, SMsgFamilyRecord& out) const;
    // Action 8: the notice block; false when the record is too short.
    bool GetNotice(unsigned char (&out)[FAMILY_NOTICE_SIZE]) const;
    // Action 28: the two values at 16 and 20.
    std::uint32_t GetValue16() const { return GetReader().Get<std::uint32_t>(16); }
    std::uint32_t GetValue20() const { return GetReader().Get<std::uint32_t>(20); }

private:
    int EntryCount(std::size_t entrySize) const;
};
