// The team records on the test peer: requests the hero sends, the server's
// team events, the member list, the counters and the team's moves.
#include "role/HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTeamPos.h"
#include "role/MiniMap.h"

#include <cstring>
#include <string>

namespace handle_team_test {

namespace {

using namespace roletest;

// The passenger test also uses kMate + 1 as a third role, and the invitation test uses 1000901 to
// 1000904, so new ids must stay clear of those.
constexpr OBJID kMate = 1000100;
constexpr OBJID kOther = 1000200;

// Static builders lay out the payloads, Handled delivers one and waits until it has been
// processed, and the tests then look at three outlets: the hero's team state, the records sent
// back and the UI commands with the chat lines. Reading an outlet also empties it, so a bare call
// to Commands, ChatTexts or Sent discards what the setup produced, and the next check sees just
// the step under test.
class HandleTeam : public HeroPeerTest {
protected:
    // A string id with no text here reads back as "text <id>". The invitation test tells the
    // refusals apart by that, so giving 100097 a text, for example, would break its expected "text
    // 100097".
    HandleTeam() {
        g_objChatMsgList.Clear();
        GameDataSetQuery()->SetStr(250239, "team created");
        GameDataSetQuery()->SetStr(100107, "you left");
        GameDataSetQuery()->SetStr(100108, "%s left");
        GameDataSetQuery()->SetStr(251018, "friend %s");
        GameDataSetQuery()->SetStr(251019, "member %s");
        GameDataSetQuery()->SetStr(250218, "%s invites you");
        GameDataSetQuery()->SetStr(250217, "%s %s %u");
        GameDataSetQuery()->SetStr(100093, "already in a team");
    }
    ~HandleTeam() override { g_objChatMsgList.Clear(); }

    // The action stands at payload offset 0, the role id at 4 and two 16-bit values at 8 and 10.
    // In records the hero sends, the same fields are read 4 bytes higher, at 4 and 8, because
    // those still carry their header.
    static peer::Bytes Team(int nAction, std::uint32_t idRole, std::uint16_t v1 = 0,
                            std::uint16_t v2 = 0) {
        peer::Bytes p(12, 0);
        peer::Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(nAction));
        peer::Put<std::uint32_t>(p, 4, idRole);
        peer::Put<std::uint16_t>(p, 8, v1);
        peer::Put<std::uint16_t>(p, 10, v2);
        return p;
    }
    struct Member {
        const char* name;
        std::uint32_t id;
        std::uint16_t level;
    };
    // A member list whose count byte may claim more entries than it holds.
    static peer::Bytes Members(int nKind, std::initializer_list<Member> members,
                               int nClaimed = -1) {
        peer::Bytes p(4, 0);
        p[0] = static_cast<std::uint8_t>(nKind);
        // A negative nClaimed writes the true number of entries. Any other value is written as it
        // is, so 3 with two entries gives a record that promises more than it holds.
        p[1] = static_cast<std::uint8_t>(nClaimed < 0 ? members.size() : nClaimed);
        for (const Member& m : members) {
            peer::Bytes e(52, 0);
            // The name field is the first 32 bytes of the entry and its zero comes from the
            // cleared buffer. A name of exactly 32 characters therefore has no terminator, and a
            // longer one does not fit.
            std::memcpy(e.data(), m.name, std::strlen(m.name));
            peer::Put<std::uint32_t>(e, 32, m.id);
            // The maximum life comes before the current life, 900 and then 450. The two differ so
            // that a reader that swaps them is caught.
            peer::Put<std::uint16_t>(e, 40, 900);
            peer::Put<std::uint16_t>(e, 42, 450);
            peer::Put<std::uint16_t>(e, 44, 21);
            peer::Put<std::uint16_t>(e, 46, m.level);
            p.insert(p.end(), e.begin(), e.end());
        }
        return p;
    }
    // Ids start at offset 24 and take 4 bytes each, so the 44-byte payload has room for five,
    // which is also the size of a full team. The direction matters to a step; the cell and the
    // time matter to a jump.
    static peer::Bytes TeamPos(int nKind, int nDir, std::initializer_list<OBJID> ids, int x = 0,
                               int y = 0, std::uint32_t dwTime = 0) {
        peer::Bytes p(44, 0);
        p[0] = static_cast<std::uint8_t>(nKind);
        peer::Put<std::uint32_t>(p, 4, dwTime);
        peer::Put<std::int32_t>(p, 12, x);
        peer::Put<std::int32_t>(p, 16, y);
        p[20] = static_cast<std::uint8_t>(nDir);
        p[21] = static_cast<std::uint8_t>(ids.size());
        int i = 0;
        for (OBJID id : ids)
            peer::Put<std::uint32_t>(p, 24 + 4 * i++, id);
        return p;
    }
    // Sends the record and a marker after it (a destination numbered for
    // the call); the marker's arrival shows that the record was handled.
    bool Handled(std::uint16_t type, const peer::Bytes& payload) {
        // The number goes up on each call, so the destination left by an earlier marker cannot
        // satisfy the wait of this one. It starts at 1, which keeps it apart from a destination of
        // 0.
        const std::uint16_t mark = ++m_nMarks;
        if (!m_peer.SendRecord(type, payload))
            return false;
        // Records are handled in the order sent, so once the marker's x shows up the record before
        // it is done. As a side effect the hero's team destination is overwritten with (mark, 1),
        // so a test of the destination itself cannot go through here.
        return Receive(_MSG_TEAM, Team(TEAMACT_DESTINATION, kHeroId, mark, 1),
                       [&] { return g_objHero.GetTeamDestination().x == mark; });
    }
    static peer::Bytes Counters(std::int32_t a, std::int32_t b, std::int32_t c) {
        peer::Bytes p(12, 0);
        peer::Put<std::int32_t>(p, 0, a);
        peer::Put<std::int32_t>(p, 4, b);
        peer::Put<std::int32_t>(p, 8, c);
        return p;
    }
    // Returns the lines added since the last call, because the list is cleared after copying. A
    // second check in the same test therefore does not see the first one's lines again.
    static std::vector<std::string> ChatTexts() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
            out.push_back(g_objChatMsgList.GetLine(i)->text);
        g_objChatMsgList.Clear();
        return out;
    }
    // The hero leads a team with the mate.
    void LeadTeamWithMate() {
        // The first entry of a new list is the leader, so the hero has to stand first here. A
        // failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(Handled(_MSG_TEAMMEMBER, Members(TEAMMEMBER_NEW_LIST, {{"Hero", kHeroId, 10},
                                                                           {"Mate", kMate, 12}})));
        ASSERT_TRUE(g_objHero.IsTeamLeader());
        // The list itself may have posted commands and chat lines; they are dropped so that
        // callers count only their own.
        Commands();
        ChatTexts();
    }

    // The fixture is built anew for each test, so the numbering restarts at 1 there.
    std::uint16_t m_nMarks = 0;
};

TEST_F(HandleTeam, TheHerosRequestsCarryTheirActionsAndRefusalsSendNothing) {
    AddRole(kOther, 1, 4, 4, "Asker");
    ASSERT_TRUE(g_objHero.SetTeamApplicant(kOther));
    EXPECT_STREQ(g_objHero.GetTeamApplicantName(), "Asker");
    // A role that cannot be found is turned down without disturbing the applicant already stored,
    // as the next line confirms.
    EXPECT_FALSE(g_objHero.SetTeamApplicant(4242)) << "not in view";
    EXPECT_EQ(g_objHero.GetTeamApplicantId(), kOther);

    // Refusing the applicant sends 14, refusing the inviter 16.
    g_objHero.RefuseTeamApply();
    // Applicant and inviter share one stored id. Refusing the application does not clear it, so
    // this second refusal goes to kOther as well.
    g_objHero.RefuseTeamInvite();
    g_objHero.CreateTeam();
    auto sent = SentOf(_MSG_TEAM);
    ASSERT_EQ(sent.size(), 3u);
    const int actions[] = {TEAMACT_REFUSE_APPLY, TEAMACT_REFUSE_INVITE, TEAMACT_CREATE};
    const OBJID ids[] = {kOther, kOther, kHeroId};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // The 12 payload bytes and the 4-byte header make 16.
        EXPECT_EQ(sent[i].size, 16) << i;
        EXPECT_EQ(sent[i].Get<std::uint16_t>(4), actions[i]) << i;
        EXPECT_EQ(sent[i].Get<std::uint32_t>(8), ids[i]) << i;
    }

    // Without a team: leaving, accepting an applicant and the leader's list
    // request are refused on the hint line.
    g_objHero.LeaveTeam();
    g_objHero.AcceptTeamApply();
    g_objHero.SendLeaderRequest();
    // Kicking without a team is refused too and adds the fourth hint line counted below.
    g_objHero.KickTeamMember(kOther);
    EXPECT_TRUE(SentOf(_MSG_TEAM).empty());
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 4u);
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->channel, CHAT_CHANNEL_HINT_SECOND);
}

// Each step removes the obstacle that stopped the one before, so the text that comes back shows
// which check spoke first. Moving a step changes the state that the later ones rely on.
TEST_F(HandleTeam, InvitationsAndApplicationsPassTheirChecksInOrder) {
    auto lastText = [] {
        const SChatReport* p = g_objChatMsgList.GetLast();
        return p ? p->text : std::string();
    };
    // Gives the action of the first team record sent, or -1 if none was, together with the last
    // chat text. The chat is cleared first, so an empty text means that this call said nothing.
    auto invite = [&](OBJID id, bool bQuiet = false) {
        g_objChatMsgList.Clear();
        if (bQuiet)
            g_objHero.InviteToTeamQuiet(id);
        else
            g_objHero.InviteToTeam(id);
        const auto sent = SentOf(_MSG_TEAM);
        return std::make_pair(sent.empty() ? -1 : sent[0].Get<std::uint16_t>(4), lastText());
    };
    constexpr OBJID kNpc = 500123;
    CTestPlayer* pOther = AddRole(kOther, 1, 4, 4, "Asker");
    AddRole(kNpc, 1, 5, 5, "Npc");
    Sent();
    // No team: the hero cannot invite; the quiet form says nothing either.
    EXPECT_EQ(invite(kOther), std::make_pair(-1, std::string("text 100097")));
    EXPECT_EQ(invite(kOther, true), std::make_pair(-1, std::string()));
    // The hero leads a team of one.
    g_objHero.AddTeamMember(kHeroId);
    // Inviting oneself is dropped without a text, unlike the refusals that follow.
    EXPECT_EQ(invite(kHeroId), std::make_pair(-1, std::string()));
    EXPECT_EQ(invite(4242), std::make_pair(-1, std::string("text 251013"))); // not in view
    // This role is in view like kOther, so it passes the check before; it is its id, 500123, that
    // is turned down.
    EXPECT_EQ(invite(kNpc), std::make_pair(-1, std::string("text 251012")));
    pOther->SetStatus(0x400, 0);
    EXPECT_EQ(invite(kOther), std::make_pair(-1, std::string("text 251008")));
    pOther->SetStatus(0, 0);
    EXPECT_EQ(invite(kOther), std::make_pair(int{TEAMACT_INVITE}, std::string("text 251010")));
    // The quiet form sends the same invitation and leaves out only the confirming text.
    EXPECT_EQ(invite(kOther, true), std::make_pair(int{TEAMACT_INVITE}, std::string()));
    // A team of five is full before any cell is looked at.
    for (OBJID id : {1000901u, 1000902u, 1000903u, 1000904u})
        g_objHero.AddTeamMember(id);
    EXPECT_EQ(invite(kOther), std::make_pair(-1, std::string("text 251009")));
    // Quiet does not cover a full team: the refusal is shown here, whereas the missing team above
    // was passed over in silence.
    EXPECT_EQ(invite(kOther, true), std::make_pair(-1, std::string("text 251009")));
    // Only the leader invites.
    g_objHero.SetTeamLeader(1000901);
    // The team still has five members, yet the answer is 100098 and not 251009, so leadership is
    // checked before the size.
    EXPECT_EQ(invite(kOther), std::make_pair(-1, std::string("text 100098")));

    // Applying: the hero in a team is refused first.
    g_objChatMsgList.Clear();
    g_objHero.ApplyToJoinTeam(kOther);
    EXPECT_EQ(lastText(), "text 100094");
    g_objHero.ClearTeam();
    // A role in no team, then a leader with room, then a leader of five.
    g_objHero.ApplyToJoinTeam(kOther);
    EXPECT_EQ(lastText(), "text 251011");
    pOther->SetStatus(STATUS_TEAM_LEADER, 0);
    // This is the one application that goes through: kOther carries the leader status and its team
    // has not yet been set to five.
    g_objHero.ApplyToTeamLeader(kOther);
    pOther->SetTeamSize(5);
    g_objHero.ApplyToTeamLeader(kOther);
    EXPECT_EQ(lastText(), "text 251005");
    g_objHero.ApplyToTeamLeader(kNpc);
    EXPECT_EQ(lastText(), "text 251011");
    const auto sent = SentOf(_MSG_TEAM);
    // Five applications were tried since the last read of the sent records, and just the one to
    // the leader with room left the client.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), TEAMACT_APPLY);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kOther);
}

TEST_F(HandleTeam, ANewLeaderHeroAcceptsApplicationsAndSendsItsPlace) {
    ASSERT_TRUE(Handled(_MSG_TEAMMEMBER, Members(TEAMMEMBER_NEW_LIST,
                                                 {{"Lead", kOther, 10}, {"Hero", kHeroId, 9}})));
    EXPECT_FALSE(g_objHero.IsTeamLeader());
    // Switched off beforehand, so that finding it on afterwards shows that becoming leader turned
    // it on.
    g_objHero.SetTeamAutoAccept(false);
    Sent();
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_NEW_LEADER, kHeroId)));
    EXPECT_TRUE(g_objHero.IsTeamLeader());
    // The hero moves to the front and the former leader follows at index 1. Index 2 being empty
    // shows that the hero was moved, not added a second time.
    EXPECT_EQ(g_objHero.GetTeamMemberByIndex(1)->id, kOther);
    EXPECT_EQ(g_objHero.GetTeamMemberByIndex(2), nullptr);
    EXPECT_TRUE(g_objHero.IsTeamAutoAccept());
    EXPECT_EQ(SentOf(_MSG_TEAMPOS).size(), 1u);
}

TEST_F(HandleTeam, ACreatedTeamAsksForTheLeaderListAndAnAutoAcceptedApplicationIsAnswered) {
    // The server's confirmation, not the hero's own request, is what builds the team, with the
    // hero as its only member and leader.
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_CREATE, kHeroId)));
    ASSERT_EQ(g_objHero.GetTeamMemberAmount(), 1);
    EXPECT_TRUE(g_objHero.IsTeamLeader());
    EXPECT_STREQ(g_objHero.GetTeamMemberByIndex(0)->szName, "Hero");
    EXPECT_TRUE(g_objHero.IsTeamAutoAccept());
    auto sent = SentOf(_MSG_TEAM);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), TEAMACT_LEADER_REQUEST);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"team created"});
    auto cmds = Commands();
    for (int cmd : {1020, 1715, 1204, 1202})
        EXPECT_EQ(CountCommand(cmds, cmd), 1) << cmd;

    // Another player's team is only cached.
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_CREATE, kOther)));
    // The amount stays 1 because a team created under another role's id does not touch the hero's
    // own.
    EXPECT_EQ(g_objHero.GetTeamMemberAmount(), 1);

    // An application under auto-accept is accepted at once, nothing posted.
    AddRole(kOther, 1, 4, 4, "Asker");
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_APPLY, kOther)));
    sent = SentOf(_MSG_TEAM);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), TEAMACT_ACCEPT_APPLY);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kOther);
    EXPECT_EQ(CountCommand(Commands(), 1022), 0);

    // Without auto-accept the box is asked for instead.
    g_objHero.SetTeamAutoAccept(false);
    // The same record as before, with only the switch changed: now nothing is sent and command
    // 1022 is posted, leaving the answer to the player.
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_APPLY, kOther)));
    EXPECT_TRUE(SentOf(_MSG_TEAM).empty());
    EXPECT_EQ(CountCommand(Commands(), 1022), 1);
}

TEST_F(HandleTeam, InvitationsAreListedUnlessAutoJoinMayAnswerThem) {
    AddRole(kOther, 1, 4, 4, "Inviter");
    g_objHero.SetTeamAutoJoin(true);
    // Auto-join is on, but this status bit holds it back, so the invitation is listed. The
    // qualified call runs the CRole method itself, whatever a derived class may define.
    g_objHero.CRole::SetStatus(0x20000, 0);
    ASSERT_TRUE(Handled(_MSG_TEAMMEMBER, Members(TEAMMEMBER_INVITERS,
                                                 {{"Inviter", kOther, 30}, {"Two", 1000300, 31}})));
    EXPECT_TRUE(SentOf(_MSG_TEAM).empty());
    EXPECT_EQ(CountCommand(Commands(), 1021), 1);
    // The first entry of the list becomes the stored inviter, which is the one a later answer goes
    // to.
    EXPECT_EQ(g_objHero.GetTeamApplicantId(), kOther);
    // The professions' texts are not loaded: each shows as its id.
    EXPECT_STREQ(g_objHero.GetTeamInviteText(),
                 "Inviter invites you\nInviter text 160010 30\nTwo text 160010 31\n");

    // Auto-join without the status bit answers at once.
    g_objHero.CRole::SetStatus(0, 0);
    // The same inviter with the bit cleared: the hero accepts by itself and command 1021 is not
    // posted.
    ASSERT_TRUE(Handled(_MSG_TEAMMEMBER, Members(TEAMMEMBER_INVITERS, {{"Inviter", kOther, 30}})));
    auto sent = SentOf(_MSG_TEAM);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), TEAMACT_ACCEPT_INVITE);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kOther);
    EXPECT_EQ(CountCommand(Commands(), 1021), 0);
}

TEST_F(HandleTeam, AMemberListIsClampedToTheRecordAndNamesStayTerminated) {
    // Three entries claimed, two sent; the second name fills its field.
    const std::string longName(32, 'N');
    ASSERT_TRUE(Handled(
        _MSG_TEAMMEMBER,
        Members(TEAMMEMBER_NEW_LIST, {{"Lead", kMate, 40}, {longName.c_str(), kOther, 41}}, 3)));
    ASSERT_EQ(g_objHero.GetTeamMemberAmount(), 2);
    EXPECT_FALSE(g_objHero.IsTeamLeader());
    const CTeamMember* pSecond = g_objHero.GetTeamMemberByIndex(1);
    // The name was sent as 32 characters without a zero. One is given up for the terminator, so 31
    // remain and the id behind the field does not run into the name.
    EXPECT_EQ(std::string(pSecond->szName), std::string(31, 'N'));
    EXPECT_EQ(pSecond->dwLevel, 41u);
    EXPECT_EQ(pSecond->dwLife, 450u);
    EXPECT_EQ(pSecond->dwMaxLife, 900u);
    // The roles answer from the hero's own team now.
    EXPECT_EQ(PlayerWorld().GetTeamMemberAmount(), 2);
    EXPECT_EQ(PlayerWorld().GetTeamMemberId(0), kMate);

    // Counters add up; a new list clears them with the team.
    ASSERT_TRUE(Handled(_MSG_TEAMCOUNTERS, Counters(5, -3, 0)));
    // The counters start at 0, so one record leaves its own values, and -3 shows that they are
    // read as signed.
    EXPECT_EQ(g_objHero.GetTeamCounter(0), 5);
    EXPECT_EQ(g_objHero.GetTeamCounter(1), -3);
    g_objHero.ClearTeam();
    EXPECT_EQ(g_objHero.GetTeamCounter(0), 0);
}

TEST_F(HandleTeam, LeavingSendsTheJumpActionAndAMemberLeavingIsNamed) {
    LeadTeamWithMate();
    // The mate is put in view before it leaves, and its departure is named with the "%s left"
    // text.
    AddRole(kMate, 1, 3, 3, "Mate");
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_LEAVE, kMate)));
    EXPECT_EQ(g_objHero.GetTeamMemberAmount(), 1);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"Mate left"});
    auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 1203), 1);
    EXPECT_EQ(CountCommand(cmds, 1804), 1);

    // When the hero itself leaves, the whole team is dissolved on this side, the text has no name
    // in it and a jump action goes out to the server.
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_LEAVE, kHeroId)));
    EXPECT_EQ(g_objHero.GetTeamMemberAmount(), 0);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"you left"});
    auto sent = SentOf(_MSG_ACTION);
    ASSERT_EQ(sent.size(), 1u);
    // The struct's offset already includes the record header, so nothing is added to it. Four
    // bytes are read and the mask keeps the lower 16 bits, where the action stands.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(offsetof(SMsgAction, usAction)) & 0xFFFF,
              static_cast<std::uint32_t>(actionJump));
    EXPECT_EQ(CountCommand(Commands(), 1204), 1);
}

TEST_F(HandleTeam, NoticesNameOnlyMembersOfTheHerosTeam) {
    LeadTeamWithMate();
    // kOther is not in the team, so the notice is ignored without a text.
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_MEMBER_NOTICE, kOther)));
    EXPECT_TRUE(ChatTexts().empty());
    // Neither leader nor friend: the plain member text.
    g_objHero.SetTeamLeader(kMate);
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_MEMBER_NOTICE, kMate)));
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"member Mate"});
    // Friendship wins over membership: the same notice now uses the "friend %s" text.
    g_objHero.GetFriendList().AddFriend(kMate, "Mate");
    ASSERT_TRUE(Handled(_MSG_TEAM, Team(TEAMACT_MEMBER_NOTICE, kMate)));
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"friend Mate"});
    // The friend list belongs to the global hero and would otherwise carry the mate into later
    // tests.
    g_objHero.GetFriendList().Reset();
}

TEST_F(HandleTeam, AStepOfTheHerosTeamMovesEveryMemberAndABadDirectionIsDropped) {
    LeadTeamWithMate();
    CPlayer* pMate = AddRole(kMate, 1, 7, 7, "Mate");
    g_objHero.SetSyncPos(10, 10);
    // Direction 2 lowers x by one and leaves y, so the hero goes from (10, 10) to (9, 10).
    ASSERT_TRUE(Handled(_MSG_TEAMPOS, TeamPos(TEAMPOS_STEP, 2, {kHeroId, kMate})));
    EXPECT_EQ(g_objHero.GetSyncX(), 9);
    EXPECT_EQ(g_objHero.GetSyncY(), 10);
    // The mate stood at (7, 7) and still ends on (9, 10): members take the cell the hero reaches
    // instead of stepping from their own, which would have given (6, 7).
    EXPECT_EQ(pMate->GetSyncX(), 9);
    EXPECT_EQ(pMate->GetSyncY(), 10);

    ASSERT_TRUE(Handled(_MSG_TEAMPOS, TeamPos(TEAMPOS_STEP, 9, {kHeroId, kMate})));
    EXPECT_EQ(g_objHero.GetSyncX(), 9) << "direction 9 has no step";
    // No members: nothing moves.
    ASSERT_TRUE(Handled(_MSG_TEAMPOS, TeamPos(TEAMPOS_STEP, 2, {})));
    EXPECT_EQ(g_objHero.GetSyncX(), 9);
}

TEST_F(HandleTeam, MembersOutOfViewAreAbsentAndAResetEndsTheTeam) {
    LeadTeamWithMate();
    // The mate is on the member list but has no role in view, so it is marked absent, while the
    // hero counts as present.
    g_objHero.UpdateTeamPresence();
    EXPECT_EQ(g_objHero.GetTeamMember(kMate)->bPresent, 0);
    EXPECT_EQ(g_objHero.GetTeamMember(kHeroId)->bPresent, 1);
    AddRole(kMate, 1, 3, 3, "Mate");
    // Presence is worked out by this call, so it has to run again after the role appears.
    g_objHero.UpdateTeamPresence();
    EXPECT_EQ(g_objHero.GetTeamMember(kMate)->bPresent, 1);

    g_objHero.Reset();
    // The hero is given the test's id again after the reset, before the remaining checks.
    g_objHero.SetID(kHeroId);
    EXPECT_EQ(g_objHero.GetTeamMemberAmount(), 0);
    EXPECT_FALSE(g_objHero.HasTeamDestination());
    EXPECT_EQ(PlayerWorld().GetTeamMemberAmount(), 0);
}

// Whoever carries a member lets it down when the team changes: the hero's
// team (a member leaves, is kicked, the hero leaves, a new leader) and
// another player's team cached by the player set.
TEST_F(HandleTeam, ALeaderLetsItsPassengerDownWhenTheTeamChanges) {
    // The record names the role in id, while heroLeads and cached decide who carries whom. With
    // cached set, the hero still leads its own team and the carrying pair belongs to the other
    // one.
    struct Case {
        const char* name;
        int action;
        OBJID id;       // the record's role
        bool heroLeads; // else the mate leads the hero's team
        bool cached;    // another team: kOther leads kMate + 1
    };
    const Case cases[] = {
        {"a member leaves the hero", TEAMACT_LEAVE, kMate, true, false},
        {"a member is kicked", TEAMACT_KICK, kMate, true, false},
        {"the hero leaves the mate", TEAMACT_LEAVE, kHeroId, false, false},
        {"the hero becomes the leader", TEAMACT_NEW_LEADER, kHeroId, false, false},
        {"a member leaves another team", TEAMACT_LEAVE, kMate + 1, true, true},
        {"another team gets a new leader", TEAMACT_NEW_LEADER, kMate + 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hero and the player set outlive a case, so teams and roles are emptied first. The
        // new team has to be built after that, or it would be cleared again.
        g_objHero.ClearTeam();
        g_objPlayerSet.DelAllPlayer(0);
        g_objPlayerSet.ClearTeams();
        LeadTeamWithMate();
        CTestPlayer* pMate = AddRole(kMate, 1, 3, 3, "Mate");
        // By default the hero carries the mate; the branches below replace the pair when another
        // role leads.
        CPlayer* pCarrier = &g_objHero;
        CPlayer* pPassenger = pMate;
        if (c.cached) {
            CTestPlayer* pLeader = AddRole(kOther, 1, 5, 5, "Other");
            CTestPlayer* pMember = AddRole(kMate + 1, 1, 5, 6, "Member");
            // Enters kOther's team straight into the player set, since the hero belongs to a
            // different one.
            g_objPlayerSet.AddTeam(kOther);
            g_objPlayerSet.AddTeamMember(kMate + 1, kOther);
            pCarrier = pLeader;
            pPassenger = pMember;
        } else if (!c.heroLeads) {
            // The order of the roles is turned round: the mate leads and carries, and the hero is
            // the passenger.
            g_objHero.SetTeamLeader(kMate);
            pCarrier = pMate;
            pPassenger = &g_objHero;
        }
        pCarrier->CarryRole(pPassenger);
        // Makes sure that the passenger is really up, since otherwise the null check after the
        // record would pass without proving anything.
        ASSERT_EQ(pCarrier->GetCarriedRole(), pPassenger);
        ASSERT_TRUE(Handled(_MSG_TEAM, Team(c.action, c.id)));
        EXPECT_EQ(pCarrier->GetCarriedRole(), nullptr);
        // The link is held on both sides, so the passenger's state is checked as well as the
        // carrier's.
        EXPECT_FALSE(pPassenger->IsCarried());
        Commands();
        ChatTexts();
        Sent();
    }
    // Takes the cached teams out of the global player set so that they do not reach later tests.
    g_objPlayerSet.ClearTeams();
}

// A leader's jump (team position kind 1) waits in the leader's jump queue
// with the time the leader sent it; the members and the hero take the cell
// at once.
TEST_F(HandleTeam, ALeadersJumpIsQueuedWithItsTimeForTheMembersToFollow) {
    LeadTeamWithMate();
    g_objHero.SetTeamLeader(kMate);
    CTestPlayer* pMate = AddRole(kMate, 1, 3, 3, "Mate");
    // Kept to compare later: queuing a jump must not start a new command on the leader.
    const int nCommandBefore = pMate->GetCommand().iType;
    // The leader comes first in the id list, followed by the hero. Cell (5, 4) and time 70000 must
    // arrive unchanged in the queue entry.
    ASSERT_TRUE(Handled(_MSG_TEAMPOS, TeamPos(TEAMPOS_JUMP, 0, {kMate, kHeroId}, 5, 4, 70000)));
    EXPECT_EQ(g_objHero.GetSyncX(), 5);
    EXPECT_EQ(g_objHero.GetSyncY(), 4);
    ASSERT_EQ(pMate->m_vecJump.size(), 1u);
    EXPECT_EQ(pMate->m_vecJump[0].nX, 5);
    EXPECT_EQ(pMate->m_vecJump[0].nY, 4);
    EXPECT_EQ(pMate->m_vecJump[0].nParam, -1);
    // This field holds the time from the record as sent, 70000, not a difference worked out on
    // arrival.
    EXPECT_EQ(pMate->m_vecJump[0].nDelay, 70000);
    EXPECT_EQ(pMate->GetCommand().iType, nCommandBefore) << "not moved at once";
    // The next jump of the chain waits behind it.
    ASSERT_TRUE(Handled(_MSG_TEAMPOS, TeamPos(TEAMPOS_JUMP, 0, {kMate, kHeroId}, 6, 4, 70600)));
    // The first jump is still there although frames have run in between, and the new one is added
    // at the end, so the order of the chain is kept.
    ASSERT_EQ(pMate->m_vecJump.size(), 2u);
    EXPECT_EQ(pMate->m_vecJump[1].nDelay, 70600);

    // Another team's leader queues its jump only when the hero can see it.
    CTestPlayer* pOther = AddRole(kOther, 1, 4, 4, "Other");
    // This queue belongs to kOther alone: the time 900 is accepted although the mate's queue
    // already holds later ones.
    ASSERT_TRUE(Handled(_MSG_TEAMPOS, TeamPos(TEAMPOS_JUMP, 0, {kOther}, 6, 6, 900)));
    ASSERT_EQ(pOther->m_vecJump.size(), 1u);
    EXPECT_EQ(pOther->m_vecJump[0].nDelay, 900);
}

// The leader's destination (action 23) is the mini-map's travel target: the
// panel draws the way arrow toward it; the leader's (0, 0) takes it away.
TEST_F(HandleTeam, TheLeadersDestinationShowsOnTheMiniMapWithItsWayArrow) {
    constexpr unsigned kMapId = 1000;
    // The map's id must equal the one handed to Show below and the name its pictures are stored
    // under.
    QueryDefaultGamemap()->SetMapId(static_cast<int>(kMapId));
    IGameDataSet* data = GameDataSetQuery();
    data->SetAni(MINIMAP_ANI, std::to_string(kMapId), {{400, 200}, {800, 400}});
    data->SetAni(MINIMAP_ANI, "hero", {{10, 10}});
    data->SetAni(MINIMAP_CONTROL_ANI, "MapWay_Down", {{14, 14}});
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    g_objHero.SetPos(6, 1); // the panel's centre
    // Draws the panel once and counts the pictures whose recorded text begins with the name of the
    // downward arrow. The recorder is reset first, so earlier draws are not counted, and rfind
    // with position 0 matches only at the start.
    auto arrows = [&] {
        plat::gfx::Reset();
        miniMap.Show(kMapId, POINT{0, 0}, MINIMAP_MODE_WINDOW, 0, 170);
        int n = 0;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            n += c.text.rfind(std::string(MINIMAP_CONTROL_ANI) + ":MapWay_Down:", 0) == 0;
        return n;
    };
    // Sent through Receive, because the marker that Handled adds is itself a destination and would
    // replace (11, 7).
    ASSERT_TRUE(Receive(_MSG_TEAM, Team(TEAMACT_DESTINATION, kMate, 11, 7),
                        [&] { return g_objHero.GetTeamDestination().x == 11; }));
    EXPECT_TRUE(miniMap.HasTarget());
    EXPECT_EQ(arrows(), 1) << "below the window: the arrow at the hero";
    // The last x was 11, so waiting for 0 cannot succeed before this record has been handled.
    ASSERT_TRUE(Receive(_MSG_TEAM, Team(TEAMACT_DESTINATION, kMate, 0, 0),
                        [&] { return g_objHero.GetTeamDestination().x == 0; }));
    EXPECT_FALSE(miniMap.HasTarget());
    EXPECT_EQ(arrows(), 0);
    g_objHero.SetPos(2, 2);
    // Removes the pictures and also the texts from the constructor, so later tests start with an
    // empty data set.
    data->Clear();
}

} // namespace

} // namespace handle_team_test
