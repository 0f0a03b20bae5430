#pragma once
// The main dialog in game over the small field stage, with the hero on cell
// (1, 1) and no battle: what the click and cursor tests start from.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gui/YvGrid.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "shell/GameHooks.h"
#include "shell/GameKeys.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/base/MyYvGrid.h"
#include "ui/battle/BattleUI.h"
#include "ui/chat/VentickSink.h"
#include "window/KeyFilter.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testshell {

// The UI commands (id, argument) posted to the main dialog's window while fn
// runs, caught by a window of the test instead of run; the dialog base's
// notice of a window change (1785) and the chat line store's refresh after
// any line it took (1358) are left out.
template <class Fn> std::vector<std::pair<int, int>> CatchPosted(Fn&& fn) {
    std::vector<std::pair<int, int>> posted;
    HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
        if (msg == WM_MAINCMD && w != 1785 && w != 1358)
            posted.emplace_back(static_cast<int>(w), static_cast<int>(l));
        return LRESULT{0};
    });
    HWND hBefore = g_hMainDlgWnd.load();
    g_hMainDlgWnd = hWnd;
    fn();
    while (plat::window::PumpMessages() > 0) {
    }
    g_hMainDlgWnd = hBefore;
    DestroyWindow(hWnd);
    return posted;
}

// The main dialog made, its login window hidden: the dialog as a window test
// starts from.
inline void OpenMainDlgPastLogin(std::unique_ptr<COrlentDlg>& dlg) {
    dlg = std::make_unique<COrlentDlg>();
    ASSERT_TRUE(dlg->Create(nullptr));
    dlg->m_wndLogin.ShowDialog(false);
}

// The main dialog made anew (the one before destroyed first).
inline COrlentDlg& RemakeMainDlg(std::unique_ptr<COrlentDlg>& dlg) {
    dlg.reset();
    dlg = std::make_unique<COrlentDlg>();
    EXPECT_TRUE(dlg->Create(nullptr));
    return *dlg;
}

// The game hooks installed at the login state, and no key down, focused or
// last pressed: the keyboard as the program starts.
inline void StartKeyboardAtLogin() {
    InstallGameHooks();
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    plat::window::ResetVirtualKeys();
    plat::window::SetFocusClass("");
    g_nLastKey = 0;
    g_dwLastKeyTime = 0;
}

// The key a poster keeps a pair under for a command, as the bus carries it
// (-1 when the command was not posted).
inline int PostedPairKey(int nCmd, std::uint32_t first, std::uint32_t second) {
    for (const auto& [nPosted, nKey] :
         CatchPosted([&] { PostMainDlgCmdPair(nCmd, first, second); }))
        if (nPosted == nCmd)
            return nKey;
    return -1;
}

// Every window message waiting is handled.
inline void PumpAll() {
    while (plat::window::PumpMessages() > 0) {
    }
}

// The middle of a window, as a mouse message carries a point.
inline LPARAM CentreOf(const CYvBaseWindow& w) {
    RECT rc{};
    w.GetWindowRect(rc);
    return MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                      static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
}

// The mouse moved to a point, pressed there (nDown) and let go, through the
// GUI's dispatch as the mouse gives it.
inline void MoveAndClickAt(LPARAM at, UINT nDown = WM_LBUTTONDOWN) {
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
    YvGuiMgrQuery()->DispatchMessage(nDown, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
}

// A point of a window, x and y from its top-left corner, as a mouse message
// carries a point.
inline LPARAM PointIn(const CYvBaseWindow& w, int x, int y) {
    RECT rc{};
    w.GetWindowRect(rc);
    return MAKELPARAM(static_cast<std::uint16_t>(rc.left + x),
                      static_cast<std::uint16_t>(rc.top + y));
}

// Two pixels into a window from its top-left corner.
inline LPARAM CornerOf(const CYvBaseWindow& w) {
    return PointIn(w, 2, 2);
}

// A press (nDown) and release (nUp) just inside the corner of the dialog's
// control, through the GUI's dispatch, then every window message waiting.
inline void PressCornerOf(const CYvDialog& dlg, unsigned nCtrl, UINT nDown = WM_LBUTTONDOWN,
                          UINT nUp = WM_LBUTTONUP) {
    const LPARAM at = CornerOf(*dlg.GetCtrl(nCtrl));
    YvGuiMgrQuery()->DispatchMessage(nDown, 0, at);
    YvGuiMgrQuery()->DispatchMessage(nUp, 0, at);
    PumpAll();
}

// A click (left, or the press nDown) on the dialog's control, the dialog
// brought to the top first, through the GUI's dispatch as the mouse gives it;
// the control must be there and shown.
inline void ClickCtrl(CYvDialog& dlg, unsigned nCtrlId, UINT nDown = WM_LBUTTONDOWN) {
    dlg.BringWindowToTop();
    CYvCtrl* p = dlg.GetCtrl(nCtrlId);
    ASSERT_NE(p, nullptr) << nCtrlId;
    ASSERT_TRUE(p->IsWindowVisible()) << nCtrlId;
    MoveAndClickAt(CentreOf(*p), nDown);
}

// A left press and release at a point, through the GUI's dispatch.
inline void ClickAt(LPARAM at) {
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
}
inline void ClickAt(POINT pt) {
    ClickAt(MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
}

// A left press and release at the middle of the dialog's control, through the
// GUI's dispatch, where the dialog stands in the stacking order.
inline void ClickCentreOf(const CYvDialog& dlg, unsigned nCtrlId) {
    ClickAt(CentreOf(*dlg.GetCtrl(nCtrlId)));
}

// A click on the dialog's control where the dialog stands in the stacking
// order, then one pass of the window messages; the control must be there
// and shown.
inline void PressCtrl(const CYvDialog& dlg, unsigned nCtrlId) {
    const CYvCtrl* p = dlg.GetCtrl(nCtrlId);
    ASSERT_NE(p, nullptr) << nCtrlId;
    ASSERT_TRUE(p->IsWindowVisible()) << nCtrlId;
    ClickAt(CentreOf(*p));
    plat::window::PumpMessages();
}

// A click on row nRow of a list box, nInset pixels into the row and at its
// middle height, then one pass of the window messages.
inline void ClickListRow(const CYvList& list, int nRow, int nInset = 20) {
    RECT rc{};
    RECT rcRow{};
    list.GetWindowRect(rc);
    ASSERT_TRUE(list.GetItemRect(nRow, rcRow)) << nRow;
    ClickAt(MAKELPARAM(static_cast<std::uint16_t>(rc.left + rcRow.left + nInset),
                       static_cast<std::uint16_t>(rc.top + (rcRow.top + rcRow.bottom) / 2)));
    plat::window::PumpMessages();
}

// Whether the chat shows the text: as the centre-screen hint or as a line.
inline bool ChatShows(const std::string& text) {
    if (g_objChatMsgList.GetHintText() == text)
        return true;
    for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
        if (g_objChatMsgList.GetLine(i)->text == text)
            return true;
    return false;
}

// Puts the texts into the data set by their ids, as the windows look them up.
template <class Texts> void SetTexts(const Texts& texts) {
    for (const auto& [id, text] : texts)
        GameDataSetQuery()->SetStr(id, text);
}
inline void SetTexts(std::initializer_list<std::pair<std::uint32_t, const char*>> texts) {
    SetTexts<std::initializer_list<std::pair<std::uint32_t, const char*>>>(texts);
}

// The last chat line's text, or `none` when the chat holds no line.
inline std::string LastChatText(const std::string& none = std::string()) {
    const SChatReport* p = g_objChatMsgList.GetLast();
    return p != nullptr ? p->text : none;
}

// The last chat line's text and channel, or empty.
inline std::pair<std::string, int> LastChatLine() {
    const SChatReport* p = g_objChatMsgList.GetLast();
    return p != nullptr ? std::pair<std::string, int>{p->text, p->channel}
                        : std::pair<std::string, int>{};
}

// The last chat line as "text @channel", or `none` when the chat holds no line.
inline std::string LastChatAtChannel(const std::string& none = "(none)") {
    const SChatReport* p = g_objChatMsgList.GetLast();
    return p != nullptr ? p->text + " @" + std::to_string(p->channel) : none;
}

// A left click on a button of the main dialog's floating button layer, as the
// program's message loop hands it to the main dialog; whether the dialog took
// both the press and the release.
inline bool ClickMainButton(COrlentDlg& dlg, unsigned id) {
    const RECT rc = dlg.m_dlgMainButtons.GetButtonRect(id);
    const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                 static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
    const bool bDown = dlg.PreTranslateMessage(WM_LBUTTONDOWN, 0, at);
    const bool bUp = dlg.PreTranslateMessage(WM_LBUTTONUP, 0, at);
    return bDown && bUp;
}

// The portrait record of face nFace: its picture is section pszSection of
// ani/Face.ani.
inline void PutFacePortrait(std::uint32_t nFace, const char* pszSection) {
    CRoleRecord face;
    face.PutText(0, "ani/Face.ani", 64).PutText(64, pszSection, 64);
    RoleDataQuery()->SetRecord(ROLETABLE_PORTRAIT, RoleKey(nFace, 1), face);
}
// The Phantling type record of idType, naming only its face.
inline void PutTypeFace(std::uint32_t idType, std::uint32_t nFace) {
    CRoleRecord kind;
    kind.PutU32(PhantlingTypeLayout::FACE, nFace);
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, idType, kind);
}

// The text of each row of a list box, in order.
inline std::vector<std::string> ListRows(const CYvList& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i) {
        std::string text;
        list.GetText(i, text);
        rows.push_back(text);
    }
    return rows;
}

// The ids of a grid's filled cells, row by row.
inline std::vector<int> GridItemIds(const CMyYvGrid& grid) {
    std::vector<int> out;
    for (int y = 0; y < grid.GetRows(); ++y)
        for (int x = 0; x < grid.GetColumns(); ++x)
            if (const int id = grid.GetGridItemId(x, y); id != 0)
                out.push_back(id);
    return out;
}

// The middle of a window, as a point.
inline POINT CentrePoint(const CYvBaseWindow& w) {
    RECT rc{};
    w.GetWindowRect(rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The middle of cell nIndex of a bag grid, eight cells a row.
template <class Grid> POINT BagCellCentre(const Grid& grid, int nIndex) {
    RECT rc{};
    grid.GetWindowRect(rc);
    const int w = grid.GetGridWidth();
    return POINT{rc.left + (nIndex % 8) * w + w / 2, rc.top + (nIndex / 8) * w + w / 2};
}

// A mouse button's press and (unless up is 0) release at a point, through
// the GUI's dispatch, then every window message.
inline void PressRelease(UINT down, UINT up, POINT pt) {
    YvGuiMgrQuery()->DispatchMessage(down, 0, MAKELPARAM(pt.x, pt.y));
    if (up != 0)
        YvGuiMgrQuery()->DispatchMessage(up, 0, MAKELPARAM(pt.x, pt.y));
    PumpAll();
}

// A map cell's point on the screen, as the map view places it.
inline POINT CellScreenPoint(int x, int y) {
    POINT pt{};
    QueryDefaultGamemap()->CellToScreen(x, y, &pt.x, &pt.y);
    return pt;
}

// The middle of a grid's cell.
inline POINT GridCellCentre(const CYvGrid& grid, int nCell) {
    const POINT at = grid.GetGridPnt(POINT{nCell % grid.GetColumns(), nCell / grid.GetColumns()});
    return POINT{at.x + grid.GetGridWidth() / 2, at.y + grid.GetGridHeight() / 2};
}

// The mouse moved to a point, a left (or right) press and release there,
// then every window message.
inline void PressAt(POINT pt, bool bRight = false) {
    const LPARAM at =
        MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
    YvGuiMgrQuery()->DispatchMessage(bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(bRight ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    PumpAll();
}

// Clicks the dialog's edit, empties it from its end and types the text ('^'
// is the Home key), then every window message.
inline void TypeInto(CYvDialog& dlg, unsigned nCtrlId, const std::string& text) {
    constexpr WPARAM kHome = 0x24;
    constexpr WPARAM kEnd = 0x23;
    constexpr WPARAM kBack = 0x08;
    ClickCtrl(dlg, nCtrlId);
    PumpAll();
    YvGuiMgrQuery()->DispatchMessage(WM_KEYDOWN, kEnd, 0);
    const std::size_t n = dlg.GetCtrl(nCtrlId)->GetWindowText().size();
    for (std::size_t i = 0; i < n; ++i)
        YvGuiMgrQuery()->DispatchMessage(WM_CHAR, kBack, 0);
    for (char c : text)
        if (c == '^')
            YvGuiMgrQuery()->DispatchMessage(WM_KEYDOWN, kHome, 0);
        else
            YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
    PumpAll();
}

// A fighter of the running battle in the camp, on its place (the second
// camp's places from 101), at full life.
inline void AddBattleFighter(OBJID id, int nType, int nCamp, int nPlace, OBJID idOwner = 0) {
    FighterRecord rec{};
    rec.nType = nType;
    rec.id = id;
    rec.nCamp = nCamp;
    rec.usPlace = static_cast<std::uint16_t>(nCamp == 1 ? nPlace : 100 + nPlace);
    rec.nLife = rec.nMaxLife = 100;
    rec.idOwner = idOwner;
    ASSERT_NE(QueryDefaultBattle()->AddFighter(&rec), nullptr);
}

// A role the tests place; its mouse-hit flag is theirs to set.
class CTestRole : public CPlayer {
public:
    using CRole::m_nMouseHit;
};

// The main dialog made at the login screen, in a folder of the test's own
// that is the runtime folder too, with the game hooks installed. A test
// whose members the dialog uses resets `dlg` first in its own destructor.
class MainDlgInOwnFolder : public ::testing::Test {
protected:
    MainDlgInOwnFolder() {
        ::setenv("XDG_RUNTIME_DIR", cwd.Path().c_str(), 1);
        InstallGameHooks();
    }
    ~MainDlgInOwnFolder() override {
        dlg.reset();
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    void SetUp() override {
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
    }

    testsupport::TempCwd cwd;
    std::unique_ptr<COrlentDlg> dlg;
};

// The program's window layouts, there before the interface builds its
// windows (a fixture takes this as its first base) and gone after the test.
struct ShippedLayouts {
    ShippedLayouts() {
        EXPECT_TRUE(YvGuiMgrQuery()->LoadLayoutFile(
            (testsupport::RepoDir() / "data" / "ui" / "layout.ini").string()));
    }
    ~ShippedLayouts() { YvGuiMgrQuery()->ClearLayouts(); }
};

class InGameDlg : public ::testing::Test {
protected:
    // bLayout: the windows take their places from the shipped layout file,
    // so that clicks land on their controls.
    InGameDlg(OBJID idHero, unsigned nClockStart, bool bLayout = false) : m_clock(nClockStart) {
        InstallGameHooks();
        // As a connection does: from then on the player roles see the hero
        // (its team included), whether or not a test ran before this one.
        g_objHero.Reset();
        // The hero's reset keeps the count of unanswered pings: pings left
        // from a test before would take this one back to the login screen.
        g_objHero.OnPingAnswer();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        QueryDefaultBattle()->SetActive(false);
        // The battle's controller outlives the dialog: a battle a test before
        // wound up (or left) must not hide this test's battle windows.
        CBattleUI::Instance().Reset();
        // The chat extension's icons outlive the dialog too: icons a test
        // before left would take this one's presses and fill its bar.
        VentickSink().ClearAll();
        if (bLayout)
            YvGuiMgrQuery()->LoadLayoutFile(
                (testsupport::RepoDir() / "data/ui/layout.ini").string());
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        g_objHero.SetID(idHero);
        g_objHero.SetStatus(0, 0);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        g_objChatMsgList.Clear();
    }
    ~InGameDlg() override {
        g_objPlayerSet.DelAllPlayer(FALSE);
        m_pDlg.reset();
        // The hero's reset keeps its booth and the booths it looks at; an
        // open booth would hold the next test's hero in place.
        g_objHero.GetBooth().Close();
        g_objHero.GetBoothView(0).Clear();
        g_objHero.GetBoothView(1).Clear();
        g_objHero.Reset();
        g_objHero.OnPingAnswer();
        g_objHero.SetPos(0, 0);
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        QueryDefaultBattle()->SetActive(false);
        CBattleUI::Instance().Reset();
        VentickSink().ClearAll();
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        testsupport::LeaveSmallFieldStage();
        YvGuiMgrQuery()->ClearLayouts();
        RemoveGameHooks();
    }

    // A role of kind nKind on cell (4, 4), alone in the player set and under
    // the mouse wherever the mouse is.
    static CTestRole* HoverRole(OBJID id, int nKind, int nLook = 1001) {
        g_objPlayerSet.DelAllPlayer(FALSE);
        auto* pRole = new CTestRole;
        EXPECT_TRUE(pRole->CreateAt(nLook, 1, id, nullptr));
        pRole->SetRoleKind(nKind);
        pRole->SetPos(4, 4);
        pRole->SetSyncPos(4, 4);
        pRole->m_nMouseHit = 1;
        plat::roleview::SetHitBox(pRole->GetView(), -1000, -1000, 2000, 2000);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        g_objPlayerSet.Process();
        EXPECT_EQ(g_objPlayerSet.GetFocusRole(0), pRole);
        return pRole;
    }

    // Runs the command; the UI commands it posted, not run.
    std::vector<std::pair<int, int>> PostedBy(std::uint32_t nCmd, int nArg) {
        return CatchPosted([&] { m_pDlg->DispatchCommand(nCmd, nArg); });
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

} // namespace testshell
