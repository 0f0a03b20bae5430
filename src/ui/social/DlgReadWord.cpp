#include "ui/social/DlgReadWord.h"

#include "feature/LeaveWordList.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgLeaveWord.h"
#include "ui/social/LeaveWordText.h"

namespace {
constexpr std::uint32_t TEXT_READWORD_SENDER = 201092;
constexpr int READWORD_NAME_MAX = 31;
constexpr int READWORD_TEXT_MAX = 255;
} // namespace

void CDlgReadWord::DoDataExchange() {
    BindFrame(m_frame, READWORD_IDC_TITLE, READWORD_IDC_HELP, READWORD_IDC_CLOSE);
    DDX_Control(READWORD_IDC_SENDER, m_staSender);
    DDX_Control(READWORD_IDC_TIME, m_staTime);
    DDX_Control(READWORD_IDC_TEXT, m_edtText);
    DDX_Control(READWORD_IDC_REPLY, m_btnReply);
}

void CDlgReadWord::MessageMap() {
    PushMsgMap(WM_COMMAND, READWORD_IDC_REPLY, [this] { OnReply(); });
}

int CDlgReadWord::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staSender, m_staTime, m_edtText, m_btnReply);
    m_edtText.SetLimitText(READWORD_TEXT_MAX);
    // Read only: the word is shown, not typed into.
    m_edtText.EnableWindow(false);
    return 1;
}

void CDlgReadWord::Open(const char* pszSender) {
    if (pszSender == nullptr || *pszSender == '\0')
        return;
    m_strSender = CutWordText(pszSender, READWORD_NAME_MAX);
    ShowDialog(5);
    BringWindowToTop();
    Refresh();
}

void CDlgReadWord::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    CLeaveWordList& words = g_objHero.GetLeaveWordList();
    for (int i = 0; i < words.GetAmount(); ++i) {
        const LeaveWordInfo* pWord = words.GetEntry(i);
        if (pWord == nullptr || pWord->strSender != m_strSender)
            continue;
        const LeaveWordInfo word = *pWord;
        words.DelEntry(i);
        uibase::SetFormatted(m_staSender, TEXT_READWORD_SENDER, m_strSender.c_str());
        m_staTime.SetWindowTextA(word.strTimeText.c_str());
        m_edtText.SetWindowTextA(word.strWords.c_str());
        return;
    }
}

void CDlgReadWord::OnReply() {
    const std::string sender = m_strSender;
    if (m_pReply != nullptr)
        m_pReply->Open(sender.c_str());
    ShowDialog(0);
}
