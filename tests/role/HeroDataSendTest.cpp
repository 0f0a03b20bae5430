// The hero's requests for the windows as the server receives them, the
// Phantling walking rules, the bag look-ups, the level and maxima the windows
// read and the show-all-names switch.
#include "HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgAwayTraining.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgExpReturn.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgItemUpgrade.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgPhantlingAction.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"

#include <climits>
#include <functional>
#include <string>

namespace {

using namespace roletest;

// Fixture for tests that drive the global hero and read back what reached the server side of the
// connection. Sent() hands over the records that came in since its last call, so a test can check
// one step at a time, and a step whose records are not read would spill into the next check. The
// hero, chat list, default battle and data tables are globals that outlive a test, which is why
// the destructor puts back what the tests change.
class HeroDataSendTest : public HeroPeerTest {
protected:
    // Gives the refusal messages short texts that LastChat() can be compared with. Level 30 is the
    // base for the walking limit: a Phantling of level 35 may still walk, one of level 36 may not.
    HeroDataSendTest() {
        g_objChatMsgList.Clear();
        GameDataSetQuery()->SetStr(100037, "no money");
        GameDataSetQuery()->SetStr(251395, "mounted");
        GameDataSetQuery()->SetStr(160351, "too strong");
        g_objHero.SetLevel(30);
    }
    ~HeroDataSendTest() override {
        g_objChatMsgList.Clear();
        g_objHero.SetMoney(0);
        g_objHero.SetSpecialMount(0);
        g_objHero.SetLevel(0);
        g_objHero.SetProfession(0);
        g_objHero.SetMaxLife(0);
        g_objHero.SetBattleMaxLife(0);
        g_objHero.SetMaxMana(0);
        g_objHero.SetShowAllNames(false);
        // Must come after the hero's switch above, because turning that off turns the battle's
        // flag off too, and a later test expects the battle to start with names shown.
        QueryDefaultBattle()->SetShowAllNames(true);
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }

    // Sets the walking flag directly, without sending anything, so a test can start from states
    // such as two walkers at once. The hero takes ownership; the returned pointer is for looking
    // at the Phantling while the hero keeps it.
    static CPhantling* AddPhantling(OBJID id, std::uint32_t nLevel, bool bWalking = false) {
        auto phantling = std::make_unique<CPhantling>();
        phantling->m_id = id;
        phantling->m_nLevel = nLevel;
        phantling->m_bFollowing = bWalking ? 1 : 0;
        // Taken before the move, since the unique_ptr is empty afterwards.
        CPhantling* p = phantling.get();
        g_objHero.AddPhantling(std::move(phantling));
        return p;
    }
    // The order of the calls matters to the look-up tests, which expect the item added first among
    // several that match.
    static void AddItem(OBJID id, std::uint32_t idType, std::uint32_t dwStoredExp = 0) {
        auto item = std::make_unique<CItem>(id, idType);
        item->m_dwStoredExp = dwStoredExp;
        g_objHero.AddBagItem(std::move(item));
    }
    // The Phantling actions sent, as (id, action) pairs.
    std::vector<std::pair<std::uint32_t, int>> PhantlingActions() {
        // Reads the id as 32 bits at offset 4 and the action as 16 bits at offset 12. Calling this
        // uses up the sent records, so a second call in a row gives an empty list.
        std::vector<std::pair<std::uint32_t, int>> out;
        for (const peer::Record& rec : Sent()) {
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
            // cannot be used in a function that returns one.
            EXPECT_EQ(rec.type, _MSG_PHANTLINGACTION);
            out.emplace_back(rec.Get<std::uint32_t>(4), rec.Get<std::uint16_t>(12));
        }
        return out;
    }
    static std::string LastChat() {
        const auto* line = g_objChatMsgList.GetLast();
        // An empty chat list gives an empty string, so a missing message shows up as a failed
        // comparison instead of a null access.
        return line ? line->text : std::string();
    }
    // The check of a general action the hero sent: its data, the cell and
    // facing it went with, and the action.
    static std::function<void(const peer::Record&)> HeroAction(std::uint32_t data, int x, int y,
                                                               int dir, int action) {
        // Captures by copy, since the check is kept in the case table and runs long after the
        // parameters here are gone.
        return [=](const peer::Record& r) {
            EXPECT_EQ(r.Get<std::uint32_t>(8), kHeroId);
            EXPECT_EQ(r.Get<std::uint32_t>(16), data);
            EXPECT_EQ(r.Get<std::uint16_t>(20), x);
            EXPECT_EQ(r.Get<std::uint16_t>(22), y);
            EXPECT_EQ(r.Get<std::uint16_t>(24), dir);
            EXPECT_EQ(r.Get<std::uint16_t>(32), action);
        };
    }
};

TEST_F(HeroDataSendTest, WindowRequestsGoOutWithTheirLayouts) {
    g_objHero.SetPos(12, 34);
    g_objHero.SetDir(5);
    // Exactly enough for action 142; the same request with 499 is refused further down.
    g_objHero.SetMoney(500);
    // One request: how to send it, the type and size its record must have, and a check of its
    // fields.
    struct Case {
        const char* name;
        std::function<void()> send;
        std::uint16_t type;
        std::uint16_t size;
        std::function<void(const peer::Record&)> check;
    };
    // Action 95 carries the hero's cell and facing (12, 34, 5), while 142 sends zeros there
    // although the hero stands on the same cell.
    const Case cases[] = {
        {"action 95", [] { g_objHero.SendAction95(0xA1B2C3D4); }, _MSG_ACTION, 36,
         HeroAction(0xA1B2C3D4, 12, 34, 5, 95)},
        {"action 142", [] { g_objHero.SendAction142(77); }, _MSG_ACTION, 36,
         HeroAction(77, 0, 0, 0, 142)},
        {"npc event 3", [] { g_objHero.SendNpcRequest3(400123); }, _MSG_NPC, 16,
         [](const peer::Record& r) {
             EXPECT_EQ(r.Get<std::uint32_t>(4), 400123u);
             EXPECT_EQ(r.Get<std::uint32_t>(8), 0u);
             EXPECT_EQ(r.Get<std::uint16_t>(12), 3);
         }},
        {"item action 4", [] { g_objHero.SendItemAction4(9, 700001); }, _MSG_ITEM, 32,
         [](const peer::Record& r) {
             // The arguments change places on the way out: the second, 700001, lands at offset 4
             // and the first, 9, at offset 12.
             EXPECT_EQ(r.Get<std::uint32_t>(4), 700001u);
             EXPECT_EQ(r.Get<std::uint32_t>(8), 1u);
             EXPECT_EQ(r.Get<std::uint32_t>(12), 9u);
             EXPECT_EQ(r.Get<std::uint32_t>(16), 0u);
             EXPECT_EQ(r.Get<std::uint16_t>(24), 4);
         }},
        {"card list", [] { g_objHero.RequestCardList(); }, _MSG_EXPRETURN, 16,
         [](const peer::Record& r) {
             EXPECT_EQ(r.Get<std::uint8_t>(4), 1);
             EXPECT_EQ(r.Get<std::uint16_t>(6), 1);
             EXPECT_EQ(r.Get<std::uint32_t>(8), 0u);
             EXPECT_EQ(r.Get<std::uint32_t>(12), 0u);
         }},
        {"card 21", [] { EXPECT_TRUE(g_objHero.SendCard21(66)); }, _MSG_EXPRETURN, 16,
         [](const peer::Record& r) {
             // The card requests share the value 2 at offset 4 and differ at offset 6: 1 here,
             // with the hero's own id put in at offset 8, and 2 for card 22, which sends both of
             // its arguments instead.
             EXPECT_EQ(r.Get<std::uint8_t>(4), 2);
             EXPECT_EQ(r.Get<std::uint16_t>(6), 1);
             EXPECT_EQ(r.Get<std::uint32_t>(8), kHeroId);
             EXPECT_EQ(r.Get<std::uint32_t>(12), 66u);
         }},
        {"card 22", [] { g_objHero.SendCard22(3, 4); }, _MSG_EXPRETURN, 16,
         [](const peer::Record& r) {
             EXPECT_EQ(r.Get<std::uint8_t>(4), 2);
             EXPECT_EQ(r.Get<std::uint16_t>(6), 2);
             EXPECT_EQ(r.Get<std::uint32_t>(8), 3u);
             EXPECT_EQ(r.Get<std::uint32_t>(12), 4u);
         }},
        {"upgrade 7", [] { g_objHero.SendUpgrade7(700002); }, _MSG_ITEMUPGRADE, 16,
         [](const peer::Record& r) {
             EXPECT_EQ(r.Get<std::uint32_t>(4), 7u);
             // The one item id given fills both item fields.
             EXPECT_EQ(r.Get<std::uint32_t>(8), 700002u);
             EXPECT_EQ(r.Get<std::uint32_t>(12), 700002u);
         }},
        {"exp ball 9", [] { g_objHero.SendExpBall9(); }, _MSG_EXPBALL, 20,
         [](const peer::Record& r) {
             EXPECT_EQ(r.Get<std::uint32_t>(4), 0u);
             EXPECT_EQ(r.Get<std::uint16_t>(8), 9);
             EXPECT_EQ(r.Get<std::uint32_t>(12), 0u);
         }},
        {"away decline", [] { g_objHero.SendAwayTrainingChoice(0); }, _MSG_AWAYTRAINING, 12,
         [](const peer::Record& r) {
             // The choice is translated for the server, 0 to 6 and 1 to 3, while GetAwayChoice()
             // keeps the value as it was passed in.
             EXPECT_EQ(r.Get<std::uint8_t>(4), 6);
             EXPECT_EQ(r.Get<std::uint32_t>(8), 0u);
             EXPECT_EQ(g_objHero.GetAwayChoice(), 0);
         }},
        {"away accept", [] { g_objHero.SendAwayTrainingChoice(1); }, _MSG_AWAYTRAINING, 12,
         [](const peer::Record& r) {
             EXPECT_EQ(r.Get<std::uint8_t>(4), 3);
             EXPECT_EQ(g_objHero.GetAwayChoice(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        const auto sent = Sent();
        // Fatal, because the lines below read sent[0]. Exactly one record also proves that no
        // request sends an extra one.
        ASSERT_EQ(sent.size(), 1u) << m_peer.LastError();
        EXPECT_EQ(sent[0].type, c.type);
        EXPECT_EQ(sent[0].size, c.size);
        c.check(sent[0]);
    }

    // Nothing for another choice, an NPC id of 0, or too little money.
    g_objHero.SendAwayTrainingChoice(2);
    g_objHero.SendAwayTrainingChoice(-1);
    g_objHero.SendNpcRequest3(0);
    g_objHero.SetMoney(499);
    g_objHero.SendAction142(77);
    // One check covers the four refused calls above, as each of them would have left a record
    // here.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LastChat(), "no money");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, CHAT_CHANNEL_HINT_SECOND);
    EXPECT_EQ(g_objChatMsgList.GetLast()->colour, CHAT_COLOUR_RED);

    // A new connection forgets the choice.
    g_objHero.ResetWindowData();
    EXPECT_EQ(g_objHero.GetAwayChoice(), 0);
}

TEST_F(HeroDataSendTest, OnlyOnePhantlingWalksBesideTheHero) {
    AddPhantling(3001, 30, true);
    // Level 35 is the highest that may walk beside a hero of level 30.
    CPhantling* second = AddPhantling(3002, 35);
    CPhantling* third = AddPhantling(3003, 20, true);

    // Starting one stops the first other walker only.
    g_objHero.WalkPhantling(3002);
    using Actions = std::vector<std::pair<std::uint32_t, int>>;
    // Action 9 stops a Phantling and 8 starts one, and the stop goes out first. 3003 also walks
    // but gets no stop, because the search ends at 3001.
    EXPECT_EQ(PhantlingActions(), (Actions{{3001, 9}, {3002, 8}}));
    EXPECT_EQ(g_objHero.GetPhantling(3001)->m_bFollowing, 0);
    EXPECT_EQ(second->m_bFollowing, 1);
    EXPECT_EQ(third->m_bFollowing, 1);

    // Walking again calls it back.
    g_objHero.WalkPhantling(3002);
    // Calling back touches just the named Phantling, so 3003 is still walking and turns up again
    // in the next successful start.
    EXPECT_EQ(PhantlingActions(), (Actions{{3002, 9}}));
    EXPECT_EQ(second->m_bFollowing, 0);

    // Five levels above the hero at most.
    AddPhantling(3004, 36);
    g_objHero.WalkPhantling(3004);
    EXPECT_TRUE(PhantlingActions().empty());
    EXPECT_EQ(LastChat(), "too strong");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, CHAT_CHANNEL_HINT_SECOND);
    // The highest level the server can send leaves no Phantling too strong.
    g_objHero.SetLevel(0xFFFFFFFFu);
    // Guards the level sum against wrapping: in 32 bits 0xFFFFFFFF + 5 is 4, and level 36 would
    // then be refused.
    g_objHero.WalkPhantling(3004);
    EXPECT_EQ(PhantlingActions(), (Actions{{3003, 9}, {3004, 8}}));
    g_objHero.WalkPhantling(3004);
    EXPECT_EQ(PhantlingActions(), (Actions{{3004, 9}}));
    g_objHero.SetLevel(30);

    // Not on a special mount, not in a battle, not for id 0 or a stranger.
    g_objChatMsgList.Clear();
    g_objHero.SetSpecialMount(1);
    g_objHero.WalkPhantling(3002);
    EXPECT_EQ(LastChat(), "mounted");
    // The mount refusal goes to the system channel, unlike the level refusal, which is a hint.
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, CHAT_CHANNEL_SYSTEM);
    g_objHero.SetSpecialMount(0);
    QueryDefaultBattle()->SetActive(true);
    g_objHero.WalkPhantling(3002);
    QueryDefaultBattle()->SetActive(false);
    g_objHero.WalkPhantling(0);
    g_objHero.WalkPhantling(9999);
    EXPECT_TRUE(PhantlingActions().empty());
    // The list was cleared before these calls, so the single line is the mount refusal; the
    // battle, id 0 and the unknown id are refused silently.
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 1u);
}

TEST_F(HeroDataSendTest, PetFollowModesStartStopOrToggle) {
    // mode, walking before -> actions sent, walking after
    struct Case {
        // 0 toggles, 1 starts and 2 stops. Starting a walker or stopping one that stands still
        // sends nothing and leaves the state alone.
        int mode;
        bool walking;
        std::vector<int> actions;
        bool after;
    };
    const Case cases[] = {
        {0, false, {8}, true}, {1, false, {8}, true}, {2, false, {}, false},
        {0, true, {9}, false}, {1, true, {}, true},   {2, true, {9}, false},
    };
    // WalkPhantling() would refuse level 99 beside a hero of level 30, where the limit is 35.
    CPhantling* phantling = AddPhantling(3001, 99); // no level check here
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.walking);
        // Set by hand so that no case depends on how the one before it ended.
        phantling->m_bFollowing = c.walking ? 1 : 0;
        // The result is 1 even for the cases that send nothing; it does not tell whether the state
        // changed.
        EXPECT_EQ(g_objHero.TogglePetFollow(3001, c.mode), 1);
        std::vector<int> actions;
        for (const auto& [id, action] : PhantlingActions()) {
            EXPECT_EQ(id, 3001u);
            actions.push_back(action);
        }
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(phantling->m_bFollowing != 0, c.after);
    }

    // Starting stops the other walker first.
    CPhantling* other = AddPhantling(3002, 1, true);
    phantling->m_bFollowing = 0;
    EXPECT_EQ(g_objHero.TogglePetFollow(3001, 1), 1);
    using Actions = std::vector<std::pair<std::uint32_t, int>>;
    EXPECT_EQ(PhantlingActions(), (Actions{{3002, 9}, {3001, 8}}));
    EXPECT_EQ(other->m_bFollowing, 0);

    // A locked hero cannot start one; a battle or a stranger gives 0.
    phantling->m_bFollowing = 0;
    g_objHero.SetSpecialMount(1);
    // Still 1, although the mount keeps the Phantling from starting; the chat line is what tells
    // the refusal apart from success.
    EXPECT_EQ(g_objHero.TogglePetFollow(3001, 0), 1);
    EXPECT_EQ(LastChat(), "mounted");
    g_objHero.SetSpecialMount(0);
    EXPECT_EQ(g_objHero.TogglePetFollow(9999, 0), 0);
    QueryDefaultBattle()->SetActive(true);
    EXPECT_EQ(g_objHero.TogglePetFollow(3001, 0), 0);
    QueryDefaultBattle()->SetActive(false);
    EXPECT_TRUE(PhantlingActions().empty());
    EXPECT_EQ(phantling->m_bFollowing, 0);
}

TEST_F(HeroDataSendTest, CursorItemAndBagLookUps) {
    g_objHero.SetCursorItem(700001);
    EXPECT_EQ(g_objHero.GetCursorItem(), 700001u);
    // Putting an item on the cursor locks it. The lock can be released while the item stays, and
    // clearing the cursor with 0 leaves it unlocked.
    EXPECT_TRUE(g_objHero.GetCursorItemLock());
    g_objHero.SetCursorItemLock(false);
    EXPECT_FALSE(g_objHero.GetCursorItemLock());
    g_objHero.SetCursorItem(0);
    EXPECT_FALSE(g_objHero.GetCursorItemLock());

    // An empty bag gives 0, the same answer as no match.
    EXPECT_EQ(g_objHero.FindBagItemOfType8003030(), 0u);
    EXPECT_EQ(g_objHero.FindExpCrystal(0), 0u);
    // One off the wanted type and first in the bag, so a loose comparison would return 1 instead
    // of 3.
    AddItem(1, 8003031);
    AddItem(2, ITEMTYPE_EXP_CRYSTAL, 500);
    AddItem(3, 8003030);
    AddItem(4, ITEMTYPE_EXP_CRYSTAL, 900);
    AddItem(5, 8003030);
    EXPECT_EQ(g_objHero.FindBagItemOfType8003030(), 3u);
    EXPECT_EQ(g_objHero.FindExpCrystal(0), 2u) << "0 takes any crystal";
    // A value other than 0 must equal the stored experience: 900 skips crystal 2 with its 500, and
    // 901 finds nothing.
    EXPECT_EQ(g_objHero.FindExpCrystal(900), 4u);
    EXPECT_EQ(g_objHero.FindExpCrystal(901), 0u);
}

TEST_F(HeroDataSendTest, NextLevelExperienceCoversLevelsOneTo254) {
    for (std::uint32_t nLevel : {1u, 254u, 255u}) {
        CRoleRecord rec;
        // Above 32 bits on purpose, so a value cut to 32 bits would fail: level 254 must give
        // 0x1000000FE, not 0xFE.
        rec.PutU64(RoleDataLayout::LEVEL_EXP, 0x100000000ull + nLevel);
        RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, nLevel, rec);
    }
    // Level 255 has a record and still gives 0, so the range is checked apart from the table.
    // Level 100 is in range but has no record, which gives 0 as well.
    const std::pair<std::uint32_t, std::uint64_t> cases[] = {
        {0, 0}, {1, 0x100000001ull}, {254, 0x1000000FEull}, {255, 0}, {100, 0}};
    for (const auto& [nLevel, u64Exp] : cases) {
        g_objHero.SetLevel(nLevel);
        EXPECT_EQ(g_objHero.GetNextLevelExp(), u64Exp) << nLevel;
    }
}

TEST_F(HeroDataSendTest, BaseMaximaLeaveOutTheAppointmentBonus) {
    CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    // The holders of the civil posts 2 and 3 as the server lists them.
    const auto bonus = [&appoint](int nPosition, std::uint32_t idType, const char* pszValue) {
        CPhantlingAppoint::SListEntry listed;
        listed.dwValue20 = idType + 100;
        listed.dwValue24 = idType;
        listed.usValue28 = static_cast<std::uint16_t>(nPosition);
        listed.dwValue32 = 100;
        listed.usValue36 = APPOINT_STATE_LISTED;
        appoint.AddHolder(listed);
        const std::string key = std::to_string(nPosition) + "_" + std::to_string(idType) + "_1";
        RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_TEXT, key.c_str(),
                                           CRoleRecord().PutText(0, pszValue, 64));
    };
    g_objHero.SetMaxLife(1100);
    g_objHero.SetMaxMana(999);
    EXPECT_EQ(g_objHero.GetBaseMaxLife(), 1100) << "no holder";
    bonus(2, 5001, "100");
    bonus(3, 5002, "-500");
    // The bonus counts in thousandths and is divided out: 1100 * 1000 / (1000 + 100) = 1000. Post
    // 2 acts on life and post 3 on mana, where 999 * 1000 / (1000 - 500) = 1998.
    EXPECT_EQ(g_objHero.GetBaseMaxLife(), 1000);
    EXPECT_EQ(g_objHero.GetBaseMaxMana(), 1998);

    // The battle bonus counts while the battle is shown.
    g_objHero.SetBattleMaxLife(2200);
    QueryDefaultBattle()->SetActive(true);
    // Taken from the battle maximum: 2200 * 1000 / 1100 = 2000.
    EXPECT_EQ(g_objHero.GetBaseMaxLife(), 2000);
    QueryDefaultBattle()->SetActive(false);

    // A large maximum does not overflow; a bonus of -1000 gives 0.
    g_objHero.SetMaxLife(3000000);
    // 3000000 * 1000 is 3000000000, more than a signed 32-bit int holds, so the product needs a
    // wider type. Divided by 1100 it gives 2727272.7, cut down to 2727272.
    EXPECT_EQ(g_objHero.GetBaseMaxLife(), 2727272);
    bonus(3, 5002, "-1000"); // the listed holder's value changes
    // The divisor would be 1000 - 1000 = 0, so this case has to be caught before dividing; it is
    // logged as well.
    EXPECT_EQ(g_objHero.GetBaseMaxMana(), 0);
    EXPECT_FALSE(LogLinesWith("leaves no base maximum").empty());
}

TEST_F(HeroDataSendTest, HolderLimitOfPosition113ForProfessionGroupThree) {
    auto* holder = AddPhantling(3001, 50);
    holder->m_idType = 7001;
    holder->m_nBaseScore = 450; // four stars
    holder->SetAppointedPosition(113);
    // Each call replaces the text under the same key, whose last part, 4, is the holder's star
    // count. The limit is the second of the two values.
    const auto effect = [](const char* pszValues) {
        RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_TEXT, "113_7001_4",
                                           CRoleRecord().PutText(0, pszValues, 64));
    };
    effect("5,60");
    struct Case {
        std::uint32_t profession;
        int limit;
    };
    // The group is the tens digit of the profession: 31 and 134 both have 3 there, which shows
    // that the hundreds do not count, while 21 has 2 and 3 has 0.
    for (const Case& c : {Case{31, 60}, Case{134, 60}, Case{21, 0}, Case{3, 0}}) {
        g_objHero.SetProfession(c.profession);
        EXPECT_EQ(g_objHero.GetHolderLimitAt113(), c.limit) << c.profession;
    }
    g_objHero.SetProfession(31);
    effect("60");
    // The text must hold exactly two values; with fewer or more, the limit is 0 rather than a
    // guess from what is there.
    EXPECT_EQ(g_objHero.GetHolderLimitAt113(), 0) << "one value";
    effect("5,60,7");
    EXPECT_EQ(g_objHero.GetHolderLimitAt113(), 0) << "three values";
    effect("5,60");
    // The same limit asked for by Phantling id; an id the hero does not own gives 0.
    EXPECT_EQ(g_objHero.GetPhantlingAppoint().GetHolderLimit(3001), 60);
    EXPECT_EQ(g_objHero.GetPhantlingAppoint().GetHolderLimit(3002), 0) << "not the hero's";
    // Position 0 takes the holder off its post, though it still belongs to the hero.
    holder->SetAppointedPosition(0);
    EXPECT_EQ(g_objHero.GetHolderLimitAt113(), 0) << "vacant";
}

TEST_F(HeroDataSendTest, ShowAllNamesReachesTheRolesAndTheBattle) {
    // A world with nothing overridden, to show that the base class answer follows the hero's
    // switch.
    IPlayerWorld plain;
    EXPECT_TRUE(QueryDefaultBattle()->GetShowAllNames()) << "on after construction";
    g_objHero.SetShowAllNames(false);
    // The hero's one call has to reach the battle's own flag as well as the global one, so both
    // are checked after each change.
    EXPECT_FALSE(QueryDefaultBattle()->GetShowAllNames());
    EXPECT_FALSE(plain.IsShowAllNames());
    g_objHero.SetShowAllNames(true);
    EXPECT_TRUE(g_bShowAllNames);
    EXPECT_TRUE(QueryDefaultBattle()->GetShowAllNames());
    EXPECT_TRUE(plain.IsShowAllNames());
}

} // namespace
