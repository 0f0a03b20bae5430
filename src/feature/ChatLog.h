#pragma once
// The words other players leave for the hero, kept per character on disk,
// and the writer of dated chat files.
//
// The character's folder is "<Log>/<server>/<hash>/CHAT": the top folder as
// it exists (its letter case as found; nothing is written without it), the
// server's name reduced to one safe path component and the hash of the
// hero's name as an unsigned number; the hero's name itself is never part
// of a path. The files hold 544-byte records: the speaker's name (32 bytes,
// plain) and the text (512 bytes, scrambled with the hero's and the
// server's names). A record is written whole or not at all: a write that
// fails (a full disk) is cut back and reported as a storage fault, and a
// tail cut short before is dropped before the next record, so that every
// record stays on the grid; reading takes the whole records and leaves a
// shorter tail.
//
// The leave words are bounded: the list keeps the newest
// CHATLOG_LEAVE_WORD_CAP, and a file that holds that many is moved aside to
// the one older file (replacing it) before the next is written, so the two
// files hold at most twice the bound however many words arrive.
//
// User-interface thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CChatLine;

constexpr std::size_t CHATLOG_NAME_SIZE = 32;
constexpr std::size_t CHATLOG_TEXT_SIZE = 512;
constexpr std::size_t CHATLOG_RECORD_SIZE = CHATLOG_NAME_SIZE + CHATLOG_TEXT_SIZE;
constexpr const char* CHATLOG_LEAVE_WORD_FILE = "leavewordsystem.log";
constexpr const char* CHATLOG_LEAVE_WORD_OLD_FILE = "leavewordsystem.old";
constexpr std::size_t CHATLOG_LEAVE_WORD_CAP = 1000;

struct SChatLogRecord {
    char szName[CHATLOG_NAME_SIZE];
    char szText[CHATLOG_TEXT_SIZE];
};
static_assert(sizeof(SChatLogRecord) == CHATLOG_RECORD_SIZE);

struct SChatDayFile {
    int nFirst = 0;
    int nSecond = 0;
    int nThird = 0;
    std::string strName;
};

struct SChatDayRecord {
    int nFirst = 0;
    int nSecond = 0;
    int nThird = 0;
    SChatLogRecord record{};
};

class CChatLog {
public:
    CChatLog();
    ~CChatLog();
    CChatLog(const CChatLog&) = delete;
    CChatLog& operator=(const CChatLog&) = delete;

    // Whose files these are: set when the hero's own information arrives.
    void SetCharacter(const char* pszServer, const char* pszHero);
    // The character's folder ("" before SetCharacter or without a top
    // folder).
    std::string GetFolder() const;

    // Appends a leave word (the line's text and its sending time, from the
    // first twelve digits of its extra text, which is emptied) to the file
    // and the list. Null: nothing.
    void AppendLeaveWord(CChatLine* pLine);
    void LoadLeaveWords();
    void ScanDayFiles();
    void FlushDayRecords();
    void MakeFolders() const;

    // Scrambles (and unscrambles) a text field with the character's names.
    void Scramble(char (&text)[CHATLOG_TEXT_SIZE]) const;

    const std::deque<SChatLogRecord>& GetLeaveWords() const { return m_leaveWords; }
    const std::vector<SChatDayFile>& GetDayFiles() const { return m_vecDayFiles; }
    void QueueDayRecord(const SChatDayRecord& record) { m_vecDayRecords.push_back(record); }
    // The per-character "LogRecord" switch: gates the dated files only.
    void SetLogging(bool bOn) { m_bLogging = bOn; }
    bool IsLogging() const { return m_bLogging; }

private:
    std::string m_strServer;
    std::string m_strHero;
    std::vector<SChatDayFile> m_vecDayFiles;
    // Keeps the newest words: the oldest goes first.
    void KeepLeaveWord(const SChatLogRecord& record);
    // Appends the last `nWant` whole records of a file, unscrambled; the
    // number of whole records the file holds.
    std::size_t ReadLeaveWordTail(const std::string& path, std::size_t nWant);
    // Writes the list over the leave-word file (through a temporary file) and
    // drops the older one.
    void RewriteLeaveWords(const std::string& folder);

    std::deque<SChatLogRecord> m_leaveWords;
    std::vector<SChatDayRecord> m_vecDayRecords;
    bool m_bLogging = true;
};
