// The family window in game, driven by clicks: its openers, the action
// button by the hero's standing with the picks it starts, the pages filled
// from the server's family records (information, members page by page with
// the leader's actions, allied and hostile families, the announcement) and
// the answer prompt. Records come from the test peer through the program's
// own handlers; requests are read back at the peer.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/FamilyData.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/ListRecords.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/social/DlgFamily.h"
#include "ui/social/DlgFamilyAffiche.h"
#include "ui/social/DlgFamilyCorpsSwitch.h"
#include "ui/social/DlgFamilyInfo.h"
#include "ui/social/DlgFamilyInput.h"
#include "ui/social/DlgFamilyMember.h"
#include "ui/social/DlgFamilyMemberInfo.h"
#include "ui/social/DlgFamilyPrompt.h"
#include "ui/social/DlgFamilyRelation.h"
#include "window/Window.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr OBJID kFamilyHero = 1000711;
constexpr OBJID kFamilyOther = 1000712;
constexpr std::uint16_t kFamilyRecordType = 1312;

struct SFamilyMemberRow {
    std::string name;
    std::uint32_t level;
    std::uint16_t position;
    bool online;
};

// A family request as the peer read it: action, value, first text.
using FamilySend = std::tuple<int, std::uint32_t, std::string>;

class FamilyWindows : public testshell::PeerWindows {
protected:
    FamilyWindows() : PeerWindows(kFamilyHero, 300000, {}) {
        g_objHero.SetName("Elder");
        for (std::uint32_t id :
             {200300u, 200301u, 200302u, 200303u, 200304u, 200315u, 200316u, 200317u,
              200318u, 200319u, 200333u, 200335u, 200337u, 200339u, 200341u, 200342u,
              200345u, 200346u, 200354u, 200355u, 200378u, 200379u, 200306u, 200307u,
              200353u, 200313u, 200362u, 200367u, 200373u})
            GameDataSetQuery()->SetStr(id, "t" + std::to_string(id));
        GameDataSetQuery()->SetStr(200324, "t200324 %u");
        for (std::uint32_t id : {200321u, 200322u, 200323u, 200325u, 200326u, 200327u, 200320u,
                                 200328u, 200309u, 200314u, 200330u, 200331u, 200332u})
            GameDataSetQuery()->SetStr(id, "t" + std::to_string(id) + " %s");
        GameDataSetQuery()->SetStr(200340, "%s invites you to %s");
    }
    ~FamilyWindows() override {
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        Ui().m_CDlgFamily.ShowDialog(0);
        Ui().m_CDlgFamilyPrompt.ShowDialog(0);
        g_objNetwork.Destroy();
        g_objHero.ResetFamily();
    }

    CDlgGameInterface& Ui() { return Gi(); }
    CDlgFamily& Family() { return Ui().m_CDlgFamily; }
    CDlgFamilyMember& Members() { return Ui().m_CDlgFamilyMember; }
    CDlgFamilyRelation& Relation() { return Ui().m_CDlgFamilyRelation; }

    static void ClickAt(LPARAM at) { testshell::ClickAt(at); }
    static LPARAM Centre(const CYvBaseWindow& wnd) { return testshell::CentreOf(wnd); }
    static void ClickOn(const CYvDialog& dlg, unsigned id) { testshell::PressCtrl(dlg, id); }
    static void ClickRow(CMyYvList& list, int nRow) { testshell::ClickListRow(list, nRow); }

    std::vector<FamilySend> FamilySent() {
        g_objNetwork.ProcessNetMsg();
        std::vector<FamilySend> out;
        for (const peer::Record& rec : m_peer.ReadSentRecords()) {
            if (rec.type != kFamilyRecordType)
                continue;
            std::string text;
            if (rec.bytes.size() > 17 && rec.bytes[16] > 0) {
                const std::size_t n = rec.bytes[17];
                if (rec.bytes.size() >= 18 + n)
                    text.assign(rec.bytes.begin() + 18, rec.bytes.begin() + 18 + n);
            }
            out.emplace_back(rec.Get<std::uint16_t>(4), rec.Get<std::uint32_t>(8), text);
        }
        return out;
    }
    // Sends the record and runs the program until the window it refreshes
    // has taken it.
    void Deliver(const peer::Bytes& payload, const CMyYvDialog& watched) {
        PeerWindows::Deliver(kFamilyRecordType, payload, watched);
    }
    void SendLine(int nAction, std::uint32_t id, const std::string& line,
                  const CMyYvDialog& watched) {
        Deliver(testsupport::FamilyPayload(nAction, id, {line}), watched);
    }
    // The hero's family: its information line (members, fifth value and the
    // hero's position), the hero leading it or not.
    void SendInfo(std::uint32_t nMembers, std::uint32_t nValue5, std::uint32_t nPosition,
                  const std::string& leader = "Elder") {
        char sz[200];
        std::snprintf(sz, sizeof sz, "7 Oaks %s %u %u 1234567 1 %u 0 2 0 0 0 4500", leader.c_str(),
                      nMembers, nValue5, nPosition);
        SendLine(1, 7, sz, Ui().m_CDlgFamilyInfo);
    }
    void SendMembers(const std::vector<SFamilyMemberRow>& rows) {
        std::vector<SMsgFamilyMember> entries;
        for (const SFamilyMemberRow& r : rows) {
            SMsgFamilyMember& m = entries.emplace_back();
            std::memcpy(m.szName, r.name.data(), r.name.size());
            m.idRole = r.level;
            m.usValue = r.position;
            m.ucFlag = r.online ? 1 : 0;
        }
        Deliver(testsupport::FamilyEntries(4, static_cast<std::uint16_t>(rows.size()), entries),
                Members());
    }
    void SendFamilies(int nAction, const std::vector<std::string>& names) {
        std::vector<SMsgFamilyRecord> entries;
        std::uint32_t id = 20;
        for (const std::string& name : names) {
            SMsgFamilyRecord& r = entries.emplace_back();
            r.idFamily = id++;
            std::memcpy(r.szName, name.data(), name.size());
        }
        Deliver(
            testsupport::FamilyEntries(nAction, static_cast<std::uint16_t>(names.size()), entries),
            Relation());
    }
    // The family window the way the player opens it: the toolbar's legion
    // and family button, then the chooser's family choice.
    void OpenFromToolbar() {
        ClickAt(Centre(*Ui().GetToolbarButton(1024)));
        plat::window::PumpMessages();
        ASSERT_TRUE(Ui().m_CDlgFamilyCorpsSwitch.IsWindowVisible());
        ClickOn(Ui().m_CDlgFamilyCorpsSwitch, CORPSSWITCH_IDC_FAMILY);
    }
    static std::string LastLine() { return testshell::LastChatText(); }
    static std::vector<std::string> Rows(CMyYvList& list) { return testshell::ListRows(list); }
};

const unsigned kFamilyPageButtons[] = {FAMILY_IDC_INFO,   FAMILY_IDC_AFFICHE, FAMILY_IDC_DONATE,
                                       FAMILY_IDC_ALLIES, FAMILY_IDC_ENEMIES, FAMILY_IDC_MEMBERS};

TEST_F(FamilyWindows, TheWindowOpensOnItsInformationPageByTheHerosStanding) {
    // Without a family: only the apply button, and one information line.
    OpenFromToolbar();
    EXPECT_FALSE(Ui().m_CDlgFamilyCorpsSwitch.IsWindowVisible());
    ASSERT_TRUE(Family().IsWindowVisible());
    EXPECT_EQ(Family().GetPage(), CDlgFamily::PAGE_INFO);
    EXPECT_EQ(Family().GetTitle(), "t200300");
    EXPECT_EQ(Family().GetActionPicture(), "Fam_applyBtn");
    EXPECT_TRUE(Family().IsButtonShown(FAMILY_IDC_ACTION));
    for (unsigned id : kFamilyPageButtons)
        EXPECT_FALSE(Family().IsButtonShown(id)) << id;
    EXPECT_EQ(Ui().m_CDlgFamilyInfo.GetLine(0), "t200321 t200333");
    EXPECT_EQ(Ui().m_CDlgFamilyInfo.GetLine(1), "");

    // The family's information arrives: the six buttons, the recruit picture
    // for the leader, and the seven lines with their tips.
    SendInfo(9, 0, 100);
    EXPECT_EQ(Family().GetActionPicture(), "Fam_Recruit_Btn");
    for (unsigned id : kFamilyPageButtons)
        EXPECT_TRUE(Family().IsButtonShown(id)) << id;
    const CDlgFamilyInfo& info = Ui().m_CDlgFamilyInfo;
    EXPECT_EQ(info.GetLine(0), "t200321 Oaks");
    EXPECT_EQ(info.GetLine(1), "t200322 Elder");
    EXPECT_EQ(info.GetLine(2), "t200323 t200362");
    EXPECT_EQ(info.GetLine(3), "t200324 9");
    EXPECT_EQ(info.GetLine(4), "t200325 t200362");
    EXPECT_EQ(info.GetLine(5), "t200326 1,234,567");
    EXPECT_EQ(info.GetLine(6), "t200327 4,500");
    EXPECT_EQ(info.GetLineTip(2), "t200367");
    EXPECT_EQ(info.GetLineTip(4), "t200373");

    // The page buttons switch pages and titles; the announcement and the
    // member list are asked of the server.
    FamilySent();
    ClickOn(Family(), FAMILY_IDC_AFFICHE);
    EXPECT_EQ(Family().GetTitle(), "t200303");
    EXPECT_TRUE(Ui().m_CDlgFamilyAffiche.IsWindowVisible());
    EXPECT_FALSE(Ui().m_CDlgFamilyInfo.IsWindowVisible());
    EXPECT_EQ(Ui().m_CDlgFamilyAffiche.GetText(), "t200355");
    ClickOn(Family(), FAMILY_IDC_MEMBERS);
    EXPECT_EQ(Family().GetTitle(), "t200304");
    ClickOn(Family(), FAMILY_IDC_ENEMIES);
    EXPECT_EQ(Family().GetTitle(), "t200302");
    EXPECT_EQ(Relation().GetMode(), CDlgFamilyRelation::MODE_ENEMY);
    EXPECT_EQ(Relation().GetAddPicture(), "Fam_AccessionEnemyBtn");
    EXPECT_EQ(FamilySent(), (std::vector<FamilySend>{{24, 0, ""}, {4, 0, ""}}));

    // Hiding it hides its pages; the hero sheet's family button opens it
    // again on the information page.
    ClickOn(Family(), FAMILY_IDC_CLOSE);
    EXPECT_FALSE(Family().IsWindowVisible());
    EXPECT_FALSE(Relation().IsWindowVisible());
    Ui().m_CDlgHeroAttribute.ShowDialog(5);
    ClickOn(Ui().m_CDlgHeroAttribute, HEROATTR_FAMILY);
    EXPECT_TRUE(Family().IsWindowVisible());
    EXPECT_EQ(Family().GetPage(), CDlgFamily::PAGE_INFO);
    Ui().m_CDlgHeroAttribute.ShowDialog(0);

    // Leaving the family (reply 22) puts it back to the apply button.
    ClickOn(Family(), FAMILY_IDC_MEMBERS);
    Deliver(testsupport::FamilyPayload(22, 0), Ui().m_CDlgFamilyInfo);
    EXPECT_EQ(Family().GetPage(), CDlgFamily::PAGE_INFO);
    EXPECT_EQ(Family().GetActionPicture(), "Fam_applyBtn");
    EXPECT_EQ(Ui().m_CDlgFamilyInfo.GetLine(0), "t200321 t200333");
}

TEST_F(FamilyWindows, TheActionButtonAppliesRecruitsOrLeaves) {
    struct Case {
        const char* what;
        bool bFamily;
        std::string leader;
        std::uint32_t nMembers, nValue5, nPosition;
        std::vector<std::pair<int, int>> posted;
        bool bStays;
        const char* line;
        int nBox;
    };
    const Case cases[] = {
        {"no family", false, "", 0, 0, 0, {{141, 0}}, false, "", 0},
        {"leader, full", true, "Elder", 6, 5, 100, {}, true, "t200337", 0},
        {"leader, five members", true, "Elder", 5, 5, 100, {{142, 0}}, false, "", 0},
        {"leader, fifth value 4", true, "Elder", 6, 4, 100, {{142, 0}}, false, "", 0},
        {"position 11", true, "Other", 6, 5, 11, {}, true, "t200342", 0},
        {"member", true, "Other", 6, 5, 10, {}, true, "", 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objChatMsgList.Clear();
        g_objHero.ResetFamily();
        if (c.bFamily)
            SendInfo(c.nMembers, c.nValue5, c.nPosition, c.leader);
        Family().Open(true);
        std::vector<std::pair<int, int>> posted =
            testshell::CatchPosted([&] { ClickOn(Family(), FAMILY_IDC_ACTION); });
        std::erase_if(posted, [](const auto& p) { return p.first == UICMD_SHOW_SYSTEM_HINT; });
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(Family().IsWindowVisible(), c.bStays);
        EXPECT_EQ(LastLine(), c.line);
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(76), c.nBox == 76);
        Family().Open(false);
    }
    // The member's question: its OK leaves the family.
    FamilySent();
    m_pDlg->m_dlgMsgBox.OnOK();
    EXPECT_EQ(FamilySent(), (std::vector<FamilySend>{{23, 0, ""}}));

    // Donating asks for the amount; 0 sends nothing, a covered amount does.
    g_objHero.SetMoney(50000);
    Family().Open(true);
    for (const auto& [amount, sent] : std::vector<std::pair<std::string, std::vector<FamilySend>>>{
             {"0", {}}, {"2000", {{26, 2000, ""}}}}) {
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        ClickOn(Family(), FAMILY_IDC_DONATE);
        ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(77));
        m_pDlg->m_dlgMsgBox.Input1().SetWindowTextA(amount.c_str());
        m_pDlg->m_dlgMsgBox.OnOK();
        plat::window::PumpMessages();
        EXPECT_EQ(FamilySent(), sent) << amount;
    }
    // Hiding the window closes a family question left open.
    ClickOn(Family(), FAMILY_IDC_DONATE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(77));
    Family().Open(false);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
}

TEST_F(FamilyWindows, PicksWeighTheClickedPlayerArmAgainOrSend) {
    auto* other = HoverRole(kFamilyOther, 1);
    other->SetName("Stranger");
    struct Case {
        const char* what;
        bool bHeroFamily;
        std::uint32_t idOtherFamily;
        std::uint8_t ucOtherPosition;
        OBJID idPicked;
        int nMode; // 30, 31 or 32
        std::vector<std::pair<int, int>> posted;
        std::vector<FamilySend> sent;
        const char* line;
    };
    const Case cases[] = {
        {"apply: oneself", false, 0, 0, kFamilyHero, 30, {{141, 0}}, {}, ""},
        {"apply: not a leader", false, 9, 10, kFamilyOther, 30, {{141, 0}}, {}, "t200335"},
        {"apply: a leader",
         false,
         9,
         100,
         kFamilyOther,
         30,
         {},
         {{11, kFamilyOther, ""}},
         "t200378"},
        {"invite: out of view", true, 0, 0, 999, 31, {{142, 0}}, {}, ""},
        {"invite: another family's member",
         true,
         9,
         10,
         kFamilyOther,
         31,
         {{142, 0}},
         {},
         "t200339"},
        {"invite: own family, position 11", true, 7, 11, kFamilyOther, 31, {{142, 0}}, {}, ""},
        {"invite: another family, position 11",
         true,
         9,
         11,
         kFamilyOther,
         31,
         {},
         {{9, kFamilyOther, ""}},
         "t200379"},
        {"ally: not a leader", true, 9, 10, kFamilyOther, 32, {{143, 0}}, {}, "t200306"},
        {"ally: an ally already", true, 20, 100, kFamilyOther, 32, {{143, 0}}, {}, "t200307"},
        {"ally: sent", true, 9, 100, kFamilyOther, 32, {}, {{17, kFamilyOther, ""}}, "t200379"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.ResetFamily();
        if (c.bHeroFamily) {
            SendInfo(5, 0, 100);
            SendFamilies(16, {"Friends"}); // family 20
        }
        FamilySent();
        g_objChatMsgList.Clear();
        other->SetFamilyId(c.idOtherFamily);
        other->SetFamilyRank(c.ucOtherPosition);
        std::vector<std::pair<int, int>> posted = testshell::CatchPosted([&] {
            if (c.nMode == 30)
                Family().OnClickApplyJoin(c.idPicked);
            else if (c.nMode == 31)
                Family().OnClickInvite(c.idPicked);
            else
                Relation().OnClickPlayer(c.idPicked);
        });
        std::erase_if(posted, [](const auto& p) { return p.first == UICMD_SHOW_SYSTEM_HINT; });
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(FamilySent(), c.sent);
        EXPECT_EQ(LastLine(), c.line);
        // A sent request brings the window back on its first page.
        EXPECT_EQ(Family().IsWindowVisible(), !c.sent.empty());
        Family().Open(false);
    }

    // A pick that ends without a click on a role brings the window back.
    m_pDlg->DispatchCommand(UICMD_PICK_MODE_31, 0);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 31);
    m_pDlg->ResetMouseMode();
    EXPECT_TRUE(Family().IsWindowVisible());
    EXPECT_EQ(Family().GetPage(), CDlgFamily::PAGE_INFO);
}

TEST_F(FamilyWindows, TheMemberPageListsEightAPageAndTheLeaderActs) {
    SendInfo(9, 0, 100);
    OpenFromToolbar();
    ClickOn(Family(), FAMILY_IDC_MEMBERS);
    // Nine members: name, level, position, online.
    const std::vector<SFamilyMemberRow> nine = {
        {"Elder", 60, 100, true}, {"Away1", 55, 10, false}, {"Young", 49, 10, true},
        {"Bound", 70, 11, true},  {"Ready", 50, 10, true},  {"Away2", 52, 10, false},
        {"M7", 40, 10, true},     {"M8", 40, 10, true},     {"Last", 40, 10, false}};
    SendMembers(nine);
    // Online first on the page, each group in list order; the ninth member
    // is on the second page.
    const std::vector<std::string> rows = Rows(Members().GetList());
    ASSERT_EQ(rows.size(), 8U);
    char expect[64];
    std::snprintf(expect, sizeof expect, "%-20s  %s", "Elder", "t200315");
    EXPECT_EQ(rows[0], expect);
    std::snprintf(expect, sizeof expect, "%-20s  %s", "Bound", "t200317");
    EXPECT_EQ(rows[2], expect);
    EXPECT_EQ(rows[6].substr(0, 5), "Away1");
    EXPECT_EQ(Members().GetList().GetItemColor(6), 0xFF0000U);
    EXPECT_EQ(Members().GetList().GetItemColor(0), 0xAC4A38U);
    EXPECT_EQ(Members().GetPageText(), "1/2");
    EXPECT_TRUE(Members().IsButtonShown(FAMILYMEMBER_IDC_NEXT));
    EXPECT_FALSE(Members().IsButtonShown(FAMILYMEMBER_IDC_PREV));

    // The leader's own row: neither hand-over nor expel.
    FamilySent();
    ClickRow(Members().GetList(), 0);
    EXPECT_FALSE(Members().IsButtonShown(FAMILYMEMBER_IDC_HAND_OVER));
    EXPECT_FALSE(Members().IsButtonShown(FAMILYMEMBER_IDC_EXPEL));
    // Position 11: expel only, and expelling is refused.
    ClickRow(Members().GetList(), 2);
    EXPECT_FALSE(Members().IsButtonShown(FAMILYMEMBER_IDC_HAND_OVER));
    ASSERT_TRUE(Members().IsButtonShown(FAMILYMEMBER_IDC_EXPEL));
    EXPECT_TRUE(Ui().m_CDlgFamilyMemberInfo.IsWindowVisible());
    EXPECT_EQ(Ui().m_CDlgFamilyMemberInfo.GetLine(0), "Bound");
    ClickOn(Members(), FAMILYMEMBER_IDC_EXPEL);
    EXPECT_EQ(LastLine(), "t200346");
    // Level 49 is too low to lead; 50 is asked, and the OK hands over.
    ClickRow(Members().GetList(), 1);
    ClickOn(Members(), FAMILYMEMBER_IDC_HAND_OVER);
    EXPECT_EQ(LastLine(), "t200319");
    ClickRow(Members().GetList(), 3);
    ClickOn(Members(), FAMILYMEMBER_IDC_HAND_OVER);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(75));
    m_pDlg->m_dlgMsgBox.OnOK();
    plat::window::PumpMessages();
    EXPECT_EQ(
        FamilySent(),
        (std::vector<FamilySend>{
            {8, 0, "Elder"}, {8, 0, "Bound"}, {8, 0, "Young"}, {8, 0, "Ready"}, {21, 0, "Ready"}}));

    // The next page asks the list again and shows the ninth member.
    ClickOn(Members(), FAMILYMEMBER_IDC_NEXT);
    EXPECT_EQ(FamilySent(), (std::vector<FamilySend>{{4, 0, ""}}));
    SendMembers(nine);
    EXPECT_EQ(Members().GetPageText(), "2/2");
    ASSERT_EQ(Rows(Members().GetList()).size(), 1U);
    EXPECT_FALSE(Members().IsButtonShown(FAMILYMEMBER_IDC_NEXT));
    EXPECT_TRUE(Members().IsButtonShown(FAMILYMEMBER_IDC_PREV));

    // No members at all: an empty list on page 1 of 0.
    SendInfo(0, 0, 100);
    ClickOn(Members(), FAMILYMEMBER_IDC_PREV);
    SendMembers({});
    EXPECT_EQ(Members().GetPageText(), "1/0");
    EXPECT_TRUE(Rows(Members().GetList()).empty());
}

TEST_F(FamilyWindows, RelationsAnnouncementAndPromptReachTheServer) {
    SendInfo(5, 0, 100);
    OpenFromToolbar();
    ClickOn(Family(), FAMILY_IDC_ALLIES);
    SendFamilies(16, {"A1", "A2", "A3", "A4", "A5"});
    EXPECT_EQ(Rows(Relation().GetList()), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
    // A sixth ally is refused before any pick.
    FamilySent();
    const auto posted =
        testshell::CatchPosted([&] { ClickOn(Relation(), FAMILYRELATION_IDC_ADD); });
    EXPECT_EQ(LastLine(), "t200354");
    for (const auto& p : posted)
        EXPECT_NE(p.first, UICMD_PICK_MODE_32);
    EXPECT_TRUE(Family().IsWindowVisible());
    // Removing asks, and the OK ends the alliance with the row's family.
    ClickRow(Relation().GetList(), 1);
    ClickOn(Relation(), FAMILYRELATION_IDC_REMOVE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(72));
    m_pDlg->m_dlgMsgBox.OnOK();
    plat::window::PumpMessages();
    EXPECT_EQ(FamilySent(), (std::vector<FamilySend>{{20, 0, "A2"}}));

    // The announcement: the leader's editor publishes at most 254 bytes,
    // never half of a double-byte character.
    ClickOn(Family(), FAMILY_IDC_AFFICHE);
    SendLine(24, 0, "Meet at dawn", Ui().m_CDlgFamilyAffiche);
    EXPECT_EQ(Ui().m_CDlgFamilyAffiche.GetText(), "Meet at dawn");
    ClickOn(Ui().m_CDlgFamilyAffiche, FAMILYAFFICHE_IDC_PUBLISH);
    ASSERT_TRUE(Ui().m_CDlgFamilyInput.IsWindowVisible());
    EXPECT_EQ(Ui().m_CDlgFamilyInput.GetEdit().GetWindowText(), "Meet at dawn");
    FamilySent();
    Ui().m_CDlgFamilyInput.SetText((std::string(253, 'a') + "\xb0\xa1" + "tail").c_str());
    Ui().m_CDlgFamilyInput.OnOk();
    EXPECT_FALSE(Ui().m_CDlgFamilyInput.IsWindowVisible());
    EXPECT_EQ(FamilySent(), (std::vector<FamilySend>{{25, 0, std::string(253, 'a')}}));

    // An invitation shows the prompt; accepting answers with the inviter's
    // word the server asked back.
    SendLine(9, 0, "Oaks Ivy", Ui().m_CDlgFamilyPrompt);
    ASSERT_TRUE(Ui().m_CDlgFamilyPrompt.IsWindowVisible());
    EXPECT_EQ(Ui().m_CDlgFamilyPrompt.GetKind(), CDlgFamilyPrompt::KIND_INVITE);
    EXPECT_EQ(Ui().m_CDlgFamilyPrompt.GetText(), "Ivy invites you to Oaks");
    ClickOn(Ui().m_CDlgFamilyPrompt, FAMILYPROMPT_IDC_ACCEPT);
    EXPECT_FALSE(Ui().m_CDlgFamilyPrompt.IsWindowVisible());
    EXPECT_EQ(FamilySent(), (std::vector<FamilySend>{{10, 1, "Ivy"}}));
}

} // namespace
