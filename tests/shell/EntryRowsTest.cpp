// The command rows of starting, entering and leaving the game, the settings file and the security
// password.
#include "CommandRowFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

TEST_F(HeroInfoRowsTest, TheSecurityCardCellsStayOutOfTheTraceAndGoAtLogOut) {
    CDlgSecurityInput& input = Ui().m_CDlgSecurityInput;
    const bool bTrace = IsShellTraceOn();
    const bool bTraceAll = IsShellTraceAll();
    SetShellTrace(true);
    SetShellTraceAll(true); // the commands run are traced on stdout too
    struct HeroInfoCardCase {
        std::uint32_t nCmd;
        int nMode;
    };
    for (const HeroInfoCardCase& c :
         {HeroInfoCardCase{1223, 0}, HeroInfoCardCase{1224, 1}, HeroInfoCardCase{1225, 2}}) {
        input.ShowDialog(0);
        const int nCells = 0x7f000000 | ('Q' << 16) | ('K' << 8) | 'C';
        testing::internal::CaptureStdout();
        m_pDlg->DispatchCommand(c.nCmd, nCells);
        const std::string trace = testing::internal::GetCapturedStdout();
        EXPECT_EQ(input.GetMode(), c.nMode);
        EXPECT_TRUE(input.IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(CDlgSecurityInput::GetLabel(0), 'C');
        EXPECT_EQ(CDlgSecurityInput::GetLabel(1), 'K');
        EXPECT_EQ(CDlgSecurityInput::GetLabel(2), 'Q');
        EXPECT_EQ(CDlgSecurityInput::GetLabel(3), 0) << "the top byte carries nothing";
        EXPECT_EQ(trace.find(std::to_string(nCells)), std::string::npos) << trace;
        EXPECT_EQ(trace.find("QKC"), std::string::npos) << trace;
        EXPECT_NE(trace.find("UICMD_SECURITY_INPUT"), std::string::npos) << "the name only";
    }
    SetShellTrace(bTrace);
    SetShellTraceAll(bTraceAll);
    m_pDlg->DispatchCommand(65, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CDlgSecurityInput::GetLabel(i), 0) << i;
}

TEST_F(WindowCommands, TheSettingsFileGoesAndNamesCannotLeaveTheLogFolder) {
    g_objHero.Reset();
    g_objHero.SetName("Hero");
    SetCurrentServerName("Srv");
    fs::create_directories("Log/Srv/Hero");
    cwd.Write("Log/Srv/Hero/Setup.ini", "[x]\n");
    // The settings under the name's hash go too.
    char szHash[SETTINGS_PATH_SIZE];
    CharacterSettingsPath(szHash, "Srv", "Hero");
    fs::create_directories(fs::path(szHash).parent_path());
    cwd.Write(szHash, "[x]\n");
    dlg->DispatchCommand(75, 3);
    EXPECT_FALSE(fs::exists("Log/Srv/Hero/Setup.ini"));
    EXPECT_FALSE(fs::exists(szHash));
    EXPECT_TRUE(fs::exists(fs::path(szHash).parent_path())) << "only the file goes";

    // A server name that climbs: the file outside the log folder stays.
    SetCurrentServerName("../..");
    cwd.Write("Setup.ini", "[keep]\n");
    fs::create_directories("Hero");
    cwd.Write("Hero/Setup.ini", "[keep]\n");
    dlg->DispatchCommand(75, 3);
    EXPECT_TRUE(fs::exists("Setup.ini"));
    EXPECT_TRUE(fs::exists("Hero/Setup.ini"));
    EXPECT_EQ(CharacterSetupPath("Hero").rfind("Log/", 0), 0u);
    g_objHero.Reset();
}

// Logging out leaves nothing of the game behind: the connection closes, the
// hero's Phantlings and the chat lines go, and the login screen comes back.
TEST_F(HeroRows, LoggingOutReturnsToTheLoginScreenWithTheGameCleared) {
    auto p = std::make_unique<CPhantling>();
    p->m_id = kPhantlingId + 5;
    g_objHero.AddPhantling(std::move(p));
    g_objChatMsgList.AddMsg("a line", CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    ASSERT_TRUE(m_pDlg->HasEnteredGame());

    m_pDlg->DispatchCommand(65, 3);
    EXPECT_FALSE(m_pDlg->HasEnteredGame());
    EXPECT_FALSE(g_objNetwork.IsConnected());
    EXPECT_EQ(GameStateMachine().GetGameState(), GAMESTATE_LOGIN);
    EXPECT_EQ(g_objHero.GetPhantling(kPhantlingId + 5), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 1);
}

} // namespace
