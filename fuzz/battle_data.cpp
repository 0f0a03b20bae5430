// The role data files lie in the installation's data folder, where anyone
// can edit them, and the battle computes with what they hold: cells it
// mirrors, looks it multiplies, scales, waits and hit times. Each input is a
// role data file; it is read by the program's own reader, and then a battle
// is played with what it loaded, as the demo server plays one: the hero, its
// Phantling and two monsters on the demo's battle map, a round of a blow, a
// magic, an item and a monster's magic, played frame by frame on the manual
// clock. Whatever the lines hold, the load refuses what the battle cannot
// compute with and the battle plays without undefined behaviour.
//
// Input: the file's bytes. The corpus (corpus/battle_data/) holds the
// shipped battle files and the lines that once broke a battle.
#include "FuzzInput.h"
#include "GameHandlers.h"
#include "SessionRecords.h"
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "battle/BattleTypes.h"
#include "battle/Fighter.h"
#include "network/msg/MsgBattleAction.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/battle/BattleUI.h"
#include "world/RoleDataFile.h"
#include "world/WorldScene.h"

#include "3DTessary.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using fuzzsupport::MakeRecord;
using fuzzsupport::PutField;
using fuzzsupport::Record;

// The demo's world (data/demo/world.ini): its hero, Phantling and monster
// looks, battle map, magic and item, which the shipped lines are keyed by.
constexpr std::uint32_t kHeroLook = 11003;
constexpr std::uint32_t kPhantlingLook = 1101;
constexpr std::uint32_t kMonsterLook = 1201;
constexpr std::uint32_t kMagic = 126;
constexpr std::uint32_t kItem = 1099;
constexpr int kActionAttack = 1;
constexpr int kActionItem = 4;
constexpr int kActionMagic = 99;
constexpr int kEffectLife = 1;
// A round of the demo plays in well under a minute at the frame rate; a
// round the lines make longer plays on in steps of a minute, for a day.
constexpr int kFrames = 600;
constexpr DWORD kFrameMs = 100;
constexpr int kLongFrames = 1440;
constexpr DWORD kLongFrameMs = 60000;
// Lines longer than the reader's limit are refused; an input much longer
// than a battle file only slows the fuzzer.
constexpr std::size_t kMaxInput = 64 * 1024;

void StartUp() {
    static const bool started = [] {
        fuzzsupport::InstallGameHandlers();
        SetBattleMapFactory(&C3DTessary::CreateInstance);
        plat::clock::SetManual(true);
        return true;
    }();
    (void)started;
}

// The game and the tables the input loaded go before the next input.
struct SGameReset {
    ~SGameReset() {
        fuzzsupport::ResetGame();
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }
};

Record Battle(int nSubType) {
    Record r = fuzzsupport::BattleRecord(nSubType, 0);
    // The shipped places stand in formation 0.
    PutField<std::uint32_t>(r, offsetof(SMsgBattle, dwFormation1), 0);
    PutField<std::uint32_t>(r, offsetof(SMsgBattle, dwFormation2), 0);
    return r;
}

Record Fighters() {
    using fuzzsupport::Fighter;
    SFighterEntry entries[] = {
        Fighter(fuzzsupport::kHeroId, 1, 1, 1, 0, "Hero"),
        Fighter(fuzzsupport::kPhantlingId, 2, 1, 2, fuzzsupport::kHeroId, "Pip"),
        Fighter(fuzzsupport::kMonsterIds[0], 32, 2, 1, 0, "Gloom"),
        Fighter(fuzzsupport::kMonsterIds[1], 32, 2, 2, 0, "Murk"),
    };
    entries[0].dwLook = kHeroLook;
    entries[1].dwLook = kPhantlingLook;
    entries[2].dwLook = kMonsterLook;
    entries[3].dwLook = kMonsterLook;
    Record r = MakeRecord(_MSG_FIGHTERINFO, FIGHTERINFO_ENTRIES + sizeof entries);
    PutField<std::uint16_t>(r, 4, static_cast<std::uint16_t>(std::size(entries)));
    std::memcpy(r.data() + FIGHTERINFO_ENTRIES, entries, sizeof entries);
    return r;
}

struct SEntry {
    std::uint32_t id;
    int nType;
    int nValue;
};

// One action of the round: the record with its target entries, closed by a
// part without any (tests/peer/DemoBattle.cpp sends them so).
void AddAction(std::vector<Record>& out, std::uint32_t idActor, int nActorType,
               std::uint32_t idTarget, int nTargetType, int nCode, std::uint32_t idMagic,
               std::initializer_list<SEntry> entries) {
    Record open = MakeRecord(_MSG_BATTLEACTION, 4 + 40 + 24 * entries.size());
    PutField<std::uint32_t>(open, 4 + 4, idActor);
    PutField<std::uint32_t>(open, 4 + 8, static_cast<std::uint32_t>(nActorType));
    PutField<std::uint32_t>(open, 4 + 12, idTarget);
    PutField<std::uint32_t>(open, 4 + 16, static_cast<std::uint32_t>(nTargetType));
    PutField<std::uint32_t>(open, 4 + 24, static_cast<std::uint32_t>(nCode));
    PutField<std::uint32_t>(open, 4 + 32, idMagic);
    PutField<std::uint8_t>(open, 4 + 36, 1);
    PutField<std::uint8_t>(open, 4 + 37, 1);
    PutField<std::uint16_t>(open, 4 + 38, static_cast<std::uint16_t>(entries.size()));
    std::size_t at = 4 + 40;
    for (const SEntry& e : entries) {
        PutField<std::uint32_t>(open, at, e.id);
        PutField<std::uint32_t>(open, at + 4, static_cast<std::uint32_t>(e.nType));
        PutField<std::uint32_t>(open, at + 16, static_cast<std::uint32_t>(kEffectLife));
        PutField<std::uint32_t>(open, at + 20, static_cast<std::uint32_t>(e.nValue));
        at += 24;
    }
    out.push_back(open);
    Record close = MakeRecord(_MSG_BATTLEACTIONPART, 4 + 48);
    PutField<std::uint32_t>(close, 4 + 4, idActor);
    PutField<std::uint32_t>(close, 4 + 8, static_cast<std::uint32_t>(nActorType));
    PutField<std::uint32_t>(close, 4 + 24, static_cast<std::uint32_t>(nCode));
    PutField<std::uint8_t>(close, 4 + 28, 1);
    out.push_back(close);
}

std::vector<Record> Round() {
    const std::uint32_t hero = fuzzsupport::kHeroId;
    const std::uint32_t pet = fuzzsupport::kPhantlingId;
    const std::uint32_t m1 = fuzzsupport::kMonsterIds[0];
    const std::uint32_t m2 = fuzzsupport::kMonsterIds[1];
    std::vector<Record> v{Battle(BATTLE_ROUND_NOTICE)};
    AddAction(v, m1, 32, hero, 1, kActionAttack, 0, {{hero, 1, -12}});
    AddAction(v, hero, 1, m1, 32, kActionMagic, kMagic, {{m1, 32, -40}, {m2, 32, -20}});
    AddAction(v, pet, 2, m2, 32, kActionAttack, 0, {{m2, 32, -9}});
    AddAction(v, hero, 1, hero, 1, kActionItem, kItem, {{hero, 1, 60}});
    AddAction(v, m2, 32, pet, 2, kActionMagic, kMagic, {{pet, 2, -15}});
    v.push_back(Battle(BATTLE_ROUND_SHOWN));
    return v;
}

void Frame(CBattle& battle, DWORD dwMs) {
    battle.Process();
    battle.ProcessMagicEffects();
    battle.ForEachFighter([](CFighter* p) { p->Process(); });
    plat::clock::Advance(dwMs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty file is said on stderr, as the program says it; it loads
    // nothing a battle could trip on.
    if (size == 0 || size > kMaxInput)
        return 0;
    const fuzzsupport::CFuzzInputScope input;
    StartUp();
    const SGameReset reset;
    const char* path = fuzzsupport::WriteTempInputFile("battle.txt", data, size);
    if (!path)
        return 0;
    LoadRoleDataFile(path);

    plat::clock::Set(100000);
    Record hero = fuzzsupport::HeroInfo();
    PutField<std::uint32_t>(hero, UserInfo::LOOK, kHeroLook);
    static const std::vector<Record> kRound = Round();
    for (const Record& r :
         {hero, fuzzsupport::MapEntry(), Battle(BATTLE_ENTER), Fighters(), Battle(BATTLE_FINISHED)})
        fuzzsupport::ProcessRecord(r);
    if (CBattle* pBattle = PeekDefaultBattle()) {
        pBattle->Begin();
        CBattleUI::Instance().OnBattleBegin();
    }
    for (const Record& r : kRound)
        fuzzsupport::ProcessRecord(r);
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr)
        return 0;
    // The round's show starts as the main dialog starts it when the round
    // is shown: the fighters walk in, then the actions play.
    CBattleUI::Instance().OnCommandInputEnd();
    pBattle->SetWaiting();
    const auto Played = [pBattle] {
        return pBattle->GetState() == BATTLESTATE_PLAYED && pBattle->GetMagicEffects().empty();
    };
    for (int i = 0; i < kFrames && pBattle->IsActive() && !Played(); ++i)
        Frame(*pBattle, kFrameMs);
    // Every wait a line gives is bounded, so the show ends however long the
    // lines make it: the rest of it is played in steps of a minute.
    for (int i = 0; i < kLongFrames && pBattle->IsActive() && !Played(); ++i)
        Frame(*pBattle, kLongFrameMs);
    if (pBattle->IsActive() && !Played())
        __builtin_trap(); // a show that never ends
    return 0;
}
