#include "network/msg/MsgNobility.h"
#include "network/msg/MsgStringList.h"

#include <cstring>

namespace {

SMsgNobility NobilityRequest(int nAction) {
    SMsgNobility rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_NOBILITY;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    return rec;
}

} // namespace

bool CMsgNobility::Create(int nAction, std::uint32_t idRole) {
    Init();
    SMsgNobility rec = NobilityRequest(nAction);
    rec.idRole = idRole;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

bool CMsgNobility::Create(int nAction, std::uint32_t dwAmountLow, std::uint32_t dwAmountHigh,
                          int nConfirmed) {
    Init();
    SMsgNobility rec = NobilityRequest(nAction);
    rec.dwAmountLow = dwAmountLow;
    rec.dwAmountHigh = dwAmountHigh;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    m_bufMsg[10] = static_cast<char>(nConfirmed);
    return true;
}

bool CMsgNobility::CreatePage(int nAction, int nPage) {
    Init();
    SMsgNobility rec = NobilityRequest(nAction);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    m_bufMsg[8] = static_cast<char>(nPage);
    m_bufMsg[9] = static_cast<char>(nPage);
    return true;
}

int CMsgNobility::GetStringCount() const {
    return CountNetListStrings(GetReader(), NOBILITY_LIST_OFFSET);
}

bool CMsgNobility::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), NOBILITY_LIST_OFFSET, nIndex, out, size);
}
