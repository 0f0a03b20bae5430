#pragma once
// The exam grade grid (dialog 401): nine subjects by up to nine school
// grades. A click on a cell sends the choice as row and column (from 1) in
// the exam request of the grid's mode and closes the grid.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <memory>

constexpr unsigned GRADEGRID_IDC_CLOSE = 1692;
constexpr unsigned GRADEGRID_IDC_HELP = 1621;
constexpr int GRADEGRID_ROWS = 9;
constexpr int GRADEGRID_COLUMNS = 9;
// The grid's modes: the single-question exam (1) and the question list (0).
constexpr int GRADEGRID_MODE_EXAM = 1;
constexpr int GRADEGRID_MODE_LIST = 0;

class CDlgGradeGrid : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgGradeGrid;
    static constexpr unsigned OWNER = 130;

    CDlgGradeGrid();
    ~CDlgGradeGrid() override;

    // Remembers the mode and the value sent with the choice; shows the grid.
    void Open(int nMode, std::uint32_t dwValue) {
        m_nMode = nMode;
        m_dwValue = dwValue;
        ShowDialog(5);
    }
    int GetMode() const { return m_nMode; }
    std::uint32_t GetValue() const { return m_dwValue; }
    // The control id of a cell (row and column from 1), 0 where it has no
    // button.
    static unsigned CellId(int nRow, int nColumn);

    // The text ids of the heading and of a row's subject (row from 1).
    static constexpr std::uint32_t TEXT_HEADING = 250380;
    static constexpr std::uint32_t TEXT_FIRST_SUBJECT = 250381;

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Show() override;

private:
    int m_nMode = 0;
    std::uint32_t m_dwValue = 0;
    std::array<std::array<std::unique_ptr<CMyYvButton>, GRADEGRID_COLUMNS>, GRADEGRID_ROWS> m_cells;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;
};
