// The movie control's own screen where no movie player exists: the login
// form drawn from the variables its owner sets, and a person's clicks and
// keys on it raising the commands the login movie raises; the loading
// movie's progress.
#include "movie/MovieScreen.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "movie/ShockwaveFlash.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using FormCommands = std::vector<std::pair<std::string, std::string>>;
using Part = CMovieScreen::Part;

// The host stands for dialog 129, the same id the fixture uses both for the dialog's layout entry
// and as the parent id of control 3000.
class MovieHost : public CYvDialog {
public:
    MovieHost() : CYvDialog(129) {}
};

class MovieScreenTest : public ::testing::Test {
protected:
    // The GUI manager, the drawing record and the headless script switch are reached through
    // global calls, so each test first puts them into a known state. The layout entries are
    // registered before either window is created. Both rectangles are 1024 by 738, the size the
    // control is created with, so the movie fills its dialog.
    MovieScreenTest() {
        YvGuiMgrQuery()->Reset();
        plat::gfx::Reset();
        plat::movie::SetHeadlessScripts(false);
        CYvLayoutEntry e;
        e.SetSetting("Rect", "0,0,1024,738");
        YvGuiMgrQuery()->SetLayoutEntry(0, 129, e);
        YvGuiMgrQuery()->SetLayoutEntry(129, 3000, e);
        m_host.Create();
        m_host.ShowWindow(1);
        m_movie->Create(3000, 0, 0, 1024, 738, &m_host);
        m_movie->SetCommandHandler(
            [this](const char* c, const char* a) { commands.emplace_back(c, a); });
    }
    // Members are destroyed in reverse order, so without the explicit reset the command list would
    // be gone before the control whose handler appends to it. The control also leaves while its
    // dialog and the manager's entries still exist.
    ~MovieScreenTest() override {
        m_movie.reset();
        YvGuiMgrQuery()->Reset();
        plat::gfx::Reset();
    }
    // A list string starts with its count and separates the names by "%$". A server string has the
    // group number in front: "2#2#Birch%$Cedar%" is group 2 with two servers. VAR_SERVER is set
    // once per group, so each assignment has to add its group's list instead of replacing the one
    // before.
    void PutLogin() {
        m_movie->PutMovie("/run/data2/main/login.dat");
        m_movie->SetVariable("VAR_REGION", "2#North%$South%");
        m_movie->SetVariable("VAR_SERVER", "1#1#Aster%");
        m_movie->SetVariable("VAR_SERVER", "2#2#Birch%$Cedar%");
        m_movie->SetVariable("VAR_LOGINUSER", "");
        m_movie->SetVariable("VAR_LOGINPASS", "");
    }
    CMovieScreen* Form() { return m_movie->GetScreen(); }
    // Clearing the record first makes Drawn answer for this one pass, not for text left from an
    // earlier frame.
    void Frame() {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
    }
    // The click goes to the middle of the part, through the manager's dispatch, so the routing
    // from dialog to control is tested too. A part that is not found ends only this helper: the
    // ASSERT returns from Click, and the calling test goes on.
    void Click(Part part, int index = 0) {
        RECT rc{};
        ASSERT_TRUE(Form()->FindPart(part, index, rc)) << static_cast<int>(part) << " " << index;
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                     static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }
    // Commands wait in the window queue, so they have to be pumped before they can be read. The
    // exchange empties the list, and each expectation therefore covers just what was raised since
    // the last Take.
    FormCommands Take() {
        plat::window::PumpMessages();
        return std::exchange(commands, {});
    }
    static bool Drawn(const std::string& text) {
        const auto s = plat::gfx::Strings();
        return std::find(s.begin(), s.end(), text) != s.end();
    }

    // Declared first, so recording is on before the host and the control are built and ends after
    // both are gone.
    plat::ScopedRecording m_on{true};
    MovieHost m_host;
    std::unique_ptr<CShockwaveFlash> m_movie = std::make_unique<CShockwaveFlash>();
    FormCommands commands;
};

TEST_F(MovieScreenTest, TheFormListsTheGroupsAndTheChosenGroupsServers) {
    PutLogin();
    Frame();
    EXPECT_TRUE(Drawn("North"));
    EXPECT_TRUE(Drawn("South"));
    EXPECT_FALSE(Drawn("Birch")) << "no group chosen yet";
    RECT rc{};
    EXPECT_FALSE(Form()->FindPart(Part::Server, 0, rc));
    // Part indexes count from 0 but commands count from 1: index 1 is South and is reported as
    // "2".
    Click(Part::Group, 1);
    EXPECT_EQ(Take(), (FormCommands{{"CMD_SELECTGROUP", "2"}}));
    Frame();
    EXPECT_TRUE(Drawn("Birch"));
    EXPECT_TRUE(Drawn("Cedar"));
    Click(Part::Server, 1);
    EXPECT_EQ(Take(), (FormCommands{{"CMD_SELECTSERVER", "2"}}));
    EXPECT_EQ(Form()->GetChosenServer(), 2);
    // One click saves both halves of the choice, the group's number first and then the server's
    // number within that group.
    Click(Part::SaveServer);
    EXPECT_EQ(Take(), (FormCommands{{"CMD_SAVEREGION", "2"}, {"CMD_SAVESERVER", "2"}}));
    Click(Part::Exit);
    Click(Part::Remember);
    Click(Part::Forget);
    EXPECT_EQ(
        Take(),
        (FormCommands{{"CMD_EXITOK", ""}, {"CMD_RECORDACCOUNT", ""}, {"CMD_CLEARACCOUNT", ""}}));
}

TEST_F(MovieScreenTest, AClickedFieldTakesTheFocusWithItsCaretAtTheEnd) {
    PutLogin();
    m_movie->SetVariable("VAR_LOGINUSER", "ab");
    Frame();
    Click(Part::AccountField);
    EXPECT_EQ(m_movie->GetVariable("VAR_FOCUS"), "1");
    // The caret position is a character count: 2 for "ab" here, and 3 for the three asterisks
    // below.
    EXPECT_EQ(m_movie->GetVariable("VAR_STARTTOVC"), "2");
    EXPECT_EQ(Take(), (FormCommands{{"CMD_TEXTSELECT", ""}}));
    // The owner's asterisks show in the password field, with its caret.
    m_movie->SetVariable("VAR_LOGINPASS", "***");
    Click(Part::PasswordField);
    EXPECT_EQ(m_movie->GetVariable("VAR_FOCUS"), "2");
    EXPECT_EQ(m_movie->GetVariable("VAR_ENDTOVC"), "3");
    Frame();
    EXPECT_TRUE(Drawn("***"));
    EXPECT_FALSE(plat::gfx::Calls(plat::gfx::DrawKind::Line).empty());
    // Tab, as the owner passes it on, moves the focus; a click beside
    // everything takes it away.
    m_movie->SetVariable("VAR_FOCUSTOFLASH", "1");
    EXPECT_EQ(m_movie->GetVariable("VAR_FOCUS"), "1");
    // The point lies inside the 1024 by 738 area, so the press still reaches the form, but it hits
    // no part and the focus number falls to 0.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 700));
    EXPECT_EQ(m_movie->GetVariable("VAR_FOCUS"), "0");
}

TEST_F(MovieScreenTest, EnterNeedsAServerAndEntersOncePerPress) {
    PutLogin();
    Frame();
    // Without a chosen server the button raises no command and leaves a hint, which the next frame
    // draws.
    Click(Part::Enter);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(Form()->GetHint().empty());
    Frame();
    EXPECT_TRUE(Drawn(Form()->GetHint()));
    Click(Part::Group, 0);
    Frame();
    Click(Part::Server, 0);
    // The result is dropped on purpose: it holds the group and server selections, which would
    // otherwise precede the enter command in the next comparison.
    Take();
    // Held over three frames, then pressed again after a frame without it.
    for (int i = 0; i < 3; ++i) {
        // Every frame of the loop sees the key set again, so it counts as one long press. The
        // frame drawn later without it ends the press, and the next assignment raises the command
        // at once, before another frame.
        m_movie->SetVariable("VAR_SETKEYDOWN", "1");
        Frame();
    }
    EXPECT_EQ(Take(), (FormCommands{{"CMD_ENTERGAME", ""}}));
    Frame();
    m_movie->SetVariable("VAR_SETKEYDOWN", "1");
    EXPECT_EQ(Take(), (FormCommands{{"CMD_ENTERGAME", ""}}));
    // The owner's error text shows on the form.
    m_movie->SetVariable("VAR_LOGINERROR", "Refused");
    Frame();
    EXPECT_TRUE(Drawn("Refused"));
}

TEST_F(MovieScreenTest, TheSavedChoiceIsChosenAgainUnlessTheOwnerNamedOne) {
    PutLogin();
    // The saved numbers count from 1, so this is South and its first server, Birch. The choice is
    // made while the frame runs, and the group is reported before the server because the server's
    // number only has meaning within its group.
    m_movie->SetVariable("VAR_SAVEREGION", "2");
    m_movie->SetVariable("VAR_SAVESERVER", "1");
    Frame();
    EXPECT_EQ(Take(), (FormCommands{{"CMD_SELECTGROUP", "2"}, {"CMD_SELECTSERVER", "1"}}));
    Frame();
    EXPECT_TRUE(Take().empty()) << "once a movie";
    // A saved choice outside the lists, or the owner's own, is left alone.
    PutLogin();
    m_movie->SetVariable("VAR_SAVEREGION", "2");
    // South has two servers, so 3 is out of range. The valid group number is then not used either:
    // neither command is raised.
    m_movie->SetVariable("VAR_SAVESERVER", "3");
    Frame();
    EXPECT_TRUE(Take().empty());
    PutLogin();
    m_movie->SetVariable("VAR_SAVEREGION", "1");
    m_movie->SetVariable("VAR_SAVESERVER", "1");
    // "2_2" names group 2 and server 2. It wins over the saved pair and is taken silently, as a
    // choice the owner already knows needs no command.
    m_movie->SetVariable("VAR_LASTLOGIN", "2_2");
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Form()->GetChosenGroup(), 2);
    EXPECT_EQ(Form()->GetChosenServer(), 2);
}

TEST_F(MovieScreenTest, ARememberedAccountIsChosenByAClick) {
    PutLogin();
    m_movie->SetVariable("VAR_SETRECACCOUNT", "first|second");
    Frame();
    // The account list is split at "|", so index 1 is "second". The click both reports the name
    // and puts it into the account variable.
    Click(Part::RememberedAccount, 1);
    EXPECT_EQ(Take(), (FormCommands{{"CMD_SELECTACCOUNT", "second"}}));
    EXPECT_EQ(m_movie->GetVariable("VAR_LOGINUSER"), "second");
}

TEST_F(MovieScreenTest, TheLoadingMovieShowsItsProgressAndHidesWithItsDialog) {
    m_movie->PutMovie("/run/data2/main/loading.vns");
    Frame();
    EXPECT_TRUE(Drawn("0 %"));
    // Each Play moves the progress by one step, from 0 through 50 to 100 percent.
    m_movie->Play();
    Frame();
    EXPECT_TRUE(Drawn("50 %"));
    m_movie->Play();
    Frame();
    EXPECT_TRUE(Drawn("100 %"));
    m_host.ShowWindow(0);
    Frame();
    EXPECT_TRUE(plat::gfx::Strings().empty());
}

TEST_F(MovieScreenTest, TheControlLeavesItsDialogWhenDestroyed) {
    ASSERT_NE(m_host.GetCtrl(3000), nullptr);
    m_movie.reset();
    // The dialog must not keep a pointer to the destroyed control. The frame that follows would
    // draw through it if it were still listed.
    EXPECT_EQ(m_host.GetCtrl(3000), nullptr);
    Frame();
    EXPECT_TRUE(plat::gfx::Strings().empty());
}

} // namespace
