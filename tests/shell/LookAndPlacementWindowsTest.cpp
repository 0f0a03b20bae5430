// The look choice an NPC of type 5 opens, the placement turn a fixed preview
// opens, and the switch window of the second-client link, in the running
// main dialog with the windows where the layout file puts them.
#include "PeerWindowsFixture.h"

#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "sound/Sound.h"
#include "support/TestRoleData.h"
#include "trace/Journal.h"
#include "ui/main/DlgModelTurn.h"
#include "ui/main/DlgSixChoice.h"
#include "ui/main/FloatWnd.h"
#include "window/WinMsg.h"

#include <string>
#include <vector>

namespace {

using testshell::CatchPosted;
using testshell::InGameDlg;

void Pump() {
    while (plat::window::PumpMessages() > 0) {
    }
}

POINT Centre(const CYvBaseWindow& w) {
    RECT rc{};
    w.GetWindowRect(rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

void Mouse(UINT msg, POINT pt, WPARAM flags = 0) {
    YvGuiMgrQuery()->DispatchMessage(
        msg, flags, MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
}

void Click(POINT pt) {
    Mouse(WM_MOUSEMOVE, pt);
    Mouse(WM_LBUTTONDOWN, pt, 1);
    Mouse(WM_LBUTTONUP, pt);
    Pump();
}

void ClickCtrl(CYvDialog& dlg, unsigned id) {
    ASSERT_NE(dlg.GetCtrl(id), nullptr) << id;
    Click(Centre(*dlg.GetCtrl(id)));
}

constexpr OBJID kLookHero = 1000212;

class LookAndPlacementWindows : public PeerLinkedDlg {
protected:
    LookAndPlacementWindows() : PeerLinkedDlg(kLookHero, 200000, true) {
        GameDataSetQuery()->SetStr(100037, "too little money");
    }
    ~LookAndPlacementWindows() override {
        g_objHero.ClearPlacementPreview();
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objHero.SetSex(0);
        g_objHero.SetMoney(0);
        RoleDataQuery()->Clear();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgSixChoice& Six() { return Gi().m_CDlgSixChoice; }
    CDlgModelTurn& Turn() { return Gi().m_CDlgModelTurn; }
    static void SetLookCount(int nList, int nCount) {
        CRoleRecord r;
        r.PutU32(0, static_cast<std::uint32_t>(nCount));
        RoleDataQuery()->SetRecord(ROLETABLE_LOOK_CHOICE, static_cast<std::uint64_t>(nList), r);
    }
    // Opened as an NPC of type 5 opens it, for a hero of that sex value.
    void OpenSix(int nSex) {
        g_objHero.SetSex(nSex);
        Gi().OpenSixChoice();
        ASSERT_TRUE(Six().IsWindowVisible());
        Six().BringWindowToTop();
    }
    std::vector<int> Shown() {
        std::vector<int> looks;
        for (int i = 1; i <= CDlgSixChoice::CHOICES; ++i)
            looks.push_back(Six().GetShownLook(i));
        return looks;
    }
    void ClickChoice(int nChoice) {
        ClickCtrl(Six(), CDlgSixChoice::kChoiceIds[static_cast<std::size_t>(nChoice - 1)]);
    }
};

// Every button plays the game's button sounds: the normal one when the
// mouse comes onto it, the click one when it is clicked.
TEST_F(LookAndPlacementWindows, ButtonsPlayTheButtonSounds) {
    const bool bWas = plat::SetRecording(plat::JournalKind::Sound, true);
    OpenSix(1);
    // The page button: a next page of looks.
    const CYvBaseWindow* pButton = Six().GetCtrl(CDlgSixChoice::IDC_NEXT);
    ASSERT_NE(pButton, nullptr);
    plat::sound::Reset();
    Mouse(WM_MOUSEMOVE, Centre(*pButton));
    EXPECT_EQ(plat::sound::Calls("ButtonNormal").size(), 1u);
    EXPECT_TRUE(plat::sound::Calls("ButtonClick").empty());
    Click(Centre(*pButton));
    EXPECT_EQ(plat::sound::Calls("ButtonClick").size(), 1u);
    // A picture is no button: it plays nothing.
    plat::sound::Reset();
    ClickChoice(1);
    EXPECT_TRUE(plat::sound::Calls().empty());
    plat::sound::Reset();
    plat::SetRecording(plat::JournalKind::Sound, bWas);
}

TEST_F(LookAndPlacementWindows, EachLookIsNamedAndTheWindowSaysWhatOneCosts) {
    GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string());
    SetLookCount(1, 8);
    OpenSix(1);
    ClickCtrl(Six(), CDlgSixChoice::IDC_NEXT);
    const plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    Six().Show();
    // Each shown look is named under its picture, and the price the
    // purchase asks (the refusal's 500 money) stands in the window.
    std::vector<std::string> names;
    bool bPrice = false;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String)) {
        if (call.text.rfind("Look ", 0) == 0)
            names.push_back(call.text);
        bPrice = bPrice || call.text == "A look costs 500 money.";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Look 7", "Look 8"}));
    EXPECT_TRUE(bPrice);
}

TEST_F(LookAndPlacementWindows, PagesOfSixWalkTheListAndStopAtItsEnds) {
    SetLookCount(1, 8);
    OpenSix(1);
    // Shown off the left edge first, it comes in at x = 0.
    RECT rc{};
    Six().GetWindowRect(rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(Six().GetFirstCount(), 8);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    struct Step {
        unsigned nButton;
        std::vector<int> looks;
        int nOffset;
    };
    const Step steps[] = {
        {CDlgSixChoice::IDC_PREV, {1, 2, 3, 4, 5, 6}, 0}, // first page: nothing
        {CDlgSixChoice::IDC_NEXT, {7, 8, 0, 0, 0, 0}, 6},
        {CDlgSixChoice::IDC_NEXT, {7, 8, 0, 0, 0, 0}, 6}, // last page: nothing
        {CDlgSixChoice::IDC_PREV, {1, 2, 3, 4, 5, 6}, 0},
    };
    for (const Step& s : steps) {
        ClickCtrl(Six(), s.nButton);
        EXPECT_EQ(Shown(), s.looks) << s.nButton;
        EXPECT_EQ(Six().GetPageOffset(), s.nOffset) << s.nButton;
    }

    // A choice without a look selects nothing; a page turn clears the
    // selection.
    ClickChoice(2);
    EXPECT_EQ(Six().GetChoice(), 2);
    ClickCtrl(Six(), CDlgSixChoice::IDC_NEXT);
    EXPECT_EQ(Six().GetChoice(), 0);
    ClickChoice(4);
    EXPECT_EQ(Six().GetChoice(), 0);
}

TEST_F(LookAndPlacementWindows, ConfirmBuysTheChosenLookOfTheHerosListAndCloses) {
    SetLookCount(2, 9);
    g_objHero.SetMoney(500);
    OpenSix(2);
    EXPECT_EQ(Shown(), (std::vector<int>{201, 202, 203, 204, 205, 206}));

    // Without a choice confirm does nothing.
    ClickCtrl(Six(), CDlgSixChoice::IDC_CONFIRM);
    EXPECT_TRUE(Six().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());

    ClickChoice(3);
    const auto posted = CatchPosted([&] { ClickCtrl(Six(), CDlgSixChoice::IDC_CONFIRM); });
    EXPECT_FALSE(Six().IsWindowVisible());
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{25, 0}}));
    g_objNetwork.ProcessNetMsg();
    peer::Record rec;
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_ACTION, &rec)) << m_peer.LastError();
    EXPECT_EQ(rec.Get<std::uint32_t>(16), 203u);
    EXPECT_EQ(rec.Get<std::uint16_t>(32), 142);
}

TEST_F(LookAndPlacementWindows, TooLittleMoneyOrClosingSendsNothing) {
    SetLookCount(1, 3);
    g_objHero.SetMoney(499);
    OpenSix(1);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 0, 0, 0}));
    ClickChoice(2);
    ClickCtrl(Six(), CDlgSixChoice::IDC_CONFIRM);
    EXPECT_FALSE(Six().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
    ASSERT_GT(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "too little money");

    // Reopened: a new start, placed at the left edge again; both closes
    // tell the interface.
    for (unsigned id : {CDlgSixChoice::IDC_CLOSE, CDlgSixChoice::IDC_CLOSE_C}) {
        OpenSix(1);
        EXPECT_EQ(Six().GetChoice(), 0);
        RECT rc{};
        Six().GetWindowRect(rc);
        EXPECT_EQ(rc.left, 0);
        const auto posted = CatchPosted([&] { ClickCtrl(Six(), id); });
        EXPECT_FALSE(Six().IsWindowVisible()) << id;
        EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{25, 0}})) << id;
    }
    // A sex value of neither list shows nothing.
    OpenSix(3);
    EXPECT_EQ(Shown(), (std::vector<int>(6, 0)));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LookAndPlacementWindows, TheTurnPanelTurnsConfirmsOrDropsThePreview) {
    // The object type the preview shows, through the role data file's reader
    // (the demo places no object).
    ASSERT_EQ(testsupport::LoadTestRoleData("placement.txt"), 2);
    // A fixed role preview opens the panel through UI command 1070.
    g_objHero.SetPlacementPreview(53, 0);
    g_objHero.FixPlacementPreview();
    Pump();
    ASSERT_TRUE(Turn().IsWindowVisible());
    Turn().BringWindowToTop();
    EXPECT_FALSE(Turn().GetCtrl(CDlgModelTurn::IDC_CLOSE)->IsWindowVisible());
    CPlayer* pPreview = g_objPlayerSet.GetPlayer(ID_PLACEMENT_PREVIEW, 0);
    ASSERT_NE(pPreview, nullptr);

    ClickCtrl(Turn(), CDlgModelTurn::IDC_TURN_RIGHT);
    EXPECT_EQ(pPreview->GetView()->GetVariable(21), 6);
    ClickCtrl(Turn(), CDlgModelTurn::IDC_TURN_LEFT);
    EXPECT_EQ(pPreview->GetView()->GetVariable(21), 0);
    EXPECT_EQ(CatchPosted([&] { ClickCtrl(Turn(), CDlgModelTurn::IDC_HELP); }),
              (std::vector<std::pair<int, int>>{{36, 242}}));

    const auto posted = CatchPosted([&] { ClickCtrl(Turn(), CDlgModelTurn::IDC_CONFIRM); });
    EXPECT_FALSE(Turn().IsWindowVisible());
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{54, 0}}));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(ID_PLACEMENT_PREVIEW, 0), nullptr);
    g_objNetwork.ProcessNetMsg();
    peer::Record rec;
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_NPCINFO, &rec)) << m_peer.LastError();

    // Cancelled, or closed by "C": the preview goes and nothing is sent.
    for (unsigned id : {CDlgModelTurn::IDC_CANCEL, CDlgModelTurn::IDC_CLOSE_C}) {
        g_objHero.SetPlacementPreview(53, 0);
        g_objHero.FixPlacementPreview();
        Pump();
        ASSERT_TRUE(Turn().IsWindowVisible()) << id;
        Turn().BringWindowToTop();
        const auto closed = CatchPosted([&] { ClickCtrl(Turn(), id); });
        EXPECT_FALSE(Turn().IsWindowVisible()) << id;
        EXPECT_EQ(closed, (std::vector<std::pair<int, int>>{{54, 0}})) << id;
        EXPECT_EQ(g_objPlayerSet.GetPlayer(ID_PLACEMENT_PREVIEW, 0), nullptr) << id;
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LookAndPlacementWindows, TheSwitchWindowIsDraggedByItsWholeSurface) {
    CFloatWnd& wnd = Gi().m_CFloatWnd;
    RECT rc{};
    wnd.GetWindowRect(rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 10);
    wnd.ShowDialog(5);
    wnd.BringWindowToTop();

    // Pressed, moved with the button held, let go: the window follows.
    const POINT grab{rc.left + 30, rc.top + 20};
    Mouse(WM_MOUSEMOVE, grab);
    Mouse(WM_LBUTTONDOWN, grab, 1);
    Pump();
    EXPECT_TRUE(wnd.IsDragging());
    Mouse(WM_MOUSEMOVE, POINT{grab.x + 40, grab.y + 25}, 1);
    Mouse(WM_LBUTTONUP, POINT{grab.x + 40, grab.y + 25});
    Pump();
    EXPECT_FALSE(wnd.IsDragging());
    RECT moved{};
    wnd.GetWindowRect(moved);
    EXPECT_EQ(moved.left, 50);
    EXPECT_EQ(moved.top, 35);
    EXPECT_EQ(moved.right - moved.left, rc.right - rc.left);

    // A plain click moves nothing; a right click ends the link and hides
    // the window.
    Click(POINT{moved.left + 5, moved.top + 5});
    wnd.GetWindowRect(rc);
    EXPECT_EQ(rc.left, 50);
    Mouse(WM_RBUTTONDOWN, POINT{moved.left + 5, moved.top + 5});
    Pump();
    EXPECT_FALSE(wnd.IsWindowVisible());
}

} // namespace
