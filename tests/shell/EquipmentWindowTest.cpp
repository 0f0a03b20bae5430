// The equipment window in the running main dialog: opened from the toolbar,
// bag items worn by dragging them onto its slots, worn items taken off by
// the slot's secondary click, the treasure sub-slots' rules and the repair
// of worn items, checked on the test peer and the chat's red lines.
#include "CommandRowFixtures.h"

#include "gfx/GfxRecorder.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgAttribUpdate.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgTypes.h"
#include "support/PlaceholderTexts.h"
#include "ui/base/DragManager.h"
#include "ui/items/DlgEquipment.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/main/DlgBattlePowerTip.h"
#include "ui/phantling/DlgResetConfirm.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace equipwin {

using namespace testshell;

// The type position follows the id's digits (GetItemPosition): the kind
// digit 1 with sub-kind 11 or 18, kind 2, kind 5, kind 9 and kind 10.
constexpr std::uint32_t kHat = 110000;      // type position 1
constexpr std::uint32_t kShoes = 180000;    // type position 8
constexpr std::uint32_t kCoat = 200000;     // type position 9
constexpr std::uint32_t kBlade = 500000;    // type position 4
constexpr std::uint32_t kTreasure = 900000; // type position 7
constexpr std::uint32_t kPotion = 1000010;  // type position 10

class EquipmentWindow : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    EquipmentWindow() {
        for (auto [type, pos] : {std::pair{kHat, 1},
                                 {kShoes, 8},
                                 {kCoat, 9},
                                 {kBlade, 4},
                                 {kTreasure, 7},
                                 {kPotion, 10}}) {
            CRoleRecord r(80);
            r.PutText(ItemTypeLayout::NAME, "Thing", ItemTypeLayout::NAME_SIZE);
            r.PutU8(ItemTypeLayout::POSITION, static_cast<std::uint8_t>(pos));
            RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, type, r);
        }
        testsupport::PlaceholderTexts({201284u, 201354u, 160314u, 160315u, 200785u});
        g_objHero.SetLevel(30);
        g_objHero.SetActiveWeaponPos(4);
        ItemRequests();
    }
    ~EquipmentWindow() override {
        Equipment().ShowDialog(0);
        Bag().ShowDialog(0);
        m_pDlg->m_dragMgr.Reset();
        m_pDlg->SetRepairMode(false, 0);
        for (int i = 0; i < 4; ++i)
            g_objHero.SetSubSlotItem(i, nullptr);
        g_objHero.SetActiveWeaponPos(0);
    }
    CDlgEquipment& Equipment() { return Gi().m_CDlgEquipment; }
    CDlgHeroBag& Bag() { return Gi().m_CDlgHeroBag; }
    // A bag item of the type (ids from 9000 in bag order), worn-ready.
    static std::unique_ptr<CItem> Make(std::uint32_t id, std::uint32_t type, int flags = 0) {
        auto p = std::make_unique<CItem>();
        EXPECT_TRUE(p->Create(id, type));
        p->m_usDurability = 10;
        p->m_usMaxDurability = 10;
        p->SetStateFlags(static_cast<std::uint8_t>(flags));
        return p;
    }
    static void AddToBag(std::uint32_t type, int flags = 0) {
        g_objHero.AddBagItem(
            Make(9000 + static_cast<std::uint32_t>(g_objHero.GetItemAmount()), type, flags));
    }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    POINT BagCell(int nIndex) { return testshell::BagCellCentre(Bag().ItemGrid(), nIndex); }
    void Press(UINT down, UINT up, POINT pt) { testshell::PressRelease(down, up, pt); }
    // Drags bag cell nIndex onto the control: a press on the cell, a click
    // on the control.
    void DragOnto(int nIndex, const CYvBaseWindow& target) {
        Bag().RefreshItems();
        Press(WM_LBUTTONDOWN, 0, BagCell(nIndex));
        ASSERT_TRUE(m_pDlg->m_dragMgr.IsDragging());
        Press(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(target));
    }
    void Open() {
        Bag().ShowDialog(5);
        Equipment().ShowDialog(5);
    }
    static std::string LastText() { return AnswerRowsLastLine().first; }
    // A refused drop leaves the item on the cursor: the player's secondary
    // click ends the drag.
    void EndDrag() {
        m_pDlg->DropOnTarget(DROP_END_DRAG);
        while (plat::window::PumpMessages() > 0) {
        }
    }
    // The item requests sent (the window also asks the server for the qi
    // values of worn items).
    std::vector<peer::Record> ItemRequests() {
        std::vector<peer::Record> out;
        for (peer::Record& r : Sent())
            if (r.type == 1009)
                out.push_back(std::move(r));
        return out;
    }
};

TEST_F(EquipmentWindow, TheToolbarButtonOpensItAndItDraws) {
    CMyYvDialog& toolbar = Gi();
    ASSERT_NE(toolbar.GetCtrl(1509), nullptr);
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(*toolbar.GetCtrl(1509)));
    EXPECT_TRUE(Equipment().IsWindowVisible());
    EXPECT_NE(Equipment().Show(), 0);
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(*toolbar.GetCtrl(1509)));
    EXPECT_FALSE(Equipment().IsWindowVisible());
}

TEST_F(EquipmentWindow, ABagItemDraggedOntoASlotIsWornAtThatSlotsPosition) {
    struct SlotCase {
        const char* what;
        std::uint32_t type;
        int slot;     // index into the window's slots
        int position; // -1: nothing is sent
    };
    // Slots: 0 head, 1 accessory, 2 clothes, 3 weapon, 4 belt, 5 shoes, 6 coat.
    for (const SlotCase& c : {
             SlotCase{"coat on the coat slot", kCoat, 6, 8},
             SlotCase{"shoes on the shoes slot", kShoes, 5, 7},
             SlotCase{"hat on the head slot", kHat, 0, 1},
             SlotCase{"blade on the weapon slot", kBlade, 3, 4},
             SlotCase{"hat on the weapon slot", kHat, 3, -1},
             SlotCase{"coat on the shoes slot", kCoat, 5, -1},
         }) {
        SCOPED_TRACE(c.what);
        AddToBag(c.type);
        Open();
        DragOnto(0, Equipment().Slot(c.slot));
        const auto sent = ItemRequests();
        if (c.position < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, 1009);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_EQUIP);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9000u);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), static_cast<std::uint32_t>(c.position));
        }
        EndDrag();
        g_objHero.TakeBagItem(9000);
    }
}

// A person's drag: the button pressed on the bag cell, held while the
// pointer travels to the slot, let go there; the mouse messages come
// through the main window's queue as the screen gives them. The blade is
// worn and nothing stays on the pointer.
TEST_F(EquipmentWindow, PressMoveAndReleaseOnTheSlotWearsTheItem) {
    AddToBag(kBlade);
    Open();
    Bag().RefreshItems();
    const HWND hWnd = m_pDlg->GetSafeHwnd();
    const auto post = [hWnd](UINT msg, POINT pt, WPARAM keys) {
        PostMessageA(hWnd, msg, keys, MAKELPARAM(pt.x, pt.y));
        while (plat::window::PumpMessages() > 0) {
        }
    };
    constexpr WPARAM kLeftHeld = 0x0001;
    const POINT from = BagCell(0);
    const POINT to = Centre(Equipment().Slot(3));
    post(WM_MOUSEMOVE, from, 0);
    post(WM_LBUTTONDOWN, from, kLeftHeld);
    for (int step = 1; step <= 4; ++step)
        post(WM_MOUSEMOVE,
             POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4},
             kLeftHeld);
    post(WM_LBUTTONUP, to, 0);
    const auto sent = ItemRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_EQUIP);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 4u);
    EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging());
    g_objHero.TakeBagItem(9000);
}

TEST_F(EquipmentWindow, TheSecondaryClickTakesAWornItemOffAndKeepsTheWindow) {
    g_objHero.SetEquipment(8, Make(7001, kCoat));
    Open();
    ASSERT_TRUE(Equipment().Slot(6).HasPicture());
    Press(WM_RBUTTONDOWN, WM_RBUTTONUP, Centre(Equipment().Slot(6)));
    const auto sent = ItemRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_UNEQUIP);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 7001u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 8u);
    EXPECT_TRUE(Equipment().IsWindowVisible());
    g_objHero.TakeEquipment(8);
}

TEST_F(EquipmentWindow, TreasuresWaitForLevelTwentyAndRoomInTheBag) {
    // Level 19: every sub-slot shows the disabled picture; a drop is refused.
    g_objHero.SetLevel(19);
    AddToBag(kTreasure, 0b0001);
    Open();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Equipment().TreasureSlot(i).GetBackGroundAni(), "Artifact_Disabled") << i;
    DragOnto(0, Equipment().TreasureSlot(0));
    EXPECT_EQ(LastText(), "text 201284");
    EXPECT_TRUE(ItemRequests().empty());
    EndDrag();

    // Level 20, 40 bag items, two treasures worn in sub-slots 1 and 2: a
    // two-sub-slot treasure finds no room, a one-sub-slot one does.
    g_objHero.SetLevel(20);
    g_objChatMsgList.Clear();
    g_objHero.TakeBagItem(9000);
    AddToBag(kTreasure, 0b0110);
    AddToBag(kTreasure, 0b0001);
    while (g_objHero.GetItemAmount() < 40)
        AddToBag(kPotion);
    g_objHero.SetSubSlotItem(1, Make(7101, kTreasure, 0b0010));
    g_objHero.SetSubSlotItem(2, Make(7102, kTreasure, 0b0100));
    Equipment().Refresh();
    EXPECT_EQ(Equipment().TreasureSlot(0).GetBackGroundAni(), "");
    DragOnto(0, Equipment().TreasureSlot(1));
    EXPECT_EQ(LastText(), "text 201354");
    EXPECT_TRUE(ItemRequests().empty());
    EndDrag();
    g_objChatMsgList.Clear();
    DragOnto(1, Equipment().TreasureSlot(0));
    EXPECT_EQ(LastText(), "");
    const auto sent = ItemRequests();
    ASSERT_EQ(sent.size(), 1u) << "a full bag takes nothing off first";
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_EQUIP);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 9u);
}

TEST_F(EquipmentWindow, ATreasureTakesOffThoseInItsWayWhenTheBagHasRoom) {
    // Sub-slots 1 and 2 hold one treasure; a new one for both replaces it
    // with a single take-off.
    g_objHero.SetSubSlotItems(0b0110, Make(7200, kTreasure, 0b0110));
    AddToBag(kTreasure, 0b0110);
    Open();
    DragOnto(0, Equipment().TreasureSlot(2));
    const auto sent = ItemRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_UNEQUIP);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 7200u);
    EXPECT_EQ(sent[1].Get<std::uint16_t>(24), ITEMACT_EQUIP);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(4), 9000u);
}

TEST_F(EquipmentWindow, RepairCostsAreSixtyFourBitAndOnlyDamageIsRepaired) {
    CItem dear(1, kCoat);
    dear.m_dwPrice = 4000000000u;
    dear.m_usMaxDurability = 60000;
    dear.m_usDurability = 1;
    EXPECT_EQ(CDlgEquipment::RepairCost(dear), 3999933333u);
    dear.m_usDurability = 60000;
    EXPECT_EQ(CDlgEquipment::RepairCost(dear), 0u);

    // In repair mode without the NPC in view the mode ends.
    auto coat = Make(7001, kCoat);
    coat->m_usDurability = 5;
    g_objHero.SetEquipment(8, std::move(coat));
    Open();
    m_pDlg->SetRepairMode(true, 424242);
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(Equipment().Slot(6)));
    EXPECT_EQ(LastText(), "text 160314");
    EXPECT_FALSE(m_pDlg->IsRepairMode());
    EXPECT_TRUE(ItemRequests().empty());
    g_objHero.TakeEquipment(8);
}

TEST_F(EquipmentWindow, QiRanksFollowTheQiValue) {
    for (auto [qi, rank] : {std::pair{0u, 0},
                            {1u, 1},
                            {2u, 2},
                            {5u, 2},
                            {6u, 3},
                            {20u, 3},
                            {21u, 4},
                            {100u, 4},
                            {101u, 5},
                            {120u, 5},
                            {121u, 0}})
        EXPECT_EQ(CDlgEquipment::QiRank(qi), rank) << qi;
}

TEST_F(EquipmentWindow, ItsButtonsShowAndHideTheirWindows) {
    Open();
    EXPECT_FALSE(Equipment().GetCtrl(EQUIP_IDC_VIP)->IsWindowVisible());
    for (auto [nButton, nWindow] : {std::pair{EQUIP_IDC_INFO, 289u},
                                    {EQUIP_IDC_SKILLS, 456u},
                                    {EQUIP_IDC_WEAPON_SKILL, 485u},
                                    {EQUIP_IDC_POWER, 463u}}) {
        SCOPED_TRACE(nButton);
        CMyYvDialog& window = *Gi().GetWindow(nWindow);
        window.ShowDialog(0);
        Press(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(*Equipment().GetCtrl(nButton)));
        EXPECT_TRUE(window.IsWindowVisible());
        // The window opened may cover the button: the second press goes
        // through the dialog.
        Equipment().SendMessageA(WM_COMMAND, MAKEWPARAM(nButton, 0), 0);
        EXPECT_FALSE(window.IsWindowVisible());
    }
}

TEST_F(EquipmentWindow, TheTipButtonOpensTheLevelTipAndClosesIt) {
    GameDataSetQuery()->SetStr(201530, "Level");
    GameDataSetQuery()->SetStr(201410, "Each level\\nadds power");
    GameDataSetQuery()->SetStr(201532, "Quality");
    Open();
    CDlgBattlePowerTip& tip = Gi().m_CDlgBattlePowerTip;
    CMyYvDialog& other = *Gi().GetWindow(464);
    CMyYvDialog& detail = *Gi().GetWindow(466);
    other.ShowDialog(5);
    detail.ShowDialog(5);
    const POINT button = Centre(*Equipment().GetCtrl(EQUIP_IDC_POWER_TIP));
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, button);
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetKind(), 1);
    EXPECT_EQ(tip.TitleText().GetWindowText(), "Level");
    EXPECT_EQ(tip.BodyText().GetWindowText(), "Each level\nadds power");
    // The windows it would share the place with give way.
    EXPECT_FALSE(other.IsWindowVisible());
    EXPECT_FALSE(detail.IsWindowVisible());
    Equipment().SendMessageA(WM_COMMAND, MAKEWPARAM(EQUIP_IDC_POWER_TIP, 0), 0);
    EXPECT_FALSE(tip.IsWindowVisible());

    // Another kind shown: the button switches it to the level tip.
    tip.Open(3);
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.TitleText().GetWindowText(), "Quality");
    Equipment().SendMessageA(WM_COMMAND, MAKEWPARAM(EQUIP_IDC_POWER_TIP, 0), 0);
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetKind(), 1);
    for (int nKind : {0, 21, -1}) {
        tip.Open(nKind);
        EXPECT_EQ(tip.GetKind(), 1) << nKind;
    }
    // Its own close forgets the kind.
    tip.SendMessageA(WM_COMMAND, MAKEWPARAM(POWERTIP_IDC_CLOSE, 0), 0);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetKind(), 0);
}

TEST_F(EquipmentWindow, DigitsAndTipsFollowTheHeroAndTheTipDrawsOnHover) {
    testsupport::PlaceholderTexts({201212u, 201219u, 201220u, 201221u, 201222u});
    g_objHero.SetLevel(37);
    Open();
    std::vector<std::string> level;
    for (const auto& pic : Equipment().LevelDigits().GetPictureText().GetPictures())
        level.push_back(pic.strAniName);
    EXPECT_EQ(level, (std::vector<std::string>{"Equip_GradeNum3", "Equip_GradeNum7"}));
    std::string power;
    for (const auto& pic : Equipment().PowerDigits().GetPictureText().GetPictures()) {
        ASSERT_EQ(pic.strAniName.size(), std::strlen("Equip_Num0L"));
        power += pic.strAniName[9];
    }
    EXPECT_EQ(power, std::to_string(static_cast<unsigned>(g_objHero.CalcBattlePower())));

    CYvCtrl& powerButton = *Equipment().GetCtrl(EQUIP_IDC_POWER);
    EXPECT_EQ(powerButton.GetTip(), "text 201219");
    EXPECT_EQ(powerButton.GetTipColor(), 0x00FFFFFFu);
    EXPECT_EQ(Equipment().GetCtrl(EQUIP_IDC_INFO)->GetTip(), "text 201221");
    EXPECT_EQ(Equipment().Slot(6).GetTip(), "text 201212");
    EXPECT_EQ(Equipment().Slot(6).GetTipColor(), 0xFFFFFFFFu);

    // The mouse resting on the button: the frame draws its tip over the
    // windows.
    Press(WM_MOUSEMOVE, 0, Centre(powerButton));
    plat::gfx::Reset();
    m_pDlg->DrawWindows();
    const auto strings = plat::gfx::Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), "text 201219"), strings.end());
}

// An empty slot says what it takes: the mouse resting on it draws the
// slot's name, as a worn item's slot draws the item's tip.
TEST_F(EquipmentWindow, AnEmptySlotNamesWhatItTakesOnHover) {
    testsupport::PlaceholderTexts({201212u, 201213u, 201285u});
    Open();
    const struct {
        CYvCtrl* slot;
        const char* tip;
    } cases[] = {{&Equipment().Slot(0), "text 201213"},
                 {&Equipment().Slot(6), "text 201212"},
                 {&Equipment().TreasureSlot(0), "text 201285"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        ASSERT_NE(c.slot, nullptr);
        Press(WM_MOUSEMOVE, 0, Centre(*c.slot));
        plat::gfx::Reset();
        m_pDlg->DrawWindows();
        const auto strings = plat::gfx::Strings();
        EXPECT_NE(std::find(strings.begin(), strings.end(), c.tip), strings.end());
    }
}

// The luck line shows the hero's luck (attribute 8 of the attribute
// update), not the lucky time.
TEST_F(EquipmentWindow, TheLuckLineShowsTheHerosLuck) {
    RegisterMessageHandlers();
    g_objHero.SetLuckyTime(0x00050009);
    peer::Bytes rec(sizeof(SMsgAttribUpdateHead) - 4 + 16, 0);
    peer::Put<std::uint32_t>(rec, 0, kAnswerRowsHero);
    peer::Put<std::uint32_t>(rec, 4, static_cast<std::uint32_t>(ATTRIBUPDATE_ROLE));
    rec[8] = 1;
    rec[sizeof(SMsgAttribUpdateHead) - 4] = 8;
    peer::Put<std::uint64_t>(rec, sizeof(SMsgAttribUpdateHead) - 4 + 8, 23);
    testshell::ServeRecord(m_peer, _MSG_ATTRIBUPDATE, rec,
                           [] { return g_objHero.GetCodeValue(8) == 23; });
    Open();
    EXPECT_EQ(Equipment().GetCtrl(EQUIP_IDC_LUCK)->GetWindowText(), "23");
    g_objHero.SetLuckyTime(0);
}

// The weapon sets' buttons mark the active set, the proficiency button
// stays lit while its window is open, and otherwise each shows frame 1
// while pressed and 3 while the mouse rests on it; the frame is the one the
// drawing used.
TEST_F(EquipmentWindow, TheSetAndProficiencyButtonsKeepTheFramesTheWindowChooses) {
    Open();
    CMyYvDialog& mastery = *Gi().GetWindow(485);
    const CEquipFrameButton& set1 = Equipment().FrameButton(0);
    const CEquipFrameButton& set2 = Equipment().FrameButton(1);
    const CEquipFrameButton& arms = Equipment().FrameButton(2);
    auto frames = [&] {
        Equipment().Show();
        return std::vector<int>{set1.GetFrame(), set2.GetFrame(), arms.GetFrame()};
    };
    Press(WM_MOUSEMOVE, 0, POINT{1, 1});
    struct Case {
        const char* what;
        int nActive;
        bool bMastery;
        const CYvBaseWindow* pHover;
        std::vector<int> frames;
    };
    for (const Case& c : {
             Case{"set 1 active", 4, false, nullptr, {1, 0, 0}},
             Case{"set 2 active", 5, false, nullptr, {0, 1, 0}},
             Case{"no set active", 0, false, nullptr, {0, 0, 0}},
             Case{"the mouse on 2", 4, false, &set2, {1, 3, 0}},
             Case{"the mouse on the active 1", 4, false, &set1, {1, 0, 0}},
             Case{"the proficiency window open", 4, true, nullptr, {1, 0, 1}},
             Case{"the mouse on the proficiency button", 4, false, &arms, {1, 0, 3}},
         }) {
        SCOPED_TRACE(c.what);
        g_objHero.SetActiveWeaponPos(c.nActive);
        mastery.ShowDialog(c.bMastery ? 5 : 0);
        Equipment().BringWindowToTop();
        Press(WM_MOUSEMOVE, 0, c.pHover != nullptr ? Centre(*c.pHover) : POINT{1, 1});
        EXPECT_EQ(frames(), c.frames);
    }
    mastery.ShowDialog(0);
    // Held down, the button shows frame 1 until let go.
    g_objHero.SetActiveWeaponPos(4);
    Press(WM_LBUTTONDOWN, 0, Centre(set2));
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 0}));
    Press(WM_LBUTTONUP, 0, Centre(set2));
    EXPECT_EQ(frames()[1], 3);
    // Without a picture the marked set's face differs from the other's.
    Press(WM_MOUSEMOVE, 0, POINT{1, 1});
    plat::gfx::Reset();
    Equipment().Show();
    auto faceOf = [](const CYvBaseWindow& button) {
        RECT rc{};
        button.GetWindowRect(rc);
        std::uint32_t colour = 0;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Block))
            if (call.x1 == rc.left && call.y1 == rc.top)
                colour = call.colour;
        return colour;
    };
    EXPECT_NE(faceOf(set1), 0u);
    EXPECT_NE(faceOf(set1), faceOf(set2));
}

// The element line names the hero's element (its code / 10000, 1-5) and
// its tip says it; another code leaves the line as it was.
TEST_F(EquipmentWindow, TheElementLineNamesTheHerosElement) {
    GameDataSetQuery()->SetStr(250003, "Water");
    GameDataSetQuery()->SetStr(250004, "Earth");
    GameDataSetQuery()->SetStr(251410, "Element: %s");
    GameDataSetQuery()->SetStr(251411, "Your element is %s.");
    CYvCtrl& line = *Equipment().GetCtrl(EQUIP_IDC_ELEMENT);
    for (auto [dwCode, pszLine] : {std::pair{40012u, "Element: Water"},
                                   {0u, "Element: Water"},
                                   {60000u, "Element: Water"},
                                   {50000u, "Element: Earth"}}) {
        SCOPED_TRACE(dwCode);
        g_objHero.SetFiveElementValue(dwCode);
        Equipment().ShowDialog(0);
        Open();
        EXPECT_EQ(line.GetWindowText(), pszLine);
        EXPECT_EQ(line.GetTip(), std::string("Your element is ") + (pszLine + 9) + ".");
        EXPECT_EQ(line.GetTipColor(), 0xFFFFFFFFu);
    }
    g_objHero.SetFiveElementValue(0);
}

// The hero's preview stands at the middle of its area, three quarters down,
// moved and zoomed by the look's preview record.
TEST_F(EquipmentWindow, ThePreviewStandsByTheLooksOffsetAndZoom) {
    Open();
    RECT rc{};
    Equipment().GetCtrl(EQUIP_IDC_MODEL)->GetWindowRect(rc);
    const POINT foot{(rc.left + rc.right) / 2, rc.top + (rc.bottom - rc.top) * 3 / 4};
    struct Case {
        bool bRecord;
        int dx, dy, zoom;
        int nZoomShown;
    };
    for (const Case& c :
         {Case{false, 0, 0, 0, 100}, Case{true, 12, -30, 150, 150}, Case{true, -7, 5, 0, 100}}) {
        SCOPED_TRACE(c.dx);
        RoleDataQuery()->ClearTable(ROLETABLE_LOOK_PREVIEW);
        if (c.bRecord)
            RoleDataQuery()->SetRecord(ROLETABLE_LOOK_PREVIEW,
                                       static_cast<std::uint32_t>(g_objHero.GetLookValue()),
                                       CRoleRecord(12)
                                           .PutU32(0, static_cast<std::uint32_t>(c.dx))
                                           .PutU32(4, static_cast<std::uint32_t>(c.dy))
                                           .PutU32(8, static_cast<std::uint32_t>(c.zoom)));
        Equipment().Show();
        const CPlayer* pRole = Equipment().GetPreview().GetRole();
        ASSERT_NE(pRole, nullptr);
        EXPECT_EQ(pRole->m_Info.nScale, c.nZoomShown);
        POINT world{};
        g_objHero.GetActiveMap()->ScreenToWorld(foot.x + c.dx, foot.y + c.dy, &world.x, &world.y);
        EXPECT_EQ(pRole->m_Info.posWorld.x, world.x);
        EXPECT_EQ(pRole->m_Info.posWorld.y, world.y);
    }
    RoleDataQuery()->ClearTable(ROLETABLE_LOOK_PREVIEW);
}

// The point panel of the open window: a hero of level 30 whose level record
// gives kind k a gain of 10 + k per point and kinds 1-6 a share of 0.1.
class EquipmentPoints : public EquipmentWindow {
protected:
    EquipmentPoints() {
        CRoleRecord r(48);
        for (int k = 1; k <= 7; ++k) {
            r.PutU16(4 + 2 * static_cast<std::size_t>(k - 1), static_cast<std::uint16_t>(10 + k));
            const float fShare = 0.1F;
            std::uint32_t dwBits = 0;
            std::memcpy(&dwBits, &fShare, sizeof dwBits);
            if (k <= 6)
                r.PutU32(20 + 4 * static_cast<std::size_t>(k - 1), dwBits);
        }
        RoleDataExQuery()->SetRecord(ROLETABLE_LEVEL_RECORD, RoleKey(30, g_objHero.GetProfession()),
                                     r);
        for (std::uint32_t id : {160518u, 160519u, 160520u, 160521u, 160522u, 160562u, 160563u})
            GameDataSetQuery()->SetStr(id, id == 160518   ? "left %d"
                                           : id == 160520 ? "%d/%d+%d"
                                           : id == 160522 ? "%d+%d"
                                           : id == 160563 ? "%d*"
                                                          : "%d/%d");
        g_objHero.SetAttr43(10);
        g_objHero.GetPointReset().SetHeroReset(0, -1);
    }
    ~EquipmentPoints() override {
        Gi().m_CDlgResetConfirm.ShowDialog(0);
        g_objHero.SetAttr43(0);
        g_objHero.SetAttr46(0);
        g_objHero.GetPointReset().SetHeroReset(0, -1);
    }
    void Click(const CYvBaseWindow& w) { Press(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(w)); }
    void Click(unsigned nCtrl) { Click(*Equipment().GetCtrl(nCtrl)); }
    std::vector<peer::Record> PointRequests() {
        std::vector<peer::Record> out;
        for (peer::Record& r : Sent())
            if (r.type == 1127)
                out.push_back(std::move(r));
        return out;
    }
    std::vector<int> Pending() {
        std::vector<int> v;
        for (int i = 0; i < EQUIP_POINT_ROWS; ++i)
            v.push_back(Equipment().GetPendingPoints(i));
        return v;
    }
    testsupport::ManualClock m_clock{900000};
};

TEST_F(EquipmentPoints, AutomaticModePreviewsTheServersSpreadAndSendsNothing) {
    Open();
    EXPECT_EQ(Pending(), (std::vector<int>{1, 1, 1, 1, 1, 1, 4}));
    EXPECT_FALSE(Equipment().PlusButton(0).IsWindowVisible());
    EXPECT_FALSE(Equipment().ConfirmButton().IsWindowVisible());
    // Agility: its value and the previewed gain (4 points x 17).
    EXPECT_EQ(Equipment().PointValueText(6).GetWindowText(),
              std::to_string(g_objHero.GetAttribByType(7)) + "+68");
    Click(*Equipment().GetCtrl(EQUIP_IDC_MODE_GROUP));
    EXPECT_TRUE(Equipment().IsModeGroupExpanded());
    Click(EQUIP_IDC_MODE_AUTO);
    EXPECT_FALSE(Equipment().IsModeGroupExpanded());
    EXPECT_TRUE(PointRequests().empty());
}

// The mode group left open when the window closed is folded when it opens
// again.
TEST_F(EquipmentPoints, ShowingTheWindowFoldsTheModeGroup) {
    Open();
    Click(*Equipment().GetCtrl(EQUIP_IDC_MODE_GROUP));
    ASSERT_TRUE(Equipment().IsModeGroupExpanded());
    Equipment().ShowDialog(0);
    EXPECT_TRUE(Equipment().IsModeGroupExpanded()) << "hiding leaves it";
    Equipment().ShowDialog(5);
    EXPECT_FALSE(Equipment().IsModeGroupExpanded());
    EXPECT_FALSE(Equipment().GetCtrl(EQUIP_IDC_MODE_AUTO)->IsWindowVisible());
}

TEST_F(EquipmentPoints, HoldingPlusStepsAtOnceThenAfter500ThenEvery100UpToTheFreePoints) {
    g_objHero.SetAttr46(1);
    g_objHero.SetAttr43(4);
    Open();
    EXPECT_EQ(Pending(), (std::vector<int>(7, 0)));
    CMyYvButton& plus = Equipment().PlusButton(2);
    const POINT pt = Centre(plus);
    Press(WM_LBUTTONDOWN, 0, pt);
    EXPECT_EQ(Equipment().GetPendingPoints(2), 1);
    struct Step {
        DWORD ms;
        int expected;
    };
    for (const Step& step : {Step{0, 1}, Step{499, 1}, Step{1, 2}, Step{99, 2}, Step{1, 3},
                             Step{100, 4}, Step{100, 4}}) {
        m_clock.Advance(step.ms);
        Equipment().Show();
        EXPECT_EQ(Equipment().GetPendingPoints(2), step.expected) << step.ms;
    }
    EXPECT_FALSE(plus.IsWindowEnabled());
    EXPECT_EQ(Equipment().PointsLeftText().GetWindowText(), "left 0");
    EXPECT_EQ(Equipment().PointText(2).GetWindowText(),
              std::to_string((g_objHero.GetAttrib2ByType(3) & 0xFFFF) + 4) + "*");
    Press(WM_LBUTTONUP, 0, pt);

    // Minus takes one back; the release of a press ends its repeat.
    Click(Equipment().MinusButton(2));
    m_clock.Advance(1000);
    Equipment().Show();
    EXPECT_EQ(Equipment().GetPendingPoints(2), 3);
}

TEST_F(EquipmentPoints, ConfirmSendsTheSevenValuesInRowOrderOnce) {
    g_objHero.SetAttr46(1);
    Open();
    PointRequests();
    for (auto [row, times] : {std::pair{0, 1}, {1, 2}, {6, 3}, {3, 1}})
        for (int i = 0; i < times; ++i)
            Click(Equipment().PlusButton(row));
    // The life gain weighs a life point 6 against 1 for each other point:
    // (6 + 2 + 1 + 3) x 11 / 6.
    EXPECT_EQ(Equipment().PointValueText(0).GetWindowText(),
              std::to_string(g_objHero.GetLife()) + "/" +
                  std::to_string(g_objHero.GetAttribByType(1)) + "+22");
    ASSERT_TRUE(Equipment().ConfirmButton().IsWindowEnabled());
    Click(Equipment().ConfirmButton());
    const std::vector<peer::Record> sent = PointRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kAnswerRowsHero);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 1);
    std::vector<int> values;
    for (std::size_t off : {12u, 16u, 18u, 20u, 22u, 24u, 14u})
        values.push_back(sent[0].Get<std::uint16_t>(off));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 0, 1, 0, 0, 3}));
    EXPECT_EQ(Pending(), (std::vector<int>(7, 0)));
    EXPECT_FALSE(Equipment().ConfirmButton().IsWindowEnabled());
    Equipment().ConfirmPoints();
    EXPECT_TRUE(PointRequests().empty());
}

TEST_F(EquipmentPoints, TheFirstSwitchToManualIsConfirmedFirst) {
    CDlgResetConfirm& confirm = Gi().m_CDlgResetConfirm;
    Open();
    PointRequests();
    Click(EQUIP_IDC_MODE_GROUP);
    Click(EQUIP_IDC_MODE_MANUAL);
    EXPECT_TRUE(PointRequests().empty());
    ASSERT_TRUE(confirm.IsWindowVisible());
    EXPECT_EQ(confirm.GetKind(), RESETCONFIRM_HERO_MANUAL);
    Click(*confirm.GetCtrl(4267));
    EXPECT_FALSE(confirm.IsWindowVisible());
    std::vector<peer::Record> sent = PointRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 3);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(10), 1);

    // After a reset the switch goes out at once; back to automatic too.
    g_objHero.GetPointReset().SetHeroReset(2, 0);
    Click(EQUIP_IDC_MODE_GROUP);
    Click(EQUIP_IDC_MODE_MANUAL);
    EXPECT_FALSE(confirm.IsWindowVisible());
    g_objHero.SetAttr46(1);
    Click(EQUIP_IDC_MODE_GROUP);
    Click(EQUIP_IDC_MODE_AUTO);
    sent = PointRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(10), 1);
    EXPECT_EQ(sent[1].Get<std::uint16_t>(8), 3);
    EXPECT_EQ(sent[1].Get<std::uint16_t>(10), 0);
}

TEST_F(EquipmentPoints, AModeChangeFromTheServerDropsThePendingPoints) {
    g_objHero.SetAttr46(1);
    Open();
    Click(Equipment().PlusButton(4));
    ASSERT_EQ(Equipment().GetPendingPoints(4), 1);
    m_pDlg->DispatchCommand(4056, 1);
    EXPECT_EQ(Equipment().GetPendingPoints(4), 0);
    g_objHero.SetAttr43(0);
    Equipment().Refresh();
    EXPECT_FALSE(Equipment().PlusButton(0).IsWindowEnabled());
    EXPECT_EQ(Equipment().PointsLeftText().GetWindowText(), "left 0");
}

} // namespace equipwin
