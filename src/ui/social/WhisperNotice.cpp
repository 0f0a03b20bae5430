/*
 * Binds a notice's text and two buttons by the ids its window supplies, and routes the
 * private-line button to that window's own step. That step can call WhisperAndClose, which closes
 * the notice even without a handler.
 */
#include "ui/social/WhisperNotice.h"

void CWhisperNotice::DoDataExchange() {
    DDX_Control(m_ids.nText, m_staText);
    DDX_Control(m_ids.nWhisper, m_btnWhisper);
    DDX_Control(m_ids.nClose, m_btnClose);
}

void CWhisperNotice::MessageMap() {
    PushMsgMap(WM_COMMAND, m_ids.nWhisper, [this] { OnWhisperButton(); });
    MapCloseButton(m_ids.nClose);
}

int CWhisperNotice::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_staText.SetMutiLine(1);
    AddShown(m_staText, m_btnWhisper, m_btnClose);
    return 1;
}

void CWhisperNotice::WhisperAndClose(const char* pszName, bool bFocus) {
    if (m_fnWhisper)
        m_fnWhisper(pszName, bFocus);
    ShowDialog(0);
}
