#pragma once
// The chat history viewer (dialog 313) as far as the chat extension opens it
// for a channel: which of its channel boxes are ticked.
#include "ui/base/MyYvDialog.h"

class CDlgChatFilter : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 313;
    static constexpr unsigned OWNER = 130;
    static constexpr int CHANNEL_PRIVATE = 2001;
    static constexpr int CHANNEL_TEAM = 2003;
    CDlgChatFilter() : CMyYvDialog(IDD) {}

    // Shows the window, clears every box and ticks the private or the team
    // box for those two channels, then refreshes; any other channel leaves
    // the boxes clear and the list as it was.
    void ShowForChannel(int nChannel) {
        if (!IsWindowVisible())
            ShowDialog(5);
        m_bPrivate = false;
        m_bTeam = false;
        if (nChannel == CHANNEL_PRIVATE)
            m_bPrivate = true;
        else if (nChannel == CHANNEL_TEAM)
            m_bTeam = true;
        else
            return;
        Refresh();
    }
    bool IsPrivateTicked() const { return m_bPrivate; }
    bool IsTeamTicked() const { return m_bTeam; }

private:
    bool m_bPrivate = false;
    bool m_bTeam = false;
};
