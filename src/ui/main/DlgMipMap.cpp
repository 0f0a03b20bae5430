/*
 * Draws the current map's whole picture as a window and turns clicks on it into walking orders for
 * the hero. Open takes the window's size from the picture; Show then draws in a fixed order:
 * picture, flags, child controls, cell read-out. The marks and the walk target are kept by the
 * hero's CMiniMap, while the window holds its own two flag effects and works them through the
 * static helpers of CDlgMiniMap. WindowProc removes a mark on the press and starts the walk on the
 * release.
 */
#include "ui/main/DlgMipMap.h"

#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/DlgMiniMap.h"
#include "window/WinMsg.h"

#include <cstdint>

CDlgMipMap::~CDlgMipMap() {
    CDlgMiniMap::ReleaseEffect(m_pPendingFlag);
    CDlgMiniMap::ReleaseEffect(m_pDestFlag);
}

void CDlgMipMap::DoDataExchange() {
    DDX_Control(MIPMAP_IDC_CELL, m_staCell);
}

int CDlgMipMap::OnInitDialog() {
    SetUpOnce();
    AddCtrl(&m_staCell, false);
    m_staCell.ShowWindow(0);
    return 1;
}

// Both checks run before ShowDialog, so a failure leaves the screen as it was.
bool CDlgMipMap::Open() {
    const unsigned idMap = CurrentMapId();
    if (idMap == 0)
        return false;
    CMySize size{0, 0};
    CAni* pPicture = g_objHero.GetMiniMap().GetMapPicture(idMap, 1);
    if (pPicture == nullptr || !pPicture->GetSize(0, size)) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(FALSE) in %d line of %s" BRISEL_LOG_STAR, MIPMAP_ASSERT_LINE,
               MIPMAP_SOURCE);
        return false;
    }
    ShowDialog(5);
    // Opened over whatever is up (the NPC's talk sits at the screen's centre
    // too): the map the player asked for is seen and takes the clicks.
    BringWindowToTop();
    // Half of the spare room goes to each side: an 800 wide picture on a 1024 wide screen starts
    // at x 112. A picture larger than the screen gets a negative corner and hangs over both edges.
    MoveWindow((CMyBitmap::GetScreenWidth() - size.cx) / 2,
               (CMyBitmap::GetScreenHeight() - size.cy) / 2, size.cx, size.cy);
    return true;
}

// An arrival while the window is hidden is dropped, so it leaves no restart waiting for the next
// opening.
void CDlgMipMap::ResetDestFlag() {
    if (IsWindowVisible())
        m_bResetDestFlag = true;
}

bool CDlgMipMap::IsFlagShown(bool bPending) const {
    return CDlgMiniMap::TestFlagEffect(bPending ? m_pPendingFlag : m_pDestFlag,
                                       bPending ? MINIMAP_FLAG_PENDING : MINIMAP_FLAG_REACHED);
}

int CDlgMipMap::Show() {
    const unsigned idMap = CurrentMapId();
    if (idMap == 0)
        return 0;
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    miniMap.m_ptMouse = POINT{cursor.x - m_rect.left, cursor.y - m_rect.top};
    miniMap.Show(idMap, POINT{m_rect.left, m_rect.top}, 0, 1, m_nOpacity);

    POINT at{0, 0};
    // The pending flag follows the walk target in each drawn frame and is deleted once the
    // mini-map reports no target.
    if (miniMap.GetTargetPos(&at)) {
        if (CDlgMiniMap::AddFlagEffect(m_pPendingFlag, MINIMAP_FLAG_PENDING))
            CDlgMiniMap::ShowEffectAt(m_pPendingFlag, at);
    } else {
        CDlgMiniMap::DeleteFlagEffect(m_pPendingFlag, MINIMAP_FLAG_PENDING);
    }
    // ResetDestFlag only leaves a request; the effect is added here at the next draw, and clearing
    // the request keeps that to one time per arrival.
    if (m_bResetDestFlag) {
        CDlgMiniMap::AddFlagEffect(m_pDestFlag, MINIMAP_FLAG_REACHED);
        m_bResetDestFlag = false;
    }
    if (CDlgMiniMap::TestFlagEffect(m_pDestFlag, MINIMAP_FLAG_REACHED) &&
        miniMap.GetLastTargetPos(&at))
        CDlgMiniMap::ShowEffectAt(m_pDestFlag, at);

    CMyYvDialog::Show();

    // The cell under the cursor, its read-out standing on the cursor.
    POINT cell{0, 0};
    if (PtInWindow(cursor) &&
        miniMap.PicToCell(idMap, POINT{cursor.x - m_rect.left, cursor.y - m_rect.top}, &cell, 0)) {
        char text[32];
        // Cell 45, 7 reads "045, 007".
        SafeFormat(text, "%03d, %03d", static_cast<int>(cell.x), static_cast<int>(cell.y));
        m_staCell.SetWindowTextA(text);
        RECT rc{};
        m_staCell.GetWindowRect(rc);
        const int h = rc.bottom - rc.top;
        // The text's bottom edge sits at the cursor: with a height of 16 and the cursor at y 300
        // its top is 284.
        m_staCell.MoveWindow(cursor.x, cursor.y - h, rc.right - rc.left, h);
        m_staCell.ShowWindow(1);
        m_staCell.Show();
    } else {
        m_staCell.ShowWindow(0);
    }

    // ShowEffectAt leaves the per-frame update to its caller, so each existing effect is advanced
    // here, once per frame.
    for (IMy3DEffect* pEffect : {m_pPendingFlag, m_pDestFlag})
        if (pEffect != nullptr)
            pEffect->Process();
    return 1;
}

void CDlgMipMap::OnHidden() {
    if (m_pDestFlag != nullptr)
        m_pDestFlag->Clear();
}

LRESULT CDlgMipMap::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
        // The casts keep the sign of the packed coordinates: 0xFFFF becomes -1 and not 65535.
        // Taking off the window's corner gives the picture point that FindMark and PicToCell
        // expect.
        const POINT at{static_cast<std::int16_t>(LOWORD(lParam)) - m_rect.left,
                       static_cast<std::int16_t>(HIWORD(lParam)) - m_rect.top};
        CMiniMap& miniMap = g_objHero.GetMiniMap();
        const unsigned idMap = CurrentMapId();
        if (msg == WM_LBUTTONDOWN) {
            // A searched place's mark goes with a press on it.
            if (const CMiniMapMark* pMark = miniMap.FindMark(MINIMAP_MARK_BLINK, at)) {
                // The mark's values are copied first, so the delete call does not work from the
                // entry it removes.
                const unsigned idMark = pMark->idMap;
                const POINT pic = pMark->ptPic;
                miniMap.DelMarkAt(MINIMAP_MARK_BLINK, idMark, pic, 0);
            }
        } else if (idMap != 0 && !g_objHero.IsTeamFollower()) {
            // A team follower never gets here. The destination is stored before the command is
            // posted, so it is in place when the command is handled.
            POINT cell{0, 0};
            if (miniMap.PicToCell(idMap, at, &cell, 0)) {
                g_objHero.SetSeekDestination(-1, cell.x, cell.y);
                PostCmdToMainWnd(UICMD_SEEK_DESTINATION, 0);
            }
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}
