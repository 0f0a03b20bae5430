#pragma once
// A family member's detail (dialog 382): name, level, position and the
// member's detail value, first from the list row, then from the server's
// detail reply.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <string>

struct SFamilyMember;

enum : unsigned {
    FAMILYMEMBERINFO_IDC_TITLE = 2866,
    FAMILYMEMBERINFO_IDC_LINE1 = 2867, // to 2870
    FAMILYMEMBERINFO_IDC_CLOSE = 2871,
    FAMILYMEMBERINFO_IDC_HELP = 2872,
};

class CDlgFamilyMemberInfo : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamilyMemberInfo;
    static constexpr unsigned OWNER = IDD_CDlgFamilyMember;
    static constexpr int LINES = 4;

    CDlgFamilyMemberInfo() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // A record without a name shows nothing.
    void ShowMember(const SFamilyMember& member);
    // UI 1268: the detail reply; nothing while hidden or without a name.
    void Refresh() override;

    const std::string& GetLine(int n) const { return m_staLine[n].GetWindowText(); }

private:
    void OnHidden() override;

    void Clear();
    // The title, the member's name and the text of the position.
    void ShowNameAndPosition(const char* pszName, unsigned nPosition);
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staLine[LINES];
};
