/*
 * Draws a column of head pictures for the other team members and turns a right-click on one into a
 * menu request. Refresh sizes the window, blanks the slots and rebuilds m_vecOrder, a sorted list
 * of member ids; RefreshRanks then fills in levels and badges. Show reads the same list at each
 * draw, so entry s must belong to slot s everywhere, including in the click handling. Ids are kept
 * instead of pointers and looked up again when drawn, so an id that no longer resolves is skipped.
 */
#include "ui/social/DlgTeamHeads.h"

#include "feature/TeamData.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvFaces.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgNobleDonate.h"
#include "ui/social/SocialShared.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kLifeBar = "Team_TeamRoleHp";
constexpr const char* kLeaderSign = "Team_HeaderSignSPic";
constexpr int kFaceSize = 50;
constexpr int kLeaderSignShift = 30;
constexpr int kTipBelowHead = 20;
constexpr int kTipLift = 60;
constexpr int kTipPadding = 28;
constexpr std::uint32_t kTeamHeadsTipBack = 0x80000000;
constexpr std::uint32_t TEXT_TIP_LEADER = 170001;
constexpr std::uint32_t TEXT_PROFESSION_FIRST = 200250;

// Ten neighbouring profession values share one text: 40 to 49 all divide down to 4 and give text
// 200254.
const char* ProfessionText(const CTeamMember& member) {
    return CHero::DataSetText(member.dwProfession / 10 + TEXT_PROFESSION_FIRST);
}

// The leader is whoever stands at index 0 of the team. With no entry there, nobody counts as
// leader.
bool IsLeader(const CTeamMember& member) {
    const CTeamMember* pLeader = g_objHero.GetTeamMemberByIndex(0);
    return pLeader != nullptr && pLeader->id == member.id;
}

} // namespace

void CDlgTeamHeads::DoDataExchange() {
    for (int i = 0; i < SLOTS; ++i) {
        const auto s = static_cast<std::size_t>(i);
        DDX_Control(TEAMHEADS_HEAD_IDS[s], m_imgHeads[s]);
        DDX_Control(TEAMHEADS_LEVEL_IDS[s], m_staLevels[s]);
        DDX_Control(TEAMHEADS_BAR_IDS[s], m_staBars[s]);
        DDX_Control(TEAMHEADS_RANK_IDS[s], m_imgRanks[s]);
    }
}

int CDlgTeamHeads::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (int i = 0; i < SLOTS; ++i) {
        const auto s = static_cast<std::size_t>(i);
        AddShown(m_imgHeads[s], m_staLevels[s], m_staBars[s], m_imgRanks[s]);
    }
    return 1;
}

void CDlgTeamHeads::OnShown() {
    // A freshly shown column never draws a stale order.
    m_vecOrder.clear();
    Refresh();
}

void CDlgTeamHeads::Refresh() {
    CMyYvDialog::Refresh();
    // m_vecOrder stays as it was when this returns early, which is why OnShown empties it first.
    if (!IsWindowVisible())
        return;
    const int n = g_objHero.GetTeamMemberAmount();
    RECT rc{};
    GetWindowRect(rc);
    // The amount counts the hero too, so below 2 there is no other member to show and the column
    // shrinks to zero height.
    if (n < 2) {
        MoveWindow(rc.left, rc.top, rc.right - rc.left, 0);
    } else {
        RECT rcHead{};
        // Finds the last head in use. With 3 members that is index 1, since two heads are shown;
        // from 5 members on it stays at index 3, the last slot. The window then ends at that
        // head's bottom edge.
        m_imgHeads[static_cast<std::size_t>(std::min(n, SLOTS + 1) - 2)].GetWindowRect(rcHead);
        MoveWindow(rc.left, rc.top, rc.right - rc.left,
                   std::max(0, static_cast<int>(rcHead.bottom - rc.top)));
    }
    for (int i = 0; i < SLOTS; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const bool bUsed = i < n - 1;
        for (CYvBaseWindow* pCtrl : {static_cast<CYvBaseWindow*>(&m_imgHeads[s]),
                                     static_cast<CYvBaseWindow*>(&m_staLevels[s]),
                                     static_cast<CYvBaseWindow*>(&m_staBars[s]),
                                     static_cast<CYvBaseWindow*>(&m_imgRanks[s])})
            pCtrl->ShowWindow(bUsed ? 5 : 0);
        // Used slots are blanked as well, because RefreshRanks skips a member it cannot find and
        // would otherwise leave the former member's level and badge there.
        m_staLevels[s].SetWindowTextA("");
        m_staBars[s].SetWindowTextA("");
        m_imgRanks[s].ClearPicture();
        m_imgRanks[s].SetTipShow("");
    }
    // Highest level first, the hero left out; a leader keeps its place, so
    // that under another leader the leader comes first. Equal levels keep
    // the team's order.
    m_vecOrder.clear();
    for (int i = 0; i < n; ++i) {
        const CTeamMember* pMember = g_objHero.GetTeamMemberByIndex(i);
        if (pMember == nullptr || pMember->id == g_objHero.GetID())
            continue;
        std::uint32_t idHand = pMember->id;
        // Insertion by swapping: idHand takes the place of each entry with a lower level and the
        // displaced id is carried on down the list. With a leader followed by levels 90 and 70, a
        // new 80 passes the leader and the 90, swaps with the 70, and the 70 is appended last.
        for (std::uint32_t& idEntry : m_vecOrder) {
            const CTeamMember* pEntry = g_objHero.GetTeamMember(idEntry);
            const CTeamMember* pHand = g_objHero.GetTeamMember(idHand);
            if (pEntry == nullptr || pHand == nullptr || IsLeader(*pEntry))
                continue;
            if (pEntry->dwLevel < pHand->dwLevel)
                std::swap(idEntry, idHand);
        }
        m_vecOrder.push_back(idHand);
    }
    RefreshRanks();
}

void CDlgTeamHeads::RefreshRanks() {
    // The order may hold more ids than there are slots; the surplus gets no head.
    const std::size_t nShown = std::min<std::size_t>(m_vecOrder.size(), SLOTS);
    for (std::size_t s = 0; s < nShown; ++s) {
        const CTeamMember* pMember = g_objHero.GetTeamMember(m_vecOrder[s]);
        if (pMember == nullptr)
            continue;
        char szLevel[16];
        std::snprintf(szLevel, sizeof szLevel, "%u", pMember->dwLevel);
        m_staLevels[s].SetWindowTextA(szLevel);
        CDlgNobleDonate::ShowNobilityRank(pMember->id, pMember->dwLook, m_imgRanks[s]);
    }
}

// Rounds down, so 349 of 1000 gives 34 and already blinks. The product is taken in 64 bits because
// a life above 42949672 times 100 would overflow 32 bits. A maximum of 0 gives 0 instead of a
// division by zero.
int CDlgTeamHeads::LifePercent(const CTeamMember& member) {
    if (member.dwMaxLife == 0)
        return 0;
    return static_cast<int>(static_cast<std::uint64_t>(member.dwLife) * 100 / member.dwMaxLife);
}

// Clock 300 gives 150, 510 gives the peak of 255, and 600 gives 300, which folds back to 210. The
// result must stay within 0 to 255, as ShowSlot casts it to an unsigned char.
int CDlgTeamHeads::BarAlpha(int nPercent, std::uint32_t dwClock) {
    if (nPercent >= BLINK_BELOW_PERCENT)
        return 255;
    // A triangle between 0 and 255 with a period of 1020 ms.
    const int a = static_cast<int>(dwClock / 2 % 510);
    return a > 255 ? 510 - a : a;
}

int CDlgTeamHeads::Show() {
    // The base draws its controls first; faces, bars and signs are painted over them.
    const int r = CMyYvDialog::Show();
    if (!IsWindowVisible())
        return r;
    const POINT ptCursor = uibase::CursorPos();
    const CTeamMember* pHovered = nullptr;
    POINT ptTip{};
    const std::size_t nShown = std::min<std::size_t>(m_vecOrder.size(), SLOTS);
    for (std::size_t s = 0; s < nShown; ++s) {
        const CTeamMember* pMember = g_objHero.GetTeamMember(m_vecOrder[s]);
        if (pMember == nullptr)
            continue;
        ShowSlot(static_cast<int>(s), *pMember, IsLeader(*pMember));
        if (m_imgHeads[s].PtInWindow(ptCursor)) {
            RECT rcHead{};
            m_imgHeads[s].GetWindowRect(rcHead);
            pHovered = pMember;
            ptTip = POINT{rcHead.left, rcHead.bottom + kTipBelowHead};
        }
    }
    // The tip waits until the loop is done, so that the face of a later slot cannot cover it.
    if (pHovered != nullptr)
        ShowHoverTip(*pHovered, IsLeader(*pHovered), ptTip);
    // The badges come last so that they lie above the faces drawn by ShowSlot.
    for (CMyYvImage& img : m_imgRanks)
        if (img.IsWindowVisible())
            img.Show();
    return r;
}

void CDlgTeamHeads::ShowSlot(int nSlot, const CTeamMember& member, bool bLeader) {
    const auto s = static_cast<std::size_t>(nSlot);
    RECT rcHead{};
    m_imgHeads[s].GetWindowRect(rcHead);
    // 1. The face, 50 x 50 over the head control.
    const std::string section = uibase::FaceSection(member.dwLook);
    if (CMyPicture* pFace = uibase::Frame0(uibase::kPlayerFaceAni, section.c_str()))
        pFace->ShowEx(rcHead.left, rcHead.top, nullptr, kFaceSize, kFaceSize);
    else
        yvgui::ShowPlaceholder(
            uibase::kPlayerFaceAni, section.c_str(), 0,
            RECT{rcHead.left, rcHead.top, rcHead.left + kFaceSize, rcHead.top + kFaceSize});
    // 2. The life bar fills from the bottom of its area.
    RECT rcBar{};
    m_staBars[s].GetWindowRect(rcBar);
    const int W = rcBar.right - rcBar.left;
    const int H = rcBar.bottom - rcBar.top;
    const int p = LifePercent(member);
    // Filled height in whole pixels: 30 percent of a bar 40 high is 12, so source rows 28 to 40
    // are drawn onto the lowest 12 pixels. A very low percentage can round to 0, and then no bar
    // is drawn.
    const int f = p * H / 100;
    if (f > 0) {
        const int nAlpha = BarAlpha(p, timeGetTime());
        if (CMyPicture* pBar = uibase::Frame0(kControlAni, kLifeBar)) {
            const CMyRect src{0, H - f, W, H};
            pBar->SetColor(static_cast<unsigned char>(nAlpha), 255, 255, 255);
            pBar->ShowEx(rcBar.left, rcBar.bottom - f, &src, W, f);
            // The alpha was set on the picture itself, so it goes back to opaque white before
            // anything else draws with that picture.
            pBar->SetColor(255, 255, 255, 255);
        } else {
            yvgui::ShowPlaceholder(kControlAni, kLifeBar, 0,
                                   RECT{rcBar.left, rcBar.bottom - f, rcBar.right, rcBar.bottom});
        }
    }
    // 3. The leader's sign left of the head.
    if (bLeader) {
        if (CMyPicture* pSign = uibase::Frame0(kControlAni, kLeaderSign))
            pSign->Show(rcHead.left - kLeaderSignShift, rcHead.top);
    }
}

void CDlgTeamHeads::ShowHoverTip(const CTeamMember& member, bool bLeader, POINT ptTip) {
    const char* pszProfession = ProfessionText(member);
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    // Counts the bytes of both names plus one for the space between them, times the font width,
    // plus padding. Lengths 6 and 7 at a width of 7 give 14 * 7 + 28 = 126.
    const int w =
        static_cast<int>(std::strlen(member.szName) + std::strlen(pszProfession) + 1) * font.cx +
        kTipPadding;
    int x = ptTip.x;
    // Shifts the tip left so that its text area ends at the right screen edge: on a screen 800
    // wide, a tip of 126 wanted at 750 starts at 674.
    if (x + w > CMyBitmap::GetScreenWidth())
        x = CMyBitmap::GetScreenWidth() - w;
    const int y = ptTip.y;
    char szText[128];
    if (bLeader)
        SafeFormat(szText, "%s", CHero::DataSetText(TEXT_TIP_LEADER));
    else
        SafeFormat(szText, "%s %s", member.szName, pszProfession);
    // The incoming y is 20 below the head and is lifted by 60, so the block starts 40 above the
    // head's bottom edge. The text sits 4 pixels inside the block on the left and at the top.
    CMyBitmap::ShowBlock(x - 4, y - kTipLift, x - 4 + w, y - kTipLift + font.cy + 8,
                         kTeamHeadsTipBack);
    CMyBitmap::ShowString(x, y - kTipLift + 4, 0xffffff, szText, nullptr, 14);
}

int CDlgTeamHeads::PreTranslateMessage(MSG* pMsg) {
    // Calling an empty std::function would throw, so without a handler the click just passes to
    // the base. A handled click is passed on as well.
    if (pMsg->message == WM_RBUTTONUP && m_fnMenu) {
        const POINT pt = uibase::CursorPos();
        const std::size_t nShown = std::min<std::size_t>(m_vecOrder.size(), SLOTS);
        for (std::size_t s = 0; s < nShown; ++s)
            if (m_imgHeads[s].IsWindowVisible() && m_imgHeads[s].PtInWindow(pt)) {
                RECT rcHead{};
                m_imgHeads[s].GetWindowRect(rcHead);
                m_fnMenu(g_objHero.IsTeamLeader(), m_vecOrder[s], rcHead);
                // Stops at the first hit, so the loop does not use nShown again after the handler
                // has run.
                break;
            }
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}
