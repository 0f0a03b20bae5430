// The command rows of the team: its questions, the player pick, the team channel and the KO box.
#include "CommandRowFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// Row 1204 is checked through the chat extension's recorded calls, row 1083 through what it writes
// to stderr.
TEST_F(HeroInfoRowsTest, TeamChatResetsOnlyForItsArgumentAndTheKoBoxIsFormatted) {
    // Recording is switched on before the dispatches because the checks read the recorded calls;
    // the previous setting is kept to be put back.
    const bool bWas = plat::SetRecording(plat::JournalKind::ChatExt, true);
    plat::chatext::Reset();
    // Three dispatches must leave a single call, so two of these arguments are ignored.
    for (int nArg : {0, 2, 1})
        m_pDlg->DispatchCommand(1204, nArg);
    const auto calls = plat::chatext::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "team");
    EXPECT_EQ(calls[0].text, "");
    EXPECT_EQ(calls[0].nFlag, 1);
    plat::chatext::Reset();
    plat::SetRecording(plat::JournalKind::ChatExt, bWas);

    // Text 10117 fills the %s of 10399, giving "KO by counter".
    GameDataSetQuery()->SetStr(10399, "KO by %s");
    GameDataSetQuery()->SetStr(10117, "counter");
    testing::internal::CaptureStderr();
    m_pDlg->DispatchCommand(1083, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("KO by counter"), std::string::npos);
}

TEST_F(WindowCommands, TeamQuestionsShowTheBoxAndThePlayerPickToggles) {
    // The invitation box lists the inviters the team message named.
    GameDataSetQuery()->SetStr(250218, "%s invites you to a team:");
    GameDataSetQuery()->SetStr(250217, "%s  %s  Lv %d");
    // The hero is global, so invite lines left from earlier would show up in the box.
    g_objHero.ClearTeamInviteText();
    g_objHero.AddTeamInviteLine("Inviter", 20, 31);
    dlg->DispatchCommand(1021, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), 2);
    const std::string shown = dlg->m_dlgMsgBox.Text().GetWindowText();
    EXPECT_EQ(shown, g_objHero.GetTeamInviteText());
    // Without this, two empty texts would pass the comparison above.
    EXPECT_NE(shown.find("Inviter"), std::string::npos);
    g_objHero.ClearTeamInviteText();
    dlg->DispatchCommand(1022, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), 1);

    EXPECT_EQ(dlg->GetMouseMode(), 1);
    // The same command toggles: mode 1 becomes 16, then 1 again.
    dlg->DispatchCommand(58, 0);
    EXPECT_EQ(dlg->GetMouseMode(), 16);
    dlg->DispatchCommand(58, 0);
    EXPECT_EQ(dlg->GetMouseMode(), 1);
}

} // namespace
