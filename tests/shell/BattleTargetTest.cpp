// The battle's target panel in the running main dialog: the battle frame
// follows the fighter under the pointer, and the panel shows what the
// battle's detail record says of it.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "battle/BattleTypes.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "trace/Journal.h"
#include "ui/battle/DlgBattleTarget.h"
#include "ui/main/DlgCardBook.h"
#include "ui/main/DlgGameInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace battle_target {

// The hero is put in camp 1 and the other three in camp 2, with the Phantling owned by kPlayer.
constexpr OBJID kHero = 1000555;
constexpr OBJID kPlayer = 1000601;
constexpr OBJID kPhantling = 3000601;
constexpr OBJID kMonster = 4000601;
// This number is both the idKind of the Phantling fighter and the key of the type record the
// constructor stores. The two must agree, or a lookup by the fighter's kind finds nothing.
constexpr std::uint32_t kPhantlingKind = 201200;

// Builds a running main dialog over a battle of four fighters. A test first stores a record with
// Detail, then calls Point to rest the pointer on a fighter, and then reads the panel or the
// recorded drawing.
class BattleTarget : public testshell::InGameDlg {
protected:
    BattleTarget() : InGameDlg(kHero, 700000, true) {
        // Each text carries its own id, so an expected line shows which text it was made from:
        // 251272 with the value 40 reads "v251272 40".
        for (std::uint32_t id : {251272u, 251274u, 251275u, 251278u, 160613u})
            GameDataSetQuery()->SetStr(id, "v" + std::to_string(id) + " %d");
        GameDataSetQuery()->SetStr(251270, "level %d");
        GameDataSetQuery()->SetStr(251279, "rebirth %d");
        GameDataSetQuery()->SetStr(251271, "loyalty %d");
        GameDataSetQuery()->SetStr(251277, "rate %.2f");
        CBattle* pBattle = QueryDefaultBattle();
        // The default battle outlives the fixture, so it is emptied before the four fighters go
        // in.
        pBattle->Reset();
        pBattle->SetHeroId(kHero);
        pBattle->SetHeroCamp(1);
        AddFighter(kHero, FIGHTER_PLAYER, 1, 1, 0);
        AddFighter(kPlayer, FIGHTER_PLAYER, 2, 1, 0);
        AddFighter(kPhantling, FIGHTER_PHANTLING, 2, 2, kPlayer);
        AddFighter(kMonster, FIGHTER_MONSTER, 2, 3, 0);
        pBattle->SetActive(true);
        CRoleRecord rec;
        rec.PutU32(0, 7701);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kPhantlingKind, rec);
    }
    // The battle, the role data and the mouse pick are reached through global functions and
    // outlive this object. They are put back here so that one test's fighters or pointer do not
    // leak into the next.
    ~BattleTarget() override {
        Panel().ShowDialog(0);
        QueryDefaultBattle()->Reset();
        QueryDefaultBattle()->SetActive(false);
        RoleDataExQuery()->Clear();
        SetMousePick(0, 0, -1);
    }

    // Returns void because ASSERT_NE needs a void function. A failed assertion leaves only this
    // helper; the caller goes on.
    static void AddFighter(OBJID id, int nType, int nCamp, int nPlace, OBJID idOwner) {
        FighterRecord rec{};
        rec.nType = nType;
        rec.id = id;
        rec.idKind = nType == FIGHTER_PHANTLING ? kPhantlingKind : 0;
        rec.nCamp = nCamp;
        // Camp 2 places are shifted by 100 so that they never meet those of camp 1: the hero at
        // place 1 stays at 1, while kPlayer, also given 1, stands at 101.
        rec.usPlace = static_cast<std::uint16_t>(nCamp == 1 ? nPlace : 100 + nPlace);
        rec.nLife = rec.nMaxLife = 100;
        rec.idOwner = idOwner;
        rec.strName = "name" + std::to_string(id);
        ASSERT_NE(QueryDefaultBattle()->AddFighter(&rec), nullptr);
    }
    // Fills the eight values with 10, 20, 30, 40, 50, 60, 1234 and 80. They all differ, so a drawn
    // number tells which slot it was read from.
    static void Detail(OBJID id, int nType) {
        auto* p = new FighterDetail;
        p->id = id;
        p->nType = nType;
        for (int i = 0; i < 8; ++i)
            p->ausValue[i] = static_cast<std::uint16_t>(10 * (i + 1)); // offsets 12 to 26
        // Replaces the 70 from the loop with a number that shows the scaling by a hundred: 1234 is
        // drawn as 12.34.
        p->ausValue[6] = 1234;                                         // offset 24
        QueryDefaultBattle()->SetFighterDetail(p);
    }
    // The pointer rests on one fighter; a battle step and a frame follow.
    void Point(OBJID id) {
        CBattle* pBattle = QueryDefaultBattle();
        pBattle->ForEachFighter([&](CFighter* p) {
            // The chosen fighter gets a box from -100000 to 100000, which surely covers the
            // pointer at 10, 10. The others get an empty box at the origin, so they cannot be hit.
            // With id 0 no fighter matches and all the boxes are empty.
            const int n = p->GetID() == id ? 100000 : 0;
            plat::roleview::SetHitBox(p->GetView(), -n, -n, n, n);
            p->SetActive(1);
        });
        SetMousePick(10, 10, id != 0 ? 1 : 0);
        // The battle steps before the dialog's frame, so the frame sees the fighter that is under
        // the pointer now and not the one from the call before.
        pBattle->Process();
        m_pDlg->RunGameFrame();
    }
    CDlgBattleTarget& Panel() { return m_pDlg->m_dlgGameInterface.m_CDlgBattleTarget; }
    // The recorder is cleared first, so a test that reads its calls afterwards sees this one draw
    // only. The lines are taken after Show, since drawing is what brings them up to date.
    std::vector<CDlgBattleTarget::SLine> Draw() {
        plat::gfx::Reset();
        Panel().Show();
        return Panel().GetLines();
    }
};

TEST_F(BattleTarget, FollowsTheFighterUnderThePointerThatTheBattleKnows) {
    Detail(kPlayer, FIGHTER_PLAYER);
    Point(kPlayer);
    EXPECT_TRUE(Panel().IsWindowVisible());
    EXPECT_EQ(Panel().GetShownFighter(), kPlayer);

    // No detail record for the monster: the panel goes.
    Point(kMonster);
    EXPECT_FALSE(Panel().IsWindowVisible());
    // No second Detail call is needed: the player's record is still held after the pointer has
    // been on the monster.
    Point(kPlayer);
    ASSERT_TRUE(Panel().IsWindowVisible());
    Point(0);
    EXPECT_FALSE(Panel().IsWindowVisible());
}

TEST_F(BattleTarget, APlayersLinesBesideAndUnderItsPicture) {
    Detail(kPlayer, FIGHTER_PLAYER);
    Point(kPlayer);
    ASSERT_TRUE(Panel().IsWindowVisible());
    RECT rcPanel{}, rcText{}, rcHead{};
    Panel().GetWindowRect(rcPanel);
    EXPECT_EQ(rcPanel.left, 10) << "a panel at the screen's left edge keeps 10 pixels off it";
    Panel().GetCtrl(CDlgBattleTarget::IDC_TEXT)->GetWindowRect(rcText);
    Panel().GetCtrl(CDlgBattleTarget::IDC_HEAD)->GetWindowRect(rcHead);
    // The upper lines start to the right of the picture, so their x is counted from the text's
    // left edge plus the picture's width.
    const int nStart = rcText.left + (rcHead.right - rcHead.left);
    const int h = CMyBitmap::GetFontSize() + 2;
    // The name and the level share the first row, and from the third row on the lines go back to
    // the text's left edge. The order is not that of the record: the value 30 from slot 2 comes
    // after the rate from slot 6.
    const std::vector<CDlgBattleTarget::SLine> expected = {
        {nStart + 10, rcText.top, "name1000601"},
        {nStart + 80, rcText.top, "level 10"},
        {nStart + 80, rcText.top + h, "rebirth 20"},
        {rcText.left, rcText.top + 2 * h, "v251272 40"},
        {rcText.left, rcText.top + 3 * h, "v251274 50"},
        {rcText.left, rcText.top + 4 * h, "v251275 60"},
        {rcText.left, rcText.top + 5 * h, "rate 12.34"},
        {rcText.left, rcText.top + 6 * h, "v251278 30"},
        {rcText.left, rcText.top + 7 * h, "v160613 80"},
    };
    const auto lines = Draw();
    // Stops the test on a different count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
        EXPECT_EQ(lines[i].x, expected[i].x) << i;
        EXPECT_EQ(lines[i].y, expected[i].y) << i;
    }
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        if (call.text == "level 10") {
            EXPECT_EQ(call.colour, 0xff000000u);
        }
    EXPECT_FALSE(Panel().GetHead().HasPicture()) << "a player's record has no look";
}

TEST_F(BattleTarget, APhantlingShowsItsLookAndTheOtherSecondLine) {
    Detail(kPhantling, FIGHTER_PHANTLING);
    Point(kPhantling);
    ASSERT_TRUE(Panel().IsWindowVisible());
    const auto lines = Draw();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "name3000601");
    // The value 20 comes from the same slot that a player's panel shows as "rebirth 20"; the
    // fighter's type picks the text.
    EXPECT_EQ(lines[2].text, "loyalty 20");
    EXPECT_TRUE(Panel().GetHead().HasPicture());
    EXPECT_EQ(Panel().GetHead().GetType(), 2);
}

// The card collection shows the same record below its cards, in its own
// colours: the name light, the values green, a monster's second value red.
TEST_F(BattleTarget, TheCardCollectionShowsTheFighterUnderThePointer) {
    CDlgCardBook& book = m_pDlg->m_dlgGameInterface.m_CDlgCardBook;
    book.ShowDialog(5);
    // Draws the collection once on a cleared recorder and returns text and colour pairs in drawing
    // order, so a comparison checks the order of the lines too.
    const auto drawn = [&] {
        const plat::ScopedRecording recording{true};
        plat::gfx::Reset();
        book.Show();
        std::vector<std::pair<std::string, std::uint32_t>> out;
        for (const auto& call : plat::gfx::Journal())
            // The details' colours; the window's own texts draw in others.
            if (call.kind == plat::gfx::DrawKind::String &&
                (call.colour == 0xedf0e7 || call.colour == 0x1d7539 || call.colour == 0x271d75))
                out.emplace_back(call.text, call.colour);
        return out;
    };
    Point(kMonster);
    EXPECT_TRUE(drawn().empty()) << "no record of the monster yet";
    Detail(kMonster, FIGHTER_MONSTER);
    // The pointer is set again after the record is stored, so that a new battle step and frame
    // take the record up.
    Point(kMonster);
    // The collection reads a monster's second value and the next four in
    // hundredths; the whole-number texts take two decimals there.
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {"name4000601", 0xedf0e7},  {"level 10", 0x1d7539},     {"loyalty 0.20", 0x271d75},
        {"v251272 0.40", 0x1d7539}, {"v251274 0.50", 0x1d7539}, {"v251275 0.60", 0x1d7539},
        {"rate 12.34", 0x1d7539},   {"v251278 30", 0x1d7539},   {"v160613 80", 0x1d7539},
    };
    EXPECT_EQ(drawn(), expected);
    // A player's second value stays whole.
    Detail(kPlayer, FIGHTER_PLAYER);
    Point(kPlayer);
    const auto player = drawn();
    ASSERT_GE(player.size(), 3u);
    EXPECT_EQ(player[2].first, "rebirth 20");
    Point(0);
    // The collection is still open here, so the empty result comes from the pointer resting on no
    // fighter.
    EXPECT_TRUE(drawn().empty());
    book.ShowDialog(0);
}

} // namespace battle_target
