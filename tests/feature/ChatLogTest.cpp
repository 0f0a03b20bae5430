#include "feature/ChatLog.h"
#include "feature/ChatMsgList.h"

#include "foundation/BaseFunc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* LogHeroName() {
    return "Hero";
}

// The top "Log" folder in the test's scratch folder, removed afterwards.
class ChatLogFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory("Log");
        SetChatHeroNameSource(&LogHeroName);
    }
    void TearDown() override {
        SetChatHeroNameSource(nullptr);
        std::error_code ec;
        std::filesystem::remove_all("Log", ec);
    }
    static std::string Folder(const char* server, const char* hero) {
        return std::string("Log/") + server + "/" +
               std::to_string(static_cast<unsigned>(HashString33(hero))) + "/CHAT";
    }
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
    EXPECT_EQ(list.GetLineCount(), 0); // never kept as lines

    const std::string path = Folder("Demo", "Hero") + "/" + CHATLOG_LEAVE_WORD_FILE;
    const std::vector<char> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), CHATLOG_RECORD_SIZE); // the hero's own is not written
    EXPECT_EQ(std::string(bytes.data()), "Cato");
    const std::string plain = "[Cato]see you2010-01-02-15-30";
    EXPECT_NE(std::string(bytes.data() + CHATLOG_NAME_SIZE, plain.size()), plain);

    // A torn tail is left; the whole records read back plain.
    {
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
    EXPECT_TRUE(other.GetLeaveWords().empty());
    std::filesystem::copy_file(path, Folder("Demo", "Hero") + "/copy");
    CChatLog wrongServer;
    wrongServer.SetCharacter("Other", "Hero");
    std::filesystem::create_directories(Folder("Other", "Hero"));
    std::filesystem::copy_file(path, Folder("Other", "Hero") + "/" + CHATLOG_LEAVE_WORD_FILE);
    wrongServer.LoadLeaveWords();
    ASSERT_EQ(wrongServer.GetLeaveWords().size(), 1u);
    EXPECT_STRNE(wrongServer.GetLeaveWords()[0].szText, plain.c_str());
}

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
        EXPECT_TRUE(line.m_strExtra.empty());
        const std::string folder = log.GetFolder();
        EXPECT_EQ(folder.rfind("Log/", 0), 0u);
        EXPECT_EQ(folder.find(".."), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + CHATLOG_LEAVE_WORD_FILE));

        CChatLog reader;
        reader.SetCharacter(c.server, c.hero);
        reader.LoadLeaveWords();
        ASSERT_EQ(reader.GetLeaveWords().size(), 1u);
        EXPECT_EQ(std::string(reader.GetLeaveWords()[0].szText),
                  std::string("[Cato]hi") + c.ending);
        std::filesystem::remove_all("Log");
        std::filesystem::create_directory("Log");
    }
}

TEST_F(ChatLogFiles, WithoutTheTopFolderNothingIsWritten) {
    std::filesystem::remove_all("Log");
    CChatMsgList list;
    list.GetLog().SetCharacter("Demo", "Hero");
    EXPECT_EQ(list.AddTalk("Cato", "Hero", "201001021530", "hi", 0, 0, CHAT_CHANNEL_LEAVE_WORD, 0),
              1);
    EXPECT_FALSE(std::filesystem::exists("Log"));
    EXPECT_FALSE(std::filesystem::exists("LOG"));
}

TEST_F(ChatLogFiles, DayFilesAreListedAndDayRecordsWrittenWhileLogging) {
    CChatLog log;
    log.SetCharacter("Demo", "Hero");
    log.MakeFolders();
    const std::string folder = Folder("Demo", "Hero");
    for (const char* name : {"2010_1_2.log", "2011_3_4.LOG", "notes.txt", "1_2.log"})
        std::ofstream(folder + "/" + name) << "x";
    log.ScanDayFiles();
    ASSERT_EQ(log.GetDayFiles().size(), 2u);
    EXPECT_EQ(log.GetDayFiles()[0].nFirst, 2010);
    EXPECT_EQ(log.GetDayFiles()[0].nThird, 2);
    EXPECT_EQ(log.GetDayFiles()[1].strName, "2011_3_4.LOG");

    SChatDayRecord day;
    day.nFirst = 2012;
    day.nSecond = 5;
    day.nThird = 6;
    std::snprintf(day.record.szName, sizeof day.record.szName, "Cato");
    log.SetLogging(false);
    log.QueueDayRecord(day);
    log.FlushDayRecords();
    EXPECT_FALSE(std::filesystem::exists(folder + "/2012_5_6.log"));
    log.SetLogging(true);
    log.QueueDayRecord(day);
    log.QueueDayRecord(day);
    log.FlushDayRecords();
    EXPECT_EQ(ReadAll(folder + "/2012_5_6.log").size(), 2 * CHATLOG_RECORD_SIZE);
}

} // namespace
