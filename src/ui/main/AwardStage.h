#pragma once
// The reward stage: a small walking game the server starts for the hero's
// team. While it runs the world is neither processed nor drawn; the stage
// shows a map of its own on which the protagonist, dressed as the hero,
// walks and jumps under the player's arrows, space and mouse, and picks up
// the gold lying along a path. Every pickup is told to the server.
//
// The stage is one process-wide object (GetInstance) that owns its map and
// its protagonist from first use to program exit. The main dialog asks
// IsRunning each frame and hands its frame, mouse and keys to the stage
// while it runs.
#include "gamemap/GamemapTypes.h"
#include "role/Player.h"

#include <functional>
#include <vector>

class IGamemap;
class IMapEffect;

// The map the stage is played on, and the cell the protagonist starts on.
constexpr int AWARD_STAGE_MAP = 2250;
constexpr int AWARD_STAGE_START_X = 22;
constexpr int AWARD_STAGE_START_Y = 98;
// The protagonist's identity on the stage map.
constexpr OBJID AWARD_STAGE_ROLE_ID = 10000;
constexpr int AWARD_STAGE_ROLE_KIND = 11;
// The screen point the view keeps the protagonist at.
constexpr int AWARD_STAGE_VIEW_X = 512;
constexpr int AWARD_STAGE_VIEW_Y = 527;
// Jumps started in mid-air, over the whole run of the program.
constexpr int AWARD_STAGE_AIR_JUMPS = 5;

// The keys that may be pressed on the player's behalf, by index.
enum : int {
    STAGEKEY_UP = 0,
    STAGEKEY_DOWN = 1,
    STAGEKEY_LEFT = 2,
    STAGEKEY_RIGHT = 3,
    STAGEKEY_SPACE = 4,
    STAGEKEY_AMOUNT = 5,
};

// One pickup lying on the stage: 0 small gold, 1 large gold. The floating
// effect belongs to the pickup while it lies.
struct SAwardGold {
    int nKind = 0;
    int x = 0;
    int y = 0;
    IMapEffect* pEffect = nullptr;
};

// The role the player walks on the stage: a player role whose map is the
// stage's, with a drift through the air while jumping and a few jumps
// started in mid-air.
class CProtagonist : public CPlayer {
public:
    explicit CProtagonist(IGamemap* pStageMap) : m_pStageMap(pStageMap) {}
    ~CProtagonist() override = default;

    // Every map call of the role (cells, screen points, registration) goes
    // to the stage map instead of the world's.
    IGamemap* GetGameMap() override { return m_pStageMap; }

    // Not while jumping, nor while a jump waits to run.
    bool CanJump() const;
    // Steers the jump in a role direction from the current point.
    void Drift(int nDir);
    void StopDrift();
    // A jump started in mid-air; nothing once AWARD_STAGE_AIR_JUMPS were made.
    void AirJump();

    bool IsDrifting() const { return m_bDrifting; }
    int GetAirJumps() const { return m_nAirJumps; }

private:
    IGamemap* m_pStageMap = nullptr;
    bool m_bDrifting = false;
    int m_nAirJumps = 0;
};

class CAwardStage {
public:
    static CAwardStage& GetInstance();

    // Makes the stage's map and protagonist; a failure is logged and leaves
    // the stage unable to start.
    CAwardStage();
    ~CAwardStage();
    CAwardStage(const CAwardStage&) = delete;
    CAwardStage& operator=(const CAwardStage&) = delete;

    // Ends any run, enters the map, dresses the protagonist as the hero and
    // puts it on the cell. False, with one log line, when the map or the
    // protagonist could not be made or the map could not be entered: the
    // stage then stays idle.
    bool Start(int idMap, int x, int y);
    // The pickups go and the stage stops running; the protagonist stays on
    // its map and no window changes.
    void End();
    // A pickup on a cell; ignored while idle, for a kind other than 0 or 1
    // and on a cell that already has one.
    void AddGold(int x, int y, int nKind);
    // The stage's frame: its map and the protagonist, the view on the
    // protagonist, the keys, the pickups.
    void Process();
    void Show();
    // Presses a key (STAGEKEY_*) for the next frame; other indexes are
    // ignored.
    void PressKey(int nIndex);
    POINT GetProtagonistScreenPos() const;
    // The main dialog's steering while a mouse button is held: the keys
    // towards the cursor (a client point of the main window), and space too
    // while the right button is held.
    void SteerByMouse(POINT cursor, bool bRightHeld);

    bool IsRunning() const { return m_bRunning; }
    bool IsMade() const { return m_pStageMap != nullptr && m_pProtagonist != nullptr; }
    IGamemap* GetStageMap() const { return m_pStageMap; }
    CProtagonist* GetProtagonist() const { return m_pProtagonist; }
    const std::vector<SAwardGold>& GetGold() const { return m_vecGold; }

    // Whether the program's window is the one the player works in: keys
    // count only then. The shell installs it; without it keys always count.
    void SetForegroundTest(std::function<bool()> fn) { m_fnForeground = std::move(fn); }

private:
    void UpdateView();
    void ProcessKeys();
    void CheckPickups();
    bool IsForeground() const { return !m_fnForeground || m_fnForeground(); }

    IGamemap* m_pStageMap = nullptr;
    CProtagonist* m_pProtagonist = nullptr;
    bool m_bRunning = false;
    std::vector<SAwardGold> m_vecGold;
    bool m_bPressed[STAGEKEY_AMOUNT] = {};
    bool m_bSpaceLatch = false;
    std::function<bool()> m_fnForeground;
};
