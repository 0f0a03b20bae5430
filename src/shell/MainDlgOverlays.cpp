// What the main dialog draws straight onto the screen over the battle: the
// souls of fallen fighters flying to the battle grave button.
#include "shell/MainDlg.h"

#include "battle/Battle.h"
#include "gui/YvGui.h"
#include "role/ImgNumCounter.h"

namespace {

// The grave button rises from this line of the screen over 2.5 s.
constexpr int kGraveBaseY = 654;
constexpr DWORD kGraveRiseMs = 2500;
// The soul rises this far before it flies, so it aims that much lower.
constexpr int kSoulRise = 100;

} // namespace

void COrlentDlg::AddSoulFly(int x, int y) {
    m_listSoulFly.push_back(std::make_unique<CSoulFlyEffect>(x, y));
}

void COrlentDlg::StepSoulFlyEffects() {
    for (const auto& pSoul : m_listSoulFly)
        pSoul->Process();
}

void COrlentDlg::ShowGraveButton(const RECT& rc, int nCount) {
    m_rcGrave = rc;
    m_bGraveShown = true;
    m_nGraveCount = nCount;
    m_bGraveBusy = false;
}

void COrlentDlg::DrawSoulEffects() {
    if (!m_bGraveShown)
        return;
    const int h = m_rcGrave.bottom - m_rcGrave.top;
    if (m_bGraveBusy) {
        const DWORD elapsed = timeGetTime() - m_tGrave;
        int top = kGraveBaseY - h;
        if (elapsed >= kGraveRiseMs)
            m_bGraveBusy = false;
        else
            top = kGraveBaseY - static_cast<int>(elapsed * static_cast<DWORD>(h) / kGraveRiseMs);
        m_rcGrave.bottom = top + h;
        m_rcGrave.top = top;
    }
    const int tx = m_rcGrave.left + (m_rcGrave.right - m_rcGrave.left) / 2;
    const int ty = kGraveBaseY - h / 2 + kSoulRise;
    // An arrival frees its place; the next soul is examined at the same
    // index, so two that arrive in one frame both count.
    for (std::size_t i = 0; i < m_listSoulFly.size();) {
        CSoulFlyEffect& soul = *m_listSoulFly[i];
        soul.SetTargetPos(tx, ty);
        soul.Show();
        if (!soul.SetTarget(tx, ty)) {
            ++i;
            continue;
        }
        const int at[2] = {tx, kGraveBaseY - h / 2};
        m_effectSet.AddEffect(at, "soul05", false);
        m_listSoulFly.erase(m_listSoulFly.begin() + static_cast<std::ptrdiff_t>(i));
        ++m_nGraveCount;
    }
}

POINT ChooseNumberCounterPlace(POINT base, const std::function<bool(POINT)>& fnCovered) {
    static constexpr POINT kMoves[4] = {{0, 0}, {300, -125}, {-300, 200}, {300, 200}};
    static constexpr POINT kAround[5] = {{0, 0}, {-40, -40}, {40, -40}, {-40, 40}, {40, 40}};
    for (const POINT& move : kMoves) {
        const POINT at{base.x + move.x, base.y + move.y};
        bool bFree = true;
        for (const POINT& d : kAround)
            bFree = bFree && !fnCovered(POINT{at.x + d.x, at.y + d.y});
        if (bFree)
            return at;
    }
    return base;
}

void COrlentDlg::PlaceNumberCounter() {
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr || !pBattle->IsActive())
        return;
    const POINT* pCentre = pBattle->GetScreenCentre();
    const POINT base{pCentre ? pCentre->x : 0, 200};
    // A point lies over the main dialog's own window unless a shown window
    // stands over it.
    auto covered = [](POINT pt) {
        for (CYvDialog* pDlg : YvGuiMgrQuery()->GetDialogs()) {
            if (pDlg == nullptr || !pDlg->IsWindowVisible())
                continue;
            RECT rc{};
            pDlg->GetWindowRect(rc);
            if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
                return true;
        }
        return false;
    };
    g_objImgNumCounter.SetPos(ChooseNumberCounterPlace(base, covered));
}
