#pragma once
// The real battle with its battle map on the manual clock, a few fighters
// placed by hand, and a main window that records the UI commands it is sent.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleMapSource.h"
#include "battle/Fighter.h"
#include "battle/SequenceStreamManager.h"
#include "battle/parse/ParseSkill.h"
#include "crt/CrtRand.h"
#include "foundation/uicmd/UiCommand.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/CommandWindow.h"
#include "support/TestSupport.h"
#include "window/Window.h"
#include "world/RoleDataFile.h"

#include "3DTessary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace playtest {

// The demo's battle map: the map the demo server's battle is fought on.
constexpr int kDemoBattleMap = 9001;
// The demo hero's look, as its server sends it (data/demo/world.ini).
constexpr std::uint32_t kDemoHeroLook = 11003;

// A target entry of a battle record.
inline BattleTargetEntry Entry(std::uint32_t nType, std::uint32_t id, std::uint32_t nEffect,
                               std::int32_t nValue = 0, std::uint32_t nParam = 0,
                               std::uint32_t dwReserved = 0) {
    BattleTargetEntry e{};
    e.idFighter = id;
    e.nFighterType = nType;
    e.nEffectType = nEffect;
    e.nValue = nValue;
    e.nParam = nParam;
    e.dwReserved = dwReserved;
    return e;
}

// Aims an action record: its code, its actor and its target (each a fighter
// type and id); the test adds the entries.
inline BattleActionInfo& Aim(BattleActionInfo& a, std::uint32_t nAction, std::uint32_t nActorType,
                             OBJID idActor, std::uint32_t nTargetType = 0, OBJID idTarget = 0) {
    a.nAction = nAction;
    a.nActorType = nActorType;
    a.idActor = idActor;
    a.nTargetType = nTargetType;
    a.idTarget = idTarget;
    return a;
}

// A magic action (99) at level 1 of one actor on one target, a success
// unless `bSuccess` says otherwise; the test adds the entries.
inline BattleActionInfo& Cast(BattleActionInfo& a, std::uint32_t idMagic, std::uint32_t nActorType,
                              OBJID idActor, std::uint32_t nTargetType, OBJID idTarget,
                              std::uint8_t bSuccess = 1) {
    Aim(a, 99, nActorType, idActor, nTargetType, idTarget);
    a.idMagic = idMagic;
    a.ucMagicLevel = 1;
    a.bSuccess = bSuccess;
    return a;
}

// A 48-byte entry of the hero's battle line-up: owner, kind, Phantling id and
// its second id.
inline CHero::SBattlePhantling LineUp(OBJID idOwner, int nKind, OBJID id, OBJID id2) {
    CHero::SBattlePhantling r{};
    const auto usKind = static_cast<std::uint16_t>(nKind);
    std::memcpy(r.data(), &idOwner, 4);
    std::memcpy(r.data() + 4, &usKind, 2);
    std::memcpy(r.data() + 8, &id, 4);
    std::memcpy(r.data() + 12, &id2, 4);
    return r;
}

class BattleFixture : public ::testing::Test {
protected:
    // A place of camp `nCamp`, index `nIndex` in `nFormation`: its cell and
    // direction.
    void Place(int nCamp, int nIndex, int nFormation, POINT cell, int nDir) {
        CRoleRecord r(32);
        r.PutU32(8, static_cast<std::uint32_t>(cell.x))
            .PutU32(12, static_cast<std::uint32_t>(cell.y))
            .PutU32(16, static_cast<std::uint32_t>(nDir));
        char key[64];
        std::snprintf(key, sizeof key, "%d_%d_%d_%d", battle->GetMapId(), nCamp, nIndex,
                      nFormation);
        RoleDataQuery()->SetRecordByName(ROLETABLE_BATTLE_PLACE, key, r);
    }
    // The role data the program ships for its battles, through the real
    // loader: the main file and the battle field's.
    static void LoadShippedBattleData() {
        ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
        ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("battle.txt").string()), 0);
    }
    // Every command of every stream, in stream and sequence order.
    std::vector<BattleCommandInfo> All() {
        std::vector<BattleCommandInfo> v;
        for (CSequenceStream* s : battle->GetStreamManager()->m_setStream)
            for (CBattleCommandSequence* q : s->m_setSequence)
                for (const BattleCommandInfo& c : q->m_setBattleCommandInfo)
                    v.push_back(c);
        return v;
    }
    std::vector<BattleCommandInfo> Of(int nCommand) {
        std::vector<BattleCommandInfo> v;
        for (const BattleCommandInfo& c : All())
            if (c.nCommand == nCommand)
                v.push_back(c);
        return v;
    }
    // Parses the skill action `a` onto the default stream.
    void RunSkill(BattleActionInfo& a) {
        std::unique_ptr<CParseSkill> p(CreateSkillParse(&a));
        ASSERT_NE(p, nullptr);
        p->m_pStream = battle->GetStreamManager()->GetDefaultStream();
        p->Run(a, p->m_pStream);
    }
    void SetUp() override {
        // The program's one generator was seeded from the real tick before
        // main (every scrambled value reseeds it as it is made); start each
        // test from one seed, so its draws do not change from run to run or
        // with the tests run before it.
        CrtSrand(1);
        SetBattleMapFactory(&C3DTessary::CreateInstance);
        battle = QueryDefaultBattle();
        ASSERT_NE(battle, nullptr);
        battle->SetHeroId(kHeroId);
        m_hWnd = testsupport::OpenCommandWindow(sent);
    }
    void TearDown() override {
        testsupport::CloseCommandWindow(m_hWnd);
        plat::window::PumpMessages();
        battle->Release();
        SetBattleMapFactory(nullptr);
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }
    // A fighter of that kind in camp `nCamp`, its home at `home`.
    CFighter* Fighter(int nType, OBJID id, int nCamp, POINT home = {0, 0}, OBJID idKind = 0) {
        CFighter* p = battle->CreateFighter(nType, idKind);
        EXPECT_NE(p, nullptr);
        p->SetID(id);
        p->SetType(nType);
        p->SetCamp(nCamp);
        p->SetHomePos(home);
        p->SetMaxLife(100);
        p->SetLife(100);
        EXPECT_TRUE(battle->InsertFighter(p));
        return p;
    }
    // The phases queued on the default stream, each its commands.
    std::vector<std::vector<BattleCommandInfo>> Phases() {
        std::vector<std::vector<BattleCommandInfo>> v;
        CSequenceStreamManager* mgr = battle->GetStreamManager();
        if (mgr->GetStreamAmount() == 0)
            return v;
        for (CBattleCommandSequence* q : mgr->GetDefaultStream()->m_setSequence)
            v.emplace_back(q->m_setBattleCommandInfo.begin(), q->m_setBattleCommandInfo.end());
        return v;
    }
    // The commands of every phase queued on the default stream, in order.
    std::vector<BattleCommandInfo> Queued() {
        std::vector<BattleCommandInfo> v;
        for (const std::vector<BattleCommandInfo>& phase : Phases())
            v.insert(v.end(), phase.begin(), phase.end());
        return v;
    }
    // The command codes, in order.
    static std::vector<int> Codes(const std::vector<BattleCommandInfo>& v) {
        std::vector<int> codes;
        for (const BattleCommandInfo& c : v)
            codes.push_back(c.nCommand);
        return codes;
    }
    // The UI commands sent since the last call.
    std::vector<std::pair<int, int>> TakeSent() { return std::exchange(sent, {}); }

    // A successful magic action (99) of the hero, at level 1, on one
    // target; the test adds the entries.
    static void HeroMagic(BattleActionInfo& a, std::uint32_t idMagic, std::uint32_t idTarget,
                          std::uint32_t nTargetType) {
        Cast(a, idMagic, 1, kHeroId, nTargetType, idTarget);
    }

    static constexpr OBJID kHeroId = 10000;
    testsupport::ManualClock clock{100000};
    CBattle* battle = nullptr;
    std::vector<std::pair<int, int>> sent;

private:
    HWND m_hWnd = nullptr;
};

} // namespace playtest
