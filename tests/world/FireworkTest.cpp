/*
 * Checks fireworks frame by frame: a manager turns one text into a burst of sparks in four rings
 * and a set of text sparks that fly to the dots of the text's glyphs. Time comes from a manual
 * clock and drawing goes to a recorder, so tests advance the clock for start delays, call Process,
 * Show or Step once per frame, and read back the pictures drawn. Bursts and texts take screen
 * points and keep world points, while single sparks are started with world points. Font files
 * exist only in tests that copy them into the temporary working folder.
 */
#include "world/Firework.h"
#include "world/FireworkText.h"

#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

// A view origin away from zero makes a mix-up of screen and world coordinates show: screen (300,
// 400) is world (1300, 2400).
constexpr int kViewX = 1000;
constexpr int kViewY = 2000;

class FireworkTest : public ::testing::Test {
protected:
    FireworkTest() {
        plat::gfx::Reset();
        // Nine frames, numbered 0 to 8, are registered for the picture; the tests below expect
        // frame 8 in a burst spark's fall and frame 7 in a text spark's.
        GameDataSetQuery()->SetAni(FIREWORK_ANI_FILE, FIREWORK_PICTURE,
                                   std::vector<CMySize>(9, CMySize{8, 8}));
        const POINT view{kViewX, kViewY};
        QueryDefaultGamemap()->SetViewOrigin(&view);
        // Sparks draw their first step from the CRT random numbers, so a fixed seed makes each
        // test repeat the same run.
        CrtSrand(1);
    }
    // The map, the data set and the recorder outlive the test, so the view origin goes back to
    // zero and the rest is emptied for whichever test runs next.
    ~FireworkTest() override {
        const POINT view{0, 0};
        QueryDefaultGamemap()->SetViewOrigin(&view);
        GameDataSetQuery()->Clear();
        plat::gfx::Reset();
    }

    // Copies the committed font files into the working folder.
    void InstallFonts(bool bHanzi = true, bool bSymbol = true) {
        // copy_file throws when the target already exists, so a second call in the same test must
        // remove the earlier copies first.
        const auto dir = testsupport::DataDir() / "firework";
        if (bHanzi)
            std::filesystem::copy_file(dir / FIREWORK_FONT_HANZI,
                                       m_cwd.Path() / FIREWORK_FONT_HANZI);
        if (bSymbol)
            std::filesystem::copy_file(dir / FIREWORK_FONT_SYMBOL,
                                       m_cwd.Path() / FIREWORK_FONT_SYMBOL);
    }

    // The frame numbers of the firework pictures drawn since the last reset.
    static std::vector<DrawCall> Pictures() { return plat::gfx::Calls(DrawKind::Picture); }
    static int FrameOf(const DrawCall& c) {
        // The recorded text ends in a colon and the frame number; the last colon is searched for,
        // so colons earlier in the text do no harm.
        return std::stoi(c.text.substr(c.text.rfind(':') + 1));
    }

    // Fonts are looked up in the working folder, so a test that skips InstallFonts runs without
    // them.
    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
};

// ---- Bursts ----

TEST_F(FireworkTest, ManagerStartsBurstSizedByTextAndCentredRightOfPoint) {
    // The width is 96 per byte, not per character, so the double-byte character counts 192. A
    // quarter of it shifts the centre: "ABC" is 288 wide, which puts the centre at 1000 + 100 + 72
    // = 1172. The text is launched from the same x, 15 units below the burst's centre.
    InstallFonts();
    struct Case {
        const char* text;
        double radius;
        int spacing;
        int width;
    } cases[] = {{"A", 260, 4, 96}, {"\xb0\xa1", 260, 4, 192}, {"ABC", 400, 6, 288}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CFireworkManager mgr;
        mgr.AddFirework(100, 200, c.text, 0);
        ASSERT_EQ(mgr.GetFireworkAmount(), 1);
        ASSERT_EQ(mgr.GetTextAmount(), 1);
        CFirework* pBurst = mgr.GetFirework(0);
        EXPECT_EQ(GetFireworkTextWidth(static_cast<int>(std::strlen(c.text))), c.width);
        EXPECT_EQ(pBurst->GetRadius(), c.radius);
        EXPECT_EQ(pBurst->GetSpacing(), c.spacing);
        EXPECT_EQ(pBurst->GetCentre(), (POINT{kViewX + 100 + c.width / 4, kViewY + 233}));
        EXPECT_EQ(pBurst->GetStatus(), CFirework::STATUS_RUNNING);
        EXPECT_EQ(pBurst->GetSparkAmount(), FIREWORK_SPARK_AMOUNT);
        EXPECT_EQ(mgr.GetText(0)->GetLaunchPoint(),
                  (POINT{kViewX + 100 + c.width / 4, kViewY + 248}));
    }
    // Empty and null texts add neither a burst nor a text.
    CFireworkManager mgr;
    mgr.AddFirework(0, 0, "", 0);
    mgr.AddFirework(0, 0, nullptr, 0);
    EXPECT_EQ(mgr.GetFireworkAmount(), 0);
    EXPECT_EQ(mgr.GetTextAmount(), 0);
}

// The radius is held to 5 to 400 and the increment to 1 to 20; the last case lies inside both
// ranges and passes unchanged. The burst count of 0 given here still leaves the burst ready to
// spawn.
TEST_F(FireworkTest, StartClampsRadiusIncrementAndBursts) {
    struct Case {
        double radius;
        int increment;
        double wantRadius;
        int wantIncrement;
    } cases[] = {{1000, 0, 400, 1}, {0, 50, 5, 20}, {260, 7, 260, 7}};
    for (const Case& c : cases) {
        CFirework burst;
        EXPECT_EQ(burst.Start(0, 0, 0, c.increment, c.radius, 0), 1);
        EXPECT_EQ(burst.GetRadius(), c.wantRadius);
        EXPECT_EQ(burst.GetIncrement(), c.wantIncrement);
        EXPECT_EQ(burst.GetPhase(), CFirework::PHASE_SPAWNING);
    }
}

TEST_F(FireworkTest, RingsSpawnAfterDelayOnConsecutiveFramesAtTheirPoints) {
    CFirework burst;
    burst.Start(300, 400, 1, 1, 260, 500);
    const POINT c = burst.GetCentre();
    ASSERT_EQ(c, (POINT{kViewX + 300, kViewY + 400}));

    // Nothing before the delay.
    m_clock.Advance(499);
    burst.Process();
    EXPECT_EQ(burst.GetSpawnCount(), 0);
    EXPECT_TRUE(Pictures().empty());

    m_clock.Advance(1);
    // The clock stands still in this loop: once the delay is over, each Process call spawns one
    // ring, and the fourth ends the spawning.
    for (int ring = 1; ring <= 4; ++ring) {
        EXPECT_EQ(burst.GetPhase(), CFirework::PHASE_SPAWNING) << ring;
        burst.Process();
        EXPECT_EQ(burst.GetSpawnCount(), ring);
    }
    EXPECT_EQ(burst.GetPhase(), CFirework::PHASE_SPAWNED);
    EXPECT_FALSE(Pictures().empty());

    // Ring 1's outer figure reaches into ring 2's first pair (86, 87), which
    // keeps flying as started; ring 2's second pair lies 2 x 126 left of the
    // centre. Ring 4 starts at the left end of its ellipse, on the centre
    // line, and reaches its top and bottom (2R/3) in the middle.
    EXPECT_EQ(burst.GetSpark(86)->GetSize(), 65.0f);
    const CFireworkSpark* pRing2 = burst.GetSpark(88);
    EXPECT_EQ(pRing2->GetTarget(), (POINT{c.x - 252, c.y + 42}));
    EXPECT_EQ(pRing2->GetSize(), 260.0f);
    EXPECT_EQ(burst.GetSpark(89)->GetTarget(), (POINT{c.x - 252, c.y - 42}));
    EXPECT_EQ(burst.GetSpark(390)->GetTarget(), (POINT{c.x - 260, c.y}));
    // Sparks come in pairs, one below and one above the centre line. Spark 520 is 65 pairs after
    // 390, and at 4 units a pair that is 260, which brings x from the left end to the centre;
    // there y is 2 x 260 / 3 = 173 in whole units.
    EXPECT_EQ(burst.GetSpark(520)->GetTarget(), (POINT{c.x, c.y + 173}));
    EXPECT_EQ(burst.GetSpark(521)->GetTarget(), (POINT{c.x, c.y - 173}));
    // Ring 1's inner ellipse starts at spark 0 with the small size.
    EXPECT_EQ(burst.GetSpark(0)->GetSize(), 21.0f);
    EXPECT_STREQ(burst.GetSpark(0)->GetName(), FIREWORK_PICTURE);
    // Sparks past the last ring stay idle.
    EXPECT_EQ(burst.GetSpark(1023)->GetState(), CFireworkSpark::STATE_IDLE);
}

TEST_F(FireworkTest, BurstEndsOn253rdFrameItsRingFourMarkIsDoneAndManagerDeletesIt) {
    CFireworkManager mgr;
    mgr.AddFirework(0, 0, "A", 0); // no font files: the text stays idle
    ASSERT_EQ(mgr.GetFireworkAmount(), 1);
    CFirework* pBurst = mgr.GetFirework(0);
    EXPECT_EQ(mgr.GetText(0)->GetStatus(), CFireworkText::STATUS_IDLE);
    int nDoneFrames = 0;
    for (int frame = 0; frame < 2000 && pBurst->GetStatus() != CFirework::STATUS_FINISHED;
         ++frame) {
        // The mark is read before Show, so the count is of frames that begin with it done,
        // including the frame in which the burst finishes.
        const CFireworkSpark* pMark = pBurst->GetSpark(390);
        if (pBurst->GetPhase() == CFirework::PHASE_SPAWNED && pMark &&
            pMark->GetState() == CFireworkSpark::STATE_DONE)
            ++nDoneFrames;
        mgr.Show();
        m_clock.Advance(16);
    }
    ASSERT_EQ(pBurst->GetStatus(), CFirework::STATUS_FINISHED);
    EXPECT_EQ(nDoneFrames, 253);
    // pBurst may be read only up to here: the Show that finishes the burst leaves it in the list,
    // and the next Show deletes it.
    EXPECT_EQ(pBurst->GetSparkAmount(), 0);
    EXPECT_EQ(mgr.GetFireworkAmount(), 1);
    mgr.Show();
    EXPECT_EQ(mgr.GetFireworkAmount(), 0);
    EXPECT_EQ(mgr.GetTextAmount(), 1) << "an idle text never finishes";
}

TEST_F(FireworkTest, SparkPastItsStepsIsDrawnOnTheExtensionThenFalls) {
    CFireworkSpark spark;
    spark.SetName(FIREWORK_PICTURE);
    // Size 0: three steps; the first step is 2 to 9. Find a seed that starts
    // at or past the end.
    for (std::uint32_t seed = 1;; ++seed) {
        // The probe uses up random numbers, so the seed is set again once found, and the real
        // spark then draws the same first step.
        CrtSrand(seed);
        CFireworkSpark probe;
        probe.Start(0, 0, 300, 0, 0);
        if (probe.GetStep() >= 4) {
            CrtSrand(seed);
            break;
        }
    }
    ASSERT_EQ(spark.Start(kViewX, kViewY, kViewX + 300, kViewY, 0), 1);
    EXPECT_EQ(spark.Start(0, 0, 1, 1, 0), 0) << "a flying spark refuses";
    // Read before Step, because the picture is placed by the step the spark has on entry.
    const int s = spark.GetStep();
    ASSERT_EQ(spark.GetSteps(), 3);
    spark.Step();
    auto pics = Pictures();
    ASSERT_EQ(pics.size(), 2u);
    // With three steps over 300 units, a first step of 4 draws at x 400 and y -1, beyond the
    // target at 300. The second picture of the pair lies 10 right and 10 down.
    EXPECT_EQ(pics[0].x1, 300 * s / 3);
    EXPECT_EQ(pics[0].y1, 3 - s);
    EXPECT_EQ(pics[1].x1, pics[0].x1 + 10);
    EXPECT_EQ(pics[1].y1, pics[0].y1 + 10);
    EXPECT_EQ(spark.GetState(), CFireworkSpark::STATE_FALLING);
    // The fall shows the last frame with falling alpha, then the spark is done.
    plat::gfx::Reset();
    // The bound only keeps a spark that never finishes from hanging the test.
    for (int i = 0; i < 200 && spark.GetState() == CFireworkSpark::STATE_FALLING; ++i)
        spark.Step();
    EXPECT_EQ(spark.GetState(), CFireworkSpark::STATE_DONE);
    pics = Pictures();
    ASSERT_GE(pics.size(), 20u);
    EXPECT_EQ(FrameOf(pics.front()), 8);
    EXPECT_LT(pics.back().a, pics.front().a);
}

TEST_F(FireworkTest, MissingPictureSkipsDrawingButSparksAdvance) {
    // Dropping the picture's entry leaves the sparks with nothing to draw. Five frames cover the
    // four rings and one more, and the states must move on all the same.
    GameDataSetQuery()->Clear();
    CFirework burst;
    burst.Start(0, 0, 1, 1, 260, 0);
    for (int i = 0; i < 5; ++i)
        burst.Process();
    EXPECT_EQ(burst.GetPhase(), CFirework::PHASE_SPAWNED);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_NE(burst.GetSpark(0)->GetState(), CFireworkSpark::STATE_IDLE);
}

// ---- Firework text ----

TEST_F(FireworkTest, DoubleByteGlyphGivesOneSparkPerSetDotPlacedColumnMajor) {
    InstallFonts();
    CFireworkText text;
    ASSERT_EQ(text.Start(10, 20, "\xb0\xa1", 0), 1);
    // The glyph has a full left column of 24 dots and one dot in each of the other 23 columns, 47
    // in all. The last dot is in column 23 and row 23, hence 23 x 4 = 92 on both axes.
    EXPECT_EQ(text.GetPointAmount(), 47);
    EXPECT_EQ(text.GetSparkAmount(), 47);
    const int ox = kViewX + 10, oy = kViewY + 20;
    // Column 0 first, top dot first, 4 world units apart.
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(text.GetPoint(k), (POINT{ox, oy + 4 * k})) << k;
    EXPECT_EQ(text.GetPoint(24), (POINT{ox + 4, oy + 4}));
    EXPECT_EQ(text.GetPoint(46), (POINT{ox + 92, oy + 92}));
}

TEST_F(FireworkTest, GlyphSpacing) {
    InstallFonts();
    struct Case {
        const char* text;
        int firstIndex, secondIndex; // points compared
        int dx;
    } cases[] = {
        // A, space, B: B lies 66 + 58 right of A.
        {"A B", 0, 2, 124},
        // Two double-byte characters: 106 apart (glyph 1's top dot is in
        // column 2, glyph 0's column 0 starts the text).
        {"\xb0\xa1\xb0\xa2", 0, 47, 106 + 8},
        // AB without the space.
        {"AB", 0, 2, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CFireworkText text;
        ASSERT_EQ(text.Start(0, 0, c.text, 0), 1);
        // The second index is the number of dots in the first glyph: 2 for "A" and 47 for the
        // double-byte character. A space adds no points, only 58 units of cursor movement.
        EXPECT_EQ(text.GetPoint(c.secondIndex).x - text.GetPoint(c.firstIndex).x, c.dx);
    }
    // A single-byte glyph starts 15 left of the cursor.
    CFireworkText text;
    ASSERT_EQ(text.Start(0, 0, "A", 0), 1);
    EXPECT_EQ(text.GetPoint(0), (POINT{kViewX - 15, kViewY}));
    EXPECT_EQ(text.GetPoint(1), (POINT{kViewX - 15 + 92, kViewY + 92}));
}

TEST_F(FireworkTest, BytesWithoutGlyphAreSkippedWithoutMovingTheCursor) {
    InstallFonts();
    CFireworkText plain;
    ASSERT_EQ(plain.Start(0, 0, "A", 0), 1);
    const POINT a = plain.GetPoint(0);
    // The literals are split because a hex escape takes every hex digit that follows: "\x01A"
    // would be the single byte 0x1A.
    const char* const cases[] = {
        "\x01"
        "A", // control character
        "\xa1\xa1"
        "A", // double-byte character below the font's rows
        "\xb0\x41"
        "A", // second byte below 0xA1
        "\xb0\xa9"
        "A",     // glyph past the end of the file
        "~A",    // symbol glyph past the end of the file
        "A\xb0", // text ending in a lead byte
        "\x7f"
        "A", // delete
    };
    for (const char* t : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(t)));
        CFireworkText text;
        ASSERT_EQ(text.Start(0, 0, t, 0), 1);
        // Exactly the two dots of one "A" must remain. For 0xB0 0x41 this also shows that the
        // second byte goes with its lead byte; drawn by itself, 0x41 is another "A" and would make
        // four dots.
        ASSERT_EQ(text.GetPointAmount(), 2);
        EXPECT_EQ(text.GetPoint(0), a);
    }
}

// 0x80 and 0xFF start no double-byte character: each is skipped alone and
// the character after it is still drawn.
TEST_F(FireworkTest, ByteOutsideTheLeadRangeDoesNotSwallowTheNextCharacter) {
    InstallFonts();
    CFireworkText plain;
    ASSERT_EQ(plain.Start(0, 0, "A", 0), 1);
    for (const char* t : {"\x80"
                          "A",
                          "\xff"
                          "A"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(t)));
        CFireworkText text;
        ASSERT_EQ(text.Start(0, 0, t, 0), 1);
        ASSERT_EQ(text.GetPointAmount(), plain.GetPointAmount());
        EXPECT_EQ(text.GetPoint(0), plain.GetPoint(0));
    }
}

TEST_F(FireworkTest, SpacesOnlyTextFinishesAtOnce) {
    CFireworkManager mgr;
    mgr.AddFirework(0, 0, "   ", 0); // no font file is read for spaces
    ASSERT_EQ(mgr.GetTextAmount(), 1);
    EXPECT_EQ(mgr.GetText(0)->GetStatus(), CFireworkText::STATUS_FINISHED);
    EXPECT_EQ(mgr.GetText(0)->GetSparkAmount(), 0);
    // The text is already finished when added, so the first Show removes it.
    mgr.Show();
    EXPECT_EQ(mgr.GetTextAmount(), 0);
    EXPECT_EQ(mgr.GetFireworkAmount(), 1) << "the burst plays";
}

TEST_F(FireworkTest, MissingFontFileLeavesTextIdleAndLogs) {
    struct Case {
        const char* text;
        bool hanzi, symbol;
    } cases[] = {{"\xb0\xa1", false, true}, {"A", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts with neither file and then gets just the one its text does not use,
        // which shows that double-byte and single-byte characters depend on separate files.
        std::filesystem::remove(m_cwd.Path() / FIREWORK_FONT_HANZI);
        std::filesystem::remove(m_cwd.Path() / FIREWORK_FONT_SYMBOL);
        InstallFonts(c.hanzi, c.symbol);
        CFireworkText text;
        EXPECT_EQ(text.Start(0, 0, c.text, 0), 0);
        EXPECT_EQ(text.GetStatus(), CFireworkText::STATUS_IDLE);
        // Processing an idle text must neither start it nor draw anything.
        for (int i = 0; i < 10; ++i)
            text.Process();
        EXPECT_EQ(text.GetStatus(), CFireworkText::STATUS_IDLE);
        EXPECT_TRUE(Pictures().empty());
    }
    const auto lines = testsupport::DebugLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("cannot open font file") != std::string::npos;
    }));
}

TEST_F(FireworkTest, FontFilesAreOnlyRead) {
    InstallFonts();
    const auto before = testsupport::ReadFile(m_cwd.Path() / FIREWORK_FONT_HANZI);
    const auto mtime = std::filesystem::last_write_time(m_cwd.Path() / FIREWORK_FONT_HANZI);
    // With only the read permission left, a loader that opens the font for writing fails under an
    // ordinary account. The content and time checks below also catch a write where permissions are
    // not enforced.
    std::filesystem::permissions(m_cwd.Path() / FIREWORK_FONT_HANZI,
                                 std::filesystem::perms::owner_read);
    CFireworkText text;
    EXPECT_EQ(text.Start(0, 0, "\xb0\xa1", 0), 1);
    EXPECT_EQ(text.GetPointAmount(), 47);
    EXPECT_EQ(testsupport::ReadFile(m_cwd.Path() / FIREWORK_FONT_HANZI), before);
    EXPECT_EQ(std::filesystem::last_write_time(m_cwd.Path() / FIREWORK_FONT_HANZI), mtime);
}

TEST_F(FireworkTest, TextSparksFlySparkleFallAndTheTextEnds) {
    InstallFonts();
    CFireworkText text;
    ASSERT_EQ(text.Start(0, 0, "\xb0\xa2", 100), 1);
    ASSERT_EQ(text.GetSparkAmount(), 2);
    text.Process();
    EXPECT_EQ(text.GetPhase(), CFireworkText::PHASE_READY) << "waits for its delay";
    m_clock.Advance(100);
    text.Process();
    EXPECT_EQ(text.GetPhase(), CFireworkText::PHASE_LAUNCHED);
    const CFireworkTextSpark* pLast = text.GetSpark(1);
    // The spark is checked before the loop, since a finished text gives up its sparks and points.
    EXPECT_EQ(pLast->GetTarget(), text.GetPoint(1));

    // The clock is not advanced here: after the launch, the sparks move by frames alone.
    for (int frames = 0; frames < 100 && text.GetStatus() == CFireworkText::STATUS_RUNNING;
         ++frames)
        text.Process();
    EXPECT_EQ(text.GetStatus(), CFireworkText::STATUS_FINISHED);
    EXPECT_EQ(text.GetSparkAmount(), 0);
    EXPECT_EQ(text.GetPointAmount(), 0);
}

TEST_F(FireworkTest, TextSparkSparklesThenFallsAndFades) {
    CFireworkTextSpark spark;
    spark.SetName(FIREWORK_PICTURE);
    ASSERT_EQ(spark.Start(kViewX, kViewY, kViewX + 40, kViewY + 80), 1);
    EXPECT_EQ(spark.Start(0, 0, 0, 0), 0) << "a flying spark refuses";
    // Flight: frame 0 on the straight line, then the spark rests on its dot.
    int frames = 0;
    // The frame counter runs on through all three loops, so the limits 20, 40 and 80 are totals
    // since the start and not lengths of the phases.
    while (spark.GetState() == CFireworkTextSpark::STATE_FLYING && frames++ < 20) {
        plat::gfx::Reset();
        const int step = spark.GetStep();
        spark.Step();
        const auto pics = Pictures();
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(FrameOf(pics[0]), 0);
        // The flight has ten steps and is drawn relative to the view: step 5 lies at (20, 40),
        // halfway to the dot at (40, 80).
        EXPECT_EQ(pics[0].x1, 40 * step / 10);
        EXPECT_EQ(pics[0].y1, 80 * step / 10);
    }
    std::vector<int> sparkle;
    while (spark.GetState() == CFireworkTextSpark::STATE_SPARKLING && frames++ < 40) {
        plat::gfx::Reset();
        spark.Step();
        const auto pics = Pictures();
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].x1, 40);
        sparkle.push_back(FrameOf(pics[0]));
    }
    // The sparkle climbs from frame 3 to 6 and holds the last one for three more steps, seven
    // steps in all.
    EXPECT_EQ(sparkle, (std::vector<int>{3, 4, 5, 6, 6, 6, 6}));
    std::vector<int> alpha;
    while (spark.GetState() == CFireworkTextSpark::STATE_FALLING && frames++ < 80) {
        plat::gfx::Reset();
        spark.Step();
        // Looping over the pictures allows for a step that draws none; the total of 16 is checked
        // afterwards.
        for (const DrawCall& c : Pictures()) {
            EXPECT_EQ(FrameOf(c), 7);
            alpha.push_back(c.a);
        }
    }
    EXPECT_EQ(spark.GetState(), CFireworkTextSpark::STATE_DONE);
    ASSERT_EQ(alpha.size(), 16u);
    // The alpha loses 250 over 16 pictures: the first is 255 - 15 = 240 in whole numbers, the last
    // 255 - 250 = 5.
    EXPECT_EQ(alpha.front(), 255 - 250 / 16);
    EXPECT_EQ(alpha.back(), 5);
}

TEST_F(FireworkTest, WorldSceneBigTextAddsBurstAndText) {
    InstallFonts();
    CFireworkManager* pMgr = g_objWorldScene.GetBigText();
    ASSERT_NE(pMgr, nullptr);
    pMgr->Clear(); // the scene's big text may hold an earlier test's
    g_objWorldScene.ShowBigText(0, 0, "AB", 0);
    EXPECT_EQ(pMgr->GetFireworkAmount(), 1);
    EXPECT_EQ(pMgr->GetTextAmount(), 1);
    // The scene is a global shared with other tests, so what survives its Reset must be cleared by
    // hand before this test ends.
    g_objWorldScene.Reset();
    EXPECT_EQ(pMgr->GetFireworkAmount(), 1) << "entering a map keeps the fireworks";
    pMgr->Clear();
    EXPECT_EQ(pMgr->GetFireworkAmount(), 0);
    EXPECT_EQ(pMgr->GetTextAmount(), 0);
}

} // namespace
