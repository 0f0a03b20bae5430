#include "ui/social/DlgFriendLeaveWord.h"

#include "chatext/ChatExt.h"
#include "feature/FriendList.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/phantling/SystemTextById.h"
#include "ui/social/LeaveWordText.h"

namespace {

constexpr std::uint32_t TEXT_FRIENDWORD_RECEIVER = 201085;
constexpr std::uint32_t TEXT_FRIENDWORD_EMPTY = 201087;
constexpr std::uint32_t TEXT_FRIENDWORD_NOT_FRIEND = 201083;
constexpr std::uint32_t TEXT_FRIENDWORD_GONE = 201084;
constexpr std::uint32_t TEXT_FRIENDWORD_FULL = 201090;
constexpr DWORD TALK_CHANNEL_LEAVE_WORD = 2110;
constexpr int OFFER_MODE_NAMED = 2;
constexpr int FRIENDWORD_NAME_MAX = 31;
constexpr int FRIENDWORD_OFFER_NAME_MAX = 15;
constexpr WPARAM FRIENDWORD_KEY_BACK = 8;

} // namespace

void CDlgFriendLeaveWord::DoDataExchange() {
    DDX_Control(FRIENDWORD_IDC_TITLE, m_staTitle);
    DDX_Control(FRIENDWORD_IDC_RECEIVER, m_staReceiver);
    DDX_Control(FRIENDWORD_IDC_EDIT, m_edtText);
    DDX_Control(FRIENDWORD_IDC_SEND, m_btnSend);
    DDX_Control(FRIENDWORD_IDC_EMOTION, m_btnEmotion);
    DDX_Control(FRIENDWORD_IDC_HELP, m_btnHelp);
    DDX_Control(FRIENDWORD_IDC_CLOSE, m_btnClose);
}

void CDlgFriendLeaveWord::MessageMap() {
    PushMsgMap(WM_COMMAND, FRIENDWORD_IDC_SEND, [this] { OnSend(); });
    PushMsgMap(WM_COMMAND, FRIENDWORD_IDC_HELP,
               [] { PostMainDlgCmd(UICMD_HELP, static_cast<int>(IDD)); });
    PushMsgMap(WM_COMMAND, FRIENDWORD_IDC_CLOSE, [this] { ShowDialog(0); });
    PushMsgMap(WM_COMMAND, FRIENDWORD_IDC_EMOTION, [this] { ToggleWordEmotions(*this); });
}

LRESULT CDlgFriendLeaveWord::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MAINCMD && wParam == WORD_EMOTION_PICKED) {
        OnEmotion(static_cast<int>(lParam));
        return 0;
    }
    if (msg == WM_SHOWWINDOW && wParam == 0)
        HideWordEmotions(*this);
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgFriendLeaveWord::OnMove(int x, int y) {
    CMyYvDialog::OnMove(x, y);
    PlaceWordEmotions(*this);
}

void CDlgFriendLeaveWord::OnEmotion(int nEmotion) {
    if (static_cast<int>(m_edtText.GetWindowText().size()) >= WORD_EMOTION_ROOM)
        return;
    // As typed: the edit keeps its own caret and limit.
    m_edtText.SetFocus();
    for (char ch : WordEmotionCode(nEmotion))
        m_edtText.WindowProc(WM_CHAR, static_cast<unsigned char>(ch), 0);
}

int CDlgFriendLeaveWord::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (CYvCtrl* pCtrl : {static_cast<CYvCtrl*>(&m_staTitle),
                           static_cast<CYvCtrl*>(&m_staReceiver), static_cast<CYvCtrl*>(&m_edtText),
                           static_cast<CYvCtrl*>(&m_btnSend), static_cast<CYvCtrl*>(&m_btnEmotion),
                           static_cast<CYvCtrl*>(&m_btnHelp), static_cast<CYvCtrl*>(&m_btnClose)})
        AddCtrl(pCtrl, true);
    m_edtText.SetLimitText(TEXT_LIMIT);
    return 1;
}

int CDlgFriendLeaveWord::PreTranslateMessage(MSG* pMsg) {
    // The edit took the key first: a character it had no room for left the
    // full text as it was.
    const int nLength = static_cast<int>(m_edtText.GetWindowText().size());
    if (pMsg->message == WM_CHAR && pMsg->wParam != FRIENDWORD_KEY_BACK && m_edtText.HasFocus() &&
        nLength >= TEXT_LIMIT && m_nTypedLength >= TEXT_LIMIT)
        ShowSystemTextById(TEXT_FRIENDWORD_FULL);
    m_nTypedLength = nLength;
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

void CDlgFriendLeaveWord::Open(const char* pszName, std::uint32_t dwLook) {
    if (pszName == nullptr || *pszName == '\0')
        return;
    m_strReceiver = CutWordText(pszName, FRIENDWORD_NAME_MAX);
    m_dwLook = dwLook;
    ShowDialog(5);
    BringWindowToTop();
    char szLine[256];
    SafeFormat(szLine, CHero::DataSetText(TEXT_FRIENDWORD_RECEIVER), m_strReceiver.c_str());
    m_staReceiver.SetWindowTextA(szLine);
    m_edtText.SetWindowTextA("");
    m_nTypedLength = 0;
    m_edtText.SetFocus();
}

void CDlgFriendLeaveWord::AskLeaveWord(const char* pszName, const char* pszText,
                                       std::uint32_t dwLook, int nMode) {
    if (pszName == nullptr || *pszName == '\0' || pszText == nullptr || *pszText == '\0')
        return;
    m_strOfferName = CutWordText(pszName, FRIENDWORD_OFFER_NAME_MAX);
    m_strOfferText = CutWordText(pszText, TEXT_LIMIT);
    m_dwOfferLook = dwLook;
    m_nOfferMode = nMode;
    if (CDlgMessageBox* pBox = WordMessageBox()) {
        SMsgBoxParam param;
        param.nKind = MSGBOX_OFFER;
        pBox->ShowMsgBox(param);
    }
}

void CDlgFriendLeaveWord::OnSend() {
    const std::string text = CutWordText(m_edtText.GetWindowText().c_str(), 499);
    if (IsBlankWord(text)) {
        ShowSystemTextById(TEXT_FRIENDWORD_EMPTY);
        return;
    }
    const SFriendInfo* pFriend = g_objHero.GetFriendList().GetFriendByName(m_strReceiver.c_str());
    if (pFriend == nullptr) {
        ShowWordHint(TEXT_FRIENDWORD_NOT_FRIEND, m_strReceiver.c_str());
        return;
    }
    if (pFriend->ucOnline != 0) {
        // The player is asked first; the text waits here, untrimmed.
        m_strChatText = CutWordText(text.c_str(), TEXT_LIMIT);
        if (CDlgMessageBox* pBox = WordMessageBox()) {
            SMsgBoxParam param;
            param.nKind = MSGBOX_TO_CHAT;
            pBox->ShowMsgBox(param);
        }
        return;
    }
    // The window stays until the server names the friend back (UI 1348).
    g_objHero.Talk(m_strReceiver.c_str(), text.c_str(), "", 0, TALK_CHANNEL_LEAVE_WORD, 0);
}

void CDlgFriendLeaveWord::OnSwitchToChat() {
    ShowDialog(0);
    const SFriendInfo* pFriend = g_objHero.GetFriendList().GetFriendByName(m_strReceiver.c_str());
    if (pFriend == nullptr) {
        ShowWordHint(TEXT_FRIENDWORD_GONE, m_strReceiver.c_str());
        return;
    }
    if (IChatMgr* pChat = ChaterInfoMgrQuery())
        pChat->OpenChat(pFriend->szName, pFriend->dwLook, 0, m_strChatText.c_str(), 1);
}

void CDlgFriendLeaveWord::OnOffer() {
    if (m_nOfferMode == OFFER_MODE_NAMED)
        if (IChatMgr* pChat = ChaterInfoMgrQuery())
            pChat->SetChatName(m_strOfferName.c_str(), 0);
    ShowDialog(0);
    Open(m_strOfferName.c_str(), m_dwOfferLook);
    if (!IsWindowVisible())
        return;
    m_edtText.SetWindowTextA(m_strOfferText.c_str());
    m_nTypedLength = static_cast<int>(m_strOfferText.size());
    m_edtText.SetFocus();
}

void CDlgFriendLeaveWord::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (!bOk)
        return;
    if (nKind == MSGBOX_TO_CHAT)
        OnSwitchToChat();
    else if (nKind == MSGBOX_OFFER)
        OnOffer();
}
