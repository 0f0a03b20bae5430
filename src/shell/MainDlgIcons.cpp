// The main dialog's rows of the command table for the status icon bar: icons
// the game adds, the flower arrival, and the coach hint's opening and closing.
#include "feature/FlowerRank.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "shell/MouseModes.h"

#include "ui/main/DlgStatusIconBar.h"
#include "ui/main/MainWindowIds.h"

namespace {
constexpr int FLOWER_STATE_ASKED = 0xFF;
constexpr int FLOWER_STATE_RANKED = 1;
// The clew lands this far inside the icon's corner.
constexpr int kClewInset = 14;

} // namespace

CDlgStatusIconBar& COrlentDlg::StatusIconBar() {
    return m_dlgGameInterface.m_CDlgStatusIconBar;
}

void COrlentDlg::SetStatusIconCommands() {
    SetCommand(UICMD_STATUS_ICON_ADD,
               [this](int nStatus) { StatusIconBar().AddBuffIcon(nStatus); });
    SetCommand(UICMD_STATUS_ICONS_REFRESH, [this](int) { StatusIconBar().AddBlessIcon(); });
    SetCommand(UICMD_COACH_ICON_CHANCE, [this](int) { StatusIconBar().AddCoachChanceIcon(); });
    SetCommand(UICMD_COACH_ICON_FAC_CHANCE,
               [this](int) { StatusIconBar().AddFacCoachChanceIcon(); });
    SetCommand(UICMD_COACH_ICON_EXP_GRASP, [this](int) { StatusIconBar().AddCoachExpGraspIcon(); });
    SetCommand(UICMD_COACH_ICON_CHANCE_EARLY,
               [this](int) { StatusIconBar().AddCoachChanceIconEarly(); });
    SetCommand(UICMD_STATUS_ICON_UPDATE, [this](int) { StatusIconBar().UpdateIcons(); });
    // The flower ranking complete: where the hero is ranked the ranking
    // window shows (or refreshes). Ranked or not, the girl-flower icon plays
    // its arrival: the player asked by pressing it.
    SetCommand(UICMD_FLOWER_RANK_STATE, [this](int) {
        CDlgFlowerRank& rank = m_dlgGameInterface.m_CDlgFlowerRank;
        const int nState = g_objHero.GetFlowerRank().GetState();
        // A place still asked: the answers are not all in.
        if (nState == FLOWER_STATE_ASKED)
            return;
        if (nState == FLOWER_STATE_RANKED) {
            if (!rank.IsWindowVisible())
                ShowGameWindow(CDlgFlowerRank::IDD, true);
            else
                rank.Refresh();
        }
        StatusIconBar().PlayFlowerArrival();
    });
    // The coach hint opens over the coach experience icon; with a flag the
    // icon closes it again with the flying clew a few seconds later.
    SetCommand(UICMD_COACH_HINT_SHOW, [this](int nFlag) {
        auto* pIcon = static_cast<CCoachExpGraspIcon*>(StatusIconBar().FindIcon(8));
        if (pIcon == nullptr)
            return;
        m_dlgGameInterface.m_CDlgCoachHint.ShowDialog(5);
        m_dlgGameInterface.m_CDlgCoachHint.Refresh();
        pIcon->SetOpen(nFlag);
    });
    SetCommand(UICMD_COACH_HINT, [this](int nFlag) {
        CMyYvDialog* pHint = m_dlgGameInterface.GetWindow(IDD_CDlgCoachHint);
        auto* pIcon = static_cast<CCoachExpGraspIcon*>(StatusIconBar().FindIcon(8));
        if (nFlag != 0 && pIcon != nullptr && pHint != nullptr) {
            RECT rc{};
            pHint->GetWindowRect(rc);
            const int from[2] = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            int x = 0;
            int y = 0;
            pIcon->GetPos(x, y);
            const int to[2] = {x + kClewInset, y + kClewInset};
            m_flyEffect.StartClewDisappear(from, to);
        }
        if (pHint != nullptr)
            pHint->ShowDialog(0);
    });
}

void COrlentDlg::SetOverlayCommands() {
    SetCommand(UICMD_PLACE_NUMBER_COUNTER, [this](int) { PlaceNumberCounter(); });
    SetCommand(UICMD_WINDOW_LAYOUT, [this](int nCode) { OpenWindowGroup(nCode); });
}

void COrlentDlg::ProcessGameInterface() {
    // The interface's frame runs the status icons with its other windows.
    if (m_bInterfaceCreated)
        m_dlgGameInterface.Process();
}

bool COrlentDlg::IsPkChoosing() {
    return m_nMouseMode == MOUSE_MODE_PK_TARGET;
}
