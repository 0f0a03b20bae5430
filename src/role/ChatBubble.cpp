/*
 * Draws a role's chat lines as a stack of framed bubbles above an anchor point, the newest lowest.
 * AddText measures a line, appends it and sets the older ones sliding. Show, called for each
 * drawing, first drops expired and off-screen lines and then has ShowLine move and draw the rest.
 * Index 0 is the oldest line, and both the expiry and the offsets rely on that order.
 */
#include "role/ChatBubble.h"

#include "dataset/GameDataSet.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr int kPiece = 20;                 // source size of each of the nine pieces
constexpr int kStackLift = 100;            // the stack stands this far above the anchor
constexpr float kSlidePixelsPerMs = 0.1f;  // 100 pixels a second
constexpr DWORD kFramePictureLife = 30000; // how long the picture set may stay loaded

// Whole pixels since the start: 250 ms give 25. The unsigned subtraction stays right when the tick
// counter wraps.
int SlideDistance(DWORD dwNow, DWORD dwStart) {
    return static_cast<int>(static_cast<float>(dwNow - dwStart) * kSlidePixelsPerMs);
}

} // namespace

CBubbleFrame::CBubbleFrame(const char* pszPicture) {
    SetPicture(pszPicture);
}

void CBubbleFrame::SetPicture(const char* pszPicture) {
    if (pszPicture)
        m_strPicture = pszPicture;
}

void CBubbleFrame::GetMinSize(CMySize& size) const {
    size = CMySize{CHATBUBBLE_FRAME_MIN, CHATBUBBLE_FRAME_MIN};
}

// Raises w and h to the minimum in the caller's variables, but only once the picture set is found.
void CBubbleFrame::Draw(int x, int y, int& w, int& h) {
    if (m_strPicture.empty())
        return;
    CAni* pAni = GameDataSetQuery()->GetDataAni(CHATBUBBLE_FRAME_FILE, m_strPicture.c_str(), 1,
                                                kFramePictureLife);
    if (!pAni)
        return;
    if (w < CHATBUBBLE_FRAME_MIN)
        w = CHATBUBBLE_FRAME_MIN;
    if (h < CHATBUBBLE_FRAME_MIN)
        h = CHATBUBBLE_FRAME_MIN;
    if (pAni->GetFrameAmount() < 9)
        return;
    ShowNinePatch(pAni, x, y, w, h, kPiece, kPiece);
}

// Corners keep the size cw by ch while edges and middle stretch: with x 0, w 100 and cw 20 the
// columns start at 0, 20 and 80 and are 20, 60 and 20 wide. w and h must be at least twice cw and
// ch, or the middle size turns negative.
void ShowNinePatch(CAni* pAni, int x, int y, int w, int h, int cw, int ch) {
    if (!pAni)
        return;
    const int xs[3] = {x, x + cw, x + w - cw};
    const int ys[3] = {y, y + ch, y + h - ch};
    const int ws[3] = {cw, w - 2 * cw, cw};
    const int hs[3] = {ch, h - 2 * ch, ch};
    const CMyRect src{0, 0, kPiece, kPiece};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (CMyPicture* p = pAni->GetFrame(row * 3 + col))
                p->ShowEx(xs[col], ys[row], &src, ws[col], hs[row]);
}

CChatBubble::CChatBubble() : m_strFrame("Chat_Hubble-Bubble20") {}

CChatBubble::~CChatBubble() {
    Clear();
}

void CChatBubble::Clear() {
    m_vecLine.clear();
}

void CChatBubble::SetText(const char* pszText) {
    if (!pszText)
        return;
    Clear();
    AddText(pszText);
}

void CChatBubble::AddText(const char* pszText) {
    if (!pszText)
        return;
    std::unique_ptr<SBubbleLine> pLine(new (std::nothrow) SBubbleLine);
    if (!pLine)
        return;
    // Makes room before the new line is added, so the stack never exceeds the limit.
    while (static_cast<int>(m_vecLine.size()) >= CHATBUBBLE_MAX_LINES)
        m_vecLine.erase(m_vecLine.begin());
    pLine->strText = pszText;
    pLine->dwAddTime = GetTickCount();
    BuildTextPieces(pLine->vecPiece, pszText, CHATBUBBLE_TEXT_COLOUR);
    CMySize size{};
    // Supplies the size that the stack offsets and the frame need before the line is first drawn.
    ShowTextPieces(0, 0, pLine->vecPiece, 0, CHATBUBBLE_TEXT_WIDTH, size);
    pLine->nWidth = size.cx;
    pLine->nHeight = size.cy;
    // Runs before the new line joins, so only older lines slide. One already sliding keeps its
    // start time and simply gets a higher target.
    for (auto& p : m_vecLine)
        if (p)
            p->bSliding = 1;
    m_vecLine.push_back(std::move(pLine));
}

const SBubbleLine* CChatBubble::GetLine(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLineAmount())
        return nullptr;
    return m_vecLine[static_cast<std::size_t>(nIndex)].get();
}

int CChatBubble::GetLineOffset(int nIndex) const {
    int nOffset = 0;
    for (int i = GetLineAmount() - 1; i >= nIndex && i >= 0; --i) {
        const SBubbleLine* p = m_vecLine[static_cast<std::size_t>(i)].get();
        if (p)
            nOffset += std::max(CHATBUBBLE_FRAME_MIN, p->nHeight + 10);
    }
    return nOffset;
}

void CChatBubble::Show(int nX, int nY, int nMode) {
    const DWORD dwNow = GetTickCount();
    // Expiry, oldest first, up to the first line still young.
    while (!m_vecLine.empty()) {
        const SBubbleLine* p = m_vecLine.front().get();
        if (p && dwNow - p->dwAddTime < CHATBUBBLE_LINE_LIFE_MS)
            break;
        // Removing the oldest line moves no other, as offsets are summed from the newest end.
        m_vecLine.erase(m_vecLine.begin());
    }
    // Lines that have left the top of the screen.
    for (std::size_t i = m_vecLine.size(); i-- > 0;) {
        const SBubbleLine* p = m_vecLine[i].get();
        if (!p) {
            // Walking from the back keeps the indexes still to be visited valid after an erase.
            m_vecLine.erase(m_vecLine.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        int nTop = nY - p->nOffset;
        // A start of 0 means the slide has not begun, so there is no distance to take off yet.
        if (p->bSliding && p->dwSlideStart != 0)
            nTop -= SlideDistance(dwNow, p->dwSlideStart);
        if (nTop + p->nHeight < 0)
            m_vecLine.erase(m_vecLine.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (int i = 0; i < GetLineAmount(); ++i)
        ShowLine(nX, nY, nMode, i);
}

void CChatBubble::ShowLine(int nX, int nY, int /*nMode*/, int nIndex) {
    if (nIndex < 0 || nIndex >= GetLineAmount())
        return;
    SBubbleLine* p = m_vecLine[static_cast<std::size_t>(nIndex)].get();
    if (!p || p->strText.GetLength() == 0)
        return;
    const int nTarget = nY - GetLineOffset(nIndex);
    const int nLeft = nX - p->nWidth / 2;
    int nTop = nTarget;
    if (!p->bSliding) {
        // A resting line stores its height above the anchor; the next slide starts from there.
        p->nOffset = std::abs(nY - nTarget);
    } else {
        nTop = nY - p->nOffset;
        const DWORD dwNow = GetTickCount();
        if (p->dwSlideStart == 0) {
            // The clock starts at the first drawing after the line was marked, which still shows
            // it at its old place.
            p->dwSlideStart = dwNow;
        } else {
            nTop -= SlideDistance(dwNow, p->dwSlideStart);
            // Stops the slide at the target: from offset 50 to 90 it takes 400 ms.
            if (nTop <= nTarget) {
                nTop = nTarget;
                p->nOffset = std::abs(nY - nTarget);
                p->bSliding = 0;
                p->dwSlideStart = 0;
            }
        }
    }
    // Applied after the slide is worked out, so the stored offsets stay free of the lift.
    nTop -= kStackLift;
    DrawFrame(nLeft - 5, nTop - 5, p->nWidth + 10, p->nHeight + 10, CHATBUBBLE_LINE_PICTURE);
    // DrawFrame enlarges a low frame downwards only, so the text moves down by half the difference
    // to stay centred.
    if (p->nHeight + 10 < CHATBUBBLE_FRAME_MIN)
        nTop += (CHATBUBBLE_FRAME_MIN - p->nHeight - 10) / 2;
    CMySize size{p->nWidth, p->nHeight};
    ShowTextPieces(nLeft, nTop - 2, p->vecPiece, 1, CHATBUBBLE_TEXT_WIDTH, size);
    // The size from this drawing feeds the next one's offsets and frame.
    p->nWidth = size.cx;
    p->nHeight = size.cy;
}

void CChatBubble::DrawFrame(int x, int y, int w, int h, const char* pszPicture) {
    if (!pszPicture)
        return;
    if (w < CHATBUBBLE_FRAME_MIN) {
        // Widens to both sides: a frame 10 pixels too narrow starts 5 further left.
        x -= (CHATBUBBLE_FRAME_MIN - w) / 2;
        w = CHATBUBBLE_FRAME_MIN;
    }
    CBubbleFrame frame(pszPicture);
    frame.Draw(x, y, w, h);
}
