// Battle records from the server, through the battle's intake to playback:
// the action records (1045), their parts (1042), the skill-status groups
// (1061) and the battle texts (1044, here a 32-bit key and the text) are
// handed to the battle as their handlers hand them, and the battle then plays
// a bounded number of frames on the manual clock with a few fighters and the
// role data of a handful of magics and items in place.
//
// Input: records of the wire's shape (16-bit size with its 4-byte head,
// 16-bit type, payload), one after another; a size that does not fit ends
// the input. The corpus (corpus/battle_play/seed-*) is written by the battle
// playback tests from their table of codes and entry types.
#include "FuzzInput.h"
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "battle/Fighter.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include "3DTessary.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::uint16_t kAction = 1045;
constexpr std::uint16_t kActionPart = 1042;
constexpr std::uint16_t kText = 1044;
constexpr std::uint16_t kGroup = 1061;
constexpr std::size_t kMaxRecord = 1024;
constexpr int kFrames = 600;
constexpr DWORD kFrameMs = 40;

void PutMagic(std::uint32_t id, int nType) {
    CRoleRecord m;
    m.PutU32(MagicLayout::SIZE - 4, 0);
    m.PutU32(MagicLayout::TYPE, static_cast<std::uint32_t>(nType));
    m.PutText(MagicLayout::CAST_NAME, "cast", 64);
    m.PutU32(MagicLayout::APPROACH_FLAG, 1);
    m.PutU32(MagicLayout::CAST_FLAG, 1);
    m.PutU32(MagicLayout::HIT_DELAY, 100);
    m.PutU32(MagicLayout::HIT_COUNT, 3);
    m.PutU32(MagicLayout::END_WAIT, 50);
    RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(id, 1), m);
}

void StartUp() {
    static const bool started = [] {
        PutMagic(126, 1205);    // a normal skill
        PutMagic(127, 1245);    // a formation
        PutMagic(128, 1255);    // an appearance
        PutMagic(300007, 1205); // the status magic
        PutMagic(500011, 1205); // the auto-shot
        PutMagic(501003, 1205); // the combo
        CRoleRecord item;
        item.PutU32(ActionLayout::ITEM_MOTION, 290).PutText(ActionLayout::ITEM_EFFECT, "herb", 64);
        RoleDataQuery()->SetRecord(ActionLayout::TABLE_ITEM, 1099, item);
        RoleDataQuery()->SetRecord(ParseLayout::TABLE_MONSTER, 7003, CRoleRecord(4));
        CRoleRecord status;
        status.PutU32(0, 1).PutText(ActionLayout::STATUS_NAME, "poison", 64);
        RoleDataQuery()->SetRecord(ActionLayout::TABLE_STATUS, 300050, status);
        SetBattleMapFactory(&C3DTessary::CreateInstance);
        plat::clock::SetManual(true);
        return true;
    }();
    (void)started;
}

void AddFighter(CBattle& battle, int nType, OBJID id, int nCamp, int nPlace, OBJID idOwner) {
    CFighter* p = battle.CreateFighter(nType, 0);
    if (p == nullptr)
        return;
    p->SetID(id);
    p->SetType(nType);
    p->SetCamp(nCamp);
    p->SetPosIndex(nCamp * 100 + nPlace, 1);
    p->SetOwnerId(idOwner);
    p->SetMaxLife(100);
    p->SetLife(100);
    if (!battle.InsertFighter(p))
        delete p;
}

void Hand(CBattle& battle, std::uint16_t nType, const std::uint8_t* p, std::size_t n) {
    switch (nType) {
    case kAction:
        battle.AddAction(p, n);
        break;
    case kActionPart:
        battle.AddActionBrief(p, n);
        break;
    case kGroup:
        battle.AddActionGroup(p, n);
        break;
    case kText: {
        if (n < 4)
            break;
        std::int32_t nKey = 0;
        std::memcpy(&nKey, p, 4);
        const std::string strText(reinterpret_cast<const char*>(p) + 4, n - 4);
        battle.AddActionText(nKey, strText.c_str());
        break;
    }
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    StartUp();
    plat::clock::Set(100000);
    CBattle* pBattle = QueryDefaultBattle();
    if (pBattle == nullptr)
        return 0;
    CBattle& battle = *pBattle;
    battle.SetHeroId(10000);
    AddFighter(battle, 1, 10000, 1, 1, 0);
    AddFighter(battle, 2, 10001, 1, 2, 10000);
    AddFighter(battle, 4, 81, 2, 1, 0);
    AddFighter(battle, 4, 82, 2, 2, 0);
    battle.SetState(4);

    std::size_t at = 0;
    while (size - at >= 4) {
        std::uint16_t nSize = 0;
        std::uint16_t nType = 0;
        std::memcpy(&nSize, data + at, 2);
        std::memcpy(&nType, data + at + 2, 2);
        if (nSize < 4 || nSize > kMaxRecord || nSize > size - at)
            break;
        Hand(battle, nType, data + at + 4, nSize - 4u);
        at += nSize;
    }
    for (int i = 0; i < kFrames; ++i) {
        battle.Process();
        battle.ProcessMagicEffects();
        battle.ForEachFighter([](CFighter* p) { p->Process(); });
        plat::clock::Advance(kFrameMs);
        if (battle.GetActionQueueLength() == 0 && battle.GetMagicEffects().empty() &&
            battle.GetState() != 4)
            break;
    }
    battle.Release();
    return 0;
}
