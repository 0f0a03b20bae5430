// The server list file: its groups and servers, the movie's strings, the
// lookup by name, and the profile files it is read with.
#include "ui/login/ServerList.h"
#include "profile/Profile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every test gets its own temporary working directory, so the relative names "server.dat" and
// "ini/..." never meet files of another test.
class ServerListFile : public ::testing::Test {
protected:
    testsupport::TempCwd m_cwd;
};

TEST_F(ServerListFile, GroupsAndServersGiveTheMovieStrings) {
    m_cwd.Write("server.dat", "[Header]\nGroupAmount=2\nGroup1=A\nGroup2=B\n"
                              "[Group1]\nServerAmount=2\nServer1=s1\nServerName1=One\n"
                              "Server2=s2\nServerName2=Two\n"
                              "[Group2]\nServerAmount=2\nServer1=t1\nServer2=t2\n");
    // The count comes first, then each name with a closing "%", and "$" between two names.
    EXPECT_EQ(BuildRegionVar(SERVER_LIST_FILE), "2#A%$B%");
    // Group 2 lacks ServerName1: its servers are listed but not announced.
    EXPECT_EQ(BuildServerVars(SERVER_LIST_FILE), std::vector<std::string>{"1#2#One%$Two%"});
    CServerList list;
    ASSERT_TRUE(list.Load(SERVER_LIST_FILE));
    ASSERT_EQ(list.Groups().size(), 2u);
    // Loading goes by the Server keys, so both servers of group 2 are listed although the
    // announcement, which needs the ServerName keys, leaves the group out.
    EXPECT_EQ(list.Groups()[1].servers.size(), 2u);
    EXPECT_EQ(list.Groups()[1].servers[1].strName, "t2");
    EXPECT_EQ(list.Groups()[1].servers[1].nIndex, 2);
}

TEST_F(ServerListFile, AMissingGroupNameKeepsTheGroupButCutsTheAnnouncement) {
    m_cwd.Write("server.dat", "[Header]\nGroupAmount=3\nGroup1=A\nGroup3=C\n");
    CServerList list;
    ASSERT_TRUE(list.Load(SERVER_LIST_FILE));
    ASSERT_EQ(list.Groups().size(), 3u);
    EXPECT_EQ(list.Groups()[1].strName, "");
    // A group's nIndex counts from 0, so the third group has 2, while a server's nIndex counts
    // from 1. Find, tested below, returns both numbers counted from 1.
    EXPECT_EQ(list.Groups()[2].nIndex, 2);
    // The announcement stops at the first missing name and its count follows: three groups are
    // declared, but only A is told, and C behind the gap is left out.
    EXPECT_EQ(BuildRegionVar(SERVER_LIST_FILE), "1#A%");

    m_cwd.Write("server.dat", "[Header]\nGroupAmount=0\n");
    // An amount of 0 counts as a failed load, and the three groups loaded before are dropped, so
    // no stale list remains.
    EXPECT_FALSE(list.Load(SERVER_LIST_FILE));
    EXPECT_TRUE(list.Groups().empty());
    EXPECT_EQ(BuildRegionVar(SERVER_LIST_FILE), "");
    EXPECT_FALSE(list.Load("no-such-file.dat"));
}

TEST_F(ServerListFile, TheLookupTakesTheFirstMatchAndThePortDefaultsTo9958) {
    m_cwd.Write("server.dat", "[Header]\nGroupAmount=2\nGroup1=A\nGroup2=B\n"
                              "[Group1]\nServerAmount=1\nServer1=other\n"
                              "[Group2]\nServerAmount=2\nServer1=Demo\nIp1=10.0.0.1\n"
                              "Server2=Demo\nIp2=10.0.0.2\nPort2=7000\n"
                              "[Group3]\nServerAmount=1\nServer1=Demo\n");
    CServerList list;
    ASSERT_TRUE(list.Load(SERVER_LIST_FILE));
    int g = -1, s = -1;
    // Both servers of group 2 are called Demo, and the first one wins. Its section has no Port1,
    // so the default passed to ReadServer is used; server 2 has Port2 and gets 7000 even with a
    // default of 0.
    ASSERT_TRUE(list.Find("Demo", g, s));
    EXPECT_EQ(g, 2);
    EXPECT_EQ(s, 1);
    const SChosenServer server = ReadServer(SERVER_LIST_FILE, g, s, SERVER_DEFAULT_PORT);
    EXPECT_EQ(server.strIp, "10.0.0.1");
    EXPECT_EQ(server.nPort, 9958);
    EXPECT_EQ(server.strGroup, "B");
    EXPECT_EQ(ReadServer(SERVER_LIST_FILE, 2, 2, 0).nPort, 7000);
    // A failed lookup sets both numbers to 0, overwriting the 2 and 1 found before.
    EXPECT_FALSE(list.Find("demo", g, s)); // exact, letter case counts
    EXPECT_EQ(g, 0);
    EXPECT_EQ(s, 0);
}

TEST_F(ServerListFile, ProfileFilesAreFoundWithoutLetterCaseAndWrittenWhole) {
    m_cwd.Write("ini/GameSetup.Ini", "[QuickSave]\r\nRegion = 3\r\n\r\n[Other]\r\nKey=x y\r\n");
    // Section, key and file name all differ in letter case from what was written, and the value is
    // read past the spaces around "=".
    EXPECT_EQ(GetPrivateProfileIntA("quicksave", "region", -1, "ini/GameSetUp.ini"), 3);
    char buf[8];
    // A buffer of 3 holds two characters and the terminator, so "x y" is cut to "x " and 2 is
    // returned. The backslash in the path works as a separator.
    EXPECT_EQ(GetPrivateProfileStringA("Other", "Key", "", buf, 3, "ini\\gamesetup.ini"), 2u);
    EXPECT_STREQ(buf, "x ");
    EXPECT_TRUE(WritePrivateProfileStringA("QuickSave", "Server", "7", "ini/GameSetUp.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("QuickSave", "Region", "4", "ini/GameSetUp.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("New", "A", "1", "ini/GameSetUp.ini"));
    // A line break inside a value would start a section of its own in the file, so the write is
    // refused; the read of "Evil" below confirms that nothing got in.
    EXPECT_FALSE(WritePrivateProfileStringA("New", "B", "1\n[Evil]", "ini/GameSetUp.ini"));
    EXPECT_EQ(GetPrivateProfileIntA("QuickSave", "Region", -1, "ini/GameSetup.Ini"), 4);
    EXPECT_EQ(GetPrivateProfileIntA("QuickSave", "Server", -1, "ini/GameSetup.Ini"), 7);
    EXPECT_EQ(GetPrivateProfileIntA("Other", "Key", -1, "ini/GameSetup.Ini"), -1); // no digits
    EXPECT_EQ(GetPrivateProfileIntA("New", "A", -1, "ini/GameSetup.Ini"), 1);
    EXPECT_EQ(GetPrivateProfileIntA("Evil", "B", -1, "ini/GameSetup.Ini"), -1);
    // One file, never a second one of another letter case.
    EXPECT_FALSE(std::filesystem::exists(m_cwd.Path() / "ini/GameSetUp.ini"));
    // A null value removes the key, and the next read falls back to its default of -1.
    EXPECT_TRUE(WritePrivateProfileStringA("QuickSave", "Server", nullptr, "ini/GameSetup.Ini"));
    EXPECT_EQ(GetPrivateProfileIntA("QuickSave", "Server", -1, "ini/GameSetup.Ini"), -1);
}

} // namespace
