// The skill tree and its learning dialog, as a player uses them: the
// toolbar opens the tree on the right page, a click on a slot asks the
// dialog, OK sends the learn or raise request, and the server's answer marks
// the slot and writes the system line. The tables come from a small file of
// the role data format.
#include "PeerWindowsFixture.h"

#include "battle/Battle.h"
#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "support/GuiTestSupport.h"
#include "trace/Journal.h"
#include "ui/quest/DlgInfoLines.h"
#include "ui/quest/DlgSkillTree.h"
#include "window/Window.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using testsupport::MouseAt;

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
skilldecor 2 1 1 0 120 1 Cloud
skilldecor 2 1 2 300 420 2 Bird
skillfixed 700002 1
skillfixedlevel 700001 1 500 10 more gold
skillfixedlevel 700002 1 300 5 sees far
skillmagic 700001 1
skillmagic 700001 3
skillmagic 700002 1
)";

const std::vector<std::pair<std::uint32_t, const char*>> kTexts = {
    {201273, "%s %d missing"},
    {201274, "level %u"},
    {201275, "crystal1 %u"},
    {201278, "needs: %s"},
    {201279, "learn %s %d"},
    {201280, "costs crystal1 %u"},
    {201682, "costs money %u"},
    {201283, "go ahead?"},
    {201292, "learned %s"},
    {201293, "raised %s"},
    {201294, "Lv%d %s"},
    {201681, "money %u"},
    // The tips'.
    {201260, "can learn"},
    {201261, "cannot learn"},
    {201262, "Lv %d"},
    {201263, "needs:"},
    {201264, "hero Lv %u"},
    {201265, "c1 x%u"},
    {201268, "skills first%s"},
    {201269, "can raise"},
    {201270, "cannot raise"},
    {201271, "next:"},
    {201272, "top"},
    {201363, " Lv%d"},
    {201680, "money %u"},
    {205129, "Fortune"},
    {205130, "Insight"},
    {205131, "at Lv %d"},
    {205132, "rate %.2f%%"},
    {205133, "effect:"},
    {205134, "F %s"},
    {205135, "I %s"},
    {205136, "raise by use"},
    {205137, "how"},
    {205138, "Fortune max"},
    {205139, "Insight max"},
    {205140, "at top"},
    {205141, "F where"},
    {205142, "I where"},
};

class SkillTree : public testshell::PeerLinkedDlg {
protected:
    SkillTree() : PeerLinkedDlg(kTreeHero, 80000, true) {
        RegisterMessageHandlers();
        { std::ofstream("skilltree.txt") << kTreeFile; }
        EXPECT_EQ(LoadRoleDataFile("skilltree.txt"), 23);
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
        g_objHero.GetMagicSet().Clear();
        g_objHero.SetProfession(0);
        g_objHero.SetLevel(0);
        g_objHero.SetMoney(0);
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }

    CDlgSkillTree& Tree() { return m_pDlg->m_dlgGameInterface.m_CDlgSkillTree; }
    CDlgInfoLines& Lines() { return m_pDlg->m_dlgGameInterface.m_CDlgInfoLines; }
    void Pump() {
        while (plat::window::PumpMessages() > 0) {
        }
    }
    void ClickCtrl(CYvBaseWindow& wnd) {
        RECT rc{};
        wnd.GetWindowRect(rc);
        const LPARAM at = MouseAt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        YvGuiMgrQuery()->SetCursorPos(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }
    // The toolbar's skill tree button, as the player presses it.
    void PressToolbar() { ClickCtrl(*m_pDlg->m_dlgGameInterface.GetToolbarButton(1510)); }
    void ClickSlot(int nIndex) { ClickCtrl(*Tree().GetCtrl(CDlgSkillTree::SlotCtrlId(nIndex))); }
    void Learned(std::uint32_t id, int nLevel) { g_objHero.GetMagicSet().AddMagic(id, nLevel, 0); }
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

    void Hover(const CYvBaseWindow& wnd) {
        RECT rc{};
        wnd.GetWindowRect(rc);
        YvGuiMgrQuery()->SetCursorPos(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    // What one frame of the tree draws, of a kind.
    std::vector<plat::gfx::DrawCall> Frame(plat::gfx::DrawKind kind) {
        plat::gfx::Reset();
        Tree().Show();
        return plat::gfx::Calls(kind);
    }
    // The tip the tree draws with the cursor on the window: its lines and
    // their colours (the strings drawn beyond those of a frame without it).
    std::vector<std::pair<std::string, std::uint32_t>> TipOver(const CYvBaseWindow& wnd) {
        YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
        const std::size_t nBase = Frame(plat::gfx::DrawKind::String).size();
        Hover(wnd);
        const auto drawn = Frame(plat::gfx::DrawKind::String);
        std::vector<std::pair<std::string, std::uint32_t>> out;
        for (std::size_t i = nBase; i < drawn.size(); ++i)
            out.emplace_back(drawn[i].text, drawn[i].colour);
        return out;
    }
    // The control pictures the tree has: its digits and decorations.
    static void GivePictures() {
        IGameDataSet* pData = GameDataSetQuery();
        for (int d = 0; d < 10; ++d) {
            pData->SetAni("ani/Control.Ani", "Num_SkillLevSkillGreenNum_" + std::to_string(d),
                          {{8, 10}});
            pData->SetAni("ani/Control.Ani", "Num_SkillLevSkilleRedNum_" + std::to_string(d),
                          {{8, 10}});
        }
        pData->SetAni("ani/Control.Ani", "Skill_SkillTreeBG", {{380, 540}});
        pData->SetAni("ani/Control.Ani", "Tree1", {{320, 700}});
        pData->SetAni("ani/Control.Ani", "Cloud", {{30, 20}});
        pData->SetAni("ani/Control.Ani", "Bird", {{10, 10}});
    }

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
    const LPARAM away = MouseAt(free.x, free.y);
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

TEST_F(SkillTree, EachSlotKindHasItsTip) {
    constexpr std::uint32_t G = 0x8000, R = 0xff0000, Y = 0xffff00, W = 0xffffff, B = 0x00FF00,
                            D = 0xcd0000, M = 0x0DB0D4, N = 0xE36C0A;
    using Lines = std::vector<std::pair<std::string, std::uint32_t>>;
    struct Case {
        const char* pszWhat;
        std::function<void()> setUp;
        int nSlot; // a tree slot, or -1 / -2 for the fixed slots
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"not learned, learnable",
         [] {},
         32,
         {{"can learn", G}, {"Strike", Y}, {"Lv 1", W}, {"Hits.", W}, {"needs:", W}}},
        {"not learned, what lacks in its colours",
         [this] {
             Learned(5001, 2);
             g_objHero.SetLevel(40);
             g_objHero.SetMoney(1000);
         },
         26,
         {{"cannot learn", R},
          {"Storm", Y},
          {"Lv 1", W},
          {"needs:", W},
          {"hero Lv 30", M},
          {"money 500", M},
          {"skills first", W},
          {"Strike Lv2", M},
          {"Calm Lv1", N}}},
        {"raise",
         [this] { Learned(5001, 1); },
         32,
         {{"can raise", G},
          {"Strike", Y},
          {"Lv 1", W},
          {"Hits.", W},
          {"next:", W},
          {"Strike", Y},
          {"Lv 2", W},
          {"Hits twice.", W},
          {"needs:", W},
          {"hero Lv 5", M},
          {"money 100", N}}},
        {"top level",
         [this] { Learned(5001, 2); },
         32,
         {{"top", M}, {"Strike", Y}, {"Lv 2", W}, {"Hits twice.", W}}},
        {"fixed, with its progress",
         [] { g_objHero.GetMagicSet().AddMagic(700001, 1, 30); },
         -1,
         {{"Fortune", B},
          {"at Lv 1", W},
          {"rate 8.00%", W},
          {"effect:", W},
          {"F more gold", Y},
          {"raise by use", D},
          {"F where", D},
          {"how", W}}},
        {"fixed, not held: level 1",
         [] {},
         -2,
         {{"Insight", B},
          {"at Lv 1", W},
          {"rate 3.00%", W},
          {"effect:", W},
          {"I sees far", Y},
          {"raise by use", D},
          {"I where", D},
          {"how", W}}},
        {"fixed, top",
         [this] { Learned(700002, 1); },
         -2,
         {{"Insight max", B},
          {"at Lv 1", W},
          {"effect:", W},
          {"I sees far", Y},
          {"at top", D},
          {"how", W}}},
        {"fixed, a level without its record", [this] { Learned(700001, 3); }, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        g_objHero.GetMagicSet().Clear();
        g_objHero.SetLevel(12);
        g_objHero.SetMoney(0);
        c.setUp();
        if (Tree().IsWindowVisible())
            PressToolbar();
        PressToolbar();
        ASSERT_EQ(Tree().GetPage(), 1);
        CYvBaseWindow& slot = c.nSlot >= 0
                                  ? static_cast<CYvBaseWindow&>(Tree().GetSlot(c.nSlot))
                                  : static_cast<CYvBaseWindow&>(Tree().GetFixedSlot(-c.nSlot - 1));
        ASSERT_TRUE(slot.IsWindowVisible());
        EXPECT_EQ(TipOver(slot), c.lines);
    }
    // The tip hangs from the slot's bottom-left corner.
    g_objHero.GetMagicSet().Clear();
    Tree().Refresh();
    RECT rc{};
    Tree().GetSlot(32).GetWindowRect(rc);
    ASSERT_FALSE(TipOver(Tree().GetSlot(32)).empty());
    const auto drawn = Frame(plat::gfx::DrawKind::String);
    const auto first = std::find_if(drawn.begin(), drawn.end(), [](const plat::gfx::DrawCall& d) {
        return d.text == "can learn";
    });
    ASSERT_NE(first, drawn.end());
    EXPECT_GE(first->x1, rc.left);
    EXPECT_LT(first->x1, rc.left + 20);
    EXPECT_GE(first->y1, rc.bottom);
    EXPECT_LT(first->y1, rc.bottom + 20);
}

TEST_F(SkillTree, LevelDigitsShowWhatTheHeroHasOrMayLearn) {
    GivePictures();
    Learned(5001, 1);
    PressToolbar();
    // The digit pictures drawn: (name, x, y).
    auto digits = [&] {
        std::vector<std::tuple<std::string, int, int>> out;
        for (const auto& d : Frame(plat::gfx::DrawKind::Picture))
            if (d.text.rfind("ani/Control.Ani:Num_", 0) == 0)
                out.emplace_back(d.text.substr(20), d.x1, d.y1);
        return out;
    };
    RECT rcStrike{}, rcSkin{}, rcFortune{}, rcInsight{};
    Tree().GetFixedSlot(1).GetWindowRect(rcInsight);
    Tree().GetSlot(32).GetWindowRect(rcStrike);
    Tree().GetSlot(29).GetWindowRect(rcSkin);
    Tree().GetFixedSlot(0).GetWindowRect(rcFortune);
    // Strike learned at 1 of 2: green 1. Skin learnable, its next level not
    // on the page: the level below it, red. Storm locked: none. Fortune not
    // held: level 1, and Insight the same.
    using Digits = std::vector<std::tuple<std::string, int, int>>;
    EXPECT_EQ(digits(),
              (Digits{{"SkillLevSkillGreenNum_1:0", rcFortune.left + 50, rcFortune.bottom - 11},
                      {"SkillLevSkillGreenNum_1:0", rcInsight.left + 50, rcInsight.bottom - 11},
                      {"SkillLevSkilleRedNum_0:0", rcSkin.left + 50, rcSkin.bottom - 11},
                      {"SkillLevSkillGreenNum_1:0", rcStrike.left + 50, rcStrike.bottom - 11}}));
    // At its top level Strike turns red; a two-digit level draws two.
    Learned(5001, 2);
    Learned(700001, 3);
    Tree().Refresh();
    const Digits top = digits();
    EXPECT_NE(std::find(top.begin(), top.end(),
                        std::tuple<std::string, int, int>{
                            "SkillLevSkilleRedNum_2:0", rcStrike.left + 50, rcStrike.bottom - 11}),
              top.end());
    // Scrolled to the top, every slot leaves the band: no digits.
    for (int i = 0; i < 40; ++i)
        Tree().OnScroll(120);
    EXPECT_TRUE(digits().empty());
}

// The data set ships none of the tree's pictures: each slot is the tile of
// its skill, named and coloured by its frame (learned, learnable, locked),
// and each level digit is written in its picture's colour.
TEST_F(SkillTree, WithoutPicturesTheSlotsNameTheirSkillsAndTheDigitsAreWritten) {
    Learned(5001, 1);
    PressToolbar();
    RECT rcStrike{}, rcSkin{};
    Tree().GetSlot(32).GetWindowRect(rcStrike);
    Tree().GetSlot(29).GetWindowRect(rcSkin);
    std::map<std::string, std::string> tiles; // picture name -> label
    for (const auto& d : Frame(plat::gfx::DrawKind::Picture))
        if (!d.face.empty())
            tiles[d.text] = d.face;
    const std::map<std::string, std::string> named = {{"ani/Magic.Ani:5001:0", "Strike"},
                                                      {"ani/Magic.Ani:5002:0", "Skin"},
                                                      {"ani/Magic.Ani:5003:1", "Storm"}};
    for (const auto& [picture, name] : named) {
        SCOPED_TRACE(picture);
        ASSERT_EQ(tiles.count(picture), 1u);
        EXPECT_EQ(tiles[picture], name);
    }
    // Strike learned at 1 of 2: a green 1; Skin learnable: the level below
    // it, red, as its pictures would be.
    std::vector<std::tuple<std::string, int, int, std::uint32_t>> digits;
    for (const auto& d : Frame(plat::gfx::DrawKind::String))
        if (d.text.size() == 1 && d.text[0] >= '0' && d.text[0] <= '9')
            digits.emplace_back(d.text, d.x1, d.y1, d.colour & 0xFFFFFF);
    const auto has = [&](const std::string& digit, const RECT& rc, std::uint32_t colour) {
        return std::find(digits.begin(), digits.end(),
                         std::tuple(digit, static_cast<int>(rc.left + 50),
                                    static_cast<int>(rc.bottom - 11), colour)) != digits.end();
    };
    EXPECT_TRUE(has("1", rcStrike, 0x00FF00));
    EXPECT_TRUE(has("0", rcSkin, 0xFF0000));
}

TEST_F(SkillTree, TheTreePictureScrollsInsideItsAreaAndTheDecorationsMove) {
    GivePictures();
    PressToolbar();
    RECT rcDlg{};
    Tree().GetWindowRect(rcDlg);
    const int nAreaLeft = rcDlg.left + 20, nAreaTop = rcDlg.top + 60;
    auto pictures = [&](const std::string& name) {
        std::vector<plat::gfx::DrawCall> out;
        for (const auto& d : Frame(plat::gfx::DrawKind::Picture))
            if (d.text == "ani/Control.Ani:" + name + ":0")
                out.push_back(d);
        return out;
    };
    // At the bottom of the tree: the picture's last 400 rows in the area;
    // the background, then its strips above and below the area again.
    auto tree = pictures("Tree1");
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(std::tuple(tree[0].x1, tree[0].y1, tree[0].src.t, tree[0].src.b),
              std::tuple(nAreaLeft, nAreaTop, 300, 700));
    const auto back = pictures("Skill_SkillTreeBG");
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(std::tuple(back[1].y1, back[1].src.b), std::tuple(rcDlg.top, 60));
    EXPECT_EQ(std::tuple(back[2].y1, back[2].src.t), std::tuple(nAreaTop + 400, 460));
    // The cloud stands above the area there: not drawn, not moving. The
    // bird moves a pixel left every 31 ms it is drawn.
    EXPECT_TRUE(pictures("Cloud").empty());
    m_clock.Advance(31);
    pictures("Bird");
    EXPECT_EQ(Tree().GetDecorOffset(1).x, -1);
    m_clock.Advance(30);
    pictures("Bird");
    EXPECT_EQ(Tree().GetDecorOffset(1).x, -1);
    EXPECT_EQ(Tree().GetDecorOffset(0).x, 0);
    // Past the area's left edge it is cut, and once wholly out it comes
    // back at the right edge.
    for (int i = 0; i < 304; ++i) {
        m_clock.Advance(31);
        pictures("Bird");
    }
    ASSERT_EQ(Tree().GetDecorOffset(1).x, -305);
    const auto cut = pictures("Bird");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(std::tuple(cut[0].x1, cut[0].x2, cut[0].src.l), std::tuple(nAreaLeft, 5, 5));
    for (int i = 0; i < 6; ++i) {
        m_clock.Advance(31);
        pictures("Bird");
    }
    EXPECT_EQ(Tree().GetDecorOffset(1).x, 20);
    // At the top of the tree the cloud shows and drifts right; a page
    // change puts every decoration back.
    for (int i = 0; i < 40; ++i)
        Tree().OnScroll(120);
    EXPECT_EQ(pictures("Tree1").at(0).src.t, 0);
    ASSERT_EQ(pictures("Cloud").size(), 1u);
    m_clock.Advance(40);
    pictures("Cloud");
    EXPECT_EQ(Tree().GetDecorOffset(0).x, 1);
    ClickCtrl(*Tree().GetCtrl(SKILLTREE_IDC_PAGE2));
    ASSERT_EQ(Tree().GetPage(), 2);
    EXPECT_EQ(Tree().GetDecorOffset(0).x, 0);
    EXPECT_EQ(Tree().GetDecorOffset(1).x, 0);
}

TEST_F(SkillTree, WithoutItsBackgroundPictureTheTreeStandsOnAPanel) {
    PressToolbar();
    RECT rcDlg{};
    Tree().GetWindowRect(rcDlg);
    const auto blocks = Frame(plat::gfx::DrawKind::Block);
    const bool filled = std::any_of(blocks.begin(), blocks.end(), [&](const auto& b) {
        return std::tuple(b.x1, b.y1, b.x2, b.y2) ==
               std::tuple(rcDlg.left, rcDlg.top, rcDlg.right, rcDlg.bottom);
    });
    EXPECT_TRUE(filled) << "the world behind never shows through";
}

TEST_F(SkillTree, ABrokenTreePictureIsLoggedOnceAndTheTreeStillWorks) {
    testsupport::TraceCapture trace;
    m_cwd.Write("data/pictures/ani/Control.Ani/Tree1/0.png", "not a picture at all, truly");
    // Other runs may have moved the picture folder: this run's own.
    const std::string strFolder = plat::data::GetPictureFolder();
    plat::data::SetPictureFolder((m_cwd.Path() / "data" / "pictures").string());
    struct Restore {
        std::string strFolder;
        ~Restore() { plat::data::SetPictureFolder(strFolder); }
    } restore{strFolder};
    Learned(5001, 1);
    PressToolbar();
    for (int i = 0; i < 3; ++i)
        for (const auto& d : Frame(plat::gfx::DrawKind::Picture))
            EXPECT_EQ(d.text.find("Tree1"), std::string::npos);
    const std::string& text = trace.Text();
    const std::size_t at = text.find("refused picture");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("Tree1/0.png", at), std::string::npos) << text;
    EXPECT_EQ(text.find("refused picture", at + 1), std::string::npos) << "told once";
    // The slots still answer.
    ClickSlot(32);
    EXPECT_TRUE(Lines().IsWindowVisible());
}

} // namespace
