#pragma once
// The security code record (type 1161, 16 bytes, both ways): the account's
// second code. The client asks for the prompt, sends the entered code, sets
// or changes it; the server answers with the prompt, the input modes, the
// lock state and its refusals. The code value is a secret: it is never
// logged, and the record's buffer is wiped when the object goes.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgSecurityCode {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t dwCode;
    std::uint8_t ucPart[3]; // the parts of a new code, or an input mode's values
    std::uint8_t ucReserved;
};
#pragma pack(pop)
static_assert(sizeof(SMsgSecurityCode) == 16);
static_assert(offsetof(SMsgSecurityCode, usAction) == 4);
static_assert(offsetof(SMsgSecurityCode, dwCode) == 8);
static_assert(offsetof(SMsgSecurityCode, ucPart) == 12);

class CMsgSecurityCode : public CNetMsg {
public:
    ~CMsgSecurityCode() override;
    using CNetMsg::Create;
    bool Create(int nAction);
    bool Create(int nAction, std::uint32_t dwCode);
    bool Create(int nAction, std::uint8_t uc0, std::uint8_t uc1, std::uint8_t uc2);
    bool Create(int nAction, std::uint32_t dwCode, std::uint8_t uc0, std::uint8_t uc1,
                std::uint8_t uc2);

    bool HasFixedPart() const;
    // The received fields (0 for one outside the record).
    int GetAction() const { return Get<std::uint16_t>(offsetof(SMsgSecurityCode, usAction)); }
    // The three bytes at 12, 13 and 14 as the low, second and third byte.
    std::uint32_t GetParts() const;
};
