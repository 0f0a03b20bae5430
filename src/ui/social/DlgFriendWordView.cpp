/*
 * Shows one kept word at a time from the hero's leave-word list and lets the hero answer its
 * sender. Refresh is the centre: it reads the word at m_nIndex, fills the controls and decides
 * which buttons apply, while OnPrev and OnNext only pick a new index and call it. Stepping passes
 * over words whose sender is not in the friend list. The answer handlers look up the word and the
 * friend again at the click, because both lists may have changed since the last Refresh.
 */
#include "ui/social/DlgFriendWordView.h"

#include "chatext/ChatExt.h"
#include "feature/FriendList.h"
#include "feature/LeaveWordList.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgFriendLeaveWord.h"
#include "ui/social/LeaveWordText.h"

namespace {

constexpr std::uint32_t TEXT_WORDVIEW_SENDER = 201081;
constexpr std::uint32_t TEXT_WORDVIEW_DATE = 201082;
constexpr std::uint32_t TEXT_WORDVIEW_NOT_FRIEND_REPLY = 201083;
constexpr std::uint32_t TEXT_WORDVIEW_NOT_FRIEND_CHAT = 201084;
constexpr int WORDVIEW_PICTURE_FACE = 2;

// The match is by name, and the callers take null to mean that the sender is not a friend now.
const SFriendInfo* WordSenderFriend(const LeaveWordInfo& word) {
    return g_objHero.GetFriendList().GetFriendByName(word.strSender.c_str());
}

// Also false for an index without an entry, so the scans simply pass over it.
bool IsFriendWord(int nIndex) {
    const LeaveWordInfo* pWord = g_objHero.GetLeaveWordList().GetEntry(nIndex);
    return pWord != nullptr && WordSenderFriend(*pWord) != nullptr;
}

// A kept word and its sender among the friends, for an answer to it.
struct SWordAnswer {
    const LeaveWordInfo* pWord = nullptr;
    // Set only when pWord is set too, so a caller that has tested pFriend may read pWord without a
    // test of its own.
    const SFriendInfo* pFriend = nullptr;
};

// Without a word at the index, nothing; with one from someone no longer a
// friend, the word alone and the hint (the sender's name in it) of why the
// answer is refused.
SWordAnswer WordToAnswer(int nIndex, std::uint32_t idNotFriend) {
    SWordAnswer answer;
    answer.pWord = g_objHero.GetLeaveWordList().GetEntry(nIndex);
    if (answer.pWord == nullptr)
        return answer;
    answer.pFriend = WordSenderFriend(*answer.pWord);
    if (answer.pFriend == nullptr)
        ShowWordHint(idNotFriend, answer.pWord->strSender.c_str());
    return answer;
}

} // namespace

void CDlgFriendWordView::DoDataExchange() {
    BindFrame(m_frame, WORDVIEW_IDC_TITLE, WORDVIEW_IDC_HELP, WORDVIEW_IDC_CLOSE);
    DDX_Control(WORDVIEW_IDC_SENDER, m_staSender);
    DDX_Control(WORDVIEW_IDC_DATE, m_staDate);
    DDX_Control(WORDVIEW_IDC_FACE, m_imgFace);
    DDX_Control(WORDVIEW_IDC_TEXT, m_edtText);
    DDX_Control(WORDVIEW_IDC_PREV, m_btnPrev);
    DDX_Control(WORDVIEW_IDC_NEXT, m_btnNext);
    DDX_Control(WORDVIEW_IDC_REPLY, m_btnReply);
    DDX_Control(WORDVIEW_IDC_CHAT, m_btnChat);
}

void CDlgFriendWordView::MessageMap() {
    PushMsgMap(WM_COMMAND, WORDVIEW_IDC_PREV, [this] { OnPrev(); });
    PushMsgMap(WM_COMMAND, WORDVIEW_IDC_NEXT, [this] { OnNext(); });
    PushMsgMap(WM_COMMAND, WORDVIEW_IDC_REPLY, [this] { OnReply(); });
    PushMsgMap(WM_COMMAND, WORDVIEW_IDC_CHAT, [this] { OnChat(); });
}

int CDlgFriendWordView::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staSender, m_staDate, m_imgFace, m_edtText, m_btnPrev, m_btnNext,
             m_btnReply, m_btnChat);
    m_imgFace.InitPicture(nullptr, WORDVIEW_PICTURE_FACE, 0, 0);
    m_imgFace.EnableWindow(false);
    // Read only: the word is shown, not typed into.
    m_edtText.EnableWindow(false);
    return 1;
}

void CDlgFriendWordView::Open() {
    ShowDialog(5);
    BringWindowToTop();
    // Must follow ShowDialog, since Refresh returns early while the window is hidden.
    Refresh();
}

void CDlgFriendWordView::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CLeaveWordList& words = g_objHero.GetLeaveWordList();
    const int n = words.GetAmount();
    const LeaveWordInfo* pWord = words.GetEntry(m_nIndex);
    // Returning here clears nothing: the controls keep what they last showed.
    if (n == 0 || pWord == nullptr)
        return;
    char szLine[256];
    SafeFormat(szLine, CHero::DataSetText(TEXT_WORDVIEW_SENDER), pWord->strSender.c_str());
    m_staSender.SetWindowTextA(szLine);
    SafeFormat(szLine, CHero::DataSetText(TEXT_WORDVIEW_DATE), pWord->strDate.c_str());
    m_staDate.SetWindowTextA(szLine);
    if (pWord->dwLook != 0) {
        m_imgFace.ClearPicture();
        m_imgFace.SetPicture(uibase::FaceSection(pWord->dwLook).c_str(), 0, false,
                             WORDVIEW_PICTURE_FACE);
    }
    m_edtText.SetWindowTextA(pWord->strWords.c_str());
    // Both scans use the same test as OnPrev and OnNext, so a button is enabled only if its
    // handler has a word to go to. With four words, friends' words at 0 and 3 and m_nIndex 0, the
    // first scan has no index to try and the second stops at 3: only Next is enabled.
    bool bBefore = false;
    for (int i = 0; i < m_nIndex && !bBefore; ++i)
        bBefore = IsFriendWord(i);
    bool bAfter = false;
    for (int i = m_nIndex + 1; i < n && !bAfter; ++i)
        bAfter = IsFriendWord(i);
    m_btnPrev.EnableWindow(bBefore);
    m_btnNext.EnableWindow(bAfter);
    const SFriendInfo* pFriend = WordSenderFriend(*pWord);
    // At most one of the two buttons is visible: Reply for a friend who is offline, Chat for one
    // online, and neither once the sender is no longer a friend.
    m_btnReply.ShowWindow(pFriend != nullptr && pFriend->ucOnline == 0 ? 5 : 0);
    m_btnChat.ShowWindow(pFriend != nullptr && pFriend->ucOnline != 0 ? 5 : 0);
}

void CDlgFriendWordView::OnPrev() {
    // The first friend's word of the list before this one.
    int nFound = -1;
    for (int i = 0; i < m_nIndex && nFound < 0; ++i)
        if (IsFriendWord(i))
            nFound = i;
    m_nIndex = nFound;
    Refresh();
}

void CDlgFriendWordView::OnNext() {
    int nFound = -1;
    // An index of -1 means that an earlier step found no word. Without this test the scan would
    // begin at 0 and jump to the start of the list.
    if (m_nIndex >= 0)
        for (int i = m_nIndex + 1; i < g_objHero.GetLeaveWordList().GetAmount() && nFound < 0; ++i)
            if (IsFriendWord(i))
                nFound = i;
    m_nIndex = nFound;
    Refresh();
}

void CDlgFriendWordView::OnReply() {
    const auto [pWord, pFriend] = WordToAnswer(m_nIndex, TEXT_WORDVIEW_NOT_FRIEND_REPLY);
    // The online state is tested again because the button was chosen at the last Refresh; a friend
    // who has come online since then gets no reply window.
    if (pFriend != nullptr && pFriend->ucOnline == 0 && m_pWrite != nullptr)
        m_pWrite->Open(pWord->strSender.c_str(), pWord->dwLook);
}

void CDlgFriendWordView::OnChat() {
    const auto [pWord, pFriend] = WordToAnswer(m_nIndex, TEXT_WORDVIEW_NOT_FRIEND_CHAT);
    if (pFriend != nullptr && pFriend->ucOnline != 0)
        if (IChatMgr* pChat = ChaterInfoMgrQuery())
            pChat->OpenChat(pWord->strSender.c_str(), pWord->dwLook, 0, nullptr, 0);
}
