/*
 * Wires the emote panel's buttons, of which EMOTION_COOL alone makes the hero act. WindowProc
 * settles the OK and Cancel commands itself, before the base class sees them.
 */
#include "ui/main/DlgEmotion.h"

#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"

namespace {

constexpr unsigned ID_OK = 1;
constexpr unsigned ID_CANCEL = 2;

} // namespace

void CDlgEmotion::DoDataExchange() {
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        DDX_Control(kEmotionButtonIds[i], m_btn[i]);
}

void CDlgEmotion::MessageMap() {
    // This list also holds the cool and close ids, whose real handlers are pushed after the loop.
    for (unsigned id : kEmotionButtonIds)
        PushMsgMap(WM_COMMAND, id, [] {});
    PushMsgMap(WM_COMMAND, EMOTION_COOL, [this] { OnCool(); });
    MapCloseButton(EMOTION_CLOSE);
}

int CDlgEmotion::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btn);
    return 1;
}

LRESULT CDlgEmotion::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        if (LOWORD(wParam) == ID_CANCEL) {
            ShowDialog(0);
            return 1;
        }
        // Reported as handled, so it goes no further.
        if (LOWORD(wParam) == ID_OK)
            return 1;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgEmotion::OnCool() {
    g_objHero.DoAction(EMOTION_COOL_ACTION, nullptr, false);
}
