/*
 * Turns numbers into rows of digit pictures and draws them through CImgString. AddNumber builds
 * the picture names once and queues the number with its start time. Show works out each number's
 * age and passes it to ShowSmite or ShowRise, which derive scale, height and alpha from that age
 * alone and set bFinished past the end. Process erases only numbers so marked, so Show has to keep
 * running for the queue to shrink. CImgNumString draws one string at a settable position, while
 * CKoCounter draws nothing and just keeps the count as text.
 */
#include "world/ImgNumCounter.h"

#include "foundation/BaseFunc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kPictureAdvance = 64;
// The animation times count from the end of a number's delay, not from its creation.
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

// Type 6 puts the minus into the format, so a loss of 40 is passed as 40 and reads "-40". Unlisted
// types fall back to the common damage pictures.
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

DWORD WithAlpha(DWORD dwColor, int nAlpha) {
    // Without the clamp a negative or too large alpha would wrap when shifted into the top byte.
    nAlpha = std::clamp(nAlpha, 0, 255);
    return (dwColor & 0xffffff) | (static_cast<DWORD>(nAlpha) << 24);
}

// Draws the picture string centred on pos.x plus the number's offset.
void DrawNumber(const SJumpNumber& num, const POINT& pos, float fScale, int y, int nAlpha) {
    CImgString* pImg = num.pImgString.get();
    int n = static_cast<int>(strnlen(pImg->szText, CImgString::TEXT_SIZE));
    // Half the drawn width is taken off to centre the text: three characters at scale 0.3 are 57.6
    // wide, so drawing starts 28.8 left of the centre.
    pImg->x = static_cast<int>(pos.x - kPictureAdvance * n * fScale * 0.5f + num.nOffsetX);
    pImg->y = y;
    pImg->dwColor = WithAlpha(num.dwColor, nAlpha);
    pImg->fScaleX = fScale;
    pImg->fScaleZ = fScale;
    pImg->Show();
}

} // namespace

CImgString* CFloatingNum::AddNumber(IGamemap* pMap, int nNumber, unsigned nCount, DWORD dwColor,
                                    int nDelay, int nSpread, int nType) {
    DWORD dwNow = timeGetTime();
    int nOffsetX = 0;
    if (nSpread > 0) {
        unsigned range = 2u * static_cast<unsigned>(nSpread);
        // The subtraction is signed, so a draw below nSpread gives a shift to the left: with
        // nSpread 10, a draw of 3 becomes -7.
        nOffsetX = static_cast<int>(static_cast<long long>(RandomBelow(range, false)) - nSpread);
    }
    // A count of 0 would divide by zero; it means a single value like 1.
    if (nNumber < 1 || nCount == 0)
        nCount = 1;

    const SNumberFamily family = FamilyOf(nType);
    char szText[CImgString::TEXT_SIZE] = {};
    // The value per hit is an integer division that drops the remainder: 100 in 3 hits reads
    // "33X3".
    if (nCount == 1)
        std::snprintf(szText, sizeof szText, family.pszFormat, nNumber);
    else
        std::snprintf(szText, sizeof szText, "%d%c%u", nNumber / static_cast<int>(nCount), 'X',
                      nCount);

    // One picture name per character: type 3 with 50 gives "+50" and the names AddgreenNum,
    // greenNum5, greenNum0. A leading sign without a picture adds no name.
    std::vector<std::string> vecName;
    const int nLen = static_cast<int>(std::strlen(szText));
    for (int i = 0; i < nLen; ++i) {
        const char ch = szText[i];
        if (i == 0 && (ch == '-' || ch == '+')) {
            if (family.pszSign)
                vecName.emplace_back(family.pszSign);
        } else if (nCount > 1 && i >= nLen - 2) {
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
    m_deqNumber.push_back(std::move(num));
    // The queue keeps ownership. The pointer stays valid while other numbers come and go, and ends
    // when Process erases this one.
    return m_deqNumber.back().pImgString.get();
}

void CFloatingNum::Show(const POINT& pos) {
    const DWORD dwNow = timeGetTime();
    for (auto it = m_deqNumber.rbegin(); it != m_deqNumber.rend(); ++it) {
        SJumpNumber& num = *it;
        // The DWORD subtraction stays right when timeGetTime wraps to 0. Widening it then lets the
        // delay make the age negative: 150 ms after the start with a delay of 200 gives -50, not
        // yet drawn.
        long long t = static_cast<long long>(static_cast<DWORD>(dwNow - num.dwStartTime)) -
                      static_cast<long long>(num.nDelay);
        if (t < 0)
            continue;
        // The cap keeps a very old number within int and still lies past both end times, so it is
        // marked finished.
        const int nTime = static_cast<int>(std::min<long long>(t, kRiseEndMs + 1));
        if (num.nType == kNumberTypeSmite)
            ShowSmite(num, pos, nTime);
        else
            ShowRise(num, pos, nTime);
    }
}

// The number shrinks from scale 1.2 to 0.45 in the first 100 ms, then fades in place over 1000 ms:
// at t = 600 the alpha is 127.
void CFloatingNum::ShowSmite(SJumpNumber& num, const POINT& pos, int t) {
    if (t > kSmiteEndMs) {
        num.bFinished = 1;
        return;
    }
    if (t <= kSmiteZoomMs) {
        DrawNumber(num, pos, (4 - 0.025f * t) * 0.3f, pos.y, 255);
        return;
    }
    DrawNumber(num, pos, 0.45f, pos.y, static_cast<int>((1 - (t - kSmiteZoomMs) * 0.001f) * 255));
}

// The scale falls from 1 to 0.3 while the alpha climbs from 32 to 255. From 250 ms on the number
// keeps scale 0.3, rises 80 pixels and fades out.
void CFloatingNum::ShowRise(SJumpNumber& num, const POINT& pos, int t) {
    if (t > kRiseEndMs) {
        num.bFinished = 1;
        return;
    }
    if (t <= kRiseZoomMs) {
        const float s = 1 - 0.7f * 0.004f * t;
        const int a = 32 + static_cast<int>(223 * 0.004f * t);
        // Both draws reuse the number's one picture string, so each sets all its values again
        // before showing it.
        DrawNumber(num, pos, s, pos.y, a);
        // A larger, fainter echo a little higher while the number zooms in.
        DrawNumber(num, pos, s * 1.3f, static_cast<int>(pos.y - 6.4f), static_cast<int>(0.3f * a));
        return;
    }
    // 1200 is kRiseEndMs less kRiseZoomMs, so d runs from 0 to 1; change them together. At t =
    // 850, d is 0.5: 40 pixels up, alpha 127.
    const float d = (t - kRiseZoomMs) / 1200.0f;
    DrawNumber(num, pos, 0.3f, static_cast<int>(pos.y - 80 * d), static_cast<int>((1 - d) * 255));
}

void CFloatingNum::Process() {
    const DWORD dwNow = timeGetTime();
    // Going backwards by index, an erase moves only entries already visited.
    for (auto i = m_deqNumber.size(); i-- > 0;) {
        const SJumpNumber& num = m_deqNumber[i];
        long long t = static_cast<long long>(static_cast<DWORD>(dwNow - num.dwStartTime)) -
                      static_cast<long long>(num.nDelay);
        if (t >= 0 && num.bFinished)
            m_deqNumber.erase(m_deqNumber.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

CImgNumString::CImgNumString(IGamemap* pMap) : m_objImgString(pMap) {}

void CImgNumString::SetColor(DWORD rgb, int alpha) {
    // The alpha is masked, not clamped as in WithAlpha: 256 becomes 0.
    m_dwColor = (static_cast<DWORD>(alpha & 0xff) << 24) + (rgb & 0xffffff);
}

void CImgNumString::SetString(const char* pszText) {
    // Unchanged text skips rebuilding the names; null keeps the old string.
    if (!pszText || std::strcmp(pszText, m_objImgString.szText) == 0)
        return;
    std::vector<std::string> vecName;
    for (const char* p = pszText; *p; ++p)
        vecName.push_back(std::string("CountB") + *p);
    m_objImgString.SetText(pszText, vecName);
}

void CImgNumString::Show() {
    const float s = m_fScale * 0.32f;
    m_objImgString.dwColor = m_dwColor;
    m_objImgString.nAdvance = kPictureAdvance;
    m_objImgString.fScaleX = s;
    m_objImgString.fScaleZ = s;
    // s * 32 is half a picture's advance at this scale, which centres the first picture on the
    // position.
    m_objImgString.x = static_cast<int>(m_ptPos.x - s * 32);
    m_objImgString.y = static_cast<int>(m_ptPos.y - s * 32);
    m_objImgString.Show();
}

int CKoCounter::SetCount(int nCount) {
    m_nCount = nCount;
    // The longest int, "-2147483648", needs 12 bytes with its terminator, so it fits.
    std::snprintf(m_szNumber, sizeof m_szNumber, "%d", nCount);
    return nCount;
}

void CKoCounter::SetFamily(const char* pszFamily, const char* pszFamily2) {
    // A std::string must not be assigned from a null pointer.
    m_strFamily = pszFamily ? pszFamily : "";
    m_strFamily2 = pszFamily2 ? pszFamily2 : "";
}
