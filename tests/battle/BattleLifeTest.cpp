// A battle's life: the scene on and off, the entry show, command input, the
// waiting mark, escapes and the default commands.
#include "BattleTestSupport.h"

#include "backend/RecordingBackend.h"
#include "battle/BattleClockWarp.h"
#include "battle/parse/ParseSkill.h"
#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/ChatMsgList.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "model3d/ISimple3DObj.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "support/LogLines.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace battletest {
namespace {

// Fixture for the tests of a battle's course. It plants the two texts CanEscape refuses with, so
// they can be compared word for word. The chat list is a global, so it is emptied before and after
// each test to keep one test's lines out of the next.
class BattleLife : public BattleTest {
protected:
    BattleLife() {
        GameDataSetQuery()->SetStr(201687, "too early");
        GameDataSetQuery()->SetStr(201688, "escaped already");
        g_objChatMsgList.Clear();
    }
    ~BattleLife() override { g_objChatMsgList.Clear(); }

    // The names of the commands the default stream holds, in order.
    std::vector<std::string> QueuedNames() {
        std::vector<std::string> names;
        for (const CSequenceStream* pStream : m_pBattle->GetSequenceStreamManager().m_setStream)
            for (const CBattleCommandSequence* pSequence : pStream->m_setSequence)
                for (const BattleCommandInfo& info : pSequence->m_setBattleCommandInfo)
                    names.push_back(info.strName);
        return names;
    }
};

// Begin leaves the state alone when the fighters are already complete, because the entry show
// still has to start from there. From the other two states tried here it goes to the entered
// scene. The battle is active in each case, and End makes it inactive and idle again.
TEST_F(BattleLife, BeginKeepsStateOneAndOtherwiseEntersTheScene) {
    const struct {
        int nBefore;
        int nAfter;
    } cases[] = {{BATTLESTATE_FIGHTERS_COMPLETE, BATTLESTATE_FIGHTERS_COMPLETE},
                 {BATTLESTATE_IDLE, BATTLESTATE_SCENE_ENTERED},
                 {BATTLESTATE_PLAYED, BATTLESTATE_SCENE_ENTERED}};
    for (const auto& c : cases) {
        // Begin of the case before has left the battle active and in another state. The state
        // under test is set after the reset, so that the reset cannot undo it.
        m_pBattle->Reset();
        m_pBattle->SetState(c.nBefore);
        m_pBattle->Begin();
        EXPECT_EQ(m_pBattle->GetState(), c.nAfter) << c.nBefore;
        EXPECT_TRUE(m_pBattle->IsActive());
    }
    m_pBattle->End();
    EXPECT_FALSE(m_pBattle->IsActive());
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_IDLE);
}

TEST_F(BattleLife, EscapeIsRefusedUntilRoundFiveAndAfterAnEscape) {
    m_pBattle->SetRound(4);
    EXPECT_EQ(m_pBattle->CanEscape(), 0);
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "too early");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2017);
    m_pBattle->SetRound(5);
    EXPECT_EQ(m_pBattle->CanEscape(), 1);
    // The count is still 1, so the permitted escape in round 5 adds no line to the chat; only a
    // refusal speaks.
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 1u);

    // The hero's escape (magic 810004) plays as a round's action; a second
    // one in the same battle is refused. Planted: no shipped magic is the
    // escape.
    CRoleRecord magic(MagicLayout::SIZE);
    magic.PutU32(MagicLayout::TYPE, 1205);
    RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(810004, 1), magic);
    m_pBattle->SetHeroId(11);
    FighterRecord hero = Record(FIGHTER_PLAYER, 11);
    ASSERT_NE(m_pBattle->AddFighter(&hero), nullptr);
    // The action names its actor by id and type at 4 and 8 and its target at 12 and 16, here the
    // hero both times. The code stands at 24 and the magic at 32.
    std::vector<unsigned char> p(40, 0);
    const auto put = [&p](std::size_t off, std::uint32_t v) { std::memcpy(p.data() + off, &v, 4); };
    put(4, 11);
    put(8, FIGHTER_PLAYER);
    put(12, 11);
    put(16, FIGHTER_PLAYER);
    put(24, 99);
    put(32, 810004);
    p[36] = 1;
    // The playing state has to be set before the action is added. While the fighters are still
    // entering, AddAction sets actions aside and the queue would stay empty.
    m_pBattle->SetState(BATTLESTATE_PLAYING);
    m_pBattle->AddAction(p.data(), p.size());
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    // An action may need more than one call before it leaves the queue. The limit of four keeps
    // the test from running forever if it never does, and the check below then reports it.
    for (int i = 0; i < 4 && m_pBattle->GetActionQueueLength() > 0; ++i)
        m_pBattle->RunNextAction();
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 0u);
    // The round is still 5, which was enough before, so this refusal comes from the escape already
    // made.
    EXPECT_EQ(m_pBattle->CanEscape(), 0);
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "escaped already");
    m_pBattle->Reset();
    // The reset takes the round away as well, so it is set to 5 again. Otherwise the call could be
    // refused for being too early.
    m_pBattle->SetRound(5);
    EXPECT_EQ(m_pBattle->CanEscape(), 1) << "a new battle counts afresh";
}

// Two rules of the battle's course: the round counter stops at its upper end, and a battle is open
// from the loading of its map until its end.
TEST_F(BattleLife, TheRoundCountsOnButNotPastTheLastAndTheSetUpOpensTheBattle) {
    m_pBattle->SetRound(8);
    m_pBattle->NextRound();
    EXPECT_EQ(m_pBattle->GetRound(), 9);
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_NEXT_ROUND);
    // ROUND_MAX is 2147483647, the largest signed 32-bit value, so one more step would overflow.
    // NextRound keeps the value and writes a line to the log instead.
    m_pBattle->SetRound(CBattle::ROUND_MAX);
    m_pBattle->NextRound();
    m_pBattle->NextRound();
    EXPECT_EQ(m_pBattle->GetRound(), CBattle::ROUND_MAX);
    EXPECT_FALSE(
        testsupport::DebugLogLinesWith("the round stays at 2147483647, the last the battle counts")
            .empty());

    m_pBattle->Reset();
    EXPECT_FALSE(m_pBattle->IsOpen());
    // Loading the map is enough to open the battle; Begin comes later and End closes it again.
    m_pBattle->LoadMap(9001);
    EXPECT_TRUE(m_pBattle->IsOpen());
    m_pBattle->Begin();
    m_pBattle->End();
    EXPECT_FALSE(m_pBattle->IsOpen());
}

TEST_F(BattleLife, TheHerosItemMarksTheRoundAndAHiddenPhantlingIsNotAsked) {
    m_pBattle->SetHeroId(11);
    m_pBattle->SetHeroCamp(1);
    FighterRecord hero = Record(FIGHTER_PLAYER, 11);
    ASSERT_NE(m_pBattle->AddFighter(&hero), nullptr);
    FighterRecord other = Record(FIGHTER_PLAYER, 12);
    other.usPlace = 3;
    ASSERT_NE(m_pBattle->AddFighter(&other), nullptr);
    FighterRecord pet = Record(FIGHTER_PHANTLING, 21, 1101);
    pet.usPlace = 2;
    ASSERT_NE(m_pBattle->AddFighter(&pet), nullptr);
    // The owner is set by hand, since the tie between the Phantling and the hero is what makes it
    // the one to be asked for a command.
    m_pBattle->GetFighter(FIGHTER_PHANTLING, 21)->SetOwnerId(11);
    m_pBattle->SetState(BATTLESTATE_PLAYING);
    // An item action (code 4) of a player on the Phantling.
    auto useItem = [&](OBJID idActor) {
        std::vector<unsigned char> p(40, 0);
        const auto put = [&p](std::size_t off, std::uint32_t v) {
            std::memcpy(p.data() + off, &v, 4);
        };
        put(4, idActor);
        put(8, FIGHTER_PLAYER);
        put(12, 21);
        put(16, FIGHTER_PHANTLING);
        put(24, 4);
        m_pBattle->AddAction(p.data(), p.size());
        for (int i = 0; i < 4 && m_pBattle->GetActionQueueLength() > 0; ++i)
            m_pBattle->RunNextAction();
    };
    // The other player goes first because the mark, once set, stays until ClearItemUsed. The other
    // way round, the hero's mark would hide a wrong answer.
    useItem(12);
    EXPECT_FALSE(m_pBattle->IsItemUsed()) << "another player's item";
    useItem(11);
    EXPECT_TRUE(m_pBattle->IsItemUsed());
    m_pBattle->ClearItemUsed();
    EXPECT_FALSE(m_pBattle->IsItemUsed());

    // The Phantling waiting for its command is asked for it only while
    // it is shown.
    CFighter* pPet = m_pBattle->GetFighter(FIGHTER_PHANTLING, 21);
    pPet->GetInfo()->SetCommandReady(1);
    // This is the starting point for the check below: while it is shown and ready, the Phantling
    // is the first of the hero's camp to be asked.
    ASSERT_EQ(m_pBattle->GetHeroCampFirst(), pPet->GetInfo());
    // Planted: no shipped speed curve hides its role.
    RoleDataQuery()->SetRecord(ROLETABLE_SPEED_CURVE, 0, CRoleRecord()); // a motion that hides
    // With an empty record as its speed curve the motion hides the role at once. The Phantling is
    // still in the battle and still ready, so only its being hidden can take it off the list.
    pPet->StartMotion();
    ASSERT_FALSE(pPet->IsShown());
    EXPECT_EQ(m_pBattle->GetHeroCampFirst(), nullptr);
    EXPECT_EQ(m_pBattle->GetHeroCampNext(), nullptr);
}

// ShowWaiting needs a round above 0 and a state before the playing one. Each of the first two
// calls breaks one of these conditions and shows nothing.
TEST_F(BattleLife, TheWaitingMarkComesOnceAndOnlyInACountedRoundBeforePlay) {
    auto waiting = [&] {
        return m_pBattle->GetWorldEffects().IsPlaying("waiting", nullptr) ? 1 : 0;
    };
    m_pBattle->ShowWaiting(); // round 0
    EXPECT_EQ(waiting(), 0);
    m_pBattle->SetRound(2);
    m_pBattle->SetState(BATTLESTATE_PLAYING);
    m_pBattle->ShowWaiting();
    EXPECT_EQ(waiting(), 0);
    m_pBattle->SetState(BATTLESTATE_COMMAND_INPUT);
    m_pBattle->ShowWaiting();
    m_pBattle->ShowWaiting();
    // ShowWaiting was called twice in a row, and the second call found the mark already playing
    // and added no other.
    EXPECT_EQ(m_pBattle->GetWorldEffects().GetAmount(), 1);
    // Command input outside a watch takes it away again.
    m_pBattle->BeginCommandInput();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_COMMAND_INPUT);
}

// The same wild Phantling enters twice, once with grade 2 (red) and once with grade 8 (blue). Both
// get a walk and an appearance effect of their colour, and only the blue one adds the effect over
// the whole screen.
TEST_F(BattleLife, TheEntryShowWalksEveryFighterInAndShowsTheBlueEntryOnlyAfterOne) {
    for (const bool bBlue : {false, true}) {
        SCOPED_TRACE(bBlue);
        m_pBattle->Reset();
        FighterRecord wild = Record(FIGHTER_WILD, 300001, 1101);
        wild.nCamp = 2;
        wild.usPlace = 201;
        wild.ucGrade = bBlue ? 8 : 2;
        ASSERT_NE(m_pBattle->AddFighter(&wild), nullptr);
        // FinishBattle declares the fighters complete, and Begin keeps that state. SetWaiting then
        // queues the entry show and moves on to playing, so the names can be read only after it.
        m_pBattle->FinishBattle(1);
        m_pBattle->Begin();
        EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_FIGHTERS_COMPLETE);
        m_pBattle->SetWaiting();
        EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_PLAYING);
        const std::vector<std::string> names = QueuedNames();
        const auto has = [&](const char* psz) {
            return std::find(names.begin(), names.end(), psz) != names.end();
        };
        EXPECT_TRUE(has("EnterBattle"));
        EXPECT_EQ(has("appear_screen"), bBlue);
        EXPECT_TRUE(has(bBlue ? "appear_single_blue" : "appear_single_red"));
    }
}

TEST_F(BattleLife, TheSceneKeepsPicturesLongerSetsTheCameraAndStopsTheMapsPath) {
    // The clock is made before Begin, so that its absence afterwards shows that Begin removed it
    // and not that there never was one.
    CBattleClockWarp* pWarp = m_pBattle->CreateClockWarp();
    ASSERT_NE(pWarp, nullptr);
    m_pBattle->Begin();
    EXPECT_EQ(GameDataSetQuery()->GetSetting(28), 3600000u);
    EXPECT_EQ(CMyBitmap::GameCameraGetType(), 1);
    // The values start at 1, which none of the checks expects, so a call that reported success
    // without writing them would be noticed.
    float x = 1, y = 1, z = 1;
    // Kind 1 is the eye and kind 2 the look-at point. Up is towards negative y in camera space, so
    // the eye stands 10 above the ground plane and 1000 before the point it looks at.
    ASSERT_TRUE(CMyBitmap::GameCameraGet(1, &x, &y, &z));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, -10.0f);
    EXPECT_EQ(z, -1000.0f);
    ASSERT_TRUE(CMyBitmap::GameCameraGet(2, &x, &y, &z));
    EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(m_pBattle->GetClockWarp(), nullptr) << "the motion clock goes at the start";
    m_pBattle->End();
    // Setting 28 holds the long value only as long as the scene is on, and End puts it to 100.
    EXPECT_EQ(GameDataSetQuery()->GetSetting(28), 100u);
}

// The overlays' picture files are read when the scene is entered, not by the
// first frame that draws a life bar or a status icon: the frame finds them
// loaded even once the files are gone.
TEST_F(BattleLife, TheSceneReadsTheOverlayPicturesBeforeTheFirstFrame) {
    GameDataSetQuery()->Clear(); // files earlier tests found missing are read again
    m_cwd.Write("ani/Control.Ani", "[Public_LifelineBG]\nFrame0=52,8\n"
                                   "[Public_Lifeline]\nFrame0=52,8\n");
    m_cwd.Write("ani/SkillStatus.Ani", "[70]\nFrame0=25,25\n");
    m_pBattle->Begin();
    std::filesystem::remove_all(m_cwd.Path() / "ani");
    EXPECT_NE(GameDataSetQuery()->GetDataAni("ani/Control.Ani", "Public_Lifeline", 0), nullptr);
    EXPECT_NE(GameDataSetQuery()->GetDataAni("ani/Control.Ani", "Public_LifelineBG", 0), nullptr);
    EXPECT_NE(GameDataSetQuery()->GetDataAni("ani/SkillStatus.Ani", "70", 0), nullptr);
    m_pBattle->End();
    // The pictures stay in the data set although their files are gone, so they are dropped here
    // before another test can find them.
    GameDataSetQuery()->Clear();
}

// FinishBattle adds a timed effect for each of the two special monsters when they stand in the
// hero's camp. Which monster it is comes from the look in the record and not from the fighter's
// id.
TEST_F(BattleLife, TheSpecialMonstersOfTheHerosCampWaitForTheirConfirmation) {
    m_pBattle->SetHeroCamp(2);
    struct Case {
        OBJID idMonster;
        const char* pszMark;
    };
    OBJID id = 40;
    for (const Case c : {Case{501225, "moconfirm066"}, Case{501224, "noconfirm068"}}) {
        FighterRecord r = Record(FIGHTER_MONSTER, ++id, static_cast<std::uint32_t>(c.idMonster));
        r.nCamp = 2;
        ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    }
    // The monster is one of the special ones, but it stands in camp 1 while the hero's camp is 2,
    // so it must not add a third mark.
    FighterRecord other = Record(FIGHTER_MONSTER, 50, 501225);
    other.nCamp = 1;
    ASSERT_NE(m_pBattle->AddFighter(&other), nullptr);
    m_pBattle->FinishBattle(1);
    std::vector<std::string> marks;
    for (const CBattle::TimedEffect& e : m_pBattle->GetTimedEffects())
        marks.push_back(e.strName);
    // The marks are sorted because the test asks which ones are there and not in what order they
    // were added.
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (std::vector<std::string>{"moconfirm066", "noconfirm068"}));
}

// Actions that arrive before the scene begins are kept aside in one list. SetWaiting goes through
// it when the entry show is made, takes out the skills (code 99) and leaves the rest for later.
TEST_F(BattleLife, SkillsSetAsideWhileTheFightersEnterPlayWithTheEntryShow) {
    // A shooter's opening volley (magic 500011) goes into the entry show;
    // another skill (the demo hero's magic 126, as shipped) plays on its
    // own; an action of another code waits.
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    // Planted: nothing shipped shoots or opens a battle with a volley.
    CRoleRecord shot;
    shot.PutText(0, "arrow", 64);
    RoleDataExQuery()->SetRecord(ROLETABLE_PROJECTILE, 500001, shot);
    CRoleRecord magic(MagicLayout::SIZE);
    magic.PutU32(MagicLayout::TYPE, 1205).PutU32(MagicLayout::CAST_FLAG, 1);
    magic.PutText(MagicLayout::CAST_EFFECT, "Fx_Opening", 64);
    RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(500011, 1), magic);
    FighterRecord shooter = Record(FIGHTER_PLAYER, 11);
    shooter.nRWeapon = 500001; // a bow of the shooters
    ASSERT_NE(m_pBattle->AddFighter(&shooter), nullptr);
    m_pBattle->GetFighter(FIGHTER_PLAYER, 11)->SetValueC(51);
    FighterRecord wild = Record(FIGHTER_WILD, 300001, 1101);
    wild.nCamp = 2;
    wild.usPlace = 201;
    ASSERT_NE(m_pBattle->AddFighter(&wild), nullptr);
    // From here the fighters are complete but not yet playing, and this is the state in which
    // AddAction sets actions aside.
    m_pBattle->FinishBattle(1);
    // The first 40 bytes are the action itself, with actor, target, code and magic. One entry of
    // 24 bytes follows for the fighter it hits: its id and type at 40 and 44, effect 22 at 56 and
    // the change of life, -20, at 60.
    auto record = [](std::uint32_t nCode, std::uint32_t idMagic) {
        std::vector<unsigned char> p(40 + 24, 0);
        auto put = [&p](std::size_t off, std::uint32_t v) { std::memcpy(p.data() + off, &v, 4); };
        put(4, 11);
        put(8, FIGHTER_PLAYER);
        put(12, 300001);
        put(16, FIGHTER_WILD);
        put(24, nCode);
        put(32, idMagic);
        p[36] = 1;
        p[38] = 1;
        put(40, 300001);
        put(44, FIGHTER_WILD);
        put(56, 22);
        // The cast keeps the bit pattern of -20, which is what a reader of a signed 32-bit value
        // gets back.
        put(60, static_cast<std::uint32_t>(-20));
        return p;
    };
    // Two skills and one plain attack without a magic make three actions. After SetWaiting only
    // the attack, code 1, is left.
    for (const auto& [nCode, idMagic] : {std::pair{99u, 500011u}, {99u, 126u}, {1u, 0u}}) {
        const std::vector<unsigned char> p = record(nCode, idMagic);
        m_pBattle->AddAction(p.data(), p.size());
    }
    EXPECT_EQ(m_pBattle->GetSetAsideLength(), 3u);
    m_pBattle->Begin();
    m_pBattle->SetWaiting();
    EXPECT_EQ(m_pBattle->GetSetAsideLength(), 1u) << "the attack stays set aside";
    int nArrows = 0;
    bool bOwnSkill = false;
    for (const CSequenceStream* pStream : m_pBattle->GetSequenceStreamManager().m_setStream)
        for (const CBattleCommandSequence* pSequence : pStream->m_setSequence)
            for (const BattleCommandInfo& info : pSequence->m_setBattleCommandInfo) {
                // Command 50 with the name of the planted projectile is the shot of the opening
                // volley. It has to be queued exactly once: none would mean a lost volley, two a
                // volley played by the entry show and again by itself.
                nArrows += info.nCommand == 50 && info.strName == "arrow" ? 1 : 0;
                bOwnSkill = bOwnSkill || info.strName == "Fx_Demo_Cast"; // 126's cast
            }
    EXPECT_EQ(nArrows, 1);
    EXPECT_TRUE(bOwnSkill);
}

TEST_F(BattleLife, TheFighterCellSwitchDrawsEachFightersCellMarker) {
    FighterRecord r = Record(FIGHTER_PLAYER, 11);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    CFighter* p = m_pBattle->GetFighter(FIGHTER_PLAYER, 11);
    p->SetPos(BattlePoint{240, 120, 0});
    auto markers = [] {
        int n = 0;
        for (const plat::model3d::ObjDraw& d : plat::model3d::Draws())
            n += d.id == 10004 ? 1 : 0;
        return n;
    };
    plat::model3d::ClearJournal();
    // The qualified name calls the base class's Show directly and passes by any override in
    // CFighter, so the marker is looked for where CBattleRole draws it.
    p->CBattleRole::Show();
    EXPECT_EQ(markers(), 0);
    SetFighterCellShown(TRUE);
    p->CBattleRole::Show();
    // The switch is global, so it goes back off right after the one Show, before an ASSERT could
    // leave the test with it on.
    SetFighterCellShown(FALSE);
    ASSERT_EQ(markers(), 1);
    for (const plat::model3d::ObjDraw& d : plat::model3d::Draws()) {
        if (d.id != 10004)
            continue;
        // The fighter's world x of 240 comes back as x and its world y of 120 as the depth, while
        // the y drawn is a fixed -10 here.
        EXPECT_EQ(d.x, 240);
        EXPECT_EQ(d.y, -10);
        EXPECT_FLOAT_EQ(d.posScale, 2.0f);
        EXPECT_FLOAT_EQ(d.depth, 120.0f);
        EXPECT_FLOAT_EQ(d.scale[0], 2.0f);
    }
}

// The offset swings with a period of 200 ms: 0 at the start, the full height at 100, half of it at
// 150 and 0 again at 200. A strength of 0 stands for a height of 10, and any other is the height
// itself, as the 20 further down shows.
TEST_F(BattleLife, TheShakeMovesTheDrawnViewAndNotTheWindow) {
    plat::backend::Recorder().ResetDrawing();
    m_pBattle->SetShake(TRUE, 0);
    struct Step {
        unsigned at;
        int y;
    };
    unsigned now = 0;
    for (const Step s : {Step{0, 0}, Step{100, -10}, Step{150, -5}, Step{200, 0}, Step{300, -10}}) {
        // The steps give times since the start, while the clock takes differences: from 100 to 150
        // it is moved on by 50.
        m_clock.Advance(s.at - now);
        now = s.at;
        m_pBattle->StepShake(timeGetTime());
        EXPECT_EQ(plat::backend::Recorder().FrameOffset().y, s.y) << s.at;
        EXPECT_EQ(plat::backend::Recorder().FrameOffset().x, 0);
    }
    // Past 600 ms the view stays in place; stopping the shake keeps it there.
    m_clock.Advance(400);
    m_pBattle->StepShake(timeGetTime());
    EXPECT_EQ(plat::backend::Recorder().FrameOffset().y, 0);
    // A new SetShake starts the time again, so 100 ms later the view is at the full height and not
    // past the end of the first shake.
    m_pBattle->SetShake(TRUE, 20);
    m_clock.Advance(100);
    m_pBattle->StepShake(timeGetTime());
    EXPECT_EQ(plat::backend::Recorder().FrameOffset().y, -20);
    // Stopping takes effect at once, without another StepShake: the full -20 is gone in the next
    // line.
    m_pBattle->SetShake(FALSE, 0);
    EXPECT_EQ(plat::backend::Recorder().FrameOffset().y, 0);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

TEST_F(BattleLife, CommandInputShowsEachCampsFormationMarkAtItsPointOnce) {
    using namespace BattleTableLayout;
    // Builds a formation record with its two names. The left mark gets a name of its own, such as
    // gone3, so that it would be recognised if it were shown in place of the right one.
    const auto Formation = [](const char* pszLeft, const char* pszMark) {
        return CRoleRecord(2 * TABLE_NAME_SIZE)
            .PutText(FORMATION_LEFT_MARK, pszLeft, TABLE_NAME_SIZE)
            .PutText(FORMATION_MARK, pszMark, TABLE_NAME_SIZE);
    };
    // The shipped points: the hero's side's (key 2) at (5, 0), the other
    // side's (key 1) at (-5, 0).
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    // Planted: the demo ships one formation; two camps need two marks to
    // tell apart, and one without a mark of its own.
    RoleDataExQuery()->SetRecord(TABLE_FORMATION, 3, Formation("gone3", "wedge"));
    RoleDataExQuery()->SetRecord(TABLE_FORMATION, 5, Formation("gone5", "circle"));
    RoleDataExQuery()->SetRecord(TABLE_FORMATION, 7, Formation("gone7", ""));
    ITessary* pMap = m_pBattle->GetBattleMap();
    ASSERT_NE(pMap, nullptr);
    // Expected points go through the map's own cell conversion, so the table below can name cells
    // and holds no world coordinates.
    const auto World = [pMap](int cx, int cy) {
        POINT p{0, 0};
        pMap->CellToWorld(cx, cy, &p.x, &p.y);
        return p;
    };
    const auto Marks = [this] {
        std::vector<std::pair<std::string, POINT>> v;
        for (const CBattle::TimedEffect& e : m_pBattle->GetTimedEffects())
            v.emplace_back(e.strName, e.pos);
        return v;
    };
    // The key follows the side and not the camp number. With the hero in camp 1, formation 3 of
    // camp 1 stands at cell (5, 0). With the hero in camp 2 the same formation moves to (-5, 0),
    // and the order in the list stays by camp.
    const struct {
        int nHeroCamp, nFormation1, nFormation2;
        std::vector<std::pair<std::string, POINT>> marks;
    } cases[] = {
        // Camp 1 the hero's: its mark at key 2, camp 2's at key 1.
        {1, 3, 5, {{"wedge", World(5, 0)}, {"circle", World(-5, 0)}}},
        {2, 3, 5, {{"wedge", World(-5, 0)}, {"circle", World(5, 0)}}},
        // No record, or a record without its own mark: nothing.
        {1, 4, 7, {}},
    };
    for (const auto& c : cases) {
        // Marks that still play are kept by BeginCommandInput, so those of the case before have to
        // be taken away first or they would be counted here.
        m_pBattle->ClearTimedEffects();
        m_pBattle->SetHeroCamp(c.nHeroCamp);
        m_pBattle->SetCampFormation(1, c.nFormation1);
        m_pBattle->SetCampFormation(2, c.nFormation2);
        m_pBattle->BeginCommandInput();
        // The next round's input keeps the marks that still play.
        m_pBattle->BeginCommandInput();
        const auto got = Marks();
        // The sizes must agree before the loop, which reads both lists with one index. A failing
        // ASSERT leaves the test before it could read past the end.
        ASSERT_EQ(got.size(), c.marks.size()) << c.nHeroCamp;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.marks[i].first);
            EXPECT_EQ(got[i].second.x, c.marks[i].second.x) << got[i].first;
            EXPECT_EQ(got[i].second.y, c.marks[i].second.y) << got[i].first;
        }
    }
}

// The mark has two positions that must agree: the effect is stored at the world point belonging to
// the null point, and the screen pass draws it at the null point's screen position.
TEST_F(BattleLife, TheWaitingMarkStandsUnderTheNullPointAndIsDrawnThere) {
    m_pBattle->SetRound(1);
    m_pBattle->SetState(BATTLESTATE_COMMAND_INPUT);
    m_pBattle->ShowWaiting();
    // The mark is the only world effect in this battle, so it is the one at index 0.
    const CBattleEffect* pWaiting = m_pBattle->GetWorldEffects().GetAt(0);
    ASSERT_NE(pWaiting, nullptr);
    EXPECT_EQ(pWaiting->GetName(), "waiting");
    EXPECT_EQ(pWaiting->GetPos().x, m_pBattle->GetNullWorldPos().x);
    EXPECT_EQ(pWaiting->GetPos().y, m_pBattle->GetNullWorldPos().y);
    // The screen pass draws the battle's effects at their screen points.
    plat::gfx::Reset();
    m_pBattle->ShowScreenPass();
    const POINT at = m_pBattle->GetNullPos();
    int nDrawn = 0;
    for (const plat::effect3d::EffectDraw& d : plat::effect3d::Draws())
        if (d.name == "waiting") {
            ++nDrawn;
            EXPECT_EQ(d.x, at.x);
            EXPECT_EQ(d.y, at.y);
        }
    // The checks in the loop run only for a draw of that name, so the count is needed to show that
    // the mark was drawn, and drawn once.
    EXPECT_EQ(nDrawn, 1);
}

// The last argument of AddMapEffect is a height. It reaches the drawing as the z offset alone,
// while x and y stay 0 and the cell gives the place.
TEST_F(BattleLife, AMapEffectRaisedOffItsCellIsDrawnAtItsOffsets) {
    const POINT cell{300, 200};
    ASSERT_NE(m_pBattle->AddMapEffect(&cell, "RedGrid", 1, 0, 30.0), nullptr);
    // A second effect on the same cell with height 0 shows that the 30 belongs to the one effect
    // and is not left over for the next one drawn.
    ASSERT_NE(m_pBattle->AddMapEffect(&cell, "Flat", 1, 0, 0.0), nullptr);
    plat::gfx::Reset();
    m_pBattle->ShowScreenPass();
    int nDrawn = 0;
    for (const plat::effect3d::EffectDraw& d : plat::effect3d::Draws()) {
        if (d.name == "RedGrid") {
            ++nDrawn;
            EXPECT_EQ(d.setOffset.x, 0.0f);
            EXPECT_EQ(d.setOffset.y, 0.0f);
            EXPECT_EQ(d.setOffset.z, 30.0f);
        } else if (d.name == "Flat") {
            EXPECT_EQ(d.setOffset.z, 0.0f);
        }
    }
    EXPECT_EQ(nDrawn, 1);
}

} // namespace
} // namespace battletest
