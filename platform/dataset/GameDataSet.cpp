#include "dataset/GameDataSet.h"

#include "dataset/DataPath.h"
#include "trace/DebugOutput.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::size_t kMaxAniFileSize = 1u << 20;
constexpr std::size_t kMaxAniSections = 4096;
constexpr int kMaxAniFrames = 256;
constexpr int kMaxAniSide = 4096;
constexpr std::size_t kMaxWordLine = 256;
constexpr std::size_t kMaxWordFile = 1u << 20;
constexpr std::size_t kMaxWords = 65536;
constexpr std::size_t kMaxStrLine = 4096;
constexpr std::size_t kMaxStrFile = 4u << 20;
constexpr std::size_t kMaxStrs = 65536;
constexpr std::size_t kMaxMissingTexts = 4096;
// A file of bad lines names the first of them in the trace, then counts.
constexpr std::size_t kMaxTracedRefusals = 32;

// Hands each line of a text file to `visit` (line, number from 1), a
// trailing CR dropped, until `visit` returns false or the text ends.
template <class Visit> void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!visit(line, ++lineNo))
            return;
    }
}

void Trace(const char* what, const std::string& file, const std::string& reason) {
    char msg[600];
    std::snprintf(msg, sizeof msg, "dataset: %s %.400s: %.150s\n", what, file.c_str(),
                  reason.c_str());
    OutputDebugStringA(msg);
}

// What went wrong with the texts file is also told on stderr, once per
// load: the program shows every text by number then, and the person who
// started it sees why without the debug log.
void TellTextFileOnStderr(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "dataset: the text file %.400s %.300s\n", file.c_str(), what.c_str());
    std::fflush(stderr);
}

std::string FoldCase(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The folded name in the caller's buffer, or in `spill` when it does not fit:
// the pictures are looked up every frame, and their names are short.
template <std::size_t N>
std::string_view FoldCase(const char* psz, char (&buffer)[N], std::string& spill) {
    const std::size_t n = std::strlen(psz);
    char* out = buffer;
    if (n > N) {
        spill.resize(n);
        out = spill.data();
    }
    for (std::size_t i = 0; i < n; ++i) {
        const char c = psz[i];
        out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return {out, n};
}

// Picture sets by folded file name and section; looked up by views of both.
// Hashed: the pictures are looked up many times a frame, and their file
// names share long beginnings that an ordered search compares again and
// again.
struct AniKeyHash {
    using is_transparent = void;
    template <class A> std::size_t operator()(const A& a) const {
        const std::hash<std::string_view> hash;
        return hash(std::string_view(a.first)) * 31 + hash(std::string_view(a.second));
    }
};
struct AniKeyEqual {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return std::string_view(a.first) == std::string_view(b.first) &&
               std::string_view(a.second) == std::string_view(b.second);
    }
};
using AniKeyView = std::pair<std::string_view, std::string_view>;

using AniSections = std::map<std::string, std::vector<CMySize>>;

// Parses a picture index file; on failure `error` names the line.
bool ParseAniFile(std::string_view text, AniSections& out, std::string& error) {
    std::string section;
    bool inSection = false;
    bool ok = true;
    ForEachLine(text, [&](std::string_view line, int lineNo) {
        auto fail = [&](const char* reason) {
            error = "line " + std::to_string(lineNo) + ": " + reason;
            ok = false;
            return false;
        };
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line[0] == ';')
            return true;
        if (line[0] == '[') {
            if (line.size() < 3 || line.back() != ']')
                return fail("bad section line");
            section = std::string(line.substr(1, line.size() - 2));
            if (out.count(section))
                return fail("section given twice");
            if (out.size() >= kMaxAniSections)
                return fail("too many sections");
            out[section];
            inSection = true;
            return true;
        }
        if (!inSection)
            return fail("frame outside a section");
        if (line.substr(0, 5) != "Frame")
            return fail("unknown key");
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return fail("no '='");
        int index = -1, w = -1, h = -1;
        auto num = [](std::string_view t, int& v, int hi) {
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            return ec == std::errc() && p == t.data() + t.size() && v >= 0 && v <= hi;
        };
        std::string_view value = line.substr(eq + 1);
        std::size_t comma = value.find(',');
        if (!num(line.substr(5, eq - 5), index, kMaxAniFrames - 1) ||
            comma == std::string_view::npos || !num(value.substr(0, comma), w, kMaxAniSide) ||
            !num(value.substr(comma + 1), h, kMaxAniSide))
            return fail("bad frame");
        auto& frames = out[section];
        if (index != static_cast<int>(frames.size()))
            return fail("frames must be numbered from 0 without gaps");
        frames.push_back({w, h});
        return true;
    });
    return ok;
}

class CGameDataSet final : public IGameDataSet {
public:
    const char* GetStr(std::uint32_t id) override {
        std::lock_guard lock(m_mutex);
        auto it = m_texts.find(id);
        if (it != m_texts.end())
            return it->second.c_str();
        // A text the data lacks still tells which one it was. The stand-ins
        // stay for the whole run (callers keep the pointer), so ids from a
        // server cannot grow them past a bound.
        auto missing = m_missing.find(id);
        if (missing != m_missing.end())
            return missing->second.c_str();
        if (m_missing.size() >= kMaxMissingTexts)
            return "text ?";
        // Once a texts file was asked for (loaded, refused or missing), a
        // text it lacks is a gap in the shipped data: said once per id, so
        // a run shows every gap it met.
        if (m_bFileAsked)
            Trace("no text", std::to_string(id), "the texts file has none");
        return m_missing.emplace(id, "text " + std::to_string(id)).first->second.c_str();
    }
    const char* GetLanguageName() override {
        std::lock_guard lock(m_mutex);
        return m_language.c_str();
    }
    void SetStr(std::uint32_t id, const std::string& text) override {
        std::lock_guard lock(m_mutex);
        m_texts[id] = text; // std::map keeps earlier c_str() pointers of other ids valid
    }
    void SetLanguageName(const std::string& name) override {
        std::lock_guard lock(m_mutex);
        m_language = name;
    }
    void SetSetting(int nOperation, std::uint32_t dwValue) override {
        std::lock_guard lock(m_mutex);
        m_settings[nOperation] = dwValue;
    }
    std::uint32_t GetSetting(int nOperation) override {
        std::lock_guard lock(m_mutex);
        auto it = m_settings.find(nOperation);
        return it == m_settings.end() ? 0 : it->second;
    }
    CAni* GetDataAni(const char* pszFile, const char* pszSection, int bLoad, DWORD) override {
        if (!pszFile || !pszSection)
            return nullptr;
        char buffer[128];
        std::string spill;
        const std::string_view file = FoldCase(pszFile, buffer, spill);
        bool read = false;
        {
            std::lock_guard lock(m_mutex);
            if (CAni* ani = FindAni(file, pszSection))
                return ani;
            if (!bLoad)
                return nullptr;
            read = m_readFiles.count(file) != 0;
        }
        if (!read) {
            LoadAniFile(pszFile);
            std::lock_guard lock(m_mutex);
            if (CAni* ani = FindAni(file, pszSection))
                return ani;
        }
        return FindPictureFiles(file, pszFile, pszSection);
    }
    void SetAni(const std::string& file, const std::string& section,
                const std::vector<CMySize>& frames) override {
        std::lock_guard lock(m_mutex);
        PutAni(file, section, frames);
    }
    bool LoadAniFile(const std::string& file) override {
        const std::string key = FoldCase(file);
        {
            std::lock_guard lock(m_mutex);
            m_readFiles.insert(key); // a missing or refused file is not read again each frame
        }
        std::string text;
        if (!plat::data::ReadDataFileBounded(file, kMaxAniFileSize, text)) {
            Trace("picture index not found:", file, "no such file");
            return false;
        }
        AniSections sections;
        std::string error;
        if (text.size() > kMaxAniFileSize)
            error = "larger than 1 MiB";
        else
            ParseAniFile(text, sections, error);
        if (!error.empty()) {
            Trace("refused picture index", file, error);
            return false;
        }
        std::lock_guard lock(m_mutex);
        for (const auto& [section, frames] : sections)
            if (!FindAni(key, section))
                PutAni(file, section, frames);
        return true;
    }
    std::vector<std::string> GetForbiddenWords() override {
        std::lock_guard lock(m_mutex);
        return m_words;
    }
    void SetForbiddenWords(const std::vector<std::string>& words) override {
        std::vector<std::string> kept;
        for (const auto& w : words)
            if (!w.empty())
                kept.push_back(w);
        std::lock_guard lock(m_mutex);
        m_words = std::move(kept);
    }
    bool LoadForbiddenWords(const std::string& file) override {
        std::string text;
        if (!plat::data::ReadDataFileBounded(file, kMaxWordFile, text)) {
            Trace("word list not found:", file, "no such file");
            return false;
        }
        std::vector<std::string> words;
        std::string error;
        if (text.size() > kMaxWordFile)
            error = "larger than 1 MiB";
        if (error.empty()) {
            ForEachLine(text, [&](std::string_view line, int lineNo) {
                if (line.size() > kMaxWordLine)
                    error = "line " + std::to_string(lineNo) + " longer than 256 bytes";
                else if (!line.empty() && words.size() >= kMaxWords)
                    error = "more than 65536 words";
                else if (!line.empty())
                    words.emplace_back(line);
                return error.empty();
            });
        }
        if (!error.empty()) {
            Trace("refused word list", file, error);
            return false;
        }
        std::lock_guard lock(m_mutex);
        m_words = std::move(words);
        return true;
    }
    bool LoadStrFile(const std::string& file) override {
        {
            // From now on a text the data lack is a gap to tell, whether
            // the file loads or not: the texts are the shipped data's.
            std::lock_guard lock(m_mutex);
            m_bFileAsked = true;
        }
        std::string text;
        if (!plat::data::ReadDataFileBounded(file, kMaxStrFile, text)) {
            Trace("text file not found:", file, "no such file");
            TellTextFileOnStderr(file, "cannot be read; every text shows as \"text <id>\"");
            return false;
        }
        if (text.size() > kMaxStrFile) {
            Trace("refused text file", file, "larger than 4 MiB");
            TellTextFileOnStderr(file, "is larger than 4 MiB and is not read; every text shows "
                                       "as \"text <id>\"");
            return false;
        }
        std::map<std::uint32_t, std::string> texts;
        // One bad line is refused alone: the other texts still show.
        std::size_t nRefused = 0;
        std::string firstRefused;
        auto refuse = [&](int lineNo, const char* why) {
            const std::string where = "line " + std::to_string(lineNo) + ": " + why;
            if (nRefused++ == 0)
                firstRefused = where;
            if (nRefused <= kMaxTracedRefusals)
                Trace("refused a line of the text file", file, where);
        };
        ForEachLine(text, [&](std::string_view line, int lineNo) {
            if (line.size() > kMaxStrLine) {
                refuse(lineNo, "longer than 4096 bytes");
                return true;
            }
            if (line.empty() || line.front() == ';')
                return true;
            const std::size_t eq = line.find('=');
            std::uint32_t id = 0;
            const char* idEnd = line.data() + (eq == std::string_view::npos ? 0 : eq);
            const auto [ptr, ec] = std::from_chars(line.data(), idEnd, id);
            if (eq == std::string_view::npos || eq == 0 || ec != std::errc() || ptr != idEnd) {
                refuse(lineNo, "not <id>=<text>");
                return true;
            }
            if (texts.size() >= kMaxStrs && !texts.count(id)) {
                refuse(lineNo, "more than 65536 texts; the rest of the file is left out");
                return false;
            }
            texts[id] = std::string(line.substr(eq + 1));
            return true;
        });
        if (nRefused > kMaxTracedRefusals)
            Trace("refused more lines of the text file", file,
                  std::to_string(nRefused - kMaxTracedRefusals) + " more lines not shown");
        if (nRefused > 0)
            TellTextFileOnStderr(file, std::to_string(nRefused) + " line(s) refused, the first " +
                                           firstRefused + "; their texts show as \"text <id>\"");
        std::lock_guard lock(m_mutex);
        for (auto& [id, t] : texts)
            m_texts[id] = std::move(t);
        return true;
    }
    void Clear() override {
        std::lock_guard lock(m_mutex);
        m_words.clear();
        m_texts.clear();
        m_bFileAsked = false;
        m_language = "English";
        m_anis.clear();
        m_readFiles.clear();
        m_settings.clear();
        m_noPictures.clear();
    }

private:
    // A set no index names may still have picture files (plat::data::
    // PictureFile): its frames are the files 0, 1, ... that exist, each at
    // its picture's size. A set without files is looked for once.
    CAni* FindPictureFiles(std::string_view foldedFile, const char* pszFile,
                           const char* pszSection) {
        {
            std::lock_guard lock(m_mutex);
            if (m_noPictures.count(AniKeyView{foldedFile, pszSection}))
                return nullptr;
        }
        const std::pair<std::string, std::string> key{std::string(foldedFile), pszSection};
        std::vector<CMySize> frames;
        for (int i = 0; i < kMaxAniFrames; ++i) {
            const std::string path = plat::data::PictureFile(pszFile, pszSection, i);
            CMySize size{};
            if (path.empty())
                break;
            if (!plat::data::ReadPngSize(path, size.cx, size.cy)) {
                // Told once: a set without pictures is not looked for again.
                Trace("refused picture", path, "no PNG of 1 to 4096 pixels a side");
                break;
            }
            frames.push_back(size);
        }
        std::lock_guard lock(m_mutex);
        if (frames.empty()) {
            if (m_noPictures.size() < kMaxAniSections * 4)
                m_noPictures.insert(key);
            return nullptr;
        }
        PutAni(pszFile, pszSection, frames);
        return FindAni(key.first, key.second);
    }

    // Under m_mutex.
    CAni* FindAni(std::string_view foldedFile, std::string_view section) {
        auto it = m_anis.find(AniKeyView{foldedFile, section});
        return it == m_anis.end() ? nullptr : it->second.get();
    }
    void PutAni(const std::string& file, const std::string& section,
                const std::vector<CMySize>& sizes) {
        std::vector<CMyPicture> frames;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            frames.emplace_back(file + ":" + section + ":" + std::to_string(i), sizes[i].cx,
                                sizes[i].cy);
        auto& slot = m_anis[{FoldCase(file), section}];
        if (slot)
            *slot = CAni(std::move(frames)); // callers may hold the set: keep its address
        else
            slot = std::make_unique<CAni>(std::move(frames));
    }

    std::unordered_map<std::pair<std::string, std::string>, std::unique_ptr<CAni>, AniKeyHash,
                       AniKeyEqual>
        m_anis;
    std::set<std::string, std::less<>> m_readFiles;
    std::unordered_set<std::pair<std::string, std::string>, AniKeyHash, AniKeyEqual> m_noPictures;
    std::vector<std::string> m_words;
    std::mutex m_mutex;
    std::map<std::uint32_t, std::string> m_texts;
    std::map<std::uint32_t, std::string> m_missing;
    bool m_bFileAsked = false;
    std::string m_language = "English";
    std::map<int, std::uint32_t> m_settings;
};

std::unique_ptr<CGameDataSet> g_dataSet; // made and destroyed under g_createMutex
std::mutex g_createMutex;
// The same object for the callers: roles ask for it many times a frame, so
// once it exists they get it without the lock.
std::atomic<CGameDataSet*> g_current{nullptr};

} // namespace

IGameDataSet* GameDataSetQuery() {
    if (CGameDataSet* current = g_current.load(std::memory_order_acquire))
        return current;
    std::lock_guard lock(g_createMutex);
    if (!g_dataSet) {
        g_dataSet = std::make_unique<CGameDataSet>();
        g_current.store(g_dataSet.get(), std::memory_order_release);
    }
    return g_dataSet.get();
}

void GameDataSetDestroy() {
    std::lock_guard lock(g_createMutex);
    g_current.store(nullptr, std::memory_order_release);
    g_dataSet.reset();
}
