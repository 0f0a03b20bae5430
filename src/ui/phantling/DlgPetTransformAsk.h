#pragma once
// The transformation question (dialog 493): asked right after a battle
// caught a rare Phantling; "transform" opens the Phantling host offering
// the catch to transform a line-up Phantling with, "cancel" only closes.
#include "ui/base/MyYvControls.h"
#include "ui/base/QuestionPart.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgPhantlingHost;

class CDlgPetTransformAsk : public CMainWindow<IDD_CDlgPetTransformAsk, 130> {
public:
    enum : unsigned {
        IDC_QUESTION = 3682,
        IDC_TRANSFORM = 3681,
        IDC_CANCEL = 1959,
    };

    void SetHost(CDlgPhantlingHost* pHost) { m_pHost = pHost; }
    void SetPetId(std::uint32_t id) { m_idPhantling = id; }
    std::uint32_t GetPetId() const { return m_idPhantling; }
    void OnTransform();

    YV_DIALOG_HOOKS();

private:
    void OnHidden() override;

    uibase::CQuestionPart m_ask;
    std::uint32_t m_idPhantling = 0;
    CDlgPhantlingHost* m_pHost = nullptr; // not owned
};
