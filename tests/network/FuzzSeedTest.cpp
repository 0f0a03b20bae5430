// The corpora of the fuzz targets fed with records (the stream, the battle
// session and the whole client's session) hold one whole record of every type the factory builds,
// made from the type list: fuzz/corpus/<target>/seed-<type>. When the list changes this test names
// the seeds that are missing, differ or are left over; run it with BRISEL_WRITE_FUZZ_SEEDS=1 to
// write them.
#include "network/msg/MsgClasses.h"
#include "peer/GamePeer.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The fuzz input's first byte picks the piece size of the reads:
// 1 + 127 * 8 bytes, so a seed's record arrives in one piece.
constexpr std::uint8_t kWholePieces = 127;

// The seeds the type list asks for, by file name: the record's fixed part,
// payload zero, after the stream's piece byte when there is one.
std::map<std::string, std::string> WantedSeeds(bool bPieceByte) {
    std::map<std::string, std::string> seeds;
    for (const SKnownNetMsgClass& c : KnownNetMsgClasses()) {
        if (c.kind != ENetMsgKind::Received)
            continue;
        const peer::Bytes record = peer::MakeRecord(c.type, peer::Bytes(c.minSize - 4u, 0));
        std::string bytes = bPieceByte ? std::string(1, static_cast<char>(kWholePieces)) : "";
        bytes.append(record.begin(), record.end());
        seeds["seed-" + std::to_string(c.type)] = bytes;
    }
    return seeds;
}

void CheckCorpus(const char* pszTarget, bool bPieceByte) {
    const fs::path corpus =
        testsupport::DataDir().parent_path().parent_path() / "fuzz" / "corpus" / pszTarget;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    const std::map<std::string, std::string> wanted = WantedSeeds(bPieceByte);
    ASSERT_FALSE(wanted.empty());
    const char* write = std::getenv("BRISEL_WRITE_FUZZ_SEEDS");
    const bool writing = write && *write && std::string(write) != "0";

    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("seed-", 0) != 0 || wanted.count(name))
            continue;
        if (writing) {
            fs::remove(entry.path());
        } else {
            ADD_FAILURE() << name << " is left over: its type is not one the factory builds";
        }
    }
    for (const auto& [name, bytes] : wanted) {
        const fs::path file = corpus / name;
        if (writing) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
            continue;
        }
        EXPECT_TRUE(fs::exists(file)) << name << " is missing";
        if (fs::exists(file)) {
            EXPECT_EQ(testsupport::ReadFile(file), bytes) << name << " differs";
        }
    }
}

TEST(FuzzSeeds, TheStreamCorpusHoldsOneRecordOfEveryTypeTheFactoryBuilds) {
    CheckCorpus("net_stream", true);
}

TEST(FuzzSeeds, TheBattleSessionCorpusHoldsOneRecordOfEveryTypeTheFactoryBuilds) {
    CheckCorpus("battle_session", false);
}

TEST(FuzzSeeds, TheClientSessionCorpusHoldsOneRecordOfEveryTypeTheFactoryBuilds) {
    CheckCorpus("client_session", false);
}

} // namespace
