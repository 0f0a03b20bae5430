/*
 * Reads the exam windows' picture index and answers which picture a section's frame, or a clock's
 * digit, has. Load splits the text into lines, passes over what is not a known section, and stores
 * each frame's path together with the picture PictureOfPath makes of it. The getters then look up
 * that map through Frame or directly. Pointers they return lead into the map, so they hold only
 * until the next Load or Clear.
 */
#include "ui/quest/ExamPictures.h"

#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace {

// The index is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kExamIndexMaxBytes = 256u * 1024u;
// Section titles longer than this are none of the windows' own.
constexpr std::size_t kExamSectionMax = 64;

// GetDigit builds its section names from a colour and a digit, such as "Educate_RedNumber7", so
// the number entries must keep that spelling; a section left out here is skipped by Load.
constexpr std::array<std::string_view, 37> kExamSections = {
    "Educate_HintRight",        "Educate_NoHintRight",    "Educate_HintWrong",
    "Educate_NoHintWrong",      "Educate_HintExerciseBG", "Educate_NoHintExerciseBG",
    "Educate_ChooseBG",         "Educate_PitchOnBtn",     "Educate_NextProblemBtn",
    "Educate_PreProblemBtn",    "Educate_FinishBtn",      "Educate_PauseBtn",
    "Educate_ReferPaperBtn",    "Educate_CloseBtn",       "Educate_MinimizeBtn",
    "Educate_RedNumber0",       "Educate_RedNumber1",     "Educate_RedNumber2",
    "Educate_RedNumber3",       "Educate_RedNumber4",     "Educate_RedNumber5",
    "Educate_RedNumber6",       "Educate_RedNumber7",     "Educate_RedNumber8",
    "Educate_RedNumber9",       "Educate_RedNumberColon", "Educate_GreenNumber0",
    "Educate_GreenNumber1",     "Educate_GreenNumber2",   "Educate_GreenNumber3",
    "Educate_GreenNumber4",     "Educate_GreenNumber5",   "Educate_GreenNumber6",
    "Educate_GreenNumber7",     "Educate_GreenNumber8",   "Educate_GreenNumber9",
    "Educate_GreenNumberColon",
};

// One part of a frame path: not empty, not "." or "..", no drive colon and
// no control byte.
bool IsPlainPathPart(std::string_view part) {
    if (part.empty() || part == "." || part == "..")
        return false;
    return std::none_of(part.begin(), part.end(), [](char ch) {
        // Without the cast a byte from 0x80 up could be negative as a char and count as a control
        // byte, refusing names with non-ASCII letters.
        const auto c = static_cast<unsigned char>(ch);
        // The colon is also what PictureOfPath puts between folder, name and frame, so a part may
        // not hold one.
        return c < 0x20 || c == 0x7F || c == ':';
    });
}

// The lines of the index, each without its line end; false when one is
// longer than the bound.
class CExamIndexLines {
public:
    // The lines given out are views into m_text, so they are good only as long as this object
    // lives.
    explicit CExamIndexLines(std::string text) : m_text(std::move(text)) {}
    // The next line; false at the end or at an over-long line (bLong set).
    bool Next(std::string_view& line, bool& bLong) {
        bLong = false;
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos)
            end = m_text.size();
        line = std::string_view(m_text).substr(m_pos, end - m_pos);
        // After a last line without a line end this stands one past the text's size, which the
        // check at the top takes as the end.
        m_pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        // Measured after the trailing blanks are cut: 1023 characters pass, 1024 do not.
        if (line.size() >= CExamPictures::kMaxLine) {
            bLong = true;
            return false;
        }
        return true;
    }

private:
    std::string m_text;
    std::size_t m_pos = 0;
};

// "<key>=<number>" with the number 0..max; false otherwise.
bool ReadKeyNumber(std::string_view line, std::string_view key, int max, int& out) {
    if (line.substr(0, key.size()) != key)
        return false;
    const std::string_view digits = line.substr(key.size());
    // The digits must fill the rest of the line: "FrameAmount=12" gives 12, while "12x", " 12" or
    // nothing fail. from_chars takes a minus sign, hence the test for 0. Use out only after true,
    // since a number beyond max has already been written to it.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && end == digits.data() + digits.size() && out >= 0 && out <= max;
}

} // namespace

bool CExamPictures::IsKnownSection(std::string_view section) {
    return std::find(kExamSections.begin(), kExamSections.end(), section) != kExamSections.end();
}

// "Data2\Educate\Finish.bmp" becomes folder "Data2/Educate" and name "Finish.bmp"; without a data
// set entry the picture is called "Data2/Educate:Finish.bmp:0".
std::optional<CMyPicture> CExamPictures::PictureOfPath(std::string_view path) {
    if (path.empty() || path.size() >= kMaxLine)
        return std::nullopt;
    std::string normal(path);
    std::replace(normal.begin(), normal.end(), '\\', '/');
    const std::size_t slash = normal.rfind('/');
    if (slash == std::string::npos || normal.front() == '/')
        return std::nullopt;
    std::size_t start = 0;
    // The bound includes the size itself, so a path that ends in a slash yields an empty last part
    // and is refused: for "Data2/" the second round starts at 6, the length.
    while (start <= normal.size()) {
        std::size_t end = normal.find('/', start);
        if (end == std::string::npos)
            end = normal.size();
        if (!IsPlainPathPart(std::string_view(normal).substr(start, end - start)))
            return std::nullopt;
        start = end + 1;
    }
    const std::string folder = normal.substr(0, slash);
    const std::string name = normal.substr(slash + 1);
    // The data set knows the picture's size when its file is there; without
    // it the picture still has its name, and the screen shows its
    // placeholder.
    if (IGameDataSet* pData = GameDataSetQuery())
        if (CAni* pAni = pData->GetDataAni(folder.c_str(), name.c_str()))
            if (const CMyPicture* pFrame = pAni->GetFrame(0))
                return *pFrame;
    // The size 0 by 0 marks a picture without a file; CExamWindow::PaintPicture tests for it and
    // lets its caller draw something else.
    return CMyPicture(folder + ":" + name + ":0", 0, 0);
}

bool CExamPictures::Load(const std::string& file) {
    Clear();
    std::string text;
    if (!plat::data::ReadDataFileBounded(file, kExamIndexMaxBytes, text)) {
        LogMsg("Exam pictures: %s not found", file.c_str());
        return false;
    }
    if (text.size() > kExamIndexMaxBytes) {
        LogMsg("Exam pictures: %s is larger than %zu bytes", file.c_str(), kExamIndexMaxBytes);
        return false;
    }
    CExamIndexLines lines(std::move(text));
    std::string_view line;
    bool bLong = false;
    auto tooLong = [&file] {
        LogMsg("Exam pictures: a line of %s is longer than %zu bytes", file.c_str(), kMaxLine - 1);
        return false;
    };
    // The loops below take their lines from the same reader, so a known section's lines are used
    // up before this one goes on. Lines of an unknown section do not start with '[' and fall
    // through here one by one.
    while (lines.Next(line, bLong)) {
        if (line.empty() || line.front() != '[')
            continue;
        const std::size_t close = line.find(']');
        if (close == std::string_view::npos) {
            const std::string strLine(line);
            LogMsg("Error Title line %s in %s", strLine.c_str(), file.c_str());
            return false;
        }
        const std::string_view title = line.substr(1, close - 1);
        if (title.size() > kExamSectionMax || !IsKnownSection(title))
            continue;
        // The copy gives the log calls a terminated string and the map its key.
        const std::string section(title);
        int nAmount = 0;
        // The amount must stand on the very next line; an empty line between is an error. bLong
        // then tells an over-long line from a missing or wrong one.
        if (!lines.Next(line, bLong) || !ReadKeyNumber(line, "FrameAmount=", kMaxFrames, nAmount)) {
            if (bLong)
                return tooLong();
            LogMsg("FrameAmount error in [%s] of %s", section.c_str(), file.c_str());
            return false;
        }
        // Makes the section if it is new, even for an amount of 0; a repeated section gets its
        // earlier frames back and adds to them.
        std::vector<SFrame>& frames = m_sections[section];
        for (int i = 0; i < nAmount; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "Frame%d=", i);
            const std::string_view keyView(key);
            // Frames must come in order from 0 without gaps, each with something after the equals
            // sign.
            if (!lines.Next(line, bLong) || line.substr(0, keyView.size()) != keyView ||
                line.size() == keyView.size()) {
                if (bLong)
                    return tooLong();
                LogMsg("Frame%d=%%s error in [%s] of %s", i, section.c_str(), file.c_str());
                return false;
            }
            // The value is one word, as the index's readers always took it.
            std::string_view value = line.substr(keyView.size());
            value = value.substr(0, value.find_first_of(" \t"));
            // Going on instead of leaving the loop still reads and checks the remaining frame
            // lines. With 40 frames kept and 40 more given, 24 are added and 16 dropped.
            if (static_cast<int>(frames.size()) >= kMaxFrames)
                continue;
            // A frame with a refused path is stored too, without a picture, so that the later
            // frames keep their numbers.
            SFrame frame{std::string(value), PictureOfPath(value)};
            if (!frame.picture)
                LogMsg("Exam pictures: refused the path %s in [%s] of %s", frame.strPath.c_str(),
                       section.c_str(), file.c_str());
            frames.push_back(std::move(frame));
        }
    }
    // The loop ends at the end of the text or at an over-long line, and bLong tells which.
    return bLong ? tooLong() : true;
}

const CExamPictures::SFrame* CExamPictures::Frame(std::string_view section, int frame) const {
    const auto it = m_sections.find(section);
    if (it == m_sections.end() || frame < 0 || frame >= static_cast<int>(it->second.size()))
        return nullptr;
    return &it->second[static_cast<std::size_t>(frame)];
}

// Counts frames with a refused path as well, so a count above 0 does not promise a picture.
int CExamPictures::GetFrameCount(std::string_view section) const {
    const auto it = m_sections.find(section);
    return it == m_sections.end() ? 0 : static_cast<int>(it->second.size());
}

const std::string* CExamPictures::GetFramePath(std::string_view section, int frame) const {
    const SFrame* p = Frame(section, frame);
    return p ? &p->strPath : nullptr;
}

const CMyPicture* CExamPictures::GetPicture(std::string_view section, int frame) const {
    const SFrame* p = Frame(section, frame);
    return p && p->picture ? &*p->picture : nullptr;
}

const CMyPicture* CExamPictures::GetDigit(bool bRed, int k) const {
    if (k < 0 || k > kColon)
        return nullptr;
    char section[48];
    if (k == kColon)
        std::snprintf(section, sizeof section, "Educate_%sNumberColon", bRed ? "Red" : "Green");
    else
        std::snprintf(section, sizeof section, "Educate_%sNumber%d", bRed ? "Red" : "Green", k);
    const int nCount = GetFrameCount(section);
    // With a single frame each digit, the colon too, takes frame 0; with four frames digit 7 takes
    // frame 3.
    return nCount > 0 ? GetPicture(section, k % nCount) : nullptr;
}
