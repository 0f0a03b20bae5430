// The skill tree and its learning dialog, as a player uses them: the
// toolbar opens the tree on the right page, a click on a slot asks the
// dialog, OK sends the learn or raise request, and the server's answer marks
// the slot and writes the system line. The tables come from a small file of
// the role data format.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "trace/Journal.h"
#include "ui/quest/DlgInfoLines.h"
#include "ui/quest/DlgSkillTree.h"
#include "window/Window.h"
#include "world/RoleDataFile.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr OBJID kTreeHero = 1000456;
// A profession of class 2: the file's tree is for that class.
constexpr std::uint32_t kProfession = 21;

// Page 1: Strike (1, then 2 costing money) at the root; Skin needs Strike 1
// and two crystals; Storm needs Strike 2 and a skill of page 2. Page 2: Calm.
constexpr const char* kTreeFile =
    R"(skillpage 2 1 40 40 20 60 320 400 320 700 Tree1 40 70 75 70 265 490 265 560
skillpagebutton 2 1 1 30 500 70 24 Page1
skillpagebutton 2 1 2 110 500 70 24 Page2
skillpage 2 2 40 40 20 60 320 400 320 700 Tree2 40 70 75 70 265 490 265 560
skillpagebutton 2 2 1 30 500 70 24 Page1
skillpagebutton 2 2 2 110 500 70 24 Page2
skilltree 1 2 1 5001 1 1 0 8 0 0 0 0 0 0 0 0 0 0
skilltree 2 2 1 5001 2 5 0 8 0 0 0 0 0 0 0 0 0 100
skilltree 3 2 1 5002 1 10 1 7 500101 0 0 0 0 0 2 0 0 0
skilltree 4 2 1 5003 1 30 2 6 500102 500401 0 0 0 0 0 0 0 500
skilltree 5 2 2 5004 1 20 1 8 0 0 0 0 0 0 0 0 0 0
skillinfo 5001 Strike|Hits.|Hits twice.
skillinfo 5002 Skin
skillinfo 5003 Storm
skillinfo 5004 Calm
)";

const std::vector<std::pair<std::uint32_t, const char*>> kTexts = {
    {201273, "%s %d missing"},  {201274, "level %u"},    {201275, "crystal1 %u"},
    {201278, "needs: %s"},      {201279, "learn %s %d"}, {201280, "costs crystal1 %u"},
    {201682, "costs money %u"}, {201283, "go ahead?"},   {201292, "learned %s"},
    {201293, "raised %s"},      {201294, "Lv%d %s"},     {201681, "money %u"},
};

class SkillTree : public testshell::InGameDlg {
protected:
    SkillTree() : InGameDlg(kTreeHero, 80000, true) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
        RegisterMessageHandlers();
        { std::ofstream("skilltree.txt") << kTreeFile; }
        EXPECT_EQ(LoadRoleDataFile("skilltree.txt"), 15);
        for (const auto& [id, psz] : kTexts)
            GameDataSetQuery()->SetStr(id, psz);
        g_objHero.SetProfession(kProfession);
        g_objHero.SetLevel(12);
        for (std::uint32_t id : {5001u, 5002u, 5003u, 5004u})
            for (std::uint32_t level = 1; level <= 2; ++level) {
                CRoleRecord rec(12);
                rec.PutU32(MAGICTYPE_ID, id).PutU32(MAGICTYPE_LEVEL, level);
                RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(id, level), rec);
            }
    }
    ~SkillTree() override {
        Tree().ShowDialog(0);
        g_objNetwork.Destroy();
        g_objHero.GetMagicSet().Clear();
        g_objHero.SetProfession(0);
        g_objHero.SetLevel(0);
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }

    CDlgSkillTree& Tree() { return m_pDlg->m_dlgGameInterface.m_CDlgSkillTree; }
    CDlgInfoLines& Lines() { return m_pDlg->m_dlgGameInterface.m_CDlgInfoLines; }
    static LPARAM At(int x, int y) {
        return MAKELPARAM(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    }
    void Pump() {
        while (plat::window::PumpMessages() > 0) {
        }
    }
    void ClickCtrl(CYvBaseWindow& wnd) {
        RECT rc{};
        wnd.GetWindowRect(rc);
        const LPARAM at = At((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        YvGuiMgrQuery()->SetCursorPos(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }
    // The toolbar's skill tree button, as the player presses it.
    void PressToolbar() { ClickCtrl(*m_pDlg->m_dlgGameInterface.GetToolbarButton(1510)); }
    void ClickSlot(int nIndex) { ClickCtrl(*Tree().GetCtrl(CDlgSkillTree::SlotCtrlId(nIndex))); }
    void Learned(std::uint32_t id, int nLevel) { g_objHero.GetMagicSet().AddMagic(id, nLevel, 0); }
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    std::vector<std::string> DialogLines() {
        std::vector<std::string> out;
        for (int i = 0; i < CDlgInfoLines::LINES; ++i)
            out.push_back(Lines().GetLine(i));
        return out;
    }
    // The server's accepting answer to a learn or raise request, taken when
    // its system line came.
    void Answer(int nAction, std::uint32_t idSkill) {
        peer::Bytes payload(12, 0);
        payload[0] = static_cast<std::uint8_t>(nAction);
        for (int i = 0; i < 4; ++i)
            payload[4 + i] = static_cast<std::uint8_t>(idSkill >> (8 * i));
        payload[8] = 1;
        const std::size_t nBefore = SystemLines().size();
        ASSERT_TRUE(m_peer.SendRecord(1031, payload));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return SystemLines().size() > nBefore;
        }));
    }
    std::vector<std::string> SystemLines() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i) {
            const SChatReport* p = g_objChatMsgList.GetLine(i);
            if (p != nullptr && p->channel == 2017 && p->colour == 0xff0000)
                out.push_back(p->text);
        }
        return out;
    }

    peer::GamePeer m_peer;
    const plat::ScopedRecording m_recording{true};
};

TEST_F(SkillTree, SlotsStandOnTheFourByNineGridAndTheirControls) {
    // index = column + row x 4; 0-24 are 3419 + index, 25-35 3446 + index - 25.
    const std::vector<std::pair<int, unsigned>> cases = {{0, 3419},  {3, 3422},  {24, 3443},
                                                         {25, 3446}, {29, 3450}, {35, 3456}};
    for (const auto& [nIndex, nCtrl] : cases) {
        EXPECT_EQ(CDlgSkillTree::SlotCtrlId(nIndex), nCtrl) << nIndex;
        EXPECT_EQ(Tree().GetCtrl(nCtrl), &Tree().GetSlot(nIndex)) << nIndex;
    }
    Learned(5001, 1);
    PressToolbar();
    ASSERT_TRUE(Tree().IsWindowVisible());
    // Strike at (0, 8), Skin at (1, 7), Storm at (2, 6): the highest learned
    // or first entry of each.
    EXPECT_EQ(Tree().GetSlotEntry(32), 1u);
    EXPECT_EQ(Tree().GetSlotEntry(29), 3u);
    EXPECT_EQ(Tree().GetSlotEntry(26), 4u);
    for (int i = 0; i < CDlgSkillTree::SLOTS; ++i) {
        if (i != 32 && i != 29 && i != 26) {
            EXPECT_FALSE(Tree().GetSlot(i).HasPicture()) << i;
        }
    }
    // Learned and raisable: frame 0 and the raise mark; Skin learnable;
    // Storm locked (level 30, two prerequisites missing).
    EXPECT_EQ(Tree().GetSlot(32).GetFrame(), 0);
    EXPECT_TRUE(Tree().GetSlot(32).TestBgEffect("magictree_learnable_Title"));
    EXPECT_TRUE(Tree().GetSlot(29).TestBgEffect("magictree_learnable"));
    EXPECT_EQ(Tree().GetSlot(26).GetFrame(), 1);
    EXPECT_FALSE(Tree().GetSlot(26).TestBgEffect("magictree_learnable_Num"));
    // At its top level a skill shows frame 2.
    Learned(5001, 2);
    Tree().Refresh();
    EXPECT_EQ(Tree().GetSlotEntry(32), 2u);
    EXPECT_EQ(Tree().GetSlot(32).GetFrame(), 2);
}

TEST_F(SkillTree, OpensOnTheFirstPageWithALearnedSkillAndOnlyPageOneShowsTheFixedSkills) {
    struct Case {
        std::uint32_t idLearned;
        int nPage;
    };
    for (const Case& c : {Case{0, 1}, Case{5004, 2}, Case{5001, 1}}) {
        g_objHero.GetMagicSet().Clear();
        if (c.idLearned != 0)
            Learned(c.idLearned, 1);
        PressToolbar();
        ASSERT_TRUE(Tree().IsWindowVisible());
        EXPECT_EQ(Tree().GetPage(), c.nPage) << c.idLearned;
        EXPECT_EQ(Tree().GetScrollPos(), 100);
        PressToolbar();
        EXPECT_FALSE(Tree().IsWindowVisible());
    }
    g_objHero.GetMagicSet().Clear();
    PressToolbar();
    ASSERT_EQ(Tree().GetPage(), 1);
    EXPECT_TRUE(Tree().GetFixedSlot(0).IsWindowVisible());
    EXPECT_TRUE(Tree().GetFixedSlot(1).IsWindowVisible());
    for (unsigned nPageButton : {3445u, 3457u}) {
        if (!Tree().GetCtrl(nPageButton)->IsWindowVisible())
            continue; // the page record shows no third button
        ClickCtrl(*Tree().GetCtrl(nPageButton));
        EXPECT_NE(Tree().GetPage(), 1);
        EXPECT_FALSE(Tree().GetFixedSlot(0).IsWindowVisible());
        EXPECT_FALSE(Tree().GetFixedSlot(1).IsWindowVisible());
        EXPECT_EQ(Tree().GetScrollPos(), 100);
    }
    EXPECT_EQ(Tree().GetPage(), 2);
    EXPECT_EQ(Tree().GetSlotEntry(33), 5u);
}

TEST_F(SkillTree, LearningACostlessSkillSendsTheRequestAndTheAnswerMarksTheSlot) {
    PressToolbar();
    ClickSlot(32);
    ASSERT_TRUE(Lines().IsWindowVisible());
    EXPECT_EQ(Lines().GetMode(), CDlgInfoLines::MODE_LEARN);
    // No cost: the name line, an empty line and the question.
    EXPECT_EQ(DialogLines(),
              (std::vector<std::string>{"learn Strike 1", "", "go ahead?", "", "", "", ""}));
    EXPECT_TRUE(Lines().GetCtrl(INFOLINES_IDC_OK)->IsWindowVisible());
    EXPECT_FALSE(Lines().GetCtrl(INFOLINES_IDC_CANCEL)->IsWindowVisible());
    ClickCtrl(*Lines().GetCtrl(INFOLINES_IDC_OK));
    EXPECT_FALSE(Lines().IsWindowVisible());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1031);
    EXPECT_EQ(sent[0].size, 16u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 5001u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(12), 0);
    // The server learns it: the slot is marked and the system line follows.
    Learned(5001, 1);
    Answer(1, 5001);
    EXPECT_EQ(SystemLines(), (std::vector<std::string>{"learned Strike"}));
    EXPECT_TRUE(Tree().GetSlot(32).TestBgEffect("magictree_learn"));
    // An answer while the tree is closed adds no line.
    PressToolbar();
    ASSERT_FALSE(Tree().IsWindowVisible());
    m_pDlg->DispatchCommand(1353, 5001);
    EXPECT_EQ(SystemLines().size(), 1u);
}

TEST_F(SkillTree, RaisingAskWithItsCostsAndSendsActionTwo) {
    Learned(5001, 1);
    g_objHero.SetMoney(1000);
    PressToolbar();
    ClickSlot(32);
    ASSERT_TRUE(Lines().IsWindowVisible());
    EXPECT_EQ(Lines().GetMode(), CDlgInfoLines::MODE_RAISE);
    EXPECT_EQ(DialogLines(), (std::vector<std::string>{"learn Strike 2", "costs money 100", "",
                                                       "go ahead?", "", "", ""}));
    ClickCtrl(*Lines().GetCtrl(INFOLINES_IDC_OK));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 2);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 5001u);
    Learned(5001, 2);
    Answer(2, 5001);
    EXPECT_EQ(SystemLines(), (std::vector<std::string>{"raised Strike"}));
    // At the top level a click asks nothing.
    Lines().ShowDialog(0);
    ClickSlot(32);
    EXPECT_FALSE(Lines().IsWindowVisible());
}

TEST_F(SkillTree, AMissingRequirementListsWhatLacksAndOffersNoOk) {
    Learned(5001, 1);
    PressToolbar();
    // Skin: only the crystals lack.
    ClickSlot(29);
    ASSERT_TRUE(Lines().IsWindowVisible());
    EXPECT_EQ(Lines().GetMode(), CDlgInfoLines::MODE_MISSING);
    EXPECT_EQ(DialogLines(),
              (std::vector<std::string>{"Skin 1 missing", "crystal1 2", "", "", "", "", ""}));
    EXPECT_FALSE(Lines().GetCtrl(INFOLINES_IDC_OK)->IsWindowVisible());
    EXPECT_FALSE(Lines().GetCtrl(INFOLINES_IDC_CLOSE)->IsWindowVisible());
    EXPECT_TRUE(Lines().GetCtrl(INFOLINES_IDC_CANCEL)->IsWindowVisible());
    ClickCtrl(*Lines().GetCtrl(INFOLINES_IDC_CANCEL));
    EXPECT_FALSE(Lines().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
    // Storm is locked: not asked about from the tree (level 0/1 only asks
    // when its prerequisites are short), but the dialog lists both lacks.
    SSkillTreeEntry storm;
    ASSERT_TRUE(skilltree::FindEntry(5003, 1, storm));
    g_objHero.SetLevel(40);
    Lines().ShowMissing(storm);
    EXPECT_EQ(DialogLines(),
              (std::vector<std::string>{"Storm 1 missing", "money 500",
                                        "needs: Lv2 Strike Lv1 Calm ", "", "", "", ""}));
}

TEST_F(SkillTree, TheMissingListStaysInItsTextAndCutsOnACharacterBoundary) {
    // Six missing skills with long double-byte names overflow the 200-byte
    // text: the list ends inside the sixth item, never inside a character.
    std::string strName = "A";
    for (int i = 0; i < 15; ++i)
        strName += "\xB0\xA1";
    SSkillTreeEntry entry;
    entry.idSkill = 5001;
    entry.nLevel = 1;
    std::string strFull;
    for (std::uint32_t i = 0; i < 6; ++i) {
        const std::uint32_t id = 6001 + i;
        CRoleRecord rec(SkillTypeLayout::DESCRIPTION);
        rec.PutText(SkillTypeLayout::NAME, strName, SkillTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_SKILL, id, rec);
        // One two-digit level makes the room odd: the cut falls mid-character.
        const std::uint32_t nLevel = i == 0 ? 12 : 3;
        entry.prerequisites[i] = id * 100 + nLevel;
        strFull += "Lv" + std::to_string(nLevel) + " " + strName + (i < 5 ? " " : "");
    }
    ASSERT_GT(strFull.size(), 199u);
    const std::string strList = CDlgInfoLines::MissingPrerequisites(entry);
    EXPECT_EQ(strList.size(), 198u);
    EXPECT_EQ(strFull.compare(0, strList.size(), strList), 0);
    EXPECT_EQ(DbcsFitLength(strList.c_str(), strList.size(), strList.size()), strList.size());
    // The line that quotes it shows in the dialog whole.
    Lines().ShowMissing(entry);
    EXPECT_EQ(Lines().GetLine(1), "needs: " + strList);
}

TEST_F(SkillTree, TheWheelScrollsTheShownTreeWithinTheSliderAndClicksNeedTheBand) {
    Learned(5001, 1);
    PressToolbar();
    ASSERT_EQ(Tree().GetScrollPos(), 100);
    // Away from every window: the wheel is the main dialog's.
    POINT free{-1, -1};
    for (int y = 20; y < 600 && free.x < 0; y += 20)
        for (int x = 20; x < 800 && free.x < 0; x += 20) {
            bool bOver = false;
            for (CYvDialog* pDlg : YvGuiMgrQuery()->GetDialogs())
                bOver = bOver || (pDlg->IsWindowVisible() && pDlg->PtInWindow(POINT{x, y}));
            if (!bOver)
                free = POINT{x, y};
        }
    ASSERT_GE(free.x, 0);
    const LPARAM away = At(free.x, free.y);
    YvGuiMgrQuery()->SetCursorPos(free);
    auto wheel = [&](int nDelta) {
        const WPARAM w = MAKEWPARAM(0, static_cast<std::uint16_t>(nDelta));
        if (!m_pDlg->PreTranslateMessage(WM_MOUSEWHEEL, w, away))
            m_pDlg->WindowProc(WM_MOUSEWHEEL, w, away);
    };
    wheel(-120);
    EXPECT_EQ(Tree().GetScrollPos(), 100);
    wheel(120);
    EXPECT_EQ(Tree().GetScrollPos(), 97);
    for (int i = 0; i < 40; ++i)
        wheel(120);
    EXPECT_EQ(Tree().GetScrollPos(), 0);
    // At the top of the tree the root row lies below the area: hidden.
    EXPECT_FALSE(Tree().GetSlot(32).IsWindowVisible());
    // The buttons move by a tenth.
    ClickCtrl(*Tree().GetCtrl(SKILLTREE_IDC_DOWN));
    EXPECT_EQ(Tree().GetScrollPos(), 10);
    ClickCtrl(*Tree().GetCtrl(SKILLTREE_IDC_UP));
    ClickCtrl(*Tree().GetCtrl(SKILLTREE_IDC_UP));
    EXPECT_EQ(Tree().GetScrollPos(), 0);
    for (int i = 0; i < 12; ++i)
        ClickCtrl(*Tree().GetCtrl(SKILLTREE_IDC_DOWN));
    EXPECT_EQ(Tree().GetScrollPos(), 100);
    ASSERT_TRUE(Tree().GetSlot(32).IsWindowVisible());
    // A battle holds every slot.
    QueryDefaultBattle()->SetActive(true);
    ClickSlot(32);
    EXPECT_FALSE(Lines().IsWindowVisible());
    QueryDefaultBattle()->SetActive(false);
    ClickSlot(32);
    EXPECT_TRUE(Lines().IsWindowVisible());
    // Hiding the tree closes its dialog and empties its slots.
    PressToolbar();
    EXPECT_FALSE(Lines().IsWindowVisible());
    EXPECT_FALSE(Tree().GetSlot(32).HasPicture());
}

} // namespace
