#pragma once
// The Phantling info popup (dialog 375): the chosen Phantling's name and
// the advisor's description of its type, refilled by the attribute window
// whenever it fills its details and hidden with it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPetAttribute.h"

#include <array>

class CDlgPhantlingInfo : public CMyYvDialog, public IPhantlingAttributeTab {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingInfo;
    static constexpr unsigned OWNER = 130;
    enum : unsigned { IDC_OK = 1610, IDC_NAME = 1481, IDC_DESCRIPTION = 2684 };

    CDlgPhantlingInfo() : CMyYvDialog(IDD) {}

    // Without a Phantling the popup keeps what it shows.
    void SetPhantling(const CPhantling* pPhantling) override;

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    CMyYvButton m_btnOk;
    std::array<CMyYvStatic, 2> m_statics;
};
