#pragma once
// The training ground's teleport window (dialog 548): to the species skill
// area, to the flee area, or out of the ground. A move made while the hero
// stands in a training spot ends the training, so it is asked first.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

class CDlgTrainTeleport : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTrainTeleport;
    static constexpr unsigned OWNER = 130;
    static constexpr int AREA_SPECIES = 1;
    static constexpr int AREA_FLEE = 2;

    enum : unsigned {
        IDC_TITLE = 4275,
        IDC_SPECIES_AREA = 4272,
        IDC_FLEE_AREA = 4271,
        IDC_LEAVE = 4270,
        IDC_LEFT = 4274,
        IDC_RIGHT = 4273,
        IDC_PAGE = 4278,
        IDC_HELP = 4276,
        IDC_CLOSE = 4277,
    };

    CDlgTrainTeleport() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    void OnArea(int nArea);
    void OnLeave();

private:
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnSpecies;
    CMyYvButton m_btnFlee;
    CMyYvButton m_btnLeave;
    CMyYvButton m_btnLeft;
    CMyYvButton m_btnRight;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnHelp;
};
