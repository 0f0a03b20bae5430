/*
 * Drives the picture countdown and the kill and hit counters with a hand-moved clock. The
 * countdown changes only when Show() is called: it then picks the number for the current time,
 * sets fade, colour and scale, and returns 0 while running and 1 once it has ended. The kill and
 * hit counters instead queue counts that arrive while one is shown, and move on in Process() or in
 * the next SetCount(). The tests therefore advance the clock first and call Show() or Process()
 * afterwards, then read the numbers, the draw record or the sound record.
 */
#include "role/ImgNumCounter.h"

#include "dataset/DataPath.h"
#include "role/DisplayTestSupport.h"
#include "sound/Sound.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using worldtest::DisplayFixture;

// Each test has a counter of its own, so no running countdown passes from one test to the next.
class ImgNumCounterTest : public DisplayFixture {
protected:
    // The text of the newest picture number, "" when none.
    std::string Newest() const {
        // Numbers are kept oldest first, since a fading number can still be present when its
        // successor starts; the newest is the last.
        const int n = m_counter.GetNumberAmount();
        return n ? m_counter.GetNumber(n - 1)->szText : "";
    }
    CImgNumCounter m_counter;
};

TEST_F(ImgNumCounterTest, CountsDownTenToZeroThenStopsItself) {
    m_counter.SetPos(POINT{400, 300});
    // The last argument is the owner, which Stop() has to repeat; 1000 is the interval in
    // milliseconds between two numbers.
    EXPECT_EQ(m_counter.Start(m_pMap, 10, -1, 1000, 1), 1);
    EXPECT_EQ(m_counter.Show(), 0);
    EXPECT_EQ(Newest(), "10");
    std::vector<std::string> shown{Newest()};
    // One Show() for each second, starting from the "10" already taken: ten more steps give eleven
    // texts in all, padded to two digits.
    for (int s = 1; s <= 10; ++s) {
        m_clock.Advance(1000);
        EXPECT_EQ(m_counter.Show(), 0);
        shown.push_back(Newest());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "09", "08", "07", "06", "05", "04", "03", "02",
                                               "01", "00"}));
    // Older numbers fade out within 1.25 intervals.
    EXPECT_LE(m_counter.GetNumberAmount(), 2);
    m_counter.Stop(2); // another owner: no effect
    EXPECT_TRUE(m_counter.IsRunning());
    // "00" has a full interval of its own, so a countdown from 10 ends after 11 seconds. The
    // Show() that notices the end returns 1 and drops the remaining numbers.
    m_clock.Advance(1000);
    EXPECT_EQ(m_counter.Show(), 1);
    EXPECT_FALSE(m_counter.IsRunning());
    EXPECT_EQ(m_counter.GetNumberAmount(), 0);
    EXPECT_EQ(m_counter.Show(), 1);
}

TEST_F(ImgNumCounterTest, RefusesANumberBelowOneAndOnlyItsOwnerStopsIt) {
    // A refused start returns 0 and leaves the counter stopped, so Show() reports the end at once.
    EXPECT_EQ(m_counter.Start(m_pMap, 0, -1, 1000, 1), 0);
    EXPECT_FALSE(m_counter.IsRunning());
    EXPECT_EQ(m_counter.Show(), 1);

    m_counter.Start(m_pMap, 5, -1, 1000, 3);
    m_counter.Show();
    // The counter was started by owner 3; a stop from owner 1 is ignored, and one from owner 3
    // also removes the numbers on screen.
    m_counter.Stop(1);
    EXPECT_TRUE(m_counter.IsRunning());
    m_counter.Stop(3);
    EXPECT_FALSE(m_counter.IsRunning());
    EXPECT_EQ(m_counter.GetNumberAmount(), 0);
}

TEST_F(ImgNumCounterTest, TheBattleCounterTurnsRedAndShakesAtTripleScaleBelowFour) {
    m_counter.SetPos(POINT{400, 300});
    // Owner 0 is the battle counter, which has the red and warning stages; the other countdown
    // tests here use other owners for the plain look.
    m_counter.Start(m_pMap, 12, -1, 1000, 0);
    m_counter.Show(); // 12
    m_clock.Advance(500);
    m_counter.Show();
    // The mask leaves out the alpha byte, which belongs to the fade, so only the colour is
    // compared.
    EXPECT_EQ(m_counter.GetNumber(0)->dwColor & 0xffffff, 0xffffffu); // 12 is white
    m_clock.Advance(1500);                                            // 10
    m_counter.Show();
    m_clock.Advance(500);
    m_counter.Show();
    const CImgString* ten = m_counter.GetNumber(m_counter.GetNumberAmount() - 1);
    EXPECT_STREQ(ten->szText, "10");
    EXPECT_EQ(ten->dwColor, 0xffff0000u); // red at full alpha while held

    m_clock.Advance(6500); // 3: the pictures turn to warning numbers
    m_counter.Show();
    EXPECT_EQ(Newest(), "03");
    m_clock.Advance(500); // held phase, warning: triple scale and a shake
    m_counter.Show();
    const CImgString* three = m_counter.GetNumber(m_counter.GetNumberAmount() - 1);
    EXPECT_FLOAT_EQ(three->fScaleX, 1.5f);
    // The shake follows the age of the number within a cycle of 110 ms: 500 % 110 = 60, and 60 *
    // 0.18181819 = 10.9 is cut to 10, so y is 310.
    EXPECT_EQ(three->y, 300 + static_cast<int>((500 % 110) * 0.18181819f));
    // The next number is built from the warning pictures.
    m_clock.Advance(500);
    m_counter.Show();
    EXPECT_EQ(Newest(), "02");
    // Clears the earlier draws, so the names checked below come from one frame only. A match at
    // position 0 by rfind() is a prefix test.
    plat::gfx::Reset();
    m_clock.Advance(100);
    m_counter.Show();
    bool warning = false;
    for (const std::string& name : DrawnNames())
        warning = warning || name.rfind("WarningNum", 0) == 0;
    EXPECT_TRUE(warning);
}

// The countdown is the only clock a player has for a command: every digit
// it draws, white, red or shaking, is a shipped picture that shows it
// (scripts/make-pictures.py), never a placeholder with the picture's name.
TEST_F(ImgNumCounterTest, EveryDigitOfTheBattleCountdownHasAPictureThatShowsIt) {
    // The picture folder is a process-wide setting; it is kept here and put back at the end so
    // that other tests find their own.
    const std::string folder = plat::data::GetPictureFolder();
    plat::data::SetPictureFolder(
        (testsupport::DataDir().parent_path().parent_path() / "data" / "pictures").string());
    std::set<std::string> drawn;
    m_counter.SetPos(POINT{400, 300});
    m_counter.Start(m_pMap, 30, -1, 1000, 0);
    // 30 down to 0 is 31 numbers of one second each. Four frames a second catch every number in
    // its different phases, and the set gathers the names over all frames.
    for (int quarter = 0; quarter < 31 * 4; ++quarter) {
        plat::gfx::Reset();
        m_counter.Show();
        for (const std::string& name : DrawnNames())
            drawn.insert(name);
        m_clock.Advance(250);
    }
    for (const char* family : {"CountDownNum", "WarningNum"})
        for (char digit : std::string("0123456789")) {
            const std::string name = family + std::string(1, digit);
            // Warning pictures are required only for 0 to 2. The number 3 is still built from the
            // countdown pictures and changes its look while shown; 02, 01 and 00 are the ones
            // built from warning pictures, and they use no higher digit.
            if (std::string(family) == "CountDownNum" || digit <= '2')
                EXPECT_TRUE(drawn.count(name)) << name << " never drawn";
        }
    // Covers every name that was drawn, not only the digits asked for above; an empty path would
    // mean that no picture file exists for it.
    for (const std::string& name : drawn)
        EXPECT_NE(plat::data::PictureFile(plat::data::EffectPicture(name)), "") << name;
    plat::data::SetPictureFolder(folder);
}

TEST_F(ImgNumCounterTest, ANumberFadesInHoldsAndFadesOut) {
    m_counter.SetPos(POINT{400, 300});
    m_counter.Start(m_pMap, 20, -1, 1000, 1);
    m_counter.Show();
    m_clock.Advance(200); // fade-in: 200 of 400 ms
    m_counter.Show();
    // The top byte is the alpha: 255 * 200 / 400 = 127.5, cut to 127.
    EXPECT_EQ(m_counter.GetNumber(0)->dwColor >> 24, 127u);
    m_clock.Advance(300); // held
    m_counter.Show();
    EXPECT_EQ(m_counter.GetNumber(0)->dwColor >> 24, 255u);
    // The held scale is 0.5. In the formula below, 0.5 * 0.7 * 64 = 22.4, and the offset is cut to
    // 22 before it is taken from 400.
    EXPECT_FLOAT_EQ(m_counter.GetNumber(0)->fScaleX, 0.5f);
    // x = 400 - 0.5 * (2 * 0.5 - 0.3) * 64
    EXPECT_EQ(m_counter.GetNumber(0)->x, 400 - 22);
    // A number lives 1250 ms here and the fade-out starts at 750, so 1000 is its middle. The next
    // number has already started by now, but the old one is still at index 0.
    m_clock.Advance(500); // 1000 ms: 50 % through the fade-out, swelling by 2 % a step
    m_counter.Show();
    EXPECT_EQ(m_counter.GetNumber(0)->dwColor >> 24, 127u);
    EXPECT_FLOAT_EQ(m_counter.GetNumber(0)->fScaleX, 1.0f);
}

class KoCounterTest : public DisplayFixture {
protected:
    // The sound record is shared by the process, so it is cleared before and after each test.
    KoCounterTest() { plat::sound::Reset(); }
    ~KoCounterTest() override { plat::sound::Reset(); }
    static int Milestones() {
        int n = 0;
        // The comparison adds 1 only for a play call of the milestone sound at full volume; a play
        // at any other volume does not count.
        for (const auto& c : plat::sound::Calls())
            n += c.op == "play" && c.file == KOCOUNTER_MILESTONE_SOUND && c.volume == 100;
        return n;
    }
};

TEST_F(KoCounterTest, MilestonesPlayTheirSound) {
    CKoCounter ko(m_pMap);
    // 20, 50, 100 and 300 are milestones; 150, 0 and 19 are not, which shows that neither
    // multiples of 50 nor near misses count.
    for (int n : {20, 50, 100, 300, 150, 0, 19}) {
        plat::sound::Reset();
        // Lets the previous count run out, so SetCount() shows the new one at once and returns 0
        // instead of queueing it.
        m_clock.Advance(KOCOUNTER_SHOW_MS);
        EXPECT_EQ(ko.SetCount(n), 0) << n;
        EXPECT_EQ(Milestones(), n == 150 || n == 0 || n == 19 ? 0 : 1) << n;
    }
    ko.ShowNumber("300");
    EXPECT_STREQ(ko.GetZoom().GetImgString()->szText, "300");
    EXPECT_TRUE(ko.GetFamilyEffect()->Has("CountBZ"));
    EXPECT_TRUE(ko.GetDigitEffect()->Has("CountB0"));
    // The family is only a name prefix: after this, "7" uses "CountT7" and the title "CountTZ" in
    // place of the "CountB" pictures.
    ko.SetFamily("CountT");
    ko.ShowNumber("7");
    EXPECT_TRUE(ko.GetFamilyEffect()->Has("CountTZ"));
    EXPECT_TRUE(ko.GetDigitEffect()->Has("CountT7"));
    EXPECT_STREQ(ko.GetZoom().GetFamily(), "CountT");
    // A text that is too long is dropped whole, not cut, so the number shown before stays.
    ko.ShowNumber("0123456789012345"); // 16 characters: ignored
    EXPECT_STREQ(ko.GetNumber(), "7");
}

TEST_F(KoCounterTest, WaitingCountsFollowOneByOne) {
    CKoCounter ko(m_pMap);
    CHitCounter hit;
    // SetCount() returns how many counts are waiting: the first is shown directly and gives 0, the
    // next two give 1 and 2.
    EXPECT_EQ(ko.SetCount(1), 0);
    EXPECT_EQ(ko.SetCount(2), 1);
    EXPECT_EQ(ko.SetCount(3), 2);
    EXPECT_EQ(hit.SetCount(4), 0);
    EXPECT_EQ(hit.SetCount(5), 1);
    EXPECT_STREQ(ko.GetNumber(), "1");
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    ko.Process();
    hit.Process();
    EXPECT_STREQ(ko.GetNumber(), "2");
    EXPECT_STREQ(hit.GetNumber(), "5");
    EXPECT_TRUE(hit.GetTitleEffect()->Has("CountKZ"));
    EXPECT_TRUE(hit.GetDigitEffect()->Has("CountK5"));
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    EXPECT_EQ(ko.SetCount(4), 1); // 3 comes up first, 4 waits
    EXPECT_STREQ(ko.GetNumber(), "3");
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    ko.Process();
    hit.Process();
    EXPECT_STREQ(ko.GetNumber(), "4");
    EXPECT_EQ(ko.GetPendingAmount(), 0);
    EXPECT_EQ(hit.GetPendingAmount(), 0);
    // The last kill count still needs its full time and one more Process(). The hit counter had
    // nothing waiting after "5", so its Process() above had already ended it.
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    ko.Process();
    EXPECT_FALSE(ko.IsShowing());
    EXPECT_FALSE(hit.IsShowing());

    // A flood keeps only the newest waiting counts.
    ko.SetCount(0);
    // The clock stands still, so none of these can take its turn and 300 counts press into the
    // queue, which has to stop at KOCOUNTER_PENDING_MAX.
    for (int i = 1; i <= 300; ++i)
        ko.SetCount(i);
    EXPECT_EQ(ko.GetPendingAmount(), static_cast<int>(KOCOUNTER_PENDING_MAX));
}

TEST_F(KoCounterTest, HitDigitsTakeOnlyTheDigits) {
    CKoCounter ko(m_pMap);
    // The letter gets no picture, so three are drawn for four characters, but the stored text
    // stays as given.
    ko.SetHits("12a3");
    std::vector<std::string> names;
    ko.GetHitsEffect()->Show(0, 0, -1);
    for (const auto& d : plat::effect3d::Draws())
        names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"CountK1", "CountK2", "CountK3"}));
    EXPECT_STREQ(ko.GetHits(), "12a3");
    // Null is ignored: the previous hits stay, not an empty text.
    ko.SetHits(nullptr);
    EXPECT_STREQ(ko.GetHits(), "12a3");
}

} // namespace
