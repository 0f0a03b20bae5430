/*
 * Shows the outcome kept in the hero's anagenesis state: a figure of the Phantling, result texts,
 * and pictures for mood and luck. Refresh copies the state into the controls and prepares the
 * figure together with m_idPhantling; Show then advances and draws that figure on each call. Show
 * needs both the preview and the id, so they are set and dropped together, in Refresh when the
 * look fails and in OnClose.
 */
#include "ui/phantling/DlgAnagenesisResult.h"

#include "feature/Anagenesis.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {

constexpr std::uint32_t TEXT_ANARESULT_INFO1 = 200280;
constexpr int ANARESULT_ROTATION = -20;
constexpr int ANARESULT_HEIGHT = -45;

} // namespace

// Constructor and destructor are defined here because the header only forward-declares CDummy, and
// the unique_ptr needs the complete type to delete it.
CDlgAnagenesisResult::CDlgAnagenesisResult() = default;
CDlgAnagenesisResult::~CDlgAnagenesisResult() = default;

void CDlgAnagenesisResult::DoDataExchange() {
    DDX_Control(ANARESULT_IDC_NAME, m_staName);
    DDX_Control(ANARESULT_IDC_MODEL, m_staModel);
    // Info 1 has an id apart from the others; info 2 to 7 run on from ANARESULT_IDC_INFO2, so i =
    // 6 gives 2721 + 6 - 1 = 2726.
    DDX_Control(ANARESULT_IDC_INFO1, m_staInfo[0]);
    for (unsigned i = 1; i < m_staInfo.size(); ++i)
        DDX_Control(ANARESULT_IDC_INFO2 + i - 1, m_staInfo[i]);
    DDX_Control(ANARESULT_IDC_INFOA, m_staInfoA);
    DDX_Control(ANARESULT_IDC_INFOB, m_staInfoB);
    BindEach(m_img, {ANARESULT_IDC_IMGA, ANARESULT_IDC_IMGB, ANARESULT_IDC_IMGC});
    BindFrame(m_frame, 0, ANARESULT_IDC_HELP, 0);
    DDX_Control(ANARESULT_IDC_CLOSE, m_btnClose);
}

void CDlgAnagenesisResult::MessageMap() {
    PushMsgMap(WM_COMMAND, ANARESULT_IDC_CLOSE, [this] { OnClose(); });
}

int CDlgAnagenesisResult::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staName, m_staModel, m_staInfoA, m_staInfoB, m_frame, m_btnClose, m_staInfo);
    for (CMyYvImage& img : m_img)
        AddCtrl(&img, false);
    return 1;
}

// Releases the figure as well as hiding the window; the next Refresh that finds a Phantling
// creates a new one.
void CDlgAnagenesisResult::OnClose() {
    m_pPreview.reset();
    m_idPhantling = 0;
    ShowDialog(0);
}

void CDlgAnagenesisResult::Refresh() {
    CMyYvDialog::Refresh();
    const CAnagenesis::SState& state = g_objHero.GetAnagenesis().GetState();
    const CPhantling* p =
        state.idPhantling != 0 ? g_objHero.GetPhantling(state.idPhantling) : nullptr;
    // With no Phantling to show, the window keeps its earlier content, since nothing has been
    // cleared yet.
    if (p == nullptr)
        return;
    // Mood and luck decide which of these lines and pictures are filled below, so those of an
    // earlier result must go first.
    for (std::size_t i = 1; i < m_staInfo.size(); ++i)
        m_staInfo[i].SetWindowTextA("");
    for (CMyYvImage& img : m_img) {
        img.SetBackGroundAni("");
        img.ShowWindow(0);
    }
    if (!m_pPreview)
        m_pPreview = std::make_unique<CDummy>();
    m_idPhantling = state.idPhantling;
    // A look that cannot be set costs only the figure; the texts and pictures below are still
    // filled in.
    if (!m_pPreview->SetLook(static_cast<int>(p->GetLook()))) {
        m_pPreview.reset();
        m_idPhantling = 0;
    }
    m_staName.SetWindowTextA(p->GetShownName());
    char sz[256];
    if (state.ucTextIndex != 0) {
        // The index counts from 1 here, as 0 means no text: index 1 reads text 200281.
        SafeFormat(sz, uibase::Str(TEXT_ANARESULT_INFO1 + state.ucTextIndex), state.dwValue);
        m_staInfo[0].SetWindowTextA(sz);
    }
    // Any mood other than 0 counts, but luck counts only when it is exactly 1.
    const bool bMood = state.ucMood != 0;
    const bool bLuck = state.ucLuck == 1;
    m_staInfo[1].SetWindowTextA(uibase::Str(bMood ? 200211 : 200219));
    m_staInfo[2].SetWindowTextA(uibase::Str(bMood ? 200212 : 200220));
    if (bLuck) {
        m_staInfo[3].SetWindowTextA(uibase::Str(200215));
        m_staInfo[4].SetWindowTextA(uibase::Str(200216));
    }
    if (bMood) {
        m_img[0].SetBackGroundAni("Anagenesis_Moodjoviality");
        m_img[0].ShowWindow(5);
    }
    if (bLuck) {
        // The luck picture takes the first free place: the second beside a mood picture, the first
        // without one. The third picture stays hidden.
        CMyYvImage& img = m_img[bMood ? 1 : 0];
        img.SetBackGroundAni("Anagenesis_Luckgrass");
        img.ShowWindow(5);
    }
    SafeFormat(sz, uibase::Str(200221), state.dwSecond, static_cast<unsigned>(state.ucThird));
    m_staInfoA.SetWindowTextA(sz);
    SafeFormat(sz, uibase::Str(200222), p->GetShownName());
    m_staInfoB.SetWindowTextA(sz);
}

int CDlgAnagenesisResult::Show() {
    if (IsWindowVisible() && m_pPreview)
        m_pPreview->Process();
    const int r = CMainWindow<IDD_CDlgAnagenesisResult, IDD_CDlgAnagenesis>::Show();
    // Looked up on each call, so a Phantling that has left the hero's list is simply no longer
    // drawn.
    const CPhantling* p = m_idPhantling != 0 ? g_objHero.GetPhantling(m_idPhantling) : nullptr;
    // Drawn after the controls, so the figure lies over the model field whose rectangle places it.
    if (m_pPreview && p != nullptr) {
        int nZoom = 100;
        RECT rc{};
        m_staModel.GetWindowRect(rc);
        const POINT at = PlacePhantlingFigure(rc, p->GetType(), nZoom);
        m_pPreview->Show(at, nZoom, ANARESULT_HEIGHT, ANARESULT_ROTATION, 0);
    }
    return r;
}
