/*
 * Runs the common part of a word-writing window: binding its controls, opening it for a receiver
 * and keeping an offered word. The send button and a picked emotion lead to the virtual steps of
 * the concrete window. The emotion picker is a separate window that reports back by message, is
 * placed again when this one moves and is hidden with it.
 */
#include "ui/social/WordWriteWindow.h"

#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/social/LeaveWordText.h"
#include "ui/social/SocialShared.h"

namespace {

constexpr std::uint32_t TEXT_WORD_RECEIVER = 201085;
constexpr int WORD_NAME_MAX = 31;
constexpr int WORD_OFFER_NAME_MAX = 15;

} // namespace

void CWordWriteWindow::DoDataExchange() {
    BindFrame(m_frame, m_ids.nTitle, m_ids.nHelp, m_ids.nClose);
    DDX_Control(m_ids.nReceiver, m_staReceiver);
    DDX_Control(m_ids.nEdit, m_edtText);
    DDX_Control(m_ids.nSend, m_btnSend);
    DDX_Control(m_ids.nEmotion, m_btnEmotion);
}

void CWordWriteWindow::MessageMap() {
    PushMsgMap(WM_COMMAND, m_ids.nSend, [this] { OnSend(); });
    PushMsgMap(WM_COMMAND, m_ids.nEmotion, [this] { ToggleWordEmotions(*this); });
}

int CWordWriteWindow::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staReceiver, m_edtText, m_btnSend, m_btnEmotion);
    m_edtText.SetLimitText(TEXT_LIMIT);
    return 1;
}

void CWordWriteWindow::OnHidden() {
    HideWordEmotions(*this);
}

LRESULT CWordWriteWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The picker's choice arrives as a main command with the emotion number in lParam; other
    // messages go on to the base dialog.
    if (msg == WM_MAINCMD && wParam == WORD_EMOTION_PICKED) {
        OnEmotion(static_cast<int>(lParam));
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CWordWriteWindow::OnMove(int x, int y) {
    CMyYvDialog::OnMove(x, y);
    PlaceWordEmotions(*this);
}

bool CWordWriteWindow::OpenFor(const char* pszName) {
    if (pszName == nullptr || *pszName == '\0')
        return false;
    // The name is cut and stored first, because the receiver line below is built from the stored
    // copy. Reopening replaces the receiver and clears any unfinished text.
    m_strReceiver = CutWordText(pszName, WORD_NAME_MAX);
    ShowDialog(5);
    BringWindowToTop();
    uibase::SetFormatted(m_staReceiver, TEXT_WORD_RECEIVER, m_strReceiver.c_str());
    m_edtText.SetWindowTextA("");
    m_edtText.SetFocus();
    return true;
}

// The offer has its own fields, so keeping one leaves the receiver and text of an open window
// alone. Both arguments are checked before either is stored, so a half offer never replaces an
// earlier one.
bool CWordWriteWindow::KeepOffer(const char* pszName, const char* pszText) {
    if (pszName == nullptr || *pszName == '\0' || pszText == nullptr || *pszText == '\0')
        return false;
    m_strOfferName = CutWordText(pszName, WORD_OFFER_NAME_MAX);
    m_strOfferText = CutWordText(pszText, TEXT_LIMIT);
    return true;
}

void CWordWriteWindow::Ask(int nKind) {
    ShowMainMsgBox(nKind);
}
