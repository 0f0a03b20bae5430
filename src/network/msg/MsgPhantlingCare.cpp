/*
 * Builds the bag, fusion and refine requests and reads the codes, records and state of received
 * ones. The fusion requests share one record type but use its bytes differently by action, so they
 * put the record first and then write their own values into the buffer.
 */
#include "network/msg/MsgPhantlingCare.h"
#include "network/msg/MsgRecordRead.h"

#include <cstring>

bool CMsgPhantlingBag::Create(int nAction, std::uint32_t idPhantling) {
    return Create(nAction, idPhantling, 0, 0);
}

bool CMsgPhantlingBag::Create(int nAction, std::uint32_t idPhantling, std::uint32_t dwValue,
                              std::uint32_t dwValue2) {
    auto rec = NewRecord<SMsgPhantlingBag>(_MSG_PHANTLINGBAG);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idPhantling = idPhantling;
    rec.dwValue = dwValue;
    rec.dwCode0 = dwValue2;
    return PutRecord(rec);
}

int CMsgPhantlingBag::GetCodeCount() const {
    return CountNetEntries(GetReader(), GetCodeCountSaid(), PHANTLINGBAG_FIXED, 4);
}

std::uint32_t CMsgPhantlingBag::GetCode(int nIndex) const {
    const auto at = NetEntryAt(nIndex, GetCodeCount(), PHANTLINGBAG_FIXED, 4);
    // A 0 can be a real code or an index outside the count; GetCodeCount tells the two apart.
    return at ? GetReader().Get<std::uint32_t>(*at) : 0;
}

bool CMsgPhantlingFusion::CreateTransform(const std::uint32_t* pIds, int nCount) {
    if (pIds == nullptr || nCount < 1 || nCount > FUSION_MAX_IDS)
        return false;
    // The size is 28 bytes plus 4 for each id, so 3 ids make 40.
    auto rec = NewRecord<SMsgPhantlingFusion>(_MSG_PHANTLINGFUSION,
                                              static_cast<std::uint16_t>(28 + 4 * nCount));
    rec.usAction = FUSION_LIST;
    rec.dwCount = static_cast<std::uint32_t>(nCount);
    PutRecord(rec);
    // The ids follow PutRecord so that the record cannot overwrite them.
    std::memcpy(m_bufMsg + FUSION_RECORDS, pIds, 4u * nCount);
    return true;
}

bool CMsgPhantlingFusion::CreateExchange(std::uint8_t a, std::uint8_t b, std::uint16_t c) {
    // Refused before the buffer is touched, so a message built earlier stays in it.
    if (c == 0)
        return false;
    auto rec = NewRecord<SMsgPhantlingFusion>(_MSG_PHANTLINGFUSION, 32);
    rec.usAction = FUSION_EXCHANGE;
    PutRecord(rec);
    m_bufMsg[12] = static_cast<char>(a);
    m_bufMsg[13] = static_cast<char>(b);
    std::memcpy(m_bufMsg + 14, &c, sizeof c);
    return true;
}

bool CMsgPhantlingFusion::CreateFeed(std::uint32_t a, std::uint8_t b) {
    if (a == 0)
        return false;
    auto rec = NewRecord<SMsgPhantlingFusion>(_MSG_PHANTLINGFUSION, 32);
    rec.usAction = FUSION_FEED;
    // In this action the count field carries a, not a number of records.
    rec.dwCount = a;
    PutRecord(rec);
    m_bufMsg[16] = static_cast<char>(b);
    return true;
}

bool CMsgPhantlingFusion::GetRecord(int nIndex, SMsgFusionRecord& out) const {
    // A negative index would wrap to a huge offset in the unsigned product below; the upper end is
    // left to Read.
    if (nIndex < 0)
        return false;
    return GetReader().Read(FUSION_RECORDS + nIndex * sizeof(SMsgFusionRecord), out);
}

bool CMsgPhantlingFusion::GetState(std::uint8_t (&out)[FUSION_STATE_SIZE]) const {
    // Since out is a reference to an array, sizeof gives the full state size and not that of a
    // pointer.
    return GetReader().ReadBytes(FUSION_FIXED, out, sizeof out);
}

bool CMsgPhantlingRefine::Create(int nAction, std::uint32_t idPhantling, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgPhantlingRefine>(_MSG_PHANTLINGREFINE);
    // The action is cut to its low byte, so it must lie in 0 to 255.
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idPhantling = idPhantling;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}
