/*
 * Lets the player put a Phantling forward as a totem or withdraw it, with the mode and the
 * selected id as the state that the other methods read. A press on the portrait during a drag
 * leads through PreTranslateMessage to SelectPhantling, which stores the id and enters mode 2.
 * OnConfirm then sends the registration or first asks about a cancellation. SetMode writes texts
 * and switches buttons once per change, while Show works out on each call which lines are visible
 * and draws the model. Hiding the window drops both selection and model.
 */
#include "ui/social/DlgTotemRegister.h"

#include "feature/Phantling.h"
#include "feature/PhantlingTotem.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgCorpsTotem.h"
#include "ui/social/SocialShared.h"
#include "window/WinMsg.h"

#include <initializer_list>

namespace {

// The score and species texts serve twice: put in unformatted when the dialog starts, and as
// format strings for the chosen Phantling's values in mode 2.
constexpr std::uint32_t REG_TEXT_SCORE = 200022;
constexpr std::uint32_t REG_TEXT_SPECIES = 200023;
constexpr std::uint32_t REG_TEXT_DONE = 200024;
constexpr std::uint32_t REG_TEXT_DONE_SPECIES = 200025;
constexpr std::uint32_t REG_TEXT_DONE_VALUE = 200026;
constexpr std::uint32_t REG_TEXT_ANSWER = 200027;
constexpr std::uint32_t REG_TEXT_ANSWER_TEXT = 200028;
constexpr std::uint32_t REG_TEXT_LOW_SCORE = 200031;
constexpr std::uint32_t REG_TEXT_SERVES = 200380;
constexpr std::uint32_t REG_TEXT_SERVES2 = 200381;
constexpr std::uint32_t REG_TEXT_CANCEL_ASK = 200382;

// The test is a plain less-than, so 499 is refused and 500 accepted.
constexpr std::uint32_t TOTEM_LEAST_SCORE = 500;
constexpr int TOTEM_DRAG_SOURCE = 29; // a Phantling of the Phantling window
constexpr int TOTEM_DROP_TARGET = 30; // the drag ends on the registration
constexpr int MSGBOX_TOTEM_CANCEL = 91;
constexpr int TOTEM_PREVIEW_TILT = -20;
constexpr int TOTEM_PREVIEW_TURN = -45;

} // namespace

CDlgTotemRegister::CDlgTotemRegister() : CMyYvDialog(IDD) {}

// Defined here, where CDummy is a complete type; the header only declares it, and the unique_ptr
// member could not delete it there.
CDlgTotemRegister::~CDlgTotemRegister() = default;

void CDlgTotemRegister::DoDataExchange() {
    DDX_Control(TOTEMREG_IDC_PORTRAIT, m_imgPortrait);
    DDX_Control(TOTEMREG_IDC_NAME, m_staName);
    BindFrame(m_frame, TOTEMREG_IDC_TITLE, TOTEMREG_IDC_HELP, TOTEMREG_IDC_CLOSE);
    DDX_Control(TOTEMREG_IDC_FIRST, m_staFirst);
    DDX_Control(TOTEMREG_IDC_SCORE, m_staScore);
    DDX_Control(TOTEMREG_IDC_SPECIES, m_staSpecies);
    DDX_Control(TOTEMREG_IDC_SERVES, m_staServes);
    DDX_Control(TOTEMREG_IDC_SERVES2, m_staServes2);
    DDX_Control(TOTEMREG_IDC_DONE, m_staDone);
    DDX_Control(TOTEMREG_IDC_DONE_SPECIES, m_staDoneSpecies);
    DDX_Control(TOTEMREG_IDC_DONE_VALUE, m_staDoneValue);
    DDX_Control(TOTEMREG_IDC_ANSWER, m_staAnswer);
    DDX_Control(TOTEMREG_IDC_ANSWER_TEXT, m_staAnswerText);
    DDX_Control(TOTEMREG_IDC_CONFIRM, m_btnConfirm);
    DDX_Control(TOTEMREG_IDC_REFUSE, m_btnRefuse);
    DDX_Control(TOTEMREG_IDC_REFUSE2, m_btnRefuse2);
    DDX_Control(TOTEMREG_IDC_MINE, m_btnMine);
}

void CDlgTotemRegister::MessageMap() {
    PushMsgMap(WM_COMMAND, TOTEMREG_IDC_CONFIRM, [this] { OnConfirm(); });
    // Both buttons close the window. SetMode shows the first beside the confirm button in mode 2
    // and the second by itself in modes 1, 3 and 4.
    for (unsigned nId : {TOTEMREG_IDC_REFUSE, TOTEMREG_IDC_REFUSE2})
        MapCloseButton(nId);
    PushMsgMap(WM_COMMAND, TOTEMREG_IDC_MINE, [this] { OnMyTotem(); });
}

int CDlgTotemRegister::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_imgPortrait, m_staName, m_frame, m_staFirst, m_staScore, m_staSpecies, m_staServes,
             m_staServes2, m_staDone, m_staDoneSpecies, m_staDoneValue, m_staAnswer,
             m_staAnswerText, m_btnConfirm, m_btnRefuse, m_btnRefuse2, m_btnMine);
    m_staName.SetWindowTextA("");
    m_staScore.SetWindowTextA(CHero::DataSetText(REG_TEXT_SCORE));
    m_staSpecies.SetWindowTextA(CHero::DataSetText(REG_TEXT_SPECIES));
    m_staDone.SetWindowTextA(CHero::DataSetText(REG_TEXT_DONE));
    m_staDoneSpecies.SetWindowTextA(CHero::DataSetText(REG_TEXT_DONE_SPECIES));
    m_staDoneValue.SetWindowTextA(CHero::DataSetText(REG_TEXT_DONE_VALUE));
    m_staAnswer.SetWindowTextA(CHero::DataSetText(REG_TEXT_ANSWER));
    m_staAnswerText.SetWindowTextA(CHero::DataSetText(REG_TEXT_ANSWER_TEXT));
    m_staAnswerText.SetMutiLine(1);
    m_staServes.SetWindowTextA(CHero::DataSetText(REG_TEXT_SERVES));
    m_staServes2.SetWindowTextA(CHero::DataSetText(REG_TEXT_SERVES2));
    SetMode(1);
    return 1;
}

// The mode is written directly because SetMode returns at once for a window that isn't visible.
// The id kept for a cancellation stays, so a question still open can be answered after the window
// has gone.
void CDlgTotemRegister::OnHidden() {
    m_pPreview.reset();
    ClearSelection();
    m_ucMode = 1;
}

void CDlgTotemRegister::CreatePreview() {
    if (m_pPreview == nullptr)
        m_pPreview = std::make_unique<CDummy>();
}

// The drop is recognised by the button going down on the portrait while a drag is running, not by
// a release. The drag must come from the Phantling window and carry a nonzero id that the hero
// still has. The message goes on to the base class in every case, so normal control handling still
// happens.
int CDlgTotemRegister::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_LBUTTONDOWN) {
        if (uibase::IsCursorOn(m_imgPortrait)) {
            CreatePreview();
            const CDragManager* pDrag = MainDragManager();
            SDragInfo info{};
            if (pDrag != nullptr && pDrag->IsDragging() &&
                pDrag->GetDragSrcKind() == TOTEM_DRAG_SOURCE && pDrag->GetDragInfo(&info) &&
                info.nData != 0) {
                const std::uint32_t id = static_cast<std::uint32_t>(info.nData);
                if (const CPhantling* p = g_objHero.GetPhantling(id))
                    SelectPhantling(p->GetLook(), id);
            }
        }
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

void CDlgTotemRegister::ClearSelection() {
    m_idSelected = 0;
    m_staName.SetWindowTextA("");
}

// An unknown id or too low a score returns before anything changes, so an earlier choice and its
// mode survive a refused drop.
void CDlgTotemRegister::SelectPhantling(std::uint32_t dwLook, std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return;
    if (p->GetScore() < TOTEM_LEAST_SCORE) {
        ShowSystemTextById(REG_TEXT_LOW_SCORE);
        return;
    }
    PostMainDlgCmd(UICMD_DRAG_DROP, TOTEM_DROP_TARGET);
    // The id must be stored before SetMode(2), which looks the Phantling up by it to fill in the
    // name, score and species.
    m_idSelected = idPhantling;
    CreatePreview();
    m_pPreview->SetLook(static_cast<int>(dwLook));
    SetMode(2);
}

// Looks the selected Phantling up afresh instead of keeping a pointer, so one that has gone since
// is handled as null in each case below.
void CDlgTotemRegister::SetMode(int nMode) {
    if (!IsWindowVisible())
        return;
    // All three buttons go off first, so each case only has to switch on its own.
    for (CMyYvButton* pBtn : {&m_btnConfirm, &m_btnRefuse, &m_btnRefuse2})
        pBtn->ShowWindow(0);
    m_ucMode = static_cast<std::uint8_t>(nMode);
    const CPhantling* p = m_idSelected != 0 ? g_objHero.GetPhantling(m_idSelected) : nullptr;
    const char* pszSpecies = p != nullptr ? GetPhantlingTypeName(p->GetType()) : nullptr;
    switch (nMode) {
    case 1:
        m_btnRefuse2.ShowWindow(5);
        break;
    case 2:
        m_btnConfirm.ShowWindow(5);
        m_btnRefuse.ShowWindow(5);
        if (p == nullptr) {
            m_staScore.SetWindowTextA("");
            // With no Phantling the score and species lines are emptied, because Show still makes
            // them visible in mode 2 when nothing marks the choice as registered.
            m_staSpecies.SetWindowTextA("");
        } else if (p->m_bTotemMark != 0) {
            m_staServes.SetWindowTextA(CHero::DataSetText(REG_TEXT_SERVES));
            m_staServes2.SetWindowTextA(CHero::DataSetText(REG_TEXT_SERVES2));
        } else {
            m_staScore.SetWindowTextA(
                uibase::Formatted<256>(REG_TEXT_SCORE, p->GetScore()).c_str());
            if (pszSpecies != nullptr)
                m_staSpecies.SetWindowTextA(
                    uibase::Formatted<256>(REG_TEXT_SPECIES, pszSpecies).c_str());
        }
        if (p != nullptr)
            m_staName.SetWindowTextA(p->GetShownName());
        break;
    case 3: {
        m_btnRefuse2.ShowWindow(5);
        if (p == nullptr) {
            for (CMyYvStatic* pSta : {&m_staDone, &m_staDoneSpecies, &m_staDoneValue})
                pSta->SetWindowTextA("");
            break;
        }
        // The result comes from the hero's totem data, not from the Phantling. The second value
        // counts from zero and is shown from one, so a stored 0 reads as 1; the first is shown
        // unchanged.
        const STotemRegistration& reg = g_objHero.GetPhantlingTotem().GetRegistration();
        m_staDone.SetWindowTextA(CHero::DataSetText(REG_TEXT_DONE));
        m_staDoneSpecies.SetWindowTextA(
            pszSpecies != nullptr
                ? uibase::Formatted<256>(REG_TEXT_DONE_SPECIES, pszSpecies, reg.dwValue[1] + 1)
                      .c_str()
                : "");
        m_staDoneValue.SetWindowTextA(
            uibase::Formatted<256>(REG_TEXT_DONE_VALUE, reg.dwValue[0]).c_str());
        break;
    }
    case 4:
        m_btnRefuse2.ShowWindow(5);
        if (p != nullptr) {
            m_staAnswer.SetWindowTextA(CHero::DataSetText(REG_TEXT_ANSWER));
            m_staAnswerText.SetWindowTextA(g_objHero.GetPhantlingTotem().GetText());
        }
        break;
    // Neither number lasts as a mode: the selection is cleared and the mode ends as 1, so Show
    // goes back to the opening line.
    case 5:
    case 6:
        ClearSelection();
        m_ucMode = 1;
        break;
    default:
        break;
    }
}

// The totem mark decides what confirming means: a marked Phantling leads to the cancel question,
// an unmarked one is registered straight away.
void CDlgTotemRegister::OnConfirm() {
    const CPhantling* p = m_idSelected != 0 ? g_objHero.GetPhantling(m_idSelected) : nullptr;
    if (p == nullptr)
        return;
    if (p->m_bTotemMark != 0) {
        // The id is copied because the selection may change or be cleared while the question is
        // open; CancelRegister works from this copy.
        m_idCancel = m_idSelected;
        ShowMainMsgBox(MSGBOX_TOTEM_CANCEL, CHero::DataSetText(REG_TEXT_CANCEL_ASK));
        return;
    }
    g_objHero.GetPhantlingTotem().Register(m_idSelected);
    // With the button hidden, a second press can't repeat the request; entering mode 2 again
    // brings it back.
    m_btnConfirm.ShowWindow(0);
}

void CDlgTotemRegister::OnMyTotem() {
    ShowDialog(0);
    if (m_pDetail != nullptr)
        m_pDetail->ShowDialog(5);
}

// Acts on the id kept by OnConfirm or KeepCancel, whatever is selected now; zero means that none
// was kept.
void CDlgTotemRegister::CancelRegister() {
    if (m_idCancel != 0)
        g_objHero.GetPhantlingTotem().CancelRegister(m_idCancel);
}

// Advances the model, sets line visibility, lets the base class draw the controls and draws the
// model last. That order puts the figure over the portrait instead of under it.
int CDlgTotemRegister::Show() {
    if (!IsWindowVisible())
        return 0;
    const CPhantling* p = m_idSelected != 0 ? g_objHero.GetPhantling(m_idSelected) : nullptr;
    if (m_pPreview != nullptr && p != nullptr)
        m_pPreview->Process();
    // Each mode shows its own lines; the portrait, the way to the hero's own
    // registrations, help and close always.
    const bool bRegistered = p != nullptr && p->m_bTotemMark != 0;
    // Visibility follows the current totem mark, so a mark that changes while the window is open
    // swaps the lines without a call to SetMode. In mode 2 a marked Phantling shows the name and
    // the two serves lines, and an unmarked one the name, score and species.
    const struct {
        CYvCtrl* pCtrl;
        bool bShown;
    } modeLines[] = {
        {&m_staFirst, m_ucMode == 1},
        {&m_staServes, m_ucMode == 2 && bRegistered},
        {&m_staServes2, m_ucMode == 2 && bRegistered},
        {&m_staScore, m_ucMode == 2 && !bRegistered},
        {&m_staSpecies, m_ucMode == 2 && !bRegistered},
        {&m_staDone, m_ucMode == 3},
        {&m_staDoneSpecies, m_ucMode == 3},
        {&m_staDoneValue, m_ucMode == 3},
        {&m_staAnswer, m_ucMode == 4},
        {&m_staAnswerText, m_ucMode == 4},
        {&m_staName, m_ucMode >= 2 && m_ucMode <= 4},
    };
    for (const auto& line : modeLines)
        line.pCtrl->ShowWindow(line.bShown ? 5 : 0);
    const int nResult = CMyYvDialog::Show();
    // The model may already exist in mode 1, since any press on the portrait creates it, but it is
    // drawn only once a Phantling is chosen and another mode is set.
    if (m_ucMode != 1 && m_pPreview != nullptr && p != nullptr) {
        int nZoom = 0;
        RECT rc{};
        m_imgPortrait.GetWindowRect(rc);
        const POINT at = PlacePhantlingFigure(rc, p->GetType(), nZoom);
        m_pPreview->Show(at, nZoom, TOTEM_PREVIEW_TILT, TOTEM_PREVIEW_TURN, 0);
    }
    return nResult;
}
