#pragma once
// The exam record (type 1163): the hero's requests of the single-question
// exam (codes 1 to 4) and of the question-list exam (codes 6 to 9). The
// replies come in the same record, a question's texts in its string list;
// what a received one does is in handling/HandleExam.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The size of every request.
constexpr std::uint16_t PHANTLINGSCORE_REQUEST_SIZE = 39;
// A reply's texts start here.
constexpr std::size_t PHANTLINGSCORE_LIST_OFFSET = 33;

// Request codes.
enum : int {
    EXAMCODE_START = 1,
    EXAMCODE_NEXT = 2,
    EXAMCODE_ANSWER = 3,
    EXAMCODE_STOP = 4,
    EXAMCODE_LIST_START = 6,
    EXAMCODE_LIST_NEXT = 7,
    EXAMCODE_LIST_ANSWER = 8,
    EXAMCODE_LIST_HANDIN = 9,
};

#pragma pack(push, 1)
struct SMsgPhantlingScore {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t dwValue;  // the exam's kind or stored value
    std::uint8_t ucCode;    // request code
    std::uint8_t ucAnswer;  // codes 3, 8: the answer number
    std::uint8_t ucFirst;   // codes 1, 6: first value
    std::uint8_t ucSecond;  // codes 1, 6: second value
    std::uint32_t dwNumber; // codes 3, 8: the question number
    std::uint8_t ucFlag;    // replies: flag or answer result
    std::uint8_t ucResult;  // reply code 9: result byte
    std::uint8_t ucPad[6];
    std::uint32_t dwExpLow;  // reply code 9
    std::uint32_t dwExpHigh; // reply code 9
    std::uint8_t ucLevel;    // reply code 9
    std::uint8_t ucList[6];  // the string list area starts here
};
#pragma pack(pop)
static_assert(sizeof(SMsgPhantlingScore) == PHANTLINGSCORE_REQUEST_SIZE);
static_assert(offsetof(SMsgPhantlingScore, dwValue) == 4);
static_assert(offsetof(SMsgPhantlingScore, ucCode) == 8);
static_assert(offsetof(SMsgPhantlingScore, ucAnswer) == 9);
static_assert(offsetof(SMsgPhantlingScore, ucFirst) == 10);
static_assert(offsetof(SMsgPhantlingScore, ucSecond) == 11);
static_assert(offsetof(SMsgPhantlingScore, dwNumber) == 12);
static_assert(offsetof(SMsgPhantlingScore, ucFlag) == 16);
static_assert(offsetof(SMsgPhantlingScore, ucResult) == 17);
static_assert(offsetof(SMsgPhantlingScore, dwExpLow) == 24);
static_assert(offsetof(SMsgPhantlingScore, dwExpHigh) == 28);
static_assert(offsetof(SMsgPhantlingScore, ucLevel) == 32);
static_assert(offsetof(SMsgPhantlingScore, ucList) == 33);

class CMsgPhantlingScore : public CNetMsg {
public:
    using CNetMsg::Create;
    // A request of the code with the value at 4.
    bool Create(int nCode, std::uint32_t dwValue);
    // Codes 1 and 6 put a and b into the bytes at 10 and 11; codes 3 and 8
    // put a into the byte at 9 and b into the word at 12. Other codes carry
    // only the value.
    bool Create(int nCode, std::uint32_t dwValue, std::uint32_t a, std::uint32_t b);

    // The reply's fixed part (the factory builds the class only for a record
    // that holds up to the list).
    SMsgPhantlingScore GetReply() const;
    // Text i of the list, empty when missing, cut to `size`.
    void GetText(int nIndex, char* out, std::size_t size) const;
};
