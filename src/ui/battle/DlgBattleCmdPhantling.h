#pragma once
// The Phantling's battle command bar (dialog 298): the hero's Phantling
// defends, escapes, uses a skill or an item, protects, or the given command
// is withdrawn. Every button hands its work to the battle controller.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/battle/DlgBattleCmdHero.h"
#include "ui/main/MainWindowIds.h"

enum : unsigned {
    PHLBAR_IDC_DEFEND = 1547,
    PHLBAR_IDC_ESCAPE = 1548,
    PHLBAR_IDC_CANCEL = 1549,
    PHLBAR_IDC_MAGIC = 1577,
    PHLBAR_IDC_ITEM = 1578,
    PHLBAR_IDC_PROTECT = 1583,
};

class CDlgBattleCmdPhantling : public CBattleCmdBar {
public:
    static constexpr unsigned IDD = IDD_CDlgBattleCmdPhantling;
    static constexpr unsigned OWNER = 130;
    static constexpr int kButtons = 6;

    CDlgBattleCmdPhantling();

    void MessageMap() override;
    // Cancel while the hero or a Phantling has its command; the others
    // while the hero has a Phantling to command.
    void Refresh() override;

private:
    CMyYvButton& TableButton(std::size_t i) override { return m_btn[i]; }

    CMyYvButton m_btn[kButtons];
};
