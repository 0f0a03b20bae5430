#pragma once
// The relations window (dialog 420): the hero's master and students, ten
// lines a page (the master among them), taking a master or a student by
// picking a player in the world, leaving the master, expelling a student,
// a student's own students (the list view, 421) and a whisper to an online
// student. The friends tab opens the friend list; business and enemies have
// no list.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CDlgListView;
class CDlgDetailIntro;

enum : unsigned {
    RELATION_IDC_TITLE = 3145,
    RELATION_IDC_TAB_TEACHER = 3045,
    RELATION_IDC_TAB_BUSINESS = 3046,
    RELATION_IDC_TAB_FRIENDS = 3047,
    RELATION_IDC_TAB_ENEMIES = 3048,
    RELATION_IDC_TAKE_MASTER = 3049,
    RELATION_IDC_TAKE_STUDENT = 3050,
    RELATION_IDC_BLESSING = 3051,
    RELATION_IDC_DETAIL = 3052,
    RELATION_IDC_LEAVE_MASTER = 3053,
    RELATION_IDC_SUB_STUDENTS = 3054,
    RELATION_IDC_EXPEL = 3055,
    RELATION_IDC_HELP = 3146,
    RELATION_IDC_CLOSE = 3147,
    RELATION_IDC_PAGE_TEXT = 3148,
    RELATION_IDC_PREV = 3149,
    RELATION_IDC_NEXT = 3150,
    RELATION_IDC_PAGE_1 = 3151,
    RELATION_IDC_PAGE_2 = 3152,
};

class CDlgRelationList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgRelationList;
    static constexpr unsigned OWNER = 130;
    static constexpr int LINES = 10;
    static constexpr std::array<unsigned, LINES> kLineIds = {3033, 3035, 3036, 3037, 3040,
                                                             3043, 3044, 3056, 3057, 3058};
    enum : int { TAB_TEACHER = 1, TAB_BUSINESS = 2, TAB_FRIENDS = 3, TAB_ENEMIES = 4 };
    static constexpr int MSGBOX_LEAVE_MASTER = 117;
    static constexpr int MSGBOX_EXPEL = 120;
    static constexpr DWORD kColourOnline = 0xFFFFFF;
    static constexpr DWORD kColourAway = 0xFF0000;

    CDlgRelationList() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;
    void Refresh() override { RefreshList(); }

    // The two small windows it owns, the friend list its friends tab opens
    // and who takes a whisper (the chat input's private channel).
    void SetPartWindows(CDlgListView* pListView, CDlgDetailIntro* pIntro) {
        m_pListView = pListView;
        m_pIntro = pIntro;
    }
    void SetFriendsOpener(std::function<void()> fn) { m_fnOpenFriends = std::move(fn); }
    void SetWhisperHandler(std::function<void(const char*)> fn) { m_fnWhisper = std::move(fn); }

    // Redraws the lines and buttons; nothing while hidden (UI 1317).
    void RefreshList();
    // While hidden: shows the window from the start (tab 1, page 1, nothing
    // selected) and asks the master line and the students again. Nothing
    // while shown. After every pick and when a pick mode ends.
    void Reshow();

    // The pick modes' clicks on a player: 33 asks the player to be the
    // hero's master, 34 invites the player to be the hero's student, each
    // after its checks (a red line says why not). A missing player or the
    // hero itself arms the pick again (UI 169, 170).
    void OnClickApplyAsStudent(std::uint32_t idPlayer);
    void OnClickInviteStudent(std::uint32_t idPlayer);

    // UI 165, 167: asks again for the kept role to be the master or the
    // student (nothing without one).
    void ApplyAsStudent();
    void InviteStudent();
    // UI 166: the hero leaves the master.
    void LeaveTeacher();
    // UI 168: the student of the kept name goes; nothing when no student
    // has that name any more.
    void ExpelStudent();

    // The buttons and lines, as a click reaches them.
    void OnTab(int nTab);
    void OnPage(int nPage);
    void OnTakeMaster();
    void OnTakeStudent();
    void OnLeaveMaster();
    void OnExpel();
    void OnSubStudents();
    void OnDetail();
    // A click on line nLine (1 to 10); an empty line keeps the selection.
    void SelectLine(int nLine);

    void KeepRole(std::uint32_t id) { m_idKeptRole = id; }
    std::uint32_t GetKeptRole() const { return m_idKeptRole; }
    void KeepExpelName(const char* pszName) { m_strExpel = pszName != nullptr ? pszName : ""; }
    const std::string& GetExpelName() const { return m_strExpel; }
    int GetTab() const { return m_nTab; }
    int GetPage() const { return m_nPage; }
    int GetSelectedLine() const { return m_nSelected; }
    const std::string& GetLineText(int nLine) const;
    DWORD GetLineColour(int nLine) const;
    // Students / 10, one more for a remainder; 0 off the master/student tab.
    int PageCount() const;

private:
    void OnHidden() override;

    void Reset();
    void UpdateButtons();
    // The line under the point, 1 to 10; 0 for none.
    int LineAt(POINT pt) const;
    const char* SelectedName() const;

    uibase::CWindowFrame m_frame;
    std::array<CMyYvStatic, LINES> m_staLines;
    std::array<CMyYvButton, 4> m_btnTabs;
    CMyYvButton m_btnTakeMaster;
    CMyYvButton m_btnLeaveMaster;
    CMyYvButton m_btnTakeStudent;
    CMyYvButton m_btnExpel;
    CMyYvButton m_btnSubStudents;
    CMyYvStatic m_staBlessing;
    CMyYvButton m_btnDetail;
    CMyYvButton m_btnPage1;
    CMyYvButton m_btnPage2;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;

    int m_nTab = TAB_TEACHER;
    int m_nPage = 0;
    int m_nSelected = 0;
    std::uint32_t m_idKeptRole = 0;
    std::string m_strExpel;
    CDlgListView* m_pListView = nullptr;
    CDlgDetailIntro* m_pIntro = nullptr;
    std::function<void()> m_fnOpenFriends;
    std::function<void(const char*)> m_fnWhisper;
};
