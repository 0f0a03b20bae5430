/*
 * Lays out the card of one Phantling in a tip window and places it on the screen. Build first
 * gathers the values, from the Phantling object and then from the installed host, and adds
 * pictures, figure and text column by column. Show and ShowBeside create the tip on the stack, so
 * it lasts for one drawing only. The line counts kept for the first two columns decide where the
 * bottom section starts.
 */
#include "ui/base/PhantlingTip.h"
#include "ui/base/UiBaseShared.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "ui/base/TipWnd.h"

#include <algorithm>
#include <utility>

using namespace uibase;

namespace {

constexpr std::uint32_t kWhite = 0xffffff;
constexpr int kFont = 12;
constexpr const char* kPhantlingAni = "ani/control.ani";

// A borrowed pointer: nothing here deletes it, so a host must be uninstalled before it goes away.
IPhantlingTipHost* g_pPhantlingTipHost = nullptr;

// Zero gives an empty string, so callers can pass the result to a format without testing the bonus
// first.
std::string BonusText(int v) {
    char sz[128] = {};
    if (v > 0)
        SafeFormat(sz, Str(170072), v);
    else if (v < 0)
        SafeFormat(sz, Str(170073), v);
    return sz;
}

// Adds text N formatted with the values; returns 1 (one line).
template <class... A> int Line(CTipWnd& tip, std::uint32_t id, const A&... args) {
    char sz[512];
    SafeFormat(sz, Str(id), args...);
    tip.AddText(sz, kWhite, 0, kFont, true);
    return 1;
}

} // namespace

IPhantlingTipHost* PhantlingTipHost() {
    return g_pPhantlingTipHost;
}

// Hands back the host that was installed before, so a caller can put it back later.
IPhantlingTipHost* InstallPhantlingTipHost(IPhantlingTipHost* pHost) {
    return std::exchange(g_pPhantlingTipHost, pHost);
}

POINT PlaceTipBesideWindow(const RECT& rcWnd, int nTipWidth, int nTipHeight, int nScreenWidth) {
    // A window from 100 to 500 in height and a tip 322 high give y = (600 - 322) / 2 = 139.
    POINT pt{rcWnd.right, (rcWnd.top + rcWnd.bottom - nTipHeight) / 2};
    if (pt.x + nTipWidth > nScreenWidth)
        pt.x = rcWnd.left - nTipWidth;
    // A window too wide for the tip on either side: the tip lies over its
    // edge, wholly on the screen, rather than half off it.
    if (pt.x < 0)
        pt.x = std::max(0, std::min(rcWnd.right, nScreenWidth - nTipWidth));
    return pt;
}

void CPhantlingTip::ShowBeside(const CPhantling* pPhantling, const RECT& rcWindow) {
    if (pPhantling == nullptr)
        return;
    // Uses the fixed card size, since the position is needed before the tip is built.
    const POINT at = PlaceTipBesideWindow(rcWindow, kWidth, kHeight, CMyBitmap::GetScreenWidth());
    CPhantlingTip().Show(pPhantling, at.x, at.y, false);
}

void CPhantlingTip::Show(const CPhantling* pPhantling, int x, int y, bool bAlignBottomRight) {
    if (!pPhantling)
        return;
    CTipWnd tip;
    Build(tip, *pPhantling, x, y, bAlignBottomRight);
    tip.Show();
}

void CPhantlingTip::Build(CTipWnd& tip, const CPhantling& phantling, int x, int y,
                          bool bAlignBottomRight) {
    SPhantlingCard card;
    // Score and level are set before FillCard, so a host can replace them. With no host the other
    // values keep their defaults.
    card.dwScore = phantling.GetScore();
    card.nLevel = static_cast<int>(phantling.m_nLevel);
    if (g_pPhantlingTipHost)
        g_pPhantlingTipHost->FillCard(phantling, card);

    tip.m_bAlignBottomRight = bAlignBottomRight;
    tip.m_nBackMode = 2;
    tip.m_nMargin = 2;
    tip.m_nLineSpace = 2;
    tip.AddBox(x, y, 0x80000000, 0, 0, 3);
    tip.m_strBackAni = "Phl_SuspendInfoBG";

    static const char* const kTiers[] = {"PetDA_firstBtn", "PetDA_secondBtn", "PetDA_thirdBtn",
                                         "PetDA_fourBtn", "PetDA_fifthsBtn"};
    // Tiers count from 1 and the table from 0; the range test also keeps a bad tier from indexing
    // outside it.
    if (card.nRankTier >= 1 && card.nRankTier <= 5)
        tip.AddPicture(95, 15, kTiers[card.nRankTier - 1], 0, 0, kPhantlingAni);
    if (!card.strElementIcon.empty())
        tip.AddPicture(10, 15, card.strElementIcon.c_str(), 0, 0, kPhantlingAni);
    if (CDummy* role = g_pPhantlingTipHost ? g_pPhantlingTipHost->GetPreviewRole() : nullptr)
        tip.AddObject(10, 15, role, phantling.m_idType, 100, 110);

    // Column 0, under the figure.
    tip.AddSpace(8, kFont);
    tip.m_nIndent = 16;
    // Counts the lines of this column, starting with the 8 blank ones above. With a kind text it
    // ends at 8 + 1 + 4 + 2 = 15.
    int left = 8;
    if (card.bHasKindText)
        left += Line(tip, 201153, card.strKindText);
    tip.AddSpace(1, kFont);
    Line(tip, 160192, card.nScoreB);
    Line(tip, 160193, card.nScoreA);
    if (card.dwExtraValue != 0)
        Line(tip, 160194, card.dwExtraValue);
    else
        Line(tip, 160676);
    // One blank line and three text lines; the extra value and its substitute fill the same line,
    // so the sum is fixed.
    left += 3 + 1;
    Line(tip, 160558, card.nAgility + card.nAgilityBonus, BonusText(card.nAgilityBonus));
    Line(tip, 160559, card.nLuck);
    left += 2;

    // Column 1.
    tip.NextColumn();
    tip.AddSpace(1, kFont);
    tip.m_nIndent = 132;
    // Starts at 1 for the blank line. The twelve unconditional lines bring it to 13, and the four
    // optional ones to 17 at most.
    int right = 1;
    if (card.nLife == 0)
        right += Line(tip, 160677);
    if (card.bAssigned)
        right += Line(tip, 201151);
    right += Line(tip, 201154, card.strShownName);
    // Both bits are tested first, because the test for 0x08 alone would match that case too. 0x10
    // alone adds no line.
    if ((card.dwFlags & 0x18) == 0x18)
        right += Line(tip, 160648);
    else if (card.dwFlags & 0x08)
        right += Line(tip, 160647);
    static const std::uint32_t kPlaces[] = {201147, 201148, 201152, 201156};
    if (card.nPlace >= 1 && card.nPlace <= 4)
        right += Line(tip, kPlaces[card.nPlace - 1]);
    right += Line(tip, 201134, card.dwScore * 0.01);
    right += Line(tip, 160678, card.dwStars & 0xFFFF);
    right += Line(tip, 201135, card.nLevel);
    // A zero requirement reads as 100 percent and avoids dividing by zero; 250 of 1000 gives 25.
    const float percent = card.u64LevelUpExp == 0 ? 100.0f
                                                  : static_cast<float>(card.u64Exp * 100) /
                                                        static_cast<float>(card.u64LevelUpExp);
    right += Line(tip, 160191, static_cast<double>(percent));
    right += Line(tip, 160657, card.nBaseValue);
    right += Line(tip, 160556, card.nLife, card.nMaxLife, BonusText(card.nLifeBonus));
    right += Line(tip, 160557, card.nMana, card.nMaxMana);
    right += Line(tip, 160575, card.nPhysicalAttack, BonusText(card.nAttackBonus));
    right += Line(tip, 160576, card.nPhysicalDefence);
    right += Line(tip, 160577, card.nMagicAttack);
    right += Line(tip, 160578, card.nMagicDefence);

    // Column 2: the bottom section, below the longer column.
    tip.NextColumn();
    tip.m_nIndent = 16;
    // The longer column sets the gap: with left 15 and right 13 the section starts after 15 lines,
    // clear of both.
    tip.AddSpace(left > right ? left : right, kFont);
    CBattle* battle = QueryDefaultBattle();
    if (battle && battle->IsActive() && card.bBattleMark)
        tip.AddText(Str(180013), kWhite, 0, kFont, true);
    Line(tip, 160195);
    tip.AddSpace(2, kFont);
    Line(tip, 160608);
    tip.AddSpace(2, kFont);
}
