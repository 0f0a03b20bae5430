/*
 * Builds a ranking request; action, page and flag must fit one byte each to arrive unchanged.
 */
#include "network/msg/MsgRanking.h"

bool CMsgRanking::Create(int nAction, std::uint32_t idRanking, int nPage, int nFlag) {
    auto rec = NewRecord<SMsgRanking>(_MSG_RANKING);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idRanking = idRanking;
    rec.ucFlag = static_cast<std::uint8_t>(nFlag);
    rec.ucPage = static_cast<std::uint8_t>(nPage);
    return PutRecord(rec);
}
