#pragma once
// The task completion window (dialog 511): a finished task's reward text
// and the button that claims the reward.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/chat/TalkText.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

enum : unsigned {
    TASKDONE_IDC_TEXT = 3907,
    TASKDONE_IDC_SUBTITLE = 3906,
    TASKDONE_IDC_TITLE = 3903,
    TASKDONE_IDC_CLAIM = 3913,
    TASKDONE_IDC_HELP = 3904,
    TASKDONE_IDC_CLOSE = 3905,
};

class CDlgTaskDone : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTaskDone;
    static constexpr unsigned OWNER = 130;

    CDlgTaskDone() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // The finished task the window shows next (0: none).
    void SetTask(std::uint32_t idTask) { m_idTask = idTask; }
    std::uint32_t GetTask() const { return m_idTask; }
    void OnClaim();
    CTalkText& GetText() { return m_txtReward; }

private:
    void OnShown() override;
    void OnHidden() override;

    CTalkText m_txtReward;
    CMyYvStatic m_staSubtitle;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClaim;
    std::uint32_t m_idTask = 0;
};
