#include "network/msg/MsgPhantlingScore.h"
#include "network/msg/MsgStringList.h"

#include <cstring>

bool CMsgPhantlingScore::Create(int nCode, std::uint32_t dwValue) {
    return Create(nCode, dwValue, 0, 0);
}

bool CMsgPhantlingScore::Create(int nCode, std::uint32_t dwValue, std::uint32_t a,
                                std::uint32_t b) {
    Init();
    SMsgPhantlingScore rec{};
    rec.unMsgSize = PHANTLINGSCORE_REQUEST_SIZE;
    rec.unMsgType = _MSG_PHANTLINGSCORE;
    rec.dwValue = dwValue;
    rec.ucCode = static_cast<std::uint8_t>(nCode);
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
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

SMsgPhantlingScore CMsgPhantlingScore::GetReply() const {
    SMsgPhantlingScore rec{};
    GetReader().ReadBytes(0, &rec, offsetof(SMsgPhantlingScore, ucList));
    return rec;
}

void CMsgPhantlingScore::GetText(int nIndex, char* out, std::size_t size) const {
    ReadNetListString(GetReader(), offsetof(SMsgPhantlingScore, ucList), nIndex, out, size);
}
