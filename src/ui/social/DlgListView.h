#pragma once
// The list view (dialog 421) beside the relations window: the students of
// one of the hero's students, online ones in the list's colour, the others
// in red.
#include "ui/base/MyYvLists.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/FramedBodyWindow.h"

class CDlgListView : public CFramedBodyWindow<CMyYvList> {
public:
    static constexpr unsigned IDD = IDD_CDlgListView;
    static constexpr unsigned OWNER = IDD_CDlgRelationList;
    static constexpr DWORD kColourOnline = 0xAC4A38;
    static constexpr DWORD kColourAway = 0xFF0000;

    CDlgListView();

    void Refresh() override { RefreshList(); }

    // Fills the list from the second-level students; nothing while hidden
    // (UI 1318).
    void RefreshList();
    // Empties the list the data holds and asks for the students of the
    // hero's student of that name (nothing for a name that is no student).
    void QueryStudentsByName(const char* pszName);

    CMyYvList& GetList() { return m_body; }
};
