#pragma once
// One line of text at a screen point in one colour. The world scene and the
// battle queue these during a frame and draw them together after the scene.
#include "foundation/VornString.h"
#include "gamemap/GamemapTypes.h" // POINT
#include "time/TimeSource.h"      // DWORD

class CInfoView {
public:
    CInfoView() = default;
    virtual ~CInfoView() = default;
    CInfoView(const CInfoView&) = delete;
    CInfoView& operator=(const CInfoView&) = delete;

    virtual void Show() {}
};

class CStringInfoView : public CInfoView {
public:
    CStringInfoView() = default;

    // Draws the text with the game font, its top-left corner at the point.
    void Show() override;

    const char* GetText() const { return m_strText; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    DWORD GetColor() const { return m_dwColor; }

private:
    friend CStringInfoView* CreateStringInfoView(const char*, const POINT*, DWORD);

    CVornString m_strText;
    int m_nX = 0;
    int m_nY = 0;
    DWORD m_dwColor = 0;
};

// A view holding copies of the text, the point and the colour; the caller owns
// it. Null for a null text or a null point, and when it cannot be allocated.
CStringInfoView* CreateStringInfoView(const char* pszText, const POINT* pPos, DWORD dwColor);
