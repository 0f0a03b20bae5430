/*
 * Shows the outcome of a fusion by comparing values from before and after it. Opening the window
 * leads through OnShown to Fill, which copies the result's kind and id, builds the lines for
 * changed values, writes the summary and shows page 0. Paging then works on the stored lines
 * alone, while the summary and the tip look the Phantling up again by its id. The refining feature
 * must hold the result and the snapshot before the window is shown. Both close buttons go through
 * Close, which may bring the fusion window back.
 */
#include "ui/phantling/DlgPetGrowthDice.h"

#include "feature/Phantling.h"
#include "feature/PhantlingRefine.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PreviewFigure.h"
#include "ui/base/TipWnd.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPetFusion.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

namespace {

constexpr OBJID DICE_FUSION_NPC = 928;
constexpr DWORD DICE_TEXT_COLOUR = 0xAC4A38;
constexpr int DICE_PREVIEW_TILT = -20;
constexpr int DICE_PREVIEW_ANGLE = -45;
constexpr int DICE_PREVIEW_LOOP = 1;
constexpr int DICE_PAIRS = 10;
// Where the new values begin in the result block: pair k has its old value at k and its new one at
// 10 + k, so pair 3 is read from 3 and 13.
constexpr int DICE_NEW_VALUES = 10;

// The text of each value pair, in the order of the pairs.
constexpr std::uint32_t kDicePairTexts[DICE_PAIRS] = {160617, 160618, 160619, 160620, 160621,
                                                      160622, 160624, 160623, 160626, 160625};

// These texts serve as formats, so their placeholders must match the arguments passed in ShowPage
// and ShowSummary in number, order and type.
enum : std::uint32_t {
    DICE_TEXT_LINE_KIND0 = 160654,
    DICE_TEXT_LINE_KIND1 = 160655,
    DICE_TEXT_KIND1 = 160136,
    DICE_TEXT_EXP = 160141,
    DICE_TEXT_NO_STAR = 160652,
    DICE_TEXT_STARS = 160653,
};

} // namespace

CDlgPetGrowthDice::CDlgPetGrowthDice() : m_pPreview(std::make_unique<CDummy>()) {}

// Defined here, where CDummy is a complete type; the header only declares it, and the unique_ptr
// could not delete it there.
CDlgPetGrowthDice::~CDlgPetGrowthDice() = default;

void CDlgPetGrowthDice::PreSetParam() {
    m_staList.SetMutiLine(1);
}

void CDlgPetGrowthDice::DoDataExchange() {
    DDX_Control(DICE_IDC_PREVIEW, m_imgPreview);
    DDX_Control(DICE_IDC_NAME, m_staName);
    DDX_Control(DICE_IDC_SUMMARY, m_staSummary);
    DDX_Control(DICE_IDC_EXP_HINT, m_staExpHint);
    DDX_Control(DICE_IDC_LIST, m_staList);
    DDX_Control(DICE_IDC_PREV, m_btnPrev);
    DDX_Control(DICE_IDC_NEXT, m_btnNext);
    // The frame gets no close id: the close button is bound on its own below, so that its click
    // runs Close() and can reopen the fusion window.
    BindFrame(m_frame, 0, DICE_IDC_HELP, 0);
    DDX_Control(DICE_IDC_CLOSE, m_btnClose);
    DDX_Control(DICE_IDC_CLOSE_TEXT, m_btnCloseText);
    BindEach(m_staCaption,
             {DICE_IDC_CAPTION_A, DICE_IDC_CAPTION_B, DICE_IDC_CAPTION_C, DICE_IDC_CAPTION_D});
}

void CDlgPetGrowthDice::MessageMap() {
    // No range check is needed here or for the next button, since SetPage clamps what it is given.
    PushMsgMap(WM_COMMAND, DICE_IDC_PREV, [this] { SetPage(m_nPage - 1); });
    PushMsgMap(WM_COMMAND, DICE_IDC_NEXT, [this] { SetPage(m_nPage + 1); });
    PushMsgMap(WM_COMMAND, DICE_IDC_CLOSE, [this] { Close(); });
    PushMsgMap(WM_COMMAND, DICE_IDC_CLOSE_TEXT, [this] { Close(); });
}

int CDlgPetGrowthDice::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgPreview, m_staName, m_staSummary, m_staExpHint, m_staList, m_btnPrev, m_btnNext,
             m_frame, m_btnClose, m_btnCloseText, m_staCaption);
    m_staSummary.SetMutiLine(1);
    m_staSummary.SetFont(nullptr, 6, 12);
    m_staSummary.SetFontColor(DICE_TEXT_COLOUR);
    m_staCaption[1].SetMutiLine(1);
    m_staCaption[1].SetFontColor(DICE_TEXT_COLOUR);
    m_staCaption[3].SetFontColor(DICE_TEXT_COLOUR);
    m_staName.SetFontFormat(1);
    m_staExpHint.SetWindowTextA("");
    return 1;
}

void CDlgPetGrowthDice::OnShown() {
    // The result stands over the host the fusion opened.
    BringWindowToTop();
    Fill(g_objHero.GetPhantlingRefine().GetResult());
}

void CDlgPetGrowthDice::Close() {
    ShowDialog(0);
    ReopenFusion();
}

// Does nothing without a fusion window, or once the hero has moved out of sight of the NPC.
void CDlgPetGrowthDice::ReopenFusion() {
    if (m_pFusion != nullptr && IsRoleInHeroSight(DICE_FUSION_NPC))
        m_pFusion->ShowWithMode();
}

// A Phantling no longer in the hero's list leaves the window's contents as they were. The kind and
// id are stored first because the three steps at the end read them, and BuildLines must run before
// SetPage, which clamps against the new page count.
void CDlgPetGrowthDice::Fill(const SRefineResult& result) {
    const CPhantling* p = g_objHero.GetPhantling(result.idPhantling);
    if (p == nullptr)
        return;
    m_dwKind = result.dwKind;
    m_idPhantling = result.idPhantling;
    m_pPreview->SetLook(static_cast<int>(p->GetLook()));
    // Defaults go in before the lookup, so that anything ReadPreviewFigure leaves unwritten does
    // not carry over from the Phantling shown before.
    m_nPreviewX = m_nPreviewY = 0;
    m_nPreviewZoom = 100;
    ReadPreviewFigure(p->GetType(), m_nPreviewX, m_nPreviewY, m_nPreviewZoom);
    m_bPreview = true;
    m_staName.SetWindowTextA(p->GetShownName());
    if (m_dwKind == 0 || m_dwKind == 1)
        BuildLines(result);
    ShowSummary();
    SetPage(0);
}

// Keeps one line per changed pair. An old value of 120 and a new one of 135 are stored as 120 and
// +15; equal values give no line, and the numbering counts kept lines, so it has no gaps.
void CDlgPetGrowthDice::BuildLines(const SRefineResult& result) {
    m_vecLines.clear();
    int nNumber = 1;
    for (int k = 0; k < DICE_PAIRS; ++k) {
        // Both values become signed before the subtraction, so a fall from 50 to 45 gives -5.
        const int nOld = static_cast<int>(result.dwValue[static_cast<std::size_t>(k)]);
        const int nNew =
            static_cast<int>(result.dwValue[static_cast<std::size_t>(DICE_NEW_VALUES + k)]);
        if (nNew == nOld)
            continue;
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(kDicePairTexts[k]), nNumber);
        m_vecLines.push_back(SLine{szText, nOld, nNew - nOld});
        ++nNumber;
    }
    // Rounds up to whole pages: 7 lines give 6 / 7 + 1 = 1 page, 8 give 7 / 7 + 1 = 2. An empty
    // list is handled apart because size() - 1 would wrap around; it still counts as one page.
    m_nPageCount =
        m_vecLines.empty() ? 1 : static_cast<int>((m_vecLines.size() - 1) / LINES_PER_PAGE) + 1;
}

void CDlgPetGrowthDice::ShowPage(int nPage) {
    std::string strList;
    if (m_dwKind == 0 || m_dwKind == 1) {
        const std::size_t nFirst = static_cast<std::size_t>(nPage) * LINES_PER_PAGE;
        for (std::size_t i = nFirst; i < nFirst + LINES_PER_PAGE && i < m_vecLines.size(); ++i) {
            const SLine& line = m_vecLines[i];
            char szLine[512];
            // The new value is not stored, so it is rebuilt as old plus difference.
            SafeFormat(
                szLine,
                CHero::DataSetText(m_dwKind == 0 ? DICE_TEXT_LINE_KIND0 : DICE_TEXT_LINE_KIND1),
                line.strText.c_str(), line.nOld, line.nOld + line.nDiff, line.nDiff);
            // The line's text ends in the data set's "\n": each change on
            // a line of its own.
            ConvertText(szLine, 0);
            strList += szLine;
        }
    }
    m_staList.SetWindowTextA(strList.c_str());
}

// Clamps to the last page first and to 0 second, so the stored page is never negative. Either
// arrow is shown (5) when there is a page on its side and hidden (0) otherwise.
void CDlgPetGrowthDice::SetPage(int nPage) {
    if (nPage >= m_nPageCount)
        nPage = m_nPageCount - 1;
    if (nPage < 0)
        nPage = 0;
    m_nPage = nPage;
    ShowPage(nPage);
    m_btnPrev.ShowWindow(nPage >= 1 ? 5 : 0);
    m_btnNext.ShowWindow(nPage < m_nPageCount - 1 ? 5 : 0);
}

// Subtracts the snapshot's scores from the Phantling's present ones, so the hero's Phantling must
// already carry its new scores. A snapshot of another Phantling or a kind above 1 writes nothing.
void CDlgPetGrowthDice::ShowSummary() {
    const SRefineSnapshot& snap = g_objHero.GetPhantlingRefine().GetSnapshot();
    const CPhantling* p = g_objHero.GetPhantling(m_idPhantling);
    if (snap.idPhantling != m_idPhantling || p == nullptr || m_dwKind > 1)
        return;
    const int nGain = static_cast<int>(p->GetScore() - snap.dwScore);
    char szLine[256];
    if (m_dwKind == 1) {
        SafeFormat(szLine, CHero::DataSetText(DICE_TEXT_KIND1), nGain,
                   static_cast<int>(p->GetExperienceScore() - snap.dwScoreBonusA));
    } else {
        // Whole stars are compared, not the gain: from 345 to 402 the gain is 57, yet the stars go
        // from 3 to 4, so nStars is 1 and the text's last number is 5.
        const int nStars =
            static_cast<int>(p->GetScore() / 100) - static_cast<int>(snap.dwScore / 100);
        if (nStars > 0)
            SafeFormat(szLine, CHero::DataSetText(DICE_TEXT_STARS), nGain, nStars, nStars * 5);
        else
            SafeFormat(szLine, CHero::DataSetText(DICE_TEXT_NO_STAR), nGain);
    }
    m_staSummary.SetWindowTextA(szLine);
    if (p->GetExperienceScore() != snap.dwScoreBonusA) {
        SafeFormat(szLine, CHero::DataSetText(DICE_TEXT_EXP), p->GetShownName(),
                   static_cast<double>(snap.fLevel));
        m_staExpHint.SetWindowTextA(szLine);
    }
}

int CDlgPetGrowthDice::Show() {
    const int r = CMainWindow<IDD_CDlgPetGrowthDice, 130>::Show();
    // The figure is drawn after the base window so that it lies on top, and not before Fill has
    // once found a Phantling.
    if (!IsWindowVisible() || !m_bPreview)
        return r;
    RECT rc{};
    m_imgPreview.GetWindowRect(rc);
    // The figure is centred across the area and placed three quarters of the way down: an area
    // from (100, 40) to (200, 240) gives (150, 190) before the type's own offsets are added.
    const POINT at{rc.left + (rc.right - rc.left) / 2 + m_nPreviewX,
                   rc.top + (rc.bottom - rc.top) * 3 / 4 + m_nPreviewY};
    m_pPreview->Process();
    m_pPreview->Show(at, m_nPreviewZoom, DICE_PREVIEW_TILT, DICE_PREVIEW_ANGLE, DICE_PREVIEW_LOOP);
    ShowFusionTip(g_objHero.GetPhantling(m_idPhantling), m_imgPreview);
    return r;
}
