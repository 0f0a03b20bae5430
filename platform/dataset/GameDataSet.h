#pragma once
// The data set of texts (by id) and pictures (by section name) in the user's
// language. Texts are game text: bytes in the program's double-byte code page.
// Tests fill the tables; the program may load them from small files of ours.
#include "gfx/MyPicture.h"
#include "time/TimeSource.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture set: the frames of one section of a picture index file. The frames
// are named "<file>:<section>:<frame>" in the drawing journal.
class CAni {
public:
    explicit CAni(std::vector<CMyPicture> frames) : m_frames(std::move(frames)) {}
    int GetFrameAmount() const { return static_cast<int>(m_frames.size()); }
    // The frame with that number; null outside 0 .. amount - 1.
    CMyPicture* GetFrame(int index) {
        return index >= 0 && index < GetFrameAmount() ? &m_frames[static_cast<std::size_t>(index)]
                                                      : nullptr;
    }
    // The frame's size; false (size untouched) outside the frames.
    bool GetSize(int index, CMySize& size) {
        CMyPicture* p = GetFrame(index);
        if (p)
            size = p->GetSize();
        return p != nullptr;
    }

private:
    std::vector<CMyPicture> m_frames;
};

class IGameDataSet {
public:
    virtual ~IGameDataSet() = default;
    // The text with this id; an unknown id gives "text <id>" (never null).
    // Once a texts file was asked for (LoadStrFile, whatever its outcome),
    // the first ask for an id the data lack writes a trace line
    // ("dataset: no text <id>: ...").
    virtual const char* GetStr(std::uint32_t id) = 0;
    // The language name of the data set (for example "English").
    virtual const char* GetLanguageName() = 0;

    // The picture set of a section of a picture index file (file names are
    // matched without letter case), or null. With bLoad nonzero an index file
    // not read yet is read now (see LoadAniFile); with 0 only sets already
    // known are answered. dwLife, how long an unused set may stay loaded, is
    // accepted for the callers: sets here stay until Clear. The set's address
    // stays valid until Clear; its frames until SetAni replaces the set.
    virtual CAni* GetDataAni(const char* pszFile, const char* pszSection, int bLoad = 1,
                             DWORD dwLife = 30000) = 0;
    // The forbidden words of the chat filter, game text, in list order.
    virtual std::vector<std::string> GetForbiddenWords() = 0;
    // A numbered setting of the data set (operation 28: how long, in ms, an
    // unused picture may stay loaded while a battle is shown); 0 when unset.
    virtual void SetSetting(int nOperation, std::uint32_t dwValue) = 0;
    virtual std::uint32_t GetSetting(int nOperation) = 0;

    // Filling, for tests and for loading our own files.
    virtual void SetStr(std::uint32_t id, const std::string& text) = 0;
    // Reads texts by id from a file of ours, game text bytes:
    //   ; comment
    //   <id>=<text>
    // The text is the rest of the line as it stands (a trailing CR dropped);
    // ids are decimal, 0 .. 4294967295. At most 4096 bytes a line, 65536
    // texts and 4 MiB. A malformed or over-long line is refused alone with a
    // trace line naming its number, and the other lines are kept; past
    // 65536 texts the rest of the file is left out. False, the texts staying
    // as they were, when the file is missing or larger than 4 MiB. A missing
    // or oversized file, or one with refused lines, is also told once on
    // stderr.
    virtual bool LoadStrFile(const std::string& file) = 0;
    virtual void SetLanguageName(const std::string& name) = 0;
    // Makes a picture set of frames of the given sizes.
    virtual void SetAni(const std::string& file, const std::string& section,
                        const std::vector<CMySize>& frames) = 0;
    // Reads a picture index file of ours:
    //   ; comment
    //   [section]
    //   Frame0=<width>,<height>
    //   Frame1=<width>,<height>
    // Frames are numbered from 0 without gaps (at most 256, sizes 0..4096);
    // at most 4096 sections and 1 MiB. A malformed file is refused whole with a
    // trace line naming the line; false then, and nothing of it is kept.
    virtual bool LoadAniFile(const std::string& file) = 0;
    // Replaces the forbidden-word list (empty words are left out).
    virtual void SetForbiddenWords(const std::vector<std::string>& words) = 0;
    // Reads the list from a file of ours: one word per line (blank lines
    // skipped), at most 256 bytes a line, 65536 words and 1 MiB. A file that
    // breaks a bound is refused whole with a trace line; false then and the
    // list stays as it was.
    virtual bool LoadForbiddenWords(const std::string& file) = 0;
    virtual void Clear() = 0;
};

// The process's one data set, created on first use.
IGameDataSet* GameDataSetQuery();
void GameDataSetDestroy();
