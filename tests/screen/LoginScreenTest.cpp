// The client's own start-up on a screen: the login window drawn where its
// layout puts it, clicks and keys from the window reaching the windows as
// their messages, and closing the window ending the run.
#include "ScreenFixture.h"
#include "backend/sdl/LeakCheckNotes.h"
#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "keyboard/Keyboard.h"
#include "movie/ShockwaveFlash.h"
#include "shell/App.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/login/DlgLogin.h"
#include "window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace {

using screentest::ScreenTest;
using testsupport::Lay;

constexpr unsigned kLoginDialog = 129;
constexpr unsigned kProbeDialog = 4242;
constexpr unsigned kProbeButton = 1;
constexpr int kButtonLeft = 320, kButtonTop = 230, kButtonWidth = 80, kButtonHeight = 24;

CYvDialog* FindDialog(unsigned id) {
    for (CYvDialog* d : YvGuiMgrQuery()->GetDialogs())
        if (d->GetDialogID() == id)
            return d;
    return nullptr;
}

// A window on top of the login window with one button; it keeps the
// messages that reach it.
class Probe : public CYvDialog {
public:
    Probe() : CYvDialog(kProbeDialog) {}
    void DoDataExchange() override { DDX_Control(kProbeButton, button); }
    void MessageMap() override {
        PushMsgMap(WM_COMMAND, kProbeButton, [this] { ++clicks; });
    }
    int OnInitDialog() override {
        AddCtrl(&button);
        return 1;
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR)
            keys.emplace_back(msg, static_cast<unsigned>(w));
        return CYvDialog::WindowProc(msg, w, l);
    }
    CYvButton button;
    int clicks = 0;
    std::vector<std::pair<UINT, unsigned>> keys;
};

// A window with an edit that has the keyboard.
constexpr unsigned kEditDialog = 4243;
class EditProbe : public CYvDialog {
public:
    EditProbe() : CYvDialog(kEditDialog) {}
    void DoDataExchange() override { DDX_Control(1, edit); }
    int OnInitDialog() override {
        AddCtrl(&edit);
        edit.SetFontColor(0xFFFFFFFF);
        return 1;
    }
    CYvEdit edit;
};

class LoginScreen : public ScreenTest {
protected:
    void SetUp() override {
        if (!StartWithGameHooks())
            return;
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        m_screen.SetQuitHook([] { COrlentApp::s_bStopRequested = true; });
        m_app.emplace();
        ASSERT_TRUE(m_app->InitInstance({"vornstart"}));
    }
    void TearDown() override {
        if (m_app) {
            m_app->ExitInstance();
            m_app.reset();
            RemoveGameHooks();
        }
        COrlentApp::s_bStopRequested = false;
        plat::keyboard::Reset();
        ScreenTest::TearDown();
    }

    // Runs the message loop's turns until `n` more frames were shown.
    bool RunFrames(long n) {
        const long target = m_screen.GetCounters().frames + n;
        return testsupport::WaitUntil([&] {
            plat::window::PumpMessages();
            m_app->OnIdle(0);
            return m_screen.GetCounters().frames >= target;
        });
    }

    bool PumpUntil(const std::function<bool()>& done) {
        return testsupport::WaitUntil([&] {
            plat::window::PumpMessages();
            return done();
        });
    }

    void ShowProbe(Probe& probe) {
        Lay(0, kProbeDialog, "300,200,200,100");
        Lay(kProbeDialog, kProbeButton, "20,30,80,24", "OK");
        ASSERT_TRUE(probe.Create());
        probe.ShowWindow(1);
        probe.BringWindowToTop();
    }

    void ShowEditProbe(EditProbe& probe) {
        Lay(0, kEditDialog, "300,300,300,60");
        Lay(kEditDialog, 1, "20,20,200,16");
        ASSERT_TRUE(probe.Create());
        probe.ShowWindow(1);
        probe.edit.SetFocus();
    }

    std::optional<COrlentApp> m_app;
};

TEST_F(LoginScreen, TheLoginWindowShowsItsFrameWhereItsLayoutPutsIt) {
    CYvDialog* login = FindDialog(kLoginDialog);
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->IsWindowVisible());
    RECT rc{};
    login->GetWindowRect(rc);
    // The shipped layout covers the screen of the default screen mode.
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 1024);
    EXPECT_EQ(rc.bottom, 738);
    // No picture files exist: the window's background is a tile of its own
    // colour, framed, under the movie. A login window without a background
    // gets one here.
    if (login->GetBackGroundAni().empty()) {
        GameDataSetQuery()->SetAni(kControlAni, "LoginBack",
                                   {CMySize{rc.right - rc.left, rc.bottom - rc.top}});
        login->SetBackGroundAni("LoginBack");
    }
    CAni* ani = GameDataSetQuery()->GetDataAni(kControlAni, login->GetBackGroundAni().c_str(), 1);
    ASSERT_NE(ani, nullptr);
    CMySize size{};
    ASSERT_TRUE(ani->GetSize(login->GetFrame(), size));
    ASSERT_TRUE(RunFrames(2));

    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(m_screen.ReadBackBuffer(pixels, w, h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 738);
    std::size_t lit = 0;
    for (std::uint32_t p : pixels)
        lit += (p & 0xFFFFFF) != 0;
    EXPECT_GT(lit, pixels.size() / 2) << "the frame is blank";

    // The login movie's screen lies over the window's background: its band
    // along the top, its backdrop below.
    const int right = rc.left + size.cx - 1;
    const int bottom = rc.top + size.cy - 1;
    EXPECT_EQ(Pixel(rc.left, rc.top), 0x1C3048u);
    EXPECT_EQ(Pixel(right, bottom), 0x101C2Au);
    const std::uint32_t inside = Pixel(rc.left + 3, bottom - 3);
    EXPECT_NE(inside, 0u);

    // The journal saw the same calls the screen drew.
    bool journalled = false;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        journalled |= c.x1 == rc.left && c.y1 == rc.top &&
                      c.text.find(login->GetBackGroundAni()) != std::string::npos;
    EXPECT_TRUE(journalled);

    // The game's screenshot writes the same frame as a picture file.
    ASSERT_EQ(CMyBitmap::ScreenShot("login.bmp"), 1);
    SDL_Surface* shot = SDL_LoadBMP("login.bmp");
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 1024);
    EXPECT_EQ(argb->h, 738);
    const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + (bottom - 3) * argb->pitch;
    std::uint32_t shotPixel = 0;
    std::memcpy(&shotPixel, row + (rc.left + 3) * 4, 4);
    EXPECT_EQ(shotPixel & 0xFFFFFF, inside);
    SDL_FreeSurface(argb);
}

TEST_F(LoginScreen, AClickOnAControlReachesItsDialogAsCommand) {
    Probe probe;
    ShowProbe(probe);
    ASSERT_TRUE(RunFrames(1));
    ClickAt(kButtonLeft + kButtonWidth / 2, kButtonTop + kButtonHeight / 2);
    ASSERT_TRUE(PumpUntil([&] { return probe.clicks > 0; }));
    EXPECT_EQ(probe.clicks, 1);

    // A click beside the button is no command.
    ClickAt(kButtonLeft - 10, kButtonTop - 10);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(LoginScreen, AResizedWindowShowsTheFrameScaledAndClicksStillHit) {
    Probe probe;
    ShowProbe(probe);
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 512, 369);
    ASSERT_TRUE(PumpUntil([&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return w == 512 && h == 369;
    }));
    ASSERT_TRUE(RunFrames(2));
    int wx = 0, wy = 0;
    m_screen.BackBufferToWindow(kButtonLeft + kButtonWidth / 2, kButtonTop + kButtonHeight / 2, wx,
                                wy);
    EXPECT_LT(wx, 512);
    EXPECT_LT(wy, 369);
    ClickAt(kButtonLeft + kButtonWidth / 2, kButtonTop + kButtonHeight / 2);
    ASSERT_TRUE(PumpUntil([&] { return probe.clicks > 0; }));
    // The back buffer keeps the screen mode's size.
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(m_screen.ReadBackBuffer(pixels, w, h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 738);
}

TEST_F(LoginScreen, AKeyReachesTheWindowsAndTheKeyboardState) {
    Probe probe;
    ShowProbe(probe);
    constexpr int kScanA = 0x1E;
    Push(KeyEvent(SDL_SCANCODE_A, SDLK_a, true));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "a\xE4\xB8\xAD"); // "a中"
    Push(text);
    ASSERT_TRUE(PumpUntil([&] { return probe.keys.size() >= 4; }));
    EXPECT_TRUE(plat::keyboard::IsKeyDown(kScanA));

    Push(KeyEvent(SDL_SCANCODE_A, SDLK_a, false));
    ASSERT_TRUE(PumpUntil([&] { return probe.keys.size() >= 5; }));
    EXPECT_FALSE(plat::keyboard::IsKeyDown(kScanA));
    // The character in the game's code page comes as two bytes, lead first.
    const std::vector<std::pair<UINT, unsigned>> expected = {
        {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_CHAR, 0xD6}, {WM_CHAR, 0xD0}, {WM_KEYUP, 'A'}};
    EXPECT_EQ(probe.keys, expected);
}

// Alt with a letter is a command, not a character: the text the system
// sends with it types nothing, while the right Alt (AltGr on many
// keyboards) still types.
TEST_F(LoginScreen, AltWithALetterTypesNoCharacter) {
    Probe probe;
    ShowProbe(probe);
    auto text = [](const char* psz) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strcpy(e.text.text, psz);
        return e;
    };
    Push(KeyEvent(SDL_SCANCODE_LALT, SDLK_LALT, true));
    Push(KeyEvent(SDL_SCANCODE_E, SDLK_e, true));
    Push(text("e"));
    Push(KeyEvent(SDL_SCANCODE_E, SDLK_e, false));
    Push(KeyEvent(SDL_SCANCODE_LALT, SDLK_LALT, false));
    Push(KeyEvent(SDL_SCANCODE_RALT, SDLK_RALT, true));
    Push(text("@"));
    Push(KeyEvent(SDL_SCANCODE_RALT, SDLK_RALT, false));
    // Both Alt keys are the system's VK_MENU (0x12); the second one up ends it.
    ASSERT_TRUE(PumpUntil([&] {
        return std::count(probe.keys.begin(), probe.keys.end(),
                          std::pair<UINT, unsigned>{WM_KEYUP, 0x12}) == 2;
    }));
    std::vector<unsigned> chars;
    for (const auto& [msg, code] : probe.keys)
        if (msg == WM_CHAR)
            chars.push_back(code);
    EXPECT_EQ(chars, std::vector<unsigned>{'@'});
}

// A key pressed on the screen types into the login window's focused field:
// the field polls the keyboard state the screen feeds.
TEST_F(LoginScreen, AKeyOnTheScreenTypesIntoTheLoginAccountField) {
    auto* login = dynamic_cast<CDlgLogin*>(FindDialog(kLoginDialog));
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->GetMovie(), nullptr);
    login->GetMovie()->SetVariable("VAR_FOCUS", "1");
    Push(KeyEvent(SDL_SCANCODE_A, SDLK_a, true));
    // The login frames poll the key while it is held.
    EXPECT_TRUE(PumpUntil([&] {
        m_app->OnIdle(0);
        return login->GetMovie()->GetVariable("VAR_LOGINUSER") == "a";
    }));
    Push(KeyEvent(SDL_SCANCODE_A, SDLK_a, false));
    ASSERT_TRUE(PumpUntil([] { return !plat::keyboard::IsKeyDown(0x1E); }));
    EXPECT_EQ(login->GetMovie()->GetVariable("VAR_LOGINUSER"), "a");
}

// A person typing fast: 40 key events reach the screen before a frame
// polls the keyboard once, the shifted letters among them. The account
// field still gets every letter, in order.
TEST_F(LoginScreen, FortyKeysInOneFrameAllReachTheAccountFieldInOrder) {
    auto* login = dynamic_cast<CDlgLogin*>(FindDialog(kLoginDialog));
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->GetMovie(), nullptr);
    login->GetMovie()->SetVariable("VAR_FOCUS", "1");
    const std::string typed = "aBcDeFgHiJklmno"; // the field's limit: 15
    int events = 0;
    auto key = [&](SDL_Scancode code, SDL_Keycode sym, bool down) {
        Push(KeyEvent(code, sym, down));
        ++events;
    };
    for (char ch : typed) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const auto code = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a'));
        const bool shifted = ch != lower;
        if (shifted)
            key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true);
        key(code, lower, true);
        key(code, lower, false);
        if (shifted)
            key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false);
    }
    ASSERT_EQ(events, 40);
    EXPECT_TRUE(PumpUntil([&] {
        m_app->OnIdle(0);
        return login->GetMovie()->GetVariable("VAR_LOGINUSER") == typed;
    })) << login->GetMovie()->GetVariable("VAR_LOGINUSER");
    // The caret stands after the last letter.
    EXPECT_EQ(login->GetMovie()->GetVariable("VAR_STARTTOFLASH"), "15");
}

// The same for an edit of the windows, which takes typed text: 40 key and
// text events in one frame all reach it in order, and a secret entry's caret
// stands after its last mark on the screen.
TEST_F(LoginScreen, FortyKeyAndTextEventsInOneFrameAllReachTheEditInOrder) {
    EditProbe probe;
    ShowEditProbe(probe);
    const std::string typed = "thequickbrownfoxjump";
    for (char ch : typed) {
        Push(KeyEvent(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (ch - 'a')), ch, true));
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.text[0] = ch;
        Push(text);
    }
    ASSERT_TRUE(PumpUntil([&] { return probe.edit.GetWindowText().size() >= typed.size(); }));
    EXPECT_EQ(probe.edit.GetWindowText(), typed);
    int start = 0, end = 0;
    probe.edit.GetSel(start, end);
    EXPECT_EQ(end, static_cast<int>(typed.size()));
    // A secret entry: nine marks, the caret after the ninth.
    probe.edit.WipeText();
    probe.edit.SetPasswordChar('*');
    for (char ch : std::string("demo-pass")) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.text[0] = ch;
        Push(text);
    }
    ASSERT_TRUE(PumpUntil([&] { return probe.edit.GetWindowText().size() >= 9; }));
    ASSERT_TRUE(RunFrames(2));
    const Shot shot = TakeShot();
    RECT rc{};
    probe.edit.GetWindowRect(rc);
    CMySize cell{};
    CMyBitmap::GetFontSize(cell);
    const int caret = rc.left + 9 * cell.cx;
    // The marks' pixels lie left of the caret, none beyond it.
    int rightmostMark = -1;
    for (int y = rc.top + 2; y < rc.bottom - 1; ++y)
        for (int x = rc.left + 1; x < rc.right - 1; ++x)
            if (const std::uint32_t p = shot(x, y);
                x != caret && (p >> 16) > 0xA0 && ((p >> 8) & 0xFF) > 0xA0 && (p & 0xFF) > 0xA0)
                rightmostMark = std::max(rightmostMark, x);
    EXPECT_GT(rightmostMark, rc.left + 8 * cell.cx);
    EXPECT_LT(rightmostMark, caret);
}

TEST_F(LoginScreen, ClosingTheWindowEndsTheRunAsTheProgramsOwnQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    EXPECT_EQ(m_app->Run(), 0);
}

} // namespace
