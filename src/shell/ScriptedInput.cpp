#include "shell/ScriptedInput.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "foundation/BaseFunc.h"
#include "gui/YvGui.h"
#include "roleview/IRoleView.h"
#include "shell/MainDlg.h"
#include "shell/ShellTrace.h"
#include "time/TimeSource.h"
#include "ui/base/WindowUtils.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "window/KeyFilter.h"

#include <iterator>
#include <sstream>

namespace {

constexpr std::size_t kMaxSteps = 64;
// The pointer rests this far above a fighter's feet: on its body.
constexpr int kBodyAboveFeet = 10;
// How long a pointing step waits for the server's answer at most.
constexpr std::uint32_t kPointWaitMs = 5000;

// The battle holds the server's details of the fighter, not only the
// placeholder it keeps while the question is out (all values 0).
bool HasAnsweredDetail(CBattle& battle, IFighterInfo& fighter) {
    const FighterDetail* pDetail = battle.GetFighterDetail(fighter.GetType(), fighter.GetID());
    if (pDetail == nullptr)
        return false;
    for (std::uint16_t v : pDetail->ausValue)
        if (v != 0)
            return true;
    return false;
}

// A point on the fighter's body where it was last drawn, on no other
// fighter's and under no window: the views' own hit tests around its feet. False while it has
// no view, was not drawn or is covered everywhere.
bool FindBodyPoint(CBattle& battle, IFighterInfo* pFighter, POINT* pOut) {
    CFighter* pTarget = pFighter->GetFighter();
    IRoleView* pView = pTarget != nullptr ? pTarget->GetView() : nullptr;
    if (pView == nullptr)
        return false;
    POINT feet{};
    pFighter->GetShowInfo(&feet, nullptr, nullptr, nullptr);
    auto onlyTarget = [&](int x, int y) {
        if (pView->HitTest(x, y, feet.x, feet.y) == 0 || IsPointUnderShownDialog(POINT{x, y}))
            return false;
        bool bOther = false;
        battle.ForEachFighter([&](CFighter* p) {
            if (p != pTarget && p->GetView() != nullptr &&
                p->GetView()->HitTest(x, y, feet.x, feet.y) != 0)
                bOther = true;
        });
        return !bOther;
    };
    constexpr int kStep = 4;
    constexpr int kReach = 240;
    for (int dy = -kReach / 2; dy <= kReach; dy += kStep)
        for (int dx = 0; dx <= kReach; dx += kStep)
            for (int sx : {feet.x + dx, feet.x - dx})
                if (onlyTarget(sx, feet.y - dy)) {
                    *pOut = POINT{sx, feet.y - dy};
                    return true;
                }
    return false;
}

LPARAM PointParam(POINT pt) {
    return MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
}

} // namespace

CScriptedInput& ScriptedInput() {
    static CScriptedInput s_input;
    return s_input;
}

bool CScriptedInput::Parse(const std::string& strText, std::string* pError) {
    std::vector<SStep> steps;
    std::istringstream lines(strText);
    std::string line;
    int nLine = 0;
    while (std::getline(lines, line)) {
        ++nLine;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t nFirst = line.find_first_not_of(" \t");
        if (nFirst == std::string::npos || line[nFirst] == ';')
            continue;
        std::istringstream words(line);
        std::string bar;
        std::string kind;
        std::string what;
        std::string extra;
        SStep step;
        const bool bRead = static_cast<bool>(words >> bar >> step.nBar >> kind >> what);
        if (!bRead || bar != "bar" ||
            (kind != "attack" && kind != "click" && kind != "key" && kind != "point") ||
            (kind == "key" && (what.size() != 1 || what[0] < 'A' || what[0] > 'Z')) ||
            (words >> extra) || steps.size() >= kMaxSteps) {
            if (pError != nullptr)
                *pError = "line " + std::to_string(nLine) + " is not a step";
            return false;
        }
        step.bAttack = kind == "attack";
        step.bPoint = kind == "point";
        if (kind == "key") {
            step.nKey = what[0];
        } else if (step.bAttack || step.bPoint) {
            step.strFighter = what;
        } else {
            try {
                step.nControl = static_cast<unsigned>(std::stoul(what));
            } catch (const std::exception&) {
                if (pError != nullptr)
                    *pError = "line " + std::to_string(nLine) + " names no control";
                return false;
            }
        }
        steps.push_back(step);
    }
    m_vecSteps = std::move(steps);
    m_nNext = 0;
    m_bMoved = false;
    return true;
}

void CScriptedInput::Step(COrlentDlg& dlg) {
    if (m_nNext >= m_vecSteps.size())
        return;
    CBattle* pBattle = PeekDefaultBattle();
    CBattleUI& ui = CBattleUI::Instance();
    if (pBattle == nullptr || !pBattle->IsActive() ||
        pBattle->GetState() != BATTLESTATE_COMMAND_INPUT ||
        !TickReached(timeGetTime(), ui.GetNextCommandTick()) || ui.IsInputOver())
        return;
    const SStep& step = m_vecSteps[m_nNext];
    CMyYvDialog* pBar = dlg.m_dlgGameInterface.GetWindow(step.nBar);
    if (pBar == nullptr || !pBar->IsWindowVisible())
        return;
    if (step.nKey != 0) {
        if (!m_bTold)
            ShellTrace("input: alt+%c on %u", step.nKey, step.nBar);
        m_bTold = true;
        // The key as the keyboard gives it, with Alt held.
        const bool bAltWas = plat::window::IsVirtualKeyDown(VK_MENU);
        plat::window::SetVirtualKeyDown(VK_MENU, true);
        dlg.OnKeyboardHook(WM_KEYDOWN, static_cast<WPARAM>(step.nKey), 0);
        plat::window::SetVirtualKeyDown(VK_MENU, bAltWas);
        if (!pBar->IsWindowVisible()) {
            ++m_nNext;
            m_bTold = false;
        }
        return;
    }
    if (!step.bAttack && !step.bPoint) {
        const CYvCtrl* pCtrl = pBar->GetCtrl(step.nControl);
        if (pCtrl == nullptr) {
            ShellTrace("input: no control %u on %u", step.nControl, step.nBar);
            ++m_nNext;
            return;
        }
        // A control the bar has not shown yet (its skills still coming)
        // would drop the press: a person waits until it shows.
        if (!pCtrl->IsWindowVisible())
            return;
        RECT rc{};
        pCtrl->GetWindowRect(rc);
        const POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ShellTrace("input: click %u on %u", step.nControl, step.nBar);
        // The press goes to the top window under the point: say when that
        // is not the bar, or a lost press is silent.
        if (const CYvDialog* pTop = TopDialogAt(pt); pTop != nullptr && pTop != pBar)
            ShellTrace("input: the press at (%ld, %ld) lands on dialog %u", static_cast<long>(pt.x),
                       static_cast<long>(pt.y), pTop->GetDialogID());
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, PointParam(pt));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, PointParam(pt));
        ++m_nNext;
        return;
    }
    IFighterInfo* pTarget = nullptr;
    pBattle->ForEachFighter([&](CFighter* p) {
        if (pTarget == nullptr && step.strFighter == p->GetInfo()->GetName())
            pTarget = p->GetInfo();
    });
    if (pTarget == nullptr) {
        ShellTrace("input: no fighter %s", step.strFighter.c_str());
        ++m_nNext;
        return;
    }
    POINT pt{};
    if (!FindBodyPoint(*pBattle, pTarget, &pt))
        return;
    if (step.bPoint) {
        const std::uint32_t now = timeGetTime();
        if (!m_bTold) {
            ShellTrace("input: point %s", step.strFighter.c_str());
            m_bTold = true;
            m_tPointStart = now;
            m_bPointAnswered = false;
        }
        // The pointer stays on the fighter each frame, where it may have
        // moved to.
        dlg.WindowProc(WM_MOUSEMOVE, 0, PointParam(pt));
        const bool bTimedOut = now - m_tPointStart >= kPointWaitMs;
        if (!m_bPointAnswered && !bTimedOut) {
            m_bPointAnswered = HasAnsweredDetail(*pBattle, *pTarget);
            return;
        }
        if (!m_bPointAnswered)
            ShellTrace("input: no details of %s came", step.strFighter.c_str());
        ++m_nNext;
        m_bTold = false;
        m_bPointAnswered = false;
        return;
    }
    if (!m_bMoved) {
        dlg.WindowProc(WM_MOUSEMOVE, 0, PointParam(pt));
        m_bMoved = true;
        return;
    }
    if (!m_bTold)
        ShellTrace("input: attack %s", step.strFighter.c_str());
    m_bTold = true;
    dlg.WindowProc(WM_LBUTTONDOWN, 0, PointParam(pt));
    dlg.WindowProc(WM_LBUTTONUP, 0, PointParam(pt));
    m_bMoved = false;
    // A click that missed (the fighter moved under the pointer) is tried
    // again while the bar stays up.
    if (!pBar->IsWindowVisible()) {
        ++m_nNext;
        m_bTold = false;
    }
}
