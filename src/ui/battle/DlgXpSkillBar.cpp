#include "ui/battle/DlgXpSkillBar.h"

#include "gfx/CMyBitmap.h"

namespace {

constexpr int XPBAR_WIDE_WIDTH = 118;
constexpr int XPBAR_HEIGHT = 50;
constexpr int XPBAR_BOTTOM_GAP = 152;
constexpr const char* kXpBarWideEffects[] = {"XpSkillType0", "XpSkillType5"};

} // namespace

void CDlgXpSkillBar::ShowWide(bool bShow) {
    if (!bShow) {
        m_bWide = false;
        ShowDialog(0);
        return;
    }
    ShowDialog(5);
    m_bWide = true;
    MoveWindow(CMyBitmap::GetScreenWidth() - XPBAR_WIDE_WIDTH,
               CMyBitmap::GetScreenHeight() - XPBAR_BOTTOM_GAP, XPBAR_WIDE_WIDTH, XPBAR_HEIGHT);
    m_vecWideEffect.assign(std::begin(kXpBarWideEffects), std::end(kXpBarWideEffects));
}

void CDlgXpSkillBar::ShowInBooth() {
    constexpr int kNarrowWidth = 68;
    if (!IsWindowVisible())
        ShowDialog(5);
    const int nWidth = m_bWide ? XPBAR_WIDE_WIDTH : kNarrowWidth;
    if (m_bWide)
        m_vecWideEffect.emplace_back("XpSkillType3");
    MoveWindow(CMyBitmap::GetScreenWidth() - nWidth,
               CMyBitmap::GetScreenHeight() - XPBAR_BOTTOM_GAP, nWidth, XPBAR_HEIGHT);
    m_nState = XPBAR_STATE_BOOTH;
}
