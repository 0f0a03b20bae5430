/*
 * Keeps a copy of a player's appearance for a window, draws it and owns the items shown with it.
 * Copying a look dresses the body from the player's role data; for a player other than the hero it
 * also sends an equipment request and empties the slots, which SetEquipment then fills. SetAction
 * chooses what is played, but the frame counter moves on inside Show, so the animation advances
 * only while the preview is being drawn. The two slot arrays hold plain pointers that may repeat,
 * so an item is deleted only after looking for it in the other slots.
 */
#include "role/Dummy.h"

#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgObserve.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "role/RoleBattleView.h"
#include "role/RoleGuard.h"
#include "roleview/IRoleView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

namespace {

// The preview's body: a player role that plays its actions as they are,
// whatever map the hero stands on.
class CDummyBody final : public CPlayer {
public:
    // Set in the constructor, so the flag already holds when CreateRole calls Create.
    CDummyBody() { m_bKeepAction = 1; }
};

using rolebase::DeleteGuarded;

bool IsBattleActive() {
    return RoleBattleView().IsActive();
}

// Taking the array by reference keeps its size known: 31 bytes and the terminator fit, longer
// names are cut. Null gives an empty name.
void CopyName(char (&dst)[32], const char* pszSrc) {
    std::snprintf(dst, sizeof dst, "%s", pszSrc ? pszSrc : "");
}

} // namespace

CDummy::CDummy() = default;

CDummy::~CDummy() {
    DeleteGuarded(m_pRole);
    // The items belong to the preview: they go with it.
    ReleaseItems();
}

// ---------------------------------------------------------------------------
// The body

bool CDummy::SetLook(int nLook) {
    CreateRole(nLook, 1);
    return true;
}

void CDummy::CreateRole(int nLook, int bRecreate) {
    if (!m_pRole) {
        m_pRole = new CDummyBody;
        if (!m_pRole)
            return;
        m_pRole->Create(static_cast<std::uint16_t>(nLook), 1);
    } else if (bRecreate) {
        m_pRole->Create(static_cast<std::uint16_t>(nLook), 1);
    } else {
        m_pRole->SetLook(nLook);
    }
}

// Id 0 is stored as 0, while the other overload stores the hero's real id; CopyLook accepts either
// as the hero.
BOOL CDummy::CopyPlayerLook(OBJID idPlayer) {
    CPlayer* pPlayer = idPlayer == 0 ? static_cast<CPlayer*>(&g_objHero)
                                     : PlayerWorld().FindPlayer(idPlayer, true);
    if (!pPlayer)
        return 0;
    // Turned away before m_idPlayer changes, so a refused id leaves the preview as it was.
    if (!IsPlayerId(pPlayer->GetID()) || pPlayer->GetID() == ID_COMPANION ||
        dynamic_cast<CCompanion*>(pPlayer))
        return 0;
    m_idPlayer = idPlayer;
    return CopyLook(pPlayer);
}

BOOL CDummy::CopyPlayerLook(CPlayer* pPlayer) {
    if (!pPlayer)
        return 0;
    m_idPlayer = pPlayer->GetID();
    return CopyLook(pPlayer);
}

// Reads m_idPlayer to decide about the equipment request, so both callers set it first.
BOOL CDummy::CopyLook(CPlayer* pPlayer) {
    const int nKind = pPlayer->GetRoleKind();
    if (nKind < 11 || nKind > 13)
        return 0;
    const SRoleInfo& src = pPlayer->m_Info;
    CreateRole(src.nLook, 0);
    if (!m_pRole)
        return 0;
    m_pRole->SetHair(src.usHair);
    m_pRole->SetHeadLook(src.usHead);
    m_pRole->SetArmor(src.nArmor);
    m_pRole->SetArmet(src.nArmet);
    m_pRole->SetRWeapon(src.nRWeapon);
    m_pRole->SetLWeapon(src.nLWeapon);
    m_pRole->SetDress(src.nDress);
    // The preview takes a fixed direction, whichever way the copied player is facing.
    m_pRole->SetDir(7);
    m_pRole->SetMateName("");
    CopyName(m_szName, src.szName);
    if (m_idPlayer != 0 && m_idPlayer != g_objHero.GetID()) {
        CMsgObserve msg;
        if (msg.Create(OBSERVE_EQUIPMENT, m_idPlayer, 0))
            msg.Send();
        // The old items must go before the answer is stored: SetEquipment puts items into
        // sub-slots 1 and 2 only while these are empty, so leftovers would keep the new player's
        // items out.
        ClearEquipment();
    }
    return 1;
}

// The items and the names stay; only the body and the player id are dropped.
void CDummy::ReleaseRole() {
    m_idPlayer = 0;
    DeleteGuarded(m_pRole);
}

// Without a body the request is dropped and the old action stays. Loop counts 0 and 1 both play
// one pass, since Show goes back to standing as soon as the count is 0 at the end of a pass.
void CDummy::SetAction(int nAction, int nLoops) {
    if (!m_pRole)
        return;
    m_nAction = nAction;
    if (IRoleView* pView = m_pRole->GetView())
        pView->SetAction(nAction, 1, 0, 0, 0, 0);
    m_nFrame = 0;
    m_nLoops = nLoops;
}

int CDummy::Process() {
    if (!m_pRole)
        return 0;
    m_pRole->RunCommandQueue();
    return 1;
}

int CDummy::Show(const POINT& posScreen, int nZoom, int nTilt, int nAngle, int nLoop) {
    IRoleView* pView = m_pRole ? m_pRole->GetView() : nullptr;
    if (!pView)
        return 0;
    CMyBitmap::ClearBuffer(1, 0, 0);
    IGamemap* pMap = g_objHero.GetActiveMap();
    // The map converts the screen point, so nothing is drawn without one, and the frame counter
    // rests as well.
    if (!pMap)
        return 0;
    pMap->ScreenToWorld(posScreen.x, posScreen.y, &m_pRole->m_Info.posWorld.x,
                        &m_pRole->m_Info.posWorld.y);
    m_pRole->m_Info.nScale = nZoom;
    int vx = 0, vy = 0;
    pMap->ScreenToEffectPos(posScreen.x, posScreen.y, &vx, &vy);
    // A zoom of 100 gives the view a scale of 0.7.
    pView->SetPos(static_cast<float>(vx), static_cast<float>(vy), 0, nAngle,
                  static_cast<float>(nZoom) * 0.007f);
    pView->SetVariable(11, nTilt);

    const DWORD dwInterval = m_pRole->GetFrameInterval(m_nAction);
    const int nFrames = pView->SetAction(m_nAction, 1, 0, 0, 0, nLoop);
    const DWORD dwNow = timeGetTime();
    // Moves at most one frame per call, however late the call comes. The unsigned difference stays
    // right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (m_bAnimate && dwNow - m_dwFrameTime >= dwInterval) {
        ++m_nFrame;
        m_dwFrameTime = dwNow;
    }
    // A pass has ended. With 2 loops the count goes to 1, then to 0, which brings back the stand
    // action and sets -1; a count of -1 passes both tests and repeats without end. The view
    // receives the stand action at the next Show.
    if (m_nFrame >= nFrames) {
        m_nFrame = 0;
        if (m_nLoops > 0)
            --m_nLoops;
        if (m_nLoops == 0) {
            m_nAction = DUMMY_STAND_ACTION;
            m_nLoops = -1;
        }
    }
    // The body stands where the window asked for it. Windows are drawn
    // through a flat camera (a scene point is a screen point), while the
    // body was placed at the point's effect position: off the map, it is
    // seen through a camera that takes that position back to the point. In
    // a battle the screen point is taken as it is.
    const bool bBattle = IsBattleActive();
    // With the point at (400, 300) and its effect position at (1000, 700), the camera is shifted
    // by (-600, -400).
    if (!bBattle)
        CMyBitmap::SetFlatCamera(posScreen.x - vx, posScreen.y - vy, 100);
    // Set only after the wrap above, so the view is not given a frame past the action's end.
    pView->SetVariable(10, m_nFrame);
    pView->SetLight(0, 300.0f, -300.0f, -1000.0f, 0.8f, 0.1f, 0.1f, 0.1f);
    const int nHit =
        bBattle ? pView->MouseTest(posScreen.x, posScreen.y) : pView->MouseTest(vx, vy);
    // Takes the shift away again, or whatever is drawn next through the flat camera would be
    // displaced.
    if (!bBattle)
        CMyBitmap::SetFlatCamera(0, 0, 100);
    return nHit;
}

// ---------------------------------------------------------------------------
// Equipment

bool CDummy::IsHeld(const CItem* pItem) const {
    for (const CItem* p : m_pEquip)
        if (p == pItem)
            return true;
    for (const CItem* p : m_pSubEquip)
        if (p == pItem)
            return true;
    return false;
}

// Call it after the slot has been overwritten or emptied; otherwise that slot itself still counts
// as a holder and the item is kept.
void CDummy::ReleaseIfUnheld(CItem* pItem) {
    if (pItem && !IsHeld(pItem))
        DeleteGuarded(pItem);
}

// Empties all slots first and deletes afterwards, so no slot points to a deleted item meanwhile.
// The list has room for 15 distinct items, one for each of the 11 positions and 4 sub-slots.
void CDummy::ReleaseItems() {
    // Each distinct item once, however many slots hold it.
    CItem* pHeld[_MAX_EQUIPMENT + DUMMY_SUB_SLOTS] = {};
    int nHeld = 0;
    auto take = [&](CItem*& pSlot) {
        CItem* p = pSlot;
        pSlot = nullptr;
        if (!p)
            return;
        for (int i = 0; i < nHeld; ++i)
            if (pHeld[i] == p)
                return;
        pHeld[nHeld++] = p;
    };
    for (CItem*& p : m_pEquip)
        take(p);
    for (CItem*& p : m_pSubEquip)
        take(p);
    for (int i = 0; i < nHeld; ++i)
        DeleteGuarded(pHeld[i]);
}

// The destructor calls ReleaseItems instead, so it leaves the hero's observed Phantlings alone.
void CDummy::ClearEquipment() {
    ReleaseItems();
    g_objHero.ClearObservedPhantlings(1);
}

BOOL CDummy::SetEquipment(int nPosition, CItem* pItem) {
    if (!pItem)
        return 0;
    if (nPosition - 1 < 0 || nPosition - 1 >= _MAX_EQUIPMENT) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR,
               "nPosition-1>=0 && nPosition-1<_MAX_EQUIPMENT", __LINE__, "3DRole/Dummy");
        return 1;
    }
    if (nPosition == _MAX_EQUIPMENT)
        return 1;
    if (nPosition != DUMMY_SUIT_POSITION) {
        CItem* pOld = m_pEquip[nPosition - 1];
        m_pEquip[nPosition - 1] = pItem;
        if (pOld != pItem)
            ReleaseIfUnheld(pOld);
        return 1;
    }

    // Flag 0 leads to sub-slot 0 and flag 3 to sub-slot 3, both replacing what is there; flags 1
    // and 2 share sub-slots 1 and 2.
    int nFlag[ITEM_STATE_FLAG_AMOUNT] = {};
    pItem->GetStateFlags(nFlag);
    CItem* pOld[2] = {nullptr, nullptr};
    if (nFlag[0]) {
        pOld[0] = m_pSubEquip[0];
        m_pSubEquip[0] = pItem;
    }
    // Fills gaps only. An item with both flags takes both sub-slots when they are empty; if the
    // first is taken, flag 1 uses the second and flag 2 finds no place.
    for (int f = 1; f <= 2; ++f) {
        if (!nFlag[f])
            continue;
        if (!m_pSubEquip[1])
            m_pSubEquip[1] = pItem;
        else if (!m_pSubEquip[2])
            m_pSubEquip[2] = pItem;
    }
    if (nFlag[3]) {
        pOld[1] = m_pSubEquip[3];
        m_pSubEquip[3] = pItem;
    }
    // Released only once every slot is written, so that an item still sitting in another sub-slot
    // is found there and kept.
    ReleaseIfUnheld(pOld[0]);
    // One item may have been in sub-slots 0 and 3 at once; a second release would work on a
    // deleted pointer.
    if (pOld[1] != pOld[0])
        ReleaseIfUnheld(pOld[1]);
    return 1;
}

// The preview keeps ownership, so the pointer is good only until the slot's item is replaced or
// cleared.
CItem* CDummy::GetEquipment(int nPosition, int nIndex) const {
    if (nPosition - 1 < 0 || nPosition - 1 >= _MAX_EQUIPMENT) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR,
               "nPosition-1>=0 && nPosition-1<_MAX_EQUIPMENT", __LINE__, "3DRole/Dummy");
        return nullptr;
    }
    // Checked for every position, so an ordinary one also needs an index of 0 to 3, although it is
    // not used there.
    if (nIndex < 0 || nIndex >= DUMMY_SUB_SLOTS)
        return nullptr;
    if (nPosition == DUMMY_SUIT_POSITION)
        return m_pSubEquip[nIndex];
    return m_pEquip[nPosition - 1];
}

// Counts slots, not items: one item filling sub-slots 1 and 2 gives 2.
int CDummy::CountSubItems(std::uint32_t idType) const {
    return static_cast<int>(
        std::count_if(std::begin(m_pSubEquip), std::end(m_pSubEquip),
                      [idType](const CItem* p) { return p && p->GetType() == idType; }));
}

int CDummy::CountSuitPieces(std::uint32_t idSuit) const {
    // Without this, items whose suit id is 0 would count as pieces of one suit.
    if (idSuit == 0)
        return 0;
    int n = 0;
    for (const CItem* p : m_pSubEquip)
        if (p && p->GetSuitId() == idSuit)
            ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Names

void CDummy::SetMateName(const char* pszName) {
    // Null is caught here because CopyName would turn it into an empty name. The body's own mate
    // name stays empty, as CopyLook set it.
    if (pszName)
        CopyName(m_szMate, pszName);
}

// Comes from the body's role data, not from the items in the slots.
int CDummy::GetRoleRWeapon() const {
    return m_pRole ? m_pRole->m_Info.nRWeapon : 0;
}
