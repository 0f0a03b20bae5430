// Records from the server to a client that is logged in, has entered its map
// and stands in a battle, as the demo server leads one there: the hero's own
// data (1006), the map entry (1010 action 74), the battle's entry (1040
// sub-type 0), its fighters (1048: the hero on the mirrored camp, its
// Phantling and two monsters) and the battle's start (1040 sub-type 10).
// The battle then begins as the main dialog begins it (the battle shows, the
// battle window takes over), without the main dialog: its commands and
// frames are client_session's, which runs the whole client and is slower. Every input runs as
// records through the program's own handlers, and the battle plays a bounded number of frames on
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
#include "SessionRecords.h"
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/battle/BattleUI.h"
#include "world/WorldScene.h"

#include "3DTessary.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using fuzzsupport::Record;

constexpr int kFrames = 200;
constexpr DWORD kFrameMs = 40;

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

struct SGameReset {
    ~SGameReset() { fuzzsupport::ResetGame(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    StartUp();
    const SGameReset reset;
    plat::clock::Set(100000);
    static const std::vector<Record> kSetUp = [] {
        std::vector<Record> v{fuzzsupport::HeroInfo(), fuzzsupport::MapEntry()};
        for (Record& r : fuzzsupport::BattleEntry())
            v.push_back(std::move(r));
        return v;
    }();
    for (const Record& r : kSetUp)
        fuzzsupport::ProcessRecord(r);
    // The start's UI command, as the main dialog carries it out: the battle
    // shows and its window takes over.
    if (CBattle* pBattle = PeekDefaultBattle()) {
        pBattle->Begin();
        CBattleUI::Instance().OnBattleBegin();
    }

    fuzzsupport::ForEachInputRecord(data, size, ProcessNetRecord);
    CBattle* pBattle = PeekDefaultBattle();
    for (int i = 0; pBattle != nullptr && i < kFrames; ++i) {
        pBattle->Process();
        plat::clock::Advance(kFrameMs);
        if (!pBattle->IsActive())
            break;
    }
    return 0;
}
