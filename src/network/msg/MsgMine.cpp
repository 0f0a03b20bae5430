#include "network/msg/MsgMine.h"

bool CMsgMine::Create(std::uint8_t ucAction, std::uint32_t idGatherer, std::uint32_t idTarget,
                      std::uint32_t dwValue) {
    Init();
    if (idGatherer == 0 || idTarget == 0)
        return false;
    auto rec = NewRecord<SMsgMine>(_MSG_MINE);
    rec.ucAction = ucAction;
    rec.idGatherer = idGatherer;
    rec.idTarget = idTarget;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}

bool CMsgMine::HasFixedPart() const {
    return GetReader().Has(0, sizeof(SMsgMine));
}

int CMsgMine::GetAction() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgMine, ucAction));
}

std::uint32_t CMsgMine::GetGathererId() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgMine, idGatherer));
}

std::uint32_t CMsgMine::GetTargetId() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgMine, idTarget));
}

std::uint32_t CMsgMine::GetValue() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgMine, dwValue));
}

std::uint32_t CMsgMine::GetAmount() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgMine, dwAmount));
}
