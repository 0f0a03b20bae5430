/*
 * Builds the exam choice as a table of buttons and turns a click on one into a request. One id
 * table drives it all: the constructor makes a button only where the id is not 0, binding and
 * adding skip the empty places, and the click handler searches the same table for the control id.
 * Open stores the mode and the value beforehand; the click reads both, since the mode picks the
 * request and the value goes out with it. Drawing adds the heading and each row's subject, which
 * the buttons themselves do not carry.
 */
#include "ui/main/DlgGradeGrid.h"

#include "gfx/CMyBitmap.h"
#include "role/HeroExams.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"

namespace {

// Rows of subjects, columns of grades; 0 where the subject has no such grade.
constexpr unsigned kCellIds[GRADEGRID_ROWS][GRADEGRID_COLUMNS] = {
    {2990, 2999, 3008, 3017, 3026, 3035, 3044, 3050, 0},
    {2991, 3000, 3009, 3018, 3027, 3036, 3045, 3051, 0},
    {2992, 3001, 3010, 3019, 3028, 3037, 3046, 3052, 3056},
    {2993, 3002, 3011, 3020, 3029, 3038, 0, 0, 0},
    {2994, 3003, 3012, 3021, 3030, 3039, 3047, 3053, 0},
    {2995, 3004, 3013, 3022, 3031, 3040, 3048, 3054, 0},
    {2996, 3005, 3014, 3023, 3032, 3041, 0, 0, 0},
    {2997, 3006, 3015, 3024, 3033, 3042, 0, 0, 0},
    {2998, 3007, 3016, 3025, 3034, 3043, 3049, 3055, 0},
};

// The heading and the subjects stand in the window's own colour of words.
constexpr DWORD kGradeGridTextColour = 0xFFFFFFFF;
constexpr DWORD kGradeGridSubjectColour = 0xFFFFE080;
constexpr int kGradeGridMargin = 10;
constexpr int kGradeGridTextDrop = 4;

} // namespace

// A null pointer marks a place without a button. The buttons exist before DoDataExchange binds
// them, and the later loops test the pointer instead of the id table.
CDlgGradeGrid::CDlgGradeGrid() : CMyYvDialog(IDD) {
    for (int r = 0; r < GRADEGRID_ROWS; ++r)
        for (int c = 0; c < GRADEGRID_COLUMNS; ++c)
            if (kCellIds[r][c] != 0)
                m_cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                    std::make_unique<CMyYvButton>();
}

CDlgGradeGrid::~CDlgGradeGrid() = default;

unsigned CDlgGradeGrid::CellId(int nRow, int nColumn) {
    // Callers count from 1, the table from 0: CellId(3, 9) reads kCellIds[2][8] and gives 3056,
    // while CellId(1, 9) finds a gap and gives 0, the same answer as a place outside the grid.
    if (nRow < 1 || nRow > GRADEGRID_ROWS || nColumn < 1 || nColumn > GRADEGRID_COLUMNS)
        return 0;
    return kCellIds[nRow - 1][nColumn - 1];
}

void CDlgGradeGrid::DoDataExchange() {
    for (int r = 0; r < GRADEGRID_ROWS; ++r)
        for (int c = 0; c < GRADEGRID_COLUMNS; ++c)
            if (auto& p = m_cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                DDX_Control(kCellIds[r][c], *p);
    BindFrame(m_frame, 0, 0, GRADEGRID_IDC_CLOSE);
    DDX_Control(GRADEGRID_IDC_HELP, m_btnHelp);
}

void CDlgGradeGrid::MessageMap() {
    PushMsgMap(WM_COMMAND, GRADEGRID_IDC_HELP, [] {});
}

int CDlgGradeGrid::OnInitDialog() {
    SetUpOnce();
    for (auto& row : m_cells)
        for (auto& p : row)
            if (p)
                AddCtrl(p.get(), true);
    AddShown(m_frame, m_btnHelp);
    return 1;
}

LRESULT CDlgGradeGrid::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        const unsigned nId = LOWORD(wParam);
        for (int r = 0; r < GRADEGRID_ROWS; ++r)
            for (int c = 0; c < GRADEGRID_COLUMNS; ++c) {
                // The test for 0 keeps a command with id 0 from matching a gap in the table.
                if (kCellIds[r][c] == 0 || kCellIds[r][c] != nId)
                    continue;
                // The request counts rows and columns from 1: id 3010 stands at r 2, c 2 and goes
                // out as 3 and 3.
                if (m_nMode == GRADEGRID_MODE_EXAM)
                    HeroExams().StartExam(static_cast<int>(m_dwValue), r + 1, c + 1);
                else if (m_nMode == GRADEGRID_MODE_LIST)
                    HeroExams().StartQuestionList(static_cast<int>(m_dwValue), r + 1, c + 1);
                // The command ends here, as the cells have no handler in the message map.
                ShowDialog(0);
                return 0;
            }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

int CDlgGradeGrid::Show() {
    // The window draws first, so that the words land on top of it; if it reports 0, no words are
    // drawn either.
    const int nShown = CMyYvDialog::Show();
    if (nShown == 0)
        return nShown;
    // The buttons name the grades; what each row is the player must read
    // beside it, and what to do above.
    CMyBitmap::ShowString(m_rect.left + kGradeGridMargin, m_rect.top + kGradeGridMargin,
                          kGradeGridTextColour, uibase::Str(TEXT_HEADING));
    for (int r = 0; r < GRADEGRID_ROWS; ++r) {
        // The row's height on the screen is taken from its first button, so the words follow the
        // buttons when the window moves.
        const auto& pFirst = m_cells[static_cast<std::size_t>(r)][0];
        if (!pFirst)
            continue;
        RECT rc{};
        pFirst->GetWindowRect(rc);
        CMyBitmap::ShowString(m_rect.left + kGradeGridMargin, rc.top + kGradeGridTextDrop,
                              kGradeGridSubjectColour,
                              uibase::Str(TEXT_FIRST_SUBJECT + static_cast<std::uint32_t>(r)));
    }
    return nShown;
}
