#pragma once
// The point-reset confirmation (dialog 553): asks once more before a reset
// of the hero's or a Phantling's points, or before the hero or a Phantling
// switches to spreading its points by hand, and sends that request on OK.
#include "ui/base/MyYvControls.h"
#include "ui/base/QuestionPart.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

enum : int {
    RESETCONFIRM_HERO_RESET = 1,
    RESETCONFIRM_PHANTLING_RESET = 2, // value: the Phantling id
    RESETCONFIRM_HERO_MANUAL = 3,
    RESETCONFIRM_PHANTLING_MANUAL = 4, // value: the Phantling id
};

class CDlgResetConfirm : public CMainWindow<IDD_CDlgResetConfirm, 130> {
public:
    // Keeps the request's kind and value and shows the question.
    void Open(int nKind, std::uint32_t dwValue);
    void OnConfirm();
    int GetKind() const { return m_nKind; }
    std::uint32_t GetValue() const { return m_dwValue; }

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    void FillText();

    uibase::CQuestionPart m_ask;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
    int m_nKind = 0;
    std::uint32_t m_dwValue = 0;
};
