#pragma once
// Writing a word to a player who is not a friend (dialog 447); a private
// line the server refused comes back here as an offer.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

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

class CDlgLeaveWord : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 447;
    static constexpr unsigned OWNER = 130;
    static constexpr int MSGBOX_ASK = 144;
    static constexpr int MSGBOX_ONLINE = 145;
    static constexpr int MIN_LEVEL = 50;

    CDlgLeaveWord() : CMyYvDialog(IDD) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnMove(int x, int y) override;
    int OnInitDialog() override;
    void DoDataExchange() override;
    void MessageMap() override;
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    // Opens for a receiver with an empty edit; nothing for no name.
    void Open(const char* pszName);
    // The server's offer to leave a refused line as a word: low 16 bits of
    // the value a count, high 16 bits a flag.
    void AskSend(const char* pszName, const char* pszText, std::uint32_t dwValue);
    void OnSend();
    void ReopenWithOffer();
    // A picked emotion's code goes at the end of the text while it has room.
    void OnEmotion(int nEmotion);

    const std::string& GetReceiver() const { return m_strReceiver; }
    CMyYvEdit& GetEdit() { return m_edtText; }

private:
    void UpdateSendButton();

    CMyYvStatic m_staTitle;
    CMyYvStatic m_staReceiver;
    CMyYvEdit m_edtText;
    CMyYvButton m_btnSend;
    CMyYvButton m_btnEmotion;
    CMyYvButton m_btnHelp;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnCancel;
    std::string m_strReceiver;
    std::string m_strOfferName;
    std::string m_strOfferText;
    std::uint32_t m_dwOfferValue = 0;
};
