#pragma once
// The place search (dialog 329): the known places of the current map under
// group headings that open and close. A place can be marked on the maps (the
// world map opens on it) or walked to by auto-run.
//
// The places and groups are role-data tables read again at every showing; a
// place line carries its index in the place table, a group line 0 (a group
// line is told apart by its "+ "/"- " prefix, never by its data).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/PressList.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <string>
#include <vector>

class CRoleRecord;

constexpr unsigned FINDPOS_IDC_LIST = 1805;
constexpr unsigned FINDPOS_IDC_UP = 1808;
constexpr unsigned FINDPOS_IDC_DOWN = 1809;
constexpr unsigned FINDPOS_IDC_SLIDER = 3216;
constexpr unsigned FINDPOS_IDC_SET_SEARCH = 1806;
constexpr unsigned FINDPOS_IDC_AUTO_MOVE = 1807;
constexpr unsigned FINDPOS_IDC_CLOSE = 1804;
// Refusals of the walk, on the system hint line.
constexpr unsigned FINDPOS_TEXT_NOT_LEADER = 150026;
constexpr unsigned FINDPOS_TEXT_OWN_BOOTH = 150025;
constexpr unsigned FINDPOS_TEXT_IN_BATTLE = 150027;
// The picture name of a searched place's mark.
constexpr const char* FINDPOS_MARK_PICTURE = "findpos";

// The list of the place search: each line keeps its item data and its tip,
// and tells the window of a selection and of a double click.
class CFindPosList : public uibase::CPressList {
public:
    int AddLine(const char* pszText, int nData, const char* pszTip = nullptr);
    void ClearLines();
    int GetLineData(int nLine) const;
    const std::string& GetLineTip(int nLine) const;

    void ShowToolTip() override;

private:
    struct SLine {
        int nData = 0;
        std::string strTip;
    };
    std::vector<SLine> m_vecLine;
};

class CDlgFindPos : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFindPos;
    static constexpr unsigned OWNER = 130;

    CDlgFindPos() : CMyYvDialog(IDD) {}

    // Lists the groups of the map that hold places, all closed; only while
    // shown.
    void Refresh(unsigned idMap);
    using CMyYvDialog::Refresh;
    void OnSelChange();
    void OnSetSearch();
    void OnAutoMove();
    void OnDblClk();

    CFindPosList& List() { return m_lstPlace; }
    unsigned GetMapId() const { return m_idMap; }

    void DoDataExchange() override;
    int OnInitDialog() override;

private:
    void OnShown() override;

    void LoadTables();
    // The selected place's index, or -1 on a group line or no selection.
    int SelectedPlace() const;
    bool HasPlaceIn(int nGroupNumber) const;
    void Scroll(int nDelta);

    std::vector<const CRoleRecord*> m_vecPlace;
    std::vector<const CRoleRecord*> m_vecGroup;
    unsigned m_idMap = 0;
    CFindPosList m_lstPlace;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvSlider m_sldScroll;
    CMyYvButton m_btnSetSearch;
    CMyYvButton m_btnAutoMove;
    uibase::CWindowFrame m_frame;
};
