// The transformation windows played through the GUI's dispatch against the
// loopback peer: the page asks what its Phantlings cost, the slots offer a
// transformation or an exchange by stock, level and grade, the exchange
// window turns higher crystals into the lacking kind, and the server's
// result shows the transformed Phantling, looked up by its id.
#include "PhantlingWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Anagenesis.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgAnagenesis.h"
#include "ui/phantling/DlgAnagenesisExchange.h"
#include "ui/phantling/DlgAnagenesisResult.h"

#include "peer/GamePeer.h"
#include "support/PlaceholderTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace anagenesis {

// Phantling ids count up from kFirstPhantling, so the ninth one made is 80009 and is named
// "P80009".
constexpr OBJID kAnaHero = 1000961;
constexpr OBJID kFirstPhantling = 80001;

// Each test puts Phantlings and crystals straight into the global hero, plays the server's side
// with Answer and Open, presses controls with Click, and reads the client's requests back with
// SentOf. Nothing here answers a request by itself: a slot knows its cost only after the test has
// called Answer.
class AnagenesisWindows : public testshell::PhantlingWindows {
protected:
    AnagenesisWindows() : PhantlingWindows(kAnaHero, 800000) {
        // These strings read "text" and their number, which is how the tests tell the hints apart.
        // String 200201 gets a real format instead, because the star count put into it is checked.
        testsupport::PlaceholderTexts(
            {200202u, 200204u, 200207u, 200209u, 200217u, 200237u, 200238u, 200239u});
        GameDataSetQuery()->SetStr(200201, "%u stars");
        g_objHero.SetLevel(60);
    }
    ~AnagenesisWindows() override {
        Ana().ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        // The hero outlives the test, so crystals and cost records left here would change what the
        // next test's slots offer.
        for (int k = 1; k <= 3; ++k)
            g_objHero.SetCrystal(k, 0);
        g_objHero.GetAnagenesis().Reset();
    }
    CDlgAnagenesis& Ana() { return Gi().m_CDlgAnagenesis; }
    CDlgAnagenesisExchange& Exchange() { return Gi().m_CDlgAnagenesisExchange; }
    CDlgAnagenesisResult& Result() { return Gi().m_CDlgAnagenesisResult; }
    // The base score is a hundred times the stars shown: the default 500 reads as "5 stars". The
    // qualified call is needed because the overloads here hide the base class's Own.
    CPhantling& Own(OBJID id, std::uint32_t nLevel = 30, std::uint32_t nScore = 500) {
        CPhantling* p = PhantlingWindows::Own(id, 0, ("P" + std::to_string(id)).c_str());
        p->m_nLevel = nLevel;
        p->m_nBaseScore = nScore;
        return *p;
    }
    // The argument's type picks the overload: Own(9) makes nine Phantlings, while
    // Own(kFirstPhantling + 9) passes an OBJID and makes the one with that id.
    void Own(int nCount) {
        for (int i = 0; i < nCount; ++i)
            Own(kFirstPhantling + static_cast<OBJID>(i));
    }
    // Taking the records also uses them up. The tests rely on this when they expect exactly one
    // request, or none, since the last look.
    std::vector<peer::Record> SentOf(std::uint16_t type) { return Sent(type); }
    // The server's records answer: {id, wire kind, amount} each.
    void Answer(const std::vector<std::array<std::uint32_t, 3>>& records) {
        // The records go into the hero's data first; the command after them makes the open window
        // work out its slots from them.
        for (const auto& r : records)
            g_objHero.GetAnagenesis().AddRecord(r[0], static_cast<std::uint8_t>(r[1]), r[2]);
        m_pDlg->DispatchCommand(1217, 0);
    }
    // The windows act on their presses' posted commands: the queue runs
    // after each press.
    static void Click(CYvDialog& dlg, unsigned nCtrl) {
        ClickShown(dlg, nCtrl);
        Pump();
    }
    bool Shown(unsigned nCtrl) { return Ana().GetCtrl(nCtrl)->IsWindowVisible(); }
    std::string Text(CYvDialog& dlg, unsigned nCtrl) { return dlg.GetCtrl(nCtrl)->GetWindowText(); }
    // What the server opens the window with.
    void Open() {
        m_pDlg->DispatchCommand(1219, 0);
        Pump();
    }
};

TEST_F(AnagenesisWindows, PagesOfNineAskWhatTheirPhantlingsCost) {
    Own(9);
    Open();
    ASSERT_TRUE(Ana().IsWindowVisible());
    auto query = SentOf(1311);
    ASSERT_EQ(query.size(), 1u);
    // A query is 28 bytes and 4 for each id: 64 for nine Phantlings, 32 for one. The count stands
    // at offset 12 and the ids start at 16, so the ninth is at 16 + 4 * 8 = 48.
    EXPECT_EQ(query[0].bytes.size(), 28u + 4 * 9);
    EXPECT_EQ(query[0].Get<std::uint16_t>(4), 0);
    EXPECT_EQ(query[0].Get<std::uint32_t>(12), 9u);
    EXPECT_EQ(query[0].Get<std::uint32_t>(16 + 4 * 8), kFirstPhantling + 8);
    EXPECT_FALSE(Shown(ANAGENESIS_IDC_PAGE_A)) << "one page";
    EXPECT_FALSE(Shown(ANAGENESIS_IDC_PAGE_B));
    // The controls of neighbouring slots lie 7 ids apart, so the ninth slot's name is the first
    // one's id plus 56.
    EXPECT_EQ(Text(Ana(), ANAGENESIS_IDC_NAME + 7 * 8), "P80009");

    // A tenth: the button of page 2 and one head in its row.
    Own(kFirstPhantling + 9);
    // The tenth Phantling was added behind the window's back, so the window has to be told to
    // count its pages again.
    Ana().Refresh();
    EXPECT_TRUE(Shown(ANAGENESIS_IDC_PAGE_A));
    EXPECT_FALSE(Shown(ANAGENESIS_IDC_PAGE_B));
    EXPECT_TRUE(Shown(2780));
    EXPECT_FALSE(Shown(2781));
    Click(Ana(), ANAGENESIS_IDC_PAGE_A);
    EXPECT_EQ(Ana().GetPage(), 2);
    // Turning the page asks for that page's Phantlings alone, here the tenth.
    query = SentOf(1311);
    ASSERT_EQ(query.size(), 1u);
    EXPECT_EQ(query[0].bytes.size(), 32u);
    EXPECT_EQ(query[0].Get<std::uint32_t>(16), kFirstPhantling + 9);
    EXPECT_TRUE(Shown(ANAGENESIS_IDC_NAME));
    EXPECT_FALSE(Shown(ANAGENESIS_IDC_NAME + 7)) << "page 2 holds one";
    // Hiding goes back to page 1.
    Click(Ana(), ANAGENESIS_IDC_CLOSE);
    EXPECT_FALSE(Ana().IsWindowVisible());
    EXPECT_EQ(Ana().GetPage(), 1);
}

TEST_F(AnagenesisWindows, SlotsOfferTransformExchangeOrNothingByStockLevelAndGrade) {
    struct Case {
        const char* what;
        std::uint32_t nLevel;
        std::uint32_t nStars;
        std::uint32_t kind; // on the wire: 0 pink, 1 green, 2 purple, 255 none
        std::uint32_t amount;
        std::uint32_t pink, green, purple;
        // 1 shows the transform button; 2 hides it and greys the slot's name.
        int nTransform;
        // 0 hides the exchange button. 1 stands for a lack that higher crystals can cover, 3 for a
        // level too low for the stars.
        int nExchange;
        const char* pszCount; // null: the count label hidden
    };
    // One green is worth 100 pink and one purple 100 green. A need of 150 pink is therefore out of
    // reach with 1 green (100) but met with 2 (200), and 15000 pink takes 2 purple (20000) because
    // 100 green give only 10000. Nothing stands above purple, so its lack is never exchanged. The
    // star rows sit on either side of a limit: 12 stars are refused at level 50 and pass at 51, 17
    // are refused at 59 and pass at 60.
    const Case kCases[] = {
        {"cannot transform", 30, 5, 255, 0, 0, 0, 0, 2, 0, nullptr},
        {"pink 150, 1 green: short", 30, 5, 0, 150, 0, 1, 0, 2, 0, "text 200204"},
        {"pink 150, 2 green: exchange", 30, 5, 0, 150, 0, 2, 0, 2, 1, nullptr},
        {"pink 15000, 2 purple: exchange", 30, 5, 0, 15000, 0, 100, 2, 2, 1, nullptr},
        {"green 300, 3 purple: exchange", 30, 5, 1, 300, 0, 0, 3, 2, 1, nullptr},
        {"purple short: never", 30, 5, 2, 5, 0, 999, 4, 2, 0, "text 200204"},
        {"enough, 5 stars", 30, 5, 0, 150, 150, 0, 0, 1, 0, "150"},
        {"level 70 of a hero at 60", 70, 5, 0, 150, 150, 0, 0, 2, 0, "text 200202"},
        {"12 stars at 50", 50, 12, 0, 1, 1, 0, 0, 2, 3, nullptr},
        {"12 stars at 51", 51, 12, 0, 1, 1, 0, 0, 1, 0, "1"},
        {"17 stars at 59", 59, 17, 0, 1, 1, 0, 0, 2, 3, nullptr},
        {"17 stars at 60", 60, 17, 0, 1, 1, 0, 0, 1, 0, "1"},
        {"25 stars at 69", 69, 25, 0, 1, 1, 0, 0, 2, 3, nullptr},
        {"amount with separators", 30, 5, 1, 12345, 0, 12345, 0, 1, 0, "12,345"},
    };
    g_objHero.SetLevel(60);
    GameDataSetQuery()->SetAni("ani/Control.Ani", "Anagenesis_GrayBG", {CMySize{60, 16}});
    Open();
    // Where the grey of a slot that may not transform lies: over its name.
    auto greyedAt = [this]() -> std::vector<POINT> {
        // The recorder is emptied first, so that only the pictures of this one drawing are
        // searched.
        plat::gfx::Reset();
        Ana().Show();
        std::vector<POINT> out;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            if (call.text.find(":Anagenesis_GrayBG:") != std::string::npos)
                out.push_back(POINT{call.x1, call.y1});
        return out;
    };
    RECT rcName{};
    Ana().GetCtrl(ANAGENESIS_IDC_NAME)->GetWindowRect(rcName);
    for (const Case& c : kCases) {
        // The same id is used in every case, so the Phantling and its cost record from the case
        // before must both go first.
        g_objHero.ClearPhantlings();
        g_objHero.GetAnagenesis().Reset();
        Own(kFirstPhantling, c.nLevel, c.nStars * 100);
        // The hero counts crystal kinds from 1 and the wire from 0: wire kind 0, pink, is the
        // hero's kind 1.
        g_objHero.SetCrystal(1, c.pink);
        g_objHero.SetCrystal(2, c.green);
        g_objHero.SetCrystal(3, c.purple);
        Answer({{kFirstPhantling, c.kind, c.amount}});
        EXPECT_EQ(Ana().GetTransformState(0), c.nTransform) << c.what;
        EXPECT_EQ(Ana().GetExchangeState(0), c.nExchange) << c.what;
        EXPECT_EQ(Shown(ANAGENESIS_IDC_TRANSFORM), c.nTransform == 1) << c.what;
        EXPECT_EQ(Shown(AnagenesisExchangeId(0)), c.nExchange != 0) << c.what;
        EXPECT_EQ(Shown(ANAGENESIS_IDC_CRYSTAL), c.kind != 255) << c.what;
        EXPECT_EQ(Shown(ANAGENESIS_IDC_COUNT), c.pszCount != nullptr) << c.what;
        if (c.pszCount != nullptr) {
            EXPECT_EQ(Text(Ana(), ANAGENESIS_IDC_COUNT), c.pszCount) << c.what;
        }
        EXPECT_TRUE(Shown(ANAGENESIS_IDC_NAME)) << c.what;
        const std::vector<POINT> grey = greyedAt();
        // Only the filled slot may be greyed; the empty slots of the page must add no grey of
        // their own.
        ASSERT_EQ(grey.size(), c.nTransform == 2 ? 1u : 0u) << c.what;
        if (!grey.empty()) {
            EXPECT_EQ(grey[0].x, rcName.left - 3) << c.what;
            EXPECT_EQ(grey[0].y, rcName.top - 3) << c.what;
        }
        // The grey is a picture laid over the name, so the head must not carry it as its
        // background.
        EXPECT_NE(Ana().GetCtrl(ANAGENESIS_IDC_HEAD)->GetBackGroundAni(), "Anagenesis_GrayBG")
            << c.what;
    }
    // These two lines read what the table's last row left behind, 500 points and 12345 green; a
    // row added after it changes them.
    EXPECT_EQ(Text(Ana(), ANAGENESIS_IDC_QUALITY), "5 stars");
    EXPECT_EQ(Text(Ana(), ANAGENESIS_IDC_GREEN), "12,345");
}

TEST_F(AnagenesisWindows, TheExchangeWindowOffersHigherCrystalsAndSendsTheRow) {
    Own(kFirstPhantling);
    Open();
    struct Case {
        std::uint32_t kind; // wire kind of the need
        std::uint32_t amount;
        std::uint32_t green, purple;
        const char* pszRow1Spend;
        const char* pszRow1Get;
        bool bRow2;
        // Source and target are counted from 1 like the hero's crystals; the request carries each
        // less one, so green into pink goes out as 1 and 0.
        std::uint8_t ucSource, ucTarget;
        std::uint16_t usCount;
    };
    // Row 1 is the lowest higher kind that covers the whole need, and it spends the fewest
    // crystals that do: 150 pink take 2 green and give 200. With 100 green and a need of 15000 the
    // green falls short, so purple moves up into row 1. Row 2 appears only where both kinds would
    // do, as with 2 green and 1 purple for 150.
    const Case kCases[] = {
        {0, 150, 2, 0, "2", "200", false, 2, 1, 2},
        {0, 15000, 100, 2, "2", "20000", false, 3, 1, 2},
        {0, 100, 0, 1, "1", "10000", false, 3, 1, 1},
        {0, 150, 2, 1, "2", "200", true, 2, 1, 2},
        {1, 300, 0, 3, "3", "300", false, 3, 2, 3},
    };
    for (const Case& c : kCases) {
        g_objHero.GetAnagenesis().Reset();
        // The hero holds none of the pink that most cases need, so the slot offers the exchange
        // instead of the transformation.
        g_objHero.SetCrystal(1, 0);
        g_objHero.SetCrystal(2, c.green);
        g_objHero.SetCrystal(3, c.purple);
        Answer({{kFirstPhantling, c.kind, c.amount}});
        Click(Ana(), AnagenesisExchangeId(0));
        ASSERT_TRUE(Exchange().IsWindowVisible()) << c.amount;
        EXPECT_EQ(Text(Exchange(), ANAEXCHANGE_IDC_NEEDED), std::to_string(c.amount));
        EXPECT_EQ(Text(Exchange(), ANAEXCHANGE_IDC_ROW1_SPEND), c.pszRow1Spend) << c.amount;
        EXPECT_EQ(Text(Exchange(), ANAEXCHANGE_IDC_ROW1_GET), c.pszRow1Get) << c.amount;
        EXPECT_EQ(Exchange().GetCtrl(ANAEXCHANGE_IDC_ROW2_OK)->IsWindowVisible(), c.bRow2);
        Sent(0); // what went before is not looked at
        Click(Exchange(), ANAEXCHANGE_IDC_ROW1_OK);
        const auto sent = SentOf(1311);
        ASSERT_EQ(sent.size(), 1u) << c.amount;
        EXPECT_EQ(sent[0].bytes.size(), 32u);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 1);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(12), c.ucSource - 1) << c.amount;
        EXPECT_EQ(sent[0].Get<std::uint8_t>(13), c.ucTarget - 1) << c.amount;
        EXPECT_EQ(sent[0].Get<std::uint16_t>(14), c.usCount) << c.amount;
        EXPECT_TRUE(Exchange().IsWindowVisible()) << "the window stays open";
        // Closed here, the window can be visible in the next case only because the slot's button
        // opened it again.
        Click(Exchange(), ANAEXCHANGE_IDC_CLOSE);
    }
}

TEST_F(AnagenesisWindows, TransformAsksAboutItsItemsAndTheResultFollowsTheId) {
    Own(kFirstPhantling, 30, 500);
    // 500 pink cover the cost of 150 answered below, which is what makes the transform button
    // show.
    g_objHero.SetCrystal(1, 500);
    Open();
    Answer({{kFirstPhantling, 0, 150}});
    Sent(0); // what went before is not looked at
    // Without the items the request goes at once.
    Click(Ana(), ANAGENESIS_IDC_TRANSFORM);
    auto sent = SentOf(1311);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 2);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kFirstPhantling);
    // The byte at 16 tells which item goes into the transformation: 0 for none, 1 for the first.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(16), 0);

    // With the first item the box asks; OK sends kind 1, cancel a red hint.
    g_objHero.AddBagItem(std::make_unique<CItem>(9100, 8000020));
    Click(Ana(), ANAGENESIS_IDC_TRANSFORM);
    EXPECT_TRUE(SentOf(1311).empty());
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.GetKind(), 68);
    // The box's answers are dispatched as the commands they stand for, so no button of the box is
    // pressed here.
    m_pDlg->DispatchCommand(121, 0);
    sent = SentOf(1311);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(16), 1);
    // With the list emptied, the last message can only be the hint that the cancel raises.
    g_objChatMsgList.Clear();
    m_pDlg->DispatchCommand(123, 0);
    EXPECT_TRUE(SentOf(1311).empty());
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "text 200207");
    // The question's Phantling gone: OK sends nothing.
    g_objHero.ClearPhantlings();
    m_pDlg->DispatchCommand(122, 0);
    EXPECT_TRUE(SentOf(1311).empty());

    // The result names a Phantling the hero no longer has: nothing shows.
    CAnagenesis::SState state;
    // The result carries an id and not the Phantling itself, so the window has to look it up among
    // those the hero has now; 0 means that none was found.
    state.idPhantling = kFirstPhantling;
    state.ucMood = 1;
    state.ucLuck = 1;
    g_objHero.GetAnagenesis().SetState(state);
    Result().Refresh();
    EXPECT_EQ(Result().GetShownPhantling(), 0u);
    // Back again: its name, the mood picture on A and the luck on B.
    Own(kFirstPhantling, 30, 500);
    // The Phantling made again is found by the same id, though it is not the one the hero had when
    // the state was set.
    m_pDlg->DispatchCommand(1218, 0);
    Pump();
    ASSERT_TRUE(Result().IsWindowVisible());
    EXPECT_EQ(Result().GetShownPhantling(), kFirstPhantling);
    EXPECT_EQ(Text(Result(), ANARESULT_IDC_NAME), "P80001");
    // Mood 1 and luck 1 from the state choose these two pictures.
    EXPECT_EQ(Result().GetCtrl(ANARESULT_IDC_IMGA)->GetBackGroundAni(), "Anagenesis_Moodjoviality");
    EXPECT_EQ(Result().GetCtrl(ANARESULT_IDC_IMGB)->GetBackGroundAni(), "Anagenesis_Luckgrass");
    // The Phantling leaves while the result stands: the next frame draws
    // without it.
    g_objHero.ClearPhantlings();
    Result().Show();
    Click(Result(), ANARESULT_IDC_CLOSE);
    EXPECT_FALSE(Result().IsWindowVisible());
    // Once the window is closed, no preview of the departed Phantling may remain.
    EXPECT_FALSE(Result().HasPreview());
}

} // namespace anagenesis
