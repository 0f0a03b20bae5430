#pragma once
// The five-element panel (dialog 469): during a battle, the hero's five
// element counters as coloured digit pictures. The battle UI shows it at the
// start of a battle and hides it at the end; it takes no input.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <array>

constexpr unsigned FIVEELEMENT_IDC_METAL = 3505;
constexpr unsigned FIVEELEMENT_IDC_WOOD = 3508;
constexpr unsigned FIVEELEMENT_IDC_WATER = 3510;
constexpr unsigned FIVEELEMENT_IDC_FIRE = 3512;
constexpr unsigned FIVEELEMENT_IDC_EARTH = 3514;
// The digit rows by colour index: metal, wood, water, fire, earth.
constexpr int FIVEELEMENT_METAL = 0;
constexpr int FIVEELEMENT_WOOD = 1;
constexpr int FIVEELEMENT_WATER = 2;
constexpr int FIVEELEMENT_FIRE = 3;
constexpr int FIVEELEMENT_EARTH = 4;

class CDlgFiveElement : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFiveElement;
    static constexpr unsigned OWNER = 130;

    CDlgFiveElement() : CMyYvDialog(IDD) {}

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;
    // Every close but the bulk close 1 hides the panel.
    int OnCloseWindow(int nReason) override { return nReason != 1 ? 1 : 0; }

    // Draws the value's digits at the control, short numbers centred on a
    // field three digits wide.
    void ShowNumber(const CYvBaseWindow& ctrl, int nColour, int nValue) const;
    // The digit picture's section of a colour index, or null.
    static const char* DigitPicture(int nColour, int nDigit);

private:
    std::array<CMyYvStatic, 5> m_labels;
    std::array<CMyYvImage, 5> m_anchors;
};
