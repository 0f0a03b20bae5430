// The feature rows of the main dialog's command table: the features'
// questions through the shared box, the coach picks, the red lines, the
// windows they show or hide and the commands they pass on.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/SynData.h"
#include "foundation/uicmd/UiCommand.h"
#include "role/Hero.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"
#include "world/AutoRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the main dialog's command dispatch with numeric commands and checks what each one leaves
// behind: the kind of question in the shared box, the mouse mode, chat lines, visible windows,
// posted commands or the hero's own state. Most tests walk a table whose rows run in order against
// the same dialog, so a row first resets whatever the one before it could have left. Texts are put
// into the data set before the dispatch that reads them. The hero, chat list, auto run and data
// set are reached as globals, so tests that fill the hero or the auto run empty them again at the
// end.
class FeatureRowsTest : public testshell::InGameDlg {
protected:
    FeatureRowsTest() : InGameDlg(1000888, 700000) {}

    // The id must be one GetWindow can resolve, because the result is used without a null check;
    // the same holds for Show.
    bool Shown(unsigned nDialogId) {
        return m_pDlg->m_dlgGameInterface.GetWindow(nDialogId)->IsWindowVisible();
    }
    void Show(unsigned nDialogId, bool bShow) {
        m_pDlg->m_dlgGameInterface.GetWindow(nDialogId)->ShowDialog(bShow ? 5 : 0);
    }
    // The last chat line's text and channel, or empty.
    static std::pair<std::string, int> FeatureLastLine() {
        const std::size_t n = g_objChatMsgList.GetAmount();
        // The count is unsigned, so n - 1 on an empty list would wrap to a huge index. The empty
        // result is an empty text with channel 0.
        if (n == 0)
            return {};
        const SChatLine* line = g_objChatMsgList.GetLine(n - 1);
        return {line->text, line->channel};
    }
    // Runs the command and returns the UI commands it posted, in order,
    // without letting the main dialog run them; the dialog base's notice
    // of a window change is left out.
    std::vector<std::pair<int, int>> PostedBy(std::uint32_t nCmd, int nArg) {
        std::vector<std::pair<int, int>> posted;
        // Stands in for the main dialog: it records the command from WPARAM and its argument from
        // LPARAM and passes nothing on. It writes to the local vector by reference, so the window
        // has to be gone before this method returns.
        HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
            // 1785: any window shown or hidden tells the counter placing.
            if (msg == WM_MAINCMD && w != 1785)
                posted.emplace_back(static_cast<int>(w), static_cast<int>(l));
            return LRESULT{0};
        });
        HWND hBefore = g_hMainDlgWnd.load();
        // From here until the handle is put back, commands posted through the global handle land
        // in the recording window. The dispatch itself still runs on the real dialog.
        g_hMainDlgWnd = hWnd;
        m_pDlg->DispatchCommand(nCmd, nArg);
        // Pumps until a pass handles nothing, since handling one message may post another.
        while (plat::window::PumpMessages() > 0) {
        }
        // The old handle goes back before the window is destroyed, so the global never names a
        // dead window.
        g_hMainDlgWnd = hBefore;
        DestroyWindow(hWnd);
        return posted;
    }
};

TEST_F(FeatureRowsTest, QuestionsPicksAndLinesAsTables) {
    GameDataSetQuery()->SetStr(201621, "The cage is full.");
    GameDataSetQuery()->SetStr(251085, "Leave the auction?");
    struct FeatureAskCase {
        std::uint32_t nCmd;
        int nKind;
        const char* pszText; // null: not checked
    };
    for (const FeatureAskCase& c :
         {FeatureAskCase{1293, 102, nullptr}, FeatureAskCase{1363, 150, "The cage is full."},
          FeatureAskCase{1730, 205, "Leave the auction?"}}) {
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << c.nCmd;
        if (c.pszText != nullptr) {
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), c.pszText) << c.nCmd;
        }
        // Closed by its own kind, so that the next row starts without this question.
        m_pDlg->m_dlgMsgBox.CloseKind(c.nKind);
    }

    struct FeaturePickCase {
        std::uint32_t nCmd;
        int nMode;
    };
    // Order matters here: 1747 comes after each pick, so its rows show the mode really falling
    // back to 1, from 28 and then from 29.
    for (const FeaturePickCase& c : {FeaturePickCase{1743, 28}, FeaturePickCase{1747, 1},
                                     FeaturePickCase{1744, 29}, FeaturePickCase{1747, 1}}) {
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.nMode) << c.nCmd;
    }

    struct FeatureLineCase {
        std::uint32_t nCmd;
        std::uint32_t idText;
        int nChannel;
    };
    for (const FeatureLineCase& c :
         {FeatureLineCase{4021, 160319, 2005}, FeatureLineCase{5006, 170061, 2017},
          FeatureLineCase{5009, 170074, 2005}, FeatureLineCase{1720, 251055, 2005},
          FeatureLineCase{1721, 251055, 2005}, FeatureLineCase{4001, 160134, 2017},
          FeatureLineCase{4007, 160138, 2017}, FeatureLineCase{4029, 160348, 2017}}) {
        const std::string text = "line " + std::to_string(c.idText);
        GameDataSetQuery()->SetStr(c.idText, text.c_str());
        // The count is compared as well as the text because 1720 and 1721 share string 251055.
        // Without it, the line left by 1720 would pass for the one 1721 has to add.
        const std::size_t nBefore = g_objChatMsgList.GetAmount();
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_EQ(g_objChatMsgList.GetAmount(), nBefore + 1) << c.nCmd;
        EXPECT_EQ(FeatureLastLine(), std::make_pair(text, c.nChannel)) << c.nCmd;
    }
}

// The command's argument selects the question, and the stored name "Ab" fills its %s: argument 31
// must show "ask 200103 Ab". Values between the four kinds (32, 36), outside them (0, 38) and the
// negative of a valid one (-31) must open nothing.
TEST_F(FeatureRowsTest, TheLegionRequestAsksOnlyForItsFourKinds) {
    g_objHero.GetSynData().SetRequest("Ab", 1);
    struct FeatureRequestCase {
        int nRequest;
        std::uint32_t idText; // 0: no question
    };
    for (const FeatureRequestCase& c :
         {FeatureRequestCase{31, 200103}, FeatureRequestCase{33, 200117},
          FeatureRequestCase{35, 200122}, FeatureRequestCase{37, 200126}, FeatureRequestCase{0, 0},
          FeatureRequestCase{32, 0}, FeatureRequestCase{36, 0}, FeatureRequestCase{38, 0},
          FeatureRequestCase{-31, 0}}) {
        if (c.idText != 0)
            GameDataSetQuery()->SetStr(c.idText,
                                       ("ask " + std::to_string(c.idText) + " %s").c_str());
        // Without this the question from row 37 would still be up when row 0 expects none.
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

TEST_F(FeatureRowsTest, WindowsShownAndHiddenByTheirRows) {
    struct FeatureWindowCase {
        std::uint32_t nCmd;
        std::vector<unsigned> shownBefore;
        std::vector<unsigned> shownAfter;
        std::vector<unsigned> hiddenAfter;
    };
    const FeatureWindowCase cases[] = {
        {1220, {}, {376}, {}},
        {1326, {}, {424}, {}},
        {1336, {}, {229}, {}},
        {1725, {}, {418}, {}},
        {1845, {}, {495}, {}},
        {1296, {}, {399}, {}},
        {1727, {}, {419}, {}},
        {1728, {}, {434}, {}},
        {1746, {}, {527}, {}},
        {3001, {}, {458}, {}},
        {4002, {}, {475}, {}},
        {7200, {}, {531}, {}},
        {1720, {}, {404}, {}},
        {1721, {}, {413}, {}},
        {1302, {}, {403, 288}, {}},
        {1327, {424, 425}, {}, {424, 425}},
        {1755, {234, 335}, {}, {234, 335}},
        {4001, {475}, {}, {475}},
        {4024, {363}, {476}, {363}},
        {4025, {363}, {476}, {363}},
        {4027, {475}, {476}, {475}},
        {4028, {475}, {476}, {475}},
        // The donation window toggles; the merit ranking always goes.
        {1316, {412}, {411}, {412}},
        {1316, {412, 411}, {}, {412, 411}},
    };
    // Windows expected to appear are hidden first, so being visible afterwards can only come from
    // the command. Those listed as shown before are opened last. For 1316 this gives both halves
    // of the toggle: 411 hidden becomes shown, 411 shown becomes hidden, and 412 goes either way.
    for (const FeatureWindowCase& c : cases) {
        for (unsigned id : c.shownAfter)
            Show(id, false);
        for (unsigned id : c.shownBefore)
            Show(id, true);
        // The returned list is dropped on purpose. The call is used to keep follow-up commands,
        // such as the 1094 that 4024 posts, from reaching the main dialog and changing windows
        // before the checks.
        PostedBy(c.nCmd, 0);
        for (unsigned id : c.shownAfter)
            EXPECT_TRUE(Shown(id)) << c.nCmd << " shows " << id;
        for (unsigned id : c.hiddenAfter)
            EXPECT_FALSE(Shown(id)) << c.nCmd << " hides " << id;
    }
}

TEST_F(FeatureRowsTest, CommandsPassedOnAndCardsAdded) {
    using Posted = std::vector<std::pair<int, int>>;
    struct FeaturePostCase {
        std::uint32_t nCmd;
        Posted posted;
    };
    // The whole list is compared, so an extra command, a different order or another argument fails
    // the row. 1227 must post nothing at all.
    for (const FeaturePostCase& c :
         {FeaturePostCase{1227, {}}, FeaturePostCase{1228, {{65, 3}}},
          FeaturePostCase{4024, {{1094, 0}}}, FeaturePostCase{4027, {{1094, 0}}},
          FeaturePostCase{4051, {{72, 0}}}})
        EXPECT_EQ(PostedBy(c.nCmd, 0), c.posted) << c.nCmd;

    // The follow question goes with 4051; another question stays.
    SMsgBoxParam param;
    param.nKind = 39;
    m_pDlg->m_dlgMsgBox.ShowMsgBox(param);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(39));
    PostedBy(4051, 0);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(39));
    param.nKind = 102;
    m_pDlg->m_dlgMsgBox.ShowMsgBox(param);
    PostedBy(4051, 0);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(102));

    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    // Emptied first so that the amount below counts just the two cards added here.
    pCards->Clear();
    // The argument makes no difference: 0 and 7 both add card 50014, and the second is kept as a
    // separate entry although it is a duplicate.
    m_pDlg->DispatchCommand(4058, 0);
    m_pDlg->DispatchCommand(4058, 7);
    ASSERT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_EQ(pCards->GetCard(0), 50014);
    EXPECT_EQ(pCards->GetCard(1), 50014);
}

// Scores 150, 480 and 0 go in unsorted. After the recount the result is 2, with 72 (480) ahead of
// 71 (150); 73 is not counted because its score is 0.
TEST_F(FeatureRowsTest, TheTopPhantlingsAreCountedAgain) {
    for (const auto& [id, score] : {std::pair<OBJID, std::uint32_t>{71, 150}, {72, 480}, {73, 0}}) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_dwScore = score;
        // Ownership moves to the hero here, so p is empty afterwards and ClearPhantlings at the
        // end disposes of the entries.
        g_objHero.AddPhantling(std::move(p));
    }
    m_pDlg->DispatchCommand(1374, 0);
    OBJID a = 0, b = 0, c = 0;
    EXPECT_EQ(g_objHero.GetTopPets(&a, &b, &c), 2);
    EXPECT_EQ(std::vector<OBJID>({a, b}), (std::vector<OBJID>{72, 71}));
    g_objHero.ClearPhantlings();
}

TEST_F(FeatureRowsTest, TheDangerEdgeStaysUntilTheRegionIsLeft) {
    // Joins the names of the running effects in a fixed order, so one string comparison shows both
    // which are present and which are absent.
    auto effects = [this] {
        std::string names;
        for (const char* pszName : {"danger_in", "danger_red", "danger_out"})
            if (m_pDlg->m_effectSet.HasEffect(pszName))
                names += std::string(names.empty() ? "" : " ") + pszName;
        return names;
    };
    // Leaving without having entered plays no exit.
    m_pDlg->DispatchCommand(4009, 0);
    EXPECT_EQ(effects(), "");
    m_pDlg->DispatchCommand(4008, 0);
    EXPECT_EQ(effects(), "danger_in danger_red");
    EXPECT_TRUE(g_objHero.IsInDanger());
    // Entering twice must still need just one leave. With danger_in taken out by hand, 4009 has to
    // remove danger_red itself and add danger_out, leaving that name alone.
    m_pDlg->DispatchCommand(4008, 0);
    m_pDlg->m_effectSet.RemoveEffect("danger_in");
    m_pDlg->DispatchCommand(4009, 0);
    EXPECT_EQ(effects(), "danger_out");
    EXPECT_FALSE(g_objHero.IsInDanger());
    // Taken out by hand so that an exit effect started by the second leave would be noticed.
    m_pDlg->m_effectSet.RemoveEffect("danger_out");
    m_pDlg->DispatchCommand(4009, 0);
    EXPECT_EQ(effects(), "") << "a second leave plays no exit";
}

TEST_F(FeatureRowsTest, TheKeptDestinationIsWalkedToAgain) {
    const OBJID idHero = g_objHero.GetID();
    struct FeatureSeekCase {
        std::uint32_t nCmd;
        bool bPending;
        int nBoxKind;    // 0: no question up
        int nTeamLeader; // 0: no team, 1: the hero leads, 2: another leads
        bool bRuns;
        bool bStillPending;
    };
    // 1775 runs whenever a destination is pending, even with question 39 up and another leading
    // the team. 1776 is stricter: question 39 stops it but keeps the destination pending, while a
    // team led by another stops it and drops the destination.
    for (const FeatureSeekCase& c : {
             FeatureSeekCase{1775, false, 0, 0, false, false},
             FeatureSeekCase{1775, true, 0, 0, true, true},
             FeatureSeekCase{1775, true, 39, 2, true, true},
             FeatureSeekCase{1776, false, 0, 0, false, false},
             FeatureSeekCase{1776, true, 0, 0, true, true},
             FeatureSeekCase{1776, true, 0, 1, true, true},
             FeatureSeekCase{1776, true, 0, 2, false, false},
             FeatureSeekCase{1776, true, 39, 0, false, true},
         }) {
        // Clears the target name, since "Well" from an earlier row would otherwise look like a run
        // started by this one.
        QueryAutoRun().Reset();
        g_objHero.ClearTeam();
        // Whoever is added first leads, so the two branches differ only in the order of the same
        // two ids.
        if (c.nTeamLeader == 1) {
            g_objHero.AddTeamMember(idHero);
            g_objHero.AddTeamMember(idHero + 1);
        } else if (c.nTeamLeader == 2) {
            g_objHero.AddTeamMember(idHero + 1);
            g_objHero.AddTeamMember(idHero);
        }
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        if (c.nBoxKind != 0) {
            SMsgBoxParam param;
            param.nKind = c.nBoxKind;
            m_pDlg->m_dlgMsgBox.ShowMsgBox(param);
        }
        // Position and name are set in every row, so where the flag is false it is the flag alone
        // that prevents the run.
        m_pDlg->m_bSeekPending = c.bPending;
        m_pDlg->m_ptSeek = POINT{6, 5};
        m_pDlg->m_strSeekName = "Well";
        m_pDlg->DispatchCommand(c.nCmd, 0);
        const CAutoRun& run = QueryAutoRun();
        EXPECT_EQ(run.GetTargetName() == "Well", c.bRuns) << c.nCmd << " " << c.nBoxKind;
        if (c.bRuns) {
            // The target may lie up to one step off on each axis: for (6, 5), x from 5 to 7 and y
            // from 4 to 6 pass.
            EXPECT_LE(std::abs(run.GetTarget().x - 6), 1) << c.nCmd;
            EXPECT_LE(std::abs(run.GetTarget().y - 5), 1) << c.nCmd;
        }
        EXPECT_EQ(m_pDlg->m_bSeekPending, c.bStillPending) << c.nCmd << " " << c.nTeamLeader;
    }
    QueryAutoRun().Reset();
    g_objHero.ClearTeam();
    // The team's own notices go to the dialog before it closes.
    while (plat::window::PumpMessages() > 0) {
    }
}

} // namespace
