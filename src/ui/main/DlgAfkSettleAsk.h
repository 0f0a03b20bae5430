#pragma once
// The idle-training question (dialog 285): how long the hero trained while
// the player was away, and whether to settle it now. Settling answers the
// server and ends the client; declining passes to the timed leave-game
// choice.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

constexpr unsigned AFKASK_IDC_TEXT = 1885;
constexpr unsigned AFKASK_IDC_OK = 1665;
constexpr unsigned AFKASK_IDC_CANCEL = 1664;
constexpr unsigned AFKASK_IDC_HELP = 1464;
// The command a dialog gets when it is cancelled.
constexpr unsigned AFK_IDCANCEL = 2;

class CDlgAfkSettleAsk : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgAfkSettleAsk;
    static constexpr unsigned OWNER = 130;

    CDlgAfkSettleAsk() : CMyYvDialog(IDD) {}

    // Keeps the training seconds and shows the question.
    void Open(std::uint32_t dwSeconds) {
        m_dwSeconds = dwSeconds;
        ShowDialog(5);
    }
    std::uint32_t GetSeconds() const { return m_dwSeconds; }

    void OnOK();
    void OnCancel();

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;

    // The question with the seconds in it, as the static shows it.
    void BuildText();

    std::uint32_t m_dwSeconds = 0;
    CMyYvStatic m_staText;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    uibase::CWindowFrame m_frame;
};
