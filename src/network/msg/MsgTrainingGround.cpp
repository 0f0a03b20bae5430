/*
 * Builds the client's training ground requests. The plain Create fills the common fields; the
 * other two call it first and then patch the finished record.
 */
#include "network/msg/MsgTrainingGround.h"

bool CMsgTrainingGround::Create(int nAction, int nPage, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgTrainingGround>(_MSG_TRAININGGROUND);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.dwValue = dwValue;
    rec.ucPage = static_cast<std::uint8_t>(nPage);
    return PutRecord(rec);
}

bool CMsgTrainingGround::CreateEnter(std::uint32_t idNpc, std::uint32_t idTraining,
                                     std::uint32_t dwValue) {
    if (!Create(TRAININGGROUND_ENTER, 0, idNpc))
        return false;
    // Create leaves these two fields unset, so they are written into the record it has built.
    return ChangeRecord<SMsgTrainingGround>([&](SMsgTrainingGround& rec) {
        rec.idGround = idTraining;
        rec.dwSecond = dwValue;
    });
}

bool CMsgTrainingGround::CreateTeleport(std::uint32_t idPlayer, std::uint32_t dwArea) {
    constexpr int kToArea = 4;
    constexpr int kToPlayer = 8;
    // The area wins when both are given: area 7 makes action 4 and the player id is dropped.
    if (!Create(dwArea != 0 ? kToArea : kToPlayer, 0, 0))
        return false;
    return ChangeRecord<SMsgTrainingGround>([&](SMsgTrainingGround& rec) {
        if (dwArea != 0)
            rec.idGround = dwArea;
        else
            rec.idTarget = idPlayer;
    });
}
