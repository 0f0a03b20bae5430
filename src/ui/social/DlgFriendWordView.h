#pragma once
// Reading the words friends left (dialog 446), stepping from one friend's
// word to another; reply to a friend who is away, chat with one online.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

class CDlgFriendLeaveWord;

enum : unsigned {
    WORDVIEW_IDC_TITLE = 3267,
    WORDVIEW_IDC_SENDER = 3270,
    WORDVIEW_IDC_DATE = 2864,
    WORDVIEW_IDC_FACE = 3264,
    WORDVIEW_IDC_TEXT = 3271,
    WORDVIEW_IDC_PREV = 3272,
    WORDVIEW_IDC_NEXT = 3273,
    WORDVIEW_IDC_REPLY = 3265,
    WORDVIEW_IDC_CHAT = 3266,
    WORDVIEW_IDC_HELP = 3268,
    WORDVIEW_IDC_CLOSE = 3269,
};

class CDlgFriendWordView : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFriendWordView;
    static constexpr unsigned OWNER = 130;

    CDlgFriendWordView() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Shows the word at the index; nothing while hidden or past the list.
    void Refresh() override;

    void Open();
    void OnPrev();
    void OnNext();
    void OnReply();
    void OnChat();
    // Where a reply to a friend who is away is written.
    void SetWriteWindow(CDlgFriendLeaveWord* pWrite) { m_pWrite = pWrite; }
    int GetIndex() const { return m_nIndex; }

private:
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staSender;
    CMyYvStatic m_staDate;
    CMyYvImage m_imgFace;
    CMyYvEdit m_edtText;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnReply;
    CMyYvButton m_btnChat;
    int m_nIndex = 0;
    CDlgFriendLeaveWord* m_pWrite = nullptr;
};
