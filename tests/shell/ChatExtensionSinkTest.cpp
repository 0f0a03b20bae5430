// The chat extension's sink in the running main dialog: the extension's
// events turned into talk, history, trade and observe; the row of message
// icons beside the tab bar's chatter button, its second button and the
// double click that opens a chat.
#include "PeerWindowsFixture.h"
#include "SentTalks.h"

#include "chatext/ChatExt.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "network/msg/MsgTalk.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"
#include "support/PlaceholderTexts.h"
#include "trace/Journal.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgFuncMenu.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testshell::CatchPosted;
using testshell::InGameDlg;

constexpr OBJID kHero = 1000126;
constexpr OBJID kTrader = 1000900;

// The extension's record: kind, name (256), text (1024), face.
std::vector<unsigned char> Record(int nKind, const std::string& name, const std::string& text = {},
                                  int nFace = 0) {
    std::vector<unsigned char> rec(SChatExtRecord::SIZE, 0);
    auto putInt = [&](std::size_t off, int v) {
        for (int i = 0; i < 4; ++i)
            rec[off + static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    putInt(0, nKind);
    std::memcpy(rec.data() + 4, name.data(), std::min<std::size_t>(name.size(), 256));
    std::memcpy(rec.data() + 260, text.data(), std::min<std::size_t>(text.size(), 1024));
    putInt(1284, nFace);
    return rec;
}

bool Send(int nEvent, std::intptr_t nParam, const std::vector<unsigned char>& rec = {}) {
    return plat::chatext::SendEvent(nEvent, nParam, rec.empty() ? nullptr : rec.data(), rec.size());
}

using testshell::SSentTalk;

class ChatExtensionSink : public PeerLinkedDlg {
protected:
    ChatExtensionSink() : PeerLinkedDlg(kHero, 300000, true), m_recording(true) {
        plat::chatext::Reset();
        VentickSink().ClearAll();
        g_objHero.SetName("Keeper");
        testsupport::PlaceholderTexts({150053u, 150055u});
        GameDataSetQuery()->SetStr(150056, "%s is not in view");
        GameDataSetQuery()->SetStr(150057, "trade asked of %s");
        GameDataSetQuery()->SetStr(100026, "ALL");
        Menu().ShowDialog(5);
    }
    ~ChatExtensionSink() override {
        VentickSink().ClearAll();
        VentickSink().SetPendingName("");
        plat::chatext::Reset();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgFuncMenu& Menu() { return Gi().m_CDlgFuncMenu; }
    std::vector<SSentTalk> SentTalks() { return testshell::TalksOf(Sent()); }
    // A private message from a chatter, as the extension reports it.
    void PrivateMessage(const std::string& name, std::uint32_t dwFace) {
        plat::chatext::SetNewestChatter(name, 0, dwFace);
        m_pDlg->DispatchCommand(UICMD_CHAT_PANEL_SYNC, 0);
    }
    std::vector<std::string> IconNames() {
        std::vector<std::string> names;
        for (const CMsgNotifyIcon& icon : VentickSink().GetIcons())
            names.push_back(icon.strChatter);
        return names;
    }
    std::vector<plat::chatext::ChatExtCall> ChatWindows() {
        std::vector<plat::chatext::ChatExtCall> out;
        for (const auto& call : plat::chatext::Calls())
            if (call.op == "chat-window")
                out.push_back(call);
        return out;
    }
    std::string LastLine() { return testshell::LastChatText(); }

    plat::ScopedRecording m_recording;
};

TEST_F(ChatExtensionSink, SixChattersShowFiveIconsNewestFirstAndTheMoreButton) {
    ASSERT_NE(plat::chatext::GetSink(), nullptr) << "the sink registers at start-up";
    for (int i = 1; i <= 6; ++i)
        PrivateMessage("chatter" + std::to_string(i), 0);
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"chatter6", "chatter5", "chatter4", "chatter3",
                                                     "chatter2", "chatter1"}));
    // Five in a row after the chatter button, 32 pixels apart; the sixth
    // has no place.
    RECT r{};
    Menu().GetCtrl(FUNCMENU_SINK_CHATTER)->GetWindowRect(r);
    int i = 0;
    for (const CMsgNotifyIcon& icon : VentickSink().GetIcons()) {
        if (i < 5) {
            EXPECT_EQ(icon.rc.left, r.right + 3 + 32 * i) << i;
            EXPECT_EQ(icon.rc.right, r.right + 32 + 32 * i) << i;
            EXPECT_EQ(icon.rc.top, (r.top + r.bottom) / 2 - 16) << i;
        } else {
            EXPECT_EQ(icon.rc.right, 0) << i;
        }
        ++i;
    }
    Menu().Show();
    EXPECT_TRUE(Menu().GetCtrl(FUNCMENU_SINK_MORE)->IsWindowEnabled());

    // The same chatter again makes no second icon, only its icon blinks
    // again; unless the extension already shows that chat.
    VentickSink().SetBlink("chatter3", 0, false);
    PrivateMessage("chatter3", 0);
    EXPECT_EQ(VentickSink().GetIcons().size(), 6u);
    EXPECT_TRUE(VentickSink().FindNotify("chatter3", 0)->bBlinking);
    VentickSink().SetBlink("chatter3", 0, false);
    plat::chatext::SetCheckAnswer(1);
    PrivateMessage("chatter3", 0);
    EXPECT_FALSE(VentickSink().FindNotify("chatter3", 0)->bBlinking);

    // The extension removes one: five left, the second button goes off.
    ASSERT_TRUE(Send(206, 0, Record(0, "CHATTER2")));
    EXPECT_EQ(VentickSink().GetIcons().size(), 5u);
    EXPECT_EQ(VentickSink().FindNotify("chatter2", 0), nullptr);
    Menu().Show();
    EXPECT_FALSE(Menu().GetCtrl(FUNCMENU_SINK_MORE)->IsWindowEnabled());

    // The hero's figures of a new login (UI 1043) leave none of them.
    m_pDlg->DispatchCommand(UICMD_STATUS_HEAD_CHANGED, 0);
    EXPECT_TRUE(VentickSink().GetIcons().empty());
}

TEST_F(ChatExtensionSink, IconsWithoutPicturesShowTheTilesOfTheirNames) {
    // No picture is loaded: a friend's word and a private message still
    // show their icons, the only way to what they announce.
    m_pDlg->DispatchCommand(UICMD_LEAVE_WORD_VIEW, 0);
    PrivateMessage("Wren", 20003);
    plat::gfx::Reset();
    Menu().Show();
    std::vector<std::pair<std::string, std::string>> tiles;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        tiles.emplace_back(call.text, call.face);
    const std::pair<std::string, std::string> face{"ani/PlayerFace.ani:20003:0", "Wren"};
    const std::pair<std::string, std::string> words{"ani/Control.Ani:FriendMessage:0", ""};
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), face), tiles.end());
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), words), tiles.end());
}

TEST_F(ChatExtensionSink, ADoubleClickOnAnIconOpensItsChatOnce) {
    PrivateMessage("Ysolde", 30002);
    const CMsgNotifyIcon& icon = VentickSink().GetIcons().front();
    const POINT pt{icon.rc.left + 5, icon.rc.top + 5};
    // A press outside every window reaches the main dialog.
    m_pDlg->OnLButtonDown(0, pt);
    EXPECT_TRUE(ChatWindows().empty()) << "a single click does nothing";
    m_clock.Advance(400);
    m_pDlg->OnLButtonDown(0, pt);
    m_clock.Advance(100);
    m_pDlg->OnLButtonDown(0, pt);
    const auto opened = ChatWindows();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].card.strName, "Ysolde");
    EXPECT_EQ(opened[0].nValue, 30002);
    EXPECT_EQ(opened[0].nFlag, 0);
    EXPECT_EQ(opened[0].text, "510,150");
    EXPECT_FALSE(VentickSink().GetIcons().front().bBlinking);

    // Clicks a second apart are two single clicks.
    m_clock.Advance(1000);
    m_pDlg->OnLButtonDown(0, pt);
    m_clock.Advance(1000);
    m_pDlg->OnLButtonDown(0, pt);
    EXPECT_EQ(ChatWindows().size(), 1u);

    // The legion's orders open their notice (UI 1335).
    VentickSink().AddNotify("", 0, NOTIFY_KIND_SYN_ORDERS);
    const CMsgNotifyIcon& orders = VentickSink().GetIcons().front();
    const POINT at{orders.rc.left + 5, orders.rc.top + 5};
    const auto posted = CatchPosted([&] {
        m_clock.Advance(5000);
        m_pDlg->OnLButtonDown(0, at);
        m_clock.Advance(200);
        m_pDlg->OnLButtonDown(0, at);
    });
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::pair<int, int>{1335, 0}), posted.end());
}

TEST_F(ChatExtensionSink, SendEventsTalkOnThePrivateOrTheTeamChannel) {
    ASSERT_TRUE(Send(203, 0, Record(0, "Ysolde", "hello there")));
    // A team line with an empty chat-input target goes to nobody.
    Gi().m_CDlgChatInput.SetTargetText("");
    ASSERT_TRUE(Send(203, 0, Record(1, "ignored", "team words")));
    Gi().m_CDlgChatInput.SetTargetText("Brannock");
    ASSERT_TRUE(Send(203, 0, Record(1, "ignored", "to the target")));
    EXPECT_EQ(SentTalks(), (std::vector<SSentTalk>{{2001, "Ysolde", "hello there"},
                                                   {2003, "ALL", "team words"},
                                                   {2003, "Brannock", "to the target"}}));

    // A record short of its size is dropped, nothing sent.
    std::vector<unsigned char> shortRec = Record(0, "Ysolde", "lost");
    shortRec.resize(100);
    ASSERT_TRUE(Send(203, 0, shortRec));
    ASSERT_TRUE(Send(203, 0));
    EXPECT_TRUE(SentTalks().empty());
}

TEST_F(ChatExtensionSink, HistoryChatAskHighlightAndNameEvents) {
    struct Case {
        int nEvent;
        std::intptr_t nParam;
        int nKind;
        std::vector<std::pair<int, int>> posted;
    };
    const Case cases[] = {
        {204, 0, 0, {{136, 2001}}},
        {204, 0, 1, {{136, 2003}}},
        {204, 0, 7, {{136, 0}}},
        {205, 1, 0, {{135, 0}}},
        {208, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const auto posted = CatchPosted([&] { Send(c.nEvent, c.nParam, Record(c.nKind, "Mira")); });
        EXPECT_EQ(posted, c.posted) << c.nEvent << " kind " << c.nKind;
    }
    EXPECT_EQ(VentickSink().GetPendingName(), "Mira");
    Send(205, 0, Record(0, "Other"));
    EXPECT_EQ(LastLine(), "text 150053");
    EXPECT_EQ(VentickSink().GetPendingName(), "Mira");

    // The highlight: on and empty, a rectangle by value, off with a state
    // step of the main dialog.
    Send(200, 0);
    EXPECT_TRUE(VentickSink().IsHighlightOn());
    const std::int32_t rect[4] = {10, 20, 110, 60};
    plat::chatext::SendEvent(201, 0, rect, sizeof rect);
    EXPECT_EQ(VentickSink().GetHighlightRect().right, 110);
    plat::chatext::SendEvent(201, 0, rect, 8); // short: kept as it was
    EXPECT_EQ(VentickSink().GetHighlightRect().bottom, 60);
    const unsigned steps = m_pDlg->GetStateStepCount();
    Send(202, 0);
    EXPECT_FALSE(VentickSink().IsHighlightOn());
    EXPECT_EQ(m_pDlg->GetStateStepCount(), steps + 1);

    // A name that fills its field unterminated is asked for with 255 bytes.
    Sent();
    Send(209, 0, Record(0, std::string(256, 'n')));
    g_objNetwork.ProcessNetMsg();
    peer::Record rec;
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_NAME, &rec)) << m_peer.LastError();
    EXPECT_EQ(rec.Get<std::uint8_t>(12), 30);
    EXPECT_EQ(rec.Get<std::uint8_t>(14), 255);
}

TEST_F(ChatExtensionSink, TradeIsAskedOnlyOfARoleInView) {
    Send(211, 0, Record(0, "Trader"));
    EXPECT_EQ(LastLine(), "text 150055");
    Send(211, 1, Record(0, "Trader"));
    EXPECT_EQ(LastLine(), "Trader is not in view");
    EXPECT_TRUE(Sent().empty());

    auto* pRole = new CPlayer;
    ASSERT_TRUE(pRole->CreateAt(1001, 1, kTrader, nullptr));
    pRole->SetName("Trader");
    g_objPlayerSet.AddPlayer(pRole);
    const std::size_t nBefore = g_objChatMsgList.GetAmount();
    Send(211, 1, Record(0, "Trader"));
    // The command's own line, then the hero's request line.
    ASSERT_EQ(g_objChatMsgList.GetAmount(), nBefore + 2);
    EXPECT_EQ(g_objChatMsgList.GetLine(nBefore)->text, "trade asked of Trader");
    EXPECT_EQ(LastLine(), "text 160407");
    g_objNetwork.ProcessNetMsg();
    peer::Record rec;
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_TRADE, &rec)) << m_peer.LastError();
    EXPECT_EQ(rec.Get<std::uint32_t>(8), kTrader);
}

} // namespace
