// The skill bar, the battle's skill list and the emote panel in the running
// main dialog: clicks through the GUI manager's dispatch, the bar's cells
// from and to the character's settings file, and the requests the loopback
// peer receives.
#include "PeerWindowsFixture.h"

#include "feature/Item.h"
#include "feature/Newbie.h"
#include "gfx/GfxRecorder.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "profile/Profile.h"
#include "role/MagicSet.h"
#include "role/RideSwordFly.h"
#include "roledata/RoleData.h"
#include "shell/GameKeys.h"
#include "shell/SetupIni.h"
#include "support/SentRecords.h"
#include "trace/Journal.h"
#include "ui/base/MyYvGrid.h"
#include "ui/battle/BattleUI.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgEmotion.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgSkillList.h"
#include "ui/main/DlgSkillShortcut.h"
#include "window/KeyFilter.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr OBJID kHero = 1000777;
constexpr std::uint16_t MSG_RIDE_FLY = 2080;

class SkillWindows : public testshell::PeerLinkedDlg {
protected:
    SkillWindows() : PeerLinkedDlg(kHero, 60000, true) {}
    // The battle active and the hero's command time begun, as a skill list
    // opens in it.
    static CBattleUI& BeginBattleCommand() {
        QueryDefaultBattle()->SetActive(true);
        CBattleUI& ui = CBattleUI::Instance();
        ui.Reset();
        ui.BeginCommandInput(30);
        return ui;
    }
    ~SkillWindows() override {
        plat::window::ResetVirtualKeys();
        CBattleUI::Instance().Reset();
        if (CBattle* pBattle = PeekDefaultBattle()) {
            pBattle->SetActive(false);
            // Made here without a battle field: a later test makes its own.
            pBattle->Release();
        }
        g_objHero.GetMagicSet().Clear();
        if (CRideSwordFly* pFly = g_objHero.GetRideSwordFly())
            pFly->Reset();
        if (CNewbie* pNewbie = g_objHero.GetNewbie())
            pNewbie->SetLandingHint(0);
        g_objHero.SetProfession(0);
        g_objHero.SetEquipment(4, nullptr);
        RoleDataExQuery()->Clear();
        RoleDataQuery()->Clear();
    }
    CDlgGameInterface& Iface() { return m_pDlg->m_dlgGameInterface; }
    // A press and release on the middle of the control, as the mouse does.
    static void ClickOn(const CYvBaseWindow& ctrl) {
        testshell::ClickAt(testshell::CentreOf(ctrl));
    }
    // A key pressed with Alt held, through the program's keyboard filter.
    void PressWithAlt(int vk) {
        HWND hWnd = plat::window::CreateWnd([](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });
        g_nLastKey = 0;
        g_dwLastKeyTime = 0;
        m_clock.Advance(300);
        plat::window::SetVirtualKeyDown(VK_MENU, true);
        PostMessageA(hWnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        plat::window::PumpMessages();
        plat::window::SetVirtualKeyDown(VK_MENU, false);
        DestroyWindow(hWnd);
    }
    // The ride codes the peer got since the last call.
    std::vector<int> RideCodes() {
        std::vector<int> codes;
        for (const peer::Record& rec : Sent())
            if (rec.type == MSG_RIDE_FLY)
                codes.push_back(rec.Get<std::uint8_t>(4));
        return codes;
    }
    // A skill of the hero that the skill list offers (type code ending in
    // 2, allowed for the profession group 1).
    static void GiveListedSkill(int idSkill, int nLevel) {
        CRoleRecord skill;
        skill.PutU32(MAGICTYPE_ID, static_cast<std::uint32_t>(idSkill));
        skill.PutU32(MAGICTYPE_LEVEL, static_cast<std::uint32_t>(nLevel));
        skill.PutU32(MAGICTYPE_TYPE, 1002);
        RoleDataQuery()->SetRecord(
            ROLETABLE_MAGIC_TYPE,
            RoleKey(static_cast<std::uint32_t>(idSkill), static_cast<std::uint32_t>(nLevel)),
            skill);
        CRoleRecord allow;
        allow.PutU32(PROFESSIONSKILL_ALLOWED, 1);
        RoleDataExQuery()->SetRecord(ROLETABLE_PROFESSION_SKILL,
                                     RoleKey(static_cast<std::uint32_t>(idSkill), 1), allow);
        ASSERT_NE(g_objHero.GetMagicSet().AddMagic(idSkill, nLevel, 0), nullptr);
    }
};

// ---- The skill bar. ----

TEST_F(SkillWindows, TheBarPacksTheSavedCellsAndSavesWhatItHolds) {
    testsupport::TempCwd cwd;
    g_objHero.SetName("Hero");
    SetCurrentServerName("East");
    char szPath[SETTINGS_PATH_SIZE];
    CharacterSettingsPath(szPath, "East", "Hero");
    fs::create_directories(fs::path(szPath).parent_path());
    std::ofstream(szPath, std::ios::binary)
        << "[HeroRecord]\r\nRecordAmount=1\r\nQItem0Record=0\r\nQItem1Record=5\r\n"
           "QItem2Record=0\r\nQItem3Record=7\r\nQItem4Record=-3\r\n";
    CDlgSkillShortcut& bar = Iface().m_CDlgSkillShortcut;
    bar.Grid().AddGridItem(6, 0, 99, 0, GRIDCONTENT_MAGIC, 0, false); // the last hero's
    m_pDlg->LoadCharacterSettings();
    EXPECT_EQ(bar.GetIdAt(0), 5);
    EXPECT_EQ(bar.GetIdAt(1), 7);
    for (int i = 2; i < SKILLBAR_CELLS; ++i)
        EXPECT_FALSE(bar.GetGridAble(i)) << i;

    // The player moved skill 7 to the last cell: the save writes the cells.
    bar.Grid().RemoveGridItem(0, 1, false);
    bar.Grid().AddGridItem(7, 0, 7, 0, GRIDCONTENT_MAGIC, 0, false);
    m_pDlg->SaveCharacterSettings();
    const auto value = [&](const char* key) {
        return GetPrivateProfileIntA("HeroRecord", key, -1, szPath);
    };
    EXPECT_EQ(value("QItem0Record"), 5);
    EXPECT_EQ(value("QItem1Record"), 0);
    EXPECT_EQ(value("QItem7Record"), 7);
    // A full bar takes no more; a zero id adds nothing.
    for (int id = 20; id < 26; ++id)
        EXPECT_GE(bar.AddGridItem(0, 0, id, 0), 0) << id;
    EXPECT_EQ(bar.AddGridItem(0, 0, 30, 0), -1);
    bar.RemoveGridItem();
    EXPECT_EQ(bar.AddGridItem(0, 0, 0, 0), -1);
    EXPECT_FALSE(bar.GetGridAble(0));
    g_objHero.SetName("");
}

// A grid cell holding a talent (entry 12701: talent 127 at level 1) draws,
// while the cursor rests on it, the description box the running program's
// grid link reads from the shipped talent records.
TEST_F(SkillWindows, AHoveredTalentCellShowsTheShippedTalentsBox) {
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    CDlgSkillShortcut& bar = Iface().m_CDlgSkillShortcut;
    bar.ShowDialog(5);
    bar.Grid().AddGridItem(2, 0, 12701, 0, GRIDCONTENT_TALENT, 0, false);
    const plat::ScopedRecording recording{true};
    const auto drawnStrings = [&] {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        return plat::gfx::Strings();
    };
    const auto has = [](const std::vector<std::string>& v, const char* psz) {
        return std::find(v.begin(), v.end(), psz) != v.end();
    };
    EXPECT_FALSE(has(drawnStrings(), "Spark")) << "no box before the cursor comes";
    const POINT cell = testshell::GridCellCentre(bar.Grid(), 2);
    YvGuiMgrQuery()->DispatchMessage(
        WM_MOUSEMOVE, 0,
        MAKELPARAM(static_cast<std::uint16_t>(cell.x), static_cast<std::uint16_t>(cell.y)));
    const std::vector<std::string> strings = drawnStrings();
    EXPECT_TRUE(bar.Grid().IsTalentHovered());
    EXPECT_TRUE(has(strings, "Spark"));
    std::string text;
    for (const std::string& s : strings)
        text += s;
    EXPECT_NE(text.find("ember"), std::string::npos) << text;
    bar.Grid().RemoveGridItem(0, 0, true);
}

TEST_F(SkillWindows, TheBarStaysOpenOnTheBulkCloses) {
    CDlgSkillShortcut& bar = Iface().m_CDlgSkillShortcut;
    EXPECT_EQ(bar.OnCloseWindow(1), 0);
    EXPECT_EQ(bar.OnCloseWindow(2), 0);
    EXPECT_EQ(bar.OnCloseWindow(3), 1);
}

TEST_F(SkillWindows, TheFlyButtonTakesOffAndLandsWhereTheMapAllows) {
    for (std::uint32_t id : {251430u, 251431u})
        GameDataSetQuery()->SetStr(id, ("refused " + std::to_string(id)).c_str());
    g_objHero.SetProfession(11);
    auto weapon = std::make_unique<CItem>(7001, 410003);
    g_objHero.SetEquipment(4, std::move(weapon));
    g_objHero.SetActiveWeaponPos(4);
    CDlgSkillShortcut& bar = Iface().m_CDlgSkillShortcut;
    bar.ShowDialog(5);
    bar.ShowFlyButton(true);
    bar.FlyButton().AddFgEffect(SKILLBAR_FLY_HIGHLIGHT);
    CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
    ASSERT_NE(pFly, nullptr);

    // In a special region the click only takes the highlight away.
    g_objHero.CRole::SetStatus(0x400, 0);
    ClickOn(bar.FlyButton());
    EXPECT_FALSE(bar.FlyButton().TestFgEffect(SKILLBAR_FLY_HIGHLIGHT));
    EXPECT_TRUE(RideCodes().empty());
    g_objHero.CRole::SetStatus(0, 0);

    // On the ground: take-off.
    ClickOn(bar.FlyButton());
    EXPECT_EQ(RideCodes(), std::vector<int>{1});
    // Flying over a free cell: landing; over a masked one, the red text.
    pFly->OnReply(1, 40);
    ClickOn(bar.FlyButton());
    EXPECT_EQ(RideCodes(), std::vector<int>{2});
    IGamemap* pMap = QueryDefaultGamemap();
    const POINT cell{1, 1};
    pMap->SetCellMark(&cell, TRUE);
    g_objChatMsgList.ClearHintText();
    testshell::CatchPosted([&] { ClickOn(bar.FlyButton()); }); // the hint stays unshown
    pMap->SetCellMark(&cell, FALSE);
    EXPECT_TRUE(RideCodes().empty());
    EXPECT_EQ(g_objChatMsgList.GetHintText(), "refused 251431");
}

TEST_F(SkillWindows, NoTakeOffOnAMapThatForbidsFlying) {
    testsupport::TempCwd cwd;
    // The small field with the no-flying type flag.
    std::ifstream in(testsupport::DataDir() / "maps" / "small.DMap", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("type 0x10");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "type 0x40010");
    std::ofstream("noflight.DMap", std::ios::binary) << text;
    IGamemap* pMap = QueryDefaultGamemap();
    ASSERT_TRUE(pMap->LoadDataMap("noflight.DMap"));
    GameDataSetQuery()->SetStr(251430, "no flights here");
    g_objHero.SetProfession(11);
    g_objHero.SetEquipment(4, std::make_unique<CItem>(7001, 410003));
    g_objHero.SetActiveWeaponPos(4);
    CDlgSkillShortcut& bar = Iface().m_CDlgSkillShortcut;
    bar.ShowDialog(5);
    bar.ShowFlyButton(true);
    g_objChatMsgList.ClearHintText();
    testshell::CatchPosted([&] { ClickOn(bar.FlyButton()); });
    EXPECT_TRUE(RideCodes().empty());
    EXPECT_EQ(g_objChatMsgList.GetHintText(), "no flights here");
    testsupport::EnterSmallFieldStage();
}

TEST_F(SkillWindows, TheFlyTipShowsWhileTheCursorRestsOnTheButton) {
    CDlgSkillShortcut& bar = Iface().m_CDlgSkillShortcut;
    bar.ShowDialog(5);
    bar.ShowFlyButton(true);
    bar.SetFlyTip("ready to fly");
    RECT rc{};
    bar.FlyButton().GetWindowRect(rc);
    YvGuiMgrQuery()->SetCursorPos(POINT{rc.left + 1, rc.top + 1});
    bar.Show();
    EXPECT_TRUE(bar.IsFlyTipShown());
    YvGuiMgrQuery()->SetCursorPos(POINT{rc.left - 5, rc.top + 1});
    bar.Show();
    EXPECT_FALSE(bar.IsFlyTipShown());
    YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
}

// ---- The skill list. ----

TEST_F(SkillWindows, ElevenSkillsMakeTwoPagesAndAClickCommandsTheSkill) {
    g_objHero.SetProfession(11);
    for (int i = 0; i < 11; ++i)
        GiveListedSkill(3001 + i, 2);
    CBattleUI& ui = BeginBattleCommand();
    CDlgSkillList& list = Iface().m_CDlgSkillList;
    ui.OpenSkillList(kHero);
    ASSERT_TRUE(list.IsWindowVisible());
    EXPECT_EQ(list.GetPhantlingId(), 0);
    EXPECT_EQ(list.GetPageCount(), 2);
    EXPECT_FALSE(list.GetCtrl(SKILLLIST_PAGE_UP)->IsWindowEnabled());
    EXPECT_TRUE(list.GetCtrl(SKILLLIST_PAGE_DOWN)->IsWindowEnabled());
    for (int j = 0; j < SKILLLIST_SLOTS; ++j)
        EXPECT_EQ(list.GetSlotCode(j), (3001 + j) * 100 + 2) << j;

    ClickOn(*list.GetCtrl(SKILLLIST_PAGE_DOWN));
    EXPECT_EQ(list.GetPage(), 1);
    EXPECT_EQ(list.GetSlotCode(0), 301102);
    EXPECT_TRUE(list.Slot(0).HasPicture());
    EXPECT_EQ(list.Slot(0).GetDlgCtrlID(), 1818u);
    for (int j = 1; j < SKILLLIST_SLOTS; ++j)
        EXPECT_FALSE(list.Slot(j).HasPicture()) << j;
    EXPECT_FALSE(list.GetCtrl(SKILLLIST_PAGE_DOWN)->IsWindowEnabled());
    EXPECT_TRUE(list.GetCtrl(SKILLLIST_PAGE_UP)->IsWindowEnabled());

    // The eleventh skill, with Alt held: commanded and marked for Alt+S.
    plat::window::SetVirtualKeyDown(VK_MENU, true);
    const auto posted = testshell::CatchPosted([&] { ClickOn(list.Slot(0)); });
    plat::window::SetVirtualKeyDown(VK_MENU, false);
    EXPECT_EQ(m_pDlg->GetMarkedSkill(), 3011);
    EXPECT_FALSE(list.IsWindowVisible());
    // Hidden, the list forgets the choice and its page.
    EXPECT_EQ(list.GetChosenCode(), 0);
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::make_pair(6, 0)), posted.end());
    EXPECT_EQ(list.GetPage(), 0);
}

// The shipped data give the demo's hero its magic and the Ember Fox
// Phantlings their spark: what the server sends (the hero's skill, 2084; a
// Phantling of the type, 1126) fills both bars' lists, and a choice there
// is the skill the battle casts (DemoRun plays it).
TEST_F(SkillWindows, TheShippedSkillsFillTheHerosAndThePhantlingsLists) {
    RegisterMessageHandlers();
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    constexpr std::uint32_t kEmber = 3000777;
    peer::Bytes skill(32, 0);
    peer::Put<std::uint32_t>(skill, 0, kHero);
    peer::Put<std::uint32_t>(skill, 8, 126);
    peer::Put<std::uint16_t>(skill, 16, 1);
    peer::Bytes phantling(228, 0);
    peer::Put<std::uint16_t>(phantling, 0, 1); // the hero's own
    peer::Put<std::uint32_t>(phantling, 4, kEmber);
    peer::Put<std::uint32_t>(phantling, 8, kHero);
    peer::Put<std::uint32_t>(phantling, 16, 1101); // Ember Fox
    peer::Put<std::uint16_t>(phantling, 20, 100);
    peer::Put<std::uint8_t>(phantling, 44, 12);
    ASSERT_TRUE(m_peer.SendRecord(2084, skill));
    ASSERT_TRUE(m_peer.SendRecord(1126, peer::WithList(phantling, {"Pip", ""})));
    ASSERT_TRUE(testsupport::NetworkFramesUntil([&] {
        return g_objHero.GetMagicSet().Find(126) != nullptr &&
               g_objHero.GetPhantling(kEmber) != nullptr;
    }));
    CBattleUI& ui = BeginBattleCommand();
    CDlgSkillList& list = Iface().m_CDlgSkillList;
    // The data ship no skill pictures: a slot is the tile of its skill's or
    // talent's name.
    const plat::ScopedRecording recording{true};
    struct {
        OBJID idFighter;
        int nCode;
        const char* pszName;
    } const kLists[] = {{kHero, 12601, "Glow"}, {kEmber, 12701, "Spark"}};
    for (const auto& l : kLists) {
        ui.OpenSkillList(l.idFighter);
        ASSERT_TRUE(list.IsWindowVisible()) << l.idFighter;
        EXPECT_EQ(list.GetPageCount(), 1) << l.idFighter;
        EXPECT_EQ(list.GetSlotCode(0), l.nCode) << l.idFighter;
        EXPECT_TRUE(list.Slot(0).HasPicture()) << l.idFighter;
        EXPECT_EQ(list.GetSlotCode(1), 0) << l.idFighter;
        plat::gfx::Reset();
        list.Show();
        RECT rc{};
        list.Slot(0).GetWindowRect(rc);
        std::vector<std::string> labels;
        for (const auto& d : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            if (d.x1 == rc.left && d.y1 == rc.top)
                labels.push_back(d.face);
        EXPECT_EQ(labels, std::vector<std::string>{l.pszName}) << l.idFighter;
        list.ShowDialog(0);
    }
}

TEST_F(SkillWindows, ARightClickOrTheCancelClosesTheListWithoutAChoice) {
    g_objHero.SetProfession(11);
    GiveListedSkill(3001, 1);
    CBattleUI& ui = BeginBattleCommand();
    CDlgSkillList& list = Iface().m_CDlgSkillList;
    ui.OpenSkillList(0);
    RECT rc{};
    list.Slot(0).GetWindowRect(rc);
    YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
    EXPECT_FALSE(list.IsWindowVisible());
    EXPECT_EQ(ui.GetPendingSkill(), 0);

    ui.OpenSkillList(0);
    ui.SetInputMode(BATTLEINPUT_SKILL);
    ui.CancelCommand(false);
    EXPECT_FALSE(list.IsWindowVisible());
    EXPECT_EQ(list.GetChosenCode(), 0);
    EXPECT_EQ(ui.GetInputMode(), BATTLEINPUT_NONE) << "a cancel leaves the skill input";
    ui.SetInputMode(BATTLEINPUT_SKILL);
    list.Reset();
    EXPECT_EQ(ui.GetInputMode(), BATTLEINPUT_NONE);

    // The close button, and an empty slot that does nothing.
    ui.OpenSkillList(0);
    ClickOn(list.Slot(1));
    EXPECT_TRUE(list.IsWindowVisible());
    EXPECT_EQ(ui.GetPendingSkill(), 0);
    ClickOn(*list.GetCtrl(SKILLLIST_CLOSE));
    EXPECT_FALSE(list.IsWindowVisible());
    // A Phantling the hero does not have: an empty list, both pages off.
    ui.OpenSkillList(424242);
    EXPECT_EQ(list.GetPageCount(), 0);
    EXPECT_FALSE(list.Slot(0).HasPicture());
    EXPECT_FALSE(list.GetCtrl(SKILLLIST_PAGE_UP)->IsWindowEnabled());
    EXPECT_FALSE(list.GetCtrl(SKILLLIST_PAGE_DOWN)->IsWindowEnabled());
}

TEST_F(SkillWindows, TheTeamLeaveGoesOutAsBattleCommandTen) {
    CBattleUI::Instance().LeaveTeamInBattle();
    std::vector<peer::Record> sent;
    for (const peer::Record& rec : Sent())
        if (rec.type == 1041)
            sent.push_back(rec);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 10u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kHero);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(40), 0u);
}

// ---- The emote panel. ----

TEST_F(SkillWindows, TheEmotePanelPlaysTheCoolPoseAndClosesOnEscape) {
    CDlgEmotion& panel = Iface().m_CDlgEmotion;
    // Alt+D opens it.
    PressWithAlt('D');
    ASSERT_TRUE(panel.IsWindowVisible());
    for (unsigned id : kEmotionButtonIds) {
        if (id == EMOTION_COOL || id == EMOTION_CLOSE)
            continue;
        ClickOn(*panel.GetCtrl(id));
        EXPECT_NE(g_objHero.GetCommand().nAction, EMOTION_COOL_ACTION) << id;
    }
    ClickOn(*panel.GetCtrl(EMOTION_COOL));
    EXPECT_EQ(g_objHero.GetCommand().nAction, EMOTION_COOL_ACTION);
    EXPECT_TRUE(panel.IsWindowVisible());
    panel.SendMessageA(WM_COMMAND, 1, 0); // Enter
    EXPECT_TRUE(panel.IsWindowVisible());
    panel.SendMessageA(WM_COMMAND, 2, 0); // Escape
    EXPECT_FALSE(panel.IsWindowVisible());
    panel.ShowDialog(5);
    ClickOn(*panel.GetCtrl(EMOTION_CLOSE));
    EXPECT_FALSE(panel.IsWindowVisible());
}

} // namespace
