#pragma once
// What the two notices with a private-line button share (the coach contact
// and the flower gift's message): a multi-line text, the button that starts
// a private line to the other side and closes the notice, and a close
// button. Who the other side is and what the text says stay with each
// window.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <functional>
#include <string>

class CWhisperNotice : public CMyYvDialog {
public:
    static constexpr unsigned OWNER = 130;

    // The private line the button starts: the other side's name (null when
    // unknown) and whether the chat input's edit takes the focus.
    using WhisperFn = std::function<void(const char* pszName, bool bFocus)>;

    // The controls' ids in a window.
    struct SIds {
        unsigned nText;
        unsigned nWhisper;
        unsigned nClose;
    };

    void SetWhisperHandler(WhisperFn fn) { m_fnWhisper = std::move(fn); }

    YV_DIALOG_HOOKS();

    const std::string& GetText() const { return m_staText.GetWindowText(); }

protected:
    CWhisperNotice(unsigned nIdd, const SIds& ids) : CMyYvDialog(nIdd), m_ids(ids) {}

    // The button's step.
    virtual void OnWhisperButton() = 0;
    // Hands the name to the private line and closes the notice.
    void WhisperAndClose(const char* pszName, bool bFocus);

    CMyYvStatic m_staText;

private:
    SIds m_ids;
    CMyYvButton m_btnWhisper;
    CMyYvButton m_btnClose;
    WhisperFn m_fnWhisper;
};
