/*
 * Fills and reads the battle, command and grave records. The first two go through packed structs,
 * written whole and read back as a layout prefix. The grave request is only a header, while its
 * answer is read entry by entry through a limited count.
 */
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgRecordRead.h"

#include <cstring>

bool CMsgBattle::Create(int nSubType, int nRound, std::uint32_t idRole, int nFighterType) {
    auto rec = NewRecord<SMsgBattle>(_MSG_BATTLE);
    rec.ucSubType = static_cast<std::uint8_t>(nSubType);
    rec.idRole = idRole;
    rec.ucFighterType = static_cast<std::uint8_t>(nFighterType);
    rec.dwRound = static_cast<std::uint32_t>(nRound);
    return PutRecord(rec);
}

SMsgBattle CMsgBattle::Get() const {
    return ReadNetLayoutPrefix<SMsgBattle>(GetReader());
}

// Sends the code with every other field 0, which suits the default commands 161 and 162.
bool CMsgBattleCommand::Create(int nCode) {
    return Create(nCode, 0, 0, 0, 0, 0, 0, 0, 0);
}

bool CMsgBattleCommand::Create(int nCode, int nRound, std::uint32_t idActor, int nActorType,
                               std::uint32_t idTarget, int nTargetType, std::uint32_t dwValue1,
                               std::uint32_t dwValue2, int nTurn) {
    auto rec = NewRecord<SMsgBattleCommand>(_MSG_BATTLECOMMAND);
    rec.dwCode = static_cast<std::uint32_t>(nCode);
    // The round goes out as its low byte: round 256 is sent as 0.
    rec.ucRound = static_cast<std::uint8_t>(nRound);
    rec.idActor = idActor;
    rec.dwActorType = static_cast<std::uint32_t>(nActorType);
    rec.idTarget = idTarget;
    rec.dwTargetType = static_cast<std::uint32_t>(nTargetType);
    rec.dwValue1 = dwValue1;
    rec.dwValue2 = dwValue2;
    rec.dwTurn = static_cast<std::uint32_t>(nTurn);
    return PutRecord(rec);
}

bool CMsgBattleCommand::CreateAtCell(int nCode, int nRound, std::uint32_t idActor, int nActorType,
                                     int nCellX, int nCellY, std::uint32_t dwValue1,
                                     std::uint32_t dwValue2, int nTurn) {
    // The full Create has no parameter for the cell's y, so the record is built first and then
    // patched. It puts x in the target id and -1, sent as 0xFFFFFFFF, in the target type. Patching
    // before Create would lose y, since Create puts a whole new record.
    Create(nCode, nRound, idActor, nActorType, static_cast<std::uint32_t>(nCellX), -1, dwValue1,
           dwValue2, nTurn);
    return ChangeRecord<SMsgBattleCommand>(
        [&](SMsgBattleCommand& rec) { rec.dwCellY = static_cast<std::uint32_t>(nCellY); });
}

SMsgBattleCommand CMsgBattleCommand::Get() const {
    return ReadNetLayoutPrefix<SMsgBattleCommand>(GetReader());
}

bool CMsgBattleGrave::Create() {
    Init();
    // The size field announces 20 bytes although only the header is written here.
    SNetMsgHeader head{static_cast<std::uint16_t>(BATTLEGRAVE_REQUEST_SIZE), _MSG_BATTLEGRAVE};
    std::memcpy(m_bufMsg, &head, sizeof head);
    return true;
}

int CMsgBattleGrave::GetCount() const {
    const CNetRecordReader rec = GetReader();
    return CountNetEntries(rec, rec.Get<std::uint8_t>(BATTLEGRAVE_COUNT), BATTLEGRAVE_ENTRIES,
                           BATTLEGRAVE_ENTRY_SIZE);
}

SBattleGraveEntry CMsgBattleGrave::GetEntry(int nIndex) const {
    SBattleGraveEntry e;
    // Entry 2 starts at 8 + 2 * 12 = 32, with its camp byte at 40. An index outside the count
    // returns the zeroed entry, so an id of 0 can mean no entry.
    const auto at = NetEntryAt(nIndex, GetCount(), BATTLEGRAVE_ENTRIES, BATTLEGRAVE_ENTRY_SIZE);
    if (!at)
        return e;
    const CNetRecordReader rec = GetReader();
    e.idPhantling = rec.Get<std::uint32_t>(*at);
    e.idOwner = rec.Get<std::uint32_t>(*at + 4);
    e.nCamp = rec.Get<std::uint8_t>(*at + 8);
    return e;
}
