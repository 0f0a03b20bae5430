/*
 * Keeps the status icons in rows, draws them and passes the mouse on to them. m_listIcons owns its
 * icons: the Add methods and UpdateIcons put them in, UpdateIcons releases the expired ones and
 * Clear releases the rest. Places are worked out from the list order by GetIconPos, which drawing,
 * hit tests and tips share, so they agree with each other. Show draws the icons and then a tip,
 * either for the icon under the cursor or, for a few seconds, for a title whose picture has
 * changed. Player data comes from StatusIconHost.
 */
#include "ui/main/DlgStatusIconBar.h"

#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "network/msg/MsgCoach.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr unsigned IDC_TIP_IMAGE = 3431;
constexpr int kPerRow = 8;
constexpr int kGap = 2;
constexpr int kTipWidth = 290;
constexpr DWORD kTitleTipMs = 5000;

using uibase::Str;

} // namespace

// ---------------------------------------------------------------------------

CStatusIconBless::CStatusIconBless() {
    // The bar lays icons out and hit-tests them by these two fields, not by the size of the
    // picture drawn.
    m_nWidth = m_nHeight = 24;
}

void CStatusIconBless::Show(int x, int y) {
    CAni* ani = GameDataSetQuery()->GetDataAni("ani/Status.ani", "Bless", 0, 30000);
    if (!ani || ani->GetFrameAmount() <= 0)
        return;
    const int nState = StatusIconHost()->GetBlessState();
    int frame = 0;
    // States 1 and 3 play the animation, moving on every 200 ms: with 4 frames, time 1000 gives 5
    // % 4, frame 1. Other states hold frame 0. The check for an empty animation above also keeps
    // this remainder from dividing by zero.
    if (nState == 1 || nState == 3)
        frame = static_cast<int>((timeGetTime() / 200) % ani->GetFrameAmount());
    if (CMyPicture* pic = ani->GetFrame(frame))
        pic->Show(x, y);
}

// States 0 to 2 show the expiry time, bare for 0 and between two phrases for 1 and 2; state 3 has
// a fixed text. For any other state the text is left as it came in, so the caller clears it first,
// as GetFlyTip does. The returned pointer belongs to the text and lasts only until that changes.
const char* CStatusIconBless::GetTip(std::string& text) {
    IStatusIconHost* host = StatusIconHost();
    const int nState = host->GetBlessState();
    if (nState >= 0 && nState <= 2) {
        const std::time_t t = static_cast<std::time_t>(host->GetBlessExpiry());
        std::tm tm{};
        localtime_r(&t, &tm);
        char when[256];
        // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
        SafeFormat(when, Str(250236), tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour);
        if (nState == 0) {
            text = when;
        } else {
            text = Str(250235);
            text += when;
            text += Str(250237);
        }
    } else if (nState == 3) {
        text = Str(250238);
    }
    return text.c_str();
}

void CStatusIconBless::OnMouseHover() {
    // Once the player has looked at it the icon stops calling for attention.
    IStatusIconHost* host = StatusIconHost();
    if (host->GetBlessState() == 1)
        host->SetBlessState(2);
}

bool CStatusIconBless::IsExpired() {
    // UpdateIcons asks this on each pass and releases the icon once the host no longer reports the
    // blessing.
    return !StatusIconHost()->IsBlessed();
}

CStatusIcon* CreateBlessIcon() {
    // A failed allocation gives null instead of throwing, and Append ignores null.
    return new (std::nothrow) CStatusIconBless();
}

// ---------------------------------------------------------------------------

CDlgStatusIconBar::CDlgStatusIconBar() : CMyYvDialog(IDD_CDlgStatusIconBar) {
    // A right-click on the bar belongs to the icon under it.
    SetIgnoreRClose(true);
}

CDlgStatusIconBar::~CDlgStatusIconBar() {
    Clear();
}

void CDlgStatusIconBar::DoDataExchange() {
    DDX_Control(IDC_TIP_IMAGE, m_imgTip);
}

int CDlgStatusIconBar::OnInitDialog() {
    AddCtrl(&m_imgTip, true);
    return 1;
}

CStatusIcon* CDlgStatusIconBar::FindIcon(int nKind) const {
    for (CStatusIcon* pIcon : m_listIcons)
        if (pIcon->GetType() == nKind)
            return pIcon;
    return nullptr;
}

// Takes over the icon, which is later released by UpdateIcons or Clear. Null is accepted, so the
// results of the Create functions can be passed in unchecked.
void CDlgStatusIconBar::Append(CStatusIcon* pIcon) {
    if (pIcon == nullptr)
        return;
    m_listIcons.push_back(pIcon);
    UpdateSize();
}

void CDlgStatusIconBar::AddBuffIcon(int nStatus) {
    Append(CreateBuffStatusIcon(nStatus));
}

void CDlgStatusIconBar::AddBlessIcon() {
    Append(CreateBlessIcon());
}

// At most one icon of kind 6 is added this way; a repeated call restarts the blinking of the one
// already there.
void CDlgStatusIconBar::AddCoachChanceIcon() {
    if (auto* pIcon = static_cast<CCoachChanceIcon*>(FindIcon(6))) {
        pIcon->BeginBlink();
        return;
    }
    Append(CreateCoachChanceIcon());
}

void CDlgStatusIconBar::AddCoachChanceIconEarly() {
    if (auto* pIcon = static_cast<CCoachChanceIcon*>(FindIcon(6))) {
        pIcon->SkipBlink();
        return;
    }
    auto* pIcon = static_cast<CCoachChanceIcon*>(CreateCoachChanceIcon());
    if (pIcon == nullptr)
        return;
    // The blinking is skipped before the icon joins the list, so it is never drawn blinking. The
    // pointer had to be checked first, because it is used here before Append can filter out null.
    pIcon->SkipBlink();
    Append(pIcon);
}

void CDlgStatusIconBar::AddFacCoachChanceIcon() {
    if (StatusIconHost()->GetSyndicateRank() != 1000 || HasIcon(7))
        return;
    Append(CreateFacCoachChanceIcon());
}

void CDlgStatusIconBar::AddCoachExpGraspIcon() {
    if (!StatusIconHost()->IsGuideSet() || HasIcon(8))
        return;
    Append(CreateCoachExpGraspIcon());
}

void CDlgStatusIconBar::Clear() {
    // Each icon is released before the list forgets it, and m_pHover is reset because it may point
    // at one of them.
    for (CStatusIcon* pIcon : m_listIcons)
        pIcon->Release();
    m_listIcons.clear();
    m_pHover = nullptr;
}

void CDlgStatusIconBar::PlayFlowerArrival() {
    if (auto* pIcon = static_cast<CGirlFlowerIcon*>(FindIcon(2)))
        pIcon->PlayFlowerArrival();
}

void CDlgStatusIconBar::UpdateIcons() {
    IStatusIconHost* host = StatusIconHost();
    bool bChanged = false;
    // Pushes straight into the list instead of calling Append, so several additions in one pass
    // cost a single UpdateSize at the end.
    auto add = [&](CStatusIcon* pIcon) {
        if (pIcon != nullptr) {
            m_listIcons.push_back(pIcon);
            bChanged = true;
        }
    };
    const int nGender = host->GetGender();
    if (nGender == 1 && host->GetFlowerValue() != 0 && !HasIcon(1))
        add(CreateBoyFlowerIcon());
    if (nGender == 2 && !HasIcon(2))
        add(CreateGirlFlowerIcon());
    if (!HasIcon(5))
        add(CreateTitleContributeIcon());
    // A new rank picture is noted with the time of the change, which starts the period during
    // which GetFlyTip shows the title's tip unasked. An empty picture name from the host leaves
    // the old picture and time alone.
    if (auto* pTitle = static_cast<CTitleContributeIcon*>(FindIcon(5))) {
        const std::string strIcon = host->GetHeroRankIcon();
        if (!strIcon.empty() && strIcon != pTitle->m_strPicture) {
            pTitle->m_strPicture = strIcon;
            m_dwTitleChanged = timeGetTime();
        }
    }
    CheckMidnight();
    for (auto it = m_listIcons.begin(); it != m_listIcons.end();) {
        CStatusIcon* pIcon = *it;
        // Each icon is processed before it is asked whether it has expired, so an icon that runs
        // out in this very step goes at once.
        pIcon->Process();
        if (pIcon->IsExpired()) {
            // The hover pointer must be dropped before the release, or it would be left pointing
            // at a released icon.
            if (m_pHover == pIcon)
                m_pHover = nullptr;
            pIcon->Release();
            it = m_listIcons.erase(it);
            bChanged = true;
        } else {
            ++it;
        }
    }
    if (bChanged)
        UpdateSize();
    // Reported after the removal loop, so an expired coach icon no longer counts as searching.
    host->SetCoachSearch(IsCoachSearchOn());
}

bool CDlgStatusIconBar::IsCoachSearchOn() const {
    const auto* pCoach = static_cast<const CCoachChanceIcon*>(FindIcon(6));
    const auto* pFac = static_cast<const CFacCoachChanceIcon*>(FindIcon(7));
    return (pCoach != nullptr && pCoach->m_bMarking) || (pFac != nullptr && pFac->m_bMarking);
}

// Acts once when the server clock enters 00:00. m_bMidnight stays set for the whole minute, so the
// many calls at 00:00 send one message; it is cleared at the first call that sees another time,
// ready for the next day.
void CDlgStatusIconBar::CheckMidnight() {
    IStatusIconHost* host = StatusIconHost();
    // Starting from -1 means that a host which fills in nothing is not mistaken for midnight.
    int hour = -1;
    int minute = -1;
    host->GetServerTime(hour, minute);
    const bool bMidnight = hour == 0 && minute == 0;
    if (!m_bMidnight && bMidnight) {
        CMsgCoach msg;
        if (msg.Create(11, host->GetHeroId(), 0))
            msg.Send();
        host->OnCoachMidnight();
        m_bMidnight = true;
    } else if (m_bMidnight && !bMidnight) {
        m_bMidnight = false;
    }
}

// Ends coach marking everywhere: on both icons, on the matching roles around the hero, in the
// host's search flag and in the mouse mode. Both button handlers call it even when the click hits
// no icon.
void CDlgStatusIconBar::ResetCoachMarks() {
    if (auto* pCoach = static_cast<CCoachChanceIcon*>(FindIcon(6)))
        pCoach->m_bMarking = false;
    if (auto* pFac = static_cast<CFacCoachChanceIcon*>(FindIcon(7)))
        pFac->m_bMarking = false;
    IStatusIconHost* host = StatusIconHost();
    const int nCount = host->GetRoleCount();
    for (int i = 0; i < nCount; ++i) {
        IStatusIconHost::SCoachRole role;
        if (host->GetRole(i, role) && role.id > 999999 && (role.dwStatus0 & 0x20) == 0)
            host->SetCoachMark(i, 255, -1);
    }
    host->SetCoachSearch(false);
    PostCmdToMainWnd(UICMD_MOUSE_NORMAL, 0);
}

// Walks the list from the bar's top-left corner up to the wanted index, since widths may differ.
// With icons of 24 by 24, index 2 lies 52 to the right, and index 8 starts the second row, 26
// further down. An index past the end returns false.
bool CDlgStatusIconBar::GetIconPos(int nIndex, int& x, int& y) const {
    RECT rc{};
    GetWindowRect(rc);
    x = rc.left;
    y = rc.top;
    int nRowHeight = 0;
    int i = 0;
    for (CStatusIcon* pIcon : m_listIcons) {
        // A row's height is known only after all its icons have been passed, so the move down
        // happens on reaching the first icon of the next row. The test for i > 0 keeps index 0 in
        // the first row.
        if (i > 0 && i % kPerRow == 0) {
            x = rc.left;
            y += nRowHeight + kGap;
            nRowHeight = 0;
        }
        if (i == nIndex)
            return true;
        x += pIcon->m_nWidth + kGap;
        nRowHeight = std::max(nRowHeight, pIcon->m_nHeight);
        ++i;
    }
    return false;
}

CStatusIcon* CDlgStatusIconBar::IconAt(POINT pt, int* pX, int* pY) const {
    int i = 0;
    for (CStatusIcon* pIcon : m_listIcons) {
        int x = 0;
        int y = 0;
        GetIconPos(i++, x, y);
        // The right and bottom edges are excluded: an icon 24 wide at x 100 covers 100 to 123, and
        // a point in the gap between two icons hits neither.
        if (pt.x >= x && pt.x < x + pIcon->m_nWidth && pt.y >= y && pt.y < y + pIcon->m_nHeight) {
            if (pX)
                *pX = x;
            if (pY)
                *pY = y;
            return pIcon;
        }
    }
    return nullptr;
}

void CDlgStatusIconBar::UpdateSize() {
    if (!IsWindowVisible())
        return;
    int nWidth = 0;
    int nHeight = 0;
    int nRowWidth = 0;
    int nRowHeight = 0;
    int i = 0;
    for (CStatusIcon* pIcon : m_listIcons) {
        nRowWidth += pIcon->m_nWidth + kGap;
        nRowHeight = std::max(nRowHeight, pIcon->m_nHeight);
        // A full row is closed here, with its gap; a last, shorter row is added after the loop.
        // Nine icons of 24 by 24 give a width of 208, as each icon brings its gap along, and a
        // height of 26 + 24 = 50.
        if (++i % kPerRow == 0) {
            nWidth = std::max(nWidth, nRowWidth);
            nHeight += nRowHeight + kGap;
            nRowWidth = nRowHeight = 0;
        }
    }
    nWidth = std::max(nWidth, nRowWidth);
    nHeight += nRowHeight;
    // The bar keeps its place at the game view's top-left corner (its
    // layout's); only its size follows the icons.
    RECT rc{};
    GetWindowRect(rc);
    MoveWindow(rc.left, rc.top, nWidth, nHeight);
    m_imgTip.MoveWindow(rc.left, rc.top, nWidth, nHeight);
}

int CDlgStatusIconBar::Show() {
    CMyYvDialog::Show();
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    CStatusIcon* pHover = nullptr;
    int i = 0;
    for (CStatusIcon* pIcon : m_listIcons) {
        int x = 0;
        int y = 0;
        GetIconPos(i++, x, y);
        pIcon->Show(x, y);
        // Kind 8 is also told where it was drawn, since Show passes the place only for the drawing
        // itself.
        if (pIcon->GetType() == 8)
            static_cast<CCoachExpGraspIcon*>(pIcon)->SetPos(x, y);
        if (cursor.x >= x && cursor.x < x + pIcon->m_nWidth && cursor.y >= y &&
            cursor.y < y + pIcon->m_nHeight) {
            pIcon->OnMouseHover();
            pHover = pIcon;
        }
    }
    if (pHover == nullptr)
        m_imgTip.SetTipShow("");
    m_pHover = pHover;
    // The tip of the icon under the cursor (or of a title just changed)
    // stands over the icons it explains.
    ShowFlyTip();
    return 1;
}

int CDlgStatusIconBar::PreTranslateMessage(MSG* pMsg) {
    // The tip image is stretched over the whole bar, so a click may carry its window handle
    // instead of the bar's; both are accepted.
    if (pMsg && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN) &&
        (pMsg->hwnd == GetSafeHwnd() || GetCtrlWnd(pMsg->hwnd) != nullptr)) {
        // The 16-bit halves are read as signed numbers, so a coordinate of 0xFFFF becomes -1 and
        // not 65535.
        const POINT pt{static_cast<std::int16_t>(LOWORD(pMsg->lParam)),
                       static_cast<std::int16_t>(HIWORD(pMsg->lParam))};
        if (pMsg->message == WM_LBUTTONDOWN)
            OnLButtonDown(static_cast<unsigned>(pMsg->wParam), pt);
        else
            OnRButtonDown(static_cast<unsigned>(pMsg->wParam), pt);
    }
    // The message goes on to the base class in either case; the icon's handler does not use it up.
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

void CDlgStatusIconBar::OnLButtonDown(unsigned /*nFlags*/, POINT pt) {
    // Marks are cleared before the icon sees the click, so anything the icon switches on in its
    // handler survives. The right button works the other way round: the icon acts first and the
    // clearing has the last word.
    ResetCoachMarks();
    if (CStatusIcon* pIcon = IconAt(pt))
        pIcon->OnLButtonDown();
}

void CDlgStatusIconBar::OnRButtonDown(unsigned /*nFlags*/, POINT pt) {
    if (CStatusIcon* pIcon = IconAt(pt))
        pIcon->OnRButtonDown();
    ResetCoachMarks();
}

// An icon under the cursor wins, with its tip just below it and a width of 290. Otherwise a
// recently changed title shows its tip without hovering, for heroes above level 69. An icon with
// an empty tip returns false and does not fall through to the title.
bool CDlgStatusIconBar::GetFlyTip(POINT cursor, std::string& text, int& x, int& y, int* pWidth) {
    int ix = 0;
    int iy = 0;
    if (pWidth != nullptr)
        *pWidth = kTipWidth;
    if (CStatusIcon* pIcon = IconAt(cursor, &ix, &iy)) {
        text.clear();
        pIcon->GetTip(text);
        m_pHover = pIcon;
        x = ix;
        y = iy + pIcon->m_nHeight;
        return !text.empty();
    }
    if (StatusIconHost()->GetHeroLevel() <= 69)
        return false;
    CStatusIcon* pTitle = FindIcon(5);
    // A time of 0 means no change has been noted yet; after that the tip stands for 5000 ms.
    if (pTitle == nullptr || m_dwTitleChanged == 0 ||
        timeGetTime() - m_dwTitleChanged >= kTitleTipMs)
        return false;
    pTitle->OnMouseHover();
    text.clear();
    pTitle->GetTip(text);
    // GetIconPos works by index, so the title's place in the list is counted out first.
    int i = 0;
    for (CStatusIcon* pIcon : m_listIcons) {
        if (pIcon == pTitle)
            break;
        ++i;
    }
    GetIconPos(i, x, y);
    y += pTitle->m_nHeight;
    // Width 0 replaces the default for the title's tip, and ShowFlyTip passes it on to the tip
    // box.
    if (pWidth != nullptr)
        *pWidth = 0;
    return !text.empty();
}

void CDlgStatusIconBar::ShowFlyTip() {
    std::string text;
    int x = 0;
    int y = 0;
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    int nWidth = kTipWidth;
    if (!GetFlyTip(cursor, text, x, y, &nWidth))
        return;
    CTipWnd tip;
    tip.AddBox(x, y, 0xffffff, nWidth, 0, 1);
    tip.AddTextWrap(text.c_str(), 0xffffff, 0, 14);
    tip.Show();
}
