/*
 * Fills a list with the names held in the hero's CTeacherData, coloured by online state, and sends
 * the query that renews them. The query and the drawing are separate steps.
 */
#include "ui/social/DlgListView.h"

#include "feature/TeacherData.h"
#include "role/Hero.h"

namespace {

enum : unsigned {
    LISTVIEW_IDC_TITLE = 3141,
    LISTVIEW_IDC_HELP = 3142,
    LISTVIEW_IDC_CLOSE = 3143,
    LISTVIEW_IDC_LIST = 3144,
};

} // namespace

CDlgListView::CDlgListView()
    : CFramedBodyWindow(
          IDD, {LISTVIEW_IDC_TITLE, LISTVIEW_IDC_HELP, LISTVIEW_IDC_CLOSE, LISTVIEW_IDC_LIST}) {}

void CDlgListView::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    m_body.ResetContent();
    for (const SStudent& s : g_objHero.GetTeacherData().GetSubStudents()) {
        const int nRow = m_body.AddString(s.szName);
        if (nRow >= 0)
            m_body.SetItemColor(nRow, s.dwOnline != 0 ? kColourOnline : kColourAway);
    }
}

// The old names are dropped before asking, so they can't pass for the new student's; this method
// leaves the rows in m_body until RefreshList runs.
void CDlgListView::QueryStudentsByName(const char* pszName) {
    CTeacherData& teacher = g_objHero.GetTeacherData();
    teacher.ClearSubStudents();
    teacher.QueryStudentsByName(pszName);
}
