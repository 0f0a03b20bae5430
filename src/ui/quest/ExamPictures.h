#pragma once
// The pictures of the exam and practice windows. They come from an index of
// their own, "ani/extra-Control.ani", a text file the windows read when they
// are created:
//
//   [Educate_FinishBtn]
//   FrameAmount=1
//   Frame0=Data2/Educate/Finish.bmp
//
// Only the windows' own sections are kept; a known section given twice adds
// its frames to the first. The file comes from the data folder and is not
// trusted: lines are read with a bound, the frame count is capped, and a
// frame's path is taken only as a relative path of plain parts ("Data2/
// Educate/Finish.bmp"), which names the picture set "Data2/Educate" of the
// data set and its section "Finish.bmp". A path that breaks the rule gives
// that frame no picture; a section the file lacks gives no picture at all.
// A format error ends the reading with a debug-log line; what was read
// before it stays.
#include "gfx/MyPicture.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CExamPictures {
public:
    static constexpr const char* kIndexFile = "ani/extra-Control.ani";
    // The longest line the index may have, terminator included.
    static constexpr std::size_t kMaxLine = 1024;
    // The most frames a section keeps (the animations have a dozen).
    static constexpr int kMaxFrames = 64;
    // The colon of a clock: digit picture 10.
    static constexpr int kColon = 10;

    // Empties the sections, then reads the index; false when the file is
    // missing or reading stopped at an error.
    bool Load(const std::string& file = kIndexFile);
    void Clear() { m_sections.clear(); }

    // The frames a known section holds (0 when the index lacks it).
    int GetFrameCount(std::string_view section) const;
    // The frame's path as the index gave it; null outside the frames.
    const std::string* GetFramePath(std::string_view section, int frame) const;
    // The frame's picture; null outside the frames or for a refused path.
    const CMyPicture* GetPicture(std::string_view section, int frame) const;
    // Digit k (0-9, kColon) of the red or green clock: frame k modulo the
    // section's frame count; null without frames.
    const CMyPicture* GetDigit(bool bRed, int k) const;

    // Whether the name is one of the windows' 37 sections.
    static bool IsKnownSection(std::string_view section);
    // The picture a frame path names; none for a path that is not a relative
    // path of plain parts with at least one folder.
    static std::optional<CMyPicture> PictureOfPath(std::string_view path);

private:
    struct SFrame {
        std::string strPath;
        std::optional<CMyPicture> picture;
    };
    const SFrame* Frame(std::string_view section, int frame) const;

    std::map<std::string, std::vector<SFrame>, std::less<>> m_sections;
};
