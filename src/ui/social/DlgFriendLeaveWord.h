#pragma once
// Writing to a friend (dialog 445): to an online friend the text goes to a
// private chat once the player agrees, to one who is away it is left as a
// word. A private line the server refused comes back here as an offer.
#include "ui/main/MainWindowIds.h"
#include "ui/social/WordWriteWindow.h"

#include <cstdint>
#include <string>

enum : unsigned {
    FRIENDWORD_IDC_TITLE = 3258,
    FRIENDWORD_IDC_RECEIVER = 2863,
    FRIENDWORD_IDC_EDIT = 3261,
    FRIENDWORD_IDC_SEND = 3263,
    FRIENDWORD_IDC_EMOTION = 3262,
    FRIENDWORD_IDC_HELP = 3259,
    FRIENDWORD_IDC_CLOSE = 3260,
};

class CDlgFriendLeaveWord : public CWordWriteWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgFriendLeaveWord;
    static constexpr int MSGBOX_TO_CHAT = 142;
    static constexpr int MSGBOX_OFFER = 143;

    CDlgFriendLeaveWord()
        : CWordWriteWindow(IDD, {FRIENDWORD_IDC_TITLE, FRIENDWORD_IDC_RECEIVER, FRIENDWORD_IDC_EDIT,
                                 FRIENDWORD_IDC_SEND, FRIENDWORD_IDC_EMOTION, FRIENDWORD_IDC_HELP,
                                 FRIENDWORD_IDC_CLOSE}) {}

    int PreTranslateMessage(MSG* pMsg) override;
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    // Opens for a receiver with an empty edit; nothing for no name.
    void Open(const char* pszName, std::uint32_t dwLook);
    // A refused private line: the player is asked whether to leave it as a
    // word. Both texts are needed.
    void AskLeaveWord(const char* pszName, const char* pszText, std::uint32_t dwLook, int nMode);
    void OnSend() override;
    // The online friend's text goes to the chat extension's private chat.
    void OnSwitchToChat();
    // A picked emotion is typed into the edit while it has room.
    void OnEmotion(int nEmotion) override;

    const std::string& GetOfferName() const { return m_strOfferName; }
    const std::string& GetOfferText() const { return m_strOfferText; }

private:
    void OnOffer();

    std::uint32_t m_dwLook = 0;
    std::string m_strChatText;
    std::uint32_t m_dwOfferLook = 0;
    int m_nOfferMode = 0;
    // The edit's length after the last key this window heard.
    int m_nTypedLength = 0;
};
