#pragma once
// The family window's member page (dialog 381): eight members a page,
// those online first, with the leader's hand-over and expel buttons, the
// add-friend button and the member detail beside it. The hand-over and the
// expulsion ask in the shared box and keep the member until its answer.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/SocialShared.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class CDlgFamilyMemberInfo;
class CDlgFriend;
struct SFamilyMember;

enum : unsigned {
    FAMILYMEMBER_IDC_LIST = 2843,
    FAMILYMEMBER_IDC_NAME_HEAD = 2852,
    FAMILYMEMBER_IDC_POSITION_HEAD = 2853,
    FAMILYMEMBER_IDC_PAGE = 2854,
    FAMILYMEMBER_IDC_PREV = 2845,
    FAMILYMEMBER_IDC_NEXT = 2846,
    FAMILYMEMBER_IDC_HAND_OVER = 2847,
    FAMILYMEMBER_IDC_EXPEL = 2848,
    FAMILYMEMBER_IDC_FRIEND = 2849,
};

class CDlgFamilyMember : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamilyMember;
    static constexpr unsigned OWNER = IDD_CDlgFamily;
    static constexpr int ROWS_PER_PAGE = 8;

    CDlgFamilyMember() : CMyYvDialog(IDD) {}

    void SetDetailWindow(CDlgFamilyMemberInfo* pInfo) { m_pInfo = pInfo; }
    // Adding a member as a friend goes through the friend list window.
    void SetFriendWindow(CDlgFriend* pFriend) { m_pFriend = pFriend; }
    // A double click talks to the member on the family channel.
    void SetChatHandler(std::function<void(const char*)> fn) { m_fnChat = std::move(fn); }
    void HideDetail();

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;
    // UI 1264: the current page of members; nothing while hidden.
    void Refresh() override;

    void OnPrevPage();
    void OnNextPage();
    // The selected row's member, by the name its row starts with; null with
    // none.
    const SFamilyMember* GetSelectedMember() const;
    void OnSelChange();
    void OnDblClk();
    void OnAddFriend();
    void OnHandOver();
    void OnExpel();

    // The member the question (kinds 75 and 78) named; its OK sends for it.
    void KeepName(const char* pszName) { m_strKept = pszName != nullptr ? pszName : ""; }
    const std::string& GetKeptName() const { return m_strKept; }
    // UI 149: the leadership goes to the kept member.
    void SendHandOver();
    // UI 150: the kept member leaves the family.
    void SendExpel();

    int GetPage() const { return m_nPage; }
    const std::string& GetPageText() const { return m_staPage.GetWindowText(); }
    CMyYvList& GetList() { return m_lstMembers; }
    bool IsButtonShown(unsigned nCtrlId) const { return socialui::IsCtrlShown(*this, nCtrlId); }

private:
    void OnHidden() override;

    int PageCount() const;
    void AskConfirm(int nKind, std::uint32_t idText, const char* pszName);

    CDlgFamilyMemberInfo* m_pInfo = nullptr;
    std::function<void(const char*)> m_fnChat;
    CDlgFriend* m_pFriend = nullptr;
    int m_nPage = 1;
    // The row the buttons and the detail were last set for.
    int m_nShownSel = -1;
    std::string m_strKept;
    CMyYvList m_lstMembers;
    CMyYvStatic m_staNameHead;
    CMyYvStatic m_staPositionHead;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnHandOver;
    CMyYvButton m_btnExpel;
    CMyYvButton m_btnFriend;
};
