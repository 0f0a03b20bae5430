#pragma once
// The info record inside every role, the direction tables and the id ranges
// that all role code shares.
#include "foundation/ScrambledInt.h"
#include "gamemap/IGamemap.h"
#include "role/Command.h"

#include <cstdint>
#include <memory>

// Role directions 0 to 7; direction 0 points to increasing y. A role direction
// is the game map's direction plus 1, modulo 8.
inline constexpr int ROLE_DIR_DX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
inline constexpr int ROLE_DIR_DY[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// Any int as a direction 0 to 7: taken modulo 8, a negative value wrapping
// round (-1 is 7, 9 is 1).
constexpr int WrapDir(int nDir) {
    return ((nDir % 8) + 8) % 8;
}
constexpr int DirDx(int nDir) {
    return ROLE_DIR_DX[WrapDir(nDir)];
}
constexpr int DirDy(int nDir) {
    return ROLE_DIR_DY[WrapDir(nDir)];
}

// Role ids: 1 to 999999 NPCs and monsters (kinds by range below), 1000000 to
// 3999999999 players, and two fixed ids above them.
constexpr OBJID PLAYER_ID_FIRST = 1000000;
constexpr OBJID PLAYER_ID_LAST = 3999999999u;
constexpr OBJID ID_PLACEMENT_PREVIEW = 4000000001u; // the hero's placement preview
constexpr OBJID ID_COMPANION = 4000000002u;         // companions and attendants

constexpr bool IsPlayerId(OBJID id) {
    return id >= PLAYER_ID_FIRST;
}

// The kind of role an id belongs to: 400001-499999 gives 1, 500001-599999 2,
// 1-99999 3, 100001-199999 4, 700001-799999 5, 1000000 and above 6, anything
// else 0.
int GetRoleKindById(OBJID id);

// The role's cell as one step read it. Every read of the cell deciphers two
// scrambled values, so a step that needs the cell several times reads it once
// into one of these (on its stack: an object never keeps the cell in the
// clear) and hands it to what it calls; SRoleInfo::Cell reads the cell again
// when it was stored since.
struct SCellRead {
    POINT cell{0, 0};
    unsigned stores = 0; // the cell's store count at the read
};

struct SRoleInfo {
    SRoleInfo();
    ~SRoleInfo();
    SRoleInfo(const SRoleInfo&) = delete;
    SRoleInfo& operator=(const SRoleInfo&) = delete;

    // Back to the constructed values, except that nMountOverride, idOwner and
    // dwLastCommand keep theirs. The path object is made by the first reset
    // and kept afterwards (emptied).
    void Reset();

    // The cell position lives only in the scrambled cells.
    int GetCellX() const { return nCellX.Get(); }
    int GetCellY() const { return nCellY.Get(); }
    void SetCell(int x, int y) {
        nCellX.Set(x);
        nCellY.Set(y);
        ++nCellStores;
    }
    // Both coordinates deciphered together, in about the time of one.
    SCellRead ReadCell() const {
        std::int32_t x = 0, y = 0;
        CScrambledInt::GetTwo(nCellX, x, nCellY, y);
        return SCellRead{POINT{x, y}, nCellStores};
    }
    // The cell of an earlier read, read again when the cell was stored since.
    POINT Cell(SCellRead& read) const {
        if (read.stores != nCellStores)
            read = ReadCell();
        return read.cell;
    }
    // How often the cell was stored since the record was made (wrapping).
    unsigned GetCellStores() const { return nCellStores; }
    // Stores the cell unless the read, still current, already holds it; the
    // read then holds the stored cell.
    void SetCell(int x, int y, SCellRead& read) {
        if (read.stores != nCellStores || read.cell.x != x || read.cell.y != y)
            SetCell(x, y);
        read = SCellRead{POINT{x, y}, nCellStores};
    }

    OBJID id = 0;
    int nLook = 0;             // view part 0
    std::uint16_t usHair = 0;  // view part 1
    std::uint16_t usHead = 0;  // view part 2
    int nTransform = 0;        // active transform, 0 when none
    int nArmor = 0;            // view part 4
    int nRWeapon = 0;          // view part 6
    int nLWeapon = 0;          // view part 7
    int nMount = 0;            // view part 8
    int nArmet = 0;            // helmet, no view part
    int nExtraPart = 0;        // view part 9
    int nDress = 0;            // view part 4 while nonzero
    int nMountOverride = 0;    // when nonzero the mount for timing and part 8
    char szName[32] = {};      // at most 31 bytes and the terminator
    int nBaseSize = 0;         // footprint size
    int nDir = 0;              // facing 0 to 7
    int nScale = 0;            // body scale in percent
    POINT posWorld{0, 0};      // world position
    POINT posScreen{0, 0};     // screen position of the foot
    POINT posMoveFrom{0, 0};   // start of the current action
    POINT posMoveTo{0, 0};     // end of the current action
    int nAction = 0;           // current action code
    int nFrame = 0;            // current frame
    int nFrameAmount = 0;      // frames of the current action
    DWORD dwActionBegin = 0;   // tick the action started
    DWORD dwFrameInterval = 0; // milliseconds per frame
    DWORD dwLastCommand = 0;   // tick of the last command step other than stand

    struct PathRelease {
        void operator()(IPath* p) const { p->Release(); }
    };
    std::unique_ptr<IPath, PathRelease> pPath; // the steps of the current walk

    CCommand cmdProc;      // the current command
    POINT posTarget{0, 0}; // target cell stored by SetTargetPos
    int nLift = 0;         // height of the body above the ground
    int nLiftTarget = 0;   // the lift the role moves towards
    OBJID idOwner = 0;     // the player owning this role (companions)

private:
    CScrambledInt nCellX;
    CScrambledInt nCellY;
    unsigned nCellStores = 0; // how often the cell was stored (wrapping)
};
