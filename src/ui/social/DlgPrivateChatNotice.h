#pragma once
// The message that came with a flower gift the hero gave or received
// (dialog 531), and a button that starts a private line to the other side.
#include "ui/main/MainWindowIds.h"
#include "ui/social/WhisperNotice.h"

enum : unsigned {
    CHATNOTICE_IDC_TEXT = 4137,
    CHATNOTICE_IDC_CHAT = 4135,
    CHATNOTICE_IDC_OK = 4136,
};

class CDlgPrivateChatNotice : public CWhisperNotice {
public:
    static constexpr unsigned IDD = IDD_CDlgPrivateChatNotice;

    CDlgPrivateChatNotice()
        : CWhisperNotice(IDD, {CHATNOTICE_IDC_TEXT, CHATNOTICE_IDC_CHAT, CHATNOTICE_IDC_OK}) {}

    // The gift's message for the hero's sex; nothing while hidden, or when
    // the role data does not know the gift's message.
    void Refresh() override;

private:
    // The other side's name goes to the private line; the chat input's
    // edit keeps its focus.
    void OnWhisperButton() override;
};
