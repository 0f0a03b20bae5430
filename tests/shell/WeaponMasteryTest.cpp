// The hero's weapon proficiency and its window as the player uses them: the
// equipment window's weapon button opens the window, rows page by seven,
// the bars fill in steps on the manual clock, and a raise asks the box whose
// OK sends the request to the test peer.
#include "CommandRowFixtures.h"

#include "feature/CardManager.h"
#include "support/PlaceholderTexts.h"
#include "ui/items/DlgEquipment.h"
#include "ui/items/DlgWeaponMastery.h"

#include <gtest/gtest.h>

#include <string>

namespace weaponmastery {

using namespace testshell;

// Checks the hero's weapon levels and their window by writing small data tables, changing the
// hero's records and pressing real controls. The path runs from Kind, which adds a weapon kind to
// the tables, through InitWeaponSkills or UpdateWeaponSkill, which give the hero records, to the
// window opened from the equipment, so a test keeps to that order. Time moves through Frame, which
// advances the manual clock and then draws the window once. The hero and the tables are global,
// and the destructor puts the hero's points and profession back. ShippedLayouts is the first base,
// so it is built before FeatureAnswerRows and goes after it.
class WeaponMastery : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    WeaponMastery() {
        // These ids get texts of the form "text 160213", which the refusal checks compare with.
        testsupport::PlaceholderTexts({160212u, 160213u, 160214u, 160215u});
        // A row's text is name, level and percent, as in "Kind401 1 0.00".
        GameDataSetQuery()->SetStr(160210, "%s %d %.2f");
        GameDataSetQuery()->SetStr(160211, "Raise %s to %.2f?");
        // Level L stores 100 x L and takes 600 gained; the highest is 30.
        for (std::uint32_t nLevel = 1; nLevel <= 30; ++nLevel)
            RoleDataExQuery()->SetRecord(ROLETABLE_WEAPON_LEVEL, nLevel,
                                         CRoleRecord()
                                             .PutU64(WeaponLevelLayout::SPAN_STORED, 100 * nLevel)
                                             .PutU64(WeaponLevelLayout::SPAN_GAINED, 600));
        // CalcWeaponLevel stops at this level, however large the gain is.
        RoleDataExQuery()->SetRecord(ROLETABLE_WEAPON_LEVEL_TOP, 0, CRoleRecord().PutU32(0, 30));
        // The tests that open the window count on this group: byte 0 admits it and byte 45 does
        // not.
        g_objHero.SetProfession(21);
        g_objHero.SetEmoney(1000);
        // Drops what was sent during the set-up, so a test's own Sent() counts just its own
        // records.
        Sent();
    }
    ~WeaponMastery() override {
        // Both windows are hidden again, so the weapon button, which toggles, starts from a closed
        // window next time.
        Show(485, false);
        Show(453, false);
        g_objHero.SetEmoney(0);
        g_objHero.SetProfession(0);
    }

    // A weapon kind: its name, its first item type with the profession
    // byte, and its place in the kinds' order.
    static void Kind(int nKind, std::uint8_t ucProfession) {
        CRoleRecord name(32);
        name.PutText(0, "Kind" + std::to_string(nKind), 32);
        RoleDataExQuery()->SetRecord(ROLETABLE_WEAPON_NAME, static_cast<std::uint64_t>(nKind),
                                     name);
        // CanUseWeaponType refuses a kind without these records, as the case with 430 shows.
        RoleDataExQuery()->SetRecord(ROLETABLE_WEAPON_KIND, static_cast<std::uint64_t>(nKind),
                                     CRoleRecord().PutU32(0, static_cast<std::uint32_t>(nKind)));
        CRoleRecord type(ItemTypeLayout::TYPE_FLAGS + 1);
        type.PutText(ItemTypeLayout::NAME, "Weapon", ItemTypeLayout::NAME_SIZE);
        type.PutU8(ItemTypeLayout::REQ_PROFESSION, ucProfession);
        type.PutU32(ItemTypeLayout::REQ_WEAPON_LEVEL, 1);
        // The first item type of a kind is the kind times 1000: 410 gives 410000.
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO,
                                     static_cast<std::uint64_t>(nKind) * 1000, type);
    }
    static void Press(const CYvDialog& dlg, unsigned nCtrl) {
        testshell::PressCornerOf(dlg, nCtrl);
    }
    CDlgWeaponMastery& Mastery() { return Gi().m_CDlgWeaponMastery; }
    // The player opens the equipment and presses its weapon button.
    void OpenByTheEquipment() {
        Show(453, true);
        // Raised first, so that a window lying over it does not get the press.
        Win(453).BringWindowToTop();
        Press(Win(453), EQUIP_IDC_WEAPON_SKILL);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(Mastery().IsWindowVisible());
        // Above whatever an earlier test left shown.
        Mastery().BringWindowToTop();
    }
    void Frame(std::uint32_t dwAdvance) {
        // The clock moves before the draw because the bars take their steps while drawing.
        // Frame(0) therefore draws without any time passing.
        m_clock.Advance(dwAdvance);
        Mastery().Show();
    }
    int VisibleRows() {
        int n = 0;
        for (int r = 0; r < CDlgWeaponMastery::ROWS; ++r)
            n += Mastery().RowText(r).IsWindowVisible() ? 1 : 0;
        return n;
    }
};

// The player's way in: the toolbar's equipment button, then the weapon
// button, each pressed at its centre.
TEST_F(WeaponMastery, TheToolbarsEquipmentAndItsWeaponButtonOpenTheWindow) {
    Kind(410, 0);
    g_objHero.InitWeaponSkills();
    // Goes through the manager's dispatch by screen position, so a window covering the button
    // would make the test fail.
    const auto centre = [](const CYvDialog& dlg, unsigned nCtrl) {
        RECT rc{};
        dlg.GetCtrl(nCtrl)->GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                     static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        // Pumps until the queue is empty, so that commands posted by the press have run before the
        // window is checked.
        while (plat::window::PumpMessages() > 0) {
        }
    };
    centre(Gi(), 1509);
    ASSERT_TRUE(Win(453).IsWindowVisible());
    centre(Win(453), EQUIP_IDC_WEAPON_SKILL);
    EXPECT_TRUE(Mastery().IsWindowVisible());
}

TEST_F(WeaponMastery, TheProfessionByteNamesTheGroupsThatMayUseAKind) {
    Kind(410, 0);
    Kind(420, 23);
    struct Case {
        std::uint32_t dwProfession;
        int nKind;
        bool bAllowed;
    };
    // Byte 23 admits professions 21 and 35 and refuses 11 and 45, which fits its digits being the
    // groups 2 and 3, compared with the profession's tens. Byte 0 admits both professions tried.
    // Kinds 430 and 0 have no records and are refused.
    const Case cases[] = {{11, 410, true},  {55, 410, true},  {21, 420, true},
                          {35, 420, true},  {11, 420, false}, {45, 420, false},
                          {125, 420, true}, {21, 430, false}, {21, 0, false}};
    for (const Case& c : cases) {
        g_objHero.SetProfession(c.dwProfession);
        EXPECT_EQ(g_objHero.CanUseWeaponType(c.nKind), c.bAllowed)
            << c.dwProfession << " " << c.nKind;
    }
    // The hero's records are the usable kinds at level 1.
    g_objHero.SetProfession(11);
    g_objHero.InitWeaponSkills();
    // Profession 11 may use 410, whose byte is 0, but not 420, so one of the two kinds is left.
    ASSERT_EQ(g_objHero.GetWeaponSkills().size(), 1u);
    EXPECT_EQ(g_objHero.GetWeaponSkills()[0].usKind, 410);
    EXPECT_EQ(g_objHero.GetWeaponSkills()[0].usLevel, 1);
}

TEST_F(WeaponMastery, TheLevelAGainReaches) {
    struct Case {
        std::uint16_t usLevel;
        std::uint64_t u64Exp;
        double dGain;
        int nLevel;
        double dFraction;
    };
    // Level L stores 100 x L: experience e of it counts 600 x e / (100 x L).
    const Case cases[] =
        {
            {1, 0, 0, 1, 0.0},      {1, 50, 0, 1, 0.5},   {1, 50, 600, 2, 0.5},
            {3, 150, 60, 3, 0.6},   {1, 0, 1800, 4, 0.0}, {29, 0, 600, 30, 0.0},
            {28, 0, 6000, 30, 0.0}, // past the highest level: the highest, nothing over
        };
    for (const Case& c : cases) {
        // The same kind is used throughout, so each case replaces the record of the one before.
        g_objHero.UpdateWeaponSkill(SWeaponSkill{410, c.usLevel, c.u64Exp});
        // Starts from values no case expects, so an output that was not written shows up.
        int nLevel = -1;
        double dFraction = -1;
        g_objHero.CalcWeaponLevel(410, c.dGain, nLevel, dFraction);
        EXPECT_EQ(nLevel, c.nLevel) << c.usLevel << " " << c.dGain;
        EXPECT_NEAR(dFraction, c.dFraction, 1e-9) << c.usLevel << " " << c.dGain;
    }
    // Without a record the kind counts from level 1.
    g_objHero.RemoveWeaponSkill(410);
    int nLevel = 0;
    double dFraction = 0;
    // A gain of 300 is half of the 600 that level 1 takes.
    g_objHero.CalcWeaponLevel(410, 300, nLevel, dFraction);
    EXPECT_EQ(nLevel, 1);
    EXPECT_NEAR(dFraction, 0.5, 1e-9);
}

TEST_F(WeaponMastery, NineKindsMakeTwoPagesAndNoneMakeOneEmpty) {
    OpenByTheEquipment();
    // An empty list still counts as one page, and the pager is hidden.
    EXPECT_EQ(Mastery().GetPageCount(), 1);
    EXPECT_EQ(VisibleRows(), 0);
    EXPECT_FALSE(Mastery().PageText().IsWindowVisible());
    EXPECT_FALSE(Mastery().PrevButton().IsWindowVisible());
    EXPECT_FALSE(Mastery().NextButton().IsWindowVisible());
    // Closed first, because the next press of the weapon button would otherwise hide the window.
    Show(485, false);

    for (int nKind = 401; nKind <= 409; ++nKind)
        Kind(nKind, 0);
    Kind(499, 45); // not for this hero's group
    // The records are made from the kinds present at this moment, so this comes after the last
    // Kind.
    g_objHero.InitWeaponSkills();
    Win(453).BringWindowToTop();
    Press(Win(453), EQUIP_IDC_WEAPON_SKILL);
    ASSERT_TRUE(Mastery().IsWindowVisible());
    Mastery().BringWindowToTop();
    // Nine kinds at seven a page make two pages. Kind 499 would be a tenth and give the second
    // page a third row.
    EXPECT_EQ(Mastery().PageText().GetWindowText(), "1/2");
    EXPECT_EQ(VisibleRows(), 7);
    // Frame 1 marks the button that has no further page in its direction. On the last page the two
    // buttons change roles.
    EXPECT_EQ(Mastery().PrevButton().GetFrame(), 1);
    EXPECT_EQ(Mastery().NextButton().GetFrame(), 0);
    EXPECT_EQ(Mastery().RowText(0).GetWindowText(), "Kind401 1 0.00");
    Press(Mastery(), WEAPONMASTERY_IDC_NEXT);
    EXPECT_EQ(Mastery().PageText().GetWindowText(), "2/2");
    EXPECT_EQ(VisibleRows(), 2);
    EXPECT_FALSE(Mastery().RaiseButton(2).IsWindowVisible());
    // Row 1 of the second page is entry 7 + 1 = 8 counted from 0, the ninth kind.
    EXPECT_EQ(Mastery().Row(1).usKind, 409);
    EXPECT_EQ(Mastery().NextButton().GetFrame(), 1);
    // The weapon button closes it again.
    Press(Win(453), EQUIP_IDC_WEAPON_SKILL);
    EXPECT_FALSE(Mastery().IsWindowVisible());
}

TEST_F(WeaponMastery, ABarFillsInStepsOfAPercentAndStops) {
    Kind(410, 0);
    g_objHero.InitWeaponSkills();
    // Level 3 stores 300: a full level shown for the first time.
    g_objHero.UpdateWeaponSkill(SWeaponSkill{410, 3, 300});
    OpenByTheEquipment();
    // The row keeps the amount drawn so far, which starts at 0 although the record already holds
    // 300.
    EXPECT_EQ(Mastery().Row(0).u64Exp, 0u);
    Frame(0);
    // One step is a hundredth of the level's 300, and the first draw takes it without waiting.
    EXPECT_EQ(Mastery().Row(0).u64Exp, 3u);
    EXPECT_EQ(Mastery().RowText(0).GetWindowText(), "Kind410 3 1.00");
    // No step before 100 ms have passed.
    Frame(99);
    EXPECT_EQ(Mastery().Row(0).u64Exp, 3u);
    Frame(1);
    EXPECT_EQ(Mastery().Row(0).u64Exp, 6u);
    // From 6 to 300 takes 98 steps of 3. The other 22 frames show that the bar stops there.
    for (int i = 0; i < 120; ++i)
        Frame(100);
    EXPECT_EQ(Mastery().Row(0).u64Exp, 300u);
    // A full bar alone does not raise the level, since the record still says 3.
    EXPECT_EQ(Mastery().Row(0).usLevel, 3);
    EXPECT_FLOAT_EQ(Mastery().RowBar(0).GetBarRatio(), 1.0f);
    EXPECT_EQ(Mastery().RowText(0).GetWindowText(), "Kind410 3 100.00");
}

TEST_F(WeaponMastery, ARaisedLevelFillsTheBarShowsTheCardAndGoesOn) {
    Kind(410, 0);
    g_objHero.InitWeaponSkills();
    OpenByTheEquipment();
    // The server's answer: level 2 (UI 1023 after the record).
    g_objHero.UpdateWeaponSkill(SWeaponSkill{410, 2, 0});
    // The window learns of the new record by this command and then runs the bar from level 1
    // towards it.
    m_pDlg->DispatchCommand(UICMD_WEAPON_MASTERY_CHANGED, 0);
    EXPECT_EQ(Mastery().Row(0).usTargetLevel, 2);
    // Level 1 stores 100, so the bar needs about 100 steps of 1. The bound of 150 ends the loop if
    // it never fills.
    for (int i = 0; i < 150 && Mastery().Row(0).dwFull == 0; ++i)
        Frame(100);
    ASSERT_EQ(Mastery().Row(0).dwFull, 1u);
    EXPECT_EQ(Mastery().Row(0).u64Exp, 100u);
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    ASSERT_GT(pCards->GetCardAmount(), 0);
    EXPECT_EQ(pCards->GetCard(pCards->GetCardAmount() - 1)->GetType(), 50002);
    // Once the full effect has played the row stands at level 2.
    for (int i = 0; i < 30 && Mastery().Row(0).dwFull != 0; ++i)
        Frame(100);
    EXPECT_EQ(Mastery().Row(0).usLevel, 2);
    EXPECT_EQ(Mastery().Row(0).u64Exp, 0u);
}

TEST_F(WeaponMastery, ARaiseIsCheckedThenAskedAndTheBoxSendsIt) {
    Kind(410, 0);
    g_objHero.InitWeaponSkills();
    OpenByTheEquipment();
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    struct Case {
        std::uint64_t u64Emoney;
        std::uint16_t usLevel;
        DWORD dwStatus;
        std::string line;
    };
    // Each row breaks one condition and meets the others: the highest level, 28 points, or a
    // status bit.
    const Case refusals[] = {
        {1000, 30, 0, "text 160213"},
        {28, 1, 0, "text 160215"},
        {1000, 1, 0x400, "text 160214"},
    };
    for (const Case& c : refusals) {
        g_objHero.SetEmoney(c.u64Emoney);
        g_objHero.SetStatus(c.dwStatus, 0);
        g_objHero.UpdateWeaponSkill(SWeaponSkill{410, c.usLevel, 0});
        // Cleared for each case, so the last line cannot come from the case before.
        g_objChatMsgList.Clear();
        Press(Mastery(), WEAPONMASTERY_IDC_RAISE);
        EXPECT_EQ(AnswerRowsLastLine(), std::make_pair(c.line, 2017)) << c.line;
        EXPECT_FALSE(box.IsShowingKind(2004)) << c.line;
    }
    EXPECT_TRUE(Sent().empty());

    g_objHero.SetEmoney(29);
    g_objHero.SetStatus(0, 0);
    g_objHero.UpdateWeaponSkill(SWeaponSkill{410, 1, 50});
    Press(Mastery(), WEAPONMASTERY_IDC_RAISE);
    ASSERT_TRUE(box.IsShowingKind(2004));
    // 50 of the 100 stored at level 1 is half a level, and the raise keeps that half: 1.50 becomes
    // 2.50.
    EXPECT_EQ(box.Text().GetWindowText(), "Raise Kind410 to 2.50?");
    EXPECT_TRUE(Sent().empty());
    // Until the box is confirmed nothing goes out, which the check just before this relies on.
    box.OnOK();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1025);
    EXPECT_EQ(sent[0].size, 23);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(6), 410);
}

} // namespace weaponmastery
