#pragma once
// The attribute window's initial-attribute tab (dialog 366): the chosen
// Phantling's identity tag, loyalty, mood and hunger, filled whenever the
// window gives the tab its Phantling.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPetAttribute.h"

#include <array>

class CDlgPhantlingInitAttr : public CMyYvDialog, public IPhantlingAttributeTab {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingInitAttr;
    static constexpr unsigned OWNER = IDD_CDlgPetAttribute;
    enum : unsigned {
        IDC_IDENTITY = 2673,
        IDC_LOYALTY = 2674,
        IDC_MOOD = 2675,
        IDC_PERSONALITY = 2676,
        IDC_HUNGER = 2677,
        IDC_CLEANLINESS = 2678,
    };
    // Bloodline, then the initial life, agility, physical attack and
    // defence, magic attack and defence.
    static constexpr std::array<unsigned, 7> kInitialIds{2720, 2721, 2722, 2723, 2724, 2725, 2726};

    CDlgPhantlingInitAttr() : CMyYvDialog(IDD) {}

    void SetAttributeWindow(CDlgPetAttribute* pAttribute) { m_pAttribute = pAttribute; }
    void SetPhantling(const CPhantling* pPhantling) override;

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;

private:
    std::array<CMyYvStatic, 6 + kInitialIds.size()> m_statics;
    CDlgPetAttribute* m_pAttribute = nullptr; // not owned
};
