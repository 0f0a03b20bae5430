#pragma once
// Writing to a friend (dialog 445): to an online friend the text goes to a
// private chat once the player agrees, to one who is away it is left as a
// word. A private line the server refused comes back here as an offer.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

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

class CDlgFriendLeaveWord : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 445;
    static constexpr unsigned OWNER = 130;
    static constexpr int MSGBOX_TO_CHAT = 142;
    static constexpr int MSGBOX_OFFER = 143;
    static constexpr int TEXT_LIMIT = 255;

    CDlgFriendLeaveWord() : CMyYvDialog(IDD) {}

    int OnInitDialog() override;
    void DoDataExchange() override;
    void MessageMap() override;
    int PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnMove(int x, int y) override;
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    // Opens for a receiver with an empty edit; nothing for no name.
    void Open(const char* pszName, std::uint32_t dwLook);
    // A refused private line: the player is asked whether to leave it as a
    // word. Both texts are needed.
    void AskLeaveWord(const char* pszName, const char* pszText, std::uint32_t dwLook, int nMode);
    void OnSend();
    // The online friend's text goes to the chat extension's private chat.
    void OnSwitchToChat();
    // A picked emotion is typed into the edit while it has room.
    void OnEmotion(int nEmotion);

    const std::string& GetReceiver() const { return m_strReceiver; }
    const std::string& GetOfferName() const { return m_strOfferName; }
    const std::string& GetOfferText() const { return m_strOfferText; }
    CMyYvEdit& GetEdit() { return m_edtText; }

private:
    void OnOffer();

    CMyYvStatic m_staTitle;
    CMyYvStatic m_staReceiver;
    CMyYvEdit m_edtText;
    CMyYvButton m_btnSend;
    CMyYvButton m_btnEmotion;
    CMyYvButton m_btnHelp;
    CMyYvButton m_btnClose;
    std::string m_strReceiver;
    std::uint32_t m_dwLook = 0;
    std::string m_strChatText;
    std::string m_strOfferName;
    std::string m_strOfferText;
    std::uint32_t m_dwOfferLook = 0;
    int m_nOfferMode = 0;
    // The edit's length after the last key this window heard.
    int m_nTypedLength = 0;
};
