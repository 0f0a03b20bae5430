#pragma once
// The family window's information page (dialog 386): seven lines of the
// hero's family (name, leader, the server's two graded values with their
// tips, members, funds and the fourteenth value), or one line without a
// family.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <string>

enum : unsigned {
    FAMILYINFO_IDC_LINE1 = 2838, // to 2844
};

class CDlgFamilyInfo : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamilyInfo;
    static constexpr unsigned OWNER = IDD_CDlgFamily;
    static constexpr int LINES = 7;

    CDlgFamilyInfo() : CMyYvDialog(IDD) {}

    void DoDataExchange() override;
    int OnInitDialog() override;
    // UI 1262, 1276 and page 1; nothing while hidden.
    void Refresh() override;

    const std::string& GetLine(int n) const { return m_staLine[n].GetWindowText(); }
    const std::string& GetLineTip(int n) const { return m_staLine[n].GetTip(); }

private:
    void OnHidden() override;

    void Clear();
    CMyYvStatic m_staLine[LINES];
};
