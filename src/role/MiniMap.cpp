/*
 * Draws a map picture as a mini-map with marks, roles, regions and the travel target on it, and
 * turns mouse points back into map cells. A position goes from cell to world to effect position,
 * is scaled to picture pixels, and ends either on the whole picture or in a window that follows
 * the hero. Drawing stores the map id and the origin, which the helpers and later queries read, so
 * queries answer for the map set last. Frame 0 of a map picture serves the normal views and frame
 * 1 the zoom view, each with its own scale. Target points and the mouse-in-region flag are
 * by-products of drawing and are as old as the last draw.
 */
#include "role/MiniMap.h"

#include "dataset/GameDataSet.h"
#include "feature/FriendList.h"
#include "feature/MapMarkSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/gametext/DataSetText.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The hero's marker rests on frame 0 for more than this long, then runs through its other frames
// at the shorter time below.
constexpr DWORD kHeroFirstFrameMs = 1000;
constexpr DWORD kHeroFrameMs = 100;
constexpr DWORD kRegionFrameMs = 300;
// Pixels by which a blinking mark's text is moved down from its point, where its picture is
// centred.
constexpr int kMarkTextDrop = 8;
// The distance must be below this on both axes: 7 pixels off still finds a mark, 8 does not.
constexpr int kMarkFindRange = 8;
constexpr int kHeroTipRange = 8;
constexpr DWORD kWhite = 0xffffff;
constexpr DWORD kOutline = 0xff000000;
constexpr DWORD kZoomOutline = 0xffffffff;
// A marked role on the zoom map: frame 0 plain, frame 1 flagged; without the
// picture a small square of these colours.
constexpr const char* kZoomMarkPicture = "MapMember";
constexpr DWORD kZoomMarkPlain = 0xffffe040;
constexpr DWORD kZoomMarkFlagged = 0xffff4040;
// The role kind drawn as a gathering point; its look value selects the picture.
constexpr int kMaterialKind = 204;

// With bLoad 0 the answer may be null for a picture that exists but is not held yet, so several
// callers ask a second time with 1.
CAni* DataAni(const char* pszFile, const char* pszSection, int bLoad) {
    IGameDataSet* pData = GameDataSetQuery();
    return pData ? pData->GetDataAni(pszFile, pszSection, bLoad, MINIMAP_PICTURE_LIFE) : nullptr;
}

// Treats a picture set without frames as missing, so a caller that gets a set can count on at
// least one frame.
CAni* MarkerPicture(const char* pszSection, int bLoad) {
    CAni* pAni = DataAni(MINIMAP_ANI, pszSection, bLoad);
    return pAni && pAni->GetFrameAmount() > 0 ? pAni : nullptr;
}

CMySize FontSize() {
    CMySize size{0, 0};
    CMyBitmap::GetFontSize(size);
    return size;
}

// Draws a frame with its centre at (x, y).
void ShowCentred(CMyPicture* pFrame, int x, int y) {
    if (pFrame)
        pFrame->Show(x - pFrame->GetWidth() / 2, y - pFrame->GetHeight() / 2);
}

void ShowText(int x, int y, const char* pszText) {
    CMyBitmap::ShowString(x, y, kWhite, pszText, nullptr, 0, 0, RENDER_TEXT_SIMPLE, kOutline);
}

// A text centred horizontally on x.
void ShowTextCentred(int x, int y, const std::string& text) {
    // The width is an estimate from the byte count, with 2 pixels of spacing per byte: 5 bytes at
    // font width 6 give 40, so the text starts 20 left of x.
    const int nWidth = static_cast<int>(text.size()) * (FontSize().cx + 2);
    ShowText(x - nWidth / 2, y, text.c_str());
}

// The left and top edges belong to the rectangle, the right and bottom edges do not: 10 to 20
// holds 10 through 19. Rectangles that share an edge therefore never both hold a point on it.
bool RectHas(const CMyRect& rect, const POINT& pos) {
    return rect.l <= pos.x && pos.x < rect.r && rect.t <= pos.y && pos.y < rect.b;
}

// Cuts towards zero, so -0.5 becomes 0 and not -1.
int Trunc(double d) {
    return static_cast<int>(std::trunc(d));
}

// The 12 pixels are a margin of 6 on each side, which matches the text offset in ShowTip.
int TipWidth(const char* pszText) {
    return static_cast<int>(std::strlen(pszText)) * FontSize().cx + 12;
}

// A tip box with its text at left + 6, top + 5.
void ShowTip(int nLeft, int nTop, const char* pszText) {
    CMiniMap::ShowTipsBg(
        CMyRect{nLeft, nTop, nLeft + TipWidth(pszText), nTop + FontSize().cy + 12});
    ShowText(nLeft + 6, nTop + 5, pszText);
}

// Draws part of a frame stretched, tinted white at the alpha for this call
// only: the frame's own colour is put back afterwards.
void ShowExTinted(CMyPicture* pFrame, unsigned char ucAlpha, int x, int y, const CMyRect* pSrc,
                  int nWidth, int nHeight) {
    const DWORD dwColor = pFrame->GetColor();
    pFrame->SetColor(ucAlpha, 255, 255, 255);
    pFrame->ShowEx(x, y, pSrc, nWidth, nHeight);
    // The saved colour is taken apart from its top byte down, alpha first: 0x80ff4020 is passed as
    // 0x80, 0xff, 0x40, 0x20.
    pFrame->SetColor(static_cast<unsigned char>(dwColor >> 24),
                     static_cast<unsigned char>(dwColor >> 16),
                     static_cast<unsigned char>(dwColor >> 8), static_cast<unsigned char>(dwColor));
}

// One axis of a view `view` wide around `centre` (the zoom window's, the
// small map's), pushed back inside 0..limit at either end.
void ClampView(int centre, int view, int limit, int& lo, int& hi) {
    // With a view of 100 and a limit of 300, centre 30 gives 0 to 100, centre 150 gives 100 to 200
    // and centre 280 gives 200 to 300. The limit must be at least the view for the result to stay
    // inside.
    if (centre - view / 2 < 0) {
        lo = 0;
        hi = view;
    } else if (centre + view / 2 > limit) {
        hi = limit;
        lo = limit - view;
    } else {
        // Halving drops the remainder, so an odd view of 101 is 100 wide here but keeps its 101 at
        // either end.
        lo = centre - view / 2;
        hi = centre + view / 2;
    }
}

} // namespace

CMiniMap::~CMiniMap() {
    m_vecMark.clear();
}

// The hero's own map comes first and the default map stands in for it. The result can still be
// null, which GetFrameScale tests for its callers.
IGamemap* CMiniMap::GetMap() const {
    IGamemap* pMap = g_objHero.GetGameMap();
    return pMap ? pMap : QueryDefaultGamemap();
}

// ---------------------------------------------------------------------------
// Pictures and conversions

CAni* CMiniMap::GetMapPicture(unsigned idMap, int bLoad) {
    // The section is the plain decimal map id, such as "1002"; ten digits and the terminator fit
    // in the buffer.
    char szSection[16];
    std::snprintf(szSection, sizeof szSection, "%u", idMap);
    return MarkerPicture(szSection, bLoad);
}

// Besides reading the size this makes idMap the current map, which FindMark, WindowToCell and the
// arrow then work on. Without a picture *pSize keeps its old value.
void CMiniMap::GetFrameSize(unsigned idMap, CMySize* pSize, int nFrame) {
    m_idMap = idMap;
    CAni* pAni = GetMapPicture(idMap, 1);
    if (pAni && pSize)
        pAni->GetSize(nFrame, *pSize);
}

bool CMiniMap::GetFrameScale(CAni* pPicture, int nFrame, float* pScale) {
    CMySize size{0, 0};
    IGamemap* pMap = GetMap();
    if (!pPicture || !pMap || !pPicture->GetSize(nFrame, size))
        return false;
    int nBgW = 0;
    int nBgH = 0;
    pMap->GetBgSize(&nBgW, &nBgH);
    // A map without a background size has no scale (and nothing to divide by).
    if (nBgW <= 0 || nBgH <= 0)
        return false;
    // One factor serves both axes and comes from the longer background side: a background of 4000
    // x 3000 and a picture 400 wide give 0.1. With equal sides the height decides.
    const float fScale = nBgH < nBgW ? static_cast<float>(size.cx) / static_cast<float>(nBgW)
                                     : static_cast<float>(size.cy) / static_cast<float>(nBgH);
    m_fPicScale = fScale;
    *pScale = fScale;
    return true;
}

BOOL CMiniMap::WorldToPic(CAni* pPicture, const POINT& posWorld, POINT* pPic) {
    float fScale = 0;
    IGamemap* pMap = GetMap();
    // GetFrameScale fails when there is no map, so pMap needs no test of its own below. On failure
    // *pPic is left alone, which is why callers set it beforehand.
    if (!pPic || !GetFrameScale(pPicture, 0, &fScale))
        return 0;
    int ex = 0;
    int ey = 0;
    pMap->WorldToEffectPos(posWorld.x, posWorld.y, &ex, &ey);
    *pPic = POINT{Trunc(static_cast<double>(ex) * fScale), Trunc(static_cast<double>(ey) * fScale)};
    return 1;
}

// Goes one step further back than WorldToPic, from cell to world. nFrame must be the frame the
// point is meant for, since frames of different size have different scales.
BOOL CMiniMap::CellToPic(CAni* pPicture, const POINT& posCell, POINT* pPic, int nFrame) {
    float fScale = 0;
    IGamemap* pMap = GetMap();
    if (!pPic || !GetFrameScale(pPicture, nFrame, &fScale))
        return 0;
    int wx = 0;
    int wy = 0;
    pMap->CellToWorld(posCell.x, posCell.y, &wx, &wy);
    int ex = 0;
    int ey = 0;
    pMap->WorldToEffectPos(wx, wy, &ex, &ey);
    *pPic = POINT{Trunc(static_cast<double>(ex) * fScale), Trunc(static_cast<double>(ey) * fScale)};
    return 1;
}

// The reverse of CellToPic. It asks only for a picture already held, so it fails until something
// else has loaded the map's picture.
BOOL CMiniMap::PicToCell(unsigned idMap, const POINT& posPic, POINT* pCell, int nFrame) {
    CAni* pAni = GetMapPicture(idMap, 0);
    CMySize size{0, 0};
    if (!pAni || !pCell || !pAni->GetSize(nFrame, size))
        return 0;
    // A point exactly on the far edge still passes; one pixel beyond it is refused.
    if (posPic.x > size.cx || posPic.y > size.cy)
        return 0;
    float fScale = 0;
    // The scale divides below, so a picture of zero size has to stop here.
    if (!GetFrameScale(pAni, nFrame, &fScale) || fScale <= 0)
        return 0;
    IGamemap* pMap = GetMap();
    // At scale 0.25, picture x 25 becomes effect x 100.
    const int ex = Trunc(posPic.x / static_cast<double>(fScale));
    const int ey = Trunc(posPic.y / static_cast<double>(fScale));
    int wx = 0;
    int wy = 0;
    pMap->EffectPosToWorld(ex, ey, &wx, &wy);
    pMap->WorldToCell(wx, wy, &pCell->x, &pCell->y);
    return 1;
}

// Gives (0, 0) when the position cannot be converted, so callers cannot tell that from a hero in
// the picture's corner.
POINT CMiniMap::HeroPic(CAni* pPicture) {
    POINT posWorld{0, 0};
    g_objHero.GetWorldPos(&posWorld);
    POINT pos{0, 0};
    WorldToPic(pPicture, posWorld, &pos);
    return pos;
}

BOOL CMiniMap::IsHeroNearEdge(CAni* pPicture) {
    CMySize size{0, 0};
    if (!pPicture || !pPicture->GetSize(0, size))
        return 0;
    // These limits agree with ClampView: the answer is 1 just when a view centred on the hero
    // would stick out and GetViewRect pushes it back on at least one axis.
    const POINT h = HeroPic(pPicture);
    const bool bInsideX = h.x > MINIMAP_HALF_VIEW_X - 1 && h.x <= size.cx - MINIMAP_HALF_VIEW_X;
    const bool bInsideY = h.y > MINIMAP_HALF_VIEW_Y - 1 && h.y <= size.cy - MINIMAP_HALF_VIEW_Y;
    return bInsideX && bInsideY ? 0 : 1;
}

// The part of frame 0 that the small window shows, in picture pixels. It is centred on the hero
// until an edge of the picture stops it.
BOOL CMiniMap::GetViewRect(CAni* pPicture, CMyRect* pRect) {
    CMySize size{0, 0};
    if (!pPicture || !pRect || !pPicture->GetSize(0, size))
        return 0;
    const POINT h = HeroPic(pPicture);
    CMyRect r{};
    ClampView(h.x, 2 * MINIMAP_HALF_VIEW_X, size.cx, r.l, r.r);
    ClampView(h.y, 2 * MINIMAP_HALF_VIEW_Y, size.cy, r.t, r.b);
    *pRect = r;
    return 1;
}

// Where the hero appears in the window, without the drawing origin. He stands in the middle until
// the view stops at a picture edge; from then on he moves away from the middle instead of the map
// moving under him.
void CMiniMap::GetHeroWindowPos(CAni* pPicture, POINT* pPos) {
    if (!pPos)
        return;
    *pPos =
        POINT{MINIMAP_WINDOW_LEFT + MINIMAP_HALF_VIEW_X, MINIMAP_WINDOW_TOP + MINIMAP_HALF_VIEW_Y};
    CMySize size{0, 0};
    if (!pPicture || !pPicture->GetSize(0, size) || !IsHeroNearEdge(pPicture))
        return;
    const POINT h = HeroPic(pPicture);
    // At the left the view starts at picture x 0, so picture x counts from the window's left edge.
    // At the right the distance to the far edge is kept: x 480 on a picture 500 wide lies 20
    // pixels inside the window's right edge.
    if (h.x < MINIMAP_HALF_VIEW_X)
        pPos->x = h.x + MINIMAP_WINDOW_LEFT;
    else if (h.x > size.cx - MINIMAP_HALF_VIEW_X)
        pPos->x = h.x - size.cx + MINIMAP_WINDOW_LEFT + MINIMAP_WINDOW_WIDTH;
    if (h.y < MINIMAP_HALF_VIEW_Y)
        pPos->y = h.y + MINIMAP_WINDOW_TOP;
    else if (h.y > size.cy - MINIMAP_HALF_VIEW_Y)
        pPos->y = h.y - size.cy + MINIMAP_WINDOW_TOP + MINIMAP_WINDOW_HEIGHT;
}

// Uses the hero as the fixed point, because a point has the same offset from him in the picture
// and in the window. With the hero at picture (200, 150) and window (60, 50), picture point (210,
// 140) lands on (70, 40).
void CMiniMap::PicToWindow(CAni* pPicture, const POINT& posPic, POINT* pPos) {
    if (!pPos)
        return;
    POINT hw{0, 0};
    GetHeroWindowPos(pPicture, &hw);
    const POINT h = HeroPic(pPicture);
    *pPos = POINT{posPic.x + hw.x - h.x, posPic.y + hw.y - h.y};
}

void CMiniMap::WorldToWindow(CAni* pPicture, const POINT& posWorld, const CMySize& sizeIcon,
                             POINT* pPos) {
    if (!pPos)
        return;
    POINT pic{0, 0};
    WorldToPic(pPicture, posWorld, &pic);
    PicToWindow(pPicture, pic, pPos);
    // Moves from the point to the icon's top left corner, 8 pixels each way for a 16 x 16 icon.
    // Callers must therefore draw from that corner and not centre the icon again.
    pPos->x -= sizeIcon.cx / 2;
    pPos->y -= sizeIcon.cy / 2;
}

BOOL CMiniMap::IsInWindow(const POINT& pos) {
    // Both ends count as inside here, unlike in RectHas. The position is taken without the drawing
    // origin, so the origin must be added after this test.
    return pos.x > MINIMAP_WINDOW_LEFT - 1 && pos.x <= MINIMAP_WINDOW_LEFT + MINIMAP_WINDOW_WIDTH &&
                   pos.y > MINIMAP_WINDOW_TOP - 1 &&
                   pos.y <= MINIMAP_WINDOW_TOP + MINIMAP_WINDOW_HEIGHT
               ? 1
               : 0;
}

BOOL CMiniMap::WindowToCell(const POINT& posWindow, POINT* pCell) {
    CAni* pAni = GetMapPicture(m_idMap, 1);
    CMyRect view{};
    if (!pAni || !GetViewRect(pAni, &view))
        return 0;
    // A point 10 pixels inside the window's left edge with view.l at 120 is picture x 130. Points
    // that would fall before the picture's start are moved to 0.
    const POINT pic{std::max(posWindow.x + view.l - MINIMAP_WINDOW_LEFT, 0),
                    std::max(posWindow.y + view.t - MINIMAP_WINDOW_TOP, 0)};
    return PicToCell(m_idMap, pic, pCell, 0);
}

// ---------------------------------------------------------------------------
// Drawing

void CMiniMap::Show(unsigned idMap, const POINT& posOrigin, int nMode, BOOL bShowTips, int nAlpha) {
    // Stored even when nothing gets drawn, so that later queries know the current map in mode none
    // as well.
    m_idMap = idMap;
    if (nMode == MINIMAP_MODE_NONE)
        return;
    // Does not load the map's picture: nothing appears until it is held. GetFrameSize, AddMark and
    // WindowToCell are among the calls that ask for it with loading.
    CAni* pAni = GetMapPicture(idMap, 0);
    CMyPicture* pFrame = pAni ? pAni->GetFrame(0) : nullptr;
    if (!pFrame)
        return;
    // The tint takes a byte, and a plain cast would turn an alpha of 300 into 44; clamped it
    // becomes 255.
    const unsigned char ucAlpha = static_cast<unsigned char>(std::clamp(nAlpha, 0, 255));
    if (nMode == MINIMAP_MODE_WHOLE) {
        m_ptOrigin = posOrigin;
        pFrame->Show(posOrigin.x, posOrigin.y, nAlpha);
    } else {
        m_ptOrigin = posOrigin;
        CMyRect view{};
        if (!GetViewRect(pAni, &view))
            return;
        ShowExTinted(pFrame, ucAlpha, posOrigin.x + MINIMAP_WINDOW_LEFT,
                     posOrigin.y + MINIMAP_WINDOW_TOP, &view, MINIMAP_WINDOW_WIDTH,
                     MINIMAP_WINDOW_HEIGHT);
    }
    // Later calls draw over earlier ones: the hero covers the marks, the other roles cover him,
    // and the way arrow lies on top. The regions must also come before the tips, since they find
    // out whether the mouse is in a region.
    ShowRegions(pAni, nMode);
    ShowMarks(pAni, nMode);
    ShowHero(pAni, nMode);
    ShowTeam(pAni, nMode);
    ShowTarget(pAni, nMode);
    ShowLastTarget(pAni, nMode);
    if (bShowTips)
        ShowTips(nMode);
}

void CMiniMap::ShowHero(CAni* pPicture, int nMode) {
    // The data set answers an ask without loading only with the sets it
    // already holds: the hero's mark is loaded on its first draw, or the
    // panel would never show where the hero stands.
    CAni* pHero = MarkerPicture("hero", 0);
    if (!pHero)
        pHero = MarkerPicture("hero", 1);
    if (!pHero)
        return;
    const DWORD dwNow = timeGetTime();
    // Time 0 means the animation has not started. Each draw moves on by one frame at most, so slow
    // drawing stretches the animation instead of skipping frames. The unsigned difference stays
    // right when the tick wraps.
    if (m_dwHeroAniTime == 0) {
        m_dwHeroAniTime = dwNow;
    } else if (m_nHeroAniFrame == 0) {
        if (dwNow - m_dwHeroAniTime > kHeroFirstFrameMs) {
            // A marker with a single frame stays on frame 0 and just restarts its time.
            m_nHeroAniFrame = pHero->GetFrameAmount() > 1 ? 1 : 0;
            m_dwHeroAniTime = dwNow;
        }
    } else if (dwNow - m_dwHeroAniTime >= kHeroFrameMs) {
        m_nHeroAniFrame = m_nHeroAniFrame + 1 < pHero->GetFrameAmount() ? m_nHeroAniFrame + 1 : 0;
        m_dwHeroAniTime = dwNow;
    }
    CMyPicture* pFrame = pHero->GetFrame(m_nHeroAniFrame);
    // The stored frame number may not exist in this picture set; then the animation starts again
    // from frame 0.
    if (!pFrame) {
        m_nHeroAniFrame = 0;
        pFrame = pHero->GetFrame(0);
    }
    if (nMode == MINIMAP_MODE_WHOLE) {
        const POINT h = HeroPic(pPicture);
        ShowCentred(pFrame, m_ptOrigin.x + h.x, m_ptOrigin.y + h.y);
    } else {
        POINT hw{0, 0};
        GetHeroWindowPos(pPicture, &hw);
        ShowCentred(pFrame, m_ptOrigin.x + hw.x, m_ptOrigin.y + hw.y);
    }
}

void CMiniMap::ShowMarks(CAni* pPicture, int nMode) {
    const DWORD dwTick = GetTickCount();
    for (const CMiniMapMark& mark : m_vecMark) {
        if (mark.idMap != m_idMap)
            continue;
        // Loaded on its first draw, as the hero's mark is.
        CAni* pMarkAni = nullptr;
        if (!mark.strPicture.empty()) {
            pMarkAni = MarkerPicture(mark.strPicture.c_str(), 0);
            if (!pMarkAni)
                pMarkAni = MarkerPicture(mark.strPicture.c_str(), 1);
        }
        // A blinking mark that has only text is shown steadily, as blinking requires a picture
        // name.
        const bool bBlinks = mark.nType == MINIMAP_MARK_BLINK && !mark.strPicture.empty();
        // Starts hidden: the quotient is 0 for the first MINIMAP_BLINK_MS after creation and 1 for
        // the next, when the mark appears. At two and a half intervals it is 2 and the mark is
        // hidden again.
        const bool bShown = !bBlinks || ((dwTick - mark.dwCreate) / MINIMAP_BLINK_MS) % 2 == 1;
        if (!bShown)
            continue;
        if (nMode == MINIMAP_MODE_WHOLE) {
            const int x = m_ptOrigin.x + mark.ptPic.x;
            const int y = m_ptOrigin.y + mark.ptPic.y;
            if (pMarkAni)
                ShowCentred(pMarkAni->GetFrame(0), x, y);
            if (!mark.strText.empty())
                ShowTextCentred(x, bBlinks ? y + kMarkTextDrop : y, mark.strText);
            continue;
        }
        POINT pos{0, 0};
        PicToWindow(pPicture, mark.ptPic, &pos);
        // Tests the mark's point and not its picture, so a picture centred near the border may
        // reach past the window.
        if (!IsInWindow(pos))
            continue;
        const int x = m_ptOrigin.x + pos.x;
        const int y = m_ptOrigin.y + pos.y;
        if (pMarkAni)
            ShowCentred(pMarkAni->GetFrame(0), x, y);
        if (mark.strText.empty())
            continue;
        // In the window a steady mark's text is centred on the point, while other types start
        // their text there.
        if (mark.nType == MINIMAP_MARK_STEADY)
            ShowTextCentred(x, y, mark.strText);
        else
            ShowText(x, y, mark.strText.c_str());
    }

    // The gathering points on the map.
    if (nMode == MINIMAP_MODE_SIMPLE)
        return;
    IPlayerWorld& world = PlayerWorld();
    for (int i = 0; i < world.GetPlayerAmount(); ++i) {
        CPlayer* pRole = world.GetPlayerByIndex(i);
        if (!pRole || pRole->GetRoleKind() != kMaterialKind)
            continue;
        char szSection[32];
        // The last two digits of the look value are dropped: 1234 asks for "material12".
        std::snprintf(szSection, sizeof szSection, "material%d", pRole->GetLookValue() / 100);
        CAni* pAni = MarkerPicture(szSection, 0);
        CMyPicture* pFrame = pAni ? pAni->GetFrame(0) : nullptr;
        if (!pFrame)
            continue;
        POINT posWorld{0, 0};
        pRole->GetWorldPos(&posWorld);
        if (nMode == MINIMAP_MODE_WHOLE) {
            POINT pic{0, 0};
            WorldToPic(pPicture, posWorld, &pic);
            ShowCentred(pFrame, m_ptOrigin.x + pic.x, m_ptOrigin.y + pic.y);
        } else {
            POINT pos{0, 0};
            // Passing the frame's size returns its top left corner, so the window test below
            // applies to that corner and the frame is drawn without centring.
            WorldToWindow(pPicture, posWorld, pFrame->GetSize(), &pos);
            if (IsInWindow(pos))
                pFrame->Show(m_ptOrigin.x + pos.x, m_ptOrigin.y + pos.y);
        }
    }
}

// posCenter is in window pixels, and fZoom is the share of frame 1 to show, so a smaller value
// enlarges more.
void CMiniMap::ShowZoom(unsigned idMap, const POINT& posOrigin, const POINT& posCenter, float fZoom,
                        int nLeft, int nTop, int nRight, int nBottom) {
    m_idMap = idMap;
    CAni* pAni = GetMapPicture(idMap, 0);
    CMyPicture* pFrame = pAni ? pAni->GetFrame(1) : nullptr;
    if (!pFrame)
        return;
    m_ptOrigin = posOrigin;
    const int nWidth = nRight - nLeft;
    const int nHeight = nBottom - nTop;
    // Both sizes divide below, so an empty window is logged and left undrawn.
    if (nWidth == 0 || nHeight == 0) {
        LogMsg("mini-map zoom window of map %u has no size (%d x %d)", idMap, nWidth, nHeight);
        return;
    }
    const int w1 = pFrame->GetWidth();
    const int h1 = pFrame->GetHeight();
    // Picture pixels per window pixel. A picture 1000 wide in a window 500 wide gives 2, so a
    // centre at window x 100 is picture x 200; with zoom 0.5 the view is 500 wide and ClampView
    // turns it into 0 to 500.
    const double gx = static_cast<double>(w1) / nWidth;
    const double gy = static_cast<double>(h1) / nHeight;
    const int nViewW = Trunc(w1 * static_cast<double>(fZoom));
    const int nViewH = Trunc(h1 * static_cast<double>(fZoom));
    const POINT c{Trunc(posCenter.x * gx), Trunc(posCenter.y * gy)};
    CMyRect src{};
    ClampView(c.x, nViewW, w1, src.l, src.r);
    ClampView(c.y, nViewH, h1, src.t, src.b);
    CMyBitmap::ShowRect(src.l, src.t, src.r, src.b, kZoomOutline);
    ShowExTinted(pFrame, 255, posOrigin.x, posOrigin.y, &src, nWidth, nHeight);

    // A picture point inside the shown part, divided by the window's factor.
    const auto toWindow = [&](const POINT& pic, POINT* pAt) {
        if (pic.x < src.l || pic.x >= src.r || pic.y < src.t || pic.y >= src.b)
            return false;
        *pAt = POINT{Trunc(pic.x / gx), Trunc(pic.y / gy)};
        return true;
    };
    // The hero's team members inside the shown part, each at its point of
    // the window, which the entry keeps for the window's hit tests.
    for (auto& [idMember, pos] : g_objHero.GetTeamPosTable()) {
        (void)idMember;
        POINT pic{0, 0};
        POINT at{0, 0};
        // Frame 1 sets the scale here because that is the frame the zoom view draws.
        if (!CellToPic(pAni, POINT{pos.nCellX, pos.nCellY}, &pic, 1) || !toWindow(pic, &at))
            continue;
        pos.nZoomX = at.x;
        pos.nZoomY = at.y;
        CAni* pMarker = DataAni(MINIMAP_ANI, pos.bLeader ? "TeamLeader" : "hero", 1);
        if (pMarker)
            ShowCentred(pMarker->GetFrame(2), posOrigin.x + pos.nZoomX, posOrigin.y + pos.nZoomY);
    }
    // The roles the server marked, each remembering where it was drawn.
    CMapMarkSet& marks = g_objHero.GetMapMarkSet();
    for (int i = 0; i < marks.GetAmount(); ++i) {
        CMapMark* pMark = marks.GetMark(i);
        // Cleared first, so a role now outside the shown part does not keep the point of an
        // earlier draw.
        pMark->HideZoomPos();
        POINT pic{0, 0};
        POINT at{0, 0};
        if (!CellToPic(pAni, POINT{pMark->GetX(), pMark->GetY()}, &pic, 1) || !toWindow(pic, &at))
            continue;
        pMark->SetZoomPos(at.x, at.y);
        const int x = posOrigin.x + at.x;
        const int y = posOrigin.y + at.y;
        CAni* pMarker = DataAni(MINIMAP_ANI, kZoomMarkPicture, 1);
        // Either a missing picture set or a missing frame leads to the coloured square, which
        // still tells flagged from plain.
        if (CMyPicture* pFrame =
                pMarker ? pMarker->GetFrame(pMark->GetFlag() != 0 ? 1 : 0) : nullptr)
            ShowCentred(pFrame, x, y);
        else
            CMyBitmap::ShowBlock(x - 2, y - 2, x + 3, y + 3,
                                 pMark->GetFlag() != 0 ? kZoomMarkFlagged : kZoomMarkPlain);
    }
}

BOOL CMiniMap::ZoomPointToCell(unsigned idMap, int nLeft, int nTop, int nRight, int nBottom,
                               const POINT& pos, POINT* pCell) {
    CAni* pAni = GetMapPicture(idMap, 0);
    CMySize size{0, 0};
    if (!pAni || !pAni->GetSize(1, size))
        return 0;
    // The window's width and height divide below.
    if (nRight == nLeft || nBottom == nTop)
        return 0;
    // Scales the window point to frame 1: with 1000 picture pixels over a window 500 wide, x 100
    // becomes 200. The point counts from the window's own corner, as nLeft and nTop are used for
    // the size only.
    const POINT pic{Trunc(static_cast<double>(size.cx) / (nRight - nLeft) * pos.x),
                    Trunc(static_cast<double>(size.cy) / (nBottom - nTop) * pos.y)};
    return PicToCell(idMap, pic, pCell, 1);
}

void CMiniMap::ShowTipsBg(const CMyRect& rect) {
    CAni* pAni = DataAni(MINIMAP_CONTROL_ANI, "Pack_OrdinaryItemTipsBG", 1);
    CMySize corner{0, 0};
    if (!pAni || !pAni->GetSize(0, corner))
        return;
    const int cw = static_cast<std::int16_t>(corner.cx - 12);
    const int ch = static_cast<std::int16_t>(corner.cy - 12);
    // Low boxes are raised to the minimum height. The background reaches 4 pixels past the
    // rectangle on the left and right and starts 8 above it.
    const int hh = std::max(rect.b - rect.t, MINIMAP_TIPS_MIN_HEIGHT);
    ShowNinePatch(pAni, rect.l - 4, rect.t - 8, rect.r - rect.l + 8, hh, cw, ch);
}

// ---------------------------------------------------------------------------
// Marks

void CMiniMap::AddMark(int nType, unsigned idMap, const POINT& posCell, const char* pszPicture,
                       const char* pszText) {
    // Loads the picture because the mark is stored in its pixels; a map without a picture gets no
    // mark. Marks on the same point are not merged.
    CAni* pAni = GetMapPicture(idMap, 1);
    if (!pAni)
        return;
    CMiniMapMark mark;
    mark.nType = nType;
    mark.strText = pszText ? pszText : "";
    mark.strPicture = pszPicture ? pszPicture : "";
    // Converted once here, so drawing a mark needs no further cell conversion.
    CellToPic(pAni, posCell, &mark.ptPic, 0);
    mark.idMap = idMap;
    mark.dwCreate = GetTickCount();
    m_vecMark.push_back(std::move(mark));
}

void CMiniMap::DelMark(int nType) {
    if (nType == MINIMAP_MARK_ANY) {
        m_vecMark.clear();
        return;
    }
    // Removes the type on every map, not just the current one.
    m_vecMark.erase(std::remove_if(m_vecMark.begin(), m_vecMark.end(),
                                   [nType](const CMiniMapMark& m) { return m.nType == nType; }),
                    m_vecMark.end());
}

// bCell tells whether pos is a cell or already a picture point. At most one mark is removed, the
// oldest that matches.
void CMiniMap::DelMarkAt(int nType, unsigned idMap, const POINT& pos, BOOL bCell) {
    CAni* pAni = GetMapPicture(idMap, 0);
    if (!pAni)
        return;
    POINT pic = pos;
    if (bCell && !CellToPic(pAni, pos, &pic, 0))
        return;
    // Exact equality can find a mark by its cell because AddMark stored the result of the same
    // conversion.
    auto it = std::find_if(m_vecMark.begin(), m_vecMark.end(), [&](const CMiniMapMark& m) {
        return m.nType == nType && m.ptPic == pic;
    });
    if (it != m_vecMark.end())
        m_vecMark.erase(it);
}

// Returns the oldest match on the current map. The pointer refers into the list and may go stale
// with the next mark added or removed.
const CMiniMapMark* CMiniMap::FindMark(int nType, const POINT& posPic) const {
    for (const CMiniMapMark& mark : m_vecMark) {
        if (mark.idMap != m_idMap)
            continue;
        if (nType != MINIMAP_MARK_ANY && mark.nType != nType)
            continue;
        if (std::abs(mark.ptPic.x - posPic.x) < kMarkFindRange &&
            std::abs(mark.ptPic.y - posPic.y) < kMarkFindRange)
            return &mark;
    }
    return nullptr;
}

// The index runs over the marks of all maps.
const CMiniMapMark* CMiniMap::GetMark(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetMarkAmount())
        return nullptr;
    return &m_vecMark[static_cast<std::size_t>(nIndex)];
}

// ---------------------------------------------------------------------------
// Markers of other roles

bool CMiniMap::ShowMarker(CAni* pPicture, const char* pszMarker, int nFrame, const POINT& posWorld,
                          int nMode) {
    // The result tells whether the marker's picture set exists; it is true even when the role lies
    // outside the window and nothing is drawn.
    CAni* pAni = MarkerPicture(pszMarker, 1);
    if (!pAni)
        return false;
    CMyPicture* pListed = pAni->GetFrame(nFrame);
    if (nMode == MINIMAP_MODE_WHOLE) {
        POINT pic{0, 0};
        WorldToPic(pPicture, posWorld, &pic);
        ShowCentred(pListed, m_ptOrigin.x + pic.x, m_ptOrigin.y + pic.y);
        return true;
    }
    const CMySize icon = pListed ? pListed->GetSize() : CMySize{0, 0};
    POINT pos{0, 0};
    WorldToWindow(pPicture, posWorld, icon, &pos);
    if (IsInWindow(pos))
        if (CMyPicture* pFrame = pAni->GetFrame(0))
            pFrame->Show(m_ptOrigin.x + pos.x, m_ptOrigin.y + pos.y);
    return true;
}

// Gives each role one marker at most, with the spouse ahead of friends, friends ahead of team
// members, and named roles last. The frame mark records that a role has been handled. It is only
// set here and not cleared, so a role whose mark is still set is skipped by the next draw as well.
void CMiniMap::ShowTeam(CAni* pPicture, int nMode) {
    const char* pszMate = g_objHero.GetMateName();
    const bool bHasMate = pszMate && *pszMate;
    const CFriendList& friends = g_objHero.GetFriendList();
    IPlayerWorld& world = PlayerWorld();
    auto IsMateName = [&](const char* pszName) {
        return bHasMate && std::strcmp(pszName, pszMate) == 0;
    };
    auto IsFriendName = [&](const char* pszName) {
        return friends.GetFriendByName(pszName) != nullptr;
    };
    POINT posWorld{0, 0};

    // 1. The spouse.
    if (bHasMate) {
        CPlayer* pRole = world.GetPlayerByName(pszMate);
        if (pRole && pRole->GetFrameMark() == 0 && MarkerPicture("Mate", 1)) {
            // Marked in simple mode too, although nothing is drawn then, so no later group shows
            // the spouse under another marker.
            pRole->SetFrameMark(1);
            pRole->GetWorldPos(&posWorld);
            if (nMode != MINIMAP_MODE_SIMPLE)
                ShowMarker(pPicture, "Mate", 2, posWorld, nMode);
        }
    }
    // 2. Friends.
    for (int i = 0; i < friends.GetAmount(); ++i) {
        const SFriendInfo* pFriend = friends.GetFriendByIndex(i);
        CPlayer* pRole = pFriend ? world.FindPlayer(pFriend->id, false) : nullptr;
        // The name test works apart from the frame mark: it keeps a friend who is the spouse out
        // of this group even when the first step could not mark the role.
        if (!pRole || pRole->GetFrameMark() != 0 || IsMateName(pRole->GetName()))
            continue;
        pRole->SetFrameMark(1);
        pRole->GetWorldPos(&posWorld);
        ShowMarker(pPicture, "PlayerFlag", 0, posWorld, nMode);
    }
    // 3. Team members after the leader.
    const int nMembers = world.GetTeamMemberAmount();
    for (int i = 1; i < nMembers; ++i) {
        const OBJID id = world.GetTeamMemberId(i);
        CPlayer* pRole = world.FindPlayer(id, false);
        if (!pRole || pRole == &g_objHero || pRole->GetFrameMark() != 0)
            continue;
        if (IsMateName(pRole->GetName()) || IsFriendName(pRole->GetName()))
            continue;
        pRole->SetFrameMark(1);
        pRole->GetWorldPos(&posWorld);
        ShowMarker(pPicture, "TeamMember", 3, posWorld, nMode);
    }
    // 4. The hero's named roles.
    for (int i = 0; i < g_objHero.GetNamedRoleCount(); ++i) {
        const SNamedRole* pNamed = g_objHero.GetNamedRole(i);
        CPlayer* pRole = pNamed ? world.FindPlayer(pNamed->id, false) : nullptr;
        if (!pRole || pRole->GetFrameMark() != 0)
            continue;
        // The same precedence by name and team list, for roles that an earlier group did not mark.
        if (IsMateName(pRole->GetName()) || IsFriendName(pRole->GetName()) ||
            world.IsTeamMember(pRole->GetID()))
            continue;
        pRole->SetFrameMark(1);
        pRole->GetWorldPos(&posWorld);
        ShowMarker(pPicture, "PlayerFlag", 1, posWorld, nMode);
    }
}

// ---------------------------------------------------------------------------
// Regions

void CMiniMap::GetRegions(std::vector<CMyRect>* pRegions) {
    // Collects cell rectangles for the map the hero is on, which need not be the map id stored by
    // the last draw. The output is emptied first, so it is empty on any failure.
    if (!pRegions)
        return;
    pRegions->clear();
    IRoleDataEx* pData = RoleDataExQuery();
    IGamemap* pMap = GetMap();
    if (!pData || !pMap)
        return;
    namespace L = RoleDataLayout;
    const std::uint32_t idMap = static_cast<std::uint32_t>(pMap->GetMapId());
    const int nAmount = pData->GetRecordAmount(ROLETABLE_REGION);
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pRecord = pData->GetRecordByIndex(ROLETABLE_REGION, i);
        if (!pRecord || pRecord->U32(L::REGION_MAP) != idMap ||
            pRecord->I32(L::REGION_KIND) != MINIMAP_REGION_KIND)
            continue;
        const int x = pRecord->I32(L::REGION_X);
        const int y = pRecord->I32(L::REGION_Y);
        // The right and bottom edges are exclusive: x 10 with width 5 gives 10 to 15, cells 10
        // through 14. Adding as unsigned keeps a huge width from overflowing a signed int.
        pRegions->push_back(CMyRect{
            x, y, static_cast<int>(static_cast<std::uint32_t>(x) + pRecord->U32(L::REGION_WIDTH)),
            static_cast<int>(static_cast<std::uint32_t>(y) + pRecord->U32(L::REGION_HEIGHT))});
    }
}

BOOL CMiniMap::IsHeroInRegion() {
    POINT cell{0, 0};
    g_objHero.GetCellPos(&cell);
    std::vector<CMyRect> regions;
    GetRegions(&regions);
    for (const CMyRect& region : regions)
        if (RectHas(region, cell))
            return 1;
    return 0;
}

void CMiniMap::TestMouseInRegion(const CMyRect& region, const POINT& posPic) {
    // One hit is enough for a draw; ShowRegions resets the flag before the next.
    if (m_bMouseInRegion)
        return;
    POINT cell{0, 0};
    if (PicToCell(m_idMap, posPic, &cell, 0) && RectHas(region, cell))
        m_bMouseInRegion = 1;
}

void CMiniMap::ShowRegions(CAni* pPicture, int nMode) {
    m_bMouseInRegion = 0;
    std::vector<CMyRect> regions;
    GetRegions(&regions);
    for (const CMyRect& region : regions)
        ShowRegionFrame(pPicture, region, nMode);
    // On the whole picture the mouse position serves directly as a picture point. In the window it
    // must first be shifted by the view, so ShowRegionFrame makes the test there.
    if (nMode == MINIMAP_MODE_WHOLE)
        for (const CMyRect& region : regions)
            TestMouseInRegion(region, m_ptMouse);
}

// Frames a region with four animated pictures, each stretched over the box between two corners. In
// window mode every box is clipped to the window and its source is cut to match.
void CMiniMap::ShowRegionFrame(CAni* pPicture, const CMyRect& region, int nMode) {
    static const char* const kEdge[4] = {"minimap_ReseauTopLeft", "minimap_ReseauDownLeft",
                                         "minimap_ReseauTopRight", "minimap_ReseauDownRight"};
    CAni* pEdge[4] = {};
    // All four edges are needed: if one is missing, the region gets no frame at all.
    for (int i = 0; i < 4; ++i)
        if (!(pEdge[i] = DataAni(MINIMAP_CONTROL_ANI, kEdge[i], 1)))
            return;
    CMyRect view{};
    if (!GetViewRect(pPicture, &view))
        return;
    POINT p[4] = {};
    // Corner order is left-top, left-bottom, right-top, right-bottom in cells. The index pairs
    // below join 0-1, 1-3, 0-2 and 2-3, the four sides, in the order of the edge pictures.
    const POINT corner[4] = {
        {region.l, region.t}, {region.l, region.b}, {region.r, region.t}, {region.r, region.b}};
    for (int i = 0; i < 4; ++i)
        if (!CellToPic(pPicture, corner[i], &p[i], 0))
            return;
    // Each edge picture spans the box of two corners.
    const int kFrom[4] = {0, 1, 0, 2};
    const int kTo[4] = {1, 3, 2, 3};
    // Taken from the clock and not from stored state, so all regions animate in step: at 1500 ms
    // the step is 5, which is frame 1 of a set of 4.
    const DWORD dwStep = timeGetTime() / kRegionFrameMs;
    const POINT posMousePic{m_ptMouse.x + view.l - MINIMAP_WINDOW_LEFT,
                            m_ptMouse.y + view.t - MINIMAP_WINDOW_TOP};
    for (int e = 0; e < 4; ++e) {
        const int nFrames = pEdge[e]->GetFrameAmount();
        if (nFrames <= 0)
            continue;
        CMyPicture* pFrame =
            pEdge[e]->GetFrame(static_cast<int>(dwStep % static_cast<DWORD>(nFrames)));
        const POINT& a = p[kFrom[e]];
        const POINT& b = p[kTo[e]];
        // Which corner lies further left or higher in the picture depends on the map's projection,
        // so the box is sorted here.
        const CMyRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                          std::max(a.y, b.y)};
        const int nWidth = box.r - box.l;
        const int nHeight = box.b - box.t;
        if (nMode == MINIMAP_MODE_WHOLE) {
            pFrame->ShowEx(m_ptOrigin.x + box.l, m_ptOrigin.y + box.t, nullptr, nWidth, nHeight);
            continue;
        }
        // From here on positions count from the window's inner corner; its offset is added again
        // when drawing.
        int u = box.l - view.l;
        int v = box.t - view.t;
        int r = u + nWidth;
        int bottom = v + nHeight;
        if (u > MINIMAP_WINDOW_WIDTH - 1 || v > MINIMAP_WINDOW_HEIGHT - 1 || r < 1 || bottom < 1)
            continue;
        const double fw = pFrame->GetWidth();
        const double fh = pFrame->GetHeight();
        CMyRect src{0, 0, pFrame->GetWidth(), pFrame->GetHeight()};
        // Clipping cuts the source in proportion; an edge of no width or
        // height has nothing to cut.
        if (u < 0 && nWidth > 0) {
            // An edge 200 wide that starts 50 left of the window loses a quarter: a frame 64 wide
            // is then read from x 16.
            src.l = Trunc(-(fw * u / nWidth));
            u = 0;
        }
        if (bottom > MINIMAP_WINDOW_HEIGHT && nHeight > 0) {
            // Cut by the full height, not the clipped one: an edge 80 high that reaches 20 below
            // the window keeps 30 rows of a frame 40 high.
            src.b = Trunc(fh - fh * (bottom - MINIMAP_WINDOW_HEIGHT) / nHeight);
            bottom = MINIMAP_WINDOW_HEIGHT;
        }
        if (r > MINIMAP_WINDOW_WIDTH && nWidth > 0) {
            src.r = Trunc(fw - fw * (r - MINIMAP_WINDOW_WIDTH) / nWidth);
            r = MINIMAP_WINDOW_WIDTH;
        }
        if (v < 0 && nHeight > 0) {
            src.t = Trunc(-(fh * v / nHeight));
            v = 0;
        }
        // The target size comes from the clipped edges, so the visible part keeps the stretch of
        // the whole edge.
        pFrame->ShowEx(m_ptOrigin.x + u + MINIMAP_WINDOW_LEFT,
                       m_ptOrigin.y + v + MINIMAP_WINDOW_TOP, &src, r - u, bottom - v);
        TestMouseInRegion(region, posMousePic);
    }
}

// ---------------------------------------------------------------------------
// Travel target

void CMiniMap::SetTarget(int x, int y) {
    m_ptTarget = POINT{x, y};
    m_bHasTarget = 1;
}

// Keeps the target as the last target, while DropTarget forgets it and leaves the last one alone.
// A second call in a row makes the last target (0, 0).
void CMiniMap::ClearTarget() {
    m_ptLastTarget = m_ptTarget;
    m_ptTarget = POINT{0, 0};
    m_bHasTarget = 0;
}

void CMiniMap::DropTarget() {
    m_ptTarget = POINT{0, 0};
    m_bHasTarget = 0;
}

const char* CMiniMap::GetWayArrowName() {
    // Cell (0, 0) stands for no target, whatever the flag says.
    if (m_ptTarget == POINT{0, 0})
        return nullptr;
    CAni* pAni = GetMapPicture(m_idMap, 0);
    POINT cell{0, 0};
    g_objHero.GetCellPos(&cell);
    POINT h{0, 0};
    POINT t{0, 0};
    if (!CellToPic(pAni, cell, &h, 0) || !CellToPic(pAni, m_ptTarget, &t, 0))
        return nullptr;
    // Compared in picture pixels, where y grows downwards, so the arrow matches the drawn map and
    // not the cell axes.
    const int dx = t.x - h.x;
    const int dy = t.y - h.y;
    // Straight lines are settled first, which also keeps a zero dx out of the division below.
    if (dx == 0 && dy == 0)
        return nullptr;
    if (dx == 0)
        return dy > 0 ? "MapWay_Down" : "MapWay_up";
    if (dy == 0)
        return dx > 0 ? "MapWay_Right" : "MapWay_Left";
    // The slope picks the axis and a sign picks the end: (100, 20) gives 0.2, right; (-50, -50)
    // gives 1, left and up; (20, 60) gives 3, down.
    const float s = static_cast<float>(dy) / static_cast<float>(dx);
    if (s >= -0.5f && s < 0.5f)
        return dx > 0 ? "MapWay_Right" : "MapWay_Left";
    if (s >= 0.5f && s < 1.5f)
        return dx > 0 ? "MapWay_RightDown" : "MapWay_LeftUP";
    if (s >= 1.5f || s <= -1.5f)
        return dy > 0 ? "MapWay_Down" : "MapWay_up";
    // What remains are slopes between -1.5 and -0.5: (50, -50) points right and up, (-50, 50) left
    // and down.
    return dx >= 0 ? "MapWay_Rightup" : "MapWay_LeftDown";
}

// The result includes the drawing origin. *pScreen is written only when the point lies in the
// view.
BOOL CMiniMap::PlaceInView(CAni* pPicture, const CMyRect& view, const POINT& posPic,
                           POINT* pScreen) {
    if (!RectHas(view, posPic))
        return 0;
    POINT pos{0, 0};
    PicToWindow(pPicture, posPic, &pos);
    *pScreen = POINT{m_ptOrigin.x + pos.x, m_ptOrigin.y + pos.y};
    return 1;
}

// Draws no picture at the target itself but stores where it lies for the getters below. Only in
// the window, and only when the target is out of view, does an arrow appear over the hero.
void CMiniMap::ShowTarget(CAni* pPicture, int nMode) {
    if (!m_bHasTarget)
        return;
    POINT pic{0, 0};
    if (nMode == MINIMAP_MODE_WHOLE) {
        if (CellToPic(pPicture, m_ptTarget, &pic, 0))
            m_ptTargetScreen = POINT{m_ptOrigin.x + pic.x, m_ptOrigin.y + pic.y};
        return;
    }
    CMyRect view{};
    if (!GetViewRect(pPicture, &view) || !CellToPic(pPicture, m_ptTarget, &pic, 0))
        return;
    m_bTargetInWindow = PlaceInView(pPicture, view, pic, &m_ptTargetWindow);
    if (m_bTargetInWindow)
        return;
    const char* pszArrow = GetWayArrowName();
    // Loaded on its first draw, as the hero's mark is.
    CAni* pArrow = pszArrow ? DataAni(MINIMAP_CONTROL_ANI, pszArrow, 0) : nullptr;
    if (pszArrow && !pArrow)
        pArrow = DataAni(MINIMAP_CONTROL_ANI, pszArrow, 1);
    if (!pArrow)
        return;
    POINT hw{0, 0};
    GetHeroWindowPos(pPicture, &hw);
    ShowCentred(pArrow->GetFrame(0), m_ptOrigin.x + hw.x, m_ptOrigin.y + hw.y);
}

// Stores the last target's point in the same way, but without an arrow and without asking whether
// a target is set.
void CMiniMap::ShowLastTarget(CAni* pPicture, int nMode) {
    POINT pic{0, 0};
    if (!CellToPic(pPicture, m_ptLastTarget, &pic, 0))
        return;
    if (nMode == MINIMAP_MODE_WHOLE) {
        m_ptLastTargetScreen = POINT{m_ptOrigin.x + pic.x, m_ptOrigin.y + pic.y};
        return;
    }
    CMyRect view{};
    if (!GetViewRect(pPicture, &view))
        return;
    m_bLastTargetInWindow = PlaceInView(pPicture, view, pic, &m_ptLastTargetWindow);
}

// The point dates from the last draw of the whole picture. The result reports only whether a
// target is set; pPos may be null to ask just that.
BOOL CMiniMap::GetTargetPos(POINT* pPos) const {
    if (m_bHasTarget && pPos)
        *pPos = m_ptTargetScreen;
    return m_bHasTarget;
}

BOOL CMiniMap::GetLastTargetPos(POINT* pPos) const {
    if (pPos)
        *pPos = m_ptLastTargetScreen;
    return 1;
}

// Succeeds only if the last window draw found the target in view; otherwise *pPos is untouched.
BOOL CMiniMap::GetTargetWindowPos(POINT* pPos) const {
    if (!m_bHasTarget || !m_bTargetInWindow)
        return 0;
    if (pPos)
        *pPos = m_ptTargetWindow;
    return 1;
}

BOOL CMiniMap::GetLastTargetWindowPos(POINT* pPos) const {
    if (!m_bLastTargetInWindow)
        return 0;
    if (pPos)
        *pPos = m_ptLastTargetWindow;
    return 1;
}

void CMiniMap::GetRoleWindowPos(POINT* pPos, std::uint32_t id) {
    if (!pPos)
        return;
    *pPos = POINT{0, 0};
    CPlayer* pRole = PlayerWorld().FindPlayer(id, false);
    CAni* pAni = GetMapPicture(m_idMap, 1);
    // (0, 0) stays as the answer for an unknown role, for the hero himself and for a role of kind
    // 0.
    if (!pRole || pRole == &g_objHero || !pAni || pRole->GetRoleKind() == 0)
        return;
    POINT posWorld{0, 0};
    pRole->GetWorldPos(&posWorld);
    POINT pos{0, 0};
    // Gives the corner of a 16 x 16 icon centred on the role, 8 pixels left of and above its
    // point. The window is not tested, so the result can lie outside it.
    WorldToWindow(pAni, posWorld, CMySize{16, 16}, &pos);
    *pPos = POINT{m_ptOrigin.x + pos.x, m_ptOrigin.y + pos.y};
}

void CMiniMap::ShowTips(int nMode) {
    const CMySize font = FontSize();
    const bool bRegionTip = m_bMouseInRegion != 0;
    if (bRegionTip) {
        const char* pszText = DataSetText(MINIMAP_TEXT_REGION_TIP);
        int nLeft = m_ptOrigin.x + m_ptMouse.x;
        // In the window the tip ends at the mouse and extends to the left; on the whole picture it
        // starts at the mouse.
        if (nMode != MINIMAP_MODE_WHOLE)
            nLeft -= TipWidth(pszText);
        ShowTip(nLeft, m_ptOrigin.y + m_ptMouse.y + 8, pszText);
    }
    if (nMode == MINIMAP_MODE_WHOLE || nMode == MINIMAP_MODE_NONE)
        return;
    CAni* pAni = GetMapPicture(m_idMap, 0);
    CMyRect view{};
    if (!pAni || !GetViewRect(pAni, &view))
        return;
    // Moves the mouse from window to picture coordinates, so it can be compared with the hero's
    // picture point.
    const POINT mouse{m_ptMouse.x + view.l - MINIMAP_WINDOW_LEFT,
                      m_ptMouse.y + view.t - MINIMAP_WINDOW_TOP};
    POINT cell{0, 0};
    g_objHero.GetCellPos(&cell);
    POINT hero{0, 0};
    if (!CellToPic(pAni, cell, &hero, 0))
        return;
    // A hero at picture x 100 answers from 92 through 107.
    if (mouse.x < hero.x - kHeroTipRange || mouse.x >= hero.x + kHeroTipRange ||
        mouse.y < hero.y - kHeroTipRange || mouse.y >= hero.y + kHeroTipRange)
        return;
    const char* pszText = DataSetText(MINIMAP_TEXT_HERO_TIP);
    int nTop = m_ptOrigin.y + m_ptMouse.y;
    // Makes room for the region tip: its box starts 8 below the mouse and is the font height plus
    // 12 high, so this one starts 16 pixels under its end.
    if (bRegionTip)
        nTop += font.cy + 36;
    ShowTip(m_ptOrigin.x + m_ptMouse.x - TipWidth(pszText), nTop, pszText);
}
