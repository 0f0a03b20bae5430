#pragma once
// The training hold (dialog 545): the Phantling kinds the hero trains, in
// three holds (1 attack, 2 recovery, 3 catch) and within a hold in six rows
// by training level, filtered by family and paged per row. In the training
// ground a click on a kind (while the pick mode is set) walks the hero to
// the training NPC to train it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvGrid.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <vector>

class CDlgSpeciesList;

class CDlgSpeciesHold : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgSpeciesHold;
    static constexpr unsigned OWNER = 130;
    static constexpr int ROWS = 6;
    static constexpr int GRID_COLUMNS = 9;
    static constexpr int GRID_ROWS = 2;
    static constexpr int PAGE_SIZE = GRID_COLUMNS * GRID_ROWS;
    static constexpr int GRID_KIND = 50;
    static constexpr int FILTERS = 5;
    static constexpr int HOLD_ATTACK = 1;
    static constexpr int HOLD_RECOVERY = 2;
    static constexpr int HOLD_CATCH = 3;
    // The training ground's NPC of training.
    static constexpr int TRAINING_NPC_KIND = 211;
    // How long the picked kind shows its mark before the hold closes.
    static constexpr std::uint32_t PICK_HIDE_MS = 1000;
    static constexpr std::uint32_t TXT_LAST_LEVEL = 170035;
    // The kind's tip: one box of two columns beside the hold.
    static constexpr int TIP_WIDTH = 340;
    static constexpr int TIP_HEIGHT = 140;
    static constexpr int TIP_GAP = 10;

    enum : unsigned {
        IDC_TITLE = 4184,
        IDC_DESCRIPTION = 4267,
        IDC_HOLD_ATTACK = 4219,
        IDC_HOLD_RECOVERY = 4210,
        IDC_HOLD_CATCH = 4211,
        IDC_HELP = 4185,
        IDC_CLOSE = 4186,
    };
    static constexpr std::array<unsigned, ROWS> GRID_IDS = {4212, 3399, 3400, 3401, 3402, 3403};
    static constexpr std::array<unsigned, ROWS> PAGE_IDS = {4213, 4214, 4215, 4216, 4217, 4218};
    static constexpr std::array<unsigned, ROWS> UP_IDS = {4187, 4190, 4193, 4196, 4199, 4202};
    static constexpr std::array<unsigned, ROWS> DOWN_IDS = {4188, 4191, 4194, 4197, 4200, 4203};
    static constexpr std::array<unsigned, ROWS> LIST_IDS = {4189, 4192, 4195, 4198, 4201, 4204};
    // The family filters all, ocean, humanoid, wild ghost, spirit beast.
    static constexpr std::array<unsigned, FILTERS> FILTER_IDS = {4205, 4209, 4206, 4207, 4208};

    CDlgSpeciesHold() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;

    void SetListWindow(CDlgSpeciesList* pList) { m_pList = pList; }

    // The toolbar's hold button: hides a shown hold, else clears the pick
    // mode and shows it.
    void ToggleFromToolbar();
    // The server's ask (UI command 1511 with '3'): the pick mode on, shown.
    void OpenForPick();
    bool IsPickMode() const { return m_bPickMode != 0; }

    // Titles, description and filter tips by hold and map.
    void Refresh() override;
    void RefreshRows();
    void ResetPages();
    void EnableListButtons(bool bEnable);
    void OnHoldButton(int nHold);
    void OnFilter(int nFilter);
    void OnPageUp(int nRow);
    void OnPageDown(int nRow);
    void OnOpenList(int nRow);
    // A click on a cell of a row's grid.
    void OnPickSpecies(int nRow, POINT cell);
    // The tip of the kind under the mouse, drawn with the window's frame;
    // nothing over an empty cell or a kind the role data do not describe.
    void ShowSpeciesTip();

    int GetHold() const { return m_nHold; }
    int GetFilter() const { return m_nFilter; }
    int GetRowPage(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)].nPage; }
    int GetRowCount(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)].nCount; }
    int GetRowPageCount(int nRow) const;
    CMyYvGrid& GetGrid(int nRow) { return m_rows[static_cast<std::size_t>(nRow)].grid; }

    // The row of a level: 0 for 99 and 100-119, 5 for 0-19; -1 for 120 and
    // above.
    static int RowOfLevel(int nLevel);
    // The kinds' skill ids of a family filter, in the order of the role
    // data.
    static std::vector<std::uint32_t> KindsOf(int nFilter);

private:
    void OnShown() override;
    void OnHidden() override;

    struct SRow {
        CMyYvGrid grid;
        CMyYvStatic staPage;
        CMyYvButton btnUp;
        CMyYvButton btnDown;
        CMyYvButton btnList;
        int nPage = 1;
        int nCount = 0;
    };

    void SetHold(int nHold);
    void SetFilterChecks(int nFilter);
    void FollowMap();
    void StopPickTimer();

    std::array<SRow, ROWS> m_rows;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staDescription;
    std::array<CMyYvButton, 3> m_btnHolds;
    std::array<CMyYvCheck, FILTERS> m_chkFilters;
    CMyYvButton m_btnHelp;

    std::uint8_t m_bPickMode = 0;
    int m_nHold = HOLD_RECOVERY;
    int m_nFilter = 0;
    // The map the titles were last made for: -1 none yet, 0 outside the
    // training ground, 1 in it.
    int m_nTitleMap = -1;
    bool m_bPickTimer = false;
    std::uint32_t m_dwPickTime = 0;
    CDlgSpeciesList* m_pList = nullptr;
};
