// The Phantling records on the test peer: descriptions, growth, ranking
// places, the action answers, the backpacks, transformation and refining.
#include "RecordDeliverySupport.h"

#include "dataset/GameDataSet.h"
#include "feature/Anagenesis.h"
#include "feature/ChatMsgList.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "feature/PhantlingBag.h"
#include "feature/PhantlingRefine.h"
#include "feature/PhantlingTotem.h"
#include "gfx/GfxRecorder.h"
#include "network/msg/MsgAttribUpdate.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgPhantlingAppoint.h"
#include "network/msg/MsgPhantlingCare.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgTeam.h"
#include "roledata/RoleData.h"

#include <cstring>
#include <string>

namespace {

using namespace roletest;

constexpr OBJID kPhantling = 70000001;

class HandlePhantling : public TeamMarkedTest {
protected:
    HandlePhantling() {
        g_objChatMsgList.Clear();
        GameDataSetQuery()->SetStr(250062, "the Phantling could not go");
    }
    ~HandlePhantling() override {
        g_objChatMsgList.Clear();
        g_objHero.ClearPhantlings();
        RoleDataExQuery()->Clear();
    }
    // The attribute update that appoints kPhantling to the position.
    bool Appoint(std::uint16_t usPosition) {
        peer::Bytes upd(28, 0);
        peer::Put<std::uint32_t>(upd, 0, kPhantling);
        peer::Put<std::uint32_t>(upd, 4, ATTRIBUPDATE_PHANTLING);
        upd[8] = 1;
        upd[12] = 72;
        peer::Put<std::uint64_t>(upd, 20, 0x10000 + usPosition);
        return Handled(_MSG_ATTRIBUPDATE, upd);
    }

    // A description with a name; the payload starts at offset 4.
    static peer::Bytes Info(int nAction, OBJID idOwner, std::uint8_t ucState, std::uint8_t ucLevel,
                            const char* pszName) {
        peer::Bytes p(228, 0);
        peer::Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(nAction));
        peer::Put<std::uint32_t>(p, 4, kPhantling);
        peer::Put<std::uint32_t>(p, 8, idOwner);
        peer::Put<std::uint32_t>(p, 16, 5050);
        peer::Put<std::uint16_t>(p, 20, 300);
        peer::Put<std::uint32_t>(p, 32, 4000000);
        p[44] = ucLevel;
        peer::Put<std::uint32_t>(p, 136, 77); // value 140
        p[180] = ucState;
        p.push_back(2);
        p.push_back(static_cast<std::uint8_t>(std::strlen(pszName)));
        p.insert(p.end(), pszName, pszName + std::strlen(pszName));
        p.push_back(0);
        return p;
    }
    static peer::Bytes StringList(std::size_t at, std::initializer_list<const char*> strings) {
        peer::Bytes p(at, 0);
        p.push_back(static_cast<std::uint8_t>(strings.size()));
        for (const char* s : strings) {
            p.push_back(static_cast<std::uint8_t>(std::strlen(s)));
            p.insert(p.end(), s, s + std::strlen(s));
        }
        return p;
    }
};

TEST_F(HandlePhantling, DescriptionsFillOwnPhantlingsOnceAndIgnoredOnesChangeNothing) {
    // State 202: nothing at all.
    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, Info(PHANTLINGINFO_OWN, kHeroId, 202, 10, "Skip")));
    EXPECT_EQ(g_objHero.GetPhantlingAmount(), 0);
    EXPECT_TRUE(Commands().empty());

    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, Info(PHANTLINGINFO_OWN, kHeroId, 0, 10, "Fang")));
    ASSERT_EQ(g_objHero.GetPhantlingAmount(), 1);
    CPhantling* p = g_objHero.GetPhantling(kPhantling);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetName(), "Fang");
    EXPECT_EQ(p->m_idType, 5050u);
    EXPECT_EQ(p->GetLife(), 300u);
    EXPECT_EQ(p->m_nLevel, 10u);
    EXPECT_EQ(p->m_dwLimitCode, 4000000u);
    EXPECT_EQ(p->m_bAltPlan, 0u) << "below its level limit";
    EXPECT_EQ(p->m_anBattleBlock[8], 77);
    EXPECT_EQ(CountCommand(Commands(), 1250), 1);

    // The same Phantling again: refilled in place, no new-Phantling command.
    ASSERT_TRUE(
        Handled(_MSG_PHANTLINGINFO, Info(PHANTLINGINFO_OWN_UPDATE, kHeroId, 0, 11, "Fang2")));
    EXPECT_EQ(g_objHero.GetPhantlingAmount(), 1);
    EXPECT_EQ(g_objHero.GetPhantling(kPhantling), p);
    EXPECT_STREQ(p->GetName(), "Fang2");
    auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 1250), 0);
    EXPECT_EQ(CountCommand(cmds, 1095), 1);

    // Another owner's goes to the away list.
    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, Info(PHANTLINGINFO_OWN, 1000999, 0, 3, "Away")));
    EXPECT_EQ(g_objHero.GetPhantlingAmount(), 1);
    ASSERT_NE(g_objHero.GetAwayPhantling(kPhantling), nullptr);
    EXPECT_STREQ(g_objHero.GetAwayPhantling(kPhantling)->GetName(), "Away");
}

// A booth's Phantling: the first booth view's tells the Phantling windows as
// a trade partner's does; the second booth view's only the top list.
TEST_F(HandlePhantling, OnlyTheFirstBoothViewsPhantlingTellsThePhantlingWindows) {
    g_objHero.SetLevel(20);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, Info(PHANTLINGINFO_BOOTH, 1000999, 0, 5, "Shop")));
    auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 4032), 1);
    EXPECT_EQ(CountCommand(cmds, 1374), 2);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, Info(PHANTLINGINFO_BOOTH2, 1000999, 0, 5, "Shop")));
    cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 4032), 0);
    EXPECT_EQ(CountCommand(cmds, 1374), 1);
    g_objHero.GetBoothView(0).Clear();
    g_objHero.GetBoothView(1).Clear();
}

// Another player's Phantling: kept whole in the other-pets cache under the
// name of its type, and told to the main dialog with its arrival time.
TEST_F(HandlePhantling, AnotherPlayersPhantlingGoesToTheCacheUnderItsTypeName) {
    CRoleRecord type(PhantlingTypeLayout::NAME + PhantlingTypeLayout::NAME_SIZE);
    type.PutText(PhantlingTypeLayout::NAME, "Herbling", PhantlingTypeLayout::NAME_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 5050, type);
    g_objHero.GetOtherPet()->Clear();
    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, Info(PHANTLINGINFO_OTHER_PET, 1000999, 0, 9, "Own")));
    const CPhantling* p = g_objHero.GetOtherPet()->FindPhantling(kPhantling);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetName(), "Herbling");
    EXPECT_EQ(p->m_nLevel, 9u);
    EXPECT_EQ(g_objHero.GetPhantlingAmount(), 0);
    EXPECT_EQ(CountCommand(Commands(), 1712), 1);
    g_objHero.GetOtherPet()->Clear();
}

// The description fills initial values and points in its own order (luck
// before agility) and the client derives the current values and the score
// from the type record: nothing of them is sent.
TEST_F(HandlePhantling, DescriptionsDeriveAttributesAndTheScore) {
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 5050,
                                 CRoleRecord()
                                     .PutU32(PhantlingTypeLayout::GROWTH, 3)
                                     .PutU32(PhantlingTypeLayout::GROWTH + 6 * 4, 2));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_BASE_SCORE, 4, CRoleRecord().PutU32(4, 1299));
    peer::Bytes rec = Info(PHANTLINGINFO_OWN, kHeroId, 0, 10, "Fang");
    peer::Put<std::uint32_t>(rec, 64 - 4, 50);     // initial life
    peer::Put<std::uint32_t>(rec, 64 - 4 + 24, 7); // initial luck
    peer::Put<std::uint32_t>(rec, 64 - 4 + 28, 9); // initial agility
    peer::Put<std::uint32_t>(rec, 96 - 4, 10);     // life points
    for (int i = 1; i < 6; ++i)
        peer::Put<std::uint32_t>(rec, 96 - 4 + 4 * static_cast<std::size_t>(i), 1);
    peer::Put<std::uint32_t>(rec, 96 - 4 + 24, 500); // luck has no points: unread
    peer::Put<std::uint32_t>(rec, 96 - 4 + 28, 1);   // agility points
    peer::Put<std::uint32_t>(rec, 188 - 4, 4);       // quality
    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, rec));
    const CPhantling* p = g_objHero.GetPhantling(kPhantling);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetMaxLife(), 83u) << "30 + (3 x 6) / 6 + 50";
    EXPECT_EQ(p->GetAttr(7), 11u) << "agility: 9 + 2 x 1";
    EXPECT_EQ(p->GetAttr(8), 7u);
    EXPECT_EQ(p->GetPoints(7), 1);
    EXPECT_EQ(p->GetStars(), 12u);
}

// The description's second state word is the Phantling's position code in
// the line-up; the attribute update's code 72 is the official position it is
// appointed to, kept apart so that neither overwrites the other. Taking or
// leaving the card position (101) asks the hero's card list again.
TEST_F(HandlePhantling, TheLineupPlaceAndTheAppointedPositionStayApart) {
    const auto cardLists = [&] {
        int n = 0;
        for (const peer::Record& r : Sent())
            n += r.type == _MSG_EXPRETURN ? 1 : 0;
        return n;
    };
    peer::Bytes rec = Info(PHANTLINGINFO_OWN, kHeroId, 0, 10, "Fang");
    peer::Put<std::uint16_t>(rec, 186 - 4, 10);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, rec));
    const CPhantling* p = g_objHero.GetPhantling(kPhantling);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPosition(), 10);
    EXPECT_EQ(p->GetAppointedPosition(), 0);
    EXPECT_EQ(cardLists(), 0);

    const struct {
        std::uint16_t usAppointed;
        bool bCardList;
    } steps[] = {{3, false}, {101, true}, {101, true}, {112, true}, {0, false}};
    for (const auto& step : steps) {
        ASSERT_TRUE(Appoint(step.usAppointed));
        EXPECT_EQ(p->GetAppointedPosition(), step.usAppointed);
        EXPECT_EQ(p->GetPosition(), 10) << "the line-up place stays";
        EXPECT_EQ(cardLists(), step.bCardList ? 1 : 0) << "appointed " << step.usAppointed;
    }
    // A new description moves the Phantling in the line-up and leaves its
    // appointment alone; line-up codes never ask for the card list.
    ASSERT_TRUE(Appoint(5));
    for (std::uint16_t usCode : {40, 100, 10}) {
        peer::Put<std::uint16_t>(rec, 186 - 4, usCode);
        ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, rec));
        EXPECT_EQ(p->GetPosition(), usCode);
        EXPECT_EQ(p->GetAppointedPosition(), 5);
    }
    EXPECT_EQ(cardLists(), 0);
}

TEST_F(HandlePhantling, GrowthRanksAndFlagsGoToOwnPhantlingsOnly) {
    auto own = std::make_unique<CPhantling>();
    own->m_id = kPhantling;
    CPhantling* p = own.get();
    g_objHero.AddPhantling(std::move(own));

    ASSERT_TRUE(Handled(_MSG_PHANTLINGGROWTH, [] {
        peer::Bytes b = StringList(8, {"70000001 1234567", "5 99"});
        peer::Put<std::uint16_t>(b, 0, PHANTLINGGROWTH_ANSWER);
        return b;
    }()));
    EXPECT_EQ(p->m_usGrowth, 123u);
    EXPECT_EQ(p->m_ucGrowthMid, 45);
    EXPECT_EQ(p->m_ucGrowthLow, 67);

    // Places: 100 and -2 are stored as 0, 0 as 1, -1 as 0.
    peer::Bytes rank(12 + 4 * 8, 0);
    rank[0] = PHANTLINGRANK_LIST;
    peer::Put<std::uint32_t>(rank, 4, kPhantling);
    rank[8] = 5; // one more than the record holds
    const int places[] = {100, -2, 0, -1};
    for (int i = 0; i < 4; ++i) {
        rank[12 + 8 * i] = static_cast<std::uint8_t>(i + 1);
        peer::Put<std::int32_t>(rank, 16 + 8 * i, places[i]);
    }
    p->SetRank(1, 9);
    p->SetRank(2, 9);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGRANK, rank));
    EXPECT_EQ(p->GetRank(1), 0);
    EXPECT_EQ(p->GetRank(2), 0);
    EXPECT_EQ(p->GetRank(3), 1);
    EXPECT_EQ(p->GetRank(4), 0);
    EXPECT_EQ(CountCommand(Commands(), 7002), 1);

    peer::Bytes flags(4 + 8, 0);
    peer::Put<std::uint16_t>(flags, 0, 3); // three claimed, two present
    peer::Put<std::uint32_t>(flags, 4, 12345);
    peer::Put<std::uint32_t>(flags, 8, kPhantling);
    p->m_dwFlags = 0x10; // the flag word the info record gave stays as it was
    ASSERT_TRUE(Handled(_MSG_PHANTLINGFLAGS, flags));
    EXPECT_EQ(p->m_bTotemMark, 1u);
    EXPECT_EQ(p->GetFlags(), 0x10u);
    auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 1210), 1);
}

TEST_F(HandlePhantling, AFailedDeployKeepsTheDeployedPhantling) {
    g_objHero.SetDeployedPhantling(kPhantling);
    peer::Bytes act(16, 0);
    peer::Put<std::uint32_t>(act, 0, 42);
    peer::Put<std::uint32_t>(act, 4, 4242);
    peer::Put<std::uint16_t>(act, 8, 1);
    act[10] = 0; // failed
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, act));
    EXPECT_EQ(g_objHero.GetDeployedPhantlingId(), kPhantling);
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->text, "the Phantling could not go");
    act[10] = 1;
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, act));
    EXPECT_EQ(g_objHero.GetDeployedPhantlingId(), 4242u);
}

TEST_F(HandlePhantling, OverlongAnswersChangeNothing) {
    // A backpack list of 21 codes is ignored; 2 codes are taken. The
    // backpack lives in the hero's own Phantling.
    auto own = std::make_unique<CPhantling>();
    own->m_id = kPhantling;
    g_objHero.AddPhantling(std::move(own));
    peer::Bytes bag(16 + 21 * 4, 0);
    peer::Put<std::uint32_t>(bag, 4, kPhantling);
    bag[12] = 3;
    bag[14] = 21;
    for (int i = 0; i < 21; ++i)
        peer::Put<std::uint32_t>(bag, 16 + 4 * i, 201);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGBAG, bag));
    EXPECT_FALSE(g_objHero.GetPhantlingBag().IsLoaded(kPhantling));
    bag[14] = 2;
    ASSERT_TRUE(Handled(_MSG_PHANTLINGBAG, bag));
    ASSERT_TRUE(g_objHero.GetPhantlingBag().IsLoaded(kPhantling));
    EXPECT_EQ(g_objHero.GetPhantlingBag().GetLevel(kPhantling), 3);
    const auto* entries = g_objHero.GetPhantlingBag().GetEntries(kPhantling);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0], CPhantlingBag::SEntry(2, 1));

    // A transformation list of ten records is refused whole.
    peer::Bytes fusion(12 + 10 * 12, 0);
    peer::Put<std::uint32_t>(fusion, 8, 10);
    for (int i = 0; i < 10; ++i)
        peer::Put<std::uint32_t>(fusion, 12 + 12 * i, 100 + i);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGFUSION, fusion));
    EXPECT_TRUE(g_objHero.GetAnagenesis().GetRecords().empty());
    peer::Put<std::uint32_t>(fusion, 8, 2);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGFUSION, fusion));
    EXPECT_EQ(g_objHero.GetAnagenesis().GetRecords().size(), 2u);
    g_objHero.GetAnagenesis().Reset();

    // A refine answer whose second line holds seven numbers changes nothing.
    peer::Bytes refine = StringList(12, {"1 2 3 4 5 6 7 8", "1 2 3 4 5 6 7"});
    refine[0] = 2;
    peer::Put<std::uint32_t>(refine, 4, kPhantling);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGREFINE, refine));
    EXPECT_EQ(g_objHero.GetPhantlingRefine().GetResult().idPhantling, 0u);
    refine = StringList(12, {"1 2 3 4 5 6 7 8", "11 12 13 14 15 16 17 18"});
    refine[0] = 2;
    peer::Put<std::uint32_t>(refine, 4, kPhantling);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGREFINE, refine));
    const SRefineResult& result = g_objHero.GetPhantlingRefine().GetResult();
    EXPECT_EQ(result.dwKind, 1u);
    EXPECT_EQ(result.idPhantling, kPhantling);
    EXPECT_EQ(result.dwValue[6], 8u) << "numbers 7 and 8 crossed";
    EXPECT_EQ(result.dwValue[7], 7u);
    EXPECT_EQ(result.dwValue[0], 1u);
    EXPECT_EQ(result.dwValue[10], 11u) << "the new values start at slot 10";
    EXPECT_EQ(result.dwValue[16], 18u);
    EXPECT_EQ(result.dwValue[17], 17u);
    EXPECT_EQ(result.dwValue[8], 0u);
    // A single pair is pair 8: old in slot 8, new in slot 18.
    refine = StringList(12, {"40 45"});
    refine[0] = 8;
    peer::Put<std::uint32_t>(refine, 4, kPhantling);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGREFINE, refine));
    EXPECT_EQ(result.dwKind, 0u);
    EXPECT_EQ(result.dwValue[8], 40u);
    EXPECT_EQ(result.dwValue[18], 45u);
    EXPECT_EQ(result.dwValue[0], 0u);
    g_objHero.GetPhantlingRefine().SetResult(SRefineResult{});
}

TEST_F(HandlePhantling, TotemListsAreClampedAndNamesStayInTheirField) {
    // Three entries claimed, two present; the second name fills its field.
    peer::Bytes list(12 + 2 * 24, 0);
    peer::Put<std::uint32_t>(list, 4, 9);
    peer::Put<std::uint16_t>(list, 10, 3);
    peer::Put<std::uint32_t>(list, 12, 1);
    std::memcpy(list.data() + 12 + 14, "Oak", 3);
    std::memset(list.data() + 36 + 14, 'N', 10);
    ASSERT_TRUE(Handled(_MSG_TOTEM, list));
    const CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    ASSERT_EQ(totem.GetList().size(), 2u);
    EXPECT_EQ(totem.GetListValue(), 9u);
    EXPECT_EQ(totem.GetList()[0].strName, "Oak");
    EXPECT_EQ(totem.GetList()[1].strName, std::string(10, 'N'));

    peer::Bytes info(12 + 16, 0);
    peer::Put<std::uint32_t>(info, 0, 500);
    peer::Put<std::uint16_t>(info, 8, 4); // four claimed, one present
    info[10] = 77;
    ASSERT_TRUE(Handled(_MSG_TOTEMINFO, info));
    EXPECT_EQ(totem.GetTotal(), 500u);
    EXPECT_EQ(totem.GetLevelValue(), 77);
    EXPECT_EQ(totem.GetRecords().size(), 1u);
    g_objHero.GetPhantlingTotem().Reset();
}

TEST_F(HandlePhantling, HoldersArrivePageByPageUntilTheCount) {
    // One holder of a page count of 2: the next page is asked.
    peer::Bytes page(16 + 52, 0);
    page[0] = 1;
    page[1] = 0;
    peer::Put<std::uint16_t>(page, 2, 2);
    peer::Put<std::uint16_t>(page, 4, 5); // five claimed, one present
    std::memcpy(page.data() + 36, "Holder", 6);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGAPPOINT, page));
    const CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    ASSERT_EQ(appoint.GetHolders().size(), 1u);
    EXPECT_EQ(appoint.GetHolders()[0].strName, "Holder");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_PHANTLINGAPPOINT);
    EXPECT_EQ(sent[0].size, 76);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(5), 1);
    // The second page completes the list: nothing more is asked.
    page[1] = 1;
    ASSERT_TRUE(Handled(_MSG_PHANTLINGAPPOINT, page));
    EXPECT_EQ(appoint.GetHolders().size(), 2u);
    EXPECT_TRUE(Sent().empty());
    g_objHero.GetPhantlingAppoint().Reset();
}

// The ranking of a position (action 2) arrives page by page while its
// records fall short of its count; a page for another position is ignored.
TEST_F(HandlePhantling, ARankingArrivesPageByPageUntilTheCount) {
    CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    appoint.SetPositionTextKey(2);
    Sent();
    const auto page = [](int nPosition, int nPage, std::uint16_t usTotal) {
        peer::Bytes p(16 + 52, 0);
        p[0] = APPOINTACT_TEXTS;
        p[1] = static_cast<std::uint8_t>(nPage);
        peer::Put<std::uint16_t>(p, 2, usTotal);
        peer::Put<std::uint16_t>(p, 4, 1);
        peer::Put<std::uint16_t>(p, 12, static_cast<std::uint16_t>(nPosition));
        std::memcpy(p.data() + 36, "Ranked", 6);
        return p;
    };
    struct Case {
        const char* what;
        int position, page;
        std::uint16_t total;
        std::size_t held;
        int askedPage; // -1: nothing asked
    };
    const Case cases[] = {{"the first of two pages", 2, 0, 2, 1, 1},
                          {"another position's page", 3, 1, 2, 1, -1},
                          {"the last page", 2, 1, 2, 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Handled(_MSG_PHANTLINGAPPOINT, page(c.position, c.page, c.total)));
        EXPECT_EQ(appoint.GetPositionTexts().size(), c.held);
        const auto sent = Sent();
        if (c.askedPage < 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, _MSG_PHANTLINGAPPOINT);
        EXPECT_EQ(sent[0].size, 76);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), APPOINTACT_TEXTS);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(5), c.askedPage);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 2);
    }
    appoint.Reset();
}

// The holders of the positions come from the server's records: a civil
// post's holder the holder list names, and the hero's own Phantling that an
// attribute update appoints; the position bonuses and the capture post
// read them.
TEST_F(HandlePhantling, PositionHoldersComeFromTheRecordsAndGrantTheirBonus) {
    CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    const auto grant = [](const std::string& key, const char* pszValue) {
        RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_TEXT, key.c_str(),
                                           CRoleRecord().PutText(0, pszValue, 64));
    };
    EXPECT_EQ(g_objHero.GetAppointBonus(2), 0) << "no holder yet";
    // The holder list: post 2 held by a Phantling of type 5001 with 3 stars.
    peer::Bytes list(16 + 52, 0);
    list[0] = APPOINTACT_HOLDERS;
    peer::Put<std::uint16_t>(list, 2, 1);
    peer::Put<std::uint16_t>(list, 4, 1);
    peer::Put<std::uint32_t>(list, 16, 9001);
    peer::Put<std::uint32_t>(list, 20, 5001);
    peer::Put<std::uint16_t>(list, 24, 2);
    peer::Put<std::uint32_t>(list, 28, 300);
    peer::Put<std::uint16_t>(list, 32, APPOINT_STATE_LISTED);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGAPPOINT, list));
    grant("2_5001_3", "150");
    EXPECT_EQ(g_objHero.GetAppointBonus(2), 150);
    g_objHero.SetMaxLife(1150);
    EXPECT_EQ(g_objHero.GetBaseMaxLife(), 1000);

    // The hero's own Phantling, appointed by its attribute update.
    ASSERT_TRUE(Handled(_MSG_PHANTLINGINFO, Info(PHANTLINGINFO_OWN, kHeroId, 0, 10, "Fang")));
    const CPhantling* p = g_objHero.GetPhantling(kPhantling);
    ASSERT_NE(p, nullptr);
    grant("8_" + std::to_string(p->m_idType) + "_" + std::to_string(p->GetScore() / 100), "12");
    struct Case {
        std::uint16_t usPosition;
        int bonus8;
        bool holds100;
    };
    for (const Case c : {Case{8, 12, false}, Case{100, 0, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.usPosition);
        ASSERT_TRUE(Appoint(c.usPosition));
        EXPECT_EQ(g_objHero.GetAppointBonus(8), c.bonus8);
        SAppointRecord holder;
        EXPECT_EQ(appoint.GetPositionHolder(100, holder), c.holds100);
        if (c.holds100) {
            EXPECT_EQ(holder.idPhantling, kPhantling);
            EXPECT_EQ(holder.dwScore, p->GetScore());
        }
    }
    appoint.Reset();
}

// Companions, escorts and mounts that the server shows on roles in view.
class HandlePhantlingOnRoles : public HandlePhantling {
protected:
    static constexpr OBJID kRole = 1000888;
    static constexpr std::uint32_t kType = 5050;
    static constexpr std::uint32_t kFlyingType = 5051;
    static constexpr std::uint32_t kUnknownType = 5999;

    HandlePhantlingOnRoles() {
        // The companion table answers for the Phantling types it shows.
        RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, kType, CRoleRecord().PutU32(4, 1001));
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kType,
                                     CRoleRecord()
                                         .PutU32(0, 1001)
                                         .PutU32(8, 60000)
                                         .PutText(12, "Ember", 32)
                                         .PutText(44, "petleave", 64)
                                         .PutU32(108, 1200300)
                                         .PutU32(112, 3500000));
        RoleDataExQuery()->SetRecord(
            ROLETABLE_PHANTLING_TYPE, kFlyingType,
            CRoleRecord().PutU32(0, 1001).PutU32(108, 1100200).PutU32(112, 1100000));
        m_pRole = AddRole(kRole, 1, 4, 4, "Rider", true);
    }
    ~HandlePhantlingOnRoles() override {
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        QueryDefaultGamemap()->SetHeroLanded(1);
    }

    static peer::Bytes Act(int nAction, std::uint32_t idType, OBJID idRole, std::uint16_t usValue) {
        peer::Bytes act(16, 0);
        peer::Put<std::uint32_t>(act, 0, idType);
        peer::Put<std::uint32_t>(act, 4, idRole);
        peer::Put<std::uint16_t>(act, 8, static_cast<std::uint16_t>(nAction));
        act[10] = 1;
        peer::Put<std::uint16_t>(act, 12, usValue);
        return act;
    }

    CTestPlayer* m_pRole = nullptr;
};

TEST_F(HandlePhantlingOnRoles, ACompanionComesWithItsTypesDeadlineAndNameAndLeavesWithItsEffect) {
    // A companion still leaving is taken off before the new one comes.
    m_pRole->SetCompanion(kType);
    ASSERT_NE(m_pRole->GetCompanion(), nullptr);
    m_pRole->SetCompanionChange(2, timeGetTime(), kType);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, Act(7, kType, kRole, 4)));
    EXPECT_EQ(m_pRole->GetCompanion(), nullptr);
    EXPECT_EQ(m_pRole->GetCompanionChange(), 1);
    EXPECT_EQ(m_pRole->GetCompanionType(), kType);
    EXPECT_EQ(m_pRole->GetCompanionDeadline(), timeGetTime() + 60000);
    EXPECT_STREQ(m_pRole->GetCompanionName(), "Ember");
    EXPECT_EQ(m_pRole->GetCompanionLook(), 5) << "the value shown plus 1";
    auto cmds = Commands();
    ASSERT_EQ(CountCommand(cmds, 1365), 1);
    for (const auto& c : cmds)
        if (c.first == 1365) {
            EXPECT_EQ(c.second, static_cast<int>(kRole));
        }
    for (int nCmd : {1095, 1093, 1374})
        EXPECT_EQ(CountCommand(cmds, nCmd), 1) << nCmd;

    // A type without a record: no deadline, no name.
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, Act(7, kUnknownType, kRole, 0)));
    EXPECT_EQ(m_pRole->GetCompanionDeadline(), 0u);
    EXPECT_STREQ(m_pRole->GetCompanionName(), "");

    // Shown and visible, the companion leaves its type's effect on its cell.
    m_pRole->SetCompanionChange(0, 0, kType);
    m_pRole->SetCompanion(kType);
    ASSERT_NE(m_pRole->GetCompanion(), nullptr);
    plat::gfx::Reset();
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, Act(8, 0, kRole, 0)));
    EXPECT_EQ(m_pRole->GetCompanion(), nullptr);
    EXPECT_EQ(m_pRole->GetCompanionChange(), 0);
    QueryDefaultGamemap()->Show();
    const auto effects = plat::gfx::Calls(plat::gfx::DrawKind::Effect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].text, "petleave");
    plat::gfx::Reset();
}

TEST_F(HandlePhantlingOnRoles, EscortsAndMountsFollowTheActionsAndAbsentRolesChangeNothing) {
    struct Case {
        int nAction;
        OBJID idRole;
        bool bSecond; // the second companion after the action
        bool bThird;
        int nEscortCmds;
    };
    const Case cases[] = {
        {9, kRole, true, false, 1},   {11, kRole, true, true, 1},    {10, kRole, false, true, 1},
        {12, kRole, false, false, 1}, {9, 1000999, false, false, 0}, // not in view
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, Act(c.nAction, kType, c.idRole, 0))) << c.nAction;
        EXPECT_EQ(m_pRole->GetCompanion2() != nullptr, c.bSecond) << c.nAction;
        EXPECT_EQ(m_pRole->GetCompanion3() != nullptr, c.bThird) << c.nAction;
        EXPECT_EQ(CountCommand(Commands(), 1780), c.nEscortCmds) << c.nAction;
    }

    // A flying Phantling mount keeps the hero off the ground; taking an
    // unknown type off lands it again.
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, Act(13, kFlyingType, kHeroId, 0)));
    EXPECT_EQ(g_objHero.GetMount(), 1100200);
    EXPECT_NE(g_objHero.IsSpecialMount(), 0);
    EXPECT_EQ(QueryDefaultGamemap()->IsHeroLanded(), 0);
    Commands();
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, Act(13, kUnknownType, kHeroId, 0)));
    EXPECT_EQ(g_objHero.GetMount(), 0);
    EXPECT_EQ(g_objHero.IsSpecialMount(), 0);
    EXPECT_EQ(QueryDefaultGamemap()->IsHeroLanded(), 1);
    EXPECT_EQ(CountCommand(Commands(), 1374), 1);

    // Another player's mount is its own: the hero's ground stays.
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, Act(13, kType, kRole, 0)));
    EXPECT_EQ(m_pRole->GetMount(), 1200300);
    EXPECT_EQ(m_pRole->IsSpecialMount(), 0);
    ASSERT_TRUE(Handled(_MSG_PHANTLINGACTION, Act(13, kFlyingType, kRole, 0)));
    EXPECT_NE(m_pRole->IsSpecialMount(), 0);
    EXPECT_EQ(QueryDefaultGamemap()->IsHeroLanded(), 1);
    m_pRole->SetSpecialMount(0);
}

} // namespace
