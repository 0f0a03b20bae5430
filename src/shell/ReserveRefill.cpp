// The automatic refill of the hero from its reserves, and the reserve
// window's showing that goes with it.
#include "battle/Battle.h"
#include "feature/Phantling.h"
#include "network/msg/MsgReserveRefill.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"

#include <algorithm>

namespace {

// The hero's own refills leave the id at 0; a Phantling's refill passes its id. Nothing is sent
// when the message cannot be built.
void SendRefill(int nAction, std::uint32_t id = 0) {
    CMsgReserveRefill msg;
    if (msg.Create(nAction, id, 0))
        msg.Send();
}

} // namespace

void COrlentDlg::AutoRefillReserves() {
    if (!m_bEnteredGame)
        return;
    const DWORD dwNow = timeGetTime();
    // The unsigned difference stays right when timeGetTime wraps: from 0xffffff00 to 0x100 is 512
    // ms.
    if (dwNow - m_dwLastReserveRefill < RESERVE_REFILL_INTERVAL_MS)
        return;
    // Stamped before the battle and life checks, so a turn refused there also uses up the
    // interval.
    m_dwLastReserveRefill = dwNow;
    if (QueryDefaultBattle()->IsActive() || g_objHero.GetLife() <= 0)
        return;
    // Below this level refills are asked for even with an empty reserve, and the reserve window
    // stays hidden.
    const bool bBelowReserves =
        static_cast<unsigned>(g_objHero.GetLevel()) < CDlgHpMpState::kFirstLevel;
    CDlgStatusHead& head = m_dlgGameInterface.m_CDlgStatusHead;
    if (g_objHero.GetLife() < g_objHero.GetMaxLife() &&
        (g_objHero.GetReserveLife() != 0 || bBelowReserves)) {
        SendRefill(RESERVEREFILL_HERO_LIFE);
        head.ShowHeroBless();
    }
    if (g_objHero.GetMana() < g_objHero.GetMaxMana() &&
        (g_objHero.GetReserveMana() != 0 || bBelowReserves)) {
        SendRefill(RESERVEREFILL_HERO_MANA);
        head.ShowHeroBless();
    }
    // The Phantlings the head panel shows draw on the hero's life reserve.
    for (int i = 0; i < CDlgStatusHead::kPhantlingSlots; ++i) {
        const std::uint32_t id = head.GetSlotPhantling(i);
        const CPhantling* p = id != 0 ? g_objHero.GetPhantling(id) : nullptr;
        // Skips empty slots, ids the hero no longer holds and Phantlings at full life.
        if (p == nullptr || p->GetLife() >= p->GetMaxLife() ||
            (g_objHero.GetReserveLife() == 0 && !bBelowReserves))
            continue;
        SendRefill(RESERVEREFILL_PHANTLING_LIFE, id);
        // Slots count from 0 here, but the panel's call takes them from 1.
        head.ShowPhantlingBless(i + 1);
    }
    CDlgHpMpState& state = m_dlgGameInterface.m_CDlgHpMpState;
    if (bBelowReserves) {
        if (state.IsWindowVisible())
            state.ShowDialog(0);
        return;
    }
    // The limit in full: a level-66 reserve of type 3 holds 66000.
    const auto limit = static_cast<std::int64_t>(std::max(g_objHero.GetReserveLimit(), 0));
    // With a limit of 66000 the window shows once either reserve is under 6600 and hides only when
    // both reach 66000. In between it is left as it is, so it does not flicker around one
    // threshold.
    const std::int64_t life = g_objHero.GetReserveLife();
    const std::int64_t mana = g_objHero.GetReserveMana();
    if (life < limit / 10 || mana < limit / 10)
        state.ShowState(false, static_cast<unsigned>(g_objHero.GetLevel()));
    else if (life >= limit && mana >= limit && state.IsWindowVisible())
        state.ShowDialog(0);
}
