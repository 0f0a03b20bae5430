/*
 * Builds the three forms of the connect request over one 28-byte layout and reads the text of the
 * account server's answer. The forms share the bytes from 12 on, so a build fills either the text
 * or the version block.
 */
#include "network/msg/MsgConnect.h"

#include "foundation/BaseFunc.h"

#include <algorithm>
#include <cstring>

namespace {

SMsgConnect MakeHead(std::uint32_t idAccount, std::uint32_t dwData) {
    auto rec = CNetMsg::NewRecord<SMsgConnect>(_MSG_CONNECT);
    rec.idAccount = idAccount;
    rec.dwData = dwData;
    return rec;
}

} // namespace

bool CMsgConnect::Create(std::uint32_t idAccount, std::uint32_t dwData, const char* pszText) {
    Init();
    if (!pszText)
        return false;
    // Stops looking after 32 bytes, so an overlong text is refused without measuring it all.
    const std::size_t len = strnlen(pszText, CONNECT_TEXT_REFUSED);
    if (len >= CONNECT_TEXT_REFUSED)
        return false;
    SMsgConnect rec = MakeHead(idAccount, dwData);
    // At most 15 bytes go in, which keeps the field's 16th for the terminator. A 20-byte text is
    // cut to 15, or to 14 when byte 15 would be the first half of a double-byte character.
    const std::size_t n = DbcsFitLength(pszText, len, CONNECT_TEXT_MAX);
    std::memcpy(rec.szText, pszText, n);
    return PutRecord(rec);
}

bool CMsgConnect::Create(std::uint32_t idAccount, std::uint32_t dwCheck, std::uint16_t usVersion,
                         const char szLanguage[2], const std::uint8_t ucAdapter[6],
                         std::uint32_t dwResNumber) {
    SMsgConnect rec = MakeHead(idAccount, dwCheck);
    rec.b.usVersion = usVersion;
    // A null language or adapter is allowed and skips its copy.
    if (szLanguage)
        std::memcpy(rec.b.szLanguage, szLanguage, sizeof rec.b.szLanguage);
    if (ucAdapter)
        std::memcpy(rec.b.ucAdapter, ucAdapter, sizeof rec.b.ucAdapter);
    rec.b.dwResNumber = dwResNumber;
    return PutRecord(rec);
}

bool CMsgConnect::Create(std::uint32_t idAccount, std::uint32_t dwCheck, std::uint16_t usVersion) {
    SMsgConnect rec = MakeHead(idAccount, dwCheck);
    rec.b.usVersion = usVersion;
    return PutRecord(rec);
}

void CMsgConnect::GetText(char* out, std::size_t size) const {
    if (!out || size == 0)
        return;
    // Set before the length check, so a record without text gives an empty string.
    out[0] = '\0';
    const CNetRecordReader reader = GetReader();
    if (reader.Size() <= CONNECT_ANSWER_MIN)
        return;
    // The extra byte is for the terminator: a 300-byte buffer is used up to 256.
    reader.ReadString(CONNECT_ANSWER_MIN, reader.Size() - CONNECT_ANSWER_MIN, out,
                      std::min(size, CONNECT_ANSWER_TEXT_MAX + 1));
}
