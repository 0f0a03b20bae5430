/*
 * Describes a picture frame to the drawing backend without holding any pixels. Show and ShowEx
 * both go through DrawPicture, which fills one DrawOp and draws it; they differ in the target box,
 * the source region and where the alpha comes from.
 */
#include "gfx/MyPicture.h"

#include "backend/Backend.h"

#include <utility>

CMyPicture::CMyPicture(std::string name, int width, int height)
    : m_name(std::move(name)), m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0) {}

void CMyPicture::GetSize(int& width, int& height) const {
    width = m_width;
    height = m_height;
}

void CMyPicture::SetColor(unsigned char a, unsigned char r, unsigned char g, unsigned char b) {
    // Each byte is widened before the shift, as 255 << 24 does not fit a signed int.
    m_color = (DWORD(a) << 24) | (DWORD(r) << 16) | (DWORD(g) << 8) | DWORD(b);
}

namespace {

// The picture `name` drawn at (x, y) in a width x height box from `src` of
// its file, with its colour, alpha and show way.
void DrawPicture(const std::string& name, DWORD colour, int x, int y, int width, int height,
                 int nAlpha, int nShowWay, const CMyRect& src) {
    plat::backend::DrawOp c;
    c.kind = plat::backend::DrawKind::Picture;
    c.x1 = x;
    c.y1 = y;
    // For a picture these two hold width and height, not the opposite corner as for a block.
    c.x2 = width;
    c.y2 = height;
    c.colour = colour;
    c.a = nAlpha;
    c.b = nShowWay;
    c.src = src;
    c.text = name;
    plat::backend::Current().Draw(c);
}

} // namespace

void CMyPicture::Show(int x, int y, int nAlpha, int nShowWay) const {
    DrawPicture(m_name, m_color, x, y, m_width, m_height, nAlpha, nShowWay,
                CMyRect{0, 0, m_width, m_height});
}

void CMyPicture::ShowEx(int x, int y, const CMyRect* pSrc, int width, int height,
                        int nShowWay) const {
    // With no alpha argument, the alpha is the top byte of the colour given to SetColor.
    DrawPicture(m_name, m_color, x, y, width, height, static_cast<int>(m_color >> 24), nShowWay,
                pSrc ? *pSrc : CMyRect{0, 0, m_width, m_height});
}
