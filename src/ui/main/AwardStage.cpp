/*
 * Runs a small scene in which a double of the hero moves over a map of its own and collects gold.
 * Start enters the map and dresses the double, and until it succeeds AddGold, Process and Show do
 * nothing. Process then advances the map, recentres the view, turns input into commands and tests
 * for pickups. Mouse steering only sets press flags, which the next step merges with the keyboard
 * and clears. End drops the gold and stops the run, but the map and the double live as long as the
 * stage.
 */
#include "ui/main/AwardStage.h"

#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgAwardStage.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "window/KeyFilter.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

// The virtual key of each key the stage may press, by STAGEKEY_* index.
constexpr int kAwardStageKeys[STAGEKEY_AMOUNT] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 0x20};

// The pickups' effects: lying, and taken.
const char* AwardGoldEffect(int nKind, bool bTaken) {
    if (nKind == 1)
        return bTaken ? "LGoldDisappear" : "LGoldFloat";
    return bTaken ? "SGoldDisappear" : "SGoldFloat";
}

// Actions 100 to 103: standing and its idle variants, which a new move cuts.
bool IsAwardStandAction(int nAction) {
    return nAction >= 100 && nAction <= 103;
}

constexpr int AWARD_STAND_ACTION = 100;
constexpr int AWARD_FIRST_JUMP_ACTION = 130;
constexpr unsigned AWARD_JUMP_VARIANTS = 5;

} // namespace

// ---------------------------------------------------------------------------
// CProtagonist

bool CProtagonist::CanJump() const {
    // A jump counts from the moment it is ordered: one that is running, not yet done or still
    // queued blocks another.
    if (IsJumping())
        return false;
    const CCommand& cmd = GetCommand();
    if (cmd.iType == _COMMAND_JUMP && cmd.iStatus != COMMAND_STATUS_DONE)
        return false;
    for (const CCommand& queued : GetCommandQueue())
        if (queued.iType == _COMMAND_JUMP)
            return false;
    return true;
}

void CProtagonist::Drift(int nDir) {
    // An arrow held down calls this at each step. Returning early for the same direction keeps the
    // drift's starting point, and only a change of direction sets it anew.
    if (m_bDrifting && m_Info.nDir == nDir)
        return;
    m_bDrifting = true;
    m_Info.nDir = nDir;
    m_Info.posMoveFrom = m_Info.posWorld;
}

void CProtagonist::StopDrift() {
    // Both ends of the move are put at the present position, so no distance is left to cover.
    m_bDrifting = false;
    m_Info.posMoveFrom = m_Info.posWorld;
    m_Info.posMoveTo = m_Info.posWorld;
}

// Restarts the jump animation in mid-air by picking an action and setting its begin time and frame
// back. Once the counter reaches AWARD_STAGE_AIR_JUMPS the call does nothing.
void CProtagonist::AirJump() {
    if (m_nAirJumps >= AWARD_STAGE_AIR_JUMPS)
        return;
    m_Info.nAction =
        AWARD_FIRST_JUMP_ACTION + static_cast<int>(RandomBelow(AWARD_JUMP_VARIANTS, false));
    m_Info.dwActionBegin = timeGetTime();
    m_Info.nFrame = 0;
    ++m_nAirJumps;
    SelectActionVariant();
}

// ---------------------------------------------------------------------------
// CAwardStage

CAwardStage& CAwardStage::GetInstance() {
    static CAwardStage s_stage;
    return s_stage;
}

CAwardStage::CAwardStage() {
    // The map comes first because the protagonist's constructor takes it.
    m_pStageMap = CreateNewGamemap();
    ASSERT(m_pStageMap);
    m_pProtagonist = new CProtagonist(m_pStageMap);
    ASSERT(m_pProtagonist);
}

// The order matters: the protagonist leaves the map before it is deleted, and the gold effects are
// released while the map still exists. Each try block keeps a std::exception from leaving the
// destructor, which would end the program, and lets the map be released even if the delete throws.
CAwardStage::~CAwardStage() {
    if (m_pProtagonist != nullptr)
        m_pProtagonist->RemoveFromMap();
    End();
    try {
        delete m_pProtagonist;
    } catch (const std::exception&) {
    }
    m_pProtagonist = nullptr;
    try {
        if (m_pStageMap != nullptr)
            m_pStageMap->Release();
    } catch (const std::exception&) {
    }
    m_pStageMap = nullptr;
}

bool CAwardStage::Start(int idMap, int x, int y) {
    // Any earlier run is ended before the checks, so a failed Start leaves the stage stopped
    // rather than running the old scene.
    End();
    if (!IsMade()) {
        LogMsg("reward stage not started: its %s could not be made",
               m_pStageMap == nullptr ? "map" : "protagonist");
        return false;
    }
    if (!m_pStageMap->Create(idMap)) {
        LogMsg("reward stage not started: map %d could not be entered", idMap);
        return false;
    }
    m_pStageMap->SetMapId(idMap);
    m_pProtagonist->AddToMap(m_pStageMap);

    CProtagonist& role = *m_pProtagonist;
    role.SetRoleKind(AWARD_STAGE_ROLE_KIND);
    role.m_Info.id = AWARD_STAGE_ROLE_ID;

    // The hero's looks and ranks are taken over once per run, and Process does not refresh them.
    const SRoleInfo& hero = g_objHero.m_Info;
    role.SetName(hero.szName);
    role.Create(hero.nLook, 1);
    role.SetLook(hero.nLook);
    role.SetFace(g_objHero.GetFace());
    role.SetSex(g_objHero.GetSex());
    role.SetHair(hero.usHair);
    role.SetHeadLook(hero.usHead);
    role.SetRWeapon(hero.nRWeapon);
    role.SetArmor(hero.nArmor);
    role.SetDress(hero.nDress);
    role.SetMount(g_objHero.GetMount());
    role.SetStatus(g_objHero.GetStatus(0));
    role.SetStatus2(g_objHero.GetStatus(1));
    role.SetSyndicateId(g_objHero.GetSyndicateId());
    role.SetSyndicateRank(g_objHero.GetSyndicateRank());
    role.SetFamilyId(g_objHero.GetFamilyId());
    role.SetFamilyRank(g_objHero.GetFamilyRank());
    role.SetNobilityRank(g_objHero.GetNobilityRank());

    role.SetPos(x, y);
    // Sets the view now, so that a Show before the first Process is already centred on the
    // protagonist.
    UpdateView();
    m_bRunning = true;
    return true;
}

// The vector holds plain pointers, so each effect is released before the entries are cleared.
// Calling this again without a new run is harmless, as the list is then empty.
void CAwardStage::End() {
    for (SAwardGold& gold : m_vecGold)
        if (gold.pEffect != nullptr)
            gold.pEffect->Release();
    m_vecGold.clear();
    // A press the mouse made after the last step is no key of the next run.
    std::fill(std::begin(m_bPressed), std::end(m_bPressed), false);
    m_bRunning = false;
}

void CAwardStage::AddGold(int x, int y, int nKind) {
    if (!m_bRunning || (nKind != 0 && nKind != 1))
        return;
    // A cell holds one gold at most. A second one for the same cell is dropped, whatever its kind.
    for (const SAwardGold& gold : m_vecGold)
        if (gold.x == x && gold.y == y)
            return;
    POINT world{0, 0};
    m_pStageMap->CellToWorld(x, y, &world.x, &world.y);
    IMapEffect* pEffect = m_pStageMap->AddEffect(&world, AwardGoldEffect(nKind, false), 0, -1);
    // The gold is stored even when no effect came back, so it can still be picked up. This is why
    // the effect pointer is tested before each Release.
    m_vecGold.push_back(SAwardGold{nKind, x, y, pEffect});
}

// The map moves first, so the view, the keys and the pickup test all work with the position
// reached in this step.
void CAwardStage::Process() {
    if (!m_bRunning)
        return;
    // The map runs its objects: the protagonist's command and movement.
    m_pStageMap->Process();
    UpdateView();
    ProcessKeys();
    CheckPickups();
}

void CAwardStage::Show() {
    if (m_bRunning)
        m_pStageMap->Show();
}

// The flag stays set until the next ProcessKeys, so several presses of one key between two steps
// count as one.
void CAwardStage::PressKey(int nIndex) {
    if (nIndex >= 0 && nIndex < STAGEKEY_AMOUNT)
        m_bPressed[nIndex] = true;
}

POINT CAwardStage::GetProtagonistScreenPos() const {
    POINT screen{0, 0};
    if (!IsMade())
        return screen;
    POINT world{0, 0};
    m_pProtagonist->GetWorldPos(&world);
    m_pStageMap->WorldToScreen(world.x, world.y, &screen.x, &screen.y);
    return screen;
}

void CAwardStage::SteerByMouse(POINT cursor, bool bRightHeld) {
    const POINT self = GetProtagonistScreenPos();
    const int dx = cursor.x - self.x;
    const int dy = cursor.y - self.y;
    // Far more across than up or down (or level): across only; far more up
    // or down than across: up or down only; between: both.
    const int q = dy == 0 ? 0 : std::abs(dx / dy);
    // The division drops the fraction. An offset of 100 across and 30 down gives q = 3 and presses
    // right and down, 100 and 25 gives 4 and presses right only, and 20 and 30 gives 0 and presses
    // down only.
    const bool bAcross = dy == 0 || q >= 1;
    const bool bUpDown = dy != 0 && q <= 3;
    // A cursor exactly on the protagonist has dy == 0 and so counts as across; the dx test keeps
    // it from pressing a key.
    if (bAcross && dx != 0)
        PressKey(dx < 0 ? STAGEKEY_LEFT : STAGEKEY_RIGHT);
    if (bUpDown)
        PressKey(dy < 0 ? STAGEKEY_UP : STAGEKEY_DOWN);
    if (bRightHeld)
        PressKey(STAGEKEY_SPACE);
}

void CAwardStage::UpdateView() {
    POINT world{0, 0};
    m_pProtagonist->GetWorldPos(&world);
    // Subtracting the fixed offset keeps the protagonist at the same point of the view while the
    // map scrolls beneath.
    const POINT origin{world.x - AWARD_STAGE_VIEW_X, world.y - AWARD_STAGE_VIEW_Y};
    m_pStageMap->SetViewOrigin(&origin, 0, 1);
}

void CAwardStage::ProcessKeys() {
    unsigned char keys[256] = {};
    GetKeyboardState(keys);
    for (int i = 0; i < STAGEKEY_AMOUNT; ++i) {
        if (m_bPressed[i])
            keys[kAwardStageKeys[i]] |= VK_HELD;
        // Cleared before the foreground test, so presses made while the window is in the
        // background are not acted on later.
        m_bPressed[i] = false;
    }
    if (!IsForeground())
        return;
    auto held = [&keys](int nIndex) { return (keys[kAwardStageKeys[nIndex]] & VK_HELD) != 0; };

    // Each arrow is one diagonal of the map's cells; two neighbouring arrows
    // add up along one axis, opposite ones cancel.
    int dx = 0;
    int dy = 0;
    if (held(STAGEKEY_UP))
        dx -= 1, dy -= 1;
    if (held(STAGEKEY_DOWN))
        dx += 1, dy += 1;
    if (held(STAGEKEY_LEFT))
        dx -= 1, dy += 1;
    if (held(STAGEKEY_RIGHT))
        dx += 1, dy -= 1;
    // Up with right adds up to (0, -2), up with left to (-2, 0). Up with down gives (0, 0), which
    // counts as no direction.
    const bool bDirection = dx != 0 || dy != 0;

    // One act per press of space: holding it does not repeat.
    const bool bSpace = held(STAGEKEY_SPACE);
    const bool bAct = bSpace && !m_bSpaceLatch;
    if (!bSpace)
        m_bSpaceLatch = false;

    CProtagonist& role = *m_pProtagonist;
    POINT cell{0, 0};
    role.GetCellPos(&cell);
    POINT target{cell.x + dx, cell.y + dy};

    if (bAct) {
        // The press is spent even if neither branch acts, for example while a jump is ordered but
        // not begun. Arrows are not looked at in this step and take effect again from the next
        // one.
        m_bSpaceLatch = true;
        if (role.IsJumping()) {
            // Ends the drift at the present position, so an arrow still held starts a new one from
            // here.
            role.StopDrift();
            role.AirJump();
        } else if (role.CanJump()) {
            if (IsAwardStandAction(role.m_Info.nAction))
                role.Stop();
            CCommand cmd;
            cmd.iType = _COMMAND_JUMP;
            // The jump aims at the protagonist's own cell, so it goes straight up. Movement across
            // comes from Drift while in the air.
            cmd.posCell = cell;
            cmd.nAction = -1;
            // The stage steers the protagonist directly: the order replaces
            // the one running rather than queueing behind it.
            role.CRole::SetCommand(&cmd);
        }
        return;
    }
    if (role.IsJumping()) {
        if (bDirection)
            role.Drift(role.GetDirTo(&target));
        else
            role.StopDrift();
        // Leaving here keeps the stand and run orders below from replacing the jump.
        return;
    }
    CCommand cmd;
    // A target cell with any mask bit set is blocked and gives a stand order, just as when no
    // arrow is held.
    if (!bDirection || m_pStageMap->GetCellMask(target.x, target.y) != 0) {
        cmd.iType = _COMMAND_STAND;
    } else {
        if (IsAwardStandAction(role.m_Info.nAction))
            role.Stop();
        cmd.iType = _COMMAND_RUNSTEP;
        cmd.nDir = role.GetDirTo(&target);
    }
    // On the ground an order is given at each step, so releasing the arrows replaces the run with
    // a stand.
    role.CRole::SetCommand(&cmd);
    // A blocked step still turns the protagonist.
    if (role.m_Info.nAction == AWARD_STAND_ACTION && bDirection)
        role.SetDir(role.GetDirTo(&target));
}

void CAwardStage::CheckPickups() {
    if (m_pProtagonist->IsJumping())
        return;
    POINT cell{0, 0};
    m_pProtagonist->GetCellPos(&cell);
    for (auto it = m_vecGold.begin(); it != m_vecGold.end(); ++it) {
        // The reach is one cell in each direction, diagonals included. From (10, 10) gold at (11,
        // 9) is taken, gold at (12, 10) is not.
        if (std::abs(cell.x - it->x) > 1 || std::abs(cell.y - it->y) > 1)
            continue;
        if (it->pEffect != nullptr)
            it->pEffect->Release();
        POINT world{0, 0};
        m_pStageMap->CellToWorld(it->x, it->y, &world.x, &world.y);
        m_pStageMap->AddEffect(&world, AwardGoldEffect(it->nKind, true), 1, -1);
        CMsgAwardStage msg;
        if (msg.Create(g_objHero.GetID(), AWARDSTAGE_PICKUP, it->x, it->y))
            msg.Send();
        // The entry goes last because the message and the effect read it. Erasing invalidates the
        // iterator, so the loop ends here and further gold within reach waits for later steps.
        m_vecGold.erase(it);
        return;
    }
}
