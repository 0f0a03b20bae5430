#pragma once
// The forget-skill confirmation (dialog 374): shown by UI 119 for one of the
// hero's own Phantlings; both its buttons only close it (the request itself
// is not offered: the skill tab's forget button stays disabled).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <array>
#include <cstdint>

class CDlgForgetSkill : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgForgetSkill;
    static constexpr unsigned OWNER = 130;
    enum : unsigned { IDC_FORGET = 1610, IDC_CANCEL = 1605 };
    CDlgForgetSkill() : CMyYvDialog(IDD) {}

    void ShowFor(std::uint32_t idPhantling) {
        m_idPhantling = idPhantling;
        ShowDialog(5);
    }
    std::uint32_t GetPhantlingId() const { return m_idPhantling; }

    void DoDataExchange() override { BindEach(m_buttons, {IDC_FORGET, IDC_CANCEL}); }
    void MessageMap() override {
        for (unsigned id : {IDC_FORGET, IDC_CANCEL})
            MapCloseButton(id);
    }
    int OnInitDialog() override {
        CMyYvDialog::OnInitDialog();
        if (FirstInit())
            AddShown(m_buttons);
        return 1;
    }

private:
    std::uint32_t m_idPhantling = 0;
    std::array<CMyYvButton, 2> m_buttons;
};
