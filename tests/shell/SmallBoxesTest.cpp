// The small boxes over the test peer: the tip box a server tip opens and
// whose OK answers it, and the text prompt that shows the NPC's dialog as one
// text with its answers.
#include "CommandRowFixtures.h"

#include "feature/Booth.h"
#include "handling/MessageHandlers.h"
#include "role/TaskLineList.h"
#include "roledata/RoleData.h"
#include "ui/main/DlgInputLine.h"
#include "ui/main/DlgTextPrompt.h"
#include "ui/main/DlgTip.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class SmallBoxes : public testshell::InGameDlg {
protected:
    SmallBoxes() : InGameDlg(10000, 600000, true) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }
    ~SmallBoxes() override {
        g_objHero.SetTaskDialogMode(0);
        g_objNetwork.Destroy();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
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

    peer::GamePeer m_peer;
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

    // A cry keeps 64 bytes, never half a double-byte character.
    std::string longCry(63, 'a');
    longCry += "\xb0\xa1";
    g_objHero.GetBooth().SetCryText(longCry.c_str(), "Arden");
    EXPECT_EQ(g_objHero.GetBooth().GetCryText(), std::string(63, 'a'));
    RoleDataExQuery()->Clear();
}

} // namespace
