// The role's view: creating and feeding it, transforms, drawing the role with
// its angle, scale, shadow, light and fade, the three effect sets, carried
// roles and seats, picture animations and the head-top displays.
#include "role/Role.h"

#include "foundation/ListBound.h"
#include "role/RoleGuard.h"

#include "crt/CrtRand.h"
#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>

using rolebase::ClampToInt;
using rolebase::GuardedRelease;

// Multiplies every role's percent scale when drawn: an nScale of 100 becomes 100 * 0.9 * 0.01 =
// 0.9, and 150 becomes 1.35.
float g_fRoleScale = 0.9f;

namespace {

namespace L = RoleDataLayout;

constexpr const char* kGroundShadow = "ground_shadow";
// The fade falls in a straight line over this span, so 1500 ms after m_dwFadeBegin a role is at 1
// - 1500 / 3750 = 0.6 of its strength.
constexpr DWORD kFadeMs = 3750;
constexpr int kNoShadowTerrain = 4096;
// Takes the place of the alpha byte of m_dwColor while the hidden status is on: 85 of 255 is one
// third.
constexpr int kHiddenAlpha = 85;

RoleFinder g_pfnFindRole = nullptr;
GreetingSink g_pfnGreeting = nullptr;

// The light the roles are lit from; it flickers a little on dim maps.
struct Light {
    // One light for all roles: a flicker made while drawing one role stays for those drawn after
    // it, until the next flicker.
    float x = 300, y = -300, z = -1000;
} g_light;

// Trusts the record's bytes over its count: a record with room for two whole seats that claims
// five gives 2, and a negative count gives 0. Any seat below the result can therefore be read
// without running past the record. The size test comes first because the unsigned subtraction
// would wrap on a short record.
int SeatCount(const CRoleRecord& r) {
    const std::size_t room =
        r.Size() > L::CARRIER_SEATS ? (r.Size() - L::CARRIER_SEATS) / L::CARRIER_SEAT_SIZE : 0;
    const long long count = std::max(r.I32(L::CARRIER_SEAT_COUNT), 0);
    return static_cast<int>(std::min<long long>(count, static_cast<long long>(room)));
}

std::size_t SeatOffset(int nSeat) {
    return L::CARRIER_SEATS + static_cast<std::size_t>(nSeat) * L::CARRIER_SEAT_SIZE;
}

// The role data allows role shadows on the default map.
bool MapAllowsShadow() {
    // Shadows are allowed by default: a lacking map, role data or record all answer true, and only
    // a record holding zero forbids them.
    IGamemap* map = QueryDefaultGamemap();
    IRoleData* data = RoleDataQuery();
    if (!map || !data)
        return true;
    const CRoleRecord* r =
        data->GetRecord(ROLETABLE_MAP_SHADOW, static_cast<std::uint32_t>(map->GetMapId()));
    return !r || r->U32(L::MAP_SHADOW_ALLOWED) != 0;
}

// Shows another role's look (a rider, a seated role) on a view, weapons hidden.
void CopyLook(IRoleView* view, const CRole& role) {
    // The look is taken from nLook and the transform is not consulted. Variables 6 and 7, the
    // weapons, are not written here, so the caller has to deal with them.
    const SRoleInfo& info = role.m_Info;
    view->SetVariable(0, info.nLook);
    view->SetVariable(1, info.usHair);
    view->SetVariable(4, info.nArmor);
    view->SetVariable(2, info.usHead);
    view->SetVariable(8, role.GetMount());
    view->SetVariable(9, info.nExtraPart);
}

// Turns a direction into the view's degrees, between -90 and -450, on the same scale as the -(nDir
// + 1) * 45 of ShowBody. For (1, 0) atan2 gives 0, so the result is about -180 - 90 = -270; for
// (0, 1) it is about -360. A zero distance counts as (1, 0).
int AngleOf(long long dx, long long dy) {
    const double a =
        (std::atan2(static_cast<double>(dy), static_cast<double>(dx)) + std::numbers::pi) *
            (-180.0 / std::numbers::pi) -
        90.0;
    return static_cast<int>(a);
}

} // namespace

// Until a finder is set, FindRoleById answers null for every id, and ShowBody then keeps a role's
// own direction instead of turning it to its target.
void SetRoleFinder(RoleFinder pfnFind) {
    g_pfnFindRole = pfnFind;
}

void SetGreetingSink(GreetingSink pfnSink) {
    g_pfnGreeting = pfnSink;
}

GreetingSink GetGreetingSink() {
    return g_pfnGreeting;
}

CRole* FindRoleById(OBJID id) {
    return g_pfnFindRole && id ? g_pfnFindRole(id) : nullptr;
}

// ---------------------------------------------------------------------------
// View life

BOOL CRole::CreateView(int nLook, int nViewKind) {
    // The look is stored before anything can fail, so a return of 0 still leaves the new look in
    // m_Info with no new view behind it. CreateLinkSlots relies on this look as its record key.
    m_Info.nLook = nLook;
    GuardedRelease(m_pView, "CRole::Create");
    DropCarriedRole();
    // A look of 10000 or more moves kind 4 to kind 10: 12003 / 10000 is 1 and switches, 9999 /
    // 10000 is 0 and does not. The changed kind is the one kept in m_nViewKind, which carriers use
    // later to build a copy of this role.
    if (nViewKind == 4 && nLook / 10000 != 0)
        nViewKind = 10;
    m_nViewKind = nViewKind;
    m_pView = SemmerCreate(nViewKind);
    if (!m_pView)
        return 0;
    m_pView->SetVariable(0, nLook);
    return 1;
}

BOOL CRole::Create(int nLook, int nViewKind) {
    if (!CreateView(nLook, nViewKind))
        return 0;
    // Only this role kind gets seats, so m_nRoleKind has to be set before Create is called.
    if (m_nRoleKind == 212)
        CreateLinkSlots();
    return 1;
}

BOOL CRole::CreateAt(int nLook, int nViewKind, OBJID id, const POINT* pWorldPos) {
    if (!CreateView(nLook, nViewKind))
        return 0;
    m_Info.id = id;
    // Without a position the stored world position serves for the map's cell below, and the view
    // is not placed. A given position is used here but not written to m_Info.
    const POINT world = pWorldPos ? *pWorldPos : m_Info.posWorld;
    if (pWorldPos)
        m_pView->SetPos(static_cast<float>(world.x), static_cast<float>(world.y), 0, 0, 1.0f);
    if (m_nViewKind == 9) {
        if (IGamemap* map = GetGameMap()) {
            POINT cell{0, 0};
            map->WorldToCell(world.x, world.y, &cell.x, &cell.y);
            // The look is split at its last digit: 1234 is registered as 123 and 4. ReleaseView
            // takes the entry out again by m_Info.id, so the id must not change in between.
            map->AddMapRole(nLook / 10, nLook % 10, id, &cell);
        }
    }
    return 1;
}

void CRole::ReleaseView() {
    if (m_nViewKind == 9) {
        if (IGamemap* map = GetGameMap())
            map->DelMapRole(m_Info.id);
    }
    GuardedRelease(m_pView, "CRole::ReleaseView");
    // A null name destroys all picture animations at once, where a real name would only reset the
    // matching ones.
    DelAniEffect(nullptr);
    GuardedRelease(m_pEffect, "CRole::ReleaseView");
    GuardedRelease(m_pGroundEffect, "CRole::ReleaseView");
    GuardedRelease(m_pInfoEffect, "CRole::ReleaseView");
    GuardedRelease(m_pScreenEffect, "CRole::ReleaseView");
    DropCarriedRole();
    ClearLinkSlots();
}

// Puts a transform's body on the view, or takes it off with id 0. The role's own look, armour and
// weapons in m_Info stay untouched meanwhile, which is what makes the way back possible.
void CRole::SetTransform(int nId) {
    SRoleInfo& info = m_Info;
    if (nId == 0) {
        if (!info.nTransform)
            return;
        if (m_pView) {
            m_pView->SetVariable(0, info.nLook);
            m_pView->SetVariable(1, info.usHair);
            m_pView->SetVariable(4, info.nArmor);
            m_pView->SetVariable(2, info.usHead);
            m_pView->SetVariable(6, info.nRWeapon);
            m_pView->SetVariable(7, info.nLWeapon);
            m_pView->SetVariable(9, info.nExtraPart);
            m_pView->SetVariable(8, info.nMount);
            // The dress shares variable 4 with the armour, so it has to be written after it to
            // win.
            if (info.nDress)
                m_pView->SetVariable(4, info.nDress);
        }
        // The scale goes back to 100, not to a value it had before the transform.
        info.nTransform = 0;
        info.nScale = 100;
        return;
    }
    IRoleData* data = RoleDataQuery();
    const CRoleRecord* r =
        data ? data->NeedRecord(ROLETABLE_TRANSFORM, static_cast<std::uint32_t>(nId), "transform",
                                "CRoleView::SetTransform")
             : nullptr;
    // An unknown id changes nothing: an earlier transform stays on with its scale.
    if (!r)
        return;
    info.nTransform = nId;
    // A record without a scale would draw nothing.
    const int scale = r->I32(L::TRANSFORM_SCALE);
    info.nScale = scale > 0 ? scale : 100;
    // Without a view the transform and scale are still recorded, but no variables are set.
    if (m_pView) {
        m_pView->SetVariable(3, r->I32(L::TRANSFORM_BODY));
        m_pView->SetVariable(4, 0);
        m_pView->SetVariable(6, r->I32(L::TRANSFORM_RWEAPON));
        m_pView->SetVariable(7, r->I32(L::TRANSFORM_LWEAPON));
        m_pView->SetVariable(9, r->I32(L::TRANSFORM_EXTRA));
        m_pView->SetVariable(8, r->I32(L::TRANSFORM_MOUNT));
    }
}

// ---------------------------------------------------------------------------
// Effect sets

IMy3DEffect* CRole::AddEffect(const char* pszName) {
    if (!pszName || !m_pEffect)
        return nullptr;
    // Removing the name first makes a repeated call start the effect again instead of stacking a
    // second copy.
    if (m_pEffect->Has(pszName))
        m_pEffect->Del(pszName);
    const int handle = m_pEffect->Add(pszName, 1);
    IRoleData* data = RoleDataQuery();
    const CRoleRecord* r = data ? data->GetRecordByName(ROLETABLE_ROLE_EFFECT, pszName) : nullptr;
    if (!r)
        return nullptr;
    POINT off{0, 0};
    GetEffectOffset(&off);
    // The record's own offset and the role's are added in 64 bits and then clamped, since their
    // int sum could overflow. The handle limits the offset to the part just added.
    m_pEffect->SetOffset(ClampToInt(static_cast<long long>(r->I32(L::OFFSET_X)) + off.x),
                         ClampToInt(static_cast<long long>(r->I32(L::OFFSET_Y)) + off.y),
                         r->I32(L::OFFSET_Z), handle);
    return m_pEffect;
}

IMy3DEffect* CRole::AddEffectAt(const char* pszName, int x, int y, bool bUnique) {
    if (!pszName || !m_pEffect)
        return nullptr;
    // With bUnique off, several copies of one effect can run side by side, each with the offset
    // given to its own handle.
    if (bUnique && m_pEffect->Has(pszName))
        m_pEffect->Del(pszName);
    const int handle = m_pEffect->Add(pszName, 1);
    POINT off{0, 0};
    GetEffectOffset(&off);
    m_pEffect->SetOffset(ClampToInt(static_cast<long long>(x) + off.x),
                         ClampToInt(static_cast<long long>(y) + off.y), 0, handle);
    return m_pEffect;
}

void CRole::DelEffect(const char* pszName) {
    if (pszName && m_pEffect)
        m_pEffect->Del(pszName);
}

BOOL CRole::TestEffect(const char* pszName) {
    return pszName && m_pEffect ? m_pEffect->Has(pszName) : 0;
}

void CRole::ClearEffects() {
    if (m_pEffect)
        m_pEffect->Clear();
}

// Starts from zero, takes the offset for the look and pose, then adds the mount's. A look offset
// of (10, -20) with a mount offset of (0, -30) gives (10, -50). A missing record counts as zero,
// so callers can always add the result.
void CRole::GetEffectOffset(POINT* pOffset) {
    if (!pOffset)
        return;
    *pOffset = POINT{0, 0};
    IRoleData* data = RoleDataQuery();
    if (!data)
        return;
    const std::uint32_t pose = IsPoseHeld() ? 1 : 0;
    if (const CRoleRecord* r = data->GetRecord(
            ROLETABLE_EFFECT_OFFSET, RoleKey(static_cast<std::uint32_t>(m_Info.nLook), pose)))
        *pOffset = POINT{r->I32(L::OFFSET_X), r->I32(L::OFFSET_Y)};
    const int mount = GetMount();
    if (mount) {
        if (const CRoleRecord* r =
                data->GetRecord(ROLETABLE_MOUNT_OFFSET, static_cast<std::uint32_t>(mount))) {
            pOffset->x = ClampToInt(static_cast<long long>(pOffset->x) + r->I32(L::OFFSET_X));
            pOffset->y = ClampToInt(static_cast<long long>(pOffset->y) + r->I32(L::OFFSET_Y));
        }
    }
}

void CRole::AddGroundEffect(const char* pszName) {
    if (!pszName || !m_pGroundEffect)
        return;
    if (m_pGroundEffect->Has(pszName))
        m_pGroundEffect->Del(pszName);
    m_pGroundEffect->Add(pszName, 1);
}

void CRole::DelGroundEffect(const char* pszName) {
    if (pszName && m_pGroundEffect)
        m_pGroundEffect->Del(pszName);
}

BOOL CRole::TestGroundEffect(const char* pszName) {
    return pszName && m_pGroundEffect ? m_pGroundEffect->Has(pszName) : 0;
}

void CRole::ClearGroundEffects() {
    if (m_pGroundEffect)
        m_pGroundEffect->Clear();
}

void CRole::AddInfoEffect(const char* pszEffect) {
    if (!pszEffect) {
        ASSERT(pszEffect);
        return;
    }
    AddInfoPart(pszEffect);
}

int CRole::AddInfoPart(const char* pszName) {
    if (!m_pInfoEffect)
        return -1;
    // Once raised, this flag makes ShowInfoEffects pay for the altitude; DelInfoEffect does not
    // lower it. Unlike AddScreenEffect, an equal name is not removed before the add.
    m_bInfoParts = 1;
    return m_pInfoEffect->Add(pszName, 1);
}

void CRole::DelInfoEffect(const char* pszEffect) {
    if (!pszEffect) {
        ASSERT(pszEffect);
        return;
    }
    if (m_pInfoEffect)
        m_pInfoEffect->Del(pszEffect);
}

BOOL CRole::TestInfoEffect(const char* pszEffect) {
    return pszEffect && m_pInfoEffect ? m_pInfoEffect->Has(pszEffect) : 0;
}

void CRole::AddScreenEffect(const char* pszName) {
    IF_NOT(pszName) return;
    // This set is made on first use, so roles that never show a screen effect carry none. The
    // other three sets are only used here if they already exist.
    if (!m_pScreenEffect)
        m_pScreenEffect = IMy3DEffect::EffectCreate();
    if (!m_pScreenEffect)
        return;
    if (m_pScreenEffect->Has(pszName))
        m_pScreenEffect->Del(pszName);
    m_pScreenEffect->Add(pszName, 1);
}

void CRole::DelScreenEffect(const char* pszName) {
    IF_NOT(pszName) return;
    if (m_pScreenEffect)
        m_pScreenEffect->Del(pszName);
}

BOOL CRole::TestScreenEffect(const char* pszName) {
    return pszName && m_pScreenEffect ? m_pScreenEffect->Has(pszName) : 0;
}

// Advances and draws in one call, so calling it twice in a frame runs the effects at double speed.
// A role without an info set gets no screen effects drawn either.
void ShowInfoEffects(CRole* pRole) {
    if (!pRole || !pRole->m_pInfoEffect)
        return;
    IGamemap* map = pRole->GetGameMap();
    if (!map)
        return;
    pRole->m_pInfoEffect->Process();
    int x = 0, y = 0;
    map->WorldToEffectPos(pRole->m_Info.posWorld.x, pRole->m_Info.posWorld.y, &x, &y);
    // Most roles never show an info effect; their altitude would cost the
    // cell's reading for a set that draws nothing.
    const int altitude = pRole->m_bInfoParts ? pRole->GetAltitude() : 0;
    // Screen y grows downward, so the altitude is subtracted to raise the info effects. The screen
    // effects below are drawn at the ground position without it.
    pRole->m_pInfoEffect->Show(x, ClampToInt(static_cast<long long>(y) - altitude), -1);
    if (pRole->m_pScreenEffect) {
        pRole->m_pScreenEffect->Process();
        pRole->m_pScreenEffect->Show(x, y, -1);
    }
}

// ---------------------------------------------------------------------------
// Picture animations

BOOL CRole::AddAniEffect(const char* pszName, int nLoops, int nFrameTime, int nShowParam,
                         int nLoopPause, int nOffX, int nOffY, int nAniFlag, int nDelay) {
    // Fewer than one loop, or a full list, refuses the animation before anything is built.
    if (!pszName || nLoops < 1 ||
        !ListHasRoom(m_setAniEffect.size(), ROLE_SHOW_CAP, "picture animations of a role"))
        return 0;
    auto ani = std::make_unique<CRoleAniEffect>();
    if (!ani->Set(pszName, nLoops, static_cast<DWORD>(nFrameTime), nShowParam,
                  static_cast<DWORD>(nLoopPause), nOffX, nOffY, nAniFlag,
                  static_cast<DWORD>(nDelay)))
        return 0;
    m_setAniEffect.push_back(std::move(ani));
    return 1;
}

BOOL CRole::AddAniEffectByName(const char* pszName) {
    IRoleData* data = RoleDataQuery();
    const CRoleRecord* r = pszName && data ? data->NeedRecordByName(ROLETABLE_ANI_EFFECT, pszName,
                                                                    "anieffect", "role ani effect")
                                           : nullptr;
    if (!r)
        return 0;
    // The record may name another animation to play; an empty text there means the record's own
    // name is used.
    std::string section = r->Text(L::ANI_NAME, L::ANI_NAME_SIZE);
    if (section.empty())
        section = pszName;
    return AddAniEffect(section.c_str(), r->I32(L::ANI_LOOPS), r->I32(L::ANI_FRAME_TIME),
                        r->I32(L::ANI_SHOW_PARAM), r->I32(L::ANI_LOOP_PAUSE),
                        r->I32(L::ANI_OFFSET_X), r->I32(L::ANI_OFFSET_Y), r->I32(L::ANI_FLAG),
                        r->I32(L::ANI_DELAY));
}

// Answers the loop value of the first animation with this name, not its place in the list; 0
// stands for no such animation.
int CRole::FindAniEffect(const char* pszName) const {
    if (!pszName)
        return 0;
    for (const auto& ani : m_setAniEffect)
        if (std::strcmp(ani->GetName(), pszName) == 0)
            return ani->GetLoops();
    return 0;
}

void CRole::DelAniEffect(const char* pszName) {
    if (!pszName) {
        m_setAniEffect.clear();
        return;
    }
    // Every animation of this name is reset but stays in the list. Entries leave it one by one
    // only in ProcessAniEffects, when their Process returns false.
    for (auto& ani : m_setAniEffect)
        if (std::strcmp(ani->GetName(), pszName) == 0)
            ani->Reset();
}

void CRole::ProcessAniEffects() {
    // Goes backwards so that erasing is harmless to the walk. With three entries, erasing the
    // middle one leaves the iterator on the old third, which is already done, and the next step
    // back reaches the first.
    for (auto it = m_setAniEffect.end(); it != m_setAniEffect.begin();) {
        --it;
        if (!(*it)->Process())
            it = m_setAniEffect.erase(it);
    }
    // Only these two sets advance here; the info and screen sets advance in ShowInfoEffects.
    if (m_pEffect)
        m_pEffect->Process();
    if (m_pGroundEffect)
        m_pGroundEffect->Process();
}

void CRole::ShowAniEffects(int x, int y) {
    IGamemap* map = GetGameMap();
    // Draws from newest to oldest, so the oldest animation is drawn last.
    for (auto it = m_setAniEffect.rbegin(); it != m_setAniEffect.rend(); ++it)
        (*it)->Show(x, y, map);
}

// ---------------------------------------------------------------------------
// Head-top displays

void CRole::AddFloatingStr(const char* pszText, DWORD dwColor, int nHeight, int nSpeed) {
    m_objFloatingStr.AddString(pszText, nHeight, dwColor, nSpeed);
}

void CRole::AddFloatingNum(int nNumber, int nCount, DWORD dwColor, int nDelay, int nSpread) {
    // A negative count is raised to 0 first, because as an unsigned value -1 would ask for
    // 4294967295 numbers.
    m_objFloatingNum.AddNumber(GetGameMap(), nNumber, static_cast<unsigned>(std::max(nCount, 0)),
                               dwColor, nDelay, nSpread, 1);
}

void CRole::ShowDamageNumber(int nValue, int nKind, DWORD dwColor, int nDelay, int nSpread) {
    m_objFloatingNum.AddNumber(GetGameMap(), nValue, 1, dwColor, nDelay, nSpread, nKind);
}

bool CRole::IsActionBusy() const {
    return IsMoveAction(m_Info.nAction);
}

BOOL CRole::SayHello(const char* pszText, int nMode) {
    if (!pszText || !*pszText)
        return 0;
    // The 1 is the kind the sink receives. Text that is not empty counts as said even when no sink
    // is set.
    if (g_pfnGreeting)
        g_pfnGreeting(m_Info.id, 1, pszText, nMode);
    return 1;
}

// ---------------------------------------------------------------------------
// Carrying

void CRole::CarryRole(CRole* pRole) {
    if (!pRole || pRole == this)
        return;
    // Has to come before the weapons are hidden and action 299 starts below, since dropping writes
    // the weapons back and plays action 100.
    DropCarriedRole();
    // A role is on one back at a time.
    if (pRole->m_pCarrier && pRole->m_pCarrier != this)
        pRole->m_pCarrier->DropCarriedRole();
    // The carried role is shown through a second view owned by the carrier. The role pointers on
    // both sides own nothing, and they are linked even if this view can't be made.
    m_pCarryView = SemmerCreate(pRole->m_nViewKind);
    if (m_pCarryView)
        CopyLook(m_pCarryView, *pRole);
    if (m_pView) {
        m_pView->SetVariable(6, 0);
        m_pView->SetVariable(7, 0);
    }
    PlayAction(299, -1, 0, 0);
    m_pCarryRole = pRole;
    pRole->m_bCarried = 1;
    pRole->m_pCarrier = this;
}

void CRole::DropCarriedRole() {
    // Both ends of the link are cleared together, so neither role keeps a pointer to the other.
    // The weapons and action 100 are restored below even if nobody was carried.
    if (m_pCarryRole) {
        m_pCarryRole->m_bCarried = 0;
        m_pCarryRole->m_pCarrier = nullptr;
    }
    m_pCarryRole = nullptr;
    GuardedRelease(m_pCarryView, "CRole::DropCarriedRole");
    if (m_pView) {
        m_pView->SetVariable(6, m_Info.nRWeapon);
        m_pView->SetVariable(7, m_Info.nLWeapon);
        PlayAction(100, -1, 0, 0);
    }
}

// ---------------------------------------------------------------------------
// Seats

const CRoleRecord* CRole::CarrierRecord() const {
    // Read anew by the current look on each call, so its seat count can differ from the lists made
    // earlier. LinkRoleAt and ShowBody therefore also keep within GetSeatAmount.
    IRoleData* data = RoleDataQuery();
    return data ? data->GetRecord(ROLETABLE_CARRIER, static_cast<std::uint32_t>(m_Info.nLook))
                : nullptr;
}

void CRole::CreateLinkSlots() {
    ClearLinkSlots();
    // A carrier's seats are all its line gives it: without one nobody sits.
    IRoleData* data = RoleDataQuery();
    const CRoleRecord* r =
        data ? data->NeedRecord(ROLETABLE_CARRIER, static_cast<std::uint32_t>(m_Info.nLook),
                                "carrier", "CRole::CreateLinkSlots")
             : nullptr;
    if (!r)
        return;
    const int seats = SeatCount(*r);
    // The two lists run in parallel: the same index is the same seat in both, and null marks a
    // free one. Any change to one has to be made to the other.
    m_vecLinkedRole.assign(static_cast<std::size_t>(seats), nullptr);
    m_vecLinkedView.assign(static_cast<std::size_t>(seats), nullptr);
}

// Releases the seat views and frees the seated roles. It writes their fields directly rather than
// calling UnlinkRole, which would shift the lists during the walk. A role that names another host
// by now is left alone.
void CRole::ClearLinkSlots() {
    for (IRoleView*& view : m_vecLinkedView)
        GuardedRelease(view, "CRole::ClearLinkSlots");
    // The seated roles get up: nothing seats them any more.
    for (CRole* role : m_vecLinkedRole) {
        if (role && role->m_pBoundHost == this) {
            role->m_pBoundHost = nullptr;
            role->m_idBoundRole = 0;
            role->m_bSelectable = 1;
        }
    }
    m_vecLinkedView.clear();
    m_vecLinkedRole.clear();
}

// Takes the lowest free seat and passes on LinkRoleAt's result; with no seat free it returns the
// seat amount.
int CRole::AddLinkedRole(CRole* pRole) {
    if (!pRole)
        return 0;
    for (std::size_t i = 0; i < m_vecLinkedRole.size(); ++i)
        if (!m_vecLinkedRole[i])
            return LinkRoleAt(pRole, static_cast<int>(i));
    return GetSeatAmount();
}

// Seats a role on a given free seat. The result is BeginLinkAction's for seat 0 and 0 in every
// other case, seated or refused; GetLinkedRole tells who sits where.
int CRole::LinkRoleAt(CRole* pRole, int nSeat) {
    if (!pRole || pRole == this)
        return 0;
    const CRoleRecord* r = CarrierRecord();
    if (!r || SeatCount(*r) == 0)
        return 0;
    if (nSeat < 0 || nSeat >= SeatCount(*r) || nSeat >= GetSeatAmount())
        return 0;
    const std::size_t seat = static_cast<std::size_t>(nSeat);
    if (m_vecLinkedView[seat])
        return 0;
    // Made before the role leaves its old seat, so that a failure here keeps it sitting where it
    // was.
    IRoleView* view = SemmerCreate(pRole->m_nViewKind);
    if (!view)
        return 0;
    // A role sits on one seat at a time.
    if (pRole->m_pBoundHost)
        pRole->m_pBoundHost->UnlinkRole(pRole, true);
    CopyLook(view, *pRole);
    view->SetVariable(6, 0);
    view->SetVariable(7, 0);
    m_vecLinkedView[seat] = view;
    m_vecLinkedRole[seat] = pRole;
    pRole->SetSelectable(0);
    pRole->m_idBoundRole = m_Info.id;
    pRole->m_pBoundHost = this;
    // Seat 0 alone drives the carrier's action: filling it begins the action and UnlinkRole ends
    // it when that seat is given up.
    if (nSeat == 0)
        return BeginLinkAction();
    return 0;
}

int CRole::UnlinkRole(CRole* pRole, bool bRemoveNow) {
    if (!pRole)
        return 0;
    const auto it = std::find(m_vecLinkedRole.begin(), m_vecLinkedRole.end(), pRole);
    if (it == m_vecLinkedRole.end())
        return 0;
    const std::size_t seat = static_cast<std::size_t>(it - m_vecLinkedRole.begin());
    if (seat == 0)
        EndLinkAction();
    // The delayed way only issues a command: the role keeps its seat, its view and its binding for
    // now.
    if (!bRemoveNow) {
        CCommand cmd;
        cmd.iType = _COMMAND_LINK_REMOVE;
        cmd.idTarget = pRole->GetID();
        return SetCommand(&cmd);
    }
    // Kept aside because the erase below drops the list's only pointer to the view.
    IRoleView* view = m_vecLinkedView[seat];
    // The seats behind move up by one and a null fills the end, keeping the list length. Removing
    // B from A, B, C leaves A, C, null, so C is then drawn at seat 1 and seat numbers must not be
    // remembered across this call.
    m_vecLinkedRole.erase(m_vecLinkedRole.begin() + static_cast<std::ptrdiff_t>(seat));
    m_vecLinkedView.erase(m_vecLinkedView.begin() + static_cast<std::ptrdiff_t>(seat));
    m_vecLinkedRole.push_back(nullptr);
    m_vecLinkedView.push_back(nullptr);
    GuardedRelease(view, "CRole::UnlinkRole");
    pRole->SetSelectable(1);
    pRole->m_idBoundRole = 0;
    pRole->m_pBoundHost = nullptr;
    return 1;
}

CRole* CRole::GetLinkedRole(int nSeat) const {
    if (nSeat < 0 || nSeat >= GetSeatAmount())
        return nullptr;
    return m_vecLinkedRole[static_cast<std::size_t>(nSeat)];
}

CRole* CRole::GetBoundRole() {
    if (!m_idBoundRole || !m_pBoundHost)
        return nullptr;
    // As the player set's lookup, which leaves the hero out.
    return m_pBoundHost->IsNotHero() ? m_pBoundHost : nullptr;
}

void CRole::LeaveBoundRole() {
    if (!m_idBoundRole)
        return;
    if (m_pBoundHost)
        m_pBoundHost->UnlinkRole(this, true);
    // UnlinkRole changes nothing when the host does not list this role, so the binding is cleared
    // here in any case.
    m_idBoundRole = 0;
    m_pBoundHost = nullptr;
    SetSelectable(1);
}

// Removes this role from the roles that carry or seat it, which hold plain pointers that would
// dangle once it is gone. Roles that it carries or seats itself are let go by ReleaseView.
void CRole::UnlinkEverything() {
    if (m_pCarrier && m_pCarrier->m_pCarryRole == this)
        m_pCarrier->DropCarriedRole();
    m_pCarrier = nullptr;
    if (m_pBoundHost)
        m_pBoundHost->UnlinkRole(this, true);
    m_pBoundHost = nullptr;
}

// ---------------------------------------------------------------------------
// Drawing

void CRole::Show() {
    ShowBody(nullptr);
}

void CRole::ShowBody(SCellRead* pCell) {
    // The hero stays visible to the player while hidden, drawn faintly with kHiddenAlpha; other
    // hidden roles are skipped.
    if (TestStatus(ROLESTATUS_HIDDEN, 0) && IsNotHero())
        return;
    if (TestStatus(ROLESTATUS_NOT_DRAWN, 0) || !m_pView)
        return;
    SCellRead own{};
    // A caller that has read the cell already can pass it in to save a second reading; otherwise
    // own is filled and used.
    SCellRead& read = pCell ? *pCell : (own = m_Info.ReadCell());
    if (!CanBeSelected(&read))
        return;
    IGamemap* map = GetGameMap();
    if (!map)
        return;
    const SRoleInfo& info = m_Info;

    int bx = 0, by = 0;
    map->WorldToEffectPos(info.posWorld.x, info.posWorld.y, &bx, &by);

    long long jump = 0, jumpSink = 0;
    if (IsJumping() && !TestStatus(ROLESTATUS_FLYING, 0)) {
        jump = GetJumpHeight();
        jumpSink = GetJumpSink();
    }
    // The body's y takes off both values, so nLift cancels there and shows up only in z and in the
    // lift of effects and texts. With a jump of 40, a jump sink of 10 and nLift 5, lift is 45 and
    // sink 5: the body is drawn 50 higher, the effects 45.
    const long long lift = jump + info.nLift;
    const long long sink = jumpSink - info.nLift;

    // Direction 0 gives -45 and direction 7 gives -360. A jump faces its landing point instead,
    // and a special action faces its target if that can be found.
    int angle = -(info.nDir + 1) * 45;
    if (IsJumping()) {
        angle = AngleOf(static_cast<long long>(info.posMoveTo.x) - info.posMoveFrom.x,
                        static_cast<long long>(info.posMoveTo.y) - info.posMoveFrom.y);
    } else if (IsSpecialActionNow()) {
        if (CRole* target = FindRoleById(info.cmdProc.idTarget))
            angle = AngleOf(static_cast<long long>(target->m_Info.posWorld.x) - info.posWorld.x,
                            static_cast<long long>(target->m_Info.posWorld.y) - info.posWorld.y);
    }
    const float scale = static_cast<float>(info.nScale) * g_fRoleScale * 0.01f;
    const float z = static_cast<float>(sink);

    m_pView->SetPos(
        static_cast<float>(bx + static_cast<long long>(info.cmdProc.posOffset.x)),
        static_cast<float>(by + static_cast<long long>(info.cmdProc.posOffset.y) - sink - lift), z,
        angle, scale);
    if (m_pCarryView)
        m_pCarryView->SetPos(static_cast<float>(bx), static_cast<float>(by - sink - lift), z, angle,
                             scale);

    // Seats: placed by their cell offsets from the carrier, turned with it.
    const CRoleRecord* carrier = m_vecLinkedView.empty() ? nullptr : CarrierRecord();
    // The smaller count wins, so neither the record nor the seat lists are read past their end.
    const int seats = carrier ? std::min(SeatCount(*carrier), GetSeatAmount()) : 0;
    int carrierColumn = 1; // the hold action's column unless begin or end plays
    if (carrier) {
        // The record holds three 4-byte actions from CARRIER_ACTION on: begin at 0, hold at 4 and
        // end at 8. The column found here picks the matching action of each seat further down.
        if (info.nAction == carrier->I32(L::CARRIER_ACTION))
            carrierColumn = 0;
        else if (info.nAction == carrier->I32(L::CARRIER_ACTION + 8))
            carrierColumn = 2;
    }
    const int d = WrapDir(info.nDir);
    for (int i = 0; i < seats; ++i) {
        IRoleView* view = m_vecLinkedView[static_cast<std::size_t>(i)];
        if (!view)
            continue;
        const std::size_t seat = SeatOffset(i);
        const long long f = carrier->I32(seat + L::SEAT_FORWARD);
        const long long s = carrier->I32(seat + L::SEAT_SIDE);
        // The side direction is two of the eight steps on from the forward one, a quarter turn, so
        // the seats turn with the carrier.
        const long long cx = f * DirDx(d) + s * DirDx(d + 2);
        const long long cy = f * DirDy(d) + s * DirDy(d + 2);
        // One cell along x moves a seat by (32, 16) and one along y by (-32, 16), so an offset of
        // (1, 1) lands 32 straight below the carrier.
        view->SetPos(static_cast<float>(bx + 32 * (cx - cy)),
                     static_cast<float>(by + 16 * (cx + cy) - sink - lift), z, angle, scale);
    }

    // Ground shadow.
    const POINT cell = info.Cell(read);
    const bool seaMap = (map->GetMapType() & kSeaMapFlag) != 0;
    const bool noShadowCell = map->GetTerrain(cell.x, cell.y) == kNoShadowTerrain;
    const bool shadowAllowed = MapAllowsShadow();
    const bool shadow = GetShadowMode() == 1 && !TestStatus(ROLESTATUS_SPECIAL_REGION, 0) &&
                        m_nViewKind != 9 && !seaMap && !noShadowCell && shadowAllowed;
    if (shadow) {
        // Added only if lacking, since AddGroundEffect would otherwise restart the shadow at each
        // draw.
        if (!TestGroundEffect(kGroundShadow))
            AddGroundEffect(kGroundShadow);
    } else {
        DelGroundEffect(kGroundShadow);
    }

    // Keep the action and frame.
    m_pView->SetAction(info.nAction, 0, 0, 0, 0, 0);
    m_pView->SetVariable(10, info.nFrame);
    if (m_pCarryView) {
        m_pCarryView->SetAction(info.nAction, 0, 0, 0, 0, 0);
        m_pCarryView->SetVariable(10, info.nFrame);
    }
    for (int i = 0; i < seats; ++i) {
        IRoleView* view = m_vecLinkedView[static_cast<std::size_t>(i)];
        if (!view)
            continue;
        view->SetAction(carrier->I32(SeatOffset(i) + static_cast<std::size_t>(carrierColumn) * 4),
                        0, 0, 0, 0, 0);
        view->SetVariable(10, info.nFrame);
    }

    // Fade-out.
    float fade = 1.0f;
    if (m_dwFadeBegin) {
        // The unsigned difference stays right when timeGetTime wraps round to zero. A begin time
        // of 0 means no fade is running.
        const DWORD since = timeGetTime() - m_dwFadeBegin;
        fade = std::max(0.0f, 1.0f - static_cast<float>(since) / static_cast<float>(kFadeMs));
    }

    if (GetRoleKindById(info.id) == 1) {
        IRoleData* data = RoleDataQuery();
        if (const CRoleRecord* r =
                data ? data->GetRecordByName(ROLETABLE_NAME_TINT, info.szName) : nullptr)
            m_pView->SetVariable(32, static_cast<std::int64_t>(r->U16(L::TINT_LOW)) |
                                         (static_cast<std::int64_t>(r->U16(L::TINT_HIGH)) << 16));
    }

    // Light.
    const DWORD ambient = map->GetAmbientColor();
    // A map is dim as soon as one colour channel is under 204, which is 80 percent of 255.
    const bool dim =
        ((ambient >> 16) & 0xFF) < 204 || ((ambient >> 8) & 0xFF) < 204 || (ambient & 0xFF) < 204;
    // Two chances in 40, or 5 percent per role drawn, so more roles on the map mean more flicker.
    // x then falls in 250 to 349, y in -350 to -251 and z in -1200 to -801.
    if (dim && CrtRand() % 40 < 2) {
        g_light.x = static_cast<float>(300 + CrtRand() % 100 - 50);
        g_light.y = static_cast<float>(-300 + CrtRand() % 100 - 50);
        g_light.z = static_cast<float>(-1000 + CrtRand() % 400 - 200);
    }
    // Uses much the same tests as the ground shadow, so that a role without shadow is also lit
    // evenly.
    const bool flat = TestStatus(ROLESTATUS_SPECIAL_REGION, 0) ||
                      TestStatus(ROLESTATUS_HIDDEN, 0) || seaMap || noShadowCell || !shadowAllowed;
    auto light = [&](IRoleView* view) {
        if (flat)
            view->SetLight(0, 0, 0, 0, 0.8f, 0.1f, 0.1f, 0.1f);
        else
            view->SetLight(GetShadowMode(), g_light.x, g_light.y, g_light.z, 0.35f * fade, 0.1f,
                           0.1f, 0.1f);
    };

    // Colour.
    const DWORD colour = m_dwColor;
    const float alpha =
        static_cast<float>(TestStatus(ROLESTATUS_HIDDEN, 0) ? kHiddenAlpha : (colour >> 24) & 0xFF);
    auto tint = [&](IRoleView* view) {
        // The fade scales only the alpha: a full 255 at fade 0.6 gives 0.6, a hidden role's 85
        // gives 0.2.
        view->SetColor(alpha * fade / 255.0f, static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                       static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(colour & 0xFF) / 255.0f);
    };
    for (IRoleView* view : {m_pView, m_pCarryView}) {
        if (view) {
            light(view);
            tint(view);
        }
    }
    for (int i = 0; i < seats; ++i) {
        if (IRoleView* view = m_vecLinkedView[static_cast<std::size_t>(i)]) {
            light(view);
            tint(view);
        }
    }

    // Mouse, then what is drawn over the body.
    int mx = 0, my = 0;
    map->GetMousePos(&mx, &my);
    // The mouse goes through the same conversion as the role's position, so both are in the same
    // space for the test. m_nMouseHit changes only when drawing gets this far.
    map->WorldToEffectPos(mx, my, &mx, &my);
    m_nMouseHit = m_pView->MouseTest(mx, my);
    ShowAniEffects(info.posWorld.x, ClampToInt(info.posWorld.y - lift));
    m_objFloatingStr.Show(
        POINT{info.posScreen.x, ClampToInt(static_cast<long long>(info.posScreen.y) - lift - 100)});

    if (m_pGroundEffect) {
        // The ground effect stays at the unraised position and grows with height instead: a lift
        // of 100 gives 1.5 times the size.
        const float g = lift < 1 ? 1.0f : static_cast<float>(lift) * 0.005f + 1.0f;
        m_pGroundEffect->SetScale(g, g, g, -1, 0);
        m_pGroundEffect->Show(bx, by, -1);
    }
    if (m_pEffect)
        m_pEffect->Show(bx, ClampToInt(by - lift), -1);
}
