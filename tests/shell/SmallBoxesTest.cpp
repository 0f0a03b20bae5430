// The small boxes over the test peer: the tip box a server tip opens and
// whose OK answers it, the text prompt that shows the NPC's dialog as one
// text with its answers, and the leave-game choice Escape opens.
#include "CommandRowFixtures.h"

#include "feature/Booth.h"
#include "feature/TaskDialogList.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "roledata/RoleData.h"
#include "support/SentRecords.h"
#include "trace/Journal.h"
#include "ui/main/DlgInputLine.h"
#include "ui/main/DlgTextPrompt.h"
#include "ui/main/DlgTimedConfirm.h"
#include "ui/main/DlgTip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace {

class SmallBoxes : public testshell::PeerLinkedDlg {
protected:
    SmallBoxes() : PeerLinkedDlg(10000, 600000, true) {}
    ~SmallBoxes() override { g_objHero.SetTaskDialogMode(0); }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    static void Line(int nKind, int idOption, const char* pszText) {
        auto p = std::make_unique<STaskDialogLine>();
        p->nKind = nKind;
        p->ucValue = static_cast<std::uint8_t>(idOption);
        std::strncpy(p->szText, pszText, sizeof p->szText - 1);
        g_objHero.AddTaskDialogOption(std::move(p));
    }
    void Click(CMyYvDialog& dlg, unsigned nCtrl) {
        dlg.SendMessageA(WM_COMMAND, MAKEWPARAM(nCtrl, 0), 0);
    }
};

TEST_F(SmallBoxes, AServerTipOpensTheTipBoxWhoseOkAnswersIt) {
    CDlgTip& tip = Gi().m_CDlgTip;
    // The tip (2079) with value 1 opens the box.
    RegisterMessageHandlers();
    ASSERT_TRUE(m_peer.SendRecord(2079, peer::Bytes{1, 0}));
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        plat::window::PumpMessages();
        return tip.IsWindowVisible();
    }));
    // The box's picture is art the data set lacks: its caption stands in
    // its place, so the box is never drawn empty.
    {
        const plat::ScopedRecording drawn(true);
        plat::gfx::Reset();
        tip.Show();
        const auto frame = plat::gfx::Journal();
        EXPECT_TRUE(std::any_of(frame.begin(), frame.end(), [](const plat::gfx::DrawCall& c) {
            return c.kind == plat::gfx::DrawKind::String && c.text == "TIP";
        }));
    }
    // The close button only hides it.
    Click(tip, TIP_IDC_CLOSE);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
    // OK answers with value 2 and hides it.
    tip.ShowDialog(5);
    Click(tip, TIP_IDC_OK);
    EXPECT_FALSE(tip.IsWindowVisible());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2079);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
}

TEST_F(SmallBoxes, TheTextPromptAnswersOnlyTheAnswersTheDialogHas) {
    CDlgTextPrompt& prompt = Gi().m_CDlgTextPrompt;
    struct Case {
        int nAnswers;
        unsigned nButton;
        int nAnswered; // the option answered, or -1
    } cases[] = {
        {2, TEXTPROMPT_IDC_OK, 11}, {2, TEXTPROMPT_IDC_CANCEL, 12}, {1, TEXTPROMPT_IDC_CANCEL, -1},
        {0, TEXTPROMPT_IDC_OK, -1}, {1, TEXTPROMPT_IDC_CLOSE, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nAnswers << " answers, button " << c.nButton);
        g_objHero.SetTaskDialogMode(0); // a new dialog: its first line replaces the old
        Line(0, 0, "Cross ");
        Line(4, 9, "");
        Line(0, 0, "the bridge?");
        for (int k = 0; k < c.nAnswers; ++k)
            Line(6, 11 + k, "");
        Line(3, 40, "ignored");
        m_pDlg->DispatchCommand(1017, 1);
        ASSERT_TRUE(prompt.IsWindowVisible());
        EXPECT_EQ(prompt.GetText(), "Cross the bridge?");
        EXPECT_EQ(static_cast<int>(prompt.GetAnswers().size()), c.nAnswers);
        Click(prompt, c.nButton);
        EXPECT_FALSE(prompt.IsWindowVisible()) << "every button hides it";
        const auto sent = Sent();
        if (c.nAnswered < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, 2032);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(14), c.nAnswered);
        }
    }
}

TEST_F(SmallBoxes, TheCryLineMasksItsWordsAndSetsTheBoothsCry) {
    CRoleRecord word(16);
    word.PutText(0, "rude", 16);
    RoleDataExQuery()->SetRecord(ROLETABLE_FORBIDDEN_WORD, 0, word);
    g_objHero.SetName("Arden");
    CDlgInputLine& line = Gi().m_CDlgInputLine;
    m_pDlg->DispatchCommand(51, 0);
    ASSERT_TRUE(line.IsWindowVisible());
    // Nothing typed: nothing happens.
    Click(line, INPUTLINE_IDC_OK);
    EXPECT_TRUE(line.IsWindowVisible());
    EXPECT_TRUE(Sent().empty());

    line.Edit().SetWindowTextA("cheap and rude wares");
    Click(line, INPUTLINE_IDC_OK);
    EXPECT_FALSE(line.IsWindowVisible());
    EXPECT_EQ(g_objHero.GetBooth().GetCryText(), "cheap and **** wares");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1004);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 2104) << "the booth cry's channel";

    // The input takes 64 bytes and never half a double-byte character; a
    // longer cry is ignored: the last one stays and nothing is sent.
    m_pDlg->DispatchCommand(51, 0);
    std::string typed(63, 'a');
    typed += "\xb0\xa1";
    line.Edit().SetWindowTextA("");
    for (char ch : typed)
        YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<unsigned char>(ch), 0);
    std::string kept;
    line.Edit().GetText(kept);
    EXPECT_EQ(kept, std::string(63, 'a'));
    const std::string longCry = std::string(64, 'b') + "c";
    g_objHero.GetBooth().SetCryText(longCry.c_str(), "Arden");
    EXPECT_EQ(g_objHero.GetBooth().GetCryText(), "cheap and **** wares");
    EXPECT_TRUE(Sent().empty());
    const std::string fullCry(64, 'b');
    g_objHero.GetBooth().SetCryText(fullCry.c_str(), "Arden");
    EXPECT_EQ(g_objHero.GetBooth().GetCryText(), fullCry);
    EXPECT_EQ(Sent().size(), 1u);
    RoleDataExQuery()->Clear();
}

// The leave-game choice, opened by Escape in the game, with the window
// timer of its countdown run by the manual clock.
class LeaveGameChoice : public SmallBoxes {
protected:
    LeaveGameChoice() {
        GameDataSetQuery()->SetStr(TIMEDCONFIRM_TEXT_COUNT, "%d left");
        GameDataSetQuery()->SetStr(TIMEDCONFIRM_TEXT_QUESTION, "Leave?");
    }
    CDlgTimedConfirm& Choice() { return Gi().m_CDlgTimedConfirm; }
    bool Shown(unsigned nCtrl) { return Choice().GetCtrl(nCtrl)->IsWindowVisible() != 0; }
    std::string Text(unsigned nCtrl) { return Choice().GetCtrl(nCtrl)->GetWindowText(); }
    // Escape, as the key gives it, and the window's answer to the main dialog.
    void Escape() {
        m_pDlg->DispatchCommand(UICMD_ESCAPE, 0);
        Pump();
    }
    static void Pump() { testshell::PumpAll(); }
    // Seconds of the program clock, the window timer firing each one.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            m_clock.Advance(TIMEDCONFIRM_TICK_MS);
            Pump();
        }
    }
    std::vector<peer::Record> SentOf(std::uint16_t type) {
        return testsupport::OfType(Sent(), type);
    }
};

TEST_F(LeaveGameChoice, EscapeAsksAndTheCountdownLeavesOnItsSixthTick) {
    Escape();
    ASSERT_TRUE(Choice().IsWindowVisible());
    EXPECT_TRUE(m_pDlg->IsExitConfirmReady()) << "a second Escape is ignored";
    EXPECT_EQ(Text(TIMEDCONFIRM_IDC_TEXT), "Leave?");
    for (unsigned nCtrl :
         {TIMEDCONFIRM_IDC_LOGOUT, TIMEDCONFIRM_IDC_COUNTDOWN, TIMEDCONFIRM_IDC_TRAIN})
        EXPECT_TRUE(Shown(nCtrl)) << nCtrl;
    Escape();
    EXPECT_TRUE(Choice().IsWindowVisible());
    EXPECT_FALSE(m_pDlg->HasQuit());

    Click(Choice(), TIMEDCONFIRM_IDC_COUNTDOWN);
    EXPECT_EQ(Text(TIMEDCONFIRM_IDC_COUNT), "6 left");
    for (unsigned nCtrl :
         {TIMEDCONFIRM_IDC_LOGOUT, TIMEDCONFIRM_IDC_COUNTDOWN, TIMEDCONFIRM_IDC_TRAIN})
        EXPECT_FALSE(Shown(nCtrl)) << nCtrl;
    RECT dlg{};
    RECT cancel{};
    Choice().GetWindowRect(dlg);
    Choice().GetCtrl(TIMEDCONFIRM_IDC_CANCEL)->GetWindowRect(cancel);
    EXPECT_EQ(cancel.left - dlg.left, ((dlg.right - dlg.left) - (cancel.right - cancel.left)) / 2)
        << "centred";
    // A second press does not start a second count.
    Click(Choice(), TIMEDCONFIRM_IDC_COUNTDOWN);
    for (int left = 5; left >= 1; --left) {
        m_clock.Advance(TIMEDCONFIRM_TICK_MS - 1);
        Pump();
        m_clock.Advance(1);
        Pump();
        EXPECT_EQ(Text(TIMEDCONFIRM_IDC_COUNT), std::to_string(left) + " left");
        EXPECT_TRUE(SentOf(2085).empty()) << left;
    }
    EXPECT_FALSE(m_pDlg->HasQuit());
    // The sixth tick tells the server the hero leaves, and the client ends:
    // the player's answer was to leave.
    const auto posted = testshell::CatchPosted([&] { Seconds(1); });
    const auto sent = SentOf(2085);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), TIMEDCONFIRM_GROUND_ACTION);
    EXPECT_FALSE(Choice().IsWindowVisible());
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::make_pair(66, 0)), posted.end());
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::make_pair(65, 0)), posted.end())
        << "the system command's quit follows the message";
    m_pDlg->DispatchCommand(UICMD_EXIT_CONFIRM_CLOSED, 0);
    EXPECT_FALSE(m_pDlg->IsExitConfirmReady()) << "66 cleared the question";
    m_pDlg->DispatchCommand(UICMD_SYSTEM, 0);
    EXPECT_TRUE(m_pDlg->HasQuit());
}

// The shipped question is read whole above its four buttons, which stand
// apart and each hold their word.
TEST_F(LeaveGameChoice, TheQuestionStandsAboveItsButtonsWhichStandApart) {
    ASSERT_TRUE(
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string()));
    Escape();
    ASSERT_TRUE(Choice().IsWindowVisible());
    const auto& text = static_cast<const CMyYvStatic&>(*Choice().GetCtrl(TIMEDCONFIRM_IDC_TEXT));
    ASSERT_EQ(text.GetWindowText(),
              "Log out, leave the game, or let your hero train while you are away?");
    RECT rcText{};
    text.GetWindowRect(rcText);
    CMySize font{};
    text.GetFontSize(font);
    const unsigned buttons[] = {TIMEDCONFIRM_IDC_LOGOUT, TIMEDCONFIRM_IDC_COUNTDOWN,
                                TIMEDCONFIRM_IDC_TRAIN, TIMEDCONFIRM_IDC_CANCEL};
    RECT rcButtons[4]{};
    for (std::size_t i = 0; i < 4; ++i) {
        const CYvBaseWindow& button = *Choice().GetCtrl(buttons[i]);
        button.GetWindowRect(rcButtons[i]);
        EXPECT_LE(static_cast<int>(button.GetWindowText().size()) * font.cx,
                  rcButtons[i].right - rcButtons[i].left)
            << button.GetWindowText();
        if (i > 0) {
            EXPECT_LT(rcButtons[i - 1].right, rcButtons[i].left) << "the buttons touch";
        }
    }
    for (const STextSegment& seg : text.GetSegments()) {
        SCOPED_TRACE(seg.strText);
        EXPECT_LE(rcText.top + seg.y + font.cy, rcButtons[0].top);
        EXPECT_LE(seg.x + static_cast<int>(seg.strText.size()) * font.cx,
                  rcText.right - rcText.left);
    }
    EXPECT_GE(text.GetSegments().size(), 3u);
}

// Cancel, the close button and any other hiding stop the count: a hidden
// window never leaves the game.
TEST_F(LeaveGameChoice, AHiddenWindowNeverLeaves) {
    const struct {
        const char* what;
        std::function<void(CDlgTimedConfirm&)> hide;
    } cases[] = {
        {"cancel", [this](CDlgTimedConfirm& d) { Click(d, TIMEDCONFIRM_IDC_CANCEL); }},
        {"close", [this](CDlgTimedConfirm& d) { Click(d, TIMEDCONFIRM_IDC_CLOSE); }},
        {"hidden", [](CDlgTimedConfirm& d) { d.ShowDialog(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Escape();
        ASSERT_TRUE(Choice().IsWindowVisible());
        Click(Choice(), TIMEDCONFIRM_IDC_COUNTDOWN);
        Seconds(3);
        c.hide(Choice());
        Pump();
        EXPECT_FALSE(Choice().IsWindowVisible());
        EXPECT_FALSE(Choice().IsCounting());
        EXPECT_FALSE(m_pDlg->IsExitConfirmReady());
        Seconds(10);
        EXPECT_TRUE(SentOf(2085).empty());
    }
    // Shown again, it asks again from the start.
    Escape();
    ASSERT_TRUE(Choice().IsWindowVisible());
    EXPECT_EQ(Choice().GetTicks(), 0);
    EXPECT_EQ(Text(TIMEDCONFIRM_IDC_COUNT), "");
    EXPECT_TRUE(Shown(TIMEDCONFIRM_IDC_COUNTDOWN));
    RECT dlg{};
    RECT cancel{};
    Choice().GetWindowRect(dlg);
    Choice().GetCtrl(TIMEDCONFIRM_IDC_CANCEL)->GetWindowRect(cancel);
    EXPECT_EQ(cancel.left - dlg.left, 158) << "back in its layout place";
    EXPECT_FALSE(m_pDlg->HasQuit());
}

TEST_F(LeaveGameChoice, TrainingAndLoggingOutAndTheTrainingMap) {
    Escape();
    // Not blessed: the settlement's blessing question (1092 with 4), nothing sent.
    g_objHero.SetAwayExitArgument(2);
    const auto posted = testshell::CatchPosted([&] { Click(Choice(), TIMEDCONFIRM_IDC_TRAIN); });
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::make_pair(1092, 4)), posted.end());
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::make_pair(66, 0)), posted.end());
    EXPECT_FALSE(Choice().IsWindowVisible());
    EXPECT_TRUE(SentOf(2060).empty());
    m_pDlg->DispatchCommand(UICMD_EXIT_CONFIRM_CLOSED, 0); // caught above, not run
    // Blessed: the away training is declined (2060 code 6) and the exit
    // argument cleared.
    g_objHero.SetStatus(0x2, 1);
    ASSERT_TRUE(g_objHero.IsBlessed());
    Escape();
    Click(Choice(), TIMEDCONFIRM_IDC_TRAIN);
    const auto away = SentOf(2060);
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0].Get<std::uint8_t>(4), 6);
    EXPECT_EQ(g_objHero.GetAwayExitArgument(), 0);
    g_objHero.SetStatus(0, 1);

    // Log out: the system command's log-out, 65 with 3.
    Escape();
    const auto logout = testshell::CatchPosted([&] { Click(Choice(), TIMEDCONFIRM_IDC_LOGOUT); });
    EXPECT_NE(std::find(logout.begin(), logout.end(), std::make_pair(65, 3)), logout.end());
    Choice().ShowDialog(0);
    Pump();

    // On the training map the countdown is not offered.
    std::ofstream("train.DMap") << "BRISEL-MAP 1\nsize 1 1\ndoc 9999\nrows\n.\n";
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap("train.DMap"));
    ASSERT_TRUE(g_objHero.IsInTrainingMap());
    Escape();
    ASSERT_TRUE(Choice().IsWindowVisible());
    EXPECT_FALSE(Shown(TIMEDCONFIRM_IDC_COUNTDOWN));
    EXPECT_TRUE(Shown(TIMEDCONFIRM_IDC_TRAIN));
    Choice().ShowDialog(0);
    Pump();
    const std::string stage = (testsupport::DataDir() / "maps" / "small.DMap").string();
    EXPECT_TRUE(QueryDefaultGamemap()->LoadDataMap(stage.c_str()));
}

} // namespace
