/*
 * Writes a word to a named receiver and handles offers to leave one. OnSend checks the text and
 * the hero's level and then talks on the word channel. An offer starts in AskSend, which keeps
 * name, text and a packed value while a message box asks; OnMsgBoxAnswer reads them back, may ask
 * a second time, and ends in ReopenWithOffer. That path only fills the window, so nothing is sent
 * until the hero presses Send.
 */
#include "ui/social/DlgLeaveWord.h"

#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/SystemTextById.h"
#include "ui/social/LeaveWordText.h"
#include "ui/social/SocialShared.h"

namespace {

constexpr std::uint32_t TEXT_LEAVEWORD_EMPTY = 201096;
constexpr std::uint32_t TEXT_LEAVEWORD_LEVEL = 201095;
constexpr std::uint32_t TEXT_LEAVEWORD_VIP = 201104;
constexpr std::uint32_t TEXT_LEAVEWORD_ONLINE = 201103;
constexpr DWORD TALK_CHANNEL_WORD = 2110;
// An offer whose count has reached 5 is refused unless the hero's VIP level is at least 4.
constexpr std::uint32_t LEAVEWORD_OFFER_COUNT_VIP = 5;
constexpr int LEAVEWORD_VIP_FREE = 4;

} // namespace

void CDlgLeaveWord::DoDataExchange() {
    CWordWriteWindow::DoDataExchange();
    DDX_Control(LEAVEWORD_IDC_CANCEL, m_btnCancel);
}

void CDlgLeaveWord::MessageMap() {
    CWordWriteWindow::MessageMap();
    MapCloseButton(LEAVEWORD_IDC_CANCEL);
}

int CDlgLeaveWord::OnInitDialog() {
    CWordWriteWindow::OnInitDialog();
    AddShown(m_btnCancel);
    m_btnSend.EnableWindow(false);
    return 1;
}

LRESULT CDlgLeaveWord::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CWordWriteWindow::WindowProc(msg, wParam, lParam);
    // The edit took the key before this window hears it; a picked emotion
    // updates the button itself.
    if (IsTypedIn(msg, wParam, LEAVEWORD_IDC_EDIT) || msg == WM_CHAR || msg == WM_KEYDOWN)
        UpdateSendButton();
    return r;
}

void CDlgLeaveWord::OnEmotion(int nEmotion) {
    const std::string& text = m_edtText.GetWindowText();
    // Tested before the code is added, so the text may end up past this length by one emotion
    // code.
    if (static_cast<int>(text.size()) >= WORD_EMOTION_ROOM)
        return;
    m_edtText.SetWindowTextA((text + WordEmotionCode(nEmotion)).c_str());
    UpdateSendButton();
}

void CDlgLeaveWord::UpdateSendButton() {
    m_btnSend.EnableWindow(!m_edtText.GetWindowText().empty());
}

void CDlgLeaveWord::Open(const char* pszName) {
    if (OpenFor(pszName))
        UpdateSendButton();
}

void CDlgLeaveWord::AskSend(const char* pszName, const char* pszText, std::uint32_t dwValue) {
    if (!KeepOffer(pszName, pszText))
        return;
    // Stored before the question, because the answer handler unpacks it.
    m_dwOfferValue = dwValue;
    Ask(MSGBOX_ASK);
}

void CDlgLeaveWord::OnSend() {
    // Cut first and tested afterwards, so a text whose kept part is blank counts as empty. Each
    // refusal below leaves the window open with the text still in it.
    const std::string text = CutWordText(m_edtText.GetWindowText().c_str(), 499);
    if (IsBlankWord(text)) {
        ShowSystemTextById(TEXT_LEAVEWORD_EMPTY);
        return;
    }
    if (g_objHero.GetLevel() < static_cast<std::uint32_t>(MIN_LEVEL)) {
        ShowSystemTextById(TEXT_LEAVEWORD_LEVEL);
        return;
    }
    g_objHero.Talk(m_strReceiver.c_str(), text.c_str(), "", 0, TALK_CHANNEL_WORD, 0);
    ShowDialog(0);
}

void CDlgLeaveWord::ReopenWithOffer() {
    if (IsWindowVisible())
        ShowDialog(0);
    Open(m_strOfferName.c_str());
    // Open can decline the receiver; the offer's text must not then be put into a hidden window.
    if (!IsWindowVisible())
        return;
    m_edtText.SetWindowTextA(m_strOfferText.c_str());
    m_edtText.SetFocus();
    m_btnSend.EnableWindow(true);
}

void CDlgLeaveWord::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (!bOk)
        return;
    // This is the second question's answer. The count was already checked after the first one and
    // is not checked again.
    if (nKind == MSGBOX_ONLINE) {
        ReopenWithOffer();
        return;
    }
    if (nKind != MSGBOX_ASK)
        return;
    // The low 16 bits hold the count and the high 16 the flag. For example, 0x00010003 gives count
    // 3 and flag 1, so the second box follows, while 0x00000003 gives flag 0 and reopens the
    // window at once.
    const std::uint32_t nCount = m_dwOfferValue & 0xffffu;
    const std::uint32_t nFlag = m_dwOfferValue >> 16;
    if (nCount >= LEAVEWORD_OFFER_COUNT_VIP && g_objHero.GetVipLevel() < LEAVEWORD_VIP_FREE) {
        ShowSystemTextById(TEXT_LEAVEWORD_VIP);
        return;
    }
    if (nFlag == 0) {
        ReopenWithOffer();
        return;
    }
    // Without a message box the offer ends here, and the window is not reopened.
    if (CDlgMessageBox* pBox = MainMsgBox()) {
        char szText[256];
        // The receiver's name is an argument, never the format.
        SafeFormat(szText, CHero::DataSetText(TEXT_LEAVEWORD_ONLINE), m_strOfferName.c_str());
        SMsgBoxParam param;
        param.nKind = MSGBOX_ONLINE;
        param.pszText = szText;
        pBox->ShowMsgBox(param);
        pBox->Text().SetWindowTextA(szText);
    }
}
