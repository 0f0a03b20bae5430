/*
 * Drives the slash commands of a game master's hero through ProcessGmCommand and reads the results
 * from the hero, the map, the chat list and the recorded sounds and drawing calls. A line is
 * parsed and acted on in the same call, so the checks follow it directly. Each test has its own
 * hero, but much of what the commands change is global: the fixture clears the chat list and the
 * recorders first, and restores local mode, the counter and the role scale afterwards. Local mode
 * changes what some lines do, so tests that need it turn it on themselves.
 */
#include "RoleTestSupport.h"

#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "gfx/GfxRecorder.h"
#include "model3d/ISimple3DObj.h"
#include "role/Hero.h"
#include "role/ImgNumCounter.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "world/GamePlayerSet.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using roletest::RoleTest;

// A hero of its own for each test, its inner fields open.
class CGmHero : public CHero {
public:
    using CPlayer::m_nAttr11;
    using CRole::m_Info;
};

class HeroGmCmdTest : public RoleTest {
protected:
    // The bracketed prefix in the name is what makes this hero a game master: with the plain name
    // Keeper its commands are refused. Cell (3, 3) is the start that the later sound and refusal
    // checks count on.
    HeroGmCmdTest() {
        m_hero.SetName("[QX]Keeper");
        m_hero.SetPos(3, 3);
        g_objChatMsgList.Clear();
        plat::sound::Reset();
        plat::gfx::Reset();
    }
    ~HeroGmCmdTest() override {
        // "/setpos" puts the test's own hero on the map, which outlives it.
        Map()->DelMapObj(&m_hero);
        // These globals outlive the hero, so a line such as "/rolescale 50" would otherwise carry
        // over into the next test. The counter is stopped by passing its current owner, whichever
        // that is.
        RoleDataQuery()->SetLocalMode(false);
        g_objImgNumCounter.Stop(g_objImgNumCounter.GetOwner());
        g_objChatMsgList.Clear();
        plat::sound::Reset();
        g_fRoleScale = 0.9f;
        g_objPlayerSet.DelAllPlayer(1);
    }
    // True means the line was taken as a command, not that it changed anything: "/znum 300" is
    // true yet adds no number.
    bool Gm(const char* line) { return m_hero.ProcessGmCommand(line); }
    // The hero takes a new command at once, past the players' queue.
    CCommand LastCommand() const { return m_hero.m_Info.cmdProc; }

    CGmHero m_hero;
};

TEST_F(HeroGmCmdTest, OnlyAGameMastersSlashLinesAreCommandsAndKeywordsIgnoreCase) {
    struct {
        const char* line;
        bool result;
    } const cases[] = {
        {"/SetPos 5 6", true}, {"setpos 5 6", false}, {"/", false},        {"/nothing 1", false},
        {"/hair", false},      {"/hair x", false},    {"/hair 205", true}, {"/color", true},
        {"/data", true},       {nullptr, false},
    };
    // The rows run in order on one hero, so the checks below see what the accepted lines left:
    // cell (5, 6), hair 205 and a map colour.
    for (const auto& c : cases)
        EXPECT_EQ(Gm(c.line), c.result) << (c.line ? c.line : "null");
    EXPECT_EQ(m_hero.m_Info.GetCellX(), 5);
    EXPECT_EQ(m_hero.m_Info.GetCellY(), 6);
    EXPECT_EQ(m_hero.m_Info.usHair, 205);
    EXPECT_EQ(Map()->GetMapColor(), 0xffffffffu); // a color line without a number

    // Without the prefix the same command is refused, and the cell keeps the 5 from before instead
    // of turning to 1.
    m_hero.SetName("Keeper");
    EXPECT_FALSE(Gm("/setpos 1 1"));
    EXPECT_EQ(m_hero.m_Info.GetCellX(), 5);
}

TEST_F(HeroGmCmdTest, SetposMovesTheViewOutsideLocalModeAndSetsTheHairInIt) {
    ASSERT_TRUE(Gm("/setpos 6 4"));
    EXPECT_NE(m_hero.m_Info.usHair, 310);
    POINT view{};
    // The screen's top left corner should lie 512 left of the hero and 327 above it, so that world
    // point maps to (0, 0).
    Map()->WorldToScreen(m_hero.m_Info.posWorld.x - 512, m_hero.m_Info.posWorld.y - 327, &view.x,
                         &view.y);
    EXPECT_EQ(view.x, 0);
    EXPECT_EQ(view.y, 0);

    RoleDataQuery()->SetLocalMode(true);
    ASSERT_TRUE(Gm("/setpos 2 5"));
    EXPECT_EQ(m_hero.m_Info.GetCellX(), 2);
    EXPECT_EQ(m_hero.m_Info.usHair, 310);
    // Two numbers are needed; one falls to the later row, which wants two too.
    EXPECT_TRUE(Gm("/setpos 7"));
    EXPECT_EQ(m_hero.m_Info.GetCellX(), 2);
}

TEST_F(HeroGmCmdTest, ActionsPlayInTheGivenOrCurrentDirection) {
    m_hero.SetDir(3);
    ASSERT_TRUE(Gm("/addaction 5"));
    EXPECT_EQ(LastCommand().nAction, 5);
    EXPECT_EQ(LastCommand().nDir, 3);
    ASSERT_TRUE(Gm("/addaction 6 -9"));
    EXPECT_EQ(LastCommand().nAction, 6);
    EXPECT_EQ(LastCommand().nDir, 3); // -9 % 8 is -1: the current direction
    // 10 % 8 is 2, so a direction past 7 wraps around instead of falling back to the current 3.
    ASSERT_TRUE(Gm("/addaction 7 10"));
    EXPECT_EQ(LastCommand().nDir, 2);
    EXPECT_TRUE(Gm("/addaction2 5")); // no companion: nothing, but a command
}

TEST_F(HeroGmCmdTest, LinesForTheChatListAndTheRoleScale) {
    ASSERT_TRUE(Gm("/ver"));
    ASSERT_TRUE(Gm("/addmsg hello"));
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 2u);
    // The standard __DATE__ macro pads a one-digit day with a space, so the pattern takes a blank
    // or a digit before the day's last digit.
    const std::string ver = g_objChatMsgList.GetLine(0)->text;
    // The build time, then the build date.
    EXPECT_TRUE(
        std::regex_match(ver, std::regex(R"(version \d\d:\d\d:\d\d-[A-Z][a-z]{2} [ \d]\d \d{4})")))
        << ver;
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->channel, CHAT_CHANNEL_SYSTEM);
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->colour, CHAT_COLOUR_RED);
    EXPECT_EQ(g_objChatMsgList.GetLine(1)->text, "hello");

    ASSERT_TRUE(Gm("/rolescale 50"));
    EXPECT_FLOAT_EQ(g_fRoleScale, 0.5f);
    ASSERT_TRUE(Gm("/setpk 5"));
    EXPECT_EQ(m_hero.m_nAttr11, 5);
}

TEST_F(HeroGmCmdTest, CountersAndTheCountDown) {
    ASSERT_TRUE(Gm("/die_num 10"));
    EXPECT_TRUE(g_objImgNumCounter.IsRunning());
    EXPECT_EQ(g_objImgNumCounter.GetOwner(), 0);
    EXPECT_EQ(g_objImgNumCounter.GetPos().x, CMyBitmap::GetScreenWidth() - 80);
    EXPECT_EQ(g_objImgNumCounter.GetPos().y, CMyBitmap::GetScreenHeight() - 200);
    g_objImgNumCounter.Show();
    EXPECT_EQ(g_objImgNumCounter.GetCurrent(), 10);

    ASSERT_TRUE(Gm("/num 20"));
    EXPECT_STREQ(m_hero.GetKoCounter()->GetNumber(), "20");
    ASSERT_EQ(plat::sound::Calls().size(), 1u);
    EXPECT_EQ(plat::sound::Calls()[0].file, KOCOUNTER_MILESTONE_SOUND);
    ASSERT_TRUE(Gm("/ko 7"));
    EXPECT_STREQ(m_hero.GetHitCounter()->GetNumber(), "7");
    ASSERT_TRUE(Gm("/numtest"));
    EXPECT_EQ(m_hero.GetKoCounter()->GetPendingAmount(), 89); // 12 to 100 wait behind 20
    ASSERT_TRUE(Gm("/kotest"));
    EXPECT_EQ(m_hero.GetHitCounter()->GetPendingAmount(), 69);
    // The test clock moves by one show period without waiting; Process then replaces 20 with 12,
    // the first of the queue.
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    m_hero.GetKoCounter()->Process();
    EXPECT_STREQ(m_hero.GetKoCounter()->GetNumber(), "12");
}

// "/znum" jumps a yellow number over the hero, as a role's own numbers do.
TEST_F(HeroGmCmdTest, ZnumJumpsAYellowNumberOverTheHero) {
    ASSERT_TRUE(Gm("/znum 300 3"));
    ASSERT_EQ(m_hero.GetFloatingNum().GetCount(), 1);
    const SJumpNumber& num = m_hero.GetFloatingNum().GetNumbers().back();
    EXPECT_EQ(num.nNumber, 300);
    // The mask drops the alpha byte, so just the colour counts: full red and green with no blue is
    // yellow.
    EXPECT_EQ(num.dwColor & 0xffffffu, 0xffff00u);
    EXPECT_EQ(num.nDelay, 300);
    EXPECT_EQ(num.nType, 1);
    EXPECT_TRUE(Gm("/znum 300"));
    EXPECT_EQ(m_hero.GetFloatingNum().GetCount(), 1) << "both numbers are needed";
}

TEST_F(HeroGmCmdTest, TaskkillStartsStopsOrQueuesTheKoCount) {
    // The number selects the action: 7 is queued and leaves the mode off, 1 starts it and 0 stops
    // it.
    ASSERT_TRUE(Gm("/taskkill 7"));
    EXPECT_EQ(m_hero.GetKoQueued(), 7);
    EXPECT_FALSE(m_hero.IsKoMode());
    ASSERT_TRUE(Gm("/taskkill 1"));
    EXPECT_TRUE(m_hero.IsKoMode());
    EXPECT_STREQ(m_hero.GetKoCounter()->GetFamily(), "CountT");
    ASSERT_TRUE(Gm("/taskkill 0"));
    EXPECT_FALSE(m_hero.IsKoMode());
    EXPECT_TRUE(Gm("/taskkill"));
}

TEST_F(HeroGmCmdTest, SoundsAndScreenshotsTakeOnlyABareFileNameInTheirFolder) {
    ASSERT_TRUE(Gm("/wave ../../secret.wav"));
    ASSERT_TRUE(Gm("/media /etc/passwd"));
    ASSERT_TRUE(Gm("/scrshot ../up.txt"));
    // The three lines still count as commands, but a name with a directory in it leads to no sound
    // and no screenshot; the refusal shows in the log.
    EXPECT_TRUE(plat::sound::Calls().empty());
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::ScreenShot).empty());
    EXPECT_FALSE(LogLinesWith("not a plain file name").empty());

    ASSERT_TRUE(Gm("/wave ring.wav 2"));
    ASSERT_TRUE(Gm("/media bgm.mp3"));
    const auto calls = plat::sound::Calls();
    // Two lines make three calls: "/wave" plays once in the world, while "/media" sends a stop
    // before it starts its own file.
    ASSERT_EQ(calls.size(), 3u);
    POINT world{};
    Map()->CellToWorld(3, 3, &world.x, &world.y);
    EXPECT_EQ(calls[0].op, "play3d");
    EXPECT_EQ(calls[0].file, "sound/ring.wav");
    EXPECT_EQ(calls[0].x, world.x);
    EXPECT_EQ(calls[0].y, world.y);
    EXPECT_EQ(calls[0].range, 2000);
    EXPECT_EQ(calls[0].param, 2);
    EXPECT_EQ(calls[1].op, "stop");
    EXPECT_EQ(calls[2].op, "play");
    EXPECT_EQ(calls[2].file, "sound/bgm.mp3");
    EXPECT_EQ(calls[2].param, 0);
    EXPECT_EQ(calls[2].volume, 100);

    ASSERT_TRUE(Gm("/scrshot shot.txt"));
    const auto shots = plat::gfx::Calls(plat::gfx::DrawKind::ScreenShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].text, "screenshot/shot.txt");
    EXPECT_TRUE(std::filesystem::exists(m_cwd.Path() / "screenshot"));
}

TEST_F(HeroGmCmdTest, ScreenEffectsMapColourAndFlight) {
    ASSERT_TRUE(Gm("/mapcolor ff336699"));
    EXPECT_EQ(Map()->GetMapColor(), 0xff336699u);
    // The map counts its view effects over its whole life.
    const int shakes = Map()->GetViewEffectCount(0);
    const int pulses = Map()->GetViewEffectCount(1);
    const int tints = Map()->GetViewEffectCount(2);
    ASSERT_TRUE(Gm("/screenshake"));
    ASSERT_TRUE(Gm("/screeneffect"));
    // Taken as differences, the two lines together add two effects of kind 0 and one each of kinds
    // 1 and 2.
    EXPECT_EQ(Map()->GetViewEffectCount(0), shakes + 2);
    EXPECT_EQ(Map()->GetViewEffectCount(1), pulses + 1);
    EXPECT_EQ(Map()->GetViewEffectCount(2), tints + 1);

    ASSERT_TRUE(Gm("/takeoff"));
    // The line sets both flying bits on the hero directly, 0x80000000 | 0x08000000, with no server
    // answer fed in.
    EXPECT_EQ(m_hero.GetStatus(0), 0x88000000u);
    ASSERT_TRUE(Gm("/landing"));
    EXPECT_EQ(m_hero.GetStatus(0), 0u);
}

TEST_F(HeroGmCmdTest, ATestRoleIsAddedUnderTheMouseAndDeletedById) {
    SetMousePick(0, 0, 0);
    POINT cell{};
    Map()->ScreenToCell(0, 0, &cell.x, &cell.y);
    m_hero.SetDir(2);
    const int before = g_objPlayerSet.GetPlayerAmount();
    ASSERT_TRUE(Gm("/addnpc 3"));
    CPlayer* role = nullptr;
    // The new role's id is not known beforehand, just its range of 10000 ids, so the role is
    // searched for by name.
    for (int i = 0; i < g_objPlayerSet.GetPlayerAmount(); ++i) {
        CPlayer* p = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(i));
        if (p && std::string(p->GetName()) == "LocalTest")
            role = p;
    }
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), before + 1);
    EXPECT_GE(role->GetID(), 99999u);
    EXPECT_LE(role->GetID(), 109998u);
    EXPECT_EQ(role->GetDir(), 2);
    EXPECT_EQ(role->GetRoleKind(), 14);
    POINT at{};
    role->GetCellPos(&at);
    EXPECT_EQ(at.x, cell.x);
    EXPECT_EQ(at.y, cell.y);

    const std::string del = "/delnpc " + std::to_string(role->GetID());
    ASSERT_TRUE(Gm(del.c_str()));
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), before);
}

TEST_F(HeroGmCmdTest, NumbersThatFitNoMapOrLookAreRefused) {
    // Cells and looks the map and the role cannot hold are refused whole,
    // in and outside local mode; the hero stays where it was.
    const int before = g_objPlayerSet.GetPlayerAmount();
    for (bool local : {false, true}) {
        RoleDataQuery()->SetLocalMode(local);
        // 4000000000 is beyond a signed 32-bit int, and 70000 is beyond 16 bits, where it would
        // wrap to a plausible 4464. A refused line still returns true, so the unmoved hero, the
        // unchanged player count and the log are what tell.
        for (const char* line : {"/setpos 4000000000 5", "/setpos 5 70000", "/addnpc 2147483647",
                                 "/addnpc -2147483647"}) {
            SCOPED_TRACE(line);
            EXPECT_TRUE(Gm(line));
            EXPECT_EQ(m_hero.m_Info.GetCellX(), 3);
            EXPECT_EQ(m_hero.m_Info.GetCellY(), 3);
        }
    }
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), before);
    EXPECT_FALSE(LogLinesWith("setpos refused").empty());
    EXPECT_FALSE(LogLinesWith("addnpc refused").empty());
}

TEST_F(HeroGmCmdTest, BoothLinesAndTheLocalAdjustmentReload) {
    // The booth lines are requests: nothing goes up before the server
    // answers, and an item the bag lacks is not offered.
    ASSERT_TRUE(Gm("/addboothitem 5 100"));
    ASSERT_TRUE(Gm("/DELBOOTHITEM 5"));
    EXPECT_EQ(m_hero.GetBooth().GetEntryAmount(), 0);
    ASSERT_TRUE(Gm("/destroybooth"));
    EXPECT_FALSE(m_hero.GetBooth().IsOpen());
    ASSERT_TRUE(Gm("/openbooth 77"));
    // The view takes the asked id at once, before any answer, and "/closebooth" closes it again.
    EXPECT_EQ(m_hero.GetBoothView(0).GetId(), 77u);
    ASSERT_TRUE(Gm("/closebooth 1"));
    EXPECT_FALSE(m_hero.GetBoothView(0).IsOpen());

    // setoblique exists only in the local test mode.
    plat::model3d::ClearJournal();
    EXPECT_FALSE(Gm("/setoblique 3"));
    RoleDataQuery()->SetLocalMode(true);
    EXPECT_TRUE(Gm("/setoblique 3"));
    EXPECT_FALSE(Gm("/setoblique"));
    // One load is expected from the three lines: the first came without local mode and the last
    // lacks its number.
    int loads = 0;
    for (const auto& call : plat::model3d::Calls())
        loads += call.op == "loadadjust";
    EXPECT_EQ(loads, 1);
}

// The chat input's own slash words are no rows of the hero's: the hero's
// parser leaves them alone, whatever its name.
TEST_F(HeroGmCmdTest, TheChatInputsWordsAreNoCommandsOfTheHero) {
    for (const char* line : {"/pip 1", "/Alternating", "/SetLightColor 336699", "/ChangeViewRegion",
                             "/TeamShow", "/Load 3"})
        EXPECT_FALSE(Gm(line)) << line;
    // The same hero still obeys a real command, so the refusals above come from the words and not
    // from its name.
    EXPECT_TRUE(Gm("/hair 205"));
}

} // namespace
