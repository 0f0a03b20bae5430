/*
 * Writes a message to a friend and chooses its way by whether that friend is online. OnSend leaves
 * the text as a word for an away friend, but for an online one keeps it in m_strChatText and asks
 * first; a yes leads to OnSwitchToChat. AskLeaveWord takes the other way in: it keeps an offered
 * name and text, and a yes makes OnOffer open the window with them filled in. Both questions come
 * back through OnMsgBoxAnswer, told apart by box kind.
 */
#include "ui/social/DlgFriendLeaveWord.h"

#include "chatext/ChatExt.h"
#include "feature/FriendList.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/SystemTextById.h"
#include "ui/social/LeaveWordText.h"

namespace {

constexpr std::uint32_t TEXT_FRIENDWORD_EMPTY = 201087;
constexpr std::uint32_t TEXT_FRIENDWORD_NOT_FRIEND = 201083;
constexpr std::uint32_t TEXT_FRIENDWORD_GONE = 201084;
constexpr std::uint32_t TEXT_FRIENDWORD_FULL = 201090;
constexpr DWORD TALK_CHANNEL_LEAVE_WORD = 2110;
constexpr int OFFER_MODE_NAMED = 2;
constexpr WPARAM FRIENDWORD_KEY_BACK = 8;

} // namespace

void CDlgFriendLeaveWord::OnEmotion(int nEmotion) {
    if (static_cast<int>(m_edtText.GetWindowText().size()) >= WORD_EMOTION_ROOM)
        return;
    // As typed: the edit keeps its own caret and limit.
    m_edtText.SetFocus();
    // The cast keeps bytes above 127 positive; a signed char would be sign-extended into a huge
    // WPARAM.
    for (char ch : WordEmotionCode(nEmotion))
        m_edtText.WindowProc(WM_CHAR, static_cast<unsigned char>(ch), 0);
}

int CDlgFriendLeaveWord::PreTranslateMessage(MSG* pMsg) {
    // The edit took the key first: a character it had no room for left the
    // full text as it was.
    const int nLength = static_cast<int>(m_edtText.GetWindowText().size());
    // Both the length now and the one before must be at the limit. The character that fills the
    // last place therefore gives no hint, the next one does, and backspace never does.
    if (pMsg->message == WM_CHAR && pMsg->wParam != FRIENDWORD_KEY_BACK && m_edtText.HasFocus() &&
        nLength >= TEXT_LIMIT && m_nTypedLength >= TEXT_LIMIT)
        ShowSystemTextById(TEXT_FRIENDWORD_FULL);
    m_nTypedLength = nLength;
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

void CDlgFriendLeaveWord::Open(const char* pszName, std::uint32_t dwLook) {
    if (!OpenFor(pszName))
        return;
    m_dwLook = dwLook;
    m_nTypedLength = 0;
}

void CDlgFriendLeaveWord::AskLeaveWord(const char* pszName, const char* pszText,
                                       std::uint32_t dwLook, int nMode) {
    // Look and mode are stored only once the name and text were accepted, so a rejected offer
    // leaves the earlier values alone.
    if (!KeepOffer(pszName, pszText))
        return;
    m_dwOfferLook = dwLook;
    m_nOfferMode = nMode;
    Ask(MSGBOX_OFFER);
}

void CDlgFriendLeaveWord::OnSend() {
    const std::string text = CutWordText(m_edtText.GetWindowText().c_str(), 499);
    if (IsBlankWord(text)) {
        ShowSystemTextById(TEXT_FRIENDWORD_EMPTY);
        return;
    }
    // The friend list is asked at sending time, because the receiver may have been removed or come
    // online since the window opened.
    const SFriendInfo* pFriend = g_objHero.GetFriendList().GetFriendByName(m_strReceiver.c_str());
    if (pFriend == nullptr) {
        ShowWordHint(TEXT_FRIENDWORD_NOT_FRIEND, m_strReceiver.c_str());
        return;
    }
    if (pFriend->ucOnline != 0) {
        // The player is asked first; the text waits here, untrimmed.
        m_strChatText = CutWordText(text.c_str(), TEXT_LIMIT);
        Ask(MSGBOX_TO_CHAT);
        return;
    }
    // The window stays until the server names the friend back (UI 1348).
    g_objHero.Talk(m_strReceiver.c_str(), text.c_str(), "", 0, TALK_CHANNEL_LEAVE_WORD, 0);
}

void CDlgFriendLeaveWord::OnSwitchToChat() {
    ShowDialog(0);
    // Looked up once more, as the friend may have left the list while the question was open. The
    // window is already hidden by then, and only a hint is shown.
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
    // Open may decline the name and leave the window hidden; then the offered text is not put into
    // the edit.
    if (!IsWindowVisible())
        return;
    m_edtText.SetWindowTextA(m_strOfferText.c_str());
    // Open reset this to 0. Setting it to the offer's length lets a full offer give the hint at
    // the first extra character.
    m_nTypedLength = static_cast<int>(m_strOfferText.size());
    m_edtText.SetFocus();
}

void CDlgFriendLeaveWord::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    // A no to either question changes nothing here: the window and its text stay as they were.
    if (!bOk)
        return;
    if (nKind == MSGBOX_TO_CHAT)
        OnSwitchToChat();
    else if (nKind == MSGBOX_OFFER)
        OnOffer();
}
