#pragma once
// The gathering backpack's level table (dialog 525): one row per backpack
// level - the level, the stars its Phantling needs and the cells it opens -
// refilled from the role data each time it is shown. The gathering
// backpack's table button toggles it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgInfoTable : public CMainWindow<IDD_CDlgInfoTable, 130> {
public:
    static constexpr int COLUMN_AMOUNT = 3;
    static constexpr int COLUMN_WIDTH = 50;
    static constexpr DWORD LIST_COLOUR = 0xac4a38;
    static constexpr DWORD LIST_SECOND_COLOUR = 0xff;
    static constexpr DWORD CELL_COLOUR = 0xffab4908;

    enum : unsigned {
        IDC_CLOSE = 1959,
        IDC_HELP = 1960,
        IDC_TABLE = 4134,
    };

    void Fill();
    const CMyYvMultiList& GetTable() const { return m_lstTable; }

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    CMyYvMultiList m_lstTable;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
};
