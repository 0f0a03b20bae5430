/*
 * Keeps the state of one figure on the battle field and draws it through a role view, a map and
 * three effect sets. The setters store a value and, where there is a view, pass it on, so that a
 * transformation can later be undone from the stored values. Process moves the frames and commands
 * on and works out the screen position; Show then uses that position to place the body, its
 * colour, texts and effects. The battle and its map are looked up at each use and may be absent,
 * as may the view.
 */
#include "battle/BattleRole.h"
#include "battle/BattleClockWarp.h"

#include "battle/Battle.h"
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "model3d/ISimple3DObj.h"
#include "role/Role.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Look-part view properties.
enum : int {
    // These numbers are the variable indices given to the view's SetVariable, so they have to
    // match what the view expects.
    VIEW_LOOK = 0,
    VIEW_HAIR = 1,
    VIEW_HEAD = 2,
    // Written when a transformation starts, beside the weapons, the mount and part 9, which it
    // replaces for the time being.
    VIEW_TRANSFORM_BODY = 3,
    VIEW_ARMOR = 4,
    VIEW_RWEAPON = 6,
    VIEW_LWEAPON = 7,
    VIEW_MOUNT = 8,
    VIEW_PART9 = 9,
    // Sent only to a view of kind 5.
    VIEW_MAX_LIFE = 22,
    VIEW_MOTION_KIND = 34,
};

// The cell marker's ready-made object.
constexpr DWORD CELL_MARKER_OBJ = 10004;

// A null and an empty text are treated alike, so callers may pass either to mean no effect.
bool IsEmpty(const char* psz) {
    return psz == nullptr || *psz == '\0';
}

} // namespace

// ---- Effect sets. ----

CBattleEffectSlot::CBattleEffectSlot() : m_pEffect(IMy3DEffect::EffectCreate()) {}

CBattleEffectSlot::~CBattleEffectSlot() {
    if (m_pEffect) {
        // An exception must not leave a destructor, as that would end the program, so a failing
        // Release is swallowed.
        try {
            m_pEffect->Release();
        } catch (...) {
        }
    }
}

// Returns the index that SetOffset takes, or -1 when there is no name or no effect object. The
// effect object counts the other way round from bLoop: 0 for looping, 1 for a single play.
int CBattleEffectSlot::Add(const char* pszName, bool bLoop) {
    if (IsEmpty(pszName) || !m_pEffect)
        return -1;
    return m_pEffect->Add(pszName, bLoop ? 0 : 1);
}

void CBattleEffectSlot::Del(const char* pszName) {
    if (!IsEmpty(pszName) && m_pEffect)
        m_pEffect->Del(pszName);
}

void CBattleEffectSlot::DelAll() {
    if (m_pEffect)
        m_pEffect->Clear();
}

bool CBattleEffectSlot::Test(const char* pszName) {
    return !IsEmpty(pszName) && m_pEffect && m_pEffect->Has(pszName);
}

void CBattleEffectSlot::SetOffset(int dx, int dy, int dz, int nIndex) {
    if (m_pEffect)
        m_pEffect->SetOffset(dx, dy, dz, nIndex);
}

// Each call processes the set once before it is shown, so it belongs once into each drawn frame; a
// second call would process it twice.
void CBattleEffectSlot::Place(int x, int y) {
    if (!m_pEffect)
        return;
    m_pEffect->Process();
    m_pEffect->Show(x, y, -1);
}

// ---- Construction. ----

CBattleRole::CBattleRole(int nViewKind) : m_nViewKind(nViewKind) {
    // Kind 0 makes a role without a view, which is why the view is tested before each use.
    if (nViewKind != 0)
        m_pView = SemmerCreate(nViewKind);
    m_pCellMarker = Simple3DObjCreate(CELL_MARKER_OBJ);
    // Comes last, as it sets the starting values of the members and needs no view for that.
    Reset();
}

CBattleRole::~CBattleRole() {
    // The sets are emptied here while the view still exists; the slots release their effect
    // objects afterwards, in their own destructors.
    m_effect1.DelAll();
    m_effectView.DelAll();
    if (m_pCellMarker) {
        try {
            m_pCellMarker->Release();
        } catch (...) {
        }
        m_pCellMarker = nullptr;
    }
    if (m_pView) {
        try {
            m_pView->Release();
        } catch (...) {
        }
        m_pView = nullptr;
    }
}

// Brings the role back to its starting values but keeps its look, view and position. The scale is
// read again from the look that is kept, with 100 percent when the look has no record.
void CBattleRole::Reset() {
    m_nBounceCount = 0;
    m_dwLastStepEffect = 0;
    ResetCommand();
    m_strName = "";
    m_strName2 = "";
    const CRoleRecord* pScale = RoleDataQuery()->GetRecord(ROLETABLE_LOOK_SCALE, m_usLook);
    m_nScale = pScale ? pScale->I32(BattleMotionLayout::LOOK_SCALE) : 100;
    m_dwLastAttack = 0;
    m_bShown = 1;
    m_nLastAttackMotion = -1;
    m_nLastMoveMotion = -1;
    m_bActive = 1;
    m_dwDeathFade = 0;
    // All channels at 255 leave the colour as it is when GetColorARGB multiplies them.
    m_dwTint = 0xFFFFFFFF;
    m_bFreeAngle = 0;
    m_nViewPart12 = 0;
    m_nSpin = 0;
    m_dwBounceStep = 0;
    m_nCollideStage = 0;
    m_nSink = 0;
    m_dwFadeInStart = 0;
    m_nFadeInTime = 0;
    m_dwFadeOutStart = 0;
    m_nFadeOutTime = 0;
}

// The role deletes itself, so it has to be created with new and must not be touched after this
// call.
int CBattleRole::Release() {
    delete this;
    return 0;
}

// Asked for anew at each use instead of being stored, so the role never holds a map of a battle
// that has ended. Callers have to expect null.
ITessary* CBattleRole::Map() const {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle ? pBattle->GetBattleMap() : nullptr;
}

// ---- Scene head. ----

void CBattleRole::GetWorldPos(POINT* pPos) {
    if (pPos)
        *pPos = POINT{m_posWorld.x, m_posWorld.y};
}

void CBattleRole::GetFootprint(POINT* pSize) {
    if (pSize)
        *pSize = POINT{1, 1};
}

// On lit ground the red, green and blue are doubled up to 255 and alpha is kept: 0xFF406090
// becomes 0xFF80C0FF. The doubled colour is what is stored, so a later change of m_bGroundLight
// shows only with the next call.
void CBattleRole::SetColor(DWORD dwColor) {
    if (m_bGroundLight) {
        DWORD out = dwColor & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            DWORD c = ((dwColor >> shift) & 0xFF) * 2;
            out |= (c > 255 ? 255 : c) << shift;
        }
        dwColor = out;
    }
    m_dwColor = dwColor;
}

bool CBattleRole::IsMonster501224() const {
    return m_nFighterType == FIGHTER_MONSTER && m_idMonsterType == MONSTER_SPECIAL_A;
}

bool CBattleRole::IsMonster501225() const {
    return m_nFighterType == FIGHTER_MONSTER && m_idMonsterType == MONSTER_SPECIAL_B;
}

// ---- Life. ----

void CBattleRole::SetLife(int nLife) {
    // Life never goes below 0, even when a blow takes more than is left.
    m_nLife = nLife < 0 ? 0 : nLife;
}

void CBattleRole::SetMaxLife(int nMaxLife) {
    if (m_pView && m_nViewKind == 5)
        m_pView->SetVariable(VIEW_MAX_LIFE, nMaxLife);
}

// ---- Place and direction. ----

void CBattleRole::SetPos(const BattlePoint& pos) {
    // Start, target and present position are set together, so no part of an earlier move remains.
    m_posStart = pos;
    m_posTarget = pos;
    m_posWorld = pos;
}

// Either pointer may be null. Without a map the cell is (0, 0).
void CBattleRole::GetCell(int* pX, int* pY) const {
    int x = 0, y = 0;
    if (ITessary* pMap = Map())
        pMap->WorldToCell(m_posWorld.x, m_posWorld.y, &x, &y);
    if (pX)
        *pX = x;
    if (pY)
        *pY = y;
}

// Without a map a cell has no world position, and the role stays where it is.
void CBattleRole::SetCell(const POINT& cell) {
    ITessary* pMap = Map();
    if (!pMap)
        return;
    BattlePoint pos;
    pMap->CellToWorld(cell.x, cell.y, &pos.x, &pos.y);
    SetPos(pos);
}

// A direction of -1 means keep the present one. Any other value also ends the free angle that
// SetDirAngle set.
void CBattleRole::SetDir(int nDir) {
    if (nDir == -1)
        return;
    m_nDir = nDir;
    m_bFreeAngle = 0;
}

int CBattleRole::GetDirTo(const BattlePoint& pos) const {
    ITessary* pMap = Map();
    if (!pMap)
        return 0;
    POINT from{m_posWorld.x, m_posWorld.y};
    POINT to{pos.x, pos.y};
    // The map counts its directions one step behind the role's, so its 7 wraps round to 0.
    return (pMap->GetDirection(from.x, from.y, to.x, to.y) + 1) % 8;
}

// The angle is added to the one from the direction or the travel when the body is drawn, until
// SetDir is called.
void CBattleRole::SetDirAngle(float fAngle) {
    m_fDirAngle = fAngle;
    m_bFreeAngle = 1;
}

void CBattleRole::SetName(const char* pszName) {
    if (pszName)
        m_strName = pszName;
}

void CBattleRole::SetName2(const char* pszName) {
    if (pszName)
        m_strName2 = pszName;
}

// ---- Look parts. ----

void CBattleRole::SetLook(int nLook) {
    // Only the low 16 bits are kept. The scale is not worked out again here; Reset and
    // SetScalePercent do that from the look.
    m_usLook = static_cast<std::uint16_t>(nLook);
    if (m_pView)
        m_pView->SetVariable(VIEW_LOOK, m_usLook);
}

void CBattleRole::SetHair(int nHair) {
    m_usHair = static_cast<std::uint16_t>(nHair);
    if (m_pView)
        m_pView->SetVariable(VIEW_HAIR, m_usHair);
}

void CBattleRole::SetHeadLook(int nLook) {
    m_usHeadLook = static_cast<std::uint16_t>(nLook);
    if (m_pView)
        m_pView->SetVariable(VIEW_HEAD, m_usHeadLook);
}

// The armour is always remembered, but reaches the view only when neither a transformation nor a
// dress covers it. SetDress(0) and SetTransform(0) bring it back from the member.
void CBattleRole::SetArmor(int nArmor) {
    m_nArmor = nArmor;
    if (m_pView && m_nTransformLook == 0 && m_nDress == 0)
        m_pView->SetVariable(VIEW_ARMOR, nArmor);
}

void CBattleRole::SetRWeapon(int nWeapon) {
    m_nRWeapon = nWeapon;
    if (m_pView)
        m_pView->SetVariable(VIEW_RWEAPON, nWeapon);
}

void CBattleRole::SetMount(int nMount) {
    m_nMount = nMount;
    if (m_pView)
        m_pView->SetVariable(VIEW_MOUNT, nMount);
}

void CBattleRole::SetViewPart9(int nPart) {
    m_nViewPart9 = nPart;
    if (m_pView)
        m_pView->SetVariable(VIEW_PART9, nPart);
}

// A dress hides the armour in the same view variable, and 0 shows the armour again. While
// transformed the dress is only stored, and the end of the transformation puts it on.
void CBattleRole::SetDress(int nDress) {
    m_nDress = nDress;
    if (m_pView && m_nTransformLook == 0)
        m_pView->SetVariable(VIEW_ARMOR, nDress != 0 ? nDress : m_nArmor);
}

// The percentage applies on top of the look's own scale: 150 percent of a look with 80 gives 120.
// A look without a record counts as 100.
void CBattleRole::SetScalePercent(int nPercent) {
    const CRoleRecord* pScale = RoleDataQuery()->GetRecord(ROLETABLE_LOOK_SCALE, m_usLook);
    const int nLookScale = pScale ? pScale->I32(BattleMotionLayout::LOOK_SCALE) : 100;
    m_nScale = nPercent * nLookScale / 100;
}

// A look number starts a transformation and 0 ends it. The transformation's parts go only to the
// view; the members keep the role's own parts, from which the second half restores them.
void CBattleRole::SetTransform(int nLook) {
    using namespace RoleDataLayout;
    if (nLook != 0) {
        const CRoleRecord* pRec =
            RoleDataQuery()->NeedRecord(ROLETABLE_TRANSFORM, static_cast<std::uint32_t>(nLook),
                                        "transform", "CBattleRole transform");
        // An unknown transformation changes nothing, as this return comes before the first write.
        if (!pRec)
            return;
        SetScalePercent(pRec->I32(TRANSFORM_SCALE));
        m_nTransformLook = nLook;
        if (m_pView) {
            m_pView->SetVariable(VIEW_TRANSFORM_BODY, pRec->I32(TRANSFORM_BODY));
            m_pView->SetVariable(VIEW_RWEAPON, pRec->I32(TRANSFORM_RWEAPON));
            m_pView->SetVariable(VIEW_LWEAPON, pRec->I32(TRANSFORM_LWEAPON));
            m_pView->SetVariable(VIEW_PART9, pRec->I32(TRANSFORM_EXTRA));
            m_pView->SetVariable(VIEW_MOUNT, pRec->I32(TRANSFORM_MOUNT));
        }
        return;
    }
    // Ending a transformation that is not there must not run on, because the last line would reset
    // a scale that SetScalePercent had set by itself.
    if (m_nTransformLook == 0)
        return;
    if (m_pView) {
        m_pView->SetVariable(VIEW_LOOK, m_usLook);
        m_pView->SetVariable(VIEW_HAIR, m_usHair);
        // The same choice as in SetDress: a dress, if there is one, goes before the armour.
        m_pView->SetVariable(VIEW_ARMOR, m_nDress != 0 ? m_nDress : m_nArmor);
        m_pView->SetVariable(VIEW_HEAD, m_usHeadLook);
        m_pView->SetVariable(VIEW_RWEAPON, m_nRWeapon);
        m_pView->SetVariable(VIEW_PART9, m_nViewPart9);
        m_pView->SetVariable(VIEW_MOUNT, m_nMount);
    }
    m_nTransformLook = 0;
    SetScalePercent(100);
}

// ---- State. ----

void CBattleRole::SetMotionKind(int nKind) {
    // While locked, any kind asked for turns into 5, so callers need not know about the lock.
    if (m_bMotionKindLocked)
        nKind = 5;
    // An unchanged kind is not sent to the view again.
    if (nKind == m_nMotionKind)
        return;
    m_nMotionKind = nKind;
    if (m_pView)
        m_pView->SetVariable(VIEW_MOTION_KIND, nKind);
}

// Both locking and unlocking set kind 5; after unlocking it stays until the next SetMotionKind.
void CBattleRole::LockMotionKind(int bLock) {
    m_bMotionKindLocked = static_cast<std::uint8_t>(bLock);
    SetMotionKind(5);
}

void CBattleRole::SetState(std::int64_t i64State) {
    // Stored first, because IsBusy reads this member. OnBusy runs at each call that sets a busy
    // state, even if the role was busy already.
    m_i64State = i64State;
    if (IsBusy())
        OnBusy();
}

// All bits of both masks have to be set, not just one of them. A mask of 0 asks for nothing, so
// its half always passes.
bool CBattleRole::TestState(std::uint32_t low, std::uint32_t high) const {
    const auto word = static_cast<std::uint64_t>(m_i64State);
    return (static_cast<std::uint32_t>(word) & low) == low &&
           (static_cast<std::uint32_t>(word >> 32) & high) == high;
}

// Compares the whole state word and not single bits: 2 is busy, but 34, which is 2 together with
// 32, is not.
bool CBattleRole::IsBusy() const {
    return m_i64State == 2 || m_i64State == 9 || m_i64State == 10 || m_i64State == 100;
}

void CBattleRole::SetActive(int bActive) {
    m_bActive = bActive;
    if (bActive == 0) {
        // The waiting commands go first, then the running one is finished and the motion reset, so
        // that a switched-off role has nothing left to carry out.
        ClearCommands();
        FinishCommand();
        ResetMotion();
        return;
    }
    // Of the roles switched on, only an ordinary monster gets a first action, at the place where
    // it stands.
    if (bActive == 1 && m_nFighterType == FIGHTER_MONSTER && !IsSpecialMonster())
        AddActionCmd(1, 0, 0, m_posWorld.x, m_posWorld.y);
}

// Gives the time of one frame in milliseconds, from the record for this look, mount, view variable
// 35 and motion. 33 is used when there is no view or no record.
int CBattleRole::GetFrameInterval(int nMotion) const {
    if (!m_pView)
        return 33;
    // The motion fills the last three digits, the view variable the next ones, then come look and
    // mount: look 12, no mount, variable 3 and motion 100 make 12003100. The sum is formed in 64
    // bits, as a mount alone may pass 32.
    const std::uint64_t key =
        static_cast<std::uint64_t>(m_usLook) * 1000000ull +
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_nMount)) * 1000000000ull +
        static_cast<std::uint64_t>(m_pView->GetVariable(35)) * 1000ull +
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(nMotion));
    const CRoleRecord* pRec = RoleDataQuery()->GetRecord(ROLETABLE_FRAME_TIME, key);
    int nMs = pRec ? pRec->I32(RoleDataLayout::FRAME_TIME_MS) : 33;
    // An attack takes two thirds of the time and a travelling motion half of it: 33 becomes 22 or
    // 16.
    if (IsAttackMotion(m_nMotion))
        nMs = nMs * 2 / 3;
    else if (IsTravelMotion(m_nMotion))
        nMs /= 2;
    return nMs;
}

// Tries a step of one unit in each of the eight directions and returns the one that ends nearest
// to the command's target. From (0, 0) to (0, -10), step 4 leaves 9, less than any other.
int CBattleRole::GetNearestDirToTarget() const {
    static const int kStep[8][2] = {{0, 1},  {-1, 1}, {-1, 0}, {-1, -1},
                                    {0, -1}, {1, -1}, {1, 0},  {1, 1}};
    int nBest = 0;
    double dBest = 65535.0;
    for (int i = 0; i < 8; ++i) {
        const double dx = m_posWorld.x + kStep[i][0] - m_cmdCurrent.posTarget.x;
        const double dy = m_posWorld.y + kStep[i][1] - m_cmdCurrent.posTarget.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // On equal distances the lower direction stays. A target 65535 or more away from all eight
        // steps gives direction 0.
        if (d < dBest) {
            dBest = d;
            nBest = i;
        }
    }
    return nBest;
}

void CBattleRole::ShowNumber(int nValue, int nCount, DWORD dwColor, int nDelay, int nSpread,
                             int nStyle) {
    // Style 0 means no number at all and is tested first, before a colour can choose another
    // style.
    if (nStyle == 0)
        return;
    // The life and mana colours pick their picture family; the number then
    // takes the pictures' own colour.
    switch (dwColor) {
    case 0x000000FFu:
        nStyle = 6;
        dwColor = 0xFFFFFFFFu;
        break;
    case 0x0000FF00u:
        nStyle = 3;
        dwColor = 0xFFFFFFFFu;
        break;
    case 0x00FF0000u:
        nStyle = 4;
        dwColor = 0xFFFFFFFFu;
        break;
    case 0xFF8000FFu:
        nStyle = 5;
        dwColor = 0xFFFFFFFFu;
        break;
    default:
        break;
    }
    // A negative count becomes 0, since the cast to unsigned would turn it into a huge one.
    m_objJumpNumber.AddNumber(Map(), nValue, static_cast<unsigned>(std::max(nCount, 0)), dwColor,
                              nDelay, nSpread, nStyle);
}

void CBattleRole::UpdateJumpNumberAnchor() {
    // The numbers rise from 100 pixels above the screen position, which Process works out.
    m_objJumpNumber.Show(POINT{m_posScreen.x, m_posScreen.y - 100});
}

// How far the shake moves the map at the role's position, along x; GetMapOffsetY gives the other
// half. Process and Show add both, so the body moves with the ground.
int CBattleRole::GetMapOffsetX() const {
    int dx = 0, dy = 0;
    if (ITessary* pMap = Map())
        pMap->GetShakeOffset(m_posWorld.x, m_posWorld.y, &dx, &dy);
    return dx;
}

int CBattleRole::GetMapOffsetY() const {
    int dx = 0, dy = 0;
    if (ITessary* pMap = Map())
        pMap->GetShakeOffset(m_posWorld.x, m_posWorld.y, &dx, &dy);
    return dy;
}

// Keeps the shadow effect in step with the state and sets the view's light. Show calls it for each
// frame, so the effect is added only when it is not there yet; adding it again each time would
// pile up requests.
void CBattleRole::UpdateGroundShadow() {
    if ((m_i64State & (32 | 1024)) != 0 || m_bShadow == 0)
        m_effect2.Del("ground_shadow");
    else if (!m_effect2.Test("ground_shadow"))
        m_effect2.Add("ground_shadow", true);
    // Under a dim sky the light flickers now and then.
    float lx = 300.0f, ly = -300.0f, lz = -1000.0f;
    ITessary* pMap = Map();
    // Without a map the sky counts as white, so nothing flickers.
    const DWORD c = pMap ? pMap->GetColor() : 0xFFFFFFFFu;
    // The colour's three low bytes (blue, green, red) decide; alpha does not.
    const bool bDim = ((c >> 16) & 0xFF) < 204 || ((c >> 8) & 0xFF) < 204 || (c & 0xFF) < 204;
    // Two values out of forty start a flicker, roughly one frame in twenty. The light is moved for
    // that frame only, since its place starts from the fixed values each time.
    if (bDim && RandomBelow(40, false) < 2) {
        // The cast to int comes before the subtraction, so that the shift can be negative: it runs
        // from -50 to 49.
        lx += static_cast<float>(static_cast<int>(RandomBelow(100, false)) - 50);
        ly += static_cast<float>(static_cast<int>(RandomBelow(100, false)) - 50);
        lz += static_cast<float>(static_cast<int>(RandomBelow(400, false)) - 200);
    }
    if (m_pView && m_bShadow)
        m_pView->SetLight(1, lx, ly, lz, 0.35f, 0.1f, 0.1f, 0.1f);
}

// ---- Effects. ----

void CBattleRole::AddViewEffect(const char* pszName, int nLayer) {
    // One set carries the body's own effects, whatever layer they name. Each
    // plays once (a defence flashes with its motion); a name already playing
    // starts again.
    (void)nLayer;
    if (IsEmpty(pszName))
        return;
    m_effectView.Del(pszName);
    m_effectView.Add(pszName, false);
}

void CBattleRole::DelViewEffect(const char* pszName, int nLayer) {
    (void)nLayer;
    m_effectView.Del(pszName);
}

// Adds a looping effect to the body. One that is already there is left alone unless bRestart is
// set. Only a name added for the first time is remembered for IsEffectPlaying.
void CBattleRole::AddEffect(const char* pszName, bool bRemember, bool bRestart, int dx, int dy,
                            float fSpeed) {
    if (IsEmpty(pszName))
        return;
    int nIndex = -1;
    if (m_effect1.Test(pszName)) {
        if (bRestart) {
            m_effect1.Del(pszName);
            nIndex = m_effect1.Add(pszName, true);
        }
    } else {
        nIndex = m_effect1.Add(pszName, true);
        if (nIndex >= 0 && bRemember)
            m_setRememberedEffect.emplace_back(pszName);
    }
    // Leaves when the effect was running already or could not be added; the offsets below need the
    // index of a new one.
    if (nIndex < 0)
        return;
    // The offsets of a body effect, by its name, from the store the role
    // data file fills (the world's roles read the same records).
    using namespace RoleDataLayout;
    const CRoleRecord* pBody = RoleDataQuery()->GetRecordByName(ROLETABLE_ROLE_EFFECT, pszName);
    const int ex = pBody ? pBody->I32(OFFSET_X) : 0;
    const int ey = pBody ? pBody->I32(OFFSET_Y) : 0;
    const int ez = pBody ? pBody->I32(OFFSET_Z) : 0;
    if (pBody) {
        POINT body = BodyOffset();
        // A player in the other form has a second offset by look, which comes on top of the
        // body's.
        if (IsPlayerAltForm()) {
            if (const CRoleRecord* pAlt =
                    RoleDataQuery()->GetRecord(ROLETABLE_EFFECT_OFFSET, RoleKey(m_usLook, 1))) {
                body.x += pAlt->I32(OFFSET_X);
                body.y += pAlt->I32(OFFSET_Y);
            }
        }
        m_effect1.SetOffset(ex + body.x, ey + body.y, ez, nIndex);
    }
    // An offset from the caller is set on top of the effect's own record, without the body offset
    // used above.
    if (dx != 0 || dy != 0)
        m_effect1.SetOffset(dx + ex, dy + ey, ez, nIndex);
    (void)fSpeed; // the effect sets of the platform play at one speed
}

void CBattleRole::ShowTalk(const char* pszText) {
    if (IsEmpty(pszText))
        return;
    if (GreetingSink pfnSink = GetGreetingSink())
        pfnSink(m_idFighter, 2, pszText, 1);
}

// The height of the role's cell above the base height of the map, or 0 without a map.
int CBattleRole::GetGroundHeight() const {
    ITessary* pMap = Map();
    if (!pMap)
        return 0;
    int cx = 0, cy = 0;
    pMap->WorldToCell(m_posWorld.x, m_posWorld.y, &cx, &cy);
    return static_cast<int>(pMap->GetCellHeight(cx, cy)) - pMap->GetCellBaseHeight(0);
}

int CBattleRole::GetShowHeight() const {
    // With ground at 20, an own height of 5 and a sink of 3, the role is shown at 22.
    return GetGroundHeight() + m_posWorld.z - m_nSink;
}

bool CBattleRole::IsMouseOver() const {
    // A role that is switched off, hidden or without a view cannot be picked, and neither can a
    // special monster.
    if (!m_bActive || !m_pView || !m_bShown || IsSpecialMonster())
        return false;
    int x = 0, y = 0;
    // A move is as good a pick point as a press: the hover cues and the
    // fighter panels follow the pointer, not the last click.
    if (GetMousePick(&x, &y) < 0)
        return false;
    // A flat picture is hit where its offsets moved it.
    if (const CRoleRecord* pFlat = GetFlatLook()) {
        using namespace BattleTableLayout;
        return m_pView->HitTest(x, y, m_posScreen.x + pFlat->I32(LOOK_OFFSET_X),
                                m_posScreen.y + pFlat->I32(LOOK_OFFSET_Y)) != 0;
    }
    return m_pView->HitTest(x, y, m_posScreen.x, m_posScreen.y) != 0;
}

// Lets a dragged role lean after the pointer and puts it back when the drag ends. Show calls it
// for each frame with the view's origin.
void CBattleRole::FollowDrag(const POINT& origin) {
    CBattle* pBattle = PeekDefaultBattle();
    ITessary* pMap = Map();
    const bool bDragged = pBattle && pMap && pBattle->GetDraggedRole() == this;
    if (!bDragged) {
        // The first call after the drag returns the role to its anchor; the flag keeps later calls
        // from moving it there again.
        if (m_bDragged) {
            SetPos(m_posDragAnchor);
            m_bDragged = 0;
        }
        return;
    }
    if (!m_bDragged) {
        // The anchor is taken once, at the start. Each later position is worked out from it and
        // not from the last one, so the shifts do not add up.
        m_posDragAnchor = m_posWorld;
        m_bDragged = 1;
    }
    POINT first{0, 0}, second{0, 0};
    pBattle->GetDragPoints(&first, &second);
    POINT w1{0, 0}, w2{0, 0};
    pMap->ScreenToWorld(first.x, first.y, &w1.x, &w1.y);
    pMap->ScreenToWorld(second.x, second.y, &w2.x, &w2.y);
    int dx = (w2.x - w1.x) * 10;
    int dy = (w2.y - w1.y) * 10;
    ClampDrag(&dx, &dy);
    const int dist = static_cast<int>(
        std::lround(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy)));
    double k = 0.0;
    // The pull weakens with distance. At 100, k is 0.25 and the role moves 25; at 200 it moves
    // about 70.7, and beyond that the second formula holds it there. A distance of 0 takes the
    // first branch, so nothing is divided by 0.
    if (dist <= 200)
        k = std::sqrt(static_cast<double>(dist)) * 0.005 * 5;
    else
        k = 200.0 / dist * std::sqrt(200.0) * 0.005 * 5;
    BattlePoint pos = m_posDragAnchor;
    pos.x += static_cast<int>(dx * k) + origin.x;
    pos.y += static_cast<int>(dy * k) + origin.y;
    SetPos(pos);
}

void CBattleRole::StartDeathFade() {
    // 0 means that no death fade runs, so a clock that happens to stand at 0 is stored as 1.
    m_dwDeathFade = timeGetTime();
    if (m_dwDeathFade == 0)
        m_dwDeathFade = 1;
}

// The remembered names go too, so IsEffectPlaying answers false until another effect is
// remembered.
void CBattleRole::ClearEffects() {
    m_effect1.DelAll();
    m_setRememberedEffect.clear();
}

void CBattleRole::AddEffect2(const char* pszName, bool bRemember) {
    if (IsEmpty(pszName))
        return;
    // Unlike AddEffect, a running effect always starts again here. Its name is not remembered a
    // second time.
    if (m_effect2.Test(pszName)) {
        m_effect2.Del(pszName);
        m_effect2.Add(pszName, true);
        return;
    }
    if (m_effect2.Add(pszName, true) >= 0 && bRemember)
        m_setRememberedEffect.emplace_back(pszName);
}

// Answers whether a remembered effect still runs in either set. Names that have ended are dropped
// on the way, so the list shrinks as it is asked; the search stops at the first one still playing.
bool CBattleRole::IsEffectPlaying() {
    for (auto it = m_setRememberedEffect.begin(); it != m_setRememberedEffect.end();) {
        if (m_effect1.Test(*it) || m_effect2.Test(*it))
            return true;
        it = m_setRememberedEffect.erase(it);
    }
    return false;
}

// ---- Forms. ----

void CBattleRole::SetAltStand(int bAltStand) {
    // The listed motions start again at once with the new stand. Any other motion runs on
    // undisturbed.
    m_bAltStand = bAltStand;
    switch (m_nMotion) {
    case 100:
    case 105:
    case 300:
    case 305:
    case 510:
    case 530:
    case 760:
        ResetMotion();
        StartMotion();
        break;
    default:
        break;
    }
}

void CBattleRole::SetAltForm(int bAltForm) {
    m_bAltForm = static_cast<std::uint8_t>(bAltForm);
    // The stand is passed on unchanged, just to restart the listed motions in the new form;
    // SetFlag573 and SetTranslucent do the same.
    SetAltStand(m_bAltStand);
}

bool CBattleRole::IsPlayerAltForm() const {
    return m_bAltForm != 0 && m_nFighterType == FIGHTER_PLAYER;
}

void CBattleRole::SetFlag573(int bFlag) {
    m_bFlag573 = static_cast<std::uint8_t>(bFlag);
    SetAltStand(m_bAltStand);
}

void CBattleRole::SetTranslucent(int bFlag) {
    m_bTranslucent = static_cast<std::uint8_t>(bFlag);
    SetAltStand(m_bAltStand);
}

// ---- Fades and colour. ----

void CBattleRole::StartFadeIn(int nMs) {
    m_dwFadeInStart = timeGetTime();
    m_nFadeInTime = nMs;
}

void CBattleRole::StartFadeOut(int nMs) {
    m_dwFadeOutStart = timeGetTime();
    m_nFadeOutTime = nMs;
}

// Writes the alpha of a running fade, and leaves the caller's value alone when there is none.
// After 250 of 1000 ms a fade-in gives 0.25 and a fade-out 0.75. A fade-in goes first when both
// are set.
void CBattleRole::GetFadeAlpha(float* pAlpha) {
    if (!pAlpha)
        return;
    const DWORD now = timeGetTime();
    if (m_dwFadeInStart > 0 && m_nFadeInTime > 0) {
        // The unsigned difference stays right when the millisecond clock wraps round to 0.
        const DWORD e = now - m_dwFadeInStart;
        if (e >= static_cast<DWORD>(m_nFadeInTime)) {
            // A finished fade clears itself, so the next call no longer changes the caller's value
            // for it.
            m_dwFadeInStart = 0;
            m_nFadeInTime = 0;
            *pAlpha = 1.0f;
        } else {
            *pAlpha = static_cast<float>(e) / static_cast<float>(m_nFadeInTime);
        }
        return;
    }
    if (m_dwFadeOutStart > 0 && m_nFadeOutTime > 0) {
        const DWORD e = now - m_dwFadeOutStart;
        if (e >= static_cast<DWORD>(m_nFadeOutTime)) {
            m_dwFadeOutStart = 0;
            m_nFadeOutTime = 0;
            *pAlpha = 0.0f;
        } else {
            *pAlpha = 1.0f - static_cast<float>(e) / static_cast<float>(m_nFadeOutTime);
        }
    }
}

// Gives the channels in the order alpha, red, green, blue, each from 0 to 255. Any of the pointers
// may be null.
void CBattleRole::GetColorARGB(int* pA, int* pR, int* pG, int* pB) const {
    int ch[4];
    for (int i = 0; i < 4; ++i) {
        const int shift = 24 - 8 * i;
        // An override replaces both tint and colour, and 0 means there is none. Each channel is
        // multiplied by itself, so 128 becomes 64.
        if (m_dwColorOverride != 0) {
            const int c = static_cast<int>((m_dwColorOverride >> shift) & 0xFF);
            ch[i] = c * c / 255;
        } else {
            // The tint scales the colour: a tint of 128 makes 100 out of 200.
            const int t = static_cast<int>((m_dwTint >> shift) & 0xFF);
            const int c = static_cast<int>((m_dwColor >> shift) & 0xFF);
            ch[i] = t * c / 255;
        }
    }
    if (pA)
        *pA = ch[0];
    if (pR)
        *pR = ch[1];
    if (pG)
        *pG = ch[2];
    if (pB)
        *pB = ch[3];
}

void CBattleRole::GetRetreatPos(const BattlePoint& from, BattlePoint* pTo, int nSteps) const {
    if (!pTo)
        return;
    constexpr int kCellSize = 80;
    // Only y is written, so the caller has to fill in the rest of *pTo. Three steps are 240 units,
    // towards smaller y on side 2 and larger y on the other.
    pTo->y = GetScreenSide() == 2 ? from.y - nSteps * kCellSize : from.y + nSteps * kCellSize;
}

// ---- Per-step process and show. ----

int CBattleRole::Process() {
    // Standing has no end of its own to wait for, so a waiting command ends it at once.
    if (!m_setCommand.empty() && m_cmdCurrent.nType == BCMD_STAND)
        FinishCommand();
    // Commands move on only when a new frame begins, except a jump, which is worked on at each
    // call. The motion is started after the command, so that it fits what the command has just
    // set.
    if (AdvanceFrame() || m_cmdCurrent.nType == BCMD_JUMP) {
        ProcessCommand();
        StartMotion();
    }
    m_objFloatingStr.Process();
    m_objJumpNumber.Process();
    // Done after the command, which may have moved the role, so that the numbers, the mouse test
    // and the drawing use the new place.
    if (ITessary* pMap = Map())
        pMap->WorldToScreen3D(m_posWorld.x + GetMapOffsetX(), m_posWorld.y + GetMapOffsetY(),
                              m_posWorld.z, &m_posScreen.x, &m_posScreen.y);
    return 1;
}

// Returns the look's record only when it is marked as "2D", and null for everything else, so the
// result also tells whether the role is a flat picture.
const CRoleRecord* CBattleRole::GetFlatLook() const {
    // Only the monsters' views (kind 12) draw flat pictures.
    if (m_nViewKind != 12)
        return nullptr;
    using namespace BattleTableLayout;
    const CRoleRecord* pLook =
        RoleDataExQuery()->GetRecord(BattleTableLayout::TABLE_LOOK_RECORD, m_usLook);
    return pLook != nullptr && pLook->Text(LOOK_KIND, LOOK_KIND_SIZE) == "2D" ? pLook : nullptr;
}

// Draws the role where Process left it. The ground point x, y is settled first, with the view
// origin, the shake and the look's own shifts, because body, marker and effects are all placed by
// it.
void CBattleRole::Show() {
    POINT origin{0, 0};
    if (CBattle* pBattle = PeekDefaultBattle())
        origin = pBattle->GetViewOrigin();
    const int dx = GetMapOffsetX();
    const int dy = GetMapOffsetY();
    int x = origin.x + dx + m_posWorld.x;
    int y = m_posWorld.y + origin.y + dy;
    ITessary* pMap = Map();
    // Some looks stand on the ground point under where they are seen.
    if (pMap) {
        const CRoleRecord* pAnchor =
            RoleDataQuery()->GetRecord(ROLETABLE_LOOK_SCREEN_ANCHOR, m_usLook);
        if (pAnchor && pAnchor->I32(BattleMotionLayout::SCREEN_ANCHOR) != 0)
            pMap->ScreenToWorld(m_posScreen.x, m_posScreen.y, &x, &y);
    }
    // A flat picture stands where its offsets move it on the screen.
    const CRoleRecord* pFlat = GetFlatLook();
    if (pFlat != nullptr && pMap != nullptr) {
        using namespace BattleTableLayout;
        // The offsets are in screen pixels, so the point goes to the screen, is shifted there and
        // comes back to the world.
        int sx = 0, sy = 0;
        pMap->WorldToScreen(x, y, &sx, &sy);
        pMap->ScreenToWorld(sx + pFlat->I32(LOOK_OFFSET_X), sy + pFlat->I32(LOOK_OFFSET_Y), &x, &y);
    }
    // Each direction is 45 degrees, turned backwards: direction 0 gives -45 and direction 2 gives
    // -135. A travelling role faces along its path instead, where a move along positive x gives 90
    // and one along positive y 180.
    double angle = (-1 - m_nDir) * 45.0;
    if (IsTravelMotion(m_nMotion))
        angle = std::atan2(static_cast<double>(m_posTarget.y - m_posStart.y),
                           static_cast<double>(m_posTarget.x - m_posStart.x)) *
                    180.0 / 3.14159265358979 +
                90.0;
    // The scale is a percentage, hence the 0.01; at 100 percent with both factors at 1 the result
    // is about 1.197.
    const float fScale =
        static_cast<float>(GetScale()) * m_fSizeScale * m_fCurveScale * 0.9f * 1.33f * 0.01f;
    // The body stands on its cell's ground, raised by its own height and
    // lowered by its sink: the height the name and life bar are placed by.
    const float fHeight = static_cast<float>(GetShowHeight());
    if (m_pView) {
        int nAngle = m_nSpin + static_cast<int>(angle);
        if (m_bFreeAngle)
            nAngle += static_cast<int>(m_fDirAngle);
        m_pView->SetPos(static_cast<float>(x), static_cast<float>(y), fHeight, nAngle, fScale);
        m_pView->SetAction(GetMotion(), 0, 0, 0, 0, 0);
        m_pView->SetVariable(10, m_nFrame);
    }
    // The point x, y is already taken, so a drag moves the body from the next frame on. Flat
    // pictures are not dragged.
    if (pFlat == nullptr)
        FollowDrag(origin);
    UpdateGroundShadow();
    float fAlpha = 1.0f;
    // The body fades over about two seconds: 0.5 after 1000 ms, and never less than 0.01.
    if (m_dwDeathFade != 0)
        fAlpha =
            std::max(1.0f - static_cast<float>(timeGetTime() - m_dwDeathFade) * 0.0005f, 0.01f);
    // A running fade-in or fade-out replaces the death fade's value.
    GetFadeAlpha(&fAlpha);
    if (m_pView) {
        m_pView->SetVariable(12, m_nViewPart12);
        int a = 0, r = 0, g = 0, b = 0;
        GetColorARGB(&a, &r, &g, &b);
        CBattle* pBattle = PeekDefaultBattle();
        // State 100 is tested first, so such a role keeps its own fade and is neither dimmed by
        // the focus nor made translucent.
        if (m_i64State == 100) {
            m_pView->SetColor(static_cast<float>(a) * fAlpha / 255.0f, r / 255.0f, g / 255.0f,
                              b / 255.0f);
        } else if (pBattle && pBattle->IsFocusDimmed(m_idFighter)) {
            m_pView->SetColor(static_cast<float>(255 - pBattle->GetParamA()) / 256.0f, r / 255.0f,
                              g / 255.0f, b / 255.0f);
        } else {
            // A translucent role has a fixed alpha of about one half, whatever its colour or fade
            // says.
            const float fA = m_bTranslucent ? 128.0f / 255.0f : a * fAlpha / 255.0f;
            m_pView->SetColor(fA, r / 255.0f, g / 255.0f, b / 255.0f);
        }
    }
    if (IsFighterCellShown() && m_pCellMarker != nullptr) {
        // The marker of the fighter's cell, for the game master.
        m_pCellMarker->SetPos(x, -10, 0, 0, 2.0f);
        m_pCellMarker->SetDepth(static_cast<float>(y));
        m_pCellMarker->SetLight(0, 300.0f, -300.0f, -1000.0f, 0.8f, 0.1f, 0.1f, 0.1f);
        m_pCellMarker->SetScale(2.0f, 2.0f, 2.0f);
        m_pCellMarker->Draw(0, 0, 0, 0);
    }
    m_objFloatingStr.Show(POINT{m_posWorld.x + dx, m_posWorld.y + dy - 100});
    // These two sets lie on the ground, so they take its height without the role's own height or
    // sink.
    const float fDepth = static_cast<float>(GetGroundHeight());
    m_effect1.SetDepth(fDepth);
    m_effect2.SetDepth(fDepth);
    m_effect1.Place(x, y);
    m_effect2.Place(x, y);
    // The body's own effects stand on the body.
    m_effectView.SetDepth(fHeight);
    m_effectView.Place(x, y);
}
