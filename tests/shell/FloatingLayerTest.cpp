// The floating button layer's chat-size handle and guard buttons in the
// running main dialog: mouse messages through the dialog's pre-translation,
// clicks on the layer's controls, the requests the loopback peer receives.
#include "PeerWindowsFixture.h"

#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/Safeguard.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "roledata/RoleData.h"
#include "support/GuiTestSupport.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/DlgChat.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/main/MainWindowIds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace floating_layer_test {

namespace {

using testsupport::MouseAt;

constexpr OBJID kHero = 1000778;

class FloatingLayer : public testshell::PeerLinkedDlg {
protected:
    FloatingLayer() : PeerLinkedDlg(kHero, 70000, true) { Layer().ShowInGameButtons(); }
    ~FloatingLayer() override {
        if (CSafeguard* pGuard = g_objHero.GetSafeguard())
            pGuard->Reset();
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
    }
    CDlgMainButtons& Layer() { return m_pDlg->m_dlgMainButtons; }
    CDlgChat& Chat() { return m_pDlg->m_dlgGameInterface.m_CDlgChat; }
    static LPARAM MiddleOf(const RECT& rc) {
        return MouseAt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    void ClickLayer(unsigned id) {
        const LPARAM at = MiddleOf(Layer().GetButtonRect(id));
        m_pDlg->PreTranslateMessage(WM_LBUTTONDOWN, 0, at);
        m_pDlg->PreTranslateMessage(WM_LBUTTONUP, 0, at);
    }
    RECT ChatRect() {
        RECT rc{};
        Chat().GetWindowRect(rc);
        return rc;
    }
    bool ChatCtrlShown(unsigned id) { return Chat().GetCtrl(id)->IsWindowVisible(); }
    // One pass of the windows, the mouse resting on none of them.
    std::vector<plat::gfx::DrawCall> DrawnFrame() {
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MouseAt(-100, -100));
        plat::gfx::Reset();
        m_pDlg->DrawWindows();
        return plat::gfx::Journal();
    }
};

// The place of the first call of the frame that matches, or -1.
template <class Pred> int FirstCall(const std::vector<plat::gfx::DrawCall>& frame, Pred pred) {
    const auto it = std::find_if(frame.begin(), frame.end(), pred);
    return it == frame.end() ? -1 : static_cast<int>(it - frame.begin());
}

TEST_F(FloatingLayer, TheSizeHandleDragsTheChatWindowBetweenNothingAndItsMost) {
    ASSERT_TRUE(Chat().IsWindowVisible());
    ASSERT_TRUE(Layer().IsButtonShown(MAINBTN_CHAT_SIZE));
    const RECT start = ChatRect();
    const RECT handle = Layer().GetButtonRect(MAINBTN_CHAT_SIZE);
    int y = (handle.top + handle.bottom) / 2;
    m_pDlg->PreTranslateMessage(WM_LBUTTONDOWN, 0, MouseAt(handle.left + 2, y));
    ASSERT_TRUE(Layer().IsChatDragging());
    // The cursor goes where the window's height becomes h.
    const auto dragTo = [&](int h) {
        y += (ChatRect().bottom - ChatRect().top) - h;
        m_pDlg->PreTranslateMessage(WM_MOUSEMOVE, 0, MouseAt(handle.left + 2, y));
    };

    // Far up: the window stops at 480, its bottom stays, the handle on top.
    dragTo(700);
    EXPECT_EQ(ChatRect().bottom, start.bottom);
    EXPECT_EQ(ChatRect().bottom - ChatRect().top, CDlgMainButtons::CHAT_HEIGHT_MOST);
    EXPECT_EQ(Layer().GetButtonRect(MAINBTN_CHAT_SIZE).top, ChatRect().top);
    EXPECT_EQ(Layer().GetButtonRect(MAINBTN_PIGEON_QUERY).bottom, ChatRect().top);

    const struct {
        int height;
        bool scroll;  // the scroll bar and the roll button
        bool buttons; // the line buttons
    } cases[] = {{200, true, true},  {115, true, true},  {114, false, true},
                 {100, false, true}, {99, false, false}, {40, false, false}};
    for (const auto& c : cases) {
        dragTo(c.height);
        EXPECT_EQ(ChatRect().bottom - ChatRect().top, c.height);
        EXPECT_EQ(ChatCtrlShown(CDlgChat::SCROLL_BAR), c.scroll) << c.height;
        EXPECT_EQ(ChatCtrlShown(CDlgChat::BTN_ROLL), c.scroll) << c.height;
        EXPECT_EQ(Chat().IsScrollBarShown(), c.scroll) << c.height;
        EXPECT_EQ(ChatCtrlShown(CDlgChat::BTN_UP), c.buttons) << c.height;
        EXPECT_EQ(ChatCtrlShown(CDlgChat::BTN_DOWN), c.buttons) << c.height;
    }
    // The roll button stays where it was on the screen.
    RECT roll{};
    Chat().GetCtrl(CDlgChat::BTN_ROLL)->GetWindowRect(roll);
    EXPECT_LT(roll.bottom, start.bottom + 1);

    // Below the bottom: nothing left, the handle resting on the bottom.
    y += 300;
    m_pDlg->PreTranslateMessage(WM_MOUSEMOVE, 0, MouseAt(handle.left + 2, y));
    EXPECT_EQ(ChatRect().top, start.bottom);
    EXPECT_EQ(ChatRect().bottom, start.bottom);
    EXPECT_EQ(Layer().GetButtonRect(MAINBTN_CHAT_SIZE).bottom, start.bottom);

    // The release ends the drag: a move resizes nothing.
    m_pDlg->PreTranslateMessage(WM_LBUTTONUP, 0, MouseAt(handle.left + 2, y));
    m_pDlg->PreTranslateMessage(WM_MOUSEMOVE, 0, MouseAt(handle.left + 2, y - 100));
    EXPECT_EQ(ChatRect().top, start.bottom);
}

TEST_F(FloatingLayer, TheChatsSizeButtonTakesTheHandleAndThePigeonButtonsAlong) {
    ASSERT_TRUE(Chat().IsWindowVisible());
    const RECT start = ChatRect();
    const auto height = [](const RECT& rc) { return rc.bottom - rc.top; };
    const int nHandle = height(Layer().GetButtonRect(MAINBTN_CHAT_SIZE));
    const int nQuery = height(Layer().GetButtonRect(MAINBTN_PIGEON_QUERY));
    // The pigeon label hidden: it stays where it is.
    Layer().ShowButton(MAINBTN_PIGEON_LABEL, false);
    const RECT label = Layer().GetButtonRect(MAINBTN_PIGEON_LABEL);
    for (int nHeight : {280, 400, 180}) {
        Chat().SendMessageA(WM_COMMAND, MAKEWPARAM(CDlgChat::BTN_SIZE, 0), 0);
        const RECT rc = ChatRect();
        ASSERT_EQ(height(rc), nHeight);
        EXPECT_EQ(rc.bottom, start.bottom);
        const RECT handle = Layer().GetButtonRect(MAINBTN_CHAT_SIZE);
        EXPECT_EQ(handle.top, rc.top) << nHeight;
        EXPECT_EQ(height(handle), nHandle);
        const RECT query = Layer().GetButtonRect(MAINBTN_PIGEON_QUERY);
        EXPECT_EQ(query.bottom, rc.top) << nHeight;
        EXPECT_EQ(height(query), nQuery);
        const RECT still = Layer().GetButtonRect(MAINBTN_PIGEON_LABEL);
        EXPECT_EQ(still.top, label.top);
    }
    // The handle is drawn again over the chat lines.
    plat::ScopedRecording journal(true);
    g_objChatMsgList.AddMsg("a line under the handle", 2005, 0xffffff, 0, 0);
    plat::gfx::Reset();
    Chat().Show();
    const auto calls = plat::gfx::Journal();
    const RECT handle = Layer().GetButtonRect(MAINBTN_CHAT_SIZE);
    ASSERT_FALSE(calls.empty());
    std::size_t nLastLine = 0;
    std::size_t nLastHandle = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == plat::gfx::DrawKind::String)
            nLastLine = i;
        if (calls[i].x1 == handle.left && calls[i].y1 == handle.top)
            nLastHandle = i;
    }
    EXPECT_GT(nLastHandle, nLastLine);
}

TEST_F(FloatingLayer, AGuardIsRecalledOnlyWhileTheOtherStillCoversTheRegion) {
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    ASSERT_NE(pGuard, nullptr);
    // Region 5 needs kind 5 (at least 3) and kind 7 (at least 2). Types
    // 901 and 902 at 4 stars each meet both; 903 only the first, 904 only
    // the second.
    CRoleRecord region(SafeguardRegionLayout::SIZE);
    region.PutU32(SafeguardRegionLayout::KIND1, 5).PutU32(SafeguardRegionLayout::MIN1, 3);
    region.PutU32(SafeguardRegionLayout::KIND2, 7).PutU32(SafeguardRegionLayout::MIN2, 2);
    RoleDataExQuery()->SetRecord(ROLETABLE_SAFEGUARD_REGION, 5, region);
    const auto guardRecord = [](std::uint32_t idType, std::uint32_t nValueA,
                                std::uint32_t nValueB) {
        CRoleRecord rec(GuardLayout::SIZE);
        rec.PutU32(GuardLayout::KIND_A, 5).PutU32(GuardLayout::VALUE_A, nValueA);
        rec.PutU32(GuardLayout::KIND_B, 7).PutU32(GuardLayout::VALUE_B, nValueB);
        RoleDataExQuery()->SetRecord(ROLETABLE_SAFEGUARD_GUARD, RoleKey(idType, 4), rec);
    };
    guardRecord(901, 4, 2);
    guardRecord(902, 3, 3);
    guardRecord(903, 3, 1);
    guardRecord(904, 1, 2);
    for (auto [id, idType] :
         {std::pair<OBJID, std::uint32_t>{3001, 901}, {3002, 902}, {3003, 903}, {3004, 904}}) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = idType;
        p->m_nBaseScore = 400;
        g_objHero.AddPhantling(std::move(p));
    }
    pGuard->SetGuard(0, 3001);
    pGuard->SetGuard(1, 3002);
    for (unsigned id : {MAINBTN_RECALL_1, MAINBTN_RECALL_2})
        Layer().ShowButton(id, true);
    GameDataSetQuery()->SetStr(251456, "a guard must stay");
    const auto sentActions = [this] {
        g_objNetwork.ProcessNetMsg();
        std::vector<std::pair<std::uint32_t, int>> sent;
        for (const peer::Record& rec : m_peer.ReadSentRecords())
            if (rec.type == 1129)
                sent.emplace_back(rec.Get<std::uint32_t>(4), rec.Get<std::uint16_t>(12));
        return sent;
    };
    // Entering keeps no old guard: the region's own pick comes first.
    pGuard->EnterRegion(5);
    sentActions();
    pGuard->SetGuard(0, 3001);
    pGuard->SetGuard(1, 3002);

    // Either guard alone covers the region: the first may go.
    ClickLayer(MAINBTN_RECALL_1);
    EXPECT_EQ(sentActions(), (std::vector<std::pair<std::uint32_t, int>>{{3001, 11}}));
    EXPECT_EQ(pGuard->GetGuard(0), 0u);

    // The second guard is all that is left: refused with its box.
    ClickLayer(MAINBTN_RECALL_2);
    EXPECT_TRUE(sentActions().empty());
    EXPECT_EQ(pGuard->GetGuard(1), 3002u);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(241));
    m_pDlg->m_dlgMsgBox.ShowDialog(0);

    // Two guards that cover the region only together: neither may go.
    pGuard->SetGuard(0, 3003);
    pGuard->SetGuard(1, 3004);
    ClickLayer(MAINBTN_RECALL_1);
    EXPECT_TRUE(sentActions().empty());
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(240));
    m_pDlg->m_dlgMsgBox.ShowDialog(0);

    // Guards that no longer cover the region can always be recalled.
    pGuard->SetGuard(0, 3003);
    pGuard->SetGuard(1, 0);
    ClickLayer(MAINBTN_RECALL_1);
    EXPECT_EQ(sentActions(), (std::vector<std::pair<std::uint32_t, int>>{{3003, 11}}));

    // Out of the region the recall always goes.
    pGuard->SetGuard(1, 3004);
    pGuard->EnterRegion(0);
    sentActions();
    pGuard->SetGuard(1, 3004);
    ClickLayer(MAINBTN_RECALL_2);
    EXPECT_EQ(sentActions(), (std::vector<std::pair<std::uint32_t, int>>{{3004, 13}}));
    g_objHero.ClearPhantlings();
    RoleDataExQuery()->Clear();
}

TEST_F(FloatingLayer, TheGuardPortraitsTipTheGuardsNamesWhileTheyStand) {
    plat::ScopedRecording journal(true);
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    ASSERT_NE(pGuard, nullptr);
    auto p = std::make_unique<CPhantling>();
    p->m_id = 3001;
    p->SetName("Ember");
    g_objHero.AddPhantling(std::move(p));
    GameDataSetQuery()->SetStr(251455, "Guard: %s");
    // The tip the frame draws with the cursor on a portrait.
    const auto tipOf = [&](unsigned id) {
        const RECT rc = Layer().GetButtonRect(id);
        plat::gfx::Reset();
        Layer().ShowTipAt(POINT{rc.left + 1, rc.top + 1});
        return plat::gfx::Calls(plat::gfx::DrawKind::String);
    };
    pGuard->SetGuard(0, 3001);
    m_pDlg->DispatchCommand(UICMD_SAFEGUARD_RECALL, 0);
    ASSERT_TRUE(Layer().IsButtonShown(MAINBTN_PORTRAIT_1));
    EXPECT_FALSE(Layer().IsButtonShown(MAINBTN_PORTRAIT_2));
    const auto drawn = tipOf(MAINBTN_PORTRAIT_1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Guard: Ember");
    EXPECT_EQ(drawn[0].colour, 0xffffffffu);
    EXPECT_EQ(Layer().GetButton(MAINBTN_PORTRAIT_2)->GetTip(), "");
    // The guard leaves: the portrait goes and its tip with it.
    pGuard->SetGuard(0, 0);
    m_pDlg->DispatchCommand(UICMD_SAFEGUARD_RECALL, 0);
    EXPECT_EQ(Layer().GetButton(MAINBTN_PORTRAIT_1)->GetTip(), "");
    Layer().ShowButton(MAINBTN_PORTRAIT_1, true);
    EXPECT_TRUE(tipOf(MAINBTN_PORTRAIT_1).empty());
    g_objHero.ClearPhantlings();
}

TEST_F(FloatingLayer, TheCopiedNewsIsAskedAboutThenSentAsALink) {
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    input.ShowDialog(5);
    GameDataSetQuery()->SetStr(200950, "no news on the pigeon");
    const auto copy = [&] { Layer().SendMessageA(WM_COMMAND, 1804, 0); };
    const auto sentLines = [this] {
        g_objNetwork.ProcessNetMsg();
        std::vector<std::string> lines;
        for (const peer::Record& rec : m_peer.ReadSentRecords())
            if (rec.type == 1004) {
                const std::string bytes(rec.bytes.begin(), rec.bytes.end());
                const std::size_t at = bytes.find("@news=");
                if (at != std::string::npos)
                    lines.push_back(bytes.substr(at, bytes.find('\0', at) - at));
            }
        return lines;
    };
    // No news yet: nothing.
    copy();
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(108));
    // On the pigeon channel: refused with a hint.
    Layer().SetNews("Harvest fair", "https://example.com/fair");
    input.SetChannel(CHATCODE_PIGEON);
    g_objChatMsgList.ClearHintText();
    testshell::CatchPosted(copy); // the hint stays where the test reads it
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(108));
    EXPECT_EQ(g_objChatMsgList.GetHintText(), "no news on the pigeon");
    // Elsewhere the box asks; its OK (159) sends the copy, even when the
    // shown news changed meanwhile.
    input.SetChannel(CHATCODE_PUBLIC);
    copy();
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(108));
    Layer().SetNews("Later news", "https://example.com/later");
    EXPECT_TRUE(sentLines().empty());
    m_pDlg->DispatchCommand(UICMD_MAIN_BUTTONS_159, 0);
    EXPECT_EQ(sentLines(),
              std::vector<std::string>{"@news=Harvest fair @url=https://example.com/fair"});
}

TEST_F(FloatingLayer, TheProtectLeaveAndExamButtons) {
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    for (const auto& [id, guard] :
         {std::pair{MAINBTN_PROTECT_1, 0}, std::pair{MAINBTN_PROTECT_2, 1}}) {
        ui.m_CDlgPhantlingLineupEx.ShowDialog(0);
        Layer().ShowButton(id, true);
        ClickLayer(id);
        EXPECT_TRUE(ui.m_CDlgPhantlingLineupEx.IsWindowVisible()) << id;
        EXPECT_EQ(ui.m_CDlgPhantlingLineupEx.GetGuard(), guard);
    }

    Layer().ShowButton(MAINBTN_LEAVE_TEAM, true);
    ClickLayer(MAINBTN_LEAVE_TEAM);
    EXPECT_FALSE(Layer().IsButtonShown(MAINBTN_LEAVE_TEAM));
    g_objNetwork.ProcessNetMsg();
    int leaves = 0;
    for (const peer::Record& rec : m_peer.ReadSentRecords())
        leaves += rec.type == 1041 && rec.Get<std::uint32_t>(4) == 10 ? 1 : 0;
    EXPECT_EQ(leaves, 1);

    // The exam button opens the exam its command announced while that
    // window exists; one the server ended since stays away.
    ui.m_CDlgExamA.Open();
    ui.m_CDlgExamB.Open();
    for (const auto& [cmd, dialog] : {std::pair{172, 413u}, std::pair{173, 404u}}) {
        ui.GetWindow(dialog)->ShowDialog(0);
        m_pDlg->DispatchCommand(static_cast<std::uint32_t>(cmd), 0);
        ASSERT_TRUE(Layer().IsButtonShown(MAINBTN_EXAM));
        ClickLayer(MAINBTN_EXAM);
        EXPECT_FALSE(Layer().IsButtonShown(MAINBTN_EXAM));
        EXPECT_TRUE(ui.GetWindow(dialog)->IsWindowVisible()) << cmd;
        ui.GetWindow(dialog)->ShowDialog(0);
    }
    ui.m_CDlgExamA.CloseIfOpen();
    m_pDlg->DispatchCommand(172, 0);
    ClickLayer(MAINBTN_EXAM);
    EXPECT_FALSE(ui.m_CDlgExamA.IsWindowVisible());
    ui.m_CDlgExamB.CloseIfOpen();
}

TEST_F(FloatingLayer, TheHugPicksARoleOnlyForHeroesOfSexOne) {
    GameDataSetQuery()->SetStr(251296, "no hugs");
    g_objHero.SetSex(2);
    g_objChatMsgList.ClearHintText();
    testshell::CatchPosted([&] { Layer().SendMessageA(WM_COMMAND, MAINBTN_HUG, 0); });
    EXPECT_EQ(g_objChatMsgList.GetHintText(), "no hugs");
    EXPECT_NE(m_pDlg->GetMouseMode(), 36);
    g_objHero.SetSex(1);
    Layer().SendMessageA(WM_COMMAND, MAINBTN_HUG, 0);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 36);
    m_pDlg->ResetMouseMode();
    g_objHero.SetSex(0);
}

TEST_F(FloatingLayer, TheShownButtonsAreDrawnUnderTheWindowsWithTheirLabels) {
    auto FaceAt = [](const std::vector<plat::gfx::DrawCall>& frame, const RECT& rc) {
        for (std::size_t i = 0; i < frame.size(); ++i)
            if (frame[i].kind == plat::gfx::DrawKind::Block && frame[i].x1 == rc.left &&
                frame[i].y1 == rc.top && frame[i].x2 == rc.right && frame[i].y2 == rc.bottom)
                return static_cast<int>(i);
        return -1;
    };
    // The mouse rests on no window: no hover tip is drawn over the layer.
    std::vector<plat::gfx::DrawCall> frame = DrawnFrame();
    ASSERT_GE(FaceAt(frame, Layer().GetButtonRect(MAINBTN_PIGEON_QUERY)), 0);
    ASSERT_GE(FaceAt(frame, Layer().GetButtonRect(MAINBTN_NEWS)), 0);
    const std::vector<std::string> texts = plat::gfx::Strings();
    for (const char* label : {"Msg", "News"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    // The layer is the main dialog's own surface, under every window: up to
    // its last button, everything drawn is one of its own. (The chat window
    // also draws the size handle over its own lines, later.)
    std::vector<RECT> shown;
    for (unsigned id : {MAINBTN_PIGEON_QUERY, MAINBTN_PIGEON_LABEL, MAINBTN_ADVICE,
                        MAINBTN_CHAT_SIZE, MAINBTN_NEWS})
        shown.push_back(Layer().GetButtonRect(id));
    int nLast = -1;
    for (const RECT& rc : shown) {
        if (rc.left == Layer().GetButtonRect(MAINBTN_CHAT_SIZE).left &&
            rc.top == Layer().GetButtonRect(MAINBTN_CHAT_SIZE).top)
            continue;
        nLast = std::max(nLast, FaceAt(frame, rc));
    }
    ASSERT_GE(nLast, 0);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(nLast); ++i) {
        const bool bInside = std::any_of(shown.begin(), shown.end(), [&](const RECT& rc) {
            return frame[i].x1 >= rc.left && frame[i].x1 <= rc.right && frame[i].y1 >= rc.top &&
                   frame[i].y1 <= rc.bottom;
        });
        EXPECT_TRUE(bInside) << "call " << i << " at " << frame[i].x1 << "," << frame[i].y1;
    }

    // A hidden button is not drawn; shown again, it is.
    EXPECT_LT(FaceAt(frame, Layer().GetButtonRect(MAINBTN_EXAM)), 0);
    Layer().ShowButton(MAINBTN_EXAM, true);
    frame = DrawnFrame();
    EXPECT_GE(FaceAt(frame, Layer().GetButtonRect(MAINBTN_EXAM)), 0);
    Layer().ShowButton(MAINBTN_PIGEON_QUERY, false);
    frame = DrawnFrame();
    EXPECT_LT(FaceAt(frame, Layer().GetButtonRect(MAINBTN_PIGEON_QUERY)), 0);
}

// The card pile lies on its button, under every window; the count of a pile
// drawn after the windows showed through whatever window stood over it.
TEST_F(FloatingLayer, TheCardPileLiesUnderTheWindows) {
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->AddCard(10001);
    for (DWORD dwStep : {DWORD{0}, GetCardTimes().dwShown, GetCardTimes().dwFlight}) {
        m_clock.Advance(dwStep);
        pCards->Process(POINT{-100, -100});
    }
    ASSERT_EQ(pCards->GetPileAmount(), 1);
    CMyYvDialog* pMiniMap = m_pDlg->m_dlgGameInterface.GetWindow(IDD_CDlgMiniMap);
    ASSERT_NE(pMiniMap, nullptr);
    pMiniMap->ShowDialog(5);
    RECT rc{};
    pMiniMap->GetWindowRect(rc);

    const std::vector<plat::gfx::DrawCall> frame = DrawnFrame();
    auto First = [&](auto pred) { return FirstCall(frame, pred); };
    const int nCount = First([](const plat::gfx::DrawCall& c) {
        return c.kind == plat::gfx::DrawKind::String && c.text == "1" && c.colour == 0xffffffffu;
    });
    const int nWindow = First([&](const plat::gfx::DrawCall& c) {
        return c.kind == plat::gfx::DrawKind::Block && c.x1 == rc.left && c.y1 == rc.top &&
               c.x2 == rc.right && c.y2 == rc.bottom;
    });
    pCards->Clear();
    ASSERT_GE(nCount, 0) << "the pile's count";
    ASSERT_GE(nWindow, 0);
    EXPECT_LT(nCount, nWindow);
}

// A window shown over a button of the layer covers it for the eye and for
// the mouse: the five-element panel of a battle over the news button.
TEST_F(FloatingLayer, AWindowOverAButtonCoversItInTheFrameAndForTheMouse) {
    CMyYvDialog* pPanel = m_pDlg->m_dlgGameInterface.GetWindow(469);
    CMyYvDialog* pNews = m_pDlg->m_dlgGameInterface.GetWindow(397);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_NE(pNews, nullptr);
    ASSERT_TRUE(Layer().IsButtonShown(MAINBTN_NEWS));
    // As a battle begins: shown, and taking no input.
    pPanel->ShowDialog(5);
    pPanel->EnableWindow(false);
    RECT rcPanel{};
    pPanel->GetWindowRect(rcPanel);
    const RECT rcNews = Layer().GetButtonRect(MAINBTN_NEWS);
    const POINT mid{(rcNews.left + rcNews.right) / 2, (rcNews.top + rcNews.bottom) / 2};
    ASSERT_TRUE(mid.x >= rcPanel.left && mid.x < rcPanel.right && mid.y >= rcPanel.top &&
                mid.y < rcPanel.bottom)
        << "the layout puts the panel over the news button";

    const std::vector<plat::gfx::DrawCall> frame = DrawnFrame();
    auto First = [&](auto pred) { return FirstCall(frame, pred); };
    const int nPanelFace = First([&](const plat::gfx::DrawCall& c) {
        return c.kind == plat::gfx::DrawKind::Block && c.x1 == rcPanel.left &&
               c.y1 == rcPanel.top && c.x2 == rcPanel.right && c.y2 == rcPanel.bottom &&
               (c.colour >> 24) == 0xFF;
    });
    ASSERT_GE(nPanelFace, 0);
    // Nothing of the button is drawn after the panel's face.
    for (std::size_t i = static_cast<std::size_t>(nPanelFace); i < frame.size(); ++i) {
        const plat::gfx::DrawCall& c = frame[i];
        EXPECT_FALSE(c.x1 >= rcNews.left && c.x1 < rcNews.right && c.y1 >= rcNews.top &&
                     c.y1 < rcNews.bottom && c.kind == plat::gfx::DrawKind::String &&
                     c.text == "News")
            << "call " << i;
        EXPECT_FALSE(c.kind == plat::gfx::DrawKind::Block && c.x1 == rcNews.left &&
                     c.y1 == rcNews.top && c.x2 == rcNews.right && c.y2 == rcNews.bottom)
            << "call " << i;
    }
    // A click there is the panel's: the news list stays shut.
    ClickLayer(MAINBTN_NEWS);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(mid.x, mid.y));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(mid.x, mid.y));
    EXPECT_FALSE(pNews->IsWindowVisible());
    // The battle over, the panel goes and the button is the mouse's again.
    pPanel->ShowDialog(0);
    ClickLayer(MAINBTN_NEWS);
    EXPECT_TRUE(pNews->IsWindowVisible());
    pNews->ShowDialog(0);
}

// The news copied for the chat asks first (box 108); its OK (UI 159) sends
// the copied title and link as one chat line. On the pigeon channel the copy
// is refused with a red line.
TEST_F(FloatingLayer, CopiedNewsGoesToTheChatOnceConfirmed) {
    GameDataSetQuery()->SetStr(200950, "no news on the pigeon");
    g_objHero.SetName("Keeper");
    Layer().SetNews("Fair", "https://example.test/fair");
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    input.SetChannel(CHATCODE_PIGEON);
    m_pDlg->m_dlgMainButtons.WindowProc(WM_COMMAND, MAINBTN_COPY_NEWS, 0);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(108));
    const SChatReport* pLast = g_objChatMsgList.GetLast();
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->text, "no news on the pigeon");
    EXPECT_EQ(pLast->channel, 2017);

    input.SetChannel(CHATCODE_PUBLIC);
    m_pDlg->m_dlgMainButtons.WindowProc(WM_COMMAND, MAINBTN_COPY_NEWS, 0);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(108));
    EXPECT_EQ(Layer().GetCopiedNewsTitle(), "Fair");
    // New news after the copy: the copy is what goes.
    Layer().SetNews("Other", "https://example.test/other");
    m_pDlg->m_dlgMsgBox.OnOK();
    while (plat::window::PumpMessages() > 0) {
    }
    g_objNetwork.ProcessNetMsg();
    const auto sent = m_peer.ReadSentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1004);
    const std::string bytes(sent[0].bytes.begin(), sent[0].bytes.end());
    EXPECT_NE(bytes.find("@news=Fair @url=https://example.test/fair"), std::string::npos);
    GameDataSetQuery()->SetStr(200950, "");
}

} // namespace

} // namespace floating_layer_test
