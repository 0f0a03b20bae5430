#pragma once
// The combat-power detail list (dialog 466): one equipment share of the
// hero's combat power position by position - the item, what earns the
// points and the points - for the six equipment rows of the combat-power
// window (list kinds 1-6). Opening the kind it shows closes it; the list is
// built when opened and stays as it was while open.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <string>

class CDlgBattlePowerOther;
class CDlgBattlePowerTip;

class CDlgBattlePowerDetail : public CMainWindow<IDD_CDlgBattlePowerDetail, IDD_CDlgBattlePower> {
public:
    static constexpr int KIND_MAX = 6;
    static constexpr unsigned LINE_COLOUR = 0xAC4A38;
    static constexpr unsigned EMPTY_COLOUR = 0xFF0000;
    // The longest number text (prefix, number and suffix), in bytes.
    static constexpr std::size_t NUMBER_TEXT_MAX = 99;

    enum : unsigned {
        IDC_TITLE = 3482,
        IDC_HELP = 3483,
        IDC_CLOSE = 3484,
        IDC_COLUMN1 = 3485,
        IDC_COLUMN2 = 3486,
        IDC_COLUMN3 = 3487,
        IDC_LIST = 3488,
    };

    void SetWindows(CDlgBattlePowerOther* pOther, CDlgBattlePowerTip* pTip) {
        m_pOther = pOther;
        m_pTip = pTip;
    }

    // Shows list kind 1-6 (other kinds do nothing); the kind it shows
    // closes it instead, another kind switches the list.
    void Open(int nKind);
    // Rebuilds the headings and lines of the current kind while shown.
    void Fill();
    // The kind shown; 0 once hidden.
    int GetKind() const { return m_nKind; }
    CMyYvList& List() { return m_lstLines; }

    // Prefix, the decimal number and suffix, within NUMBER_TEXT_MAX bytes
    // (a long suffix is cut before a character that does not fit whole).
    static std::string& MakeNumberText(int n, std::string& out, const char* pszPrefix,
                                       const char* pszSuffix);

    YV_DIALOG_HOOKS();

private:
    void OnHidden() override;

    CDlgBattlePowerOther* m_pOther = nullptr; // not owned
    CDlgBattlePowerTip* m_pTip = nullptr;     // not owned
    int m_nKind = 0;
    uibase::CWindowFrame m_frame;
    std::array<CMyYvStatic, 3> m_staColumns;
    CMyYvList m_lstLines;
};
