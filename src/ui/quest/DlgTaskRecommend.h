#pragma once
// The task recommendation window (dialog 510): an acceptable task of the
// current map, best first, with its text; accept it, view it in the task
// panel, or tick the box so that the window stops popping up.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/chat/TalkText.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <functional>

enum : unsigned {
    TASKRECOMMEND_IDC_TEXT = 2882,
    TASKRECOMMEND_IDC_TITLE = 3900,
    TASKRECOMMEND_IDC_SUBTITLE = 2887,
    TASKRECOMMEND_IDC_NO_POPUP = 3896,
    TASKRECOMMEND_IDC_NO_POPUP_LABEL = 2888,
    TASKRECOMMEND_IDC_DETAILS = 3898,
    TASKRECOMMEND_IDC_ACCEPT = 3897,
    TASKRECOMMEND_IDC_HELP = 3901,
    TASKRECOMMEND_IDC_CLOSE = 3902,
};

class CDlgTaskRecommend : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTaskRecommend;
    static constexpr unsigned OWNER = 130;
    // A task with this many text parts or more is not shown.
    static constexpr int MAX_SHOWN_PARTS = 10;

    CDlgTaskRecommend() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // Reads the best acceptable task of the current map again; with none
    // the window keeps what it shows.
    void Refresh() override;
    // What view details does with the task: the task panel shows it on its
    // acceptable page.
    void SetDetailsHandler(std::function<void(std::uint32_t)> fn) { m_fnDetails = std::move(fn); }

    void OnNoPopup();
    void OnDetails();
    void OnAccept();

    std::uint32_t GetTask() const { return m_idTask; }
    CTalkText& GetText() { return m_txtTask; }

private:
    void OnShown() override;
    void OnHidden() override;

    CTalkText m_txtTask;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staSubtitle;
    CMyYvCheck m_chkNoPopup;
    CMyYvStatic m_staNoPopup;
    CMyYvButton m_btnDetails;
    CMyYvButton m_btnAccept;
    CMyYvButton m_btnClose;
    std::uint32_t m_idTask = 0;
    std::function<void(std::uint32_t)> m_fnDetails;
};
