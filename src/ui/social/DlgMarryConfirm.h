#pragma once
// The marriage proposal question (dialog 554): who proposed, and the answer
// that accepts (UI command 55 with the proposer) or lets it pass.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

enum : unsigned {
    MARRYCONFIRM_IDC_TEXT = 4352,
    MARRYCONFIRM_IDC_HEART = 4353,
    MARRYCONFIRM_IDC_OK = 4351,
    MARRYCONFIRM_IDC_CANCEL = 4350,
};

class CDlgMarryConfirm : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgMarryConfirm;
    static constexpr unsigned OWNER = 130;

    CDlgMarryConfirm() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // Asks about the proposal; a later one replaces the shown one. 0 for a
    // null name.
    int Ask(const char* pszName, std::uint32_t idPlayer);
    void OnOK();

    const std::string& GetName() const { return m_strName; }
    std::uint32_t GetPlayerId() const { return m_idPlayer; }
    const std::string& GetQuestion() const { return m_staText.GetWindowText(); }

private:
    void OnHidden() override;

    CMyYvStatic m_staText;
    CMyYvButton m_btnHeart;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    std::string m_strName;
    std::uint32_t m_idPlayer = 0;
};
