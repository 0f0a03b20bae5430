// The last rows of the main dialog's command table: the away-training and
// chat partner questions, the chat icon the notice names, the exam button,
// the XP skill bar's place and the observed Phantlings of another player.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "role/Hero.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Feeds single commands to the main dialog and checks what they leave in its windows, the hero and
// the chat sink. A command that carries two numbers gets them through a key from PostedPairKey,
// and dispatching it uses that key up. The Phantling tests first fill the hero's cache of other
// players' descriptions, which commands 1712 and 1713 then read to fill or update the observed
// list. That state hangs on globals and not on the dialog, so the fixture clears it after a test.
constexpr OBJID kLastRowsHero = 1000777;
constexpr std::uint16_t kLastRowsInfoType = 1126;

class LastRowsTest : public testshell::InGameDlg {
protected:
    LastRowsTest() : InGameDlg(kLastRowsHero, 700000) {}
    ~LastRowsTest() override {
        // The publish text, the cached descriptions and the observed list belong to the global
        // hero, so they would reach the next test if they were left filled.
        g_objHero.SetPublishText("");
        VentickSink().ClearAll();
        VentickSink().SetPendingName("");
        if (COtherPet* pPets = g_objHero.GetOtherPet())
            pPets->Clear();
        g_objHero.ClearObservedPhantlings(1);
    }

    CDlgPhantlingHost& Host() { return m_pDlg->m_dlgGameInterface.m_CDlgPhantlingHost; }
    bool BoxUp(int nKind) { return m_pDlg->m_dlgMsgBox.IsShowingKind(nKind); }
    std::string BoxText() { return m_pDlg->m_dlgMsgBox.Text().GetWindowText(); }

    // The description of another player's Phantling as the cache keeps it.
    static void LastCacheDescription(std::uint32_t id, std::uint32_t idType, int nLevel) {
        // Zeroed first, so the fields not set below read as 0. The header's size and type are
        // filled in as well, because a cached record that is no such description is ignored, as
        // the last test here checks with eight stray bytes.
        SMsgPhantlingInfo rec{};
        rec.head.unMsgSize = sizeof rec;
        rec.head.unMsgType = kLastRowsInfoType;
        rec.usAction = 7;
        rec.id = id;
        rec.idType = idType;
        rec.usLife = 50;
        rec.ucLevel = static_cast<std::uint8_t>(nLevel);
        // GetRecord hands out the cache's own buffer for the id, also for an id not stored before.
        // It is sized to the whole record before the copy below writes into it.
        std::vector<std::uint8_t>& stored = g_objHero.GetOtherPet()->GetRecord(id);
        stored.resize(sizeof rec);
        std::memcpy(stored.data(), &rec, sizeof rec);
    }
    // Sets just the id and the type; a test that cares about the level sets it itself. The caller
    // owns the result until it is moved into the hero's observed list.
    static std::unique_ptr<CPhantling> LastObserved(std::uint32_t id, std::uint32_t idType) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = idType;
        return p;
    }
};

TEST_F(LastRowsTest, QuestionsShowTheirKindWithTheirText) {
    GameDataSetQuery()->SetStr(11015, "settle %d hours?");
    struct LastAskCase {
        std::uint32_t nMinutes;
        const char* pszText;
    };
    // Hours rounded toward zero.
    for (const LastAskCase& c :
         {LastAskCase{0, "settle 0 hours?"}, LastAskCase{59, "settle 0 hours?"},
          LastAskCase{60, "settle 1 hours?"}, LastAskCase{179, "settle 2 hours?"}}) {
        // Hidden before each round, so that a box left up by the round before can't pass for the
        // one this dispatch opens.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.SetAwayTrainingValue(c.nMinutes);
        m_pDlg->DispatchCommand(67, 0);
        EXPECT_TRUE(BoxUp(28)) << c.nMinutes;
        // The value is in minutes and the text shows whole hours: 179 / 60 gives 2, and 59 / 60
        // gives 0.
        EXPECT_EQ(BoxText(), c.pszText);
    }
    g_objHero.SetAwayTrainingValue(0);

    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    GameDataSetQuery()->SetStr(150054, "chat with %s?");
    VentickSink().SetPendingName("Brannock");
    m_pDlg->DispatchCommand(135, 0);
    EXPECT_TRUE(BoxUp(100));
    EXPECT_EQ(BoxText(), "chat with Brannock?");
}

TEST_F(LastRowsTest, TheNoticeStopsOnlyItsOwnChatIconBlinking) {
    VentickSink().AddNotify("Ysolde", 3, 0);
    VentickSink().AddNotify("Other", 4, 0);
    // Lower case on purpose: the icon was added as "Ysolde", so the row must find it without
    // regard to case.
    g_objHero.SetPublishText("ysolde");
    m_pDlg->DispatchCommand(1298, 0);
    EXPECT_EQ(VentickSink().FindNotify("Ysolde", 0)->nFrameFlag, 0);
    // An added icon starts with its frame flag at 1. This one keeps it, which shows that the row
    // cleared the flag of the named sender alone.
    EXPECT_EQ(VentickSink().FindNotify("Other", 0)->nFrameFlag, 1);
}

TEST_F(LastRowsTest, TheExamButtonKeepsItsCommandAndTheXpBarGoesToTheCorner) {
    CDlgMainButtons& buttons = m_pDlg->m_dlgMainButtons;
    // Both commands show the same button, and m_nExamButtonCmd is what tells them apart. Hiding
    // the button first makes each round prove its own dispatch.
    for (int nCmd : {172, 173}) {
        buttons.ShowButton(MAINBTN_EXAM, false);
        m_pDlg->DispatchCommand(static_cast<std::uint32_t>(nCmd), 0);
        EXPECT_TRUE(buttons.IsButtonShown(MAINBTN_EXAM)) << nCmd;
        EXPECT_EQ(m_pDlg->m_nExamButtonCmd, nCmd);
    }

    CDlgXpSkillBar& bar = m_pDlg->m_dlgGameInterface.m_CDlgXpSkillBar;
    bar.ShowDialog(0);
    m_pDlg->DispatchCommand(1053, 0);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_TRUE(bar.IsWide());
    RECT rc{};
    bar.GetWindowRect(rc);
    // The place is counted back from the screen's right and bottom edges. On a 1024 x 768 screen
    // the bar would start at 906, 616 and end at 1024, 666, which leaves 102 pixels free below it.
    EXPECT_EQ(rc.left, CMyBitmap::GetScreenWidth() - 118);
    EXPECT_EQ(rc.top, CMyBitmap::GetScreenHeight() - 152);
    EXPECT_EQ(rc.right - rc.left, 118);
    EXPECT_EQ(rc.bottom - rc.top, 50);
    EXPECT_EQ(bar.GetWideEffects(), (std::vector<std::string>{"XpSkillType0", "XpSkillType5"}));
    // Leaving the wide form also hides the bar; no separate ShowDialog(0) is needed.
    bar.ShowWide(false);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(bar.IsWide());
}

TEST_F(LastRowsTest, LookingAtAPhantlingMakesItTheOnlyObservedOne) {
    LastCacheDescription(601, 3001, 12);
    // An unrelated Phantling is observed beforehand. The first case expects an empty list, so the
    // row must clear the old entry even when it finds nothing to put in its place.
    g_objHero.AddObservedPhantling(LastObserved(77, 1));
    m_pDlg->m_dlgGameInterface.m_CDlgEquipView.ShowDialog(5);
    struct LastObserveCase {
        std::uint32_t idPhantling;
        std::uint32_t idEditSlot; // the edited line-up's stored slot
        int nObserved;
        bool bHostShown;
    };
    for (const LastObserveCase& c : {
             LastObserveCase{602, 0, 0, false}, // not cached: the list is empty
             LastObserveCase{601, 0, 1, false}, // no stored slot: the host stays hidden
             LastObserveCase{601, 55, 1, true}, // stored slot: reset and shown
         }) {
        SCOPED_TRACE(c.idPhantling);
        Host().SetObserveMode(false);
        Host().SetEditLineupSlot(c.idEditSlot);
        // The host is up before the dispatch, so where a case expects it hidden, the row itself
        // has hidden it.
        Host().ShowDialog(5);
        // The Phantling's id is the second number of this pair; 9001 in the first place has no
        // part in the checks below. Command 1712 has the id in the first place instead.
        const int key = testshell::PostedPairKey(1713, 9001, c.idPhantling);
        ASSERT_GE(key, 0);
        m_pDlg->DispatchCommand(1713, key);
        EXPECT_FALSE(m_pDlg->m_dlgGameInterface.m_CDlgEquipView.IsWindowVisible());
        EXPECT_TRUE(Host().IsObserveMode());
        EXPECT_TRUE(Host().ShowsObservedList());
        ASSERT_EQ(g_objHero.GetObservedPhantlingAmount(), c.nObserved);
        if (c.nObserved == 1) {
            const CPhantling* p = g_objHero.GetObservedPhantlingByIndex(0);
            EXPECT_EQ(p->m_id, 601u);
            EXPECT_EQ(p->m_idType, 3001u);
            // The level 12 comes from the cached record, as do the id and the type: nothing else
            // in this test holds them.
            EXPECT_EQ(p->m_nLevel, 12u);
        }
        EXPECT_EQ(Host().IsWindowVisible(), c.bHostShown);
        if (c.bHostShown) {
            EXPECT_EQ(Host().GetEditLineupSlot(), 0u);
            EXPECT_EQ(Host().GetSelectedPhantling(), 601u);
        }
        std::uint32_t a = 0, b = 0;
        // The dispatch has already taken the pair, so a key serves one time and a second take
        // fails.
        EXPECT_FALSE(TakeUiCmdPair(key, a, b));
    }
}

TEST_F(LastRowsTest, AFreshDescriptionReachesTheObservedPhantlingOnlyInTheMode) {
    struct LastUpdateCase {
        bool bMode;
        std::uint32_t idArg;
        std::uint32_t idCached;
        int nLevelAfter;
        bool bHostShown;
    };
    for (const LastUpdateCase& c : {
             LastUpdateCase{false, 601, 601, 5, false}, // mode off: nothing
             LastUpdateCase{true, 602, 602, 5, false},  // another Phantling's id
             LastUpdateCase{true, 601, 0, 5, false},    // not cached
             LastUpdateCase{true, 601, 601, 20, true},
         }) {
        SCOPED_TRACE(testing::Message() << c.bMode << " " << c.idArg);
        // Cache and observed list are emptied each round. Otherwise the record cached by an
        // earlier case would make the "not cached" case find one.
        g_objHero.GetOtherPet()->Clear();
        if (c.idCached != 0)
            LastCacheDescription(c.idCached, 3001, 20);
        g_objHero.ClearObservedPhantlings(1);
        auto p = LastObserved(601, 3001);
        p->m_nLevel = 5;
        g_objHero.AddObservedPhantling(std::move(p));
        Host().SetObserveMode(c.bMode);
        // Slot 44 and selection 0 are marks: they must survive a round that does nothing, and
        // become 0 and 601 in the round that updates.
        Host().SetEditLineupSlot(44);
        Host().SelectPhantling(0);
        Host().ShowDialog(0);
        const int key = testshell::PostedPairKey(1712, c.idArg, 123456);
        ASSERT_GE(key, 0);
        m_pDlg->DispatchCommand(1712, key);
        const CPhantling* pFirst = g_objHero.GetObservedPhantlingByIndex(0);
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(pFirst->m_id, 601u);
        EXPECT_EQ(pFirst->m_nLevel, static_cast<std::uint32_t>(c.nLevelAfter));
        EXPECT_EQ(Host().IsWindowVisible(), c.bHostShown);
        EXPECT_EQ(Host().GetEditLineupSlot(), c.bHostShown ? 0u : 44u);
        EXPECT_EQ(Host().GetSelectedPhantling(), c.bHostShown ? 601u : 0u);
        std::uint32_t a = 0, b = 0;
        // The pair is gone even after a round that changed nothing, so the row takes it before
        // deciding whether to act.
        EXPECT_FALSE(TakeUiCmdPair(key, a, b));
    }
    // A cached record that is no Phantling description changes nothing.
    g_objHero.GetOtherPet()->GetRecord(601).assign(8, 2);
    // Mode and id both fit here, so the eight-byte record is the one thing that can stop the
    // update. The level stays at the 20 reached in the last round.
    Host().SetObserveMode(true);
    Host().ShowDialog(0);
    m_pDlg->DispatchCommand(1712, testshell::PostedPairKey(1712, 601, 1));
    EXPECT_EQ(g_objHero.GetObservedPhantlingByIndex(0)->m_nLevel, 20u);
    EXPECT_FALSE(Host().IsWindowVisible());
}

} // namespace
