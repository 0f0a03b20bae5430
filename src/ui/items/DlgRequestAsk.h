#pragma once
// The box that asks for the own furnace's upgrade (dialog 534): its text
// names what the next level brings and costs; OK sends the upgrade.
#include "ui/base/MyYvControls.h"
#include "ui/base/QuestionPart.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <string>

// The control ids of layout 534.
enum : unsigned {
    REQUESTASK_IDC_TEXT = 4144,
    REQUESTASK_IDC_OK = 4140,
    REQUESTASK_IDC_CANCEL = 4141,
    REQUESTASK_IDC_CLOSE = 4143,
    REQUESTASK_IDC_HELP = 4142,
};

class CDlgRequestAsk : public CMainWindow<IDD_CDlgRequestAsk, 130> {
public:
    // The box's text buffer holds this many characters.
    static constexpr std::size_t TEXT_SIZE = 199;

    // Takes the text (cut on a character boundary) and hides the box; the
    // next showing shows it.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_strText; }
    void OnOk();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    uibase::CQuestionPart m_ask;
    uibase::CWindowFrame m_frame;
    std::string m_strText;
};
