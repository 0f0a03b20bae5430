/*
 * Shows the capture cage page by page and lets the hero act on an entry. OnShown and OnPageTurned
 * ask the cage for a page, Refresh draws what the cage then holds, and a use button or a double
 * click on a picture leads to UseEntry, which sends the entry's id. The cage's entry list holds
 * the current page only, so slot and list index match, while m_nPage counts from 0. The close and
 * tips buttons give the house window its previous tab back.
 */
#include "ui/phantling/DlgCageLarge.h"

#include "feature/CaptureCage.h"
#include "feature/CardManager.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/CageSlots.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "window/WinMsg.h"

namespace {

constexpr std::uint32_t TEXT_CAGE_SPACE = 201591;
constexpr std::uint32_t TEXT_CAGE_REMAINING = 201592;
// A slot picture's double click.
constexpr unsigned CAGELARGE_DBLCLK = 5;

} // namespace

void CDlgCageLarge::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, 0);
    DDX_Control(IDC_SPACE, m_staSpace);
    DDX_Control(IDC_REMAINING, m_staRemaining);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_TIPS, m_btnTips);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
    // The ids come from tables because they do not run on: the ninth slot has 3539 and 3540, while
    // the eighth has 3560 and 3563.
    for (int i = 0; i < SLOTS; ++i) {
        DDX_Control(kPictureIds[static_cast<std::size_t>(i)],
                    m_imgSlots[static_cast<std::size_t>(i)]);
        DDX_Control(kUseIds[static_cast<std::size_t>(i)], m_btnUse[static_cast<std::size_t>(i)]);
    }
}

void CDlgCageLarge::MessageMap() {
    // Both close buttons go through OnClose, since hiding the window alone would not restore the
    // house tab.
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE2, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_TIPS, [this] { OnTips(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    // The index is captured by value, as the loop variable is gone by the time of the click;
    // UseEntry counts from 1.
    for (int i = 0; i < SLOTS; ++i)
        PushMsgMap(WM_COMMAND, kUseIds[static_cast<std::size_t>(i)],
                   [this, i] { UseEntry(i + 1); });
}

int CDlgCageLarge::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staSpace, m_staRemaining, m_staPage, m_btnPrev, m_btnNext, m_btnTips,
             m_btnClose, m_btnClose2);
    for (int i = 0; i < SLOTS; ++i) {
        AddCtrl(&m_imgSlots[static_cast<std::size_t>(i)], false);
        AddCtrl(&m_btnUse[static_cast<std::size_t>(i)], false);
    }
    return 1;
}

// Arms the notice card again, then drops the old faces and entries before asking for the page, so
// a list from an earlier showing is not taken for the present one.
void CDlgCageLarge::OnShown() {
    m_bCardShown = false;
    ClearFaces();
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    cage.ClearEntries();
    cage.QueryPage(m_nPage);
}

LRESULT CDlgCageLarge::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        // For a control's WM_COMMAND the high word is the notification and the low word the
        // control id; both must match for a double click on a picture.
        const unsigned nNotify = HIWORD(wParam);
        for (int i = 0; i < SLOTS; ++i)
            if (nNotify == CAGELARGE_DBLCLK &&
                LOWORD(wParam) == kPictureIds[static_cast<std::size_t>(i)])
                UseEntry(i + 1);
    } else if (msg == WM_RBUTTONDOWN) {
        RestoreHouseTab();
    }
    // Reached for every message, including those handled above, so the mapped button commands
    // still work.
    return CMainWindow<IDD_CDlgCageLarge, 130>::WindowProc(msg, wParam, lParam);
}

int CDlgCageLarge::EntryAmount() const {
    return g_objHero.GetCaptureCage().GetShownAmount();
}

void CDlgCageLarge::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    // When this returns true, the present page is not drawn at all in this pass.
    if (TurnBackPastEnd())
        return;
    const int nShown = cage.GetShownAmount();
    const int nCapacity = cage.GetCapacity();
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(TEXT_CAGE_SPACE), nShown, nCapacity);
    m_staSpace.SetWindowTextA(sz);
    SafeFormat(sz, CHero::DataSetText(TEXT_CAGE_REMAINING), nCapacity - nShown);
    m_staRemaining.SetWindowTextA(sz);

    const std::vector<SCageEntry>& entries = cage.GetEntries();
    int nFilled = 0;
    // Three limits apply: the slots, the entries held, and the cage's total. With 23 entries, page
    // index 2 fills three slots, as 20, 21 and 22 are below 23 and 23 is not.
    for (; nFilled < SLOTS && nFilled < static_cast<int>(entries.size()) &&
           nFilled + m_nPage * SLOTS < nShown;
         ++nFilled) {
        const auto i = static_cast<std::size_t>(nFilled);
        const bool bShown = cageslots::ShowFace(m_imgSlots[i], entries[i].id, entries[i].dwValue);
        // A face that cannot be shown hides its picture and its use button, but the slot still
        // counts as filled, so later entries do not move up.
        if (!bShown)
            m_imgSlots[i].ShowWindow(0);
        m_btnUse[i].ShowWindow(bShown ? 5 : 0);
    }
    // Hides the slots after the last entry, which may still show a fuller page.
    for (int k = nFilled; k < SLOTS; ++k) {
        m_imgSlots[static_cast<std::size_t>(k)].ShowWindow(0);
        m_btnUse[static_cast<std::size_t>(k)].ShowWindow(0);
    }
    const int nPages = PageAmount();
    cageslots::ShowPaging(m_staPage, m_btnPrev, m_btnNext, m_nPage, nPages, nPages > 0);

    // Raises at most one card per showing, and full is tested first because a full cage would also
    // pass a two-thirds test. The flag is set even when no card was due, so a cage that fills up
    // while the window is open raises none.
    if (!m_bCardShown) {
        if (CCardManager* pCards = g_objHero.GetCardManager()) {
            if (cage.GetCount() >= cage.GetCapacity())
                pCards->AddCard(static_cast<int>(CARD_CAGE_FULL));
            else if (cage.IsTwoThirdsFull())
                pCards->AddCard(static_cast<int>(CARD_CAGE_FULL_SOON));
        }
        m_bCardShown = true;
    }
}

void CDlgCageLarge::OnPageTurned() {
    g_objHero.GetCaptureCage().QueryPage(m_nPage);
}

void CDlgCageLarge::RestoreHouseTab() {
    // The house window is optional: it stays null until SetWindows passes one.
    if (m_pHouse != nullptr)
        m_pHouse->RestorePreviousTab();
}

void CDlgCageLarge::OnClose() {
    ShowDialog(0);
    RestoreHouseTab();
}

void CDlgCageLarge::OnTips() {
    ShowDialog(0);
    if (m_pTips != nullptr)
        m_pTips->ShowDialog(5);
    RestoreHouseTab();
}

// Reads the list at the time of the click, which may be shorter than the ten slots; a slot without
// an entry does nothing. The entry is not removed here, only its id is sent.
void CDlgCageLarge::UseEntry(int k) {
    if (k < 1 || k > SLOTS)
        return;
    const std::vector<SCageEntry>& entries = g_objHero.GetCaptureCage().GetEntries();
    const auto i = static_cast<std::size_t>(k - 1);
    if (i < entries.size())
        g_objHero.GetCaptureCage().SendEntryAction4(entries[i].id);
}

// The fly tip comes after the base class has shown the controls, so it is drawn over them; a
// hidden window draws neither.
int CDlgCageLarge::Show() {
    if (!IsWindowVisible())
        return 0;
    const int r = CMainWindow<IDD_CDlgCageLarge, 130>::Show();
    ShowFlyTip();
    return r;
}

void CDlgCageLarge::ShowFlyTip() {
    const std::vector<SCageEntry>& entries = g_objHero.GetCaptureCage().GetEntries();
    for (int i = 0; i < SLOTS && i < static_cast<int>(entries.size()); ++i) {
        const CMyYvImage& picture = m_imgSlots[static_cast<std::size_t>(i)];
        // Hidden pictures are passed over, so an empty slot under the cursor gives no tip.
        if (!picture.IsWindowVisible() || !IsCursorInWindow(&picture))
            continue;
        RECT rc{};
        picture.GetWindowRect(rc);
        // The tip is placed at the picture's lower left corner, and the search ends there, so one
        // tip at most is shown.
        cageslots::ShowEntryTip(entries[static_cast<std::size_t>(i)].id, rc.left, rc.bottom);
        return;
    }
}
