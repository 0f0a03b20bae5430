// The game on the screen: the demo's battle and then its map, as the client
// in this process draws them in its window, checked on the pixels of the
// frames it showed (by what the drawing journal says each thing is drawn
// with, never against a stored picture).
#include "ClientScreen.h"
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "battle/Fighter.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "trace/Journal.h"

#ifdef BRISEL_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

constexpr int kBattleMap = 9001;
// The shipped life bar's colour in its middle rows (scripts/make-pictures.py).
constexpr std::uint32_t kLifeBarColour = 0x28BE3C;
constexpr int kLifeBarWidth = 52;

class GameScreen : public screentest::ClientScreen {
protected:
    void SetUp() override {
        ClientScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The battle field, as the program loads it beside itself. A battle
        // object a test before left was made without one: it goes, so the
        // demo's battle is made with its field.
        SetBattleMapFactory(&CreateNewTessary);
        if (CBattle* p = PeekDefaultBattle())
            p->Release();
        // The test looks at the field while the fighters wait for commands:
        // long enough that a frame of a busy machine still falls within it.
        m_nCommandSeconds = 20;
        StartClient(true);
        if (HasFatalFailure())
            return;
        // Where the hero and its Phantling stand on the demo's battle field
        // (the shipped role data names no places for it).
        PutPlace(101, -3, 2);
        PutPlace(102, -3, -2);
        // The server keeps the link after the battle until the test is done.
        m_server->LeaveNpcsQuiet();
        m_server->EnableBattle(
            [this] { return testsupport::WaitUntil([this] { return m_done.load(); }); });
        StartDemo();
    }
    void TearDown() override {
        m_done = true;
        ClientScreen::TearDown();
        if (CBattle* p = PeekDefaultBattle())
            p->Release();
        SetBattleMapFactory(nullptr);
    }

    static void PutPlace(int nPlace, int x, int y) {
        CRoleRecord rec(32);
        rec.PutU32(8, static_cast<std::uint32_t>(x)).PutU32(12, static_cast<std::uint32_t>(y));
        rec.PutU32(16, 0).PutU32(20, static_cast<std::uint32_t>(x));
        rec.PutU32(24, static_cast<std::uint32_t>(y)).PutU32(28, 0);
        RoleDataQuery()->SetRecordByName(
            ROLETABLE_BATTLE_PLACE,
            std::to_string(kBattleMap) + "_1_" + std::to_string(nPlace) + "_0", rec);
    }

    // A frame drawn with its journal kept: its calls and its pixels.
    struct Frame {
        std::vector<DrawCall> calls;
        Shot shot;
    };
    Frame Record() {
        plat::ScopedRecording on(true);
        Frame f;
        EXPECT_TRUE(MoreFrames(2));
        f.calls = plat::gfx::LastFrame();
        f.shot = TakeShot();
        return f;
    }

    // The pixels of a body's colour inside its frame where no body drawn
    // after it lies over it.
    static int BodyPixels(const Frame& f, const DrawCall& body) {
        std::vector<const DrawCall*> later;
        bool after = false;
        for (const DrawCall& c : f.calls) {
            if (after && c.kind == DrawKind::Figure)
                later.push_back(&c);
            after = after || &c == &body;
        }
        int n = 0;
        for (int y = body.y1 - body.y2 + 2; y < body.y1 - 1; ++y)
            for (int x = body.x1 - body.x2 / 2 + 2; x < body.x1 + body.x2 / 2 - 1; ++x) {
                bool covered = false;
                for (const DrawCall* c : later)
                    covered =
                        covered || (x >= c->x1 - c->x2 / 2 - 8 && x <= c->x1 + c->x2 / 2 + 8 &&
                                    y >= c->y1 - c->y2 - 8 && y <= c->y1 + 8);
                n += !covered && f.shot(x, y) == (body.colour & 0xFFFFFF);
            }
        return n;
    }

    // The body drawn standing nearest a screen point, or null.
    static const DrawCall* BodyAt(const Frame& f, int x, int y) {
        const DrawCall* best = nullptr;
        long bestD = 30 * 30;
        for (const DrawCall& c : f.calls) {
            if (c.kind != DrawKind::Figure)
                continue;
            const long d =
                static_cast<long>(c.x1 - x) * (c.x1 - x) + static_cast<long>(c.y1 - y) * (c.y1 - y);
            if (d <= bestD) {
                best = &c;
                bestD = d;
            }
        }
        return best;
    }

    // How far above its foot on the screen a fighter's life bar hangs: as
    // high as its body offset puts it.
    static int BarLift(ITessary* field, const CFighter* f) {
        POINT body{0, 0};
        f->GetBodyOffset(&body);
        const BattlePoint pos = f->GetPos();
        const int nFoot = f->GetShowHeight();
        int x = 0, yFoot = 0, yBar = 0;
        field->WorldToScreen3D(pos.x, pos.y, nFoot, &x, &yFoot);
        field->WorldToScreen3D(pos.x, pos.y, nFoot + f->GetScale() * body.y / 100, &x, &yBar);
        return yFoot - yBar;
    }

    // The life bar drawn nearest a point (a fighter's foot, raised by its
    // bar's lift): the pixels of its colour along its middle row.
    static int LifeBarPixels(const Frame& f, int x, int y) {
        const DrawCall* bar = nullptr;
        long best = 60 * 60;
        for (const DrawCall& c : f.calls) {
            if (c.kind != DrawKind::Picture ||
                c.text.find(":Public_LifelineBG:") == std::string::npos)
                continue;
            const long dx = c.x1 + kLifeBarWidth / 2 - x, dy = c.y1 - y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                bar = &c;
            }
        }
        if (!bar)
            return -1;
        int n = 0;
        for (int i = 0; i < kLifeBarWidth; ++i)
            n += f.shot(bar->x1 + i, bar->y1 + 4) == kLifeBarColour;
        return n;
    }

    // A picture of the screen for a person to look at, when asked for.
    void Keep(const char* name) {
#ifdef BRISEL_HAVE_SDL_IMAGE
        const char* folder = std::getenv("BRISEL_SCREEN_SHOTS");
        if (!folder)
            return;
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        if (!m_screen.ReadBackBuffer(pixels, w, h))
            return;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(s);
#else
        (void)name;
#endif
    }

    std::atomic<bool> m_done{false};
};

TEST_F(GameScreen, TheBattleThenTheMapShowWhatTheyHold) {
    CBattle* battle = QueryDefaultBattle();
    ASSERT_TRUE(Frames([&] { return battle->IsActive() && battle->GetState() == 3; }))
        << "no command input of the demo battle";
    ITessary* field = battle->GetBattleMap();
    ASSERT_NE(field, nullptr);

    // Every fighter shown stands on its cell as a tile of its body's colour,
    // its life bar over it.
    struct Seen {
        CFighter* fighter;
        int life;
        int bar;
    };
    std::vector<Seen> seen;
    const Frame before = Record();
    Keep("battle");
    battle->ForEachFighter([&](CFighter* f) {
        if (!f->IsShown() || !f->IsActive())
            return;
        const BattlePoint pos = f->GetPos();
        int cx = 0, cy = 0, sx = 0, sy = 0;
        field->WorldToCell(pos.x, pos.y, &cx, &cy);
        field->CellToScreen(cx, cy, &sx, &sy);
        const DrawCall* body = BodyAt(before, sx, sy);
        ASSERT_NE(body, nullptr) << "no body on cell " << cx << "," << cy;
        // A body partly hidden by another still shows a good part of its own.
        EXPECT_GT(BodyPixels(before, *body), body->x2 * body->y2 / 8) << "fighter " << f->GetID();
        seen.push_back(
            Seen{f, f->GetLife(), LifeBarPixels(before, body->x1, body->y1 - BarLift(field, f))});
    });
    ASSERT_GE(seen.size(), 2u);

    // A hit shortens the bar of the fighter it takes life from.
    const Seen* hit = nullptr;
    ASSERT_TRUE(Frames([&] {
        for (const Seen& s : seen)
            if (battle->GetFighter(s.fighter->GetType(), s.fighter->GetID()) == s.fighter &&
                s.fighter->IsShown() && s.fighter->GetLife() < s.life && s.fighter->GetLife() > 0)
                hit = &s;
        return hit != nullptr;
    })) << "nobody was hit";
    const Frame after = Record();
    Keep("battle-hit");
    const BattlePoint pos = hit->fighter->GetPos();
    int sx = 0, sy = 0;
    field->WorldToScreen(pos.x, pos.y, &sx, &sy);
    const int bar = LifeBarPixels(after, sx, sy - BarLift(field, hit->fighter));
    ASSERT_GT(hit->bar, 0) << "no life bar before the hit";
    EXPECT_LT(bar, hit->bar) << "life " << hit->life << " -> " << hit->fighter->GetLife();
    EXPECT_GT(bar, 0);

    // Back on the map after the battle: the ground covers much of the
    // screen, the hero stands in its body's colour where it is, and the
    // toolbar lies along the bottom.
    ASSERT_TRUE(Frames([&] { return !battle->IsActive() && GameState() == GAMESTATE_IN_GAME; }));
    ASSERT_TRUE(MoreFrames(20));
    // The Phantling post windows that come by themselves after the entry and
    // a Phantling's change (the appointment offer, the line-up notice) stand
    // in the screen's middle: the player closes them first.
    for (CYvDialog* d : YvGuiMgrQuery()->GetDialogs())
        if ((d->GetDialogID() == 500 || d->GetDialogID() == 516) && d->IsWindowVisible())
            d->ShowWindow(0);
    const Frame world = Record();
    Keep("world");
    std::size_t ground = 0;
    for (const DrawCall& c : world.calls)
        ground += c.kind == DrawKind::Polygon;
    EXPECT_GT(ground, 50u) << "the map's cells";
    std::size_t lit = 0;
    for (std::uint32_t p : world.shot.pixels)
        lit += (p & 0xFFFFFF) != 0x080A0C && (p & 0xFFFFFF) != 0;
    // The demo's map is small: 12 x 8 cells, an eighth of the screen.
    EXPECT_GT(lit, world.shot.pixels.size() / 10) << "the map covers too little of the screen";
    IGamemap* map = QueryDefaultGamemap();
    POINT hero{};
    g_objHero.GetWorldPos(&hero);
    map->WorldToScreen(hero.x, hero.y, &sx, &sy);
    map->AdjustScreenPos(&sx, &sy);
    const DrawCall* body = BodyAt(world, sx, sy);
    ASSERT_NE(body, nullptr) << "no body where the hero stands (" << sx << "," << sy << ")";
    EXPECT_GT(BodyPixels(world, *body), body->x2 * body->y2 / 8);
    // The toolbar: its framed strip at the foot of the screen.
    RECT bar130{};
    for (CYvDialog* d : YvGuiMgrQuery()->GetDialogs())
        if (d->GetDialogID() == 130 && d->IsWindowVisible())
            d->GetWindowRect(bar130);
    ASSERT_GT(bar130.right, bar130.left) << "the toolbar is not shown";
    EXPECT_GE(bar130.bottom, world.shot.h - 2);
    int framed = 0;
    for (int x = bar130.left; x < bar130.right; ++x)
        framed += world.shot(x, bar130.top) == 0x8098B0;
    EXPECT_GT(framed, (bar130.right - bar130.left) / 2);
}

} // namespace
