#include "ui/social/DlgListView.h"

#include "feature/TeacherData.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

namespace {

enum : unsigned {
    LISTVIEW_IDC_TITLE = 3141,
    LISTVIEW_IDC_HELP = 3142,
    LISTVIEW_IDC_CLOSE = 3143,
    LISTVIEW_IDC_LIST = 3144,
};

} // namespace

void CDlgListView::DoDataExchange() {
    BindFrame(m_frame, LISTVIEW_IDC_TITLE, LISTVIEW_IDC_HELP, LISTVIEW_IDC_CLOSE);
    DDX_Control(LISTVIEW_IDC_LIST, m_lstStudents);
}

void CDlgListView::MessageMap() {}

int CDlgListView::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_lstStudents);
    return 1;
}

void CDlgListView::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    m_lstStudents.ResetContent();
    for (const SStudent& s : g_objHero.GetTeacherData().GetSubStudents()) {
        const int nRow = m_lstStudents.AddString(s.szName);
        if (nRow >= 0)
            m_lstStudents.SetItemColor(nRow, s.dwOnline != 0 ? kColourOnline : kColourAway);
    }
}

void CDlgListView::QueryStudentsByName(const char* pszName) {
    CTeacherData& teacher = g_objHero.GetTeacherData();
    teacher.ClearSubStudents();
    teacher.QueryStudentsByName(pszName);
}
