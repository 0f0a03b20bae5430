#pragma once
// The contact message between coach and student after a coach event
// (dialog 530), with a button that starts a private line to the other side.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <functional>

enum : unsigned {
    CONTACT_IDC_TEXT = 4138,
    CONTACT_IDC_CONTACT = 4136,
    CONTACT_IDC_ACCEPT = 4137,
};

class CDlgContactRequest : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgContactRequest;
    static constexpr unsigned OWNER = 130;

    // The private line the contact button starts: the other side's name
    // (null when out of view) and whether the chat input's edit takes the
    // focus.
    using WhisperFn = std::function<void(const char* pszName, bool bFocus)>;

    CDlgContactRequest() : CMyYvDialog(IDD) {}
    void SetWhisperHandler(WhisperFn fn) { m_fnWhisper = std::move(fn); }

    YV_DIALOG_HOOKS();

    // The message for the side (true: the hero is the coach); nothing while
    // hidden. A missing role or contact record leaves the message empty.
    void Open(bool bCoachSide);
    void OnContact();

    bool GetOpenFlag() const { return m_ucSide != 0; }
    const std::string& GetText() const { return m_staText.GetWindowText(); }

private:
    // The other side's id in the guide: the student for the coach side.
    std::uint32_t OtherSideId() const;

    CMyYvStatic m_staText;
    CMyYvButton m_btnContact;
    CMyYvButton m_btnAccept;
    std::uint8_t m_ucSide = 0;
    WhisperFn m_fnWhisper;
};
