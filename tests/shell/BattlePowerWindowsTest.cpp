// The combat-power windows played as a person does: the bar shown at entry
// opens the combat-power window, whose buttons open the tips, the detail
// list and the other bonuses; the bar draws the power and plays the rise
// and fall effects on the hero.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/Item.h"
#include "feature/Nobility.h"
#include "feature/Phantling.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "ui/items/DlgEquipment.h"
#include "ui/main/DlgBattlePower.h"
#include "ui/main/DlgBattlePowerBar.h"
#include "ui/main/DlgBattlePowerDetail.h"
#include "ui/main/DlgBattlePowerOther.h"
#include "ui/main/DlgBattlePowerTip.h"
#include "ui/main/DlgGameInterface.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Power = CDlgBattlePower;
using Detail = CDlgBattlePowerDetail;
using Other = CDlgBattlePowerOther;

// Phantlings the hero's battle grave lists, in a running battle.
class GraveHost : public IPhantlingHost {
public:
    explicit GraveHost(std::uint32_t id) : m_id(id) {}
    bool IsBattleActive() const override { return true; }
    // Matches one id only, so a test can check that the other phantlings stay unmarked while a
    // battle is running.
    bool IsInBattleGrave(std::uint32_t id) const override { return id == m_id; }

private:
    std::uint32_t m_id;
};

// The tests change the hero and the window manager through global access, so the constructor sets
// the start state and the destructor undoes what they equip, add or bind. A test that changes
// another part of the hero needs its reset in one of the two.
class BattlePowerWindows : public testshell::PeerLinkedDlg {
protected:
    static constexpr unsigned kClockStart = 930000;

    BattlePowerWindows() : PeerLinkedDlg(1000963, kClockStart, true) {
        testshell::SetTexts(kTexts);
        // With level 0 and nothing worn the final power is 0, which the window test relies on when
        // it expects a single digit picture.
        g_objHero.SetLevel(0);
    }
    // Runs before the base's destructor, so the windows reached through m_pDlg can still be used
    // here.
    ~BattlePowerWindows() override {
        for (unsigned id : {463u, 464u, 465u, 466u})
            Gi().GetWindow(id)->ShowDialog(0);
        YvGuiMgrQuery()->SetLeftButtonDown(false);
        // Repeats the restore at the end of the star test, because a failed ASSERT there returns
        // from the body before reaching it.
        g_objHero.InstallPhantlingHost(true);
        g_objHero.ClearPhantlings();
        // Equipment positions are counted from 1 here, while the four sub-slots below are counted
        // from 0.
        for (int i = 1; i <= 11; ++i)
            g_objHero.SetEquipment(i, nullptr);
        for (int i = 0; i < 4; ++i)
            g_objHero.SetSubSlotItem(i, nullptr);
        g_objHero.SetActiveWeaponPos(0);
        g_objHero.GetNobility().SetHeroRank(0);
        g_objHero.SetSynPowerBonus(0);
    }
    struct SText {
        std::uint32_t id;
        const char* text;
    };
    // The conversions in each text must fit the arguments the windows pass. "add %s%d" takes a
    // sign and a number, so 0 with an empty sign reads "add 0".
    static constexpr SText kTexts[] = {
        {201372, "level %u"},   {201373, "%s%u"},     {201375, "basic %d"}, {201378, "add %s%d"},
        {201379, "sockets %d"}, {201381, "gems %d"},  {201662, "%s %.2f"},  {201663, "%d pts"},
        {201664, "other"},      {201665, "sum %d"},   {201441, "none"},     {201683, " gems"},
        {201684, " sockets"},   {201518, "no"},       {201519, "yes"},      {201438, "Helm"},
        {201435, "Weapon"},     {201434, "Dress"},    {201436, "Armour"},   {201442, "Treasure"},
        {201546, "Stars"},      {201426, "star tip"}, {201397, "legion"},   {201399, "ranks"},
        {201401, "ranked %d"},  {201405, "nobility"}, {160387, "x2 %u"},    {160001, "Good"},
        {201437, "Boots"},      {201439, "Neck"},     {201440, "Ring"},
    };

    // The windows are members of the game interface, itself a member of m_pDlg. A test therefore
    // meets the same objects each time it opens or closes one, along with the state they kept.
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    Power& PowerWindow() { return Gi().m_CDlgBattlePower; }
    Detail& DetailList() { return Gi().m_CDlgBattlePowerDetail; }
    Other& OtherWindow() { return Gi().m_CDlgBattlePowerOther; }
    CDlgBattlePowerTip& Tip() { return Gi().m_CDlgBattlePowerTip; }
    CDlgBattlePowerBar& Bar() { return Gi().m_CDlgBattlePowerBar; }

    // Goes through the mouse at the control's centre rather than calling a handler, so the control
    // has to be on the screen and reachable.
    static void ClickOn(const CYvBaseWindow& w) {
        testshell::MoveAndClickAt(testshell::CentreOf(w));
    }
    // An ASSERT here returns from this helper only, and the calling test goes on. A missing or
    // hidden control is reported by its id, and later failures in the same test may just follow
    // from it.
    static void Click(CYvDialog& dlg, unsigned nCtrlId) {
        CYvCtrl* p = dlg.GetCtrl(nCtrlId);
        ASSERT_NE(p, nullptr) << nCtrlId;
        ASSERT_TRUE(p->IsWindowVisible()) << nCtrlId;
        ClickOn(*p);
    }
    // There is no null check, so the id must belong to a control of the dialog.
    static std::string TextOf(CYvDialog& dlg, unsigned nCtrlId) {
        return dlg.GetCtrl(nCtrlId)->GetWindowText();
    }
    // The bar's button is a toggle: call this with the window closed, or the click closes it and
    // the check fails.
    void OpenPower() {
        Click(Bar(), CDlgBattlePowerBar::IDC_POWER);
        ASSERT_TRUE(PowerWindow().IsWindowVisible());
    }
    // A worn item: durability 10, the name given.
    static std::unique_ptr<CItem> Item(std::uint32_t id, std::uint32_t type, const char* pszName,
                                       std::uint8_t gem1 = 0, std::uint8_t gem2 = 0) {
        // The caller owns the item until it is moved into the hero. A gem value of 0 leaves that
        // place without a gem, and a name longer than the field is cut by snprintf.
        auto p = std::make_unique<CItem>(id, type);
        std::snprintf(p->m_szName, sizeof p->m_szName, "%s", pszName);
        p->m_ucGem[0] = gem1;
        p->m_ucGem[1] = gem2;
        p->m_usDurability = 10;
        p->m_usMaxDurability = 10;
        return p;
    }
    CPhantling* AddPhantling(std::uint32_t id, const char* pszName, std::uint32_t nScore) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idOwner = g_objHero.GetID();
        // The score is in hundredths: 900 is shown as 9.00 in the label and as 9 points in the
        // value.
        p->m_nBaseScore = static_cast<std::int32_t>(nScore);
        p->SetName(pszName);
        // Taken before the move, which leaves p empty. The pointer does not own the phantling, so
        // it must not be used after the phantling has been deleted or cleared.
        CPhantling* pRaw = p.get();
        g_objHero.AddPhantling(std::move(p));
        return pRaw;
    }
    static int Count(const std::vector<peer::Record>& recs, std::uint16_t type) {
        int n = 0;
        for (const peer::Record& r : recs)
            n += r.type == type ? 1 : 0;
        return n;
    }
    // The parts of the hero's body effects, as drawn.
    static std::vector<std::pair<std::string, int>> HeroEffects() {
        IMy3DEffect* pSet = g_objHero.AddEffectAt("", 0, 0, false);
        // ASSERT_NE needs a function returning void, so this is an EXPECT followed by an explicit
        // return. Without that return the null set would be used below.
        EXPECT_NE(pSet, nullptr);
        std::vector<std::pair<std::string, int>> out;
        if (pSet == nullptr)
            return out;
        // The reset stands directly before Show, so that what is read back comes from this one
        // drawing.
        plat::gfx::Reset();
        pSet->Show(0, 0, -1);
        // Draws without a name are left out. The x offset is cut to an int so that it compares
        // exactly with the whole numbers in the tests' tables.
        for (const auto& d : plat::effect3d::Draws())
            if (!d.name.empty())
                out.emplace_back(d.name, static_cast<int>(d.offset.x));
        return out;
    }
    // The pictures drawn whose section is named so (the journal names them
    // "file:section:frame").
    static std::vector<std::pair<std::string, POINT>> Pictures(const std::string& prefix) {
        std::vector<std::pair<std::string, POINT>> out;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
            // The section lies between the first and the last colon: in "ui:Num_0:5" they are at 2
            // and 8, so five characters from 3 give "Num_0". With a single colon the length wraps
            // to the largest size_t and substr takes the rest of the text.
            const std::size_t a = call.text.find(':');
            const std::size_t b = call.text.rfind(':');
            const std::string section =
                a == std::string::npos ? call.text : call.text.substr(a + 1, b - a - 1);
            // rfind with start position 0 can match only at the beginning, so this tests for a
            // prefix.
            if (section.rfind(prefix, 0) == 0)
                out.emplace_back(section, POINT{call.x1, call.y1});
        }
        return out;
    }
    // Registers the section with one 16 by 16 picture in the controls' animation file. Tests call
    // it for the digits or marks they look for in the drawing journal.
    static void Picture(const std::string& section) {
        GameDataSetQuery()->SetAni(kControlAni, section, {{16, 16}});
    }
};

TEST_F(BattlePowerWindows, TheBarShownAtEntryOpensTheWindowAndAsksTheRanksOnlyWhenOpening) {
    ASSERT_TRUE(Bar().IsWindowVisible()) << "shown with the game's windows";
    g_objHero.SetEquipment(3, Item(7003, 123451, "Mail"));
    // Discards what was sent up to now, so the next call returns only what opening the window
    // sends.
    Sent();
    OpenPower();
    std::vector<peer::Record> sent = Sent();
    // The ranks of the equipment; the worn item without a rank is asked
    // for by itself as well.
    int nRanks = 0;
    for (const peer::Record& r : sent)
        nRanks += r.type == 1317 && r.Get<std::uint8_t>(4) == 4 && r.Get<std::uint32_t>(8) == 7003;
    // At least one, not exactly one: the item may be asked for with the whole equipment and again
    // by itself.
    EXPECT_GE(nRanks, 1);
    ASSERT_EQ(Count(sent, 1203), 1) << "the nobility record";
    for (const peer::Record& r : sent) {
        if (r.type == 1203) {
            EXPECT_EQ(r.Get<std::uint16_t>(4), 3);
        }
    }

    // A click with the window open closes it without a rank request.
    m_clock.Advance(5000);
    Click(Bar(), CDlgBattlePowerBar::IDC_POWER);
    EXPECT_FALSE(PowerWindow().IsWindowVisible());
    // The records were last read right after opening, so a rank request found here would come from
    // the closing click.
    EXPECT_EQ(Count(Sent(), 1317), 0);
    // The bar stays for the close reasons 1 and 2.
    EXPECT_EQ(Bar().OnCloseWindow(1), 0);
    EXPECT_EQ(Bar().OnCloseWindow(2), 0);
    // Reason 3 shows the contrast: the answer 1 lets the bar close, where 0 keeps it.
    EXPECT_EQ(Bar().OnCloseWindow(3), 1);
}

TEST_F(BattlePowerWindows, TheBarDrawsItsDigitsAfterTwoSecondsAndItsTextLineAlways) {
    for (char c : std::string("012345"))
        Picture(std::string("Num_FightNum_") + c);
    // With nothing else earned the power equals the level, so the digits read 12345 and the text
    // line shows twice that, 24690.
    g_objHero.SetLevel(12345);
    RECT rc{};
    Bar().GetCtrl(CDlgBattlePowerBar::IDC_POWER)->GetWindowRect(rc);
    plat::gfx::Reset();
    Bar().Show();
    // The clock has not moved since set-up, so the bar is still in its waiting time and only the
    // text line may appear.
    EXPECT_TRUE(Pictures("Num_FightNum_").empty()) << "the first 2000 ms";
    auto strings = plat::gfx::Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), "x2 24690"), strings.end());

    // One millisecond past the limit, so the test does not depend on how exactly 2000 is treated.
    m_clock.Advance(2001);
    plat::gfx::Reset();
    Bar().Show();
    const auto digits = Pictures("Num_FightNum_");
    ASSERT_EQ(digits.size(), 5u);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(digits[i].first, std::string("Num_FightNum_") + "12345"[i]);
        // Digits run from left to right 16 apart: the third one, "3", stands at left + 65 + 32 =
        // left + 97.
        EXPECT_EQ(digits[i].second.x, rc.left + 65 + 16 * static_cast<int>(i));
        EXPECT_EQ(digits[i].second.y, rc.top + 12);
    }
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        if (call.text == "x2 24690") {
            EXPECT_EQ(call.x1, rc.left + 65);
            EXPECT_EQ(call.y1, rc.top + 30);
        }
}

TEST_F(BattlePowerWindows, ARiseOrAFallPlaysItsEffectsWithTheChangesDigits) {
    const struct {
        // The sign is that of a loss: negative is a rise in power, positive a fall.
        int change;
        // The order counts, as the lists are compared element by element. Digits of a rise start
        // at 130 and step by 50, those of a fall start at 85 and step by 35, so 1000 ends at 85 +
        // 3 * 35 = 190. INT_MIN has no positive int counterpart, so its size 2147483648 only comes
        // out right if it is taken in a wider or unsigned type.
        std::vector<std::pair<std::string, int>> effects; // after the first, unplaced one
    } cases[] = {
        {-25, {{"BE_AddBE", -100}, {"BE_AddPlus", 80}, {"BE_AddNum2", 130}, {"BE_AddNum5", 180}}},
        {7, {{"BE_ReduceBE", -100}, {"BE_ReduceRail", 50}, {"BE_ReduceNum7", 85}}},
        {1000,
         {{"BE_ReduceBE", -100},
          {"BE_ReduceRail", 50},
          {"BE_ReduceNum1", 85},
          {"BE_ReduceNum0", 120},
          {"BE_ReduceNum0", 155},
          {"BE_ReduceNum0", 190}}},
        // The largest rise keeps every digit of its size.
        {INT_MIN,
         {{"BE_AddBE", -100},
          {"BE_AddPlus", 80},
          {"BE_AddNum2", 130},
          {"BE_AddNum1", 180},
          {"BE_AddNum4", 230},
          {"BE_AddNum7", 280},
          {"BE_AddNum4", 330},
          {"BE_AddNum8", 380},
          {"BE_AddNum3", 430},
          {"BE_AddNum6", 480},
          {"BE_AddNum4", 530},
          {"BE_AddNum8", 580}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Effects stay on the hero until cleared, and those of the case before would be drawn
        // along with the new ones.
        g_objHero.ClearEffects();
        m_pDlg->DispatchCommand(5000, c.change);
        auto drawn = HeroEffects();
        // Must be an ASSERT, since front() and erase() below are undefined on an empty list.
        ASSERT_FALSE(drawn.empty());
        // The first effect is checked by name only and then removed, so that the rest can be
        // compared with the table, offsets included.
        EXPECT_EQ(drawn.front().first, c.change < 0 ? "BE_AddSkill" : "BE_ReduceEstate");
        drawn.erase(drawn.begin());
        EXPECT_EQ(drawn, c.effects);
    }
    g_objHero.ClearEffects();
    m_pDlg->DispatchCommand(5000, 0);
    EXPECT_TRUE(HeroEffects().empty()) << "no change, no effect";
}

TEST_F(BattlePowerWindows, TheWindowFillsItsSectionsAndDrawsTheFinalDigits) {
    Picture("Num_FightNum_0");
    OpenPower();
    // Nothing earned: no sign; the final number is one picture of 0.
    EXPECT_EQ(TextOf(PowerWindow(), Power::IDC_LEVEL_VALUE), "0");
    EXPECT_FALSE(PowerWindow().GetCtrl(Power::IDC_NOBILITY)->IsWindowVisible());
    EXPECT_FALSE(PowerWindow().GetCtrl(Power::IDC_OTHER_HEADER)->IsWindowVisible());
    // Clears the journal after opening, so the single picture counted below comes from this Show
    // alone.
    plat::gfx::Reset();
    PowerWindow().Show();
    RECT rcFinal{};
    PowerWindow().GetCtrl(Power::IDC_FINAL)->GetWindowRect(rcFinal);
    auto digits = Pictures("Num_FightNum_");
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits[0].first, "Num_FightNum_0");
    EXPECT_EQ(digits[0].second.x, rcFinal.left);
    EXPECT_EQ(digits[0].second.y, rcFinal.top - 2);

    // Level 30, a worn item with two gems of grade 1 and 2 (two sockets).
    g_objHero.SetLevel(30);
    g_objHero.SetEquipment(1, Item(7001, 123452, "Helm", 1, 2));
    // The window is already open when the hero changes, so the texts are read after this command
    // and not straight after the setters.
    m_pDlg->DispatchCommand(1093, 0);
    EXPECT_EQ(TextOf(PowerWindow(), Power::IDC_LEVEL), "level 30");
    EXPECT_EQ(TextOf(PowerWindow(), Power::IDC_LEVEL_VALUE), "+30");
    EXPECT_EQ(TextOf(PowerWindow(), Power::IDC_BASIC_TOTAL), "basic 30");
    EXPECT_EQ(TextOf(PowerWindow(), Power::kEquipLabelIds[1]), "add 0") << "no sign for 0";
    EXPECT_EQ(TextOf(PowerWindow(), Power::kEquipLabelIds[2]), "sockets 2");
    EXPECT_EQ(TextOf(PowerWindow(), Power::kEquipLabelIds[4]), "gems 2");
    EXPECT_EQ(TextOf(PowerWindow(), Power::kEquipValueIds[0]), "+5") << "quality 2";
    // A gem of grade 1 scores 1 and one of grade 2 scores 3, hence +4, while the label above
    // counts the gems themselves, 2.
    EXPECT_EQ(TextOf(PowerWindow(), Power::kEquipValueIds[4]), "+4") << "gem score 1 + 3";
    EXPECT_EQ(TextOf(PowerWindow(), Power::IDC_OTHER_VALUE), "0");
    // The sum covers what comes on top of the level, so the 30 points of level 30 are taken off
    // the full power.
    EXPECT_EQ(TextOf(PowerWindow(), Power::IDC_SUM),
              "sum " + std::to_string(g_objHero.CalcBattlePower() - 30));
}

TEST_F(BattlePowerWindows, TheStarRowsCloseTheirGapsAndMarkTheGrave) {
    Picture("BattlePower_deaths-head");
    // Each case removes phantlings by index and lists the three labels expected afterwards. With
    // index 0 gone, Bell moves up to the first row and the last row is blank.
    const struct {
        std::vector<int> gone; // of A, B, C (scores 900, 800, 750)
        std::vector<std::string> rows;
    } cases[] = {
        {{}, {"Ash 9.00", "Bell 8.00", "Cole 7.50"}},
        {{0}, {"Bell 8.00", "Cole 7.50", ""}},
        {{1}, {"Ash 9.00", "Cole 7.50", ""}},
        {{0, 1, 2}, {"", "", ""}},
    };
    OpenPower();
    for (const auto& c : cases) {
        g_objHero.ClearPhantlings();
        const std::uint32_t ids[] = {301, 302, 303};
        AddPhantling(301, "Ash", 900);
        AddPhantling(302, "Bell", 800);
        AddPhantling(303, "Cole", 750);
        // Comes after the adding and before the deletions, so a removed phantling has already held
        // its place among the top ones and the rows have a gap to close.
        g_objHero.UpdateTopPets();
        for (int i : c.gone)
            g_objHero.DelPhantling(ids[i], true);
        PowerWindow().Refresh();
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(TextOf(PowerWindow(), Power::kStarLabelIds[k]), c.rows[k]) << k;
    }

    // Bell lies in the battle grave: two points less and the mark at its
    // value's left + 100.
    g_objHero.ClearPhantlings();
    AddPhantling(301, "Ash", 900);
    // 150 is 1.50 points, less than the two the grave takes off, so the value runs into its lower
    // limit.
    AddPhantling(302, "Bell", 150);
    g_objHero.UpdateTopPets();
    // The host is bound by address to this local object, so it must be replaced before the test
    // body ends.
    GraveHost grave(302);
    SetPhantlingHost(&grave);
    PowerWindow().Refresh();
    EXPECT_EQ(TextOf(PowerWindow(), Power::kStarValueIds[0]), "9 pts");
    EXPECT_EQ(TextOf(PowerWindow(), Power::kStarValueIds[1]), "0 pts") << "never below 0";
    plat::gfx::Reset();
    PowerWindow().Show();
    RECT rc{};
    PowerWindow().GetCtrl(Power::kStarValueIds[1])->GetWindowRect(rc);
    const auto marks = Pictures("BattlePower_deaths-head");
    // Exactly one mark: Ash, who is not in the grave, gets none.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].second.x, rc.left + 100);
    EXPECT_EQ(marks[0].second.y, rc.top);
    // Has to happen here, as the fixture's destructor runs only after grave has gone out of scope.
    g_objHero.InstallPhantlingHost(true);
}

TEST_F(BattlePowerWindows, TipsAndListsTakeTurnsAndMarkTheirLabels) {
    OpenPower();
    // The star tip: title 201529 + 17, its label marked, its button down.
    Click(PowerWindow(), Power::IDC_STAR_TIP);
    ASSERT_TRUE(Tip().IsWindowVisible());
    EXPECT_EQ(Tip().GetKind(), 17);
    EXPECT_EQ(Tip().TitleText().GetWindowText(), "Stars");
    EXPECT_EQ(Tip().BodyText().GetWindowText(), "star tip");
    EXPECT_TRUE(PowerWindow().GetCtrl(Power::IDC_STAR_SUBHEADER)->TestFgEffect("SelectW"));
    // The button's frame is read after a drawing, and so is the removal of the mark further down.
    // Keep these Show calls in front of the checks.
    PowerWindow().Show();
    EXPECT_EQ(PowerWindow().GetCtrl(Power::IDC_STAR_TIP)->GetFrame(), 1);
    // The same button again closes tip and mark.
    Click(PowerWindow(), Power::IDC_STAR_TIP);
    EXPECT_FALSE(Tip().IsWindowVisible());
    PowerWindow().Show();
    EXPECT_FALSE(PowerWindow().GetCtrl(Power::IDC_STAR_SUBHEADER)->TestFgEffect("SelectW"));

    // The other bonuses, then a detail list: the list hides them; a tip
    // hides the list; the same detail twice closes the list.
    Click(PowerWindow(), Power::IDC_OTHER_DETAIL);
    ASSERT_TRUE(OtherWindow().IsWindowVisible());
    Click(PowerWindow(), Power::kEquipDetailIds[2]);
    EXPECT_TRUE(DetailList().IsWindowVisible());
    // The list's kind is the row's index plus one: index 2 gives 3, index 4 gives 5. Tips count
    // differently, as the tip button of index 0 gives kind 3.
    EXPECT_EQ(DetailList().GetKind(), 3);
    EXPECT_FALSE(OtherWindow().IsWindowVisible());
    EXPECT_TRUE(PowerWindow().GetCtrl(Power::kEquipLabelIds[2])->TestFgEffect("SelectW"));
    Click(PowerWindow(), Power::kEquipDetailIds[4]);
    EXPECT_EQ(DetailList().GetKind(), 5) << "another row switches the list";
    // Sends the command straight to the window without the mouse. The low word is the control's id
    // and the 0 in the high word is the notification of a plain click.
    PowerWindow().SendMessageA(WM_COMMAND, MAKEWPARAM(Power::kEquipDetailIds[4], 0), 0);
    EXPECT_FALSE(DetailList().IsWindowVisible());
    // The list was just closed, so it is opened again to give the tip something to hide.
    Click(PowerWindow(), Power::kEquipDetailIds[0]);
    Click(PowerWindow(), Power::kEquipTipIds[0]);
    EXPECT_TRUE(Tip().IsWindowVisible());
    EXPECT_EQ(Tip().GetKind(), 3);
    EXPECT_FALSE(DetailList().IsWindowVisible());

    // Hiding the window closes tip and list, not the other bonuses.
    OtherWindow().ShowDialog(5);
    PowerWindow().SendMessageA(WM_COMMAND, MAKEWPARAM(Power::IDC_OK, 0), 0);
    EXPECT_FALSE(PowerWindow().IsWindowVisible());
    EXPECT_FALSE(Tip().IsWindowVisible());
    EXPECT_TRUE(OtherWindow().IsWindowVisible());

    // The equipment window's tip button: the level tip, and the level label
    // marked while the combat-power window is open.
    OpenPower();
    Gi().m_CDlgEquipment.ToggleBattlePowerTip();
    EXPECT_EQ(Tip().GetKind(), 1);
    EXPECT_TRUE(PowerWindow().GetCtrl(Power::IDC_LEVEL)->TestFgEffect("SelectW"));
    // The second call finds the same tip open and closes it, as a second press of a tip button in
    // the combat-power window does.
    Gi().m_CDlgEquipment.ToggleBattlePowerTip();
    EXPECT_FALSE(Tip().IsWindowVisible());
}

TEST_F(BattlePowerWindows, TheDetailListWalksThePositionsInItsOrder) {
    g_objHero.SetActiveWeaponPos(5);
    // The value 255 in the second gem place is not counted as a gem: the row expects "1 gems" and
    // the 5 points of the grade 3 gem alone.
    g_objHero.SetEquipment(5, Item(7005, 123453, "Blade", 3, 255));
    // Worn in position 4 while position 5 is the active weapon, so this item must not appear in
    // the list.
    g_objHero.SetEquipment(4, Item(7004, 123451, "Spare"));
    g_objHero.SetEquipment(1, Item(7001, 123450, "Cap"));
    g_objHero.SetEquipment(8, Item(7008, 123451, "Robe", 1));
    g_objHero.SetSubSlotItem(1, Item(7009, 123451, "Orb", 2));
    // Builds the expected row with the same padding as the window. The format passed in must take
    // exactly three strings and one int, in that order.
    auto line = [](const char* pszFormat, const char* pos, const char* name, const char* col,
                   int n) {
        char sz[256];
        std::snprintf(sz, sizeof sz, pszFormat, pos, name, col, n);
        return std::string(sz);
    };
    // A position without an item has a shorter row: the name and the "none" text. The width of 4
    // only pads, so a longer name such as "Armour" is not cut.
    auto empty = [](const char* pos) {
        char sz[64];
        std::snprintf(sz, sizeof sz, "%-4s:%s", pos, "none");
        return std::string(sz);
    };
    OpenPower();
    const char* kGems = "%-4s:%-16s %-16s +%d";
    // Gems: the weapon in position 5 comes second; Cap earns nothing (no
    // gem) and shows 0; the treasure's sub-slot closes the list.
    Click(PowerWindow(), Power::kEquipDetailIds[4]);
    const std::vector<std::string> lines = testshell::ListRows(DetailList().List());
    // The order is not that of the position numbers: position 8 comes first, the active weapon
    // second, and position 1 only fifth. Positions without an item keep their row.
    const std::vector<std::string> expected = {
        line(kGems, "Dress", "Robe", "1 gems", 1),
        line(kGems, "Weapon", "Blade", "1 gems", 5),
        empty("Armour"),
        empty("Boots"),
        line(kGems, "Helm", "Cap", "0 gems", 0),
        empty("Neck"),
        empty("Ring"),
        line(kGems, "Treasure", "Orb", "1 gems", 3),
    };
    EXPECT_EQ(lines, expected);
    // Row 2 is the empty Armour position and row 0 the worn Robe, one example for each colour.
    EXPECT_EQ(DetailList().List().GetItemColor(2), Detail::EMPTY_COLOUR);
    EXPECT_EQ(DetailList().List().GetItemColor(0), Detail::LINE_COLOUR);

    // Top-grade items walk the short list only: unknown better types make
    // every worn item the best.
    Click(PowerWindow(), Power::kEquipDetailIds[5]);
    std::string first;
    DetailList().List().GetText(0, first);
    // This kind pads its columns to 14 and 18 instead of 16 and 16, and shows a yes or no text
    // where the gem list shows a count.
    EXPECT_EQ(first, line("%-4s:%-14s %-18s +%d", "Dress", "Robe", "yes", 1));
    // One row fewer than the eight of the gem list.
    EXPECT_EQ(DetailList().List().GetCount(), 7);
}

TEST_F(BattlePowerWindows, NumberTextsStayWithinTheirBufferAndCutWholeCharacters) {
    std::string out;
    EXPECT_EQ(Detail::MakeNumberText(12, out, "+", ""), "+12");
    // The minus comes from the number itself. The prefix is put in front as given, so a caller
    // that wants a plus has to pass it.
    EXPECT_EQ(Detail::MakeNumberText(-3, out, "", " gems"), "-3 gems");
    // A suffix of two-byte characters too long for the buffer: cut before
    // the character that does not fit.
    const std::string suffix(300, '\xB0');
    // The suffix is 150 characters of two bytes each. The one-byte digit in front shifts them to
    // odd offsets, so a cut at a fixed even length would split a character.
    Detail::MakeNumberText(7, out, "", suffix.c_str());
    EXPECT_LE(out.size(), Detail::NUMBER_TEXT_MAX);
    EXPECT_EQ(out.substr(0, 1), "7");
    // The digit is taken off first and the rest must be even: a length of 61 would pass, 62 would
    // mean half a character at the end.
    EXPECT_EQ((out.size() - 1) % 2, 0u) << "no half character";
}

TEST_F(BattlePowerWindows, TheOtherWindowPacksTheBonusesThatAreNotZero) {
    OpenPower();
    Click(PowerWindow(), Power::IDC_OTHER_DETAIL);
    ASSERT_TRUE(OtherWindow().IsWindowVisible());
    // Rows are numbered from 1 up to and including ROWS, in GetRow as in TipId.
    for (int r = 1; r <= Other::ROWS; ++r) {
        EXPECT_EQ(OtherWindow().GetRow(r).pLabel->GetWindowText(), "") << r;
        EXPECT_FALSE(OtherWindow().GetRow(r).pTip->IsWindowVisible()) << r;
        EXPECT_FALSE(OtherWindow().GetRow(r).pDetail->IsWindowVisible()) << r;
    }
    OtherWindow().ShowDialog(0);

    // Nobility rank 3 alone: one row, its tip opening kind 2.
    g_objHero.GetNobility().SetHeroRank(3);
    // The window was hidden before the rank changed, and showing it again lets the rows be checked
    // against the hero's new state. The argument 5 shows a window and 0 hides it.
    OtherWindow().ShowDialog(5);
    EXPECT_EQ(OtherWindow().GetRow(1).pLabel->GetWindowText(), "nobility");
    EXPECT_EQ(OtherWindow().GetRow(1).pValue->GetWindowText(), "+6");
    // A kind of 0 marks a row that is not in use, so this proves that the list ends after
    // nobility.
    EXPECT_EQ(OtherWindow().GetRow(2).nKind, 0);
    Click(OtherWindow(), Other::TipId(1));
    EXPECT_EQ(Tip().GetKind(), 2);
    EXPECT_FALSE(OtherWindow().IsWindowVisible()) << "the tip takes its place";

    // A legion bonus and a ranked worn item: legion, the heading, the rank
    // row, nobility.
    g_objHero.SetSynPowerBonus(4);
    g_objHero.SetEquipment(3, Item(7003, 123451, "Mail"));
    // The rank is stored under the item's id, not its position, so 7003 must match the item put on
    // above.
    g_objHero.SetItemExtInfo(7003, 2);
    OtherWindow().ShowDialog(5);
    // The kinds expected in rows 1 to 5. Nobility, alone in row 1 before, is pushed down to row 4,
    // and the closing 0 checks that nothing follows it.
    const int kinds[] = {Other::KIND_LEGION, Other::KIND_RANK_HEADING, Other::KIND_ITEM_RANK,
                         Other::KIND_NOBILITY, 0};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(OtherWindow().GetRow(r).nKind, kinds[r - 1]) << r;
    EXPECT_EQ(OtherWindow().GetRow(2).pLabel->GetWindowText(), "ranks");
    // The heading takes up a row of its own but has neither a value nor a tip button.
    EXPECT_EQ(OtherWindow().GetRow(2).pValue->GetWindowText(), "");
    EXPECT_FALSE(OtherWindow().GetRow(2).pTip->IsWindowVisible());
    EXPECT_EQ(OtherWindow().GetRow(3).pLabel->GetWindowText(), "ranked %d")
        << "a label without values keeps its text";
    EXPECT_EQ(OtherWindow().GetRow(3).pValue->GetWindowText(), "+5");
}

} // namespace
