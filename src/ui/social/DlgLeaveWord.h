#pragma once
// Writing a word to a player who is not a friend (dialog 447); a private
// line the server refused comes back here as an offer.
#include "ui/main/MainWindowIds.h"
#include "ui/social/WordWriteWindow.h"

#include <cstdint>
#include <string>

enum : unsigned {
    LEAVEWORD_IDC_TITLE = 3274,
    LEAVEWORD_IDC_RECEIVER = 3277,
    LEAVEWORD_IDC_EDIT = 3279,
    LEAVEWORD_IDC_SEND = 3280,
    LEAVEWORD_IDC_EMOTION = 3278,
    LEAVEWORD_IDC_HELP = 3275,
    LEAVEWORD_IDC_CLOSE = 3276,
    LEAVEWORD_IDC_CANCEL = 3264,
};

class CDlgLeaveWord : public CWordWriteWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgLeaveWord;
    static constexpr int MSGBOX_ASK = 144;
    static constexpr int MSGBOX_ONLINE = 145;
    static constexpr int MIN_LEVEL = 50;

    CDlgLeaveWord()
        : CWordWriteWindow(IDD, {LEAVEWORD_IDC_TITLE, LEAVEWORD_IDC_RECEIVER, LEAVEWORD_IDC_EDIT,
                                 LEAVEWORD_IDC_SEND, LEAVEWORD_IDC_EMOTION, LEAVEWORD_IDC_HELP,
                                 LEAVEWORD_IDC_CLOSE}) {}

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    // Opens for a receiver with an empty edit; nothing for no name.
    void Open(const char* pszName);
    // The server's offer to leave a refused line as a word: low 16 bits of
    // the value a count, high 16 bits a flag.
    void AskSend(const char* pszName, const char* pszText, std::uint32_t dwValue);
    void OnSend() override;
    void ReopenWithOffer();
    // A picked emotion's code goes at the end of the text while it has room.
    void OnEmotion(int nEmotion) override;

private:
    void UpdateSendButton();

    CMyYvButton m_btnCancel;
    std::uint32_t m_dwOfferValue = 0;
};
