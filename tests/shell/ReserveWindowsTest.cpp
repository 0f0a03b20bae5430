// The reserve windows over the test peer: how full each reserve shows, the
// refill window's amounts and refusals and its 1314 request, and the main
// dialog's automatic refill every 3000 ms.
#include "CommandRowFixtures.h"
#include "ui/battle/BattleUI.h"

#include "battle/Battle.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/main/DlgBlessSupply.h"
#include "ui/main/DlgHpMpState.h"
#include "ui/main/DlgStatusHead.h"
#include "ui/phantling/DlgPhantlingHost.h"

#include <algorithm>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

using namespace testshell;

class ReserveWindows : public FeatureAnswerRows {
protected:
    ReserveWindows() {
        IGameDataSet* data = GameDataSetQuery();
        const std::pair<unsigned, const char*> texts[] = {
            {BLESS_TEXT_LEVEL, "level"},
            {BLESS_TEXT_NO_AMOUNT, "no amount"},
            {BLESS_TEXT_LIFE_TOO_LITTLE, "too little"},
            {BLESS_TEXT_LIFE_FULL, "life full"},
            {BLESS_TEXT_MANA_FULL, "mana full"},
            {BLESS_TEXT_NO_MONEY, "no money"},
            {BLESS_TEXT_TOO_MUCH, "%s %s"},
            {BLESS_TEXT_ROOM, "room"},
            {BLESS_TEXT_HINT, "%s %u %u"},
        };
        for (const auto& [id, text] : texts)
            data->SetStr(id, text);
        g_objHero.SetLevel(66);
        g_objHero.SetReserveType(1); // limit 66 x 200 = 13200
        g_objHero.SetMoney(1000000);
        g_objHero.SetMaxLife(3000);
        g_objHero.SetLife(3000);
    }
    ~ReserveWindows() override {
        g_objHero.SetReserveType(0);
        g_objHero.SetReserveAmounts(0, 0);
        g_objHero.SetMoney(0);
    }
    CDlgBlessSupply& Supply() { return Gi().m_CDlgBlessSupply; }
    CDlgHpMpState& State() { return Gi().m_CDlgHpMpState; }
    std::string LastLine() { return AnswerRowsLastLine().first; }
    std::vector<std::pair<int, std::uint32_t>> Refills() {
        std::vector<std::pair<int, std::uint32_t>> out;
        for (const peer::Record& r : Sent())
            if (r.type == 1314)
                out.emplace_back(r.Get<std::uint16_t>(4), r.Get<std::uint32_t>(12));
        return out;
    }
    // The hero at a third of its life with both reserves filled; the main
    // dialog's supply check runs, then again `nMs` later.
    void CheckReservesAfter(unsigned nMs) {
        g_objHero.SetLife(1000);
        g_objHero.SetReserveAmounts(500, 13200);
        m_pDlg->AutoSupply(false); // the first call only takes the time
        m_clock.Advance(nMs);
        m_pDlg->AutoSupply(false);
    }
};

TEST_F(ReserveWindows, ReserveLevelsAndTheLimitByType) {
    const struct {
        std::uint32_t reserve, limit;
        int level;
    } levels[] = {{999, 10000, 0},   {1000, 10000, 1}, {2999, 10000, 1}, {3000, 10000, 2},
                  {5000, 10000, 3},  {7000, 10000, 4}, {9000, 10000, 5}, {10000, 10000, 5},
                  {10001, 10000, 0}, {5, 0, 0}};
    for (const auto& c : levels)
        EXPECT_EQ(CDlgHpMpState::ReserveLevel(c.reserve, c.limit), c.level) << c.reserve;
    EXPECT_EQ(CDlgHpMpState::ReserveIcon(true, 0), "StatusIcon_HPState");
    EXPECT_EQ(CDlgHpMpState::ReserveIcon(false, 3), "StatusIcon_MPState3");

    const struct {
        int type;
        int limit;
    } limits[] = {{1, 13200}, {2, 33000}, {3, 66000}, {7, 6600}};
    for (const auto& c : limits) {
        g_objHero.SetReserveType(c.type);
        EXPECT_EQ(g_objHero.GetReserveLimit(), c.limit) << c.type;
    }
    // The warning button shows at level 0 only.
    g_objHero.SetReserveType(1); // 13200
    g_objHero.SetReserveAmounts(1319, 13200);
    ASSERT_TRUE(State().ShowState(false, 66));
    EXPECT_TRUE(State().GetCtrl(HPMP_IDC_LIFE)->IsWindowVisible());
    EXPECT_FALSE(State().GetCtrl(HPMP_IDC_MANA)->IsWindowVisible());
    EXPECT_TRUE(State().TestFgEffect(HPMP_EFFECT_LIFE)) << "below a tenth of the limit";
    g_objHero.SetReserveAmounts(1320, 13200);
    State().UpdateStateIcons();
    EXPECT_FALSE(State().GetCtrl(HPMP_IDC_LIFE)->IsWindowVisible());
    g_objHero.SetReserveAmounts(13200, 13200);
    State().UpdateStateIcons();
    EXPECT_FALSE(State().IsWindowVisible()) << "both full";

    // The levels and the low mark read the limit's low 16 bits: 66000 is
    // 464 there, so 464 fills the reserve and 465 is beyond it.
    g_objHero.SetReserveType(3);
    g_objHero.SetReserveAmounts(46, 464);
    ASSERT_TRUE(State().ShowState(false, 66));
    EXPECT_TRUE(State().TestFgEffect(HPMP_EFFECT_LIFE));
    EXPECT_FALSE(State().TestFgEffect(HPMP_EFFECT_MANA));
    EXPECT_TRUE(State().GetCtrl(HPMP_IDC_LIFE)->IsWindowVisible());
    EXPECT_FALSE(State().GetCtrl(HPMP_IDC_MANA)->IsWindowVisible());
    g_objHero.SetReserveAmounts(465, 464);
    State().UpdateStateIcons();
    EXPECT_TRUE(State().GetCtrl(HPMP_IDC_LIFE)->IsWindowVisible()) << "beyond the limit";
    State().ShowDialog(0);
}

TEST_F(ReserveWindows, TheBagsRefillButtonsShowTheReserveLevels) {
    CDlgHeroBag& bag = Gi().m_CDlgHeroBag;
    g_objHero.SetReserveAmounts(1320, 13200); // levels 1 and 5
    bag.ShowDialog(5);
    EXPECT_EQ(bag.GetCtrl(HEROBAG_IDC_LIFE_REFILL)->GetBackGroundAni(), "StatusIcon_HPState1");
    EXPECT_EQ(bag.GetCtrl(HEROBAG_IDC_MANA_REFILL)->GetBackGroundAni(), "StatusIcon_MPState5");
    // A changed reserve (UI command 1333) reaches the shown bag.
    g_objHero.SetReserveAmounts(100, 6600);
    m_pDlg->DispatchCommand(UICMD_RESERVE_TEXT, 0);
    EXPECT_EQ(bag.GetCtrl(HEROBAG_IDC_LIFE_REFILL)->GetBackGroundAni(), "StatusIcon_HPState");
    EXPECT_EQ(bag.GetCtrl(HEROBAG_IDC_MANA_REFILL)->GetBackGroundAni(), "StatusIcon_MPState3");
    bag.ShowDialog(0);
}

TEST_F(ReserveWindows, TheRefillWindowChecksAndSends) {
    g_objHero.SetReserveAmounts(13200 - 400, 13200 - 2500); // rooms 400 and 2500
    ASSERT_TRUE(Supply().Open(CDlgBlessSupply::RESERVE_LIFE));
    const struct {
        const char* amount;
        const char* line; // null: sent
    } cases[] = {{"", "no amount"}, {"399", "too little"}, {"400", nullptr}};
    for (const auto& c : cases) {
        g_objChatMsgList.Clear();
        Supply().AmountEdit().SetWindowTextA(c.amount);
        Supply().OnOK();
        const auto sent = Refills();
        if (c.line != nullptr) {
            EXPECT_EQ(LastLine(), c.line) << c.amount;
            EXPECT_TRUE(sent.empty()) << c.amount;
        } else {
            EXPECT_EQ(sent, (std::vector<std::pair<int, std::uint32_t>>{{4, 400}}));
        }
    }
    g_objHero.SetMoney(100);
    Supply().AmountEdit().SetWindowTextA("400");
    Supply().OnOK();
    EXPECT_EQ(LastLine(), "no money");
    EXPECT_TRUE(Refills().empty());

    // +10000 with a room of 2500: the room, with its separator.
    ASSERT_TRUE(Supply().Open(CDlgBlessSupply::RESERVE_MANA));
    Supply().OnAdd(10000);
    EXPECT_EQ(Supply().AmountEdit().GetWindowText(), "2,500");
    EXPECT_EQ(LastLine(), "room 2,500");
    Supply().OnMax();
    EXPECT_EQ(Supply().AmountEdit().GetWindowText(), "2,500");

    // Below level 60 the buttons only tell so.
    g_objHero.SetLevel(59);
    g_objChatMsgList.Clear();
    State().OnReserveButton(1);
    EXPECT_EQ(LastLine(), "level");
}

TEST_F(ReserveWindows, TheStateButtonsOpenAndCloseTheRefill) {
    g_objHero.SetReserveAmounts(100, 13200);
    State().OnReserveButton(1);
    EXPECT_TRUE(Supply().IsWindowVisible());
    EXPECT_EQ(Supply().GetKind(), 1);
    State().OnReserveButton(1);
    EXPECT_FALSE(Supply().IsWindowVisible());
    g_objChatMsgList.Clear();
    State().OnReserveButton(2);
    EXPECT_EQ(LastLine(), "mana full");
    EXPECT_FALSE(Supply().IsWindowVisible());
    // Refused while a battle runs.
    QueryDefaultBattle()->SetActive(true);
    EXPECT_FALSE(Supply().Open(1));
    QueryDefaultBattle()->SetActive(false);
}

TEST_F(ReserveWindows, TheStateButtonUnderTheCursorShowsItsReserveTip) {
    GameDataSetQuery()->SetStr(HPMP_TEXT_MANA_RESERVE, "mana %d");
    GameDataSetQuery()->SetStr(HPMP_TEXT_AT_LEVEL, "refills by itself");
    g_objHero.SetReserveAmounts(100, 13200);
    ASSERT_TRUE(State().ShowState(false, 66));
    CYvCtrl& mana = *State().GetCtrl(HPMP_IDC_MANA);
    mana.ShowWindow(1);
    mana.MoveWindow(200, 100, 30, 30);
    for (auto [cursor, bTip] : {std::pair{POINT{210, 110}, true}, {POINT{100, 50}, false}}) {
        SCOPED_TRACE(bTip);
        YvGuiMgrQuery()->SetCursorPos(cursor);
        plat::gfx::Reset();
        State().Show();
        const auto strings = plat::gfx::Strings();
        auto has = [&](const std::string& text) {
            return std::find(strings.begin(), strings.end(), text) != strings.end();
        };
        EXPECT_EQ(has("mana 13200"), bTip);
        EXPECT_EQ(has("refills by itself"), bTip);
        EXPECT_EQ(has("          /13200"), bTip);
    }
    // Below the tip, at the button's lower-left corner.
    YvGuiMgrQuery()->SetCursorPos(POINT{210, 110});
    plat::gfx::Reset();
    State().Show();
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        if (call.text == "mana 13200") {
            EXPECT_GE(call.x1, 200);
            EXPECT_GE(call.y1, 130);
        }
    State().ShowDialog(0);
}

TEST_F(ReserveWindows, TheMainDialogRefillsEveryThreeSeconds) {
    CheckReservesAfter(3001);
    EXPECT_EQ(Refills(), (std::vector<std::pair<int, std::uint32_t>>{{0, 0}}));
    EXPECT_TRUE(State().IsWindowVisible()) << "the life reserve is below a tenth";
    m_clock.Advance(2999);
    m_pDlg->AutoSupply(false);
    EXPECT_TRUE(Refills().empty());
    m_clock.Advance(1);
    m_pDlg->AutoSupply(false);
    EXPECT_EQ(Refills().size(), 1u);
    // No reserve left: nothing asked for.
    g_objHero.SetReserveAmounts(0, 13200);
    m_clock.Advance(3000);
    m_pDlg->AutoSupply(false);
    EXPECT_TRUE(Refills().empty());
}

// The battle windows' end of a battle refills at once rather than at the
// next timed check, and holds back the status region's enter effect.
TEST_F(ReserveWindows, TheEndOfABattleRefillsAtOnce) {
    CheckReservesAfter(10);
    EXPECT_TRUE(Refills().empty());
    QueryDefaultBattle()->SetActive(true);
    CBattleUI::Instance().SetBattleOver();
    CBattleUI::Instance().ProcessResult();
    EXPECT_FALSE(QueryDefaultBattle()->IsActive());
    EXPECT_EQ(Refills(), (std::vector<std::pair<int, std::uint32_t>>{{0, 0}}));
    EXPECT_TRUE(m_pDlg->IsStatusRegionSilenced());
    // The battle interface is one for the program: its battle end would end
    // the next test's battle too.
    CBattleUI::Instance().Reset();
}

TEST_F(ReserveWindows, TheBagsButtonsOpenTheRefillForTheirReserve) {
    g_objHero.SetReserveAmounts(500, 600);
    CDlgHeroBag& bag = Gi().m_CDlgHeroBag;
    bag.OnRefill(CDlgBlessSupply::RESERVE_LIFE);
    ASSERT_TRUE(Supply().IsWindowVisible());
    EXPECT_EQ(Supply().GetKind(), CDlgBlessSupply::RESERVE_LIFE);
    bag.OnRefill(CDlgBlessSupply::RESERVE_MANA);
    EXPECT_TRUE(Supply().IsWindowVisible());
    EXPECT_EQ(Supply().GetKind(), CDlgBlessSupply::RESERVE_MANA);
    // The same button again closes it.
    bag.OnRefill(CDlgBlessSupply::RESERVE_MANA);
    EXPECT_FALSE(Supply().IsWindowVisible());
    // In a battle the refill window refuses to open.
    QueryDefaultBattle()->SetActive(true);
    bag.OnRefill(CDlgBlessSupply::RESERVE_LIFE);
    EXPECT_FALSE(Supply().IsWindowVisible());
    QueryDefaultBattle()->SetActive(false);
    bag.OnRefill(CDlgBlessSupply::RESERVE_LIFE);
    EXPECT_TRUE(Supply().IsWindowVisible());
}

TEST_F(ReserveWindows, TheRefillReachesTheHeadPanelsPhantlingsAndFlashesTheirPortraits) {
    struct Joining {
        std::uint32_t id;
        std::uint32_t nLife;
        std::uint16_t usPosition; // a deputy's place, shown in a head slot
    };
    for (const Joining& j : {Joining{7001, 50, 21}, Joining{7002, 80, 22}}) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = j.id;
        p->m_nLife = j.nLife;
        p->m_usPosition = j.usPosition;
        p->m_anAttr[0] = 80; // the maximum life
        g_objHero.AddPhantling(std::move(p));
    }
    CDlgPhantlingHost& host = Gi().m_CDlgPhantlingHost;
    host.SetLineupSlot(7001);
    host.SetLineupSlot(7002);
    ASSERT_EQ(host.GetDeputies()[0], 7001U);
    ASSERT_EQ(host.GetDeputies()[1], 7002U);
    CDlgStatusHead& head = Gi().m_CDlgStatusHead;
    head.ShowDialog(5);
    head.Refresh();
    g_objHero.SetLife(1000);
    g_objHero.SetReserveAmounts(5000, 13200);
    m_pDlg->AutoSupply(true);
    // The hero's life, and the one Phantling short of life; the full one
    // is left alone.
    std::vector<std::pair<int, std::uint32_t>> actions;
    for (const peer::Record& r : Sent())
        if (r.type == 1314)
            actions.emplace_back(r.Get<std::uint16_t>(4), r.Get<std::uint32_t>(8));
    EXPECT_EQ(actions, (std::vector<std::pair<int, std::uint32_t>>{{0, 0}, {2, 7001}}));
    EXPECT_TRUE(head.HeroFaceCtrl().TestFgEffect("Bless_HP03"));
    EXPECT_TRUE(head.SlotFace(0).TestFgEffect("Bless_HP04"));
    EXPECT_FALSE(head.SlotFace(1).TestFgEffect("Bless_HP04"));
    // The flash plays once and leaves the portraits clear.
    m_clock.Advance(5000);
    EXPECT_FALSE(head.HeroFaceCtrl().TestFgEffect("Bless_HP03"));
    EXPECT_FALSE(head.SlotFace(0).TestFgEffect("Bless_HP04"));
    host.ClearLineup();
}

} // namespace
