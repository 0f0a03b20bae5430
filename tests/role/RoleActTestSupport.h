#pragma once
// A test role that opens the action, carrying and drawing fields, and helpers
// for the action and drawing tests: role-data records and small map files.
#include "RoleTestSupport.h"

#include "role/Hero.h"
#include "roledata/RoleData.h"

#include <fstream>
#include <string>

namespace roletest {

class CActRole : public CTestRole {
public:
    bool IsFollowing() override { return following; }
    bool IsPoseHeld() override { return poseHeld; }

    bool following = false;
    bool poseHeld = false;

    using CRole::m_bJumpChained;
    using CRole::m_bKeepAction;
    using CRole::m_dwFadeBegin;
    using CRole::m_nJumpAmount;
    using CRole::m_nJumpLift;
    using CRole::m_nLastMoveAction;
    using CRole::m_pCarryView;
    using CRole::m_vecLinkedRole;
    using CRole::m_vecLinkedView;

    // Starts an action that moves from the current world position to the
    // centre of a cell.
    void StartMove(int nAction, int cellX, int cellY) {
        m_Info.nAction = nAction;
        m_Info.posMoveFrom = m_Info.posWorld;
        Map()->CellToWorld(cellX, cellY, &m_Info.posMoveTo.x, &m_Info.posMoveTo.y);
        SelectActionVariant();
    }
    static IGamemap* Map() { return QueryDefaultGamemap(); }
};

// Writes a map file of 12 x 8 walkable cells with the extra lines given and
// loads it as the default map.
inline void LoadFieldMap(const std::string& extra) {
    {
        std::ofstream f("field.DMap");
        f << "BRISEL-MAP 1\nsize 12 8\nrows\n";
        for (int y = 0; y < 8; ++y)
            f << "............\n";
        f << extra;
    }
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap("field.DMap"));
}

// The frame-time key of a look without a mount and view value 19 of 0.
inline std::uint64_t FrameKey(int nLook, int nAction) {
    return static_cast<std::uint64_t>(nLook) * 1000000u + static_cast<std::uint64_t>(nAction);
}

inline void SetFrameTime(std::uint64_t key, std::uint32_t ms) {
    RoleDataQuery()->SetRecord(ROLETABLE_FRAME_TIME, key, CRoleRecord().PutU32(0, ms));
}

// A speed curve: time points and distance points in percent, and the
// selectable value while the action runs.
inline CRoleRecord Curve(std::vector<int> times, std::vector<int> dists, int selectable = 1,
                         int count = -1) {
    CRoleRecord r;
    r.PutU32(RoleDataLayout::CurveEntry(0),
             static_cast<std::uint32_t>(count >= 0 ? count : static_cast<int>(times.size())));
    for (std::size_t i = 0; i < times.size(); ++i) {
        r.PutU32(RoleDataLayout::CurveEntry(static_cast<int>(i) + 1),
                 static_cast<std::uint32_t>(times[i]));
        r.PutU32(RoleDataLayout::CurveEntry(static_cast<int>(i) + 9),
                 static_cast<std::uint32_t>(dists[i]));
    }
    r.PutU32(RoleDataLayout::CurveEntry(RoleDataLayout::CURVE_SELECTABLE),
             static_cast<std::uint32_t>(selectable));
    return r;
}

// Every test of these files starts with empty role data.
class RoleActTest : public RoleTest {
protected:
    RoleActTest() { RoleDataQuery()->Clear(); }
    ~RoleActTest() override {
        RoleDataQuery()->Clear();
        SetRoleFinder(nullptr);
        SetHeroOwnedTest(nullptr);
        SetGreetingSink(nullptr);
        g_objHero.SetID(0);
    }
};

} // namespace roletest
