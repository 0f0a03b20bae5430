// Status icons: buffs that end, their right-click, the girl flower tip's last
// line, the coach announcements and requests, and the marking level.
#include "ui/base/StatusIcon.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/Network.h"
#include "network/msg/MsgCoach.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "support/SentRecords.h"
#include "time/TimeSource.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Plays the game for single icons: answers come from public fields, and the calls that change
// something are recorded in lists and counters. A test sets fields, drives an icon through
// Process, clicks or GetTip, and then compares the records. The fixture adds a main window that
// collects the commands the icons send.
class IconHost : public IStatusIconHost {
public:
    std::int64_t GetTimedItemSeconds(int nStatus) override {
        auto it = timers.find(nStatus);
        // A status without an entry reports -1, which an icon takes as run out; erasing an entry
        // is how a test ends a buff.
        return it == timers.end() ? -1 : it->second;
    }
    void GetFlowerCounters(int a[4], int b[4]) override {
        for (int i = 0; i < 4; ++i) {
            a[i] = groupA[i];
            b[i] = groupB[i];
        }
    }
    int GetCoachPoints() override { return points; }
    int GetCoachValue() override { return 5; }
    int GetHeroLevel() override { return 80; }
    std::uint32_t GetHeroId() override { return 1000123; }
    std::uint32_t GetSyndicateRank() override { return 1000; }
    void GetServerTime(int& h, int& m) override {
        h = hour;
        m = minute;
    }
    void AddCard(int nType) override { cards.push_back(nType); }
    int GetGender() override { return gender; }
    int GetFlowerRainMarker() override { return rain; }
    int GetFlowerKind() override { return flowerKind; }
    // Effects, sounds and role effects share one list and differ by prefix, so a test checks their
    // order against each other and not just their presence.
    void SetFlowerEffect(const char* name) override { played.push_back(std::string("fx ") + name); }
    void PlayRoleSound(const char* file) override { played.push_back(std::string("snd ") + file); }
    void AddHeroEffect(const char* name) override { played.push_back(std::string("role ") + name); }
    // Reports one role more than there are, so a walk over the roles meets an index for which
    // GetRole returns false and has to get past it.
    int GetRoleCount() override { return static_cast<int>(roles.size()) + 1; }
    bool GetRole(int i, SCoachRole& role) override {
        if (i >= static_cast<int>(roles.size()))
            return false; // a missing entry
        role = roles[static_cast<std::size_t>(i)];
        return true;
    }
    bool IsFlowerPending() override { return pending; }
    DWORD GetLastFlowerTick() override { return lastFlower; }
    void QueryFlowerRank() override { ++rankQueries; }
    SNobilityTip GetNobilityTip() override { return nobility; }
    void QueryNobility() override { ++nobilityQueries; }
    DWORD GetCoachExpStart() override { return coachStart; }
    void SetCoachExpStart(DWORD t) override { coachStart = t; }
    int GetGuideMinutes() override { return guideMinutes; }
    double GetGuideLevelShare() override { return share; }
    std::int64_t GetHeroExp() override { return heroExp; }
    // A level needs a thousand times its number, so level 80 needs 80,000.
    std::int64_t GetLevelUpExp(int nLevel) override { return nLevel * 1000; }
    bool pending = false;
    DWORD lastFlower = 0;
    int rankQueries = 0;
    SNobilityTip nobility;
    int nobilityQueries = 0;
    DWORD coachStart = 0;
    int guideMinutes = 0;
    double share = 0;
    std::int64_t heroExp = 0;
    // Each entry holds the role's index, its mark and its foot effect, in the order of the calls.
    void SetCoachMark(int i, std::uint8_t mark, int foot) override {
        marks.push_back({i, mark, foot});
    }
    std::vector<SCoachRole> roles;
    std::vector<std::tuple<int, int, int>> marks;
    int gender = 2;
    int rain = 0;
    int flowerKind = -1;
    std::vector<std::string> played;

    std::map<int, std::int64_t> timers;
    int groupA[4] = {};
    int groupB[4] = {};
    int points = 250;
    int hour = 12;
    int minute = 0;
    std::vector<int> cards;
};

class StatusIcons : public ::testing::Test {
protected:
    void SetUp() override {
        plat::clock::SetManual(true);
        // So close to zero, a start time left at 0 would look like something that has only just
        // begun.
        plat::clock::Set(10);
        InstallStatusIconHost(&host);
        g_objChatMsgList.Clear();
        // Most fragments end in a semicolon or bracket, so a joined tip shows which parts were
        // used and in what order.
        for (auto [id, text] : std::initializer_list<std::pair<std::uint32_t, const char*>>{
                 {200528, "none"},
                 {200529, "only B"},
                 {200530, "both"},
                 {180034, "coach %d"},
                 {250035, "boy "},
                 {250036, "flowers"},
                 {200705, "[%s]"},
                 {200706, "place %d;"},
                 {200707, "unranked;"},
                 {200708, "near;"},
                 {200709, "title %s;"},
                 {200717, "a;"},
                 {200718, "b;"},
                 {201820, "high"},
                 {201821, "low"},
                 {180047, "%d min %I64d exp"}})
            GameDataSetQuery()->SetStr(id, text);
        // The window procedure keeps every main command as a pair of its two parameters. It
        // captures the fixture, so TearDown destroys the window before the fixture goes. Posted
        // commands arrive only when a test calls Pump.
        m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM w, LPARAM l) {
            if (msg == WM_MAINCMD)
                commands.emplace_back(static_cast<int>(w), static_cast<int>(l));
            return LRESULT{0};
        });
        g_hMainDlgWnd = m_hWnd;
    }
    void TearDown() override {
        // The global handle is cleared before the window is destroyed, so it never names a dead
        // window.
        g_hMainDlgWnd = nullptr;
        DestroyWindow(m_hWnd);
        InstallStatusIconHost(nullptr);
        GameDataSetQuery()->Clear();
        g_objChatMsgList.Clear();
        plat::clock::SetManual(false);
    }
    void Pump() {
        // Runs until a round delivers nothing, so messages posted by a handler are delivered too.
        while (plat::window::PumpMessages() > 0) {
        }
    }
    IconHost host;
    HWND m_hWnd = nullptr;
    std::vector<std::pair<int, int>> commands;
};

// An icon is given back through Release and not through delete, so owning pointers need this
// deleter.
struct IconDeleter {
    void operator()(CStatusIcon* p) const { p->Release(); }
};
using IconPtr = std::unique_ptr<CStatusIcon, IconDeleter>;

TEST_F(StatusIcons, BuffsEndWithTheirTimerAndRightClickAsksAboutThem) {
    host.timers[7] = 60;
    IconPtr buff(CreateBuffStatusIcon(7));
    IconPtr five(CreateBuffStatusIcon(5));
    EXPECT_FALSE(buff->IsExpired());
    host.timers.erase(7);
    EXPECT_TRUE(buff->IsExpired());
    // Neither icon has a timer by now, yet 7 still asks. Status 5 is therefore passed over for its
    // number and not because it has ended.
    buff->OnRButtonDown();
    five->OnRButtonDown();
    Pump();
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{1121, 7}}));
}

TEST_F(StatusIcons, GirlFlowerTipEndsWithTheLineOfTheUsedGroups) {
    struct Case {
        int a;
        int b;
        const char* last;
    } cases[] = {{0, 0, "none"}, {0, 3, "only B"}, {2, 3, "both"}, {2, 0, ""}};
    // One non-zero entry anywhere in a group makes the group count as used. Group A used alone has
    // no closing text, so the last line is empty.
    IconPtr icon(CreateGirlFlowerIcon());
    for (const Case& c : cases) {
        host.groupA[1] = c.a;
        host.groupB[3] = c.b;
        std::string tip;
        icon->GetTip(tip);
        // Lines are parted by a backslash and a b, two characters, hence the step of 2. If the
        // last line is empty, the position equals the length, for which substr returns an empty
        // text.
        const std::size_t cut = tip.rfind("\\b");
        ASSERT_NE(cut, std::string::npos);
        EXPECT_EQ(tip.substr(cut + 2), c.last) << c.a << " " << c.b;
    }
}

TEST_F(StatusIcons, FlowerArrivalPlaysTheKindsEffectsForAGirlWithFlowers) {
    CGirlFlowerIcon icon;
    // No flower counted, or not a girl: nothing at all.
    icon.PlayFlowerArrival();
    // A flower is now counted, so the gender alone keeps the second call silent.
    host.groupB[3] = 1;
    host.gender = 1;
    icon.PlayFlowerArrival();
    EXPECT_TRUE(host.played.empty());
    host.gender = 2;
    // Rain 999 puts the rain effect in front, and kinds 2 and 0 add their own flower. Kind 4 has
    // no flower effect but still plays the sound and the role effect.
    const struct {
        int rain, kind;
        std::vector<std::string> played;
        int centre; // UI 4045 sent this often
    } cases[] = {
        {999, 2, {"fx flower-rainl", "fx flower-lily", "snd sound/flower2.wav", "role flower2"}, 2},
        {0, 0, {"fx flower-red", "snd sound/flower2.wav", "role flower2"}, 1},
        {999, 4, {"snd sound/flower2.wav", "role flower2"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        host.rain = c.rain;
        host.flowerKind = c.kind;
        host.played.clear();
        commands.clear();
        icon.PlayFlowerArrival();
        EXPECT_EQ(host.played, c.played);
        // The command goes out once per flower effect: 2, 1 and 0 times. Nothing is pumped before
        // the count, so it has to reach the window directly and not through the message queue.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), std::make_pair(4045, 0)), c.centre);
    }
}

TEST_F(StatusIcons, CoachMarkingPassMarksPlayersTwentyLevelsBelow) {
    // Hero level 80: 60 is marked, 61 is not; monsters, pets' range and
    // roles with status bit 0x20 are passed over.
    host.roles = {{1000001, 0, 60, true}, {1000002, 0, 61, true},    {4000000002u, 0, 10, false},
                  {750000, 0, 10, true},  {1000003, 0x20, 10, true}, {500, 0, 10, true}};
    using Mark = std::tuple<int, int, int>;
    // Time starts at 10 with the first Process. At 209 nothing happens and at 210 the first pass
    // runs, so the interval is a full 200 ms.
    CCoachChanceIcon coach;
    coach.Process(); // the first call only stores the time
    EXPECT_TRUE(host.marks.empty());
    plat::clock::Advance(199);
    coach.Process();
    EXPECT_TRUE(host.marks.empty());
    plat::clock::Advance(1);
    coach.Process(); // not marking: every player loses mark and effect
    // Indexes 0 to 2 count as players, the very large id among them. Index 3 is out by its id
    // range, 4 by its status bit, 5 by its id, and 6 is the missing entry.
    EXPECT_EQ(host.marks, (std::vector<Mark>{{0, 255, -1}, {1, 255, -1}, {2, 255, -1}}));
    host.marks.clear();
    host.points = 100;
    // The click switches marking on, and the next pass sets marks instead of clearing them. Level
    // 60 and level 10 are far enough below 80; level 61 gets 0, which differs from the 255 of a
    // clearing pass.
    coach.OnLButtonDown();
    plat::clock::Advance(200);
    coach.Process();
    EXPECT_EQ(host.marks, (std::vector<Mark>{{0, 1, 1}, {1, 0, 0}, {2, 1, 1}}));

    // The legion icon: every 500 ms, members of the hero's legion only.
    host.marks.clear();
    CFacCoachChanceIcon legion;
    legion.OnLButtonDown();
    legion.Process();
    plat::clock::Advance(499);
    legion.Process();
    EXPECT_TRUE(host.marks.empty());
    plat::clock::Advance(1);
    legion.Process();
    // Index 2 was marked by the coach icon but is no member of the legion, so here it gets 0 in
    // spite of its level.
    EXPECT_EQ(host.marks, (std::vector<Mark>{{0, 1, 1}, {1, 0, 0}, {2, 0, 0}}));
}

TEST_F(StatusIcons, CoachChanceAnnouncesOnceAtTenToMidnight) {
    // The concrete pointer is needed for SkipBlink and IsAnimating; hold owns the icon and
    // releases it.
    auto* coach = static_cast<CCoachChanceIcon*>(CreateCoachChanceIcon());
    IconPtr hold(coach);
    // "None" never animates, even at the clock's start.
    coach->SkipBlink();
    // A chance costs 100 points, so 50 points are none, while the 250 set below give the 2 in the
    // chat line.
    host.points = 50;
    coach->SkipBlink();
    EXPECT_FALSE(coach->IsAnimating(timeGetTime()));
    host.points = 250;
    host.hour = 23;
    host.minute = 50;
    // Both calls fall in the same minute, so there is one card and one chat line.
    coach->Process();
    coach->Process();
    EXPECT_EQ(host.cards, std::vector<int>{10022});
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "coach 2");
    // The animation includes its last moment: it still runs 30,000 ms after the announcement and
    // has stopped one millisecond later.
    EXPECT_TRUE(coach->IsAnimating(timeGetTime() + 30000));
    EXPECT_FALSE(coach->IsAnimating(timeGetTime() + 30001));
    // Leaving the minute arms the announcement again, so coming back to 23:50 adds a second card.
    host.minute = 51;
    coach->Process();
    host.minute = 50;
    coach->Process();
    EXPECT_EQ(host.cards.size(), 2u);
}

TEST_F(StatusIcons, LegionCoachRequestsOnceAtMidnight) {
    g_objNetwork.Destroy();
    peer::GamePeer peer;
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    IconPtr icon(CreateFacCoachChanceIcon());
    // Two calls at 0:00 send one request, and 0:30 and 1:30 send none. The return to 0:00 sends
    // the next, which makes two.
    host.hour = 0;
    host.minute = 0;
    icon->Process();
    icon->Process();
    host.minute = 30;
    icon->Process();
    host.hour = 1;
    icon->Process();
    host.hour = 0;
    host.minute = 0;
    icon->Process();
    const auto recs = testsupport::SentRecords(peer);
    g_objNetwork.Destroy();
    ASSERT_EQ(recs.size(), 2u);
    for (const auto& r : recs) {
        EXPECT_EQ(r.type, _MSG_COACH);
        EXPECT_EQ(r.Get<std::uint8_t>(4), 2);
        EXPECT_EQ(r.Get<std::uint32_t>(8), 1000123u);
        EXPECT_EQ(r.Get<std::uint32_t>(12), 0u);
    }
}

TEST_F(StatusIcons, BoyFlowerLivesWhileAFlowerIsPending) {
    IconPtr boy(CreateBoyFlowerIcon());
    EXPECT_EQ(boy->GetType(), 1);
    EXPECT_TRUE(boy->IsExpired());
    host.pending = true;
    EXPECT_FALSE(boy->IsExpired());
    std::string tip;
    EXPECT_STREQ(boy->GetTip(tip), "boy flowers");
    boy->OnLButtonDown();
    // The girl flower asks for the ranking only for a girl.
    IconPtr girl(CreateGirlFlowerIcon());
    girl->OnLButtonDown();
    host.gender = 1;
    girl->OnLButtonDown();
    Pump();
    // The three clicks leave a single command, and only the girl icon's first click counts as a
    // ranking query.
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{1106, 0}}));
    EXPECT_EQ(host.rankQueries, 1);
}

TEST_F(StatusIcons, TitleTipDependsOnTheRankingPlaceAndLevel) {
    IconPtr title(CreateTitleContributeIcon());
    EXPECT_EQ(title->GetType(), 5);
    EXPECT_FALSE(title->IsExpired());
    // Places count from 0 and are shown from 1, so 49 reads as place 50. Places 50 to 59 are near
    // the ranking, and from 60 on the hero is unranked. Each case sits on an edge of one of these
    // ranges.
    const struct {
        int place;
        const char* part;
    } cases[] = {
        {0, "place 1;"}, {49, "place 50;"}, {50, "near;"}, {59, "near;"}, {60, "unranked;"}};
    host.nobility.u64Donation = 1234567;
    host.nobility.strRankTitle = "Duke";
    for (const auto& c : cases) {
        host.nobility.nPlace = c.place;
        std::string tip;
        title->GetTip(tip);
        // The donation is grouped by thousands, and the order is donation, place, title, the two
        // fixed lines and the line chosen by level.
        EXPECT_EQ(tip, std::string("[1,234,567]") + c.part + "title Duke;a;b;high") << c.place;
    }
    title->OnMouseHover();
    title->OnLButtonDown();
    Pump();
    EXPECT_EQ(host.nobilityQueries, 1);
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{1316, 0}}));
}

TEST(LevelShare, ExperienceOfALevelShare) {
    auto need = [](int nLevel) -> std::int64_t { return nLevel * 1000; };
    // Level 10 needs 10,000: half a level from 2,000 is 5,000.
    EXPECT_EQ(LevelShareExp(10, 2000, 0.5, need), 5000);
    // Exactly the rest of the level (f + S = 1).
    EXPECT_EQ(LevelShareExp(10, 2000, 0.8, need), 8000);
    // The rest of level 10 (8,000), all of 11 (11,000), 0.3 of 12 (3,600).
    EXPECT_EQ(LevelShareExp(10, 2000, 2.1, need), 8000 + 11000 + 3600);
    // A share of zero or less gives 0, never a negative amount.
    EXPECT_EQ(LevelShareExp(10, 2000, 0, need), 0);
    EXPECT_EQ(LevelShareExp(10, 2000, -1, need), 0);
}

TEST_F(StatusIcons, CoachExpHintClosesOnceAfterTheHintOpens) {
    // The clock is set before the icon is created, because the constructor stores the current time
    // as the start.
    plat::clock::Set(100000);
    host.guideMinutes = 120;
    host.share = 0.5;
    host.heroExp = 0;
    auto* icon = static_cast<CCoachExpGraspIcon*>(CreateCoachExpGraspIcon());
    IconPtr hold(icon);
    // Construction starts the share's twenty minutes.
    EXPECT_EQ(host.coachStart, 100000u);
    std::string tip;
    icon->GetTip(tip);
    // 20 minutes left + 120 / 6 - 19 = 21; level 80 needs 80,000.
    EXPECT_EQ(tip, "21 min 40000 exp");
    // Ten seconds of frames, then the commands they posted.
    const auto RunTenSeconds = [&] {
        // Twenty frames of 500 ms make the ten seconds.
        for (int i = 0; i < 20; ++i) {
            icon->Process();
            plat::clock::Advance(500);
        }
        Pump();
    };
    // Without an opening of the hint nothing closes it, however long.
    RunTenSeconds();
    EXPECT_TRUE(commands.empty());
    icon->SetOpen(1);
    RunTenSeconds();
    // Ten seconds of frames post the closing command a single time, so closing also disarms it.
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{1749, 1}}));
    // Opened without the flag: no closing.
    commands.clear();
    icon->SetOpen(0);
    RunTenSeconds();
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(icon->IsExpired());
    host.guideMinutes = 0;
    // IsExpired does more than answer: when it finds the guide minutes used up, it posts 1749 with
    // 0. The call before it, with minutes left, posts nothing.
    EXPECT_TRUE(icon->IsExpired());
    Pump();
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{1749, 0}}));
}

TEST(CoachMark, TwentyLevelsBelowTheHeroAreMarked) {
    // The limit is inclusive: a gap of exactly 20 levels is marked and a gap of 19 is not.
    EXPECT_TRUE(IsCoachMarkLevel(90, 70));
    EXPECT_FALSE(IsCoachMarkLevel(90, 71));
}

} // namespace
