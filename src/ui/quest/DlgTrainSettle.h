#pragma once
// The training ground's settlement window (dialog 547): what the finished
// training trained, for how long, and the level and share of it before and
// after; it leads on to the ground's teleport window.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

enum : unsigned {
    TRAINSETTLE_IDC_TITLE = 4274,
    TRAINSETTLE_IDC_ICON = 4157,
    TRAINSETTLE_IDC_NAME = 4270,
    TRAINSETTLE_IDC_TIME = 4271,
    TRAINSETTLE_IDC_LABEL = 4272,
    TRAINSETTLE_IDC_RESULT = 4273,
    TRAINSETTLE_IDC_CLOCK = 4158,
    TRAINSETTLE_IDC_HELP = 4268,
    TRAINSETTLE_IDC_CLOSE = 4269,
    TRAINSETTLE_IDC_OK = 4275,
    TRAINSETTLE_IDC_TELEPORT = 4276,
};

class CDlgTrainSettle : public CMainWindow<IDD_CDlgTrainSettle, 130> {
public:
    CDlgTrainSettle();

    void DoDataExchange() override;
    void MessageMap() override;
    // Fills the window from the last settlement; runs each time it shows.
    int OnInitDialog() override;

    // The teleport window the teleport button opens (not owned).
    void SetTeleportWindow(CMyYvDialog* pTeleport) { m_pTeleport = pTeleport; }
    // Shows the window for a new settlement, filling it again when it
    // already stands.
    void Open();
    void OnTeleport();

    CMyYvImage& GetIcon() { return m_imgIcon; }
    CMyYvStatic& GetName() { return m_staName; }
    CMyYvStatic& GetTime() { return m_staTime; }
    CMyYvStatic& GetResult() { return m_staResult; }
    CMyYvButton& GetTeleportButton() { return m_btnTeleport; }

private:
    void Fill();

    uibase::CWindowFrame m_frame;
    CMyYvImage m_imgIcon;
    CMyYvStatic m_staName;
    CMyYvStatic m_staTime;
    CMyYvStatic m_staLabel;
    CMyYvStatic m_staResult;
    CMyYvImage m_imgClock;
    CMyYvButton m_btnHelp;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnTeleport;
    CMyYvDialog* m_pTeleport = nullptr; // not owned
    bool m_bCtrlsAdded = false;
};
