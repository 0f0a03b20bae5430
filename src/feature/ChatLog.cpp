/*
 * Stores the words left for the hero and the dated chat records as fixed-size scrambled records,
 * and reads the leave words back into a bounded list in memory. SetCharacter has to come first,
 * because both names choose the folder and feed the scrambling. AppendLeaveWord adds one word to
 * the list and the file, and LoadLeaveWords rebuilds the list from the older and the current file.
 * Day records wait in a queue until FlushDayRecords or the destructor writes them. Both appending
 * paths go through CRecordAppender, which keeps the file length a multiple of the record size.
 */
#include "feature/ChatLog.h"

#include "feature/ChatText.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafePath.h"
#include "foundation/StorageFault.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "text/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files written with another value read back as scrambled text.
constexpr std::uint32_t kScrambleConstant = 0x6B8D2F31u;
// Year 4, month 2, day 2, hour 2 and minute 2 digits.
constexpr std::size_t kTimeDigits = 12;

// The length test comes first, so the loop can index both texts up to n. The casts matter because
// tolower is undefined for negative char values, which the bytes of double-byte names can be.
bool EqualNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The top folder as it exists in the working folder, whatever its letter
// case; "" when there is none.
std::string FindTopFolder() {
    // With an error code, a working folder that cannot be opened gives an empty walk and so ""
    // instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
        if (entry.is_directory(ec) && EqualNoCase(entry.path().filename().string(), "LOG"))
            return entry.path().filename().string();
    }
    return {};
}

// Clears the whole field first, so no old bytes reach the disk and the text always ends in a zero.
// At most size - 1 bytes are copied, 31 for a name, and the cut does not split a double-byte
// character.
void CopyField(char* out, std::size_t size, const std::string& text) {
    std::memset(out, 0, size);
    const std::size_t n = DbcsFitLength(text.c_str(), text.size(), size - 1);
    std::memcpy(out, text.data(), n);
}

// "YYYY-MM-DD-HH-MM" from the first twelve characters of the extra text;
// a shorter text is padded with '0' so every record ends the same way.
std::string TimeString(const std::string& extra) {
    // "202403151230" becomes "2024-03-15-12-30", and a bare "2024" becomes "2024-00-00-00-00".
    std::string digits = extra.substr(0, kTimeDigits);
    digits.resize(kTimeDigits, '0');
    return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2) + "-" +
           digits.substr(8, 2) + "-" + digits.substr(10, 2);
}

// Takes names such as "2024_3_15.log". Reading up to four characters of the ending, not three, is
// what refuses "1_2_3.logs". On false the numbers may already be partly filled in, so the caller
// must not use them.
bool ReadDayName(const std::string& name, int& a, int& b, int& c) {
    char tail[8] = {};
    if (std::sscanf(name.c_str(), "%d_%d_%d.%4s", &a, &b, &c, tail) != 4)
        return false;
    return EqualNoCase(tail, "log");
}

// A record file open for appending whole records: a record is on disk
// whole or not at all, so that every later one stays on the 544-byte grid.
// A tail off the grid (a write cut short before) is cut back when the file
// is opened, and a write that fails (a full disk) is cut back to where it
// began and reported as a storage fault.
class CRecordAppender {
public:
    explicit CRecordAppender(const std::string& path) : m_path(path) {
        // O_APPEND puts each write at the current end of the file, so after a cut the next record
        // starts at the right place without a seek.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) {
            Fail(errno);
            return;
        }
        // A file of 1700 bytes holds three whole records: 1700 % 544 is 68, so m_nEnd becomes 1632
        // and the last 68 bytes are cut off.
        m_nEnd = static_cast<off_t>(st.st_size - st.st_size % CHATLOG_RECORD_SIZE);
        if (m_nEnd != st.st_size) {
            LogMsg("Chat log: %s ends in %lld bytes of a record cut short; they are dropped",
                   path.c_str(), static_cast<long long>(st.st_size - m_nEnd));
            if (::ftruncate(m_fd, m_nEnd) != 0)
                Fail(errno);
        }
    }
    // Closing can still bring up a late write error, so its result is reported too.
    ~CRecordAppender() {
        if (m_fd >= 0 && ::close(m_fd) != 0)
            ReportStorageFault(m_path.c_str(), errno);
    }
    CRecordAppender(const CRecordAppender&) = delete;
    CRecordAppender& operator=(const CRecordAppender&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // False (the file as it was before the record) when it could not be
    // written whole; the file is closed then.
    bool Append(const SChatLogRecord& record) {
        if (m_fd < 0)
            return false;
        const char* p = reinterpret_cast<const char*>(&record);
        std::size_t nLeft = sizeof record;
        while (nLeft > 0) {
            // A write may take only part of the record; p and nLeft then move on and the loop
            // writes the rest. An interrupted call is simply repeated.
            const ssize_t n = ::write(m_fd, p, nLeft);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // The error number is saved before ftruncate and LogMsg can overwrite errno. A
                // write of 0 bytes counts as a full disk, so the loop cannot spin forever.
                const int nError = n < 0 ? errno : ENOSPC;
                // What was written of it goes: the next record starts on the grid.
                if (::ftruncate(m_fd, m_nEnd) != 0)
                    LogMsg("Chat log: %s could not be cut back to its last whole record (%s)",
                           m_path.c_str(), std::strerror(errno));
                Fail(nError);
                return false;
            }
            p += n;
            nLeft -= static_cast<std::size_t>(n);
        }
        // Moves only after the whole record is out, so m_nEnd is the place a failed write is cut
        // back to.
        m_nEnd += static_cast<off_t>(sizeof record);
        return true;
    }

private:
    // Setting m_fd to -1 makes later Append calls return false and keeps the destructor from
    // closing the descriptor again.
    void Fail(int nError) {
        ReportStorageFault(m_path.c_str(), nError);
        ::close(m_fd);
        m_fd = -1;
    }

    std::string m_path;
    int m_fd = -1;
    off_t m_nEnd = 0;
};

} // namespace

CChatLog::CChatLog() = default;

// Day records still queued are written here at the latest, while the names they need still exist.
CChatLog::~CChatLog() {
    FlushDayRecords();
}

// The hero's name is cut to 31 bytes before the hash and the scrambling use it, so both see the
// same form. Queued day records take the names in force when they are flushed, not when they were
// queued.
void CChatLog::SetCharacter(const char* pszServer, const char* pszHero) {
    m_strServer = pszServer != nullptr ? pszServer : "";
    m_strHero = pszHero != nullptr ? pszHero : "";
    if (m_strHero.size() >= CHATLOG_NAME_SIZE)
        m_strHero.resize(DbcsFitLength(m_strHero.c_str(), m_strHero.size(), CHATLOG_NAME_SIZE - 1));
}

// Only builds the path; MakeFolders creates it. Both must put the parts together in the same way.
std::string CChatLog::GetFolder() const {
    const std::string top = FindTopFolder();
    if (top.empty())
        return {};
    const unsigned hash = static_cast<unsigned>(HashString33(m_strHero.c_str()));
    return top + "/" + SafePathComponent(m_strServer.c_str()) + "/" + std::to_string(hash) +
           "/CHAT";
}

void CChatLog::MakeFolders() const {
    const std::string top = FindTopFolder();
    if (top.empty())
        return;
    std::error_code ec;
    const std::string server = top + "/" + SafePathComponent(m_strServer.c_str());
    const std::string hero =
        server + "/" + std::to_string(static_cast<unsigned>(HashString33(m_strHero.c_str())));
    // create_directory makes one level at a time, so parents come before children. A folder that
    // already exists is no error, and a real failure shows up later when the file is opened.
    std::filesystem::create_directory(server, ec);
    std::filesystem::create_directory(hero, ec);
    std::filesystem::create_directory(hero + "/CHAT", ec);
}

// XORs each byte with a key made from its position and the two names, so running it twice gives
// the text back. The whole field is covered, zero padding included, which is why the end of a text
// is not visible on disk.
void CChatLog::Scramble(char (&text)[CHATLOG_TEXT_SIZE]) const {
    // A name of one byte has no period to walk, so it adds nothing; longer
    // names keep the formula, so files written before stay readable.
    const std::size_t n = m_strHero.size();
    const std::size_t s = m_strServer.size();
    for (std::size_t i = 0; i < CHATLOG_TEXT_SIZE; ++i) {
        // The index runs over n - 1 characters, so the last one is never used: a five-byte name
        // repeats its bytes 0 to 3. Changing this would make existing files unreadable.
        const unsigned nameTerm = n >= 2 ? static_cast<unsigned char>(m_strHero[i % (n - 1)]) : 0;
        const unsigned serverTerm =
            s >= 2 ? static_cast<unsigned char>(m_strServer[i % (s - 1)]) : 0;
        const unsigned constTerm = kScrambleConstant / static_cast<std::uint32_t>(i + 1);
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^
                                    ((nameTerm + serverTerm + constTerm) & 0xffu));
    }
}

// Takes the record in plain form; scrambling belongs to the copies on disk.
void CChatLog::KeepLeaveWord(const SChatLogRecord& record) {
    m_leaveWords.push_back(record);
    while (m_leaveWords.size() > CHATLOG_LEAVE_WORD_CAP)
        m_leaveWords.pop_front();
}

void CChatLog::AppendLeaveWord(CChatLine* pLine) {
    if (pLine == nullptr)
        return;
    MakeFolders();
    const std::string folder = GetFolder();
    if (folder.empty())
        return;
    const std::string path = folder + "/" + CHATLOG_LEAVE_WORD_FILE;
    std::error_code ec;
    // A missing file sets ec, so the first word skips the move. A file of 544000 bytes holds 1000
    // records and is moved aside.
    const std::uintmax_t nBytes = std::filesystem::file_size(path, ec);
    if (!ec && nBytes / CHATLOG_RECORD_SIZE >= CHATLOG_LEAVE_WORD_CAP) {
        // A full file becomes the older one; the words before it go.
        std::filesystem::rename(path, folder + "/" + CHATLOG_LEAVE_WORD_OLD_FILE, ec);
        if (ec) {
            LogMsg("Leave words: %s could not be moved aside (%s); nothing more is written",
                   path.c_str(), ec.message().c_str());
            return;
        }
    }
    CRecordAppender file(path);
    if (!file.IsOpen())
        return;
    SChatLogRecord record{};
    CopyField(record.szName, sizeof record.szName, pLine->m_strSpeaker);
    const std::string when = TimeString(pLine->m_strExtra.substr(0, 63));
    pLine->m_strExtra.clear();
    // The 511 usable bytes hold the text and then the 16-byte time, so a text of up to 495 bytes
    // keeps its time whole.
    CopyField(record.szText, sizeof record.szText, pLine->GetText() + when);
    // Must run before Scramble, which changes the record in place; the list keeps the readable
    // copy.
    KeepLeaveWord(record);
    PostCmdToMainWnd(UICMD_LEAVE_WORDS_CHANGED, 0);
    Scramble(record.szText);
    file.Append(record);
    PostCmdToMainWnd(UICMD_LEAVE_WORDS_CHANGED, 0);
}

// Returns how many records the file holds, not how many were read, so LoadLeaveWords can tell when
// a file has outgrown the bound.
std::size_t CChatLog::ReadLeaveWordTail(const std::string& path, std::size_t nWant) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    std::error_code ec;
    const std::uintmax_t nBytes = std::filesystem::file_size(path, ec);
    // Whole records only: a shorter tail is left.
    const std::size_t nHeld = ec ? 0 : static_cast<std::size_t>(nBytes / CHATLOG_RECORD_SIZE);
    // With 1200 records held and 1000 wanted, the first 200 are skipped by seeking to byte 108800.
    // If the seek fails, nWant becomes 0 and nothing is read.
    const std::size_t nSkip = nHeld > nWant ? nHeld - nWant : 0;
    if (nSkip > 0 &&
        std::fseek(file, static_cast<long>(nSkip * CHATLOG_RECORD_SIZE), SEEK_SET) != 0)
        nWant = 0;
    SChatLogRecord record{};
    for (std::size_t i = nSkip;
         i < nHeld && nWant > 0 && std::fread(&record, sizeof record, 1, file) == 1; ++i) {
        Scramble(record.szText);
        // Bytes from disk need not contain a zero, so both fields are closed by force before
        // anyone reads them as strings.
        record.szName[CHATLOG_NAME_SIZE - 1] = '\0';
        record.szText[CHATLOG_TEXT_SIZE - 1] = '\0';
        KeepLeaveWord(record);
    }
    std::fclose(file);
    return nHeld;
}

void CChatLog::RewriteLeaveWords(const std::string& folder) {
    const std::string path = folder + "/" + CHATLOG_LEAVE_WORD_FILE;
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    bool bWritten = file != nullptr;
    // The loop works on copies, so scrambling leaves the list readable.
    for (SChatLogRecord record : m_leaveWords) {
        if (!bWritten)
            break;
        Scramble(record.szText);
        bWritten = std::fwrite(&record, sizeof record, 1, file) == 1;
    }
    // Buffered bytes may reach the disk only at fclose, so its failure counts as a failed write
    // and the temporary file is thrown away.
    if (file != nullptr && std::fclose(file) != 0)
        bWritten = false;
    std::error_code ec;
    if (bWritten)
        std::filesystem::rename(temp, path, ec);
    if (!bWritten || ec) {
        std::filesystem::remove(temp, ec);
        LogMsg("Leave words: %s could not be rewritten; the files stay as they were", path.c_str());
        return;
    }
    // Removed only once the new file is in place; until then it may hold words that no other file
    // has.
    std::filesystem::remove(folder + "/" + CHATLOG_LEAVE_WORD_OLD_FILE, ec);
    LogMsg("Leave words: %s held more than %u words; the newest %u are kept", path.c_str(),
           static_cast<unsigned>(CHATLOG_LEAVE_WORD_CAP),
           static_cast<unsigned>(m_leaveWords.size()));
}

void CChatLog::LoadLeaveWords() {
    m_leaveWords.clear();
    const std::string folder = GetFolder();
    if (folder.empty())
        return;
    const std::string path = folder + "/" + CHATLOG_LEAVE_WORD_FILE;
    if (!std::filesystem::exists(path))
        return;
    // The older file first, so that the newest words are the ones kept.
    const std::size_t nOld =
        ReadLeaveWordTail(folder + "/" + CHATLOG_LEAVE_WORD_OLD_FILE, CHATLOG_LEAVE_WORD_CAP);
    // With 1000 older and 300 newer words, these 300 push out the oldest 300, leaving 700 and 300
    // in order of arrival.
    const std::size_t nNew = ReadLeaveWordTail(path, CHATLOG_LEAVE_WORD_CAP);
    // Files grown past the bound (by an older client) shrink to it once.
    if (nOld > CHATLOG_LEAVE_WORD_CAP || nNew > CHATLOG_LEAVE_WORD_CAP)
        RewriteLeaveWords(folder);
    PostCmdToMainWnd(UICMD_LEAVE_WORDS_CHANGED, 0);
}

void CChatLog::ScanDayFiles() {
    m_vecDayFiles.clear();
    const std::string folder = GetFolder();
    if (folder.empty())
        return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        SChatDayFile day;
        day.strName = entry.path().filename().string();
        if (ReadDayName(day.strName, day.nFirst, day.nSecond, day.nThird))
            m_vecDayFiles.push_back(std::move(day));
    }
    // Directory order is unspecified, so the list is sorted, comparing the names as text and not
    // the three numbers.
    std::sort(m_vecDayFiles.begin(), m_vecDayFiles.end(),
              [](const SChatDayFile& a, const SChatDayFile& b) { return a.strName < b.strName; });
}

void CChatLog::FlushDayRecords() {
    std::vector<SChatDayRecord> records;
    // The queue is emptied before any return, so with logging switched off the waiting records are
    // discarded, and records left after a failure are not tried again.
    records.swap(m_vecDayRecords);
    if (!m_bLogging || records.empty())
        return;
    std::unique_ptr<CRecordAppender> file;
    std::string open;
    for (SChatDayRecord& day : records) {
        MakeFolders();
        const std::string folder = GetFolder();
        if (folder.empty())
            break;
        const std::string path = folder + "/" + std::to_string(day.nFirst) + "_" +
                                 std::to_string(day.nSecond) + "_" + std::to_string(day.nThird) +
                                 ".log";
        // Neighbouring records of the same day share one open file. reset closes the previous file
        // before the next is opened.
        if (path != open) {
            file.reset();
            file = std::make_unique<CRecordAppender>(path);
            open = path;
            if (!file->IsOpen())
                break;
        }
        SChatLogRecord record = day.record;
        Scramble(record.szText);
        if (!file->Append(record))
            break;
    }
}
