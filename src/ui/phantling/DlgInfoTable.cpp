/*
 * Rebuilds a three-column table from the backpack's level records on each showing. Fill clears the
 * rows and then adds one per record, so calling it again does not double the list.
 */
#include "ui/phantling/DlgInfoTable.h"

#include "feature/PhantlingBag.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <string>

void CDlgInfoTable::DoDataExchange() {
    DDX_Control(IDC_TABLE, m_lstTable);
    // The "?" button has nothing to do.
    DDX_Control(IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
}

void CDlgInfoTable::MessageMap() {}

int CDlgInfoTable::OnInitDialog() {
    SetUpOnce();
    m_lstTable.SetFontColor(LIST_COLOUR);
    m_lstTable.SetHighlightColor(LIST_SECOND_COLOUR);
    m_lstTable.SetColumnCount(COLUMN_AMOUNT);
    for (int i = 0; i < COLUMN_AMOUNT; ++i)
        m_lstTable.SetColumnWidth(i, COLUMN_WIDTH);
    m_lstTable.SetColumnsFormat(2);
    AddShown(m_lstTable, m_btnHelp, m_frame);
    return 1;
}

void CDlgInfoTable::OnShown() {
    Fill();
}

void CDlgInfoTable::Fill() {
    m_lstTable.ClearRows();
    const CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    // The levels run from 0 without gaps; the first missing one ends them.
    for (int i = 0;; ++i) {
        const CRoleRecord* pLevel = bag.GetLevelInfo(i);
        if (pLevel == nullptr)
            break;
        // Taken before the row is added, the count is the index of the new row: with 3 rows
        // present, the new one is row 3.
        const int nRow = m_lstTable.GetCount();
        m_lstTable.AddRows(1);
        // Records count from 0 but the table from 1, so record 0 reads as level 1. The array must
        // keep exactly COLUMN_AMOUNT texts, in column order, for the loop below.
        const std::string cells[COLUMN_AMOUNT] = {std::to_string(i + 1),
                                                  std::to_string(static_cast<int>(pLevel->U32(0))),
                                                  std::to_string(static_cast<int>(pLevel->U32(4)))};
        for (int c = 0; c < COLUMN_AMOUNT; ++c) {
            m_lstTable.SetCellText(nRow, c, cells[c].c_str());
            m_lstTable.SetCellColor(nRow, c, CELL_COLOUR);
        }
    }
}
