// The shared message box: refusal and replacement of requests, the kinds'
// texts and fields, their OK and Cancel on the bus and on the wire.
#include "UiFixture.h"
#include "trace/Journal.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "network/Network.h"
#include "network/msg/MsgBoothRent.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgFamily.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgTrade.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "support/SentRecords.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using uitest::UiTest;

namespace {

// Stands in for the game behind the box. Queries return fields that a test sets before it shows a
// question, and actions append a short string to calls or bump a counter. A test can therefore
// compare the whole list and catch a missing, extra or misordered step. Only the two family
// requests go through to g_objHero, since their records are checked on the wire.
class FakeHost : public IMsgBoxHost {
public:
    void PlayEffectSound(int id) override { sounds.push_back(id); }
    std::uint32_t GetTradeRequester() override { return requester; }
    std::uint64_t GetHeroMoney() override { return money; }
    std::int64_t GetLegionValue() override { return legion; }
    std::uint32_t GetBusinessId() override { return 55; }
    std::int64_t GetBusinessFunds() override { return 9000; }
    std::int64_t GetBusinessFundsInEmoney() override { return 90; }
    int GetHeroLevel() override { return heroLevel; }
    int GetHeroLevelLimit() override { return 130; }
    int GetPhantlingLevelLimit() override { return 130; }
    bool IsInTrainingMap() override { return onTrainingMap; }
    SExpItemUse GetExpItemUse() override { return use; }
    SMsgBoxPhantling GetPhantling(std::uint32_t) override { return phantling; }
    void ReleaseExpItem() override { ++releases; }
    void TrainingTeleport(std::uint32_t, int) override { ++teleports; }
    std::int64_t GetTimedItemSeconds(std::uint32_t) override { return timer; }
    std::uint32_t GetHeroId() override { return 1000001; }
    std::uint32_t GetHeroStatusWord0() override { return status0; }
    // Both outputs are written even when no request is pending. The return value is what counts,
    // and friendId 0 stands for "nobody asking", so a test must set friendId before it shows kinds
    // 135 to 139.
    bool GetPendingFriend(std::uint32_t& id, std::string& name) override {
        id = friendId;
        name = "Bo";
        return friendId != 0;
    }
    bool IsFriend(std::uint32_t) override { return alreadyFriend; }
    // The family's requests are the hero's own: the box's records are the
    // ones the hero sends.
    void LeaveFamily() override { g_objHero.LeaveFamily(); }
    // The hero takes the amount as two 32-bit halves, low word first. For 500 that is 500 and 0;
    // for 4294967296 it would be 0 and 1. Swapping the halves would turn a small gift into a huge
    // one.
    bool DonateFamilyMoney(std::uint64_t u64Amount) override {
        return g_objHero.DonateFamilyMoney(static_cast<std::uint32_t>(u64Amount),
                                           static_cast<std::uint32_t>(u64Amount >> 32));
    }
    void AnswerFriendRequest(std::uint32_t id, bool accept) override {
        answers.emplace_back(id, accept);
    }
    void AnswerBattleInvite(bool accept) override { battleAnswers.push_back(accept); }
    bool IsSoleTeamLeader() override { return soleLeader; }
    void LeaveTeam() override { calls.push_back("leave team"); }
    void QuitTrainingGround() override { calls.push_back("quit training"); }
    void AcceptSynApply() override { calls.push_back("syn apply"); }
    void AcceptSynInvite() override { calls.push_back("syn invite"); }
    std::string GetSynPromptText() override { return "Legion of"; }
    int GetTeamPlace() override { return teamPlace; }
    // Exams are numbered from 1, so exam 1 reads exams[0] and exam 2 reads exams[1]. A 0 or a 3
    // would index outside the array.
    SExamSummary GetExamSummary(int exam) override { return exams[exam - 1]; }
    SCrystalUse GetCrystalUse() override { return crystal; }
    void SendTeamAction(int action, std::uint32_t id) override {
        calls.push_back("team " + std::to_string(action) + " " + std::to_string(id));
    }
    void SendBoothPrice(int price) override { calls.push_back("price " + std::to_string(price)); }
    // The position is written only when atPos is set, so the two ways of placing leave different
    // strings: "place 5 at 2" against "place 6". A position of 0 would still show as " at 0".
    void PlacePhantling(std::uint32_t id, bool atPos, int pos) override {
        calls.push_back("place " + std::to_string(id) +
                        (atPos ? " at " + std::to_string(pos) : ""));
    }
    void BuyFromBooth(bool phantling, int id, int v1, int v2) override {
        calls.push_back(std::string(phantling ? "buy phantling " : "buy item ") +
                        std::to_string(id) + " " + std::to_string(v1) + " " + std::to_string(v2));
    }
    void UsePhantlingInBattle(std::uint32_t id) override {
        calls.push_back("phantling " + std::to_string(id));
    }
    void AcceptTeamApply() override { calls.push_back("team apply"); }
    void SendLegionRequest() override { calls.push_back("legion request"); }
    std::string GetPublishText() override { return "Selling herbs"; }
    void SubmitPublishText() override { calls.push_back("publish"); }
    void SendExamCode4() override { calls.push_back("exam 4"); }
    void AddNameFilter(const char* name) override {
        calls.push_back(std::string("filter ") + name);
    }
    void AnswerLegionApplicant(bool accept) override {
        calls.push_back(accept ? "applicant yes" : "applicant no");
    }
    void AnswerStudent(bool invite, bool accept) override {
        calls.push_back(std::string(invite ? "invite " : "apply ") + (accept ? "yes" : "no"));
    }
    // The string holds the window's id, the kind, the button and the parameter in that order, for
    // example "window 145 7 ok 31". The rows of the answer table further down are matched against
    // this exact form, spaces included.
    void AnswerWindow(unsigned dialog, int kind, bool ok, int param) override {
        calls.push_back("window " + std::to_string(dialog) + " " + std::to_string(kind) +
                        (ok ? " ok " : " cancel ") + std::to_string(param));
    }
    // Taking empties the slot, as a recall may happen only once: the first call returns the id,
    // the next returns 0. Valid slots are 0 and 1.
    std::uint32_t TakeSafeguardPhantling(int slot) override {
        const std::uint32_t id = safeguard[slot];
        safeguard[slot] = 0;
        return id;
    }

    std::vector<int> sounds;
    // Nonzero by default, so a trade answer has someone to go to; the wire test looks for this 777
    // at offset 8. Setting it to 0 means that nobody is asking.
    std::uint32_t requester = 777;
    std::uint32_t status0 = 0;
    // The ceiling for typed amounts. Kind 9 is held at it, and the donation test relies on 500
    // lying below and 2000000 above it.
    std::uint64_t money = 1000000;
    std::int64_t legion = 0;
    int heroLevel = 40;
    bool onTrainingMap = false;
    SExpItemUse use;
    SMsgBoxPhantling phantling;
    int releases = 0;
    int teleports = 0;
    std::int64_t timer = 0;
    std::uint32_t friendId = 0;
    bool alreadyFriend = false;
    std::vector<std::pair<std::uint32_t, bool>> answers;
    std::vector<bool> battleAnswers;
    std::uint32_t safeguard[2] = {};
    bool soleLeader = false;
    int teamPlace = 0;
    SExamSummary exams[2];
    SCrystalUse crystal;
    std::vector<std::string> calls;
};

// Fixture with one created but still hidden box, a fake host and a clock that moves only when told
// to. The texts are short stand-alone words, so an expected string shows which entries were joined
// and in what order.
class MessageBox : public UiTest {
protected:
    // The clock, the host and the texts are in place before the box is created, so nothing it
    // reads on creation comes from real time or an empty data set. The final Pump and clear drop
    // whatever creation posted, so a test counts only its own commands.
    void SetUp() override {
        UiTest::SetUp();
        plat::clock::SetManual(true);
        plat::clock::Set(1000);
        InstallMsgBoxHost(&host);
        g_objChatMsgList.Clear();
        IGameDataSet* ds = GameDataSetQuery();
        for (auto [id, text] : std::initializer_list<std::pair<std::uint32_t, const char*>>{
                 {10000, "wants"},        {10001, "to trade"},    {10002, "applies"},
                 {10433, "busy trading"}, {150143, "item waits"}, {250189, "no amount"},
                 {201720, "min 1000"},    {201721, "min 10000"},  {250271, "amount?"},
                 {250272, "big amount?"}, {10353, "item amount"}, {250070, "pet amount"},
                 {160484, "%s %d %s"},    {160420, "crystal %s"}, {160461, "limit"},
                 {160419, "used"},        {170033, "teleport?"},  {10042, "secret?"},
                 {10043, "enter "},       {10476, "number"},      {250231, "%s %s %d %.0f"}})
            ds->SetStr(id, text);
        // The picture is as large as the layout below: 376 - 100 = 276 wide and 282 - 100 = 182
        // high. The two should be changed together.
        ds->SetAni("ani/Control.Ani", "Public_BG01", {{276, 182}});
        SetLayout(0, DLG_MESSAGE_BOX, {{"Rect", "100,100,376,282"}});
        // The children share one small rectangle, so they lie on top of each other. That does no
        // harm while tests send commands directly; a test that presses a button with the mouse has
        // to move it first.
        for (unsigned id : {MSGBOX_IDC_TEXT, MSGBOX_IDC_OK, MSGBOX_IDC_CANCEL, MSGBOX_IDC_SPARE,
                            MSGBOX_IDC_INPUT1, MSGBOX_IDC_LABEL1, MSGBOX_IDC_INPUT2,
                            MSGBOX_IDC_LABEL2, MSGBOX_IDC_SECRET, MSGBOX_IDC_HINT})
            SetLayout(DLG_MESSAGE_BOX, static_cast<int>(id), {{"Rect", "10,10,60,30"}});
        box = std::make_unique<CDlgMessageBox>();
        box->Create();
        Pump();
        commands.clear();
    }
    // The box is destroyed while the host is still installed, and before the role data and texts
    // are cleared, so its teardown still finds what it was built on. The clock returns to normal
    // running last, ahead of the base fixture.
    void TearDown() override {
        box.reset();
        InstallMsgBoxHost(nullptr);
        RoleDataExQuery()->Clear();
        g_objChatMsgList.Clear();
        GameDataSetQuery()->Clear();
        plat::clock::SetManual(false);
        UiTest::TearDown();
    }
    // Returns the box's own result: 1 when the question was taken, 0 when it was refused.
    // Parameters not given here keep the defaults of SMsgBoxParam, so kinds that need a second or
    // third number fill the struct themselves.
    int Show(int kind, const char* text = nullptr, int p1 = 0) {
        SMsgBoxParam p;
        p.nKind = kind;
        p.pszText = text;
        p.nParam1 = p1;
        return box->ShowMsgBox(p);
    }
    // Types into a number field the way the edit reports it to the box.
    void Type(CMyYvEdit& edit, unsigned id, const char* text) {
        edit.OnTextChanged(text);
        box->SendMessageA(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE_NOTIFY), 0);
    }
    // Sent straight to the box, so its handler has run on return. UI commands that the handler
    // posts reach the commands list only after a Pump.
    void Ok() { box->SendMessageA(WM_COMMAND, 1, 0); }
    void Cancel() { box->SendMessageA(WM_COMMAND, 2, 0); }
    // Searches from the newest command back, so an earlier one with the same id does not hide the
    // latest. Gives -1 when the id was not posted.
    int LastCommandArg(int id) const {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            if (it->first == id)
                return it->second;
        return -1;
    }
    std::string Text() { return box->Text().GetWindowText(); }

    FakeHost host;
    std::unique_ptr<CDlgMessageBox> box;
};

TEST_F(MessageBox, TradeAndTeamRequestsHideAfterTenSecondsWithoutAnAnswer) {
    // The frame picture only frames the box: without it (a data set that
    // lacks it) the request still hides, and the next question shows.
    for (bool bFramed : {true, false}) {
        if (!bFramed)
            GameDataSetQuery()->SetAni("ani/Control.Ani", "Public_BG01", {});
        for (int kind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (bFramed ? "" : " unframed"));
            ASSERT_EQ(Show(kind, "Ann"), 1);
            EXPECT_EQ(Text(), kind == 0 ? "Ann wants to trade" : "Ann applies to trade");
            // The limit is exclusive. At exactly 10000 ms after showing the request is still up;
            // at 10001 ms the next frame hides it. The check runs while the manager draws, so
            // advancing the clock without Show would change nothing.
            plat::clock::Advance(10000);
            YvGuiMgrQuery()->Show();
            EXPECT_TRUE(box->IsWindowVisible());
            plat::clock::Advance(1);
            YvGuiMgrQuery()->Show();
            EXPECT_FALSE(box->IsWindowVisible());
            // A result of 1 proves that the expired request no longer counts as waiting, since a
            // request still waiting would refuse this with 0. Hiding the notice leaves a clean
            // start for the next kind.
            EXPECT_EQ(Show(MSGBOX_NOTICE, "later"), 1);
            box->ShowDialog(0);
        }
    }
    Pump();
    // No refusal: neither the team's Cancel command nor a sound.
    EXPECT_EQ(CountCommands(28), 0);
    EXPECT_TRUE(host.sounds.empty());
}

// A window opened after the trade request covers it; the question the
// request refuses brings it up, and the player's press answers it.
TEST_F(MessageBox, ARefusedQuestionBringsTheWaitingRequestUpToBeAnswered) {
    ASSERT_EQ(Show(0, "Ann"), 1);
    // At 600 by 500 from the origin, this window covers the whole box, which spans 100,100 to
    // 376,282. Until the box is raised, a press on its button would land here instead.
    CMyYvDialog later(701);
    SetLayout(0, 701, {{"Rect", "0,0,600,500"}});
    later.Create();
    later.ShowDialog(5);
    // The manager keeps its dialogs in drawing order with the topmost at the back of the list.
    const auto top = [] { return YvGuiMgrQuery()->GetDialogs().back(); };
    ASSERT_EQ(top(), &later);
    CYvCtrl* pCancel = box->GetCtrl(MSGBOX_IDC_CANCEL);
    ASSERT_NE(pCancel, nullptr);
    RECT rcBox{};
    box->GetWindowRect(rcBox);
    // Gives Cancel a place of its own, away from the shared rectangle. The press is aimed at its
    // middle: 150 + 60 / 2 = 180 across and 120 + 24 / 2 = 132 down.
    pCancel->MoveWindow(rcBox.left + 150, rcBox.top + 120, 60, 24);
    const LPARAM at = At(rcBox.left + 180, rcBox.top + 132);

    // The refusal has two effects besides the 0: the waiting kind stays as it was, and the box
    // moves above the later window. Without the second, the player could not see what blocks the
    // question.
    EXPECT_EQ(Show(MSGBOX_NOTICE, "later"), 0);
    EXPECT_EQ(box->GetKind(), 0);
    EXPECT_EQ(top(), box.get());
    // The press goes through the manager as the mouse's does.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 1, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_FALSE(box->IsWindowVisible());
    // 50006 is the sound of a declined trade, so the press reached Cancel and not OK, which plays
    // 50005. The notice is accepted right after, as nothing waits any more.
    EXPECT_EQ(host.sounds, (std::vector<int>{50006}));
    EXPECT_EQ(Show(MSGBOX_NOTICE, "later"), 1);
}

TEST_F(MessageBox, BusyKindsRefuseOtherRequestsWithARedHint) {
    struct Case {
        int kind;
        const char* hint;
    } cases[] = {{0, "busy trading"}, {58, "item waits"}};
    // Kind 58 asks the host about the item before it shows, so the use must be filled in here.
    // Kind 0 ignores it.
    host.use.bItemFound = true;
    host.use.dwItemType = 8003030; // an experience ball for the hero
    host.use.dLevelAfter = 41.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Hiding ends the wait of the previous case; otherwise the second request would itself be
        // refused. Clearing the chat makes sure that the hint found below comes from this case.
        box->ShowDialog(0);
        g_objChatMsgList.Clear();
        ASSERT_EQ(Show(c.kind, "Ann"), 1);
        EXPECT_EQ(Show(MSGBOX_NOTICE, "later"), 0);
        EXPECT_EQ(box->GetKind(), c.kind);
        const SChatReport* line = g_objChatMsgList.GetLast();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, c.hint);
        EXPECT_EQ(line->channel, 2017);
        EXPECT_EQ(line->colour, 0xFF0000u);
    }
    // The refused request left the waiting item alone.
    EXPECT_EQ(host.releases, 0);
    // Hiding the box releases it.
    box->ShowDialog(0);
    // Exactly one release for one item: none while the question waited or refused another, one
    // when it went away.
    EXPECT_EQ(host.releases, 1);
}

TEST_F(MessageBox, ReplacingAWaitingItemReleasesIt) {
    host.use.bItemFound = true;
    host.use.dwItemType = 8003030;
    host.use.dLevelAfter = 41.5;
    ASSERT_EQ(Show(58), 1);
    // Hiding ends the wait and releases the item, which gives the count of 1 that the second part
    // starts from.
    box->ShowDialog(0);
    ASSERT_EQ(host.releases, 1);
    // Shown again by other means, the kind-58 question is not a filled
    // request: a new one replaces it and releases the item.
    box->ShowDialog(5);
    EXPECT_EQ(Show(MSGBOX_NOTICE, "next"), 1);
    EXPECT_EQ(host.releases, 2);
}

TEST_F(MessageBox, LinkTargetQuestionConfirmsTheTeamBeforeItIsReplaced) {
    // The text carries a backslash and an n as two characters, and the box turns them into a real
    // line break. Replacing the question then posts command 72 once, although neither OK nor
    // Cancel was pressed.
    ASSERT_EQ(Show(MSGBOX_LINK_TARGET, "go\\nthere"), 1);
    EXPECT_EQ(Text(), "go\nthere");
    EXPECT_EQ(Show(MSGBOX_NOTICE, "notice"), 1);
    Pump();
    EXPECT_EQ(CountCommands(72), 1);
    EXPECT_EQ(box->GetKind(), MSGBOX_NOTICE);
    EXPECT_EQ(Text(), "notice");
    // A kind without a text of its own keeps the text before it.
    EXPECT_EQ(Show(23), 1);
    EXPECT_EQ(Text(), "notice");
    Ok();
    Pump();
    EXPECT_EQ(CountCommands(63), 1);
    EXPECT_FALSE(box->IsWindowVisible());
}

TEST_F(MessageBox, TwoFieldKindsChooseTheFieldThatHoldsANumber) {
    // Typed 5 then 7, OK takes the second field. Kind 10: the fields exclude
    // each other. Kind 37: both keep their numbers.
    struct Case {
        int kind;
        const char* firstAfter; // the first field once the second is typed
        int taken;              // the command carrying the second field
        int untaken;            // the first field's command
    };
    // In kind 10, typing 7 in the second field empties the first, so only 7 is left to take. In
    // kind 37 the first keeps its 5, yet OK still prefers the second: 49 is posted with 7 and 48
    // not at all.
    for (const Case& c : {Case{10, "", 47, 46}, Case{37, "5", 49, 48}}) {
        SCOPED_TRACE(c.kind);
        box->ShowDialog(0);
        commands.clear();
        ASSERT_EQ(Show(c.kind), 1);
        Type(box->Input1(), MSGBOX_IDC_INPUT1, "5");
        Type(box->Input2(), MSGBOX_IDC_INPUT2, "7");
        EXPECT_EQ(box->Input1().GetWindowText(), c.firstAfter);
        Ok();
        Pump();
        EXPECT_EQ(LastCommandArg(c.taken), 7);
        EXPECT_EQ(CountCommands(c.untaken), 0);
        EXPECT_FALSE(box->IsWindowVisible());
    }

    // Kind 10 with both empty: the hint, and the box stays.
    ASSERT_EQ(Show(10), 1);
    Ok();
    EXPECT_TRUE(box->IsWindowVisible());
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "no amount");
    // The missing amount is reported on channel 2005, unlike the busy hints, which use 2017.
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2005);
}

// A question shows only the fields its kind opens: none for a yes or no
// (the battle's escape), the number fields for an amount, the hidden entry
// for the security number; the next question takes them away again.
TEST_F(MessageBox, OnlyTheFieldsAKindOpensShow) {
    struct Case {
        int kind;
        bool bInput1, bInput2, bSecret;
    };
    // The questions replace one another without hiding the box in between, so the order matters.
    // Kind 9 after 10 must take away the second field, 43 after 9 must swap the number field for
    // the hidden one, and 13 after 43 must leave none.
    for (const Case& c :
         {Case{151, false, false, false}, Case{10, true, true, false}, Case{9, true, false, false},
          Case{43, false, false, true}, Case{13, false, false, false}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(Show(c.kind, "x"), 1);
        EXPECT_EQ(box->Input1().IsWindowVisible(), c.bInput1);
        EXPECT_EQ(box->Input2().IsWindowVisible(), c.bInput2);
        EXPECT_EQ(box->Secret().IsWindowVisible(), c.bSecret);
    }
}

TEST_F(MessageBox, NoticesAndTheExpelQuestionReadFromTheLeftOtherQuestionsAreCentred) {
    struct Case {
        int kind;
        int nFormat;
    };
    // Format 0 is left and 1 is centred. Kind 120 comes twice on purpose: once after another
    // left-aligned text, and once after a centred one, which shows that the alignment is set back
    // and not merely left over.
    for (const Case& c : {Case{MSGBOX_NOTICE, 0}, Case{120, 0}, Case{117, 1}, Case{151, 1},
                          Case{13, 1}, Case{120, 0}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(Show(c.kind, "Expel Bo?"), 1);
        EXPECT_EQ(box->Text().GetFontFormat(), c.nFormat);
    }
    EXPECT_EQ(Text(), "Expel Bo?");
}

TEST_F(MessageBox, TheFieldAKindOpensTakesWhatIsTyped) {
    struct Case {
        int kind;
        bool bSecret;
    };
    for (const Case& c :
         {Case{9, false}, Case{10, false}, Case{37, false}, Case{43, true}, Case{48, false},
          Case{49, false}, Case{50, false}, Case{51, false}, Case{52, false}, Case{77, false}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(Show(c.kind, "x"), 1);
        // The cast brings both fields to their common base, which the conditional needs to yield a
        // single reference. Kinds 10 and 37 open two fields, and it is the first that must have
        // the focus.
        CYvEdit& field = c.bSecret ? static_cast<CYvEdit&>(box->Secret()) : box->Input1();
        EXPECT_TRUE(field.HasFocus());
        // The keys go where the focus is, through the window manager.
        for (const char* p = "42"; *p != '\0'; ++p)
            YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<unsigned char>(*p), 0);
        EXPECT_NE(field.GetWindowText().find("42"), std::string::npos);
        // Empties the field before the box is hidden, so digits left by one kind cannot satisfy
        // the search in the next.
        if (c.bSecret)
            box->Secret().WipeText();
        else
            box->Input1().SetWindowTextA("");
        box->ShowDialog(0);
    }
}

TEST_F(MessageBox, AmountWithAMinimum) {
    // Three paths: 999 is one short of the lower minimum; 5000 would pass that one, but a legion
    // value of 300000 raises the minimum to 10000; and 20000 is cut to the hero's 15000 and
    // posted. The step between the minimums lies just above 299999.
    struct Case {
        std::int64_t legion;
        std::uint64_t money;
        const char* typed;
        const char* notice; // the kind-38 text, or null when OK posts UI 31
        int posted;
    } cases[] = {
        {0, 1000000, "999", "min 1000", -1},
        {300000, 1000000, "5000", "min 10000", -1},
        {0, 15000, "20000", nullptr, 15000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->ShowDialog(0);
        commands.clear();
        host.legion = c.legion;
        host.money = c.money;
        ASSERT_EQ(Show(9), 1);
        EXPECT_EQ(Text(), c.legion > 299999 ? "big amount?" : "amount?");
        Type(box->Input1(), MSGBOX_IDC_INPUT1, c.typed);
        // The cap is applied while a frame is drawn, not on typing or on OK. Without this call the
        // third case would not have its 20000 lowered to 15000 before OK reads the field.
        box->Show(); // held at the hero's money while shown
        Ok();
        Pump();
        if (c.notice) {
            // A short amount turns the same box into a notice naming the minimum. It stays
            // visible, and command 31 is not posted.
            EXPECT_EQ(box->GetKind(), MSGBOX_NOTICE);
            EXPECT_EQ(Text(), c.notice);
            EXPECT_TRUE(box->IsWindowVisible());
            EXPECT_EQ(CountCommands(31), 0);
        } else {
            EXPECT_EQ(LastCommandArg(31), c.posted);
            EXPECT_FALSE(box->IsWindowVisible());
        }
    }
}

TEST_F(MessageBox, SecretNumberIsTakenOnceAndWiped) {
    // Kind 42 only asks whether to go on. Its OK changes the box to kind 43 in place, with the
    // prompt joined from two entries, "enter " and "number".
    ASSERT_EQ(Show(42), 1);
    EXPECT_EQ(Text(), "secret?");
    Ok();
    EXPECT_EQ(box->GetKind(), 43);
    EXPECT_EQ(Text(), "enter number");
    EXPECT_TRUE(box->Secret().IsWindowEnabled());
    // Empty, and beyond 32 bits: the box stays, the field is emptied.
    Ok();
    EXPECT_TRUE(box->IsWindowVisible());
    // One more than 32 bits can hold, so it must be turned down and not wrapped to 0. The value
    // tried next, 4294967295, is the largest that fits.
    box->Secret().OnTextChanged("4294967296");
    Ok();
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(box->Secret().GetWindowText(), "");
    box->Secret().OnTextChanged("4294967295");
    Ok();
    Pump();
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_EQ(static_cast<std::uint32_t>(LastCommandArg(75)), 4294967295u);
    // Sending the number wipes the field at once, so the secret does not stay in memory behind a
    // hidden box or appear when the question is next asked.
    EXPECT_EQ(box->Secret().GetWindowText(), "");
    // Hiding the box also wipes what was typed.
    ASSERT_EQ(Show(43), 1);
    box->Secret().OnTextChanged("1234");
    box->ShowDialog(0);
    EXPECT_EQ(box->Secret().GetWindowText(), "");
}

TEST_F(MessageBox, TheSecretFieldMasksWhatIsTypedAndTheNumberFieldsTakeElevenCharacters) {
    // Turns on the recording of what is drawn; the list of strings read further down comes from
    // it.
    plat::ScopedRecording journal(true);
    ASSERT_EQ(Show(43), 1);
    // Typed as the keyboard types: one character a message.
    const auto typeKeys = [](CYvEdit& edit, const char* keys) {
        edit.SetFocus();
        for (const char* p = keys; *p != '\0'; ++p)
            edit.SendMessageA(WM_CHAR, static_cast<unsigned char>(*p), 0);
    };
    // Fourteen keys are sent and the field keeps the first eleven; the others are dropped and
    // replace nothing.
    typeKeys(box->Secret(), "12345678901234");
    EXPECT_EQ(box->Secret().GetWindowText(), "12345678901");
    // Drops what was recorded so far, so the strings belong to the single frame drawn next. That
    // frame must hold eleven stars, one for each kept character, and no string with "123" in it.
    plat::gfx::Reset();
    box->Show();
    const auto strings = plat::gfx::Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), "***********"), strings.end());
    for (const std::string& text : strings)
        EXPECT_EQ(text.find("123"), std::string::npos) << text;
    box->ShowDialog(0);
    // The number fields have the same limit: of twelve keys, eleven stay. Each is wiped first, as
    // leftover text would use up part of the room.
    for (CMyYvEdit* pField : {&box->Input1(), &box->Input2()}) {
        pField->WipeText();
        typeKeys(*pField, "123456789012");
        EXPECT_EQ(pField->GetWindowText().size(), 11u);
    }
}

TEST_F(MessageBox, TimedItemShowsItsRemainingTimeEveryFrame) {
    GameDataSetQuery()->SetStr(250099, "%s:");
    GameDataSetQuery()->SetStr(250100, "%02d:%02d:%02d");
    CRoleRecord r;
    // The name is written at the place where the item type layout expects it, so the box can find
    // it by the type 720001 given as the first parameter.
    r.PutText(ItemTypeLayout::NAME, "Lucky charm", ItemTypeLayout::NAME_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 720001, r);
    // This makes 12307 seconds, shown as 03:25:07. The text is empty right after showing, because
    // it is composed anew on each drawn frame and not when the question opens.
    host.timer = 3 * 3600 + 25 * 60 + 7;
    ASSERT_EQ(Show(40, nullptr, 720001), 1);
    EXPECT_EQ(Text(), "");
    box->Show();
    EXPECT_EQ(Text(), "Lucky charm:\n03:25:07");
    // An expired item gives negative seconds. They are held at zero, where a plain division would
    // print negative parts. OK still posts 73 with the item type.
    host.timer = -5;
    box->Show();
    EXPECT_EQ(Text(), "Lucky charm:\n00:00:00");
    Ok();
    Pump();
    EXPECT_EQ(LastCommandArg(73), 720001);
}

TEST_F(MessageBox, FriendRequestsAnswerOnlyRolesNotYetFriends) {
    // Each kind has two texts of its own: one for the question and one for the chat line after
    // Cancel. Both take the asking role's name, here "Bo".
    const struct {
        int kind;
        std::uint32_t shown, refused;
    } kinds[] = {{135, 201047, 201030},
                 {136, 201031, 201032},
                 {137, 201033, 201034},
                 {138, 201035, 201036},
                 {139, 201048, 201049}};
    IGameDataSet* ds = GameDataSetQuery();
    ds->SetStr(201670, "already a friend");
    host.friendId = 88;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        ds->SetStr(k.shown, ("ask " + std::to_string(k.kind) + " %s").c_str());
        ds->SetStr(k.refused, ("no " + std::to_string(k.kind) + " %s").c_str());
        host.answers.clear();
        ASSERT_EQ(Show(k.kind), 1);
        EXPECT_EQ(Text(), "ask " + std::to_string(k.kind) + " Bo");
        Ok();
        ASSERT_EQ(Show(k.kind), 1);
        Cancel();
        // OK and Cancel each give one answer to role 88, the first true and the second false. Only
        // the host is told; the line in the chat is for the player.
        EXPECT_EQ(host.answers,
                  (std::vector<std::pair<std::uint32_t, bool>>{{88, true}, {88, false}}));
        ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
        EXPECT_EQ(g_objChatMsgList.GetLast()->text, "no " + std::to_string(k.kind) + " Bo");
    }
    // A request from a friend already: nothing answered, Cancel says so.
    host.alreadyFriend = true;
    host.answers.clear();
    // The question still shows for a friend. The friendship decides only what an answer does: OK
    // and Cancel leave the host alone, and Cancel writes the "already a friend" line in place of
    // the usual refusal.
    ASSERT_EQ(Show(135), 1);
    Ok();
    ASSERT_EQ(Show(135), 1);
    Cancel();
    EXPECT_TRUE(host.answers.empty());
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "already a friend");
}

TEST_F(MessageBox, TeamTrainingAndBattlePhantlingAnswersGoToTheGame) {
    IGameDataSet* ds = GameDataSetQuery();
    ds->SetStr(251001, "leave the team?");
    ds->SetStr(251002, "leave and end the team?");
    ds->SetStr(170070, "leave the ground?");
    ASSERT_EQ(Show(201), 1);
    EXPECT_EQ(Text(), "leave the team?");
    Cancel();
    // The same kind 201 picks another text when the hero alone leads the team, since leaving then
    // ends it. The first question was cancelled, so "leave team" may appear only once in the list
    // below.
    host.soleLeader = true;
    ASSERT_EQ(Show(201), 1);
    EXPECT_EQ(Text(), "leave and end the team?");
    Ok();
    ASSERT_EQ(Show(4102), 1);
    EXPECT_EQ(Text(), "leave the ground?");
    Ok();
    ASSERT_EQ(Show(MSGBOX_PHL_BATTLE_NOTE, "too weak", 31), 1);
    EXPECT_EQ(Text(), "too weak");
    Ok();
    ASSERT_EQ(Show(MSGBOX_PHL_BATTLE_ASK, "send it?", 31), 1);
    Ok();
    // The exact list also proves what did nothing: Cancel on kind 201, and OK on the battle note,
    // which takes the same 31 as the question after it but only informs.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"leave team", "quit training", "phantling 31"}));
    EXPECT_FALSE(box->IsWindowVisible());
}

TEST_F(MessageBox, LegionTeamBoothAndPhantlingHostRequests) {
    IGameDataSet* ds = GameDataSetQuery();
    ds->SetStr(200492, "%s %s invites you");
    ds->SetStr(251095, "price %d, fee %d");
    ds->SetStr(100097, "no team");
    ds->SetStr(100098, "not the leader");
    // The host's prompt text fills the first placeholder and the name given with the request the
    // second, which makes "Legion of Wolves invites you".
    ASSERT_EQ(Show(4, "Wolves"), 1);
    EXPECT_EQ(Text(), "Legion of Wolves invites you");
    Ok();
    ASSERT_EQ(Show(4, "Wolves"), 1);
    Cancel();
    Pump();
    // Declining the invitation does not go through the host; it posts command 106 with 0.
    EXPECT_EQ(LastCommandArg(106), 0);
    ASSERT_EQ(Show(3, "Ann"), 1);
    Ok();
    // The member menu removes a member only for the team's leader.
    for (int place : {0, 1, 2}) {
        // Place 0 is no team, 1 a plain member and 2 the leader. The first two give a chat line
        // each, and only 2 reaches the host, so "team 7 77" stands once in the final list.
        host.teamPlace = place;
        ASSERT_EQ(Show(200, "remove?", 77), 1);
        Ok();
        if (place < 2) {
            EXPECT_EQ(g_objChatMsgList.GetLast()->text, place == 0 ? "no team" : "not the leader");
        }
    }
    ASSERT_EQ(Show(225, "join?", 78), 1);
    Ok();
    SMsgBoxParam p;
    p.nKind = 211;
    p.nParam1 = 120;
    ASSERT_EQ(box->ShowMsgBox(p), 1);
    // The fee shown is ten times the price: 120 gives 1200. The host receives the price alone.
    EXPECT_EQ(Text(), "price 120, fee 1200");
    Ok();
    // Clearing the struct keeps numbers of the former request from leaking into this one. Kind
    // 4000 passes a position as its second parameter, while kind 230 places without one.
    p = {};
    p.nKind = 4000;
    p.pszText = "appoint?";
    p.nParam1 = 5;
    p.nParam2 = 2;
    ASSERT_EQ(box->ShowMsgBox(p), 1);
    Ok();
    ASSERT_EQ(Show(230, "appoint?", 6), 1);
    Ok();
    // Both kinds hand over all three parameters in order; they differ only in the flag that says
    // whether an item or a Phantling is bought.
    for (int kind : {235, 236}) {
        p = {};
        p.nKind = kind;
        p.pszText = "buy?";
        p.nParam1 = 9;
        p.nParam2 = 10;
        p.nParam3 = 11;
        ASSERT_EQ(box->ShowMsgBox(p), 1);
        EXPECT_EQ(Text(), "buy?");
        Ok();
    }
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"syn invite", "syn apply", "team 7 77", "team 25 78",
                                        "price 120", "place 5 at 2", "place 6", "buy item 9 10 11",
                                        "buy phantling 9 10 11"}));
}

TEST_F(MessageBox, ExamSummariesListTheirFigures) {
    IGameDataSet* ds = GameDataSetQuery();
    for (auto [id, text] : std::initializer_list<std::pair<std::uint32_t, const char*>>{
             {250363, "time %02d:%02d:%02d"},
             {250364, "fives %d"},
             {250365, "fifteens %d"},
             {250366, "rate %.1f"},
             {250367, "sum %02d:%02d:%02d"},
             {250368, "score %d %s"},
             {250369, "took %d:%02d"},
             {250370, "count %d"},
             {250371, "value %I64d"},
             {250374, "passed"},
             {250375, "failed"}})
        ds->SetStr(id, text);
    // Started 3,725 s ago (clock at 1,000 + 3,725,000).
    plat::clock::Set(3726000);
    host.exams[0].dwStart = 1000;
    host.exams[0].nSteps5 = 8;
    host.exams[0].nSteps15 = 250;
    ASSERT_EQ(Show(94), 1);
    // The sum does not depend on the clock: 8 x 5 + 250 x 15 = 3790 s, which is 01:03:10. The rate
    // is 250 / 8 x 100 = 3125.0.
    EXPECT_EQ(Text(), "time 01:02:05\nfives 8\nfifteens 250\nrate 3125.0\nsum 01:03:10");
    // With no steps of 5 the rate would divide by zero, so it must read 0.0. The sum falls to 250
    // x 15 = 3750 s, or 01:02:30.
    host.exams[0].nSteps5 = 0;
    ASSERT_EQ(Show(94), 1);
    EXPECT_EQ(Text(), "time 01:02:05\nfives 0\nfifteens 250\nrate 0.0\nsum 01:02:30");

    // Started 125 s before the clock's present value, which gives 2:05.
    host.exams[1].dwStart = 3726000 - 125000;
    host.exams[1].nCount = 36;
    // Larger than 32 bits can hold, so the test fails if the value is narrowed on its way to the
    // text.
    host.exams[1].i64Value = 5000000000LL;
    // The two scores lie on either side of the pass mark: 70 fails, 72 passes.
    for (int score : {70, 72}) {
        host.exams[1].nScore = score;
        ASSERT_EQ(Show(95), 1);
        EXPECT_EQ(Text(), "score " + std::to_string(score) + (score < 72 ? " failed" : " passed") +
                              "\ntook 2:05\ncount 36\nvalue 5000000000");
    }
}

TEST_F(MessageBox, EachKindsAnswerReachesTheGameOrTheWindowThatAsked) {
    // One row is one press of one button. The same name "Bo" and parameter 31 go to each kind, so
    // a window string must end in 31. A new kind needs a row per button that does something.
    struct Row {
        int kind;
        bool ok;
        const char* call; // the game's step, or null
        int cmd;          // the UI command posted, or 0
    };
    const Row rows[] = {
        {1, true, "team apply", 0},
        {2, true, nullptr, 29},
        {7, true, "window 145 7 ok 31", 0},
        {8, true, "legion request", 0},
        {55, true, "publish", 0},
        {92, true, "window 404 92 ok 31", 0},
        {92, false, nullptr, 137},
        {93, true, "exam 4", 0},
        {93, false, nullptr, 139},
        {100, true, "filter Bo", 0},
        {101, true, "applicant yes", 0},
        {101, false, "applicant no", 0},
        {103, true, "window 393 103 ok 31", 0},
        {104, true, "window 393 104 ok 31", 0},
        {116, true, "apply yes", 0},
        {116, false, "apply no", 0},
        {119, true, "invite yes", 0},
        {119, false, "invite no", 0},
        {131, true, "window 416 131 ok 31", 0},
        {133, true, "window 416 133 ok 31", 0},
        {141, true, "window 160 141 ok 31", 0},
        {142, true, "window 445 142 ok 31", 0},
        {143, true, "window 445 143 ok 31", 0},
        {144, true, "window 447 144 ok 31", 0},
        {145, true, "window 447 145 ok 31", 0},
        {146, true, "window 394 146 ok 31", 0},
        {147, true, "window 458 147 ok 31", 0},
        {148, true, "window 379 148 ok 31", 0},
        {148, false, "window 379 148 cancel 31", 0},
        {149, false, "window 379 149 cancel 31", 0},
        {151, true, "window 292 151 ok 31", 0},
        {151, false, "window 292 151 cancel 31", 0},
        {152, true, "window 137 152 ok 31", 0},
        {153, true, "window 412 153 ok 31", 0},
        {154, true, "window 550 154 ok 31", 0},
        {205, true, "window 292 205 ok 31", 0},
        {205, false, "window 292 205 cancel 31", 0},
        {2000, true, "window 475 2000 ok 31", 0},
        {2008, true, "window 486 2008 ok 31", 0},
        {2008, false, "window 486 2008 cancel 31", 0},
        {3000, true, "window 494 3000 ok 31", 0},
        {3100, true, "window 523 3100 ok 31", 0},
        // Kinds that only ask: their other answer does nothing.
        {7, false, nullptr, 0},
        {142, false, nullptr, 0},
        {2000, false, nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + (r.ok ? " OK" : " Cancel"));
        host.calls.clear();
        commands.clear();
        ASSERT_EQ(Show(r.kind, "Bo", 31), 1);
        if (r.ok)
            Ok();
        else
            Cancel();
        Pump();
        EXPECT_FALSE(box->IsWindowVisible());
        // Compares the full list, so a row fails when a step is missing and also when a second one
        // is taken. Most kinds act either through the host or through a posted command.
        EXPECT_EQ(host.calls,
                  r.call ? std::vector<std::string>{r.call} : std::vector<std::string>{});
        std::vector<std::pair<int, int>> want;
        if (r.cmd != 0)
            want.emplace_back(r.cmd, 0);
        // Showing and hiding a window re-places the battle overlay (1785).
        std::erase_if(commands, [](const auto& c) { return c.first == 1785; });
        EXPECT_EQ(commands, want);
    }
}

TEST_F(MessageBox, AnInvitationHeldByStatusGivesItsHintAndTheNoticeShowsThePendingText) {
    GameDataSetQuery()->SetStr(251020, "invitation held");
    GameDataSetQuery()->SetStr(250194, "costs 5");
    // With this bit in the hero's first status word, OK on the invitation explains itself in the
    // chat. With the word at 0, as in the table above, the same OK posts command 29.
    host.status0 = 0x20000;
    ASSERT_EQ(Show(2), 1);
    Ok();
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "invitation held");
    ASSERT_EQ(Show(55), 1);
    // The text the player is about to publish comes from the host, and the cost line from the data
    // set follows on a line of its own.
    EXPECT_EQ(Text(), "Selling herbs\ncosts 5");
}

// The same fixture with the network joined to a test peer, so the records that answers produce can
// be read back by offset.
class MessageBoxWire : public MessageBox {
protected:
    // The base goes first, so the box and its host exist before the connection. Any earlier
    // connection is dropped to start from none, and a failed connect ends the set-up instead of
    // letting each test fail on missing records.
    void SetUp() override {
        MessageBox::SetUp();
        g_objNetwork.Destroy();
        ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    }
    // The connection is closed while the peer and the box's data still exist, then the base takes
    // down the rest.
    void TearDown() override {
        g_objNetwork.Destroy();
        MessageBox::TearDown();
    }
    std::vector<peer::Record> Sent() { return testsupport::SentRecords(peer); }
    peer::GamePeer peer;
};

TEST_F(MessageBoxWire, TradeAnswersAndTimeoutsOnTheWire) {
    ASSERT_EQ(Show(0, "Ann"), 1);
    Ok();
    ASSERT_EQ(Show(0, "Ann"), 1);
    Cancel();
    // Unanswered: nothing goes out.
    ASSERT_EQ(Show(0, "Ann"), 1);
    // One millisecond past the limit, so the third request hides on this frame. Only two records
    // and two sounds may exist afterwards.
    plat::clock::Advance(10001);
    box->Show();
    const auto recs = Sent();
    ASSERT_EQ(recs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(recs[i].type, _MSG_TRADE);
        EXPECT_EQ(recs[i].size, 24);
        EXPECT_EQ(recs[i].Get<std::uint32_t>(8), 777u);
        // The action at offset 16 tells the answers apart: 1 for OK and 17 for Cancel. Both name
        // the requester at offset 8.
        EXPECT_EQ(recs[i].Get<std::uint16_t>(16), i == 0 ? 1 : 17);
    }
    EXPECT_EQ(host.sounds, (std::vector<int>{50005, 50006}));
}

TEST_F(MessageBoxWire, ATradeRequestWithNoOneAskingSendsNothing) {
    host.requester = 0;
    ASSERT_EQ(Show(0, "Ann"), 1);
    Ok();
    ASSERT_EQ(Show(0, "Ann"), 1);
    Cancel();
    // The two answers are played, but no trade record names role 0.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.sounds, (std::vector<int>{50005, 50006}));
}

TEST_F(MessageBoxWire, FamilyAndSoulSigningKindsSendTheirRecords) {
    ASSERT_EQ(Show(76), 1);
    Ok();
    // Kind 77: a donation the money covers goes out, one above it does not.
    for (const char* amount : {"500", "2000000"}) {
        ASSERT_EQ(Show(77), 1);
        Type(box->Input1(), MSGBOX_IDC_INPUT1, amount);
        Ok();
    }
    for (int kind : {110, 111, 112}) {
        ASSERT_EQ(Show(kind, nullptr, 3000001), 1);
        Ok();
    }
    const auto recs = Sent();
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(recs[0].type, _MSG_FAMILY);
    EXPECT_EQ(recs[0].Get<std::uint16_t>(4), 23);
    EXPECT_EQ(recs[1].type, _MSG_FAMILY);
    EXPECT_EQ(recs[1].Get<std::uint16_t>(4), 26);
    EXPECT_EQ(recs[1].Get<std::uint32_t>(8), 500u);
    for (std::size_t i = 2; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recs[i].type, _MSG_PHANTLINGGROWTH);
        // Kinds 110 and 111 both send action 0 and kind 112 sends 1. The id passed as the first
        // parameter travels unchanged at offset 8.
        EXPECT_EQ(recs[i].Get<std::uint16_t>(4), i == 4 ? 1 : 0);
        EXPECT_EQ(recs[i].Get<std::uint32_t>(8), 3000001u);
    }
}

TEST_F(MessageBoxWire, BoothBusinessKindsSendTheirActions) {
    for (int kind : {44, 45, 46, 47}) {
        ASSERT_EQ(Show(kind), 1);
        Ok();
    }
    const auto recs = Sent();
    ASSERT_EQ(recs.size(), 4u);
    // Listed in the order of kinds 44 to 47. Kind 44 sends the full funds of 9000 and kind 46 the
    // full 90 in emoney, with the flag at offset 9 set only for the latter. Kinds 45 and 47 send
    // an amount of 0.
    const int actions[] = {4, 5, 3, 6};
    const std::uint32_t amounts[] = {9000, 0, 90, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recs[i].type, _MSG_BOOTHRENT);
        EXPECT_EQ(recs[i].Get<std::uint32_t>(4), 55u);
        EXPECT_EQ(recs[i].Get<std::uint8_t>(8), actions[i]);
        EXPECT_EQ(recs[i].Get<std::uint8_t>(9), i == 2 ? 1 : 0);
        EXPECT_EQ(recs[i].Get<std::uint32_t>(16), amounts[i]);
    }
}

TEST_F(MessageBoxWire, ExperienceItemsAndTrainingGround) {
    host.use.bItemFound = true;
    host.use.idItem = 9001;
    host.use.idTarget = 300;
    host.use.nTargetKind = 1;
    host.use.dwItemType = 8003030;
    host.use.strItemName = "Ball";
    // The text gives the difference between the levels, 43 - 40 = 3, between the two names: "Pip 3
    // Ball".
    host.phantling = {true, "Pip", 43, 0}; // three levels above the hero (40)
    ASSERT_EQ(Show(58), 1);
    EXPECT_EQ(Text(), "Pip 3 Ball");
    // The item is let go as soon as this question shows, before it is answered.
    EXPECT_EQ(host.releases, 1);
    Ok();
    EXPECT_FALSE(box->IsWindowVisible());

    // A crystal the Phantling may still take.
    host.use.dwItemType = 8003033;
    host.phantling.nLevel = 20;
    ASSERT_EQ(Show(58), 1);
    EXPECT_EQ(Text(), "crystal Pip");
    Ok();

    // Off the training map the teleport does nothing.
    ASSERT_EQ(Show(MSGBOX_TRAIN_GOTO, nullptr, 12), 1);
    Ok();
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_EQ(host.teleports, 0);

    const auto recs = Sent();
    // Three OKs were pressed in this test, yet only one record may come of them. It names the
    // target at offset 4 and the item at offset 12.
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].type, _MSG_EXPBALL);
    EXPECT_EQ(recs[0].Get<std::uint32_t>(4), 300u);
    EXPECT_EQ(recs[0].Get<std::uint16_t>(8), 11);
    EXPECT_EQ(recs[0].Get<std::uint32_t>(12), 9001u);
    EXPECT_EQ(host.sounds, std::vector<int>{50008});
}

TEST_F(MessageBoxWire, BattleInvitationAndSafeguardRecall) {
    ASSERT_EQ(Show(1001, "Cy challenges you"), 1);
    EXPECT_EQ(Text(), "Cy challenges you");
    Ok();
    ASSERT_EQ(Show(1001, "Cy challenges you"), 1);
    Cancel();
    EXPECT_EQ(host.sounds, (std::vector<int>{50002, 50003}));
    // The hero sends the answers (the shell's test follows them to the wire).
    EXPECT_EQ(host.battleAnswers, (std::vector<bool>{true, false}));

    // The second slot is empty: its recall sends nothing, both post 1781.
    host.safeguard[0] = 4444;
    ASSERT_EQ(Show(240), 1);
    Ok();
    ASSERT_EQ(Show(241), 1);
    Ok();
    Pump();
    EXPECT_EQ(host.safeguard[0], 0u);
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const auto& c) { return c.first == 1781; }),
              2);

    const auto recs = Sent();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].type, _MSG_PHANTLINGACTION);
    EXPECT_EQ(recs[0].Get<std::uint32_t>(4), 4444u);
    EXPECT_EQ(recs[0].Get<std::uint16_t>(12), 11);
}

TEST_F(MessageBoxWire, CrystalUseShowsWhyAndSendsOnlyWhenItMay) {
    IGameDataSet* ds = GameDataSetQuery();
    for (auto [id, text] :
         std::initializer_list<std::pair<std::uint32_t, const char*>>{{250293, "need %d exp"},
                                                                      {250294, "%s needs %d exp"},
                                                                      {250295, "top level"},
                                                                      {250296, "%s x%d: %d.%.0f"},
                                                                      {250297, "%s too high"},
                                                                      {250298, "%s x%d: %s %d"},
                                                                      {250299, "used up"},
                                                                      {250300, "%s used up"},
                                                                      {250301, "small"},
                                                                      {250303, "great"},
                                                                      {250304, "need %d %s"}})
        ds->SetStr(id, text);
    // The starting point is a use that succeeds: two crystals needed and two held, 40 experience,
    // and the hero as target. Each case below copies it and changes only what its name says, so a
    // different result has one cause.
    SCrystalUse base;
    base.bTargetFound = base.bRuleFound = true;
    base.idTarget = 1000001;
    base.nExp = 40;
    base.nCrystalKind = 1;
    base.nNeeded = 2;
    base.nHeld = 2;
    base.dHeroLevel = 51.25;
    base.nHeroLevel = 50;
    base.strPhantlingName = "Pip";
    // The change is a plain function pointer, so the lambdas may not capture. A case gives the
    // expected text and whether OK sends a record. "top level" and both Phantling cases show that
    // a text that reads like a notice can still send.
    struct Case {
        const char* name;
        void (*change)(SCrystalUse&);
        const char* text;
        bool sends;
    } cases[] = {
        {"hero", [](SCrystalUse&) {}, "small x2: 51.25", true},
        {"no rule", [](SCrystalUse& u) { u.bRuleFound = false; }, "", false},
        {"too few", [](SCrystalUse& u) { u.nHeld = 1; }, "need 2 small", false},
        {"little exp", [](SCrystalUse& u) { u.nExp = 29; }, "need 1 exp", false},
        {"kind 3 any exp",
         [](SCrystalUse& u) {
             u.nExp = 0;
             u.nCrystalKind = 3;
             u.nUses = 9;
         },
         "great x2: 51.25", true},
        {"used up", [](SCrystalUse& u) { u.nUses = 3; }, "used up", false},
        {"top level", [](SCrystalUse& u) { u.dHeroLevel = 255; }, "top level", true},
        {"phantling",
         [](SCrystalUse& u) {
             u.bHero = false;
             u.idTarget = 300;
             u.nPhantlingLevel = 59;
         },
         "small x2: Pip 59", true},
        {"phantling too high",
         [](SCrystalUse& u) {
             u.bHero = false;
             u.idTarget = 300;
             // With the hero at level 50, a Phantling at 59 still gets the ordinary text and one
             // at 60 the "too high" text.
             u.nPhantlingLevel = 60;
         },
         "Pip too high", true},
    };
    std::vector<std::pair<std::uint32_t, int>> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.crystal = base;
        c.change(host.crystal);
        ASSERT_EQ(Show(60), 1);
        EXPECT_EQ(Text(), c.text);
        Ok();
        // Remembers the target and the action in the order of the presses: 5 for the hero, 6 for a
        // Phantling. Five of the nine cases send, so the list ends with five entries.
        if (c.sends)
            expected.emplace_back(host.crystal.idTarget, host.crystal.bHero ? 5 : 6);
    }
    // A Phantling the hero does not own: no box.
    host.crystal.bTargetFound = false;
    // Here the request itself is turned down with 0 and nothing appears, unlike the case without a
    // rule, which still shows a box with an empty text.
    EXPECT_EQ(Show(60), 0);
    EXPECT_FALSE(box->IsWindowVisible());

    const auto recs = Sent();
    // Compared by number first, so the loop cannot run past the expected list and a record from a
    // case that should stay silent is caught.
    ASSERT_EQ(recs.size(), expected.size());
    for (std::size_t i = 0; i < recs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recs[i].type, _MSG_EXPBALL);
        EXPECT_EQ(recs[i].Get<std::uint32_t>(4), expected[i].first);
        EXPECT_EQ(recs[i].Get<std::uint16_t>(8), expected[i].second);
    }
}

} // namespace
