#pragma once
// The Phantling operation menu (dialog 478): pops up beside the host when
// the player picks one of the own Phantlings in the line-up window, and
// releases, rides, walks or appoints it. It acts only while that pick runs
// as a drag and the line-up window still holds the picked Phantling.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgPetAppoint;
class CDlgPhantlingMain;

class CDlgPhantlingOperate : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingOperate;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_RELEASE = 3610,
        IDC_WALK = 3611,
        IDC_RIDE = 3612,
        IDC_APPOINT = 3613,
    };
    CDlgPhantlingOperate() : CMyYvDialog(IDD) {}

    // The line-up window whose pick the menu acts on, and the appointment
    // window its appoint button opens.
    void SetWindows(CDlgPhantlingMain* pMain, CDlgPetAppoint* pAppoint) {
        m_pMain = pMain;
        m_pAppoint = pAppoint;
    }
    // Only while shown: the appoint button for a Phantling with a position
    // to take.
    void ShowAppointOption(bool bShow);
    // The ride button for a Phantling that can be ridden.
    void SetRideOption(bool bRideable);

    void OnRelease();
    void OnRide();
    void OnWalk();
    void OnAppoint();

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;

    // The picked own Phantling's id when the pick's drag runs, else 0 (a
    // missing drag says so in red).
    std::uint32_t Picked() const;

    std::array<CMyYvButton, 4> m_buttons;
    CDlgPhantlingMain* m_pMain = nullptr; // not owned
    CDlgPetAppoint* m_pAppoint = nullptr; // not owned
};
