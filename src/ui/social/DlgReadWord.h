#pragma once
// Reading the next word of one player who is not a friend (dialog 448):
// reading takes the word out of the list; reply writes one back.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <string>

class CDlgLeaveWord;

enum : unsigned {
    READWORD_IDC_TITLE = 3281,
    READWORD_IDC_SENDER = 3284,
    READWORD_IDC_TIME = 3278,
    READWORD_IDC_TEXT = 3286,
    READWORD_IDC_REPLY = 3285,
    READWORD_IDC_HELP = 3282,
    READWORD_IDC_CLOSE = 3283,
};

class CDlgReadWord : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgReadWord;
    static constexpr unsigned OWNER = 130;

    CDlgReadWord() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Takes the sender's next word out of the list and shows it; without
    // one the window keeps what it shows.
    void Refresh() override;

    void Open(const char* pszSender);
    void OnReply();
    void SetReplyWindow(CDlgLeaveWord* pReply) { m_pReply = pReply; }
    const std::string& GetShownText() const { return m_edtText.GetWindowText(); }

private:
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staSender;
    CMyYvStatic m_staTime;
    CMyYvEdit m_edtText;
    CMyYvButton m_btnReply;
    std::string m_strSender;
    CDlgLeaveWord* m_pReply = nullptr;
};
