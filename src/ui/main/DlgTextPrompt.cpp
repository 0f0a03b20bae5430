/*
 * Sorts the lines of the hero's open task dialog into one text, a list of answer numbers and a
 * close number, then sends one of those numbers back when a button is pressed. OnShown rereads the
 * lines at each showing, so the buttons work on what ReadDialog stored last.
 */
#include "ui/main/DlgTextPrompt.h"

#include "dataset/GameDataSet.h"
#include "feature/TaskDialogList.h"
#include "role/Hero.h"
#include "window/WinMsg.h"

#include <cstring>

namespace {
constexpr const char* kBackAni = "ani/Control.Ani";
constexpr const char* kBackSection = "Public_BG01";
} // namespace

void CDlgTextPrompt::DoDataExchange() {
    DDX_Control(TEXTPROMPT_IDC_TEXT, m_staText);
    DDX_Control(TEXTPROMPT_IDC_OK, m_btnOk);
    DDX_Control(TEXTPROMPT_IDC_CANCEL, m_btnCancel);
    DDX_Control(TEXTPROMPT_IDC_CLOSE, m_btnClose);
}

int CDlgTextPrompt::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staText, m_btnOk, m_btnCancel, m_btnClose);
    PushMsgMap(WM_COMMAND, TEXTPROMPT_IDC_OK, [this] { OnAnswer(0); });
    PushMsgMap(WM_COMMAND, TEXTPROMPT_IDC_CANCEL, [this] { OnAnswer(1); });
    PushMsgMap(WM_COMMAND, TEXTPROMPT_IDC_CLOSE, [this] { OnClose(); });
    return 1;
}

void CDlgTextPrompt::ReadDialog() {
    m_vecAnswer.clear();
    m_strText.clear();
    const int n = g_objHero.GetTaskDialogOptionAmount();
    for (int i = 0; i < n; ++i) {
        const STaskDialogLine* p = g_objHero.GetTaskDialogOption(i);
        if (p == nullptr)
            continue;
        switch (p->nKind) {
        case TEXTPROMPT_LINE_TEXT:
            // Text lines are joined with no separator, and the length is capped at the array size
            // in case the text fills it without a terminator.
            m_strText.append(p->szText, strnlen(p->szText, sizeof p->szText));
            break;
        case TEXTPROMPT_LINE_CLOSE:
            m_idClose = p->ucValue;
            break;
        case TEXTPROMPT_LINE_ANSWER:
            // The order of these lines picks the button: with values 7 and 9, OK sends 7 and
            // Cancel sends 9.
            m_vecAnswer.push_back(p->ucValue);
            break;
        default:
            break;
        }
    }
    m_staText.SetWindowTextA(m_strText.c_str());
}

void CDlgTextPrompt::OnShown() {
    ReadDialog();
}

void CDlgTextPrompt::OnAnswer(int nWhich) {
    // The cast also turns a negative index into a huge one, which fails this test too.
    if (static_cast<std::size_t>(nWhich) >= m_vecAnswer.size()) {
        // Fewer answers than the button: nothing is answered, but the
        // prompt still closes.
        ShowDialog(0);
        return;
    }
    g_objHero.AnswerTaskDialog(m_vecAnswer[static_cast<std::size_t>(nWhich)], "");
    ShowDialog(0);
}

void CDlgTextPrompt::OnClose() {
    g_objHero.AnswerTaskDialog(m_idClose, "");
    ShowDialog(0);
}

int CDlgTextPrompt::Show() {
    // The background is drawn before the base class call so that it lies beneath the controls; a
    // missing animation or frame just leaves it out.
    if (CAni* pAni = GameDataSetQuery()->GetDataAni(kBackAni, kBackSection, 1, 30000))
        if (CMyPicture* pBack = pAni->GetFrame(0))
            pBack->ShowEx(m_rect.left, m_rect.top, nullptr, m_rect.right - m_rect.left,
                          m_rect.bottom - m_rect.top);
    return CMyYvDialog::Show();
}
