#pragma once
// The attribute window's talent tab (dialog 367): the chosen Phantling's
// five talents (greyed while inactive, an empty grid for a free slot) and
// its type's characteristic, each with a tip: a talent's level, what it
// does, what its next level does and what that level asks of the Phantling.
// It keeps the Phantling's id and looks it up on every drawing.
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPetAttribute.h"

#include <array>
#include <cstdint>

class CDlgPhantlingTalent : public CMyYvDialog, public CPhantlingIdTab {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingTalent;
    static constexpr unsigned OWNER = IDD_CDlgPetAttribute;
    static constexpr int SLOT_AMOUNT = 5;
    enum : unsigned { IDC_CHARACTERISTIC = 3975 };
    static constexpr std::array<unsigned, SLOT_AMOUNT> kSlotIds{2728, 2729, 2730, 2731, 2732};
    // The tip's width in font widths and the box's own width.
    static constexpr int TIP_COLUMNS = 32;
    static constexpr int TIP_BOX_WIDTH = 230;

    CDlgPhantlingTalent() : CMyYvDialog(IDD) {}

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;
    void ShowFlyTip();

private:
    void ShowTalentTip(const CPhantling& phantling, int nSlot) const;

    std::array<CMyYvImage, SLOT_AMOUNT + 1> m_images;
};
