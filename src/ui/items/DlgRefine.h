#pragma once
// The item refining window (dialog 278): a grid for the items to refine,
// a rate line and a second line, the refine and OK buttons. It opens in one
// of two kinds at an NPC, together with the hero bag. Nothing fills its
// refine list yet and it binds no confirmation check box, so refine always
// says text 10452 and OK computes no rate.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <vector>

enum : unsigned {
    REFINE_IDC_GRID = 1443,
    REFINE_IDC_RATE = 1635,
    REFINE_IDC_SECOND = 1442,
    REFINE_IDC_REFINE = 1634,
    REFINE_IDC_OK = 1668,
    REFINE_IDC_HELP = 1667,
    REFINE_IDC_CLOSE = 1724,
    REFINE_IDC_CLOSE2 = 1180,
};

class CDlgRefine : public CItemWindow<IDD_CDlgRefine, 130> {
public:
    void PreSetParam() override;
    YV_DIALOG_HOOKS();

    // Keeps the kind (1 or 2) and the NPC interaction value and shows the
    // window.
    void Open(int nKind, std::uint32_t dwValue);
    int GetKind() const { return m_nKind; }
    std::uint32_t GetValue() const { return m_dwValue; }
    void OnRefine();
    void OnOk();
    // Hides the window and empties it.
    void CloseAndClear();
    const std::string& GetRateLine() const { return m_staRate.GetWindowText(); }

private:
    int m_nKind = 0;
    std::uint32_t m_dwValue = 0;
    std::vector<std::uint32_t> m_vecRefine;
    // No control of the dialog binds it: it reads unchecked.
    CMyYvCheck m_chkConfirm;

    CMyYvStatic m_staRate;
    CMyYvStatic m_staSecond;
    CMyYvButton m_btnRefine;
    CMyYvButton m_btnOk;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
};
