/*
 * Lists the hero's Phantlings nine to a page and lets the player pick one to sign or to unchain,
 * depending on the mode given to Open. Refresh filters the Phantlings and fills the slots, and
 * each slot keeps only an id, which is looked up again when needed. A click on a slot's button
 * goes straight to Ask, while a click on a face selects it for OnOK, which then calls Ask. Ask
 * raises the matching message box and hides the dialog; no request is sent from here.
 */
#include "ui/phantling/DlgPetAnima.h"

#include "feature/Phantling.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PageText.h"
#include "ui/base/PagedRows.h"
#include "ui/base/WindowUtils.h"
#include "ui/phantling/PhantlingCharacteristic.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr unsigned kAnimaFaceIds[CDlgPetAnima::SLOTS] = {2685, 2686, 2687, 2688, 2689,
                                                         2690, 2691, 2692, 2693};
constexpr unsigned kAnimaStarsIds[CDlgPetAnima::SLOTS] = {3082, 3083, 3084, 3085, 3086,
                                                          3087, 3088, 3089, 3090};
constexpr unsigned kAnimaNameIds[CDlgPetAnima::SLOTS] = {1554, 1555, 1556, 1557, 1558,
                                                         1559, 1560, 1561, 1562};
// The ninth id does not follow on from the eighth, here and in the unchain table, so the ids are
// listed and not computed from the first.
constexpr unsigned kAnimaSignIds[CDlgPetAnima::SLOTS] = {1959, 1960, 1961, 1962, 1963,
                                                         1964, 1965, 1966, 1975};
constexpr unsigned kAnimaUnchainIds[CDlgPetAnima::SLOTS] = {1967, 1968, 1969, 1970, 1971,
                                                            1972, 1973, 1974, 1976};
constexpr unsigned kAnimaMarkIds[CDlgPetAnima::SLOTS] = {3121, 3122, 3123, 3124, 3125,
                                                         3126, 3127, 3128, 3129};

constexpr int kAnimaBoxSign = 110;
constexpr int kAnimaBoxResign = 111;
constexpr int kAnimaBoxUnchain = 112;
constexpr std::uint32_t kAnimaTextSign = 250977;
constexpr std::uint32_t kAnimaTextResign = 250978;
constexpr std::uint32_t kAnimaTextUnchain = 250979;
constexpr std::uint16_t kAnimaNotifyDblClk = 5;
constexpr const char* kAnimaSelectedEffect = "FaceSelected";

// The two flags give three states used throughout: not signed, signed, and signed with the
// unchaining pending.
bool AnimaSigned(const CPhantling& p) {
    return (p.GetFlags() & PHANTLING_FLAG_SOUL_SIGNED) != 0;
}
bool AnimaPending(const CPhantling& p) {
    return (p.GetFlags() & PHANTLING_FLAG_SOUL_UNCHAINING) != 0;
}

// The Phantling's id travels with the box, since the dialog itself is hidden once the question is
// up.
void AnimaBox(int nKind, std::uint32_t idText, std::uint32_t idPhantling) {
    ShowMainMsgBox(nKind, CHero::DataSetText(idText), static_cast<int>(idPhantling));
}

} // namespace

// This and the three getters below do not check i, which must lie in 0 to 8.
unsigned CDlgPetAnima::FaceId(int i) {
    return kAnimaFaceIds[i];
}
unsigned CDlgPetAnima::SignId(int i) {
    return kAnimaSignIds[i];
}
unsigned CDlgPetAnima::UnchainId(int i) {
    return kAnimaUnchainIds[i];
}
unsigned CDlgPetAnima::MarkId(int i) {
    return kAnimaMarkIds[i];
}

void CDlgPetAnima::Open(int nMode) {
    // Set before showing, because OnShown chooses the background and the list by the mode.
    m_nMode = nMode;
    ShowDialog(5);
}

void CDlgPetAnima::PreSetParam() {
    for (SSlot& s : m_slots)
        s.face.InitPicture(nullptr, 14, 0, 0);
}

void CDlgPetAnima::DoDataExchange() {
    for (int i = 0; i < SLOTS; ++i) {
        SSlot& s = m_slots[static_cast<std::size_t>(i)];
        DDX_Control(kAnimaFaceIds[i], s.face);
        DDX_Control(kAnimaStarsIds[i], s.stars);
        DDX_Control(kAnimaNameIds[i], s.name);
        DDX_Control(kAnimaSignIds[i], s.sign);
        DDX_Control(kAnimaUnchainIds[i], s.unchain);
        DDX_Control(kAnimaMarkIds[i], s.mark);
    }
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_OK, m_btnOk);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
    DDX_Control(IDC_CLOSE_X, m_btnCloseX);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgPetAnima::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_OK, [this] { OnOK(); });
    MapCloseButton(IDC_CLOSE_X);
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] {});
}

int CDlgPetAnima::OnInitDialog() {
    SetUpOnce();
    for (int i = 0; i < SLOTS; ++i) {
        SSlot& s = m_slots[static_cast<std::size_t>(i)];
        AddShown(s.face, s.stars, s.name, s.sign, s.unchain);
        // The dialog has no mark for the ninth slot; the slot goes without.
        s.bMarkAdded = YvGuiMgrQuery()->GetLayoutEntry(
                           static_cast<int>(IDD), static_cast<int>(kAnimaMarkIds[i])) != nullptr &&
                       AddCtrl(&s.mark);
        // The mark is for display only: it is disabled, and SlotOfCtrl does not search its ids.
        if (s.bMarkAdded)
            s.mark.EnableWindow(false);
    }
    AddShown(m_staPage, m_btnPrev, m_btnNext, m_btnOk, m_frame, m_btnCloseX, m_btnHelp);
    return 1;
}

// Each showing starts on the first page with nothing selected, so a choice made in one mode does
// not carry over into the other.
void CDlgPetAnima::OnShown() {
    m_nPage = 0;
    m_idSelected = 0;
    SetBackGroundAni(m_nMode == MODE_UNCHAIN ? "PetAnima_UnchainBG" : "PetAnima_SignBG");
    Refresh();
}

LRESULT CDlgPetAnima::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        int nRole = 0;
        const int i = SlotOfCtrl(LOWORD(wParam), &nRole);
        // Null for a control outside the slots and for an empty slot; both then go straight to the
        // base class.
        const CPhantling* p = i >= 0 ? SlotPhantling(i) : nullptr;
        const unsigned nNotify = HIWORD(wParam);
        // A role other than 0 is a sign or unchain button. If Ask raised a box the dialog is
        // already hidden, so the message ends here; if not, the base class gets it.
        if (p != nullptr && nRole != 0 && nNotify == 0) {
            if (Ask(*p))
                return 0;
        } else if (p != nullptr && nRole == 0 && IsChoosable(*p)) {
            if (nNotify == 0) {
                SelectSlot(i);
            } else if (nNotify == kAnimaNotifyDblClk) {
                SelectSlot(i);
                // OnOK returns nothing, so a change from visible to hidden is how this code learns
                // that a question was asked.
                const bool bWasShown = IsWindowVisible();
                OnOK();
                if (bWasShown && !IsWindowVisible())
                    return 0;
            }
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

// Unchaining lists only signed Phantlings, including those already pending; signing lists all of
// them.
bool CDlgPetAnima::IsEligible(const CPhantling& p) const {
    return m_nMode != MODE_UNCHAIN || AnimaSigned(p);
}

// Narrower than IsEligible: a listed Phantling may still refuse selection. For signing it must be
// unsigned or pending, for unchaining signed and not pending. Ask tests the same conditions, so
// the two have to change together.
bool CDlgPetAnima::IsChoosable(const CPhantling& p) const {
    if (m_nMode == MODE_SIGN)
        return !AnimaSigned(p) || AnimaPending(p);
    return m_nMode == MODE_UNCHAIN && AnimaSigned(p) && !AnimaPending(p);
}

// Returns true only when a box was raised and the dialog hidden. The state is tested again here
// because the sign and unchain buttons arrive without passing IsChoosable.
bool CDlgPetAnima::Ask(const CPhantling& p) {
    const std::uint32_t id = p.GetID();
    if (m_nMode == MODE_SIGN) {
        if (!AnimaSigned(p)) {
            AnimaBox(kAnimaBoxSign, kAnimaTextSign, id);
            ShowDialog(0);
            return true;
        }
        if (AnimaPending(p)) {
            ShowDialog(0);
            AnimaBox(kAnimaBoxResign, kAnimaTextResign, id);
            return true;
        }
        return false;
    }
    if (m_nMode == MODE_UNCHAIN && AnimaSigned(p) && !AnimaPending(p)) {
        AnimaBox(kAnimaBoxUnchain, kAnimaTextUnchain, id);
        ShowDialog(0);
        return true;
    }
    return false;
}

void CDlgPetAnima::OnOK() {
    if (m_idSelected == 0)
        return;
    // Looked up by id again, so a Phantling that has left the hero since it was selected is passed
    // over.
    if (const CPhantling* p = g_objHero.GetPhantling(m_idSelected))
        Ask(*p);
}

void CDlgPetAnima::OnPrevPage() {
    TurnPage(-1);
}

void CDlgPetAnima::OnNextPage() {
    TurnPage(1);
}

void CDlgPetAnima::TurnPage(int nStep) {
    // The page count rests on m_nCount from the last Refresh: 20 Phantlings make 3 pages. The list
    // is redrawn only when Step reports a turn.
    if (CPagedRows::Step(m_nPage, nStep, CPagedRows::PagesOf(m_nCount, SLOTS)))
        Refresh();
}

// One pass both counts the eligible Phantlings and fills the page. With 20 of them on page 2,
// nFirst is 18: the first 18 are only counted, the last two fill slots 0 and 1, and slots 2 to 8
// are cleared.
void CDlgPetAnima::Refresh() {
    CMyYvDialog::Refresh();
    int nCount = 0;
    const int nFirst = m_nPage * SLOTS;
    int nShown = 0;
    for (int k = 0; k < g_objHero.GetPhantlingAmount(); ++k) {
        const CPhantling* p = g_objHero.GetPhantlingByIndex(k);
        if (p == nullptr || !IsEligible(*p))
            continue;
        // nCount still holds the number of eligible Phantlings before this one, which is its place
        // in the filtered list.
        if (nCount >= nFirst && nShown < SLOTS)
            SetSlot(nShown++, *p);
        ++nCount;
    }
    m_nCount = nCount;
    // The next-page button counted the list of the refresh before: with
    // fewer Phantlings now the page may lie past the end. It comes back to
    // the last page, which is shown instead.
    const int nLast = nCount > 0 ? (nCount - 1) / SLOTS : 0;
    if (m_nPage > nLast) {
        m_nPage = nLast;
        // The page now equals the last one, so the second pass does not come here again unless the
        // list shrinks in between. With no Phantlings nLast is 0, and an empty first page is
        // shown.
        Refresh();
        return;
    }
    for (int i = nShown; i < SLOTS; ++i)
        ClearSlot(i);
    uibase::WritePageText(m_staPage, m_nPage, nLast + 1);
    UpdateSelection();
}

// A slot is reused for different Phantlings and modes, so each path sets visibility, picture and
// enabled state anew instead of relying on what the slot showed before.
void CDlgPetAnima::SetSlot(int i, const CPhantling& p) {
    SSlot& s = m_slots[static_cast<std::size_t>(i)];
    s.idPhantling = p.GetID();
    s.face.ClearPicture();
    // A Phantling with no life left is drawn with face frame 1.
    s.face.SetFrame(p.GetLife() == 0 ? 1 : 0);
    s.face.SetBackGroundAni("");
    char sz[256];
    std::snprintf(sz, sizeof sz, "%u", p.GetFace());
    s.face.SetPicture(sz, 0, false);
    s.stars.SetWindowTextA(phantlingtabs::StarText(p.GetScore()).c_str());
    s.name.SetWindowTextA(p.GetShownName());

    const bool bSigned = AnimaSigned(p);
    const bool bPending = AnimaPending(p);
    if (m_nMode == MODE_SIGN) {
        s.sign.ShowWindow(5);
        s.unchain.ShowWindow(0);
        if (s.bMarkAdded) {
            s.mark.ShowWindow(5);
            s.mark.SetBackGroundAni("");
        }
        if (!bSigned) {
            s.sign.SetBackGroundAni("PetAnima_SignBtn");
            s.sign.EnableWindow(true);
        } else if (!bPending) {
            s.sign.SetBackGroundAni("PetAnima_SignedBtn");
            s.sign.EnableWindow(false);
        } else {
            // While the unchaining is pending the Phantling can be signed afresh, so the button
            // works again.
            s.sign.SetBackGroundAni("PetAnima_AfreshSignBtn");
            s.sign.EnableWindow(true);
        }
        return;
    }
    s.sign.ShowWindow(0);
    s.unchain.ShowWindow(5);
    if (s.bMarkAdded)
        s.mark.ShowWindow(5);
    // In unchain mode Refresh passes only signed Phantlings, so from there this branch is reached
    // only in a mode that is neither of the two.
    if (!bSigned) {
        s.unchain.ShowWindow(0);
        s.unchain.SetBackGroundAni("");
        if (s.bMarkAdded)
            s.mark.ShowWindow(0);
    } else if (!bPending) {
        s.unchain.SetBackGroundAni("PetAnima_UnchainBtn");
        s.unchain.EnableWindow(true);
        if (s.bMarkAdded)
            s.mark.SetBackGroundAni("PetAnima_SignedBtn");
    } else {
        // The unchaining is already under way, so the button is disabled and the mark changes with
        // it.
        s.unchain.SetBackGroundAni("PetAnima_StayUnchainBtn");
        s.unchain.EnableWindow(false);
        if (s.bMarkAdded)
            s.mark.SetBackGroundAni("PetAnima_SigningBtn");
    }
}

void CDlgPetAnima::ClearSlot(int i) {
    SSlot& s = m_slots[static_cast<std::size_t>(i)];
    // With id 0 SlotPhantling returns null, so clicks on the empty slot's face are ignored.
    s.idPhantling = 0;
    s.face.ClearPicture();
    s.face.SetBackGroundAni("");
    s.name.SetWindowTextA("");
    s.stars.SetWindowTextA("");
    if (s.bMarkAdded)
        s.mark.SetBackGroundAni("");
    s.sign.ShowWindow(0);
    s.unchain.ShowWindow(0);
}

void CDlgPetAnima::SelectSlot(int i) {
    if (i < 0 || i >= SLOTS)
        return;
    // The id is kept and not the slot number, so the selection survives turning the page, and OnOK
    // still acts on it while its face is out of sight.
    m_idSelected = m_slots[static_cast<std::size_t>(i)].idPhantling;
    UpdateSelection();
}

void CDlgPetAnima::UpdateSelection() {
    for (SSlot& s : m_slots) {
        // Empty slots hold id 0 as well; without the first test, having no selection would light
        // up all of them.
        if (m_idSelected != 0 && m_idSelected == s.idPhantling)
            s.face.AddFgEffect(kAnimaSelectedEffect);
        else
            s.face.DeleteFgEffect(kAnimaSelectedEffect);
    }
}

// Id 1960 is not a face but stands second in the sign table, so it returns slot 1 with role 1.
// When nothing matches the result is -1 and *pnRole is left untouched.
int CDlgPetAnima::SlotOfCtrl(unsigned nId, int* pnRole) {
    // The role is the table's place: face, sign, unchain.
    int nRole = 0;
    // The order of the tables defines the role numbers WindowProc tests, so a new table belongs at
    // the end.
    for (const auto* pTable : {&kAnimaFaceIds, &kAnimaSignIds, &kAnimaUnchainIds}) {
        if (const int i = IndexIn(*pTable, nId); i >= 0) {
            *pnRole = nRole;
            return i;
        }
        ++nRole;
    }
    return -1;
}

// The index is not checked, so the caller must rule out -1 first, as WindowProc does.
const CPhantling* CDlgPetAnima::SlotPhantling(int i) const {
    const std::uint32_t id = m_slots[static_cast<std::size_t>(i)].idPhantling;
    return id != 0 ? g_objHero.GetPhantling(id) : nullptr;
}
