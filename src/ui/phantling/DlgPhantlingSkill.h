#pragma once
// The attribute window's skill tab (dialog 368): six skill slots, the first
// showing the type's characteristic with its tip, and the forget button,
// which opens the forget-skill confirmation for the chosen Phantling. The
// tab keeps the Phantling's id and looks it up on every drawing.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPetAttribute.h"

#include <array>
#include <cstdint>

class CDlgPhantlingSkill : public CMyYvDialog, public CPhantlingIdTab {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingSkill;
    static constexpr unsigned OWNER = IDD_CDlgPetAttribute;
    static constexpr int SLOT_AMOUNT = 6;
    enum : unsigned { IDC_FORGET = 1959 };
    static constexpr std::array<unsigned, SLOT_AMOUNT> kSlotIds{1774, 1775, 1776, 1777, 1778, 1779};

    CDlgPhantlingSkill() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    int Show() override;
    void ShowFlyTip();

private:
    std::array<CMyYvImage, SLOT_AMOUNT> m_images;
    CMyYvButton m_btnForget;
};
