/*
 * Keeps one speech bubble per role id and draws it at the speaker's head. SayHello accepts only
 * the kind that fits the moment, fighters in battle and roles outside it, and fills the speaker's
 * bubble; Show drops emptied bubbles, asks the player world or the battle view for a position and
 * draws in list order. The battle view is shared by all managers and not owned, so it must outlive
 * its use or be set to null.
 */
#include "role/SayHelloMgr.h"

#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/ChatBubble.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"

#include <utility>

namespace {

const ISayHelloBattleView* s_pBattleView = nullptr;

bool IsBattleRunning() {
    return s_pBattleView != nullptr && s_pBattleView->IsBattleRunning();
}

void PutText(CChatBubble& bubble, const char* pszText, int nMode) {
    if (nMode == 0)
        bubble.SetText(pszText);
    else
        bubble.AddText(pszText);
}

} // namespace

void SetSayHelloBattleView(const ISayHelloBattleView* pView) {
    s_pBattleView = pView;
}

CSayHelloMgr::CSayHelloMgr() = default;
CSayHelloMgr::~CSayHelloMgr() = default;

void CSayHelloMgr::SayHello(OBJID idRole, int nKind, const char* pszText, int nMode) {
    if (pszText == nullptr)
        return;
    const int nAccepted = IsBattleRunning() ? SAYHELLO_KIND_FIGHTER : SAYHELLO_KIND_ROLE;
    if (nKind != nAccepted)
        return;
    for (std::size_t i = 0; i < m_vecEntry.size(); ++i) {
        SEntry& entry = m_vecEntry[i];
        if (entry.idRole != idRole)
            continue;
        // A battle began or ended since the last text, so the old lines go even if this one is
        // appended.
        if (entry.nKind != nKind)
            entry.pBubble->Clear();
        entry.nKind = nKind;
        PutText(*entry.pBubble, pszText, nMode);
        // The speaker's bubble goes on top.
        std::swap(entry, m_vecEntry.back());
        return;
    }
    SEntry entry;
    entry.idRole = idRole;
    entry.nKind = nKind;
    entry.pBubble = std::make_unique<CChatBubble>();
    PutText(*entry.pBubble, pszText, nMode);
    m_vecEntry.push_back(std::move(entry));
}

bool CSayHelloMgr::PlaceRoleBubble(OBJID idRole, int& x, int& y, int& nMode) {
    CPlayer* pRole = PlayerWorld().FindPlayer(idRole, true);
    if (pRole == nullptr || !pRole->CanBeSelected())
        return false;
    IGamemap* pMap = QueryDefaultGamemap();
    if (pRole->IsJumping() && pMap != nullptr) {
        // In the air the head is raised by the jump's height.
        POINT world{};
        pRole->GetWorldPos(&world);
        // World y grows downward, so the height is subtracted before the conversion to the screen.
        pMap->WorldToScreen(world.x, world.y - pRole->GetJumpHeight(), &x, &y);
    } else {
        pRole->GetScreenPos(&x, &y);
    }
    if (pMap != nullptr)
        pMap->AdjustScreenPos(&x, &y);
    nMode = pRole->GetDir();
    return true;
}

bool CSayHelloMgr::PlaceFighterBubble(OBJID idFighter, int& x, int& y, int& nMode) {
    int nHeight = 0;
    int nRaise = 0;
    if (s_pBattleView == nullptr ||
        !s_pBattleView->GetFighterAnchor(idFighter, x, y, nMode, nHeight, nRaise))
        return false;
    y -= nHeight + nRaise;
    return true;
}

void CSayHelloMgr::Show() {
    const bool bBattle = IsBattleRunning();
    for (std::size_t i = 0; i < m_vecEntry.size();) {
        SEntry& entry = m_vecEntry[i];
        if (entry.pBubble->IsEmpty()) {
            // The next entry moves into this index, so i stays; it is raised below before any
            // other continue.
            m_vecEntry.erase(m_vecEntry.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        int x = 0;
        int y = 0;
        int nMode = 0;
        if (entry.nKind == SAYHELLO_KIND_ROLE) {
            if (bBattle || !PlaceRoleBubble(entry.idRole, x, y, nMode))
                continue;
        } else if (!bBattle || !PlaceFighterBubble(entry.idRole, x, y, nMode)) {
            continue;
        }
        // Near an edge the speaker's direction gives way to the edge mode.
        if (x < SAYHELLO_EDGE)
            nMode = SAYHELLO_MODE_LEFT_EDGE;
        if (x > CMyBitmap::GetScreenWidth() - SAYHELLO_EDGE)
            nMode = SAYHELLO_MODE_RIGHT_EDGE;
        entry.pBubble->Show(x, y, nMode);
    }
}

void CSayHelloMgr::Reset() {
    m_vecEntry.clear();
}

const CChatBubble* CSayHelloMgr::GetBubble(OBJID idRole) const {
    for (const SEntry& entry : m_vecEntry)
        if (entry.idRole == idRole)
            return entry.pBubble.get();
    return nullptr;
}
