// What the in-game frame draws and watches besides the world: the
// equipment-wear icon with its tip, the special region's countdown, the
// auction and publishing notices, the NPC windows a team follower leaves
// behind, the flight's count, a pending layout change; the grave button the
// grave message shows; and the way out of the game (log-out, lost link) with
// everything it closes and clears.
#include "InGameDlgFixture.h"

#include "foundation/uicmd/UiCommandIds.h"

#include "chatext/ChatExt.h"
#include "feature/Auction.h"
#include "feature/FriendList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/RegionMusic.h"
#include "feature/Safeguard.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/NetworkHost.h"
#include "role/MiniMap.h"
#include "role/RideSwordFly.h"
#include "roledata/RoleData.h"
#include "shell/Quit.h"
#include "sound/Sound.h"
#include "trace/Journal.h"
#include "ui/battle/DlgBattleCmdHero.h"
#include "world/RoleDataFile.h"
#include "world/TextQueue.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Most of the work here follows one pattern: put shared state in place, call a method of the main
// dialog once, then read the outcome from the recorded graphics, sound and chat calls, from the
// visibility of buttons and windows, or from the game state. The hero, the texts, the role tables
// and the GUI manager are globals that outlive a test, so the fixture and the tests themselves put
// back much of what they set. Recorded drawing calls pile up, which is why the recorder is emptied
// between two draws that are compared.
constexpr OBJID kOverlayHero = 1000321;

class GameOverlays : public testshell::InGameDlg {
protected:
    // The base class has already built the dialog and brought the hero into the game when this
    // body runs. Emptying the three recorders here, and not earlier, drops what that setup
    // recorded, so a test sees its own calls.
    GameOverlays() : InGameDlg(kOverlayHero, 400000) {
        plat::gfx::Reset();
        plat::sound::Reset();
        plat::chatext::Reset();
    }
    // The body runs before the members and the base class are destroyed. It takes back the region
    // guard and the auction text, which live in the global hero and would otherwise show up as a
    // warning or a notice in the next test.
    ~GameOverlays() override {
        g_objHero.GetSafeguard()->Reset();
        g_objHero.GetAuction()->SetCryText("");
        plat::gfx::Reset();
        plat::sound::Reset();
        plat::chatext::Reset();
        // The cursor position and the pending layout change set by the tests are kept in the
        // shared GUI manager.
        YvGuiMgrQuery()->Reset();
    }
    // Gives the section names of the recorded pictures in the order they were drawn, so a
    // comparison checks the stacking as well as the choice of pictures.
    static std::vector<std::string> Pictures() {
        std::vector<std::string> names;
        // The journal names a picture "<file>:<section>:<frame>".
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
            // For "ani/Control.Ani:Equip_WasteLowerIco1:0" the first colon is at 15, so the name
            // starts at 16, and the last colon at 36 ends it after 20 characters. The file part
            // must hold no colon itself. Without any colon, npos + 1 wraps to 0 and the whole text
            // is taken.
            const std::size_t from = c.text.find(':') + 1;
            names.push_back(c.text.substr(from, c.text.rfind(':') - from));
        }
        return names;
    }
    // Registers a section of the control pictures by its frame sizes alone. One 16x16 frame is
    // enough where a test asks merely which picture was drawn; tests that check a size pass their
    // own frames.
    static void Picture(const char* pszSection, std::vector<CMySize> frames = {{16, 16}}) {
        GameDataSetQuery()->SetAni("ani/Control.Ani", pszSection, frames);
    }
    // Item and type ids are derived from the position, so position 4 gets item 704 of type 110004.
    // The hero owns the item afterwards, and the returned pointer is good only while the hero
    // keeps it.
    static CItem* Equip(int nPosition, int nDurability, int nMaximum) {
        auto item = std::make_unique<CItem>(700 + nPosition, 110000 + nPosition);
        item->m_bEquipment = 1;
        item->m_usDurability = static_cast<std::uint16_t>(nDurability);
        item->m_usMaxDurability = static_cast<std::uint16_t>(nMaximum);
        // Taken before the move below, after which the unique_ptr is empty.
        CItem* pWorn = item.get();
        g_objHero.SetEquipment(nPosition, std::move(item));
        return pWorn;
    }

    // A member rather than a local, so it exists from before the constructor's body until after
    // the destructor's, around the whole test.
    plat::ScopedRecording m_recording{true};
};

// Level 0 means no warning and 3 means nothing left. The levels between depend on the points left
// as well as on their share of the maximum, so the cases sit on both sides of the limits.
TEST_F(GameOverlays, TheWearLevelOfAnItem) {
    struct Case {
        bool bEquipment;
        int nDurability;
        int nMaximum;
        int nLevel;
    };
    // 1000 of 8000 is level 0 while 160 of 900 is level 1, although the second is the larger share
    // (17.8 against 12.5 per cent): a count of 1000 already lifts the warning. Level 2 starts
    // below a tenth, so 90 of 900 is still level 1 and 89 is level 2. An item that is not
    // equipment stays at 0 even with nothing left.
    const Case cases[] = {
        {true, 5000, 8000, 0}, {true, 999, 8000, 1}, {true, 1000, 8000, 0}, {true, 160, 900, 1},
        {true, 90, 900, 1},    {true, 89, 900, 2},   {true, 0, 900, 3},     {false, 0, 900, 0},
    };
    for (const Case& c : cases) {
        // A helmet by its type id, or a consumable.
        CItem item(1, c.bEquipment ? 110001 : 1000013);
        item.m_usDurability = static_cast<std::uint16_t>(c.nDurability);
        item.m_usMaxDurability = static_cast<std::uint16_t>(c.nMaximum);
        EXPECT_EQ(item.GetWearLevel(), c.nLevel) << c.nDurability << "/" << c.nMaximum;
    }
}

// The same worn items are read twice, once as stacked pictures and once as lines of text. The icon
// leaves out a watched item that is in good order, while the tip lists it in white.
TEST_F(GameOverlays, TheWearIconStacksTheWornPositionsAndItsTipColoursThem) {
    for (const char* section :
         {"Equip_NoWasteGreyIco", "Equip_WasteLowerIco1", "Equip_WasteQuiteLowerIco2",
          "Equip_WasteLowerIco5", "Equip_WasteQuiteLowerIco5"})
        Picture(section);
    GameDataSetQuery()->SetStr(160336, "weapon %d/%d");
    GameDataSetQuery()->SetStr(160337, "charm %d/%d");
    GameDataSetQuery()->SetStr(160340, "helm %d/%d");
    // Decides which of the weapon positions 4 and 5 is watched. Position 5 gets an item with
    // nothing left, so it would be plain to see if it were counted.
    g_objHero.SetActiveWeaponPos(4);
    Equip(4, 100, 900); // the active weapon, level 1
    Equip(5, 0, 900);   // the other weapon: not watched
    Equip(7, 0, 900);   // level 3
    Equip(3, 600, 900); // watched, not worn
    // The icon covers 600 to 624 across and 20 to 44 down, which is why the cursor at (610, 30)
    // below lies on it.
    m_pDlg->m_dlgMainButtons.MoveButton(MAINBTN_DURABILITY, 600, 20, 24, 24);

    m_pDlg->DrawWearIcons();
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_DURABILITY));
    // The grey ground picture comes first and the worn positions are laid over it. Level 1 takes
    // the "Lower" picture and level 3 the "QuiteLower" one. The two Ico5 sections are registered
    // too but must not appear.
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"Equip_NoWasteGreyIco", "Equip_WasteLowerIco1",
                                                    "Equip_WasteQuiteLowerIco2"}));

    // The tip stands left of the icon while the cursor lies on it.
    plat::gfx::Reset();
    m_pDlg->ShowWearTip();
    EXPECT_TRUE(plat::gfx::Strings().empty());
    YvGuiMgrQuery()->SetCursorPos(POINT{610, 30});
    m_pDlg->ShowWearTip();
    // Text and colour are kept as pairs, in drawing order. The mask drops the top eight bits of
    // the colour, so 0xffffff00 would compare as 0xffff00.
    std::vector<std::pair<std::string, std::uint32_t>> lines;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
        lines.emplace_back(c.text, c.colour & 0xffffff);
    // Yellow stands for level 1, red for level 3 and white for an item that is not worn. The lines
    // follow positions 4, 7 and 3, not the order of their numbers, and the weapon at position 5
    // has no line.
    EXPECT_EQ(lines,
              (std::vector<std::pair<std::string, std::uint32_t>>{{"weapon 100/900", 0xffff00},
                                                                  {"charm 0/900", 0xff0000},
                                                                  {"helm 600/900", 0xffffff}}));

    // A battle takes the icon away; nothing worn takes it too.
    m_pDlg->m_bShowWearIcons = false;
    // The worn items are still in place, so the flag alone has to hide the icon.
    m_pDlg->DrawWearIcons();
    EXPECT_FALSE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_DURABILITY));
    // Set back first, so that the next hiding can come from the equipment alone.
    m_pDlg->m_bShowWearIcons = true;
    // Positions 4 and 7 are made whole while position 5 still has nothing left. The icon must go
    // all the same, since the idle weapon does not count.
    Equip(4, 900, 900);
    Equip(7, 900, 900);
    m_pDlg->DrawWearIcons();
    EXPECT_FALSE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_DURABILITY));
}

// The bar's width is its full 200 times the milliseconds left over 10000, rounded down. The
// countdown moves on when the warning is drawn, so each step advances the clock, draws, and then
// reads both the count and the bar.
TEST_F(GameOverlays, TheNoGuardWarningShrinksItsBarOverTenSeconds) {
    // Two frames of different size: the second matches the progress control placed below, whose
    // full width is 200.
    Picture("SpecialRegion_WarningPic1", {{30, 30}, {200, 10}});
    m_pDlg->m_dlgMainButtons.MoveButton(MAINBTN_PROGRESS, 400, 100, 200, 10);
    CSafeguard& guard = *g_objHero.GetSafeguard();
    // Finds the bar by the corner of the progress control and returns its x2, which the recorder
    // fills with the width, not the right edge. The result is -1 when no bar was drawn. It also
    // empties the recorder, so each call answers for the draws since the one before.
    auto bar = [] {
        int w = -1;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            if (c.x1 == 400 && c.y1 == 100)
                w = c.x2;
        plat::gfx::Reset();
        return w;
    };
    // A region without requirements needs no guard: no warning.
    guard.EnterRegion(7);
    // Region 7 has no record in the table, which counts as having no requirements.
    m_pDlg->DrawSafeguardWarning();
    EXPECT_FALSE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_WARNING));
    EXPECT_EQ(bar(), -1);

    // One that asks for a guard the hero lacks starts the warning.
    CRoleRecord region(SafeguardRegionLayout::SIZE);
    // The record asks for kind 5 with a minimum of 3, and the hero has no guard at all. It is
    // stored before the hero enters region 8.
    region.PutU32(SafeguardRegionLayout::KIND1, 5).PutU32(SafeguardRegionLayout::MIN1, 3);
    RoleDataExQuery()->SetRecord(ROLETABLE_SAFEGUARD_REGION, 8, region);
    guard.EnterRegion(8);
    ASSERT_TRUE(guard.IsWarning());
    m_pDlg->DrawSafeguardWarning();
    EXPECT_EQ(guard.GetCountdown(), 9999u); // the first frame starts it
    // 200 * 9999 / 10000 is 199.98, cut to 199.
    EXPECT_EQ(bar(), 199);
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_WARNING));
    // 2499 and not 2500, because the first frame already stood at 9999: 9999 - 2499 = 7500, and
    // 200 * 7500 / 10000 = 150.
    m_clock.Advance(2499);
    m_pDlg->DrawSafeguardWarning();
    EXPECT_EQ(guard.GetCountdown(), 7500u);
    EXPECT_EQ(bar(), 150);
    // Far more than the 7500 left. The count is unsigned, so it has to stop at 0 instead of
    // wrapping round to a huge value.
    m_clock.Advance(60000);
    m_pDlg->DrawSafeguardWarning();
    EXPECT_EQ(guard.GetCountdown(), 0u);
    EXPECT_EQ(bar(), 1); // never thinner than a pixel
    // Leaving the region ends the warning, but the two controls are checked after one more draw,
    // as the drawing is what hides them.
    guard.EnterRegion(0);
    m_pDlg->DrawSafeguardWarning();
    EXPECT_FALSE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_WARNING));
    EXPECT_FALSE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_PROGRESS));
    RoleDataExQuery()->Clear();
}

TEST_F(GameOverlays, TheAuctionAndPublishingNoticesStandAtTheirControls) {
    GameDataSetQuery()->SetStr(251075, "auction");
    m_pDlg->m_dlgMainButtons.MoveButton(MAINBTN_AUCTION_LINK, 300, 10, 60, 14);
    m_pDlg->m_dlgMainButtons.MoveButton(MAINBTN_AUCTION_TEXT, 300, 30, 200, 14);
    // With no auction text the link stays hidden, even though its caption is already set.
    m_pDlg->DrawAuctionNotice();
    EXPECT_FALSE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_AUCTION_LINK));
    // The control characters 1, 2, 3 and 3, 2, 1 enclose the item's name. A hex escape runs on
    // over every hex digit after it; "s" and the space end it here, but a name starting with a
    // digit or a to f would need the literal split.
    g_objHero.GetAuction()->SetCryText("now \x01\x02\x03sword\x03\x02\x01 at 100");
    m_pDlg->DrawAuctionNotice();
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_AUCTION_LINK));
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_AUCTION_TEXT));
    const auto strings = plat::gfx::Strings();
    // The name is recorded as a string of its own, so the marks have cut the line into parts.
    EXPECT_EQ(std::count(strings.begin(), strings.end(), "sword"), 2); // with its shadow

    plat::gfx::Reset();
    GameDataSetQuery()->SetStr(100018, " says ");
    m_pDlg->m_dlgMainButtons.MoveButton(MAINBTN_PIGEON_LABEL, 40, 500, 80, 14);
    // Two notices are added and one is expected on screen: the newest.
    g_objHero.AddPublishNotice("old", "first");
    g_objHero.AddPublishNotice("Wren", "hello");
    m_pDlg->DrawPublishNotice();
    // Collects "text@x" for the main strings. Those in 0xffffffff are the shadow and are left out,
    // as they would double each entry.
    std::vector<std::string> main;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
        if (c.colour != 0xffffffff)
            main.push_back(c.text + "@" + std::to_string(c.x1));
    // A character is half the font size wide. "Wren" has 4 characters and " says " has 6, so the
    // parts start at 40, 40 + 4w and 40 + 10w; with a font size of 12 that is 40, 64 and 100.
    const int w = CMyBitmap::GetFontSize() / 2;
    EXPECT_EQ(main, (std::vector<std::string>{"Wren@40", " says @" + std::to_string(40 + 4 * w),
                                              "hello@" + std::to_string(40 + 10 * w)}));

    // An emotion code shows as its picture, as in the chat; the shadow keeps
    // the plain text.
    plat::gfx::Reset();
    g_objHero.AddPublishNotice("Wren", "hi #01");
    m_pDlg->DrawPublishNotice();
    // Kept apart because the same message is cut differently in each: the main text breaks at the
    // emotion code, the shadow does not.
    std::vector<std::string> mainTexts, shadowTexts;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
        (c.colour == 0xffffffff ? shadowTexts : mainTexts).push_back(c.text);
    EXPECT_EQ(std::count(mainTexts.begin(), mainTexts.end(), "hi "), 1);
    EXPECT_EQ(std::count(mainTexts.begin(), mainTexts.end(), "hi #01"), 0);
    EXPECT_EQ(std::count(shadowTexts.begin(), shadowTexts.end(), "hi #01"), 1);
}

// Windows close when two things hold together: the hero follows somebody in a team, and the
// current NPC is out of reach. The three parts change one of these at a time.
TEST_F(GameOverlays, AFollowerLedAwayFromItsNpcLeavesTheNpcsWindows) {
    class CFollowing : public CPlayerSetWorld {
    public:
        int GetTeamMemberAmount() override { return 2; }
        // Somebody else comes first in the team and the hero second, which makes the hero a
        // follower and not the leader.
        OBJID GetTeamMemberId(int nIndex) override { return nIndex == 0 ? 1000001 : kOverlayHero; }
    } follower;
    // Kept for the last part, which puts it back so that the hero no longer counts as a follower.
    // The world set next is a local object.
    IPlayerWorld* pBefore = &PlayerWorld();
    SetPlayerWorld(&follower);
    CMyYvDialog* pTalk = &m_pDlg->m_dlgNpcTalk;
    CMyYvDialog* pPrompt = m_pDlg->m_dlgGameInterface.GetWindow(524);
    ASSERT_NE(pTalk, nullptr);
    ASSERT_NE(pPrompt, nullptr);
    // Used twice, because the second part closes both windows and the third needs them open again.
    auto open = [&] {
        pTalk->ShowDialog(5);
        pPrompt->ShowDialog(5);
    };
    // Present and near: the windows stay.
    testshell::CTestRole* pNpc = HoverRole(1234, 2);
    // The windows are judged by this NPC, whose role was just placed near the hero.
    m_pDlg->SetCurrentNpc(1234);
    open();
    m_pDlg->CloseNpcWindowsWhenAway();
    EXPECT_TRUE(pTalk->IsWindowVisible());
    // Gone from view: the talk and the prompt close.
    g_objPlayerSet.DelPlayer(pNpc->GetID(), TRUE);
    // The current NPC is still 1234; it is just no longer in the player set.
    m_pDlg->CloseNpcWindowsWhenAway();
    EXPECT_FALSE(pTalk->IsWindowVisible());
    EXPECT_FALSE(pPrompt->IsWindowVisible());
    // Not a follower: the hero walked away itself and every window stays.
    SetPlayerWorld(pBefore);
    open();
    CMyYvDialog* pShop = m_pDlg->m_dlgGameInterface.GetWindow(152);
    ASSERT_NE(pShop, nullptr);
    pShop->ShowDialog(5);
    // The NPC is still gone here, so the team is the one thing that differs from the part before.
    m_pDlg->CloseNpcWindowsWhenAway();
    EXPECT_TRUE(pTalk->IsWindowVisible());
    EXPECT_TRUE(pPrompt->IsWindowVisible());
    EXPECT_TRUE(pShop->IsWindowVisible());
}

TEST_F(GameOverlays, TheFlightCountAndALayoutChangeShowThemselves) {
    Picture("fly_RedNum3");
    g_objHero.GetRideSwordFly()->OnReply(2, 0); // landed: three seconds to wait
    m_pDlg->DrawFlyCount();
    // The digit in the section's name is the number of seconds left.
    EXPECT_EQ(Pictures(), std::vector<std::string>{"fly_RedNum3"});

    EXPECT_FALSE(m_pDlg->PollGuiReset());
    YvGuiMgrQuery()->SetLayoutChange(true, POINT{12, 34});
    EXPECT_TRUE(m_pDlg->PollGuiReset());
    // The new position travels as text: the poll writes a chat command with the two coordinates
    // into the input line.
    EXPECT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.GetLineText(), "/ResetGui 12 34");
    EXPECT_FALSE(m_pDlg->PollGuiReset()); // taken once
}

TEST_F(GameOverlays, TheGraveMessageShowsTheButtonInItsCornerWithItsCount) {
    // Placed at (0, 0) so that the position found later must come from the message; its size of
    // 40x50 is what the corner is reckoned with.
    m_pDlg->m_dlgMainButtons.MoveButton(MAINBTN_GRAVE, 0, 0, 40, 50);
    m_pDlg->DispatchCommand(1766, 4);
    const RECT rc = m_pDlg->GetGraveRect();
    // The button's right and bottom edges meet 1024 and 654, so its corner is at (984, 604).
    EXPECT_EQ(rc.left, 1024 - 40);
    EXPECT_EQ(rc.top, 654 - 50);
    EXPECT_EQ(m_pDlg->GetGraveCount(), 4);
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_GRAVE));
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.GraveButton().TestEffect("soul02"));
}

// Something is put in place for each thing the log-out must clear: an open window, a hint and an
// effect. Then the same command runs again from the login screen, where far less may happen.
TEST_F(GameOverlays, LoggingOutClosesTheGameAndAskedAgainOnlyClosesTheLink) {
    CMyYvDialog* pFriends = m_pDlg->m_dlgGameInterface.GetWindow(160);
    pFriends->ShowDialog(5);
    m_pDlg->m_systemHints.Add("a hint", 0, 0);
    const int at[2] = {100, 100};
    m_pDlg->m_effectSet.AddEffect(at, "autoseek", false);
    // The count is compared as a difference, since the fixture's own setup may have saved before.
    const unsigned saves = m_pDlg->GetSettingsSaveCount();
    m_pDlg->RunSystemCommand(3);
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_FALSE(pFriends->IsWindowVisible());
    EXPECT_TRUE(m_pDlg->m_systemHints.GetHints().empty());
    EXPECT_FALSE(m_pDlg->m_effectSet.HasEffect("autoseek"));
    EXPECT_EQ(m_pDlg->GetSettingsSaveCount(), saves + 1);
    // Lists the names of the recorded chat calls in order. Comparing the whole list also rules out
    // any extra call.
    auto ops = [] {
        std::vector<std::string> out;
        for (const auto& c : plat::chatext::Calls())
            out.push_back(c.op);
        return out;
    };
    EXPECT_EQ(ops(), std::vector<std::string>{"cleanup"});
    // An assertion and not an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(plat::sound::Calls().empty());
    EXPECT_EQ(plat::sound::Calls().back().op, "stop-music");

    // On the login screen the log-out saves nothing and resets no window,
    // but still closes the link and shows the login window; other choices
    // than 0 to 3 do nothing.
    plat::chatext::Reset();
    m_pDlg->RunSystemCommand(3);
    EXPECT_EQ(m_pDlg->GetSettingsSaveCount(), saves + 1);
    EXPECT_TRUE(m_pDlg->m_wndLogin.IsShown());
    // 4 and -1 lie just outside the valid range on either side; neither may end the program.
    m_pDlg->RunSystemCommand(4);
    m_pDlg->RunSystemCommand(-1);
    EXPECT_FALSE(m_pDlg->HasQuit());
}

TEST_F(GameOverlays, BackToTheLoginScreenFromTheGameEndsTheBattleAndClosesItsWindows) {
    CMyYvDialog* pFriends = m_pDlg->m_dlgGameInterface.GetWindow(160);
    pFriends->ShowDialog(5);
    QueryDefaultBattle()->SetActive(true);
    // The state is set by hand, as a lost link would leave it, and a single run of the state
    // machine below must carry it on to the login screen.
    GameStateMachine().SetGameState(GAMESTATE_BACK_TO_LOGIN);
    g_objLoginTextQueue.AddText("the link was lost");
    m_pDlg->RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_FALSE(QueryDefaultBattle()->IsActive());
    EXPECT_FALSE(pFriends->IsWindowVisible());
    EXPECT_TRUE(m_pDlg->m_wndLogin.IsShown());
    std::vector<std::string> ops;
    for (const auto& c : plat::chatext::Calls())
        ops.push_back(c.op);
    // A lost link reports "left", where the log-out reports "cleanup".
    EXPECT_EQ(ops, std::vector<std::string>{"left"});
}

TEST_F(GameOverlays, OnceTheGameIsEnteredNoSlowRunOfRecordsSendsThePlayerBack) {
    // The hero's own flag is lowered, yet the host's guard stays set: once in the game, one does
    // not follow the other.
    g_objHero.SetNetworkGuard(false);
    EXPECT_TRUE(NetworkHost().IsNetworkGuardSet()); // entered by the fixture
    GameStateMachine().SetGameState(GAMESTATE_ENTERING_MAP);
    EXPECT_TRUE(NetworkHost().IsNetworkGuardSet());
    // Leaving the game is what lowers the guard, so it does not carry over to the login screen.
    m_pDlg->RunSystemCommand(3);
    EXPECT_FALSE(NetworkHost().IsNetworkGuardSet());
}

TEST_F(GameOverlays, PickedPlayersGoToTheFriendAndRelationWindows) {
    testshell::CTestRole* pRole = HoverRole(1000777, 11);
    // At 30 the picked player is below the 40 from which a master needs a letter. The hero at 20
    // is below the 50 needed to take a student, so the first request passes and the second is
    // refused.
    pRole->SetLevel(30);
    g_objHero.SetLevel(20);
    // A friend: asked for, and the list opens.
    m_pDlg->m_dlgGameInterface.m_CDlgFriend.OnClickAddFriend(1000777, true);
    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgFriend.IsWindowVisible());
    // The hero itself arms the pick again.
    const auto posted = testshell::CatchPosted(
        [&] { m_pDlg->m_dlgGameInterface.m_CDlgFriend.OnClickAddFriend(kOverlayHero, true); });
    // Picking oneself asks for nobody; it posts command 37, which starts the pick anew.
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{37, 0}}));

    // A master below level 40 needs no letter; a student needs level 50.
    m_pDlg->m_dlgGameInterface.m_CDlgRelationList.OnClickApplyAsStudent(1000777);
    EXPECT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgRelationList.GetKeptRole(), 1000777u);
    GameDataSetQuery()->SetStr(201127, "too young to teach");
    m_pDlg->m_dlgGameInterface.m_CDlgRelationList.OnClickInviteStudent(1000777);
    // Guards the line below, which reads through the pointer to the last message.
    ASSERT_GT(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "too young to teach");
}

// The guards of the special region show their portraits at two thirds of
// their size at the layer's two portrait places, whether or not a warning
// stands; UI command 1780 names each shown guard in its portrait's tip.
TEST_F(GameOverlays, TheGuardsPortraitsAndTheirTipsNameTheGuards) {
    // The portrait is found in steps: Phantling type 1101 leads to face 1003, that to the section
    // "Face1003", and that to a frame of 60x90.
    testshell::PutTypeFace(1101, 1003);
    testshell::PutFacePortrait(1003, "Face1003");
    GameDataSetQuery()->SetAni("ani/Face.ani", "Face1003", {CMySize{60, 90}});
    GameDataSetQuery()->SetStr(251455, "Guarded by %s");
    auto pet = std::make_unique<CPhantling>();
    pet->m_id = 501;
    pet->m_idType = 1101;
    pet->SetName("Ash");
    g_objHero.AddPhantling(std::move(pet));
    CDlgMainButtons& layer = m_pDlg->m_dlgMainButtons;
    // The two places differ in x, 500 against 560, so the position of a drawn portrait tells which
    // guard it belongs to.
    layer.MoveButton(MAINBTN_PORTRAIT_1, 500, 40, 40, 40);
    layer.MoveButton(MAINBTN_PORTRAIT_2, 560, 40, 40, 40);
    CSafeguard& guard = *g_objHero.GetSafeguard();
    struct Case {
        std::uint32_t idFirst;
        std::uint32_t idSecond;
        std::vector<std::string> portraits; // "section@x,y wxh"
        std::string tipFirst;
        std::string tipSecond;
    };
    // Two thirds of 60x90 is 40x60. The size comes from the picture and not from the 40x40
    // control. The first two cases swap the places, so each must also empty the tip that the other
    // filled.
    const Case cases[] = {
        {501, 0, {"Face1003@500,40 40x60"}, "Guarded by Ash", ""},
        {0, 501, {"Face1003@560,40 40x60"}, "", "Guarded by Ash"},
        {777, 0, {}, "", ""}, // a Phantling the hero does not own: no name, no tip
        {0, 0, {}, "", ""},
    };
    for (const Case& c : cases) {
        // Names the failing case: 501000 for a guard in the first place, 501 for one in the
        // second.
        SCOPED_TRACE(c.idFirst * 1000 + c.idSecond);
        guard.SetGuard(0, c.idFirst);
        guard.SetGuard(1, c.idSecond);
        plat::gfx::Reset();
        m_pDlg->DrawSafeguardWarning();
        std::vector<std::string> drawn;
        // The warning may draw pictures of its own, so just the faces are kept. As with the bar,
        // x2 and y2 hold width and height.
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            if (call.text.find("Face") != std::string::npos)
                drawn.push_back("Face1003@" + std::to_string(call.x1) + "," +
                                std::to_string(call.y1) + " " + std::to_string(call.x2) + "x" +
                                std::to_string(call.y2));
        EXPECT_EQ(drawn, c.portraits);
        // The tips are filled by this command and not by the drawing, so it is sent again after
        // the guards change.
        m_pDlg->DispatchCommand(UICMD_SAFEGUARD_RECALL, 0);
        EXPECT_EQ(layer.GetRecallTip(0), c.tipFirst);
        EXPECT_EQ(layer.GetRecallTip(1), c.tipSecond);
    }
    guard.Reset();
    g_objHero.ClearPhantlings();
    RoleDataExQuery()->Clear();
    RoleDataQuery()->Clear();
}

// Leaving the game, by the log-out or by a lost link, and entering again
// leaves nothing of the last character: no quick skill on the battle bar,
// no news button, no region music, no mini-map mark.
TEST_F(GameOverlays, LeavingAndEnteringAgainLeavesNothingOfTheLastCharacter) {
    m_cwd.Write("music.txt", "musicregion 1 1001 0 0 10 10 20 first.ogg 60\n");
    ASSERT_EQ(LoadRoleDataFile("music.txt"), 1);
    GameDataSetQuery()->SetAni("ani/MiniMap.ani", "1001", {CMySize{200, 200}});
    CDlgBattleCmdHero& bar = m_pDlg->m_dlgGameInterface.m_CDlgBattleCmdHero;
    CDlgMainButtons& layer = m_pDlg->m_dlgMainButtons;
    CRegionMusic& music = g_objHero.GetRegionMusic();
    // Both ways out run in one test, so the second round also starts from a character that has
    // entered again.
    for (const bool bLostLink : {false, true}) {
        SCOPED_TRACE(bLostLink);
        bar.AddQuickMagic(10000101);
        // This and the assertions below prove that each trace is really there before leaving.
        // Without them the checks for emptiness could pass for nothing.
        ASSERT_EQ(bar.GetQuickMagic().size(), 1u);
        layer.ResetButtonGroup();
        ASSERT_TRUE(layer.IsGroupMemberShown(0));
        music.Process(1001, 1, 1);
        ASSERT_EQ(music.GetRegion(), 1u);
        g_objHero.GetMiniMap().AddMark(0, 1001, POINT{2, 2}, "findpos", "Smith");
        ASSERT_EQ(g_objHero.GetMiniMap().GetMarkAmount(), 1);
        if (bLostLink) {
            GameStateMachine().SetGameState(GAMESTATE_BACK_TO_LOGIN);
            g_objLoginTextQueue.AddText("the link was lost");
            m_pDlg->RunGameState();
        } else {
            m_pDlg->RunSystemCommand(3);
        }
        ASSERT_EQ(GameState(), GAMESTATE_LOGIN);
        // The checks follow the new entry, so it does not matter here whether a trace is cleared
        // on leaving or on entering.
        m_pDlg->EnterGame();
        EXPECT_TRUE(bar.GetQuickMagic().empty());
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(layer.IsGroupMemberShown(i)) << i;
        EXPECT_EQ(music.GetRegion(), 0u);
        EXPECT_EQ(music.GetState(), CRegionMusic::STATE_STOPPED);
        EXPECT_EQ(g_objHero.GetMiniMap().GetMarkAmount(), 0);
        // Set by hand so that the next round leaves from inside the game and not from another
        // state.
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
    }
    RoleDataQuery()->Clear();
}

// A place search's marks go with the log-out itself.
TEST_F(GameOverlays, TheLogOutRemovesTheMiniMapsMarks) {
    GameDataSetQuery()->SetAni("ani/MiniMap.ani", "1001", {CMySize{200, 200}});
    g_objHero.GetMiniMap().AddMark(0, 1001, POINT{2, 2}, "findpos", "Smith");
    g_objHero.GetMiniMap().AddMark(1, 1001, POINT{3, 3}, "", "Gate");
    m_pDlg->RunSystemCommand(3);
    // Checked without entering again, so the log-out alone must have removed both marks.
    EXPECT_EQ(g_objHero.GetMiniMap().GetMarkAmount(), 0);
}

} // namespace
