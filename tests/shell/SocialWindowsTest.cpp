// The social windows in game that answer other players: the marriage
// question, driven by clicks, with its answer reaching the test peer.
#include "InGameDlgFixture.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/TeamMember.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgFriend.h"
#include "ui/social/DlgFriendInfo.h"
#include "ui/social/DlgMarryConfirm.h"
#include "window/Window.h"

#include <cstring>

#include <string>
#include <vector>

namespace {

constexpr OBJID kSocialHero = 1000554;
constexpr OBJID kSuitor = 1000555;

class SocialWindows : public testshell::InGameDlg {
protected:
    SocialWindows() : InGameDlg(kSocialHero, 120000, true) {
        // The server's answers run through the program's own handlers.
        RegisterMessageHandlers();
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
        GameDataSetQuery()->SetStr(10365, "asks for your hand");
        GameDataSetQuery()->SetStr(10001, "- yes?");
        for (std::uint32_t id :
             {201022u, 201023u, 201041u, 201042u, 201043u, 201058u, 201059u, 201052u, 201056u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id) + " %d");
        for (std::uint32_t id : {201051u, 201053u, 201054u, 201055u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id) + " %s");
        GameDataSetQuery()->SetStr(250290, "no rank");
    }
    ~SocialWindows() override {
        Gi().m_CDlgFriend.ShowDialog(0);
        Gi().m_CDlgFriendInfo.ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objNetwork.Destroy();
        g_objHero.GetFriendList().Reset();
        g_objHero.SetVipLevel(0);
        g_objHero.SetMateName("");
        g_objHero.ClearTeam();
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    static void ClickOn(const CYvDialog& dlg, unsigned id) {
        RECT rc{};
        dlg.GetCtrl(id)->GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                     static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }

    // The records the client sent of one type.
    std::vector<peer::Record> SentOf(std::uint16_t type) {
        std::vector<peer::Record> of;
        for (peer::Record& rec : Sent())
            if (rec.type == type)
                of.push_back(std::move(rec));
        return of;
    }
    // The server's friend detail for a role: level, legion position code,
    // power, legion name and family name.
    void SendDetail(std::uint32_t id, std::uint8_t level, std::uint32_t position,
                    std::uint32_t power, const char* pszLegion, const char* pszFamily) {
        peer::Bytes p(84, 0);
        peer::Put<std::uint32_t>(p, 4, id);
        p[8] = level;
        peer::Put<std::uint32_t>(p, 12, position);
        peer::Put<std::uint32_t>(p, 16, power);
        std::memcpy(p.data() + 20, pszLegion, std::strlen(pszLegion));
        std::memcpy(p.data() + 52, pszFamily, std::strlen(pszFamily));
        ASSERT_TRUE(m_peer.SendRecord(2033, p));
        const unsigned nBefore = Gi().m_CDlgFriendInfo.GetRefreshCount();
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            plat::window::PumpMessages();
            return Gi().m_CDlgFriendInfo.GetRefreshCount() != nBefore;
        }));
    }
    // A double-click on the list's first row.
    void DoubleClickFirstRow() {
        RECT rc{};
        Gi().m_CDlgFriend.GetList().GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(rc.left + 40),
                                     static_cast<std::uint16_t>(rc.top + 10));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }

    peer::GamePeer m_peer;
};

TEST_F(SocialWindows, AProposalIsAskedAndItsAcceptanceGoesOut) {
    CDlgMarryConfirm& ask = Gi().m_CDlgMarryConfirm;
    EXPECT_EQ(ask.Ask(nullptr, kSuitor), 0);
    EXPECT_FALSE(ask.IsWindowVisible());
    // A second proposal replaces the first; an empty name leaves a blank.
    EXPECT_EQ(ask.Ask("", 77), 1);
    HoverRole(kSuitor, 1)->SetName("Groom");
    m_pDlg->DispatchCommand(UICMD_MARRY_ASK, static_cast<int>(kSuitor));
    EXPECT_EQ(ask.GetQuestion(), "Groom asks for your hand - yes?");
    EXPECT_EQ(ask.GetPlayerId(), kSuitor);

    const auto posted = testshell::CatchPosted([&] { ClickOn(ask, MARRYCONFIRM_IDC_OK); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{55, static_cast<int>(kSuitor)}}));
    EXPECT_FALSE(ask.IsWindowVisible());
    EXPECT_EQ(ask.GetPlayerId(), 0u);
    EXPECT_EQ(ask.GetName(), "");
    Sent();
    m_pDlg->DispatchCommand(UICMD_COURT_MARRY, static_cast<int>(kSuitor));
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1022);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(20), 9); // INTERACT_MARRY
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kSuitor);

    // Cancel lets it pass without a word to the server.
    ask.Ask("Groom", kSuitor);
    ClickOn(ask, MARRYCONFIRM_IDC_CANCEL);
    EXPECT_FALSE(ask.IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
}

void AddFriends(int n, bool bOnline) {
    CFriendList& friends = g_objHero.GetFriendList();
    for (int i = 0; i < n; ++i) {
        const std::string name = "F" + std::to_string(i);
        friends.AddFriend(static_cast<std::uint32_t>(2000 + i), 120000, bOnline ? 1 : 0,
                          name.c_str(), i == 0 ? "" : "busy", false);
    }
}

TEST_F(SocialWindows, TheFriendListPagesTenARowWithTheCapOfTheVipLevel) {
    CDlgFriend& list = Gi().m_CDlgFriend;
    struct Case {
        int nFriends;
        int nVip;
        int nRows;
        const char* pszPage; // null: no page text
        bool bNext;
        const char* pszCap;
    };
    for (const Case& c : {Case{0, 0, 0, nullptr, false, "text 201023 25"},
                          Case{10, 5, 10, "1/1", false, "text 201023 80"},
                          Case{11, 6, 10, "1/2", true, "text 201023 100"}}) {
        SCOPED_TRACE(c.nFriends);
        g_objHero.GetFriendList().Reset();
        AddFriends(c.nFriends, true);
        g_objHero.SetVipLevel(c.nVip);
        list.ShowDialog(0);
        ClickOn(Gi(), 1026); // the toolbar's friends button
        ASSERT_TRUE(list.IsWindowVisible());
        EXPECT_EQ(list.GetList().GetRowCount(), c.nRows);
        EXPECT_EQ(list.GetCtrl(FRIEND_IDC_PAGE)->IsWindowVisible(), c.pszPage != nullptr);
        if (c.pszPage != nullptr) {
            EXPECT_EQ(list.GetPageText(), c.pszPage);
        }
        EXPECT_EQ(list.GetCtrl(FRIEND_IDC_NEXT)->IsWindowVisible(), c.bNext);
        EXPECT_FALSE(list.GetCtrl(FRIEND_IDC_PREV)->IsWindowVisible());
        EXPECT_FALSE(list.GetCtrl(FRIEND_IDC_DELETE)->IsWindowVisible());
        EXPECT_EQ(list.GetCapText(), c.pszCap);
        EXPECT_EQ(list.GetVipText().empty(), c.nVip == 0);
    }
    ClickOn(list, FRIEND_IDC_NEXT);
    EXPECT_EQ(list.GetPageText(), "2/2");
    EXPECT_EQ(list.GetList().GetRowCount(), 1);
    // Hiding goes back to the first page.
    ClickOn(Gi(), 1026);
    EXPECT_FALSE(list.IsWindowVisible());
    EXPECT_EQ(list.GetPage(), 0);
}

TEST_F(SocialWindows, AFriendIsDeletedOnlyAfterTheQuestion) {
    CDlgFriend& list = Gi().m_CDlgFriend;
    AddFriends(2, false);
    list.Open();
    Sent();
    // Nothing selected: the delete button hides; asked anyway, it refuses.
    EXPECT_FALSE(list.GetCtrl(FRIEND_IDC_DELETE)->IsWindowVisible());
    list.OnDelete();
    EXPECT_EQ(g_objChatMsgList.GetLine(g_objChatMsgList.GetAmount() - 1)->text, "text 201041 %d");
    // A click on the first row selects it and shows the delete button.
    RECT rc{};
    list.GetList().GetWindowRect(rc);
    const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(rc.left + 40),
                                 static_cast<std::uint16_t>(rc.top + 10));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(list.GetCtrl(FRIEND_IDC_DELETE)->IsWindowVisible());
    ClickOn(list, FRIEND_IDC_DELETE);
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    ASSERT_TRUE(box.IsShowingKind(CDlgFriend::MSGBOX_DELETE));
    EXPECT_TRUE(Sent().empty());
    box.OnOK();
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1019);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 15);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 2000u);
}

TEST_F(SocialWindows, AFriendRequestAsksInTheWordsOfWhoAsks) {
    CDlgFriend& list = Gi().m_CDlgFriend;
    CFriendList& friends = g_objHero.GetFriendList();
    g_objHero.SetMateName("Wife");
    struct Case {
        const char* pszName;
        std::uint8_t ucKind;
        bool bTeam;
        int nBox;
    };
    for (const Case& c :
         {Case{"Wife", 1, true, 138}, Case{"Pal", 1, true, 137}, Case{"Pal", 2, false, 136},
          Case{"Mate", 0, true, 135}, Case{"Other", 0, false, 139}}) {
        SCOPED_TRACE(c.nBox);
        g_objHero.ClearTeam();
        if (c.bTeam) {
            g_objHero.AddTeamMember(kSocialHero)->id = kSocialHero;
            g_objHero.AddTeamMember(3000)->id = 3000;
        }
        friends.SetWord(3000, c.pszName, c.ucKind);
        list.ShowPendingRequest();
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nBox));
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
    }
}

TEST_F(SocialWindows, TheFriendDetailShowsTheServersAnswerForItsFriendOnly) {
    plat::ScopedRecording recording{true};
    plat::chatext::Reset();
    AddFriends(2, true);
    Gi().m_CDlgFriend.Open();
    Sent();
    DoubleClickFirstRow();
    CDlgFriendInfo& info = Gi().m_CDlgFriendInfo;
    ASSERT_TRUE(info.IsWindowVisible());
    EXPECT_EQ(info.GetFriendId(), 2000u);
    const std::vector<peer::Record> asked = SentOf(1019);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Get<std::uint8_t>(4), 18);
    EXPECT_EQ(asked[0].Get<std::uint32_t>(8), 2000u);
    // Before its answer the lines stay as they were; another friend's
    // answer changes nothing.
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_NAME), "");
    SendDetail(2001, 20, 0, 1, "Other", "Other");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_NAME), "");
    SendDetail(2000, 35, 123, 5000, "Iron Wolves", "Ashes");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_NAME), "text 201051 F0");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_LEVEL), "text 201052 35");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_LEGION), "text 201053 Iron Wolves");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_POSITION), "text 201054 no rank");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_FAMILY), "text 201055 Ashes");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_POWER), "text 201056 5000");
    EXPECT_TRUE(info.GetFace().HasPicture());

    // The private chat hands the friend to the chat extension and closes.
    ClickOn(info, FRIENDINFO_IDC_CHAT);
    EXPECT_FALSE(info.IsWindowVisible());
    const auto calls = plat::chatext::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "open-chat");
    EXPECT_EQ(calls.back().card.strName, "F0");
    EXPECT_EQ(calls.back().nValue, 120000);
    EXPECT_EQ(calls.back().text, "");
    EXPECT_EQ(calls.back().nFlag, 0);

    // A friend removed while shown closes the detail.
    info.Open(2000);
    ASSERT_TRUE(info.IsWindowVisible());
    g_objHero.GetFriendList().RemoveFriend(2000);
    m_pDlg->DispatchCommand(UICMD_FRIEND_INFO, 0);
    EXPECT_FALSE(info.IsWindowVisible());
    EXPECT_EQ(info.GetFriendId(), 0u);
    plat::chatext::Reset();
}

} // namespace
