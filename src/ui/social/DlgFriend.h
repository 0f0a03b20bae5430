#pragma once
// The friend list window (dialog 160): ten friends a page, online ones with
// their face and status line, the others in red; add by picking a player,
// delete the selected one, the cap the hero's VIP level allows, and the
// question a friend request asks.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <functional>
#include <string>

enum : unsigned {
    FRIEND_IDC_TITLE = 3243,
    FRIEND_IDC_VIP = 3246,
    FRIEND_IDC_CAP = 3225,
    FRIEND_IDC_PAGE = 3228,
    FRIEND_IDC_LIST = 3248,
    FRIEND_IDC_PREV = 3244,
    FRIEND_IDC_NEXT = 3245,
    FRIEND_IDC_MASTER = 3224,
    FRIEND_IDC_HELP = 1773,
    FRIEND_IDC_DELETE = 3247,
    FRIEND_IDC_CLOSE = 1681,
    FRIEND_IDC_ADD = 1679,
};

class CDlgFriend : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFriend;
    static constexpr unsigned OWNER = 130;
    static constexpr int ROWS_PER_PAGE = 10;
    static constexpr int MSGBOX_DELETE = 141;

    CDlgFriend() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;
    void Refresh() override { RefreshList(); }

    // Fills the current page; nothing while hidden.
    void RefreshList();
    // A player picked for a friend (pick mode 5 with bPick, the team menus
    // without): one in view who is not yet a friend is asked for; with the
    // pick the list opens. A missing player or the hero itself arms the pick
    // again.
    void OnClickAddFriend(std::uint32_t idPlayer, bool bPick);
    // A name from the family or legion member lists: a friend already, or
    // the hero itself, is never asked for again. With bOpen the list opens,
    // and the hero's own name arms the pick instead.
    void AddFriendByName(const char* pszName, bool bOpen);
    // Shows the list and reads it again.
    void Open();
    // A friend request arrived: the shared box asks, in the words that fit
    // who asks.
    void ShowPendingRequest();
    unsigned GetRequestsShown() const { return m_nRequestsShown; }
    // What a double-click and a right-click hand on: an online friend's
    // detail, the leave-a-word window for one away, a whisper.
    void SetDetailHandler(std::function<void(std::uint32_t)> fn) { m_fnDetail = std::move(fn); }
    void SetLeaveWordHandler(std::function<void(const char*, std::uint32_t)> fn) {
        m_fnLeaveWord = std::move(fn);
    }
    void SetWhisperHandler(std::function<void(const char*)> fn) { m_fnWhisper = std::move(fn); }
    // What the master-and-apprentice button opens (the relations window);
    // without one it shows its hint line.
    void SetRelationsOpener(std::function<void()> fn) { m_fnRelations = std::move(fn); }
    // The friend detail window (dialog 442) that goes with the list.
    void SetDetailWindow(CMyYvDialog* pDetail) { m_pDetail = pDetail; }

    void OnAdd();
    void OnDelete();
    void OnPrevPage();
    void OnNextPage();
    void OnSelect();
    void OnDoubleClick();

    int GetPage() const { return m_nPage; }
    const std::string& GetPageText() const { return m_staPage.GetWindowText(); }
    const std::string& GetCapText() const { return m_staCap.GetWindowText(); }
    const std::string& GetVipText() const { return m_staVip.GetWindowText(); }
    CMyYvIconList& GetList() { return m_lstFriends; }

private:
    void OnHidden() override;

    int PageCount() const;
    std::uint32_t SelectedFriend() const;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staVip;
    CMyYvStatic m_staCap;
    CMyYvStatic m_staPage;
    CMyYvIconList m_lstFriends;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnMaster;
    CMyYvButton m_btnDelete;
    CMyYvButton m_btnAdd;
    int m_nPage = 0;
    std::uint32_t m_idDelete = 0;
    unsigned m_nRequestsShown = 0;
    CMyYvDialog* m_pDetail = nullptr;
    std::uint32_t m_idDetail = 0;
    std::function<void(std::uint32_t)> m_fnDetail;
    std::function<void(const char*, std::uint32_t)> m_fnLeaveWord;
    std::function<void(const char*)> m_fnWhisper;
    std::function<void()> m_fnRelations;
};
