/*
 * Checks the picture sets and the forbidden words held by the data set that GameDataSetQuery
 * returns. Both can be set directly by a test or read from files, and a file that breaks a rule is
 * refused whole, with the reason in the trace. The data set and the drawing journal outlive a
 * test, so the fixture clears both before and after each one.
 */
#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class DataSetPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataSetQuery()->Clear();
        plat::gfx::Reset();
    }
    void TearDown() override {
        GameDataSetQuery()->Clear();
        plat::gfx::Reset();
    }
};

TEST_F(DataSetPictureTest, TestsFillPictureSetsThatDrawThroughTheJournal) {
    IGameDataSet* ds = GameDataSetQuery();
    // Makes frames 0 to 2; the last has its own size, so GetSize(2) shows that it reads the right
    // one.
    ds->SetAni("ani/Control.Ani", "firework", {{16, 16}, {16, 16}, {8, 8}});
    CAni* ani = ds->GetDataAni("ANI/control.ani", "firework", 0, 30000);
    ASSERT_NE(ani, nullptr) << "file names match without letter case";
    EXPECT_EQ(ds->GetDataAni("ani/Control.Ani", "Firework"), nullptr) << "sections do not";
    EXPECT_EQ(ani->GetFrameAmount(), 3);
    CMySize size{};
    EXPECT_TRUE(ani->GetSize(2, size));
    EXPECT_EQ(size.cx, 8);
    // Frame 3 is one past the end. An index outside the set gives false or a null frame, and size
    // is not looked at again.
    EXPECT_FALSE(ani->GetSize(3, size));
    EXPECT_EQ(ani->GetFrame(-1), nullptr);
    ani->GetFrame(1)->Show(30, 40);
    auto pics = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    // The name is file, section and frame, with the file spelled as SetAni got it and not as the
    // lookup did.
    EXPECT_EQ(pics[0].text, "ani/Control.Ani:firework:1");
    EXPECT_EQ(pics[0].x1, 30);

    // Setting the same section again replaces its frames in place: the count drops from 3 to 1
    // while pointers held by callers stay valid.
    ds->SetAni("ani/Control.Ani", "firework", {{4, 4}});
    EXPECT_EQ(ds->GetDataAni("ani/Control.Ani", "firework"), ani) << "a held set stays put";
    EXPECT_EQ(ani->GetFrameAmount(), 1);
    EXPECT_EQ(ds->GetDataAni(nullptr, "firework"), nullptr);
}

TEST_F(DataSetPictureTest, IndexFilesAreReadOnDemandAndRefusedWholeWhenMalformed) {
    testsupport::TempCwd cwd;
    testsupport::TraceCapture trace;
    cwd.Write("ani/MiniMap.ani", "; map pictures\n[1000]\nFrame0=512,256\r\nFrame1=1024,512\n"
                                 "\n[Empty]\n");
    IGameDataSet* ds = GameDataSetQuery();
    EXPECT_EQ(ds->GetDataAni("ani/minimap.ani", "1000", 0), nullptr) << "flag 0 reads nothing";
    CAni* ani = ds->GetDataAni("ani/minimap.ani", "1000", 1);
    ASSERT_NE(ani, nullptr);
    EXPECT_EQ(ani->GetFrameAmount(), 2);
    EXPECT_EQ(ani->GetFrame(1)->GetWidth(), 1024);
    // Flag 0 is enough now, because the flag 1 call for section 1000 loaded the whole file. A
    // section without frames is a set of 0 frames, not a null.
    CAni* empty = ds->GetDataAni("ani/minimap.ani", "Empty", 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetFrameAmount(), 0);

    // Each text breaks one rule. Frame256 is also out of sequence but is reported as a bad frame,
    // so the range is checked before the numbering.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"Frame0=1,1\n", "line 1: frame outside a section"},
        {"[a]\nFrame1=1,1\n", "line 2: frames must be numbered"},
        {"[a]\nFrame0=1\n", "line 2: bad frame"},
        {"[a]\nFrame0=-1,3\n", "line 2: bad frame"},
        {"[a]\nFrame0=5000,3\n", "line 2: bad frame"},
        {"[a]\nFrame256=1,1\n", "line 2: bad frame"},
        {"[a]\n[a]\n", "line 2: section given twice"},
        {"[a\n", "line 1: bad section line"},
        {"[a]\nSize=3\n", "line 2: unknown key"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that an earlier refusal cannot satisfy the search.
        trace.Clear();
        cwd.Write("ani/bad.ani", c.text);
        EXPECT_FALSE(ds->LoadAniFile("ani/bad.ani")) << c.text;
        EXPECT_NE(trace.Text().find(std::string("refused picture index ani/bad.ani: ") + c.reason),
                  std::string::npos)
            << trace.Text();
    }
    cwd.Write("ani/half.ani", "[good]\nFrame0=1,1\n[bad]\nFrame0=x\n");
    EXPECT_EQ(ds->GetDataAni("ani/half.ani", "good", 1), nullptr) << "nothing of a refused file";
    EXPECT_EQ(ds->GetDataAni("ani/missing.ani", "x", 1), nullptr);
}

TEST_F(DataSetPictureTest, ForbiddenWordsComeFromTestsOrFromABoundedFile) {
    testsupport::TempCwd cwd;
    testsupport::TraceCapture trace;
    IGameDataSet* ds = GameDataSetQuery();
    EXPECT_TRUE(ds->GetForbiddenWords().empty());
    // The empty entry is dropped, and the two bytes above 0x7f come back unchanged.
    ds->SetForbiddenWords({"a*c", "", "\xb0\xa1"});
    EXPECT_EQ(ds->GetForbiddenWords(), (std::vector<std::string>{"a*c", "\xb0\xa1"}));

    cwd.Write("ini/words.txt", "bad\r\n\nworse\n");
    EXPECT_TRUE(ds->LoadForbiddenWords("ini/words.txt"));
    // A loaded list replaces the earlier one instead of adding to it.
    EXPECT_EQ(ds->GetForbiddenWords(), (std::vector<std::string>{"bad", "worse"}));

    cwd.Write("ini/long.txt", "ok\n" + std::string(257, 'x') + "\n");
    EXPECT_FALSE(ds->LoadForbiddenWords("ini/long.txt"));
    EXPECT_NE(trace.Text().find("refused word list ini/long.txt: line 2 longer than 256"),
              std::string::npos)
        << trace.Text();
    EXPECT_EQ(ds->GetForbiddenWords().size(), 2u) << "a refused file keeps the old list";
    EXPECT_FALSE(ds->LoadForbiddenWords("ini/none.txt"));

    // 1 MiB is read whole, across the reader's pieces; one byte more is refused.
    std::string full;
    // 4096 lines of 255 letters and a newline are 4096 * 256 = 1048576 bytes, exactly 1 MiB.
    for (int i = 0; i < 4096; ++i)
        full += std::string(255, static_cast<char>('a' + i % 26)) + "\n";
    ASSERT_EQ(full.size(), 1u << 20);
    cwd.Write("ini/full.txt", full);
    ASSERT_TRUE(ds->LoadForbiddenWords("ini/full.txt"));
    ASSERT_EQ(ds->GetForbiddenWords().size(), 4096u);
    // The last line has i = 4095, and 4095 % 26 is 13, so it is made of the letter n.
    EXPECT_EQ(ds->GetForbiddenWords().back(), std::string(255, 'a' + 4095 % 26));
    cwd.Write("ini/over.txt", full + "z");
    EXPECT_FALSE(ds->LoadForbiddenWords("ini/over.txt"));
    EXPECT_NE(trace.Text().find("refused word list ini/over.txt: larger than 1 MiB"),
              std::string::npos);
    EXPECT_EQ(ds->GetForbiddenWords().size(), 4096u);
    ds->Clear();
    EXPECT_TRUE(ds->GetForbiddenWords().empty());
}

} // namespace
