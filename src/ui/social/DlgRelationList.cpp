#include "ui/social/DlgRelationList.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/TeacherData.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgDetailIntro.h"
#include "ui/social/DlgListView.h"
#include "ui/social/SocialShared.h"
#include "world/GamePlayerSet.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// A master needs this item from level 40 on; masters take students from
// level 50 on, ten levels above them.
constexpr std::uint32_t kMasterLetter = 8000024;
constexpr std::uint32_t kRelationLevel = 40;
constexpr std::uint32_t kTeachLevel = 50;
constexpr std::uint32_t kMasterGap = 10;

constexpr std::uint32_t TEXT_MASTER_TOO_LOW = 200741;
constexpr std::uint32_t TEXT_HAS_MASTER = 200742;
constexpr std::uint32_t TEXT_ALREADY_RELATED = 200743;
constexpr std::uint32_t TEXT_NEEDS_LETTER = 200744;
constexpr std::uint32_t TEXT_RELATION_EXPEL_ASK = 200745;
constexpr std::uint32_t TEXT_LEAVE_ASK = 200747;
constexpr std::uint32_t TEXT_STUDENTS_FULL = 200752;
constexpr std::uint32_t TEXT_BLESSING = 200793;
constexpr std::uint32_t TEXT_TEACH_TOO_LOW = 201127;

constexpr char kExpelSound[] = "sound/Del_Student.wav";
constexpr int kExpelVolume = 100;
constexpr char kSelectionAni[] = "ani/Control.Ani";
constexpr char kSelectionPicture[] = "Teacher_TeacherNameLine";

const std::string kNoText;

bool HeroHasItemType(std::uint32_t idType) {
    for (int i = 0; i < g_objHero.GetItemAmount(); ++i)
        if (const CItem* pItem = g_objHero.GetItemByIndex(i); pItem && pItem->GetType() == idType)
            return true;
    return false;
}

// One line of the list: a name and whether that person is online.
struct SRelationLine {
    const char* pszName;
    bool bOnline;
};

// The master among the students (online ones first): an online master heads
// the list, one away stands before the first student away, or heads it when
// every student is online.
std::vector<SRelationLine> RelationLines(const CTeacherData& teacher) {
    const std::vector<SStudent>& students = teacher.GetStudents();
    std::vector<SRelationLine> lines;
    lines.reserve(students.size() + 1);
    for (const SStudent& s : students)
        lines.push_back({s.szName, s.dwOnline != 0});
    if (teacher.GetTeacherName()[0] == '\0')
        return lines;
    std::size_t nPlace = 0;
    if (teacher.GetTeacherOnline() == 0) {
        for (std::size_t i = 0; i < students.size(); ++i)
            if (students[i].dwOnline == 0) {
                nPlace = i;
                break;
            }
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(nPlace),
                 {teacher.GetTeacherName(), teacher.GetTeacherOnline() != 0});
    return lines;
}

} // namespace

void CDlgRelationList::DoDataExchange() {
    BindFrame(m_frame, RELATION_IDC_TITLE, RELATION_IDC_HELP, RELATION_IDC_CLOSE);
    BindEach(m_staLines, kLineIds);
    BindEach(m_btnTabs, {RELATION_IDC_TAB_TEACHER, RELATION_IDC_TAB_BUSINESS,
                         RELATION_IDC_TAB_FRIENDS, RELATION_IDC_TAB_ENEMIES});
    DDX_Control(RELATION_IDC_TAKE_MASTER, m_btnTakeMaster);
    DDX_Control(RELATION_IDC_LEAVE_MASTER, m_btnLeaveMaster);
    DDX_Control(RELATION_IDC_TAKE_STUDENT, m_btnTakeStudent);
    DDX_Control(RELATION_IDC_EXPEL, m_btnExpel);
    DDX_Control(RELATION_IDC_SUB_STUDENTS, m_btnSubStudents);
    DDX_Control(RELATION_IDC_BLESSING, m_staBlessing);
    DDX_Control(RELATION_IDC_DETAIL, m_btnDetail);
    DDX_Control(RELATION_IDC_PAGE_1, m_btnPage1);
    DDX_Control(RELATION_IDC_PAGE_2, m_btnPage2);
    DDX_Control(RELATION_IDC_PAGE_TEXT, m_staPage);
    DDX_Control(RELATION_IDC_PREV, m_btnPrev);
    DDX_Control(RELATION_IDC_NEXT, m_btnNext);
}

void CDlgRelationList::MessageMap() {
    PushMsgMap(WM_COMMAND, RELATION_IDC_TAB_TEACHER, [this] { OnTab(TAB_TEACHER); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_TAB_BUSINESS, [this] { OnTab(TAB_BUSINESS); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_TAB_FRIENDS, [this] { OnTab(TAB_FRIENDS); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_TAB_ENEMIES, [this] { OnTab(TAB_ENEMIES); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_TAKE_MASTER, [this] { OnTakeMaster(); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_LEAVE_MASTER, [this] { OnLeaveMaster(); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_TAKE_STUDENT, [this] { OnTakeStudent(); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_EXPEL, [this] { OnExpel(); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_SUB_STUDENTS, [this] { OnSubStudents(); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_DETAIL, [this] { OnDetail(); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_PAGE_1, [this] { OnPage(0); });
    PushMsgMap(WM_COMMAND, RELATION_IDC_PAGE_2, [this] { OnPage(1); });
}

int CDlgRelationList::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staLines, m_btnTabs, m_btnTakeMaster, m_btnLeaveMaster, m_btnTakeStudent,
             m_btnExpel, m_btnSubStudents, m_staBlessing, m_btnDetail, m_btnPage1, m_btnPage2,
             m_staPage, m_btnPrev, m_btnNext);
    // Business and enemies have no list yet; the relations have two pages
    // at most and no page arrows.
    m_btnTabs[1].EnableWindow(false);
    m_btnTabs[3].EnableWindow(false);
    for (CYvCtrl* p : std::initializer_list<CYvCtrl*>{
             &m_staPage, &m_btnPrev, &m_btnNext, &m_btnTakeMaster, &m_btnLeaveMaster,
             &m_btnTakeStudent, &m_btnExpel, &m_btnSubStudents, &m_staBlessing, &m_btnDetail})
        p->ShowWindow(0);
    return 1;
}

void CDlgRelationList::OnHidden() {
    if (m_pListView != nullptr && m_pListView->IsWindowVisible())
        m_pListView->ShowDialog(0);
    if (m_pIntro != nullptr && m_pIntro->IsWindowVisible())
        m_pIntro->ShowDialog(0);
    if (CDlgMessageBox* pBox = MainMsgBox())
        pBox->CloseRelationKinds();
}

LRESULT CDlgRelationList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN) {
        if (IYvGuiMgr* pGui = uibase::GuiMgr())
            if (const int nLine = LineAt(pGui->GetCursorPos()); nLine != 0)
                SelectLine(nLine);
    }
    return r;
}

int CDlgRelationList::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_LBUTTONDBLCLK) {
        IYvGuiMgr* pGui = uibase::GuiMgr();
        const int nLine = pGui != nullptr ? LineAt(pGui->GetCursorPos()) : 0;
        if (nLine != 0) {
            const std::string& name = GetLineText(nLine);
            if (!name.empty() &&
                g_objHero.GetTeacherData().GetStudentFlagByName(name.c_str()) != 0) {
                if (m_fnWhisper)
                    m_fnWhisper(name.c_str());
                return 1;
            }
        }
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

int CDlgRelationList::Show() {
    const int r = CMyYvDialog::Show();
    if (r == 0 || m_nSelected == 0 || GetLineText(m_nSelected).empty())
        return r;
    IGameDataSet* pData = GameDataSetQuery();
    CAni* pAni =
        pData != nullptr ? pData->GetDataAni(kSelectionAni, kSelectionPicture, 1) : nullptr;
    if (CMyPicture* p = pAni != nullptr ? pAni->GetFrame(0) : nullptr) {
        RECT rc{};
        m_staLines[static_cast<std::size_t>(m_nSelected - 1)].GetWindowRect(rc);
        p->Show(rc.left, rc.top);
    }
    return r;
}

void CDlgRelationList::Reset() {
    m_nTab = TAB_TEACHER;
    m_nPage = 0;
    m_nSelected = 0;
    m_strExpel.clear();
    // The role a pick just asked stays kept: the pick's own reshow must not
    // lose it before its answers can ask again.
}

void CDlgRelationList::Reshow() {
    if (IsWindowVisible())
        return;
    ShowDialog(5);
    Reset();
    RefreshList();
    CTeacherData& teacher = g_objHero.GetTeacherData();
    teacher.QueryTeacher();
    teacher.QueryStudents(g_objHero.GetID());
}

int CDlgRelationList::PageCount() const {
    if (m_nTab != TAB_TEACHER)
        return 0;
    // The master takes a line of its own: counted, no student falls off
    // the page the master is shown on.
    const CTeacherData& teacher = g_objHero.GetTeacherData();
    const int n = static_cast<int>(teacher.GetStudents().size()) +
                  (teacher.GetTeacherName()[0] != '\0' ? 1 : 0);
    return n / LINES + (n % LINES > 0 ? 1 : 0);
}

const std::string& CDlgRelationList::GetLineText(int nLine) const {
    if (nLine < 1 || nLine > LINES)
        return kNoText;
    return m_staLines[static_cast<std::size_t>(nLine - 1)].GetWindowText();
}

DWORD CDlgRelationList::GetLineColour(int nLine) const {
    if (nLine < 1 || nLine > LINES)
        return 0;
    return m_staLines[static_cast<std::size_t>(nLine - 1)].GetFontColor();
}

const char* CDlgRelationList::SelectedName() const {
    return GetLineText(m_nSelected).c_str();
}

int CDlgRelationList::LineAt(POINT pt) const {
    for (int i = 0; i < LINES; ++i)
        if (m_staLines[static_cast<std::size_t>(i)].PtInWindow(pt))
            return i + 1;
    return 0;
}

void CDlgRelationList::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const int nPages = PageCount();
    if (m_nPage > 0 && nPages > 0 && m_nPage + 1 > nPages) {
        --m_nPage;
        RefreshList();
        return;
    }
    for (CMyYvStatic& line : m_staLines)
        line.SetWindowTextA("");
    const CTeacherData& teacher = g_objHero.GetTeacherData();
    const std::vector<SRelationLine> lines = RelationLines(teacher);
    for (int j = 0; j < LINES; ++j) {
        const std::size_t idx = static_cast<std::size_t>(m_nPage * LINES + j);
        if (idx >= lines.size())
            break;
        CMyYvStatic& line = m_staLines[static_cast<std::size_t>(j)];
        line.SetWindowTextA(lines[idx].pszName);
        line.SetFontColor(lines[idx].bOnline ? kColourOnline : kColourAway);
    }
    const std::uint32_t dwBlessing = teacher.GetListValue();
    if (dwBlessing != 0) {
        uibase::SetFormatted(m_staBlessing, TEXT_BLESSING, dwBlessing);
    }
    m_staBlessing.ShowWindow(dwBlessing != 0 ? 5 : 0);
    m_btnDetail.ShowWindow(dwBlessing != 0 ? 5 : 0);
    UpdateButtons();
}

void CDlgRelationList::UpdateButtons() {
    const CTeacherData& teacher = g_objHero.GetTeacherData();
    const char* pszMaster = teacher.GetTeacherName();
    const bool bHasMaster = pszMaster[0] != '\0';
    const std::string& selected = GetLineText(m_nSelected);
    m_btnTakeMaster.ShowWindow(bHasMaster ? 0 : 5);
    m_btnLeaveMaster.ShowWindow(bHasMaster && selected == pszMaster ? 5 : 0);
    m_btnTakeStudent.ShowWindow(5);
    m_btnExpel.ShowWindow(!selected.empty() && teacher.IsStudentName(selected.c_str()) ? 5 : 0);
    m_btnSubStudents.ShowWindow(
        !selected.empty() && teacher.GetStudentFlagByName(selected.c_str()) != 0 ? 5 : 0);
}

void CDlgRelationList::SelectLine(int nLine) {
    if (!GetLineText(nLine).empty())
        m_nSelected = nLine;
    UpdateButtons();
}

void CDlgRelationList::OnTab(int nTab) {
    if (nTab == m_nTab)
        return;
    m_nTab = nTab;
    m_nPage = 0;
    if (nTab == TAB_TEACHER) {
        CTeacherData& teacher = g_objHero.GetTeacherData();
        teacher.QueryTeacher();
        teacher.QueryStudents(g_objHero.GetID());
    } else if (nTab == TAB_FRIENDS) {
        ShowDialog(0);
        if (m_fnOpenFriends)
            m_fnOpenFriends();
    }
}

void CDlgRelationList::OnPage(int nPage) {
    if (nPage == 0)
        m_nPage = 0;
    else if (PageCount() >= 2)
        m_nPage = 1;
    RefreshList();
}

void CDlgRelationList::OnTakeMaster() {
    if (g_objHero.GetTeacherData().GetTeacherName()[0] != '\0') {
        ShowSystemTextById(TEXT_HAS_MASTER);
        return;
    }
    ShowDialog(0);
    PostMainDlgCmd(UICMD_PICK_MODE_33, 0);
}

void CDlgRelationList::OnTakeStudent() {
    ShowDialog(0);
    PostMainDlgCmd(UICMD_PICK_MODE_34, 0);
}

void CDlgRelationList::OnLeaveMaster() {
    if (g_objHero.GetTeacherData().GetTeacherName()[0] == '\0')
        return;
    ShowMainMsgBox(MSGBOX_LEAVE_MASTER, CHero::DataSetText(TEXT_LEAVE_ASK));
}

void CDlgRelationList::OnExpel() {
    const std::string name = SelectedName();
    if (name.empty())
        return;
    KeepExpelName(name.c_str());
    ShowMainMsgBox(MSGBOX_EXPEL,
                   uibase::Formatted<256>(TEXT_RELATION_EXPEL_ASK, name.c_str()).c_str());
    if (IRoleData* pRoleData = RoleDataQuery())
        pRoleData->PlaySound(kExpelSound, 0, kExpelVolume, 0);
}

void CDlgRelationList::OnSubStudents() {
    if (m_pListView == nullptr)
        return;
    const std::string name = SelectedName();
    if (g_objHero.GetTeacherData().GetStudentFlagByName(name.c_str()) == 0) {
        if (m_pListView->IsWindowVisible())
            m_pListView->ShowDialog(0);
        return;
    }
    if (m_pListView->IsWindowVisible())
        m_pListView->ShowDialog(0);
    m_pListView->ShowDialog(5);
    m_pListView->QueryStudentsByName(name.c_str());
    m_pListView->RefreshList();
}

void CDlgRelationList::OnDetail() {
    if (m_pIntro != nullptr)
        m_pIntro->ShowDialog(5);
}

void CDlgRelationList::OnClickApplyAsStudent(std::uint32_t idPlayer) {
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_MODE_33, 0);
        return;
    }
    CTeacherData& teacher = g_objHero.GetTeacherData();
    const std::uint32_t nLevel = g_objHero.GetLevel();
    if (teacher.GetTeacherName()[0] != '\0') {
        ShowSystemTextById(TEXT_HAS_MASTER);
    } else if (nLevel >= kRelationLevel && pPlayer->GetLevel() < nLevel + kMasterGap) {
        ShowSystemTextById(TEXT_MASTER_TOO_LOW);
    } else if (teacher.IsStudentName(pPlayer->GetName())) {
        ShowSystemTextById(TEXT_ALREADY_RELATED);
    } else if (nLevel >= kRelationLevel && !HeroHasItemType(kMasterLetter)) {
        // The letter's name from the item-type table; empty without it.
        SItemTypeInfo info;
        const std::string name =
            GetItemTypeInfo(kMasterLetter, info, "the student's letter") ? info.szName : "";
        ShowSystemTextFormatted(TEXT_NEEDS_LETTER, name.c_str());
    } else {
        KeepRole(idPlayer);
        teacher.ApplyAsStudent(idPlayer);
    }
    Reshow();
}

void CDlgRelationList::OnClickInviteStudent(std::uint32_t idPlayer) {
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_MODE_34, 0);
        return;
    }
    if (g_objHero.GetLevel() < kTeachLevel) {
        ShowSystemTextById(TEXT_TEACH_TOO_LOW);
        return;
    }
    CTeacherData& teacher = g_objHero.GetTeacherData();
    const char* pszMaster = teacher.GetTeacherName();
    const int nLimit = teacher.GetStudentLimit();
    if (nLimit >= 0 && static_cast<int>(teacher.GetStudents().size()) >= nLimit) {
        ShowSystemTextById(TEXT_STUDENTS_FULL);
    } else if (teacher.IsStudent(idPlayer) ||
               (pszMaster[0] != '\0' && std::strcmp(pszMaster, pPlayer->GetName()) == 0)) {
        ShowSystemTextById(TEXT_ALREADY_RELATED);
    } else {
        KeepRole(idPlayer);
        teacher.InviteStudent(idPlayer);
    }
    Reshow();
}

void CDlgRelationList::ApplyAsStudent() {
    if (m_idKeptRole != 0)
        g_objHero.GetTeacherData().ApplyAsStudent(m_idKeptRole);
}

void CDlgRelationList::InviteStudent() {
    if (m_idKeptRole != 0)
        g_objHero.GetTeacherData().InviteStudent(m_idKeptRole);
}

void CDlgRelationList::LeaveTeacher() {
    g_objHero.GetTeacherData().LeaveTeacher();
}

void CDlgRelationList::ExpelStudent() {
    CTeacherData& teacher = g_objHero.GetTeacherData();
    if (const std::uint32_t id = teacher.GetStudentIdByName(m_strExpel.c_str()); id != 0)
        teacher.ExpelStudent(id);
}
