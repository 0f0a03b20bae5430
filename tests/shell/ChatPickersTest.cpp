// The chat input's pickers in the running main dialog, opened from the
// bar's buttons: the saved names (kept in the character settings), the
// emotions and actions by pages, and the channels.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/SetupIni.h"
#include "support/TestSupport.h"
#include "ui/chat/ChatPickers.h"
#include "ui/chat/DlgChatInput.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testshell::InGameDlg;

class ChatPickers : public InGameDlg {
protected:
    ChatPickers() : InGameDlg(1000421, 100000, true) {
        g_objHero.SetName("Keeper");
        for (int i = 0; i < 40; ++i)
            GameDataSetQuery()->SetAni(EMOTION_ICON_FILE, "ICON" + std::to_string(i),
                                       {CMySize{20, 20}, CMySize{20, 20}, CMySize{20, 20}});
        for (int i = 0; i < 30; ++i) {
            CRoleRecord rec;
            rec.PutText(0, "act" + std::to_string(i), ACTION_NAME_BYTES);
            rec.PutU32(ACTION_CODE_OFFSET, static_cast<std::uint32_t>(300 + i));
            RoleDataQuery()->SetRecord(ROLETABLE_CHAT_ACTION, static_cast<std::uint64_t>(i), rec);
        }
        Pump();
    }
    ~ChatPickers() override {
        GameDataSetQuery()->Clear();
        RoleDataQuery()->Clear();
    }
    CDlgChatInput& Input() { return m_pDlg->m_dlgGameInterface.m_CDlgChatInput; }
    CDlgChatDropList& Names() { return m_pDlg->m_dlgGameInterface.m_CDlgChatDropList; }
    CDlgEmotionPicker& Emotions() { return m_pDlg->m_dlgGameInterface.m_CDlgEmotionPicker; }
    CDlgActionPicker& Actions() { return m_pDlg->m_dlgGameInterface.m_CDlgActionPicker; }
    CDlgChatChannel& Channels() { return m_pDlg->m_dlgGameInterface.m_CDlgChatChannel; }
    static void Pump() { testshell::PumpAll(); }
    static void Click(POINT pt) {
        const LPARAM l = MAKELPARAM(pt.x, pt.y);
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, l);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 1, l);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, l);
        Pump();
    }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    static void ClickCtrl(CYvDialog& dlg, unsigned id) { Click(Centre(*dlg.GetCtrl(id))); }
    // The top-left corner of a picker cell plus a little.
    static POINT Cell(CYvDialog& dlg, int nCellWidth, int nRow, int nColumn) {
        RECT rc{};
        dlg.GetWindowRect(rc);
        return POINT{rc.left + nColumn * nCellWidth + 7, rc.top + nRow * 20 + 7};
    }
};

TEST_F(ChatPickers, EmotionPagesAndAChosenEmotionGoesIntoTheLine) {
    ClickCtrl(Input(), CHATINPUT_IDC_PICKERS);
    ASSERT_TRUE(Emotions().IsWindowVisible());
    ASSERT_TRUE(Actions().IsWindowVisible());
    EXPECT_EQ(Emotions().GetPickOwner(), &Input());

    // 40 emotions: 32, then 8; a second next stays; previous gives 32 back.
    struct {
        unsigned nButton;
        int nFirst;
        int nCount;
    } const steps[] = {{0, 0, 32},
                       {PICKER_IDC_NEXT, 32, 8},
                       {PICKER_IDC_NEXT, 32, 8},
                       {PICKER_IDC_PREV, 0, 32},
                       {PICKER_IDC_PREV, 0, 32}};
    for (const auto& step : steps) {
        if (step.nButton != 0)
            ClickCtrl(Emotions(), step.nButton);
        EXPECT_EQ(Emotions().GetFirst(), step.nFirst) << step.nButton;
        EXPECT_EQ(Emotions().GetPageCount(), step.nCount) << step.nButton;
    }

    // Each icon animates: frame (ms / 300) mod 3 of its own "ICON<n>".
    m_clock.Advance(700); // 100700 ms: frame 335 mod 3 = 2
    plat::gfx::Reset();
    Emotions().Show();
    std::vector<std::string> drawn;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        drawn.push_back(call.text);
    EXPECT_EQ(drawn.size(), 32u);
    EXPECT_TRUE(Has(drawn, "ani/EmotionIco.ani:ICON0:2"));
    EXPECT_TRUE(Has(drawn, "ani/EmotionIco.ani:ICON31:2"));

    // Row 1, column 2 of the page is emotion 10: "#10" goes into the line.
    Input().SetLineText("hi");
    Click(Cell(Emotions(), 2 * Emotions().GetGap() + 20, 1, 2));
    EXPECT_EQ(Input().GetLineText(), "hi#10");

    // The same button hides both; a hidden picker has no owner and a click
    // sends nothing.
    ClickCtrl(Input(), CHATINPUT_IDC_PICKERS);
    EXPECT_FALSE(Emotions().IsWindowVisible());
    EXPECT_FALSE(Actions().IsWindowVisible());
    EXPECT_EQ(Emotions().GetPickOwner(), nullptr);
    Emotions().OnPress(Cell(Emotions(), 2 * Emotions().GetGap() + 20, 0, 0));
    Pump();
    EXPECT_EQ(Input().GetLineText(), "hi#10");
}

TEST_F(ChatPickers, ActionPagesDrawAndPerformTheActionShown) {
    ClickCtrl(Input(), CHATINPUT_IDC_PICKERS);
    ASSERT_TRUE(Actions().IsWindowVisible());
    const int nCell = 2 * Actions().GetGap() + 40;
    Click(Cell(Actions(), nCell, 0, 1));
    EXPECT_EQ(g_objHero.GetCommand().nAction, 301);

    ClickCtrl(Actions(), PICKER_IDC_NEXT);
    EXPECT_EQ(Actions().GetFirst(), 24);
    EXPECT_EQ(Actions().GetPageCount(), 6);
    plat::gfx::Reset();
    Actions().Show();
    const std::vector<std::string> strings = plat::gfx::Strings();
    EXPECT_TRUE(Has(strings, "act24"));
    EXPECT_TRUE(Has(strings, "act29"));
    EXPECT_FALSE(Has(strings, "act0"));
    Click(Cell(Actions(), nCell, 0, 1));
    EXPECT_EQ(g_objHero.GetCommand().nAction, 325);
    // A cell past the page's last does nothing.
    Click(Cell(Actions(), nCell, 1, 1));
    EXPECT_EQ(g_objHero.GetCommand().nAction, 325);

    ClickCtrl(Actions(), PICKER_IDC_CLOSE);
    EXPECT_FALSE(Actions().IsWindowVisible());
}

// The actions the program ships fill the action picker in their order, and
// a click performs the one shown.
TEST_F(ChatPickers, TheShippedActionsFillThePicker) {
    // The shipped tables go with the test, whatever it finds.
    struct SClearRoleData {
        ~SClearRoleData() {
            RoleDataQuery()->Clear();
            RoleDataExQuery()->Clear();
        }
    } clearAtEnd;
    RoleDataQuery()->ClearTable(ROLETABLE_CHAT_ACTION);
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("windows.txt").string()), 0);
    ClickCtrl(Input(), CHATINPUT_IDC_PICKERS);
    ASSERT_TRUE(Actions().IsWindowVisible());
    plat::gfx::Reset();
    Actions().Show();
    const std::vector<std::string> strings = plat::gfx::Strings();
    for (const char* name : {"Wave", "Bow", "Dance"})
        EXPECT_TRUE(Has(strings, name)) << name;
    const int nCell = 2 * Actions().GetGap() + 40;
    Click(Cell(Actions(), nCell, 0, 1));
    EXPECT_EQ(g_objHero.GetCommand().nAction, 171) << "the second action, Bow";
}

TEST_F(ChatPickers, ChannelButtonsSelectTheirChannel) {
    for (const SChatChannelButton& row : kChatChannelButtons) {
        if (row.nCode == CHATCODE_PIGEON)
            continue; // asks for the pigeon's level first
        ClickCtrl(Input(), CHATINPUT_IDC_CHANNEL);
        ASSERT_TRUE(Channels().IsWindowVisible()) << row.nCtrlId;
        ClickCtrl(Channels(), row.nCtrlId);
        EXPECT_EQ(Input().GetChannel(), row.nCode) << row.nCtrlId;
        EXPECT_FALSE(Channels().IsWindowVisible()) << row.nCtrlId;
    }
    // Hiding the bar hides an open channel picker.
    ClickCtrl(Input(), CHATINPUT_IDC_CHANNEL);
    Input().ShowWindow(0);
    EXPECT_FALSE(Channels().IsWindowVisible());
}

TEST_F(ChatPickers, SavedNamesListOnceAndAChosenRowBecomesTheTarget) {
    // The "A" button saves the target; an empty target saves nothing.
    for (const char* name : {"Ann", "Bo", "", "Cy"}) {
        Input().SetTargetText(name);
        ClickCtrl(Input(), CHATINPUT_IDC_SAVE_NAME);
    }
    ASSERT_EQ(Names().GetSavedNames(), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    // A name saved twice keeps one row; rows outside the names change nothing.
    Names().AddSavedName("Bo");
    Names().RemoveSavedName(5);
    Names().RemoveSavedName(-1);
    EXPECT_EQ(Names().GetRowCount(), 3);
    // A saved target shows red with the delete picture and tip; the button
    // asks (box kind 7) before it forgets the name, and only the OK does.
    CYvCtrl& button = *Input().GetCtrl(CHATINPUT_IDC_SAVE_NAME);
    CYvCtrl& target = *Input().GetCtrl(CHATINPUT_IDC_TARGET);
    Input().SetTargetText("Ann");
    EXPECT_EQ(button.GetBackGroundAni(), "Chat_Object_Del");
    EXPECT_EQ(button.GetTip(), GameDataSetQuery()->GetStr(110040));
    EXPECT_EQ(target.GetFontColor(), 0xff0000u);
    ClickCtrl(Input(), CHATINPUT_IDC_SAVE_NAME);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(7));
    EXPECT_EQ(Names().GetSavedNames(), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    m_pDlg->m_dlgMsgBox.SendMessageA(WM_COMMAND, 2, 0);
    Pump();
    EXPECT_EQ(Names().GetSavedNames().size(), 3u) << "Cancel keeps it";
    ClickCtrl(Input(), CHATINPUT_IDC_SAVE_NAME);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(7));
    m_pDlg->m_dlgMsgBox.SendMessageA(WM_COMMAND, 1, 0);
    Pump();
    EXPECT_EQ(Names().GetSavedNames(), (std::vector<std::string>{"Bo", "Cy"}));
    EXPECT_EQ(Input().GetTargetText(), "");
    // Typed anew, the name is not saved: the add picture, the target's own
    // colour; a press saves it last and turns it red.
    Input().SetTargetText("Ann");
    EXPECT_EQ(button.GetBackGroundAni(), "Chat_Object_Add");
    EXPECT_EQ(button.GetTip(), GameDataSetQuery()->GetStr(110039));
    EXPECT_EQ(target.GetFontColor(), 0xffea00u);
    ClickCtrl(Input(), CHATINPUT_IDC_SAVE_NAME);
    EXPECT_EQ(Names().GetSavedNames(), (std::vector<std::string>{"Bo", "Cy", "Ann"}));
    EXPECT_EQ(Names().GetRowCount(), 3);
    EXPECT_EQ(target.GetFontColor(), 0xff0000u);
    EXPECT_EQ(Input().GetSavedNameMode(), CDlgChatInput::SAVEDNAME_NONE);
    // Typing changes the target through the edit's own notice.
    Input().SetTargetText("");
    target.SetWindowTextA("Bo");
    Input().SendMessageA(WM_COMMAND, MAKEWPARAM(CHATINPUT_IDC_TARGET, EN_CHANGE), 0);
    EXPECT_EQ(Input().GetSavedNameMode(), CDlgChatInput::SAVEDNAME_DELETE);
    // Hiding the bar leaves the button nothing to do until the target
    // changes again.
    Input().ShowDialog(0);
    EXPECT_EQ(Input().GetSavedNameMode(), CDlgChatInput::SAVEDNAME_NONE);
    Input().ShowDialog(5);
    Input().SetTargetText("");

    ClickCtrl(Input(), CHATINPUT_IDC_NAME_LIST);
    ASSERT_TRUE(Names().IsWindowVisible());
    // The second row of the list.
    RECT rc{};
    Names().GetCtrl(CDlgChatDropList::IDC_LIST)->GetWindowRect(rc);
    Click(POINT{rc.left + 5, rc.top + 16 + 5});
    EXPECT_EQ(Input().GetTargetText(), "Cy");
    EXPECT_FALSE(Names().IsWindowVisible());
}

TEST_F(ChatPickers, SavedNamesComeBackFromTheSettingsSixteenAtMost) {
    testsupport::TempCwd cwd;
    m_pDlg->LoadCharacterSettings();
    std::vector<std::string> names;
    for (int i = 0; i < 18; ++i)
        names.push_back("name" + std::to_string(i));
    Names().SetSavedNames(names);
    EXPECT_EQ(Names().GetSavedNames().size(), 18u);
    m_pDlg->SaveCharacterSettings();

    // "TalkListRecord": the count, then each name followed by "|" (the
    // first sixteen).
    const std::string file = m_pDlg->GetCharacterSettings().GetFile();
    const std::string text = testsupport::ReadFile(file);
    EXPECT_NE(text.find("TalkListRecord=18|name0|name1|"), std::string::npos) << text;

    Names().SetSavedNames({});
    m_pDlg->GetCharacterSettings().Values().vecTalkPartners.clear();
    m_pDlg->LoadCharacterSettings();
    names.resize(16);
    EXPECT_EQ(Names().GetSavedNames(), names);
}

} // namespace
