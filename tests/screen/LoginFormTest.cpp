// A person logs in on the screen: the login form of the client's own
// start-up, drawn from what the login window tells its movie, clicked and
// typed into with the mouse and keys of the window, against the demo server.
#include "ClientScreen.h"
#include "trace/Journal.h"

namespace {

using Part = CMovieScreen::Part;

constexpr std::uint32_t kFieldColour = 0x0A1018;
constexpr std::uint32_t kFieldEdge = 0x6080A0;
constexpr std::uint32_t kFocusEdge = 0xF0D890;

class LoginForm : public screentest::ClientScreen {
protected:
    void SetUp() override {
        ClientScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StartClient();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Frames([&] { return Form() && Form()->FindPart(Part::Group, 0, m_rc); }))
            << "the login form never showed its server groups";
    }

    void Click(Part part, int index = 0) {
        RECT rc{};
        ASSERT_TRUE(Form()->FindPart(part, index, rc)) << static_cast<int>(part);
        ClickAt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }

    // One key pressed until the form took it, then let go.
    void Key(SDL_Scancode code, const std::function<bool()>& taken) {
        const SDL_Keycode key = SDL_GetKeyFromScancode(code);
        Push(KeyEvent(code, key, true));
        ASSERT_TRUE(Frames(taken)) << SDL_GetScancodeName(code);
        Push(KeyEvent(code, key, false));
        // Two frames with the key up: the next press is a new one.
        ASSERT_TRUE(MoreFrames(2));
    }

    void Type(const std::string& text, const char* var) {
        for (char ch : text) {
            const std::size_t before = Var(var).size();
            const SDL_Scancode code = ch == '-'
                                          ? SDL_SCANCODE_MINUS
                                          : SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(ch));
            Key(code, [&] { return Var(var).size() > before; });
        }
    }

    // Whether something other than the field's own colour was drawn inside.
    bool FieldHasText(const RECT& rc) {
        const Shot shot = TakeShot();
        for (int y = rc.top + 4; y < rc.bottom - 4; ++y)
            for (int x = rc.left + 4; x < rc.left + 120; ++x)
                if (shot(x, y) != kFieldColour)
                    return true;
        return false;
    }

    RECT m_rc{};
};

TEST_F(LoginForm, APersonLogsInWithTheMouseAndTheKeys) {
    plat::ScopedRecording on(true);
    // The form: its fields at their places, framed, empty.
    RECT account{}, password{};
    ASSERT_TRUE(Form()->FindPart(Part::AccountField, 0, account));
    ASSERT_TRUE(Form()->FindPart(Part::PasswordField, 0, password));
    EXPECT_LT(account.bottom, password.top);
    EXPECT_EQ(Pixel(account.left, (account.top + account.bottom) / 2), kFieldEdge);
    EXPECT_FALSE(FieldHasText(account));
    EXPECT_FALSE(FieldHasText(password));
    // The group's button shows its name on a face of its own.
    EXPECT_NE(Pixel(m_rc.right - 4, (m_rc.top + m_rc.bottom) / 2), Pixel(m_rc.right + 6, m_rc.top));

    // Entering before a server is chosen only says what is missing.
    Click(Part::Enter);
    ASSERT_TRUE(Frames([&] { return !Form()->GetHint().empty(); }));
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);

    Click(Part::Group, 0);
    ASSERT_TRUE(Frames([&] { return Login()->GetChosenGroup() == 1; }));
    ASSERT_TRUE(Frames([&] { return Form()->FindPart(Part::Server, 0, m_rc); }));
    Click(Part::Server, 0);
    ASSERT_TRUE(Frames([&] { return Login()->GetChosenServer() == 1; }));
    EXPECT_EQ(Login()->GetChosenServerInfo().strName, "Demo");

    Click(Part::AccountField);
    ASSERT_TRUE(Frames([&] { return Var("VAR_FOCUS") == "1"; }));
    Type(m_world.account, "VAR_LOGINUSER");
    EXPECT_EQ(Var("VAR_LOGINUSER"), m_world.account);
    // The typed account shows in its field, the field framed as focused.
    ASSERT_TRUE(Frames([&] { return FieldHasText(account); }));
    EXPECT_EQ(Pixel(account.left, (account.top + account.bottom) / 2), kFocusEdge);

    Click(Part::PasswordField);
    ASSERT_TRUE(Frames([&] { return Var("VAR_FOCUS") == "2"; }));
    Type(m_world.password, "VAR_LOGINPASS");
    // The field shows one asterisk a character; the password itself never
    // reaches the movie, nor the window's own text.
    EXPECT_EQ(Var("VAR_LOGINPASS"), std::string(m_world.password.size(), '*'));
    ASSERT_TRUE(Frames([&] { return FieldHasText(password); }));
    for (const std::string& value : plat::movie::Values("VAR_LOGINPASS"))
        EXPECT_EQ(value.find_first_not_of('*'), std::string::npos) << value;
    for (const auto& call : plat::movie::Calls())
        EXPECT_EQ(call.value.find(m_world.password), std::string::npos) << call.name;
    char plain[64] = {};
    Login()->GetPassword().GetString(plain, sizeof plain);
    EXPECT_EQ(std::string(plain), m_world.password) << "kept, scrambled, for the login";

    // Enter logs in: the login goes to the demo server and the map comes.
    StartDemo();
    Key(SDL_SCANCODE_RETURN, [&] { return GameState() != GAMESTATE_LOGIN; });
    EXPECT_TRUE(Frames([&] { return GameState() == GAMESTATE_IN_GAME; }))
        << "state " << GameState();
    ASSERT_TRUE(Frames(
        [&] { return m_run.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(m_run.get(), peer::DemoResult::EnteredMap);
}

// A person types fast and clicks the next field before the form took the
// letters: those typed before the click land in the field they were typed
// in, those after it in the field clicked.
TEST_F(LoginForm, KeysTypedBeforeAClickLandInTheFieldTheyWereTypedIn) {
    Click(Part::AccountField);
    ASSERT_TRUE(Frames([&] { return Var("VAR_FOCUS") == "1"; }));
    RECT password{};
    ASSERT_TRUE(Form()->FindPart(Part::PasswordField, 0, password));
    // All in one go, before a frame polls the keyboard.
    for (char ch : std::string("demo"))
        Tap(static_cast<SDL_Keycode>(ch));
    ClickAt((password.left + password.right) / 2, (password.top + password.bottom) / 2);
    for (char ch : std::string("xyz"))
        Tap(static_cast<SDL_Keycode>(ch));
    ASSERT_TRUE(Frames([&] { return Var("VAR_LOGINPASS").size() >= 3; }))
        << Var("VAR_LOGINUSER") << " / " << Var("VAR_LOGINPASS");
    EXPECT_EQ(Var("VAR_LOGINUSER"), "demo");
    EXPECT_EQ(Var("VAR_LOGINPASS"), "***");
    EXPECT_EQ(Var("VAR_FOCUS"), "2");
    char plain[64] = {};
    Login()->GetPassword().GetString(plain, sizeof plain);
    EXPECT_EQ(std::string(plain), "xyz");
}

TEST_F(LoginForm, TheRememberedAccountsAreChosenByAClick) {
    // Typed, remembered, then the field emptied: a click on the remembered
    // account brings it back.
    Click(Part::AccountField);
    ASSERT_TRUE(Frames([&] { return Var("VAR_FOCUS") == "1"; }));
    Type("ab", "VAR_LOGINUSER");
    Click(Part::Remember);
    ASSERT_TRUE(Frames([&] { return Login()->RememberedAccounts().size() == 1; }));
    ASSERT_TRUE(Frames([&] { return Form()->FindPart(Part::RememberedAccount, 0, m_rc); }));
    Click(Part::AccountField);
    Key(SDL_SCANCODE_BACKSPACE, [&] { return Var("VAR_LOGINUSER") == "a"; });
    Click(Part::RememberedAccount, 0);
    ASSERT_TRUE(Frames([&] {
        char account[64] = {};
        Login()->GetAccount().GetString(account, sizeof account);
        return std::string(account) == "ab";
    }));
    EXPECT_EQ(Var("VAR_LOGINUSER"), "ab");
    EXPECT_EQ(Var("VAR_SETRECACCOUNT"), "ab");
}

} // namespace
