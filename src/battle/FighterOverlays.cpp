// What a fighter shows over its body: its name line and second name line, its
// life bar and the short-lived icons of statuses that come and go.
#include "battle/Fighter.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/FriendList.h"
#include "foundation/SafeFormat.h"
#include "foundation/VornCommon.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t kTextGradeSuffix1 = 150132;
constexpr std::uint32_t kTextGradeSuffix4 = 150138;
constexpr std::uint32_t kTextGradeSuffix8 = 150139;
constexpr std::uint32_t kTextNameLevel = 251251;
constexpr std::uint32_t kTextNameLook = 251252;
// Its text is read as a hexadecimal number.
constexpr std::uint32_t kTextMouseColour = 251445;

constexpr DWORD kBlack = 0x000000;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;
constexpr DWORD kLightShadow = 0xAAAAAA;
constexpr DWORD kSubNameColour = 0xFFC0C0FF;

constexpr const char* kControlAni = "ani/Control.Ani";
constexpr const char* kStatusAni = "ani/SkillStatus.Ani";
// Width of the filled part at full life. ShowLifeBar moves the bar left by 26, half of this, to
// centre it.
constexpr int kLifeBarWidth = 52;
constexpr int kLifeBarHeight = 8;
constexpr int kIconSize = 25;
constexpr DWORD kIconLifeMs = 1000;

constexpr int kLineSize = 256;

// Counts bytes, not characters, so in the centring of the name lines a two-byte character takes
// two half-width cells.
int Chars(const char* psz) {
    return static_cast<int>(std::strlen(psz));
}

// With bClip only the top left w by h part of the first frame is drawn, which is how the life bar
// shortens. Without it the frame is drawn whole and w and h are ignored. A missing picture draws
// nothing.
void DrawPicture(const char* pszFile, const char* pszSection, int x, int y, int w, int h,
                 bool bClip) {
    CAni* pAni = GameDataSetQuery()->GetDataAni(pszFile, pszSection, 1, 30000);
    CMyPicture* pFrame = pAni ? pAni->GetFrame(0) : nullptr;
    if (!pFrame)
        return;
    if (!bClip) {
        pFrame->Show(x, y);
        return;
    }
    const CMyRect src{0, 0, w, h};
    pFrame->ShowEx(x, y, &src, w, h);
}

} // namespace

void CFighter::LoadOverlayPictures() {
    // One section of each file reads the whole file, found or not.
    GameDataSetQuery()->GetDataAni(kControlAni, "Public_Lifeline", 1, 30000);
    GameDataSetQuery()->GetDataAni(kStatusAni, "0", 1, 30000);
}

// The thresholds are tested from the highest down, so their order matters. A difference of 12
// gives black, 5 red, -2 to 1 white and -3 green.
DWORD CFighter::LevelColour(int nDiff) {
    if (nDiff >= 10)
        return kBlack;
    if (nDiff >= 2)
        return kRed;
    if (nDiff >= -2)
        return kWhite;
    return kGreen;
}

// A dimmed fighter skips ShowName as well, and with it the refresh of its body tint.
void CFighter::ShowOverlays(const POINT& origin) {
    CBattle* pBattle = PeekDefaultBattle();
    if (!pBattle || pBattle->IsDimmed(GetID()))
        return;
    ShowName(origin);
    ShowLifeBar(origin);
    ShowStatusIcons(origin);
}

bool CFighter::CanShowName() const {
    CBattle* pBattle = PeekDefaultBattle();
    if (!pBattle)
        return false;
    const IFighterInfo* pMouse = pBattle->GetMouseFighterInfo();
    const bool bShown = pBattle->GetShowAllNames() ||
                        (m_nFighterType == FIGHTER_PLAYER && GetID() == pBattle->GetHeroId()) ||
                        pMouse == &m_info || pBattle->GetDraggedRole() == this;
    if (!bShown)
        return false;
    // Even when pointed at or dragged, a monster shows its name only in camp 3.
    return m_nFighterType != FIGHTER_MONSTER || m_nCamp == 3;
}

// Sets the body tint first and only then asks CanShowName, so a fighter can be tinted without its
// name being drawn. The text is not drawn here but queued in the battle's string set.
void CFighter::ShowName(const POINT& origin) {
    CBattle* pBattle = PeekDefaultBattle();
    ITessary* pMap = Map();
    if (!pBattle || !pMap)
        return;
    // The mouse colour tints the body of the fighter the player points at.
    m_dwColorOverride = 0;
    DWORD c = kWhite;
    const CBattleRole* pDragged = pBattle->GetDraggedRole();
    // While a role is being dragged, pointing and highlighting count for nothing; only the dragged
    // role itself can take the mouse colour.
    const bool bPointed =
        (pBattle->GetMouseFighterInfo() == &m_info || GetHighlight()) && pDragged == nullptr;
    // The tint belongs to command input. Fighters outside the hero's camp take it only while they
    // are not busy.
    if (pBattle->GetState() == BATTLESTATE_COMMAND_INPUT && (bPointed || pDragged == this) &&
        (pBattle->IsHeroCamp(m_nCamp) || !IsBusy())) {
        c = static_cast<DWORD>(
            std::strtoul(GameDataSetQuery()->GetStr(kTextMouseColour), nullptr, 16));
        m_dwColorOverride = c;
    }
    if (!CanShowName())
        return;

    char szText[kLineSize] = {};
    const char* pszName = GetName();
    // Only battle type 1 can make a name plain by camp, kind or flag A; in other battles the grade
    // alone decides.
    const bool bPlain =
        pBattle->GetBattleType() == 1
            ? pBattle->IsHeroCamp(m_nCamp) || m_nFighterType == FIGHTER_MONSTER || GetFlagA()
            : false;
    const int nGrade = GetValueC();
    // The four grades tested here are those of CPhantlingFighter::InfoHasGrade. They show the bare
    // name without a number.
    if (bPlain || nGrade == 1 || nGrade == 2 || nGrade == 4 || nGrade == 8) {
        VornStrCopy(szText, pszName, sizeof szText);
    } else if (pBattle->GetBattleType() == 1) {
        SafeFormat(szText, GameDataSetQuery()->GetStr(kTextNameLevel), pszName, GetValueB());
    } else {
        // Players and phantlings in the line-up show the full look number, the others drop its
        // last two digits: 12345 becomes 123.
        const bool bWhole = m_nFighterType == FIGHTER_PLAYER ||
                            (m_nFighterType == FIGHTER_PHANTLING && IsInLineUp());
        SafeFormat(szText, GameDataSetQuery()->GetStr(kTextNameLook), pszName,
                   bWhole ? GetLookEx() : GetLookEx() / 100);
    }
    const char* pszSuffix = "";
    // Only wild fighters get a suffix, and grade 2 has none, so its line is the bare name.
    if (m_nFighterType == FIGHTER_WILD) {
        if (nGrade == 1)
            pszSuffix = GameDataSetQuery()->GetStr(kTextGradeSuffix1);
        else if (nGrade == 4)
            pszSuffix = GameDataSetQuery()->GetStr(kTextGradeSuffix4);
        else if (nGrade == 8)
            pszSuffix = GameDataSetQuery()->GetStr(kTextGradeSuffix8);
    }
    char szLine[kLineSize] = {};
    SafeFormat(szLine, "%s%s", szText, pszSuffix);

    const int nFont = CMyBitmap::GetFontSize();
    const int h = nFont / 2;
    int sx = 0, sy = 0;
    const BattlePoint pos = GetPos();
    pMap->WorldToScreen3D(pos.x + GetMapOffsetX(), pos.y + GetMapOffsetY(), GetShowHeight(), &sx,
                          &sy);
    sx += origin.x;
    // The scale is a percentage: at 100 the line moves 40 pixels down, at 50 it moves 20, and then
    // one font height up.
    sy += origin.y + GetScale() * 40 / 100 - nFont;
    // Each byte is taken as half a font size wide. With a font size of 12, a line of 10 bytes
    // starts 30 pixels left of the point, and a suffix after 6 bytes of text starts 36 pixels
    // right of x.
    const int x = sx - Chars(szLine) * h / 2;
    const int xSuffix = x + Chars(szText) * h;

    // A colour is dark only if all three channels are at most 0x1F: 0x1F1F1F is, 0x200000 is not.
    // A dark colour gets a light shadow, since a black one would not set it off.
    const bool bDark =
        (c & 0xFF) <= 0x1F && ((c >> 8) & 0xFF) <= 0x1F && ((c >> 16) & 0xFF) <= 0x1F;
    const DWORD dwShadow = bDark ? kLightShadow : kBlack;
    CStringInfoViewSet& strings = pBattle->GetStrings();
    const auto queue = [&strings](int nX, int nY, DWORD dwColour, const char* pszText) {
        const POINT at{nX, nY};
        strings.AddString(pszText, &at, dwColour);
    };
    queue(x + 1, sy + 1, dwShadow, szText);
    if (*pszSuffix)
        queue(xSuffix + 1, sy + 1, dwShadow, pszSuffix);

    DWORD dwText = c;
    DWORD dwSuffix = kRed;
    // The first match wins. Wild fighters are coloured by level difference, suffix included; next
    // come the hero and his own phantling, then highlighted names, and last the phantlings whose
    // owner is on the friend list.
    if (m_nFighterType == FIGHTER_WILD) {
        dwText = LevelColour(GetValueB() - pBattle->GetSavedSetting());
        dwSuffix = dwText;
    } else if (pBattle->IsHeroOrOwnPhantling(this)) {
        dwText = kBlue;
    } else if (m_bNameHighlight) {
        dwText = kGreen;
    } else if (m_nFighterType == FIGHTER_PHANTLING &&
               g_objHero.GetFriendList().GetFriend(GetOwnerId()) != nullptr) {
        dwText = kGreen;
    }
    queue(x, sy, dwText, szText);
    if (*pszSuffix)
        queue(xSuffix, sy, dwSuffix, pszSuffix);

    // The second name line.
    const char* pszSub = GetSubName();
    if (pszSub == nullptr || *pszSub == '\0')
        return;
    // It hangs from the role's screen point, not from the name line.
    CMySize font{0, 0};
    CMyBitmap::GetFontSize(font);
    // Centred like the name line, but with the font's real cell width and two font heights above
    // the scaled offset, not one.
    const int xSub = m_posScreen.x + origin.x - Chars(pszSub) * font.cx / 2;
    const int ySub = m_posScreen.y + origin.y + GetScale() * 40 / 100 - 2 * font.cy;
    queue(xSub + 1, ySub + 1, dwShadow, pszSub);
    queue(xSub, ySub, kSubNameColour, pszSub);
}

// The body offset and the lift are both scaled by percent before being added to the show height.
// At scale 50, a body y of -20 and a lift of -60 add -40.
int CFighter::BodyHeight(int nLift) const {
    POINT body{0, 0};
    GetBodyOffset(&body);
    return GetShowHeight() + GetScale() * (body.y + nLift) / 100;
}

// Returns false and leaves sx and sy untouched when there is no map, so callers must not draw
// then. The result lacks the view's origin, which they add themselves.
bool CFighter::ScreenAtHeight(int nHeight, int& sx, int& sy) const {
    ITessary* pMap = Map();
    if (!pMap)
        return false;
    const BattlePoint pos = GetPos();
    pMap->WorldToScreen3D(pos.x + GetMapOffsetX(), pos.y + GetMapOffsetY(), nHeight, &sx, &sy);
    return true;
}

// A fighter with no life left loses its bar only once it is also busy.
bool CFighter::CanShowLifeBar() const {
    return GetLifeBar() && !(IsBusy() && GetLife() == 0) && !IsSpecialMonster() && !GetFlagA();
}

void CFighter::ShowLifeBar(const POINT& origin) {
    int sx = 0, sy = 0;
    if (!CanShowLifeBar() || !ScreenAtHeight(BodyHeight(0), sx, sy))
        return;
    sx += origin.x - (IsSpecialMonster() ? 36 : 26);
    sy += origin.y;
    DrawPicture(kControlAni, "Public_LifelineBG", sx, sy, 0, 0, false);
    // A maximum of zero or less counts as 1 to keep the division valid.
    const int nMax = GetMaxLife() > 0 ? GetMaxLife() : 1;
    // Multiplied in 64 bits so that large life values cannot overflow. Life 50 of 200 gives 13
    // pixels; 1 of 200 rounds down to 0 and leaves only the background.
    const int w = static_cast<int>(static_cast<long long>(GetLife()) * kLifeBarWidth / nMax);
    if (w > 0)
        DrawPicture(kControlAni, "Public_Lifeline", sx, sy, w, kLifeBarHeight, true);
}

bool CFighter::CanShowStatusIcons() const {
    return !IsBusy() && !IsSpecialMonster();
}

void CFighter::ShowStatusIcons(const POINT& origin) {
    if (!CanShowStatusIcons() || m_setBuffIcon.empty())
        return;
    const int nHeight = BodyHeight(-60);
    int ax = 0, ay = 0;
    if (!ScreenAtHeight(nHeight, ax, ay))
        return;
    ax += origin.x;
    ay += origin.y;

    const DWORD now = timeGetTime();
    int a = -21, b = 0, c = 3, d = 18, e = 0, g = 0;
    std::size_t i = 0;
    while (i < m_setBuffIcon.size()) {
        BuffIcon& icon = m_setBuffIcon[i];
        // The unsigned difference stays right when the millisecond clock wraps round to zero.
        if (now - icon.dwStart >= kIconLifeMs) {
            // The next icon takes the place of the one that went.
            m_setBuffIcon.erase(m_setBuffIcon.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // An odd count puts the first icon in the middle and the others in turn left and right:
        // three icons get the offsets 0, -21 and 21. An even count leaves the middle free: four
        // icons get -9, 12, -33 and 33.
        const bool bOdd = m_setBuffIcon.size() % 2 == 1;
        int o = 0;
        if (bOdd)
            o = a >= -21 ? 0 : (i % 2 == 1 ? a / 2 : b / 2);
        else
            o = i % 2 == 0 ? g - d / 2 : c / 2 + e / 2;
        char szName[16] = {};
        // The section name is the id without its last two digits, so ids 12300 to 12399 share the
        // picture "123".
        std::snprintf(szName, sizeof szName, "%u", icon.id / 100);
        DrawPicture(kStatusAni, szName, ax + o - 9, ay, kIconSize, kIconSize, true);
        // The icon is redrawn on each call, but its effect must start only once, at the icon's own
        // offset and height.
        if (!icon.bPlayed) {
            icon.bPlayed = 1;
            AddEffect(icon.bAppear ? "buff_appear" : "buff_disappear", false, true, o - 9, nHeight);
        }
        // These steps are reached only for an icon that was drawn. An expired one skips them, so
        // it leaves no gap in the row.
        c += 3;
        a -= 21;
        b += 21;
        d += 18;
        g -= 3;
        e += 18;
        ++i;
    }
}
