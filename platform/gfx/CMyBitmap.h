#pragma once
// Drawing services of the graphics library, called from the user-interface
// thread. Every call goes to the installed backend (backend/Backend.h): by
// default the recording backend, which keeps a per-frame journal while a test
// has it record (see GfxRecorder.h) so tests can check what would have been
// drawn, where and in which colour. Coordinates are back-buffer pixels from the top-left corner;
// colours are ARGB with alpha in the top byte.
#include "backend/Backend.h" // CMySize, CMyPos, CMyRect
#include "time/TimeSource.h" // DWORD

enum RENDER_TEXT_STYLE : int {
    RENDER_TEXT_SIMPLE = 0,
};

// The emotion pictures that the codes of a text ("#" and two digits) stand
// for: the set draws emotion n with its top-left corner at (x, y).
class IEmotionIcons {
public:
    virtual ~IEmotionIcons() = default;
    virtual void ShowIcon(int nEmotion, int x, int y) = 0;
    // The side of an emotion picture in pixels.
    virtual int GetIconSize() = 0;
};

class CMyBitmap {
public:
    // Starts the device on a window at the given back-buffer size; nonzero when
    // the device exists. A zero or negative size is refused.
    static int Init3DEx(void* hWnd, int width, int height, int nFlag1, int nFlag2);
    // Creates the game font; only valid after Init3DEx.
    static int GameFontCreate();

    // One frame's drawing lies between Begin3D and End3D; Flip presents it.
    static int Begin3D();
    static void End3D();
    // A non-null rectangle is four ints (left, top, right, bottom, the
    // layout of RECT); a non-null window presents into that window instead
    // of the device's own.
    static void Flip(const void* pSrcRect, const void* pDstRect, const void* hWnd);
    // Whether the device was lost: 0 not lost, 1 lost and not yet
    // resettable, 2 lost and resettable now.
    static int IfDeviceLost();
    // Resets a device lost in state 2; nonzero when it works again.
    static int ResetDevice();
    // Clears the depth buffer (first flag) and the picture itself (second
    // flag) to the colour: (1, 0, 0) only lets what follows draw over the
    // scene, (1, 1, black) starts a blank frame.
    static void ClearBuffer(int bZBuffer, int bTarget, DWORD dwColor);

    // The graphics quality the client asks for (0, 1 or 2) before the device
    // is made; what each level changes is the library's own.
    static void HintGraphicDetail(int nLevel);
    static int GetGraphicDetail();

    static void GetScreenSize(int& nWidth, int& nHeight);
    static int GetScreenWidth();
    static int GetScreenHeight();

    // The game font: the line height in pixels; half of it is the width of one
    // single-byte character.
    static int GetFontSize();
    // cx: width of one single-byte character (a double-byte character is two
    // of them); cy: line height.
    static void GetFontSize(CMySize& size);
    // True when text[index] starts a two-byte character.
    static bool IsDBCSLeadByte(const char* text, int index);

    // Draws one line with its top-left corner at (x, y). A null face with 0, 0
    // selects the game font.
    static void ShowString(int x, int y, DWORD dwColor, const char* pszText,
                           const char* pszFace = nullptr, int nFontSize = 0, int nFontFlag = 0,
                           RENDER_TEXT_STYLE style = RENDER_TEXT_SIMPLE,
                           DWORD dwSecondColor = 0xff000000, CMyPos* pPosOut = nullptr);
    // The same line with its emotion codes ("#" and two digits) drawn as the
    // set's pictures in their place, each standing on the line's bottom; a
    // code takes the width of its three bytes. Without a set the codes are
    // text. The line is laid out and drawn in the game font's cell
    // (GetFontSize), whatever size is asked: callers wrap and place these
    // lines by that cell, and a larger glyph would run past their edges.
    static void ShowEmotionString(int x, int y, DWORD dwColor, const char* pszText,
                                  IEmotionIcons* pIcons, const char* pszFace = nullptr,
                                  int nFontSize = 0, DWORD dwSecondColor = 0xff000000);
    // True when the text holds an emotion code.
    static bool HasEmotionCode(const char* pszText);
    // Fills the rectangle between two corners, blended by alpha.
    static void ShowBlock(int x1, int y1, int x2, int y2, DWORD dwColor);
    // Outline of the same rectangle.
    static void ShowRect(int x1, int y1, int x2, int y2, DWORD dwColor);
    static void ShowLine(int x1, int y1, int x2, int y2, DWORD dwColor);

    // Writes the current frame to a file (here: a text listing of the frame's
    // journal). Absolute paths and ".." components are refused.
    static int ScreenShot(const char* pszFile);
    static void SetLight(int nIndex, float x, float y, float z, DWORD dwAmbient, DWORD dwDiffuse,
                         float fRange);

    // The game camera: its kind, and its point (x, y, z) for a mode (1 the
    // eye, 2 the look-at point). The drawing of the scenes reads them.
    static void GameCameraSetType(int nType);
    static int GameCameraGetType();
    static void GameCameraSet(float x, float y, float z, int nMode);
    // False for a mode that was never set.
    static bool GameCameraGet(int nMode, float* pX, float* pY, float* pZ);
    // The camera of the 3D scene: where a point of the scene (a role's body,
    // an effect, a simple 3D object: x and y on the ground, a height above
    // it) lands on the screen. Whoever owns the view sets it before its
    // scene draws: the game map a flat camera (the ground point moved by an
    // offset, then zoomed round the screen's centre by a percentage; the
    // height is already in the point's y there), the battle field a
    // projection of its own. A fresh device has the flat camera at (0, 0),
    // 100 %.
    using CameraProjectFn = void (*)(float x, float y, float fHeight, int& nSx, int& nSy);
    static void SetFlatCamera(int nOffsetX, int nOffsetY, int nScalePercent);
    static void SetCameraProjection(CameraProjectFn fn);
    static void SceneToScreen(float x, float y, float fHeight, int& nSx, int& nSy);
};
