#pragma once
// The information card of one Phantling, shown while the mouse rests on it in
// a Phantling window: a tool-tip over one background picture with the
// Phantling's figure, its ranking and element icons and three columns of
// values. Windows build it, show it and drop it; GetSize places it.
#include "gui/YvGui.h" // POINT, RECT

#include <cstdint>
#include <string>

class CDummy;
class CPhantling;
class CTipWnd;

// What the card shows of a Phantling; the game fills it (see
// IPhantlingTipHost), the card only lays it out.
struct SPhantlingCard {
    int nRankTier = 0; // 1 to 5; 0 none
    std::string strElementIcon;
    std::uint32_t dwLook = 0;
    bool bHasKindText = false;
    std::string strKindText;
    int nScoreA = 0;
    int nScoreB = 0;
    std::uint32_t dwExtraValue = 0;
    int nAgility = 0;
    int nAgilityBonus = 0;
    int nLuck = 0;
    int nLife = 0;
    int nMaxLife = 0;
    int nLifeBonus = 0;
    int nMana = 0;
    int nMaxMana = 0;
    bool bAssigned = false; // the Phantling host reports it as placed
    std::string strShownName;
    std::uint32_t dwFlags = 0;
    int nPlace = 0;            // 1 leader, 2 deputy, 3 first group, 4 advisor; 0 none
    std::uint32_t dwScore = 0; // hundredths
    std::uint32_t dwStars = 0;
    int nLevel = 0;
    std::uint64_t u64Exp = 0;
    std::uint64_t u64LevelUpExp = 0;
    int nBaseValue = 0;
    int nPhysicalAttack = 0;
    int nAttackBonus = 0;
    int nPhysicalDefence = 0;
    int nMagicAttack = 0;
    int nMagicDefence = 0;
    bool bBattleMark = false;
};

// The game's answers for the card; the shell installs them (tests their
// own). Without one the card shows what the Phantling object itself holds.
class IPhantlingTipHost {
public:
    virtual void FillCard(const CPhantling& phantling, SPhantlingCard& card) = 0;
    // The main dialog's shared look-preview role, or null (no figure).
    virtual CDummy* GetPreviewRole() { return nullptr; }

protected:
    ~IPhantlingTipHost() = default;
};
IPhantlingTipHost* InstallPhantlingTipHost(IPhantlingTipHost* pHost);
// The installed host, or null.
IPhantlingTipHost* PhantlingTipHost();

// Where a Phantling tip of the given width and height stands beside a window
// (client coordinates): right of it, or left of it when it would pass the
// screen's right edge; vertically centred on it. Where neither side has the
// room, it stands as far right as the screen lets it, over the window's edge.
POINT PlaceTipBesideWindow(const RECT& rcWnd, int nTipWidth, int nTipHeight, int nScreenWidth);

class CPhantlingTip {
public:
    static constexpr int kWidth = 310;
    static constexpr int kHeight = 322;

    virtual ~CPhantlingTip() = default;
    // Builds the card at (x, y), or with its bottom-right corner there, and
    // draws it; nothing for a null Phantling.
    void Show(const CPhantling* pPhantling, int x, int y, bool bAlignBottomRight);
    // The card beside the window's rectangle, as PlaceTipBesideWindow puts
    // it on this screen; nothing for a null Phantling.
    static void ShowBeside(const CPhantling* pPhantling, const RECT& rcWindow);
    // Fills a tip with the card (Show's work without the drawing).
    static void Build(CTipWnd& tip, const CPhantling& phantling, int x, int y,
                      bool bAlignBottomRight);
    static void GetSize(int& cx, int& cy) {
        cx = kWidth;
        cy = kHeight;
    }
};
