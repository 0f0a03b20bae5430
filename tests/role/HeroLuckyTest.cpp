/*
 * Checks the hero's lucky time display by what it draws. Each test sets a time in milliseconds,
 * calls ShowLuckyTime and reads the text back from the graphics recorder and the "Lucky" effect
 * from the effect recorder. The hero and the recorder are global, so the fixture resets both
 * before and after each test.
 */
#include "RoleTestSupport.h"

#include "effect3d/IMy3DEffect.h"
#include "gfx/GfxRecorder.h"
#include "role/Hero.h"

#include <string>
#include <vector>

namespace {

using roletest::RoleTest;

class HeroLuckyTest : public RoleTest {
protected:
    HeroLuckyTest() {
        g_objHero.Reset();
        plat::gfx::Reset();
    }
    ~HeroLuckyTest() override {
        g_objHero.CRole::SetStatus(0, 0);
        g_objHero.Reset();
        plat::gfx::Reset();
    }
    static std::vector<plat::gfx::DrawCall> Texts() {
        return plat::gfx::Calls(plat::gfx::DrawKind::String);
    }
    static int LuckyDraws() {
        int n = 0;
        for (const auto& d : plat::effect3d::Draws())
            n += d.name == "Lucky";
        return n;
    }
};

TEST_F(HeroLuckyTest, ShowsTheTimeAsHoursMinutesSecondsAtItsPlace) {
    // 3723000 ms is 3723 s, so 1 h, 2 min and 3 s. Parts of a second are dropped: 999 ms reads as
    // zero but is still shown, because the time itself is not zero.
    struct {
        DWORD ms;
        const char* text;
    } const cases[] = {
        {3723000, "01:02:03"}, {7200000, "02:00:00"}, {999, "00:00:00"}, {86399999, "23:59:59"}};
    for (const auto& c : cases) {
        // Without a reset in each pass the texts of earlier cases would add up and the size check
        // would fail.
        plat::gfx::Reset();
        g_objHero.SetLuckyTime(c.ms);
        g_objHero.ShowLuckyTime();
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u) << c.ms;
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].x1, 50);
        EXPECT_EQ(texts[0].y1, 100);
        EXPECT_EQ(texts[0].colour, 0xffff00u);
        EXPECT_EQ(texts[0].colour2, 0xff000000u);
        EXPECT_EQ(LuckyDraws(), 1) << c.ms;
    }
    // The effect stands where the screen point (100, 75) lies on the map.
    POINT world{};
    Map()->ScreenToWorld(100, 75, &world.x, &world.y);
    const auto draws = plat::effect3d::Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().x, world.x);
    EXPECT_EQ(draws.back().y, world.y);
    EXPECT_EQ(draws.back().dir, -1);
    EXPECT_FLOAT_EQ(draws.back().setTranslate.y, -200.0f);
}

TEST_F(HeroLuckyTest, GreenWhileTheTimeGrowsAndNothingWithoutTime) {
    g_objHero.SetLuckyTime(5000);
    g_objHero.CRole::SetStatus(0x80000000, 0);
    // No reset between the two calls: the texts come back in drawing order, green with the status
    // bit set, then yellow without it.
    g_objHero.ShowLuckyTime();
    g_objHero.CRole::SetStatus(0, 0);
    g_objHero.ShowLuckyTime();
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].colour, 0x00ff00u);
    EXPECT_EQ(texts[1].colour, 0xffff00u);

    plat::gfx::Reset();
    g_objHero.SetLuckyTime(0);
    g_objHero.ShowLuckyTime();
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(LuckyDraws(), 0);
}

} // namespace
