/*
 * Lays out and draws the page an NPC says, and sends the player's answer back through g_objHero.
 * Being shown triggers BuildPage, which reads the hero's dialog lines in order, fills the answer
 * and button lists, and moves the box and its controls; Show then only draws that result.
 * Positions are kept relative to the box, so the mouse handlers and Show convert with the window's
 * rectangle. m_nLayoutY is the running height shared by the layout steps. BuildPage does not set
 * it back, so the reset done on hiding has to come between two pages. Answers, entered text,
 * option buttons and the close button all end in Answer, which sends first and then hides the box.
 */
#include "ui/quest/DlgNpcTalk.h"

#include "dataset/GameDataSet.h"
#include "feature/TaskDialogList.h"
#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvFaces.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "text/CodePage.h"
#include "ui/base/UiBaseShared.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string.h> // explicit_bzero

namespace {

// The kinds of dialog line that BuildPage tells apart. Any other value, 5 for instance, falls into
// its default case and adds nothing to the page.
enum : int {
    NPCLINE_TEXT = 0,
    NPCLINE_ANSWER = 1,
    NPCLINE_INPUT = 2,
    NPCLINE_FACE = 3,
    NPCLINE_CLOSE = 4,
    NPCLINE_BUTTON = 6,
};

// The Win32 values of SW_SHOW and SW_HIDE, passed to ShowWindow and ShowDialog alike.
constexpr int kNpcTalkShow = 5;
constexpr int kNpcTalkHide = 0;
constexpr const char* kNpcTalkBg = "NPCDialogBox_BG";
constexpr const char* kNpcTalkArrow = "NPCDialogBox_ArrowBtn";
constexpr const char* kNpcTalkAnswerPicture = "Depot_TaskAnswerBtn";
constexpr std::uint32_t kNpcTalkFontText = 50000;
constexpr int kNpcTalkFontSize = 12;
constexpr DWORD kNpcTalkTextColour = 0xffac4a38;
constexpr DWORD kNpcTalkShadow = 0xff000000;
constexpr DWORD kNpcTalkLineNormal = 0xff9d4e41;
constexpr DWORD kNpcTalkLineHover = 0xfffe309c;
constexpr DWORD kNpcTalkLinePressed = 0xff9d1dff;
// Where the answers start, and the text area's left beside the face.
constexpr int kNpcTalkAnswerTop = 140;
constexpr int kNpcTalkTextLeft = 45;
constexpr int kNpcTalkAnswerIndent = 30;
// Right edge of an answer in the right column, counted from the text area's left: 30 * 12 + 36 =
// 396.
constexpr int kNpcTalkEvenRight = 30 * 12 + 36;
constexpr int kNpcTalkInputOddX = 40;
constexpr int kNpcTalkInputEvenX = 282;
constexpr int kNpcTalkAnswerOddX = 220;
constexpr int kNpcTalkAnswerSize = 20;
// The option buttons' top lies this far above the box's bottom edge, so they follow the bottom
// when a page has more rows.
constexpr int kNpcTalkButtonLift = 39;
constexpr int kNpcTalkButtonGap = 25;
constexpr int kNpcTalkCloseMargin = 10;
// The face's size when the picture information is missing, and the shift a
// hidden box keeps until its next page.
constexpr int kNpcTalkFaceWidth = 128;
constexpr int kNpcTalkFaceHeight = 256;
// ResetPage sets this shift. A page with no lines returns from BuildPage before the shift is
// computed anew, so it still has this value then.
constexpr int kNpcTalkHiddenShift = 128;
// The role data's face pictures.
constexpr std::uint32_t kNpcTalkFaceKind = 1;

// Gives null when the data set or the section is missing. Callers have to test for it and draw a
// substitute or leave the picture out.
CAni* NpcTalkAni(const char* pszSection) {
    IGameDataSet* pData = GameDataSetQuery();
    return pData != nullptr ? pData->GetDataAni(kControlAni, pszSection, 1) : nullptr;
}

// The negative check has to come before the cast: -1, the value for no face, would otherwise
// become a huge unsigned key.
const CRoleRecord* FacePicture(int nFaceId) {
    IRoleData* pData = RoleDataQuery();
    return pData != nullptr && nFaceId >= 0
               ? pData->NeedPair(ROLETABLE_PORTRAIT, static_cast<std::uint32_t>(nFaceId),
                                 kNpcTalkFaceKind, "portrait", "CDlgNpcTalk")
               : nullptr;
}

// A prompt of at most `size` - 1 bytes, cut on a character boundary.
void CopyCut(char* out, std::size_t size, const char* pszText) {
    // The size must be at least 1, as size - 1 would wrap at 0. With a 32-byte buffer, 30 single
    // bytes followed by a double-byte character stop at 30, because 30 + 2 is more than 31. A lead
    // byte that ends the text has no partner and counts as one byte.
    std::size_t n = 0;
    const std::size_t len = std::strlen(pszText);
    while (n < len) {
        const std::size_t step = ::IsDBCSLeadByte(pszText[n]) && n + 1 < len ? 2 : 1;
        if (n + step > size - 1)
            break;
        n += step;
    }
    std::memcpy(out, pszText, n);
    out[n] = '\0';
}

} // namespace

// Works in two cuts: the copy is bounded to ANSWER_COPY - 1 bytes, then the shown width is taken
// from it. A null text gives an empty answer.
std::string CDlgNpcTalk::CutAnswer(const char* pszText) {
    char szCopy[ANSWER_COPY];
    CopyCut(szCopy, sizeof szCopy, pszText != nullptr ? pszText : "");
    std::size_t n = 0;
    const std::size_t len = std::strlen(szCopy);
    // The width is tested before each character, not after it, so 29 single bytes followed by a
    // double-byte character give 31 bytes.
    while (n < len && n < static_cast<std::size_t>(ANSWER_WIDTH))
        n += ::IsDBCSLeadByte(szCopy[n]) && n + 1 < len ? 2 : 1;
    return std::string(szCopy, n);
}

void CDlgNpcTalk::DoDataExchange() {
    DDX_Control(NPCTALK_IDC_TEXT, m_staText);
    DDX_Control(NPCTALK_IDC_INPUT, m_edtInput);
    DDX_Control(NPCTALK_IDC_ANSWER, m_btnAnswer);
    DDX_Control(NPCTALK_IDC_OPTION1, m_btnOption1);
    DDX_Control(NPCTALK_IDC_OPTION2, m_btnOption2);
    DDX_Control(NPCTALK_IDC_CLOSE, m_btnClose);
}

void CDlgNpcTalk::MessageMap() {
    PushMsgMap(WM_COMMAND, NPCTALK_IDC_ANSWER, [this] { OnAnswerInput(); });
    PushMsgMap(WM_COMMAND, NPCTALK_IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, NPCTALK_IDC_OPTION1, [this] { OnOption(0); });
    PushMsgMap(WM_COMMAND, NPCTALK_IDC_OPTION2, [this] { OnOption(1); });
}

// Runs once before any page. It sets what stays the same for all pages, and leaves the entry and
// option controls hidden until a line asks for them.
int CDlgNpcTalk::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staText, m_edtInput, m_btnAnswer, m_btnOption1, m_btnOption2, m_btnClose);
    RECT rc{};
    m_staText.GetWindowRect(rc);
    // A character cell is 6 pixels wide, and a double-byte character takes two cells, so the count
    // is made even: a width of 333 gives 55 and then 54. BuildPage multiplies it by 6 again for
    // the wrap width.
    m_nCharsPerLine = (rc.right - rc.left) / 6;
    if (m_nCharsPerLine % 2 != 0)
        --m_nCharsPerLine;
    m_nAnswerWidth = ANSWER_WIDTH;
    m_edtInput.SetFontName(uibase::Str(kNpcTalkFontText));
    m_edtInput.SetFontColor(0xffffff);
    // Enter in the edit takes the same path as a click on the confirm button.
    m_edtInput.SetOnEnter([this] { OnAnswerInput(); });
    m_btnAnswer.SetBackGroundAni(kNpcTalkAnswerPicture);
    m_btnAnswer.SetWindowTextA("A");
    m_btnClose.SetWindowTextA("C");
    m_nLayoutY = 30;
    for (CYvCtrl* pCtrl :
         {static_cast<CYvCtrl*>(&m_edtInput), static_cast<CYvCtrl*>(&m_btnAnswer),
          static_cast<CYvCtrl*>(&m_btnOption1), static_cast<CYvCtrl*>(&m_btnOption2)}) {
        pCtrl->EnableWindow(false);
        pCtrl->ShowWindow(kNpcTalkHide);
    }
    return 1;
}

// Turns the control's screen rectangle into one relative to the box; PlaceCtrl does the reverse.
RECT CDlgNpcTalk::CtrlRect(const CYvCtrl& ctrl) const {
    RECT rc{};
    RECT rcDlg{};
    ctrl.GetWindowRect(rc);
    GetWindowRect(rcDlg);
    return RECT{rc.left - rcDlg.left, rc.top - rcDlg.top, rc.right - rcDlg.left,
                rc.bottom - rcDlg.top};
}

// Adds the box's position at the time of the call, so the box itself must be moved before its
// controls are placed.
void CDlgNpcTalk::PlaceCtrl(CYvCtrl& ctrl, int x, int y, int w, int h) {
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    ctrl.MoveWindow(rcDlg.left + x, rcDlg.top + y, w, h);
}

// nFrames is written in either case, as 0 when the background is missing. The frame number may be
// clamped to nFrames - 1 only when this returns true.
bool CDlgNpcTalk::HasBackground(int& nFrames) const {
    CAni* pAni = NpcTalkAni(kNpcTalkBg);
    nFrames = pAni != nullptr ? pAni->GetFrameAmount() : 0;
    return pAni != nullptr && nFrames > 0;
}

void CDlgNpcTalk::OnShown() {
    BuildPage();
    BringWindowToTop();
}

void CDlgNpcTalk::OnHidden() {
    ResetPage();
}

// Puts the counters and the height back for the next page. BuildPage only ever raises m_nLayoutY,
// so without this reset the next page's rows would start below the last one's. The NPC's text and
// the layout are left to BuildPage to clear.
void CDlgNpcTalk::ResetPage() {
    m_idClose = 0;
    m_nAnswerCount = m_nInputCount = m_nButtonCount = m_nLine = m_nAnswersInputs = 0;
    m_nInputLine = 0;
    m_nLayoutY = CtrlRect(m_staText).top;
    m_vecAnswers.clear();
    m_vecButtons.clear();
    // What a secret entry held goes with the page.
    m_edtInput.WipeText();
    m_nFaceShift = kNpcTalkHiddenShift;
    m_bHover = false;
    m_bPressed = false;
}

void CDlgNpcTalk::BuildPage() {
    // 1. Nothing of the last page stays.
    m_nFaceId = -1;
    m_bFaceShown = false;
    m_strNpcText.clear();
    m_layout.Clear();
    for (CYvCtrl* pCtrl :
         {static_cast<CYvCtrl*>(&m_edtInput), static_cast<CYvCtrl*>(&m_btnAnswer),
          static_cast<CYvCtrl*>(&m_btnOption1), static_cast<CYvCtrl*>(&m_btnOption2)}) {
        pCtrl->EnableWindow(false);
        pCtrl->ShowWindow(kNpcTalkHide);
    }
    m_vecAnswers.clear();
    m_vecButtons.clear();
    m_idClose = 0;
    m_nAnswerCount = m_nInputCount = m_nButtonCount = m_nLine = 0;
    m_bHover = false;
    // 2. An empty list leaves an empty box where it stood.
    const int nAmount = g_objHero.GetTaskDialogOptionAmount();
    if (nAmount <= 0)
        return;
    // 3. The rows of answers and entries choose the background's frame.
    int n = 0;
    // Counted before the layout, because the last answer or entry closes its row differently and
    // has to be recognised when its turn comes.
    for (int i = 0; i < nAmount; ++i)
        if (const STaskDialogLine* p = g_objHero.GetTaskDialogOption(i))
            if (p->nKind == NPCLINE_ANSWER || p->nKind == NPCLINE_INPUT)
                ++n;
    m_nAnswersInputs = n;
    int nFrames = 0;
    const bool bBg = HasBackground(nFrames);
    // Two answers share a row, and the frame counts the rows beyond the first: 1 or 2 answers give
    // 0, 3 or 4 give 1, 5 give 2. The same number sets the box's height further down.
    m_nFrame = (n + 1) / 2 - 1;
    if (bBg)
        m_nFrame = (n + 1) / 2 == 0 ? 0 : std::clamp(m_nFrame, 0, nFrames - 1);
    // 4. The last face of the page.
    m_nFaceShift = 0;
    m_nFaceHeight = 0;
    // Searched from the end, so the last face line wins and the loop stops there. If its picture
    // is unknown the id is kept, but the shift stays 0 and no room is made for a face.
    for (int i = nAmount - 1; i >= 0; --i) {
        const STaskDialogLine* p = g_objHero.GetTaskDialogOption(i);
        if (p == nullptr || p->nKind != NPCLINE_FACE)
            continue;
        m_nFaceId = p->usLineId;
        m_nFaceOffsetX = p->nValueA;
        m_nFaceOffsetY = p->nValueB;
        if (FacePicture(m_nFaceId) != nullptr) {
            int w = kNpcTalkFaceWidth;
            int h = kNpcTalkFaceHeight;
            char szFace[32];
            std::snprintf(szFace, sizeof szFace, "Face%d", m_nFaceId);
            CMySize size{};
            if (CAni* pAni = NpcTalkAni(szFace); pAni != nullptr && pAni->GetSize(0, size)) {
                w = size.cx;
                h = size.cy;
            }
            m_bFaceShown = true;
            // The part of the face that stands left of the background. A width of 128 with an
            // offset of 8 gives 120, and text, answers and background all move right by that much.
            m_nFaceShift = w - m_nFaceOffsetX;
            m_nFaceHeight = h;
        }
        break;
    }
    // 5. The text stands right of the face.
    const RECT rcText = CtrlRect(m_staText);
    const int nTextLeft = m_nFaceShift + kNpcTalkTextLeft;
    const int nTextTop = rcText.top;
    const int nTextW = rcText.right - rcText.left;
    const int nTextH = rcText.bottom - rcText.top;
    // 6. The lines in order.
    int nAnswersInputsSeen = 0;
    bool bInputJustBefore = false;
    for (int i = 0; i < nAmount; ++i) {
        const STaskDialogLine* p = g_objHero.GetTaskDialogOption(i);
        if (p == nullptr)
            continue;
        switch (p->nKind) {
        case NPCLINE_TEXT:
            // Text lines are joined into one string, and the layout is set again from the whole
            // string each time, so the last text line leaves the complete text laid out.
            m_strNpcText += p->szText;
            m_layout.SetText(m_strNpcText, m_nCharsPerLine * 6, kNpcTalkTextColour,
                             kNpcTalkFontSize);
            break;
        case NPCLINE_ANSWER: {
            // Only the first row of the page is pushed down to the answers' top. Entry and button
            // lines make the same test, so whichever comes first sets the start.
            if (m_nLine == 0)
                m_nLayoutY = std::max(m_nLayoutY, kNpcTalkAnswerTop);
            // The line number's parity picks the column, odd for left and even for right. Entries
            // and buttons count too, so they shift the column of the answers after them.
            ++m_nLine;
            ++nAnswersInputsSeen;
            LayOutAnswer(p->szText, p->ucValue, nAnswersInputsSeen == n, bInputJustBefore);
            ++m_nAnswerCount;
            bInputJustBefore = false;
            break;
        }
        case NPCLINE_INPUT:
            if (m_nLine == 0)
                m_nLayoutY = std::max(m_nLayoutY, kNpcTalkAnswerTop);
            ++m_nLine;
            ++nAnswersInputsSeen;
            m_nInputLine = m_nLine;
            m_edtInput.EnableWindow(true);
            m_btnAnswer.EnableWindow(true);
            m_edtInput.ShowWindow(kNpcTalkShow);
            m_btnAnswer.ShowWindow(kNpcTalkShow);
            CopyCut(m_szInputPrompt, sizeof m_szInputPrompt, p->szText);
            m_idInput = p->ucValue;
            // The same field of the line means different things by kind: the face's id on a face
            // line, the edit's format on an entry line.
            m_nInputFormat = p->usLineId;
            LayOutInput(nAnswersInputsSeen == n);
            ++m_nInputCount;
            m_edtInput.SetFocus();
            // An entry needs one row more than an answer, for the prompt above its edit. One
            // answer and one entry start at frame 0 and end at 1, if the background has that
            // frame.
            ++m_nFrame;
            if (bBg)
                m_nFrame = std::clamp(m_nFrame, 0, nFrames - 1);
            bInputJustBefore = true;
            break;
        case NPCLINE_CLOSE:
            // If a page has several close lines the last one counts; with none, the id stays 0.
            m_idClose = p->ucValue;
            break;
        case NPCLINE_BUTTON:
            if (m_nLine == 0)
                m_nLayoutY = std::max(m_nLayoutY, kNpcTalkAnswerTop);
            ++m_nLine;
            m_vecButtons.push_back(p->ucValue);
            ++m_nButtonCount;
            if (m_nButtonCount == 1) {
                m_btnOption1.EnableWindow(true);
                m_btnOption1.ShowWindow(kNpcTalkShow);
            } else if (m_nButtonCount == 2) {
                m_btnOption2.EnableWindow(true);
                m_btnOption2.ShowWindow(kNpcTalkShow);
            }
            break;
        default:
            break;
        }
    }
    // 7.
    m_nLayoutY += m_vecButtons.empty() ? 10 : 30;
    // 8. A page with more rows grows upwards from a fixed bottom.
    const int nWidth = BOX_WIDTH + m_nFaceShift;
    // Despite its name, BOX_BOTTOM_Y is the top of a box at frame 0. Frame 1 gives a height of 200
    // and a top of 280, frame 0 a height of 180 and a top of 300, and both end at 480.
    const int nHeight = BOX_HEIGHT + ROW_HEIGHT * m_nFrame;
    // The box grows left by the face's shift, so the background stays centred: on a screen 1024
    // wide with a shift of 120 the box starts at 257 - 120 = 137, and the background at 257.
    MoveWindow((CMyBitmap::GetScreenWidth() - BOX_WIDTH) / 2 - m_nFaceShift,
               BOX_BOTTOM_Y - ROW_HEIGHT * m_nFrame, nWidth, nHeight);
    PlaceCtrl(m_staText, nTextLeft, nTextTop, nTextW, nTextH);
    // LayOutInput could only note these points, since the box had not been moved yet when it ran.
    if (m_nInputCount > 0) {
        const RECT rcEdit = CtrlRect(m_edtInput);
        PlaceCtrl(m_edtInput, m_ptInput.x, m_ptInput.y, rcEdit.right - rcEdit.left,
                  rcEdit.bottom - rcEdit.top);
        PlaceCtrl(m_btnAnswer, m_ptAnswer.x, m_ptAnswer.y, kNpcTalkAnswerSize, kNpcTalkAnswerSize);
    }
    // 9. The option buttons on the bottom edge, the close button top right.
    const RECT rcOpt = CtrlRect(m_btnOption1);
    const int bw = rcOpt.right - rcOpt.left;
    const int bh = rcOpt.bottom - rcOpt.top;
    const int nButtonY = nHeight - kNpcTalkButtonLift;
    if (m_vecButtons.size() == 1) {
        PlaceCtrl(m_btnOption1, (nWidth - bw) / 2, nButtonY, bw, bh);
    } else if (m_vecButtons.size() >= 2) {
        // Two buttons keep 25 pixels on each side of the middle: with a box of 510 and buttons of
        // 80 they start at 150 and 280.
        PlaceCtrl(m_btnOption1, nWidth / 2 - kNpcTalkButtonGap - bw, nButtonY, bw, bh);
        const RECT rcOpt2 = CtrlRect(m_btnOption2);
        PlaceCtrl(m_btnOption2, nWidth / 2 + kNpcTalkButtonGap, nButtonY,
                  rcOpt2.right - rcOpt2.left, rcOpt2.bottom - rcOpt2.top);
    }
    const RECT rcClose = CtrlRect(m_btnClose);
    const int cw = rcClose.right - rcClose.left;
    PlaceCtrl(m_btnClose, nWidth - kNpcTalkCloseMargin - cw, 0, cw, rcClose.bottom - rcClose.top);
}

// Places one answer and moves the height on only when its row is complete. Three answers starting
// at 140: the first leaves the height alone, the second shares its row and moves it to 160, the
// third stands at 160 and, being the last, moves it to 180.
void CDlgNpcTalk::LayOutAnswer(const char* pszText, int idOption, bool bLast, bool bAfterInput) {
    const int L = m_nFaceShift + kNpcTalkTextLeft;
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    SAnswerLine line{CutAnswer(pszText), RECT{}, 1, idOption};
    if (m_nLine % 2 != 0) {
        line.rc = RECT{L + kNpcTalkAnswerIndent, m_nLayoutY,
                       L + kNpcTalkAnswerIndent + m_nAnswerWidth * 6, m_nLayoutY + ROW_HEIGHT};
        if (bLast)
            m_nLayoutY += ROW_HEIGHT;
    } else {
        line.rc = RECT{L + kNpcTalkAnswerIndent + 31 * font.cx, m_nLayoutY, L + kNpcTalkEvenRight,
                       m_nLayoutY + ROW_HEIGHT};
        // An entry in the left column has not moved the height yet and is two rows high, so the
        // last answer beside it closes both rows.
        m_nLayoutY += bLast && bAfterInput ? 2 * ROW_HEIGHT : ROW_HEIGHT;
    }
    m_vecAnswers.push_back(std::move(line));
}

// The edit stands one row below the current height, because Show writes the prompt in the row
// above it. m_nLine must already count this entry, as its parity picks the column.
void CDlgNpcTalk::LayOutInput(bool bLast) {
    const bool bOdd = m_nLine % 2 != 0;
    const RECT rcEdit = CtrlRect(m_edtInput);
    m_ptInput = POINT{m_nFaceShift + (bOdd ? kNpcTalkInputOddX : kNpcTalkInputEvenX),
                      m_nLayoutY + ROW_HEIGHT};
    m_ptAnswer =
        POINT{bOdd ? m_nFaceShift + kNpcTalkAnswerOddX : m_ptInput.x + (rcEdit.right - rcEdit.left),
              m_ptInput.y};
    // The format's low byte is the length of a secret entry; a plain one
    // takes the whole format.
    const int nFormat = m_nInputFormat;
    // For example 0x0108 gives a secret entry of at most 8 characters, and 20 a plain one of at
    // most 20. The password character must be cleared for a plain entry, since the edit is reused
    // from page to page.
    if ((nFormat & 0xff00) != 0) {
        m_edtInput.SetLimitText(nFormat & 0xff);
        m_edtInput.SetPasswordChar('*');
    } else {
        m_edtInput.SetLimitText(nFormat);
        m_edtInput.SetPasswordChar(0);
    }
    if (!bOdd || bLast)
        m_nLayoutY += 2 * ROW_HEIGHT;
}

// Draws what BuildPage stored and changes none of it. Returns 0 while the box is hidden, otherwise
// 1.
int CDlgNpcTalk::Show() {
    if (!IsWindowVisible())
        return 0;
    RECT rc{};
    GetWindowRect(rc);
    const int X = rc.left;
    const int Y = rc.top;
    const char* pszFont = uibase::Str(kNpcTalkFontText);
    // 1. The text area, then the background (a panel where the picture is
    // missing, so the box still shows).
    m_staText.Show();
    CAni* pBg = NpcTalkAni(kNpcTalkBg);
    CMyPicture* pFrame = pBg != nullptr ? pBg->GetFrame(m_nFrame) : nullptr;
    if (pFrame != nullptr)
        pFrame->Show(X + m_nFaceShift, Y);
    else
        yvgui::ShowPanel(RECT{X + m_nFaceShift, Y, rc.right, rc.bottom});
    // 2. The face, its bottom on the text's last line.
    if (m_nFaceId >= 0) {
        if (const CRoleRecord* pFace = FacePicture(m_nFaceId)) {
            // The face record holds two texts of 64 bytes each: the animation file, then the
            // section in it.
            const std::string file = pFace->Text(0, 64);
            const std::string section = pFace->Text(64, 64);
            const int nBottom = Y + m_nLayoutY + m_nFaceOffsetY;
            IGameDataSet* pData = GameDataSetQuery();
            CAni* pAni =
                pData != nullptr ? pData->GetDataAni(file.c_str(), section.c_str(), 1) : nullptr;
            CMyPicture* pPic = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
            // The face is placed by its bottom, so a taller picture reaches further up: with a
            // height of 170, an offset of 10 and a picture of 200, it starts 20 pixels above the
            // box.
            if (pPic != nullptr)
                pPic->Show(X, nBottom - pPic->GetSize().cy);
            else
                yvgui::ShowPlaceholder(
                    file.c_str(), section, 0,
                    RECT{X, nBottom - m_nFaceHeight, X + m_nFaceShift + m_nFaceOffsetX, nBottom});
        }
    }
    // 3. The NPC's words.
    RECT rcText{};
    m_staText.GetWindowRect(rcText);
    m_layout.Show(rcText.left, rcText.top, pszFont);
    // 4. The answers, by the mouse's state over them.
    CAni* pArrow = NpcTalkAni(kNpcTalkArrow);
    for (std::size_t i = 0; i < m_vecAnswers.size(); ++i) {
        const SAnswerLine& line = m_vecAnswers[i];
        const bool bOver = m_bHover && static_cast<std::size_t>(m_nHoverLine) == i;
        // Arrow frame 1 is for a pressed line, 3 for one under the mouse and 0 for the rest.
        // Without the picture the text starts at the line's left edge.
        const int nArrow = bOver ? (m_bPressed ? 1 : 3) : 0;
        const DWORD dwColour =
            bOver ? (m_bPressed ? kNpcTalkLinePressed : kNpcTalkLineHover) : kNpcTalkLineNormal;
        int x = X + line.rc.left;
        const int y = Y + line.rc.top;
        if (CMyPicture* pPic = pArrow != nullptr ? pArrow->GetFrame(nArrow) : nullptr) {
            pPic->Show(x, y);
            x += pPic->GetSize().cx;
        }
        CMyBitmap::ShowString(x, y, dwColour, line.strText.c_str(), pszFont, kNpcTalkFontSize, 0,
                              RENDER_TEXT_SIMPLE, kNpcTalkShadow);
    }
    // 5. The entry line with its prompt.
    if (m_nInputCount > 0) {
        RECT rcEdit{};
        m_edtInput.GetWindowRect(rcEdit);
        CMyBitmap::ShowString(rcEdit.left, rcEdit.top - ROW_HEIGHT, 0, m_szInputPrompt, pszFont,
                              kNpcTalkFontSize);
        m_edtInput.Show();
        m_btnAnswer.Show();
    }
    // 6.
    if (!m_vecButtons.empty())
        m_btnOption1.Show();
    if (m_vecButtons.size() >= 2)
        m_btnOption2.Show();
    m_btnClose.Show();
    return 1;
}

// While a line is hovered only that line is tested. Moving straight onto another line therefore
// first ends the hover, and the next mouse move finds the new line.
void CDlgNpcTalk::OnMouseMove(unsigned nFlags, POINT pt) {
    CMyYvDialog::OnMouseMove(nFlags, pt);
    RECT rc{};
    GetWindowRect(rc);
    const POINT at{pt.x - rc.left, pt.y - rc.top};
    auto inside = [&at](const RECT& r) {
        return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom;
    };
    if (!m_bHover) {
        for (std::size_t i = 0; i < m_vecAnswers.size(); ++i)
            if (inside(m_vecAnswers[i].rc)) {
                m_bHover = true;
                m_nHoverLine = static_cast<int>(i);
                break;
            }
    } else if (m_nHoverLine < 0 || static_cast<std::size_t>(m_nHoverLine) >= m_vecAnswers.size() ||
               !inside(m_vecAnswers[static_cast<std::size_t>(m_nHoverLine)].rc)) {
        m_bHover = false;
    }
}

void CDlgNpcTalk::OnLButtonDown(unsigned nFlags, POINT pt) {
    CMyYvDialog::OnLButtonDown(nFlags, pt);
    m_bPressed = true;
}

// The answer goes out on the release, for the line hovered at that moment; m_bPressed only changes
// how that line is drawn.
void CDlgNpcTalk::OnLButtonUp(unsigned nFlags, POINT pt) {
    CMyYvDialog::OnLButtonUp(nFlags, pt);
    m_bPressed = false;
    if (m_bHover && m_nHoverLine >= 0 &&
        static_cast<std::size_t>(m_nHoverLine) < m_vecAnswers.size())
        Answer(m_vecAnswers[static_cast<std::size_t>(m_nHoverLine)].idOption, nullptr);
}

// The text is null for a picked line or the close button, the typed text for an entry, and an
// empty string for an option button.
void CDlgNpcTalk::Answer(int idOption, const char* pszText) {
    g_objHero.AnswerTaskDialog(idOption, pszText);
    ShowDialog(kNpcTalkHide);
}

void CDlgNpcTalk::OnAnswerInput() {
    // This refers to the edit's own text, which hiding the box wipes, so the text has to be copied
    // before Answer is called. An empty entry sends nothing and leaves the box open.
    const std::string& typed = m_edtInput.GetWindowText();
    if (typed.empty())
        return;
    // The copy that leaves is cut on a character and wiped once sent; the
    // hide wipes the edit.
    char szText[INPUT_SEND_MAX + 1];
    CopyCut(szText, sizeof szText, typed.c_str());
    Answer(m_idInput, szText);
    // Unlike a plain memset on a buffer that is not read again, explicit_bzero is not optimised
    // away.
    explicit_bzero(szText, sizeof szText);
    m_edtInput.WipeText();
}

void CDlgNpcTalk::OnClose() {
    Answer(m_idClose, nullptr);
}

void CDlgNpcTalk::OnOption(int nIndex) {
    // Guards against a click on an option button for which the page has no id.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecButtons.size())
        return;
    Answer(m_vecButtons[static_cast<std::size_t>(nIndex)], "");
}
