/*
 * Answers a tick by copying the received record and overwriting its check fields, and computes two
 * of those values.
 */
#include "network/msg/MsgTick.h"

#include <cstring>

bool CMsgTick::CreateAnswer(const CMsgTick& received, std::uint32_t dwTimeCheck,
                            const std::uint32_t dwFiller[4], std::uint32_t dwNameCheck) {
    Init();
    const std::uint16_t size = received.GetSize();
    // The size bounds the copy below, so it is tested first.
    if (size < sizeof(SMsgTick) || size > MAX_NETMSG_SIZE || !dwFiller)
        return false;
    std::memcpy(m_bufMsg, received.GetBuf(), size);
    return ChangeRecord<SMsgTick>([&](SMsgTick& rec) {
        rec.dwTimeCheck = dwTimeCheck;
        std::memcpy(rec.dwFiller, dwFiller, sizeof rec.dwFiller);
        rec.dwNameCheck = dwNameCheck;
    });
}

std::uint32_t TickTimeCheck(std::uint32_t dwNow, std::uint32_t idHero) {
    // The product wraps at 32 bits; an id of 0 leaves dwNow unchanged.
    return dwNow ^ (idHero * 0x01000193u);
}

std::uint32_t TickNameCheck(const char* pszName) {
    constexpr std::uint32_t kShortName = 0x5A5A1012u;
    // Ensures four readable bytes for the memcpy below.
    if (!pszName || strnlen(pszName, 4) < 4)
        return kShortName;
    std::uint32_t v = 0;
    std::memcpy(&v, pszName, sizeof v);
    return v ^ 0xA5C3E1F0u;
}
