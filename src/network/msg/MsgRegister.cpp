/*
 * Builds a registration request from loose arguments. All four texts are checked against their
 * fields first, then copied with the numbers into a local record, which is handed to the message
 * in one step.
 */
#include "network/msg/MsgRegister.h"

#include "foundation/VornCommon.h"

#include <cstring>
#include <string.h>

namespace {

bool Fits(const char* psz, std::size_t field) {
    // The scan stops at the field's width, so 15 characters fit a 16-byte field and 16 do not.
    return psz != nullptr && ::strnlen(psz, field) < field;
}

} // namespace

bool CMsgRegister::Create(const char* pszText1, const char* pszName, const char* pszText2,
                          const char* pszPhantlingName, std::int32_t nLook, std::uint8_t ucVocation,
                          std::uint8_t ucElement, std::uint16_t usValue3, std::int32_t nAccountId,
                          std::int32_t nPhantlingType) {
    auto rec = NewRecord<SMsgRegister>(_MSG_REGISTER);
    // Checking before copying means an overlong text is refused, not shortened.
    if (!Fits(pszText1, sizeof rec.szText1) || !Fits(pszName, sizeof rec.szName) ||
        !Fits(pszText2, sizeof rec.szText2) || !Fits(pszPhantlingName, sizeof rec.szPhantlingName))
        return false;
    VornStrCopy(rec.szText1, pszText1, sizeof rec.szText1);
    VornStrCopy(rec.szName, pszName, sizeof rec.szName);
    VornStrCopy(rec.szText2, pszText2, sizeof rec.szText2);
    VornStrCopy(rec.szPhantlingName, pszPhantlingName, sizeof rec.szPhantlingName);
    rec.nLook = nLook;
    rec.ucVocation = ucVocation;
    rec.ucElement = ucElement;
    rec.usValue3 = usValue3;
    rec.nAccountId = nAccountId;
    rec.nPhantlingType = nPhantlingType;
    return PutRecord(rec);
}
