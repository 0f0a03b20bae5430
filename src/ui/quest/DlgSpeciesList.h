#pragma once
// The level list (dialog 546): for one hold of the training hold and its
// family filter, the kinds by exact training level, ten consecutive levels
// a view (the start level in the bottom row), ten kinds a row page. It
// only shows.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvGrid.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgSpeciesList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgSpeciesList;
    static constexpr unsigned OWNER = 130;
    static constexpr int ROWS = 10;
    static constexpr int PAGE_SIZE = 10;
    static constexpr int TOP_START = 90;
    static constexpr int LAST_LEVEL = 99;

    enum : unsigned {
        IDC_TITLE = 4184,
        IDC_LEVELS_UP = 4187,
        IDC_LEVELS_DOWN = 4188,
        IDC_HELP = 4185,
        IDC_CLOSE = 4186,
        IDC_EXIT = 4212,
    };
    static constexpr std::array<unsigned, ROWS> GRID_IDS = {4222, 4232, 4233, 4234, 4235,
                                                            4236, 4237, 4238, 4239, 4240};
    static constexpr std::array<unsigned, ROWS> LEVEL_IDS = {4189, 4190, 4191, 4192, 4193,
                                                             4194, 4195, 4196, 4197, 4198};
    static constexpr std::array<unsigned, ROWS> BACK_IDS = {4209, 4210, 4211, 4213, 4214,
                                                            4215, 4216, 4217, 4218, 4219};
    static constexpr std::array<unsigned, ROWS> FORWARD_IDS = {4199, 4200, 4201, 4202, 4203,
                                                               4204, 4205, 4206, 4207, 4208};
    static constexpr std::array<unsigned, ROWS> PAGE_IDS = {4221, 4223, 4224, 4225, 4226,
                                                            4227, 4228, 4229, 4230, 4231};

    CDlgSpeciesList() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // (hold 1-3, start level: 0 keeps the list's own, 99 shows 90-99;
    // filter: -1 keeps the list's own) -> 0 for a hold or level out of
    // range, else 1; shows the list.
    int Open(int nHold, int nLevel, int nFilter);
    void Refresh() override;
    void OnLevelsUp();
    void OnLevelsDown();
    void OnRowBack(int nRow);
    void OnRowForward(int nRow);

    int GetStart() const { return m_usStart; }
    int GetHold() const { return m_usHold; }
    int GetFilter() const { return m_usFilter; }
    int GetRowPage(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)].nPage; }
    int GetRowCount(int nRow) const {
        return static_cast<int>(m_rows[static_cast<std::size_t>(nRow)].dwCount);
    }
    CMyYvGrid& GetGrid(int nRow) { return m_rows[static_cast<std::size_t>(nRow)].grid; }

private:
    void OnShown() override;

    struct SRow {
        CMyYvGrid grid;
        CMyYvPicTextCtrl picLevel;
        CMyYvButton btnBack;
        CMyYvButton btnForward;
        CMyYvStatic staPage;
        int nPage = 1;
        std::uint32_t dwCount = 0;
    };
    void ResetPages();
    // The row of a level in the view, -1 outside it.
    int RowOfLevel(int nLevel) const;

    std::array<SRow, ROWS> m_rows;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvButton m_btnHelp;
    CMyYvButton m_btnExit;

    std::uint16_t m_usStart = 1;
    std::uint16_t m_usHold = 2;
    std::uint16_t m_usFilter = 0;
};
