// What the main dialog draws straight onto the screen over the battle: the
// souls of fallen fighters flying to the battle grave button.
#include "shell/MainDlg.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Auction.h"
#include "feature/ChatText.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/Safeguard.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "role/ImgNumCounter.h"
#include "roledata/RoleData.h"
#include "ui/base/TipWnd.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Whether the training ground's hint has shown in this run.
bool g_bTrainHintShown = false;

// The grave button rises from this line of the screen over 2.5 s.
constexpr int kGraveBaseY = 654;
constexpr DWORD kGraveRiseMs = 2500;
// The soul rises this far before it flies, so it aims that much lower.
constexpr int kSoulRise = 100;

// The overlays' pictures and how long the data set keeps them.
constexpr const char* kOverlayAni = "ani/Control.Ani";
constexpr int kControlPictureLife = 30000;
// The publishing board's notice: the joining text, the colours of the title
// and the rest, the white shadow, and the pigeon below the notice.
constexpr std::uint32_t kTextPublishJoin = 100018;
constexpr DWORD kPublishTitle = 0xffff0000;
constexpr DWORD kPublishText = 0xff0000ff;
constexpr DWORD kShadowWhite = 0xffffffff;
constexpr int kPublishFontSize = 14;
constexpr int kPigeonDrop = 35;
// The special-region warning's picture stands up and left of the bar.
constexpr int kWarningPicX = 45;
constexpr int kWarningPicY = 28;
// The portrait record's kind of a face picture.
constexpr std::uint32_t kPortraitFacePicture = 1;
// The equipment-wear icon watches the active weapon and positions 7, 1, 2,
// 3 and 6; its tip lists them by texts 160336 and on.
constexpr int kWearWatched = 6;
// Entry 0 is a placeholder: WornItemAt asks the hero for the active weapon's position instead. The
// index into this table also picks the tip text (first id plus index) and the icon section (index
// plus one), so reordering the entries means reordering texts and pictures too.
constexpr int kWearPositions[kWearWatched] = {0, 7, 1, 2, 3, 6};
constexpr std::uint32_t kTextWearLineFirst = 160336;
constexpr std::uint32_t kTipBoxFlags = 0x80000000u;
constexpr int kWearTipFontSize = 14;
constexpr std::uint32_t kWearYellow = 0xffff00;
constexpr std::uint32_t kWearRed = 0xff0000;
constexpr std::uint32_t kWearWhite = 0xffffff;

} // namespace

void COrlentDlg::AddSoulFly(int x, int y) {
    m_listSoulFly.push_back(std::make_unique<CSoulFlyEffect>(x, y));
}

// Only advances the souls. Drawing them, testing for arrival and removing them happen in
// DrawSoulEffects.
void COrlentDlg::StepSoulFlyEffects() {
    for (const auto& pSoul : m_listSoulFly)
        pSoul->Process();
}

// Puts the button at the given place with the given count. Clearing the busy flag ends a rise in
// progress, so DrawSoulEffects does not move the button away from this rectangle on its next call.
void COrlentDlg::ShowGraveButton(const RECT& rc, int nCount) {
    m_dlgMainButtons.MoveButton(MAINBTN_GRAVE, rc.left, rc.top, rc.right - rc.left,
                                rc.bottom - rc.top);
    m_dlgMainButtons.ShowButton(MAINBTN_GRAVE, true);
    m_nGraveCount = nCount;
    m_bGraveBusy = false;
}

void COrlentDlg::DrawSoulEffects() {
    // While the button is hidden the souls stay in the list, neither drawn nor counted, until it
    // shows again.
    if (!m_dlgMainButtons.IsButtonShown(MAINBTN_GRAVE))
        return;
    RECT rcGrave = GetGraveRect();
    const int h = rcGrave.bottom - rcGrave.top;
    if (m_bGraveBusy) {
        // The unsigned difference stays right when the millisecond clock wraps round to zero.
        const DWORD elapsed = timeGetTime() - m_tGrave;
        int top = kGraveBaseY - h;
        if (elapsed >= kGraveRiseMs)
            m_bGraveBusy = false;
        else
            top = kGraveBaseY - static_cast<int>(elapsed * static_cast<DWORD>(h) / kGraveRiseMs);
        // With a button 40 high, 1250 ms into the rise gives 40 * 1250 / 2500 = 20, so the top
        // stands at 634. Once the time is up the top is 654 - 40 = 614, and this last move puts it
        // exactly there even if frames were skipped.
        m_dlgMainButtons.MoveButton(MAINBTN_GRAVE, rcGrave.left, top, rcGrave.right - rcGrave.left,
                                    h);
        rcGrave = GetGraveRect();
    }
    const int tx = rcGrave.left + (rcGrave.right - rcGrave.left) / 2;
    // The height comes from the button's final place and not from where it is now, so the target
    // does not shift during the rise. For a button 40 high this is 654 - 20 + 100 = 734.
    const int ty = kGraveBaseY - h / 2 + kSoulRise;
    // An arrival frees its place; the next soul is examined at the same
    // index, so two that arrive in one frame both count.
    for (std::size_t i = 0; i < m_listSoulFly.size();) {
        CSoulFlyEffect& soul = *m_listSoulFly[i];
        soul.SetTargetPos(tx, ty);
        soul.Show();
        // A true result is taken as the arrival. The soul has been shown just before, so it is
        // still drawn in the frame in which it arrives.
        if (!soul.SetTarget(tx, ty)) {
            ++i;
            continue;
        }
        // The burst plays at the resting button's real centre, without the extra drop that the
        // flight target carries.
        const int at[2] = {tx, kGraveBaseY - h / 2};
        m_effectSet.AddEffect(at, "soul05", false);
        // Erasing destroys the effect, so the reference taken above must not be used after this
        // line.
        m_listSoulFly.erase(m_listSoulFly.begin() + static_cast<std::ptrdiff_t>(i));
        ++m_nGraveCount;
        // The count is raised first, so the refresh already sees the new soul.
        RefreshGraveEffect();
    }
}

// Tries the base and then three shifted places, and takes the first whose centre and four points
// 40 pixels out along the diagonals are all uncovered. From a base of 512, 200 the candidates are
// 512, 200, then 812, 75, then 212, 400 and last 812, 400. When every one is covered the base is
// used all the same, so a place always comes back.
POINT ChooseNumberCounterPlace(POINT base, const std::function<bool(POINT)>& fnCovered) {
    static constexpr POINT kMoves[4] = {{0, 0}, {300, -125}, {-300, 200}, {300, 200}};
    static constexpr POINT kAround[5] = {{0, 0}, {-40, -40}, {40, -40}, {-40, 40}, {40, 40}};
    for (const POINT& move : kMoves) {
        const POINT at{base.x + move.x, base.y + move.y};
        bool bFree = true;
        // Once one point is covered the remaining ones are no longer asked, so the callback must
        // not rely on being called for all five.
        for (const POINT& d : kAround)
            bFree = bFree && !fnCovered(POINT{at.x + d.x, at.y + d.y});
        if (bFree)
            return at;
    }
    return base;
}

void COrlentDlg::PlaceNumberCounter() {
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr || !pBattle->IsActive())
        return;
    const POINT* pCentre = pBattle->GetScreenCentre();
    const POINT base{pCentre ? pCentre->x : 0, 200};
    // A point lies over the main dialog's own window unless a shown window
    // stands over it.
    auto covered = [](POINT pt) { return IsPointUnderShownDialog(pt); };
    g_objImgNumCounter.SetPos(ChooseNumberCounterPlace(base, covered));
}

// Cuts the notice into the text before the start marker, between the markers and after the end
// marker. A false result leaves the pieces untouched, so the caller must not draw them.
bool SplitAuctionNotice(const std::string& notice, std::string pieces[3]) {
    static const std::string kStart("\x01\x02\x03");
    static const std::string kEnd("\x03\x02\x01");
    const std::size_t start = notice.find(kStart);
    const std::size_t end = notice.find(kEnd);
    // The end marker must begin after the whole start marker. The two can share a byte: in the
    // sequence 1 2 3 2 1 the start is at 0 and the end at 2, which is below 3. Without this test
    // the length of the middle piece would wrap to a huge value.
    if (start == std::string::npos || end == std::string::npos || end < start + kStart.size())
        return false;
    // With one letter in each part the start is at 1 and the end at 5, so the middle begins at 4
    // and is 5 - 1 - 3 = 1 byte long.
    const std::string raw[3] = {notice.substr(0, start),
                                notice.substr(start + kStart.size(), end - start - kStart.size()),
                                notice.substr(end + kEnd.size())};
    // Each piece is drawn from a 256-byte buffer.
    constexpr std::size_t kPieceMax = 255;
    for (int i = 0; i < 3; ++i)
        pieces[i] = raw[i].substr(0, DbcsFitLength(raw[i].data(), raw[i].size(), kPieceMax));
    return true;
}

// Draws the underlined link and then the notice in three coloured pieces. The result tells whether
// the link was drawn, and the caller shows or hides the two buttons by it.
bool COrlentDlg::DrawAuctionNotice(const std::string& notice, bool bFlag, const RECT& rcLink,
                                   POINT ptText) {
    if (notice.empty() || !bFlag)
        return false;
    constexpr DWORD kShadow = 0xff000000;
    constexpr DWORD kLinkColour = 0xff4040dc;
    const char* pszLink = GameDataSetQuery()->GetStr(251075);
    pszLink = pszLink ? pszLink : "";
    // The shadow goes first and one pixel down and right, so the coloured text lies on top of it.
    // The underline and the pieces below follow the same order.
    CMyBitmap::ShowString(rcLink.left + 1, rcLink.top + 1, kShadow, pszLink);
    CMyBitmap::ShowString(rcLink.left, rcLink.top, kLinkColour, pszLink);
    CMyBitmap::ShowLine(rcLink.left + 1, rcLink.bottom + 1, rcLink.right + 1, rcLink.bottom + 1,
                        kShadow);
    CMyBitmap::ShowLine(rcLink.left, rcLink.bottom, rcLink.right, rcLink.bottom, kLinkColour);
    std::string pieces[3];
    // The link is already on the screen here, so a notice without usable markers still counts as
    // shown.
    if (!SplitAuctionNotice(notice, pieces))
        return true;
    static constexpr DWORD kColours[3] = {0xffffffff, kLinkColour, 0xffffffff};
    const int nCharWidth = CMyBitmap::GetFontSize() / 2;
    int x = ptText.x;
    for (int i = 0; i < 3; ++i) {
        if (pieces[i].empty())
            continue;
        CMyBitmap::ShowString(x + 1, ptText.y + 1, kShadow, pieces[i].c_str());
        CMyBitmap::ShowString(x, ptText.y, kColours[i], pieces[i].c_str());
        // The next piece starts after the byte length times half the font size: 10 bytes at size
        // 14 move it by 70 pixels. A two-byte character thus takes a full font size.
        x += static_cast<int>(pieces[i].size()) * nCharWidth;
    }
    return true;
}

// The codes are character values, so '-' arrives as 45 and '4' as 52. An unlisted code changes
// nothing, and a window the interface cannot supply is skipped while the rest of its group still
// opens.
void COrlentDlg::OpenWindowGroup(int nCode) {
    auto show = [this](std::initializer_list<unsigned> ids) {
        for (unsigned id : ids)
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id))
                pDlg->ShowDialog(5);
    };
    switch (nCode) {
    case '-':
        show({IDD_CDlgEquipImprove});
        break;
    case '.':
        show({IDD_CDlgEquipUpgrade});
        break;
    case '/':
        show({IDD_CDlgWeaponCompose, IDD_CDlgGoodsOffer, IDD_CDlgHeroBag});
        // The layout is applied after the group has been shown, as it is for code '4'.
        ApplyWindowLayout(8);
        break;
    case '0':
        show({IDD_CDlgExchangeAsk});
        break;
    case '1':
        // The NPC furnace stands with the bag, beside the gathering
        // backpacks when they are shown.
        show({IDD_CDlgHerbFurnace});
        m_dlgGameInterface.m_CDlgGatherBag.ApplyLayout();
        break;
    case '2':
        show({IDD_CDlgTrainSelect});
        break;
    case '3':
        // The server asks the hero to pick a species to train.
        m_dlgGameInterface.m_CDlgSpeciesHold.OpenForPick();
        break;
    case '4':
        // Only the hidden ones: a shown window keeps its place and order.
        for (unsigned id : {IDD_CDlgEquipment, IDD_CDlgPhantlingHost, IDD_CDlgPointReset})
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id);
                pDlg && !pDlg->IsWindowVisible())
                pDlg->ShowDialog(5);
        ApplyWindowLayout(14);
        break;
    default:
        break;
    }
}

// In the training map the hint is added once per run and later calls return at once. Outside it
// every call hides the training windows, closes both training message boxes and removes the hint,
// so none of them stays open there while this keeps being called.
void COrlentDlg::UpdateHiddenChars() {
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return;
    constexpr const char* kHint = "hidechar";
    if (g_objHero.IsInTrainingMap()) {
        if (g_bTrainHintShown)
            return;
        // A hint left over is removed first, so that two do not play over each other.
        if (m_effectSet.HasEffect(kHint))
            m_effectSet.RemoveEffect(kHint);
        const int at[2] = {CMyBitmap::GetScreenWidth() / 2, CMyBitmap::GetScreenHeight() / 2};
        m_effectSet.AddEffect(at, kHint, true);
        g_bTrainHintShown = true;
        return;
    }
    for (unsigned id : {IDD_CDlgTrainSelect, IDD_CDlgTrainProgress, IDD_CDlgTrainSettle,
                        IDD_CDlgTrainMembers, IDD_CDlgTrainTeleport})
        if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id); pDlg && pDlg->IsWindowVisible())
            pDlg->ShowDialog(0);
    m_dlgMsgBox.CloseKind(MSGBOX_TRAIN_GOTO);
    m_dlgMsgBox.CloseKind(MSGBOX_TRAIN_MODE);
    if (m_effectSet.HasEffect(kHint))
        m_effectSet.RemoveEffect(kHint);
}

namespace {

// Pictures of the control skin, present when they have a frame.
CAni* ControlPicture(const char* pszSection, int nLife = kControlPictureLife) {
    // A picture without frames counts as missing, so callers test the pointer only and then ask
    // for frame 0.
    CAni* pAni = GameDataSetQuery()->GetDataAni(kOverlayAni, pszSection, 1, nLife);
    return pAni != nullptr && pAni->GetFrameAmount() > 0 ? pAni : nullptr;
}

POINT TopLeft(const RECT& rc) {
    return POINT{rc.left, rc.top};
}

} // namespace

void COrlentDlg::DrawPublishNotice() {
    const POINT at = TopLeft(m_dlgMainButtons.GetButtonRect(MAINBTN_PIGEON_LABEL));
    // Without a record the text is left out, but the pigeon below is still drawn.
    const int nCount = g_objHero.GetPublishCount();
    if (nCount > 0) {
        // The newest record on one line: its title, the joining text, its
        // content, over a white shadow.
        const char* pszTitle = g_objHero.GetPublishTitle(nCount - 1);
        const char* pszContent = g_objHero.GetPublishContent(nCount - 1);
        const char* pszJoin = GameDataSetQuery()->GetStr(kTextPublishJoin);
        // The lengths are measured below with strlen, which needs a real string, so a missing text
        // becomes an empty one and takes no width.
        pszTitle = pszTitle ? pszTitle : "";
        pszContent = pszContent ? pszContent : "";
        pszJoin = pszJoin ? pszJoin : "";
        const int w = CMyBitmap::GetFontSize() / 2;
        // The offsets count bytes at half a font size each. At size 14 a title of 10 bytes puts
        // the joining text 70 pixels to the right, and a joining text of 4 bytes puts the content
        // at 98.
        const int xJoin = static_cast<int>(std::strlen(pszTitle)) * w;
        const int xContent = static_cast<int>(std::strlen(pszTitle) + std::strlen(pszJoin)) * w;
        // Emotion codes show as their pictures, as in the chat lines; the
        // shadow stays plain.
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass draws all three texts in white, shifted by one pixel; the second
            // draws them in colour at the exact place. Swapping the passes would lay the shadow
            // over the text.
            const int d = pass == 0 ? 1 : 0;
            IEmotionIcons* pIcons = pass == 0 ? nullptr : ChatEmotionIcons();
            CMyBitmap::ShowEmotionString(at.x + d, at.y + d,
                                         pass == 0 ? kShadowWhite : kPublishTitle, pszTitle, pIcons,
                                         nullptr, kPublishFontSize);
            CMyBitmap::ShowEmotionString(at.x + xJoin + d, at.y + d,
                                         pass == 0 ? kShadowWhite : kPublishText, pszJoin, pIcons,
                                         nullptr, kPublishFontSize);
            CMyBitmap::ShowEmotionString(at.x + xContent + d, at.y + d,
                                         pass == 0 ? kShadowWhite : kPublishText, pszContent,
                                         pIcons, nullptr, kPublishFontSize);
        }
    }
    if (!m_pPigeonEffect)
        return;
    // The effect is drawn in the coordinates the map converts to. Without a map the screen
    // position is used as it is.
    int ex = at.x;
    int ey = at.y;
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->ScreenToEffectPos(at.x, at.y, &ex, &ey);
    m_pPigeonEffect->Process();
    m_pPigeonEffect->Show(ex, ey + kPigeonDrop, -1);
}

// The two buttons also serve as the layout's places for the link and the text, so their rectangles
// are read before it is known whether they show. Without an auction the text is empty, the drawing
// returns false and both are hidden.
void COrlentDlg::DrawAuctionNotice() {
    const CAuction* pAuction = g_objHero.GetAuction();
    const std::string notice = pAuction != nullptr ? pAuction->GetCryText() : std::string();
    // The notice shows while the lot is cried (its text is set).
    const bool bShown = DrawAuctionNotice(
        notice, !notice.empty(), m_dlgMainButtons.GetButtonRect(MAINBTN_AUCTION_LINK),
        TopLeft(m_dlgMainButtons.GetButtonRect(MAINBTN_AUCTION_TEXT)));
    m_dlgMainButtons.ShowButton(MAINBTN_AUCTION_LINK, bShown);
    m_dlgMainButtons.ShowButton(MAINBTN_AUCTION_TEXT, bShown);
}

void COrlentDlg::DrawSafeguardWarning() {
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    if (pGuard == nullptr)
        return;
    // The portraits do not depend on the warning: they are drawn even when the countdown has just
    // hidden its own buttons.
    DrawSafeguardCountdown(*pGuard);
    DrawGuardPortraits(*pGuard);
}

void COrlentDlg::DrawGuardPortraits(const CSafeguard& guard) {
    IRoleData* pRoleData = RoleDataQuery();
    if (pRoleData == nullptr)
        return;
    for (int i = 0; i < 2; ++i) {
        // A guard id of 0 means an empty place. Here and at each later lookup a missing piece
        // skips only this portrait, so the other one can still be drawn.
        const CPhantling* pPhantling =
            guard.GetGuard(i) != 0 ? g_objHero.GetPhantling(guard.GetGuard(i)) : nullptr;
        if (pPhantling == nullptr)
            continue;
        const CRoleRecord* pFace =
            pRoleData->NeedPair(ROLETABLE_PORTRAIT, pPhantling->GetFace(), kPortraitFacePicture,
                                "portrait", "Phantling portrait");
        if (pFace == nullptr)
            continue;
        // The record's text holds the animation file in its first 64 bytes and the section in the
        // next 64.
        CAni* pAni = GameDataSetQuery()->GetDataAni(
            pFace->Text(0, 64).c_str(), pFace->Text(64, 64).c_str(), 1, kControlPictureLife);
        CMyPicture* pFrame =
            pAni != nullptr && pAni->GetFrameAmount() > 0 ? pAni->GetFrame(0) : nullptr;
        if (pFrame == nullptr)
            continue;
        CMySize size{};
        pAni->GetSize(0, size);
        const POINT at = TopLeft(
            m_dlgMainButtons.GetButtonRect(i == 0 ? MAINBTN_PORTRAIT_1 : MAINBTN_PORTRAIT_2));
        const CMyRect all{0, 0, size.cx, size.cy};
        // The whole picture is scaled to two thirds, rounded down: 100 pixels become 66.
        pFrame->ShowEx(at.x, at.y, &all, size.cx * 2 / 3, size.cy * 2 / 3);
    }
}

void COrlentDlg::DrawSafeguardCountdown(CSafeguard& guard) {
    CSafeguard* pGuard = &guard;
    // The warning stands while no guard fits the region the hero is in.
    if (!pGuard->IsWarning()) {
        m_dlgMainButtons.ShowButton(MAINBTN_WARNING, false);
        m_dlgMainButtons.ShowButton(MAINBTN_PROGRESS, false);
        return;
    }
    m_dlgMainButtons.ShowButton(MAINBTN_WARNING, true);
    m_dlgMainButtons.ShowButton(MAINBTN_PROGRESS, true);
    const POINT at = TopLeft(m_dlgMainButtons.GetButtonRect(MAINBTN_PROGRESS));
    // The countdown: fresh on the warning's first frame, then less by the
    // time since the last frame.
    const DWORD now = timeGetTime();
    std::uint32_t dwRemaining = pGuard->GetCountdown();
    // The full value marks a countdown that has not started. The stored time may then belong to an
    // earlier warning, so nothing is subtracted. Taking off one millisecond makes the next frame
    // use the other branch.
    if (dwRemaining == CSafeguard::WARNING_COUNTDOWN_MS) {
        dwRemaining = CSafeguard::WARNING_COUNTDOWN_MS - 1;
    } else {
        const DWORD passed = now - m_dwRegionWarnTime;
        // Both values are unsigned, so they are compared before subtracting. With 10 ms left and
        // 16 ms passed the result is 0 and not a huge number.
        dwRemaining = passed > dwRemaining ? 0 : dwRemaining - passed;
    }
    m_dwRegionWarnTime = now;
    // Time and countdown are stored before the pictures are looked up, so the countdown runs on
    // even when they cannot be loaded.
    pGuard->SetCountdown(dwRemaining);
    CAni* pAni = GameDataSetQuery()->GetDataAni(kOverlayAni, "SpecialRegion_WarningPic1", 0,
                                                kControlPictureLife);
    if (pAni == nullptr || pAni->GetFrameAmount() < 2)
        return;
    CMySize bar{};
    pAni->GetSize(1, bar);
    // The bar shrinks in proportion to the time left: a bar 200 wide is 100 at half time. The
    // product is formed in 64 bits so that it cannot overflow, and at zero one pixel remains.
    const int nBarWidth = std::max(1, static_cast<int>(static_cast<long long>(dwRemaining) *
                                                       bar.cx / CSafeguard::WARNING_COUNTDOWN_MS));
    if (CMyPicture* pFrame = pAni->GetFrame(0))
        pFrame->Show(at.x - kWarningPicX, at.y - kWarningPicY);
    if (CMyPicture* pFrame = pAni->GetFrame(1)) {
        const CMyRect all{0, 0, bar.cx, bar.cy};
        // The whole bar picture is squeezed into the shorter width and not cut off.
        pFrame->ShowEx(at.x, at.y, &all, nBarWidth, bar.cy);
    }
}

// Returns the wear level of the watched item, or -1 when nothing is worn there. The index must lie
// from 0 to 5, as it goes into the table unchecked. The item pointer is optional and is set to
// null for an empty place.
int COrlentDlg::WornItemAt(int nIndex, const CItem** ppItem) const {
    const int nPosition = nIndex == 0 ? g_objHero.GetActiveWeaponPos() : kWearPositions[nIndex];
    const CItem* pItem = nPosition > 0 ? g_objHero.GetEquipment(nPosition) : nullptr;
    if (ppItem != nullptr)
        *ppItem = pItem;
    return pItem != nullptr ? pItem->GetWearLevel() : -1;
}

void COrlentDlg::DrawWearIcons() {
    bool bWorn = false;
    // Level 0 and an empty place's -1 both count as unworn; a single item at level 1 or more is
    // enough to bring up the icon.
    for (int i = 0; i < kWearWatched; ++i)
        bWorn = bWorn || WornItemAt(i, nullptr) > 0;
    if (!bWorn || !m_bShowWearIcons) {
        // The button is switched only when its state differs, here and in the opposite case below,
        // so an unchanged frame makes no call.
        if (m_dlgMainButtons.IsButtonShown(MAINBTN_DURABILITY))
            m_dlgMainButtons.ShowButton(MAINBTN_DURABILITY, false);
        return;
    }
    if (!m_dlgMainButtons.IsButtonShown(MAINBTN_DURABILITY))
        m_dlgMainButtons.ShowButton(MAINBTN_DURABILITY, true);
    const POINT at = TopLeft(m_dlgMainButtons.GetButtonRect(MAINBTN_DURABILITY));
    if (CAni* pGrey = ControlPicture("Equip_NoWasteGreyIco"))
        pGrey->GetFrame(0)->Show(at.x, at.y);
    // The worn positions' pictures stack over the grey icon.
    for (int i = 0; i < kWearWatched; ++i) {
        const int nLevel = WornItemAt(i, nullptr);
        if (nLevel < 1)
            continue;
        char szSection[40];
        // Level 1 takes the first set of pictures, anything higher the second. The number is the
        // index in the watched table plus one and not the equipment position: index 1, position 7,
        // uses picture 2.
        std::snprintf(szSection, sizeof szSection,
                      nLevel == 1 ? "Equip_WasteLowerIco%d" : "Equip_WasteQuiteLowerIco%d", i + 1);
        if (CAni* pAni = ControlPicture(szSection))
            pAni->GetFrame(0)->Show(at.x, at.y);
    }
}

void COrlentDlg::ShowWearTip() {
    if (!m_dlgMainButtons.IsButtonShown(MAINBTN_DURABILITY))
        return;
    const RECT rc = m_dlgMainButtons.GetButtonRect(MAINBTN_DURABILITY);
    const POINT cursor = GetGuiMgr()->GetCursorPos();
    // The right and bottom edges lie outside, so a cursor exactly on them shows no tip.
    if (cursor.x < rc.left || cursor.x >= rc.right || cursor.y < rc.top || cursor.y >= rc.bottom)
        return;
    CTipWnd tip;
    tip.AddBox(rc.left, rc.bottom, kTipBoxFlags, 0, 0, 1);
    for (int i = 0; i < kWearWatched; ++i) {
        const CItem* pItem = nullptr;
        const int nLevel = WornItemAt(i, &pItem);
        // Empty places get no line. Items that are not worn down do get one, so the tip lists
        // everything watched that the hero is wearing.
        if (pItem == nullptr)
            continue;
        char szLine[256];
        SafeFormat(
            szLine, GameDataSetQuery()->GetStr(kTextWearLineFirst + static_cast<std::uint32_t>(i)),
            static_cast<int>(pItem->m_usDurability), static_cast<int>(pItem->m_usMaxDurability));
        // Only items that exist get this far, so white stands for an item whose level is below 1.
        const std::uint32_t dwColour = nLevel == 1   ? kWearYellow
                                       : nLevel >= 2 ? kWearRed
                                                     : kWearWhite;
        tip.AddText(szLine, dwColour, 0, kWearTipFontSize);
    }
    int w = 0;
    int h = 0;
    // The width is asked for only after the last line is added, since the lines decide it. A tip
    // 150 wide is then shifted by -150 and ends at the icon's left edge.
    tip.GetBoxSize(0, w, h);
    // The tip stands left of the icon.
    tip.m_nOffsetX = -w;
    tip.Show();
}
