// The command rows of the legion and the family: answers, member requests, diplomacy, totems and
// appointments.
#include "CommandRowFixtures.h"
#include "foundation/FamilyTargetName.h"
#include "support/BoothStand.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// The command's argument picks the question: 31, 33, 35 and 37 each have their own text, shown in
// a box of kind 66. Neighbouring codes (32, 36, 38), zero and the negated 31 must leave the box
// closed, so a range check or a dropped sign would fail here.
TEST_F(FeatureRowsTest, TheLegionRequestAsksOnlyForItsFourKinds) {
    // The name kept here fills the %s of the question. The kept code 1 is set once for the whole
    // table, so the differing outcomes come from the argument of the command and not from this
    // value.
    g_objHero.GetSynData().SetRequest("Ab", 1);
    struct FeatureRequestCase {
        int nRequest;
        std::uint32_t idText; // 0: no question
    };
    // The asking codes run first, so by the time the silent ones are tried a box has already been
    // up and their texts are loaded.
    for (const FeatureRequestCase& c :
         {FeatureRequestCase{31, 200103}, FeatureRequestCase{33, 200117},
          FeatureRequestCase{35, 200122}, FeatureRequestCase{37, 200126}, FeatureRequestCase{0, 0},
          FeatureRequestCase{32, 0}, FeatureRequestCase{36, 0}, FeatureRequestCase{38, 0},
          FeatureRequestCase{-31, 0}}) {
        // The id is written into its own text, so code 33 has to give exactly "ask 200117 Ab"; a
        // question taken from another code's string would show a different number.
        if (c.idText != 0)
            GameDataSetQuery()->SetStr(c.idText,
                                       ("ask " + std::to_string(c.idText) + " %s").c_str());
        // Without this the box from code 37 would still be up when code 0 is tried, and the check
        // for no question would fail.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        m_pDlg->DispatchCommand(1216, c.nRequest);
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(66), c.idText != 0) << c.nRequest;
        if (c.idText != 0) {
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(),
                      "ask " + std::to_string(c.idText) + " Ab")
                << c.nRequest;
        }
    }
}

// The notice reads as two names and a rank. With the hero as the first name, 511 gives 200104 and
// 990 gives nothing; with the hero as the second, 510, 511, 610 and 611 each have their own line
// and 1000 has none. Names match without regard to case ("HERO", "hero"). A notice about others,
// one without its rank and an empty one stay silent.
TEST_F(HeroInfoRowsTest, AnAppointmentTellsTheHeroOnlyWhatConcernsIt) {
    g_objHero.SetName("Hero");
    // Each string holds its own id as text, so the chat line itself tells which string the row
    // picked.
    for (std::uint32_t id : {200104u, 200123u, 200127u, 200105u, 200118u})
        GameDataSetQuery()->SetStr(id, std::to_string(id).c_str());
    struct HeroInfoNoticeCase {
        const char* pszNotice;
        const char* pszLine; // "": no line
    };
    for (const HeroInfoNoticeCase& c : {
             HeroInfoNoticeCase{"HERO Other 511", "200104"},
             HeroInfoNoticeCase{"Hero Other 990", ""},
             HeroInfoNoticeCase{"Boss hero 510", "200123"},
             HeroInfoNoticeCase{"Boss Hero 511", "200127"},
             HeroInfoNoticeCase{"Boss Hero 610", "200105"},
             HeroInfoNoticeCase{"Boss Hero 611", "200118"},
             HeroInfoNoticeCase{"Boss Hero 1000", ""},
             HeroInfoNoticeCase{"Boss Other 510", ""},
             HeroInfoNoticeCase{"Boss Hero", ""},
             HeroInfoNoticeCase{"", ""},
         }) {
        // An expected "" means that this case added no line, which only holds if the previous
        // case's line is gone.
        g_objChatMsgList.Clear();
        g_objHero.GetSynData().SetResultText(c.pszNotice);
        m_pDlg->DispatchCommand(1221, 0);
        EXPECT_EQ(HeroInfoLastLine(), c.pszLine) << c.pszNotice;
    }
}

// Works by refresh counters: each row of the table sends one command and compares the counts of
// the named windows before and after it. The booth rows depend on the ids set up first: 501 and
// 601 lead to window 234, 602 to 233 and 334, and 503 to 437.
TEST_F(HeroInfoRowsTest, RefreshRowsReachTheirWindowsAsATable) {
    // The ids are all different, so a command can match only one booth. The 0 given here must not
    // count as a match either: the row with 1062 and argument 0 expects no refresh.
    g_objHero.GetBoothView(0).Open(501, 0);
    g_objHero.GetBoothView(0).SetKey(601);
    testsupport::OpenHeroBoothAt(502, 602);
    g_objHero.GetBoothView(1).Open(7, 503);
    struct HeroInfoRefreshCase {
        std::uint32_t nCmd;
        int nArg;
        std::vector<unsigned> shown; // shown before the command
        std::vector<unsigned> refreshed;
        std::vector<unsigned> untouched;
    };
    // Rows that repeat a command and its argument differ in what is shown beforehand. 1063 with
    // 602 refreshes 233 and 334 when they are up and leaves both alone when they are hidden, while
    // 234 refreshes under 1062 even though no row shows it.
    const HeroInfoRefreshCase cases[] = {
        {1062, 501, {}, {234}, {335, 437}},
        {1062, 601, {335}, {335, 234}, {437}},
        {1062, 503, {}, {437}, {234}},
        {1062, 0, {}, {}, {234, 437}},
        {1063, 602, {233, 334}, {233, 334}, {437}},
        {1063, 602, {}, {}, {233, 334}},
        {1063, 503, {}, {437}, {233}},
        // The point reset (552) and the give chooser (347) re-read only while
        // shown.
        {1093, 0, {}, {456, 503, 288, 453, 289, 463, 467, 496, 379, 517}, {363, 552}},
        {1094, 7, {}, {503, 467, 496, 498, 379, 519, 517}, {363, 347, 552}},
        {1094, 7, {363}, {363, 503}, {}},
        {1095, 0, {}, {503, 467, 519}, {363, 496, 347}},
        {1112, 0, {}, {317}, {289, 503}},
        {1118, 1, {}, {550}, {}},
        {1126, 0, {}, {339}, {}},
        {1071, 0, {}, {360, 361}, {}},
        {1072, 0, {}, {361}, {360}},
        {1217, 0, {}, {369}, {370}},
        {1253, 0, {}, {379, 503, 467}, {}},
        {1254, 0, {}, {503, 467}, {379}},
        {1129, 4, {}, {}, {343}},
        {1129, 4, {343}, {343}, {}},
        {1135, 0, {343}, {343}, {}},
        {1209, 0, {}, {356}, {}},
    };
    for (const HeroInfoRefreshCase& c : cases) {
        // Windows put up by an earlier row must not carry over. The second row for 1063 with 602
        // expects 233 and 334 untouched, right after a row that showed them.
        for (unsigned nId : {233u, 234u, 334u, 335u, 343u, 363u})
            Window(nId).ShowDialog(0);
        for (unsigned nId : c.shown)
            Window(nId).ShowDialog(5);
        // The counts are taken after the windows are shown, so a refresh caused by showing them is
        // not credited to the command.
        std::vector<unsigned> before;
        for (unsigned nId : c.refreshed)
            before.push_back(Window(nId).GetRefreshCount());
        std::vector<unsigned> untouched;
        for (unsigned nId : c.untouched)
            untouched.push_back(Window(nId).GetRefreshCount());
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        // The count must rise by exactly one, so a command that refreshes the same window twice
        // fails as well.
        for (std::size_t i = 0; i < c.refreshed.size(); ++i)
            EXPECT_EQ(Window(c.refreshed[i]).GetRefreshCount(), before[i] + 1)
                << c.nCmd << " " << c.nArg << " window " << c.refreshed[i];
        for (std::size_t i = 0; i < c.untouched.size(); ++i)
            EXPECT_EQ(Window(c.untouched[i]).GetRefreshCount(), untouched[i])
                << c.nCmd << " " << c.nArg << " window " << c.untouched[i];
    }
    // A list page names the board's page; showing the board starts over.
    m_pDlg->DispatchCommand(1129, 4);
    EXPECT_EQ(Ui().m_CDlgPublishBoard.GetPage(), 4u);

    // The totem rows: the species list fills, the registration window
    // starts over.
    const unsigned nListRefreshes = Ui().m_CDlgTotemList.GetRefreshCount();
    m_pDlg->DispatchCommand(1208, 0);
    EXPECT_EQ(Ui().m_CDlgTotemList.GetRefreshCount(), nListRefreshes + 1);
    m_pDlg->DispatchCommand(1213, 0);
    EXPECT_EQ(Ui().m_CDlgTotemRegister.GetMode(), 1);
}

// What each row refuses: the red line it shows (or none) and nothing sent.
TEST_F(BoxRows, RefusalsSendNothing) {
    GameDataSetQuery()->SetStr(100074, "no legion");
    GameDataSetQuery()->SetStr(100075, "not enough money");
    GameDataSetQuery()->SetStr(250101, "not in a battle");
    GameDataSetQuery()->SetStr(200080, "not online");
    GameDataSetQuery()->SetStr(200081, "not a member");
    // Hal is on the member list but away. That separates the two refusals of command 109: Zed gets
    // "not a member", Hal gets "not online".
    g_objHero.GetSynData().AddMember("Hal 600 40 0 3 0 0 556");
    struct Case {
        const char* what;
        // Runs just before the command; nullptr means the state is used as it stands. What a setup
        // changes stays for the later cases, except the battle flag, which the loop resets.
        std::function<void()> setup;
        std::uint32_t nCmd;
        int nArg;
        const char* line;
    };
    // The order matters. "no legion" has to run before the next case gives the hero legion 77, and
    // that id is not taken back, so the same command with the same amount then gets as far as the
    // money check.
    const Case cases[] = {
        {"no amount", nullptr, 31, 0, ""},
        {"no legion", nullptr, 31, 10, "no legion"},
        {"too little money", [] { g_objHero.SetSyndicateId(77); }, 31, 10, "not enough money"},
        {"double experience in a battle", [] { QueryDefaultBattle()->SetActive(true); }, 73, 1,
         "not in a battle"},
        {"rename in a battle",
         [this] {
             // The rename window is given a Phantling and a new name first, so the request is
             // complete and the battle is what stands in its way. This refusal shows no line.
             QueryDefaultBattle()->SetActive(true);
             Ui().m_CDlgPhantlingRename.ShowFor(kPhantlingId);
             Ui().m_CDlgPhantlingRename.SetName("Moss");
         },
         118, 0, ""},
        {"no such member", [this] { Ui().m_CDlgCorpsMember.SetAbdication("Zed"); }, 109, 0,
         "not a member"},
        {"member away", [this] { Ui().m_CDlgCorpsMember.SetAbdication("Hal"); }, 109, 0,
         "not online"},
        {"conferral of an unknown position",
         [this] { Ui().m_CDlgCorpsMember.SetConferral("Hal", 700); }, 110, 0, ""},
        {"dismissal without a name", [this] { Ui().m_CDlgCorpsMember.SetDismissal("", 990); }, 115,
         0, ""},
        {"an unknown request code", [] { g_objHero.GetSynData().SetRequest("Ann", 990); }, 111, 0,
         ""},
        {"no item selected on the stall", nullptr, 46, 100, ""},
        {"no Phantling selected on the stall", nullptr, 48, 100, ""},
        {"nobody to marry", nullptr, 55, static_cast<int>(kPlayerId), ""},
        {"no Phantling to transform", nullptr, 121, 0, ""},
        {"no totem species chosen", nullptr, 114, 0, ""},
    };
    // The window is opened so that the check after the loop can tell whether the two refused
    // abdications left it up.
    Ui().m_CDlgCorps.ShowDialog(5);
    // Throws away whatever was sent up to here, opening the window included; otherwise the first
    // case would find it and fail.
    Sent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objChatMsgList.Clear();
        // Two setups switch the battle on. Switching it off before each setup keeps the following
        // cases from being refused for that reason.
        QueryDefaultBattle()->SetActive(false);
        if (c.setup)
            c.setup();
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(LastLine(), c.line);
        EXPECT_TRUE(Sent().empty());
    }
    EXPECT_TRUE(Ui().m_CDlgCorps.IsWindowVisible()) << "a refused abdication keeps the window";
    // With no name kept, the same command closes the legion window, which it did not do for a name
    // it refused.
    Ui().m_CDlgCorpsMember.SetAbdication("");
    m_pDlg->DispatchCommand(109, 0);
    EXPECT_FALSE(Ui().m_CDlgCorps.IsWindowVisible());
}

TEST_F(SocialRows, FamilyAnswersSendTheKeptNames) {
    CFamilyData& family = g_objHero.GetFamilyData();
    // The answer to an invitation sends back the second word of its line.
    family.SetInvite("Inviter", "Oakclan");
    // The four names differ, so a request built from the wrong source shows up in its text: 147
    // and 148 must carry "Newcomer", never "Inviter" or "Oakclan".
    family.SetApplicant("Newcomer");
    Ui().m_CDlgFamilyMember.KeepName("Heir");
    struct Case {
        std::uint32_t nCmd;
        SSocialSent sent;
    };
    // Answers come in pairs that share an action and differ in the value, 1 or 0. Both commands of
    // a pair run on the same kept name, so sending the first must not clear it.
    const Case cases[] = {
        {145, {kSocialFamilyType, 10, 1, "Oakclan"}},
        {146, {kSocialFamilyType, 10, 0, "Oakclan"}},
        {147, {kSocialFamilyType, 12, 1, "Newcomer"}},
        {148, {kSocialFamilyType, 12, 0, "Newcomer"}},
        {149, {kSocialFamilyType, 21, 0, "Heir"}},
        {150, {kSocialFamilyType, 22, 0, "Heir"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.nCmd), Sends{c.sent}) << c.nCmd;

    // The mode kept with the name belongs to one command: the ally mode goes out through 151 as
    // action 20, the enemy mode through 152 as action 15.
    Ui().m_CDlgFamilyRelation.KeepRemoval(CDlgFamilyRelation::MODE_ALLY, "Friends");
    EXPECT_EQ(Run(151), (Sends{{kSocialFamilyType, 20, 0, "Friends"}}));
    Ui().m_CDlgFamilyRelation.KeepRemoval(CDlgFamilyRelation::MODE_ENEMY, "Foes");
    EXPECT_EQ(Run(152), (Sends{{kSocialFamilyType, 15, 0, "Foes"}}));

    // Nothing kept, nothing sent.
    family.Reset();
    Ui().m_CDlgFamilyMember.KeepName("");
    // A name is kept but the mode is neither ally nor enemy, so neither 151 nor 152 may send it.
    Ui().m_CDlgFamilyRelation.KeepRemoval(0, "Anyone");
    for (std::uint32_t nCmd : {145u, 146u, 147u, 148u, 149u, 150u, 151u, 152u})
        EXPECT_TRUE(Run(nCmd).empty()) << nCmd;
}

TEST_F(SocialRows, AnEnteredFamilyNameBecomesAnEnemyOnlyOnce) {
    GameDataSetQuery()->SetStr(200312, "already an enemy");
    GameDataSetQuery()->SetStr(200352, "an ally");
    CFamilyData& family = g_objHero.GetFamilyData();
    // The two relations refuse with different lines, so the table can tell which list a name was
    // found in. Only "Strangers", found in neither, goes out as action 14.
    family.AddEnemy(7, "Foes");
    family.AddAlly(8, "Friends");
    struct Case {
        const char* pszName;
        Sends sent;
        std::string line;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"Foes", {}, "already an enemy"},
        {"Friends", {}, "an ally"},
        {"Strangers", {{kSocialFamilyType, 14, 0, "Strangers"}}, ""},
    };
    for (const Case& c : cases) {
        g_objChatMsgList.Clear();
        g_strFamilyTargetName = c.pszName;
        EXPECT_EQ(Run(144), c.sent) << c.pszName;
        EXPECT_EQ(LastLine(), c.line) << c.pszName;
    }
    // The name is a global that outlives the fixture; left set, it would reach the next test that
    // runs this command.
    g_strFamilyTargetName = "";
}

TEST_F(SocialRows, LegionMemberAnswersDismissAppointAndExtend) {
    GameDataSetQuery()->SetStr(200483, "too dear to appoint");
    GameDataSetQuery()->SetStr(200485, "too dear to extend");
    CDlgCorpsMember& page = Ui().m_CDlgCorpsMember;
    struct Dismissal {
        std::uint32_t nPosition;
        Sends sent;
    };
    // The position picks the action: 990 goes out as 40, 611 and 510 as 41, 880 as 61. Position
    // 700 has no action and sends nothing even though a name is kept.
    for (const Dismissal& c :
         {Dismissal{990, {{kSocialLegionType, 40, 0, "Vice"}}},
          Dismissal{611, {{kSocialLegionType, 41, 0, "Vice"}}},
          Dismissal{510, {{kSocialLegionType, 41, 0, "Vice"}}},
          Dismissal{880, {{kSocialLegionType, 61, 0, "Vice"}}}, Dismissal{700, {}}}) {
        page.SetDismissal("Vice", c.nPosition);
        EXPECT_EQ(Run(160), c.sent) << c.nPosition;
    }
    // Position 990 was accepted above, so here the missing name alone stops the request.
    page.SetDismissal("", 990);
    EXPECT_TRUE(Run(160).empty());

    // Appointments and extensions cost the rank's price in the second
    // currency: without the rank's record nothing happens, one unit short is
    // refused with a line, the exact price goes through.
    page.SetAppointment("Officer", 880);
    page.SetExtension("Officer", 880);
    EXPECT_TRUE(Run(161).empty());
    EXPECT_TRUE(Run(162).empty());
    EXPECT_EQ(LastLine(), "");
    ASSERT_TRUE(g_objHero.GetSynData().AddOfficerRecord("880 5000 1 2"));
    // This record is one field short of the accepted one and must be refused whole.
    EXPECT_FALSE(g_objHero.GetSynData().AddOfficerRecord("980 5000 1"));
    g_objHero.SetEmoney(4999);
    EXPECT_TRUE(Run(161).empty());
    EXPECT_EQ(LastLine(), "too dear to appoint");
    EXPECT_TRUE(Run(162).empty());
    EXPECT_EQ(LastLine(), "too dear to extend");
    // Both requests pass on the same 5000, so sending the appointment does not lower the balance
    // here. The appointment carries the rank 880 as its value; the extension sends 0 and only the
    // name.
    g_objHero.SetEmoney(5000);
    EXPECT_EQ(Run(161), (Sends{{kSocialLegionType, 59, 880, "Officer"}}));
    EXPECT_EQ(Run(162), (Sends{{kSocialLegionType, 60, 0, "Officer"}}));
}

TEST_F(SocialRows, AnEnteredLegionNameIsWeighedOnTheDiplomacyPage) {
    GameDataSetQuery()->SetStr(200433, "an allied legion");
    GameDataSetQuery()->SetStr(200434, "an enemy legion");
    CSynData& syn = g_objHero.GetSynData();
    ASSERT_TRUE(syn.AddAlly("31 Allies 0"));
    ASSERT_TRUE(syn.AddEnemy("32 Rivals 0"));
    CDlgNameInput& prompt = Ui().m_CDlgNameInput;

    // An empty name: nothing opens, nothing is sent; the legion prompt
    // still closes.
    g_strSynTargetName = "";
    // The prompt is opened so that its closing can be seen: window 389 must be gone after the
    // command even though there was no name to weigh.
    prompt.Open(CDlgNameInput::KIND_LEGION, nullptr);
    EXPECT_TRUE(Run(158).empty());
    EXPECT_FALSE(Shown(393));
    EXPECT_FALSE(Shown(389));

    struct Case {
        const char* pszName;
        Sends sent;
        std::string line;
    };
    const Case cases[] = {
        {"Allies", {}, "an allied legion"},
        {"Rivals", {}, "an enemy legion"},
        {"Outsiders", {{kSocialLegionType, 52, 0, "Outsiders"}}, ""},
    };
    // The hidden legion window opens on the diplomacy page, which asks for
    // its two lists; the base page it may have shown goes.
    Ui().GetWindow(350)->ShowDialog(5);
    // The base page asks for the chance count whenever it shows.
    g_objNetwork.ProcessNetMsg();
    // Drops what showing the base page has sent, so the next run returns only what the command
    // itself causes.
    m_peer.ReadSentRecords();
    g_strSynTargetName = "Allies";
    const unsigned diplomacy = Refreshes(393);
    // The base page shows first and asks for its own lines.
    Sends opened = Run(158);
    // Keeps the legion requests other than action 9. What remains must be the diplomacy page's two
    // list requests, 48 and then 51; "Allies" is refused, so no 52 follows them.
    std::erase_if(opened,
                  [](const auto& s) { return s.type != kSocialLegionType || s.action == 9; });
    EXPECT_EQ(opened, (Sends{{kSocialLegionType, 48, 0, ""}, {kSocialLegionType, 51, 0, ""}}));
    EXPECT_TRUE(Shown(349) && Shown(393));
    EXPECT_FALSE(Shown(350));
    EXPECT_EQ(Refreshes(393), diplomacy + 1);
    // The legion window is already on the diplomacy page now, so the lists are not asked for again
    // and each run returns just the outcome for its name.
    for (const Case& c : cases) {
        g_objChatMsgList.Clear();
        g_strSynTargetName = c.pszName;
        EXPECT_EQ(Run(158), c.sent) << c.pszName;
        EXPECT_EQ(LastLine(), c.line) << c.pszName;
    }
    // A family prompt stays open.
    prompt.Open(CDlgNameInput::KIND_FAMILY, nullptr);
    Run(158);
    EXPECT_TRUE(Shown(389));
    prompt.ShowDialog(0);
    g_strSynTargetName = "";
}

TEST_F(SocialRows, TotemCancelsAndTeacherRequestsGoOutForTheKeptOnes) {
    // The legion totem page cancels its pending Phantling once; the
    // registration window keeps its own.
    EXPECT_TRUE(Run(164).empty());
    Ui().m_CDlgCorpsTotem.KeepCancel(70000077);
    EXPECT_EQ(Run(164), (Sends{{kSocialLegionType, 22, 70000077, ""}}));
    // The kept id is used up by the first cancel, so repeating the command sends nothing.
    EXPECT_TRUE(Run(164).empty());
    EXPECT_TRUE(Run(153).empty());
    Ui().m_CDlgTotemRegister.KeepCancel(70000088);
    EXPECT_EQ(Run(153), (Sends{{kSocialLegionType, 22, 70000088, ""}}));

    // The relations window's answers: no kept role, no request.
    CDlgRelationList& relations = Ui().m_CDlgRelationList;
    EXPECT_TRUE(Run(165).empty());
    EXPECT_TRUE(Run(167).empty());
    relations.KeepRole(1000321);
    // 165 and 167 both send the kept role, so the first answer does not use it up. 166 sends 0
    // even while a role is kept.
    EXPECT_EQ(Run(165), (Sends{{kSocialTeacherType, 5, 1000321, ""}}));
    EXPECT_EQ(Run(167), (Sends{{kSocialTeacherType, 8, 1000321, ""}}));
    EXPECT_EQ(Run(166), (Sends{{kSocialTeacherType, 7, 0, ""}}));
    // The expelled student is found by the kept name; a name no student has
    // any more sends nothing.
    ASSERT_TRUE(g_objHero.GetTeacherData().AddStudent("Pupil 1000444 1 0"));
    // Only the name is kept; the id comes from the student's record at the time of the command.
    // "Pupil" therefore goes out as 1000444 with an empty text.
    relations.KeepExpelName("Pupil");
    EXPECT_EQ(Run(168), (Sends{{kSocialTeacherType, 4, 1000444, ""}}));
    relations.KeepExpelName("Gone");
    EXPECT_TRUE(Run(168).empty());
}

TEST_F(SocialRows, LegionRequestsAskInTheBox) {
    GameDataSetQuery()->SetStr(200491, "%s asks to join");
    auto* other = new CPlayer;
    other->m_Info.id = 1000999;
    // The name has 22 characters and the question shows the first 16, "AVeryLongApplica".
    other->SetName("AVeryLongApplicantName");
    other->SetPos(3, 3);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(other));

    // The applicant out of view: no question.
    g_objHero.GetSynData().SetRequestRole(1000998);
    // No player with id 1000998 was added, so there is no name to put into the question and the
    // box stays closed.
    Run(1032);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(3));
    g_objHero.GetSynData().SetRequestRole(1000999);
    Run(1032);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(3));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "AVeryLongApplica asks to join");

    // Kind 3 is closed first so that 1033 has to bring up its own question, kind 4, from a closed
    // box.
    m_pDlg->m_dlgMsgBox.CloseKind(3);
    Run(1033);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(4));
}

} // namespace
