#pragma once
// The guards' chooser (dialog 471): the hero's whole line-up (leader,
// deputies, advisors and one of the three follower groups, picked by tabs)
// from which the player chooses the Phantling for one of the two guard
// places; the floating layer's protect buttons open it for the first or the
// second place. No battle line-up: the choice goes to the hero's safeguard.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/battle/DlgPhantlingLineup.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <utility>
#include <vector>

class CDlgPhantlingLineupEx : public CLineupDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingLineupEx;
    static constexpr int kAdvisors = 5;
    static constexpr int kGroups = 3;

    enum : unsigned {
        IDC_TAB1 = 1579,
        IDC_ADVISOR1 = 3359,
        IDC_LIFE_ADVISOR1 = 3488,
    };

    CDlgPhantlingLineupEx() : CLineupDialog(IDD, lineup::ELook::Guard) {
        AddOwnPlaces(m_slotAdvisor, kAdvisors);
    }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Shows the line-up for the first (0) or the second (1) guard place.
    void OpenForGuard(int nGuard) {
        m_nMode = nGuard;
        ShowDialog(5);
    }
    int GetGuard() const { return m_nMode; }
    // Shows follower group 0 to 2.
    void SelectGroup(int nGroup);
    int GetGroup() const { return m_nGroup; }
    // The chosen Phantling replaces the guard of the open place ("召出").
    void OnConfirm() override;

    SLineupSlot& GetAdvisorSlot(int i) { return m_slotAdvisor[i]; }
    const CMyYvImage& GetTab(int i) const { return m_imgTab[i]; }

protected:
    const char* SelectEffect() const override { return "PetSelect"; }
    int ShownGroup() const override { return m_nGroup >= 0 && m_nGroup < kGroups ? m_nGroup : -1; }
    void AddOwnControls() override;

private:
    SLineupSlot m_slotAdvisor[kAdvisors];
    CMyYvImage m_imgTab[kGroups];
    int m_nGroup = 0;
    int m_nMode = 0;
};
