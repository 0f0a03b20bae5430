// The login screen's connection and login requests, against the scripted
// game server on 127.0.0.1.
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/EncryptData.h"
#include "foundation/GameStateLink.h"
#include "foundation/RcCipher.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"
#include "world/GameMain.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using peer::Bytes;

// The fixture installs this key with SetLoginKey and FirstCipherBlock enciphers with the same
// bytes, which is what makes the sent block predictable.
constexpr unsigned char kLoginKey[LOGIN_KEY_SIZE] = {
    0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
constexpr const char* kConnectFailedText = "The server cannot be reached.";
constexpr const char* kAccount = "walker";
// Seven bytes: with its terminator it fills the first cipher block exactly,
// so that block does not depend on the container's own key table.
constexpr const char* kPassword = "hunter2";
constexpr const char* kServer = "Amber";

// The caller owns the result and must keep it alive for the whole login call, since the login
// functions are handed the raw pointer.
std::unique_ptr<CEncryptData> Secret(const std::string& text) {
    auto data = std::make_unique<CEncryptData>();
    data->SetString(text.c_str());
    return data;
}

// A zeroed record of `size` bytes (at least 4) with its header.
Bytes Header(std::uint16_t size, std::uint16_t type) {
    // The size counts the 4 header bytes, so Header(148, 1060) asks for 144 zero bytes. A size
    // below 4 would wrap round to a huge unsigned count.
    return peer::MakeRecord(type, Bytes(size - 4u, 0));
}

// Copies the characters without a terminator and without a bounds check. The record must already
// be zeroed, which supplies the terminator and padding, and the text must end inside it.
void PutText(Bytes& rec, std::size_t offset, const std::string& text) {
    std::memcpy(rec.data() + offset, text.data(), text.size());
}

// The first cipher block of the password "hunter2" under kLoginKey.
Bytes FirstCipherBlock() {
    SRc5Schedule schedule{};
    Rc5KeySchedule(&schedule, kLoginKey);
    const unsigned char plain[8] = {'h', 'u', 'n', 't', 'e', 'r', '2', '\0'};
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    // The block goes through the cipher as two 32-bit words. Copying in and out with memcpy keeps
    // the machine's byte order on both sides and avoids reading a byte array through a wider type.
    std::memcpy(&a, plain, 4);
    std::memcpy(&b, plain + 4, 4);
    Rc5Encrypt(schedule, a, b);
    Bytes block(8);
    std::memcpy(block.data(), &a, 4);
    std::memcpy(block.data() + 4, &b, 4);
    return block;
}

bool Contains(const Bytes& bytes, const std::string& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// Fixture for login requests that travel from CGameLogin through the global network object to a
// scripted server in the same process. A test normally calls Connect, picks an account type with
// UseOem, sends with Login and reads the result from m_peer or the debug log. The network, the
// game state, the text queue, the data set and the login key are globals, so they are set up
// before each test, and the destructor clears most of them again.
class GameLogin : public ::testing::Test {
protected:
    GameLogin() {
        plat::clock::SetWallTime(1700000000);
        ResetLogRing();
        // Drops a connection an earlier test may have left, so that a test which does not call
        // Connect really has none.
        g_objNetwork.Destroy();
        RequestGameState(GAMESTATE_LOGIN);
        g_objLoginTextQueue.Clear();
        GameDataSetQuery()->Clear();
        GameDataSetQuery()->SetStr(GAMETEXT_CONNECT_FAILED, kConnectFailedText);
        SetLoginKey(kLoginKey);
    }
    ~GameLogin() override {
        // The destructor body runs before the members are destroyed, so the client side closes
        // while m_peer still exists.
        g_objNetwork.Destroy();
        g_objLoginTextQueue.Clear();
        GameDataSetQuery()->Clear();
        ResetLoginKey();
        plat::clock::ClearWallTime();
    }

    // Returns void because gtest's ASSERT macros can only leave a void function. The connect can
    // succeed before Accept is called, since a listening socket queues the incoming connection.
    void Connect() {
        ASSERT_TRUE(m_peer.IsListening()) << m_peer.LastError();
        ASSERT_EQ(m_login.ConnectServer(peer::GamePeer::kAddress, m_peer.Port()), 0);
        ASSERT_TRUE(m_peer.Accept()) << m_peer.LastError();
        // As the key seed's handling does once the server has sent it.
        MarkLoginSeed();
    }
    // Copies one of the oem.ini fixtures into place; null removes the file.
    void UseOem(const char* fixture) {
        // Removing a file that does not exist is no error, so this also works on the first call
        // and for a null fixture.
        std::filesystem::remove(m_cwd.Path() / "ini/oem.ini");
        if (fixture)
            m_cwd.Write("ini/oem.ini",
                        testsupport::ReadFile(testsupport::DataDir() / "oem" / fixture));
    }
    int Login(bool fourArgs, const CEncryptData* account, const CEncryptData* password,
              const char* server) {
        // The flag picks the overload under test. The leading 5 is the extra argument of the
        // longer one and turns up again at offset 4 of record 1091.
        const int result = fourArgs ? m_login.GameLoginServerEx(5, account, password, server)
                                    : m_login.GameLoginServerEx(account, password, server);
        // Pushes the queued record out at once, so the test can wait for it at the peer without
        // running a network frame. Without a connection there is no socket and the step is
        // skipped.
        if (CStreamSocket* socket = g_objNetwork.GetSocket())
            socket->Flush();
        return result;
    }
    // Wraps plain texts for the pointer overload. Both objects live until the call has returned.
    // Tests of null objects call the pointer overload directly.
    int Login(bool fourArgs, const std::string& account, const std::string& password,
              const char* server = kServer) {
        auto a = Secret(account);
        auto p = Secret(password);
        return Login(fourArgs, a.get(), p.get(), server);
    }
    static std::vector<std::string> LogLinesWith(const std::string& part) {
        return testsupport::DebugLogLinesWith(part);
    }

    testsupport::TempCwd m_cwd;
    peer::GamePeer m_peer;
    CGameLogin m_login;
};

TEST_F(GameLogin, EachAccountTypeSendsItsRecordByteForByte) {
    Connect();
    m_cwd.Write("res.dat", "  client-2026.12 second-word\n");
    const Bytes block = FirstCipherBlock();

    // The plain record: texts zero-padded in their fields.
    Bytes plain = Header(148, 1060);
    PutText(plain, 4, kAccount);
    PutText(plain, 68, kPassword);
    PutText(plain, 132, kServer);

    // Without an oem.ini, or with one that names no type, the login behaves as with the enciphered
    // fixture: the longer overload sends 1091, the shorter one 1051. With plain.ini both overloads
    // send 1060.
    struct Case {
        const char* oem; // null: no oem.ini at all
        bool fourArgs;
        std::uint16_t type;
    } cases[] = {
        {nullptr, true, 1091},           {nullptr, false, 1051},    {"no-type.ini", true, 1091},
        {"enciphered.ini", false, 1051}, {"plain.ini", true, 1060}, {"plain.ini", false, 1060},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oem ? c.oem : "no oem.ini") + (c.fourArgs ? ", 4" : ", 3"));
        UseOem(c.oem);
        ASSERT_EQ(Login(c.fourArgs, kAccount, kPassword), 0);
        peer::Record rec;
        ASSERT_TRUE(m_peer.ExpectRecord(c.type, &rec)) << m_peer.LastError();

        if (c.type == 1060) {
            EXPECT_EQ(rec.bytes, plain);
            continue;
        }
        // Enciphered: the password never crosses in the clear; its first
        // block is the login key's encipherment of "hunter2" and its end.
        EXPECT_FALSE(Contains(rec.bytes, kPassword));
        EXPECT_FALSE(Contains(rec.wire, kPassword));
        Bytes expected;
        std::size_t cipherAt = 0;
        std::size_t cipherSize = 0;
        // Record 1091 holds the 5 at 4, the account at 8, the cipher at 40, the server at 72 and
        // the res.dat word at 104, which with its 32 bytes ends at 136. Record 1051 has 16-byte
        // fields at 4, 20 and 36 and ends at 52.
        if (c.type == 1091) {
            expected = Header(136, 1091);
            peer::Put<std::uint32_t>(expected, 4, 5);
            PutText(expected, 8, kAccount);
            PutText(expected, 72, kServer);
            PutText(expected, 104, "client-2026.12");
            cipherAt = 40;
            cipherSize = 32;
        } else {
            expected = Header(52, 1051);
            PutText(expected, 4, kAccount);
            PutText(expected, 36, kServer);
            cipherAt = 20;
            cipherSize = 16;
        }
        // Fatal, because the iterator ranges below would run past the end of a shorter record.
        ASSERT_EQ(rec.bytes.size(), expected.size());
        EXPECT_EQ(Bytes(rec.bytes.begin() + cipherAt, rec.bytes.begin() + cipherAt + 8), block);
        // The blocks behind the terminator's block are the cipher's own.
        std::copy(rec.bytes.begin() + cipherAt, rec.bytes.begin() + cipherAt + cipherSize,
                  expected.begin() + cipherAt);
        // The cipher field was just copied from the record itself, so this compares everything
        // around it, padding included. Of the field, only the first block is checked against a
        // known value.
        EXPECT_EQ(rec.bytes, expected);
    }
    // The password in the clear never reaches the debug log.
    EXPECT_TRUE(LogLinesWith(kPassword).empty());
}

TEST_F(GameLogin, TheResWordIsTheFirstWordOfResDatOrError) {
    Connect();
    struct Case {
        const char* contents; // null: no file
        std::string word;
    } cases[] = {
        {nullptr, "ERROR"},
        {"", "ERROR"},
        {" \n\t \r\n", "ERROR"},
        {"\n\tv7 more words", "v7"},
        // The field holds 31 bytes and its terminator.
        {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz01234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents ? c.contents : "no res.dat");
        // Each row starts without the file, so the null row really runs without one and no row
        // sees the text of the row before.
        std::filesystem::remove(m_cwd.Path() / "res.dat");
        if (c.contents)
            m_cwd.Write("res.dat", c.contents);
        ASSERT_EQ(Login(true, kAccount, kPassword), 0);
        peer::Record rec;
        ASSERT_TRUE(m_peer.ExpectRecord(1091, &rec)) << m_peer.LastError();
        Bytes field(32, 0);
        PutText(field, 0, c.word);
        // The range runs to the end of the record, so the word's field must also be the last one
        // and exactly 32 bytes long. The 36-character row is cut to 31: the alphabet's 26 letters
        // and 01234.
        EXPECT_EQ(Bytes(rec.bytes.begin() + 104, rec.bytes.end()), field);
    }
}

TEST_F(GameLogin, RefusedRequestsSendNothingAndSayWhy) {
    Connect();
    // One byte over the 128 the length check allows, so this is refused before the record's field
    // sizes matter.
    const std::string longPassword(129, 'P');
    // The rows pair each refusal with its log text. The general length checks come first in the
    // table, then texts that pass them but leave no room for the terminator in their field, such
    // as 16 characters for a 16-byte server name.
    struct Case {
        const char* oem;
        bool fourArgs;
        std::string account;
        std::string password;
        const char* server;
        const char* logText;
    } cases[] = {
        {"plain.ini", true, std::string(64, 'a'), kPassword, kServer,
         "invalid Account(64) or Psw(128), size too large!"},
        {"plain.ini", false, std::string(64, 'a'), kPassword, kServer,
         "invalid Account or Psw, size > 64!"},
        {"plain.ini", true, kAccount, longPassword, kServer,
         "invalid Account(64) or Psw(128), size too large!"},
        {"plain.ini", false, kAccount, longPassword, kServer, "invalid Account or Psw, size > 64!"},
        // Within the old limit but longer than the record's 64-byte field.
        {"plain.ini", true, kAccount, std::string(64, 'P'), kServer,
         "Login request 1060 not sent: a text does not fit its field of the record."},
        {"plain.ini", false, kAccount, kPassword, "SixteenBytesLong",
         "Login request 1060 not sent: a text does not fit its field of the record."},
        {"enciphered.ini", true, kAccount, std::string(32, 'P'), kServer,
         "Login request 1091 not sent: the password is longer than 31 bytes."},
        {"enciphered.ini", false, kAccount, std::string(16, 'P'), kServer,
         "Login request 1051 not sent: the password is longer than 15 bytes."},
        {"enciphered.ini", true, std::string(32, 'a'), kPassword, kServer,
         "Login request 1091 not sent: a text does not fit its field of the record."},
        {"enciphered.ini", false, std::string(16, 'a'), kPassword, kServer,
         "Login request 1051 not sent: a text does not fit its field of the record."},
        {"enciphered.ini", true, kAccount, kPassword, nullptr,
         "Login request 1091 not sent: a text does not fit its field of the record."},
        {"unknown-type.ini", true, kAccount, kPassword, kServer,
         "Login request not sent: [AccountSetup] Type=2 in ini/oem.ini is neither 0 nor 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logText);
        UseOem(c.oem);
        ResetLogRing();
        // Several rows expect the same text, and resetting the log ring does not take lines out of
        // this count, so each row is measured as an increase of one.
        const std::size_t before = LogLinesWith(c.logText).size();
        EXPECT_EQ(Login(c.fourArgs, c.account, c.password, c.server), -1);
        EXPECT_EQ(LogLinesWith(c.logText).size(), before + 1);
    }

    // A missing account or password object.
    auto secret = Secret(kAccount);
    // The same message is expected from both calls, one with a null account and one with a null
    // password, and the count of 2 covers the pair.
    ResetLogRing();
    EXPECT_EQ(Login(true, nullptr, secret.get(), kServer), -1);
    ResetLogRing();
    EXPECT_EQ(Login(false, secret.get(), nullptr, kServer), -1);
    EXPECT_EQ(LogLinesWith("Wrong Param In GameLoginServerEx!").size(), 2u);

    // The longest texts that fit go out; nothing refused above went before them.
    UseOem("plain.ini");
    // Each text is one byte shorter than its field: 63 of 64 for account and password, 15 of 16
    // for the server.
    ASSERT_EQ(Login(true, std::string(63, 'a'), std::string(63, 'P'), "FifteenBytesLon"), 0);
    UseOem("enciphered.ini");
    ASSERT_EQ(Login(true, std::string(31, 'a'), std::string(31, 'P'), kServer), 0);
    ASSERT_EQ(Login(false, std::string(15, 'a'), std::string(15, 'P'), "FifteenBytesLon"), 0);
    peer::Record rec;
    ASSERT_TRUE(m_peer.ExpectRecord(1060, &rec)) << m_peer.LastError();
    // Index 0 means this is the first record the server received, so none of the refused requests
    // got through.
    EXPECT_EQ(rec.index, 0);
    // The account field covers bytes 4 to 67. The last letter sits at 66 and the terminator at 67,
    // directly before the password field at 68.
    EXPECT_EQ(rec.Get<char>(4 + 62), 'a');
    EXPECT_EQ(rec.Get<char>(4 + 63), '\0');
    EXPECT_EQ(rec.Get<char>(68 + 62), 'P');
    EXPECT_EQ(rec.Get<char>(68 + 63), '\0');
    EXPECT_TRUE(m_peer.ExpectRecord(1091)) << m_peer.LastError();
    EXPECT_TRUE(m_peer.ExpectRecord(1051)) << m_peer.LastError();
    // Nothing may follow the three accepted records.
    EXPECT_EQ(m_peer.PendingBytes(50), 0u);

    // No password of any attempt reached the log.
    EXPECT_TRUE(LogLinesWith("PPP").empty());
}

TEST_F(GameLogin, WithoutAConnectionTheLoginReportsThatNothingWasSent) {
    // Connect is not called, so there is no socket. With no oem.ini in place the request would
    // have been a 1091, which is the number the log line names.
    EXPECT_EQ(Login(true, kAccount, kPassword), -1);
    EXPECT_EQ(LogLinesWith("Login request 1091 not sent: no connection to the server.").size(), 1u);
}

TEST_F(GameLogin, APortAfterAColonInTheAddressWinsOverThePortArgument) {
    ASSERT_TRUE(m_peer.IsListening());
    const std::string address = std::string("127.0.0.1:") + std::to_string(m_peer.Port());
    // The hero of the last connection is cleared first.
    g_objHero.SetID(1000777);
    // The port argument is 1, while the address carries the port the peer listens on. The Accept
    // below can only succeed if the one in the address was used.
    ASSERT_EQ(m_login.ConnectServer(address.c_str(), 1), 0);
    ASSERT_TRUE(m_peer.Accept()) << m_peer.LastError();
    EXPECT_TRUE(g_objNetwork.IsConnected());
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_EQ(g_objHero.GetID(), 0u);
}

TEST_F(GameLogin, AFailedConnectGoesBackToTheLoginScreenWithTheTextAfterAPause) {
    const testsupport::ClosedPort closedPort;
    // The table keeps only the pointer from c_str, so the string needs a name that outlives the
    // loop.
    const std::string badPort = "127.0.0.1:http";
    struct Case {
        // The first row has a valid port that refuses the connection. The second has a word after
        // the colon and a good port as the argument, and must fail all the same: an unusable port
        // in the address does not fall back to the argument.
        const char* address;
        int port;
    } cases[] = {{"127.0.0.1", closedPort.Port()}, {badPort.c_str(), m_peer.Port()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The row before left the state at GAMESTATE_BACK_TO_LOGIN, so it is set back for the
        // check below to mean something.
        RequestGameState(GAMESTATE_LOGIN);
        // This text must be gone afterwards: the queue is expected to hold the failure text and
        // then nothing.
        g_objLoginTextQueue.AddText("an older text");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(m_login.ConnectServer(c.address, c.port), -1);
        // Only a lower bound is checked, so a slow machine cannot fail the test.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
        EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
        EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), kConnectFailedText);
        EXPECT_EQ(g_objLoginTextQueue.GetNextText(), nullptr);
        EXPECT_FALSE(g_objNetwork.IsConnected());
    }
    // One line for two failed connects: the refused connection does not log it, the bad port does.
    EXPECT_EQ(LogLinesWith("Server address 127.0.0.1 has no port from 1 to 65535").size(), 1u);
}

} // namespace
