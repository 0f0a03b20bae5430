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
    m_color = (DWORD(a) << 24) | (DWORD(r) << 16) | (DWORD(g) << 8) | DWORD(b);
}

void CMyPicture::Show(int x, int y, int nAlpha, int nShowWay) const {
    plat::backend::DrawOp c;
    c.kind = plat::backend::DrawKind::Picture;
    c.x1 = x;
    c.y1 = y;
    c.x2 = m_width;
    c.y2 = m_height;
    c.colour = m_color;
    c.a = nAlpha;
    c.b = nShowWay;
    c.src = {0, 0, m_width, m_height};
    c.text = m_name;
    plat::backend::Current().Draw(c);
}

void CMyPicture::ShowEx(int x, int y, const CMyRect* pSrc, int width, int height,
                        int nShowWay) const {
    plat::backend::DrawOp c;
    c.kind = plat::backend::DrawKind::Picture;
    c.x1 = x;
    c.y1 = y;
    c.x2 = width;
    c.y2 = height;
    c.colour = m_color;
    c.a = static_cast<int>(m_color >> 24);
    c.b = nShowWay;
    c.src = pSrc ? *pSrc : CMyRect{0, 0, m_width, m_height};
    c.text = m_name;
    plat::backend::Current().Draw(c);
}
