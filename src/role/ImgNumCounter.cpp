/*
 * Shows numbers as rows of character pictures or as picture effects: values that jump from a role,
 * a plain number label, a count-down, and the KO and hit counters. The animated ones store a
 * timeGetTime stamp and derive scale, alpha and lifetime from the time elapsed, so frame rate does
 * not change their speed. Jumping numbers are marked finished while being drawn and removed by
 * Process, so both calls are needed. The count-down advances inside its own Show, where old
 * pictures fade while the next appears. The KO and hit counters share a queue that holds new
 * counts back until the current one has had its time.
 */
#include "role/ImgNumCounter.h"

#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/VornCommon.h"
#include "sound/Sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kPictureAdvance = 64;
// Each end time is its zoom time plus the fade coded below: 100 + 1000 and 250 + 1200. Changing
// one without the other makes the number vanish early or reach zero alpha too soon.
constexpr int kSmiteEndMs = 1100;
constexpr int kSmiteZoomMs = 100;
constexpr int kRiseEndMs = 1450;
constexpr int kRiseZoomMs = 250;
constexpr int kNumberTypeSmite = 2;

// Pictures and text form of a number type.
struct SNumberFamily {
    const char* pszDigit;  // digit picture name without the character
    const char* pszFormat; // text of a single value
    const char* pszSign;   // picture of a leading '+' or '-', null when none
};

// A format that writes a sign comes with a picture for it. Types 5 and 6 share their digits and
// differ only in that sign; unlisted types get the plain damage look.
SNumberFamily FamilyOf(int nType) {
    switch (nType) {
    case 2:
        return {"SmiteDamageNum", "%d", nullptr};
    case 3:
        return {"greenNum", "+%d", "AddgreenNum"};
    case 5:
        return {"blueNum", "+%d", "AddblueNum"};
    case 6:
        return {"blueNum", "-%d", "MinusblueNum"};
    default:
        return {"CommonDamageNum", "%d", nullptr};
    }
}

// Replaces the colour's own alpha. The clamp keeps a value outside 0 to 255 from wrapping in the
// top byte.
DWORD WithAlpha(DWORD dwColor, int nAlpha) {
    nAlpha = std::clamp(nAlpha, 0, 255);
    return (dwColor & 0xffffff) | (static_cast<DWORD>(nAlpha) << 24);
}

// One picture a character: the family's name followed by the character.
std::vector<std::string> PictureNames(const char* pszFamily, const char* pszText) {
    // "CountB" with the text "07" gives "CountB0" and "CountB7".
    std::vector<std::string> vecName;
    for (const char* p = pszText; *p; ++p)
        vecName.push_back(std::string(pszFamily) + *p);
    return vecName;
}

// Milliseconds since the number's delay ran out; negative before.
long long ShownFor(const SJumpNumber& num, DWORD dwNow) {
    // The subtraction is done in DWORD so that it survives the wrap of the timer: from 0xFFFFFFF0
    // to 0x10 is 32 ms. Widening comes before the delay is taken off, so a delay of 100 then gives
    // -68 instead of a huge number.
    return static_cast<long long>(static_cast<DWORD>(dwNow - num.dwStartTime)) -
           static_cast<long long>(num.nDelay);
}

// Draws the picture string centred on pos.x plus the number's offset.
void DrawNumber(const SJumpNumber& num, const POINT& pos, float fScale, int y, int nAlpha) {
    CImgString* pImg = num.pImgString.get();
    int n = static_cast<int>(strnlen(pImg->szText, CImgString::TEXT_SIZE));
    // Half the scaled width is taken off to centre the row. Three characters at scale 0.3 are 57.6
    // wide, so the row starts 28.8 left of the centre.
    pImg->x = static_cast<int>(pos.x - kPictureAdvance * n * fScale * 0.5f + num.nOffsetX);
    pImg->y = y;
    pImg->dwColor = WithAlpha(num.dwColor, nAlpha);
    pImg->fScaleX = fScale;
    pImg->fScaleZ = fScale;
    pImg->Show();
}

} // namespace

// The returned picture string stays owned by the queue and lives until Process removes its number.
// Null means that memory or room in the queue ran out.
CImgString* CFloatingNum::AddNumber(IGamemap* pMap, int nNumber, unsigned nCount, DWORD dwColor,
                                    int nDelay, int nSpread, int nType) {
    DWORD dwNow = timeGetTime();
    int nOffsetX = 0;
    if (nSpread > 0) {
        unsigned range = 2u * static_cast<unsigned>(nSpread);
        // Shifts the draw so that it can fall on either side: with a spread of 10, a draw of 3
        // gives an offset of -7.
        nOffsetX = static_cast<int>(static_cast<long long>(RandomBelow(range, false)) - nSpread);
    }
    // A count of 0 would divide by zero; it means a single value like 1.
    if (nNumber < 1 || nCount == 0)
        nCount = 1;

    const SNumberFamily family = FamilyOf(nType);
    char szText[CImgString::TEXT_SIZE] = {};
    // Several hits are shown as the value of one hit and the count: 300 in 3 hits reads "100X3".
    // The cast keeps the division signed, and a remainder is dropped.
    if (nCount == 1)
        std::snprintf(szText, sizeof szText, family.pszFormat, nNumber);
    else
        std::snprintf(szText, sizeof szText, "%d%c%u", nNumber / static_cast<int>(nCount), 'X',
                      nCount);

    std::vector<std::string> vecName;
    const int nLen = static_cast<int>(std::strlen(szText));
    for (int i = 0; i < nLen; ++i) {
        const char ch = szText[i];
        // The sign has a picture name of its own instead of the digit name plus a character. A
        // family without one adds no picture for it.
        if (i == 0 && (ch == '-' || ch == '+')) {
            if (family.pszSign)
                vecName.emplace_back(family.pszSign);
        } else if (nCount > 1 && i >= nLen - 2) {
            // The last two characters, the X and a one-digit count, use the "CountK" pictures, so
            // "100X3" ends in "CountKX" and "CountK3".
            vecName.push_back(std::string("CountK") + ch);
        } else {
            vecName.push_back(std::string(family.pszDigit) + ch);
        }
    }

    auto pImg = std::unique_ptr<CImgString>(new (std::nothrow) CImgString(pMap));
    if (!pImg)
        return nullptr;
    pImg->SetText(szText, vecName);
    pImg->nAdvance = kPictureAdvance;

    SJumpNumber num;
    num.nNumber = nNumber;
    num.nOffsetX = nOffsetX;
    num.dwStartTime = dwNow;
    num.dwColor = dwColor;
    num.nDelay = nDelay;
    num.nType = nType;
    num.pImgString = std::move(pImg);
    // On refusal the number built above is destroyed on return, together with its picture string.
    if (!ListHasRoom(m_deqNumber.size(), ROLE_SHOW_CAP, "jumping numbers of a role"))
        return nullptr;
    m_deqNumber.push_back(std::move(num));
    return m_deqNumber.back().pImgString.get();
}

void CFloatingNum::Show(const POINT& pos) {
    const DWORD dwNow = timeGetTime();
    // Goes from newest to oldest, so older numbers are drawn later.
    for (auto it = m_deqNumber.rbegin(); it != m_deqNumber.rend(); ++it) {
        SJumpNumber& num = *it;
        const long long t = ShownFor(num, dwNow);
        if (t < 0)
            continue;
        // The cap lets the long time fit an int and still lies past both end times, so a number
        // that has long been over is marked finished.
        const int nTime = static_cast<int>(std::min<long long>(t, kRiseEndMs + 1));
        if (num.nType == kNumberTypeSmite)
            ShowSmite(num, pos, nTime);
        else
            ShowRise(num, pos, nTime);
    }
}

void CFloatingNum::ShowSmite(SJumpNumber& num, const POINT& pos, int t) {
    if (t > kSmiteEndMs) {
        num.bFinished = 1;
        return;
    }
    if (t <= kSmiteZoomMs) {
        // The scale falls from 1.2 at 0 ms to 0.45 at 100 ms, exactly the size the fade goes on
        // with, so there is no jump.
        DrawNumber(num, pos, (4 - 0.025f * t) * 0.3f, pos.y, 255);
        return;
    }
    DrawNumber(num, pos, 0.45f, pos.y, static_cast<int>((1 - (t - kSmiteZoomMs) * 0.001f) * 255));
}

void CFloatingNum::ShowRise(SJumpNumber& num, const POINT& pos, int t) {
    if (t > kRiseEndMs) {
        num.bFinished = 1;
        return;
    }
    if (t <= kRiseZoomMs) {
        // Over 250 ms the scale shrinks from 1 to 0.3 while alpha grows from 32 to 255.
        const float s = 1 - 0.7f * 0.004f * t;
        const int a = 32 + static_cast<int>(223 * 0.004f * t);
        // Both draws use the same picture string. DrawNumber sets position, colour and scale anew
        // each time, so the echo's values do not carry over.
        DrawNumber(num, pos, s, pos.y, a);
        // A larger, fainter echo a little higher while the number zooms in.
        DrawNumber(num, pos, s * 1.3f, static_cast<int>(pos.y - 6.4f), static_cast<int>(0.3f * a));
        return;
    }
    // Runs from 0 to 1 over the last 1200 ms. Halfway, at 850 ms, the number is 40 higher and at
    // about half alpha.
    const float d = (t - kRiseZoomMs) / 1200.0f;
    DrawNumber(num, pos, 0.3f, static_cast<int>(pos.y - 80 * d), static_cast<int>((1 - d) * 255));
}

void CFloatingNum::Process() {
    const DWORD dwNow = timeGetTime();
    // Counting down keeps an erase from shifting entries not yet visited. Any position can be due,
    // since delays and lifetimes differ. The finished mark is set only by Show, so numbers that
    // are never drawn stay queued.
    for (auto i = m_deqNumber.size(); i-- > 0;) {
        const SJumpNumber& num = m_deqNumber[i];
        if (ShownFor(num, dwNow) >= 0 && num.bFinished)
            m_deqNumber.erase(m_deqNumber.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

CImgNumString::CImgNumString(IGamemap* pMap) : m_objImgString(pMap) {}

void CImgNumString::SetColor(DWORD rgb, int alpha) {
    m_dwColor = (static_cast<DWORD>(alpha & 0xff) << 24) + (rgb & 0xffffff);
}

// The same text returns early, so setting it every frame does not rebuild the picture names.
void CImgNumString::SetString(const char* pszText) {
    if (!pszText || std::strcmp(pszText, m_objImgString.szText) == 0)
        return;
    m_objImgString.SetText(pszText, PictureNames("CountB", pszText));
}

void CImgNumString::Show() {
    const float s = m_fScale * 0.32f;
    m_objImgString.dwColor = m_dwColor;
    m_objImgString.nAdvance = kPictureAdvance;
    m_objImgString.fScaleX = s;
    m_objImgString.fScaleZ = s;
    // Moves left and up by half a scaled picture, so the first character is centred on the point
    // and longer text extends to the right.
    m_objImgString.x = static_cast<int>(m_ptPos.x - s * 32);
    m_objImgString.y = static_cast<int>(m_ptPos.y - s * 32);
    m_objImgString.Show();
}

// ---- The count-down number. ----

CImgNumCounter g_objImgNumCounter;

namespace {

constexpr int kCounterAdvance = 64;
constexpr DWORD kOwnerBattle = 0;

DWORD AlphaOf(DWORD dwColor) {
    return dwColor >> 24;
}

// How much a fading number swells, in percent steps of 2 %.
int SwellOf(int nOwner, int nCurrent, int p) {
    // Other owners, and battle counts from 11 up, swell evenly with the fade.
    if (nOwner != static_cast<int>(kOwnerBattle) || nCurrent >= 11)
        return p;
    if (nCurrent < 4)
        return 99;
    // For counts 4 to 10 the number pulses: up to 96 at 24 percent, back down to 4 at 49, then
    // flat for the rest of the fade.
    if (p <= 24)
        return 4 * p;
    if (p <= 49)
        return std::min(200 - 4 * p, 99);
    return 0;
}

} // namespace

CImgNumCounter::~CImgNumCounter() {
    // Passing the current owner gets past the owner check in Stop.
    Stop(m_nOwner);
}

int CImgNumCounter::Start(IGamemap* pMap, int nNumber, int nStep, DWORD dwInterval, int nOwner) {
    ASSERT(nNumber > 0);
    if (nNumber <= 0)
        return 0;
    m_pMap = pMap;
    m_nStart = nNumber;
    m_nStep = nStep;
    m_dwInterval = dwInterval;
    m_nOwner = nOwner;
    // 0 stands for no number shown yet, so the first Show sees a difference and creates the
    // starting number at once.
    m_nCurrent = 0;
    m_dwStartTime = timeGetTime();
    return nOwner;
}

// Only the owner that started the count can stop it, so one user cannot end another's. A start
// time of 0 is what Show reads as stopped.
void CImgNumCounter::Stop(int nOwner) {
    if (nOwner != m_nOwner)
        return;
    m_dwStartTime = 0;
    m_nCurrent = 0;
    m_nOwner = 0;
    m_vecNumber.clear();
}

const CImgString* CImgNumCounter::GetNumber(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetNumberAmount())
        return nullptr;
    return m_vecNumber[static_cast<std::size_t>(nIndex)].pImg.get();
}

// Returns 1 when nothing is running or the count has just run out, and 0 while it goes on.
int CImgNumCounter::Show() {
    if (!m_pMap || m_nStart <= 0 || m_dwStartTime == 0 || m_dwInterval == 0)
        return 1;
    const DWORD dwNow = timeGetTime();
    const DWORD I = m_dwInterval;
    // With an interval of 1000 a number fades in until 400, stands until 750 and fades out until
    // 1250, overlapping its successor by 250 ms. E - A is at least 1 for any interval from 1 up,
    // so the later division by it is defined.
    const DWORD B = 2 * I / 5, A = 3 * I / 4, E = 5 * I / 4;
    const bool bBattle = m_nOwner == static_cast<int>(kOwnerBattle);
    // In a battle count below 11 only the red part of the colour is kept.
    const DWORD dwMask = bBattle && m_nCurrent < 11 ? 0xff0000 : 0xffffff;
    // The list must not be empty because the current count is still 0 right after Start; a count
    // from 30 would otherwise open with the warning pictures.
    const bool bWarning = bBattle && m_nCurrent < 4 && !m_vecNumber.empty();
    const char* pszFamily = bWarning ? "WarningNum" : "CountDownNum";
    const DWORD dwFullAlpha = AlphaOf(m_dwColor);
    const float fScale = m_nScale * 0.01f;

    for (std::size_t i = m_vecNumber.size(); i-- > 0;) {
        SNumber& num = m_vecNumber[i];
        const DWORD d = dwNow - num.dwBorn;
        if (d >= E) {
            m_vecNumber.erase(m_vecNumber.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        int nShakeX = 0, nShakeY = 0;
        if (bWarning) {
            // Two sawtooth movements, up to 39 sideways in 150 ms and up to 19 downwards in 110
            // ms. The unequal periods keep the path from repeating before 1650 ms.
            nShakeX = static_cast<int>(static_cast<float>(d % 150) * 0.26666668f);
            nShakeY = static_cast<int>(static_cast<float>(d % 110) * 0.18181819f);
        }
        float s = fScale;
        DWORD dwAlpha = dwFullAlpha;
        if (d < B) {
            dwAlpha = static_cast<DWORD>(static_cast<float>(d * 100 / B) *
                                         static_cast<float>(dwFullAlpha) * 0.01f);
            if (bWarning)
                s *= 3;
        } else if (d < A) {
            if (bWarning)
                s *= 3;
        } else {
            // Percent of the fade-out, 0 to 99. For an interval of 1000, an age of 1000 gives 50.
            const int p = static_cast<int>((d - A) * 100 / (E - A));
            const int e = SwellOf(m_nOwner, m_nCurrent, p);
            // A swell of 99 gives 2.98 times the base size, close to the factor 3 of a warning
            // number before its fade, so the change hardly shows.
            s = (1 + e * 0.02f) * fScale;
            dwAlpha = static_cast<DWORD>(static_cast<float>(100 - p) * 0.01f *
                                         static_cast<float>(dwFullAlpha));
        }
        CImgString* pImg = num.pImg.get();
        const int n = static_cast<int>(strnlen(pImg->szText, CImgString::TEXT_SIZE));
        // Centres the row apart from a shift of 0.3 of a picture: two digits at scale 1 start 44
        // left of the point.
        pImg->x = m_ptPos.x - static_cast<int>(s * (n * 0.5f - 0.3f) * kCounterAdvance) + nShakeX;
        pImg->y = m_ptPos.y + nShakeY;
        pImg->dwColor = (m_dwColor & dwMask & 0xffffff) | ((dwAlpha & 0xff) << 24);
        pImg->fScaleX = s;
        pImg->fScaleZ = s;
        pImg->nAdvance = kCounterAdvance;
        pImg->Show();
    }

    // The count is worked out from the time elapsed, not stepped per frame. From 10 with step -1
    // it is 8 after 2.5 intervals, and a long frame skips the numbers between.
    const DWORD dwSteps = (dwNow - m_dwStartTime) / I;
    const long long llNext =
        static_cast<long long>(m_nStart) + static_cast<long long>(dwSteps) * m_nStep;
    if (llNext == m_nCurrent)
        return 0;
    // 0 itself is still shown for its interval; only the step below it ends the count and clears
    // the pictures.
    if (llNext < 0) {
        Stop(m_nOwner);
        return 1;
    }
    const int nNext = static_cast<int>(std::min<long long>(llNext, 0x7fffffff));
    // Set before the picture is made, so if memory runs out this number is skipped and not tried
    // again each frame.
    m_nCurrent = nNext;
    char szText[CImgString::TEXT_SIZE] = {};
    std::snprintf(szText, sizeof szText, "%02d", nNext);
    const std::vector<std::string> vecName = PictureNames(pszFamily, szText);
    auto pImg = std::unique_ptr<CImgString>(new (std::nothrow) CImgString(m_pMap));
    if (!pImg)
        return 0;
    pImg->SetText(szText, vecName);
    pImg->nAdvance = kCounterAdvance;
    m_vecNumber.push_back(SNumber{std::move(pImg), dwNow});
    return 0;
}

// ---- KO and hit counters. ----

namespace {

IMy3DEffect* MakeEffect() {
    return IMy3DEffect::EffectCreate();
}

void ReleaseEffect(IMy3DEffect*& pEffect) {
    if (pEffect)
        pEffect->Release();
    // The caller's pointer is cleared through the reference, so releasing it again does nothing.
    pEffect = nullptr;
}

void SetPicture(IMy3DEffect* pEffect, const char* pszName) {
    if (!pEffect)
        return;
    pEffect->Clear();
    pEffect->Add(pszName, 0); // stays until the next count replaces it
}

// True for 20, 50 and each multiple of 100, such as 100 or 300.
bool IsMilestone(int v) {
    return v > 0 && (v == 20 || v == 50 || v % 100 == 0);
}

std::string CountText(int n) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(n));
    return sz;
}

} // namespace

CKoCounter::CKoCounter(IGamemap* pMap)
    : m_pMap(pMap), m_strFamily("CountB"), m_pFamilyEffect(MakeEffect()),
      m_pDigitEffect(MakeEffect()), m_pHitsEffect(MakeEffect()) {}

CKoCounter::~CKoCounter() {
    ReleaseEffect(m_pFamilyEffect);
    ReleaseEffect(m_pDigitEffect);
    ReleaseEffect(m_pHitsEffect);
}

void CKoCounter::SetFamily(const char* pszFamily) {
    SetFamily(pszFamily, pszFamily);
}

void CKoCounter::SetFamily(const char* pszFamily, const char* pszFamily2) {
    m_strFamily = pszFamily ? pszFamily : "";
    m_objZoom.SetFamily(pszFamily2);
}

// Returns 0 when the count is handled at once, otherwise the length of the queue. Process runs
// first so that a number whose time is up does not hold the new one back. A full queue drops its
// oldest count and keeps the latest.
int CQueuedCounter::SetCount(int n) {
    Process();
    if (m_bShowing) {
        if (m_dequePending.size() >= KOCOUNTER_PENDING_MAX)
            m_dequePending.pop_front();
        m_dequePending.push_back(n);
        return static_cast<int>(m_dequePending.size());
    }
    ShowNumber(CountText(n).c_str());
    return 0;
}

void CQueuedCounter::Process() {
    if (!m_bShowing || timeGetTime() - m_dwShowTime < KOCOUNTER_SHOW_MS)
        return;
    // Cleared before the next number is shown, because ShowNumber sets it again through MarkShown.
    // If the text is refused there, the counter is left idle and not stuck.
    m_bShowing = 0;
    if (m_dequePending.empty())
        return;
    const int n = m_dequePending.front();
    m_dequePending.pop_front();
    ShowNumber(CountText(n).c_str());
}

// Each ShowNumber has to end up here, otherwise the next count would replace the number at once
// instead of waiting.
void CQueuedCounter::MarkShown() {
    m_bShowing = 1;
    m_dwShowTime = timeGetTime();
}

int CKoCounter::SetCount(int n) {
    // Holds the newest count at once, even while the number on screen is still an older one from
    // the queue.
    m_nCount = n;
    return CQueuedCounter::SetCount(n);
}

void CKoCounter::ShowNumber(const char* pszText) {
    // Text that does not fit with its terminator is refused whole, since a shortened number would
    // show a wrong count.
    if (!pszText || strnlen(pszText, sizeof m_szNumber) >= sizeof m_szNumber)
        return;
    char szName[64];
    std::snprintf(szName, sizeof szName, "%sZ", static_cast<const char*>(m_strFamily));
    SetPicture(m_pFamilyEffect, szName);
    // The digit effect carries only the last digit: 137 in the family "CountB" shows "CountB7"
    // beside "CountBZ". The full text is kept in m_szNumber.
    const int v = std::atoi(pszText);
    std::snprintf(szName, sizeof szName, "%s%d", static_cast<const char*>(m_strFamily), v % 10);
    SetPicture(m_pDigitEffect, szName);
    VornStrCopy(m_szNumber, pszText, sizeof m_szNumber);
    MarkShown();
    if (IsMilestone(v))
        PlayMilestone(pszText);
}

void CKoCounter::PlayMilestone(const char* pszText) {
    PlaySound(KOCOUNTER_MILESTONE_SOUND, 0, 100, 1);
    // The zoom gets the whole text, not just the last digit, and falls back to the default map
    // when the counter was made without one.
    m_objZoom.Start(m_pMap ? m_pMap : QueryDefaultGamemap(), pszText);
}

// Hits bypass the queue and replace the previous ones immediately.
void CKoCounter::SetHits(const char* pszText) {
    if (!pszText)
        return;
    if (m_pHitsEffect)
        m_pHitsEffect->Clear();
    VornStrCopy(m_szHits, pszText, sizeof m_szHits);
    // Reads the stored copy, so the pictures match the text that was kept. Characters other than
    // digits are skipped: "x12" adds "CountK1" and "CountK2".
    for (const char* p = m_szHits; *p; ++p) {
        if (*p < '0' || *p > '9')
            continue;
        char szName[16];
        std::snprintf(szName, sizeof szName, "CountK%c", *p);
        if (m_pHitsEffect)
            m_pHitsEffect->Add(szName, 0);
    }
    m_dwHitsTime = timeGetTime();
}

CHitCounter::CHitCounter() : m_pTitleEffect(MakeEffect()), m_pDigitEffect(MakeEffect()) {}

CHitCounter::~CHitCounter() {
    ReleaseEffect(m_pTitleEffect);
    ReleaseEffect(m_pDigitEffect);
}

// Works like the KO counter's version, with a fixed family and no milestones; again only the last
// digit gets a picture.
void CHitCounter::ShowNumber(const char* pszText) {
    if (!pszText || strnlen(pszText, sizeof m_szNumber) >= sizeof m_szNumber)
        return;
    SetPicture(m_pTitleEffect, "CountKZ");
    char szName[32];
    std::snprintf(szName, sizeof szName, "CountK%d", std::atoi(pszText) % 10);
    SetPicture(m_pDigitEffect, szName);
    VornStrCopy(m_szNumber, pszText, sizeof m_szNumber);
    MarkShown();
}
