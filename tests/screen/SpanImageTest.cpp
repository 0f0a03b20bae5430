// Pictures laid over the back buffer by the screen itself: the very pixels
// the renderer's blending gives, wherever the picture stands, also cut by
// the buffer's edges.
#include "backend/sdl/SpanImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace span_image_test {

using plat::backend::sdl::SpanImage;

// Smaller than the 120 by 80 screen, so at (20, 11) the picture ends at (73, 48), clear of every
// edge. It is still large enough for the row patterns in Picture, whose stretches reach x = 31 and
// repeat every 5 and 7 rows.
constexpr int kW = 53, kH = 37;

// The caller frees the surface and checks it for null. ARGB8888 packs a pixel into one 32-bit
// number, which is why the helpers below can read and write it as uint32_t.
SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Goes row by row because pitch counts bytes and may be more than w * 4. The result has no
// padding, so pixel (x, y) sits at y * w + x.
std::vector<std::uint32_t> PixelsOf(SDL_Surface* s) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// The reverse of PixelsOf: pixels must hold at least w * h values without padding between rows.
void Fill(SDL_Surface* s, const std::vector<std::uint32_t>& pixels) {
    for (int y = 0; y < s->h; ++y)
        std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(y) * s->w,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * s->w,
                  reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch));
}

// A picture like a line of antialiased text or a body: clear around,
// opaque runs, edges of every alpha.
std::vector<std::uint32_t> Picture(std::mt19937& rng, int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A clear pixel keeps a random colour too, so a blend that let it leak through would
            // show as a difference.
            const std::uint32_t rgb = rng() & 0xFFFFFF;
            const unsigned pick = rng() % 10;
            const std::uint32_t a = pick < 4 ? 0 : pick < 7 ? 0xFF : 1 + rng() % 254;
            // Rows of one kind now and then, so runs are long as well as short.
            std::uint32_t rowKind = y % 7 == 3 ? 0xFF : y % 7 == 5 ? 0 : a;
            // Clear and opaque stretches within a row, long and short.
            if (y % 5 == 1 && x >= 15 && x < 30)
                rowKind = 0;
            // The later rule wins: row 12 is clear by y % 7 == 5, yet gets an opaque run from x =
            // 10 to 21.
            if (y % 5 == 2 && x >= 10 && x < 10 + y % 24)
                rowKind = 0xFF;
            p[static_cast<std::size_t>(y) * w + x] = (rowKind << 24) | rgb;
        }
    return p;
}

TEST(SpanImage, LaysAPictureOverAsTheRendererBlendsIt) {
    struct Case {
        const char* name;
        int x, y;
        bool opaqueScreen;
    };
    // At (-17, -9) there remain 36 columns and 28 rows of the picture; at (90, 60), 30 columns and
    // 20 rows.
    const Case cases[] = {
        {"inside", 20, 11, true},
        {"cut on the left and top", -17, -9, true},
        {"cut on the right and bottom", 90, 60, true},
        {"wider and taller than the screen", -30, -20, true},
        {"entirely off", 200, 10, true},
        {"over a see-through screen", 7, 3, false},
    };
    // One generator with a fixed seed serves the cases in turn, so failures repeat, but adding or
    // moving a case changes the pixels of those after it.
    std::mt19937 rng(85);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case at x = -30 gets the 180 by 120 picture, which reaches (150, 100) and so
        // passes all four edges.
        const int w = c.x < -20 ? 180 : kW, h = c.x < -20 ? 120 : kH;
        const std::vector<std::uint32_t> picture = Picture(rng, w, h);
        std::vector<std::uint32_t> screen(120 * 80);
        for (std::uint32_t& px : screen)
            px = (c.opaqueScreen ? 0xFF000000u : rng() & 0xFF000000u) | (rng() & 0xFFFFFF);

        // The surface borrows the picture's memory, so the vector has to outlive src. The pitch
        // here is in bytes.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(picture.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* plain = NewSurface(120, 80);
        SDL_Surface* ours = NewSurface(120, 80);
        ASSERT_TRUE(src && plain && ours);
        Fill(plain, screen);
        Fill(ours, screen);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        // SDL writes the clipped rectangle back into this one, so Over below takes its position
        // from the case instead.
        SDL_Rect at{c.x, c.y, w, h};
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, plain, &at), 0);

        SpanImage image;
        // The last argument is the row length in pixels, not bytes as in the surface above.
        ASSERT_TRUE(image.Make(picture.data(), w, h, w));
        image.Over(ours, c.x, c.y);
        const std::vector<std::uint32_t> want = PixelsOf(plain), got = PixelsOf(ours);
        // Counting gives a failure one number to print instead of two lists of 9600 pixels.
        int differ = 0;
        for (std::size_t i = 0; i < want.size(); ++i)
            differ += want[i] != got[i];
        EXPECT_EQ(differ, 0);
        // Equal results would also come from two blits that drew nothing, so a picture on the
        // screen must have changed it.
        if (c.x >= 120)
            EXPECT_EQ(got, screen);
        else
            EXPECT_NE(got, screen);
        SDL_FreeSurface(src);
        SDL_FreeSurface(plain);
        SDL_FreeSurface(ours);
    }
}

TEST(SpanImage, RefusesWhatItCannotHold) {
    const std::vector<std::uint32_t> pixels(4, 0xFF102030);
    SpanImage image;
    EXPECT_FALSE(image.Make(nullptr, 2, 2, 2));
    EXPECT_FALSE(image.Make(pixels.data(), 0, 2, 2));
    EXPECT_FALSE(image.Make(pixels.data(), 2, 2, 1));
    // The vector holds four pixels, so this width has to be refused before any pixel is read.
    EXPECT_FALSE(image.Make(pixels.data(), 70000, 1, 70000));
    EXPECT_TRUE(image.Empty());
    ASSERT_TRUE(image.Make(pixels.data(), 2, 2, 2));
    SDL_Surface* screen = NewSurface(4, 4);
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, 0xFF000000);
    // Only the picture's top left pixel lands on the 4 by 4 screen, at index 3 * 4 + 3 = 15. Index
    // 10 is (2, 2), just outside the picture, and keeps the fill.
    image.Over(screen, 3, 3);
    EXPECT_EQ(PixelsOf(screen)[15], 0xFF102030u);
    EXPECT_EQ(PixelsOf(screen)[10], 0xFF000000u);
    SDL_FreeSurface(screen);
}

} // namespace span_image_test
