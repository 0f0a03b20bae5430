// The hover tips the game windows ask the main dialog for: a window that sees
// the mouse over one of its icons posts the tip's place (UI 7) and what lies
// under the mouse (UI 4, 8, 9); UI 6 takes the tip away. The tip is drawn
// anew every frame from the window's current contents.
#include "shell/MainDlg.h"

#include "dataset/GameDataSet.h"
#include "gfx/CMyBitmap.h"

namespace {

constexpr int UICMD_TIP_SET_KIND4 = 4;
constexpr int UICMD_TIP_HIDE = 6;
constexpr int UICMD_TIP_SET_POS = 7;
constexpr int UICMD_TIP_SET_KIND8 = 8;
constexpr int UICMD_TIP_SET_KIND8_IF_NONE = 9;
// Tip argument of kind 4 that names no window: two lines of text.
constexpr int TIPARG_TEXT_LINES = 15;
constexpr DWORD kYellow = 0xffffff00;

} // namespace

POINT PlaceTipBesideWindow(const RECT& rcWnd, int nTipWidth, int nTipHeight, int nScreenWidth) {
    POINT pt{rcWnd.right, (rcWnd.top + rcWnd.bottom - nTipHeight) / 2};
    if (pt.x + nTipWidth > nScreenWidth)
        pt.x = rcWnd.left - nTipWidth;
    return pt;
}

void COrlentDlg::SetTipCommands() {
    SetCommand(UICMD_TIP_SET_KIND4, [this](int nArg) {
        m_bTipShown = true;
        m_nTipKind = 4;
        m_nTipArg = nArg;
    });
    SetCommand(UICMD_TIP_SET_KIND8, [this](int nArg) {
        m_bTipShown = true;
        m_nTipKind = 8;
        m_nTipArg = nArg;
    });
    SetCommand(UICMD_TIP_SET_KIND8_IF_NONE, [this](int nArg) {
        if (m_bTipShown)
            return;
        m_bTipShown = true;
        m_nTipKind = 8;
        m_nTipArg = nArg;
    });
    SetCommand(UICMD_TIP_HIDE, [this](int) { m_bTipShown = false; });
    // Both words are signed: a tip may start left of or above the screen.
    SetCommand(UICMD_TIP_SET_POS, [this](int nPacked) {
        const auto word = static_cast<std::uint32_t>(nPacked);
        m_ptTip.x = static_cast<std::int16_t>(word & 0xFFFF);
        m_ptTip.y = static_cast<std::int16_t>(word >> 16);
    });
}

void COrlentDlg::ShowHoverTip() {
    if (m_nTipKind != 4)
        return;
    // Only the text lines stand without a window; the item rows follow the
    // windows whose grids hold the hovered item.
    if (m_nTipArg == TIPARG_TEXT_LINES) {
        for (auto [idText, dy] : {std::pair<std::uint32_t, int>{10068, 20}, {10069, 38}}) {
            const char* pszText = GameDataSetQuery()->GetStr(idText);
            if (pszText != nullptr && *pszText != '\0')
                CMyBitmap::ShowString(m_ptTip.x, m_ptTip.y + dy, kYellow, pszText);
        }
    }
}
