// The training ground's progress panel, selection and settlement, as the
// server and the player drive them: the ground's records come from the test
// peer, clicks go through the GUI's dispatch, the clock is the manual one.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/TrainSkillList.h"
#include "feature/TrainingGround.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "trace/Journal.h"
#include "ui/quest/DlgTrainProgress.h"
#include "ui/quest/DlgTrainSelect.h"
#include "ui/quest/DlgTrainSettle.h"
#include "window/Window.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr OBJID kTrainHero = 1000543;
constexpr OBJID kTrainNpc = 7700;
constexpr std::uint32_t kBody = 700001; // three levels: spans 1000, 2000, then none
constexpr std::uint32_t kMind = 700002; // one level, the last
constexpr std::uint32_t kFox = 9001;    // a species skill of the attack hold
// The same number is the ground id in a species training's records and the key of the hold's level
// curve, so both must agree.
constexpr std::uint32_t kHold = 1;

// A level of a hero skill's curve, or of a hold's (the species levels).
void Curve(int idTable, std::uint32_t key, int nLevel, std::uint32_t dwStart,
           std::uint32_t dwSpan) {
    // Room for two 32-bit fields: the total at which the level starts and the amount it takes to
    // fill it.
    CRoleRecord rec(8);
    rec.PutU32(TrainCurveLayout::START, dwStart).PutU32(TrainCurveLayout::SPAN, dwSpan);
    IRoleData* pData = RoleDataQuery();
    // Hold levels live in the extended role data, hero skill curves in the plain one; a record put
    // in the wrong store would not be found under its table there.
    if (idTable == ROLETABLE_HOLD_LEVEL)
        pData = RoleDataExQuery();
    pData->SetRecord(idTable, RoleKey(key, static_cast<std::uint32_t>(nLevel)), rec);
}

// Builds a small set of role tables, loads the text file and puts the hero on a training map
// before each test. Tests then feed server records through Ground2085() or Admit(), move time with
// Wait() and read the three windows through the accessors. The hero and the tables are globals, so
// the destructor has to undo what the tests leave there.
class TrainingWindows : public testshell::PeerLinkedDlg {
protected:
    TrainingWindows() : PeerLinkedDlg(kTrainHero, 80000, true) {
        RegisterMessageHandlers();
        // Expected texts come either from this table through Text() or as literals such as "Fox
        // (attack) Lv1", so a changed text file can fail tests that spell the words out.
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string());
        for (std::uint32_t id : {kBody, kMind})
            for (std::uint32_t level = 1; level <= 12; ++level) {
                // Magic type records run up to level 12, past the end of kBody's curve at 3,
                // because the digit test adds the skill at level 12.
                CRoleRecord rec(12);
                rec.PutU32(MAGICTYPE_ID, id).PutU32(MAGICTYPE_LEVEL, level);
                RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(id, level), rec);
            }
        // The record is sized by the offset of the description, so it ends just where that field
        // would begin and holds the name ahead of it.
        CRoleRecord name(SkillTypeLayout::DESCRIPTION);
        name.PutText(SkillTypeLayout::NAME, "Body", SkillTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_SKILLTREE_SKILL, kBody, name);
        // Starts are running totals: level 2 starts at 0 + 1000 and level 3 at 1000 + 2000. A
        // total of 1500 therefore stands 500 into level 2, a quarter of its 2000. A span of 0
        // marks the last level.
        Curve(ROLETABLE_TRAIN_SKILL_CURVE, kBody, 1, 0, 1000);
        Curve(ROLETABLE_TRAIN_SKILL_CURVE, kBody, 2, 1000, 2000);
        Curve(ROLETABLE_TRAIN_SKILL_CURVE, kBody, 3, 3000, 0);
        Curve(ROLETABLE_TRAIN_SKILL_CURVE, kMind, 1, 0, 0);
        // With these numbers 200 reads as 40.00% of level 1, and 520 as 20 into level 2, which is
        // the last.
        Curve(ROLETABLE_HOLD_LEVEL, kHold, 1, 0, 500);
        Curve(ROLETABLE_HOLD_LEVEL, kHold, 2, 500, 0);
        CRoleRecord fox(40);
        fox.PutText(KindSkillLayout::NAME, "Fox", KindSkillLayout::NAME_SIZE);
        fox.PutU32(KindSkillLayout::ICON, 77);
        RoleDataExQuery()->SetRecord(ROLETABLE_KIND_SKILL, kFox, fox);
        // The level number is part of the text, so a tip that shows "sharper eyes 1" is shown to
        // have read the record of level 1.
        for (int nLevel : {1, 12}) {
            CRoleRecord gives(64);
            gives.PutText(TrainSkillLevelLayout::TEXT, "sharper eyes " + std::to_string(nLevel),
                          TrainSkillLevelLayout::TEXT_SIZE);
            RoleDataQuery()->SetRecord(ROLETABLE_TRAIN_SKILL_LEVEL, RoleKey(kBody, nLevel), gives);
        }
        // The helper's fatal assertions return from the helper alone, but googletest skips the
        // test body once the constructor has recorded a fatal failure.
        EnterTrainingMap(true);
    }
    ~TrainingWindows() override {
        // The timer stops before the lists and tables are emptied, so no tick runs against data
        // that is already gone.
        Progress().StopTimer();
        g_objHero.GetMagicSet().Clear();
        g_objHero.GetTrainSkillList().Clear();
        g_objHero.GetTrainingGround().Reset();
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }

    CDlgTrainProgress& Progress() { return m_pDlg->m_dlgGameInterface.m_CDlgTrainProgress; }
    CDlgTrainSelect& Select() { return m_pDlg->m_dlgGameInterface.m_CDlgTrainSelect; }
    CDlgTrainSettle& Settle() { return m_pDlg->m_dlgGameInterface.m_CDlgTrainSettle; }
    CTrainingGround& Ground() { return g_objHero.GetTrainingGround(); }

    // The training ground is a map of document 9999: a small map file of
    // ours; the field stage's own map stands outside it.
    static void EnterTrainingMap(bool bIn) {
        // Leaving the ground loads a map from the test data, whose document differs from 9999; the
        // second assertion below checks that the hero's state really follows the map.
        std::string file = (testsupport::DataDir() / "maps" / "small.DMap").string();
        if (bIn) {
            // Written to the working directory and overwritten on each entry, so no earlier
            // content matters.
            file = "ground.DMap";
            // The stream is closed at the end of this block, which flushes the text before
            // LoadDataMap opens the file. Moving it to the outer scope could leave the loader with
            // an incomplete map.
            std::ofstream out(file);
            out << "BRISEL-MAP 1\nsize 8 8\ndoc 9999\nrows\n";
            // Eight rows of eight cells, matching the size given in the header; the two have to
            // change together.
            for (int y = 0; y < 8; ++y)
                out << "........\n";
        }
        ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap(file.c_str()));
        ASSERT_EQ(g_objHero.IsInTrainingMap(), bIn);
    }
    void Pump() {
        // Runs until a round handles no message, so messages posted by the handlers themselves are
        // worked off too.
        while (plat::window::PumpMessages() > 0) {
        }
    }
    // The time passes and the window queue runs its due timers.
    void Wait(unsigned ms) {
        // The clock jumps in one step and the queue runs afterwards, so a due timer sees the final
        // time and not the moments between. Tests that count ticks therefore wait one period at a
        // time.
        m_clock.Advance(ms);
        Pump();
    }
    // Presses and releases the left button at the control's centre. The press goes through the GUI
    // manager and not to the control, so the control has to be shown and uncovered at that point.
    void ClickCtrl(CYvBaseWindow& wnd) {
        const POINT at = Centre(wnd);
        // Mouse messages carry x in the low word and y in the high word.
        const LPARAM lp =
            MAKELPARAM(static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y));
        // The cursor and the message name the same point, so code that reads either one finds the
        // same control.
        YvGuiMgrQuery()->SetCursorPos(at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, lp);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, lp);
        Pump();
    }
    static POINT Centre(const CYvBaseWindow& wnd) {
        RECT rc{};
        wnd.GetWindowRect(rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // A training ground record from the server: the action, the ground id
    // and value, the result and the list's one string (none when empty);
    // taken when the condition holds.
    template <class Pred>
    void Ground2085(int nAction, std::uint32_t id, std::uint32_t dwValue, std::int32_t nResult,
                    const std::string& line, Pred taken) {
        // Offsets below count from the start of the record, header included: 4 header bytes and 32
        // of body give 36. The string follows at 36, so the 16 characters of "1 100 2 1500 125"
        // make a record of 52 bytes.
        peer::Bytes rec = peer::MakeRecord(2085, peer::Bytes(32, 0));
        peer::Put<std::uint16_t>(rec, 4, static_cast<std::uint16_t>(nAction));
        peer::Put<std::uint32_t>(rec, 16, id);
        peer::Put<std::uint32_t>(rec, 20, dwValue);
        peer::Put<std::int32_t>(rec, 28, nResult);
        if (!line.empty()) {
            // One string in the list, then its length in a single byte, so a line must not be
            // longer than 255 characters.
            rec[34] = 1;
            rec[35] = static_cast<std::uint8_t>(line.size());
            rec.insert(rec.end(), line.begin(), line.end());
            // The size in the header was set for the record without its string and has to be
            // written again after the append.
            peer::Put<std::uint16_t>(rec, 0, static_cast<std::uint16_t>(rec.size()));
        }
        ASSERT_TRUE(m_peer.SendPlain(rec));
        // The record crosses a real connection, so the client is driven until the condition holds.
        // Choose a condition that is false beforehand; one that already holds ends the wait
        // without showing that the record arrived.
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return taken();
        }));
    }
    // The server admits the hero to a training (value 0: skill training).
    void Admit(std::uint32_t id, std::uint32_t dwValue) {
        // Waits for the ground's own state and not for the panel, so it also serves trainings for
        // which no panel opens.
        Ground2085(5, id, dwValue, 1, "", [&] { return Ground().GetTrainingId() == id; });
    }
    void HeroSkill(std::uint32_t id, int nLevel, int nExp) {
        // Experience is given at level 1 in these tests, where the curve starts at 0, so the same
        // number is both the total and the progress within the level.
        ASSERT_NE(g_objHero.GetMagicSet().AddMagic(static_cast<int>(id), nLevel, nExp), nullptr);
    }
    // Text and channel go together, so a test can tell a line on the right channel from the same
    // words on another. Tests look at back(), the latest line.
    std::vector<std::pair<std::string, int>> Lines() {
        std::vector<std::pair<std::string, int>> out;
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
            if (const SChatReport* p = g_objChatMsgList.GetLine(i))
                out.emplace_back(p->text, p->channel);
        return out;
    }
    static std::string Text(std::uint32_t id) { return GameDataSetQuery()->GetStr(id); }
    // The texts drawn by one frame of the window.
    static std::vector<std::string> Drawn(CYvBaseWindow& wnd) {
        // The recorder is emptied first, so the strings belong to this one frame. Drawing is also
        // when the window looks at the cursor, so set the cursor before calling this.
        plat::gfx::Reset();
        wnd.Show();
        return plat::gfx::Strings();
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        // Compares whole strings: a text that is drawn in two pieces does not count as found.
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // As a member it is switched on before the constructor's body and off after the destructor's,
    // so the recorder covers the whole test.
    const plat::ScopedRecording m_recording{true};
};

// The prediction and the clock must agree: an hour is 360 ticks of ten seconds, each worth 25,
// which makes 9000. From 100 the hero reaches 9100, past the 3000 at which level 3 starts.
TEST_F(TrainingWindows, TheTimerAddsTwentyFiveEveryTenSecondsAndAnHourMakesNineThousand) {
    HeroSkill(kBody, 1, 100);
    Admit(kBody, 0);
    ASSERT_TRUE(Progress().IsWindowVisible());
    EXPECT_TRUE(Progress().IsTimerRunning());
    EXPECT_TRUE(Progress().GetBar().IsWindowVisible());
    EXPECT_EQ(Progress().GetLevel(), 1);
    EXPECT_EQ(Progress().GetWithin(), 100u);
    EXPECT_EQ(Progress().GetSpan(), 1000u);
    EXPECT_EQ(Progress().GetPercentText(), "10.00%");
    // One hour on: 9100 stands in level 3, the last.
    EXPECT_EQ(Progress().GetPredictedLevel(), 3);
    // The last level has no span, so the prediction shows a fixed text where a percentage would
    // have nothing to divide by.
    EXPECT_EQ(Progress().GetPredictedSpan(), 0u);
    EXPECT_EQ(Progress().GetCtrl(TRAINPROGRESS_IDC_PREDICT)->GetWindowText(), Text(170030));
    EXPECT_EQ(Progress().GetCtrl(TRAINPROGRESS_IDC_NAME)->GetWindowText(), "Body Lv1");

    // One millisecond short of the period nothing is added yet; the next millisecond brings the
    // first 25.
    Wait(9999);
    EXPECT_EQ(Progress().GetTotal(), 100u);
    Wait(1);
    EXPECT_EQ(Progress().GetTotal(), 125u);
    EXPECT_EQ(Progress().GetPercentText(), "12.50%");
    // Starts at 1 because the first tick has already run: 359 more make 360.
    for (int i = 1; i < 360; ++i)
        Wait(CDlgTrainProgress::TICK_MS);
    EXPECT_EQ(Progress().GetTotal(), 100u + 9000u);
    // The bar stops at the level's end until the server reports the level.
    EXPECT_EQ(Progress().GetWithin(), 1000u);
    EXPECT_EQ(Progress().GetPercentText(), "100.00%");
}

TEST_F(TrainingWindows, TheRunningMarkRidesOnTheEndOfTheFill) {
    // The effects drawn by one frame of the panel: name and screen point.
    const auto effects = [&] {
        // Empties the recorder, draws one frame and keeps the effects in drawing order, which the
        // checks below rely on.
        plat::gfx::Reset();
        Progress().Show();
        std::vector<std::pair<std::string, POINT>> out;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Effect))
            out.emplace_back(call.text, POINT{call.x1, call.y1});
        return out;
    };
    HeroSkill(kBody, 1, 100);
    Admit(kBody, 0);
    // The mark is there as soon as the training starts, without waiting for a tick.
    ASSERT_TRUE(Progress().GetBar().TestFgEffect("training04"));
    RECT rc{};
    Progress().GetBar().GetWindowRect(rc);
    // 100 of 1000: a tenth of the bar filled.
    const int w = std::max(1, (rc.right - rc.left) / 10);
    // The mark's x must follow the fill: it is expected at the left edge plus the fill's width,
    // which is a tenth of the bar here and never less than one pixel.
    auto drawn = effects();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].first, "training04");
    EXPECT_EQ(drawn[0].second.x, rc.left + w);
    EXPECT_EQ(drawn[0].second.y, rc.top);
    // A level-up's mark stands at the bar's corner beside it.
    Progress().GetBar().AddFgEffect("magiclevup01");
    drawn = effects();
    ASSERT_EQ(drawn.size(), 2u);
    // The level-up mark was added later but is drawn first, so the two are told apart by index and
    // the running mark keeps its place behind it.
    EXPECT_EQ(drawn[0].first, "magiclevup01");
    EXPECT_EQ(drawn[0].second.x, rc.left);
    EXPECT_EQ(drawn[1].first, "training04");
}

// A span of 0 is the edge case here: the percentage stays empty, the bar gets no running mark, and
// a tick changes neither.
TEST_F(TrainingWindows, ALastLevelShowsNoPercentageAndNoFill) {
    HeroSkill(kMind, 1, 40);
    Admit(kMind, 0);
    ASSERT_TRUE(Progress().IsWindowVisible());
    EXPECT_EQ(Progress().GetSpan(), 0u);
    EXPECT_EQ(Progress().GetPercentText(), "");
    const std::vector<std::string> drawn = Drawn(Progress());
    // A floating-point division of 40 by the span of 0 would be printed as "inf", so no drawn text
    // may contain it.
    for (const std::string& s : drawn)
        EXPECT_EQ(s.find("inf"), std::string::npos) << s;
    EXPECT_FALSE(Progress().GetBar().TestFgEffect("training04"));
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::Effect).empty());
    // The timer's period passes, yet the progress within the level stays 0, as it is held to the
    // span.
    Wait(CDlgTrainProgress::TICK_MS);
    EXPECT_EQ(Progress().GetWithin(), 0u);
    EXPECT_EQ(Progress().GetPercentText(), "");
}

TEST_F(TrainingWindows, NoTrainingOrNoRecordLeavesThePanelAlone) {
    // No training at all, then a species training whose species the role
    // data do not know.
    m_pDlg->DispatchCommand(5003, 0);
    EXPECT_FALSE(Progress().IsWindowVisible());
    EXPECT_FALSE(Progress().IsTimerRunning());
    // Called directly with no training set, these must cope with having neither a skill nor a
    // curve to read.
    Progress().Refresh();
    Progress().UpdateTexts();
    EXPECT_EQ(Progress().GetPercentText(), "");

    // A value other than 0 makes this a species training. The ground takes it (kind 1), but 4242
    // has no species record, so the panel has no name to show and stays hidden.
    Admit(kHold, 4242);
    EXPECT_EQ(Ground().GetTrainingKind(), 1u);
    EXPECT_FALSE(Progress().IsWindowVisible());
    EXPECT_FALSE(Progress().IsTimerRunning());
    // The change button does nothing before a training runs.
    Progress().OnChange();
    EXPECT_FALSE(Select().IsWindowVisible());
}

TEST_F(TrainingWindows, ASpeciesTrainingReadsItsHoldAndALevelUpReportMovesIt) {
    // Level 1 of the hold spans 500, so 200 gives the 40.00% expected below. The entry must exist
    // before the admission, since the panel reads it when it opens.
    g_objHero.GetTrainSkillList().SetSkill(kHold, 1, 200, kFox);
    Admit(kHold, kFox);
    ASSERT_TRUE(Progress().IsWindowVisible());
    EXPECT_EQ(Progress().GetValue(), kFox);
    EXPECT_EQ(Progress().GetIcon().GetType(), 14);
    EXPECT_EQ(Progress().GetCtrl(TRAINPROGRESS_IDC_NAME)->GetWindowText(), "Fox (attack) Lv1");
    EXPECT_EQ(Progress().GetPercentText(), "40.00%");

    // The server's level report for the hero (type 2084, level-up flag set).
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    // Taken before the report, so the new card is found at index nCards however many cards stood
    // there.
    const int nCards = pCards->GetCardAmount();
    // The fields are the hero at 4, the species at 8, the hold at 12, the new level at 20 and the
    // total at 24. Level 2 starts at 500, so 520 leaves 20 within it.
    peer::Bytes rec = peer::MakeRecord(2084, peer::Bytes(32, 0));
    peer::Put<std::uint32_t>(rec, 4, kTrainHero);
    peer::Put<std::uint32_t>(rec, 8, kFox);
    peer::Put<std::uint16_t>(rec, 12, static_cast<std::uint16_t>(kHold));
    peer::Put<std::uint16_t>(rec, 20, 2);
    peer::Put<std::uint32_t>(rec, 24, 520);
    rec[32] = 1;
    ASSERT_TRUE(m_peer.SendPlain(rec));
    // Waits for the panel's level, so the name, the effect and the card below are read after the
    // report was handled.
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        Pump();
        return Progress().GetLevel() == 2;
    }));
    EXPECT_EQ(Progress().GetWithin(), 20u);
    EXPECT_EQ(Progress().GetCtrl(TRAINPROGRESS_IDC_NAME)->GetWindowText(), "Fox (attack) Lv2");
    EXPECT_TRUE(Progress().GetBar().TestFgEffect("magiclevup01"));
    ASSERT_EQ(pCards->GetCardAmount(), nCards + 1);
    EXPECT_EQ(pCards->GetCardType(nCards), 60001);
    EXPECT_EQ(pCards->GetCardOwnText(nCards), "Fox of the attack hold rose a level!");
    // Hiding the panel ends the level-up effect.
    Progress().ShowDialog(0);
    EXPECT_FALSE(Progress().GetBar().TestFgEffect("magiclevup01"));
}

TEST_F(TrainingWindows, ThePanelsButtonsEndChangeAndCollapse) {
    HeroSkill(kBody, 1, 100);
    Admit(kBody, 0);
    ASSERT_TRUE(Progress().IsWindowVisible());
    // Discards what was sent while the test was set up, so the list after the click holds the
    // button's own record alone.
    Sent();

    ClickCtrl(*Progress().GetCtrl(TRAINPROGRESS_IDC_END));
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2085);
    EXPECT_EQ(sent[0].size, 36);
    // Action 6 asks for the end. The settlement comes back from the server under the same action,
    // and until then the panel stays.
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 6);
    EXPECT_TRUE(Progress().IsWindowVisible()) << "the panel waits for the settlement";

    ClickCtrl(*Progress().GetCtrl(TRAINPROGRESS_IDC_UPGRADE));
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back(), std::make_pair(Text(201685), 2017));

    ClickCtrl(*Progress().GetCtrl(TRAINPROGRESS_IDC_CHANGE));
    EXPECT_TRUE(Select().IsWindowVisible());

    // Collapsing narrows the panel to the change button; expanding gives the
    // layout's size back where the panel stands now.
    RECT rcFull{};
    // The full size is kept before collapsing, to compare with the size after expanding.
    Progress().GetWindowRect(rcFull);
    ClickCtrl(*Progress().GetCtrl(TRAINPROGRESS_IDC_HIDE));
    ASSERT_TRUE(Progress().IsCollapsed());
    RECT rc{};
    Progress().GetWindowRect(rc);
    RECT rcChange{};
    Progress().GetCtrl(TRAINPROGRESS_IDC_CHANGE)->GetWindowRect(rcChange);
    EXPECT_EQ(rc.right, rcChange.right + 10);
    EXPECT_FALSE(Progress().GetBar().IsWindowVisible());
    // Moved while collapsed, so that expanding shows which parts are restored: the width comes
    // back, while the corner stays at 100, 50 and does not return to the old place.
    Progress().MoveWindow(100, 50, rc.right - rc.left, rc.bottom - rc.top);
    ClickCtrl(*Progress().GetCtrl(TRAINPROGRESS_IDC_HIDE));
    EXPECT_FALSE(Progress().IsCollapsed());
    Progress().GetWindowRect(rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 50);
    EXPECT_EQ(rc.right - rc.left, rcFull.right - rcFull.left);
    EXPECT_TRUE(Progress().GetBar().IsWindowVisible());
    // A bulk close of reason 2 leaves the panel; others close it.
    EXPECT_EQ(Progress().OnCloseWindow(2), 0);
    EXPECT_EQ(Progress().OnCloseWindow(1), 1);
}

TEST_F(TrainingWindows, ThePredictionPulsesOnceWhileTheMouseIsOverIt) {
    HeroSkill(kBody, 1, 100);
    Admit(kBody, 0);
    EXPECT_EQ(Progress().GetAlpha(), 1);
    // Placing the cursor starts nothing yet; the pulse starts when the next frame finds it over
    // the prediction.
    YvGuiMgrQuery()->SetCursorPos(Centre(*Progress().GetCtrl(TRAINPROGRESS_IDC_PREDICT)));
    Progress().Show();
    ASSERT_TRUE(Progress().IsPulsing());
    Wait(CDlgTrainProgress::PULSE_MS);
    // The alpha rises by 5 a step: 1, then 6, then 11.
    EXPECT_EQ(Progress().GetAlpha(), 6);
    // A pulse begun again at 1 by this frame would read 6 after the next step, not 11.
    Progress().Show(); // still over it: the pulse goes on, not anew
    Wait(CDlgTrainProgress::PULSE_MS);
    EXPECT_EQ(Progress().GetAlpha(), 11);
    YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
    Progress().Show();
    EXPECT_FALSE(Progress().IsPulsing());
    EXPECT_EQ(Progress().GetAlpha(), 1);
}

TEST_F(TrainingWindows, TheSettlementFillsEachTimeAndLeadsOnOnlyInTheGround) {
    HeroSkill(kBody, 1, 100);
    Admit(kBody, 0);
    // Level 1 at 100 of 1000 before, level 2 at 1500 (500 of 2000) after,
    // 125 seconds.
    Ground2085(6, 0, 0, 0, "1 100 2 1500 125", [&] { return Settle().IsWindowVisible(); });
    // The settlement ends the training: the panel closes, its timer stops and the ground's kind
    // returns to 0.
    EXPECT_FALSE(Progress().IsWindowVisible());
    EXPECT_FALSE(Progress().IsTimerRunning());
    EXPECT_EQ(Ground().GetTrainingKind(), 0u);
    EXPECT_EQ(Settle().GetName().GetWindowText(), "Body");
    EXPECT_EQ(Settle().GetTime().GetWindowText(), "Training time: 2 min 5 s");
    // Both totals are measured within their own level: 100 of 1000 is 10.00%, and 1500 less the
    // start at 1000 is 500 of 2000, or 25.00%.
    EXPECT_EQ(Settle().GetResult().GetWindowText(), "Lv1 10.00%  ->  Lv2 25.00%");
    EXPECT_TRUE(Settle().GetResult().TestFgEffect("training05"));
    EXPECT_TRUE(Settle().GetTeleportButton().IsWindowEnabled());

    // A second settlement while the window stands fills it anew; outside the
    // ground the teleport button is off.
    EnterTrainingMap(false);
    // The first settlement ended the training, so another one has to stand before it can be
    // settled.
    Admit(kBody, 0);
    // The window is already visible, so the wait looks for the new time and not for visibility.
    // The total of 3000 is exactly the start of level 3, hence 0.00%, even though that level has
    // no span.
    Ground2085(6, 0, 0, 0, "2 1500 3 3000 59",
               [&] { return Settle().GetTime().GetWindowText() == "Training time: 0 min 59 s"; });
    EXPECT_EQ(Settle().GetResult().GetWindowText(), "Lv2 25.00%  ->  Lv3 0.00%");
    EXPECT_FALSE(Settle().GetTeleportButton().IsWindowEnabled());
    ClickCtrl(*Settle().GetCtrl(TRAINSETTLE_IDC_OK));
    EXPECT_FALSE(Settle().IsWindowVisible());
}

TEST_F(TrainingWindows, TheSelectionOpensOnTwoAndShowsLevelsDigitByDigit) {
    m_pDlg->DispatchCommand(1511, '2');
    ASSERT_TRUE(Select().IsWindowVisible());
    // Added after the window opened, so the row has to pick up the level while drawing.
    HeroSkill(kBody, 12, 0);
    // Keeps the cursor off both tiles, so the hover mark checked at the end must be absent.
    YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
    plat::gfx::Reset();
    Select().Show();
    std::vector<std::string> names;
    for (const auto& item : Select().GetLevelRow(0).GetPictureText().GetPictures())
        names.push_back(item.strAniName);
    // Level 12 becomes one picture for each digit, from left to right. The second row belongs to
    // kMind, which the hero does not have, and stays empty.
    EXPECT_EQ(names, (std::vector<std::string>{"Main_LevNum1", "Main_LevNum2"}));
    EXPECT_TRUE(Select().GetLevelRow(1).GetPictureText().GetPictures().empty());
    // Without the skills' pictures the two tiles name their trainings.
    std::vector<std::string> labels;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        if (call.face == "Fortune training" || call.face == "Insight training")
            labels.push_back(call.face);
    EXPECT_EQ(labels, (std::vector<std::string>{"Fortune training", "Insight training"}));
    EXPECT_FALSE(Select().GetSkillImage(0).TestBgEffect("training01"));
    EXPECT_FALSE(Select().GetSkillImage(1).TestBgEffect("training01"));
}

TEST_F(TrainingWindows, HoveringASkillShowsItsTipOrTheLastLevelTip) {
    HeroSkill(kBody, 1, 250);
    HeroSkill(kMind, 1, 0);
    Select().ShowDialog(5);
    // The tip depends on where the cursor is when the frame is drawn. The first tile is kBody with
    // 250 of 1000, which gives 25.00%.
    YvGuiMgrQuery()->SetCursorPos(Centre(Select().GetSkillImage(0)));
    std::vector<std::string> drawn = Drawn(Select());
    EXPECT_TRUE(Select().GetSkillImage(0).TestBgEffect("training01"));
    EXPECT_TRUE(Has(drawn, Text(205129)));
    EXPECT_TRUE(Has(drawn, "Level 1"));
    EXPECT_TRUE(Has(drawn, "Progress 25.00%"));
    EXPECT_TRUE(Has(drawn, "sharper eyes 1"));

    YvGuiMgrQuery()->SetCursorPos(Centre(Select().GetSkillImage(1)));
    drawn = Drawn(Select());
    // kMind stands on its last level, so it gets the two closing lines in place of the usual tip.
    EXPECT_TRUE(Has(drawn, Text(205139)));
    EXPECT_TRUE(Has(drawn, Text(205140)));
    EXPECT_FALSE(Has(drawn, Text(205129)));

    YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
    // A frame with the cursor elsewhere must remove both the tip and the hover mark.
    drawn = Drawn(Select());
    EXPECT_FALSE(Has(drawn, Text(205139)));
    EXPECT_FALSE(Select().GetSkillImage(0).TestBgEffect("training01"));
    EXPECT_FALSE(Select().GetSkillImage(1).TestBgEffect("training01"));
}

TEST_F(TrainingWindows, APickNeedsTheNpcAndTheGroundAndRefusesTheLastLevel) {
    HoverRole(kTrainNpc, CDlgTrainSelect::NPC_KIND);
    HeroSkill(kBody, 1, 0);
    HeroSkill(kMind, 1, 0);
    Select().ShowDialog(5);

    // Silent refusals: no NPC recorded, then outside the ground.
    ClickCtrl(Select().GetSkillImage(0));
    EXPECT_EQ(Ground().GetWantedId(), 0u);
    // With the NPC recorded, the map is the one condition still unmet for the next click.
    Ground().SetTrainingNpc(kTrainNpc);
    EnterTrainingMap(false);
    ClickCtrl(Select().GetSkillImage(0));
    EXPECT_EQ(Ground().GetWantedId(), 0u);
    EnterTrainingMap(true);

    // The last level: the red line, nothing wanted.
    ClickCtrl(Select().GetSkillImage(1));
    // Unlike the two refusals above, this one tells the player why; the training wanted stays
    // unset all the same.
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back(), std::make_pair(Text(170035), 2017));
    EXPECT_EQ(Ground().GetWantedId(), 0u);

    ClickCtrl(Select().GetSkillImage(0));
    EXPECT_EQ(Ground().GetWantedId(), kBody);
    // Value 0 marks a hero skill's training, as in the server's admission.
    EXPECT_EQ(Ground().GetWantedValue(), 0u);
    // The hero walks to the NPC, whose arrival sends the request.
    EXPECT_EQ(g_objHero.GetCommand().idTarget, kTrainNpc);
    EXPECT_TRUE(Select().GetSkillImage(0).TestFgEffect("training02"));
    // The window stays for a moment so that the pick can be seen: still there one millisecond
    // before the limit, gone at the limit together with the mark.
    Wait(CDlgTrainSelect::PICKED_HIDE_MS - 1);
    EXPECT_TRUE(Select().IsWindowVisible());
    Wait(1);
    EXPECT_FALSE(Select().IsWindowVisible());
    EXPECT_FALSE(Select().GetSkillImage(0).TestFgEffect("training02"));

    // The skill already in training only closes the window.
    Admit(kBody, 0);
    // Zeroed so that the last check speaks of the click below and not of the earlier pick.
    Ground().SetWantedPos(0, 0);
    Select().ShowDialog(5);
    ClickCtrl(Select().GetSkillImage(0));
    EXPECT_FALSE(Select().IsWindowVisible());
    EXPECT_EQ(Ground().GetWantedId(), 0u);
}

TEST_F(TrainingWindows, ALookRequestTooSoonAfterTheLastIsRefusedOnTheSystemLine) {
    // Earlier records are dropped, so the counts below belong to the look requests.
    Sent();
    Ground().QueryRole(4242);
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2087);
    // The interval is 2000 ms: a request is refused at 1999 and accepted at 2000. The refused one
    // does not start the interval anew, or the last request would be refused as well.
    m_clock.Advance(1999);
    Ground().QueryRole(4243);
    Pump();
    EXPECT_TRUE(Sent().empty());
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back(), std::make_pair(Text(170074), 2005));
    m_clock.Advance(1);
    Ground().QueryRole(4243);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The accepted request must name the new role and not repeat the first.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 4243u);
}

} // namespace
