#pragma once
// The appointment question (dialog 501): a text and two buttons; OK sends
// the appointment of a Phantling to a position (position 0 releases it),
// cancel keeps things as they are. The officials board asks it before a
// dismissal, the candidate lists before a move or a replacement.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/QuestionPart.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CDlgPetAppointAsk : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetAppointAsk;
    static constexpr unsigned OWNER = 130;
    enum : unsigned { IDC_TEXT = 3841, IDC_OK = 1959, IDC_CANCEL = 3842 };
    enum { KIND_DISMISS = 0, KIND_MOVE = 1, KIND_REPLACE = 2, KIND_OFFER = 3 };

    CDlgPetAppointAsk() : CMyYvDialog(IDD) {}

    void SetRequest(int nKind, std::uint32_t idPhantling, int nPosition) {
        m_nKind = nKind;
        m_idPhantling = idPhantling;
        m_nPosition = nPosition;
    }
    // A null text keeps the one before.
    void SetText(const char* pszText);
    void Refresh() override;
    void OnOK();

    int GetKind() const { return m_nKind; }
    std::uint32_t GetPhantling() const { return m_idPhantling; }
    int GetPosition() const { return m_nPosition; }
    const std::string& GetText() const { return m_strText; }

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    int m_nKind = 0;
    std::uint32_t m_idPhantling = 0;
    int m_nPosition = 0;
    std::string m_strText;
    uibase::CQuestionPart m_ask;
};
