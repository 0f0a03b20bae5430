// Pictures by name from files under the picture folder: one safe path per
// name (a name from the server or a data file never reaches outside the
// folder), found without letter case, and the data set's sets made from the
// files it finds.
#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The head of a PNG file: the signature and its header chunk's size fields
// (nothing past them is read for the size).
std::string PngHeadBytes(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            s.push_back(static_cast<char>((v >> shift) & 0xFF));
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

class PictureFiles : public ::testing::Test {
protected:
    PictureFiles() {
        m_cwd.Write("pics/ani/Control.Ani/MainBar/0.png", PngHeadBytes(120, 24));
        m_cwd.Write("pics/ani/Control.Ani/MainBar/1.png", PngHeadBytes(120, 26));
        m_cwd.Write("pics/ani/Control.Ani/Broken/0.png", "not a picture");
        m_cwd.Write("secret/x/0.png", PngHeadBytes(1, 1));
        plat::data::SetPictureFolder((m_cwd.Path() / "pics").string());
        GameDataSetQuery()->Clear();
    }
    ~PictureFiles() override {
        plat::data::SetPictureFolder("data/pictures");
        GameDataSetQuery()->Clear();
    }
    testsupport::TempCwd m_cwd;
};

TEST_F(PictureFiles, ANameIsOneSafePathUnderTheFolderOrNone) {
    const fs::path want = m_cwd.Path() / "pics" / "ani" / "Control.Ani" / "MainBar" / "0.png";
    EXPECT_EQ(fs::path(plat::data::PictureFile("ani/Control.Ani:MainBar:0")), want);
    // Letter case and the Windows separator do not matter.
    EXPECT_EQ(fs::path(plat::data::PictureFile("ANI\\control.ani:mainbar:0")), want);
    EXPECT_EQ(fs::path(plat::data::PictureFile("ani/Control.Ani", "MainBar", 0)), want);
    const char* refused[] = {
        "ani/Control.Ani:MainBar:7",     // no such frame
        "ani/Control.Ani:MainBar",       // no frame
        "ani/Control.Ani:MainBar:-1",    //
        "ani/Control.Ani:MainBar:0x",    //
        "ani/Control.Ani:../MainBar:0",  // the section is one part
        "ani/Control.Ani:Main/Bar:0",    //
        "../secret:x:0",                 // out of the folder
        "ani/../../secret:x:0",          //
        "/secret:x:0",                   // an empty part
        "ani//Control.Ani:MainBar:0",    //
        "ani/./Control.Ani:MainBar:0",   //
        "ani/Control.Ani:..:0",          //
        "ani/Control\x01.Ani:MainBar:0", // a control character
        "",                              //
    };
    for (const char* name : refused)
        EXPECT_EQ(plat::data::PictureFile(name), "") << name;
    EXPECT_EQ(plat::data::PictureFile(std::string(600, 'a') + ":b:0"), "") << "too long";
}

TEST_F(PictureFiles, ThePngSizeComesFromItsHeaderWithinBounds) {
    int w = 0, h = 0;
    ASSERT_TRUE(
        plat::data::ReadPngSize(plat::data::PictureFile("ani/Control.Ani:MainBar:1"), w, h));
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 26);
    EXPECT_FALSE(
        plat::data::ReadPngSize(plat::data::PictureFile("ani/Control.Ani:Broken:0"), w, h));
    m_cwd.Write("huge.png", PngHeadBytes(5000, 10));
    EXPECT_FALSE(plat::data::ReadPngSize((m_cwd.Path() / "huge.png").string(), w, h));
    m_cwd.Write("empty.png", PngHeadBytes(0, 10));
    EXPECT_FALSE(plat::data::ReadPngSize((m_cwd.Path() / "empty.png").string(), w, h));
    EXPECT_FALSE(plat::data::ReadPngSize((m_cwd.Path() / "none.png").string(), w, h));
}

TEST_F(PictureFiles, TheDataSetMakesASetOfTheFramesItFinds) {
    CAni* ani = GameDataSetQuery()->GetDataAni("ani/Control.Ani", "MainBar");
    ASSERT_NE(ani, nullptr);
    ASSERT_EQ(ani->GetFrameAmount(), 2);
    CMySize size{};
    ASSERT_TRUE(ani->GetSize(1, size));
    EXPECT_EQ(size.cx, 120);
    EXPECT_EQ(size.cy, 26);
    EXPECT_EQ(ani->GetFrame(0)->GetName(), "ani/Control.Ani:MainBar:0");
    // A section without files, or with a file that is no picture, has none;
    // a set only asked after (bLoad 0) is not looked for.
    EXPECT_EQ(GameDataSetQuery()->GetDataAni("ani/Control.Ani", "Broken"), nullptr);
    EXPECT_EQ(GameDataSetQuery()->GetDataAni("ani/Control.Ani", "Nothing"), nullptr);
    GameDataSetQuery()->Clear();
    EXPECT_EQ(GameDataSetQuery()->GetDataAni("ani/Control.Ani", "MainBar", 0), nullptr);
    // An unsafe file part finds nothing, though the file exists.
    EXPECT_EQ(GameDataSetQuery()->GetDataAni("ani/../../secret", "x"), nullptr);
}

} // namespace
