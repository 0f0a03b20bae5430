// The social rows of the command table against the test peer: the family,
// legion, totem and teacher answers on the wire, the refusals that keep a
// record off it, the legion questions, and the windows the hero's changes
// show or refresh.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/FamilyData.h"
#include "feature/Item.h"
#include "feature/SynData.h"
#include "feature/TeacherData.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kSocialFamilyType = 1312;
constexpr std::uint16_t kSocialLegionType = 1107;
constexpr std::uint16_t kSocialTeacherType = 1131;
constexpr std::size_t kSocialFamilyList = 16;
constexpr std::size_t kSocialLegionList = 24;

// What a request carried: its type, action, value and first text.
struct SSocialSent {
    std::uint16_t type = 0;
    int action = 0;
    std::uint32_t value = 0;
    std::string text;
    bool operator==(const SSocialSent& o) const {
        return type == o.type && action == o.action && value == o.value && text == o.text;
    }
};

std::ostream& operator<<(std::ostream& os, const SSocialSent& s) {
    return os << "{" << s.type << " action " << s.action << " value " << s.value << " \"" << s.text
              << "\"}";
}

// The first string of the record's list at `offset` (a count byte, then a
// length byte and the bytes of each string); empty when there is none.
std::string SocialFirstString(const peer::Record& rec, std::size_t offset) {
    if (rec.Get<std::uint8_t>(offset) == 0)
        return {};
    const std::size_t n = rec.Get<std::uint8_t>(offset + 1);
    if (offset + 2 + n > rec.bytes.size())
        return "<cut>";
    return std::string(rec.bytes.begin() + static_cast<std::ptrdiff_t>(offset + 2),
                       rec.bytes.begin() + static_cast<std::ptrdiff_t>(offset + 2 + n));
}

SSocialSent SocialDecode(const peer::Record& rec) {
    SSocialSent s;
    s.type = rec.type;
    s.action = rec.Get<std::uint16_t>(4);
    s.value = rec.Get<std::uint32_t>(8);
    if (rec.type == kSocialFamilyType) {
        s.text = SocialFirstString(rec, kSocialFamilyList);
        EXPECT_EQ(rec.size, s.text.empty() && rec.Get<std::uint8_t>(kSocialFamilyList) == 0
                                ? 72u
                                : 71u + 1u + 1u + s.text.size());
    } else if (rec.type == kSocialLegionType) {
        s.text = SocialFirstString(rec, kSocialLegionList);
        EXPECT_EQ(rec.size, 31u + 1u + (s.text.empty() ? 0u : 1u + s.text.size()));
    } else if (rec.type == kSocialTeacherType) {
        EXPECT_EQ(rec.size, 20u);
    }
    return s;
}

class SocialRows : public ::testing::Test {
protected:
    static constexpr OBJID kHeroId = 1000555;

    SocialRows() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        g_objChatMsgList.Clear();
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }
    ~SocialRows() override {
        g_objPlayerSet.DelAllPlayer(0);
        m_pDlg.reset();
        g_objNetwork.Destroy();
        g_objHero.GetSynData().Reset();
        g_objHero.GetTeacherData().Reset();
        g_objHero.Reset();
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        GameDataSetQuery()->Clear();
        RoleDataExQuery()->Clear();
        testsupport::LeaveSmallFieldStage();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }

    // Runs a row and returns what it sent.
    std::vector<SSocialSent> Run(std::uint32_t nCmd, int nArg = 0) {
        m_pDlg->DispatchCommand(nCmd, nArg);
        g_objNetwork.ProcessNetMsg();
        std::vector<SSocialSent> out;
        for (const peer::Record& rec : m_peer.ReadSentRecords())
            out.push_back(SocialDecode(rec));
        return out;
    }
    static std::string LastLine() {
        const std::size_t n = g_objChatMsgList.GetAmount();
        return n == 0 ? std::string() : g_objChatMsgList.GetLine(n - 1)->text;
    }
    CDlgGameInterface& Ui() { return m_pDlg->m_dlgGameInterface; }
    bool Shown(unsigned nId) { return Ui().GetWindow(nId)->IsWindowVisible(); }
    unsigned Refreshes(unsigned nId) { return Ui().GetWindow(nId)->GetRefreshCount(); }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{700000};
    peer::GamePeer m_peer;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

using Sends = std::vector<SSocialSent>;

TEST_F(SocialRows, FamilyAnswersSendTheKeptNames) {
    CFamilyData& family = g_objHero.GetFamilyData();
    // The answer to an invitation sends back the second word of its line.
    family.SetInvite("Inviter", "Oakclan");
    family.SetApplicant("Newcomer");
    Ui().m_CDlgFamilyMember.KeepName("Heir");
    struct Case {
        std::uint32_t nCmd;
        SSocialSent sent;
    };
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

    Ui().m_CDlgFamilyRelation.KeepRemoval(CDlgFamilyRelation::MODE_ALLY, "Friends");
    EXPECT_EQ(Run(151), (Sends{{kSocialFamilyType, 20, 0, "Friends"}}));
    Ui().m_CDlgFamilyRelation.KeepRemoval(CDlgFamilyRelation::MODE_ENEMY, "Foes");
    EXPECT_EQ(Run(152), (Sends{{kSocialFamilyType, 15, 0, "Foes"}}));

    // Nothing kept, nothing sent.
    family.Reset();
    Ui().m_CDlgFamilyMember.KeepName("");
    Ui().m_CDlgFamilyRelation.KeepRemoval(0, "Anyone");
    for (std::uint32_t nCmd : {145u, 146u, 147u, 148u, 149u, 150u, 151u, 152u})
        EXPECT_TRUE(Run(nCmd).empty()) << nCmd;
}

TEST_F(SocialRows, AnEnteredFamilyNameBecomesAnEnemyOnlyOnce) {
    GameDataSetQuery()->SetStr(200312, "already an enemy");
    GameDataSetQuery()->SetStr(200352, "an ally");
    CFamilyData& family = g_objHero.GetFamilyData();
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
        family.SetEnteredName(c.pszName);
        EXPECT_EQ(Run(144), c.sent) << c.pszName;
        EXPECT_EQ(LastLine(), c.line) << c.pszName;
    }
}

TEST_F(SocialRows, LegionMemberAnswersDismissAppointAndExtend) {
    GameDataSetQuery()->SetStr(200483, "too dear to appoint");
    GameDataSetQuery()->SetStr(200485, "too dear to extend");
    CDlgCorpsMember& page = Ui().m_CDlgCorpsMember;
    struct Dismissal {
        std::uint32_t nPosition;
        Sends sent;
    };
    for (const Dismissal& c :
         {Dismissal{990, {{kSocialLegionType, 40, 0, "Vice"}}},
          Dismissal{611, {{kSocialLegionType, 41, 0, "Vice"}}},
          Dismissal{510, {{kSocialLegionType, 41, 0, "Vice"}}},
          Dismissal{880, {{kSocialLegionType, 61, 0, "Vice"}}}, Dismissal{700, {}}}) {
        page.SetDismissal("Vice", c.nPosition);
        EXPECT_EQ(Run(160), c.sent) << c.nPosition;
    }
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
    EXPECT_FALSE(g_objHero.GetSynData().AddOfficerRecord("980 5000 1"));
    g_objHero.SetEmoney(4999);
    EXPECT_TRUE(Run(161).empty());
    EXPECT_EQ(LastLine(), "too dear to appoint");
    EXPECT_TRUE(Run(162).empty());
    EXPECT_EQ(LastLine(), "too dear to extend");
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
    prompt.SetKind(CDlgNameInput::KIND_LEGION);
    prompt.ShowDialog(5);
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
    syn.SetText57("Allies");
    const unsigned diplomacy = Refreshes(393);
    EXPECT_EQ(Run(158), (Sends{{kSocialLegionType, 48, 0, ""}, {kSocialLegionType, 51, 0, ""}}));
    EXPECT_TRUE(Shown(349) && Shown(393));
    EXPECT_FALSE(Shown(350));
    EXPECT_EQ(Refreshes(393), diplomacy + 1);
    for (const Case& c : cases) {
        g_objChatMsgList.Clear();
        syn.SetText57(c.pszName);
        EXPECT_EQ(Run(158), c.sent) << c.pszName;
        EXPECT_EQ(LastLine(), c.line) << c.pszName;
    }
    // A family prompt stays open.
    prompt.SetKind(CDlgNameInput::KIND_FAMILY);
    prompt.ShowDialog(5);
    Run(158);
    EXPECT_TRUE(Shown(389));
}

TEST_F(SocialRows, TotemCancelsAndTeacherRequestsGoOutForTheKeptOnes) {
    // The legion totem page cancels its pending Phantling once; the
    // registration window keeps its own.
    EXPECT_TRUE(Run(164).empty());
    Ui().m_CDlgCorpsTotem.KeepCancel(70000077);
    EXPECT_EQ(Run(164), (Sends{{kSocialLegionType, 22, 70000077, ""}}));
    EXPECT_TRUE(Run(164).empty());
    EXPECT_TRUE(Run(153).empty());
    Ui().m_CDlgTotemRegister.KeepCancel(70000088);
    EXPECT_EQ(Run(153), (Sends{{kSocialLegionType, 22, 70000088, ""}}));

    // The relations window's answers: no kept role, no request.
    CDlgRelationList& relations = Ui().m_CDlgRelationList;
    EXPECT_TRUE(Run(165).empty());
    EXPECT_TRUE(Run(167).empty());
    relations.KeepRole(1000321);
    EXPECT_EQ(Run(165), (Sends{{kSocialTeacherType, 5, 1000321, ""}}));
    EXPECT_EQ(Run(167), (Sends{{kSocialTeacherType, 8, 1000321, ""}}));
    EXPECT_EQ(Run(166), (Sends{{kSocialTeacherType, 7, 0, ""}}));
    // The expelled student is found by the kept name; a name no student has
    // any more sends nothing.
    ASSERT_TRUE(g_objHero.GetTeacherData().AddStudent("Pupil 1000444 1 0"));
    relations.KeepExpelName("Pupil");
    EXPECT_EQ(Run(168), (Sends{{kSocialTeacherType, 4, 1000444, ""}}));
    relations.KeepExpelName("Gone");
    EXPECT_TRUE(Run(168).empty());
}

TEST_F(SocialRows, TheCoatTradeInGoesToTheNpcTheHeroTalksTo) {
    CDlgCoatExchange& coats = Ui().m_CDlgCoatExchange;
    coats.KeepCoats(200105, 50000123);
    coats.ShowDialog(5);
    // No NPC talked to: nothing goes, the window stays.
    EXPECT_TRUE(Run(163).empty());
    EXPECT_TRUE(Shown(403));
    coats.SendExchange(9000001);
    g_objNetwork.ProcessNetMsg();
    const auto sent = m_peer.ReadSentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1009);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9000001u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 200105u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 0u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 50000123u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 57);
    EXPECT_FALSE(Shown(403));
}

TEST_F(SocialRows, TheGemComesOutOfItsSlotOnlyWhenItIsClearWhich) {
    GameDataSetQuery()->SetStr(200891, "%s holds no gem");
    GameDataSetQuery()->SetStr(200893, "the gem left %s");
    auto item = std::make_shared<CItem>(50000321, 130005);
    std::snprintf(item->m_szName, sizeof item->m_szName, "Helm");
    g_objHero.AddBagItem(item);
    CDlgGemInlay& inlay = Ui().m_CDlgGemInlay;
    inlay.SetItem(50000321);

    struct Case {
        std::uint8_t gem1, gem2;
        int nSelected;
        std::uint32_t idGem; // the gem type taken out; 0: nothing sent
        std::uint16_t usSlot;
        std::string line;
    };
    const Case cases[] = {
        {255, 255, 0, 0, 0, "Helm holds no gem"},
        {5, 9, 0, 0, 0, ""}, // two gems and no slot chosen
        {5, 9, 2, 8001009, 2, "the gem left Helm"},
        {255, 7, 0, 8001007, 2, "the gem left Helm"},
        {4, 0, 2, 8001004, 1, "the gem left Helm"},
    };
    for (const Case& c : cases) {
        g_objChatMsgList.Clear();
        item->m_ucGem[0] = c.gem1;
        item->m_ucGem[1] = c.gem2;
        inlay.SetItem(50000321);
        inlay.SelectSlot(c.nSelected);
        m_pDlg->DispatchCommand(171, 0);
        g_objNetwork.ProcessNetMsg();
        const auto sent = m_peer.ReadSentRecords();
        EXPECT_EQ(LastLine(), c.line) << c.idGem;
        if (c.idGem == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.idGem;
        EXPECT_EQ(sent[0].type, 1027);
        EXPECT_EQ(sent[0].size, 20);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kHeroId);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 50000321u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), c.idGem);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(16), c.usSlot);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 1);
        EXPECT_EQ(inlay.GetItem(), 0u) << "the window empties after a take-out";
    }
    // An item that left the bag: nothing at all.
    item->m_ucGem[0] = 5;
    inlay.SetItem(50000999);
    EXPECT_TRUE(Run(171).empty());
}

TEST_F(SocialRows, MaterialShopsOfferWhatTheEquipmentTakes) {
    // Equipment type 130005 takes the second and fourth upgrade material and
    // the first improvement material.
    CRoleRecord record;
    record.PutU32(4, 1).PutU32(24, 1).PutU32(32, 7);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_MATERIAL, 130005, record);
    CDlgUpgradeShop& upgrade = Ui().m_CDlgUpgradeShop;
    CDlgImproveShop& improve = Ui().m_CDlgImproveShop;
    using Goods = std::vector<std::uint32_t>;
    struct Case {
        std::uint32_t nCmd;
        int nType;
        bool bShown;
        Goods goods;
    };
    const Case cases[] = {
        {177, 130005, true, {8003011, 8003013}},
        {178, 130005, true, {8003000}},
        {177, 0, true, {8003010, 8003011, 8003012, 8003013}},
        {178, 0, false, {}},
        {177, 130006, true, {}}, // no material record
    };
    for (const Case& c : cases) {
        CMyYvDialog& shop = c.nCmd == 177 ? static_cast<CMyYvDialog&>(upgrade) : improve;
        shop.ShowDialog(c.bShown ? 5 : 0);
        const unsigned before = shop.GetRefreshCount();
        Run(c.nCmd, c.nType);
        EXPECT_EQ(c.nCmd == 177 ? upgrade.GetGoods() : improve.GetGoods(), c.goods)
            << c.nCmd << " " << c.nType;
        EXPECT_EQ(shop.GetRefreshCount(), before + 1);
    }
}

TEST_F(SocialRows, LegionRequestsAskInTheBox) {
    GameDataSetQuery()->SetStr(200491, "%s asks to join");
    auto* other = new CPlayer;
    other->m_Info.id = 1000999;
    other->SetName("AVeryLongApplicantName");
    other->SetPos(3, 3);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(other));

    // The applicant out of view: no question.
    g_objHero.GetSynData().SetRequestRole(1000998);
    Run(1032);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(3));
    g_objHero.GetSynData().SetRequestRole(1000999);
    Run(1032);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(3));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "AVeryLongApplica asks to join");

    m_pDlg->m_dlgMsgBox.CloseKind(3);
    Run(1033);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(4));
}

TEST_F(SocialRows, TheHerosChangesReachTheirWindows) {
    // The NPC talk box and the text prompt never stand over each other.
    struct Talk {
        int nArg;
        unsigned nShown;
    };
    for (const Talk& c : {Talk{1, 524}, Talk{0, 173}}) {
        Ui().GetWindow(524)->ShowDialog(0);
        Ui().GetWindow(173)->ShowDialog(0);
        m_pDlg->m_bWalkHoldReady = true;
        Run(1017, c.nArg);
        EXPECT_TRUE(Shown(c.nShown)) << c.nArg;
        EXPECT_FALSE(m_pDlg->IsWalkHoldReady()) << c.nArg;
        Run(1017, c.nArg == 1 ? 0 : 1);
        EXPECT_FALSE(Shown(c.nShown == 524 ? 173 : 524)) << c.nArg;
    }

    // The team panel follows the hero's team; a hidden panel stays hidden.
    EXPECT_EQ(m_pDlg->m_nTeamPanel, 426u);
    Ui().GetWindow(426)->ShowDialog(5);
    const unsigned heads = Refreshes(429);
    Run(1020);
    EXPECT_TRUE(Shown(426));
    EXPECT_EQ(Refreshes(429), heads + 1);
    g_objHero.AddTeamMember(1000444); // another player leads
    g_objHero.AddTeamMember(kHeroId);
    Run(1020);
    EXPECT_FALSE(Shown(426));
    EXPECT_TRUE(Shown(428));
    EXPECT_EQ(m_pDlg->m_nTeamPanel, 428u);
    Ui().GetWindow(428)->ShowDialog(0);
    g_objHero.ClearTeam();
    g_objHero.AddTeamMember(kHeroId);
    Run(1020);
    EXPECT_FALSE(Shown(427));
    EXPECT_EQ(m_pDlg->m_nTeamPanel, 427u);
    g_objHero.ClearTeam();

    struct Refresh {
        std::uint32_t nCmd;
        std::vector<unsigned> windows;
    };
    const Refresh rows[] = {
        {1019, {453, 289}},
        {1023, {485}},
        {1027, {456, 503, 288, 453, 289, 463, 467, 496, 379, 517, 552}},
        {1030, {456}},
        {1043, {503}},
    };
    for (const Refresh& row : rows) {
        std::vector<unsigned> before;
        for (unsigned id : row.windows)
            before.push_back(Refreshes(id));
        Run(row.nCmd);
        for (std::size_t i = 0; i < row.windows.size(); ++i)
            EXPECT_EQ(Refreshes(row.windows[i]), before[i] + 1)
                << row.nCmd << " window " << row.windows[i];
    }

    // The legion's title: only while its window is up or the hero has a
    // legion; the equipment view's only while it is shown.
    const unsigned corps = Refreshes(349);
    const unsigned view = Refreshes(258);
    Run(1034);
    EXPECT_EQ(Refreshes(349), corps);
    EXPECT_EQ(Refreshes(258), view);
    Ui().GetWindow(349)->ShowDialog(5);
    Ui().GetWindow(258)->ShowDialog(5);
    Run(1034);
    EXPECT_EQ(Refreshes(349), corps + 1);
    EXPECT_EQ(Refreshes(258), view + 1);

    g_objHero.SetSynBillboard("Gather at dawn");
    Run(1044);
    EXPECT_EQ(Ui().m_CDlgCorpsBillboard.GetText(), "Gather at dawn");

    for (std::uint32_t nCmd : {1024u, 1051u, 1054u}) {
        EXPECT_TRUE(m_pDlg->HasCommand(nCmd)) << nCmd;
        EXPECT_TRUE(Run(nCmd).empty()) << nCmd;
    }
}

} // namespace
