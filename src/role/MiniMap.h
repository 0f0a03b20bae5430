#pragma once
// The map picture with the hero, marks and markers, and the conversions
// between cells, world points and picture points. The hero keeps the one the
// map windows draw; the world scene holds a second one that it only creates
// and destroys.
//
// Map pictures: section "%u" (the map id) of "ani/MiniMap.ani"; frame 0 is
// the picture of the mini-map and the world map window, frame 1 the larger
// picture of the zoomable map window. The map windows own the screen layout:
// they call Show with a screen origin and a display mode, write the mouse
// position relative to that origin into m_ptMouse, and read back the points
// the last drawing computed.
//
// Display modes: 0 the whole picture (world map window), 1 the small window
// around the hero (mini-map panel), 2 the same with fewer markers, 3 nothing.
// The small window is a 162 x 112 part of frame 0 drawn 32 pixels right of
// and 30 below the origin; window points are relative to the origin.
//
// User-interface thread only.
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "time/TimeSource.h"

#include <cstdint>
#include <string>
#include <vector>

class CAni;

constexpr const char* MINIMAP_ANI = "ani/MiniMap.ani";
constexpr const char* MINIMAP_CONTROL_ANI = "ani/Control.Ani";
constexpr DWORD MINIMAP_PICTURE_LIFE = 30000;
// Display modes.
enum {
    MINIMAP_MODE_WHOLE = 0,
    MINIMAP_MODE_WINDOW = 1,
    MINIMAP_MODE_SIMPLE = 2,
    MINIMAP_MODE_NONE = 3,
};
// Mark types; MINIMAP_MARK_ANY removes or finds marks of every type.
enum {
    MINIMAP_MARK_BLINK = 0,
    MINIMAP_MARK_STEADY = 1,
    MINIMAP_MARK_ANY = 2,
};
// The small window.
constexpr int MINIMAP_WINDOW_LEFT = 32;
constexpr int MINIMAP_WINDOW_TOP = 30;
constexpr int MINIMAP_WINDOW_WIDTH = 162;
constexpr int MINIMAP_WINDOW_HEIGHT = 112;
constexpr int MINIMAP_HALF_VIEW_X = 81;
constexpr int MINIMAP_HALF_VIEW_Y = 56;
// A type-0 mark's picture is shown and hidden for this long in turn.
constexpr DWORD MINIMAP_BLINK_MS = 300;
// The region kind the mini-map draws.
constexpr int MINIMAP_REGION_KIND = 20;
// Texts of the two tips.
constexpr unsigned MINIMAP_TEXT_REGION_TIP = 201356;
constexpr unsigned MINIMAP_TEXT_HERO_TIP = 201244;
// The least height of a tips frame.
constexpr int MINIMAP_TIPS_MIN_HEIGHT = 42;

class CMiniMapMark {
public:
    virtual ~CMiniMapMark() = default;

    int nType = MINIMAP_MARK_BLINK;
    std::string strText;    // may be empty
    std::string strPicture; // a section of ani/MiniMap.ani; may be empty
    POINT ptPic{0, 0};      // frame 0 point of the map given at creation
    unsigned idMap = 0;
    DWORD dwCreate = 0; // GetTickCount at creation
};

class CMiniMap {
public:
    CMiniMap() = default;
    virtual ~CMiniMap();
    CMiniMap(const CMiniMap&) = delete;
    CMiniMap& operator=(const CMiniMap&) = delete;

    // ---- Pictures and conversions. ----
    // The map picture, or null when it has no frames.
    CAni* GetMapPicture(unsigned idMap, int bLoad);
    // m_idMap = the map; the size of that frame (nothing when missing).
    void GetFrameSize(unsigned idMap, CMySize* pSize, int nFrame);
    // Picture units per effect unit for a frame; false (and no scale) for a
    // missing frame or a map without a background size.
    bool GetFrameScale(CAni* pPicture, int nFrame, float* pScale);
    BOOL WorldToPic(CAni* pPicture, const POINT& posWorld, POINT* pPic);
    BOOL CellToPic(CAni* pPicture, const POINT& posCell, POINT* pPic, int nFrame);
    BOOL PicToCell(unsigned idMap, const POINT& posPic, POINT* pCell, int nFrame);
    // The small window around the hero.
    BOOL IsHeroNearEdge(CAni* pPicture);
    BOOL GetViewRect(CAni* pPicture, CMyRect* pRect);
    void GetHeroWindowPos(CAni* pPicture, POINT* pPos);
    void PicToWindow(CAni* pPicture, const POINT& posPic, POINT* pPos);
    // Whether a picture point lies in the small window's view; when it does,
    // its point on the screen (the window's origin added) goes to pScreen.
    BOOL PlaceInView(CAni* pPicture, const CMyRect& view, const POINT& posPic, POINT* pScreen);
    void WorldToWindow(CAni* pPicture, const POINT& posWorld, const CMySize& sizeIcon, POINT* pPos);
    static BOOL IsInWindow(const POINT& pos);
    BOOL WindowToCell(const POINT& posWindow, POINT* pCell);

    // ---- Drawing. ----
    void Show(unsigned idMap, const POINT& posOrigin, int nMode, BOOL bShowTips, int nAlpha);
    void ShowHero(CAni* pPicture, int nMode);
    void ShowMarks(CAni* pPicture, int nMode);
    // The zoomable map window. A window of no width or height draws nothing.
    void ShowZoom(unsigned idMap, const POINT& posOrigin, const POINT& posCenter, float fZoom,
                  int nLeft, int nTop, int nRight, int nBottom);
    BOOL ZoomPointToCell(unsigned idMap, int nLeft, int nTop, int nRight, int nBottom,
                         const POINT& pos, POINT* pCell);
    // The nine-patch tips frame around a rectangle, at least 42 pixels high.
    static void ShowTipsBg(const CMyRect& rect);

    // ---- Marks. ----
    void AddMark(int nType, unsigned idMap, const POINT& posCell, const char* pszPicture,
                 const char* pszText);
    void DelMark(int nType);
    void DelMarkAt(int nType, unsigned idMap, const POINT& pos, BOOL bCell);
    const CMiniMapMark* FindMark(int nType, const POINT& posPic) const;
    int GetMarkAmount() const { return static_cast<int>(m_vecMark.size()); }
    const CMiniMapMark* GetMark(int nIndex) const;

    // ---- Markers, regions, travel target and tips. ----
    void ShowTeam(CAni* pPicture, int nMode);
    // The regions of the current map's kind 20, in table order.
    void GetRegions(std::vector<CMyRect>* pRegions);
    BOOL IsHeroInRegion();
    void ShowRegions(CAni* pPicture, int nMode);
    void ShowRegionFrame(CAni* pPicture, const CMyRect& region, int nMode);
    void SetTarget(int x, int y);
    void ClearTarget();
    // Drops the travel target without making it the last one: a run that
    // ended without arriving (refused, cancelled, the leader's end) leaves
    // the reached flag where the last arrival put it.
    void DropTarget();
    void ShowTarget(CAni* pPicture, int nMode);
    void ShowLastTarget(CAni* pPicture, int nMode);
    BOOL GetTargetPos(POINT* pPos) const;
    BOOL GetLastTargetPos(POINT* pPos) const;
    BOOL GetTargetWindowPos(POINT* pPos) const;
    BOOL GetLastTargetWindowPos(POINT* pPos) const;
    void GetRoleWindowPos(POINT* pPos, std::uint32_t id);
    void ShowTips(int nMode);
    // The way arrow's picture for the target, null when none is drawn.
    const char* GetWayArrowName();

    BOOL HasTarget() const { return m_bHasTarget; }
    BOOL IsMouseInRegion() const { return m_bMouseInRegion; }
    unsigned GetMapId() const { return m_idMap; }

    // The mouse relative to the screen origin, set by the map windows.
    POINT m_ptMouse{0, 0};

private:
    IGamemap* GetMap() const;
    POINT HeroPic(CAni* pPicture);
    void TestMouseInRegion(const CMyRect& region, const POINT& posPic);
    // Draws a marker picture: mode 0 centred on the picture point, modes 1
    // and 2 with frame 0 at the window point when it is inside the window.
    bool ShowMarker(CAni* pPicture, const char* pszMarker, int nFrame, const POINT& posWorld,
                    int nMode);

    std::vector<CMiniMapMark> m_vecMark;
    unsigned m_idMap = 0;
    float m_fPicScale = 0;
    BOOL m_bMouseInRegion = 0;
    POINT m_ptOrigin{0, 0};
    POINT m_ptTarget{0, 0};
    DWORD m_dwHeroAniTime = 0;
    int m_nHeroAniFrame = 0;
    BOOL m_bHasTarget = 0;
    POINT m_ptLastTarget{0, 0};
    POINT m_ptLastTargetScreen{0, 0};
    POINT m_ptLastTargetWindow{0, 0};
    BOOL m_bLastTargetInWindow = 0;
    POINT m_ptTargetScreen{0, 0};
    POINT m_ptTargetWindow{0, 0};
    BOOL m_bTargetInWindow = 0;
};
