#pragma once
// The friend list window (dialog 160): the hero's friends, and the request
// of a player who asked to become one.
#include "ui/base/MyYvDialog.h"

class CDlgFriend : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 160;
    static constexpr unsigned OWNER = 130;

    CDlgFriend() : CMyYvDialog(IDD) {}

    void RefreshList() { Refresh(); }
    // A player picked for a friend (pick mode 5 with bPick, the team menus
    // without): one in view who is not yet a friend is asked for; with the
    // pick the list opens. A missing player or the hero itself arms the pick
    // again.
    void OnClickAddFriend(std::uint32_t idPlayer, bool bPick);
    // Shows the list and reads it again.
    void Open();
    // A friend request arrived: the window shows it.
    void ShowPendingRequest() { ++m_nRequestsShown; }
    unsigned GetRequestsShown() const { return m_nRequestsShown; }

private:
    unsigned m_nRequestsShown = 0;
};
