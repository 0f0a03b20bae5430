#pragma once
// The message that came with a flower gift the hero gave or received
// (dialog 531), and a button that starts a private line to the other side.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <functional>

enum : unsigned {
    CHATNOTICE_IDC_TEXT = 4137,
    CHATNOTICE_IDC_CHAT = 4135,
    CHATNOTICE_IDC_OK = 4136,
};

class CDlgPrivateChatNotice : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPrivateChatNotice;
    static constexpr unsigned OWNER = 130;

    // The private line the button starts: the name, and whether the chat
    // input's edit takes the focus.
    using WhisperFn = std::function<void(const char* pszName, bool bFocus)>;

    CDlgPrivateChatNotice() : CMyYvDialog(IDD) {}
    void SetWhisperHandler(WhisperFn fn) { m_fnWhisper = std::move(fn); }

    YV_DIALOG_HOOKS();

    // The gift's message for the hero's sex; nothing while hidden, or when
    // the role data does not know the gift's message.
    void Refresh() override;
    void OnPrivateChat();

    const std::string& GetText() const { return m_staText.GetWindowText(); }

private:
    CMyYvStatic m_staText;
    CMyYvButton m_btnChat;
    CMyYvButton m_btnOk;
    WhisperFn m_fnWhisper;
};
