// Flower gifts: the hero's counters, ranking, sounds, effects and UI commands,
// the gift request on the wire, and the role preview effect holder.
#include "role/FlowerGift.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "support/CommandWindow.h"
#include "world/RolePreviewEffect.h"

#include "battle/Battle.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/FlowerRank.h"
#include "foundation/GameStateLink.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/Network.h"
#include "network/msg/MsgFlower.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "role/RoleBattleView.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kFlowerEffectId = 12;

// Makes m_Info public so that a test can give a player its id without going through a create call.
class CFlowerPlayer : public CPlayer {
public:
    using CPlayer::m_Info;
};

// Gives each test a fresh hero named Rose of sex 2, a window that collects the posted UI commands,
// and role data with the effect lines the gifts look up. Sounds, effects, the battle, the player
// set and the role data are shared by the process, so they are reset on both sides of a test or
// cleared at its end.
class FlowerGift : public ::testing::Test {
protected:
    FlowerGift() {
        plat::sound::Reset();
        plat::effect3d::Reset();
        QueryDefaultBattle()->SetActive(false);
        g_objPlayerSet.DelAllPlayer(0);
        m_hWnd = testsupport::OpenCommandWindow(m_commands);
        m_hero.SetName("Rose");
        m_hero.SetSex(2);
        // The effects' lines, through the role data file's reader.
        std::string lines;
        // The four effect names are registered first because the flowereffect line below refers to
        // two of them, gift_m and gift_f.
        for (const char* name : {FLOWER_EFFECT_HERO, FLOWER_EFFECT_RECEIVER, "gift_m", "gift_f"})
            lines += std::string("roleeffect ") + name + " 0 0 0\n";
        lines += "flowereffect " + std::to_string(kFlowerEffectId) + " gift_m gift_f 0 0\n";
        m_cwd.Write("flowers.txt", lines);
        // The reader returns the number of lines it took: four roleeffect lines and one
        // flowereffect line make 5. A smaller number would mean that later effect checks fail for
        // lack of data.
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "flowers.txt").string()), 5);
    }
    ~FlowerGift() override {
        g_objPlayerSet.DelAllPlayer(0);
        g_objNetwork.Destroy();
        g_objHero.SetNetworkGuard(false);
        testsupport::CloseCommandWindow(m_hWnd);
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        plat::sound::Reset();
        plat::effect3d::Reset();
    }

    std::vector<int> Commands() {
        // The commands are posted to the window, so they reach m_commands only once the messages
        // are pumped.
        plat::window::PumpMessages();
        std::vector<int> ids;
        // The exchange leaves m_commands empty, so each call returns just the commands that came
        // since the previous one. Tests rely on this when they check in several steps.
        for (const auto& c : std::exchange(m_commands, {}))
            ids.push_back(c.first);
        return ids;
    }

    // Puts a player of the given id and name into the global set. The fixture does not delete it
    // itself; DelAllPlayer in the constructor and destructor empties the set.
    static CFlowerPlayer* AddPlayer(OBJID id, const char* pszName) {
        auto* role = new CFlowerPlayer;
        role->m_Info.id = id;
        role->SetName(pszName);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
        return role;
    }

    static std::size_t Sounds() { return plat::sound::Calls(FLOWER_SOUND).size(); }

    testsupport::TempCwd m_cwd;
    // Members are built in the order of declaration, so the manual clock already stands at 900000
    // when the hero below is built.
    testsupport::ManualClock m_clock{900000};
    CHero m_hero; // a fresh hero: the flower state outlives a reset
    HWND m_hWnd = nullptr;
    // Filled by the command window. The destructor body closes that window before the members go,
    // so no message can reach a destroyed vector.
    std::vector<std::pair<int, int>> m_commands;
};

TEST_F(FlowerGift, OneRedFlowerToTheHeroPlaysSoundAndEffect) {
    // A gift line holds sender, receiver, amount, flower kind and effect id. Here Lily gives Rose
    // one flower of kind 0, the red one, with no gift effect.
    m_hero.OnFlowerGift("Lily Rose 1 0 0");
    ASSERT_EQ(Sounds(), 1u);
    const auto sound = plat::sound::Calls(FLOWER_SOUND)[0];
    EXPECT_EQ(sound.op, "play");
    EXPECT_EQ(sound.param, 0);
    EXPECT_EQ(sound.volume, 100);
    EXPECT_EQ(sound.flag, 1);
    EXPECT_TRUE(m_hero.TestEffect(FLOWER_EFFECT_HERO));
    EXPECT_STREQ(m_hero.GetFlowerEffect(), FLOWER_EFFECT_NAME);
    // The order counts: the centre effect is announced before the received notice.
    EXPECT_EQ(Commands(), (std::vector<int>{UICMD_CENTRE_EFFECT, UICMD_FLOWER_RECEIVED}));
    EXPECT_EQ(m_hero.GetFlowerCount(0), 1);
    EXPECT_EQ(m_hero.GetFlowerSum(0), 1);
    EXPECT_EQ(m_hero.GetLastFlowerAmount(), 1);
    // The clock is manual and has not moved since the gift, so the stored time can be compared
    // exactly.
    EXPECT_EQ(m_hero.GetFlowerShowTime(), timeGetTime());
    EXPECT_STREQ(m_hero.GetFlowerSender(), "Lily");
    EXPECT_STREQ(m_hero.GetFlowerReceiver(), "Rose");
}

// A shown battle that keeps the effects the roles hand to their fighters.
class CRecordingBattle : public IRoleBattleView {
public:
    bool IsActive() const override { return true; }
    void PlayFighterEffect(OBJID id, const char* pszEffect) override {
        effects.emplace_back(id, pszEffect);
    }
    std::vector<std::pair<OBJID, std::string>> effects;
};

TEST_F(FlowerGift, WhileABattleIsShownTheHerosFighterPlaysTheRedFlowerToo) {
    // The one battle is what the roles see until another view is installed.
    ASSERT_EQ(&RoleBattleView(), static_cast<IRoleBattleView*>(QueryDefaultBattle()));
    CRecordingBattle battle;
    {
        SetRoleBattleView(&battle);
        // Puts the default battle back when the block ends, even if it is left early. It must
        // happen while the recording battle still lives, which is why that one is declared outside
        // the block.
        const struct SRestore {
            ~SRestore() { SetRoleBattleView(QueryDefaultBattle()); }
        } restore;
        // The fighter effect is addressed by the hero's id, so the test sets a known one to
        // compare with.
        m_hero.SetID(1000077);
        m_hero.OnFlowerGift("Lily Rose 1 0 0");
        m_hero.OnFlowerGift("Lily Rose 3 0 0"); // more than one: no effect
    }
    EXPECT_EQ(battle.effects,
              (std::vector<std::pair<OBJID, std::string>>{{1000077, FLOWER_EFFECT_HERO}}));
    // The fighter's effect comes in addition to the one on the hero's own role, not in place of
    // it.
    EXPECT_TRUE(m_hero.TestEffect(FLOWER_EFFECT_HERO));
}

TEST_F(FlowerGift, ManyFlowersAreCountedAndRankedWithoutSoundOrEffect) {
    m_hero.OnFlowerGift("Lily Rose 99 0 0");
    m_hero.OnFlowerGift("Iris Rose 5 3 0");
    // One flower alone is not enough: this gift is of kind 2, and for the hero only a single
    // flower of kind 0 brings sound and effect.
    m_hero.OnFlowerGift("Lily Rose 1 2 0");
    EXPECT_EQ(Sounds(), 0u);
    EXPECT_FALSE(m_hero.TestEffect(FLOWER_EFFECT_HERO));
    EXPECT_EQ(Commands(), (std::vector<int>{UICMD_FLOWER_RECEIVED, UICMD_FLOWER_RECEIVED,
                                            UICMD_FLOWER_RECEIVED}));
    EXPECT_EQ(m_hero.GetFlowerCount(0), 99);
    EXPECT_EQ(m_hero.GetFlowerSum(3), 5);
    EXPECT_EQ(m_hero.GetFlowerCount(2), 1);
    EXPECT_EQ(m_hero.GetLastFlowerKind(), 2);
    const CFlowerRank& rank = m_hero.GetFlowerRank();
    // Three gifts give two entries because Lily's two are merged. Despite the accessor's name, the
    // entries here carry the names of the givers. Lily leads with 99 + 1 = 100 flowers against 5
    // from Iris.
    ASSERT_EQ(rank.GetReceiverAmount(), 2);
    EXPECT_STREQ(rank.GetReceiver(0)->szName, "Lily");
    EXPECT_EQ(rank.GetReceiver(0)->nCount[0], 99);
    EXPECT_EQ(rank.GetReceiver(0)->nCount[2], 1);
    EXPECT_EQ(rank.GetReceiver(1)->nCount[3], 5);
}

TEST_F(FlowerGift, GiftsBetweenOtherPlayersMarkTheReceiverOnlyForSingleOrRedFlowers) {
    CFlowerPlayer* pIvy = AddPlayer(1000200, "Ivy");
    // Both roles are called Ivy, so a lookup by name alone could mark the wrong one. Only the role
    // with the player id may get the effect.
    CFlowerPlayer* pNpc = AddPlayer(400200, "Ivy"); // an NPC of the same name
    // Nine flowers of kind 2 are neither single nor red, so nothing shows. The next gift differs
    // only in its amount of 1, and that is enough to mark the receiver.
    m_hero.OnFlowerGift("Lily Ivy 9 2 0");
    EXPECT_FALSE(pIvy->TestEffect(FLOWER_EFFECT_RECEIVER));
    EXPECT_EQ(Sounds(), 0u);
    m_hero.OnFlowerGift("Lily Ivy 1 2 0");
    EXPECT_TRUE(pIvy->TestEffect(FLOWER_EFFECT_RECEIVER));
    EXPECT_FALSE(pNpc->TestEffect(FLOWER_EFFECT_RECEIVER));
    EXPECT_EQ(Sounds(), 1u);
    // The received notice and the counters belong to gifts for the hero; a gift between others
    // leaves both alone.
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(m_hero.GetFlowerCount(2), 0);
    EXPECT_STREQ(m_hero.GetFlowerSender(), "Lily") << "the sender of any gift line";
}

TEST_F(FlowerGift, GiftEffectPlaysForTheHeroBySex) {
    // The hero is the sender here. Effect 12 names gift_m and gift_f, and sex 2 picks the second.
    m_hero.OnFlowerGift("Rose Ivy 3 1 12");
    EXPECT_TRUE(m_hero.TestEffect("gift_f"));
    EXPECT_FALSE(m_hero.TestEffect("gift_m"));
    EXPECT_EQ(Commands(), std::vector<int>{UICMD_PRIVATE_CHAT_NOTICE});
    EXPECT_EQ(m_hero.GetFlowerEffectId(), 12);

    m_hero.SetSex(1);
    // This time the hero is the receiver, and sex 1 picks gift_m. The effect plays whichever side
    // of the gift the hero is on.
    m_hero.PlayFlowerGiftEffect(kFlowerEffectId, "Lily", "Rose");
    EXPECT_TRUE(m_hero.TestEffect("gift_m"));
    m_hero.PlayFlowerGiftEffect(kFlowerEffectId + 1, "Lily", "Rose"); // unknown effect
    m_hero.PlayFlowerGiftEffect(kFlowerEffectId, "Lily", "Ivy");      // not the hero's
    m_hero.PlayFlowerGiftEffect(kFlowerEffectId, nullptr, "Rose");
    // Four calls but one notice: an unknown effect id, a gift between two others and a null name
    // each end without a command.
    EXPECT_EQ(Commands(), std::vector<int>{UICMD_PRIVATE_CHAT_NOTICE});
}

TEST_F(FlowerGift, MalformedLinesChangeNothing) {
    // In turn: a missing field, an amount of 0, an amount that is no number, an empty line, dashes
    // in place of the amount, and blanks only.
    const char* lines[] = {
        "Lily Rose 1 0", "Lily Rose 0 0 0", "Lily Rose x 0 0", "", "Lily Rose -- 0 0 0", "   "};
    for (const char* line : lines)
        m_hero.OnFlowerGift(line);
    m_hero.OnFlowerGift(nullptr);
    EXPECT_EQ(m_hero.GetFlowerCount(0), 0);
    // The sender is still empty, so a line must be accepted as a whole before any of its names is
    // stored.
    EXPECT_STREQ(m_hero.GetFlowerSender(), "");
    EXPECT_TRUE(Commands().empty());

    // An overlong name is cut to the 32-byte field, never past it.
    const std::string longName(100, 'L');
    m_hero.OnFlowerGift((longName + " Rose 2 1 0").c_str());
    // 31 characters and the terminator fill the field of 32.
    EXPECT_EQ(std::strlen(m_hero.GetFlowerSender()), 31u);

    m_hero.SetFlowerCounts("1 2 3 4 5 6 7");
    EXPECT_EQ(m_hero.GetFlowerSum(0), 0) << "seven numbers change nothing";
    m_hero.SetFlowerShow(1);
    // The eight numbers are four pairs, one per kind, each with the sum before the count. Kind 0
    // takes 10 and 20, kind 3 the last two, 70 and 80.
    m_hero.SetFlowerCounts("10 20 30 40 50 60 70 80");
    EXPECT_EQ(m_hero.GetFlowerSum(0), 10);
    EXPECT_EQ(m_hero.GetFlowerCount(0), 20);
    EXPECT_EQ(m_hero.GetFlowerSum(3), 70);
    EXPECT_EQ(m_hero.GetFlowerCount(3), 80);
    // Taking new counts also puts the show flag, set to 1 just before, back to 0.
    EXPECT_EQ(m_hero.GetFlowerShow(), 0);
    m_hero.SetFlowerShow(0);
    EXPECT_EQ(m_hero.GetFlowerShowTime(), 0u);
}

TEST_F(FlowerGift, SendFlowerCarriesTheReceiverLine) {
    // Any earlier connection is dropped first, so that the test peer is the one the request goes
    // to.
    g_objNetwork.Destroy();
    RequestGameState(GAMESTATE_IN_GAME);
    // The guard is on the global hero, which outlives this test, so the fixture's destructor
    // switches it off again.
    g_objHero.SetNetworkGuard(true);
    peer::GamePeer peer;
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    g_objHero.SendFlower(1000300);
    // Sending needs a turn of the network loop; the peer is asked for the record only after it.
    g_objNetwork.ProcessNetMsg();
    peer::Record rec;
    ASSERT_TRUE(peer.ExpectRecord(_MSG_FLOWER, &rec)) << peer.LastError();
    const std::string text = "1000300 1 0";
    // The two extra bytes are those checked at 12 and 13. The text has 7 + 1 + 1 + 1 + 1 = 11
    // characters, so byte 13 holds 11 and the text starts at 14.
    ASSERT_EQ(rec.bytes.size(), FLOWER_PLAIN_SIZE + 2 + text.size());
    EXPECT_EQ(rec.bytes[4], 0); // action
    EXPECT_EQ(rec.bytes[8], 0); // id
    EXPECT_EQ(rec.bytes[12], 1);
    EXPECT_EQ(rec.bytes[13], text.size());
    EXPECT_EQ(std::string(rec.bytes.begin() + 14, rec.bytes.begin() + 14 + text.size()), text);
}

TEST(RolePreviewEffect, OwnsItsViewAndEffects) {
    plat::roleview::Reset();
    // Live objects are counted against these starting values, so objects left by other tests do
    // not disturb the check.
    const int views = plat::roleview::LiveViews();
    const int sets = plat::effect3d::LiveSets();
    {
        CRolePreviewEffect holder;
        EXPECT_EQ(holder.m_nId[0], -1);
        EXPECT_EQ(holder.m_nId[1], -1);
        ASSERT_NE(holder.m_pView, nullptr);
        EXPECT_EQ(plat::roleview::KindOf(holder.m_pView), 1);
        EXPECT_NE(holder.m_pEffect[0], nullptr);
        // One set for each of the two effect slots.
        EXPECT_EQ(plat::effect3d::LiveSets(), sets + 2);
    }
    EXPECT_EQ(plat::roleview::LiveViews(), views);
    EXPECT_EQ(plat::effect3d::LiveSets(), sets);

    // With creation switched off the holder gets no view and no effects, and its destructor must
    // cope with the null pointers.
    plat::effect3d::SetCreateAvailable(false);
    plat::roleview::SetCreateAvailable(false);
    {
        CRolePreviewEffect holder; // nothing to release
        EXPECT_EQ(holder.m_pView, nullptr);
    }
    // The switches are global; without the resets later tests could not create views or effects
    // either.
    plat::effect3d::Reset();
    plat::roleview::Reset();
}

} // namespace
