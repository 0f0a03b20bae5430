// The fighter detail record (2071): the request the battle sends and the
// answer the battle keeps.
#include "battle/Battle.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgFighterDetail.h"
#include "peer/GamePeer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the fighter detail record both ways: the request as the message class builds it, and an
// answer made from raw bytes, turned into a message and processed into the default battle. The
// battle then gives the detail back by fighter type and id.
TEST(FighterDetailRecord, TheRequestIs32BytesWithKindIdAndType) {
    CMsgFighterDetail msg;
    ASSERT_TRUE(msg.Create(0, 1000002, 4));
    EXPECT_EQ(msg.GetSize(), 32);
    EXPECT_EQ(msg.GetType(), _MSG_FIGHTERDETAIL);
    EXPECT_EQ(msg.GetFighterId(), 1000002u);
    EXPECT_EQ(msg.GetFighterType(), 4);
    EXPECT_EQ(msg.GetValue(0), 0);
    EXPECT_EQ(msg.GetValue(8), 0) << "outside the eight values";
}

TEST(FighterDetailRecord, TheAnswerIsKeptByTheBattleWithItsValues) {
    CBattle* pBattle = QueryDefaultBattle();
    ASSERT_NE(pBattle, nullptr);
    // 28 bytes and the 4-byte header make the full 32. Payload offsets are therefore 4 less than
    // record offsets: the values at 12 here lie at 16 in the record.
    peer::Bytes payload(28, 0);
    peer::Put<std::uint32_t>(payload, 4, 3000001);
    peer::Put<std::uint32_t>(payload, 8, 4);
    for (int i = 0; i < 8; ++i)
        peer::Put<std::uint16_t>(payload, 12 + 2 * static_cast<std::size_t>(i),
                                 static_cast<std::uint16_t>(100 + i));
    const peer::Bytes record = peer::MakeRecord(_MSG_FIGHTERDETAIL, payload);
    std::unique_ptr<CNetMsg> msg(
        CreateMsg(reinterpret_cast<const char*>(record.data()), record.size()));
    ASSERT_NE(msg, nullptr);
    msg->Process(nullptr);
    // The lookup takes the type before the id, the reverse of their order in the record.
    const FighterDetail* pDetail = pBattle->GetFighterDetail(4, 3000001);
    ASSERT_NE(pDetail, nullptr);
    EXPECT_EQ(pDetail->ausValue[0], 100);
    EXPECT_EQ(pDetail->ausValue[7], 107);

    // A record short of its 32 bytes makes no message.
    EXPECT_EQ(CreateMsg(reinterpret_cast<const char*>(record.data()), 31), nullptr);
    pBattle->Release();
}

} // namespace
