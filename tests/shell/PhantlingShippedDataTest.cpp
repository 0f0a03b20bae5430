// The demo's Phantlings as the demo server describes them (its own 1126
// records over the test peer), read against the role data the program
// ships, loaded as the start-up loads it: each Phantling takes its type's
// look, appraisal, scores, stars and level table, and the steps that read
// them act on the shipped figures.
#include "PhantlingWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/PhantlingBag.h"
#include "feature/PhantlingRefine.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "peer/DemoRecords.h"
#include "shell/ProgramPath.h"
#include "support/TestSupport.h"
#include "ui/phantling/DlgPhantlingTalent.h"
#include "ui/phantling/PhantlingCharacteristic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The demo's Phantling types (data/roledata/phantlings.txt).
constexpr std::uint32_t kPipType = 1101;
constexpr std::uint32_t kMossType = 1102;
constexpr std::uint32_t kFusionType = 7101;
constexpr std::uint32_t kHerbType = 201200;
// The demo hero's level, which its Phantlings share (data/demo/world.ini).
constexpr std::uint8_t kDemoLevel = 12;

class PhantlingShippedData : public testshell::PhantlingWindows {
protected:
    PhantlingShippedData() {
        RegisterMessageHandlers();
        LoadProgramRoleData(testsupport::RepoDir().string() + "/");
        g_objChatMsgList.Clear();
    }
    ~PhantlingShippedData() override { g_objChatMsgList.Clear(); }

    // The demo server's description of one of the hero's Phantlings.
    CPhantling* Describe(OBJID id, std::uint32_t idType, std::uint8_t ucLevel, const char* pszName,
                         std::uint16_t usPosition = 0) {
        const peer::Bytes p =
            peer::demo::PhantlingPayload(id, g_objHero.GetID(), idType, ucLevel, 0, usPosition);
        testshell::ServeRecord(m_peer, _MSG_PHANTLINGINFO, peer::WithList(p, {pszName, ""}),
                               [&] { return g_objHero.GetPhantling(id) != nullptr; });
        return g_objHero.GetPhantling(id);
    }
};

// Pip and Moss come with the same starting values; their types appraise
// them apart. Pip: 60 + 50 + 108 + 32 + 32 + 32 + 24 + 50 over its eight
// attributes and 150 for quality 0; Moss: 10 + 6 + 12 + 12 + 4 + 10 + 8 + 6.
TEST_F(PhantlingShippedData, PipAndMossTakeTheirOwnLookScoresAndStars) {
    const struct {
        OBJID id;
        std::uint32_t idType;
        const char* pszName;
        const char* pszTypeName;
        std::uint32_t nAttrScores;
        std::uint32_t nStars;
        std::uint32_t nBagEntries;
    } rows[] = {
        {3000001, kPipType, "Pip", "Ember Fox", 388, 5, 12},
        {3000002, kMossType, "Moss", "Moss Toad", 68, 2, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        const CPhantling* p = Describe(row.id, row.idType, kDemoLevel, row.pszName);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetLook(), row.idType) << "its model is built from its own look";
        EXPECT_STREQ(p->GetTypeName(), row.pszTypeName);
        EXPECT_EQ(p->GetAttrScoreSum(), row.nAttrScores);
        EXPECT_EQ(p->GetBaseScore(), 150u);
        EXPECT_EQ(p->GetScore(), 150 + row.nAttrScores);
        EXPECT_EQ(p->GetStars(), row.nStars);
        // The level table: 40 x 12 x 16 to rise from level 12.
        EXPECT_EQ(p->GetLevelUpExp(), 7680u);
        EXPECT_DOUBLE_EQ(p->CalcLevelWithExp(7680), 13.0);
        // The backpack holds what its star count gives.
        EXPECT_EQ(g_objHero.GetPhantlingBag().GetCapacity(row.id), row.nBagEntries);
    }
    // The points window splits free points by the type's shares.
    float fShare = 0;
    ASSERT_TRUE(g_objHero.GetPhantling(3000001)->GetTypeValue(1, &fShare));
    EXPECT_FLOAT_EQ(fShare, 0.3f);
    short nGrowth = 0;
    ASSERT_TRUE(g_objHero.GetPhantling(3000002)->GetTypeGrowth(1, &nGrowth));
    EXPECT_EQ(nGrowth, 15);
}

// A record fusion (mode 0) of the demo's two fusion Phantlings: the fusion
// class of type 7101 with quality 0 asks the main Phantling's level 60 and
// the second's level 30 and score 100.
TEST_F(PhantlingShippedData, ARecordFusionFollowsTheTypesFusionClass) {
    const CPhantling* pMain = Describe(3000021, kFusionType, 70, "Ember");
    const CPhantling* pSecond = Describe(3000022, kFusionType, 40, "Cinder");
    ASSERT_NE(pMain, nullptr);
    ASSERT_NE(pSecond, nullptr);
    SFusionRecord record;
    ASSERT_TRUE(CPhantlingRefine::GetRecord(*pMain, record));
    EXPECT_EQ(record.dwMainLevel, 60u);
    EXPECT_EQ(record.dwSecondLevel, 30u);
    EXPECT_EQ(record.dwSecondScore, 100u);
    CPhantlingRefine& refine = g_objHero.GetPhantlingRefine();
    EXPECT_TRUE(refine.CanFuseById(CPhantlingRefine::FUSE_MODE_RECORD, 3000021, 3000022, 0));
    // A second below the level the record asks is refused.
    Describe(3000023, kFusionType, 20, "Spark");
    EXPECT_FALSE(refine.CanFuseById(CPhantlingRefine::FUSE_MODE_RECORD, 3000021, 3000023, 0));
}

// The herb gatherer's type is never traded: offering it in a trade is
// refused with its text.
TEST_F(PhantlingShippedData, TheHerbGathererIsNeverTraded) {
    GameDataSetQuery()->SetStr(160448, "This Phantling cannot be traded.");
    const CPhantling* pHerb = Describe(3000031, kHerbType, kDemoLevel, "Sage");
    ASSERT_NE(pHerb, nullptr);
    EXPECT_EQ(pHerb->GetTypeFlags() & 1u, 1u);
    g_objHero.AddTradePhantling(3000031);
    EXPECT_EQ(LastLine(), "This Phantling cannot be traded.");
    // Pip's type trades.
    Describe(3000001, kPipType, kDemoLevel, "Pip");
    g_objChatMsgList.Clear();
    g_objHero.AddTradePhantling(3000001);
    EXPECT_NE(LastLine(), "This Phantling cannot be traded.");
}

// Pip's type has a characteristic and a talent whose next level asks level
// 20 and three stars.
TEST_F(PhantlingShippedData, PipsCharacteristicAndTalentStepsComeFromItsType) {
    const CRoleRecord* pCharacteristic = phantlingtabs::Characteristic(kPipType);
    ASSERT_NE(pCharacteristic, nullptr);
    EXPECT_EQ(pCharacteristic->Text(PhantlingCharacteristicLayout::NAME,
                                    PhantlingCharacteristicLayout::NAME_SIZE),
              "Quick Blood");
    const CRoleRecord* pNext =
        RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TALENT_STEP, RoleKey(kPipType, 12702));
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(pNext->U32(PhantlingTalentStepLayout::LEVEL), 20u);
    EXPECT_EQ(pNext->U32(PhantlingTalentStepLayout::STARS), 3u);
}

} // namespace
