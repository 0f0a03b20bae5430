/*
 * Stands in for the player world while a test runs, so that player code asking PlayerWorld() gets
 * answers the test has written into plain fields. The fixture clears the shared role data, game
 * data, battle, PK mode and hero id, then puts its fake world in place of the current one and
 * restores the earlier one at the end. Queries about names, friends and teams read the fields,
 * while most calls on the player set and the auto-run pass on to a CPlayerSetWorld held inside the
 * fake.
 */
#pragma once
// A world around the player roles that the tests set up field by field: the
// hero, its team, friends and grazing Phantlings, the player set's focus and
// roles, and the frame's text queue. The fixture installs it for one test.
#include "RoleTestSupport.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "role/Hero.h"
#include "role/PkMode.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "role/StringInfoView.h"
#include "roledata/RoleData.h"
#include "world/GamePlayerSet.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace roletest {

// Opens the player's inner fields.
class CTestPlayer : public CPlayer {
public:
    using CPlayer::m_bJumpChained;
    using CPlayer::m_bJumpPending;
    using CPlayer::m_bShown;
    using CPlayer::m_dwFollowCheck;
    using CPlayer::m_nJumpAmount;
    using CPlayer::m_pEffect;
    using CPlayer::m_pInfoEffect;
    using CPlayer::m_posJumpPending;
    using CPlayer::m_vecJump;

    // A run step that the tests can make play a run action.
    int runAction = 0;

protected:
    BOOL ProcessRunStep() override {
        // While runAction is nonzero the base step is skipped altogether: the action is written to
        // m_Info and 0 is returned. Zero leaves the normal run step in force.
        if (runAction != 0) {
            m_Info.nAction = runAction;
            return 0;
        }
        return CPlayer::ProcessRunStep();
    }
};

class CFakeWorld : public IPlayerWorld {
public:
    CPlayer* GetHero() override { return hero; }
    bool IsShowAllNames() override { return showAllNames; }
    int GetTeamMemberAmount() override { return static_cast<int>(team.size()); }
    OBJID GetTeamMemberId(int n) override {
        // An index outside the list gives id 0 instead of reading past the vector.
        return n >= 0 && n < static_cast<int>(team.size()) ? team[static_cast<std::size_t>(n)] : 0;
    }
    bool IsTeamMember(OBJID id) override {
        for (OBJID m : team)
            if (m == id)
                return true;
        return false;
    }
    bool IsFriend(OBJID id) override { return friends.count(id) != 0; }
    const char* GetOriginName(std::uint16_t us) override {
        auto it = origins.find(us);
        return it == origins.end() ? nullptr : it->second.c_str();
    }
    bool IsGrazingRole(OBJID id) override { return grazing.count(id) != 0; }
    void OnSpecialRegionLeft() override { ++regionLeft; }
    // Mode 0 gives focus; every other mode gives focus1.
    CPlayer* GetFocusRole(int nMode) override { return nMode == 0 ? focus : focus1; }
    CPlayer* FindPlayer(OBJID id, bool bHero) override {
        // The hero answers only when the caller asks for it with bHero. After that come the test's
        // own players, with null entries skipped, and last the inner set, which is passed false so
        // that it is not asked to include the hero.
        if (bHero && hero && hero->GetID() == id)
            return hero;
        for (CPlayer* p : players)
            if (p && p->GetID() == id)
                return p;
        return below.FindPlayer(id, false);
    }
    // The player set itself, the auto-run and the map items are the real
    // world's, as in the program.
    int GetPlayerAmount() override { return below.GetPlayerAmount(); }
    CPlayer* GetPlayerByIndex(int n) override { return below.GetPlayerByIndex(n); }
    CPlayer* GetPlayerByName(const char* psz) override { return below.GetPlayerByName(psz); }
    CPlayer* GetPlayerAtCell(int x, int y, int nKind) override {
        return below.GetPlayerAtCell(x, y, nKind);
    }
    // Adds to the inner set, not to the players list. A role placed only in players is therefore
    // found by id, but this class does not count it or give it by index.
    bool AddPlayer(CPlayer* p) override { return below.AddPlayer(p); }
    bool DelPlayer(OBJID id) override { return below.DelPlayer(id); }
    void DelAllPlayers() override { below.DelAllPlayers(); }
    void DelOutOfRangePlayers(int x, int y) override { below.DelOutOfRangePlayers(x, y); }
    void RebuildTeamChain(OBJID id) override { below.RebuildTeamChain(id); }
    void DelOutOfRangeItems() override { below.DelOutOfRangeItems(); }
    // Answered from the mapItems cells alone, so DelOutOfRangeItems, which goes to the inner
    // world, does not change the result.
    bool IsMapItemAt(int x, int y) override { return mapItems.count({x, y}) != 0; }
    void StopAutoRun() override { below.StopAutoRun(); }
    void FailAutoRun() override { below.FailAutoRun(); }
    void SetAutoRunSearchMode(int n) override { below.SetAutoRunSearchMode(n); }
    CAutoRun* GetAutoRun() override { return below.GetAutoRun(); }
    CStringInfoViewSet* GetFrameTexts() override { return &texts; }
    const char* GetSyndicateName(OBJID idSyn) override {
        auto it = legions.find(idSyn);
        // An unknown id gives an empty string, whereas GetOriginName gives null for an unknown
        // key.
        return it == legions.end() ? "" : it->second.c_str();
    }
    // The flag can only force a yes; with it false the inner world decides. StopAutoRun does not
    // clear the flag.
    bool IsAutoRunning() override { return autoRunning || below.IsAutoRunning(); }
    // Cached teams: the leader first, then the members.
    OBJID GetTeamLeaderId(OBJID id) override {
        const std::vector<OBJID>* t = CachedTeamOf(id);
        // front() needs no check for an empty team, since CachedTeamOf returns only a team that
        // contains the id.
        return t ? t->front() : 0;
    }
    OBJID GetPrevTeamMemberId(OBJID id) override {
        const std::vector<OBJID>* t = CachedTeamOf(id);
        // Starts at 1 because the leader has nobody before it. With a team of 7, 8, 9, id 9 gives
        // 8, id 8 gives 7, and id 7 gives 0, as does an id in no team.
        for (std::size_t i = 1; t && i < t->size(); ++i)
            if ((*t)[i] == id)
                return (*t)[i - 1];
        return 0;
    }
    OBJID GetCachedTeamMember(OBJID id, int n) override {
        const std::vector<OBJID>* t = CachedTeamOf(id);
        return t && n >= 0 && n < static_cast<int>(t->size()) ? (*t)[static_cast<std::size_t>(n)]
                                                              : 0;
    }
    // Returns the first team that holds the id, or null. The pointer leads into cachedTeams, so it
    // must not be kept across a change to that list.
    const std::vector<OBJID>* CachedTeamOf(OBJID id) const {
        for (const auto& t : cachedTeams)
            for (OBJID m : t)
                if (m == id)
                    return &t;
        return nullptr;
    }

    CPlayer* hero = nullptr;
    CPlayer* focus = nullptr;
    CPlayer* focus1 = nullptr;
    bool showAllNames = false;
    // Separate from cachedTeams: a test that needs both views of a team has to fill both.
    std::vector<OBJID> team;
    std::set<OBJID> friends;
    std::set<std::pair<int, int>> mapItems;
    std::set<OBJID> grazing;
    std::map<std::uint16_t, std::string> origins;
    std::map<OBJID, std::string> legions;
    std::vector<CPlayer*> players;
    int regionLeft = 0;
    bool autoRunning = false;
    std::vector<std::vector<OBJID>> cachedTeams;
    CStringInfoViewSet texts;
    CPlayerSetWorld below;
};

// One queued head text.
struct QueuedText {
    std::string text;
    int x = 0;
    int y = 0;
    DWORD colour = 0;
};

class PlayerWorldTest : public RoleTest {
protected:
    PlayerWorldTest() {
        RoleDataDestroy();
        GameDataSetQuery()->Clear();
        QueryDefaultBattle()->SetActive(false);
        g_nPkMode = 0;
        g_objHero.SetID(0);
        SetPlayerWorld(&m_world);
    }
    ~PlayerWorldTest() override {
        // Runs before m_world is destroyed, so the global world never points at a dead fake.
        SetPlayerWorld(m_pWorldBefore);
        g_nPkMode = 0;
        RoleDataDestroy();
        GameDataSetQuery()->Clear();
    }

    // A role with a view and effect sets on cell (2, 2).
    static void Place(CPlayer& role, OBJID id, int nKind = 11) {
        // A failed assertion leaves only this helper, not the calling test, which goes on with a
        // role that was not set up.
        ASSERT_TRUE(role.CreateAt(1001, 1, id, nullptr));
        role.SetPos(2, 2);
        role.SetRoleKind(nKind);
        role.m_Info.nScale = 100;
        role.m_Info.nAction = 100;
    }

    std::vector<QueuedText> Texts() const {
        std::vector<QueuedText> out;
        for (int i = 0; i < m_world.texts.GetAmount(); ++i) {
            const CStringInfoView* v = m_world.texts.GetView(i);
            // Filled by position, so the order here must match the fields of QueuedText.
            out.push_back({v->GetText(), v->GetX(), v->GetY(), v->GetColor()});
        }
        return out;
    }

    // Initialised before the constructor body runs, and so still picks up the world that was set
    // before m_world is installed.
    IPlayerWorld* m_pWorldBefore = &PlayerWorld();
    CFakeWorld m_world;
};

} // namespace roletest
