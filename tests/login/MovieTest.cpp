// The movie control stand-in: variables, the movie's commands arriving
// through the window queue (never inside the owner's own call), the
// journal, and the headless login script.
#include "movie/ShockwaveFlash.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Commands = std::vector<std::pair<std::string, std::string>>;

// The control has no parent dialog here, since only variables and commands are tested. The
// headless script switch outlives a test, so the destructor turns it off again after the test that
// turns it on.
class Movie : public ::testing::Test {
protected:
    Movie() {
        plat::movie::Reset();
        plat::movie::SetHeadlessScripts(false);
        m_movie->Create(3000, 0, 0, 1024, 738);
        m_movie->SetCommandHandler(
            [this](const char* c, const char* a) { commands.emplace_back(c, a); });
    }
    ~Movie() override { plat::movie::SetHeadlessScripts(false); }

    std::unique_ptr<CShockwaveFlash> m_movie = std::make_unique<CShockwaveFlash>();
    Commands commands;
};

TEST_F(Movie, CommandsArriveAtThePumpInOrderAndVariablesStartEmptyPerMovie) {
    m_movie->PutMovie("/x/login.dat");
    m_movie->SetVariable("VAR_A", "1");
    m_movie->RaiseCommand("CMD_ONE", "a");
    // A null argument reaches the handler as an empty string, so handlers get a usable pointer.
    m_movie->RaiseCommand("CMD_TWO", nullptr);
    EXPECT_TRUE(commands.empty());
    plat::window::PumpMessages();
    EXPECT_EQ(commands, (Commands{{"CMD_ONE", "a"}, {"CMD_TWO", ""}}));
    EXPECT_EQ(m_movie->GetVariable("VAR_A"), "1");
    EXPECT_EQ(m_movie->GetVariable("VAR_NONE"), "");
    m_movie->PutMovie("/x/other.dat");
    // Loading another movie empties the variables, while the journal still holds the value set
    // before: state and record are kept apart.
    EXPECT_EQ(m_movie->GetVariable("VAR_A"), "");
    EXPECT_EQ(plat::movie::Values("VAR_A"), std::vector<std::string>{"1"});
}

TEST_F(Movie, AControlDestroyedBeforeThePumpDeliversNothing) {
    // The command is already queued when the control goes, so delivery has to notice that its
    // target no longer exists.
    m_movie->RaiseCommand("CMD_LATE", "");
    m_movie.reset();
    plat::window::PumpMessages();
    EXPECT_TRUE(commands.empty());
}

TEST_F(Movie, TheOwnerMayDestroyTheControlFromItsHandler) {
    m_movie->SetCommandHandler([this](const char* c, const char*) {
        commands.emplace_back(c, "");
        // The control dies while its own handler is running, so the pump must not touch it once
        // the handler returns. The second pump shows that CMD_SECOND is dropped and not merely
        // delayed.
        m_movie.reset();
    });
    m_movie->RaiseCommand("CMD_FIRST", "");
    m_movie->RaiseCommand("CMD_SECOND", "");
    plat::window::PumpMessages();
    plat::window::PumpMessages();
    EXPECT_EQ(commands, (Commands{{"CMD_FIRST", ""}}));
}

TEST_F(Movie, NothingIsJournaledWhileRecordingIsOff) {
    // The former setting is kept and put back at the end, because the switch would otherwise stay
    // off for later tests.
    const bool was = plat::SetRecording(plat::JournalKind::Movie, false);
    m_movie->PutMovie("/x/login.dat");
    m_movie->SetVariable("VAR_A", "1");
    EXPECT_TRUE(plat::movie::Calls().empty());
    EXPECT_EQ(m_movie->GetVariable("VAR_A"), "1"); // the movie's state is kept all the same
    plat::SetRecording(plat::JournalKind::Movie, was);
}

TEST_F(Movie, TheLoginScriptEntersOnceACommandLineLoginIsFilledIn) {
    plat::movie::SetHeadlessScripts(true);
    m_movie->PutMovie("/x/data2/main/login.dat");
    m_movie->SetVariable("VAR_LOGINUSER", "acc");
    m_movie->SetVariable("VAR_LOGINPASS", "***"); // typed, not the command line's mask
    m_movie->SetVariable("VAR_LASTLOGIN", "1_1");
    plat::window::PumpMessages();
    EXPECT_TRUE(commands.empty());
    // Three asterisks with a last login given were not enough. The command comes only after the
    // sixteen-character mask and the music switch have been set, and it comes once.
    m_movie->SetVariable("VAR_LOGINPASS", "****************");
    m_movie->SetVariable("VAR_MUSICSWITCH", "1");
    plat::window::PumpMessages();
    EXPECT_EQ(commands, (Commands{{"CMD_ENTERGAME", ""}}));
}

} // namespace
