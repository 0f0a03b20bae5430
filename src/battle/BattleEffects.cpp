// Effects that belong to the battle field rather than to a fighter (moving
// effects between two points, the flying magic effects), and the battle's
// small settings: time scale, focus ids, camera hold and camera reload.
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include <cmath>
#include <cstring>

// ---- Moving effects. ----

BOOL CBattle::AddMovingEffect(const POINT* pFrom, const POINT* pTo, const std::string& strName,
                              int nSpeed, const MovingLink* pLink) {
    // Starts the effect on the map first and records the movement only if that worked, so a FALSE
    // return leaves no entry behind.
    ITessary* pMap = GetBattleMap();
    if (pFrom == nullptr || pTo == nullptr || pMap == nullptr)
        return FALSE;
    ITessaryEffect* pEffect = pMap->AddEffect(pFrom, strName.c_str(), 0, -1);
    if (pEffect == nullptr)
        return FALSE;
    MovingEffect e;
    e.start = *pFrom;
    e.target = *pTo;
    e.current = *pFrom;
    // The speed is in points per second, as ProcessMovingEffects multiplies it by elapsed
    // milliseconds and 0.001. Zero or a negative value becomes 500.
    e.nSpeed = nSpeed > 0 ? nSpeed : 500;
    const double dx = static_cast<double>(pTo->x) - pFrom->x;
    const double dy = static_cast<double>(pTo->y) - pFrom->y;
    // The length is fixed here once: 300 across and 400 down give 500, which takes one second at
    // speed 500. Working in double keeps the differences from overflowing int.
    e.dDistance = std::sqrt(dx * dx + dy * dy);
    if (pLink != nullptr) {
        e.bLink = true;
        e.link = *pLink;
    }
    e.strName = strName;
    e.pEffect = pEffect;
    m_vecMovingEffect.push_back(e);
    return TRUE;
}

// Works in two passes: the first computes each position from the clock, the second hands it to the
// map effect and removes the finished entries.
void CBattle::ProcessMovingEffects() {
    if (m_vecMovingEffect.empty())
        return;
    if (!IsActive()) {
        // The map took its effects with the scene.
        m_vecMovingEffect.clear();
        return;
    }
    const DWORD now = timeGetTime();
    for (MovingEffect& e : m_vecMovingEffect) {
        // A start time of 0 means not yet moving. The first pass just stamps the clock, so the
        // flight is timed from its first processed frame and not from when it was added.
        if (e.dwStart == 0) {
            e.dwStart = now;
            e.current = e.start;
            continue;
        }
        // Unsigned subtraction gives the right elapsed time even when the millisecond clock wraps
        // round to zero.
        const DWORD dwElapsed = now - e.dwStart;
        e.dTravelled = dwElapsed * 0.001 * e.nSpeed;
        // On the 300 by 400 path at speed 500, 500 ms give 250 travelled, f = 0.5 and a shift of
        // 150 and 200. A zero distance must not reach the division and goes straight to the
        // target.
        if (e.dDistance > 0.0 && e.dTravelled <= e.dDistance) {
            const double f = e.dTravelled / e.dDistance;
            e.current.x = e.start.x + static_cast<int>(f * (e.target.x - e.start.x));
            e.current.y = e.start.y + static_cast<int>(f * (e.target.y - e.start.y));
        } else {
            e.current = e.target;
            // A short flight rests on its target until more than a second has passed since the
            // start; a longer one ends on the first pass beyond its distance.
            if (dwElapsed > 1000)
                e.bDone = true;
        }
    }
    // Runs backwards so that erasing entry i does not shift the entries still to be visited.
    for (std::size_t i = m_vecMovingEffect.size(); i-- > 0;) {
        MovingEffect& e = m_vecMovingEffect[i];
        if (e.pEffect != nullptr)
            e.pEffect->SetPos(&e.current);
        if (!e.bDone)
            continue;
        if (e.pEffect != nullptr)
            e.pEffect->Stop();
        // The link acts on arrival. Removal comes last because DelFighter deletes the object, and
        // the move and hide before it may name the same Phantling.
        if (e.bLink) {
            if (CFighter* p =
                    e.link.idMove != 0 ? GetFighter(FIGHTER_PHANTLING, e.link.idMove) : nullptr)
                p->SetPos(BattlePoint{e.link.pos.x, e.link.pos.y, 0});
            if (CFighter* p =
                    e.link.idHide != 0 ? GetFighter(FIGHTER_PHANTLING, e.link.idHide) : nullptr)
                p->SetActive(0);
            if (e.link.idRemove != 0)
                DelFighter(FIGHTER_PHANTLING, e.link.idRemove);
        }
        m_vecMovingEffect.erase(m_vecMovingEffect.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CBattle::ClearMagicEffects() {
    // A caster waits while its effect flies; dropping the effects frees it.
    for (std::unique_ptr<CMagicEffect>& p : m_setMagicEffect) {
        if (p == nullptr)
            continue;
        try {
            // The caster is released while the effect still exists. If that throws, reset is
            // skipped and the clear after the loop destroys the effect instead.
            p->ReleaseCaster();
            p.reset();
        } catch (...) {
        }
    }
    m_setMagicEffect.clear();
}

// ---- Settings. ----

void CBattle::SetTimeScale(double dScale) {
    if (dScale > 0.0)
        m_dTimeScale = dScale;
}

void CBattle::AddFocusId(OBJID id) {
    if (id != 0)
        m_setFocusIds.insert(id);
}

void CBattle::NoteFighterId(OBJID id) {
    if (m_bFocusDim)
        AddFocusId(id);
}

bool CBattle::IsDimmed(OBJID id) const {
    return IsFocusDimmed(id);
}

void CBattle::SetCameraHold(bool bOn) {
    if (m_bCameraHold == bOn)
        return;
    m_bCameraHold = bOn;
    // The value -1 means the hold is on and waits for its point. SetCameraHoldPoint accepts a
    // point only in that state and then stores the time, so further points are ignored until the
    // hold is switched off and on again.
    m_tCameraHold = bOn ? static_cast<DWORD>(-1) : timeGetTime();
}

void CBattle::SetCameraHoldPoint(const int* pPos) {
    if (pPos == nullptr || m_tCameraHold != static_cast<DWORD>(-1))
        return;
    for (int i = 0; i < 3; ++i)
        m_posCameraHold[i] = pPos[i];
    m_tCameraHold = timeGetTime();
}

int CBattle::ReloadCamera(int nCommand) {
    // Commands other than 1 are not handled and come back reduced by one; command 1 returns 0
    // whether or not the camera could be set.
    if (nCommand != 1)
        return nCommand - 1;
    if (!IsActive() || m_pGamemap == nullptr)
        return 0;
    // The battle camera: nine reals at once, nine to move to, then the
    // hero's lift, its time and the move time.
    using namespace BattleCameraLayout;
    const CRoleRecord* p =
        RoleDataQuery()->NeedRecord(ROLETABLE_BATTLE_CAMERA, 0, "battlecamera", "battle effects");
    if (p == nullptr)
        return 0;
    auto camera = [p](std::size_t nFirst) {
        CameraRecord r{};
        float f[REALS] = {};
        for (std::size_t i = 0; i < REALS; ++i) {
            // The record yields 32-bit words, so the bits are copied into the float; a cast would
            // convert the number instead of keeping its pattern.
            const std::uint32_t bits = p->U32(nFirst + i * 4);
            std::memcpy(&f[i], &bits, sizeof bits);
        }
        std::memcpy(&r, f, sizeof r);
        return r;
    };
    const CameraRecord now = camera(START);
    const CameraRecord moved = camera(MOVED);
    // The start camera goes in first with time 0, then the second one with the record's move time.
    // In the other order the view would be left with the start camera.
    m_pGamemap->SetCamera(&now, 0);
    m_pGamemap->SetCamera(&moved, p->I32(MOVE_TIME));
    if (CFighter* pHero = GetFighter(FIGHTER_PLAYER, m_idHero)) {
        SBattleCommand cmd;
        cmd.nType = 23;
        // The command carries the hero's own position and direction, with the lift and its time
        // taken from the same record.
        cmd.posTarget = pHero->GetPos();
        cmd.nDir = pHero->GetDir();
        cmd.nParam2 = 128;
        cmd.nParam1 = p->I32(LIFT);
        cmd.nParam3 = p->I32(LIFT_TIME);
        pHero->AddCommand(cmd);
    }
    return 0;
}
