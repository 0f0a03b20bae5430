/*
 * Builds the client's nobility requests: each starts from a common record carrying the action, and
 * values narrower than the role id that share its four bytes are written into the buffer
 * afterwards.
 */
#include "network/msg/MsgNobility.h"

namespace {

SMsgNobility NobilityRequest(int nAction) {
    auto rec = CNetMsg::NewRecord<SMsgNobility>(_MSG_NOBILITY);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    return rec;
}

} // namespace

bool CMsgNobility::Create(int nAction, std::uint32_t idRole) {
    SMsgNobility rec = NobilityRequest(nAction);
    rec.idRole = idRole;
    return PutRecord(rec);
}

bool CMsgNobility::Create(int nAction, std::uint32_t dwAmountLow, std::uint32_t dwAmountHigh,
                          int nConfirmed) {
    SMsgNobility rec = NobilityRequest(nAction);
    rec.dwAmountLow = dwAmountLow;
    rec.dwAmountHigh = dwAmountHigh;
    PutRecord(rec);
    // Byte 10 lies inside idRole, so the flag goes in after PutRecord, which would otherwise lay
    // the record's own byte over it.
    m_bufMsg[10] = static_cast<char>(nConfirmed);
    return true;
}

bool CMsgNobility::CreatePage(int nAction, int nPage) {
    SMsgNobility rec = NobilityRequest(nAction);
    PutRecord(rec);
    m_bufMsg[8] = static_cast<char>(nPage);
    m_bufMsg[9] = static_cast<char>(nPage);
    return true;
}
