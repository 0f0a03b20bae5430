#pragma once
// The contact message between coach and student after a coach event
// (dialog 530), with a button that starts a private line to the other side.
#include "ui/main/MainWindowIds.h"
#include "ui/social/WhisperNotice.h"

#include <cstdint>

enum : unsigned {
    CONTACT_IDC_TEXT = 4138,
    CONTACT_IDC_CONTACT = 4136,
    CONTACT_IDC_ACCEPT = 4137,
};

class CDlgContactRequest : public CWhisperNotice {
public:
    static constexpr unsigned IDD = IDD_CDlgContactRequest;

    CDlgContactRequest()
        : CWhisperNotice(IDD, {CONTACT_IDC_TEXT, CONTACT_IDC_CONTACT, CONTACT_IDC_ACCEPT}) {}

    // The message for the side (true: the hero is the coach); nothing while
    // hidden. A missing role or contact record leaves the message empty.
    void Open(bool bCoachSide);
    bool GetOpenFlag() const { return m_ucSide != 0; }

private:
    // The other side's id in the guide: the student for the coach side.
    std::uint32_t OtherSideId() const;
    // The other side's name goes to the private line (null when out of
    // view), the chat input's edit taking the focus.
    void OnWhisperButton() override;

    std::uint8_t m_ucSide = 0;
};
