// The music of the map regions: the regions come from the shipped role data
// file's format (a real file in a temp folder), the tracks play through the
// sound stand-in's music player, and the manual clock drives fades, pauses
// and the hold before a switch.
#include "feature/RegionMusic.h"
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

constexpr std::uint32_t kMap = 7;

class RegionMusic : public ::testing::Test {
protected:
    RegionMusic() { plat::sound::Reset(); }
    ~RegionMusic() override {
        m_music.Release();
        plat::sound::Reset();
        RoleDataQuery()->Clear();
    }
    // Loads music region rows through the role data file; how many loaded.
    int Load(const std::string& rows) {
        m_cwd.Write("music.txt", rows);
        return LoadRoleDataFile("music.txt");
    }
    // One frame with the hero at the cell of kMap.
    void At(int x, int y, unsigned nAdvanceMs = 0) {
        m_clock.Advance(nAdvanceMs);
        m_music.Process(kMap, x, y);
    }
    static std::string Track() { return plat::sound::GetMusicTrack(); }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
    CRegionMusic m_music;
};

TEST_F(RegionMusic, TheShippedRegionsLoadAndBadRowsAreRefusedByLine) {
    const auto shipped = testsupport::RepoDir() / "data" / "roledata" / "music.txt";
    EXPECT_EQ(LoadRoleDataFile(shipped.string()), 2);
    RoleDataQuery()->Clear();
    const std::string nine = " t1 1 t2 1 t3 1 t4 1 t5 1 t6 1 t7 1 t8 1 t9 1";
    EXPECT_EQ(Load("musicregion 1 7 0 0 10 10 5 first.ogg 60 a.ogg 30\n"
                   "musicregion 2 7 0 0 0 10 5 first.ogg 60\n" // no width
                   "musicregion 3 7 0 0 10 10 5 first.ogg\n"   // no length
                   "musicregion 4 7 0 0 10 10 5 first.ogg 60 a.ogg\n" +
                   ("musicregion 5 7 0 0 10 10 5 first.ogg 60" + nine + "\n") +
                   "musicregion 6 7 -5 -5 10 10 0 first.ogg 60\n"),
              2);
    const CRoleRecord* pFirst = RoleDataQuery()->GetRecordByIndex(ROLETABLE_MUSIC_REGION, 0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->U32(MusicRegionLayout::TRACK_COUNT), 1u);
    EXPECT_EQ(pFirst->Text(MusicRegionLayout::TRACKS, MusicRegionLayout::FILE_SIZE), "a.ogg");
    for (const char* line :
         {"line 2 refused", "line 3 refused", "line 4 refused", "line 5 refused"})
        EXPECT_TRUE(worldtest::Logged(line)) << line;
}

TEST_F(RegionMusic, ATrackFadesInItsLastFourSecondsAndTheNextWaitsForThePause) {
    ASSERT_EQ(Load("musicregion 1 7 0 0 10 10 20 first.ogg 60 next.ogg 90\n"), 1);
    At(1, 1);
    EXPECT_EQ(Track(), "first.ogg");
    EXPECT_EQ(m_music.GetRegion(), 1u);
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_PLAYING);
    At(1, 1, 56000);
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_PLAYING);
    At(1, 1, 1);
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_FADE_OUT);
    At(1, 1, 2000);
    EXPECT_EQ(plat::sound::GetMusicLevel(), 50);
    At(1, 1, 2000);
    EXPECT_EQ(Track(), "first.ogg") << "at level 0 it still plays";
    At(1, 1, 1);
    EXPECT_EQ(Track(), "");
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_STOPPED);
    // The pause between tracks, then a further track fading in.
    At(1, 1, 20000);
    EXPECT_EQ(Track(), "");
    At(1, 1, 1);
    EXPECT_EQ(Track(), "next.ogg");
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_FADE_IN);
    At(1, 1, 2000);
    EXPECT_EQ(plat::sound::GetMusicLevel(), 50);
    At(1, 1, 2001);
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_PLAYING);
}

TEST_F(RegionMusic, EveryFurtherTrackPlaysOnceBeforeAnyRepeats) {
    ASSERT_EQ(Load("musicregion 1 7 0 0 10 10 0 first.ogg 60 a.ogg 60 b.ogg 60 c.ogg 60\n"), 1);
    At(1, 1);
    std::multiset<std::string> played;
    for (int round = 0; round < 6; ++round) {
        // The device ends the track; the next frame notes the silence, the
        // one after the pause (0 s) starts a further track.
        plat::sound::EndMusicTrack();
        At(1, 1, 1);
        At(1, 1, 1);
        played.insert(Track());
        if (round == 2) {
            EXPECT_EQ(played, (std::multiset<std::string>{"a.ogg", "b.ogg", "c.ogg"}));
        }
    }
    for (const char* track : {"a.ogg", "b.ogg", "c.ogg"})
        EXPECT_EQ(played.count(track), 2u) << track;
}

TEST_F(RegionMusic, AnOverlapSwitchesToTheOtherRegionOnlyAfterTheHoldAndTheFade) {
    ASSERT_EQ(Load("musicregion 1 7 0 0 10 10 5 one.ogg 100\n"
                   "musicregion 2 7 5 0 10 10 5 two.ogg 100\n"),
              2);
    At(1, 1);
    ASSERT_EQ(Track(), "one.ogg");
    At(6, 1, 5000); // into the overlap 5 s after the start
    At(6, 1, 4999);
    EXPECT_EQ(Track(), "one.ogg");
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_PLAYING);
    At(6, 1, 1); // 10 s: the switch is due and first fades the track out
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_FADE_OUT);
    At(6, 1, 4001);
    EXPECT_EQ(Track(), "");
    At(6, 1, 1);
    EXPECT_EQ(Track(), "two.ogg");
    EXPECT_EQ(m_music.GetRegion(), 2u);
    // Within both regions the music stays; leaving them all stops it at
    // once, without a fade.
    At(7, 2, 30000);
    EXPECT_EQ(Track(), "two.ogg");
    At(40, 40, 1);
    EXPECT_EQ(Track(), "");
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_STOPPED);
}

TEST_F(RegionMusic, TheVolumeIsKeptAsChosenAndHeardAtMostFull) {
    ASSERT_EQ(Load("musicregion 1 7 0 0 10 10 5 one.ogg 100\n"), 1);
    m_music.SetVolume(150);
    EXPECT_EQ(m_music.GetVolume(), 150);
    EXPECT_EQ(plat::sound::GetMusicLevel(), 100);
    m_music.SetVolume(40);
    At(1, 1);
    EXPECT_EQ(Track(), "one.ogg");
    EXPECT_EQ(plat::sound::GetMusicLevel(), 40) << "the first track keeps the player's volume";
    // A new map: the state and the volume start again, the next frame
    // plays the region's first track anew.
    m_music.Reset();
    EXPECT_EQ(m_music.GetVolume(), 100);
    At(1, 1);
    EXPECT_EQ(Track(), "one.ogg");
    // A track the device cannot play leaves the music stopped.
    m_music.Stop();
    plat::sound::SetMusicPlayResult(2);
    At(1, 1);
    EXPECT_EQ(Track(), "");
    EXPECT_EQ(m_music.GetState(), CRegionMusic::STATE_STOPPED);
}

} // namespace
