// The legion's diplomacy page with its name prompt, the member card and the
// legion's texts (billboard and orders), driven by clicks and keys: the
// server's records go through the program's own handlers, the requests are
// read back at the test peer.
#include "LegionWindowsFixture.h"

#include "ui/social/DlgCorpsBillboard.h"
#include "ui/social/DlgCorpsMemberCard.h"
#include "ui/social/DlgNameInput.h"

namespace {

using namespace legiontest;

// A legion request as the peer reads it: action, value, first text.
struct SLegionAsk {
    int nAction;
    std::uint32_t dwValue;
    std::string text;
    bool operator==(const SLegionAsk&) const = default;
};

class LegionPages : public LegionWindows {
protected:
    LegionPages() {
        for (std::uint32_t id :
             {200411u, 200412u, 200413u, 200421u, 200428u, 200430u, 200433u, 200434u, 200439u,
              200440u, 200490u, 160259u, 200953u, 200954u, 200955u, 200058u, 200251u, 200253u})
            GameDataSetQuery()->SetStr(id, "t" + std::to_string(id));
        GameDataSetQuery()->SetStr(201074, "level 4");
        for (std::uint32_t id :
             {200429u, 200436u, 200437u, 200056u, 200057u, 200059u, 200061u, 200053u, 200610u})
            GameDataSetQuery()->SetStr(id, "t" + std::to_string(id) + " %s");
        GameDataSetQuery()->SetStr(200427, "%s of %s asks");
        GameDataSetQuery()->SetStr(200052, "level %d");
        GameDataSetQuery()->SetStr(200054, "%s %d");
        GameDataSetQuery()->SetStr(200060, "pk %I64d");
        GameDataSetQuery()->SetStr(200071, "total %u");
        for (std::uint32_t id = 200072; id <= 200075; ++id)
            GameDataSetQuery()->SetStr(id, "c%u");
    }

    CDlgCorpsDiplomacy& Diplomacy() { return Ui().m_CDlgCorpsDiplomacy; }
    CDlgNameInput& Prompt() { return Ui().m_CDlgNameInput; }

    std::vector<SLegionAsk> Asked() {
        std::vector<SLegionAsk> out;
        for (const peer::Record& rec : SentOf(kLegionSynType)) {
            // The string list: a count, then length-prefixed strings.
            std::string text;
            const auto& bytes = rec.bytes;
            if (bytes.size() > kLegionListAt + 1 && bytes[kLegionListAt] > 0) {
                const std::size_t len = bytes[kLegionListAt + 1];
                if (kLegionListAt + 2 + len <= bytes.size())
                    text.assign(bytes.begin() + kLegionListAt + 2,
                                bytes.begin() + static_cast<long>(kLegionListAt + 2 + len));
            }
            out.push_back({rec.Get<std::uint16_t>(4), rec.Get<std::uint32_t>(8), text});
        }
        return out;
    }
    static void Type(const std::string& text) {
        for (char ch : text)
            YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<unsigned char>(ch), 0);
    }
    static void ClickListRow(CMyYvList& list, int nRow) { testshell::ClickListRow(list, nRow); }
    // The legion window of a leader (or not) on its diplomacy page, with
    // these allied and enemy lines from the server.
    void OpenDiplomacy(std::uint16_t usRank, const std::vector<std::string>& allies,
                       const std::vector<std::string>& enemies) {
        SLegionSummary s;
        s.usRank = usRank;
        SendSummary(s);
        OpenFromToolbar();
        Asked();
        ClickOn(Corps(), CORPS_IDC_TAB_DIPLOMACY);
        ASSERT_TRUE(Diplomacy().IsWindowVisible());
        EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{48, 0, ""}, {51, 0, ""}}));
        SendLegionLines(48, 0, allies, &Diplomacy());
        SendLegionLines(51, 0, enemies, &Diplomacy());
    }
    std::vector<std::string> LegionRows() { return testshell::ListRows(Diplomacy().GetList()); }
    bool BoxShows(int nKind, const std::string& text) {
        return m_pDlg->m_dlgMsgBox.IsShowingKind(nKind) &&
               m_pDlg->m_dlgMsgBox.Text().GetWindowText() == text;
    }
    // Sends the legion record and runs the program until `done` holds.
    template <class Fn>
    void SendUntil(std::uint16_t usAction, std::uint32_t id, const std::vector<std::string>& lines,
                   Fn done) {
        ASSERT_TRUE(
            m_peer.SendRecord(kLegionSynType, testsupport::SyndicatePayload(usAction, id, lines)));
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            RunPosted();
            return done();
        }));
    }
    void RunPosted() {
        while (plat::window::PumpMessages() > 0) {
        }
    }
};

TEST_F(LegionPages, DiplomacyListsSelectsAndEndsARelation) {
    OpenDiplomacy(1000, {"31 Allies 12"}, {"32 Rivals 7", "33 Crows 4"});
    EXPECT_EQ(LegionRows(),
              (std::vector<std::string>{" Allies               12t200413     t200411",
                                        " Rivals               7t200413      t200412",
                                        " Crows                4t200413      t200412"}));
    EXPECT_EQ(Diplomacy().GetList().GetItemColor(0), 0x00ff00u);
    EXPECT_EQ(Diplomacy().GetList().GetItemColor(1), 0xff0000u);
    EXPECT_TRUE(Diplomacy().GetCtrl(DIPLO_IDC_ALLY)->IsWindowVisible());
    EXPECT_TRUE(Diplomacy().GetCtrl(DIPLO_IDC_ENEMY)->IsWindowVisible());
    EXPECT_FALSE(Diplomacy().GetDeleteButton().IsWindowVisible());

    // A row asks for that legion; its answer fills the details.
    ClickListRow(Diplomacy().GetList(), 1);
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{54, 0, "Rivals"}}));
    SendUntil(54, 0, {"Rivals Brute 7 300 4 2"},
              [&] { return Diplomacy().GetDetail(DIPLO_IDC_NAME).GetWindowText() == "Rivals"; });
    EXPECT_EQ(Diplomacy().GetDetail(DIPLO_IDC_NAME).GetFontColor(), 0xff0000u);
    EXPECT_EQ(Diplomacy().GetDetail(DIPLO_IDC_LEVEL).GetWindowText(), "level 4");
    EXPECT_EQ(Diplomacy().GetDetail(DIPLO_IDC_LEADER).GetWindowText(), "Brute");
    EXPECT_EQ(Diplomacy().GetDetail(DIPLO_IDC_SIZE).GetWindowText(), "7t200439");
    EXPECT_EQ(Diplomacy().GetDetail(DIPLO_IDC_PRESTIGE).GetWindowText(), "300");
    EXPECT_EQ(Diplomacy().GetDeleteButton().GetBackGroundAni(), "faction_delrivalryBtn");

    // Ending it asks first; the answer names the legion.
    ClickOn(Diplomacy(), DIPLO_IDC_DELETE);
    EXPECT_TRUE(BoxShows(104, "t200437 Rivals"));
    EXPECT_EQ(std::string(g_strSynDeleteName), "Rivals");
    m_pDlg->m_dlgMsgBox.OnOK();
    RunPosted();
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{53, 0, "Rivals"}}));

    // The server drops it: the selection and the details go with it.
    SendLegionLines(53, 32, {}, &Diplomacy());
    EXPECT_EQ(LegionRows().size(), 2u);
    EXPECT_EQ(Diplomacy().GetList().GetCurSel(), -1);
    EXPECT_EQ(Diplomacy().GetDetail(DIPLO_IDC_NAME).GetWindowText(), "");
    EXPECT_FALSE(Diplomacy().GetDeleteButton().IsWindowVisible());

    // An ally's end asks with its own question and request.
    ClickListRow(Diplomacy().GetList(), 0);
    SendUntil(54, 0, {"Allies Sage 12 900 2 1"},
              [&] { return Diplomacy().GetDetail(DIPLO_IDC_NAME).GetWindowText() == "Allies"; });
    EXPECT_EQ(Diplomacy().GetDeleteButton().GetBackGroundAni(), "faction_delbundBtn");
    Asked();
    ClickOn(Diplomacy(), DIPLO_IDC_DELETE);
    EXPECT_TRUE(BoxShows(103, "t200436 Allies"));
    m_pDlg->m_dlgMsgBox.OnOK();
    RunPosted();
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{50, 0, "Allies"}}));
}

TEST_F(LegionPages, OnlyTheLeaderSeesTheDiplomacyButtons) {
    OpenDiplomacy(100, {"31 Allies 12"}, {});
    EXPECT_FALSE(Diplomacy().GetCtrl(DIPLO_IDC_ALLY)->IsWindowVisible());
    EXPECT_FALSE(Diplomacy().GetCtrl(DIPLO_IDC_ENEMY)->IsWindowVisible());
    Diplomacy().OnEnemyAdd();
    EXPECT_FALSE(Prompt().IsWindowVisible());
}

TEST_F(LegionPages, FullListsRefuseBeforeAnyPickOrPrompt) {
    std::vector<std::string> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(std::to_string(40 + i) + " L" + std::to_string(i) + " 1");
    OpenDiplomacy(1000, five, five);
    g_objChatMsgList.Clear();
    const auto posted = testshell::CatchPosted([&] { ClickOn(Diplomacy(), DIPLO_IDC_ALLY); });
    EXPECT_EQ(LastLine(), "t200421");
    EXPECT_TRUE(std::none_of(posted.begin(), posted.end(),
                             [](const auto& p) { return p.first == UICMD_PICK_MODE_10; }));
    ClickOn(Diplomacy(), DIPLO_IDC_ENEMY);
    EXPECT_EQ(LastLine(), "t200430");
    EXPECT_FALSE(Prompt().IsWindowVisible());
}

TEST_F(LegionPages, TheNamePromptTakesALegionNameOrAPick) {
    OpenDiplomacy(1000, {"31 Allies 12"}, {"32 Rivals 7"});
    ClickOn(Diplomacy(), DIPLO_IDC_ENEMY);
    ASSERT_TRUE(Prompt().IsWindowVisible());
    EXPECT_EQ(Prompt().GetKind(), CDlgNameInput::KIND_LEGION);
    EXPECT_EQ(Prompt().GetPrompt(), "t200440");
    EXPECT_TRUE(Prompt().IsPickShown());

    // Blanks only: refused, the prompt stays.
    g_objChatMsgList.Clear();
    Type("   ");
    ClickOn(Prompt(), NAMEINPUT_IDC_OK);
    EXPECT_EQ(LastLine(), "t200428");
    EXPECT_TRUE(Prompt().IsWindowVisible());

    // At most 15 characters go in; the trimmed name is asked about.
    Prompt().GetEdit().SetWindowTextA("");
    ClickOn(Prompt(), NAMEINPUT_IDC_EDIT);
    Type(" Outsiders_and_more");
    EXPECT_EQ(Prompt().GetEdit().GetWindowText(), " Outsiders_and_");
    ClickOn(Prompt(), NAMEINPUT_IDC_OK);
    RunPosted();
    EXPECT_FALSE(Prompt().IsWindowVisible());
    EXPECT_TRUE(BoxShows(102, "t200429 Outsiders_and_"));
    m_pDlg->m_dlgMsgBox.OnOK();
    RunPosted();
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{52, 0, "Outsiders_and_"}}));

    // The server's name of a clicked player's legion asks the same; an ally
    // is refused when the answer comes.
    g_objChatMsgList.Clear();
    SendUntil(57, 0, {"Allies"}, [&] { return BoxShows(102, "t200429 Allies"); });
    m_pDlg->m_dlgMsgBox.OnOK();
    RunPosted();
    EXPECT_EQ(LastLine(), "t200433");
    EXPECT_TRUE(Asked().empty());

    // Picking instead arms mode 11 and gets the window out of the way.
    ClickOn(Diplomacy(), DIPLO_IDC_ENEMY);
    const auto posted = testshell::CatchPosted([&] { ClickOn(Prompt(), NAMEINPUT_IDC_PICK); });
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::pair<int, int>{UICMD_PICK_MODE_11, 0}),
              posted.end());
    EXPECT_FALSE(Prompt().IsWindowVisible());
    EXPECT_FALSE(Corps().IsWindowVisible());

    // Hiding the page closes a legion prompt, not a family one.
    ClickOn(Corps(), CORPS_IDC_TAB_DIPLOMACY);
    Corps().ShowDialog(5);
    Corps().SelectDiplomacyPage();
    Prompt().Open(CDlgNameInput::KIND_LEGION, nullptr);
    Diplomacy().ShowDialog(0);
    EXPECT_FALSE(Prompt().IsWindowVisible());
    Diplomacy().ShowDialog(5);
    Prompt().Open(CDlgNameInput::KIND_FAMILY, nullptr);
    EXPECT_FALSE(Prompt().IsPickShown());
    Diplomacy().ShowDialog(0);
    EXPECT_TRUE(Prompt().IsWindowVisible());
}

TEST_F(LegionPages, AnotherLeadersAllianceRequestIsAnswered) {
    SLegionSummary s;
    SendSummary(s);
    Asked();
    SendUntil(55, 0, {"Ravens Corvus"}, [&] { return BoxShows(101, "Corvus of Ravens asks"); });
    m_pDlg->m_dlgMsgBox.OnOK();
    RunPosted();
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{56, 1, "Corvus"}}));
}

TEST_F(LegionPages, TheMemberCardShowsTheDoubleClickedMember) {
    OpenMembers(1000, 2, {"Chief 1000 80 1 0 0 1 1000611", "Scout 880 40 1 0 0 1 1000700"});
    CDlgCorpsMemberCard& card = Ui().m_CDlgCorpsMemberCard;
    // The second row is the officer.
    ClickRow(1);
    RECT rc{};
    RECT rcRow{};
    Members().GetList().GetWindowRect(rc);
    ASSERT_TRUE(Members().GetList().GetItemRect(1, rcRow));
    YvGuiMgrQuery()->DispatchMessage(
        WM_LBUTTONDBLCLK, 0,
        MAKELPARAM(static_cast<std::uint16_t>(rc.left + rcRow.left + 20),
                   static_cast<std::uint16_t>(rc.top + (rcRow.top + rcRow.bottom) / 2)));
    RunPosted();
    ASSERT_TRUE(card.IsWindowVisible());
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{44, 0, "Scout"}}));
    // Beside the page, centred on it.
    RECT rcCard{};
    RECT rcPage{};
    card.GetWindowRect(rcCard);
    Members().GetWindowRect(rcPage);
    EXPECT_EQ(rcCard.right, rcPage.left);
    EXPECT_EQ((rcCard.top + rcCard.bottom) / 2, (rcPage.top + rcPage.bottom) / 2);

    // look, bless, profession, level, rank, treatment, pk, four
    // contributions, arrival, name, aide's superior, sub-leader's superior,
    // spouse, family, player id
    SendUntil(44, 0,
              {"1230000 0 35 40 880 7 -5 10 20 30 40 2026121408 Scout \x01 \x01 Wren Oaks 1000700"},
              [&] { return card.GetText(MEMBERCARD_IDC_NAME) == "Scout"; });
    EXPECT_EQ(card.GetText(MEMBERCARD_IDC_PROFESSION), "t200253");
    EXPECT_EQ(card.GetText(MEMBERCARD_IDC_LEVEL), "level 40");
    EXPECT_EQ(card.GetText(MEMBERCARD_IDC_SUPERIOR), "t200057 t200058");
    EXPECT_EQ(card.GetText(MEMBERCARD_IDC_SPOUSE), "t200059 Wren");
    EXPECT_EQ(card.GetText(MEMBERCARD_IDC_PK), "pk -5");
    EXPECT_EQ(card.GetText(MEMBERCARD_IDC_FAMILY), "t200061 Oaks");
    EXPECT_TRUE(card.IsArrivalShown());
    EXPECT_EQ(card.GetFace().GetLook(), 123);

    // The contributions open under the card and close again.
    CDlgCorpsTotemSlot& slot = Ui().m_CDlgCorpsTotemSlot;
    ClickOn(card, MEMBERCARD_IDC_CONTRIBUTION);
    ASSERT_TRUE(slot.IsWindowVisible());
    EXPECT_EQ(slot.GetLine(0), "total 100");
    EXPECT_EQ(slot.GetLine(1), "c10");
    EXPECT_EQ(slot.GetLine(4), "c40");
    RECT rcSlot{};
    slot.GetWindowRect(rcSlot);
    EXPECT_EQ(rcSlot.left, rcCard.left);
    EXPECT_EQ(rcSlot.top, rcCard.bottom);
    ClickOn(card, MEMBERCARD_IDC_CONTRIBUTION);
    EXPECT_FALSE(slot.IsWindowVisible());
    ClickOn(card, MEMBERCARD_IDC_CONTRIBUTION);
    card.ShowDialog(0);
    EXPECT_FALSE(slot.IsWindowVisible());
}

TEST_F(LegionPages, TheCardsLinesFollowTheRank) {
    CDlgCorpsMemberCard& card = Ui().m_CDlgCorpsMemberCard;
    card.ShowDialog(5);
    struct Case {
        const char* pszProfessionRank; // profession and rank fields
        const char* pszProfession;
        const char* pszSuperior;
        bool bArrival;
    };
    const Case cases[] = {
        {"5 990", "", "t200057 Sub", false},   // a vice-leader names its superior
        {"60 510", "", "t200056 Boss", false}, // an aide names the superior
        {"35 1000", "t200253", "t200056 t200058", false},
        {"10 620", "t200251", "t200057 t200058", false},
        {"10 850", "t200251", "t200057 Sub", false}, // a sub-leader rank, no arrival
    };
    for (const Case& c : cases) {
        std::string pr = c.pszProfessionRank;
        const std::string prof = pr.substr(0, pr.find(' '));
        const std::string rank = pr.substr(pr.find(' ') + 1);
        ASSERT_TRUE(g_objHero.GetSynData().SetMemberCard(
            ("0 0 " + prof + " 30 " + rank + " 0 0 1 2 3 4 2026010100 M Boss Sub \x01 F 9")
                .c_str()));
        card.Refresh();
        EXPECT_EQ(card.GetText(MEMBERCARD_IDC_PROFESSION), c.pszProfession) << pr;
        EXPECT_EQ(card.GetText(MEMBERCARD_IDC_SUPERIOR), c.pszSuperior) << pr;
        EXPECT_EQ(card.IsArrivalShown(), c.bArrival) << pr;
        EXPECT_EQ(card.GetText(MEMBERCARD_IDC_SPOUSE), "t200059 t200058") << pr;
    }
}

TEST_F(LegionPages, TheBillboardIsAskedShownAndRewrittenByTheLeader) {
    SLegionSummary s;
    SendSummary(s);
    OpenFromToolbar();
    Asked();
    CDlgCorpsBillboard& board = Ui().m_CDlgCorpsBillboard;
    ClickOn(Corps(), CORPS_IDC_TAB_BILLBOARD);
    ASSERT_TRUE(board.IsWindowVisible());
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{14, 0, ""}}));
    SendUntil(14, 0, {"Hold the bridge"}, [&] { return board.GetNotice() == "Hold the bridge"; });
    EXPECT_TRUE(board.GetCtrl(BILLBOARD_IDC_WRITE)->IsWindowVisible());
    EXPECT_FALSE(board.GetCtrl(BILLBOARD_IDC_SEND)->IsWindowVisible());

    // The leader rewrites it and sees it before the server answers.
    ClickOn(board, BILLBOARD_IDC_WRITE);
    EXPECT_EQ(board.GetEdit().GetWindowText(), "Hold the bridge");
    board.GetEdit().SetWindowTextA("");
    Type("Take the hill");
    ClickOn(board, BILLBOARD_IDC_SEND);
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{15, 0, "Take the hill"}}));
    EXPECT_EQ(board.GetNotice(), "Take the hill");
    EXPECT_FALSE(board.GetEdit().IsWindowVisible());

    // An empty notice shows the placeholder, which a writer does not get.
    SendUntil(15, 0, {""}, [&] { return board.GetNotice() == "t160259"; });
    ClickOn(board, BILLBOARD_IDC_WRITE);
    EXPECT_EQ(board.GetEdit().GetWindowText(), "");
    ClickOn(board, BILLBOARD_IDC_SEND);
    EXPECT_TRUE(Asked().empty());

    // A member never writes; a loaded notice is not asked again.
    board.ShowDialog(0);
    g_objHero.SetSyndicateRank(100);
    board.ShowDialog(5);
    EXPECT_FALSE(board.GetCtrl(BILLBOARD_IDC_WRITE)->IsWindowVisible());
    EXPECT_TRUE(Asked().empty());
}

TEST_F(LegionPages, TheLeaderSendsAnOrderAndAMemberReadsIt) {
    SLegionSummary s;
    SendSummary(s);
    OpenFromToolbar();
    CDlgCorpsAffiche& orders = Ui().m_CDlgCorpsAffiche;
    ClickOn(Base(), CORPSBASE_IDC_AFFICHE);
    ASSERT_TRUE(orders.IsWindowVisible());
    EXPECT_TRUE(orders.GetEdit().IsWindowVisible());
    EXPECT_FALSE(orders.GetCtrl(AFFICHE_IDC_OK)->IsWindowVisible());
    Asked();

    g_objChatMsgList.Clear();
    Type("   ");
    ClickOn(orders, AFFICHE_IDC_SEND);
    EXPECT_EQ(LastLine(), "t200953");
    EXPECT_TRUE(orders.IsWindowVisible());
    EXPECT_TRUE(Asked().empty());

    // The 256th character is refused with a line; backspace is not.
    ClickOn(orders, AFFICHE_IDC_EDIT);
    orders.GetEdit().SetWindowTextA(std::string(255, 'a').c_str());
    g_objChatMsgList.Clear();
    Type("\b");
    EXPECT_EQ(LastLine(), "");
    orders.GetEdit().SetWindowTextA(std::string(255, 'a').c_str());
    Type("b");
    EXPECT_EQ(LastLine(), "t200954");

    orders.GetEdit().SetWindowTextA("");
    Type(" March at dusk ");
    ClickOn(orders, AFFICHE_IDC_SEND);
    EXPECT_EQ(Asked(), (std::vector<SLegionAsk>{{67, 0, "March at dusk"}}));
    EXPECT_EQ(LastLine(), "t200955");
    EXPECT_FALSE(orders.IsWindowVisible());

    // The leader's own order is not kept; a member's is, and the editor
    // shows it in its reading form.
    SendUntil(67, 0, {"Ignored"}, [] { return true; });
    // Records run in order: once the next one has, the order has too.
    SendUntil(14, 0, {"x"}, [] { return g_objHero.IsSynBillboardLoaded() != 0; });
    EXPECT_STREQ(g_objHero.GetSynData().GetMilitaryOrder(), "");
    g_objHero.SetSyndicateRank(100);
    SendUntil(67, 0, {"Rally"},
              [] { return std::string(g_objHero.GetSynData().GetMilitaryOrder()) == "Rally"; });
    orders.ShowDialog(5);
    EXPECT_EQ(orders.GetOrder(), "Rally");
    EXPECT_FALSE(orders.GetEdit().IsWindowVisible());
    EXPECT_TRUE(orders.GetCtrl(AFFICHE_IDC_OK)->IsWindowVisible());
}

} // namespace
