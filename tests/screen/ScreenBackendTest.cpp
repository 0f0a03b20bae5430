// The screen backend itself on a virtual display: the wait of the message
// loop, and drawing that must not trust what it is given.
#include "ScreenFixture.h"
#include "dataset/DataPath.h"
#include "gfx/CMyBitmap.h"
#include "keyboard/Keyboard.h"
#include "shell/MouseModes.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace {

using screentest::WindowScreenTest;

class ScreenBackend : public WindowScreenTest {
protected:
    void SetUp() override {
        StartWindow(
            [this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                m_seen.push_back(Seen{msg, w, l});
                return 0;
            },
            320, 200);
    }
    struct Seen {
        UINT msg;
        WPARAM w;
        LPARAM l;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> m_seen;
};

using testsupport::MouseAt;

TEST_F(ScreenBackend, MouseAndKeysBecomeTheWindowMessagesOfTheGame) {
    plat::window::PumpMessages();
    m_seen.clear();
    std::vector<SDL_Event> events;
    auto button = [&](Uint32 type, Uint8 which, Uint8 clicks, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        events.push_back(e);
    };
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 20;
    events.push_back(move);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 11, 21);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 11, 21);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 11, 21);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 5000, -7); // kept inside the screen
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 12, 22);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    events.push_back(wheel);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    key.key.keysym.sym = SDLK_RETURN;
    events.push_back(key);
    key.type = SDL_KEYUP;
    events.push_back(key);
    for (SDL_Event& e : events)
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        plat::window::PumpMessages();
        return m_seen.size() >= 10;
    }));
    // The wheel's point is wherever the pointer is; its steps are 120 each,
    // down being negative.
    ASSERT_EQ(m_seen.size(), 10u);
    EXPECT_EQ(m_seen[6].msg, WM_MOUSEWHEEL);
    EXPECT_EQ(static_cast<std::int16_t>(HIWORD(m_seen[6].w)), -240);
    m_seen[6].l = 0;
    const std::vector<Seen> expected = {
        {WM_MOUSEMOVE, 0, MouseAt(10, 20)},
        {WM_LBUTTONDOWN, 0, MouseAt(11, 21)},
        {WM_LBUTTONUP, 0, MouseAt(11, 21)},
        {WM_LBUTTONDBLCLK, 0, MouseAt(11, 21)},
        {WM_RBUTTONDOWN, 0, MouseAt(319, 0)},
        {WM_RBUTTONUP, 0, MouseAt(12, 22)},
        {WM_MOUSEWHEEL, m_seen[6].w, 0},
        {WM_KEYDOWN, 0x0D, static_cast<LPARAM>(0x001C0001u)},
        {WM_CHAR, 13, 1},
        {WM_KEYUP, 0x0D, static_cast<LPARAM>(0xC01C0001u)},
    };
    EXPECT_EQ(m_seen, expected);
}

TEST_F(ScreenBackend, APressWaitsForTheKeysBeforeItHoweverSlowTheReader) {
    // A reader that polls the keyboard (the login fields) takes the keys
    // typed before a click before the click moves the focus. A slow
    // machine, where the reader's next poll comes late, changes nothing.
    plat::keyboard::Reset();
    unsigned char state[plat::keyboard::SCAN_CODE_COUNT] = {};
    plat::keyboard::GetState(state, sizeof state);
    plat::window::PumpMessages();
    m_seen.clear();
    Tap(SDLK_a);
    ClickAt(10, 10);
    auto seen = [&](UINT msg) {
        return std::any_of(m_seen.begin(), m_seen.end(),
                           [&](const Seen& s) { return s.msg == msg; });
    };
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        plat::window::PumpMessages();
        return seen(WM_KEYUP);
    }));
    // The reader is late: well over any wait a clock would allow it.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    plat::window::PumpMessages();
    EXPECT_TRUE(plat::keyboard::HasPendingChanges());
    EXPECT_FALSE(seen(WM_LBUTTONDOWN)) << "the press passed keys typed before it";
    // The reader takes the press and the release, then the press goes on.
    plat::keyboard::GetState(state, sizeof state);
    plat::keyboard::GetState(state, sizeof state);
    EXPECT_FALSE(plat::keyboard::HasPendingChanges());
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        plat::window::PumpMessages();
        return seen(WM_LBUTTONDOWN);
    }));
    plat::keyboard::Reset();
}

TEST_F(ScreenBackend, TheLoopSleepsOnTheScreenAndAPostFromAnotherThreadWakesIt) {
    plat::window::PumpMessages(); // what the window's opening queued
    EXPECT_FALSE(plat::window::WaitMessage(30));
    std::thread poster([this] { EXPECT_NE(PostMessageA(m_wnd, WM_USER, 1, 2), 0); });
    // The guard is far longer than any run: a lost wake-up would hang here.
    const bool woken = plat::window::WaitMessage(
        static_cast<unsigned>(std::chrono::milliseconds(testsupport::kWaitGuard).count()));
    poster.join();
    EXPECT_TRUE(woken);
}

TEST_F(ScreenBackend, LinesAreCutToTheScreenAndBadBytesStillDraw) {
    const std::string wide(1 << 20, 'W');
    const std::string bad = "\x81\x20\xFF\x80ok\xD6";
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    CMyBitmap::ShowString(-(1 << 22), 10, 0xFFFFFF, wide.c_str());
    CMyBitmap::ShowString(10, 40, 0xFFFFFF, bad.c_str());
    CMyBitmap::ShowString(400, 80, 0xFFFFFF, "right of the screen");
    CMyBitmap::ShowBlock(-(1 << 30), -(1 << 30), 1 << 30, 5, 0xFF102030);
    CMyBitmap::ShowLine(-(1 << 30), 199, 1 << 30, 199, 0xFF405060);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);

    const auto counters = m_screen.GetCounters();
    EXPECT_EQ(counters.textsRendered, 2); // nothing of the third line shows
    EXPECT_GE(counters.linesCut, 1);
    EXPECT_EQ(Pixel(0, 0), 0x102030u);
    EXPECT_EQ(Pixel(319, 4), 0x102030u);
    EXPECT_EQ(Pixel(160, 199), 0x405060u);
    bool textShown = false;
    for (int y = 10; y < 24 && !textShown; ++y)
        for (int x = 0; x < 320 && !textShown; ++x)
            textShown = Pixel(x, y) != 0;
    EXPECT_TRUE(textShown);

    // The same lines again come from the cache.
    CMyBitmap::Begin3D();
    CMyBitmap::ShowString(-(1 << 22), 10, 0xFFFFFF, wide.c_str());
    CMyBitmap::ShowString(10, 40, 0xFFFFFF, bad.c_str());
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_screen.GetCounters().textsRendered, 2);
    EXPECT_EQ(m_screen.GetCounters().textsCached, 2);
}

// A frame that makes the very calls of the frame on the screen draws and
// presents nothing; a frame that differs anywhere, or ends sooner, shows
// what it drew; and after input the next frame is shown whatever it draws
// (the pointer's label moves with the pointer).
TEST_F(ScreenBackend, AStillFrameIsNotDrawnAgainAndAChangedOneShowsWhatItDrew) {
    auto frame = [](bool bMark, bool bTail) {
        CMyBitmap::Begin3D();
        CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
        CMyBitmap::ShowBlock(10, 10, 100, 100, 0xFF204060);
        if (bMark)
            CMyBitmap::ShowBlock(40, 40, 60, 60, 0xFFC0C0C0);
        CMyBitmap::ShowString(10, 150, 0xFFFFFF, "still");
        if (bTail)
            CMyBitmap::ShowBlock(200, 10, 220, 30, 0xFF00FF00);
        CMyBitmap::End3D();
        CMyBitmap::Flip(nullptr, nullptr, nullptr);
    };
    frame(true, false);
    const std::vector<std::uint32_t> first = TakeShot().pixels;
    const auto start = m_screen.GetCounters();
    frame(true, false);
    auto counters = m_screen.GetCounters();
    EXPECT_EQ(counters.stillFrames - start.stillFrames, 1);
    EXPECT_EQ(counters.frames - start.frames, 1);
    EXPECT_EQ(TakeShot().pixels, first);
    // A call in the middle differs: the mark is gone, the rest stays.
    frame(false, false);
    EXPECT_EQ(Pixel(50, 50), 0x204060u);
    EXPECT_EQ(Pixel(20, 20), 0x204060u);
    // One call more at the end, then one fewer.
    frame(false, true);
    EXPECT_EQ(Pixel(210, 20), 0x00FF00u);
    frame(false, false);
    EXPECT_EQ(Pixel(210, 20), 0u);
    EXPECT_EQ(m_screen.GetCounters().stillFrames - start.stillFrames, 1);
    // The same frame after the pointer moved is shown again.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(SDL_GetMouseFocus());
    motion.motion.x = 30;
    motion.motion.y = 30;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    plat::window::PumpMessages();
    frame(false, false);
    EXPECT_EQ(m_screen.GetCounters().stillFrames - start.stillFrames, 1);
    frame(false, false);
    EXPECT_EQ(m_screen.GetCounters().stillFrames - start.stillFrames, 2);
}

// A body shows whole whichever way it faces: its mark's tip, its ring and
// its colour, none of them cut off.
TEST_F(ScreenBackend, ABodyShowsItsMarkAndRingWhicheverWayItFaces) {
    for (int facing : {0, 45, 90, 180, -90, -150}) {
        SCOPED_TRACE(facing);
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Figure;
        op.x1 = 160;
        op.y1 = 150;
        op.x2 = 20;
        op.y2 = 40;
        op.colour = 0xFF3060C0;
        op.colour2 = 0xFFF0F0F0;
        op.a = facing;
        op.b = plat::backend::kFigureHover;
        for (int frame = 0; frame < 2; ++frame) { // drawn, then from the cache
            CMyBitmap::Begin3D();
            CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
            m_screen.Draw(op);
            CMyBitmap::End3D();
            CMyBitmap::Flip(nullptr, nullptr, nullptr);
            const Shot shot = TakeShot();
            const double rad = facing * 3.14159265358979 / 180.0;
            const int ex = 160 + static_cast<int>(std::lround(std::sin(rad) * 20));
            const int ey = 130 + static_cast<int>(std::lround(std::cos(rad) * 10));
            EXPECT_EQ(shot(ex, ey), 0xFFE040u) << "the mark's tip";
            EXPECT_EQ(shot(160, 106), 0xFFFF60u) << "the ring over the head";
            EXPECT_EQ(shot(173, 153), 0xFFFF60u) << "the ring's corner below";
            EXPECT_EQ(shot(153, 145), 0x3060C0u) << "the body";
            EXPECT_EQ(shot(100, 60), 0u) << "beside it";
        }
    }
}

// What stands for a value or a word (a countdown digit, a mark over goods)
// shows its shipped picture (scripts/make-pictures.py), never its name: a
// part of an effect set centred where it lands, in its colour; a window's
// effect with its corner on the control's. An effect without a picture
// is a diamond (see the next test).
TEST_F(ScreenBackend, AnEffectThatShowsAValueIsDrawnAsItsPicture) {
    const std::string folder = plat::data::GetPictureFolder();
    plat::data::SetPictureFolder(
        (testsupport::DataDir().parent_path().parent_path() / "data" / "pictures").string());
    struct Restore {
        std::string folder;
        ~Restore() { plat::data::SetPictureFolder(folder); }
    } restore{folder};
    for (const char* name : {"CountDownNum7",   "WarningNum3",
                             "SGoldFloat",      "hotsale2",
                             "newsale2",        "changitem",
                             "training04",      "training05",
                             "Bless_HP03",      "Bless_HP04",
                             "friend_tip",      "PetList_star",
                             "itemeffect_good", "itemeffect_nonsuch_B",
                             "Fx_Dust_Jump",    "Fx_Dust_Land",
                             "BE_AddSkill",     "BE_AddBE",
                             "BE_AddPlus",      "BE_AddNum0",
                             "BE_ReduceEstate", "BE_ReduceBE",
                             "BE_ReduceRail",   "BE_ReduceNum9",
                             "Bless01"})
        EXPECT_NE(plat::data::PictureFile(plat::data::EffectPicture(name)), "") << name;
    // So do the figures and marks the windows and the mini maps draw, in
    // every frame they are asked for.
    const struct {
        const char* file;
        std::string section;
        int frames;
    } marks[] = {
        {"ani/Control.Ani", "Num_FightNum_0", 1},   {"ani/Control.Ani", "Num_FightNum_,", 1},
        {"ani/Control.Ani", "Element_goldNum9", 1}, {"ani/Control.Ani", "Element_DustNum0", 1},
        {"ani/Control.Ani", "Main_LevNum5", 1},     {"ani/Control.Ani", "YellowStar", 1},
        {"ani/MiniMap.ani", "PlayerFlag", 2},       {"ani/MiniMap.ani", "TeamMember", 4},
        {"ani/MiniMap.ani", "TeamLeader", 4}};
    for (const auto& mark : marks)
        for (int frame = 0; frame < mark.frames; ++frame) {
            int w = 0, h = 0;
            EXPECT_TRUE(plat::data::ReadPngSize(
                plat::data::PictureFile(mark.file, mark.section, frame), w, h))
                << mark.section << " " << frame;
        }
    // Every cursor the game shows says what a click does with a picture.
    for (int mode = 0; mode < 64; ++mode)
        if (const char* file = CursorFileOfMode(mode)) {
            int w = 0, h = 0;
            EXPECT_TRUE(plat::data::ReadPngSize(plat::data::PictureFile(file, "cursor", 0), w, h))
                << file;
        }

    struct Case {
        const char* name;
        std::uint32_t colour;
        std::uint32_t lit; // a dot of the digit's top bar
    };
    // The "7": 5 x 7 dots of 8 points, 4 points of margin, 48 x 64 in all.
    for (const Case& c : {Case{"CountDownNum7", 0xFFFFFFFF, 0xFFFFFF},
                          Case{"CountDownNum7", 0xFFFF0000, 0xFF0000}}) {
        SCOPED_TRACE(c.colour);
        plat::backend::EffectState state;
        plat::backend::DrawOp digit;
        digit.kind = plat::backend::DrawKind::Effect;
        digit.x2 = 160;
        digit.y2 = 100;
        digit.a = -1;
        digit.c = 1;
        digit.colour = c.colour;
        digit.text = c.name;
        digit.effect = &state;
        plat::backend::DrawOp mark; // a window's effect: no set
        mark.kind = plat::backend::DrawKind::Effect;
        mark.x1 = mark.x2 = 20;
        mark.y1 = mark.y2 = 20;
        mark.a = -1;
        mark.colour = 0xFFFFFFFF;
        mark.text = "hotsale2";
        CMyBitmap::Begin3D();
        CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
        m_screen.Draw(digit);
        m_screen.Draw(mark);
        CMyBitmap::End3D();
        CMyBitmap::Flip(nullptr, nullptr, nullptr);
        const Shot shot = TakeShot();
        // Top-left corner of the digit: (136, 68); its top bar rows 72-79.
        EXPECT_EQ(shot(150, 75), c.lit) << "the seven's top bar";
        EXPECT_EQ(shot(175, 75), c.lit);
        EXPECT_NE(shot(145, 110), c.lit) << "inside the seven's angle";
        EXPECT_EQ(shot(130, 100), 0u) << "left of the digit";
        EXPECT_EQ(shot(20, 20), 0xF0F0F0u) << "the mark's frame at the control's corner";
    }
    // Two digits of a row: each moved along by its own translation.
    plat::backend::EffectState second;
    second.part.translate.x = 100;
    plat::backend::DrawOp digit;
    digit.kind = plat::backend::DrawKind::Effect;
    digit.x2 = 160;
    digit.y2 = 100;
    digit.c = 1;
    digit.colour = 0xFFFFFFFF;
    digit.text = "CountDownNum7";
    digit.effect = &second;
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    m_screen.Draw(digit);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    const Shot shot = TakeShot();
    EXPECT_EQ(shot(150, 75), 0u);
    EXPECT_EQ(shot(250, 75), 0xFFFFFFu);
}

// A name given for a picture is never shown as text: an effect without a
// picture is its diamond alone, a body shows no action, a ready-made 3D
// object no "object N". A text that is such a name, drawn by whatever
// window, is told and counted.
TEST_F(ScreenBackend, NamesOfPicturesAreNeverShownAndAreToldWhenATextIsOne) {
    testsupport::TraceCapture trace;
    const long before = m_screen.GetCounters().namesShown;
    plat::backend::DrawOp effect;
    effect.kind = plat::backend::DrawKind::Effect;
    effect.x2 = 60;
    effect.y2 = 60;
    effect.a = -1;
    effect.text = "Fx_Status_Daze";
    plat::backend::DrawOp body;
    body.kind = plat::backend::DrawKind::Figure;
    body.x1 = 160;
    body.y1 = 150;
    body.x2 = 20;
    body.y2 = 40;
    body.colour = 0xFF3060C0;
    body.colour2 = 0xFFF0F0F0;
    body.text = "run";
    plat::backend::DrawOp object;
    object.kind = plat::backend::DrawKind::Polygon;
    object.pointCount = 4;
    object.points[0] = CMyPos{240, 40};
    object.points[1] = CMyPos{290, 40};
    object.points[2] = CMyPos{290, 90};
    object.points[3] = CMyPos{240, 90};
    object.colour2 = 0xFF808080;
    object.text = "object 1";
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    m_screen.Draw(effect);
    m_screen.Draw(body);
    m_screen.Draw(object);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    Shot shot = TakeShot();
    // Nothing is drawn where the names stood: under the diamond, over the
    // body's head, inside the object's frame.
    const auto blank = [&](int l, int t, int r, int b) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (shot(x, y) != 0u)
                    return false;
        return true;
    };
    EXPECT_TRUE(blank(20, 72, 100, 90)) << "the effect's name under its diamond";
    EXPECT_TRUE(blank(130, 80, 190, 104)) << "the action over the body";
    EXPECT_TRUE(blank(244, 44, 287, 87)) << "the object's name inside it";
    EXPECT_NE(shot(60, 50), 0u) << "the diamond's top";
    EXPECT_EQ(m_screen.GetCounters().namesShown, before);
    EXPECT_EQ(trace.Text().find("drawn as text"), std::string::npos) << trace.Text();

    // A window that writes an effect's name, or the start of one, is caught.
    CMyBitmap::Begin3D();
    CMyBitmap::ShowString(10, 150, 0xFFFFFF, "Fx_Status_Daze");
    CMyBitmap::ShowString(10, 170, 0xFFFFFF, "Fx_Status...");
    CMyBitmap::ShowString(10, 190, 0xFFFFFF, "Daze");
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_screen.GetCounters().namesShown, before + 2);
    EXPECT_NE(trace.Text().find("screen: an effect's name drawn as text: \"Fx_Status_Daze\""),
              std::string::npos)
        << trace.Text();
}

// A cell of goods without its picture is a tile named for the goods; its
// name stands at the tile's bottom, so the amount the game writes in the
// top band stays readable.
TEST_F(ScreenBackend, ASmallTileKeepsItsTopForTheAmount) {
    plat::backend::DrawOp tile;
    tile.kind = plat::backend::DrawKind::Picture;
    tile.x1 = 40;
    tile.y1 = 40;
    tile.x2 = 32;
    tile.y2 = 32;
    tile.a = 255;
    tile.colour = 0xFFFFFFFF;
    tile.text = "ani/Item.ani:Item1099:0";
    tile.c = plat::backend::kPictureOwnLabel;
    tile.face = "Sageleaf";
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    m_screen.Draw(tile);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    Shot shot = TakeShot();
    const std::uint32_t ground = shot(42, 42);
    int top = 0, bottom = 0;
    for (int y = 41; y < 71; ++y)
        for (int x = 41; x < 71; ++x)
            if (shot(x, y) != ground)
                ++(y < 40 + 14 ? top : bottom);
    EXPECT_EQ(top, 0) << "the label in the amount's band";
    EXPECT_GT(bottom, 0) << "no label";
}

} // namespace
