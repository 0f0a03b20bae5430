/*
 * Checks how leave words and day records get to disk and back. Words enter through the message
 * list or straight through the log, are written as fixed-size records with a scrambled text, and
 * are read again by a fresh log object with the same server and hero. That pair decides both the
 * folder and the key, so SetCharacter has to come before reading or writing. Further tests cover
 * the bounds on memory and files, torn tails, and a disk that fills up in the middle of a record.
 */
#include "feature/ChatLog.h"
#include "feature/ChatMsgList.h"

#include "foundation/BaseFunc.h"
#include "foundation/StorageFault.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A plain function, because the name source is set as a function pointer. It makes "Hero" the
// player's own name.
const char* LogHeroName() {
    return "Hero";
}

// The top "Log" folder in the test's scratch folder, removed afterwards.
class ChatLogFiles : public ::testing::Test {
protected:
    // The top folder has to exist beforehand, as the log does not create it. The path is relative,
    // so everything lands under the working directory.
    void SetUp() override {
        std::filesystem::create_directory("Log");
        SetChatHeroNameSource(&LogHeroName);
    }
    // The name source is shared state and is taken back. The error_code form of remove_all keeps a
    // failed removal from throwing out of the teardown.
    void TearDown() override {
        SetChatHeroNameSource(nullptr);
        std::error_code ec;
        std::filesystem::remove_all("Log", ec);
    }
    // Builds the expected path on its own: the server name as it stands, then the hash of the
    // hero's name as an unsigned decimal number, then CHAT. This holds for plain server names
    // only; the test with odd names asks the log for its folder instead.
    static std::string Folder(const char* server, const char* hero) {
        return std::string("Log/") + server + "/" +
               std::to_string(static_cast<unsigned>(HashString33(hero))) + "/CHAT";
    }
    // A file that cannot be opened gives an empty vector, so a size check on the result also
    // catches a missing file.
    static std::vector<char> ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ChatLogFiles, LeaveWordsAreWrittenScrambledAndReadBack) {
    CChatMsgList list;
    list.GetLog().SetCharacter("Demo", "Hero");
    EXPECT_EQ(
        list.AddTalk("Cato", "Hero", "201001021530", "see you", 0, 0, CHAT_CHANNEL_LEAVE_WORD, 0),
        1);
    EXPECT_EQ(
        list.AddTalk("Hero", "Cato", "201001021531", "mine", 0, 0, CHAT_CHANNEL_LEAVE_WORD, 0), 1);
    // AddTalk answered 1 both times, so 1 means the talk was accepted, not that a line was added.
    EXPECT_EQ(list.GetLineCount(), 0); // never kept as lines

    const std::string path = Folder("Demo", "Hero") + "/" + CHATLOG_LEAVE_WORD_FILE;
    const std::vector<char> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), CHATLOG_RECORD_SIZE); // the hero's own is not written
    // The name field is stored in the clear and ends with a zero byte, which is what lets it be
    // read as a C string.
    EXPECT_EQ(std::string(bytes.data()), "Cato");
    // The stored text joins speaker, words and time without separators; the digits 201001021530
    // become 2010-01-02-15-30.
    const std::string plain = "[Cato]see you2010-01-02-15-30";
    EXPECT_NE(std::string(bytes.data() + CHATLOG_NAME_SIZE, plain.size()), plain);

    // A torn tail is left; the whole records read back plain.
    {
        // The inner block closes the stream, so the four stray bytes are on disk before the log
        // loads the file.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "torn";
    }
    CChatLog log;
    log.SetCharacter("Demo", "Hero");
    log.LoadLeaveWords();
    ASSERT_EQ(log.GetLeaveWords().size(), 1u);
    EXPECT_STREQ(log.GetLeaveWords()[0].szName, "Cato");
    EXPECT_STREQ(log.GetLeaveWords()[0].szText, plain.c_str());

    // Another hero's folder is another file; under another key the text
    // reads as scrambled bytes, not as an error.
    CChatLog other;
    other.SetCharacter("Demo", "Livia");
    other.LoadLeaveWords();
    // The hero's name is hashed into the path, so Livia's log finds no file and stays empty.
    EXPECT_TRUE(other.GetLeaveWords().empty());
    std::filesystem::copy_file(path, Folder("Demo", "Hero") + "/copy");
    CChatLog wrongServer;
    // Same hero, different server: the record is copied to where this log looks. It is still
    // accepted as one record, but the text does not come out right, since the server name takes
    // part in the key.
    wrongServer.SetCharacter("Other", "Hero");
    std::filesystem::create_directories(Folder("Other", "Hero"));
    std::filesystem::copy_file(path, Folder("Other", "Hero") + "/" + CHATLOG_LEAVE_WORD_FILE);
    wrongServer.LoadLeaveWords();
    ASSERT_EQ(wrongServer.GetLeaveWords().size(), 1u);
    EXPECT_STRNE(wrongServer.GetLeaveWords()[0].szText, plain.c_str());
}

// One character with a time string: extra holds the digits handed in, ending the time expected at
// the end of the stored text.
struct NameCase {
    const char* server;
    const char* hero;
    const char* extra;
    const char* ending;
};

TEST_F(ChatLogFiles, OddNamesAndShortTimesStillMakeReadableRecords) {
    const NameCase cases[] = {
        {"S", "H", "2010", "2010-00-00-00-00"}, // one-byte names; a short time is padded
        {"", "Hero", "201203040506", "2012-03-04-05-06"},
        {"../up", "Hero", "201203040506", "2012-03-04-05-06"}, // stays one folder
    };
    // Each case writes with one log and reads with another, so the key must be rebuilt from the
    // names alone. One-byte and empty names must not break that.
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.server);
        CChatLog log;
        log.SetCharacter(c.server, c.hero);
        CChatLine line(600, 100);
        line.m_nChannel = CHAT_CHANNEL_LEAVE_WORD;
        line.m_strSpeaker = "Cato";
        line.m_strText = "hi";
        line.m_strExtra = c.extra;
        log.AppendLeaveWord(&line);
        // Appending uses up the time: the line's extra text is empty afterwards.
        EXPECT_TRUE(line.m_strExtra.empty());
        const std::string folder = log.GetFolder();
        // For "../up" these two checks matter most: the folder must stay under Log and contain no
        // step upwards.
        EXPECT_EQ(folder.rfind("Log/", 0), 0u);
        EXPECT_EQ(folder.find(".."), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + CHATLOG_LEAVE_WORD_FILE));

        CChatLog reader;
        reader.SetCharacter(c.server, c.hero);
        reader.LoadLeaveWords();
        ASSERT_EQ(reader.GetLeaveWords().size(), 1u);
        EXPECT_EQ(std::string(reader.GetLeaveWords()[0].szText),
                  std::string("[Cato]hi") + c.ending);
        // Each case starts with an empty top folder, so the single record it reads back is its
        // own.
        std::filesystem::remove_all("Log");
        std::filesystem::create_directory("Log");
    }
}

TEST_F(ChatLogFiles, WithoutTheTopFolderNothingIsWritten) {
    std::filesystem::remove_all("Log");
    CChatMsgList list;
    list.GetLog().SetCharacter("Demo", "Hero");
    // The talk is accepted with 1 even though nothing can be stored; a missing folder is not an
    // error for the caller.
    EXPECT_EQ(list.AddTalk("Cato", "Hero", "201001021530", "hi", 0, 0, CHAT_CHANNEL_LEAVE_WORD, 0),
              1);
    EXPECT_FALSE(std::filesystem::exists("Log"));
    // On a case-sensitive file system the two spellings are different folders, so both are
    // checked.
    EXPECT_FALSE(std::filesystem::exists("LOG"));
}

TEST_F(ChatLogFiles, DayFilesAreListedAndDayRecordsWrittenWhileLogging) {
    CChatLog log;
    log.SetCharacter("Demo", "Hero");
    // Needed before the files below are made, since an ofstream creates no folders.
    log.MakeFolders();
    const std::string folder = Folder("Demo", "Hero");
    for (const char* name : {"2010_1_2.log", "2011_3_4.LOG", "notes.txt", "1_2.log"})
        std::ofstream(folder + "/" + name) << "x";
    log.ScanDayFiles();
    // Only names of three numbers with the log extension count, in either letter case. notes.txt
    // has no numbers and 1_2.log has only two, which leaves two of the four.
    ASSERT_EQ(log.GetDayFiles().size(), 2u);
    EXPECT_EQ(log.GetDayFiles()[0].nFirst, 2010);
    EXPECT_EQ(log.GetDayFiles()[0].nThird, 2);
    EXPECT_EQ(log.GetDayFiles()[1].strName, "2011_3_4.LOG");

    SChatDayRecord day;
    day.nFirst = 2012;
    day.nSecond = 5;
    day.nThird = 6;
    std::snprintf(day.record.szName, sizeof day.record.szName, "Cato");
    // A record queued while logging is off is dropped, not held back: after logging is switched
    // on, two more are queued and the file holds two records, not three.
    log.SetLogging(false);
    log.QueueDayRecord(day);
    log.FlushDayRecords();
    EXPECT_FALSE(std::filesystem::exists(folder + "/2012_5_6.log"));
    log.SetLogging(true);
    log.QueueDayRecord(day);
    log.QueueDayRecord(day);
    log.FlushDayRecords();
    // The three numbers form the file name without padding, and records of the same day go to the
    // same file.
    EXPECT_EQ(ReadAll(folder + "/2012_5_6.log").size(), 2 * CHATLOG_RECORD_SIZE);
}

TEST_F(ChatLogFiles, ALeaveWordFloodKeepsTheNewestAndBoundsTheFiles) {
    CChatMsgList list;
    list.GetLog().SetCharacter("Demo", "Hero");
    const std::string folder = Folder("Demo", "Hero");
    // Whole records in a file. A missing file sets ec and counts as 0, and the integer division
    // ignores an incomplete tail.
    auto records = [&](const char* name) {
        std::error_code ec;
        const auto n = std::filesystem::file_size(folder + "/" + name, ec);
        return ec ? std::size_t{0} : static_cast<std::size_t>(n / CHATLOG_RECORD_SIZE);
    };
    constexpr int kFlood = 10000;
    for (int i = 0; i < kFlood; ++i) {
        const std::string words = "w" + std::to_string(i);
        ASSERT_EQ(list.AddTalk("Cato", "Hero", "201001021530", words.c_str(), 0, 0,
                               CHAT_CHANNEL_LEAVE_WORD, 0),
                  1);
        // Checked after each word, so the bound must hold throughout the flood and not just at its
        // end.
        ASSERT_LE(list.GetLog().GetLeaveWords().size(), CHATLOG_LEAVE_WORD_CAP);
    }
    const auto& words = list.GetLog().GetLeaveWords();
    ASSERT_EQ(words.size(), CHATLOG_LEAVE_WORD_CAP);
    // The kept words run from w9000 to w9999, the newest 1000 of 10000.
    EXPECT_EQ(std::string(words.front().szText), "[Cato]w9000" + std::string("2010-01-02-15-30"));
    EXPECT_EQ(std::string(words.back().szText), "[Cato]w9999" + std::string("2010-01-02-15-30"));
    // The files: the current one and one older, at most twice the bound.
    const std::size_t nNow = records(CHATLOG_LEAVE_WORD_FILE);
    const std::size_t nOld = records(CHATLOG_LEAVE_WORD_OLD_FILE);
    EXPECT_LE(nNow, CHATLOG_LEAVE_WORD_CAP);
    // The older file is a full one set aside, so it holds exactly the cap, while the current one
    // may be partly filled.
    EXPECT_EQ(nOld, CHATLOG_LEAVE_WORD_CAP);
    std::size_t nFiles = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++nFiles;
    // Exactly two entries: no further generations and no temporary file may stay behind.
    EXPECT_EQ(nFiles, 2u);

    // Read back at the next login: the newest words across both files.
    CChatLog reader;
    reader.SetCharacter("Demo", "Hero");
    reader.LoadLeaveWords();
    ASSERT_EQ(reader.GetLeaveWords().size(), CHATLOG_LEAVE_WORD_CAP);
    EXPECT_STREQ(reader.GetLeaveWords().back().szText, words.back().szText);
    EXPECT_STREQ(reader.GetLeaveWords().front().szText, words.front().szText);
}

TEST_F(ChatLogFiles, AnOversizedLeaveWordFileShrinksToTheNewestOnLoad) {
    // An older client left 1,500 words in one file and some in the older one.
    CChatLog writer;
    writer.SetCharacter("Demo", "Hero");
    writer.MakeFolders();
    const std::string folder = Folder("Demo", "Hero");
    // Writes records numbered nFirst to nFirst + nCount - 1 straight to disk, past the log's own
    // limits. The writer's key is used, so its SetCharacter call must come first.
    auto writeFile = [&](const char* name, int nFirst, int nCount) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        for (int i = nFirst; i < nFirst + nCount; ++i) {
            // Zeroed first, so the bytes behind the short strings are defined when the whole
            // struct is written.
            SChatLogRecord record{};
            std::snprintf(record.szName, sizeof record.szName, "Cato");
            std::snprintf(record.szText, sizeof record.szText, "word %d", i);
            writer.Scramble(record.szText);
            out.write(reinterpret_cast<const char*>(&record), sizeof record);
        }
    };
    writeFile(CHATLOG_LEAVE_WORD_OLD_FILE, 0, 20);
    writeFile(CHATLOG_LEAVE_WORD_FILE, 20, 1500);
    CChatLog log;
    log.SetCharacter("Demo", "Hero");
    log.LoadLeaveWords();
    ASSERT_EQ(log.GetLeaveWords().size(), CHATLOG_LEAVE_WORD_CAP);
    // The two files hold words 0 to 19 and 20 to 1519, 1520 in all. Keeping the newest 1000 drops
    // 0 to 519, so word 520 comes first.
    EXPECT_STREQ(log.GetLeaveWords().front().szText, "word 520");
    EXPECT_STREQ(log.GetLeaveWords().back().szText, "word 1519");
    EXPECT_EQ(std::filesystem::file_size(folder + "/" + CHATLOG_LEAVE_WORD_FILE),
              CHATLOG_LEAVE_WORD_CAP * CHATLOG_RECORD_SIZE);
    // Loading also rewrites the disk: the kept words all fit the current file, and the older one
    // is removed.
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + CHATLOG_LEAVE_WORD_OLD_FILE));

    CChatLog again;
    // A second load has nothing left to trim and must give the same words.
    again.SetCharacter("Demo", "Hero");
    again.LoadLeaveWords();
    ASSERT_EQ(again.GetLeaveWords().size(), CHATLOG_LEAVE_WORD_CAP);
    EXPECT_STREQ(again.GetLeaveWords().front().szText, "word 520");
}

// A full disk in a child process: its files may grow only `nLimit` bytes,
// and a write past that fails ("file too large") after a part of it landed.
// The child's exit code: 0 when the storage fault was reported, 3 when not.
int AppendInAChildWithALimit(CChatMsgList& list, std::uintmax_t nLimit, const char* pszWords) {
    // The size limit and the signal setting belong to a process, so a child is used and the test
    // itself stays unaffected. The child works on its own copy of the list; the parent's list
    // never sees the words, but the file is shared.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Clears a fault noted before the fork, which would otherwise be taken for this one.
        ResetStorageFaults();
        // The default action of SIGXFSZ ends the process. Ignored, the write fails with an error
        // the log can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered; the hard one keeps the value just read.
        limit.rlim_cur = static_cast<rlim_t>(nLimit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child leaves through _exit right afterwards, so it does not run the parent's exit
        // handlers or flush copied output buffers a second time.
        list.AddTalk("Cato", "Hero", "201001021530", pszWords, 0, 0, CHAT_CHANNEL_LEAVE_WORD, 0);
        ::_exit(TakeStorageNotice() ? 0 : 3);
    }
    int status = 0;
    // -1 stands for a failed fork or wait or a child ended by a signal, which keeps it apart from
    // the exit codes 0 and 3.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST_F(ChatLogFiles, ARecordIsWrittenWholeOrNotAtAll) {
    CChatMsgList list;
    list.GetLog().SetCharacter("Demo", "Hero");
    const std::string path = Folder("Demo", "Hero") + "/" + CHATLOG_LEAVE_WORD_FILE;
    ASSERT_EQ(
        list.AddTalk("Cato", "Hero", "201001021530", "first", 0, 0, CHAT_CHANNEL_LEAVE_WORD, 0), 1);
    ASSERT_EQ(std::filesystem::file_size(path), CHATLOG_RECORD_SIZE);

    // The disk fills 100 bytes into the second record: none of it stays,
    // and the fault is reported.
    EXPECT_EQ(AppendInAChildWithALimit(list, CHATLOG_RECORD_SIZE + 100, "lost"), 0);
    // The first 100 bytes of the record did fit under the limit, so the unchanged size shows that
    // they were cut off again.
    EXPECT_EQ(std::filesystem::file_size(path), CHATLOG_RECORD_SIZE);

    // A tail cut short by an earlier run is dropped before the next record,
    // so the words after it stay on the grid and read back whole.
    {
        // Readers step through the file in whole records. If these 32 bytes stayed, every later
        // record would start 32 bytes off and be read as garbage.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << std::string(32, 'x');
    }
    for (const char* words : {"second", "third"})
        ASSERT_EQ(
            list.AddTalk("Cato", "Hero", "201001021530", words, 0, 0, CHAT_CHANNEL_LEAVE_WORD, 0),
            1);
    // The records are first, second and third; neither the lost one nor the 32 bytes count.
    EXPECT_EQ(std::filesystem::file_size(path), 3 * CHATLOG_RECORD_SIZE);
    CChatLog reader;
    reader.SetCharacter("Demo", "Hero");
    reader.LoadLeaveWords();
    ASSERT_EQ(reader.GetLeaveWords().size(), 3u);
    const char* kWords[] = {"first", "second", "third"};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::string(reader.GetLeaveWords()[i].szText),
                  std::string("[Cato]") + kWords[i] + "2010-01-02-15-30");
}

} // namespace
