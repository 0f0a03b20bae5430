/*
 * Draws the zoomed map, polls the server for the marked roles and plays the shrink that closes the
 * window. Show does the work of each frame: poll, shrink step, map, tip. A left press in
 * WindowProc sets the centre and starts the shrink, which Show carries on until it hides the
 * window. OnShown puts zoom, centre and shrink step back for the next opening.
 */
#include "ui/main/DlgZoomMap.h"

#include "feature/MapMarkSet.h"
#include "foundation/SafeFormat.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgMapMembers.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "time/TimeSource.h"
#include "ui/base/WindowUtils.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <string>

// x and y count just when bCell is set; the other actions go out with a zero in their place.
void CDlgZoomMap::Send(std::uint8_t ucAction, int x, int y, bool bCell) {
    CMsgMapMembers msg;
    if (bCell ? msg.Create(ucAction, x, y) : msg.Create(ucAction, std::uint32_t{0}))
        msg.Send();
}

void CDlgZoomMap::DoDataExchange() {
    DDX_Control(ZOOMMAP_IDC_TIP, m_staTip);
}

int CDlgZoomMap::OnInitDialog() {
    SetUpOnce();
    AddCtrl(&m_staTip, false);
    m_staTip.ShowWindow(0);
    m_tNextPoll = plat::clock::WallTime();
    // The first poll goes out at once, so the marks needn't wait for the first interval.
    Send(ZOOMMAP_ACTION_POLL);
    m_tNextPoll += ZOOMMAP_POLL_SECONDS;
    return 1;
}

// Without a current map the window stays closed.
void CDlgZoomMap::Open() {
    const unsigned idMap = CurrentMapId();
    if (idMap == 0)
        return;
    ShowDialog(5);
    CMySize size{0, 0};
    g_objHero.GetMiniMap().GetFrameSize(idMap, &size, 1);
}

// A step past a limit stops on it: 1.95 and a step of 0.1 give 2.0.
void CDlgZoomMap::Zoom(bool bIn, float fStep) {
    if (!IsWindowVisible())
        return;
    m_fZoom = bIn ? std::min(m_fZoom + fStep, ZOOMMAP_ZOOM_MAX)
                  : std::max(m_fZoom - fStep, ZOOMMAP_ZOOM_MIN);
}

int CDlgZoomMap::Show() {
    const unsigned idMap = CurrentMapId();
    if (idMap == 0)
        return 0;
    // Whole seconds: "later than" the poll time set 2 ahead polls every 3.
    const std::time_t now = plat::clock::WallTime();
    if (now > m_tNextPoll) {
        m_tNextPoll = now + ZOOMMAP_POLL_SECONDS;
        Send(ZOOMMAP_ACTION_POLL);
    }
    if (m_bShrinking) {
        // The step grows before it is used, so the shrink speeds up: 0.0011 on the first call,
        // 0.0012 on the second. From zoom 1.0 it takes about 128 calls to fall below 0.05.
        m_fShrinkStep += ZOOMMAP_SHRINK_STEP_GROWTH;
        m_fZoom -= m_fShrinkStep;
        // The world behind comes closer while the map shrinks away.
        if (m_fZoom < ZOOMMAP_SHRINK_WORLD_FROM && m_fZoom > ZOOMMAP_SHRINK_END)
            if (IGamemap* pMap = QueryDefaultGamemap()) {
                pMap->SetViewScale(ZOOMMAP_SHRINK_WORLD_SCALE);
                pMap->Process();
            }
        // Leaves before anything is drawn, as the window has just been hidden.
        if (m_fZoom < ZOOMMAP_SHRINK_END) {
            m_bShrinking = false;
            ShowDialog(0);
            return 1;
        }
    }
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    // The map is given the mouse as a point of the window, before it is drawn.
    miniMap.m_ptMouse = POINT{cursor.x - m_rect.left, cursor.y - m_rect.top};
    miniMap.ShowZoom(idMap, POINT{m_rect.left, m_rect.top}, m_ptCenter, m_fZoom, m_rect.left,
                     m_rect.top, m_rect.right, m_rect.bottom);
    // Placed before the base class's Show, so the tip's text and position are already those of
    // this frame.
    ShowTip(cursor);
    CMyYvDialog::Show();
    return 1;
}

// The name of the marked role under the cursor, standing on the cursor; a
// flagged mark lists its detail records below its name.
void CDlgZoomMap::ShowTip(const POINT& cursor) {
    CMapMark* pMark = nullptr;
    if (PtInWindow(cursor))
        pMark =
            g_objHero.GetMapMarkSet().HitTest(POINT{cursor.x - m_rect.left, cursor.y - m_rect.top});
    if (pMark == nullptr) {
        m_staTip.ShowWindow(0);
        return;
    }
    RECT rc{};
    m_staTip.GetWindowRect(rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    if (pMark->GetFlag() != 0) {
        std::string text = pMark->QueryName();
        for (const CMapMark::SDetail& detail : pMark->GetDetails())
            text += "\r\n" + detail.strName;
        const int n = static_cast<int>(pMark->GetDetails().size());
        m_staTip.SetWindowTextA(text.c_str());
        // Raised by one tip height for each detail: with a height of 16 and three details the name
        // starts 48 above the cursor. The window's own size stays as it was.
        m_staTip.MoveWindow(cursor.x, cursor.y - n * h, w, h);
    } else {
        char text[64];
        SafeFormat(text, "%s", pMark->GetName());
        m_staTip.SetWindowTextA(text);
        m_staTip.MoveWindow(cursor.x + 20, cursor.y - h, w, h);
    }
    m_staTip.ShowWindow(1);
}

void CDlgZoomMap::OnShown() {
    // Until a press chooses another point the map is centred on the window's middle: 400, 300 for
    // a window of 800 by 600.
    m_ptCenter = POINT{(m_rect.right - m_rect.left) / 2, (m_rect.bottom - m_rect.top) / 2};
    m_bShrinking = false;
    m_fZoom = 1.0F;
    m_fShrinkStep = ZOOMMAP_SHRINK_FIRST_STEP;
}

LRESULT CDlgZoomMap::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Presses during the shrink are passed over, so one opening sends one click and at most one
    // cell.
    if (msg == WM_LBUTTONDOWN && !m_bShrinking) {
        // The press as a point of the window.
        m_ptCenter = POINT{static_cast<std::int16_t>(LOWORD(lParam)) - m_rect.left,
                           static_cast<std::int16_t>(HIWORD(lParam)) - m_rect.top};
        m_bShrinking = true;
        Send(ZOOMMAP_ACTION_CLICK);
        POINT cell{0, 0};
        // Uses the centre set just above. A press that matches no cell still sends the click and
        // closes the map, but no cell follows.
        if (g_objHero.GetMiniMap().ZoomPointToCell(CurrentMapId(), m_rect.left, m_rect.top,
                                                   m_rect.right, m_rect.bottom, m_ptCenter, &cell))
            Send(ZOOMMAP_ACTION_CELL, cell.x, cell.y, true);
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}
