#pragma once
// The two NPC conversation records: the task dialog (type 2032) and the
// script dialog (type 3001). They share their head up to offset 20; the
// script dialog carries two reward values there before its string list.
// The client sends one to answer the dialog that is open; the server's ones
// bring the dialog's lines (handling/HandleTaskDialog.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The action of an answer.
constexpr int TASKDIALOG_ANSWER = 101;

#pragma pack(push, 1)
struct SMsgTaskDialogHead {
    SNetMsgHeader head;
    std::uint32_t dwValue; // value A at 4 (16 bits when received), B at 6
    std::uint8_t ucAction;
    std::uint8_t ucPad[3];
    std::uint16_t usLineId;
    std::uint8_t ucOption; // the line value; the chosen option in an answer
    std::uint8_t ucPad2[5];
};
#pragma pack(pop)
static_assert(sizeof(SMsgTaskDialogHead) == 20);
static_assert(offsetof(SMsgTaskDialogHead, dwValue) == 4);
static_assert(offsetof(SMsgTaskDialogHead, ucAction) == 8);
static_assert(offsetof(SMsgTaskDialogHead, usLineId) == 12);
static_assert(offsetof(SMsgTaskDialogHead, ucOption) == 14);

// Offsets of the string list, and the fixed byte that the size counts beyond
// the list: 23 + list for 2032, 31 + list for 3001.
constexpr std::size_t TASKDIALOG_LIST_OFFSET = 20;
constexpr std::size_t LUATASK_LIST_OFFSET = 28;
constexpr std::size_t TASKDIALOG_BASE_SIZE = 23;
constexpr std::size_t LUATASK_BASE_SIZE = 31;

// Shared building of both records.
class CMsgTaskDialogBase : public CNetListMsg {
public:
    using CNetMsg::Create;
    // The option goes to 14, the value to 4 (32 bits), the action to 8, the
    // text (null: none) into the string list. False (nothing built) when the
    // text does not fit the list.
    bool Create(int nOption, const char* pszText, std::uint32_t dwValue, int nAction);

    int GetAction() const { return GetReader().Get<std::uint8_t>(8); }
    int GetValueA() const { return GetReader().Get<std::uint16_t>(4); }
    int GetValueB() const { return GetReader().Get<std::uint16_t>(6); }
    std::uint16_t GetLineId() const { return GetReader().Get<std::uint16_t>(12); }
    std::uint8_t GetLineValue() const { return GetReader().Get<std::uint8_t>(14); }
    // The script dialog's reward values (at 20 and 24); 0 for the task
    // dialog's records, whose list starts there.
    std::uint32_t GetReward(int nIndex) const;
    int GetStringCount() const;
    bool GetString(int nIndex, char* out, std::size_t size) const;

protected:
    CMsgTaskDialogBase(std::uint16_t usType, std::size_t nListOffset, std::size_t nBaseSize)
        : m_usType(usType), m_nListOffset(nListOffset), m_nBaseSize(nBaseSize) {}

private:
    std::uint16_t m_usType;
    std::size_t m_nListOffset;
    std::size_t m_nBaseSize;
};

class CMsgTaskDialog : public CMsgTaskDialogBase {
public:
    CMsgTaskDialog()
        : CMsgTaskDialogBase(_MSG_TASKDIALOG, TASKDIALOG_LIST_OFFSET, TASKDIALOG_BASE_SIZE) {}
};
