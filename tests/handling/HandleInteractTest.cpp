// Interactions (type 1022) through the network: attacks, proposals, charges
// and reflected hits on the roles in view.
#include "RecordDeliverySupport.h"

#include "network/msg/MsgAction.h"
#include "network/msg/MsgInteract.h"
#include "network/msg/MsgOtherItem.h"
#include "role/Command.h"
#include "roledata/RoleData.h"

namespace handle_interact_test {

namespace {

using namespace roletest;

// Feeds interaction records to the client's network handling and checks what they do to the roles
// in view and what the hero sends back. A test adds roles, builds a record with the fixture's
// Interact, passes it to Deliver, then reads the role's newest command, attributes, floating
// numbers or cell. The hero is the global g_objHero, so records sent by kHeroId or aimed at it act
// on that object. Records delivered within one test build on each other, so the expected values
// depend on their order.
constexpr OBJID kAttacker = 1000900;
constexpr OBJID kMonster = 400010;

class HandleInteract : public RecordDeliveryTest {
protected:
    static SMsgInteract Interact(int type, OBJID sender, OBJID target, int x, int y,
                                 std::uint32_t data) {
        // Value-initialised, so the fields not set below are zero.
        SMsgInteract rec{};
        rec.usType = static_cast<std::uint16_t>(type);
        rec.idSender = sender;
        rec.idTarget = target;
        rec.usPosX = static_cast<std::uint16_t>(x);
        rec.usPosY = static_cast<std::uint16_t>(y);
        // The 32-bit value is split over two fields: 0x06000005 gives usData 5 and usSecond
        // 0x0600. The charge tests put the damage in the low half and the direction index in the
        // top byte.
        rec.usData = static_cast<std::uint16_t>(data & 0xFFFF);
        rec.usSecond = static_cast<std::uint16_t>(data >> 16);
        return rec;
    }
    // The newest queued command wins; with an empty queue the role's current command is the
    // newest. The result is a reference into the role, so read it before the next delivery.
    static const CCommand& LastCommand(const CPlayer& role) {
        return role.GetCommandQueue().empty() ? role.GetCommand() : role.GetCommandQueue().back();
    }
    // The actions of the records of type 1010 the hero sent.
    std::vector<int> SentActions() {
        std::vector<int> out;
        for (const peer::Record& r : SentOf(_MSG_ACTION))
            out.push_back(r.Get<std::uint16_t>(offsetof(SMsgAction, usAction)));
        return out;
    }
};

TEST_F(HandleInteract, AnAttackHitsOrMissesTheTargetByItsDamage) {
    CTestPlayer* pSender = AddRole(kAttacker, 1, 4, 4, "Attacker");
    CTestPlayer* pTarget = AddRole(kMonster, 6, 5, 5, "Monster");
    struct Case {
        std::uint32_t damage;
        int command;
    };
    // The miss comes first because both cases share one target: status 32 must still be clear
    // after damage 0 and set after damage 35.
    for (const Case& c : {Case{0, _COMMAND_SLIDE}, Case{35, _COMMAND_CAST}}) {
        SCOPED_TRACE(c.damage);
        Deliver(_MSG_INTERACT, Interact(INTERACT_ATTACK, kAttacker, kMonster, 5, 6, c.damage));
        EXPECT_EQ(LastCommand(*pSender).iType, _COMMAND_SPECIAL);
        const CCommand& hit = LastCommand(*pTarget);
        EXPECT_EQ(hit.iType, c.command);
        // The monster was added at (5, 5), so a cell of (5, 6) can only come from the record.
        EXPECT_EQ(hit.posCell.x, 5);
        EXPECT_EQ(hit.posCell.y, 6);
        EXPECT_EQ(pTarget->TestStatus(32, 0), c.damage != 0);
    }
    EXPECT_TRUE(SentActions().empty()) << "both roles are known";
}

TEST_F(HandleInteract, AnUnknownSenderIsAskedForOnceAndTheTargetStillPlays) {
    CTestPlayer* pTarget = AddRole(kMonster, 6, 5, 5, "Monster");
    Deliver(_MSG_INTERACT, Interact(INTERACT_ATTACK, 1000901, kMonster, 5, 5, 10));
    // Comparing whole vectors checks the number of requests as well as their kind: one query and
    // no other action.
    EXPECT_EQ(SentActions(), std::vector<int>{actionQueryPlayer});
    EXPECT_EQ(LastCommand(*pTarget).iType, _COMMAND_CAST);
}

TEST_F(HandleInteract, ReflectedHitsNeverTakeANonPlayerBelowZero) {
    CTestPlayer* pTarget = AddRole(kMonster, 6, 5, 5, "Monster");
    CTestPlayer* pPlayer = AddRole(1000902, 1, 6, 6, "Player");
    pTarget->SetProtectedValue(1, 100);
    pPlayer->SetProtectedValue(1, 100);
    ASSERT_EQ(pTarget->GetAttrib(1), 100) << "the role has its protected store";
    Deliver(_MSG_INTERACT, Interact(INTERACT_WEAPON_REFLECT, kHeroId, kMonster, 5, 5, 40));
    EXPECT_EQ(pTarget->GetAttrib(1), 60);
    EXPECT_EQ(pTarget->GetFloatingNum().GetCount(), 1);
    Deliver(_MSG_INTERACT, Interact(INTERACT_MAGIC_REFLECT, kHeroId, kMonster, 5, 5, 500));
    // 60 less 500 would be negative; the value stops at 0.
    EXPECT_EQ(pTarget->GetAttrib(1), 0);
    // A player keeps its life: the server sends it.
    Deliver(_MSG_INTERACT, Interact(INTERACT_MAGIC_REFLECT, kHeroId, 1000902, 6, 6, 50));
    EXPECT_EQ(pPlayer->GetAttrib(1), 100);
    // No damage: the effect only.
    Deliver(_MSG_INTERACT, Interact(INTERACT_WEAPON_REFLECT, kHeroId, kMonster, 5, 5, 0));
    // The hits of 40 and 500 added one number each, so a count still at two shows that the zero
    // hit added none.
    EXPECT_EQ(pTarget->GetFloatingNum().GetCount(), 2);
}

// The hit kind of the numbers: a player's weapon mark, as the equipment
// record of another role set it, linked to the NPC's relation record.
TEST_F(HandleInteract, AWeaponMarkLinkedToTheNpcGivesTheHitKind) {
    IRoleData* data = RoleDataQuery();
    // The NPC's value is matched in two steps: its low part, 0x33, is compared with the weapon's
    // mark, and the whole value 0x00070033 is the key of the relation record, which holds the kind
    // 5.
    data->SetRecordByName(ROLETABLE_NPC, "Monster", CRoleRecord(8).PutU32(4, 0x00070033));
    data->SetRecord(ROLETABLE_RELATION, 0x00070033, CRoleRecord(4).PutU32(0, 5));
    // The same low part 0x33, but no relation record is stored under 0x00080033, so the match
    // yields kind 2 instead of a linked one.
    data->SetRecordByName(ROLETABLE_NPC, "Hermit", CRoleRecord(8).PutU32(4, 0x00080033));
    CTestPlayer* pMonster = AddRole(kMonster, 6, 5, 5, "Monster");
    CTestPlayer* pHermit = AddRole(kMonster + 1, 6, 5, 6, "Hermit");
    // It shares the name, and so the NPC record, of pMonster; only the id differs, which isolates
    // the range check.
    CTestPlayer* pOther = AddRole(500010, 6, 6, 5, "Monster"); // no relations out of range
    AddRole(kAttacker, 1, 4, 4, "Attacker");
    SMsgOtherItem weapon{};
    weapon.id = 90;
    weapon.idOwner = kAttacker;
    weapon.idType = 440001;
    weapon.ucKind = OTHERITEM_LOOK;
    weapon.ucPosition = 4;
    struct Case {
        const char* name;
        std::uint32_t mark;
        CTestPlayer* target;
        int kind;
    };
    const Case cases[] = {{"no mark yet", 0xFFFFFFFFu, pMonster, 1},
                          {"a mark the NPC does not name", 0x34, pMonster, 1},
                          {"the NPC's mark", 0x33, pMonster, 5},
                          {"named, linked to nothing", 0x33, pHermit, 2},
                          {"not an NPC of the range", 0x33, pOther, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mark has to arrive before the hit, since the interaction record does not carry it.
        // Each case overwrites the mark of the previous one.
        weapon.dwSpecial3 = c.mark;
        Deliver(_MSG_OTHERITEM, Payload(weapon));
        Deliver(_MSG_INTERACT,
                Interact(INTERACT_WEAPON_REFLECT, kAttacker, c.target->GetID(), 5, 5, 10));
        // Stops the test here if no number was added, as back() on an empty list is undefined.
        ASSERT_FALSE(c.target->GetFloatingNum().GetNumbers().empty());
        EXPECT_EQ(c.target->GetFloatingNum().GetNumbers().back().nType, c.kind);
    }
    data->Clear();
}

TEST_F(HandleInteract, AChargeWithoutADirectionPlacesTheSenderOnTheCell) {
    CTestPlayer* pSender = AddRole(kAttacker, 1, 2, 2, "Charger");
    CTestPlayer* pTarget = AddRole(kMonster, 6, 9, 9, "Monster");
    pTarget->SetProtectedValue(1, 50);
    // Direction index 9: none.
    Deliver(_MSG_INTERACT, Interact(INTERACT_CHARGE, kAttacker, kMonster, 8, 9, 0x09000014u));
    POINT cell{0, 0};
    pSender->GetCellPos(&cell);
    EXPECT_EQ(cell.x, 8);
    EXPECT_EQ(cell.y, 9);
    EXPECT_NE(LastCommand(*pSender).nAction, 470);
    // The low half 0x0014 is a damage of 20: 50 - 20 = 30.
    EXPECT_EQ(pTarget->GetAttrib(1), 30);

    // Direction 6 (one column right): the sender stops one cell short of
    // the cell and charges.
    Deliver(_MSG_INTERACT, Interact(INTERACT_CHARGE, kAttacker, kMonster, 8, 9, 0x06000005u));
    pSender->GetCellPos(&cell);
    EXPECT_EQ(cell.x, 7);
    EXPECT_EQ(cell.y, 9);
    EXPECT_EQ(LastCommand(*pSender).nAction, 470);
    EXPECT_EQ(LastCommand(*pTarget).nAction, 320);

    // The hero charged: it remembers its target and moves its synchronised
    // cell.
    Deliver(_MSG_INTERACT, Interact(INTERACT_CHARGE, kHeroId, kMonster, 7, 8, 0x06000000u));
    EXPECT_EQ(g_objHero.GetLastTarget(), kMonster);
    EXPECT_EQ(g_objHero.GetSyncX(), 7);
    EXPECT_EQ(g_objHero.GetSyncY(), 8);
}

// A hero knocked back where it does not stand asks for its position again
// with the same resynchronisation record the map's synchronisation answers
// send: the target cell is its own, the extra value all ones.
TEST_F(HandleInteract, AHeroHitOffItsCellAsksForItsPositionAgain) {
    AddRole(kAttacker, 1, 2, 2, "Charger");
    // The hero stands at (5, 6) while the record below names (9, 9); this mismatch is what
    // triggers the request.
    g_objHero.SetPos(5, 6);
    Sent();
    Deliver(_MSG_INTERACT, Interact(INTERACT_CHARGE, kAttacker, kHeroId, 9, 9, 0x06000005u));
    const auto sent = SentOf(_MSG_ACTION);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(offsetof(SMsgAction, usAction)), actionSynchro);
    // dwData packs the cell, x in its low half and y in its high half, so the two 16-bit reads
    // give 5 and 6, the hero's own cell and not the record's.
    EXPECT_EQ(sent[0].Get<std::uint16_t>(offsetof(SMsgAction, dwData)), 5);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(offsetof(SMsgAction, dwData) + 2), 6);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(offsetof(SMsgAction, dwParam2)), 0xFFFFFFFFu);
}

} // namespace

} // namespace handle_interact_test
