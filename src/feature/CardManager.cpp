/*
 * Takes hint cards through their life and draws them. Append puts a card into m_vecNew, and
 * CCardManager::Process moves it on through m_vecFlying and m_vecPile to m_vecOld as its age
 * passes the limits in g_times; it also lays out the new cards around the cursor. CCard::Show
 * chooses what to draw from the same age, so Process should run before ShowPile and ShowMoving to
 * bring stages and rectangles up to date. The times, the pile's place and the card area are
 * variables shared by all cards.
 */
#include "feature/CardManager.h"

#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/CaptureCard.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

namespace CL = CardTypeLayout;

constexpr const char* kCardAni = "ani/Card.ani";
constexpr const char* kFrameAni = "ani/Control.Ani";
// The pictures are drawn from this source rectangle, scaled to the card.
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 208;
// At most this many pile and new cards are drawn.
constexpr int kShownCards = 5;
// Small cards stand this far apart, and are this share of a large one.
constexpr int kCardStep = 20;
constexpr double kSmallShare = 0.75;

SCardTimes g_times;
POINT g_ptPileStart{};
POINT g_ptPileEnd{};
POINT g_ptAreaOrigin{};
POINT g_ptAreaSize{};
std::uint32_t g_nSerial = 0;

// An area of 160 by 208 gives small cards of 120 by 156.
int CardSmallWidth() {
    return static_cast<int>(g_ptAreaSize.x * kSmallShare);
}
int CardSmallHeight() {
    return static_cast<int>(g_ptAreaSize.y * kSmallShare);
}

void CardSmall(CCard& card, int nLeft) {
    // The origin's y is the bottom edge: small and large cards stand on the same line and differ
    // in how far up they reach.
    const int y0 = g_ptAreaOrigin.y;
    card.SetRect(POINT{nLeft, y0 - CardSmallHeight()}, POINT{nLeft + CardSmallWidth(), y0});
}

void CardLarge(CCard& card, int nLeft) {
    const int y0 = g_ptAreaOrigin.y;
    card.SetRect(POINT{nLeft, y0 - g_ptAreaSize.y}, POINT{nLeft + g_ptAreaSize.x, y0});
}

double CardDistance(int x1, int y1, int x2, int y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

std::string CardRecordText(const CRoleRecord& r, std::size_t nOff, std::size_t nSize) {
    return r.Text(nOff, nSize);
}

} // namespace

void LoadCardTimes() {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* r =
        pEx ? pEx->NeedRecord(ROLETABLE_CARD_TIMES, 0, "cardtimes", "CCardManager") : nullptr;
    if (r == nullptr)
        return;
    // Zero is raised to 1 because GetFlightRatio divides by dwFlight. Without the record the times
    // stay as they were.
    const auto AtLeastOne = [](std::uint32_t v) { return v == 0 ? 1u : v; };
    g_times.dwShown = AtLeastOne(r->U32(0));
    g_times.dwFlight = AtLeastOne(r->U32(4));
    g_times.dwPile = AtLeastOne(r->U32(8));
}

const SCardTimes& GetCardTimes() {
    return g_times;
}

void SetCardPoints(POINT ptStart, POINT ptEnd) {
    g_ptPileStart = ptStart;
    g_ptPileEnd = ptEnd;
}

void SetCardArea(POINT ptFirst, POINT ptSecond) {
    g_ptAreaOrigin = ptFirst;
    g_ptAreaSize = POINT{ptSecond.x - ptFirst.x, ptSecond.y - ptFirst.y};
}

POINT GetCardAreaOrigin() {
    return g_ptAreaOrigin;
}

POINT GetCardAreaSize() {
    return g_ptAreaSize;
}

const CRoleRecord* GetCardTypeRecord(int nType) {
    IRoleData* pEx = RoleDataExQuery();
    return pEx ? pEx->GetRecord(ROLETABLE_CARD_TYPE, static_cast<std::uint32_t>(nType)) : nullptr;
}

// Null means there is no such type; an empty string means the type's text is empty, lies beyond
// the record's end or has no terminator within its field.
const char* GetCardText(int nType) {
    const CRoleRecord* r = GetCardTypeRecord(nType);
    if (r == nullptr)
        return nullptr;
    // The record's address stays while the table does; the text is read in
    // place, terminated within its field.
    const std::size_t nEnd = std::min(r->Size(), CL::TEXT + CL::TEXT_SIZE);
    if (nEnd <= CL::TEXT)
        return "";
    const char* psz = reinterpret_cast<const char*>(r->Data()) + CL::TEXT;
    const std::size_t nLen = std::find(psz, psz + (nEnd - CL::TEXT), '\0') - psz;
    return nLen < nEnd - CL::TEXT ? psz : "";
}

// ---- CCard ----

CCard::CCard(int nType)
    : m_nSerial(++g_nSerial), m_nType(static_cast<std::uint32_t>(nType)),
      m_dwCreated(timeGetTime()), m_ptPathFrom(g_ptPileStart), m_ptPathTo(g_ptPileEnd) {
    // A card shows its type's line: its frame, picture, effects and text.
    if (IRoleData* pEx = RoleDataExQuery())
        pEx->NeedRecord(ROLETABLE_CARD_TYPE, m_nType, "card", "CCard");
    // The card owns the effect and gives it back with Release in the destructor. It can be null,
    // so each use tests it.
    m_pEffect = IMy3DEffect::EffectCreate();
    if (m_pEffect != nullptr)
        if (const CRoleRecord* r = GetTypeRecord()) {
            const std::string strEffect = CardRecordText(*r, CL::EFFECT, CL::EFFECT_SIZE);
            if (!strEffect.empty())
                m_pEffect->Add(strEffect.c_str(), 0);
        }
}

CCard::~CCard() {
    if (m_pEffect != nullptr)
        m_pEffect->Release();
}

const char* CCard::GetText() const {
    return GetCardText(GetType());
}

void CCard::SetRect(POINT ptTopLeft, POINT ptBottomRight) {
    m_rcCard = SCardRect{ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y};
}

void CCard::SetPath(POINT ptFrom, POINT ptTo) {
    m_ptPathFrom = ptFrom;
    m_ptPathTo = ptTo;
    m_bMoving = 1;
}

void CCard::Hold() {
    m_bHeld = 1;
    // Backdates the card as if its shown time had just run out. Once m_bHeld is clear, IsVisible
    // turns false at once and the flight is timed from the last Hold, not from the card's
    // creation.
    m_dwCreated = timeGetTime() - g_times.dwShown;
}

bool CCard::Contains(POINT pt) const {
    return pt.x >= m_rcCard.left && pt.x < m_rcCard.right && pt.y >= m_rcCard.top &&
           pt.y < m_rcCard.bottom;
}

bool CCard::HitTest(POINT pt) const {
    return IsVisible() && Contains(pt);
}

bool CCard::IsVisible() const {
    // The unsigned difference stays right when timeGetTime wraps around to 0.
    return m_bHeld != 0 || timeGetTime() - m_dwCreated < g_times.dwShown;
}

// Ages count from creation: with dwShown 3000 and dwFlight 1000 a card is visible up to 2999,
// flies from 3000 and is done at 4000.
bool CCard::IsFadeDone() const {
    return m_bHeld == 0 &&
           timeGetTime() - m_dwCreated >= static_cast<DWORD>(g_times.dwShown + g_times.dwFlight);
}

bool CCard::IsKept() const {
    // dwPile counts from creation too, not from landing. With 10000 here and the 4000 of shown and
    // flight time, about 6000 are left for the pile.
    return m_bHeld == 0 && timeGetTime() - m_dwCreated < g_times.dwPile;
}

void CCard::Process() {
    if (m_pEffect != nullptr)
        m_pEffect->Process();
}

// False means that nothing was drawn; Show then leaves out the effect as well.
bool CCard::DrawAt(int x, int y, int w, int h, int nAlpha) const {
    const CRoleRecord* r = GetTypeRecord();
    if (r == nullptr || QueryDefaultGamemap() == nullptr)
        return false;
    const std::string strSection = CardRecordText(*r, CL::SECTION, CL::SECTION_SIZE);
    CAni* pAni = GameDataSetQuery()->GetDataAni(kCardAni, strSection.c_str(), 1);
    CMyPicture* pPicture = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
    if (pPicture == nullptr)
        return false;
    static const char* const kFrames[] = {"Card_BlackFrame", "Card_RedFrame", "Card_YellowFrame",
                                          "Card_GreenFrame"};
    const CMyRect src{0, 0, kPictureWidth, kPictureHeight};
    const auto ucAlpha = static_cast<unsigned char>(nAlpha);
    const int nGrade = r->U8(CL::GRADE);
    // Grades 1 to 4 choose a frame, so 2 gives Card_RedFrame; with another grade or a missing
    // frame the picture is drawn alone. The frame comes first so that the picture lies over it.
    if (nGrade >= 1 && nGrade <= 4)
        if (CAni* pFrameAni = GameDataSetQuery()->GetDataAni(kFrameAni, kFrames[nGrade - 1], 1))
            if (CMyPicture* pFrame = pFrameAni->GetFrame(0)) {
                pFrame->SetColor(ucAlpha, 255, 255, 255);
                pFrame->ShowEx(x, y, &src, w, h);
            }
    pPicture->SetColor(ucAlpha, 255, 255, 255);
    pPicture->ShowEx(x, y, &src, w, h);
    return true;
}

void CCard::ShowEffectAt(int x, int y) const {
    IGamemap* pMap = QueryDefaultGamemap();
    if (m_pEffect == nullptr || pMap == nullptr)
        return;
    // The effect is placed in world coordinates, while cards are laid out on the screen.
    int wx = 0, wy = 0;
    pMap->ScreenToWorld(x, y, &wx, &wy);
    m_pEffect->Show(wx, wy, -1);
}

double CCard::GetFlightRatio() const {
    const double d1 = CardDistance(m_rcCard.left, m_rcCard.top, m_ptPathFrom.x, m_ptPathFrom.y);
    const double d2 = CardDistance(m_rcCard.left, m_rcCard.top, g_ptPileStart.x, g_ptPileStart.y);
    // A card already at the path's start has no way left to fly.
    if (d1 <= 0.0)
        return 1.0;
    // Both parts are doubles before the subtraction, so an age below dwShown gives a negative
    // number, clamped to 0 below, and not a huge unsigned one.
    const double dElapsed =
        static_cast<double>(timeGetTime() - m_dwCreated) - static_cast<double>(g_times.dwShown);
    // With the path starting at the pile's start, d1 equals d2 and the ratio is the share of time:
    // 500 of 1000 gives 0.5. If d2 is twice d1, the same moment already gives 1.0.
    return std::clamp(dElapsed * d2 / g_times.dwFlight / d1, 0.0, 1.0);
}

void CCard::Show() {
    const CRoleRecord* r = GetTypeRecord();
    if (r == nullptr)
        return;
    const int w = m_rcCard.right - m_rcCard.left;
    const int h = m_rcCard.bottom - m_rcCard.top;
    if (IsVisible()) {
        if (DrawAt(m_rcCard.left, m_rcCard.top, w, h, m_ucAlpha))
            ShowEffectAt(m_rcCard.left + w / 2, m_rcCard.top + h / 2);
        return;
    }
    // The command goes out once per card, on the first Show after its shown time. The card isn't
    // drawn in that call unless its flight time is over too, and it flies only after SetPath has
    // set m_bMoving.
    if (!m_bLeavePosted) {
        m_bLeavePosted = 1;
        PostCmdToMainWnd(UICMD_CARD_FLY, static_cast<int>(m_nSerial));
        if (!IsFadeDone())
            return;
    }
    if (IsFadeDone()) {
        if (m_bArrivalPending && m_pEffect != nullptr) {
            const std::string strArrival = CardRecordText(*r, CL::ARRIVAL_EFFECT, CL::EFFECT_SIZE);
            if (!strArrival.empty())
                m_pEffect->Add(strArrival.c_str(), 1);
        }
        // Cleared even when there was no effect to add, so the arrival is handled once.
        m_bArrivalPending = 0;
        // For a card in the pile, m_rcCard.left is the small sideways offset given by
        // CCardManager::Process, not a screen position, so it is added to the path's start.
        const int x = m_ptPathFrom.x + m_rcCard.left;
        const int pw = m_ptPathTo.x - m_ptPathFrom.x;
        const int ph = m_ptPathTo.y - m_ptPathFrom.y;
        if (DrawAt(x, m_ptPathFrom.y, pw, ph, 255))
            ShowEffectAt(x + pw / 2, m_ptPathFrom.y + ph / 2);
        return;
    }
    // Flying: only once the pile's place is known.
    if (!m_bMoving)
        return;
    // The distance is measured once, at the first flying frame. A later SetPath still changes the
    // final size and the pace, but not the distance flown.
    if (!m_bFlightReady) {
        m_bFlightReady = 1;
        const int dx = m_ptPathFrom.x - m_rcCard.left;
        m_fCurve = static_cast<float>(dx);
        m_nFlightDy = dx == 0 ? 0 : m_ptPathFrom.y - m_rcCard.top;
    }
    const double dRatio = GetFlightRatio();
    const int pw = m_ptPathTo.x - m_ptPathFrom.x;
    const int ph = m_ptPathTo.y - m_ptPathFrom.y;
    const int cw = static_cast<int>((1.0 - dRatio) * w + dRatio * pw);
    const int ch = static_cast<int>((1.0 - dRatio) * h + dRatio * ph);
    const int y = m_rcCard.top + static_cast<int>(m_nFlightDy * dRatio);
    // The card moves evenly in height, while the sideways way lags behind with the fifth power: at
    // ratio 0.5, m_nFlightDy 100 and m_fCurve 320 give 50 down and 10 across.
    const int x = m_rcCard.left + static_cast<int>(m_fCurve * std::pow(dRatio, 5.0));
    if (!DrawAt(x, y, cw, ch, 255))
        return;
    if (m_pEffect != nullptr) {
        const std::string strFlight = CardRecordText(*r, CL::FLIGHT_EFFECT, CL::EFFECT_SIZE);
        // This runs on each flying frame; without Has the effect would be added again every time.
        if (!strFlight.empty() && !m_pEffect->Has(strFlight.c_str()))
            m_pEffect->Add(strFlight.c_str(), 1);
    }
    ShowEffectAt(x + cw / 2, y + ch / 2);
}

// ---- CCardManager ----

CCardManager::CCardManager() = default;

CCardManager::~CCardManager() {
    Clear();
}

void CCardManager::Destroy(Stage& stage) {
    for (std::unique_ptr<CCard>& p : stage) {
        // A card's clean-up must not stop the others'.
        try {
            p.reset();
        } catch (const std::exception& e) {
            LogMsg("card clean-up: %s", e.what());
        }
    }
    stage.clear();
}

void CCardManager::ClearOld() {
    Destroy(m_vecOld);
}

void CCardManager::Clear() {
    Destroy(m_vecOld);
    Destroy(m_vecPile);
    Destroy(m_vecFlying);
    Destroy(m_vecNew);
    // m_nHover is an index into m_vecNew, so it must not outlive the cards.
    m_nHover = -1;
}

// The manager owns the card and the returned pointer is borrowed. If the list is full, the card is
// destroyed and null is returned.
CCard* CCardManager::Append(std::unique_ptr<CCard> pCard) {
    if (!ListHasRoom(m_vecNew.size(), "card area"))
        return nullptr;
    CCard* p = pCard.get();
    m_vecNew.push_back(std::move(pCard));
    const int nCount = static_cast<int>(m_vecNew.size());
    const int x0 = g_ptAreaOrigin.x;
    if (m_nHover == -1) {
        // For up to five cards these places match the layout in Process: when the third card
        // arrives, the second shrinks to x0 + 20 and the new one stands large at x0 + 100.
        if (nCount >= 2)
            CardSmall(*m_vecNew[static_cast<std::size_t>(nCount - 2)],
                      x0 + kCardStep * nCount - 40);
        CardLarge(*p, nCount == 1 ? x0 : x0 + kCardStep * nCount + 40);
    } else {
        CardSmall(*p, x0 + g_ptAreaSize.x + kCardStep * nCount - kCardStep);
    }
    return p;
}

CCard* CCardManager::AddCard(int nType) {
    return Append(std::make_unique<CCard>(nType));
}

CCard* CCardManager::AddTextCard(int nType, const char* pszText) {
    auto pCard = std::make_unique<CTextCard>(nType);
    pCard->SetText(pszText);
    return Append(std::move(pCard));
}

CCard* CCardManager::AddCaptureCard(const CaptureRateInfo* pRate, int nType, const char* pszName) {
    if (pRate == nullptr)
        return nullptr;
    auto pCard = std::make_unique<CCaptureCard>(nType != 0 ? nType : CARD_TYPE_CAPTURE);
    // The name has to be there before SetCaptureRate builds the text from it.
    pCard->SetName(pszName);
    pCard->SetCaptureRate(*pRate);
    return Append(std::move(pCard));
}

void CCardManager::Process(POINT pt) {
    bool bMoved = false;
    // The pile is cleared out before flying cards land, so a card landing in this pass stays in
    // the pile until the next one, even if its dwPile is already over.
    while (!m_vecPile.empty() && !m_vecPile.front()->IsKept()) {
        m_vecOld.push_back(std::move(m_vecPile.front()));
        m_vecPile.erase(m_vecPile.begin());
        bMoved = true;
    }
    while (!m_vecFlying.empty() && m_vecFlying.front()->IsFadeDone()) {
        m_vecPile.push_back(std::move(m_vecFlying.front()));
        m_vecFlying.erase(m_vecFlying.begin());
        bMoved = true;
    }
    if (bMoved)
        PostCmdToMainWnd(UICMD_CARD_BOOK_CHANGED, 0);
    if (m_vecPile.empty())
        PostCmdToMainWnd(UICMD_CARD_BUTTON_HIDE, 0);
    for (Stage* pStage : {&m_vecPile, &m_vecFlying, &m_vecNew, &m_vecOld})
        for (std::unique_ptr<CCard>& p : *pStage)
            p->Process();

    const int nPile = std::min(static_cast<int>(m_vecPile.size()), kShownCards);
    for (int i = 0; i < nPile; ++i) {
        const int w = 2 * (nPile - i);
        // Just the left edge counts here: three cards get the offsets 6, 4 and 2, which Show adds
        // to the pile's place.
        m_vecPile[static_cast<std::size_t>(i)]->SetRect(POINT{w, 0}, POINT{w, 0});
    }

    const int x0 = g_ptAreaOrigin.x;
    const int y0 = g_ptAreaOrigin.y;
    const int W = g_ptAreaSize.x;
    const int H = g_ptAreaSize.y;
    if (!m_vecNew.empty()) {
        CCard& first = *m_vecNew.front();
        // A hold has to be renewed on each pass: the card is let go here, judged by its backdated
        // age, and held again below while the cursor stays on it.
        first.Release();
        if (first.IsVisible()) {
            // The test uses the hovered card's enlarged rectangle, so the layout stands still
            // until the cursor leaves that, not merely the small card's place.
            if (m_nHover >= 0 && m_nHover < static_cast<int>(m_vecNew.size()) &&
                m_vecNew[static_cast<std::size_t>(m_nHover)]->Contains(pt))
                return;
        } else if (m_nHover == 0 && pt.x >= x0 && pt.x < x0 + W && pt.y >= y0 - H && pt.y < y0) {
            // The card under the cursor stays; the one behind it leaves.
            if (m_vecNew.size() >= 2) {
                // One waiting card leaves per pass, even if its own shown time isn't over. The
                // reference first points to the card itself and not to its slot, so it survives
                // the erase.
                m_vecFlying.push_back(std::move(m_vecNew[1]));
                m_vecNew.erase(m_vecNew.begin() + 1);
            }
            CardLarge(first, x0);
            first.SetAlpha(255);
            for (std::size_t k = 1; k < m_vecNew.size(); ++k)
                CardSmall(*m_vecNew[k], x0 + W + kCardStep * (static_cast<int>(k) - 1));
            first.Hold();
            return;
        } else {
            while (!m_vecNew.empty() && !m_vecNew.front()->IsVisible()) {
                m_vecFlying.push_back(std::move(m_vecNew.front()));
                m_vecNew.erase(m_vecNew.begin());
            }
        }
    }

    m_nHover = -1;
    const int nCount = static_cast<int>(m_vecNew.size());
    if (nCount == 0)
        return;
    if (nCount == 1) {
        CardLarge(*m_vecNew.front(), x0);
        m_vecNew.front()->SetAlpha(255);
        m_nHover = 0;
        return;
    }
    // At most five cards are placed, as many as ShowMoving draws. With six or more, index 4 is the
    // large one and the rest wait.
    const int nLast = nCount < 6 ? nCount - 1 : 4;
    for (int i = 0; i < nLast; ++i) {
        CCard& card = *m_vecNew[static_cast<std::size_t>(i)];
        CardSmall(card, x0 + kCardStep * i);
        // Fainter the further behind the large card, truncated step by step.
        int nAlpha = 255;
        // With five cards the small ones at index 0 to 3 get the alphas 130, 163, 204 and 255.
        for (int j = i + 1; j < nLast; ++j)
            nAlpha = static_cast<int>(nAlpha * 0.8);
        card.SetAlpha(nAlpha);
    }
    CCard& large = *m_vecNew[static_cast<std::size_t>(nLast)];
    const int nLargeLeft = x0 + kCardStep * nLast + 60;
    CardLarge(large, nLargeLeft);
    large.SetAlpha(255);
    // The card under the cursor is already large, so m_nHover stays -1 and the layout is kept.
    if (pt.x >= nLargeLeft && pt.x < nLargeLeft + W && pt.y >= y0 - H && pt.y < y0)
        return;
    // Small cards overlap and those with a higher index are drawn later, so the search starts with
    // the topmost one.
    for (int j = nLast - 1; j >= 0; --j) {
        const int nLeft = x0 + kCardStep * j;
        if (pt.x >= nLeft && pt.x < nLeft + CardSmallWidth() && pt.y >= y0 - CardSmallHeight() &&
            pt.y < y0) {
            CCard& hovered = *m_vecNew[static_cast<std::size_t>(j)];
            CardLarge(hovered, nLeft);
            hovered.SetAlpha(255);
            // The cards after the hovered one move to its right edge: with j = 1 and W = 160 it
            // ends at x0 + 180, which is where card 2 starts.
            for (int k = j + 1; k < nCount; ++k)
                CardSmall(*m_vecNew[static_cast<std::size_t>(k)], x0 + W + kCardStep * (k - 1));
            m_nHover = j;
            return;
        }
    }
}

void CCardManager::ShowPile() {
    if (m_vecPile.empty())
        return;
    const int nPile = std::min(static_cast<int>(m_vecPile.size()), kShownCards);
    for (int i = 0; i < nPile; ++i)
        m_vecPile[static_cast<std::size_t>(i)]->Show();
    char szCount[16];
    // The number counts the whole pile, not just the cards drawn.
    std::snprintf(szCount, sizeof(szCount), "%d", static_cast<int>(m_vecPile.size()));
    // Drawn first and one pixel off, this copy shows as a shadow behind the number.
    CMyBitmap::ShowString(g_ptPileStart.x + 1, g_ptPileStart.y + 1, 0x80000000, szCount);
    CMyBitmap::ShowString(g_ptPileStart.x, g_ptPileStart.y, 0xffffffff, szCount);
}

void CCardManager::ShowMoving() {
    for (std::unique_ptr<CCard>& p : m_vecFlying)
        p->Show();
    const int nCount = static_cast<int>(m_vecNew.size());
    const int nShown = std::min(nCount, kShownCards);
    if (m_nHover < 0 || m_nHover >= nCount) {
        for (int i = 0; i < nShown; ++i)
            m_vecNew[static_cast<std::size_t>(i)]->Show();
        return;
    }
    // The enlarged card is drawn last, on top.
    for (int i = 0; i < nShown; ++i)
        if (i != m_nHover)
            m_vecNew[static_cast<std::size_t>(i)]->Show();
    m_vecNew[static_cast<std::size_t>(m_nHover)]->Show();
}

void CCardManager::SetPathAll(POINT ptFrom, POINT ptTo) {
    // New cards get the path as well, so m_bMoving is already set when their flight begins. Cards
    // in the pile keep the path they had.
    for (Stage* pStage : {&m_vecFlying, &m_vecNew})
        for (std::unique_ptr<CCard>& p : *pStage)
            p->SetPath(ptFrom, ptTo);
}

int CCardManager::GetCardAmount() const {
    return static_cast<int>(m_vecOld.size() + m_vecPile.size() + m_vecFlying.size() +
                            m_vecNew.size());
}

CCard* CCardManager::GetCard(int nIndex) const {
    if (nIndex < 0)
        return nullptr;
    auto n = static_cast<std::size_t>(nIndex);
    // Indexes run from the oldest stage to the newest: with 2 old and 3 pile cards, index 4
    // becomes 2 within the pile. A card passing from one stage's front to the next one's back
    // keeps its index, but ClearOld shifts the others, and so does a second card sent off ahead of
    // a hovered first. Use the serial and FindCard to keep hold of a card.
    for (const Stage* pStage : {&m_vecOld, &m_vecPile, &m_vecFlying, &m_vecNew}) {
        if (n < pStage->size())
            return (*pStage)[n].get();
        n -= pStage->size();
    }
    return nullptr;
}

const CRoleRecord* CCardManager::GetCardRecord(int nIndex) const {
    const CCard* p = GetCard(nIndex);
    return p != nullptr ? p->GetTypeRecord() : nullptr;
}

CCard* CCardManager::FindCard(std::uint32_t nSerial) const {
    for (const Stage* pStage : {&m_vecOld, &m_vecPile, &m_vecFlying, &m_vecNew})
        for (const std::unique_ptr<CCard>& p : *pStage)
            if (p->GetSerial() == nSerial)
                return p.get();
    return nullptr;
}

int CCardManager::GetCardType(int nIndex) const {
    const CCard* p = GetCard(nIndex);
    return p != nullptr ? p->GetType() : 0;
}

std::string CCardManager::GetCardOwnText(int nIndex) const {
    const CCard* p = GetCard(nIndex);
    if (const auto* pText = dynamic_cast<const CTextCard*>(p))
        return pText->GetText();
    // A capture card gives its name here, not its rate text; a plain card gives an empty string.
    if (const auto* pCapture = dynamic_cast<const CCaptureCard*>(p))
        return pCapture->GetName();
    return std::string();
}

const CaptureRateInfo* CCardManager::GetCaptureRate(int nIndex) const {
    // dynamic_cast passes null through, so an index out of range ends in null just like a card of
    // another kind.
    const auto* p = dynamic_cast<const CCaptureCard*>(GetCard(nIndex));
    return p != nullptr ? p->GetCaptureRate() : nullptr;
}
