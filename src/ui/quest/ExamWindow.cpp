/*
 * Runs a dialog that puts up a question with four answers, a clock and a countdown. CreateOnce
 * builds it: OnInitDialog adds the controls, loads the pictures, cuts the window's shape and
 * starts the timer. Destroy undoes this and resets the state, so it can be built again. The timer
 * drives both the clock tick and the answer's animation. Show paints from the loaded pictures and
 * falls back to panel, buttons, text or frames where one is missing. m_nPicked and m_nFramed hold
 * an answer's position from 1 to 4, or 0 for none.
 */
#include "ui/quest/ExamWindow.h"

#include "dataset/DataPath.h"
#include "gui/YvFaces.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WindowUtils.h"
#include "window/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

// A picture fills its control the way a pattern brush does: tiled from the
// control's corner.
constexpr int kExamMaxTiles = 64;
// The practice frames the right answer in this colour, this far out.
constexpr DWORD kExamFrameColour = 0xFFFF0000;
// The clock's digits where their pictures are missing.
constexpr DWORD kExamRedDigit = 0xFFFF4040;
constexpr DWORD kExamGreenDigit = 0xFF40FF40;
constexpr int kExamFrameMargin = 5;
// Without its picture the picked answer is marked by a frame of its own
// colour, a little inside the right answer's.
constexpr DWORD kExamPickedColour = 0xFFFFFF00;
constexpr int kExamPickedMargin = 2;
// What the answer's animation says where its pictures are missing.
constexpr std::uint32_t kExamTextRight = 250377;
constexpr std::uint32_t kExamTextWrong = 250378;
// The clock texts are "hh:mm:ss": the colons stand at 2 and 5.
constexpr std::size_t kExamClockLength = 8;

} // namespace

CExamWindow::CExamWindow(unsigned nDialogId) : CMyYvDialog(nDialogId) {}

CExamWindow::~CExamWindow() {
    // After Destroy the timer is already gone and the flag is down.
    if (m_bCreated)
        KillTimer(GetSafeHwnd(), TIMER_CLOCK);
}

void CExamWindow::DoDataExchange() {
    DDX_Control(IDC_QUESTION, m_staQuestion);
    // The ids are reckoned from the first one, so the four answers and the four pick buttons must
    // each have consecutive ids in the dialog.
    for (unsigned k = 0; k < 4; ++k) {
        DDX_Control(IDC_ANSWER_A + k, m_staAnswer[k]);
        DDX_Control(IDC_PICK_A + k, m_btnPick[k]);
    }
    DDX_Control(IDC_SUBMIT, m_btnSubmit);
    DDX_Control(IDC_PREVIOUS, m_btnPrevious);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_STOP, m_btnStop);
    DDX_Control(IDC_HAND_IN, m_btnHandIn);
    DDX_Control(IDC_MINIMISE, m_btnMinimise);
    DDX_Control(IDC_ANIMATION, m_btnAnimation);
    DDX_Control(IDC_CLOCK_TEXT, m_staClock);
    DDX_Control(IDC_COUNTDOWN_TEXT, m_staCountdown);
    // One index runs through both cell lists, so they must be equally long: eight cells, one for
    // each character of "hh:mm:ss".
    for (std::size_t i = 0; i < kClockCells.size(); ++i) {
        DDX_Control(kClockCells[i], m_btnClock[i]);
        DDX_Control(kCountdownCells[i], m_btnCountdown[i]);
    }
}

void CExamWindow::MessageMap() {
    // k is captured by value, since the handler runs long after the loop; OnPick gets the position
    // counted from 1.
    for (int k = 0; k < 4; ++k)
        PushMsgMap(WM_COMMAND, IDC_PICK_A + static_cast<unsigned>(k), [this, k] { OnPick(k + 1); });
    PushMsgMap(WM_COMMAND, IDC_SUBMIT, [this] { OnSubmit(); });
    PushMsgMap(WM_COMMAND, IDC_PREVIOUS, [this] { OnPrevious(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNext(); });
    PushMsgMap(WM_COMMAND, IDC_STOP, [this] { OnStop(); });
    PushMsgMap(WM_COMMAND, IDC_HAND_IN, [this] { OnHandIn(); });
    PushMsgMap(WM_COMMAND, IDC_MINIMISE, [this] { OnMinimise(); });
}

int CExamWindow::OnInitDialog() {
    AddShown(m_staQuestion);
    m_staQuestion.SetMutiLine(1);
    for (std::size_t k = 0; k < 4; ++k) {
        AddShown(m_btnPick[k], m_staAnswer[k]);
    }
    for (CMyYvButton* p :
         {&m_btnSubmit, &m_btnPrevious, &m_btnNext, &m_btnStop, &m_btnHandIn, &m_btnMinimise})
        AddCtrl(p, true);
    AddCtrl(&m_btnAnimation, false);
    // The two texts are added hidden: they only hold the strings that PaintClock draws into the
    // cells.
    AddCtrl(&m_staClock, false);
    AddCtrl(&m_staCountdown, false);
    for (std::size_t i = 0; i < kClockCells.size(); ++i) {
        AddCtrl(&m_btnClock[i], true);
        AddCtrl(&m_btnCountdown[i], false);
    }
    // A window made anew starts with every control usable.
    for (CYvCtrl* p : GetCtrls())
        p->EnableWindow(true);
    // A window of the program's frame: a right click leaves it open.
    SetIgnoreRClose(true);
    m_pictures.Load();
    ShapeByBackground();
    SetTimer(GetSafeHwnd(), TIMER_CLOCK, TIMER_CLOCK_MS);
    return 1;
}

void CExamWindow::ShapeByBackground() {
    // Every pixel of the background's first frame that is not pure black
    // belongs to the window; without the picture's file the window keeps
    // its whole rectangle.
    constexpr std::uint32_t kBlack = 0;
    // Drops an earlier shape first, so that the returns below leave the whole rectangle.
    SetWindowRegion({});
    const std::string* pPath = m_pictures.GetFramePath(BackgroundSection(), 0);
    // GetPicture is null for a path that PictureOfPath refused, so just a relative path of plain
    // parts goes on to the file lookup.
    if (pPath == nullptr || m_pictures.GetPicture(BackgroundSection(), 0) == nullptr)
        return;
    std::string path = *pPath;
    // The stored path is as the index wrote it, perhaps with backslashes; only the picture's name
    // was made from a converted copy.
    std::replace(path.begin(), path.end(), '\\', '/');
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    if (!ReadBitmapPixels(plat::data::FindDataFile(path), w, h, pixels))
        return;
    SetWindowRegion(CreateRegionFromBitmap(pixels.data(), w, h, kBlack).rects);
}

void CExamWindow::CreateOnce() {
    if (m_bCreated)
        return;
    // Raised before Create, so that a ShowDialog or timer message arriving during it is let
    // through.
    m_bCreated = 1;
    Create(0);
}

void CExamWindow::CloseIfOpen() {
    if (m_bCreated)
        Destroy();
}

int CExamWindow::ShowDialog(int nCmdShow) {
    // Showing a window that was not created does nothing and returns 1; hiding passes in any
    // state.
    if (nCmdShow != 0 && !m_bCreated)
        return 1;
    return CMyYvDialog::ShowDialog(nCmdShow);
}

void CExamWindow::Destroy() {
    KillTimer(GetSafeHwnd(), TIMER_CLOCK);
    ShowDialog(0);
    // The loop runs over a copy, because RemoveCtrl takes entries out of the dialog's own list.
    const std::vector<CYvCtrl*> ctrls = GetCtrls();
    for (CYvCtrl* p : ctrls)
        RemoveCtrl(p);
    YvGuiMgrQuery()->RemoveDialog(this);
    m_pictures.Clear();
    // Lets CreateOnce build the window anew and makes WindowProc ignore a clock message that is
    // still on its way.
    m_bCreated = 0;
    m_nAnimation = ANIMATION_NONE;
    m_nAnimationTicks = 0;
    m_nPicked = 0;
    m_nFramed = 0;
    m_bRedClock = 0;
    m_bDragging = false;
    m_staClock.SetWindowTextA("");
    m_staCountdown.SetWindowTextA("");
}

void CExamWindow::ShowCtrl(unsigned nId, bool bShow) {
    // An id without a control in the dialog is passed over, here and in EnableCtrl, and counts as
    // not shown in IsCtrlShown.
    if (CYvCtrl* p = GetCtrl(nId))
        p->ShowWindow(bShow ? 1 : 0);
}

void CExamWindow::EnableCtrl(unsigned nId, bool bEnable) {
    if (CYvCtrl* p = GetCtrl(nId))
        p->EnableWindow(bEnable);
}

bool CExamWindow::IsCtrlShown(unsigned nId) const {
    const CYvCtrl* p = GetCtrl(nId);
    return p != nullptr && p->IsWindowVisible();
}

void CExamWindow::ShowCountdown(bool bShow) {
    for (unsigned id : kCountdownCells)
        ShowCtrl(id, bShow);
}

// Sets up a new question: a null answer becomes an empty text, the old pick is forgotten so that
// no button is painted as picked, and the countdown cells are hidden.
void CExamWindow::ShowAnswers(const char* const (&answers)[4]) {
    for (std::size_t k = 0; k < 4; ++k) {
        m_staAnswer[k].SetWindowTextA(answers[k] ? answers[k] : "");
        m_btnPick[k].EnableWindow(true);
    }
    m_nPicked = 0;
    ShowCountdown(false);
}

// 3725 seconds give "01:02:05". The text has eight characters up to 99:59:59; from 100 hours on it
// is longer, and PaintClock draws no text of another length.
std::string CExamWindow::ClockOfSeconds(std::uint32_t s) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// Parts of a second are cut off, not rounded: 3725999 ms still give "01:02:05".
std::string CExamWindow::ClockOfMs(std::uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", ms / 3600000, ms / 60000 % 60,
                  ms / 1000 % 60);
    return text;
}

void CExamWindow::OnPick(int nPosition) {
    m_nPicked = nPosition;
    EnableCtrl(IDC_SUBMIT, true);
}

// A new animation takes the place of a running one, which then ends without its OnAnimationDone.
// Any kind other than ANIMATION_RIGHT gets the text for a wrong answer.
void CExamWindow::StartAnimation(int nKind) {
    m_nAnimation = nKind;
    m_nAnimationTicks = 0;
    m_btnAnimation.SetWindowTextA(
        uibase::Str(nKind == ANIMATION_RIGHT ? kExamTextRight : kExamTextWrong));
    ShowCtrl(IDC_ANIMATION, true);
}

LRESULT CExamWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) {
        if (wParam == TIMER_CLOCK && m_bCreated)
            OnTimer();
        // Timer messages end here and do not reach the base class, whichever timer they come from.
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CExamWindow::OnTimer() {
    if (IsWindowVisible())
        OnClockTick();
    // The animation plays on while the window is hidden.
    if (m_nAnimation == ANIMATION_NONE)
        return;
    ++m_nAnimationTicks;
    const int nFrames = m_pictures.GetFrameCount(AnimationSection(m_nAnimation));
    // Frame n shows while ticks divided by ANIMATION_TICKS_PER_FRAME is n, so 12 frames end at
    // tick 12 times that constant. Without frames the first tick already ends the animation, so
    // OnAnimationDone still comes.
    if (m_nAnimationTicks / ANIMATION_TICKS_PER_FRAME < nFrames)
        return;
    // The kind is saved and the animation cleared before the call, so OnAnimationDone may start
    // the next one without having it wiped out here.
    const int nKind = m_nAnimation;
    m_nAnimation = ANIMATION_NONE;
    ShowCtrl(IDC_ANIMATION, false);
    OnAnimationDone(nKind);
}

// A press on the window's body drags it, as a press on a caption would.
void CExamWindow::OnLButtonDown(unsigned nFlags, POINT pt) {
    CMyYvDialog::OnLButtonDown(nFlags, pt);
    // A press on a control belongs to that control and starts no drag.
    if (CtrlFromPoint(pt) != nullptr)
        return;
    RECT rc{};
    GetWindowRect(rc);
    m_bDragging = true;
    // Keeps the distance from the window's corner to the pointer: with the left edge at 100 and a
    // press at 130 it is 30, and a pointer at 180 then puts the edge at 150.
    m_ptDrag = POINT{pt.x - rc.left, pt.y - rc.top};
}

void CExamWindow::OnLButtonUp(unsigned nFlags, POINT pt) {
    m_bDragging = false;
    CMyYvDialog::OnLButtonUp(nFlags, pt);
}

void CExamWindow::OnMouseMove(unsigned nFlags, POINT pt) {
    CMyYvDialog::OnMouseMove(nFlags, pt);
    if (!m_bDragging)
        return;
    // A button released outside the window may never reach OnLButtonUp, so the button's state is
    // asked, or the window would go on following the pointer.
    if (!uibase::GuiMgr()->IsLeftButtonDown()) {
        m_bDragging = false;
        return;
    }
    RECT rc{};
    GetWindowRect(rc);
    MoveWindow(pt.x - m_ptDrag.x, pt.y - m_ptDrag.y, rc.right - rc.left, rc.bottom - rc.top);
}

// ---------------------------------------------------------------------------
// Painting.

bool CExamWindow::PaintPicture(const CYvBaseWindow& ctrl, const CMyPicture* pPicture) const {
    // A picture the data set does not know has no size: it has no file, and
    // what it stands for is drawn without it (a button's face and label,
    // the clock's digits as text), never its file's name.
    if (pPicture == nullptr || pPicture->GetWidth() <= 0 || pPicture->GetHeight() <= 0)
        return false;
    RECT rc{};
    ctrl.GetWindowRect(rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0)
        return true;
    const int pw = pPicture->GetWidth(), ph = pPicture->GetHeight();
    int nTiles = 0;
    for (int y = rc.top; y < rc.bottom; y += ph)
        for (int x = rc.left; x < rc.right; x += pw) {
            // Bounds the work when a tiny picture meets a large control; what is painted so far
            // counts as done.
            if (++nTiles > kExamMaxTiles)
                return true;
            // The last tile of a row or column is cut at the control's edge: a 40 wide picture on
            // a 100 wide control is drawn 40, 40 and 20 wide.
            const int dw = std::min(pw, rc.right - x), dh = std::min(ph, rc.bottom - y);
            const CMyRect src{0, 0, dw, dh};
            pPicture->ShowEx(x, y, &src, dw, dh);
        }
    return true;
}

// Null means the button has no picture, and Show then lets it draw its own face.
const CMyPicture* CExamWindow::ButtonPicture(unsigned nId) const {
    switch (nId) {
    case IDC_SUBMIT:
        return m_pictures.GetPicture("Educate_FinishBtn", 0);
    case IDC_PREVIOUS:
        return m_pictures.GetPicture("Educate_PreProblemBtn", 0);
    case IDC_NEXT:
        return m_pictures.GetPicture("Educate_NextProblemBtn", 0);
    case IDC_STOP:
        return m_pictures.GetPicture("Educate_PauseBtn", 0);
    case IDC_HAND_IN:
        return m_pictures.GetPicture("Educate_ReferPaperBtn", 0);
    case IDC_MINIMISE:
        return m_pictures.GetPicture("Educate_MinimizeBtn", 0);
    case IDC_ANIMATION:
        return m_nAnimation == ANIMATION_NONE
                   ? nullptr
                   : m_pictures.GetPicture(AnimationSection(m_nAnimation),
                                           m_nAnimationTicks / ANIMATION_TICKS_PER_FRAME);
    default:
        break;
    }
    if (nId >= IDC_PICK_A && nId < IDC_PICK_A + 4) {
        // The button ids count from 0 and m_nPicked from 1, hence the 1 added; with 0 picked no
        // button matches.
        const bool bPicked = static_cast<int>(nId - IDC_PICK_A) + 1 == m_nPicked;
        return m_pictures.GetPicture(bPicked ? "Educate_PitchOnBtn" : "Educate_ChooseBG", 0);
    }
    return nullptr;
}

void CExamWindow::PaintClock(const std::array<unsigned, 8>& cells, const std::string& text,
                             bool bRed) const {
    if (text.size() != kExamClockLength)
        return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CYvCtrl* pCell = GetCtrl(cells[i]);
        // Hidden cells stay empty, which is how ShowCountdown turns the countdown's digits off.
        if (pCell == nullptr || !pCell->IsWindowVisible())
            continue;
        int k = CExamPictures::kColon;
        // Cells 2 and 5 take the colon whatever the text holds there. Elsewhere a character that
        // is no digit leaves its cell empty.
        if (i != 2 && i != 5) {
            if (text[i] < '0' || text[i] > '9')
                continue;
            k = text[i] - '0';
        }
        if (!PaintPicture(*pCell, m_pictures.GetDigit(bRed, k))) {
            RECT rc{};
            pCell->GetWindowRect(rc);
            const char digit[2] = {text[i], '\0'};
            CMyBitmap::ShowString(rc.left, rc.top, bRed ? kExamRedDigit : kExamGreenDigit, digit);
        }
    }
}

int CExamWindow::Show() {
    if (!IsWindowVisible())
        return 0;
    RECT rc{};
    GetWindowRect(rc);
    if (!PaintPicture(*this, m_pictures.GetPicture(BackgroundSection(), 0)))
        yvgui::ShowPanel(rc);
    for (CYvCtrl* p : GetCtrls()) {
        if (!p->IsWindowVisible())
            continue;
        const unsigned id = p->GetDlgCtrlID();
        // The clock cells are buttons too, but PaintClock draws them further down; here they would
        // get a button's face.
        if (std::find(kClockCells.begin(), kClockCells.end(), id) != kClockCells.end() ||
            std::find(kCountdownCells.begin(), kCountdownCells.end(), id) != kCountdownCells.end())
            continue;
        if (p->GetWindowType() != YVWND_BUTTON || !PaintPicture(*p, ButtonPicture(id)))
            p->Show();
    }
    if (m_nPicked >= 1 && m_nPicked <= 4) {
        const CMyYvButton& pick = m_btnPick[static_cast<std::size_t>(m_nPicked - 1)];
        RECT rcPick{}, rcAnswer{};
        pick.GetWindowRect(rcPick);
        m_staAnswer[static_cast<std::size_t>(m_nPicked - 1)].GetWindowRect(rcAnswer);
        const CMyPicture* pPicture = ButtonPicture(pick.GetDlgCtrlID());
        // The frame stands in for the picked button's picture, so it is drawn only if that one is
        // missing or has no size. It runs from the button's top left to the answer's bottom right.
        if (pick.IsWindowVisible() &&
            (pPicture == nullptr || pPicture->GetWidth() <= 0 || pPicture->GetHeight() <= 0))
            CMyBitmap::ShowRect(rcPick.left - kExamPickedMargin, rcPick.top - kExamPickedMargin,
                                rcAnswer.right + kExamPickedMargin,
                                rcAnswer.bottom + kExamPickedMargin, kExamPickedColour);
    }
    PaintClock(kClockCells, m_staClock.GetWindowText(), m_bRedClock != 0);
    // The countdown is drawn in green at all times; only the clock can turn red.
    PaintClock(kCountdownCells, m_staCountdown.GetWindowText(), false);
    // Drawn last, so it lies over the rest. At 5 pixels out against the picked mark's 2, both
    // frames can be seen around the same answer.
    if (m_nFramed >= 1 && m_nFramed <= 4) {
        RECT rcPick{}, rcAnswer{};
        m_btnPick[static_cast<std::size_t>(m_nFramed - 1)].GetWindowRect(rcPick);
        m_staAnswer[static_cast<std::size_t>(m_nFramed - 1)].GetWindowRect(rcAnswer);
        CMyBitmap::ShowRect(rcPick.left - kExamFrameMargin, rcPick.top - kExamFrameMargin,
                            rcAnswer.right + kExamFrameMargin, rcAnswer.bottom + kExamFrameMargin,
                            kExamFrameColour);
    }
    return 1;
}
