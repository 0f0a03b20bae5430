#pragma once
// The legion's Phantling totems (dialog 356, page 4 of the legion window):
// the species the legion keeps, eight a page, with their registered counts
// and levels (mode 1), and the Phantlings registered with one species, five
// a page (mode 2). An officer of rank 900 or more opens a new species for a
// price from the legion funds.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CDlgCorps;

enum : unsigned {
    TOTEMLIST_IDC_TITLE = 2509,
    TOTEMLIST_IDC_INFO = 2633,
    TOTEMLIST_IDC_BACK = 2634,
    TOTEMLIST_IDC_NEXT = 2635,
};

class CDlgTotemList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTotemList;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr int MODE_SPECIES = 1;
    static constexpr int MODE_REGISTERED = 2;
    static constexpr int SPECIES_ROWS = 8;
    static constexpr int SPECIES_COLUMNS = 3;
    static constexpr int ENTRY_ROWS = 5;
    static constexpr int ENTRY_COLUMNS = 5;
    // The row buttons of mode 1, top to bottom.
    static constexpr unsigned ROW_BUTTONS[SPECIES_ROWS] = {2550, 2626, 2627, 2628,
                                                           2629, 2630, 2631, 2632};

    CDlgTotemList() : CMyYvDialog(IDD) {}

    void SetCorps(CDlgCorps* pCorps, CMyYvDialog* pInfo) {
        m_pCorps = pCorps;
        m_pInfo = pInfo;
    }

    YV_DIALOG_HOOKS();
    int Show() override;

    // 1 or 2; any other value is not taken.
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // The totem tab: mode 1 from page 0, emptied, page 0 asked for.
    void OpenSpecies();
    void ClearRows();
    void RequestTotems();
    // UI 1211 and 1213: the page shown asked again (nothing while hidden).
    void QueryPage();
    // UI 1208: mode 1 filled from the species records.
    void RefreshRegistration();
    // UI 1209: mode 2 filled from the registered entries.
    void RefreshList();
    // UI 114: the chosen species opened (nothing when none is chosen).
    void QueryDetail();
    void SetSpeciesToOpen(int nSpecies) { m_nSpeciesToOpen = nSpecies; }
    int GetSpeciesToOpen() const { return m_nSpeciesToOpen; }

    void OnRowButton(int nRow);
    void OnBack();
    void OnNext();
    void OnInfo();

    // What opening the n-th species costs (in ten thousands of the funds);
    // 0 below the first.
    static int OpenPrice(int nOrdinal);

    int GetPage() const { return m_nPage; }
    std::uint32_t GetSelectedSpecies() const { return m_idSpecies; }
    const std::string& GetTitle() const { return m_staTitle.GetWindowText(); }
    CMyYvStatic& SpeciesCell(int nRow, int nColumn) { return m_staSpecies[nRow][nColumn]; }
    CMyYvStatic& EntryCell(int nRow, int nColumn) { return m_staEntry[nRow][nColumn]; }
    CMyYvButton& RowButton(int nRow) { return m_btnRow[nRow]; }

private:
    void OnHidden() override;

    void ShowModeControls();

    CDlgCorps* m_pCorps = nullptr;
    CMyYvDialog* m_pInfo = nullptr;
    int m_nPage = 0;
    int m_nMode = MODE_SPECIES;
    std::uint32_t m_idSpecies = 0;
    int m_nSpeciesToOpen = -1;

    CMyYvStatic m_staTitle;
    CMyYvStatic m_staSpeciesHead[SPECIES_COLUMNS];
    CMyYvStatic m_staEntryHead[ENTRY_COLUMNS];
    CMyYvStatic m_staSpecies[SPECIES_ROWS][SPECIES_COLUMNS];
    CMyYvStatic m_staEntry[ENTRY_ROWS][ENTRY_COLUMNS];
    CMyYvButton m_btnRow[SPECIES_ROWS];
    CMyYvButton m_btnInfo;
    CMyYvButton m_btnBack;
    CMyYvButton m_btnNext;
};

// The totem information (dialog 359, page 5 of the legion window): seven
// lines on how the totems work and the way back to the list.
class CDlgTotemInfo : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTotemInfo;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr int LINES = 7;

    CDlgTotemInfo() : CMyYvDialog(IDD) {}

    void SetCorps(CDlgCorps* pCorps) { m_pCorps = pCorps; }
    YV_DIALOG_HOOKS();

private:
    CDlgCorps* m_pCorps = nullptr;
    CMyYvStatic m_staLine[LINES];
    CMyYvButton m_btnReturn;
};
