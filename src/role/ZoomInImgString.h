#pragma once
// Picture strings: a short text drawn as a row of pictures, one picture per
// character, all parts of one 3D effect set. The jumping numbers, count-down
// numbers and KO counters draw through them.
#include "effect3d/IMy3DEffect.h"
#include "foundation/VornString.h"
#include "gamemap/IGamemap.h"

#include <string>
#include <vector>

class CImgString {
public:
    static constexpr int TEXT_SIZE = 32;

    // pMap: the game map or the battle field; not owned. It converts the
    // screen point to the effect position when the row is drawn.
    explicit CImgString(IGamemap* pMap);
    virtual ~CImgString();
    CImgString(const CImgString&) = delete;
    CImgString& operator=(const CImgString&) = delete;

    // Replaces the row: one picture per character, in order (an empty name
    // gives a character without a picture). Nothing changes for a null text,
    // the current text, a text longer than 31 characters, or a name list whose
    // length differs from the text's.
    void SetText(const char* pszText, const std::vector<std::string>& vecName);
    // Draws the row with the current position, colour, scales, angles and
    // advance.
    void Show();

    const std::vector<int>& GetHandles() const { return m_vecHandle; }

    // Set directly by the users before Show.
    char szText[TEXT_SIZE] = {};
    int x = 0;
    int y = 0;
    DWORD dwColor = 0xffffffff;
    float fScaleX = 1.0f;
    float fScaleZ = 1.0f;
    int nAngleA = 0; // degrees
    int nAngleB = 0;
    int nAngleC = 0;
    int nAdvance = 0; // pixels from one picture to the next before scaling

private:
    std::vector<int> m_vecHandle;
    IMy3DEffect* m_pEffect = nullptr;
    IGamemap* m_pMap = nullptr;
};

// Prepares a picture string for a number in a picture family ("CountB" +
// digit). Nothing of the program draws it yet; it keeps its picture string
// until it is destroyed.
class CZoomInImgString {
public:
    CZoomInImgString();
    virtual ~CZoomInImgString();
    CZoomInImgString(const CZoomInImgString&) = delete;
    CZoomInImgString& operator=(const CZoomInImgString&) = delete;

    // Gives the picture string (created on the map at first use) the text with
    // one picture per digit; a text that is not all digits leaves it as it was.
    void Start(IGamemap* pMap, const char* pszText);

    void SetFamily(const char* pszFamily) { m_strFamily = pszFamily ? pszFamily : ""; }
    const char* GetFamily() const { return m_strFamily; }
    int IsActive() const { return m_bActive; }
    DWORD GetStartTime() const { return m_dwStartTime; }
    CImgString* GetImgString() const { return m_pImgString; }

private:
    CVornString m_strFamily;
    int m_bActive = 0;
    DWORD m_dwStartTime = 0;
    CImgString* m_pImgString = nullptr;
};
