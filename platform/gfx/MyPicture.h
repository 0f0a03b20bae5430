#pragma once
// One frame of a picture set. It has a size and a colour and draws itself
// through the installed drawing backend (backend/Backend.h); the picture data
// themselves never exist here.
#include "gfx/CMyBitmap.h"

#include <string>

class CMyPicture {
public:
    CMyPicture(std::string name, int width, int height);

    const std::string& GetName() const { return m_name; }
    void GetSize(int& width, int& height) const;
    CMySize GetSize() const { return {m_width, m_height}; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // The colour the next draws are tinted with (0xffffffff at creation).
    void SetColor(unsigned char a, unsigned char r, unsigned char g, unsigned char b);
    DWORD GetColor() const { return m_color; }

    // Draws the frame at its own size with its top-left corner at (x, y).
    void Show(int x, int y, int nAlpha = 255, int nShowWay = 0) const;
    // Draws the source region (the whole frame when null) stretched to w x h.
    void ShowEx(int x, int y, const CMyRect* pSrc, int width, int height, int nShowWay = 0) const;

private:
    std::string m_name;
    int m_width;
    int m_height;
    DWORD m_color = 0xffffffff;
};
