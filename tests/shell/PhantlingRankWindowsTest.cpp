// The Phantling ranking windows played as a person does: the query window
// opened by the places reply's command, a place's button clicked through the
// GUI's dispatch and confirmed in the box, the ranking pages served by the
// loopback peer and paged with the list's buttons on the manual clock.
#include "PeerWindowsFixture.h"
#include "PhantlingWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "feature/PhantlingRank.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/ListRecords.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgPhantlingRank.h"
#include "ui/social/DlgRankQuery.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace phantlingrankwindows {

constexpr OBJID kRankHero = 1000881;
constexpr std::uint16_t kRankingType = 1151;
constexpr std::uint32_t kFox = 5001;              // ranked in two of its kind's rankings
constexpr std::uint32_t kFoxType = 1101;          // kind 110
constexpr std::uint32_t kToad = 5002;             // ranked nowhere
constexpr std::uint32_t kScoreRanking = 10011000; // kind 110, item 0

// One ranking request as the peer read it.
struct SentRanking {
    int nAction;
    std::uint32_t idRanking;
    int nFlag;
    int nPage;
    bool operator==(const SentRanking&) const = default;
};

class PhantlingRankWindows : public testshell::PhantlingWindows {
protected:
    PhantlingRankWindows() : PhantlingWindows(kRankHero, 900000) {
        RegisterMessageHandlers();
        testshell::SetTexts({{205011, "No. %d"},
                             {205012, "Place"},
                             {250258, "Ranking"},
                             {180050, "Show the %s list?"},
                             {180060, "Score"},
                             {180061, "Attack"},
                             {180090, " ranking"}});
        // Kind 110: Score (list kind 1), Attack (2), a gap at 2, Speed (4).
        SetItems(110, {{0, 1, "Score"}, {1, 2, "Attack"}, {3, 4, "Speed"}}, 4);
        m_pFox = AddPhantling(kFox, "Ember Fox");
        m_pFox->SetRank(1, 10);
        m_pFox->SetRank(4, 57);
        AddPhantling(kToad, "Moss Toad");
        g_objHero.GetPhantlingRank().Reset();
    }
    ~PhantlingRankWindows() override {
        Query().ShowDialog(0);
        List().ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.GetPhantlingRank().Reset();
        g_objHero.GetPhantlingRank().SetQueried(0);
        g_objHero.GetPhantlingRank().SetHeroRecord({});
    }

    struct Item {
        std::uint32_t nPosition;
        std::uint8_t ucListKind;
        const char* pszCaption;
    };
    static void SetItems(std::uint32_t nKind, std::initializer_list<Item> items,
                         std::uint32_t nCount) {
        for (const Item& it : items) {
            CRoleRecord rec(PhantlingRankItemLayout::RECORD_SIZE);
            rec.PutU8(PhantlingRankItemLayout::LIST_KIND, it.ucListKind);
            rec.PutText(PhantlingRankItemLayout::TYPE_NAME, "Field Kin",
                        PhantlingRankItemLayout::TEXT_SIZE);
            rec.PutText(PhantlingRankItemLayout::CAPTION, it.pszCaption,
                        PhantlingRankItemLayout::TEXT_SIZE);
            RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_RANK_ITEM,
                                         RoleKey(nKind, it.nPosition), rec);
        }
        CRoleRecord count(4);
        count.PutU32(0, nCount);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_RANK_COUNT, nKind, count);
    }
    CPhantling* AddPhantling(std::uint32_t id, const char* pszName) {
        return Own(id, 0, pszName, kFoxType);
    }

    CDlgRankQuery& Query() { return Gi().m_CDlgRankQuery; }
    CDlgPhantlingRank& List() { return Gi().m_CDlgPhantlingRank; }
    CDlgMessageBox& Box() { return m_pDlg->m_dlgMsgBox; }
    bool Shown(CYvDialog& dlg, unsigned id) { return dlg.GetCtrl(id)->IsWindowVisible(); }
    std::vector<SentRanking> RankingSent() {
        g_objNetwork.ProcessNetMsg();
        std::vector<SentRanking> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == kRankingType) {
                EXPECT_EQ(r.size, 40);
                out.push_back({r.Get<std::uint8_t>(4), r.Get<std::uint32_t>(8),
                               r.Get<std::uint8_t>(12), r.Get<std::uint8_t>(16)});
            }
        return out;
    }
    template <class Pred> void Serve(const peer::Bytes& payload, Pred done) {
        testshell::ServeRecord(m_peer, kRankingType, payload, done);
    }
    // The rank windows answer their presses through posted commands.
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) {
        ClickShown(dlg, nCtrlId);
        Pump();
    }
    void OpenQuery(std::uint32_t id) {
        m_pDlg->DispatchCommand(UICMD_RANK_QUERY_REFRESH, static_cast<int>(id));
        Pump();
    }
    // The list filled by a page answer and the own-entry answer.
    void ServePage(std::uint8_t ucPage, std::uint8_t ucPages, const std::vector<std::string>& lines,
                   const std::string& own) {
        g_objHero.GetPhantlingRank().SetQueried(kFox);
        Serve(testsupport::RankingPayload(1, kScoreRanking, lines, ucPage, ucPages),
              [&] { return List().IsWindowVisible(); });
        Serve(testsupport::RankingPayload(2, kScoreRanking, {own}),
              [&] { return g_objHero.GetPhantlingRank().GetHeroRecord().dwValue == kFox; });
        RankingSent();
    }

    CPhantling* m_pFox = nullptr;
};

TEST_F(PhantlingRankWindows, TheQueryShowsEachRankingOfTheKindWithItsPlace) {
    OpenQuery(kFox);
    ASSERT_TRUE(Query().IsWindowVisible());
    EXPECT_EQ(g_objHero.GetPhantlingRank().GetQueried(), kFox);
    EXPECT_EQ(Query().GetKind(), 110);
    // Rows in item order, the missing position skipped.
    const struct {
        const char* caption;
        const char* place;
        bool bQuery;
    } rows[] = {{"Score", "No. 10", true}, {"Attack", "-----", false}, {"Speed", "No. 57", true}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(TextOf(Query(), CDlgRankQuery::kItemIds[i]), rows[i].caption) << i;
        EXPECT_EQ(TextOf(Query(), CDlgRankQuery::kPlaceIds[i]), rows[i].place) << i;
        EXPECT_EQ(Shown(Query(), CDlgRankQuery::kQueryIds[i]), rows[i].bQuery) << i;
    }
    for (std::size_t i = std::size(rows); i < CDlgRankQuery::kQueryIds.size(); ++i) {
        EXPECT_EQ(TextOf(Query(), CDlgRankQuery::kItemIds[i]), "") << i;
        EXPECT_FALSE(Shown(Query(), CDlgRankQuery::kQueryIds[i])) << i;
    }
    EXPECT_EQ(TextOf(Query(), CDlgRankQuery::IDC_NAME), m_pFox->GetShownName());
    EXPECT_EQ(TextOf(Query(), CDlgRankQuery::IDC_TYPE), "Field Kin");
    EXPECT_EQ(TextOf(Query(), CDlgRankQuery::IDC_LABEL_ITEM), "Ranking");

    // Another Phantling without a place, or not the hero's, clears the rows
    // and leaves the window as it was.
    for (std::uint32_t id : {kToad, 777u}) {
        OpenQuery(id);
        EXPECT_EQ(g_objHero.GetPhantlingRank().GetQueried(), id);
        EXPECT_TRUE(Query().IsWindowVisible()) << id;
        EXPECT_EQ(TextOf(Query(), CDlgRankQuery::kPlaceIds[0]), "") << id;
        EXPECT_FALSE(Shown(Query(), CDlgRankQuery::kQueryIds[0])) << id;
    }
    Query().ShowDialog(0);
    OpenQuery(kToad);
    EXPECT_FALSE(Query().IsWindowVisible());

    // A kind with more rankings than rows: shown, its rows left empty.
    for (std::uint32_t i = 0; i < 17; ++i)
        SetItems(110, {{i, 1, "Score"}}, i + 1);
    OpenQuery(kFox);
    ASSERT_TRUE(Query().IsWindowVisible());
    EXPECT_EQ(TextOf(Query(), CDlgRankQuery::kItemIds[0]), "");
    EXPECT_FALSE(Shown(Query(), CDlgRankQuery::kQueryIds[0]));
    EXPECT_EQ(TextOf(Query(), CDlgRankQuery::IDC_NAME), m_pFox->GetShownName());
}

TEST_F(PhantlingRankWindows, AConfirmedQueryAsksThePageOfThePlaceAndTheOwnLine) {
    const struct {
        std::uint32_t nPlace;
        int nPage;
    } cases[] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {100, 9}, {150, 9}};
    for (const auto& c : cases) {
        m_pFox->SetRank(1, c.nPlace);
        OpenQuery(kFox);
        RankingSent();
        ClickOn(Query(), CDlgRankQuery::kQueryIds[0]);
        ASSERT_TRUE(Box().IsShowingKind(CDlgRankQuery::MSGBOX_QUERY)) << c.nPlace;
        EXPECT_EQ(Box().Text().GetWindowText(), "Show the Score list?");
        EXPECT_TRUE(RankingSent().empty()) << "nothing before the OK";
        ClickOn(Box(), Box().OkButton().GetDlgCtrlID());
        EXPECT_FALSE(Query().IsWindowVisible());
        EXPECT_EQ(Query().GetQueriedPlace(), static_cast<int>(c.nPlace));
        EXPECT_EQ(RankingSent(), (std::vector<SentRanking>{{1, kScoreRanking, 1, c.nPage},
                                                           {2, kScoreRanking, 1, 0}}))
            << c.nPlace;
    }
    // The third row asks item 3 of the kind's list by its row: item 2.
    OpenQuery(kFox);
    ClickOn(Query(), CDlgRankQuery::kQueryIds[2]);
    ASSERT_TRUE(Box().IsShowingKind(CDlgRankQuery::MSGBOX_QUERY));
    ClickOn(Box(), Box().OkButton().GetDlgCtrlID());
    EXPECT_EQ(RankingSent().front(), (SentRanking{1, kScoreRanking + 2, 1, 5}));
}

TEST_F(PhantlingRankWindows, APlaceThatDoesNotReadBackAsOneNumberAsksNothing) {
    OpenQuery(kFox);
    // The place text was written by "No. %d"; a data set that changed its
    // text since, or one with other conversions, reads no number back.
    for (const char* pszFormat : {"#%d", "%s", "No. %d of %d", "No. %x"}) {
        GameDataSetQuery()->SetStr(205011, pszFormat);
        ClickOn(Query(), CDlgRankQuery::kQueryIds[0]);
        EXPECT_FALSE(Box().IsShowingKind(CDlgRankQuery::MSGBOX_QUERY)) << pszFormat;
    }
    GameDataSetQuery()->SetStr(205011, "No.%d");
    ClickOn(Query(), CDlgRankQuery::kQueryIds[0]);
    EXPECT_TRUE(Box().IsShowingKind(CDlgRankQuery::MSGBOX_QUERY)) << "blanks match blanks";
    EXPECT_EQ(Query().GetQueriedPlace(), 10);
    // The box's Cancel asks nothing and keeps the query window.
    ClickOn(Box(), Box().CancelButton().GetDlgCtrlID());
    EXPECT_TRUE(Query().IsWindowVisible());
    EXPECT_TRUE(RankingSent().empty());
}

TEST_F(PhantlingRankWindows, TheListNumbersThePageUnderTheOwnEntry) {
    // Seven lines of page 2 (the server sends them from the last place up),
    // the queried Phantling among them; its own entry at place 0.
    std::vector<std::string> lines;
    for (int i = 0; i < 7; ++i) {
        const std::uint32_t id = i == 3 ? kFox : 6000 + static_cast<std::uint32_t>(i);
        lines.push_back(std::to_string(26 - i) + " " + std::to_string(id) + " " +
                        std::to_string(4294967296LL + 300 + i) + " 0 Pet" + std::to_string(i) +
                        " Owner" + std::to_string(i) + " 0 " + std::to_string(i + 1));
    }
    ServePage(2, 4, lines, "0 5001 999 0 Ember Hero 0 5");
    CMyYvMultiList& list = List().GetList();
    ASSERT_TRUE(list.IsRowValid(7));
    EXPECT_FALSE(list.IsRowValid(8));
    EXPECT_EQ(TextOf(List(), CDlgPhantlingRank::IDC_TITLE), "Score ranking");
    EXPECT_EQ(TextOf(List(), CDlgPhantlingRank::IDC_HEAD_SCORE), "Score");
    EXPECT_EQ(TextOf(List(), CDlgPhantlingRank::IDC_PAGE), "3/4");
    // The own entry on top, shown 1-based.
    EXPECT_STREQ(list.GetCellText(0, 0), "1");
    EXPECT_STREQ(list.GetCellText(0, 1), "Ember");
    EXPECT_STREQ(list.GetCellText(0, 4), "999");
    EXPECT_EQ(list.GetCellColor(0, 4), CDlgPhantlingRank::kOwnColour);
    // 27 down to 21; the line that came first is last, the score's low half.
    for (int row = 1; row <= 7; ++row) {
        const int nLine = 7 - row;
        EXPECT_EQ(list.GetCellText(row, 0), std::to_string(28 - row)) << row;
        EXPECT_EQ(list.GetCellText(row, 1), "Pet" + std::to_string(nLine)) << row;
        EXPECT_EQ(list.GetCellText(row, 3), std::to_string(nLine + 1)) << row;
        EXPECT_EQ(list.GetCellText(row, 4), std::to_string(300 + nLine)) << row;
        // Below the own place every row but the queried Phantling's own.
        EXPECT_EQ(list.GetCellColor(row, 2),
                  nLine == 3 ? CDlgPhantlingRank::kOwnColour : CDlgPhantlingRank::kBelowColour)
            << row;
    }

    // Closing empties the page; the queried Phantling and its entry stay.
    ClickOn(List(), CDlgPhantlingRank::IDC_OK);
    EXPECT_FALSE(List().IsWindowVisible());
    EXPECT_FALSE(list.IsRowValid(0));
    EXPECT_TRUE(g_objHero.GetPhantlingRank().GetRecords().empty());
    EXPECT_EQ(g_objHero.GetPhantlingRank().GetRankingId(), 0u);
    EXPECT_EQ(g_objHero.GetPhantlingRank().GetQueried(), kFox);
    EXPECT_EQ(g_objHero.GetPhantlingRank().GetHeroRecord().dwValue, kFox);
}

TEST_F(PhantlingRankWindows, PagingWrapsAndWaitsBetweenRequests) {
    const std::string own = "30 5001 10 0 Ember Hero 0 1";
    ServePage(3, 4, {"35 6001 10 0 A B 0 1"}, own);
    EXPECT_EQ(List().GetPage(), 3);
    ClickOn(List(), CDlgPhantlingRank::IDC_NEXT);
    EXPECT_EQ(RankingSent(), (std::vector<SentRanking>{{1, kScoreRanking, 0, 0}}));
    // Within the pause a click does nothing.
    m_clock.Advance(CDlgPhantlingRank::PAGE_PAUSE_MS - 1);
    ClickOn(List(), CDlgPhantlingRank::IDC_PREV);
    EXPECT_TRUE(RankingSent().empty());
    EXPECT_EQ(List().GetPage(), 0);
    m_clock.Advance(1);
    ClickOn(List(), CDlgPhantlingRank::IDC_PREV);
    EXPECT_EQ(RankingSent(), (std::vector<SentRanking>{{1, kScoreRanking, 0, 3}}));

    // Fifteen pages show ten, and paging stays within pages 0 to 9.
    m_clock.Advance(CDlgPhantlingRank::PAGE_PAUSE_MS);
    ServePage(9, 15, {"95 6001 10 0 A B 0 1"}, own);
    EXPECT_EQ(TextOf(List(), CDlgPhantlingRank::IDC_PAGE), "10/10");
    ClickOn(List(), CDlgPhantlingRank::IDC_NEXT);
    EXPECT_EQ(RankingSent(), (std::vector<SentRanking>{{1, kScoreRanking, 0, 0}}));
    m_clock.Advance(CDlgPhantlingRank::PAGE_PAUSE_MS);
    ClickOn(List(), CDlgPhantlingRank::IDC_PREV);
    EXPECT_EQ(RankingSent(), (std::vector<SentRanking>{{1, kScoreRanking, 0, 9}}));

    // No page count: no page text, no paging.
    m_clock.Advance(CDlgPhantlingRank::PAGE_PAUSE_MS);
    ServePage(0, 0, {"5 6001 10 0 A B 0 1"}, own);
    for (unsigned id :
         {CDlgPhantlingRank::IDC_PAGE, CDlgPhantlingRank::IDC_PREV, CDlgPhantlingRank::IDC_NEXT})
        EXPECT_FALSE(Shown(List(), id)) << id;
}

} // namespace phantlingrankwindows
