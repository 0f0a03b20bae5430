/*
 * Draws a short text as a row of effect parts and prepares such a row for a number. SetText adds
 * one part per character and keeps the handles. Show reads the public position, scale, angle and
 * colour fields on every call, so changing them needs no new SetText. Start builds the part names
 * from the family and the digits, passes them to SetText and notes the start time.
 */
#include "role/ZoomInImgString.h"

#include "foundation/BaseFunc.h"
#include "foundation/VornCommon.h"

#include <cstring>
#include <exception>
#include <new>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kRowLift = -200.0f;
constexpr int kZoomAdvance = 58;

} // namespace

CImgString::CImgString(IGamemap* pMap) : m_pEffect(IMy3DEffect::EffectCreate()), m_pMap(pMap) {}

CImgString::~CImgString() {
    try {
        if (m_pEffect)
            m_pEffect->Release();
    } catch (...) {
    }
    m_pEffect = nullptr;
}

void CImgString::SetText(const char* pszText, const std::vector<std::string>& vecName) {
    if (!pszText || std::strcmp(pszText, szText) == 0)
        return;
    std::size_t nLen = strnlen(pszText, TEXT_SIZE);
    if (nLen >= TEXT_SIZE || vecName.size() != nLen)
        return;
    if (m_pEffect)
        m_pEffect->Clear();
    VornStrCopy(szText, pszText, sizeof szText);
    m_vecHandle.clear();
    if (!m_pEffect)
        return;
    for (const std::string& name : vecName)
        m_vecHandle.push_back(m_pEffect->Add(name.c_str(), 1));
}

void CImgString::Show() {
    if (!m_pEffect || !m_pMap)
        return;
    m_pEffect->ResetTransform();
    int nLen = static_cast<int>(strnlen(szText, TEXT_SIZE));
    for (int i = 0; i < nLen; ++i) {
        m_pEffect->SetScale(fScaleX, 1.0f, fScaleZ, i);
        m_pEffect->SetRotate(nAngleA * kRadiansPerDegree, nAngleC * kRadiansPerDegree,
                             nAngleB * kRadiansPerDegree, i);
        // The text is a public field and can be longer than the handle list, so the index is
        // checked; a part without a handle gets no colour.
        if (i < static_cast<int>(m_vecHandle.size()))
            m_pEffect->SetColor(dwColor, m_vecHandle[i]);
        // The step shrinks with the pictures: with an advance of 58 and a scale of 0.5, part 2
        // stands at 2 * 58 * 0.5 = 58.
        m_pEffect->SetTranslate(static_cast<float>(i * nAdvance) * fScaleX, 0.0f, 0.0f, i);
    }
    m_pEffect->Setup(0);
    m_pEffect->SetTranslate(0.0f, kRowLift, 0.0f, -1);
    m_pEffect->Process();
    int ex = 0, ey = 0;
    m_pMap->ScreenToEffectPos(x, y, &ex, &ey);
    m_pEffect->Show(ex, ey, -1);
}

CZoomInImgString::CZoomInImgString() : m_strFamily("CountB") {}

CZoomInImgString::~CZoomInImgString() {
    delete m_pImgString;
    m_pImgString = nullptr;
}

void CZoomInImgString::Start(IGamemap* pMap, const char* pszText) {
    if (!pszText)
        return;
    std::vector<std::string> vecName;
    // Other characters give no name, so "1a2" yields two names for three characters and SetText
    // refuses it.
    for (const char* p = pszText; *p; ++p)
        if (*p >= '0' && *p <= '9')
            vecName.push_back(std::string(m_strFamily) + *p);
    if (!m_pImgString)
        m_pImgString = new (std::nothrow) CImgString(pMap);
    IF_NOT(m_pImgString) return;
    m_pImgString->SetText(pszText, vecName);
    m_pImgString->nAdvance = kZoomAdvance;
    m_pImgString->dwColor = 0xffffffff;
    m_bActive = 1;
    m_dwStartTime = timeGetTime();
}
