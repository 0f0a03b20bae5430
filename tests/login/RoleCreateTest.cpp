// Character creation: the choices the movie reports, the registration
// request on the wire, the refusals, and the way in (UI command 2) and
// back (UI command 107).
#include "LoginFixture.h"

#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgRegister.h"
#include "peer/PeerConnect.h"

#include <cstring>

namespace {

using logintest::LoginTest;

// The fixture starts the client with a live connection to the scripted peer, so the registration
// request can be read back as bytes. Tests play the movie's part by raising its commands and then
// look at the dialogs, the game state and the error variable.
class RoleCreate : public LoginTest {
protected:
    // The texts are loaded first because the tests compare whole messages. The server list and the
    // command line have to be in place before Start. The fixed account id source makes that field
    // of the request predictable.
    void SetUp() override {
        GameDataSetQuery()->LoadStrFile((testsupport::DataDir() / "../../data/texts.txt").c_str());
        WriteServerList();
        SetLoginCommandLine(3, "Acc", "pw", nullptr);
        Start();
        ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(m_peer));
        Screen().SetAccountIdSource([] { return 0x01020304u; });
    }
    // The text set is shared by the whole process, so it is emptied for the tests that follow.
    void TearDown() override { GameDataSetQuery()->Clear(); }
    CRoleCreateScreen& Screen() { return m_pDlg->m_roleCreate; }
    // The first pump hands the command to the screen, and the second runs the messages its handler
    // posted in turn. The movie has to exist already, so OpenScreen comes first.
    void Say(const char* cmd, const char* args) {
        Screen().GetMovie()->RaiseCommand(cmd, args);
        plat::window::PumpMessages();
        plat::window::PumpMessages(); // what the command posted
    }
    // The movie is there only after the posted command has been pumped. A failed ASSERT leaves
    // this helper but not the test that called it.
    void OpenScreen() {
        PostMainDlgCmd(UICMD_SHOW_ROLE_CREATE, 0);
        plat::window::PumpMessages();
        ASSERT_NE(Screen().GetMovie(), nullptr);
    }
    std::string Error() { return Screen().GetMovie()->GetVariable("VAR_REGISTERROR"); }
};

// The two pairs are the ends of the accepted ranges: characters 0 to 4 and head pictures 0 to 11.
// The refusal test below uses 5 and 12, the first values outside.
TEST(RoleLook, HeadPictureAndCharacterMakeTheLook) {
    EXPECT_EQ(CRoleCreateScreen::LookOf(4, 11), 2262002);
    EXPECT_EQ(CRoleCreateScreen::LookOf(0, 0), 121005);
}

TEST_F(RoleCreate, RegisteringSendsTheRequestAndShowsTheLoadingScreen) {
    OpenScreen();
    EXPECT_TRUE(m_pDlg->m_dlgRoleCreate.IsShown());
    // Without an account or password the screen refuses at once.
    Screen().SetAccount("", true);
    // The second argument of SetAccount says whether a password is present. Here the account is
    // empty and the password present, so the account is what the screen complains about.
    Say("RoleRigister", "");
    EXPECT_EQ(Error(), "The account is missing; please log in again.");
    Screen().SetAccount("Acc", false);
    Say("RoleRigister", "");
    EXPECT_EQ(Error(), "The password is missing; please log in again.");
    Screen().SetAccount("Acc", true);

    // Each choice arrives as a command of its own and is kept by the screen until the register
    // command collects them all.
    Say("CMD_CHARACTER", "4");
    Say("CMD_HEADIMAGE", "11");
    Say("CMD_PET", "3");
    Say("CMD_VOCATION", "5");
    Say("CMD_ELEMENT", "1");
    Say("CMD_FACTION", "7");
    Say("CMD_USERNAME", "Hero");
    Say("CMD_PETNAME", "Pup");
    // The odd spelling is the command's real name as the screen knows it. Correcting it here would
    // raise a command that means something else or nothing.
    Say("RoleRigister", "");
    EXPECT_EQ(GameState(), GAMESTATE_REGISTER_ANSWER);
    EXPECT_FALSE(m_pDlg->m_dlgRoleCreate.IsShown());
    EXPECT_TRUE(m_pDlg->m_dlgLoading.IsShown());
    m_pDlg->RunGameState(); // the network writes the request
    peer::Record r;
    ASSERT_TRUE(m_peer.ExpectRecord(1001, &r));
    // The name at 20 has 32 bytes up to the next field at 52, and the pet's name at 84 has 32
    // bytes up to the end at 116. With its terminator a name can therefore have 31 characters,
    // which is why 32 are refused below.
    ASSERT_EQ(r.size, 116);
    auto text = [&](std::size_t at) {
        return std::string(reinterpret_cast<const char*>(&r.bytes[at]));
    };
    EXPECT_EQ(text(4), "Regist");
    EXPECT_EQ(text(20), "Hero");
    EXPECT_EQ(text(52), "Regist");
    // This is the look made from character 4 and head picture 11, the same pair as in the RoleLook
    // test.
    EXPECT_EQ(r.Get<std::int32_t>(68), 2262002);
    EXPECT_EQ(r.Get<std::uint8_t>(72), 31);
    EXPECT_EQ(r.Get<std::uint8_t>(73), 3);
    EXPECT_EQ(r.Get<std::uint16_t>(74), 0);
    EXPECT_EQ(r.Get<std::uint32_t>(76), 0x01020304u);
    EXPECT_EQ(r.Get<std::int32_t>(80), 100110);
    EXPECT_EQ(text(84), "Pup");

    // The server refuses: back to the screen with its text; the choices
    // still stand for another try.
    g_objRegisterTextQueue.AddText("That name is taken.");
    // The refusal is put straight into the text queue, without a record from the peer. The next
    // run of the game state finds it there, goes back to the login state and shows the text.
    m_pDlg->RunGameState();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_TRUE(m_pDlg->m_dlgRoleCreate.IsShown());
    EXPECT_EQ(Error(), "That name is taken.");
    Say("RoleRigister", "");
    EXPECT_EQ(GameState(), GAMESTATE_REGISTER_ANSWER);
}

TEST_F(RoleCreate, BadChoicesAndLongNamesAreRefusedBeforeAnythingIsSent) {
    OpenScreen();
    struct Case {
        const char* cmd;
        const char* args;
        const char* text;
    };
    // The cases hold bare pointers into this string, so it has to outlive the table.
    const std::string name32(32, 'n');
    const Case cases[] = {
        {"CMD_PET", "-1", "Please choose a Phantling."},
        {"CMD_CHARACTER", "5", "Please choose a character."},
        {"CMD_HEADIMAGE", "12", "Please choose a head picture."},
        {"CMD_VOCATION", "10", "Please choose a vocation."},
        {"CMD_ELEMENT", "-3", "Please choose an element."},
        {"CMD_USERNAME", name32.c_str(), "The name is too long."},
        {"CMD_PETNAME", name32.c_str(), "The name is too long."},
    };
    for (const Case& c : cases) {
        // The screen keeps its choices between tries, so each round sets them all to valid values
        // first. Otherwise the bad pet of the first case would still be refused in the second and
        // hide its message.
        for (const char* reset :
             {"CMD_PET", "CMD_CHARACTER", "CMD_HEADIMAGE", "CMD_VOCATION", "CMD_ELEMENT"})
            Say(reset, "0");
        Say("CMD_USERNAME", "Hero");
        Say("CMD_PETNAME", "Pup");
        Say(c.cmd, c.args);
        Say("RoleRigister", "");
        EXPECT_EQ(Error(), c.text) << c.cmd << " " << c.args;
        EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
        EXPECT_TRUE(m_pDlg->m_dlgRoleCreate.IsShown());
    }
    // This run would write any request still waiting, so zero pending bytes afterwards shows that
    // none of the seven refusals queued one.
    m_pDlg->RunGameState();
    EXPECT_EQ(m_peer.PendingBytes(), 0u);
}

TEST_F(RoleCreate, ReturnGoesBackToTheLoginScreenAndExitAsksToLeave) {
    OpenScreen();
    std::vector<int> leaves;
    // Going back also closes the connection and forgets the password, both in the login movie's
    // variable and in the login window, so a new login has to type it again.
    Say("RoleReturn", "");
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_TRUE(m_pDlg->m_wndLogin.IsShown());
    EXPECT_FALSE(m_pDlg->m_dlgRoleCreate.IsShown());
    EXPECT_FALSE(g_objNetwork.IsConnected());
    EXPECT_EQ(Var("VAR_LOGINPASS"), "");
    EXPECT_EQ(Login().GetPassword().GetLength(), 0);

    // Escape (UI 0 with 0) goes to the login movie; "ExitCOnfirm" leaves.
    PostMainDlgCmd(UICMD_ESCAPE, 0);
    plat::window::PumpMessages();
    EXPECT_EQ(Var("VAR_SETKEYDOWN"), "0");
    // The screen was hidden by the return, yet its movie still exists and its commands are still
    // handled.
    Say("ExitCOnfirm", "");
    EXPECT_EQ(m_pDlg->GetExitRequest(), 0);
    EXPECT_TRUE(m_pDlg->HasQuit()) << "on the login side the request quits at once";
}

// The screen's own 100 ms timer tells its movie where the cursor is, as the
// login window's does: shown over the screen, hidden elsewhere.
TEST_F(RoleCreate, TheCursorTimerTellsTheMovieWhereTheCursorIs) {
    OpenScreen();
    ASSERT_TRUE(Screen().IsWindowVisible());
    // By now the login window has given way (its movie has a timer too).
    Login().ShowWindow(0);
    RECT rc{};
    Screen().GetWindowRect(rc);
    IYvGuiMgr* gui = YvGuiMgrQuery();
    // Clearing the journal first makes the counts cover this one timer interval. The cursor is
    // placed before the clock moves, because the timer message reads it when the pump delivers it.
    const auto tick = [&](POINT pt) {
        plat::movie::Reset();
        gui->SetCursorPos(pt);
        m_clock.Advance(100);
        plat::window::PumpMessages();
        return std::make_pair(plat::movie::Values("CMD_MOUSESHOW").size(),
                              plat::movie::Values("CMD_MOUSEHIDE").size());
    };
    // Five pixels inside the corner gives one show and no hide; five pixels beyond the opposite
    // corner gives the reverse.
    EXPECT_EQ(tick({rc.left + 5, rc.top + 5}), std::make_pair(std::size_t{1}, std::size_t{0}));
    EXPECT_EQ(tick({rc.right + 5, rc.bottom + 5}), std::make_pair(std::size_t{0}, std::size_t{1}));
}

} // namespace
