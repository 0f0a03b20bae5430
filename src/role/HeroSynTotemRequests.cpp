// The legion contribution windows' and the personal totem window's
// requests: one legion action record each.
#include "role/Hero.h"

#include "network/msg/MsgSyndicate.h"

namespace {

constexpr std::uint16_t SYNACT_ROSE_LIST = 62;
constexpr std::uint16_t SYNACT_TOTEM_DETAIL = 66;
constexpr int SYN_CONTRIBUTION_KIND_MAX = 4;

void SendSynValue(std::uint16_t usAction, std::uint32_t dwValue) {
    CMsgSyndicate msg;
    if (msg.Create(usAction, dwValue))
        msg.Send();
}

} // namespace

void CHeroLegion::QuerySynContribution(int nKind) {
    if (nKind < 0 || nKind > SYN_CONTRIBUTION_KIND_MAX)
        return;
    SendSynValue(SYNACT_ROSE_LIST, static_cast<std::uint32_t>(nKind));
}

void CHeroLegion::QuerySynTotemDetail(int nPage) {
    if (nPage < 0)
        return;
    SendSynValue(SYNACT_TOTEM_DETAIL, static_cast<std::uint32_t>(nPage));
}
