// The main interface's toolbar in the running main dialog: clicks through
// the GUI manager's dispatch toggle the windows, every frame the buttons
// follow their windows and the mouse mode, and the frame shows the guide's
// hint card for a VIP hero.
#include "HoveredTip.h"
#include "InGameDlgFixture.h"
#include "OpenedPages.h"

#include "browser/Browser.h"
#include "chatext/ChatExt.h"
#include "feature/CardManager.h"
#include "feature/Guide.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "roledata/RoleData.h"
#include "support/SentRecords.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgFuncMenu.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/main/DlgMainButtons.h"
#include "window/KeyFilter.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <filesystem>

namespace {

using testshell::CatchPosted;

class Toolbar : public testshell::InGameDlg {
protected:
    Toolbar() : InGameDlg(10000, 50000, true) {}
    ~Toolbar() override {
        g_nGuideLevel = 0;
        if (CGuide* pGuide = g_objHero.GetGuide())
            pGuide->SetHintPending(false);
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->Clear();
    }
    CDlgGameInterface& Iface() { return m_pDlg->m_dlgGameInterface; }
    CMyYvButton& Button(unsigned id) { return *Iface().GetToolbarButton(id); }
    // A press and release on the middle of the control, as the mouse does.
    static void ClickOn(const CYvBaseWindow& ctrl) {
        testshell::ClickAt(testshell::CentreOf(ctrl));
    }
    bool Shown(unsigned id) { return Iface().GetWindow(id)->IsWindowVisible(); }
};

TEST_F(Toolbar, EachButtonTogglesItsWindowAndFollowsItEveryFrame) {
    const struct {
        unsigned button;
        unsigned window;
    } cases[] = {
        {1510, 456}, {1509, 453}, {1012, 363}, {1013, 496}, {1007, 288}, {1014, 545},
        {1506, 330}, {1507, 550}, {1024, 390}, {1508, 332}, {1026, 160}, {1008, 331},
    };
    for (const auto& c : cases) {
        Iface().GetWindow(c.window)->ShowDialog(0);
        m_pDlg->RunGameFrame();
        ClickOn(Button(c.button));
        EXPECT_TRUE(Shown(c.window)) << c.button;
        m_pDlg->RunGameFrame();
        // The skill bar's and the refine window's buttons are not kept in
        // step.
        if (c.button != 1508 && c.button != 1506) {
            EXPECT_TRUE(Button(c.button).IsChecked()) << c.button;
        }
        ClickOn(Button(c.button));
        EXPECT_FALSE(Shown(c.window)) << c.button;
        // Closed another way: the next frame unchecks the button.
        Iface().GetWindow(c.window)->ShowDialog(5);
        m_pDlg->RunGameFrame();
        Iface().GetWindow(c.window)->ShowDialog(0);
        m_pDlg->RunGameFrame();
        EXPECT_FALSE(Button(c.button).IsChecked()) << c.button;
    }
    // The attack button is never there; the team button's look is its own.
    EXPECT_FALSE(Button(TOOLBAR_ATTACK).IsWindowVisible());
    Button(TOOLBAR_TEAM).SetChecked(true);
    m_pDlg->RunGameFrame();
    EXPECT_TRUE(Button(TOOLBAR_TEAM).IsChecked());
}

TEST_F(Toolbar, TheTeamButtonOpensThePanelOfTheHerosPlaceInATeam) {
    struct Case {
        const char* what;
        std::vector<OBJID> team; // the leader first
        unsigned panel;
    };
    const OBJID idHero = g_objHero.GetID();
    for (const Case& c : {Case{"no team", {}, 426}, Case{"the leader", {idHero, 2}, 427},
                          Case{"a member", {2, idHero}, 428}}) {
        g_objHero.DeleteTeamMembers();
        for (OBJID id : c.team)
            g_objHero.AddTeamMember(id);
        ClickOn(Button(TOOLBAR_TEAM));
        for (unsigned id : {426u, 427u, 428u})
            EXPECT_EQ(Shown(id), id == c.panel) << c.what << " " << id;
        ClickOn(Button(TOOLBAR_TEAM));
        EXPECT_FALSE(Shown(c.panel)) << c.what;
    }
    g_objHero.DeleteTeamMembers();
}

TEST_F(Toolbar, TheTradeButtonPicksAPartnerAndFollowsTheMouseMode) {
    auto* pPk = dynamic_cast<CYvButton*>(Iface().GetWindow(455)->GetCtrl(3418));
    ASSERT_NE(pPk, nullptr);
    pPk->SetChecked(true);
    const auto posted = CatchPosted([&] { ClickOn(Button(TOOLBAR_TRADE)); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{21, 0}}));
    EXPECT_FALSE(pPk->IsChecked());
    EXPECT_TRUE(Button(TOOLBAR_TRADE).IsChecked());
    // The command sets mouse mode 12; the button stays checked meanwhile.
    m_pDlg->DispatchCommand(21, 0);
    m_pDlg->RunGameFrame();
    EXPECT_TRUE(Button(TOOLBAR_TRADE).IsChecked());
    m_pDlg->ResetMouseMode();
    m_pDlg->RunGameFrame();
    EXPECT_FALSE(Button(TOOLBAR_TRADE).IsChecked());
    // While the hero may not trade, nothing happens.
    g_objHero.SetStatus(HERO_STATUS_NO_TRADE, 0);
    EXPECT_TRUE(CatchPosted([&] { ClickOn(Button(TOOLBAR_TRADE)); }).empty());
    EXPECT_FALSE(Button(TOOLBAR_TRADE).IsChecked());
}

TEST_F(Toolbar, TheHotKeysUseTheToolbarsHandlers) {
    g_anHotKey[3][4] = 100 + 'B'; // Shift+B: the hero bag
    plat::window::SetVirtualKeyDown(VK_SHIFT, true);
    EXPECT_EQ(m_pDlg->HandleHotKey('B'), 1);
    plat::window::SetVirtualKeyDown(VK_SHIFT, false);
    g_anHotKey[3][4] = -1;
    EXPECT_TRUE(Shown(288));
    m_pDlg->RunGameFrame();
    EXPECT_TRUE(Button(1007).IsChecked());
}

TEST_F(Toolbar, TheFamilySwitchKeyAsksForTheLegionNameItShowsWhenMissing) {
    peer::GamePeer peer;
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    g_objPlayerSet.ClearSyndicateCache();
    g_objHero.SetSyndicateId(7345);
    const int nKeyBefore = g_anHotKey[3][1];
    g_anHotKey[3][1] = 100 + 'G'; // Shift+G: hot key 41, the family and legion switch
    const auto press = [&] {
        plat::window::SetVirtualKeyDown(VK_SHIFT, true);
        EXPECT_EQ(m_pDlg->HandleHotKey('G'), 1);
        plat::window::SetVirtualKeyDown(VK_SHIFT, false);
        return testsupport::SentRecords(peer);
    };
    const std::vector<peer::Record> shown = press();
    EXPECT_TRUE(Shown(390));
    ASSERT_EQ(shown.size(), 1u);
    // The same name request as the guild button's (1015 sub-type 105 with
    // the 16-bit legion id).
    EXPECT_EQ(shown[0].type, 1015);
    EXPECT_EQ(shown[0].Get<std::uint8_t>(12), 105);
    EXPECT_EQ(shown[0].Get<std::uint32_t>(8), 7345u);
    // Hidden again: nothing is asked.
    EXPECT_TRUE(press().empty());
    EXPECT_FALSE(Shown(390));
    // Shown again: the cache already waits for the name.
    EXPECT_TRUE(press().empty());
    EXPECT_TRUE(Shown(390));
    g_anHotKey[3][1] = nKeyBefore;
    g_objHero.SetSyndicateId(0);
    g_objPlayerSet.ClearSyndicateCache();
    g_objNetwork.Destroy();
}

TEST_F(Toolbar, TheGuideCardComesForAVipHeroTwoSecondsAfterTheEntry) {
    CGuide* pGuide = g_objHero.GetGuide();
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_TRUE(pGuide && pCards);
    pCards->Clear();
    // The hint card shows its card type's text, from the shipped cards.
    ASSERT_GT(
        LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata" / "cards.txt").string()), 0);
    pGuide->SetHintPending(true);
    g_nGuideLevel = 4;
    m_clock.Advance(2000); // not yet
    m_pDlg->RunGameFrame();
    g_nGuideLevel = 0; // no VIP grade
    m_clock.Advance(1);
    m_pDlg->RunGameFrame();
    EXPECT_EQ(pCards->GetCardAmount(), 0);
    g_nGuideLevel = 4;
    m_pDlg->RunGameFrame();
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCardType(0), GUIDE_HINT_CARD_TEXT);
    EXPECT_FALSE(pGuide->IsHintPending());
    m_pDlg->RunGameFrame();
    EXPECT_EQ(pCards->GetCardAmount(), 1);
    RoleDataExQuery()->ClearTable(ROLETABLE_CARD_TYPE);
}

} // namespace

namespace {

class FuncMenu : public Toolbar {
protected:
    CDlgFuncMenu& Menu() { return Iface().m_CDlgFuncMenu; }
    void Click(unsigned id) { ClickOn(*Menu().GetCtrl(id)); }
    // A system line, or the centre-screen hint, of that text.
    static bool HintShown(std::uint32_t idText) {
        return testshell::ChatShows(GameDataSetQuery()->GetStr(idText));
    }
};

TEST_F(FuncMenu, TabsActOnceUntilTheBarWasHidden) {
    ASSERT_TRUE(Menu().IsWindowVisible());
    // The VIP tab serves grades 1 to 6 only.
    for (int grade : {0, 7}) {
        g_nGuideLevel = grade;
        Click(FUNCMENU_VIP);
        EXPECT_FALSE(Shown(394)) << grade;
    }
    g_nGuideLevel = 3;
    Click(FUNCMENU_VIP);
    EXPECT_TRUE(Shown(394));
    EXPECT_EQ(Menu().GetTabState(), FUNCTAB_VIP);
    // A second click does nothing, even after the window went.
    Iface().GetWindow(394)->ShowDialog(0);
    Click(FUNCMENU_VIP);
    EXPECT_FALSE(Shown(394));
    // Hiding the bar forgets the tab.
    Menu().ShowDialog(0);
    Menu().ShowDialog(5);
    Click(FUNCMENU_VIP);
    EXPECT_TRUE(Shown(394));
    Click(FUNCMENU_CHARACTER);
    EXPECT_FALSE(Shown(394));
    EXPECT_EQ(Menu().GetTabState(), FUNCTAB_CHARACTER);
    Click(FUNCMENU_AUCTION);
    EXPECT_TRUE(Shown(541));
    // The spirit stone opens the emoney shop with the bag.
    Click(FUNCMENU_EMONEY);
    EXPECT_TRUE(Shown(512));
    EXPECT_TRUE(Shown(288));
}

TEST_F(FuncMenu, TheStallButtonOnlyWritesItsLine) {
    Click(FUNCMENU_STALL);
    EXPECT_TRUE(HintShown(251330));
}

TEST_F(FuncMenu, ThePkButtonAsksTheModeByTeamAndLevel) {
    // Alone at level 70: never the high modes.
    g_objHero.SetLevel(70);
    g_objHero.SetStatus(0x40000, 0);
    auto posted = CatchPosted([&] { Click(FUNCMENU_PK); });
    EXPECT_EQ(Iface().m_CDlgPkChoice.GetMode(), 5);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), std::make_pair(23, 0)), 1);
    // A member who does not lead the team is refused with a hint.
    g_objHero.AddTeamMember(777);
    g_objHero.AddTeamMember(g_objHero.GetID());
    g_objChatMsgList.ClearHintText();
    posted = CatchPosted([&] { Click(FUNCMENU_PK); });
    EXPECT_EQ(std::count(posted.begin(), posted.end(), std::make_pair(23, 0)), 0);
    EXPECT_FALSE(g_objHero.IsTeamLeader());
    EXPECT_TRUE(HintShown(150118));
    g_objHero.ClearTeam();
}

TEST_F(FuncMenu, TheTabButtonsTipsShowInWhiteWhileHovered) {
    plat::ScopedRecording journal(true);
    GameDataSetQuery()->SetStr(201248, "VIP grade %d");
    GameDataSetQuery()->SetStr(201249, "No VIP");
    const struct {
        int grade;
        unsigned button;
        const char* tip;
    } cases[] = {
        {0, FUNCMENU_VIP, "No VIP"},
        {3, FUNCMENU_VIP, "VIP grade 3"},
        {3, FUNCMENU_AUCTION, GameDataSetQuery()->GetStr(201250)},
        {3, FUNCMENU_STALL, GameDataSetQuery()->GetStr(201251)},
        {3, FUNCMENU_CONTEST, GameDataSetQuery()->GetStr(201252)},
    };
    for (const auto& c : cases) {
        g_nGuideLevel = c.grade;
        // The tips are read again whenever the bar shows.
        Menu().ShowDialog(0);
        Menu().ShowDialog(5);
        const auto drawn = testshell::HoveredTip(*Menu().GetCtrl(c.button));
        ASSERT_EQ(drawn.size(), 1u) << c.button;
        EXPECT_EQ(drawn[0].text, c.tip);
        EXPECT_EQ(drawn[0].colour, 0xffffffu);
    }
    // The other buttons have none.
    EXPECT_EQ(Menu().GetTip(FUNCMENU_PK), "");
}

TEST_F(FuncMenu, TheChatExtensionsIconsStayAwayWhileAPkTargetIsPicked) {
    plat::ScopedRecording journal(true);
    GameDataSetQuery()->SetAni(kControlAni, "TeamChat", {CMySize{32, 32}, CMySize{32, 32}});
    VentickSink().AddNotify("chatter0", 0, 1);
    auto drawnBy = [&] {
        plat::gfx::Reset();
        Menu().Show();
        return plat::gfx::Journal().size();
    };
    const std::size_t nWithIcons = drawnBy();
    m_pDlg->DispatchCommand(UICMD_PK_CHOOSE, 0);
    ASSERT_TRUE(m_pDlg->IsPkChoosing());
    EXPECT_LT(drawnBy(), nWithIcons);
    // The sink's two buttons go with the icons.
    for (unsigned id : {FUNCMENU_SINK_CHATTER, FUNCMENU_SINK_MORE})
        EXPECT_FALSE(Menu().GetCtrl(id)->IsWindowVisible()) << id;
    m_pDlg->ResetMouseMode();
    EXPECT_EQ(drawnBy(), nWithIcons);
    for (unsigned id : {FUNCMENU_SINK_CHATTER, FUNCMENU_SINK_MORE})
        EXPECT_TRUE(Menu().GetCtrl(id)->IsWindowVisible()) << id;
    VentickSink().ClearAll();
}

TEST_F(FuncMenu, TheChatSinkButtonsOpenTheChatterWindow) {
    ASSERT_TRUE(
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string()));
    plat::chatext::Reset();
    plat::ScopedRecording journal(true);
    Click(FUNCMENU_SINK_CHATTER);
    // The second only while more messages wait than the bar shows icons.
    for (int i = 0; i < 5; ++i)
        VentickSink().AddNotify(("chatter" + std::to_string(i)).c_str(), 0, 0);
    Menu().Show();
    EXPECT_FALSE(Menu().GetCtrl(FUNCMENU_SINK_MORE)->IsWindowEnabled());
    Click(FUNCMENU_SINK_MORE);
    VentickSink().AddNotify("chatter5", 0, 0);
    Menu().Show();
    ASSERT_TRUE(Menu().GetCtrl(FUNCMENU_SINK_MORE)->IsWindowEnabled());
    Click(FUNCMENU_SINK_MORE);
    VentickSink().ClearAll();

    std::vector<plat::chatext::ChatExtCall> opened;
    for (const auto& call : plat::chatext::Calls())
        if (call.op == "chatter-info")
            opened.push_back(call);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].nFlag, 0);
    EXPECT_EQ(opened[1].nFlag, 1);
    EXPECT_EQ(opened[1].nValue, CMyBitmap::GetScreenWidth() - 180);
    EXPECT_EQ(opened[1].nFlag2, 135);
    // The extension this client runs with has no such window: the press
    // says so in the chat rather than doing nothing.
    EXPECT_TRUE(HintShown(900046));
    plat::chatext::Reset();
}

} // namespace

namespace {

// The hero sheet's frame work, with the loopback peer for its crystal
// questions.
class HeroSheet : public Toolbar {
protected:
    HeroSheet() { peer::ConnectNetwork(m_peer); }
    ~HeroSheet() override {
        g_objNetwork.Destroy();
        YvGuiMgrQuery()->SetLeftButtonDown(false);
        YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
    }
    CDlgHeroAttribute& Sheet() { return Iface().m_CDlgHeroAttribute; }
    POINT Middle(unsigned id) {
        RECT rc{};
        Sheet().GetCtrl(id)->GetWindowRect(rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // The crystal state questions (2055, action 9) the peer got since the
    // last call.
    int CrystalAsks() {
        g_objNetwork.ProcessNetMsg();
        int n = 0;
        for (const peer::Record& rec : m_peer.ReadSentRecords())
            if (rec.type == 2055 && rec.Get<std::uint16_t>(8) == 9)
                ++n;
        return n;
    }
    void Frame(unsigned nMs) {
        m_clock.Advance(nMs);
        m_pDlg->RunGameFrame();
    }

    peer::GamePeer m_peer;
};

TEST_F(HeroSheet, TheGuildButtonAsksForAMissingLegionNameOnlyWhenItOpens) {
    g_objHero.SetSyndicateId(0x12345);
    // The name requests (1015 sub-type 105) the peer got since the last call,
    // by the key they carry.
    auto asked = [&] {
        g_objNetwork.ProcessNetMsg();
        std::vector<std::uint32_t> keys;
        for (const peer::Record& rec : m_peer.ReadSentRecords())
            if (rec.type == 1015 && rec.Get<std::uint8_t>(12) == 105)
                keys.push_back(rec.Get<std::uint32_t>(8));
        return keys;
    };
    asked();
    ClickOn(Button(1024));
    EXPECT_TRUE(Shown(390));
    EXPECT_EQ(asked(), std::vector<std::uint32_t>{0x2345});
    ClickOn(Button(1024));
    EXPECT_FALSE(Shown(390));
    EXPECT_TRUE(asked().empty());
    // Opened again within 5 s the request is not repeated; later it is.
    ClickOn(Button(1024));
    EXPECT_TRUE(asked().empty());
    ClickOn(Button(1024));
    m_clock.Advance(5001);
    ClickOn(Button(1024));
    EXPECT_EQ(asked(), std::vector<std::uint32_t>{0x2345});
    g_objHero.SetSyndicateId(0);
}

TEST_F(HeroSheet, TheFrameTurnsThePreviewWhileHeldAndAsksTheCrystalWhileTheMouseRests) {
    IYvGuiMgr* gui = YvGuiMgrQuery();
    // Hidden, the frame does nothing.
    gui->SetCursorPos(Middle(HEROATTR_CRYSTAL));
    for (int i = 0; i < 12; ++i)
        Frame(1000);
    EXPECT_EQ(Sheet().GetCrystalHoverTick(), 0u);
    EXPECT_EQ(CrystalAsks(), 0);

    gui->SetCursorPos(POINT{0, 0});
    Sheet().ShowDialog(5);
    EXPECT_EQ(CrystalAsks(), 1); // the opening asks once
    // A turn button held one second turns the preview by 80; held
    // elsewhere, nothing turns.
    gui->SetCursorPos(Middle(HEROATTR_TURN_LEFT));
    gui->SetLeftButtonDown(true);
    Frame(1000);
    EXPECT_FLOAT_EQ(Sheet().GetTurnAngle(), -80.0F);
    gui->SetCursorPos(Middle(HEROATTR_TURN_RIGHT));
    Frame(500);
    EXPECT_FLOAT_EQ(Sheet().GetTurnAngle(), -40.0F);
    gui->SetCursorPos(Middle(HEROATTR_CRYSTAL));
    Frame(1000);
    EXPECT_FLOAT_EQ(Sheet().GetTurnAngle(), -40.0F);
    gui->SetLeftButtonDown(false);

    // Resting on the crystal 25 s asks after more than 10 s and 20 s.
    for (int i = 0; i < 25; ++i)
        Frame(1000);
    EXPECT_EQ(CrystalAsks(), 2);
    // Hiding forgets the rest; the preview keeps its angle.
    Sheet().ShowDialog(0);
    EXPECT_EQ(Sheet().GetCrystalHoverTick(), 0u);
    Sheet().ShowDialog(5);
    EXPECT_FLOAT_EQ(Sheet().GetTurnAngle(), -40.0F);
}

} // namespace

namespace {

class FloatingButtons : public Toolbar {
protected:
    ~FloatingButtons() override { testshell::StopRecordingOpenedPages(); }
    CDlgMainButtons& Layer() { return m_pDlg->m_dlgMainButtons; }
    // A click as the program's message loop hands it to the main dialog.
    void ClickLayer(unsigned id) { EXPECT_TRUE(testshell::ClickMainButton(*m_pDlg, id)) << id; }
};

TEST_F(FloatingButtons, TheLayersButtonsOpenTheirWindows) {
    const struct {
        unsigned button;
        unsigned window;
    } cases[] = {{MAINBTN_PIGEON_QUERY, 343},
                 {MAINBTN_REMOTE_STALL, 437},
                 {MAINBTN_SMALL_CARD, 449},
                 {MAINBTN_GRAVE, 459},
                 {MAINBTN_COMMAND, 477}};
    for (const auto& c : cases) {
        Layer().ShowButton(c.button, true);
        ClickLayer(c.button);
        EXPECT_TRUE(Shown(c.window)) << c.button;
        ClickLayer(c.button);
        EXPECT_FALSE(Shown(c.window)) << c.button;
    }
    // Beside its controls the layer leaves the clicks to the game.
    EXPECT_FALSE(m_pDlg->PreTranslateMessage(WM_LBUTTONUP, 0, MAKELPARAM(500, 300)));
}

TEST_F(FloatingButtons, TheSuggestionPageComesFromTheSettingsThroughTheLinkGate) {
    testshell::RecordOpenedPages();
    ASSERT_TRUE(Layer().IsButtonShown(MAINBTN_ADVICE));
    const struct {
        const char* setting; // null: no settings file
        const char* opened;  // null: nothing opens
    } cases[] = {
        {nullptr, nullptr},
        {"", nullptr},
        {"https://forum.evil.net/topic", nullptr},
        {"file:///etc/passwd", nullptr},
        {"https://forum.example.com/topic?id=7", "https://forum.example.com/topic?id=7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        std::filesystem::remove_all(m_cwd.Path() / "ini");
        if (c.setting != nullptr)
            m_cwd.Write("ini/GameSetup.ini", std::string("[Suggestion]\nUrl=") + c.setting + "\n");
        ClickLayer(MAINBTN_ADVICE);
        EXPECT_EQ(testshell::TakeOpenedPages(), testshell::PagesOf(c.opened));
    }
}

} // namespace
