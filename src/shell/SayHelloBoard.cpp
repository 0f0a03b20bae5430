/*
 * Keeps one chat bubble per role id and draws it beside the speaker. Text arrives through the
 * greeting sink or directly at SayHello, which finds or makes the speaker's entry. Show then drops
 * entries whose bubble has run empty and draws the role bubbles in list order, so the last entry
 * is drawn over the others. The battle state is checked both when text arrives and when bubbles
 * are drawn.
 */
#include "shell/SayHelloBoard.h"

#include "battle/Battle.h"
#include "gamemap/IGamemap.h"
#include "role/ChatBubble.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "role/Role.h"
#include "world/GameMain.h"

#include <utility>

namespace {

bool IsBattleRunning() {
    return QueryDefaultBattle()->IsActive();
}

void SayHelloToBoard(OBJID idRole, int nKind, const char* pszText, int nMode) {
    SayHelloBoard().SayHello(idRole, nKind, pszText, nMode);
}

void PutText(CChatBubble& bubble, const char* pszText, int nMode) {
    if (nMode == 0)
        bubble.SetText(pszText);
    else
        bubble.AddText(pszText);
}

} // namespace

CSayHelloBoard::CSayHelloBoard() = default;
CSayHelloBoard::~CSayHelloBoard() = default;

void CSayHelloBoard::SayHello(OBJID idRole, int nKind, const char* pszText, int nMode) {
    if (pszText == nullptr)
        return;
    // Only the kind that fits the present state is taken: a role's line during a battle is
    // dropped, not queued.
    const int nAccepted = IsBattleRunning() ? SAYHELLO_KIND_FIGHTER : SAYHELLO_KIND_ROLE;
    if (nKind != nAccepted)
        return;
    for (std::size_t i = 0; i < m_vecEntry.size(); ++i) {
        SEntry& entry = m_vecEntry[i];
        if (entry.idRole != idRole)
            continue;
        // Text from the other kind must go first, or a non-zero mode would add the new line to it.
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

// Returns false with the outputs untouched when the role is not found or cannot be selected.
bool CSayHelloBoard::PlaceRoleBubble(OBJID idRole, int& x, int& y, int& nMode) {
    CPlayer* pRole = PlayerWorld().FindPlayer(idRole, true);
    if (pRole == nullptr || !pRole->CanBeSelected())
        return false;
    IGamemap* pMap = QueryDefaultGamemap();
    if (pRole->IsJumping() && pMap != nullptr) {
        // In the air the head is raised by the jump's height.
        POINT world{};
        pRole->GetWorldPos(&world);
        pMap->WorldToScreen(world.x, world.y - pRole->GetJumpHeight(), &x, &y);
    } else {
        pRole->GetScreenPos(&x, &y);
    }
    if (pMap != nullptr)
        pMap->AdjustScreenPos(&x, &y);
    nMode = pRole->GetDir();
    return true;
}

void CSayHelloBoard::Show() {
    const bool bBattle = IsBattleRunning();
    // No step in the loop head: erasing entry 1 of 3 moves entry 2 into its place, so index 1 must
    // be looked at again.
    for (std::size_t i = 0; i < m_vecEntry.size();) {
        SEntry& entry = m_vecEntry[i];
        if (entry.pBubble->IsEmpty()) {
            m_vecEntry.erase(m_vecEntry.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Advanced before the skips below, which would otherwise repeat the same entry forever.
        ++i;
        int x = 0;
        int y = 0;
        int nMode = 0;
        if (entry.nKind == SAYHELLO_KIND_ROLE) {
            if (bBattle || !PlaceRoleBubble(entry.idRole, x, y, nMode))
                continue;
        } else {
            // Fighters are placed by the battle core, which is not built
            // yet: their bubbles are kept but not drawn.
            continue;
        }
        // Near an edge the side replaces the role's direction; the right edge is tested last and
        // wins if both apply.
        if (x < SAYHELLO_EDGE)
            nMode = SAYHELLO_MODE_LEFT_EDGE;
        if (x > g_nScreenWidth - SAYHELLO_EDGE)
            nMode = SAYHELLO_MODE_RIGHT_EDGE;
        entry.pBubble->Show(x, y, nMode);
    }
}

void CSayHelloBoard::Reset() {
    m_vecEntry.clear();
}

// The board keeps ownership. The pointer survives reordering of the list, but not Reset or the
// removal of its entry in Show.
const CChatBubble* CSayHelloBoard::GetBubble(OBJID idRole) const {
    for (const SEntry& entry : m_vecEntry)
        if (entry.idRole == idRole)
            return entry.pBubble.get();
    return nullptr;
}

CSayHelloBoard& SayHelloBoard() {
    static CSayHelloBoard s_objBoard;
    return s_objBoard;
}

void InstallSayHelloSink(bool bInstall) {
    SetGreetingSink(bInstall ? &SayHelloToBoard : nullptr);
}
