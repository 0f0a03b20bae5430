#pragma once
// The text prompt (dialog 524): the open NPC task dialog as one text with up
// to two answers and a close answer. It reads the dialog's lines each time it
// is shown.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <string>
#include <vector>

constexpr unsigned TEXTPROMPT_IDC_TEXT = 4005;
constexpr unsigned TEXTPROMPT_IDC_OK = 4004;
constexpr unsigned TEXTPROMPT_IDC_CANCEL = 1959;
constexpr unsigned TEXTPROMPT_IDC_CLOSE = 1960;
// The kinds of task dialog lines the prompt reads.
constexpr int TEXTPROMPT_LINE_TEXT = 0;
constexpr int TEXTPROMPT_LINE_CLOSE = 4;
constexpr int TEXTPROMPT_LINE_ANSWER = 6;

class CDlgTextPrompt : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTextPrompt;
    static constexpr unsigned OWNER = 130;

    CDlgTextPrompt() : CMyYvDialog(IDD) {}

    // Answers the first or second answer, when the dialog has it, or the
    // close answer; then hides.
    void OnAnswer(int nWhich);
    void OnClose();

    const std::string& GetText() const { return m_strText; }
    const std::vector<int>& GetAnswers() const { return m_vecAnswer; }

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;

private:
    void OnShown() override;

    void ReadDialog();

    std::string m_strText;
    int m_idClose = 0;
    std::vector<int> m_vecAnswer;
    CMyYvStatic m_staText;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnClose;
};
