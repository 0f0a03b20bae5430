/*
 * Builds the exam requests and reads their replies, which share one packed layout up to the string
 * list.
 */
#include "network/msg/MsgPhantlingScore.h"
#include "network/msg/MsgStringList.h"

bool CMsgPhantlingScore::Create(int nCode, std::uint32_t dwValue) {
    return Create(nCode, dwValue, 0, 0);
}

bool CMsgPhantlingScore::Create(int nCode, std::uint32_t dwValue, std::uint32_t a,
                                std::uint32_t b) {
    auto rec = NewRecord<SMsgPhantlingScore>(_MSG_PHANTLINGSCORE, PHANTLINGSCORE_REQUEST_SIZE);
    rec.dwValue = dwValue;
    rec.ucCode = static_cast<std::uint8_t>(nCode);
    // The same two arguments land in different fields depending on the code: with code 3, a = 2
    // and b = 7 store answer 2 and question number 7.
    switch (nCode) {
    case EXAMCODE_START:
    case EXAMCODE_LIST_START:
        rec.ucFirst = static_cast<std::uint8_t>(a);
        rec.ucSecond = static_cast<std::uint8_t>(b);
        break;
    case EXAMCODE_ANSWER:
    case EXAMCODE_LIST_ANSWER:
        rec.ucAnswer = static_cast<std::uint8_t>(a);
        rec.dwNumber = b;
        break;
    default:
        break;
    }
    return PutRecord(rec);
}

SMsgPhantlingScore CMsgPhantlingScore::GetReply() const {
    SMsgPhantlingScore rec{};
    // Copies just the 33 bytes before the list, so ucList stays zero in the result; the texts come
    // from GetText.
    GetReader().ReadBytes(0, &rec, offsetof(SMsgPhantlingScore, ucList));
    return rec;
}

void CMsgPhantlingScore::GetText(int nIndex, char* out, std::size_t size) const {
    ReadNetListString(GetReader(), offsetof(SMsgPhantlingScore, ucList), nIndex, out, size);
}
