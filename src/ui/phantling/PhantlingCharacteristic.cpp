/*
 * Helpers with which the Phantling windows draw star levels and characteristics, show hover tips,
 * build quality texts and test the mouse. They keep no state between calls: each looks up its
 * record, picture, control rectangle or button state afresh. Pictures are found by section names
 * put together at run time, and a missing record, picture or control leads to nothing drawn or a
 * neutral result.
 */
#include "ui/phantling/PhantlingCharacteristic.h"

#include "battle/Battle.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "roledata/RoleData.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace phantlingtabs {

namespace {
constexpr const char* kCharacteristicAni = "ani/Characteristic.ani";
constexpr const char* kControlAni = "ani/Control.Ani";
constexpr std::uint32_t kTipBox = 0x80000000;
constexpr std::uint32_t kTipName = 0xffff00;
constexpr std::uint32_t kTipText = 0xffffff;
constexpr std::uint32_t kTextStars = 200201;
constexpr std::uint32_t kTextGrade = 200223;
constexpr std::uint32_t kTextGradeName = 200270;
} // namespace

// Null stands both for a type without a characteristic and for role data that cannot be queried,
// so callers have one case to test.
const CRoleRecord* Characteristic(std::uint32_t idType) {
    IRoleDataEx* pEx = RoleDataExQuery();
    return pEx != nullptr ? pEx->GetRecord(ROLETABLE_PHANTLING_CHARACTERISTIC, idType) : nullptr;
}

void DrawControlPicture(const char* pszSection, int x, int y) {
    if (CMyPicture* p = uibase::Frame0(kControlAni, pszSection))
        p->Show(x, y);
}

// The score's band decides the picture, and its last two digits are never drawn. A small 1250
// gives the digits 1 at the left edge and 2 fifteen pixels on, then a star 20 pixels in from the
// right edge; 350 gives a single 3 and a star. From 10000 on nothing is drawn.
void DrawStarLevel(std::uint32_t nScore, const RECT& rc, int y, bool bLarge, bool bGrave) {
    const char* pszSize = bLarge ? "L" : "S";
    char szName[64];
    auto number = [&](std::uint32_t n, int x) {
        std::snprintf(szName, sizeof szName, "Phl_StarLev_Num%u%s%s", static_cast<unsigned>(n),
                      pszSize, bGrave ? "_Red" : "");
        DrawControlPicture(szName, x, y);
    };
    auto star = [&](bool bRed) {
        std::snprintf(szName, sizeof szName, "Phl_StarLev_Star%s%s", pszSize, bRed ? "_Red" : "");
        DrawControlPicture(szName, rc.right - 20, y);
    };
    if (nScore < 100) {
        const int nGrade = GetPhantlingStarGrade(nScore);
        if (nGrade < 0 || nGrade > 7)
            return;
        // Grade pictures mark only the small size: grade 3 is "Phl_StarLev_StarLev3" when large
        // and ends in "3S" when small, while digits and stars carry L or S.
        std::snprintf(szName, sizeof szName, "Phl_StarLev_StarLev%d%s", nGrade, bLarge ? "" : "S");
        DrawControlPicture(szName, rc.left, y);
    } else if (nScore < 1000) {
        number(nScore / 100, rc.left);
        star(false);
    } else if (nScore < 10000) {
        number(nScore / 1000, rc.left);
        number(nScore % 1000 / 100, rc.left + (bLarge ? 20 : 15));
        star(bGrave);
    }
}

void DrawCharacteristic(std::uint32_t idType, const RECT& rc) {
    if (Characteristic(idType) == nullptr)
        return;
    char szSection[16];
    std::snprintf(szSection, sizeof szSection, "%u", static_cast<unsigned>(idType));
    if (CMyPicture* p = uibase::Frame0(kCharacteristicAni, szSection))
        p->ShowEx(rc.left, rc.top, nullptr, rc.right - rc.left, rc.bottom - rc.top);
}

bool ShowHoveredCharacteristicTip(std::uint32_t idType, const CYvCtrl* pAnchor) {
    const CRoleRecord* pRecord = Characteristic(idType);
    if (pRecord == nullptr || pAnchor == nullptr || !uibase::IsCursorOn(*pAnchor))
        return false;
    const CRoleRecord& characteristic = *pRecord;
    const RECT rc = RectOf(pAnchor);
    // Both strings are declared before the tip, so the pointers passed to it stay valid until it
    // is destroyed.
    const std::string name = characteristic.Text(PhantlingCharacteristicLayout::NAME,
                                                 PhantlingCharacteristicLayout::NAME_SIZE);
    const std::string description =
        characteristic.Text(PhantlingCharacteristicLayout::DESCRIPTION,
                            PhantlingCharacteristicLayout::DESCRIPTION_SIZE);
    CTipWnd tip;
    tip.AddBox(rc.right, rc.top, kTipBox, 0, 0, 1);
    tip.AddText(name.c_str(), kTipName);
    tip.AddText(description.c_str(), kTipText);
    tip.Show();
    return true;
}

const char* Text(std::uint32_t idText) {
    return uibase::Str(idText);
}

// A score of 1250 is written as 12 stars. Below 100 the grade's name is looked up first, grade 3
// under 200273, and set into the grade text; a negative grade leaves the buffer empty.
std::string StarText(std::uint32_t nScore) {
    char sz[256] = "";
    if (nScore >= 100)
        SafeFormat(sz, Text(kTextStars), nScore / 100);
    else if (const int nGrade = GetPhantlingStarGrade(nScore); nGrade >= 0)
        SafeFormat(sz, Text(kTextGrade), Text(kTextGradeName + static_cast<std::uint32_t>(nGrade)));
    return sz;
}

RECT RectOf(const CYvCtrl* p) {
    RECT rc{};
    if (p != nullptr)
        p->GetWindowRect(rc);
    return rc;
}

bool IsShownUnderCursor(const CYvCtrl* p) {
    return p != nullptr && p->IsWindowVisible() && uibase::IsCursorOn(*p);
}

// The button state and the cursor are read on each call, so the turn lasts as long as the button
// is held, and sliding from one turn button to the other reverses it. The left one is tested first
// and wins if both are hit.
float HeldTurn(float fStep, const CYvCtrl* pLeft, const CYvCtrl* pRight) {
    const IYvGuiMgr* pGui = YvGuiMgrQuery();
    if (pGui == nullptr || !pGui->IsLeftButtonDown())
        return 0.0f;
    if (IsShownUnderCursor(pLeft))
        return fStep;
    return IsShownUnderCursor(pRight) ? -fStep : 0.0f;
}

const CYvCtrl* PressedInBattle(const CYvDialog& dlg, const MSG* pMsg) {
    const CBattle* pBattle = PeekDefaultBattle();
    if (pMsg == nullptr || pMsg->message != WM_LBUTTONDOWN || pBattle == nullptr ||
        !pBattle->IsActive())
        return nullptr;
    // The lParam of WM_LBUTTONDOWN holds client coordinates, so it is only unpacked once the
    // message is known to be that one.
    return dlg.CtrlFromPoint(PointFromLParam(pMsg->lParam));
}

} // namespace phantlingtabs
