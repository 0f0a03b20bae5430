#pragma once
// The zoom map (dialog 480): the current map's larger picture with the roles
// the server marks on it, kept fresh by a poll every few seconds. The numeric
// pad's plus and minus zoom it; a click sends the chosen cell to the server
// and the window shrinks away.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <ctime>

constexpr unsigned ZOOMMAP_IDC_TIP = 3616;
// Seconds added to the poll time; a poll goes out once the clock is past it.
constexpr std::time_t ZOOMMAP_POLL_SECONDS = 2;
constexpr float ZOOMMAP_ZOOM_MIN = 1.0F;
constexpr float ZOOMMAP_ZOOM_MAX = 2.0F;
constexpr float ZOOMMAP_KEY_STEP = 0.1F;
constexpr float ZOOMMAP_SHRINK_FIRST_STEP = 0.001F;
constexpr float ZOOMMAP_SHRINK_STEP_GROWTH = 0.0001F;
constexpr float ZOOMMAP_SHRINK_END = 0.05F;
// Below this zoom the shrink gives the world map this view scale each frame.
constexpr float ZOOMMAP_SHRINK_WORLD_FROM = 0.5F;
constexpr int ZOOMMAP_SHRINK_WORLD_SCALE = 128;
// Actions of the map-member record the window sends.
constexpr std::uint8_t ZOOMMAP_ACTION_POLL = 0;
constexpr std::uint8_t ZOOMMAP_ACTION_CLICK = 1;
constexpr std::uint8_t ZOOMMAP_ACTION_CELL = 2;

class CDlgZoomMap : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgZoomMap;
    static constexpr unsigned OWNER = 130;

    CDlgZoomMap() : CMyYvDialog(IDD) {}

    // Shows the window on a map with an id.
    void Open();
    // Zooms in or out by a step while shown, within 1 to 2.
    void Zoom(bool bIn, float fStep);

    float GetZoom() const { return m_fZoom; }
    bool IsShrinking() const { return m_bShrinking; }
    POINT GetCenter() const { return m_ptCenter; }
    CMyYvStatic& TipText() { return m_staTip; }

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Left presses are handled in WindowProc.
    void OnLButtonDown(unsigned, POINT) override {}
    void OnLButtonUp(unsigned, POINT) override {}

private:
    void OnShown() override;

    static void Send(std::uint8_t ucAction, int x = 0, int y = 0, bool bCell = false);
    void ShowTip(const POINT& cursor);

    std::time_t m_tNextPoll = 0;
    float m_fZoom = 1.0F;
    float m_fShrinkStep = ZOOMMAP_SHRINK_FIRST_STEP;
    bool m_bShrinking = false;
    POINT m_ptCenter{0, 0};
    CMySize m_sizePicture{0, 0};
    CMyYvStatic m_staTip;
};
