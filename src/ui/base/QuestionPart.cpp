/*
 * Ties a text and two buttons to a dialog. Bind must run before Map, because Map reads the ids
 * that Bind stores.
 */
#include "ui/base/QuestionPart.h"

#include "ui/base/MyYvDialog.h"
#include "window/WinMsg.h"

#include <utility>

namespace uibase {

void CQuestionPart::Bind(CMyYvDialog& dlg, const SQuestionIds& ids) {
    m_ids = ids;
    dlg.DDX_Control(ids.idText, m_text);
    dlg.DDX_Control(ids.idOk, m_ok);
    dlg.DDX_Control(ids.idCancel, m_cancel);
}

void CQuestionPart::Map(CMyYvDialog& dlg, std::function<void()> onOk) {
    dlg.PushMsgMap(WM_COMMAND, m_ids.idOk, std::move(onOk));
    // Holds dlg by reference, so the dialog must outlive this mapping.
    dlg.PushMsgMap(WM_COMMAND, m_ids.idCancel, [&dlg] { dlg.ShowDialog(0); });
}

void CQuestionPart::Add(CMyYvDialog& dlg) {
    // The casts give the braced list one element type.
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&m_text), static_cast<CYvCtrl*>(&m_ok),
                       static_cast<CYvCtrl*>(&m_cancel)})
        dlg.AddCtrl(p, true);
    m_text.SetMutiLine(1);
}

} // namespace uibase
