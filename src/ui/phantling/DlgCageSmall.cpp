/*
 * Shows the hero's catches in pages of five and turns clicks on them into cage actions. Showing
 * the window empties the slots and asks for the first page; Refresh then maps page and slot to an
 * index into the cage's record list. UseRecord, ViewRecord and ShowFlyTip repeat that mapping, so
 * all of them must agree on it. The page number comes from the shared base class and returns to
 * zero on hiding. Show sets the two toggle buttons' frames first, lets the base class draw, and
 * adds the tip last.
 */
#include "ui/phantling/DlgCageSmall.h"

#include "feature/CaptureCage.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/CageSlots.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace {

constexpr std::uint32_t TEXT_CAGE_FILL_TIP = 201594;
constexpr const char* kCageEffectFull = "catchfull";
constexpr const char* kCageEffectFullSoon = "catchswiftly";
// A slot picture's double click.
constexpr unsigned CAGESMALL_DBLCLK = 5;

// The methods that need the list fetch it here when they run, so a page and slot are checked
// against the records as they stand then.
const std::vector<SCageRecord>& SmallCageCatches() {
    return g_objHero.GetCaptureCage().GetRecords();
}

} // namespace

void CDlgCageSmall::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_DECORATION, m_imgDecoration);
    DDX_Control(IDC_CAPACITY, m_staCapacity);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_MORE, m_btnMore);
    DDX_Control(IDC_FILL, m_btnFill);
    for (int i = 0; i < PAIRS; ++i) {
        DDX_Control(kPictureIds[static_cast<std::size_t>(i)],
                    m_imgSlots[static_cast<std::size_t>(i)]);
        DDX_Control(kUseIds[static_cast<std::size_t>(i)], m_btnUse[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < SLOTS; ++i)
        DDX_Control(kFrameIds[static_cast<std::size_t>(i)],
                    m_imgFrames[static_cast<std::size_t>(i)]);
}

void CDlgCageSmall::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, IDC_FILL, [this] { ToggleLargeCage(OPENER_FILL); });
    PushMsgMap(WM_COMMAND, IDC_MORE, [this] { ToggleLargeCage(OPENER_MORE); });
    // All eight pairs are mapped though a page has five slots: UseRecord and ViewRecord turn away
    // a k above SLOTS, so numbers 6 to 8 do nothing.
    for (int i = 0; i < PAIRS; ++i) {
        PushMsgMap(WM_COMMAND, kUseIds[static_cast<std::size_t>(i)],
                   [this, i] { UseRecord(i + 1); });
        PushMsgMap(WM_COMMAND, kPictureIds[static_cast<std::size_t>(i)],
                   [this, i] { ViewRecord(i + 1); });
    }
}

int CDlgCageSmall::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_imgDecoration, m_staCapacity, m_staPage, m_btnPrev, m_btnNext, m_btnMore,
             m_btnFill);
    // The frames lie under the faces, which take the clicks.
    for (CMyYvImage& frame : m_imgFrames)
        AddCtrl(&frame, false);
    for (int i = 0; i < PAIRS; ++i) {
        AddCtrl(&m_imgSlots[static_cast<std::size_t>(i)], false);
        AddCtrl(&m_btnUse[static_cast<std::size_t>(i)], false);
    }
    // AddShown has just shown this button with the others, so the hiding must come after that
    // call. Its command stays mapped.
    m_btnMore.ShowWindow(0);
    return 1;
}

void CDlgCageSmall::OnShown() {
    // The battle frame asks for the window every frame; the GUI tells
    // only a real change, so the page is asked once per showing.
    ClearSlots();
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    // Dropped before the query, so that entries from an earlier showing do not stand in for the
    // page asked for.
    cage.ClearEntries();
    cage.QueryPage(0);
}

void CDlgCageSmall::OnHidden() {
    // Back to the first page, to match the QueryPage(0) of the next showing.
    m_nPage = 0;
    m_nOpener = OPENER_NONE;
}

LRESULT CDlgCageSmall::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A double click uses the catch and then still goes on to the base class like other messages.
    // The place in kPictureIds gives the slot, plus one because UseRecord counts from 1.
    if (msg == WM_COMMAND && HIWORD(wParam) == CAGESMALL_DBLCLK) {
        for (int i = 0; i < PAIRS; ++i)
            if (LOWORD(wParam) == kPictureIds[static_cast<std::size_t>(i)])
                UseRecord(i + 1);
    }
    return CMainWindow<IDD_CDlgCageSmall, 130>::WindowProc(msg, wParam, lParam);
}

int CDlgCageSmall::EntryAmount() const {
    return static_cast<int>(SmallCageCatches().size());
}

void CDlgCageSmall::ClearSlots() {
    ClearFaces();
    for (CMyYvImage& frame : m_imgFrames)
        frame.ShowWindow(0);
}

void CDlgCageSmall::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const std::vector<SCageRecord>& catches = SmallCageCatches();
    const int nCatches = static_cast<int>(catches.size());
    // When the list has shrunk, the open page may lie past its end. OnPageTurned calls Refresh
    // again for a turned page, so this pass stops here.
    if (TurnBackPastEnd())
        return;
    const CCaptureCage& cage = g_objHero.GetCaptureCage();
    char sz[256];
    std::snprintf(sz, sizeof sz, "%u/%u", static_cast<unsigned>(cage.GetShownAmount()),
                  static_cast<unsigned>(cage.GetCapacity()));
    m_staCapacity.SetWindowTextA(sz);
    RefreshFillIcon();

    for (int k = 0; k < SLOTS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Page 2 with k = 3 gives 2 * 5 + 3 = 13, the fourteenth record. A slot beyond the list's
        // end keeps bShown false and is hidden below.
        const int nIndex = m_nPage * SLOTS + k;
        bool bShown = false;
        if (nIndex < nCatches) {
            const SCageRecord& c = catches[static_cast<std::size_t>(nIndex)];
            bShown = cageslots::ShowFace(m_imgSlots[i], c.id, c.dwValue);
        }
        if (!bShown)
            m_imgSlots[i].ShowWindow(0);
        // Button and frame follow the face: if ShowFace returns false, the whole slot disappears
        // even though the record exists.
        m_btnUse[i].ShowWindow(bShown ? 5 : 0);
        m_imgFrames[i].ShowWindow(bShown ? 5 : 0);
    }
    const int nPages = PageAmount();
    // The last argument turns true with the sixth catch: 5 fit on one page, 6 do not.
    cageslots::ShowPaging(m_staPage, m_btnPrev, m_btnNext, m_nPage, nPages, nCatches > SLOTS);
}

// Each state first removes the effect of the other, so that the two do not overlap on the icon.
// The test before adding keeps repeated refreshes from adding an effect that is already there.
void CDlgCageSmall::RefreshFillIcon() {
    const CCaptureCage& cage = g_objHero.GetCaptureCage();
    // Full is tested before two thirds, so that a full cage does not end in the weaker state. A
    // count of 0 with a capacity of 0 also lands here.
    if (cage.GetCount() >= cage.GetCapacity()) {
        m_btnFill.DeleteFgEffect(kCageEffectFullSoon);
        if (!m_btnFill.TestFgEffect(kCageEffectFull))
            m_btnFill.AddFgEffect(kCageEffectFull);
        m_btnFill.SetBackGroundAni("PetCageFull");
    } else if (cage.IsTwoThirdsFull()) {
        m_btnFill.DeleteFgEffect(kCageEffectFull);
        if (!m_btnFill.TestFgEffect(kCageEffectFullSoon))
            m_btnFill.AddFgEffect(kCageEffectFullSoon);
        m_btnFill.SetBackGroundAni("PetCageFullSoon");
    } else {
        m_btnFill.DeleteFgEffect(kCageEffectFull);
        m_btnFill.DeleteFgEffect(kCageEffectFullSoon);
        m_btnFill.SetBackGroundAni("PetCageNotFull");
    }
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(TEXT_CAGE_FILL_TIP), cage.GetShownAmount(),
               static_cast<int>(cage.GetCapacity()));
    m_btnFill.SetTipShow(sz, 0xffffffff, 0);
}

int CDlgCageSmall::GetShownSlots() const {
    int n = 0;
    for (int k = 0; k < SLOTS; ++k)
        if (m_imgSlots[static_cast<std::size_t>(k)].IsWindowVisible())
            ++n;
    return n;
}

void CDlgCageSmall::OnPageTurned() {
    Refresh();
}

// Either button closes a visible large cage, whichever one opened it. The opener is remembered
// only on opening, and UpdateToggleButtons uses it to hold that button down.
void CDlgCageSmall::ToggleLargeCage(int nOpener) {
    if (m_pLarge == nullptr)
        return;
    if (m_pLarge->IsWindowVisible()) {
        m_pLarge->ShowDialog(0);
        m_nOpener = OPENER_NONE;
        return;
    }
    m_pLarge->ShowDialog(5);
    m_nOpener = nOpener;
}

void CDlgCageSmall::UseRecord(int k) {
    if (k < 1 || k > SLOTS)
        return;
    // Since k counts from 1, page 1 with k = 2 gives 1 * 5 + 2 - 1 = 6. The list may have shrunk
    // since the slot was drawn, so the index is checked before use.
    const auto nIndex = static_cast<std::size_t>(m_nPage * SLOTS + k - 1);
    const std::vector<SCageRecord>& catches = SmallCageCatches();
    if (nIndex < catches.size())
        g_objHero.GetCaptureCage().SendEntryAction4(catches[nIndex].id);
}

void CDlgCageSmall::ViewRecord(int k) {
    if (k < 1 || k > SLOTS || m_pHost == nullptr)
        return;
    const auto nIndex = static_cast<std::size_t>(m_nPage * SLOTS + k - 1);
    const std::vector<SCageRecord>& catches = SmallCageCatches();
    if (nIndex >= catches.size() || (catches[nIndex].dwValue2 & CAGE_CATCH_TRANSFORM) == 0)
        return;
    // Copied out first, so the calls below do not depend on the list entry staying in place.
    const std::uint32_t id = catches[nIndex].id;
    // Hidden first and shown last, so a host that was already open comes up again with the record
    // and the transform lock set.
    m_pHost->ShowDialog(0);
    g_objHero.GetCaptureCage().SetCurRecordId(id);
    m_pHost->SetTransformLock(true);
    m_pHost->ShowDialog(5);
}

int CDlgCageSmall::Show() {
    if (!IsWindowVisible())
        return 0;
    UpdateToggleButtons();
    const int r = CMainWindow<IDD_CDlgCageSmall, 130>::Show();
    ShowFlyTip();
    return r;
}

void CDlgCageSmall::UpdateToggleButtons() {
    const bool bLargeShown = m_pLarge != nullptr && m_pLarge->IsWindowVisible();
    // The large cage may also close without ToggleLargeCage, so the opener is dropped as soon as
    // that window is no longer visible.
    if (!bLargeShown)
        m_nOpener = OPENER_NONE;
    const std::pair<CMyYvButton*, int> buttons[] = {{&m_btnFill, OPENER_FILL},
                                                    {&m_btnMore, OPENER_MORE}};
    for (const auto& [pButton, nOpener] : buttons) {
        // The opener's button stays on frame 1 while the large cage is up. Otherwise the cursor
        // decides: 1 when pressed inside, 3 when hovering, 0 elsewhere.
        if (bLargeShown && m_nOpener == nOpener) {
            pButton->SetFrame(1);
            continue;
        }
        bool bDownInside = false;
        bool bInside = false;
        GetCursorWindowState(pButton, &bDownInside, &bInside);
        pButton->SetFrame(bDownInside ? 1 : bInside ? 3 : 0);
    }
}

void CDlgCageSmall::ShowFlyTip() {
    const std::vector<SCageRecord>& catches = SmallCageCatches();
    for (int k = 0; k < SLOTS; ++k) {
        const auto nIndex = static_cast<std::size_t>(m_nPage * SLOTS + k);
        // Slots follow list order, so the first index past the end means the later slots have no
        // catch either.
        if (nIndex >= catches.size())
            return;
        const CMyYvImage& picture = m_imgSlots[static_cast<std::size_t>(k)];
        if (!picture.IsWindowVisible() || !IsCursorInWindow(&picture))
            continue;
        RECT rc{};
        picture.GetWindowRect(rc);
        cageslots::ShowEntryTip(catches[nIndex].id, rc.right, rc.bottom);
        return;
    }
}
