// Records from the server to a client that is logged in, has entered its map
// and stands in a battle, as the demo server leads one there: the hero's own
// data (1006), the map entry (1010 action 74), the battle's entry (1040
// sub-type 0), its fighters (1048: the hero on the mirrored camp, its
// Phantling and two monsters) and the battle's start (1040 sub-type 10).
// The battle then begins as the main dialog begins it (the battle shows, the
// battle window takes over). Every input runs as records through the
// program's own handlers, and the battle plays a bounded number of frames on
// the manual clock, so that the battle's record handlers, its positions and
// its window see what a hostile server sends in the middle of a fight.
//
// Input: records of the wire's shape (16-bit size with its 4-byte head,
// 16-bit type, payload), one after another; a size that does not fit ends
// the input. The corpus (corpus/battle_session/) holds a record of every
// type the factory builds and the regressions.
//
// The set-up is made once; before each input only what an input can change
// is put back: the hero and its battle are reset and the five records above
// replayed, which costs a few records per input.
#include "FuzzInput.h"
#include "GameHandlers.h"
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "network/Network.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgFighterInfo.h"
#include "network/msg/MsgUserInfo.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/battle/BattleUI.h"
#include "world/WorldScene.h"

#include "3DTessary.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kHeroId = 1000001;
constexpr std::uint32_t kPhantlingId = 2000001;
constexpr std::uint32_t kMonsterIds[2] = {4000001, 4000002};
constexpr std::uint32_t kMapId = 1001;
constexpr std::uint32_t kBattleDoc = 9001;
constexpr std::size_t kMaxRecord = 1024;
constexpr int kFrames = 200;
constexpr DWORD kFrameMs = 40;

using Record = std::vector<char>;

Record Make(std::uint16_t type, std::size_t size) {
    Record r(size, 0);
    const auto n = static_cast<std::uint16_t>(size);
    std::memcpy(r.data(), &n, 2);
    std::memcpy(r.data() + 2, &type, 2);
    return r;
}

template <class T> void Put(Record& r, std::size_t at, T v) {
    std::memcpy(r.data() + at, &v, sizeof v);
}

Record HeroInfo() {
    static const char kName[] = "Hero";
    Record r = Make(_MSG_USERINFO, USERINFO_LIST_OFFSET + 2 + sizeof kName - 1);
    Put<std::uint32_t>(r, UserInfo::ID, kHeroId);
    Put<std::uint32_t>(r, UserInfo::LOOK, 1001);
    Put<std::uint8_t>(r, UserInfo::LEVEL, 30);
    Put<std::uint16_t>(r, UserInfo::MAX_LIFE, 500);
    Put<std::uint16_t>(r, UserInfo::LIFE, 500);
    r[USERINFO_LIST_OFFSET] = 1;
    r[USERINFO_LIST_OFFSET + 1] = static_cast<char>(sizeof kName - 1);
    std::memcpy(r.data() + USERINFO_LIST_OFFSET + 2, kName, sizeof kName - 1);
    return r;
}

Record MapEntry() {
    Record r = Make(_MSG_ACTION, sizeof(SMsgAction));
    Put<std::uint32_t>(r, offsetof(SMsgAction, idUser), kHeroId);
    Put<std::uint32_t>(r, offsetof(SMsgAction, dwData), kMapId);
    Put<std::uint16_t>(r, offsetof(SMsgAction, usPosX), 40);
    Put<std::uint16_t>(r, offsetof(SMsgAction, usPosY), 40);
    Put<std::uint16_t>(r, offsetof(SMsgAction, usAction), 74);
    return r;
}

Record BattleRecord(int nSubType, std::uint32_t dwValue) {
    Record r = Make(_MSG_BATTLE, sizeof(SMsgBattle));
    Put<std::uint8_t>(r, offsetof(SMsgBattle, ucSubType), static_cast<std::uint8_t>(nSubType));
    Put<std::uint32_t>(r, offsetof(SMsgBattle, idRole), kHeroId);
    Put<std::uint8_t>(r, offsetof(SMsgBattle, ucFighterType), 1);
    Put<std::uint32_t>(r, offsetof(SMsgBattle, dwValue), dwValue);
    Put<std::uint32_t>(r, offsetof(SMsgBattle, idTessaryDoc), kBattleDoc);
    Put<std::uint32_t>(r, offsetof(SMsgBattle, dwFormation2), 304);
    Put<std::uint32_t>(r, offsetof(SMsgBattle, dwFormation1), 502);
    return r;
}

SFighterEntry Fighter(std::uint32_t id, int nType, int nCamp, int nPlace, std::uint32_t idOwner,
                      const char* pszName) {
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

Record Fighters() {
    const SFighterEntry entries[] = {
        Fighter(kHeroId, 1, 1, 1, 0, "Hero"),
        Fighter(kPhantlingId, 2, 1, 2, kHeroId, "Pip"),
        Fighter(kMonsterIds[0], 32, 2, 1, 0, "Gloom"),
        Fighter(kMonsterIds[1], 32, 2, 2, 0, "Murk"),
    };
    Record r = Make(_MSG_FIGHTERINFO, FIGHTERINFO_ENTRIES + sizeof entries);
    Put<std::uint16_t>(r, 4, static_cast<std::uint16_t>(std::size(entries)));
    std::memcpy(r.data() + FIGHTERINFO_ENTRIES, entries, sizeof entries);
    return r;
}

void Process(const Record& r) {
    ProcessNetRecord(r.data(), static_cast<int>(r.size()));
}

void StartUp() {
    static const bool started = [] {
        fuzzsupport::InstallGameHandlers();
        SetBattleMapFactory(&C3DTessary::CreateInstance);
        // The battle map's centre cell, through which the hero's side is
        // mirrored.
        CRoleRecord map;
        map.PutU32(8, 10).PutU32(12, 8);
        RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_MAP, 0, map);
        plat::clock::SetManual(true);
        return true;
    }();
    (void)started;
}

// What one input did to the game goes before the next input.
struct SGameReset {
    ~SGameReset() {
        if (CBattle* pBattle = PeekDefaultBattle())
            pBattle->End();
        CBattleUI::Instance().Reset();
        g_objWorldScene.DelWeather(-1);
        g_objHero.Reset();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    StartUp();
    const SGameReset reset;
    plat::clock::Set(100000);
    static const Record kSetUp[] = {HeroInfo(), MapEntry(), BattleRecord(BATTLE_ENTER, 0),
                                    Fighters(), BattleRecord(BATTLE_FINISHED, 1)};
    for (const Record& r : kSetUp)
        Process(r);
    // The start's UI command, as the main dialog carries it out: the battle
    // shows and its window takes over.
    if (CBattle* pBattle = PeekDefaultBattle()) {
        pBattle->Begin();
        CBattleUI::Instance().OnBattleBegin();
    }

    char record[kMaxRecord];
    std::size_t at = 0;
    while (size - at >= 4) {
        std::uint16_t nSize = 0;
        std::memcpy(&nSize, data + at, 2);
        if (nSize < 4 || nSize > kMaxRecord || nSize > size - at)
            break;
        // The network hands records over in a buffer of their own.
        std::memcpy(record, data + at, nSize);
        ProcessNetRecord(record, nSize);
        at += nSize;
    }
    CBattle* pBattle = PeekDefaultBattle();
    for (int i = 0; pBattle != nullptr && i < kFrames; ++i) {
        pBattle->Process();
        plat::clock::Advance(kFrameMs);
        if (!pBattle->IsActive())
            break;
    }
    return 0;
}
