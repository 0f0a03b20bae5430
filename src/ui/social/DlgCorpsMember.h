#pragma once
// The legion member page (dialog 360): one page of up to ten members, online
// ones first, and the hierarchy's actions under the hero's rank: abdicate,
// confer, appoint and dismiss officers, extend their terms, resign, expel,
// add a friend, open a member's card. Every action is weighed against the
// hero's rank first and most ask in the shared box; the box's answer comes
// back as a UI command that sends the request.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/SocialShared.h"

#include <cstdint>
#include <string>
#include <vector>

class CDlgCorps;
class CDlgCorpsAppoint;
class CDlgCorpsMemberCard;
class CDlgFriend;
struct SSynMember;

enum : unsigned {
    CORPSMEMBER_IDC_LIST = 2639,
    CORPSMEMBER_IDC_LEVEL_HEAD = 2638,
    CORPSMEMBER_IDC_RANK_HEAD = 2551,
    CORPSMEMBER_IDC_PAGE = 2556,
    CORPSMEMBER_IDC_PREV = 2557,
    CORPSMEMBER_IDC_NEXT = 2558,
    CORPSMEMBER_IDC_CONFER = 2552,
    CORPSMEMBER_IDC_ABDICATE = 2553,
    CORPSMEMBER_IDC_DISMISS = 2554,
    CORPSMEMBER_IDC_EXPEL = 2555,
    CORPSMEMBER_IDC_EXTEND = 2559,
    CORPSMEMBER_IDC_FRIEND = 2560,
};

class CDlgCorpsMember : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsMember;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr int ROWS_PER_PAGE = 10;

    CDlgCorpsMember() : CMyYvDialog(IDD) {}

    // Adding a member as a friend goes through the friend list window.
    void SetFriendWindow(CDlgFriend* pFriend) { m_pFriend = pFriend; }
    // The legion window, the appointment window and the member card.
    void SetWindows(CDlgCorps* pCorps, CDlgCorpsAppoint* pAppoint, CDlgCorpsMemberCard* pCard) {
        m_pCorps = pCorps;
        m_pAppoint = pAppoint;
        m_pCard = pCard;
    }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;
    // UI 1071: the list again.
    void Refresh() override { RefreshList(); }

    // The member tab: an empty list and page 0 asked for.
    void ResetAndQuery();
    // Rebuilds the rows from the hero's member records; nothing while hidden
    // or without a legion.
    void RefreshList();
    // The selected row's member record; null with none.
    const SSynMember* GetSelectedMember() const;
    // Selects the first row whose first word is the name.
    bool SelectMemberByName(const char* pszName);
    // The buttons a selection (or none) allows the hero's rank.
    void OnSelChange();

    void OnPrevPage();
    void OnNextPage();
    void OnConfer();
    void OnAbdicate();
    void OnDismiss();
    void OnExpel();
    void OnExtendTerm();
    void OnAddFriend();
    void OnMemberDblClk();
    void ConferSelected();
    void ConferFromAppointWindow() { ConferSelected(); }
    // An officer seat chosen in the appointment window (980, 880, 840, 680).
    void AppointOfficer(std::uint32_t nRank);

    // What the buttons keep while the box asks (names cut to 31 bytes).
    void SetAbdication(const char* pszName) { m_strAbdicate = Cut(pszName); }
    void SetConferral(const char* pszName, int nPosition) {
        m_strConfer = Cut(pszName);
        m_nConferPosition = nPosition;
    }
    void SetDismissal(const char* pszName, int nPosition) {
        m_strDismiss = Cut(pszName);
        m_nDismissPosition = nPosition;
    }
    void SetExpulsion(const char* pszName) { m_strExpel = Cut(pszName); }
    void SetAppointment(const char* pszName, std::uint32_t nRank) {
        m_strAppoint = Cut(pszName);
        m_nAppointRank = nRank;
    }
    void SetExtension(const char* pszName, std::uint32_t nRank) {
        m_strExtend = Cut(pszName);
        m_nExtendRank = nRank;
    }
    // Reads the legion's appointment notice ("first second position") and
    // writes the line that concerns the hero, if any; the text id written,
    // 0 when none.
    static unsigned ShowAppointNotice();
    // Page and pending requests back to none.
    void ResetState();

    // The answers. Abdication checks the member again by name: not a member
    // (text 200081) or not online (text 200080) refuses it; false then,
    // otherwise the legion window is to close.
    bool DoAbdicate();
    void DoConfer();
    void DoDismiss();
    void DoExpel();
    void DoResign();
    // The officer's appointment and term extension: each costs the rank's
    // price in the second currency (a line, 200483 or 200485, when it does
    // not cover it); nothing without the rank's seat record.
    void DoAppointOfficer();
    void DoExtendTerm();

    int GetPage() const { return m_nPage; }
    const std::string& GetPageText() const { return m_staPage.GetWindowText(); }
    CMyYvList& GetList() { return m_lstMembers; }
    bool IsButtonShown(unsigned nCtrlId) const { return socialui::IsCtrlShown(*this, nCtrlId); }
    const std::string& GetDismissPicture() const { return m_btnDismiss.GetBackGroundAni(); }
    const std::string& GetAppointName() const { return m_strAppoint; }
    const std::string& GetConferName() const { return m_strConfer; }
    int GetConferPosition() const { return m_nConferPosition; }
    const std::string& GetDismissName() const { return m_strDismiss; }
    int GetDismissPosition() const { return m_nDismissPosition; }
    const std::string& GetExpelName() const { return m_strExpel; }
    const std::string& GetAbdicateName() const { return m_strAbdicate; }

private:
    void OnHidden() override;

    static std::string Cut(const char* pszName);
    int PageCount() const;
    // The box asking to confer the position on the member, who is kept for
    // the answer.
    void AskConferral(std::uint32_t idText, const char* pszName, int nPosition);

    CDlgCorps* m_pCorps = nullptr;
    CDlgCorpsAppoint* m_pAppoint = nullptr;
    CDlgCorpsMemberCard* m_pCard = nullptr;
    CDlgFriend* m_pFriend = nullptr;

    CMyYvList m_lstMembers;
    CMyYvStatic m_staLevelHead;
    CMyYvStatic m_staRankHead;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnConfer;
    CMyYvButton m_btnAbdicate;
    CMyYvButton m_btnDismiss;
    CMyYvButton m_btnExpel;
    CMyYvButton m_btnExtend;
    CMyYvButton m_btnFriend;
    // Each row's member: its index among the hero's records and its name,
    // so a row whose record went is not acted on.
    struct SRow {
        int nRecord;
        std::string name;
    };
    std::vector<SRow> m_rows;

    int m_nPage = 0;
    std::string m_strAbdicate;
    std::string m_strConfer;
    int m_nConferPosition = 0;
    std::string m_strDismiss;
    int m_nDismissPosition = 0;
    std::string m_strExpel;
    std::string m_strAppoint;
    std::uint32_t m_nAppointRank = 0;
    std::string m_strExtend;
    std::uint32_t m_nExtendRank = 0;
};
