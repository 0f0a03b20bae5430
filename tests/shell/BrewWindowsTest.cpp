// Brewing as the player does it in the running main dialog: the brewing
// window's choose button opens the recipe list, the server's answers (from
// the test peer) fill it, a recipe is taken with OK, its rows are filled by
// drag or by grade, and brewing sends its request; the help buttons open the
// Phantling's brewing store; a recipe that lacks materials shows what is
// missing. Refusals are read on the chat's red lines.
#include "CommandRowFixtures.h"

#include "feature/BrewData.h"
#include "feature/Phantling.h"
#include "network/msg/MsgBrew.h"
#include "support/ListRecords.h"
#include "ui/items/DlgBrew.h"
#include "ui/items/DlgBrewSlots.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/items/DlgListSelect.h"
#include "ui/items/DlgMissingMaterial.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace brewwindows {

using namespace testshell;

constexpr OBJID kBrewer = 7301;
// Recipe 1 (key 3): a plum, a grain of any kind and water. Recipe 2 (key
// 4): two plums of grade 2 or better. Recipe 3 (key 9, group 2): mint.
constexpr std::uint32_t kPlumWine = 1200001;
constexpr std::uint32_t kTwoPlums = 1200002;
constexpr std::uint32_t kMintTea = 1200003;

class BrewWindows : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    BrewWindows() {
        RegisterMessageHandlers();
        for (std::uint32_t id = 201000; id <= 201016; ++id)
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id));
        GameDataSetQuery()->SetStr(201000, "group %u");
        GameDataSetQuery()->SetStr(201012, "skill %u");
        GameDataSetQuery()->SetStr(201016, "%s from %d");
        Recipe(0, kPlumWine, 1, 3, {4011000, 4012990, 4013000}, 50);
        Recipe(1, kTwoPlums, 1, 4, {4011002, 4011002}, 0);
        Recipe(2, kMintTea, 2, 9, {4014000}, 0);
        for (const auto& [kind, sub, name] :
             {std::tuple{11u, 0u, "Plum"}, std::tuple{12u, 99u, "Grain"},
              std::tuple{13u, 0u, "Water"}, std::tuple{14u, 0u, "Mint"}}) {
            CRoleRecord r(BREW_NAME_SIZE);
            r.PutText(0, name, BREW_NAME_SIZE);
            RoleDataExQuery()->SetRecord(ROLETABLE_BREW_MATERIAL_NAME, RoleKey(kind, sub), r);
        }
        auto p = std::make_unique<CPhantling>();
        p->m_id = kBrewer;
        p->m_nBaseScore = 3100; // 31 stars
        m_pBrewer = p.get();
        g_objHero.AddPhantling(std::move(p));
        Sent();
    }
    ~BrewWindows() override {
        for (unsigned id : {441u, 439u, 440u, 438u, 288u})
            Win(id).ShowDialog(0);
        m_pDlg->m_dragMgr.Reset();
        g_objHero.ClearItems();
        g_objHero.GetBrewData().Reset();
        g_objHero.GetBrewData().ClearKnownRecipes();
    }

    static void Recipe(int nIndex, std::uint32_t idProduct, std::uint32_t nGroup,
                       std::uint32_t nKey, std::initializer_list<std::uint32_t> materials,
                       std::uint32_t dwValue) {
        namespace L = BrewRecipeLayout;
        CRoleRecord r(L::SIZE);
        r.PutU32(L::PRODUCT, idProduct);
        r.PutText(L::NAME, "R" + std::to_string(idProduct), BREW_NAME_SIZE);
        r.PutU32(L::GROUP, nGroup);
        r.PutU32(L::KEY, nKey);
        std::size_t i = 0;
        for (std::uint32_t m : materials)
            r.PutU32(L::MATERIALS + 4 * i++, m);
        r.PutU32(L::VALUE, dwValue);
        RoleDataExQuery()->SetRecord(ROLETABLE_BREW_RECIPE, static_cast<std::uint64_t>(nIndex), r);
    }
    static std::uint32_t Bag(std::uint32_t idType) {
        const auto id = 9000 + static_cast<std::uint32_t>(g_objHero.GetItemAmount());
        EXPECT_TRUE(g_objHero.AddBagItem(std::make_unique<CItem>(id, idType)));
        return id;
    }

    CDlgBrew& Brew() { return Gi().m_CDlgBrew; }
    CDlgListSelect& List() { return Gi().m_CDlgListSelect; }
    CDlgMissingMaterial& Missing() { return Gi().m_CDlgMissingMaterial; }
    CDlgBrewSlots& Store() { return Gi().m_CDlgBrewSlots; }
    CDlgHeroBag& HeroBag() { return Gi().m_CDlgHeroBag; }

    static void Pump() { testshell::PumpAll(); }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    static void Press(UINT down, UINT up, POINT pt) { testshell::PressRelease(down, up, pt); }
    static void Click(CMyYvDialog& dlg, unsigned nCtrl, bool bRight = false) {
        ASSERT_NE(dlg.GetCtrl(nCtrl), nullptr) << nCtrl;
        Press(bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, bRight ? WM_RBUTTONUP : WM_LBUTTONUP,
              Centre(*dlg.GetCtrl(nCtrl)));
    }
    // The server answers a brewing record; its UI command runs.
    void Serve(const peer::Bytes& payload, std::uint32_t nCmd) {
        const unsigned nBefore = CmdCount(nCmd);
        ASSERT_TRUE(m_peer.SendRecord(_MSG_BREW, payload));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return CmdCount(nCmd) > nBefore;
        }));
        Pump();
    }
    unsigned CmdCount(std::uint32_t nCmd) {
        const unsigned id = nCmd == 1339 ? 441u : 439u;
        return Win(id).GetRefreshCount();
    }
    // The brewing window for the Phantling; its choose button asks the
    // server, which answers the store and the known recipes (masks bits 3,
    // 4 and 9).
    void OpenWithRecipes(const std::vector<std::string>& store = {}) {
        Brew().Open(kBrewer);
        Click(Brew(), BREW_IDC_CHOOSE);
        ASSERT_TRUE(List().IsWindowVisible());
        std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 1);
        EXPECT_EQ(sent[1].Get<std::uint16_t>(4), 2);
        EXPECT_EQ(sent[1].Get<std::uint32_t>(8), kBrewer);
        Serve(testsupport::BrewPayload(1, kBrewer, static_cast<std::uint16_t>(store.size()), 0,
                                       store),
              1337);
        Serve(
            testsupport::BrewPayload(2, kBrewer, 0, 0, {"536", "0", "0", "0", "0", "0", "0", "0"}),
            1338);
    }
    // The list row of the product (a child row), clicked.
    void ClickRecipe(std::uint32_t idProduct) {
        CMyYvNewsList& list = List().List();
        int row = 0;
        for (int node = 0; node < list.GetNodeCount(); ++node) {
            ++row;
            for (int child = 0; child < list.GetChildCount(node); ++child, ++row)
                if (static_cast<std::uint32_t>(list.GetChildData(node, child)) == idProduct) {
                    RECT rc{}, rcRow{};
                    list.GetWindowRect(rc);
                    ASSERT_TRUE(list.GetItemRect(row, rcRow));
                    Press(WM_LBUTTONDOWN, WM_LBUTTONUP,
                          POINT{rc.left + rcRow.left + 4, rc.top + rcRow.top + 2});
                    ASSERT_EQ(list.GetCurSel(), row);
                    return;
                }
        }
        FAIL() << "no row for " << idProduct;
    }
    // Takes a brewable recipe; the skill value its selection asked for is
    // left unanswered.
    void ChooseProduct(std::uint32_t idProduct) {
        ClickRecipe(idProduct);
        Click(List(), LISTSELECT_IDC_OK);
        Sent();
    }
    static std::string LastLine() { return AnswerRowsLastLine().first; }
    static std::vector<std::uint32_t> SlotGrades(const CDlgBrew& brew, int nRows) {
        std::vector<std::uint32_t> grades;
        for (int n = 1; n <= nRows; ++n)
            grades.push_back(brew.Slot(n).nGrade);
        return grades;
    }
    // Picks bag cell nIndex up and clicks the brewing row's icon.
    void DragOntoRow(int nIndex, int nRow) {
        HeroBag().RefreshItems();
        RECT rc{};
        HeroBag().ItemGrid().GetWindowRect(rc);
        const int w = HeroBag().ItemGrid().GetGridWidth();
        Press(WM_LBUTTONDOWN, 0,
              POINT{rc.left + (nIndex % 8) * w + w / 2, rc.top + (nIndex / 8) * w + w / 2});
        ASSERT_TRUE(m_pDlg->m_dragMgr.IsDragging());
        Click(Brew(), BREW_IDC_ICON1 + static_cast<unsigned>(nRow - 1));
        if (m_pDlg->m_dragMgr.IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        Pump();
    }

    CPhantling* m_pBrewer = nullptr;
};

TEST_F(BrewWindows, TheListGroupsKnownRecipesAndHandsABrewableOneOver) {
    // Everything recipe 1 asks is in the bag; recipe 2 lacks its second plum.
    Bag(4011000);
    Bag(4012050);
    Bag(4013001);
    OpenWithRecipes();
    CMyYvNewsList& list = List().List();
    ASSERT_EQ(list.GetNodeCount(), 2);
    EXPECT_STREQ(list.GetText(0, -1), "group 1");
    EXPECT_EQ(list.GetChildCount(0), 2);
    EXPECT_STREQ(list.GetText(1, -1), "group 2");
    // Keys 3 and 4 only: group 2 gets no node.
    Serve(testsupport::BrewPayload(2, kBrewer, 0, 0, {"24", "0", "0", "0", "0", "0", "0", "0"}),
          1338);
    ASSERT_EQ(list.GetNodeCount(), 1);
    EXPECT_EQ(list.GetChildCount(0), 2);

    // The recipe short of a plum shows what is missing; a brewable one its
    // product and the skill value the server answers.
    ClickRecipe(kTwoPlums);
    ASSERT_TRUE(Missing().IsWindowVisible());
    EXPECT_EQ(Missing().GetMode(), 0u);
    EXPECT_EQ(Missing().Lines().GetWindowText(), "Plum from 3\nPlum from 3\n");
    Click(List(), LISTSELECT_IDC_OK);
    EXPECT_TRUE(List().IsWindowVisible());
    EXPECT_EQ(Brew().GetProduct(), 0u);
    ClickRecipe(kPlumWine);
    EXPECT_EQ(Missing().GetMode(), 1u);
    EXPECT_EQ(Missing().SkillText().GetWindowText(), "skill 0");
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 3);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 3u); // the recipe's key
    peer::Bytes skill = testsupport::BrewPayload(3, 3, 0, 0, {});
    peer::Put<std::uint32_t>(skill, 8, 77);
    Serve(skill, 1339);
    EXPECT_EQ(Missing().SkillText().GetWindowText(), "skill 77");

    Click(List(), LISTSELECT_IDC_OK);
    EXPECT_FALSE(List().IsWindowVisible());
    EXPECT_FALSE(Missing().IsWindowVisible());
    EXPECT_EQ(Brew().GetProduct(), kPlumWine);
    EXPECT_EQ(Brew().ProductPicture(), "Item1200001");
    EXPECT_EQ(Brew().NameText(2).GetWindowText(), "Grain");
    EXPECT_TRUE(Brew().HelpButton(3).IsWindowVisible());
    EXPECT_FALSE(Brew().HelpButton(4).IsWindowVisible());

    // The choose button opens the list again and asks; a second press
    // closes it and asks nothing.
    Sent();
    Click(Brew(), BREW_IDC_CHOOSE);
    EXPECT_TRUE(List().IsWindowVisible());
    EXPECT_EQ(Sent().size(), 2u);
    Click(Brew(), BREW_IDC_CHOOSE);
    EXPECT_FALSE(List().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BrewWindows, BrewingChecksEveryRowBeforeTheValueThenSends) {
    const std::uint32_t plum = Bag(4011000);
    const std::uint32_t grain = Bag(4012050);
    const std::uint32_t water = Bag(4013001);
    OpenWithRecipes();
    ChooseProduct(kPlumWine);
    ASSERT_EQ(Brew().GetProduct(), kPlumWine);
    Click(Brew(), BREW_IDC_LOWEST);
    ASSERT_EQ(Brew().Slot(2).idItem, grain);
    EXPECT_EQ(Brew().IconPicture(2), "Item4012050");

    // The second row taken out by a right release: 201006 and no request,
    // though the Phantling's value (0) is below the recipe's 50 as well.
    Click(Brew(), BREW_IDC_ICON1 + 1, true);
    EXPECT_TRUE(Brew().IsWindowVisible());
    EXPECT_EQ(Brew().Slot(2).dwCode, 0u);
    Click(Brew(), BREW_IDC_START);
    EXPECT_EQ(LastLine(), "text 201006");
    EXPECT_TRUE(Sent().empty());

    Click(Brew(), BREW_IDC_LOWEST);
    Click(Brew(), BREW_IDC_START);
    EXPECT_EQ(LastLine(), "text 201007");
    EXPECT_TRUE(Sent().empty());

    m_pBrewer->m_dwBrewValue = 50;
    Click(Brew(), BREW_IDC_START);
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 4);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kBrewer);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kPlumWine);
    const std::string want =
        std::to_string(plum) + " 0" + std::to_string(grain) + " 0" + std::to_string(water) + " 0";
    std::string got;
    for (std::size_t i = 17; i < sent[0].bytes.size(); ++i)
        if (sent[0].bytes[i] >= ' ')
            got += static_cast<char>(sent[0].bytes[i]);
    EXPECT_EQ(got, want);
    EXPECT_EQ(sent[0].size, 19 + 1 + 3 * 7);

    // Hiding forgets the Phantling, the product and the rows.
    Click(Brew(), BREW_IDC_CLOSE);
    EXPECT_EQ(Brew().GetPhantling(), 0u);
    EXPECT_EQ(Brew().GetProduct(), 0u);
    EXPECT_EQ(Brew().Slot(1).dwCode, 0u);
}

TEST_F(BrewWindows, FillingTakesTheBestOrTheLowestGradesAndWarns) {
    struct Case {
        std::vector<std::uint32_t> bag;
        unsigned nButton;
        std::vector<std::uint32_t> grades; // of rows 1 and 2
        std::string line;                  // the last red line ("" none)
    };
    const Case cases[] = {
        {{4011002, 4011005, 4011003}, BREW_IDC_BEST, {5, 3}, ""},
        {{4011002, 4011005, 4011003}, BREW_IDC_LOWEST, {2, 3}, ""},
        {{4011006, 4011003}, BREW_IDC_BEST, {6, 3}, "text 201013"},
        {{4011006}, BREW_IDC_BEST, {6, 0}, "text 201014"},
    };
    // The two-plum recipe must be brewable to be chosen.
    Bag(4011002);
    Bag(4011002);
    OpenWithRecipes();
    ChooseProduct(kTwoPlums);
    ASSERT_EQ(Brew().GetProduct(), kTwoPlums);
    for (const Case& c : cases) {
        g_objHero.ClearItems();
        for (std::uint32_t t : c.bag)
            Bag(t);
        g_objChatMsgList.Clear();
        for (int n = 1; n <= 2; ++n)
            Click(Brew(), BREW_IDC_ICON1 + static_cast<unsigned>(n - 1), true);
        Click(Brew(), c.nButton);
        EXPECT_EQ(SlotGrades(Brew(), 2), c.grades) << c.bag.size() << " " << c.nButton;
        EXPECT_EQ(LastLine(), c.line) << c.bag.size() << " " << c.nButton;
    }
}

TEST_F(BrewWindows, DroppedMaterialsMustFitAndComeOnce) {
    Bag(4011002);
    Bag(4011004);
    Bag(4013000);
    OpenWithRecipes();
    ChooseProduct(kTwoPlums);
    HeroBag().ShowDialog(5);
    DragOntoRow(1, 1);
    EXPECT_EQ(Brew().Slot(1).dwCode, 4011004u);
    EXPECT_EQ(Brew().IconPicture(1), "Item4011004");
    // The same item on the second row: 201015, both rows as they were.
    DragOntoRow(1, 2);
    EXPECT_EQ(LastLine(), "text 201015");
    EXPECT_EQ(Brew().Slot(2).dwCode, 0u);
    EXPECT_EQ(Brew().Slot(1).idItem, 9001u);
    // Water is no plum.
    DragOntoRow(2, 2);
    EXPECT_EQ(LastLine(), "text 201004");
    EXPECT_EQ(Brew().Slot(2).dwCode, 0u);
    DragOntoRow(0, 2);
    EXPECT_EQ(Brew().Slot(2).idItem, 9000u);
}

TEST_F(BrewWindows, TheStoreOpensByStarsAndItsMaterialsFillRows) {
    Bag(4011002);
    Bag(4011002);
    OpenWithRecipes();
    ChooseProduct(kTwoPlums);
    // Help with the store hidden: the bag and the store show, the store asks.
    Click(Brew(), BREW_IDC_HELP1);
    EXPECT_TRUE(HeroBag().IsWindowVisible());
    ASSERT_TRUE(Store().IsWindowVisible());
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 1);

    // 31 stars: 26 material and 12 product cells.
    Serve(testsupport::BrewPayload(1, kBrewer, 2, 1, {"4011107", "4013000", "1200001"}), 1337);
    CMyYvItemGrid& materials = Store().MaterialGrid();
    CMyYvItemGrid& products = Store().ProductGrid();
    EXPECT_EQ(materials.GetIdAt(0), 4011107);
    EXPECT_EQ(products.GetIdAt(0), 1200001);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(materials.GetGridEnable(POINT{i % 10, i / 10}), i < 26) << i;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(products.GetGridEnable(POINT{i % 10, i / 10}), i < 12) << i;

    // Both shown: help marks the fitting cells of the bag and the store.
    HeroBag().RefreshItems();
    Click(Brew(), BREW_IDC_HELP1);
    EXPECT_TRUE(materials.TestGridEffect(POINT{0, 0}, "Stuff"));
    EXPECT_FALSE(materials.TestGridEffect(POINT{1, 0}, "Stuff"));
    EXPECT_TRUE(HeroBag().ItemGrid().TestGridEffect(POINT{0, 0}, "Stuff"));

    // A store material dragged onto a row: {0, code, grade, store}.
    RECT rc{};
    materials.GetWindowRect(rc);
    const int w = materials.GetGridWidth();
    Press(WM_LBUTTONDOWN, 0, POINT{rc.left + w / 2, rc.top + w / 2});
    ASSERT_TRUE(m_pDlg->m_dragMgr.IsDragging());
    Click(Brew(), BREW_IDC_ICON1 + 1);
    EXPECT_EQ(Brew().Slot(2).dwCode, 4011107u);
    EXPECT_EQ(Brew().Slot(2).nSource, 1u);
    EXPECT_EQ(Brew().Slot(2).idItem, 0u);

    // Hiding the store takes its marks away.
    Click(Store(), BREWSLOTS_IDC_CLOSE);
    EXPECT_FALSE(materials.TestGridEffect(POINT{0, 0}, "Stuff"));
    EXPECT_EQ(Store().GetPhantling(), 0u);
}

} // namespace brewwindows
