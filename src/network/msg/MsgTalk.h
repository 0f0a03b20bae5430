#pragma once
// The talk record (type 1004): one line of text between players, and the
// server's texts that travel on channels of their own. This holds the client's
// side of building a line; the processing of received lines comes with the
// chat windows.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Longest names, words and emotion a talk line carries (bytes).
constexpr std::size_t TALK_NAME_MAX = 31;
constexpr std::size_t TALK_WORDS_MAX = 255;
constexpr std::size_t TALK_EMOTION_MAX = 31;
// The string list (sender, receiver, emotion, words) starts at 24; the record
// is 27 bytes plus the list.
constexpr std::size_t TALK_LIST_OFFSET = 24;
constexpr std::size_t TALK_LIST_CAPACITY = 997;
constexpr std::size_t TALK_FIXED_EXTRA = 3;
// The data word of a line that the repeated-talk guard reports.
constexpr std::uint32_t TALK_DATA_REPORTED = 1000001;

#pragma pack(push, 1)
struct SMsgTalkHead {
    SNetMsgHeader head;
    std::uint32_t dwColor;   // 0xRRGGBB
    std::uint16_t usChannel; // talk channel
    std::uint16_t usStyle;
    std::uint32_t dwTime;     // hour x 100 + minute of the sender's clock
    std::uint32_t dwLookCode; // look + sex x 1000 + face x 10000 of the sender
    std::uint32_t dwData;
};
#pragma pack(pop)
static_assert(sizeof(SMsgTalkHead) == TALK_LIST_OFFSET);
static_assert(offsetof(SMsgTalkHead, dwColor) == 4);
static_assert(offsetof(SMsgTalkHead, usChannel) == 8);
static_assert(offsetof(SMsgTalkHead, usStyle) == 10);
static_assert(offsetof(SMsgTalkHead, dwTime) == 12);
static_assert(offsetof(SMsgTalkHead, dwLookCode) == 16);
static_assert(offsetof(SMsgTalkHead, dwData) == 20);
static_assert(TALK_LIST_OFFSET + TALK_LIST_CAPACITY + TALK_FIXED_EXTRA == MAX_NETMSG_SIZE);

class CMsgTalk : public CNetListMsgAt<TALK_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    // Builds a line: false (nothing built) for a missing or over-long sender
    // or receiver, missing or over-long words, or an over-long emotion (null
    // is none). The time is the local clock's.
    bool Create(const char* pszSpeaker, const char* pszReceiver, const char* pszWords,
                const char* pszEmotion, std::uint32_t dwColor, std::uint16_t usChannel,
                std::uint16_t usStyle, std::uint32_t dwData, std::uint32_t dwLookCode = 0);

    // A received line's fixed part (fields past its size read as 0).
    SMsgTalkHead Head() const {
        SMsgTalkHead head{};
        GetReader().ReadBytes(0, &head, sizeof head);
        return head;
    }
    std::uint16_t GetChannel() const { return GetReader().Get<std::uint16_t>(8); }
    std::uint32_t GetColor() const { return GetReader().Get<std::uint32_t>(4); }
    std::uint32_t GetData() const { return GetReader().Get<std::uint32_t>(20); }
    // GetString(i): 0 sender, 1 receiver, 2 emotion, 3 words. Names are read
    // into 32 bytes, emotion and words into 256; a string that does not fit
    // is empty.
};

constexpr int TALK_STRING_SENDER = 0;
constexpr int TALK_STRING_RECEIVER = 1;
constexpr int TALK_STRING_EMOTION = 2;
constexpr int TALK_STRING_WORDS = 3;
// Channels whose lines are the login and registration answers.
constexpr std::uint16_t TALK_CHANNEL_REGISTER = 2100;
constexpr std::uint16_t TALK_CHANNEL_LOGIN = 2101;
