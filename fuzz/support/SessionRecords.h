#pragma once
// Records a game server sends a client on its way into a battle, built as
// the client reads them: the hero's own data (1006), the map entry (1010
// action 74), the battle's entry (1040 sub-type 0), its fighters (1048: the
// hero on the mirrored camp, its Phantling and two monsters) and the
// battle's start (1040 sub-type 10). The demo server's hero and map, so
// that the targets that feed records (battle_session, client_session) and
// their corpora speak of the same world.
// Header only: the target links the network's message classes.
#include "network/Network.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgFighterInfo.h"
#include "network/msg/MsgUserInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace fuzzsupport {

inline constexpr std::uint32_t kHeroId = 1000001;
inline constexpr std::uint32_t kPhantlingId = 2000001;
inline constexpr std::uint32_t kMonsterIds[2] = {4000001, 4000002};
inline constexpr std::uint32_t kMapId = 1001;
inline constexpr std::uint32_t kBattleDoc = 9001;
// The largest record an input hands over: the receive path's own limit.
inline constexpr std::size_t kMaxRecord = 1024;

using Record = std::vector<char>;

inline Record MakeRecord(std::uint16_t type, std::size_t size) {
    Record r(size, 0);
    const auto n = static_cast<std::uint16_t>(size);
    std::memcpy(r.data(), &n, 2);
    std::memcpy(r.data() + 2, &type, 2);
    return r;
}

template <class T> void PutField(Record& r, std::size_t at, T v) {
    std::memcpy(r.data() + at, &v, sizeof v);
}

inline Record HeroInfo() {
    static const char kName[] = "Hero";
    Record r = MakeRecord(_MSG_USERINFO, USERINFO_LIST_OFFSET + 2 + sizeof kName - 1);
    PutField<std::uint32_t>(r, UserInfo::ID, kHeroId);
    PutField<std::uint32_t>(r, UserInfo::LOOK, 1001);
    PutField<std::uint8_t>(r, UserInfo::LEVEL, 30);
    PutField<std::uint16_t>(r, UserInfo::MAX_LIFE, 500);
    PutField<std::uint16_t>(r, UserInfo::LIFE, 500);
    r[USERINFO_LIST_OFFSET] = 1;
    r[USERINFO_LIST_OFFSET + 1] = static_cast<char>(sizeof kName - 1);
    std::memcpy(r.data() + USERINFO_LIST_OFFSET + 2, kName, sizeof kName - 1);
    return r;
}

inline Record MapEntry() {
    Record r = MakeRecord(_MSG_ACTION, sizeof(SMsgAction));
    PutField<std::uint32_t>(r, offsetof(SMsgAction, idUser), kHeroId);
    PutField<std::uint32_t>(r, offsetof(SMsgAction, dwData), kMapId);
    PutField<std::uint16_t>(r, offsetof(SMsgAction, usPosX), 40);
    PutField<std::uint16_t>(r, offsetof(SMsgAction, usPosY), 40);
    PutField<std::uint16_t>(r, offsetof(SMsgAction, usAction), 74);
    return r;
}

inline Record BattleRecord(int nSubType, std::uint32_t dwValue) {
    Record r = MakeRecord(_MSG_BATTLE, sizeof(SMsgBattle));
    PutField<std::uint8_t>(r, offsetof(SMsgBattle, ucSubType), static_cast<std::uint8_t>(nSubType));
    PutField<std::uint32_t>(r, offsetof(SMsgBattle, idRole), kHeroId);
    PutField<std::uint8_t>(r, offsetof(SMsgBattle, ucFighterType), 1);
    PutField<std::uint32_t>(r, offsetof(SMsgBattle, dwValue), dwValue);
    PutField<std::uint32_t>(r, offsetof(SMsgBattle, idTessaryDoc), kBattleDoc);
    PutField<std::uint32_t>(r, offsetof(SMsgBattle, dwFormation2), 304);
    PutField<std::uint32_t>(r, offsetof(SMsgBattle, dwFormation1), 502);
    return r;
}

inline SFighterEntry Fighter(std::uint32_t id, int nType, int nCamp, int nPlace,
                             std::uint32_t idOwner, const char* pszName) {
    SFighterEntry e{};
    e.id = id;
    e.dwType = static_cast<std::uint32_t>(nType);
    e.dwLook = nType == 32 ? 7003 : 1001;
    e.ucLevel = 30;
    e.ucCamp = static_cast<std::uint8_t>(nCamp);
    e.usPlace = static_cast<std::uint16_t>(nCamp * 100 + nPlace);
    e.dwLife = 400;
    e.dwMaxLife = 500;
    e.idOwner = idOwner;
    e.dwCellX = static_cast<std::uint32_t>(nCamp == 2 ? 14 : 6);
    e.dwCellY = static_cast<std::uint32_t>(4 + 2 * nPlace);
    std::snprintf(e.szName, sizeof e.szName, "%s", pszName);
    return e;
}

inline Record Fighters() {
    const SFighterEntry entries[] = {
        Fighter(kHeroId, 1, 1, 1, 0, "Hero"),
        Fighter(kPhantlingId, 2, 1, 2, kHeroId, "Pip"),
        Fighter(kMonsterIds[0], 32, 2, 1, 0, "Gloom"),
        Fighter(kMonsterIds[1], 32, 2, 2, 0, "Murk"),
    };
    Record r = MakeRecord(_MSG_FIGHTERINFO, FIGHTERINFO_ENTRIES + sizeof entries);
    PutField<std::uint16_t>(r, 4, static_cast<std::uint16_t>(std::size(entries)));
    std::memcpy(r.data() + FIGHTERINFO_ENTRIES, entries, sizeof entries);
    return r;
}

// The battle's entry, fighters and start, after the hero's data and the map.
inline std::vector<Record> BattleEntry() {
    return {BattleRecord(BATTLE_ENTER, 0), Fighters(), BattleRecord(BATTLE_FINISHED, 1)};
}

inline void ProcessRecord(const Record& r) {
    ProcessNetRecord(r.data(), static_cast<int>(r.size()));
}

// Hands the input's records to fn one by one, each in a buffer of its own as
// the network hands them over. Input: records of the wire's shape (16-bit
// size with its 4-byte head, 16-bit type, payload), one after another; a
// size that does not fit ends the input.
template <class Fn> void ForEachInputRecord(const std::uint8_t* data, std::size_t size, Fn&& fn) {
    char record[kMaxRecord];
    std::size_t at = 0;
    while (size - at >= 4) {
        std::uint16_t nSize = 0;
        std::memcpy(&nSize, data + at, 2);
        if (nSize < 4 || nSize > kMaxRecord || nSize > size - at)
            break;
        std::memcpy(record, data + at, nSize);
        fn(record, static_cast<int>(nSize));
        at += nSize;
    }
}

} // namespace fuzzsupport
